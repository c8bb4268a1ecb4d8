// Die Zeilen der Verläufe mit Brennpunkt oder Ursprungskreis (SSE2 und AVX) gegen die einfache Form
// je Pixel, Bit für Bit: zufällige Abbildungen, Ellipsen und Brennpunkte innen, genau auf dem Rand,
// knapp daneben und aussen, Ursprungskreise bis über den Rand, alle Arten der Enden, Zeilen jeder
// Länge an fernen Stellen. Dann die Farben einer Zeile gegen Farbe je Pixel und ganze Zeichnungen
// gegen den Rasterisierer, der jedes Pixel einzeln abtastet.

#include "graphics/Kegellagen.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "base/Zufallsfolge.h"
#include "graphics/Abtaster.h"
#include "graphics/DrawingContext.h"
#include "graphics/Pixelmischung.h"
#include "graphics/Rasterisierer.h"

namespace velmor::graphics {
namespace {

using Zufall = base::Zufallsfolge;

int Wahl(Zufall& z, int n) {
  return int((z.Naechste() >> 32) % std::uint64_t(n));
}

// Ein Brennpunkt im Einheitskreis: innen, genau auf dem Rand (auch schräg, wo x² + y² in double
// nicht genau 1 ist), knapp innen und aussen (am Übergang zur linearen Gleichung) und weit aussen.
Point Brennpunkt(Zufall& z) {
  const double w = z.Bruch(0, 2 * M_PI);
  switch (Wahl(z, 6)) {
    case 0:
      return {0, 0};
    case 1:
      return {std::cos(w) * z.Bruch(0, 0.99), std::sin(w) * z.Bruch(0, 0.99)};
    case 2: {
      const Point rand[] = {{1, 0}, {-1, 0}, {0, 1}, {0.6, 0.8}, {std::cos(w), std::sin(w)}};
      return rand[Wahl(z, 5)];
    }
    case 3: {
      const double r = 1 + (Wahl(z, 2) ? 1 : -1) * std::ldexp(1.0, -Wahl(z, 50));
      return {std::cos(w) * r, std::sin(w) * r};
    }
    default:
      return {std::cos(w) * z.Bruch(1, 4), std::sin(w) * z.Bruch(1, 4)};
  }
}

double Ursprungsradius(Zufall& z) {
  switch (Wahl(z, 5)) {
    case 0:
    case 1:
      return 0;
    case 2:
      return z.Bruch(0, 1);
    case 3:
      return 1;
    default:
      return z.Bruch(1, 2.5);
  }
}

Matrix Abbildung(Zufall& z) {
  switch (Wahl(z, 5)) {
    case 0:
      return Matrix::Identity();
    case 1:
      return Matrix::CreateTranslation(z.Bruch(-50, 50), z.Bruch(-50, 50));
    case 2:
      return Matrix::CreateScale(z.Bruch(0.2, 4), z.Bruch(0.2, 4));
    case 3:
      return Matrix::CreateScale(z.Bruch(0.00001, 0.001), z.Bruch(1000, 100000));
    default:
      return Matrix::CreateRotation(z.Bruch(0, 360)) * Matrix::CreateScale(z.Bruch(0.3, 3), z.Bruch(0.3, 3)) *
             Matrix::CreateTranslation(z.Bruch(-40, 40), z.Bruch(-40, 40));
  }
}

kegel::Kegel Zufallskegel(Zufall& z) {
  kegel::Kegel k;
  Matrix inv;
  EXPECT_TRUE(Abbildung(z).TryInvert(inv));
  k.m11 = inv.M11, k.m12 = inv.M12, k.m21 = inv.M21, k.m22 = inv.M22, k.ox = inv.OffsetX, k.oy = inv.OffsetY;
  k.mx = z.Bruch(-50, 100), k.my = z.Bruch(-50, 100);
  k.rx = Wahl(z, 8) ? z.Bruch(0.5, 80) : z.Bruch(0.0001, 0.5);
  k.ry = Wahl(z, 3) ? k.rx : z.Bruch(0.5, 80);
  const Point f = Brennpunkt(z);
  k.fx = f.X, k.fy = f.Y, k.r0 = Ursprungsradius(z);
  k.extendStart = Wahl(z, 2), k.extendEnd = Wahl(z, 2);
  return k;
}

bool GleicheBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

TEST(Kegellagen, ZeilenGleichDerEinfachenForm) {
  Zufall z(79);
  std::vector<kegel::Weg> wege = {kegel::Weg::Sse2, kegel::Weg::Bester};
  if (kegel::HatAvx())
    wege.push_back(kegel::Weg::Avx);
  std::vector<double> t(400);
  int linear = 0, ohneLage = 0;
  for (int fall = 0; fall < 3000; ++fall) {
    const kegel::Kegel k = Zufallskegel(z);
    linear += std::fabs(k.fx * k.fx + k.fy * k.fy - (1 - k.r0) * (1 - k.r0)) < 0.000000000001;
    // Nahe am Ursprung, über der Fläche und weit draussen (dort bleiben die Stellen genau).
    const std::int32_t fern = Wahl(z, 6) == 0 ? 1000000 : 100;
    const std::int32_t x0 = Wahl(z, 2 * fern) - fern, y = Wahl(z, 2 * fern) - fern;
    const std::int32_t n = 1 + Wahl(z, Wahl(z, 4) ? 13 : 399);
    for (const kegel::Weg weg : wege) {
      kegel::Lagen(k, x0, y, n, t.data(), weg);
      for (std::int32_t i = 0; i < n; ++i) {
        const double soll = kegel::Lage(k, x0 + i + 0.5, y + 0.5);
        ohneLage += std::isnan(soll);
        ASSERT_TRUE(GleicheBits(t[std::size_t(i)], soll))
            << "Fall " << fall << ", Weg " << int(weg) << ", Pixel " << i << ": " << t[std::size_t(i)]
            << " statt " << soll;
      }
    }
  }
  // Die Fälle treffen beide Gleichungen und Pixel ohne Lage.
  EXPECT_GT(linear, 100);
  EXPECT_GT(ohneLage, 1000);
}

// Über den Pinsel: Abtaster::Farben mit Tabelle (glatte Stopps) und ohne (harte Kante), deckend und
// halb durchsichtig, gegen Farbe je Pixel.
std::shared_ptr<RadialGradientBrush> Pinsel(Zufall& z) {
  const auto byte = [&] { return std::uint8_t(z.Naechste() >> 56); };
  const bool deckend = Wahl(z, 2);
  std::vector<GradientStop> stopps;
  for (const double ort : {0.0, z.Bruch(0.1, 0.9), 1.0})
    stopps.push_back({ort, Color{deckend ? std::uint8_t(255) : byte(), byte(), byte(), byte()}});
  if (Wahl(z, 4) == 0)
    stopps.insert(stopps.begin() + 2, GradientStop{stopps[1].Offset, stopps[0].Color});
  const Point m{z.Bruch(-20, 80), z.Bruch(-20, 80)};
  const double rx = z.Bruch(2, 60), ry = Wahl(z, 2) ? rx : z.Bruch(2, 60);
  auto p = std::make_shared<RadialGradientBrush>(stopps, m, rx, ry);
  const Point f = Brennpunkt(z);
  double r0 = Ursprungsradius(z);
  if (f.X == 0 && f.Y == 0 && r0 == 0)
    r0 = 0.25;  // sonst ein einfacher radialer Verlauf
  p->SetzeUrsprung({m.X + f.X * rx, m.Y + f.Y * ry}, r0);
  p->SetzeExtend(Wahl(z, 2), Wahl(z, 2));
  return p;
}

TEST(Kegellagen, FarbenEinerZeileSindFarbeJePixel) {
  Zufall z(80);
  std::vector<Abtaster::Rgba> farben(300);
  std::vector<std::uint32_t> worte(300);
  for (int fall = 0; fall < 1500; ++fall) {
    Abtaster a;
    ASSERT_TRUE(Abtaster::Erzeuge(Pinsel(z), Abbildung(z), a));
    ASSERT_EQ(a.Typ(), Abtaster::Art::Brennpunkt);
    const std::int32_t x0 = Wahl(z, 200) - 100, y = Wahl(z, 200) - 100, n = 1 + Wahl(z, 299);
    a.Farben(x0, y, n, farben.data(), worte.data());
    for (std::int32_t i = 0; i < n; ++i) {
      const Abtaster::Rgba c = a.Farbe(x0 + i + 0.5, y + 0.5);
      ASSERT_EQ(std::memcmp(&farben[std::size_t(i)], &c, sizeof c), 0) << "Fall " << fall << ", Pixel " << i;
      ASSERT_EQ(worte[std::size_t(i)], pixel::Wort(c.r, c.g, c.b, c.a)) << "Fall " << fall << ", Pixel " << i;
    }
  }
}

// Rechtecke (ganz, auf Bruchteilen, gedreht) und Ellipsen mit diesen Pinseln unter Skalierungen,
// Deckkraft und Beschneidungen: Wort für Wort der Rasterisierer, der jedes Pixel einzeln abtastet.
TEST(Kegellagen, ZeichnungenGleichDerEinfachenForm) {
  Zufall z(81);
  for (int fall = 0; fall < 300; ++fall) {
    DrawingContext k;
    const int pops = Wahl(z, 3);
    if (pops == 1)
      k.PushOpacity(z.Bruch(0.2, 1));
    else if (pops == 2)
      k.PushClip(PathGeometry::Ellipse(30, 25, z.Bruch(5, 40), z.Bruch(5, 40)));
    k.PushTransform(Abbildung(z));
    switch (Wahl(z, 3)) {
      case 0:
        k.DrawRectangle(Pinsel(z), nullptr, {-200, -200, 600, 600});
        break;
      case 1:
        k.DrawRectangle(Pinsel(z), nullptr,
                        {z.Bruch(-5, 30), z.Bruch(-5, 30), z.Bruch(1, 50), z.Bruch(1, 50)});
        break;
      default:
        k.DrawGeometry(Pinsel(z), nullptr, PathGeometry::Ellipse(z.Bruch(0, 60), z.Bruch(0, 50), 20, 15));
        break;
    }
    k.Pop();
    if (pops)
      k.Pop();
    const auto liste = k.Close();
    const double skalierungen[] = {1, 1.25, 2};
    const double skalierung = skalierungen[Wahl(z, 3)];
    PixelFlaeche schnell(61, 50);
    for (std::uint32_t& p : schnell.Pixel()) {
      const std::uint32_t a = std::uint32_t(z.Naechste() >> 56);
      p = a << 24 | (a / 2) << 16 | (a / 3) << 8 | a / 4;
    }
    PixelFlaeche einfach = schnell;
    Rasterisierer r1, r2;
    r2.SetzeEinfach(true);
    r1.Zeichne(liste.get(), &schnell, schnell.Gesamt(), skalierung);
    r2.Zeichne(liste.get(), &einfach, einfach.Gesamt(), skalierung);
    for (std::size_t i = 0; i < schnell.Pixel().size(); ++i)
      ASSERT_EQ(schnell.Pixel()[i], einfach.Pixel()[i])
          << "Fall " << fall << ", Pixel " << i % 61 << ", " << i / 61;
  }
}

}  // namespace
}  // namespace velmor::graphics

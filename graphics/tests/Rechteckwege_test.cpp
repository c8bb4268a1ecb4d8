// Rechtecke und Rahmen in Vollfarbe malen ihre gleichen Zeilen über einen Plan statt Zeile für Zeile
// über Deckung und Mischen. Hier gegen denselben Rasterisierer, der jede Zeile einzeln durchläuft
// (SetzeZeilenweise), Wort für Wort: zufällige Rechtecke auf Bruchteilen (winzig, riesig, halb
// ausserhalb, in beiden Umlaufrichtungen und Füllregeln), Rahmen als Striche, bei den Skalierungen
// 1, 1,25 und 2, unter Abbildungen, die die Achsen erhalten, und solchen, die es nicht tun, mit
// Deckkraft, Beschneidungen und in neu gemalten Ausschnitten, die dem ganzen Bild gleichen müssen.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/Zufallsfolge.h"
#include "graphics/DrawingContext.h"
#include "graphics/PathBuilder.h"
#include "graphics/Rasterisierer.h"
#include "graphics/tests/Zufallswahl.h"

namespace velmor::graphics {
namespace {

using Zufall = base::Zufallsfolge;

using zufallswahl::Byte;
using zufallswahl::NeuerZufallsGrund;
using zufallswahl::Vormultipliziert;
using zufallswahl::Wahl;
using zufallswahl::ZufallsAusschnitt;

// Deckend (der häufige Fall: volle Deckung schreibt das Wort), halb durchsichtig oder fast deckend.
std::shared_ptr<Brush> Vollfarbe(Zufall& z) {
  const std::uint8_t a[] = {255, 255, Byte(z), 254, 1};
  return std::make_shared<SolidColorBrush>(Color{a[Wahl(z, 5)], Byte(z), Byte(z), Byte(z)});
}

// Meist Vollfarbe; ein Verlauf nimmt den allgemeinen Weg daneben.
std::shared_ptr<Brush> Pinsel(Zufall& z) {
  if (Wahl(z, 6) != 0)
    return Vollfarbe(z);
  const std::vector<GradientStop> stopps{{0, Color{255, Byte(z), Byte(z), Byte(z)}},
                                         {1, Color{Byte(z), Byte(z), Byte(z), Byte(z)}}};
  return std::make_shared<LinearGradientBrush>(stopps, Point{0, 0},
                                               Point{z.Bruch(-80, 80), z.Bruch(-80, 80)});
}

// Eine Stelle auf Bruchteilen, auf ganzen Zahlen, auf Vierteln oder knapp neben einer ganzen Zahl.
double Stelle(Zufall& z, double von, double bis) {
  const double x = z.Bruch(von, bis);
  switch (Wahl(z, 5)) {
    case 0:
      return std::floor(x);
    case 1:
      return std::floor(x * 4) / 4;
    case 2:
      return std::floor(x) + (Wahl(z, 2) ? 0.000001 : -0.000001);
    default:
      return x;
  }
}

Rect Zufallsrechteck(Zufall& z) {
  const double x = Stelle(z, -30, 110), y = Stelle(z, -30, 90);
  switch (Wahl(z, 6)) {
    case 0:  // winzig: schmaler als ein Pixel in einer oder beiden Richtungen
      return {x, y, z.Bruch(0.01, 1.2), Wahl(z, 2) ? z.Bruch(0.01, 1.2) : z.Bruch(1, 40)};
    case 1:  // riesig, über die ganze Fläche
      return {x - 100000, y - z.Bruch(0, 100000), z.Bruch(100000, 300000), z.Bruch(100000, 300000)};
    case 2:  // zwei Zellen breit: die Randzellen stossen aneinander
      return {x, y, z.Bruch(1, 2.5), z.Bruch(1, 60)};
    default:
      return {x, y, Stelle(z, 0.5, 90), Stelle(z, 0.5, 70)};
  }
}

// Die vier Ecken in einer von vier Reihenfolgen: beide Umlaufrichtungen, waagerecht oder senkrecht
// zuerst.
std::shared_ptr<PathGeometry> Viereck(Zufall& z, const Rect& r, FillRule regel) {
  Point e[4] = {{r.X, r.Y}, {r.X + r.Width, r.Y}, {r.X + r.Width, r.Y + r.Height}, {r.X, r.Y + r.Height}};
  const int start = Wahl(z, 4);
  const bool rueckwaerts = Wahl(z, 2);
  PathBuilder b;
  for (int i = 0; i < 4; ++i) {
    const Point& p = e[(start + (rueckwaerts ? 4 - i : i)) % 4];
    if (i == 0)
      b.MoveTo(p.X, p.Y);
    else
      b.LineTo(p.X, p.Y);
  }
  b.Close();
  return b.Build(regel);
}

Matrix Abbildung(Zufall& z) {
  switch (Wahl(z, 7)) {
    case 0:
      return Matrix::CreateTranslation(Stelle(z, -20, 20), Stelle(z, -20, 20));
    case 1:
      return Matrix::CreateScale(z.Bruch(0.3, 3), z.Bruch(0.3, 3)) *
             Matrix::CreateTranslation(z.Bruch(-20, 20), z.Bruch(-20, 20));
    case 2:  // spiegelnd, bleibt achsenparallel
      return Matrix::CreateScale(-1, z.Bruch(0.5, 2)) * Matrix::CreateTranslation(z.Bruch(80, 120), 0);
    case 3: {  // eine Vierteldrehung: die Ecken tauschen die Rollen, die Kanten bleiben achsenparallel
      const double w[] = {90, 180, 270};
      return Matrix::CreateRotation(w[Wahl(z, 3)]) *
             Matrix::CreateTranslation(z.Bruch(30, 90), z.Bruch(30, 80));
    }
    case 4:  // schräg
      return Matrix::CreateRotation(z.Bruch(1, 89)) * Matrix::CreateTranslation(z.Bruch(0, 60), 0);
    case 5:
      return Matrix{1, 0, z.Bruch(-0.5, 0.5), 1, 0, 0};
    default:
      return Matrix::Identity();
  }
}

void Male(Zufall& z, DrawingContext& k) {
  const Rect r = Zufallsrechteck(z);
  switch (Wahl(z, 5)) {
    case 0:
    case 1:
      k.DrawRectangle(Pinsel(z), nullptr, r);
      break;
    case 2:
      k.DrawGeometry(Pinsel(z), nullptr, Viereck(z, r, Wahl(z, 2) ? FillRule::Nonzero : FillRule::EvenOdd));
      break;
    default: {
      // Rahmen: spitze Ecken mit genügender Gehrungsgrenze; sonst der allgemeine Weg.
      const PenLineJoin ecken = Wahl(z, 4) ? PenLineJoin::Miter : PenLineJoin(Wahl(z, 3));
      const double dicke = Wahl(z, 3) ? std::fabs(Stelle(z, 0.2, 4)) : z.Bruch(4, 30);
      const auto stift = std::make_shared<Pen>(Vollfarbe(z), dicke, Wahl(z, 5) ? 10.0 : 1.0, PenLineCap::Flat,
                                               ecken, 0, std::span<const double>());
      k.DrawGeometry(Wahl(z, 4) ? nullptr : Pinsel(z), stift, Viereck(z, r, FillRule::Nonzero));
      break;
    }
  }
}

void Szene(Zufall& z, DrawingContext& k, int tiefe) {
  const int n = 1 + Wahl(z, 5);
  for (int i = 0; i < n; ++i) {
    if (tiefe >= 2 || Wahl(z, 3) != 0) {
      Male(z, k);
      continue;
    }
    switch (Wahl(z, 4)) {
      case 0:
        k.PushTransform(Abbildung(z));
        break;
      case 1:
        k.PushOpacity(z.Bruch(0.2, 1));
        break;
      case 2:  // auf Bruchteilen: eine Maske
        k.PushClip(Rect{z.Bruch(-10, 90), z.Bruch(-10, 70), z.Bruch(5, 90), z.Bruch(5, 70)});
        break;
      default:  // auf ganzen Pixeln: nur engere Grenzen
        k.PushClip(
            Rect{double(Wahl(z, 90)), double(Wahl(z, 70)), double(1 + Wahl(z, 80)), double(1 + Wahl(z, 60))});
        break;
    }
    Szene(z, k, tiefe + 1);
    k.Pop();
  }
}

std::string ErsteAbweichung(const PixelFlaeche& ist, const PixelFlaeche& soll, const PixelRechteck& r) {
  for (std::int32_t y = 0; y < ist.Hoehe(); ++y)
    for (std::int32_t x = 0; x < ist.Breite(); ++x) {
      const bool innen = x >= r.X && x < r.Rechts() && y >= r.Y && y < r.Unten();
      if (innen && ist(x, y) != soll(x, y)) {
        char text[96];
        std::snprintf(text, sizeof text, "Pixel (%d, %d): %08x statt %08x", x, y, ist(x, y), soll(x, y));
        return text;
      }
    }
  return {};
}

TEST(Rechteckwege, GleichDerZeilenweisenForm) {
  Zufall z(79);
  Rasterisierer schnell, zeilenweise;
  zeilenweise.SetzeZeilenweise(true);
  for (int fall = 0; fall < 800; ++fall) {
    DrawingContext k;
    Szene(z, k, 0);
    const auto liste = k.Close();
    auto [skalierung, grund] = NeuerZufallsGrund(z);
    const std::int32_t breite = grund.Breite(), hoehe = grund.Hoehe();
    PixelFlaeche ganz = grund, soll = grund;
    schnell.Zeichne(liste.get(), &ganz, ganz.Gesamt(), skalierung);
    zeilenweise.Zeichne(liste.get(), &soll, soll.Gesamt(), skalierung);
    const std::string fehler = ErsteAbweichung(ganz, soll, ganz.Gesamt());
    ASSERT_TRUE(fehler.empty()) << "Fall " << fall << ", Skalierung " << skalierung << ": " << fehler;
    // Neu gemalte Ausschnitte gleichen dem ganzen Bild und lassen den Rest unberührt.
    for (int a = 0; a < 3; ++a) {
      const PixelRechteck r = ZufallsAusschnitt(z, breite, hoehe);
      PixelFlaeche teil = grund;
      schnell.Zeichne(liste.get(), &teil, r, skalierung);
      ASSERT_TRUE(ErsteAbweichung(teil, ganz, r).empty())
          << "Fall " << fall << ", Ausschnitt " << r << ": " << ErsteAbweichung(teil, ganz, r);
      for (std::int32_t y = 0; y < hoehe; ++y)
        for (std::int32_t x = 0; x < breite; ++x) {
          const bool innen = x >= r.X && x < r.Rechts() && y >= r.Y && y < r.Unten();
          ASSERT_TRUE(innen || teil(x, y) == grund(x, y))
              << "Fall " << fall << ", ausserhalb " << r << " bei " << x << ", " << y;
        }
    }
  }
}

}  // namespace
}  // namespace velmor::graphics

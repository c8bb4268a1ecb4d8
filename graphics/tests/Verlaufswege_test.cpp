// Die schnellen Wege für Verläufe gegen die einfache Form, Wort für Wort: Farben einer ganzen Zeile
// gegen Farbe je Pixel, die Aussagen über einfarbige und wiederholte Zeilen, das deckende Wort gegen
// das Überblenden und ganze Zeichnungen mit zufälligen Formen, Pinseln, Ebenen und Beschneidungen
// gegen denselben Rasterisierer, der jedes Pixel einzeln abtastet und überblendet.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/Zufallsfolge.h"
#include "graphics/Abtaster.h"
#include "graphics/DrawingContext.h"
#include "graphics/PathBuilder.h"
#include "graphics/Pixelmischung.h"
#include "graphics/Rasterisierer.h"
#include "graphics/tests/Zufallswahl.h"

namespace velmor::graphics {
namespace {

using Zufall = base::Zufallsfolge;

using zufallswahl::Byte;

// Stopps, mal glatt (mit Tabelle), mal mit harter Kante, mal halb durchsichtig.
std::vector<GradientStop> Stopps(Zufall& z) {
  std::vector<GradientStop> s;
  // The top two bits give 0 to 3, so there are 2 to 5 stops. The mesh in Pinsel reads stopps[1]
  // and relies on there being at least two.
  const int n = 2 + int(z.Naechste() >> 62);
  const bool deckend = z.Naechste() >> 63;
  for (int i = 0; i < n; ++i)
    s.push_back({i == 0       ? 0
                 : i + 1 == n ? 1
                              : z.Bruch(0, 1),
                 Color{deckend ? std::uint8_t(255) : Byte(z), Byte(z), Byte(z), Byte(z)}});
  // The inner offsets come in random order. Sorting puts the stops at 0 and 1 at the ends, and
  // each colour moves along with its offset.
  std::sort(s.begin(), s.end(), [](const auto& a, const auto& b) { return a.Offset < b.Offset; });
  // True for one draw in four. Lowering s[2] to s[1] keeps the order, and n > 2 makes sure s[2]
  // exists: 0, 0.4, 1 becomes 0, 0.4, 0.4.
  if (z.Naechste() >> 62 == 0 && n > 2)
    s[2].Offset = s[1].Offset;  // harte Kante: keine Tabelle
  return s;
}

// Lineare Verläufe (waagerecht, senkrecht, schräg), radiale, mit Brennpunkt und ein Netz.
std::shared_ptr<Brush> Pinsel(Zufall& z) {
  const auto stopps = Stopps(z);
  const Point a{z.Bruch(-20, 70), z.Bruch(-20, 70)};
  std::shared_ptr<GradientBrush> p;
  switch (z.Naechste() >> 61) {
    case 0:
      p = std::make_shared<LinearGradientBrush>(stopps, a, Point{a.X + z.Bruch(-60, 60), a.Y});
      break;
    case 1:
      p = std::make_shared<LinearGradientBrush>(stopps, a, Point{a.X, a.Y + z.Bruch(-60, 60)});
      break;
    case 2:
    case 3:
      p = std::make_shared<LinearGradientBrush>(stopps, a, Point{z.Bruch(-20, 70), z.Bruch(-20, 70)});
      break;
    case 4:
    case 5:
      p = std::make_shared<RadialGradientBrush>(stopps, a, z.Bruch(1, 50), z.Bruch(1, 50));
      break;
    case 6: {
      auto r = std::make_shared<RadialGradientBrush>(stopps, a, z.Bruch(1, 50), z.Bruch(1, 50));
      r->SetzeUrsprung({a.X + z.Bruch(-10, 10), a.Y + z.Bruch(-10, 10)}, z.Bruch(0, 0.5));
      p = r;
      break;
    }
    default: {
      // One triangle coloured by the first, second and last stop; with two stops, two corners
      // share a colour. It returns directly, as p is still null and must not reach the SetzeExtend
      // call below.
      const MeshTriangle netz[] = {
          {{0, 0}, stopps[0].Color, {64, 0}, stopps[1].Color, {10, 60}, stopps.back().Color}};
      return std::make_shared<MeshGradientBrush>(netz);
    }
  }
  p->SetzeExtend(z.Naechste() >> 63, z.Naechste() >> 63);
  return p;
}

// Four kinds with equal odds. The scale factors stay between 0.3 and 3, away from zero, so each
// mapping can be inverted.
Matrix Abbildung(Zufall& z) {
  switch (z.Naechste() >> 62) {
    case 0:
      return Matrix::Identity();
    case 1:
      return Matrix::CreateTranslation(z.Bruch(-5, 5), z.Bruch(-5, 5));
    case 2:
      return Matrix::CreateScale(z.Bruch(0.3, 3), z.Bruch(0.3, 3));
    default:
      return Matrix::CreateRotation(z.Bruch(0, 360)) * Matrix::CreateTranslation(z.Bruch(0, 40), 0);
  }
}

// Compares bytes rather than values, so on floating-point channels even 0.0 and -0.0 count as
// different.
bool Gleich(const Abtaster::Rgba& a, const Abtaster::Rgba& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(Verlaufswege, FarbenEinerZeileSindFarbeJePixel) {
  Zufall z(20);
  std::vector<Abtaster::Rgba> farben(200);
  std::vector<std::uint32_t> worte(200);
  for (int fall = 0; fall < 2000; ++fall) {
    Abtaster a;
    ASSERT_TRUE(Abtaster::Erzeuge(Pinsel(z), Abbildung(z), a));
    const std::int32_t x0 = std::int32_t(z.Bruch(-30, 60)), y = std::int32_t(z.Bruch(-30, 60));
    // 1 to 200 pixels: even if Bruch returns its upper end, 1 + 199 just fills the two buffers of
    // 200.
    const std::int32_t n = 1 + std::int32_t(z.Bruch(0, 199));
    a.Farben(x0, y, n, farben.data(), worte.data());
    for (std::int32_t i = 0; i < n; ++i) {
      // The reference samples the pixel centre, hence the 0.5: pixel -3 is asked at -2.5. Farben
      // gets whole pixel coordinates and has to arrive at the same colours.
      const Abtaster::Rgba c = a.Farbe(x0 + i + 0.5, y + 0.5);
      ASSERT_TRUE(Gleich(farben[std::size_t(i)], c)) << "Fall " << fall << ", Pixel " << i;
      ASSERT_EQ(worte[std::size_t(i)], pixel::Wort(c.r, c.g, c.b, c.a)) << "Fall " << fall << ", Pixel " << i;
    }
    // Die Aussagen, auf die sich einfarbige und wiederholte Zeilen verlassen.
    const double x1 = z.Bruch(-100, 100), x2 = z.Bruch(-100, 100), y1 = z.Bruch(-100, 100);
    // The check goes one way: if a row is reported as uniform, two random x on the same y must
    // agree. A uniform row that is not reported as such goes unnoticed.
    if (a.ZeileEinfarbig()) {
      ASSERT_TRUE(Gleich(a.Farbe(x1, y1), a.Farbe(x2, y1))) << "Fall " << fall;
    }
    // Here x stays fixed and y changes; x2 serves as the second y, which works because both are
    // drawn from the same range.
    if (a.ZeilenGleich()) {
      ASSERT_TRUE(Gleich(a.Farbe(x1, y1), a.Farbe(x1, x2))) << "Fall " << fall;
    }
  }
}

// Bei a = 1 und voller Deckung schreibt der schnelle Weg das Wort, statt überzublenden.
TEST(Verlaufswege, DeckendesWortIstDasUeberblenden) {
  Zufall z(21);
  for (int k = 0; k < 256; ++k) {
    for (int fall = 0; fall < 64; ++fall) {
      const Color farbe{255, std::uint8_t(k), Byte(z), Byte(z)};
      const Abtaster::Rgba c = Abtaster::Vormultipliziert(farbe);
      // The target may hold any bits, even ones that are no valid premultiplied pixel; under an
      // opaque source nothing of it may remain.
      std::uint32_t ziel = std::uint32_t(z.Naechste() >> 32), einfach = ziel, sse = ziel;
      pixel::UeberEinfach(einfach, c.r, c.g, c.b, c.a);
      pixel::Ueber(sse, c.r, c.g, c.b, c.a);
      ASSERT_EQ(einfach, pixel::Wort(c.r, c.g, c.b, c.a));
      ASSERT_EQ(sse, pixel::Wort(c.r, c.g, c.b, c.a));
    }
  }
}

std::shared_ptr<PathGeometry> Form(Zufall& z) {
  PathBuilder b;
  const double x = z.Bruch(-8, 40), y = z.Bruch(-8, 40), w = z.Bruch(1, 50), h = z.Bruch(1, 50);
  switch (z.Naechste() >> 62) {
    case 0:  // auf ganzen Pixeln: volle Deckung in jedem Pixel
      return PathGeometry::Rectangle(std::floor(x), std::floor(y), std::floor(w) + 1, std::floor(h) + 1);
    case 1:
      return PathGeometry::Rectangle(x, y, w, h);
    case 2:
      return PathGeometry::Ellipse(x + w / 2, y + h / 2, w / 2, h / 2);
    default:
      // Six random corners can give a polygon that crosses itself, where Nonzero and EvenOdd fill
      // different areas.
      b.MoveTo(x, y);
      for (int i = 0; i < 5; ++i)
        b.LineTo(z.Bruch(-8, 56), z.Bruch(-8, 56));
      b.Close();
      return b.Build(z.Naechste() >> 63 ? FillRule::Nonzero : FillRule::EvenOdd);
  }
}

// Draws 1 to 8 shapes. Three of the eight values of art put an opacity, a clip or a transform
// around the shape; the other five draw it bare.
void MaleZufaellig(Zufall& z, DrawingContext& k) {
  const int n = 1 + int(z.Naechste() >> 61);
  for (int i = 0; i < n; ++i) {
    const auto art = z.Naechste() >> 61;
    int pops = 0;
    if (art == 0) {
      k.PushOpacity(z.Bruch(0.2, 1));
      ++pops;
    } else if (art == 1) {
      k.PushClip(PathGeometry::Ellipse(24, 24, z.Bruch(5, 30), z.Bruch(5, 30)));
      ++pops;
    } else if (art == 2) {
      k.PushTransform(Abbildung(z));
      ++pops;
    }
    if (z.Naechste() >> 63)
      k.DrawGeometry(Pinsel(z), nullptr, Form(z));
    else
      k.DrawRoundedRectangle(Pinsel(z), nullptr,
                             {z.Bruch(-4, 20), z.Bruch(-4, 20), z.Bruch(4, 40), z.Bruch(4, 40)},
                             z.Bruch(0, 8), z.Bruch(0, 8));
    // Takes back what was pushed for this shape; otherwise clips, opacities and transforms would
    // pile up over the shapes that follow.
    for (; pops > 0; --pops)
      k.Pop();
  }
}

// Ganze Zeichnungen, einmal mit allen Abkürzungen, einmal Pixel für Pixel: dieselben Wörter.
TEST(Verlaufswege, ZeichnungenGleichDerEinfachenForm) {
  Zufall z(22);
  for (int fall = 0; fall < 600; ++fall) {
    DrawingContext k;
    MaleZufaellig(z, k);
    const auto liste = k.Close();
    const int breite = 40 + int(z.Naechste() >> 60), hoehe = 48;
    PixelFlaeche schnell(breite, hoehe), einfach(breite, hoehe);
    for (std::size_t i = 0; i < schnell.Pixel().size(); ++i) {
      // Gültige vormultiplizierte Wörter: kein Kanal über der Deckung.
      const std::uint32_t a = Byte(z), r = Byte(z) * a / 255, g = Byte(z) * a / 255, b = Byte(z) * a / 255;
      // Both surfaces start from the same word, since translucent drawing mixes it into the
      // result. With a = 128 and a byte of 200, the channel becomes 200 * 128 / 255 = 100.
      schnell.Pixel()[i] = einfach.Pixel()[i] = a << 24 | r << 16 | g << 8 | b;
    }
    Rasterisierer r1, r2;
    r2.SetzeEinfach(true);
    r1.Zeichne(liste.get(), &schnell, schnell.Gesamt(), 1);
    r2.Zeichne(liste.get(), &einfach, einfach.Gesamt(), 1);
    // The message turns the index back into column and row: at a width of 50, index 103 is pixel
    // (3, 2).
    for (std::size_t i = 0; i < schnell.Pixel().size(); ++i)
      ASSERT_EQ(schnell.Pixel()[i], einfach.Pixel()[i])
          << "Fall " << fall << ", Pixel (" << i % std::size_t(breite) << ", " << i / std::size_t(breite)
          << ")";
  }
}

}  // namespace
}  // namespace velmor::graphics

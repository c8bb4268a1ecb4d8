// Glyphen aus dem Cache mischen ihre Maskenzeilen Byte für Byte ohne leere Bytes und mit der
// Vollfarbe einmal je Glyphe, in Vollfarbe mit dem je Byte gemerkten letzten Überblenden; eine Glyphe
// mit demselben Schlüssel wie eine im selben Bild schon geholte nimmt deren Maske, ohne den Cache zu
// fragen; Beschneidungsmasken schreiben einen Lauf ohne Vorgängerin am Stück.
// Hier gegen denselben Rasterisierer in der geraden Form (SetzeGeradeZeilen: jede Maskenzeile als
// Zeile von Deckungswerten, die Vollfarbe je Zeile neu, Masken Byte für Byte), Wort für Wort: Läufe
// runder, spitzer und leerer Glyphen auf Bruchteilen und Vierteln, in deckenden, halb durchsichtigen
// und Verlaufsfarben, unter Beschneidungen auf Bruchteilen (auch verschachtelt und als Ellipse),
// Deckkraft, Verschiebungen, senkrechtem Strecken und einer Drehung (der Weg über die Umrisse), bei den
// Skalierungen 1, 1,25 und 2, ganz und in neu gemalten Ausschnitten.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/Zufallsfolge.h"
#include "graphics/DrawingContext.h"
#include "graphics/GlyphRun.h"
#include "graphics/IGlyphTypeface.h"
#include "graphics/PathGeometry.h"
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

// 1000 Einheiten je Em: 1 eine Ellipse, 2 ein Dreieck, 3 ein Stern mit Loch, 4 ein schmaler Strich,
// 5 ohne Umriss; 65 bis 69 dieselben Formen schmaler und höher (sie teilen mit 1 bis 5 die Plätze der
// im Bild schon geholten Masken).
// Zwei Schriften unterscheiden sich in der Breite jeder Glyphe.
class Formenschrift final : public IGlyphTypeface {
 public:
  explicit Formenschrift(double breite) : breite_(breite) {}
  std::int32_t UnitsPerEm() override { return 1000; }
  bool TryGetGlyphOutline(std::uint32_t glyphe, std::shared_ptr<PathGeometry>& umriss) override {
    const bool schmal = glyphe > 64;
    switch (schmal ? glyphe - 64 : glyphe) {
      case 1:
        umriss = PathGeometry::Ellipse(300, 350, 260, 340);
        break;
      case 2:
        umriss = PathGeometry::Parse("M 40,0 L 560,0 L 290,720 Z");
        break;
      case 3:
        umriss = PathGeometry::Parse(
            "M 300,-150 L 380,250 L 620,300 L 380,380 L 300,760 L 220,380 L -20,300 L 220,250 Z "
            "M 300,200 L 250,300 L 300,400 L 350,300 Z");
        break;
      case 4:
        umriss = PathGeometry::Parse("M 280,-200 L 330,-200 L 330,800 L 280,800 Z");
        break;
      default:
        umriss.reset();
        return false;
    }
    umriss = umriss->Transformiert(schmal ? Matrix::CreateScale(breite_ * 0.6, 1.3)
                                          : Matrix::CreateScale(breite_, 1));
    return true;
  }
  bool TryGetFarbebenen(std::uint32_t, std::vector<Farbebene>& ebenen) override {
    ebenen.clear();
    return false;
  }

 private:
  double breite_;
};

std::shared_ptr<Brush> Pinsel(Zufall& z) {
  if (Wahl(z, 5) == 0) {
    const std::vector<GradientStop> stopps{{0, Color{255, Byte(z), Byte(z), Byte(z)}},
                                           {1, Color{Byte(z), Byte(z), Byte(z), Byte(z)}}};
    return std::make_shared<LinearGradientBrush>(stopps, Point{0, 0},
                                                 Point{z.Bruch(-80, 80), Wahl(z, 2) ? 0 : z.Bruch(-80, 80)});
  }
  const std::uint8_t a[] = {255, 255, Byte(z), 254, 1};
  return std::make_shared<SolidColorBrush>(Color{a[Wahl(z, 5)], Byte(z), Byte(z), Byte(z)});
}

using Schriften = std::vector<std::shared_ptr<IGlyphTypeface>>;

// Oft dieselbe Glyphe wie die vorige, auf derselben oder einer anderen Viertelstelle.
void Lauf(Zufall& z, DrawingContext& k, const Schriften& schriften) {
  const auto& schrift = schriften[std::size_t(Wahl(z, int(schriften.size())))];
  const int n = 1 + Wahl(z, 12);
  std::vector<std::uint32_t> ids;
  std::vector<Point> stellen;
  double x = 0;
  for (int i = 0; i < n; ++i) {
    ids.push_back(i > 0 && Wahl(z, 3) == 0 ? ids.back() : std::uint32_t(1 + Wahl(z, 5) + 64 * Wahl(z, 2)));
    stellen.push_back({x, Wahl(z, 4) ? 0 : z.Bruch(-3, 3)});
    x += Wahl(z, 2) ? z.Bruch(3, 12) : std::floor(z.Bruch(3, 12) * 4) / 4;
  }
  const double groessen[] = {9, 12, 14, z.Bruch(6, 40)};
  const double ox = Wahl(z, 3) ? z.Bruch(-20, 120) : std::floor(z.Bruch(-20, 120));
  k.DrawGlyphRun(Pinsel(z), std::make_shared<GlyphRun>(schrift, ids, stellen, groessen[Wahl(z, 4)], ox,
                                                       z.Bruch(0, 110)));
}

void Szene(Zufall& z, DrawingContext& k, const Schriften& schriften, int tiefe) {
  const int n = 1 + Wahl(z, 5);
  for (int i = 0; i < n; ++i) {
    if (tiefe >= 2 || Wahl(z, 3) != 0) {
      if (Wahl(z, 6) == 0)
        k.DrawRectangle(Pinsel(z), nullptr,
                        Rect{z.Bruch(-10, 100), z.Bruch(-10, 80), z.Bruch(1, 60), z.Bruch(1, 40)});
      else
        Lauf(z, k, schriften);
      continue;
    }
    switch (Wahl(z, 7)) {
      case 0:
        k.PushTransform(Matrix::CreateTranslation(z.Bruch(-10, 10), z.Bruch(-10, 10)));
        break;
      case 6:  // nur senkrecht gestreckt: dieselbe Glyphe in x, eine andere in y
        k.PushTransform(Matrix::CreateScale(1, Wahl(z, 2) ? 1.5 : 0.75));
        break;
      case 1:  // gedreht: nicht über den Cache
        k.PushTransform(Matrix::CreateRotation(z.Bruch(1, 40)));
        break;
      case 2:
        k.PushOpacity(z.Bruch(0.2, 1));
        break;
      case 3:
        k.PushClip(PathGeometry::Ellipse(z.Bruch(20, 100), z.Bruch(20, 80), z.Bruch(5, 60), z.Bruch(5, 50)));
        break;
      default:  // auf Bruchteilen: eine Maske, in einer zweiten eine mit Vorgängerin
        k.PushClip(Rect{z.Bruch(-10, 90), z.Bruch(-10, 70), z.Bruch(5, 90), z.Bruch(5, 70)});
        break;
    }
    Szene(z, k, schriften, tiefe + 1);
    k.Pop();
  }
}

std::string ErsteAbweichung(const PixelFlaeche& ist, const PixelFlaeche& soll, const PixelRechteck& r) {
  for (std::int32_t y = r.Y; y < r.Unten(); ++y)
    for (std::int32_t x = r.X; x < r.Rechts(); ++x)
      if (ist(x, y) != soll(x, y)) {
        char text[96];
        std::snprintf(text, sizeof text, "Pixel (%d, %d): %08x statt %08x", x, y, ist(x, y), soll(x, y));
        return text;
      }
  return {};
}

TEST(Glyphenzeilen, GleichDerGeradenForm) {
  Zufall z(122);
  const Schriften schriften{std::make_shared<Formenschrift>(1), std::make_shared<Formenschrift>(0.7)};
  // Ein geteilter Cache: die gerade Form malt aus denselben Masken.
  const auto cache = std::make_shared<Glyphencache>(Glyphencache::kStandardBudget);
  Rasterisierer schnell(cache), gerade(cache);
  gerade.SetzeGeradeZeilen(true);
  int gemalt = 0;
  for (int fall = 0; fall < 400; ++fall) {
    DrawingContext k;
    Szene(z, k, schriften, 0);
    const auto liste = k.Close();
    auto [skalierung, grund] = NeuerZufallsGrund(z);
    const std::int32_t breite = grund.Breite(), hoehe = grund.Hoehe();
    PixelFlaeche ganz = grund, soll = grund;
    schnell.Zeichne(liste.get(), &ganz, ganz.Gesamt(), skalierung);
    gerade.Zeichne(liste.get(), &soll, soll.Gesamt(), skalierung);
    ASSERT_EQ(ErsteAbweichung(ganz, soll, ganz.Gesamt()), "")
        << "Fall " << fall << ", Skalierung " << skalierung;
    gemalt += ganz.Pixel() != grund.Pixel();
    for (int a = 0; a < 2; ++a) {
      const PixelRechteck r = ZufallsAusschnitt(z, breite, hoehe);
      PixelFlaeche teil = grund, teilSoll = grund;
      schnell.Zeichne(liste.get(), &teil, r, skalierung);
      gerade.Zeichne(liste.get(), &teilSoll, r, skalierung);
      ASSERT_EQ(ErsteAbweichung(teil, teilSoll, teil.Gesamt()), "")
          << "Fall " << fall << ", Ausschnitt " << r;
    }
  }
  EXPECT_GT(gemalt, 200);
}

}  // namespace
}  // namespace velmor::graphics

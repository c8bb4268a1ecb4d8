#include "graphics/Strichzieher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "graphics/Abflacher.h"
#include "graphics/PathBuilder.h"
#include "graphics/tests/Deckungsbild.h"

namespace velmor::graphics {
namespace {

using testhilfe::Deckungsbild;

std::shared_ptr<Brush> Schwarz() {
  return std::make_shared<SolidColorBrush>(Color{255, 0, 0, 0});
}

struct Strich {
  Konturen flach, umriss;
  Strichzieher zieher;

  bool Ziehe(const PathGeometry& g, const Pen& stift) {
    if (!Abflacher::Flache(g, Matrix::Identity(), flach))
      return false;
    zieher.Erzeuge(flach, stift, umriss, stift.Thickness());
    return umriss.Punktzahl() > 0;
  }
  Deckungsbild Bild(int w, int h) const { return testhilfe::Fuelle(umriss, w, h); }
  float MaxX() const { return *std::max_element(umriss.Xs(), umriss.Xs() + umriss.Punktzahl()); }
};

// Die Nonzero-Füllung der Teilvielecke malt ihre Vereinigung: jede Deckung ist die Fläche.
TEST(Strichzieher, LinieMitDenDreiEnden) {
  struct Fall {
    PenLineCap kappe;
    double links, rechts, flaeche;
  };
  const double halbkreise = std::numbers::pi * 25;
  const Fall faelle[] = {
      {PenLineCap::Flat, 10, 110, 1000},
      {PenLineCap::Square, 5, 115, 1100},
      {PenLineCap::Round, 5, 115, 1000 + halbkreise},
  };
  for (const auto& f : faelle) {
    Strich s;
    ASSERT_TRUE(s.Ziehe(*PathGeometry::Linie(10, 10, 110, 10), Pen(Schwarz(), 10, 10, f.kappe)));
    const auto bild = s.Bild(130, 30);
    // Kreise sind Vielecke mit Sehnen bis 0,1 Pixel innerhalb des Kreises.
    EXPECT_NEAR(bild.Summe(), f.flaeche, f.kappe == PenLineCap::Round ? 2 * std::numbers::pi * 5 * 0.1 : 1e-3)
        << int(f.kappe);
    for (int x = 0; x < 130; ++x) {
      const bool drin = x >= f.links && x + 1 <= f.rechts;
      const bool draussen = x + 1 <= f.links || x >= f.rechts;
      for (int y = 0; y < 30; ++y) {
        const bool zeileDrin = y >= 5 && y < 15;
        if (!zeileDrin || draussen) {
          ASSERT_NEAR(bild(x, y), 0.0f, 1e-5) << x << "," << y;
        } else if (drin && f.kappe != PenLineCap::Round) {
          ASSERT_FLOAT_EQ(bild(x, y), 1.0f) << x << "," << y;
        }
      }
    }
  }
}

TEST(Strichzieher, GehrungsgrenzeUndEcken) {
  struct Fall {
    const char* name;
    PenLineJoin ecke;
    double grenze;
    float ecke54_5;  // das Pixel an der äusseren Ecke
  };
  const Fall faelle[] = {
      {"Gehrung 1,5", PenLineJoin::Miter, 1.5, 1},
      {"Gehrung 1,4 wird abgeschrägt", PenLineJoin::Miter, 1.4, 0},
      {"abgeschrägt", PenLineJoin::Bevel, 10, 0},
  };
  const auto g = PathBuilder().MoveTo(10, 10).LineTo(50, 10).LineTo(50, 50).Build(FillRule::Nonzero);
  for (const auto& f : faelle) {
    Strich s;
    ASSERT_TRUE(s.Ziehe(*g, Pen(Schwarz(), 10, f.grenze, PenLineCap::Flat, f.ecke)));
    const auto bild = s.Bild(64, 64);
    EXPECT_FLOAT_EQ(bild(54, 5), f.ecke54_5) << f.name;
    EXPECT_FLOAT_EQ(bild(50, 10), 1) << f.name;
    const double flaeche = 775 + (f.ecke54_5 == 1 ? 25 : 12.5);
    EXPECT_NEAR(bild.Summe(), flaeche, 1e-3) << f.name;
  }
  // Eine Umkehr um 179°: die Spitze liegt 1 / sin(0,5°) ≈ 114,6 halbe Breiten vor der Ecke.
  const double w = 179 * std::numbers::pi / 180;
  const auto spitz = PathBuilder()
                         .MoveTo(0, 0)
                         .LineTo(100, 0)
                         .LineTo(100 + 50 * std::cos(w), 50 * std::sin(w))
                         .Build(FillRule::Nonzero);
  Strich mit, ohne;
  ASSERT_TRUE(mit.Ziehe(*spitz, Pen(Schwarz(), 2, 115)));
  ASSERT_TRUE(ohne.Ziehe(*spitz, Pen(Schwarz(), 2, 114)));
  EXPECT_NEAR(mit.MaxX(), 100 + 114.59, 0.05);
  EXPECT_LT(ohne.MaxX(), 102);
}

TEST(Strichzieher, GeschlossenUndOffen) {
  const Pen stift(Schwarz(), 4, 10, PenLineCap::Square);
  Strich zu, offen;
  ASSERT_TRUE(zu.Ziehe(*PathGeometry::Rectangle(10, 10, 20, 20), stift));
  ASSERT_TRUE(offen.Ziehe(
      *PathBuilder().MoveTo(10, 10).LineTo(30, 10).LineTo(30, 30).LineTo(10, 30).LineTo(10, 10).Build(
          FillRule::Nonzero),
      stift));
  EXPECT_EQ(zu.umriss.Liste().size(), 8u);     // vier Strecken, vier Ecken
  EXPECT_EQ(offen.umriss.Liste().size(), 9u);  // vier Strecken, drei Ecken, zwei Enden
  const auto a = zu.Bild(40, 40);
  EXPECT_NEAR(a.Summe(), 24 * 24 - 16 * 16, 1e-3);
  EXPECT_FLOAT_EQ(a(8, 8), 1);
  EXPECT_FLOAT_EQ(a(20, 20), 0);
}

TEST(Strichzieher, PunktAusMoveToUndLineTo) {
  struct Fall {
    PenLineCap kappe;
    double flaeche;
  };
  const Fall faelle[] = {
      {PenLineCap::Flat, 0}, {PenLineCap::Square, 36}, {PenLineCap::Round, std::numbers::pi * 9}};
  const auto g = PathBuilder().MoveTo(10, 10).LineTo(10, 10).Build(FillRule::Nonzero);
  for (const auto& f : faelle) {
    Strich s;
    s.Ziehe(*g, Pen(Schwarz(), 6, 10, f.kappe));
    EXPECT_NEAR(s.Bild(20, 20).Summe(), f.flaeche, 2 * std::numbers::pi * 3 * 0.1) << int(f.kappe);
  }
}

TEST(Strichzieher, Strichmuster) {
  struct Fall {
    const char* name;
    std::vector<double> muster;
    double breite, versatz;
    const char* zeile;  // x = 0 bis 29, '#' gedeckt, '.' frei
  };
  const Fall faelle[] = {
      {"[2, 1] bei Breite 2", {2, 1}, 2, 0, "####..####..####..####..####.."},
      {"[1] bei Breite 3", {1}, 3, 0, "###...###...###...###...###..."},
      {"Versatz -1", {2, 1}, 2, -1, "..####..####..####..####..####"},
      {"Summe unter 0,1: durchgehend", {0.01}, 2, 0, "##############################"},
      {"Nullstriche ohne runde Enden", {0, 2}, 2, 0, ".............................."},
  };
  for (const auto& f : faelle) {
    Strich s;
    s.Ziehe(*PathGeometry::Linie(0, 10, 30, 10),
            Pen(Schwarz(), f.breite, 10, PenLineCap::Flat, PenLineJoin::Miter, f.versatz, f.muster));
    const auto bild = s.umriss.Punktzahl() ? s.Bild(30, 20) : Deckungsbild{30, 20, std::vector<float>(600)};
    std::string zeile;
    for (int x = 0; x < 30; ++x)
      zeile += bild(x, 10) > 0.5f ? '#' : '.';
    EXPECT_EQ(zeile, f.zeile) << f.name;
  }
  // Nullstriche mit runden Enden sind Punkte.
  Strich punkte;
  ASSERT_TRUE(punkte.Ziehe(
      *PathGeometry::Linie(0, 10, 30, 10),
      Pen(Schwarz(), 2, 10, PenLineCap::Round, PenLineJoin::Miter, 0, std::vector<double>{0, 2})));
  EXPECT_EQ(punkte.umriss.Liste().size(),
            7u);  // bei 4, 8, ..., 28; der erste Nullstrich liegt vor dem Anfang
}

TEST(Strichzieher, GrenzenUndUngueltiges) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  Strich s;
  // 60000 Pixel mit einem Wechsel je 0,05 Pixel: mehr als 1000000 Wechsel zeichnen nichts.
  EXPECT_FALSE(s.Ziehe(
      *PathGeometry::Linie(0, 0, 60000, 0),
      Pen(Schwarz(), 1, 10, PenLineCap::Flat, PenLineJoin::Miter, 0, std::vector<double>{0.05, 0.05})));
  EXPECT_TRUE(s.Ziehe(
      *PathGeometry::Linie(0, 0, 20000, 0),
      Pen(Schwarz(), 1, 10, PenLineCap::Flat, PenLineJoin::Miter, 0, std::vector<double>{0.05, 0.05})));
  EXPECT_FALSE(s.Ziehe(*PathBuilder().MoveTo(0, 0).LineTo(nan, 4).LineTo(9, 9).Build(FillRule::Nonzero),
                       Pen(Schwarz(), 2)));
  s.flach.Leere();
  Abflacher::Flache(*PathGeometry::Linie(0, 0, 10, 0), Matrix::Identity(), s.flach);
  for (double breite : {0.0, -1.0, nan}) {
    s.zieher.Erzeuge(s.flach, Pen(Schwarz(), 1), s.umriss, breite);
    EXPECT_EQ(s.umriss.Punktzahl(), 0u) << breite;
  }
  // Eine riesige Breite wird auf 10000000 begrenzt.
  s.zieher.Erzeuge(s.flach, Pen(Schwarz(), 1), s.umriss, 1e300);
  ASSERT_GT(s.umriss.Punktzahl(), 0u);
  EXPECT_FLOAT_EQ(*std::max_element(s.umriss.Ys(), s.umriss.Ys() + s.umriss.Punktzahl()), 5e6f);
}

}  // namespace
}  // namespace velmor::graphics

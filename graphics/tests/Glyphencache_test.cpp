#include "graphics/Glyphencache.h"

#include <gtest/gtest.h>

#include <cmath>

#include "graphics/GlyphRun.h"
#include "graphics/tests/Testschrift.h"

namespace velmor::graphics {
namespace {

using testhilfe::Testschrift;

TEST(Glyphencache, MaskeEinesRechtecks) {
  auto schrift = std::make_shared<Testschrift>();
  Glyphencache cache;
  // 0,01 Pixel je Einheit: das Rechteck (100, 0)-(600, 700) wird x 1 bis 6, y -7 bis 0.
  const auto m = cache.Hole(schrift, 1, 0, 0.01, -0.01);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->X, 1);
  EXPECT_EQ(m->Y, -7);
  EXPECT_EQ(m->Breite, 5);
  EXPECT_EQ(m->Hoehe, 7);
  EXPECT_EQ(m->Pixel, std::vector<std::uint8_t>(35, 255));
  // Eine Viertelstufe weiter: halbe Ränder links und rechts.
  const auto v = cache.Hole(schrift, 1, 2, 0.01, -0.01);
  ASSERT_TRUE(v);
  EXPECT_EQ(v->Breite, 6);
  EXPECT_EQ(v->Pixel[0], 128);
  EXPECT_EQ(v->Pixel[1], 255);
  EXPECT_EQ(v->Pixel[5], 128);
  EXPECT_EQ(cache.Gesamt(), 35 + 42 + 2 * GlyphMaske::kVerwaltung);
  // Gespiegelt ist ein eigener Schlüssel.
  EXPECT_NE(cache.Hole(schrift, 1, 0, 0.01, 0.01), m);
  EXPECT_EQ(cache.Hole(schrift, 1, 0, 0.01, -0.01), m);
  EXPECT_EQ(schrift->umrisse, 3);
}

TEST(Glyphencache, GrenzenUndLeeres) {
  auto schrift = std::make_shared<Testschrift>();
  Glyphencache cache;
  struct Fall {
    const char* name;
    std::shared_ptr<IGlyphTypeface> schrift;
    std::uint32_t glyphe;
    double s;
    bool maske;
    std::int32_t breite;
  };
  const Fall faelle[] = {
      {"300 Pixel je Em: Umriss füllen", schrift, 1, 0.3, false, 0},
      {"NaN", schrift, 1, std::nan(""), false, 0},
      {"Leerzeichen", schrift, 2, 0.01, true, 0},
      {"ohne Umrisse", GlyphRun::OhneUmrisse(), 1, 0.01, true, 0},
      {"256 Pixel je Em, Kasten unter 512", schrift, 1, 0.256, true, 129},
  };
  for (const auto& f : faelle) {
    const auto m = cache.Hole(f.schrift, f.glyphe, 0, f.s, -f.s);
    EXPECT_EQ(bool(m), f.maske) << f.name;
    if (m) {
      EXPECT_EQ(m->Breite, f.breite) << f.name;
    }
  }
  EXPECT_EQ(cache.Anzahl(), 3u);
  // Zu gross für eine Maske: gemerkt, damit der Umriss nicht jedes Mal abgeflacht wird.
  schrift->einheiten = 100;
  const int vorher = schrift->umrisse;
  EXPECT_FALSE(cache.Hole(schrift, 1, 0, 2, -2));
  EXPECT_FALSE(cache.Hole(schrift, 1, 0, 2, -2));
  EXPECT_EQ(schrift->umrisse, vorher + 1);
  EXPECT_EQ(cache.Anzahl(), 4u);
  cache.Leere();
  EXPECT_EQ(cache.Anzahl(), 0u);
  EXPECT_EQ(cache.Gesamt(), 0);
}

TEST(Glyphencache, BudgetUndVerdraengung) {
  auto schrift = std::make_shared<Testschrift>();
  // Eine Maske 30 × 35 kostet mehr als das ganze Budget von 1000: gezeichnet, nicht behalten.
  Glyphencache klein(1000);
  const auto m = klein.Hole(schrift, 1, 0, 0.06, -0.05);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->Pixel.size(), 1050u);
  EXPECT_EQ(klein.Anzahl(), 0u);
  EXPECT_EQ(klein.Gesamt(), 0);
  Glyphencache nichts(-5);
  EXPECT_EQ(nichts.Budget(), 0);

  // Masken von 163, 170 und 170 Bytes; Platz für zwei, nicht für drei.
  Glyphencache cache(502);
  const auto a = cache.Hole(schrift, 1, 0, 0.01, -0.01);
  const auto b = cache.Hole(schrift, 1, 1, 0.01, -0.01);
  EXPECT_EQ(cache.Hole(schrift, 1, 0, 0.01, -0.01), a);  // Treffer: a ist jetzt das neueste
  const int umrisse = schrift->umrisse;
  cache.Hole(schrift, 1, 0, 0.011, -0.01);  // verdrängt b
  EXPECT_EQ(cache.Anzahl(), 2u);
  EXPECT_EQ(cache.Hole(schrift, 1, 0, 0.01, -0.01), a);
  EXPECT_EQ(schrift->umrisse, umrisse + 1);
  EXPECT_NE(cache.Hole(schrift, 1, 1, 0.01, -0.01), b);
  EXPECT_LE(cache.Gesamt(), cache.Budget());
}

}  // namespace
}  // namespace velmor::graphics

/*
 * Checks both ways to build a GlyphRun: from typeface, glyph ids and positions, which validates
 * its arguments and then refuses Setze, and from a starting capacity, which Setze can refill and
 * enlarge. Bad arguments must be reported with the right error type, parameter and message. The
 * font in both tests is the one from OhneUmrisse, whose own empty answers are checked at the end.
 */
#include "graphics/GlyphRun.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "base/Fehler.h"

namespace velmor::graphics {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(GlyphRun, PruefungUndUnveraenderlichkeit) {
  const auto schrift = GlyphRun::OhneUmrisse();
  const std::vector<std::uint32_t> drei{1, 2, 3};
  const std::vector<Point> zwei{{0, 0}, {5, 0}};
  struct Fall {
    std::shared_ptr<IGlyphTypeface> schrift;
    std::size_t positionen;
    double em;
    const char* typ;
    const char* parameter;
    const char* meldung;
  };
  // The first row has an em size of 0 as well and still expects the null error: the typeface is
  // checked before the size. A null meldung skips the comparison of the text.
  const Fall faelle[] = {
      {nullptr, 3, 0, "ArgumentNullFehler", "typeface", nullptr},
      {schrift, 3, 0, "ArgumentBereichFehler", "emSize",
       "Die Em-Grösse muss endlich und grösser als 0 sein."},
      {schrift, 3, kNaN, "ArgumentBereichFehler", "emSize",
       "Die Em-Grösse muss endlich und grösser als 0 sein."},
      {schrift, 3, -1, "ArgumentBereichFehler", "emSize",
       "Die Em-Grösse muss endlich und grösser als 0 sein."},
      {schrift, 2, 12, "ArgumentFehler", "positions", "Je Glyphe ist genau eine Position nötig."},
  };
  const std::vector<Point> positionen{{0, 0}, {5, 0}, {9, 0}};
  for (const auto& f : faelle) {
    try {
      GlyphRun lauf(f.schrift, drei, std::span(positionen).first(f.positionen), f.em, 0, 0);
      ADD_FAILURE() << f.parameter;
    } catch (const base::ArgumentFehler& e) {
      EXPECT_EQ(e.TypName(), f.typ);
      EXPECT_EQ(e.Parameter(), f.parameter);
      if (f.meldung) {
        EXPECT_EQ(e.Meldung(), f.meldung);
      }
    }
  }
  GlyphRun lauf(schrift, drei, positionen, 12, kNaN, 3);  // der Ursprung wird nicht geprüft
  EXPECT_EQ(lauf.Count(), 3);
  EXPECT_FALSE(lauf.Wiederverwendbar());
  try {
    lauf.Setze(schrift, drei, positionen, 12, 0, 0);
    ADD_FAILURE();
  } catch (const base::UngueltigeOperationFehler& e) {
    EXPECT_EQ(e.Meldung(), "Ein öffentlich erzeugter GlyphRun ist unveränderlich.");
  }
  EXPECT_THROW(GlyphRun(-1), base::ArgumentBereichFehler);
}

TEST(GlyphRun, WiederverwendbarerLaufWaechst) {
  GlyphRun lauf(4);
  EXPECT_TRUE(lauf.Wiederverwendbar());
  EXPECT_EQ(lauf.Typeface(), GlyphRun::OhneUmrisse());
  EXPECT_EQ(lauf.Count(), 0);
  EXPECT_EQ(lauf.EmSize(), 1);
  struct Fall {
    std::size_t anfang, glyphen, kapazitaet;
  };
  // A capacity that suffices stays; otherwise the larger of its double and the count needed is
  // expected. From 4, ten glyphs take 10 because 8 is too few, six take 8, three stay at 4.
  // Doubling 0 gives 0, so one glyph takes 1.
  for (const Fall& f : {Fall{4, 10, 10}, Fall{4, 6, 8}, Fall{4, 3, 4}, Fall{0, 1, 1}}) {
    GlyphRun r(std::int32_t(f.anfang));
    std::vector<std::uint32_t> ids(f.glyphen, 7);
    std::vector<Point> pos(f.glyphen, Point{1, 2});
    r.Setze(GlyphRun::OhneUmrisse(), ids, pos, 16, 5, 6);
    EXPECT_EQ(r.Kapazitaet(), f.kapazitaet) << f.glyphen;
    EXPECT_EQ(r.Count(), std::int32_t(f.glyphen));
    EXPECT_EQ(std::vector<std::uint32_t>(r.GlyphIds().begin(), r.GlyphIds().end()), ids);
    EXPECT_EQ(r.OriginY(), 6);
  }
  // Die Schrift ohne Umrisse antwortet mit nichts.
  const auto& leer = GlyphRun::OhneUmrisse();
  EXPECT_EQ(leer->UnitsPerEm(), 1000);
  // Filled beforehand, so that null afterwards shows that the failed call cleared it.
  std::shared_ptr<PathGeometry> umriss = PathGeometry::Rectangle(0, 0, 1, 1);
  EXPECT_FALSE(leer->TryGetGlyphOutline(3, umriss));
  EXPECT_EQ(umriss, nullptr);
  Farbbild bild{nullptr, Rect{1, 1, 1, 1}};
  EXPECT_FALSE(leer->TryGetFarbbild(3, bild, 12));
  EXPECT_EQ(bild, Farbbild{});
}

}  // namespace
}  // namespace velmor::graphics

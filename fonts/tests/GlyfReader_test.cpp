/*
 * Checks reading, changing, encoding and rebuilding of glyf data on a three-glyph font: an empty
 * glyph, a triangle and a composite that places the triangle. The builders write the raw bytes,
 * GlyfReader turns them into MutableGlyph objects, and encoded results are parsed again and
 * compared. Further tests demand range errors for oversized values and truncated data, and check
 * which tables a rebuilt font keeps. The last test sends each glyph of an installed font through
 * the same round trip.
 */
#include "fonts/GlyfReader.h"

#include <gtest/gtest.h>

#include "base/Fehler.h"
#include "fonts/TrueTypeFont.h"
#include "fonts/tests/Schriftbau.h"

namespace velmor::fonts {
namespace {

using test::Puffer;

// Ein Dreieck: eine Kontur, REPEAT und kurze Koordinaten.
Puffer Dreieck() {
  // The deltas add up to the points (10, 0), (100, 50) and (0, 50), the last one off the curve.
  Puffer g;
  test::U16(g, 1);
  for (int v : {0, 0, 100, 50})
    test::U16(g, v);
  test::U16(g, 2);                                                     // Ende der Kontur
  test::U16(g, 0);                                                     // keine Anweisungen
  // The first flag byte is 0x3F: on the curve, both coordinates one byte and positive, and
  // repeated once by the following 1. The third flag 0x00 means off the curve with two 16-bit
  // deltas.
  test::Bytes(g, {0x01 | 0x02 | 0x04 | 0x10 | 0x20 | 0x08, 1, 0x00});  // zwei kurze, ein langer Punkt
  test::Bytes(g, {10, 90});                                            // x: +10, +90
  test::U16(g, -100);                                                  // x des dritten: -100
  test::Bytes(g, {0, 50});                                             // y: 0, +50
  test::U16(g, 0);
  return g;
}

// Zusammengesetzt: Glyphe 1 bei (10, −20), Bytes als Argumente, ohne Transformation.
Puffer Komposit() {
  Puffer g;
  test::U16(g, -1);
  for (int v : {0, 0, 0, 0})
    test::U16(g, v);
  // Flag 0x0002 alone: the arguments are offsets, each one signed byte, and no further component
  // follows.
  test::U16(g, 0x0002);
  test::U16(g, 1);
  // As a byte, −20 is stored as 236 and must be read back with its sign.
  test::Bytes(g, {10, static_cast<std::uint8_t>(-20)});
  return g;
}

Puffer Hmtx(std::initializer_list<std::pair<int, int>> metriken) {
  Puffer h;
  for (auto [vorschub, lsb] : metriken) {
    test::U16(h, vorschub);
    test::U16(h, lsb);
  }
  return h;
}

std::shared_ptr<const TrueTypeFont> KleineSchrift(std::map<std::string, Puffer> weitere = {}) {
  auto tabellen = test::GlyfTabellen({{}, Dreieck(), Komposit()});
  // emplace leaves an existing entry alone, whereas the loop below overwrites, so a test can
  // replace any table.
  tabellen.emplace("hmtx", Hmtx({{500, 0}, {600, 5}, {700, 0}}));
  for (auto& [tag, daten] : weitere)
    tabellen[tag] = daten;
  return TrueTypeFont::Parse(test::BaueSchrift(tabellen, 3, 3, 1000, 1));
}

TEST(GlyfReader, LiestEinfacheLeereUndZusammengesetzteGlyphen) {
  const auto font = KleineSchrift();
  const GlyfReader leser(*font);
  const MutableGlyph leer = leser.Read(0);
  EXPECT_TRUE(leer.IsEmpty);
  // No outline points, only the four phantom points: origin 0, advance 500, and two at x = 0.
  EXPECT_EQ(leer.X, (std::vector<int>{0, 500, 0, 0}));
  EXPECT_TRUE(leer.Encode().empty());

  const MutableGlyph dreieck = leser.Read(1);
  EXPECT_EQ(dreieck.PointCount, 3);
  // Phantompunkte: xMin − lsb und xMin − lsb + Vorschub.
  EXPECT_EQ(dreieck.X, (std::vector<int>{10, 100, 0, -5, 595, 0, 0}));
  EXPECT_EQ(dreieck.Y, (std::vector<int>{0, 50, 50, 0, 0, 0, 0}));
  EXPECT_EQ(dreieck.OnCurve, (std::vector<bool>{true, true, false}));
  const Puffer kodiert = dreieck.Encode();
  // Merkmale 1 oder 0, alle Koordinaten 16 Bit.
  EXPECT_EQ(kodiert.size(), 10u + 2 + 2 + 3 + 12);
  EXPECT_EQ(Puffer(kodiert.begin() + 14, kodiert.begin() + 17), (Puffer{1, 1, 0}));
  // Advance and bearing are not part of the glyph data, so the font's 600 and 5 must be passed
  // again for the phantom points to agree.
  const MutableGlyph zurueck = MutableGlyph::Parse(kodiert, kodiert.size(), 0, 600, 5);
  EXPECT_EQ(zurueck.X, dreieck.X);
  EXPECT_EQ(zurueck.Y, dreieck.Y);
  EXPECT_EQ(zurueck.OnCurve, dreieck.OnCurve);

  MutableGlyph komposit = leser.Read(2);
  ASSERT_TRUE(komposit.IsComposite);
  EXPECT_EQ(komposit.Components(),
            (std::vector<MutableGlyph::Component>{{1, 1, 0, 0, 1, 10, -20, true, false}}));
  // Ein Versatz jenseits eines Bytes braucht Wortargumente.
  komposit.ApplyDeltas(std::vector<double>{129.6, 0, 0, 0, 0}, std::vector<double>(5, 0));
  // 10 + 129.6 = 139.6 rounds to 140, beyond the signed byte limit of 127; the last field of the
  // component turns true.
  const Puffer neu = komposit.Encode();
  const MutableGlyph wieder = MutableGlyph::Parse(neu, neu.size(), 0, 700, 0);
  EXPECT_EQ(wieder.Components(),
            (std::vector<MutableGlyph::Component>{{1, 1, 0, 0, 1, 140, -20, true, true}}));
}

TEST(GlyfReader, KodierenLehntWerteJenseitsVon16BitAb) {
  const auto font = KleineSchrift();
  MutableGlyph dreieck = GlyfReader(*font).Read(1);
  // 10 + 40000 exceeds 32767. The change itself is accepted; only encoding refuses it.
  dreieck.ApplyDeltas(std::vector<double>{40000, 0, 0}, std::vector<double>(3, 0));
  EXPECT_THROW(dreieck.Encode(), base::ArgumentBereichFehler);
  MutableGlyph komposit = GlyfReader(*font).Read(2);
  // A composite takes one delta per component, which moves its offset: −20 − 40000 lies below
  // −32768.
  komposit.ApplyDeltas(std::vector<double>{0}, std::vector<double>{-40000});
  EXPECT_THROW(komposit.Encode(), base::ArgumentBereichFehler);
}

TEST(GlyfReader, AbgeschnitteneDatenSindBereichsfehler) {
  Puffer kaputt = Komposit();
  // Byte 11 is the low half of the component flags, right behind the 10-byte header.
  kaputt[11] |= 0x20;  // MORE_COMPONENTS ohne weiteren Teil
  EXPECT_THROW(MutableGlyph::Parse(kaputt, kaputt.size(), 0, 0, 0), base::ArgumentBereichFehler);
  const Puffer dreieck = Dreieck();
  // One byte less cuts into the y delta of the third point.
  EXPECT_THROW(MutableGlyph::Parse(dreieck, dreieck.size() - 1, 0, 0, 0), base::ArgumentBereichFehler);
  auto ohneLoca = test::GlyfTabellen({Dreieck()});
  ohneLoca.erase("loca");
  // Parsing still yields a font without loca; only constructing the reader fails.
  const auto font = TrueTypeFont::Parse(test::BaueSchrift(ohneLoca, 1));
  ASSERT_TRUE(font);
  EXPECT_THROW(GlyfReader{*font}, base::ArgumentBereichFehler);
}

TEST(GlyfReader, NeubauWechseltDieLocaUndLaesstVariationstabellenFort) {
  const auto font = KleineSchrift({{"STAT", Puffer(8, 1)}, {"HVAR", Puffer(8, 2)}, {"GSUB", Puffer(8, 3)}});
  const GlyfReader leser(*font);
  struct Fall {
    std::size_t Erste, Zweite;
    bool Lang;
  };
  // Short loca entries store half the offset in 16 bits and so reach 131070. 65536 + 65534 just
  // fits; 65536 + 65536 = 131072 forces the long form.
  for (const Fall& f : {Fall{65536, 65534, false}, Fall{65536, 65536, true}}) {
    const std::vector<Puffer> glyphen = {Puffer(f.Erste, 7), Puffer(f.Zweite, 8), {}};
    // The advances −5 and 70000 must come out clamped to 0 and 65535, while the negative bearing
    // −2 stays as it is.
    const auto neu = TrueTypeFont::Parse(
        leser.Rebuild(glyphen, std::vector<int>{-5, 70000, 300}, std::vector<int>{1, -2, 3}));
    ASSERT_TRUE(neu);
    const GlyfReader neuLeser(*neu);
    EXPECT_EQ(neuLeser.LongLoca(), f.Lang) << f.Zweite;
    EXPECT_EQ(neuLeser.GlyphRange(1), (std::pair<std::int64_t, std::int64_t>{65536, 65536 + f.Zweite}));
    EXPECT_EQ(neuLeser.NumberOfHMetrics(), 3);
    EXPECT_EQ(neuLeser.AdvanceWidth(0), 0);
    EXPECT_EQ(neuLeser.AdvanceWidth(1), 65535);
    EXPECT_EQ(neuLeser.LeftSideBearing(1), -2);
    TableEntry e;
    EXPECT_FALSE(neu->TryGetTable("STAT", e));
    EXPECT_FALSE(neu->TryGetTable("HVAR", e));
    // Tables not tied to variations, such as GSUB, must survive the rebuild.
    EXPECT_TRUE(neu->TryGetTable("GSUB", e));
  }
}

TEST(GlyfReader, JedeGlypheVonDejaVuSansBleibtUeberDasKodieren) {
  VELMOR_SCHRIFT_ODER_UEBERSPRINGE(bytes, "DejaVuSans.ttf", "fonts-dejavu-core");
  const auto font = TrueTypeFont::Parse(bytes);
  ASSERT_TRUE(font);
  const GlyfReader leser(*font);
  int einfache = 0;
  for (int g = 0; g < leser.GlyphCount(); ++g) {
    const MutableGlyph glyphe = leser.Read(g);
    const Puffer kodiert = glyphe.Encode();
    // An empty glyph encodes to no bytes at all, so there is nothing to parse again.
    if (glyphe.IsEmpty) {
      EXPECT_TRUE(kodiert.empty());
      continue;
    }
    const MutableGlyph zurueck =
        MutableGlyph::Parse(kodiert, kodiert.size(), 0, leser.AdvanceWidth(g), leser.LeftSideBearing(g));
    ASSERT_EQ(zurueck.EndPoints, glyphe.EndPoints) << g;
    ASSERT_EQ(zurueck.OnCurve, glyphe.OnCurve) << g;
    ASSERT_EQ(zurueck.Instructions, glyphe.Instructions) << g;
    ASSERT_EQ(zurueck.Components(), glyphe.Components()) << g;
    // Compares only the real points in x; the phantom points behind them derive from the box,
    // advance and bearing.
    ASSERT_EQ(std::vector<int>(zurueck.X.begin(), zurueck.X.begin() + zurueck.PointCount),
              std::vector<int>(glyphe.X.begin(), glyphe.X.begin() + glyphe.PointCount))
        << g;
    ASSERT_EQ(zurueck.Y, glyphe.Y) << g;
    einfache += !glyphe.IsComposite;
  }
  // Makes sure the run covered many outlines and not mainly empty or composite glyphs.
  EXPECT_GT(einfache, 1000);
}

}  // namespace
}  // namespace velmor::fonts

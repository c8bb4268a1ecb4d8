/*
 * Checks the way from a variable CFF2 font to a static CFF font, first in small steps and then as
 * a whole. The early tests cover axis normalisation, avar mapping and the instancing of a built
 * font, the middle ones the byte encoding of the static font. The last two take a font from the
 * test data, instantiate it, build the static file and compare it with what FreeType and fontTools
 * read. FreeType gets the same design coordinates as the instancer, so both sides describe the
 * same instance.
 */
#include "fonts/Cff2Instancer.h"
#include "base/tests/Orte.h"

#include <gtest/gtest.h>

#include "fonts/tests/FreeTypeGesicht.h"

#include <ft2build.h>
#include <cmath>
#include <filesystem>
#include <iostream>
#include FT_FREETYPE_H
#include FT_MULTIPLE_MASTERS_H

#include "base/Fehler.h"
#include "fonts/Cff2StaticFontBuilder.h"
#include "fonts/GlyphBoundsReader.h"
#include "fonts/IGlyphOutlineSink.h"
#include "fonts/TrueTypeFont.h"
#include "fonts/tests/Cff2Bau.h"
#include "fonts/tests/Orakel.h"

namespace velmor::fonts {
namespace {

using test::Cs;
using test::Puffer;
using test::operator+;

TEST(Cff2Instancer, NormalisiertAchsen) {
  const VariationAxis wght{"wght", 100, 400, 900};
  struct Fall {
    VariationAxis Achse;
    double Wert, Erwartet;
  };
  // The two sides of the default scale separately: (250 - 400) / (400 - 100) = -0.5, but (650 -
  // 400) / (900 - 400) = 0.5. Values outside the axis are clamped first and NaN counts as the
  // default. In the opsz cases the default sits on a bound, so one side has no width, and the
  // clamped value must give 0 without a division by that width.
  const Fall faelle[] = {
      {wght, 400, 0},
      {wght, 100, -1},
      {wght, 250, -0.5},
      {wght, 650, 0.5},
      {wght, 2000, 1},
      {wght, -50, -1},
      {wght, NAN, 0},
      {{"opsz", 10, 10, 20}, 5, 0},
      {{"opsz", 10, 20, 20}, 30, 0},
  };
  for (const auto& f : faelle)
    EXPECT_DOUBLE_EQ(Cff2Instancer::NormalizeAxis(f.Achse, f.Wert), f.Erwartet) << f.Wert;
  // Bounds that are not in ascending order are rejected instead of producing a coordinate.
  EXPECT_THROW(Cff2Instancer::NormalizeAxis({"wght", 900, 400, 100}, 400), base::ArgumentFehler);
}

TEST(Cff2Instancer, StueckweiseAbbildung) {
  const std::vector<double> von{-1, 0, 0.5, 1}, nach{-1, 0, 0.8, 1};
  struct Fall {
    double Wert, Erwartet;
  };
  // Between two points the mapping is linear: 0.25 lies halfway between 0 and 0.5 and gives 0.4,
  // and 0.75 gives 0.8 + 0.5 * 0.2 = 0.9. Beyond the last point the result stays at its target, so
  // 3 gives 1.
  const Fall faelle[] = {{0.25, 0.4}, {0.5, 0.8}, {0.75, 0.9}, {-0.5, -0.5}, {1, 1}, {-2, -2}, {3, 1}};
  for (const auto& f : faelle)
    EXPECT_NEAR(Cff2Instancer::PiecewiseMap(von, nach, f.Wert), f.Erwartet, 1e-12) << f.Wert;
  // Without points the value passes through unchanged.
  EXPECT_EQ(Cff2Instancer::PiecewiseMap({}, {}, 0.3), 0.3);
  // 0xC000 read as signed is -16384, and divided by 16384 that is -1.
  EXPECT_EQ(Cff2Instancer::F2Dot14(Puffer{0xC0, 0x00}, 0), -1.0);
  EXPECT_THROW(Cff2Instancer::F2Dot14(Puffer{0xC0}, 0), base::ArgumentBereichFehler);
}

// fvar mit einer Achse und avar mit der Abbildung −1→−1, 0→0, 0.5→0.8, 1→1; avarAbschneiden kürzt avar.
Puffer Fvar(double min, double def, double max) {
  Puffer f;
  // Version 1.0, axis array at offset 16, a reserved 2, one axis of 20 bytes and no named
  // instances. The whole table is therefore 36 bytes long.
  test::U16(f, 1), test::U16(f, 0), test::U16(f, 16), test::U16(f, 2), test::U16(f, 1), test::U16(f, 20);
  test::U16(f, 0), test::U16(f, 0);
  test::Bytes(f, {'w', 'g', 'h', 't'});
  for (double v : {min, def, max})
    test::U32(f, static_cast<std::uint32_t>(static_cast<std::int32_t>(v * 65536)));
  // Axis flags, then the name ID, which complete the 20 bytes of the axis record.
  test::U16(f, 0), test::U16(f, 256);
  return f;
}
Puffer Avar() {
  Puffer a;
  test::U32(a, 0x00010000), test::U16(a, 0), test::U16(a, 1), test::U16(a, 4);
  // Pairs of source and target in F2Dot14. 0.8 * 16384 = 13107.2 is rounded to 13107, so the
  // stored target is about 0.79999 and later comparisons need a tolerance.
  for (double v : {-1.0, -1.0, 0.0, 0.0, 0.5, 0.8, 1.0, 1.0})
    test::U16(a, static_cast<int>(std::lround(v * 16384)) & 0xFFFF);
  return a;
}

std::shared_ptr<const TrueTypeFont> Schrift(const std::map<std::string, Puffer>& tabellen, int glyphen = 2) {
  return TrueTypeFont::Parse(test::BaueSchrift(tabellen, glyphen));
}

TEST(Cff2Instancer, FvarUndAvar) {
  const auto mitAvar = Schrift({{"fvar", Fvar(100, 400, 900)}, {"avar", Avar()}});
  const auto achsen = VariableFont::Axes(*mitAvar);
  ASSERT_EQ(achsen, (std::vector<VariationAxis>{{"wght", 100, 400, 900}}));
  struct Fall {
    Cff2Instancer::UserCoords Werte;
    double Erwartet;
  };
  // 525 normalises to 125 / 500 = 0.25 and avar turns that into 0.4. An axis without a value takes
  // its default, and a tag that the font does not have is ignored. 250 stays at -0.5 because avar
  // maps the negative side onto itself.
  const Fall faelle[] = {{{}, 0},
                         {{{"wght", 525}}, 0.4},
                         {{{"wght", 650}}, 0.8},
                         {{{"wdth", 50}}, 0},
                         {{{"wght", 1000}}, 1},
                         {{{"wght", 250}}, -0.5}};
  for (const auto& f : faelle)
    EXPECT_NEAR(Cff2Instancer::NormalizeCoords(*mitAvar, achsen, f.Werte).at(0), f.Erwartet, 1e-4);
  // A font without fvar has no axes, which is not an error.
  EXPECT_TRUE(VariableFont::Axes(*Schrift({})).empty());
  Puffer fvarKurz = Fvar(100, 400, 900);
  // The axis record starts at 16 and needs 20 bytes, so 24 cuts it in the middle.
  fvarKurz.resize(24);
  EXPECT_THROW(VariableFont::Axes(*Schrift({{"fvar", fvarKurz}})), base::ArgumentBereichFehler);
}

TEST(Cff2Instancer, FehlerEndenDenAufruf) {
  const Cff2Instancer::UserCoords keine;
  EXPECT_THROW(Cff2Instancer::Instantiate(nullptr, &keine), base::ArgumentNullFehler);
  const auto ohne = Schrift({});
  EXPECT_THROW(Cff2Instancer::Instantiate(ohne.get(), nullptr), base::ArgumentNullFehler);
  try {
    // Both pointers are valid here and an empty coordinate map is allowed, so the missing table is
    // what ends the call.
    Cff2Instancer::Instantiate(ohne.get(), &keine);
    ADD_FAILURE();
  } catch (const base::FormatFehler& f) {
    EXPECT_STREQ(f.what(), "Keine CFF2-Tabelle.");
  }
}

TEST(Cff2Instancer, InstanzEinerGebautenSchrift) {
  test::Cff2Bauplan plan;
  plan.Regionen = {{{0, 1, 1}}};
  plan.Listen = {{0}};
  // Glyph 0 consists of endchar alone. In glyph 1 the scalar 0.4 turns the move into 10 + 20 * 0.4
  // = 18 and 100 + 200 * 0.4 = 180. The line is 300 + 100 * 0.4 = 340 long and ends at 18 + 340 =
  // 358.
  plan.CharStrings = {Cs({}, 14),
                      Cs({10, 100, 20, 200, 2}, 16) + Cs({}, 21) + Cs({300, 100, 1}, 16) + Cs({}, 6)};
  const auto schrift =
      Schrift({{"CFF2", test::BaueCff2(plan)}, {"fvar", Fvar(100, 400, 900)}, {"avar", Avar()}});
  const Cff2Instancer::UserCoords coords{{"wght", 525}};  // normalisiert 0.25, nach avar 0.4
  const auto r = Cff2Instancer::Instantiate(schrift.get(), &coords);
  ASSERT_EQ(r.Glyphs.size(), 2u);
  EXPECT_TRUE(r.Glyphs[0].Commands.empty());
  ASSERT_EQ(r.Glyphs[1].Commands.size(), 3u);
  EXPECT_NEAR(r.Glyphs[1].Commands[0].Points[0].first, 18, 1e-3);
  // The rounded 0.8 in avar makes the scalar about 0.000006 too small. Times the delta of 200 that
  // is about 0.0012, too much for the tolerance of 1e-3 used for x.
  EXPECT_NEAR(r.Glyphs[1].Commands[0].Points[0].second, 180, 1e-2);
  EXPECT_NEAR(r.Glyphs[1].Commands[1].Points[0].first, 358, 1e-2);
}

TEST(Cff2StaticFontBuilder, ZahlenUndRunden) {
  struct Fall {
    std::int32_t Wert;
    Puffer Erwartet;
  };
  // The values sit on the edges of the encodings: one byte up to 107 in magnitude, two bytes up to
  // 1131, then 28 with a 16-bit number. 1131 - 108 = 1023 fills the two-byte form exactly, which
  // gives 250, 255.
  const Fall faelle[] = {{0, {139}},
                         {40, {179}},
                         {-107, {32}},
                         {107, {246}},
                         {108, {247, 0}},
                         {1000, {250, 124}},
                         {1131, {250, 255}},
                         {-108, {251, 0}},
                         {-1131, {254, 255}},
                         {-2000, {28, 0xF8, 0x30}},
                         {32767, {28, 0x7F, 0xFF}},
                         {-32768, {28, 0x80, 0x00}}};
  for (const auto& f : faelle) {
    Puffer p;
    Cff2StaticFontBuilder::EncodeNumber(p, f.Wert);
    EXPECT_EQ(p, f.Erwartet) << f.Wert;
  }
  Puffer p;
  EXPECT_THROW(Cff2StaticFontBuilder::EncodeNumber(p, 32768), base::FormatFehler);
  // Halves go up, towards positive infinity, so -2.5 becomes -2. std::lround would give -3.
  EXPECT_EQ(Cff2StaticFontBuilder::Round(2.5), 3);
  EXPECT_EQ(Cff2StaticFontBuilder::Round(-2.5), -2);
  EXPECT_EQ(Cff2StaticFontBuilder::Round(-2.6), -3);
  // Not finite or outside the 16-bit range: such a coordinate must fail instead of being cast to
  // an integer.
  for (double v : {double(NAN), double(INFINITY), 40000.0, -1e300})
    EXPECT_THROW(Cff2StaticFontBuilder::Round(v), base::FormatFehler) << v;
}

TEST(Cff2StaticFontBuilder, NamenZeichenfolgenUndIndex) {
  struct Fall {
    std::string Name, Erwartet;
  };
  // Spaces, PostScript delimiters and the bytes of non-ASCII letters are dropped, so both UTF-8
  // bytes of an umlaut disappear. If nothing is left, the fixed name steps in.
  const Fall faelle[] = {{"My Font (Bold)", "MyFontBold"},
                         {"", "Instanced"},
                         {"[]{}()<>/%", "Instanced"},
                         {"Grüße-Regular", "Gre-Regular"},
                         {"A~!", "A~!"}};
  for (const auto& f : faelle)
    EXPECT_EQ(Cff2StaticFontBuilder::SanitizeName(f.Name), f.Erwartet);
  EXPECT_EQ(Cff2StaticFontBuilder::BuildCharset(1), Puffer{0});
  // Format 0, then one string ID for each glyph after glyph 0, which is implied. CFF has 391
  // standard strings with the IDs 0 to 390, so the font's own begin at 391 = 0x0187.
  EXPECT_EQ(Cff2StaticFontBuilder::BuildCharset(3), (Puffer{0, 1, 0x87, 1, 0x88}));
  // Ohne Move nur die Breite und endchar; Punkte als gerundete Differenzen.
  EXPECT_EQ(Cff2StaticFontBuilder::EncodeCharString({}, 500), (Puffer{248, 136, 14}));
  const Cff2GlyphOutline o{{{Cff2PathKind::Move, {{10.4, 20.5}}},
                            {Cff2PathKind::Line, {{50.4, 20.5}}},
                            {Cff2PathKind::Curve, {{50, 21}, {51, 22}, {52, 23}}},
                            {Cff2PathKind::Close, {}}}};
  // The width 0 comes first as 139. The start rounds to (10, 21), giving 149 and 160, and the line
  // goes to (50, 21), a difference of 40 and 0. Differences are taken between rounded points, so
  // rounding errors do not add up along the contour. Close writes no bytes, as CFF closes contours
  // by itself.
  EXPECT_EQ(Cff2StaticFontBuilder::EncodeCharString(o, 0),
            (Puffer{139, 149, 160, 21, 179, 139, 5, 139, 139, 140, 140, 140, 140, 8, 14}));
  // Both points fit into 16 bits, but their difference of 40000 does not.
  const Cff2GlyphOutline weit{{{Cff2PathKind::Move, {{-20000, 0}}}, {Cff2PathKind::Line, {{20000, 0}}}}};
  EXPECT_THROW(Cff2StaticFontBuilder::EncodeCharString(weit, 0), base::FormatFehler);
  EXPECT_EQ(Cff2StaticFontBuilder::EncodeIndex({}), (Puffer{0, 0}));
  const std::vector<Puffer> zwei{{1, 2}, Puffer(300, 7)};
  const auto index = Cff2StaticFontBuilder::EncodeIndex(zwei);
  // The last offset is 1 + 2 + 300 = 303, too large for one byte, so the offset size becomes 2.
  // The offsets are 1, 3 and 303 = 0x012F.
  EXPECT_EQ(Puffer(index.begin(), index.begin() + 9), (Puffer{0, 2, 2, 0, 1, 0, 3, 1, 47}));
  EXPECT_THROW(Cff2StaticFontBuilder::BuildCff(
                   std::vector<Cff2GlyphOutline>(Cff2StaticFontBuilder::kMaxGlyphen + 1), {}, "x"),
               base::FormatFehler);
}

TEST(Cff2StaticFontBuilder, SfntMitDenAchtTabellen) {
  std::map<std::string, Puffer> tabellen;
  // GSUB and fvar are put in to show that they do not reach the static font. The six bytes of
  // content serve as filler.
  for (const char* tag : {"hmtx", "cmap", "name", "OS/2", "post", "GSUB", "fvar"})
    tabellen[tag] = Puffer(6, 1);
  // One metric: advance 0x01F4 = 500, left side bearing 0.
  tabellen["hmtx"] = Puffer{1, 0xF4, 0, 0};
  const auto quelle = Schrift(tabellen, 1);
  const auto bytes = Cff2StaticFontBuilder::Build(quelle.get(), {{{}}});
  ASSERT_GE(bytes.size(), 12u + 9 * 16);
  EXPECT_EQ(LeseU16(bytes.data() + 4), 9);
  // Derived from nine tables: the largest power of two is 8, so the search range is 8 * 16 = 128,
  // its exponent is 3 and the remainder is 9 * 16 - 128 = 16.
  EXPECT_EQ(LeseU16(bytes.data() + 6), 128);
  EXPECT_EQ(LeseU16(bytes.data() + 8), 3);
  EXPECT_EQ(LeseU16(bytes.data() + 10), 16);
  std::string tags;
  for (int i = 0; i < 9; ++i)
    tags += TagText(bytes.data() + 12 + 16 * i) + ",";
  // The directory must be sorted by tag in byte order, which puts capitals before small letters.
  EXPECT_EQ(tags, "CFF ,OS/2,cmap,head,hhea,hmtx,maxp,name,post,");
  const auto neu = TrueTypeFont::Parse(bytes);
  ASSERT_TRUE(neu);
  EXPECT_TRUE(neu->HasCffOutlines());
  // Eine Glyphe: leere String INDEX, charset aus einem Byte, die Breite aus hmtx, Name "Instanced".
  TableEntry cff;
  ASSERT_TRUE(neu->TryGetTable("CFF ", cff));
  // The CFF header takes four bytes. The Name INDEX follows with count 1, offset size 1, the
  // offsets 1 and 10 and nine characters, 18 bytes in all.
  const Puffer erwartetAnfang{1, 0, 4, 1, 0, 1, 1, 1, 10, 'I', 'n', 's', 't', 'a', 'n', 'c', 'e', 'd'};
  EXPECT_EQ(Puffer(bytes.begin() + cff.Offset, bytes.begin() + cff.Offset + 18), erwartetAnfang);
  EXPECT_THROW(Cff2StaticFontBuilder::Build(nullptr, {}), base::ArgumentNullFehler);
}

// --- gegen FreeType und fontTools an der gebauten Inter-Schrift ---

using test::Gesicht;

// A point in font units; Art holds the low two bits of the FreeType tag, where 1 is a point on the
// curve and 2 a cubic control point.
struct Punkt {
  long X, Y;
  int Art;
};
std::vector<std::vector<Punkt>> Konturen(FT_Face face, int glyph) {
  std::vector<std::vector<Punkt>> k;
  // Without scaling or hinting the coordinates stay in font units. A glyph that fails to load
  // yields one impossible point of kind -1, so it does not pass for an empty glyph.
  if (FT_Load_Glyph(face, static_cast<FT_UInt>(glyph), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0)
    return {{{-99999, -99999, -1}}};
  const FT_Outline& o = face->glyph->outline;
  int anfang = 0;
  for (int c = 0; c < o.n_contours; ++c) {
    auto& kontur = k.emplace_back();
    // contours holds the index of the last point of each contour, hence the inclusive bound and
    // the + 1 for the next start.
    for (int i = anfang; i <= o.contours[c]; ++i)
      kontur.push_back({o.points[i].x, o.points[i].y, o.tags[i] & 3});
    anfang = o.contours[c] + 1;
    // FreeType lässt einen letzten Punkt auf dem ersten weg; nach dem Runden liegt er bei einer der
    // beiden Schriften womöglich eine Einheit daneben.
    if (kontur.size() > 1 && kontur.back().Art == 1 && std::abs(kontur.back().X - kontur[0].X) <= 1 &&
        std::abs(kontur.back().Y - kontur[0].Y) <= 1)
      kontur.pop_back();
  }
  return k;
}

// Zeichnet die gelesenen Umrisse gerundet mit, wie sie die statische Schrift tragen muss.
struct Aufnahme final : IGlyphOutlineSink {
  std::vector<std::pair<char, std::vector<long>>> Befehle;
  void MoveTo(double x, double y) override { Befehle.push_back({'M', {std::lround(x), std::lround(y)}}); }
  void LineTo(double x, double y) override { Befehle.push_back({'L', {std::lround(x), std::lround(y)}}); }
  void CubicTo(double a, double b, double c, double d, double x, double y) override {
    Befehle.push_back(
        {'C',
         {std::lround(a), std::lround(b), std::lround(c), std::lround(d), std::lround(x), std::lround(y)}});
  }
};
// Uses the builder's own Round, so halves fall the same way as in the written font. Close is left
// out because the recording sink has no entry for it.
std::vector<std::pair<char, std::vector<long>>> Gerundet(const Cff2GlyphOutline& o) {
  std::vector<std::pair<char, std::vector<long>>> b;
  for (const auto& c : o.Commands) {
    if (c.Kind == Cff2PathKind::Close)
      continue;
    std::vector<long> z;
    for (const auto& [x, y] : c.Points) {
      z.push_back(Cff2StaticFontBuilder::Round(x));
      z.push_back(Cff2StaticFontBuilder::Round(y));
    }
    b.push_back({c.Kind == Cff2PathKind::Move ? 'M' : c.Kind == Cff2PathKind::Line ? 'L' : 'C', z});
  }
  return b;
}

TEST(Cff2Instancer, StatischeInstanzenGleichenFreeType) {
  const auto pfad = ::velmor::base::test::Testdaten() / "cff2var.otf";
  const auto daten = test::LiesDatei(pfad);
  ASSERT_TRUE(daten) << pfad;
  const auto schrift = TrueTypeFont::Parse(*daten);
  ASSERT_TRUE(schrift);
  const Gesicht variabel(schrift->Bytes());
  ASSERT_TRUE(variabel.face);
  // The default, the lower end of wght, two mixtures with the second axis and a fractional value.
  // An axis that is not named stays at its default.
  const std::vector<Cff2Instancer::UserCoords> punkte = {
      {}, {{"wght", 100}}, {{"wght", 600}, {"XTRA", 30}}, {{"wght", 900}, {"XTRA", 100}}, {{"wght", 275.5}}};
  for (const auto& coords : punkte) {
    const auto instanz = Cff2Instancer::Instantiate(schrift.get(), &coords);
    ASSERT_EQ(static_cast<int>(instanz.Glyphs.size()), schrift->GlyphCount());
    const auto bytes = Cff2StaticFontBuilder::Build(schrift.get(), instanz);
    const auto statisch = TrueTypeFont::Parse(bytes);
    ASSERT_TRUE(statisch && statisch->HasCffOutlines());
    EXPECT_EQ(statisch->GlyphCount(), schrift->GlyphCount());
    const auto leser = GlyphBoundsReader::CreateCff(statisch);

    FT_Fixed design[2];
    const auto achsen = VariableFont::Axes(*schrift);
    ASSERT_EQ(achsen.size(), 2u);
    // FreeType expects the values in the order of the fvar axes, as 16.16 numbers and for each
    // axis, so absent ones are filled in with the default.
    for (std::size_t a = 0; a < 2; ++a) {
      const auto it = coords.find(achsen[a].Tag);
      design[a] = std::lround((it != coords.end() ? it->second : achsen[a].Default) * 65536);
    }
    // This changes the state of the shared face and must come before its outlines are loaded
    // below.
    ASSERT_EQ(FT_Set_Var_Design_Coordinates(variabel.face, 2, design), 0);
    const Gesicht neu(bytes);
    ASSERT_TRUE(neu.face);
    for (int g = 0; g < schrift->GlyphCount(); ++g) {
      Aufnahme auf;
      leser.TryGetOutline(g, auf);
      // First the round trip: the written charstrings, read back by the project's own reader, must
      // give exactly the rounded instance. The comparison with FreeType follows.
      EXPECT_EQ(auf.Befehle, Gerundet(instanz.Glyphs[static_cast<std::size_t>(g)])) << "Glyphe " << g;
      const auto erwartet = Konturen(variabel.face, g);
      const auto ist = Konturen(neu.face, g);
      ASSERT_EQ(ist.size(), erwartet.size()) << "Glyphe " << g;
      for (std::size_t c = 0; c < ist.size(); ++c) {
        ASSERT_EQ(ist[c].size(), erwartet[c].size()) << "Glyphe " << g << " Kontur " << c;
        for (std::size_t i = 0; i < ist[c].size(); ++i) {
          // Both sides round on their own, FreeType while varying the outline and the builder
          // while writing, so one unit of difference is accepted. Number and kind of the points
          // must match exactly.
          EXPECT_LE(std::abs(ist[c][i].X - erwartet[c][i].X), 1) << "Glyphe " << g;
          EXPECT_LE(std::abs(ist[c][i].Y - erwartet[c][i].Y), 1) << "Glyphe " << g;
          EXPECT_EQ(ist[c][i].Art, erwartet[c][i].Art);
        }
      }
      // Reads the glyph slot that the preceding call of Konturen filled for neu. The expected
      // width is that of the source font, whatever the coordinates.
      EXPECT_EQ(neu.face->glyph->metrics.horiAdvance, schrift->AdvanceWidth(g));
    }
  }
}

TEST(Cff2Instancer, StatischeInstanzLiestSichInFontTools) {
  const auto daten = test::LiesDatei(::velmor::base::test::Testdaten() / "cff2var.otf");
  ASSERT_TRUE(daten);
  const auto schrift = TrueTypeFont::Parse(*daten);
  const Cff2Instancer::UserCoords coords{{"wght", 700}};
  const auto bytes =
      Cff2StaticFontBuilder::Build(schrift.get(), Cff2Instancer::Instantiate(schrift.get(), &coords));
  // The process ID keeps test runs that happen at the same time from overwriting each other's
  // file.
  const auto ziel =
      std::filesystem::temp_directory_path() / ("velmor-cff2-" + std::to_string(getpid()) + ".otf");
  test::SchreibeDatei(ziel, std::string(bytes.begin(), bytes.end()));
  const char* skript = R"(
import sys
from fontTools.ttLib import TTFont
from fontTools.pens.boundsPen import BoundsPen
f = TTFont(sys.argv[1])
f.ensureDecompiled()
gs = f.getGlyphSet()
top = f["CFF "].cff.topDictIndex[0]
print(len(f.getGlyphOrder()), f.getGlyphOrder()[1], top.Private.rawDict, sorted(f.keys())[:3])
)";
  const auto aus = test::FontTools(skript, {ziel.string()});
  // Removed before the result is looked at, so neither a skip nor a failed comparison leaves the
  // file behind.
  std::filesystem::remove(ziel);
  if (!aus)
    GTEST_SKIP() << "fontTools (python3-fonttools) fehlt";
  // The output holds the glyph count, the name of the second glyph, an empty Private DICT and the
  // first three table keys. GlyphOrder is an entry that fontTools adds itself, not a table of the
  // font.
  EXPECT_EQ(*aus, std::to_string(schrift->GlyphCount()) + " g1 {} ['CFF ', 'GlyphOrder', 'OS/2']\n");
}

}  // namespace
}  // namespace velmor::fonts

/*
 * Checks how a variable font is frozen into a static one at given axis values. The first half
 * builds tiny fonts: Deltas and PunkteGepackt feed GlyphenVariation, Gvar collects the result per
 * glyph, and Schrift adds outlines, metrics and one wght axis from 100 over 400 to 900. Instanz
 * then runs Instantiate, parses the bytes it returns and reads one glyph back. The second half
 * takes installed Inter fonts and compares the result with FreeType, fontTools and ots-sanitize;
 * these tests skip when the font or the command-line tool is absent.
 */
#include "fonts/VariableFont.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include FT_FREETYPE_H
#include FT_MULTIPLE_MASTERS_H

#include "base/Fehler.h"
#include "fonts/Bytes.h"
#include "fonts/GlyfReader.h"
#include "fonts/TrueTypeFont.h"
#include "fonts/tests/FreeTypeGesicht.h"
#include "fonts/tests/Orakel.h"
#include "fonts/tests/Schriftbau.h"

namespace velmor::fonts {
namespace {

using test::Puffer;
using test::U16;
using test::U32;

// --- kleine gebaute Schriften ---

// Ein Quadrat mit vier Punkten auf der Kurve: (0,0) (100,0) (100,100) (0,100).
Puffer Quadrat() {
  // The coordinates are stored as steps from the previous point, x first and then y, hence the
  // −100 that leads back to the left edge. The x values begin at byte 2 + 8 + 2 + 2 + 4 = 18; a
  // later test overwrites the first one there.
  Puffer g;
  U16(g, 1);
  for (int v : {0, 0, 100, 100})
    U16(g, v);
  U16(g, 3);
  U16(g, 0);
  test::Bytes(g, {1, 1, 1, 1});
  for (int v : {0, 100, 0, -100})
    U16(g, v);
  for (int v : {0, 0, 100, 0})
    U16(g, v);
  return g;
}

// Zusammengesetzt aus Glyphe teil bei (dx, 0).
Puffer Komposit(int teil, int dx) {
  // The box is written as four zeros, so a box other than zero in an instance must have been
  // computed. The flags say that the arguments are 16-bit x and y offsets; without 0x0020 this is
  // the last part.
  Puffer g;
  U16(g, -1);
  for (int v : {0, 0, 0, 0})
    U16(g, v);
  U16(g, 0x0002 | 0x0001);
  U16(g, teil);
  U16(g, dx);
  U16(g, 0);
  return g;
}

// The head is 16 bytes and an axis record 20, which are the two sizes written here. Axis values
// are 16.16 fixed point, so 400 becomes 400 · 65536 = 0x01900000. There are no named instances.
Puffer Fvar(std::initializer_list<std::tuple<const char*, double, double, double>> achsen) {
  Puffer f;
  U32(f, 0x00010000);
  U16(f, 16);
  U16(f, 2);
  U16(f, static_cast<int>(achsen.size()));
  U16(f, 20);
  U16(f, 0);
  U16(f, 0);
  for (const auto& [tag, min, def, max] : achsen) {
    test::Bytes(f, {tag[0], tag[1], tag[2], tag[3]});
    for (double v : {min, def, max})
      U32(f, static_cast<std::uint32_t>(std::lround(v * 65536)));
    U16(f, 0);
    U16(f, 0);
  }
  return f;
}

// Fixed point with 14 fractional bits: 1 becomes 0x4000, 0.5 becomes 0x2000 and −1, after the
// mask, 0xC000.
int F2(double v) {
  return static_cast<int>(std::lround(v * 16384)) & 0xFFFF;
}

// Ein Tupel einer Glyphe: Spitze (eingebettet), wahlweise Zwischenbereich, Punktnummern
// (leer: alle Punkte) und die Deltas als schon gepackte Bytes.
struct Tupel {
  // Spitze has one value per axis. Anfang and Ende are either both empty or both as long as
  // Spitze, because GlyphenVariation sets the flag for the range by looking at Anfang alone.
  std::vector<double> Spitze;
  std::vector<double> Anfang, Ende;
  std::vector<int> Punkte;
  Puffer Gepackt;
};

// A count, then one run whose control byte is the length minus 1, then the distances between the
// numbers: {0, 2} becomes 2, 1, 0, 2. The numbers must ascend with distances below 256, and there
// may be at most 127, since the top bit of the count has a meaning of its own. A lone 0 stands for
// all points.
Puffer PunkteGepackt(const std::vector<int>& punkte) {
  Puffer p;
  if (punkte.empty()) {
    p.push_back(0);
    return p;
  }
  p.push_back(static_cast<std::uint8_t>(punkte.size()));
  p.push_back(static_cast<std::uint8_t>(punkte.size() - 1));
  int vorher = 0;
  for (int n : punkte) {
    p.push_back(static_cast<std::uint8_t>(n - vorher));
    vorher = n;
  }
  return p;
}

// Deltas als Bytes-Läufe; x und y hintereinander.
Puffer Deltas(const std::vector<int>& xs, const std::vector<int>& ys) {
  // 0x40 marks a run of 16-bit values and the low six bits hold the length minus 1, so eight
  // values start with 0x47. A list must have 1 to 64 entries. The number of values has to match
  // the points chosen, phantom points included when all are meant.
  Puffer p;
  for (const auto* feld : {&xs, &ys}) {
    p.push_back(static_cast<std::uint8_t>(0x40 | (feld->size() - 1)));
    for (int v : *feld)
      U16(p, v);
  }
  return p;
}

// Heads and data are collected apart, because the format puts all tuple heads before the first
// data. Each head carries the size of its own data, points and deltas together, which is how a
// reader gets to the next tuple. 0x8000 says that the peak is in the head, 0x2000 that the tuple
// has its own point numbers, 0x4000 that start and end follow.
Puffer GlyphenVariation(const std::vector<Tupel>& tupel) {
  Puffer kopf, daten;
  for (const Tupel& t : tupel) {
    Puffer serie = PunkteGepackt(t.Punkte);
    serie.insert(serie.end(), t.Gepackt.begin(), t.Gepackt.end());
    U16(kopf, static_cast<int>(serie.size()));
    U16(kopf, 0x8000 | 0x2000 | (t.Anfang.empty() ? 0 : 0x4000));
    for (double v : t.Spitze)
      U16(kopf, F2(v));
    for (double v : t.Anfang)
      U16(kopf, F2(v));
    for (double v : t.Ende)
      U16(kopf, F2(v));
    daten.insert(daten.end(), serie.begin(), serie.end());
  }
  Puffer g;
  U16(g, static_cast<int>(tupel.size()));
  // The data starts behind these two words and the heads; with one axis and one plain tuple that
  // is 4 + 6 = 10.
  U16(g, static_cast<int>(4 + kopf.size()));
  g.insert(g.end(), kopf.begin(), kopf.end());
  g.insert(g.end(), daten.begin(), daten.end());
  return g;
}

Puffer Gvar(int achsen, const std::vector<Puffer>& jeGlyphe) {
  Puffer g;
  U32(g, 0x00010000);
  U16(g, achsen);
  U16(g, 0);
  // 20 bytes of head and one 4-byte offset more than there are glyphs, as the last offset closes
  // the last glyph. One glyph gives 28. Flag 1 below selects 32-bit offsets. An empty buffer gives
  // two equal offsets, meaning no variation for that glyph.
  const int kopf = 20 + 4 * static_cast<int>(jeGlyphe.size() + 1);
  U32(g, static_cast<std::uint32_t>(kopf));
  U16(g, static_cast<int>(jeGlyphe.size()));
  U16(g, 1);
  U32(g, static_cast<std::uint32_t>(kopf));
  std::uint32_t o = 0;
  for (const Puffer& p : jeGlyphe) {
    U32(g, o);
    o += static_cast<std::uint32_t>(p.size());
  }
  U32(g, o);
  for (const Puffer& p : jeGlyphe)
    g.insert(g.end(), p.begin(), p.end());
  return g;
}

Puffer Hmtx(int glyphen, int vorschub) {
  Puffer h;
  for (int i = 0; i < glyphen; ++i) {
    U16(h, vorschub);
    U16(h, 0);
  }
  return h;
}

// The tables in weitere are set last, so they can also replace the default hmtx, fvar or gvar.
// Each glyph starts with an advance of 500.
std::shared_ptr<const TrueTypeFont> Schrift(const std::vector<Puffer>& glyphen, const Puffer& gvar,
                                            std::map<std::string, Puffer> weitere = {}) {
  auto t = test::GlyfTabellen(glyphen);
  t["hmtx"] = Hmtx(static_cast<int>(glyphen.size()), 500);
  t["fvar"] = Fvar({{"wght", 100, 400, 900}});
  t["gvar"] = gvar;
  for (auto& [tag, d] : weitere)
    t[tag] = d;
  const int n = static_cast<int>(glyphen.size());
  return TrueTypeFont::Parse(test::BaueSchrift(t, n, n, 1000, 1));
}

// Eine Datei, deren Daten mit gvar enden: ein abgeschnittenes gvar endet so mit der Datei.
Puffer GvarZuletzt(const std::map<std::string, Puffer>& tabellen) {
  // The directory stays sorted by tag, as the map yields it, and only the position of the data
  // changes. Offsets are fixed before anything is written, so the rounding to 4 bytes here and in
  // the write loop must agree. 12 + 16 · n is itself a multiple of 4, so padding the whole file
  // pads each table. gvar gets no padding, and at() throws if it is absent.
  Puffer datei;
  U32(datei, 0x00010000);
  const int n = static_cast<int>(tabellen.size());
  const auto such = SfntWriter::Search(static_cast<std::uint32_t>(n));
  U16(datei, n);
  U16(datei, such.SearchRange);
  U16(datei, such.EntrySelector);
  U16(datei, such.RangeShift);
  std::uint32_t offset = 12 + 16 * static_cast<std::uint32_t>(n);
  std::map<std::string, std::uint32_t> lage;
  for (const auto& [tag, d] : tabellen)
    if (tag != "gvar") {
      lage[tag] = offset;
      offset += static_cast<std::uint32_t>((d.size() + 3) & ~std::size_t{3});
    }
  lage["gvar"] = offset;
  for (const auto& [tag, d] : tabellen) {
    test::Bytes(datei, {tag[0], tag[1], tag[2], tag[3]});
    U32(datei, 0);
    U32(datei, lage[tag]);
    U32(datei, static_cast<std::uint32_t>(d.size()));
  }
  for (const auto& [tag, d] : tabellen)
    if (tag != "gvar") {
      datei.insert(datei.end(), d.begin(), d.end());
      datei.resize((datei.size() + 3) & ~std::size_t{3});
    }
  const Puffer& gvar = tabellen.at("gvar");
  datei.insert(datei.end(), gvar.begin(), gvar.end());
  return datei;
}

// The glyph is read from the reparsed bytes and not from any intermediate state. Callers that also
// want advances or tables of the instance get the font through neuAus.
MutableGlyph Instanz(const TrueTypeFont& font, const VariableFont::UserCoords& coords, int glyph,
                     std::shared_ptr<const TrueTypeFont>* neuAus = nullptr) {
  const auto neu = TrueTypeFont::Parse(VariableFont::Instantiate(&font, &coords));
  EXPECT_TRUE(neu);
  if (neuAus)
    *neuAus = neu;
  return GlyfReader(*neu).Read(glyph);
}

TEST(VariableFont, DeltasMitPunktnummernUndInterpolation) {
  // Phantompunkte sind 4 bis 7; Punkt 5 trägt den Vorschub.
  struct Fall {
    const char* Name;
    std::vector<Tupel> Liste;
    double Wght;
    std::vector<int> X, Y;
    int Vorschub;
  };
  // On this axis 900 is position 1 and 650 is (650 − 400) / 500 = 0.5. At half weight the y delta
  // 5 gives 2.5, and 102.5 is expected as 103. One touched point moves the whole contour. With
  // points 0 and 2 touched, a point sharing a coordinate with one of them takes its delta: point 1
  // has the x of point 2 and the y of point 0, so it lands on (120, 0). For the range, 587.5 is
  // 0.375, and (0.375 − 0.25) / (0.5 − 0.25) = 0.5, half of 8; 450 is 0.1, before the start.
  const std::vector<Fall> faelle = {
      {"alle Punkte",
       {{{1}, {}, {}, {}, Deltas({10, 10, 10, 10, 0, 20, 0, 0}, {0, 0, 5, 5, 0, 0, 0, 0})}},
       900,
       {10, 110, 110, 10},
       {0, 0, 105, 105},
       520},
      {"halbe Spitze",
       {{{1}, {}, {}, {}, Deltas({10, 10, 10, 10, 0, 20, 0, 0}, {0, 0, 5, 5, 0, 0, 0, 0})}},
       650,
       {5, 105, 105, 5},
       {0, 0, 103, 103},
       510},
      {"ein berührter Punkt",
       {{{1}, {}, {}, {2}, Deltas({7}, {3})}},
       900,
       {7, 107, 107, 7},
       {3, 3, 103, 103},
       500},
      {"zwei berührte Punkte",
       {{{1}, {}, {}, {0, 2}, Deltas({0, 20}, {0, 20})}},
       900,
       {0, 120, 120, 0},
       {0, 0, 120, 120},
       500},
      {"Zwischenbereich trifft",
       {{{0.5}, {0.25}, {1}, {}, Deltas({8, 8, 8, 8, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0})}},
       587.5,
       {4, 104, 104, 4},
       {0, 0, 100, 100},
       500},
      {"Zwischenbereich verfehlt",
       {{{0.5}, {0.25}, {1}, {}, Deltas({8, 8, 8, 8, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0})}},
       450,
       {0, 100, 100, 0},
       {0, 0, 100, 100},
       500},
      {"Vorgabe wählt kein Tupel",
       {{{1}, {}, {}, {}, Deltas({9, 9, 9, 9, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0})}},
       400,
       {0, 100, 100, 0},
       {0, 0, 100, 100},
       500},
      {"geklemmt",
       {{{1}, {}, {}, {}, Deltas({9, 9, 9, 9, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0})}},
       5000,
       {9, 109, 109, 9},
       {0, 0, 100, 100},
       500},
  };
  for (const Fall& f : faelle) {
    const auto font = Schrift({Quadrat()}, Gvar(1, {GlyphenVariation(f.Liste)}));
    ASSERT_TRUE(font) << f.Name;
    std::shared_ptr<const TrueTypeFont> neu;
    const MutableGlyph g = Instanz(*font, {{"wght", f.Wght}}, 0, &neu);
    // Phantom points follow the four outline points in X and Y, so the comparison stops after
    // four.
    EXPECT_EQ(std::vector<int>(g.X.begin(), g.X.begin() + 4), f.X) << f.Name;
    EXPECT_EQ(std::vector<int>(g.Y.begin(), g.Y.begin() + 4), f.Y) << f.Name;
    EXPECT_EQ(GlyfReader(*neu).AdvanceWidth(0), f.Vorschub) << f.Name;
    // A static instance must not keep tables that announce or describe variation.
    for (const char* tag : GlyfReader::kVariationsTabellen) {
      TableEntry e;
      EXPECT_FALSE(neu->TryGetTable(tag, e)) << tag;
    }
  }
}

TEST(VariableFont, NormalisierungAvarUndRunden) {
  const VariationAxis wght{"wght", 100, 400, 900};
  // Each side of the default is scaled by its own width: (250 − 400) / (400 − 100) = −0.5. Values
  // beyond the axis stop at its end, and an axis whose limits don't ascend is refused.
  EXPECT_EQ(VariableFont::Normalize(wght, 400), 0);
  EXPECT_EQ(VariableFont::Normalize(wght, 250), -0.5);
  EXPECT_EQ(VariableFont::Normalize(wght, 2000), 1);
  EXPECT_THROW(VariableFont::Normalize({"wght", 900, 400, 100}, 400), base::ArgumentFehler);
  // 0.5 appears twice as a source and forms a jump. Exactly there the first target counts, 0.25;
  // above it the line starts at the second: 0.75 + 0.5 · 0.25 = 0.875. 0.25 lies halfway between 0
  // and 0.5, hence 0.125. Beyond the last entry its target holds.
  const std::vector<double> von = {-1, 0, 0.5, 0.5, 1}, nach = {-1, 0, 0.25, 0.75, 1};
  EXPECT_EQ(VariableFont::RemapSegment(von, nach, 0.25), 0.125);
  EXPECT_EQ(VariableFont::RemapSegment(von, nach, 0.5), 0.25);
  EXPECT_EQ(VariableFont::RemapSegment(von, nach, 0.75), 0.875);
  EXPECT_EQ(VariableFont::RemapSegment(von, nach, 7), 1);

  // avar bildet 0.5 auf 0.25 ab: die Deltas wirken zu einem Viertel. Ein Paar allein ändert nichts.
  auto avar = [](bool vollstaendig) {
    Puffer a;
    U32(a, 0x00010000);
    U16(a, 0);
    U16(a, 1);
    const std::vector<std::pair<double, double>> paare =
        vollstaendig ? std::vector<std::pair<double, double>>{{-1, -1}, {0, 0}, {0.5, 0.25}, {1, 1}}
                     : std::vector<std::pair<double, double>>{{0.5, 0.25}};
    U16(a, static_cast<int>(paare.size()));
    for (auto [v, n] : paare) {
      U16(a, F2(v));
      U16(a, F2(n));
    }
    return a;
  };
  const Tupel t{{1}, {}, {}, {}, Deltas({40, 40, 40, 40, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0})};
  // 650 is position 0.5. The complete map makes 0.25 of it, so 40 · 0.25 = 10; with the single
  // pair the position stays 0.5 and the delta 20.
  for (bool vollstaendig : {true, false}) {
    const auto font = Schrift({Quadrat()}, Gvar(1, {GlyphenVariation({t})}), {{"avar", avar(vollstaendig)}});
    EXPECT_EQ(Instanz(*font, {{"wght", 650}}, 0).X[0], vollstaendig ? 10 : 20);
  }
  // 0.50006 wird zu 8193/16384, bevor die Deltas rechnen: 16384 · 8193/16384 = 8193.
  const Tupel gross{{1}, {}, {}, {}, Deltas({16384, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0})};
  const auto font = Schrift({Quadrat()}, Gvar(1, {GlyphenVariation({gross})}));
  EXPECT_EQ(Instanz(*font, {{"wght", 400 + 0.50006 * 500}}, 0).X[0], 8193);
}

TEST(VariableFont, KaputteUndUnpassendeSchriftenScheiternGanz) {
  const Tupel t{{1}, {}, {}, {}, Deltas({10, 10, 10, 10, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0})};
  const VariableFont::UserCoords coords{{"wght", 900}};
  EXPECT_THROW(VariableFont::Instantiate(nullptr, &coords), base::ArgumentNullFehler);

  // Ohne gvar.
  auto ohne = test::GlyfTabellen({Quadrat()});
  ohne["fvar"] = Fvar({{"wght", 100, 400, 900}});
  const auto ohneGvar = TrueTypeFont::Parse(test::BaueSchrift(ohne, 1));
  // The missing coordinates are reported as an argument error, although this font could not be
  // instantiated anyway.
  EXPECT_THROW(VariableFont::Instantiate(ohneGvar.get(), nullptr), base::ArgumentNullFehler);
  try {
    VariableFont::Instantiate(ohneGvar.get(), &coords);
    // Reached only if nothing was thrown; without it the test would pass when the error fails to
    // appear.
    ADD_FAILURE();
  } catch (const base::FormatFehler& f) {
    EXPECT_EQ(f.Meldung(), VariableFont::kMeldungNichtVariabel);
  }

  // gvar am Ende der Datei mitten in einem Deltalauf abgeschnitten; Werte jenseits von 16 Bit.
  Puffer gvar = Gvar(1, {GlyphenVariation({t})});
  // The table ends in the y deltas, so the lengths inside it promise more than the file holds.
  gvar.resize(gvar.size() - 3);
  const Tupel riesig{{1}, {}, {}, {}, Deltas({32767, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0})};
  Puffer quadratWeit = Quadrat();
  // 30000 + 32767 = 62767 doesn't fit a signed 16-bit coordinate. The expected outcome is an error
  // and not a wrapped value.
  SchreibeU16(quadratWeit.data() + 18, 30000);  // x des ersten Punkts
  const std::vector<std::pair<std::vector<Puffer>, Puffer>> kaputt = {
      {{Quadrat()}, gvar},
      {{quadratWeit}, Gvar(1, {GlyphenVariation({riesig})})},
  };
  for (const auto& [glyphen, g] : kaputt) {
    // GvarZuletzt adds no tables of its own, so head, hhea and maxp have to be supplied here.
    auto t2 = test::GlyfTabellen(glyphen);
    t2["fvar"] = Fvar({{"wght", 100, 400, 900}});
    t2["head"] = test::Head(1000, 1);
    t2["hhea"] = test::Hhea(1);
    t2["maxp"] = test::Maxp(1);
    t2["hmtx"] = Hmtx(1, 500);
    t2["gvar"] = g;
    const Puffer datei = GvarZuletzt(t2);
    const auto font = TrueTypeFont::Parse(datei);
    ASSERT_TRUE(font);
    try {
      VariableFont::Instantiate(font.get(), &coords);
      ADD_FAILURE();
    } catch (const base::FormatFehler& f) {
      EXPECT_EQ(f.Meldung(), VariableFont::kMeldungBeschaedigt);
      // The cause is kept as a nested exception. rethrow_if_nested does nothing when there is
      // none, so this check also fails if the cause gets lost.
      EXPECT_THROW(std::rethrow_if_nested(f), base::ArgumentBereichFehler);
    }
  }
}

TEST(VariableFont, RahmenZusammengesetzterGlyphenBisTiefeAcht) {
  // Glyphe 0 ist das Quadrat, Glyphe k setzt Glyphe k − 1 um 10 verschoben zusammen.
  std::vector<Puffer> glyphen = {Quadrat()};
  for (int k = 1; k <= 10; ++k)
    glyphen.push_back(Komposit(k - 1, 10));
  std::vector<Puffer> variationen(glyphen.size());
  // A composite glyph has one point per part and four phantom points, hence five deltas. The first
  // shifts the part's x offset from 10 to 15.
  variationen[1] = GlyphenVariation({{{1}, {}, {}, {}, Deltas({5, 0, 0, 0, 0}, {0, 0, 0, 0, 0})}});
  const auto font = Schrift(glyphen, Gvar(1, variationen));
  std::shared_ptr<const TrueTypeFont> neu;
  // Called here for the font it hands out; the glyph it returns is not needed.
  Instanz(*font, {{"wght", 900}}, 0, &neu);
  const GlyfReader leser(*neu);
  const MutableGlyph eins = leser.Read(1);
  EXPECT_EQ(eins.Components()[0].Ex, 15);
  // Tiefe k sammelt Punkte, solange die Kette bis zum Quadrat höchstens acht Ebenen tief ist.
  for (int k = 1; k <= 10; ++k) {
    // Each level adds 10, and the 5 from glyph 1 is passed up through the chain: glyph 2 starts at
    // 25, glyph 8 at 85. For 9 and 10 the box is expected to read 0 instead of 95 and 105. xMin
    // stands 2 bytes into the glyph, behind the contour count.
    const MutableGlyph g = leser.Read(k);
    if (k <= 8) {
      EXPECT_EQ(g.X.size(), 5u);
      TableEntry glyf;
      neu->TryGetTable("glyf", glyf);
      const auto [anfang, ende] = leser.GlyphRange(k);
      const std::int16_t xMin = LeseS16(neu->Bytes().data() + glyf.Offset + anfang + 2);
      EXPECT_EQ(xMin, 10 * k + 5) << k;
      EXPECT_EQ(leser.LeftSideBearing(k), 10 * k + 5) << k;
    } else {
      TableEntry glyf;
      neu->TryGetTable("glyf", glyf);
      const auto [anfang, ende] = leser.GlyphRange(k);
      EXPECT_EQ(LeseS16(neu->Bytes().data() + glyf.Offset + anfang + 2), 0) << k;
    }
  }
}

TEST(VariableFont, GeteilteTupelUndGeteiltePunktnummern) {
  Puffer gvar;
  // Written by hand because Gvar and GlyphenVariation always embed the peak and private point
  // numbers. The head is 20 bytes and two offsets take 8, so the shared tuple sits at 28 and the
  // glyph data at 30.
  U32(gvar, 0x00010000);
  U16(gvar, 1);
  U16(gvar, 1);   // ein geteiltes Tupel
  U32(gvar, 28);  // bei 28
  U16(gvar, 1);
  U16(gvar, 1);
  U32(gvar, 30);
  U32(gvar, 0);
  U32(gvar, 18);
  U16(gvar, F2(1));
  U16(gvar, 0x8001);  // geteilte Punktnummern, ein Tupel
  U16(gvar, 8);
  U16(gvar, 10);
  U16(gvar, 0);  // geteiltes Tupel 0
  // Zwei Punktnummern aus einem Lauf, der vier ankündigt: das Lesen endet mitten im Lauf.
  test::Bytes(gvar, {2, 0x03, 0, 2, 0x01, 0, 20, 0x01, 0, 20});
  const auto font = Schrift({Quadrat()}, gvar);
  const MutableGlyph g = Instanz(*font, {{"wght", 900}}, 0);
  EXPECT_EQ(std::vector<int>(g.X.begin(), g.X.begin() + 4), (std::vector<int>{0, 120, 120, 0}));
  EXPECT_EQ(std::vector<int>(g.Y.begin(), g.Y.begin() + 4), (std::vector<int>{0, 0, 120, 120}));
}

TEST(VariableFont, ExponentiellVieleKompositteileScheitern) {
  // Zehn Ebenen zu je vier Teilen verlangten 4^10 Besuche.
  std::vector<Puffer> glyphen = {Quadrat()};
  for (int k = 1; k <= 10; ++k) {
    Puffer g;
    U16(g, -1);
    for (int v : {0, 0, 0, 0})
      U16(g, v);
    for (int t = 0; t < 4; ++t) {
      // The first three parts announce a successor; the fourth ends the list. Both arguments are
      // single bytes, x = t and y = 0.
      U16(g, 0x0002 | (t < 3 ? 0x0020 : 0));
      U16(g, k - 1);
      test::Bytes(g, {t, 0});
    }
    glyphen.push_back(g);
  }
  const auto font = Schrift(glyphen, Gvar(1, std::vector<Puffer>(glyphen.size())));
  const VariableFont::UserCoords coords{{"wght", 900}};
  try {
    // 4^10 is 1,048,576 visits from a file of eleven glyphs. Depth alone doesn't limit that, so an
    // error is expected where a plain walk would just take long.
    VariableFont::Instantiate(font.get(), &coords);
    ADD_FAILURE();
  } catch (const base::FormatFehler& f) {
    EXPECT_EQ(f.Meldung(), VariableFont::kMeldungBeschaedigt);
  }
}

// --- gegen FreeType an den variablen Inter-Schriften ---

using Gesicht = test::FreeTypeGesicht;

// Ok separates a glyph that failed to load from one with an empty outline; both have no points.
struct Umriss {
  std::vector<FT_Vector> Punkte;
  std::vector<int> Arten, Enden;
  long Vorschub = 0;
  bool Ok = false;
};
Umriss Lade(FT_Face face, int glyph) {
  Umriss u;
  // Unscaled and unhinted, so points and advance are in font units and can be compared as
  // integers.
  if (FT_Load_Glyph(face, static_cast<FT_UInt>(glyph), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0)
    return u;
  const FT_Outline& o = face->glyph->outline;
  u.Punkte.assign(o.points, o.points + o.n_points);
  // Only the lowest tag bit, on or off the curve, is compared; the others say nothing about the
  // shape.
  for (int i = 0; i < o.n_points; ++i)
    u.Arten.push_back(o.tags[i] & 1);
  u.Enden.assign(o.contours, o.contours + o.n_contours);
  u.Vorschub = face->glyph->metrics.horiAdvance;
  u.Ok = true;
  return u;
}

TEST(VariableFont, InterInstanzenGleichenFreeType) {
  for (const char* name : {"Inter.var.ttf", "Inter-roman.var.ttf"}) {
    const auto pfad = test::FindeSchrift(name);
    const auto bytes = pfad ? test::LiesDatei(*pfad) : std::nullopt;
    // GTEST_SKIP leaves the whole test, so if the first font is absent the second isn't tried
    // either.
    if (!bytes)
      GTEST_SKIP() << "Schrift " << name
                   << " fehlt (Paket fonts-inter-variable installieren: tools/einrichten.sh).";
    const auto font = TrueTypeFont::Parse(*bytes);
    ASSERT_TRUE(font);
    ASSERT_TRUE(VariableFont::IsVariable(*font));
    const auto achsen = VariableFont::Axes(*font);
    // Starts with one empty set, where each axis keeps its default. Then each axis is moved alone:
    // to both ends, halfway to the minimum and 37 percent of the way to the maximum. A font with
    // two axes also gets a point where both move.
    std::vector<VariableFont::UserCoords> punkte = {{}};
    for (const VariationAxis& a : achsen)
      for (double v : {a.Min, a.Max, (a.Min + a.Default) / 2, a.Default + (a.Max - a.Default) * 0.37})
        punkte.push_back({{a.Tag, v}});
    if (achsen.size() == 2)
      punkte.push_back({{"wght", 700}, {"slnt", -4}});
    const Gesicht variabel(font->Bytes());
    ASSERT_TRUE(variabel.face);
    int vorschubAbweichungen = 0;
    for (const auto& coords : punkte) {
      const auto instanz = VariableFont::Instantiate(font.get(), &coords);
      const auto statisch = TrueTypeFont::Parse(instanz);
      ASSERT_TRUE(statisch);
      EXPECT_EQ(statisch->GlyphCount(), font->GlyphCount());
      for (const char* tag : GlyfReader::kVariationsTabellen) {
        TableEntry e;
        EXPECT_FALSE(statisch->TryGetTable(tag, e)) << tag;
      }
      // FreeType wants a value for each axis, in the order of the font and in 16.16, so axes
      // without a given value are filled with their default. The same face is reused, and this
      // call replaces the previous position.
      std::vector<FT_Fixed> design;
      for (const VariationAxis& a : achsen) {
        const auto it = coords.find(a.Tag);
        design.push_back(std::lround((it != coords.end() ? it->second : a.Default) * 65536));
      }
      ASSERT_EQ(
          FT_Set_Var_Design_Coordinates(variabel.face, static_cast<FT_UInt>(design.size()), design.data()),
          0);
      const Gesicht neu(instanz);
      ASSERT_TRUE(neu.face);
      for (int g = 0; g < font->GlyphCount(); ++g) {
        const Umriss soll = Lade(variabel.face, g), ist = Lade(neu.face, g);
        // These checks must stop the test, because the loop below indexes both point lists with
        // one counter.
        ASSERT_TRUE(soll.Ok && ist.Ok) << g;
        ASSERT_EQ(ist.Enden, soll.Enden) << name << " Glyphe " << g;
        ASSERT_EQ(ist.Arten, soll.Arten) << name << " Glyphe " << g;
        // One unit of difference is allowed, since both sides round to whole units on their own.
        for (std::size_t i = 0; i < ist.Punkte.size(); ++i) {
          EXPECT_LE(std::abs(ist.Punkte[i].x - soll.Punkte[i].x), 1)
              << name << " Glyphe " << g << " Punkt " << i;
          EXPECT_LE(std::abs(ist.Punkte[i].y - soll.Punkte[i].y), 1)
              << name << " Glyphe " << g << " Punkt " << i;
        }
        // FreeType nimmt den Vorschub aus HVAR, die Instanz aus den Phantompunkten.
        vorschubAbweichungen += std::abs(ist.Vorschub - soll.Vorschub) > 1;
      }
    }
    EXPECT_EQ(vorschubAbweichungen, 0) << name;
  }
}

TEST(VariableFont, InterInstanzLiestSichInFontTools) {
  VELMOR_SCHRIFT_ODER_UEBERSPRINGE(bytes, "Inter-roman.var.ttf", "fonts-inter-variable");
  const auto font = TrueTypeFont::Parse(bytes);
  const VariableFont::UserCoords coords{{"wght", 650}};
  const auto instanz = VariableFont::Instantiate(font.get(), &coords);
  const auto ziel =
      std::filesystem::temp_directory_path() / ("velmor-gvar-" + std::to_string(getpid()) + ".ttf");
  test::SchreibeDatei(ziel, std::string(instanz.begin(), instanz.end()));
  // fontTools' eigene Instanz am selben Punkt gibt die Vorschübe vor.
  const char* skript = R"(
import sys
from fontTools.ttLib import TTFont
from fontTools.varLib import instancer
f = TTFont(sys.argv[1])
f.ensureDecompiled()
ref = instancer.instantiateVariableFont(TTFont(sys.argv[2]), {"wght": 650})
abw = sum(1 for n in f.getGlyphOrder() if abs(f["hmtx"][n][0] - ref["hmtx"][n][0]) > 1)
print(len(f.getGlyphOrder()), "fvar" in f, "gvar" in f, abw)
)";
  const auto pfad = test::FindeSchrift("Inter-roman.var.ttf");
  const auto aus = test::FontTools(skript, {ziel.string(), pfad->string()});
  // Removed before the skip below, which would otherwise leave the file behind.
  std::filesystem::remove(ziel);
  if (!aus)
    GTEST_SKIP() << "fontTools (python3-fonttools) fehlt";
  EXPECT_EQ(*aus, std::to_string(font->GlyphCount()) + " False False 0\n");
}

// Eine statische Instanz trägt keinen Variationsspeicher in GDEF mehr und besteht ots-sanitize,
// das dieselben Prüfungen wie die Browser macht.
TEST(VariableFont, InterInstanzBestehtOtsOhneVariationsspeicher) {
  VELMOR_SCHRIFT_ODER_UEBERSPRINGE(bytes, "Inter.var.ttf", "fonts-inter-variable");
  const auto font = TrueTypeFont::Parse(bytes);
  ASSERT_TRUE(font);
  TableEntry e;
  ASSERT_TRUE(font->TryGetTable("GDEF", e));
  // The premise of the test: minor version 3 is the one with a variation store. Without it the
  // check for version 1.2 below would prove nothing.
  ASSERT_EQ(LeseU16(font->Bytes().data() + e.Offset + 2), 3) << "Die Vorlage hat GDEF 1.3";
  const VariableFont::UserCoords coords{{"wght", 700}};
  const auto instanz = VariableFont::Instantiate(font.get(), &coords);
  const auto statisch = TrueTypeFont::Parse(instanz);
  ASSERT_TRUE(statisch);
  // e is filled anew, because the table may lie elsewhere in the instance.
  ASSERT_TRUE(statisch->TryGetTable("GDEF", e));
  const std::uint8_t* gdef = statisch->Bytes().data() + e.Offset;
  EXPECT_EQ(LeseU16(gdef), 1);
  EXPECT_EQ(LeseU16(gdef + 2), 2);

  const auto ziel =
      std::filesystem::temp_directory_path() / ("velmor-ots-" + std::to_string(getpid()) + ".ttf");
  test::SchreibeDatei(ziel, std::string(instanz.begin(), instanz.end()));
  const int code = std::system(("ots-sanitize '" + ziel.string() + "' >/dev/null 2>&1").c_str());
  std::filesystem::remove(ziel);
  // The shell exits with 127 when it can't find a command, which counts as a missing tool and not
  // as a failed check. code is the raw wait status, hence WEXITSTATUS; it is 0 only after a normal
  // exit with 0.
  if (code != 0 && WEXITSTATUS(code) == 127)
    GTEST_SKIP() << "ots-sanitize (opentype-sanitizer) fehlt";
  EXPECT_EQ(code, 0);
}

}  // namespace
}  // namespace velmor::fonts

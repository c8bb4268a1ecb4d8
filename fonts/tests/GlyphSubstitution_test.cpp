/*
 * Checks how glyph sequences are replaced by ligatures read from a GSUB table. LigaturTabelle and
 * Erweiterung produce subtable bytes, Baue puts them under a feature in a small font and builds
 * the GlyphSubstitution, and Apply turns input glyphs into runs that are compared with expected
 * ones. A run holds the resulting glyph, the index of its first input glyph and the number of
 * input glyphs it covers. Further tests hold Apply against repeated MergeOnce calls, check what
 * survives a damaged table, and compare the ligatures of installed fonts with those fontTools
 * reads.
 */
#include "fonts/GlyphSubstitution.h"

#include <gtest/gtest.h>

#include <sstream>

#include "base/Zufallsfolge.h"
#include "fonts/TrueTypeFont.h"
#include "fonts/tests/LayoutBau.h"
#include "fonts/tests/Orakel.h"

namespace velmor::fonts {
namespace {

using test::Lookup;
using test::Puffer;
using test::U16;
using Lauf = GlyphSubstitution::Run;

// LigatureSubst Format 1 aus (erste Glyphe, Bestandteile ohne die erste, Ligaturglyphe).
Puffer LigaturTabelle(const std::vector<std::tuple<int, std::vector<int>, int>>& ligaturen) {
  // The map sorts the first glyphs in ascending order, as a coverage table needs them, and both
  // loops below walk it that way, so coverage index and ligature set match. Ligatures with the
  // same first glyph keep the order of the argument.
  std::map<int, std::vector<std::pair<std::vector<int>, int>>> je;
  for (const auto& [erste, rest, glyphe] : ligaturen)
    je[erste].push_back({rest, glyphe});
  std::vector<int> erste;
  for (const auto& [g, l] : je)
    erste.push_back(g);
  Puffer kopf;
  U16(kopf, 1);
  U16(kopf, 0);
  U16(kopf, static_cast<int>(je.size()));
  std::vector<std::pair<std::size_t, Puffer>> teile = {{2, test::Coverage1(erste)}};
  for (const auto& [g, liste] : je) {
    Puffer menge;
    U16(menge, static_cast<int>(liste.size()));
    std::vector<std::pair<std::size_t, Puffer>> ligs;
    for (const auto& [rest, glyphe] : liste) {
      Puffer l;
      U16(l, glyphe);
      // The count includes the first glyph although only the others are listed: 12 from 1, 1, 2 is
      // written as 12, 3, 1, 2.
      U16(l, static_cast<int>(rest.size()) + 1);
      for (int r : rest)
        U16(l, r);
      ligs.push_back({menge.size(), l});
      U16(menge, 0);
    }
    // Ligature offsets count from the start of their set, not of the subtable, so each set is
    // completed on its own before it becomes a part.
    teile.push_back({kopf.size(), test::MitTeilen(menge, ligs)});
    U16(kopf, 0);
  }
  return test::MitTeilen(kopf, teile);
}

// Eine Erweiterungsteiltabelle (Typ 7) vor der Teiltabelle.
Puffer Erweiterung(const Puffer& teil) {
  Puffer e;
  U16(e, 1);
  U16(e, 4);
  // The offset counts from the start of this extension, whose header is 2 + 2 + 4 = 8 bytes, so
  // the wrapped subtable begins right behind it.
  test::U32(e, 8);
  e.insert(e.end(), teil.begin(), teil.end());
  return e;
}

std::shared_ptr<const GlyphSubstitution> Baue(const std::vector<Lookup>& lookups,
                                              const std::string& merkmal = "liga",
                                              const std::vector<std::string>& gewaehlt = {}) {
  std::vector<int> alle;
  for (int i = 0; i < static_cast<int>(lookups.size()); ++i)
    alle.push_back(i);
  // merkmal is the feature the font carries, gewaehlt the choice handed to Build; a test gets null
  // by letting the two differ. With an empty choice liga is still applied.
  const Puffer gsub = test::LayoutTabelle({{merkmal, alle}}, lookups);
  return GlyphSubstitution::Build(*TrueTypeFont::Parse(test::BaueSchrift({{"GSUB", gsub}}, 40)), gewaehlt);
}

// f = 1, i = 2, l = 3; ff = 10, fi = 11, ffi = 12.
TEST(GlyphSubstitution, Anwenden) {
  struct Fall {
    const char* name;
    std::vector<Lookup> lookups;
    std::vector<int> eingabe;
    std::vector<Lauf> erwartet;
  };
  // In the first case the longer ligature wins although its lookup comes second, so 1, 1, 2
  // becomes the run {12, 0, 3}. In the second, 1, 1 at index 1 becomes 10, which then joins the
  // following 2: the length grows to 3 and FirstIndex stays 1. The last table would replace 5 by 5
  // forever; with two glyphs it ends after three replacements.
  const std::vector<Fall> faelle = {
      {"längste zuerst",
       {{4, {LigaturTabelle({{1, {1}, 10}, {1, {2}, 11}})}}, {4, {LigaturTabelle({{1, {1, 2}, 12}})}}},
       {1, 1, 2, 3},
       {{12, 0, 3}, {3, 3, 1}}},
      {"Ligatur beginnt eine weitere Ligatur",
       {{4, {LigaturTabelle({{1, {1}, 10}, {10, {2}, 12}})}}},
       {3, 1, 1, 2},
       {{3, 0, 1}, {12, 1, 3}}},
      {"Bestandteile jenseits des Endes",
       {{4, {LigaturTabelle({{1, {1, 2}, 12}})}}},
       {3, 1, 1},
       {{3, 0, 1}, {1, 1, 1}, {1, 2, 1}}},
      {"leere Eingabe", {{4, {LigaturTabelle({{1, {1}, 10}})}}}, {}, {}},
      {"ein Bestandteil ersetzt eins zu eins",
       {{4, {LigaturTabelle({{2, {}, 20}})}}},
       {2, 1, 2},
       {{20, 0, 1}, {1, 1, 1}, {20, 2, 1}}},
      {"hinter Erweiterungs-Lookup",
       {{7, {Erweiterung(LigaturTabelle({{1, {2}, 11}}))}}},
       {1, 2},
       {{11, 0, 2}}},
      {"Ligatur, die sich selbst neu bildet, endet nach n + 1 Ersetzungen",
       {{4, {LigaturTabelle({{5, {}, 5}})}}},
       {5, 5},
       {{5, 0, 1}, {5, 1, 1}}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const auto s = Baue(f.lookups);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Apply(f.eingabe), f.erwartet);
  }
  // Ohne GSUB, ohne das gewählte Merkmal oder mit anderem Lookup-Typ: nichts.
  EXPECT_EQ(GlyphSubstitution::Build(*TrueTypeFont::Parse(test::BaueSchrift({}, 4))), nullptr);
  EXPECT_EQ(Baue({{4, {LigaturTabelle({{1, {1}, 10}})}}}, "liga", {"rlig"}), nullptr);
  EXPECT_NE(Baue({{4, {LigaturTabelle({{1, {1}, 10}})}}}, "rlig", {"rlig"}), nullptr);
  // The bytes are those of a ligature table, but the lookup type decides, and type 1 isn't read.
  EXPECT_EQ(Baue({{1, {LigaturTabelle({{1, {1}, 10}})}}}), nullptr);
}

TEST(GlyphSubstitution, FortsetzenKurzVorDerLetztenErsetzungGleichtDemNeuenDurchlauf) {
  // The rules feed each other, also backwards: 2, 3, 3, 3 becomes 2, 13, then 14, then 4. A new
  // match can therefore begin before the place of the last replacement, and an Apply that only
  // went on from that place would differ from the full passes below.
  const auto s = Baue({{4,
                        {LigaturTabelle({{1, {1}, 10},
                                         {1, {2}, 11},
                                         {10, {2}, 12},
                                         {3, {3, 3}, 13},
                                         {2, {13}, 14},
                                         {14, {}, 4},
                                         {4, {1, 1}, 15}})}}});
  ASSERT_NE(s, nullptr);
  base::Zufallsfolge zufall(29);
  for (int durchlauf = 0; durchlauf < 300; ++durchlauf) {
    std::vector<int> glyphen(zufall.Naechste() % 40);
    // The shift leaves at most 24 bits, so the int can't be negative and the glyphs lie between 1
    // and 4, the ones the rules start from.
    for (int& g : glyphen)
      g = 1 + static_cast<int>(zufall.Naechste() >> 40) % 4;
    std::vector<Lauf> einfach;
    for (int i = 0; i < static_cast<int>(glyphen.size()); ++i)
      einfach.push_back({glyphen[i], i, 1});
    // MergeOnce changes the runs in place and returns false once nothing matches. The bound allows
    // glyphen.size() + 1 replacements, the limit named by the self-forming case above; Apply has
    // to stop at the same point for the results to agree.
    for (std::size_t n = 0; n <= glyphen.size() && s->MergeOnce(einfach); ++n) {
    }
    ASSERT_EQ(s->Apply(glyphen), einfach);
  }
}

TEST(GlyphSubstitution, KaputteTabelleBehaeltDasGelesene) {
  Puffer teil = LigaturTabelle({{1, {1}, 10}, {2, {2}, 20}});
  // Die letzte Ligatur nennt 60000 Bestandteile: sie reicht über das Dateiende hinaus.
  SchreibeU16(teil.data() + teil.size() - 4, 60000);
  const auto s = Baue({{4, {teil}}});
  ASSERT_NE(s, nullptr);
  // Ligatures is keyed by first glyph, and the entry for glyph 1 was complete before the damaged
  // place was reached.
  EXPECT_EQ(s->Ligatures().size(), 1u);
  EXPECT_EQ(s->Apply(std::vector<int>{1, 1}), (std::vector<Lauf>{{10, 0, 2}}));

  std::ostringstream aus;
  aus << Lauf{12, 0, 3} << ' ' << GlyphSubstitution::Ligature{{1, 2}, 12};
  EXPECT_EQ(aus.str(),
            "Run { Glyph = 12, FirstIndex = 0, Length = 3 } Ligature { Components = [1, 2], Glyph = 12 }");
}

// Die Ligaturen, wie fontTools sie liest: je Zeile erste Glyphe, Ligaturglyphe, weitere Bestandteile.
const char* kLigaturenSkript = R"(
import sys
from fontTools.ttLib import TTFont
f = TTFont(sys.argv[1])
tags = set(sys.argv[2:])
t = f['GSUB'].table
lookups = []
for r in t.FeatureList.FeatureRecord:
    if r.FeatureTag in tags:
        for i in r.Feature.LookupListIndex:
            if i not in lookups:
                lookups.append(i)
for i in lookups:
    l = t.LookupList.Lookup[i]
    for s in l.SubTable:
        if l.LookupType == 7:
            if s.ExtensionLookupType != 4:
                continue
            s = s.ExtSubTable
        elif l.LookupType != 4:
            continue
        for erste, ligs in s.ligatures.items():
            for lig in ligs:
                print(f.getGlyphID(erste), f.getGlyphID(lig.LigGlyph), *[f.getGlyphID(c) for c in lig.Component])
)";

TEST(GlyphSubstitution, EchteSchriftenGegenFontTools) {
  struct Fall {
    const char* datei;
    const char* paket;
    std::string merkmal;
  };
  const Fall faelle[] = {{"DejaVuSans.ttf", "fonts-dejavu-core", "liga"},
                         {"NotoSans-Regular.ttf", "fonts-noto-core", "liga"},
                         {"Amiri-Regular.ttf", "fonts-hosny-amiri", "rlig"},
                         {"NotoNaskhArabic-Regular.ttf", "fonts-noto-core", "rlig"}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.datei);
    const auto pfad = test::FindeSchrift(f.datei);
    // GTEST_SKIP leaves the whole test, so an absent font also ends the comparison for those after
    // it in the list.
    if (!pfad)
      GTEST_SKIP() << "Schrift " << f.datei << " fehlt (Paket " << f.paket << ").";
    const auto aus = test::FontTools(kLigaturenSkript, {pfad->string(), f.merkmal});
    if (!aus)
      GTEST_SKIP() << "fontTools fehlt (Paket python3-fonttools).";
    std::map<int, std::vector<GlyphSubstitution::Ligature>> erwartet;
    std::istringstream zeilen(*aus);
    for (std::string zeile; std::getline(zeilen, zeile);) {
      std::istringstream z(zeile);
      int erste, glyphe;
      z >> erste >> glyphe;
      GlyphSubstitution::Ligature l{{}, glyphe};
      // Reading stops when the line has no number left, so a ligature made of the first glyph
      // alone gets empty Components.
      for (int c; z >> c;)
        l.Components.push_back(c);
      erwartet[erste].push_back(l);
    }
    ASSERT_FALSE(erwartet.empty());
    const auto s = GlyphSubstitution::Build(*TrueTypeFont::Parse(*test::LiesDatei(*pfad)), {f.merkmal});
    ASSERT_NE(s, nullptr);
    // Unter gleich langen Ligaturen bleibt die Lesereihenfolge.
    for (auto& [erste, liste] : erwartet)
      std::stable_sort(liste.begin(), liste.end(), [](const auto& a, const auto& b) {
        // Strictly greater, because equal lengths must compare as neither before the other for
        // stable_sort to keep their order.
        return a.Components.size() > b.Components.size();
      });
    EXPECT_EQ(s->Ligatures(), erwartet);
  }
}

}  // namespace
}  // namespace velmor::fonts

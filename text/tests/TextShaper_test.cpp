/*
 * Checks the shaper's visual glyph order, clusters, ligatures and kerning on a real font, and its
 * shortcuts against the slower way they replace. The mirror lookup and the character ranges are
 * compared over the whole codepoint range, the bidi shortcut with generated texts from a fixed
 * seed. For the mirror lookup and the bidi shortcut a counter with a lower bound makes sure that
 * the comparison met enough real cases. Tests built on the fixture skip without the font; the
 * others need none.
 */
#include "text/TextShaper.h"

#include <gtest/gtest.h>

#include "base/Fehler.h"
#include "base/Unicode.h"
#include "fonts/GlyphKerning.h"
#include "fonts/SfntWriter.h"
#include "fonts/TrueTypeFont.h"
#include "fonts/tests/Schriftbau.h"
#include "text/BidiAlgorithm.h"

namespace velmor::text {
namespace {

// Null when the font is not found or cannot be read. With ohneGpos the font is written anew from
// its other tables, so that kerning has to come from the kern table.
std::shared_ptr<const fonts::TrueTypeFont> Lade(const std::string& name, bool ohneGpos = false) {
  const auto pfad = fonts::test::FindeSchrift(name);
  if (!pfad)
    return nullptr;
  const auto bytes = fonts::test::LiesDatei(*pfad);
  if (!bytes)
    return nullptr;
  auto font = fonts::TrueTypeFont::Parse(fonts::ByteSpan(bytes->data(), bytes->size()));
  if (!ohneGpos)
    return font;
  // The entries are views into the bytes of font, so font has to live until Write is done.
  std::vector<fonts::SfntTable> tabellen;
  for (const auto& [tag, e] : font->Tables())
    if (tag != "GPOS")
      tabellen.push_back({tag, font->Bytes().subspan(static_cast<std::size_t>(e.Offset),
                                                     static_cast<std::size_t>(e.Length))});
  const auto neu = fonts::SfntWriter::Write(0x00010000, tabellen);
  return fonts::TrueTypeFont::Parse(fonts::ByteSpan(neu.data(), neu.size()));
}

std::vector<int> Cluster(const std::vector<ShapedGlyph>& g) {
  std::vector<int> c;
  for (const ShapedGlyph& x : g)
    c.push_back(x.Cluster);
  return c;
}

class TextShaperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    font_ = Lade("DejaVuSans.ttf");
    if (!font_)
      GTEST_SKIP() << "DejaVuSans.ttf fehlt (fonts-dejavu-core)";
  }
  std::shared_ptr<const fonts::TrueTypeFont> font_;
};

TEST_F(TextShaperTest, LeereUndUnsichtbareAbsaetze) {
  EXPECT_TRUE(TextShaper::ShapeVisual({}, font_.get(), 0, true).empty());
  const std::vector<std::int32_t> steuer{0x202A, 0x202E, 0x202C, 0x2066, 0x2069};
  EXPECT_TRUE(TextShaper::ShapeVisual(steuer, font_.get(), -1, true).empty());
  // A null font is an error even for text that would draw nothing.
  try {
    TextShaper::ShapeVisual(steuer, nullptr, 0, true);
    FAIL();
  } catch (const base::ArgumentNullFehler& f) {
    EXPECT_EQ(f.Parameter(), "font");
  }
}

TEST_F(TextShaperTest, ClusterUndReihenfolge) {
  struct Fall {
    std::vector<std::int32_t> cps;
    int ebene;
    std::vector<int> cluster;
  } faelle[] = {
      {{'a', 0x0301}, 0, {0, 0}},                               // Marke im Cluster ihrer Basis
      {{0x05D0, 0x05D1, 0x05D2}, -1, {2, 1, 0}},                // rechts nach links: absteigend
      {{'a', 'b', ' '}, 1, {2, 0, 1}},                          // Ebene 1: Leerzeichen links, dann a b
      {{'a', 0x202E, 'b', 'c', 0x202C, 'd'}, 0, {0, 3, 2, 5}},  // Überschreibung, Steuerzeichen fort
  };
  // Clusters are positions in the input, controls included: in the last case the override turns b
  // and c around, at 2 and 3, and the removed controls at 1 and 4 leave gaps, giving 0, 3, 2, 5.
  for (const Fall& f : faelle)
    EXPECT_EQ(Cluster(TextShaper::ShapeVisual(f.cps, font_.get(), f.ebene, true)), f.cluster)
        << ::testing::PrintToString(f.cps);
}

TEST_F(TextShaperTest, MerkmaleNurImAllgemeinenWeg) {
  // "fi" bildet in DejaVu Sans eine Ligatur, "AV" ist unterschnitten.
  const std::vector<std::int32_t> text{'f', 'i', 'A', 'V'};
  const auto mit = TextShaper::ShapeVisual(text, font_.get(), 0, true);
  const auto ohne = TextShaper::ShapeVisual(text, font_.get(), 0, false);
  ASSERT_EQ(ohne.size(), 4u);
  for (std::size_t i = 0; i < ohne.size(); ++i) {
    EXPECT_EQ(ohne[i].Glyph, font_->GidForCodepoint(static_cast<std::uint32_t>(text[i])));
    EXPECT_EQ(ohne[i].XAdvance, font_->AdvanceWidth(ohne[i].Glyph));
  }
  ASSERT_EQ(mit.size(), 3u);
  EXPECT_EQ(Cluster(mit), (std::vector<int>{0, 2, 3}));
  // mit[1] and ohne[2] are both the A, one place apart because f and i merged into one glyph. Its
  // advance shrinks through the kerning with V.
  EXPECT_LT(mit[1].XAdvance, ohne[2].XAdvance);
  // Arabisch unter LRO nimmt den allgemeinen Weg: Nennglyphen ohne Verbindungsformen.
  const std::vector<std::int32_t> arabisch{0x202D, 0x0628, 0x0628, 0x202C};
  const auto ar = TextShaper::ShapeVisual(arabisch, font_.get(), 0, true);
  ASSERT_EQ(ar.size(), 2u);
  EXPECT_EQ(ar[0].Glyph, font_->GidForCodepoint(0x0628));
  EXPECT_EQ(Cluster(ar), (std::vector<int>{1, 2}));
}

TEST_F(TextShaperTest, UnterschneidungMitUndOhneGpos) {
  // Mit GPOS unterschneidet die Paaranpassung, ohne GPOS die kern-Tabelle, mit demselben Wert.
  const auto ohneGpos = Lade("DejaVuSans.ttf", true);
  ASSERT_TRUE(ohneGpos);
  ASSERT_NE(ohneGpos->Kerning(), nullptr);
  const std::vector<std::int32_t> text{'A', 'V', 'A'};
  const auto mit = TextShaper::ShapeVisual(text, font_.get(), 0, true);
  const auto ohne = TextShaper::ShapeVisual(text, ohneGpos.get(), 0, true);
  ASSERT_EQ(mit.size(), 3u);
  const int a = font_->AdvanceWidth(mit[0].Glyph);
  EXPECT_LT(mit[0].XAdvance, a);
  EXPECT_EQ(ohne[0].XAdvance, a + ohneGpos->Kerning()->Between(ohne[0].Glyph, ohne[1].Glyph));
  EXPECT_LT(ohne[0].XAdvance, a);
}

// Die Abkürzung ohne bidi muss für jede Eingabe dieselben Ebenen geben wie der Algorithmus.
// Das Bitfeld vor der Suche ändert kein Spiegelbild: jedes Zeichen (und knapp daneben) gegen die
// Suche allein.
TEST(TextShaper, SpiegelbildGleichDerSuche) {
  int abweichend = 0, gespiegelt = 0;
  for (std::int32_t cp = -2; cp < 0x110002; ++cp) {
    gespiegelt += TextShaper::Spiegelbild(cp) != cp;
    // The short circuit counts each mismatch but reports just the first five, so a broken table
    // does not flood the output.
    if (TextShaper::Spiegelbild(cp) != TextShaper::SpiegelbildGesucht(cp) && ++abweichend <= 5)
      ADD_FAILURE() << std::hex << "U+" << cp;
  }
  EXPECT_EQ(abweichend, 0);
  // If both lookups returned their input unchanged they would agree as well; this bound rules that
  // out.
  EXPECT_GT(gespiegelt, 400);
}

TEST(TextShaper, AbkuerzungGleichtDemAlgorithmus) {
  const std::int32_t proben[] = {'a',    '1',    ' ',    ',',    '$',    '(',    ')',    0x0300,
                                 0x00A0, 0x2029, '\t',   0x00B2, 0x0660, 0x05D0, 0x0627, 0x202A,
                                 0x2067, 0x200F, 0x200E, 0x06F1, 0x4E00, 0x1F600};
  std::uint32_t zufall = 12345;
  int abgekuerzt = 0;
  for (int fall = 0; fall < 20000; ++fall) {
    std::vector<std::int32_t> cps;
    const int n = 1 + fall % 12;
    for (int i = 0; i < n; ++i) {
      // The low bits of such a generator repeat quickly, so the index is taken after a shift by 8.
      // The first 12 samples contain nothing that runs right to left; one case in three draws from
      // all 22.
      zufall = zufall * 1103515245u + 12345u;
      // Meist links-nach-rechts-Zeichen, damit die Abkürzung oft greift.
      const std::uint32_t k = (zufall >> 8) % (fall % 3 == 0 ? std::size(proben) : 12);
      cps.push_back(proben[k]);
    }
    for (int ebene : {-1, 0, 1}) {
      // The shortcut may refuse a text without harm, but where it accepts one the full algorithm
      // must give level 0 throughout.
      if (!TextShaper::NurLinksNachRechts(cps, ebene))
        continue;
      ++abgekuerzt;
      EXPECT_EQ(BidiAlgorithm::Resolve(cps, ebene).Levels, std::vector<int>(cps.size(), 0))
          << ::testing::PrintToString(cps) << " Ebene " << ebene;
    }
  }
  EXPECT_GT(abgekuerzt, 10000);
  // Die Steuerzeichen als Bereichsprüfung gegen ihre bidi-Klassen über alle Codepunkte.
  for (std::int32_t cp = 0; cp <= 0x10FFFF; ++cp) {
    const BidiClass k = BidiClassTable::Of(cp);
    const bool steuer = k == BidiClass::LRE || k == BidiClass::LRO || k == BidiClass::RLE ||
                        k == BidiClass::RLO || k == BidiClass::PDF || k == BidiClass::LRI ||
                        k == BidiClass::RLI || k == BidiClass::FSI || k == BidiClass::PDI;
    const base::Allgemeinkategorie kat = base::KategorieVon(static_cast<char32_t>(cp));
    // The zero-width joiner counts as combining here although its category is not one of the three
    // mark kinds.
    const bool marke = cp == 0x200D || kat == base::Allgemeinkategorie::Mn ||
                       kat == base::Allgemeinkategorie::Mc || kat == base::Allgemeinkategorie::Me;
    if (marke != TextShaper::IsCombining(cp))
      ADD_FAILURE() << "IsCombining " << std::hex << cp;
    if (steuer != TextShaper::IsInvisibleFormatControl(cp))
      ADD_FAILURE() << std::hex << cp;
    // The check goes one way: a character may be missing from the range, but no control and no
    // right-to-left class may be in it.
    if (TextShaper::OhneRechtsNachLinks(cp) &&
        (steuer || k == BidiClass::R || k == BidiClass::AL || k == BidiClass::AN))
      ADD_FAILURE() << "Bereich ohne rechts nach links enthält " << std::hex << cp;
  }
}

TEST(TextShaper, ReorderRuns) {
  struct Fall {
    std::vector<int> ebenen, folge;
  } faelle[] = {
      {{}, {}},
      {{0, 0, 2}, {0, 1, 2}},  // ohne ungerade Ebene unverändert
      {{2, 1}, {1, 0}},
      {{0, 1, 2, 1, 0}, {0, 3, 2, 1, 4}},
      {{1, 2, 3, 2, 1}, {4, 1, 2, 3, 0}},
  };
  // Runs are reversed from the highest level down to the lowest odd one: for {0, 1, 2, 1, 0} level
  // 2 turns a single run and changes nothing, then level 1 turns runs 1 to 3, giving 0, 3, 2, 1,
  // 4.
  for (const Fall& f : faelle)
    EXPECT_EQ(TextShaper::ReorderRuns(f.ebenen), f.folge) << ::testing::PrintToString(f.ebenen);
  // Spaces are skipped and the first strongly directed character decides; for empty text the
  // answer is left to right.
  EXPECT_TRUE(TextShaper::ResolveParagraphBaseDirection(std::vector<std::int32_t>{' ', 0x05D0, 'a'}));
  EXPECT_FALSE(TextShaper::ResolveParagraphBaseDirection(std::vector<std::int32_t>{'a', 0x05D0}));
  EXPECT_FALSE(TextShaper::ResolveParagraphBaseDirection({}));
}

}  // namespace
}  // namespace velmor::text

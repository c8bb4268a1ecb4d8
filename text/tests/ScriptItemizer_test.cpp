#include "text/ScriptItemizer.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "base/Unicode.h"
#include "text/ShapedGlyph.h"
#include "text/UnicodeLaufTabellen.h"
#include "text/tests/SkriptlaeufeEinfach.h"

namespace velmor::text {
namespace {

std::vector<std::int32_t> Codepunkte(std::u32string_view text) {
  return {text.begin(), text.end()};
}

// T hat genau, wer zur Kategorie Mn, Me oder Cf gehört (nach den Tabellen von base/, derselben
// Unicode-Fassung) und in ArabicShaping.txt keine eigene Art hat; ArabicShaping nennt für solche
// Zeichen nur die Ausnahmen unten, und T ausdrücklich nur für U+1E94B (Lm).
TEST(ScriptItemizer, VerbindungsartTFolgtDerAllgemeinkategorie) {
  const std::set<char32_t> ausnahmen = {0x0600, 0x0601, 0x0602, 0x0603,  0x0604, 0x0605, 0x06DD,
                                        0x0890, 0x0891, 0x08E2, 0x180E,  0x200C, 0x200D, 0x2066,
                                        0x2067, 0x2068, 0x2069, 0x110BD, 0x110CD};
  int abweichend = 0;
  for (char32_t cp = 0; cp < 0x110000; ++cp) {
    const auto k = base::KategorieVon(cp);
    const bool marke = k == base::Allgemeinkategorie::Mn || k == base::Allgemeinkategorie::Me ||
                       k == base::Allgemeinkategorie::Cf;
    const bool erwartetT = (marke && !ausnahmen.contains(cp)) || cp == 0x1E94B;
    if ((JoiningTypeTable::Of(cp) == 5) != erwartetT && ++abweichend <= 10)
      ADD_FAILURE() << std::hex << "U+" << static_cast<std::uint32_t>(cp);
  }
  EXPECT_EQ(abweichend, 0);
}

// Die Seiten der Lauftabellen geben für jeden Codepunkt (und knapp daneben) den Wert der Suche
// über die Läufe.
TEST(ScriptItemizer, SeitenGleichDerSuche) {
  const std::pair<std::string_view, int> tabellen[] = {{tabellen::kBidiKlassen, 1},
                                                       {tabellen::kSkripte, 1},
                                                       {tabellen::kVerbindungsarten, 1},
                                                       {tabellen::kIndischeKategorien, 2}};
  for (const auto& [text, bytes] : tabellen) {
    const Lauftabelle t(text, bytes);
    int abweichend = 0;
    for (std::int64_t cp = -2; cp < 0x110002; ++cp)
      if (t.Wert(cp) != t.WertGesucht(cp) && ++abweichend <= 5)
        ADD_FAILURE() << "Tabelle mit " << t.Laeufe() << " Läufen, " << std::hex << "U+" << cp << ": "
                      << t.Wert(cp) << " statt " << t.WertGesucht(cp);
    EXPECT_EQ(abweichend, 0);
  }
}

TEST(ScriptItemizer, TabellenUndWerte) {
  EXPECT_EQ(Lauftabelle(tabellen::kSkripte, 1).Laeufe(), 1717u);
  EXPECT_EQ(Lauftabelle(tabellen::kIndischeKategorien, 2).Laeufe(), 1464u);
  // Die Verbindungsarten von Unicode 17.0 ergeben 932 Läufe (15.0: 888; die 44 weiteren kommen
  // von den Schriften und Marken, die 16.0 und 17.0 hinzufügen). Dass es die Verbindungsarten von
  // ArabicShaping.txt mit T für die übrigen Mn, Me und Cf sind, prüft der Test darunter.
  EXPECT_EQ(Lauftabelle(tabellen::kVerbindungsarten, 1).Laeufe(), 932u);
  EXPECT_EQ(kAnzahlSkripte, 175);

  struct SkriptFall {
    std::int64_t cp;
    Script skript;
  };
  const SkriptFall skripte[] = {{'a', Script::Latin},     {0x627, Script::Arabic},
                                {0x5D0, Script::Hebrew},  {0x915, Script::Devanagari},
                                {' ', Script::Common},    {0x300, Script::Inherited},
                                {0x378, Script::Unknown}, {-5, Script::Unknown}};
  for (const auto& f : skripte)
    EXPECT_EQ(ScriptTable::Of(f.cp), f.skript) << std::hex << f.cp;
  EXPECT_EQ(static_cast<int>(Script::Arabic), 4);
  EXPECT_EQ(static_cast<int>(Script::Thai), 159);
  EXPECT_EQ(static_cast<int>(Script::Zanabazar_Square), 174);

  EXPECT_EQ(JoiningTypeTable::Of(0x200D), 4);
  EXPECT_EQ(JoiningTypeTable::Of(0x640), 4);
  EXPECT_EQ(JoiningTypeTable::Of(0x200C), 0);
  EXPECT_EQ(JoiningTypeTable::Of(0x64B), 5);
  EXPECT_EQ(JoiningTypeTable::Of(0x628), 3);

  EXPECT_EQ(IndicCategory::Raw(0x93F), 80);
  EXPECT_EQ(IndicCategory::Raw(0x94D), 273);
  EXPECT_EQ(IndicCategory::Raw(0x915), 1);
  EXPECT_EQ(IndicCategory::Raw(0x110000), 0);
  EXPECT_EQ(IndicCategory::Raw(-1), 0);
}

TEST(ScriptItemizer, Laeufe) {
  struct Fall {
    std::u32string_view text;
    std::vector<ScriptRun> erwartet;
  };
  const Fall faelle[] = {
      {U"", {}},
      {U" 12 ", {{0, 4, Script::Common}}},
      {U"ab\u0301c", {{0, 4, Script::Latin}}},
      {U"\u0301ab", {{0, 3, Script::Latin}}},
      {U"ab \u05D0\u05D1", {{0, 3, Script::Latin}, {3, 2, Script::Hebrew}}},
      {U"ab (\u0627\u0628) cd", {{0, 4, Script::Latin}, {4, 2, Script::Arabic}, {6, 4, Script::Latin}}},
      {U"(ab)", {{0, 4, Script::Latin}}},
  };
  for (const auto& f : faelle) {
    const auto cps = Codepunkte(f.text);
    EXPECT_EQ(ScriptItemizer::Itemize(cps), f.erwartet) << cps.size();
  }
  std::ostringstream aus;
  aus << ScriptRun{0, 3, Script::Latin};
  EXPECT_EQ(aus.str(), "ScriptRun { Start = 0, Length = 3, Script = Latin }");
}

TEST(ShapedGlyph, GleichheitUndDruckform) {
  EXPECT_EQ((ShapedGlyph{1, 2, 3, 4, 5}), (ShapedGlyph{1, 2, 3, 4, 5}));
  EXPECT_NE((ShapedGlyph{1, 2, 3, 4, 5}), (ShapedGlyph{1, 2, 3, 4, 6}));
  std::ostringstream aus;
  aus << ShapedGlyph{7, 0, -20, 0, 1};
  EXPECT_EQ(aus.str(), "ShapedGlyph { Glyph = 7, XAdvance = 0, XOffset = -20, YOffset = 0, Cluster = 1 }");
}

// Der Vorfilter der Klammern ändert nichts: jeder Codepunkt in Blöcken zu 48, zwischen Klammern
// aller Paare (geöffnet, geschlossen, verschachtelt) und Buchstaben verschiedener Skripte, wie die
// einfache Form.
TEST(ScriptItemizer, WieOhneVorfilterDerKlammern) {
  std::vector<std::int32_t> klammern;
  for (const auto& paar : tabellen::kKlammerpaare) {
    klammern.push_back(static_cast<std::int32_t>(paar.oeffnend));
    klammern.push_back(static_cast<std::int32_t>(paar.schliessend));
  }
  const std::int32_t buchstaben[] = {'a', 0x05D0, 0x0627, 0x0915, 0x4E00, '1', ' '};
  std::size_t k = 0, b = 0;
  for (std::int32_t start = 0; start < 0x110000; start += 48) {
    std::vector<std::int32_t> text;
    for (std::int32_t cp = start; cp < std::min(start + 48, 0x110000); ++cp) {
      text.push_back(cp);
      if (cp % 3 == 0)
        text.push_back(klammern[k++ % klammern.size()]);
      if (cp % 5 == 0)
        text.push_back(buchstaben[b++ % std::size(buchstaben)]);
    }
    ASSERT_EQ(ScriptItemizer::Itemize(text), test::SkriptlaeufeEinfach(text)) << start;
  }
}

}  // namespace
}  // namespace velmor::text

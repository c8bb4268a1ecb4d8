#include "text/ScriptItemizer.h"

#include <gtest/gtest.h>

#include <sstream>

#include "text/ShapedGlyph.h"
#include "text/UnicodeLaufTabellen.h"

namespace velmor::text {
namespace {

std::vector<std::int32_t> Codepunkte(std::u32string_view text) {
  return {text.begin(), text.end()};
}

TEST(ScriptItemizer, TabellenUndWerte) {
  EXPECT_EQ(Lauftabelle(tabellen::kSkripte, 1).Laeufe(), 1717u);
  EXPECT_EQ(Lauftabelle(tabellen::kIndischeKategorien, 2).Laeufe(), 1464u);
  // Die Verbindungsarten von Unicode 17.0 (DerivedJoiningType) ergeben 932 Läufe.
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

}  // namespace
}  // namespace velmor::text

#include "studio/protocol/StudioJson.h"

#include <gtest/gtest.h>

namespace velmor::studio::protocol {
namespace {

TEST(StudioJson, MeldungsArtReistAlsName) {
  const auto& art = StudioJson::MeldungsArt();
  EXPECT_EQ(art.AlsText(MeldungsArt::Warnung), "\"Warnung\"");
  struct Fall {
    std::string_view json;
    std::int32_t wert;
  };
  const Fall faelle[] = {{R"("Fehler")", 2}, {R"(" wARNUNG ")", 1}, {R"("0")", 0}, {"1", 1}, {"7", 7}};
  for (const auto& f : faelle)
    EXPECT_EQ(static_cast<std::int32_t>(art.LiesText(f.json)), f.wert) << f.json;
  for (std::string_view falsch : {R"("Hinweis")", "1.5", "true", R"("")"})
    EXPECT_THROW(art.LiesText(falsch), base::FormatFehler) << falsch;
  EXPECT_EQ(protocols::Druckform(MeldungsArt::Info), "Info");
}

TEST(StudioJson, AbbildungUndTextlisten) {
  const auto& abbildung = StudioJson::TextAbbildung();
  const Abbildung umgebung{{"PATH", "/bin"}, {"Leer", std::nullopt}, {"Ä b", "ü"}};
  EXPECT_EQ(abbildung.AlsText(umgebung), R"({"PATH":"/bin","Leer":null,"\u00C4 b":"\u00FC"})");
  const Abbildung gelesen = abbildung.LiesText(R"({"A":"1","A":"2","B":null})");
  ASSERT_TRUE(gelesen.Finde("A"));
  EXPECT_EQ(*gelesen.Finde("A"), "2");
  EXPECT_EQ(*gelesen.Finde("B"), std::nullopt);
  EXPECT_THROW(abbildung.LiesText(R"({"A":1})"), base::FormatFehler);

  const auto& texte = StudioJson::Texte();
  EXPECT_EQ(texte.AlsText(Feld<Textwert>{"a", std::nullopt}), R"(["a",null])");
  EXPECT_FALSE(texte.LiesText("null"));
  EXPECT_EQ(texte.LiesText(R"(["x",null])").size(), 2u);
}

}  // namespace
}  // namespace velmor::studio::protocol

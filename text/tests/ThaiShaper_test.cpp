#include "text/ThaiShaper.h"

#include <gtest/gtest.h>

#include "fonts/TrueTypeFont.h"
#include "fonts/tests/Schriftbau.h"
#include "text/TextShaper.h"
#include "text/tests/Skriptbau.h"

namespace velmor::text {
namespace {

using test::LookupBau;
using test::Puffer;

constexpr std::int32_t kKoKai = 0x0E01, kSaraAm = 0x0E33, kMaiEk = 0x0E48, kSaraU = 0x0E38, kSaraAa = 0x0E32;

// 1000 Einheiten je Geviert, Oberlänge 800, Unterlänge -200. Glyphen: 1 KO KAI (600, Rahmen bis
// 700 und ab -20), 2 NIKHAHIT (300, rechts hinter der Stiftstelle gezeichnet), 3 SARA AA (400, ohne
// Höhe), 4 MAI EK (200), 5 SARA U (250, nach links in den Rahmen der Basis gezeichnet).
// Mit Ankern: MAI EK (100, 500) an KO KAI (400, 900).
std::shared_ptr<const fonts::TrueTypeFont> ThaiSchrift(bool mitAnkern) {
  std::map<std::string, Puffer> tabellen = test::Rahmen({{0, 0, 0, 0},
                                                         {50, -20, 550, 700},
                                                         {0, 600, 200, 800},
                                                         {0, 0, 400, 0},
                                                         {0, 600, 150, 700},
                                                         {-300, -100, -200, 100}});
  if (mitAnkern)
    tabellen["GPOS"] = test::Tabelle(
        {{"mark", {0}}}, {LookupBau{4, 0, {test::MarkBase({{4, {100, 500}}}, {{1, {400, 900}}})}}});
  return test::SkriptSchrift({{kKoKai, 1}, {0x0E4D, 2}, {kSaraAa, 3}, {kMaiEk, 4}, {kSaraU, 5}},
                             {500, 600, 300, 400, 200, 250}, tabellen, 1000, 1);
}

struct Fall {
  std::vector<std::int32_t> cps;
  bool anker;
  std::vector<ShapedGlyph> glyphen;
  std::vector<int> tracking;
};

TEST(ThaiShaper, SaraAmMarkenUndHoehen) {
  const Fall faelle[] = {
      // SARA AM: NIKHAHIT ohne Vorschub mittig über KO KAI, beide Stücke zur SARA AM.
      {{kKoKai, kSaraAm}, false, {{1, 600, 0, 0, 0}, {2, 0, -450, 750, 0}, {3, 400, 0, 0, 0}}, {0, 1, 1}},
      // Untere und obere Marke an derselben Basis: unten der größere Wert aus Unterlänge und
      // Rahmen - Abstand, oben Rahmen + Abstand.
      {{kKoKai, kSaraU, kMaiEk},
       false,
       {{1, 600, 0, 0, 0}, {5, 0, -425, -70, 0}, {4, 0, -400, 750, 0}},
       {0, 1, 2}},
      // Basis ohne Höhe: Oberlänge + Abstand, unten 0 - Abstand.
      {{kSaraAa, kMaiEk, kSaraU},
       false,
       {{3, 400, 0, 0, 0}, {4, 0, -300, 850, 0}, {5, 0, -325, -50, 0}},
       {0, 1, 2}},
      // Eine Marke am Laufanfang bleibt stehen.
      {{kMaiEk, kKoKai}, false, {{4, 0, 0, 0, 0}, {1, 600, 0, 0, 0}}, {0, 1}},
      // Anker zählen von der Stiftstelle der Marke; SARA U ohne Anker läge auf der Basis und nimmt
      // die Rückfallregel, NIKHAHIT ohne Anker bleibt, wo die Schrift sie zeichnet.
      {{kKoKai, kMaiEk}, true, {{1, 600, 0, 0, 0}, {4, 0, -300, 400, 0}}, {0, 1}},
      {{kKoKai, kSaraU, kMaiEk},
       true,
       {{1, 600, 0, 0, 0}, {5, 0, -425, -70, 0}, {4, 0, -300, 400, 0}},
       {0, 1, 2}},
      {{kKoKai, 0x0E4D}, true, {{1, 600, 0, 0, 0}, {2, 0, 0, 0, 0}}, {0, 1}},
  };
  const auto ohne = ThaiSchrift(false), mit = ThaiSchrift(true);
  EXPECT_FALSE(ThaiShaper::For(*ohne)->HatAnker());
  for (const Fall& f : faelle) {
    std::vector<int> tracking;
    EXPECT_EQ(ThaiShaper::For(f.anker ? *mit : *ohne)->ShapePositionedTracked(f.cps, &tracking), f.glyphen)
        << ::testing::PrintToString(f.cps);
    EXPECT_EQ(tracking, f.tracking);
  }
  // Im Formen: NIKHAHIT und SARA AA tragen den Cluster der SARA AM, die Marken den ihrer Basis.
  const std::vector<std::int32_t> wort{kKoKai, kSaraAm, kKoKai, kSaraU, kMaiEk};
  std::vector<int> cluster;
  for (const ShapedGlyph& g : TextShaper::ShapeVisual(wort, ohne.get(), 0, false))
    cluster.push_back(g.Cluster);
  EXPECT_EQ(cluster, (std::vector<int>{0, 1, 1, 2, 2, 2}));
}

TEST(ThaiShaper, HoehenHaengenAmGeviert) {
  // 2048 Einheiten: Abstand 102; eine Glyphe außerhalb der Schrift hat keinen Rahmen.
  const auto font = test::SkriptSchrift({{kKoKai, 1}}, {500, 600},
                                        test::Rahmen({{0, 0, 0, 0}, {0, -10, 500, 1400}}), 2048, 1);
  const auto s = ThaiShaper::For(*font);
  EXPECT_EQ(s->AboveOffset(1), 1502);
  EXPECT_EQ(s->BelowOffset(1), -112);
  EXPECT_EQ(s->AboveOffset(99), 800 + 102);
  EXPECT_EQ(s->BelowOffset(99), -102);
}

// FreeSerif (fonts-freefont-ttf) hat für Thai eine Teiltabelle der unteren und eine der oberen
// Marken, beide mit Klasse 0. SARA U und SARA UU hingen am oberen Anker über der Basis (Versatz 521);
// hb-shape setzt sie an den unteren (Versatz 2, wie die Schrift sie schon zeichnet).
TEST(ThaiShaper, AnkerJeTeiltabelle) {
  const auto pfad = fonts::test::FindeSchrift("FreeSerif.ttf");
  if (!pfad)
    GTEST_SKIP() << "FreeSerif.ttf fehlt (fonts-freefont-ttf)";
  const auto bytes = fonts::test::LiesDatei(*pfad);
  const auto font = fonts::TrueTypeFont::Parse(*bytes);
  struct Fall {
    std::vector<std::int32_t> wort;
    int dx, dy;
  };
  // Die Versätze von hb-shape: ต + SARA U (unten), ก + MAI EK (oben).
  const Fall faelle[] = {{{0x0E15, 0x0E38}, -15, 2}, {{0x0E01, 0x0E48}, 11, -125}};
  for (const Fall& f : faelle) {
    const auto g = TextShaper::ShapeVisual(f.wort, font.get(), 0, false);
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(g[1].XOffset, f.dx) << std::hex << f.wort[1];
    EXPECT_EQ(g[1].YOffset, f.dy) << std::hex << f.wort[1];
  }
}

}  // namespace
}  // namespace velmor::text

// RelativePanel: die Bezugscodes je Eigenschaftskombination, Lagen und Wunsch als Tabelle, Kreise
// mit ihrer Signatur und der einmaligen Meldung je Zustandswechsel, die Grenze von 10000 Kindern,
// eine Kette von 10000 Bezügen, Bezüge nach aussen, der Schutz gegen Wiedereintritt und die
// Kapazität der Felder.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "base/Zufallsfolge.h"
#include "ui/core/tests/Fehlersenke.h"
#include "ui/core/tests/Testobjekte.h"
#include "ui/layout/RelativePanel.h"
#include "ui/layout/StackPanel.h"
#include "ui/layout/tests/Panelprobe.h"
#include "ui/layout/tests/Relativprobe.h"

namespace velmor::ui::test {
namespace {

using graphics::Rect;
using graphics::Size;
using RP = RelativePanel;

// Checks a panel whose children are placed by references to siblings and to the panel's edges.
// After a layout the tests read the resolved codes, the order of work, the cycle signature and the
// capacity from the panel, and the final places from the probe leaves. This helper adds equal
// leaves and returns them in child order, so an index in the list is the child's index in the
// panel. Reported errors go to a sink declared at the start of a test, before the layouts that may
// report. The long random test compares a panel laid out after every change with one laid out once
// at the end.
std::vector<Ref<Blatt>> Blaetter(Panel& panel, std::int32_t n, double breite = 10, double hoehe = 10) {
  std::vector<Ref<Blatt>> b;
  for (std::int32_t i = 0; i < n; ++i)
    b.push_back(NeuesBlatt(panel, breite, hoehe));
  return b;
}

TEST(RelativePanel, WertUndZugriffe) {
  auto panel = Neu<RelativePanel>();
  auto b = Blaetter(*panel, 2);
  EXPECT_EQ(RP::GetRightOf(b[0].get()), nullptr);
  RP::SetRightOf(b[0].get(), b[1].get());
  // The getter gives back the element that was set, not a code; codes arise during layout.
  EXPECT_EQ(RP::GetRightOf(b[0].get()), b[1]);
  EXPECT_EQ(Wertart<Elementbezug>::Text(Elementbezug(b[1].get())), "Blatt");
  // References are compared by their target, and one built from nullptr equals an empty one.
  // Setting the same target twice can thus be recognised as no change.
  EXPECT_EQ(Elementbezug(b[1].get()), Elementbezug(b[1].get()));
  EXPECT_NE(Elementbezug(b[0].get()), Elementbezug(b[1].get()));
  EXPECT_EQ(Elementbezug(), Elementbezug(nullptr));
  RP::SetAlignTopWithPanel(b[0].get(), true);
  EXPECT_TRUE(RP::GetAlignTopWithPanel(b[0].get()));
  std::string parameter;
  Meldung<base::ArgumentNullFehler>([&] { RP::SetBelow(nullptr, b[0].get()); }, &parameter);
  EXPECT_EQ(parameter, "element");
  Meldung<base::ArgumentNullFehler>([] { RP::SetAlignLeftWithPanel(nullptr, true); }, &parameter);
  EXPECT_EQ(parameter, "element");
  // Der Bezug hält sein Ziel nicht: ist es fort, ist er leer.
  {
    // The leaf belongs to no panel, so this block holds the only owning reference and the element
    // dies at its end.
    auto fremd = Neu<Blatt>();
    RP::SetLeftOf(b[1].get(), fremd.get());
  }
  EXPECT_EQ(RP::GetLeftOf(b[1].get()), nullptr);
}

TEST(RelativePanel, BezugscodesJeKombination) {
  // Kind 0 trägt die Eigenschaften, Kind 1 ist das Geschwister (Codes 2 gleiche, 3 gegenüber).
  using Setzer = std::function<void(UIElement*, UIElement*)>;
  struct Fall {
    const char* name;
    Setzer setze;
    // Slot order: left edge, right edge, horizontal centre, then top edge, bottom edge, vertical
    // centre. -1 means no reference and -2 the edge or centre of the panel.
    std::array<std::int32_t, 6> codes;
  };
  // Within one axis the panel's edge beats alignment with a sibling, and that beats RightOf,
  // LeftOf, Below and Above. A centre survives only if neither edge of its axis is bound by
  // something stronger. LeftOf fills the right edge (slot 1) with 3, since it meets the sibling's
  // opposite, left edge.
  const Fall faelle[] = {
      {"nichts", [](UIElement*, UIElement*) {}, {-1, -1, -1, -1, -1, -1}},
      {"RightOf und Below: gegenüberliegende Kante",
       [](UIElement* k, UIElement* s) {
         RP::SetRightOf(k, s);
         RP::SetBelow(k, s);
       },
       {3, -1, -1, 3, -1, -1}},
      {"LeftOf und Above",
       [](UIElement* k, UIElement* s) {
         RP::SetLeftOf(k, s);
         RP::SetAbove(k, s);
       },
       {-1, 3, -1, -1, 3, -1}},
      {"AlignLeftWith schlägt RightOf",
       [](UIElement* k, UIElement* s) {
         RP::SetRightOf(k, s);
         RP::SetAlignLeftWith(k, s);
         RP::SetAlignBottomWith(k, s);
       },
       {2, -1, -1, -1, 2, -1}},
      {"Panelkante schlägt alles",
       [](UIElement* k, UIElement* s) {
         RP::SetAlignLeftWith(k, s);
         RP::SetAlignLeftWithPanel(k, true);
         RP::SetAlignHorizontalCenterWith(k, s);
         RP::SetAlignBottomWithPanel(k, true);
         RP::SetAbove(k, s);
       },
       {-2, -1, -1, -1, -2, -1}},
      {"Mitte am Geschwister schlägt RightOf und LeftOf",
       [](UIElement* k, UIElement* s) {
         // The centre at a sibling clears both edges that RightOf and LeftOf would have bound, so
         // slots 0 and 1 are -1 and slot 2 holds the sibling.
         RP::SetRightOf(k, s);
         RP::SetLeftOf(k, s);
         RP::SetAlignHorizontalCenterWith(k, s);
         RP::SetAlignVerticalCenterWith(k, s);
       },
       {-1, -1, 2, -1, -1, 2}},
      {"Mitte am Panel",
       [](UIElement* k, UIElement*) {
         RP::SetAlignHorizontalCenterWithPanel(k, true);
         RP::SetAlignVerticalCenterWithPanel(k, true);
       },
       {-1, -1, -2, -1, -1, -2}},
      {"Mitte am Panel mit RightOf: ohne Mitte",
       [](UIElement* k, UIElement* s) {
         // The other way round from the centre at a sibling: a centre at the panel yields to
         // RightOf and Above, so slots 2 and 5 stay empty.
         RP::SetAlignHorizontalCenterWithPanel(k, true);
         RP::SetRightOf(k, s);
         RP::SetAlignVerticalCenterWithPanel(k, true);
         RP::SetAbove(k, s);
       },
       {3, -1, -1, -1, 3, -1}},
      {"eine Kante am Panel nimmt die Mitte am Geschwister",
       [](UIElement* k, UIElement* s) {
         RP::SetAlignRightWithPanel(k, true);
         RP::SetAlignHorizontalCenterWith(k, s);
         RP::SetAlignTopWith(k, s);
         RP::SetAlignVerticalCenterWith(k, s);
       },
       {-1, -2, -1, 2, -1, -1}},
      {"Bezug auf sich selbst wird als Kreis gebrochen, Panelkanten bleiben",
       [](UIElement* k, UIElement*) {
         // The child leads back to itself, a cycle of length one. Its sibling references are
         // dropped, whereas the panel edge needs no other child and remains as -2.
         RP::SetRightOf(k, k);
         RP::SetAlignBottomWithPanel(k, true);
       },
       {-1, -1, -1, -1, -2, -1}},
  };
  // Takes the report of the self-reference in the last row, which the layout hands out without
  // throwing.
  Fehlersenke senke;
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    auto panel = Neu<RelativePanel>();
    auto b = Blaetter(*panel, 2);
    f.setze(b[0].get(), b[1].get());
    ASSERT_TRUE(LayoutManager::Aktualisiere(panel.get(), 100, 100));
    // The codes exist only after a layout. The pointer leads to six consecutive numbers for child
    // 0.
    const std::int32_t* codes = panel->Bezuege(0);
    EXPECT_EQ((std::array<std::int32_t, 6>{codes[0], codes[1], codes[2], codes[3], codes[4], codes[5]}),
              f.codes);
  }
}

// One row of the layout table. The function sets the references once all children exist, so a
// child may refer to a later one; the rectangles follow child order.
struct Lagenfall {
  const char* name;
  std::vector<Size> kinder;
  std::function<void(std::vector<Ref<Blatt>>&)> setze;
  Size platz;
  Size wunsch;
  std::vector<Rect> lagen;
  bool festeGroesse = false;  // das Panel hat Width und Height gleich dem Platz
};

void Pruefe(const Lagenfall& f) {
  SCOPED_TRACE(f.name);
  auto panel = Neu<RelativePanel>();
  // With Width and Height given, the wish no longer tells anything about the children, so it is
  // not compared below and such a row may leave it empty.
  if (f.festeGroesse) {
    panel->SetWidth(f.platz.Width);
    panel->SetHeight(f.platz.Height);
  }
  std::vector<Ref<Blatt>> b;
  for (const Size& s : f.kinder)
    b.push_back(NeuesBlatt(*panel, s.Width, s.Height));
  f.setze(b);
  ASSERT_TRUE(LayoutManager::Aktualisiere(panel.get(), f.platz.Width, f.platz.Height));
  if (!f.festeGroesse) {
    EXPECT_EQ(panel->UngekappterBedarf(), f.wunsch);
  }
  for (std::size_t i = 0; i < f.lagen.size(); ++i)
    EXPECT_EQ(b[i]->Endlage(), f.lagen[i]) << "Kind " << i;
}

TEST(RelativePanel, LagenUndWunsch) {
  using K = std::vector<Ref<Blatt>>;
  // The wish is computed from the children and may be smaller than the space, while edges are
  // taken from the final size. Two bound edges fix the width whatever the child wishes: 300
  // between both panel edges, with a wish of 50.
  const Lagenfall faelle[] = {
      {"ohne Eigenschaften links oben im Wunsch; Wunsch ist das Grösste",
       {{30, 10}, {50, 20}},
       [](K&) {},
       {300, 200},
       {50, 20},
       {{0, 0, 30, 10}, {0, 0, 50, 20}}},
      {"ohne Eigenschaften auf die Endgrösse geschnitten",
       {{150, 10}},
       [](K&) {},
       {100, 100},
       {},
       {{0, 0, 100, 10}},
       true},
      {"AlignRightWithPanel auf 300",
       {{50, 10}},
       [](K& b) { RP::SetAlignRightWithPanel(b[0].get(), true); },
       {300, 100},
       {50, 10},
       {{250, 0, 50, 10}}},
      {"links und rechts am Panel: gestreckt",
       {{50, 10}},
       [](K& b) {
         RP::SetAlignLeftWithPanel(b[0].get(), true);
         RP::SetAlignRightWithPanel(b[0].get(), true);
       },
       {300, 100},
       {50, 10},
       {{0, 0, 300, 10}}},
      {"B RightOf A",
       {{100, 10}, {40, 30}},
       [](K& b) { RP::SetRightOf(b[1].get(), b[0].get()); },
       {300, 100},
       {140, 30},
       {{0, 0, 100, 10}, {100, 0, 40, 30}}},
      {"B LeftOf A, A rechts am Panel",
       {{50, 10}, {40, 10}},
       [](K& b) {
         // A ends at 300, so it starts at 250; B's right edge is there and it starts at 250 - 40 =
         // 210. Together they need 50 + 40 = 90.
         RP::SetAlignRightWithPanel(b[0].get(), true);
         RP::SetLeftOf(b[1].get(), b[0].get());
       },
       {300, 100},
       {90, 10},
       {{250, 0, 50, 10}, {210, 0, 40, 10}}},
      {"mittig am Panel; mit RightOf nicht mehr",
       {{100, 10}, {50, 10}, {50, 10}},
       [](K& b) {
         // (300 - 50) / 2 = 125 for child 1. Child 2 loses its centre through RightOf and begins
         // at A's right edge, 100.
         RP::SetAlignHorizontalCenterWithPanel(b[1].get(), true);
         RP::SetAlignHorizontalCenterWithPanel(b[2].get(), true);
         RP::SetRightOf(b[2].get(), b[0].get());
       },
       {300, 100},
       {150, 10},
       {{0, 0, 100, 10}, {125, 0, 50, 10}, {100, 0, 50, 10}}},
      {"Mitte an A schlägt RightOf und LeftOf",
       {{100, 10}, {40, 10}},
       [](K& b) {
         RP::SetRightOf(b[1].get(), b[0].get());
         RP::SetLeftOf(b[1].get(), b[0].get());
         // A's centre lies at 50, so the 40 wide child starts at 50 - 20 = 30, over A instead of
         // beside it.
         RP::SetAlignHorizontalCenterWith(b[1].get(), b[0].get());
       },
       {300, 100},
       {100, 10},
       {{0, 0, 100, 10}, {30, 0, 40, 10}}},
      {"zwischen zwei Geschwistern gestreckt",
       {{50, 10}, {50, 10}, {10, 10}},
       [](K& b) {
         // The third child gets the gap from 50 to 250, hence 200. The wish counts its own 10
         // instead: 50 + 10 + 50 = 110.
         RP::SetAlignRightWithPanel(b[1].get(), true);
         RP::SetRightOf(b[2].get(), b[0].get());
         RP::SetLeftOf(b[2].get(), b[1].get());
       },
       {300, 100},
       {110, 10},
       {{0, 0, 50, 10}, {250, 0, 50, 10}, {50, 0, 200, 10}}},
      // Kind 0 ist mittig an Kind 2 (unten am Panel) und bekommt nur so viel, wie bis zum Rand passt.
      {"senkrecht: AlignTopWith schlägt Below, unten und mittig am Panel, Mitte an einem Geschwister",
       {{10, 40}, {10, 20}, {10, 30}, {10, 10}},
       [](K& b) {
         RP::SetBelow(b[1].get(), b[0].get());
         RP::SetAlignBottomWithPanel(b[2].get(), true);
         RP::SetAlignVerticalCenterWithPanel(b[3].get(), true);
         RP::SetAlignTopWith(b[1].get(), b[2].get());
         // Child 2 occupies 170 to 200, so its centre is 185, with 15 left to the lower edge.
         // Child 0 would like 40 around this centre but gets 2 × 15 = 30, from 170 to 200.
         RP::SetAlignVerticalCenterWith(b[0].get(), b[2].get());
       },
       {100, 200},
       {10, 35},
       {{0, 170, 10, 30}, {0, 170, 10, 20}, {0, 170, 10, 30}, {0, 95, 10, 10}}},
      {"Above an einem Kind unten am Panel",
       {{10, 40}, {10, 20}},
       [](K& b) {
         RP::SetAlignBottomWithPanel(b[0].get(), true);
         RP::SetAbove(b[1].get(), b[0].get());
       },
       {100, 200},
       {10, 60},
       {{0, 160, 10, 40}, {0, 140, 10, 20}}},
      {"linke Kante an einem rechts gebundenen Geschwister: beide auf dessen Breite",
       {{100, 10}, {20, 10}},
       [](K& b) {
         RP::SetAlignRightWithPanel(b[1].get(), true);
         // Child 1 starts at 300 - 20 = 280. Child 0 shares this left edge, has only 20 up to the
         // panel's edge and gets that instead of its 100.
         RP::SetAlignLeftWith(b[0].get(), b[1].get());
       },
       {300, 100},
       {20, 10},
       {{280, 0, 20, 10}, {280, 0, 20, 10}}},
  };
  for (const Lagenfall& f : faelle)
    Pruefe(f);

  // Unendliche Breite: das beidseitig gebundene Kind behält beim Messen seinen Wunsch.
  auto panel = Neu<RelativePanel>();
  auto b = Blaetter(*panel, 1, 50, 10);
  RP::SetAlignLeftWithPanel(b[0].get(), true);
  RP::SetAlignRightWithPanel(b[0].get(), true);
  ASSERT_TRUE(LayoutManager::Aktualisiere(panel.get(), INFINITY, 100));
  EXPECT_EQ(b[0]->GemessenMit, (Size{INFINITY, 100}));
  EXPECT_EQ(panel->UngekappterBedarf(), (Size{50, 10}));
  // The final width is the wish here, 50, so the binding to both edges yields the same 50 and no
  // infinite width.
  EXPECT_EQ(b[0]->Endlage(), (Rect{0, 0, 50, 10}));
  // Ein Kind mit linker Kante bei 100 auf 300 bekommt 200 zum Messen.
  auto p2 = Neu<RelativePanel>();
  auto c = Blaetter(*p2, 2, 100, 10);
  RP::SetRightOf(c[1].get(), c[0].get());
  ASSERT_TRUE(LayoutManager::Aktualisiere(p2.get(), 300, 100));
  // 300 - 100 = 200: the space for measuring depends on the sibling's measured width, so the
  // referenced child must be measured first.
  EXPECT_EQ(c[1]->GemessenMit, (Size{200, 100}));
}

TEST(RelativePanel, KreisEinmalJeZustandGemeldet) {
  Fehlersenke senke;
  auto panel = Neu<RelativePanel>();
  auto b = Blaetter(*panel, 3, 40, 10);
  RP::SetRightOf(b[0].get(), b[1].get());
  RP::SetRightOf(b[1].get(), b[0].get());
  RP::SetAlignBottomWithPanel(b[1].get(), true);
  // Without the invalidation a repeated pass would have nothing to do. The ASSERT is allowed here
  // because the lambda returns nothing; on failure it leaves only the lambda.
  const auto layout = [&] {
    panel->InvalidateMeasure();
    ASSERT_TRUE(LayoutManager::Aktualisiere(panel.get(), 200, 100));
  };
  layout();
  ASSERT_EQ(senke.Anzahl(), 1u);
  EXPECT_EQ(senke.Meldungen()[0], RP::kKreisMeldung);
  // The cycle arrives as a stored exception in the sink; the layout itself went through and
  // returned true.
  EXPECT_THROW(std::rethrow_exception(senke.Fehler()[0]), base::UngueltigeOperationFehler);
  // Beide verlieren den Bezug zum Geschwister, die Panelkante bleibt.
  EXPECT_EQ(b[0]->Endlage(), (Rect{0, 0, 40, 10}));
  EXPECT_EQ(b[1]->Endlage(), (Rect{0, 90, 40, 10}));
  // Die Signatur: der Stapel vom Ziel bis oben, hier Kind 0, dann Kind 1.
  const auto id = [&](std::size_t i) {
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(b[i].get()));
  };
  // Each step multiplies by 1000003 and adds the address plus one, wrapping modulo 2^64. With
  // addresses 10 and 20 this would be 11 × 1000003 + 21 = 11000054, and the set lowest bit makes
  // it 11000055. That bit keeps a signature from ever being 0, the value for no cycle.
  const std::uint64_t sig = (id(0) + 1) * 1000003u + id(1) + 1;
  EXPECT_EQ(panel->Kreis(), static_cast<std::int64_t>(sig | 1));

  // Three more layouts find the same signature, so the count stays at 1.
  for (int i = 0; i < 3; ++i)
    layout();
  EXPECT_EQ(senke.Anzahl(), 1u);

  // Ein anderer Kreis wird gemeldet, auch ohne Layout ohne Kreis dazwischen.
  RP::SetRightOf(b[1].get(), b[2].get());
  // Now 0 leads to 1, 1 to 2 and 2 back to 0. The signature takes in three children instead of two
  // and differs from the remembered one.
  RP::SetRightOf(b[2].get(), b[0].get());
  layout();
  EXPECT_EQ(senke.Anzahl(), 2u);
  layout();
  EXPECT_EQ(senke.Anzahl(), 2u);

  // Ohne Kreis kein Befund; danach meldet derselbe Kreis wieder.
  RP::SetRightOf(b[2].get(), nullptr);
  layout();
  EXPECT_EQ(panel->Kreis(), 0);
  // The references are a plain chain again: child 2 at 0, child 1 at 40, child 0 at 80.
  EXPECT_EQ(b[0]->Endlage().X, 80);
  EXPECT_EQ(senke.Anzahl(), 2u);
  RP::SetRightOf(b[2].get(), b[0].get());
  layout();
  // The layout without a cycle has reset the remembered signature, so a cycle already seen earlier
  // counts as new.
  EXPECT_EQ(senke.Anzahl(), 3u);
}

TEST(RelativePanel, GrenzeVon10000Kindern) {
  Fehlersenke senke;
  auto panel = Neu<RelativePanel>();
  // One child more than the panel works with; the last in child order is the surplus one.
  auto b = Blaetter(*panel, RP::kMaxKinder + 1, 3, 2);
  Ref<Blatt> letztes = b.back();
  // Ein Bezug auf das überzählige Kind zählt nicht; es selbst liegt links oben.
  RP::SetRightOf(b[0].get(), letztes.get());
  RP::SetAlignRightWithPanel(letztes.get(), true);
  // Shows that the children below the limit keep their references: 400 - 2 = 398.
  RP::SetAlignBottomWithPanel(b[5].get(), true);
  ASSERT_TRUE(LayoutManager::Aktualisiere(panel.get(), 500, 400));
  ASSERT_EQ(senke.Anzahl(), 1u);
  EXPECT_EQ(senke.Meldungen()[0],
            "Das RelativePanel hat mehr als 10000 Kinder; die weiteren liegen ohne Bezüge links oben.");
  // The surplus child is measured without limits, because no edge restricts it.
  EXPECT_EQ(letztes->GemessenMit, (Size{INFINITY, INFINITY}));
  EXPECT_EQ(letztes->Endlage(), (Rect{0, 0, 3, 2}));
  EXPECT_EQ(b[0]->Endlage(), (Rect{0, 0, 3, 2}));
  EXPECT_EQ(b[5]->Endlage(), (Rect{0, 398, 3, 2}));
  EXPECT_EQ(panel->Anzahl(), RP::kMaxKinder);
  // The fields stop growing at the limit, although the panel has one child more.
  EXPECT_EQ(panel->Kapazitaet(), RP::kMaxKinder);
  panel->InvalidateMeasure();
  // The child count is still above the limit and the state unchanged, so the second measurement
  // reports nothing.
  ASSERT_TRUE(LayoutManager::Aktualisiere(panel.get(), 500, 400));
  EXPECT_EQ(senke.Anzahl(), 1u);

  // Unter der Grenze vergessen, darüber wieder gemeldet.
  panel->Children().Remove(letztes);
  ASSERT_TRUE(LayoutManager::Aktualisiere(panel.get(), 500, 400));
  EXPECT_EQ(senke.Anzahl(), 1u);
  // The removed leaf can be added again because the test's own references keep it alive, as they
  // do for the leaves after Clear below.
  panel->Children().Add(letztes);
  ASSERT_TRUE(LayoutManager::Aktualisiere(panel.get(), 500, 400));
  EXPECT_EQ(senke.Anzahl(), 2u);

  // Fast alle fort: die Felder schrumpfen.
  panel->Children().Clear();
  for (std::size_t i = 0; i < 10; ++i)
    panel->Children().Add(b[i]);
  ASSERT_TRUE(LayoutManager::Aktualisiere(panel.get(), 500, 400));
  // 10 children use less than a quarter of 10000 places, so the capacity falls to twice the need,
  // 20.
  EXPECT_EQ(panel->Kapazitaet(), 20);
}

TEST(RelativePanel, LangeKetteOhneTiefeRekursion) {
  // Kind i liegt rechts von Kind i + 1 und unter ihm: die Suche steigt vom ersten Kind 10000 tief.
  constexpr std::int32_t n = 10000;
  auto panel = Neu<RelativePanel>();
  auto b = Blaetter(*panel, n, 1, 2);
  // Stops before the last child, which has no reference and becomes the start of the chain at the
  // origin.
  for (std::int32_t i = 0; i + 1 < n; ++i) {
    RP::SetRightOf(b[static_cast<std::size_t>(i)].get(), b[static_cast<std::size_t>(i + 1)].get());
    RP::SetBelow(b[static_cast<std::size_t>(i)].get(), b[static_cast<std::size_t>(i + 1)].get());
  }
  // Unlimited space in both directions, so nothing is cut and the wish is the full extent: 10000 ×
  // 1 wide and 10000 × 2 high.
  ASSERT_TRUE(LayoutManager::Aktualisiere(panel.get(), INFINITY, INFINITY));
  EXPECT_EQ(panel->UngekappterBedarf(), (Size{n, 2 * n}));
  // Child 5000 has 4999 children before it in the chain and thus lies at 4999, 9998.
  for (std::int32_t i : {0, 1, 5000, n - 1})
    EXPECT_EQ(b[static_cast<std::size_t>(i)]->Endlage(),
              (Rect{double(n - 1 - i), double(2 * (n - 1 - i)), 1, 2}));
  // A child comes after those it refers to, so the end of the chain is worked on first, though it
  // is last in child order.
  EXPECT_EQ(panel->Reihenfolge().front(), n - 1);
  EXPECT_EQ(panel->Kreis(), 0);
}

TEST(RelativePanel, BezuegeNachAussenZaehlenNicht) {
  auto panel = Neu<RelativePanel>();
  auto anderes = Neu<StackPanel>();
  auto drinnen = Blaetter(*panel, 1, 20, 10);
  auto draussen = Blaetter(*anderes, 1, 500, 300);
  auto lose = Neu<Blatt>();
  lose->Wunsch = Size{70, 70};
  RP::SetRightOf(drinnen[0].get(), draussen[0].get());
  RP::SetBelow(drinnen[0].get(), lose.get());
  // The panel is no child of its own, so this reference counts as little as those to a leaf in
  // another panel or without a parent.
  RP::SetAlignHorizontalCenterWith(drinnen[0].get(), panel.get());
  // Laid out first so that the foreign leaf has a place and a size. If its reference were counted
  // by mistake, the inner child would move to the right and show it.
  ASSERT_TRUE(LayoutManager::Aktualisiere(anderes.get(), 1000, 1000));
  ASSERT_TRUE(LayoutManager::Aktualisiere(panel.get(), 300, 200));
  EXPECT_EQ(drinnen[0]->Endlage(), (Rect{0, 0, 20, 10}));
  EXPECT_EQ(panel->UngekappterBedarf(), (Size{20, 10}));
  const std::int32_t* codes = panel->Bezuege(0);
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(codes[i], RP::kKein);
  // Wird das fremde Element ein Kind, zählt der Bezug.
  anderes->Children().Remove(draussen[0]);
  panel->Children().Add(draussen[0]);
  ASSERT_TRUE(LayoutManager::Aktualisiere(panel.get(), 1000, 1000));
  // The leaf now lies at the left with its 500, and the RightOf set long before takes effect
  // without being set again. The reference to the leaf without a parent still counts for nothing.
  EXPECT_EQ(drinnen[0]->Endlage().X, 500);
}

// Misst und ordnet beim eigenen Messen und Anordnen sein Elternpanel erneut, mit anderem Platz.
class Wiederkehrer : public Blatt {
 public:
  static const Typ& KlassenTyp() {
    static const Typ typ("Wiederkehrer", &Blatt::KlassenTyp());
    return typ;
  }
  const Typ& TypVon() const noexcept override { return KlassenTyp(); }
  // Set by the test before the first layout and not owned; both overrides below use it without a
  // check.
  UIElement* Eltern = nullptr;

 protected:
  Size MeasureCore(double b, double h) override {
    const Size s = Blatt::MeasureCore(b, h);
    // One more in each direction, so the parent cannot answer the call as a repetition of the same
    // measurement and would have to start a real one.
    Eltern->Measure(b + 1, h + 1);
    return s;
  }
  void ArrangeCore(double x, double y, double b, double h) override {
    Blatt::ArrangeCore(x, y, b, h);
    // Comes after the leaf's own arranging, so the counter and the place are already set when the
    // parent is called again.
    Eltern->Arrange(0, 0, b + 1, h + 1);
  }
};

TEST(RelativePanel, WiedereintrittTutNichts) {
  auto panel = Neu<Gezaehlt<RelativePanel>>();
  auto k = Neu<Wiederkehrer>();
  k->Wunsch = Size{30, 20};
  k->Eltern = panel.get();
  panel->Children().Add(k);
  LayoutManager::Aktualisiere(panel.get(), 100, 100);
  // One measurement and one arrangement mean that the panel turned the nested calls away.
  // Otherwise leaf and panel would call each other without end.
  EXPECT_EQ(k->Messungen, 1);
  EXPECT_EQ(k->Anordnungen, 1);
  EXPECT_EQ(k->Endlage(), (Rect{0, 0, 30, 20}));
}

// Zwei Panels erleben dieselbe zufällige Folge von Änderungen (Bezüge, auch auf Fremde und im Kreis,
// Panelkanten, Einfügen, Entfernen, Verschieben, Zusammenklappen). Das eine wird nach jeder Änderung
// gelegt und übernimmt, was unverändert blieb; das andere sammelt nur einmal am Ende: Codes,
// Reihenfolge, Kreis und Lagen müssen gleich sein.
TEST(RelativePanel, UebernommeneBezuegeGleichNeuGesammelten) {
  // Cycles come up by chance here; the sink takes their reports.
  Fehlersenke senke;
  for (std::uint64_t saat = 1; saat <= 40; ++saat) {
    SCOPED_TRACE(testing::Message() << "Saat " << saat);
    base::Zufallsfolge z(saat);
    const auto zahl = [&](std::uint64_t n) { return (z.Naechste() >> 33) % n; };
    // The list repeats the order of the panel's children, so each change below is made in both.
    // Index i then means the same child in the list and in the panel.
    struct Seite {
      Ref<RelativePanel> panel = Neu<RelativePanel>();
      std::vector<Ref<Blatt>> kinder, fremde;
    };
    Seite seiten[2];
    for (Seite& s : seiten) {
      for (int i = 0; i < 12; ++i)
        s.kinder.push_back(NeuesBlatt(*s.panel, 5 + i, 3 + i % 4));
      for (int i = 0; i < 2; ++i)
        s.fremde.push_back(Neu<Blatt>());
    }
    for (int schritt = 0; schritt < 80; ++schritt) {
      // All four numbers are drawn once per step, before the loop over the two sides and whether
      // or not they are needed. Both panels get the same change, and the sequence stays in step.
      const std::uint64_t art = zahl(8), a = zahl(64), b = zahl(64), c = zahl(64);
      for (Seite& s : seiten) {
        const std::size_t n = s.kinder.size();
        // Without children only inserting makes sense, and the other kinds would take a remainder
        // by 0. Both sides have the same number of children, so both skip the step.
        if (n == 0 && art != 3)
          continue;
        UIElement* k = n ? s.kinder[a % n].get() : nullptr;
        switch (art) {
          case 0:
          case 1: {
            // One in eight draws clears the reference and one in eight points to a stranger. The
            // rest hit a child, possibly k itself, which gives a cycle.
            UIElement* ziel = b % 8 == 0   ? nullptr
                              : b % 8 == 1 ? s.fremde[c % 2].get()
                                           : s.kinder[b % n].get();
            kBezuege[c % std::size(kBezuege)](k, ziel);
            break;
          }
          case 2:
            kKanten[b % std::size(kKanten)](k, c % 3 != 0);
            break;
          case 3: {
            auto neu = Neu<Blatt>();
            neu->Wunsch = Size{double(1 + b % 9), double(1 + c % 5)};
            // n + 1 positions are possible, the last being the end: with 12 children a number from
            // 0 to 12.
            const auto stelle = static_cast<std::int32_t>(n ? a % (n + 1) : 0);
            s.panel->Children().Insert(stelle, neu);
            s.kinder.insert(s.kinder.begin() + stelle, neu);
            break;
          }
          case 4: {
            s.panel->Children().Remove(s.kinder[a % n]);
            s.kinder.erase(s.kinder.begin() + static_cast<std::ptrdiff_t>(a % n));
            break;
          }
          case 5: {
            // Verschieben: entfernen und anderswo einfügen.
            Ref<Blatt> kind = s.kinder[a % n];
            // The local reference keeps the child alive while neither the panel nor the list holds
            // it.
            s.panel->Children().Remove(kind);
            s.kinder.erase(s.kinder.begin() + static_cast<std::ptrdiff_t>(a % n));
            // After the removal n - 1 children remain, so 0 to n - 1 covers every position
            // including the end.
            const auto stelle = static_cast<std::int32_t>(b % n);
            s.panel->Children().Insert(stelle, kind);
            s.kinder.insert(s.kinder.begin() + stelle, kind);
            break;
          }
          case 6:
            k->SetVisibility(b % 2 ? Visibility::Collapsed : Visibility::Visible);
            break;
          default:
            // Ein Fremder wird Kind (und ein Bezug auf ihn zählt ab jetzt).
            if (s.fremde[c % 2]->VisualParent() == nullptr) {
              // The check for a parent prevents adding a stranger twice. If it has been removed in
              // the meantime, it can come in again.
              s.panel->Children().Add(s.fremde[c % 2]);
              s.kinder.push_back(s.fremde[c % 2]);
            }
            break;
        }
      }
      // Only the first panel is laid out here, after each step; it has to carry its codes over
      // from one state to the next.
      ASSERT_TRUE(LayoutManager::Aktualisiere(seiten[0].panel.get(), 400, 300));
    }
    // The first layout of the second panel: it has nothing to carry over and reads all references
    // afresh.
    ASSERT_TRUE(LayoutManager::Aktualisiere(seiten[1].panel.get(), 400, 300));
    RelativePanel &a = *seiten[0].panel, &b = *seiten[1].panel;
    ASSERT_EQ(a.Anzahl(), b.Anzahl());
    for (std::int32_t i = 0; i < a.Anzahl(); ++i) {
      for (int c = 0; c < 6; ++c)
        EXPECT_EQ(a.Bezuege(i)[c], b.Bezuege(i)[c]) << "Kind " << i << ", Code " << c;
      EXPECT_EQ(seiten[0].kinder[static_cast<std::size_t>(i)]->Endlage(),
                seiten[1].kinder[static_cast<std::size_t>(i)]->Endlage())
          << "Kind " << i;
    }
    EXPECT_EQ(a.Reihenfolge(), b.Reihenfolge());
    // The signature is made from addresses, which differ between the two panels, so only whether
    // there is a cycle can be compared.
    EXPECT_EQ(a.Kreis() != 0, b.Kreis() != 0);
    // Stops after the first seed that fails; its number is in the trace, and later seeds would
    // only add to the output.
    if (HasFailure())
      return;
  }
}

TEST(RelativePanel, KapazitaetDerFelder) {
  struct Fall {
    std::int32_t alt, n, neu;
  };
  // Growth takes the largest of 16, double and the need, at most 10000: 5000 for 9000 becomes
  // 10000. Shrinking starts above 1024 and below a quarter: 2048 keeps its size with 512, but
  // falls to 2 × 511 = 1022 with 511, and never below 16. An empty panel that had nothing stays at
  // 0.
  const Fall faelle[] = {
      {0, 0, 0},           {0, 1, 16},        {16, 17, 32},      {16, 100, 100}, {5000, 9000, 10000},
      {1024, 1, 1024},     {2048, 512, 2048}, {2048, 511, 1022}, {2048, 0, 16},  {10000, 10000, 10000},
      {10000, 2499, 4998}, {40, 40, 40},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(RP::NeueKapazitaet(f.alt, f.n), f.neu) << f.alt << " für " << f.n;
}

}  // namespace
}  // namespace velmor::ui::test

// FlexLayout: die Werttypen mit Textform, Gleichheit und Prüfung; Wunsch und Lage jedes Kinds als
// Tabelle über Reihenfolge, Grundgrösse, Wachsen und Schrumpfen, Umbruch, die Verteilung längs
// und quer, umgekehrte Richtungen und die Ausrichtung je Kind; zusammengeklappte Kinder.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "ui/core/tests/Testobjekte.h"
#include "ui/layout/FlexLayout.h"
#include "ui/layout/StackPanel.h"
#include "ui/layout/tests/Panelprobe.h"

namespace velmor::ui::test {
namespace {

using graphics::Rect;
using graphics::Size;

// Checks the value types on their own first, then the property setters: a refused value has to
// throw and leave the stored one as it was. The limits that are still allowed are set at the end.
TEST(FlexTypen, TextGleichheitUndPruefung) {
  EXPECT_EQ(Wertart<FlexDirection>::Text(FlexDirection::ColumnReverse), "ColumnReverse");
  EXPECT_EQ(Wertart<FlexWrap>::Text(FlexWrap::Reverse), "Reverse");
  EXPECT_EQ(Wertart<FlexJustify>::Text(FlexJustify::SpaceEvenly), "SpaceEvenly");
  EXPECT_EQ(Wertart<FlexAlignItems>::Text(FlexAlignItems::Start), "Start");
  EXPECT_EQ(Wertart<FlexAlignSelf>::Text(FlexAlignSelf::Auto), "Auto");
  EXPECT_EQ(Wertart<FlexAlignContent>::Text(FlexAlignContent::SpaceBetween), "SpaceBetween");
  // A number without an enumerator prints as that number instead of failing, which lets error
  // messages quote invalid values.
  EXPECT_EQ(Wertart<FlexAlignContent>::Text(static_cast<FlexAlignContent>(7)), "7");
  EXPECT_EQ(Wertart<FlexAlignSelf>::Name, "FlexAlignSelf");
  // Checked at compile time: widening the underlying type of either enum stops the build.
  static_assert(sizeof(FlexDirection) == 1 && sizeof(FlexAlignContent) == 1);

  EXPECT_EQ(Druckform(FlexBasis()), "FlexBasis { Length = NaN, IsRelative = False, IsAuto = True }");
  EXPECT_EQ(Wertart<FlexBasis>::Text(FlexBasis(0.5, true)),
            "FlexBasis { Length = 0.5, IsRelative = True, IsAuto = False }");
  // NaN never equals itself in a floating-point comparison, so comparing the lengths with a bare
  // == would make two automatic bases unequal. Equality has to treat NaN as a match.
  EXPECT_EQ(FlexBasis(), FlexBasis(NAN));
  // The relative flag still counts when both lengths are NaN, just as it separates 1 from 100
  // percent in the next line.
  EXPECT_NE(FlexBasis(), FlexBasis(NAN, true));
  EXPECT_NE(FlexBasis(1), FlexBasis(1, true));
  EXPECT_EQ(FlexBasis(30), FlexBasis(30, false));

  auto panel = Neu<FlexLayout>();
  auto kind = NeuesBlatt(*panel, 1, 1);
  // A raw pointer for the many setter calls below; kind keeps the leaf alive while the lambdas use
  // it.
  UIElement* k = kind.get();
  struct Fall {
    const char* name;
    std::function<void()> aufruf;
  };
  // Each entry holds one call that must be refused. The numeric entries break a range or are not
  // finite, and the enum entries cast a number that names no enumerator. The lambdas capture by
  // reference, so they may run only inside this test.
  const Fall abgewiesen[] = {
      {"Anteil über 1", [&] { FlexLayout::SetBasis(k, FlexBasis(1.5, true)); }},
      {"negative Länge", [&] { FlexLayout::SetBasis(k, FlexBasis(-1)); }},
      {"unendliche Länge", [&] { FlexLayout::SetBasis(k, FlexBasis(INFINITY)); }},
      {"Grow negativ", [&] { FlexLayout::SetGrow(k, -1); }},
      {"Grow unendlich", [&] { FlexLayout::SetGrow(k, INFINITY); }},
      {"Shrink NaN", [&] { FlexLayout::SetShrink(k, NAN); }},
      {"AlignSelf 5", [&] { FlexLayout::SetAlignSelf(k, static_cast<FlexAlignSelf>(5)); }},
      {"Direction 4", [&] { panel->SetDirection(static_cast<FlexDirection>(4)); }},
      {"Wrap 3", [&] { panel->SetWrap(static_cast<FlexWrap>(3)); }},
      {"JustifyContent 6", [&] { panel->SetJustifyContent(static_cast<FlexJustify>(6)); }},
      {"AlignItems 4", [&] { panel->SetAlignItems(static_cast<FlexAlignItems>(4)); }},
      {"AlignContent 7", [&] { panel->SetAlignContent(static_cast<FlexAlignContent>(7)); }},
  };
  for (const Fall& f : abgewiesen) {
    SCOPED_TRACE(f.name);
    EXPECT_THROW(f.aufruf(), base::ArgumentFehler);
  }
  // The message quotes the value in its printed form and names the property with its class, so
  // changing the text form of FlexBasis changes this message too.
  EXPECT_EQ(Meldung<base::ArgumentFehler>([&] { FlexLayout::SetBasis(k, FlexBasis(1.5, true)); }),
            "Der Wert „FlexBasis { Length = 1.5, IsRelative = True, IsAuto = False }“ ist für "
            "FlexLayout.Basis ungültig.");
  // Die vorigen Werte bleiben.
  EXPECT_TRUE(FlexLayout::GetBasis(k).IsAuto());
  // No valid value was set before, so 0 for Grow and 1 for Shrink are the defaults. The struct
  // Kind below repeats them.
  EXPECT_EQ(FlexLayout::GetGrow(k), 0);
  EXPECT_EQ(FlexLayout::GetShrink(k), 1);
  EXPECT_EQ(panel->Direction(), FlexDirection::Row);
  // Both bounds are inclusive: a share of exactly 1 and a fixed length of 0 are accepted. A throw
  // here would fail the test.
  FlexLayout::SetBasis(k, FlexBasis(1, true));
  FlexLayout::SetBasis(k, FlexBasis(0));
  std::string parameter;
  // Only the parameter name matters here, so the returned message is dropped.
  Meldung<base::ArgumentNullFehler>([] { FlexLayout::SetOrder(nullptr, 1); }, &parameter);
  EXPECT_EQ(parameter, "element");
}

// One child of a table row. The defaults match those of the attached properties, so {20, 5}
// describes a child with nothing special set. Designated initialisers must follow the declaration
// order, so moving a field breaks the tables that name fields.
struct Kind {
  double breite, hoehe;
  std::int32_t order = 0;
  double grow = 0, shrink = 1;
  FlexAlignSelf selbst = FlexAlignSelf::Auto;
  FlexBasis basis{};
  bool zusammengeklappt = false;
};

// One table row. lagen is indexed like kinder, in order of insertion, even where Order or a
// reversed direction places the children differently. wunsch is the panel's desired size before it
// is cut to platz. The fields after lagen default to a single row, packed at the start and
// stretched across.
struct Fall {
  const char* name;
  std::vector<Kind> kinder;
  Size platz;
  Size wunsch;
  std::vector<Rect> lagen;
  FlexDirection richtung = FlexDirection::Row;
  FlexWrap umbruch = FlexWrap::NoWrap;
  FlexJustify laengs = FlexJustify::Start;
  FlexAlignItems quer = FlexAlignItems::Stretch;
  FlexAlignContent inhalt = FlexAlignContent::Stretch;
};

// Builds a fresh panel for the row, runs one layout and compares the desired size and every final
// place. No state passes from one row to the next.
void Pruefe(const Fall& f) {
  SCOPED_TRACE(f.name);
  auto panel = Neu<FlexLayout>();
  panel->SetDirection(f.richtung);
  panel->SetWrap(f.umbruch);
  panel->SetJustifyContent(f.laengs);
  panel->SetAlignItems(f.quer);
  panel->SetAlignContent(f.inhalt);
  std::vector<Ref<Blatt>> blaetter;
  for (const Kind& k : f.kinder) {
    // The leaf is already a child of the panel when its properties are set, so the setters run
    // against a live parent.
    auto b = NeuesBlatt(*panel, k.breite, k.hoehe);
    FlexLayout::SetOrder(b.get(), k.order);
    FlexLayout::SetGrow(b.get(), k.grow);
    FlexLayout::SetShrink(b.get(), k.shrink);
    FlexLayout::SetAlignSelf(b.get(), k.selbst);
    FlexLayout::SetBasis(b.get(), k.basis);
    if (k.zusammengeklappt)
      b->SetVisibility(Visibility::Collapsed);
    blaetter.push_back(b);
  }
  // A failed ASSERT returns from this function only; the calling loop still goes on to the next
  // row. SCOPED_TRACE above supplies the row's name in the output.
  ASSERT_TRUE(LayoutManager::Aktualisiere(panel.get(), f.platz.Width, f.platz.Height));
  // The uncut size is compared because content may be longer than the space: three rigid children
  // of 60 want 180 in a width of 100.
  EXPECT_NEAR(panel->UngekappterBedarf().Width, f.wunsch.Width, 1e-9);
  EXPECT_NEAR(panel->UngekappterBedarf().Height, f.wunsch.Height, 1e-9);
  // Has to abort on a mismatch, since the loop below indexes both vectors with the same i.
  ASSERT_EQ(blaetter.size(), f.lagen.size());
  for (std::size_t i = 0; i < f.lagen.size(); ++i) {
    const Rect r = blaetter[i]->Endlage(), e = f.lagen[i];
    // Thirds such as 100/3 have no exact binary form, so places are compared with a tolerance
    // instead of ==.
    EXPECT_TRUE(std::abs(r.X - e.X) < 1e-9 && std::abs(r.Y - e.Y) < 1e-9 &&
                std::abs(r.Width - e.Width) < 1e-9 && std::abs(r.Height - e.Height) < 1e-9)
        << "Kind " << i << ": " << graphics::Druckform(r) << " statt " << graphics::Druckform(e);
    // An empty rectangle alone would not prove that the child was skipped; the counters show that
    // it was neither measured nor arranged.
    if (f.kinder[i].zusammengeklappt) {
      EXPECT_EQ(blaetter[i]->Messungen, 0) << "Kind " << i;
      EXPECT_EQ(blaetter[i]->Anordnungen, 0) << "Kind " << i;
    }
  }
}

// Equal Order values keep the order of insertion: with 2, 0, 0 the second child lies at 0, the
// third at 20, and the first follows at 20 + 30 = 50. Its expected place still stands first in
// lagen.
TEST(FlexLayout, ReihenfolgeGrundgroesseWachsenSchrumpfen) {
  // Two children of 100 leave 100 of 300 free. Grow 1 and 2 split that into 33.3 and 66.7, which
  // gives widths of 133.3 and 166.7.
  const double drittel = 100.0 / 3;
  // Shrinking is weighted by Shrink times base size: 300 in 240 is 60 too much, and the weights
  // 200 and 100 take off 40 and 20, leaving 160 and 80. In the case that stops at 0, measuring at
  // 50 is 60 too much with equal weights of 100. Each child should lose 30, the first has only 10
  // to give, and the missing 20 is not passed on to the second. So 0 + 70 is desired.
  const Fall faelle[] = {
      {.name = "Order 2, 0, 0: das zweite, das dritte, das erste",
       .kinder = {{.breite = 10, .hoehe = 5, .order = 2}, {20, 5}, {30, 5}},
       .platz = {100, 50},
       .wunsch = {60, 5},
       .lagen = {{50, 0, 10, 50}, {0, 0, 20, 50}, {20, 0, 30, 50}}},
      {.name = "ohne Umbruch eine Zeile, so lang sie ist, quer über den ganzen Platz",
       .kinder = {{.breite = 60, .hoehe = 10, .shrink = 0},
                  {.breite = 60, .hoehe = 10, .shrink = 0},
                  {.breite = 60, .hoehe = 10, .shrink = 0}},
       .platz = {100, 40},
       .wunsch = {180, 10},
       .lagen = {{0, 0, 60, 40}, {60, 0, 60, 40}, {120, 0, 60, 40}}},
      {.name = "Grow 1 und 2 auf 300",
       .kinder = {{.breite = 100, .hoehe = 10, .grow = 1}, {.breite = 100, .hoehe = 10, .grow = 2}},
       .platz = {300, 20},
       .wunsch = {300, 10},
       .lagen = {{0, 0, 100 + drittel, 20}, {100 + drittel, 0, 100 + 2 * drittel, 20}}},
      {.name = "Schrumpfen nach Shrink × Grundgrösse",
       .kinder = {{200, 10}, {100, 10}},
       .platz = {240, 20},
       .wunsch = {240, 10},
       .lagen = {{0, 0, 160, 20}, {160, 0, 80, 20}}},
      // Gemessen auf 50 wünscht es 70 und wird auf 70 angeordnet: 40 zu viel, 20 je Kind.
      {.name = "ein geschrumpftes Kind hält bei 0",
       .kinder = {{.breite = 10, .hoehe = 10, .shrink = 10}, {100, 10}},
       .platz = {50, 20},
       .wunsch = {70, 10},
       .lagen = {{0, 0, 0, 20}, {0, 0, 80, 20}}},
      {.name = "Basis 0.5 relativ von 400, Basis 30 fest",
       .kinder = {{.breite = 10, .hoehe = 10, .basis = FlexBasis(0.5, true)},
                  {.breite = 10, .hoehe = 10, .basis = FlexBasis(30)}},
       .platz = {400, 20},
       .wunsch = {230, 10},
       .lagen = {{0, 0, 200, 20}, {200, 0, 30, 20}}},
      {.name = "unendliche Breite: relative Basis ist der Wunsch, kein Wachsen",
       .kinder = {{.breite = 10, .hoehe = 10, .grow = 1, .basis = FlexBasis(0.5, true)},
                  {.breite = 20, .hoehe = 10, .grow = 1}},
       .platz = {INFINITY, 20},
       .wunsch = {30, 10},
       .lagen = {{0, 0, 10, 20}, {10, 0, 20, 20}}},
      {.name = "zusammengeklappt: weder gemessen noch angeordnet, nimmt keinen Platz",
       .kinder = {{10, 5}, {.breite = 20, .hoehe = 5, .zusammengeklappt = true}, {30, 5}},
       .platz = {100, 50},
       .wunsch = {40, 5},
       .lagen = {{0, 0, 10, 50}, {0, 0, 0, 0}, {10, 0, 30, 50}}},
  };
  for (const Fall& f : faelle)
    Pruefe(f);
}

// Across the row, Auto falls back to AlignItems, here Start. In a height of 50, a child 20 high
// sits at 15 for Center and at 30 for End, while Stretch gives it the full 50.
TEST(FlexLayout, VerteilungLaengsUndUmgekehrt) {
  // Two children of 10 leave 80 of 100 free. SpaceEvenly makes three equal gaps of 26.7, so the
  // second child starts at 2 × 26.7 + 10 = 63.3.
  const double drittel = 80.0 / 3;
  // SpaceBetween shares 70 over two gaps, hence 0, 45 and 90. SpaceAround gives each of two
  // children 40, half of it on either side: the first starts at 20, the second at 20 + 10 + 40 =
  // 70. RowReverse counts back from the right edge: 300 − 100 = 200, then 200 − 50 = 150.
  // ColumnReverse starts at the bottom; End moves the block of 150 up to the top, so the first
  // child lies at 50 and the second above it at 0.
  const Fall faelle[] = {
      {.name = "SpaceBetween mit einem Kind: am Anfang",
       .kinder = {{10, 10}},
       .platz = {100, 10},
       .wunsch = {10, 10},
       .lagen = {{0, 0, 10, 10}},
       .laengs = FlexJustify::SpaceBetween},
      {.name = "SpaceBetween mit drei",
       .kinder = {{10, 10}, {10, 10}, {10, 10}},
       .platz = {100, 10},
       .wunsch = {30, 10},
       .lagen = {{0, 0, 10, 10}, {45, 0, 10, 10}, {90, 0, 10, 10}},
       .laengs = FlexJustify::SpaceBetween},
      {.name = "SpaceAround",
       .kinder = {{10, 10}, {10, 10}},
       .platz = {100, 10},
       .wunsch = {20, 10},
       .lagen = {{20, 0, 10, 10}, {70, 0, 10, 10}},
       .laengs = FlexJustify::SpaceAround},
      {.name = "SpaceEvenly",
       .kinder = {{10, 10}, {10, 10}},
       .platz = {100, 10},
       .wunsch = {20, 10},
       .lagen = {{drittel, 0, 10, 10}, {2 * drittel + 10, 0, 10, 10}},
       .laengs = FlexJustify::SpaceEvenly},
      {.name = "Center",
       .kinder = {{10, 10}, {10, 10}},
       .platz = {100, 10},
       .wunsch = {20, 10},
       .lagen = {{40, 0, 10, 10}, {50, 0, 10, 10}},
       .laengs = FlexJustify::Center},
      {.name = "End",
       .kinder = {{10, 10}, {10, 10}},
       .platz = {100, 10},
       .wunsch = {20, 10},
       .lagen = {{80, 0, 10, 10}, {90, 0, 10, 10}},
       .laengs = FlexJustify::End},
      {.name = "RowReverse auf 300: 200 und 150",
       .kinder = {{100, 10}, {50, 10}},
       .platz = {300, 10},
       .wunsch = {150, 10},
       .lagen = {{200, 0, 100, 10}, {150, 0, 50, 10}},
       .richtung = FlexDirection::RowReverse},
      {.name = "ColumnReverse mit End: der Rest liegt am Ende der umgekehrten Achse, also oben",
       .kinder = {{10, 100}, {20, 50}},
       .platz = {50, 300},
       .wunsch = {20, 150},
       .lagen = {{0, 50, 50, 100}, {0, 0, 50, 50}},
       .richtung = FlexDirection::ColumnReverse,
       .laengs = FlexJustify::End},
      {.name = "AlignSelf je Kind über AlignItems Start",
       .kinder = {{.breite = 10, .hoehe = 20, .selbst = FlexAlignSelf::Center},
                  {.breite = 10, .hoehe = 20, .selbst = FlexAlignSelf::Stretch},
                  {10, 20},
                  {.breite = 10, .hoehe = 20, .selbst = FlexAlignSelf::End}},
       .platz = {100, 50},
       .wunsch = {40, 20},
       .lagen = {{0, 15, 10, 20}, {10, 0, 10, 50}, {20, 0, 10, 20}, {30, 30, 10, 20}},
       .quer = FlexAlignItems::Start},
  };
  for (const Fall& f : faelle)
    Pruefe(f);
}

// Two children of 60 do not fit into 100, so each gets a line of its own. The free height is then
// shared between lines, not between children.
TEST(FlexLayout, ZeilenUndVerteilungQuer) {
  // Zwei Zeilen (10 und 20 hoch) in 100 Höhe: 70 frei.
  const std::vector<Kind> zwei = {{60, 10}, {60, 20}};
  const Fall faelle[] = {
      {.name = "Stretch: jede Zeile wächst um 35",
       .kinder = zwei,
       .platz = {100, 100},
       .wunsch = {60, 30},
       .lagen = {{0, 0, 60, 45}, {0, 45, 60, 55}},
       .umbruch = FlexWrap::Wrap},
      {.name = "Start",
       .kinder = zwei,
       .platz = {100, 100},
       .wunsch = {60, 30},
       .lagen = {{0, 0, 60, 10}, {0, 10, 60, 20}},
       .umbruch = FlexWrap::Wrap,
       .inhalt = FlexAlignContent::Start},
      {.name = "Center",
       .kinder = zwei,
       .platz = {100, 100},
       .wunsch = {60, 30},
       .lagen = {{0, 35, 60, 10}, {0, 45, 60, 20}},
       .umbruch = FlexWrap::Wrap,
       .inhalt = FlexAlignContent::Center},
      {.name = "End",
       .kinder = zwei,
       .platz = {100, 100},
       .wunsch = {60, 30},
       .lagen = {{0, 70, 60, 10}, {0, 80, 60, 20}},
       .umbruch = FlexWrap::Wrap,
       .inhalt = FlexAlignContent::End},
      {.name = "SpaceBetween",
       .kinder = zwei,
       .platz = {100, 100},
       .wunsch = {60, 30},
       .lagen = {{0, 0, 60, 10}, {0, 80, 60, 20}},
       .umbruch = FlexWrap::Wrap,
       .inhalt = FlexAlignContent::SpaceBetween},
      {.name = "SpaceAround",
       .kinder = zwei,
       .platz = {100, 100},
       .wunsch = {60, 30},
       .lagen = {{0, 17.5, 60, 10}, {0, 62.5, 60, 20}},
       .umbruch = FlexWrap::Wrap,
       .inhalt = FlexAlignContent::SpaceAround},
      {.name = "SpaceEvenly",
       .kinder = zwei,
       .platz = {100, 100},
       .wunsch = {60, 30},
       .lagen = {{0, 70.0 / 3, 60, 10}, {0, 140.0 / 3 + 10, 60, 20}},
       .umbruch = FlexWrap::Wrap,
       .inhalt = FlexAlignContent::SpaceEvenly},
      {.name = "Reverse: die letzte Zeile am Queranfang",
       .kinder = {{60, 10}, {60, 20}, {60, 10}},
       .platz = {100, 100},
       .wunsch = {60, 40},
       .lagen = {{0, 30, 60, 10}, {0, 10, 60, 20}, {0, 0, 60, 10}},
       .umbruch = FlexWrap::Reverse,
       .inhalt = FlexAlignContent::Start},
      {.name = "Umbruch erst, wenn die Zeile schon ein Kind hat",
       .kinder = {{.breite = 150, .hoehe = 10, .shrink = 0}, {40, 10}, {50, 20}, {20, 5}},
       .platz = {100, 100},
       .wunsch = {150, 35},
       .lagen = {{0, 0, 150, 10}, {0, 10, 40, 10}, {40, 10, 50, 20}, {0, 30, 20, 5}},
       .umbruch = FlexWrap::Wrap,
       .quer = FlexAlignItems::Start,
       .inhalt = FlexAlignContent::Start},
      {.name = "eine Zeile mit Umbruch wird verteilt, ohne Umbruch nicht",
       .kinder = {{60, 10}},
       .platz = {100, 100},
       .wunsch = {60, 10},
       .lagen = {{0, 45, 60, 10}},
       .umbruch = FlexWrap::Wrap,
       .inhalt = FlexAlignContent::Center},
      {.name = "ohne Umbruch nimmt die eine Zeile den ganzen Querplatz",
       .kinder = {{60, 10}},
       .platz = {100, 100},
       .wunsch = {60, 10},
       .lagen = {{0, 0, 60, 100}},
       .inhalt = FlexAlignContent::Center},
      {.name = "Spalten mit Umbruch",
       .kinder = {{10, 60}, {20, 60}},
       .platz = {100, 100},
       .wunsch = {30, 60},
       .lagen = {{0, 0, 10, 60}, {10, 0, 20, 60}},
       .richtung = FlexDirection::Column,
       .umbruch = FlexWrap::Wrap,
       .inhalt = FlexAlignContent::Start},
  };
  for (const Fall& f : faelle)
    Pruefe(f);
}

// Attached properties can be set on any element, whatever its parent. A change may invalidate the
// parent only if that parent is a FlexLayout.
TEST(FlexLayout, AngehaengteEigenschaftenMessenNurDasEigenePanel) {
  auto flex = Neu<Gezaehlt<FlexLayout>>();
  auto stapel = Neu<Gezaehlt<StackPanel>>();
  auto innen = NeuesBlatt(*flex, 10, 10);
  auto fremd = NeuesBlatt(*stapel, 10, 10);
  // Both panels need a finished layout first; otherwise their measure could still be invalid from
  // the start and the checks below would say nothing.
  ASSERT_TRUE(LayoutManager::Aktualisiere(flex.get(), 100, 100));
  ASSERT_TRUE(LayoutManager::Aktualisiere(stapel.get(), 100, 100));
  // The parent of this leaf is a StackPanel, which takes no notice of Grow or Order, so its
  // measure has to stay valid.
  FlexLayout::SetGrow(fremd.get(), 1);
  FlexLayout::SetOrder(fremd.get(), 3);
  EXPECT_FALSE(stapel->MessungUngueltig());
  FlexLayout::SetGrow(innen.get(), 1);
  EXPECT_TRUE(flex->MessungUngueltig());
  ASSERT_TRUE(LayoutManager::Aktualisiere(flex.get(), 100, 100));
  // One pass from the first layout and one after Grow; the two setters on the other leaf added
  // none.
  EXPECT_EQ(flex->Messungen, 2);
  // Grow takes the leaf from a width of 10 to the whole 100, and the default Stretch gives it the
  // full height.
  EXPECT_EQ(innen->Endlage(), (Rect{0, 0, 100, 100}));
  // The layout just done cleared the flag, so the next check can only be met by this setter.
  flex->SetJustifyContent(FlexJustify::End);
  EXPECT_TRUE(flex->MessungUngueltig());
  // Ein entferntes Kind hält das Panel nicht fest.
  Schwach<Blatt> fort = innen;
  // Removed while a new measure is pending. Whatever the panel kept from its last layout must not
  // own the leaf, or the weak reference would not expire once the test drops its own.
  flex->Children().Remove(innen);
  innen.reset();
  EXPECT_TRUE(fort.expired());
  // A layout with no children left must still succeed after the leaf has been destroyed.
  ASSERT_TRUE(LayoutManager::Aktualisiere(flex.get(), 100, 100));
}

}  // namespace
}  // namespace velmor::ui::test

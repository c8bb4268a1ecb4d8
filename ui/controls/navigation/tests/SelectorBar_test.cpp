/*
 * Sends clicks, keys and direct calls to a SelectorBar and checks which entry is selected, how
 * often the change is reported and where the focus stands. Leiste builds a bar with n entries in a
 * test window and counts change events in Wechsel, which its constructor sets back to 0 after
 * filling the bar. Gewaehlt and Markiert read the selection from the entries themselves, so a bar
 * that disagrees with its entries is found.
 */
#include "ui/controls/navigation/SelectorBar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Fehler.h"
#include "ui/controls/basic/PathIcon.h"
#include "ui/controls/commandbars/tests/Probefenster.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/core/AutomationDaten.h"
#include "ui/core/Symbole.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {
namespace {

// The state is a set of flags, so the one bit is masked out; a comparison with == would fail as
// soon as another flag is set.
bool Markiert(const UIElement& e) {
  return (static_cast<unsigned>(e.AutomationDaten().Zustand()) &
          static_cast<unsigned>(AutomationZustand::Ausgewaehlt)) != 0;
}

struct Leiste : test::Probefenster {
  Ref<SelectorBar> L;
  std::int32_t Wechsel = 0;
  base::Abonnement abo;

  explicit Leiste(int n, std::vector<int> gewaehlt = {}) : Probefenster(Neu<SelectorBar>()) {
    L = std::static_pointer_cast<SelectorBar>(Inhalt);
    abo = L->SelectionChanged().Abonniere([this](SelectorBar&, const EventArgs&) { ++Wechsel; });
    for (int i = 0; i < n; ++i) {
      auto e = Neu<SelectorBarItem>();
      e->SetText("Eintrag " + std::to_string(i));
      // Selected before it is added, so the bar meets an entry that arrives already chosen.
      // Indices outside 0 to n − 1 match nothing.
      for (int g : gewaehlt)
        if (g == i)
          e->SetIsSelected(true);
      L->Items().Add(e);
    }
    Wechsel = 0;
    Layout();
  }
  Ref<SelectorBarItem> E(int i) const { return L->Eintrag(i); }
  std::vector<bool> Gewaehlt() const {
    std::vector<bool> r;
    for (int i = 0; i < L->Items().Count(); ++i)
      r.push_back(E(i)->IsSelected());
    return r;
  }
};

TEST(SelectorBar, KlickWaehltUndNimmDieVorigeZurueck) {
  Leiste l(3);
  EXPECT_EQ(l.L->SelectedItem(), nullptr);
  EXPECT_EQ(l.L->Reihe()->Children().Count(), 3);
  l.Klick(*l.E(1));
  EXPECT_EQ(l.L->SelectedItem(), l.E(1));
  EXPECT_EQ(l.Wechsel, 1);
  EXPECT_EQ(l.Gewaehlt(), (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(Markiert(*l.E(1)));

  l.Klick(*l.E(2));
  EXPECT_EQ(l.Gewaehlt(), (std::vector<bool>{false, false, true}));
  EXPECT_FALSE(Markiert(*l.E(1)));
  EXPECT_EQ(l.Wechsel, 2);
  // Choosing the selected entry again, by click or by call, is no change, so the count stays at 2.
  l.Klick(*l.E(2));
  l.L->SetSelectedItem(l.E(2));
  EXPECT_EQ(l.Wechsel, 2);

  l.L->SetSelectedItem(l.E(0));
  EXPECT_EQ(l.Gewaehlt(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(l.Wechsel, 3);
  // Null is allowed and clears the selection, which counts as a change.
  l.L->SetSelectedItem(nullptr);
  EXPECT_EQ(l.L->SelectedItem(), nullptr);
  EXPECT_EQ(l.Wechsel, 4);
  EXPECT_EQ(l.Gewaehlt(), (std::vector<bool>{false, false, false}));
}

TEST(SelectorBar, FremderEintragAbgelehnt) {
  Leiste l(2);
  l.L->SetSelectedItem(l.E(1));
  const auto fremd = Neu<SelectorBarItem>();
  // Caught by hand instead of with EXPECT_THROW, because the message and the parameter name are
  // checked too; FAIL covers the case that nothing is thrown.
  try {
    l.L->SetSelectedItem(fremd);
    FAIL();
  } catch (const base::ArgumentFehler& f) {
    EXPECT_EQ(std::string(f.what()), "Der Eintrag gehört nicht zu dieser Leiste.");
    EXPECT_EQ(f.Parameter(), "value");
  }
  EXPECT_EQ(l.L->SelectedItem(), l.E(1));
  EXPECT_FALSE(fremd->IsSelected());
}

// Kommen zwei Einträge gewählt an, wird der erste gewählt; der zweite verliert IsSelected, damit
// er sich danach wählen lässt.
TEST(SelectorBar, ZweiGewaehltAngekommen) {
  Leiste l(3, {1, 2});
  EXPECT_EQ(l.L->SelectedItem(), l.E(1));
  EXPECT_EQ(l.Gewaehlt(), (std::vector<bool>{false, true, false}));
  l.L->SetSelectedItem(l.E(2));
  EXPECT_EQ(l.L->SelectedItem(), l.E(2));
  EXPECT_EQ(l.Gewaehlt(), (std::vector<bool>{false, false, true}));
}

TEST(SelectorBar, EntfernenUndUmziehen) {
  Leiste l(3);
  l.L->SetSelectedItem(l.E(1));
  l.Wechsel = 0;
  // Held before the removal, because afterwards E(1) is the former third entry.
  const auto weg = l.E(1);
  l.L->Items().RemoveAt(1);
  EXPECT_EQ(l.L->SelectedItem(), nullptr);
  EXPECT_EQ(l.Wechsel, 1);
  // Ein entfernter Eintrag wählt nichts mehr in der alten Leiste.
  weg->SetIsSelected(false);
  weg->SetIsSelected(true);
  EXPECT_EQ(l.L->SelectedItem(), nullptr);

  // Ein Eintrag einer anderen Leiste zieht um; Pfeile laufen danach genau einmal.
  auto andere = Neu<SelectorBar>();
  // Added without being removed first: of three entries one is gone and one moves over, so the old
  // row keeps one child.
  andere->Items().Add(l.E(0));
  EXPECT_EQ(l.L->Reihe()->Children().Count(), 1);
  EXPECT_EQ(andere->Reihe()->Children().Count(), 1);
  EXPECT_EQ(andere->Eintrag(0)->Leiste(), andere);
  l.L->Items().Clear();
  l.L->Items().Add(andere->Eintrag(0));
  l.L->Items().Add(Neu<SelectorBarItem>());
  l.L->Items().Add(Neu<SelectorBarItem>());
  l.Layout();
  ASSERT_TRUE(l.E(0)->Focus());
  // From entry 0 the arrow must stop at 1; a key handler attached twice by the moves would run on
  // to 2.
  l.Taste(Key::Right);
  EXPECT_EQ(l.L->SelectedItem(), l.E(1));
  EXPECT_EQ(l.Fokus(), l.E(1).get());
}

TEST(SelectorBar, Tasten) {
  struct Fall {
    const char* name;
    int von;
    Key taste;
    ModifierKeys mod;
    bool rechtsNachLinks;
    int ziel;  // -1: unbehandelt, nichts gewählt
  };
  // At the last of four entries Right does not wrap round but stays unhandled, and so does an
  // arrow with Shift. Right to left turns the arrows round: Left goes from 1 to 2.
  const Fall faelle[] = {
      {"rechts", 0, Key::Right, ModifierKeys::None, false, 1},
      {"links", 2, Key::Left, ModifierKeys::None, false, 1},
      {"rechts am ende", 3, Key::Right, ModifierKeys::None, false, -1},
      {"links am anfang", 0, Key::Left, ModifierKeys::None, false, -1},
      {"ende", 1, Key::End, ModifierKeys::None, false, 3},
      {"pos1", 2, Key::Home, ModifierKeys::None, false, 0},
      {"mit umschalt", 1, Key::Right, ModifierKeys::Shift, false, -1},
      {"rtl links", 1, Key::Left, ModifierKeys::None, true, 2},
      {"rtl rechts", 1, Key::Right, ModifierKeys::None, true, 0},
      {"andere taste", 1, Key::Down, ModifierKeys::None, false, -1},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Leiste l(4);
    if (f.rechtsNachLinks)
      l.L->SetFlowDirection(FlowDirection::RightToLeft);
    l.Layout();
    // Focus alone selects nothing, which is why the unhandled cases below can expect no selected
    // item.
    ASSERT_TRUE(l.E(f.von)->Focus());
    const bool behandelt = l.Taste(f.taste, f.mod);
    EXPECT_EQ(behandelt, f.ziel >= 0);
    if (f.ziel >= 0) {
      EXPECT_EQ(l.L->SelectedItem(), l.E(f.ziel));
      EXPECT_EQ(l.Fokus(), l.E(f.ziel).get());
    } else {
      EXPECT_EQ(l.L->SelectedItem(), nullptr);
      EXPECT_EQ(l.Fokus(), l.E(f.von).get());
    }
  }
  // Ende auf dem schon gewählten letzten Eintrag ist trotzdem behandelt.
  Leiste l(2);
  l.L->SetSelectedItem(l.E(1));
  ASSERT_TRUE(l.E(1)->Focus());
  l.Wechsel = 0;
  EXPECT_TRUE(l.Taste(Key::End));
  EXPECT_EQ(l.Wechsel, 0);
}

TEST(SelectorBar, InhaltAusTextUndSinnbild) {
  auto e = Neu<SelectorBarItem>();
  EXPECT_EQ(e->AutomationDaten().Rolle(), AutomationRolle::Registerkarte);
  EXPECT_EQ(e->Padding(), (Thickness{12, 6, 12, 8}));
  e->SetText("Dateien");
  EXPECT_EQ(e->AutomationDaten().Name(), "Dateien");
  e->SetIcon(Symbole::Ordner());
  auto reihe = std::dynamic_pointer_cast<StackPanel>(e->Content());
  ASSERT_TRUE(reihe);
  EXPECT_EQ(reihe->Orientation(), Orientation::Horizontal);
  EXPECT_EQ(reihe->Spacing(), 6);
  // The order in the row matters: the icon comes first, the text second.
  ASSERT_EQ(reihe->Children().Count(), 2);
  auto bild = std::dynamic_pointer_cast<PathIcon>(reihe->Children()[0]);
  ASSERT_TRUE(bild);
  EXPECT_EQ(bild->Data(), Symbole::Ordner());
  EXPECT_EQ(bild->Width(), 16);
  EXPECT_EQ(bild->Height(), 16);
  auto text = std::dynamic_pointer_cast<TextBlock>(reihe->Children()[1]);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->Text(), "Dateien");
  EXPECT_EQ(text->VerticalAlignment(), VerticalAlignment::Center);

  e->SetText("");
  e->SetIcon(nullptr);
  // Read again, because the setters may have put in a new row. An item with neither text nor icon
  // still keeps one child.
  reihe = std::dynamic_pointer_cast<StackPanel>(e->Content());
  ASSERT_EQ(reihe->Children().Count(), 1);
  EXPECT_EQ(e->AutomationDaten().Name(), "");

  auto l = Neu<SelectorBar>();
  EXPECT_EQ(l->AutomationDaten().Rolle(), AutomationRolle::Registerliste);
  // The bar itself takes no focus; the tests above focus its entries.
  EXPECT_FALSE(l->GetValue(UIElement::FocusableProperty));
}

}  // namespace
}  // namespace velmor::ui

// Der Selector über einer ObservableCollection: SelectedIndex und SelectedItem in beide Richtungen
// mit einer Meldung je Charge, doppelte Elemente, Einfügen, Entfernen mit Ersatzstelle, Verschieben
// des gewählten Elements, ein Reset mit grosser Auswahl, IsSelected an Containern, verwertete
// Container ohne alte Marke und eine Unterklasse, deren Anzeige die Elemente umgekehrt zeigt.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/controls/items/Selector.h"
#include "ui/controls/items/VirtualizingStackPanel.h"
#include "ui/controls/items/tests/Elementproben.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/core/Border.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/core/tests/Fehlersenke.h"

namespace velmor::ui::test {
namespace {

// Drives a selector over an observable source and compares its state as plain strings. The probe
// subclass writes each selection change down as text, while the fixture attaches the source,
// counts the routed events and lays out once, so that containers exist before a test touches them.
// Tests then change the selection or the source and compare the current state and the recorded
// messages. After a new source or template, layout has to run again before containers are looked
// up. The last test swaps in a reversed display list to separate display indexes from item
// indexes.
std::string Werte(const Objektliste& v) {
  std::string s;
  for (auto& o : v)
    s += (s.empty() ? "" : " ") + (o ? o->ToString() : std::string("null"));
  return s;
}

class Probe : public Selector {
 public:
  static const Typ& KlassenTyp() {
    static const Typ typ("Probe", &Selector::KlassenTyp());
    return typ;
  }
  const Typ& TypVon() const noexcept override { return KlassenTyp(); }
  // Tests set Ersatz to steer what happens when the selected element is removed: -1 leaves the
  // selection empty, any other value is an index in the list as it stands after the removal.
  std::int32_t ErsatzStelle() override { return Ersatz; }
  void OnSelectionChanged(SelectionChangedEventArgs& e) override {
    // Going from element 3 to 6 is recorded as "+6 -3 @6", and clearing 5 as "+ -5 @-1". The index
    // is read inside the callback, so the text also proves that SelectedIndex already has its new
    // value at that point.
    Meldungen.push_back("+" + Werte(e.AddedItems()) + " -" + Werte(e.RemovedItems()) + " @" +
                        std::to_string(SelectedIndex()));
    EXPECT_TRUE(e.PreviousSelection().empty() && e.CurrentSelection().empty());
  }
  std::int32_t Ersatz = -1;
  std::vector<std::string> Meldungen;
};

struct Auswahl {
  Ref<Probe> S = Neu<Probe>();
  Ref<ObservableCollection> Quelle;
  std::int32_t Routen = 0;
  explicit Auswahl(std::vector<ObjektRef> elemente) {
    Textanzeige::TrageEin();
    Quelle = Neu<ObservableCollection>(std::move(elemente));
    S->SetItemsSource(Quelle);
    // The handler captures the address of this fixture, so an Auswahl must stay where it was built
    // as long as S can raise events.
    S->AddHandler(Selector::SelectionChangedEvent,
                  RoutedEventHandler<SelectionChangedEventArgs>(
                      [this](VelmorObject&, SelectionChangedEventArgs&) { ++Routen; }));
    Lege();
  }
  void Lege() { LayoutManager::Aktualisiere(S.get(), 200, 300); }
  std::string Stand() {
    return std::to_string(S->SelectedIndex()) + " " +
           (S->SelectedItem() ? S->SelectedItem()->ToString() : "null");
  }
  std::string Letzte() { return S->Meldungen.empty() ? "" : S->Meldungen.back(); }
};

TEST(Selector, IndexUndElementInBeideRichtungen) {
  Auswahl a(Zahlen(8));
  a.S->SetSelectedIndex(3);
  EXPECT_EQ(a.Stand(), "3 3");
  EXPECT_EQ(a.S->Meldungen, std::vector<std::string>{"+3 - @3"});
  EXPECT_EQ(a.Routen, 1);
  // Choosing the index that is already selected must raise nothing, so the count stays at 1.
  a.S->SetSelectedIndex(3);
  EXPECT_EQ(a.S->Meldungen.size(), 1u);
  a.S->SetSelectedItem(Z(6));  // gleich nach Wert
  EXPECT_EQ(a.Stand(), "6 6");
  EXPECT_EQ(a.Letzte(), "+6 -3 @6");
  // Valid indexes are 0 to 7, so -1 and 8 lie just outside at both ends, and both clear the
  // selection. Index 5 is chosen first because clearing an empty selection would raise no message
  // to count.
  for (const std::int32_t aus : {-1, 8}) {
    a.S->SetSelectedIndex(5);
    const auto n = a.S->Meldungen.size();
    a.S->SetSelectedIndex(aus);
    EXPECT_EQ(a.Stand(), "-1 null");
    EXPECT_EQ(a.S->Meldungen.size(), n + 1);
    EXPECT_EQ(a.Letzte(), "+ -5 @-1");
  }
  // Leer: nur -1 zurückgeschrieben.
  const auto n = a.S->Meldungen.size();
  a.S->SetSelectedIndex(7);
  // Value 99 is not in the source, so this clears the selection. That makes two messages after n,
  // one for choosing 7 and one for clearing it; index 8 on the empty selection adds none.
  a.S->SetSelectedItem(Z(99));
  EXPECT_EQ(a.Stand(), "-1 null");
  a.S->SetSelectedIndex(8);
  EXPECT_EQ(a.Stand(), "-1 null");
  EXPECT_EQ(a.S->Meldungen.size(), n + 2);
  // Below -1 the index is rejected with an exception, unlike 8, which is past the end and only
  // clears.
  EXPECT_THROW(a.S->SetSelectedIndex(-2), base::ArgumentFehler);
  // Container tragen die Marke; WaehleNur über einen Container.
  a.S->SetSelectedIndex(2);
  const auto& kinder = a.S->Host()->Children();
  EXPECT_TRUE(Selector::GetIsSelected(kinder.Item(2).get()));
  EXPECT_FALSE(Selector::GetIsSelected(kinder.Item(1).get()));
  // Selecting through a container replaces the selection: the mark moves from container 2 to
  // container 4.
  a.S->WaehleNur(kinder.Item(4).get());
  EXPECT_EQ(a.Stand(), "4 4");
  EXPECT_FALSE(Selector::GetIsSelected(kinder.Item(2).get()));
  // A Border that is no container of this selector cannot be mapped to an element, so the call
  // throws.
  auto fremd = Neu<Border>();
  EXPECT_THROW(a.S->WaehleNur(fremd.get()), base::UngueltigeOperationFehler);
  EXPECT_THROW(Selector::GetIsSelected(nullptr), base::ArgumentNullFehler);
}

TEST(Selector, DoppelteEinfuegenEntfernenVerschieben) {
  // The same object stands at indexes 2 and 5. The element alone cannot tell which place is meant,
  // so the selector has to keep the chosen index itself.
  auto gleich = Z(50);
  std::vector<ObjektRef> v = Zahlen(8);
  v[2] = gleich;
  v[5] = gleich;
  Auswahl a(v);
  a.S->SetSelectedIndex(5);
  EXPECT_EQ(a.Stand(), "5 50");
  // Zwei davor eingefügt: dasselbe Element, Index 7, keine Meldung.
  a.S->SetSelectedIndex(4);
  // This count must hold until after both moves, since shifting the selected element is no
  // selection change. With 90 and 91 in front, element 4 goes from index 4 to 6.
  const auto n = a.S->Meldungen.size();
  a.Quelle->Insert(0, Z(90));
  a.Quelle->Insert(1, Z(91));
  EXPECT_EQ(a.Stand(), "6 4");
  EXPECT_EQ(a.S->Meldungen.size(), n);
  // Das gewählte verschoben: der Index folgt ihm.
  a.Quelle->Move(6, 2);
  EXPECT_EQ(a.Stand(), "2 4");
  EXPECT_EQ(a.S->Modell().Aktuell(), 2);
  // The list has ten elements here, so 9 is its last place.
  a.Quelle->Move(2, 9);
  EXPECT_EQ(a.Stand(), "9 4");
  EXPECT_EQ(a.S->Meldungen.size(), n);
  // Entfernt: ohne Ersatz leer, mit Ersatz in derselben Meldung gewählt.
  a.Quelle->RemoveAt(9);
  EXPECT_EQ(a.Stand(), "-1 null");
  EXPECT_EQ(a.Letzte(), "+ -4 @-1");
  a.S->SetSelectedIndex(0);
  a.S->Ersatz = 1;
  // The list starts 90, 91, 0. Without the 90, index 1 holds element 0, hence "1 0" and a single
  // message that carries both the loss and the replacement.
  a.Quelle->RemoveAt(0);
  EXPECT_EQ(a.Stand(), "1 0");
  EXPECT_EQ(a.Letzte(), "+0 -90 @1");
  // Ein ersetztes Element fällt heraus; eines, das anderswo noch steht, bleibt.
  a.S->Ersatz = -1;
  a.S->SetSelectedItem(gleich);
  // The index is read back because the object stands in two places. After one is overwritten with
  // 77, the selection must survive on the other, so the index has to differ.
  const std::int32_t i = a.S->SelectedIndex();
  a.Quelle->Set(i, Z(77));
  EXPECT_EQ(a.S->SelectedItem(), gleich);
  EXPECT_NE(a.S->SelectedIndex(), i);
}

TEST(Selector, ResetMitGrosserAuswahlUndIsSelected) {
  Auswahl a(Zahlen(1000));
  a.S->Modell().SetModus(SelectionMode::Multiple);
  for (std::int32_t i = 0; i < 1000; i += 2)
    a.S->Modell().Klicke(i, ModifierKeys::None);
  EXPECT_EQ(a.S->Modell().Zahl(), 500u);
  // The 500 clicks left messages of their own; they are dropped so that the reset can be counted
  // alone.
  a.S->Meldungen.clear();
  // Die Quelle verliert die Hälfte ihrer Elemente und meldet Reset: eine Meldung.
  a.S->SetItemsSource(Neu<ObservableCollection>(Zahlen(500, 500)));
  ASSERT_EQ(a.S->Meldungen.size(), 1u);
  // The even values 0 to 998 were selected, and the new source holds 500 to 999. The 250 even
  // values from 500 to 998 remain, the first of them at index 0.
  EXPECT_EQ(a.S->Modell().Zahl(), 250u);
  EXPECT_EQ(a.Stand(), "0 500");

  // IsSelected an einem Container wählt dazu; an einem fremden Element nichts.
  a.Lege();
  // Index 1 holds 501, which is odd and so not selected yet.
  Ref<UIElement> c = a.S->Host()->Children().Item(1);
  Selector::SetIsSelected(c.get(), true);
  EXPECT_TRUE(a.S->Modell().IstGewaehlt(Z(501)));
  Selector::SetIsSelected(c.get(), false);
  EXPECT_FALSE(a.S->Modell().IstGewaehlt(Z(501)));
  auto fremd = Neu<Border>();
  Selector::SetIsSelected(fremd.get(), true);
  // Still 250: adding and removing 501 cancelled out, and marking the foreign Border reached no
  // model.
  EXPECT_EQ(a.S->Modell().Zahl(), 250u);
}

TEST(Selector, VerwerteteContainerTragenKeineAlteMarke) {
  Auswahl a(Zahlen(2000));
  a.S->SetTemplate(
      ControlTemplate::Fuer<ItemsControl>([](ItemsControl&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto b = Neu<ScrollViewer>();
        b->SetContent(ItemsControl::ElementPanel(&k));
        return b;
      }));
  a.S->SetItemsPanel(std::make_shared<ItemsPanelTemplate>([]() -> Ref<Panel> {
    auto p = Neu<VirtualizingStackPanel>();
    // At 20 per row the elements are 40000 high in a view of 300, so only a small part needs
    // containers at once.
    p->SetZeilenhoehe(20);
    return p;
  }));
  a.Lege();
  a.S->SetSelectedIndex(1);
  // The cast relies on the panel template above, and Host() is asked only after the layout that
  // follows the change of template.
  auto& p = static_cast<VirtualizingStackPanel&>(*a.S->Host());
  // Steps of 130 are six and a half rows, so rows are also cut at the edges. Element 1 soon
  // scrolls out, and a container reused for another element must not bring its mark along.
  for (double y = 0; y < 20000; y += 130) {
    p.SetOffset({0, y});
    a.Lege();
    for (const auto& e : p.Aktiv())
      EXPECT_EQ(Selector::GetIsSelected(e.Container.get()), e.Index == 1) << e.Index;
  }
}

// Zeigt die Elemente in umgekehrter Reihenfolge.
class Umgekehrt : public Probe {
 public:
  static const Typ& KlassenTyp() {
    static const Typ typ("Umgekehrt", &Probe::KlassenTyp());
    return typ;
  }
  const Typ& TypVon() const noexcept override { return KlassenTyp(); }
  IList& Anzeige() override { return liste_; }
  void OnItemsChanged(const NotifyCollectionChangedEventArgs& a) override {
    // Positions in the Items change do not fit the reversed list: an insert at 0 appears at its
    // end. Reporting a reset avoids passing on wrong indexes.
    MeldeAnzeigeGeaendert(&NotifyCollectionChangedEventArgs::GeteilterReset());
    Probe::OnItemsChanged(a);
  }

 private:
  // A live reversed view that stores no elements, only a reference to Items. The mutators do
  // nothing, in line with IsReadOnly.
  struct Liste final : IList {
    ItemCollection& i;
    explicit Liste(ItemCollection& items) : i(items) {}
    std::int32_t Count() const override { return i.Count(); }
    // With six items, display index 1 gives 6 - 1 - 1 = 4.
    ObjektRef Item(std::int32_t k) const override { return i.Item(i.Count() - 1 - k); }
    std::int32_t IndexOf(const ObjektRef& e) const override {
      const std::int32_t k = i.IndexOf(e);
      // The check keeps "not found" at -1; mirrored like a real index, it would become Count().
      return k < 0 ? -1 : i.Count() - 1 - k;
    }
    std::int32_t Add(const ObjektRef&) override { return -1; }
    void Insert(std::int32_t, const ObjektRef&) override {}
    void Remove(const ObjektRef&) override {}
    void RemoveAt(std::int32_t) override {}
    void Clear() override {}
    bool IsReadOnly() const override { return true; }
    bool IsFixedSize() const override { return true; }
  } liste_{Items()};
};

TEST(Selector, AnzeigeIndizesEinerEigenenAnzeige) {
  Textanzeige::TrageEin();
  auto s = Neu<Umgekehrt>();
  auto quelle = Neu<ObservableCollection>(Zahlen(6));
  s->SetItemsSource(quelle);
  LayoutManager::Aktualisiere(s.get(), 200, 300);
  s->SetSelectedIndex(1);  // Anzeigeindex 1 ist das Element 4
  EXPECT_EQ(WertVon(s->SelectedItem()), 4);
  EXPECT_TRUE(Selector::GetIsSelected(s->Host()->Children().Item(1).get()));
  s->SetSelectedItem(Z(0));
  // Element 0 is first in Items and therefore last of six in the display.
  EXPECT_EQ(s->SelectedIndex(), 5);
  // Eine Änderung von Items rückt keine Anzeigeindizes: das gewählte bleibt, sein Index stimmt.
  quelle->Insert(0, Z(9));
  EXPECT_EQ(WertVon(s->SelectedItem()), 0);
  // Items is now 9 0 1 2 3 4 5, so element 0 at index 1 is shown at 7 - 1 - 1 = 5, the same number
  // as before.
  EXPECT_EQ(s->SelectedIndex(), 5);
  quelle->RemoveAt(6);  // das Element 5 am Ende von Items, vorn in der Anzeige
  EXPECT_EQ(WertVon(s->SelectedItem()), 0);
  // Six items are left and element 0 is still at index 1: 6 - 1 - 1 = 4.
  EXPECT_EQ(s->SelectedIndex(), 4);
  EXPECT_TRUE(Selector::GetIsSelected(s->Host()->Children().Item(4).get()));
}

}  // namespace
}  // namespace velmor::ui::test

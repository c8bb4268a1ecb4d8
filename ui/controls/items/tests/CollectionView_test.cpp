// Die CollectionView im Fenster des Headless-Hosts, Zeiger und Tasten über die Eingabeverwaltung:
// Leeransicht, gruppierte Listen mit Kopf, Mitgliedern und Fuss (auch nach Änderungen der Gruppen, deren alte
// Abonnements fallen), Tasten über Gruppeneinträge hinweg, Klicks, das Nachladen einmal je Anzahl,
// die Modi, die Listen von SelectionChanged, Kopf als Text, die Farbe der Auswahl, und dass ein
// nicht gezeigtes Element nichts wählt.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/Brush.h"
#include "ui/controls/items/CollectionView.h"
#include "ui/controls/items/CollectionViewItem.h"
#include "ui/controls/items/ListBoxItem.h"
#include "ui/controls/items/tests/Elementproben.h"
#include "ui/controls/items/tests/Kopflosfenster.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/core/ContentPresenter.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/tests/Eingabebaum.h"
#include "ui/layout/Canvas.h"

namespace velmor::ui::test {
namespace {

// Drives a CollectionView in a headless window and reads its state back as short strings. Ansicht
// puts the view, its source collection and the window together, records SelectionChanged and
// counts the reload requests. Input goes in through Tippe and Klicke, which lay the tree out again
// afterwards, while Auswahl, Eintraege and Item turn selection, flat entry list and realised rows
// into comparable values. A test that changes view or source directly has to call Lege before it
// looks at rows, because those come out of the layout.
DataTemplateRef Zeilen(double hoehe) {
  return std::make_shared<DataTemplate>([hoehe](const ObjektRef&) -> Ref<UIElement> {
    auto b = Neu<Border>();
    b->SetHeight(hoehe);
    return b;
  });
}

// The handlers registered in the constructor capture this, so a fixture has to stay at the address
// where it was built. The members fall in reverse order, which ends the subscription in abo before
// the log, the window and the view go.
struct Ansicht {
  Ref<Canvas> Wurzel = Neu<Canvas>();
  Ref<CollectionView> V = Neu<CollectionView>();
  Ref<ObservableCollection> Quelle = Neu<ObservableCollection>();
  std::unique_ptr<Kopflosfenster> F;
  std::vector<std::string> Protokoll;
  base::Abonnement abo;
  std::int32_t Nachgeladen = 0;

  // The view is 200 high and a plain row 20, so ten rows fit. That decides which indices Klicke
  // and Item can reach without scrolling, and when the end of a list counts as seen.
  explicit Ansicht(std::vector<ObjektRef> elemente, ItemsSelectionMode modus = ItemsSelectionMode::Single) {
    Textanzeige::TrageEin();
    for (auto& e : elemente)
      Quelle->Add(e);
    Wurzel->SetWidth(300);
    Wurzel->SetHeight(400);
    V->SetWidth(200);
    V->SetHeight(200);
    V->SetItemTemplate(Zeilen(20));
    V->SetSelectionMode(modus);
    V->SetItemsSource(Quelle);
    V->AddHandler(
        CollectionView::SelectionChangedEvent,
        RoutedEventHandler<SelectionChangedEventArgs>([this](VelmorObject&, SelectionChangedEventArgs& e) {
          // An empty list gives an empty string and a null object a dash, so the two stay distinct
          // in the log.
          const auto liste = [](const Objektliste& l) {
            std::string s;
            for (auto& o : l)
              s += (s.empty() ? "" : ",") + (o ? o->ToString() : std::string("-"));
            return s;
          };
          Protokoll.push_back("+" + liste(e.AddedItems()) + " -" + liste(e.RemovedItems()) + " jetzt " +
                              liste(e.CurrentSelection()) + " vorher " + liste(e.PreviousSelection()));
        }));
    // The returned subscription is kept in a member: once it is destroyed, the counter is no
    // longer called.
    abo = V->RemainingItemsThresholdReached().Abonniere(
        [this](CollectionView&, const EventArgs&) { ++Nachgeladen; });
    Wurzel->FuegeHinzu(V);
    F = std::make_unique<Kopflosfenster>(Wurzel, 300, 400);
    Lege();
  }
  // Three passes in a row, so that work which one pass sets off, such as realising rows after a
  // scroll, has settled before a test reads the tree.
  void Lege() {
    for (int i = 0; i < 3; ++i)
      F->Lege();
  }
  // The result tells whether the press was handled; the answer to the release is dropped.
  bool Tippe(Key k) {
    const bool r = F->Sende(Taste(k));
    F->Sende(Taste(k, ModifierKeys::None, false));
    Lege();
    return r;
  }
  // Works for realised rows alone, since the position is taken from the container. The point (5,
  // 5) inside it is turned into root coordinates, so the press takes the normal route through the
  // window. On release the button is named as the changed one, while no button is held any more.
  void Klicke(std::int32_t index, ZeigerTasten taste = ZeigerTasten::Links) {
    Ref<UIElement> c = V->Repeater()->ElementBei(index);
    ASSERT_TRUE(c) << index;
    const auto p = c->LokalZuWurzel().Transform(5, 5);
    F->Sende(EingabeEreignis::Zeiger(EingabeArt::ZeigerGedrueckt, 1, ZeigerArt::Maus, taste, taste,
                                     ModifierKeys::None, 0, p.X, p.Y, 0.5f));
    F->Sende(EingabeEreignis::Zeiger(EingabeArt::ZeigerLosgelassen, 1, ZeigerArt::Maus, ZeigerTasten::Keine,
                                     taste, ModifierKeys::None, 0, p.X, p.Y, 0.5f));
    Lege();
  }
  std::string Auswahl() {
    std::string s;
    for (auto& o : V->Modell().Gewaehlte())
      s += (s.empty() ? "" : " ") + o->ToString();
    return s;
  }
  // Group entries are told apart by their exact type and written as K or F plus the member count
  // of the group at the time of the call. Two groups holding 1, 2 and 3 thus read "K2 1 2 K1 3".
  std::string Eintraege() const {
    std::string s;
    for (auto& e : V->Eintraege()) {
      std::string t;
      if (&e->TypVon() == &Gruppenteil::KlassenTyp()) {
        const auto& g = static_cast<const Gruppenteil&>(*e);
        t = (g.Kopf() ? "K" : "F") +
            std::to_string(static_cast<const ObservableCollection&>(*g.Gruppe()).Count());
      } else {
        t = e->ToString();
      }
      s += (s.empty() ? "" : " ") + t;
    }
    return s;
  }
  // The repeater holds a ContentPresenter for the entry, and the row proper is the child it shows.
  // The result is null while the index is not realised. The pointer owns nothing, so fetch it
  // again after a layout that may have replaced rows.
  CollectionViewItem* Item(std::int32_t index) {
    Ref<UIElement> c = V->Repeater()->ElementBei(index);
    if (!c)
      return nullptr;
    auto& p = static_cast<ContentPresenter&>(*c);
    return static_cast<CollectionViewItem*>(p.GezeigtesKind().get());
  }
};

TEST(CollectionView, LeeransichtUndNeuesElement) {
  Ansicht a({});
  a.V->SetEmptyView(Neu<Zeichenkette>("Nichts da"));
  a.Lege();
  EXPECT_EQ(a.V->Leerbereich()->Visibility(), Visibility::Visible);
  EXPECT_EQ(a.V->Bereich()->Visibility(), Visibility::Collapsed);
  auto* text = dynamic_cast<TextBlock*>(a.V->Leerbereich()->Child().get());
  ASSERT_TRUE(text);
  EXPECT_EQ(text->Text(), "Nichts da");
  EXPECT_EQ(text->HorizontalAlignment(), HorizontalAlignment::Center);
  EXPECT_EQ(text->VerticalAlignment(), VerticalAlignment::Center);
  // The first element swaps the two areas: the empty view collapses and the list becomes visible.
  a.Quelle->Add(Z(7));
  a.Lege();
  EXPECT_EQ(a.V->Leerbereich()->Visibility(), Visibility::Collapsed);
  EXPECT_EQ(a.V->Bereich()->Visibility(), Visibility::Visible);
  ASSERT_TRUE(a.Item(0));
  EXPECT_EQ(WertVon(a.Item(0)->Content()), 7);
  // Kopf als Text: links, senkrecht mittig.
  a.V->SetHeader(Neu<Zeichenkette>("Kopf"));
  // Header changes take effect at once, with no Lege in between, both when the text is set and
  // when null removes it.
  auto* kopf = dynamic_cast<TextBlock*>(a.V->Kopfbereich()->Child().get());
  ASSERT_TRUE(kopf);
  EXPECT_EQ(kopf->Text(), "Kopf");
  EXPECT_EQ(kopf->HorizontalAlignment(), HorizontalAlignment::Left);
  a.V->SetHeader(nullptr);
  EXPECT_FALSE(a.V->Kopfbereich()->Child());
}

TEST(CollectionView, GruppenMitKopfMitgliedernUndFuss) {
  auto g1 = Neu<ObservableCollection>(Zahlen(2, 1));
  auto g2 = Neu<ObservableCollection>(Zahlen(1, 3));
  Ansicht a({g1, g2});
  a.V->SetIsGrouped(true);
  EXPECT_EQ(a.Eintraege(), "K2 1 2 K1 3");
  a.V->SetGroupFooterTemplate(Zeilen(10));
  EXPECT_EQ(a.Eintraege(), "K2 1 2 F2 K1 3 F1");
  EXPECT_EQ(a.V->AbonnierteGruppen(), 2u);
  // The change happens inside a group and not in the outer source, so it is seen solely through
  // the subscription to g2. The whole string is built again: head and foot of g2 now count 2, and
  // 4 stands behind 3.
  g2->Add(Z(4));
  EXPECT_EQ(a.Eintraege(), "K2 1 2 F2 K2 3 4 F2");
  // Jeder Neuaufbau ersetzt die Abonnements, statt sie zu häufen.
  EXPECT_EQ(a.V->AbonnierteGruppen(), 2u);
  a.Quelle->RemoveAt(0);
  EXPECT_EQ(a.Eintraege(), "K2 3 4 F2");
  EXPECT_EQ(a.V->AbonnierteGruppen(), 1u);
  std::int32_t neuaufbau = 0;
  auto abo = a.V->Flach()->CollectionChanged().Abonniere(
      [&](const INotifyCollectionChanged&, const NotifyCollectionChangedEventArgs&) { ++neuaufbau; });
  g1->Add(Z(9));  // nicht mehr gezeigt: kein Neuaufbau
  EXPECT_EQ(neuaufbau, 0);
  a.Lege();
  // Kopf und Fuss zeigen die Gruppe und sind Text für die Barrierefreiheit.
  ASSERT_TRUE(a.Item(0));
  EXPECT_TRUE(a.Item(0)->ZeigtGruppenteil());
  // The row shows the group itself as its content, not the Gruppenteil that stands for it in the
  // entry list.
  EXPECT_EQ(a.Item(0)->Content(), g2);
  EXPECT_EQ(a.Item(0)->AutomationDaten().Rolle(), AutomationRolle::Text);
  EXPECT_EQ(a.Item(1)->AutomationDaten().Rolle(), AutomationRolle::Listeneintrag);
  // Ungruppiert ist jede Gruppe ein Element.
  a.V->SetIsGrouped(false);
  EXPECT_EQ(a.V->Eintraege().size(), 1u);
  EXPECT_EQ(a.V->AbonnierteGruppen(), 0u);
}

// The indices run over the flat list: head 0, elements 1 and 2, foot 3, head 4, elements 5 and 6,
// foot 7. Down from 2 therefore lands on 5, End on 6 instead of 7, and Home on 1 instead of 0. Up
// at index 1 stays put, because nothing but a head lies above. The steps build on one another, so
// their order matters.
TEST(CollectionView, TastenUndKlicksUeberGruppeneintraege) {
  auto g1 = Neu<ObservableCollection>(Zahlen(2, 1));
  auto g2 = Neu<ObservableCollection>(Zahlen(2, 3));
  Ansicht a({g1, g2});
  a.V->SetIsGrouped(true);
  a.V->SetGroupFooterTemplate(Zeilen(10));
  a.Lege();
  a.V->Focus();
  // K 1 2 F K 3 4 F
  struct Schritt {
    Key taste;
    const char* auswahl;
    std::int32_t aktuell;
  };
  const std::vector<Schritt> schritte = {
      {Key::Down, "1", 1}, {Key::Down, "2", 2}, {Key::Down, "3", 5}, {Key::Up, "2", 2},   {Key::Up, "1", 1},
      {Key::Up, "1", 1},   {Key::End, "4", 6},  {Key::Home, "1", 1}, {Key::Left, "1", 1},
  };
  for (const auto& s : schritte) {
    SCOPED_TRACE(static_cast<int>(s.taste));
    a.Tippe(s.taste);
    EXPECT_EQ(a.Auswahl(), s.auswahl);
    EXPECT_EQ(a.V->Modell().Aktuell(), s.aktuell);
  }
  // Klicks auf Kopf und Fuss wählen nichts; auf ein Element wählen sie es.
  a.Klicke(0);
  a.Klicke(3);
  EXPECT_EQ(a.Auswahl(), "1");
  a.Klicke(5);
  EXPECT_EQ(a.Auswahl(), "3");
  EXPECT_TRUE(a.Item(5)->IsSelected());
  EXPECT_FALSE(a.Item(1)->IsSelected());
  // Ein rechter Druck wählt nicht.
  a.Klicke(6, ZeigerTasten::Rechts);
  EXPECT_EQ(a.Auswahl(), "3");
}

TEST(CollectionView, NachladenEinmalJeAnzahl) {
  Ansicht a(Zahlen(30));
  a.V->SetRemainingItemsThreshold(0);
  a.Lege();
  EXPECT_EQ(a.Nachgeladen, 0);
  // Thirty rows of 20 make 600, of which 200 show, so the end is out of sight at first. The huge
  // offset stands for the end of the list. Going back and returning with the count still at 30
  // reports nothing new; the 31st element makes the next arrival count again.
  a.V->Repeater()->SetOffset({0, 1e9});
  a.Lege();
  EXPECT_EQ(a.Nachgeladen, 1);
  a.V->Repeater()->SetOffset({0, 0});
  a.Lege();
  a.V->Repeater()->SetOffset({0, 1e9});
  a.Lege();
  EXPECT_EQ(a.Nachgeladen, 1);
  a.Quelle->Add(Z(30));
  a.Lege();
  a.V->Repeater()->SetOffset({0, 1e9});
  a.Lege();
  EXPECT_EQ(a.Nachgeladen, 2);
  // -1 meldet nie.
  Ansicht b(Zahlen(3));
  // Three rows of 20 fit into 200, so the last element is in view from the start and still nothing
  // is reported with the threshold left at its default.
  EXPECT_EQ(b.Nachgeladen, 0);
  EXPECT_ANY_THROW(b.V->SetRemainingItemsThreshold(-2));
}

TEST(CollectionView, MehrfachUndKeine) {
  Ansicht a(Zahlen(10), ItemsSelectionMode::Multiple);
  a.Klicke(2);
  a.Klicke(4);
  EXPECT_EQ(a.Auswahl(), "2 4");
  a.Klicke(2);
  EXPECT_EQ(a.Auswahl(), "4");
  // In multiple mode a click toggles its element, while an arrow key moves just the current
  // position: from 2 to 3, with "4" still the selection.
  a.Tippe(Key::Down);
  EXPECT_EQ(a.V->Modell().Aktuell(), 3);
  EXPECT_EQ(a.Auswahl(), "4");
  // Switching to None empties the selection, and after that neither the property nor a click nor a
  // key can fill it. The key also stays unhandled, so others may use it.
  a.V->SetSelectionMode(ItemsSelectionMode::None);
  EXPECT_EQ(a.Auswahl(), "");
  a.V->SetSelectedItem(Z(3));
  a.Klicke(1);
  EXPECT_FALSE(a.Tippe(Key::Down));
  EXPECT_EQ(a.Auswahl(), "");
  EXPECT_ANY_THROW(a.V->SetSelectionMode(static_cast<ItemsSelectionMode>(3)));
}

TEST(CollectionView, SelectionChangedMitBeidenListen) {
  Ansicht a(Zahlen(5));
  a.V->SetSelectedItem(Z(0));
  // The first selection is wiped from the log, so the comparison sees exactly one event and would
  // show a second one.
  a.Protokoll.clear();
  a.V->SetSelectedItem(Z(1));
  EXPECT_EQ(a.Protokoll, (std::vector<std::string>{"+1 -0 jetzt 1 vorher 0"}));
  EXPECT_EQ(WertVon(a.V->SelectedItem()), 1);
  a.Protokoll.clear();
  a.V->SetSelectedItem(nullptr);
  // The two blanks after "jetzt" come from the empty current selection between them.
  EXPECT_EQ(a.Protokoll, (std::vector<std::string>{"+ -1 jetzt  vorher 1"}));
}

TEST(CollectionView, NichtGezeigtesWaehltNichts) {
  auto g = Neu<ObservableCollection>(Zahlen(2));
  Ansicht a({g});
  a.V->SetIsGrouped(true);
  a.V->SetSelectedItem(Z(1));
  EXPECT_EQ(a.Auswahl(), "1");
  // Ein Element, das nicht unter den Einträgen steht, und ein Gruppeneintrag leeren die Auswahl.
  a.V->SetSelectedItem(Z(99));
  EXPECT_EQ(a.Auswahl(), "");
  EXPECT_EQ(a.V->SelectedItem(), nullptr);
  a.V->SetSelectedItem(Z(0));
  // A head for this same group does stand among the entries, so it is its kind, not its absence,
  // that bars it from being selected.
  a.V->SetSelectedItem(Neu<Gruppenteil>(g, true));
  EXPECT_EQ(a.Auswahl(), "");
  // Verschwindet ein gewähltes Element aus der Quelle, fällt es aus der Auswahl.
  a.V->SetSelectedItem(Z(1));
  g->RemoveAt(1);
  EXPECT_EQ(a.Auswahl(), "");
}

TEST(CollectionView, FarbeDerAuswahlUndFlachlisteNurLesbar) {
  Ansicht a(Zahlen(3));
  a.Klicke(1);
  CollectionViewItem* item = a.Item(1);
  ASSERT_TRUE(item);
  auto* pinsel = dynamic_cast<graphics::SolidColorBrush*>(item->Background().get());
  ASSERT_TRUE(pinsel);
  EXPECT_EQ(pinsel->Color(), (graphics::Color{0x40, 0x00, 0x78, 0xD7}));
  EXPECT_EQ(a.Item(0)->Background(), ListBoxItem::Durchsichtig());
  // Mit der Ressource des Themas deren Pinsel.
  auto eigen = std::make_shared<graphics::SolidColorBrush>(graphics::Color{0xFF, 1, 2, 3});
  // The resource is set on the view itself and applies from the next selection on. Comparing the
  // pointers shows that the row uses this very brush, and the row left behind returns to the
  // transparent one.
  a.V->Resources().Setze(&Klar::Farben::FlaecheGedrueckt, PinselRef(eigen));
  a.Klicke(2);
  EXPECT_EQ(a.Item(2)->Background(), eigen);
  EXPECT_EQ(a.Item(1)->Background(), ListBoxItem::Durchsichtig());

  // The flat list is derived from source and groups, so it refuses direct changes; edits belong in
  // the source.
  Flachliste& f = *a.V->Flach();
  EXPECT_TRUE(f.IsReadOnly());
  EXPECT_THROW(f.Add(Z(1)), base::NichtUnterstuetztFehler);
  EXPECT_THROW(f.Insert(0, Z(1)), base::NichtUnterstuetztFehler);
  EXPECT_THROW(f.RemoveAt(0), base::NichtUnterstuetztFehler);
  EXPECT_EQ(Neu<Gruppenteil>(Z(1), true)->ToString(), "Gruppenteil { Gruppe = 1, Kopf = True }");
  EXPECT_TRUE(Neu<Gruppenteil>(Z(1), false)->Equals(*Neu<Gruppenteil>(Z(1), false)));
}

TEST(CollectionView, WaagrechtMitLinksUndRechts) {
  Ansicht a(Zahlen(10));
  a.V->SetItemsLayout(Neu<LinearItemsLayout>(Orientation::Horizontal, 4));
  a.V->SetItemTemplate(std::make_shared<DataTemplate>([](const ObjektRef&) -> Ref<UIElement> {
    auto b = Neu<Border>();
    b->SetWidth(30);
    return b;
  }));
  a.Lege();
  EXPECT_EQ(a.V->Bereich()->HorizontalScrollBarVisibility(), ScrollBarVisibility::Auto);
  EXPECT_EQ(a.V->Bereich()->VerticalScrollBarVisibility(), ScrollBarVisibility::Disabled);
  ASSERT_TRUE(a.V->Repeater()->ElementBei(1));
  // The second item starts after one width and one gap: 30 + 4 = 34.
  EXPECT_DOUBLE_EQ(a.V->Repeater()->ElementBei(1)->Lage().X, 34);
  a.V->Focus();
  // With nothing selected the first Right takes index 0 and the second index 1. Down does not
  // belong to this orientation and stays unhandled.
  a.Tippe(Key::Right);
  a.Tippe(Key::Right);
  EXPECT_EQ(a.Auswahl(), "1");
  EXPECT_FALSE(a.Tippe(Key::Down));
  a.Tippe(Key::Left);
  EXPECT_EQ(a.Auswahl(), "0");
}

TEST(CollectionView, QuelleUndGruppenHaltenDieAnsichtNicht) {
  Textanzeige::TrageEin();
  auto gruppe = Neu<ObservableCollection>(Zahlen(3));
  auto quelle = Neu<ObservableCollection>(std::vector<ObjektRef>{gruppe});
  Schwach<CollectionView> schwach;
  {
    auto v = Neu<CollectionView>();
    v->SetItemTemplate(Zeilen(20));
    v->SetIsGrouped(true);
    v->SetItemsSource(quelle);
    LayoutManager::Aktualisiere(v.get(), 200, 200);
    // One head and three numbers make four entries, which proves that the view really hangs on
    // both collections before it is dropped.
    ASSERT_EQ(v->Eintraege().size(), 4u);
    schwach = v;
  }
  // Source and group outlive the block, so an expired weak pointer means that neither of them
  // holds the view strongly.
  EXPECT_TRUE(schwach.expired());
  // Meldungen danach treffen keine tote Ansicht.
  gruppe->Add(Z(9));
  quelle->Add(Neu<ObservableCollection>());
}

}  // namespace
}  // namespace velmor::ui::test

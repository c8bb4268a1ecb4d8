// Das ItemsControl mit einfachem Host: der Host aus der Panelvorlage und sein Ersatz, Elemente als
// eigene Container, Änderungen, die nur die betroffenen Container anfassen (gezählte Haken), der
// Deckel, Elemente, die sich bei jedem Nachführen wieder ändern (aus einem Haken und aus einem
// Abonnenten), und BringIndexIntoView durch einen skalierten Elter.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/controls/items/ItemsControl.h"
#include "ui/controls/items/tests/Elementproben.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/core/Border.h"
#include "ui/core/ContentPresenter.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/core/tests/Fehlersenke.h"
#include "ui/layout/Canvas.h"
#include "ui/layout/ScrollViewer.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui::test {
namespace {

// Runs a layout pass on e as the root. The tests call it before they look at Host(), since the
// templates are applied there, and again after a template has been exchanged.
void Lege(UIElement& e, double b = 200, double h = 400) {
  Textanzeige::TrageEin();
  LayoutManager::Aktualisiere(&e, b, h);
}

// Lists the elements behind the host's containers in display order, so it shows what is on screen
// and not what Items holds. "-" means no host, an empty string a host without children.
std::string Gezeigt(const ItemsControl& ic) {
  std::string s;
  if (!ic.Host())
    return "-";
  for (std::int32_t i = 0; i < ic.Host()->Children().Count(); ++i) {
    ObjektRef e = ItemsControl::ElementDesContainers(*ic.Host()->Children().Item(i));
    s += (s.empty() ? "" : " ") + (e ? e->ToString() : std::string("null"));
  }
  return s;
}

// The same format as Gezeigt but read from Items, so that equal strings mean that display and
// elements agree.
std::string Erwartet(const ItemsControl& ic) {
  std::string s;
  for (std::int32_t i = 0; i < ic.Items().Count(); ++i) {
    ObjektRef e = ic.Items().Item(i);
    s += (s.empty() ? "" : " ") + (e ? e->ToString() : std::string("null"));
  }
  return s;
}

// The elements are added before the first layout, so their containers are prepared in that pass;
// with n = 3 the hook has run three times when this returns.
Ref<Zaehlsteuerung> Steuerung(std::int32_t n) {
  auto ic = Neu<Zaehlsteuerung>();
  for (auto& z : Zahlen(n))
    ic->Items().Add(z);
  Lege(*ic);
  return ic;
}

TEST(ItemsControl, HostAusDerPanelvorlage) {
  auto ic = Steuerung(3);
  // Held here, as c1 is below, so that the old panel and its container can still be examined once
  // the control has replaced them.
  const Ref<Panel> host = ic->Host();
  ASSERT_TRUE(host && host->TypVon().IstEin(StackPanel::KlassenTyp()));
  EXPECT_EQ(Gezeigt(*ic), "0 1 2");
  EXPECT_TRUE(ic->HasItems());
  EXPECT_EQ(ItemsControl::GetItemsOwner(host.get()), ic);
  Ref<UIElement> c1 = host->Children().Item(1);
  // Compares the address of the type, which demands exactly a ContentPresenter; IstEin, as used
  // for the host, would also accept a derived type.
  ASSERT_EQ(&c1->TypVon(), &ContentPresenter::KlassenTyp());
  EXPECT_EQ(WertVon(static_cast<ContentPresenter&>(*c1).Content()), 1);
  EXPECT_EQ(WertVon(c1->GetValue(FrameworkElement::DataContextProperty)), 1);
  EXPECT_EQ(ItemsControl::ItemsControlFromItemContainer(c1.get()), ic);
  EXPECT_EQ(WertVon(ic->Generator().ItemFromContainer(c1.get())), 1);
  EXPECT_EQ(ic->Generator().ContainerFromIndex(1), c1);
  EXPECT_EQ(ic->Generator().IndexFromContainer(c1.get()), 1);
  // Was nicht zum Host gehört.
  auto fremd = Neu<Border>();
  // The queries answer an index out of range or an element from elsewhere with null or -1. A null
  // argument, by contrast, throws.
  EXPECT_EQ(ic->Generator().ContainerFromIndex(-1), nullptr);
  EXPECT_EQ(ic->Generator().ContainerFromIndex(3), nullptr);
  EXPECT_EQ(ic->Generator().IndexFromContainer(fremd.get()), -1);
  EXPECT_EQ(ic->Generator().ItemFromContainer(fremd.get()), nullptr);
  EXPECT_EQ(ItemsControl::ItemsControlFromItemContainer(fremd.get()), nullptr);
  EXPECT_EQ(ItemsControl::GetItemsOwner(fremd.get()), nullptr);
  EXPECT_THROW(ItemsControl::GetItemsOwner(nullptr), base::ArgumentNullFehler);
  EXPECT_THROW(ic->Generator().IndexFromContainer(nullptr), base::ArgumentNullFehler);
  EXPECT_THROW(ItemsControl::ElementPanel(nullptr), base::ArgumentNullFehler);
  EXPECT_THROW(ItemsPanelTemplate(nullptr), base::ArgumentNullFehler);

  // Eine neue Panelvorlage ersetzt den Host; der alte verliert Kinder und Besitzer.
  ic->SetItemsPanel(std::make_shared<ItemsPanelTemplate>([] { return Neu<Canvas>(); }));
  Lege(*ic);
  ASSERT_TRUE(ic->Host() && ic->Host()->TypVon().IstEin(Canvas::KlassenTyp()));
  EXPECT_EQ(Gezeigt(*ic), "0 1 2");
  EXPECT_EQ(host->Children().Count(), 0);
  EXPECT_EQ(ItemsControl::GetItemsOwner(host.get()), nullptr);
  EXPECT_EQ(ItemsControl::ElementDesContainers(*c1), nullptr);

  // Eine Vorlage ohne ElementPanel: kein Host nach dem nächsten Messen.
  ic->SetTemplate(ControlTemplate::Fuer<ItemsControl>(
      [](ItemsControl&, VorlagenKontext&) -> Ref<FrameworkElement> { return Neu<Border>(); }));
  Lege(*ic);
  EXPECT_EQ(ic->Host(), nullptr);
  ic->Items().Add(Z(3));  // ohne Host nichts zu tun
  EXPECT_EQ(Gezeigt(*ic), "-");
}

TEST(ItemsControl, FehlerDerVorlagen) {
  Fehlersenke senke;
  struct Fall {
    const char* name;
    ItemsPanelTemplate::Bauer baue;
    const char* meldung;
  };
  auto benutzt = Neu<StackPanel>();
  // The child makes this panel a used one: the template must deliver an empty panel and here hands
  // out the same filled one.
  benutzt->FuegeHinzu(Neu<Border>());
  const std::vector<Fall> faelle = {
      {"kein Panel", [] { return Ref<Panel>(); }, "Die Panel-Vorlage hat kein Panel geliefert."},
      {"benutzt", [benutzt] { return Ref<Panel>(benutzt); },
       "Die Panel-Vorlage muss ein neues, leeres Panel liefern."},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    auto ic = Neu<ItemsControl>();
    ic->Items().Add(Z(1));
    ic->SetItemsPanel(std::make_shared<ItemsPanelTemplate>(f.baue));
    // The sink is shared by the cases, so each compares with the count before its own layout and
    // expects exactly one further report.
    const auto vorher = senke.Anzahl();
    Lege(*ic);
    ASSERT_EQ(senke.Anzahl(), vorher + 1);
    EXPECT_EQ(senke.Meldungen().back(), f.meldung);
    EXPECT_EQ(ic->Host(), nullptr);
  }
  // ElementPanel in der Vorlage eines anderen Steuerelements.
  auto b = Neu<Control>();
  b->SetTemplate(ControlTemplate::Fuer<Control>(
      [](Control&, VorlagenKontext& k) -> Ref<FrameworkElement> { return ItemsControl::ElementPanel(&k); }));
  Lege(*b);
  EXPECT_EQ(senke.Meldungen().back(), "ElementPanel gehört in die Vorlage eines ItemsControl.");
  // Ein Container-Haken ohne Container.
  struct Leer : ItemsControl {
    static const Typ& KlassenTyp() {
      static const Typ typ("Leer", &ItemsControl::KlassenTyp());
      return typ;
    }
    const Typ& TypVon() const noexcept override { return KlassenTyp(); }
    Ref<UIElement> GetContainerForItemOverride() override { return nullptr; }
  };
  auto leer = Neu<Leer>();
  // The first layout runs while there are no elements, so no container is requested yet and the
  // message is caused by the Add that follows.
  Lege(*leer);
  leer->Items().Add(Z(1));
  EXPECT_EQ(senke.Meldungen().back(), "GetContainerForItemOverride hat keinen Container geliefert.");
}

TEST(ItemsControl, ElementeSindIhreEigenenContainer) {
  Fehlersenke senke;
  // Starts without elements but already laid out: the host exists, so each Add below shows up
  // among its children without another layout pass.
  auto ic = Steuerung(0);
  auto rahmen = Neu<Border>();
  ic->Items().Add(rahmen);
  ic->Items().Add(Z(1));
  ASSERT_EQ(ic->Host()->Children().Count(), 2);
  EXPECT_EQ(ic->Host()->Children().Item(0), rahmen);
  // Kein DataContext auf sich selbst: das Element hielte sich sonst selbst am Leben.
  EXPECT_EQ(rahmen->GetValue(FrameworkElement::DataContextProperty), nullptr);
  EXPECT_EQ(ItemsControl::ElementDesContainers(*rahmen), rahmen);
  // The hook also runs for an element that is its own container, so the Border and the number make
  // two.
  EXPECT_EQ(ic->Bereitet, 2);
  // Dasselbe Element noch einmal hat schon einen Elter: es bekommt einen erzeugten Container.
  ic->Items().Add(rahmen);
  EXPECT_EQ(&ic->Host()->Children().Item(2)->TypVon(), &ContentPresenter::KlassenTyp());
  // Auch der erzeugte Container gibt ihm keinen DataContext: es erbte sonst sich selbst.
  EXPECT_EQ(ic->Host()->Children().Item(2)->GetValue(FrameworkElement::DataContextProperty), nullptr);
  // Herausgenommen verliert es seine Vorbereitung (und hält sich nicht selbst).
  ic->Items().RemoveAt(0);
  EXPECT_EQ(rahmen->VisualParent(), nullptr);
  EXPECT_EQ(ItemsControl::ElementDesContainers(*rahmen), nullptr);
  EXPECT_FALSE(rahmen->GetValue(ItemsControl::EigenerContainerProperty));

  // CanReorderItems schreibt AllowDrop auf der Stufe Theme; ein lokaler Wert gewinnt.
  ic->SetCanReorderItems(true);
  EXPECT_TRUE(ic->GetValue(UIElement::AllowDropProperty));
  // Switching CanReorderItems off and on again after the local false writes the theme value anew;
  // AllowDrop must still read false.
  ic->SetValue(UIElement::AllowDropProperty, false);
  ic->SetCanReorderItems(false);
  ic->SetCanReorderItems(true);
  EXPECT_FALSE(ic->GetValue(UIElement::AllowDropProperty));
}

TEST(ItemsControl, AenderungenFassenNurIhreContainerAn) {
  struct Fall {
    const char* name;
    std::function<void(ObservableCollection&)> tue;
    const char* gezeigt;
    std::int32_t bereitet, geraeumt;
    std::int32_t gleicherVon, gleicherNach;  // derselbe Container, vorher an von, nachher an nach
  };
  // Each case starts from "0 1 2 3" with four prepared containers. Insert at 1 prepares one
  // container and shifts the one at index 1 to index 2. Move prepares and clears nothing, and the
  // container from index 0 turns up at 3. Clear empties four, and -1 means that no container is
  // left to compare.
  const std::vector<Fall> faelle = {
      {"Add", [](ObservableCollection& l) { l.Insert(1, Z(9)); }, "0 9 1 2 3", 1, 0, 1, 2},
      {"Remove", [](ObservableCollection& l) { l.RemoveAt(1); }, "0 2 3", 0, 1, 2, 1},
      {"Replace", [](ObservableCollection& l) { l.Set(2, Z(7)); }, "0 1 7 3", 1, 1, 3, 3},
      {"Move", [](ObservableCollection& l) { l.Move(0, 3); }, "1 2 3 0", 0, 0, 0, 3},
      {"Reset", [](ObservableCollection& l) { l.Clear(); }, "", 0, 4, -1, -1},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    auto ic = Neu<Zaehlsteuerung>();
    auto liste = Neu<ObservableCollection>(Zahlen(4));
    ic->SetItemsSource(liste);
    Lege(*ic);
    // Holding the container itself allows a comparison by identity: one built anew for the same
    // element would show the same text but fail here.
    const Ref<UIElement> vorher = f.gleicherVon >= 0 ? ic->Host()->Children().Item(f.gleicherVon) : nullptr;
    // The first layout has already prepared four containers, so the counts are taken as
    // differences from here.
    const auto b = ic->Bereitet, r = ic->Geraeumt;
    f.tue(*liste);
    EXPECT_EQ(Gezeigt(*ic), f.gezeigt);
    EXPECT_EQ(ic->Bereitet - b, f.bereitet);
    EXPECT_EQ(ic->Geraeumt - r, f.geraeumt);
    if (vorher) {
      EXPECT_EQ(ic->Host()->Children().Item(f.gleicherNach), vorher);
    }
    EXPECT_EQ(ic->Geaendert, 2);  // der Reset beim Setzen der Quelle und diese Änderung
    EXPECT_EQ(ic->BereitIndex(), -1);
  }
  // BereitIndex nennt beim Vorbereiten den Anzeigeindex, auch nach einem Fehler wieder -1.
  Fehlersenke senke;
  auto ic = Steuerung(3);
  EXPECT_EQ(ic->BereitIndizes, (std::vector<std::int32_t>{0, 1, 2}));
  // Zaehlsteuerung calls this after the base class has prepared the container. The error goes to
  // the sink, the new element stays visible at the front, and BereitIndex is back at -1.
  ic->BeimBereiten = [](UIElement&, const ObjektRef&) { throw std::runtime_error("Haken kaputt"); };
  ic->Items().Insert(0, Z(5));
  EXPECT_EQ(senke.Meldungen(), std::vector<std::string>{"Haken kaputt"});
  EXPECT_EQ(ic->BereitIndex(), -1);
  EXPECT_EQ(Gezeigt(*ic), "5 0 1 2");
}

TEST(ItemsControl, DeckelImEinfachenPanel) {
  Fehlersenke senke;
  auto ic = Neu<ItemsControl>();
  Lege(*ic);
  // One element above the cap: the host gets 100000 children for 100001 elements, and the sink is
  // told once.
  auto liste = Neu<ObservableCollection>(Zahlen(ItemsControl::Deckel + 1));
  ic->SetItemsSource(liste);
  EXPECT_EQ(ic->Host()->Children().Count(), ItemsControl::Deckel);
  EXPECT_EQ(
      senke.Meldungen(),
      std::vector<std::string>{"100001 Elemente in einem nicht virtualisierenden Panel: gezeigt werden die "
                               "ersten 100000. Für grosse Listen ein VirtualizingStackPanel als ItemsPanel "
                               "nehmen."});
  // Lands behind the cap, so the display does not change, and the message is not repeated for the
  // same overlong list.
  liste->Add(Z(-1));
  EXPECT_EQ(ic->Host()->Children().Count(), ItemsControl::Deckel);
  EXPECT_EQ(senke.Anzahl(), 1u);
}

TEST(ItemsControl, UnruhigeElementeHoerenNachAchtRundenAuf) {
  const std::string meldung = ItemsControl::kUnruhig;
  {
    // Ein Haken, der bei jedem Vorbereiten ein Element anhängt.
    Fehlersenke senke;
    auto ic = Steuerung(1);
    // Set after Steuerung so that the first element is prepared undisturbed. The limit of 10000
    // elements ends the test should the control fail to stop by itself.
    ic->BeimBereiten = [&](UIElement&, const ObjektRef&) {
      if (ic->Items().Count() < 10000)
        ic->Items().Add(Z(ic->Items().Count()));
    };
    ic->Items().Add(Z(1));
    EXPECT_EQ(senke.Meldungen(), std::vector<std::string>{meldung});
    // The hook has to go before AlleNeu, or the rebuild would append elements again. With it gone,
    // the full rebuild brings the display level with Items.
    ic->BeimBereiten = nullptr;
    ic->AlleNeu();
    EXPECT_EQ(Gezeigt(*ic), Erwartet(*ic));
  }
  for (const bool behandelt : {true, false}) {
    // Ein Abonnent, der bei jeder Meldung ein Element anhängt.
    SCOPED_TRACE(behandelt);
    Fehlersenke senke(behandelt);
    auto ic = Steuerung(1);
    // Each Add raises a message that leads to the next Add, so the calls nest inside one another
    // until the collection breaks off.
    auto abo = ic->Items().CollectionChanged().Abonniere(
        [&](const INotifyCollectionChanged&, const NotifyCollectionChangedEventArgs&) {
          ic->Items().Add(Z(ic->Items().Count()));
        });
    if (behandelt)
      ic->Items().Add(Z(1));
    else
      EXPECT_THROW(ic->Items().Add(Z(1)), base::UngueltigeOperationFehler);
    EXPECT_EQ(senke.Meldungen(), std::vector<std::string>{meldung});
    // The 2 stands for the element from Steuerung and the Add above; the remainder was appended by
    // the subscriber. The elements added before the break stay, and the display must agree with
    // them even when the error was thrown.
    EXPECT_EQ(ic->Items().Count(), 2 + 1 + ItemCollection::kMaxVerschachtelt);
    EXPECT_EQ(Gezeigt(*ic), Erwartet(*ic));
  }
}

TEST(ItemsControl, BringIndexIntoViewDurchSkaliertenElter) {
  auto huelle = Neu<Canvas>();
  // The scale sits above the ScrollViewer. Offsets are counted in its own unscaled units, so a
  // position measured from outside would come out twice as large and miss the values below.
  huelle->SetRenderTransform(graphics::Matrix::CreateScale(2, 2));
  auto bereich = Neu<ScrollViewer>();
  bereich->SetWidth(100);
  bereich->SetHeight(100);
  huelle->FuegeHinzu(bereich);
  auto ic = Neu<ItemsControl>();
  // Fifty elements of height 20 make 1000 units in a viewport of 100, enough to scroll in both
  // directions.
  for (std::int32_t i = 0; i < 50; ++i) {
    auto r = Neu<Border>();
    r->SetHeight(20);
    ic->Items().Add(r);
  }
  bereich->SetContent(ic);
  Lege(*huelle, 400, 400);
  ic->BringIndexIntoView(50);  // gleich der Anzahl: nichts
  ic->BringIndexIntoView(-1);
  EXPECT_EQ(bereich->Offset().Y, 0);
  ic->BringIndexIntoView(30);
  Lege(*huelle, 400, 400);
  // Element 30 lies below the viewport, from 600 to 620. Its lower edge is brought to the lower
  // edge of the viewport: 620 - 100 = 520, the shortest way there.
  EXPECT_DOUBLE_EQ(bereich->Offset().Y, 30 * 20 + 20 - 100);
  ic->BringIndexIntoView(2);
  Lege(*huelle, 400, 400);
  // Element 2 now lies above the viewport, so its upper edge, 2 * 20 = 40, moves to the top.
  EXPECT_DOUBLE_EQ(bereich->Offset().Y, 40);
}

}  // namespace
}  // namespace velmor::ui::test

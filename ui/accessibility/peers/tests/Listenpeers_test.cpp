/*
 * Checks how list, tab and combo box peers report selection, position, scrolling and value, and
 * how they react when a client changes them. The helpers build a list, fetch the realised
 * container of an index and ask it for its selection provider; the tests then compare the provider
 * or the node from Peerfenster with the control. Rules on selection are tested through their
 * refusal texts as well as through the selection left behind. Because lists virtualise, a
 * container exists only near the visible range, so scrolling decides which containers and which
 * selected elements can be seen at all.
 */
#include <gtest/gtest.h>

#include <thread>

#include "ui/accessibility/peers/Listenpeers.h"
#include "ui/accessibility/peers/tests/Peertest.h"
#include "ui/controls/items/ComboBox.h"
#include "ui/controls/items/ComboBoxItem.h"
#include "ui/controls/items/ListBox.h"
#include "ui/controls/items/ListBoxItem.h"
#include "ui/controls/items/VirtualizingStackPanel.h"
#include "ui/controls/navigation/TabControl.h"
#include "ui/controls/navigation/TabStrip.h"
#include "ui/core/ControlTemplate.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/Zeichenkette.h"
#include "ui/layout/ScrollViewer.h"

namespace velmor::ui::test {
namespace {

// Eine Liste von n Einträgen „Eintrag i“, 100 hoch; so passen wenige ins Sichtfeld.
Ref<ListBox> Liste(std::int32_t n, SelectionMode modus = SelectionMode::Single) {
  auto liste = Neu<ListBox>();
  liste->SetWidth(150);
  liste->SetHeight(100);
  liste->SetSelectionMode(modus);
  for (std::int32_t i = 0; i < n; ++i)
    liste->Items().Add(Neu<Zeichenkette>("Eintrag " + std::to_string(i)));
  return liste;
}

// Throws instead of returning null, because the callers dereference the result at once. An index
// scrolled out of the realised range thus ends the test with a message naming it.
Ref<UIElement> Container(ListBox& liste, std::int32_t i) {
  auto c = liste.Generator().ContainerFromIndex(i);
  if (!c)
    throw std::runtime_error("nicht verwirklicht: " + std::to_string(i));
  return c;
}

// Returns the provider unchecked; the callers use it directly, so it should only be asked of
// elements that offer SelectionItem.
std::shared_ptr<ISelectionItemProvider> Wahl(UIElement& eintrag) {
  return MusterVon<ISelectionItemProvider>(eintrag, P::SelectionItem);
}

TEST(Listenpeers, ListeUndEintraegeImStand) {
  auto liste = Liste(50);
  auto ohneBereich = Liste(3);
  // This template consists of the items panel alone, without a surrounding ScrollViewer. The list
  // therefore has nothing to scroll with and must not offer the Scroll pattern.
  ohneBereich->SetTemplate(ControlTemplate::Fuer<ListBox>(
      [](ListBox&, VorlagenKontext& k) -> Ref<FrameworkElement> { return ItemsControl::ElementPanel(&k); }));
  Peerfenster f({liste, ohneBereich});
  const auto& k = f.Knoten(*liste);
  EXPECT_EQ(k.Muster & (M::Selection | M::Grid | M::Scroll), M::Selection | M::Grid | M::Scroll);
  // All entries count as rows, though a height of 100 realises only some of them.
  EXPECT_EQ(k.Zeilen, 50);
  EXPECT_EQ(k.Spalten, 1);
  EXPECT_FALSE(k.Mehrfachauswahl);
  EXPECT_FALSE(k.AuswahlNoetig);
  EXPECT_FALSE(Enthaelt(k.Zustand, AutomationZustand::Mehrfachauswahl));
  const auto bildlauf = MusterVon<IScrollProvider>(*liste, P::Scroll);
  ASSERT_TRUE(bildlauf);
  EXPECT_TRUE(bildlauf->VerticallyScrollable());
  EXPECT_EQ(MusterVon<IScrollProvider>(*ohneBereich, P::Scroll), nullptr);
  EXPECT_FALSE(Enthaelt(f.Knoten(*ohneBereich).Muster, M::Scroll));

  auto zweiter = Container(*liste, 1);
  const auto& e = f.Knoten(*zweiter);
  EXPECT_EQ(e.Muster & (M::SelectionItem | M::GridItem | M::ScrollItem),
            M::SelectionItem | M::GridItem | M::ScrollItem);
  // Stelle counts from one, Zeile and Spalte from zero: the container at index 1 has Stelle 2 and
  // Zeile 1. Satzgroesse again counts all 50 entries.
  EXPECT_EQ(e.Stelle, 2);
  EXPECT_EQ(e.Satzgroesse, 50);
  EXPECT_EQ(e.Zeile, 1);
  EXPECT_EQ(e.Spalte, 0);
  // The node refers to its list by id, so the id has to match the one IdVon gives for the list.
  EXPECT_EQ(e.Gitter, IdVon(*liste));
  EXPECT_EQ(e.Auswahlbehaelter, IdVon(*liste));

  // Der Peer liest den Modus bei jeder Frage.
  liste->SetSelectionMode(SelectionMode::Multiple);
  EXPECT_TRUE(MusterVon<ISelectionProvider>(*liste, P::Selection)->CanSelectMultiple());
  EXPECT_TRUE(Enthaelt(PeerVon(*liste)->GetZustand(), AutomationZustand::Mehrfachauswahl));
}

TEST(Listenpeers, WaehlenHinzufuegenEntfernen) {
  auto liste = Liste(5);
  auto mehr = Liste(5, SelectionMode::Extended);
  // An entry placed in the window without a list, for the cases in which the peer finds no owner.
  auto los = Neu<ListBoxItem>();
  Peerfenster f({liste, mehr, los});
  auto a = Container(*liste, 0), b = Container(*liste, 1);
  struct Fall {
    const char* Name;
    std::function<void()> Tu;
    std::string Meldung;
    std::string Gewaehlt;  // SelectedIndex der einfachen Liste danach
  };
  // The rows build on each other: entry 1 is chosen, a second choice is refused and leaves 1,
  // Select moves to 0, removal leads to -1. From then on only refusals follow, so the index has to
  // stay at -1.
  const std::vector<Fall> faelle = {
      {"leere Auswahl: hinzufügen wählt", [&] { Wahl(*b)->AddToSelection(); }, "", "1"},
      {"zweite Wahl abgelehnt", [&] { Wahl(*a)->AddToSelection(); }, "Die Liste erlaubt nur eine Auswahl.",
       "1"},
      {"gewählter nochmals hinzu", [&] { Wahl(*b)->AddToSelection(); }, "", "1"},
      {"nur diesen wählen", [&] { Wahl(*a)->Select(); }, "", "0"},
      {"entfernen", [&] { Wahl(*a)->RemoveFromSelection(); }, "", "-1"},
      {"ohne Liste wählen", [&] { Wahl(*los)->Select(); }, "Der Eintrag gehört zu keiner Liste.", "-1"},
      {"ohne Liste hinzu", [&] { Wahl(*los)->AddToSelection(); }, "Der Eintrag gehört zu keiner Liste.",
       "-1"},
      {"ohne Liste entfernen", [&] { Wahl(*los)->RemoveFromSelection(); },
       "Der Eintrag gehört zu keiner Liste.", "-1"},
      {"gesperrt",
       [&] {
         // The lock outlasts this row. The next two rows and the first tree action on this entry
         // further down rely on it.
         a->SetIsEnabled(false);
         Wahl(*a)->Select();
       },
       std::string("Wählen") + kInaktiv, "-1"},
      {"gesperrt hinzu", [&] { Wahl(*a)->AddToSelection(); },
       std::string("Zur Auswahl hinzufügen") + kInaktiv, "-1"},
      {"gesperrt entfernen", [&] { Wahl(*a)->RemoveFromSelection(); },
       std::string("Aus der Auswahl entfernen") + kInaktiv, "-1"},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.Name);
    EXPECT_EQ(Meldung(fall.Tu), fall.Meldung);
    EXPECT_EQ(std::to_string(liste->SelectedIndex()), fall.Gewaehlt);
  }
  EXPECT_EQ(Wahl(*los)->SelectionContainer(), nullptr);
  // Without a list the place and the size are 0, which cannot be mistaken for a real place because
  // Stelle starts at one. The row starts at zero, so there -1 has to mark its absence.
  EXPECT_EQ(PeerVon(*los)->GetPositionInSet(), 0);
  EXPECT_EQ(PeerVon(*los)->GetSizeOfSet(), 0);
  EXPECT_EQ(MusterVon<IGridItemProvider>(*los, P::GridItem)->Row(), -1);

  // Mehrfachwahl über den Baum, auch von einem anderen Thread.
  auto& baum = *f.Fenster.Baum;
  const auto x = IdVon(*Container(*mehr, 1)), y = IdVon(*Container(*mehr, 3));
  EXPECT_TRUE(baum.FuehreAus(x, BarriereAktion::ZurAuswahl));
  // This request is only queued, so the Dispatcher has to be worked off before the selection is
  // read; until then only the first entry would be in it.
  std::thread([&] { EXPECT_TRUE(baum.FuehreAus(y, BarriereAktion::ZurAuswahl)); }).join();
  Dispatcher::Aktuell()->Abarbeiten(DispatcherPrioritaet::Hintergrund);
  const auto auswahl = MusterVon<ISelectionProvider>(*mehr, P::Selection)->GetSelection();
  // Stops before the two accesses by index below if an entry is missing.
  ASSERT_EQ(auswahl.size(), 2u);
  EXPECT_EQ(auswahl[0], Container(*mehr, 1));
  EXPECT_EQ(auswahl[1], Container(*mehr, 3));
  EXPECT_EQ(f.Knoten(*mehr).Auswahl, (std::vector<std::int32_t>{x, y}));
  // Eine abgelehnte zweite Wahl hört der Benutzer.
  f.Fenster.Protokoll();
  // Refused because the entry is still locked. Once unlocked it becomes the single choice, and
  // that is what makes the following attempt with the other entry fail.
  EXPECT_FALSE(baum.FuehreAus(IdVon(*a), BarriereAktion::ZurAuswahl));
  a->SetIsEnabled(true);
  EXPECT_TRUE(baum.FuehreAus(IdVon(*a), BarriereAktion::ZurAuswahl));
  EXPECT_FALSE(baum.FuehreAus(IdVon(*b), BarriereAktion::ZurAuswahl));
  f.Fenster.Takt();
  const auto log = f.Fenster.Protokoll();
  ASSERT_FALSE(log.empty());
  // Only the last entry is compared, since other announcements may precede it.
  EXPECT_EQ(log.back().Text, std::optional<std::string>("Die Liste erlaubt nur eine Auswahl."));
}

TEST(Listenpeers, AuswahlNurVerwirklichterContainerUndHineinrollen) {
  auto liste = Liste(1000, SelectionMode::Multiple);
  Peerfenster f({liste});
  f.Knoten(*liste);
  // The rest depends on a virtualising host: with a plain panel the containers would stay realised
  // and the selection would not drop out of sight.
  ASSERT_TRUE(liste->Host()->TypVon().IstEin(VirtualizingStackPanel::KlassenTyp()));
  Wahl(*Container(*liste, 0))->AddToSelection();
  Wahl(*Container(*liste, 2))->AddToSelection();
  const auto auswahl = MusterVon<ISelectionProvider>(*liste, P::Selection);
  EXPECT_EQ(auswahl->GetSelection().size(), 2u);
  MusterVon<IScrollProvider>(*liste, P::Scroll)->SetScrollPercent(-1, 50);
  f.Knoten(*liste);
  // GetSelection can only return elements that exist. Halfway down a list of 1000, the containers
  // of entries 0 and 2 are gone, so it is empty, while the model still holds both as chosen.
  EXPECT_TRUE(auswahl->GetSelection().empty());
  EXPECT_EQ(liste->Modell().Gewaehlte().size(), 2u);

  // Ein Eintrag am unteren Rand rollt ganz ins Bild.
  MusterVon<IScrollProvider>(*liste, P::Scroll)->SetScrollPercent(-1, 0);
  f.Knoten(*liste);
  std::int32_t letzter = -1;
  // Finds the highest realised index, the entry nearest the lower edge. Starting at -1, the value
  // stays there if the host has no containers, and the check below then stops the test.
  liste->Host()->JedesElement(
      [&](UIElement& c) { letzter = std::max(letzter, liste->Generator().IndexFromContainer(&c)); });
  ASSERT_GT(letzter, 2);
  const auto c = Container(*liste, letzter);
  const double vorher = liste->Host()->TypVon().IstEin(VirtualizingStackPanel::KlassenTyp())
                            ? MusterVon<IScrollProvider>(*liste, P::Scroll)->VerticalScrollPercent()
                            : 0;
  EXPECT_TRUE(f.Fenster.Baum->FuehreAus(IdVon(*c), BarriereAktion::InSichtRollen));
  f.Knoten(*liste);
  // A larger percentage proves that the list really moved down, not just that the action was
  // accepted.
  EXPECT_GT(MusterVon<IScrollProvider>(*liste, P::Scroll)->VerticalScrollPercent(), vorher);
}

TEST(Listenpeers, RegisterMitPflichtwahl) {
  auto reiter = Neu<TabControl>();
  reiter->SetWidth(200);
  reiter->SetHeight(100);
  std::vector<Ref<TabItem>> seiten;
  for (const char* kopf : {"Allgemein", "Erweitert"}) {
    auto r = Neu<TabItem>();
    r->SetHeader(Neu<Zeichenkette>(kopf));
    reiter->Items().Add(r);
    seiten.push_back(r);
  }
  auto leiste = Neu<TabStrip>();
  leiste->SetWidth(200);
  leiste->SetHeight(30);
  Peerfenster f({reiter, leiste});
  // Chosen explicitly, so the refusals below start from a known page.
  reiter->SetSelectedIndex(0);
  const auto& k = f.Knoten(*reiter);
  EXPECT_TRUE(k.AuswahlNoetig);
  EXPECT_FALSE(k.Mehrfachauswahl);
  EXPECT_TRUE(Enthaelt(f.Knoten(*leiste).Muster, M::Selection));
  const auto& erste = f.Knoten(*seiten[0]);
  EXPECT_EQ(erste.Name, "Allgemein");
  EXPECT_EQ(erste.Stelle, 1);
  EXPECT_EQ(erste.Satzgroesse, 2);
  // Only the chosen page is protected: removing it is refused, while removing the other one passes
  // and leaves index 0. Adding the second page is refused as well; Select is the way to switch.
  EXPECT_EQ(Meldung([&] { Wahl(*seiten[0])->RemoveFromSelection(); }),
            "Hier muss ein Eintrag gewählt bleiben.");
  EXPECT_EQ(Meldung([&] { Wahl(*seiten[1])->RemoveFromSelection(); }), "");
  EXPECT_EQ(reiter->SelectedIndex(), 0);
  EXPECT_EQ(Meldung([&] { Wahl(*seiten[1])->AddToSelection(); }), "Die Liste erlaubt nur eine Auswahl.");
  Wahl(*seiten[1])->Select();
  EXPECT_EQ(reiter->SelectedIndex(), 1);
  // A name set in AutomationDaten takes precedence over the header text, which had served as the
  // name until then.
  seiten[1]->AutomationDaten().SetName("Mehr");
  EXPECT_EQ(f.Knoten(*seiten[1]).Name, "Mehr");
}

TEST(Listenpeers, Klappfeld) {
  auto feld = Neu<ComboBox>();
  feld->SetWidth(150);
  feld->SetHeight(24);
  for (const char* t : {"Rot", "Grün"})
    feld->Items().Add(Neu<Zeichenkette>(t));
  // The second box holds a ready ComboBoxItem instead of a bare string, so its value has to be
  // drawn from the content of the item.
  auto mitElement = Neu<ComboBox>();
  mitElement->SetWidth(150);
  mitElement->SetHeight(24);
  auto eintrag = Neu<ComboBoxItem>();
  eintrag->SetContent(Neu<Zeichenkette>("Blau"));
  mitElement->Items().Add(eintrag);
  Peerfenster f({feld, mitElement});
  // Both providers are fetched once and kept through all the changes below, so they have to
  // consult the control at each call and not remember its state.
  const auto wert = MusterVon<IValueProvider>(*feld, P::Value);
  const auto klappe = MusterVon<IExpandCollapseProvider>(*feld, P::ExpandCollapse);
  ASSERT_TRUE(wert && klappe);
  EXPECT_EQ(wert->Value(), "");
  EXPECT_TRUE(wert->IsReadOnly());
  feld->SetSelectedIndex(1);
  EXPECT_EQ(f.Knoten(*feld).Wert, "Grün");
  mitElement->SetSelectedIndex(0);
  EXPECT_EQ(MusterVon<IValueProvider>(*mitElement, P::Value)->Value(), "Blau");
  const auto& k = f.Knoten(*feld);
  EXPECT_TRUE(Enthaelt(k.Zustand, AutomationZustand::HatPopup));
  EXPECT_FALSE(Enthaelt(k.Zustand, AutomationZustand::Editierbar));

  // Locked on purpose before the first attempts: the box then has two reasons to refuse, and the
  // missing editability has to be reported ahead of the lock.
  feld->SetIsEnabled(false);
  EXPECT_EQ(Meldung([&] { wert->SetValue("Blau"); }),
            "Das Klappfeld ist nicht editierbar; einen Eintrag wählen.");
  // The expected text is taken from a thrown ArgumentNullFehler, so the test does not depend on
  // its wording. The null value is reported ahead of both the lock and the missing editability.
  EXPECT_EQ(Meldung([&] { wert->SetValue(std::nullopt); }),
            Meldung([] { throw base::ArgumentNullFehler("value"); }));
  EXPECT_EQ(Meldung([&] { klappe->Expand(); }), std::string("Aufklappen") + kInaktiv);
  feld->SetIsEditable(true);
  // Now that the box is editable, the lock is the reason that remains.
  EXPECT_EQ(Meldung([&] { wert->SetValue("Blau"); }), std::string("Wert setzen") + kInaktiv);
  feld->SetIsEnabled(true);
  // Editable but write-protected is a state of its own, with a different text from the one for a
  // box that is not editable.
  feld->SetIsReadOnly(true);
  EXPECT_FALSE(wert->IsReadOnly() == false);
  EXPECT_EQ(Meldung([&] { wert->SetValue("Blau"); }),
            "Wert setzen ist nicht möglich: Das Feld ist schreibgeschützt.");
  feld->SetIsReadOnly(false);
  EXPECT_FALSE(wert->IsReadOnly());
  // "Gelb" is not among the entries, so an editable box has to accept free text as its value.
  wert->SetValue("Gelb");
  EXPECT_EQ(feld->Text(), "Gelb");
  EXPECT_EQ(f.Knoten(*feld).Wert, "Gelb");
  EXPECT_TRUE(Enthaelt(f.Knoten(*feld).Zustand, AutomationZustand::Editierbar));
  // Ein editierbares Feld gibt den Fokus an sein Eingabefeld.
  f.Knoten(*feld);
  ASSERT_TRUE(feld->Textfeld());
  EXPECT_TRUE(PeerVon(*feld)->SetFocus());
  EXPECT_TRUE(feld->Textfeld()->HatFokus);
  klappe->Expand();
  EXPECT_TRUE(feld->IsDropDownOpen());
  EXPECT_EQ(f.Knoten(*feld).Klappzustand, ExpandCollapseState::Expanded);
  klappe->Collapse();
  EXPECT_FALSE(feld->IsDropDownOpen());
}

}  // namespace
}  // namespace velmor::ui::test

/*
 * Checks the accessibility peers of expanders, group boxes, suggestion and search fields, docking
 * tabs and the wizard's step list. Controls are built with a fixed size and put into a
 * Peerfenster; the tests then compare nodes and peers with the control's state. Actions run from
 * tables whose entries hold a call, the expected message and the state expected afterwards. The
 * entries of a table work on the same controls, so a case starts from what the previous one left
 * behind.
 */
#include <gtest/gtest.h>

#include "ui/accessibility/peers/Aufklapppeers.h"
#include "ui/accessibility/peers/Dockpeers.h"
#include "ui/accessibility/peers/tests/Peertest.h"
#include "ui/controls/dialogs/Wizard.h"
#include "ui/controls/dialogs/WizardPage.h"
#include "ui/controls/dialogs/WizardStepItem.h"
#include "ui/controls/docking/DockContent.h"
#include "ui/controls/docking/DockTabGroup.h"
#include "ui/controls/docking/DockTabHeader.h"
#include "ui/controls/items/AutoCompleteBox.h"
#include "ui/controls/items/SearchBox.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/Border.h"
#include "ui/core/ControlTemplate.h"
#include "ui/core/DispatcherTimer.h"
#include "ui/core/Expander.h"
#include "ui/core/GroupBox.h"
#include "ui/core/ObservableCollection.h"
#include "ui/core/Zeichenkette.h"

namespace velmor::ui::test {
namespace {

// Takes and returns the reference by value, so it can wrap a freshly created element in a single
// expression.
template <class T>
Ref<T> Gross(Ref<T> e) {
  e->SetWidth(200);
  e->SetHeight(30);
  return e;
}

// The result is empty when the element does not offer the pattern; the search field checks below
// use it as a truth value for that reason.
std::shared_ptr<IExpandCollapseProvider> Klappe(UIElement& e) {
  return MusterVon<IExpandCollapseProvider>(e, P::ExpandCollapse);
}

// Die eingebauten Vorlagen kommen vom Thema; hier genügt ein leerer Rahmen.
template <class T>
Ref<T> MitRahmen(Ref<T> e) {
  // The border does not draw the header, so a name such as "Optionen" has to come from the
  // control's Header property and not from text in the visual tree.
  e->SetTemplate(
      ControlTemplate::Fuer<T>([](T&, VorlagenKontext&) -> Ref<FrameworkElement> { return Neu<Border>(); }));
  return Gross(std::move(e));
}

TEST(Klapppeers, ExpanderGruppeVorschlagUndSuche) {
  auto expander = MitRahmen(Neu<Expander>());
  expander->SetHeader(Neu<Zeichenkette>("Optionen"));
  auto kopf = Neu<Border>();
  // This header is an element, not a string, so the group's peer has to take its name from the
  // name stored on that element.
  kopf->AutomationDaten().SetName("Kopf als Element");
  auto gruppe = MitRahmen(Neu<GroupBox>());
  gruppe->SetHeader(kopf);
  auto vorschlag = Gross(Neu<AutoCompleteBox>());
  vorschlag->SetText("Ber");
  auto suche = Gross(Neu<SearchBox>());
  Peerfenster f({expander, gruppe, vorschlag, suche});
  const auto muster = M::ExpandCollapse | M::Value;
  // Two state bits are combined here. The checks below compare against the whole mask, so one bit
  // alone does not count as a popup.
  const auto popup = AutomationZustand::HatPopup | AutomationZustand::Editierbar;
  struct Fall {
    const char* Name;
    UIElement* Element;
    BarriereMuster Muster;
    std::string Knotenname;
    bool Popup;
  };
  // The mask covers both patterns, so a case also proves what is absent: the expander must not
  // offer Value, and the search field without a source must not offer ExpandCollapse.
  const std::vector<Fall> faelle = {
      {"Expander", expander.get(), M::ExpandCollapse, "Optionen", false},
      {"Vorschlagsfeld", vorschlag.get(), muster, "",
       Enthaelt(vorschlag->AutomationDaten().Zustand(), popup)},
      {"Suchfeld ohne Quelle", suche.get(), M::Value, "", false},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.Name);
    const auto& k = f.Knoten(*fall.Element);
    EXPECT_EQ(k.Muster & muster, fall.Muster);
    EXPECT_EQ(k.Name, fall.Knotenname);
    EXPECT_EQ((k.Zustand & popup) == popup, fall.Popup);
  }
  EXPECT_EQ(f.Knoten(*vorschlag).Wert, "Ber");
  // Das Gruppenfeld ohne eigene Rolle erscheint nicht im Stand; sein Peer nennt den Kopf.
  EXPECT_EQ(PeerVon(*gruppe)->GetName(), "Kopf als Element");
  // Shows the order of precedence: a string header replaces the element's name, and a name stored
  // on the group itself then wins over the header.
  gruppe->SetHeader(Neu<Zeichenkette>("Verbindung"));
  EXPECT_EQ(PeerVon(*gruppe)->GetName(), "Verbindung");
  gruppe->AutomationDaten().SetName("gespeichert");
  EXPECT_EQ(PeerVon(*gruppe)->GetName(), "gespeichert");
  // Mit einer Quelle bietet das Suchfeld die Klappe an, samt HatPopup und Editierbar.
  suche->SetItemsSource(Neu<ObservableCollection>(std::vector<ObjektRef>{Neu<Zeichenkette>("Bern")}));
  EXPECT_TRUE(Klappe(*suche));
  EXPECT_EQ(PeerVon(*suche)->GetZustand() & popup, popup);
  // Taking the source away must withdraw both the pattern and the two state bits, so neither may
  // be remembered from the time when the source was set.
  suche->SetItemsSource(nullptr);
  EXPECT_FALSE(Klappe(*suche));
  EXPECT_EQ(PeerVon(*suche)->GetZustand() & popup, AutomationZustand::Keiner);

  struct Aktion {
    const char* Name;
    std::function<void()> Tu;
    std::string Meldung;
    std::function<bool()> Danach;
  };
  // Order matters here: "Vorschlag ohne Text" expects the "Bern" written by the case before it,
  // and the disabled expander counts as untouched only because it was collapsed earlier. The two
  // cases that disable a control come last, since nothing enables it again.
  const std::vector<Aktion> aktionen = {
      {"Expander auf", [&] { Klappe(*expander)->Expand(); }, "", [&] { return expander->IsExpanded(); }},
      {"Expander zu", [&] { Klappe(*expander)->Collapse(); }, "", [&] { return !expander->IsExpanded(); }},
      {"Vorschlag setzen", [&] { MusterVon<IValueProvider>(*vorschlag, P::Value)->SetValue("Bern"); }, "",
       [&] { return vorschlag->Text() == "Bern"; }},
      {"Vorschlag ohne Text",
       [&] { MusterVon<IValueProvider>(*vorschlag, P::Value)->SetValue(std::nullopt); },
       "Der Wert von „value“ darf nicht leer sein.", [&] { return vorschlag->Text() == "Bern"; }},
      {"Expander gesperrt",
       [&] {
         // A disabled expander still hands out its provider; the refusal comes only from Expand,
         // with a message made of the action's name and kInaktiv.
         expander->SetIsEnabled(false);
         Klappe(*expander)->Expand();
       },
       std::string("Aufklappen") + kInaktiv, [&] { return !expander->IsExpanded(); }},
      {"Vorschlag gesperrt",
       [&] {
         vorschlag->SetIsEnabled(false);
         MusterVon<IValueProvider>(*vorschlag, P::Value)->SetValue("x");
       },
       std::string("Wert setzen") + kInaktiv,
       [&] { return MusterVon<IValueProvider>(*vorschlag, P::Value)->IsReadOnly(); }},
  };
  for (const auto& a : aktionen) {
    SCOPED_TRACE(a.Name);
    EXPECT_EQ(Meldung(a.Tu), a.Meldung);
    EXPECT_TRUE(a.Danach());
  }
}

// ---- Andocken und Assistent ---------------------------------------------------------------------

Ref<DockPane> Inhalt(const char* titel) {
  auto i = Neu<DockPane>();
  i->SetTitle(titel);
  return i;
}

// Covers the tab group as a selection container, its tabs as selection items and the contents' own
// peers. A filled group must keep one tab selected, while an empty one must not demand a choice.
TEST(Dockpeers, ReitergruppeReiterInhalte) {
  // Die Vorlage der Gruppe bindet die Textfarbe, bevor ein Text die Eigenschaften des Texts anlegt.
  TextElement::Bereite();
  auto gruppe = Neu<DockTabGroup>();
  gruppe->SetWidth(300);
  gruppe->SetHeight(150);
  for (const char* t : {"Ausgabe", "Haltepunkte", "Suche"})
    gruppe->Contents().Add(Inhalt(t));
  auto leer = Neu<DockTabGroup>();
  leer->SetWidth(100);
  leer->SetHeight(50);
  Peerfenster f({gruppe, leer});
  const auto& g = f.Knoten(*gruppe);
  EXPECT_EQ(g.Muster & M::Selection, M::Selection);
  EXPECT_FALSE(g.Mehrfachauswahl);
  EXPECT_TRUE(g.AuswahlNoetig);
  // The group has no title of its own here and is named after the selected content, so its name
  // changes with the selection, as the check after the table confirms.
  EXPECT_EQ(g.Name, gruppe->SelectedContent()->Title());
  // Eine leere Gruppe zeigt sich nicht; ihr Peer verlangt keine Wahl.
  const auto leerWahl = MusterVon<ISelectionProvider>(*leer, P::Selection);
  EXPECT_FALSE(leerWahl->IsSelectionRequired());
  EXPECT_TRUE(leerWahl->GetSelection().empty());
  // ASSERT instead of EXPECT, because the lines below index into the tabs and must not run with
  // fewer than three.
  ASSERT_EQ(gruppe->Reiter().size(), 3u);
  auto& zweiter = *gruppe->Reiter()[1];
  const auto& r = f.Knoten(zweiter);
  EXPECT_EQ(r.Muster & M::SelectionItem, M::SelectionItem);
  // Tab index 1 is reported as position 2 of 3.
  EXPECT_EQ(r.Stelle, 2);
  EXPECT_EQ(r.Satzgroesse, 3);
  EXPECT_EQ(r.Auswahlbehaelter, IdVon(*gruppe));
  EXPECT_EQ(PeerVon(*gruppe->Contents()[2])->GetName(), "Suche");

  auto wahl = [&](std::size_t i) {
    return MusterVon<ISelectionItemProvider>(*gruppe->Reiter()[i], P::SelectionItem);
  };
  struct Fall {
    const char* Name;
    std::function<void()> Tu;
    std::string Meldung;
    std::string Gewaehlt;
  };
  // The selection moves from "Haltepunkte" to "Suche" and then stays there. Adding replaces the
  // selection, since the group holds a single one. Removing the selected tab is refused with a
  // message, whereas removing one that is not selected is a silent no-op because the requested
  // state already holds.
  const std::vector<Fall> faelle = {
      {"wählen", [&] { wahl(1)->Select(); }, "", "Haltepunkte"},
      {"hinzufügen wählt", [&] { wahl(2)->AddToSelection(); }, "", "Suche"},
      {"gewählter bleibt", [&] { wahl(2)->RemoveFromSelection(); }, "Ein Reiter bleibt gewählt.", "Suche"},
      {"anderen abwählen tut nichts", [&] { wahl(0)->RemoveFromSelection(); }, "", "Suche"},
      {"gesperrt",
       [&] {
         // Only this tab is disabled, not the group, so the refusal must come from the tab's own
         // state.
         gruppe->Reiter()[0]->SetIsEnabled(false);
         wahl(0)->Select();
       },
       std::string("Wählen") + kInaktiv, "Suche"},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.Name);
    EXPECT_EQ(Meldung(fall.Tu), fall.Meldung);
    EXPECT_EQ(gruppe->SelectedContent()->Title(), fall.Gewaehlt);
  }
  // The node is fetched again after the table has run, so that name and selection are those of the
  // final state.
  const auto& nach = f.Knoten(*gruppe);
  EXPECT_EQ(nach.Name, "Suche");
  EXPECT_EQ(nach.Auswahl, (std::vector<std::int32_t>{IdVon(*gruppe->Reiter()[2])}));
  EXPECT_TRUE(Enthaelt(f.Knoten(*gruppe->Reiter()[2]).Zustand, AutomationZustand::Ausgewaehlt));
  // The same refusal as in the table, but through the action queue, where it shows as false
  // instead of a message.
  EXPECT_FALSE(f.Fenster.Baum->FuehreAus(IdVon(*gruppe->Reiter()[2]), BarriereAktion::AusAuswahl));
}

Ref<WizardPage> Seite(const char* titel) {
  auto s = Neu<WizardPage>();
  s->SetTitle(titel);
  return s;
}

// The step list lets a client go back to an earlier page but not jump ahead, and it has exactly
// one selected step throughout.
TEST(Dockpeers, AssistentGehtZurueckNichtVor) {
  Textanzeige::TrageEin();
  auto wizard = Neu<Wizard>();
  wizard->SetWidth(380);
  wizard->SetHeight(280);
  for (const char* t : {"Start", "Ort", "Optionen", "Prüfen", "Fertig"})
    wizard->Pages().Add(Seite(t));
  Peerfenster f({wizard});
  // Moves from "Start" to "Ort", so that there is a step behind the current one and several ahead.
  // The expectations below rely on this, hence the ASSERT.
  ASSERT_TRUE(wizard->GoNext());
  ASSERT_EQ(wizard->Schrittfolge().size(), 5u);
  auto& schritte = wizard->Schrittfolge();
  EXPECT_EQ(f.Knoten(*wizard).Name, "Ort");
  struct Fall {
    std::size_t Schritt;
    std::string Name, Hilfe;
    bool Gewaehlt;
  };
  // First, current and last step are sampled. Schritt is the zero-based index; the help text and
  // Stelle count from 1, so index 4 reads "Schritt 5 von 5".
  const std::vector<Fall> faelle = {
      {0, "Start", "Schritt 1 von 5", false},
      {1, "Ort", "Schritt 2 von 5", true},
      {4, "Fertig", "Schritt 5 von 5", false},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.Name);
    const auto& k = f.Knoten(*schritte[fall.Schritt]);
    EXPECT_EQ(k.Name, fall.Name);
    EXPECT_EQ(k.Hilfetext, fall.Hilfe);
    EXPECT_EQ(k.Stelle, static_cast<std::int32_t>(fall.Schritt) + 1);
    EXPECT_EQ(k.Satzgroesse, 5);
    EXPECT_EQ(Enthaelt(k.Zustand, AutomationZustand::Ausgewaehlt), fall.Gewaehlt);
    EXPECT_EQ(k.Auswahlbehaelter, IdVon(*wizard));
  }
  const Ref<Panel>& liste = wizard->SchrittlisteTeil();
  ASSERT_TRUE(liste);
  // The list's name and selection are reported by the element around the panel, not by the panel
  // itself. The type is asserted before its node is read.
  auto* rahmen = static_cast<UIElement*>(liste->VisualParent().get());
  ASSERT_TRUE(rahmen->TypVon().IstEin(WizardSchrittliste::KlassenTyp()));
  const auto& l = f.Knoten(*rahmen);
  EXPECT_EQ(l.Name, "Schritte");
  EXPECT_TRUE(l.AuswahlNoetig);
  EXPECT_EQ(l.Auswahl, (std::vector<std::int32_t>{IdVon(*schritte[1])}));

  auto wahl = [&](std::size_t i) {
    return MusterVon<ISelectionItemProvider>(*schritte[i], P::SelectionItem);
  };
  struct Aktion {
    const char* Name;
    std::function<void()> Tu;
    std::string Meldung;
    std::string Seite;
  };
  // The wizard stands on index 1 until the last case. Index 2 lies ahead and is refused, index 1
  // is already current and passes silently, and only index 0 changes the page. Adding and removing
  // are refused even for steps that could be selected, because either would break the rule of one
  // selected step.
  const std::vector<Aktion> aktionen = {
      {"vorwärts abgelehnt", [&] { wahl(2)->Select(); }, "Vorwärts geht es nur über Weiter.", "Ort"},
      {"aktueller tut nichts", [&] { wahl(1)->Select(); }, "", "Ort"},
      {"hinzufügen nie", [&] { wahl(0)->AddToSelection(); },
       "Die Schrittliste hat genau einen gewählten Schritt.", "Ort"},
      {"entfernen nie", [&] { wahl(1)->RemoveFromSelection(); },
       "Die Schrittliste hat genau einen gewählten Schritt.", "Ort"},
      {"zurück zum ersten", [&] { wahl(0)->Select(); }, "", "Start"},
  };
  for (const auto& a : aktionen) {
    SCOPED_TRACE(a.Name);
    EXPECT_EQ(Meldung(a.Tu), a.Meldung);
    EXPECT_EQ(wizard->CurrentPage()->Title(), a.Seite);
  }
  // The wizard is back on "Start" now, so index 3 lies ahead: the queue answers false and the page
  // must not change.
  EXPECT_FALSE(f.Fenster.Baum->FuehreAus(IdVon(*wizard->Schrittfolge()[3]), BarriereAktion::Waehlen));
  EXPECT_EQ(wizard->CurrentPage()->Title(), "Start");
}

}  // namespace
}  // namespace velmor::ui::test

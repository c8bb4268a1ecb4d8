/*
 * Exercises a page stack with a bar above it: pushing, popping, replacing the root, and what the
 * bar shows for the page on top. The fixture writes the events of the container and of its pages
 * into one log, so a test can compare the order across both. A test acts, takes the log with Nimm,
 * which also empties it, and then checks stack, owner and bar. Clicks go through the simulated
 * window, after a layout pass has given the buttons their place.
 */
#include "ui/controls/navigation/NavigationPage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Fehler.h"
#include "graphics/Brush.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/basic/PathIcon.h"
#include "ui/controls/commandbars/tests/Probefenster.h"
#include "ui/controls/menus/MenuFlyout.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/core/Border.h"
#include "ui/core/Symbole.h"
#include "ui/core/Themeschluessel.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {
namespace {

// Reads the property of this one element and does not itself walk up to the parents, so a button
// can count as visible while the bar around it is collapsed.
bool Sichtbar(const UIElement& e) {
  return e.Visibility() == Visibility::Visible;
}

// Eine Navigationsseite über dem ganzen Fenster, die jedes Ereignis ihrer Seiten mitschreibt.
struct Navigation : test::Probefenster {
  Ref<NavigationPage> N;
  std::vector<std::string> Log;
  // Declared last and so destroyed first, before Log and N, which the handlers reach through the
  // captured this. For the same reason the fixture must stay where it is: in a moved or copied one
  // the handlers would still point at the old object.
  std::vector<base::Abonnement> abos;

  Navigation() : Probefenster(Neu<NavigationPage>()) {
    N = std::static_pointer_cast<NavigationPage>(Inhalt);
    abos.push_back(N->Pushed().Abonniere([this](NavigationPage&, const PageNavigationEventArgs& a) {
      Log.push_back("Pushed " + a.Page->Title());
    }));
    abos.push_back(N->Popped().Abonniere([this](NavigationPage&, const PageNavigationEventArgs& a) {
      Log.push_back("Popped " + a.Page->Title());
    }));
    Layout();
  }
  // Appearing is marked with "gezeigt" if the page is already the child of the content part at
  // that moment, which pins down that the content is swapped before the event. The comparison uses
  // this fixture's N, so a page made here but pushed elsewhere is logged here without the mark.
  Ref<ContentPage> Seite(const std::string& titel) {
    auto p = Neu<ContentPage>();
    p->SetTitle(titel);
    abos.push_back(p->Appearing().Abonniere([this](ContentPage& s, const EventArgs&) {
      Log.push_back("Appearing " + s.Title() + (N->Inhaltsteil()->Child().get() == &s ? " gezeigt" : ""));
    }));
    abos.push_back(p->Disappearing().Abonniere(
        [this](ContentPage& s, const EventArgs&) { Log.push_back("Disappearing " + s.Title()); }));
    return p;
  }
  std::vector<std::string> Nimm() { return std::exchange(Log, {}); }
};

// Text, Order and Icon are plain fields. Fill them before the entry is added, because a later edit
// shows only after a refresh.
Ref<ToolbarItem> Eintrag(std::string text, ToolbarItemOrder order, GeometrieRef icon = nullptr) {
  auto e = Neu<ToolbarItem>();
  e->Text = std::move(text);
  e->Order = order;
  e->Icon = std::move(icon);
  return e;
}

// With an empty stack the bar is still there, at least 48 high, but has no title text and no
// visible buttons. The buttons carry their accessible names even while hidden.
TEST(NavigationPage, NeuUndLeer) {
  Navigation n;
  EXPECT_EQ(n.N->AutomationDaten().Rolle(), AutomationRolle::Gruppe);
  EXPECT_FALSE(n.N->GetValue(UIElement::FocusableProperty));
  EXPECT_TRUE(Sichtbar(*n.N->Leiste()));
  EXPECT_EQ(n.N->Titel()->Text(), "");
  EXPECT_FALSE(Sichtbar(*n.N->Zurueckknopf()));
  EXPECT_FALSE(Sichtbar(*n.N->Menueknopf()));
  EXPECT_FALSE(Sichtbar(*n.N->Mehrknopf()));
  EXPECT_EQ(n.N->Werkzeuge()->Children().Count(), 0);
  EXPECT_EQ(n.N->Inhaltsteil()->Child(), nullptr);
  EXPECT_EQ(n.N->RootPage(), nullptr);
  EXPECT_EQ(n.N->Zurueckknopf()->AutomationDaten().Name(), "Zurück");
  EXPECT_EQ(n.N->Menueknopf()->AutomationDaten().Name(), "Navigation");
  EXPECT_EQ(n.N->Mehrknopf()->AutomationDaten().Name(), "Weitere Optionen");
  EXPECT_GE(n.N->Leiste()->Lage().Height, 48);
}

// The order is what matters: the old top page gets Disappearing, the new one Appearing, and the
// container reports last. Pushed and Popped name the page that was moved, so popping B reports B
// although A is now shown.
TEST(NavigationPage, ReihenfolgeBeimLegenNehmenUndNeuSetzen) {
  Navigation n;
  const auto a = n.Seite("A"), b = n.Seite("B"), c = n.Seite("C");
  // The task is already complete on return, which is why other calls can drop it with (void).
  EXPECT_TRUE(n.N->PushAsync(a).IstFertig());
  EXPECT_EQ(n.Nimm(), (std::vector<std::string>{"Appearing A gezeigt", "Pushed A"}));
  EXPECT_EQ(a->Besitzer(), n.N);
  (void)n.N->PushAsync(b);
  EXPECT_EQ(n.Nimm(), (std::vector<std::string>{"Disappearing A", "Appearing B gezeigt", "Pushed B"}));
  EXPECT_EQ(n.N->Titel()->Text(), "B");

  auto weg = n.N->PopAsync();
  ASSERT_TRUE(weg.IstFertig());
  EXPECT_EQ(weg.Ergebnis(), b);
  // Popping has to give up ownership, since a page that still sits in a navigation is refused by
  // the next push.
  EXPECT_EQ(b->Besitzer(), nullptr);
  EXPECT_EQ(n.Nimm(), (std::vector<std::string>{"Disappearing B", "Appearing A gezeigt", "Popped B"}));

  // Eine Seite allein bleibt liegen, nichts wird gemeldet.
  auto nichts = n.N->PopAsync();
  ASSERT_TRUE(nichts.IstFertig());
  EXPECT_EQ(nichts.Ergebnis(), nullptr);
  EXPECT_TRUE(n.Nimm().empty());
  EXPECT_EQ(n.N->CurrentPage(), a);

  (void)n.N->PushAsync(b);
  n.Nimm();
  (void)n.N->SetzeWurzel(c);
  // Of the two pages dropped, B alone gets Disappearing, since A lay hidden beneath it. The swap
  // counts as a push, so no Popped is reported.
  EXPECT_EQ(n.Nimm(), (std::vector<std::string>{"Disappearing B", "Appearing C gezeigt", "Pushed C"}));
  EXPECT_EQ(n.N->Stapel(), std::vector<Ref<ContentPage>>{c});
  EXPECT_EQ(a->Besitzer(), nullptr);
  EXPECT_EQ(b->Besitzer(), nullptr);
  // Freigegebene Seiten lassen sich wieder legen.
  (void)n.N->PushAsync(a);
  EXPECT_EQ(n.N->CurrentPage(), a);
}

// The back button appears with the second page and goes again at the root. A click on it and a
// request from the host both take one page off.
TEST(NavigationPage, ZurueckknopfUndBitteUmZurueck) {
  Navigation n;
  (void)n.N->PushAsync(n.Seite("A"));
  n.Layout();
  EXPECT_FALSE(Sichtbar(*n.N->Zurueckknopf()));
  (void)n.N->PushAsync(n.Seite("B"));
  n.Layout();
  ASSERT_TRUE(Sichtbar(*n.N->Zurueckknopf()));
  n.Klick(*n.N->Zurueckknopf());
  EXPECT_EQ(n.N->CurrentPage()->Title(), "A");
  EXPECT_FALSE(Sichtbar(*n.N->Zurueckknopf()));

  // Eine Bitte des Hosts: mit zwei Seiten behandelt, an der Wurzel nicht.
  (void)n.N->PushAsync(n.Seite("B"));
  EingabeEreignis e;
  e.Art = EingabeArt::Zurueck;
  e.Zeit = n.Zeit++;
  EXPECT_TRUE(n.V.Verarbeite(e));
  EXPECT_EQ(n.N->Stapel().size(), 1u);
  e.Zeit = n.Zeit++;
  // False at the root tells the host that the request was not taken.
  EXPECT_FALSE(n.V.Verarbeite(e));
  EXPECT_EQ(n.N->Stapel().size(), 1u);
  EXPECT_FALSE(n.N->ZurueckGehen());
}

TEST(NavigationPage, Ablehnungen) {
  Navigation n;
  Navigation andere;
  const auto a = n.Seite("A");
  (void)n.N->PushAsync(a);
  // F is made by n but pushed into andere, so its Appearing lands in the log of n. The Nimm below
  // clears that away before the refusals are checked for silence.
  const auto fremd = n.Seite("F");
  (void)andere.N->PushAsync(fremd);
  n.Nimm();
  for (const Ref<ContentPage>& p : {a, fremd}) {
    // A try block instead of EXPECT_THROW, because the message is compared as well. FAIL ends the
    // test if the push goes through.
    try {
      (void)n.N->PushAsync(p);
      FAIL();
    } catch (const base::UngueltigeOperationFehler& f) {
      EXPECT_EQ(std::string(f.what()), "Die Seite liegt schon in einer Navigation.");
    }
  }
  EXPECT_THROW((void)n.N->PushAsync(nullptr), base::ArgumentNullFehler);
  EXPECT_THROW((void)NavigationPage::GetHasBackButton(nullptr), base::ArgumentNullFehler);
  EXPECT_THROW(NavigationPage::SetHasNavigationBar(nullptr, false), base::ArgumentNullFehler);
  EXPECT_EQ(n.N->Stapel().size(), 1u);
  EXPECT_TRUE(n.Nimm().empty());

  // Counting starts at 1 because A already lies on the stack: 1 + 999 = 1000. The pages are made
  // without Seite, so they carry no log handlers.
  for (int i = 1; i < 1000; ++i)
    (void)n.N->PushAsync(Neu<ContentPage>());
  ASSERT_EQ(n.N->Stapel().size(), 1000u);
  const auto zuviel = Neu<ContentPage>();
  try {
    (void)n.N->PushAsync(zuviel);
    FAIL();
  } catch (const base::UngueltigeOperationFehler& f) {
    EXPECT_EQ(std::string(f.what()), "Höchstens 1000 Seiten.");
  }
  EXPECT_EQ(n.N->Stapel().size(), 1000u);
  // The refused page must be left without an owner, or it could not be pushed anywhere else.
  EXPECT_EQ(zuviel->Besitzer(), nullptr);
}

// Eine abgelehnte neue Wurzel lässt Stapel und gezeigte Seite stehen; eine Seite des eigenen
// Stapels wird Wurzel.
TEST(NavigationPage, NeueWurzelPrueftZuerst) {
  Navigation n, andere;
  const auto a = n.Seite("A"), b = n.Seite("B"), fremd = n.Seite("F");
  (void)n.N->PushAsync(a);
  (void)n.N->PushAsync(b);
  (void)andere.N->PushAsync(fremd);
  n.Nimm();
  // Both checks have to run before the old stack is taken down. Otherwise a refusal would leave no
  // page to show and B without its owner.
  EXPECT_THROW((void)n.N->SetzeWurzel(fremd), base::UngueltigeOperationFehler);
  EXPECT_THROW((void)n.N->SetzeWurzel(nullptr), base::ArgumentNullFehler);
  EXPECT_EQ(n.N->Stapel(), (std::vector<Ref<ContentPage>>{a, b}));
  EXPECT_EQ(n.N->Inhaltsteil()->Child(), b);
  EXPECT_EQ(b->Besitzer(), n.N);
  EXPECT_TRUE(n.Nimm().empty());

  (void)n.N->SetzeWurzel(a);
  // A already lay at the bottom, yet it is treated like a newly placed root: it appears and is
  // reported with Pushed.
  EXPECT_EQ(n.Nimm(), (std::vector<std::string>{"Disappearing B", "Appearing A gezeigt", "Pushed A"}));
  EXPECT_EQ(n.N->Stapel(), std::vector<Ref<ContentPage>>{a});
  EXPECT_EQ(a->Besitzer(), n.N);
  EXPECT_EQ(b->Besitzer(), nullptr);
}

// The switches belong to a page, not to the container. For the page on top they take effect at
// once, with no layout or Aktualisiere in between.
TEST(NavigationPage, SchalterDerGehaltenenSeite) {
  Navigation n;
  const auto a = n.Seite("A"), b = n.Seite("B");
  (void)n.N->PushAsync(a);
  (void)n.N->PushAsync(b);
  NavigationPage::SetHasNavigationBar(b.get(), false);
  EXPECT_FALSE(Sichtbar(*n.N->Leiste()));
  NavigationPage::SetHasNavigationBar(b.get(), true);
  EXPECT_TRUE(Sichtbar(*n.N->Leiste()));
  NavigationPage::SetHasBackButton(b.get(), false);
  EXPECT_FALSE(Sichtbar(*n.N->Zurueckknopf()));
  NavigationPage::SetHasBackButton(b.get(), true);
  EXPECT_TRUE(Sichtbar(*n.N->Zurueckknopf()));
  // Ein Schalter der darunterliegenden Seite zählt erst, wenn sie oben ist.
  NavigationPage::SetHasNavigationBar(a.get(), false);
  EXPECT_TRUE(Sichtbar(*n.N->Leiste()));
  (void)n.N->PopAsync();
  EXPECT_FALSE(Sichtbar(*n.N->Leiste()));
}

// The brush is chosen in steps: BarBackground if set, else the theme resource, else none. Setting
// BarBackground back to null therefore uncovers the resource again. After the resource change the
// test asks for a refresh; a new BarBackground shows without one.
TEST(NavigationPage, Leistenhintergrund) {
  Navigation n;
  const auto leiste = std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 1, 2, 3});
  const auto eigen = std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 9, 9, 9});
  EXPECT_EQ(n.N->Leiste()->Background(), nullptr);
  n.N->Resources().Setze(&ThemeFarben::LeisteFlaeche, PinselRef(leiste));
  n.N->Aktualisiere();
  EXPECT_EQ(n.N->Leiste()->Background(), leiste);
  n.N->SetBarBackground(eigen);
  EXPECT_EQ(n.N->Leiste()->Background(), eigen);
  n.N->SetBarBackground(nullptr);
  EXPECT_EQ(n.N->Leiste()->Background(), leiste);
}

// Primary and Default entries become buttons in the bar, Secondary ones go into the overflow menu,
// so the four entries give two buttons and two menu lines.
TEST(NavigationPage, WerkzeugeUndUeberlauf) {
  Navigation n;
  const auto a = n.Seite("A");
  std::vector<std::string> geklickt;
  const auto speichern = Eintrag("Speichern", ToolbarItemOrder::Primary, Symbole::Speichern());
  const auto suchen = Eintrag("Suchen", ToolbarItemOrder::Default);
  const auto drucken = Eintrag("Drucken", ToolbarItemOrder::Secondary);
  const auto teilen = Eintrag("Teilen", ToolbarItemOrder::Secondary);
  teilen->IsEnabled = false;
  for (const auto& e : {speichern, suchen, drucken, teilen})
    n.abos.push_back(e->Clicked().Abonniere(
        [&geklickt](ToolbarItem& s, const EventArgs&) { geklickt.push_back(s.Text); }));
  a->ToolbarItems().Add(speichern);
  (void)n.N->PushAsync(a);
  EXPECT_EQ(n.N->Werkzeuge()->Children().Count(), 1);
  EXPECT_FALSE(Sichtbar(*n.N->Mehrknopf()));

  // Jede Änderung der Sammlung baut die Leiste neu.
  a->ToolbarItems().Add(suchen);
  a->ToolbarItems().Add(drucken);
  a->ToolbarItems().Add(teilen);
  n.Layout();
  ASSERT_EQ(n.N->Werkzeuge()->Children().Count(), 2);
  // These are bare references into the current bar. The removals further down rebuild it, so k0
  // and k1 must not be used after that point.
  auto& k0 = static_cast<Button&>(*n.N->Werkzeuge()->Children()[0]);
  auto& k1 = static_cast<Button&>(*n.N->Werkzeuge()->Children()[1]);
  EXPECT_EQ(k0.AutomationDaten().Name(), "Speichern");
  // With an icon the button shows the picture and keeps the text as its accessible name.
  EXPECT_TRUE(k0.Content()->TypVon().IstEin(PathIcon::KlassenTyp()));
  EXPECT_EQ(k1.AutomationDaten().Name(), "Suchen");
  EXPECT_EQ(k0.Padding(), (Thickness{10, 6, 10, 6}));
  ASSERT_TRUE(Sichtbar(*n.N->Mehrknopf()));
  n.Klick(k0);
  n.Klick(k1);

  // Das Menü „…“ hält genau die nachrangigen Einträge.
  auto menue = std::dynamic_pointer_cast<MenuFlyout>(n.N->Mehrknopf()->Flyout());
  ASSERT_TRUE(menue);
  ASSERT_EQ(menue->Items().Count(), 2);
  auto z0 = std::static_pointer_cast<MenuFlyoutItem>(menue->Items().Item(0));
  auto z1 = std::static_pointer_cast<MenuFlyoutItem>(menue->Items().Item(1));
  EXPECT_EQ(z0->Text(), "Drucken");
  EXPECT_TRUE(z0->IsEnabled());
  EXPECT_FALSE(z1->IsEnabled());
  n.Klick(*n.N->Mehrknopf());
  EXPECT_TRUE(menue->IsOpen());
  n.Klick(*z0);
  EXPECT_EQ(geklickt, (std::vector<std::string>{"Speichern", "Suchen", "Drucken"}));

  // Nur noch vorrangige Einträge: „…“ bleibt zu.
  a->ToolbarItems().RemoveAt(3);
  // Removal runs from the back, so index 2 still means Drucken. The other way round, index 3 would
  // lie past the end of the three that remain.
  a->ToolbarItems().RemoveAt(2);
  EXPECT_FALSE(Sichtbar(*n.N->Mehrknopf()));
  // Felder ändern frischt nichts auf, erst die nächste Auffrischung zeigt sie.
  suchen->Order = ToolbarItemOrder::Secondary;
  EXPECT_EQ(n.N->Werkzeuge()->Children().Count(), 2);
  n.N->Aktualisiere();
  EXPECT_EQ(n.N->Werkzeuge()->Children().Count(), 1);
}

// The menu button shows when MenueAktion is set and the back button is hidden. Pushing B therefore
// swaps the two, and switching off the back button of B brings the menu button back.
TEST(NavigationPage, Menueknopf) {
  Navigation n;
  int menue = 0;
  n.N->MenueAktion = [&menue] { ++menue; };
  (void)n.N->PushAsync(n.Seite("A"));
  n.Layout();
  ASSERT_TRUE(Sichtbar(*n.N->Menueknopf()));
  n.Klick(*n.N->Menueknopf());
  EXPECT_EQ(menue, 1);
  (void)n.N->PushAsync(n.Seite("B"));
  EXPECT_FALSE(Sichtbar(*n.N->Menueknopf()));
  EXPECT_TRUE(Sichtbar(*n.N->Zurueckknopf()));
  NavigationPage::SetHasBackButton(n.N->CurrentPage().get(), false);
  EXPECT_TRUE(Sichtbar(*n.N->Menueknopf()));
}

}  // namespace
}  // namespace velmor::ui

/*
 * Checks that a TabbedPage keeps its page list, its tabs, the shown content and the page events in
 * step. The fixture writes each Appearing, Disappearing and Changed into one log, so the tests
 * compare the order across pages as well as the events themselves. Pages become current by being
 * added first, by a click on a tab, through SetCurrentPage or because the current one was removed.
 * Taking the log also empties it, so each check sees just what happened since the last one.
 */
#include "ui/controls/navigation/TabbedPage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Fehler.h"
#include "ui/controls/commandbars/tests/Probefenster.h"
#include "ui/core/Border.h"
#include "ui/core/Symbole.h"

namespace velmor::ui {
namespace {

struct Reiterseiten : test::Probefenster {
  Ref<TabbedPage> T;
  std::vector<std::string> Log;
  // Holds the subscriptions as long as the fixture lives; their handlers write to Log through
  // this.
  std::vector<base::Abonnement> abos;

  Reiterseiten() : Probefenster(Neu<TabbedPage>()) {
    T = std::static_pointer_cast<TabbedPage>(Inhalt);
    // Without a current page the entry is "Changed -", so clearing the page can be told from a
    // page with a title.
    abos.push_back(T->CurrentPageChanged().Abonniere([this](TabbedPage& t, const EventArgs&) {
      Log.push_back("Changed " + (t.CurrentPage() ? t.CurrentPage()->Title() : std::string("-")));
    }));
    Layout();
  }
  // The handlers are attached before the page is handed out, so even the Appearing caused by
  // adding it gets logged.
  Ref<ContentPage> Seite(const std::string& titel) {
    auto p = Neu<ContentPage>();
    p->SetTitle(titel);
    abos.push_back(p->Appearing().Abonniere(
        [this](ContentPage& s, const EventArgs&) { Log.push_back("Appearing " + s.Title()); }));
    abos.push_back(p->Disappearing().Abonniere(
        [this](ContentPage& s, const EventArgs&) { Log.push_back("Disappearing " + s.Title()); }));
    return p;
  }
  std::vector<std::string> Nimm() { return std::exchange(Log, {}); }
  // Looks up the selected item's position in the tab strip, so a test can compare it with the
  // page's position in Children.
  std::int32_t Gewaehlt() const { return T->Reiter()->IndexVon(T->Reiter()->SelectedItem().get()); }
};

TEST(TabbedPage, ErsteSeiteUndReiter) {
  Reiterseiten r;
  EXPECT_EQ(r.T->AutomationDaten().Rolle(), AutomationRolle::Gruppe);
  EXPECT_FALSE(r.T->GetValue(UIElement::FocusableProperty));
  const auto a = r.Seite("Start");
  a->SetIcon(Symbole::Startseite());
  r.T->Children().Add(a);
  EXPECT_EQ(r.T->CurrentPage(), a);
  // The first page added becomes current by itself. No page was there before, so no Disappearing
  // comes, and Appearing precedes Changed.
  EXPECT_EQ(r.Nimm(), (std::vector<std::string>{"Appearing Start", "Changed Start"}));
  EXPECT_EQ(r.Gewaehlt(), 0);
  EXPECT_EQ(r.T->Inhaltsteil()->Child(), a);
  EXPECT_EQ(r.T->Reiter()->Eintrag(0)->Text(), "Start");
  EXPECT_EQ(r.T->Reiter()->Eintrag(0)->Icon(), Symbole::Startseite());

  // Weitere Seiten lassen die jetzige stehen; ein Klick auf einen Reiter wechselt.
  const auto b = r.Seite("Suche");
  r.T->Children().Add(b);
  EXPECT_TRUE(r.Nimm().empty());
  EXPECT_EQ(r.Gewaehlt(), 0);
  // The new tab needs a place in the window before a click can hit it.
  r.Layout();
  r.Klick(*r.T->Reiter()->Eintrag(1));
  EXPECT_EQ(r.T->CurrentPage(), b);
  EXPECT_EQ(r.Nimm(), (std::vector<std::string>{"Disappearing Start", "Appearing Suche", "Changed Suche"}));

  // Ein späterer Titel zeigt sich erst beim nächsten Neubau.
  b->SetTitle("Finden");
  EXPECT_EQ(r.T->Reiter()->Eintrag(1)->Text(), "Suche");
  // Adding any page rebuilds the tabs, which is when the new title of the second page is picked
  // up. The rebuild must keep the selection on index 1.
  r.T->Children().Add(r.Seite("C"));
  EXPECT_EQ(r.T->Reiter()->Eintrag(1)->Text(), "Finden");
  EXPECT_EQ(r.Gewaehlt(), 1);
}

TEST(TabbedPage, LeisteNachBreite) {
  struct Fall {
    double breite;
    TabbedPageBarPlacement lage;
    bool unten;
  };
  // Under Auto the limit is 600: at 599 the bar is at the bottom, at 600 at the top. Top and
  // Bottom ignore the width, which the cases 300 and 900 show against what Auto would choose.
  const Fall faelle[] = {{599, TabbedPageBarPlacement::Auto, true},
                         {600, TabbedPageBarPlacement::Auto, false},
                         {300, TabbedPageBarPlacement::Top, false},
                         {900, TabbedPageBarPlacement::Bottom, true}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.breite);
    Reiterseiten r;
    // The width has to be set before Layout, because the place of the bar is decided from it.
    r.B = f.breite;
    r.T->SetBarPlacement(f.lage);
    r.T->Children().Add(r.Seite("A"));
    r.Layout();
    EXPECT_EQ(r.T->LeisteUnten(), f.unten);
    const double b = r.T->Reiter()->Lage().Height;
    EXPECT_GT(b, 0);
    // Bar and content share the height without gap or overlap: at the bottom the bar starts at H -
    // b and the content at 0, at the top the bar starts at 0 and the content at b.
    EXPECT_EQ(r.T->Reiter()->Lage().Y, f.unten ? r.H - b : 0);
    EXPECT_EQ(r.T->Inhaltsteil()->Lage().Y, f.unten ? 0 : b);
    EXPECT_EQ(r.T->Inhaltsteil()->Lage().Height, r.H - b);
  }
  Reiterseiten r;
  // A value outside the enum is refused, and the placement set before stays.
  EXPECT_THROW(r.T->SetBarPlacement(static_cast<TabbedPageBarPlacement>(3)), base::ArgumentFehler);
  EXPECT_EQ(r.T->BarPlacement(), TabbedPageBarPlacement::Auto);
}

TEST(TabbedPage, JetzigeSeiteSetzen) {
  Reiterseiten r;
  const auto a = r.Seite("A"), b = r.Seite("B");
  r.T->Children().Add(a);
  r.T->Children().Add(b);
  // Drops the events from adding the pages.
  r.Nimm();
  // Setting the page that is already current raises nothing.
  r.T->SetCurrentPage(a);
  EXPECT_TRUE(r.Nimm().empty());

  r.T->SetCurrentPage(b);
  EXPECT_EQ(r.Nimm(), (std::vector<std::string>{"Disappearing A", "Appearing B", "Changed B"}));
  EXPECT_EQ(r.Gewaehlt(), 1);

  // A page that was never added to Children. The refusal must come before any change, so the
  // current page stays B and no event is logged.
  const auto fremd = r.Seite("F");
  try {
    r.T->SetCurrentPage(fremd);
    FAIL();
  } catch (const base::ArgumentFehler& f) {
    EXPECT_EQ(std::string(f.what()), "Die Seite gehört nicht zu dieser TabbedPage.");
    EXPECT_EQ(f.Parameter(), "value");
  }
  EXPECT_EQ(r.T->CurrentPage(), b);
  EXPECT_TRUE(r.Nimm().empty());

  // Null is a valid value: the old page disappears, nothing appears, and the content part becomes
  // empty.
  r.T->SetCurrentPage(nullptr);
  EXPECT_EQ(r.Nimm(), (std::vector<std::string>{"Disappearing B", "Changed -"}));
  EXPECT_EQ(r.T->Inhaltsteil()->Child(), nullptr);
}

TEST(TabbedPage, JetzigeSeiteEntfernt) {
  Reiterseiten r;
  const auto a = r.Seite("A"), b = r.Seite("B"), c = r.Seite("C");
  for (const auto& p : {a, b, c})
    r.T->Children().Add(p);
  r.T->SetCurrentPage(c);
  r.Nimm();
  // After the current page is removed the first page takes over, not the neighbour: C at index 2
  // goes and A at index 0 follows, not B.
  r.T->Children().Remove(c);
  EXPECT_EQ(r.T->CurrentPage(), a);
  EXPECT_EQ(r.Nimm(), (std::vector<std::string>{"Disappearing C", "Appearing A", "Changed A"}));
  EXPECT_EQ(r.Gewaehlt(), 0);
  // Clear goes straight to no page; B does not appear in passing while the list is emptied.
  r.T->Children().Clear();
  EXPECT_EQ(r.T->CurrentPage(), nullptr);
  EXPECT_EQ(r.Nimm(), (std::vector<std::string>{"Disappearing A", "Changed -"}));
  EXPECT_EQ(r.T->Reiter()->Items().Count(), 0);
}

}  // namespace
}  // namespace velmor::ui

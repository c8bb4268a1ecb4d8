/*
 * Tests how a Shell picks its current item, section and content, builds its location from their
 * routes, and reports changes through Navigated. Rahmen hosts a Shell in a Probefenster and logs
 * Navigated events as "old -> new"; the tests drive the Shell by clicks, by code and through its
 * menu, then compare location, shown page and log. Nimm empties the log, so an event that is not
 * taken out turns up in the next comparison. The free helpers build the tree from the inside out,
 * from content to section to item.
 */
#include "ui/controls/navigation/Shell.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Fehler.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/basic/ToggleButton.h"
#include "ui/controls/commandbars/tests/Probefenster.h"
#include "ui/controls/navigation/SelectorBar.h"
#include "ui/controls/navigation/SplitView.h"
#include "ui/core/Border.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {
namespace {

// The title goes to both the content and its page, so Gezeigt()->Title() tells a test which
// content is on show.
Ref<ShellContent> Inhalt(const std::string& titel) {
  auto c = Neu<ShellContent>();
  c->Title = titel;
  c->Seite = Neu<ContentPage>();
  c->Seite->SetTitle(titel);
  return c;
}

// An empty list gives a section without contents, which is enough for testing that a foreign
// section is refused.
Ref<ShellSection> Sektion(const std::string& titel, std::vector<std::string> inhalte) {
  auto s = Neu<ShellSection>();
  s->Title = titel;
  for (const auto& t : inhalte)
    s->Items().Add(Inhalt(t));
  return s;
}

Ref<ShellItem> Eintrag(const std::string& titel, std::vector<Ref<ShellSection>> sektionen) {
  auto e = Neu<ShellItem>();
  e->Title = titel;
  for (const auto& s : sektionen)
    e->Items().Add(s);
  return e;
}

struct Rahmen : test::Probefenster {
  Ref<Shell> S;
  std::vector<std::string> Wege;
  // Declared after Wege, so it is destroyed before the list its handler writes to. The handler
  // captures this, so a Rahmen must stay where it was built.
  base::Abonnement abo;

  Rahmen() : Probefenster(Neu<Shell>()) {
    // Inside the class, Inhalt names the member inherited from Probefenster and hides the free
    // function above. The cast is unchecked; it holds because the base was just given a Shell.
    S = std::static_pointer_cast<Shell>(Inhalt);
    abo = S->Navigated().Abonniere([this](Shell&, const ShellNavigatedEventArgs& a) {
      Wege.push_back(a.VorherigerOrt + " -> " + a.NeuerOrt);
    });
    Layout();
  }
  // Returns the log and leaves it empty, so a check sees just the events since the previous call.
  std::vector<std::string> Nimm() { return std::exchange(Wege, {}); }
  // Lässt die Bewegung des Bereichs zu Ende laufen.
  void Bilder() {
    // The first frame starts the movement and the third comes 300 ms later, past the 200 ms that a
    // full pane movement takes.
    for (int i = 0; i < 3; ++i) {
      V.Takt(Zeit);
      Zeit += 150;
      Layout();
    }
  }
  // Zwei Einträge, der erste mit den Sektionen Mail (Eingang, Gesendet) und Kalender (Heute).
  Ref<ShellItem> Fuelle() {
    auto a = Eintrag("Post", {Sektion("Mail", {"Eingang", "Gesendet"}), Sektion("Kalender", {"Heute"})});
    S->Items().Add(a);
    S->Items().Add(Eintrag("Mehr", {Sektion("Info", {"Über"})}));
    Layout();
    return a;
  }
  bool Sichtbar(const UIElement& e) const { return e.Visibility() == Visibility::Visible; }
  // Null when the content part is empty or holds something other than a NavigationPage; the
  // dynamic cast covers both cases.
  Ref<ContentPage> Gezeigt() const {
    auto n = std::dynamic_pointer_cast<NavigationPage>(S->Inhaltsteil()->Child());
    return n ? n->CurrentPage() : nullptr;
  }
};

TEST(Shell, LeerUndErsterEintrag) {
  Rahmen r;
  EXPECT_EQ(r.S->AutomationDaten().Rolle(), AutomationRolle::Gruppe);
  EXPECT_EQ(r.S->Ort(), "");
  EXPECT_EQ(r.S->Menue()->Children().Count(), 0);
  EXPECT_FALSE(r.Sichtbar(*r.S->ObereLeiste()));
  EXPECT_FALSE(r.Sichtbar(*r.S->UntereLeiste()));
  EXPECT_EQ(r.S->Inhaltsteil()->Child(), nullptr);
  EXPECT_EQ(r.S->Ansicht()->OpenPaneLength(), 260);

  // Ein unsichtbarer erster Eintrag wird übergangen, ohne Navigated.
  auto versteckt = Eintrag("Versteckt", {Sektion("X", {"Y"})});
  // Hidden before it is added, so the shell never sees this entry as a visible candidate.
  versteckt->IsVisible = false;
  r.S->Items().Add(versteckt);
  EXPECT_EQ(r.S->CurrentItem(), nullptr);
  const auto a = r.Fuelle();
  EXPECT_EQ(r.S->CurrentItem(), a);
  EXPECT_TRUE(r.Nimm().empty());
  // The location is "//" plus the routes of item, section and content, here derived from the
  // titles in lower case.
  EXPECT_EQ(r.S->Ort(), "//post/mail/eingang");
  EXPECT_EQ(r.Gezeigt()->Title(), "Eingang");
  // Three entries were added but the menu has two buttons, because the hidden one gets none. Index
  // 0 is therefore "Post".
  ASSERT_EQ(r.S->Menue()->Children().Count(), 2);
  auto& k0 = static_cast<ToggleButton&>(*r.S->Menue()->Children()[0]);
  auto& k1 = static_cast<ToggleButton&>(*r.S->Menue()->Children()[1]);
  EXPECT_EQ(k0.IsChecked(), std::optional<bool>(true));
  EXPECT_EQ(k1.IsChecked(), std::optional<bool>(false));
  EXPECT_EQ(k0.HorizontalContentAlignment(), HorizontalAlignment::Left);
  // Alle Sektionen und Inhalte gehören der Shell.
  EXPECT_EQ(versteckt->Besitzer(), r.S);
  EXPECT_EQ(a->CurrentItem()->CurrentItem()->Besitzer(), r.S);
}

TEST(Shell, OrtNachJedemReiterUndEintrag) {
  Rahmen r;
  const auto a = r.Fuelle();
  // Both bars show because the entry has two sections and Mail has two contents. The lower bar
  // switches sections, the upper one the contents of the current section.
  ASSERT_TRUE(r.Sichtbar(*r.S->UntereLeiste()));
  ASSERT_TRUE(r.Sichtbar(*r.S->ObereLeiste()));
  EXPECT_EQ(r.S->UntereLeiste()->Eintrag(0)->Text(), "Mail");
  EXPECT_TRUE(r.S->UntereLeiste()->Eintrag(0)->IsSelected());

  r.Klick(*r.S->ObereLeiste()->Eintrag(1));
  EXPECT_EQ(r.S->Ort(), "//post/mail/gesendet");
  EXPECT_EQ(r.Nimm(), std::vector<std::string>{"//post/mail/eingang -> //post/mail/gesendet"});
  EXPECT_EQ(r.Gezeigt()->Title(), "Gesendet");
  EXPECT_TRUE(r.S->ObereLeiste()->Eintrag(1)->IsSelected());

  r.Klick(*r.S->UntereLeiste()->Eintrag(1));
  EXPECT_EQ(r.S->Ort(), "//post/kalender/heute");
  EXPECT_EQ(r.Nimm(), std::vector<std::string>{"//post/mail/gesendet -> //post/kalender/heute"});
  // Eine Sektion mit einem Inhalt: die obere Leiste klappt zu.
  EXPECT_FALSE(r.Sichtbar(*r.S->ObereLeiste()));
  EXPECT_EQ(r.Gezeigt()->Title(), "Heute");

  // Zurück zur ersten Sektion: sie behält ihren Inhalt.
  r.Klick(*r.S->UntereLeiste()->Eintrag(0));
  EXPECT_EQ(r.S->Ort(), "//post/mail/gesendet");
  // Drops the event of the last click, so the next comparison holds just the change made by code.
  r.Nimm();

  // Der Eintrag per Code und über das Menü; gleicher Eintrag meldet noch einmal.
  r.S->SetCurrentItem(r.S->Eintraege()[1]);
  EXPECT_EQ(r.Nimm(), std::vector<std::string>{"//post/mail/gesendet -> //mehr/info/über"});
  // "Mehr" has a single section, so there is nothing to switch between and the lower bar folds
  // away.
  EXPECT_FALSE(r.Sichtbar(*r.S->UntereLeiste()));
  r.S->SetFlyoutIsPresented(true);
  r.Bilder();
  // Ohne Thema hat der Knopf keine Fläche, die Zeiger trifft: der Klick direkt.
  static_cast<ToggleButton&>(*r.S->Menue()->Children()[0]).OnClick();
  EXPECT_EQ(r.S->CurrentItem(), a);
  EXPECT_EQ(r.Nimm(), std::vector<std::string>{"//mehr/info/über -> //post/mail/gesendet"});
  r.S->SetCurrentItem(a);
  EXPECT_EQ(r.Nimm(), std::vector<std::string>{"//post/mail/gesendet -> //post/mail/gesendet"});

  // Unsichtbare Sektionen zählen für die Reiter nicht.
  a->Sektionen()[0]->IsVisible = false;
  a->Items().Add(Sektion("Kontakte", {"Alle"}));
  // Kalender and Kontakte remain once Mail is hidden, so tab 1 in the click below is Kontakte
  // although it is section 2 of the entry.
  ASSERT_EQ(r.S->UntereLeiste()->Items().Count(), 2);
  r.Bilder();
  r.Klick(*r.S->UntereLeiste()->Eintrag(1));
  EXPECT_EQ(r.S->Ort(), "//post/kontakte/alle");
}

TEST(Shell, Ausklappverhalten) {
  Rahmen r;
  r.Fuelle();
  const auto& v = *r.S->Ansicht();
  EXPECT_EQ(r.S->FlyoutBehavior(), FlyoutBehavior::Flyout);
  EXPECT_EQ(v.DisplayMode(), SplitViewDisplayMode::Overlay);
  // Flyout: der Menüknopf der Navigationsseite schaltet den Bereich, ein neuer Eintrag schliesst ihn.
  auto n = std::static_pointer_cast<NavigationPage>(r.S->Inhaltsteil()->Child());
  ASSERT_TRUE(n->MenueAktion);
  ASSERT_TRUE(r.Sichtbar(*n->Menueknopf()));
  n->MenueAktion();
  EXPECT_TRUE(r.S->FlyoutIsPresented());
  r.S->SetCurrentItem(r.S->Eintraege()[1]);
  EXPECT_FALSE(r.S->FlyoutIsPresented());

  r.S->SetFlyoutBehavior(FlyoutBehavior::Locked);
  EXPECT_EQ(v.DisplayMode(), SplitViewDisplayMode::Inline);
  EXPECT_TRUE(v.IsPaneOpen());
  // Fetched again, since the current entry has changed and the earlier pointer may refer to a page
  // that is no longer shown.
  n = std::static_pointer_cast<NavigationPage>(r.S->Inhaltsteil()->Child());
  EXPECT_FALSE(n->MenueAktion);
  EXPECT_FALSE(r.Sichtbar(*n->Menueknopf()));
  // With Locked, changing the entry leaves the pane open, unlike the Flyout case above.
  r.S->SetCurrentItem(r.S->Eintraege()[0]);
  EXPECT_TRUE(v.IsPaneOpen());

  r.S->SetFlyoutBehavior(FlyoutBehavior::Disabled);
  EXPECT_EQ(v.DisplayMode(), SplitViewDisplayMode::Overlay);
  EXPECT_FALSE(v.IsPaneOpen());
  // With Disabled, a request to present the flyout has no effect on the pane, even after a
  // rebuild.
  r.S->SetFlyoutIsPresented(true);
  r.S->Neu();
  EXPECT_FALSE(v.IsPaneOpen());
  EXPECT_THROW(r.S->SetFlyoutBehavior(static_cast<FlyoutBehavior>(3)), base::ArgumentFehler);
}

TEST(Shell, Routen) {
  struct Fall {
    const char* titel;
    std::optional<std::string> route;
    const char* soll;
  };
  // Without a route of its own, a content derives one from its title: lower case, umlauts
  // included, with spaces removed. A route that is set is kept as written, so "Eigene Route" keeps
  // its capitals and its space.
  const Fall faelle[] = {{"Zwei Worte", std::nullopt, "zweiworte"},
                         {" Über  Alles ", std::nullopt, "überalles"},
                         {"ÄÖÜ", std::nullopt, "äöü"},
                         {"Zwei Worte", std::string(""), ""},
                         {"Zwei Worte", std::string("Eigene Route"), "Eigene Route"}};
  for (const Fall& f : faelle) {
    auto e = Neu<ShellContent>();
    e->Title = f.titel;
    // Setting nothing is a case of its own: just an unset route falls back to the title.
    if (f.route)
      e->SetRoute(*f.route);
    EXPECT_EQ(e->Route(), f.soll) << f.titel;
  }
}

TEST(Shell, AblehnungenUndFehlerImNeubau) {
  Rahmen r;
  const auto a = r.Fuelle();
  const auto fremd = Eintrag("Fremd", {});
  // FAIL leaves the test if no exception comes; the catch block then checks message and parameter
  // name, which EXPECT_THROW could not.
  try {
    r.S->SetCurrentItem(fremd);
    FAIL();
  } catch (const base::ArgumentFehler& f) {
    EXPECT_EQ(std::string(f.what()), "Der Eintrag gehört nicht zu dieser Shell.");
    EXPECT_EQ(f.Parameter(), "value");
  }
  try {
    a->SetCurrentItem(Sektion("Fremd", {}));
    FAIL();
  } catch (const base::ArgumentFehler& f) {
    EXPECT_EQ(std::string(f.what()), "Die Sektion gehört nicht zu diesem Eintrag.");
  }
  EXPECT_THROW(a->CurrentItem()->SetCurrentItem(Inhalt("Fremd")), base::ArgumentFehler);
  // The three refused assignments changed neither the location nor the log.
  EXPECT_EQ(r.S->Ort(), "//post/mail/eingang");
  EXPECT_TRUE(r.Nimm().empty());

  // Eine Seite, die schon eine andere Navigation hält, lässt den Neubau scheitern; die Marke ist
  // danach frei.
  auto andere = Neu<NavigationPage>();
  const auto c = Inhalt("Geliehen");
  (void)andere->PushAsync(c->Seite);
  const auto mail = a->CurrentItem();
  mail->Items().Add(c);
  // The failed assignment still leaves c as the current content: once the other navigation has a
  // new root and lets the page go, a plain Neu() shows it.
  EXPECT_THROW(mail->SetCurrentItem(c), base::UngueltigeOperationFehler);
  EXPECT_FALSE(r.S->BautNeu());
  (void)andere->SetzeWurzel(Neu<ContentPage>());
  r.S->Neu();
  EXPECT_EQ(r.Gezeigt(), c->Seite);
}

}  // namespace
}  // namespace velmor::ui

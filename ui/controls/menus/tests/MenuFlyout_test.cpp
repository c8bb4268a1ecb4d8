// Menü-Flyouts an einem Ziel: Öffnen mit Fokus auf dem ersten freigegebenen Eintrag, die Lage nach
// Art, ein Klick schliesst genau einmal ohne Closing, Optionsgruppen beim Öffnen bereinigt und beim
// Klick schon vor Click und Befehl umgestellt.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/controls/menus/MenuFlyout.h"
#include "ui/controls/menus/tests/Menuefenster.h"
#include "ui/core/tests/Fehlersenke.h"

namespace velmor::ui::test {
namespace {

using Zeilen = std::vector<std::string>;

// The base class is built before these members, so Inhalt already exists when Ziel is hung into
// it. The subscriptions capture this and write into one log, which lets a test compare the order
// of events and not just their number.
struct FlyoutFenster : Menuefenster {
  Ref<FrameworkElement> Ziel = Feld(200, 100, 60, 20, Inhalt.get());
  Ref<MenuFlyout> F = Neu<MenuFlyout>();
  Zeilen Protokoll;
  std::vector<base::Abonnement> abos;

  FlyoutFenster() {
    abos.push_back(F->Opened().Abonniere([this](FlyoutBase&, EventArgs&) { Protokoll.push_back("Opened"); }));
    abos.push_back(
        F->Closing().Abonniere([this](FlyoutBase&, CancelEventArgs&) { Protokoll.push_back("Closing"); }));
    abos.push_back(F->Closed().Abonniere([this](FlyoutBase&, EventArgs&) { Protokoll.push_back("Closed"); }));
    Layout();
  }
  // Hands out the log and leaves it empty, so each comparison covers only the events since the
  // previous call.
  Zeilen Nimm() { return std::exchange(Protokoll, {}); }
  // Runs the layout first, because the position of the menu is read from its laid-out size and
  // transform. The result is in window coordinates; Menue() is dereferenced unchecked, so call
  // this only once the flyout has its menu.
  graphics::Rect MenueLage() {
    Layout();
    const auto& m = *F->Menue();
    return Visual::Transformiere(m.LokalZuWurzel(),
                                 graphics::Rect{0, 0, m.Visual::Lage().Width, m.Visual::Lage().Height});
  }
};

TEST(MenuFlyout, OeffnenFokusUndKlickSchliesstEinmal) {
  FlyoutFenster w;
  auto gesperrt = Eintrag<MenuFlyoutItem>("_Gesperrt");
  // The disabled entry stands first and a separator second, so the focus expected below on the
  // third entry shows that both are skipped.
  gesperrt->SetIsEnabled(false);
  auto oeffnen = Eintrag<MenuFlyoutItem>("Ö_ffnen");
  int klicks = 0;
  oeffnen->AddHandler(MenuItem::ClickEvent,
                      RoutedEventHandler<RoutedEventArgs>([&](VelmorObject&, RoutedEventArgs&) {
                        ++klicks;
                        // Das Menü ist schon zu, wenn Click läuft.
                        EXPECT_FALSE(w.F->Menue()->IsOpen());
                        EXPECT_FALSE(w.F->IsOpen());
                      }));
  w.F->Items().Add(gesperrt);
  w.F->Items().Add(Neu<MenuFlyoutSeparator>());
  w.F->Items().Add(oeffnen);

  w.F->ZeigeAn(w.Ziel.get());
  EXPECT_EQ(w.Nimm(), (Zeilen{"Opened"}));
  ASSERT_TRUE(w.F->Menue()->IsOpen());
  EXPECT_TRUE(w.F->SelbstGeoeffnet());
  EXPECT_EQ(w.Fokus(), oeffnen.get());
  EXPECT_EQ(oeffnen->Role(), MenuItemRole::SubmenuItem);
  // The lower edge of the target: 100 + 20 = 120, with the left edges aligned at 200.
  EXPECT_EQ(w.MenueLage().Y, 120);
  EXPECT_EQ(w.MenueLage().X, 200);

  w.Klick(*oeffnen);
  EXPECT_EQ(klicks, 1);
  EXPECT_EQ(w.Nimm(), (Zeilen{"Closed"}));
  EXPECT_FALSE(w.F->IsOpen());
  EXPECT_FALSE(w.F->SelbstGeoeffnet());
  // Nothing in this window was focused before the menu opened, so there is no element to return to
  // and null is the right answer.
  EXPECT_EQ(w.Fokus(), nullptr) << "der Fokus war im Menü und geht an den vorigen Bereich";

  // Schliesst das Flyout selbst: Closing und Closed je einmal, das Menü meldet nicht doppelt.
  w.F->ZeigeAn(w.Ziel.get());
  // Throws away the Opened of the second opening, so that the next comparison holds the closing
  // events alone.
  w.Nimm();
  w.F->Schliesse(true, true);
  EXPECT_EQ(w.Nimm(), (Zeilen{"Closing", "Closed"}));
  EXPECT_FALSE(w.F->Menue()->IsOpen());
}

TEST(MenuFlyout, LageNachArtUndPunkt) {
  // X and Y are the expected top left corner of the menu in window coordinates. Right gives 200 +
  // 60 = 260, Left gives 200 - 100 = 100 and Top gives 100 - 20 = 80; Auto and Full are expected
  // where Bottom is.
  struct Fall {
    FlyoutPlacementMode Art;
    double X, Y;
  };
  // Ziel (200, 100) 60 × 20, Menü 100 breit, eine Zeile 20 hoch.
  const Fall faelle[] = {
      {FlyoutPlacementMode::Bottom, 200, 120}, {FlyoutPlacementMode::Auto, 200, 120},
      {FlyoutPlacementMode::Top, 200, 80},     {FlyoutPlacementMode::Right, 260, 100},
      {FlyoutPlacementMode::Left, 100, 100},   {FlyoutPlacementMode::Full, 200, 120},
  };
  for (const Fall& f : faelle) {
    // A fresh window for each placement, so no open menu or earlier placement carries over into
    // the next case.
    FlyoutFenster w;
    w.F->Items().Add(Eintrag<MenuFlyoutItem>("Eins"));
    w.F->SetPlacement(f.Art);
    w.F->ZeigeAn(w.Ziel.get());
    const graphics::Rect r = w.MenueLage();
    EXPECT_EQ(r.X, f.X) << static_cast<int>(f.Art);
    EXPECT_EQ(r.Y, f.Y) << static_cast<int>(f.Art);
    w.F->Schliesse(false, false);
  }
  FlyoutFenster w;
  w.F->Items().Add(Eintrag<MenuFlyoutItem>("Eins"));
  // The point counts from the window and not from the target: an offset from the target would end
  // at (230, 140), but (30, 40) is expected.
  w.F->ZeigeAn(w.Ziel.get(), graphics::Point{30, 40});
  EXPECT_EQ(w.F->Menue()->Placement(), PlacementMode::Absolute);
  EXPECT_EQ(w.MenueLage().X, 30);
  EXPECT_EQ(w.MenueLage().Y, 40);
  w.F->Schliesse(false, false);
}

TEST(MenuFlyout, OhneFensterBleibtZu) {
  // Declared before the window, so it is destroyed after it and is still there while the window is
  // torn down.
  Fehlersenke senke;
  FlyoutFenster w;
  w.F->Items().Add(Eintrag<MenuFlyoutItem>("Eins"));
  // This element is never added to a tree and therefore has no window in which a menu could open.
  auto draussen = Neu<FrameworkElement>();
  w.F->ZeigeAn(draussen.get());
  EXPECT_FALSE(w.F->IsOpen());
  EXPECT_TRUE(w.Nimm().empty());
}

TEST(MenuFlyout, OptionsgruppenBereinigtUndKlickSiehtNeueWahl) {
  FlyoutFenster w;
  auto a = Eintrag<RadioMenuFlyoutItem>("A"), b = Eintrag<RadioMenuFlyoutItem>("B");
  auto c = Eintrag<RadioMenuFlyoutItem>("C"), x = Eintrag<RadioMenuFlyoutItem>("X");
  // a, b and c keep the default group name and compete with each other; x leaves that group and
  // must stay untouched by their changes.
  x->SetGroupName("andere");
  auto innen1 = Eintrag<RadioMenuFlyoutItem>("I1"), innen2 = Eintrag<RadioMenuFlyoutItem>("I2");
  auto sub = Eintrag<MenuFlyoutSubItem>("Mehr", {innen1, innen2});
  for (auto& r : {a, b, x, innen1, innen2})
    r->SetIsChecked(true);
  // The element type is spelled out because the list mixes radio entries with a submenu entry,
  // from which no common type could be deduced.
  for (auto& e : std::vector<Ref<MenuItem>>{a, b, c, x, sub})
    w.F->Items().Add(e);

  w.F->ZeigeAn(w.Ziel.get());
  // a and b both went in checked. Opening keeps the first in item order and unchecks the later
  // one.
  EXPECT_TRUE(a->IsChecked());
  EXPECT_FALSE(b->IsChecked());
  EXPECT_TRUE(x->IsChecked()) << "andere Gruppe";
  EXPECT_TRUE(innen1->IsChecked() && innen2->IsChecked()) << "das Untermenü wird nicht bereinigt";

  // Click und Befehl sehen schon die neue Wahl.
  Zeilen gesehen;
  auto befehl = std::make_shared<RelayCommand>([&] {
    // Each position shows its letter when that entry is checked and a dash otherwise, c before a.
    // "c-" therefore means that c is already chosen and a already released.
    gesehen.push_back(std::string("Befehl ") + (c->IsChecked() ? "c" : "-") + (a->IsChecked() ? "a" : "-"));
  });
  c->SetCommand(befehl);
  c->AddHandler(MenuItem::ClickEvent,
                RoutedEventHandler<RoutedEventArgs>([&](VelmorObject&, RoutedEventArgs&) {
                  gesehen.push_back(std::string("Click ") + (c->IsChecked() ? "c" : "-") +
                                    (a->IsChecked() ? "a" : "-"));
                }));
  w.Klick(*c);
  EXPECT_EQ(gesehen, (Zeilen{"Click c-", "Befehl c-"}));
  EXPECT_TRUE(c->IsChecked());
  EXPECT_FALSE(a->IsChecked());
  // The click on c released a, but x belongs to another group and keeps its mark.
  EXPECT_TRUE(x->IsChecked());
  EXPECT_FALSE(w.F->IsOpen());

  // Ein Klick auf den angekreuzten Eintrag lässt ihn angekreuzt.
  w.F->ZeigeAn(w.Ziel.get());
  w.Klick(*c);
  EXPECT_TRUE(c->IsChecked());
  // This entry is never put into a flyout: it is checkable from construction, and the override
  // text comes back through InputGestureText.
  auto t = Eintrag<ToggleMenuFlyoutItem>("T");
  EXPECT_TRUE(t->IsCheckable());
  EXPECT_EQ(t->Text(), "T");
  t->SetKeyboardAcceleratorTextOverride("Strg+T");
  EXPECT_EQ(t->InputGestureText(), "Strg+T");
}

}  // namespace
}  // namespace velmor::ui::test

// Kontextmenüs: die Gesten als Tafel, erneutes Öffnen an anderer Stelle, die Lage nach Art und
// Platz, Tasten auf dem Menü selbst und das lange Halten auf einer gelenkten Zeit.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/controls/menus/ContextMenuService.h"
#include "ui/controls/menus/MenuFlyout.h"
#include "ui/controls/menus/tests/Menuefenster.h"
#include "ui/core/tests/Fehlersenke.h"

namespace velmor::ui::test {
namespace {

using Zeilen = std::vector<std::string>;

// The fixture puts Kind at (20, 20) inside Eltern at (100, 100), so Kind covers 120 to 170 by 120
// to 140 in window coordinates. M hangs on Eltern alone, so a gesture on Kind has to find the menu
// through its parent.
struct Kontext : Menuefenster {
  Ref<FrameworkElement> Eltern = Feld(100, 100, 200, 100, Inhalt.get());
  Ref<FrameworkElement> Kind = Feld(20, 20, 50, 20, Eltern.get());
  Ref<ContextMenu> M = Neu<ContextMenu>();
  Ref<MenuItem> Eins = Eintrag("_Eins"), Zwei = Eintrag("_Zwei");
  Zeilen Protokoll;
  // Declared last and therefore destroyed first, while Protokoll and M, which the subscribed
  // handlers work with, still exist.
  std::vector<base::Abonnement> abos;

  Kontext() {
    M->Items().Add(Eins);
    M->Items().Add(Zwei);
    ContextMenuService::SetContextMenu(Eltern.get(), M);
    Kind->SetValue(UIElement::FocusableProperty, true);
    abos.push_back(
        M->Opened().Abonniere([this](ContextMenu&, EventArgs&) { Protokoll.push_back("Opened"); }));
    abos.push_back(
        M->Closed().Abonniere([this](ContextMenu&, EventArgs&) { Protokoll.push_back("Closed"); }));
    Layout();
  }
  // Closes a menu that a test left open while the members are still alive, because closing can
  // still run the Closed handler, which writes to Protokoll.
  ~Kontext() { M->SetIsOpen(false); }
  // Empties the log while reading it, so a check sees just the events since the previous call.
  Zeilen Nimm() { return std::exchange(Protokoll, {}); }
  // Lays out first, because a menu that was just opened or moved has no current rectangle before
  // that. The result is in window coordinates and can be compared directly with pointer positions.
  graphics::Rect MenueLage() {
    Layout();
    return Visual::Transformiere(M->LokalZuWurzel(),
                                 graphics::Rect{0, 0, M->Visual::Lage().Width, M->Visual::Lage().Height});
  }
};

TEST(ContextMenu, Gesten) {
  struct Fall {
    const char* Name;
    std::function<void(Kontext&)> Tun;
    bool Offen;
  };
  using M = ModifierKeys;
  const Fall faelle[] = {
      {"rechte Taste auf dem Kind öffnet das Menü des Elters", [](Kontext& w) { w.Klick(*w.Kind); }, false},
      {"rechtes Loslassen",
       [](Kontext& w) {
         // The table pairs this with a plain click on Kind, which leaves the menu closed. Here the
         // right button goes down and up, and the menu is open after the release.
         w.Druck(*w.Kind, ZeigerTasten::Rechts);
         w.Los(*w.Kind, ZeigerTasten::Rechts);
       },
       true},
      {"Kontextmenütaste", [](Kontext& w) { w.Kind->Focus(), w.Taste(Key::Apps); }, true},
      {"Kontextmenütaste mit Strg", [](Kontext& w) { w.Kind->Focus(), w.Taste(Key::Apps, M::Control); },
       false},
      {"Shift+F10", [](Kontext& w) { w.Kind->Focus(), w.Taste(Key::F10, M::Shift); }, true},
      {"Shift+Strg+F10",
       [](Kontext& w) {
         // The two modifiers are joined through int. Shift alone with F10 opens the menu, while
         // Control in addition suppresses it, just as it does for the Apps key.
         w.Kind->Focus(),
             w.Taste(Key::F10, static_cast<M>(static_cast<int>(M::Shift) | static_cast<int>(M::Control)));
       },
       false},
      {"ohne Fokus", [](Kontext& w) { w.Taste(Key::Apps); }, false},
  };
  for (const Fall& f : faelle) {
    // A new window for each case, so focus or an open menu from one gesture cannot decide the
    // next.
    Kontext w;
    f.Tun(w);
    EXPECT_EQ(w.M->IsOpen(), f.Offen) << f.Name;
  }
  // Ein gesperrtes Kind mit eigenem Menü findet nichts, auch nicht das Menü des Elters.
  {
    Kontext w;
    // Kind gets a menu of its own and is then disabled. The search stops there with no result
    // instead of climbing to Eltern, although a search started at Eltern still returns M.
    ContextMenuService::SetContextMenu(w.Kind.get(), Neu<ContextMenu>());
    w.Kind->SetIsEnabled(false);
    EXPECT_FALSE(ContextMenuService::Finde(w.Kind.get()).Gefunden);
    EXPECT_EQ(ContextMenuService::Finde(w.Eltern.get()).Menue, w.M);
  }
  // Im offenen Menü öffnet ein rechter Klick kein zweites.
  Kontext w;
  auto innen = Neu<ContextMenu>();
  ContextMenuService::SetContextMenu(w.Zwei.get(), innen);
  // The release alone is enough to open the menu; no press has to come before it.
  w.Los(*w.Kind, ZeigerTasten::Rechts);
  ASSERT_TRUE(w.M->IsOpen());
  // Focus goes to the menu itself and not to its first entry, which is why the first Down key
  // later lands on Eins.
  EXPECT_EQ(w.Fokus(), w.M.get());
  w.Los(*w.Zwei, ZeigerTasten::Rechts);
  EXPECT_FALSE(innen->IsOpen());
  // Zwei carries innen directly, yet the search from inside the open menu finds nothing. This is
  // what keeps a second menu from opening on top.
  EXPECT_EQ(ContextMenuService::Finde(w.Zwei.get()).Gefunden, false);
}

TEST(ContextMenu, AnAndererStelleNeuUndSchliessen) {
  Kontext w;
  // The point (150, 150) lies in Eltern but below Kind, which ends at y 140. The corner of the
  // menu is expected exactly at the pointer.
  w.Zeiger(EingabeArt::ZeigerLosgelassen, {150, 150}, ZeigerTasten::Rechts);
  EXPECT_EQ(w.Nimm(), (Zeilen{"Opened"}));
  EXPECT_EQ(w.MenueLage().X, 150);
  EXPECT_EQ(w.MenueLage().Y, 150);
  w.Zeiger(EingabeArt::ZeigerLosgelassen, {250, 120}, ZeigerTasten::Rechts);
  // A second release elsewhere closes the menu before it opens again. The order matters to
  // listeners that pair the two events.
  EXPECT_EQ(w.Nimm(), (Zeilen{"Closed", "Opened"}));
  EXPECT_EQ(w.MenueLage().X, 250);

  // Tasten auf dem Menü selbst: Runter fokussiert den ersten, Escape schliesst.
  w.Taste(Key::Down);
  EXPECT_EQ(w.Fokus(), w.Eins.get());
  w.Taste(Key::Escape);
  EXPECT_FALSE(w.M->IsOpen());
  EXPECT_EQ(w.Nimm(), (Zeilen{"Closed"}));

  // Eine Zugriffstaste auf dem Menü klickt den einzigen Treffer.
  int klicks = 0;
  w.Zwei->AddHandler(MenuItem::ClickEvent,
                     RoutedEventHandler<RoutedEventArgs>([&](VelmorObject&, RoutedEventArgs&) { ++klicks; }));
  w.Los(*w.Kind, ZeigerTasten::Rechts);
  // Z comes from the underscore in "_Zwei". "_Eins" answers to E, so there is a single match, and
  // it is clicked at once and the menu closes.
  w.Taste(Key::Z);
  EXPECT_EQ(klicks, 1);
  EXPECT_FALSE(w.M->IsOpen());

  // Ohne Ziel im Fenster: zurück auf zu und gemeldet.
  Fehlersenke senke;
  auto frei = Neu<ContextMenu>();
  // The menu belongs to no element, so it has no window to open in. The property falls back to
  // false and the error goes to the sink, which therefore has to exist before this call.
  frei->SetIsOpen(true);
  EXPECT_FALSE(frei->IsOpen());
  EXPECT_EQ(senke.Meldungen(), (Zeilen{ContextMenu::kOhneZiel}));
  EXPECT_THROW(ContextMenuService::SetContextMenu(nullptr, frei), base::ArgumentNullFehler);
}

TEST(ContextMenu, LageNachArtUndPlatz) {
  struct Fall {
    PlacementMode Art;
    double ZielY;
    double X, Y;
  };
  // Ziel 50 × 20 an x 120; Menü 100 × 40; Fenster 600 × 400.
  const Fall faelle[] = {
      {PlacementMode::Bottom, 120, 120, 140}, {PlacementMode::Bottom, 370, 120, 330},
      {PlacementMode::Top, 120, 120, 80},     {PlacementMode::Top, 10, 120, 30},
      {PlacementMode::Right, 120, 170, 120},  {PlacementMode::Left, 120, 20, 120},
      {PlacementMode::Center, 120, 95, 110},  {PlacementMode::Absolute, 120, 7, 9},
  };
  // Bottom at y 370 would end at 370 + 20 + 40 = 430, beyond 400, so the menu flips above the
  // target to 370 - 40 = 330. Top at y 10 would start at -30 and flips below to 10 + 20 = 30.
  // Center gives 120 + 25 - 50 = 95 and 120 + 10 - 20 = 110.
  for (const Fall& f : faelle) {
    Kontext w;
    // ZielY is a window coordinate, but the margin counts from Eltern, which starts at y 100. For
    // 370 the margin is 270.
    w.Kind->SetMargin(Thickness{20, f.ZielY - 100, 0, 0});
    w.Layout();
    w.M->SetPlacementTarget(w.Kind);
    w.M->SetPlacement(f.Art);
    // Absolute ignores the target and takes its position from the offsets alone. The other modes
    // get 0, so their expected values show pure placement.
    w.M->SetHorizontalOffset(f.Art == PlacementMode::Absolute ? 7 : 0);
    w.M->SetVerticalOffset(f.Art == PlacementMode::Absolute ? 9 : 0);
    w.M->SetIsOpen(true);
    const graphics::Rect r = w.MenueLage();
    EXPECT_EQ(r.X, f.X) << static_cast<int>(f.Art) << " " << f.ZielY;
    EXPECT_EQ(r.Y, f.Y) << static_cast<int>(f.Art) << " " << f.ZielY;
  }
}

TEST(ContextMenu, LangesHalten) {
  struct Fall {
    const char* Name;
    ZeigerArt Art;
    double Weg;
    std::int64_t Dauer;
    bool SpaeterFangen;
    bool Offen;
  };
  // The cases enclose the limits: 499 ms is too short and 500 ms is enough, a path of 8 is
  // tolerated and 9 is not. A mouse does not trigger the long press at all.
  const Fall faelle[] = {
      {"499 ms", ZeigerArt::Touch, 0, 499, false, false},
      {"500 ms", ZeigerArt::Touch, 0, 500, false, true},
      {"Stift", ZeigerArt::Stift, 8, 600, false, true},
      {"9 weit gewandert", ZeigerArt::Touch, 9, 600, false, false},
      {"Maus", ZeigerArt::Maus, 0, 600, false, false},
      {"später gefangen", ZeigerArt::Touch, 0, 600, true, false},
  };
  for (const Fall& f : faelle) {
    Kontext w;
    int klicks = 0;
    w.Kind->AddHandler(
        UIElement::PointerReleasedEvent,
        RoutedEventHandler<PointerEventArgs>([&](VelmorObject&, PointerEventArgs&) { ++klicks; }));
    w.Layout();
    const graphics::Point p = Menuefenster::Mitte(*w.Kind);
    // The press and the first tick share the time 1000, so the next tick at 1000 + Dauer measures
    // exactly the duration in the table, without real waiting.
    w.Zeit = 1000;
    w.Zeiger(EingabeArt::ZeigerGedrueckt, p, ZeigerTasten::Links, f.Art, 7);
    w.V.Takt(1000);
    // A capture taken after the press ends the long press, since the pointer now belongs to a
    // control that uses it for itself.
    if (f.SpaeterFangen)
      w.V.Fange(w.Kind.get(), 7);
    if (f.Weg > 0)
      w.Zeiger(EingabeArt::ZeigerBewegt, {p.X + f.Weg, p.Y}, ZeigerTasten::Keine, f.Art, 7);
    w.V.Takt(1000 + f.Dauer);
    EXPECT_EQ(w.M->IsOpen(), f.Offen) << f.Name;
    if (f.Offen) {
      // The menu appears where the press began. The pen has moved on by 8, yet X is still p.X.
      EXPECT_EQ(w.MenueLage().X, p.X) << f.Name;
      EXPECT_EQ(w.MenueLage().Y, p.Y) << f.Name;
    }
    w.Zeiger(EingabeArt::ZeigerLosgelassen, {p.X + f.Weg, p.Y}, ZeigerTasten::Links, f.Art, 7);
    // The handler counts releases that reach Kind. Once the long press has opened the menu, the
    // release is swallowed, otherwise lifting the finger would also count as a click on Kind.
    EXPECT_EQ(klicks, f.Offen ? 0 : 1) << f.Name;
    if (f.Offen) {
      EXPECT_TRUE(w.M->IsOpen()) << "das Loslassen erreicht das Menü nicht: " << f.Name;
    }
  }
}

TEST(ContextMenu, FlyoutVorMenue) {
  Kontext w;
  auto flyout = Neu<MenuFlyout>();
  flyout->Items().Add(Eintrag<MenuFlyoutItem>("Aus dem Flyout"));
  FlyoutBase::SetContextFlyout(w.Eltern.get(), flyout);
  // Eltern carries both a flyout and M. The same gesture opens the flyout and leaves the menu
  // closed.
  w.Los(*w.Kind, ZeigerTasten::Rechts);
  EXPECT_TRUE(flyout->IsOpen());
  EXPECT_FALSE(w.M->IsOpen());
  // The fixture's destructor closes just M, so the flyout has to be closed here while its window
  // still exists.
  flyout->Schliesse(false, false);
}

}  // namespace
}  // namespace velmor::ui::test

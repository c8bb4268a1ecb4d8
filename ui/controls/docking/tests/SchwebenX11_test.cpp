// Native schwebende Fenster als echte Fenster des Linux-Hosts auf einem eigenen Xvfb unter openbox
// (und unter weston ohne Fensterlagen eingebettet):
// geöffnet mit Grenzen, die der Lage des Fenstermanagers folgen, von xdotool verschoben mit folgenden
// Grenzen, zurück in die Schwebeebene an derselben Stelle relativ zum Verwalter und wieder hinaus;
// Titel und Eintrag im Fenstermenü folgen dem gewählten Inhalt, der Eintrag dockt zurück.

#include <gtest/gtest.h>

#include "ui/controls/docking/DockFloatingWindow.h"
#include "ui/controls/docking/DockManager.h"
#include "ui/controls/docking/DockNativ.h"
#include "ui/controls/docking/tests/Dockprobe.h"
#include "ui/controls/menus/MenuItem.h"
#include "ui/controls/windows/Window.h"
#include "ui/core/Border.h"
#include "ui/core/ObservableCollection.h"
#include "ui/core/ResourceDictionary.h"
#include "ui/core/Zeichenkette.h"
#include "ui/hosts/FensterVerbindung.h"
#include "ui/hosts/linux/host/LinuxHost.h"
#include "ui/hosts/linux/host/tests/X11Schreibtisch.h"
#include "ui/hosts/linux/wayland/tests/Compositor.h"
#include "ui/hosts/linux/x11/X11Fenster.h"

namespace velmor::ui::test {
namespace {

// Opens real host windows under a window manager and checks that floating groups move between
// native windows and the layer inside the manager without losing bounds, order or contents. Each
// test gives Ablauf a list of named steps, an action followed by a condition to wait for, and
// starts it inside host.Starte; the checks below that call run once the host has returned. The
// window manager answers late, so actions check only what holds at once and conditions cover the
// rest. A condition that never comes true leaves its step's name in Haengt. The last test runs on
// a Wayland compositor of its own.
class SchwebenX11Test : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so the tests may count on a ready
    // desktop.
    if (!schreibtisch_.Bereit())
      GTEST_SKIP() << schreibtisch_.Fehlt();
  }
  // Names the tool the steps call. gtest builds a new fixture object for each test, so each gets
  // its own desktop.
  X11Schreibtisch schreibtisch_{{"xdotool"}};
};

TEST_F(SchwebenX11Test, NativeFensterHinUndZurueck) {
  MitThema();
  // Takes the environment of the fixture's desktop and not that of the process, so the windows
  // open there.
  LinuxHost host({}, schreibtisch_.Umgebung());
  // Everything the steps refer to lives out here: they run after the start function has returned,
  // and the checks at the end read the same objects.
  Ablauf ablauf;
  Ref<Window> haupt;
  Ref<DockManager> m;
  Ref<DockFloatingWindow> f, g;
  Ref<DockPane> a = Inhalt<DockPane>("A"), b = Inhalt<DockPane>("B");
  // The cast is unchecked and passes a null through, so the steps that use the result first make
  // sure that a native window exists.
  const auto nativ = [](const Ref<DockFloatingWindow>& w) {
    return std::static_pointer_cast<Window>(w->Nativ());
  };
  // Gives the X window id as decimal text for the xdotool command line.
  const auto id = [](const Ref<Window>& w) {
    return std::to_string(std::dynamic_pointer_cast<X11Fenster>(w->Verbindung()->Fenster())->FensterId());
  };
  // Serves two steps: first as the old bounds that must change, then as the moved bounds that must
  // survive the way back into the layer.
  graphics::Rect verschoben;
  base::Abonnement abo;
  host.Starte([&] {
    haupt = Neu<Window>();
    haupt->SetTitle("Velmor");
    haupt->SetWidth(600);
    haupt->SetHeight(400);
    m = Neu<DockManager>();
    m->Show(Inhalt<DockDocument>("main.cpp"));
    m->Show(a, Dock::Left);
    m->Show(b, Dock::Right);
    haupt->SetValue(ContentControl::ContentProperty, Ref<VelmorObject>(m), Vorrang::Lokal);
    haupt->Show(&host);
    const std::function<void()> nichts = [] {};
    ablauf.Schritte = {
        {"Hauptfenster", nichts, [&] { return haupt->HatLage() && m->Lage().Width > 0; }},
        {"Abheben",
         [&] {
           // The mode comes first, so Float opens the native windows at once and the checks below
           // need no waiting.
           m->SetFloatingWindowMode(DockFloatingWindowMode::Native);
           f = m->Float(a, graphics::Rect{20, 40, 300, 200});
           g = m->Float(b, graphics::Rect{60, 80, 200, 150});
           // A failed ASSERT in here leaves only this action, not the test; the step's condition
           // is then still waited for.
           ASSERT_TRUE(f->Nativ());
           const DockManager::Bildschirmlage s = m->ManagerAufBildschirm();
           EXPECT_TRUE(s.Gefunden);
           EXPECT_EQ(nativ(f)->Owner(), haupt);
           EXPECT_TRUE(a->Gruppe()->IsInNativeWindow());
           EXPECT_EQ(m->Schwebeebene()->Children().Count(), 0);
           // Ein Punkt im nativen Fenster in den Koordinaten des Verwalters.
           const graphics::Point p = m->AusNativ(*f, 10, 10);
           // Bounds and points count from the corner of the manager, window positions from the
           // screen. With the window at 320 and the manager at 300, the point 10 inside the window
           // is 320 + 10 - 300 = 30.
           EXPECT_EQ(p.X, nativ(f)->Left() + 10 - s.X);
         },
         [&] {
           // Die Grenzen folgen der Lage, die der Fenstermanager dem Fenster gab.
           const DockManager::Bildschirmlage s = m->ManagerAufBildschirm();
           return nativ(f)->IstGezeigt() && nativ(g)->IstGezeigt() && nativ(f)->HatLage() &&
                  f->FloatingBounds().X == nativ(f)->Left() - s.X &&
                  f->FloatingBounds().Y == nativ(f)->Top() - s.Y;
         }},
        {"Verschieben",
         [&] {
           verschoben = f->FloatingBounds();
           // Moves the window from outside the program, so the new bounds can only come from what
           // the host reports.
           Lauf("xdotool windowmove " + id(nativ(f)) + " 333 277");
         },
         [&] {
           const DockManager::Bildschirmlage s = m->ManagerAufBildschirm();
           // The second half already held when the step began, so only the comparison with the old
           // bounds proves that the move has arrived.
           return f->FloatingBounds().X != verschoben.X && f->FloatingBounds().X == nativ(f)->Left() - s.X;
         }},
        {"Zurück in die Ebene",
         [&] {
           verschoben = f->FloatingBounds();
           m->SetFloatingWindowMode(DockFloatingWindowMode::Inline);
         },
         [&] {
           // f was floated first and has to be the first child again, at the bounds it had after
           // the move and no longer marked as native.
           return !f->Nativ() && !g->Nativ() && m->Schwebeebene()->Children().Count() == 2 &&
                  m->Schwebeebene()->Children().Item(0) == f && f->FloatingBounds() == verschoben &&
                  !a->Gruppe()->IsInNativeWindow();
         }},
        {"Wieder hinaus", [&] { m->SetFloatingWindowMode(DockFloatingWindowMode::Native); },
         [&] {
           return f->Nativ() && g->Nativ() && nativ(f)->IstGezeigt() &&
                  m->Fensterliste().front().Fenster == f;
         }},
        {"Thema",
         [&] {
           // Set on the manager, but the condition reads it from the native window, which has to
           // take it over.
           m->SetTheme(Klar::Dunkel());
           // Ein Fenster, dessen Inhalt ablehnt, bleibt offen.
           abo = b->Closing().Abonniere([](DockContent&, CancelEventArgs& e) { e.Cancel = true; });
           EXPECT_FALSE(nativ(g)->Close());
           abo = {};
         },
         [&] {
           return nativ(f)->Theme() == Klar::Dunkel() && nativ(g)->IstGezeigt() && b->Gruppe() == g->Gruppe();
         }},
        {"Schliessen mit dem Besitzer", [&] { haupt->Close(); },
         [&] { return haupt->IstGeschlossen() && !f->Nativ() && !g->Nativ(); }},
    };
    // After a full run the main window is already closed by the last step. The checks serve a run
    // that broke off earlier, perhaps before the window existed.
    ablauf.Ende = [&] {
      if (haupt && !haupt->IstGeschlossen())
        haupt->Close();
    };
    // Starts the steps, so the list and the closing action have to be in place by now.
    ablauf.Weiter();
  });
  EXPECT_FALSE(ablauf.Haengt.has_value()) << "hängt bei: " << ablauf.Haengt.value_or("");
  // Mit dem Besitzer geschlossen: die Fenster leben eingebettet weiter, ihre Inhalte bleiben.
  EXPECT_EQ(m->Fensterliste().size(), 2u);
  // The contents still sit in the groups of their floating windows, and the host counts no window
  // any more.
  EXPECT_EQ(a->Gruppe(), f->Gruppe());
  EXPECT_EQ(host.Fensterzahl(), 0u);
  host.Dispose();
}

// Titel und Fenstermenü eines nativen Fensters folgen dem gewählten Inhalt, nicht einem anderen der
// Gruppe; der Eintrag „… andocken“ dockt zurück und schliesst das native Fenster.
TEST_F(SchwebenX11Test, TitelUndFenstermenue) {
  MitThema();
  LinuxHost host({}, schreibtisch_.Umgebung());
  Ablauf ablauf;
  Ref<Window> haupt;
  Ref<DockManager> m;
  Ref<DockFloatingWindow> f;
  // Holds the native window itself, because f gives it up on docking and the last condition still
  // asks whether it is closed.
  Ref<DockManager::DockSchwebefenster> n;
  auto a = Inhalt<DockPane>("A"), b = Inhalt<DockPane>("B");
  // A header need not be text. The substitute lets a comparison fail with a readable value instead
  // of reading through a null pointer.
  const auto kopf = [&] {
    const std::string* t = Zeichenkette::TextVon(n->Fenstereintrag()->Header().get());
    return t ? *t : std::string("(kein Text)");
  };
  host.Starte([&] {
    haupt = Neu<Window>();
    haupt->SetWidth(500);
    haupt->SetHeight(300);
    m = Neu<DockManager>();
    m->Show(Inhalt<DockDocument>("main.cpp"));
    m->Show(a, Dock::Left);
    haupt->SetValue(ContentControl::ContentProperty, Ref<VelmorObject>(m), Vorrang::Lokal);
    haupt->Show(&host);
    ablauf.Schritte = {
        {"Hauptfenster", [] {}, [&] { return haupt->HatLage() && m->Lage().Width > 0; }},
        {"Abheben",
         [&] {
           m->SetFloatingWindowMode(DockFloatingWindowMode::Native);
           f = m->Float(a);
           // Goes straight into the floating group as its second content; A stays the chosen one.
           f->Gruppe()->Contents().Add(b);
           n = std::static_pointer_cast<DockManager::DockSchwebefenster>(f->Nativ());
           ASSERT_TRUE(n);
           EXPECT_EQ(n->Title(), "A");
           EXPECT_EQ(kopf(), "A andocken");
           ASSERT_EQ(n->SystemMenuItems()->Count(), 1);
           EXPECT_EQ(n->SystemMenuItems()->Elemente().front(), n->Fenstereintrag());
           b->SetTitle("B2");  // nicht gewählt: nichts folgt
           EXPECT_EQ(n->Title(), "A");
           // A is the chosen content, so title and menu entry have to follow at once, within the
           // same action.
           a->SetTitle("Ausgabe");
           EXPECT_EQ(n->Title(), "Ausgabe");
           EXPECT_EQ(kopf(), "Ausgabe andocken");
         },
         [&] { return n->IstGezeigt(); }},
        {"Fenstermenü", [&] { n->Fenstereintrag()->OnClick(); },
         [&] { return n->IstGeschlossen() && m->Fensterliste().empty(); }},
    };
    ablauf.Ende = [&] {
      if (haupt && !haupt->IstGeschlossen())
        haupt->Close();
    };
    ablauf.Weiter();
  });
  EXPECT_FALSE(ablauf.Haengt.has_value()) << "hängt bei: " << ablauf.Haengt.value_or("");
  ASSERT_TRUE(f);
  EXPECT_FALSE(f->Nativ());
  ASSERT_TRUE(a->Gruppe());
  // The entry belongs to A, yet B must come back as well: docking takes the whole group along, not
  // only the chosen content.
  EXPECT_FALSE(a->Gruppe()->IsFloating());
  ASSERT_TRUE(b->Gruppe());
  EXPECT_FALSE(b->Gruppe()->IsFloating());
  EXPECT_EQ(host.Fensterzahl(), 0u);
  host.Dispose();
}

// Ein Verwalter 70 Elemente tief: ein Wörterbuch bindet höchstens 64 ein, die innersten bleiben.
TEST_F(SchwebenX11Test, TieferVerwalterBindetDieInnerstenEin) {
  MitThema();
  LinuxHost host({}, schreibtisch_.Umgebung());
  Ablauf ablauf;
  Ref<Window> haupt;
  Ref<DockManager> m;
  Ref<DockFloatingWindow> f;
  auto a = Inhalt<DockPane>("A");
  host.Starte([&] {
    haupt = Neu<Window>();
    haupt->SetWidth(400);
    haupt->SetHeight(300);
    m = Neu<DockManager>();
    m->Show(a, Dock::Left);
    // Starts at the manager and grows outwards. Each round wraps what is there in one more border,
    // so the manager ends up innermost, with 70 borders around it.
    Ref<UIElement> innen = m;
    for (int i = 0; i < 70; ++i) {
      auto rahmen = Neu<Border>();
      rahmen->SetChild(innen);
      innen = rahmen;
    }
    haupt->SetValue(ContentControl::ContentProperty, Ref<VelmorObject>(innen), Vorrang::Lokal);
    haupt->Show(&host);
    ablauf.Schritte = {
        {"Hauptfenster", [] {}, [&] { return haupt->HatLage() && m->Lage().Width > 0; }},
        {"Abheben",
         [&] {
           m->SetFloatingWindowMode(DockFloatingWindowMode::Native);
           f = m->Float(a);
         },
         [&] { return f->Nativ() && std::static_pointer_cast<Window>(f->Nativ())->IstGezeigt(); }},
        {"Eingebunden", [] {},
         [&] {
           // The list has to be exactly full, with the manager's own dictionary last. Counting
           // from the outside would use up the 64 places before reaching the manager. As a step of
           // its own, a hang here tells missing dictionaries from a missing window.
           auto& liste = std::static_pointer_cast<Window>(f->Nativ())->Resources().MergedDictionaries();
           return liste.Count() == ResourceDictionary::kMaxEingebunden &&
                  liste[liste.Count() - 1].get() == &m->Resources();
         }},
    };
    ablauf.Ende = [&] {
      if (haupt && !haupt->IstGeschlossen())
        haupt->Close();
    };
    ablauf.Weiter();
  });
  EXPECT_FALSE(ablauf.Haengt.has_value()) << "hängt bei: " << ablauf.Haengt.value_or("");
  ASSERT_TRUE(f);
  // The main window is closed by now, but the floating window stays in the manager's list with A
  // in its group.
  EXPECT_EQ(m->Fensterliste().size(), 1u);
  EXPECT_EQ(a->Gruppe(), f->Gruppe());
  host.Dispose();
}

// Ein natives Fenster fängt den Zeiger für das Ziehen seines Inhalts: xdotool drückt auf die
// Titelleiste seiner Gruppe, zieht über die Führung des Hauptfensters links neben dem Dokumentbereich
// und lässt los; der Inhalt dockt dort an, das native Fenster schliesst.
TEST_F(SchwebenX11Test, NativesFensterUeberDieFuehrungGedockt) {
  MitThema();
  LinuxHost host({}, schreibtisch_.Umgebung());
  Ablauf ablauf;
  Ref<Window> haupt;
  Ref<DockManager> m;
  Ref<DockFloatingWindow> f;
  Ref<DockDocument> dok = Inhalt<DockDocument>("main.cpp");
  Ref<DockPane> a = Inhalt<DockPane>("A");
  // Keeps what the condition saw while the button was down, as the target is gone after the drop.
  bool gesehen = false;
  const auto nativ = [&] { return std::static_pointer_cast<Window>(f->Nativ()); };
  host.Starte([&] {
    haupt = Neu<Window>();
    haupt->SetTitle("Velmor");
    haupt->SetWidth(600);
    haupt->SetHeight(400);
    m = Neu<DockManager>();
    m->Show(dok);
    haupt->SetValue(ContentControl::ContentProperty, Ref<VelmorObject>(m), Vorrang::Lokal);
    haupt->Show(&host);
    ablauf.Schritte = {
        {"Hauptfenster", [] {}, [&] { return haupt->HatLage() && m->Lage().Width > 0; }},
        {"Abheben",
         [&] {
           m->SetFloatingWindowMode(DockFloatingWindowMode::Native);
           m->Show(a, Dock::Right);
           // Fetched before Float, after which a->Gruppe() is the group of the floating window.
           // The emptied place is then removed, so that only the document group is left to dock
           // against.
           const Ref<DockTabGroup> platz = a->Gruppe();
           f = m->Float(a, graphics::Rect{380, 220, 200, 160});
           m->Entferne(platz);
         },
         [&] {
           // Also waits for the layout of the group, because the next step presses on its title
           // bar at fixed coordinates.
           return f->Nativ() && nativ()->IstGezeigt() && nativ()->HatLage() && f->Gruppe()->Lage().Width > 0;
         }},
        {"Ziehen",
         [&] {
           const DockManager::Bildschirmlage s = m->ManagerAufBildschirm();
           const graphics::Rect d = m->LageIn(*dok->Gruppe());
           // Der linke Knopf des Kompasses über dem Dokumentbereich.
           const double x = s.X + d.X + d.Width / 2 - 36;
           const double y = s.Y + d.Y + d.Height / 2;
           const std::string id = std::to_string(
               std::dynamic_pointer_cast<X11Fenster>(nativ()->Verbindung()->Fenster())->FensterId());
           // The moves with an id count from the corner of that window: press at (40, 12), then on
           // to (60, 30) with the button held, so that the press becomes a drag. The later moves
           // use screen coordinates and reach the target by way of a point 10 pixels to its right.
           // The button stays down until the next step.
           Lauf("xdotool mousemove --window " + id + " 40 12 mousedown 1 mousemove --window " + id +
                " 60 30 mousemove " + std::to_string(static_cast<int>(x + 10)) + " " +
                std::to_string(static_cast<int>(y)) + " mousemove " + std::to_string(static_cast<int>(x)) +
                " " + std::to_string(static_cast<int>(y)));
         },
         [&] {
           // Die Führung erscheint, solange der Knopf unten ist, mit dem gewählten Ziel.
           const DockDropTarget* z = m->GewaehltesZiel();
           gesehen = z && z->Group == dok->Gruppe() && z->Side == Dock::Left;
           return gesehen;
         }},
        {"Loslassen", [&] { Lauf("xdotool mouseup 1"); },
         [&] { return a->Gruppe() && !a->Gruppe()->IsFloating() && m->Fensterliste().empty(); }},
    };
    ablauf.Ende = [&] {
      if (haupt && !haupt->IstGeschlossen())
        haupt->Close();
    };
    ablauf.Weiter();
  });
  EXPECT_FALSE(ablauf.Haengt.has_value()) << "hängt bei: " << ablauf.Haengt.value_or("");
  EXPECT_TRUE(gesehen);
  ASSERT_TRUE(a->Gruppe());
  const auto wurzel = std::static_pointer_cast<DockSplitPanel>(m->Root());
  ASSERT_TRUE(wurzel);
  // A has to be the direct left neighbour, for example A at 0 and the document group at 1.
  EXPECT_EQ(wurzel->Children().IndexOf(a->Gruppe().get()) + 1,
            wurzel->Children().IndexOf(dok->Gruppe().get()));
  // The drop must also end the drag in the manager, not just move the content.
  EXPECT_FALSE(m->LaufenderZug());
  host.Dispose();
}

// Unter Wayland meldet der Host keine Fensterlagen: der Modus Native lässt die Fenster eingebettet.
TEST(SchwebenWayland, NativBleibtEingebettet) {
  MitThema();
  Compositor c(Compositor::Art::Weston);
  // Like the fixture above, a machine that cannot start the compositor skips the test and does not
  // fail it.
  if (!c.Laeuft())
    GTEST_SKIP() << "weston startet nicht";
  c.Waehle();
  // Read after Waehle. The variable must be set by then, since a std::string cannot be built from
  // a null pointer.
  const std::string socket = std::getenv("WAYLAND_DISPLAY");
  // Answers for this one name and reports any other as unset, DISPLAY included, so the host cannot
  // turn to an X server. The socket name is captured by value and stays valid for later questions.
  LinuxHost host({}, [socket](const std::string& name) -> std::optional<std::string> {
    if (name == "WAYLAND_DISPLAY")
      return socket;
    return std::nullopt;
  });
  Ablauf ablauf;
  Ref<Window> haupt;
  Ref<DockManager> m;
  Ref<DockFloatingWindow> f;
  auto a = Inhalt<DockPane>("A");
  host.Starte([&] {
    haupt = Neu<Window>();
    haupt->SetWidth(400);
    haupt->SetHeight(300);
    m = Neu<DockManager>();
    m->Show(a, Dock::Left);
    haupt->SetValue(ContentControl::ContentProperty, Ref<VelmorObject>(m), Vorrang::Lokal);
    haupt->Show(&host);
    // The first step waits for IstGezeigt and not for HatLage as in the X11 tests; a position
    // never arrives here and the step would hang.
    ablauf.Schritte = {
        {"Hauptfenster", [] {}, [&] { return haupt->IstGezeigt() && m->Lage().Width > 0; }},
        {"Abheben",
         [&] {
           m->SetFloatingWindowMode(DockFloatingWindowMode::Native);
           // Float still gives a floating window, but one without a native part, whose visual
           // parent is the layer of the manager.
           f = m->Float(a);
         },
         [&] { return f && !f->Nativ() && f->VisualParent() == m->Schwebeebene(); }},
    };
    ablauf.Ende = [&] {
      if (haupt && !haupt->IstGeschlossen())
        haupt->Close();
    };
    ablauf.Weiter();
  });
  EXPECT_FALSE(ablauf.Haengt.has_value()) << "hängt bei: " << ablauf.Haengt.value_or("");
  // Confirms the reason for staying embedded: the main window never got a position.
  EXPECT_FALSE(haupt->HatLage());
  host.Dispose();
}

}  // namespace
}  // namespace velmor::ui::test

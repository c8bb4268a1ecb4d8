// Eine Lücke mit dem echten Zeiger gezogen: die Teilung als Inhalt eines Fensters des Linux-Hosts
// auf einem eigenen Xvfb, der Zeiger von xdotool gedrückt, bewegt und losgelassen.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "graphics/Brush.h"
#include "ui/controls/docking/DockSplitPanel.h"
#include "ui/controls/docking/tests/Dockprobe.h"
#include "ui/controls/windows/Window.h"
#include "ui/core/Dispatcher.h"
#include "ui/hosts/FensterVerbindung.h"
#include "ui/hosts/linux/host/LinuxHost.h"
#include "ui/hosts/linux/host/tests/X11Schreibtisch.h"
#include "ui/hosts/linux/x11/X11Fenster.h"
#include "ui/hosts/linux/x11/tests/Xvfb.h"

namespace velmor::ui::test {
namespace {

// Runs a split panel in a real X11 window and checks that a pointer drag moves its gap. The host's
// start callback builds the window and posts a small state machine to the dispatcher, which posts
// itself again after each round. Step 0 waits for a usable layout and performs the gesture once;
// step 1 waits for the resulting length. Success or the 15-second deadline closes the window,
// after which the result is checked. Without Xvfb or xdotool the test is skipped.
TEST(DockSplitPanelX11, LueckeMitDemZeigerGezogen) {
  test::Xvfb xvfb({"-noreset"}, "800x600x24");
  if (!xvfb.Laeuft())
    GTEST_SKIP() << "Xvfb fehlt";
  if (Lauf("command -v xdotool").empty())
    GTEST_SKIP() << "xdotool fehlt";
  MitThema();
  const std::string anzeige = xvfb.Name();
  setenv("DISPLAY", anzeige.c_str(), 1);
  // The host sees only DISPLAY through this lookup; the setenv above serves the xdotool processes,
  // which inherit the environment.
  LinuxHost host({}, [anzeige](const std::string& name) -> std::optional<std::string> {
    if (name == "DISPLAY")
      return anzeige;
    return std::nullopt;
  });
  Ref<Window> fenster;
  Ref<DockSplitPanel> teilung;
  std::string id;
  bool gezogen = false;
  double laenge = 0;
  const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  std::function<void()> runde;
  int schritt = 0;
  runde = [&] {
    const bool vorbei = std::chrono::steady_clock::now() > frist;
    if (schritt == 0 && teilung->TrennerAnzahl() == 1 && teilung->Laengen()[0] > 0) {
      // Lücke 0 liegt bei 198 bis 202: von 200 um 60 nach rechts.
      Lauf("xdotool mousemove --window " + id + " 200 100 mousedown 1 mousemove --window " + id +
           " 230 100 mousemove --window " + id + " 260 100 mouseup 1");
      schritt = 1;
    } else if (schritt == 1 && std::abs(teilung->Laengen()[0] - 258) < 0.5) {
      // Half of 400 less the gap of 4 is 198, and the drag by 60 makes it 258.
      gezogen = true;
    }
    // Read before the window closes, so a failure can report the last length.
    laenge = teilung->TrennerAnzahl() == 1 ? teilung->Laengen()[0] : 0;
    if (gezogen || vorbei) {
      fenster->Close();
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Posting instead of looping returns control to the dispatcher, so pointer events and layout
    // can be handled between rounds.
    Dispatcher::Aktuell()->Post(DispatcherPrioritaet::Hintergrund, runde);
  };
  host.Starte([&] {
    fenster = Neu<Window>();
    fenster->SetTitle("Teilung");
    fenster->SetWidth(400);
    fenster->SetHeight(200);
    teilung = Neu<DockSplitPanel>();
    teilung->SetBackground(
        std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(255, 40, 40, 40)));
    for (int i = 0; i < 2; ++i) {
      auto g = Neu<DockTabGroup>();
      g->Contents().Add(Inhalt(i == 0 ? "Links" : "Rechts"));
      teilung->FuegeHinzu(g);
    }
    fenster->SetContent(teilung);
    fenster->Show(&host);
    // The id can be read only after Show, and runde needs it for its first gesture.
    id = std::to_string(std::dynamic_pointer_cast<X11Fenster>(fenster->Verbindung()->Fenster())->FensterId());
    Dispatcher::Aktuell()->Post(DispatcherPrioritaet::Hintergrund, runde);
  });
  EXPECT_TRUE(gezogen) << "Länge links: " << laenge;
  host.Dispose();
}

}  // namespace
}  // namespace velmor::ui::test

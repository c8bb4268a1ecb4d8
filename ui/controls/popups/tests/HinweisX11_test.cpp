// Ein Hinweis in einem echten Fenster des Linux-Hosts auf einem eigenen Xvfb unter openbox: xdotool
// fährt den Zeiger auf ein Element, und das nächste gezeichnete Bild der Fensterbindung zeigt den
// Hinweis 20 unter dem Zeiger.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/Prozess.h"
#include "ui/controls/popups/ToolTip.h"
#include "ui/controls/popups/ToolTipService.h"
#include "ui/controls/popups/tests/Klappfenster.h"
#include "ui/controls/windows/Window.h"
#include "ui/core/Dispatcher.h"
#include "ui/hosts/Darstellung.h"
#include "ui/hosts/FensterVerbindung.h"
#include "ui/hosts/Fensterbindung.h"
#include "ui/hosts/linux/host/LinuxHost.h"
#include "ui/hosts/linux/x11/X11Fenster.h"
#include "ui/hosts/linux/x11/tests/Xvfb.h"

namespace velmor::ui::test {
namespace {

// Runs a shell command and returns what it wrote to standard output. A failed popen and a command
// that prints nothing both give an empty string, and the exit status is dropped, so callers can
// judge by the text alone. pclose waits for the command, so a step that calls this blocks the
// dispatcher thread meanwhile.
std::string Lauf(const std::string& befehl) {
  std::string text;
  if (FILE* f = popen((befehl + " 2>/dev/null").c_str(), "r")) {
    char puffer[512];
    std::size_t n;
    // fread does not terminate the buffer, so exactly the n bytes read are appended; a count of 0
    // ends the loop.
    while ((n = fread(puffer, 1, sizeof puffer, f)) > 0)
      text.append(puffer, n);
    pclose(f);
  }
  return text;
}

bool Vorhanden(const char* programm) {
  // The shell prints a path or name for a program it finds and nothing otherwise, so non-empty
  // output means present.
  return !Lauf(std::string("command -v ") + programm).empty();
}

// Schritte auf dem Dispatcher: jeder wirkt einmal und wartet, bis seine Bedingung gilt (höchstens
// zehn Sekunden).
struct Ablauf {
  struct Schritt {
    std::string Name;
    std::function<void()> Tue;
    std::function<bool()> Fertig;
  };
  std::vector<Schritt> Schritte;
  std::size_t Stand = 0;
  // True once the current step's action has run; it keeps Tue from being repeated while Fertig is
  // polled.
  bool Getan = false;
  std::optional<std::string> Haengt;
  std::chrono::steady_clock::time_point Frist;
  std::function<void()> Ende;

  void Weiter() {
    // Posting one round at a time hands the thread back to the dispatcher, so the window can
    // process input and draw between polls. The posted call holds this, so the Ablauf must outlive
    // it.
    Dispatcher::Aktuell()->Post(DispatcherPrioritaet::Hintergrund, [this] { Runde(); });
  }
  void Runde() {
    if (Stand == Schritte.size()) {
      Ende();
      return;
    }
    Schritt& s = Schritte[Stand];
    if (!Getan) {
      Getan = true;
      // The deadline is set before the action runs, so the time spent in Tue counts towards the
      // ten seconds.
      Frist = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      s.Tue();
    }
    // The condition is tested before the deadline, so a step that is fulfilled late still passes.
    if (s.Fertig()) {
      ++Stand;
      Getan = false;
    } else if (std::chrono::steady_clock::now() > Frist) {
      Haengt = s.Name;
      Ende();
      return;
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Weiter();
  }
};

TEST(HinweisX11, EchterZeigerZeigtDenHinweisImGezeichnetenBild) {
  test::Xvfb xvfb({"-noreset"}, "1024x768x24");
  if (!xvfb.Laeuft())
    GTEST_SKIP() << "Xvfb fehlt";
  for (const char* p : {"openbox", "wmctrl", "xdotool"})
    if (!Vorhanden(p))
      GTEST_SKIP() << p << " fehlt";
  // Set before any child starts, because openbox, wmctrl and xdotool inherit the display from this
  // environment. The host gets it through the lookup function below instead.
  setenv("DISPLAY", xvfb.Name().c_str(), 1);
  base::ProzessStart start;
  start.Programm = "openbox";
  start.Argumente = {"--sm-disable"};
  start.Eingabe = start.Ausgabe = start.Fehlerausgabe = base::Umleitung::Verwerfen;
  auto wm = base::Prozess::Starte(start);
  const auto bereit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Waits until the window manager answers, since the first step relies on it to activate the
  // window.
  while (Lauf("wmctrl -m").find("Openbox") == std::string::npos) {
    ASSERT_LT(std::chrono::steady_clock::now(), bereit) << "openbox meldet sich nicht";
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  Textanzeige::TrageEin();

  const std::string anzeige = xvfb.Name();
  LinuxHost host({}, [anzeige](const std::string& name) -> std::optional<std::string> {
    if (name == "DISPLAY")
      return anzeige;
    return std::nullopt;
  });
  Ablauf ablauf;
  Ref<Window> fenster;
  Ref<Border> feld;
  Ref<ToolTip> tip;
  std::string id;
  constexpr std::uint32_t kRot = 0xFFFF0000u;
  // Das zuletzt gezeichnete Bild der Bindung an einer Stelle im Hinweis (Zeiger bei 70, 35).
  const auto imBild = [&]() -> std::uint32_t {
    // Returns 0 while there is no binding, no surface or too small a surface. 0 is neither the
    // white nor the red that the steps wait for, so they simply keep polling. The field ends at y
    // = 50 and a hint 20 below the pointer starts at y = 55, so (80, 62) is canvas without the
    // hint and hint colour with it.
    const auto& bindung = fenster->Verbindung()->Bindung();
    const graphics::PixelFlaeche* f = bindung ? bindung->Darstellung().Flaeche() : nullptr;
    if (!f || f->Breite() < 100 || f->Hoehe() < 80)
      return 0;
    return (*f)(80, 62);
  };

  host.Starte([&] {
    fenster = Neu<Window>();
    fenster->SetTitle("Velmor Hinweis");
    fenster->SetWidth(300);
    fenster->SetHeight(200);
    auto leinwand = Neu<Canvas>();
    leinwand->SetBackground(Vollfarbe(0xFFFFFFFF));
    feld = Neu<Border>();
    feld->SetBackground(Vollfarbe(0xFF2060C0));
    feld->SetWidth(100);
    feld->SetHeight(30);
    Canvas::SetLeft(feld.get(), 20);
    Canvas::SetTop(feld.get(), 20);
    leinwand->FuegeHinzu(feld);
    tip = Neu<ToolTip>();
    tip->SetBackground(Vollfarbe(kRot));
    tip->SetWidth(40);
    tip->SetHeight(20);
    ToolTipService::SetToolTip(feld.get(), tip);
    fenster->SetContent(leinwand);
    fenster->Show(&host);
    // Read after Show, because the id comes from the window's connection; the steps paste it into
    // their xdotool commands.
    id = std::to_string(std::dynamic_pointer_cast<X11Fenster>(fenster->Verbindung()->Fenster())->FensterId());
    // Seeing white first proves that a picture was drawn without the hint, so the later red must
    // come from the pointer move. (200, 150) is clear of the field, which spans 20 to 120 across
    // and 20 to 50 down.
    ablauf.Schritte = {
        {"aktiv", [&] { Lauf("xdotool windowactivate --sync " + id); }, [&] { return fenster->IsActive(); }},
        {"daneben ohne Hinweis", [&] { Lauf("xdotool mousemove --window " + id + " 200 150"); },
         [&] { return imBild() == 0xFFFFFFFFu; }},
        {"auf dem Feld", [&] { Lauf("xdotool mousemove --window " + id + " 70 35"); },
         [&] {
           const auto d = ToolTipService::Bestehender(feld.get());
           return d && d->Gezeigt() == tip && imBild() == kRot;
         }},
        {"wieder daneben", [&] { Lauf("xdotool mousemove --window " + id + " 200 150"); },
         [&] { return imBild() == 0xFFFFFFFFu; }},
    };
    // Success and timeout share this exit; what tells them apart afterwards is whether Haengt
    // holds a step name.
    ablauf.Ende = [&] {
      if (fenster && !fenster->IstGeschlossen())
        fenster->Close();
    };
    ablauf.Weiter();
  });
  EXPECT_FALSE(ablauf.Haengt.has_value()) << "hängt bei: " << ablauf.Haengt.value_or("");
  // The host is disposed while the window manager and the X server are still running; xvfb is a
  // local and goes last.
  host.Dispose();
  wm->BeendeGruppe(std::chrono::milliseconds(500));
}

}  // namespace
}  // namespace velmor::ui::test

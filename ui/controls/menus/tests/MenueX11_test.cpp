// Die Menüleiste in einem echten Fenster des Linux-Hosts auf einem eigenen Xvfb unter openbox; die
// Tasten tippt xdotool: Alt allein schaltet die Leiste, Alt mit einer anderen Taste nicht, Alt+Buchstabe
// öffnet sein Menü, Shift+F10 das Kontextmenü des fokussierten Elements.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/Prozess.h"
#include "ui/controls/menus/ContextMenuService.h"
#include "ui/controls/menus/tests/Menuefenster.h"
#include "ui/controls/windows/Window.h"
#include "ui/core/Dispatcher.h"
#include "ui/hosts/FensterVerbindung.h"
#include "ui/hosts/linux/host/LinuxHost.h"
#include "ui/hosts/linux/x11/X11Fenster.h"
#include "ui/hosts/linux/x11/tests/Xvfb.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui::test {
namespace {

std::string Lauf(const std::string& befehl) {
  std::string text;
  if (FILE* f = popen((befehl + " 2>/dev/null").c_str(), "r")) {
    char puffer[512];
    std::size_t n;
    while ((n = fread(puffer, 1, sizeof puffer, f)) > 0)
      text.append(puffer, n);
    pclose(f);
  }
  return text;
}

bool Vorhanden(const char* programm) {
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
  bool Getan = false;
  std::optional<std::string> Haengt;
  std::chrono::steady_clock::time_point Frist;
  std::function<void()> Ende;

  void Weiter() {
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
      Frist = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      s.Tue();
    }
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

TEST(MenueX11, AltF10UndZugriffstastenUeberXdotool) {
  test::Xvfb xvfb({"-noreset"}, "1024x768x24");
  if (!xvfb.Laeuft())
    GTEST_SKIP() << "Xvfb fehlt";
  for (const char* p : {"openbox", "wmctrl", "xdotool"})
    if (!Vorhanden(p))
      GTEST_SKIP() << p << " fehlt";
  setenv("DISPLAY", xvfb.Name().c_str(), 1);
  base::ProzessStart start;
  start.Programm = "openbox";
  start.Argumente = {"--sm-disable"};
  start.Eingabe = start.Ausgabe = start.Fehlerausgabe = base::Umleitung::Verwerfen;
  auto wm = base::Prozess::Starte(start);
  const auto bereit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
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
  Ref<Menu> leiste;
  Ref<MenuItem> datei, neu;
  Ref<FrameworkElement> feld;
  Ref<ContextMenu> kontext;
  std::string id;
  const auto taste = [&](const std::string& was) { Lauf("xdotool key --window " + id + " " + was); };
  const auto fokus = [&]() -> UIElement* {
    EingabeVerwaltung* v = EingabeVerwaltung::Von(leiste.get());
    return v ? v->Fokus() : nullptr;
  };

  host.Starte([&] {
    fenster = Neu<Window>();
    fenster->SetTitle("Velmor Menü");
    fenster->SetWidth(400);
    fenster->SetHeight(300);
    auto stapel = Neu<StackPanel>();
    leiste = Neu<Menu>();
    neu = Eintrag("_Neu");
    datei = Eintrag("_Datei", {neu});
    leiste->Items().Add(datei);
    leiste->Items().Add(Eintrag("_Hilfe"));
    feld = Feld(0, 0, 100, 30);
    feld->SetValue(UIElement::FocusableProperty, true);
    kontext = Neu<ContextMenu>();
    kontext->Items().Add(Eintrag("_Kopieren"));
    ContextMenuService::SetContextMenu(feld.get(), kontext);
    stapel->Children().Add(leiste);
    stapel->Children().Add(feld);
    fenster->SetContent(stapel);
    fenster->Show(&host);
    id = std::to_string(std::dynamic_pointer_cast<X11Fenster>(fenster->Verbindung()->Fenster())->FensterId());
    const std::function<void()> nichts = [] {};
    ablauf.Schritte = {
        {"aktiv", [&] { Lauf("xdotool windowactivate --sync " + id); }, [&] { return fenster->IsActive(); }},
        {"Feld fokussiert", [&] { feld->Focus(); }, [&] { return fokus() == feld.get(); }},
        {"Alt allein betritt die Leiste", [&] { taste("alt"); }, [&] { return fokus() == datei.get(); }},
        {"Alt allein verlässt sie", [&] { taste("alt"); }, [&] { return fokus() == feld.get(); }},
        {"Alt mit einer Taste ohne Treffer schaltet nicht", [&] { taste("alt+q"); },
         [&] { return !Menu::AltAllein(); }},
        {"Leiste noch zu", nichts, [&] { return fokus() == feld.get(); }},
        {"Alt+D öffnet Datei", [&] { taste("alt+d"); },
         [&] { return datei->IsSubmenuOpen() && fokus() == neu.get(); }},
        {"Escape zweimal", [&] { taste("Escape Escape"); }, [&] { return fokus() == feld.get(); }},
        {"Shift+F10 öffnet das Kontextmenü", [&] { taste("shift+F10"); }, [&] { return kontext->IsOpen(); }},
    };
    ablauf.Ende = [&] {
      kontext->SetIsOpen(false);
      if (fenster && !fenster->IstGeschlossen())
        fenster->Close();
    };
    ablauf.Weiter();
  });
  EXPECT_FALSE(ablauf.Haengt.has_value()) << "hängt bei: " << ablauf.Haengt.value_or("");
  host.Dispose();
  wm->BeendeGruppe(std::chrono::milliseconds(500));
}

}  // namespace
}  // namespace velmor::ui::test

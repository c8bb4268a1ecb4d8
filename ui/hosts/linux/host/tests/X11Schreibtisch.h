#pragma once

// Ein eigener Xvfb unter openbox für Tests echter Fenster des Linux-Hosts, dazu die Werkzeuge, die
// solche Tests von aussen treiben (xdotool, wmctrl, xclip, ...), und die Schritte, in denen sie auf
// dem Dispatcher des Hosts ablaufen. DISPLAY zeigt danach auf den eigenen Server, damit auch die
// Werkzeuge ihn treffen; der Host bekommt ihn über Umgebung().

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/Prozess.h"
#include "ui/core/Dispatcher.h"
#include "ui/hosts/linux/host/LinuxHost.h"
#include "ui/hosts/linux/x11/tests/Xvfb.h"

namespace velmor::ui::test {

// Die Ausgabe eines Werkzeugs; leer, wenn es scheitert.
inline std::string Lauf(const std::string& befehl) {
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

inline bool Vorhanden(const std::string& programm) {
  return !Lauf("command -v " + programm).empty();
}

// Schritte auf dem Dispatcher: jeder wirkt einmal und wartet dann, bis seine Bedingung gilt
// (höchstens zehn Sekunden); danach kommt der nächste. Am Ende oder nach der Frist läuft Ende, das
// die Fenster schliesst, so dass der Lauf des Hosts endet.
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

// Im Test: X11Schreibtisch s({"xdotool"}); if (!s.Bereit()) GTEST_SKIP() << s.Fehlt();
// Ein Fenstermanager, der sich nicht meldet, ist ein Fehlschlag, kein Überspringen.
class X11Schreibtisch {
 public:
  explicit X11Schreibtisch(const std::vector<std::string>& werkzeuge = {},
                           const std::string& groesse = "1024x768x24")
      : xvfb_({"-noreset"}, groesse) {
    if (!xvfb_.Laeuft()) {
      fehlt_ = "Xvfb fehlt";
      return;
    }
    std::vector<std::string> alle = {"openbox", "wmctrl"};
    alle.insert(alle.end(), werkzeuge.begin(), werkzeuge.end());
    for (const auto& p : alle)
      if (!Vorhanden(p)) {
        fehlt_ = p + " fehlt";
        return;
      }
    setenv("DISPLAY", xvfb_.Name().c_str(), 1);
    base::ProzessStart start;
    start.Programm = "openbox";
    start.Argumente = {"--sm-disable"};
    start.Eingabe = start.Ausgabe = start.Fehlerausgabe = base::Umleitung::Verwerfen;
    wm_ = base::Prozess::Starte(start);
    // Bereit ist der Fenstermanager, sobald er sich am Wurzelfenster ausweist.
    const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Lauf("wmctrl -m").find("Openbox") == std::string::npos) {
      if (std::chrono::steady_clock::now() > frist) {
        ADD_FAILURE() << "openbox meldet sich nicht";
        fehlt_ = "openbox meldet sich nicht";
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  ~X11Schreibtisch() {
    if (wm_)
      wm_->BeendeGruppe(std::chrono::milliseconds(500));
  }
  X11Schreibtisch(const X11Schreibtisch&) = delete;
  X11Schreibtisch& operator=(const X11Schreibtisch&) = delete;

  bool Bereit() const noexcept { return fehlt_.empty(); }
  const std::string& Fehlt() const noexcept { return fehlt_; }
  const std::string& Name() const noexcept { return xvfb_.Name(); }

  // Die Umgebung des Hosts: nur DISPLAY, auf diesen Server.
  LinuxHost::Umgebung Umgebung() const {
    const std::string anzeige = xvfb_.Name();
    return [anzeige](const std::string& name) -> std::optional<std::string> {
      if (name == "DISPLAY")
        return anzeige;
      return std::nullopt;
    };
  }

 private:
  Xvfb xvfb_;
  std::unique_ptr<base::Prozess> wm_;
  std::string fehlt_;
};

}  // namespace velmor::ui::test

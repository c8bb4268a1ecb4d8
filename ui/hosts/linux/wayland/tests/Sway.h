#pragma once

// Ein Fenster der Verbindung auf sway ohne Bildschirm, sichtbar und mit Fokus, und das Starten der
// Programme, die als andere Clients mitspielen (wtype, wl-copy, wl-paste).

#include <spawn.h>
#include <sys/wait.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Utf.h"
#include "ui/hosts/linux/LinuxDarstellung.h"
#include "ui/hosts/linux/wayland/WaylandFenster.h"
#include "ui/hosts/linux/wayland/WaylandVerbindung.h"
#include "ui/hosts/linux/wayland/tests/Compositor.h"
#include "ui/hosts/linux/wayland/tests/Pumpe.h"

extern char** environ;

namespace velmor::ui::test {

// wtype meldet seine virtuelle Tastatur bei jedem Start neu an; ohne die Pause vor dem Tippen
// kämen die ersten Tasten vor dem Tastaturfokus an.

// Startet ein Programm mit der Umgebung des Tests (WAYLAND_DISPLAY zeigt auf sway).
inline pid_t Starte(std::vector<std::string> argumente, posix_spawn_file_actions_t* aktionen = nullptr) {
  std::vector<char*> argv;
  for (auto& a : argumente)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], aktionen, nullptr, argv.data(), environ) != 0)
    return -1;
  return pid;
}

inline int Warte(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Sway {
  Sway() {
    if (!c.Laeuft())
      return;
    c.Waehle();
    v = WaylandVerbindung::Verbinde();
    if (!v)
      return;
    FensterOptionen fo;
    fo.Titel = "Velmor";
    fenster = v->ErzeugeFenster(&fo);
    f = static_cast<WaylandFenster*>(fenster.get());
    abo = f->Eingabe().Abonniere([this](EingabeEreignis& e) { ereignisse.push_back(e); });
    // Erst ein gezeigtes Bild macht das Fenster sichtbar und gibt ihm den Fokus.
    takt = f->BildTakt().Abonniere([this](std::int64_t) {
      const auto [b, h] = Plattformmass::InPixel(f->Groesse().Width, f->Groesse().Height, f->Skalierung());
      graphics::PixelFlaeche bild(b, h);
      f->ZeigeBereiche({}, bild);
    });
    f->Zeige();
    f->FordereBildAn();
    bereit = Pumpe(
        *v, [&] { return f->Konfiguriert() && !f->RahmenAussteht(); }, 5000);
  }
  // Läuft das Programm und pumpt dabei, bis es endet und bis() gilt.
  bool Fuehre(std::vector<std::string> argumente, const std::function<bool()>& bis) {
    const pid_t pid = Starte(std::move(argumente));
    if (pid < 0)
      return false;
    const bool ok = Pumpe(*v, bis, 5000);
    Warte(pid);
    return ok;
  }
  std::string Text() const {
    std::string s;
    for (const auto& e : ereignisse)
      if (e.Art == EingabeArt::Text)
        base::HaengeUtf8An(s, static_cast<char32_t>(e.Zeichen));
    return s;
  }

  Compositor c{Compositor::Art::Sway};
  std::unique_ptr<WaylandVerbindung> v;
  std::shared_ptr<IHostWindow> fenster;
  WaylandFenster* f = nullptr;
  std::vector<EingabeEreignis> ereignisse;
  base::Abonnement abo, takt;
  bool bereit = false;
};

}  // namespace velmor::ui::test

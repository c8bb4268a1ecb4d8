#pragma once

// Hilfen der Wayland-Tests: die Verbindung zum Skriptcompositor und das Pumpen ihrer Schleife,
// wie es die Poll-Schleife des Hosts tut, bis eine Bedingung gilt.

#include <poll.h>

#include <chrono>
#include <functional>
#include <memory>

#include "ui/hosts/linux/Ausnahmefalle.h"
#include "ui/hosts/linux/Libc.h"
#include "ui/hosts/linux/wayland/WaylandVerbindung.h"
#include "ui/hosts/linux/wayland/tests/Skriptcompositor.h"

namespace velmor::ui::test {

inline std::unique_ptr<WaylandVerbindung> VerbindeMit(Skriptcompositor& c) {
  c.BereiteClientVor();
  return WaylandVerbindung::Verbinde();
}

// Eine Runde der Schleife: vorbereiten, kurz pollen, bereit; ein behaltener Fehler wird geworfen.
inline void Runde(WaylandVerbindung& v, int hoechstens = 10) {
  const int warte = v.Vorbereiten(Libc::JetztMs());
  pollfd p{v.Deskriptor(), POLLIN, 0};
  const int r = poll(&p, 1, warte < 0 ? hoechstens : std::min(warte, hoechstens));
  v.Bereit(r > 0 && (p.revents & (POLLIN | POLLERR | POLLHUP)) != 0, Libc::JetztMs());
  Ausnahmefalle::WirfAusstehende();
}

// Pumpt, bis bis() gilt oder zwei Sekunden um sind; gibt bis() zurück.
inline bool Pumpe(WaylandVerbindung& v, const std::function<bool()>& bis, int ms = 2000) {
  const auto ende = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!bis()) {
    if (std::chrono::steady_clock::now() > ende)
      return false;
    Runde(v);
  }
  return true;
}

// Einige Runden, damit alles Ausstehende hin und zurück ging.
inline void Leere(WaylandVerbindung& v, Skriptcompositor& c) {
  for (int i = 0; i < 3; ++i) {
    Runde(v, 5);
    c.Runde();
  }
  Runde(v, 5);
}

}  // namespace velmor::ui::test

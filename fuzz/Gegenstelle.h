#pragma once

// Für Fuzz-Ziele über einer JSON-RPC-Gegenstelle: starten, bis zum Ende des Eingangs laufen lassen
// und prüfen, dass sie sich genau einmal getrennt hat, auch über Dispose hinweg.

#include <atomic>
#include <future>

#include "Pruefe.h"
#include "protocols/RpcGegenstelle.h"

namespace velmor::fuzzziel {

inline void LaufeBisGetrennt(protocols::RpcGegenstelle& g) {
  std::atomic<int> trennungen{0};
  std::promise<void> getrennt;
  {
    auto abo = g.Getrennt().Abonniere([&] {
      if (++trennungen == 1)
        getrennt.set_value();
    });
    g.Starte();
    getrennt.get_future().wait();
    // Auch der Abbau trennt; ein zweites Getrennt fiele hier auf.
    g.Dispose();
  }
  Pruefe(trennungen.load() == 1);
}

}  // namespace velmor::fuzzziel

#pragma once

// Für die Ersatzprogramme der Tests (Ersatz-Host, Ersatz-Server): die Gegenstelle starten und
// warten, bis die IDE die Verbindung trennt.

#include <condition_variable>
#include <mutex>

#include "protocols/RpcGegenstelle.h"

namespace velmor::studio::core::test {

inline void LaufeBisGetrennt(protocols::RpcGegenstelle& g) {
  std::mutex sperre;
  std::condition_variable ende;
  bool getrennt = false;
  base::Abonnement abo = g.Getrennt().Abonniere([&] {
    std::lock_guard halter(sperre);
    getrennt = true;
    ende.notify_all();
  });
  g.Starte();
  std::unique_lock halter(sperre);
  ende.wait(halter, [&] { return getrennt; });
}

}  // namespace velmor::studio::core::test

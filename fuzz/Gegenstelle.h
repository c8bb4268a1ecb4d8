#pragma once

// Für Fuzz-Ziele über einer JSON-RPC-Gegenstelle: starten, bis zum Ende des Eingangs laufen lassen
// und prüfen, dass sie sich genau einmal getrennt hat, auch über Dispose hinweg.

#include <atomic>
#include <future>
#include <string>
#include <string_view>

#include "Pruefe.h"
#include "protocols/RpcGegenstelle.h"

namespace velmor::fuzzziel {

// Zerlegt die Eingabe an jedem Byte 0x1E in Stücke und rahmt jedes mit gültiger Content-Length,
// so dass beliebige Bytes als Inhalt bis zu den Behandlern kommen.
inline std::string RahmeStuecke(std::string_view roh) {
  std::string gerahmt;
  for (std::size_t anfang = 0; anfang <= roh.size();) {
    std::size_t ende = roh.find('\x1e', anfang);
    if (ende == std::string_view::npos)
      ende = roh.size();
    const std::string_view stueck = roh.substr(anfang, ende - anfang);
    gerahmt += "Content-Length: " + std::to_string(stueck.size()) + "\r\n\r\n";
    gerahmt += stueck;
    anfang = ende + 1;
  }
  return gerahmt;
}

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

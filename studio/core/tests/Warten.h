#pragma once

// Warten in Tests mit echten Kindprozessen: bis eine Bedingung gilt, mit einer großzügigen Frist,
// damit ein Fehler den Test scheitern lässt, statt ihn aufzuhängen.

#include <signal.h>

#include <chrono>
#include <functional>
#include <thread>

namespace velmor::studio::core::test {

using namespace std::chrono_literals;

// Wartet, bis bedingung gilt; false nach der Frist. Teure Bedingungen (Bildschirmfotos, Aufrufe
// von xdotool) fragen seltener, mit einem längeren Takt.
inline bool WarteBis(const std::function<bool()>& bedingung, std::chrono::milliseconds frist = 30s,
                     std::chrono::milliseconds takt = 5ms) {
  const auto ende = std::chrono::steady_clock::now() + frist;
  while (!bedingung()) {
    if (std::chrono::steady_clock::now() > ende)
      return false;
    std::this_thread::sleep_for(takt);
  }
  return true;
}

// Ob es den Prozess noch gibt (auch als nicht abgeholten Zombie).
inline bool Lebt(int pid) {
  return ::kill(pid, 0) == 0;
}

}  // namespace velmor::studio::core::test

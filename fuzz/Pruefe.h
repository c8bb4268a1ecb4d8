#pragma once

// Für alle Fuzz-Ziele: eine verletzte Bedingung bricht ab, damit libFuzzer die Eingabe meldet.

#include <cstdlib>

namespace velmor::fuzzziel {

inline void Pruefe(bool bedingung) {
  if (!bedingung)
    std::abort();
}

}  // namespace velmor::fuzzziel

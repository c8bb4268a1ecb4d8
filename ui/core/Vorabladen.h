#pragma once

#include <cstdint>

namespace velmor::ui::objekt_detail {

// Holt die Zeile bei p + versatz vorab in den Cache. Über die Adresse gerechnet: die Zeilen dürfen
// über das Ende des Objekts hinaus liegen. Liest nur und ändert nichts.
[[gnu::always_inline]] inline void Vorab(const void* p, std::uintptr_t versatz) noexcept {
  __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(p) + versatz));
}

// Die ersten zwei Zeilen ab p: der Kopf eines Objekts.
[[gnu::always_inline]] inline void VorabZweiZeilen(const void* p) noexcept {
  Vorab(p, 0);
  Vorab(p, 64);
}

}  // namespace velmor::ui::objekt_detail

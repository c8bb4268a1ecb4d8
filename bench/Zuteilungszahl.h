#pragma once

// Der Zähler des gezählten new aus Zuteilungen.h, für weitere Quellen desselben Programms, die
// nur lesen: Zuteilungen.h selbst ersetzt new und gehört in genau eine Quelle.

#include <atomic>
#include <cstdint>

namespace velmor::bench {
inline std::atomic<std::uint64_t> gZuteilungen{0};
}  // namespace velmor::bench

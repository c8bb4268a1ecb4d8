/*
 * Builds the shared success answer once, on first call, without error text.
 */
#include "studio/protocol/HostDatensaetze.h"

namespace velmor::studio::protocol {

const Ergebnis& Ergebnis::Erfolg() {
  static const Ergebnis erfolg{true, std::nullopt};
  return erfolg;
}

}  // namespace velmor::studio::protocol

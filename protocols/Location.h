#pragma once

// Ein Stück eines Dokuments, das ein Sprachserver mit seiner URI benennt: das Ergebnis von „Gehe zu
// Definition“. Die URI bleibt, wie der Server sie schickte; Dateiuri::Pfad macht einen Pfad daraus.

#include <string>

#include "protocols/Datensatz.h"
#include "protocols/Dokumentsynchronisation.h"

namespace velmor::protocols {

struct Location {
  std::string Uri;
  protocols::Range Range;
};
VELMOR_DATENSATZ(Location, Uri, Range)

}  // namespace velmor::protocols

#pragma once

#include <cstdint>

#include "protocols/Datensatz.h"

namespace velmor::studio::protocol {

// Die Art einer Meldung, die der Erweiterungshost zeigen lässt; auf dem Draht ihr Name.
enum class MeldungsArt : std::int32_t { Info = 0, Warnung = 1, Fehler = 2 };
VELMOR_AUFZAEHLUNG_ALS_NAME(MeldungsArt, Info, Warnung, Fehler)

}  // namespace velmor::studio::protocol

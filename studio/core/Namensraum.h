#pragma once

// Der Name dieses Namensraums für die Druckform der Datensätze (VELMOR_DATENSATZ).

#include <string_view>

#include "protocols/Datensatz.h"

namespace velmor::studio::core {

inline constexpr std::string_view kNamensraum = "velmor::studio::core";

}  // namespace velmor::studio::core

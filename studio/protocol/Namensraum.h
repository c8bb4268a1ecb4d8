#pragma once

#include <string_view>

namespace velmor::studio::protocol {

// Für die Druckform der Felder: VELMOR_DATENSATZ braucht den Namen des Namensraums, in dem es steht.
inline constexpr std::string_view kNamensraum = "velmor::studio::protocol";

}  // namespace velmor::studio::protocol

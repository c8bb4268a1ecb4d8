#pragma once

// Was jeder Datensatzkopf dieser Bibliothek braucht: die Beschreibung der Datensätze, ihre Arten
// und den Namen des Namensraums, den VELMOR_DATENSATZ für die Druckform der Felder braucht.

#include <string_view>

#include "protocols/Datensatz.h"

namespace velmor::studio::protocol {

inline constexpr std::string_view kNamensraum = "velmor::studio::protocol";

using protocols::Abbildung;
using protocols::Feld;
using protocols::RohJson;
using protocols::Textwert;
using protocols::Verweis;

}  // namespace velmor::studio::protocol

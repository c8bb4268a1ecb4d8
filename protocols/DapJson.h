#pragma once

// Der JSON-Kontext der Debug-Adapter-Datensätze. Die Datensätze der Anfragen kommen mit dem
// Debug-Adapter-Client dazu; bis dahin kennt er die schlichten Werte.

#include <cstdint>
#include <optional>

#include "protocols/JsonVertrag.h"

namespace velmor::protocols {

using DapJson =
    JsonKontext<bool, std::int32_t, std::optional<std::int32_t>, Textwert, RohJson, std::optional<RohJson>>;

}  // namespace velmor::protocols

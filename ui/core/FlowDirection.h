/*
 * Numbers the two storable directions before MatchParent, which clears the value.
 */
#pragma once

#include <cstdint>

namespace velmor::ui {

enum class FlowDirection : std::uint8_t { LeftToRight = 0, RightToLeft = 1, MatchParent = 2 };

}  // namespace velmor::ui

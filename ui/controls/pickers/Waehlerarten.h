/*
 * Declares three small enumerations together with the overloads that give a type name and member
 * names, found by the argument's type. The templates are only announced here and instantiated once
 * in the source file.
 */
#pragma once

// Die Aufzählungen der Datums- und Zeitwähler als Werttypen von Eigenschaften.

#include <cstdint>
#include <string_view>

#include "ui/core/Eigenschaftstypen.h"
#include "ui/core/Wertart.h"

namespace velmor::ui {

enum class DatePickerFormat : std::uint8_t { Long = 0, Short = 1, Custom = 2 };
// The values are single bits, not consecutive numbers, so they do not serve as an index. Zero is
// no member: a zeroed variable gets an empty name, while zero in the other two enumerations is
// their first member.
enum class DateTimePickerFormat : std::uint8_t { Long = 1, Short = 2, Time = 4, Custom = 8 };
enum class LeftRightAlignment : std::uint8_t { Left = 0, Right = 1 };

std::string_view MitgliedsName(DatePickerFormat w) noexcept;
std::string_view MitgliedsName(DateTimePickerFormat w) noexcept;
std::string_view MitgliedsName(LeftRightAlignment w) noexcept;
constexpr std::string_view ArtName(DatePickerFormat) noexcept {
  return "DatePickerFormat";
}
constexpr std::string_view ArtName(DateTimePickerFormat) noexcept {
  return "DateTimePickerFormat";
}
constexpr std::string_view ArtName(LeftRightAlignment) noexcept {
  return "LeftRightAlignment";
}

extern template class VelmorProperty<DatePickerFormat>;
extern template class Wertspeicher<DatePickerFormat>;
extern template class VelmorProperty<DateTimePickerFormat>;
extern template class Wertspeicher<DateTimePickerFormat>;
extern template class VelmorProperty<LeftRightAlignment>;
extern template class Wertspeicher<LeftRightAlignment>;

}  // namespace velmor::ui

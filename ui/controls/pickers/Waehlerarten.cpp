/*
 * Provides the member names of the picker enumerations and the one place where their property
 * templates are instantiated.
 */
#include "ui/controls/pickers/Waehlerarten.h"

namespace velmor::ui {

// These definitions match the extern declarations in the header. A new enumeration used as a
// property type needs both lines in both places, or the linker finds no code for it.
template class VelmorProperty<DatePickerFormat>;
template class Wertspeicher<DatePickerFormat>;
template class VelmorProperty<DateTimePickerFormat>;
template class Wertspeicher<DateTimePickerFormat>;
template class VelmorProperty<LeftRightAlignment>;
template class Wertspeicher<LeftRightAlignment>;

std::string_view MitgliedsName(DatePickerFormat w) noexcept {
  switch (w) {
    case DatePickerFormat::Long:
      return "Long";
    case DatePickerFormat::Short:
      return "Short";
    case DatePickerFormat::Custom:
      return "Custom";
  }
  // Reached only by a value without an enumerator, such as one cast from a number; the caller then
  // gets an empty name.
  return {};
}

std::string_view MitgliedsName(DateTimePickerFormat w) noexcept {
  switch (w) {
    case DateTimePickerFormat::Long:
      return "Long";
    case DateTimePickerFormat::Short:
      return "Short";
    case DateTimePickerFormat::Time:
      return "Time";
    case DateTimePickerFormat::Custom:
      return "Custom";
  }
  return {};
}

std::string_view MitgliedsName(LeftRightAlignment w) noexcept {
  switch (w) {
    case LeftRightAlignment::Left:
      return "Left";
    case LeftRightAlignment::Right:
      return "Right";
  }
  return {};
}

}  // namespace velmor::ui

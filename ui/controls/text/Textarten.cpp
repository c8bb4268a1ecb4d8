/*
 * Turns enum values into their member names with one switch per type, and instantiates the
 * property templates for the types listed in VELMOR_TEXTARTEN.
 */
#include "ui/controls/text/Textarten.h"

namespace velmor::ui {

std::string_view MitgliedsName(FontStyle w) noexcept {
  switch (w) {
    case FontStyle::Normal:
      return "Normal";
    case FontStyle::Italic:
      return "Italic";
  }
  // Reached by a value outside the enumeration, such as one cast from a number; the empty view
  // means "no name".
  return {};
}

std::string_view MitgliedsName(TextWrapping w) noexcept {
  switch (w) {
    case TextWrapping::NoWrap:
      return "NoWrap";
    case TextWrapping::Wrap:
      return "Wrap";
  }
  return {};
}

std::string_view MitgliedsName(TextTrimming w) noexcept {
  switch (w) {
    case TextTrimming::None:
      return "None";
    case TextTrimming::CharacterEllipsis:
      return "CharacterEllipsis";
  }
  return {};
}

std::string_view MitgliedsName(TextDecorations w) noexcept {
  switch (w) {
    case TextDecorations::None:
      return "None";
    case TextDecorations::Underline:
      return "Underline";
    case TextDecorations::Strikethrough:
      return "Strikethrough";
    case TextDecorations::Overline:
      return "Overline";
  }
  // Flags are compared whole: Underline with Strikethrough is 1 + 2 = 3, matches no case and ends
  // here.
  return {};
}

std::string_view MitgliedsName(BaselineAlignment w) noexcept {
  switch (w) {
    case BaselineAlignment::Baseline:
      return "Baseline";
    case BaselineAlignment::Superscript:
      return "Superscript";
    case BaselineAlignment::Subscript:
      return "Subscript";
  }
  return {};
}

// Supplies the definitions that the extern templates in the header promise; both run over the same
// list, so a new type is added in one place.
#define VELMOR_TEXTART(T)           \
  template class VelmorProperty<T>; \
  template class Wertspeicher<T>;
VELMOR_TEXTARTEN(VELMOR_TEXTART)
#undef VELMOR_TEXTART

}  // namespace velmor::ui

namespace velmor::text {

std::string_view MitgliedsName(TextAusrichtung w) noexcept {
  switch (w) {
    case TextAusrichtung::Links:
      return "Links";
    case TextAusrichtung::Mitte:
      return "Mitte";
    case TextAusrichtung::Rechts:
      return "Rechts";
    case TextAusrichtung::Anfang:
      return "Anfang";
    case TextAusrichtung::Ende:
      return "Ende";
    case TextAusrichtung::Blocksatz:
      return "Blocksatz";
  }
  return {};
}

}  // namespace velmor::text

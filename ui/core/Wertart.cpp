/*
 * Turns values into the text shown in messages: numbers, single UTF-16 units and the member names
 * of enumerations. Wertart<E>::Text in the header asks MitgliedsName first and falls back to Zahl
 * with the underlying number when the name is empty. An empty result here therefore means a value
 * without a member, not a failure.
 */
#include "ui/core/Wertart.h"

#include <array>
#include <charconv>
#include <cstdio>

#include "base/Utf.h"

namespace velmor::ui {

namespace wertart_detail {

std::string Zahl(double wert) {
  // NaN and the infinities go first, since to_chars would spell them "nan" and "inf".
  if (std::isnan(wert))
    return "NaN";
  if (std::isinf(wert))
    return wert > 0 ? "∞" : "-∞";
  // to_chars writes the shortest digits that read back as the same double, 0.1 as "0.1", whatever
  // the locale; that takes at most 24 characters.
  char puffer[32];
  auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, wert);
  return std::string(puffer, fehler == std::errc() ? ende : puffer);
}

std::string Zahl(std::int64_t wert) {
  return std::to_string(wert);
}

std::string Zahl(std::uint64_t wert) {
  return std::to_string(wert);
}

}  // namespace wertart_detail

std::string_view MitgliedsName(FlowDirection w) noexcept {
  switch (w) {
    case FlowDirection::LeftToRight:
      return "LeftToRight";
    case FlowDirection::RightToLeft:
      return "RightToLeft";
    case FlowDirection::MatchParent:
      return "MatchParent";
  }
  return {};
}

std::string_view MitgliedsName(Vorrang w) noexcept {
  switch (w) {
    case Vorrang::Geerbt:
      return "Geerbt";
    case Vorrang::Theme:
      return "Theme";
    case Vorrang::Style:
      return "Style";
    case Vorrang::Trigger:
      return "Trigger";
    case Vorrang::Animation:
      return "Animation";
    case Vorrang::Lokal:
      return "Lokal";
  }
  // No level uses 0, so a Vorrang of 0 ends here and Text shows "0".
  return {};
}

std::string_view MitgliedsName(DispatcherPrioritaet w) noexcept {
  switch (w) {
    case DispatcherPrioritaet::Hintergrund:
      return "Hintergrund";
    case DispatcherPrioritaet::Rendern:
      return "Rendern";
    case DispatcherPrioritaet::Layout:
      return "Layout";
    case DispatcherPrioritaet::Normal:
      return "Normal";
    case DispatcherPrioritaet::Eingabe:
      return "Eingabe";
  }
  return {};
}

std::string Wertart<char16_t>::Text(char16_t w) {
  // Half of a surrogate pair has no valid UTF-8 form: 0xD83D becomes "U+D83D", six characters plus
  // the terminator.
  if (w >= 0xD800 && w <= 0xDFFF) {
    char puffer[8];
    std::snprintf(puffer, sizeof puffer, "U+%04X", static_cast<unsigned>(w));
    return puffer;
  }
  std::string text;
  base::HaengeUtf8An(text, w);
  return text;
}

namespace {
template <class E, std::size_t N>
std::string_view Nachschlagen(const std::array<std::string_view, N>& namen, E w) noexcept {
  // The value is the index, so the table must follow the enumerators from 0 without gaps. Signed
  // 64 bits keep a negative value negative for the range check: for DayOfWeek, 6 gives "Saturday",
  // 7 and -1 give an empty name.
  const auto i = static_cast<std::int64_t>(w);
  return i >= 0 && i < static_cast<std::int64_t>(N) ? namen[static_cast<std::size_t>(i)] : std::string_view();
}
}  // namespace

std::string_view MitgliedsName(DayOfWeek w) noexcept {
  static constexpr std::array<std::string_view, 7> namen = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                            "Thursday", "Friday", "Saturday"};
  return Nachschlagen(namen, w);
}

std::string_view MitgliedsName(ListSortDirection w) noexcept {
  static constexpr std::array<std::string_view, 2> namen = {"Ascending", "Descending"};
  return Nachschlagen(namen, w);
}

}  // namespace velmor::ui

namespace velmor::graphics {

std::string_view MitgliedsName(FillRule w) noexcept {
  switch (w) {
    case FillRule::EvenOdd:
      return "EvenOdd";
    case FillRule::Nonzero:
      return "Nonzero";
  }
  return {};
}

std::string_view MitgliedsName(PenLineJoin w) noexcept {
  switch (w) {
    case PenLineJoin::Miter:
      return "Miter";
    case PenLineJoin::Bevel:
      return "Bevel";
    case PenLineJoin::Round:
      return "Round";
  }
  return {};
}

std::string_view MitgliedsName(PenLineCap w) noexcept {
  switch (w) {
    case PenLineCap::Flat:
      return "Flat";
    case PenLineCap::Square:
      return "Square";
    case PenLineCap::Round:
      return "Round";
  }
  return {};
}

}  // namespace velmor::graphics

#include "ui/core/Wertart.h"

#include <charconv>

namespace velmor::ui {

namespace wertart_detail {

std::string Zahl(double wert) {
  if (std::isnan(wert))
    return "NaN";
  if (std::isinf(wert))
    return wert > 0 ? "∞" : "-∞";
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

}  // namespace velmor::ui

#pragma once

// Die Werttypen der Panels mit ihrer Wertart: Richtung eines Stapels, Andockseite, die Schalter
// der proportionalen Lage, die Längen des Rasters und der Hintergrundpinsel. Sie liegen hier und
// nicht im Kern, weil ui/core nie nach oben bindet; die Eigenschaften über ihnen werden einmal in
// Layouttypen.cpp übersetzt.

#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "graphics/Brush.h"
#include "ui/core/Eigenschaftstypen.h"

namespace velmor::ui {

enum class Orientation : std::uint8_t { Horizontal = 0, Vertical = 1 };
enum class Dock : std::uint8_t { Left = 0, Top = 1, Right = 2, Bottom = 3 };
enum class AbsoluteLayoutFlags : std::uint8_t {
  None = 0,
  XProportional = 1,
  YProportional = 2,
  PositionProportional = 3,
  WidthProportional = 4,
  HeightProportional = 8,
  SizeProportional = 12,
  All = 15,
};
enum class GridUnitType : std::uint8_t { Auto = 0, Pixel = 1, Star = 2 };
// Disabled: weder Leiste noch Rollen auf der Achse; Auto: Leiste nur, solange der Inhalt übersteht.
enum class ScrollBarVisibility : std::uint8_t { Disabled = 0, Auto = 1, Hidden = 2, Visible = 3 };

constexpr AbsoluteLayoutFlags operator|(AbsoluteLayoutFlags a, AbsoluteLayoutFlags b) noexcept {
  return static_cast<AbsoluteLayoutFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool Hat(AbsoluteLayoutFlags menge, AbsoluteLayoutFlags bit) noexcept {
  return (static_cast<std::uint8_t>(menge) & static_cast<std::uint8_t>(bit)) != 0;
}

constexpr std::string_view ArtName(Orientation) noexcept {
  return "Orientation";
}
constexpr std::string_view ArtName(Dock) noexcept {
  return "Dock";
}
constexpr std::string_view ArtName(AbsoluteLayoutFlags) noexcept {
  return "AbsoluteLayoutFlags";
}
constexpr std::string_view ArtName(GridUnitType) noexcept {
  return "GridUnitType";
}
constexpr std::string_view ArtName(ScrollBarVisibility) noexcept {
  return "ScrollBarVisibility";
}
constexpr std::string_view MitgliedsName(ScrollBarVisibility w) noexcept {
  constexpr std::string_view namen[] = {"Disabled", "Auto", "Hidden", "Visible"};
  const auto i = static_cast<std::size_t>(w);
  return i < std::size(namen) ? namen[i] : std::string_view();
}
constexpr std::string_view MitgliedsName(Orientation w) noexcept {
  constexpr std::string_view namen[] = {"Horizontal", "Vertical"};
  const auto i = static_cast<std::size_t>(w);
  return i < std::size(namen) ? namen[i] : std::string_view();
}
constexpr std::string_view MitgliedsName(Dock w) noexcept {
  constexpr std::string_view namen[] = {"Left", "Top", "Right", "Bottom"};
  const auto i = static_cast<std::size_t>(w);
  return i < std::size(namen) ? namen[i] : std::string_view();
}
// Einzelne Schalter und die benannten Verbindungen; andere Mengen erscheinen als Zahl.
constexpr std::string_view MitgliedsName(AbsoluteLayoutFlags w) noexcept {
  switch (static_cast<std::uint8_t>(w)) {
    case 0:
      return "None";
    case 1:
      return "XProportional";
    case 2:
      return "YProportional";
    case 3:
      return "PositionProportional";
    case 4:
      return "WidthProportional";
    case 8:
      return "HeightProportional";
    case 12:
      return "SizeProportional";
    case 15:
      return "All";
    default:
      return {};
  }
}
constexpr std::string_view MitgliedsName(GridUnitType w) noexcept {
  constexpr std::string_view namen[] = {"Auto", "Pixel", "Star"};
  const auto i = static_cast<std::size_t>(w);
  return i < std::size(namen) ? namen[i] : std::string_view();
}

// Die Länge einer Spalte oder Zeile. Direkt gebaut wird nichts geprüft; die Fabriken nehmen nur
// endliche, nicht negative Zahlen.
class GridLength {
 public:
  constexpr GridLength() noexcept = default;
  constexpr GridLength(double wert, ui::GridUnitType art) noexcept : value_(wert), art_(art) {}

  static GridLength Pixel(double einheiten) {
    return {Pruefe("einheiten", einheiten), ui::GridUnitType::Pixel};
  }
  static GridLength Star(double gewicht) { return {Pruefe("gewicht", gewicht), ui::GridUnitType::Star}; }
  static constexpr GridLength Auto() noexcept { return {1, ui::GridUnitType::Auto}; }
  static double Pruefe(const std::string& name, double wert);

  constexpr double Value() const noexcept { return value_; }
  constexpr ui::GridUnitType GridUnitType() const noexcept { return art_; }
  constexpr bool IsAbsolute() const noexcept { return art_ == ui::GridUnitType::Pixel; }
  constexpr bool IsAuto() const noexcept { return art_ == ui::GridUnitType::Auto; }
  constexpr bool IsStar() const noexcept { return art_ == ui::GridUnitType::Star; }

  friend bool operator==(const GridLength& a, const GridLength& b) noexcept {
    return a.art_ == b.art_ && (a.value_ == b.value_ || (a.value_ != a.value_ && b.value_ != b.value_));
  }

 private:
  double value_ = 1;
  ui::GridUnitType art_ = ui::GridUnitType::Star;
};

std::string Druckform(const GridLength& wert);

template <>
struct Wertart<GridLength> {
  static constexpr std::string_view Name = "GridLength";
  static bool Gleich(const GridLength& a, const GridLength& b) noexcept { return a == b; }
  static std::string Text(const GridLength& w) { return Druckform(w); }
};

// Pinsel werden nach Identität verglichen, wie jeder Zeiger ohne eigene Gleichheit.
using PinselRef = std::shared_ptr<graphics::Brush>;

// Der grösste endliche Wert, der an die Stelle einer nicht endlichen Summe tritt.
inline constexpr double kGekappt = 1.7976931348623157e308;
constexpr double Gekappt(double wert) noexcept {
  return wert - wert == 0 ? wert : kGekappt;
}

}  // namespace velmor::ui

#define VELMOR_LAYOUTTYPEN(X)          \
  X(::velmor::ui::Orientation)         \
  X(::velmor::ui::Dock)                \
  X(::velmor::ui::AbsoluteLayoutFlags) \
  X(::velmor::ui::GridUnitType)        \
  X(::velmor::ui::ScrollBarVisibility) \
  X(::velmor::ui::GridLength)

namespace velmor::ui {

#define VELMOR_EXTERN_LAYOUTTYP(T)         \
  extern template class VelmorProperty<T>; \
  extern template class Wertspeicher<T>;
VELMOR_LAYOUTTYPEN(VELMOR_EXTERN_LAYOUTTYP)
#undef VELMOR_EXTERN_LAYOUTTYP

}  // namespace velmor::ui

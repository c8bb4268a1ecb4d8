/*
 * Defines the small value types of the flexible layout and what the property system needs to
 * compare and print them. Each enum has an ArtName for the type and a MitgliedsName that looks its
 * number up in a name table through flex_detail::Mitglied. FlexBasis pairs a length with a
 * relative flag, and Wertart<FlexBasis> forwards to its operator== and to Druckform.
 * VELMOR_FLEXTYPEN lists the types once: here it declares their templates extern, and the source
 * file expands the same list to instantiate them.
 */
#pragma once

// Die Werttypen des FlexLayout mit ihrer Wertart: Richtung, Umbruch, die Verteilung längs und quer
// und die Grundgrösse eines Kinds. Die Eigenschaften über ihnen werden einmal in Flextypen.cpp
// übersetzt.

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/core/Eigenschaftstypen.h"

namespace velmor::ui {

// The numbers double as indices into the name tables in flex_detail, so they run from 0 without
// gaps, and a new member needs its name at the same position there.
enum class FlexDirection : std::uint8_t { Row = 0, RowReverse = 1, Column = 2, ColumnReverse = 3 };
enum class FlexWrap : std::uint8_t { NoWrap = 0, Wrap = 1, Reverse = 2 };
enum class FlexJustify : std::uint8_t {
  Start = 0,
  Center = 1,
  End = 2,
  SpaceBetween = 3,
  SpaceAround = 4,
  SpaceEvenly = 5
};
enum class FlexAlignItems : std::uint8_t { Stretch = 0, Center = 1, Start = 2, End = 3 };
// Auto shifts the shared members up by one against FlexAlignItems: Stretch is 0 there and 1 here.
// Convert between the two by member, not by casting the number.
enum class FlexAlignSelf : std::uint8_t { Auto = 0, Stretch = 1, Center = 2, Start = 3, End = 4 };
enum class FlexAlignContent : std::uint8_t {
  Stretch = 0,
  Center = 1,
  Start = 2,
  End = 3,
  SpaceBetween = 4,
  SpaceAround = 5,
  SpaceEvenly = 6
};

namespace flex_detail {
template <std::size_t N>
constexpr std::string_view Mitglied(const std::string_view (&namen)[N], std::uint8_t i) noexcept {
  // The bound comes from the array itself, so a number without a member, say 7 against four names,
  // gives an empty view instead of a read past the end.
  return i < N ? namen[i] : std::string_view();
}
inline constexpr std::string_view kRichtungen[] = {"Row", "RowReverse", "Column", "ColumnReverse"};
inline constexpr std::string_view kUmbrueche[] = {"NoWrap", "Wrap", "Reverse"};
inline constexpr std::string_view kVerteilungen[] = {"Start",        "Center",      "End",
                                                     "SpaceBetween", "SpaceAround", "SpaceEvenly"};
inline constexpr std::string_view kAusrichtungen[] = {"Stretch", "Center", "Start", "End"};
inline constexpr std::string_view kSelbst[] = {"Auto", "Stretch", "Center", "Start", "End"};
inline constexpr std::string_view kInhalte[] = {"Stretch",      "Center",      "Start",      "End",
                                                "SpaceBetween", "SpaceAround", "SpaceEvenly"};
}  // namespace flex_detail

constexpr std::string_view ArtName(FlexDirection) noexcept {
  return "FlexDirection";
}
constexpr std::string_view MitgliedsName(FlexDirection w) noexcept {
  return flex_detail::Mitglied(flex_detail::kRichtungen, static_cast<std::uint8_t>(w));
}
constexpr std::string_view ArtName(FlexWrap) noexcept {
  return "FlexWrap";
}
constexpr std::string_view MitgliedsName(FlexWrap w) noexcept {
  return flex_detail::Mitglied(flex_detail::kUmbrueche, static_cast<std::uint8_t>(w));
}
constexpr std::string_view ArtName(FlexJustify) noexcept {
  return "FlexJustify";
}
constexpr std::string_view MitgliedsName(FlexJustify w) noexcept {
  return flex_detail::Mitglied(flex_detail::kVerteilungen, static_cast<std::uint8_t>(w));
}
constexpr std::string_view ArtName(FlexAlignItems) noexcept {
  return "FlexAlignItems";
}
constexpr std::string_view MitgliedsName(FlexAlignItems w) noexcept {
  return flex_detail::Mitglied(flex_detail::kAusrichtungen, static_cast<std::uint8_t>(w));
}
constexpr std::string_view ArtName(FlexAlignSelf) noexcept {
  return "FlexAlignSelf";
}
constexpr std::string_view MitgliedsName(FlexAlignSelf w) noexcept {
  return flex_detail::Mitglied(flex_detail::kSelbst, static_cast<std::uint8_t>(w));
}
constexpr std::string_view ArtName(FlexAlignContent) noexcept {
  return "FlexAlignContent";
}
constexpr std::string_view MitgliedsName(FlexAlignContent w) noexcept {
  return flex_detail::Mitglied(flex_detail::kInhalte, static_cast<std::uint8_t>(w));
}

// Die Grundgrösse eines Kinds längs der Hauptachse: automatisch (NaN, der Wunsch des Kinds), in
// Einheiten oder als Anteil 0 … 1 des verfügbaren Platzes. Gebaut wird ungeprüft; was gilt, prüft
// die Eigenschaft Basis.
class FlexBasis {
 public:
  constexpr FlexBasis() noexcept = default;
  constexpr explicit FlexBasis(double laenge, bool relativ = false) noexcept
      : length_(laenge), relativ_(relativ) {}
  static constexpr FlexBasis Auto() noexcept { return {}; }

  constexpr double Length() const noexcept { return length_; }
  constexpr bool IsRelative() const noexcept { return relativ_; }
  // NaN is the one value unequal to itself, so this comparison detects it and still works in
  // constant expressions.
  constexpr bool IsAuto() const noexcept { return length_ != length_; }
  // Automatisch, oder endlich und nicht negativ, als Anteil höchstens 1.
  bool Gueltig() const noexcept {
    // IsAuto comes first because isfinite rejects NaN. A length of 1.5 passes in units but fails
    // as a share; -1 and infinity fail either way.
    return IsAuto() || (std::isfinite(length_) && length_ >= 0 && (!relativ_ || length_ <= 1));
  }

  friend bool operator==(const FlexBasis& a, const FlexBasis& b) noexcept {
    // NaN does not compare equal to NaN, so without the second test an automatic basis would
    // differ from itself. The relative flag counts as well: automatic with the flag set is unequal
    // to Auto().
    return a.relativ_ == b.relativ_ &&
           (a.length_ == b.length_ || (a.length_ != a.length_ && b.length_ != b.length_));
  }

 private:
  double length_ = NAN;
  bool relativ_ = false;
};

std::string Druckform(const FlexBasis& wert);

// Must stand before the first use of Wertart<FlexBasis>, since a specialisation may not follow an
// implicit instantiation.
template <>
struct Wertart<FlexBasis> {
  static constexpr std::string_view Name = "FlexBasis";
  static bool Gleich(const FlexBasis& a, const FlexBasis& b) noexcept { return a == b; }
  static std::string Text(const FlexBasis& w) { return Druckform(w); }
};

}  // namespace velmor::ui

#define VELMOR_FLEXTYPEN(X)         \
  X(::velmor::ui::FlexDirection)    \
  X(::velmor::ui::FlexWrap)         \
  X(::velmor::ui::FlexJustify)      \
  X(::velmor::ui::FlexAlignItems)   \
  X(::velmor::ui::FlexAlignSelf)    \
  X(::velmor::ui::FlexAlignContent) \
  X(::velmor::ui::FlexBasis)

namespace velmor::ui {

// Stops including files from instantiating these member functions themselves; the shared list
// keeps declarations and definitions in step.
#define VELMOR_EXTERN_FLEXTYP(T)           \
  extern template class VelmorProperty<T>; \
  extern template class Wertspeicher<T>;
VELMOR_FLEXTYPEN(VELMOR_EXTERN_FLEXTYP)
#undef VELMOR_EXTERN_FLEXTYP

}  // namespace velmor::ui

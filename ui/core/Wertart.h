#pragma once

// Was das Eigenschaftssystem je Werttyp T wissen muss: die Gleichheit, die entscheidet, ob sich
// ein Wert geändert hat (NaN gleich NaN, +0 gleich −0, Datensätze feldweise, leere optionale Werte
// gleich, Zeiger nach Identität, außer ihr Ziel hat eine eigene Gleichheit), die Textform eines
// Werts in Meldungen und der einfache Name des Typs. Nur Typen mit einer Zeile hier können
// Eigenschaften tragen; ein neuer Werttyp bekommt eine Spezialisierung neben sich.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/DateTime.h"
#include "graphics/Color.h"
#include "graphics/Matrix.h"
#include "graphics/PathGeometry.h"
#include "graphics/Pen.h"
#include "graphics/Rect.h"
#include "ui/core/DispatcherPrioritaet.h"
#include "ui/core/FlowDirection.h"
#include "ui/core/Vorrang.h"

namespace velmor::ui {

template <class T>
struct Wertart;

namespace wertart_detail {
std::string Zahl(double wert);
std::string Zahl(std::int64_t wert);
std::string Zahl(std::uint64_t wert);
}  // namespace wertart_detail

template <>
struct Wertart<bool> {
  static constexpr std::string_view Name = "Boolean";
  static bool Gleich(bool a, bool b) noexcept { return a == b; }
  static std::string Text(bool w) { return w ? "True" : "False"; }
};

template <std::integral T>
requires(!std::same_as<T, bool> && !std::same_as<T, char16_t>) struct Wertart<T> {
  static constexpr std::string_view Name = std::same_as<T, std::int32_t>    ? "Int32"
                                           : std::same_as<T, std::int64_t>  ? "Int64"
                                           : std::same_as<T, std::uint32_t> ? "UInt32"
                                           : std::same_as<T, std::uint8_t>  ? "Byte"
                                           : std::same_as<T, std::int8_t>   ? "SByte"
                                           : std::same_as<T, std::int16_t>  ? "Int16"
                                           : std::same_as<T, std::uint16_t> ? "UInt16"
                                           : std::same_as<T, std::uint64_t> ? "UInt64"
                                                                            : "Ganzzahl";
  static bool Gleich(T a, T b) noexcept { return a == b; }
  static std::string Text(T w) {
    if constexpr (std::is_signed_v<T>)
      return wertart_detail::Zahl(static_cast<std::int64_t>(w));
    else
      return wertart_detail::Zahl(static_cast<std::uint64_t>(w));
  }
};

template <std::floating_point T>
struct Wertart<T> {
  static constexpr std::string_view Name = std::same_as<T, float> ? "Single" : "Double";
  static bool Gleich(T a, T b) noexcept { return a == b || (std::isnan(a) && std::isnan(b)); }
  static std::string Text(T w) { return wertart_detail::Zahl(static_cast<double>(w)); }
};

template <>
struct Wertart<std::string> {
  static constexpr std::string_view Name = "String";
  static bool Gleich(const std::string& a, const std::string& b) noexcept { return a == b; }
  static std::string Text(const std::string& w) { return w; }
};

// Ein Zeichen ist eine UTF-16-Einheit; in Meldungen steht es als Zeichen, eine einzelne Hälfte
// eines Ersatzpaars als U+XXXX.
template <>
struct Wertart<char16_t> {
  static constexpr std::string_view Name = "Char";
  static bool Gleich(char16_t a, char16_t b) noexcept { return a == b; }
  static std::string Text(char16_t w);
};

// Zeitpunkte vergleichen nur ihre Ticks: die Art (Orts-, Weltzeit, unbestimmt) zählt nicht.
template <>
struct Wertart<base::DateTime> {
  static constexpr std::string_view Name = "DateTime";
  static bool Gleich(base::DateTime a, base::DateTime b) noexcept { return a.Ticks() == b.Ticks(); }
  static std::string Text(base::DateTime w) { return base::Druckform(w); }
};

template <>
struct Wertart<base::TimeSpan> {
  static constexpr std::string_view Name = "TimeSpan";
  static bool Gleich(base::TimeSpan a, base::TimeSpan b) noexcept { return a.Ticks() == b.Ticks(); }
  static std::string Text(base::TimeSpan w) { return base::Druckform(w); }
};

// Die üblichen Aufzählungen für Wochentag und Sortierrichtung, 32 Bit breit wie ihre Vorbilder.
enum class DayOfWeek : std::int32_t {
  Sunday = 0,
  Monday = 1,
  Tuesday = 2,
  Wednesday = 3,
  Thursday = 4,
  Friday = 5,
  Saturday = 6,
};
enum class ListSortDirection : std::int32_t { Ascending = 0, Descending = 1 };

// Aufzählungen nennen in Meldungen ihr Mitglied; ein Wert ohne Mitglied erscheint als Zahl.
std::string_view MitgliedsName(DayOfWeek w) noexcept;
std::string_view MitgliedsName(ListSortDirection w) noexcept;
constexpr std::string_view ArtName(DayOfWeek) noexcept {
  return "DayOfWeek";
}
constexpr std::string_view ArtName(ListSortDirection) noexcept {
  return "ListSortDirection";
}
}  // namespace velmor::ui

// Die Aufzählungen des Zeichenmodells bekommen ihre Namen hier, weil graphics/ das
// Eigenschaftssystem nicht kennt.
namespace velmor::graphics {
std::string_view MitgliedsName(FillRule w) noexcept;
std::string_view MitgliedsName(PenLineJoin w) noexcept;
std::string_view MitgliedsName(PenLineCap w) noexcept;
constexpr std::string_view ArtName(FillRule) noexcept {
  return "FillRule";
}
constexpr std::string_view ArtName(PenLineJoin) noexcept {
  return "PenLineJoin";
}
constexpr std::string_view ArtName(PenLineCap) noexcept {
  return "PenLineCap";
}
}  // namespace velmor::graphics

namespace velmor::ui {

std::string_view MitgliedsName(FlowDirection w) noexcept;
std::string_view MitgliedsName(Vorrang w) noexcept;
std::string_view MitgliedsName(DispatcherPrioritaet w) noexcept;

// Der Name des Typs in Meldungen; jede Aufzählung bringt ihn neben ihrem MitgliedsName mit.
constexpr std::string_view ArtName(FlowDirection) noexcept {
  return "FlowDirection";
}
constexpr std::string_view ArtName(Vorrang) noexcept {
  return "Vorrang";
}
constexpr std::string_view ArtName(DispatcherPrioritaet) noexcept {
  return "DispatcherPrioritaet";
}

template <class E>
concept Benannt = std::is_enum_v<E> && requires(E e) {
  { MitgliedsName(e) } -> std::convertible_to<std::string_view>;
  { ArtName(e) } -> std::convertible_to<std::string_view>;
};

template <Benannt E>
struct Wertart<E> {
  static constexpr std::string_view Name = ArtName(E{});
  static bool Gleich(E a, E b) noexcept { return a == b; }
  static std::string Text(E w) {
    const std::string_view name = MitgliedsName(w);
    if (!name.empty())
      return std::string(name);
    return wertart_detail::Zahl(static_cast<std::int64_t>(static_cast<std::underlying_type_t<E>>(w)));
  }
};

// Die Wertetypen des Zeichenmodells bringen Gleichheit (NaN-fest) und Druckform mit.
template <class G>
concept Zeichenwert = std::same_as<G, graphics::Color> || std::same_as<G, graphics::HsvColor> ||
    std::same_as<G, graphics::Point> || std::same_as<G, graphics::Size> || std::same_as<G, graphics::Rect> ||
    std::same_as<G, graphics::Matrix>;

template <Zeichenwert G>
struct Wertart<G> {
  static constexpr std::string_view Name = std::same_as<G, graphics::Color>      ? "Color"
                                           : std::same_as<G, graphics::HsvColor> ? "HsvColor"
                                           : std::same_as<G, graphics::Point>    ? "Point"
                                           : std::same_as<G, graphics::Size>     ? "Size"
                                           : std::same_as<G, graphics::Rect>     ? "Rect"
                                                                                 : "Matrix";
  static bool Gleich(const G& a, const G& b) noexcept { return a == b; }
  static std::string Text(const G& w) { return graphics::Druckform(w); }
};

template <class U>
struct Wertart<std::optional<U>> {
  static constexpr std::string_view Name = "Nullable`1";
  static bool Gleich(const std::optional<U>& a, const std::optional<U>& b) noexcept {
    if (a.has_value() != b.has_value())
      return false;
    return !a || Wertart<U>::Gleich(*a, *b);
  }
  static std::string Text(const std::optional<U>& w) { return w ? Wertart<U>::Text(*w) : std::string(); }
};

// Objekte hinter Zeigern: „keins“ ist ein gültiger Wert. Gleich nach Identität, es sei denn, der
// Zieltyp vergleicht sich selbst.
template <class U>
struct Wertart<std::shared_ptr<U>> {
  static constexpr std::string_view Name = "Objekt";
  static bool Gleich(const std::shared_ptr<U>& a, const std::shared_ptr<U>& b) {
    if (a == b)
      return true;
    if (!a || !b)
      return false;
    if constexpr (std::equality_comparable<U>)
      return *a == *b;
    else
      return false;
  }
  static std::string Text(const std::shared_ptr<U>& w) {
    if (!w)
      return {};
    if constexpr (requires {
                    { w->ToString() } -> std::convertible_to<std::string>;
                  })
      return w->ToString();
    else if constexpr (requires {
                         { Druckform(*w) } -> std::convertible_to<std::string>;
                       })
      return Druckform(*w);
    else
      return std::string(Name);
  }
};

}  // namespace velmor::ui

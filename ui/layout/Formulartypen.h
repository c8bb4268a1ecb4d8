/*
 * Defines the enums and the cell position used by the form panels, together with their names for
 * display and their comparison. Each MitgliedsName keeps its own table and reads it through
 * formular_detail::Name, using the enum number as index. AnchorStyles is the exception among the
 * enums in that its values are bits to be combined, so its table covers every combination.
 * VELMOR_FORMULARTYPEN lists the enums once, for the extern declarations here and for the
 * instantiations in the source file.
 */
#pragma once

// Die Werttypen der Formularpanels (Anker-, Fluss- und Tabellenpanel) mit ihrer Wertart: Andockart,
// Ankerschalter, Flussrichtung, die Aufzählungen der Tabelle und die Position einer Zelle. Die
// Eigenschaften über ihnen werden einmal in Formulartypen.cpp übersetzt (VELMOR_FORMULARTYPEN).

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "ui/core/Eigenschaftstypen.h"
#include "ui/layout/Layouttypen.h"

namespace velmor::ui {

// Consecutive numbers, because MitgliedsName uses them as table indices; inserting a member means
// moving the names along with it.
enum class DockStyle : std::uint8_t { None = 0, Top = 1, Bottom = 2, Left = 3, Right = 4, Fill = 5 };
// Powers of two, so that a set fits in one number: Top | Left is 1 | 4 = 5. A fifth switch would
// be 16 and double the name table.
enum class AnchorStyles : std::uint8_t { None = 0, Top = 1, Bottom = 2, Left = 4, Right = 8 };
enum class FlowLayoutDirection : std::uint8_t { LeftToRight = 0, TopDown = 1, RightToLeft = 2, BottomUp = 3 };
enum class TableLayoutPanelGrowStyle : std::uint8_t { FixedSize = 0, AddRows = 1, AddColumns = 2 };
enum class TableLayoutPanelCellBorderStyle : std::uint8_t { None = 0, Single = 1 };
enum class SizeType : std::uint8_t { AutoSize = 0, Absolute = 1, Percent = 2 };

// A scoped enum has no built-in bit operators, hence the detour through the underlying number.
constexpr AnchorStyles operator|(AnchorStyles a, AnchorStyles b) noexcept {
  return static_cast<AnchorStyles>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
// True as soon as one bit is shared, so passing several bits asks for any of them, not for all.
// With None as bit the answer is false, even for an empty set.
constexpr bool Hat(AnchorStyles menge, AnchorStyles bit) noexcept {
  return (static_cast<std::uint8_t>(menge) & static_cast<std::uint8_t>(bit)) != 0;
}

// Eine Lage oder Länge, die der Baum bekommt: NaN wird 0, Unendliches der grösste endliche Wert
// mit seinem Vorzeichen (eine Summe, die nach unten überläuft, bleibt negativ).
constexpr double Begrenzt(double w) noexcept {
  // NaN has to be tested first: it fails both range comparisons and would otherwise be returned
  // unchanged. Values within ±kGekappt pass through untouched, while negative infinity becomes
  // -kGekappt.
  return w != w ? 0 : w > kGekappt ? kGekappt : w < -kGekappt ? -kGekappt : w;
}

namespace formular_detail {
template <std::size_t N>
constexpr std::string_view Name(const std::string_view (&namen)[N], std::uint8_t i) noexcept {
  // A number beyond the table gives an empty view, which is how a caller recognises a value
  // without a name.
  return i < N ? namen[i] : std::string_view();
}
}  // namespace formular_detail

constexpr std::string_view ArtName(DockStyle) noexcept {
  return "DockStyle";
}
constexpr std::string_view MitgliedsName(DockStyle w) noexcept {
  constexpr std::string_view namen[] = {"None", "Top", "Bottom", "Left", "Right", "Fill"};
  return formular_detail::Name(namen, static_cast<std::uint8_t>(w));
}
constexpr std::string_view ArtName(AnchorStyles) noexcept {
  return "AnchorStyles";
}
// Jede Menge der vier Schalter heisst nach ihren Mitgliedern in aufsteigender Folge; gesetzte Bits
// darüber erscheinen als Zahl.
constexpr std::string_view MitgliedsName(AnchorStyles w) noexcept {
  // The index is the bit set itself, so the order of the entries is fixed: Bottom | Right is 2 | 8
  // = 10 and finds "Bottom, Right". Sixteen entries cover 0 to 15; from 16 on the lookup returns
  // an empty view.
  constexpr std::string_view namen[] = {"None",
                                        "Top",
                                        "Bottom",
                                        "Top, Bottom",
                                        "Left",
                                        "Top, Left",
                                        "Bottom, Left",
                                        "Top, Bottom, Left",
                                        "Right",
                                        "Top, Right",
                                        "Bottom, Right",
                                        "Top, Bottom, Right",
                                        "Left, Right",
                                        "Top, Left, Right",
                                        "Bottom, Left, Right",
                                        "Top, Bottom, Left, Right"};
  return formular_detail::Name(namen, static_cast<std::uint8_t>(w));
}
constexpr std::string_view ArtName(FlowLayoutDirection) noexcept {
  return "FlowLayoutDirection";
}
constexpr std::string_view MitgliedsName(FlowLayoutDirection w) noexcept {
  constexpr std::string_view namen[] = {"LeftToRight", "TopDown", "RightToLeft", "BottomUp"};
  return formular_detail::Name(namen, static_cast<std::uint8_t>(w));
}
constexpr std::string_view ArtName(TableLayoutPanelGrowStyle) noexcept {
  return "TableLayoutPanelGrowStyle";
}
constexpr std::string_view MitgliedsName(TableLayoutPanelGrowStyle w) noexcept {
  constexpr std::string_view namen[] = {"FixedSize", "AddRows", "AddColumns"};
  return formular_detail::Name(namen, static_cast<std::uint8_t>(w));
}
constexpr std::string_view ArtName(TableLayoutPanelCellBorderStyle) noexcept {
  return "TableLayoutPanelCellBorderStyle";
}
constexpr std::string_view MitgliedsName(TableLayoutPanelCellBorderStyle w) noexcept {
  constexpr std::string_view namen[] = {"None", "Single"};
  return formular_detail::Name(namen, static_cast<std::uint8_t>(w));
}
constexpr std::string_view ArtName(SizeType) noexcept {
  return "SizeType";
}
constexpr std::string_view MitgliedsName(SizeType w) noexcept {
  constexpr std::string_view namen[] = {"AutoSize", "Absolute", "Percent"};
  return formular_detail::Name(namen, static_cast<std::uint8_t>(w));
}

// Die Zelle eines Kinds im Tabellenpanel; unveränderlich, gleich nach Feldern.
class TableLayoutPanelCellPosition {
 public:
  constexpr TableLayoutPanelCellPosition() noexcept = default;
  // Column comes first, then row. Both are taken over unchecked, so negative numbers are possible
  // here and any range rule belongs to the user of the position.
  constexpr TableLayoutPanelCellPosition(std::int32_t spalte, std::int32_t zeile) noexcept
      : column_(spalte), row_(zeile) {}

  constexpr std::int32_t Column() const noexcept { return column_; }
  constexpr std::int32_t Row() const noexcept { return row_; }
  friend constexpr bool operator==(const TableLayoutPanelCellPosition&,
                                   const TableLayoutPanelCellPosition&) noexcept = default;

 private:
  std::int32_t column_ = 0;
  std::int32_t row_ = 0;
};

std::string Druckform(const TableLayoutPanelCellPosition& wert);

// Forwards to the defaulted operator== and to Druckform, so a new field joins the comparison by
// itself but has to be added to the text by hand.
template <>
struct Wertart<TableLayoutPanelCellPosition> {
  static constexpr std::string_view Name = "TableLayoutPanelCellPosition";
  static bool Gleich(const TableLayoutPanelCellPosition& a, const TableLayoutPanelCellPosition& b) noexcept {
    return a == b;
  }
  static std::string Text(const TableLayoutPanelCellPosition& w) { return Druckform(w); }
};

}  // namespace velmor::ui

// The names are fully qualified so that the list means the same types wherever it is expanded.
// TableLayoutPanelCellPosition is not part of it, so this list neither declares nor instantiates
// templates for that type.
#define VELMOR_FORMULARTYPEN(X)                    \
  X(::velmor::ui::DockStyle)                       \
  X(::velmor::ui::AnchorStyles)                    \
  X(::velmor::ui::FlowLayoutDirection)             \
  X(::velmor::ui::TableLayoutPanelGrowStyle)       \
  X(::velmor::ui::TableLayoutPanelCellBorderStyle) \
  X(::velmor::ui::SizeType)

namespace velmor::ui {

// Needs the matching instantiation in the source file; a type added to the list gets both sides at
// once.
#define VELMOR_EXTERN_FORMULARTYP(T)       \
  extern template class VelmorProperty<T>; \
  extern template class Wertspeicher<T>;
VELMOR_FORMULARTYPEN(VELMOR_EXTERN_FORMULARTYP)
#undef VELMOR_EXTERN_FORMULARTYP

}  // namespace velmor::ui

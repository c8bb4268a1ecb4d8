/*
 * Offers page sizes in two ways: compile-time constants in points, and tables searched by name in
 * millimetres. Seitenmass carries no unit, so values from a table must be multiplied by 72 / 25.4
 * before they are mixed with the constants.
 */
#pragma once

// Benannte Seitenformate. Die festen Grössen sind Punkte (hochkant), die Tabellen Millimeter.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmor::documents {

struct Seitenmass {
  double Breite = 0, Hoehe = 0;
  // Compares the doubles exactly, so a size converted from millimetres may differ from a constant
  // in its last digits.
  friend bool operator==(const Seitenmass&, const Seitenmass&) = default;
};

// Eine Formattabelle in ihrer Füllreihenfolge; Namen vergleichen sich genau (Gross- und Kleinschreibung).
class Formattabelle {
 public:
  explicit Formattabelle(std::vector<std::pair<std::string, Seitenmass>> eintraege)
      : eintraege_(std::move(eintraege)) {}
  std::optional<Seitenmass> Finde(std::string_view name) const noexcept;
  // The reference is valid as long as the table lives.
  const std::vector<std::pair<std::string, Seitenmass>>& Eintraege() const noexcept { return eintraege_; }

 private:
  std::vector<std::pair<std::string, Seitenmass>> eintraege_;
};

struct PageSize {
  PageSize() = delete;
  static constexpr Seitenmass A0{2383.937007874016, 3370.393700787402};
  static constexpr Seitenmass A1{1683.7795275590554, 2383.937007874016};
  static constexpr Seitenmass A2{1190.5511811023623, 1683.7795275590554};
  static constexpr Seitenmass A3{841.8897637795277, 1190.5511811023623};
  // 210 mm * 72 / 25.4 gives 595.2756 points.
  static constexpr Seitenmass A4{595.2755905511812, 841.8897637795277};
  static constexpr Seitenmass A5{419.52755905511816, 595.2755905511812};
  static constexpr Seitenmass A6{297.6377952755906, 419.52755905511816};
  // The inch formats are whole points: 8.5 by 11 inches times 72 is 612 by 792.
  static constexpr Seitenmass Letter{612, 792};
  static constexpr Seitenmass Legal{612, 1008};
  static constexpr Seitenmass Tabloid{792, 1224};
  static constexpr Seitenmass Executive{522, 756};

  static const Formattabelle& PhotoFormats();
  static const Formattabelle& IsoFormats();
};

}  // namespace velmor::documents

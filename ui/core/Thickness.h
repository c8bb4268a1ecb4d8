#pragma once

// Die zwei kleinen Werte des Elementbaums: Thickness für Ränder, Innenabstände, Rahmenbreiten und
// Einzüge, CornerRadius für runde Ecken. Beide vergleichen feldweise mit NaN gleich NaN. Dazu die
// Geometrie eines Rahmenrings: äusserer und innerer Umriss, als zwei Figuren einer wiederverwendbaren
// Geometrie mit EvenOdd gefüllt.

#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "graphics/PathGeometry.h"
#include "graphics/Rect.h"
#include "ui/core/Wertart.h"

namespace velmor::ui {

struct Thickness {
  double Left = 0;
  double Top = 0;
  double Right = 0;
  double Bottom = 0;

  double Waagrecht() const noexcept { return Left + Right; }
  double Senkrecht() const noexcept { return Top + Bottom; }
  bool IstEndlich() const noexcept;
  std::size_t GetHashCode() const noexcept;

  friend bool operator==(const Thickness& a, const Thickness& b) noexcept;
};

struct CornerRadius {
  double TopLeft = 0;
  double TopRight = 0;
  double BottomRight = 0;
  double BottomLeft = 0;

  // Radien je Ecke (oben links, oben rechts, unten rechts, unten links), jeweils waagrecht, senkrecht.
  struct Paare {
    double Werte[8] = {};
  };
  // Das Rechteck als Kanten, dann die acht Radien.
  struct Umriss {
    double Links = 0, Oben = 0, Rechts = 0, Unten = 0;
    Paare Radien;
  };

  bool IstGueltig() const noexcept;
  bool IstEckig() const noexcept;
  std::size_t GetHashCode() const noexcept;

  // Die Radien in einen Kasten eingepasst: alle schrumpfen gemeinsam, bis sich keine zwei an einer
  // Kante überlappen.
  CornerRadius Aussen(double breite, double hoehe) const noexcept;
  Paare Innen(const graphics::Rect& rechteck, const Thickness& dicke) const noexcept;
  Paare Ellipsen() const noexcept;
  static graphics::Rect Eingerueckt(const graphics::Rect& rechteck, const Thickness& dicke) noexcept;
  static Umriss Berechne(const Paare& radien, const graphics::Rect& rechteck) noexcept;
  static void Setze(graphics::PathGeometry& geometrie, int figur, const Umriss& umriss, bool rund);
  // Füllt eine Geometrie aus PathGeometry::EigenerPuffer(rund, 2, EvenOdd) mit dem Ring.
  void FuelleRing(graphics::PathGeometry& geometrie, bool rund, const graphics::Rect& rechteck,
                  const Thickness& dicke) const;

  friend bool operator==(const CornerRadius& a, const CornerRadius& b) noexcept;
};

std::string Druckform(const Thickness& wert);
std::string Druckform(const CornerRadius& wert);
inline std::ostream& operator<<(std::ostream& aus, const Thickness& w) {
  return aus << Druckform(w);
}
inline std::ostream& operator<<(std::ostream& aus, const CornerRadius& w) {
  return aus << Druckform(w);
}

template <>
struct Wertart<Thickness> {
  static constexpr std::string_view Name = "Thickness";
  static bool Gleich(const Thickness& a, const Thickness& b) noexcept { return a == b; }
  static std::string Text(const Thickness& w) { return Druckform(w); }
};

template <>
struct Wertart<CornerRadius> {
  static constexpr std::string_view Name = "CornerRadius";
  static bool Gleich(const CornerRadius& a, const CornerRadius& b) noexcept { return a == b; }
  static std::string Text(const CornerRadius& w) { return Druckform(w); }
};

}  // namespace velmor::ui

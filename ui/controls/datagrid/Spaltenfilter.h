#pragma once

// Der Filter einer Spalte als Wert: ein optionaler Vergleich vor einem Wert ("<=5", "abc", "<>").
// Zerlege liest den Filtertext einer Spalte; das Gitter braucht nur Zerlege, der Datensatz ist die
// Form, in der Aufrufer über Filter sprechen.

#include <cstdint>
#include <string>
#include <string_view>

namespace velmor::ui {

enum class FilterVergleich : std::uint8_t {
  Enthaelt = 0,
  Gleich = 1,
  Ungleich = 2,
  Kleiner = 3,
  KleinerGleich = 4,
  Groesser = 5,
  GroesserGleich = 6
};

std::string_view MitgliedsName(FilterVergleich w) noexcept;

struct Spaltenfilter {
  std::string Schluessel;
  FilterVergleich Vergleich = FilterVergleich::Enthaelt;
  std::string Wert;

  friend bool operator==(const Spaltenfilter&, const Spaltenfilter&) = default;
  // "Spaltenfilter { Schluessel = …, Vergleich = …, Wert = … }".
  std::string ToString() const;

  struct Zerlegt {
    bool IstFilter = false;
    std::string Wert;
    FilterVergleich Vergleich = FilterVergleich::Enthaelt;
  };
  // Aussen von Leerraum befreit; leer ist kein Filter. Die Vergleiche werden in der Folge "<=", ">=",
  // "<>", "=", "<", ">" als wörtlicher Anfang versucht; der Rest, befreit, ist der Wert (auch leer).
  static Zerlegt Zerlege(std::string_view text);
};

}  // namespace velmor::ui

#pragma once

// Tastenkürzel als Text, wie Manifeste sie schreiben: eine Taste mit Umschaltern ("Strg+Umschalt+P")
// oder zwei nacheinander ("Strg+K Strg+C"). Tasten- und Umschalternamen gibt es deutsch und
// englisch, in jeder Schreibung (verglichen über die einfache Fallfaltung von Unicode, so dass
// "RÜCKTASTE" gilt); geschrieben wird immer eine Form: Umschalter in der Folge Strg, Umschalt, Alt,
// Meta, dann der Tastenname, mit "+" verbunden, zwei Tasten durch ein Leerzeichen getrennt.
//
// Ein Kürzel hat höchstens kMaxZeichen UTF-16-Einheiten und ein oder zwei durch Leerzeichen
// getrennte Stücke. "++" am Ende eines Stücks ist die Taste "+", ebenso "+" allein (so schreibt
// die Normalform sie). Ein Zeichen allein ist seine Taste
// (groß geschrieben), dazu die benannten Tasten der Tafel und F1 bis F24. Was davon abweicht, ist
// kein Kürzel; gelesen wird ohne Ausnahme.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "studio/core/Namensraum.h"

namespace velmor::studio::core {

enum class Modifikator : std::uint8_t { Keine = 0, Strg = 1, Umschalt = 2, Alt = 4, Meta = 8 };
VELMOR_AUFZAEHLUNG(Modifikator, Keine, Strg, Umschalt, Alt, Meta)

constexpr Modifikator operator|(Modifikator a, Modifikator b) noexcept {
  return static_cast<Modifikator>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool Hat(Modifikator menge, Modifikator m) noexcept {
  return (static_cast<std::uint8_t>(menge) & static_cast<std::uint8_t>(m)) != 0;
}

struct Taste {
  Modifikator Mod = Modifikator::Keine;
  // Der Normalname der Taste ("K", "Enter", "F5", "+").
  std::string Name;
};
VELMOR_DATENSATZ(Taste, Mod, Name)

// Eine oder zwei Tasten.
using Akkord = std::vector<Taste>;

struct Tastenkuerzel {
  static constexpr std::size_t kMaxZeichen = 64;

  static std::optional<Akkord> Lies(std::string_view text);
  // Ein Stück: Umschalter und eine Taste.
  static std::optional<Taste> LiesAkkord(std::string_view stueck);
  static std::optional<std::string> Tastenname(std::string_view name);

  static std::string Text(const Akkord& akkord);
  static std::string Text(const Taste& taste);
  static std::string Text(std::string_view name, Modifikator mod);
};

}  // namespace velmor::studio::core

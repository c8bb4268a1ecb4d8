#pragma once

// Die Platzhalter eines Schnipsels, wie Sprachserver sie in Vorschlägen schicken: der Editor fügt
// Text wörtlich ein, also bleibt von "${1:vorgabe}" die Vorgabe, und "${12}" und "$0" fallen weg.
// Das Muster ist fest:
//
//   \$\{\d+:([^}]*)\}|\$\{\d+\}|\$\d+
//
// ohne Optionen, die drei Formen an jedem "$" in dieser Folge versucht; eine Ziffer ist jedes
// Zeichen der Unicode-Kategorie Nd. Ein kleiner Abtaster statt einer Maschine für reguläre
// Ausdrücke: er läuft in linearer Zeit (das nächste "}" wird nur einmal gesucht) und kennt die
// Ziffern aller Schriften.
//
// Rein und von jedem Thread benutzbar.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velmor::studio::app {

class Platzhalter {
 public:
  Platzhalter() = delete;

  static constexpr std::string_view kMuster = R"(\$\{\d+:([^}]*)\}|\$\{\d+\}|\$\d+)";

  // Ein Treffer in Byte-Stellen; Vorgabe ist der Bereich der Gruppe, nur bei der ersten Form.
  struct Treffer {
    std::size_t Anfang = 0;
    std::size_t Ende = 0;
    std::optional<std::size_t> VorgabeAnfang;
    std::size_t VorgabeEnde = 0;
    bool operator==(const Treffer&) const = default;
  };

  // Der erste Treffer ab der Byte-Stelle ab.
  static std::optional<Treffer> Finde(std::string_view text, std::size_t ab = 0);
  // Jeder Treffer durch seine Vorgabe ersetzt, oder durch nichts; das Übrige unverändert.
  static std::string OhneSchnipsel(std::string_view text);
};

}  // namespace velmor::studio::app

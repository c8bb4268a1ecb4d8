#pragma once

// Zwischen Stellen in einem Text und Positionen des Protokolls (Zeile und Zeichen, beide ab 0).
// Stellen, Zeilenlängen und das Zeichen einer Position zählen in UTF-16-Einheiten, wie es das
// Protokoll ohne weitere Absprache verlangt; ein Zeichen außerhalb der Grundebene zählt zwei. Der
// Text ist UTF-8 (ungültige Folgen zählen wie ihr Ersatzzeichen) oder UTF-16.
//
// Zeilen enden an CR LF, an einem einzelnen LF und an einem einzelnen CR, an nichts sonst. Nichts
// hier wirft: Stellen und Positionen außerhalb des Texts werden an seine Grenzen gezogen, ein
// Zeichen hinter dem Zeilenende landet am Zeilenende, nie auf der nächsten Zeile. Jede Umrechnung
// geht einmal über den Text bis zur Stelle.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "protocols/Dokumentsynchronisation.h"

namespace velmor::protocols {

class LspPositionen {
 public:
  LspPositionen() = delete;

  // Die Stelle einer Position.
  static std::size_t Index(std::string_view text, protocols::Position position) noexcept;
  static std::size_t Index(std::u16string_view text, protocols::Position position) noexcept;

  // Die Position einer Stelle. Eine Stelle zwischen CR und LF eines Paars ergibt das Ende der
  // Zeile davor. Zeile und Zeichen jenseits des 32-Bit-Bereichs bleiben an seiner Grenze stehen.
  static protocols::Position Position(std::string_view text, std::int64_t stelle) noexcept;
  static protocols::Position Position(std::u16string_view text, std::int64_t stelle) noexcept;

  static protocols::Range Bereich(std::string_view text, std::int64_t start, std::int64_t ende) noexcept;
  static protocols::Range Bereich(std::u16string_view text, std::int64_t start, std::int64_t ende) noexcept;

  // Die Stelle des ersten CR oder LF ab index, oder die Länge des Texts.
  static std::size_t ZeilenEnde(std::string_view text, std::size_t index) noexcept;
  static std::size_t ZeilenEnde(std::u16string_view text, std::size_t index) noexcept;
};

}  // namespace velmor::protocols

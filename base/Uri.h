#pragma once

// Absolute URIs nach RFC 3986 zerlegt (Schema, Autorität, Pfad, Abfrage, Fragment) und
// Prozentfolgen entschlüsselt. Geprüft wird nur die Form des Schemas; die Teile kommen so, wie sie
// im Text stehen, und werden erst auf Wunsch entschlüsselt.

#include <optional>
#include <string>
#include <string_view>

namespace velmor::base {

struct AbsoluteUri {
  std::string_view Schema;      // ohne ":", wie geschrieben
  bool HatAutoritaet = false;   // "//" folgte dem Schema
  std::string_view Autoritaet;  // Rechner mit Benutzer und Port
  std::string_view Pfad;        // noch verschlüsselt
  std::string_view Abfrage;     // ohne "?"
  std::string_view Fragment;    // ohne "#"
};

// Die Teile einer absoluten URI (sie verweisen in text), oder nichts ohne gültiges Schema.
std::optional<AbsoluteUri> LiesAbsoluteUri(std::string_view text) noexcept;

// Jede Folge von %XX ist eine Folge von UTF-8-Bytes; eine Folge, die kein gültiges UTF-8 ergibt,
// bleibt stehen, wie sie war, so dass kein Ergebnis ungültigen Text trägt.
std::string EntschluesseProzent(std::string_view text);

}  // namespace velmor::base

#pragma once

// Die Regeln, wo eine Zeile enden darf oder muss: eine kleine, feste Auswahl der Umbruchregeln, die
// ein Editor und seine Beschriftungen brauchen (nach Leerraum, nach Bindestrichen zwischen
// Buchstaben und nach weichen Trennzeichen, zwischen Ideogrammen; nie vor schliessenden und nach öffnenden
// Satzzeichen, nie vor Marken und um einen Verbinder), kein voller Zeilenumbruch nach UAX #14.

#include <cstdint>
#include <span>

namespace velmor::text {

// Die Umbruchklasse nach einem Codepunkt.
enum class Umbruch : std::uint8_t {
  Keiner = 0,
  Erlaubt = 1,  // eine Zeile darf danach enden
  Pflicht = 2,  // eine Zeile muss danach enden
};

struct Zeilenumbruch {
  // Eine Klasse je Codepunkt; der letzte bekommt Pflicht. ArgumentFehler "nach", wenn der Puffer
  // kürzer als der Text ist.
  static void Bestimme(std::span<const std::int32_t> codepunkte, std::span<Umbruch> nach);
  // Die Klasse nach aktuell; vorher ist -1 am Textanfang.
  static Umbruch Regel(std::int32_t vorher, std::int32_t aktuell, std::int32_t naechster) noexcept;

  static bool IstLeerraum(std::int32_t c) noexcept;
  static bool IstHarterUmbruch(std::int32_t c) noexcept;
  static bool IstBuchstabe(std::int32_t c) noexcept;
  static bool IstKombinierend(std::int32_t c) noexcept;
  static bool IstSchliessend(std::int32_t c) noexcept;
  static bool IstOeffnend(std::int32_t c) noexcept;
  static bool IstIdeogramm(std::int32_t c) noexcept;
};

}  // namespace velmor::text

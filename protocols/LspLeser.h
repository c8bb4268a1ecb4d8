#pragma once

// Leser der Antworten eines Sprachservers. Ein Sprachserver ist ein fremdes Programm: seinen
// Antworten wird nur in festen Grenzen geglaubt, und kein Leser wirft für ihren Inhalt. Ein Wert
// der falschen Art zählt als fehlend, unbrauchbare Einträge fallen weg, Listen enden an Grenzen.
//
// Ein „optionaler Wert“ ist ein Zeiger, der nullptr sein darf; er zeigt in das Dokument der
// Antwort und gilt so lange wie dieses.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/JsonWert.h"
#include "protocols/ServerFaehigkeiten.h"

namespace velmor::protocols {

class LspLeser {
 public:
  LspLeser() = delete;

  // Das Mitglied, wenn der Wert ein Objekt ist und das Mitglied einen anderen Wert als null hat;
  // Namen genau nach Groß- und Kleinschreibung, bei doppelten Namen zählt der letzte.
  static const base::JsonWert* Feld(const base::JsonWert* wert, std::string_view name) noexcept;
  // Der Text eines JSON-Texts (zeigt in den Wert), sonst nichts.
  static std::optional<std::string_view> Text(const base::JsonWert* wert) noexcept;
  // Eine als Ganzzahl geschriebene JSON-Zahl im 32-Bit-Bereich; Bruch, Exponent und größere
  // Zahlen zählen als fehlend.
  static std::optional<std::int32_t> Zahl(const base::JsonWert* wert) noexcept;
  // Nur das Literal true.
  static bool Wahr(const base::JsonWert* wert) noexcept;
  // Das Literal true oder irgendein Objekt (ein Anbieter, der mit Optionen angekündigt wurde).
  static bool Bietet(const base::JsonWert* wert) noexcept;
  // Die Texte eines Felds, höchstens maximum: ein Text von 1 bis 64 UTF-16-Einheiten wird
  // genommen, alles andere fällt weg oder wird mit platzhalter ein leerer Text an seiner Stelle.
  // Kein Feld ergibt eine leere Liste.
  static std::vector<std::string> Texte(const base::JsonWert* wert, std::size_t maximum, bool platzhalter);

  // Das Mitglied "capabilities" der Antwort auf "initialize", oder nichts: die leere Menge.
  static ServerFaehigkeiten Faehigkeiten(const base::JsonWert* faehigkeiten);
};

}  // namespace velmor::protocols

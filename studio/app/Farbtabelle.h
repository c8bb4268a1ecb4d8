#pragma once

// Semantische Farben eines Sprachservers für den Code-Editor: die Tokens kommen als Zahlen in
// Fünfergruppen (Zeilenabstand, Zeichenabstand, Länge, Typindex, Modifikatorbits), relativ zum
// vorigen Token; die Legende nennt die Namen der Typen und Modifikatoren. Stellen, Zeichen und
// Längen zählen UTF-16-Einheiten. Ein Zeilenumbruch ist LF, das Paar CR LF oder ein CR ohne LF.
//
// Alles hier ist rein: es liest nur seine Argumente und geht von jedem Thread.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "protocols/Dokumentsynchronisation.h"
#include "protocols/ServerFaehigkeiten.h"
#include "ui/controls/code/CodeArten.h"

namespace velmor::studio::app {

class Farbtabelle {
 public:
  Farbtabelle() = delete;

  // Die Anfänge der Zeilen: 0 und je einer hinter jedem Umbruch.
  static std::vector<std::int32_t> Zeilenanfaenge(std::u16string_view text);
  // Die Stelle einer Position: eine negative Zeile gibt 0, eine hinter der letzten die Textlänge;
  // das Zeichen wird in die Zeile ohne ihren Umbruch geklemmt.
  static std::int32_t Index(std::u16string_view text, std::span<const std::int32_t> zeilenanfaenge,
                            protocols::Position position);
  // Die Farbart eines Tokentyps (genau verglichen), oder keine.
  static std::optional<ui::CodeArt> Art(std::string_view tokentyp, bool nurLesend);
  // Die Farbabschnitte in der Folge des Servers. Ein Token hinter der letzten Zeile beendet das
  // Lesen; eine angebrochene letzte Gruppe zählt nicht. Jeder Abschnitt liegt im Text.
  static std::vector<ui::CodeFarbAbschnitt> Abschnitte(std::u16string_view text,
                                                       std::span<const std::int32_t> daten,
                                                       const protocols::SemanticTokensLegend& legende);
};

}  // namespace velmor::studio::app

#pragma once

// Schreibt alle Seiten eines Druckauftrags als ein PDF: jede Seite über Seitenraster in eine
// Zeichenliste, dann als Vektorseite in der Grösse der Einrichtung in Punkten; die Schriften
// werden beim Schliessen eingebettet. Vor jeder Seite wird nach dem Abbruch gesehen; ein
// abgebrochenes PDF bleibt unvollständig. Die Druckdienste der Hosts erreichen es über den
// Druckanschluss, den RegistriereBeimHost einträgt.

#include <cstdint>
#include <ostream>
#include <stop_token>
#include <vector>

#include "ui/hosts/Dienste.h"

namespace velmor::ui {

class PdfDruck {
 public:
  // Ohne Auftrag ArgumentNullFehler „auftrag“, ohne Ziel „ziel“; ein Abbruch ist ein
  // AbgebrochenFehler vor der nächsten Seite. Fehler des Schreibers und der Seiten gehen weiter.
  static void Schreibe(const Druckauftrag* auftrag, std::ostream* ziel, std::stop_token abbruch);
  // Dasselbe an das Ende eines Bytefelds (die Form des Druckanschlusses).
  static void Schreibe(const Druckauftrag& auftrag, std::vector<std::uint8_t>& ziel, std::stop_token abbruch);
  // Trägt Schreibe als PDF-Schreiber der Hosts ein.
  static void RegistriereBeimHost();
};

}  // namespace velmor::ui

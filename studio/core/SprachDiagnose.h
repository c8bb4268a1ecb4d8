#pragma once

// Eine Diagnose im Speicher der IDE, gleich ob ein Sprachserver oder ein Fehlermuster einer
// Aufgabe sie fand. Zeilen und Spalten zählen ab 0, Spalten in UTF-16-Einheiten.

#include <cstdint>
#include <string>

#include "protocols/Dokumentsynchronisation.h"
#include "studio/core/Namensraum.h"

namespace velmor::studio::core {

enum class DiagnoseSchwere : std::int32_t { Fehler = 1, Warnung = 2, Hinweis = 3, Meldung = 4 };
VELMOR_AUFZAEHLUNG(DiagnoseSchwere, Fehler, Warnung, Hinweis, Meldung)

struct SprachDiagnose {
  // Die URI oder der Pfad des Dokuments, wie der Erzeuger ihn schrieb.
  std::string Uri;
  // Die Quelle: eine Sprachkennung oder der Name eines Aufgabenlaufs ("erstellen:…").
  std::string Sprache;
  protocols::Range Bereich;
  DiagnoseSchwere Schwere = DiagnoseSchwere::Fehler;
  protocols::Textwert Code;
  std::string Meldung;
};
VELMOR_DATENSATZ(SprachDiagnose, Uri, Sprache, Bereich, Schwere, Code, Meldung)

}  // namespace velmor::studio::core

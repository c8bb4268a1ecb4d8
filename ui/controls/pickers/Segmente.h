#pragma once

// Die Teile eines Datums- und Zeitmusters als Segmente: welche Art ein Stück des Musters ist, in
// welchem Bereich seine Zahl liegt, wie man sie aus einem Zeitpunkt liest und zurückschreibt. Reine
// Funktionen ohne Zustand und ohne Zuteilung; die Art des Zeitpunkts (lokal, Weltzeit,
// unbestimmt) bleibt bei jeder Änderung erhalten.

#include <cstdint>
#include <string_view>

#include "base/DateTime.h"

namespace velmor::ui {

enum class Segmentart : std::uint8_t {
  Literal = 0,
  Tag = 1,
  Monat = 2,
  Monatsname = 3,
  JahrKurz = 4,
  JahrLang = 5,
  Stunde = 6,
  Stunde12 = 7,
  Minute = 8,
  Sekunde = 9,
  Tageszeit = 10,
  Wochentag = 11,
};

struct Segment {
  Segmentart Art = Segmentart::Literal;
  int Anfang = 0;  // erste Byte-Stelle im Muster
  int Ende = 0;    // hinter der letzten; ein Text in Hochkommas samt seinen Hochkommas
  int Anzahl = 0;  // Länge des Buchstabenlaufs, 0 für wörtlichen Text
};

class Segmente {
 public:
  Segmente() = delete;

  static bool IstBearbeitbar(Segmentart art) noexcept;
  static bool IstZahl(Segmentart art) noexcept;

  // Zerlegt das Muster (Läufe von y ungeteilt) in höchstens kapazitaet Segmente; aufeinander
  // folgender wörtlicher Text wird ein Segment. Gibt die Zahl der Segmente; ueberlauf wird wahr,
  // wenn weitere Segmente keinen Platz mehr fanden.
  static int Zerlege(std::string_view muster, Segment* segmente, int kapazitaet, bool& ueberlauf) noexcept;

  static int Lies(Segmentart art, base::DateTime wert) noexcept;
  static void Bereich(Segmentart art, base::DateTime wert, int& minimum, int& maximum) noexcept;
  // Der Wert mit der Zahl des Segments auf n (zuerst in den Bereich geholt).
  static base::DateTime Setze(Segmentart art, base::DateTime wert, int n) noexcept;
  // Der Wert mit dem Segment um schritt gedreht: ringsum im Bereich ohne Übertrag in die nächste
  // Einheit; Jahre drehen nie über 1 oder 9999 hinaus.
  static base::DateTime Dreh(Segmentart art, base::DateTime wert, int schritt) noexcept;
  // Jahr und Monat mit dem Tag höchstens am Monatsende, dazu die Tageszeit und Art von wert.
  static base::DateTime Datum(int jahr, int monat, int tag, base::DateTime wert) noexcept;

  // Die Art eines Feldbuchstabens mit der Länge seines Laufs.
  static Segmentart ArtVon(char buchstabe, int anzahl) noexcept;
};

}  // namespace velmor::ui

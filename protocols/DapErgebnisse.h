#pragma once

// Was DapLeser aus den Antworten, Ereignissen und Gegenanfragen eines Debug-Adapters liest: kleine
// Protokolldatensätze, mit denen die Debug-Sitzung arbeitet. Texte darin sind schon gekürzt,
// Listen schon begrenzt (DapLeser.h).

#include <cstdint>
#include <optional>
#include <string>

#include "protocols/Datensatz.h"

namespace velmor::protocols {

// Was der Adapter bei "initialize" ankündigt.
struct DapFaehigkeiten {
  bool ConfigurationDone = false;    // "supportsConfigurationDoneRequest"
  bool BedingteHaltepunkte = false;  // "supportsConditionalBreakpoints"
  bool Trefferzahl = false;          // "supportsHitConditionalBreakpoints"
  bool Protokollpunkte = false;      // "supportsLogPoints"
  bool Beenden = false;              // "supportsTerminateRequest"
  bool NeuStarten = false;           // "supportsRestartRequest"
  bool Hover = false;                // "supportsEvaluateForHovers"
  bool VariableSetzen = false;       // "supportsSetVariable"
};
VELMOR_DATENSATZ(DapFaehigkeiten, ConfigurationDone, BedingteHaltepunkte, Trefferzahl, Protokollpunkte,
                 Beenden, NeuStarten, Hover, VariableSetzen)

struct DapQuelle {
  Textwert Name;
  Textwert Pfad;
  std::optional<std::int32_t> Referenz;  // nur positive Griffe des Adapters
};
VELMOR_DATENSATZ(DapQuelle, Name, Pfad, Referenz)

// Ein Haltepunkt, wie der Adapter ihn gesetzt hat.
struct DapHaltepunkt {
  std::optional<std::int32_t> Id;
  bool Bestaetigt = false;
  std::optional<std::int32_t> Zeile;
  Textwert Meldung;  // warum er nicht bestätigt ist
  Verweis<DapQuelle> Quelle;
};
VELMOR_DATENSATZ(DapHaltepunkt, Id, Bestaetigt, Zeile, Meldung, Quelle)

struct DapThread {
  std::int32_t Id = 0;
  std::string Name;
};
VELMOR_DATENSATZ(DapThread, Id, Name)

struct DapRahmen {
  std::int32_t Id = 0;
  std::string Name;
  Verweis<DapQuelle> Quelle;
  std::int32_t Zeile = 0;
  std::int32_t Spalte = 0;
};
VELMOR_DATENSATZ(DapRahmen, Id, Name, Quelle, Zeile, Spalte)

struct DapBereich {
  std::string Name;
  std::int32_t Referenz = 0;
  bool Teuer = false;
};
VELMOR_DATENSATZ(DapBereich, Name, Referenz, Teuer)

// Eine Variable oder das Ergebnis einer Auswertung.
struct DapVariable {
  std::string Name;
  std::string Wert;
  Textwert Typ;
  std::int32_t Referenz = 0;  // 0: ohne Kinder
  std::optional<std::int32_t> Benannt;
  std::optional<std::int32_t> Indiziert;
  Textwert Ausdruck;
};
VELMOR_DATENSATZ(DapVariable, Name, Wert, Typ, Referenz, Benannt, Indiziert, Ausdruck)

// Ein Halt ("stopped").
struct DapHalt {
  std::string Grund;
  std::optional<std::int32_t> Thread;
  bool AlleThreads = false;
  Textwert Text;
  Feld<std::int32_t> Haltepunkte;  // nie null
};
VELMOR_DATENSATZ(DapHalt, Grund, Thread, AlleThreads, Text, Haltepunkte)

struct DapAusgabe {
  std::string Kategorie;
  std::string Text;
};
VELMOR_DATENSATZ(DapAusgabe, Kategorie, Text)

// Eine Gegenanfrage "runInTerminal". Argumente bleiben ein Argumentvektor: der erste ist das
// Programm, und niemand fügt sie zu einer Zeile für eine Shell zusammen.
struct DapTerminalAnfrage {
  std::string Art;
  Textwert Titel;
  std::string Ordner;           // leer, wenn nicht angegeben
  Feld<std::string> Argumente;  // mindestens eines
  Abbildung Umgebung;           // jeder Name einmal; null: die Variable entfernen
};
VELMOR_DATENSATZ(DapTerminalAnfrage, Art, Titel, Ordner, Argumente, Umgebung)

// Eine Gegenanfrage "startDebugging".
struct DapStartAnfrage {
  std::string Anfrage;  // "launch" oder "attach"
  RohJson Konfiguration;
};
VELMOR_DATENSATZ(DapStartAnfrage, Anfrage, Konfiguration)

}  // namespace velmor::protocols

#pragma once

// Leser der Antworten, Ereignisse und Gegenanfragen eines Debug-Adapters. Ein Debug-Adapter ist
// ein fremdes Programm: jedes Mitglied wird auf seine JSON-Art geprüft, was nicht passt oder fehlt,
// nimmt einen festen Vorgabewert, Texte werden mit DapGrenzen::Kuerze geschnitten und Listen an
// festen Längen beendet; Elemente dahinter werden gar nicht angesehen. Kein Leser wirft für den
// Inhalt, auch nicht für einen RohJson, der nichts hält: schlimmstenfalls kommt nichts, eine leere
// Liste oder ein Datensatz aus Vorgabewerten.
//
// Ganzzahlen sind JSON-Zahlen ohne Bruch und Exponent im 32-Bit-Bereich; ein Schalter ist nur das
// Literal true. Quelltexte, Terminalargumente, Umgebung und Startkonfiguration werden nie
// gekürzt. Die Leser halten keinen Zustand und dürfen von jedem Thread zugleich gerufen werden.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocols/DapErgebnisse.h"
#include "protocols/Datensatz.h"

namespace velmor::protocols {

class DapLeser {
 public:
  DapLeser() = delete;

  static constexpr std::size_t kHaltepunkteMax = 10000;
  static constexpr std::size_t kThreadsMax = 1000;
  static constexpr std::size_t kRahmenMax = 1000;
  static constexpr std::size_t kBereicheMax = 64;
  static constexpr std::size_t kVariablenMax = 10000;
  static constexpr std::size_t kTrefferMax = 10000;
  static constexpr std::size_t kTerminalArgumenteMax = 256;
  static constexpr std::size_t kUmgebungMax = 256;  // angesehene Mitglieder von "env"

  // Body der Antwort auf "initialize"; alles false für alles außer einem Objekt.
  static DapFaehigkeiten Faehigkeiten(const RohJson& body);
  // Body von "setBreakpoints": je Element ein Eintrag, auch für unbrauchbare (aus Vorgabewerten),
  // damit der n-te Eintrag immer den n-ten gewünschten Haltepunkt beantwortet.
  static std::vector<DapHaltepunkt> Haltepunkte(const RohJson& body);
  // Ein Haltepunktobjekt (etwa "breakpoint" im Body des Ereignisses "breakpoint"); nichts für
  // alles außer einem Objekt.
  static std::optional<DapHaltepunkt> Haltepunkt(const RohJson& wert);
  static std::vector<DapThread> Threads(const RohJson& body);
  static std::vector<DapRahmen> Rahmen(const RohJson& body);
  static std::vector<DapBereich> Bereiche(const RohJson& body);
  static std::vector<DapVariable> Variablen(const RohJson& body);
  // Body von "evaluate" ("result") oder "setVariable" ("value").
  static std::optional<DapVariable> Auswertung(const RohJson& body);
  // Body von "source": der Inhalt, ungekürzt.
  static std::optional<std::string> Quelltext(const RohJson& body);
  static DapHalt Halt(const RohJson& body);
  static DapAusgabe Ausgabe(const RohJson& body);
  // Argumente von "runInTerminal"; nichts ohne ein einziges Textargument.
  static std::optional<DapTerminalAnfrage> TerminalAnfrage(const RohJson& argumente);
  // Argumente von "startDebugging"; nichts, wenn "configuration" kein Objekt ist.
  static std::optional<DapStartAnfrage> StartAnfrage(const RohJson& argumente);
  // Ein Ganzzahlmitglied eines Objekts (etwa "exitCode" von "exited").
  static std::optional<std::int32_t> Zahl(const RohJson& wert, std::string_view mitglied);
};

}  // namespace velmor::protocols

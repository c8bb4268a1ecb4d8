#pragma once

// Die Naht zwischen den Kerndiensten und der Oberfläche. Die Dienste kennen kein Fenster und
// keinen UI-Thread; alles, was sie von der Oberfläche brauchen, geht durch diese Schnittstelle,
// die die Anwendung umsetzt.
//
// Der Vertrag jeder Umsetzung:
// - Jede Operation darf von jedem Thread kommen: dem UI-Thread, Pool-Threads, die Anfragen des
//   Erweiterungshosts oder eines Debug-Adapters bearbeiten, und den Lesethreads der Gegenstellen.
// - Auf dem UI-Thread geschieht die Arbeit sofort. Von anderswo wird sie dem UI-Dispatcher mit
//   Vorrang Normal (3) gepostet, und der Aufruf kehrt sofort zurück; Operationen ohne Ergebnis
//   blockieren ihren Aufrufer also nie. Zwei Aufrufe eines Threads wirken in ihrer Folge.
// - Operationen mit Ergebnis geben eine Aufgabe zurück, die später, auf der Seite des UI-Threads,
//   mit dem Ergebnis endet oder mit dem Fehler scheitert, der bei der Arbeit auftrat.
// - Ein Fehler der Arbeit einer Operation ohne Ergebnis geht an die Fehlerbehandlung der
//   Anwendung, nie an den Aufrufer.
// UiThread (UiThread.h) setzt genau diesen Vertrag um; jede Umsetzung führt ihre Arbeit darüber.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/Aufgabe.h"
#include "studio/protocol/MeldungsArt.h"

namespace velmor::studio::core {

// Was StarteImTerminalAsync meldet.
struct TerminalStart {
  bool Gestartet = false;
  std::int32_t ProzessId = 0;
  bool operator==(const TerminalStart&) const = default;
};

using TerminalUmgebung = std::map<std::string, std::optional<std::string>>;

class IStudioOberflaeche {
 public:
  virtual ~IStudioOberflaeche() = default;

  // Hängt text an die Ausgabe des Kanals; Zeilenenden bringt der Aufrufer mit.
  virtual void Schreibe(std::string kanal, std::string text) = 0;
  // Zeigt eine Meldung mit diesen Knöpfen (leer: ein bestätigender Knopf) und endet mit dem Text
  // des gewählten Knopfs, oder nichts, wenn die Meldung ohne Wahl schloss oder keine Knöpfe hatte.
  virtual base::Aufgabe<std::optional<std::string>> ZeigeMeldungAsync(protocol::MeldungsArt art,
                                                                      std::string text,
                                                                      std::vector<std::string> knoepfe) = 0;
  // Lädt die Kinder des Knotens der Baumansicht neu; ohne Knoten oder mit einem unbekannten den
  // ganzen Baum. Eine Ansicht, die kein Baum ist, übergeht den Aufruf.
  virtual void BaumGeaendert(std::string ansicht, std::optional<std::string> knoten) = 0;
  // Zeigt text unter der Kennung in der Statusleiste; ein leerer Text entfernt den Eintrag.
  virtual void SetzeStatus(std::string id, std::string text) = 0;
  // Lässt einen Ordner wählen; nichts bei Abbruch.
  virtual base::Aufgabe<std::optional<std::string>> WaehleOrdnerAsync(std::string titel) = 0;
  // Fragt nach einer Zeile Text mit vorgabe (leer, wenn es keine gibt); nichts bei Abbruch.
  virtual base::Aufgabe<std::optional<std::string>> FrageAsync(std::string frage, std::string vorgabe) = 0;
  // Startet argumente[0] mit den übrigen Argumenten in einem neuen Terminal. Leere Argumente oder
  // ein Start, der misslingt, ergeben Gestartet false; Umgebungseinträge ohne Wert fallen weg, ein
  // leerer Arbeitsordner zählt wie keiner.
  virtual base::Aufgabe<TerminalStart> StarteImTerminalAsync(std::string titel,
                                                             std::vector<std::string> argumente,
                                                             std::optional<std::string> arbeitsordner,
                                                             TerminalUmgebung umgebung) = 0;
};

}  // namespace velmor::studio::core

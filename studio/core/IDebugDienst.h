#pragma once

// Was eine Debug-Sitzung von dem Dienst braucht, dem sie gehört: die Debug-Ausgabe, den Start
// einer Kind-Sitzung auf "startDebugging", die Frage, ob Haltepunkte einer Datei zu diesem Debugger
// gehen, den Haltepunktspeicher und die Oberfläche. Alles darf von jedem Thread kommen (Lesethread
// der Gegenstelle, Pool), während die Sitzung lebt; der Dienst überlebt seine Sitzungen.

#include <sys/types.h>

#include <memory>
#include <string>
#include <string_view>

#include "base/Aufgabe.h"
#include "protocols/DapErgebnisse.h"

namespace velmor::studio::core {

class DebugSitzung;
class Haltepunkte;
class IStudioOberflaeche;

class IDebugDienst {
 public:
  virtual ~IDebugDienst() = default;

  // Schreibt in den Ausgabekanal „Debuggen“; Zeilenenden bringt der Aufrufer mit.
  virtual void Schreibe(std::string text) = 0;
  // Der Adapter dieses Prozesses meldet die Ausgabe des Programms selbst; was der Prozess auf seine
  // Standardausgabe schreibt, wäre dieselbe Ausgabe noch einmal.
  virtual void AusgabeUeberEreignisse(pid_t adapter) { (void)adapter; }
  // Startet eine Kind-Sitzung der Eltern-Sitzung; Fehler meldet der Dienst selbst.
  virtual base::Aufgabe<void> StarteKindAsync(std::shared_ptr<DebugSitzung> eltern,
                                              protocols::DapStartAnfrage anfrage) = 0;
  // Ob Haltepunkte der Datei an Debugger dieser Art gehen.
  virtual bool GiltFuer(std::string_view typ, std::string_view pfad) = 0;
  virtual core::Haltepunkte& Haltepunkte() = 0;
  virtual IStudioOberflaeche& Oberflaeche() = 0;
};

}  // namespace velmor::studio::core

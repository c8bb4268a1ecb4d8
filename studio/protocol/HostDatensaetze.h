#pragma once

// Die Datensätze, mit denen der Host Erweiterungen lädt und aktiviert, Befehle ausführt,
// Einstellungen liest, vom Arbeitsordner und von geschlossenen Ansichten hört, dazu die drei
// allgemeinen Antworten. Ein Mitglied, das ein Sender immer füllen soll, darf beim Lesen trotzdem
// fehlen: es bleibt null, und der Empfänger prüft, was er braucht.

#include <optional>
#include <string>
#include <utility>

#include "protocols/Datensatz.h"
#include "studio/protocol/Namensraum.h"

namespace velmor::studio::protocol {

using protocols::Feld;
using protocols::RohJson;
using protocols::Textwert;
using protocols::Verweis;

// Eine Erweiterung, die der Host laden soll, wie ihr Manifest sie nennt.
struct ZuLaden {
  Textwert Id;
  Textwert Ordner;
  Textwert Einstieg;  // Dateiname der Einstiegsbibliothek in Ordner, ohne Pfad
};
VELMOR_DATENSATZ(ZuLaden, Id, Ordner, Einstieg)

struct LadenParameter {
  Feld<Verweis<ZuLaden>> Erweiterungen;
  Textwert Arbeitsordner;  // fehlt, wenn kein Ordner offen ist
};
VELMOR_DATENSATZ(LadenParameter, Erweiterungen, Arbeitsordner)

struct AktivierenParameter {
  Textwert Id;
};
VELMOR_DATENSATZ(AktivierenParameter, Id)

struct BefehlParameter {
  Textwert Befehl;
  Feld<Textwert> Argumente;  // fehlend wie leer
};
VELMOR_DATENSATZ(BefehlParameter, Befehl, Argumente)

struct InstanzParameter {
  Textwert Instanz;
};
VELMOR_DATENSATZ(InstanzParameter, Instanz)

struct ArbeitsbereichParameter {
  Textwert Ordner;  // fehlt, wenn der Arbeitsbereich geschlossen wurde
};
VELMOR_DATENSATZ(ArbeitsbereichParameter, Ordner)

struct EinstellungParameter {
  Textwert Schluessel;
};
VELMOR_DATENSATZ(EinstellungParameter, Schluessel)

struct Ergebnis {
  bool Ok = false;
  Textwert Fehler;  // fehlt beim Erfolg

  // Der eine geteilte Erfolg, den jede gelungene Antwort der IDE trägt.
  static const Ergebnis& Erfolg();
  // Eine Absage als Daten statt als JSON-RPC-Fehler.
  static Ergebnis Absage(std::string fehler) { return Ergebnis{false, std::move(fehler)}; }
};
VELMOR_DATENSATZ(Ergebnis, Ok, Fehler)

struct TextErgebnis {
  Textwert Text;
};
VELMOR_DATENSATZ(TextErgebnis, Text)

struct JsonErgebnis {
  std::optional<RohJson> Wert;  // JSON null liest sich wie ein fehlender Wert
};
VELMOR_DATENSATZ(JsonErgebnis, Wert)

// Der Inhalt der Datei mit den abgeschalteten Erweiterungen; reist nie über die Verbindung.
struct SchalterDatei {
  Feld<Textwert> Aus;
};
VELMOR_DATENSATZ(SchalterDatei, Aus)

}  // namespace velmor::studio::protocol

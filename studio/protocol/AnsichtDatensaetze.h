#pragma once

// Die Datensätze der Baumansichten, der Markup-Ansichten, der Kontextwerte und der Bitten des Hosts
// an die Oberfläche (Meldung, Ordner, Eingabe, Statuszeile, Ausgabe). Rohe JSON-Mitglieder tragen
// Ansichtsdaten und werden erst mit DatenWerte gedeutet.

#include <cstddef>

#include "protocols/Datensatz.h"
#include "studio/protocol/MeldungsArt.h"
#include "studio/protocol/Namensraum.h"

namespace velmor::studio::protocol {

using protocols::Feld;
using protocols::RohJson;
using protocols::Textwert;
using protocols::Verweis;

// Ein Knoten einer Baumansicht.
struct BaumKnoten {
  Textwert Id;
  Textwert Text;
  Textwert Symbol = std::nullopt;
  bool HatKinder = false;
  Textwert Befehl = std::nullopt;
  Feld<Textwert> Argumente = nullptr;  // null wie leer
  Textwert Kontext = std::nullopt;     // Wert des Kontextschlüssels "knotenKontext" im Kontextmenü
};
VELMOR_DATENSATZ(BaumKnoten, Id, Text, Symbol, HatKinder, Befehl, Argumente, Kontext)

struct KinderParameter {
  Textwert Ansicht;
  Textwert Knoten;  // null: die oberste Ebene
};
VELMOR_DATENSATZ(KinderParameter, Ansicht, Knoten)

struct KinderErgebnis {
  Feld<Verweis<BaumKnoten>> Knoten;  // fehlend wie leer
};
VELMOR_DATENSATZ(KinderErgebnis, Knoten)

struct BaumGeaendertParameter {
  Textwert Ansicht;
  Textwert Knoten;  // null oder unbekannt: der ganze Baum
};
VELMOR_DATENSATZ(BaumGeaendertParameter, Ansicht, Knoten)

struct InhaltParameter {
  Textwert Ansicht;
  Textwert Instanz;
  Textwert Argument;  // nur für Ansichten, die als Dokument geöffnet wurden
};
VELMOR_DATENSATZ(InhaltParameter, Ansicht, Instanz, Argument)

struct InhaltErgebnis {
  static constexpr std::size_t kVxamlMax = 1048576;  // UTF-16-Einheiten

  Textwert Vxaml;
  RohJson Daten;  // ein Objekt, mit DatenWerte::Lies zu lesen
};
VELMOR_DATENSATZ(InhaltErgebnis, Vxaml, Daten)

// "ansicht/eingabe" (von der IDE) und "ansicht/daten" (vom Host).
struct DatenParameter {
  Textwert Instanz;
  Textwert Pfad;  // leer: das ganze Datenobjekt; sonst ein Pfad nach DatenWerte::IstPfad
  RohJson Wert;
};
VELMOR_DATENSATZ(DatenParameter, Instanz, Pfad, Wert)

struct EreignisParameter {
  Textwert Instanz;
  Textwert Handler;
  Textwert Element;  // null, wenn das Element keinen Namen hat
};
VELMOR_DATENSATZ(EreignisParameter, Instanz, Handler, Element)

struct OeffnenParameter {
  static constexpr std::size_t kTitelMax = 200;

  Textwert Ansicht;
  Textwert Titel;  // leer: der Titel der Ansicht; länger als kTitelMax: gekürzt
  Textwert Argument;
};
VELMOR_DATENSATZ(OeffnenParameter, Ansicht, Titel, Argument)

struct KontextParameter {
  Textwert Schluessel;  // außerhalb der Grenzen: die Meldung wird übergangen
  RohJson Wert;         // null entfernt den Schlüssel
};
VELMOR_DATENSATZ(KontextParameter, Schluessel, Wert)

struct MeldungParameter {
  static constexpr std::size_t kKnoepfeMax = 8;

  MeldungsArt Art = MeldungsArt::Info;
  Textwert Text;
  Feld<Textwert> Knoepfe;  // null oder leer: ein einziges "OK", Antwort ohne Text
};
VELMOR_DATENSATZ(MeldungParameter, Art, Text, Knoepfe)

// "ordner/waehlen" und "eingabe/frage".
struct FrageParameter {
  Textwert Titel;
  Textwert Vorgabe;  // nur "eingabe/frage"; fehlend wie leer
};
VELMOR_DATENSATZ(FrageParameter, Titel, Vorgabe)

struct StatusParameter {
  Textwert Id;
  Textwert Text;  // leer entfernt den Eintrag
};
VELMOR_DATENSATZ(StatusParameter, Id, Text)

struct AusgabeParameter {
  Textwert Kanal;
  Textwert Text;  // unverändert angehängt; Zeilenenden bringt der Sender mit
};
VELMOR_DATENSATZ(AusgabeParameter, Kanal, Text)

}  // namespace velmor::studio::protocol

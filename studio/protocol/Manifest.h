#pragma once

// Ein angenommenes Erweiterungsmanifest ("erweiterung.json") und seine Beiträge, wie ManifestLeser
// sie liest. Alle Datensätze sind unveränderliche Werte; Listen vergleichen nach Identität, darum
// teilen Manifeste ohne Beiträge die eine Konstante Beitraege::Leer(). Wenn-Ausdrücke bleiben Text.

#include <string>

#include "studio/protocol/Namensraum.h"

namespace velmor::studio::protocol {

struct BefehlsBeitrag {
  std::string Id;
  std::string Titel;
  Textwert Kategorie;
  Textwert Symbol;
  // Der Befehl ist freigegeben, solange dieser Wenn-Ausdruck gilt.
  Textwert Freigabe;
};
VELMOR_DATENSATZ(BefehlsBeitrag, Id, Titel, Kategorie, Symbol, Freigabe)

struct MenueBeitrag {
  // Ein Ortspfad wie "hauptmenue/datei".
  std::string Ort;
  std::string Befehl;
  // "name@rang"; erst das Menüverzeichnis der Kerndienste zerlegt sie.
  Textwert Gruppe;
  Textwert Wenn;
};
VELMOR_DATENSATZ(MenueBeitrag, Ort, Befehl, Gruppe, Wenn)

struct LeistenBeitrag {
  std::string Ort;
  std::string Befehl;
  Textwert Wenn;
};
VELMOR_DATENSATZ(LeistenBeitrag, Ort, Befehl, Wenn)

struct KuerzelBeitrag {
  std::string Befehl;
  // Ungedeutet; die Tastenzuordnung der Kerndienste liest sie.
  std::string Taste;
  Textwert Wenn;
};
VELMOR_DATENSATZ(KuerzelBeitrag, Befehl, Taste, Wenn)

struct AnsichtsBeitrag {
  std::string Id;
  std::string Titel;
  // "links", "rechts", "unten" oder "dokument".
  std::string Ort;
  // "baum" oder "vxaml".
  std::string Art;
};
VELMOR_DATENSATZ(AnsichtsBeitrag, Id, Titel, Ort, Art)

struct EinstellungsBeitrag {
  std::string Schluessel;
  // "bool", "text" oder "zahl".
  std::string Typ;
  // Der JSON-Text der Vorgabe, genau wie im Dokument geschrieben.
  std::string Vorgabe;
  std::string Titel;
};
VELMOR_DATENSATZ(EinstellungsBeitrag, Schluessel, Typ, Vorgabe, Titel)

struct ZeichenkettenBeitrag {
  std::string Begrenzer;
  bool MehrereZeilen = false;
};
VELMOR_DATENSATZ(ZeichenkettenBeitrag, Begrenzer, MehrereZeilen)

struct RegelBeitrag {
  Feld<std::string> Schluesselwoerter;
  Feld<std::string> Typen;
  bool GrossKleinEgal = false;
  Textwert Zeilenkommentar;
  Textwert BlockAnfang;
  Textwert BlockEnde;
  Feld<ZeichenkettenBeitrag> Zeichenketten;
  // Ein Zeichen; nichts heißt: kein Fluchtzeichen.
  Textwert Fluchtzeichen;
};
VELMOR_DATENSATZ(RegelBeitrag, Schluesselwoerter, Typen, GrossKleinEgal, Zeilenkommentar, BlockAnfang,
                 BlockEnde, Zeichenketten, Fluchtzeichen)

struct SprachBeitrag {
  std::string Id;
  std::string Name;
  // Klein, ohne führenden Punkt, jede nur einmal.
  Feld<std::string> Endungen;
  Textwert Hervorhebung;
  Verweis<RegelBeitrag> Regeln;
};
VELMOR_DATENSATZ(SprachBeitrag, Id, Name, Endungen, Hervorhebung, Regeln)

struct DebuggerBeitrag {
  std::string Typ;
  std::string Titel;
  Feld<std::string> Sprachen;
};
VELMOR_DATENSATZ(DebuggerBeitrag, Typ, Titel, Sprachen)

struct Beitraege {
  Feld<BefehlsBeitrag> Befehle;
  Feld<MenueBeitrag> Menues;
  Feld<LeistenBeitrag> Leisten;
  Feld<KuerzelBeitrag> Kuerzel;
  Feld<AnsichtsBeitrag> Ansichten;
  Feld<EinstellungsBeitrag> Einstellungen;
  Feld<SprachBeitrag> Sprachen;
  Feld<DebuggerBeitrag> Debugger;

  // Alle acht Listen leer; geteilt von jedem Manifest ohne Beiträge.
  static const Beitraege& Leer();
};
VELMOR_DATENSATZ(Beitraege, Befehle, Menues, Leisten, Kuerzel, Ansichten, Einstellungen, Sprachen, Debugger)

struct Manifest {
  // Klein geschrieben.
  std::string Id;
  std::string Name;
  std::string Version;
  std::string Einstieg;
  Feld<std::string> Aktivierung;
  protocol::Beitraege Beitraege = protocol::Beitraege::Leer();
  // Der Ordner, den der Aufrufer nannte, unverändert.
  std::string Ordner;
};
VELMOR_DATENSATZ(Manifest, Id, Name, Version, Einstieg, Aktivierung, Beitraege, Ordner)

}  // namespace velmor::studio::protocol

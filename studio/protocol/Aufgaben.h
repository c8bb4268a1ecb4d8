#pragma once

// Die Datensätze der Anfragen "aufgaben/liste" und "startprofile/liste": Aufgaben mit ihren
// Fehlermustern und Startprofile, wie Erweiterungen sie über den Host beitragen. Nichts davon wird
// ungeprüft benutzt: AufgabenGrenzen verwirft Unbrauchbares mit Warnungen.

#include <string>
#include <vector>

#include "studio/protocol/Debuggen.h"
#include "studio/protocol/Namensraum.h"

namespace velmor::studio::protocol {

struct Fehlermuster {
  // Ein regulärer Ausdruck mit den Gruppen datei, zeile, spalte, schwere, code und meldung, oder
  // der Name eines eingebauten Musters ("$tsc").
  Textwert Regex;
  // Wogegen relative Dateinamen aufgelöst werden; sonst der Arbeitsordner der Aufgabe.
  Textwert Basisordner;

  // "$msbuild", "$tsc", "$javac", "$maven", "$gradle"; die Muster dahinter hat der Aufgabenläufer.
  static const std::vector<std::string>& Eingebaut();
};
VELMOR_DATENSATZ(Fehlermuster, Regex, Basisordner)

struct Aufgabe {
  Textwert Id;
  Textwert Titel;
  // Einer der Namen von AufgabenGruppen::Alle().
  Textwert Gruppe;
  Textwert Programm;
  Feld<Textwert> Argumente;
  Textwert Arbeitsordner;
  Abbildung Umgebung;
  Feld<Verweis<protocol::Fehlermuster>> Fehlermuster;
  // Die Vorgabeaufgabe ihrer Gruppe: läuft ohne Nachfrage.
  bool Vorgabe = false;
};
VELMOR_DATENSATZ(Aufgabe, Id, Titel, Gruppe, Programm, Argumente, Arbeitsordner, Umgebung, Fehlermuster,
                 Vorgabe)

struct Startprofil {
  Textwert Id;
  Textwert Titel;
  Textwert Programm;
  Feld<Textwert> Argumente;
  // Fehlt das Mitglied, läuft das Programm in einem Terminal.
  bool ImTerminal = true;
  Textwert Arbeitsordner;
  Abbildung Umgebung;
  // Eine Aufgabe derselben Erweiterung, die vorher läuft.
  Textwert VorherAufgabe;
  Verweis<DebugKonfiguration> Debuggen;
};
VELMOR_DATENSATZ(Startprofil, Id, Titel, Programm, Argumente, ImTerminal, Arbeitsordner, Umgebung,
                 VorherAufgabe, Debuggen)

struct AufgabenEintrag {
  Textwert Erweiterung;
  Verweis<protocol::Aufgabe> Aufgabe;
};
VELMOR_DATENSATZ(AufgabenEintrag, Erweiterung, Aufgabe)

struct StartprofilEintrag {
  Textwert Erweiterung;
  Verweis<Startprofil> Profil;
};
VELMOR_DATENSATZ(StartprofilEintrag, Erweiterung, Profil)

// Ohne Erweiterung: die aller Erweiterungen (dann ein leeres JSON-Objekt).
struct ListeParameter {
  Textwert Erweiterung;
};
VELMOR_DATENSATZ(ListeParameter, Erweiterung)

struct AufgabenErgebnis {
  Feld<Verweis<AufgabenEintrag>> Aufgaben;
};
VELMOR_DATENSATZ(AufgabenErgebnis, Aufgaben)

struct StartprofilErgebnis {
  Feld<Verweis<StartprofilEintrag>> Profile;
};
VELMOR_DATENSATZ(StartprofilErgebnis, Profile)

struct AufgabenGruppen {
  // "erstellen", "neuErstellen", "bereinigen", "testen", "sonstige".
  static const std::vector<std::string>& Alle();
};

}  // namespace velmor::studio::protocol

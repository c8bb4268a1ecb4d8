#pragma once

// Die Beschreibung einer Erweiterung für diesen Host: die Datei „host.json“ neben
// „erweiterung.json“. Sie sagt als Daten, was die Erweiterung tut, wenn sie aktiviert ist:
// Sprachserver je Sprache, Aufgaben, Startprofile und Debug-Adapter je Debugger-Art. Das Format
// steht in README.md dieses Ordners.
//
// Der Leser prüft alles, was sich ohne Arbeitsbereich prüfen lässt: JSON, Arten der Werte,
// Platzhalter, dass Programme nicht aus dem Arbeitsbereich kommen, dass Sprachen und Debugger im
// Manifest stehen, und die Regeln der Aufgaben, Startprofile und Adapterstarts. Jeder Fund ist eine
// deutsche Zeile; eine Beschreibung mit Funden gilt nicht, und die Erweiterung tut nichts.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/JsonWert.h"
#include "studio/protocol/Manifest.h"

namespace velmor::studio::host {

// Ein Programm, das der Host sucht, bevor er es nennt, und das Debian-Paket, das es bringt.
struct Programmangabe {
  std::string Programm;  // wie in der Beschreibung, Platzhalter noch drin
  std::string Paket;     // leer, wenn die Beschreibung keins nennt
};

struct Sprachservervorlage {
  std::vector<std::string> Sprachen;
  base::JsonWert Vorlage;  // die Mitglieder eines SprachStartParameter ohne Erweiterung und Sprache
  Programmangabe Programm;
};

struct Eintragsvorlage {
  base::JsonWert Vorlage;  // ein Aufgabe- oder Startprofil-Datensatz
  // Jede Bedingung "datei:NAME"; der Eintrag gilt, wenn eine davon hält (keine: immer).
  std::vector<std::string> Wenn;
  std::optional<Programmangabe> Programm;  // nur Aufgaben; ein Startprofil startet das Programm des Benutzers
};

struct Adaptervorlage {
  std::string Typ;
  base::JsonWert Vorlage;  // ein DebugAdapterStart-Datensatz
  Programmangabe Programm;
};

struct Beschreibung {
  std::string Id;
  std::string Ordner;
  std::string Datei;
  // Die Sprachen des Manifests, Kennung und Name.
  std::vector<std::pair<std::string, std::string>> Sprachen;
  std::vector<Sprachservervorlage> Sprachserver;
  std::vector<Eintragsvorlage> Aufgaben;
  std::vector<Eintragsvorlage> Startprofile;
  std::vector<Adaptervorlage> Debugadapter;

  // Der Name einer Sprache des Manifests, sonst ihre Kennung.
  std::string SprachName(std::string_view id) const;
};

struct Beschreibungsergebnis {
  // Fehlt, wenn es keine Datei gibt (die Erweiterung hat nichts für den Host) oder sie nicht gilt.
  std::optional<host::Beschreibung> Beschreibung;
  // Die Funde, ohne Vorsilbe; leer, wenn die Beschreibung gilt oder fehlt.
  std::vector<std::string> Fehler;
};

struct BeschreibungsLeser {
  static constexpr std::string_view kDatei = "host.json";
  static constexpr std::uint64_t kMaxBytes = 1048576;
  // So viele Einträge je Liste; die Aufgaben und Startprofile begrenzt die IDE ohnehin.
  static constexpr std::size_t kEintraegeMax = 256;

  // Liest kDatei und das Manifest im Ordner der Erweiterung id.
  static Beschreibungsergebnis LiesOrdner(const std::string& id, const std::string& ordner);
  // Liest den Text einer Beschreibung zum Manifest ihrer Erweiterung; datei nennt das Ergebnis.
  static Beschreibungsergebnis Lies(std::string_view text, const protocol::Manifest& manifest,
                                    const std::string& datei);
};

}  // namespace velmor::studio::host

#pragma once

// Findet die installierten Erweiterungen, nimmt jede Kennung einmal an, trägt ein, was ihr Manifest
// beiträgt (Befehle, Menüs, Leisten, Kürzel, Ansichten, Einstellungen, Sprachen, Debugger), startet
// den Erweiterungshost mit den angenommenen Manifesten und aktiviert Erweiterungen erst, wenn eines
// ihrer Aktivierungsereignisse eintritt oder einer ihrer Befehle läuft.
//
// Ereignisse: "beimStart" nach dem Start des Hosts, "arbeitsbereich:<muster>" für einen geöffneten
// Arbeitsbereich mit einer passenden Datei, "sprache:<id>" für die erste Datei einer Sprache in
// diesem Lauf, "ansicht:<id>" bevor der Inhalt einer Ansicht gebraucht wird, "debuggen:<art>" vor
// einer Debugsitzung; "*" wartet auf jedes, also auf das erste.
//
// Laden scheitert nie an einer einzelnen Erweiterung: jedes Problem wird eine deutsche Warnung,
// die den Ordner oder die Kennung nennt, und der Rest lädt weiter. Meldung gibt jede Warnung und
// jede gescheiterte Aktivierung an die Anwendung.
//
// Threads: Laden und Starten auf dem UI-Thread, vor den Diensten, die die Sprachen lesen. Die Suche
// im Arbeitsbereich läuft auf dem Pool; sonst geht es nach jedem Warten auf dem Thread weiter, der
// fortsetzt. Die Menge der schon gefeuerten Sprachen liegt darum unter einer Sperre. Die
// Verwaltung muss jeden Lauf ihrer Befehle überleben.

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Aufgabe.h"
#include "base/Ereignis.h"
#include "studio/core/Namensraum.h"
#include "studio/core/SprachRegister.h"
#include "studio/protocol/AnsichtDatensaetze.h"
#include "studio/protocol/HostDatensaetze.h"
#include "studio/protocol/Manifest.h"

namespace velmor::studio::core {

class BefehlsRegister;
class BeitragsRegister;
class Einstellungen;
class ErweiterungsSchalter;
class HostAnschluss;

struct GefundeneErweiterung {
  protocol::Manifest Manifest;
  bool An = false;
};
VELMOR_DATENSATZ(GefundeneErweiterung, Manifest, An)

class ErweiterungsVerwaltung {
 public:
  // Höchstens so viele Ordner je Wurzel, in ordinaler Folge ihrer Pfade.
  static constexpr std::size_t kMaxOrdner = 1000;
  static constexpr std::string_view kBeimStart = "beimStart";
  static constexpr std::string_view kAlle = "*";
  static constexpr std::string_view kSprache = "sprache:";
  static constexpr std::string_view kAnsicht = "ansicht:";
  static constexpr std::string_view kMarkupArt = "vxaml";

  struct DebuggerEintrag {
    std::string Erweiterung;
    protocol::DebuggerBeitrag Beitrag;
  };

  // Ohne Befehle, Beiträge oder Host ArgumentNullFehler „befehle“, „beitraege“, „host“; die
  // Einstellungen dürfen fehlen. Füllt den Einstellungsplatz des Hosts, wenn er noch leer ist.
  ErweiterungsVerwaltung(BefehlsRegister* befehle, BeitragsRegister* beitraege,
                         std::shared_ptr<HostAnschluss> host, Einstellungen* einstellungen);
  ErweiterungsVerwaltung(const ErweiterungsVerwaltung&) = delete;
  ErweiterungsVerwaltung& operator=(const ErweiterungsVerwaltung&) = delete;
  ~ErweiterungsVerwaltung();

  // Ohne Schalter ist jede Erweiterung an; sie müssen die Verwaltung überleben.
  void SetzeSchalter(const ErweiterungsSchalter* schalter) noexcept { schalter_ = schalter; }
  const ErweiterungsSchalter* Schalter() const noexcept { return schalter_; }

  // Lädt die Erweiterungsordner der Wurzeln in ihrer Folge (mitgelieferte zuerst); gibt die
  // Warnungen zurück und meldet jede am Ende über Meldung.
  std::vector<std::string> Lade(const std::vector<std::filesystem::path>& wurzeln);
  // Nimmt ein Manifest an und trägt seine Beiträge ein; die Warnungen.
  std::vector<std::string> Fuege(const protocol::Manifest& manifest);

  // Startet den Host, feuert "beimStart", dann die Ereignisse des Arbeitsbereichs.
  base::Aufgabe<void> StarteAsync(std::optional<std::string> arbeitsordner);
  base::Aufgabe<void> ArbeitsordnerGeoeffnetAsync(std::optional<std::string> arbeitsordner);
  // Die Sprache der Datei; feuert ihr "sprache:" beim ersten Mal in diesem Lauf.
  base::Aufgabe<std::optional<protocol::SprachBeitrag>> DateiGeoeffnetAsync(std::string pfad);
  // Aktiviert jede angenommene Erweiterung, die auf das Ereignis (oder "*") wartet, nacheinander.
  base::Aufgabe<void> LoeseAusAsync(std::string ereignis);
  // true, wenn die Erweiterung danach aktiv ist; ein Scheitern geht an Meldung.
  base::Aufgabe<bool> AktiviereAsync(std::string id);
  // Der Inhalt einer Markup-Ansicht von ihrer Erweiterung, oder nichts.
  base::Aufgabe<std::optional<protocol::InhaltErgebnis>> InhaltAsync(std::string ansicht, std::string instanz,
                                                                     std::string argument,
                                                                     std::stop_token abbruch = {});

  const std::shared_ptr<HostAnschluss>& Host() const noexcept { return host_; }
  const std::vector<protocol::Manifest>& Geladen() const noexcept { return geladen_; }
  const std::vector<GefundeneErweiterung>& Gefunden() const noexcept { return gefunden_; }
  SprachRegister& Sprachen() noexcept { return sprachen_; }
  const SprachRegister& Sprachen() const noexcept { return sprachen_; }
  const std::map<std::string, DebuggerEintrag, std::less<>>& Debugger() const noexcept { return debugger_; }

  base::Abonnierbar<const std::string&>& Meldung() noexcept { return meldung_; }

 private:
  void LadeWurzel(const std::filesystem::path& wurzel, std::vector<std::string>& warnungen);
  // Nimmt das Manifest an, wenn es eingeschaltet ist, und führt es in Gefunden.
  void Verzeichne(protocol::Manifest manifest, std::vector<std::string>& warnungen);
  base::Aufgabe<void> BefehlAsync(std::string erweiterung, std::string befehl,
                                  std::vector<std::string> argumente);

  BefehlsRegister& befehle_;
  BeitragsRegister& beitraege_;
  const std::shared_ptr<HostAnschluss> host_;
  Einstellungen* const einstellungen_;
  const ErweiterungsSchalter* schalter_ = nullptr;

  std::vector<protocol::Manifest> geladen_;
  std::set<std::string, std::less<>> geladeneIds_;
  std::vector<GefundeneErweiterung> gefunden_;
  std::set<std::string, std::less<>> gefundeneIds_;
  SprachRegister sprachen_;
  std::map<std::string, DebuggerEintrag, std::less<>> debugger_;

  std::mutex sperre_;
  std::set<std::string, std::less<>> gefeuerteSprachen_;  // unter sperre_

  base::Ereignis<const std::string&> meldung_;
};

}  // namespace velmor::studio::core

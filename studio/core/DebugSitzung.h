#pragma once

// Ein Gespräch mit einem Debug-Adapter: der Start ("initialize", dann "launch" oder "attach",
// daneben nach "initialized" die Konfiguration mit allen Haltepunkten), der Laufzustand (Zustand,
// letzter Halt, gewählter Thread), die Anfragen der Anwendung an das laufende Programm, die
// Gegenanfragen des Adapters, der Abgleich der Haltepunkte mit dem Speicher und ein geordnetes
// Ende samt Adapterprozess.
//
// Keine Anfrage scheitert nach außen an Ablehnungen des Adapters, an seinem Verlust oder an einem
// Abbruch: Listen kommen leer zurück, Auswertungen mit einem Fehlertext. Andere Fehler (etwa
// Argumente, die sich nicht schreiben lassen) kommen über die Aufgabe.
//
// Laufnummern: jedes Fortsetzen zählt die Laufnummer hoch und vergisst die Rahmen-Ids und
// Variablenreferenzen des letzten Halts. Eine Anfrage mit einer Id, die nicht aus diesem Halt
// stammt, geht gar nicht hinaus, und eine Antwort, die nach einem Fortsetzen kommt, ergibt eine
// leere Liste: schnelles Schrittweise-Gehen zeigt nie Rahmen eines früheren Halts.
//
// Haltepunkte: je Datei geht nur hinaus, was sich seit dem letzten Senden geändert hat (eine
// Signatur der aktiven Haltepunkte); die n-te Antwort gehört zum n-ten Haltepunkt, und Zeilen,
// die der Adapter wählt, wandern in den Speicher. Dessen Änderungsereignis lässt den Dienst die
// Datei erneut senden; das Echo endet an der unveränderten Signatur. Ein Durchgang hält die
// Sendesperre, auf die Fortsetzen und Schritte warten, damit kein Schritt eine Änderung überholt.
//
// Threads: Ereignisse kommen auf dem Lesethread der Gegenstelle; "initialized", "terminated" und
// der Verlust der Verbindung geben ihre Arbeit an den Pool, weil sie Anfragen senden. Eine Sperre
// schützt den Zustand; sie wird nie gehalten, während gesendet, gewartet oder Geaendert ausgelöst
// wird. Die Sitzung lebt in einem shared_ptr (Erzeuge); laufende Arbeit hält sie am Leben.

#include <atomic>
#include <chrono>
#include <cstdint>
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

#include "base/AsyncSperre.h"
#include "base/Aufgabe.h"
#include "base/Ereignis.h"
#include "base/IBytestrom.h"
#include "base/Prozess.h"
#include "protocols/DapErgebnisse.h"
#include "protocols/DapGegenstelle.h"
#include "studio/core/Ausgabefuge.h"
#include "studio/core/IDebugDienst.h"
#include "studio/protocol/Debuggen.h"

namespace velmor::studio::core {

// Ein Stapelrahmen, wie die Anwendung ihn zeigt; Zeile und Spalte ab 0.
struct DebugRahmen {
  std::int32_t Id = 0;
  std::string Name;
  std::optional<std::string> Datei{};
  std::optional<std::int32_t> Quellreferenz{};
  std::optional<std::string> Quellname{};
  std::int32_t Zeile = 0;
  std::int32_t Spalte = 0;
  bool operator==(const DebugRahmen&) const = default;
};

// Ergebnis einer Auswertung oder einer gesetzten Variable: genau eines von beiden.
struct DebugAuswertung {
  std::optional<protocols::DapVariable> Wert{};
  std::optional<std::string> Fehler{};
  bool operator==(const DebugAuswertung&) const = default;
};

enum class SitzungsZustand : std::uint8_t { Beendet = 0, Startet = 1, Laeuft = 2, Angehalten = 3, Endet = 4 };

class DebugSitzung : public std::enable_shared_from_this<DebugSitzung> {
  struct Schluessel {
    explicit Schluessel() = default;
  };

 public:
  static constexpr std::int32_t kRahmenMax = 1000;
  static constexpr std::int32_t kVariablenMax = 10000;

  // Nichts wird gesendet. Die Sitzung besitzt Gegenstelle, Verbindung und Prozess.
  static std::shared_ptr<DebugSitzung> Erzeuge(IDebugDienst& dienst, std::string name,
                                               protocol::DebugKonfiguration konfiguration,
                                               protocol::DebugAdapterStart start,
                                               std::unique_ptr<protocols::DapGegenstelle> gegenstelle,
                                               std::unique_ptr<base::Prozess> prozess = nullptr,
                                               std::shared_ptr<base::IBytestrom> verbindung = nullptr,
                                               std::shared_ptr<DebugSitzung> eltern = nullptr);
  DebugSitzung(Schluessel, IDebugDienst& dienst, std::string name, protocol::DebugKonfiguration konfiguration,
               protocol::DebugAdapterStart start, std::unique_ptr<protocols::DapGegenstelle> gegenstelle,
               std::unique_ptr<base::Prozess> prozess, std::shared_ptr<base::IBytestrom> verbindung,
               std::shared_ptr<DebugSitzung> eltern);
  DebugSitzung(const DebugSitzung&) = delete;
  DebugSitzung& operator=(const DebugSitzung&) = delete;
  ~DebugSitzung();

  SitzungsZustand Zustand() const;
  std::optional<protocols::DapHalt> Halt() const;
  std::optional<std::int32_t> Thread() const;
  std::vector<std::shared_ptr<DebugSitzung>> Kinder() const;
  protocols::DapFaehigkeiten Faehigkeiten() const;
  std::int32_t Laufnummer() const noexcept { return laufnummer_.load(std::memory_order_acquire); }
  std::int32_t HaltZaehler() const noexcept { return haltZaehler_.load(std::memory_order_acquire); }
  const std::string& Name() const noexcept { return name_; }
  const protocol::DebugKonfiguration& Konfiguration() const noexcept { return konfiguration_; }
  const protocol::DebugAdapterStart& Start() const noexcept { return start_; }
  std::shared_ptr<DebugSitzung> Eltern() const { return eltern_.lock(); }

  // Nichts bei Erfolg, sonst der Fehlertext; der Dienst beendet die Sitzung dann.
  base::Aufgabe<std::optional<std::string>> StarteAsync(std::stop_token token = {});

  base::Aufgabe<std::vector<protocols::DapThread>> ThreadsAsync(std::stop_token token = {});
  base::Aufgabe<std::vector<DebugRahmen>> RahmenAsync(std::optional<std::int32_t> thread, std::int32_t erster,
                                                      std::int32_t anzahl, std::stop_token token = {});
  base::Aufgabe<std::vector<protocols::DapBereich>> BereicheAsync(std::int32_t rahmen,
                                                                  std::optional<std::int32_t> laufnummer,
                                                                  std::stop_token token = {});
  base::Aufgabe<std::vector<protocols::DapVariable>> VariablenAsync(std::int32_t referenz, std::int32_t start,
                                                                    std::int32_t anzahl,
                                                                    std::stop_token token = {});
  base::Aufgabe<DebugAuswertung> AuswertenAsync(std::optional<std::string> ausdruck,
                                                std::optional<std::int32_t> rahmen, std::string kontext,
                                                std::stop_token token = {});
  base::Aufgabe<DebugAuswertung> SetzeVariableAsync(std::int32_t referenz, std::string name, std::string wert,
                                                    std::stop_token token = {});
  base::Aufgabe<std::optional<std::string>> QuelleAsync(std::int32_t referenz, std::stop_token token = {});
  base::Aufgabe<void> AnhaltenAsync(std::stop_token token = {});
  // "continue", "next", "stepIn", "stepOut".
  base::Aufgabe<void> LaufeAsync(std::string befehl, std::stop_token token = {});

  base::Aufgabe<DebugAuswertung> AntwortAsync(std::string befehl, protocols::RohJson argumente,
                                              std::stop_token token = {});
  // (beantwortet, body); nie ein Fehler für Ablehnung, Verlust oder Abbruch.
  base::Aufgabe<std::pair<bool, protocols::RohJson>> FrageAsync(std::string befehl,
                                                                protocols::RohJson argumente,
                                                                std::stop_token token = {});
  // Mit einer Frist von 3 Sekunden; die Antwort zählt nicht.
  base::Aufgabe<void> MitFristAsync(std::string befehl, protocols::RohJson argumente);

  // Beendet die Kinder, fragt den Adapter (mit beenden) nach "terminate" und "disconnect",
  // schließt die Verbindung und beendet den Prozess samt Nachkommen. Nur der erste Aufruf wirkt;
  // weitere warten auf ihn.
  base::Aufgabe<void> EndeAsync(bool beenden, std::optional<std::string> meldung = std::nullopt);
  base::Aufgabe<void> DisposeAsync() { return EndeAsync(true); }

  void FuegeKind(std::shared_ptr<DebugSitzung> kind);

  // Ohne Pfad (oder leer): alle Dateien. Scheitert nie an Fehlern des Adapters.
  base::Aufgabe<void> SendeHaltepunkteAsync(std::optional<std::string> pfad = std::nullopt);

  // Ein Quellpfad des Adapters als lokaler Pfad: Datei-URIs werden Pfade, andere Schemata nichts,
  // relative Pfade voll.
  static std::optional<std::string> Pfad(std::optional<std::string_view> text);
  // So lange ohne weitere Ausgabe, dann erscheint eine angefangene Zeile trotzdem (Fortschritt,
  // Eingabeaufforderungen).
  static constexpr std::chrono::milliseconds kAusgabeRuhe{100};

  base::Abonnierbar<DebugSitzung&>& Geaendert() noexcept { return geaendert_; }

 private:
  void MeldeAn();
  base::Aufgabe<void> KonfiguriereAsync();
  void Fortsetzen();
  // Nimmt die Ids auf, wenn die Laufnummer noch gilt; sonst false.
  bool Merke(std::int32_t laufnummer, std::set<std::int32_t> DebugSitzung::*menge,
             const std::vector<std::int32_t>& ids);
  base::Aufgabe<std::optional<std::int32_t>> ErsterThreadAsync(std::stop_token token);
  void Melde();

  void BeiHalt(const protocols::RohJson& body);
  void BeiAusgabe(const protocols::RohJson& body);
  // Schreibt den angefangenen Rest der Programmausgabe als Zeile; mit stand nur, wenn seitdem
  // keine Ausgabe kam.
  void SchliesseAusgabe(std::optional<std::uint64_t> stand = std::nullopt);
  void BeiEnde(const protocols::RohJson& body);
  void BeiHaltepunkt(const protocols::RohJson& body);
  base::Aufgabe<std::optional<protocols::RohJson>> BeiTerminal(protocols::RohJson argumente);
  base::Aufgabe<std::optional<protocols::RohJson>> BeiKindStart(protocols::RohJson argumente);

  IDebugDienst& dienst_;
  const std::string name_;
  const protocol::DebugKonfiguration konfiguration_;
  const protocol::DebugAdapterStart start_;
  const std::unique_ptr<protocols::DapGegenstelle> gegenstelle_;
  std::unique_ptr<base::Prozess> prozess_;  // nur EndeAsync
  const std::optional<pid_t> adapter_;      // der Prozess von prozess_, falls es ihn gibt
  const std::shared_ptr<base::IBytestrom> verbindung_;
  const std::weak_ptr<DebugSitzung> eltern_;
  base::Abonnement trennung_;

  std::mutex ausgabeSperre_;
  Ausgabefuge ausgabe_;             // unter ausgabeSperre_
  bool ausgabeGemeldet_ = false;    // unter ausgabeSperre_
  std::uint64_t ausgabeStand_ = 0;  // unter ausgabeSperre_: zählt die Ausgabe-Ereignisse

  mutable std::mutex sperre_;
  protocols::DapFaehigkeiten faehigkeiten_;
  SitzungsZustand zustand_ = SitzungsZustand::Startet;
  std::optional<protocols::DapHalt> halt_;
  std::optional<std::int32_t> thread_;
  std::set<std::int32_t> rahmen_;
  std::set<std::int32_t> referenzen_;
  std::vector<std::shared_ptr<DebugSitzung>> kinder_;
  bool konfiguriert_ = false;
  // Adapter-Id eines Haltepunkts → (gesendeter Pfad, Zeile ab 0).
  std::map<std::int32_t, std::pair<std::string, std::int32_t>> haltepunktIds_;
  // Schlüssel des Speichers → (gesendeter Pfad, Signatur).
  std::map<std::string, std::pair<std::string, std::string>> signaturen_;

  std::atomic<std::int32_t> laufnummer_{0};
  std::atomic<std::int32_t> haltZaehler_{0};
  std::atomic<bool> endet_{false};
  base::AufgabenQuelle<void> beendet_;
  base::AsyncSperre sendeSperre_;
  base::Ereignis<DebugSitzung&> geaendert_;
};

}  // namespace velmor::studio::core

#pragma once

// Der Client eines laufenden Sprachservers: der Handschlag, die angekündigten Fähigkeiten, die
// Dokumentmeldungen und die Anfragen, die der Editor stellt. Jede Anfrage ist ein Versuch: fehlt
// dem Server die Fähigkeit, ist die Verbindung fort oder antwortet er mit einem Fehler, kommt
// nichts zurück statt eines Fehlers, und der Editor zeigt eben nichts. Vor dem Handschlag bietet
// der Server nichts: keine Anfrage und keine Dokumentmeldung geht hinaus.
//
// Jede Anfrage hat ihr Tor (ServerFaehigkeiten::Bietet); "workspace/executeCommand" ist die
// einzige rohe Anfrage, die hindurchgeht, damit Erweiterungen den Server nicht an der IDE vorbei
// umsteuern.
//
// Threads: keine eigene Sperre. Die Fähigkeiten werden einmal im Handschlag ersetzt, bevor die
// Sprachdienste den Client als bereit herausgeben; danach nur gelesen. Anfragen von jedem Thread;
// ihre Aufgaben enden auf den Threads der Gegenstelle.

#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "base/Aufgabe.h"
#include "protocols/Dokumentsynchronisation.h"
#include "protocols/Lebenszyklus.h"
#include "protocols/Location.h"
#include "protocols/LspErgebnisse.h"
#include "protocols/RpcGegenstelle.h"
#include "protocols/ServerFaehigkeiten.h"
#include "studio/core/LspDokument.h"
#include "studio/protocol/Sprachrelais.h"

namespace velmor::studio::core {

class LspKunde {
 public:
  static constexpr std::string_view kClientName = "Velmor.Studio";
  // Die Fassung, die die IDE im Handschlag nennt.
  static constexpr std::string_view kVersion = "0.1.0";

  // Ohne Gegenstelle ArgumentNullFehler „gegenstelle“.
  LspKunde(std::shared_ptr<protocols::RpcGegenstelle> gegenstelle, std::string sprache);
  LspKunde(const LspKunde&) = delete;
  LspKunde& operator=(const LspKunde&) = delete;

  const std::string& Sprache() const noexcept { return sprache_; }
  const protocols::ServerFaehigkeiten& Faehigkeiten() const noexcept { return faehigkeiten_; }
  protocols::RpcGegenstelle& Gegenstelle() const noexcept { return *gegenstelle_; }
  // Ob der Server "didOpen" und "didClose" will.
  bool Oeffnet() const noexcept { return faehigkeiten_.WillOeffnenUndSchliessen(); }

  // Der Handschlag: "initialize" mit den Optionen der Erweiterung und dem Arbeitsordner als
  // Wurzel, dann "initialized". Fehler von "initialize" gehen an den Aufrufer.
  base::Aufgabe<void> InitialisiereAsync(const protocol::SprachStartParameter& start,
                                         std::optional<std::string> arbeitsordner,
                                         std::stop_token abbruch = {});
  // Die Parameter dieses Handschlags; für sich, damit sie ohne Server prüfbar sind.
  static protocols::InitialisierungsParameter Parameter(const protocol::SprachStartParameter& start,
                                                        const std::optional<std::string>& arbeitsordner);

  // ---- Dokumentmeldungen (ohne Dokument ArgumentNullFehler „dokument“) ---------------------
  void Geoeffnet(const LspDokument* dokument);
  // Ohne Änderungsliste ArgumentNullFehler „aenderungen“.
  void Geaendert(const LspDokument* dokument,
                 const std::vector<protocols::TextDocumentContentChangeEvent>* aenderungen);
  void Gespeichert(const LspDokument* dokument);
  // Ohne URI ArgumentNullFehler „uri“.
  void Geschlossen(const std::optional<std::string>& uri);

  // Reicht eine Meldung unverändert weiter; Parameter sind der Wert, wenn er Objekt oder Feld
  // ist, sonst {}.
  void Melde(std::string_view methode, const std::optional<protocols::RohJson>& wert);
  // Nur "workspace/executeCommand"; das Ergebnis, wie es kam.
  base::Aufgabe<std::optional<protocols::RohJson>> FrageRohAsync(std::string methode,
                                                                 std::optional<protocols::RohJson> wert,
                                                                 std::stop_token abbruch = {});

  // ---- Anfragen des Editors -----------------------------------------------------------------
  base::Aufgabe<std::optional<protocols::Vorschlagsliste>> VorschlaegeAsync(
      std::string uri, protocols::Position position, std::optional<std::string> ausloeser,
      std::stop_token abbruch = {});
  base::Aufgabe<std::optional<protocols::Diagnosenliste>> DiagnosenAbrufenAsync(std::string uri,
                                                                                std::stop_token abbruch = {});
  base::Aufgabe<std::optional<protocols::LspSignaturHilfe>> SignaturenAsync(std::string uri,
                                                                            protocols::Position position,
                                                                            std::stop_token abbruch = {});
  base::Aufgabe<std::optional<std::string>> HoverAsync(std::string uri, protocols::Position position,
                                                       std::stop_token abbruch = {});
  base::Aufgabe<std::optional<std::vector<protocols::Location>>> DefinitionAsync(
      std::string uri, protocols::Position position, std::stop_token abbruch = {});
  base::Aufgabe<std::optional<protocols::LspBearbeitung>> UmbenennenAsync(std::string uri,
                                                                          protocols::Position position,
                                                                          std::string neuerName,
                                                                          std::stop_token abbruch = {});
  base::Aufgabe<std::optional<std::vector<protocols::TextEdit>>> FormatierenAsync(
      std::string uri, std::int32_t tabweite, bool leerzeichen, std::stop_token abbruch = {});
  base::Aufgabe<std::optional<std::vector<std::int32_t>>> FarbenAsync(std::string uri,
                                                                      std::stop_token abbruch = {});

  // Das geordnete Ende: "shutdown" (Fehler und Abbruch zählen nicht), dann "exit". Ging noch kein
  // "initialize" hinaus, nur "exit": vor dem Handschlag nimmt ein Server keine Anfrage an, und ein
  // Handschlag danach unterbleibt (er endet mit AbgebrochenFehler).
  base::Aufgabe<void> StoppeAsync(std::stop_token abbruch = {});

  // Ob der Fehler einer vom Server kommt: Fehlerantwort, verworfene Gegenstelle, E/A-Fehler,
  // kaputtes JSON und, wenn gewünscht, ein Abbruch. Solche Fehler geben Anfragen als nichts.
  static bool IstServerProblem(const std::exception_ptr& fehler, bool mitAbbruch);

  // Der gemeinsame Weg jeder Anfrage: nichts, wenn das Tor zu oder die Gegenstelle getrennt ist
  // oder die Anfrage an einer Fehlerantwort, einem Abbruch, der verworfenen Gegenstelle, einem
  // E/A-Fehler oder kaputtem JSON scheitert; sonst das rohe Ergebnis (leer ohne "result").
  // Andere Fehler gehen weiter.
  base::Aufgabe<std::optional<protocols::RohJson>> FrageAsync(bool tor, std::string methode,
                                                              protocols::RohJson parameter,
                                                              std::stop_token abbruch);

 private:
  std::shared_ptr<protocols::RpcGegenstelle> gegenstelle_;
  const std::string sprache_;
  protocols::ServerFaehigkeiten faehigkeiten_;
  // Start und Stopp können auf verschiedenen Fäden laufen; die Sperre hält "initialize" vor
  // "shutdown" und verhindert ein "initialize" nach dem Stopp.
  std::mutex handschlagSperre_;
  bool initialisiert_ = false;
  bool gestoppt_ = false;
};

}  // namespace velmor::studio::core

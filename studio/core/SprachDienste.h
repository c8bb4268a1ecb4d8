#pragma once

// Die Sprachserver der IDE: höchstens ein Serverprozess je Sprache, gestartet im Auftrag der
// Erweiterung, der die Sprache gehört ("sprache/starten" über den Erweiterungshost), jeder mit seiner
// RpcGegenstelle und seinem LspKunde. Die Dienste kennen die offenen Dokumente je Sprache und melden
// sie dem Server, ziehen und speichern Diagnosen, beantworten die Anfragen des Servers
// (Konfiguration, Arbeitsbereichsänderungen, Auffrischen, Meldungen), reichen Meldungen zwischen
// Server und Erweiterung weiter, starten einen abgestürzten Server neu (zweimal in einer Minute,
// kein drittes Mal), schreiben seine Fehlerausgabe gekappt in einen eigenen Ausgabekanal und halten
// beim Schließen der IDE jeden Server an.
//
// Generationen: jede Verbindung und jeder Stopp zählt die Generation des Eintrags hoch. Der
// Handschlag und die Absturzbehandlung einer Verbindung tragen ihre Generation und tun nichts, wenn
// sie nicht mehr gilt; so ändert eine späte Trennung oder ein später Handschlag einer alten
// Verbindung nichts.
//
// Dokumente: jedes offene Dokument merkt sich, in welcher Generation "didOpen" hinausging und mit
// welcher Version. Eine Änderung geht nur an einen Server, der das Dokument schon kennt, und nur,
// wenn sie nicht schon im gesendeten Text steckt; so sieht ein Server weder "didChange" vor
// "didOpen" noch eine Änderung zweimal, auch wenn der Handschlag auf dem Pool "didOpen" schickt,
// während der Editor tippt.
//
// Gebrauch: nur als std::shared_ptr (make_shared), weil Abrufe, Handschlag, Absturzbehandlung und
// die Leser der Fehlerausgabe die Dienste über ihren Aufrufer hinaus brauchen. Oberfläche,
// Diagnosespeicher, Einstellungen, Uhr, Host und Register müssen die Dienste überleben.
//
// Threads: eine Sperre schützt die Einträge, jedes ihrer Felder und das Entsorgen; sie wird nie beim
// Warten, Senden oder Auslösen gehalten. Oeffne, Aendere, Speichere und Schliesse kommen vom
// UI-Thread; Meldungen eines Servers laufen auf dessen Lesethread, seine Anfragen und die des Hosts
// auf dem Pool, die Fehlerausgabe auf einem eigenen Leser. Ereignisse laufen nach der Sperre auf dem
// Thread, der änderte.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "base/Aufgabe.h"
#include "base/Ereignis.h"
#include "base/Uhr.h"
#include "protocols/Datensatz.h"
#include "protocols/LspErgebnisse.h"
#include "protocols/RpcGegenstelle.h"
#include "studio/core/DiagnosenSammlung.h"
#include "studio/core/IStudioOberflaeche.h"
#include "studio/core/LspDokument.h"
#include "studio/core/LspKunde.h"
#include "studio/protocol/Sprachrelais.h"

namespace velmor::base {
class Prozess;
}

namespace velmor::studio::core {

class Einstellungen;
class HostAnschluss;
class SprachRegister;

class SprachDienste : public std::enable_shared_from_this<SprachDienste> {
 public:
  // Nach so vielen Abstürzen im Fenster bleibt ein Server angehalten.
  static constexpr std::size_t kAbstuerzeMax = 3;
  static constexpr std::chrono::seconds kAbsturzFenster{60};
  // Abstand zwischen einer Änderung und dem Abruf ihrer Diagnosen.
  static constexpr std::chrono::milliseconds kAbrufVerzug{250};
  // Frist für "shutdown" und danach für das Ende des Prozesses.
  static constexpr std::chrono::seconds kStoppFrist{2};
  // Fehlerausgabe eines Servers: so viele Zeilen je Fenster, jede höchstens so lang.
  static constexpr std::int32_t kZeilenJeFenster = 1000;
  static constexpr std::chrono::seconds kZeilenFenster{60};
  static constexpr std::size_t kZeileMax = 4000;
  static constexpr std::size_t kDiagnosenMax = 10000;

  static constexpr std::string_view kGekuerztHinweis =
      "(weitere Ausgaben des Servers in dieser Minute gekürzt)";
  static constexpr std::string_view kAbsturzText = "Der Sprachserver ist abgestürzt und wird neu gestartet.";
  static constexpr std::string_view kKeinProzess = "Der Prozess startete nicht.";

  // Wendet eine Arbeitsbereichsänderung auf offene Dokumente und Dateien an; true, wenn sie galt.
  using Bearbeiter = std::function<base::Aufgabe<bool>(const protocols::LspBearbeitung&)>;

  // Ohne Oberfläche oder Diagnosespeicher ArgumentNullFehler „ui“ oder „diagnosen“. Die Uhr (ohne:
  // die Systemuhr) zählt Abstürze und die Fenster der Fehlerausgabe; Abrufverzug und Stoppfristen
  // laufen auf der Systemuhr.
  SprachDienste(IStudioOberflaeche* ui, DiagnosenSammlung* diagnosen,
                const Einstellungen* einstellungen = nullptr, const base::IUhr* uhr = nullptr);
  SprachDienste(const SprachDienste&) = delete;
  SprachDienste& operator=(const SprachDienste&) = delete;
  // Trennt jeden Server und tötet seine Gruppe sofort; DisposeAsync ist der geordnete Weg.
  ~SprachDienste();

  // Verbindet die Dienste mit dem Erweiterungshost (vor dessen Start) und dem Sprachregister; ohne
  // eines ArgumentNullFehler „host“ oder „register“.
  void Verbinde(HostAnschluss* host, const SprachRegister* register_);

  void SetzeArbeitsordner(std::optional<std::string> ordner);
  std::optional<std::string> Arbeitsordner() const;
  void BeiBearbeitung(Bearbeiter bearbeiter);

  // ---- Dokumente (UI-Thread) ----------------------------------------------------------------
  // Ohne Dokument ArgumentNullFehler „dokument“.
  void Oeffne(std::shared_ptr<LspDokument> dokument);
  void Aendere(const std::shared_ptr<LspDokument>& dokument,
               const std::vector<protocols::TextDocumentContentChangeEvent>& aenderungen);
  void Speichere(const std::shared_ptr<LspDokument>& dokument);
  void Schliesse(const std::shared_ptr<LspDokument>& dokument);

  // Der Client der Sprache, wenn ihr Server bereit ist.
  std::shared_ptr<LspKunde> Kunde(std::string_view sprache) const;

  // ---- Server -------------------------------------------------------------------------------
  // Startet (oder ersetzt) den Server der Sprache; nichts heißt gestartet, ein Text nennt, warum
  // nicht. Ohne Datensatz ArgumentNullFehler „start“.
  base::Aufgabe<protocols::Textwert> StarteAsync(std::optional<protocol::SprachStartParameter> start);
  // Startet mit dem gemerkten Datensatz neu; nichts für eine Sprache ohne Start.
  base::Aufgabe<void> NeuStartenAsync(std::string sprache);
  // Reicht "workspace/executeCommand" einer Erweiterung an einen bereiten Server; sonst nichts.
  base::Aufgabe<std::optional<protocols::RohJson>> FrageAsync(std::string sprache, std::string methode,
                                                              std::optional<protocols::RohJson> wert,
                                                              std::stop_token abbruch = {});
  // "Sprache: " und der Name der Sprache aus dem Register, sonst ihre Kennung.
  std::string KanalVon(std::string_view sprache) const;
  // Hält jeden Server an, einen nach dem anderen; danach wird kein Start mehr angenommen.
  base::Aufgabe<void> DisposeAsync();

  // Die Prozesskennung des laufenden Servers der Sprache.
  std::optional<int> Pid(std::string_view sprache) const;
  // Zustandstext und Grund der Sprache; leer ohne Eintrag.
  std::pair<std::string, protocols::Textwert> Zustand(std::string_view sprache) const;

  // ---- Ereignisse ---------------------------------------------------------------------------
  // Sprache, Zustand, Grund.
  base::Abonnierbar<const std::string&, const std::string&, const protocols::Textwert&>&
  ZustandGeaendert() noexcept {
    return zustandGeaendert_;
  }
  // Sprache, Methode, Parameter: eine Meldung des Servers, die keinen eigenen Behandler hat.
  base::Abonnierbar<const std::string&, const std::string&, const std::optional<protocols::RohJson>&>&
  Gemeldet() noexcept {
    return gemeldet_;
  }

  // Trägt die Behandler der Meldungen und Anfragen eines Servers an seiner Gegenstelle ein.
  void MeldeAn(protocols::RpcGegenstelle& gegenstelle, const std::string& sprache);
  // Eine Zeile der Fehlerausgabe, einer Protokollmeldung oder des Protokolls der Gegenstelle: durch
  // das gemeinsame Minutenbudget des Servers in seinen Kanal.
  void Stderr(const std::string& sprache, std::string zeile);

 private:
  // Ein offenes Dokument und was sein Server schon von ihm weiß.
  struct Offen {
    explicit Offen(std::shared_ptr<LspDokument> d) : dokument(std::move(d)) {}
    const std::shared_ptr<LspDokument> dokument;
    // Hält Prüfen und Senden eines Dokuments beieinander; nur kurz, denn Senden wartet nie.
    std::mutex senden;
    std::uint32_t generation = 0;  // (S) in der "didOpen" hinausging; 0: noch nie
    std::int32_t version = 0;      // (S) die Version, die der Server zuletzt bekam
    bool geschlossen = false;      // (S)
  };

  struct Eintrag {
    explicit Eintrag(std::string s) : Sprache(std::move(s)) {}
    const std::string Sprache;
    // Alles Weitere unter der Sperre der Dienste.
    std::optional<protocol::SprachStartParameter> start;
    std::shared_ptr<base::Prozess> prozess;
    std::shared_ptr<protocols::RpcGegenstelle> gegenstelle;
    std::shared_ptr<LspKunde> kunde;
    base::Abonnement getrennt;
    bool bereit = false;
    bool stoppt = false;
    std::uint32_t generation = 0;
    std::string zustand;
    protocols::Textwert grund;
    std::vector<base::WandZeit> abstuerze;
    std::vector<std::shared_ptr<Offen>> offen;
    base::MonotonZeit fensterBeginn{};
    std::int32_t fensterZeilen = 0;
  };

  // Offenes Dokument, Client und Generation, wenn der Server der Sprache bereit ist und das
  // Dokument kennt; sonst ohne offen.
  struct Beim {
    std::shared_ptr<Offen> offen;
    std::shared_ptr<LspKunde> kunde;
    std::uint32_t generation = 0;
  };
  Beim BeimBereiten(const LspDokument& dokument) const;

  std::shared_ptr<Eintrag> EintragFuer(const std::string& sprache);  // unter sperre_
  std::shared_ptr<Eintrag> Finde(std::string_view sprache) const;    // unter sperre_
  std::shared_ptr<SprachDienste> Selbst();

  protocols::Textwert Verbinde(const std::shared_ptr<Eintrag>& eintrag, bool neustart);
  static base::Aufgabe<void> InitialisiereAsync(std::weak_ptr<SprachDienste> schwach,
                                                std::shared_ptr<Eintrag> eintrag,
                                                std::shared_ptr<LspKunde> kunde, std::uint32_t generation,
                                                bool neustart);
  static base::Aufgabe<void> ZieheDiagnosenAsync(std::weak_ptr<SprachDienste> schwach,
                                                 std::shared_ptr<LspKunde> kunde,
                                                 std::shared_ptr<LspDokument> dokument);
  static base::Aufgabe<void> BeiTrennungAsync(std::weak_ptr<SprachDienste> schwach,
                                              std::shared_ptr<Eintrag> eintrag, std::uint32_t generation);
  static base::Aufgabe<void> StoppeAsync(std::shared_ptr<SprachDienste> selbst,
                                         std::shared_ptr<Eintrag> eintrag);
  static base::Aufgabe<protocols::RohJson> WendeAnAsync(std::weak_ptr<SprachDienste> schwach,
                                                        protocols::RohJson parameter);
  static base::Aufgabe<protocols::Textwert> StarteGeprueftAsync(std::shared_ptr<SprachDienste> selbst,
                                                                protocol::SprachStartParameter start);

  // Schickt "didOpen", wenn das Dokument dem Client dieser Generation noch fehlt, und zieht dann
  // seine Diagnosen.
  void SendeOeffnen(const std::shared_ptr<Offen>& offen, const std::shared_ptr<LspKunde>& kunde,
                    std::uint32_t generation);
  void Ziehe(const std::shared_ptr<LspKunde>& kunde, const std::shared_ptr<LspDokument>& dokument);
  void SetzeZustand(const std::shared_ptr<Eintrag>& eintrag, std::string_view zustand,
                    protocols::Textwert grund);
  void SchreibeKanal(std::string_view sprache, std::string text);
  std::optional<std::string> Besitzer(std::string_view sprache) const;
  // Der Name der Sprache aus dem Register, sonst ihre Kennung.
  std::string NameVon(std::string_view sprache) const;

  IStudioOberflaeche& ui_;
  DiagnosenSammlung& diagnosen_;
  const Einstellungen* const einstellungen_;
  const base::IUhr& uhr_;
  std::atomic<const SprachRegister*> register_{nullptr};

  mutable std::mutex sperre_;
  std::map<std::string, std::shared_ptr<Eintrag>, std::less<>> eintraege_;  // (L)
  std::optional<std::string> arbeitsordner_;                                // (L)
  Bearbeiter bearbeiter_;                                                   // (L)
  bool entsorgt_ = false;                                                   // (L)

  base::Ereignis<const std::string&, const std::string&, const protocols::Textwert&> zustandGeaendert_;
  base::Ereignis<const std::string&, const std::string&, const std::optional<protocols::RohJson>&> gemeldet_;
  std::vector<base::Abonnement> hostAbos_;
};

}  // namespace velmor::studio::core

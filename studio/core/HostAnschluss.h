#pragma once

// Die eine Verbindung zum Erweiterungshost, die Erweiterungsverwaltung, Sprachdienste und
// Debugdienst teilen. Sie besitzt den Kindprozess des Hosts (eine eigene Prozessgruppe) und die
// eine RpcGegenstelle über seiner Standardein- und -ausgabe, hält die Menge der aktivierten
// Erweiterungen, startet den Host nach einem Absturz neu und aktiviert dieselben Erweiterungen in
// ihrer Folge wieder, gibt nach dem dritten Absturz binnen einer Minute für immer auf und hält den
// Host an, wenn die IDE schließt.
//
// Die Verbindung ist eine Quelle (base::AufgabenQuelle) der aktuellen Gegenstelle: offen, bis der
// Host "host/laden" beantwortet hat, dann fertig mit der Gegenstelle, oder gescheitert mit dem
// Fehler des Starts. Ein Absturz ersetzt sie durch eine neue, offene. Wer mit dem Host spricht,
// wartet zuerst auf sie, ohne Frist: Aufrufe vor dem Start und während eines Neustarts warten, bis
// der Host da ist.
//
// Gebrauch: nur als std::shared_ptr (make_shared), weil Neustarts und die Behandler der Gegenstelle
// den Anschluss über ihren Aufrufer hinaus brauchen. Oberfläche und Befehlsregister müssen den
// Anschluss überleben. Die fünf Behandlerplätze werden vor StarteAsync gefüllt; danach sind sie
// fest und werden von Pool-Threads ohne weitere Absprache gelesen.
//
// Threads: die Sperre schützt Aktivierungen, Absturzzeiten, Prozess, Verbindung und die beiden
// Zustände; sie wird nie beim Warten, Senden oder Auslösen gehalten. Getrennt kommt auf dem
// Lesethread der Gegenstelle; der Neustart läuft danach auf dem Pool. Ereignisse laufen auf dem
// Thread, der die Arbeit beendet: Aktiviert auf dem der Antwort, Neugestartet und HostAngehalten auf
// dem des Neustarts, die drei Ereignisse der Meldungen des Hosts auf dem Lesethread.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "base/Aufgabe.h"
#include "base/Ereignis.h"
#include "base/Uhr.h"
#include "protocols/RpcGegenstelle.h"
#include "studio/core/BefehlsRegister.h"
#include "studio/core/IStudioOberflaeche.h"
#include "studio/protocol/DatenWert.h"
#include "studio/protocol/Hostmethoden.h"
#include "studio/protocol/Manifest.h"
#include "studio/protocol/StudioJson.h"

namespace velmor::base {
class Prozess;
}

namespace velmor::studio::core {

class HostAnschluss : public std::enable_shared_from_this<HostAnschluss> {
 public:
  using Gegenstelle = std::shared_ptr<protocols::RpcGegenstelle>;

  // Der Kanal der Ausgabe, in den die Fehlerausgabe des Hosts und die Meldungen des Anschlusses gehen.
  static constexpr std::string_view kKanal = "Erweiterungs-Host";
  // Ein Host, der als Bibliothek der Laufzeit kommt, startet über deren Starter: die Endung zählt
  // ohne Rücksicht auf Groß und Klein, der Starter steht in der Variablen oder auf dem Suchpfad.
  static constexpr std::string_view kLaufzeitEndung = ".dll";
  static constexpr std::string_view kStarterVariable = "DOTNET_HOST_PATH";
  static constexpr std::string_view kStarterName = "dotnet";
  // Nach so vielen Abstürzen im Fenster bleibt der Host angehalten.
  static constexpr std::size_t kAbstuerzeMax = 3;
  static constexpr std::chrono::seconds kAbsturzFenster{60};
  // So lange darf der Host nach dem Schließen seiner Eingabe zum Enden brauchen.
  static constexpr std::chrono::seconds kEndeFrist{5};

  static constexpr std::string_view kAngehaltenText =
      "Der Erweiterungs-Host wurde nach 3 Abstürzen angehalten.";
  static constexpr std::string_view kStartFehlerText = "Der Erweiterungs-Host liess sich nicht starten: ";
  static constexpr std::string_view kAbsturzText =
      "Der Erweiterungs-Host ist abgestürzt und wird neu gestartet.";
  static constexpr std::string_view kKeineSprachserver = "Velmor.Studio startet keine Sprachserver.";
  static constexpr std::string_view kKeinDebugAdapter = "Kein Debug-Adapter.";
  static constexpr std::string_view kAdapterUnbrauchbar = "Der Adapter der Erweiterung ist unbrauchbar: ";
  // Die eine Methode, die "sprache/fragen" an die Sprachdienste weiterreicht.
  static constexpr std::string_view kBefehlsMethode = "workspace/executeCommand";

  // Die Behandlerplätze der anderen Dienste.
  using SprachStartBehandler = std::function<base::Aufgabe<protocols::Textwert>(
      const protocol::SprachStartParameter&, std::stop_token)>;
  using SprachMeldungBehandler = std::function<void(const protocol::SprachMeldungParameter&)>;
  using SprachFrageBehandler = std::function<base::Aufgabe<std::optional<protocols::RohJson>>(
      const protocol::SprachFrageParameter&, std::stop_token)>;
  using EinstellungBehandler = std::function<protocols::Textwert(const std::string& schluessel)>;
  using AnsichtOeffnenBehandler =
      std::function<base::Aufgabe<protocols::Textwert>(const protocol::OeffnenParameter&)>;
  // Erhält je Problem der geprüften Listen eine Zeile "erweiterung: problem".
  using Problemrueckruf = std::function<void(const std::string& problem)>;

  // Ohne Hostpfad, Oberfläche oder Befehlsregister ArgumentNullFehler „hostPfad“, „ui“ oder
  // „befehle“. Ohne Uhr gilt die Systemuhr; eine Uhr muss den Anschluss überleben. Startet nichts.
  HostAnschluss(std::string hostPfad, IStudioOberflaeche* ui, BefehlsRegister* befehle,
                const base::IUhr* uhr = nullptr);
  HostAnschluss(const HostAnschluss&) = delete;
  HostAnschluss& operator=(const HostAnschluss&) = delete;
  // Trennt und tötet einen noch laufenden Host sofort; DisposeAsync ist der geordnete Weg.
  ~HostAnschluss();

  // ---- Behandlerplätze (vor StarteAsync; danach UngueltigeOperationFehler) ------------------
  void BeiSprachStart(SprachStartBehandler behandler);
  void BeiSprachMeldung(SprachMeldungBehandler behandler);
  void BeiSprachFrage(SprachFrageBehandler behandler);
  void BeiEinstellung(EinstellungBehandler behandler);
  void BeiAnsichtOeffnen(AnsichtOeffnenBehandler behandler);
  bool HatBeiEinstellung() const;

  // ---- Lebenslauf -----------------------------------------------------------------------------

  // Merkt sich beides und startet den Host; endet, wenn er "host/laden" beantwortet hat. Ohne
  // Liste ArgumentNullFehler „erweiterungen“. Jeder Fehler lässt auch die Verbindung scheitern,
  // so dass alle Wartenden ihn sehen.
  base::Aufgabe<void> StarteAsync(std::optional<std::vector<protocol::Manifest>> erweiterungen,
                                  std::optional<std::string> arbeitsordner);
  // Die aktuelle Verbindung; nach dem endgültigen Anhalten sofort JsonRpcFehler -32099.
  base::Aufgabe<Gegenstelle> VerbindungAsync() const;
  // Schickt "host/aktivieren"; Ok true nimmt die Kennung in die Menge der aktiven auf (und löst
  // Aktiviert beim ersten Mal je Prozess aus). Eine Antwort ohne Ergebnis scheitert.
  base::Aufgabe<protocol::Ergebnis> AktiviereAsync(std::string id);
  bool IstAktiv(std::string_view id) const;
  // true, sobald der Host nach zu vielen Abstürzen für immer angehalten ist.
  bool IstAngehalten() const;
  // Hält den Host an: trennt, wartet bis zu kEndeFrist auf sein Ende, tötet sonst seine Gruppe.
  // Startet nie einen Neustart; danach scheitert jede Anfrage mit -32099.
  base::Aufgabe<void> DisposeAsync();
  // Wie oft der Host nach einem Absturz neu gestartet wurde.
  std::int32_t Neustarts() const noexcept { return neustarts_.load(std::memory_order_acquire); }

  // Sendet eine Meldung nur, wenn die Verbindung steht und die Gegenstelle nicht getrennt ist;
  // sonst fällt sie still weg.
  template <class P>
  void Melde(std::string_view methode, const P& parameter, const protocols::Vertrag<P>& vertrag) {
    if (Gegenstelle g = Verbunden(); g && !g->IstGetrennt())
      g->Melde(methode, parameter, vertrag);
  }

  // ---- Anfragen an den Host -------------------------------------------------------------------

  // Das Ergebnis wird nicht ausgewertet; eine Fehlerantwort lässt die Aufgabe scheitern.
  base::Aufgabe<void> FuehreAusAsync(std::string befehl, std::vector<std::string> argumente);
  // Die Aufgaben aller oder einer Erweiterung, je Erweiterung geprüft; Probleme gehen an fehler,
  // nie als Fehler. Ohne Rückruf ArgumentNullFehler „fehler“.
  base::Aufgabe<std::vector<protocol::AufgabenEintrag>> AufgabenAsync(Problemrueckruf fehler,
                                                                      protocols::Textwert erweiterung,
                                                                      std::stop_token abbruch = {});
  base::Aufgabe<std::vector<protocol::StartprofilEintrag>> StartprofileAsync(Problemrueckruf fehler,
                                                                             protocols::Textwert erweiterung,
                                                                             std::stop_token abbruch = {});
  // Scheitert nie (außer ohne Erweiterung oder Konfiguration: ArgumentNullFehler „erweiterung“,
  // „konfiguration“): jedes Problem steht im Fehler eines Ergebnisses ohne Start.
  base::Aufgabe<protocol::DebugAdapterErgebnis> DebugAdapterAsync(
      protocols::Textwert erweiterung, protocols::Verweis<protocol::DebugKonfiguration> konfiguration,
      std::stop_token abbruch = {});
  base::Aufgabe<std::vector<protocols::Verweis<protocol::BaumKnoten>>> KinderAsync(
      std::string ansicht, protocols::Textwert knoten, std::stop_token abbruch = {});
  // Nichts, wenn der Host angehalten oder die Gegenstelle getrennt ist (-32099).
  base::Aufgabe<std::optional<protocol::InhaltErgebnis>> InhaltAsync(std::string ansicht, std::string instanz,
                                                                     std::string argument,
                                                                     std::stop_token abbruch = {});

  // ---- Meldungen an den Host ------------------------------------------------------------------
  void MeldeEingabe(const protocol::DatenParameter& parameter);
  void MeldeEreignis(const protocol::EreignisParameter& parameter);
  void MeldeGeschlossen(std::string instanz);
  // Merkt sich den Ordner für den nächsten Start und meldet ihn, wenn die Verbindung steht.
  void MeldeArbeitsordner(protocols::Textwert ordner);
  void MeldeSprachZustand(const protocol::SprachZustandParameter& parameter);
  void MeldeSprachMeldung(const protocol::SprachMeldungParameter& parameter);

  // Trägt alle Behandler der Anfragen und Meldungen des Hosts an der Gegenstelle ein.
  void MeldeBehandlerAn(protocols::RpcGegenstelle& gegenstelle);

  // ---- Ereignisse -----------------------------------------------------------------------------
  base::Abonnierbar<std::int32_t>& Neugestartet() noexcept { return neugestartet_; }
  base::Abonnierbar<const std::string&>& Aktiviert() noexcept { return aktiviert_; }
  base::Abonnierbar<const std::string&>& AufgabenGeaendert() noexcept { return aufgabenGeaendert_; }
  base::Abonnierbar<const protocol::DatenParameter&>& DatenGesetzt() noexcept { return datenGesetzt_; }
  base::Abonnierbar<const std::string&, const std::optional<protocol::DatenWert>&>&
  KontextGesetzt() noexcept {
    return kontextGesetzt_;
  }
  base::Abonnierbar<>& HostAngehalten() noexcept { return hostAngehalten_; }

  // Tötet die Gruppe des Prozesses samt allen Nachkommen; Fehler zählen nicht.
  static void ToeteLeise(base::Prozess& prozess) noexcept;

 private:
  struct Plaetze {
    SprachStartBehandler sprachStart;
    SprachMeldungBehandler sprachMeldung;
    SprachFrageBehandler sprachFrage;
    EinstellungBehandler einstellung;
    AnsichtOeffnenBehandler ansichtOeffnen;
  };
  // Eine gestartete Gegenstelle mit ihrem Abonnement von Getrennt.
  struct Leitung {
    Gegenstelle gegenstelle;
    base::Abonnement getrennt;
  };

  base::Aufgabe<void> VerbindeAsync(std::shared_ptr<HostAnschluss> selbst);
  void BeiTrennung(const protocols::RpcGegenstelle* gegenstelle);
  static base::Aufgabe<void> NachTrennungAsync(std::shared_ptr<HostAnschluss> selbst,
                                               std::shared_ptr<Leitung> alt, std::vector<std::string> aktive,
                                               bool angehalten, base::AufgabenQuelle<Gegenstelle> neu);
  Gegenstelle Verbunden() const;
  std::shared_ptr<const Plaetze> LiesPlaetze() const;
  void SetzePlatz(const std::function<void(Plaetze&)>& setze);
  std::shared_ptr<HostAnschluss> Selbst();
  void SchreibeKanal(std::string text);

  const std::string hostPfad_;
  IStudioOberflaeche& ui_;
  BefehlsRegister& befehle_;
  const base::IUhr& uhr_;

  mutable std::mutex sperre_;
  std::vector<std::string> aktiv_;                // (L) in der Folge der Aktivierung
  std::vector<base::WandZeit> abstuerze_;         // (L)
  base::AufgabenQuelle<Gegenstelle> verbindung_;  // (L)
  std::shared_ptr<Leitung> leitung_;              // (L) die jüngste gestartete Gegenstelle
  Gegenstelle verbunden_;                         // (L) gesetzt, solange verbindung_ mit ihr fertig ist
  std::uint64_t generation_ = 0;                  // (L) zählt jedes Ersetzen von verbindung_
  std::shared_ptr<base::Prozess> prozess_;        // (L)
  std::vector<protocol::Manifest> manifeste_;     // (L)
  std::optional<std::string> arbeitsordner_;      // (L)
  bool gestartet_ = false;                        // (L)
  bool entsorgt_ = false;                         // (L)
  bool angehalten_ = false;                       // (L)
  std::shared_ptr<const Plaetze> plaetze_;        // (L) nach dem Start fest
  std::atomic<std::int32_t> neustarts_{0};
  std::vector<std::thread> warter_;  // (L) die Threads, die auf das Ende eines Hosts warten

  base::Ereignis<std::int32_t> neugestartet_;
  base::Ereignis<const std::string&> aktiviert_;
  base::Ereignis<const std::string&> aufgabenGeaendert_;
  base::Ereignis<const protocol::DatenParameter&> datenGesetzt_;
  base::Ereignis<const std::string&, const std::optional<protocol::DatenWert>&> kontextGesetzt_;
  base::Ereignis<> hostAngehalten_;
};

}  // namespace velmor::studio::core

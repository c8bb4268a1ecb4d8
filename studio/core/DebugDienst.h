#pragma once

// Vom Startprofil zur laufenden Debug-Sitzung: die Erweiterung, die den Debugger der Konfiguration
// anmeldet, wird aktiviert und über den Host nach ihrem Adapter gefragt; der Dienst startet dessen
// Prozess ohne Shell und spricht mit ihm über seine Standardkanäle oder über seinen TCP-Port an
// 127.0.0.1. Er hält die Liste der Sitzungen (eine oberste und die Kind-Sitzungen, die Adapter mit
// "startDebugging" verlangen), die aktive Sitzung, die Marken der Haltepunkte, solange Sitzungen
// leben, und schreibt die Debug-Ausgabe gedrosselt in den Kanal „Debuggen“.
//
// Startfehler sind Ergebnisse, keine Fehler: StarteAsync endet mit einem deutschen Text oder mit
// nichts, wenn die Sitzung läuft.
//
// Der TCP-Port eines Adapters ist kein Ausweis: jeder Prozess des Rechners könnte an ihm hören.
// Eine Verbindung gilt darum nur, wenn der hörende Socket dem Benutzer gehört, unter dem die IDE
// läuft, und, wenn der Dienst den Adapter selbst gestartet hat, von diesem Prozess oder einem
// seiner Nachkommen offen gehalten wird. Schließt der Adapter seinen Hörer gleich nach der ersten
// Verbindung, gilt der Befund unmittelbar vor dem Verbinden.
//
// Threads: eine Sperre schützt Liste, aktive Sitzung und die Marke „ein Start läuft“; sie wird nie
// über ein Warten, beim Auslösen von Geaendert oder beim Aufruf des Haltepunktspeichers gehalten.
// Geaendert kommt auf dem Thread, der änderte. Der Dienst muss seine Sitzungen überleben:
// DisposeAsync vor dem Abbau.

#include <sys/types.h>

#include <chrono>
#include <functional>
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
#include "studio/core/AufgabenDienst.h"
#include "studio/core/IDebugDienst.h"
#include "studio/protocol/Aufgaben.h"

namespace velmor::base {
class Datenstrom;
class Prozess;
}  // namespace velmor::base

namespace velmor::studio::core {

class DebugSitzung;
class ErweiterungsVerwaltung;

class DebugDienst final : public IDebugDienst {
 public:
  static constexpr std::string_view kKanal = "Debuggen";
  static constexpr std::string_view kAktivierung = "debuggen:";
  static constexpr std::chrono::seconds kPortFrist{10};
  static constexpr std::chrono::milliseconds kPortPause{100};
  // So lange wartet eine Zeile der Standardausgabe eines Adapters am Port, ob der Adapter sie als
  // Ereignis meldet.
  static constexpr std::chrono::milliseconds kZurueckhalten{300};
  static constexpr std::string_view kLaeuftSchon = "Eine Debug-Sitzung läuft schon.";
  static constexpr std::string_view kNichtsGestartet = "Es wurde noch nichts gestartet.";
  static constexpr std::string_view kStartFehler = "Der Debug-Adapter liess sich nicht starten: ";
  static constexpr std::string_view kKindFehler = "Die Kind-Sitzung liess sich nicht starten: ";

  using Ergebnis = std::optional<std::string>;
  using VorStartHaken =
      std::function<base::Aufgabe<Ergebnis>(const protocol::StartprofilEintrag& eintrag, std::stop_token)>;

  // Ohne Verwaltung, Speicher oder Oberfläche ArgumentNullFehler „verwaltung“, „haltepunkte“,
  // „oberflaeche“. Ohne Uhr die Systemuhr; alle müssen den Dienst überleben.
  DebugDienst(ErweiterungsVerwaltung* verwaltung, core::Haltepunkte* haltepunkte,
              IStudioOberflaeche* oberflaeche, const base::IUhr* uhr = nullptr);
  DebugDienst(const DebugDienst&) = delete;
  DebugDienst& operator=(const DebugDienst&) = delete;
  ~DebugDienst() override;

  // Ohne Eintrag ArgumentNullFehler „eintrag“.
  base::Aufgabe<Ergebnis> StarteAsync(protocols::Verweis<protocol::StartprofilEintrag> eintrag,
                                      std::stop_token abbruch = {});
  base::Aufgabe<Ergebnis> NeuStartenAsync();
  // Beendet jede oberste Sitzung nacheinander mit "terminate" und "disconnect"; Kinder beenden
  // ihre Eltern.
  base::Aufgabe<void> BeendenAsync();
  base::Aufgabe<void> DisposeAsync() { return BeendenAsync(); }

  // Läuft vor jedem Start nach der Prüfung auf laufende Sitzungen; ein Text ist das Ergebnis.
  void VorStart(VorStartHaken haken);

  std::shared_ptr<DebugSitzung> Aktive() const;
  std::vector<std::shared_ptr<DebugSitzung>> Sitzungen() const;
  base::Abonnierbar<>& Geaendert() noexcept { return geaendert_; }

  // IDebugDienst
  void Schreibe(std::string text) override;
  void AusgabeUeberEreignisse(pid_t adapter) override;
  base::Aufgabe<void> StarteKindAsync(std::shared_ptr<DebugSitzung> eltern,
                                      protocols::DapStartAnfrage anfrage) override;
  bool GiltFuer(std::string_view typ, std::string_view pfad) override;
  core::Haltepunkte& Haltepunkte() override { return haltepunkte_; }
  IStudioOberflaeche& Oberflaeche() override { return oberflaeche_; }

  // Der Hinweis an Stelle der ersten Zeile über der Grenze einer Minute.
  static std::string Hinweis();

 private:
  struct Eintrag;
  struct Anker;

  base::Aufgabe<Ergebnis> VerbindeErsteAsync(std::string name, protocol::DebugKonfiguration konfiguration,
                                             protocol::DebugAdapterStart start, std::stop_token abbruch);
  // adapter: der Prozess, dessen Hörer eine Verbindung annehmen darf, wenn der Dienst keinen eigenen
  // startet (Kind-Sitzungen am Port der Eltern).
  base::Aufgabe<Ergebnis> VerbindeAsync(std::string name, protocol::DebugKonfiguration konfiguration,
                                        protocol::DebugAdapterStart start,
                                        std::shared_ptr<DebugSitzung> eltern, std::optional<pid_t> adapter,
                                        std::stop_token abbruch);
  std::unique_ptr<base::Prozess> StarteProzess(const protocol::DebugAdapterStart& start);
  base::Aufgabe<std::shared_ptr<base::Datenstrom>> VerbindeTcpAsync(std::int32_t port, base::Prozess* prozess,
                                                                    std::optional<pid_t> adapter,
                                                                    std::stop_token abbruch);
  static void Toete(std::unique_ptr<base::Prozess>& prozess) noexcept;
  void BeiAenderung(DebugSitzung& sitzung);
  void Melde();
  std::optional<pid_t> AdapterVon(const DebugSitzung* sitzung) const;

  ErweiterungsVerwaltung& verwaltung_;
  core::Haltepunkte& haltepunkte_;
  IStudioOberflaeche& oberflaeche_;
  const base::IUhr& uhr_;
  AufgabenDienst::Drossel drossel_;
  // Lesethreads der Adapterausgabe schreiben nur, solange der Dienst lebt.
  std::shared_ptr<Anker> anker_;

  mutable std::mutex sperre_;
  std::vector<Eintrag> sitzungen_;
  std::shared_ptr<DebugSitzung> aktive_;
  bool startet_ = false;
  protocols::Verweis<protocol::StartprofilEintrag> letzter_;
  VorStartHaken vorStart_;

  base::Ereignis<> geaendert_;
  base::Abonnement haltepunkteAbo_;
};

}  // namespace velmor::studio::core

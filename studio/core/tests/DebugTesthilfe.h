#pragma once

// Für Tests der Debug-Sitzung:
//
// TestDebugDienst steht für den Dienst, dem Sitzungen gehören: er sammelt die Debug-Ausgabe,
// zeichnet Starts von Kind-Sitzungen auf, beantwortet GiltFuer aus einer Menge von Endungen, die
// der Debugger nicht nimmt, und hält einen echten Haltepunktspeicher und eine TestOberflaeche.
//
// Ersatzadapter spielt einen Debug-Adapter über einem Socketpaar: der Test liest jede Anfrage
// (Naechste) und antwortet, sendet Ereignisse und Gegenanfragen, wann er will.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "base/JsonLeser.h"
#include "base/JsonSchreiber.h"
#include "base/JsonWert.h"
#include "base/Prozess.h"
#include "protocols/DapGegenstelle.h"
#include "protocols/tests/RpcTesthilfe.h"
#include "studio/core/DebugSitzung.h"
#include "studio/core/Haltepunkte.h"
#include "studio/core/tests/TestOberflaeche.h"

namespace velmor::studio::core::testhilfe {

class TestDebugDienst final : public IDebugDienst {
 public:
  explicit TestDebugDienst(test::TestUiThread& ui) : oberflaeche_(ui) {}

  void Schreibe(std::string text) override {
    std::lock_guard sperre(sperre_);
    ausgabe_ += text;
    neu_.notify_all();
  }
  base::Aufgabe<void> StarteKindAsync(std::shared_ptr<DebugSitzung> eltern,
                                      protocols::DapStartAnfrage anfrage) override {
    std::lock_guard sperre(sperre_);
    kindStarts_.push_back({eltern.get(), anfrage.Anfrage, anfrage.Konfiguration.AlsText()});
    neu_.notify_all();
    return base::Aufgabe<void>::Fertig();
  }
  bool GiltFuer(std::string_view, std::string_view pfad) override {
    std::lock_guard sperre(sperre_);
    for (const auto& endung : fremd_)
      if (pfad.ends_with(endung))
        return false;
    return true;
  }
  core::Haltepunkte& Haltepunkte() override { return haltepunkte_; }
  IStudioOberflaeche& Oberflaeche() override { return oberflaeche_; }
  test::TestOberflaeche& Test() { return oberflaeche_; }

  // Wie der Dienst: jede Änderung des Speichers geht an die Sitzung, ohne auf sie zu warten.
  void Folge(const std::shared_ptr<DebugSitzung>& sitzung) {
    std::weak_ptr<DebugSitzung> schwach = sitzung;
    abos_.push_back(haltepunkte_.Geaendert().Abonniere([schwach](const std::string& pfad) {
      if (auto s = schwach.lock())
        (void)s->SendeHaltepunkteAsync(pfad);
    }));
  }
  void NimmNicht(std::string endung) {
    std::lock_guard sperre(sperre_);
    fremd_.insert(std::move(endung));
  }
  std::string Ausgabe() const {
    std::lock_guard sperre(sperre_);
    return ausgabe_;
  }
  // Wartet begrenzt, bis die Ausgabe text enthält.
  bool WarteAufAusgabe(std::string_view text, std::chrono::seconds frist = std::chrono::seconds(30)) const {
    std::unique_lock sperre(sperre_);
    return neu_.wait_for(sperre, frist, [&] { return ausgabe_.find(text) != std::string::npos; });
  }
  struct KindStart {
    const DebugSitzung* eltern;
    std::string anfrage;
    std::string konfiguration;
  };
  std::vector<KindStart> KindStarts() const {
    std::lock_guard sperre(sperre_);
    return kindStarts_;
  }

 private:
  mutable std::mutex sperre_;
  mutable std::condition_variable neu_;
  std::string ausgabe_;
  std::vector<KindStart> kindStarts_;
  std::set<std::string> fremd_;
  core::Haltepunkte haltepunkte_;
  test::TestOberflaeche oberflaeche_;
  std::vector<base::Abonnement> abos_;
};

struct DapAnfrage {
  std::int64_t seq = 0;
  std::string befehl;
  base::JsonWert argumente;  // null ohne "arguments"
  std::string text;          // die ganze Nachricht

  std::string Argumente() const { return argumente.IstNull() ? "" : base::SchreibeKompakt(argumente); }
};

class Ersatzadapter {
 public:
  Ersatzadapter() {
    auto [ide, adapter] = protocols::testhilfe::SocketPaar();
    ide_ = ide;
    seite_ = std::make_unique<protocols::testhilfe::Rohseite>(adapter);
  }
  // Über einer schon verbundenen Seite, etwa einer TCP-Verbindung, die der Dienst selbst aufbaute;
  // Gegenstelle gibt es dann nicht.
  explicit Ersatzadapter(std::shared_ptr<base::Datenstrom> seite)
      : seite_(std::make_unique<protocols::testhilfe::Rohseite>(std::move(seite))) {}
  std::unique_ptr<protocols::DapGegenstelle> Gegenstelle() {
    return std::make_unique<protocols::DapGegenstelle>(ide_, ide_);
  }

  DapAnfrage Naechste() {
    DapAnfrage anfrage;
    anfrage.text = seite_->Naechste();
    const base::JsonWert wert = base::JsonLeser().Lies(anfrage.text);
    anfrage.seq = *wert.Finde("seq")->AlsInt64();
    if (const auto* typ = wert.Finde("type"); typ && typ->Inhalt() == "response") {
      anfrage.befehl = "<antwort>";
      anfrage.argumente = wert;
      return anfrage;
    }
    anfrage.befehl = wert.Finde("command")->Inhalt();
    if (const auto* argumente = wert.Finde("arguments"))
      anfrage.argumente = *argumente;
    return anfrage;
  }
  // Liest Anfragen, bis eine mit diesem Befehl kommt; die übersprungenen beantwortet es leer.
  DapAnfrage Bis(std::string_view befehl) {
    for (;;) {
      DapAnfrage a = Naechste();
      if (a.befehl == befehl)
        return a;
      if (a.befehl != "<antwort>")
        Antworte(a);
    }
  }

  void Antworte(const DapAnfrage& anfrage, std::string_view body = {}) {
    Sende(R"({"seq":)" + std::to_string(++seq_) + R"(,"type":"response","request_seq":)" +
          std::to_string(anfrage.seq) + R"(,"command":")" + anfrage.befehl + R"(","success":true)" +
          (body.empty() ? std::string() : R"(,"body":)" + std::string(body)) + "}");
  }
  void Lehne(const DapAnfrage& anfrage, std::string_view meldung) {
    Sende(R"({"seq":)" + std::to_string(++seq_) + R"(,"type":"response","request_seq":)" +
          std::to_string(anfrage.seq) + R"(,"command":")" + anfrage.befehl +
          R"(","success":false,"message":")" + std::string(meldung) + R"("})");
  }
  void Ereignis(std::string_view name, std::string_view body = {}) {
    Sende(R"({"seq":)" + std::to_string(++seq_) + R"(,"type":"event","event":")" + std::string(name) + "\"" +
          (body.empty() ? std::string() : R"(,"body":)" + std::string(body)) + "}");
  }
  std::int64_t Gegenanfrage(std::string_view befehl, std::string_view argumente) {
    const std::int64_t seq = ++seq_;
    Sende(R"({"seq":)" + std::to_string(seq) + R"(,"type":"request","command":")" + std::string(befehl) +
          R"(","arguments":)" + std::string(argumente) + "}");
    return seq;
  }
  void Trenne() { seite_->Schliesse(); }

 private:
  // Jede Nachricht ganz, auch wenn der Test von mehreren Threads sendet.
  void Sende(const std::string& inhalt) {
    std::lock_guard sperre(sende_);
    seite_->Sende(inhalt);
  }

 public:
  bool WarteAufEnde() { return seite_->WarteAufEnde(); }

 private:
  std::shared_ptr<base::Datenstrom> ide_;
  std::unique_ptr<protocols::testhilfe::Rohseite> seite_;
  std::mutex sende_;
  std::atomic<std::int64_t> seq_{1000};
};

// Startet einen echten Debug-Adapter als Kind im Ordner und verbindet eine Sitzung des Dienstes mit
// ihm ("launch" mit den Argumenten); der Dienst folgt ihren Haltepunkten. pid bekommt die Nummer
// des Adapters.
inline std::shared_ptr<DebugSitzung> VerbindeAdapter(TestDebugDienst& dienst,
                                                     const std::filesystem::path& ordner,
                                                     const std::string& typ, base::JsonWert argumente,
                                                     std::string programm, std::vector<std::string> args,
                                                     pid_t* pid = nullptr) {
  base::ProzessStart start;
  start.Programm = std::move(programm);
  start.Argumente = std::move(args);
  start.Arbeitsordner = ordner.string();
  start.Fehlerausgabe = base::Umleitung::Verwerfen;
  auto prozess = base::Prozess::Starte(start);
  if (pid)
    *pid = prozess->Pid();
  auto gegenstelle = std::make_unique<protocols::DapGegenstelle>(prozess->Ausgabe(), prozess->Eingabe());
  auto sitzung = DebugSitzung::Erzeuge(dienst, typ, {typ, "launch", protocols::RohJson(std::move(argumente))},
                                       {}, std::move(gegenstelle), std::move(prozess));
  dienst.Folge(sitzung);
  return sitzung;
}

}  // namespace velmor::studio::core::testhilfe

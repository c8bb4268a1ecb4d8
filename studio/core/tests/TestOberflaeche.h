#pragma once

// Die Oberfläche der Kerndienste für Tests, ohne Fenster:
//
// TestUiThread ist ein Thread mit einer Arbeitsschlange, der für den UI-Thread steht. Er ist ein
// base::IAusfuehrer und setzt sich auf seinem Thread als aktuellen Ausführer, so dass co_await dort
// auch dorthin zurückkehrt. Invoke lässt Arbeit dort laufen und wartet auf sie; WarteBisLeer
// wartet, bis nichts mehr eingereiht ist und nichts läuft.
//
// TestOberflaeche hält den Vertrag von IStudioOberflaeche über diesem Thread (UiThread): auf ihm
// sofort, sonst gepostet. Jeder Aufruf wird aufgezeichnet, wenn seine Arbeit auf dem UI-Thread
// läuft, mit dem Thread, der rief. Fragen (ZeigeMeldungAsync mit Knöpfen, WaehleOrdnerAsync,
// FrageAsync) beantwortet ein Drehbuch, je Operation in der Folge der Einträge: eine feste Antwort,
// ein Fehler oder eine Antwort, die der Test später gibt. Eine Frage ohne Eintrag scheitert mit
// UngueltigeOperationFehler, damit ein vergessener Eintrag auffällt. StarteImTerminalAsync startet
// das Programm als echten Kindprozess (Standardausgabe als Rohr, Eingabe leer, Fehlerausgabe
// verworfen); Terminal(i) gibt den Prozess, LiesAusgabe liest seine Ausgabe bis zum Ende.
//
// TestAufgabenAusgabe sammelt Zeilen und Fertig-Aufrufe über eine ZeilenSchlange.
//
// Fehler, die Arbeit ohne Ergebnis auf dem UI-Thread wirft, sammelt der Thread (Fehler()).
//
// Abbau in umgekehrter Folge des Baus: erst Oberfläche und Ausgaben (sie warten, bis der Thread
// ihre gepostete Arbeit getan hat), dann der Thread.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "base/Aufgabe.h"
#include "base/Fehler.h"
#include "base/IAusfuehrer.h"
#include "base/Prozess.h"
#include "studio/core/IAufgabenAusgabe.h"
#include "studio/core/IStudioOberflaeche.h"
#include "studio/core/Prozessbaum.h"
#include "studio/core/UiThread.h"
#include "studio/core/ZeilenSchlange.h"

namespace velmor::studio::core::test {

using namespace std::chrono_literals;

class TestUiThread final : public base::IAusfuehrer {
 public:
  TestUiThread() : thread_([this] { Laufe(); }) {
    std::unique_lock sperre(sperre_);
    bereit_.wait(sperre, [&] { return id_ != std::thread::id(); });
  }
  TestUiThread(const TestUiThread&) = delete;
  TestUiThread& operator=(const TestUiThread&) = delete;
  // Führt noch aus, was eingereiht ist, auch was diese Arbeit nachreicht, und endet dann.
  ~TestUiThread() override {
    {
      std::lock_guard sperre(sperre_);
      beenden_ = true;
    }
    geaendert_.notify_all();
    thread_.join();
  }

  void Poste(base::Arbeit arbeit) override {
    {
      std::lock_guard sperre(sperre_);
      if (beendet_)
        throw base::ObjektVerworfenFehler("TestUiThread");
      schlange_.push_back(std::move(arbeit));
    }
    geaendert_.notify_all();
  }

  std::thread::id Id() const noexcept { return id_; }
  bool IstAktuell() const noexcept { return std::this_thread::get_id() == id_; }

  // Führt f auf dem UI-Thread aus und gibt sein Ergebnis oder seinen Fehler zurück.
  template <class F>
  auto Invoke(F f) {
    using R = std::invoke_result_t<F&>;
    if (IstAktuell())
      return f();
    base::AufgabenQuelle<std::conditional_t<std::is_void_v<R>, void, R>> quelle;
    Poste([&f, quelle]() mutable {
      try {
        if constexpr (std::is_void_v<R>) {
          f();
          quelle.SetzeErgebnis();
        } else {
          quelle.SetzeErgebnis(f());
        }
      } catch (...) {
        quelle.SetzeFehler(std::current_exception());
      }
    });
    if constexpr (std::is_void_v<R>)
      quelle.Aufgabe().Ergebnis();
    else
      return std::move(quelle.Aufgabe()).Ergebnis();
  }

  // Wartet, bis die Schlange leer ist und keine Arbeit läuft; false nach der Frist.
  bool WarteBisLeer(std::chrono::milliseconds frist = 10s) {
    std::unique_lock sperre(sperre_);
    return geaendert_.wait_for(sperre, frist, [&] { return schlange_.empty() && !laeuft_; });
  }

  // Die Fehlersenke für UiThread.
  void SammleFehler(std::exception_ptr fehler) {
    std::lock_guard sperre(sperre_);
    fehler_.push_back(std::move(fehler));
  }
  std::vector<std::exception_ptr> Fehler() const {
    std::lock_guard sperre(sperre_);
    return fehler_;
  }

  UiThread Vertrag() {
    return UiThread(*this, id_, [this](std::exception_ptr f) { SammleFehler(std::move(f)); });
  }

 private:
  void Laufe() {
    base::IAusfuehrer::Bereich bereich(*this);
    {
      std::lock_guard sperre(sperre_);
      id_ = std::this_thread::get_id();
    }
    bereit_.notify_all();
    std::unique_lock sperre(sperre_);
    for (;;) {
      geaendert_.wait(sperre, [&] { return beenden_ || !schlange_.empty(); });
      if (schlange_.empty()) {
        beendet_ = true;
        return;
      }
      base::Arbeit arbeit = std::move(schlange_.front());
      schlange_.pop_front();
      laeuft_ = true;
      sperre.unlock();
      try {
        arbeit();
      } catch (...) {
        SammleFehler(std::current_exception());
      }
      sperre.lock();
      laeuft_ = false;
      geaendert_.notify_all();
    }
  }

  mutable std::mutex sperre_;
  std::condition_variable bereit_;
  std::condition_variable geaendert_;
  std::deque<base::Arbeit> schlange_;
  std::vector<std::exception_ptr> fehler_;
  bool beenden_ = false;
  bool beendet_ = false;
  bool laeuft_ = false;
  std::thread::id id_;
  std::thread thread_;
};

// Ein aufgezeichneter Aufruf: die Operation, ihre Argumente als Texte (fehlende als "<nichts>"),
// der Thread, der rief, und der, auf dem die Arbeit lief (nach dem Vertrag der UI-Thread).
struct Aufruf {
  std::string Operation;
  std::vector<std::string> Argumente;
  std::thread::id Aufrufer;
  std::thread::id Lief = std::this_thread::get_id();
};

class TestOberflaeche final : public IStudioOberflaeche {
 public:
  using Antwort = base::Aufgabe<std::optional<std::string>>;

  struct Terminal {
    std::string Titel;
    std::unique_ptr<base::Prozess> Prozess;
    // Die Standardausgabe bis zum Ende; blockiert, bis das Programm sie schließt.
    std::string LiesAusgabe() const { return Prozess->Ausgabe()->LiesAlles(); }
  };

  explicit TestOberflaeche(TestUiThread& ui) : ui_(ui), vertrag_(ui.Vertrag()) {}
  // Gepostete Arbeit hält einen Zeiger auf die Oberfläche; sie läuft noch, bevor diese geht.
  // Programme, die im Terminal noch laufen (ein Debuggee, den niemand beendet hat), gehen mit der
  // Oberfläche: sie hielten sonst die geerbte Fehlerausgabe des Testprogramms offen.
  ~TestOberflaeche() override {
    if (!ui_.IstAktuell())
      ui_.WarteBisLeer();
    for (auto& t : terminals_) {
      if (!t->Prozess)
        continue;
      try {
        // Mit dem ganzen Baum: ein Starter, der sein Programm in eine eigene Gruppe legt und
        // hier SIGKILL bekommt, räumt sie nicht mehr ab.
        Prozessbaum::ToeteBaum(*t->Prozess);
      } catch (...) {
      }
    }
  }

  // Drehbuch: die nächste Frage dieser Operation ("ZeigeMeldungAsync", "WaehleOrdnerAsync",
  // "FrageAsync") bekommt diese Antwort.
  void Antworte(const std::string& operation, std::optional<std::string> antwort) {
    Trage(operation, Antwort::Fertig(std::move(antwort)));
  }
  void AntworteFehler(const std::string& operation, std::exception_ptr fehler) {
    Trage(operation, Antwort::Fehlgeschlagen(std::move(fehler)));
  }
  // Die Antwort gibt der Test später über die Quelle.
  base::AufgabenQuelle<std::optional<std::string>> AntworteSpaeter(const std::string& operation) {
    base::AufgabenQuelle<std::optional<std::string>> quelle;
    Trage(operation, quelle.Aufgabe());
    return quelle;
  }

  std::vector<Aufruf> Aufrufe() const {
    std::lock_guard sperre(sperre_);
    return aufrufe_;
  }
  // Wartet, bis mindestens anzahl Aufrufe aufgezeichnet sind; false nach der Frist.
  bool WarteAufAufrufe(std::size_t anzahl, std::chrono::milliseconds frist = 10s) const {
    std::unique_lock sperre(sperre_);
    return neu_.wait_for(sperre, frist, [&] { return aufrufe_.size() >= anzahl; });
  }
  std::size_t TerminalAnzahl() const {
    std::lock_guard sperre(sperre_);
    return terminals_.size();
  }
  Terminal& TerminalNr(std::size_t i) {
    std::lock_guard sperre(sperre_);
    return *terminals_.at(i);
  }

  void Schreibe(std::string kanal, std::string text) override {
    const auto von = std::this_thread::get_id();
    vertrag_.Fuehre([this, von, kanal = std::move(kanal), text = std::move(text)]() mutable {
      Zeichne({"Schreibe", {std::move(kanal), std::move(text)}, von});
    });
  }
  base::Aufgabe<std::optional<std::string>> ZeigeMeldungAsync(protocol::MeldungsArt art, std::string text,
                                                              std::vector<std::string> knoepfe) override {
    const auto von = std::this_thread::get_id();
    return vertrag_.Frage([this, von, art, text = std::move(text), knoepfe = std::move(knoepfe)]() mutable {
      std::vector<std::string> argumente{ArtName(art), text};
      argumente.insert(argumente.end(), knoepfe.begin(), knoepfe.end());
      Zeichne({"ZeigeMeldungAsync", std::move(argumente), von});
      // Ohne Knöpfe zeigt die Oberfläche nur ein „OK“, und die Antwort ist nichts.
      if (knoepfe.empty())
        return Antwort::Fertig(std::nullopt);
      return Naechste("ZeigeMeldungAsync");
    });
  }
  void BaumGeaendert(std::string ansicht, std::optional<std::string> knoten) override {
    const auto von = std::this_thread::get_id();
    vertrag_.Fuehre([this, von, ansicht = std::move(ansicht), knoten = std::move(knoten)]() mutable {
      Zeichne({"BaumGeaendert", {std::move(ansicht), knoten.value_or(kNichts)}, von});
    });
  }
  void SetzeStatus(std::string id, std::string text) override {
    const auto von = std::this_thread::get_id();
    vertrag_.Fuehre([this, von, id = std::move(id), text = std::move(text)]() mutable {
      Zeichne({"SetzeStatus", {std::move(id), std::move(text)}, von});
    });
  }
  base::Aufgabe<std::optional<std::string>> WaehleOrdnerAsync(std::string titel) override {
    const auto von = std::this_thread::get_id();
    return vertrag_.Frage([this, von, titel = std::move(titel)]() mutable {
      Zeichne({"WaehleOrdnerAsync", {std::move(titel)}, von});
      return Naechste("WaehleOrdnerAsync");
    });
  }
  base::Aufgabe<std::optional<std::string>> FrageAsync(std::string frage, std::string vorgabe) override {
    const auto von = std::this_thread::get_id();
    return vertrag_.Frage([this, von, frage = std::move(frage), vorgabe = std::move(vorgabe)]() mutable {
      Zeichne({"FrageAsync", {std::move(frage), std::move(vorgabe)}, von});
      return Naechste("FrageAsync");
    });
  }
  base::Aufgabe<TerminalStart> StarteImTerminalAsync(std::string titel, std::vector<std::string> argumente,
                                                     std::optional<std::string> arbeitsordner,
                                                     TerminalUmgebung umgebung) override {
    const auto von = std::this_thread::get_id();
    return vertrag_.Frage([this, von, titel = std::move(titel), argumente = std::move(argumente),
                           arbeitsordner = std::move(arbeitsordner),
                           umgebung = std::move(umgebung)]() mutable {
      std::vector<std::string> aufgezeichnet{titel, arbeitsordner.value_or(kNichts)};
      aufgezeichnet.insert(aufgezeichnet.end(), argumente.begin(), argumente.end());
      Zeichne({"StarteImTerminalAsync", std::move(aufgezeichnet), von});
      if (argumente.empty())
        return TerminalStart{};
      base::ProzessStart start;
      start.Programm = argumente.front();
      start.Argumente.assign(argumente.begin() + 1, argumente.end());
      if (arbeitsordner && !arbeitsordner->empty())
        start.Arbeitsordner = *arbeitsordner;
      for (auto& [name, wert] : umgebung)
        if (wert)
          start.Umgebung.emplace_back(name, *wert);
      start.Eingabe = base::Umleitung::Verwerfen;
      // Nicht geerbt: ein Enkel, der den Test überlebt, hielte sonst dessen Fehlerausgabe offen.
      start.Fehlerausgabe = base::Umleitung::Verwerfen;
      std::unique_ptr<base::Prozess> prozess;
      try {
        prozess = base::Prozess::Starte(start);
      } catch (const base::Fehler&) {
        return TerminalStart{};
      }
      const TerminalStart ergebnis{true, static_cast<std::int32_t>(prozess->Pid())};
      std::lock_guard sperre(sperre_);
      terminals_.push_back(std::make_unique<Terminal>(Terminal{std::move(titel), std::move(prozess)}));
      return ergebnis;
    });
  }

  static constexpr const char* kNichts = "<nichts>";

 private:
  static std::string ArtName(protocol::MeldungsArt art) {
    switch (art) {
      case protocol::MeldungsArt::Info:
        return "Info";
      case protocol::MeldungsArt::Warnung:
        return "Warnung";
      case protocol::MeldungsArt::Fehler:
        return "Fehler";
    }
    return "?";
  }

  void Zeichne(Aufruf aufruf) {
    {
      std::lock_guard sperre(sperre_);
      aufrufe_.push_back(std::move(aufruf));
    }
    neu_.notify_all();
  }
  void Trage(const std::string& operation, Antwort antwort) {
    std::lock_guard sperre(sperre_);
    drehbuch_[operation].push_back(std::move(antwort));
  }
  Antwort Naechste(const std::string& operation) {
    std::lock_guard sperre(sperre_);
    auto& liste = drehbuch_[operation];
    if (liste.empty())
      throw base::UngueltigeOperationFehler("Das Drehbuch hat keine Antwort für „" + operation + "“.");
    Antwort antwort = std::move(liste.front());
    liste.pop_front();
    return antwort;
  }

  TestUiThread& ui_;
  UiThread vertrag_;
  mutable std::mutex sperre_;
  mutable std::condition_variable neu_;
  std::vector<Aufruf> aufrufe_;
  std::map<std::string, std::deque<Antwort>> drehbuch_;
  std::vector<std::unique_ptr<Terminal>> terminals_;
};

class TestAufgabenAusgabe final : public IAufgabenAusgabe {
 public:
  ~TestAufgabenAusgabe() override {
    if (!ui_.IstAktuell())
      ui_.WarteBisLeer();
  }
  explicit TestAufgabenAusgabe(TestUiThread& ui)
      : ui_(ui),
        vertrag_(ui.Vertrag()),
        schlange_(vertrag_, [this](std::vector<std::string>& zeilen) { Nimm(zeilen); }) {}

  void Zeile(std::string text) override { schlange_.Fuege(std::move(text)); }
  void Fertig(const AufgabenLauf& lauf) override {
    vertrag_.Fuehre([this, lauf] {
      {
        std::lock_guard sperre(sperre_);
        fertig_.push_back(lauf);
      }
      neu_.notify_all();
    });
  }

  std::vector<std::string> Zeilen() const {
    std::lock_guard sperre(sperre_);
    return zeilen_;
  }
  std::vector<AufgabenLauf> FertigAufrufe() const {
    std::lock_guard sperre(sperre_);
    return fertig_;
  }
  // Wie oft die Schlange Zeilen auf dem UI-Thread ablieferte.
  std::size_t Abholungen() const {
    std::lock_guard sperre(sperre_);
    return abholungen_;
  }
  bool WarteAufZeilen(std::size_t anzahl, std::chrono::milliseconds frist = 10s) const {
    std::unique_lock sperre(sperre_);
    return neu_.wait_for(sperre, frist, [&] { return zeilen_.size() >= anzahl; });
  }

 private:
  void Nimm(std::vector<std::string>& zeilen) {
    {
      std::lock_guard sperre(sperre_);
      ++abholungen_;
      for (auto& z : zeilen)
        zeilen_.push_back(std::move(z));
    }
    neu_.notify_all();
  }

  TestUiThread& ui_;
  UiThread vertrag_;
  mutable std::mutex sperre_;
  mutable std::condition_variable neu_;
  std::vector<std::string> zeilen_;
  std::vector<AufgabenLauf> fertig_;
  std::size_t abholungen_ = 0;
  ZeilenSchlange schlange_;
};

}  // namespace velmor::studio::core::test

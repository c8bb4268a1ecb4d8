// Ein Halt, wie das Hauptfenster ihn zeigt: vom Ereignis „stopped“ des Adapters bis zum letzten
// gefüllten Fenster (Threads, 1000 Rahmen in der Aufrufliste, Bereiche, 500 Lokale, ein überwachter
// Ausdruck, der Ausführungspfeil im Editor), Ziel unter 50 ms. Die IDE läuft auf dem Headless-Host
// mit dem Ersatz-Host als echtem Kind und einer Erweiterung, die den Debugger „ersatz“ anmeldet;
// der Debugdienst verbindet sich mit einem Port, an dem ein Thread dieses Programms den Adapter
// spielt. Zwischen den Runden läuft das Programm weiter („continued“), was die Anzeige leert; das
// zählt nicht mit.
//
// Verglichen wird mit dem Boden derselben Arbeit: dieselben Anfragen (threads, stackTrace, scopes,
// variables, evaluate) nacheinander über die blosse Debug-Adapter-Gegenstelle an einen gleichen
// Adapter, die Antworten nur mit dem DapLeser gelesen.
//
// Die Rahmen liegen in echten C-Köpfen aus /usr/include (libc6-dev, linux-libc-dev), Namen und
// Werte sind die Wörter der GPL-3 aus base-files.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "base/Fehler.h"
#include "base/JsonLeser.h"
#include "base/JsonSchreiber.h"
#include "base/JsonWert.h"
#include "base/Socket.h"
#include "base/TempOrdner.h"
#include "base/tests/Orte.h"
#include "bench/Gpl3Woerter.h"
#include "bench/Zeitsammler.h"
#include "protocols/DapGegenstelle.h"
#include "protocols/DapLeser.h"
#include "protocols/NachrichtenLeser.h"
#include "protocols/NachrichtenSchreiber.h"
#include "studio/app/App.h"
#include "studio/app/AufruflisteFenster.h"
#include "studio/app/Befehlszeile.h"
#include "studio/app/Hauptfenster.h"
#include "studio/app/Start.h"
#include "studio/app/StartLeiste.h"
#include "studio/app/VariablenFenster.h"
#include "studio/core/DebugDienst.h"
#include "studio/core/DebugSitzung.h"
#include "ui/core/Dispatcher.h"
#include "ui/hosts/HeadlessHost.h"

namespace {

namespace fs = std::filesystem;
using namespace velmor;
using namespace velmor::studio::app;
namespace core = velmor::studio::core;

// The bodies of the adapter's answers are built once in Modell, and each TCP connection accepted
// by Spieladapter gets a Verbindung whose own thread answers from them. Aufbau starts the app with
// that port in its prepared answers and turns the dispatcher on the benchmark thread until the
// first stop is shown. HaltZeigen then sends events straight into the app's connection and waits
// on the predicates Geleert and Gefuellt. NurDieAnfragen sends the same kinds of request through a
// bare DapGegenstelle, and main relates the two times. Sizes, ids and the value 42 in Modell are
// tied to what the predicates and the bare requests expect, so change them together.
constexpr int kRahmen = 1000, kLokale = 500;
constexpr const char* kErweiterung = "ersatz.debug";

// Die Köpfe, in denen die Rahmen liegen, in fester Folge.
std::vector<fs::path> Koepfe() {
  std::vector<fs::path> alle;
  for (const auto& e : fs::recursive_directory_iterator("/usr/include"))
    if (e.is_regular_file() && e.path().extension() == ".h" && e.file_size() > 12000)
      alle.push_back(e.path());
  // Directory iteration has no specified order. Sorting before the cut to 50 picks the same
  // headers in every run on an unchanged system.
  std::sort(alle.begin(), alle.end());
  // Checked before the resize, which would otherwise pad a short list with empty paths.
  if (alle.size() < 50)
    throw std::runtime_error("/usr/include hat zu wenige grosse Köpfe (libc6-dev, linux-libc-dev)");
  alle.resize(50);
  return alle;
}

// Die Antworten des Adapters, einmal gebaut.
struct Modell {
  std::string threads, stapel, bereiche, variablen, auswertung;

  Modell() {
    const auto& woerter = bench::Gpl3Woerter();
    const auto koepfe = Koepfe();
    threads =
        R"({"threads":[{"id":1,"name":"main"},{"id":2,"name":"arbeiter"},{"id":3,"name":"zeitgeber"}]})";
    stapel = R"({"stackFrames":[)";
    for (int i = 0; i < kRahmen; ++i) {
      const fs::path& kopf = koepfe[std::size_t(i) % koepfe.size()];
      stapel += std::string(i ? "," : "") + R"({"id":)" + std::to_string(i + 1) + R"(,"name":)" +
                base::KodiereText(woerter[std::size_t(i) % woerter.size()] + "_" + std::to_string(i)) +
                R"(,"line":)" + std::to_string(10 + i % 200) + R"(,"column":1,"source":{"name":)" +
                base::KodiereText(kopf.filename().string()) + R"(,"path":)" +
                base::KodiereText(kopf.string()) + "}}";
    }
    stapel += R"(],"totalFrames":)" + std::to_string(kRahmen) + "}";
    // Reference 100 is what NurDieAnfragen passes to its variables request. Laufe ignores the
    // reference, so a variables request gets the same 500 entries whichever one it names.
    bereiche = R"({"scopes":[{"name":"Locals","variablesReference":100,"expensive":false}]})";
    variablen = R"({"variables":[)";
    // The index at the end of each name keeps repeated words apart. Containers get the references
    // 1000, 1010 up to 1490, 50 in all, which stay clear of the scope's 100; the other 450 get 0,
    // the protocol's mark for a value without children.
    for (int i = 0; i < kLokale; ++i) {
      const std::string& wort = woerter[std::size_t(i * 7) % woerter.size()];
      // Jede zehnte ist ein Behälter, dessen Kinder erst beim Aufklappen kämen.
      variablen += std::string(i ? "," : "") + R"({"name":)" + base::KodiereText(wort + std::to_string(i)) +
                   R"(,"value":)" + base::KodiereText("'" + wort + "'") +
                   R"(,"type":"str","variablesReference":)" + std::to_string(i % 10 == 0 ? 1000 + i : 0) +
                   "}";
    }
    variablen += "]}";
    // Gefuellt compares the watched value with exactly this 42.
    auswertung = R"({"result":"42","type":"int","variablesReference":0})";
  }
};

// Eine Verbindung des Adapters: ein Lesefaden beantwortet jede Anfrage aus dem Modell; Ereignisse
// sendet der Benchmark. Geschrieben wird unter der Sperre.
class Verbindung {
 public:
  // The thread starts in the body, when the stream, reader, writer, lock and counter it uses are
  // already constructed. The model is held by reference and has to outlive the connection.
  Verbindung(std::unique_ptr<base::Datenstrom> strom, const Modell& modell)
      : strom_(std::move(strom)), modell_(modell), leser_(*strom_), schreiber_(*strom_) {
    faden_ = std::thread([this] { Laufe(); });
  }
  // Closing comes before joining: Laufe leaves its loop on Ende, so a join on a stream still open
  // could wait for as long as the other side keeps quiet.
  ~Verbindung() {
    strom_->Schliesse();
    faden_.join();
  }
  // Called by the benchmark thread as well as by Laufe. The name goes into the JSON unescaped and
  // the body must already be valid JSON.
  void Ereignis(const std::string& name, const std::string& body) {
    Sende(R"({"seq":)" + std::to_string(++seq_) + R"(,"type":"event","event":")" + name + R"(","body":)" +
          body + "}");
  }

 private:
  // Two threads write to one stream; the lock keeps a message from being cut apart by another.
  void Sende(const std::string& text) {
    std::lock_guard s(sperre_);
    schreiber_.Schreibe(std::as_bytes(std::span(text.data(), text.size())));
  }
  // The response has its own seq and names the request it answers in request_seq, by which the
  // client matches the two. An empty body leaves the field out altogether, since an empty text
  // after the colon would not be JSON.
  void Antworte(std::int64_t seq, const std::string& befehl, const std::string& body = {}) {
    Sende(R"({"seq":)" + std::to_string(++seq_) + R"(,"type":"response","request_seq":)" +
          std::to_string(seq) + R"(,"command":")" + befehl + R"(","success":true)" +
          (body.empty() ? "" : R"(,"body":)" + body) + "}");
  }
  void Laufe() {
    // The seq of a launch request whose answer is still owed; -1 means none came.
    std::int64_t launch = -1;
    for (;;) {
      protocols::Leseergebnis e = leser_.Lies();
      if (e.Art == protocols::LeseArt::Ende)
        return;
      if (e.Art != protocols::LeseArt::Nachricht)
        continue;
      base::JsonWert wert;
      try {
        wert = base::JsonLeser().Lies(
            std::string_view(reinterpret_cast<const char*>(e.Inhalt->data()), e.Inhalt->size()));
      } catch (const base::Fehler&) {
        // Text that does not parse is dropped without an answer, and the loop goes on with the
        // next message.
        continue;
      }
      const auto* typ = wert.Finde("type");
      const auto* befehlWert = wert.Finde("command");
      if (!typ || typ->Inhalt() != "request" || !befehlWert)
        continue;
      const std::int64_t seq = wert.Finde("seq")->AlsInt64().value_or(0);
      const std::string befehl = befehlWert->Inhalt();
      if (befehl == "initialize") {
        Antworte(seq, befehl,
                 R"({"supportsConfigurationDoneRequest":true,"supportsEvaluateForHovers":true})");
      } else if (befehl == "launch") {
        // The launch is not answered yet. The initialized event asks the client for its
        // configuration, and the answer follows once configurationDone arrives.
        launch = seq;
        Ereignis("initialized", "{}");
      } else if (befehl == "configurationDone") {
        Antworte(seq, befehl);
        if (launch >= 0)
          Antworte(launch, "launch");
        // The first stop comes by itself after the launch, which is what the constructor of Aufbau
        // waits for. Later stops are sent by the benchmark.
        Ereignis("stopped", R"({"reason":"breakpoint","threadId":1})");
      } else if (befehl == "threads") {
        Antworte(seq, befehl, modell_.threads);
      } else if (befehl == "stackTrace") {
        Antworte(seq, befehl, modell_.stapel);
      } else if (befehl == "scopes") {
        Antworte(seq, befehl, modell_.bereiche);
      } else if (befehl == "variables") {
        Antworte(seq, befehl, modell_.variablen);
      } else if (befehl == "evaluate") {
        Antworte(seq, befehl, modell_.auswertung);
      } else if (befehl == "terminate") {
        Antworte(seq, befehl);
        Ereignis("terminated", "{}");
      } else {
        // Requests without prepared data, such as setBreakpoints, still get a bare success, so
        // that the client does not wait for an answer that never comes.
        Antworte(seq, befehl);
      }
    }
  }

  // Declared before the reader and writer, which are constructed on this stream and destroyed
  // before it.
  std::unique_ptr<base::Datenstrom> strom_;
  // Shared by the connections of one Spieladapter. It is filled in its constructor and only read
  // afterwards, so the read threads need no lock for it.
  const Modell& modell_;
  protocols::NachrichtenLeser leser_;
  protocols::NachrichtenSchreiber schreiber_;
  std::mutex sperre_;
  std::atomic<std::int64_t> seq_{0};
  std::thread faden_;
};

// Hört an einem freien Port und nimmt jede Verbindung an (im Halt der IDE nur die des Debugdienstes).
class Spieladapter {
 public:
  // Port 0 lets the system choose a free port, which Port() then reports.
  Spieladapter() : hoerer_(base::SocketHoerer::HoereTcp("127.0.0.1", 0)) {
    faden_ = std::thread([this] {
      while (!ende_) {
        std::unique_ptr<base::Datenstrom> strom;
        try {
          // The deadline of 200 ms brings the loop back to its check of ende_ even when nobody
          // connects; a null stream simply means another round.
          strom = hoerer_->Nimm(std::chrono::steady_clock::now() + std::chrono::milliseconds(200));
        } catch (const base::Fehler&) {
          return;
        }
        if (!strom)
          continue;
        // Built outside the lock, and already reading requests before it can be found through
        // Nummer.
        auto v = std::make_shared<Verbindung>(std::move(strom), modell_);
        std::lock_guard s(sperre_);
        verbindungen_.push_back(std::move(v));
      }
    });
  }
  // The flag is set before the listener closes, so the accept thread ends either by the failing
  // Nimm or at its next loop check. Once it is joined, nothing more is added to the list.
  ~Spieladapter() {
    ende_ = true;
    hoerer_->Schliesse();
    faden_.join();
  }
  std::uint16_t Port() const noexcept { return hoerer_->Port(); }
  // Counts connections in the order they were accepted. Null means that the connection has not
  // been entered yet, so a caller either polls or has already seen it work.
  std::shared_ptr<Verbindung> Nummer(std::size_t i) const {
    std::lock_guard s(sperre_);
    return i < verbindungen_.size() ? verbindungen_[i] : nullptr;
  }

 private:
  // Declared first and so destroyed last: the connections in verbindungen_ go before it and join
  // their threads while the model still exists. A pointer obtained from Nummer must therefore not
  // outlive the Spieladapter.
  Modell modell_;
  std::unique_ptr<base::SocketHoerer> hoerer_;
  std::atomic<bool> ende_{false};
  mutable std::mutex sperre_;
  std::vector<std::shared_ptr<Verbindung>> verbindungen_;
  std::thread faden_;
};

// Dreht den Dispatcher ohne Pause, bis die Bedingung gilt; nach 20 s ein Fehler.
template <class F>
void Bis(ui::Dispatcher& dispatcher, F bedingung, const char* was) {
  const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!bedingung()) {
    if (std::chrono::steady_clock::now() > frist)
      throw std::runtime_error(std::string("Zeit abgelaufen: ") + was);
    // No sleep between rounds, because its length would be added to the measured stop. The
    // deadline is checked only between two calls, so it cannot interrupt a call that hangs.
    dispatcher.Abarbeiten(ui::DispatcherPrioritaet::Hintergrund);
  }
}

// Die IDE im ersten Halt einer Sitzung über dem Spieladapter, mit „x“ im Überwachungsfenster.
struct Aufbau {
  base::TempOrdner ordner{"studio-halt-bench"};
  // Constructed before the body of Aufbau runs, which needs the port for the prepared answers.
  Spieladapter adapter;
  std::shared_ptr<ui::Dispatcher> dispatcher;
  ui::HeadlessHost host;
  std::unique_ptr<App> app;

  Aufbau() {
    const fs::path erweiterung = ordner.Pfad() / "erweiterungen" / "ersatz";
    fs::create_directories(erweiterung);
    std::ofstream(erweiterung / "erweiterung.json")
        << R"({"id": ")" << kErweiterung << R"(", "name": "Ersatz", "version": "1.0", "einstieg": "x.dll", )"
        << R"("aktivierung": ["debuggen:ersatz"], "beitraege": {"debugger": [{"typ": "ersatz", "titel": "Ersatz"}]}})";
    fs::create_directories(ordner.Pfad() / "projekt");
    // The variables are set before the app exists, because a child process receives a copy of the
    // environment when it starts and sees no later change. The configuration folder lies in the
    // temporary folder, which keeps the user's own settings out of the run.
    setenv("XDG_CONFIG_HOME", (ordner.Pfad() / "konfiguration").c_str(), 1);
    setenv("VELMOR_ERSATZHOST_LEISE", "1", 1);
    const std::string antworten =
        R"({"startprofile/liste":{"profile":[{"erweiterung":")" + std::string(kErweiterung) +
        R"(","profil":{"id":"p","titel":"Prog","programm":"/bin/true","argumente":[],)" +
        R"("debuggen":{"typ":"ersatz","anfrage":"launch","argumente":{}}}}]},"aufgaben/liste":{"aufgaben":[]},)" +
        R"("debug/adapter":{"start":{"argumente":[],"port":)" + std::to_string(adapter.Port()) + "}}}";
    setenv("VELMOR_ERSATZHOST_ANTWORTEN", antworten.c_str(), 1);

    dispatcher = ui::Dispatcher::Erzeuge();
    RegistriereBibliotheken();
    const std::vector<std::string> argumente{(ordner.Pfad() / "projekt").string()};
    app = std::make_unique<App>(Befehlszeile::Lies(argumente));
    app->Anpassen = [this](StudioOptionen& o) {
      o.Erweiterungsordner = {(ordner.Pfad() / "erweiterungen").string()};
      o.Host = base::test::Gebaut(VELMOR_ERSATZHOST);
    };
    app->BeimStart(host);
    app->ErzeugeHauptfenster();
    auto& f = Fenster();
    f.Show(&host);
    // The profile list fills only while the dispatcher turns, so debugging starts after the one
    // profile has appeared.
    Bis(
        *dispatcher, [&] { return f.Startleiste().Profile().size() == 1; }, "Startprofil");
    // Set before the start, so that the first stop already has an expression to evaluate; without
    // a row in the watch window Gefuellt would never hold.
    auto setze = f.Ueberwachen()->SetzeAusdruecke({"x"});
    auto start = f.StarteDebuggenAsync();
    Bis(
        *dispatcher, [&] { return start.IstFertig() && Gefuellt(); }, "erster Halt");
    start.Ergebnis();
  }
  // The window closes first, then the dispatcher runs until its queue yields nothing more, and the
  // remaining work gets up to 10 s. The app goes before the dispatcher is disposed, so its
  // destruction can still rely on it.
  ~Aufbau() {
    app->Fenster()->Close();
    while (dispatcher->Abarbeiten(ui::DispatcherPrioritaet::Hintergrund) > 0) {
    }
    app->Fenster()->WarteAufEnden(std::chrono::steady_clock::now() + std::chrono::seconds(10));
    app.reset();
    dispatcher->Dispose();
  }
  Hauptfenster& Fenster() const { return *app->Fenster(); }
  bool Angehalten() const {
    const auto s = Fenster().Debugdienst()->Aktive();
    return s && s->Zustand() == core::SitzungsZustand::Angehalten;
  }
  // Alles gezeigt: Aufrufliste, Lokale, der überwachte Wert und der Pfeil.
  bool Gefuellt() const {
    // Full counts are required, so a partly filled list does not end the measurement early. The
    // watch count is tested before Wurzel(0), which keeps the access off an empty list.
    auto& f = Fenster();
    return Angehalten() && f.Aufrufliste()->Zeilen().size() == std::size_t(kRahmen) &&
           f.Lokal()->Wurzeln()->Count() == kLokale && f.Ueberwachen()->Wurzeln()->Count() > 0 &&
           f.Ueberwachen()->Wurzel(0)->Wert() == "42" && f.Ausfuehrungsort();
  }
  // The watched row stays and only its value empties, hence the count above zero. Were the old 42
  // still there, Gefuellt could accept it in the next round without a new evaluation.
  bool Geleert() const {
    auto& f = Fenster();
    return !Angehalten() && f.Aufrufliste()->Zeilen().empty() && f.Lokal()->Wurzeln()->Count() == 0 &&
           f.Ueberwachen()->Wurzeln()->Count() > 0 && f.Ueberwachen()->Wurzel(0)->Wert().empty() &&
           !f.Ausfuehrungsort();
  }
};

void HaltZeigen(benchmark::State& state) {
  Aufbau a;
  // Aufbau returns only after the first stop has been shown, so the debug service's connection
  // already exists as number 0.
  const auto ide = a.adapter.Nummer(0);
  for (auto _ : state) {
    state.PauseTiming();
    ide->Ereignis("continued", R"({"threadId":1,"allThreadsContinued":true})");
    Bis(
        *a.dispatcher, [&] { return a.Geleert(); }, "weiter");
    state.ResumeTiming();
    ide->Ereignis("stopped", R"({"reason":"breakpoint","threadId":1})");
    Bis(
        *a.dispatcher, [&] { return a.Gefuellt(); }, "Halt");
  }
}
// Wall-clock time, because the work is spread over several threads and the processor time of the
// benchmark thread would miss part of it.
BENCHMARK(HaltZeigen)->Unit(benchmark::kMillisecond)->UseRealTime();

// Der Boden: dieselben Anfragen über eine eigene Verbindung zu einem gleichen Adapter, nur gelesen.
void NurDieAnfragen(benchmark::State& state) {
  Spieladapter adapter;
  std::shared_ptr<base::Datenstrom> strom = base::Socket::VerbindeTcp(
      "127.0.0.1", adapter.Port(), std::chrono::steady_clock::now() + std::chrono::seconds(10));
  std::shared_ptr<Verbindung> seite;
  const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // A TCP connect can succeed before the accept thread has taken the connection and entered it in
  // the list, hence the polling.
  while (!(seite = adapter.Nummer(0)) && std::chrono::steady_clock::now() < frist)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (!seite) {
    state.SkipWithError("Der Adapter nahm die Verbindung nicht an.");
    return;
  }
  protocols::DapGegenstelle g(strom, strom);
  std::atomic<int> halte{0};
  // Registered before Starte, so no event can arrive without a handler. The counter is atomic
  // because the loop below waits for it while another thread raises it.
  g.BeiEreignis("stopped", [&](const protocols::RohJson&) { ++halte; });
  g.Starte();
  // Ergebnis is fetched at once, so the next request leaves only after the previous answer has
  // arrived.
  const auto frage = [&](const char* befehl, const char* argumente) {
    return g.FrageAsync(befehl, protocols::RohJson::AusText(argumente)).Ergebnis();
  };
  std::size_t zahl = 0;
  for (auto _ : state) {
    // Read before the event is sent. Read afterwards, it might already include this stop, and the
    // loop would wait for one that never comes.
    const int vorher = halte.load();
    seite->Ereignis("stopped", R"({"reason":"breakpoint","threadId":1})");
    while (halte.load() == vorher) {
    }
    // A complete round adds 3 threads, 1000 frames, 1 scope, 500 variables and 1 evaluation, 1505
    // in all. The sum goes to DoNotOptimize so that the reading counts as used.
    zahl += protocols::DapLeser::Threads(frage("threads", "{}")).size();
    zahl += protocols::DapLeser::Rahmen(frage("stackTrace", R"({"threadId":1,"startFrame":0,"levels":1000})"))
                .size();
    zahl += protocols::DapLeser::Bereiche(frage("scopes", R"({"frameId":1})")).size();
    zahl += protocols::DapLeser::Variablen(frage("variables", R"({"variablesReference":100})")).size();
    zahl += protocols::DapLeser::Auswertung(
                frage("evaluate", R"({"expression":"x","frameId":1,"context":"watch"})"))
                .has_value();
  }
  benchmark::DoNotOptimize(zahl);
  // Disposed here explicitly: halte is declared after g and would otherwise be destroyed before
  // it, although the handler refers to it.
  g.Dispose();
}
BENCHMARK(NurDieAnfragen)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // The two texts name the benchmark functions above; whoever renames one has to change it here
  // too.
  return velmor::bench::LaufeUndVergleiche(
      argc, argv, [](const velmor::bench::Zeitsammler& s) { s.Verhaeltnis("HaltZeigen", "NurDieAnfragen"); });
}

// Das Debuggen des Hauptfensters über dem ganzen Weg: die IDE auf dem Headless-Host mit dem
// Ersatz-Host als echtem Kind, eine Erweiterung, die den Debugger „ersatz“ anmeldet, und der
// Debugdienst, der sich mit einem Port verbindet, an dem der Test hört. Ein Thread des Tests spielt
// den Adapter aus einem kleinen Modell (Threads, Stapel je Thread, ein Bereich mit Variablen,
// Auswertungen, eine Quelle, die nur er kennt) und kann Stapelanfragen zurückhalten; der Testthread
// dreht den Dispatcher. Jedes Warten ist begrenzt.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/Fehler.h"
#include "base/JsonSchreiber.h"
#include "base/Socket.h"
#include "base/TempOrdner.h"
#include "base/Utf.h"
#include "base/tests/Orte.h"
#include "base/tests/Umgebung.h"
#include "studio/app/AufruflisteFenster.h"
#include "studio/app/DebugKurzinfo.h"
#include "studio/app/EditorDokument.h"
#include "studio/app/Hauptfenster.h"
#include "studio/app/StartLeiste.h"
#include "studio/app/VariablenFenster.h"
#include "studio/app/tests/Studiolauf.h"
#include "studio/core/Arbeitsbereich.h"
#include "studio/core/BefehlsRegister.h"
#include "studio/core/DebugDienst.h"
#include "studio/core/Einstellungen.h"
#include "studio/core/Haltepunkte.h"
#include "studio/core/HostAnschluss.h"
#include "studio/core/KontextWerte.h"
#include "studio/core/tests/DebugTesthilfe.h"
#include "studio/core/tests/ErweiterungsOrdner.h"
#include "ui/controls/code/CodeDokument.h"
#include "ui/controls/code/CodeEditor.h"
#include "ui/controls/docking/DockManager.h"

#ifdef VELMOR_ERSATZHOST
namespace velmor::studio::app::test {
namespace {

namespace fs = std::filesystem;
using core::testhilfe::DapAnfrage;
using ui::CodeMarkenArt;
using ui::CodeZeilenmarke;

// The same id names the extension written to disk, the owner of the profile and task entries, and
// the IstAktiv checks. A spelling that differed in one place would leave the profile without its
// extension.
constexpr const char* kErweiterung = "ersatz.debug";

std::string Rahmen(std::int32_t id, const std::string& name, std::int32_t zeile, const std::string& quelle) {
  std::string r = R"({"id":)" + std::to_string(id) + R"(,"name":")" + name + R"(","line":)" +
                  std::to_string(zeile + 1) + R"(,"column":1)";
  if (!quelle.empty())
    r += R"(,"source":)" + quelle;
  return r + "}";
}
// The path goes through KodiereText, which supplies the quotes as well, so none stand around it
// here.
std::string Datei(const fs::path& pfad) {
  return R"({"path":)" + base::KodiereText(pfad.string()) + "}";
}

// Der Adapter: hört an einem freien Port, nimmt die eine Verbindung des Dienstes und antwortet aus
// dem Modell. Alles am Modell unter der Sperre.
class Spieladapter {
 public:
  // Port 0 lets the system pick a free port, so parallel runs do not collide. The port is read
  // before the thread starts, which is why the test can pass it on right after construction.
  Spieladapter() : hoerer_(base::SocketHoerer::HoereTcp("127.0.0.1", 0)) {
    port_ = hoerer_->Port();
    faden_ = std::thread([this] { Laufe(); });
  }
  // Laufe may be waiting for a connection or for a request, so the listener is closed and the
  // connection is cut. The flag comes first: a connection accepted too late for Trenne then finds
  // ende_ set and the loop is not entered.
  ~Spieladapter() {
    ende_ = true;
    hoerer_->Schliesse();
    {
      // The lock ends with this block, before join: Laufe still needs the mutex on its way out,
      // and joining while holding it would deadlock.
      std::lock_guard s(sperre_);
      if (adapter_)
        adapter_->Trenne();
    }
    faden_.join();
  }
  // Readable without the lock because port_ is written once, before the thread exists.
  std::uint16_t Port() const noexcept { return port_; }

  // Stapel je Thread (Rahmen als JSON); nach jedem Schritt tritt der nächste der Folge an die Stelle
  // des Stapels von Thread 1.
  void SetzeStapel(std::int32_t thread, std::vector<std::string> rahmen) {
    std::lock_guard s(sperre_);
    stapel_[thread] = std::move(rahmen);
  }
  // The stacks are used up in order, one per step of whatever kind. With the queue empty, a step
  // stops again on the unchanged stack.
  void NachSchritt(std::vector<std::string> rahmen) {
    std::lock_guard s(sperre_);
    folge_.push_back(std::move(rahmen));
  }
  // The key is the exact text of the expression the service sends. An expression without an entry
  // is rejected, which is how the tests get a failed evaluation.
  void SetzeWert(const std::string& ausdruck, const std::string& body) {
    std::lock_guard s(sperre_);
    werte_[ausdruck] = body;
  }
  void Hover(bool kann) {
    std::lock_guard s(sperre_);
    hover_ = kann;
  }
  // Applies to the first stop, the one sent after configurationDone; later stops carry their own
  // reason. An empty text leaves the field out of the event.
  void Grund(const std::string& grund, const std::string& text = {}) {
    std::lock_guard s(sperre_);
    grund_ = grund;
    text_ = text;
  }
  // Hält Stapelanfragen zurück, bis Gib kommt.
  void HalteStapel(bool halten) {
    std::lock_guard s(sperre_);
    halteStapel_ = halten;
  }
  // Also ends the holding, so stack requests that come afterwards are answered at once.
  void Gib() {
    std::vector<DapAnfrage> gehalten;
    {
      std::lock_guard s(sperre_);
      // The list is taken out under the lock and answered outside it, because Beantworte locks the
      // same non-recursive mutex itself.
      gehalten.swap(gehalten_);
      halteStapel_ = false;
    }
    for (const auto& a : gehalten)
      Beantworte(a);
  }
  // Reports a stop that no request caused. Before the service has connected there is no adapter,
  // and the call does nothing.
  void Halt(const std::string& grund) {
    std::lock_guard s(sperre_);
    if (adapter_)
      adapter_->Ereignis("stopped", R"({"reason":")" + grund + R"(","threadId":1})");
  }
  // Counts requests as received, not as answered: a held stackTrace counts already, and so does a
  // rejected evaluate.
  std::size_t Zahl(const std::string& befehl) const {
    std::lock_guard s(sperre_);
    return std::size_t(std::count(befehle_.begin(), befehle_.end(), befehl));
  }
  std::size_t Gehalten() const {
    std::lock_guard s(sperre_);
    return gehalten_.size();
  }
  // Gives the argument texts of one command in order of arrival, so front() belongs to the first
  // such request of the session.
  std::vector<std::string> Argumente(const std::string& befehl) const {
    std::lock_guard s(sperre_);
    std::vector<std::string> liste;
    for (std::size_t i = 0; i < befehle_.size(); ++i)
      if (befehle_[i] == befehl)
        liste.push_back(argumente_[i]);
    return liste;
  }

 private:
  // Body of the adapter thread: accept one connection, then read, record and answer until the
  // connection ends or ende_ is set.
  void Laufe() {
    std::unique_ptr<base::Datenstrom> strom;
    try {
      // The deadline bounds the thread's life even in tests that start no debugger and therefore
      // get no connection.
      strom = hoerer_->Nimm(std::chrono::steady_clock::now() + std::chrono::seconds(60));
    } catch (const base::Fehler&) {
      // Der Test endete, ohne dass sich der Dienst verband.
    }
    if (!strom)
      return;
    {
      // The test thread looks at adapter_ in Halt and in the destructor, so the pointer is set
      // under the lock.
      std::lock_guard s(sperre_);
      adapter_ = std::make_unique<core::testhilfe::Ersatzadapter>(
          std::shared_ptr<base::Datenstrom>(std::move(strom)));
    }
    while (!ende_) {
      DapAnfrage a;
      try {
        // Read without the lock, since this call waits: holding the mutex here would block the
        // setters, the counters and the destructor. Reading adapter_ itself is fine, as this
        // thread alone writes it, before the loop.
        a = adapter_->Naechste();
      } catch (...) {
        // A cut connection ends up here too. An exception leaving the thread function would call
        // std::terminate and take the whole test program down.
        return;
      }
      {
        std::lock_guard s(sperre_);
        // Recorded before the answer goes out, so a test that sees the effect of an answer also
        // finds its request in the count.
        befehle_.push_back(a.befehl);
        argumente_.push_back(a.Argumente());
        // The request is put aside and the loop reads on. That lets a later "continue" be answered
        // while the stack is still owed, the order StapelNachWeiterlaufenVerworfen needs.
        if (a.befehl == "stackTrace" && halteStapel_) {
          gehalten_.push_back(a);
          continue;
        }
      }
      Beantworte(a);
    }
  }

  // Runs on the adapter thread and, through Gib, on the test thread. The lock covers the whole
  // reply, so an answer and the events that follow it are not mixed with those of the other
  // thread.
  void Beantworte(const DapAnfrage& a) {
    std::lock_guard s(sperre_);
    auto& ad = *adapter_;
    const base::JsonWert& arg = a.argumente;
    if (a.befehl == "initialize") {
      ad.Antworte(a, std::string(R"({"supportsConfigurationDoneRequest":true,"supportsEvaluateForHovers":)") +
                         (hover_ ? "true" : "false") + "}");
    } else if (a.befehl == "launch") {
      // The launch request is kept and stays unanswered until configurationDone. The "initialized"
      // event tells the client that it may now send its breakpoints.
      launch_ = a;
      ad.Ereignis("initialized");
    } else if (a.befehl == "setBreakpoints") {
      std::string body = R"({"breakpoints":[)";
      if (const auto* liste = arg.Finde("breakpoints"))
        for (std::size_t i = 0; i < liste->Elemente().size(); ++i)
          body += std::string(i ? "," : "") + R"({"verified":true,"line":)" +
                  std::to_string(*liste->Elemente()[i].Finde("line")->AlsInt64()) + "}";
      ad.Antworte(a, body + "]}");
    } else if (a.befehl == "configurationDone") {
      ad.Antworte(a);
      // Order matters: first the answer to configurationDone, then the postponed one to launch,
      // then the first stop. The simulated program thus stops at once, without a step or a pause.
      if (launch_)
        ad.Antworte(*launch_);
      // With Grund("signal", "SIGSEGV") the body becomes
      // {"reason":"signal","threadId":1,"text":"SIGSEGV"}.
      ad.Ereignis("stopped", R"({"reason":")" + grund_ + R"(","threadId":1)" +
                                 (text_.empty() ? std::string() : R"(,"text":")" + text_ + "\"") + "}");
    } else if (a.befehl == "threads") {
      ad.Antworte(a, R"({"threads":[{"id":1,"name":"main"},{"id":2,"name":"arbeiter"}]})");
    } else if (a.befehl == "stackTrace") {
      // A thread without a stack in the model gets an empty frame list, not an error.
      const auto it = stapel_.find(std::int32_t(*arg.Finde("threadId")->AlsInt64()));
      std::string body = R"({"stackFrames":[)";
      if (it != stapel_.end())
        for (std::size_t i = 0; i < it->second.size(); ++i)
          body += (i ? "," : "") + it->second[i];
      ad.Antworte(a, body + "]}");
    } else if (a.befehl == "scopes") {
      // The frame asked about is not looked at: each one gets the same scope with reference 100,
      // and behind it the same x and y. Hence the tests expect two roots in the variables window
      // whatever the frame.
      ad.Antworte(a, R"({"scopes":[{"name":"Locals","variablesReference":100,"expensive":false}]})");
    } else if (a.befehl == "variables") {
      ad.Antworte(a, R"({"variables":[{"name":"x","value":"42","type":"int","variablesReference":0},
                       {"name":"y","value":"7","type":"int","variablesReference":0}]})");
    } else if (a.befehl == "evaluate") {
      const auto it = werte_.find(arg.Finde("expression")->Inhalt());
      if (it == werte_.end())
        ad.Lehne(a, "unbekannt");
      else
        ad.Antworte(a, it->second);
    } else if (a.befehl == "source") {
      ad.Antworte(a, R"({"content":"mov eax, 1\nret\n"})");
    } else if (a.befehl == "continue") {
      ad.Antworte(a, R"({"allThreadsContinued":true})");
      ad.Ereignis("continued", R"({"threadId":1,"allThreadsContinued":true})");
    } else if (a.befehl == "next" || a.befehl == "stepIn" || a.befehl == "stepOut") {
      // All three kinds of step behave alike. The stack is exchanged before the "stopped" event
      // goes out, so the stack request that this event triggers already sees the new frames.
      ad.Antworte(a);
      if (!folge_.empty()) {
        stapel_[1] = folge_.front();
        folge_.pop_front();
      }
      ad.Ereignis("stopped", R"({"reason":"step","threadId":1})");
    } else if (a.befehl == "pause") {
      // The stack stays as it was, so a pause stops where the last step ended.
      ad.Antworte(a);
      ad.Ereignis("stopped", R"({"reason":"pause","threadId":1})");
    } else if (a.befehl == "terminate") {
      ad.Antworte(a);
      ad.Ereignis("terminated");
    } else if (a.befehl != "<antwort>") {
      // Other requests are acknowledged without a body so that the service does not wait for them.
      // An entry named "<antwort>" is recorded but gets no reply.
      ad.Antworte(a);
    }
  }

  std::unique_ptr<base::SocketHoerer> hoerer_;
  std::uint16_t port_ = 0;
  // Atomic because the loop in Laufe reads it without the lock while the destructor sets it from
  // the test thread.
  std::atomic<bool> ende_{false};
  // Declared before the mutex and the model that the thread uses, so it must be started in the
  // constructor's body, when those members exist, and joined in the destructor's body, before they
  // are destroyed.
  std::thread faden_;
  mutable std::mutex sperre_;
  std::unique_ptr<core::testhilfe::Ersatzadapter> adapter_;
  // Copy of the launch request, needed because an answer refers to its request and this one is
  // answered two or more requests later.
  std::optional<DapAnfrage> launch_;
  std::map<std::int32_t, std::vector<std::string>> stapel_;
  std::deque<std::vector<std::string>> folge_;
  std::map<std::string, std::string> werte_;
  bool hover_ = true;
  std::string grund_ = "breakpoint", text_;
  bool halteStapel_ = false;
  std::vector<DapAnfrage> gehalten_;
  // Parallel lists: index i in both belongs to the same request. They are extended together under
  // one lock, and Argumente relies on that.
  std::vector<std::string> befehle_, argumente_;
};

// Builds one entry of the profile list. A non-empty first argument is the id of the task to run
// before the start; false as the second leaves out the debug configuration, which makes a profile
// without a debugger.
std::string Profil(const std::string& vorher = {}, bool debuggen = true) {
  std::string p = R"({"erweiterung":")" + std::string(kErweiterung) +
                  R"(","profil":{"id":"p","titel":"Prog","programm":"/bin/true","argumente":[])";
  if (debuggen)
    p += R"(,"debuggen":{"typ":"ersatz","anfrage":"launch","argumente":{}})";
  if (!vorher.empty())
    p += R"(,"vorherAufgabe":)" + base::KodiereText(vorher);
  return p + "}}";
}

// The shell's exit code decides the outcome of the task: "true" succeeds, "exit 3" fails, and
// "sleep 30" keeps running long enough to be cancelled.
std::string Aufgabe(const std::string& id, const std::string& skript) {
  return R"({"erweiterung":")" + std::string(kErweiterung) + R"(","aufgabe":{"id":)" + base::KodiereText(id) +
         R"(,"titel":"T","gruppe":"erstellen","programm":"/bin/sh","argumente":["-c",)" +
         base::KodiereText(skript) + "]}}";
}

// Raw JSON for the host's replies. The default is one profile with a debugger and no tasks; the
// JSON string "fehler" in place of the task object stands for a request that fails.
struct Angaben {
  std::string profil = Profil();
  std::string aufgaben = R"({"aufgaben":[]})";
};

// Die IDE über einem Arbeitsordner mit main.c, dem Ersatz-Host und dem Spieladapter.
struct Debuglauf {
  // The order of these members is needed: the adapter must have its port before the replies are
  // put together, and both variables must be set before lauf starts the host. Destruction runs
  // backwards, so the IDE goes before the adapter and the folder.
  base::TempOrdner arbeit{"studio-debuggen"};
  Spieladapter adapter;
  base::test::Umgebung antworten;
  base::test::Umgebung leise{"VELMOR_ERSATZHOST_LEISE", "1"};
  Studiolauf lauf;

  explicit Debuglauf(const Angaben& angaben = {})
      : antworten("VELMOR_ERSATZHOST_ANTWORTEN", R"({"startprofile/liste":{"profile":[)" + angaben.profil +
                                                     R"(]},"aufgaben/liste":)" + angaben.aufgaben +
                                                     R"(,"debug/adapter":{"start":{"argumente":[],"port":)" +
                                                     std::to_string(adapter.Port()) + "}}}"),
        lauf([&] {
          // The extension is written before the IDE starts. Its debugger type "ersatz" must match
          // the "typ" in Profil, otherwise the profile would find no debugger.
          core::testhilfe::SchreibeErweiterung(arbeit.Pfad() / "erweiterungen" / "ersatz", kErweiterung,
                                               R"("debugger": [{"typ": "ersatz", "titel": "Ersatz"}])",
                                               R"(["debuggen:ersatz"])");
          fs::create_directories(arbeit.Pfad() / "projekt");
          std::ofstream(arbeit.Pfad() / "projekt" / "main.c")
              << "int f(int a) {\n  return a * 2;\n}\nint main(void) {\n  int x = 42;\n  int y = f(x);\n"
                 "  return y;\n}\n";
          return Studiolauf::Vorbereitung()
              .Mit({(arbeit.Pfad() / "projekt").string()})
              .Host(base::test::Gebaut(VELMOR_ERSATZHOST))
              .Erweiterungen({(arbeit.Pfad() / "erweiterungen").string()});
        }()) {
    // EXPECT rather than ASSERT, since the fatal form returns from the function and cannot be used
    // in a constructor.
    EXPECT_TRUE(lauf.Gestartet());
    // Scheitert die Liste der Aufgaben, holt die Auffrischung auch die Profile nicht: der Test setzt sie.
    if (angaben.aufgaben == R"("fehler")")
      return;
    // Profiles arrive from the host some time after the start. Without this wait a test could
    // start debugging while the start bar is still empty.
    EXPECT_TRUE(lauf.BisFertig([&] { return F().Startleiste().Profile().size() == 1; }))
        << lauf.Ausgabe().Text("Erweiterungen") << lauf.Ausgabe().Text("Allgemein");
  }
  Hauptfenster& F() { return lauf.Fenster(); }
  fs::path Main() const { return arbeit.Pfad() / "projekt" / "main.c"; }
  // Turns a context key into text for comparison. "-" means the key is not set and "?" that it
  // holds another type, so both show up in a failed comparison instead of passing as false or
  // empty.
  std::string Schluessel(const std::string& s) {
    const auto w = F().Kontext().Lies(s);
    if (!w)
      return "-";
    if (std::holds_alternative<bool>(*w))
      return std::get<bool>(*w) ? "true" : "false";
    if (std::holds_alternative<std::string>(*w))
      return std::get<std::string>(*w);
    return "?";
  }
  // Joins three keys into one text, such as "true/false/laeuft" for a running session, so that a
  // wait or a comparison covers them together.
  std::string Zustand() {
    return Schluessel("debuggen.laeuft") + "/" + Schluessel("debuggen.angehalten") + "/" +
           Schluessel("debuggen.zustand");
  }
  // A missing entry and one with empty text both give "", which the test at the end of a session
  // accepts as "nothing shown".
  std::string Statuseintrag(const std::string& id) {
    for (const auto& [i, t] : F().Statuseintraege())
      if (i == id)
        return t;
    return "";
  }
  // Turns the dispatcher until the task is done and then takes its result. Simply blocking would
  // not do, because the test thread is the one that drives the dispatcher.
  template <class T>
  T Warte(base::Aufgabe<T> a) {
    EXPECT_TRUE(lauf.BisFertig([&] { return a.IstFertig(); }));
    if constexpr (std::is_void_v<T>)
      std::move(a).Ergebnis();
    else
      return std::move(a).Ergebnis();
  }
  void Fuehre(const std::string& id) { Warte(F().Befehle().AusfuehrenAsync(id)); }
  // Asks the debug service, not the window. It can therefore be true while the window is still
  // fetching the stack and variables.
  bool Angehalten() {
    const auto s = F().Debugdienst()->Aktive();
    return s && s->Zustand() == core::SitzungsZustand::Angehalten;
  }
  // Startet und wartet, bis der erste Halt ganz gezeigt ist (Variablen gefüllt).
  void StarteBisHalt() {
    // The service reports the stop first, and the variables come last, after threads, stack and
    // scopes; a filled list therefore means the stop is fully shown. Callers set a stack for
    // thread 1 beforehand.
    Warte(F().StarteDebuggenAsync());
    ASSERT_TRUE(lauf.BisFertig([&] { return Angehalten() && F().Lokal()->Wurzeln()->Count() > 0; }))
        << F().Hauptstatus() << "\n"
        << lauf.Ausgabe().Text("Debuggen");
  }
  // A file that is not open gives an empty list, the same as an open one without marks.
  std::vector<CodeZeilenmarke> Marken(const std::string& pfad) {
    const auto d = F().OffenesDokument(pfad);
    return d ? d->Editor()->LineMarkers() : std::vector<CodeZeilenmarke>{};
  }
};

// Inner provider with a fixed answer: "innen" in a result proves that the debug quick info passed
// the question on.
class Innen final : public ui::ICodeKurzinfo {
 public:
  base::Aufgabe<std::optional<std::string>> KurzinfoAsync(std::shared_ptr<const ui::CodeDokument>,
                                                          std::int32_t, std::stop_token) override {
    return base::Aufgabe<std::optional<std::string>>::Fertig(std::string("innen"));
  }
};

TEST(Debuggen, AufbauUndGruende) {
  Debuglauf d;
  auto& f = d.F();
  EXPECT_EQ(d.Zustand(), "false/false/aus");
  const auto fenster = f.DebugFenster();
  std::vector<std::string> ids;
  for (const auto& w : fenster)
    ids.push_back(w->Id());
  // The comparison includes the order of the windows, not just their presence.
  EXPECT_EQ(ids, (std::vector<std::string>{"debuggen.aufrufliste", "debuggen.lokal", "debuggen.ueberwachen",
                                           "debuggen.direkt", "debuggen.haltepunkte"}));
  for (const auto& w : fenster)
    EXPECT_TRUE(w->Gruppe()) << w->Id();
  EXPECT_EQ(f.Title(), "projekt – Velmor.Studio");

  struct Fall {
    std::string grund, text;
  };
  // Known reasons are translated, others pass through unchanged. The lookup is case-sensitive:
  // "breakpoint" becomes "Haltepunkt", while "Breakpoint" stays as it is.
  const Fall faelle[] = {{"breakpoint", "Haltepunkt"},
                         {"exception", "Ausnahme"},
                         {"entry", "Einstieg"},
                         {"pause", "Anhalten"},
                         {"goto", "Sprung"},
                         {"step", "Schritt"},
                         {"data breakpoint", "Datenhaltepunkt"},
                         {"function breakpoint", "Funktionshaltepunkt"},
                         {"Breakpoint", "Breakpoint"},
                         {"unbekannt", "unbekannt"},
                         {"", ""}};
  for (const auto& fall : faelle)
    EXPECT_EQ(Hauptfenster::Grund(fall.grund), fall.text) << fall.grund;
}

// Der Hauptweg: F9, Start, Halt am Haltepunkt, Kurzinfo, Schritt, ein anderer Thread, Weiter,
// Anhalten, Ende.
TEST(Debuggen, HaltSchritteUndEnde) {
  Debuglauf d;
  auto& f = d.F();
  const std::string main = d.Main().string();
  d.adapter.SetzeStapel(1, {Rahmen(1, "main", 4, Datei(d.Main())), Rahmen(2, "_start", 0, "")});
  d.adapter.SetzeStapel(2, {Rahmen(5, "f", 1, Datei(d.Main())), Rahmen(6, "worker", 0, "")});
  d.adapter.NachSchritt({Rahmen(3, "main", 5, Datei(d.Main())), Rahmen(2, "_start", 0, "")});
  d.adapter.SetzeWert("x", R"({"result":"42","type":"int","variablesReference":0})");
  d.adapter.SetzeWert("s.n", R"({"result":"3","variablesReference":0})");

  // F9 auf Zeile 5 (ab 0: 4) über den Befehl, mit dem Caret dort.
  auto dokument = f.OeffneDatei(main);
  ASSERT_TRUE(dokument);
  EXPECT_TRUE(dokument->Editor()->ShowGlyphMargin());
  const auto& text = *dokument->Editor()->Document();
  // Equal start and end set a bare caret without a selection. It stands two characters into the
  // line, so the later check for the line start shows that the stop moved it.
  dokument->Editor()->Waehle(text.ZeilenAnfang(4) + 2, text.ZeilenAnfang(4) + 2, false);
  d.lauf.Pumpe();
  d.Fuehre("debuggen.haltepunktUmschalten");
  ASSERT_EQ(f.Haltepunktspeicher().InDatei(main).size(), 1u);
  EXPECT_EQ(d.Marken(main), (std::vector<CodeZeilenmarke>{{4, CodeMarkenArt::Haltepunkt}}));

  d.StarteBisHalt();
  EXPECT_EQ(d.Zustand(), "true/true/angehalten");
  EXPECT_EQ(f.Title(), "projekt – Velmor.Studio (Angehalten)");
  EXPECT_EQ(f.Hauptstatus(), "Angehalten (Haltepunkt)");
  EXPECT_EQ(d.Statuseintrag("debuggen"), "Angehalten");
  ASSERT_EQ(f.Aufrufliste()->Zeilen().size(), 2u);
  EXPECT_EQ(f.Aufrufliste()->Zeilen()[0].Rahmen.Name, "main");
  EXPECT_EQ(f.Aufrufliste()->Threads().size(), 2u);
  EXPECT_EQ(d.Marken(main),
            (std::vector<CodeZeilenmarke>{{4, CodeMarkenArt::Haltepunkt}, {4, CodeMarkenArt::Ausfuehrung}}));
  EXPECT_EQ(text.Puffer().Caret(), text.ZeilenAnfang(4));
  EXPECT_EQ(f.Lokal()->Wurzeln()->Count(), 2);
  EXPECT_EQ(f.GezeigteHalte(), 1u);
  // Dieselbe Meldung noch einmal nimmt den Halt nicht wieder auf.
  f.DebugGeaendert();
  f.DebugGeaendert();
  d.lauf.Pumpe();
  EXPECT_EQ(f.GezeigteHalte(), 1u);
  // One thread request in total: the repeated notifications did not even ask the adapter again.
  EXPECT_EQ(d.adapter.Zahl("threads"), 1u);

  // Kurzinfo: über dem Anbieter des Editors und über einem eigenen inneren.
  {
    const auto kurz = dokument->Editor()->QuickInfoProvider();
    ASSERT_TRUE(kurz);
    // Two spaces and "int " take up offsets 0 to 5, so x sits at 6.
    const auto stelle = text.ZeilenAnfang(4) + 6;  // auf x in „int x = 42;“
    EXPECT_EQ(d.Warte(kurz->KurzinfoAsync(dokument->Editor()->Document(), stelle, {})),
              std::optional<std::string>("x = 42  (int)"));
    auto probe = std::make_shared<ui::CodeDokument>(u"s.n + nichts");
    const auto innen = std::make_shared<Hauptfenster::DebugKurzinfo>(
        std::static_pointer_cast<Hauptfenster>(f.shared_from_this()), std::make_shared<Innen>());
    // Offset 2 is the n of "s.n", and the whole path is evaluated. The model gives no type for it,
    // so the text ends without the parentheses that x has.
    EXPECT_EQ(d.Warte(innen->KurzinfoAsync(probe, 2, {})), std::optional<std::string>("s.n = 3"));
    // Der Adapter lehnt ab: der innere Anbieter antwortet; ohne ihn nichts.
    EXPECT_EQ(d.Warte(innen->KurzinfoAsync(probe, 8, {})), std::optional<std::string>("innen"));
    const auto ohne = std::make_shared<Hauptfenster::DebugKurzinfo>(
        std::static_pointer_cast<Hauptfenster>(f.shared_from_this()), nullptr);
    EXPECT_EQ(d.Warte(ohne->KurzinfoAsync(probe, 8, {})), std::nullopt);
    const auto kontexte = d.adapter.Argumente("evaluate");
    ASSERT_FALSE(kontexte.empty());
    // The first evaluation of the session came from the quick info and must be marked as a hover
    // request.
    EXPECT_NE(kontexte.front().find(R"("context":"hover")"), std::string::npos) << kontexte.front();
  }

  // F10: die Ausführungsmarke eine Zeile tiefer.
  d.Fuehre("debuggen.prozedurschritt");
  ASSERT_TRUE(d.lauf.BisFertig(
      [&] { return f.GezeigteHalte() == 2 && f.Ausfuehrungsort() && f.Ausfuehrungsort()->Zeile == 5; }));
  EXPECT_EQ(f.Hauptstatus(), "Angehalten (Schritt)");
  EXPECT_EQ(d.Marken(main),
            (std::vector<CodeZeilenmarke>{{4, CodeMarkenArt::Haltepunkt}, {5, CodeMarkenArt::Ausfuehrung}}));

  // Ein anderer Thread zeigt seinen obersten Rahmen als Aufrufer; der oberste Rahmen des gezeigten
  // Stapels nimmt die Marke wieder weg.
  d.Warte(f.ZeigeThreadAsync(2));
  EXPECT_EQ(d.Marken(main), (std::vector<CodeZeilenmarke>{{4, CodeMarkenArt::Haltepunkt},
                                                          {1, CodeMarkenArt::Aufrufer},
                                                          {5, CodeMarkenArt::Ausfuehrung}}));
  d.Warte(f.WaehleRahmenAsync(f.Rahmenliste().front()));
  EXPECT_FALSE(f.Aufruferort());

  // Starten, während angehalten ist, läuft weiter; während es läuft, geschieht nichts.
  d.Warte(f.StarteDebuggenAsync());
  ASSERT_TRUE(d.lauf.BisFertig([&] { return d.Zustand() == "true/false/laeuft"; }));
  EXPECT_EQ(d.adapter.Zahl("continue"), 1u);
  EXPECT_EQ(f.Title(), "projekt – Velmor.Studio (Debuggen)");
  EXPECT_EQ(d.Statuseintrag("debuggen"), "Debuggen");
  EXPECT_FALSE(f.Ausfuehrungsort());
  EXPECT_EQ(d.Marken(main), (std::vector<CodeZeilenmarke>{{4, CodeMarkenArt::Haltepunkt}}));
  EXPECT_TRUE(f.Aufrufliste()->Zeilen().empty());
  d.Warte(f.StarteDebuggenAsync());
  d.Fuehre("debuggen.prozedurschritt");
  // Unchanged counts prove that neither the start nor the step reached the adapter while the
  // program ran, and one launch means that no second session began.
  EXPECT_EQ(d.adapter.Zahl("continue"), 1u);
  EXPECT_EQ(d.adapter.Zahl("next"), 1u);
  EXPECT_EQ(d.adapter.Zahl("launch"), 1u);
  // Während es läuft, gibt die Kurzinfo an den inneren Anbieter.
  {
    auto probe = std::make_shared<ui::CodeDokument>(u"x");
    const auto innen = std::make_shared<Hauptfenster::DebugKurzinfo>(
        std::static_pointer_cast<Hauptfenster>(f.shared_from_this()), std::make_shared<Innen>());
    EXPECT_EQ(d.Warte(innen->KurzinfoAsync(probe, 0, {})), std::optional<std::string>("innen"));
  }

  d.Fuehre("debuggen.alleUnterbrechen");
  // The third stop comes from the pause. The adapter left the stack alone, so there is again a
  // place to show.
  ASSERT_TRUE(d.lauf.BisFertig([&] { return f.GezeigteHalte() == 3 && f.Ausfuehrungsort(); }));
  EXPECT_EQ(f.Hauptstatus(), "Angehalten (Anhalten)");

  // Ende im Halt: Marken, Aufrufliste und Variablen leer, „Bereit“, der schlichte Titel.
  d.Fuehre("debuggen.beenden");
  ASSERT_TRUE(d.lauf.BisFertig([&] { return d.Zustand() == "false/false/aus"; }));
  EXPECT_EQ(f.Hauptstatus(), "Bereit");
  EXPECT_EQ(f.Title(), "projekt – Velmor.Studio");
  EXPECT_EQ(d.Statuseintrag("debuggen"), "");
  // The breakpoint belongs to the workspace and not to the session, so its mark outlives the end.
  EXPECT_EQ(d.Marken(main), (std::vector<CodeZeilenmarke>{{4, CodeMarkenArt::Haltepunkt}}));
  EXPECT_TRUE(f.Aufrufliste()->Zeilen().empty());
  EXPECT_TRUE(d.lauf.BisFertig([&] { return f.Lokal()->Wurzeln()->Count() == 0; }));
  EXPECT_FALSE(f.AktuellerRahmen());
}

// Ein Stapel, der erst nach einem Weiterlaufen kommt, fällt weg; der nächste Halt zeigt sich.
TEST(Debuggen, StapelNachWeiterlaufenVerworfen) {
  Debuglauf d;
  auto& f = d.F();
  d.adapter.SetzeStapel(1, {Rahmen(1, "main", 4, Datei(d.Main()))});
  // Set before the start, because the first stop follows directly on configurationDone and its
  // stack request would otherwise be answered at once.
  d.adapter.HalteStapel(true);
  d.Warte(f.StarteDebuggenAsync());
  // Waits until the request has really reached the adapter, so that continuing overtakes an open
  // request and not one still to be sent.
  ASSERT_TRUE(d.lauf.BisFertig([&] { return d.adapter.Gehalten() == 1; }));
  EXPECT_EQ(d.Zustand(), "true/true/angehalten");
  d.Fuehre("debuggen.weiter");
  ASSERT_TRUE(d.lauf.BisFertig([&] { return d.Zustand() == "true/false/laeuft"; }));
  d.adapter.Gib();
  ASSERT_TRUE(d.lauf.BisFertig([&] { return d.adapter.Zahl("stackTrace") == 1; }));
  // Nothing signals that an answer was dropped, so the dispatcher is turned 50 times with 2 ms
  // between, at least 100 ms, to let the late stack arrive and do its damage if it were still
  // accepted.
  for (int i = 0; i < 50; ++i) {
    d.lauf.Pumpe();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_FALSE(f.Ausfuehrungsort());
  EXPECT_TRUE(f.Rahmenliste().empty());
  EXPECT_TRUE(f.Aufrufliste()->Zeilen().empty());
  EXPECT_FALSE(f.OffenesDokument(d.Main().string()));
  // No scopes request means the late stack was dropped before a frame was chosen from it.
  EXPECT_EQ(d.adapter.Zahl("scopes"), 0u);
  // Der Halt danach zeigt sich ganz.
  d.adapter.Halt("breakpoint");
  ASSERT_TRUE(d.lauf.BisFertig([&] { return f.Ausfuehrungsort().has_value(); }));
  EXPECT_EQ(f.Ausfuehrungsort()->Zeile, 4);
}

// Eine Quelle, die nur der Adapter kennt, öffnet schreibgeschützt und wird beim nächsten Halt in ihr
// wieder genommen; ein Rahmen ohne Datei und Quelle öffnet nichts und füllt trotzdem die Variablen.
// Ein Grund ausserhalb der Tafel und ein Text des Halts stehen im Statustext.
TEST(Debuggen, QuellenDesAdapters) {
  Debuglauf d;
  auto& f = d.F();
  // There is no path, only a reference, so the text has to be fetched with a "source" request.
  // Reference and name both reappear in the id of the document, "datei:quelle:5/gen.s".
  const std::string quelle = R"({"name":"gen.s","sourceReference":5})";
  d.adapter.Grund("signal", "SIGSEGV");
  d.adapter.SetzeStapel(1, {Rahmen(1, "gen", 1, quelle)});
  d.adapter.NachSchritt({Rahmen(2, "gen", 7, quelle)});
  d.adapter.NachSchritt({Rahmen(3, "irgendwo", 3, "")});
  d.StarteBisHalt();
  EXPECT_EQ(f.Hauptstatus(), "Angehalten (signal): SIGSEGV");
  const auto dokument =
      std::dynamic_pointer_cast<EditorDokument>(f.Andockbereich()->Find("datei:quelle:5/gen.s"));
  ASSERT_TRUE(dokument);
  EXPECT_TRUE(dokument->Schreibgeschuetzt());
  EXPECT_EQ(dokument->Title(), "gen.s [schreibgeschützt]");
  EXPECT_FALSE(dokument->Editor()->ShowGlyphMargin());
  EXPECT_EQ(dokument->Editor()->LineMarkers(),
            (std::vector<CodeZeilenmarke>{{1, CodeMarkenArt::Ausfuehrung}}));
  EXPECT_EQ(d.adapter.Zahl("source"), 1u);

  // Zeile 8 liegt hinter dem Ende der Quelle (drei Zeilen): das Caret steht am Anfang der letzten.
  d.Fuehre("debuggen.einzelschritt");
  ASSERT_TRUE(d.lauf.BisFertig(
      [&] { return f.GezeigteHalte() == 2 && f.Ausfuehrungsort() && f.Ausfuehrungsort()->Zeile == 7; }));
  // Still one request, and the same document object below: the second stop reuses the open editor.
  EXPECT_EQ(d.adapter.Zahl("source"), 1u);
  EXPECT_EQ(f.Andockbereich()->Find("datei:quelle:5/gen.s"), dokument);
  const auto& text = *dokument->Editor()->Document();
  EXPECT_EQ(text.Puffer().Caret(), text.ZeilenAnfang(text.ZeilenAnzahl() - 1));

  // Ohne Datei und Quelle: nichts öffnet, die Marken fallen, die Variablen kommen.
  const auto vorher = f.Editoren().size();
  d.Fuehre("debuggen.ausfuehrenBisRuecksprung");
  ASSERT_TRUE(d.lauf.BisFertig(
      [&] { return f.GezeigteHalte() == 3 && f.AktuellerRahmen() && f.AktuellerRahmen()->Id == 3; }));
  // One scopes request per stop makes three. Without this wait, the count of two variables could
  // still come from the stop before.
  ASSERT_TRUE(d.lauf.BisFertig([&] { return d.adapter.Zahl("scopes") == 3; }));
  EXPECT_EQ(f.Editoren().size(), vorher);
  EXPECT_TRUE(d.lauf.BisFertig([&] { return f.Lokal()->Wurzeln()->Count() == 2; }));
}

// Die Aufgabe vor dem Start: fehlt sie, scheitert sie, wird sie abgebrochen oder fehlen die
// Aufgaben ganz, endet der Start mit dem Text, bevor die Erweiterung des Debuggers aktiv wird. Ein
// Profil ohne Debugger startet ohne; gelingt die Aufgabe, startet der Debugger.
TEST(Debuggen, AufgabeVorDemStart) {
  // The status text is expected in the status bar and, with a line break, in the "Debuggen"
  // output. abbrechen marks the case that cancels the task while it runs.
  struct Fall {
    std::string name;
    Angaben angaben;
    std::string status;
    bool abbrechen = false;
  };
  const Fall faelle[] = {
      {"fehlt",
       {Profil("bauen"), R"({"aufgaben":[]})"},
       "Die Aufgabe „bauen“ vor dem Start von „Prog“ gibt es nicht."},
      {"scheitert",
       {Profil("bauen"), "{\"aufgaben\":[" + Aufgabe("bauen", "exit 3") + "]}"},
       "Erstellen fehlgeschlagen – „Prog“ wird nicht gestartet."},
      {"abgebrochen",
       {Profil("bauen"), "{\"aufgaben\":[" + Aufgabe("bauen", "sleep 30") + "]}"},
       "Abgebrochen – „Prog“ wird nicht gestartet.",
       true},
      {"ohne Aufgaben", {Profil("bauen"), R"("fehler")"}, "Die Aufgaben liessen sich nicht holen."},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.name);
    Debuglauf d(fall.angaben);
    // Applies to the case with failing tasks, where the constructor returns without profiles. The
    // entry set here matches what Profil("bauen") would have delivered.
    if (d.F().Startleiste().Profile().empty()) {
      protocol::Startprofil p;
      p.Id = "p";
      p.Titel = "Prog";
      p.VorherAufgabe = "bauen";
      p.Debuggen = protocol::DebugKonfiguration{"ersatz", "launch", protocols::RohJson::AusText("{}")};
      d.F().Startleiste().Setze(std::vector{StartLeiste::Eintrag{kErweiterung, p}}, std::nullopt);
    }
    // The start is not awaited yet, so that the cancelling case can step in between.
    auto start = d.F().StarteDebuggenAsync();
    if (fall.abbrechen) {
      // Cancelling before the task runs would hit nothing; the 30 seconds of sleep leave room for
      // it.
      ASSERT_TRUE(d.lauf.BisFertig([&] { return d.F().LaufendeAufgaben() == 1; }));
      d.Fuehre("erstellen.abbrechen");
    }
    d.Warte(std::move(start));
    EXPECT_EQ(d.F().Hauptstatus(), fall.status);
    EXPECT_NE(d.lauf.Ausgabe().Text("Debuggen").find(fall.status + "\n"), std::string::npos);
    EXPECT_FALSE(d.F().HostVerbindung()->IstAktiv(kErweiterung));
    EXPECT_FALSE(d.F().Debugdienst()->Aktive());
    // Not a single initialize means the adapter was never spoken to, in line with the inactive
    // extension and the missing session above.
    EXPECT_EQ(d.adapter.Zahl("initialize"), 0u);
  }
  {
    // Counterpart to the failing cases: the task exits with 0, the extension becomes active and
    // the session reaches its first stop.
    Debuglauf d({Profil("bauen"), "{\"aufgaben\":[" + Aufgabe("bauen", "true") + "]}"});
    d.adapter.SetzeStapel(1, {Rahmen(1, "main", 4, Datei(d.Main()))});
    d.StarteBisHalt();
    EXPECT_TRUE(d.F().HostVerbindung()->IstAktiv(kErweiterung));
    EXPECT_NE(d.lauf.Ausgabe().Text("Debuggen").find("------ Debuggen: Prog ------\n"), std::string::npos);
  }
  {
    Debuglauf d({Profil({}, false)});
    d.Warte(d.F().StarteDebuggenAsync());
    EXPECT_EQ(d.F().Hauptstatus(), "„Prog“ hat keinen Debugger und wurde ohne Debuggen gestartet.");
  }
  {
    // Scheitert die Aufgabe vor einem Start ohne Debugger, heisst es nicht „gestartet“.
    Debuglauf d({Profil("bauen", false), "{\"aufgaben\":[" + Aufgabe("bauen", "exit 1") + "]}"});
    d.Warte(d.F().StarteDebuggenAsync());
    EXPECT_EQ(d.F().Hauptstatus(), "Erstellen fehlgeschlagen – „Prog“ wird nicht gestartet.");
  }
}

// Wechsel des Arbeitsbereichs: die Haltepunkte von A gespeichert, die von B und seine
// Überwachungsliste geladen; ein Ordner an Stelle von „haltepunkte.json“ steht als Zeile in „Debuggen“.
TEST(Debuggen, ArbeitsbereichWechseln) {
  Debuglauf d;
  auto& f = d.F();
  const fs::path a = d.arbeit.Pfad() / "projekt";
  const fs::path b = d.arbeit.Pfad() / "b";
  const fs::path c = d.arbeit.Pfad() / "c";
  core::testhilfe::SchreibeDatei(b / "b.c", "int b;\nint c;\n");
  core::testhilfe::SchreibeDatei(b / ".vmstudio" / "haltepunkte.json",
                                 R"({"version":1,"haltepunkte":[{"datei":"b.c","zeile":1}]})");
  // The 3 in the list is not a string and drops out on loading, while the expressions around it
  // keep their order.
  core::testhilfe::SchreibeDatei(b / ".vmstudio" / "einstellungen.json",
                                 R"({"debuggen.ueberwachen":["zaehler",3,"liste[0]"]})");
  // A folder of that name exists but cannot be read as a file, which sets it apart from a missing
  // file that simply means no breakpoints.
  fs::create_directories(c / ".vmstudio" / "haltepunkte.json");

  // Nothing saves this breakpoint explicitly; opening B has to write it into A's folder, which is
  // checked below.
  f.Haltepunktspeicher().Schalte(d.Main().string(), 2);
  f.Arbeitsbereich().Oeffne(b.string());
  d.lauf.Pumpe();
  const std::string gespeichert = core::testhilfe::Inhalt(a / ".vmstudio" / "haltepunkte.json");
  EXPECT_NE(gespeichert.find("main.c"), std::string::npos) << gespeichert;
  ASSERT_EQ(f.Haltepunktspeicher().Alle().size(), 1u);
  EXPECT_EQ(f.Haltepunktspeicher().Alle()[0].Zeile, 1);
  EXPECT_EQ(f.Ueberwachen()->Ausdruecke(), (std::vector<std::string>{"zaehler", "liste[0]"}));
  EXPECT_EQ(f.Title(), "b – Velmor.Studio");
  EXPECT_EQ(d.lauf.Ausgabe().Text("Debuggen"), "");

  f.Arbeitsbereich().Oeffne(c.string());
  d.lauf.Pumpe();
  const std::string zeilen = d.lauf.Ausgabe().Text("Debuggen");
  EXPECT_TRUE(zeilen.starts_with((c / ".vmstudio" / "haltepunkte.json").string())) << zeilen;
  EXPECT_TRUE(zeilen.ends_with("\n"));
  // After the failed load the list is empty, so the breakpoint of B has not been carried over into
  // C.
  EXPECT_TRUE(f.Haltepunktspeicher().Alle().empty());
  EXPECT_TRUE(f.Ueberwachen()->Ausdruecke().empty());

  // Gemerkte Ausdrücke stehen in der Ebene des Arbeitsbereichs, nur in ASCII.
  f.Ueberwachen()->SetzeAusdruecke({"größe", "<a & 'b'>"});
  f.MerkeAusdruecke();
  EXPECT_EQ(f.Einstellungen().Roh("debuggen.ueberwachen", core::EinstellungsEbene::Arbeitsbereich),
            std::optional<std::string>(R"(["gr\u00F6\u00DFe","\u003Ca \u0026 \u0027b\u0027\u003E"])"));
}

TEST(Debuggen, UeberwachungslisteAusJson) {
  struct Fall {
    std::string json;
    std::vector<std::string> liste;
  };
  // Strings are kept in order and other elements skipped. A value that is no array, or text that
  // is no JSON, gives an empty list instead of an error.
  const Fall faelle[] = {
      {R"(["a","b"])", {"a", "b"}},
      {R"(["a",1,null,{"x":1},"b"])", {"a", "b"}},
      {"[1,2]", {}},
      {R"({"a":"b"})", {}},
      {R"("a")", {}},
      {"kaputt", {}},
      {"[]", {}},
  };
  for (const auto& fall : faelle)
    EXPECT_EQ(Hauptfenster::AusdrueckeAusJson(fall.json), fall.liste) << fall.json;
  EXPECT_EQ(Hauptfenster::AusdrueckeAlsJson({}), "[]");
  // Round trip through both functions with the characters that need escaping: a non-ASCII letter,
  // quotes and a backslash.
  EXPECT_EQ(Hauptfenster::AusdrueckeAusJson(Hauptfenster::AusdrueckeAlsJson({"ä", "\"q\"", "a\\b"})),
            (std::vector<std::string>{"ä", "\"q\"", "a\\b"}));
}

TEST(Debuggen, AusdruckUnterDerMaus) {
  struct Fall {
    std::u16string zeile;
    std::int32_t stelle;
    std::optional<std::string> ausdruck;
  };
  // Offsets count UTF-16 units. The expression reaches left over single dots but ends with the
  // word under the mouse: in "obj.field", offset 5 gives "obj.field" and offset 1 just "obj". A
  // word starting with a digit, such as "4a2", gives nothing, and the double dot in "a..b" stops
  // the way left. An offset of -5 counts as 0, one past the end finds nothing.
  const Fall faelle[] = {
      {u"obj.field + 1", 5, "obj.field"},
      {u"obj.field + 1", 1, "obj"},
      {u"obj.field + 1", 3, std::nullopt},  // der Punkt selbst
      {u"a.b.c", 4, "a.b.c"},
      {u"a.b.c", 2, "a.b"},
      {u"x = 42;", 5, std::nullopt},
      {u"x = 4a2;", 5, std::nullopt},
      {u"a..b", 3, "b"},
      {u"$x + _y", 1, "$x"},
      {u"$x + _y", 6, "_y"},
      {u"x1 + y", 1, "x1"},
      {u"größe = 1", 2, "größe"},
      {u"名前.値", 3, "名前.値"},
      {u"x = \U0001D465;", 4, "\U0001D465"},  // ein Buchstabe jenseits von U+FFFF, auf der zweiten Hälfte
      {u"x = \U0001D465;", 5, "\U0001D465"},
      {u"n = \u0663\u0664;", 4, std::nullopt},  // arabisch-indische Ziffern (Nd)
      {u"a + b", 1, std::nullopt},
      {u"ab\ncd", 2, std::nullopt},  // das Zeilenende
      {u"ab\ncd", 3, "cd"},
      {u"ab", 2, std::nullopt},
      {u"ab", 99, std::nullopt},
      {u"ab", -5, "ab"},
      {u"", 0, std::nullopt},
  };
  for (const auto& fall : faelle) {
    ui::CodeDokument dokument(fall.zeile);
    EXPECT_EQ(Hauptfenster::DebugKurzinfo::Ausdruck(dokument, fall.stelle), fall.ausdruck)
        << base::Utf16ZuUtf8(fall.zeile) << " @" << fall.stelle;
  }
}

TEST(Debuggen, KurzinfoOhneSitzung) {
  Debuglauf d;
  auto probe = std::make_shared<ui::CodeDokument>(u"x");
  const auto innen = std::make_shared<Hauptfenster::DebugKurzinfo>(
      std::static_pointer_cast<Hauptfenster>(d.F().shared_from_this()), std::make_shared<Innen>());
  EXPECT_EQ(d.Warte(innen->KurzinfoAsync(probe, 0, {})), std::optional<std::string>("innen"));
  // The provider holds the window weakly and can outlive it. With an empty pointer and no inner
  // provider the result must be empty, without touching a window.
  const auto ohne = std::make_shared<Hauptfenster::DebugKurzinfo>(std::weak_ptr<Hauptfenster>(), nullptr);
  EXPECT_EQ(d.Warte(ohne->KurzinfoAsync(probe, 0, {})), std::nullopt);
}

}  // namespace
}  // namespace velmor::studio::app::test
#endif

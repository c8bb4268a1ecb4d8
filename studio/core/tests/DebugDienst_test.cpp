// Der Debugdienst über der ganzen Kette: eine Erweiterung mit Debugger-Beitrag, die Verwaltung über
// dem Ersatz-Host als echtem Kind, der "debug/adapter" aus seiner Umgebung beantwortet, und echte
// Adapter als Kindprozesse: lldb-vscode-14 über seine Standardkanäle, debugpy an einem Port und der
// Ersatzadapter (ErsatzAdapter.py) für Kind-Sitzungen, Nachkommen und gleichzeitige Starts. Jedes
// Warten ist begrenzt.

#include "studio/core/DebugDienst.h"
#include "base/tests/Orte.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "base/Prozess.h"
#include "base/Socket.h"
#include "base/TempOrdner.h"
#include "protocols/tests/RpcTesthilfe.h"
#include "studio/core/BeitragsRegister.h"
#include "studio/core/DebugSitzung.h"
#include "studio/core/ErweiterungsVerwaltung.h"
#include "studio/core/Haltepunkte.h"
#include "studio/core/Prozessbaum.h"
#include "studio/core/tests/ErweiterungsOrdner.h"
#include "studio/core/tests/HostTestbett.h"

namespace velmor::studio::core {
namespace {

using namespace std::chrono_literals;
using protocols::Verweis;
using protocols::testhilfe::DebugpyDa;
using protocols::testhilfe::kPython;
using test::WarteBis;

constexpr const char* kLldb = "/usr/bin/lldb-vscode-14";
// Built from the source folder at start-up, so the tests do not depend on the directory they are
// run from.
const std::string kErsatz =
    (::velmor::base::test::Quellordner() / "studio/core/tests/ErsatzAdapter.py").string();
constexpr const char* kErweiterung = "ersatz.debug";

// Turns a text into a JSON string literal. It escapes line feeds, quotes and backslashes, and
// other characters pass unchanged, which is enough for the paths and arguments used here: a"b
// becomes "a\"b".
std::string Json(const std::string& text) {
  std::string aus = "\"";
  for (char c : text) {
    if (c == '\n') {
      aus += "\\n";
      continue;
    }
    if (c == '"' || c == '\\')
      aus += '\\';
    aus += c;
  }
  return aus + "\"";
}

// Ein Port, an dem gerade niemand hört.
std::uint16_t FreierPort() {
  // Port 0 lets the system choose. The listener is a temporary and closes at the end of the
  // statement, so the number is free again but not reserved, and should be used soon.
  return base::SocketHoerer::HoereTcp("127.0.0.1", 0)->Port();
}

// Die Antwort auf "debug/adapter": ein Start mit Programm, Argumenten und Port.
std::string AdapterStart(const std::string& programm, const std::vector<std::string>& argumente,
                         std::optional<int> port = std::nullopt) {
  std::string a = "[";
  // The text starts with "[", so its length exceeds 1 from the second argument on, and that is
  // when a comma is needed.
  for (const auto& x : argumente)
    a += (a.size() > 1 ? "," : "") + Json(x);
  a += "]";
  std::string start = R"({"start":{"programm":)" + Json(programm) + R"(,"argumente":)" + a;
  // Without "port" the service talks to the adapter over its standard channels; with it, the
  // service connects to that port.
  if (port)
    start += R"(,"port":)" + std::to_string(*port);
  return start + "}}";
}

// The arguments are raw JSON text and have to be valid JSON. They become the launch configuration
// that the adapter sees.
Verweis<protocol::StartprofilEintrag> Profil(const std::string& typ, const std::string& argumente = "{}",
                                             const std::string& titel = "Ersatz") {
  protocol::Startprofil profil;
  profil.Id = "p";
  profil.Titel = titel;
  profil.Debuggen = protocol::DebugKonfiguration{typ, "launch", protocols::RohJson::AusText(argumente)};
  return protocol::StartprofilEintrag{kErweiterung, profil};
}

// The answer is inserted into the JSON as it stands, so callers pass JSON and not plain text:
// "null" stands for no answer. The second parameter names activations that shall fail.
test::HostAngaben Angaben(const std::string& antwort, std::string scheitert = {}) {
  return {.Scheitert = std::move(scheitert), .Antworten = R"({"debug/adapter":)" + antwort + "}"};
}

// Verwaltung mit einer Erweiterung, die die Debugger "ersatz", "lldb", "python" und "nurpy"
// (nur für Python-Dateien) anmeldet, über dem Ersatz-Host; darüber der Dienst.
class Dienstbett {
 public:
  // The steps build on each other: the extension is written to disk, loaded and started, and only
  // then is the service created on top. With starten set to false the management is loaded but not
  // started, which is enough for tests that need no adapter.
  explicit Dienstbett(const std::string& antwort, std::string scheitert = {}, const base::IUhr* uhr = nullptr,
                      bool starten = true)
      : host(Angaben(antwort, std::move(scheitert))) {
    testhilfe::SchreibeErweiterung(temp.Pfad() / "erweiterungen" / "ersatz", kErweiterung,
                                   R"("debugger": [{"typ": "ersatz", "titel": "Ersatz"},
                                                   {"typ": "lldb", "titel": "LLDB"},
                                                   {"typ": "python", "titel": "Python"},
                                                   {"typ": "nurpy", "titel": "Py", "sprachen": ["python"]}],
                                      "sprachen": [{"id": "python", "name": "Python", "endungen": ["py"]},
                                                   {"id": "c", "name": "C", "endungen": ["c"]}])",
                                   R"(["debuggen:ersatz"])");
    verwaltung.Lade({temp.Pfad() / "erweiterungen"});
    if (starten)
      verwaltung.StarteAsync(std::nullopt).Ergebnis();
    dienst = std::make_unique<DebugDienst>(&verwaltung, &haltepunkte, &host.oberflaeche, uhr);
  }
  // The service holds pointers to the members around it, so it is shut down here while they still
  // exist. The wait has a limit, so a stuck session does not block the run forever.
  ~Dienstbett() {
    if (dienst)
      dienst->DisposeAsync().Warte(protocols::testhilfe::Frist());
  }

  // An empty result means that the session runs; a text is the reason for the refusal. A start
  // that does not finish in time is reported as a failure.
  DebugDienst::Ergebnis Starte(Verweis<protocol::StartprofilEintrag> eintrag) {
    auto start = dienst->StarteAsync(std::move(eintrag));
    EXPECT_TRUE(start.Warte(protocols::testhilfe::Frist())) << "Start hängt";
    return std::move(start).Ergebnis();
  }
  // A message may reach the channel in several pieces, so the pieces are joined before anything is
  // searched in them.
  std::string Ausgabe() const {
    std::string alles;
    for (const auto& t : host.Kanal(DebugDienst::kKanal))
      alles += t;
    return alles;
  }
  bool WarteAufAusgabe(const std::string& text, std::size_t anzahl = 1) const {
    return WarteBis([&] { return Zaehle(text) >= anzahl; }, 30s);
  }
  // Counts occurrences from each start position, so overlapping ones would be counted as well.
  std::size_t Zaehle(const std::string& text) const {
    const std::string alles = Ausgabe();
    std::size_t n = 0;
    for (std::size_t i = alles.find(text); i != std::string::npos; i = alles.find(text, i + 1))
      ++n;
    return n;
  }
  // Die Zahlen hinter jedem Vorkommen von vorne in der Ausgabe.
  std::vector<int> Pids(const std::string& vorne) const {
    std::vector<int> pids;
    const std::string alles = Ausgabe();
    // atoi reads the digits behind the prefix and stops at the first other character, usually the
    // line end. The numbers come in the order of the output, so the first belongs to the process
    // that reported first.
    for (std::size_t i = alles.find(vorne); i != std::string::npos; i = alles.find(vorne, i + 1))
      pids.push_back(std::atoi(alles.c_str() + i + vorne.size()));
    return pids;
  }
  bool WarteAufSitzungen(std::size_t anzahl) const {
    return WarteBis([&] { return dienst->Sitzungen().size() == anzahl; }, 30s);
  }
  // Startet den Ersatzadapter mit diesen launch-Argumenten und wartet auf die Kind-Sitzung, die er
  // verlangt; (Eltern, Kind), beide leer nach einem Fehler.
  std::pair<std::shared_ptr<DebugSitzung>, std::shared_ptr<DebugSitzung>> StarteMitKind(
      const std::string& argumente) {
    // The result of the start is checked, but the sessions are still awaited afterwards. The list
    // holds the parent first and the child second, and the pair relies on that order.
    EXPECT_EQ(Starte(Profil("ersatz", argumente)), std::nullopt);
    if (!WarteAufSitzungen(2))
      return {};
    const auto sitzungen = dienst->Sitzungen();
    return {sitzungen[0], sitzungen[1]};
  }

  // Later members use earlier ones, so the order must stay: the contributions need the host's
  // commands, the management needs both, and the service comes last.
  base::TempOrdner temp{"velmor-debugdienst"};
  test::HostTestbett host;
  BeitragsRegister beitraege{host.befehle};
  ErweiterungsVerwaltung verwaltung{&host.befehle, &beitraege, host.anschluss, nullptr};
  Haltepunkte haltepunkte;
  std::unique_ptr<DebugDienst> dienst;
};

// Ohne Port (0) über die Standardkanäle.
std::string Ersatzstart(int port = 0) {
  // The port is passed twice, once as an argument so that the adapter listens on it, and once in
  // the answer so that the service connects to it.
  if (port != 0)
    return AdapterStart(kPython, {kErsatz, "--port", std::to_string(port)}, port);
  return AdapterStart(kPython, {kErsatz});
}

// ---------------------------------------------------------------------------------------------

TEST(DebugDienstTest, KonstruktorPrueftInFesterFolge) {
  Dienstbett bett("null", {}, nullptr, false);
  Haltepunkte speicher;
  struct Fall {
    ErweiterungsVerwaltung* verwaltung;
    Haltepunkte* haltepunkte;
    IStudioOberflaeche* oberflaeche;
    const char* name;
  };
  // Each row supplies one more valid pointer than the row before. In the first row three are
  // missing and the error has to name "verwaltung", which fixes the order of the checks.
  for (const Fall& f : std::vector<Fall>{{nullptr, nullptr, nullptr, "verwaltung"},
                                         {&bett.verwaltung, nullptr, nullptr, "haltepunkte"},
                                         {&bett.verwaltung, &speicher, nullptr, "oberflaeche"}}) {
    try {
      DebugDienst d(f.verwaltung, f.haltepunkte, f.oberflaeche);
      // Reached only if the constructor accepted a null pointer.
      ADD_FAILURE() << f.name;
    } catch (const base::ArgumentNullFehler& e) {
      EXPECT_NE(std::string(e.what()).find(f.name), std::string::npos) << e.what();
    }
  }
  // A missing entry is a programming error and ends in an exception, while the next line shows
  // that restarting without an earlier start is answered with a text.
  EXPECT_THROW(bett.dienst->StarteAsync(nullptr).Ergebnis(), base::ArgumentNullFehler);
  EXPECT_EQ(bett.dienst->NeuStartenAsync().Ergebnis(), "Es wurde noch nichts gestartet.");
}

// One complete run over standard channels: start, stop, a breakpoint added while the program is
// halted, a refused second start, and the end of the program.
TEST(DebugDienstTest, LldbUeberStandardkanaele) {
  if (!std::filesystem::exists(kLldb))
    GTEST_SKIP() << "lldb-vscode-14 fehlt (Paket lldb-14).";
  Dienstbett bett(AdapterStart(kLldb, {}));
  const auto quelle = (bett.temp.Pfad() / "prog.c").string();
  std::ofstream(quelle) << "#include <stdio.h>\n"
                           "int main(void) {\n"
                           "  int zahl = 41;\n"
                           "  printf(\"zahl=%d\\n\", zahl + 1);\n"
                           "  return 0;\n"
                           "}\n";
  const auto programm = (bett.temp.Pfad() / "prog").string();
  ASSERT_EQ(protocols::testhilfe::UebersetzeMitSymbolen(quelle, programm), 0);
  // Lines are counted from 0, so index 3 is the printf line.
  bett.haltepunkte.Setze({quelle, 3});
  // Atomic because the change notification may arrive on a different thread from the one that
  // reads the counter.
  std::atomic<int> meldungen{0};
  auto abo = bett.dienst->Geaendert().Abonniere([&] { ++meldungen; });

  ASSERT_EQ(bett.Starte(Profil("lldb", R"({"program":)" + Json(programm) + "}", "Prog")), std::nullopt);
  ASSERT_EQ(bett.dienst->Sitzungen().size(), 1u);
  const auto sitzung = bett.dienst->Aktive();
  ASSERT_TRUE(sitzung);
  EXPECT_EQ(sitzung->Name(), "Prog");
  EXPECT_GT(meldungen.load(), 0);
  ASSERT_TRUE(WarteBis([&] { return sitzung->Zustand() == SitzungsZustand::Angehalten; }, 30s));
  EXPECT_TRUE(WarteBis([&] { return bett.haltepunkte.Stand(quelle, 3) == HaltepunktStand::Bestaetigt; }));
  // Eine Änderung des Speichers geht an die laufende Sitzung.
  bett.haltepunkte.Setze({quelle, 4});
  EXPECT_TRUE(WarteBis([&] { return bett.haltepunkte.Stand(quelle, 4) == HaltepunktStand::Bestaetigt; }));
  // Refused even though the running session is merely halted. The service accepts a new start only
  // when its list of sessions is empty.
  EXPECT_EQ(bett.Starte(Profil("lldb")), "Eine Debug-Sitzung läuft schon.");

  protocols::testhilfe::Fertig(sitzung->LaufeAsync("continue"));
  // Waits for the number of the stop, because the state is Angehalten before the continue and
  // again after it and would not tell the two apart.
  ASSERT_TRUE(WarteBis([&] { return sitzung->HaltZaehler() == 2; }, 30s));
  protocols::testhilfe::Fertig(sitzung->LaufeAsync("continue"));
  EXPECT_TRUE(bett.WarteAufAusgabe("Das Programm „Prog“ wurde mit Code 0 beendet.\n"));
  // Die Ausgabe des Programms einmal, ohne die Wagenrückläufe, die lldb mitschickt.
  EXPECT_EQ(bett.Zaehle("zahl=42\n"), 1u) << bett.Ausgabe();
  EXPECT_EQ(bett.Ausgabe().find('\r'), std::string::npos) << bett.Ausgabe();
  ASSERT_TRUE(bett.WarteAufSitzungen(0));
  EXPECT_EQ(bett.dienst->Aktive(), nullptr);
  // Nach der letzten Sitzung keine Marken mehr: bestätigt ist wieder der Normalfall.
  EXPECT_TRUE(WarteBis([&] { return bett.haltepunkte.Stand(quelle, 3) == HaltepunktStand::Bestaetigt; }));
}

TEST(DebugDienstTest, DebugpyAmPort) {
  if (!DebugpyDa())
    GTEST_SKIP() << "debugpy fehlt (Paket python3-debugpy).";
  // In the first pass the service starts the adapter and connects to its port. In the second the
  // answer contains a port alone, and the service connects to an adapter that the test has started
  // itself.
  for (const bool selbst : {true, false}) {
    SCOPED_TRACE(selbst ? "Programm und Port" : "nur Port");
    const std::uint16_t port = FreierPort();
    const std::vector<std::string> argumente = {"-m",        "debugpy.adapter", "--host",
                                                "127.0.0.1", "--port",          std::to_string(port)};
    // Ohne eigenes Programm startet der Test den Adapter; der Dienst wartet, bis er hört.
    std::unique_ptr<base::Prozess> fremd;
    if (!selbst) {
      base::ProzessStart p;
      p.Programm = kPython;
      p.Argumente = argumente;
      // Nobody reads the channels of this process, so they are discarded; a full pipe could
      // otherwise block the adapter.
      p.Eingabe = p.Ausgabe = p.Fehlerausgabe = base::Umleitung::Verwerfen;
      fremd = base::Prozess::Starte(p);
    }
    Dienstbett bett(selbst ? AdapterStart(kPython, argumente, port)
                           : R"({"start":{"argumente":[],"port":)" + std::to_string(port) + "}}");
    const auto skript = (bett.temp.Pfad() / "skript.py").string();
    std::ofstream(skript) << "x = 1\nx += 1\nprint('fertig', x)\n";
    bett.haltepunkte.Setze({skript, 1});
    // With "internalConsole" the output of the program comes through the adapter, so it has to
    // appear in the channel of the service.
    ASSERT_EQ(bett.Starte(Profil("python", R"({"program":)" + Json(skript) +
                                               R"(,"console":"internalConsole","justMyCode":true})")),
              std::nullopt);
    const auto sitzung = bett.dienst->Aktive();
    ASSERT_TRUE(sitzung);
    ASSERT_TRUE(WarteBis([&] { return sitzung->Zustand() == SitzungsZustand::Angehalten; }, 30s));
    protocols::testhilfe::Fertig(sitzung->LaufeAsync("continue"));
    // debugpy meldet print in Stücken ("fertig", " 2", "\n") und schreibt es auch auf die eigene
    // Standardausgabe: im Kanal steht es einmal, wie das Programm es schrieb.
    EXPECT_TRUE(bett.WarteAufAusgabe("Das Programm „Ersatz“ wurde mit Code 0 beendet.\n")) << bett.Ausgabe();
    // Two counts are needed: the first shows that the text is not doubled, the second that its
    // pieces were joined to a line without breaks in between.
    EXPECT_EQ(bett.Zaehle("fertig"), 1u) << bett.Ausgabe();
    EXPECT_EQ(bett.Zaehle("fertig 2\n"), 1u) << bett.Ausgabe();
    EXPECT_TRUE(bett.WarteAufSitzungen(0));
    // The service did not start this adapter, so the test has to end it together with its
    // children.
    if (fremd)
      Prozessbaum::ToeteBaum(*fremd);
  }
}

// The adapter is started but does not open its port. If it stays alive, the service keeps trying
// for a while; if it exits, the wait is cut short. Both end with the same beginning of the
// message.
TEST(DebugDienstTest, WartenAufDenPort) {
  struct Fall {
    const char* name;
    const char* skript;
    bool schnell;
  };
  // "exec" replaces the shell with sleep, so the process id printed before remains that of the
  // waiting process. It goes to the error output, which the service copies into its channel.
  for (const Fall& f : std::vector<Fall>{{"hört nie", "echo pid $$ >&2; exec sleep 60", false},
                                         {"endet beim Warten", "echo pid $$ >&2; sleep 0.3", true}}) {
    SCOPED_TRACE(f.name);
    const std::uint16_t port = FreierPort();
    Dienstbett bett(AdapterStart("/bin/sh", {"-c", f.skript}, port));
    bett.haltepunkte.Setze({"/a.c", 1});
    const auto vorher = std::chrono::steady_clock::now();
    const auto ergebnis = bett.Starte(Profil("ersatz"));
    const auto dauer = std::chrono::steady_clock::now() - vorher;
    ASSERT_TRUE(ergebnis);
    EXPECT_TRUE(ergebnis->starts_with("Der Debug-Adapter liess sich nicht starten: Verbindung zu 127.0.0.1:" +
                                      std::to_string(port)))
        << *ergebnis;
    // The limits are wide on purpose. At least 9 s shows that the service really waited for the
    // port, and less than 5 s shows that it noticed the exit after 0.3 s instead of using up the
    // whole time.
    if (f.schnell)
      EXPECT_LT(dauer, 5s);
    else
      EXPECT_GE(dauer, 9s);
    ASSERT_TRUE(bett.WarteAufAusgabe("pid "));
    const int pid = bett.Pids("pid ").front();
    // A failed start must not leave the adapter behind, nor a session in the list or a mark on the
    // breakpoint.
    EXPECT_TRUE(WarteBis([&] { return !test::Lebt(pid); }));
    EXPECT_TRUE(bett.dienst->Sitzungen().empty());
    EXPECT_EQ(bett.haltepunkte.Stand("/a.c", 1), HaltepunktStand::Bestaetigt);
  }
}

TEST(DebugDienstTest, AbbruchBeimWartenAufDenPort) {
  const std::uint16_t port = FreierPort();
  Dienstbett bett(AdapterStart("/bin/sh", {"-c", "echo pid $$ >&2; exec sleep 60"}, port));
  std::stop_source abbruch;
  auto start = bett.dienst->StarteAsync(Profil("ersatz"), abbruch.get_token());
  // The process id in the output shows that the adapter already runs. Only then is the abort
  // requested, so it hits the wait for the port and not an earlier step.
  ASSERT_TRUE(bett.WarteAufAusgabe("pid "));
  abbruch.request_stop();
  ASSERT_TRUE(start.Warte(protocols::testhilfe::Frist()));
  // At this stage the abort comes back as an error text, and the task counts as completed, not as
  // aborted.
  EXPECT_EQ(start.Ergebnis(), "Der Debug-Adapter liess sich nicht starten: Der Vorgang wurde abgebrochen.");
  const int pid = bett.Pids("pid ").front();
  EXPECT_TRUE(WarteBis([&] { return !test::Lebt(pid); }));
  EXPECT_TRUE(bett.dienst->Sitzungen().empty());
}

// A restart ends the running session with its adapter and starts the same profile again, which
// shows in the name "Erster".
TEST(DebugDienstTest, NeustartBeendetUndStartetDenLetztenEintrag) {
  Dienstbett bett(Ersatzstart());
  ASSERT_EQ(bett.Starte(Profil("ersatz", "{}", "Erster")), std::nullopt);
  const auto alt = bett.dienst->Aktive();
  ASSERT_TRUE(alt);
  auto neu = bett.dienst->NeuStartenAsync();
  ASSERT_TRUE(neu.Warte(protocols::testhilfe::Frist()));
  EXPECT_EQ(neu.Ergebnis(), std::nullopt);
  EXPECT_EQ(alt->Zustand(), SitzungsZustand::Beendet);
  ASSERT_EQ(bett.dienst->Sitzungen().size(), 1u);
  // alt still holds the old session object, so a new one cannot have the same address and the
  // comparison is meaningful.
  EXPECT_NE(bett.dienst->Aktive(), alt);
  EXPECT_EQ(bett.dienst->Aktive()->Name(), "Erster");
  ASSERT_TRUE(bett.WarteAufAusgabe("ersatz-pid ", 2));
  const auto pids = bett.Pids("ersatz-pid ");
  // The ids are in order of output: the first adapter has to be gone while the second one runs.
  EXPECT_TRUE(WarteBis([&] { return !test::Lebt(pids[0]); }));
  EXPECT_TRUE(test::Lebt(pids[1]));
}

TEST(DebugDienstTest, FremdeHoererWerdenAbgewiesen) {
  // Ein Hörer des Testprozesses selbst gehört nicht zum Adapter, den der Dienst startet.
  {
    auto hoerer = base::SocketHoerer::HoereTcp("127.0.0.1", 0);
    // The port is already taken by the test, while the started shell just sleeps. The service has
    // to find out who is listening and refuse, although a connection would succeed.
    Dienstbett bett(AdapterStart("/bin/sh", {"-c", "echo pid $$ >&2; exec sleep 60"}, hoerer->Port()));
    EXPECT_EQ(bett.Starte(Profil("ersatz")),
              "Der Debug-Adapter liess sich nicht starten: An Port " + std::to_string(hoerer->Port()) +
                  " hört ein Socket, der nicht zum gestarteten Adapter gehört.");
    ASSERT_TRUE(bett.WarteAufAusgabe("pid "));
    const int pid = bett.Pids("pid ").front();
    EXPECT_TRUE(WarteBis([&] { return !test::Lebt(pid); }));
  }
  // Changing the user needs root. The skip comes after the first part, so that part is checked for
  // other users as well.
  if (::geteuid() != 0)
    GTEST_SKIP() << "Ein Hörer unter einem anderen Benutzer braucht root für setpriv.";
  const std::uint16_t port = FreierPort();
  base::ProzessStart p;
  p.Programm = "setpriv";
  p.Argumente = {"--reuid=65534",
                 "--regid=65534",
                 "--clear-groups",
                 kPython,
                 "-c",
                 "import socket, sys, time\n"
                 "s = socket.socket()\n"
                 "s.bind(('127.0.0.1', " +
                     std::to_string(port) +
                     "))\n"
                     "s.listen()\n"
                     "print('bereit', flush=True)\n"
                     "time.sleep(60)\n"};
  p.Eingabe = p.Fehlerausgabe = base::Umleitung::Verwerfen;
  auto fremd = base::Prozess::Starte(p);
  std::string zeile(6, '\0');
  // Waits for "bereit", which the script prints after listen(). Without this the service could
  // look at the port before there is a listener.
  ASSERT_EQ(fremd->Ausgabe()->Lies(std::as_writable_bytes(std::span(zeile))), 6u);
  ASSERT_EQ(zeile, "bereit");
  // The answer names no program, so there is no process of the service to compare with, and the
  // user decides. In DebugpyAmPort a listener of the same user is accepted in this form.
  Dienstbett bett(R"({"start":{"argumente":[],"port":)" + std::to_string(port) + "}}");
  EXPECT_EQ(bett.Starte(Profil("ersatz")),
            "Der Debug-Adapter liess sich nicht starten: An Port " + std::to_string(port) +
                " hört ein Socket eines anderen Benutzers (Benutzerkennung 65534).");
  Prozessbaum::ToeteBaum(*fremd);
}

TEST(DebugDienstTest, HoererAusDerTabelle) {
  // Kopf und Zeilen im Format von /proc/net/tcp und /proc/net/tcp6; Port 4711 = 0x1267.
  const std::string v4 =
      "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n"
      "   0: 0100007F:1267 00000000:0000 0A 00000000:00000000 00:00000000 00000000  1000        0 111 1 0\n"
      "   1: 00000000:1267 00000000:0000 0A 00000000:00000000 00:00000000 00000000     0        0 222 1 0\n"
      "   2: 0200007F:1267 00000000:0000 0A 00000000:00000000 00:00000000 00000000     0        0 333 1 0\n"
      "   3: 0100007F:1267 0100007F:9C40 01 00000000:00000000 00:00000000 00000000  1000        0 444 1 0\n"
      "   4: 0100007F:1268 00000000:0000 0A 00000000:00000000 00:00000000 00000000  1000        0 555 1 0\n"
      "   5: kaputt\n";
  EXPECT_EQ(Prozessbaum::HoererAusTabelle(v4, 4711),
            (std::vector<Prozessbaum::Hoerer>{{1000, 111}, {0, 222}}));
  const std::string v6 =
      "  sl  local_address                         remote_address                        st tx_queue "
      "rx_queue "
      "tr tm->when retrnsmt   uid  timeout inode\n"
      "   0: 00000000000000000000000000000000:1267 00000000000000000000000000000000:0000 0A "
      "00000000:00000000 "
      "00:00000000 00000000   7        0 666 1 0\n"
      "   1: 00000000000000000000000001000000:1267 00000000000000000000000000000000:0000 0A "
      "00000000:00000000 "
      "00:00000000 00000000   8        0 777 1 0\n"
      "   2: 0000000000000000FFFF00000100007F:1267 00000000000000000000000000000000:0000 0A "
      "00000000:00000000 "
      "00:00000000 00000000   9        0 888 1 0\n";
  EXPECT_EQ(Prozessbaum::HoererAusTabelle(v6, 4711), (std::vector<Prozessbaum::Hoerer>{{7, 666}, {9, 888}}));
  EXPECT_EQ(Prozessbaum::PruefeHoerer({}, 4711, 0, std::nullopt), "An Port 4711 hört kein Socket.");
  // An empty result means accepted: the listener belongs to user 0, which is the user given.
  EXPECT_EQ(Prozessbaum::PruefeHoerer({{0, 1}}, 4711, 0, std::nullopt), std::nullopt);
}

// The adapter asks for a child session, once over standard channels and once over a port. Both
// have to give the same tree of sessions, and a breakpoint change has to reach parent and child.
TEST(DebugDienstTest, KindSitzungenUndHaltepunkteAnAlle) {
  for (const bool tcp : {false, true}) {
    SCOPED_TRACE(tcp ? "TCP" : "Standardkanäle");
    const int port = tcp ? FreierPort() : 0;
    Dienstbett bett(Ersatzstart(port));
    const auto [eltern, kind] = bett.StarteMitKind(R"({"kind":{"rolle":"kind"}})");
    ASSERT_TRUE(eltern && kind);
    // The link is checked in both directions, from child to parent and from parent to child.
    EXPECT_EQ(kind->Eltern(), eltern);
    EXPECT_EQ(eltern->Kinder(), std::vector<std::shared_ptr<DebugSitzung>>{kind});
    EXPECT_EQ(kind->Name(), "Ersatz");
    EXPECT_EQ(kind->Konfiguration().Typ, "ersatz");
    // The child gets just the object below "kind" as its arguments, not those of the parent.
    EXPECT_EQ(kind->Konfiguration().Argumente.AlsText(), R"({"rolle":"kind"})");
    // Neither session has halted, so the child does not take over as the active one.
    EXPECT_EQ(bett.dienst->Aktive(), eltern);
    // Both sessions have to be through their setup first. A breakpoint set earlier could be sent
    // as part of the start, and the check below would then not show that a change is passed on.
    ASSERT_TRUE(bett.WarteAufAusgabe("anfrage configurationDone", 2));
    // Über Standardkanäle ein zweiter Prozess, am Port eine zweite Verbindung zum selben.
    EXPECT_EQ(bett.Pids("ersatz-pid ").size(), tcp ? 1u : 2u);
    EXPECT_EQ(bett.Zaehle("verbunden"), 2u);
    // Ein Kind in der Liste verweigert wie die oberste Sitzung jeden Start.
    EXPECT_EQ(bett.Starte(Profil("ersatz")), "Eine Debug-Sitzung läuft schon.");

    const std::string datei = (bett.temp.Pfad() / "a.c").string();
    bett.haltepunkte.Setze({datei, 6});
    // The store counts lines from 0 and the protocol from 1, so 6 arrives as 7. The count of 2
    // stands for one message per session.
    EXPECT_TRUE(bett.WarteAufAusgabe("haltepunkte " + datei + " [7]", 2));

    // Ending the service's sessions includes the child, and with it the second process in the case
    // of standard channels.
    protocols::testhilfe::Fertig(bett.dienst->BeendenAsync());
    EXPECT_TRUE(bett.dienst->Sitzungen().empty());
    EXPECT_EQ(bett.dienst->Aktive(), nullptr);
    for (int pid : bett.Pids("ersatz-pid "))
      EXPECT_TRUE(WarteBis([&] { return !test::Lebt(pid); })) << pid;
  }
}

TEST(DebugDienstTest, KindStartScheitertNurInDerAusgabe) {
  // Der Adapter hört nur für die erste Verbindung: das Kind findet keinen Hörer mehr.
  const std::uint16_t port = FreierPort();
  // A minimal adapter. It reads header lines up to the empty one, takes the length from them and
  // then reads that many bytes of JSON. It answers each request with success, and after "launch"
  // it also reports "initialized" and requests a child session.
  const std::string skript =
      "import socket, sys, json\n"
      "h = socket.socket(); h.bind(('127.0.0.1', " +
      std::to_string(port) +
      ")); h.listen(); s, _ = h.accept(); h.close()\n"
      "f = s.makefile('rwb')\n"
      "def lies():\n"
      "    n = 0\n"
      "    while True:\n"
      "        z = f.readline().strip()\n"
      "        if not z: break\n"
      "        n = int(z.split(b':')[1])\n"
      "    return json.loads(f.read(n))\n"
      "def sende(m):\n"
      "    d = json.dumps(m).encode(); f.write(b'Content-Length: %d\\r\\n\\r\\n' % len(d) + d); f.flush()\n"
      "while True:\n"
      "    a = lies(); sende({'seq': 1, 'type': 'response', 'request_seq': a['seq'], 'command': "
      "a['command'], "
      "'success': True})\n"
      "    if a['command'] == 'launch': sende({'seq': 2, 'type': 'event', 'event': 'initialized'})\n"
      "    if a['command'] == 'launch': sende({'seq': 3, 'type': 'request', 'command': "
      "'startDebugging', 'arguments': {'request': 'attach', 'configuration': {}}})\n";
  Dienstbett bett(AdapterStart(kPython, {"-c", skript}, port));
  // The start of the parent succeeds. The trouble with the child comes later and can no longer
  // change this result.
  ASSERT_EQ(bett.Starte(Profil("ersatz")), std::nullopt);
  EXPECT_TRUE(
      bett.WarteAufAusgabe("Die Kind-Sitzung liess sich nicht starten: Der Debug-Adapter liess sich "
                           "nicht starten: Verbindung zu 127.0.0.1:" +
                           std::to_string(port)))
      << bett.Ausgabe();
  // The parent stays in the list, so a failed child does not end the session that asked for it.
  EXPECT_EQ(bett.dienst->Sitzungen().size(), 1u);
}

// Goes through the reasons for a refusal in the order in which a start meets them, from the
// profile itself to the program of the adapter. After each of them the service has to be ready for
// another start.
TEST(DebugDienstTest, StartAbweisungen) {
  struct Fall {
    const char* name;
    std::string antwort;
    std::string scheitert;
    Verweis<protocol::StartprofilEintrag> eintrag;
    std::string ergebnis;
  };
  // Has a title but no debug configuration, so it is refused before an extension or the host is
  // asked.
  protocol::Startprofil ohne;
  ohne.Titel = "Ohne";
  const std::vector<Fall> faelle{
      {"ohne Konfiguration", "null", "", protocol::StartprofilEintrag{kErweiterung, ohne},
       "Das Startprofil „Ohne“ kann nicht debuggen."},
      {"unbekannte Art", "null", "", Profil("gdb"), "Keine Erweiterung meldet den Debugger „gdb“ an."},
      {"Aktivierung scheitert", "null", std::string(kErweiterung) + "@1", Profil("ersatz"),
       "Die Erweiterung „ersatz.debug“ liess sich nicht aktivieren."},
      {"Fehler des Hosts", R"({"fehler":"Kein Ersatz da."})", "", Profil("ersatz"), "Kein Ersatz da."},
      {"keine Antwort", "null", "", Profil("ersatz"), "Kein Debug-Adapter."},
      {"Programm fehlt", AdapterStart("/nicht/da", {}), "", Profil("ersatz"),
       "Der Debug-Adapter liess sich nicht starten: Das Programm „/nicht/da“ konnte nicht gestartet werden"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Dienstbett bett(f.antwort, f.scheitert);
    bett.haltepunkte.Setze({"/a.c", 1});
    const auto ergebnis = bett.Starte(f.eintrag);
    ASSERT_TRUE(ergebnis);
    // Compares just the beginning, because the message about a missing program continues with a
    // reason that is not fixed here.
    EXPECT_TRUE(ergebnis->starts_with(f.ergebnis)) << *ergebnis;
    EXPECT_TRUE(bett.dienst->Sitzungen().empty());
    EXPECT_EQ(bett.haltepunkte.Stand("/a.c", 1), HaltepunktStand::Bestaetigt);
    // Die Marke „ein Start läuft“ ist gefallen: der nächste Start kommt bis zum Host.
    EXPECT_EQ(bett.Starte(Profil("ersatz", "{}")).value_or("").find("läuft schon"), std::string::npos);
  }
}

// The hook set with VorStart runs before the adapter is requested and can stop the start with a
// text. The test keeps it open to look at the state in between.
TEST(DebugDienstTest, VorStartUndEinStartUnterWegs) {
  Dienstbett bett("null");
  std::vector<std::string> gesehen;
  // Controls when the hook finishes. Until a result is set, the first start remains under way.
  base::AufgabenQuelle<DebugDienst::Ergebnis> vorher;
  bett.dienst->VorStart([&](const protocol::StartprofilEintrag& eintrag, std::stop_token) {
    gesehen.push_back(eintrag.Profil->Titel.value_or(""));
    return vorher.Aufgabe();
  });
  auto erster = bett.dienst->StarteAsync(Profil("ersatz", "{}", "Erster"));
  EXPECT_FALSE(erster.IstFertig());
  // There is no session in the list yet, so the refusal comes from the mark that a start is
  // running. This call does not reach the hook either: the list of seen titles holds just "Erster"
  // at the end.
  EXPECT_EQ(bett.Starte(Profil("ersatz")), "Eine Debug-Sitzung läuft schon.");
  // Ohne Konfiguration zählt die Marke nicht.
  protocol::Startprofil ohne;
  ohne.Titel = "Ohne";
  EXPECT_EQ(bett.Starte(protocol::StartprofilEintrag{kErweiterung, ohne}),
            "Das Startprofil „Ohne“ kann nicht debuggen.");
  // A text from the hook becomes the result of the start, and the host is not asked.
  vorher.VersucheSetzeErgebnis(std::string("Die Aufgabe „bauen“ schlug fehl."));
  ASSERT_TRUE(erster.Warte(protocols::testhilfe::Frist()));
  EXPECT_EQ(erster.Ergebnis(), "Die Aufgabe „bauen“ schlug fehl.");
  EXPECT_EQ(gesehen, std::vector<std::string>{"Erster"});

  // Ein Abbruch im Haken lässt die Marke ebenso fallen.
  base::AufgabenQuelle<DebugDienst::Ergebnis> haengt;
  bett.dienst->VorStart([&](const protocol::StartprofilEintrag&, std::stop_token abbruch) {
    // Ties the open task to the abort request. Without it the hook would not finish and the start
    // would wait for it.
    haengt.BindeAbbruch(abbruch);
    return haengt.Aufgabe();
  });
  std::stop_source quelle;
  auto abgebrochen = bett.dienst->StarteAsync(Profil("ersatz"), quelle.get_token());
  quelle.request_stop();
  ASSERT_TRUE(abgebrochen.Warte(protocols::testhilfe::Frist()));
  // An abort during the hook ends the task as aborted, unlike one during the wait for the port,
  // which yields a text.
  EXPECT_TRUE(abgebrochen.IstAbgebrochen());

  // This hook replaces the earlier one. Its empty result lets the start go on to the host, which
  // answers null, hence the message "Kein Debug-Adapter."
  bett.dienst->VorStart([](const protocol::StartprofilEintrag&, std::stop_token) {
    return base::Aufgabe<DebugDienst::Ergebnis>::Fertig(std::nullopt);
  });
  EXPECT_EQ(bett.Starte(Profil("ersatz")), "Kein Debug-Adapter.");
  // Der Neustart nimmt den letzten Eintrag.
  EXPECT_EQ(bett.dienst->NeuStartenAsync().Ergebnis(), "Kein Debug-Adapter.");
  // Die Aktivierung lief über "debuggen:ersatz".
  EXPECT_TRUE(bett.host.KanalHat("ersatz", R"("id":"ersatz.debug")"));
}

// Both sessions halt, the child last, and the active one changes with them. When the child ends,
// the parent has to become active again instead of leaving the service without an active session.
TEST(DebugDienstTest, AktiveSitzungNachDemEnde) {
  const int port = FreierPort();
  Dienstbett bett(Ersatzstart(port));
  const auto [eltern, kind] = bett.StarteMitKind(R"({"halt":true,"kind":{"halt":true}})");
  ASSERT_TRUE(eltern && kind);
  // Die zuletzt angehaltene ist aktiv.
  ASSERT_TRUE(WarteBis([&] { return kind->Zustand() == SitzungsZustand::Angehalten; }));
  ASSERT_TRUE(WarteBis([&] { return eltern->Zustand() == SitzungsZustand::Angehalten; }));
  EXPECT_TRUE(WarteBis([&] { return bett.dienst->Aktive() == kind; }));
  // Ends the child alone. The parent stays in the list, still halted.
  protocols::testhilfe::Fertig(kind->EndeAsync(true));
  EXPECT_TRUE(WarteBis([&] { return bett.dienst->Aktive() == eltern; }));
  EXPECT_EQ(bett.dienst->Sitzungen().size(), 1u);
}

// The adapter starts a further process in a group of its own. A signal to the adapter's group
// would miss it, so ending the session has to follow the tree of descendants.
TEST(DebugDienstTest, NachkommenInEigenerGruppeGehenMit) {
  Dienstbett bett(Ersatzstart());
  // Ein Abonnent, der scheitert, hinterlässt eine Zeile und hält nichts auf.
  auto abo =
      bett.dienst->Geaendert().Abonniere([] { throw base::UngueltigeOperationFehler("Abonnent kaputt."); });
  // Vom ersten Start an unbestätigt, nach der letzten Sitzung ohne Marke.
  bett.haltepunkte.Setze({"/p/offen.c", 2});
  ASSERT_EQ(bett.Starte(Profil("ersatz", R"({"enkel":true,"bleibt":true})")), std::nullopt);
  // No answer has confirmed this breakpoint during the session. Once the last session is gone the
  // mark is removed, and Bestaetigt is the state without a mark.
  EXPECT_EQ(bett.haltepunkte.Stand("/p/offen.c", 2), HaltepunktStand::Unbestaetigt);
  ASSERT_TRUE(bett.WarteAufAusgabe("enkel "));
  const int enkel = bett.Pids("enkel ").front();
  const int adapter = bett.Pids("ersatz-pid ").front();
  EXPECT_TRUE(test::Lebt(enkel));
  // Makes sure that the situation to be tested really exists. In a common group the process would
  // be ended along with the adapter in any case.
  EXPECT_NE(::getpgid(enkel), ::getpgid(adapter));
  protocols::testhilfe::Fertig(bett.dienst->BeendenAsync());
  EXPECT_TRUE(WarteBis([&] { return !test::Lebt(enkel) && !test::Lebt(adapter); }));
  EXPECT_TRUE(bett.WarteAufAusgabe("Fehler beim Melden: Abonnent kaputt.\n"));
  EXPECT_EQ(bett.haltepunkte.Stand("/p/offen.c", 2), HaltepunktStand::Bestaetigt);
}

TEST(DebugDienstTest, Ausgabe) {
  struct Fall {
    std::string text;
    std::string geschrieben;  // leer: nichts
  };
  // Text that ends with a line feed loses empty lines in between: "eins\n\nzwei\n" becomes two
  // lines. Text without one is kept as it is and gets a line feed: "eins\n\nzwei" keeps its gap. A
  // lone line feed remains, and empty text writes nothing.
  for (const Fall& f : std::vector<Fall>{{"", ""},
                                         {"wort\n", "wort\n"},
                                         {"\n", "\n"},
                                         {"eins\n\nzwei\n", "eins\nzwei\n"},
                                         {"eins\n\nzwei", "eins\n\nzwei\n"},
                                         {"ohne Ende", "ohne Ende\n"}}) {
    SCOPED_TRACE(f.text);
    // A new bed for each case starts with an empty channel, so the comparison covers this one
    // call.
    Dienstbett bett("null", {}, nullptr, false);
    bett.dienst->Schreibe(f.text);
    // Output is delivered through the UI thread, so its queue has to be empty before the channel
    // is read.
    bett.host.ui.WarteBisLeer();
    const auto texte = bett.host.Kanal(DebugDienst::kKanal);
    if (f.geschrieben.empty())
      EXPECT_TRUE(texte.empty());
    else
      EXPECT_EQ(texte, std::vector<std::string>{f.geschrieben});
  }

  // Declared before the bed, which receives a pointer to it, so that the clock is destroyed last.
  base::Testuhr uhr;
  Dienstbett bett("null", {}, &uhr, false);
  std::string viele;
  for (int i = 0; i < 9999; ++i)
    viele += "z\n";
  bett.dienst->Schreibe(viele);
  bett.dienst->Schreibe("letzte\nzu viel\n");
  bett.dienst->Schreibe("auch zu viel\n");
  // Sixty seconds on, counting starts again and output is written once more.
  uhr.Vergehe(60s);
  bett.dienst->Schreibe("neue Minute\n");
  bett.host.ui.WarteBisLeer();
  const auto texte = bett.host.Kanal(DebugDienst::kKanal);
  // Three texts from four calls: the notice appears once, and the call after it leaves no trace.
  ASSERT_EQ(texte.size(), 3u);
  EXPECT_EQ(texte[1], "letzte\n… Ausgabe gekürzt (mehr als 10000 Zeilen je Minute).\n");
  EXPECT_EQ(texte[2], "neue Minute\n");
}

TEST(DebugDienstTest, GiltFuer) {
  Dienstbett bett("null", {}, nullptr, false);
  struct Fall {
    const char* typ;
    const char* pfad;
    bool gilt;
  };
  // "nurpy" is limited to Python, and the language is found through the file ending that the
  // extension declares, so a file without an ending does not match. "ersatz" has no such limit. An
  // unknown type is not ruled out here; it is refused later, at the start.
  for (const Fall& f : std::vector<Fall>{{"nurpy", "/p/a.py", true},
                                         {"nurpy", "/p/a.c", false},
                                         {"nurpy", "/p/liesmich", false},
                                         {"ersatz", "/p/a.c", true},
                                         {"unbekannt", "/p/a.c", true}}) {
    SCOPED_TRACE(std::string(f.typ) + " " + f.pfad);
    EXPECT_EQ(bett.dienst->GiltFuer(f.typ, f.pfad), f.gilt);
  }
}

// Six threads start at the same time, and one of them may win. The check for a running session and
// the setting of the mark thus have to be a single step, or two starts could both pass.
TEST(DebugDienstTest, GleichzeitigeStarts) {
  Dienstbett bett(Ersatzstart());
  std::atomic<bool> los{false}, fertig{false};
  // Sized beforehand, and each thread writes just its own element, so no lock is needed. An empty
  // result also means success, so the elements may be counted only after the threads have been
  // joined.
  std::vector<DebugDienst::Ergebnis> ergebnisse(6);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < ergebnisse.size(); ++i)
    threads.emplace_back([&, i] {
      // Holds the threads back until all of them exist, so that the calls really overlap.
      while (!los)
        std::this_thread::yield();
      ergebnisse[i] = bett.dienst->StarteAsync(Profil("ersatz")).Ergebnis();
    });
  // Reads the list and the active session during the starts and the shutdown. The copies it gets
  // must remain usable even when a session ends at that moment.
  std::thread leser([&] {
    while (!fertig) {
      for (const auto& s : bett.dienst->Sitzungen())
        (void)s->Zustand();
      (void)bett.dienst->Aktive();
    }
  });
  los = true;
  for (auto& t : threads)
    t.join();
  EXPECT_EQ(std::count(ergebnisse.begin(), ergebnisse.end(), std::nullopt), 1);
  EXPECT_EQ(std::count(ergebnisse.begin(), ergebnisse.end(), std::string("Eine Debug-Sitzung läuft schon.")),
            static_cast<long>(ergebnisse.size() - 1));
  EXPECT_EQ(bett.dienst->Sitzungen().size(), 1u);
  protocols::testhilfe::Fertig(bett.dienst->BeendenAsync());
  // Set after BeendenAsync has finished, so that the reader is still at work while the sessions
  // are taken down.
  fertig = true;
  leser.join();
  EXPECT_TRUE(bett.dienst->Sitzungen().empty());
}

}  // namespace
}  // namespace velmor::studio::core

// Echte Gespräche mit Debug-Adaptern als Kindprozesse: lldb-vscode-14 an einem C-Programm, das der
// Test mit -g übersetzt, und debugpy an einem Python-Skript, dessen Start der Adapter über die
// Gegenanfrage "runInTerminal" von der IDE verlangt. Jedes Warten ist begrenzt; am Ende wird die
// Prozessgruppe jedes Adapters und jedes gestarteten Programms beendet.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "base/JsonWert.h"
#include "base/Prozess.h"
#include "base/TempOrdner.h"
#include "protocols/DapGegenstelle.h"
#include "protocols/DapJson.h"
#include "protocols/DapLeser.h"
#include "protocols/tests/RpcTesthilfe.h"

namespace velmor::protocols {
namespace {

using base::Aufgabe;
using base::JsonWert;
using namespace testhilfe;

// Die Ereignisse des Adapters in ihrer Reihenfolge, mit ihren Bodys.
class Ereignisse {
 public:
  // Only the names listed are recorded, each handler keeping its own copy of its name. All of them
  // append to the same list, which preserves the order across names.
  void Trage(DapGegenstelle& g, std::initializer_list<const char*> namen) {
    for (const char* name : namen)
      g.BeiEreignis(name, [this, n = std::string(name)](const RohJson& body) {
        std::lock_guard sperre(sperre_);
        liste_.emplace_back(n, body);
        neu_.notify_all();
      });
  }
  // Der Body des ersten noch nicht abgeholten Ereignisses dieses Namens; scheitert nach der Grenze.
  RohJson WarteAuf(const std::string& name) {
    // abgeholt_ holds, per name, the index behind the last event taken. With "initialized",
    // "output", "stopped" in the list, waiting for "stopped" returns index 2 and stores 3 for that
    // name; "output" can still be fetched afterwards, because its own index is untouched.
    std::unique_lock sperre(sperre_);
    RohJson gefunden;
    // The condition is checked before the first sleep, so an event that came before the call is
    // returned at once. It runs under the lock, which also protects abgeholt_.
    const bool da = neu_.wait_until(sperre, Frist(), [&] {
      for (std::size_t i = abgeholt_[name]; i < liste_.size(); ++i)
        if (liste_[i].first == name) {
          gefunden = liste_[i].second;
          abgeholt_[name] = i + 1;
          return true;
        }
      return false;
    });
    // The function returns a value, so a gtest ASSERT cannot be used here; the exception fails the
    // test instead.
    if (!da)
      throw std::runtime_error("Das Ereignis „" + name + "“ kam nicht.");
    return gefunden;
  }

 private:
  std::mutex sperre_;
  std::condition_variable neu_;
  std::vector<std::pair<std::string, RohJson>> liste_;
  std::map<std::string, std::size_t> abgeholt_;
};

// Wartet begrenzt auf die Antwort und gibt ihren Body; eine Ablehnung lässt den Test scheitern.
RohJson Antwort(Aufgabe<RohJson> aufgabe) {
  // Without the limit a silent adapter would hang the whole test run. Ergebnis is only asked for
  // once the task has finished.
  if (!aufgabe.Warte(Frist()))
    throw std::runtime_error("Der Adapter antwortete nicht.");
  return std::move(aufgabe).Ergebnis();
}

template <class T, class W>
RohJson Roh(const Vertrag<T>& vertrag, const W& wert) {
  return vertrag.AlsRoh(wert);
}

InitializeRequestArguments Initialisierung(const char* adapter) {
  // The values are positional and must stay in the order in which the type takes them; several
  // neighbouring flags have the same type, so the compiler would not notice a swap.
  return {"velmor-studio", "Velmor Studio", adapter, "de-CH", true, true, "path", true, false, true, false};
}

// Beendet die Gruppen am Ende, auch wenn eine Prüfung den Test vorher verlässt.
// Die Besitzer müssen länger leben als dieses Objekt.
struct Gruppen {
  // Pointers to the owners, not to the processes: an owner may still be empty when this object is
  // built and be filled later, as the terminal is in the debugpy test.
  std::vector<std::unique_ptr<base::Prozess>*> besitzer;
  ~Gruppen() {
    for (auto* b : besitzer)
      if (*b) {
        (*b)->ToeteGruppe();
        (*b)->Warte(Frist());
      }
  }
};

std::unique_ptr<base::Prozess> StarteAdapter(const std::string& programm, std::vector<std::string> argumente,
                                             const std::filesystem::path& ordner) {
  base::ProzessStart start;
  start.Programm = programm;
  start.Argumente = std::move(argumente);
  start.Arbeitsordner = ordner.string();
  // Nobody here reads the error output, so it is discarded rather than left to mix with the test's
  // own output.
  start.Fehlerausgabe = base::Umleitung::Verwerfen;
  return base::Prozess::Starte(start);
}

TEST(DapAdapter, LldbVscodeHaeltAmHaltepunktUndZeigtVariablen) {
  // A machine without the adapter skips the test instead of failing it.
  if (!std::filesystem::exists("/usr/bin/lldb-vscode-14"))
    GTEST_SKIP() << "lldb-vscode-14 fehlt (Paket lldb-14).";
  base::TempOrdner ordner("velmor-dap");
  const auto quelle = ordner.Pfad() / "prog.c";
  std::ofstream(quelle) << "#include <stdio.h>\n"
                           "int main(void) {\n"
                           "  int zahl = 41;\n"
                           "  zahl = zahl + 1;\n"
                           "  printf(\"zahl=%d\\n\", zahl);\n"
                           "  return 3;\n"
                           "}\n";
  const auto programm = ordner.Pfad() / "prog";
  // Without debug symbols neither the line of the breakpoint nor the variable could be found
  // later.
  ASSERT_EQ(UebersetzeMitSymbolen(quelle.string(), programm.string()), 0) << "gcc scheiterte";

  auto adapter = StarteAdapter("/usr/bin/lldb-vscode-14", {}, ordner.Pfad());
  // Declared after adapter and before g, so on leaving the test g goes first, then the groups are
  // ended, and only then is the owner destroyed.
  Gruppen gruppen{{&adapter}};
  Protokollsammler protokoll;
  // The adapter's output is what this side reads, and its input is what this side writes.
  DapGegenstelle g(adapter->Ausgabe(), adapter->Eingabe(), protokoll.Funktion());
  Ereignisse ereignisse;
  // Registered before Starte, so that no event can arrive without a handler.
  ereignisse.Trage(g, {"initialized", "stopped", "exited", "terminated", "output"});
  // Atomic because the subscriber may run on a thread other than the one that checks the count.
  std::atomic<int> getrennt{0};
  auto abo = g.Getrennt().Abonniere([&] { ++getrennt; });
  g.Starte();

  const auto faehigkeiten = DapLeser::Faehigkeiten(Antwort(
      g.FrageAsync("initialize", Roh(DapJson::InitializeRequestArguments(), Initialisierung("lldb")))));
  EXPECT_TRUE(faehigkeiten.ConfigurationDone);
  EXPECT_TRUE(faehigkeiten.BedingteHaltepunkte);

  // The answer is not awaited yet: an adapter may hold it back until "configurationDone", and
  // waiting here could then block the conversation until the limit.
  auto start = g.FrageAsync("launch", RohJson(base::JsonObjektBauer()
                                                  .Mitglied("program", JsonWert::Text(programm.string()))
                                                  .Mitglied("cwd", JsonWert::Text(ordner.Pfad().string()))
                                                  .Baue()));
  // This event says that the adapter accepts breakpoints; they have to be set between it and
  // "configurationDone".
  ereignisse.WarteAuf("initialized");
  const auto haltepunkte = DapLeser::Haltepunkte(Antwort(
      g.FrageAsync("setBreakpoints",
                   Roh(DapJson::SetBreakpointsArguments(),
                       SetBreakpointsArguments{Source{"prog.c", quelle.string()}, {SourceBreakpoint{4}}}))));
  // An ASSERT, because the next lines access element 0.
  ASSERT_EQ(haltepunkte.size(), 1u);
  EXPECT_TRUE(haltepunkte[0].Bestaetigt);
  EXPECT_EQ(haltepunkte[0].Zeile, 4);
  Antwort(g.FrageAsync("configurationDone"));
  // Configuration is finished, so the answer to "launch" is due now at the latest.
  Antwort(std::move(start));

  const auto halt = DapLeser::Halt(ereignisse.WarteAuf("stopped"));
  EXPECT_EQ(halt.Grund, "breakpoint");
  // Every later request about this halt needs the thread id, so the test cannot go on without it.
  ASSERT_TRUE(halt.Thread);

  const auto threads = DapLeser::Threads(Antwort(g.FrageAsync("threads")));
  ASSERT_FALSE(threads.empty());
  EXPECT_TRUE(
      std::any_of(threads.begin(), threads.end(), [&](const DapThread& t) { return t.Id == *halt.Thread; }));

  const auto rahmen = DapLeser::Rahmen(Antwort(g.FrageAsync(
      "stackTrace", Roh(DapJson::StackTraceArguments(), StackTraceArguments{*halt.Thread, 0, 20}))));
  ASSERT_FALSE(rahmen.empty());
  EXPECT_EQ(rahmen[0].Name, "main");
  EXPECT_EQ(rahmen[0].Zeile, 4);
  // Both levels are optional and must be there before the path is read.
  ASSERT_TRUE(rahmen[0].Quelle && rahmen[0].Quelle->Pfad);
  // Only the file name is compared, since the directory may be spelled differently, for instance
  // through a symbolic link.
  EXPECT_EQ(std::filesystem::path(*rahmen[0].Quelle->Pfad).filename(), "prog.c");

  const auto bereiche = DapLeser::Bereiche(
      Antwort(g.FrageAsync("scopes", Roh(DapJson::ScopesArguments(), ScopesArguments{rahmen[0].Id}))));
  ASSERT_FALSE(bereiche.empty());
  // The first scope is expected to hold the local variables; if zahl is missing there, the failure
  // message names the scope that was searched.
  const auto variablen = DapLeser::Variablen(Antwort(g.FrageAsync(
      "variables", Roh(DapJson::VariablesArguments(), VariablesArguments{bereiche[0].Referenz}))));
  const auto zahl =
      std::find_if(variablen.begin(), variablen.end(), [](const DapVariable& v) { return v.Name == "zahl"; });
  ASSERT_NE(zahl, variablen.end()) << bereiche[0].Name;
  EXPECT_EQ(zahl->Wert, "41");
  EXPECT_EQ(zahl->Typ, "int");

  const auto wert = DapLeser::Auswertung(Antwort(g.FrageAsync(
      "evaluate", Roh(DapJson::EvaluateArguments(), EvaluateArguments{"zahl + 1", rahmen[0].Id, "watch"}))));
  ASSERT_TRUE(wert);
  // Computed in the halted frame: 41 + 1. The variable itself is not changed by this.
  EXPECT_EQ(wert->Wert, "42");
  // Eine Ablehnung kommt als DapFehler mit dem Text des Adapters.
  auto falsch = g.FrageAsync("evaluate", Roh(DapJson::EvaluateArguments(),
                                             EvaluateArguments{"gibt_es_nicht", rahmen[0].Id, "watch"}));
  // Only waited for, not passed to Antwort, because here the refusal is the expected result and
  // its exception is to be examined.
  ASSERT_TRUE(falsch.Warte(Frist()));
  try {
    std::rethrow_exception(falsch.Fehler());
  } catch (const DapFehler& fehler) {
    EXPECT_EQ(fehler.Befehl(), "evaluate");
    // Tells a refusal by the adapter apart from a request that failed because the connection was
    // lost.
    EXPECT_FALSE(fehler.IstGetrennt());
    EXPECT_STRNE(fehler.what(), "");
  } catch (...) {
    ADD_FAILURE() << "Die Ablehnung kam nicht als DapFehler.";
  }

  Antwort(g.FrageAsync("continue", Roh(DapJson::ThreadArguments(), ThreadArguments{*halt.Thread})));
  // The 3 comes from the program's return statement, which shows that it ran to its end after the
  // halt.
  EXPECT_EQ(DapLeser::Zahl(ereignisse.WarteAuf("exited"), "exitCode"), 3);
  ereignisse.WarteAuf("terminated");

  Antwort(g.FrageAsync("disconnect", Roh(DapJson::DisconnectArguments(), DisconnectArguments{false, true})));
  g.Dispose();
  // Den Verlust sieht vielleicht der Lesethread zuerst; gemeldet wird er genau einmal.
  EXPECT_TRUE(WarteBis([&] { return getrennt.load() == 1; }));
  // WarteBis stops as soon as the count is 1; this second look would show a further call made in
  // the meantime.
  EXPECT_EQ(getrennt.load(), 1);
  // Other log lines are allowed; only these two beginnings count as a failure, and the line itself
  // is printed with it.
  for (const auto& zeile : protokoll.Zeilen())
    EXPECT_FALSE(zeile.starts_with("[dap] Nachricht:") || zeile.starts_with("[dap] Ereignis")) << zeile;
}

TEST(DapAdapter, DebugpyVerlangtDasTerminalUndHaeltImSkript) {
  if (!DebugpyDa())
    GTEST_SKIP() << "debugpy fehlt (Paket python3-debugpy).";
  base::TempOrdner ordner("velmor-dap");
  const auto skript = ordner.Pfad() / "skript.py";
  std::ofstream(skript) << "zahl = 41\n"
                           "zahl = zahl + 1\n"
                           "print('zahl', zahl)\n";

  // Guards anfrage and terminal, which the handler writes on a pool thread while the test reads
  // anfrage on its own.
  std::mutex sperre;
  std::optional<DapTerminalAnfrage> anfrage;
  std::unique_ptr<base::Prozess> terminal;
  auto adapter = StarteAdapter(kPython, {"-m", "debugpy.adapter"}, ordner.Pfad());
  // terminal is still empty here; the destructor looks at it only at the end and then finds the
  // program the handler started.
  Gruppen gruppen{{&adapter, &terminal}};
  Protokollsammler protokoll;
  DapGegenstelle g(adapter->Ausgabe(), adapter->Eingabe(), protokoll.Funktion());
  Ereignisse ereignisse;
  ereignisse.Trage(g, {"initialized", "stopped", "exited", "terminated", "output"});

  // Die Gegenanfrage kommt auf dem Pool; das Programm startet ohne Shell, Argument für Argument.
  g.Behandle("runInTerminal",
             [&](const RohJson& argumente, std::stop_token) -> Aufgabe<std::optional<RohJson>> {
               // A request that cannot be read is refused by exception and starts nothing.
               auto gelesen = DapLeser::TerminalAnfrage(argumente);
               if (!gelesen)
                 throw DapFehler("runInTerminal", "Kein Programm.");
               base::ProzessStart start;
               start.Programm = gelesen->Argumente[0];
               // The first entry is the program, the rest are its arguments: python, a, b starts
               // python with a and b.
               start.Argumente.assign(gelesen->Argumente.begin() + 1, gelesen->Argumente.end());
               for (const auto& [name, wert] : gelesen->Umgebung)
                 start.Umgebung.emplace_back(name, wert);
               // Without a directory in the request the default of ProzessStart stays in place.
               if (!gelesen->Ordner.empty())
                 start.Arbeitsordner = gelesen->Ordner;
               // The script's print output is not needed, and with nothing piped the program
               // cannot block on a reader that does not exist.
               start.Eingabe = start.Ausgabe = start.Fehlerausgabe = base::Umleitung::Verwerfen;
               auto prozess = base::Prozess::Starte(start);
               // Read before the move below, after which prozess is empty.
               const auto pid = static_cast<std::int32_t>(prozess->Pid());
               // Locked only after the start, so the lock is held just for the two assignments and
               // the reply.
               std::lock_guard s(sperre);
               anfrage = std::move(gelesen);
               terminal = std::move(prozess);
               return Aufgabe<std::optional<RohJson>>::Fertig(
                   DapJson::RunInTerminalResponse().AlsRoh(RunInTerminalResponse{pid}));
             });
  g.Starte();

  Antwort(g.FrageAsync("initialize", Roh(DapJson::InitializeRequestArguments(), Initialisierung("python"))));
  // The console setting is what makes debugpy ask the IDE to start the program. The answer is
  // again collected only after "configurationDone".
  auto start = g.FrageAsync("launch", RohJson(base::JsonObjektBauer()
                                                  .Mitglied("program", JsonWert::Text(skript.string()))
                                                  .Mitglied("cwd", JsonWert::Text(ordner.Pfad().string()))
                                                  .Mitglied("console", JsonWert::Text("integratedTerminal"))
                                                  .Mitglied("justMyCode", JsonWert::Wahrheitswert(true))
                                                  .Baue()));
  ereignisse.WarteAuf("initialized");
  {
    std::lock_guard s(sperre);
    // Relies on debugpy reporting "initialized" only after its terminal request was handled; the
    // block releases the lock before the next request goes out.
    ASSERT_TRUE(anfrage);
    EXPECT_GE(anfrage->Argumente.size(), 2u);
    // The script comes last, after the interpreter and whatever debugpy puts in between, so only
    // the end is compared.
    EXPECT_EQ(anfrage->Argumente[anfrage->Argumente.size() - 1], skript.string());
    EXPECT_EQ(anfrage->Ordner, ordner.Pfad().string());
  }
  const auto haltepunkte = DapLeser::Haltepunkte(Antwort(g.FrageAsync(
      "setBreakpoints",
      Roh(DapJson::SetBreakpointsArguments(),
          SetBreakpointsArguments{Source{"skript.py", skript.string()}, {SourceBreakpoint{2}}}))));
  ASSERT_EQ(haltepunkte.size(), 1u);
  EXPECT_TRUE(haltepunkte[0].Bestaetigt);
  Antwort(g.FrageAsync("configurationDone"));
  Antwort(std::move(start));

  const auto halt = DapLeser::Halt(ereignisse.WarteAuf("stopped"));
  EXPECT_EQ(halt.Grund, "breakpoint");
  ASSERT_TRUE(halt.Thread);
  const auto rahmen = DapLeser::Rahmen(Antwort(g.FrageAsync(
      "stackTrace", Roh(DapJson::StackTraceArguments(), StackTraceArguments{*halt.Thread, 0, 20}))));
  ASSERT_FALSE(rahmen.empty());
  EXPECT_EQ(rahmen[0].Zeile, 2);
  const auto bereiche = DapLeser::Bereiche(
      Antwort(g.FrageAsync("scopes", Roh(DapJson::ScopesArguments(), ScopesArguments{rahmen[0].Id}))));
  ASSERT_FALSE(bereiche.empty());
  std::optional<DapVariable> zahl;
  // All scopes are searched here, without assuming which one holds the variable; if several
  // contain a zahl, the last one wins.
  for (const auto& bereich : bereiche)
    for (const auto& v : DapLeser::Variablen(Antwort(g.FrageAsync(
             "variables", Roh(DapJson::VariablesArguments(), VariablesArguments{bereich.Referenz})))))
      if (v.Name == "zahl")
        zahl = v;
  ASSERT_TRUE(zahl);
  EXPECT_EQ(zahl->Wert, "41");
  const auto wert = DapLeser::Auswertung(Antwort(g.FrageAsync(
      "evaluate", Roh(DapJson::EvaluateArguments(), EvaluateArguments{"zahl * 2", rahmen[0].Id, "repl"}))));
  ASSERT_TRUE(wert);
  EXPECT_EQ(wert->Wert, "82");

  Antwort(g.FrageAsync("continue", Roh(DapJson::ThreadArguments(), ThreadArguments{*halt.Thread})));
  // A script that runs through without an error ends with 0.
  EXPECT_EQ(DapLeser::Zahl(ereignisse.WarteAuf("exited"), "exitCode"), 0);
  ereignisse.WarteAuf("terminated");
  // Antwort would throw if the task failed, so here it is enough that the task finishes at all.
  auto schluss =
      g.FrageAsync("disconnect", Roh(DapJson::DisconnectArguments(), DisconnectArguments{false, true}));
  // debugpy darf die Verbindung schließen, bevor es antwortet; beides beendet das Gespräch.
  ASSERT_TRUE(schluss.Warte(Frist()));
  g.Dispose();
  for (const auto& zeile : protokoll.Zeilen())
    EXPECT_FALSE(zeile.starts_with("[dap] Nachricht:") || zeile.starts_with("[dap] Ereignis")) << zeile;
}

}  // namespace
}  // namespace velmor::protocols

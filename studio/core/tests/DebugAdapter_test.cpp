// Die Debug-Sitzung mit echten Debug-Adaptern als Kindprozesse: lldb-vscode-14 an einem
// C-Programm, das der Test mit gcc -g übersetzt, und debugpy (das Python des Systems) an einem
// Skript. Haltepunkte stehen vor dem Start im Speicher; jede Änderung des Speichers geht wie beim
// Dienst an die Sitzung. Jedes Warten ist begrenzt.

#include <gtest/gtest.h>

#include <signal.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/JsonWert.h"
#include "base/Prozess.h"
#include "base/TempOrdner.h"
#include "studio/core/DebugSitzung.h"
#include "studio/core/tests/DebugTesthilfe.h"

namespace velmor::studio::core {
namespace {

using base::JsonWert;
using protocols::testhilfe::DebugpyDa;
using protocols::testhilfe::Fertig;
using protocols::testhilfe::kPython;
using protocols::testhilfe::WarteBis;

constexpr const char* kLldb = "/usr/bin/lldb-vscode-14";

// Passes the task through Fertig and takes out its value, so that the tests can use asynchronous
// calls like ordinary expressions.
template <class T>
T Ergebnis(base::Aufgabe<T> aufgabe) {
  return std::move(Fertig(std::move(aufgabe))).Ergebnis();
}

// Holds one session with a real adapter process. A test writes its source, sets breakpoints, calls
// Verbinde, then starts the session and steps from stop to stop with WarteAufHalt.
class DebugAdapterTest : public ::testing::Test {
 protected:
  // Ends the session even when an ASSERT left the test early. The body runs before the members are
  // destroyed, so the service and the UI thread are still there while the session shuts down.
  ~DebugAdapterTest() override {
    if (sitzung)
      sitzung->EndeAsync(false).Warte(protocols::testhilfe::Frist());
  }
  std::string Schreibe(const std::string& name, const std::string& inhalt) {
    const auto pfad = ordner.Pfad() / name;
    std::ofstream(pfad) << inhalt;
    return pfad.string();
  }
  // Creates the session and records the process id of the adapter, but does not start debugging.
  // The tests do that with StarteAsync, after their breakpoints are in the store.
  void Verbinde(std::string typ, JsonWert argumente, std::string programm, std::vector<std::string> args) {
    sitzung = testhilfe::VerbindeAdapter(dienst, ordner.Pfad(), typ, std::move(argumente),
                                         std::move(programm), std::move(args), &adapterPid);
  }
  // The counter has to be checked before the state. Right after a LaufeAsync the state alone could
  // still be that of the previous stop, whereas the number shows that a new one has arrived.
  // ASSERT only leaves this helper, so the calling test goes on after a failure.
  void WarteAufHalt(std::int32_t nummer) {
    ASSERT_TRUE(WarteBis([&] { return sitzung->HaltZaehler() >= nummer; })) << "kein Halt " << nummer;
    ASSERT_TRUE(WarteBis([&] { return sitzung->Zustand() == SitzungsZustand::Angehalten; }));
  }
  // Throws instead of using ASSERT, which is not possible in a function that returns a value. The
  // test framework reports the exception as a failure.
  DebugRahmen Oben() {
    auto rahmen = Ergebnis(sitzung->RahmenAsync(std::nullopt, 0, 1000));
    if (rahmen.empty())
      throw std::runtime_error("keine Rahmen");
    return rahmen.front();
  }
  // Searches the scopes of the frame in order and returns the first variable with the name. On
  // request it also hands out the reference of the scope it was found in, which is what
  // SetzeVariableAsync needs to address the variable.
  std::optional<protocols::DapVariable> Lokal(const DebugRahmen& rahmen, const std::string& name,
                                              std::int32_t* referenz = nullptr) {
    for (const auto& bereich : Ergebnis(sitzung->BereicheAsync(rahmen.Id, std::nullopt)))
      for (const auto& v : Ergebnis(sitzung->VariablenAsync(bereich.Referenz, 0, 0)))
        if (v.Name == name) {
          if (referenz)
            *referenz = bereich.Referenz;
          return v;
        }
    return std::nullopt;
  }

  // The order counts: the service is built on the UI thread object and the session on the service,
  // and destruction runs the other way round.
  base::TempOrdner ordner{"velmor-debug"};
  test::TestUiThread ui;
  testhilfe::TestDebugDienst dienst{ui};
  std::shared_ptr<DebugSitzung> sitzung;
  pid_t adapterPid = -1;
};

// Follows one stop, one step and the end of a C program. Lines are counted from 0 here, so index 5
// is the line "zahl = zahl + 1;".
TEST_F(DebugAdapterTest, LldbHaeltSchreitetUndEndet) {
  if (!std::filesystem::exists(kLldb))
    GTEST_SKIP() << "lldb-vscode-14 fehlt (Paket lldb-14).";
  const std::string quelle = Schreibe("prog.c",
                                      "#include <stdio.h>\n"
                                      "\n"
                                      "int main(void) {\n"
                                      "  int zahl = 41;\n"
                                      "\n"
                                      "  zahl = zahl + 1;\n"
                                      "  printf(\"zahl=%d\\n\", zahl);\n"
                                      "  return 3;\n"
                                      "}\n");
  const std::string programm = (ordner.Pfad() / "prog").string();
  ASSERT_EQ(protocols::testhilfe::UebersetzeMitSymbolen(quelle, programm), 0);

  // Auf der leeren Zeile 5 (ab 0: 4): der Adapter legt ihn auf die nächste Zeile mit Code.
  auto& speicher = dienst.Haltepunkte();
  speicher.Setze({quelle, 4});
  // Resets the state of the breakpoints before the start, so that the later check for Bestaetigt
  // depends on what the adapter answers.
  speicher.SetzeStandAlle(false);
  Verbinde("lldb",
           base::JsonObjektBauer()
               .Mitglied("program", JsonWert::Text(programm))
               .Mitglied("cwd", JsonWert::Text(ordner.Pfad().string()))
               .Baue(),
           kLldb, {});
  // An empty result means success; otherwise it would hold the error text.
  ASSERT_EQ(Ergebnis(sitzung->StarteAsync()), std::nullopt);
  WarteAufHalt(1);
  EXPECT_EQ(sitzung->Halt()->Grund, "breakpoint");
  // The adapter's new position replaces the old one. One entry at index 5 shows that the
  // breakpoint was moved and not doubled.
  ASSERT_EQ(speicher.InDatei(quelle).size(), 1u);
  EXPECT_EQ(speicher.InDatei(quelle)[0].Zeile, 5);
  EXPECT_TRUE(WarteBis([&] { return speicher.Stand(quelle, 5) == HaltepunktStand::Bestaetigt; }));

  EXPECT_FALSE(Ergebnis(sitzung->ThreadsAsync()).empty());
  const DebugRahmen oben = Oben();
  // Compares just the beginning, since the debugger may add details after the function name.
  EXPECT_EQ(oben.Name.find("main"), 0u) << oben.Name;
  EXPECT_EQ(oben.Datei, quelle);
  EXPECT_EQ(oben.Zeile, 5);
  std::int32_t lokale = 0;
  const auto zahl = Lokal(oben, "zahl", &lokale);
  ASSERT_TRUE(zahl);
  // The program halts before the line is carried out, so the value is still 41.
  EXPECT_EQ(zahl->Wert, "41");
  const auto doppelt = Ergebnis(sitzung->AuswertenAsync("zahl * 2", oben.Id, "watch"));
  ASSERT_TRUE(doppelt.Wert) << doppelt.Fehler.value_or("");
  EXPECT_EQ(doppelt.Wert->Wert, "82");
  // The new value has to reach the running program: the step below adds 1 to it, and the next stop
  // shows 51 instead of 42.
  const auto gesetzt = Ergebnis(sitzung->SetzeVariableAsync(lokale, "zahl", "50"));
  ASSERT_TRUE(gesetzt.Wert) << gesetzt.Fehler.value_or("");
  EXPECT_EQ(gesetzt.Wert->Wert, "50");

  // Ein Schritt: die Rahmen des ersten Halts gelten nicht mehr.
  const auto alteNummer = sitzung->Laufnummer();
  Fertig(sitzung->LaufeAsync("next"));
  WarteAufHalt(2);
  EXPECT_EQ(sitzung->Laufnummer(), alteNummer + 1);
  // Old frame ids and variable references yield empty lists after the program has moved on, not an
  // error. A view that asks late can thus simply show nothing.
  EXPECT_TRUE(Ergebnis(sitzung->BereicheAsync(oben.Id, alteNummer)).empty());
  EXPECT_TRUE(Ergebnis(sitzung->VariablenAsync(lokale, 0, 0)).empty());
  const DebugRahmen danach = Oben();
  EXPECT_EQ(danach.Zeile, 6);
  EXPECT_EQ(Lokal(danach, "zahl")->Wert, "51");

  Fertig(sitzung->LaufeAsync("continue"));
  // The code 3 comes from the "return 3" of the program, and the name in the message is the type,
  // "lldb".
  EXPECT_TRUE(dienst.WarteAufAusgabe("Das Programm „lldb“ wurde mit Code 3 beendet.\n"));
  // "terminated" beendet die Sitzung samt Adapter.
  EXPECT_TRUE(WarteBis([&] { return sitzung->Zustand() == SitzungsZustand::Beendet; }));
  // Signal 0 delivers nothing and just tests whether the process exists. An exited process that
  // has not been collected by its parent would still count as existing, so this also shows that it
  // was reaped.
  EXPECT_TRUE(WarteBis([&] { return ::kill(adapterPid, 0) != 0; }));
}

TEST_F(DebugAdapterTest, DebugpyBedingungenProtokollpunkteUndTerminal) {
  if (!DebugpyDa())
    GTEST_SKIP() << "debugpy fehlt (Paket python3-debugpy).";
  const std::string skript = Schreibe("skript.py",
                                      "summe = 0\n"
                                      "for i in range(5):\n"
                                      "    summe += i\n"
                                      "    doppelt = i * 2\n"
                                      "print('fertig', summe)\n");
  auto& speicher = dienst.Haltepunkte();
  // Three kinds of breakpoints on lines counted from 0: index 2 stops under a condition, index 3
  // depends on the number of hits, and index 4 writes a text without stopping.
  speicher.Setze({skript, 2, "i >= 3"});
  speicher.Setze({skript, 3, std::nullopt, ">=2"});
  speicher.Setze({skript, 4, std::nullopt, std::nullopt, "summe ist {summe}"});
  Verbinde("python",
           base::JsonObjektBauer()
               .Mitglied("program", JsonWert::Text(skript))
               .Mitglied("cwd", JsonWert::Text(ordner.Pfad().string()))
               .Mitglied("console", JsonWert::Text("integratedTerminal"))
               .Mitglied("justMyCode", JsonWert::Wahrheitswert(true))
               .Baue(),
           kPython, {"-m", "debugpy.adapter"});
  ASSERT_EQ(Ergebnis(sitzung->StarteAsync()), std::nullopt);

  // Das Programm lief über "runInTerminal" als echter Prozess der Oberfläche.
  ASSERT_TRUE(WarteBis([&] { return dienst.Test().TerminalAnzahl() == 1; }));
  const auto aufrufe = dienst.Test().Aufrufe();
  const auto terminal = std::find_if(aufrufe.begin(), aufrufe.end(),
                                     [](const auto& a) { return a.Operation == "StarteImTerminalAsync"; });
  ASSERT_NE(terminal, aufrufe.end());
  // The working directory and the script have to arrive in the terminal call as configured. The
  // script is the last argument, behind whatever debugpy puts in front.
  EXPECT_EQ(terminal->Argumente[1], ordner.Pfad().string());
  EXPECT_EQ(terminal->Argumente.back(), skript);

  // Zuerst die Trefferzahl: der zweite Treffer der Zeile 4.
  WarteAufHalt(1);
  DebugRahmen oben = Oben();
  EXPECT_EQ(oben.Zeile, 3);
  // The line is reached first with i = 0 and then with i = 1, which is the second hit.
  EXPECT_EQ(Lokal(oben, "i")->Wert, "1");
  // Without this, ">=2" would stop again at i = 2, before the condition on the other line is met.
  speicher.Entferne(skript, 3);
  Fertig(sitzung->LaufeAsync("continue"));
  // Dann die Bedingung.
  WarteAufHalt(2);
  oben = Oben();
  EXPECT_EQ(oben.Zeile, 2);
  EXPECT_EQ(Ergebnis(sitzung->AuswertenAsync("i", oben.Id, "hover")).Wert->Wert, "3");
  // The same breakpoint is set again with its last field false, which disables it. Otherwise i = 4
  // would also meet "i >= 3" and cause a third stop.
  speicher.Setze({skript, 2, "i >= 3", std::nullopt, std::nullopt, false});
  Fertig(sitzung->LaufeAsync("continue"));
  // Kein Halt mehr; der Protokollpunkt schreibt.
  EXPECT_TRUE(dienst.WarteAufAusgabe("summe ist 10"));
  EXPECT_TRUE(dienst.WarteAufAusgabe("wurde mit Code 0 beendet.\n"));
  EXPECT_EQ(sitzung->HaltZaehler(), 2);
  // The output of the program goes to the terminal and the text of the log point to the service's
  // output. The sum is 0+1+2+3+4 = 10.
  EXPECT_EQ(dienst.Test().TerminalNr(0).LiesAusgabe(), "fertig 10\n");
  EXPECT_TRUE(WarteBis([&] { return sitzung->Zustand() == SitzungsZustand::Beendet; }));
}

// The script loops forever, so the session cannot end by itself and the effect of EndeAsync is
// what gets tested.
TEST_F(DebugAdapterTest, DebugpyEndeOhneBeenden) {
  if (!DebugpyDa())
    GTEST_SKIP() << "debugpy fehlt (Paket python3-debugpy).";
  const std::string skript = Schreibe("warte.py", "import time\nwhile True:\n    time.sleep(0.05)\n");
  dienst.Haltepunkte().Setze({skript, 2});
  Verbinde("python",
           base::JsonObjektBauer()
               .Mitglied("program", JsonWert::Text(skript))
               .Mitglied("console", JsonWert::Text("integratedTerminal"))
               .Baue(),
           kPython, {"-m", "debugpy.adapter"});
  ASSERT_EQ(Ergebnis(sitzung->StarteAsync()), std::nullopt);
  WarteAufHalt(1);
  // Ohne "terminate" und "disconnect": Verbindung zu, Adapter samt Gruppe beendet.
  Fertig(sitzung->EndeAsync(false, std::string("Abgebrochen vom Test.")));
  // Checked without waiting: when the task of EndeAsync is done, the state, the message and the
  // end of the process have to be in place already.
  EXPECT_EQ(sitzung->Zustand(), SitzungsZustand::Beendet);
  EXPECT_NE(dienst.Ausgabe().find("Abgebrochen vom Test.\n"), std::string::npos);
  EXPECT_NE(::kill(adapterPid, 0), 0);
  // Queries to an ended session return empty results instead of failing or hanging.
  EXPECT_TRUE(Ergebnis(sitzung->ThreadsAsync()).empty());
}

}  // namespace
}  // namespace velmor::studio::core

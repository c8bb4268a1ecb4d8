// Die Werkzeugfenster des Debuggers an echten Sitzungen: debugpy (das Python des Systems) an einem
// Skript und lldb-vscode-14 an einem C-Programm, das der Test mit gcc -g übersetzt. Das Fenster
// lebt auf dem Dispatcher des Testthreads, den der Test dreht, während die Lesethreads der
// Gegenstelle antworten. Jedes Warten ist begrenzt.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "base/JsonWert.h"
#include "base/Prozess.h"
#include "base/TempOrdner.h"
#include "base/Utf.h"
#include "studio/app/AufruflisteFenster.h"
#include "studio/app/DirektFenster.h"
#include "studio/app/HaltepunkteFenster.h"
#include "studio/app/Start.h"
#include "studio/app/VariablenFenster.h"
#include "studio/core/DebugSitzung.h"
#include "studio/core/tests/DebugTesthilfe.h"
#include "ui/controls/datagrid/DataGrid.h"
#include "ui/controls/datagrid/DataGridColumn.h"
#include "ui/controls/datagrid/TreeDataGrid.h"
#include "ui/controls/datagrid/Zellbindung.h"
#include "ui/controls/items/ComboBox.h"
#include "ui/controls/text/TextBox.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/IList.h"

namespace velmor::studio::app {
namespace {

using base::JsonWert;
using core::DebugRahmen;
using core::SitzungsZustand;
using protocols::testhilfe::DebugpyDa;
using protocols::testhilfe::kPython;
using protocols::testhilfe::WarteBis;

// The tests that need this adapter skip themselves when the path does not exist.
constexpr const char* kLldb = "/usr/bin/lldb-vscode-14";

// Holds one debug session with all it needs. A test writes its program, sets breakpoints, connects
// and starts the adapter, waits for a halt and then feeds the windows from the session. The
// windows are created in the tests themselves and so are gone before the fixture is torn down.
class DebugfensterAdapterTest : public ::testing::Test {
 protected:
  // Has to run before the tests create windows with ui::Neu.
  DebugfensterAdapterTest() { RegistriereBibliotheken(); }
  // Runs after a failed or skipped test too; after a skip there is no session to end. The order
  // matters: end the session while the dispatcher still turns, let late continuations run out, and
  // dispose of the dispatcher last.
  ~DebugfensterAdapterTest() override {
    if (sitzung) {
      auto ende = sitzung->EndeAsync(false);
      DreheBis([&] { return ende.IstFertig(); });
    }
    LasseAuslaufen();
    dispatcher->Dispose();
  }
  // The temporary stream closes at the end of its statement, so the file is complete before an
  // adapter or compiler reads it. The returned path is the one the breakpoints must use.
  std::string Schreibe(const std::string& name, const std::string& inhalt) {
    const auto pfad = ordner.Pfad() / name;
    std::ofstream(pfad) << inhalt;
    return pfad.string();
  }
  // Only connects the adapter; the program does not run until StarteAsync. Breakpoints are put
  // into the store before that, so they are in force from the first line.
  void Verbinde(std::string typ, JsonWert argumente, std::string programm, std::vector<std::string> args) {
    sitzung = core::testhilfe::VerbindeAdapter(dienst, ordner.Pfad(), typ, std::move(argumente),
                                               std::move(programm), std::move(args));
  }
  // With internalConsole the output of the script comes through the adapter, where WarteAufAusgabe
  // can see it. An empty result of StarteAsync means success, otherwise it holds the error text.
  void StartePython(const std::string& skript) {
    Verbinde("python",
             base::JsonObjektBauer()
                 .Mitglied("program", JsonWert::Text(skript))
                 .Mitglied("cwd", JsonWert::Text(ordner.Pfad().string()))
                 .Mitglied("console", JsonWert::Text("internalConsole"))
                 .Mitglied("justMyCode", JsonWert::Wahrheitswert(true))
                 .Baue(),
             kPython, {"-m", "debugpy.adapter"});
    ASSERT_EQ(Ergebnis(sitzung->StarteAsync()), std::nullopt);
  }
  // Waits for the counter first and the state second. After a "continue" the state could still
  // read Angehalten from the previous halt; the counter tells the new halt from the old one.
  void WarteAufHalt(std::int32_t nummer) {
    ASSERT_TRUE(WarteBis([&] { return sitzung->HaltZaehler() >= nummer; })) << "kein Halt " << nummer;
    ASSERT_TRUE(WarteBis([&] { return sitzung->Zustand() == SitzungsZustand::Angehalten; }));
  }
  // Wartet auf die Aufgabe und dreht dabei den Dispatcher: Arbeit, die auf diesem Thread begann,
  // setzt auf ihm fort.
  template <class T>
  T Ergebnis(base::Aufgabe<T> aufgabe) {
    // Throws on timeout, since a function returning T cannot use ASSERT. The exception ends the
    // test instead of reading an unfinished task.
    if (!DreheBis([&] { return aufgabe.IstFertig(); }))
      throw std::runtime_error("Die Aufgabe wurde nicht fertig.");
    if constexpr (std::is_void_v<T>)
      std::move(aufgabe).Ergebnis();
    else
      return std::move(aufgabe).Ergebnis();
  }
  void Fertig(base::Aufgabe<void> aufgabe) { Ergebnis(std::move(aufgabe)); }
  // The innermost frame comes first: front() is the place of the halt and index 1 is its caller.
  std::vector<DebugRahmen> Rahmen() { return Ergebnis(sitzung->RahmenAsync(sitzung->Thread(), 0, 1000)); }
  // Dreht den Dispatcher, bis die Bedingung gilt (höchstens so lange wie WarteBis).
  // Was nach dem Ende noch auf diesem Thread fortsetzen will (Antworten, die das Ende abbrach),
  // läuft zu Ende, statt mit dem Dispatcher verworfen zu werden.
  void LasseAuslaufen() {
    // Runs for a fixed 200 milliseconds and does not stop at the first empty queue, because an
    // answer from another thread may still post work a moment later.
    const auto bis = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    while (std::chrono::steady_clock::now() < bis) {
      if (dispatcher->Abarbeiten(ui::DispatcherPrioritaet::Hintergrund) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  template <class F>
  bool DreheBis(F bedingung) {
    // Each check first works off the queue and then asks the condition. A condition that is always
    // true therefore still gives the dispatcher one turn, which the tests use to let posted
    // updates run.
    return WarteBis([&] {
      dispatcher->Abarbeiten(ui::DispatcherPrioritaet::Hintergrund);
      return bedingung();
    });
  }
  // Takes the cell text from the column binding, so the grid need not be laid out or drawn. The
  // column must be a bound one, otherwise the cast gives null.
  static std::string Zelle(ui::DataGrid& gitter, std::int32_t zeile, std::int32_t spalte) {
    auto* gebunden = dynamic_cast<ui::DataGridBoundColumn*>(gitter.Columns()[spalte].get());
    char16_t puffer[512];
    const std::int32_t n = gebunden->Binding()->Formatiere(gitter.ItemsSource()->Item(zeile), puffer, 512, "",
                                                           base::Kultur::Aktuell());
    // A negative length from Formatiere is treated as an empty cell.
    return base::Utf16ZuUtf8(std::u16string_view(puffer, std::size_t(std::max(n, 0))));
  }

  // The cast is unchecked: the list may hold only VariablenKnoten.
  static std::vector<std::string> Namen(const ui::ObservableCollection& liste) {
    std::vector<std::string> namen;
    for (const auto& e : liste.Elemente())
      namen.push_back(static_cast<VariablenKnoten&>(*e).Name());
    return namen;
  }
  // Die Zeile dieses Namens unter den Kindern (oder Wurzeln), sonst nichts.
  static ui::Ref<VariablenKnoten> Finde(const ui::ObservableCollection& liste, const std::string& name) {
    for (const auto& e : liste.Elemente())
      if (static_cast<VariablenKnoten&>(*e).Name() == name)
        return std::static_pointer_cast<VariablenKnoten>(e);
    return nullptr;
  }
  // Klappt im Baumgitter des Fensters auf und wartet, bis der Platzhalter weg ist und das Gitter die
  // geladenen Kinder gleich unter der Zeile zeigt.
  bool KlappeAuf(VariablenFenster& f, const ui::Ref<VariablenKnoten>& k) {
    // Accepts the null that Finde may return and answers false. The node also needs a visible row,
    // so its parent has to be expanded first.
    if (!k || !k->Kindknoten() || f.Tabelle()->ZeileVon(k) < 0)
      return false;
    f.Tabelle()->Expand(k);
    // The last child must sit exactly as many rows below the node as there are children: with the
    // node in row 3 and two children, in row 5. This only adds up while the children before the
    // last are themselves collapsed.
    return DreheBis([&] {
      const auto& kinder = k->Kindknoten()->Elemente();
      return !kinder.empty() && static_cast<VariablenKnoten&>(*kinder[0]).Name() != "…" &&
             f.Tabelle()->ZeileVon(kinder.back()) == f.Tabelle()->ZeileVon(k) + std::int32_t(kinder.size());
    });
  }

  // The order of these members matters: dienst is built on ui, and destruction runs backwards, so
  // the session is released first and the dispatcher last.
  std::shared_ptr<ui::Dispatcher> dispatcher = ui::Dispatcher::Erzeuge();
  base::TempOrdner ordner{"velmor-debugfenster"};
  core::test::TestUiThread ui;
  core::testhilfe::TestDebugDienst dienst{ui};
  std::shared_ptr<core::DebugSitzung> sitzung;
};

// Halts in innen, two calls deep, so the list has a top frame, a caller and the module to show.
TEST_F(DebugfensterAdapterTest, DebugpyAufruflisteUndDirektfenster) {
  if (!DebugpyDa())
    GTEST_SKIP() << "debugpy fehlt (Paket python3-debugpy).";
  const std::string skript = Schreibe("skript.py",
                                      "def innen(x):\n"
                                      "    y = x * 2\n"
                                      "    return y\n"
                                      "\n"
                                      "def aussen():\n"
                                      "    return innen(20)\n"
                                      "\n"
                                      "print(aussen())\n");
  // Lines in the store count from zero: 1 is the second line, "y = x * 2". The windows show it as
  // "Zeile 2".
  dienst.Haltepunkte().Setze({skript, 1});
  StartePython(skript);
  WarteAufHalt(1);

  auto liste = ui::Neu<AufruflisteFenster>();
  const auto threads = Ergebnis(sitzung->ThreadsAsync());
  const auto rahmen = Rahmen();
  ASSERT_GE(rahmen.size(), 3u);
  std::vector<std::int32_t> gewaehlt;
  auto abo = liste->RahmenGewaehlt().Abonniere([&](const DebugRahmen& r) { gewaehlt.push_back(r.Id); });
  std::vector<std::int32_t> threadwahl;
  auto threadAbo = liste->ThreadGewaehlt().Abonniere([&](std::int32_t id) { threadwahl.push_back(id); });
  // Passes the caller as the shown frame, so that its mark can be told from that of the top frame.
  liste->Setze(threads, sitzung->Thread(), rahmen, rahmen[1]);
  // Filling the thread box from code must not look like a choice by the user.
  EXPECT_TRUE(threadwahl.empty());
  ASSERT_GE(liste->Threadwahl()->SelectedIndex(), 0);
  EXPECT_EQ(liste->Threadwahl()->Items()[liste->Threadwahl()->SelectedIndex()]->ToString(),
            "[" + std::to_string(*sitzung->Thread()) + "] MainThread");
  auto& gitter = *liste->Tabelle();
  // The top frame carries "▶" and the shown frame "➔". For the callers the line is that of the
  // running call: 6 for "return innen(20)" and 8 for the print.
  const std::vector<std::vector<std::string>> erwartet = {{"▶", "innen", "skript.py, Zeile 2"},
                                                          {"➔", "aussen", "skript.py, Zeile 6"},
                                                          {"", "<module>", "skript.py, Zeile 8"}};
  for (std::int32_t z = 0; z < 3; ++z)
    for (std::int32_t s = 0; s < 3; ++s)
      EXPECT_EQ(Zelle(gitter, z, s), erwartet[std::size_t(z)][std::size_t(s)]) << z << "/" << s;
  // Enter reports the selected row. The comparison with a list of exactly one id also shows that
  // neither Setze nor the selection itself reported a frame.
  gitter.Auswahl().Waehle(1);
  ui::KeyEventArgs enter(ui::UIElement::KeyDownEvent);
  enter.Key = ui::Key::Enter;
  gitter.RaiseEvent(&enter);
  EXPECT_EQ(gewaehlt, std::vector<std::int32_t>{rahmen[1].Id});

  // Das Direktfenster wertet im gezeigten Rahmen aus; mehrere Auswertungen zugleich schreiben je
  // ihren Block, sobald ihre Antwort kommt.
  auto direkt = ui::Neu<DirektFenster>();
  std::optional<DebugRahmen> gezeigt = rahmen[0];
  // The callback reads gezeigt by reference at the time it is called, so assigning another frame
  // later is enough to change where expressions are evaluated.
  direkt->Kontext = [&] { return DirektKontext{true, sitzung, gezeigt}; };
  (void)direkt->FuehreAusAsync("1+1");
  (void)direkt->FuehreAusAsync("x * 3");
  (void)direkt->FuehreAusAsync("gibtsnicht");
  const auto hat = [&](std::string_view teil) {
    return direkt->Ausgabe()->Text().find(teil) != std::string::npos;
  };
  // The three answers may arrive in any order, so the test waits for all of them and then looks
  // for each block separately.
  ASSERT_TRUE(DreheBis([&] { return hat("1+1\n") && hat("x * 3\n") && hat("'gibtsnicht' is not defined"); }))
      << direkt->Ausgabe()->Text();
  const std::string text = direkt->Ausgabe()->Text();
  // The history follows the order of entry, not that of the answers.
  EXPECT_EQ(direkt->Verlauf(), (std::vector<std::string>{"1+1", "x * 3", "gibtsnicht"}));
  EXPECT_NE(text.find("1+1\n2  (int)\n"), std::string::npos) << text;
  // At the halt x is 20, from the call innen(20), hence 60.
  EXPECT_NE(text.find("x * 3\n60  (int)\n"), std::string::npos) << text;
  EXPECT_NE(text.find("gibtsnicht\nTraceback"), std::string::npos) << text;
  // Im Rahmen darüber gibt es x nicht.
  gezeigt = rahmen[1];
  direkt->Eingabe()->SetText("x");
  // The key is raised as a preview event on the input box. It must be marked as handled, and the
  // box is emptied at once, before the answer arrives.
  ui::KeyEventArgs e(ui::UIElement::PreviewKeyDownEvent);
  e.Key = ui::Key::Enter;
  direkt->Eingabe()->RaiseEvent(&e);
  EXPECT_TRUE(e.Handled);
  EXPECT_EQ(direkt->Eingabe()->Text(), "");
  ASSERT_TRUE(DreheBis([&] { return direkt->Ausgabe()->Text().size() > text.size(); }));
  // The search starts where the old text ended, since the earlier failed expression already left a
  // "Traceback" there.
  EXPECT_NE(direkt->Ausgabe()->Text().find("x\nTraceback", text.size()), std::string::npos)
      << direkt->Ausgabe()->Text();

  // Nach dem Ende der Sitzung hält nichts mehr.
  Fertig(sitzung->LaufeAsync("continue"));
  EXPECT_TRUE(WarteBis([&] { return sitzung->Zustand() == SitzungsZustand::Beendet; }));
  liste->Leere();
  EXPECT_EQ(gitter.ZaehleZeilen(), 0);
}

// Follows a breakpoint both ways: from the store into the window, and from an edited cell back
// through the store to the adapter.
TEST_F(DebugfensterAdapterTest, DebugpyHaltepunkteAusDemFenster) {
  if (!DebugpyDa())
    GTEST_SKIP() << "debugpy fehlt (Paket python3-debugpy).";
  const std::string skript = Schreibe("schleife.py",
                                      "summe = 0\n"
                                      "for i in range(10):\n"
                                      "    summe += i\n"
                                      "print('fertig', summe)\n");
  auto& speicher = dienst.Haltepunkte();
  speicher.Setze({skript, 2});
  auto fenster = ui::Neu<HaltepunkteFenster>(&speicher, nullptr);
  // Wie das Debuggen: jede Änderung des Speichers baut die Zeilen neu, auf dem UI-Thread.
  auto abo = speicher.Geaendert().Abonniere([&](const std::string&) {
    // The rebuild is posted because the store may report a change from another thread, while the
    // rows belong to the dispatcher's thread.
    dispatcher->Post(ui::DispatcherPrioritaet::Normal, [&] { fenster->Aktualisiere(); });
  });
  StartePython(skript);
  WarteAufHalt(1);
  // The frame also counts lines from zero, so the value matches the one given to the store.
  EXPECT_EQ(Rahmen().front().Zeile, 2);

  // Die Bedingung kommt über die Zelle in den Speicher und von dort zum Adapter.
  DreheBis([] { return true; });
  ASSERT_EQ(fenster->Zeilen().size(), 1u);
  auto* spalte = dynamic_cast<ui::DataGridBoundColumn*>(fenster->Tabelle()->Columns()[2].get());
  // The blanks around the condition are there to show that they are trimmed: the store must hold
  // "i == 6".
  const std::u16string bedingung = u"  i == 6 ";
  std::string fehler;
  // Writes through the binding of the cell, the same way an edit in the grid would, and reports a
  // refusal in fehler.
  ASSERT_TRUE(spalte->Binding()->SchreibeText(fenster->Tabelle()->ItemsSource()->Item(0), bedingung.data(),
                                              std::int32_t(bedingung.size()), base::Kultur::Aktuell(),
                                              fehler))
      << fehler;
  EXPECT_EQ(speicher.Alle()[0].Bedingung, "i == 6");
  ASSERT_TRUE(DreheBis([&] { return Zelle(*fenster->Tabelle(), 0, 2) == "i == 6"; }));
  // The changed condition has to reach the adapter before the program goes on. With the old
  // breakpoint the next halt would already come at i = 1.
  Fertig(sitzung->SendeHaltepunkteAsync());
  Fertig(sitzung->LaufeAsync("continue"));
  WarteAufHalt(2);
  // Frames are fetched anew, as frame ids from the first halt are no longer valid after the
  // program has run on.
  const auto i = Ergebnis(sitzung->AuswertenAsync("i", Rahmen().front().Id, "watch"));
  ASSERT_TRUE(i.Wert) << i.Fehler.value_or("");
  EXPECT_EQ(i.Wert->Wert, "6");

  // Ausgeschaltet im Kästchen: kein Halt mehr bis zum Ende.
  DreheBis([] { return true; });
  // The row is fetched again through Item(0), because each rebuild replaces the rows.
  auto* kaestchen = fenster->Tabelle()->Columns()[0].get();
  ASSERT_TRUE(kaestchen->Schalte(fenster->Tabelle()->ItemsSource()->Item(0), fehler)) << fehler;
  EXPECT_FALSE(speicher.Alle()[0].Aktiv);
  Fertig(sitzung->SendeHaltepunkteAsync());
  Fertig(sitzung->LaufeAsync("continue"));
  // 45 is the sum of 0 to 9, so the loop ran through to its end; the counter below stays at two
  // halts.
  EXPECT_TRUE(dienst.WarteAufAusgabe("fertig 45"));
  EXPECT_TRUE(WarteBis([&] { return sitzung->Zustand() == SitzungsZustand::Beendet; }));
  EXPECT_EQ(sitzung->HaltZaehler(), 2);
  // Ends the subscription while the window still exists, since the handler refers to it.
  abo = {};
}

// Checks the same list against an adapter with native frames, where callers below main belong to
// the C library.
TEST_F(DebugfensterAdapterTest, LldbAufrufliste) {
  if (!std::filesystem::exists(kLldb))
    GTEST_SKIP() << "lldb-vscode-14 fehlt (Paket lldb-14).";
  const std::string quelle = Schreibe("prog.c",
                                      "#include <stdio.h>\n"
                                      "\n"
                                      "static int innen(int x) {\n"
                                      "  return x * 2;\n"
                                      "}\n"
                                      "\n"
                                      "int main(void) {\n"
                                      "  printf(\"%d\\n\", innen(21));\n"
                                      "  return 0;\n"
                                      "}\n");
  const std::string programm = (ordner.Pfad() / "prog").string();
  // A result other than 0 means the compiler failed, and there would be no program to debug.
  ASSERT_EQ(protocols::testhilfe::UebersetzeMitSymbolen(quelle, programm), 0);
  dienst.Haltepunkte().Setze({quelle, 3});
  Verbinde("lldb",
           base::JsonObjektBauer()
               .Mitglied("program", JsonWert::Text(programm))
               .Mitglied("cwd", JsonWert::Text(ordner.Pfad().string()))
               .Baue(),
           kLldb, {});
  ASSERT_EQ(Ergebnis(sitzung->StarteAsync()), std::nullopt);
  WarteAufHalt(1);

  auto liste = ui::Neu<AufruflisteFenster>();
  const auto rahmen = Rahmen();
  ASSERT_GE(rahmen.size(), 2u);
  // No shown frame is given here, so the second row stays without a mark while the top one still
  // has its arrow.
  liste->Setze(Ergebnis(sitzung->ThreadsAsync()), sitzung->Thread(), rahmen, std::nullopt);
  auto& gitter = *liste->Tabelle();
  EXPECT_EQ(Zelle(gitter, 0, 0), "▶");
  // Only the start of the name is compared, so anything the adapter adds after it does not matter.
  EXPECT_EQ(Zelle(gitter, 0, 1).find("innen"), 0u) << Zelle(gitter, 0, 1);
  EXPECT_EQ(Zelle(gitter, 0, 2), "prog.c, Zeile 4");
  EXPECT_EQ(Zelle(gitter, 1, 0), "");
  EXPECT_EQ(Zelle(gitter, 1, 1).find("main"), 0u) << Zelle(gitter, 1, 1);
  EXPECT_EQ(Zelle(gitter, 1, 2), "prog.c, Zeile 8");
  EXPECT_GE(liste->Threadwahl()->SelectedIndex(), 0);
  // Rahmen unter main (die C-Bibliothek) haben hier keine Datei, aber einen Namen.
  for (std::size_t i = 2; i < liste->Zeilen().size(); ++i)
    EXPECT_FALSE(liste->Zeilen()[i].Ort().empty());
}

// Walks the variable tree in the local window, changes a value there and checks that the watch
// window and the program both see it.
TEST_F(DebugfensterAdapterTest, DebugpyVariablenUndUeberwachen) {
  if (!DebugpyDa())
    GTEST_SKIP() << "debugpy fehlt (Paket python3-debugpy).";
  const std::string skript = Schreibe("daten.py",
                                      "class Punkt:\n"
                                      "    def __init__(self, x, y):\n"
                                      "        self.x = x\n"
                                      "        self.y = y\n"
                                      "\n"
                                      "class Linie:\n"
                                      "    def __init__(self):\n"
                                      "        self.a = Punkt(1, 2)\n"
                                      "        self.b = Punkt(3, 4)\n"
                                      "\n"
                                      "def main():\n"
                                      "    liste = list(range(1200))\n"
                                      "    woerter = {'eins': 1, 'zwei': 2}\n"
                                      "    linie = Linie()\n"
                                      "    zahl = 41\n"
                                      "    print('zahl', zahl)\n"
                                      "\n"
                                      "main()\n");
  dienst.Haltepunkte().Setze({skript, 15});
  StartePython(skript);
  WarteAufHalt(1);
  const auto oben = Rahmen().front();
  ASSERT_EQ(oben.Zeile, 15);

  auto lokal = ui::Neu<VariablenFenster>(VariablenFenster::kLokal, dispatcher);
  Ergebnis(lokal->ZeigeAsync(sitzung, oben));
  // debugpy meldet „Locals“ und „Globals“: zwei Bereiche, also je eine Zeile.
  const std::vector<std::string> bereiche = Namen(*lokal->Wurzeln());
  ASSERT_GE(bereiche.size(), 2u) << ::testing::PrintToString(bereiche);
  EXPECT_EQ(bereiche[0], "Locals");
  // Index 0 is Locals, as just checked. It must be expanded before the rows of its variables can
  // be.
  const auto locals = lokal->Wurzel(0);
  ASSERT_TRUE(KlappeAuf(*lokal, locals));
  const auto zahl = Finde(*locals->Kindknoten(), "zahl");
  ASSERT_TRUE(zahl) << ::testing::PrintToString(Namen(*locals->Kindknoten()));
  EXPECT_EQ(zahl->Wert(), "41");
  EXPECT_EQ(zahl->Typ(), "int");

  // Die Liste mit 1200 Elementen: debugpy meldet keine Zahl indizierter Kinder und gibt selbst
  // die ersten 100 samt „more“ und „len()“; sie kommen also auf einmal, ohne „… weitere“.
  const auto liste = Finde(*locals->Kindknoten(), "liste");
  ASSERT_TRUE(liste);
  EXPECT_EQ(liste->Indiziert(), std::nullopt);
  ASSERT_TRUE(KlappeAuf(*lokal, liste));
  EXPECT_EQ(Finde(*liste->Kindknoten(), "… weitere"), nullptr);
  // debugpy pads the index with zeros to the width of the length, so element 99 of 1200 is called
  // "0099".
  const auto element = Finde(*liste->Kindknoten(), "0099");
  ASSERT_TRUE(element) << liste->Kindknoten()->Count();
  EXPECT_EQ(element->Wert(), "99");
  // A child remembers the reference of its container, because the debug protocol sets a variable
  // by container and name.
  EXPECT_EQ(element->ElternReferenz(), liste->Referenz());
  ASSERT_TRUE(Finde(*liste->Kindknoten(), "len()"));
  EXPECT_EQ(Finde(*liste->Kindknoten(), "len()")->Wert(), "1200");

  // Das Wörterbuch und verschachtelte Objekte.
  const auto woerter = Finde(*locals->Kindknoten(), "woerter");
  ASSERT_TRUE(KlappeAuf(*lokal, woerter));
  // The name is the key as Python writes it, quotes included.
  const auto eins = Finde(*woerter->Kindknoten(), "'eins'");
  ASSERT_TRUE(eins) << ::testing::PrintToString(Namen(*woerter->Kindknoten()));
  EXPECT_EQ(eins->Wert(), "1");
  const auto linie = Finde(*locals->Kindknoten(), "linie");
  ASSERT_TRUE(KlappeAuf(*lokal, linie));
  const auto b = Finde(*linie->Kindknoten(), "b");
  // Works only because linie is already open: b gets its row from that, and KlappeAuf refuses a
  // node without one.
  ASSERT_TRUE(KlappeAuf(*lokal, b)) << ::testing::PrintToString(Namen(*linie->Kindknoten()));
  const auto y = Finde(*b->Kindknoten(), "y");
  ASSERT_TRUE(y) << ::testing::PrintToString(Namen(*b->Kindknoten()));
  EXPECT_EQ(y->Wert(), "4");

  // Eine ganze Zahl setzen: die Zeile zeigt den neuen Wert, das Programm rechnet mit ihm.
  ASSERT_TRUE(sitzung->Faehigkeiten().VariableSetzen);
  Ergebnis(lokal->SetzeAsync(zahl, "50"));
  EXPECT_TRUE(DreheBis([&] { return zahl->Wert() == "50"; })) << zahl->Wert();

  // Überwachen: „len(liste)“ und ein Feld, dazu ein Fehler.
  auto ueberwachen = ui::Neu<VariablenFenster>(VariablenFenster::kUeberwachen, dispatcher);
  Ergebnis(ueberwachen->ZeigeAsync(sitzung, oben));
  // An empty row follows the four expressions, which is why five names are expected.
  Ergebnis(ueberwachen->SetzeAusdruecke({"len(liste)", "linie.a.x", "zahl", "gibtsnicht"}));
  EXPECT_EQ(Namen(*ueberwachen->Wurzeln()),
            (std::vector<std::string>{"len(liste)", "linie.a.x", "zahl", "gibtsnicht", ""}));
  EXPECT_EQ(ueberwachen->Wurzel(0)->Wert(), "1200");
  EXPECT_EQ(ueberwachen->Wurzel(0)->Typ(), "int");
  EXPECT_EQ(ueberwachen->Wurzel(1)->Wert(), "1");
  // The watch window asks the adapter itself, so "50" shows that the change arrived there and not
  // just in the row of the local window.
  EXPECT_EQ(ueberwachen->Wurzel(2)->Wert(), "50");
  // A failed expression keeps its row and shows the error text as its value.
  EXPECT_NE(ueberwachen->Wurzel(3)->Wert().find("gibtsnicht"), std::string::npos)
      << ueberwachen->Wurzel(3)->Wert();

  Fertig(sitzung->LaufeAsync("continue"));
  // The print comes from the program itself and so confirms the new value independently of the
  // windows.
  EXPECT_TRUE(dienst.WarteAufAusgabe("zahl 50"));
  // Am Ende der Sitzung: Lokal leer, Überwachen zeigt die Ausdrücke ohne Werte.
  Ergebnis(lokal->ZeigeAsync(nullptr, std::nullopt));
  Ergebnis(ueberwachen->ZeigeAsync(nullptr, std::nullopt));
  // The two windows differ once there is no session: local drops all rows, watch keeps the four
  // expressions and the empty row but clears their values.
  EXPECT_EQ(lokal->Wurzeln()->Count(), 0);
  EXPECT_EQ(ueberwachen->Wurzel(0)->Wert(), "");
  EXPECT_EQ(ueberwachen->Wurzeln()->Count(), 5);
}

// Repeats the path through local and watch with C data, a struct and an array, where the children
// come with other names than in Python.
TEST_F(DebugfensterAdapterTest, LldbStrukturFeldUndUeberwachen) {
  if (!std::filesystem::exists(kLldb))
    GTEST_SKIP() << "lldb-vscode-14 fehlt (Paket lldb-14).";
  const std::string quelle = Schreibe("daten.c",
                                      "#include <stdio.h>\n"
                                      "\n"
                                      "struct punkt {\n"
                                      "  int x;\n"
                                      "  int y;\n"
                                      "};\n"
                                      "\n"
                                      "int main(void) {\n"
                                      "  struct punkt p = {1, 2};\n"
                                      "  int feld[3] = {7, 8, 9};\n"
                                      "  printf(\"%d\\n\", p.x + feld[2]);\n"
                                      "  return 0;\n"
                                      "}\n");
  const std::string programm = (ordner.Pfad() / "daten").string();
  ASSERT_EQ(protocols::testhilfe::UebersetzeMitSymbolen(quelle, programm), 0);
  dienst.Haltepunkte().Setze({quelle, 10});
  Verbinde("lldb",
           base::JsonObjektBauer()
               .Mitglied("program", JsonWert::Text(programm))
               .Mitglied("cwd", JsonWert::Text(ordner.Pfad().string()))
               .Baue(),
           kLldb, {});
  ASSERT_EQ(Ergebnis(sitzung->StarteAsync()), std::nullopt);
  WarteAufHalt(1);
  const auto oben = Rahmen().front();

  auto lokal = ui::Neu<VariablenFenster>(VariablenFenster::kLokal, dispatcher);
  Ergebnis(lokal->ZeigeAsync(sitzung, oben));
  ASSERT_GE(lokal->Wurzeln()->Count(), 2) << ::testing::PrintToString(Namen(*lokal->Wurzeln()));
  // Looks for Locals by name, so its position among the scopes does not matter.
  const auto locals = Finde(*lokal->Wurzeln(), "Locals");
  ASSERT_TRUE(KlappeAuf(*lokal, locals)) << ::testing::PrintToString(Namen(*lokal->Wurzeln()));
  const auto p = Finde(*locals->Kindknoten(), "p");
  ASSERT_TRUE(KlappeAuf(*lokal, p)) << ::testing::PrintToString(Namen(*locals->Kindknoten()));
  EXPECT_EQ(Namen(*p->Kindknoten()), (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(Finde(*p->Kindknoten(), "y")->Wert(), "2");
  const auto feld = Finde(*locals->Kindknoten(), "feld");
  ASSERT_TRUE(KlappeAuf(*lokal, feld));
  // Array elements are named by their index in brackets, struct members by their plain names in
  // the order of declaration.
  EXPECT_EQ(Namen(*feld->Kindknoten()), (std::vector<std::string>{"[0]", "[1]", "[2]"}));
  EXPECT_EQ(Finde(*feld->Kindknoten(), "[2]")->Wert(), "9");

  auto ueberwachen = ui::Neu<VariablenFenster>(VariablenFenster::kUeberwachen, dispatcher);
  Ergebnis(ueberwachen->ZeigeAsync(sitzung, oben));
  Ergebnis(ueberwachen->SetzeAusdruecke({"p.x", "p"}));
  EXPECT_EQ(ueberwachen->Wurzel(0)->Wert(), "1");
  const auto ganz = ueberwachen->Wurzel(1);
  // A watched expression with a structured value can be opened like a local variable.
  ASSERT_TRUE(KlappeAuf(*ueberwachen, ganz));
  EXPECT_EQ(Namen(*ganz->Kindknoten()), (std::vector<std::string>{"x", "y"}));

  // Ein Feld setzen, dann rechnet das Programm mit ihm.
  const auto x = Finde(*p->Kindknoten(), "x");
  // p.x goes from 1 to 30 before the printf runs, so the sum with feld[2] is 39 instead of 10. The
  // test then waits for the new value in the row and for the end of the session.
  Ergebnis(lokal->SetzeAsync(x, "30"));
  EXPECT_TRUE(DreheBis([&] { return x->Wert() == "30"; })) << x->Wert();
  Fertig(sitzung->LaufeAsync("continue"));
  EXPECT_TRUE(WarteBis([&] { return sitzung->Zustand() == SitzungsZustand::Beendet; }));
}

}  // namespace
}  // namespace velmor::studio::app

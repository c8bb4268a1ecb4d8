// Die Debug-Sitzung gegen einen Ersatzadapter, den der Test Nachricht für Nachricht spielt.

#include "studio/core/DebugSitzung.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "base/TempOrdner.h"
#include "studio/core/tests/DebugTesthilfe.h"

namespace velmor::studio::core {
namespace {

using protocols::testhilfe::Fertig;
using protocols::testhilfe::WarteBis;
using testhilfe::DapAnfrage;

// Hands the task to Fertig before reading its result. The parameter is taken by value, so a test
// can pass the member start and still use it afterwards.
template <class T>
T Ergebnis(base::Aufgabe<T> aufgabe) {
  return std::move(Fertig(std::move(aufgabe))).Ergebnis();
}

class DebugSitzungTest : public ::testing::Test {
 protected:
  // The session is created but not started, so a test can still fill the breakpoint store first.
  // The configuration text reappears unchanged as the arguments of "launch".
  DebugSitzungTest() {
    protocol::DebugKonfiguration konfiguration{"ersatz", "launch",
                                               protocols::RohJson::AusText(R"({"program":"x"})")};
    sitzung = DebugSitzung::Erzeuge(dienst, "Versuch", konfiguration, {}, adapter.Gegenstelle());
  }
  ~DebugSitzungTest() override {
    // Tests that leave the session open get it ended here, while dienst and adapter still exist.
    // The adapter is cut off first because nobody is left to answer requests during the end.
    if (sitzung->Zustand() != SitzungsZustand::Beendet) {
      adapter.Trenne();
      Fertig(sitzung->EndeAsync(false));
    }
  }
  std::string Datei(const std::string& name) const { return (temp.Pfad() / name).string(); }

  // Start bis "launch"; der Adapter kündigt faehigkeiten an.
  DapAnfrage StarteBisLaunch(std::string_view faehigkeiten = R"({"supportsConfigurationDoneRequest":true})") {
    // The start task stays in a member and the "launch" request is returned unanswered, so the
    // caller decides what happens before the start may complete.
    start = sitzung->StarteAsync();
    DapAnfrage init = adapter.Naechste();
    EXPECT_EQ(init.befehl, "initialize");
    adapter.Antworte(init, faehigkeiten);
    DapAnfrage launch = adapter.Naechste();
    EXPECT_EQ(launch.befehl, "launch");
    EXPECT_EQ(launch.Argumente(), R"({"program":"x"})");
    return launch;
  }
  // Ganzer Start ohne Haltepunkte, bis zum Halt auf Thread 1.
  void StarteAngehalten() {
    DapAnfrage launch = StarteBisLaunch();
    // "initialized" opens the configuration phase while "launch" is still open. With an empty
    // breakpoint store no "setBreakpoints" has to be answered, and "launch" is answered last.
    adapter.Ereignis("initialized");
    adapter.Antworte(adapter.Bis("setExceptionBreakpoints"));
    adapter.Antworte(adapter.Bis("configurationDone"));
    adapter.Antworte(launch);
    // An empty optional means the start succeeded; a failed start yields its error text here.
    ASSERT_EQ(Ergebnis(start), std::nullopt);
    Halte();
  }
  void Halte() {
    // The counter must be read before the event is sent, otherwise the halt could already be
    // counted and the wait would see no increase. Unlike the state, it also reveals a second halt
    // while the session is already stopped.
    const auto vorher = sitzung->HaltZaehler();
    adapter.Ereignis("stopped", R"({"reason":"breakpoint","threadId":1})");
    ASSERT_TRUE(WarteBis([&] { return sitzung->HaltZaehler() > vorher; }));
  }
  // Holt die Rahmen 7 und 8.
  std::vector<DebugRahmen> Rahmen() {
    // No thread is given, so the session fills in the one from the last halt, which is 1 after
    // Halte().
    auto rahmen = sitzung->RahmenAsync(std::nullopt, 0, 1000);
    DapAnfrage a = adapter.Naechste();
    EXPECT_EQ(a.Argumente(), R"({"threadId":1,"startFrame":0,"levels":1000})");
    adapter.Antworte(a, R"({"stackFrames":[{"id":7,"name":"f","line":3,"column":1,
        "source":{"name":"a.c","path":"/q/a.c"}},{"id":8,"name":"main","line":0,"column":0}]})");
    return Ergebnis(rahmen);
  }
  // Was als Nächstes hinausgeht, ist das hier gesendete "threads": dazwischen ging nichts.
  void NichtsGesendet() {
    // This relies on requests arriving in sending order: had an earlier call sent something,
    // Naechste() would deliver that instead of "threads". Call it after the task in question has
    // finished, or a late request could slip past.
    auto threads = sitzung->ThreadsAsync();
    DapAnfrage a = adapter.Naechste();
    EXPECT_EQ(a.befehl, "threads");
    adapter.Antworte(a, R"({"threads":[{"id":1,"name":"main"}]})");
    Fertig(threads);
  }

  // Members are destroyed in reverse order, so the fixture releases its session before the adapter
  // and service the session was built with. ui must stay above dienst, which is constructed from
  // it.
  base::TempOrdner temp;
  test::TestUiThread ui;
  testhilfe::TestDebugDienst dienst{ui};
  testhilfe::Ersatzadapter adapter;
  std::shared_ptr<DebugSitzung> sitzung;
  base::Aufgabe<std::optional<std::string>> start;
};

TEST_F(DebugSitzungTest, StartMitHaltepunktenUndHaltVorDerLaunchAntwort) {
  auto& speicher = dienst.Haltepunkte();
  const std::string a = Datei("a.c"), b = Datei("b.c"), c = Datei("c.c"), fremd = Datei("d.py");
  speicher.Setze({a, 9, "i > 2"});
  speicher.Setze({a, 20});
  speicher.Setze({a, 30});
  speicher.Setze({b, 4});
  speicher.Setze({c, 1, {}, {}, {}, false});  // nur inaktive: gar nicht gesendet
  speicher.Setze({fremd, 1});
  // The service now declines .py files. Requests follow for a.c and b.c and then directly
  // "setExceptionBreakpoints", which shows that d.py is left out.
  dienst.NimmNicht(".py");
  speicher.SetzeStandAlle(false);
  // Vor "initialized" sendet ein Abgleich nichts.
  Fertig(sitzung->SendeHaltepunkteAsync());

  DapAnfrage launch = StarteBisLaunch();
  // The halt arrives before configuration has even begun. Completing the start later must not
  // overwrite it: the session has to end up Angehalten on thread 3, not running.
  adapter.Ereignis("stopped", R"({"reason":"entry","threadId":3})");
  adapter.Ereignis("initialized");
  DapAnfrage sa = adapter.Naechste();
  ASSERT_EQ(sa.befehl, "setBreakpoints");
  EXPECT_EQ(sa.Argumente(),
            R"({"source":{"name":"a.c","path":")" + a +
                R"("},"breakpoints":[{"line":10,"condition":"i \u003E 2"},{"line":21},{"line":31}]})");
  // Der erste wird auf 12 verschoben, der zweite bestätigt, für den dritten fehlt der Eintrag.
  adapter.Antworte(sa, R"({"breakpoints":[{"id":5,"verified":true,"line":12},{"verified":true,"line":21}]})");
  DapAnfrage sb = adapter.Naechste();
  ASSERT_EQ(sb.befehl, "setBreakpoints");
  // A rejected file does not fail the start. Its breakpoint stays unconfirmed and the
  // configuration carries on with the next request.
  adapter.Lehne(sb, "Datei unbekannt");
  DapAnfrage ex = adapter.Naechste();
  EXPECT_EQ(ex.befehl, "setExceptionBreakpoints");
  EXPECT_EQ(ex.Argumente(), R"({"filters":[]})");
  adapter.Antworte(ex);
  adapter.Antworte(adapter.Bis("configurationDone"));
  adapter.Antworte(launch);
  EXPECT_EQ(Ergebnis(start), std::nullopt);
  EXPECT_EQ(sitzung->Zustand(), SitzungsZustand::Angehalten);
  EXPECT_EQ(sitzung->Thread(), 3);

  EXPECT_EQ(speicher.InDatei(a)[0], (Haltepunkt{a, 11, "i > 2"}));
  EXPECT_EQ(speicher.Stand(a, 11), HaltepunktStand::Bestaetigt);
  EXPECT_EQ(speicher.Stand(a, 20), HaltepunktStand::Bestaetigt);
  EXPECT_EQ(speicher.Stand(a, 30), HaltepunktStand::Unbestaetigt);
  EXPECT_EQ(speicher.Stand(b, 4), HaltepunktStand::Unbestaetigt);

  // Das Echo des Speichers: a hat sich verschoben und geht noch einmal, b nicht.
  auto echo = sitzung->SendeHaltepunkteAsync();
  DapAnfrage wieder = adapter.Naechste();
  // The lines last sent were 10, 21 and 31, and the store now yields 12, 21 and 31, so a.c counts
  // as changed. b.c is unchanged and is not repeated, even though the adapter rejected it.
  EXPECT_EQ(wieder.Argumente(),
            R"({"source":{"name":"a.c","path":")" + a +
                R"("},"breakpoints":[{"line":12,"condition":"i \u003E 2"},{"line":21},{"line":31}]})");
  adapter.Antworte(wieder, R"({"breakpoints":[{"id":5,"verified":true,"line":12}]})");
  Fertig(echo);
  // Restricting the call to one file does not force a resend: a.c now matches what was last sent.
  Fertig(sitzung->SendeHaltepunkteAsync(a));
  NichtsGesendet();

  // Ein "breakpoint"-Ereignis für die bekannte Id verschiebt; eines für eine fremde nicht.
  adapter.Ereignis("breakpoint", R"({"reason":"changed","breakpoint":{"id":99,"verified":false,"line":2}})");
  adapter.Ereignis(
      "breakpoint",
      R"({"reason":"changed","breakpoint":{"id":5,"verified":false,"line":15,"message":"weg"}})");
  ASSERT_TRUE(WarteBis([&] { return speicher.Stand(a, 14).has_value(); }));
  EXPECT_EQ(speicher.Stand(a, 14), HaltepunktStand::Unbestaetigt);
}

// A file's breakpoints are sent again when they differ from what was last sent for it, whatever
// the number of edits in between.
TEST_F(DebugSitzungTest, AenderungenGehenNurBeiNeuerSignatur) {
  auto& speicher = dienst.Haltepunkte();
  const std::string a = Datei("a.c"), nie = Datei("nie.c");
  speicher.Setze({a, 1});
  DapAnfrage launch = StarteBisLaunch();
  adapter.Ereignis("initialized");
  adapter.Antworte(adapter.Bis("setBreakpoints"), R"({"breakpoints":[{"verified":true}]})");
  adapter.Antworte(adapter.Bis("configurationDone"));
  adapter.Antworte(launch);
  Fertig(start);

  struct Fall {
    const char* was;
    std::function<void()> aendere;
    std::string gesendet;  // leer: nichts geht hinaus
  };
  const std::vector<Fall> faelle = {
      {"leere statt keiner Bedingung",
       [&] {
         speicher.Setze({a, 1, ""});
       },
       ""},
      {"Bedingung",
       [&] {
         speicher.Setze({a, 1, "x"});
       },
       R"([{"line":2,"condition":"x"}])"},
      {"abgeschaltet",
       [&] {
         speicher.Setze({a, 1, "x", {}, {}, false});
       },
       "[]"},
      {"eingeschaltet",
       [&] {
         speicher.Setze({a, 1, "x", "3", "log"});
       },
       R"([{"line":2,"condition":"x","hitCondition":"3","logMessage":"log"}])"},
      {"entfernt", [&] { speicher.Entferne(a, 1); }, "[]"},
      {"nie gesendet, gleich wieder entfernt",
       [&] {
         speicher.Schalte(nie, 3);
         speicher.Schalte(nie, 3);
       },
       ""},
  };
  for (const Fall& fall : faelle) {
    fall.aendere();
    auto senden = sitzung->SendeHaltepunkteAsync();
    if (!fall.gesendet.empty()) {
      DapAnfrage a1 = adapter.Naechste();
      // Just the breakpoint list is compared, because the source part contains the temporary
      // directory's path.
      EXPECT_EQ(
          a1.argumente.Finde("breakpoints") ? base::SchreibeKompakt(*a1.argumente.Finde("breakpoints")) : "",
          fall.gesendet)
          << fall.was;
      adapter.Antworte(a1, R"({"breakpoints":[]})");
    }
    Fertig(senden);
    // Run after each case, this also catches a second, superfluous request following the expected
    // one.
    NichtsGesendet();
  }
}

// Frame ids and variable references belong to one halt. The run number changes on continuing, and
// from then on old ids and late answers yield empty results.
TEST_F(DebugSitzungTest, LaufnummernVerweigernAlteIds) {
  StarteAngehalten();
  const auto rahmen = Rahmen();
  ASSERT_EQ(rahmen.size(), 2u);
  EXPECT_EQ(rahmen[0], (DebugRahmen{7, "f", "/q/a.c", std::nullopt, "a.c", 2, 0}));
  EXPECT_EQ(rahmen[1].Zeile, 0);
  // Bereiche und Variablen des Halts.
  auto bereiche = sitzung->BereicheAsync(7, std::nullopt);
  DapAnfrage a = adapter.Naechste();
  EXPECT_EQ(a.Argumente(), R"({"frameId":7})");
  adapter.Antworte(a, R"({"scopes":[{"name":"Locals","variablesReference":20}]})");
  ASSERT_EQ(Ergebnis(bereiche).size(), 1u);
  // The requested count is capped: 5000000 goes out as 10000.
  auto variablen = sitzung->VariablenAsync(20, 0, 5000000);
  a = adapter.Naechste();
  EXPECT_EQ(a.Argumente(), R"({"variablesReference":20,"start":0,"count":10000})");
  adapter.Antworte(a, R"({"variables":[{"name":"i","value":"3","variablesReference":0}]})");
  EXPECT_EQ(Ergebnis(variablen).size(), 1u);
  // Ein Auswertungsergebnis mit Kindern ist in derselben Laufnummer aufklappbar.
  auto wert = sitzung->AuswertenAsync("s", 7, "watch");
  a = adapter.Naechste();
  EXPECT_EQ(a.Argumente(), R"({"expression":"s","frameId":7,"context":"watch"})");
  adapter.Antworte(a, R"({"result":"{...}","variablesReference":33})");
  EXPECT_EQ(Ergebnis(wert).Wert->Referenz, 33);
  // With start and count both 0 the paging fields are omitted altogether.
  auto kinder = sitzung->VariablenAsync(33, 0, 0);
  a = adapter.Naechste();
  EXPECT_EQ(a.Argumente(), R"({"variablesReference":33})");
  adapter.Antworte(a, R"({"variables":[]})");
  Fertig(kinder);

  // Eine Antwort, die nach dem Fortsetzen kommt, zählt nicht.
  auto spaet = sitzung->RahmenAsync(1, -4, 0);
  DapAnfrage st = adapter.Naechste();
  EXPECT_EQ(st.Argumente(), R"({"threadId":1,"startFrame":0,"levels":1})");
  // The number is taken before "continued" so that the increase by exactly one can be checked, and
  // so that the old number can be tried again after the next halt.
  const auto nummer = sitzung->Laufnummer();
  adapter.Ereignis("continued", R"({"threadId":1})");
  ASSERT_TRUE(WarteBis([&] { return sitzung->Laufnummer() == nummer + 1; }));
  EXPECT_EQ(sitzung->Zustand(), SitzungsZustand::Laeuft);
  adapter.Antworte(st, R"({"stackFrames":[{"id":9,"name":"f","line":1,"column":1}]})");
  EXPECT_TRUE(Ergebnis(spaet).empty());

  // Ids des früheren Halts gehen gar nicht hinaus.
  Halte();
  // The session is stopped again, so the empty results come from the ids and not from the state.
  // Frame 7 is refused both without a run number and with the old one. Reference 0, which marks a
  // value without children, is refused as well.
  EXPECT_TRUE(Ergebnis(sitzung->BereicheAsync(7, std::nullopt)).empty());
  EXPECT_TRUE(Ergebnis(sitzung->BereicheAsync(7, nummer)).empty());
  EXPECT_TRUE(Ergebnis(sitzung->VariablenAsync(20, 0, 0)).empty());
  EXPECT_TRUE(Ergebnis(sitzung->VariablenAsync(33, 0, 0)).empty());
  EXPECT_TRUE(Ergebnis(sitzung->VariablenAsync(0, 0, 0)).empty());
  NichtsGesendet();
}

TEST_F(DebugSitzungTest, AuswertungenScheiternMitText) {
  StarteAngehalten();
  struct Fall {
    std::string body;  // leer: abgelehnt mit "kaputt"
    DebugAuswertung erwartet;
  };
  // The expected value has an empty name, since an evaluation reply carries none, and reference 0
  // because the reply names no children.
  protocols::DapVariable drei{"", "3", "int", 0, std::nullopt, std::nullopt, std::nullopt};
  for (const Fall& fall : {Fall{R"({"result":"3","type":"int"})", {drei, std::nullopt}},
                           Fall{R"({"anderes":1})", {std::nullopt, "Der Adapter liefert keinen Wert."}},
                           Fall{"", {std::nullopt, "kaputt"}}}) {
    auto wert = sitzung->AuswertenAsync(std::nullopt, std::nullopt, "repl");
    DapAnfrage a = adapter.Naechste();
    // A missing expression is sent as an empty string, whereas a missing frame drops the field.
    EXPECT_EQ(a.Argumente(), R"({"expression":"","context":"repl"})");
    if (fall.body.empty())
      adapter.Lehne(a, "kaputt");
    else
      adapter.Antworte(a, fall.body);
    EXPECT_EQ(Ergebnis(wert), fall.erwartet) << fall.body;
  }
  std::stop_source abbruch;
  auto abgebrochen = sitzung->SetzeVariableAsync(20, "i", "4", abbruch.get_token());
  // Taking the request first makes sure it is really under way when the stop comes. It is left
  // unanswered, so the cancellation alone must complete the task, with a text in Fehler.
  EXPECT_EQ(adapter.Naechste().Argumente(), R"({"variablesReference":20,"name":"i","value":"4"})");
  abbruch.request_stop();
  EXPECT_EQ(Ergebnis(abgebrochen).Fehler, "Abgebrochen.");
}

TEST_F(DebugSitzungTest, SchrittWartetAufLaufendenAbgleich) {
  const std::string a = Datei("a.c");
  dienst.Haltepunkte().Setze({a, 1});
  DapAnfrage launch = StarteBisLaunch();
  adapter.Ereignis("initialized");
  // Holding this reply back keeps the breakpoint synchronisation open while the halt and the step
  // come in.
  DapAnfrage sb = adapter.Bis("setBreakpoints");
  adapter.Ereignis("stopped", R"({"reason":"entry","threadId":1})");
  ASSERT_TRUE(WarteBis([&] { return sitzung->HaltZaehler() == 1; }));
  auto schritt = sitzung->LaufeAsync("next");
  // That something does not happen cannot be waited for, so the step gets 50 ms in which it could
  // wrongly go ahead. Until it is sent, the state must also remain Angehalten.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(schritt.IstFertig());
  EXPECT_EQ(sitzung->Zustand(), SitzungsZustand::Angehalten);
  adapter.Antworte(sb, R"({"breakpoints":[]})");
  // Erst nach dem Abgleich geht der Schritt, neben dem Rest der Konfiguration.
  std::vector<std::string> befehle;
  // Three requests are due: "next", "setExceptionBreakpoints" and "configurationDone". The step
  // runs alongside the configuration, so its position is left open.
  for (int i = 0; i < 3; ++i) {
    DapAnfrage x = adapter.Naechste();
    befehle.push_back(x.befehl);
    if (x.befehl == "next") {
      EXPECT_EQ(x.Argumente(), R"({"threadId":1})");
    }
    adapter.Antworte(x);
  }
  EXPECT_NE(std::find(befehle.begin(), befehle.end(), "next"), befehle.end());
  Fertig(schritt);
  // The answered step sets the state to running without a "continued" event, and while "launch" is
  // still unanswered.
  EXPECT_EQ(sitzung->Zustand(), SitzungsZustand::Laeuft);
  adapter.Antworte(launch);
  Fertig(start);
}

TEST_F(DebugSitzungTest, GegenanfragenUndAusgabe) {
  StarteAngehalten();
  // The category is compared case-sensitively: "telemetry" is swallowed, while "Telemetry" is
  // shown like ordinary output.
  adapter.Ereignis("output", R"({"category":"telemetry","output":"geheim\n"})");
  adapter.Ereignis("output", R"({"category":"Telemetry","output":"sichtbar\n"})");
  adapter.Ereignis("output", R"({"category":"stdout","output":"hallo\n"})");
  // An exit code sent as a string is not converted; the message shows "?" in its place.
  adapter.Ereignis("exited", R"({"exitCode":"3"})");
  adapter.Ereignis("exited", R"({"exitCode":-2})");
  ASSERT_TRUE(dienst.WarteAufAusgabe("Code -2"));
  EXPECT_EQ(dienst.Ausgabe(),
            "sichtbar\nhallo\nDas Programm „Versuch“ wurde mit Code ? beendet.\n"
            "Das Programm „Versuch“ wurde mit Code -2 beendet.\n");

  struct Fall {
    std::string befehl, argumente, antwort;
  };
  // The first case succeeds and the others each expect their refusal text. A refusal is still a
  // reply, so the adapter is not left waiting.
  for (const Fall& fall :
       {Fall{"startDebugging", R"({"request":"attach","configuration":{"pid":4}})", R"("success":true)"},
        Fall{"startDebugging", R"({"request":"launch"})", R"("message":"Die Konfiguration fehlt.")"},
        Fall{"runInTerminal", R"({"kind":"integrated","cwd":"/","args":[]})",
             R"("message":"Die Argumente fehlen.")"},
        Fall{"runInTerminal", R"({"cwd":"/","args":["/nicht/da/programm"]})",
             R"("message":"Velmor.Studio hat kein Terminal.")"}}) {
    const auto seq = adapter.Gegenanfrage(fall.befehl, fall.argumente);
    DapAnfrage antwort = adapter.Naechste();
    ASSERT_EQ(antwort.befehl, "<antwort>");
    // The reply must carry the sequence number of the adapter's own request, which is how the
    // adapter matches the two.
    EXPECT_EQ(*antwort.argumente.Finde("request_seq")->AlsInt64(), seq);
    EXPECT_NE(antwort.text.find(fall.antwort), std::string::npos) << antwort.text;
  }
  // The child start may reach the service after the reply, hence the wait. Exactly one is
  // expected, since the request without a configuration must not start anything.
  ASSERT_TRUE(WarteBis([&] { return dienst.KindStarts().size() == 1; }));
  EXPECT_EQ(dienst.KindStarts()[0].eltern, sitzung.get());
  EXPECT_EQ(dienst.KindStarts()[0].anfrage, "attach");
  EXPECT_EQ(dienst.KindStarts()[0].konfiguration, R"({"pid":4})");
}

TEST_F(DebugSitzungTest, VerlustMittenImAbgleich) {
  const std::string a = Datei("a.c"), b = Datei("b.c");
  dienst.Haltepunkte().Setze({a, 1});
  dienst.Haltepunkte().Setze({b, 1});
  dienst.Haltepunkte().SetzeStandAlle(false);
  StarteBisLaunch();
  adapter.Ereignis("initialized");
  // The request for the first file is taken and left unanswered, so the connection breaks in the
  // middle of the synchronisation, before b.c has had its turn.
  adapter.Bis("setBreakpoints");
  adapter.Trenne();
  ASSERT_TRUE(WarteBis([&] { return sitzung->Zustand() == SitzungsZustand::Beendet; }));
  // The open start must finish with a text instead of hanging on a "launch" reply that can no
  // longer come.
  EXPECT_EQ(Ergebnis(start), "Der Debug-Adapter hat sich vor dem Start beendet.");
  EXPECT_TRUE(dienst.WarteAufAusgabe("Der Debug-Adapter ist beendet.\n"));
  EXPECT_EQ(dienst.Haltepunkte().Stand(b, 1), HaltepunktStand::Unbestaetigt);
  // Nach dem Ende: Anfragen antworten leer, ohne etwas zu senden.
  EXPECT_TRUE(Ergebnis(sitzung->ThreadsAsync()).empty());
  EXPECT_EQ(Ergebnis(sitzung->AuswertenAsync("x", std::nullopt, "repl")).Fehler, "Keine Debug-Sitzung.");
  Fertig(sitzung->EndeAsync(true));
}

// Ending sends "terminate" first if the adapter announced support for it, then "disconnect" in
// either case.
TEST_F(DebugSitzungTest, EndeFragtNachBeendenUndTrennen) {
  struct Fall {
    std::string faehigkeiten;
    std::vector<std::string> befehle;
  };
  for (const Fall& fall : {Fall{R"({"supportsTerminateRequest":true})", {"terminate", "disconnect"}},
                           Fall{"{}", {"disconnect"}}}) {
    testhilfe::Ersatzadapter eigener;
    // This replaces the fixture's session, so its destructor later checks the last one created
    // here, which is already ended by then.
    sitzung = DebugSitzung::Erzeuge(dienst, "Versuch", {"ersatz", "attach", {}}, {}, eigener.Gegenstelle());
    auto s = sitzung->StarteAsync();
    eigener.Antworte(eigener.Naechste(), fall.faehigkeiten);
    // No "initialized" is sent here, and the start still completes once "attach" is answered.
    eigener.Antworte(eigener.Naechste());
    ASSERT_EQ(Ergebnis(s), std::nullopt);
    // The list is declared before the subscription whose callback writes to it, so it is destroyed
    // after it.
    std::vector<SitzungsZustand> zustaende;
    auto abo = sitzung->Geaendert().Abonniere([&](DebugSitzung& x) { zustaende.push_back(x.Zustand()); });
    auto ende = sitzung->EndeAsync(true);
    // The first call decides: the second one's false does not change terminateDebuggee, and its
    // text is not written out.
    auto zweites = sitzung->EndeAsync(false, "nie geschrieben");
    for (const std::string& befehl : fall.befehle) {
      DapAnfrage a = eigener.Naechste();
      EXPECT_EQ(a.befehl, befehl);
      if (befehl == "disconnect") {
        EXPECT_EQ(a.Argumente(), R"({"restart":false,"terminateDebuggee":true})");
      }
      eigener.Antworte(a);
    }
    // Das zweite Ende kehrt erst zurück, wenn das erste die Sitzung beendet hat.
    Fertig(zweites);
    EXPECT_EQ(sitzung->Zustand(), SitzungsZustand::Beendet);
    Fertig(ende);
    // Both calls together produce each transition once: Endet, then Beendet.
    EXPECT_EQ(zustaende, (std::vector<SitzungsZustand>{SitzungsZustand::Endet, SitzungsZustand::Beendet}));
    EXPECT_TRUE(eigener.WarteAufEnde());
    Fertig(sitzung->EndeAsync(true));
  }
  EXPECT_EQ(dienst.Ausgabe().find("nie geschrieben"), std::string::npos);
}

TEST_F(DebugSitzungTest, StartScheitert) {
  struct Fall {
    std::function<void(testhilfe::Ersatzadapter&, std::stop_source&)> spiele;
    std::string erwartet;
  };
  // The start fails in three places: at "initialize", at "launch", and through a stop while
  // "initialize" is still unanswered. The adapter's own texts are passed on unchanged.
  for (const Fall& fall : {
           Fall{[](auto&a, auto&) { a.Lehne(a.Naechste(), "Kein Programm."); }, "Kein Programm."},
           Fall{[](auto&a, auto&) {
                  a.Antworte(a.Naechste());
                  a.Lehne(a.Naechste(), "launch: nein");
                },
                "launch: nein"},
           Fall{[](auto&a, auto&s) {
                  a.Naechste();
                  s.request_stop();
                },
                "Der Start wurde abgebrochen."},
       }) {
    testhilfe::Ersatzadapter eigener;
    auto s = DebugSitzung::Erzeuge(dienst, "Versuch", {"ersatz", "launch", {}}, {}, eigener.Gegenstelle());
    std::stop_source abbruch;
    auto ergebnis = s->StarteAsync(abbruch.get_token());
    fall.spiele(eigener, abbruch);
    EXPECT_EQ(Ergebnis(ergebnis), fall.erwartet);
    // A failed start does not end the session; it stays in Startet until the caller ends it, as
    // happens below.
    EXPECT_EQ(s->Zustand(), SitzungsZustand::Startet);
    eigener.Trenne();
    Fertig(s->EndeAsync(false));
  }
}

// Ereignisse auf dem Lesethread gegen Aufrufe vom UI-Thread und die Sendesperre (für tsan).
TEST_F(DebugSitzungTest, EreignisseGegenAufrufeUndSendesperre) {
  auto& speicher = dienst.Haltepunkte();
  const std::string a = Datei("a.c");
  speicher.Setze({a, 1});
  dienst.Folge(sitzung);
  DapAnfrage launch = StarteBisLaunch();
  adapter.Ereignis("initialized");
  adapter.Antworte(adapter.Bis("setBreakpoints"), R"({"breakpoints":[{"id":5,"verified":true}]})");
  adapter.Antworte(adapter.Bis("configurationDone"));
  adapter.Antworte(launch);
  Fertig(start);

  // Der Adapter beantwortet alles und schickt dabei Ereignisse.
  std::atomic<bool> fertig{false};
  // The loop leaves through the flag or through an exception from the adapter. The exception has
  // to be caught here, because one escaping a thread function would terminate the whole program.
  std::thread antworter([&] {
    try {
      while (!fertig) {
        DapAnfrage x = adapter.Naechste();
        if (x.befehl == "<antwort>")
          continue;
        if (x.befehl == "threads")
          adapter.Antworte(x, R"({"threads":[{"id":1,"name":"t"}]})");
        else if (x.befehl == "stackTrace")
          adapter.Antworte(x, R"({"stackFrames":[{"id":7,"name":"f","line":1,"column":1}]})");
        else
          adapter.Antworte(x, R"({"breakpoints":[{"verified":true}]})");
      }
    } catch (const std::exception&) {
    }
  });
  // The halt and continue events keep changing the run number while the UI thread requests frames
  // and steps, and the breakpoint event flips the state of id 5 on each pass.
  std::thread ereignisse([&] {
    for (int i = 0; i < 200; ++i) {
      adapter.Ereignis("stopped", R"({"reason":"step","threadId":1})");
      adapter.Ereignis("output", R"({"output":"."})");
      adapter.Ereignis("breakpoint",
                       R"({"breakpoint":{"id":5,"verified":)" + std::string(i % 2 ? "true" : "false") + "}}");
      adapter.Ereignis("continued", R"({"threadId":1})");
    }
  });
  ui.Invoke([&] {
    for (int i = 0; i < 100; ++i) {
      (void)sitzung->Zustand();
      (void)sitzung->Halt();
      (void)sitzung->Thread();
      speicher.Schalte(a, 2 + i % 3);
      // Neither task is awaited, so many requests overlap; what matters is that they do not
      // disturb each other.
      auto rahmen = sitzung->RahmenAsync(std::nullopt, 0, 10);
      auto schritt = sitzung->LaufeAsync("next");
      (void)speicher.Stand(a, 1);
    }
  });
  ereignisse.join();
  // The 200 dots must appear in one unbroken run, so no output event may be lost and nothing may
  // be written between them.
  ASSERT_TRUE(dienst.WarteAufAusgabe(std::string(200, '.')));
  // Zum Schluss: ein Abgleich und ein Schritt, die beide fertig werden.
  Fertig(sitzung->SendeHaltepunkteAsync());
  Fertig(sitzung->LaufeAsync("next"));
  // The flag is set before the connection is cut, so the answering thread stops whether it is
  // between requests or waiting for one. It must be joined before the locals it refers to go away.
  fertig = true;
  adapter.Trenne();
  antworter.join();
  ASSERT_TRUE(WarteBis([&] { return sitzung->Zustand() == SitzungsZustand::Beendet; }));
}

// Pfad is called on the class and needs no session, hence no fixture.
TEST(DebugSitzungPfad, Formen) {
  const std::string hier = std::filesystem::current_path().string();
  struct Fall {
    std::optional<std::string> text, erwartet;
  };
  for (const Fall& fall :
       {Fall{std::nullopt, std::nullopt}, Fall{"", std::nullopt}, Fall{"FILE:///q/a%20b.c", "/q/a b.c"},
        Fall{"file:///x/../y.c", "/y.c"}, Fall{"https://example.org/a.c", std::nullopt},
        Fall{"abc://x", std::nullopt}, Fall{"/q/./r.c", "/q/r.c"}, Fall{"rel/x.c", hier + "/rel/x.c"}})
    EXPECT_EQ(DebugSitzung::Pfad(fall.text), fall.erwartet) << fall.text.value_or("<nichts>");
}

}  // namespace
}  // namespace velmor::studio::core

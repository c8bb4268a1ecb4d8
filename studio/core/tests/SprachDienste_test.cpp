// Die Sprachdienste über dem Ersatz-Server (ErsatzServer.cpp) als echtem Kind über echte Rohre:
// Lebenslauf, Dokumente, Abrufe, Abstürze, Stopps, die Meldungen und Anfragen des Servers, das
// Budget seiner Ausgaben und die Verbindung zum Erweiterungshost über den Ersatz-Host.

#include "studio/core/SprachDienste.h"
#include "base/tests/Orte.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "base/JsonLeser.h"
#include "protocols/Dateiuri.h"
#include "studio/core/Einstellungen.h"
#include "studio/core/SprachRegister.h"
#include "studio/core/tests/HostTestbett.h"
#include "studio/core/tests/SprachTestbett.h"

namespace velmor::studio::core::test {
namespace {

using protocols::RohJson;

// The default text mixes "\r\n" and "\n" so that edits at line ends can be tested. The language id
// matches the default language of the testbed, so its server receives the document.
std::shared_ptr<LspDokument> Dokument(const std::string& name, const std::string& text = "eins\r\nzwei\n") {
  return std::make_shared<LspDokument>("file:///projekt/" + name, "ersatz", text);
}

// Counts lines, not occurrences: a line holding the text twice still adds one, because the
// comparison yields 0 or 1.
std::size_t Anzahl(const std::vector<std::string>& zeilen, const std::string& teil) {
  std::size_t n = 0;
  for (auto& z : zeilen)
    n += z.find(teil) != std::string::npos;
  return n;
}

// Die Antwort der IDE auf eine Anfrage des Servers, wie er sie protokolliert hat.
base::JsonWert Antwort(SprachTestbett& bett, const std::string& methode) {
  // The trailing space ends the method name, so a longer method with the same start does not
  // match. It also makes praefix.size() the exact offset at which the JSON begins.
  const std::string praefix = "antwort " + methode + " ";
  EXPECT_TRUE(bett.WarteAufEmpfang(praefix));
  const auto zeilen = bett.Empfangen("ersatz", praefix);
  // The newest matching line wins. If an older answer to the same method is still in the log, the
  // wait above is satisfied at once by that one, so callers asking twice must delete the log in
  // between. Without a line the result is an empty value, and the test goes on to its own checks.
  return zeilen.empty() ? base::JsonWert() : base::JsonLeser().Lies(zeilen.back().substr(praefix.size()));
}

// Documents are opened here before any server exists. The service has to remember them and report
// the ones still open after the handshake; from then on changes go out as they happen.
TEST(SprachDienste, HandschlagMeldetFruehereDokumenteUndDannJedeAenderung) {
  SprachTestbett bett;
  bett.dienste->SetzeArbeitsordner(bett.ordner_.Pfad().string());
  auto a = Dokument("a.txt"), b = Dokument("b.txt");
  bett.dienste->Oeffne(a);
  // Opening the same document twice must still lead to a single didOpen, which the count of 1
  // below checks.
  bett.dienste->Oeffne(a);
  bett.dienste->Oeffne(b);
  // Opened and closed before the start, b must leave no trace in the server's log.
  bett.dienste->Schliesse(b);
  bett.StarteBereit();
  ASSERT_TRUE(bett.WarteAufZustand("bereit"));
  ASSERT_TRUE(bett.WarteAufEmpfang("textDocument/didOpen"));
  EXPECT_EQ(
      Anzahl(bett.Empfangen(), "\"uri\":\"file:///projekt/a.txt\",\"languageId\":\"ersatz\",\"version\":1"),
      1u);
  EXPECT_EQ(Anzahl(bett.Empfangen(), "b.txt"), 0u);
  EXPECT_EQ(
      Anzahl(bett.Empfangen("ersatz", "initialize "), protocols::Dateiuri::Von(bett.ordner_.Pfad().string())),
      1u);

  bett.dienste->Aendere(a, {a->Aendere(5, 0, "x")});
  ASSERT_TRUE(bett.WarteAufEmpfang("textDocument/didChange"));
  EXPECT_EQ(Anzahl(bett.Empfangen("ersatz", "textDocument/didChange"),
                   R"("version":2},"contentChanges":[{"range":{"start":{"line":0,"character":4},)"
                   R"("end":{"line":1,"character":0}},"text":"\rx\n"}])"),
            1u);
  // Eine Änderung, die schon im gesendeten Text steckt, geht nicht noch einmal.
  auto c = Dokument("c.txt");
  bett.dienste->Oeffne(c);
  // The empty change list leaves nothing to send, so the didChange count further down stays at the
  // one from document a.
  bett.dienste->Aendere(c, {});
  bett.dienste->Speichere(a);
  bett.dienste->Schliesse(a);
  // didClose is the last message sent, so once it is logged, the counts below also cover what was
  // sent before it.
  ASSERT_TRUE(bett.WarteAufEmpfang("textDocument/didClose"));
  EXPECT_EQ(bett.Empfangen("ersatz", "textDocument/didChange").size(), 1u);
  EXPECT_EQ(bett.Empfangen("ersatz", "textDocument/didSave").size(), 0u);  // nicht angekündigt
  const auto zustaende = bett.Zustaende();
  ASSERT_GE(zustaende.size(), 2u);
  EXPECT_EQ(std::get<1>(zustaende[0]), "startet");
  EXPECT_EQ(std::get<1>(zustaende[1]), "bereit");
  // No register is connected here, so the channel is named after the language id; with a register
  // the declared name is used instead.
  EXPECT_EQ(bett.dienste->KanalVon("ersatz"), "Sprache: ersatz");
}

// The server numbers its answers ("abruf 1", "abruf 2"), so the message text tells which pull a
// diagnosis came from. Opening causes the first pull, and the two quick edits must share the
// second.
TEST(SprachDienste, ZweiAenderungenKurzNacheinanderZiehenEinmal) {
  SprachTestbett bett;
  bett.StarteBereit();
  auto a = Dokument("a.txt");
  bett.dienste->Oeffne(a);
  ASSERT_TRUE(WarteBis([&] { return bett.diagnosen.Von(a->Uri()).size() == 1; }));
  EXPECT_EQ(bett.diagnosen.Von(a->Uri())[0].Meldung, "abruf 1");
  bett.dienste->Aendere(a, {a->Aendere(0, 0, "1")});
  bett.dienste->Aendere(a, {a->Aendere(0, 0, "2")});
  ASSERT_TRUE(WarteBis([&] {
    auto d = bett.diagnosen.Von(a->Uri());
    return d.size() == 1 && d[0].Meldung == "abruf 2";
  }));
  // A superfluous third pull cannot be waited for, so the test gives it time to show up before
  // counting.
  std::this_thread::sleep_for(600ms);
  EXPECT_EQ(bett.Empfangen("ersatz", "textDocument/diagnostic").size(), 2u);
}

TEST(SprachDienste, KonfigurationBeantwortetJedenEintrag) {
  base::TempOrdner ordner("velmor-einstellungen");
  const std::string datei = (ordner.Pfad() / "einstellungen.json").string();
  // The unnamed stream is destroyed at the end of this statement, which writes and closes the file
  // before Einstellungen is given its path.
  std::ofstream(datei) << R"({"a.b": {"tief": [1, 2]}, "zahl": 5})";
  Einstellungen einstellungen(datei);
  // The testbed receives a bare pointer. Declared after the settings, it is destroyed before them,
  // so the services never outlive what they read from.
  SprachTestbett bett(&einstellungen);
  bett.StarteBereit();
  // The expected values follow the four sections repeating over 300 entries: index 254 leaves
  // remainder 2 on division by 4 and so asks for "zahl".
  bett.Tue(R"({"was":"konfiguration","anzahl":300,"abschnitte":["a.b","fehlt","zahl",null]})");
  const base::JsonWert antwort = Antwort(bett, "workspace/configuration");
  ASSERT_TRUE(antwort.IstFeld());
  const auto werte = antwort.Elemente();
  ASSERT_EQ(werte.size(), 300u);
  // "a.b" is found as one key containing a dot, not as a path from "a" to "b".
  EXPECT_EQ(RohJson(werte[0]).AlsText(), R"({"tief":[1,2]})");
  EXPECT_TRUE(werte[1].IstNull());
  EXPECT_EQ(RohJson(werte[2]).AlsText(), "5");
  EXPECT_TRUE(werte[3].IstNull());
  EXPECT_EQ(RohJson(werte[254]).AlsText(), "5");
  EXPECT_TRUE(werte[256].IstNull());  // hinter den ersten 256 nie nachgeschlagen
  // Remainder 2 again, so this entry would be 5 like index 254 if it were looked up. The answer
  // still has all 300 entries, since the server matches them to its request by position.
  EXPECT_TRUE(werte[298].IstNull());

  // Ohne Einstellungen ist jeder Eintrag null.
  SprachTestbett ohne;
  ohne.StarteBereit();
  ohne.Tue(R"({"was":"konfiguration","anzahl":2,"abschnitte":["zahl"]})");
  EXPECT_EQ(RohJson(Antwort(ohne, "workspace/configuration")).AlsText(), "[null,null]");
}

// Three cases in turn: no handler is registered, the edit contains a file operation, and an edit
// that the handler accepts. The server gets a reply in all three.
TEST(SprachDienste, ArbeitsbereichsaenderungenGehenAnDenBearbeiter) {
  SprachTestbett bett;
  bett.StarteBereit();
  const std::string aenderung =
      R"({"changes":{"file:///projekt/a.txt":[{"range":{"start":{"line":0,"character":0},)"
      R"("end":{"line":0,"character":1}},"newText":"Z"}]}})";
  const std::string umbenennen =
      R"({"documentChanges":[{"kind":"rename","oldUri":"file:///a","newUri":"file:///b"}]})";
  bett.Tue(R"({"was":"bearbeite","edit":)" + aenderung + "}");
  EXPECT_EQ(RohJson(Antwort(bett, "workspace/applyEdit")).AlsText(),
            R"({"applied":false,"failureReason":"Niemand nimmt Bearbeitungen an."})");

  std::mutex sperre;
  std::vector<protocols::LspBearbeitung> erhalten;
  // The handler may be called on another thread, hence the lock. Its finished task with true is
  // what becomes "applied":true in the reply.
  bett.dienste->BeiBearbeitung([&](const protocols::LspBearbeitung& b) {
    std::lock_guard halter(sperre);
    erhalten.push_back(b);
    return base::Aufgabe<bool>::Fertig(true);
  });
  // Without deleting the log, Antwort would find the previous applyEdit reply and return before
  // the new one arrives.
  std::filesystem::remove(bett.Protokolldatei("ersatz"));
  bett.Tue(R"({"was":"bearbeite","edit":)" + umbenennen + "}");
  // The expected text also passes through RohJson, so both sides spell the umlaut in the same way.
  EXPECT_EQ(RohJson(Antwort(bett, "workspace/applyEdit")).AlsText(),
            RohJson::AusText(
                R"({"applied":false,"failureReason":"Dateien anlegen, umbenennen oder löschen geht nicht."})")
                .AlsText());
  std::filesystem::remove(bett.Protokolldatei("ersatz"));
  bett.Tue(R"({"was":"bearbeite","edit":)" + aenderung + "}");
  EXPECT_EQ(RohJson(Antwort(bett, "workspace/applyEdit")).AlsText(), R"({"applied":true})");
  std::lock_guard halter(sperre);
  // One entry after two requests shows that the rename was turned down before it reached the
  // handler.
  ASSERT_EQ(erhalten.size(), 1u);
  const auto* edits = erhalten[0].Fuer("file:///projekt/a.txt");
  ASSERT_TRUE(edits);
  EXPECT_EQ((*edits)[0].NewText, "Z");
}

TEST(SprachDienste, AuffrischenMeldungenUndWeitergereichtes) {
  SprachTestbett bett;
  std::mutex sperre;
  std::vector<std::string> gemeldet;
  // The subscription has to stay in a variable for as long as messages are expected. The callback
  // collects what the service passes on instead of handling itself, with "-" standing for a
  // missing value.
  auto abo = bett.dienste->Gemeldet().Abonniere(
      [&](const std::string& sprache, const std::string& methode, const std::optional<RohJson>& wert) {
        std::lock_guard halter(sperre);
        gemeldet.push_back(sprache + " " + methode + " " + (wert ? wert->AlsText() : "-"));
      });
  bett.StarteBereit();
  auto a = Dokument("a.txt");
  bett.dienste->Oeffne(a);
  ASSERT_TRUE(bett.WarteAufEmpfang("textDocument/diagnostic"));
  bett.Tue(R"({"was":"auffrischen"})");
  EXPECT_EQ(RohJson(Antwort(bett, "workspace/diagnostic/refresh")).AlsText(), "null");
  // The first pull came from opening the document; the second can only follow from the refresh, as
  // the text was not changed.
  EXPECT_TRUE(bett.WarteAufEmpfang("textDocument/diagnostic", 2));

  bett.Tue(R"({"was":"zeige","type":2,"message":"Warnung"})");
  bett.Tue(R"({"was":"zeige","type":1,"message":"Kaputt"})");
  bett.Tue(R"({"was":"protokolliere","type":4,"message":"Protokoll"})");
  bett.Tue(R"({"was":"melde","methode":"$/progress"})");
  bett.Tue(R"({"was":"melde","methode":"eigen/etwas"})");
  // One diagnosis more than the 10000 that are kept, so the channel must report exactly 1 as
  // dropped.
  bett.Tue(R"({"was":"diagnosen","uri":"file:///projekt/viele.txt","anzahl":10001})");
  // This was the last request to the server, so its channel line also marks the point at which the
  // earlier messages have arrived.
  ASSERT_TRUE(bett.WarteAufKanal("Diagnosen gekürzt: 1 über den Grenzen verworfen.\n"));
  EXPECT_EQ(bett.diagnosen.Von("file:///projekt/viele.txt").size(), 10000u);
  const auto kanal = bett.Kanal();
  EXPECT_EQ(Anzahl(kanal, "Warnung\n"), 1u);
  EXPECT_EQ(Anzahl(kanal, "Kaputt\n"), 1u);
  EXPECT_EQ(Anzahl(kanal, "Protokoll\n"), 1u);
  // Calls to the surface run on the UI thread; emptying its queue first makes the recorded list
  // complete.
  bett.ui.WarteBisLeer();
  std::vector<std::string> status;
  for (const Aufruf& auf : bett.oberflaeche.Aufrufe())
    if (auf.Operation == "SetzeStatus")
      status.push_back(auf.Argumente[0] + "=" + auf.Argumente[1]);
  // Of the messages sent, only the one with type 1 reaches the status bar. The warning with type 2
  // and the log message stay in the channel.
  EXPECT_EQ(status, std::vector<std::string>{"sprache.ersatz=ersatz: Kaputt"});
  std::lock_guard halter(sperre);
  // $/progress, the shown and logged messages and the diagnostics must not appear here; only the
  // method unknown to the service is passed on.
  EXPECT_EQ(gemeldet, std::vector<std::string>{R"(ersatz eigen/etwas {"x":1})"});
}

// Error output and log messages of a server draw on one allowance of 1000 lines per minute of the
// test clock. The first line beyond it is replaced by a single notice, and the rest of that window
// is dropped silently.
TEST(SprachDienste, FehlerausgabeTeiltEinBudgetJeMinute) {
  SprachTestbett bett;
  bett.StarteBereit();
  // Lines consist of "xxx" and a running number from 0, so the thousand lines that fit end with
  // "xxx999" and "xxx1000" is the first to go.
  bett.Tue(R"({"was":"fehlerflut","anzahl":1500,"laenge":3})");
  ASSERT_TRUE(bett.WarteAufKanal(std::string(SprachDienste::kGekuerztHinweis)));
  // Der Rest der Flut fällt weg; die Protokollmeldung zählt im selben Fenster und fällt mit.
  bett.Tue(R"({"was":"protokolliere","type":3,"message":"noch in der Minute"})");
  bett.Tue(R"({"was":"melde","methode":"eigen/marke"})");
  // The dropped log message leaves nothing to wait for, so a pause gives it the chance to appear
  // wrongly.
  std::this_thread::sleep_for(300ms);
  bett.ui.WarteBisLeer();
  auto kanal = bett.Kanal();
  EXPECT_EQ(Anzahl(kanal, "xxx"), 1000u);
  EXPECT_EQ(Anzahl(kanal, "xxx999\n"), 1u);
  EXPECT_EQ(Anzahl(kanal, "xxx1000\n"), 0u);
  EXPECT_EQ(Anzahl(kanal, std::string(SprachDienste::kGekuerztHinweis) + "\n"), 1u);
  EXPECT_EQ(Anzahl(kanal, "noch in der Minute"), 0u);

  // Moving the test clock by the full 60 s opens a new window, in which output is written again.
  bett.uhr.Vergehe(60s);
  bett.Tue(R"({"was":"protokolliere","type":3,"message":"neue Minute"})");
  // 5000 characters exceed the length allowed for one line. What remains is 4000 characters plus
  // the ellipsis, so the running number at the end is cut off as well.
  bett.Tue(R"({"was":"fehlerflut","anzahl":1,"laenge":5000})");
  ASSERT_TRUE(bett.WarteAufKanal("neue Minute\n"));
  ASSERT_TRUE(bett.WarteAufKanal("…\n"));
  for (const std::string& t : bett.Kanal()) {
    if (t.find("…") != std::string::npos) {
      EXPECT_EQ(t, std::string(4000, 'x') + "…\n");
    }
  }
}

// Crashes at 0, 10 and 20 s of the test clock all fall into one 60 s window. The first two lead to
// a restart, the third leaves the server stopped.
TEST(SprachDienste, AbstuerzeZweimalNeuDannAngehalten) {
  SprachTestbett bett;
  bett.StarteBereit();
  for (int absturz = 1; absturz <= 3; ++absturz) {
    SCOPED_TRACE(absturz);
    // After a restart the client is available again only once the new process is ready, and Tue
    // needs it.
    ASSERT_TRUE(WarteBis([&] { return bett.dienste->Kunde("ersatz") != nullptr; }));
    bett.Tue(R"({"was":"diagnosen","uri":"file:///projekt/a.txt","anzahl":3})");
    ASSERT_TRUE(WarteBis([&] { return bett.diagnosen.Von("file:///projekt/a.txt").size() == 3; }));
    const auto pid = bett.dienste->Pid("ersatz");
    ASSERT_TRUE(pid);
    ASSERT_EQ(::kill(*pid, SIGKILL), 0);
    // Vanished diagnoses show that the crash has been noticed. Waiting for this before moving the
    // clock keeps the crash times 10 s apart.
    ASSERT_TRUE(WarteBis([&] { return bett.diagnosen.Von("file:///projekt/a.txt").empty(); }));
    bett.uhr.Vergehe(10s);
    if (absturz < 3) {
      // The states are collected over the whole test, so the n-th crash waits for the n-th
      // "neugestartet".
      ASSERT_TRUE(bett.WarteAufZustand("neugestartet", static_cast<std::size_t>(absturz)));
    }
  }
  ASSERT_TRUE(bett.WarteAufZustand("angehalten"));
  const std::string satz = "Der Sprachserver ist 3-mal in 60 s abgestürzt und bleibt angehalten.";
  EXPECT_EQ(bett.dienste->Zustand("ersatz"),
            std::make_pair(std::string("angehalten"), protocols::Textwert(satz)));
  EXPECT_TRUE(bett.WarteAufKanal(satz + "\n"));
  // Two, not three: the last crash writes the sentence about stopping in place of the usual crash
  // text.
  EXPECT_EQ(Anzahl(bett.Kanal(), std::string(SprachDienste::kAbsturzText)), 2u);
  EXPECT_FALSE(bett.dienste->Kunde("ersatz"));
  EXPECT_FALSE(bett.dienste->Pid("ersatz"));

  // Ein neuer Start beginnt mit leerem Absturzfenster.
  bett.StarteBereit();
  EXPECT_EQ(bett.dienste->Zustand("ersatz").first, "bereit");
}

// With 31 s between crashes the first is already 62 s old at the third, so at most two lie in the
// window and even the fourth is followed by a restart.
TEST(SprachDienste, AbstuerzeAusserhalbDerMinuteZaehlenNicht) {
  SprachTestbett bett;
  bett.StarteBereit();
  for (int absturz = 1; absturz <= 4; ++absturz) {
    ASSERT_TRUE(WarteBis([&] { return bett.dienste->Pid("ersatz") && bett.dienste->Kunde("ersatz"); }));
    ASSERT_EQ(::kill(*bett.dienste->Pid("ersatz"), SIGKILL), 0);
    // The restart must be reported before the clock moves on, or the crash could be booked at the
    // later time.
    ASSERT_TRUE(bett.WarteAufZustand("neugestartet", static_cast<std::size_t>(absturz)));
    bett.uhr.Vergehe(31s);
  }
  // "startet" and "bereit" from the first start, then two states for each of the four crashes: 2 +
  // 8 = 10.
  EXPECT_EQ(bett.Zustaende().size(), 2u + 4u * 2u);
}

// In the mode "stumm" the server neither answers "shutdown" nor ends by itself, so stopping has to
// run through both waiting periods and finish by force.
TEST(SprachDienste, StoppOhneAntwortAufShutdownEndetMitDemProzess) {
  SprachTestbett bett;
  bett.StarteBereit("ersatz", "stumm");
  // The process id is fetched before stopping, because afterwards it is needed to check that the
  // process is really gone.
  const auto pid = bett.dienste->Pid("ersatz");
  ASSERT_TRUE(pid);
  const auto beginn = std::chrono::steady_clock::now();
  bett.dienste->DisposeAsync().Ergebnis();
  const auto dauer = std::chrono::steady_clock::now() - beginn;
  // Zwei Sekunden auf "shutdown", zwei auf das Ende, dann getötet.
  EXPECT_GE(dauer, 3900ms);
  EXPECT_TRUE(bett.WarteAufEmpfang("exit"));
  EXPECT_TRUE(WarteBis([&] { return !Lebt(*pid); }, 10s));
  // After disposal a start is refused with a text instead of an exception.
  EXPECT_EQ(*bett.dienste->StarteAsync(bett.Start()).Ergebnis(), "Velmor.Studio wird beendet.");
  EXPECT_FALSE(bett.KanalHat(std::string(SprachDienste::kAbsturzText)));
}

// Starting a language that is already running replaces its server in an orderly way. The old
// process ends, but this must neither count nor be reported as a crash.
TEST(SprachDienste, NeueStartsErsetzenOhneAbsturz) {
  SprachTestbett bett;
  bett.StarteBereit();
  const auto erste = bett.dienste->Pid("ersatz");
  bett.StarteBereit();
  ASSERT_TRUE(bett.WarteAufZustand("bereit", 2));
  EXPECT_NE(bett.dienste->Pid("ersatz"), erste);
  EXPECT_TRUE(WarteBis([&] { return !Lebt(*erste); }, 10s));
  bett.dienste->NeuStartenAsync("ersatz").Ergebnis();
  ASSERT_TRUE(bett.WarteAufZustand("bereit", 3));
  // Restarting a language that was never started completes without effect; the counts below would
  // show an additional process.
  bett.dienste->NeuStartenAsync("unbekannt").Ergebnis();
  // Two of the three processes were replaced and asked to shut down, the third is still running.
  // All three write to the same log, so the counts cover the whole test.
  EXPECT_EQ(bett.Empfangen("ersatz", "shutdown").size(), 2u);
  EXPECT_FALSE(bett.KanalHat(std::string(SprachDienste::kAbsturzText)));
  EXPECT_EQ(bett.Empfangen("ersatz", "pid ").size(), 3u);
}

TEST(SprachDienste, StartfehlerUndGrenzen) {
  SprachTestbett bett;
  bett.StarteBereit();
  auto zuViele = bett.Start();
  // 257 arguments are refused before anything is started or stopped.
  zuViele.Argumente = protocols::Feld<protocols::Textwert>(std::vector<protocols::Textwert>(257, "a"));
  EXPECT_EQ(*bett.dienste->StarteAsync(zuViele).Ergebnis(), "Zu viele Argumente oder Umgebungsvariablen.");
  EXPECT_TRUE(bett.dienste->Kunde("ersatz"));  // der laufende Server bleibt

  auto fehlt = bett.Start("fehlt");
  fehlt.Programm = "/gibt/es/nicht";
  const auto text = bett.dienste->StarteAsync(fehlt).Ergebnis();
  ASSERT_TRUE(text);
  // Only the beginning is compared, since the reason after the colon comes from the system.
  EXPECT_TRUE(text->starts_with("Der Sprachserver liess sich nicht starten (/gibt/es/nicht): ")) << *text;
  EXPECT_EQ(bett.dienste->Zustand("fehlt"),
            std::make_pair(std::string("angehalten"), protocols::Textwert(*text)));
  EXPECT_TRUE(bett.WarteAufKanal(*text + "\n", "fehlt"));

  // No text means that the process was started. The handshake fails later, so its error shows up
  // in the channel while the state stays at "startet" and no client becomes available.
  EXPECT_FALSE(bett.dienste->StarteAsync(bett.Start("kaputt", "kaputt")).Ergebnis());
  EXPECT_TRUE(bett.WarteAufKanal("initialize ging nicht: Ersatz mag nicht.\n", "kaputt"));
  EXPECT_EQ(bett.dienste->Zustand("kaputt").first, "startet");
  EXPECT_FALSE(bett.dienste->Kunde("kaputt"));
  EXPECT_THROW(bett.dienste->StarteAsync(std::nullopt).Ergebnis(), base::ArgumentNullFehler);
  EXPECT_THROW(bett.dienste->Oeffne(nullptr), base::ArgumentNullFehler);
  // A hover request gets no result on this general path although the server is running, while
  // workspace/executeCommand below passes through and returns the server's reply.
  EXPECT_FALSE(bett.dienste->FrageAsync("ersatz", "textDocument/hover", std::nullopt).Ergebnis());
  const auto befehl = bett.dienste->FrageAsync("ersatz", "workspace/executeCommand", std::nullopt).Ergebnis();
  ASSERT_TRUE(befehl);
  EXPECT_EQ(befehl->AlsText(), R"({"ausgefuehrt":true})");
}

// Der Weg über den Erweiterungshost: nur die Erweiterung, der die Sprache gehört, startet und
// spricht mit ihrem Server; Zustände und fremde Meldungen gehen an den Host.
std::string Frage(HostTestbett& bett, const std::string& methode, const std::string& parameter) {
  std::optional<protocol::InhaltErgebnis> e =
      bett.anschluss->InhaltAsync("frage", methode, parameter).Ergebnis();
  // The JSON reply travels in the field Vxaml. The two placeholders keep a reply without text
  // apart from no reply at all, so a failed comparison shows which one occurred.
  return e ? e->Vxaml.value_or("<nichts>") : "<kein Inhalt>";
}
void Melde(HostTestbett& bett, const std::string& methode, const std::string& parameter) {
  // Waiting for the result keeps consecutive messages in order; the result itself carries nothing
  // the tests use.
  bett.anschluss->InhaltAsync("melde", methode, parameter).Ergebnis();
}

TEST(SprachDienste, ErweiterungshostMitBesitzpruefung) {
  SprachTestbett sprachen;
  HostTestbett host;
  SprachRegister register_;
  protocol::Manifest m;
  m.Id = "e";
  protocol::SprachBeitrag b;
  b.Id = "ersatz";
  b.Name = "Ersatzsprache";
  m.Beitraege.Sprachen = protocols::Feld<protocol::SprachBeitrag>({b});
  // The register makes "e" the owner of "ersatz". The requests below come from "e" and from the
  // foreign "f" and are judged by this entry.
  register_.Trage(m);
  EXPECT_THROW(sprachen.dienste->Verbinde(nullptr, &register_), base::ArgumentNullFehler);
  sprachen.dienste->Verbinde(host.anschluss.get(), &register_);
  host.Starte();
  EXPECT_EQ(sprachen.dienste->KanalVon("ersatz"), "Sprache: Ersatzsprache");

  // The shared tail of both start requests. It begins with a comma because the calls put the
  // opening brace and their own extension id in front.
  const std::string start = R"(,"sprache":"ersatz","programm":")" + base::test::Gebaut(VELMOR_ERSATZSERVER) +
                            R"(","umgebung":{"VELMOR_ERSATZSERVER_PROTOKOLL":")" +
                            sprachen.Protokolldatei("ersatz") + "\"}}";
  EXPECT_EQ(
      Frage(host, "sprache/starten", R"({"erweiterung":"f")" + start),
      RohJson::AusText(R"({"text":"Die Sprache „ersatz“ gehört nicht zur Erweiterung „f“."})").AlsText());
  EXPECT_FALSE(sprachen.dienste->Pid("ersatz"));
  // An empty object means success; a refusal would carry "text" as above.
  EXPECT_EQ(Frage(host, "sprache/starten", R"({"erweiterung":"e")" + start), "{}");
  ASSERT_TRUE(WarteBis([&] { return sprachen.dienste->Kunde("ersatz") != nullptr; }));
  EXPECT_TRUE(host.WarteAufKanal("ersatz", R"(sprache/zustand {"sprache":"ersatz","zustand":"bereit"})"));

  // Neither of the first two may arrive: one uses a document method that the service keeps to
  // itself, the other comes from the wrong extension. Once the third is in the log, the absence of
  // the earlier ones can be checked.
  Melde(host, "sprache/melden", R"({"erweiterung":"e","sprache":"ersatz","methode":"textDocument/didOpen"})");
  Melde(host, "sprache/melden", R"({"erweiterung":"f","sprache":"ersatz","methode":"eigen/fremd"})");
  Melde(host, "sprache/melden",
        R"({"erweiterung":"e","sprache":"ersatz","methode":"eigen/ping","wert":[1]})");
  ASSERT_TRUE(sprachen.WarteAufEmpfang("eigen/ping [1]"));
  EXPECT_TRUE(sprachen.Empfangen("ersatz", "textDocument/didOpen").empty());
  EXPECT_TRUE(sprachen.Empfangen("ersatz", "eigen/fremd").empty());
  EXPECT_EQ(Frage(host, "sprache/fragen",
                  R"({"erweiterung":"e","sprache":"ersatz","methode":"workspace/executeCommand","wert":{}})"),
            RohJson::AusText(R"({"wert":{"ausgefuehrt":true}})").AlsText());
  // A foreign question gets an empty object without "wert", not an explanation as with a start.
  EXPECT_EQ(Frage(host, "sprache/fragen",
                  R"({"erweiterung":"f","sprache":"ersatz","methode":"workspace/executeCommand"})"),
            "{}");
  // In the other direction the service adds the owning extension from the register, as the server
  // itself does not know it.
  sprachen.Tue(R"({"was":"melde","methode":"eigen/nachricht"})");
  EXPECT_TRUE(host.WarteAufKanal(
      "ersatz",
      R"(sprache/gemeldet {"erweiterung":"e","sprache":"ersatz","methode":"eigen/nachricht","wert":{"x":1}})"));
}

// Starts, Abstürze und Aufrufe des Editors gleichzeitig; unter ThreadSanitizer gebaut findet das
// Wettläufe um Einträge, Generationen und Dokumente.
TEST(SprachDienste, StartsAbstuerzeUndEditorZugleich) {
  SprachTestbett bett;
  bett.StarteBereit();
  std::atomic<bool> ende{false};
  std::thread editor([&] {
    for (int i = 0; !ende; ++i) {
      // Five names in rotation, so that new document objects keep reusing addresses that were
      // closed shortly before.
      auto d = Dokument("d" + std::to_string(i % 5) + ".txt");
      bett.dienste->Oeffne(d);
      bett.dienste->Aendere(d, {d->Aendere(0, 0, "x")});
      // The client may be missing between a crash and the restart. The deadline keeps the editor
      // thread from hanging when the server dies before it answers.
      if (auto k = bett.dienste->Kunde("ersatz"))
        k->HoverAsync(d->Uri(), {0, 0}).Warte(std::chrono::steady_clock::now() + 5s);
      bett.dienste->Speichere(d);
      bett.dienste->Schliesse(d);
    }
  });
  std::thread stoerer([&] {
    for (int i = 0; i < 6; ++i) {
      // Rounds 0, 2 and 4 replace the server, rounds 1, 3 and 5 kill it if it has a process at
      // that moment.
      if (i % 2 == 0)
        bett.dienste->StarteAsync(bett.Start()).Warte();
      else if (auto pid = bett.dienste->Pid("ersatz"))
        ::kill(*pid, SIGKILL);
      // More than the 60 s of the crash window, so the three kills do not add up and leave the
      // server stopped.
      bett.uhr.Vergehe(61s);
      std::this_thread::sleep_for(100ms);
    }
  });
  // The editor must keep working until the last disturbance is over, so its end flag is set only
  // after this join.
  stoerer.join();
  ende = true;
  editor.join();
  // The last round may have killed the server. A further start shows that the service still works
  // after all the interleaving.
  bett.dienste->StarteAsync(bett.Start()).Warte();
  EXPECT_TRUE(WarteBis([&] { return bett.dienste->Kunde("ersatz") != nullptr; }));
}

}  // namespace
}  // namespace velmor::studio::core::test

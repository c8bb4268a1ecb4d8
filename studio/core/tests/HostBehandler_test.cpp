// Jede Methode des Hostprotokolls über den Ersatz-Host als echtes Kind: die Anfragen und Meldungen
// des Hosts an die IDE (der Host stellt sie auf Bitte des Tests und gibt die Antwort zurück), die
// Antworten, die die IDE prüft (Aufgaben, Startprofile, Debug-Adapter, Baumknoten), und die
// Meldungen der IDE an den Host.

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "base/Aufgabe.h"
#include "base/Fehler.h"
#include "studio/core/tests/HostTestbett.h"

namespace velmor::studio::core::test {
namespace {

using protocols::Textwert;

// Lässt den Host der IDE eine Anfrage stellen und gibt ihre Antwort als JSON-Text
// ("fehler <code> <text>" für eine Fehlerantwort).
std::string Frage(HostTestbett& bett, const std::string& methode, const std::string& parameter) {
  // The three arguments of InhaltAsync are put to another use here: "frage" takes the place of the
  // view, the method that of the instance, and the parameters travel as the argument. The host's
  // answer comes back in the Vxaml field.
  std::optional<protocol::InhaltErgebnis> e =
      bett.anschluss->InhaltAsync("frage", methode, parameter).Ergebnis();
  // Two failures stay distinguishable: "<nichts>" means a result without Vxaml, "<kein Inhalt>"
  // means no result at all.
  return e ? e->Vxaml.value_or("<nichts>") : "<kein Inhalt>";
}
// Ein JSON-Text so, wie der Ersatz-Host ihn schreibt; anderes bleibt, wie es ist.
std::string Norm(const std::string& text) {
  try {
    return protocols::RohJson::AusText(text).AlsText();
  } catch (const base::FormatFehler&) {
    return text;
  }
}

// Lässt den Host eine Meldung senden; sie ist verarbeitet, wenn die Antwort da ist.
void Melde(HostTestbett& bett, const std::string& methode, const std::string& parameter) {
  // Ergebnis blocks until the host has answered and throws if the request failed. The returned
  // content itself is of no interest.
  bett.anschluss->InhaltAsync("melde", methode, parameter).Ergebnis();
}

std::vector<Aufruf> Aufrufe(HostTestbett& bett, std::string_view operation) {
  // Calls to the user interface run on the test UI thread and may still be queued when the host
  // already has its answer. Without this wait the list could miss the latest calls.
  bett.ui.WarteBisLeer();
  std::vector<Aufruf> gefiltert;
  for (const Aufruf& a : bett.oberflaeche.Aufrufe())
    if (a.Operation == operation)
      gefiltert.push_back(a);
  return gefiltert;
}

// Keys of 1 to 256 characters reach the callback; an empty, missing or longer key is answered with
// an empty object without asking it.
TEST(HostBehandler, EinstellungNurMitSchluesselInDenGrenzen) {
  HostTestbett bett;
  // The callback need not run on the test's thread, so both sides take the lock before touching
  // the list.
  std::mutex sperre;
  std::vector<std::string> gelesen;
  // The callback returns JSON text, here a string including its quotes. The answer carries it as
  // text, hence the nested \"wert\" in the expectation below.
  bett.anschluss->BeiEinstellung([&](const std::string& s) -> Textwert {
    std::lock_guard halter(sperre);
    gelesen.push_back(s);
    return "\"wert\"";
  });
  EXPECT_TRUE(bett.anschluss->HatBeiEinstellung());
  bett.Starte();
  // The callback has to be set before the start; afterwards even an empty one is refused with an
  // exception.
  EXPECT_THROW(bett.anschluss->BeiEinstellung({}), base::UngueltigeOperationFehler);

  // One key exactly on the limit and one just beyond it.
  const std::string s256(256, 'k'), s257(257, 'k');
  struct Fall {
    std::string parameter;
    std::string antwort;
  };
  for (const Fall& f : std::vector<Fall>{
           {R"({"schluessel":")" + s256 + "\"}", R"({"text":"\"wert\""})"},
           {R"({"schluessel":")" + s257 + "\"}", "{}"},
           {R"({"schluessel":""})", "{}"},
           {"{}", "{}"},
       })
    EXPECT_EQ(Frage(bett, "einstellung/lesen", f.parameter), Norm(f.antwort)) << f.parameter.size();
  std::lock_guard halter(sperre);
  // Four requests were made, but only the 256-character key got through. This shows that the
  // others were stopped before the callback and not merely answered with nothing.
  EXPECT_EQ(gelesen, std::vector<std::string>{s256});
}

// Of six notifications three arrive: objects, lists and a key of 257 characters are dropped, while
// null, text and number pass.
TEST(HostBehandler, KontextNurMitEinfachenWerten) {
  HostTestbett bett;
  // No lock is needed here, because the test reads the list only after Melde has returned for the
  // last notification.
  std::vector<std::pair<std::string, std::optional<protocol::DatenWert>>> gesetzt;
  auto abo = bett.anschluss->KontextGesetzt().Abonniere(
      [&](const std::string& k, const std::optional<protocol::DatenWert>& w) { gesetzt.emplace_back(k, w); });
  bett.Starte();
  Melde(bett, "kontext/setzen", R"({"schluessel":"a","wert":{"x":1}})");
  Melde(bett, "kontext/setzen", R"({"schluessel":"b","wert":[1]})");
  Melde(bett, "kontext/setzen", R"({"schluessel":")" + std::string(257, 'k') + R"(","wert":1})");
  Melde(bett, "kontext/setzen", R"({"schluessel":"c","wert":null})");
  Melde(bett, "kontext/setzen", R"({"schluessel":"d","wert":"text"})");
  Melde(bett, "kontext/setzen", R"({"schluessel":"e","wert":7})");
  // Fatal on purpose, since the lines below index into the list.
  ASSERT_EQ(gesetzt.size(), 3u);
  EXPECT_EQ(gesetzt[0].first, "c");
  // A JSON null is not dropped: it arrives as an empty optional and so differs from a rejected
  // value, which raises no event.
  EXPECT_FALSE(gesetzt[0].second);
  EXPECT_EQ(gesetzt[1].first, "d");
  ASSERT_TRUE(gesetzt[1].second);
  EXPECT_EQ(gesetzt[1].second->Text(), "text");
  EXPECT_EQ(gesetzt[2].first, "e");
}

TEST(HostBehandler, SprachserverPlaetze) {
  {
    // Ohne gefüllte Plätze: die festen Antworten.
    HostTestbett bett;
    // None of the three language slots is filled in this bed. The start request gets a refusing
    // text, the question an empty object, and the notification passes without an error.
    bett.Starte();
    EXPECT_EQ(Frage(bett, "sprache/starten", R"({"erweiterung":"e","sprache":"s","programm":"p"})"),
              Norm(R"({"text":"Velmor.Studio startet keine Sprachserver."})"));
    EXPECT_EQ(Frage(bett, "sprache/fragen", R"({"methode":"workspace/executeCommand"})"), Norm("{}"));
    Melde(bett, "sprache/melden", R"({"methode":"x"})");
  }
  HostTestbett bett;
  std::atomic<int> gefragt{0}, gemeldet{0};
  // The text returned by the handler goes back to the host as it is; p.Programm shows that the
  // parameters arrived.
  bett.anschluss->BeiSprachStart([](const protocol::SprachStartParameter& p, std::stop_token) {
    return base::Aufgabe<Textwert>::Fertig("kein " + p.Programm.value_or(""));
  });
  // The raw JSON returned here appears unchanged under "wert" in the answer.
  bett.anschluss->BeiSprachFrage([&](const protocol::SprachFrageParameter&, std::stop_token) {
    ++gefragt;
    return base::Aufgabe<std::optional<protocols::RohJson>>::Fertig(protocols::RohJson::AusText("[1,2]"));
  });
  bett.anschluss->BeiSprachMeldung([&](const protocol::SprachMeldungParameter& p) {
    if (p.Methode == "x")
      ++gemeldet;
  });
  bett.Starte();
  EXPECT_EQ(Frage(bett, "sprache/starten", R"({"programm":"clangd"})"), Norm(R"({"text":"kein clangd"})"));
  EXPECT_EQ(Frage(bett, "sprache/fragen", R"({"methode":"workspace/executeCommand"})"),
            Norm(R"({"wert":[1,2]})"));
  EXPECT_EQ(Frage(bett, "sprache/fragen", R"({"methode":"textDocument/hover"})"), Norm("{}"));
  // The hover request was answered with an empty object without calling the handler, so the
  // counter still stands at 1 from workspace/executeCommand.
  EXPECT_EQ(gefragt.load(), 1);
  Melde(bett, "sprache/melden", R"({"methode":"x"})");
  EXPECT_EQ(gemeldet.load(), 1);
}

// There are three outcomes: an unknown command gives a normal answer with ok false, a successful
// one gives ok true, and one that throws gives a JSON-RPC error.
TEST(HostBehandler, IdeBefehlUnbekanntGelingtOderScheitert) {
  HostTestbett bett;
  std::vector<std::string> argumente;
  // The action writes to a local of the test, which shows below that the arguments arrive complete
  // and in order.
  StudioBefehl gut{"ide.gut", "Gut", {}, {}, StudioBefehl::Aktion([&](const std::vector<std::string>& a) {
                     argumente = a;
                     return base::Aufgabe<void>::Fertig();
                   })};
  StudioBefehl kaputt{
      "ide.kaputt", "Kaputt", {}, {}, StudioBefehl::Aktion([](const std::vector<std::string>&) {
        // The action does not throw itself but returns a task that has already failed, the way an
        // asynchronous command reports its error.
        return base::Aufgabe<void>::Fehlgeschlagen(
            std::make_exception_ptr(base::UngueltigeOperationFehler("Geht nicht.")));
      })};
  ASSERT_TRUE(bett.befehle.Registriere(gut));
  ASSERT_TRUE(bett.befehle.Registriere(kaputt));
  std::atomic<int> fehlgeschlagen{0};
  // The event reports failures of commands that ran. It is counted to show that a failure reaches
  // the listeners in the IDE as well as the host.
  auto abo = bett.befehle.Fehlgeschlagen().Abonniere(
      [&](const std::string&, std::exception_ptr) { ++fehlgeschlagen; });
  bett.Starte();
  EXPECT_EQ(Frage(bett, "ide/befehl", R"({"befehl":"gibt.es.nicht"})"),
            Norm(R"({"ok":false,"fehler":"Der Befehl \u201egibt.es.nicht\u201c ist unbekannt."})"));
  EXPECT_EQ(Frage(bett, "ide/befehl", R"({"befehl":"ide.gut","argumente":["x","y"]})"),
            Norm(R"({"ok":true})"));
  EXPECT_EQ(argumente, (std::vector<std::string>{"x", "y"}));
  // -32603 is the JSON-RPC code for an internal error; the text puts the type of the exception
  // before its message.
  EXPECT_EQ(Frage(bett, "ide/befehl", R"({"befehl":"ide.kaputt"})"),
            "fehler -32603 UngueltigeOperationFehler: Geht nicht.");
  // Only ide.kaputt counts. The unknown command before it was never run and raised no event.
  EXPECT_EQ(fehlgeschlagen.load(), 1);
  // Ohne Parameter antwortet die Gegenstelle selbst.
  EXPECT_EQ(Frage(bett, "ide/befehl", "null"), "fehler -32602 Die Parameter fehlen.");
}

// The replies of the user interface are laid down first, then the host makes its requests, and at
// the end the recorded calls are compared with what the host sent.
TEST(HostBehandler, BittenAnDieOberflaeche) {
  HostTestbett bett;
  bett.anschluss->BeiAnsichtOeffnen([](const protocol::OeffnenParameter& p) {
    return base::Aufgabe<Textwert>::Fertig("offen:" + p.Ansicht.value_or(""));
  });
  std::vector<std::string> aufgaben;
  auto abo =
      bett.anschluss->AufgabenGeaendert().Abonniere([&](const std::string& id) { aufgaben.push_back(id); });
  std::vector<std::string> daten;
  auto abo2 = bett.anschluss->DatenGesetzt().Abonniere(
      [&](const protocol::DatenParameter& p) { daten.push_back(p.Pfad.value_or("")); });
  // Replies are stored per operation before the host can ask. The std::nullopt for FrageAsync
  // stands for no input and becomes the empty object expected below.
  bett.oberflaeche.Antworte("ZeigeMeldungAsync", "Ja");
  bett.oberflaeche.Antworte("WaehleOrdnerAsync", "/gewaehlt");
  bett.oberflaeche.Antworte("FrageAsync", std::nullopt);
  bett.Starte();

  EXPECT_EQ(Frage(bett, "meldung/zeigen", R"({"art":"warnung","text":"Sicher?","knoepfe":["Ja","Nein"]})"),
            Norm(R"({"text":"Ja"})"));
  EXPECT_EQ(Frage(bett, "ordner/waehlen", R"({"titel":"Wohin?","vorgabe":"/x"})"),
            Norm(R"({"text":"/gewaehlt"})"));
  EXPECT_EQ(Frage(bett, "eingabe/frage", R"({"titel":"Name?"})"), Norm("{}"));
  // Of the three parameters the handler uses only the view, so "v" comes back as "offen:v".
  EXPECT_EQ(Frage(bett, "ansicht/oeffnen", R"({"ansicht":"v","titel":"T","argument":"a"})"),
            Norm(R"({"text":"offen:v"})"));
  Melde(bett, "ausgabe/schreiben", R"({"kanal":"Meine","text":"hallo\n"})");
  Melde(bett, "baum/geaendert", R"({"ansicht":"baum"})");
  Melde(bett, "status/setzen", R"({"id":"s","text":"läuft"})");
  Melde(bett, "aufgaben/geaendert", R"({"id":"e1"})");
  // An identifier of 257 characters is dropped, which is why only "e1" is expected in aufgaben
  // below.
  Melde(bett, "aufgaben/geaendert", R"({"id":")" + std::string(257, 'e') + "\"}");
  Melde(bett, "ansicht/daten", R"({"instanz":"i","pfad":"a.b","wert":3})");

  ASSERT_EQ(Aufrufe(bett, "ZeigeMeldungAsync").size(), 1u);
  // "warnung" from the protocol arrives at the interface as "Warnung", and the buttons follow the
  // text as separate arguments in their given order.
  EXPECT_EQ(Aufrufe(bett, "ZeigeMeldungAsync")[0].Argumente,
            (std::vector<std::string>{"Warnung", "Sicher?", "Ja", "Nein"}));
  EXPECT_EQ(Aufrufe(bett, "WaehleOrdnerAsync")[0].Argumente, std::vector<std::string>{"Wohin?"});
  // The request named only a title; the second argument is then recorded as an empty string.
  EXPECT_EQ(Aufrufe(bett, "FrageAsync")[0].Argumente, (std::vector<std::string>{"Name?", ""}));
  // Kanal does not wait for the UI thread itself. It can be read here because the Aufrufe calls
  // above have already let the queue run empty.
  EXPECT_EQ(bett.Kanal("Meine"), std::vector<std::string>{"hallo\n"});
  // The notification named no node, which the test interface records as kNichts and so keeps apart
  // from an empty text.
  EXPECT_EQ(Aufrufe(bett, "BaumGeaendert")[0].Argumente,
            (std::vector<std::string>{"baum", TestOberflaeche::kNichts}));
  EXPECT_EQ(Aufrufe(bett, "SetzeStatus")[0].Argumente, (std::vector<std::string>{"s", "läuft"}));
  EXPECT_EQ(aufgaben, std::vector<std::string>{"e1"});
  EXPECT_EQ(daten, std::vector<std::string>{"a.b"});
}

// Zwei Aufgaben einer Erweiterung, eine brauchbar, eine abgelehnt, dazu Einträge ohne Erweiterung
// oder ohne Aufgabe: ein Eintrag und ein Problem, das mit der Erweiterung beginnt.
TEST(HostBehandler, AufgabenUndStartprofileWerdenJeErweiterungGeprueft) {
  // Three building blocks for the answers below: a usable task, one whose empty id makes it
  // unusable, and a usable start profile.
  const std::string gut =
      R"({"id":"bauen","titel":"Bauen","gruppe":"erstellen","programm":"make","argumente":[]})";
  const std::string schlecht = R"({"id":"","titel":"Kaputt","gruppe":"erstellen","programm":"make"})";
  const std::string profil = R"({"id":"lauf","titel":"Lauf","programm":"./a.out","argumente":[]})";
  // The task list has four entries: e1 with the good task, e1 with the bad one, the good task
  // without an extension, and e2 without a task.
  HostTestbett bett(
      {.Antworten =
           R"({"aufgaben/liste":{"aufgaben":[{"erweiterung":"e1","aufgabe":)" + gut +
           R"(},{"erweiterung":"e1","aufgabe":)" + schlecht + R"(},{"aufgabe":)" + gut +
           R"(},{"erweiterung":"e2"}]},"startprofile/liste":{"profile":[{"erweiterung":"e3","profil":)" +
           profil + R"(}]}})"});
  bett.Starte();
  std::vector<std::string> probleme;
  const auto aufgaben =
      bett.anschluss->AufgabenAsync([&](const std::string& p) { probleme.push_back(p); }, std::nullopt)
          .Ergebnis();
  ASSERT_EQ(aufgaben.size(), 1u);
  EXPECT_EQ(aufgaben[0].Erweiterung, "e1");
  EXPECT_EQ(aufgaben[0].Aufgabe->Id, "bauen");
  // Four entries give one task and one problem. The two incomplete entries disappear without a
  // report, as there would be no extension or no task to name.
  ASSERT_EQ(probleme.size(), 1u);
  EXPECT_TRUE(probleme[0].starts_with("e1: ")) << probleme[0];

  // Emptied so that the next check sees only problems from the start profiles.
  probleme.clear();
  const auto profile =
      bett.anschluss->StartprofileAsync([&](const std::string& p) { probleme.push_back(p); }, "e3")
          .Ergebnis();
  // The text after << is evaluated only when the expectation fails, that is, when the list has an
  // element. Otherwise front() on the empty list would be undefined.
  EXPECT_TRUE(probleme.empty()) << probleme.front();
  ASSERT_EQ(profile.size(), 1u);
  EXPECT_EQ(profile[0].Profil->Titel, "Lauf");
  // An empty callback for the problems counts as a missing argument, even though the host is
  // running.
  EXPECT_THROW(bett.anschluss->AufgabenAsync({}, std::nullopt).Ergebnis(), base::ArgumentNullFehler);
}

// For these five answers the task ends with a result that holds either a start or an error text.
// Only missing arguments lead to an exception.
TEST(HostBehandler, DebugAdapterScheitertNie) {
  struct Fall {
    std::string antwort;
    std::string fehler;
    bool start;
  };
  // A null answer and an empty error text both give the standard message, while a text from the
  // host is passed on. A start with neither program nor port is refused with its reason.
  for (const Fall& f : std::vector<Fall>{
           {"null", "Kein Debug-Adapter.", false},
           {R"({"fehler":""})", "Kein Debug-Adapter.", false},
           {R"({"fehler":"Kein lldb."})", "Kein lldb.", false},
           {R"({"start":{"argumente":[]}})",
            "Der Adapter der Erweiterung ist unbrauchbar: weder Programm noch Port", false},
           {R"({"start":{"programm":"/usr/bin/lldb-vscode-14","argumente":[]}})", "", true},
       }) {
    SCOPED_TRACE(f.antwort);
    // Each case needs its own bed, because the answers go into the environment when the bed is
    // built and the host takes them from there.
    HostTestbett bett({.Antworten = R"({"debug/adapter":)" + f.antwort + "}"});
    bett.Starte();
    protocol::DebugKonfiguration k;
    k.Typ = "lldb";
    k.Anfrage = "launch";
    k.Argumente = protocols::RohJson::AusText("{}");
    const auto e = bett.anschluss->DebugAdapterAsync("e", protocols::Verweis<protocol::DebugKonfiguration>(k))
                       .Ergebnis();
    EXPECT_EQ(static_cast<bool>(e.Start), f.start);
    EXPECT_EQ(e.Fehler.value_or(""), f.fehler);
  }
  // This bed is never started: the missing arguments are reported without any host.
  HostTestbett bett;
  EXPECT_THROW(bett.anschluss->DebugAdapterAsync(std::nullopt, nullptr).Ergebnis(), base::ArgumentNullFehler);
}

TEST(HostBehandler, KinderUndInhalt) {
  HostTestbett bett({.Antworten = R"({"baum/kinder":{"knoten":[{"id":"k1","text":"Eins"}]}})"});
  bett.Starte();
  const auto kinder = bett.anschluss->KinderAsync("baum", std::nullopt).Ergebnis();
  ASSERT_EQ(kinder.size(), 1u);
  EXPECT_EQ(kinder[0]->Id, "k1");
  // With an ordinary view name, neither "frage" nor "melde", the replacement host returns its
  // plain content, though no answer was configured for it.
  const auto inhalt = bett.anschluss->InhaltAsync("v", "i", "a").Ergebnis();
  ASSERT_TRUE(inhalt);
  EXPECT_EQ(inhalt->Vxaml, "<Leer/>");

  // A null in place of the child list is a format error here, unlike the debug adapter, where null
  // becomes a message text.
  HostTestbett ohne({.Antworten = R"({"baum/kinder":null})"});
  ohne.Starte();
  EXPECT_THROW(ohne.anschluss->KinderAsync("baum", "k").Ergebnis(), base::FormatFehler);
}

TEST(HostBehandler, MeldungenAnDenHostNurMitVerbindung) {
  HostTestbett bett;
  bett.anschluss->MeldeGeschlossen("vor-dem-start");  // fällt weg
  bett.anschluss->MeldeArbeitsordner("/neu");         // gilt für den Start
  // The start itself names no folder, and the expected host/laden line carries none either, so
  // "/neu" does not show up there.
  bett.Starte({"a"}, std::nullopt);
  protocol::DatenParameter d;
  d.Instanz = "i";
  d.Pfad = "p";
  d.Wert = protocols::RohJson::AusText("3");
  // From here to the noop the order matters, since the channel is compared line by line with the
  // expected list.
  bett.anschluss->MeldeEingabe(d);
  // The three values are, in order, instance, handler and element, as the expected line shows.
  bett.anschluss->MeldeEreignis(protocol::EreignisParameter{"i", "klick", "knopf"});
  bett.anschluss->MeldeGeschlossen("i");
  bett.anschluss->MeldeArbeitsordner(std::nullopt);
  bett.anschluss->MeldeSprachZustand(protocol::SprachZustandParameter{"cpp", "laeuft", ""});
  bett.anschluss->MeldeSprachMeldung(protocol::SprachMeldungParameter{"e", "cpp", "m", std::nullopt});
  bett.anschluss->FuehreAusAsync("noop", {}).Ergebnis();
  // The channel keeps the order of the calls, so once the last notification has shown up, the
  // earlier ones are there too.
  ASSERT_TRUE(bett.WarteAufKanal("ersatz", "sprache/gemeldet"));
  std::vector<std::string> kanal = bett.Kanal("ersatz");
  // Absent values are left out of the JSON: the folder std::nullopt gives "{}" and the missing
  // parameters of sprache/gemeldet have no field, whereas the empty reason stays as "". The line
  // end stands in a literal of its own because a raw string knows no escapes.
  const std::vector<std::string> erwartet{
      R"(host/laden {"erweiterungen":[{"id":"a","ordner":"/erweiterungen/a","einstieg":"a.so"}]})"
      "\n",
      R"(ansicht/eingabe {"instanz":"i","pfad":"p","wert":3})"
      "\n",
      R"(ansicht/ereignis {"instanz":"i","handler":"klick","element":"knopf"})"
      "\n",
      R"(ansicht/geschlossen {"instanz":"i"})"
      "\n",
      "arbeitsbereich/geaendert {}\n",
      R"(sprache/zustand {"sprache":"cpp","zustand":"laeuft","grund":""})"
      "\n",
      R"(sprache/gemeldet {"erweiterung":"e","sprache":"cpp","methode":"m"})"
      "\n",
  };
  // Comparing the whole channel also shows that nothing extra was sent, in particular no line for
  // "vor-dem-start".
  EXPECT_EQ(kanal, erwartet);
}

}  // namespace
}  // namespace velmor::studio::core::test

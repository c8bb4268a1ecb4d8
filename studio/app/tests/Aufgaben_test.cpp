// Aufgaben und Läufe des Hauptfensters über den Ersatz-Host als echtes Kind: das Auffrischen der
// Listen (drei Bitten, eine Auffrischung; zwei nacheinander, nur die spätere gilt; ein Fehler des
// Hosts ändert nichts), die Regel der Gruppen mit und ohne Auswahl, Ergebniszeilen und Statustexte
// echter Läufe von /bin/sh, Abbrechen, das Programme verschont, Programme in „Programm“ und im
// Terminal und das Merken des Startprofils, auch wenn die Einstellungsdatei ein Ordner ist.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "base/JsonSchreiber.h"
#include "base/TempOrdner.h"
#include "base/tests/Orte.h"
#include "base/tests/Umgebung.h"
#include "studio/app/Hauptfenster.h"
#include "studio/app/StartLeiste.h"
#include "studio/app/TerminalFenster.h"
#include "studio/app/tests/Studiolauf.h"
#include "studio/core/BefehlsRegister.h"
#include "studio/core/KontextWerte.h"
#include "ui/controls/items/ComboBox.h"
#include "ui/controls/items/ListBox.h"
#include "ui/controls/windows/Window.h"
#include "ui/core/Zeichenkette.h"

#ifdef VELMOR_ERSATZHOST
namespace velmor::studio::app::test {
namespace {

namespace fs = std::filesystem;

// Splits a tool's output line into named groups: "a.c:3:1: error: kaputt" gives datei "a.c", zeile
// 3, spalte 1, schwere "error" and meldung "kaputt". datei may not contain a colon or begin with
// white space, so a plain line such as "gebaut" is not a hit.
constexpr const char* kMuster =
    R"(^(?P<datei>[^:\s][^:]*):(?P<zeile>\d+):(?P<spalte>\d+): (?P<schwere>error|warning): (?P<meldung>.*)$)";

// KodiereText supplies the quotes and the escaping, so callers pass raw text and the literals
// around it must not add quotes of their own. The title is "T" plus the id, which is why the tests
// expect "Teins" for the task "eins".
std::string Aufgabe(const std::string& id, const std::string& gruppe, const std::string& skript,
                    bool vorgabe = false) {
  return R"({"erweiterung":"e","aufgabe":{"id":)" + base::KodiereText(id) + R"(,"titel":)" +
         base::KodiereText("T" + id) + R"(,"gruppe":)" + base::KodiereText(gruppe) +
         R"(,"programm":"/bin/sh","argumente":["-c",)" + base::KodiereText(skript) +
         R"(],"fehlermuster":[{"regex":)" + base::KodiereText(kMuster) +
         "}],\"vorgabe\":" + (vorgabe ? "true" : "false") + "}}";
}

// Like Aufgabe, but the title is "P" plus the id, so "aus" shows up as "Paus". imTerminal decides
// whether the output is looked for in the channel "Programm" or in a terminal tab.
std::string Profil(const std::string& id, const std::string& skript, bool imTerminal) {
  return R"({"erweiterung":"e","profil":{"id":)" + base::KodiereText(id) + R"(,"titel":)" +
         base::KodiereText("P" + id) + R"(,"programm":"/bin/sh","argumente":["-c",)" +
         base::KodiereText(skript) + R"(],"imTerminal":)" + (imTerminal ? "true" : "false") + "}}";
}

// Takes finished JSON objects from Aufgabe and Profil and joins them unchanged; encoding them
// again would turn them into strings. Empty vectors give empty lists, which is still a valid
// answer and not an error of the host.
std::string Antworten(const std::vector<std::string>& aufgaben, const std::vector<std::string>& profile) {
  std::string a, p;
  for (const auto& x : aufgaben)
    a += (a.empty() ? "" : ",") + x;
  for (const auto& x : profile)
    p += (p.empty() ? "" : ",") + x;
  return R"({"aufgaben/liste":{"aufgaben":[)" + a + R"(]},"startprofile/liste":{"profile":[)" + p + "]}}";
}

// Die IDE über einem leeren Arbeitsordner mit dem Ersatz-Host, der antwortet, was der Test sagt.
// Die Auswahl beantwortet der Test über antwort; jede Frage wird mitgeschrieben.
struct Aufgabenlauf {
  // The order of the members matters: they are built from top to bottom, and lauf needs the path
  // of arbeit and both environment variables in place before it starts. They are destroyed in
  // reverse, so lauf ends before the folder and the variables go.
  base::TempOrdner arbeit{"studio-aufgaben"};
  base::test::Umgebung antworten;
  base::test::Umgebung leise{"VELMOR_ERSATZHOST_LEISE", "1"};
  Studiolauf lauf;
  std::vector<std::string> fragen;
  // Zero-based row for the next choice. It stays set after use and would answer later dialogs too,
  // so a test resets it when those are to be cancelled again.
  std::optional<std::int32_t> antwort;

  // vorher runs inside the initialiser of lauf, when the folder exists but the IDE has not
  // started; files it puts there are present from the start.
  explicit Aufgabenlauf(const std::string& json, std::function<void(const fs::path&)> vorher = {})
      : antworten("VELMOR_ERSATZHOST_ANTWORTEN", json), lauf([&] {
          if (vorher)
            vorher(arbeit.Pfad());
          return Studiolauf::Vorbereitung()
              .Mit({arbeit.Pfad().string()})
              .Host(base::test::Gebaut(VELMOR_ERSATZHOST));
        }()) {
    // ASSERT_TRUE contains a return and cannot be used in a constructor, so a failed start is
    // recorded here and the test runs on.
    EXPECT_TRUE(lauf.Gestartet());
  }
  // Beantwortet eine offene Auswahl wie ein Benutzer: Titel und Zeilen gehen nach fragen, dann die
  // Zeile aus antwort und „Gehe zu“, ohne antwort „Abbrechen“.
  void BeantworteAuswahl() {
    // Fuehre calls this on each turn of its waiting loop, so finding no open dialog is the normal
    // case and not an error.
    const auto d = lauf.OffenerDialog();
    if (!d)
      return;
    auto* liste = Studiolauf::Finde<ui::ListBox>(d->Content().get(), [](const ui::ListBox&) { return true; });
    ASSERT_NE(liste, nullptr);
    std::string frage = d->Title();
    for (std::int32_t i = 0; i < liste->Items().Count(); ++i) {
      // A row that holds no string is written down as "?", so it shows up in the comparison
      // instead of being dereferenced as null. A full entry reads "Neu erstellen|Tn1 (n1)|Tn2
      // (n2)".
      const std::string* zeile = ui::Zeichenkette::TextVon(liste->Items()[i].get());
      frage += "|" + (zeile ? *zeile : std::string("?"));
    }
    fragen.push_back(frage);
    if (antwort)
      liste->SetSelectedIndex(*antwort);
    EXPECT_TRUE(lauf.Antworte(antwort ? "Gehe zu" : "Abbrechen"));
  }
  Hauptfenster& F() { return lauf.Fenster(); }
  // A missing key and a value of another type both count as false, so EXPECT_FALSE on this does
  // not prove that the key was ever set.
  bool Schluessel(const std::string& s) {
    const auto w = F().Kontext().Lies(s);
    return w && std::holds_alternative<bool>(*w) && std::get<bool>(*w);
  }
  // Führt einen Befehl aus und wartet auf sein Ende.
  void Fuehre(const std::string& id, std::vector<std::string> argumente = {}) {
    // The command may wait for a dialog before it can finish, so the answer has to be given from
    // within the waiting condition. A timeout leaves just this method: the failure is recorded,
    // but the calling test continues.
    auto a = F().Befehle().AusfuehrenAsync(id, std::move(argumente));
    ASSERT_TRUE(lauf.BisFertig([&] {
      BeantworteAuswahl();
      return a.IstFertig();
    })) << id;
    a.Ergebnis();
  }
  // Expects the text to end in a line break and drops that first: "a\nb\n" becomes "a\nb" and
  // gives "b". With a single line rfind returns npos, and npos + 1 wraps to 0, so the whole line
  // comes back. An empty channel gives "".
  std::string LetzteZeile(const std::string& kanal) {
    std::string text = lauf.Ausgabe().Text(kanal);
    if (!text.empty())
      text.pop_back();
    return text.substr(text.rfind('\n') + 1);
  }
};

TEST(Aufgaben, AuffrischenUndHostfehler) {
  // Complete except for its empty id: it must cause a warning and must not appear among the tasks.
  // The choice further down therefore lists "Teins (eins)" alone.
  const std::string kaputt =
      R"({"erweiterung":"e","aufgabe":{"id":"","titel":"K","gruppe":"erstellen","programm":"x"}})";
  Aufgabenlauf a(Antworten({Aufgabe("eins", "erstellen", "true"), kaputt}, {Profil("p", "true", false)}));
  // The lists arrive from the host after the start. The one profile in the bar is the sign that
  // they are there; checking the keys earlier would read the state before the refresh.
  ASSERT_TRUE(a.lauf.BisFertig([&] { return a.F().Startleiste().Profile().size() == 1; }));
  EXPECT_TRUE(a.Schluessel("aufgaben.erstellen"));
  EXPECT_FALSE(a.Schluessel("aufgaben.testen"));
  EXPECT_TRUE(a.Schluessel("aufgaben.vorhanden"));
  EXPECT_TRUE(a.Schluessel("startprofile"));
  EXPECT_FALSE(a.Schluessel("aufgabeLaeuft"));
  EXPECT_EQ(a.F().Startleiste().Gewaehlt()->Profil->Id, "p");
  const std::string warnungen = a.lauf.Ausgabe().Text("Erweiterungen");
  EXPECT_TRUE(warnungen.starts_with("e: ")) << warnungen;

  // Drei Bitten vor dem Lauf des Dispatchers: eine Auffrischung. Dieselbe Warnung steht nur einmal.
  const auto vorher = a.F().Auffrischungen();
  for (int i = 0; i < 3; ++i)
    a.F().PlaneAufgaben();
  a.lauf.Pumpe();
  EXPECT_EQ(a.F().Auffrischungen(), vorher + 1);
  // Zwei Auffrischungen, die zweite beginnt, während die erste läuft: nur die spätere füllt die Leiste.
  int gefuellt = 0;
  auto abo = a.F().Startleiste().Auswahl()->Items().CollectionChanged().Abonniere(
      [&](const ui::INotifyCollectionChanged&, const ui::NotifyCollectionChangedEventArgs& e) {
        // The comparison adds 1 for a Reset and 0 for other changes, so the counter tells how
        // often the list was refilled as a whole.
        gefuellt += e.Action == ui::NotifyCollectionChangedAction::Reset;
      });
  auto erste = a.F().AktualisiereAufgabenAsync();
  auto zweite = a.F().AktualisiereAufgabenAsync();
  ASSERT_TRUE(a.lauf.BisFertig([&] { return erste.IstFertig() && zweite.IstFertig(); }));
  EXPECT_EQ(gefuellt, 1);
  // Each refresh meets the broken task again, yet the text equals the one saved at the beginning,
  // so the known warning was not repeated.
  EXPECT_EQ(a.lauf.Ausgabe().Text("Erweiterungen"), warnungen);

  // Eine Aufgabe ohne Gruppe fragt immer, auch wenn es nur eine gibt.
  a.Fuehre("aufgaben.ausfuehren");
  EXPECT_EQ(a.fragen, std::vector<std::string>{"Aufgabe ausführen|Teins (eins)"});
  a.Fuehre("aufgaben.ausfuehren", {"e", "gibtsnicht"});
  EXPECT_EQ(a.F().Hauptstatus(), "Die Aufgabe „gibtsnicht“ gibt es nicht.");
  // Das Manifest sperrt „test.alle“ ohne Testaufgabe; der Weg dahinter sagt es trotzdem.
  auto testen = a.F().ErstelleAsync("testen");
  ASSERT_TRUE(a.lauf.BisFertig([&] { return testen.IstFertig(); }));
  EXPECT_EQ(a.F().Hauptstatus(), "Keine Aufgabe für „Testen“.");
  a.Fuehre("starten.profilWaehlen", {"e", "fehlt"});
  EXPECT_EQ(a.F().Hauptstatus(), "Das Startprofil gibt es nicht.");
  a.Fuehre("starten.profilWaehlen");
  EXPECT_EQ(a.fragen.back(), "Startprofil wählen|Pp");
  EXPECT_EQ(a.F().Startleiste().Gewaehlt()->Profil->Id, "p");
}

TEST(Aufgaben, HostfehlerAendertNichts) {
  // A string stands where an object with the list belongs; this is how the test has the substitute
  // host answer both requests with an error.
  Aufgabenlauf a(R"({"aufgaben/liste":"fehler","startprofile/liste":"fehler"})");
  // This key and the profile "q" are set by hand so that "unchanged" can be told from "empty": a
  // refresh that cleared the lists on an error would remove both.
  a.F().Kontext().Setze("aufgaben.vorhanden", true);
  protocol::Startprofil q;
  q.Id = "q";
  q.Titel = "Q";
  a.F().Startleiste().Setze(std::vector{StartLeiste::Eintrag{"x", q}}, std::nullopt);
  auto auffrischung = a.F().AktualisiereAufgabenAsync();
  ASSERT_TRUE(a.lauf.BisFertig([&] { return auffrischung.IstFertig(); }));
  // The host's error must not surface as a failed task, and the three channels checked below stay
  // empty as well.
  EXPECT_TRUE(auffrischung.IstErfolgreich());
  EXPECT_TRUE(a.Schluessel("aufgaben.vorhanden"));
  ASSERT_EQ(a.F().Startleiste().Profile().size(), 1u);
  auto erstellen = a.F().ErstelleAsync("erstellen");
  ASSERT_TRUE(a.lauf.BisFertig([&] { return erstellen.IstFertig(); }));
  EXPECT_TRUE(erstellen.IstErfolgreich());
  EXPECT_EQ(a.lauf.Ausgabe().Text("Erweiterungen"), "");
  EXPECT_EQ(a.lauf.Ausgabe().Text("Allgemein"), "");
  EXPECT_EQ(a.lauf.Ausgabe().Text("Erstellen"), "");
  a.F().Startleiste().Setze(std::nullopt, std::nullopt);
  auto starten = a.F().StarteOhneDebuggenAsync();
  ASSERT_TRUE(a.lauf.BisFertig([&] { return starten.IstFertig(); }));
  EXPECT_EQ(a.F().Hauptstatus(), "Kein Startprofil.");
}

TEST(Aufgaben, GruppenErgebnisseUndAbbrechen) {
  Aufgabenlauf a(Antworten(
      {Aufgabe("vorgabe", "erstellen", "echo gebaut", true), Aufgabe("zweite", "erstellen", "true"),
       Aufgabe("n1", "neuErstellen", "true"), Aufgabe("n2", "neuErstellen", "true"),
       Aufgabe("warn", "testen", "echo 'a.c:1:1: warning: w1'; echo 'a.c:2:1: warning: w2' >&2; exit 0"),
       Aufgabe("eins", "bereinigen", "exit 1"),
       Aufgabe("fehler", "erstellen", "echo 'a.c:3:1: error: kaputt'; exit 2"),
       Aufgabe("anders", "sonstige", "sleep 0.3; echo fertig"), Aufgabe("lang", "erstellen", "sleep 30")},
      {Profil("prog", "sleep 30", false)}));
  ASSERT_TRUE(a.lauf.BisFertig([&] { return a.F().Startleiste().Profile().size() == 1; }));

  // Die Vorgabe läuft ohne Frage, ihre Zeile steht vor der Ergebniszeile.
  a.Fuehre("erstellen.erstellen");
  // Four tasks belong to "erstellen", but one is marked as vorgabe, and that settles the choice
  // without a dialog.
  EXPECT_TRUE(a.fragen.empty());
  EXPECT_EQ(
      a.lauf.Ausgabe().Text("Erstellen"),
      "------ Erstellen gestartet: Tvorgabe ------\ngebaut\n========== Erstellen: erfolgreich ==========\n");
  // Zwei ohne Vorgabe: die Frage mit dem Wort der Gruppe; abgebrochen läuft nichts.
  a.Fuehre("erstellen.neu");
  EXPECT_EQ(a.fragen, std::vector<std::string>{"Neu erstellen|Tn1 (n1)|Tn2 (n2)"});
  // This is still the closing line of the previous run, which shows that the cancelled choice
  // wrote nothing after it.
  EXPECT_EQ(a.LetzteZeile("Erstellen"), "========== Erstellen: erfolgreich ==========");
  // Die zweite Zeile gewählt: die zweite Aufgabe läuft.
  a.antwort = 1;
  a.Fuehre("erstellen.neu");
  a.antwort.reset();
  EXPECT_EQ(a.fragen.size(), 2u);
  EXPECT_NE(a.lauf.Ausgabe().Text("Erstellen").find("------ Neu erstellen gestartet: Tn2 ------\n"),
            std::string::npos);
  EXPECT_EQ(a.LetzteZeile("Erstellen"), "========== Neu erstellen: erfolgreich ==========");

  int fehlerliste = 0;
  a.F().FehlerlisteHaken = [&] { ++fehlerliste; };
  // An empty Aufgabe runs the command without arguments; otherwise the extension "e" and the id
  // are passed, which avoids the choice. Fehlerliste is the expected number of calls to the hook:
  // 1 for the run with a matched error, 0 for warnings alone and for "exit 1" without a matching
  // line. The second warning of "warn" goes to stderr and counts too, hence "2 Warnungen".
  struct Fall {
    std::string Befehl, Aufgabe, Zeile, Status;
    int Fehlerliste;
  } faelle[] = {
      {"test.alle", "", "========== Testen: erfolgreich, 2 Warnungen ==========", "Testen erfolgreich", 0},
      {"erstellen.bereinigen", "",
       "========== Bereinigen: fehlgeschlagen ==========", "Bereinigen fehlgeschlagen", 0},
      {"aufgaben.ausfuehren", "fehler",
       "========== Erstellen: fehlgeschlagen, 1 Fehler ==========", "Erstellen fehlgeschlagen (1 Fehler)", 1},
      {"aufgaben.ausfuehren", "anders", "========== Aufgabe: erfolgreich ==========", "Aufgabe erfolgreich",
       0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Befehl + " " + f.Aufgabe);
    fehlerliste = 0;
    std::vector<std::string> argumente;
    if (!f.Aufgabe.empty())
      argumente = {"e", f.Aufgabe};
    // Started directly and not through Fuehre, because the case "anders" has to look at the state
    // while the task is running. Its "sleep 0.3" keeps it alive long enough for that.
    auto lauf = a.F().Befehle().AusfuehrenAsync(f.Befehl, argumente);
    if (f.Aufgabe == "anders") {
      ASSERT_TRUE(a.lauf.BisFertig([&] { return a.F().LaufendeAufgaben() == 1; }));
      EXPECT_EQ(a.F().Hauptstatus(), "Aufgabe wird ausgeführt: Tanders");
      EXPECT_TRUE(a.Schluessel("aufgabeLaeuft"));
    }
    ASSERT_TRUE(a.lauf.BisFertig([&] { return lauf.IstFertig(); }));
    lauf.Ergebnis();
    EXPECT_EQ(a.LetzteZeile("Erstellen"), f.Zeile);
    EXPECT_EQ(a.F().Hauptstatus(), f.Status);
    EXPECT_EQ(fehlerliste, f.Fehlerliste);
    EXPECT_FALSE(a.Schluessel("aufgabeLaeuft"));
  }
  EXPECT_NE(a.lauf.Ausgabe().Text("Erstellen").find("------ Aufgabe gestartet: Tanders ------\nfertig\n"),
            std::string::npos);

  // Abbrechen trifft die Aufgabe, nicht das Programm, das daneben läuft.
  a.Fuehre("starten.ohneDebuggen");
  ASSERT_EQ(a.F().LaufendeProgramme(), 1u);
  auto lang = a.F().Befehle().AusfuehrenAsync("aufgaben.ausfuehren", {"e", "lang"});
  // Cancelling has to wait until the task is really running; sent earlier, it might find nothing
  // to cancel.
  ASSERT_TRUE(a.lauf.BisFertig([&] { return a.Schluessel("aufgabeLaeuft"); }));
  a.Fuehre("erstellen.abbrechen");
  ASSERT_TRUE(a.lauf.BisFertig([&] { return lang.IstFertig(); }));
  EXPECT_EQ(a.LetzteZeile("Erstellen"), "========== Erstellen: abgebrochen ==========");
  EXPECT_EQ(a.F().Hauptstatus(), "Erstellen abgebrochen");
  EXPECT_EQ(a.F().LaufendeProgramme(), 1u);
  // The start line is still the last one in the channel, so no "beendet" line has followed: the
  // program outlived the cancelling.
  EXPECT_EQ(a.LetzteZeile("Programm"), "------ Pprog wird gestartet ------");
}

TEST(Aufgaben, ProgrammeUndGemerktesProfil) {
  Aufgabenlauf a(
      Antworten({}, {Profil("aus", "echo läuft; exit 4", false), Profil("term", "echo im Terminal", true)}));
  ASSERT_TRUE(a.lauf.BisFertig([&] { return a.F().Startleiste().Profile().size() == 2; }));
  a.Fuehre("starten.ohneDebuggen");
  EXPECT_EQ(a.F().Hauptstatus(), "„Paus“ gestartet");
  // The line with the exit code belongs to the end of the program, so the channel is compared
  // after the count of running programs is back at 0.
  ASSERT_TRUE(a.lauf.BisFertig([&] { return a.F().LaufendeProgramme() == 0; }));
  EXPECT_EQ(a.lauf.Ausgabe().Text("Programm"),
            "------ Paus wird gestartet ------\nläuft\n------ Paus beendet (Code 4) ------\n");

  // Die Einstellungsdatei des Arbeitsbereichs wird ein Ordner: Merken scheitert mit einer Zeile,
  // die Wahl gilt trotzdem.
  fs::create_directories(a.arbeit.Pfad() / ".vmstudio" / "einstellungen.json");
  a.Fuehre("starten.profilWaehlen", {"e", "term"});
  EXPECT_EQ(a.F().Startleiste().Gewaehlt()->Profil->Id, "term");
  const std::string allgemein = a.lauf.Ausgabe().Text("Allgemein");
  EXPECT_NE(allgemein.find("Die Einstellungen liessen sich nicht speichern: "), std::string::npos)
      << allgemein;
  a.Fuehre("starten.ohneDebuggen");
  // Must be an ASSERT, as the next line reads element 0.
  ASSERT_EQ(a.F().Terminal()->Reiter().size(), 1u);
  const auto reiter = a.F().Terminal()->Reiter()[0];
  EXPECT_EQ(reiter->Titel(), "Pterm");
  ASSERT_TRUE(a.lauf.BisFertig([&] { return reiter->Beendet(); }));
  EXPECT_NE(reiter->Text().find("im Terminal"), std::string::npos);
  // Same text as before the second start: a program in the terminal leaves no lines in "Programm".
  EXPECT_EQ(a.lauf.Ausgabe().Text("Programm"),
            "------ Paus wird gestartet ------\nläuft\n------ Paus beendet (Code 4) ------\n");
}

}  // namespace
}  // namespace velmor::studio::app::test
#endif

namespace velmor::studio::app::test {
namespace {

// Stands outside the #ifdef and needs no host, so it also runs in builds without
// VELMOR_ERSATZHOST. The group names are matched exactly: "Erstellen" with a capital letter falls
// back to "Aufgabe", just like an unknown or absent group.
TEST(Aufgaben, WortUndZahlen) {
  struct Fall {
    std::optional<std::string> Gruppe;
    std::string Wort;
  } worte[] = {{"erstellen", "Erstellen"}, {"neuErstellen", "Neu erstellen"}, {"bereinigen", "Bereinigen"},
               {"testen", "Testen"},       {"sonstige", "Aufgabe"},           {"Erstellen", "Aufgabe"},
               {std::nullopt, "Aufgabe"}};
  for (const Fall& f : worte)
    EXPECT_EQ(Hauptfenster::Wort(f.Gruppe), f.Wort) << f.Gruppe.value_or("(keine)");
  // Text begins with a comma because it is appended to the result word, as in "erfolgreich, 2
  // Warnungen". A count of zero is left out, errors come before warnings, and "Warnung" has a
  // singular while "Fehler" reads the same for both.
  struct Zahl {
    std::int32_t Fehler, Warnungen;
    std::string Text;
  } zahlen[] = {{0, 0, ""}, {3, 1, ", 3 Fehler, 1 Warnung"}, {0, 2, ", 2 Warnungen"}, {1, 0, ", 1 Fehler"}};
  for (const Zahl& z : zahlen) {
    core::AufgabenLauf lauf;
    lauf.Fehler = z.Fehler;
    lauf.Warnungen = z.Warnungen;
    EXPECT_EQ(Hauptfenster::Zahlen(lauf), z.Text);
  }
}

TEST(Aufgaben, HoechstensTausendWarnungenJeFenster) {
  Studiolauf lauf(Studiolauf::Vorbereitung().Ungezeigt());
  // The duplicate must not use up a place: "e: doppelt" counts once, then "e: 0" to "e: 998" fill
  // the remaining 999 of the 1000 places, and "e: 999" to "e: 1004" are dropped.
  std::vector<std::string> warnungen = {"e: doppelt", "e: doppelt"};
  for (int i = 0; i < 1005; ++i)
    warnungen.push_back("e: " + std::to_string(i));
  lauf.Fenster().MeldeAufgabenFehler(warnungen);
  // The limit holds across calls: "e: doppelt" and "e: 5" are already known, and "e: neu" is new
  // but finds no place left.
  lauf.Fenster().MeldeAufgabenFehler({"e: doppelt", "e: 5", "e: neu"});
  const std::string text = lauf.Ausgabe().Text("Erweiterungen");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1000);
  EXPECT_TRUE(text.starts_with("e: doppelt\ne: 0\n"));
  EXPECT_TRUE(text.ends_with("e: 998\n"));
}

}  // namespace
}  // namespace velmor::studio::app::test

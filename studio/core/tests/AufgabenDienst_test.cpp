/*
 * Runs real shell scripts through the task service and checks the lines, exit codes, counters and
 * diagnostics that come out. Skript builds a task, and Umgebung ties the service to a UI thread,
 * an output, a diagnostics store and a temporary workspace. A run hands its result to the caller
 * directly, while its finish reaches the output by way of the UI thread, so Laufe waits for both.
 * Where time limits matter, the service gets a clock the test moves by hand; the waiting helpers
 * go by real time.
 */
#include "studio/core/AufgabenDienst.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "base/Fehler.h"
#include "base/TempOrdner.h"
#include "protocols/Dateiuri.h"
#include "studio/core/tests/TestOberflaeche.h"

namespace velmor::studio::core {
namespace {

using namespace std::chrono_literals;
using test::TestAufgabenAusgabe;
using test::TestUiThread;

protocol::Aufgabe Skript(std::string id, std::string skript, std::vector<std::string> muster = {},
                         std::vector<std::string> weitere = {}) {
  protocol::Aufgabe a;
  a.Id = std::move(id);
  a.Titel = "t";
  a.Gruppe = "erstellen";
  a.Programm = "sh";
  // The second sh becomes $0, so the first entry of weitere arrives as $1.
  std::vector<protocols::Textwert> argumente = {"-c", std::move(skript), "sh"};
  for (auto& w : weitere)
    argumente.emplace_back(std::move(w));
  a.Argumente = protocols::Feld<protocols::Textwert>(std::move(argumente));
  std::vector<protocols::Verweis<protocol::Fehlermuster>> m;
  for (auto& t : muster)
    m.emplace_back(protocol::Fehlermuster{std::move(t), {}});
  a.Fehlermuster = protocols::Feld<protocols::Verweis<protocol::Fehlermuster>>(std::move(m));
  return a;
}

// Wartet, bis die Ausgabe n Läufe als fertig gesehen hat; Fertig kommt über den UI-Thread.
bool WarteAufFertig(const TestAufgabenAusgabe& ausgabe, std::size_t n = 1) {
  const auto frist = std::chrono::steady_clock::now() + 20s;
  while (ausgabe.FertigAufrufe().size() < n) {
    if (std::chrono::steady_clock::now() > frist)
      return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

// Tot oder nur noch ein Zombie, den bloß noch niemand abgeholt hat.
bool IstZombie(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The command name stands in brackets and may itself contain brackets or spaces, so the last one
  // counts. In 123 (sleep) Z 1 it is at index 10 and the state letter at 12.
  const auto klammer = text.rfind(')');
  return klammer != std::string::npos && klammer + 2 < text.size() && text[klammer + 2] == 'Z';
}

bool ProzessWeg(pid_t pid) {
  const auto frist = std::chrono::steady_clock::now() + 20s;
  // Signal 0 only tests whether the pid exists. It succeeds for a zombie too, hence the second
  // check, and an error other than ESRCH counts as still alive.
  while ((::kill(pid, 0) == 0 || errno != ESRCH) && !IstZombie(pid)) {
    if (std::chrono::steady_clock::now() > frist)
      return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

// Members go in reverse order, so the service is destroyed before the store, folder and output it
// works with. ordner has to precede arbeitsbereich, which starts out as its path.
struct Umgebung {
  explicit Umgebung(const base::IUhr& uhr = base::Systemuhr())
      : dienst(
            diagnosen, [this] { return arbeitsbereich; }, uhr) {}
  // Die Ausgabe geht erst, wenn der UI-Thread nichts mehr von ihr abarbeitet.
  ~Umgebung() { ui.WarteBisLeer(); }

  // laeufe counts the runs started here and nothing else. A test that calls FuehreAusAsync itself
  // has to wait with its own number.
  AufgabenLauf Laufe(const protocol::Aufgabe& a, std::stop_token abbruch = {}) {
    auto lauf = dienst.FuehreAusAsync(a, ausgabe, std::move(abbruch));
    AufgabenLauf ergebnis = std::move(lauf).Ergebnis();
    EXPECT_TRUE(WarteAufFertig(ausgabe, ++laeufe));
    EXPECT_EQ(ausgabe.FertigAufrufe().back(), ergebnis);
    return ergebnis;
  }

  std::string Pfad(const std::string& name) const { return *arbeitsbereich + "/" + name; }

  TestUiThread ui;
  TestAufgabenAusgabe ausgabe{ui};
  DiagnosenSammlung diagnosen;
  base::TempOrdner ordner;
  std::optional<std::string> arbeitsbereich = ordner.Pfad().string();
  AufgabenDienst dienst;
  std::size_t laeufe = 0;
};

// A program that cannot be started gives an ordinary result without an exit code and one line of
// output, not an exception.
TEST(AufgabenDienst, ProgrammFehlt) {
  Umgebung u;
  auto a = Skript("fehlt", "");
  a.Programm = "velmor-gibt-es-nicht";
  const auto lauf = u.Laufe(a);
  EXPECT_EQ(lauf.Code, std::nullopt);
  EXPECT_FALSE(lauf.Erfolgreich());
  EXPECT_FALSE(lauf.Abgebrochen);
  ASSERT_EQ(u.ausgabe.Zeilen().size(), 1u);
  EXPECT_TRUE(u.ausgabe.Zeilen()[0].starts_with("„velmor-gibt-es-nicht“ liess sich nicht starten: "))
      << u.ausgabe.Zeilen()[0];
  EXPECT_EQ(u.dienst.Laufend("fehlt"), 0u);

  // Ein eigenes Muster, das RE2 ablehnt, lässt den Lauf vor dem Start fehlschlagen.
  auto falsch = Skript("falsch", "echo nie", {"(?<meldung>(a)\\1)"});
  // RE2 has no backreferences, so it refuses \1. The unchanged line count shows that the script
  // printed nothing.
  EXPECT_THROW(u.dienst.FuehreAusAsync(falsch, u.ausgabe).Ergebnis(), base::ArgumentFehler);
  EXPECT_EQ(u.ausgabe.Zeilen().size(), 1u);
}

// A lone CR ends a line as well: zwei\r and then drei give two lines, while eins\r with \n in the
// next block is one line end and leaves no empty line.
TEST(AufgabenDienst, ZeilenAusEinemEchtenRohr) {
  Umgebung u;
  // Die Pausen trennen die Lesevorgänge: CR und LF, eine UTF-8-Folge und lange Zeilen fallen auf
  // zwei Blöcke.
  const auto lauf = u.Laufe(Skript("zeilen", R"(
printf 'eins\r'; sleep 0.05; printf '\nzwei\r'; sleep 0.05; printf 'drei\n'
printf 'vier\342\202'; sleep 0.05; printf '\254\n'
printf 'kaputt\377\n' >&2
head -c 20000 /dev/zero | tr '\0' x; sleep 0.05; head -c 3000 /dev/zero | tr '\0' y; echo
printf 'ohne Ende'
exit 3)"));
  EXPECT_EQ(lauf.Code, 3);
  EXPECT_FALSE(lauf.Erfolgreich());
  auto zeilen = u.ausgabe.Zeilen();
  // stdout und stderr kommen nebeneinander; die Folge gilt je Strom.
  auto kaputt = std::find(zeilen.begin(), zeilen.end(), "kaputt\xef\xbf\xbd");
  ASSERT_NE(kaputt, zeilen.end());
  zeilen.erase(kaputt);
  const std::vector<std::string> erwartet = {
      "eins", "zwei", "drei", "vier€", std::string(16384, 'x') + "…", "ohne Ende"};
  EXPECT_EQ(zeilen, erwartet);
}

TEST(AufgabenDienst, DrosselJeMinute) {
  base::Testuhr uhr;
  AufgabenDienst::Drossel d(uhr);
  for (int i = 0; i < 10000; ++i)
    ASSERT_TRUE(d.Durch());
  // The 10001st call in the same minute is refused. The notice is due once per exhausted minute,
  // however many lines follow.
  EXPECT_FALSE(d.Durch());
  EXPECT_TRUE(d.HinweisFaellig());
  EXPECT_FALSE(d.Durch());
  EXPECT_FALSE(d.HinweisFaellig());
  // At 59999 ms the old minute still holds; 1 ms later a full new allowance begins. That call
  // already uses one of the 10000, so the loop below starts at 1.
  uhr.Vergehe(59999ms);
  EXPECT_FALSE(d.Durch());
  uhr.Vergehe(1ms);
  EXPECT_TRUE(d.Durch());
  for (int i = 1; i < 10000; ++i)
    ASSERT_TRUE(d.Durch());
  EXPECT_FALSE(d.Durch());
  EXPECT_TRUE(d.HinweisFaellig());
}

TEST(AufgabenDienst, FlutVon10001ZeilenInEinerMinute) {
  base::Testuhr uhr;
  Umgebung u(uhr);
  base::TempOrdner ordner;
  const std::string marke = (ordner.Pfad() / "weiter").string();
  // Die 10001. Zeile ist ein Treffer: ausgelassen, aber gelesen. Ihr Hinweis zeigt dem Test, dass
  // die Flut durch ist; dann wartet das Skript, bis die Uhr in der nächsten Minute steht.
  auto lauf =
      u.dienst.FuehreAusAsync(Skript("flut", R"(seq 1 10000; echo 'a.ts(1,1): error TS1: nach der Grenze'
while [ ! -e "$1" ]; do sleep 0.01; done; echo weiter)",
                                     {"$tsc"}, {marke}),
                              u.ausgabe);
  ASSERT_TRUE(u.ausgabe.WarteAufZeilen(10001));
  // The clock has to move before the file appears, or weiter could arrive in the exhausted minute
  // and be left out.
  uhr.Vergehe(60s);
  std::ofstream(marke).put('x');
  const auto ergebnis = std::move(lauf).Ergebnis();
  ASSERT_TRUE(WarteAufFertig(u.ausgabe));
  const auto zeilen = u.ausgabe.Zeilen();
  ASSERT_EQ(zeilen.size(), 10002u);
  EXPECT_EQ(zeilen[9999], "10000");
  EXPECT_EQ(zeilen[10000], AufgabenDienst::Drossel::Hinweis());
  EXPECT_EQ(zeilen[10001], "weiter");
  // Ausgelassene Zeilen werden trotzdem gelesen.
  EXPECT_EQ(ergebnis.Fehler, 1);
  EXPECT_EQ(u.diagnosen.Von(u.Pfad("a.ts")).size(), 1u);
}

TEST(AufgabenDienst, Code0MitFehlernUndDiagnosenErstAmEnde) {
  Umgebung u;
  // A source is named by group and id. The run replaces what its own source held and leaves the
  // other one alone.
  u.diagnosen.SetzeQuelle("erstellen:bau",
                          std::vector{SprachDiagnose{"/alt.ts", "", {}, {}, {}, "vom letzten Lauf"}});
  u.diagnosen.SetzeQuelle("erstellen:andere",
                          std::vector{SprachDiagnose{"/alt.ts", "", {}, {}, {}, "bleibt"}});
  std::size_t meldungen = 0;
  auto abo = u.diagnosen.Geaendert().Abonniere([&](const std::string&) { ++meldungen; });
  const auto lauf = u.Laufe(Skript("bau", R"(
echo 'src/a.ts(3,7): error TS2304: Cannot find name.'
echo 'src/a.ts(3,7): error TS2304: Cannot find name.' >&2
echo 'src/b.ts:1:2 - warning TS6133: unused'
echo 'lib.ts(1,1): message TS6: zählt weder als Fehler noch als Warnung'
exit 0)",
                                   {"$tsc"}));
  EXPECT_TRUE(lauf.Erfolgreich());
  EXPECT_EQ(lauf.Code, 0);
  // The same finding on stdout and stderr counts once, and an error does not turn exit code 0 into
  // a failure.
  EXPECT_EQ(lauf.Fehler, 1);
  EXPECT_EQ(lauf.Warnungen, 1);
  EXPECT_EQ(u.diagnosen.Von(u.Pfad("src/a.ts")).size(), 1u);
  EXPECT_EQ(u.diagnosen.Von(protocols::Dateiuri::Von(u.Pfad("src/b.ts")))[0].Sprache, "erstellen:bau");
  const auto alt = u.diagnosen.Von("/alt.ts");
  ASSERT_EQ(alt.size(), 1u);
  EXPECT_EQ(alt[0].Meldung, "bleibt");
  // Eine Meldung beim Leeren am Anfang, drei für die Dateien am Ende.
  EXPECT_EQ(meldungen, 4u);
  // One each for src/a.ts, src/b.ts and lib.ts plus the entry of the other source. The message
  // line is stored although neither counter includes it.
  EXPECT_EQ(u.diagnosen.Anzahl(), 4u);
}

// The background sleep inherits the write ends of the pipes, so they give no end of file for 60 s
// after the shell exits. A run that waited for it would miss the 30 s bound.
TEST(AufgabenDienst, EnkelHaeltDieRohreOffen) {
  Umgebung u;
  const auto vorher = std::chrono::steady_clock::now();
  const auto lauf = u.Laufe(Skript("enkel", "sleep 60 & echo $!; echo fertig"));
  EXPECT_LT(std::chrono::steady_clock::now() - vorher, 30s);
  EXPECT_EQ(lauf.Code, 0);
  const auto zeilen = u.ausgabe.Zeilen();
  ASSERT_EQ(zeilen.size(), 2u);
  EXPECT_EQ(zeilen[1], "fertig");
  const pid_t enkel = std::stoi(zeilen[0]);
  // Success shows that the grandchild survived the run; the signal also clears it away.
  EXPECT_EQ(::kill(enkel, SIGKILL), 0);
}

TEST(AufgabenDienst, FristDerRohreLaeuftAufDerUhrDesDienstes) {
  base::Testuhr uhr;
  Umgebung u(uhr);
  auto lauf = u.dienst.FuehreAusAsync(Skript("enkel", "sleep 60 & echo $!; echo fertig"), u.ausgabe);
  ASSERT_TRUE(u.ausgabe.WarteAufZeilen(2));
  // Steht die Uhr, wartet der Lauf auf die Rohre, wie lange es auch dauert.
  EXPECT_FALSE(lauf.Warte(std::chrono::steady_clock::now() + 300ms));
  base::Dauer vergangen{};
  // Small steps, each with a short real wait, let the run react soon after the limit, so the clock
  // does not run far ahead. At most 100 s pass on it.
  for (int i = 0; i < 1000 && !lauf.IstFertig(); ++i) {
    uhr.Vergehe(100ms);
    vergangen += 100ms;
    lauf.Warte(std::chrono::steady_clock::now() + 5ms);
  }
  ASSERT_TRUE(lauf.IstFertig());
  EXPECT_GE(vergangen, 2s);
  EXPECT_EQ(lauf.Ergebnis().Code, 0);
  EXPECT_EQ(::kill(std::stoi(u.ausgabe.Zeilen()[0]), SIGKILL), 0);
}

TEST(AufgabenDienst, AbbruchToetetDenProzessbaum) {
  Umgebung u;
  std::stop_source abbruch;
  auto lauf =
      u.dienst.FuehreAusAsync(Skript("baum", "sleep 60 & echo $!; wait"), u.ausgabe, abbruch.get_token());
  // The printed pid proves that sleep was started before the stop, so its end can be checked
  // afterwards.
  ASSERT_TRUE(u.ausgabe.WarteAufZeilen(1));
  EXPECT_EQ(u.dienst.Laufend("baum"), 1u);
  abbruch.request_stop();
  const auto ergebnis = std::move(lauf).Ergebnis();
  EXPECT_TRUE(ergebnis.Abgebrochen);
  EXPECT_FALSE(ergebnis.Erfolgreich());
  EXPECT_TRUE(ProzessWeg(std::stoi(u.ausgabe.Zeilen()[0])));
  EXPECT_EQ(u.dienst.Laufend("baum"), 0u);

  // Breche tötet ebenso, aber der Lauf zählt nicht als abgebrochen.
  auto zwei = u.dienst.FuehreAusAsync(Skript("baum", "sleep 60 & echo $!; wait"), u.ausgabe);
  auto drei = u.dienst.FuehreAusAsync(Skript("baum", "sleep 60 & echo $!; wait"), u.ausgabe);
  // Three, because the output still holds the pid of the first run; the new ones are at 1 and 2.
  ASSERT_TRUE(u.ausgabe.WarteAufZeilen(3));
  EXPECT_EQ(u.dienst.Laufend("baum"), 2u);
  u.dienst.Breche(std::nullopt);
  u.dienst.Breche("andere");
  u.dienst.BrecheAlle();
  for (auto* a : {&zwei, &drei}) {
    const auto e = a->Ergebnis();
    EXPECT_FALSE(e.Abgebrochen);
    // Death by signal is reported as 128 plus its number, 137 here.
    EXPECT_EQ(e.Code, 128 + SIGKILL);
  }
  for (std::size_t i = 1; i < 3; ++i)
    EXPECT_TRUE(ProzessWeg(std::stoi(u.ausgabe.Zeilen()[i])));
  EXPECT_EQ(u.dienst.Laufend("baum"), 0u);
}

TEST(AufgabenDienst, VieleLaeufeUndBeideLeserZugleich) {
  Umgebung u;
  // Beide Ströme eines Laufs schreiben Treffer; die Zähler und die Sammlung sehen jeden einmal.
  const std::string skript = R"(
i=0; while [ $i -lt 300 ]; do
  echo "x$i.ts($i,1): error TS1: aus" ; echo "y$i.ts($i,1): warning TS2: err" >&2; i=$((i+1))
done)";
  std::vector<base::Aufgabe<AufgabenLauf>> laeufe;
  for (int i = 0; i < 6; ++i)
    laeufe.push_back(
        u.dienst.FuehreAusAsync(Skript("p" + std::to_string(i % 3), skript, {"$tsc"}), u.ausgabe));
  for (auto& l : laeufe) {
    const auto e = l.Ergebnis();
    EXPECT_EQ(e.Fehler, 300);
    EXPECT_EQ(e.Warnungen, 300);
    EXPECT_TRUE(e.Erfolgreich());
  }
  EXPECT_TRUE(WarteAufFertig(u.ausgabe, 6));
  EXPECT_EQ(u.ausgabe.Zeilen().size(), 6u * 600u);
  // Six runs share three ids, and a later run replaces what the same source held, so 1800 of 3600
  // findings remain.
  EXPECT_EQ(u.diagnosen.Anzahl(), 3u * 600u);
}

TEST(AufgabenDienst, LeserLeertDenStromAuchNachEinemFehlerDesHandlers) {
  // Ein Megabyte, mehr als ein Rohr puffert: hörte der Leser beim Fehler auf, hinge der Schreiber.
  base::ProzessStart start;
  start.Programm = "sh";
  start.Argumente = {"-c", "echo eins; echo zwei; head -c 1048576 /dev/zero | tr '\\0' x; echo; echo drei"};
  start.Eingabe = base::Umleitung::Verwerfen;
  start.Fehlerausgabe = base::Umleitung::Verwerfen;
  auto prozess = base::Prozess::Starte(start);
  std::vector<std::string> zeilen;
  auto lesen = AufgabenDienst::LiesZeilenAsync(prozess->Ausgabe(), [&](std::string z) {
    zeilen.push_back(z);
    if (z == "zwei")
      throw base::UngueltigeOperationFehler("Handler kaputt.");
  });
  // The handler's exception becomes the result of the read. drei is missing below because the
  // handler is not called again once it has thrown.
  EXPECT_THROW(lesen.Ergebnis(), base::UngueltigeOperationFehler);
  EXPECT_EQ(zeilen, (std::vector<std::string>{"eins", "zwei"}));
  // Exit code 0 shows that the script got through its last echo; with a full pipe it would have
  // blocked.
  EXPECT_EQ(prozess->Warte().Code, 0);
  EXPECT_THROW(AufgabenDienst::LiesZeilenAsync(nullptr, [](std::string) {}), base::ArgumentNullFehler);
}

}  // namespace
}  // namespace velmor::studio::core

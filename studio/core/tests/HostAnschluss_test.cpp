// Das Leben der Verbindung zum Erweiterungshost gegen den Ersatz-Host als echtes Kind: Start,
// Laden und Aktivieren, Abstürze im Fenster der Testuhr, Wiederaktivierung, endgültiges Anhalten,
// Entsorgen und die begrenzte Fehlerausgabe.

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/Fehler.h"
#include "base/tests/Orte.h"
#include "studio/core/AufgabenDienst.h"
#include "studio/core/Zeilenleser.h"
#include "studio/core/tests/HostTestbett.h"

namespace velmor::studio::core::test {
namespace {

using protocols::JsonRpcFehler;

// Waits instead of checking once, because a process may end a little after the event that dooms
// it. An empty list counts as gone, so the tests first make sure of the pids they pass in.
bool AlleFort(const std::vector<int>& pids) {
  return WarteBis([&] {
    for (int pid : pids)
      if (Lebt(pid))
        return false;
    return true;
  });
}

TEST(HostAnschluss, FehlendeAngabenNennenIhrenParameter) {
  TestUiThread ui;
  TestOberflaeche oberflaeche(ui);
  BefehlsRegister befehle;
  struct Fall {
    std::string pfad;
    IStudioOberflaeche* ui;
    BefehlsRegister* befehle;
    std::string parameter;
  };
  // Each case leaves out exactly one argument, so the parameter named in the error is unambiguous.
  for (const Fall& f : std::vector<Fall>{{"", &oberflaeche, &befehle, "hostPfad"},
                                         {"host", nullptr, &befehle, "ui"},
                                         {"host", &oberflaeche, nullptr, "befehle"}}) {
    try {
      HostAnschluss a(f.pfad, f.ui, f.befehle);
      // Reached only if the constructor accepts the missing argument.
      ADD_FAILURE() << f.parameter;
    } catch (const base::ArgumentNullFehler& e) {
      EXPECT_EQ(e.Parameter(), f.parameter);
    }
  }
  auto a = std::make_shared<HostAnschluss>("host", &oberflaeche, &befehle);
  // Missing manifests do not throw at the call. The error sits in the returned task and surfaces
  // with `Ergebnis`.
  auto start = a->StarteAsync(std::nullopt, std::nullopt);
  start.Warte();
  EXPECT_THROW(start.Ergebnis(), base::ArgumentNullFehler);
}

TEST(HostAnschluss, AnfrageVorDemStartWartetUndLadenNenntDieManifeste) {
  HostTestbett bett;
  std::vector<std::string> aktiviert;
  // The event may arrive on another thread, so the handler and the check share this lock.
  std::mutex sperre;
  auto abo = bett.anschluss->Aktiviert().Abonniere([&](const std::string& id) {
    std::lock_guard halter(sperre);
    aktiviert.push_back(id);
  });
  // There is no process yet. The request has to wait for the start rather than fail.
  auto frueh = bett.anschluss->AktiviereAsync("b");
  // Gives a request that wrongly finishes early the time to show it.
  std::this_thread::sleep_for(50ms);
  EXPECT_FALSE(frueh.IstFertig());

  bett.Starte({"a", "b"}, "/projekt");
  EXPECT_TRUE(frueh.Ergebnis().Ok);
  // Activating again succeeds, but raises no second event, as the list below shows.
  EXPECT_TRUE(bett.anschluss->AktiviereAsync("b").Ergebnis().Ok);
  EXPECT_TRUE(bett.anschluss->IstAktiv("b"));
  // Loading alone does not activate: `a` is in the manifests, but nobody asked for it.
  EXPECT_FALSE(bett.anschluss->IstAktiv("a"));
  {
    std::lock_guard halter(sperre);
    EXPECT_EQ(aktiviert, std::vector<std::string>{"b"});  // einmal je Prozess
  }
  ASSERT_TRUE(bett.WarteAufKanal("ersatz", "host/laden"));
  EXPECT_TRUE(bett.KanalHat(
      "ersatz", R"(host/laden {"erweiterungen":[{"id":"a","ordner":"/erweiterungen/a","einstieg":"a.so"},)"
                R"({"id":"b","ordner":"/erweiterungen/b","einstieg":"b.so"}],"arbeitsordner":"/projekt"})"));
  EXPECT_EQ(bett.Pids().size(), 1u);
}

TEST(HostAnschluss, StartfehlerTrifftJedenWartenden) {
  {
    // The host starts but refuses to load. The waiter from before the start, the start itself and
    // a request made afterwards must all see the same code and text.
    HostTestbett bett({.Modus = "laden-fehler"});
    auto wartend = bett.anschluss->VerbindungAsync();
    auto start = bett.anschluss->StarteAsync(HostTestbett::Manifeste({"a"}), std::nullopt);
    EXPECT_EQ(RpcFehlerVon(start), std::make_pair(-32001, std::string("Laden misslang.")));
    EXPECT_EQ(RpcFehlerVon(wartend), RpcFehlerVon(start));
    EXPECT_EQ(RpcFehlerVon(bett.anschluss->AktiviereAsync("a")), RpcFehlerVon(start));
  }
  {
    // Ein Programm, das es nicht gibt: der Fehler des Starts selbst geht unverändert weiter.
    HostTestbett bett({}, "/gibt/es/nicht/host");
    auto wartend = bett.anschluss->VerbindungAsync();
    auto start = bett.anschluss->StarteAsync(HostTestbett::Manifeste({}), std::nullopt);
    start.Warte();
    EXPECT_THROW(start.Ergebnis(), base::EaFehler);
    wartend.Warte();
    EXPECT_THROW(wartend.Ergebnis(), base::EaFehler);
  }
}

// Ein Host, der die Abmachung bricht (Stoerhost.cpp): sein Start und das Leben danach.
struct Stoerbett : HostTestbett {
  // The variable is set after the base is built, which is early enough: the process is created
  // only by the start and inherits the environment then. It stays set for the life of the bed, so
  // restarted hosts misbehave in the same way.
  explicit Stoerbett(const char* art) : HostTestbett({}, base::test::Gebaut(VELMOR_STOERHOST)) {
    SetzeUmgebung("VELMOR_STOERHOST_ART", art);
  }
  // Without this, the setting would carry over into later tests of the same process.
  ~Stoerbett() { ::unsetenv("VELMOR_STOERHOST_ART"); }
  // This host announces itself with a different prefix, so the bed needs its own search. The 10
  // skips the characters of `stoer-pid ` up to the number.
  std::vector<int> Pids() const {
    std::vector<int> pids;
    for (const std::string& t : Kanal(HostAnschluss::kKanal))
      if (t.starts_with("stoer-pid "))
        pids.push_back(std::atoi(t.c_str() + 10));
    return pids;
  }
};

// Müll oder ein Kopf, der ein GiB ankündigt und dann schweigt, ist eine verlorene Verbindung: der
// Start scheitert sofort mit dem Grund, jeder Wartende sieht ihn, und der Host, der noch lebt und
// zuhört, wird beendet. Neu gestartet wird nichts, denn verbunden war er nie.
TEST(HostAnschluss, RahmenfehlerBeimStartIstEineVerloreneVerbindung) {
  struct Fall {
    const char* art;
    std::string grund;
  };
  // The second case announces 1073741824 bytes against a limit of 16777216, so it must fail on the
  // header alone, without waiting for a body that never comes.
  const Fall faelle[] = {
      {"muell", "Eine Kopfzeile hat keinen Doppelpunkt."},
      {"riesig", "Die Nachricht hat 1073741824 Bytes, erlaubt sind 16777216."},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.art);
    Stoerbett bett(f.art);
    auto wartend = bett.anschluss->VerbindungAsync();
    auto start = bett.anschluss->StarteAsync(HostTestbett::Manifeste({"a"}), std::nullopt);
    const auto erwartet =
        std::make_pair(JsonRpcFehler::kGetrennt, "Die Gegenstelle ist getrennt: " + f.grund);
    // The deadline turns a hanging start into a failed test instead of a blocked run.
    ASSERT_TRUE(start.Warte(std::chrono::steady_clock::now() + 20s));
    EXPECT_EQ(RpcFehlerVon(start), erwartet);
    EXPECT_EQ(RpcFehlerVon(wartend), erwartet);
    EXPECT_EQ(RpcFehlerVon(bett.anschluss->AktiviereAsync("a")), erwartet);
    // The pid line can reach the channel later than the error reaches the caller. Without this
    // wait `AlleFort` could be given an empty list and pass without checking anything.
    ASSERT_TRUE(WarteBis([&] { return bett.Pids().size() == 1; }));
    EXPECT_TRUE(AlleFort(bett.Pids()));
    EXPECT_EQ(bett.anschluss->Neustarts(), 0);
  }
}

// Antworten mit Kennungen ohne Anfrage fallen weg: der Start wartet weiter, ohne Frist (die IDE
// öffnet ihre Dateien trotzdem), und das Entsorgen lässt ihn scheitern.
TEST(HostAnschluss, FalscheKennungenLassenDenStartWarten) {
  Stoerbett bett("falsche-kennung");
  auto start = bett.anschluss->StarteAsync(HostTestbett::Manifeste({"a"}), std::nullopt);
  // Still waiting after half a second is the expected outcome here.
  EXPECT_FALSE(start.Warte(std::chrono::steady_clock::now() + 500ms));
  bett.anschluss->DisposeAsync().Warte();
  EXPECT_EQ(RpcFehlerVon(start).first, JsonRpcFehler::kGetrennt);
}

// Bricht ein laufender Host die Rahmung, ist das ein Absturz: er wird neu gestartet, die Zeile
// nennt den Grund, und nach dem dritten im Fenster bleibt er angehalten.
TEST(HostAnschluss, RahmenfehlerNachDemStartIstEinAbsturz) {
  Stoerbett bett("muell-spaeter");
  bett.Starte();
  // The test clock is not moved, so all three crashes fall into one window. The first two lead to
  // restarts, the third stops the host.
  ASSERT_TRUE(WarteBis([&] { return bett.angehalten_.load() == 1; }, 20s));
  EXPECT_EQ(bett.anschluss->Neustarts(), 2);
  std::size_t gruende = 0, abstuerze = 0;
  for (const std::string& t : bett.Kanal(HostAnschluss::kKanal)) {
    // Each comparison adds 0 or 1. The reason appears for all three crashes, the crash line only
    // for the two followed by a restart.
    gruende += t ==
               "Der Erweiterungs-Host sendete eine ungültige Nachricht: Eine Kopfzeile hat keinen "
               "Doppelpunkt.\n";
    abstuerze += t == std::string(HostAnschluss::kAbsturzText) + "\n";
  }
  EXPECT_EQ(gruende, 3u);
  EXPECT_EQ(abstuerze, 2u);
  ASSERT_TRUE(WarteBis([&] { return bett.Pids().size() == 3; }));
  EXPECT_TRUE(AlleFort(bett.Pids()));
  EXPECT_EQ(RpcFehlerVon(bett.anschluss->AktiviereAsync("a")).second, HostAnschluss::kAngehaltenText);
}

TEST(HostAnschluss, BibliothekStartetUeberDenStarterAuchInGrossschreibung) {
  // The substitute host plays the starter here. The library path does not exist, so the activation
  // below can only succeed if the starter is what gets run.
  SetzeUmgebung(std::string(HostAnschluss::kStarterVariable).c_str(), base::test::Gebaut(VELMOR_ERSATZHOST));
  {
    HostTestbett bett({}, "/gibt/es/nicht/Host.DLL");
    bett.Starte();
    EXPECT_TRUE(bett.anschluss->AktiviereAsync("a").Ergebnis().Ok);
  }
  ::unsetenv(std::string(HostAnschluss::kStarterVariable).c_str());
}

// Die Abstände der Abstürze auf der Testuhr: wer im Fenster von 60 s bleibt, zählt mit; genau 60 s
// zählt noch.
TEST(HostAnschluss, AbsturzfensterAufDerTestuhr) {
  struct Fall {
    std::chrono::seconds schritt;
    bool angehalten;
  };
  // The crashes come at 0, s and 2s. With 10 s that is 0, 10, 20: three in the window, so the host
  // stops. With 31 s the third comes at 62, the first has dropped out and the host restarts again.
  // With 30 s the third comes at exactly 60 and still counts.
  for (const Fall& f : {Fall{10s, true}, Fall{31s, false}, Fall{30s, true}}) {
    SCOPED_TRACE(f.schritt.count());
    HostTestbett bett;
    bett.Starte();
    for (int i = 0; i < 3; ++i) {
      if (i > 0)
        bett.uhr.Vergehe(f.schritt);
      bett.Absturz();
    }
    EXPECT_EQ(bett.angehalten_.load(), f.angehalten ? 1u : 0u);
    EXPECT_EQ(bett.anschluss->Neustarts(), f.angehalten ? 2 : 3);
    // There is one process more than there are restarts, because the first start is not one of
    // them: 2 restarts give 3 pids, 3 give 4.
    ASSERT_TRUE(WarteBis([&] { return bett.Pids().size() == (f.angehalten ? 3u : 4u); }));
    // Each process writes one pid line into this channel. What remains after subtracting them must
    // be one crash line for each restart, so the crash that stops the host writes none.
    EXPECT_EQ(bett.Kanal(HostAnschluss::kKanal).size() - bett.Pids().size(),
              static_cast<std::size_t>(bett.anschluss->Neustarts()));  // nur die Absturzzeilen
    const std::vector<int> pids = bett.Pids();
    if (f.angehalten) {
      EXPECT_TRUE(AlleFort(pids));
    } else {
      EXPECT_TRUE(bett.anschluss->AktiviereAsync("a").Ergebnis().Ok);
    }
  }
}

TEST(HostAnschluss, AngehaltenGibtJederOperationIhreAntwort) {
  HostTestbett bett;
  bett.Starte();
  // The clock stands still between the crashes, so the third one stops the host.
  for (int i = 0; i < 3; ++i)
    bett.Absturz();
  ASSERT_EQ(bett.angehalten_.load(), 1u);

  const auto angehalten =
      std::make_pair(JsonRpcFehler::kGetrennt, std::string(HostAnschluss::kAngehaltenText));
  EXPECT_EQ(RpcFehlerVon(bett.anschluss->VerbindungAsync()), angehalten);
  EXPECT_EQ(RpcFehlerVon(bett.anschluss->AktiviereAsync("a")), angehalten);
  EXPECT_EQ(RpcFehlerVon(bett.anschluss->FuehreAusAsync("x", {})), angehalten);
  EXPECT_EQ(RpcFehlerVon(bett.anschluss->AufgabenAsync([](const std::string&) {}, std::nullopt)), angehalten);
  EXPECT_EQ(RpcFehlerVon(bett.anschluss->KinderAsync("baum", std::nullopt)), angehalten);
  // Content has no error path here: it is answered at once with an empty value instead of an
  // exception.
  auto inhalt = bett.anschluss->InhaltAsync("v", "i", "");
  EXPECT_TRUE(inhalt.IstFertig());
  EXPECT_EQ(inhalt.Ergebnis(), std::nullopt);
  // The debug adapter reports the stop inside its result: no start, and the text in the error
  // field.
  protocol::DebugKonfiguration k;
  k.Typ = "lldb";
  const protocol::DebugAdapterErgebnis d =
      bett.anschluss->DebugAdapterAsync("e", protocols::Verweis<protocol::DebugKonfiguration>(k)).Ergebnis();
  EXPECT_FALSE(d.Start);
  EXPECT_EQ(d.Fehler, std::string(HostAnschluss::kAngehaltenText));
  // Notifications have no reply that could carry an error, so they must simply return.
  bett.anschluss->MeldeEingabe({});  // fällt still weg
  bett.anschluss->MeldeArbeitsordner("/anders");

  // Die Meldung geht als Fehler ohne Knöpfe an die Oberfläche.
  EXPECT_TRUE(WarteBis([&] {
    // The message reaches the surface on its own time, hence the polling. The first recorded
    // message decides, and the size is checked before the arguments are read.
    for (const Aufruf& a : bett.oberflaeche.Aufrufe())
      if (a.Operation == "ZeigeMeldungAsync")
        return a.Argumente.size() >= 2 && a.Argumente[0] == "Fehler" &&
               a.Argumente[1] == HostAnschluss::kAngehaltenText;
    return false;
  }));
}

TEST(HostAnschluss, WiederaktivierungInDerFolgeMitEinerAbsage) {
  // `b` can be activated in the first process and is refused in the second.
  HostTestbett bett({.Scheitert = "b@2"});
  std::atomic<int> aktiviert{0};
  auto abo = bett.anschluss->Aktiviert().Abonniere([&](const std::string&) { ++aktiviert; });
  std::mutex sperre;
  std::vector<std::int32_t> neugestartet;
  auto abo2 = bett.anschluss->Neugestartet().Abonniere([&](std::int32_t n) {
    std::lock_guard halter(sperre);
    neugestartet.push_back(n);
  });
  bett.Starte({"a", "b", "c"});
  // The order differs from that of the manifests, so the check below can tell order of activation
  // from order of loading.
  for (const char* id : {"c", "a", "b"})
    ASSERT_TRUE(bett.anschluss->AktiviereAsync(id).Ergebnis().Ok);
  bett.Absturz();

  EXPECT_TRUE(bett.anschluss->IstAktiv("c"));
  EXPECT_TRUE(bett.anschluss->IstAktiv("a"));
  EXPECT_FALSE(bett.anschluss->IstAktiv("b"));
  // Three activations before the crash and two after it, since `b` is refused the second time.
  EXPECT_EQ(aktiviert.load(), 5);
  // Neustarts() zählt schon, bevor das Ereignis läuft.
  ASSERT_TRUE(WarteBis([&] {
    std::lock_guard halter(sperre);
    return !neugestartet.empty();
  }));
  {
    std::lock_guard halter(sperre);
    EXPECT_EQ(neugestartet, std::vector<std::int32_t>{1});
  }
  const std::vector<std::string> erwartet{
      std::string(HostAnschluss::kAbsturzText) + "\n",
      "„b“ liess sich nach dem Neustart nicht aktivieren: Einstieg fehlt.\n"};
  // `b` appears in the second round as well: it was asked for, only the answer was a refusal.
  const std::vector<std::string> erwarteteFolge{"c", "a", "b", "c", "a", "b"};
  // Die Kanäle füllen sich nach dem Ereignis; unter Last erst etwas später.
  auto eigene = [&] {
    std::vector<std::string> zeilen;
    // Leaves out the pid line that each process writes into the same channel.
    for (const std::string& t : bett.Kanal(HostAnschluss::kKanal))
      if (!t.starts_with("ersatz-pid"))
        zeilen.push_back(t);
    return zeilen;
  };
  // Nach dem Neustart in der Folge der ersten Aktivierung.
  auto folge = [&] {
    std::vector<std::string> ids;
    for (const std::string& t : bett.Kanal("ersatz"))
      if (t.starts_with("host/aktivieren"))
        ids.push_back(t.substr(t.find("\"id\":\"") + 6, 1));
    return ids;
  };
  // The result is not checked: if the time runs out, the comparisons below fail and show what did
  // arrive.
  WarteBis([&] { return eigene().size() >= erwartet.size() && folge().size() >= erwarteteFolge.size(); });
  EXPECT_EQ(eigene(), erwartet);
  EXPECT_EQ(folge(), erwarteteFolge);
}

TEST(HostAnschluss, GescheiterterNeustartBleibtGescheitert) {
  // The first process loads normally, the second fails while loading.
  HostTestbett bett({.Modus = "laden-fehler@2"});
  std::atomic<int> neugestartet{0};
  auto abo = bett.anschluss->Neugestartet().Abonniere([&](std::int32_t) { ++neugestartet; });
  bett.Starte();
  // Only the end of the command matters; its result is lost with the host.
  auto lauf = bett.anschluss->FuehreAusAsync("absturz", {});
  lauf.Warte();
  ASSERT_TRUE(bett.WarteAufKanal(HostAnschluss::kKanal, "Neustart gescheitert: Laden misslang.\n"));
  const auto laden = std::make_pair(-32001, std::string("Laden misslang."));
  // The load error becomes the lasting answer: later requests get it at once, and no further
  // attempt is made.
  EXPECT_EQ(RpcFehlerVon(bett.anschluss->VerbindungAsync()), laden);
  EXPECT_EQ(RpcFehlerVon(bett.anschluss->AktiviereAsync("a")), laden);
  EXPECT_EQ(neugestartet.load(), 0);
  // A failed restart is neither counted nor announced, although the second process did run, as the
  // two pids show.
  EXPECT_EQ(bett.anschluss->Neustarts(), 0);
  EXPECT_EQ(bett.Pids().size(), 2u);
}

TEST(HostAnschluss, KeinHostBleibtZurueck) {
  // Ein Host, der nur seine Ausgabe schließt, zählt als abgestürzt und wird beendet.
  HostTestbett bett;
  bett.Starte();
  bett.Absturz("schliesse");
  EXPECT_EQ(bett.anschluss->Neustarts(), 1);
  ASSERT_EQ(bett.Pids().size(), 2u);
  // Only the first process has to be gone; the second one answers the activation below.
  EXPECT_TRUE(AlleFort({bett.Pids()[0]}));
  EXPECT_TRUE(bett.anschluss->AktiviereAsync("a").Ergebnis().Ok);

  // Entsorgen startet nichts neu, obwohl die Gegenstelle Getrennt meldet.
  bett.anschluss->DisposeAsync().Warte();
  EXPECT_TRUE(AlleFort(bett.Pids()));
  // Leaves time for a mistaken restart to happen before the counts are checked.
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(bett.anschluss->Neustarts(), 1);
  EXPECT_EQ(bett.Pids().size(), 2u);
  // After an orderly disposal the text carries no reason, unlike after a framing error.
  EXPECT_EQ(RpcFehlerVon(bett.anschluss->AktiviereAsync("a")),
            std::make_pair(JsonRpcFehler::kGetrennt, std::string("Die Gegenstelle ist getrennt.")));
}

TEST(HostAnschluss, EntsorgenVorDemStartLaesstNiemandenWarten) {
  HostTestbett bett;
  // Both requests wait for a start that never comes. Disposal has to end them itself.
  auto wartend = bett.anschluss->VerbindungAsync();
  auto aktivierung = bett.anschluss->AktiviereAsync("a");
  bett.anschluss->DisposeAsync().Warte();
  const auto getrennt =
      std::make_pair(JsonRpcFehler::kGetrennt, std::string("Die Gegenstelle ist getrennt."));
  EXPECT_EQ(RpcFehlerVon(wartend), getrennt);
  EXPECT_EQ(RpcFehlerVon(aktivierung), getrennt);
  // A start after disposal is refused with an error of its own, and no process is created.
  auto start = bett.anschluss->StarteAsync(HostTestbett::Manifeste({"a"}), std::nullopt);
  start.Warte();
  EXPECT_THROW(start.Ergebnis(), base::ObjektVerworfenFehler);
  EXPECT_TRUE(bett.Pids().empty());
}

// Die Frist von 5 s läuft auf der Testuhr: vorher lebt der Host, danach ist seine Gruppe tot.
TEST(HostAnschluss, EntsorgenToetetEinenHostDerNichtEndet) {
  HostTestbett bett({.Modus = "ignoriere-ende"});
  bett.Starte();
  // The pid is needed before disposal begins, and its line may arrive after the start has
  // finished.
  ASSERT_TRUE(WarteBis([&] { return bett.Pids().size() == 1; }));
  const int pid = bett.Pids()[0];
  auto entsorgen = bett.anschluss->DisposeAsync();
  // 4900 ms stay just below the deadline, and the 100 ms further down complete the 5 s. The real
  // pause in between gives a premature kill the chance to show.
  bett.uhr.Vergehe(4900ms);
  std::this_thread::sleep_for(200ms);
  EXPECT_FALSE(entsorgen.IstFertig());
  EXPECT_TRUE(Lebt(pid));
  bett.uhr.Vergehe(100ms);
  // This deadline runs on real time, because ending the process takes real time once the test
  // clock has passed the 5 s.
  EXPECT_TRUE(entsorgen.Warte(std::chrono::steady_clock::now() + 10s));
  EXPECT_TRUE(AlleFort({pid}));
  EXPECT_EQ(bett.anschluss->Neustarts(), 0);
}

TEST(HostAnschluss, FehlerausgabeIstBegrenzt) {
  {
    HostTestbett bett({.Modus = "flut"});
    bett.Starte();
    // The hint is the last line let through, so once it is there the earlier lines are there too.
    ASSERT_TRUE(bett.WarteAufKanal(HostAnschluss::kKanal, "Zeilen in einer Minute"));
    const std::vector<std::string> kanal = bett.Kanal(HostAnschluss::kKanal);
    // pid und 9999 Zeilen, dann der Hinweis; danach nichts mehr in dieser Minute.
    ASSERT_EQ(kanal.size(), 10001u);
    // Index 0 holds the pid and index 1 holds `zeile 0`, so index 9999 holds `zeile 9998`. That is
    // the 10000th line, and the hint follows it.
    EXPECT_EQ(kanal[9999], "zeile 9998\n");
    EXPECT_EQ(kanal[10000], AufgabenDienst::Drossel::Hinweis() + "\n");
  }
  {
    HostTestbett bett({.Modus = "ohne-ende"});
    bett.Starte();
    bett.anschluss->DisposeAsync().Warte();
    ASSERT_TRUE(bett.WarteAufKanal(HostAnschluss::kKanal, "…"));
    std::string zeile;
    // The pid line is in the same channel, so the shortened line is found by its ellipsis.
    for (const std::string& t : bett.Kanal(HostAnschluss::kKanal))
      if (t.find("…") != std::string::npos)
        zeile = t;
    // An overlong line is cut to `kMaxZeile` characters, and the ellipsis marks the cut.
    EXPECT_EQ(zeile, std::string(Zeilenleser::kMaxZeile, 'x') + "…\n");
  }
}

// Neustarts, die mit Anfragen aus mehreren Threads wetteifern: jede Anfrage endet, gut oder mit
// einem JsonRpcFehler, und am Ende steht der Host wieder.
TEST(HostAnschluss, NeustartsGegenAnfragenAusVielenThreads) {
  HostTestbett bett;
  bett.Starte({"a", "b"});
  std::atomic<bool> fertig{false};
  std::atomic<int> gut{0}, getrennt{0}, sonst{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      while (!fertig) {
        // Odd threads activate, even ones run a command. `Dann` discards the activation's result
        // so that both branches have the same type.
        auto a = t % 2 ? bett.anschluss->AktiviereAsync("a").Dann([](const protocol::Ergebnis&) {})
                       : bett.anschluss->FuehreAusAsync("noop", {});
        // If a request never ended, its thread would hang here and the join below would never
        // return.
        a.Warte();
        try {
          a.Ergebnis();
          ++gut;
        } catch (const JsonRpcFehler&) {
          // Being cut off by a crash is an allowed outcome. The number depends on timing and is
          // therefore not checked; any other kind of exception is an error.
          ++getrennt;
        } catch (...) {
          ++sonst;
        }
        // Notifications and state queries race with the restart as well, not just requests with a
        // reply.
        bett.anschluss->MeldeGeschlossen("x");
        (void)bett.anschluss->IstAktiv("a");
      }
    });
  }
  for (int i = 0; i < 2; ++i) {
    std::this_thread::sleep_for(30ms);
    // Two crashes 31 s apart stay below the three that would stop the host, so both must end in a
    // restart.
    bett.uhr.Vergehe(31s);
    bett.Absturz();
  }
  std::this_thread::sleep_for(30ms);
  // Must be set before the join, since the threads loop until they see it.
  fertig = true;
  for (auto& t : threads)
    t.join();
  EXPECT_EQ(bett.anschluss->Neustarts(), 2);
  EXPECT_GT(gut.load(), 0);
  EXPECT_EQ(sonst.load(), 0);
  // None of the threads activated `b`, so this request has to be served by the host that is
  // running now.
  EXPECT_TRUE(bett.anschluss->AktiviereAsync("b").Ergebnis().Ok);
}

}  // namespace
}  // namespace velmor::studio::core::test

/*
 * Drives the Linux message loop and its helpers from outside: wait time, readiness, registration,
 * errors and waking from other threads. Most loop tests replace the system wait with
 * GelenktesWarten, which records what the loop asked for and plays back scripted poll masks, so a
 * single Runde can be checked step by step without sleeping. Quelle stands in for an event source
 * and logs each Bereit it gets. The test with eight threads uses the real LinuxWarten instead, and
 * the last tests cover Weckdienst, Taktplan, ThreadWaechter and Ausnahmefalle by themselves. The
 * fixture gives each loop test a fresh Dispatcher and disposes it afterwards.
 */
#include "ui/hosts/linux/LinuxSchleife.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "base/Fehler.h"
#include "ui/core/Anwendung.h"
#include "ui/hosts/linux/Ausnahmefalle.h"

namespace velmor::ui {
namespace {

// Ein Warten, das der Test lenkt: es merkt sich die Wartezeiten und meldet, was der Test vorgibt.
class GelenktesWarten final : public ISystemWarten {
 public:
  // The number is never polled, because Warte below touches nothing but the array it is given.
  int WeckDeskriptor() const noexcept override { return 1000; }
  int Warte(pollfd* e, std::size_t n, int wartezeit) override {
    wartezeiten.push_back(wartezeit);
    anzahlen.push_back(n);
    // Entry 0 belongs to the loop's own wake descriptor and the sources follow from 1 in the order
    // of Melde. Entries beyond the script get 0, so an empty script means that nothing is ready.
    for (std::size_t i = 0; i < n; ++i)
      e[i].revents = i < antworten.size() ? antworten[i] : 0;
    return ergebnis;
  }
  void Wecke() override {}
  void LeereWecker() override { ++geleert; }
  void Dispose() override {}

  std::vector<int> wartezeiten;
  std::vector<std::size_t> anzahlen;
  std::vector<short> antworten;
  // What the scripted poll returns: 0 stands for a wait that ran out, a negative number for a
  // failed poll.
  int ergebnis = 0;
  int geleert = 0;
};

class Quelle final : public ISchleifenQuelle {
 public:
  explicit Quelle(int antwort = -1, int fd = 5) : antwort(antwort), fd(fd) {}
  int Deskriptor() const override { return fd; }
  // The answer is how long this source lets the loop wait; -1 sets no limit.
  int Vorbereiten(std::int64_t) override {
    if (wirftVorbereiten)
      throw std::runtime_error(wirftVorbereiten);
    return antwort;
  }
  void Bereit(bool b, std::int64_t) override {
    bereit.push_back(b);
    // The call is logged first and the hook runs before the throw, so the log also counts calls
    // that end in an error.
    if (beimBereit)
      beimBereit();
    if (wirftBereit)
      throw std::runtime_error(wirftBereit);
  }
  int antwort;
  int fd;
  const char* wirftVorbereiten = nullptr;
  const char* wirftBereit = nullptr;
  std::function<void()> beimBereit;
  std::vector<bool> bereit;
};

class SchleifeTest : public ::testing::Test {
 protected:
  void SetUp() override { dispatcher = Dispatcher::Erzeuge(); }
  void TearDown() override { dispatcher->Dispose(); }

  // Turns the error that leaves a round into its text, so that a test can compare which of several
  // errors came out.
  std::string RundeMitFehler(LinuxSchleife& s) {
    try {
      s.Runde(*dispatcher);
    } catch (const std::exception& f) {
      return f.what();
    }
    return "";
  }

  std::shared_ptr<Dispatcher> dispatcher;
  GelenktesWarten warten;
};

TEST_F(SchleifeTest, WartezeitIstDieKleinsteNichtNegativeAntwort) {
  struct Fall {
    std::vector<int> antworten;
    bool arbeit;
    int erwartet;
  };
  // Negative answers drop out and the smallest of the rest wins: of 40, -1 and 7 it is 7. With no
  // limit left the loop waits with -1, that is, without end, while queued work forces 0 even
  // though both sources answer -1.
  const Fall faelle[] = {
      {{40, -1, 7}, false, 7}, {{-1, -1}, false, -1}, {{}, false, -1},
      {{-1, -1}, true, 0},     {{-1, 40}, false, 40}, {{40, 0, 7}, false, 0},
  };
  for (const auto& f : faelle) {
    GelenktesWarten w;
    LinuxSchleife s(&w, [] { return 0; });
    // Melde takes raw pointers. Owning each source through a unique_ptr keeps its address fixed
    // while the vector grows.
    std::vector<std::unique_ptr<Quelle>> quellen;
    for (int a : f.antworten) {
      quellen.push_back(std::make_unique<Quelle>(a));
      s.Melde(quellen.back().get());
    }
    // The job posts a second one when it runs, so work is still queued when the wait time is
    // chosen, even if the round runs the first job before it waits.
    if (f.arbeit)
      dispatcher->Post(DispatcherPrioritaet::Hintergrund,
                       [this] { dispatcher->Post(DispatcherPrioritaet::Hintergrund, [] {}); });
    s.Runde(*dispatcher);
    ASSERT_EQ(w.wartezeiten.size(), 1u);
    EXPECT_EQ(w.wartezeiten[0], f.erwartet);
    // One entry more than there are sources, for the wake descriptor.
    EXPECT_EQ(w.anzahlen[0], f.antworten.size() + 1);
    // The cases share one dispatcher. Work left over from the case with arbeit could otherwise
    // turn the 40 expected next into 0.
    dispatcher->Abarbeiten(DispatcherPrioritaet::Hintergrund);
  }
}

TEST_F(SchleifeTest, BereitFuerJedeQuelleNachDerMaske) {
  LinuxSchleife s(&warten, [] { return 0; });
  Quelle eingang, fehler, auflegen, ungueltig, ohneFd(-1, -1), still;
  for (auto* q : {&eingang, &fehler, &auflegen, &ungueltig, &ohneFd, &still})
    s.Melde(q);
  // The first POLLIN is for the wake descriptor and leads to the single LeereWecker. The other six
  // go to the sources in order, so fehler gets POLLERR and ohneFd gets a POLLIN it must ignore.
  warten.antworten = {POLLIN, POLLIN, POLLERR, POLLHUP, POLLNVAL, POLLIN, 0};
  warten.ergebnis = 5;
  s.Runde(*dispatcher);
  EXPECT_EQ(warten.geleert, 1);
  EXPECT_EQ(eingang.bereit, std::vector<bool>{true});
  EXPECT_EQ(fehler.bereit, std::vector<bool>{true});
  EXPECT_EQ(auflegen.bereit, std::vector<bool>{true});
  // POLLERR and POLLHUP count as ready, POLLNVAL does not. The source is still called, with false,
  // so a source can rely on one Bereit per round.
  EXPECT_EQ(ungueltig.bereit, std::vector<bool>{false});
  EXPECT_EQ(ohneFd.bereit, std::vector<bool>{false});  // -1 wird nie bereit, was poll auch meldet
  EXPECT_EQ(still.bereit, std::vector<bool>{false});
}

TEST_F(SchleifeTest, MeldenEntfernenUndGrenze) {
  LinuxSchleife s(&warten, [] { return 0; });
  EXPECT_THROW(s.Melde(nullptr), base::ArgumentNullFehler);
  // Sized once and never grown, because the loop keeps the addresses of the elements.
  std::vector<Quelle> quellen(65);
  s.Melde(&quellen[0]);
  // Registering the same source again changes nothing; otherwise it would be called twice in a
  // round.
  s.Melde(&quellen[0]);
  EXPECT_EQ(s.Quellen(), 1u);
  for (int i = 1; i < 64; ++i)
    s.Melde(&quellen[i]);
  // Each step doubles the places and adds one. 64 sources and the wake entry need 65, which 39
  // cannot hold, so the array ends at 79.
  EXPECT_EQ(s.Eintragsplaetze(), 79u);  // 4, 9, 19, 39, 79
  try {
    s.Melde(&quellen[64]);
    FAIL();
  } catch (const base::UngueltigeOperationFehler& f) {
    EXPECT_STREQ(f.what(), "Mehr als 64 Quellen in einer Schleife.");
  }
  s.Entferne(&quellen[10]);  // ausserhalb einer Runde sofort
  EXPECT_EQ(s.Quellen(), 63u);

  // In Bereit: die Quellen danach laufen in dieser Runde weiter, die entfernte fehlt ab der nächsten.
  LinuxSchleife t(&warten, [] { return 0; });
  Quelle a, b, c;
  for (auto* q : {&a, &b, &c})
    t.Melde(q);
  // Removes the running source and the one right after it, the case in which shifting the list at
  // once would make the round skip a source.
  a.beimBereit = [&] {
    t.Entferne(&a);
    t.Entferne(&b);
  };
  t.Runde(*dispatcher);
  EXPECT_EQ(b.bereit.size(), 1u);
  EXPECT_EQ(c.bereit.size(), 1u);
  // Both removals took effect once the round was over, and c alone is left.
  EXPECT_EQ(t.Quellen(), 1u);
  a.beimBereit = nullptr;
  t.Runde(*dispatcher);
  EXPECT_EQ(a.bereit.size(), 1u);
  EXPECT_EQ(c.bereit.size(), 2u);
}

TEST_F(SchleifeTest, FehlerDerQuellenHaltenDieAnderenNichtAuf) {
  std::vector<std::string> gemeldet;
  // The subscriber notes the text but leaves Handled alone. It has to rethrow the exception_ptr to
  // get at the message.
  auto abo = Anwendung::UnhandledException().Abonniere([&](UnbehandelteAusnahmeEventArgs& a) {
    try {
      std::rethrow_exception(a.Ausnahme);
    } catch (const std::exception& f) {
      gemeldet.push_back(f.what());
    }
  });
  LinuxSchleife s(&warten, [] { return 0; });
  Quelle a(-1), b(40), c;
  for (auto* q : {&a, &b, &c})
    s.Melde(q);
  // The error is held back until the round has served its sources, and then leaves Runde. The 40
  // that b asks for loses to the pending error, which makes the wait 0.
  a.wirftVorbereiten = "erster";
  EXPECT_EQ(RundeMitFehler(s), "erster");
  EXPECT_EQ(warten.wartezeiten.back(), 0);  // ein ausstehender Fehler wartet nicht
  EXPECT_EQ(a.bereit.size(), 1u);           // und die werfende Quelle bekam trotzdem Bereit
  EXPECT_EQ(c.bereit.size(), 1u);
  // The first error of a round goes to the caller of Runde, not to the event.
  EXPECT_TRUE(gemeldet.empty());

  a.wirftVorbereiten = nullptr;
  // Two errors in one round: the earlier one leaves Runde, the later one is reported through
  // UnhandledException. Neither stops c from getting its Bereit.
  a.wirftBereit = "im Bereit";
  b.wirftBereit = "zweiter";
  EXPECT_EQ(RundeMitFehler(s), "im Bereit");
  EXPECT_EQ(c.bereit.size(), 2u);
  EXPECT_EQ(gemeldet, std::vector<std::string>{"zweiter"});
  EXPECT_FALSE(Ausnahmefalle::HatAusstehende());

  // Ein Fehler, den ein nativer Rückruf zwischen den Runden abgab, verlässt die nächste Runde vorne.
  a.wirftBereit = b.wirftBereit = nullptr;
  Ausnahmefalle::Merke(std::make_exception_ptr(std::runtime_error("nativ")));
  // An unchanged number of waits shows that the noted error came out before the round reached the
  // wait.
  const auto vorher = warten.wartezeiten.size();
  EXPECT_EQ(RundeMitFehler(s), "nativ");
  EXPECT_EQ(warten.wartezeiten.size(), vorher);
}

TEST_F(SchleifeTest, TausendGescheiterteRundenBeendenDieSchleife) {
  LinuxSchleife s(&warten, [] { return 0; });
  Quelle q;
  s.Melde(&q);
  // Both masks claim readiness on purpose, to show that they are ignored while the result is
  // negative.
  warten.antworten = {POLLIN, POLLIN};
  warten.ergebnis = -1;
  for (int i = 0; i < 999; ++i)
    s.Runde(*dispatcher);
  EXPECT_EQ(s.Fehlschlaege(), 999);
  EXPECT_EQ(warten.geleert, 0);  // die Ergebnisse eines gescheiterten poll zählen nicht
  EXPECT_EQ(q.bereit, std::vector<bool>(999, false));
  // One successful wait sets the count back to 0, so it takes another 1000 failures in a row to
  // end the loop: the 999 below and the one in RundeMitFehler.
  warten.ergebnis = 0;
  s.Runde(*dispatcher);
  EXPECT_EQ(s.Fehlschlaege(), 0);
  warten.ergebnis = -1;
  for (int i = 0; i < 999; ++i)
    s.Runde(*dispatcher);
  const std::string meldung = RundeMitFehler(s);
  // The scripted wait does not set errno, so the text around the number is compared and not the
  // number.
  EXPECT_TRUE(meldung.starts_with("poll scheitert dauerhaft (errno ")) << meldung;
  EXPECT_TRUE(meldung.ends_with("); die Nachrichtenschleife bricht ab.")) << meldung;
  // The count starts again after the throw.
  EXPECT_EQ(s.Fehlschlaege(), 0);
}

TEST_F(SchleifeTest, AchtThreadsWeckenDieSchlafendeSchleife) {
  LinuxWarten w;
  LinuxSchleife s(&w);
  constexpr int kThreads = 8, kJe = 200;
  std::atomic<int> gelaufen{0};
  // A plain int, since the jobs that raise it run on the thread that runs the loop. gelaufen is
  // the counter that decides when to stop.
  int aufUiThread = 0;
  std::vector<std::thread> poster;
  std::atomic<bool> los{false};
  for (int t = 0; t < kThreads; ++t)
    poster.emplace_back([&] {
      while (!los.load())
        std::this_thread::yield();
      for (int i = 0; i < kJe; ++i) {
        dispatcher->Post(DispatcherPrioritaet::Normal, [&] {
          ++aufUiThread;
          // Nach der letzten Arbeit noch eine leere, damit die Runde nicht schläft und weiter fragt.
          if (gelaufen.fetch_add(1) + 1 == kThreads * kJe)
            dispatcher->Post(DispatcherPrioritaet::Hintergrund, [] {});
        });
        // Pauses at i = 0, 50, 100 and 150 give the loop a chance to fall asleep between bursts,
        // so it has to be woken many times and not just once.
        if (i % 50 == 0)
          std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
    });
  // Die erste Runde schläft ohne Grenze, bis der Weckthread schreibt.
  bool gestartet = false;
  // The posters spin until the loop first asks whether to go on, so no job is queued before Laufe
  // has begun. The condition turns false once 1600 jobs have run.
  s.Laufe(dispatcher, [&] {
    if (!gestartet) {
      gestartet = true;
      los = true;
    }
    return gelaufen.load() < kThreads * kJe;
  });
  for (auto& t : poster)
    t.join();
  EXPECT_EQ(aufUiThread, kThreads * kJe);

  // Der Kern nennt den Weckthread mit den ersten 15 Bytes seines Namens.
  ASSERT_NE(s.Wecker(), nullptr);
  // Read before Dispose, because the entry under /proc disappears when the thread ends.
  std::ifstream comm("/proc/self/task/" + std::to_string(s.Wecker()->ThreadId()) + "/comm");
  std::string name;
  std::getline(comm, name);
  EXPECT_EQ(name, "Velmor.UI Weckd");
  // The loop goes before the wait it points to. Disposing the wait twice is allowed, and its
  // descriptor then reads -1.
  s.Dispose();
  w.Dispose();
  w.Dispose();
  EXPECT_EQ(w.WeckDeskriptor(), -1);
}

TEST_F(SchleifeTest, WeckdienstAbbauZweimalUndVomEigenenThread) {
  EXPECT_THROW(Weckdienst(nullptr, [] {}), base::ArgumentNullFehler);
  EXPECT_THROW(Weckdienst(dispatcher, {}), base::ArgumentNullFehler);
  {
    Weckdienst d(dispatcher, [] {});
    d.Dispose();
    d.Dispose();
  }
  std::atomic<int> aufrufe{0};
  std::atomic<bool> zurueck{false};
  // The callback needs the object that is still being built around it, hence a raw pointer, filled
  // in before the first signal is given.
  Weckdienst* roh = nullptr;
  auto d = std::make_unique<Weckdienst>(dispatcher, [&] {
    aufrufe.fetch_add(1);
    // If Dispose joined its own thread here, zurueck would never become true.
    roh->Dispose();  // wartet nicht auf sich selbst
    zurueck = true;
  });
  roh = d.get();
  dispatcher->Post(DispatcherPrioritaet::Normal, [] {});
  dispatcher->Signal().Setze();
  // Gives up after 2000 steps of at least a millisecond each, so a callback that hangs shows up in
  // the check below.
  for (int i = 0; i < 2000 && !zurueck; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_TRUE(zurueck);
  d.reset();
  EXPECT_EQ(aufrufe.load(), 1);
}

TEST_F(SchleifeTest, FehlerDesWeckensKommtEinmalAufDenUiThread) {
  std::atomic<int> versuche{0};
  Weckdienst d(dispatcher, [&] {
    versuche.fetch_add(1);
    throw std::runtime_error("wecken kaputt");
  });
  // Waiting for each attempt before the next Setze keeps several signals from merging into one, so
  // the wake function really fails three times.
  for (int i = 0; i < 3; ++i) {
    dispatcher->Signal().Setze();
    while (versuche.load() < i + 1)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Stops the service first, so that nothing new is queued while the errors are counted.
  d.Dispose();
  int fehler = 0;
  // An error leaves Abarbeiten in the middle of the queue, so the call is repeated until the queue
  // is empty. Three failed attempts must yield one error.
  while (dispatcher->Anzahl() > 0) {
    try {
      dispatcher->Abarbeiten(DispatcherPrioritaet::Hintergrund);
    } catch (const std::runtime_error& f) {
      EXPECT_STREQ(f.what(), "wecken kaputt");
      ++fehler;
    }
  }
  EXPECT_EQ(fehler, 1);
}

// The first argument is the present, the second the last beat, and a beat lasts 16. From 995 to
// 1000 five have passed and 11 remain; after 30 the wait is 0. A last beat in the future gives the
// full 16, and so does the extreme pair, whose plain difference would overflow.
TEST(Taktplan, Wartezeit) {
  EXPECT_EQ(Taktplan::Wartezeit(1000, Taktplan::kNieGetaktet), 0);
  EXPECT_EQ(Taktplan::Wartezeit(1000, 995), 11);
  EXPECT_EQ(Taktplan::Wartezeit(1000, 970), 0);
  EXPECT_EQ(Taktplan::Wartezeit(1000, 1100), 16);
  EXPECT_EQ(Taktplan::Wartezeit(INT64_MIN, INT64_MAX), 16);
}

TEST(ThreadWaechter, NurDerErsteThread) {
  ThreadWaechter w;
  EXPECT_NO_THROW(w.Pruefe());
  std::string meldung;
  // The error is caught inside the thread, since one that escaped would end the process. join
  // comes before meldung is read.
  std::thread([&] {
    try {
      w.Pruefe();
    } catch (const base::UngueltigeOperationFehler& f) {
      meldung = f.what();
    }
  }).join();
  EXPECT_EQ(meldung, "Der Host gehört dem Thread, der ihn zuerst benutzt hat.");
}

TEST(Ausnahmefalle, RufeRuftAlleUndWirftDenErstenUnbehandelten) {
  int behandelt = 0;
  auto abo = Anwendung::UnhandledException().Abonniere([&](UnbehandelteAusnahmeEventArgs& a) {
    try {
      std::rethrow_exception(a.Ausnahme);
    } catch (const std::logic_error&) {
      // Marking the error as handled keeps Rufe from throwing it later.
      a.Handled = true;
      ++behandelt;
    } catch (...) {
    }
  });
  std::vector<int> gerufen;
  std::vector<std::function<void(int)>> handler = {
      [&](int x) {
        gerufen.push_back(x);
        throw std::logic_error("behandelt");
      },
      [&](int x) {
        gerufen.push_back(x + 1);
        throw std::runtime_error("erster offener");
      },
      [&](int x) {
        gerufen.push_back(x + 2);
        throw std::runtime_error("zweiter offener");
      },
      [&](int x) { gerufen.push_back(x + 3); },
  };
  try {
    // All four handlers run with 10 despite three errors. The logic_error is handled by the
    // subscriber, so the first one left open is thrown at the end, and the second open one does
    // not replace it.
    Ausnahmefalle::Rufe(handler, 10);
    FAIL();
  } catch (const std::runtime_error& f) {
    EXPECT_STREQ(f.what(), "erster offener");
  }
  EXPECT_EQ(gerufen, (std::vector<int>{10, 11, 12, 13}));
  EXPECT_EQ(behandelt, 1);
  // An empty list is fine and throws nothing.
  Ausnahmefalle::Rufe(std::vector<std::function<void(int)>>{}, 1);
  EXPECT_THROW(Ausnahmefalle::Merke(nullptr), base::ArgumentNullFehler);
  // Der Platz gilt je Thread: ein Merke auf einem anderen Thread erreicht diesen nie.
  std::thread([] { Ausnahmefalle::Merke(std::make_exception_ptr(std::runtime_error("fremd"))); }).join();
  EXPECT_FALSE(Ausnahmefalle::HatAusstehende());
}

}  // namespace
}  // namespace velmor::ui

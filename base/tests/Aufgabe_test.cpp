/*
 * Checks tasks and their sources: where continuations run, how values, errors and cancellation
 * travel through co_await and Dann, and how blocking waits end. A test usually makes a source,
 * hangs continuations on its task, finishes the source and then looks at the task and at what
 * followed from it. Pools and extra threads create the races; the hand-driven executor holds
 * continuations back so that the state before they run can be seen. Local variables shared with
 * continuations are read after a wait or a join.
 */
#include "base/Aufgabe.h"

#include <gtest/gtest.h>

#include "base/tests/Handausfuehrer.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "base/ThreadPool.h"

namespace velmor::base {
namespace {

// Turns the outcome of a task into comparable text by rethrowing its exception, for example
// "EaFehler: Platte voll."; anything not derived from Fehler becomes "?". Call it on a task that
// ended without a value, since rethrow_exception needs a non-null pointer.
template <class T>
std::string FehlerArt(const Aufgabe<T>& a) {
  try {
    std::rethrow_exception(a.Fehler());
  } catch (const Fehler& e) {
    return std::string(e.TypName()) + ": " + e.what();
  } catch (...) {
    return "?";
  }
}

// What a continuation saw when it ran: its thread, whether that thread belongs to the expected
// pool, and whether the finisher had already set its flag.
struct Beobachtung {
  std::thread::id thread;
  bool aufPool = false;
  bool abschliessenderZurueck = false;
};

// The lock is taken after co_await, so a continuation on another thread waits until the finisher
// has let go of m and then reads zurueck as true. m and zurueck are references and must outlive
// the coroutine; the test blocks on its result before they go out of scope.
Aufgabe<Beobachtung> ErwarteUndBeobachte(Aufgabe<int> a, ThreadPool* pool, std::recursive_mutex& m,
                                         const std::atomic<bool>& zurueck) {
  co_await a;
  std::lock_guard sperre(m);
  co_return Beobachtung{std::this_thread::get_id(), pool->LaeuftHier(), zurueck.load()};
}

Aufgabe<Beobachtung> ErwarteAufPool(Aufgabe<int> a, ThreadPool* pool, std::recursive_mutex& m,
                                    const std::atomic<bool>& zurueck) {
  co_await a.FortsetzenAuf(*pool);
  std::lock_guard sperre(m);
  co_return Beobachtung{std::this_thread::get_id(), pool->LaeuftHier(), zurueck.load()};
}

// Der Abschließende hält eine Sperre, die auch die Fortsetzung nimmt, und meldet erst danach, dass
// er zurück ist. Die Sperre ist rekursiv, damit eine Fortsetzung im Aufruf des Abschließenden nicht
// verklemmt, sondern fehlschlägt: sie käme hinein und sähe „zurück“ noch nicht.
TEST(Aufgabe, FortsetzungenLaufenNieImAbschliessenden) {
  ThreadPool pool(2, "test-pool");
  struct Fall {
    const char* name;
    // Hangs one kind of continuation on the task and returns the task of its observation.
    std::function<Aufgabe<Beobachtung>(Aufgabe<int>, std::recursive_mutex&, const std::atomic<bool>&)> haenge;
  };
  auto beobachte = [&pool](std::recursive_mutex& m, const std::atomic<bool>& zurueck) {
    std::lock_guard sperre(m);
    return Beobachtung{std::this_thread::get_id(), pool.LaeuftHier(), zurueck.load()};
  };
  std::vector<Fall> faelle = {
      {"co_await ohne aktuellen Ausführer geht in den Standardpool",
       [](Aufgabe<int> a, std::recursive_mutex& m, const std::atomic<bool>& z) {
         return ErwarteUndBeobachte(std::move(a), &ThreadPool::Standard(), m, z);
       }},
      {"co_await auf einem Pool-Thread kehrt in den Pool zurück",
       [&pool](Aufgabe<int> a, std::recursive_mutex& m, const std::atomic<bool>& z) {
         // Starting races with the finisher. If the task is still open, co_await comes back to the
         // pool; if it is already done, the coroutine simply goes on, on the pool thread it is on.
         // Both ways end in the same observation.
         return Starte(pool, [&pool, a, &m, &z] { return ErwarteUndBeobachte(a, &pool, m, z); });
       }},
      {"FortsetzenAuf",
       [&pool](Aufgabe<int> a, std::recursive_mutex& m, const std::atomic<bool>& z) {
         return ErwarteAufPool(std::move(a), &pool, m, z);
       }},
      {"Dann mit Ausführer",
       [&](Aufgabe<int> a, std::recursive_mutex& m, const std::atomic<bool>& z) {
         return a.Dann(pool, [&](int) { return beobachte(m, z); });
       }},
      {"Danach mit Ausführer",
       [&](Aufgabe<int> a, std::recursive_mutex& m, const std::atomic<bool>& z) {
         return a.Danach(pool, [&](const Aufgabe<int>&) { return beobachte(m, z); });
       }},
  };
  for (auto& f : faelle) {
    SCOPED_TRACE(f.name);
    std::recursive_mutex m;
    std::atomic<bool> zurueck{false};
    AufgabenQuelle<int> quelle;
    auto beobachtet = f.haenge(quelle.Aufgabe(), m, zurueck);
    std::thread abschliessender([&] {
      std::lock_guard sperre(m);
      quelle.SetzeErgebnis(1);
      zurueck = true;
    });
    // The id must be read before join, because a joined std::thread reports the empty id and the
    // comparison below would then prove nothing.
    std::thread::id abschliessenderId = abschliessender.get_id();
    abschliessender.join();
    const Beobachtung& b = beobachtet.Ergebnis();
    EXPECT_TRUE(b.abschliessenderZurueck);
    EXPECT_NE(b.thread, abschliessenderId);
    EXPECT_TRUE(b.aufPool);
  }
}

// Small coroutine whose suspension point takes up the executor that is current when it is called.
Aufgabe<int> PlusEins(Aufgabe<int> a) {
  co_return co_await a + 1;
}

// Der aktuelle Ausführer des wartenden Threads bestimmt, wo es weitergeht: so kommt ein
// UI-Thread mit Dispatcher auf sich selbst zurück.
TEST(Aufgabe, CoAwaitSetztBeimAktuellenAusfuehrerFort) {
  Handausfuehrer hand;
  AufgabenQuelle<int> quelle;
  Aufgabe<int> ergebnis;
  Aufgabe<int> dann;
  {
    // Both ways of continuing look up the executor while this scope is alive. Once it ends there
    // is no current executor, and the continuations still belong to hand.
    IAusfuehrer::Bereich bereich(hand);
    ergebnis = PlusEins(quelle.Aufgabe());
    dann = quelle.Aufgabe().Dann([](int x) { return x * 10; });
  }
  EXPECT_EQ(IAusfuehrer::Aktueller(), nullptr);
  // The source is finished with no current executor. Both continuations land in the queue of hand,
  // hence the count of 2, and neither result exists until ArbeiteAb runs them.
  quelle.SetzeErgebnis(4);
  EXPECT_FALSE(ergebnis.IstFertig());
  EXPECT_FALSE(dann.IstFertig());
  EXPECT_EQ(hand.Anzahl(), 2u);
  hand.ArbeiteAb();
  EXPECT_EQ(ergebnis.Ergebnis(), 5);
  EXPECT_EQ(dann.Ergebnis(), 40);

  // Schon fertig: co_await läuft ohne Umweg weiter, Dann geht trotzdem über den Ausführer.
  IAusfuehrer::Bereich bereich(hand);
  // PlusEins finishes inside its own call because there is nothing to wait for.
  auto sofort = PlusEins(Aufgabe<int>::Fertig(1));
  EXPECT_TRUE(sofort.IstFertig());
  auto spaeter = Aufgabe<int>::Fertig(1).Dann([](int x) { return x; });
  EXPECT_FALSE(spaeter.IstFertig());
  hand.ArbeiteAb();
  EXPECT_EQ(spaeter.Ergebnis(), 1);
}

// With Mitte and Aussen this forms a chain of three coroutines. A source value of 3 becomes 6
// here, 7 in Mitte, and is stored in gesehen by Aussen.
Aufgabe<int> Innen(Aufgabe<int> a) {
  co_return co_await a * 2;
}
Aufgabe<int> Mitte(Aufgabe<int> a, bool brichAb) {
  int x = co_await Innen(std::move(a));
  // The throw comes after Innen has delivered its value, so the source succeeded and the
  // cancellation starts in the middle of the chain.
  if (brichAb)
    throw AbgebrochenFehler("Mitte gibt auf.");
  co_return x + 1;
}
// gesehen is assigned after Mitte has returned a value; on an error or a cancellation the
// assignment is skipped and the caller's 0 stays.
Aufgabe<void> Aussen(Aufgabe<int> a, bool brichAb, int& gesehen) {
  gesehen = co_await Mitte(std::move(a), brichAb);
}

TEST(Aufgabe, AusgaengeWandernDurchCoAwaitKettenUndDann) {
  struct Fall {
    const char* name;
    std::function<void(AufgabenQuelle<int>&)> schliesse;
    bool brichInDerMitteAb;
    const char* erwartet;  // "" für Erfolg
  };
  // Each case finishes the source in one way and names the text FehlerArt must give at the outer
  // end. The last two show that an AbgebrochenFehler counts as cancellation whether a coroutine
  // throws it or someone sets it as an error.
  Fall faelle[] = {
      {"Wert", [](auto& q) { q.SetzeErgebnis(3); }, false, ""},
      {"Fehler behält Art und Meldung",
       [](auto& q) { q.SetzeFehler(std::make_exception_ptr(EaFehler("Platte voll.", 28))); }, false,
       "EaFehler: Platte voll."},
      {"Abbruch", [](auto& q) { q.SetzeAbgebrochen(); }, false,
       "AbgebrochenFehler: Der Vorgang wurde abgebrochen."},
      {"AbgebrochenFehler aus einer Koroutine bricht ab", [](auto& q) { q.SetzeErgebnis(3); }, true,
       "AbgebrochenFehler: Mitte gibt auf."},
      {"AbgebrochenFehler als Fehler gesetzt bricht ab",
       [](auto& q) { q.SetzeFehler(std::make_exception_ptr(AbgebrochenFehler("weg"))); }, false,
       "AbgebrochenFehler: weg"},
  };
  for (auto& f : faelle) {
    SCOPED_TRACE(f.name);
    AufgabenQuelle<int> quelle;
    int gesehen = 0;
    std::atomic<bool> dannGelaufen{false};
    auto aussen = Aussen(quelle.Aufgabe(), f.brichInDerMitteAb, gesehen);
    // A second continuation on the same source, independent of the chain, shows that one outcome
    // reaches several followers.
    auto dann = quelle.Aufgabe().Dann([&](int x) {
      dannGelaufen = true;
      return x;
    });
    f.schliesse(quelle);
    // The continuations run on other threads and write to gesehen and dannGelaufen. Both waits are
    // needed before these are read and before they leave scope at the end of the round.
    aussen.Warte();
    dann.Warte();
    std::string erwartet = f.erwartet;
    if (erwartet.empty()) {
      EXPECT_TRUE(aussen.IstErfolgreich());
      EXPECT_EQ(gesehen, 7);
      EXPECT_EQ(dann.Ergebnis(), 3);
      continue;
    }
    // The expected text decides which of the two unsuccessful states must hold; they exclude each
    // other.
    bool abbruch = erwartet.starts_with("AbgebrochenFehler");
    EXPECT_EQ(aussen.IstAbgebrochen(), abbruch);
    EXPECT_EQ(aussen.IstFehlgeschlagen(), !abbruch);
    EXPECT_EQ(FehlerArt(aussen), erwartet);
    if (abbruch)
      EXPECT_THROW(aussen.Ergebnis(), AbgebrochenFehler);
    else
      EXPECT_THROW(aussen.Ergebnis(), EaFehler);
    EXPECT_EQ(gesehen, 0);
    // When Mitte gives up, the source itself still ended with 3, so dann runs normally and its
    // checks apply to the other cases alone.
    if (!f.brichInDerMitteAb) {
      EXPECT_FALSE(dannGelaufen);
      EXPECT_EQ(FehlerArt(dann), erwartet);
    }
  }
}

TEST(Aufgabe, WasFortsetzungenWerfenSchliesstIhreAufgabeAb) {
  // FormatFehler joins its two arguments into "JSON: kaputt.", and FehlerArt puts the type name in
  // front.
  auto geworfen = Aufgabe<int>::Fertig(1).Dann([](int) -> int { throw FormatFehler("JSON", "kaputt."); });
  geworfen.Warte();
  EXPECT_EQ(FehlerArt(geworfen), "FormatFehler: JSON: kaputt.");

  auto abgebrochen = Aufgabe<void>::Fertig().Dann([] { throw AbgebrochenFehler(); });
  abgebrochen.Warte();
  EXPECT_TRUE(abgebrochen.IstAbgebrochen());

  // Danach sieht jeden Ausgang und kann ihn in einen Wert verwandeln.
  auto beobachtet =
      Aufgabe<int>::Abgebrochen().Danach([](const Aufgabe<int>& a) { return a.IstAbgebrochen(); });
  // The cancelled input does not cancel the result: the continuation returned true, and that is an
  // ordinary value.
  EXPECT_TRUE(beobachtet.Ergebnis());
}

TEST(Aufgabe, StarteLaeuftAufDemAusfuehrerUndEntpacktAufgaben) {
  ThreadPool pool(1, "test-starte");
  auto wert = Starte(pool, [&pool] { return pool.LaeuftHier() ? 1 : 0; });
  EXPECT_EQ(wert.Ergebnis(), 1);

  AufgabenQuelle<std::string> innen;
  // The function returns a task, yet verschachtelt yields the string itself: it follows the inner
  // task and stays open until innen has a result.
  auto verschachtelt = Starte(pool, [&] { return innen.Aufgabe(); });
  // A deadline of now asks for the state without really waiting; innen is still open, so the
  // answer is false.
  EXPECT_FALSE(verschachtelt.Warte(std::chrono::steady_clock::now()));
  innen.SetzeErgebnis("fertig");
  EXPECT_EQ(verschachtelt.Ergebnis(), "fertig");

  auto fehler = Starte(pool, []() -> int { throw EaFehler("kaputt"); });
  EXPECT_THROW(fehler.Ergebnis(), EaFehler);
}

// The result type cannot be copied, so the value has to be moved into the task here and moved out
// again by the co_await in Entpacke.
Aufgabe<std::unique_ptr<int>> Verpacke(Aufgabe<int> a) {
  co_return std::make_unique<int>(co_await a);
}
Aufgabe<int> Entpacke(Aufgabe<int> a) {
  std::unique_ptr<int> p = co_await Verpacke(std::move(a));
  co_return *p;
}

TEST(Aufgabe, NurVerschiebbareWerteUndVerschiebbareFortsetzungen) {
  AufgabenQuelle<int> quelle;
  auto ergebnis = Entpacke(quelle.Aufgabe());
  auto besitz = std::make_unique<int>(5);
  // The captured unique_ptr makes this lambda move-only; a continuation stored in something that
  // needs copies, such as std::function, would not compile. It yields 5 + 2 = 7.
  auto dann = quelle.Aufgabe().Dann([besitz = std::move(besitz)](int x) { return *besitz + x; });
  quelle.SetzeErgebnis(2);
  EXPECT_EQ(ergebnis.Ergebnis(), 2);
  EXPECT_EQ(dann.Ergebnis(), 7);

  AufgabenQuelle<std::unique_ptr<int>> zeiger;
  zeiger.SetzeErgebnis(std::make_unique<int>(9));
  EXPECT_EQ(*zeiger.Aufgabe().Ergebnis(), 9);
}

// Eine Antwort, ein Abbruch und eine Trennung wetteifern: genau einer gewinnt, sein Ausgang gilt.
TEST(AufgabenQuelle, WetteifernderAbschlussHatGenauEinenGewinner) {
  constexpr int kRunden = 200;
  constexpr int kThreads = 6;
  for (int runde = 0; runde < kRunden; ++runde) {
    AufgabenQuelle<int> quelle;
    auto aufgabe = quelle.Aufgabe();
    // Hung on before the race, so it also shows that followers get the winner's outcome.
    auto folge = aufgabe.Dann([](int x) { return x; });
    std::latch start(kThreads);
    std::atomic<int> gewinner{-1};
    std::atomic<int> siege{0};
    std::vector<std::jthread> threads;
    for (int i = 0; i < kThreads; ++i) {
      threads.emplace_back([&, i] {
        // Holds each thread until all six have arrived, so that the attempts really collide.
        start.arrive_and_wait();
        bool gesiegt = false;
        // Six threads share three kinds of finishing, two threads each: 0 and 3 set their own
        // number, 1 and 4 cancel, 2 and 5 set an error.
        switch (i % 3) {
          case 0:
            gesiegt = quelle.VersucheSetzeErgebnis(i);
            break;
          case 1:
            gesiegt = quelle.VersucheSetzeAbgebrochen();
            break;
          case 2:
            gesiegt = quelle.VersucheSetzeFehler(std::make_exception_ptr(EaFehler("getrennt")));
            break;
        }
        if (gesiegt) {
          ++siege;
          gewinner = i;
        }
      });
    }
    // Destroying the jthreads joins them; after that siege and gewinner are final.
    threads.clear();
    ASSERT_EQ(siege.load(), 1);
    int g = gewinner.load();
    folge.Warte();
    // The winner's number tells which outcome must hold. If thread 3 won, 3 % 3 is 0 and the value
    // must be 3, not the 0 that the other value thread offered.
    switch (g % 3) {
      case 0:
        EXPECT_EQ(aufgabe.Ergebnis(), g);
        EXPECT_EQ(folge.Ergebnis(), g);
        break;
      case 1:
        EXPECT_TRUE(aufgabe.IstAbgebrochen());
        EXPECT_TRUE(folge.IstAbgebrochen());
        break;
      case 2:
        EXPECT_TRUE(aufgabe.IstFehlgeschlagen());
        EXPECT_TRUE(folge.IstFehlgeschlagen());
        break;
    }
  }
  // On a finished source the plain setters throw, while the Versuche forms report false.
  AufgabenQuelle<void> einmal;
  einmal.SetzeErgebnis();
  EXPECT_THROW(einmal.SetzeAbgebrochen(), UngueltigeOperationFehler);
  EXPECT_FALSE(einmal.VersucheSetzeErgebnis());
}

TEST(AufgabenQuelle, AbbruchUeberStopToken) {
  {
    // Ein Token, das auf einem anderen Thread auslöst, bricht die gebundene Aufgabe ab und weckt
    // ihre Fortsetzung; ein späteres Ergebnis zählt nicht mehr.
    std::stop_source quelleDesAbbruchs;
    AufgabenQuelle<int> quelle;
    quelle.BindeAbbruch(quelleDesAbbruchs.get_token());
    auto folge = quelle.Aufgabe().Danach([](const Aufgabe<int>& a) { return a.IstAbgebrochen(); });
    // The join makes sure the stop callback has run before the late result is tried.
    std::jthread([&] { quelleDesAbbruchs.request_stop(); }).join();
    EXPECT_TRUE(folge.Ergebnis());
    EXPECT_FALSE(quelle.VersucheSetzeErgebnis(1));
  }
  {
    std::stop_source schonAusgeloest;
    schonAusgeloest.request_stop();
    AufgabenQuelle<int> quelle;
    // Binding to a token that has already fired cancels at once, within the call.
    quelle.BindeAbbruch(schonAusgeloest.get_token());
    EXPECT_TRUE(quelle.Aufgabe().IstAbgebrochen());
  }
  {
    // Nach dem Abschluss ist die Bindung gelöst: das Token ändert nichts mehr.
    std::stop_source spaeter;
    AufgabenQuelle<int> quelle;
    quelle.BindeAbbruch(spaeter.get_token());
    quelle.SetzeErgebnis(8);
    spaeter.request_stop();
    EXPECT_EQ(quelle.Aufgabe().Ergebnis(), 8);
  }
}

TEST(Aufgabe, WarteMitTokenEndetBeimAbbruch) {
  AufgabenQuelle<int> quelle;
  auto aufgabe = quelle.Aufgabe();
  std::stop_source abbruch;
  std::atomic<bool> ergebnis{true};
  // ergebnis starts as true, so the false checked below must come from the wait. The stop may
  // arrive before or during the wait, and both must end it.
  std::jthread wartender([&] { ergebnis = aufgabe.Warte(abbruch.get_token()); });
  abbruch.request_stop();
  wartender.join();
  EXPECT_FALSE(ergebnis.load());
  // Stopping the wait leaves the task itself open; the same task gets its result further down.
  EXPECT_FALSE(aufgabe.IstFertig());

  // A default token can never fire, so this wait can end through the result alone.
  std::jthread nochmal([&] { ergebnis = aufgabe.Warte(std::stop_token()); });
  quelle.SetzeErgebnis(1);
  nochmal.join();
  EXPECT_TRUE(ergebnis.load());
  // The deadline has passed, but a finished task still reports true.
  EXPECT_TRUE(aufgabe.Warte(std::chrono::steady_clock::now()));
}

TEST(Aufgabe, BlockierendesWartenSiehtJedenAbschlussGleichObKurzOderSpaet) {
  // Der Abschluss kommt vor dem Einschlafen, gleich danach und spät, für jede Art des Wartens; das
  // Warten mit Token weckt sich über einen eigenen Rückruf und darf dabei keinen Abschluss verpassen.
  using namespace std::chrono;
  const microseconds verzoegerungen[] = {microseconds(0), microseconds(2), microseconds(15), microseconds(60),
                                         microseconds(400)};
  // Three ways of waiting, five delays and 20 rounds each make 300 races between finishing and
  // falling asleep.
  for (int art = 0; art < 3; ++art) {
    for (const auto verzoegerung : verzoegerungen) {
      for (int runde = 0; runde < 20; ++runde) {
        AufgabenQuelle<int> quelle;
        auto aufgabe = quelle.Aufgabe();
        std::jthread abschluss([&, verzoegerung, runde] {
          // Spins instead of sleeping, because a sleep is far too coarse for delays of a few
          // microseconds.
          for (const auto ende = steady_clock::now() + verzoegerung; steady_clock::now() < ende;) {
          }
          quelle.SetzeErgebnis(runde);
        });
        bool fertig = true;
        // Kind 0 waits without limit, kind 1 with a deadline generous enough to matter only if a
        // wake-up is lost, kind 2 with a token. That token's source is a temporary, so no stop can
        // ever come and the completion has to wake the waiter.
        if (art == 0)
          aufgabe.Warte();
        else if (art == 1)
          fertig = aufgabe.Warte(steady_clock::now() + seconds(30));
        else
          fertig = aufgabe.Warte(std::stop_source().get_token());
        ASSERT_TRUE(fertig) << art;
        ASSERT_TRUE(aufgabe.IstFertig()) << art;
        EXPECT_EQ(aufgabe.Ergebnis(), runde) << art;
      }
    }
  }
  // Ein Token, das auslöst, während der Wartende schon schläft (oder gerade einschläft), weckt ihn.
  for (const auto verzoegerung : {milliseconds(0), milliseconds(1), milliseconds(20)}) {
    AufgabenQuelle<int> quelle;
    auto aufgabe = quelle.Aufgabe();
    std::stop_source abbruch;
    // -1 marks a waiter that has not answered, apart from 0 for stopped and 1 for finished.
    std::atomic<int> ergebnis{-1};
    std::jthread wartender([&] { ergebnis = aufgabe.Warte(abbruch.get_token()) ? 1 : 0; });
    // The source stays open throughout, so the stop is what ends the wait; the pause shifts it
    // from before the sleep to well inside it.
    std::this_thread::sleep_for(verzoegerung);
    abbruch.request_stop();
    wartender.join();
    EXPECT_EQ(ergebnis.load(), 0);
  }
  // Eine Frist, die schon vorbei ist, und ein ausgelöstes Token: nicht fertig heißt false.
  AufgabenQuelle<int> offen;
  EXPECT_FALSE(offen.Aufgabe().Warte(std::chrono::steady_clock::now()));
  std::stop_source ausgeloest;
  ausgeloest.request_stop();
  EXPECT_FALSE(offen.Aufgabe().Warte(ausgeloest.get_token()));
}

TEST(AufgabenQuelle, AufgegebeneQuelleLaesstNiemandenEwigWarten) {
  Aufgabe<int> aufgabe;
  {
    AufgabenQuelle<int> quelle;
    // Both the source and its copy are gone at the end of the block. With nobody left to finish
    // it, the task ends as failed instead of staying open.
    auto kopie = quelle;
    aufgabe = quelle.Aufgabe();
  }
  ASSERT_TRUE(aufgabe.IstFehlgeschlagen());
  EXPECT_THROW(aufgabe.Ergebnis(), UngueltigeOperationFehler);

  // Wer schon abgeschlossen hat, behält seinen Ausgang, wenn die Quelle danach verschwindet, auch
  // wenn ein Token nach dem Abschluss noch auslöst; Fortsetzungen sehen denselben Ausgang.
  enum class Vorher { Wert, Fehler, Abbruch, TokenDanach };
  for (const Vorher vorher : {Vorher::Wert, Vorher::Fehler, Vorher::Abbruch, Vorher::TokenDanach}) {
    std::stop_source token;
    Aufgabe<int> a;
    Aufgabe<int> folge;
    {
      AufgabenQuelle<int> quelle;
      a = quelle.Aufgabe();
      folge = a.Dann([](int x) { return x + 1; });
      // The token is bound in every case, but fires in TokenDanach alone, after the value is set
      // and while the source still exists.
      quelle.BindeAbbruch(token.get_token());
      switch (vorher) {
        case Vorher::Wert:
        case Vorher::TokenDanach:
          EXPECT_TRUE(quelle.VersucheSetzeErgebnis(41));
          break;
        case Vorher::Fehler:
          EXPECT_TRUE(quelle.VersucheSetzeFehler(std::make_exception_ptr(EaFehler("getrennt"))));
          break;
        case Vorher::Abbruch:
          EXPECT_TRUE(quelle.VersucheSetzeAbgebrochen());
          break;
      }
      // Whatever the first outcome was, later attempts must be refused, even an AbgebrochenFehler
      // handed in as an error.
      EXPECT_FALSE(quelle.VersucheSetzeFehler(std::make_exception_ptr(AbgebrochenFehler())));
      EXPECT_FALSE(quelle.VersucheSetzeAbgebrochen());
      if (vorher == Vorher::TokenDanach)
        token.request_stop();
    }
    // The source is gone by now; the task must still hold the outcome it was given.
    ASSERT_TRUE(a.IstFertig());
    folge.Warte();
    switch (vorher) {
      case Vorher::Wert:
      case Vorher::TokenDanach:
        EXPECT_EQ(a.Ergebnis(), 41);
        EXPECT_EQ(folge.Ergebnis(), 42);
        break;
      case Vorher::Fehler:
        EXPECT_TRUE(a.IstFehlgeschlagen());
        EXPECT_EQ(FehlerArt(a), "EaFehler: getrennt");
        EXPECT_EQ(FehlerArt(folge), "EaFehler: getrennt");
        break;
      case Vorher::Abbruch:
        EXPECT_TRUE(a.IstAbgebrochen());
        EXPECT_TRUE(folge.IstAbgebrochen());
        break;
    }
  }

  // A default task belongs to no source. It can be asked whether it is valid; asking for its state
  // throws.
  Aufgabe<int> leer;
  EXPECT_FALSE(leer.IstGueltig());
  EXPECT_THROW(leer.IstFertig(), UngueltigeOperationFehler);
}

}  // namespace
}  // namespace velmor::base

/*
 * Exercises the asynchronous lock: who gets it next, where the next holder runs, how a cancelled
 * waiter leaves the queue, and whether it really excludes under load. The holder object carries
 * the right to the slot; giving it up or destroying it passes the slot on. Pools supply real
 * concurrency, while the hand-driven executor lets a test look at the moment between release and
 * continuation.
 */
#include "base/AsyncSperre.h"

#include <gtest/gtest.h>

#include "base/tests/Handausfuehrer.h"

#include <atomic>
#include <vector>

#include "base/ThreadPool.h"

namespace velmor::base {
namespace {

using Sperrhalter = AsyncSperre::Sperrhalter;

TEST(AsyncSperre, WartendeKommenInAufrufreihenfolgeDran) {
  constexpr int kWartende = 40;
  ThreadPool pool(4, "test-fifo");
  AsyncSperre sperre;
  auto erster = sperre.SperreAsync();
  ASSERT_TRUE(erster.IstErfolgreich());
  Sperrhalter halter = std::move(erster).Ergebnis();

  std::mutex mutex;
  std::vector<int> reihenfolge;
  std::atomic<int> drinnen{0};
  std::vector<Aufgabe<void>> fertig;
  for (int i = 0; i < kWartende; ++i) {
    fertig.push_back(sperre.SperreAsync().Dann(pool, [&, i](Sperrhalter h) {
      EXPECT_TRUE(h.HaeltSperre());
      // The count goes up on entry and down before h is destroyed, so a second holder at the same
      // time would read 2 here.
      EXPECT_EQ(++drinnen, 1);
      {
        std::lock_guard l(mutex);
        reihenfolge.push_back(i);
      }
      --drinnen;
    }));
  }
  // The first holder still has the slot, so all 40 requests must be queued before it is released.
  EXPECT_EQ(sperre.Wartende(), std::size_t(kWartende));
  halter.Gib();
  for (auto& f : fertig)
    f.Ergebnis();
  std::vector<int> erwartet;
  for (int i = 0; i < kWartende; ++i)
    erwartet.push_back(i);
  EXPECT_EQ(reihenfolge, erwartet);
  EXPECT_FALSE(sperre.IstBelegt());
}

// Wer freigibt, führt den Nächsten nicht selbst aus: dessen Fortsetzung wartet in seinem Ausführer,
// der Platz gehört ihm aber schon.
TEST(AsyncSperre, FreigabeReichtUeberDenAusfuehrerWeiter) {
  Handausfuehrer hand;
  AsyncSperre sperre;
  auto halter = sperre.VersucheSperre();
  ASSERT_TRUE(halter.has_value());
  EXPECT_FALSE(sperre.VersucheSperre().has_value());

  bool gelaufen = false;
  Aufgabe<void> wartender;
  {
    // The waiter picks up hand as its executor, so nothing runs until ArbeiteAb.
    IAusfuehrer::Bereich bereich(hand);
    wartender = sperre.SperreAsync().Dann([&](Sperrhalter) { gelaufen = true; });
  }
  halter.reset();
  EXPECT_FALSE(gelaufen);
  EXPECT_TRUE(sperre.IstBelegt());
  EXPECT_EQ(sperre.Wartende(), 0u);
  hand.ArbeiteAb();
  EXPECT_TRUE(gelaufen);
  EXPECT_FALSE(sperre.IstBelegt());
}

TEST(AsyncSperre, AbgebrocheneWartendeVerlassenDieSchlange) {
  ThreadPool pool(2, "test-abbruch");
  AsyncSperre sperre;
  Sperrhalter halter = sperre.SperreAsync().Ergebnis();

  std::stop_source abbruchB;
  auto a = sperre.SperreAsync();
  auto b = sperre.SperreAsync(abbruchB.get_token());
  auto c = sperre.SperreAsync();
  EXPECT_EQ(sperre.Wartende(), 3u);

  // request_stop runs the callbacks on the calling thread, so after the join the cancellation is
  // complete and can be checked without waiting.
  std::jthread([&] { abbruchB.request_stop(); }).join();
  EXPECT_TRUE(b.IstAbgebrochen());
  EXPECT_THROW(b.Ergebnis(), AbgebrochenFehler);
  EXPECT_EQ(sperre.Wartende(), 2u);

  halter.Gib();
  Sperrhalter ha = std::move(a).Ergebnis();
  // With b gone, the slot went to a; c must wait until ha gives it up.
  EXPECT_FALSE(c.IstFertig());
  ha.Gib();
  Sperrhalter hc = std::move(c).Ergebnis();
  EXPECT_TRUE(hc.HaeltSperre());

  // Ein schon ausgelöstes Token bricht ab, auch wenn der Platz frei wäre.
  hc.Gib();
  std::stop_source schonAus;
  schonAus.request_stop();
  EXPECT_TRUE(sperre.SperreAsync(schonAus.get_token()).IstAbgebrochen());
  EXPECT_FALSE(sperre.IstBelegt());
}

Aufgabe<void> ZaehleUnterSperre(AsyncSperre& sperre, int& zaehler, int runden, std::stop_token nie) {
  for (int i = 0; i < runden; ++i) {
    // The holder lives for one round, so its destructor frees the slot before the next request.
    Sperrhalter halter = co_await sperre.SperreAsync(nie);
    ++zaehler;  // ungeschützt bis auf die Sperre
  }
}

// Viele Koroutinen auf mehreren Pool-Threads zählen unter der Sperre; jede Erhöhung zählt.
TEST(AsyncSperre, SchliesstGegenseitigAusUnterLast) {
  constexpr int kKoroutinen = 16;
  constexpr int kRunden = 200;
  ThreadPool pool(4, "test-last");
  AsyncSperre sperre;
  std::stop_source nie;
  int zaehler = 0;
  std::vector<Aufgabe<void>> laeufe;
  // The lambda is no coroutine itself; it calls one, which keeps its own copy of the token but
  // refers to sperre and zaehler, so both must outlive the runs.
  for (int i = 0; i < kKoroutinen; ++i)
    laeufe.push_back(
        Starte(pool, [&] { return ZaehleUnterSperre(sperre, zaehler, kRunden, nie.get_token()); }));
  for (auto& l : laeufe)
    l.Ergebnis();
  EXPECT_EQ(zaehler, kKoroutinen * kRunden);
  EXPECT_FALSE(sperre.IstBelegt());
}

}  // namespace
}  // namespace velmor::base

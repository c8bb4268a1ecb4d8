#include "ui/core/DispatcherTimer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Fehler.h"
#include "base/Uhr.h"
#include "ui/core/LenkbareUhr.h"
#include "ui/core/tests/Fehlersenke.h"
#include "ui/core/tests/Testschleife.h"

namespace velmor::ui {
namespace {

using namespace std::chrono_literals;
using P = DispatcherPrioritaet;

// Ein Dispatcher mit lenkbarer Uhr: die Zeit geht nur mit Vergehe weiter, und Vergehe weckt den
// Dispatcher, wie es der Hintergrundthread der Systemuhr täte.
class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    optionen.uhr = &uhr;
    d = Dispatcher::Erzeuge(optionen);
  }
  void TearDown() override {
    if (!d->IstBeendet())
      d->Dispose();
  }
  std::int64_t Jetzt() { return uhr.Jetzt(); }
  // Lässt Zeit vergehen und arbeitet ab, was dadurch fällig wurde.
  void Vergehe(base::Dauer dauer) {
    uhr.Vergehe(dauer);
    while (d->Anzahl() > 0)
      d->Abarbeiten(P::Hintergrund);
  }
  std::unique_ptr<DispatcherTimer> Timer(base::Dauer intervall, std::string name,
                                         std::vector<std::string>& spur, P prioritaet = P::Hintergrund) {
    auto t = std::make_unique<DispatcherTimer>(d, prioritaet);
    t->SetzeInterval(intervall);
    abos.push_back(t->Tick().Abonniere([&spur, name](DispatcherTimer&) { spur.push_back(name); }));
    return t;
  }

  base::Testuhr zeit;
  LenkbareUhr uhr{zeit};
  DispatcherOptionen optionen;
  std::shared_ptr<Dispatcher> d;
  std::vector<base::Abonnement> abos;
};

TEST_F(TimerTest, TickenNachFaelligkeitUndGleichFaelligeInStartreihenfolge) {
  std::vector<std::string> spur;
  auto a = Timer(30ms, "a", spur);
  auto b = Timer(10ms, "b", spur);
  auto c = Timer(20ms, "c", spur);
  auto e = Timer(20ms, "e", spur, P::Eingabe);  // gleich fällig wie c, später gestartet
  for (auto* t : {a.get(), b.get(), c.get(), e.get()})
    t->Start();
  // Ein Wecker je Dispatcher, gestellt auf die früheste Fälligkeit.
  EXPECT_EQ(uhr.Frist(*d), Jetzt() + 10);
  Vergehe(10ms);
  EXPECT_EQ(spur, std::vector<std::string>{"b"});
  Vergehe(10ms);
  // b ist neu ab seinem Tick geplant: fällig mit c und e, aber zuletzt eingeplant. In der Schlange
  // zählt dann der Vorrang: e (Eingabe) läuft vor c und b (Hintergrund).
  EXPECT_EQ(spur, (std::vector<std::string>{"b", "e", "c", "b"}));
  spur.clear();
  Vergehe(10ms);
  EXPECT_EQ(spur, (std::vector<std::string>{"a", "b"}));
  // Alles in einem Sprung: jeder fällige Timer tickt einmal, nicht einmal je verpasstem Intervall.
  spur.clear();
  Vergehe(1000ms);
  EXPECT_EQ(spur, (std::vector<std::string>{"e", "c", "b", "a"}));
}

TEST_F(TimerTest, IntervallWirdAufgerundetUndGeprueft) {
  DispatcherTimer t(d, P::Normal);
  struct Fall {
    base::Dauer intervall;
    std::int64_t ms;  // -1: Fehler
  };
  const Fall faelle[] = {
      {100ns, 1},
      {0ns, 0},
      {1ms, 1},
      {1ms + 1ns, 2},
      {2147483647ms, 2147483647},
      {-1ns, -1},
      {2147483647ms + 1ns, -1},
  };
  t.Start();
  for (const auto& f : faelle) {
    if (f.ms < 0) {
      try {
        t.SetzeInterval(f.intervall);
        ADD_FAILURE() << f.intervall.count();
      } catch (const base::ArgumentBereichFehler& e) {
        EXPECT_STREQ(e.what(), "Das Intervall muss zwischen 0 und 2147483647 Millisekunden liegen.");
      }
      continue;
    }
    t.SetzeInterval(f.intervall);
    EXPECT_EQ(t.Interval(), f.intervall);
    EXPECT_EQ(t.Faellig() - Jetzt(), f.ms) << f.intervall.count();
  }
  EXPECT_THROW(DispatcherTimer(nullptr, P::Normal), base::ArgumentNullFehler);
  EXPECT_THROW(DispatcherTimer(d, static_cast<P>(5)), base::ArgumentBereichFehler);
}

TEST_F(TimerTest, IntervallNullTicktEinmalJePruefung) {
  std::vector<std::string> spur;
  auto t = Timer(0ms, "t", spur);
  t->Start();
  EXPECT_EQ(uhr.Frist(*d), Jetzt());
  for (int i = 1; i <= 3; ++i) {
    // Jeder Lauf bewegt den fälligen Timer; sein Tick plant ihn sofort fällig, aber erst die
    // nächste Prüfung reiht ihn wieder ein.
    EXPECT_EQ(d->Abarbeiten(P::Hintergrund), 1);
    EXPECT_EQ(spur.size(), static_cast<std::size_t>(i));
  }
}

TEST_F(TimerTest, StopUndNeuesIntervallMachenEinenEingereihtenTickWirkungslos) {
  std::vector<std::string> spur;
  auto t = Timer(10ms, "t", spur);
  t->Start();
  uhr.Vergehe(10ms);          // Prüfung eingereiht
  d->Abarbeiten(P::Eingabe);  // nur die Prüfung: der Tick steht in der Schlange
  ASSERT_EQ(t->Zustand(), 2);
  t->Stop();
  EXPECT_FALSE(t->IsEnabled());
  Vergehe(0ms);
  EXPECT_TRUE(spur.empty());
  t->Start();
  EXPECT_EQ(t->Faellig(), Jetzt() + 10);  // ab jetzt, nicht ab der alten Fälligkeit

  uhr.Vergehe(10ms);
  d->Abarbeiten(P::Eingabe);
  ASSERT_EQ(t->Zustand(), 2);
  t->SetzeInterval(50ms);
  EXPECT_EQ(t->Zustand(), 1);
  Vergehe(0ms);
  EXPECT_TRUE(spur.empty());
  Vergehe(49ms);
  EXPECT_TRUE(spur.empty());
  Vergehe(1ms);
  EXPECT_EQ(spur.size(), 1u);
}

TEST_F(TimerTest, AnhaltenUndNeustartenAusDemEigenenTick) {
  struct Fall {
    const char* name;
    std::function<void(DispatcherTimer&)> imTick;
    std::vector<std::int64_t> ticksBei;  // ms nach dem Start
  };
  const Fall faelle[] = {
      {"anhalten", [](DispatcherTimer& t) { t.Stop(); }, {10}},
      {"neu starten",
       [](DispatcherTimer& t) {
         t.Stop();
         t.Start();
       },
       {10, 20, 30, 40, 50, 60, 70}},
      {"neues Intervall", [](DispatcherTimer& t) { t.SetzeInterval(t.Interval() * 2); }, {10, 30, 70}},
  };
  for (const auto& f : faelle) {
    DispatcherTimer t(d, P::Normal);
    t.SetzeInterval(10ms);
    const std::int64_t start = Jetzt();
    std::vector<std::int64_t> ticks;
    auto abo = t.Tick().Abonniere([&](DispatcherTimer& x) {
      ticks.push_back(Jetzt() - start);
      f.imTick(x);
    });
    t.Start();
    for (int i = 0; i < 75; ++i)
      Vergehe(1ms);
    EXPECT_EQ(ticks, f.ticksBei) << f.name;
  }
}

TEST_F(TimerTest, FehlerEinesTicksWerdenEinmalGemeldetUndDerTimerLaeuftWeiter) {
  Fehlersenke senke(true);
  DispatcherTimer t(d, P::Normal);
  t.SetzeInterval(5ms);
  int ticks = 0;
  auto abo = t.Tick().Abonniere([&](DispatcherTimer&) {
    ++ticks;
    throw std::runtime_error("Tick " + std::to_string(ticks));
  });
  t.Start();
  for (int i = 0; i < 3; ++i)
    Vergehe(5ms);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(senke.Meldungen(), (std::vector<std::string>{"Tick 1", "Tick 2", "Tick 3"}));
  EXPECT_TRUE(t.IsEnabled());

  // Unbehandelt erreicht der Fehler die Schleife; der Timer ist schon neu geplant.
  senke.Behandle(false);
  uhr.Vergehe(5ms);
  EXPECT_THROW(
      {
        while (d->Anzahl() > 0)
          d->Abarbeiten(P::Hintergrund);
      },
      std::runtime_error);
  EXPECT_EQ(senke.Anzahl(), 4u);
  EXPECT_EQ(t.Zustand(), 1);
}

TEST_F(TimerTest, FehlerDerUhrKommenAufDemUiThreadAn) {
  Fehlersenke senke(true);
  DispatcherTimer t(d, P::Normal);
  t.SetzeInterval(10ms);
  uhr.Stoere(std::make_exception_ptr(base::EaFehler("Uhr kaputt.")));
  EXPECT_NO_THROW(t.Start());
  uhr.Stoere(nullptr);
  EXPECT_EQ(senke.Anzahl(), 0u);  // noch nicht: gemeldet wird erst auf dem UI-Thread
  d->Abarbeiten(P::Hintergrund);
  EXPECT_EQ(senke.Meldungen(), std::vector<std::string>{"Uhr kaputt."});
}

class WenigeTimer : public TimerTest {
 protected:
  WenigeTimer() {
    optionen.maxZeitgeber = 3;
    optionen.maxArbeiten = 4;
  }
};

TEST_F(WenigeTimer, GrenzenDerTimerUndDerSchlange) {
  std::vector<std::unique_ptr<DispatcherTimer>> timer;
  std::vector<std::string> spur;
  for (int i = 0; i < 4; ++i)
    timer.push_back(Timer(1ms, std::to_string(i), spur));
  for (int i = 0; i < 3; ++i)
    timer[i]->Start();
  try {
    timer[3]->Start();
    ADD_FAILURE();
  } catch (const base::UngueltigeOperationFehler& e) {
    EXPECT_STREQ(e.what(), "Mehr als 3 Timer laufen gleichzeitig; ein weiterer startet nicht.");
  }
  EXPECT_FALSE(timer[3]->IsEnabled());
  timer[0]->Stop();
  timer[3]->Start();

  // Bei voller Schlange bleiben fällige Timer im Heap, bis wieder Platz ist.
  for (int i = 0; i < 4; ++i)
    d->Post(P::Normal, [] {});
  uhr.Vergehe(1ms);
  EXPECT_EQ(timer[1]->Zustand(), 1);
  d->Abarbeiten(P::Hintergrund);  // die vier Arbeiten; danach ist Platz
  EXPECT_EQ(timer[1]->Zustand(), 1);
  d->Abarbeiten(P::Hintergrund);  // bewegt und tickt
  EXPECT_EQ(spur, (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(TimerTest, NachDemEndeRuhenAlleTimer) {
  std::vector<std::string> spur;
  auto wartend = Timer(10ms, "w", spur);
  auto eingereiht = Timer(1ms, "e", spur);
  wartend->Start();
  eingereiht->Start();
  uhr.Vergehe(1ms);
  d->Abarbeiten(P::Eingabe);
  ASSERT_EQ(eingereiht->Zustand(), 2);
  d->Dispose();
  EXPECT_EQ(uhr.Frist(*d), Uhr::kNie);  // der Wecker ist freigegeben
  for (auto* t : {wartend.get(), eingereiht.get()}) {
    EXPECT_FALSE(t->IsEnabled());
    t->Start();
    EXPECT_FALSE(t->IsEnabled());
  }
  uhr.Vergehe(100ms);
  EXPECT_TRUE(spur.empty());
}

TEST_F(TimerTest, AbbauHaeltDenTimerAn) {
  std::vector<std::string> spur;
  auto t = Timer(1ms, "t", spur);
  t->Start();
  uhr.Vergehe(1ms);
  d->Abarbeiten(P::Eingabe);  // Tick eingereiht
  t.reset();
  Vergehe(10ms);
  EXPECT_TRUE(spur.empty());
  EXPECT_EQ(uhr.Frist(*d), Uhr::kNie);

  // Ein Timer, der sich in seinem Tick selbst abbaut.
  std::unique_ptr<DispatcherTimer> einmal = std::make_unique<DispatcherTimer>(d, P::Normal);
  int ticks = 0;
  auto abo = einmal->Tick().Abonniere([&](DispatcherTimer&) {
    ++ticks;
    einmal.reset();
  });
  einmal->Start();
  Vergehe(0ms);
  Vergehe(10ms);
  EXPECT_EQ(ticks, 1);
}

// Mit der echten Uhr und der Poll-Schleife: der Hintergrundthread weckt die Schleife. Geprüft wird
// die Reihenfolge und dass kein Tick vor seiner Zeit kommt (bis auf die Auflösung der groben Uhr);
// wie spät er kommt, prüft kein Test.
TEST(TimerEchteUhr, TickenInOrdnungUndNichtZuFrueh) {
  auto d = Dispatcher::Erzeuge();
  {
    Testschleife schleife(*d);
    const auto start = std::chrono::steady_clock::now();
    struct Erster {
      std::string name;
      std::chrono::steady_clock::duration nach;
    };
    std::vector<Erster> erste;
    std::vector<std::unique_ptr<DispatcherTimer>> timer;
    std::vector<base::Abonnement> abos;
    const std::pair<const char*, int> plan[] = {{"c", 60}, {"a", 20}, {"b", 40}};
    for (auto [name, ms] : plan) {
      auto t = std::make_unique<DispatcherTimer>(d, P::Hintergrund);
      t->SetzeInterval(std::chrono::milliseconds(ms));
      abos.push_back(t->Tick().Abonniere([&erste, &start, n = std::string(name)](DispatcherTimer& x) {
        erste.push_back({n, std::chrono::steady_clock::now() - start});
        x.Stop();
      }));
      timer.push_back(std::move(t));
    }
    for (auto& t : timer)
      t->Start();
    EXPECT_TRUE(schleife.LaufeBis([&] { return erste.size() == 3; }));
    ASSERT_EQ(erste.size(), 3u);
    const auto toleranz = std::chrono::milliseconds(Systemuhr::Aufloesung());
    const int erwartet[] = {20, 40, 60};
    const char* namen[] = {"a", "b", "c"};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(erste[i].name, namen[i]);
      EXPECT_GE(erste[i].nach + toleranz, std::chrono::milliseconds(erwartet[i])) << namen[i];
    }
    for (auto& t : timer)
      EXPECT_FALSE(t->IsEnabled());
  }
  d->Dispose();
}

}  // namespace
}  // namespace velmor::ui

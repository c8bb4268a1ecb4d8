/*
 * Tests the timer that makes calendars check today's date after midnight: first the computed wait
 * until the next local midnight, then registration, ticks and removal, and last the limit and
 * threads without a dispatcher. The fixture hands its test clock to Kalenderdienst, and the
 * dispatcher tests wrap the same clock in a LenkbareUhr, so time passes only when a test moves it.
 * Ticks run when the dispatcher's queue is worked off afterwards. Local midnight depends on the
 * time zone, so the tests set it before they use the clock.
 */
#include "ui/controls/calendar/Tageswechsel.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <thread>

#include "base/Fehler.h"
#include "base/Ortszeit.h"
#include "base/Uhr.h"
#include "ui/controls/calendar/Kalenderdienst.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/LenkbareUhr.h"

namespace velmor::ui {
namespace {

using namespace std::chrono_literals;
using base::DateTime;
using base::TimeSpan;

// TZ belongs to the whole process and outlasts the test, so a test must not rely on the zone it
// finds. tzset() makes the C library take over the new value.
void Zone(const char* tz) {
  setenv("TZ", tz, 1);
  tzset();
}

// Stellt die Wanduhr einer Testuhr auf eine Ortszeit der eingestellten Zone.
void StelleOrtszeit(base::Testuhr& uhr, DateTime ort, TimeSpan bruch = {}) {
  const auto welt = base::WeltzeitVon(ort);
  ASSERT_TRUE(welt);
  uhr.StelleWand(base::WandzeitAus(*welt->Weltzeit.Plus(bruch)));
}

class TageswechselTest : public ::testing::Test {
 protected:
  void SetUp() override { Kalenderdienst::SetzeUhr(&zeit); }
  // The clock is a member and dies with the fixture, so the service must let go of the pointer
  // first.
  void TearDown() override { Kalenderdienst::SetzeUhr(nullptr); }
  base::Testuhr zeit;
};

TEST_F(TageswechselTest, ZeitBisMitternacht) {
  Zone("Europe/Zurich");
  StelleOrtszeit(zeit, DateTime::Aus(2024, 6, 10, 23, 59, 30));
  // 30 seconds are left until midnight, and the wait adds one more so that the tick falls clearly
  // into the new day.
  EXPECT_EQ(Tageswechsel::BisNaechsteMitternacht(), TimeSpan::FromSeconds(31));
  StelleOrtszeit(zeit, DateTime::Aus(2024, 6, 10), TimeSpan(5'000'000));
  // The fraction is half a second: 24 h − 0.5 s + 1 s gives 24 h and 0.5 s.
  EXPECT_EQ(Tageswechsel::BisNaechsteMitternacht(), TimeSpan::FromHours(24) + TimeSpan(5'000'000));
  // Am 4. November 2018 gab es in São Paulo kein Mitternacht: das Ziel ist 1 Uhr.
  Zone("America/Sao_Paulo");
  StelleOrtszeit(zeit, DateTime::Aus(2018, 11, 3, 23, 0, 0));
  EXPECT_EQ(Tageswechsel::BisNaechsteMitternacht(), TimeSpan::FromHours(1) + TimeSpan::FromSeconds(1));
  // Der 16. Februar 2019 hatte 25 Stunden; mehr als 25 Stunden werden es nie.
  StelleOrtszeit(zeit, DateTime::Aus(2019, 2, 16), TimeSpan(5'000'000));
  // 25 h − 0.5 s + 1 s would be 25 h and 0.5 s, so the cap of 25 hours takes effect here; one hour
  // later the sum stays below it.
  EXPECT_EQ(Tageswechsel::BisNaechsteMitternacht(), TimeSpan::FromHours(25));
  StelleOrtszeit(zeit, DateTime::Aus(2019, 2, 16, 1, 0, 0));
  EXPECT_EQ(Tageswechsel::BisNaechsteMitternacht(), TimeSpan::FromHours(24) + TimeSpan::FromSeconds(1));
}

struct Kalender final : IHeutePruefer {
  int pruefungen = 0;
  bool wirft = false;
  void PruefeHeute() override {
    ++pruefungen;
    if (wirft)
      throw base::UngueltigeOperationFehler("Prüfung scheitert.");
  }
};

TEST_F(TageswechselTest, EinZeitgeberJeThreadMitSchwachenKalendern) {
  Zone("UTC");
  LenkbareUhr uhr{zeit};
  DispatcherOptionen optionen;
  optionen.uhr = &uhr;
  auto d = Dispatcher::Erzeuge(optionen);
  const auto vergehe = [&](base::Dauer dauer) {
    uhr.Vergehe(dauer);
    // Runs until the queue is empty, since work that is carried out may queue more.
    while (d->Anzahl() > 0)
      d->Abarbeiten(DispatcherPrioritaet::Hintergrund);
  };
  EXPECT_THROW(Tageswechsel::Melde(nullptr), base::ArgumentNullFehler);
  auto a = std::make_shared<Kalender>();
  auto b = std::make_shared<Kalender>();
  Tageswechsel::Melde(a);
  Tageswechsel::Melde(a);  // zweimal gezeichnet, einmal gemeldet
  Tageswechsel::Melde(b);
  EXPECT_EQ(Tageswechsel::Kalender(*d), 2u);
  EXPECT_TRUE(Tageswechsel::ZeitgeberLaeuft(*d));
  vergehe(23h);
  EXPECT_EQ(a->pruefungen, 0);
  vergehe(1h + 2s);  // kurz nach Mitternacht
  EXPECT_EQ(a->pruefungen, 1);
  EXPECT_EQ(b->pruefungen, 1);
  EXPECT_TRUE(Tageswechsel::ZeitgeberLaeuft(*d));  // neu geplant
  // Registration does not keep a calendar alive; the next tick drops the dead one and the count
  // falls to 1.
  b.reset();
  vergehe(24h + 1s);
  EXPECT_EQ(a->pruefungen, 2);
  EXPECT_EQ(Tageswechsel::Kalender(*d), 1u);
  a.reset();
  vergehe(24h + 1s);
  // With the last calendar gone the tick removes the whole entry instead of planning another
  // midnight.
  EXPECT_FALSE(Tageswechsel::HatEintrag(*d));
  auto c = std::make_shared<Kalender>();
  Tageswechsel::Melde(c);
  EXPECT_TRUE(Tageswechsel::HatEintrag(*d));
  // Here c is still alive, so it is the disposal of the dispatcher that clears the entry.
  d->Dispose();
  EXPECT_FALSE(Tageswechsel::HatEintrag(*d));
}

TEST_F(TageswechselTest, GrenzeUndThreadsOhneDispatcher) {
  Zone("UTC");
  LenkbareUhr uhr{zeit};
  DispatcherOptionen optionen;
  optionen.uhr = &uhr;
  auto d = Dispatcher::Erzeuge(optionen);
  std::vector<std::shared_ptr<Kalender>> viele;
  for (std::size_t i = 0; i < Tageswechsel::kMaxKalender + 1; ++i) {
    // The vector has to own the calendars, otherwise the weakly held ones would be gone before the
    // count.
    viele.push_back(std::make_shared<Kalender>());
    Tageswechsel::Melde(viele.back());
  }
  EXPECT_EQ(Tageswechsel::Kalender(*d), Tageswechsel::kMaxKalender);
  // Ein Thread ohne Dispatcher meldet nichts an.
  auto fremd = std::make_shared<Kalender>();
  std::thread([&] { Tageswechsel::Melde(fremd); }).join();
  EXPECT_EQ(Tageswechsel::Kalender(*d), Tageswechsel::kMaxKalender);
  // Ein Fehler einer Prüfung geht an die Anwendung; ohne Behandler verlässt er den Tick.
  viele.front()->wirft = true;
  uhr.Vergehe(24h + 1s);
  EXPECT_THROW(while (d->Anzahl() > 0) d->Abarbeiten(DispatcherPrioritaet::Hintergrund),
               base::UngueltigeOperationFehler);
  d->Dispose();
}

}  // namespace
}  // namespace velmor::ui

/*
 * Checks the conversions between the system clock, UTC and local time, including skipped hours and
 * long days. Zone-dependent tests first change TZ for the whole process through a guard object, so
 * they must not run beside other threads that use local time. Python's zoneinfo supplies the
 * reference offsets.
 */
#include "base/Ortszeit.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <time.h>

#include <cstdio>
#include <memory>
#include <string>

namespace velmor::base {
namespace {

// Stellt die Zeitzone des Prozesses für die Dauer eines Tests um.
class Zeitzone {
 public:
  explicit Zeitzone(const char* tz) {
    // The old value is copied before setenv, which may invalidate the pointer from getenv.
    if (const char* alt = getenv("TZ"))
      alt_ = alt;
    setenv("TZ", tz, 1);
    // Makes the C library take over the changed variable.
    tzset();
  }
  // Guards nest: they are destroyed in reverse order, so each one restores the zone it found.
  ~Zeitzone() {
    if (alt_.empty())
      unsetenv("TZ");
    else
      setenv("TZ", alt_.c_str(), 1);
    tzset();
  }

 private:
  std::string alt_;
};

TEST(Ortszeit, WeltzeitUndWanduhrSindUmkehrbar) {
  const auto welt = DateTime::Aus(2024, 3, 5, 14, 7, 9, DateTimeKind::Utc);
  const auto wand = WandzeitAus(welt);
  EXPECT_EQ(std::chrono::system_clock::to_time_t(wand), 1709647629);
  EXPECT_EQ(*WeltzeitAus(wand), welt);
  EXPECT_EQ(WeltzeitAus(wand)->Kind(), DateTimeKind::Utc);
  EXPECT_EQ(*WeltzeitAus(WandZeit{}), DateTime::Aus(1970, 1, 1));
}

// Jahre jenseits der Wanduhr laufen nicht über, sondern bleiben an ihrem Rand.
TEST(Ortszeit, WanduhrBleibtAnIhremRand) {
  EXPECT_EQ(WandzeitAus(DateTime::Aus(9998, 12, 31, 23, 59, 59, DateTimeKind::Utc)), WandZeit::max());
  EXPECT_EQ(WandzeitAus(DateTime::Aus(1, 1, 1, 0, 0, 0, DateTimeKind::Utc)), WandZeit::min());
  // Close to the end of a clock that counts 64-bit nanoseconds, which is reached in April 2262,
  // yet still exactly representable.
  const auto spaet = DateTime::Aus(2262, 1, 1, 0, 0, 0, DateTimeKind::Utc);
  EXPECT_EQ(*WeltzeitAus(WandzeitAus(spaet)), spaet);
}

// Die Versätze von fünf Zonen über drei Jahre, alle sieben Stunden, gegen Pythons zoneinfo.
TEST(Ortszeit, VersatzWiePythonsZoneinfo) {
  for (const char* zone :
       {"Europe/Zurich", "America/Sao_Paulo", "Australia/Lord_Howe", "Asia/Kolkata", "America/New_York"}) {
    const std::string befehl =
        std::string("/usr/bin/python3 -c 'import zoneinfo,datetime\n") + "z=zoneinfo.ZoneInfo(\"" + zone +
        "\")\n"
        "for t in range(1514764800,1609459200,25200):\n"
        " print(int(datetime.datetime.fromtimestamp(t,z).utcoffset().total_seconds()))'";
    // pclose as deleter also ends the child process when an ASSERT leaves the test early.
    std::unique_ptr<FILE, int (*)(FILE*)> rohr(popen(befehl.c_str(), "r"), pclose);
    ASSERT_TRUE(rohr);
    const Zeitzone tz(zone);
    int abweichungen = 0, gelesen = 0;
    long versatz;
    // Both sides step by 25200 seconds, so each line read belongs to the current t.
    for (long t = 1514764800; t < 1609459200 && fscanf(rohr.get(), "%ld", &versatz) == 1; t += 25200) {
      ++gelesen;
      const auto ort = OrtszeitVon(std::chrono::system_clock::from_time_t(t));
      ASSERT_TRUE(ort);
      // The counter rises only on a mismatch, so at most four are reported per zone.
      if (ort->Versatz != TimeSpan::FromSeconds(versatz) && ++abweichungen < 5)
        ADD_FAILURE() << zone << " " << t << ": " << ort->Versatz << " statt " << versatz;
      EXPECT_EQ(ort->Ortszeit - ort->Weltzeit, ort->Versatz);
      EXPECT_EQ(ort->Ortszeit.Kind(), DateTimeKind::Local);
    }
    // Expects 3758 lines per zone; fewer mean that Python stopped early.
    EXPECT_EQ(gelesen, (1609459200 - 1514764800) / 25200 + 1) << zone;
  }
}

TEST(Ortszeit, LueckeUndDoppelteStundeDerSommerzeit) {
  const Zeitzone tz("America/Sao_Paulo");
  // Am 4. November 2018 sprang die Uhr um Mitternacht auf 1 Uhr.
  auto r = WeltzeitVon(DateTime::Aus(2018, 11, 4));
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->Existiert);
  r = WeltzeitVon(DateTime::Aus(2018, 11, 4, 1, 0, 0));
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->Existiert);
  // Summer time there is two hours behind UTC, so 1:00 is 3:00 UTC.
  EXPECT_EQ(r->Weltzeit, DateTime::Aus(2018, 11, 4, 3, 0, 0));
  // Der 16. Februar 2019 hatte 25 Stunden.
  const auto anfang = WeltzeitVon(DateTime::Aus(2019, 2, 16));
  const auto ende = WeltzeitVon(DateTime::Aus(2019, 2, 17));
  ASSERT_TRUE(anfang && ende);
  // The offset went from -2 to -3 hours, so the day runs from 2:00 UTC to 3:00 UTC the next day.
  EXPECT_EQ(ende->Weltzeit - anfang->Weltzeit, TimeSpan::FromHours(25));
  const Zeitzone zuerich("Europe/Zurich");
  r = WeltzeitVon(DateTime::Aus(2024, 3, 31, 2, 30, 0));
  ASSERT_TRUE(r);
  // The clock jumped from 2:00 to 3:00, so 2:30 was skipped.
  EXPECT_FALSE(r->Existiert);
  r = WeltzeitVon(DateTime::Aus(2024, 7, 1, 12, 0, 0));
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->Existiert);
  EXPECT_EQ(r->Weltzeit, DateTime::Aus(2024, 7, 1, 10, 0, 0));
}

}  // namespace
}  // namespace velmor::base

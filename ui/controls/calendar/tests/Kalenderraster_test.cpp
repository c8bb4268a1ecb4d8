/*
 * Checks the date arithmetic behind the calendar views: which day, month or year stands in which
 * cell, which week number a row gets, how display limits are adjusted and where today comes from.
 * The grids are plain values made by Fuer, so most tests need no control or window. Cells without
 * a date, before year 1 or after 9999, get particular attention. The last tests cover two shared
 * services: the application's exception event and the clock in Kalenderdienst, which has to be put
 * back.
 */
#include "ui/controls/calendar/Kalenderraster.h"

#include <gtest/gtest.h>

#include "base/Fehler.h"
#include "base/Uhr.h"
#include "ui/controls/calendar/Kalenderdienst.h"
#include "ui/controls/calendar/Kalenderformat.h"
#include "ui/core/Anwendung.h"

namespace velmor::ui {
namespace {

using base::DateTime;

TEST(Monatsraster, VorlaufUndZellen) {
  struct Fall {
    DateTime monat;
    int erster, vorlauf;
    DateTime ersteZelle, letzteZelle;
  };
  // The lead is the number of cells before the 1st and runs from 1 to 7, never 0. April 2024
  // begins on a Monday, so with Monday first a whole week of March comes before it. A first
  // weekday outside 0 to 6 is taken modulo 7: -6 gives the same grid as 1.
  const Fall faelle[] = {
      {DateTime::Aus(2024, 3, 15), 1, 4, DateTime::Aus(2024, 2, 26), DateTime::Aus(2024, 4, 7)},
      {DateTime::Aus(2024, 4, 1), 1, 7, DateTime::Aus(2024, 3, 25), DateTime::Aus(2024, 5, 5)},
      {DateTime::Aus(2024, 3, 31), 0, 5, DateTime::Aus(2024, 2, 25), DateTime::Aus(2024, 4, 6)},
      {DateTime::Aus(2024, 3, 31), -6, 4, DateTime::Aus(2024, 2, 26), DateTime::Aus(2024, 4, 7)},
  };
  for (const auto& f : faelle) {
    const auto r = Monatsraster::Fuer(f.monat, f.erster);
    EXPECT_EQ(r.Vorlauf(), f.vorlauf);
    EXPECT_EQ(*r.Tag(0), f.ersteZelle);
    EXPECT_EQ(*r.Tag(41), f.letzteZelle);
    EXPECT_EQ(r.Zelle(f.ersteZelle), 0);
    EXPECT_EQ(r.Zelle(f.letzteZelle), 41);
    EXPECT_EQ(r.Zelle(f.letzteZelle.AddDays(1)), -1);
    EXPECT_FALSE(r.Tag(42));
    EXPECT_FALSE(r.Tag(-1));
  }
  EXPECT_EQ(Monatsraster::Fuer(DateTime::Aus(2024, 3, 1), 1).TageImMonat(), 31);
  const auto lokal = Monatsraster::Fuer(DateTime::Aus(2024, 3, 1, 0, 0, 0, base::DateTimeKind::Local), 1);
  // The kind of the given date carries over to the cells.
  EXPECT_EQ(lokal.Tag(10)->Kind(), base::DateTimeKind::Local);
}

TEST(Monatsraster, RaenderDesKalenders) {
  // Januar des Jahres 1 (ein Montag): die Woche davor hat kein Datum.
  const auto r = Monatsraster::Fuer(DateTime::Aus(1, 1, 1), 1);
  EXPECT_EQ(r.Vorlauf(), 7);
  EXPECT_FALSE(r.Tag(6));
  EXPECT_EQ(*r.Tag(7), DateTime::Aus(1, 1, 1));
  const auto& de = Kalenderformat::Fuer("de-CH");
  // A row without a single date has week number 0.
  EXPECT_EQ(r.Wochennummer(0, &de), 0);
  EXPECT_EQ(r.Wochennummer(1, &de), 1);
  const auto sonntags = Monatsraster::Fuer(DateTime::Aus(1, 1, 1), 0);  // Vorlauf 1
  EXPECT_EQ(sonntags.Wochennummer(0, &de), 1);                          // nur die Tage mit Datum zählen
  const auto ende = Monatsraster::Fuer(DateTime::Aus(9999, 12, 1), 1);
  EXPECT_FALSE(ende.Tag(41));
  // December 9999 begins on a Wednesday, so with Monday first the lead is 2 and the 31st stands in
  // cell 2 + 30 = 32. Cell 33 is the first one without a date.
  EXPECT_FALSE(ende.Tag(33));
  EXPECT_EQ(ende.Wochennummer(4, &de), 52);  // nur der 27. bis 31. Dezember haben ein Datum
  EXPECT_EQ(ende.Wochennummer(5, &de), 0);
  // There are six rows, 0 to 5; a row outside them also gives 0 and doesn't throw.
  EXPECT_EQ(r.Wochennummer(6, &de), 0);
  EXPECT_THROW(r.Wochennummer(0, nullptr), base::ArgumentNullFehler);
}

TEST(Monatsraster, Wochennummern) {
  const auto& de = Kalenderformat::Fuer("de-CH");
  const auto& us = Kalenderformat::Fuer("en-US");
  // Die Zeile vom 29.12.2025 bis 4.1.2026 ist ISO-Woche 1 (ihr Donnerstag ist der 1. Januar).
  const auto deJan = Monatsraster::Fuer(DateTime::Aus(2026, 1, 10), de.ErsterWochentag());
  EXPECT_EQ(*deJan.Tag(0), DateTime::Aus(2025, 12, 29));
  EXPECT_EQ(deJan.Wochennummer(0, &de), 1);
  // Unter en-US zählt die letzte Spalte, der 3. Januar 2026.
  const auto usJan = Monatsraster::Fuer(DateTime::Aus(2026, 1, 10), us.ErsterWochentag());
  EXPECT_EQ(*usJan.Tag(0), DateTime::Aus(2025, 12, 28));
  // Taken alone, 28 December 2025 would be in week 53.
  EXPECT_EQ(usJan.Wochennummer(0, &us), 1);
  EXPECT_EQ(usJan.Wochennummer(1, &us), 2);
}

TEST(Jahresraster, MonateUndJahrzehnte) {
  const auto j = Jahresraster::Fuer(DateTime::Aus(2024, 7, 9, 0, 0, 0, base::DateTimeKind::Utc));
  EXPECT_EQ(*j.Monat(0), DateTime::Aus(2024, 1, 1));
  EXPECT_EQ(*j.Monat(11), DateTime::Aus(2024, 12, 1));
  EXPECT_EQ(j.Monat(11)->Kind(), base::DateTimeKind::Utc);
  EXPECT_FALSE(j.Monat(12));
  const auto z = Jahrzehntraster::Fuer(DateTime::Aus(2024, 1, 1));
  // The twelve cells show the decade with one year on either side: 2019, then 2020 to 2029, then
  // 2030.
  EXPECT_EQ(*z.Jahr(0), 2019);
  EXPECT_EQ(*z.Jahr(1), 2020);
  EXPECT_EQ(*z.Jahr(11), 2030);
  // The decade of year 5 runs from 0 to 9, so the first two cells would be the years -1 and 0,
  // which have no dates.
  const auto frueh = Jahrzehntraster::Fuer(DateTime::Aus(5, 1, 1));
  EXPECT_FALSE(frueh.Jahr(0));
  EXPECT_FALSE(frueh.Jahr(1));
  EXPECT_EQ(*frueh.Jahr(2), 1);
  EXPECT_EQ(*frueh.Jahr(11), 10);
  // This cell would be the year 10000.
  EXPECT_FALSE(Jahrzehntraster::Fuer(DateTime::Aus(9999, 1, 1)).Jahr(11));
}

TEST(Kalenderregeln, KoerzierenDieAnzeige) {
  const auto tag = [](int m, int d) { return DateTime::Aus(2024, m, d); };
  // The limits contradict each other here, and the lower one wins.
  EXPECT_EQ(Kalenderregeln::KoerziereAnzeige(tag(5, 10), tag(6, 1), tag(5, 31)), tag(6, 1));
  EXPECT_EQ(Kalenderregeln::KoerziereAnzeige(DateTime::Aus(2024, 7, 1, 13, 0, 0), tag(6, 1), tag(6, 30)),
            tag(6, 30));
  EXPECT_EQ(Kalenderregeln::KoerziereAnzeige(tag(6, 10), std::nullopt, std::nullopt), tag(6, 10));
  // The value lies below both limits, and the third argument decides: 1 January becomes 5 January,
  // not the 10th. Without a third argument the second one applies, and a missing value stays
  // missing.
  EXPECT_EQ(*Kalenderregeln::KoerziereEnde(DateTime::Aus(2024, 1, 1), tag(1, 10), tag(1, 5)), tag(1, 5));
  EXPECT_EQ(*Kalenderregeln::KoerziereEnde(tag(1, 1), tag(1, 10), std::nullopt), tag(1, 10));
  EXPECT_FALSE(Kalenderregeln::KoerziereEnde(std::nullopt, tag(1, 10), tag(1, 5)));
  // A start is only ever pulled back to the second argument, not pushed forward: noon on 3 March
  // becomes 1 March, while 3 March against the 5th stays as it is.
  EXPECT_EQ(*Kalenderregeln::KoerziereStart(DateTime::Aus(2024, 3, 3, 12, 0, 0), tag(3, 1)), tag(3, 1));
  EXPECT_EQ(*Kalenderregeln::KoerziereStart(tag(3, 3), tag(3, 5)), tag(3, 3));
  EXPECT_FALSE(Kalenderregeln::KoerziereStart(std::nullopt, tag(3, 5)));
}

TEST(Kalenderregeln, UeberlaufWirdGemeldetNieGeworfen) {
  std::string gemeldet;
  auto abo = Anwendung::UnhandledException().Abonniere([&](UnbehandelteAusnahmeEventArgs& a) {
    try {
      // The event carries the exception as a pointer, so it has to be thrown again to read its
      // message.
      std::rethrow_exception(a.Ausnahme);
    } catch (const base::UngueltigeOperationFehler& e) {
      gemeldet = e.what();
    }
    throw std::runtime_error("Auch der Melder scheitert.");
  });
  // Must return normally even though the subscriber throws and doesn't mark the event as handled.
  Kalenderregeln::MeldeUeberlauf("Zu viele Meldungen.");
  EXPECT_EQ(gemeldet, "Zu viele Meldungen.");
}

TEST(Kalenderdienst, HeuteAusDerGemeinsamenUhr) {
  base::Testuhr uhr;  // 2024-01-01T00:00:00Z
  setenv("TZ", "America/New_York", 1);
  tzset();
  Kalenderdienst::SetzeUhr(&uhr);
  // Midnight UTC is 19:00 of the previous day in New York, so today is still 31 December. Five
  // hours later it is exactly midnight there and the date changes.
  EXPECT_EQ(Kalenderdienst::Heute(), DateTime::Aus(2023, 12, 31));
  EXPECT_EQ(Kalenderdienst::Heute().Kind(), base::DateTimeKind::Unspecified);
  uhr.Vergehe(std::chrono::hours(5));
  EXPECT_EQ(Kalenderdienst::Heute(), DateTime::Aus(2024, 1, 1));
  EXPECT_EQ(Kalenderdienst::Jetzt()->Versatz, base::TimeSpan::FromHours(-5));
  // uhr is a local variable; the service must not keep its address beyond this test.
  Kalenderdienst::SetzeUhr(nullptr);
}

}  // namespace
}  // namespace velmor::ui

/*
 * Runs Kalenderformat and its tokenizer Musterzerleger through pattern output, the built-in
 * templates, lookup by name, week numbers, argument checks and the notification that the current
 * format has changed. Week numbers are checked against hand-picked dates, against a slow count
 * written here, and against Python for the full date range. Most tests take a ready format through
 * Vorlage; the ones that need another week rule or bad arguments build their own from
 * Kalendertexte.
 */
#include "ui/controls/calendar/Kalenderformat.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/Fehler.h"
#include "ui/controls/calendar/Musterzerleger.h"
#include "ui/core/Anwendung.h"

namespace velmor::ui {
namespace {

using base::DateTime;

// Compares the name exactly and throws when nothing matches. Kalenderformat::Fuer would fall back
// to another template instead, and a mistyped culture would then go on testing the wrong format.
// The result refers into the list that Vorlagen returns; it is no copy.
const Kalenderformat& Vorlage(std::string_view name) {
  for (const auto& f : Kalenderformat::Vorlagen())
    if (f.Name() == name)
      return f;
  throw std::runtime_error("keine Vorlage");
}

TEST(Kalenderformat, FormatiertNachMustern) {
  const auto datum = DateTime::Aus(2024, 3, 5, 14, 7, 9);
  struct Fall {
    const char* kultur;
    const char* muster;
    const char* erwartet;
    DateTime datum;
    // With this flag a run of y stays one field and the year is written in full: yy gives 2005,
    // and six y give 02005. Without it the six split into five and one, which gives 02005 followed
    // by 5.
    bool volleJahre = false;
  };
  // A run longer than its letter allows is cut and the rest begins a new field, so ddddd is the
  // weekday name and then the day, Dienstag5. Two quotes side by side close one literal and open
  // the next; they don't stand for a quote character, so \d'd''d' gives ddd.
  const Fall faelle[] = {
      {"de-CH", "dddd, d. MMMM yyyy", "Dienstag, 5. März 2024", datum},
      {"de-CH", "ddd dd.MM.yy", "Di. 05.03.24", datum},
      {"de-CH", "dd.MM.yyyy", "05.03.2024", datum},
      {"en-US", "h:mm tt", "2:07 PM", datum},
      {"en-US", "h:mm t", "2:07 P", datum},
      {"en-US", "dddd, MMMM d, yyyy", "Tuesday, March 5, 2024", datum},
      {"de-CH", "HH 'Uhr'", "14 Uhr", datum},
      {"de-CH", "HH:mm tt", "14:07 ", datum},  // leere Kennungen schreiben nichts
      {"de-CH", "yyyy", "0987", DateTime::Aus(987, 1, 1)},
      {"de-CH", "y", "5", DateTime::Aus(2005, 1, 1)},
      {"de-CH", "yy", "2005", DateTime::Aus(2005, 1, 1), true},
      {"de-CH", "yyyyyy", "02005", DateTime::Aus(2005, 1, 1), true},
      {"de-CH", "yyyyyy", "020055", DateTime::Aus(2005, 1, 1)},  // ein Feld aus 5, eines aus 1
      {"de-CH", "ddddd", "Dienstag5", datum},
      {"de-AT", "MMMM", "Jänner", DateTime::Aus(2024, 1, 5)},
      {"de-CH", "hh:mm:ss", "12:00:00", DateTime::Aus(2024, 1, 5)},
      {"de-CH", "\\d'd''d'", "ddd", datum},
      {"de-CH", "HH'", "14", datum},     // ein offenes Hochkomma läuft bis zum Ende
      {"de-CH", "mm\\", "07\\", datum},  // ein Rückstrich am Ende steht für sich
      {"fr-FR", "dddd d MMMM yyyy", "mardi 5 mars 2024", datum},
      {"it-IT", "ddd d MMM", "mar 5 mar", datum},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(Vorlage(f.kultur).Formatiere(f.datum, f.muster, f.volleJahre), f.erwartet)
        << f.kultur << " " << f.muster;
}

TEST(Kalenderformat, ZuKleinesZielGibtMinusEinsUndLeeresMusterLeerenText) {
  const auto& f = Vorlage("de-CH");
  char klein[3];
  EXPECT_EQ(f.Formatiere(DateTime::Aus(2024, 3, 5), "dd.MM.yyyy", klein), -1);
  // Exactly the length of 05.03.2024: the call adds no terminating zero, so ten characters fit
  // into ten.
  char genau[10];
  EXPECT_EQ(f.Formatiere(DateTime::Aus(2024, 3, 5), "dd.MM.yyyy", genau), 10);
  EXPECT_EQ(f.Formatiere(DateTime::Aus(2024, 3, 5), ""), "");
  // Nur die ersten 128 Zeichen zählen; längere Ausgaben gehen über den grossen Puffer.
  const std::string lang(300, 'M');
  // 128 letters M make 32 fields of four, and each field writes the nine characters of September,
  // 288 in all.
  EXPECT_EQ(f.Formatiere(DateTime::Aus(2024, 9, 5), lang).size(), 32u * 9);
}

TEST(Kalenderformat, Vorlagen) {
  ASSERT_EQ(Kalenderformat::Vorlagen().size(), 10u);
  for (const auto& f : Kalenderformat::Vorlagen()) {
    EXPECT_EQ(f.MonatJahr(), "MMMM yyyy");
    // Only the German templates have no AM/PM texts. This is why a tt in a German pattern writes
    // nothing.
    EXPECT_EQ(f.Vormittag().empty(), f.Sprache() == "de") << f.Name();
    EXPECT_EQ(f.ZwoelfStunden(), f.Name() == "en-US") << f.Name();
  }
  EXPECT_EQ(Vorlage("de-AT").Sprache(), "de");
  EXPECT_EQ(Vorlage("de-AT").WocheKurz(), "KW");
  EXPECT_EQ(Vorlage("it-CH").WocheKurz(), "Sett");
  EXPECT_EQ(Kalenderformat::Aktuell().Name(), "de-CH");
}

TEST(Kalenderformat, VorlageNachName) {
  struct Fall {
    std::string name;
    const char* vorlage;
  };
  // Lookup ignores case and narrows step by step: the full name, then the language with its Swiss
  // template, then en-CH. So DE-at finds de-AT, de-LI ends at de-CH and es-ES at en-CH. In de_AT
  // the underscore keeps the full name from matching, and just the language counts.
  const Fall faelle[] = {
      {"de-ch", "de-CH"},
      {"DE", "de-CH"},
      {"it", "it-CH"},
      {"en-us", "en-US"},
      {"e", "en-CH"},
      {"", "en-CH"},
      {std::string(33, 'd'), "en-CH"},
      {"en-AU", "en-CH"},
      {"es-ES", "en-CH"},
      {"DE-at", "de-AT"},
      {"de-LI", "de-CH"},
      {"de_AT", "de-CH"},
      {"fr-CH", "fr-CH"},
      {"FR-fr", "fr-FR"},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(Kalenderformat::Fuer(f.name).Name(), f.vorlage) << f.name;
  // Unlike Fuer, StandardFuer takes the language as written: upper-case DE isn't recognised and
  // gives en-CH.
  EXPECT_EQ(Kalenderformat::StandardFuer("DE").Name(), "en-CH");
  EXPECT_EQ(Kalenderformat::StandardFuer("fr").Name(), "fr-CH");
}

TEST(Kalenderformat, WochenNachDenVierRegeln) {
  const auto& de = Vorlage("de-CH");
  const auto& us = Vorlage("en-US");
  // 1 January 2021 is a Friday. By ISO it belongs to the week of Thursday, 31 December 2020, which
  // is week 53 of the old year; under en-US the count starts again on 1 January. Since -1 is no
  // weekday, the format's own first day is used.
  EXPECT_EQ(de.Woche(DateTime::Aus(2021, 1, 1), -1), 53);
  EXPECT_EQ(us.Woche(DateTime::Aus(2021, 1, 1), -1), 1);
  // This Tuesday lies in the ISO week whose Thursday is 2 January 2025, hence week 1. The en-US
  // rule doesn't hand December days to the next year and counts on to 53.
  EXPECT_EQ(de.Woche(DateTime::Aus(2024, 12, 31), 0), 1);
  EXPECT_EQ(us.Woche(DateTime::Aus(2024, 12, 31), 0), 53);
  EXPECT_EQ(us.Woche(DateTime::Aus(2024, 12, 31), 42), 53);  // ungültiger Wochentag: der des Formats
  EXPECT_EQ(de.Woche(DateTime::Aus(1, 1, 1), -1), 1);
  // The last date is a Friday, so its week runs past the end of the calendar. Its Thursday, 30
  // December, still has a date and settles the week as 52.
  EXPECT_EQ(de.Woche(DateTime::Aus(9999, 12, 31), -1), 52);
}

// Die Wochen der drei gregorianischen Regeln, schlicht abgezählt: jeder Tag des Jahres der Reihe
// nach, eine neue Woche an jedem ersten Wochentag.
int WocheAbgezaehlt(int jahr, int tagImJahr, int f, Wochenzaehlung regel) {
  const auto neujahr = DateTime::Aus(jahr, 1, 1);
  int woche = 1;
  // Ab welchem Tag zählt Woche 1?
  int ersterTag = 0;  // Stelle im Jahr, an der Woche 1 beginnt (negativ: im Vorjahr)
  int wt = neujahr.DayOfWeek();
  // Days from the last first weekday up to 1 January, 0 to 6; the added 7 keeps the remainder from
  // going negative. For 2021 with Monday first: Friday is 5, so (5 - 1 + 7) % 7 = 4.
  int vorlauf = (wt - f + 7) % 7;
  // The week that holds 1 January has 7 - vorlauf days in the new year, and the rules differ in
  // how many they ask for. In 2021 with Monday first these are 3 days: ErsterTag starts week 1 at
  // -4, while the other two rules wait until place 3, which is 4 January.
  if (regel == Wochenzaehlung::ErsterTag)
    ersterTag = -vorlauf;
  else if (regel == Wochenzaehlung::ViertageWoche)
    ersterTag = 7 - vorlauf >= 4 ? -vorlauf : 7 - vorlauf;
  else
    ersterTag = vorlauf == 0 ? 0 : 7 - vorlauf;
  // Days before week 1 continue the count of the previous year, with a day number past that year's
  // end. 1 January 2021 becomes day 367 of 2020 and comes out as week 53. One step back is enough,
  // because week 1 starts at place 6 at the latest.
  if (tagImJahr - 1 < ersterTag) {
    // No year comes before year 1, so its opening days count as week 1 even where the rule would
    // put them in an earlier week.
    if (jahr == 1)
      return 1;
    const int vorjahrTage = DateTime::IsLeapYear(jahr - 1) ? 366 : 365;
    return WocheAbgezaehlt(jahr - 1, vorjahrTage + tagImJahr, f, regel);
  }
  // The count never returns to 1 in late December and can reach 54: in 2000, a leap year starting
  // on a Saturday, 31 December opens week 54 under ErsterTag with Sunday first.
  for (int t = ersterTag; t + 7 <= tagImJahr - 1; t += 7)
    ++woche;
  return woche;
}

TEST(Kalenderformat, GregorianischeWochenWieAbgezaehlt) {
  const auto tage = [](std::vector<std::string_view> v) { return v; };
  for (auto regel : {Wochenzaehlung::ErsterTag, Wochenzaehlung::ViertageWoche, Wochenzaehlung::VolleWoche}) {
    const auto& t = Kalendertexte::En();
    // The format's own first weekday, 0, plays no part here, because the calls below pass one
    // themselves.
    const Kalenderformat f("xx-XX", "en", t.Monate, t.MonateKurz, t.Wochentage, t.WochentageKurz,
                           t.WochentageKnapp, t.WochentageBuchstabe, 0, regel, "d", "d", "d", "H", "H", "",
                           "");
    // Years 1 and 9999 are the ends of the calendar, where the neighbouring year has no dates. The
    // rest mix leap and common years.
    for (int jahr : {1, 2, 1999, 2000, 2020, 2021, 2024, 2025, 2026, 9999})
      for (int erster = 0; erster < 7; ++erster) {
        const auto neujahr = DateTime::Aus(jahr, 1, 1);
        const int tageImJahr = DateTime::IsLeapYear(jahr) ? 366 : 365;
        for (int i = 1; i <= tageImJahr; ++i)
          ASSERT_EQ(f.Woche(neujahr.AddDays(i - 1), erster), WocheAbgezaehlt(jahr, i, erster, regel))
              << jahr << " Tag " << i << " erster " << erster << " Regel " << int(regel);
      }
  }
  (void)tage;
}

// Jeder Tag der Jahre 1 bis 9999: Monat, Tag, Wochentag und ISO-Woche gegen Pythons datetime.
TEST(Kalenderformat, JederTagGegenPython) {
  // Python writes four bytes per day: month, day, weekday and ISO week. isoweekday runs from
  // Monday 1 to Sunday 7, and % 7 turns it into the numbering of DayOfWeek with Sunday as 0.
  const char* skript =
      "import sys,datetime\n"
      "o=bytearray()\n"
      "for n in range(1,3652060):\n"
      " d=datetime.date.fromordinal(n)\n"
      " o+=bytes((d.month,d.day,d.isoweekday()%7,d.isocalendar()[1]))\n"
      "sys.stdout.buffer.write(o)\n";
  // The script goes to the shell inside single quotes, so it must not contain one itself.
  const std::string befehl = std::string("/usr/bin/python3 -c '") + skript + "'";
  // The pointer closes the pipe with pclose, also when one of the assertions below leaves the test
  // early.
  std::unique_ptr<FILE, int (*)(FILE*)> rohr(popen(befehl.c_str(), "r"), pclose);
  ASSERT_TRUE(rohr);
  std::vector<unsigned char> daten(3652059 * 4);
  // A short read means that Python is missing or stopped early; comparing the remaining zeros
  // would only bury that cause under wrong failures.
  ASSERT_EQ(fread(daten.data(), 1, daten.size(), rohr.get()), daten.size());
  const auto& iso = Vorlage("de-CH");
  int fehler = 0;
  // Day 0 here is 1 January of year 1, Python's ordinal 1. The loop gives up after ten failures,
  // as one mistake in the arithmetic could otherwise report millions of days.
  for (std::int64_t n = 0; n < 3652059 && fehler < 10; ++n) {
    const DateTime d(n * base::TimeSpan::TicksPerDay);
    const unsigned char* e = &daten[static_cast<std::size_t>(n) * 4];
    int jahr, monat, tag;
    DateTime::ZerlegeTage(n, jahr, monat, tag);
    // TageVon has to undo ZerlegeTage, so the conversion is checked in both directions for each
    // day.
    if (monat != e[0] || tag != e[1] || d.DayOfWeek() != e[2] || iso.Woche(d, -1) != e[3] ||
        DateTime::TageVon(jahr, monat, tag) != n) {
      ++fehler;
      ADD_FAILURE() << base::Druckform(d) << ": Python " << int(e[0]) << "-" << int(e[1]) << " Wochentag "
                    << int(e[2]) << " Woche " << int(e[3]);
    }
  }
}

TEST(Kalenderformat, PrueftSeineAngabenInDerReihenfolge) {
  const auto& t = Kalendertexte::De();
  const std::vector<std::string_view> elf(t.Monate.begin(), t.Monate.begin() + 11);
  struct Fall {
    std::string name, sprache;
    std::vector<std::string_view> monate;
    int erster;
    std::string kurzesDatum, vormittag;
    std::string parameter, meldung;
  };
  const std::vector<std::string_view> zwoelf(t.Monate.begin(), t.Monate.end());
  std::vector<std::string_view> mitLeerem = zwoelf;
  mitLeerem[3] = "";
  // One character over the limit of 32. mitLangem holds only a view of this string, so it has to
  // live as long as the cases do.
  const std::string zuLang(33, 'x');
  std::vector<std::string_view> mitLangem = zwoelf;
  mitLangem[11] = zuLang;
  // In the first case both the name and the one-letter language are wrong, and the name must be
  // the one reported. Each later case has a single wrong value. The messages count names from 1,
  // so the empty entry at index 3 is reported as name 4.
  const Fall faelle[] = {
      {std::string(33, 'n'), "d", zwoelf, 1, "d", "", "name", "Der Name darf höchstens 32 Zeichen haben."},
      {"de-XX", "d", zwoelf, 1, "d", "", "sprache", "Die Sprache ist ein Kürzel aus zwei Buchstaben."},
      {"de-XX", "de", zwoelf, 7, "d", "", "ersterWochentag", "Kein gültiger Wochentag."},
      {"de-XX", "de", elf, 1, "d", "", "monate", "Erwartet werden genau 12 Namen, übergeben wurden 11."},
      {"de-XX", "de", mitLeerem, 1, "d", "", "monate", "Name 4 ist leer."},
      {"de-XX", "de", mitLangem, 1, "d", "", "monate", "Name 12 ist länger als 32 Zeichen."},
      {"de-XX", "de", zwoelf, 1, "", "", "kurzesDatum", "Das Muster darf nicht leer sein."},
      {"de-XX", "de", zwoelf, 1, std::string(129, 'd'), "", "kurzesDatum",
       "Das Muster darf höchstens 128 Zeichen haben."},
      {"de-XX", "de", zwoelf, 1, "d", zuLang, "",
       "Vormittag und Nachmittag dürfen höchstens 32 Zeichen haben."},
  };
  for (const auto& f : faelle) {
    try {
      Kalenderformat k(f.name, f.sprache, f.monate, t.MonateKurz, t.Wochentage, t.WochentageKurz,
                       t.WochentageKnapp, t.WochentageBuchstabe, f.erster, Wochenzaehlung::Iso, f.kurzesDatum,
                       "d", "d", "H", "H", f.vormittag, "");
      ADD_FAILURE() << "angenommen: " << f.meldung;
    } catch (const base::ArgumentFehler& e) {
      EXPECT_EQ(e.Parameter(), f.parameter);
      EXPECT_NE(std::string(e.what()).find(f.meldung), std::string::npos) << e.what();
    }
  }
  // The value 4 comes from a cast and names no week rule; the constructor has to refuse it as out
  // of range.
  EXPECT_THROW(Kalenderformat("a", "de", zwoelf, t.MonateKurz, t.Wochentage, t.WochentageKurz,
                              t.WochentageKnapp, t.WochentageBuchstabe, 1, static_cast<Wochenzaehlung>(4),
                              "d", "d", "d", "H", "H", "", ""),
               base::ArgumentBereichFehler);
}

TEST(Kalenderformat, AktuellGeaendertHaeltZieleNichtFestUndMeldetFehler) {
  struct Ziel {
    int aufrufe = 0;
  };
  std::vector<std::string> reihenfolge;
  Kalenderformat::BeiAktuellGeaendert([&] { reihenfolge.push_back("statisch"); });
  auto erstes = std::make_shared<Ziel>();
  auto zweites = std::make_shared<Ziel>();
  Kalenderformat::BeiAktuellGeaendert<Ziel>(erstes, [&](Ziel& z) {
    ++z.aufrufe;
    reihenfolge.push_back("erstes");
    // A failing handler must not keep the later ones from running. Its exception goes to
    // UnhandledException, where the subscriber below marks it as handled, so the triggering call
    // returns normally.
    throw base::UngueltigeOperationFehler("Handler scheitert.");
  });
  Kalenderformat::BeiAktuellGeaendert<Ziel>(zweites, [&](Ziel& z) {
    ++z.aufrufe;
    reihenfolge.push_back("zweites");
  });
  Kalenderformat::BeiAktuellGeaendert<Ziel>(erstes, [&](Ziel&) { reihenfolge.push_back("erstes2"); });
  int gemeldet = 0;
  auto abo = Anwendung::UnhandledException().Abonniere([&](UnbehandelteAusnahmeEventArgs& a) {
    ++gemeldet;
    a.Handled = true;
  });
  std::weak_ptr<Ziel> beobachter = zweites;
  Kalenderformat::LoeseAktuellGeaendertAus();
  // Handlers run grouped by target and not strictly in order of registration: erstes2 was added
  // last but runs with the first handler of the same target, ahead of zweites.
  EXPECT_EQ(reihenfolge, (std::vector<std::string>{"statisch", "erstes", "erstes2", "zweites"}));
  EXPECT_EQ(gemeldet, 1);
  zweites.reset();
  EXPECT_TRUE(beobachter.expired());  // die Liste hält ihr Ziel nicht fest
  reihenfolge.clear();
  Kalenderformat::LoeseAktuellGeaendertAus();
  // The handler of the destroyed target is passed over, and the others keep their order.
  EXPECT_EQ(reihenfolge, (std::vector<std::string>{"statisch", "erstes", "erstes2"}));
}

TEST(Musterzerleger, TeiltMusterInStuecke) {
  struct Stueck {
    bool feld;
    char zeichen;
    int anzahl;
    std::string text;
  };
  const auto zerlege = [](std::string_view muster, bool volleJahre) {
    std::vector<Stueck> stuecke;
    int p = 0;
    Musterteil t;
    while (Musterzerleger::Naechster(muster, p, volleJahre, t)) {
      // The tokenizer moves p itself; its new value must be the end of the piece just returned,
      // otherwise text would be skipped or read twice.
      EXPECT_EQ(p, t.Ende);
      stuecke.push_back({t.IstFeld, t.Zeichen, t.Anzahl, std::string(t.Text(muster))});
    }
    // The call that finds the end of the pattern leaves t as an empty literal, not as a copy of
    // the last piece.
    EXPECT_FALSE(t.IstFeld);
    EXPECT_EQ(t.Anzahl, 0);
    return stuecke;
  };
  // Nine pieces: dddd, dd, the space, Uhr, x, the escaped y, the euro sign, then five and two y.
  // The euro sign takes several bytes in UTF-8 and must stay in one piece.
  auto s = zerlege("dddddd 'Uhr''x'\\y€yyyyyyy", false);
  ASSERT_EQ(s.size(), 9u);
  EXPECT_TRUE(s[0].feld && s[0].anzahl == 4 && s[1].anzahl == 2);
  EXPECT_EQ(s[2].text, " ");
  EXPECT_EQ(s[3].text, "Uhr");
  EXPECT_EQ(s[4].text, "x");
  EXPECT_EQ(s[5].text, "y");
  EXPECT_FALSE(s[5].feld);
  EXPECT_EQ(s[6].text, "€");
  EXPECT_TRUE(s[7].feld && s[7].zeichen == 'y' && s[7].anzahl == 5 && s[8].anzahl == 2);
  // With full years the seven y stay together. The empty pair of quotes still yields a piece of
  // its own, with empty text.
  s = zerlege("yyyyyyy''", true);
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].anzahl, 7);
  EXPECT_EQ(s[1].text, "");
  EXPECT_EQ(Musterzerleger::MaxLauf('M'), 4);
  EXPECT_EQ(Musterzerleger::MaxLauf('y'), 5);
  EXPECT_EQ(Musterzerleger::MaxLauf('s'), 2);
}

}  // namespace
}  // namespace velmor::ui

// Der Zeilenhöhen-Index: feste Fälle als Tabelle (Schätzung aus den gemessenen Zeilen, Grenzen
// der Eingaben, behaltene und vergessene Messungen, die Kappung, sehr lange Listen), dann lange
// Zufallsfolgen gegen das dichte Modell nach jedem Schritt, mit dem Überlauf der Bereiche, und
// der Überlauf der Abweichungen an einer Liste von mehr als einer Million Zeilen.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "base/Zufallsfolge.h"
#include "ui/layout/Zeilenhoehen.h"
#include "ui/layout/tests/Zeilenmodell.h"

namespace velmor::ui::test {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kUnendlich = std::numeric_limits<double>::infinity();
constexpr std::int32_t kGroesste = std::numeric_limits<std::int32_t>::max();

// One question with its expected answer. argument is a double because IndexBei takes an offset;
// row numbers fit into it exactly. Questions without an argument carry a 0 that has no effect.
struct Erwartung {
  enum Art { Oben, Hoehe, IndexBei, Schaetzung, Gemessen, Bereiche, Deltas } art;
  double argument;
  double wert;
};

// Turns each answer into a double so that one table can hold rows, counts and heights alike and
// compare them exactly.
double Frage(const Zeilenhoehen& z, const Erwartung& e) {
  const auto zeile = static_cast<std::int32_t>(e.argument);
  switch (e.art) {
    case Erwartung::Oben:
      return z.Oben(zeile);
    case Erwartung::Hoehe:
      return z.Hoehe(zeile);
    case Erwartung::IndexBei:
      return z.IndexBei(e.argument);
    case Erwartung::Schaetzung:
      return z.Schaetzung();
    case Erwartung::Gemessen:
      return static_cast<double>(z.GemesseneZeilen());
    case Erwartung::Bereiche:
      return static_cast<double>(z.Bereichszahl());
    case Erwartung::Deltas:
      return static_cast<double>(z.Deltazahl());
  }
  // NaN equals nothing, not even itself, so an Art without a case makes its expectation fail
  // instead of passing by chance.
  return kNaN;
}

// Zehn Zeilen der Grundhöhe 20, dann die Schritte des Falls.
std::function<void(Zeilenhoehen&)> Zehn(std::function<void(Zeilenhoehen&)> schritte = {}) {
  // Captures schritte by value, since the parameter is gone by the time the returned function
  // runs. An empty function must not be called, hence the test before the call.
  return [schritte](Zeilenhoehen& z) {
    // Count and base height come first because changing either one forgets the measurements that
    // the steps make.
    z.SetAnzahl(10);
    z.SetGrundhoehe(20);
    if (schritte)
      schritte(z);
  };
}

TEST(Zeilenhoehen, Faelle) {
  using enum Erwartung::Art;
  struct Fall {
    const char* name;
    std::function<void(Zeilenhoehen&)> schritte;
    std::vector<Erwartung> erwartet;
  };
  // The estimate for unmeasured rows is the mean of the measured ones, or the base height when
  // there are none. Rows that are measured at the base height count in that mean although they
  // store no deviation.
  const Fall faelle[] = {
      {"frisch: alles Grundhöhe",
       Zehn(),
       {{Oben, 10, 200},
        {Oben, 11, 200},
        {Oben, -3, 0},
        {Hoehe, 4, 20},
        {Schaetzung, 0, 20},
        {IndexBei, 45, 2},
        {IndexBei, -5, 0},
        {IndexBei, 1000, 9},
        {IndexBei, kNaN, 0},
        {IndexBei, kUnendlich, 9}}},
      {"eine gemessene Zeile schätzt alle übrigen",
       Zehn([](Zeilenhoehen& z) { z.Setze(0, 40); }),
       {{Hoehe, 0, 40},
        {Hoehe, 5, 40},
        {Schaetzung, 0, 40},
        {Oben, 1, 40},
        {Oben, 10, 400},
        {IndexBei, 45, 1}}},
      {"eine zweite mit Grundhöhe halbiert die Abweichung",
       Zehn([](Zeilenhoehen& z) {
         // Mean (40 + 20) / 2 = 30. The two measured rows end at 60, and eight estimated rows of
         // 30 bring the total to 300.
         z.Setze(0, 40);
         z.Setze(1, 20);
       }),
       {{Gemessen, 0, 2},
        {Deltas, 0, 1},
        {Bereiche, 0, 1},
        {Schaetzung, 0, 30},
        {Hoehe, 1, 20},
        {Oben, 2, 60},
        {Oben, 10, 300},
        {IndexBei, 59.9, 1},
        {IndexBei, 60, 2}}},
      {"die Grundhöhe löscht die Abweichung wieder",
       Zehn([](Zeilenhoehen& z) {
         // The deviation goes, but the row still counts as measured: Gemessen stays 1 while Deltas
         // returns to 0.
         z.Setze(0, 40);
         z.Setze(0, 20);
       }),
       {{Gemessen, 0, 1}, {Deltas, 0, 0}, {Schaetzung, 0, 20}, {Hoehe, 0, 20}, {Oben, 10, 200}}},
      {"die letzte entfernte Abweichung hinterlässt keinen Rundungsrest",
       Zehn([](Zeilenhoehen& z) {
         // Near 1e15 neighbouring doubles lie 0.125 apart, so 3.3 cannot be added to such a sum
         // exactly. A sum kept by adding and subtracting would retain a small rest, and the
         // estimate would miss 20.
         z.Setze(0, 1e15);
         z.Setze(1, 23.3);
         z.Setze(0, 20);
         z.Setze(1, 20);
       }),
       {{Deltas, 0, 0}, {Schaetzung, 0, 20}, {Oben, 10, 200}}},
      {"Zeilen ausserhalb bleiben unbeachtet",
       Zehn([](Zeilenhoehen& z) {
         // Rows run from 0 to 9, so 10 is the first one past the end. The smallest int32 shows
         // that no calculation with the row number may come before the range check.
         z.Setze(12, 50);
         z.Setze(10, 50);
         z.Setze(-1, 50);
         z.Setze(std::numeric_limits<std::int32_t>::min(), 50);
       }),
       {{Gemessen, 0, 0}, {Oben, 10, 200}}},
      {"NaN zählt als Höhe 0",
       Zehn([](Zeilenhoehen& z) { z.Setze(3, kNaN); }),
       {{Hoehe, 3, 0}, {Schaetzung, 0, 0}, {Oben, 10, 0}, {IndexBei, 5, 9}}},
      {"die Null-Zeile zwischen geschätzten",
       Zehn([](Zeilenhoehen& z) {
         // Mean (0 + 20) / 2 = 10, so rows 0 to 2 end at 30. Row 3 has no height, so rows 3 and 4
         // both begin at 30, and the offset 30 belongs to row 4, the one that actually covers it.
         z.Setze(3, kNaN);
         z.Setze(4, 20);
       }),
       {{Schaetzung, 0, 10},
        {Oben, 4, 30},
        {Oben, 5, 50},
        {Oben, 10, 100},
        {IndexBei, 30, 4},
        {IndexBei, 29, 2}}},
      {"negativ, 0 und unendlich zählen als 0",
       Zehn([](Zeilenhoehen& z) {
         // Each of the four ends up 20 below the base height and therefore stores a deviation.
         z.Setze(1, -1);
         z.Setze(2, 0);
         z.Setze(3, kUnendlich);
         z.Setze(4, -kUnendlich);
       }),
       {{Hoehe, 1, 0}, {Hoehe, 2, 0}, {Hoehe, 3, 0}, {Hoehe, 4, 0}, {Deltas, 0, 4}}},
      {"gleiche Anzahl und Grundhöhe behalten die Messungen",
       Zehn([](Zeilenhoehen& z) {
         // Setting the values that already hold must be a no-op, otherwise a caller that repeats
         // them would lose its measurements.
         z.Setze(0, 40);
         z.SetAnzahl(10);
         z.SetGrundhoehe(20);
       }),
       {{Gemessen, 0, 1}, {Hoehe, 0, 40}}},
      {"eine andere Anzahl vergisst sie",
       Zehn([](Zeilenhoehen& z) {
         z.Setze(0, 40);
         z.SetAnzahl(11);
       }),
       {{Gemessen, 0, 0}, {Deltas, 0, 0}, {Bereiche, 0, 0}, {Hoehe, 0, 20}, {Oben, 11, 220}}},
      {"eine andere Grundhöhe vergisst sie",
       Zehn([](Zeilenhoehen& z) {
         z.Setze(0, 40);
         z.SetGrundhoehe(10);
       }),
       {{Gemessen, 0, 0}, {Hoehe, 0, 10}, {Oben, 10, 100}}},
      {"eine unbrauchbare Grundhöhe wird 1",
       Zehn([](Zeilenhoehen& z) { z.SetGrundhoehe(kNaN); }),
       {{Oben, 10, 10}}},
      {"und gleicht so der Grundhöhe 1",
       [](Zeilenhoehen& z) {
         // Relies on a new index starting with the base height 1. Each unusable value becomes 1 as
         // well, so nothing changes and the measured row survives.
         z.SetAnzahl(10);
         z.Setze(0, 3);
         z.SetGrundhoehe(-2);
         z.SetGrundhoehe(0);
         z.SetGrundhoehe(kUnendlich);
       },
       {{Gemessen, 0, 1}, {Hoehe, 0, 3}}},
      {"eine negative Anzahl wird 0",
       Zehn([](Zeilenhoehen& z) { z.SetAnzahl(-4); }),
       {{IndexBei, 0, -1}, {Oben, 5, 0}}},
      {"Oberkanten enden bei 1e15",
       [](Zeilenhoehen& z) {
         // 2147483647 rows of 1e6 would reach about 2.1e15, so the cap applies. Row 1000000000
         // meets it exactly, and an offset beyond the cap still gives the last row.
         z.SetAnzahl(kGroesste);
         z.SetGrundhoehe(1e6);
       },
       {{Oben, kGroesste, 1e15}, {Oben, 1000000000, 1e15}, {IndexBei, 1e20, kGroesste - 1}}},
      {"riesige Höhen bleiben endlich",
       Zehn([](Zeilenhoehen& z) {
         // A single height is cut to 1e15 as well; without that, two rows of 1e308 would add up to
         // infinity.
         z.Setze(0, 1e308);
         z.Setze(1, 1e308);
       }),
       {{Hoehe, 0, 1e15}, {Oben, 0, 0}, {Oben, 1, 1e15}, {Oben, 10, 1e15}, {IndexBei, 5, 0}}},
      {"eine riesige Grundhöhe bleibt endlich",
       [](Zeilenhoehen& z) {
         // Both measured rows are 1 high, so the estimate drops from the huge base height to 1 and
         // ten rows end at exactly 10.
         z.SetAnzahl(10);
         z.SetGrundhoehe(1e308);
         z.Setze(0, 1);
         z.Setze(1, 1);
       },
       {{Oben, 2, 2}, {Oben, 3, 3}, {Oben, 10, 10}, {IndexBei, 2.5, 2}}},
      {"die Suche über 2^31 Zeilen läuft nicht über",
       [](Zeilenhoehen& z) {
         // The estimate is 2 for each row. With almost 2^31 rows, adding two row numbers in int32
         // during the search could overflow.
         z.SetAnzahl(kGroesste);
         z.Setze(0, 2);
       },
       {{Oben, 1000, 2000},
        {IndexBei, 2001, 1000},
        {IndexBei, 1e15, kGroesste - 1},
        {IndexBei, -1, 0},
        {IndexBei, kNaN, 0}}},
      {"zwei Bereiche verschmelzen über die Zeile dazwischen",
       Zehn([](Zeilenhoehen& z) {
         // Rows 2 and 4 to 5 form two ranges until row 3 joins them. The mean is (3 × 30 + 20) / 4
         // = 27.5, so row 6 begins at 2 × 27.5 + 110 = 165.
         z.Setze(2, 30);
         z.Setze(4, 30);
         z.Setze(5, 30);
         z.Setze(3, 20);
       }),
       {{Bereiche, 0, 1}, {Gemessen, 0, 4}, {Schaetzung, 0, 27.5}, {Oben, 6, 165}}},
      {"die 4097. getrennte Zeile beginnt von vorn",
       [](Zeilenhoehen& z) {
         // The loop measures rows 0, 2, up to 8190 and fills the 4096 ranges. Row 8192 touches
         // none of them, so the index drops what it has and keeps only this row.
         z.SetAnzahl(10000);
         z.SetGrundhoehe(20);
         for (std::int32_t i = 0; i < 4096; ++i)
           z.Setze(2 * i, 30);
         z.Setze(8192, 40);
       },
       {{Bereiche, 0, 1},
        {Gemessen, 0, 1},
        {Deltas, 0, 1},
        {Schaetzung, 0, 40},
        {Hoehe, 0, 40},
        {Oben, 10000, 400000}}},
      {"eine angrenzende Zeile darf auch bei 4096 Bereichen dazu",
       [](Zeilenhoehen& z) {
         z.SetAnzahl(10000);
         z.SetGrundhoehe(20);
         for (std::int32_t i = 0; i < 4096; ++i)
           z.Setze(2 * i, 30);
         // Row 1 joins two ranges, leaving 4095, and row 9000 brings them back to 4096. Rows 9001
         // and 8191 extend existing ranges, so nothing is dropped: 4096 + 4 = 4100 measured rows.
         z.Setze(1, 30);
         z.Setze(9000, 30);
         z.Setze(9001, 30);
         z.Setze(8191, 30);
       },
       {{Bereiche, 0, 4096}, {Gemessen, 0, 4100}, {Schaetzung, 0, 30}}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    // A new index for each case, so no measurement carries over from one row of the table to the
    // next.
    Zeilenhoehen z;
    f.schritte(z);
    for (const Erwartung& e : f.erwartet) {
      SCOPED_TRACE("Erwartung " + std::to_string(e.art) + " bei " + std::to_string(e.argument));
      EXPECT_EQ(Frage(z, e), e.wert);
    }
  }
}

// Without rows there is no last row to fall back on, hence -1 from IndexBei. The base height of 1
// is what the cases above rely on when they do not set one.
TEST(Zeilenhoehen, Frisch) {
  const Zeilenhoehen z;
  EXPECT_EQ(z.Anzahl(), 0);
  EXPECT_EQ(z.Grundhoehe(), 1);
  EXPECT_EQ(z.Oben(0), 0);
  EXPECT_EQ(z.IndexBei(0), -1);
}

// Eine Höhe für die Zufallsfolgen: meist glatt, manchmal die Grundhöhe, selten unbrauchbar oder
// riesig.
double ZufallsHoehe(base::Zufallsfolge& zufall, double grundhoehe) {
  // One draw decides both kind and size. Of 100 values, 0 to 3 are the odd cases, 4 to 29 give the
  // base height, and the rest give multiples of 0.5 from 0.5 to 100.
  const std::uint64_t w = zufall.Naechste() >> 33;
  switch (w % 100) {
    case 0:
      return kNaN;
    case 1:
      return -5;
    case 2:
      return 0;
    case 3:
      // 7 and 100 share no factor, so the second remainder is free of the first. The 0.3 has no
      // exact binary form and brings rounding into the sums.
      return w % 7 == 0 ? kUnendlich : w % 7 == 1 ? 1e300 : 0.3;
    default:
      break;
  }
  if (w % 100 < 30)
    return grundhoehe;
  // Multiples of 0.5 are exact in binary, so such heights add up without rounding errors.
  return 0.5 * static_cast<double>(1 + (w >> 8) % 200);
}

// Gives 0 to grenze - 1. grenze must be positive: 0 would divide by zero, and a negative value
// would turn into a huge unsigned one.
std::int32_t Bis(base::Zufallsfolge& zufall, std::int64_t grenze) {
  return static_cast<std::int32_t>((zufall.Naechste() >> 33) % static_cast<std::uint64_t>(grenze));
}

// Vergleicht an 0, Anzahl, den Nachbarn der letzten Zeile und einigen zufälligen Zeilen, oder an
// allen; den Index an zufälligen Versätzen, an genauen Kanten und an NaN.
std::string Vergleiche(const Zeilenhoehen& z, const Zeilenmodell& m, base::Zufallsfolge& zufall,
                       std::int32_t letzte, bool alle) {
  // letzte is the row just set, where a mistake would show first. Neighbours outside the list, -1
  // and the row past the end are included on purpose, since both sides have to agree there too.
  std::vector<std::int32_t> zeilen{0, m.anzahl, letzte - 1, letzte, letzte + 1, -1, m.anzahl + 1};
  if (alle)
    for (std::int32_t r = 1; r < m.anzahl; ++r)
      zeilen.push_back(r);
  // With no rows left there is nothing to draw from, and Bis must not be given 0.
  for (int i = 0; i < 24 && m.anzahl > 0; ++i)
    zeilen.push_back(Bis(zufall, m.anzahl));
  // The offsets come from the index under test, but the answers are judged by the model, so a
  // wrong total shows up there.
  const double gesamt = z.Oben(m.anzahl);
  std::vector<double> versaetze{-1, 0, gesamt, gesamt + 1, kNaN};
  for (int i = 0; i < 8; ++i)
    versaetze.push_back(zufall.Bruch(0, gesamt));
  // An offset exactly on an upper edge decides between two rows, and between several when some
  // have no height.
  for (int i = 0; i < 4 && m.anzahl > 0; ++i)
    versaetze.push_back(z.Oben(Bis(zufall, m.anzahl)));
  return m.Vergleiche(z, zeilen, versaetze);
}

// Index and model get the same calls in the same order; after each step both must answer alike.
// Different arguments or a skipped call on one side would make the comparison meaningless.
TEST(Zeilenhoehen, ZufallsfolgenGegenModell) {
  for (std::uint64_t saat : {1u, 2u}) {
    SCOPED_TRACE("Saat " + std::to_string(saat));
    base::Zufallsfolge zufall(saat);
    Zeilenhoehen z;
    Zeilenmodell m;
    std::int32_t anzahl = 10000;
    z.SetAnzahl(anzahl);
    m.SetAnzahl(anzahl);
    z.SetGrundhoehe(20);
    m.SetGrundhoehe(20);
    const int kSchritte = 7000;
    // Einmal je Folge ein langer Streifen jeder zweiten Zeile, der die Bereiche überlaufen lässt.
    const int streifenBeginn = Bis(zufall, kSchritte - 4200);
    // The streak starts at a step from 0 to 2799, so its 4200 steps fit into the 7000. Going on in
    // steps of two, it creates a new range each time and passes the limit of 4096.
    std::int32_t streifenZeile = 0;
    for (int schritt = 0; schritt < kSchritte; ++schritt) {
      std::int32_t zeile = 0;
      const std::uint64_t art = (zufall.Naechste() >> 33) % 1000;
      std::string was;
      if (schritt >= streifenBeginn && schritt < streifenBeginn + 4200) {
        if (schritt == streifenBeginn) {
          // Eine andere Anzahl leert, damit der Streifen auf keine alten Bereiche trifft.
          anzahl = anzahl == 10000 ? 9999 : 10000;
          z.SetAnzahl(anzahl);
          m.SetAnzahl(anzahl);
          streifenZeile = Bis(zufall, 2);
        }
        zeile = streifenZeile;
        streifenZeile += 2;
        const double h = ZufallsHoehe(zufall, m.grundhoehe);
        z.Setze(zeile, h);
        m.Setze(zeile, h);
        was = "Streifen";
      } else if (art < 15) {
        // Meist dieselbe Anzahl, die alles behält.
        if (art >= 11)
          anzahl = art == 14 ? Bis(zufall, 4) : 2000 + Bis(zufall, 8001);
        // Eleven of the fifteen values leave the count alone. Of the other four, three choose 2000
        // to 10000 rows and one chooses 0 to 3, so that the empty list occurs too.
        z.SetAnzahl(anzahl);
        m.SetAnzahl(anzahl);
        was = "Anzahl " + std::to_string(anzahl);
      } else if (art < 30) {
        // Ten values repeat the current base height, which must keep the measurements; two pass
        // NaN, and three choose 0.5 to 30.
        const double h = art < 25 ? m.grundhoehe : art < 27 ? kNaN : 0.5 * (1 + Bis(zufall, 60));
        z.SetGrundhoehe(h);
        m.SetGrundhoehe(h);
        was = "Grundhöhe " + std::to_string(h);
      } else if (art < 32) {
        z.Leere();
        m.Leere();
        was = "Leere";
      } else {
        // Reaches from -3 to anzahl + 2, so some calls hit rows outside the list. The added 6 also
        // keeps the limit positive when the list is empty.
        zeile = Bis(zufall, anzahl + 6) - 3;
        const double h = ZufallsHoehe(zufall, m.grundhoehe);
        z.Setze(zeile, h);
        m.Setze(zeile, h);
        was = "Setze " + std::to_string(zeile) + " " + std::to_string(h);
      }
      // Only each thousandth step compares the full list, seven times per seed; doing it at each
      // step would take far longer.
      const std::string fehler = Vergleiche(z, m, zufall, zeile, schritt % 1000 == 999);
      ASSERT_EQ(fehler, "") << "Schritt " << schritt << ": " << was;
    }
    // Makes sure the streak really caused an overflow; otherwise the random run could pass without
    // having reached that path.
    EXPECT_GE(m.bereichsUeberlaeufe, 1u);
  }
}

// The rows are set one after the other and form a single range, so only the limit on deviations
// comes into play. The base height is 1, so each height of 2 stores one deviation. The ten rows
// left are estimated at 2, which gives 2000000 + 20.
TEST(Zeilenhoehen, MillionUndEineAbweichung) {
  const std::int32_t anzahl = 1000010;
  Zeilenhoehen z;
  Zeilenmodell m;
  z.SetAnzahl(anzahl);
  m.SetAnzahl(anzahl);
  for (std::int32_t r = 0; r < 1000000; ++r) {
    z.Setze(r, 2);
    m.Setze(r, 2);
  }
  EXPECT_EQ(z.Deltazahl(), Zeilenhoehen::kMaxDeltas);
  EXPECT_EQ(z.Bereichszahl(), 1u);
  EXPECT_EQ(z.Oben(1000000), 2000000);
  EXPECT_EQ(z.Oben(anzahl), 2000020);
  base::Zufallsfolge zufall(7);
  ASSERT_EQ(Vergleiche(z, m, zufall, 999999, false), "");
  // Voll bleibt voll, solange keine neue Abweichung dazukommt; die 1000001. leert.
  const struct {
    // Here deltas is the number of deviations expected after the step, not a change.
    std::int32_t zeile;
    double hoehe;
    std::size_t deltas;
  } schritte[] = {
      {5, 3, 1000000},        // eine vorhandene ändert sich
      {1000000, 1, 1000000},  // gemessen mit Grundhöhe
      {999999, 1, 999999},    // eine fällt weg
      {1000001, 2, 1000000},  // und eine kommt wieder dazu
      {1000002, 5, 1},        // die 1000001.
      {1000003, 1, 1},
  };
  // The steps build on one another: the index is full at the start, and each expected number holds
  // only after those before it.
  for (const auto& s : schritte) {
    SCOPED_TRACE("Zeile " + std::to_string(s.zeile));
    z.Setze(s.zeile, s.hoehe);
    m.Setze(s.zeile, s.hoehe);
    EXPECT_EQ(z.Deltazahl(), s.deltas);
    ASSERT_EQ(Vergleiche(z, m, zufall, s.zeile, false), "");
  }
  EXPECT_EQ(m.deltaUeberlaeufe, 1u);
  // After the reset only rows 1000002 and 1000003 are measured, 5 and 1 high. Their mean is 3, so
  // 1000002 estimated rows end at 3000006.
  EXPECT_EQ(z.GemesseneZeilen(), 2);
  EXPECT_EQ(z.Schaetzung(), 3);
  EXPECT_EQ(z.Oben(1000002), 3000006);
}

}  // namespace
}  // namespace velmor::ui::test

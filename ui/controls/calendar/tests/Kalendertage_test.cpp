/*
 * Tests the selected days and the blocked ranges of a calendar together with the list of owners
 * they report to. The two collections know each other: a blocked day can't be selected, and a
 * range can't be blocked over a selected day. Changes reach the owners as one message with removed
 * and added days, or as a notice that the blocked ranges changed. Kalender links both collections
 * and Besitzer records what arrives. Later tests compare the fast search for blocked days with a
 * plain one and push nested messages, owner counts and failing owners to their limits.
 */
#include "ui/controls/calendar/Kalendertage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Fehler.h"
#include "base/Zufallsfolge.h"
#include "ui/core/Anwendung.h"

namespace velmor::ui {
namespace {

using base::DateTime;
using Mode = CalendarSelectionMode;

DateTime Maerz(int tag) {
  return DateTime::Aus(2024, 3, tag);
}

// Records each message before it runs beiMeldung, so the record is complete even if that function
// throws or changes the collections again. The spans are copied into vectors, because they are
// only views of the sender's data.
struct Besitzer final : IKalenderBesitzer {
  std::vector<std::pair<std::vector<DateTime>, std::vector<DateTime>>> meldungen;
  int sperren = 0;
  std::function<void()> beiMeldung;
  void GewaehltGeaendert(std::span<const DateTime> entfernt, std::span<const DateTime> hinzu) override {
    meldungen.emplace_back(std::vector<DateTime>(entfernt.begin(), entfernt.end()),
                           std::vector<DateTime>(hinzu.begin(), hinzu.end()));
    if (beiMeldung)
      beiMeldung();
  }
  void SperrenGeaendert() override {
    ++sperren;
    if (beiMeldung)
      beiMeldung();
  }
};

// Sets up both collections the way a control would. The owner lists hold their owners only weakly,
// so the shared pointer here is what keeps besitzer registered.
struct Kalender {
  SelectedDatesCollection gewaehlt;
  CalendarBlackoutDatesCollection gesperrt;
  std::shared_ptr<Besitzer> besitzer = std::make_shared<Besitzer>();
  explicit Kalender(Mode art) {
    gewaehlt.SetzeSperren(&gesperrt);
    gesperrt.SetzeGewaehlt(&gewaehlt);
    gewaehlt.SetzeAuswahlart(art);
    gewaehlt.Besitzer().Anmelden(besitzer);
    gesperrt.Besitzer().Anmelden(besitzer);
  }
  std::vector<DateTime> Tage() const { return {gewaehlt.Tage().begin(), gewaehlt.Tage().end()}; }
};

TEST(SelectedDatesCollection, AuswahlartenUndIhreFehler) {
  Kalender k(Mode::None);
  EXPECT_THROW(k.gewaehlt.Add(Maerz(1)), base::UngueltigeOperationFehler);
  k.gewaehlt.SetzeAuswahlart(Mode::SingleDate);
  k.gewaehlt.Add(DateTime::Aus(2024, 3, 1, 15, 30, 0));
  EXPECT_EQ(k.Tage(), std::vector<DateTime>{Maerz(1)});  // der Tag, ohne Uhrzeit
  k.gewaehlt.SetzeAuswahlart(Mode::None);
  // Whether the day is already selected is checked before the selection mode, so even None accepts
  // it without an error.
  EXPECT_NO_THROW(k.gewaehlt.Add(Maerz(1)));  // schon gewählt: nichts geschieht
  k.gewaehlt.SetzeAuswahlart(Mode::SingleDate);
  // With SingleDate a second day is an error; Add doesn't replace the first one.
  EXPECT_THROW(k.gewaehlt.Add(Maerz(2)), base::UngueltigeOperationFehler);
  k.gewaehlt.SetzeAuswahlart(Mode::MultipleRange);
  k.gesperrt.Add(std::make_shared<CalendarDateRange>(Maerz(20), Maerz(22)));
  try {
    k.gewaehlt.Add(Maerz(21));
    ADD_FAILURE();
  } catch (const base::ArgumentBereichFehler& e) {
    EXPECT_EQ(std::string(e.what()).find("Der Tag ist gesperrt."), 0u);
    EXPECT_EQ(e.Parameter(), "item");
  }
  EXPECT_TRUE(k.gewaehlt.EntferneTag(DateTime::Aus(2024, 3, 1, 9, 0, 0)));
  EXPECT_FALSE(k.gewaehlt.EntferneTag(Maerz(1)));
  // One message for the first Add and one for the removal. Refused additions, changes of mode and
  // removing a day that isn't selected send none.
  ASSERT_EQ(k.besitzer->meldungen.size(), 2u);
  EXPECT_EQ(k.besitzer->meldungen[1].first, std::vector<DateTime>{Maerz(1)});
}

TEST(SelectedDatesCollection, EinBereichErsetztSichSelbstInEinerMeldung) {
  Kalender k(Mode::MultipleRange);
  // Built up under MultipleRange, because under SingleRange each Add would replace the day before
  // it. The change of mode afterwards leaves the three days selected.
  for (int t : {3, 4, 5})
    k.gewaehlt.Add(Maerz(t));
  k.gewaehlt.SetzeAuswahlart(Mode::SingleRange);
  k.besitzer->meldungen.clear();
  k.gewaehlt.Add(Maerz(10));
  EXPECT_EQ(k.Tage(), std::vector<DateTime>{Maerz(10)});
  ASSERT_EQ(k.besitzer->meldungen.size(), 1u);
  EXPECT_EQ(k.besitzer->meldungen[0].first, (std::vector<DateTime>{Maerz(3), Maerz(4), Maerz(5)}));
  EXPECT_EQ(k.besitzer->meldungen[0].second, std::vector<DateTime>{Maerz(10)});
  EXPECT_EQ(*k.gewaehlt.Kleinster(), Maerz(10));
  k.gewaehlt.Ersetze(Maerz(10));  // schon allein gewählt: keine Meldung
  EXPECT_EQ(k.besitzer->meldungen.size(), 1u);
}

TEST(SelectedDatesCollection, LaeufeVonTagen) {
  {
    Kalender k(Mode::SingleRange);
    k.gesperrt.Add(std::make_shared<CalendarDateRange>(Maerz(5), Maerz(5)));
    // SingleRange has to stay one unbroken run, so it stops in front of the blocked 5th and
    // reports the 4th as the last day reached.
    const auto [getroffen, letzter] = k.gewaehlt.AddRangeGekappt(Maerz(1), Maerz(10), false, 1000);
    EXPECT_TRUE(getroffen);
    EXPECT_EQ(*letzter, Maerz(4));
    EXPECT_EQ(k.Tage(), (std::vector<DateTime>{Maerz(1), Maerz(2), Maerz(3), Maerz(4)}));
  }
  {
    Kalender k(Mode::MultipleRange);
    k.gesperrt.Add(std::make_shared<CalendarDateRange>(Maerz(5), Maerz(5)));
    // MultipleRange steps over the blocked day and carries on: ten days less one are nine.
    const auto [getroffen, letzter] = k.gewaehlt.AddRangeGekappt(Maerz(1), Maerz(10), false, 1000);
    EXPECT_TRUE(getroffen);
    EXPECT_EQ(*letzter, Maerz(10));
    EXPECT_EQ(k.gewaehlt.Count(), 9u);
    EXPECT_FALSE(k.gewaehlt.EnthaeltTag(Maerz(5)));
  }
  {
    Kalender k(Mode::MultipleRange);
    // An end before the start runs backwards, and the limit of three days counts from the start:
    // 10, 9, 8.
    k.gewaehlt.AddRangeGekappt(Maerz(10), Maerz(1), false, 3);
    EXPECT_EQ(k.Tage(), (std::vector<DateTime>{Maerz(10), Maerz(9), Maerz(8)}));
  }
  {
    Kalender k(Mode::SingleRange);
    k.gewaehlt.Add(Maerz(1));
    k.besitzer->meldungen.clear();
    // The filter rejects both days, so the run hits nothing. The earlier selection must then
    // survive and no message may go out.
    const auto r = k.gewaehlt.AddRangeGekappt(Maerz(2), Maerz(3), true, 10,
                                              [](DateTime d) { return d == Maerz(2) || d == Maerz(3); });
    EXPECT_FALSE(r.first);
    EXPECT_FALSE(r.second);
    EXPECT_EQ(k.Tage(), std::vector<DateTime>{Maerz(1)});
    EXPECT_TRUE(k.gewaehlt.EnthaeltTag(Maerz(1)));
    EXPECT_TRUE(k.besitzer->meldungen.empty());
  }
  {
    Kalender k(Mode::SingleRange);
    k.gewaehlt.AddRangeGekappt(Maerz(2), Maerz(4), false, 10);
    k.besitzer->meldungen.clear();
    // The same three days in the opposite direction; only the set of days decides whether there is
    // a message.
    const auto r = k.gewaehlt.AddRangeGekappt(Maerz(4), Maerz(2), true, 10);
    EXPECT_TRUE(r.first);
    EXPECT_TRUE(k.besitzer->meldungen.empty());  // dieselben Tage: keine Meldung
  }
  {
    Kalender k(Mode::SingleDate);
    k.gesperrt.Add(std::make_shared<CalendarDateRange>(Maerz(1), Maerz(2)));
    // SingleDate passes over the blocked 1st and 2nd and takes the first free day, then stops.
    const auto r = k.gewaehlt.AddRangeGekappt(Maerz(1), Maerz(5), false, 10);
    EXPECT_EQ(*r.second, Maerz(3));
    EXPECT_EQ(k.Tage(), std::vector<DateTime>{Maerz(3)});
  }
  Kalender keine(Mode::None);
  EXPECT_FALSE(keine.gewaehlt.AddRangeGekappt(Maerz(1), Maerz(5), false, 10).first);
}

TEST(CalendarBlackoutDatesCollection, BereicheUndGewaehlteTage) {
  Kalender k(Mode::MultipleRange);
  auto verkehrt = std::make_shared<CalendarDateRange>(Maerz(10), Maerz(5));
  k.gesperrt.Add(verkehrt);
  EXPECT_TRUE(k.gesperrt.Contains(Maerz(10)));
  EXPECT_FALSE(k.gesperrt.Contains(Maerz(7)));  // ein Ende vor dem Start sperrt nur den Start
  k.gewaehlt.Add(Maerz(20));
  // A new range without dates covers every day, including the selected 20th, and is therefore
  // refused.
  EXPECT_THROW(k.gesperrt.Add(std::make_shared<CalendarDateRange>()), base::ArgumentBereichFehler);
  // A range stays connected to its collection after being added: moving the end is checked against
  // the selected days first, since 10 to 25 March would cover the 20th.
  EXPECT_THROW(verkehrt->SetzeEnd(Maerz(25)), base::ArgumentBereichFehler);
  EXPECT_EQ(verkehrt->End(), Maerz(5));  // abgelehnt: unverändert
  const int vorher = k.besitzer->sperren;
  verkehrt->SetzeEnd(Maerz(12));
  EXPECT_EQ(k.besitzer->sperren, vorher + 1);
  EXPECT_TRUE(k.gesperrt.Contains(Maerz(11)));
  EXPECT_THROW(k.gesperrt.Add(nullptr), base::ArgumentNullFehler);
  EXPECT_THROW(k.gesperrt.ContainsAny(nullptr), base::ArgumentNullFehler);
  k.gesperrt.RemoveItem(0);
  verkehrt->SetzeEnd(Maerz(30));  // nicht mehr abonniert: keine Meldung, keine Prüfung
  // The second notice comes from the removal alone. The range now reaches over the selected 20th,
  // which would have been refused while it still belonged to the collection.
  EXPECT_EQ(k.besitzer->sperren, vorher + 2);

  CalendarBlackoutDatesCollection allein;
  allein.Add(std::make_shared<CalendarDateRange>());  // ein neuer Bereich sperrt jeden Tag
  EXPECT_TRUE(allein.Contains(DateTime::Aus(1, 1, 1)));
  EXPECT_TRUE(allein.Contains(DateTime::MaxValue()));
}

// The seed is fixed, so a failure can be repeated with the same ranges and questions.
TEST(CalendarBlackoutDatesCollection, IndexWieLinearerDurchlauf) {
  base::Zufallsfolge zufall(11);
  CalendarBlackoutDatesCollection gesperrt;
  std::vector<std::shared_ptr<CalendarDateRange>> bereiche;
  const auto tag = [&](int bis) {
    return DateTime::Aus(2024, 1, 1).AddDays(static_cast<int>(zufall.Naechste() >> 40) % bis);
  };
  for (int i = 0; i < 40; ++i) {
    // Start and end are drawn independently, so some ranges end before they begin. ErsterTag and
    // LetzterTag, used in the plain search, already account for this.
    auto b = std::make_shared<CalendarDateRange>(tag(300), tag(300));
    bereiche.push_back(b);
    gesperrt.Add(b);
  }
  const auto linear = [&](DateTime a, DateTime b) {
    if (b < a)
      std::swap(a, b);
    // Two spans share a day exactly when each begins no later than the other ends.
    for (const auto& r : bereiche)
      if (r->ErsterTag() <= b && r->LetzterTag() >= a)
        return true;
    return false;
  };
  for (int runde = 0; runde < 5; ++runde) {
    for (int i = 0; i < 500; ++i) {
      const auto a = tag(330), b = tag(330);
      ASSERT_EQ(gesperrt.EnthaeltIrgendeinen(a, b), linear(a, b))
          << base::Druckform(a) << " " << base::Druckform(b);
    }
    bereiche[static_cast<std::size_t>(runde)]->SetzeEnd(tag(330));  // der Index wird neu gebaut
  }
}

// Der Lauf gibt für jede Folge von Tagen dasselbe wie Contains: meist aufsteigend in Schritten von
// einem Tag, mit Sprüngen vor und zurück über viele Anfänge, neuen Läufen und einer Sammlung, die
// sich dazwischen ändert (Bereiche dazu, weg, verschoben; unter und über 16 Bereichen).
TEST(CalendarBlackoutDatesCollection, LaufWieContains) {
  base::Zufallsfolge zufall(23);
  const auto wurf = [&](int bis) { return static_cast<int>((zufall.Naechste() >> 40) % std::uint64_t(bis)); };
  const DateTime anfang = DateTime::Aus(2024, 1, 1);
  CalendarBlackoutDatesCollection gesperrt;
  std::vector<std::shared_ptr<CalendarDateRange>> bereiche;
  // The position carries over from one call to the next so that a run of rising days needn't
  // search again; kNeuerLauf says that there is none yet.
  std::size_t stelle = CalendarBlackoutDatesCollection::kNeuerLauf;
  int tag = 0, gefunden = 0, mitIndex = 0;
  for (int i = 0; i < 20000; ++i) {
    // Abwechselnd auf wenige Bereiche (linear gefragt) und auf viele (über den Suchindex) zu.
    const std::size_t ziel = (i / 2500) % 2 == 0 ? 8 : 50;
    // Four of the thirty values change something; the other 26, among them the unlisted 1, go on
    // by one day, as a calendar does when it fills its cells.
    switch (wurf(30)) {
      case 0:
        if (bereiche.size() < ziel) {
          const DateTime a = anfang.AddDays(wurf(400));
          bereiche.push_back(
              std::make_shared<CalendarDateRange>(a, a.AddDays(wurf(3) == 0 ? wurf(60) : wurf(3))));
          gesperrt.Add(bereiche.back());
        } else if (!bereiche.empty()) {
          const std::size_t w = static_cast<std::size_t>(wurf(static_cast<int>(bereiche.size())));
          gesperrt.RemoveItem(w);
          // Removed at the same place in both lists, otherwise later indices would mean different
          // ranges.
          bereiche.erase(bereiche.begin() + static_cast<std::ptrdiff_t>(w));
        }
        break;
      case 2:
        if (!bereiche.empty())
          bereiche[static_cast<std::size_t>(wurf(static_cast<int>(bereiche.size())))]->SetzeEnd(
              anfang.AddDays(wurf(400)));
        break;
      case 3:
        tag = wurf(420);  // ein Sprung vor oder zurück
        break;
      case 4:
        stelle = CalendarBlackoutDatesCollection::kNeuerLauf;
        break;
      default:
        ++tag;
    }
    // Der Lauf zuerst: nach einer Änderung baut er den Index selbst.
    const DateTime d = anfang.AddDays(tag);
    const bool imLauf = gesperrt.EnthaeltImLauf(d, stelle);
    const bool erwartet = gesperrt.Contains(d);
    ASSERT_EQ(imLauf, erwartet) << "Schritt " << i << ", " << base::Druckform(d) << ", " << bereiche.size()
                                << " Bereiche";
    gefunden += erwartet ? 1 : 0;
    mitIndex += bereiche.size() > CalendarBlackoutDatesCollection::kLinear ? 1 : 0;
  }
  // Guards against an empty success: the run must have met enough blocked days and spent enough
  // steps above the linear limit.
  EXPECT_GT(gefunden, 2000);
  EXPECT_GT(mitIndex, 5000);
}

TEST(Kalendertage, AusuferndeMeldungenWerdenAbgeschnitten) {
  Kalender k(Mode::MultipleRange);
  int naechster = 1, gemeldet = 0;
  // Each message selects one more day and so sets off the next message from within itself. The
  // bound of 100000 only ends the test should the limit fail.
  k.besitzer->beiMeldung = [&] {
    if (naechster < 100000)
      k.gewaehlt.Add(DateTime::Aus(2024, 1, 1).AddDays(naechster++));
  };
  auto abo = Anwendung::UnhandledException().Abonniere([&](UnbehandelteAusnahmeEventArgs& a) {
    ++gemeldet;
    a.Handled = true;
  });
  k.gewaehlt.Add(DateTime::Aus(2024, 1, 1));
  EXPECT_EQ(gemeldet, 1);
  // 16 geschachtelte Meldungen, dann 16 Wiederholungen der äussersten, jede wieder 16 tief; die
  // Tage bleiben gewählt, nur ihre letzte Meldung entfällt.
  EXPECT_EQ(k.besitzer->meldungen.size(), 16u + 16u * 16u);
  // The first day plus one per message: 1 + 272 = 273.
  EXPECT_EQ(k.gewaehlt.Count(), 16u + 16u * 16u + 1u);
}

TEST(BesitzerListe, SchwachUndBegrenzt) {
  BesitzerListe liste;
  EXPECT_THROW(liste.Anmelden(nullptr), base::ArgumentNullFehler);
  auto a = std::make_shared<Besitzer>();
  liste.Anmelden(a);
  // Registering the same owner twice counts once.
  liste.Anmelden(a);
  EXPECT_EQ(liste.Lebende().size(), 1u);
  std::vector<std::shared_ptr<Besitzer>> viele;
  int gemeldet = 0;
  auto abo = Anwendung::UnhandledException().Abonniere([&](UnbehandelteAusnahmeEventArgs& e) {
    ++gemeldet;
    e.Handled = true;
  });
  for (int i = 0; i < 300; ++i) {
    viele.push_back(std::make_shared<Besitzer>());
    liste.Anmelden(viele.back());
  }
  // With a there are 301 living owners for 256 places. The 45 that are turned away cause a single
  // report, not one each.
  EXPECT_EQ(liste.Lebende().size(), 256u);
  EXPECT_EQ(gemeldet, 1);
  viele.clear();
  a.reset();
  // The list doesn't keep its owners alive: once the last shared pointers are gone, none are left.
  EXPECT_TRUE(liste.Lebende().empty());
}

TEST(Kalendertage, FehlerEinesBesitzersErreichenDieAnwendung) {
  Kalender k(Mode::MultipleRange);
  auto zweiter = std::make_shared<Besitzer>();
  k.gewaehlt.Besitzer().Anmelden(zweiter);
  k.besitzer->beiMeldung = [] { throw base::UngueltigeOperationFehler("Besitzer scheitert."); };
  bool behandeln = true;
  auto abo = Anwendung::UnhandledException().Abonniere(
      [&](UnbehandelteAusnahmeEventArgs& a) { a.Handled = behandeln; });
  k.gewaehlt.Add(Maerz(1));
  // The first owner throws, but the exception is marked as handled, so the second owner still gets
  // its message.
  EXPECT_EQ(zweiter->meldungen.size(), 1u);
  behandeln = false;
  // Unhandled, the same exception leaves Add, and the owners after the failing one hear nothing:
  // the second still has one message.
  EXPECT_THROW(k.gewaehlt.Add(Maerz(2)), base::UngueltigeOperationFehler);
  EXPECT_EQ(zweiter->meldungen.size(), 1u);
  k.besitzer->beiMeldung = nullptr;
  k.gewaehlt.Add(Maerz(3));  // die Tiefe ist nach dem Fehler wieder 0
  EXPECT_EQ(zweiter->meldungen.size(), 2u);
}

}  // namespace
}  // namespace velmor::ui

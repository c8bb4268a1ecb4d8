/*
 * Checks what a calendar reports to accessibility clients and what it lets them do: roles, names,
 * help texts, grid positions, selection state and refused actions. A test first pins today's date,
 * then builds a de-CH calendar showing June 2024 and hands it to a Peerfenster, whose Knoten
 * yields the node for an element. Elements inside the calendar are found by date or by walking the
 * visual tree. Values are read from the node or straight from the peer, while actions go through
 * the pattern providers or the window's action queue.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include "base/Ortszeit.h"
#include "base/Uhr.h"
#include "ui/accessibility/peers/Kalenderpeers.h"
#include "ui/accessibility/peers/tests/Peertest.h"
#include "ui/controls/calendar/Calendar.h"
#include "ui/controls/calendar/Kalenderdienst.h"
#include "ui/controls/calendar/Kalenderzellen.h"
#include "ui/controls/calendar/MonthCalendar.h"

namespace velmor::ui::test {
namespace {

base::DateTime Tag(int j, int m, int t) {
  return base::DateTime::Aus(j, m, t);
}

// Heute ist der 10. Juni 2024 (ein Montag) in UTC, für alle Kalender des Tests.
struct Heute {
  base::Testuhr uhr;
  Heute() {
    // The zone is fixed before the date is converted, so that 10 June maps to the same instant on
    // every machine; tzset makes the C library pick up the changed TZ.
    setenv("TZ", "UTC", 1);
    tzset();
    const auto welt = base::WeltzeitVon(Tag(2024, 6, 10));
    uhr.StelleWand(base::WandzeitAus(welt->Weltzeit));
    // Kalenderdienst receives the bare address of this object's clock, so Heute must outlive its
    // use. The tests declare it first, which makes it the last local to be destroyed.
    Kalenderdienst::SetzeUhr(&uhr);
  }
  ~Heute() { Kalenderdienst::SetzeUhr(nullptr); }
};

// The German names and the Monday week start expected below rest on the de-CH format set here.
template <class K = Calendar>
Ref<K> Kalender() {
  auto k = Neu<K>();
  k->SetKalenderformat(Kalenderformat::Fuer("de-CH"));
  k->SetDisplayDate(Tag(2024, 6, 1));
  k->SetWidth(300);
  k->SetHeight(260);
  return k;
}

// Finde turns the date into a block and a cell relative to the displayed month, and Tagesknopf
// turns these into the button. A date without a button throws, so callers need no null check. Days
// of a neighbouring month work too, as 27 May does while June is shown.
CalendarDayButton& Knopf(Calendar& k, base::DateTime tag) {
  const auto f = k.Finde(tag, k.DisplayDate());
  CalendarDayButton* b = f ? k.Tagesknopf(f.Block, f.Zelle) : nullptr;
  if (!b)
    throw std::runtime_error("kein Tagesknopf");
  return *b;
}

// Walks the visual tree depth first, parent before children, and returns the first T that also
// satisfies passt; with an empty passt the type alone decides. No match throws, since a reference
// cannot be empty.
template <class T>
T& Erstes(UIElement& wurzel, const std::function<bool(T&)>& passt = {}) {
  T* gefunden = nullptr;
  std::function<void(Visual&)> suche = [&](Visual& v) {
    if (gefunden)
      return;
    // The type check has to come first, because passt gets the element through a static_cast that
    // is valid only for a T.
    if (v.TypVon().IstEin(T::KlassenTyp()) && (!passt || passt(static_cast<T&>(v)))) {
      gefunden = &static_cast<T&>(v);
      return;
    }
    for (std::int32_t i = 0; i < v.KinderAnzahl(); ++i)
      suche(*v.GetVisualChild(i));
  };
  suche(wurzel);
  if (!gefunden)
    throw std::runtime_error(std::string("nicht gefunden: ") + T::KlassenTyp().Name());
  return *gefunden;
}

TEST(Kalenderpeers, TabelleUndZellen) {
  Heute heute;
  auto k = Kalender();
  k->SetShowWeekNumbers(true);
  k->BlackoutDates().Add(std::make_shared<CalendarDateRange>(Tag(2024, 6, 20), Tag(2024, 6, 20)));
  Peerfenster f({k});
  const auto& kn = f.Knoten(*k);
  // Masking before comparing tests only the named bit, so further patterns on the node do not fail
  // the test.
  EXPECT_EQ(kn.Muster & M::Selection, M::Selection);
  EXPECT_EQ(kn.Name, k->Zeitraum());
  EXPECT_FALSE(kn.Mehrfachauswahl);

  auto& gitter = Erstes<Kalendergitter>(*k);
  const auto& g = f.Knoten(gitter);
  EXPECT_EQ(g.Rolle, AutomationRolle::Tabelle);
  EXPECT_EQ(g.Muster & (M::Grid | M::Table), M::Grid | M::Table);
  EXPECT_EQ(g.Zeilen, 6);
  EXPECT_EQ(g.Spalten, 7);

  const auto alle = M::Invoke | M::GridItem | M::SelectionItem | M::TableItem;
  // Zeile and Spalte count from 0, Stelle from 1 within the row. The grid starts on 27 May, so 20
  // June is cell 24: row 24 / 7 = 3, column 24 % 7 = 3, Stelle 4 of 7. The week number appears in
  // the help text only for the cells of the first column.
  struct Fall {
    const char* Name;
    base::DateTime Datum;
    std::string Knotenname, Hilfe;
    std::int32_t Zeile, Spalte, Stelle;
    bool Aktiv;
  };
  // Der Juni 2024 beginnt an einem Samstag; die Woche beginnt am Montag.
  const std::vector<Fall> faelle = {
      {"heute in der ersten Spalte", Tag(2024, 6, 10), "Montag, 10. Juni 2024", "Heute; Kalenderwoche 24", 2,
       0, 1, true},
      {"Zelle 15", Tag(2024, 6, 11), "Dienstag, 11. Juni 2024", "", 2, 1, 2, true},
      {"gesperrt", Tag(2024, 6, 20), "Donnerstag, 20. Juni 2024", "Nicht verfügbar", 3, 3, 4, false},
      {"Vormonat, erste Spalte", Tag(2024, 5, 27), "Montag, 27. Mai 2024", "Kalenderwoche 22", 0, 0, 1, true},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.Name);
    auto& knopf = Knopf(*k, fall.Datum);
    const auto& t = f.Knoten(knopf);
    EXPECT_EQ(t.Rolle, AutomationRolle::Tabellenzelle);
    EXPECT_EQ(t.Muster & alle, alle);
    EXPECT_EQ(t.Name, fall.Knotenname);
    EXPECT_EQ(t.Hilfetext, fall.Hilfe);
    EXPECT_EQ(t.Zeile, fall.Zeile);
    EXPECT_EQ(t.Spalte, fall.Spalte);
    EXPECT_EQ(t.Stelle, fall.Stelle);
    EXPECT_EQ(t.Satzgroesse, 7);
    EXPECT_EQ(t.Gitter, IdVon(gitter));
    EXPECT_EQ(t.Auswahlbehaelter, IdVon(*k));
    EXPECT_EQ(Enthaelt(t.Zustand, AutomationZustand::Aktiv), fall.Aktiv);
  }
  // Ein gespeicherter Hilfetext kommt zuerst.
  Knopf(*k, Tag(2024, 6, 10)).AutomationDaten().SetHelpText("Feiertag");
  EXPECT_EQ(PeerVon(Knopf(*k, Tag(2024, 6, 10)))->GetHelpText(), "Feiertag; Heute; Kalenderwoche 24");

  auto& kopf = Erstes<Kalenderkopf>(*k, [](Kalenderkopf& c) { return c.Spalte() == 0; });
  EXPECT_EQ(f.Knoten(kopf).Name, "Montag");
  EXPECT_EQ(f.Knoten(kopf).Rolle, AutomationRolle::Spaltenkopf);
  EXPECT_EQ(f.Knoten(kopf).Stelle, 1);
  EXPECT_EQ(f.Knoten(kopf).Satzgroesse, 7);
  // The header found for column 0 is kept and must rename itself when the week start moves, so its
  // peer may not hold on to the old name.
  k->SetFirstDayOfWeek(DayOfWeek::Sunday);
  EXPECT_EQ(PeerVon(kopf)->GetName(), "Sonntag");
  // Row index 3 is reported as position 4 of 6, again zero-based inside and one-based outside.
  auto& zeile = Erstes<Kalenderzeile>(*k, [](Kalenderzeile& z) { return z.Zeile() == 3; });
  EXPECT_EQ(f.Knoten(zeile).Rolle, AutomationRolle::Tabellenzeile);
  EXPECT_EQ(f.Knoten(zeile).Stelle, 4);
  EXPECT_EQ(f.Knoten(zeile).Satzgroesse, 6);

  auto& zurueck = Erstes<Kalenderknopf>(*k, [](Kalenderknopf& n) { return n.Rolle() == 0; });
  auto& titel = Erstes<Kalenderknopf>(*k, [](Kalenderknopf& n) { return n.Rolle() == 2; });
  EXPECT_EQ(f.Knoten(zurueck).Name, "Vorheriger Monat");
  EXPECT_EQ(f.Knoten(titel).Hilfetext, "Ansicht wechseln");
  EXPECT_EQ(f.Knoten(titel).Name, k->Monatstitel(0));
}

TEST(Kalenderpeers, WaehlenUndAblehnen) {
  Heute heute;
  auto k = Kalender();
  k->BlackoutDates().Add(std::make_shared<CalendarDateRange>(Tag(2024, 6, 20), Tag(2024, 6, 20)));
  Peerfenster f({k});
  // Looks the button and its provider up anew on every call, so no case works with one fetched
  // before a mode change.
  auto wahl = [&](int t) {
    return MusterVon<ISelectionItemProvider>(Knopf(*k, Tag(2024, 6, t)), P::SelectionItem);
  };
  const std::string gesperrt = " ist nicht möglich: Nicht verfügbar.";
  struct Fall {
    const char* Name;
    std::function<void()> Tu;
    std::string Meldung;
    std::size_t Gewaehlt;
  };
  // The cases share one calendar and depend on their order: day 5 stays selected through the
  // refusals until it is removed, which gives the counts 1, 1, 1, 1, 1, 0, 2, 0. An empty Meldung
  // means the call raised no complaint; on the blocked day Select complains, but Invoke does
  // nothing silently.
  const std::vector<Fall> faelle = {
      {"wählen", [&] { wahl(5)->Select(); }, "", 1},
      {"zweiter Tag in SingleDate", [&] { wahl(6)->AddToSelection(); },
       "Der Kalender erlaubt nur eine Auswahl.", 1},
      {"gesperrter Tag", [&] { wahl(20)->Select(); }, "Auswählen" + gesperrt, 1},
      {"gesperrter Tag hinzu", [&] { wahl(20)->AddToSelection(); }, "Zur Auswahl hinzufügen" + gesperrt, 1},
      {"gesperrt auslösen tut nichts",
       [&] { MusterVon<IInvokeProvider>(Knopf(*k, Tag(2024, 6, 20)), P::Invoke)->Invoke(); }, "", 1},
      {"entfernen", [&] { wahl(5)->RemoveFromSelection(); }, "", 0},
      {"mehrere",
       [&] {
         k->SetSelectionMode(CalendarSelectionMode::MultipleRange);
         wahl(3)->AddToSelection();
         wahl(7)->AddToSelection();
       },
       "", 2},
      {"keine Auswahl erlaubt",
       [&] {
         // The two days from the case before must be gone as well, hence the expected count of 0.
         k->SetSelectionMode(CalendarSelectionMode::None);
         wahl(8)->Select();
       },
       "Der Kalender erlaubt keine Auswahl (SelectionMode = None).", 0},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.Name);
    EXPECT_EQ(Meldung(fall.Tu), fall.Meldung);
    EXPECT_EQ(k->SelectedDates().Count(), fall.Gewaehlt);
  }
  k->SetSelectionMode(CalendarSelectionMode::MultipleRange);
  wahl(3)->AddToSelection();
  wahl(7)->AddToSelection();
  const auto& kn = f.Knoten(*k);
  EXPECT_TRUE(MusterVon<ISelectionProvider>(*k, P::Selection)->CanSelectMultiple());
  // The vector comparison also fixes the order: day 3 before day 7.
  EXPECT_EQ(kn.Auswahl, (std::vector<std::int32_t>{IdVon(Knopf(*k, Tag(2024, 6, 3))),
                                                   IdVon(Knopf(*k, Tag(2024, 6, 7)))}));
  EXPECT_TRUE(Enthaelt(f.Knoten(Knopf(*k, Tag(2024, 6, 3))).Zustand, AutomationZustand::Ausgewaehlt));
  EXPECT_FALSE(Enthaelt(f.Knoten(Knopf(*k, Tag(2024, 6, 4))).Zustand, AutomationZustand::Ausgewaehlt));
  // Über die Aktionsschlange: der gesperrte Tag antwortet false.
  EXPECT_FALSE(f.Fenster.Baum->FuehreAus(IdVon(Knopf(*k, Tag(2024, 6, 20))), BarriereAktion::Waehlen));
  EXPECT_TRUE(f.Fenster.Baum->FuehreAus(IdVon(Knopf(*k, Tag(2024, 6, 12))), BarriereAktion::Waehlen));
  EXPECT_EQ(k->SelectedDate(), Tag(2024, 6, 12));
}

TEST(Kalenderpeers, JahresansichtUndMehrereMonate) {
  Heute heute;
  auto k = Kalender();
  auto zwei = Kalender<MonthCalendar>();
  zwei->SetCalendarDimensions(2, 1);
  zwei->SetWidth(600);
  Peerfenster f({k, zwei});
  k->SetDisplayMode(CalendarMode::Year);
  // The returned node is dropped; the call stands here so that the window handles the new display
  // mode before the visual tree is searched.
  f.Knoten(*k);
  auto& raster = Erstes<Kalenderraster>(*k);
  EXPECT_EQ(f.Knoten(raster).Zeilen, 3);
  EXPECT_EQ(f.Knoten(raster).Spalten, 4);
  // Index counts from 0, so 5 is June despite the variable's name. With four columns it lies in
  // row 5 / 4 = 1 and column 5 % 4 = 1, which is Stelle 2 of 4.
  auto& mai = Erstes<CalendarButton>(*k, [](CalendarButton& b) { return b.Index() == 5; });
  const auto& m = f.Knoten(mai);
  EXPECT_EQ(m.Rolle, AutomationRolle::Tabellenzelle);
  EXPECT_EQ(m.Name, "Juni 2024");
  EXPECT_EQ(m.Zeile, 1);
  EXPECT_EQ(m.Spalte, 1);
  EXPECT_EQ(m.Stelle, 2);
  EXPECT_EQ(m.Satzgroesse, 4);
  EXPECT_EQ(m.Gitter, IdVon(raster));
  // SelectionItem is part of the mask but not of the expected value: a month button must not offer
  // it.
  EXPECT_EQ(m.Muster & (M::Invoke | M::GridItem | M::TableItem | M::SelectionItem),
            M::Invoke | M::GridItem | M::TableItem);
  k->SetDisplayMode(CalendarMode::Decade);
  f.Knoten(*k);
  // The decade's first year, 2020, sits at index 1, not 0.
  auto& jahr = Erstes<CalendarButton>(*k, [](CalendarButton& b) { return b.Index() == 1; });
  EXPECT_EQ(f.Knoten(jahr).Name, "2020");
  EXPECT_TRUE(MusterVon<ISelectionProvider>(*k, P::Selection)->GetSelection().empty());

  // Zwei Monate: jedes Tagesraster heisst nach seinem Monat.
  auto& zweites = Erstes<Kalendergitter>(*zwei, [](Kalendergitter& g) { return g.Block() == 1; });
  EXPECT_EQ(f.Knoten(zweites).Name, zwei->Monatstitel(1));
  // Without this check the one above would prove little, as equal titles would let the first
  // month's name pass.
  EXPECT_NE(zwei->Monatstitel(1), zwei->Monatstitel(0));
}

}  // namespace
}  // namespace velmor::ui::test

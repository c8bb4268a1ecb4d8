// Der Kalender im Testfenster: Koerzieren, SelectedDate im Gleichschritt mit SelectedDates,
// Ansichten, Sperren durch Liste und Prädikat, Tasten je Ansicht, Zeiger, Rad, Kulturen, mehrere
// Monate und der Tageswechsel.

#include "ui/controls/calendar/Calendar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Fehler.h"
#include "ui/controls/calendar/MonthCalendar.h"
#include "ui/controls/calendar/tests/Kalenderprobe.h"
#include "ui/controls/items/Selector.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/Fokus.h"
#include "ui/core/LenkbareUhr.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/tests/Fehlersenke.h"

namespace velmor::ui {
namespace {

using base::DateTime;
using test::Kalenderprobe;
using test::Tag;
using Mode = CalendarSelectionMode;

// The cast is unchecked, so the list may hold nothing but Kalendertag objects, which is the case
// for the event lists passed in here. The days are copied out in list order and stay usable after
// the event arguments are gone.
std::vector<DateTime> Tage(const Objektliste& liste) {
  std::vector<DateTime> t;
  for (const auto& o : liste)
    t.push_back(static_cast<const Kalendertag&>(*o).Tag);
  return t;
}

// The selection limits how far the bounds can be narrowed, and the bounds in turn limit
// DisplayDate and the current day. The steps build on one another: each set call starts from the
// bounds the previous one left behind.
TEST(Calendar, KoerzierenDerGrenzen) {
  Kalenderprobe p;
  auto& k = *p.k;
  k.SetSelectionMode(Mode::MultipleRange);
  // Two days are enough to fix both limits: 3 June is the earliest and 20 June the latest. A start
  // of 10 June therefore reads back as 3 June, and an end of 5 June as 20 June.
  k.SelectedDates().Add(Tag(2024, 6, 3));
  k.SelectedDates().Add(Tag(2024, 6, 20));
  // Ein Start nach dem frühesten gewählten Tag rückt auf ihn zurück, ein Ende davor auf den letzten.
  k.SetDisplayDateStart(Tag(2024, 6, 10));
  EXPECT_EQ(k.DisplayDateStart(), Tag(2024, 6, 3));
  k.SetDisplayDateEnd(Tag(2024, 6, 5));
  EXPECT_EQ(k.DisplayDateEnd(), Tag(2024, 6, 20));
  // Without selected days nothing pulls the bounds back any more. Otherwise the start of 1 July
  // below would be moved to 3 June again.
  k.SelectedDates().ClearItems();
  // Ein Ende vor dem Start wird der Start; die Uhrzeit fällt weg.
  k.SetDisplayDateStart(DateTime::Aus(2024, 7, 1, 13, 30));
  EXPECT_EQ(k.DisplayDateStart(), Tag(2024, 7, 1));
  EXPECT_EQ(k.DisplayDateEnd(), Tag(2024, 7, 1));
  // The end has to move out first, because start and end coincide on 1 July and DisplayDate would
  // have no room. After that 1 January 2025 is cut to 31 August and 1 January 2020 is raised to 1
  // July.
  k.SetDisplayDateEnd(Tag(2024, 8, 31));
  k.SetDisplayDate(DateTime::Aus(2025, 1, 1, 8, 0));
  EXPECT_EQ(k.DisplayDate(), Tag(2024, 8, 31));
  k.SetDisplayDate(Tag(2020, 1, 1));
  EXPECT_EQ(k.DisplayDate(), Tag(2024, 7, 1));
  // Der aktuelle Tag bleibt in den Grenzen.
  EXPECT_GE(k.AktuellerTag(), Tag(2024, 7, 1));
  EXPECT_LE(k.AktuellerTag(), Tag(2024, 8, 31));
}

// SelectedDate and SelectedDates are two views of one selection. Writing the property fills the
// collection, changing the collection shows up in the property, and each real change raises one
// event.
TEST(Calendar, SelectedDateImGleichschritt) {
  Kalenderprobe p;
  auto& k = *p.k;
  // Each entry is one event: first the added days, second the removed ones.
  std::vector<std::pair<std::vector<DateTime>, std::vector<DateTime>>> ereignisse;
  k.AddHandler(Calendar::SelectedDatesChangedEvent, [&](VelmorObject&, SelectionChangedEventArgs& e) {
    ereignisse.emplace_back(Tage(e.AddedItems()), Tage(e.RemovedItems()));
  });
  // The time of 9:00 is dropped before the day is stored, which is why setting plain 14 June
  // afterwards counts as the same value and raises no second event.
  k.SetSelectedDate(DateTime::Aus(2024, 6, 14, 9, 0));
  EXPECT_EQ(p.Auswahl(), "14.6.");
  EXPECT_EQ(k.SelectedDate(), Tag(2024, 6, 14));
  ASSERT_EQ(ereignisse.size(), 1u);
  // Derselbe Tag ändert nichts.
  k.SetSelectedDate(Tag(2024, 6, 14));
  EXPECT_EQ(ereignisse.size(), 1u);
  k.SetSelectedDate(std::nullopt);
  EXPECT_EQ(p.Auswahl(), "");
  // ASSERT rather than EXPECT, since the next check indexes the second entry and would read past
  // the end if the event were absent.
  ASSERT_EQ(ereignisse.size(), 2u);
  EXPECT_EQ(ereignisse[1].second, std::vector<DateTime>{Tag(2024, 6, 14)});

  // In MultipleRange bleibt SelectedDate der erste Tag der Sammlung, nicht der früheste.
  k.SetSelectionMode(Mode::MultipleRange);
  // The days are added in descending order on purpose of the check: 20 June is first in the
  // collection, 2 June is the earlier date, so only one of the two rules can match.
  k.SelectedDates().Add(Tag(2024, 6, 20));
  k.SelectedDates().Add(Tag(2024, 6, 2));
  EXPECT_EQ(k.SelectedDate(), Tag(2024, 6, 20));
  // Ein Wechsel der Art leert die Auswahl und meldet die entfernten Tage.
  ereignisse.clear();
  k.SetSelectionMode(Mode::SingleRange);
  ASSERT_EQ(ereignisse.size(), 1u);
  EXPECT_EQ(ereignisse[0].second.size(), 2u);
  EXPECT_FALSE(k.SelectedDate());
}

// A refused day takes two different routes. The setter throws to its caller, while a write through
// SetValue does not throw, restores the previous value and hands the message to the error sink.
TEST(Calendar, VerweigertesSelectedDate) {
  Kalenderprobe p;
  auto& k = *p.k;
  // Both ends of the range belong to it, so 10 and 11 June are locked. 3 June lies outside, which
  // leaves the selection mode as the sole reason for refusal in the first case.
  k.BlackoutDates().Add(std::make_shared<CalendarDateRange>(Tag(2024, 6, 10), Tag(2024, 6, 11)));
  struct Fall {
    Mode art;
    DateTime tag;
    std::string meldung;
  };
  const Fall faelle[] = {
      {Mode::None, Tag(2024, 6, 3), Calendar::kKeineAuswahl},
      {Mode::SingleDate, Tag(2024, 6, 10), Calendar::kGesperrt},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.meldung);
    // The mode is switched before each attempt, because the same SetSelectedDate call is refused
    // for a different reason in each case.
    k.SetSelectionMode(f.art);
    EXPECT_THROW(k.SetSelectedDate(f.tag), base::Fehler);
    // Über das Eigenschaftssystem geschrieben: der alte Wert kommt zurück, der Fehler wird gemeldet.
    Fehlersenke senke;
    k.SetValue(Calendar::SelectedDateProperty, std::optional<DateTime>(f.tag));
    // Nothing was selected before, so the restored old value is the empty one.
    EXPECT_FALSE(k.SelectedDate());
    ASSERT_EQ(senke.Anzahl(), 1u);
    EXPECT_NE(senke.Meldungen()[0].find(f.meldung), std::string::npos) << senke.Meldungen()[0];
  }
}

// The test walks through the views in one go, first by property and then by clicks. Every step
// relies on the view and the date left by the step before it.
TEST(Calendar, Ansichtswechsel) {
  Kalenderprobe p;
  auto& k = *p.k;
  std::vector<std::pair<CalendarMode, CalendarMode>> wechsel;
  k.AddHandler(Calendar::DisplayModeChangedEvent, [&](VelmorObject&, CalendarModeChangedEventArgs& e) {
    wechsel.emplace_back(e.OldMode, e.NewMode);
  });
  // The click selects 20 June as well as making it current. That is what later gives the June cell
  // its HasSelectedDays mark and its place in the tab order.
  p.Klicke(Tag(2024, 6, 20));
  EXPECT_EQ(k.AktuellerTag(), Tag(2024, 6, 20));
  k.SetDisplayMode(CalendarMode::Year);
  // Die Jahresansicht öffnet um den Tag mit dem Cursor.
  EXPECT_EQ(k.DisplayDate(), Tag(2024, 6, 20));
  EXPECT_EQ(k.RasterTeil() != nullptr, true);
  EXPECT_EQ(test::Text(k.Titelzelle(0)), "2024");
  EXPECT_EQ(test::Text(k.Monatsknopf(5)->Text()), "Jun");
  EXPECT_TRUE(k.Monatsknopf(5)->HasSelectedDays());
  EXPECT_TRUE(k.Monatsknopf(5)->GetValue(UIElement::IsTabStopProperty));
  // Moving DisplayDate while the year view is open decides where the month view reopens: the
  // current day becomes 3 February 2025 instead of returning to 20 June 2024.
  k.SetDisplayDate(Tag(2025, 2, 3));
  k.SetDisplayMode(CalendarMode::Month);
  EXPECT_EQ(k.AktuellerTag(), Tag(2025, 2, 3));
  ASSERT_EQ(wechsel.size(), 2u);
  // The first entry is Month to Year, the second the way back. Pairs are compared as old mode,
  // then new mode.
  EXPECT_EQ(wechsel[1], std::pair(CalendarMode::Year, CalendarMode::Month));
  EXPECT_NE(k.AnsichtArgs(), nullptr);
  // Der Titel führt Monat → Jahr → Jahrzehnt.
  p.Klicke(*k.Navigationsknopf(2, 0));
  EXPECT_EQ(k.DisplayMode(), CalendarMode::Year);
  p.Klicke(*k.Navigationsknopf(2, 0));
  EXPECT_EQ(k.DisplayMode(), CalendarMode::Decade);
  EXPECT_EQ(test::Text(k.Titelzelle(0)), "2020\u20132029");
  // Eine Jahreszelle führt zurück ins Jahr, eine Monatszelle in den Monat.
  p.Klicke(*k.Monatsknopf(4));
  EXPECT_EQ(k.DisplayMode(), CalendarMode::Year);
  EXPECT_EQ(k.DisplayDate().Year(), 2023);
  p.Klicke(*k.Monatsknopf(8));
  EXPECT_EQ(k.DisplayMode(), CalendarMode::Month);
  EXPECT_EQ(k.DisplayDate(), Tag(2023, 9, 1));
}

// At the lower end of the calendar the decade grid has cells with no valid year. For year 5 the
// twelve cells would run from -1 to 10: the first two have no date, cell 2 shows year 1, and cell
// 11 is year 10, which belongs to the next decade and is therefore inactive.
TEST(Calendar, JahrzehntDerJahreNullBisNeun) {
  Kalenderprobe p;
  auto& k = *p.k;
  k.SetDisplayDate(Tag(5, 3, 1));
  k.SetDisplayMode(CalendarMode::Decade);
  p.Ordne();
  EXPECT_EQ(test::Text(k.Titelzelle(0)), "1\u20139");
  EXPECT_FALSE(k.Monatsknopf(0)->HatDatum());
  EXPECT_EQ(k.Monatsknopf(0)->Visibility(), Visibility::Hidden);
  EXPECT_FALSE(k.Monatsknopf(1)->HatDatum());  // das Jahr 0
  EXPECT_EQ(test::Text(k.Monatsknopf(2)->Text()), "1");
  EXPECT_TRUE(k.Monatsknopf(11)->IsInactive());
  // There is no earlier decade, so paging back is disabled.
  EXPECT_FALSE(k.Navigationsknopf(0, 0)->IsEnabled());
}

// The two kinds of lock differ in reach. The list applies to every day, shown or not, while the
// predicate counts only for visible days and is consulted only during a refresh, whose answers are
// then kept on the day buttons.
TEST(Calendar, SperrenDurchListeUndPraedikat) {
  Kalenderprobe p;
  auto& k = *p.k;
  int aufrufe = 0;
  // Setting the predicate refreshes the view at once, which is why calls are counted before
  // anything else happens. The limit of 42 is one call per cell in six weeks of seven days.
  k.SetIstGesperrt([&](DateTime d) {
    ++aufrufe;
    return d.DayOfWeek() == 0;  // Sonntage
  });
  // Ein Auffrischen fragt höchstens 42-mal.
  EXPECT_LE(aufrufe, 42);
  EXPECT_GT(aufrufe, 0);
  // The counter is reset before each step, so that every limit below applies to that step alone.
  aufrufe = 0;
  k.Aktualisiere();
  EXPECT_LE(aufrufe, 42);
  // Sichtbar und durch das Prädikat gesperrt: nicht wählbar, auch nicht mit der Maus.
  const DateTime sonntag = Tag(2024, 6, 16);
  EXPECT_TRUE(p.Knopf(sonntag)->IsBlackedOut());
  aufrufe = 0;
  // A refused choice changes nothing and therefore triggers no refresh. The lock is read from the
  // last refresh, and the count stays at zero.
  k.Waehle(sonntag);
  EXPECT_EQ(aufrufe, 0);  // nur das Auffrischen ruft das Prädikat
  p.Klicke(sonntag);
  EXPECT_EQ(p.Auswahl(), "");
  // Nicht sichtbar: SelectedDate fragt das Prädikat nicht, das Auffrischen danach höchstens 42-mal.
  aufrufe = 0;
  // 1 September 2024 is itself a Sunday, which the predicate would lock. It is accepted because
  // June is on show and the predicate has no say over days outside the view.
  k.SetSelectedDate(Tag(2024, 9, 1));
  EXPECT_EQ(p.Auswahl(), "1.9.");
  EXPECT_LE(aufrufe, 42);
  // Gesperrt durch die Liste: nie wählbar, auch nicht unsichtbar.
  k.BlackoutDates().Add(std::make_shared<CalendarDateRange>(Tag(2024, 10, 1), Tag(2024, 10, 3)));
  EXPECT_THROW(k.SetSelectedDate(Tag(2024, 10, 2)), base::ArgumentBereichFehler);
  EXPECT_TRUE(k.WahlGesperrt(Tag(2024, 10, 2)));
  EXPECT_FALSE(k.WahlGesperrt(Tag(2024, 9, 29)));  // Sonntag, aber nicht sichtbar
}

// A predicate that throws must not flood the error report. It fails for every even day, about half
// of the 42 cells, yet each refresh reports a single error.
TEST(Calendar, WerfendesPraedikatEinmalJeAuffrischen) {
  Kalenderprobe p;
  auto& k = *p.k;
  Fehlersenke senke;
  k.SetIstGesperrt([](DateTime d) -> bool {
    if (d.Day() % 2 == 0)
      throw base::UngueltigeOperationFehler("kaputt");
    return false;
  });
  // This first report comes from the refresh that SetIstGesperrt performs itself; the explicit
  // refresh below adds the second.
  EXPECT_EQ(senke.Anzahl(), 1u);
  k.Aktualisiere();
  EXPECT_EQ(senke.Anzahl(), 2u);
  // The 12th is an even day, so its query would throw. A failed query leaves the day open instead
  // of locking it.
  EXPECT_FALSE(p.Knopf(Tag(2024, 6, 12))->IsBlackedOut());
}

// Tasten der Monatsansicht vom aktuellen Tag aus, mit dem Fokus auf seinem Knopf.
TEST(Calendar, TastenDerMonatsansicht) {
  // Each case clicks the start day, sends one key and compares the current day with the target.
  // The target is checked only if the calendar is still in the month view afterwards.
  struct Fall {
    const char* name;
    Key taste;
    ModifierKeys mod;
    bool rechtsNachLinks;
    DateTime start;
    DateTime ziel;
    CalendarMode ansicht;
  };
  const auto C = ModifierKeys::Control;
  const auto N = ModifierKeys::None;
  // Paging keeps the day of the month where it can and otherwise takes the last one: 31 March goes
  // back to 29 February. Control makes no difference to paging down, but turns Up into a change of
  // view and stops Down from moving. With Shift added, Down moves a week again, from 12 to 19
  // June. Mirrored layout reverses Left.
  const Fall faelle[] = {
      {"Bild hoch", Key::PageUp, N, false, Tag(2024, 3, 31), Tag(2024, 2, 29), CalendarMode::Month},
      {"Bild runter", Key::PageDown, C, false, Tag(2024, 1, 31), Tag(2024, 2, 29), CalendarMode::Month},
      {"Pos1", Key::Home, N, false, Tag(2024, 6, 12), Tag(2024, 6, 1), CalendarMode::Month},
      {"Ende", Key::End, N, false, Tag(2024, 6, 12), Tag(2024, 6, 30), CalendarMode::Month},
      {"links", Key::Left, N, false, Tag(2024, 6, 1), Tag(2024, 5, 31), CalendarMode::Month},
      {"rechts", Key::Right, N, false, Tag(2024, 6, 30), Tag(2024, 7, 1), CalendarMode::Month},
      {"links gespiegelt", Key::Left, N, true, Tag(2024, 6, 12), Tag(2024, 6, 13), CalendarMode::Month},
      {"hoch", Key::Up, N, false, Tag(2024, 6, 12), Tag(2024, 6, 5), CalendarMode::Month},
      {"runter", Key::Down, N, false, Tag(2024, 6, 12), Tag(2024, 6, 19), CalendarMode::Month},
      {"Strg hoch", Key::Up, C, false, Tag(2024, 6, 12), Tag(2024, 6, 12), CalendarMode::Year},
      {"Strg runter", Key::Down, C, false, Tag(2024, 6, 12), Tag(2024, 6, 12), CalendarMode::Month},
      {"Strg Umschalt runter", Key::Down, C | ModifierKeys::Shift, false, Tag(2024, 6, 12), Tag(2024, 6, 19),
       CalendarMode::Month},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Kalenderprobe p;
    auto& k = *p.k;
    if (f.rechtsNachLinks)
      k.SetFlowDirection(FlowDirection::RightToLeft);
    // The start month has to be on show before the click, since the click needs the button of that
    // day.
    k.SetDisplayDate(f.start);
    p.Klicke(f.start);
    ASSERT_EQ(k.AktuellerTag(), f.start);
    p.Taste(f.taste, f.mod);
    EXPECT_EQ(k.DisplayMode(), f.ansicht);
    // Control and Up leaves the month view, so there is no day button to compare the focus with.
    if (f.ansicht == CalendarMode::Month) {
      EXPECT_EQ(k.AktuellerTag(), f.ziel);
      // Current day, keyboard focus and selection move together, even across a month boundary such
      // as 30 June to 1 July, where the focused button belongs to the newly shown month.
      EXPECT_EQ(p.Fokus(), p.Knopf(f.ziel));
      EXPECT_EQ(k.SelectedDate(), f.ziel);
    }
  }
}

// Home and End work on the displayed month, not on the month of the current day. From 27 May,
// shown as a leading day of June, they lead to 1 and 30 June and not to 1 and 31 May.
TEST(Calendar, PosEinsAufVorlaufUndEndeDerGrenzen) {
  for (const auto& [taste, ziel] :
       {std::pair{Key::Home, Tag(2024, 6, 1)}, std::pair{Key::End, Tag(2024, 6, 30)}}) {
    Kalenderprobe p;
    auto& k = *p.k;
    // Der Fokus auf dem Vorlauftag 27. Mai macht ihn zum aktuellen Tag, ohne den Juni zu verlassen.
    k.SetDisplayDate(Tag(2024, 6, 1));
    p.Knopf(Tag(2024, 5, 27))->Focus();
    ASSERT_EQ(k.AktuellerTag(), Tag(2024, 5, 27));
    ASSERT_EQ(k.DisplayDate().Month(), 6);
    p.Taste(taste);
    EXPECT_EQ(k.AktuellerTag(), ziel);
  }
  // Bild runter hinter DisplayDateEnd tut nichts, ist aber behandelt.
  Kalenderprobe p;
  auto& k = *p.k;
  bool behandelt = false;
  // The final true lets the handler see events that were already handled. Without it, the Handled
  // flag set by the calendar could not be observed here.
  p.W->AddHandler(
      UIElement::KeyDownEvent, [&](VelmorObject&, KeyEventArgs& e) { behandelt = e.Handled; }, true);
  // One month on from 18 June would be 18 July, beyond the end of 20 June. The key is swallowed:
  // day, month and selection stay as they are.
  k.SetDisplayDateEnd(Tag(2024, 6, 20));
  p.Klicke(Tag(2024, 6, 18));
  p.F.Sende(EingabeEreignis::Taste(true, Key::PageDown, ModifierKeys::None, false, 0));
  EXPECT_EQ(k.AktuellerTag(), Tag(2024, 6, 18));
  EXPECT_EQ(k.DisplayDate().Month(), 6);
  EXPECT_EQ(p.Auswahl(), "18.6.");
  EXPECT_TRUE(behandelt);
}

// Shift extends a range from the anchor, here 12 June, to the current day. The range is taken over
// only if it contains no locked day, whereas the current day moves in any case.
TEST(Calendar, UmschaltBereichUeberGesperrtenTag) {
  Kalenderprobe p;
  auto& k = *p.k;
  k.SetSelectionMode(Mode::SingleRange);
  // Equal start and end lock exactly one day.
  k.BlackoutDates().Add(std::make_shared<CalendarDateRange>(Tag(2024, 6, 14), Tag(2024, 6, 14)));
  p.Klicke(Tag(2024, 6, 12));
  EXPECT_EQ(p.Auswahl(), "12.6.");
  p.Taste(Key::Right, ModifierKeys::Shift);
  EXPECT_EQ(p.Auswahl(), "12.6.,13.6.");
  // Auf den gesperrten Tag und darüber: die Auswahl bleibt, der aktuelle Tag wandert.
  p.Taste(Key::Right, ModifierKeys::Shift);
  EXPECT_EQ(p.Auswahl(), "12.6.,13.6.");
  EXPECT_EQ(k.AktuellerTag(), Tag(2024, 6, 14));
  // 15 June is free, but the range from 12 to 15 June would include the locked 14th. It is refused
  // as a whole and not shortened or split.
  p.Taste(Key::Right, ModifierKeys::Shift);
  EXPECT_EQ(p.Auswahl(), "12.6.,13.6.");
  EXPECT_EQ(k.AktuellerTag(), Tag(2024, 6, 15));
}

// In these views the keys move DisplayDate by months or years instead of the current day by days.
TEST(Calendar, TastenDerJahresUndJahrzehntansicht) {
  struct Fall {
    CalendarMode ansicht;
    Key taste;
    ModifierKeys mod;
    DateTime ziel;
    CalendarMode danach;
  };
  const auto N = ModifierKeys::None;
  const auto C = ModifierKeys::Control;
  const auto Y = CalendarMode::Year;
  const auto D = CalendarMode::Decade;
  // All cases start from 12 June 2024. Rows have four cells, so Up and Down move by four: June to
  // February or October, 2024 to 2028. Arrows and paging keep the day and month, while Home and
  // End land on the first of the month, or on 1 January in the decade view. Control and Up in the
  // decade view does nothing, as there is no higher view.
  const Fall faelle[] = {
      {Y, Key::PageUp, N, Tag(2023, 6, 12), Y}, {Y, Key::PageDown, N, Tag(2025, 6, 12), Y},
      {Y, Key::Home, N, Tag(2024, 1, 1), Y},    {Y, Key::End, N, Tag(2024, 12, 1), Y},
      {Y, Key::Left, N, Tag(2024, 5, 12), Y},   {Y, Key::Right, N, Tag(2024, 7, 12), Y},
      {Y, Key::Up, N, Tag(2024, 2, 12), Y},     {Y, Key::Down, N, Tag(2024, 10, 12), Y},
      {Y, Key::Up, C, Tag(2024, 6, 12), D},     {Y, Key::Down, C, Tag(2024, 6, 12), CalendarMode::Month},
      {D, Key::PageUp, N, Tag(2014, 6, 12), D}, {D, Key::Home, N, Tag(2020, 1, 1), D},
      {D, Key::End, N, Tag(2029, 1, 1), D},     {D, Key::Right, N, Tag(2025, 6, 12), D},
      {D, Key::Down, N, Tag(2028, 6, 12), D},   {D, Key::Up, C, Tag(2024, 6, 12), D},
      {D, Key::Down, C, Tag(2024, 6, 12), Y},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(f.ansicht) << " " << static_cast<int>(f.taste));
    Kalenderprobe p;
    auto& k = *p.k;
    // The order matters: switch the view, lay it out, then focus. The key is sent to the focused
    // element, so a month or year cell has to hold the focus first, which the two ASSERT lines
    // make sure of.
    k.SetDisplayMode(f.ansicht);
    p.Ordne();
    k.FokussiereAktuellen();
    ASSERT_NE(p.Fokus(), nullptr);
    ASSERT_TRUE(p.Fokus()->TypVon().IstEin(CalendarButton::KlassenTyp()));
    p.Taste(f.taste, f.mod);
    EXPECT_EQ(k.DisplayMode(), f.danach);
    EXPECT_EQ(k.DisplayDate(), f.ziel);
  }
}

// During a drag the days are merely highlighted. The selection and the confirmation wait for the
// release.
TEST(Calendar, ZeigerzugNurBeimLoslassen) {
  Kalenderprobe p;
  auto& k = *p.k;
  k.SetSelectionMode(Mode::SingleRange);
  std::vector<DateTime> bestaetigt;
  auto abo = k.TagBestaetigt().Abonniere([&](DateTime d) { bestaetigt.push_back(d); });
  p.Zeiger(EingabeArt::ZeigerGedrueckt, *p.Knopf(Tag(2024, 6, 11)));
  p.Zeiger(EingabeArt::ZeigerBewegt, *p.Knopf(Tag(2024, 6, 12)));
  p.Zeiger(EingabeArt::ZeigerBewegt, *p.Knopf(Tag(2024, 6, 13)));
  // The pointer has already crossed three days, yet the selection is still empty; 12 June, in the
  // middle of the range, carries the highlight.
  EXPECT_EQ(p.Auswahl(), "");
  EXPECT_TRUE(p.Knopf(Tag(2024, 6, 12))->IsHighlighted());
  p.Zeiger(EingabeArt::ZeigerLosgelassen, *p.Knopf(Tag(2024, 6, 13)));
  EXPECT_EQ(p.Auswahl(), "11.6.,12.6.,13.6.");
  EXPECT_FALSE(p.Knopf(Tag(2024, 6, 12))->IsHighlighted());
  // One confirmation for the whole drag, with the day under the pointer at release and not the day
  // where it began.
  EXPECT_EQ(bestaetigt, std::vector<DateTime>{Tag(2024, 6, 13)});
}

// A plain click starts a selection, Shift extends it to a range, and Control toggles a single day
// without touching the rest. Removing 4 June thus splits the range from 3 to 5 June into two
// separate days.
TEST(Calendar, StrgKlickInMehrfachbereichen) {
  Kalenderprobe p;
  auto& k = *p.k;
  k.SetSelectionMode(Mode::MultipleRange);
  p.Klicke(Tag(2024, 6, 3));
  p.Klicke(Tag(2024, 6, 5), ModifierKeys::Shift);
  EXPECT_EQ(p.Auswahl(), "3.6.,4.6.,5.6.");
  p.Klicke(Tag(2024, 6, 10), ModifierKeys::Control);
  EXPECT_EQ(p.Auswahl(), "3.6.,4.6.,5.6.,10.6.");
  p.Klicke(Tag(2024, 6, 4), ModifierKeys::Control);
  EXPECT_EQ(p.Auswahl(), "3.6.,5.6.,10.6.");
}

// One notch moves by one page of the current view: a month, a year or a decade. A positive value
// goes back, a negative one forward.
TEST(Calendar, RadBlaettert) {
  for (const CalendarMode ansicht : {CalendarMode::Month, CalendarMode::Year, CalendarMode::Decade}) {
    Kalenderprobe p;
    auto& k = *p.k;
    k.SetDisplayMode(ansicht);
    p.Ordne();
    const DateTime vorher = k.DisplayDate();
    p.Rad(1);
    const DateTime zurueck = k.DisplayDate();
    // The first notch forward cancels the one back, the second goes one page beyond the starting
    // point.
    p.Rad(-1);
    p.Rad(-1);
    const int schritt = ansicht == CalendarMode::Month ? 1 : ansicht == CalendarMode::Year ? 12 : 120;
    // A running month number makes the distance independent of the turn of the year. June 2024 is
    // 2024 * 12 + 6 = 24294; a decade back gives 24174, exactly 120 less.
    const auto index = [](DateTime d) { return d.Year() * 12 + d.Month(); };
    EXPECT_EQ(index(zurueck), index(vorher) - schritt);
    EXPECT_EQ(index(k.DisplayDate()), index(vorher) + schritt);
  }
}

// The culture supplies the title, the first weekday and the short names. Resources can then change
// the length and case of the weekday headers.
TEST(Calendar, Kulturen) {
  struct Fall {
    const char* kultur;
    const char* titel;
    const char* erster;
    bool gross;
    std::int32_t laenge;
    const char* kopf;
  };
  // The third column is the header before the resources are set, the last one after. Length 3 in
  // French keeps the full stop and gives "LUN.", and length 1 in Italian gives a capital "L"
  // although capitals are not asked for.
  const Fall faelle[] = {
      {"de-CH", "Juni 2024", "Mo", false, 2, "Mo"},
      {"fr-FR", "juin 2024", "lu", true, 3, "LUN."},
      {"it-CH", "giugno 2024", "lu", false, 1, "L"},
      {"en-US", "June 2024", "Su", false, 2, "Su"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.kultur);
    Kalenderprobe p;
    auto& k = *p.k;
    k.SetKalenderformat(Kalenderformat::Fuer(f.kultur));
    k.SetShowWeekNumbers(true);
    EXPECT_EQ(test::Text(k.Titelzelle(0)), f.titel);
    EXPECT_EQ(test::Text(k.Kopfzelle(0, 0)), f.erster);
    // Länge und Grossschreibung kommen aus den Ressourcen.
    k.Resources().Setze(&ThemeMasse::KalenderWochentagLaenge, f.laenge);
    k.Resources().Setze(&ThemeMasse::KalenderWochentagGross, f.gross);
    k.Aktualisiere();
    EXPECT_EQ(test::Text(k.Kopfzelle(0, 0)), f.kopf);
    EXPECT_EQ(k.Wochenzelle(0, 0)->Visibility(), Visibility::Visible);
    // Die erste Zeile des Juni 2024 ist in allen vier Zählungen die Woche 22.
    EXPECT_EQ(test::Text(k.Wochenzelle(0, 0)), "22");
    EXPECT_EQ(k.Wochennummer(0, 0), 22);
  }
}

// Several month blocks act as one calendar: paging buttons sit at the outer top corners, leading
// and trailing days at the outer ends, and paging moves all blocks together.
TEST(Calendar, MehrereMonate) {
  Kalenderprobe<MonthCalendar> p(Tag(2024, 6, 12), 640, 480);
  auto& k = *p.k;
  k.SetCalendarDimensions(2, 2);
  p.Ordne();
  ASSERT_EQ(k.Bloecke(), 4);
  // Blocks are numbered row by row. In the grid of two by two, back belongs to block 0 and forward
  // to block 1 at the top right; the lower row has no paging buttons.
  const auto sichtbar = [&](int rolle, int block) {
    return k.Navigationsknopf(rolle, block)->Visibility() == Visibility::Visible;
  };
  EXPECT_TRUE(sichtbar(0, 0));
  EXPECT_FALSE(sichtbar(1, 0));
  EXPECT_TRUE(sichtbar(1, 1));
  EXPECT_FALSE(sichtbar(0, 1));
  EXPECT_FALSE(sichtbar(0, 2));
  EXPECT_FALSE(sichtbar(1, 3));
  // Columns come first, then rows. Three blocks in one row put the forward button into block 2.
  k.SetCalendarDimensions(3, 1);
  p.Ordne();
  const DateTime erster = k.DisplayDate();
  EXPECT_EQ(erster.Month(), 6);
  // Vorlauf nur im ersten, Nachlauf nur im letzten Block.
  EXPECT_TRUE(k.Tagesknopf(0, 0)->HatDatum());
  EXPECT_FALSE(k.Tagesknopf(1, 0)->HatDatum());
  EXPECT_EQ(k.Tagesknopf(1, 0)->Visibility(), Visibility::Hidden);
  EXPECT_FALSE(k.Tagesknopf(0, 41)->HatDatum());
  EXPECT_TRUE(k.Tagesknopf(2, 41)->HatDatum());
  EXPECT_EQ(k.Zeitraum(), "Juni 2024 \u2013 August 2024");
  // ScrollChange 0 blättert um die gezeigten Monate.
  p.Klicke(*k.Navigationsknopf(1, 2));
  EXPECT_EQ(k.DisplayDate(), Tag(2024, 9, 1));
  // Mit einem Ende wird das Blättern so gekürzt, dass der letzte Block höchstens dessen Monat zeigt.
  // (MaxDate zeigt wieder den Anfang der Auswahl.)
  k.SetMaxDate(Tag(2024, 12, 31));
  EXPECT_EQ(k.DisplayDate(), Tag(2024, 6, 1));
  p.Klicke(*k.Navigationsknopf(1, 2));
  EXPECT_EQ(k.DisplayDate(), Tag(2024, 9, 1));
  // A full step from September would show December to February. With the end in December it is cut
  // to one month, and the blocks show October to December, after which forward is disabled.
  p.Klicke(*k.Navigationsknopf(1, 2));
  EXPECT_EQ(k.DisplayDate(), Tag(2024, 10, 1));
  EXPECT_FALSE(k.Navigationsknopf(1, 2)->IsEnabled());
  // Five by five is limited to four columns and three rows. SetzeMonate below accepts one column
  // with up to twelve rows; both results come to twelve months.
  k.SetCalendarDimensions(5, 5);
  EXPECT_EQ(k.MonateSpalten(), 4);
  EXPECT_EQ(k.MonateZeilen(), 3);
  k.SetzeMonate(1, 20);
  EXPECT_EQ(k.MonateSpalten(), 1);
  EXPECT_EQ(k.MonateZeilen(), 12);
}

// The day change is driven by a controllable clock, so midnight passes without waiting.
TEST(Calendar, Tageswechsel) {
  using namespace std::chrono_literals;
  Kalenderprobe<MonthCalendar> p(Tag(2024, 6, 12));
  auto& k = *p.k;
  // 86399 seconds is 23:59:59, one second before midnight.
  test::StelleHeute(p.uhr, Tag(2024, 6, 12), 86399);
  // The dispatcher gets only a pointer to this clock, so the clock must outlive it. Being declared
  // earlier, it is destroyed later.
  LenkbareUhr lenkbar{p.uhr};
  DispatcherOptionen optionen;
  optionen.uhr = &lenkbar;
  auto d = Dispatcher::Erzeuge(optionen);
  // Das erste Bild meldet den Kalender beim Tageswechsel an.
  p.F.Bild();
  EXPECT_EQ(Tageswechsel::Kalender(*d), 1u);
  EXPECT_TRUE(p.Knopf(Tag(2024, 6, 12))->IsToday());
  // Der Zeitgeber kurz nach Mitternacht markiert den neuen Tag und schreibt den Heute-Text neu.
  lenkbar.Vergehe(3s);
  while (d->Anzahl() > 0)
    d->Abarbeiten(DispatcherPrioritaet::Hintergrund);
  EXPECT_FALSE(p.Knopf(Tag(2024, 6, 12))->IsToday());
  EXPECT_TRUE(p.Knopf(Tag(2024, 6, 13))->IsToday());
  EXPECT_EQ(k.KnopfName(3, 0), "Heute: 13.06.2024");
  EXPECT_EQ(test::Text(static_cast<Zelltext*>(k.Heuteknopf()->Content().get())), "Heute: 13.06.2024");
  // Ohne Kalender bleibt kein Eintrag.
  p.W->Children().Clear();
  p.k.reset();
  // 25 hours are certain to cross the next midnight, at which the entry of the vanished calendar
  // has to be gone.
  lenkbar.Vergehe(25h);
  while (d->Anzahl() > 0)
    d->Abarbeiten(DispatcherPrioritaet::Hintergrund);
  EXPECT_EQ(Tageswechsel::Kalender(*d), 0u);
  d->Dispose();
}

// Focusing a day may require a change of view and month first. The call is made from the decade
// view, and the focus is compared after the layout pass.
TEST(Calendar, FokusNachDemOeffnen) {
  Kalenderprobe p;
  auto& k = *p.k;
  k.SetDisplayMode(CalendarMode::Decade);
  k.FokussiereTag(Tag(2025, 3, 9));
  p.Ordne();
  EXPECT_EQ(k.DisplayMode(), CalendarMode::Month);
  EXPECT_EQ(k.AktuellerTag(), Tag(2025, 3, 9));
  EXPECT_EQ(p.Fokus(), p.Knopf(Tag(2025, 3, 9)));
  EXPECT_TRUE(p.Knopf(Tag(2025, 3, 9))->GetValue(UIElement::IsTabStopProperty));
  // Only the current day is a tab stop, so Tab enters the grid at that day and does not run
  // through its neighbours.
  EXPECT_FALSE(p.Knopf(Tag(2025, 3, 10))->GetValue(UIElement::IsTabStopProperty));
}

// The event argument object is shared between events to save allocations, but a nested event must
// get its own, or it would overwrite the values that outer handlers are still reading.
TEST(Calendar, AnzeigeArgsWiederverwendetUndVerschachtelt) {
  Kalenderprobe p;
  auto& k = *p.k;
  // The pointers serve only to compare identity and are never followed after the event.
  std::vector<const CalendarDateChangedEventArgs*> args;
  k.AddHandler(Calendar::DisplayDateChangedEvent, [&](VelmorObject&, CalendarDateChangedEventArgs& e) {
    args.push_back(&e);
    // The condition holds for 1 August alone, so the nested change to 1 September does not trigger
    // another one.
    if (e.NewDate == Tag(2024, 8, 1))
      k.SetDisplayDate(Tag(2024, 9, 1));
  });
  k.SetDisplayDate(Tag(2024, 7, 1));
  k.SetDisplayDate(Tag(2024, 8, 1));
  // July and August use the shared object one after the other. The September event runs while
  // August still occupies it and therefore receives a different one.
  ASSERT_EQ(args.size(), 3u);
  EXPECT_EQ(args[0], args[1]);
  EXPECT_NE(args[2], args[1]);
  EXPECT_EQ(args[0], k.AnzeigeArgs());
  // Nach einem werfenden Handler ist das geteilte Argument wieder frei.
  k.AddHandler(Calendar::DisplayDateChangedEvent, [](VelmorObject&, CalendarDateChangedEventArgs&) {
    throw base::UngueltigeOperationFehler("Handler");
  });
  Fehlersenke senke;
  try {
    k.SetDisplayDate(Tag(2024, 10, 1));
  } catch (...) {
  }
  // Emptying the list makes args[0] the November event. If the shared object had stayed marked as
  // in use after October, a different address would appear here.
  args.clear();
  try {
    k.SetDisplayDate(Tag(2024, 11, 1));
  } catch (...) {
  }
  ASSERT_FALSE(args.empty());
  EXPECT_EQ(args[0], k.AnzeigeArgs());
}

// An error in one subscriber is reported to the sink and does not keep the later subscribers from
// being called.
TEST(Calendar, FehlerEinesBestaetigungshandlers) {
  Kalenderprobe p;
  auto& k = *p.k;
  Fehlersenke senke;
  int zweiter = 0;
  auto a1 = k.TagBestaetigt().Abonniere([](DateTime) { throw base::UngueltigeOperationFehler("weg"); });
  auto a2 = k.TagBestaetigt().Abonniere([&](DateTime) { ++zweiter; });
  p.Klicke(Tag(2024, 6, 4));
  EXPECT_EQ(senke.Anzahl(), 1u);
  EXPECT_EQ(zweiter, 1);
}

// The operations for the automation peer follow the selection mode: adding a second day needs a
// mode with several days, and in None even choosing one throws.
TEST(Calendar, PeerOperationen) {
  Kalenderprobe p;
  auto& k = *p.k;
  k.PeerWaehle(Tag(2024, 6, 5));
  EXPECT_EQ(p.Auswahl(), "5.6.");
  EXPECT_THROW(k.PeerFuegeHinzu(Tag(2024, 6, 6)), base::UngueltigeOperationFehler);
  k.SetSelectionMode(Mode::MultipleRange);
  // Changing the mode has emptied the selection, so 5 June has to be chosen again before 7 June is
  // added.
  k.PeerWaehle(Tag(2024, 6, 5));
  k.PeerFuegeHinzu(Tag(2024, 6, 7));
  EXPECT_EQ(p.Auswahl(), "5.6.,7.6.");
  std::vector<UIElement*> gewaehlt;
  k.SammleAuswahl(gewaehlt);
  EXPECT_EQ(gewaehlt.size(), 2u);
  k.PeerEntferne(Tag(2024, 6, 5));
  EXPECT_EQ(p.Auswahl(), "7.6.");
  k.SetSelectionMode(Mode::None);
  EXPECT_THROW(k.PeerWaehle(Tag(2024, 6, 5)), base::UngueltigeOperationFehler);
  EXPECT_EQ(k.KnopfName(0, 0), "Vorheriger Monat");
  EXPECT_EQ(k.Monatstitel(0), "Juni 2024");
  EXPECT_EQ(k.Anzahl(), 1);
  // The table element is the third visual ancestor of a day button.
  EXPECT_EQ(k.Tabelle(), k.Tagesknopf(0, 0)->VisualParent()->VisualParent()->VisualParent().get());
}

TEST(Calendar, FolgtDemFormatDerSprache) {
  Kalenderprobe p;
  auto eigenes = Neu<Calendar>();
  eigenes->SetKalenderformat(Kalenderformat::Fuer("en-US"));
  p.W->FuegeHinzu(eigenes);
  // A null format means that the calendar follows the current format; the second calendar keeps
  // its own.
  p.k->SetKalenderformat(nullptr);
  p.Ordne();
  EXPECT_EQ(test::Text(p.k->Titelzelle(0)), "Juni 2024");
  // The "x" acts as a marker. A refresh overwrites it, so a title that still shows it proves that
  // this calendar was not refreshed.
  p.k->Titelzelle(0)->SetzeText(u"x");
  eigenes->Titelzelle(0)->SetzeText(u"x");
  // Nur der Kalender ohne eigenes Format frischt nach einem Sprachwechsel auf.
  Kalenderformat::LoeseAktuellGeaendertAus();
  EXPECT_EQ(test::Text(p.k->Titelzelle(0)), "Juni 2024");
  EXPECT_EQ(test::Text(eigenes->Titelzelle(0)), "x");
}

TEST(Calendar, AbgebautOhneRest) {
  // Ein Kalender mit allen Anmeldungen (Besitzer, Sprachwechsel, Tageswechsel) geht ganz.
  Schwach<Calendar> schwach;
  {
    Kalenderprobe p;
    // The first frame makes the calendar register for the day change; without it that registration
    // would not be covered.
    p.F.Bild();
    schwach = p.k;
    p.W->Children().Clear();
    p.k.reset();
  }
  EXPECT_TRUE(schwach.expired());
  // Raising the signal once more shows that no handler of the destroyed calendar is still called.
  Kalenderformat::LoeseAktuellGeaendertAus();
}

}  // namespace
}  // namespace velmor::ui

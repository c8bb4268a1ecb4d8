/*
 * Checks a date-time picker through its public surface: the text for each format, reading text
 * back, bounds, check box, up/down buttons, drop-down and events. The fixture sets a test clock
 * before it constructs the picker, since the picker takes its first value from the clock, and
 * writes four kinds of event into one log so that their order can be compared. Tests that look at
 * wheels or click buttons set the format first, then open or switch parts, then run a layout pass.
 * Two tests leave the fixture out, one of them feeding random text to bare pickers.
 */
#include "ui/controls/pickers/DateTimePicker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Zufallsfolge.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/basic/RepeatButton.h"
#include "ui/controls/basic/ToggleButton.h"
#include "ui/controls/calendar/Calendar.h"
#include "ui/controls/pickers/Segmentfeld.h"
#include "ui/controls/pickers/TimePicker.h"
#include "ui/controls/pickers/Walze.h"
#include "ui/controls/pickers/tests/Fensterprobe.h"
#include "ui/controls/text/TextBox.h"
#include "ui/core/Border.h"
#include "ui/core/Popup.h"

namespace velmor::ui::test {
namespace {

using base::DateTime;
using base::TimeSpan;

// Ein Datumszeitwähler unter de-CH, jetzt der 5. März 2024 um 14:07:09; daneben ein Textfeld, das
// den Fokus nehmen kann, und ein Protokoll der vier Ereignisse.
struct Zeitwahlprobe : Fensterprobe<DateTimePicker> {
  Ref<TextBox> anderes = Neu<TextBox>();
  std::vector<std::string> protokoll;
  // Destroyed before the log above, which their handlers write to.
  base::Abonnement a1, a2, a3, a4;

  explicit Zeitwahlprobe(const char* kultur = "de-CH")
      : Fensterprobe<DateTimePicker>(Erzeuge(kultur), Zeitpunkt(2024, 3, 5, 14, 7, 9)) {
    e->SetWidth(300);
    anderes->SetWidth(100);
    Canvas::SetTop(anderes.get(), 440);
    Inhalt->FuegeHinzu(anderes);
    // Subscribes after Erzeuge has set the calendar format, so the log starts empty and holds just
    // what a test causes.
    a1 = e->ValueChanged().Abonniere([this](DateTimePicker&) { protokoll.push_back("wert"); });
    a2 = e->FormatChanged().Abonniere([this](DateTimePicker&) { protokoll.push_back("format"); });
    a3 = e->DropDown().Abonniere([this](DateTimePicker&) { protokoll.push_back("auf"); });
    a4 = e->CloseUp().Abonniere([this](DateTimePicker&) { protokoll.push_back("zu"); });
    Ordne();
  }
  // Der Wähler liest die Uhr schon im Konstruktor: die Testuhr steht vorher.
  static Ref<DateTimePicker> Erzeuge(const char* kultur) {
    // Static, so the pointer registered below stays valid beyond this call. The time is set anew
    // on each call because the object is shared.
    static base::Testuhr vorab;
    vorab.StelleWand(base::WandzeitAus(base::WeltzeitVon(Zeitpunkt(2024, 3, 5, 14, 7, 9))->Weltzeit));
    // Fixes the time zone to UTC so that the wall time reads 14:07:09 on any machine. The setting
    // applies to the whole process and is not undone here.
    setenv("TZ", "UTC", 1);
    // Makes the C library take over the changed TZ variable.
    tzset();
    Kalenderdienst::SetzeUhr(&vorab);
    auto p = Neu<DateTimePicker>();
    // The preliminary clock is registered around the constructor alone; the calendar format is set
    // after it has been withdrawn.
    Kalenderdienst::SetzeUhr(nullptr);
    p->SetKalenderformat(Kalenderformat::Fuer(kultur));
    return p;
  }
  Zeitklappe& Klappe() { return *e->Klappenteil(); }
};

TEST(DateTimePicker, NeuerWaehlerZeigtJetztImLangenDatum) {
  Zeitwahlprobe p;
  EXPECT_EQ(p.e->Value(), Zeitpunkt(2024, 3, 5, 14, 7, 9));
  EXPECT_EQ(p.e->Format(), DateTimePickerFormat::Long);
  EXPECT_EQ(p.e->Text(), "Dienstag, 5. März 2024");
  // Taking the time from the clock during construction does not count as a change of value.
  EXPECT_TRUE(p.protokoll.empty());
  EXPECT_EQ(DateTimePicker::MinimumDateTime().Ticks(), 552'877'920'000'000'000);
  EXPECT_EQ(DateTimePicker::MaximumDateTime(), Zeitpunkt(9998, 12, 31));
  p.e->Oeffne();
  p.Ordne();
  EXPECT_TRUE(p.Klappe().ZeigtKalender());
  // The long date has no time fields, so the drop-down shows the calendar without wheels.
  EXPECT_FALSE(p.Klappe().ZeigtZeit());
  EXPECT_EQ(p.protokoll, (std::vector<std::string>{"auf"}));
}

TEST(DateTimePicker, FormateBestimmenMusterSegmenteUndKlappe) {
  // The expected columns depend on each other: date fields in the pattern bring the calendar, time
  // fields the wheels. "hh" with "tt" under de-CH switches the segments to the en-CH format, and
  // 14:07 shows as "2 07 PM", the hour unpadded and without a seconds wheel because the pattern
  // has none.
  const struct {
    DateTimePickerFormat format;
    const char* eigen;
    const char* muster;
    const char* segmentformat;
    const char* text;
    bool kalender, zeit;
    const char* walzen;
  } faelle[] = {
      {DateTimePickerFormat::Short, "", "dd.MM.yyyy", "de-CH", "05.03.2024", true, false, ""},
      {DateTimePickerFormat::Time, "", "HH:mm:ss", "de-CH", "14:07:09", false, true, "14 07 09"},
      {DateTimePickerFormat::Custom, "dd.MM.yyyy hh:mm tt", "dd.MM.yyyy hh:mm tt", "en-CH",
       "05.03.2024 02:07 PM", true, true, "2 07 PM"},
      {DateTimePickerFormat::Custom, "", "dd.MM.yyyy", "de-CH", "05.03.2024", true, false, ""},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.muster);
    Zeitwahlprobe p;
    p.e->SetFormat(f.format);
    p.e->SetCustomFormat(f.eigen);
    EXPECT_EQ(p.e->Muster(), f.muster);
    EXPECT_EQ(p.e->SegmentFormat()->Name(), f.segmentformat);
    EXPECT_EQ(p.e->Text(), f.text);
    p.e->Oeffne();
    p.Ordne();
    EXPECT_EQ(p.Klappe().ZeigtKalender(), f.kalender);
    EXPECT_EQ(p.Klappe().ZeigtZeit(), f.zeit);
    if (f.zeit) {
      std::string s;
      // A wheel pointer is null when the pattern lacks its field, so it is skipped. The others are
      // joined in the order hours, minutes, seconds, half of the day.
      for (Walze* w :
           {p.Klappe().Stunden(), p.Klappe().Minuten(), p.Klappe().Sekunden(), p.Klappe().Tageszeit()})
        if (w)
          s += (s.empty() ? "" : " ") + w->EintragText(w->Gewaehlt());
      EXPECT_EQ(s, f.walzen);
    }
    // One "format" entry even in the row that also changes the custom pattern: SetFormat reports a
    // change there, SetCustomFormat does not.
    EXPECT_EQ(p.protokoll, (std::vector<std::string>{"format", "auf"}));
  }
}

TEST(DateTimePicker, SetzerPruefenUndDasEigenschaftssystemHaelt) {
  Zeitwahlprobe p;
  EXPECT_THROW(p.e->SetCustomFormat(std::string(129, 'd')), base::ArgumentFehler);
  try {
    // The same call again, this time to compare the message.
    p.e->SetCustomFormat(std::string(129, 'd'));
  } catch (const base::ArgumentFehler& f) {
    EXPECT_STREQ(f.what(), "Das Muster darf höchstens 128 Zeichen haben.");
  }
  EXPECT_NO_THROW(p.e->SetCustomFormat(std::string(128, 'd')));
  // The property system does not throw where the setter does. It drops the 129 characters, so the
  // 128 accepted before remain; the next two steps show the same split for an invalid format
  // value.
  p.e->VelmorObject::SetValue(DateTimePicker::CustomFormatProperty, std::string(129, 'y'));
  EXPECT_EQ(p.e->CustomFormat(), std::string(128, 'd'));
  EXPECT_THROW(p.e->SetFormat(static_cast<DateTimePickerFormat>(3)), base::ArgumentBereichFehler);
  p.e->VelmorObject::SetValue(DateTimePicker::FormatProperty, static_cast<DateTimePickerFormat>(3));
  EXPECT_EQ(p.e->Format(), DateTimePickerFormat::Long);
  // Both dates lie outside the fixed limits of the control, whose upper end is 31 December 9998.
  EXPECT_THROW(p.e->SetMinDate(Zeitpunkt(1700, 1, 1)), base::ArgumentBereichFehler);
  EXPECT_THROW(p.e->SetMaxDate(Zeitpunkt(9999, 1, 1)), base::ArgumentBereichFehler);

  // Value vor MinDate wirft; MinDate hinter Value schiebt Value nach und meldet es.
  p.e->SetMinDate(Zeitpunkt(2024, 1, 1));
  EXPECT_THROW(p.e->SetValue(Zeitpunkt(2023, 12, 31)), base::ArgumentBereichFehler);
  // An upper bound one day before the current lower bound is refused instead of moving that bound.
  EXPECT_THROW(p.e->SetMaxDate(Zeitpunkt(2023, 12, 31)), base::ArgumentBereichFehler);
  // Empties the log so that the single "wert" below can be pinned on the shifted value.
  p.protokoll.clear();
  p.e->SetMinDate(Zeitpunkt(2024, 4, 1));
  EXPECT_EQ(p.e->Value(), Zeitpunkt(2024, 4, 1));
  EXPECT_EQ(p.protokoll, (std::vector<std::string>{"wert"}));
  // One hour after the largest allowed moment, which is midnight at the start of 31 December 9998.
  EXPECT_THROW(p.e->SetMinDate(Zeitpunkt(9998, 12, 31, 1)), base::ArgumentBereichFehler);
}

TEST(DateTimePicker, TextSetzenLiestOderWirft) {
  Zeitwahlprobe p;
  p.e->SetText("5.3.2024");
  // The text has no time, so the former 14:07:09 becomes midnight.
  EXPECT_EQ(p.e->Value(), Zeitpunkt(2024, 3, 5));
  try {
    p.e->SetText("xyz");
    FAIL();
  } catch (const base::FormatFehler& f) {
    EXPECT_STREQ(f.what(), "„xyz“ ist kein Datum.");
  }
  EXPECT_EQ(p.e->Value(), Zeitpunkt(2024, 3, 5));
  // The clock is moved first so that the next value can be told from the old one: empty text
  // stands for the current moment.
  p.StelleUhr(Zeitpunkt(2024, 3, 6, 8, 0));
  p.e->SetText("");
  EXPECT_EQ(p.e->Value(), Zeitpunkt(2024, 3, 6, 8, 0));
  // Getippte Zahlen folgen der Reihenfolge des Musters; ein Wochentag zählt nicht als Tag.
  const struct {
    const char* kultur;
    DateTimePickerFormat format;
    const char* muster;
    const char* text;
    DateTime wert;
  } faelle[] = {
      {"en-US", DateTimePickerFormat::Long, "", "3/5/2024", Zeitpunkt(2024, 3, 5)},
      {"de-CH", DateTimePickerFormat::Custom, "MM/dd/yyyy", "3/5/2024", Zeitpunkt(2024, 3, 5)},
      {"de-CH", DateTimePickerFormat::Custom, "dd.MM.yyyy hh:mm tt", "5.3.2024 2:07 pm",
       Zeitpunkt(2024, 3, 5, 14, 7)},
      {"de-CH", DateTimePickerFormat::Custom, "HH:mm dd.MM.yyyy", "9:30 5.3.2024",
       Zeitpunkt(2024, 3, 5, 9, 30)},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.text);
    // A fresh picker per row, so no value or format carries over from the previous one. Time
    // fields missing in the typed text become zero: "2:07 pm" gives 14:07:00, not the nine seconds
    // of the start value.
    Zeitwahlprobe q(f.kultur);
    q.e->SetFormat(f.format);
    q.e->SetCustomFormat(f.muster);
    EXPECT_TRUE(q.e->LiesText(f.text));
    EXPECT_EQ(q.e->Value(), f.wert);
  }
  // Ausserhalb der Grenzen: false, nichts ändert sich.
  p.e->SetMaxDate(Zeitpunkt(2024, 12, 31));
  // One day past the upper bound. LiesText answers with false where SetText throws.
  EXPECT_FALSE(p.e->LiesText("1.1.2025"));
  EXPECT_EQ(p.e->Value(), Zeitpunkt(2024, 3, 6, 8, 0));
}

// Das Lesen nach dem aktiven Muster gibt den gezeigten Wert zurück, in jeder Vorlage, jedem Format
// und eigenen Mustern mit Zeitfeldern und Namen.
TEST(DateTimePicker, GezeigterTextLiestSichZurueck) {
  const char* eigene[] = {"dd.MM.yyyy hh:mm tt",
                          "dd.MM.yyyy HH:mm:ss",
                          "d. MMMM yyyy HH:mm",
                          "MMMM d, yyyy h:mm tt",
                          "dddd, d. MMMM yyyy HH:mm",
                          "HH:mm dd.MM.yyyy",
                          "yyyy-MM-dd HH:mm",
                          "MM/dd/yyyy",
                          "hh:mm:ss tt",
                          "MMM d yyyy"};
  // An afternoon hour, so that a lost half of the day would show up as 2 instead of 14.
  const DateTime wert = Zeitpunkt(2024, 3, 5, 14, 7, 9);
  for (const Kalenderformat& k : Kalenderformat::Vorlagen()) {
    Zeitwahlprobe p(k.Name().c_str());
    std::vector<std::pair<DateTimePickerFormat, std::string>> faelle = {{DateTimePickerFormat::Long, ""},
                                                                        {DateTimePickerFormat::Short, ""},
                                                                        {DateTimePickerFormat::Time, ""}};
    for (const char* m : eigene)
      faelle.emplace_back(DateTimePickerFormat::Custom, m);
    for (const auto& f : faelle) {
      p.e->SetFormat(f.first);
      p.e->SetCustomFormat(f.second);
      SCOPED_TRACE(k.Name() + " " + p.e->Muster());
      p.e->SetValue(wert);
      const std::string text = p.e->Text();
      // Overwrites all fields with different numbers before reading, so a field that the read
      // leaves alone shows up as 1 or 2001.
      p.e->SetValue(Zeitpunkt(2001, 1, 1, 1, 1, 1));
      ASSERT_TRUE(p.e->LiesText(text)) << text;
      // Compares text with text because the value need not match in full: "HH:mm" does not show
      // the nine seconds, so they cannot come back.
      EXPECT_EQ(p.e->Text(), text);
      // Ohne Datumsfeld bleibt der Tag des Werts.
      const bool mitDatum = p.e->Muster().find_first_of("dMy") != std::string::npos;
      // The search is case-sensitive: the "mm" of minutes does not count as a date field, the "MM"
      // of months does. For "hh:mm:ss tt" the day therefore stays 1 January 2001.
      EXPECT_EQ(p.e->Value().Date(), mitDatum ? wert.Date() : Zeitpunkt(2001, 1, 1)) << text;
      // A colon in the shown text serves as the sign that the pattern has time fields.
      if (text.find(':') != std::string::npos) {
        EXPECT_EQ(p.e->Value().Hour(), 14) << text;
      }
    }
  }
}

TEST(DateTimePicker, KaestchenSperrtDieTeile) {
  Zeitwahlprobe p;
  EXPECT_EQ(p.e->Haken()->Visibility(), Visibility::Collapsed);
  p.e->SetShowCheckBox(true);
  EXPECT_EQ(p.e->Haken()->Visibility(), Visibility::Visible);
  p.e->SetChecked(false);
  // Without the tick both the segments and the drop-down button are disabled.
  EXPECT_FALSE(p.e->Segmente()->IsEnabled());
  EXPECT_FALSE(p.e->Knopf()->IsEnabled());
  EXPECT_EQ(p.e->Haken()->IsChecked(), std::optional<bool>(false));
  p.e->Segmente()->SetIsEnabled(true);
  p.e->Segmente()->Focus();
  p.e->Segmente()->SetIsEnabled(false);
  p.protokoll.clear();
  // F4 wird behandelt, öffnet aber nichts.
  p.e->Haken()->Focus();
  p.Taste(Key::F4);
  EXPECT_FALSE(p.e->IstOffen());
  // Das Kästchen ankreuzen meldet den Wert, obwohl er gleich blieb.
  p.e->Haken()->SetIsChecked(true);
  EXPECT_TRUE(p.e->Checked());
  EXPECT_TRUE(p.e->Segmente()->IsEnabled());
  EXPECT_EQ(p.protokoll, (std::vector<std::string>{"wert"}));
}

TEST(DateTimePicker, AufUndAbStattKlappe) {
  Zeitwahlprobe p;
  p.e->SetFormat(DateTimePickerFormat::Short);
  p.e->Oeffne();
  // Switching to the up/down buttons closes a drop-down that is open and swaps the buttons'
  // visibility.
  p.e->SetShowUpDown(true);
  EXPECT_FALSE(p.e->IstOffen());
  EXPECT_EQ(p.e->Knopf()->Visibility(), Visibility::Collapsed);
  EXPECT_EQ(p.e->Hoch()->Visibility(), Visibility::Visible);
  EXPECT_EQ(p.e->Hoch()->AutomationDaten().Name(), "+");
  // The name is the real minus sign U+2212, not the hyphen of the keyboard.
  EXPECT_EQ(p.e->Runter()->AutomationDaten().Name(), "\u2212");
  // The buttons have just become visible and need a layout pass before they can be clicked.
  p.Ordne();
  p.Klicke(*p.e->Hoch());
  // The step applies to the day, the first field of the short pattern, and leaves the time alone.
  // One step up gives 6 March, the two steps down after it 4 March.
  EXPECT_EQ(p.e->Value(), Zeitpunkt(2024, 3, 6, 14, 7, 9));
  EXPECT_EQ(p.Fokus(), p.e->Segmente());
  p.Klicke(*p.e->Runter());
  p.Klicke(*p.e->Runter());
  EXPECT_EQ(p.e->Value(), Zeitpunkt(2024, 3, 4, 14, 7, 9));
  // F4 bleibt unbehandelt und öffnet nichts.
  p.Taste(Key::F4);
  EXPECT_FALSE(p.e->IstOffen());
  p.e->Oeffne();
  EXPECT_FALSE(p.e->IstOffen());
}

TEST(DateTimePicker, RechtsbuendigeKlappeRuecktUmDenRest) {
  // The picker is 300 wide, so the offset is 300 - 200 = 100 for the narrow frame. For the wide
  // one the difference would be -100, and the offset stays at 0.
  const struct { double rahmen, versatz; } faelle[] = {{200, 100}, {400, 0}};
  for (const auto& f : faelle) {
    Zeitwahlprobe p;
    p.e->SetDropDownAlign(LeftRightAlignment::Right);
    p.Klappe().Rahmen()->SetWidth(f.rahmen);
    p.e->Oeffne();
    EXPECT_EQ(p.Klappe().Klappe()->HorizontalOffset(), f.versatz);
  }
}

TEST(DateTimePicker, SchliessenGibtDenFokusNurAusDerKlappeZurueck) {
  Zeitwahlprobe p;
  // With the time format there is no calendar, so the focus goes to the hours wheel on opening.
  p.e->SetFormat(DateTimePickerFormat::Time);
  p.e->Segmente()->Focus();
  p.Taste(Key::Down, ModifierKeys::Alt);
  ASSERT_TRUE(p.e->IstOffen());
  EXPECT_EQ(p.Fokus(), p.Klappe().Stunden());
  // The key arrives while the focus is in the wheel, so F4 has to close the drop-down from there
  // too.
  p.Taste(Key::F4);
  EXPECT_FALSE(p.e->IstOffen());
  EXPECT_EQ(p.Fokus(), p.e->Segmente());
  EXPECT_EQ(p.protokoll, (std::vector<std::string>{"format", "auf", "zu"}));

  // Steht der Fokus anderswo, bleibt er dort.
  p.e->Oeffne();
  p.Ordne();
  // Takes the focus out of the drop-down without closing it, so that closing finds it elsewhere.
  p.anderes->Focus();
  p.e->Schliesse();
  EXPECT_FALSE(p.e->IstOffen());
  EXPECT_EQ(p.Fokus(), p.anderes.get());
  // Ein Klick daneben schliesst die Klappe leicht.
  p.e->Oeffne();
  p.Ordne();
  p.KlickeBei(470, 470);
  EXPECT_FALSE(p.e->IstOffen());
  EXPECT_EQ(p.protokoll, (std::vector<std::string>{"format", "auf", "zu", "auf", "zu", "auf", "zu"}));
}

TEST(DateTimePicker, UebernehmenSchliesstVorDemWert) {
  Zeitwahlprobe p;
  p.e->SetFormat(DateTimePickerFormat::Custom);
  p.e->SetCustomFormat("dd.MM.yyyy HH:mm");
  p.e->Oeffne();
  p.Ordne();
  // The 24-hour wheel starts at zero, so entry 9 is nine o'clock. The pattern has no seconds, and
  // the accepted value is 09:07:00 although the old one had nine.
  p.Klappe().Stunden()->SetGewaehlt(9);
  p.Ordne();
  p.protokoll.clear();
  p.Klicke(*p.Klappe().Uebernehmen());
  EXPECT_EQ(p.e->Value(), Zeitpunkt(2024, 3, 5, 9, 7));
  // The drop-down has to be closed before the value is reported, so a ValueChanged handler finds
  // the picker shut.
  EXPECT_EQ(p.protokoll, (std::vector<std::string>{"zu", "wert"}));
}

TEST(DateTimePicker, EreignisseSchachtelnHoechstensAchtTief) {
  Zeitwahlprobe p;
  int tiefe = 0;
  auto abo = p.e->ValueChanged().Abonniere([&](DateTimePicker& d) {
    ++tiefe;
    // Each call sets the next day and so raises the event again from within the handler. The chain
    // from 1 January ends after eight nested calls instead of running on until the stack is used
    // up.
    d.SetValue(d.Value().AddDays(1));
  });
  p.e->SetValue(Zeitpunkt(2024, 1, 1));
  EXPECT_EQ(tiefe, 8);
}

TEST(DateTimePicker, KlappeNurInDerVorlageEinesDatumszeitwaehlers) {
  EXPECT_THROW(DateTimePicker::Klappe(nullptr, nullptr), base::ArgumentNullFehler);
}

}  // namespace
}  // namespace velmor::ui::test

namespace velmor::ui::test {
namespace {

// Was das Fuzz-Ziel prüft, hier auf einer festen Zufallsfolge aus Stücken, wie sie getippt werden:
// Lesen wirft nie, true nur mit einem Wert in den Grenzen, false lässt den Wert stehen.
TEST(DateTimePicker, LesenBeliebigerStueckeWirftNieUndHaeltDieGrenzen) {
  // The pieces mix usable numbers, names and separators with ones that cannot fit, such as 60 or
  // 1899, which lies just below the lower bound set further down.
  const char* stuecke[] = {"5",
                           "12",
                           "2024",
                           "1899",
                           "31",
                           ".",
                           ":",
                           " ",
                           "/",
                           "-",
                           "PM",
                           "am",
                           "März",
                           "Dienstag",
                           "March",
                           "x",
                           "\xF0\x9F\x98\x80",
                           "00",
                           "24",
                           "59",
                           "60",
                           ",",
                           "'",
                           "9999"};
  const char* muster[] = {"", "dd.MM.yyyy hh:mm tt", "HH:mm dd.MM.yy", "MMM d yyyy h:mm tt", "tt h 'Uhr' m"};
  const DateTimePickerFormat formate[] = {DateTimePickerFormat::Long, DateTimePickerFormat::Short,
                                          DateTimePickerFormat::Time, DateTimePickerFormat::Custom};
  // The seed is fixed, so a failing text comes up again in the next run.
  base::Zufallsfolge zufall(139);
  for (const char* kultur : {"de-CH", "en-US", "fr-FR"}) {
    auto d = Neu<DateTimePicker>();
    auto t = Neu<TimePicker>();
    d->SetKalenderformat(Kalenderformat::Fuer(kultur));
    t->SetKalenderformat(Kalenderformat::Fuer(kultur));
    d->SetMinDate(Zeitpunkt(1900, 1, 1));
    d->SetMaxDate(Zeitpunkt(2100, 12, 31));
    for (int i = 0; i < 600; ++i) {
      std::string text;
      // The shift keeps the top four bits of a 64-bit number, so a text has 0 to 15 pieces; zero
      // pieces test the empty text.
      const int n = static_cast<int>(zufall.Naechste() >> 60);
      for (int k = 0; k < n; ++k)
        text += stuecke[(zufall.Naechste() >> 33) % std::size(stuecke)];
      d->SetFormat(formate[i % 4]);
      // The pattern changes every four rounds while the format changes each round. All 4 x 5 = 20
      // pairs come up once in 20 rounds, thus 30 times in 600.
      d->SetCustomFormat(muster[(i / 4) % std::size(muster)]);
      // Sets a known value in each round, so that a failed read can be checked for having changed
      // nothing.
      d->SetValue(Zeitpunkt(2000, 2, 29, 12, 0));
      t->SetClockIdentifier(i % 2 ? "12HourClock" : "24HourClock");
      t->SetSelectedTime(TimeSpan::Aus(7, 30, 0));
      SCOPED_TRACE(text);
      // The assertion takes an expression, so the result is carried out through this variable and
      // reused for the time picker.
      bool gelesen = false;
      ASSERT_NO_THROW(gelesen = d->LiesText(text));
      if (gelesen) {
        EXPECT_GE(d->Value(), d->MinDate());
        EXPECT_LE(d->Value(), d->MaxDate());
      } else {
        EXPECT_EQ(d->Value(), Zeitpunkt(2000, 2, 29, 12, 0));
      }
      ASSERT_NO_THROW(gelesen = t->LiesText(text));
      // The time picker has no bounds to check here, so just the failed read is compared with
      // 07:30.
      if (!gelesen) {
        EXPECT_EQ(t->SelectedTime(), TimeSpan::Aus(7, 30, 0));
      }
    }
  }
}

}  // namespace
}  // namespace velmor::ui::test

namespace velmor::ui::test {
namespace {

TEST(DateTimePicker, SperrenSchliesstDieKlappeUndDieTeile) {
  Zeitwahlprobe p;
  p.e->Oeffne();
  p.Ordne();
  ASSERT_TRUE(p.Klappe().Klappe()->IsOpen());
  p.e->SetIsEnabled(false);
  EXPECT_FALSE(p.e->IstOffen());
  // Checks the popup itself besides the picker's own state, since the two could drift apart.
  EXPECT_FALSE(p.Klappe().Klappe()->IsOpen());
  EXPECT_FALSE(p.e->Segmente()->IsEnabled());
  EXPECT_EQ(p.protokoll, (std::vector<std::string>{"auf", "zu"}));
  // Opening a disabled picker does nothing and does not throw.
  p.e->Oeffne();
  EXPECT_FALSE(p.e->IstOffen());
  p.e->SetIsEnabled(true);
  EXPECT_TRUE(p.e->Segmente()->IsEnabled());
}

}  // namespace
}  // namespace velmor::ui::test

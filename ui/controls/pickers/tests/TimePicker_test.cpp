/*
 * Runs a TimePicker in a window root, so its drop-down opens as a real popup with columns and a
 * button that can be clicked. The tests cover how culture, clock and seconds choose the pattern,
 * how text is read back, and how keys, settings and the button act on the drop-down. Zeitprobe
 * logs the time changes, which lets a test check their order and number as well as the final
 * value. The last test uses a bare TimePicker outside a window.
 */
#include "ui/controls/pickers/TimePicker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/controls/basic/Button.h"
#include "ui/controls/pickers/Segmentfeld.h"
#include "ui/controls/pickers/Walze.h"
#include "ui/controls/pickers/tests/Fensterprobe.h"
#include "ui/core/Popup.h"

namespace velmor::ui::test {
namespace {

using base::TimeSpan;

TimeSpan Uhrzeit(int h, int m, int s = 0) {
  return TimeSpan::Aus(h, m, s);
}

// Logs a change as minutes since midnight, or "-" for no time, with "offen " in front if the
// drop-down was still open at that moment; 9:15 becomes 555. abo is declared after protokoll and
// so ends before it.
struct Zeitprobe : Fensterprobe<TimePicker> {
  std::vector<std::string> protokoll;
  base::Abonnement abo;
  explicit Zeitprobe(const char* kultur = "de-CH") : Fensterprobe<TimePicker>(Neu<TimePicker>()) {
    e->SetKalenderformat(Kalenderformat::Fuer(kultur));
    e->SetWidth(200);
    abo = e->SelectedTimeChanged().Abonniere([this](TimePicker& t,
                                                    TimePickerSelectedValueChangedEventArgs& a) {
      protokoll.push_back(std::string(t.IsDropDownOpen() ? "offen " : "") +
                          (a.NewTime ? std::to_string(a.NewTime->Ticks() / TimeSpan::TicksPerMinute) : "-"));
    });
    Ordne();
  }
  // Lists the chosen entries from left to right. A column that the settings leave out is null and
  // skipped, so 13:30 gives "1 30 PM" on the twelve-hour clock and "13 30" on the other. The
  // drop-down part must exist, as it is dereferenced unchecked.
  std::string Walzen() {
    Zeitklappe& k = *e->Klappenteil();
    std::string s;
    for (Walze* w : {k.Stunden(), k.Minuten(), k.Sekunden(), k.Tageszeit()})
      if (w)
        s += (s.empty() ? "" : " ") + w->EintragText(w->Gewaehlt());
    return s;
  }
};

TEST(TimePicker, TaktUndMusterNachFormatUndKennung) {
  // An empty takt means the clock is not set and follows the culture. German with a twelve-hour
  // clock takes its segment format from en-CH, which gives "1:30 PM".
  const struct {
    const char* kultur;
    const char* takt;
    bool sekunden;
    const char* wirksam;
    const char* muster;
    const char* segmentformat;
    const char* text;
  } faelle[] = {
      {"en-US", "", false, "12HourClock", "h:mm tt", "en-US", "1:30 PM"},
      {"en-US", "", true, "12HourClock", "h:mm:ss tt", "en-US", "1:30:05 PM"},
      {"de-CH", "", false, "24HourClock", "HH:mm", "de-CH", "13:30"},
      {"de-CH", "12HourClock", false, "12HourClock", "h:mm tt", "en-CH", "1:30 PM"},
      {"en-US", "24HourClock", true, "24HourClock", "HH:mm:ss", "en-US", "13:30:05"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(std::string(f.kultur) + " " + f.takt);
    Zeitprobe p(f.kultur);
    if (*f.takt)
      p.e->SetClockIdentifier(f.takt);
    p.e->SetUseSeconds(f.sekunden);
    p.e->SetSelectedTime(Uhrzeit(13, 30, 5));
    EXPECT_EQ(p.e->ClockIdentifier(), f.wirksam);
    EXPECT_EQ(p.e->Muster(), f.muster);
    EXPECT_EQ(p.e->SegmentFormat()->Name(), f.segmentformat);
    EXPECT_EQ(p.e->Text(), f.text);
    // Der Text liest sich zurück.
    p.e->SetSelectedTime(std::nullopt);
    EXPECT_TRUE(p.e->LiesText(f.text));
    EXPECT_EQ(p.e->SelectedTime(), f.sekunden ? Uhrzeit(13, 30, 5) : Uhrzeit(13, 30));
  }
}

TEST(TimePicker, SetzerUndEigenschaftssystemHaltenDieRegeln) {
  Zeitprobe p;
  p.e->SetSelectedTime(Uhrzeit(8, 0));
  // A time must lie below 24 hours, so exactly one day is already too much.
  EXPECT_THROW(p.e->SetSelectedTime(TimeSpan::FromDays(1)), base::ArgumentBereichFehler);
  // This path goes past the throwing setter. The property system does not throw but falls back:
  // the time keeps its old value, an unknown clock gives way to that of the culture, and an
  // increment of 0 becomes 1.
  p.e->VelmorObject::SetValue(TimePicker::SelectedTimeProperty,
                              std::optional<TimeSpan>(TimeSpan::FromDays(1)));
  EXPECT_EQ(p.e->SelectedTime(), Uhrzeit(8, 0));
  EXPECT_THROW(p.e->SetClockIdentifier("13HourClock"), base::ArgumentFehler);
  EXPECT_THROW(p.e->SetClockIdentifier(""), base::ArgumentFehler);
  p.e->VelmorObject::SetValue(TimePicker::ClockIdentifierProperty, std::string("Sonnenuhr"));
  EXPECT_EQ(p.e->ClockIdentifier(), "24HourClock");
  EXPECT_THROW(p.e->SetMinuteIncrement(60), base::ArgumentBereichFehler);
  EXPECT_THROW(p.e->SetMinuteIncrement(0), base::ArgumentBereichFehler);
  p.e->VelmorObject::SetValue(TimePicker::MinuteIncrementProperty, 0);
  EXPECT_EQ(p.e->MinuteIncrement(), 1);
}

TEST(TimePicker, LiesTextLeerUnlesbarUndGueltig) {
  Zeitprobe p;
  p.e->SetSelectedTime(Uhrzeit(9, 15));
  // Unreadable text returns false and leaves the time alone. Blanks count as readable and clear
  // it.
  EXPECT_FALSE(p.e->LiesText("xyz"));
  EXPECT_FALSE(p.e->LiesText("25:00"));
  EXPECT_EQ(p.e->SelectedTime(), Uhrzeit(9, 15));
  EXPECT_TRUE(p.e->LiesText("   "));
  EXPECT_EQ(p.e->SelectedTime(), std::nullopt);
  EXPECT_TRUE(p.e->Segmente()->IstLeer());
  EXPECT_TRUE(p.e->LiesText("14:07"));
  EXPECT_EQ(p.e->SelectedTime(), Uhrzeit(14, 7));
  EXPECT_FALSE(p.e->Segmente()->IstLeer());
  EXPECT_EQ(p.e->Text(), "14:07");
  // Three entries: 9:15, cleared and 14:07. The two failed reads raised no event.
  EXPECT_EQ(p.protokoll, (std::vector<std::string>{"555", "-", "847"}));
}

TEST(TimePicker, TastenKlappenAufUndZuUndPfeileGehenAnsFeld) {
  Zeitprobe p;
  p.e->SetSelectedTime(Uhrzeit(10, 0));
  p.e->Segmente()->Focus();
  p.Ordne();
  EXPECT_TRUE(p.e->SegmentFokus());
  const struct {
    Key taste;
    ModifierKeys mod;
    // The steps run on one picker, so each expects the state the step before left behind. F4 works
    // with Control held too.
    bool offen;
  } folge[] = {{Key::Down, ModifierKeys::Alt, true},
               {Key::Up, ModifierKeys::Alt, false},
               {Key::F4, ModifierKeys::None, true},
               {Key::F4, ModifierKeys::Control, false}};
  for (const auto& f : folge) {
    p.Taste(f.taste, f.mod);
    EXPECT_EQ(p.e->IsDropDownOpen(), f.offen);
    // Checks the popup as well as the property, as the two could drift apart.
    EXPECT_EQ(p.e->Klappenteil()->Klappe()->IsOpen(), f.offen);
  }
  // Zu ging der Fokus ins Segmentfeld zurück; Ab ohne Alt dreht die Stunde.
  EXPECT_EQ(p.Fokus(), p.e->Segmente());
  p.Taste(Key::Down);
  EXPECT_FALSE(p.e->IsDropDownOpen());
  // The hour is the active segment, so 10:00 turns to 9:00.
  EXPECT_EQ(p.e->SelectedTime(), Uhrzeit(9, 0));
}

TEST(TimePicker, OffeneKlappeFolgtDenEinstellungen) {
  Zeitprobe p("en-US");
  p.e->SetSelectedTime(Uhrzeit(13, 30));
  p.e->SetIsDropDownOpen(true);
  p.Ordne();
  EXPECT_EQ(p.Walzen(), "1 30 PM");
  p.e->SetMinuteIncrement(5);
  // Sixty minutes in steps of 5 make 12 entries. The column is rebuilt while the drop-down is
  // open, and the seconds column appears the same way.
  EXPECT_EQ(p.e->Klappenteil()->Minuten()->Anzahl(), 12);
  p.e->SetUseSeconds(true);
  EXPECT_NE(p.e->Klappenteil()->Sekunden(), nullptr);
  // Sperren schliesst.
  p.e->SetIsEnabled(false);
  EXPECT_FALSE(p.e->IsDropDownOpen());
  EXPECT_FALSE(p.e->Klappenteil()->Klappe()->IsOpen());
  // While the picker is disabled a request to open does not take hold.
  p.e->SetIsDropDownOpen(true);
  EXPECT_FALSE(p.e->IsDropDownOpen());
}

TEST(TimePicker, UebernehmenSchliesstVorDerAenderung) {
  Zeitprobe p;
  p.e->SetIsDropDownOpen(true);
  p.Ordne();
  // Ohne gewählte Zeit zeigt die Klappe die Uhr: 00:00 aus der Testuhr.
  EXPECT_EQ(p.Walzen(), "00 00");
  p.e->Klappenteil()->Stunden()->SetGewaehlt(7);
  // A layout run before the click, as Klicke takes the button's position from the last
  // arrangement.
  p.Ordne();
  p.Klicke(*p.e->Klappenteil()->Uebernehmen());
  EXPECT_FALSE(p.e->IsDropDownOpen());
  EXPECT_EQ(p.e->SelectedTime(), Uhrzeit(7, 0));
  // 7:00 is logged as "420" without "offen ", so the drop-down was closed before the event was
  // raised. The single entry shows that turning the column alone changed nothing.
  EXPECT_EQ(p.protokoll, (std::vector<std::string>{"420"}));
}

TEST(TimePicker, OhneVorlageFormatiertDerText) {
  // Never placed in a window, so no parts are built: Text has to format the time itself, and
  // opening must cope without a drop-down part.
  auto t = Neu<TimePicker>();
  t->SetKalenderformat(Kalenderformat::Fuer("de-CH"));
  EXPECT_EQ(t->Text(), "");
  t->SetSelectedTime(Uhrzeit(23, 59));
  EXPECT_EQ(t->Text(), "23:59");
  t->SetIsDropDownOpen(true);
  EXPECT_EQ(t->Klappenteil(), nullptr);
  EXPECT_THROW(TimePicker::Klappe(nullptr, nullptr), base::ArgumentNullFehler);
}

}  // namespace
}  // namespace velmor::ui::test

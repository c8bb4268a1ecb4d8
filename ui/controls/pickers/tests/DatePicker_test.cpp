/*
 * Drives a date picker inside a test window through keys, focus changes and setters, and checks
 * the parsed date, the text written back, the errors and the drop-down. The fixture's handlers
 * copy errors and open/close events into two vectors that the tests compare. Text typed into the
 * inner field stays pending until Enter, leaving the field or opening the drop-down, while SetText
 * on the picker is read at once, so a test picks its way in by what it wants to show. A layout
 * pass through Ordne comes before checks that depend on focus handling or on data handed to the
 * calendar.
 */
#include "ui/controls/pickers/DatePicker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/controls/basic/Button.h"
#include "ui/controls/calendar/Calendar.h"
#include "ui/controls/pickers/tests/Fensterprobe.h"
#include "ui/controls/popups/ToolTipService.h"
#include "ui/controls/text/TextBox.h"
#include "ui/core/Popup.h"
#include "ui/core/Validation.h"
#include "ui/core/VorlagenKontext.h"

namespace velmor::ui::test {
namespace {

using base::DateTime;

// Ein Datumswähler unter de-CH, heute der 15. Juni 2024, daneben ein Textfeld, das den Fokus
// nehmen kann; die Meldungen von DateValidationError werden mitgeschrieben.
struct Datumsprobe : Fensterprobe<DatePicker> {
  Ref<TextBox> anderes = Neu<TextBox>();
  std::vector<std::string> fehler;
  std::vector<std::string> ereignisse;
  // Declared after the vectors the handlers write to, so the subscriptions are destroyed before
  // them.
  base::Abonnement a1, a2, a3;

  Datumsprobe() : Fensterprobe<DatePicker>(Neu<DatePicker>()) {
    e->SetKalenderformat(Kalenderformat::Fuer("de-CH"));
    e->SetWidth(200);
    anderes->SetWidth(100);
    Canvas::SetTop(anderes.get(), 300);
    Inhalt->FuegeHinzu(anderes);
    // The handlers capture this, so the fixture has to stay at its address while they are
    // subscribed.
    a1 = e->DateValidationError().Abonniere(
        [this](DatePicker&, DatePickerDateValidationErrorEventArgs& a) { fehler.push_back(a.Meldung()); });
    a2 = e->CalendarOpened().Abonniere([this](DatePicker&) { ereignisse.push_back("auf"); });
    a3 = e->CalendarClosed().Abonniere([this](DatePicker&) { ereignisse.push_back("zu"); });
    Ordne();
  }
  TextBox& Feld() { return *e->Textfeld(); }
  // Clears and fills the inner text box, not the picker. Clearing is therefore still pending
  // input: a date selected earlier survives until the text is read.
  void Schreibe(std::u32string_view text) {
    Feld().Focus();
    Feld().SetText("");
    Tippe(text);
  }
  // Moving the focus to the other field makes the picker read pending text.
  void Verlasse() {
    anderes->Focus();
    Ordne();
  }
  // Writes day and month without leading zeros, 5 March as "5.3.2024", and "-" for no date. That
  // sets it apart from the picker's padded text "05.03.2024", so value and display are checked
  // separately.
  std::string Datum() {
    const auto d = e->SelectedDate();
    return d ? std::to_string(d->Day()) + "." + std::to_string(d->Month()) + "." + std::to_string(d->Year())
             : "-";
  }
};

TEST(DatePicker, LiestGetipptesDatumBeiEnterUndSchreibtEsNeu) {
  const struct {
    DatePickerFormat format;
    const char* muster;
    const char* text;
  } faelle[] = {
      {DatePickerFormat::Short, "", "05.03.2024"},
      {DatePickerFormat::Long, "", "Dienstag, 5. März 2024"},
      {DatePickerFormat::Custom, "yyyy-MM-dd", "2024-03-05"},
      // Ein leeres eigenes Muster ist das kurze Datum.
      {DatePickerFormat::Custom, "", "05.03.2024"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.text);
    Datumsprobe p;
    p.e->SetSelectedDateFormat(f.format);
    p.e->SetCustomDateFormat(f.muster);
    // The year-first input goes with the one row that has a non-empty custom pattern. The custom
    // row with an empty pattern gets "5.3.24" like the rest, and its two-digit year has to come
    // out as 2024.
    p.Schreibe(f.format == DatePickerFormat::Custom && *f.muster ? U"2024-3-5" : U"5.3.24");
    // Typing alone selects nothing; the date appears with Enter.
    EXPECT_EQ(p.Datum(), "-");
    p.Taste(Key::Enter);
    EXPECT_EQ(p.Datum(), "5.3.2024");
    EXPECT_EQ(p.e->Text(), f.text);
    EXPECT_EQ(p.Feld().Text(), f.text);
    EXPECT_TRUE(p.fehler.empty());
  }
}

TEST(DatePicker, UnlesbaresDatumIstEinFehlerMitHinweisUndBleibtStehen) {
  Datumsprobe p;
  ToolTipService::SetToolTip(p.e.get(), std::string("Vorher"));
  p.e->SetSelectedDate(Zeitpunkt(2024, 1, 2));
  p.Schreibe(U"5.13.2024");
  p.Verlasse();
  ASSERT_EQ(p.fehler.size(), 1u);
  // Positions count from zero: in "5.13.2024" the month 13, which does not exist, starts at index
  // 2.
  EXPECT_EQ(p.fehler[0], "„5.13.2024“ ist kein Datum (Stelle 2).");
  // The event carries the text and the position, whereas picker, inner field and tooltip share one
  // short hint.
  EXPECT_EQ(Validation::Fehler(p.e.get()), "Das Datum ist nicht lesbar.");
  EXPECT_EQ(Validation::Fehler(&p.Feld()), "Das Datum ist nicht lesbar.");
  EXPECT_EQ(ToolTipService::LiesText(p.e.get()), "Das Datum ist nicht lesbar.");
  EXPECT_EQ(p.e->Text(), "5.13.2024");
  // A failed read keeps the unreadable text and the previously selected 2 January side by side.
  EXPECT_EQ(p.Datum(), "2.1.2024");

  // Enter ohne Änderung liest noch einmal, weil der Fehler steht.
  p.Feld().Focus();
  p.Taste(Key::Enter);
  EXPECT_EQ(p.fehler.size(), 2u);

  // Geleert und verlassen: kein Datum, kein Fehler, der alte Hinweis ist zurück.
  p.Feld().SetText("");
  p.Verlasse();
  EXPECT_EQ(p.Datum(), "-");
  EXPECT_FALSE(Validation::HasError(p.e.get()));
  EXPECT_FALSE(Validation::HasError(&p.Feld()));
  EXPECT_EQ(ToolTipService::LiesText(p.e.get()), "Vorher");
}

// The limit is 40 units, and a character outside the basic plane counts as two. 50 letters are cut
// to 40 plus an ellipsis; 39 letters followed by such a character are cut at 39, because a cut at
// 40 would split its pair; exactly 40 letters stay whole.
TEST(DatePicker, LangerTextWirdInDerMeldungGekuerztOhnePaarZuTeilen) {
  const struct {
    std::string text, erwartet;
  } faelle[] = {
      {std::string(50, 'x'), "„" + std::string(40, 'x') + "…“ ist kein Datum (Stelle 0)."},
      {std::string(39, 'x') + "\xF0\x9F\x98\x80" + std::string(10, 'x'),
       "„" + std::string(39, 'x') + "…“ ist kein Datum (Stelle 39)."},
      {std::string(40, 'x'), "„" + std::string(40, 'x') + "“ ist kein Datum (Stelle 0)."},
  };
  for (const auto& f : faelle) {
    Datumsprobe p;
    p.e->SetText(f.text);
    ASSERT_EQ(p.fehler.size(), 1u);
    EXPECT_EQ(p.fehler[0], f.erwartet);
  }
}

TEST(DatePicker, AusserhalbUndGesperrtSindFehlerDesTexts) {
  Datumsprobe p;
  // Sets up three separate reasons for refusal: an end date, a blocked range from 1 to 3 July, and
  // a predicate that blocks the 13th of any month.
  p.e->SetDisplayDateEnd(Zeitpunkt(2024, 12, 31));
  p.e->BlackoutDates().Add(std::make_shared<CalendarDateRange>(Zeitpunkt(2024, 7, 1), Zeitpunkt(2024, 7, 3)));
  p.e->SetIstGesperrt([](DateTime d) { return d.Day() == 13; });
  const struct {
    const char* text;
    const char* meldung;
    const char* hinweis;
  } faelle[] = {
      {"1.1.2025", "Das Datum liegt ausserhalb des erlaubten Bereichs.",
       "Das Datum liegt ausserhalb des erlaubten Bereichs."},
      {"2.7.2024", "Das Datum ist gesperrt.", "Dieses Datum ist nicht wählbar."},
      {"13.8.2024", "Das Datum ist gesperrt.", "Dieses Datum ist nicht wählbar."},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.text);
    p.fehler.clear();
    p.e->SetText(f.text);
    ASSERT_EQ(p.fehler.size(), 1u);
    // Looks for the sentence inside the message, so whatever surrounds it is left open. For
    // blocked days the hint is worded differently from the message, hence the two columns.
    EXPECT_NE(p.fehler[0].find(f.meldung), std::string::npos) << p.fehler[0];
    EXPECT_EQ(Validation::Fehler(p.e.get()), f.hinweis);
    EXPECT_EQ(p.Datum(), "-");
  }
  // Setzer und Eigenschaftssystem nehmen einen gesperrten Tag nicht.
  EXPECT_THROW(p.e->SetSelectedDate(Zeitpunkt(2024, 7, 2)), base::ArgumentBereichFehler);
  // 4 July is the first day after the blocked range and is accepted. The following write through
  // the property system does not throw as the setter does: 2 July is dropped and 4 July stays.
  p.e->SetSelectedDate(Zeitpunkt(2024, 7, 4));
  p.e->VelmorObject::SetValue(DatePicker::SelectedDateProperty,
                              std::optional<DateTime>(Zeitpunkt(2024, 7, 2)));
  EXPECT_EQ(p.Datum(), "4.7.2024");
}

TEST(DatePicker, GleichesDatumErsetztGetipptenText) {
  Datumsprobe p;
  p.e->SetSelectedDate(Zeitpunkt(2024, 3, 5, 13, 0));
  // The time of day is cut off on setting, 13:00 becomes midnight.
  EXPECT_EQ(p.e->SelectedDate()->TimeOfDay(), base::TimeSpan());
  p.Schreibe(U"etwas");
  EXPECT_EQ(p.e->Text(), "etwas");
  // The date equals the selected one, so no value changes, yet the call still has to replace the
  // pending "etwas" with the formatted date.
  EXPECT_NO_THROW(p.e->SetSelectedDate(Zeitpunkt(2024, 3, 5)));
  EXPECT_EQ(p.e->Text(), "05.03.2024");
  EXPECT_EQ(p.Feld().Text(), "05.03.2024");
}

TEST(DatePicker, AufklappenLiestZuerstUndSchliessenGibtDenFokusZurueck) {
  Datumsprobe p;
  p.Schreibe(U"7.8.2024");
  // Alt+Down has to read the typed text before opening, otherwise the calendar would come up
  // without 7 August selected.
  p.Taste(Key::Down, ModifierKeys::Alt);
  ASSERT_TRUE(p.e->IsDropDownOpen());
  EXPECT_EQ(p.Datum(), "7.8.2024");
  Calendar& kalender = *p.e->Klappenteil()->Kalender();
  EXPECT_EQ(kalender.SelectedDate(), Zeitpunkt(2024, 8, 7));
  EXPECT_TRUE(p.e->Klappenteil()->Klappe()->IsOpen());
  EXPECT_EQ(p.ereignisse, (std::vector<std::string>{"auf"}));

  // Ein Tag im Kalender: gewählt, zu, Fokus im Textfeld.
  kalender.Focus();
  // Calls the picker's entry point for a chosen day directly instead of clicking. The focus was
  // put into the calendar beforehand, because closing hands it back to the text field from there.
  p.e->TagGewaehlt(Zeitpunkt(2024, 8, 9));
  p.Ordne();
  EXPECT_FALSE(p.e->IsDropDownOpen());
  EXPECT_EQ(p.Datum(), "9.8.2024");
  EXPECT_EQ(p.e->Text(), "09.08.2024");
  EXPECT_EQ(p.Fokus(), &p.Feld());
  EXPECT_EQ(p.ereignisse, (std::vector<std::string>{"auf", "zu"}));

  // F4 öffnet, der Fokus anderswo bleibt beim Schliessen dort.
  p.Feld().Focus();
  p.Taste(Key::F4);
  EXPECT_TRUE(p.e->IsDropDownOpen());
  p.anderes->Focus();
  p.e->SetIsDropDownOpen(false);
  EXPECT_EQ(p.Fokus(), p.anderes.get());
}

TEST(DatePicker, SperrenDesWaehlersGehenBeimMessenAnDenKalender) {
  Datumsprobe p;
  p.e->SetIsDropDownOpen(true);
  p.Ordne();
  Calendar& kalender = *p.e->Klappenteil()->Kalender();
  // Zero after the first layout shows that the one range found further down comes from the later
  // Add.
  EXPECT_EQ(kalender.BlackoutDates().Count(), 0u);
  p.e->BlackoutDates().Add(
      std::make_shared<CalendarDateRange>(Zeitpunkt(2024, 6, 20), Zeitpunkt(2024, 6, 22)));
  // This layout pass hands the new range to the calendar that is already open.
  p.Ordne();
  ASSERT_EQ(kalender.BlackoutDates().Count(), 1u);
  EXPECT_TRUE(kalender.BlackoutDates().Contains(Zeitpunkt(2024, 6, 21)));
  // Ein gesperrter Tag im Kalender ändert nichts und lässt die Klappe offen.
  p.e->TagGewaehlt(Zeitpunkt(2024, 6, 21));
  EXPECT_TRUE(p.e->IsDropDownOpen());
  EXPECT_EQ(p.Datum(), "-");
}

TEST(DatePicker, SperrenSchliesstUndOffenBleibtAusWennGesperrt) {
  Datumsprobe p;
  p.e->SetIsDropDownOpen(true);
  // Disabling an open picker closes the popup and still raises the closed event.
  p.e->SetIsEnabled(false);
  EXPECT_FALSE(p.e->IsDropDownOpen());
  EXPECT_FALSE(p.e->Klappenteil()->Klappe()->IsOpen());
  EXPECT_EQ(p.ereignisse, (std::vector<std::string>{"auf", "zu"}));
  // While the picker is disabled the request does not throw; the property simply stays false.
  p.e->SetIsDropDownOpen(true);
  EXPECT_FALSE(p.e->IsDropDownOpen());
}

TEST(DatePicker, PlatzhalterUndFormatwechselBeimFehler) {
  Datumsprobe p;
  EXPECT_EQ(p.e->PlatzhalterAnzeige(), "Datum wählen");
  EXPECT_TRUE(p.e->PlatzhalterSichtbar());
  p.Feld().Focus();
  p.Ordne();
  // The placeholder gives way to the focus even though the field is still empty, and comes back on
  // leaving.
  EXPECT_TRUE(p.e->TextfeldFokus());
  EXPECT_FALSE(p.e->PlatzhalterSichtbar());
  p.Verlasse();
  EXPECT_TRUE(p.e->PlatzhalterSichtbar());
  p.e->SetPlaceholderText("Wann?");
  EXPECT_EQ(p.e->PlatzhalterAnzeige(), "Wann?");

  // Mit einem Fehler bleibt der getippte Text beim Formatwechsel stehen, sonst wird neu geschrieben.
  p.e->SetText("quatsch");
  EXPECT_FALSE(p.e->PlatzhalterSichtbar());
  p.e->SetSelectedDateFormat(DatePickerFormat::Long);
  EXPECT_EQ(p.e->Text(), "quatsch");
  // A readable text clears the error, so the next format change rewrites the text again.
  p.e->SetText("5.3.2024");
  p.e->SetSelectedDateFormat(DatePickerFormat::Short);
  EXPECT_EQ(p.e->Text(), "05.03.2024");
}

TEST(DatePicker, EinWerfenderHandlerHaeltDieUebrigenNichtAuf) {
  Datumsprobe p;
  Meldungen meldungen;
  int zweiter = 0;
  // Subscribed before the counting handler, so the count of one shows that the notification went
  // on after the exception. The exception does not leave SetText either; its text ends up in the
  // collected messages.
  auto a = p.e->DateValidationError().Abonniere(
      [](DatePicker&, DatePickerDateValidationErrorEventArgs&) { throw std::runtime_error("kaputt"); });
  auto b = p.e->DateValidationError().Abonniere(
      [&](DatePicker&, DatePickerDateValidationErrorEventArgs&) { ++zweiter; });
  p.e->SetText("nein");
  EXPECT_EQ(zweiter, 1);
  EXPECT_EQ(meldungen.Texte, (std::vector<std::string>{"kaputt"}));
}

TEST(DatePicker, LesenSchachteltHoechstensAchtTief) {
  Datumsprobe p;
  int n = 0;
  auto abo =
      p.e->DateValidationError().Abonniere([&](DatePicker& d, DatePickerDateValidationErrorEventArgs&) {
        ++n;
        // Sets another unreadable text from inside the error handler, which raises the error
        // again, one level deeper. The number makes each text differ from the last. After the
        // eighth call no further event comes, so the recursion ends.
        d.SetText("falsch " + std::to_string(n));
      });
  p.e->SetText("falsch");
  EXPECT_EQ(n, 8);
}

TEST(DatePicker, KlappeNurInDerVorlageEinesDatumswaehlers) {
  EXPECT_THROW(DatePicker::Klappe(nullptr, nullptr), base::ArgumentNullFehler);
  auto fremd = Neu<TextBox>();
  // The context belongs to a text box, so it is not null but has the wrong kind of owner and leads
  // to a different exception than the null context above.
  auto k = Neu<VorlagenKontext>(*fremd);
  try {
    DatePicker::Klappe(k.get(), nullptr);
    // Reached when nothing was thrown. The catch is written out because the message is compared as
    // well.
    FAIL();
  } catch (const base::UngueltigeOperationFehler& f) {
    EXPECT_STREQ(f.what(), "Die Klappe baut sich nur in der Vorlage eines DatePicker.");
  }
}

}  // namespace
}  // namespace velmor::ui::test

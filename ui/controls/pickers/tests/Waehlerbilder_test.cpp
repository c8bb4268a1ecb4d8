// Goldbilder der eingebauten Vorlagen ohne Thema: ein Segmentfeld fokussiert, leer und gesperrt,
// eine Walze in Ruhe und mitten in der Bewegung, die drei Wähler zu und aufgeklappt, gerastert im
// Testfenster.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <type_traits>

#include "ui/controls/pickers/DatePicker.h"
#include "ui/controls/pickers/DateTimePicker.h"
#include "ui/controls/pickers/Segmentfeld.h"
#include "ui/controls/pickers/TimePicker.h"
#include "ui/controls/pickers/Walze.h"
#include "ui/controls/pickers/tests/Fensterprobe.h"
#include "ui/core/LenkbareUhr.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/tests/Goldbild.h"

namespace velmor::ui::test {
namespace {

PinselRef Farbe(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, r, g, b});
}

// Brushes are stored as resources on the canvas, so the elements placed in it find them by theme
// key although no theme is loaded. They have to be in place before the frame that gets compared.
void Farben(Canvas& w) {
  auto& res = w.Resources();
  res.Setze(&ThemeFarben::SegmentAuswahlFlaeche, Farbe(0, 90, 200));
  res.Setze(&ThemeFarben::SegmentAuswahlText, Farbe(255, 255, 255));
  res.Setze(&ThemeFarben::SegmentPlatzhalterText, Farbe(150, 150, 150));
  res.Setze(&ThemeFarben::TextAus, Farbe(190, 190, 190));
  res.Setze(&ThemeFarben::WalzeAuswahlFlaeche, Farbe(220, 230, 250));
  res.Setze(&ThemeFarben::WalzeAuswahlText, Farbe(0, 60, 160));
  res.Setze(&ThemeFarben::WalzeText, Farbe(60, 60, 60));
  res.Setze(&ThemeFarben::WalzeTextAus, Farbe(190, 190, 190));
}

TEST(Waehlerbilder, Segmentfeld) {
  const struct {
    const char* name;
    bool leer, gesperrt;
  } faelle[] = {{"segmentfeld_fokus", false, false},
                {"segmentfeld_leer", true, false},
                {"segmentfeld_gesperrt", false, true}};
  // A fresh probe per case keeps focus, enabled state and active segment from carrying over into
  // the next image.
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Probe<Segmentfeld> p(Neu<Segmentfeld>(), Zeitpunkt(2024, 6, 12), 180, 32);
    Farben(*p.W);
    p.e->SetKalenderformat(Kalenderformat::Fuer("de-CH"));
    p.e->SetMuster(std::string("dd.MM.yyyy HH:mm"));
    p.e->SetWert(Zeitpunkt(2024, 3, 31, 10, 5));
    Canvas::SetLeft(p.e.get(), 4);
    Canvas::SetTop(p.e.get(), 6);
    // The empty case also receives a value first and is then marked empty, so its image shows that
    // the flag wins over a stored value.
    p.e->SetIstLeer(f.leer);
    p.e->SetIsEnabled(!f.gesperrt);
    p.e->Focus();
    p.e->Aktiviere(2);
    p.Ordne();
    p.F.Bild();
    VergleicheMitGold(f.name, p.F);
  }
}

TEST(Waehlerbilder, Walze) {
  base::Testuhr zeit;
  LenkbareUhr uhr(zeit);
  Probe<Walze> p(Neu<Walze>(60, true, 0, 1, true), Zeitpunkt(2024, 6, 12), 64, 170);
  Farben(*p.W);
  // The steerable clock must be attached before Drehe, otherwise the 30 ms below would not drive
  // the motion.
  p.F.Taktuhr = &uhr;
  Canvas::SetLeft(p.e.get(), 8);
  Canvas::SetTop(p.e.get(), 5);
  p.e->SetGewaehlt(30);
  p.Ordne();
  p.F.Bild();
  VergleicheMitGold("walze_ruhe", p.F);
  p.e->Drehe(1);
  p.F.Bild();
  // Walze_test puts 60 ms at half of the motion, so 30 ms is a quarter: (1 − 0.25)³ ≈ 0.42 of a
  // row is still left, about 13.5 of 32 units.
  uhr.Vergehe(std::chrono::milliseconds(30));
  p.F.Bild();
  // The frame before updates the offset, this layout moves the rows to it, and the frame after
  // draws them there. Without the layout the image would still hold the old row positions.
  p.Ordne();
  p.F.Bild();
  VergleicheMitGold("walze_bewegung", p.F);
}

// Renders one picker twice, closed and then open, and compares against name + "_zu" and name +
// "_offen", for example "zeitwaehler_offen". Both passes share the picker object but use a new
// probe. Closed comes first, so nothing has to be folded up in between.
template <class E>
void Waehlerbild(const char* name, Ref<E> waehler, const std::function<void(E&)>& stelle, int hoehe = 300) {
  for (const bool offen : {false, true}) {
    const std::string bild = std::string(name) + (offen ? "_offen" : "_zu");
    SCOPED_TRACE(bild);
    Fensterprobe<E> p(waehler, Zeitpunkt(2024, 3, 5, 14, 7, 9), 300, hoehe);
    Farben(*p.Inhalt);
    p.W->Resources().Setze(&ThemeFarben::WalzeText, Farbe(60, 60, 60));
    waehler->SetWidth(220);
    waehler->SetHeight(28);
    waehler->SetBackground(Farbe(250, 250, 250));
    waehler->SetBorderBrush(Farbe(120, 120, 120));
    waehler->SetBorderThickness(Thickness{1, 1, 1, 1});
    Canvas::SetLeft(waehler.get(), 8);
    Canvas::SetTop(waehler.get(), 8);
    stelle(*waehler);
    // This pass gives the closed picker its size and place before it opens; the second one below
    // lays out what opening has added.
    p.Ordne();
    if (offen) {
      // The branch is chosen at compile time, so a picker type needs just the opening method that
      // is used for it.
      if constexpr (std::is_same_v<E, DateTimePicker>)
        waehler->Oeffne();
      else
        waehler->SetIsDropDownOpen(true);
    }
    p.Ordne();
    p.F.Bild();
    VergleicheMitGold(bild, p.F);
    // The next pass puts the same picker into another canvas, so it has to leave this one first.
    p.Inhalt->Children().Clear();
  }
}

TEST(Waehlerbilder, Datumswaehler) {
  Waehlerbild<DatePicker>("datumswaehler", Neu<DatePicker>(), [](DatePicker& d) {
    d.SetKalenderformat(Kalenderformat::Fuer("de-CH"));
    d.SetSelectedDate(Zeitpunkt(2024, 3, 5));
  });
}

TEST(Waehlerbilder, Zeitwaehler) {
  Waehlerbild<TimePicker>("zeitwaehler", Neu<TimePicker>(), [](TimePicker& t) {
    t.SetKalenderformat(Kalenderformat::Fuer("en-US"));
    // Half past one in the afternoon tells a 12-hour display (1:30 PM) from a 24-hour one.
    t.SetSelectedTime(base::TimeSpan::Aus(13, 30, 0));
  });
}

TEST(Waehlerbilder, Datumszeitwaehler) {
  Waehlerbild<DateTimePicker>(
      "datumszeitwaehler", Neu<DateTimePicker>(),
      [](DateTimePicker& d) {
        d.SetKalenderformat(Kalenderformat::Fuer("de-CH"));
        d.SetFormat(DateTimePickerFormat::Custom);
        d.SetCustomFormat("dd.MM.yyyy HH:mm");
        // The value carries 9 seconds that the pattern leaves out, so the closed field reads
        // 05.03.2024 14:07.
        d.SetValue(Zeitpunkt(2024, 3, 5, 14, 7, 9));
      },
      480);
}

}  // namespace
}  // namespace velmor::ui::test

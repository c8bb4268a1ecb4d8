// Goldbilder der Chips, Segmentleisten und Wähler unter dem Thema, je Theme (hell, dunkel, eigener
// Akzent): Chips wählbar, gewählt, unter dem Zeiger, gedrückt und gesperrt; Segmentleisten mit
// Fugen und mit Schieber, dazu ein einzelnes Segment; Datumsfeld leer, mit Prüffehler und
// gesperrt, Datumszeitfeld mit fokussiertem Segment und gesperrt, Zeitfeld in Ruhe und gesperrt; die
// drei Wähler aufgeklappt unter einer Fensterwurzel, heute fest in UTC. Zeiger über die
// Eingabeverwaltung, das Gleiten auf der lenkbaren Uhr ausgelaufen, Text in DejaVu Sans.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <type_traits>

#include "base/Uhr.h"
#include "ui/controls/basic/tests/Baukasten.h"
#include "ui/controls/calendar/Calendar.h"
#include "ui/controls/calendar/Kalenderdienst.h"
#include "ui/controls/calendar/Kalenderformat.h"
#include "ui/controls/calendar/Kalenderzellen.h"
#include "ui/controls/calendar/tests/Kalenderprobe.h"
#include "ui/controls/items/Chip.h"
#include "ui/controls/items/SegmentedControl.h"
#include "ui/controls/items/SegmentedControlItem.h"
#include "ui/controls/pickers/DatePicker.h"
#include "ui/controls/pickers/DateTimePicker.h"
#include "ui/controls/pickers/Segmentfeld.h"
#include "ui/controls/pickers/TimePicker.h"
#include "ui/controls/text/TextBox.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/controls/text/tests/Schriften.h"
#include "ui/core/LenkbareUhr.h"
#include "ui/core/Validation.h"
#include "ui/core/tests/Goldbild.h"
#include "ui/theme/Klar.h"
#include "ui/theme/tests/Themabild.h"

namespace velmor::ui::test {
namespace {

using graphics::Color;

Ref<SegmentedControl> Leiste(Bild& bild, int n, bool schieber, double y) {
  auto s = Neu<SegmentedControl>();
  s->Resources().Setze(&ThemeMasse::SegmentSchieber, schieber);
  for (int i = 0; i < n; ++i) {
    auto seg = Neu<SegmentedControlItem>();
    seg->SetContent("Teil " + std::to_string(i + 1));
    s->Items().Add(seg);
  }
  s->SetSelectedIndex(n > 1 ? 1 : 0);
  bild.B.Lege(s, 8, y, 80.0 * n, 32);
  return s;
}

void MaleChips(const char* name, const Ref<Theme>& theme) {
  Bild bild(theme, 520, 260);
  struct Art {
    bool Waehlbar, An, Aus;
    int Zeiger;  // 1 darüber, 2 gedrückt
  };
  const Art arten[] = {{false, false, false, 0}, {true, false, false, 0}, {true, true, false, 0},
                       {true, false, false, 1},  {true, false, false, 2}, {true, true, true, 0}};
  std::vector<std::pair<Ref<Chip>, int>> zeiger;
  double x = 8;
  for (const Art& a : arten) {
    auto c = Neu<Chip>();
    c->SetContent(std::string("Chip"));
    c->SetIsCheckable(a.Waehlbar);
    c->SetIsChecked(a.An);
    bild.B.Lege(c, x, 8, 76, 32);
    if (a.Aus)
      c->SetIsEnabled(false);
    if (a.Zeiger)
      zeiger.emplace_back(c, a.Zeiger);
    x += 84;
  }
  Leiste(bild, 3, false, 56);
  Leiste(bild, 3, true, 100);
  auto einzeln = Leiste(bild, 1, false, 144);
  (void)einzeln;
  for (const auto& [c, art] : zeiger) {
    if (art == 1)
      bild.Ueber(*c);
    else
      bild.Druck(*c);
  }
  bild.Male(name);
}

void MaleWaehler(const char* name, const Ref<Theme>& theme) {
  Bild bild(theme, 520, 200);
  auto leer = Neu<DatePicker>();
  leer->SetPlaceholderText("Datum wählen");
  bild.B.Lege(leer, 8, 8, 160, 32);
  auto fehler = Neu<DatePicker>();
  fehler->SetText("32.13.2024");
  bild.B.Lege(fehler, 176, 8, 160, 32);
  Validation::Setze(fehler.get(), std::string("kein Datum"));
  auto aus = Neu<DatePicker>();
  aus->SetPlaceholderText("Datum wählen");
  bild.B.Lege(aus, 344, 8, 160, 32);
  aus->SetIsEnabled(false);
  auto dz = Neu<DateTimePicker>();
  dz->SetValue(base::DateTime::Aus(2024, 6, 12));
  bild.B.Lege(dz, 8, 56, 240, 32);
  auto zeit = Neu<TimePicker>();
  bild.B.Lege(zeit, 264, 56, 160, 32);
  auto zeitAus = Neu<TimePicker>();
  bild.B.Lege(zeitAus, 264, 104, 160, 32);
  zeitAus->SetIsEnabled(false);
  auto dzAus = Neu<DateTimePicker>();
  dzAus->SetValue(base::DateTime::Aus(2024, 6, 12));
  bild.B.Lege(dzAus, 8, 104, 240, 32);
  dzAus->SetIsEnabled(false);
  dz->Segmente()->Focus();
  bild.Male(name);
}

// Ein Wähler mit offener Klappe, heute der 12. Juni 2024; unter ihm ein Feld, über das die Klappe
// fallen muss. Unten am Fenster klappt sie nach oben auf, mit demselben Abstand zum Feld. Im
// Kalender des Datumsfelds steht der Zeiger über dem 25.
template <class W>
void MaleOffen(const std::string& name, const Ref<Theme>& theme, Ref<W> waehler, double breite, double hoehe,
               bool unten = false) {
  Bild bild(theme, breite, hoehe, true);
  StelleHeute(bild.Zeit, Tag(2024, 6, 12));
  Kalenderdienst::SetzeUhr(&bild.Zeit);
  waehler->SetKalenderformat(Kalenderformat::Fuer("de-CH"));
  bild.B.Lege(waehler, 8, unten ? hoehe - 40 : 8, 220, 32);
  auto nachbar = Neu<TextBox>();
  nachbar->SetText("Nachbar");
  bild.B.Lege(nachbar, 8, unten ? hoehe - 88 : 56, 220, 32);
  if constexpr (std::is_same_v<W, DateTimePicker>)
    waehler->Oeffne();
  else
    waehler->SetIsDropDownOpen(true);
  bild.B.Layout();
  if constexpr (std::is_same_v<W, DatePicker>) {
    CalendarDayButton* tag = waehler->Klappenteil()->Kalender()->Tagesknopf(0, 29);
    EXPECT_TRUE(tag);
    if (tag)
      bild.Ueber(*tag);
  }
  bild.Male(name);
  Kalenderdienst::SetzeUhr(nullptr);
}

Ref<DatePicker> Datum() {
  auto datum = Neu<DatePicker>();
  datum->SetSelectedDate(Tag(2024, 6, 20));
  return datum;
}

void MaleOffeneWaehler(const std::string& thema, const Ref<Theme>& theme) {
  MaleOffen("datum_offen_" + thema, theme, Datum(), 320, 360);
  auto dz = Neu<DateTimePicker>();
  dz->SetFormat(DateTimePickerFormat::Custom);
  dz->SetCustomFormat("dd.MM.yyyy HH:mm");
  dz->SetValue(base::DateTime::Aus(2024, 6, 20, 14, 30));
  MaleOffen("datumzeit_offen_" + thema, theme, dz, 320, 690);
  auto zeit = Neu<TimePicker>();
  zeit->SetSelectedTime(base::TimeSpan::Aus(14, 30, 0));
  MaleOffen("zeit_offen_" + thema, theme, zeit, 320, 390);
}

TEST(Goldbilder, WaehlerOffenJeTheme) {
  MaleOffeneWaehler("hell", Klar::Hell());
  MaleOffeneWaehler("dunkel", Klar::Dunkel());
  MaleOffeneWaehler("akzent", Klar::Erzeuge(false, Color{255, 0x10, 0x7C, 0x10}));
  MaleOffen("datum_offen_oben_hell", Klar::Hell(), Datum(), 320, 360, true);
}

TEST(Goldbilder, ChipsUndSegmenteJeTheme) {
  MaleChips("chips_hell", Klar::Hell());
  MaleChips("chips_dunkel", Klar::Dunkel());
  MaleChips("chips_akzent", Klar::Erzeuge(false, Color{255, 0x10, 0x7C, 0x10}));
}

TEST(Goldbilder, WaehlerJeTheme) {
  MaleWaehler("waehler_hell", Klar::Hell());
  MaleWaehler("waehler_dunkel", Klar::Dunkel());
  MaleWaehler("waehler_akzent", Klar::Erzeuge(false, Color{255, 0x10, 0x7C, 0x10}));
}

}  // namespace
}  // namespace velmor::ui::test

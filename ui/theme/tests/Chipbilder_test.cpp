// Goldbilder der Chips, Segmentleisten und Wähler unter dem Thema, je Theme (hell, dunkel, eigener
// Akzent): Chips wählbar, gewählt, unter dem Zeiger, gedrückt und gesperrt; Segmentleisten mit
// Fugen und mit Schieber, dazu ein einzelnes Segment; Datumsfeld leer, mit Prüffehler und
// gesperrt, Datumszeitfeld mit fokussiertem Segment und gesperrt, Zeitfeld in Ruhe und gesperrt. Zeiger über
// die Eingabeverwaltung, das Gleiten auf der lenkbaren Uhr ausgelaufen, Text in DejaVu Sans.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "base/Uhr.h"
#include "ui/controls/basic/tests/Baukasten.h"
#include "ui/controls/items/Chip.h"
#include "ui/controls/items/SegmentedControl.h"
#include "ui/controls/items/SegmentedControlItem.h"
#include "ui/controls/pickers/DatePicker.h"
#include "ui/controls/pickers/DateTimePicker.h"
#include "ui/controls/pickers/Segmentfeld.h"
#include "ui/controls/pickers/TimePicker.h"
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

// Goldbilder unter dem eingebauten Thema: eine waagrechte und eine senkrechte Werkzeugleiste im
// Tray mit Griff und überlaufendem Knopf „…“, eine Statusleiste mit Federn und Trenner.

#include <gtest/gtest.h>

#include <initializer_list>

#include "graphics/Brush.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/basic/tests/Baukasten.h"
#include "ui/controls/commandbars/ToolBar.h"
#include "ui/controls/commandbars/ToolBarTray.h"
#include "ui/controls/menus/HeaderedItemsControl.h"
#include "ui/controls/menus/StatusBar.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/tests/Goldbild.h"
#include "ui/theme/Klar.h"

namespace velmor::ui::test {
namespace {

// Builds a bar of five buttons with a separator after the second; the null entry in the list marks
// the separator. Each call creates new elements, so both trays can have a bar of their own.
Ref<ToolBar> Leiste() {
  auto l = Neu<ToolBar>();
  for (const char* t :
       std::initializer_list<const char*>{"Neu", "Öffnen", nullptr, "Speichern", "Suchen", "Ersetzen"}) {
    if (!t) {
      l->Items().Add(Neu<Separator>());
      continue;
    }
    auto k = Neu<Button>();
    k->SetContent(std::string(t));
    l->Items().Add(k);
  }
  return l;
}

TEST(Leistenbilder, WerkzeugleistenUndStatusleiste) {
  Klar::SetzeAlsStandard();
  Textanzeige::TrageEin();
  Baukasten b(520, 300);
  PinselRef grund;
  // Ends the test here if the theme does not supply the brush, since the picture would then have
  // the wrong background.
  ASSERT_TRUE(b.Wurzel->TryFindResource(&Klar::Farben::FensterHintergrund, grund));
  b.Wurzel->SetBackground(grund);

  auto waagrecht = Neu<ToolBarTray>();
  waagrecht->ToolBars().Add(Leiste());
  b.Lege(waagrecht, 10, 10, 260, 40);

  auto senkrecht = Neu<ToolBarTray>();
  // The tray passes its orientation on to the bar during measuring, so the bar itself needs no
  // setting.
  senkrecht->SetOrientation(ui::Orientation::Vertical);
  senkrecht->ToolBars().Add(Leiste());
  b.Lege(senkrecht, 440, 10, 70, 200);

  auto status = Neu<StatusBar>();
  PinselRef leiste;
  if (b.Wurzel->TryFindResource(&Klar::Farben::LeisteFlaeche, leiste))
    status->SetBackground(leiste);
  auto zeile = Neu<StatusBarItem>();
  zeile->SetContent(std::string("Zeile 12, Spalte 4"));
  auto feder = Neu<StatusBarItem>();
  feder->SetSpring(true);
  feder->SetContent(std::string("Bereit"));
  auto kodierung = Neu<StatusBarItem>();
  kodierung->SetContent(std::string("UTF-8"));
  status->Items().Add(zeile);
  status->Items().Add(Neu<Separator>());
  status->Items().Add(feder);
  status->Items().Add(kodierung);
  b.Lege(status, 0, 270, 420, 30);
  // Overflow is decided anew in each measure, and the room for the overflow button starts as a
  // fixed reserve until that button has been measured. One pass therefore need not show the final
  // state.
  for (int i = 0; i < 4; ++i)
    b.Layout();
  b.Fenster->Bild();
  // Makes sure both bars really overflow, so that the picture covers the overflow button. A
  // failure here does not stop the comparison below.
  EXPECT_TRUE(waagrecht->ToolBars()[0]->HasOverflowItems());
  EXPECT_TRUE(senkrecht->ToolBars()[0]->HasOverflowItems());
  VergleicheMitGold("leisten", *b.Fenster);
}

}  // namespace
}  // namespace velmor::ui::test

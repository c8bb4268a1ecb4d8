// Ein Flyout am Knopf eines gezeigten Fensters auf dem Headless-Host: Klick und Escape kommen wie
// vom Desktop über das Host-Fenster, durch Fensterbindung, Fensterwurzel und Eingabeverwaltung.

#include <gtest/gtest.h>

#include "graphics/Brush.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/menus/Flyout.h"
#include "ui/controls/windows/Window.h"
#include "ui/core/tests/Eingabebaum.h"
#include "ui/hosts/HeadlessFenster.h"
#include "ui/hosts/HeadlessHost.h"

namespace velmor::ui::test {
namespace {

PinselRef Voll(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, r, g, b});
}

TEST(FlyoutImFenster, KlickOeffnetEscapeSchliesstFokusKehrtZurueck) {
  HeadlessHost host;
  auto fenster = Neu<Window>();
  fenster->SetWidth(300);
  fenster->SetHeight(200);
  auto knopf = Neu<Button>();
  knopf->SetWidth(100);
  knopf->SetHeight(30);
  // Ohne Vorlage des Themas trifft der Zeiger den Inhalt.
  auto flaeche = Neu<Border>();
  flaeche->SetBackground(Voll(40, 40, 200));
  knopf->SetContent(flaeche);
  knopf->SetHorizontalAlignment(HorizontalAlignment::Left);
  knopf->SetVerticalAlignment(VerticalAlignment::Top);
  auto feld = Neu<Button>();
  feld->SetWidth(60);
  feld->SetHeight(20);

  auto flyout = Neu<Flyout>();
  flyout->SetContent(feld);
  knopf->SetFlyout(flyout);
  fenster->SetContent(knopf);
  fenster->Show(&host);
  const auto hf = host.Fenster().at(0);
  std::int64_t zeit = 0;
  const auto takt = [&] {
    zeit += 16;
    hf->Takt(zeit);
  };
  takt();
  EXPECT_EQ(Fensternaht::FensterVon(*knopf), std::static_pointer_cast<VelmorObject>(fenster));

  hf->Sende(Druck(50, 15));
  hf->Sende(Los(50, 15));
  ASSERT_TRUE(flyout->IsOpen());
  EXPECT_EQ(flyout->Ziel(), knopf);
  EXPECT_TRUE(feld->HatFokus);
  takt();
  // Unter dem Knopf, mit 4 Einheiten Abstand.
  const graphics::Rect r = Visual::Transformiere(
      flyout->Flaeche()->LokalZuWurzel(),
      graphics::Rect{0, 0, flyout->Flaeche()->Lage().Width, flyout->Flaeche()->Lage().Height});
  EXPECT_EQ(r.X, 0);
  EXPECT_EQ(r.Y, 34);

  // Escape schliesst über die Wurzel, der Fokus war drinnen und geht an den Knopf.
  hf->Sende(Taste(Key::Escape));
  hf->Sende(Taste(Key::Escape, ModifierKeys::None, false));
  EXPECT_FALSE(flyout->IsOpen());
  EXPECT_TRUE(knopf->HatFokus);

  // Endet das Fenster, geht ein offenes Flyout mit seinem Ziel.
  hf->Sende(Druck(50, 15));
  hf->Sende(Los(50, 15));
  ASSERT_TRUE(flyout->IsOpen());
  EXPECT_TRUE(fenster->Close());
  EXPECT_FALSE(flyout->IsOpen());
}

}  // namespace
}  // namespace velmor::ui::test

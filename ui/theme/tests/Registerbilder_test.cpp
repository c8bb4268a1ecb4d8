// Goldbilder der Reiter unter dem Thema: je Theme (hell, dunkel, eigener Akzent) ein Register an
// jeder Seite mit gewähltem (im ersten mit gezeigtem Fokus), ruhigem, überfahrenem und gesperrtem Reiter,
// dazu eines ohne Strich und eines mit gesperrtem gewähltem Reiter. Die Köpfe sind Sinnbilder in der
// Textfarbe, damit kein Schriftbild hineinspielt; die Fläche gleitet auf der lenkbaren Uhr aus.

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "base/Uhr.h"
#include "ui/controls/basic/PathIcon.h"
#include "ui/controls/basic/tests/Baukasten.h"
#include "ui/controls/navigation/TabControl.h"
#include "ui/core/LenkbareUhr.h"
#include "ui/core/Symbole.h"
#include "ui/core/tests/Goldbild.h"
#include "ui/theme/Klar.h"

namespace velmor::ui::test {
namespace {

using graphics::Color;

graphics::Point Mitte(const Visual& v) {
  const graphics::Rect r =
      Visual::Transformiere(v.LokalZuWurzel(), graphics::Rect{0, 0, v.Lage().Width, v.Lage().Height});
  return {r.X + r.Width / 2, r.Y + r.Height / 2};
}

Ref<TabItem> Kopf() {
  auto r = Neu<TabItem>();
  auto bild = Neu<PathIcon>();
  bild->SetData(Symbole::Speichern());
  bild->SetWidth(16);
  bild->SetHeight(16);
  r->SetHeader(bild);
  return r;
}

void Male(const char* name, const Ref<Theme>& theme) {
  Klar::SetzeAlsStandard();
  base::Testuhr zeit;
  LenkbareUhr uhr(zeit);
  Baukasten b(400, 300);
  b.Fenster->Taktuhr = &uhr;
  b.Wurzel->SetTheme(theme);
  PinselRef grund;
  theme->Resources().TryGet(&Klar::Farben::FensterHintergrund, grund);
  b.Wurzel->SetBackground(grund);

  // Je Register drei Reiter: gewählt, ruhig (vom Zeiger überfahren), gesperrt.
  std::vector<Ref<TabItem>> ueber;
  std::vector<Ref<TabItem>> erste;
  const auto reg = [&](TabStripPlacement lage, double x, double y) {
    auto c = Neu<TabControl>();
    Ref<TabItem> k[3] = {Kopf(), Kopf(), Kopf()};
    for (const auto& r : k)
      c->Items().Add(r);
    c->SetTabStripPlacement(lage);
    b.Lege(c, x, y, 188, 90);
    c->SetSelectedIndex(0);
    k[2]->SetIsEnabled(false);
    ueber.push_back(k[1]);
    erste.push_back(k[0]);
    return c;
  };
  reg(TabStripPlacement::Top, 8, 8);
  reg(TabStripPlacement::Bottom, 204, 8);
  reg(TabStripPlacement::Left, 8, 106);
  reg(TabStripPlacement::Right, 204, 106);
  reg(TabStripPlacement::Top, 8, 204)->Resources().Setze(&ThemeMasse::ReiterStrich, 0.0);
  auto gesperrt = reg(TabStripPlacement::Top, 204, 204);
  gesperrt->Resources().Setze(&ThemeMasse::MarkeBreite, 0.0);
  erste.back()->SetIsEnabled(false);
  ueber.pop_back();

  b.Fenster->Eingabe();
  b.Layout();
  // Tab zeigt den Fokus am gewählten Reiter des ersten Registers.
  b.Tippe(Key::Tab);
  EXPECT_TRUE(erste[0]->GetValue(Control::IsFocusVisibleProperty));
  std::uint32_t id = 1;
  for (const auto& r : ueber) {
    const graphics::Point p = Mitte(*r);
    b.Sende(Zeig(EingabeArt::ZeigerBewegt, p.X, p.Y, id++, ZeigerArt::Maus, ZeigerTasten::Keine));
    EXPECT_TRUE(r->GetValue(UIElement::IsPointerOverProperty));
  }
  for (int i = 0; i < 5; ++i) {
    uhr.Vergehe(std::chrono::milliseconds(40));
    b.Layout();
    b.Fenster->Bild();
  }
  VergleicheMitGold(name, *b.Fenster);
  Theme::SetzeStandardLieferant(nullptr);
}

TEST(Goldbilder, ReiterJeLageUndTheme) {
  Male("reiter_hell", Klar::Hell());
  Male("reiter_dunkel", Klar::Dunkel());
  Male("reiter_akzent", Klar::Erzeuge(false, Color{255, 0x10, 0x7C, 0x10}));
}

}  // namespace
}  // namespace velmor::ui::test

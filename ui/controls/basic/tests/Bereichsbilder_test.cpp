// Goldbilder der Bereichssteuerelemente durch den Rasterisierer: Schieberegler mit Teilstrichen und
// Bildlaufleisten mit einem geerbten Vordergrund, beide Richtungen, im Testfenster gezeichnet und
// Pixelwort für Pixelwort mit PNG-Dateien unter tests/data/gold verglichen (gelesen mit dem
// eigenen Decoder). VELMOR_GOLD_NEU=1 schreibt die Bilder neu.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "graphics/PngDecoder.h"
#include "graphics/tests/PngSchreiber.h"
#include "ui/controls/basic/ScrollBar.h"
#include "ui/controls/basic/Slider.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/tests/Goldbild.h"
#include "ui/core/tests/Testfenster.h"
#include "ui/layout/Canvas.h"

namespace velmor::ui::test {
namespace {

PinselRef Voll(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(255, r, g, b));
}

struct Szene {
  std::string name;
  std::int32_t breite, hoehe;
  std::function<Ref<UIElement>()> baue;
};

// Das Element auf einer Leinwand, die den Vordergrund vererbt.
Ref<UIElement> AufLeinwand(const Ref<FrameworkElement>& e, double x, double y, double b, double h) {
  auto wurzel = Neu<Canvas>();
  TextElement::SetForeground(*wurzel, Voll(30, 90, 200));
  e->SetWidth(b);
  e->SetHeight(h);
  Canvas::SetLeft(e.get(), x);
  Canvas::SetTop(e.get(), y);
  wurzel->FuegeHinzu(e);
  return wurzel;
}

std::vector<Szene> Szenen() {
  return {
      {"regler_waagrecht_striche", 120, 32,
       [] {
         auto s = Neu<Slider>();
         s->SetTickPlacement(TickPlacement::Both);
         s->SetValue(3);
         return AufLeinwand(s, 4, 4, 112, 24);
       }},
      {"regler_senkrecht_striche", 32, 120,
       [] {
         auto s = Neu<Slider>();
         s->SetOrientation(Orientation::Vertical);
         s->SetTickPlacement(TickPlacement::TopLeft);
         s->SetTickFrequency(2);
         s->SetBackground(Voll(200, 60, 40));
         s->SetValue(7);
         return AufLeinwand(s, 4, 4, 24, 112);
       }},
      {"leiste_senkrecht_vordergrund", 24, 120,
       [] {
         auto l = Neu<ScrollBar>();
         l->SetMaximum(300);
         l->SetViewportSize(100);
         l->SetValue(100);
         l->SetBackground(Voll(230, 230, 230));
         return AufLeinwand(l, 4, 4, 16, 112);
       }},
      {"leiste_waagrecht_grau", 120, 24,
       [] {
         auto l = Neu<ScrollBar>();
         l->SetOrientation(Orientation::Horizontal);
         l->SetMaximum(50);
         l->SetViewportSize(50);
         l->SetValue(50);
         l->SetCornerRadius(ui::CornerRadius{3, 3, 3, 3});
         auto wurzel = AufLeinwand(l, 4, 4, 112, 16);
         // Ohne Vordergrund nimmt der Griff sein Grau.
         TextElement::SetForeground(*wurzel, nullptr);
         return wurzel;
       }},
  };
}

TEST(Bereichsbilder, GleichIhremGoldbild) {
  for (const Szene& s : Szenen()) {
    SCOPED_TRACE(s.name);
    const Ref<UIElement> wurzel = s.baue();
    ASSERT_TRUE(LayoutManager::Aktualisiere(wurzel.get(), s.breite, s.hoehe));
    Testfenster fenster(wurzel, s.breite, s.hoehe);
    fenster.Bild();
    VergleicheMitGold(s.name, fenster);
  }
}

}  // namespace
}  // namespace velmor::ui::test

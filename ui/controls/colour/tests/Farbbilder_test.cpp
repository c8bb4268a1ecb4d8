// Goldbilder der Farbsteuerelemente durch den Rasterisierer: die drei Kästen und das Rad bei
// mehreren Werten mit heller und dunkler Marke und dem Fokusrahmen, die Bahnen je Kanal in beiden
// Richtungen, Farbfelder mit und ohne vorige Farbe und Kacheln mit den Radien des Themas; im
// Testfenster gezeichnet und mit PNG-Dateien unter tests/data/gold verglichen. VELMOR_GOLD_NEU=1
// schreibt die Bilder neu.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/controls/basic/tests/Baukasten.h"
#include "ui/controls/colour/ColorSlider.h"
#include "ui/controls/colour/ColorSpectrum.h"
#include "ui/controls/colour/Farbfeld.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/tests/Goldbild.h"

namespace velmor::ui::test {
namespace {

using graphics::Color;
using graphics::HsvColor;

PinselRef Voll(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return std::make_shared<graphics::SolidColorBrush>(Color{255, r, g, b});
}

// Die Masse und Pinsel, die das Thema den Farbsteuerelementen gibt.
void Thema(Baukasten& b) {
  auto& res = b.Wurzel->Resources();
  res.Setze(&ThemeFarben::FarbflaecheRand, Voll(120, 120, 120));
  res.Setze(&ThemeFarben::Schachbrett1, Voll(255, 255, 255));
  res.Setze(&ThemeFarben::Schachbrett2, Voll(204, 204, 204));
  res.Setze(&Klar::Farben::FokusAussen, Voll(0, 0, 0));
  res.Setze(&ThemeMasse::FarbflaecheRadius, ui::CornerRadius{4, 4, 4, 4});
  res.Setze(&ThemeMasse::FarbreglerRadius, ui::CornerRadius{6, 6, 6, 6});
  res.Setze(&ThemeMasse::FarbfeldRadius, ui::CornerRadius{4, 4, 4, 4});
  res.Setze(&ThemeMasse::FarbauswahlRing, 2.0);
}

struct Szene {
  std::string name;
  double breite, hoehe;
  std::function<void(Baukasten&)> baue;
};

Ref<ColorSpectrum> Flaeche(Baukasten& b, double x, double y, ColorSpectrumShape form,
                           ColorSpectrumComponents achsen, HsvColor farbe) {
  auto s = Neu<ColorSpectrum>();
  s->SetShape(form);
  s->SetComponents(achsen);
  s->SetHsvColor(farbe);
  return b.Lege(s, x, y, 80, 60);
}

std::vector<Szene> Szenen() {
  return {
      {"flaeche_kaesten", 280, 150,
       [](Baukasten& b) {
         // Oben hell (schwarzer Ring innen), unten dunkel (weisser Ring innen).
         Flaeche(b, 6, 6, ColorSpectrumShape::Box, ColorSpectrumComponents::SaturationValue,
                 {1, 200, 0.3, 0.9});
         Flaeche(b, 98, 6, ColorSpectrumShape::Box, ColorSpectrumComponents::HueSaturation,
                 {1, 100, 0.8, 0.9});
         Flaeche(b, 190, 6, ColorSpectrumShape::Box, ColorSpectrumComponents::HueValue, {1, 300, 0.6, 0.75});
         Flaeche(b, 6, 80, ColorSpectrumShape::Box, ColorSpectrumComponents::SaturationValue,
                 {1, 10, 0.9, 0.3});
         Flaeche(b, 98, 80, ColorSpectrumShape::Box, ColorSpectrumComponents::HueSaturation,
                 {1, 250, 0.9, 0.4});
         Flaeche(b, 190, 80, ColorSpectrumShape::Box, ColorSpectrumComponents::HueValue,
                 {1, 359.999, 1, 0.2});
       }},
      {"flaeche_rad_fokus", 200, 90,
       [](Baukasten& b) {
         Flaeche(b, 6, 14, ColorSpectrumShape::Ring, ColorSpectrumComponents::SaturationValue,
                 {1, 60, 0.7, 1});
         auto s = Flaeche(b, 106, 14, ColorSpectrumShape::Ring, ColorSpectrumComponents::SaturationValue,
                          {1, 230, 0.9, 0.5});
         b.Fenster->Eingabe();
         for (int i = 0; i < 3 && !s->IsFocusVisible(); ++i)
           b.Tippe(Key::Tab);
         EXPECT_TRUE(s->IsFocusVisible());
       }},
      {"regler_bahnen", 220, 200,
       [](Baukasten& b) {
         const ColorComponent kanaele[] = {
             ColorComponent::Hue, ColorComponent::Saturation, ColorComponent::Value, ColorComponent::Alpha,
             ColorComponent::Red, ColorComponent::Green,      ColorComponent::Blue};
         for (int i = 0; i < 7; ++i) {
           auto s = Neu<ColorSlider>();
           s->SetColorComponent(kanaele[i]);
           s->SetColor(Color{0xA0, 200, 80, 40});
           b.Lege(s, 4, 4 + i * 26, 130, 24);
         }
         // Senkrecht: Deckkraft, Farbton ohne reine Farben, Blau ohne volle Deckkraft.
         auto a = Neu<ColorSlider>();
         a->SetOrientation(Orientation::Vertical);
         a->SetColorComponent(ColorComponent::Alpha);
         a->SetColor(Color{0x60, 30, 60, 220});
         b.Lege(a, 146, 4, 22, 190);
         auto h = Neu<ColorSlider>();
         h->SetOrientation(Orientation::Vertical);
         h->SetIsSaturationValueMaxForced(false);
         h->SetHsvColor(HsvColor{1, 90, 0.4, 0.7});
         b.Lege(h, 170, 4, 22, 190);
         auto bl = Neu<ColorSlider>();
         bl->SetOrientation(Orientation::Vertical);
         bl->SetColorComponent(ColorComponent::Blue);
         bl->SetIsAlphaMaxForced(false);
         bl->SetColor(Color{0x80, 250, 200, 0});
         b.Lege(bl, 194, 4, 22, 190);
       }},
      {"farbfelder_kacheln", 200, 80,
       [](Baukasten& b) {
         auto f = b.Lege(Neu<Farbfeld>(), 4, 4, 90, 28);
         f->Zeige(Color{0x80, 0, 120, 255}, std::nullopt);
         auto g = b.Lege(Neu<Farbfeld>(), 104, 4, 90, 28);
         g->Zeige(Color{255, 0, 160, 60}, Color{0x40, 220, 20, 20});
         const Color kacheln[] = {{255, 255, 0, 0}, {255, 0, 200, 0}, {128, 0, 0, 255}, {255, 250, 250, 250}};
         for (int i = 0; i < 4; ++i)
           b.Lege(Neu<Farbkachel>(kacheln[i]), 4 + i * 30, 44, 28, 28);
         // Eine kleinere Fläche als die Kachelgrösse: das Quadrat passt sich an.
         b.Lege(Neu<Farbkachel>(Color{255, 20, 20, 20}), 130, 48, 16, 16);
       }},
  };
}

TEST(Farbbilder, GleichIhremGoldbild) {
  for (const Szene& s : Szenen()) {
    SCOPED_TRACE(s.name);
    Baukasten b(s.breite, s.hoehe);
    Thema(b);
    s.baue(b);
    b.Layout();
    b.Fenster->Bild();
    VergleicheMitGold(s.name, *b.Fenster);
  }
}

// Zieht die Marke nur die Marke um, meldet die Fläche nur deren alten und neuen Platz. Nach jedem
// Schritt muss das Bild des Fensters Pixel für Pixel dem einer frisch gezeichneten Fläche mit
// derselben Farbe gleichen: auch am Rand des Rads, wo die Marke über die Fläche hinausragt, mit
// Fokusrahmen und wenn die Fläche selbst wechselt.
TEST(Farbbilder, MarkeAllein_GleichDemGanzenBild) {
  struct Art {
    ColorSpectrumShape form;
    ColorSpectrumComponents achsen;
    bool fokus;
  } arten[] = {
      {ColorSpectrumShape::Ring, ColorSpectrumComponents::SaturationValue, false},
      {ColorSpectrumShape::Ring, ColorSpectrumComponents::SaturationValue, true},
      {ColorSpectrumShape::Box, ColorSpectrumComponents::SaturationValue, false},
      {ColorSpectrumShape::Box, ColorSpectrumComponents::HueSaturation, true},
      {ColorSpectrumShape::Box, ColorSpectrumComponents::HueValue, false},
  };
  const HsvColor schritte[] = {
      {1, 30, 0.5, 0.8},  {1, 31.5, 0.55, 0.8}, {1, 90, 1, 0.8},     {1, 270, 1, 0.8},   {1, 0, 0, 0.8},
      {1, 0, 0, 0.3},     {1, 200, 0.9, 0.3},   {1, 200, 0.9, 0.95}, {1, 359.999, 1, 1}, {1, 45, 0.2, 1},
      {1, 45, 0.2, 0.61}, {1, 180, 0.7, 0.61},  {1, 180, 0.4, 0.2},  {1, 10, 0, 0},      {1, 10, 1, 1},
  };
  const auto baue = [](Baukasten& b, const Art& art, const HsvColor& farbe) {
    Thema(b);
    auto s = Neu<ColorSpectrum>();
    s->SetShape(art.form);
    s->SetComponents(art.achsen);
    s->SetHsvColor(farbe);
    b.Lege(s, 24, 20, 120, 100);
    b.Fenster->Eingabe();
    if (art.fokus)
      for (int i = 0; i < 3 && !s->IsFocusVisible(); ++i)
        b.Tippe(Key::Tab);
    EXPECT_EQ(s->IsFocusVisible(), art.fokus);
    b.Fenster->Bild();
    return s;
  };
  for (const Art& art : arten) {
    Baukasten b{180, 150};
    const Ref<ColorSpectrum> s = baue(b, art, {1, 0, 1, 1});
    for (const HsvColor& farbe : schritte) {
      SCOPED_TRACE(::testing::Message() << int(art.form) << "/" << int(art.achsen) << "/" << art.fokus
                                        << " H " << farbe.H << " S " << farbe.S << " V " << farbe.V);
      s->SetHsvColor(farbe);
      b.Layout();
      b.Fenster->Bild();
      Baukasten frisch{180, 150};
      baue(frisch, art, farbe);
      int anders = 0;
      for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 180; ++x)
          anders += b.Fenster->Pixel(x, y) != frisch.Fenster->Pixel(x, y);
      EXPECT_EQ(anders, 0);
    }
  }
}

}  // namespace
}  // namespace velmor::ui::test

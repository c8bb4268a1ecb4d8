// Der Kanalregler im Testfenster: Endfarben und Verläufe der Bahn je Kanal (mit und ohne
// erzwungene Deckkraft und reine Farbtöne), der Kanalwechsel ohne Farbmeldung, Sättigung auf 0 und
// zurück behält den Farbton, die senkrechte Deckkraftbahn mit Schachbrett nur im Band, Ziehen des
// Griffs mit dem Zeiger und der gesprochene Wert.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ui/controls/basic/Track.h"
#include "ui/controls/basic/tests/Baukasten.h"
#include "ui/controls/colour/ColorSlider.h"
#include "ui/controls/colour/Farbvorrat.h"
#include "ui/core/Themeschluessel.h"

namespace velmor::ui::test {
namespace {

using graphics::Color;
using graphics::HsvColor;

PinselRef Voll(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return std::make_shared<graphics::SolidColorBrush>(Color{255, r, g, b});
}

// A slider at (10, 10) in a test window, 200 × 40 lying or 40 × 200 standing, which records its
// colour messages. The handler captures this, so a Regler must stay where it was built. abo is
// declared after meldungen and is therefore destroyed before the list its handler writes to.
struct Regler {
  Baukasten B{300, 240};
  Ref<ColorSlider> S = Neu<ColorSlider>();
  std::vector<ColorChangedEventArgs> meldungen;
  base::Abonnement abo;
  explicit Regler(bool senkrecht = false) {
    B.Fenster->Eingabe();
    if (senkrecht) {
      S->SetOrientation(Orientation::Vertical);
      B.Lege(S, 10, 10, 40, 200);
    } else {
      B.Lege(S, 10, 10, 200, 40);
    }
    abo = S->ColorChanged().Abonniere(
        [this](VelmorObject&, const ColorChangedEventArgs& a) { meldungen.push_back(a); });
  }
  // Asks the strip for its brush with its own band and the slider's current orientation, so the
  // stops are those for the present layout.
  std::vector<graphics::GradientStop> Stopps() {
    const Ref<Farbbahn>& bahn = S->Farbbahnteil();
    return bahn->Pinsel(bahn->Band(), S->Orientation() == Orientation::Vertical)->Stops();
  }
};

TEST(ColorSlider, StandardUndTeile) {
  Regler r;
  EXPECT_EQ(r.S->ColorComponent(), ColorComponent::Hue);
  EXPECT_EQ(r.S->Minimum(), 0);
  EXPECT_EQ(r.S->Maximum(), 359);
  EXPECT_EQ(r.S->SmallChange(), 1);
  EXPECT_EQ(r.S->LargeChange(), 10);
  ASSERT_TRUE(r.S->Farbbahnteil());
  ASSERT_TRUE(r.S->Slider::Bahnteil());
  // The strip must let the pointer through, otherwise it could take the press meant for the thumb.
  EXPECT_FALSE(r.S->Farbbahnteil()->IsHitTestVisible());
  // The band is 12 thick and centred across the slider: (40 - 12) / 2 = 14.
  EXPECT_EQ(r.S->Farbbahnteil()->Band(), (graphics::Rect{0, 14, 200, 12}));
  EXPECT_EQ(r.S->Slider::Bahnteil()->Thumb()->Width(), 20);
  EXPECT_ANY_THROW(r.S->SetColorComponent(static_cast<ColorComponent>(7)));
}

// The first two cases differ only in alphaVoll: forced, the 0x80 of the colour becomes 255 at both
// ends; not forced, it stays 0x80. For the alpha channel the flag changes nothing, since alpha
// itself runs from 0 to 255 there.
TEST(ColorSlider, Endfarben) {
  struct Fall {
    ColorComponent kanal;
    Color farbe;
    bool alphaVoll;
    Color anfang, ende;
  } faelle[] = {
      {ColorComponent::Red, {0x80, 255, 0, 0}, true, {255, 0, 0, 0}, {255, 255, 0, 0}},
      {ColorComponent::Red, {0x80, 255, 0, 0}, false, {0x80, 0, 0, 0}, {0x80, 255, 0, 0}},
      {ColorComponent::Alpha, {0x80, 0, 0, 255}, true, {0, 0, 0, 255}, {255, 0, 0, 255}},
      {ColorComponent::Green, {255, 10, 20, 30}, true, {255, 10, 0, 30}, {255, 10, 255, 30}},
      {ColorComponent::Value, {255, 255, 0, 0}, true, {255, 0, 0, 0}, {255, 255, 0, 0}},
      {ColorComponent::Saturation, {255, 255, 0, 0}, true, {255, 255, 255, 255}, {255, 255, 0, 0}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(static_cast<int>(f.kanal));
    // A fresh slider for each case keeps channel, flag and colour of the previous one out.
    Regler r;
    r.S->SetColorComponent(f.kanal);
    r.S->SetIsAlphaMaxForced(f.alphaVoll);
    r.S->SetColor(f.farbe);
    EXPECT_EQ(r.S->Enden().first, f.anfang);
    EXPECT_EQ(r.S->Enden().second, f.ende);
    const auto stopps = r.Stopps();
    ASSERT_EQ(stopps.size(), 2u);
    EXPECT_EQ(stopps[0].Color, f.anfang);
    EXPECT_EQ(stopps[1].Color, f.ende);
  }
}

TEST(ColorSlider, FarbtonbahnGrau) {
  Regler r;
  // Grey has saturation 0. With saturation and value forced to the maximum the strip still shows
  // the full rainbow; without that, each hue at saturation 0 is the same grey, though the seven
  // stops remain.
  r.S->SetColor(Color{255, 128, 128, 128});
  const auto rein = r.Stopps();
  EXPECT_EQ(rein, Farbvorrat::Regenbogen()->Stops());
  r.S->SetIsSaturationValueMaxForced(false);
  const auto grau = r.Stopps();
  ASSERT_EQ(grau.size(), 7u);
  for (const auto& s : grau)
    EXPECT_EQ(s.Color, (Color{255, 128, 128, 128}));
  EXPECT_EQ(grau[6].Offset, 1);
  // Gleiche Grösse, Richtung und Enden: derselbe Pinsel.
  const auto* vorher = r.S->Farbbahnteil()->Pinsel(r.S->Farbbahnteil()->Band(), false).get();
  EXPECT_EQ(r.S->Farbbahnteil()->Pinsel(r.S->Farbbahnteil()->Band(), false).get(), vorher);
}

TEST(ColorSlider, KanalwechselOhneMeldung) {
  Regler r;
  r.S->SetColor(Color{255, 200, 100, 50});
  // Setting the colour reports as well, so the list is emptied to leave only what the channel
  // change might send.
  r.meldungen.clear();
  r.S->SetColorComponent(ColorComponent::Red);
  EXPECT_EQ(r.S->Minimum(), 0);
  EXPECT_EQ(r.S->Maximum(), 255);
  EXPECT_EQ(r.S->SmallChange(), 1);
  EXPECT_EQ(r.S->LargeChange(), 10);
  // The value jumps from hue 20 to red 200 along with the new range. That jump must not be taken
  // for an edit, or it would write into the colour and report.
  EXPECT_EQ(r.S->Value(), 200);
  EXPECT_EQ(r.S->Color(), (Color{255, 200, 100, 50}));
  EXPECT_TRUE(r.meldungen.empty());
  // Ein neuer Wert ändert die Farbe und meldet einmal.
  r.S->SetValue(10.0);
  EXPECT_EQ(r.S->Color(), (Color{255, 10, 100, 50}));
  ASSERT_EQ(r.meldungen.size(), 1u);
  EXPECT_EQ(r.meldungen[0].OldColor, (Color{255, 200, 100, 50}));
  // Eine neue Farbe führt den Wert nach.
  r.S->SetColor(Color{255, 77, 0, 0});
  EXPECT_EQ(r.S->Value(), 77);
  // The colour change moves the value from 10 to 77, and this follow-up must not send a second
  // message.
  EXPECT_EQ(r.meldungen.size(), 2u);
}

// At saturation 0 the RGB colour is a grey from which hue 210 cannot be recovered, so the slider
// has to carry the HSV value itself and change only the one component.
TEST(ColorSlider, SaettigungAufNullUndZurueck) {
  Regler r;
  r.S->SetColorComponent(ColorComponent::Saturation);
  r.S->SetHsvColor(HsvColor{1, 210, 0.6, 0.8});
  r.S->SetValue(0.0);
  EXPECT_EQ(r.S->HsvColor().H, 210);
  EXPECT_EQ(r.S->HsvColor().S, 0);
  r.S->SetValue(100.0);
  EXPECT_EQ(r.S->HsvColor(), (HsvColor{1, 210, 1, 0.8}));
  EXPECT_EQ(r.S->Color(), (HsvColor{1, 210, 1, 0.8}.ToColor()));
}

TEST(ColorSlider, SenkrechteDeckkraftbahn) {
  Regler r(true);
  // Fixed brushes for both kinds of cell make the pixel checks below independent of the theme.
  // Green can then come only from the second one, as the strip is blue.
  r.B.Wurzel->Resources().Setze(&ThemeFarben::Schachbrett1, Voll(255, 255, 255));
  r.B.Wurzel->Resources().Setze(&ThemeFarben::Schachbrett2, Voll(0, 200, 0));
  r.S->SetColorComponent(ColorComponent::Alpha);
  r.S->SetColor(Color{255, 0, 0, 255});
  r.B.Layout();
  const Ref<Farbbahn>& bahn = r.S->Farbbahnteil();
  const graphics::Rect band = bahn->Band();
  EXPECT_EQ(band, (graphics::Rect{14, 0, 12, 200}));
  const auto pinsel = bahn->Pinsel(band, true);
  EXPECT_EQ(pinsel->Stops()[0].Color.A, 0);
  EXPECT_EQ(pinsel->Stops()[1].Color.A, 255);
  // The gradient starts at the bottom, y = 200, and ends at the top, so opacity grows upwards.
  EXPECT_EQ(pinsel->StartPoint(), (graphics::Point{14, 200}));
  EXPECT_EQ(pinsel->EndPoint(), (graphics::Point{14, 0}));
  // Ganz oben ist die Bahn undurchsichtig blau, unten scheint das Schachbrett durch; daneben malt
  // das Schachbrett nichts.
  r.B.Fenster->Bild();
  const auto pixel = [&](int x, int y) { return r.B.Fenster->Pixel(x, y); };
  bool gruen = false;  // eine Zelle des zweiten Schachbrettpinsels
  // The band lies at x = 10 + 14 = 24 to 35 in the window. In these lowest 40 rows alpha is at
  // most about 0.2, so a green cell keeps about 200 × 0.8 = 160 and passes the limit of 150, while
  // white cells fail on their red.
  for (int y = 170; y < 210; ++y)
    for (int x = 24; x < 36; ++x) {
      const std::uint32_t p = pixel(x, y);
      gruen = gruen || (((p >> 16) & 0xFF) < 60 && ((p >> 8) & 0xFF) > 150);
    }
  EXPECT_TRUE(gruen);
  // Neben dem Band (unter dem Griff oben) bleibt der weisse Grund.
  for (int y = 40; y < 210; ++y) {
    // Columns 12 and 48 belong to the slider but lie outside the band, so a checkerboard painted
    // over the whole area would show here.
    EXPECT_EQ(pixel(12, y), 0xFFFFFFFFu) << y;
    EXPECT_EQ(pixel(48, y), 0xFFFFFFFFu) << y;
  }
}

TEST(ColorSlider, GriffZiehen) {
  Regler r;
  r.S->SetColorComponent(ColorComponent::Red);
  r.S->SetColor(Color{255, 0, 0, 0});
  const Ref<Thumb>& griff = r.S->Slider::Bahnteil()->Thumb();
  // The pointer helpers take root coordinates, so the thumb's centre is converted first.
  const graphics::Point mitte =
      griff->LokalZuWurzel().Transform(graphics::Point{griff->Lage().Width / 2, griff->Lage().Height / 2});
  r.B.Drueck(mitte.X, mitte.Y);
  // The thumb is 20 wide on a length of 200, which leaves 180 of travel. Moving 90 is about half
  // of it, near 128, and the check asks only for more than 100.
  r.B.Beweg(mitte.X + 90, mitte.Y);
  r.B.Lass(mitte.X + 90, mitte.Y);
  EXPECT_GT(r.S->Color().R, 100);
  EXPECT_EQ(r.S->Color().R, static_cast<int>(std::round(r.S->Value())));
  EXPECT_FALSE(r.meldungen.empty());
}

// Percentages are rounded: red 255 with green and blue 128 has saturation 127 / 255 = 0.498,
// spoken as 50 %, and alpha 128 / 255 = 0.502 is 50 % too. No window is needed for the text.
TEST(ColorSlider, Wertetext) {
  struct Fall {
    ColorComponent kanal;
    Color farbe;
    const char* text;
  } faelle[] = {
      {ColorComponent::Hue, {255, 0, 255, 0}, "Farbton 120°"},
      {ColorComponent::Saturation, {255, 255, 128, 128}, "Sättigung 50 %"},
      {ColorComponent::Value, {255, 0, 0, 0}, "Helligkeit 0 %"},
      {ColorComponent::Alpha, {128, 0, 0, 0}, "Deckkraft 50 %"},
      {ColorComponent::Red, {255, 12, 0, 0}, "Rot 12"},
      {ColorComponent::Green, {255, 0, 255, 0}, "Grün 255"},
      {ColorComponent::Blue, {255, 0, 0, 7}, "Blau 7"},
  };
  for (const Fall& f : faelle) {
    auto s = Neu<ColorSlider>();
    s->SetColorComponent(f.kanal);
    s->SetColor(f.farbe);
    EXPECT_EQ(s->Wertetext(), f.text);
  }
}

}  // namespace
}  // namespace velmor::ui::test

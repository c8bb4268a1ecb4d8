// Goldbilder der Bereichssteuerelemente durch den Rasterisierer: Schieberegler mit Teilstrichen,
// Bildlaufleisten mit einem geerbten Vordergrund in beiden Richtungen, Bereichsregler (beide
// Richtungen, Teilstriche, gesperrt), Fortschrittsbalken und -ringe (bestimmt, laufend, still, inaktiv), im
// Testfenster gezeichnet und Pixelwort für Pixelwort mit PNG-Dateien unter tests/data/gold verglichen
// (gelesen mit dem eigenen Decoder). VELMOR_GOLD_NEU=1 schreibt die Bilder neu.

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
#include "ui/controls/basic/ProgressBar.h"
#include "ui/controls/basic/ProgressRing.h"
#include "ui/controls/basic/RangeSlider.h"
#include "ui/controls/basic/ScrollBar.h"
#include "ui/controls/basic/Slider.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/Animation.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/tests/Goldbild.h"
#include "ui/core/tests/Testfenster.h"
#include "ui/layout/Canvas.h"

namespace velmor::ui::test {
namespace {

// Builds each scene as a small element tree on a canvas, lays it out in a test window of the
// scene's size, draws it and compares the frame with the gold image stored under the scene's name.
// Szenen supplies the data, and each builder runs only inside the test loop, so every scene starts
// with new controls. AufLeinwand wraps one control in its own canvas, while Legen puts several on
// a shared one. Scenes with tick times also move the window's input manager forward, with a layout
// after each tick, before the frame is drawn.
PinselRef Voll(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(255, r, g, b));
}

struct Szene {
  // The name is both the trace label of a failure and the key of the gold image, so renaming a
  // scene detaches it from its stored picture.
  std::string name;
  // Used for the window and for the layout alike; the two must agree for the picture to show the
  // whole scene.
  std::int32_t breite, hoehe;
  std::function<Ref<UIElement>()> baue;
  // Bildzeiten, zu denen die Eingabeverwaltung vor dem Bild taktet (für laufende Anzeigen).
  std::vector<std::int64_t> takte = {};
};

// Das Element auf einer Leinwand, die den Vordergrund vererbt.
Ref<UIElement> AufLeinwand(const Ref<FrameworkElement>& e, double x, double y, double b, double h) {
  auto wurzel = Neu<Canvas>();
  // The brush is set on the canvas and not on the control, so the picture depends on the control
  // inheriting its foreground.
  TextElement::SetForeground(*wurzel, Voll(30, 90, 200));
  e->SetWidth(b);
  e->SetHeight(h);
  Canvas::SetLeft(e.get(), x);
  Canvas::SetTop(e.get(), y);
  wurzel->FuegeHinzu(e);
  return wurzel;
}

// Places an element like AufLeinwand, but on a canvas the caller already has, so that several
// controls can share its foreground and resources.
void Legen(const Ref<Canvas>& wurzel, const Ref<FrameworkElement>& e, double x, double y, double b,
           double h) {
  e->SetWidth(b);
  e->SetHeight(h);
  Canvas::SetLeft(e.get(), x);
  Canvas::SetTop(e.get(), y);
  wurzel->FuegeHinzu(e);
}

std::vector<Szene> Szenen() {
  return {
      {"regler_waagrecht_striche", 120, 32,
       [] {
         auto s = Neu<Slider>();
         s->SetTickPlacement(TickPlacement::Both);
         s->SetValue(3);
         // The window size follows from this placement: 112 plus a margin of 4 on both sides gives
         // 120, and 24 plus 8 gives 32.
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
         // The value equals the maximum, so this picture covers the end of the range, while the
         // vertical bar above stands at 100 of 300.
         l->SetValue(50);
         l->SetCornerRadius(ui::CornerRadius{3, 3, 3, 3});
         auto wurzel = AufLeinwand(l, 4, 4, 112, 16);
         // Ohne Vordergrund nimmt der Griff sein Grau.
         TextElement::SetForeground(*wurzel, nullptr);
         return wurzel;
       }},
      {"bereich_waagrecht_striche", 120, 40,
       [] {
         auto r = Neu<RangeSlider>();
         r->SetTickPlacement(TickPlacement::Both);
         r->SetTickFrequency(10);
         r->SetLowerValue(20);
         r->SetUpperValue(70);
         r->SetBackground(Voll(210, 210, 210));
         return AufLeinwand(r, 4, 4, 112, 32);
       }},
      {"bereich_senkrecht_aus", 60, 120,
       [] {
         auto wurzel = Neu<Canvas>();
         TextElement::SetForeground(*wurzel, Voll(30, 90, 200));
         wurzel->Resources().Setze(&ThemeFarben::BereichsreglerSpurAus, Voll(170, 170, 170));
         // Senkrecht liegt Minimum unten; der zweite ist gesperrt und umgekehrt.
         for (int i = 0; i < 2; ++i) {
           auto r = Neu<RangeSlider>();
           r->SetOrientation(Orientation::Vertical);
           r->SetTickPlacement(TickPlacement::TopLeft);
           r->SetTickFrequency(25);
           r->SetLowerValue(10);
           // Neither 10 nor 60 is a multiple of the tick frequency 25, unlike the scene before,
           // where 20 and 70 both fit its frequency of 10.
           r->SetUpperValue(60);
           r->SetBackground(Voll(210, 210, 210));
           if (i == 1) {
             r->SetIsEnabled(false);
             r->SetIsDirectionReversed(true);
           }
           // The sliders start at x = 4 and x = 34 and are 22 wide, so they cover 4 to 26 and 34
           // to 56 and do not overlap in the 60 wide window.
           Legen(wurzel, r, 4 + 30 * i, 4, 22, 112);
         }
         return wurzel;
       }},
      {"fortschritt_balken",
       120,
       40,
       [] {
         auto wurzel = Neu<Canvas>();
         TextElement::SetForeground(*wurzel, Voll(30, 90, 200));
         auto bestimmt = Neu<ProgressBar>();
         bestimmt->SetValue(35);
         bestimmt->SetCornerRadius(ui::CornerRadius{2, 2, 2, 2});
         Legen(wurzel, bestimmt, 4, 4, 112, 8);
         // Unbestimmt nach einer Viertelrunde: das Segment ragt links über die Bahn hinaus.
         auto unbestimmt = Neu<ProgressBar>();
         unbestimmt->SetIsIndeterminate(true);
         unbestimmt->SetBackground(Voll(220, 220, 220));
         Legen(wurzel, unbestimmt, 4, 20, 112, 8);
         return wurzel;
       },
       {0, 500}},
      {"fortschritt_ring",
       150,
       40,
       [] {
         auto wurzel = Neu<Canvas>();
         TextElement::SetForeground(*wurzel, Voll(30, 90, 200));
         auto wert = Neu<ProgressRing>();
         // Has to be switched off here: the next ring never sets it and still runs, so running is
         // the default.
         wert->SetIsIndeterminate(false);
         wert->SetValue(62.5);
         Legen(wurzel, wert, 4, 4, 32, 32);
         auto laufend = Neu<ProgressRing>();
         laufend->SetBackground(Voll(220, 220, 220));
         Legen(wurzel, laufend, 40, 4, 32, 32);
         auto still = Neu<ProgressRing>();
         // Reduced motion is set on this ring alone, so its neighbours still move with the same
         // ticks and one picture shows both behaviours.
         Bewegung::SetReduziert(still.get(), true);
         Legen(wurzel, still, 76, 4, 32, 32);
         auto inaktiv = Neu<ProgressRing>();
         inaktiv->SetIsActive(false);
         Legen(wurzel, inaktiv, 112, 4, 32, 32);
         return wurzel;
       },
       {0, 700}},
  };
}

// One test covers the whole list. A failing ASSERT leaves the function, so the scenes after it are
// not compared in that run.
TEST(Bereichsbilder, GleichIhremGoldbild) {
  for (const Szene& s : Szenen()) {
    SCOPED_TRACE(s.name);
    const Ref<UIElement> wurzel = s.baue();
    Testfenster fenster(wurzel, s.breite, s.hoehe);
    // Wie im Fenster gibt es die Eingabeverwaltung schon beim ersten Layout.
    if (!s.takte.empty())
      fenster.Eingabe();
    ASSERT_TRUE(LayoutManager::Aktualisiere(wurzel.get(), s.breite, s.hoehe));
    // With the times 0 and 500 the loop ticks and lays out twice, yet only the state after 500 is
    // drawn, because the frame comes after the loop. Scenes without times skip it.
    for (const std::int64_t zeit : s.takte) {
      fenster.Eingabe().Takt(zeit);
      ASSERT_TRUE(LayoutManager::Aktualisiere(wurzel.get(), s.breite, s.hoehe));
    }
    fenster.Bild();
    VergleicheMitGold(s.name, fenster);
  }
}

}  // namespace
}  // namespace velmor::ui::test

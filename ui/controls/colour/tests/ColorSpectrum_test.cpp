// Die Farbfläche im Testfenster: Zeigerstellen zu Farben für die drei Kästen und das Rad (auch
// ausserhalb und jenseits der Kanten, die Farben gegen colorsys aus Debians python3 geprüft), Fang
// nur mit der linken Taste, die Tastentafel, Schwarz behält Farbton und Sättigung, eigene
// Argumente für verschachtelte Meldungen und der gesprochene Wert.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/Fehler.h"
#include "ui/controls/basic/tests/Baukasten.h"
#include "ui/controls/colour/ColorSpectrum.h"
#include "ui/core/Anwendung.h"
#include "ui/core/Standardtexte.h"

namespace velmor::ui::test {
namespace {

using graphics::Color;
using graphics::HsvColor;

// Runs a script through the shell and returns what it prints. The script is put between single
// quotes, so it must not contain one itself. If popen gives no stream, the loop is skipped and the
// result is empty; unique_ptr then does not call pclose either.
std::string Python(const std::string& skript) {
  const std::string befehl = "/usr/bin/python3 -c '" + skript + "'";
  std::unique_ptr<FILE, int (*)(FILE*)> rohr(popen(befehl.c_str(), "r"), pclose);
  std::string aus;
  char puffer[4096];
  size_t n;
  // fread may deliver less than a full buffer, so only the n bytes read are appended, until a read
  // gives 0.
  while (rohr && (n = fread(puffer, 1, sizeof puffer, rohr.get())) > 0)
    aus.append(puffer, n);
  return aus;
}

// Eine Fläche von 200 × 100 an (10, 10).
struct Flaeche {
  // The surface covers x 10 to 210 and y 10 to 110 in the window, with its centre at (110, 60).
  // The tests' pointer positions are all window coordinates, so the offset of 10 has to be taken
  // off when working out a case.
  Baukasten B{300, 200};
  Ref<ColorSpectrum> S = Neu<ColorSpectrum>();
  std::vector<ColorChangedEventArgs> meldungen;
  base::Abonnement abo;
  Flaeche() {
    B.Fenster->Eingabe();
    B.Lege(S, 10, 10, 200, 100);
    abo = S->ColorChanged().Abonniere(
        [this](VelmorObject&, const ColorChangedEventArgs& a) { meldungen.push_back(a); });
  }
};

TEST(ColorSpectrum, Standardwerte) {
  auto s = Neu<ColorSpectrum>();
  EXPECT_EQ(s->Color(), (Color{255, 255, 255, 255}));
  // White leaves the hue undefined; it reads as 0, with saturation 0 and value 1.
  EXPECT_EQ(s->HsvColor(), (HsvColor{1, 0, 0, 1}));
  EXPECT_EQ(s->FlowDirection(), FlowDirection::LeftToRight);
  EXPECT_TRUE(s->GetValue(UIElement::FocusableProperty));
  EXPECT_EQ(s->AutomationDaten().Rolle(), AutomationRolle::Schieberegler);
  // The casts make values outside the enumerators, which the setters must refuse by throwing.
  EXPECT_ANY_THROW(s->SetComponents(static_cast<ColorSpectrumComponents>(3)));
  EXPECT_ANY_THROW(s->SetShape(static_cast<ColorSpectrumShape>(2)));
  EXPECT_EQ(s->Shape(), ColorSpectrumShape::Box);
}

// In the box x maps to (x - 10) / 200 and y to 1 - (y - 10) / 100, both clamped to 0 to 1. So
// (110, 35) gives saturation 0.5 and value 0.75, and on a hue axis x = 60 gives 0.25 × 360 = 90.
// The right edge stops at 359.999, because 360 would be the same red as 0 at the left edge.
TEST(ColorSpectrum, ZeigerZuFarben) {
  struct Fall {
    ColorSpectrumShape form;
    ColorSpectrumComponents achsen;
    HsvColor vorher;
    double x, y;  // im Fenster
    // Expected result. On the wheel the distance from the centre divided by 50 is the saturation,
    // capped at 1, and the angle runs anticlockwise from the right: (135, 60) gives hue 0 and
    // saturation 0.5, while (210, 160) lies to the lower right at 315, too far out and so at
    // saturation 1. The exact centre has no angle and gives hue 0, even though the hue was 90
    // before. The value is not touched on the wheel.
    double h, s, v;
  } faelle[] = {
      // Kasten Sättigung × Helligkeit, der Farbton bleibt.
      {ColorSpectrumShape::Box,
       ColorSpectrumComponents::SaturationValue,
       {1, 200, 0, 1},
       110,
       35,
       200,
       0.5,
       0.75},
      {ColorSpectrumShape::Box, ColorSpectrumComponents::SaturationValue, {1, 200, 0, 1}, 10, 110, 200, 0, 0},
      {ColorSpectrumShape::Box, ColorSpectrumComponents::SaturationValue, {1, 30, 0, 1}, 500, -40, 30, 1, 1},
      // Farbton × Sättigung, die Helligkeit bleibt; jenseits der rechten Kante 359,999.
      {ColorSpectrumShape::Box, ColorSpectrumComponents::HueSaturation, {1, 0, 0, 0.5}, 60, 60, 90, 0.5, 0.5},
      {ColorSpectrumShape::Box,
       ColorSpectrumComponents::HueSaturation,
       {1, 0, 0, 0.5},
       900,
       10,
       359.999,
       1,
       0.5},
      // Farbton × Helligkeit, die Sättigung bleibt.
      {ColorSpectrumShape::Box, ColorSpectrumComponents::HueValue, {1, 0, 0.8, 1}, 160, 85, 270, 0.8, 0.25},
      {ColorSpectrumShape::Box, ColorSpectrumComponents::HueValue, {1, 0, 0.8, 1}, 210, 10, 359.999, 0.8, 1},
      {ColorSpectrumShape::Box, ColorSpectrumComponents::HueValue, {1, 0, 0.8, 1}, -5, 200, 0, 0.8, 0},
      // Das Rad: Mitte (110, 60), Halbmesser 50; Mitte, Rand, ausserhalb.
      {ColorSpectrumShape::Ring,
       ColorSpectrumComponents::SaturationValue,
       {1, 90, 0.5, 0.7},
       110,
       60,
       0,
       0,
       0.7},
      {ColorSpectrumShape::Ring,
       ColorSpectrumComponents::SaturationValue,
       {1, 0, 0, 0.7},
       135,
       60,
       0,
       0.5,
       0.7},
      {ColorSpectrumShape::Ring, ColorSpectrumComponents::SaturationValue, {1, 0, 0, 1}, 110, 10, 90, 1, 1},
      {ColorSpectrumShape::Ring, ColorSpectrumComponents::SaturationValue, {1, 0, 0, 1}, 10, 60, 180, 1, 1},
      {ColorSpectrumShape::Ring,
       ColorSpectrumComponents::SaturationValue,
       {1, 0, 0, 1},
       110,
       85,
       270,
       0.5,
       1},
      {ColorSpectrumShape::Ring, ColorSpectrumComponents::SaturationValue, {1, 0, 0, 1}, 210, 160, 315, 1, 1},
  };
  // One line per case is gathered into a single script, so Python starts only once.
  std::ostringstream skript;
  skript << "import colorsys\n";
  std::vector<Color> farben;
  for (const Fall& f : faelle) {
    Flaeche t;
    t.S->SetShape(f.form);
    t.S->SetComponents(f.achsen);
    t.S->SetHsvColor(f.vorher);
    // Gedrückt in der Mitte, gezogen an die Stelle: ausserhalb zählt der Fang.
    t.B.Drueck(110, 60);
    t.B.Beweg(f.x, f.y);
    t.B.Lass(f.x, f.y);
    const HsvColor h = t.S->HsvColor();
    SCOPED_TRACE(testing::Message() << f.x << "," << f.y);
    EXPECT_NEAR(h.H, f.h, 1e-9);
    EXPECT_NEAR(h.S, f.s, 1e-9);
    EXPECT_NEAR(h.V, f.v, 1e-9);
    farben.push_back(t.S->Color());
    // The expected HSV goes into the script, not the measured one, so the RGB check does not
    // depend on the surface's own result. colorsys wants the hue from 0 to 1, hence the division
    // by 360.
    skript << "print(*[round(c*255) for c in colorsys.hsv_to_rgb(" << f.h / 360 << "," << f.s << "," << f.v
           << ")])\n";
  }
  std::istringstream aus(Python(skript.str()));
  // The output is read in the order of the cases, three numbers each. A difference of 1 is allowed
  // because the two sides may round a channel differently.
  for (const Color& c : farben) {
    int r = -1, g = -1, b = -1;
    aus >> r >> g >> b;
    EXPECT_NEAR(c.R, r, 1);
    EXPECT_NEAR(c.G, g, 1);
    EXPECT_NEAR(c.B, b, 1);
  }
}

TEST(ColorSpectrum, ZiehenMitFangUndNurLinks) {
  Flaeche t;
  t.B.Drueck(60, 60);
  EXPECT_TRUE(t.S->Gefangen());
  EXPECT_TRUE(t.S->GetValue(UIElement::IsFocusedProperty));
  // The press has already moved the colour to saturation 0.25 and value 0.5, so the messages are
  // counted from here to measure the drag alone.
  const std::size_t n = t.meldungen.size();
  t.B.Beweg(400, 150);  // ausserhalb: an die Ecke geklemmt
  EXPECT_EQ(t.S->HsvColor().S, 1);
  EXPECT_EQ(t.S->HsvColor().V, 0);
  // Saturation and value change together in this one move, yet only one message may go out.
  EXPECT_EQ(t.meldungen.size(), n + 1);
  t.B.Lass(400, 150);
  EXPECT_FALSE(t.S->Gefangen());
  // The capture has ended, so moving back over the surface must not pick a colour: saturation
  // would otherwise return to 0.25.
  t.B.Beweg(60, 60);
  EXPECT_EQ(t.S->HsvColor().S, 1);

  // Rechte Taste, gesperrte Fläche: kein Fang, keine Farbe.
  Flaeche r;
  const HsvColor vorher = r.S->HsvColor();
  r.B.Sende(Zeig(EingabeArt::ZeigerGedrueckt, 60, 60, 1, ZeigerArt::Maus, ZeigerTasten::Rechts,
                 ZeigerTasten::Rechts));
  EXPECT_FALSE(r.S->Gefangen());
  EXPECT_EQ(r.S->HsvColor(), vorher);
  // The right button is let go before the next part, so that the press on the disabled surface
  // starts with no button held.
  r.B.Sende(Zeig(EingabeArt::ZeigerLosgelassen, 60, 60, 1, ZeigerArt::Maus, ZeigerTasten::Keine,
                 ZeigerTasten::Rechts));
  r.S->SetIsEnabled(false);
  r.B.Drueck(60, 60);
  EXPECT_FALSE(r.S->Gefangen());
  EXPECT_EQ(r.S->HsvColor(), vorher);
  EXPECT_TRUE(r.meldungen.empty());
}

// An arrow moves to the next whole percent or degree: 0.333 becomes 0.34 and 0.125 becomes 0.14,
// which fits rounding to 33 and 13 percent before adding 1. With Control the step is 10. Results
// stop at the ends and do not wrap: hue 355 plus 10 stays at 359, and 5 minus 10 at 0. Left,
// Right, Home and End act on the horizontal axis, Up and Down on the vertical one; on the wheel
// these are hue and saturation.
TEST(ColorSpectrum, Tastentafel) {
  struct Fall {
    ColorSpectrumShape form;
    ColorSpectrumComponents achsen;
    HsvColor vorher;
    Key taste;
    ModifierKeys mod;
    // Whether the key counts as handled, which is separate from a change: Left at saturation 0
    // changes nothing but is still handled. Arrows with Shift or Alt and unrelated keys stay
    // unhandled, leaving them to others.
    bool behandelt;
    HsvColor nachher;
  } faelle[] = {
      {ColorSpectrumShape::Box,
       ColorSpectrumComponents::SaturationValue,
       {1, 10, 0.95, 0.5},
       Key::Right,
       ModifierKeys::Control,
       true,
       {1, 10, 1, 0.5}},
      {ColorSpectrumShape::Box,
       ColorSpectrumComponents::SaturationValue,
       {1, 10, 0, 0.5},
       Key::Left,
       ModifierKeys::None,
       true,
       {1, 10, 0, 0.5}},
      {ColorSpectrumShape::Box,
       ColorSpectrumComponents::SaturationValue,
       {1, 10, 0.333, 0.5},
       Key::Right,
       ModifierKeys::None,
       true,
       {1, 10, 0.34, 0.5}},
      {ColorSpectrumShape::Box,
       ColorSpectrumComponents::SaturationValue,
       {1, 10, 0.3, 0.125},
       Key::Up,
       ModifierKeys::None,
       true,
       {1, 10, 0.3, 0.14}},
      {ColorSpectrumShape::Box,
       ColorSpectrumComponents::SaturationValue,
       {1, 10, 0.3, 0.5},
       Key::Down,
       ModifierKeys::Control,
       true,
       {1, 10, 0.3, 0.4}},
      {ColorSpectrumShape::Box,
       ColorSpectrumComponents::SaturationValue,
       {1, 10, 0.3, 0.5},
       Key::Home,
       ModifierKeys::None,
       true,
       {1, 10, 0, 0.5}},
      {ColorSpectrumShape::Box,
       ColorSpectrumComponents::SaturationValue,
       {1, 10, 0.3, 0.5},
       Key::End,
       ModifierKeys::None,
       true,
       {1, 10, 1, 0.5}},
      {ColorSpectrumShape::Ring,
       ColorSpectrumComponents::SaturationValue,
       {1, 10, 0.3, 0.5},
       Key::End,
       ModifierKeys::None,
       true,
       {1, 359, 0.3, 0.5}},
      {ColorSpectrumShape::Ring,
       ColorSpectrumComponents::SaturationValue,
       {1, 355, 0.3, 0.5},
       Key::Right,
       ModifierKeys::Control,
       true,
       {1, 359, 0.3, 0.5}},
      {ColorSpectrumShape::Ring,
       ColorSpectrumComponents::SaturationValue,
       {1, 5, 0.3, 0.5},
       Key::Left,
       ModifierKeys::Control,
       true,
       {1, 0, 0.3, 0.5}},
      {ColorSpectrumShape::Ring,
       ColorSpectrumComponents::SaturationValue,
       {1, 5, 0.3, 0.5},
       Key::Up,
       ModifierKeys::None,
       true,
       {1, 5, 0.31, 0.5}},
      {ColorSpectrumShape::Box,
       ColorSpectrumComponents::HueSaturation,
       {1, 5, 0.3, 0.5},
       Key::Down,
       ModifierKeys::None,
       true,
       {1, 5, 0.29, 0.5}},
      {ColorSpectrumShape::Box,
       ColorSpectrumComponents::HueValue,
       {1, 5, 0.3, 0.5},
       Key::Up,
       ModifierKeys::None,
       true,
       {1, 5, 0.3, 0.51}},
      {ColorSpectrumShape::Box,
       ColorSpectrumComponents::HueValue,
       {1, 5, 0.3, 0.5},
       Key::Home,
       ModifierKeys::None,
       true,
       {1, 0, 0.3, 0.5}},
      {ColorSpectrumShape::Box,
       ColorSpectrumComponents::HueValue,
       {1, 5, 0.3, 0.5},
       Key::Right,
       ModifierKeys::Shift,
       false,
       {1, 5, 0.3, 0.5}},
      {ColorSpectrumShape::Box,
       ColorSpectrumComponents::HueValue,
       {1, 5, 0.3, 0.5},
       Key::Right,
       ModifierKeys::Alt,
       false,
       {1, 5, 0.3, 0.5}},
      {ColorSpectrumShape::Box,
       ColorSpectrumComponents::HueValue,
       {1, 5, 0.3, 0.5},
       Key::A,
       ModifierKeys::None,
       false,
       {1, 5, 0.3, 0.5}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(f.taste) << " " << f.vorher);
    Flaeche t;
    t.S->SetShape(f.form);
    t.S->SetComponents(f.achsen);
    t.S->SetHsvColor(f.vorher);
    // Key presses go to the focused element, so the surface needs the focus first.
    t.S->Focus();
    bool behandelt = false;
    auto h = RoutedEventHandler<KeyEventArgs>([&](VelmorObject&, KeyEventArgs& e) { behandelt = e.Handled; });
    // The last argument makes the root's handler run for events already marked as handled. Without
    // it the handled cases would never be seen here and behandelt would stay false.
    t.B.Wurzel->AddHandler(UIElement::KeyDownEvent, h, true);
    t.B.Tippe(f.taste, f.mod);
    EXPECT_EQ(behandelt, f.behandelt);
    const HsvColor n = t.S->HsvColor();
    EXPECT_NEAR(n.H, f.nachher.H, 1e-12);
    EXPECT_NEAR(n.S, f.nachher.S, 1e-12);
    EXPECT_NEAR(n.V, f.nachher.V, 1e-12);
  }
  // Gesperrt nimmt die Fläche keine Taste.
  Flaeche t;
  // The focus is set while the surface is still enabled, so that being disabled is what stops the
  // key. End would otherwise raise the saturation from 0 to 1.
  t.S->Focus();
  t.S->SetIsEnabled(false);
  t.B.Tippe(Key::End);
  EXPECT_EQ(t.S->HsvColor().S, 0);
}

// Black in RGB holds neither hue nor saturation. The surface keeps both from before and sets only
// the value to 0, so that raising the value with Control and Up leads back to the green of hue 120
// and not to a grey.
TEST(ColorSpectrum, SchwarzBehaeltFarbtonUndSaettigung) {
  Flaeche t;
  t.S->SetHsvColor(HsvColor{1, 120, 0.8, 0.9});
  t.S->SetColor(Color{255, 0, 0, 0});
  EXPECT_EQ(t.S->HsvColor(), (HsvColor{1, 120, 0.8, 0}));
  t.S->Focus();
  t.B.Tippe(Key::Up, ModifierKeys::Control);
  EXPECT_EQ(t.S->HsvColor(), (HsvColor{1, 120, 0.8, 0.1}));
  EXPECT_EQ(t.S->Color(), (HsvColor{1, 120, 0.8, 0.1}.ToColor()));
}

// The handler sets another colour from within the first message, so two messages overlap. The
// inner one must get its own argument object, since writing into the shared one would change what
// the outer handler is still reading.
TEST(ColorSpectrum, MeldungenMitGeteiltemUndEigenemArgument) {
  auto s = Neu<ColorSpectrum>();
  std::vector<const ColorChangedEventArgs*> gesehen;
  std::vector<Color> innenAlt;
  int tiefe = 0;
  base::Abonnement abo = s->ColorChanged().Abonniere([&](VelmorObject&, const ColorChangedEventArgs& a) {
    // Only the addresses are kept, for comparison; the objects are not read through them later.
    gesehen.push_back(&a);
    // The old depth is 0 only in the outermost call, so the nested message does not set a colour
    // again and the recursion ends after one level.
    if (tiefe++ == 0) {
      const Color vorher = a.NewColor;
      s->SetColor(Color{255, 0, 0, 255});
      // Das äussere Argument bleibt, wie es war.
      innenAlt.push_back(a.NewColor);
      EXPECT_EQ(a.NewColor, vorher);
    }
    --tiefe;
  });
  s->SetColor(Color{255, 255, 0, 0});
  ASSERT_EQ(gesehen.size(), 2u);
  EXPECT_NE(gesehen[0], gesehen[1]);
  s->SetColor(Color{255, 0, 255, 0});
  // The second change also produces two messages, so index 2 is its outer one. It uses the same
  // object as the first outer message, which is free again by then.
  EXPECT_EQ(gesehen[2], gesehen[0]);  // wiederverwendet
  // HsvColor setzt Color und meldet einmal.
  gesehen.clear();
  // Starting at depth 1 keeps the handler from setting blue again, so that just the message from
  // SetHsvColor is counted and the colour stays red.
  tiefe = 1;
  s->SetHsvColor(HsvColor{1, 0, 1, 1});
  EXPECT_EQ(gesehen.size(), 1u);
  EXPECT_EQ(s->Color(), (Color{255, 255, 0, 0}));
}

// An exception from a colour handler must not leave the setter. It goes to the application-wide
// event instead, where the handler here marks it as handled, and the new colour stays in place.
TEST(ColorSpectrum, FehlerEinesHandlersBleibtDrin) {
  auto s = Neu<ColorSpectrum>();
  int gemeldet = 0;
  base::Abonnement senke = Anwendung::UnhandledException().Abonniere([&](UnbehandelteAusnahmeEventArgs& e) {
    ++gemeldet;
    e.Handled = true;
  });
  base::Abonnement abo = s->ColorChanged().Abonniere(
      [](VelmorObject&, const ColorChangedEventArgs&) { throw base::UngueltigeOperationFehler("kaputt"); });
  EXPECT_NO_THROW(s->SetColor(Color{255, 1, 2, 3}));
  EXPECT_EQ(gemeldet, 1);
  EXPECT_EQ(s->Color(), (Color{255, 1, 2, 3}));
  // Die Flaggen sind wieder unten: das nächste Argument ist wieder das geteilte.
  std::vector<const ColorChangedEventArgs*> gesehen;
  abo = s->ColorChanged().Abonniere(
      [&](VelmorObject&, const ColorChangedEventArgs& a) { gesehen.push_back(&a); });
  s->SetColor(Color{255, 4, 5, 6});
  s->SetColor(Color{255, 7, 8, 9});
  ASSERT_EQ(gesehen.size(), 2u);
  // Equal addresses show that the shared argument was released after the exception. Had it stayed
  // marked as in use, the surface would have gone on handing out separate ones.
  EXPECT_EQ(gesehen[0], gesehen[1]);
}

TEST(ColorSpectrum, Wertetext) {
  auto s = Neu<ColorSpectrum>();
  s->SetColor(Color{255, 0, 255, 0});
  EXPECT_EQ(s->Wertetext(), "Farbton 120, Sättigung 100 %, Helligkeit 100 %, Grün");
  // The check below compares only the beginning, since rfind from position 0 returns 0 just when
  // the text starts that way. The colour name after the last comma is left open.
  s->SetHsvColor(HsvColor{1, 200.5, 0.125, 0.5});
  // Hälften zur geraden Zahl: 200,5 wird 200, 12,5 wird 12.
  EXPECT_EQ(s->Wertetext().rfind("Farbton 200, Sättigung 12 %, Helligkeit 50 %, ", 0), 0u) << s->Wertetext();
}

// The input is treated as in Farbvorrat::Abdunkeln: 0.5 × 255 = 127.5 rounds to 128, values
// outside 0 to 1 are clamped, and NaN gives alpha 0. Equal inputs return the same brush object.
TEST(ColorSpectrum, WeissVorrat) {
  EXPECT_EQ(ColorSpectrum::Weiss(0.5)->Color().A, 128);
  EXPECT_EQ(ColorSpectrum::Weiss(NAN)->Color().A, 0);
  EXPECT_EQ(ColorSpectrum::Weiss(-1)->Color().A, 0);
  EXPECT_EQ(ColorSpectrum::Weiss(7)->Color().A, 255);
  EXPECT_EQ(ColorSpectrum::Weiss(0.5).get(), ColorSpectrum::Weiss(0.5).get());
}

}  // namespace
}  // namespace velmor::ui::test

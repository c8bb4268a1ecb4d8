/*
 * Checks the calculations beneath the colour controls: setting and reading channels, hex text,
 * colour names, the default palette, and the shared brushes and geometries. Two tests compare
 * against Python's colorsys as an independent calculation; they send one script to python3 and
 * walk through its printed numbers in the same order as their own colours. The remaining tests use
 * fixed values, many of them at limits such as NaN, overflow or a rounding boundary. The
 * comparisons need /usr/bin/python3 on the machine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "base/Zufallsfolge.h"
#include "graphics/Brush.h"
#include "ui/controls/colour/Farbnamen.h"
#include "ui/controls/colour/Farbpalette.h"
#include "ui/controls/colour/Farbrechnung.h"
#include "ui/controls/colour/Farbvorrat.h"

namespace velmor::ui {
namespace {

using graphics::Color;
using graphics::HsvColor;

// Nine characters hold # and eight digits. The text is built from the returned length, so no
// terminating zero is needed.
std::string HexText(Color c, bool alpha) {
  char puffer[9];
  const int n = Farbrechnung::Hex(c, puffer, alpha);
  return std::string(puffer, static_cast<std::size_t>(n));
}

// Liest die Ausgabe eines Python-Skripts von Debians python3.
std::string Python(const std::string& skript) {
  // The script stands in single quotes for the shell and must therefore contain none itself.
  const std::string befehl = "/usr/bin/python3 -c '" + skript + "'";
  // The pointer closes the pipe on every way out. If popen fails it is null, the loop below
  // doesn't run and the result is empty, which makes the callers' sscanf assertions fail.
  std::unique_ptr<FILE, int (*)(FILE*)> rohr(popen(befehl.c_str(), "r"), pclose);
  std::string aus;
  char puffer[4096];
  size_t n;
  while (rohr && (n = fread(puffer, 1, sizeof puffer, rohr.get())) > 0)
    aus.append(puffer, n);
  return aus;
}

TEST(Farbrechnung, SetztKanaeleInIhrenGrenzen) {
  const Color rot{255, 200, 10, 10};
  const HsvColor hsv = HsvColor::FromColor(rot);
  // Channel values are clamped and rounded: 300 becomes 255, NaN becomes 0 and 127.5 rounds up to
  // 128.
  EXPECT_EQ(Farbrechnung::Setze(rot, ColorComponent::Red, hsv, 300).first.R, 255);
  EXPECT_EQ(Farbrechnung::Setze(rot, ColorComponent::Red, hsv, NAN).first.R, 0);
  EXPECT_EQ(Farbrechnung::Setze(rot, ColorComponent::Red, hsv, 127.5).first.R, 128);
  // Hue is clamped to 359 here and not wrapped round, otherwise 400 would give 40.
  EXPECT_EQ(Farbrechnung::Setze(rot, ColorComponent::Hue, hsv, 400).second.H, 359);
  // Saturation comes in as a percentage and is stored as a fraction, so 50 becomes 0.5.
  EXPECT_EQ(Farbrechnung::Setze(rot, ColorComponent::Saturation, hsv, 50).second.S, 0.5);
  EXPECT_EQ(Farbrechnung::Setze(rot, ColorComponent::Value, hsv, -5).second.V, 0);
  // Schwarz behält Farbton und Sättigung, die der Benutzer gewählt hatte.
  const Color schwarz{255, 0, 0, 0};
  // Black has no hue or saturation of its own. They are taken from the HSV form passed in, so 200
  // and 0.8 must come out again.
  const auto [farbe, form] = Farbrechnung::Setze(schwarz, ColorComponent::Red, HsvColor{1, 200, 0.8, 0}, 0);
  EXPECT_EQ(farbe, schwarz);
  EXPECT_EQ(form.H, 200);
  EXPECT_EQ(form.S, 0.8);
  // Grau behält den Farbton, die Sättigung wird 0.
  const auto grau = Farbrechnung::Mitgenommen(Color{255, 90, 90, 90}, 120, 0.7);
  EXPECT_EQ(grau.H, 120);
  EXPECT_EQ(grau.S, 0);
  // Die Deckkraft lässt Farbton, Sättigung und Helligkeit bitgenau stehen.
  const HsvColor krumm{1, 123.456789, 0.333333333, 0.777777777};
  // Opacity must not go through a conversion to bytes and back, which would disturb the uneven
  // decimals; hence the exact comparisons below.
  const auto halb = Farbrechnung::Setze(krumm.ToColor(), ColorComponent::Alpha, krumm, 128).second;
  EXPECT_EQ(halb.H, krumm.H);
  EXPECT_EQ(halb.S, krumm.S);
  EXPECT_EQ(halb.V, krumm.V);
  EXPECT_EQ(halb.A, 128 / 255.0);
  // Saturation is read from the HSV form, not from the bytes. The red colour itself has 0.95, the
  // form says 0.25, and 25 is expected.
  EXPECT_EQ(Farbrechnung::Lies(rot, ColorComponent::Saturation, HsvColor{1, 0, 0.25, 1}), 25);
  EXPECT_EQ(Farbrechnung::Lies(rot, ColorComponent::Green, hsv), 10);
  EXPECT_EQ(Farbrechnung::Bereich(ColorComponent::Hue), std::make_pair(0.0, 359.0));
}

TEST(Farbrechnung, HexText) {
  EXPECT_EQ(HexText(Color{255, 255, 0, 0}, false), "#FF0000");
  EXPECT_EQ(HexText(Color{0x80, 0x12, 0xAB, 0xEF}, true), "#8012ABEF");
  // With opacity nine characters are needed, so eight are too few and the result is 0. Without
  // opacity seven are enough.
  char acht[8];
  EXPECT_EQ(Farbrechnung::Hex(Color{}, acht, true), 0);
  EXPECT_EQ(Farbrechnung::Hex(Color{}, acht, false), 7);
}

// Die Kanäle zufälliger Farben gegen Pythons colorsys: die HSV-Form, die Setze liefert, und der
// Weg über Rot, Grün und Blau zurück.
TEST(Farbrechnung, KanaeleWiePythonsColorsys) {
  // A fixed seed gives the same 500 colours on each run, so a failure can be repeated.
  base::Zufallsfolge zufall(7);
  std::string liste;
  std::vector<Color> farben;
  for (int i = 0; i < 500; ++i) {
    // The shift keeps the top eight bits of a 64-bit number. Braced initialisers are evaluated
    // from left to right, so the channel order is fixed too.
    const Color c{255, static_cast<std::uint8_t>((zufall.Naechste() >> 56)),
                  static_cast<std::uint8_t>((zufall.Naechste() >> 56)),
                  static_cast<std::uint8_t>((zufall.Naechste() >> 56))};
    farben.push_back(c);
    // All colours go into one script, which avoids starting Python 500 times.
    liste += "(" + std::to_string(c.R) + "," + std::to_string(c.G) + "," + std::to_string(c.B) + "),";
  }
  const std::string aus =
      Python("import colorsys\nfor r,g,b in [" + liste +
             "]:\n h,s,v=colorsys.rgb_to_hsv(r/255,g/255,b/255)\n print(repr(h*360),repr(s),repr(v))");
  std::size_t pos = 0;
  for (const Color& c : farben) {
    double h, s, v;
    int gelesen = 0;
    // %n stores how many characters were read and doesn't count towards the result, so 3 is
    // expected. The next read starts at that position.
    ASSERT_EQ(sscanf(aus.c_str() + pos, "%lf %lf %lf%n", &h, &s, &v, &gelesen), 3);
    pos += static_cast<std::size_t>(gelesen);
    // 42 and 0.5 are the values to carry over; they may show up only where the colour has no hue
    // or saturation of its own.
    const auto form = Farbrechnung::Mitgenommen(c, 42, 0.5);
    // Black keeps both carried values, grey only the hue, and every other colour must match
    // colorsys.
    if (v == 0) {
      EXPECT_EQ(form.H, 42);
      EXPECT_EQ(form.S, 0.5);
    } else if (s == 0) {
      EXPECT_EQ(form.H, 42);
    } else {
      EXPECT_NEAR(form.H, h, 1e-9) << graphics::Druckform(c);
      EXPECT_NEAR(form.S, s, 1e-12);
    }
    EXPECT_NEAR(form.V, v, 1e-12);
    // Über einen Kanal gesetzt und zurückgelesen ergibt jede Farbe sich selbst.
    const auto [rot, rotForm] = Farbrechnung::Setze(c, ColorComponent::Red, form, c.R);
    EXPECT_EQ(rot, c);
    // The HSV form must also lead back to exactly the same bytes.
    EXPECT_EQ(rotForm.ToColor(), c);
  }
}

TEST(Farbnamen, NamenInVierSprachen) {
  struct Fall {
    const char* sprache;
    HsvColor farbe;
    const char* name;
  };
  // Many cases sit in pairs around a boundary: hue 10 is red and 15 orange, value 0.5 is plain and
  // 0.49 dark. Hue 350 is red again, and the language es, which has no names of its own here, gets
  // the German ones.
  const Fall faelle[] = {
      {"en", {1, 10, 1, 1}, "Red"},
      {"en", {1, 15, 1, 1}, "Orange"},
      {"en", {1, 350, 1, 1}, "Red"},
      {"de", {1, 120, 0.3, 0.9}, "Hellgrün"},
      {"fr", {1, 240, 1, 0.3}, "Bleu foncé"},
      {"de", {1, 0, 0, 0.95}, "Weiss"},
      {"it", {1, 0, 1, 0.1}, "Nero"},
      {"es", {1, 60, 1, 1}, "Gelb"},
      {"de", {1, 0, 0.1, 0.12}, "Dunkelgrau"},
      {"de", {1, 30, 0.15, 0.6}, "Orange"},
      {"de", {1, 30, 0.45, 0.9}, "Orange"},
      {"de", {1, 30, 0.44, 0.81}, "Hellorange"},
      {"de", {1, 80, 0.5, 0.5}, "Gelbgrün"},
      {"de", {1, 80, 0.5, 0.49}, "Dunkelgelbgrün"},
      {"en", {1, 210, 1, 0.2}, "Dark sky blue"},
      {"it", {1, 210, 0.2, 0.9}, "Azzurro cielo chiaro"},
      {"de", {1, 0, 0.1, 0.71}, "Hellgrau"},
      {"de", {1, 0, 0.1, 0.41}, "Grau"},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(Farbnamen::Name(f.sprache, f.farbe), f.name)
        << f.sprache << " " << graphics::Druckform(f.farbe);
  EXPECT_EQ(Farbnamen::Fuer("fr"), Farbnamen::Fuer("fr"));
  EXPECT_FALSE(Farbnamen::Fuer("fr") == Farbnamen::Fuer("it"));
  EXPECT_NE(Druckform(Farbnamen::Fuer("de")).find("Kennung = de"), std::string::npos);
}

TEST(Farbpalette, SiebzigFarbenWiePython) {
  const auto palette = Farbpalette::Standard();
  ASSERT_EQ(palette.size(), 70u);
  // The capacity equals the size, so the list is reserved exactly once and never grows.
  EXPECT_EQ(palette.capacity(), 70u);
  // Dieselbe Palette aus colorsys, jeder Kanal halb von der Null weg gerundet.
  const std::string aus = Python(
      "import colorsys,math\n"
      "r=lambda x: int(math.floor(x*255+0.5))\n"
      "for s,v in [(0.2,1),(0.45,1),(0.75,1),(1,1),(1,0.75),(1,0.5)]:\n"
      " for h in [0,30,55,90,130,175,200,225,270,320]:\n"
      "  print(*[r(c) for c in colorsys.hsv_to_rgb(h/360,s,v)])\n"
      "for i in range(10):\n"
      " print(*[r(c) for c in colorsys.hsv_to_rgb(0,0,1-i/9)])");
  std::size_t pos = 0;
  int gleich = 0;
  for (const Color& c : palette) {
    int r, g, b, n = 0;
    ASSERT_EQ(sscanf(aus.c_str() + pos, "%d %d %d%n", &r, &g, &b, &n), 3);
    pos += static_cast<std::size_t>(n);
    // colorsys rechnet die Sektoren anders: wo ein Kanal genau auf halb fällt, kann die Rundung
    // der beiden Rechenwege um eins auseinandergehen.
    EXPECT_EQ(c.A, 255);
    EXPECT_NEAR(c.R, r, 1);
    EXPECT_NEAR(c.G, g, 1);
    EXPECT_NEAR(c.B, b, 1);
    gleich += c == Color{255, static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                         static_cast<std::uint8_t>(b)};
  }
  // At most four of the 70 colours may differ through rounding; without this limit the tolerance
  // of one could hide a general shift.
  EXPECT_GE(gleich, 66);
  // Hue 0 with saturation 0.2 leaves 0.8 of 255 for green and blue, which is 204.
  EXPECT_EQ(palette.front(), (Color{255, 255, 204, 204}));
  // Six rows of ten colours come first, so index 60 starts the grey row, which runs from white to
  // black.
  EXPECT_EQ(palette[60], (Color{255, 255, 255, 255}));
  EXPECT_EQ(palette.back(), (Color{255, 0, 0, 0}));
  EXPECT_EQ(Farbpalette::Beschreibung(Color{255, 255, 0, 0}), "Rot, #FF0000");
  // The opacity digits appear only when the colour isn't opaque.
  EXPECT_EQ(Farbpalette::Beschreibung(Color{128, 255, 0, 0}), "Rot, #80FF0000");
}

TEST(Farbvorrat, PinselUndGeometrien) {
  // Unlike Setze, this wraps the angle: -30 becomes 330, and 720.5 becomes 0.5 and then the whole
  // degree 0.
  EXPECT_EQ(Farbvorrat::Farbton(-30), Farbvorrat::Farbton(330));
  EXPECT_EQ(Farbvorrat::Farbton(720.5), Farbvorrat::Farbton(0));
  EXPECT_EQ(Farbvorrat::Farbton(NAN), Farbvorrat::Farbton(0));
  // Degrees are cut off, not rounded; 121 would not give pure green.
  EXPECT_EQ(Farbvorrat::Farbton(120.9)->Color(), (Color{255, 0, 255, 0}));
  // Half of 255 is 127.5 and rounds to 128. Larger factors stop at 1, but infinity counts as 0.
  EXPECT_EQ(Farbvorrat::Abdunkeln(0.5)->Color(), (Color{128, 0, 0, 0}));
  EXPECT_EQ(Farbvorrat::Abdunkeln(2)->Color().A, 255);
  EXPECT_EQ(Farbvorrat::Abdunkeln(INFINITY)->Color().A, 0);
  EXPECT_EQ(Farbvorrat::Regenbogen()->Stops().size(), 7u);
  EXPECT_EQ(Farbvorrat::WeissRund()->RadiusX(), 1);
  EXPECT_EQ(Farbvorrat::Einheitsquadrat()->Bounds().Width, 1);

  // A cell size of 0.5 and a width that is NaN both give an empty geometry instead of a huge or
  // endless number of cells.
  EXPECT_EQ(Farbvorrat::Schachbrett(0, 0, 8, 8, 0.5)->Bounds().Width, 0);
  EXPECT_EQ(Farbvorrat::Schachbrett(0, 0, NAN, 8, 4)->Bounds().Width, 0);
  // The 8 by 4 area holds two cells, of which only the first belongs to the pattern. So the bounds
  // are 4 wide, and (8, 6) in the second cell lies outside.
  const auto eins = Farbvorrat::Schachbrett(3, 5, 8, 4, 4);
  EXPECT_EQ(eins->Bounds().X, 3);
  EXPECT_EQ(eins->Bounds().Y, 5);
  EXPECT_EQ(eins->Bounds().Width, 4);
  EXPECT_TRUE(eins->Contains(4, 6));
  EXPECT_FALSE(eins->Contains(8, 6));
  // Cells of 2.5 are filled when column and row add up to an even number: (1, 1) lies in cell 0/0,
  // (3, 1) in 1/0 and (3, 3) in 1/1.
  const auto brett = Farbvorrat::Schachbrett(0, 0, 10, 10, 2.5);
  EXPECT_TRUE(brett->Contains(1, 1));
  EXPECT_FALSE(brett->Contains(3, 1));
  EXPECT_TRUE(brett->Contains(3, 3));

  const auto keile = Farbvorrat::Keile();
  ASSERT_EQ(keile.size(), 360u);
  // Keil 90 zeigt nach oben (y wächst nach unten): er enthält (0, -0.5).
  EXPECT_TRUE(keile[90]->Contains(-0.002, -0.5));
  EXPECT_FALSE(keile[90]->Contains(0.5, 0));
  EXPECT_EQ(Farbvorrat::Kurzzahl(0.5), "0.5");
  EXPECT_EQ(Farbvorrat::Kurzzahl(-1), "-1");
  EXPECT_EQ(Farbvorrat::Kurzzahl(0.12345678), "0.123457");
  // A tiny negative number becomes plain 0, with neither a minus sign nor an exponent.
  EXPECT_EQ(Farbvorrat::Kurzzahl(-1e-9), "0");
}

}  // namespace
}  // namespace velmor::ui

/*
 * Checks Color and HsvColor through tables of input and expected value: reading colour texts,
 * converting in both directions, the printed form and equality. Many cases sit at borders such as
 * wrong digit counts, NaN, infinity and hues outside the circle. Results are compared exactly,
 * without a tolerance, so even a changed order of arithmetic in a conversion can make a case fail.
 */
#include "graphics/Color.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <unordered_set>

namespace velmor::graphics {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kUnendlich = std::numeric_limits<double>::infinity();

TEST(Color, TryParseFarbtexte) {
  struct Fall {
    const char* text;
    std::optional<Color> erwartet;
  };
  // Three or four digits count double, and with four or eight the alpha comes first: in "#8000"
  // the 8 becomes 0x88 = 136 as alpha, the three zeros become black.
  const Fall faelle[] = {
      {"#fff", Color{255, 255, 255, 255}},
      {"#8000", Color{136, 0, 0, 0}},
      {"#0078d4", Color{255, 0, 0x78, 0xd4}},
      {"#FF0078D4", Color{255, 0, 0x78, 0xd4}},
      {"#aBc", Color{255, 0xaa, 0xbb, 0xcc}},
      {"#00000000", Color{0, 0, 0, 0}},
      {"#12345", std::nullopt},
      {"#1234567", std::nullopt},
      {"#123456789", std::nullopt},
      {"#0000000000", std::nullopt},  // zehn Zeichen, obwohl die Zahl passt
      {"#1ffffffff", std::nullopt},   // mehr geltende Ziffern als 32 Bit
      {"fff", std::nullopt},
      {"ffff", std::nullopt},
      {"#ggg", std::nullopt},
      {"# fff", std::nullopt},
      {"#+fff", std::nullopt},
      {"#-fff", std::nullopt},
      {"#0xfff", std::nullopt},
      {"#ff f", std::nullopt},
      {"#", std::nullopt},
      {"", std::nullopt},
      {"#fff\n", std::nullopt},
  };
  for (const auto& f : faelle) {
    // Starts with a value no case expects, so that a failed TryParse which left its output alone
    // would be noticed: on failure the result must be Color{}.
    Color farbe{1, 2, 3, 4};
    EXPECT_EQ(Color::TryParse(f.text, farbe), f.erwartet.has_value()) << f.text;
    EXPECT_EQ(farbe, f.erwartet.value_or(Color{})) << f.text;
  }
}

TEST(Color, DruckformUndHash) {
  EXPECT_EQ(Druckform(Color{255, 0, 120, 215}), "Color { A = 255, R = 0, G = 120, B = 215 }");
  std::unordered_set<Color> menge{Color{1, 2, 3, 4}, Color{1, 2, 3, 4}, Color{4, 3, 2, 1}};
  EXPECT_EQ(menge.size(), 2u);
}

TEST(HsvColor, FromColor) {
  struct Fall {
    Color farbe;
    HsvColor erwartet;
  };
  const Fall faelle[] = {
      {{255, 255, 0, 0}, {1, 0, 1, 1}},
      {{255, 128, 128, 128}, {1, 0, 0, 128 / 255.0}},
      {{255, 0, 0, 255}, {1, 240, 1, 1}},
      {{255, 0, 255, 0}, {1, 120, 1, 1}},
      {{0, 0, 0, 0}, {0, 0, 0, 0}},
      {{51, 255, 0, 255}, {0.2, 300, 1, 1}},
      // Gleichstand zwischen Rot und Blau: Rot gewinnt, -60 wird 300.
      {{255, 255, 0, 255}, {1, 300, 1, 1}},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(HsvColor::FromColor(f.farbe), f.erwartet) << f.farbe;
}

TEST(HsvColor, ToColorFaltetUndBegrenzt) {
  struct Fall {
    HsvColor hsv;
    Color erwartet;
  };
  // Example for the rounding: hue 330 lies halfway between magenta and red, so blue is 0.5 * 255 =
  // 127.5 and becomes 128.
  const Fall faelle[] = {
      {{1, -30, 1, 1}, {255, 255, 0, 128}},                                          // wie 330
      {{1, 330, 1, 1}, {255, 255, 0, 128}},     {{1, 360, 1, 1}, {255, 255, 0, 0}},  // wie 0
      {{1, 120, 1.5, 1}, {255, 0, 255, 0}},                                          // S wird 1
      {{1, 0, 1, kNaN}, {255, 0, 0, 0}},                                             // V NaN: schwarz
      {{kNaN, 0, 0, 1}, {0, 255, 255, 255}},                                         // A NaN: durchsichtig
      {{0.5, 0, 0, 0.5}, {128, 128, 128, 128}},  // 127,5 rundet von der Null weg
      {{1, 240, 1, 1}, {255, 0, 0, 255}},       {{1, 60, 1, 1}, {255, 255, 255, 0}},
      {{1, 180, 0.5, 1}, {255, 128, 255, 255}}, {{2, kUnendlich, -1, 1}, {255, 255, 255, 255}},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(f.hsv.ToColor(), f.erwartet) << f.hsv;
}

TEST(HsvColor, DruckformUndGleichheit) {
  EXPECT_EQ(Druckform(HsvColor{1, 240, 0.5, kNaN}), "HsvColor { A = 1, H = 240, S = 0.5, V = NaN }");
  // Unlike plain doubles, two NaN fields count as equal here.
  EXPECT_EQ((HsvColor{1, 2, 3, kNaN}), (HsvColor{1, 2, 3, kNaN}));
  EXPECT_NE((HsvColor{1, 2, 3, kNaN}), (HsvColor{1, 2, 3, 4}));
}

TEST(HsvColor, AnteilUndFarbton) {
  EXPECT_EQ(HsvColor::Anteil(kNaN), 0);
  // Infinity is treated like NaN and gives 0; the clamp to 1 is for finite values such as 1.5.
  EXPECT_EQ(HsvColor::Anteil(kUnendlich), 0);
  EXPECT_EQ(HsvColor::Anteil(-kUnendlich), 0);
  EXPECT_EQ(HsvColor::Anteil(1.5), 1);
  EXPECT_EQ(HsvColor::Anteil(-0.5), 0);
  EXPECT_EQ(HsvColor::Anteil(0.25), 0.25);
  // -1e-20 + 360 rounds to 360 in a double, which would lie outside the circle; the result has to
  // be 0.
  EXPECT_EQ(HsvColor::Farbton(-1e-20), 0);
  EXPECT_EQ(HsvColor::Farbton(-1), 359);
  EXPECT_EQ(HsvColor::Farbton(720.5), 0.5);
  EXPECT_EQ(HsvColor::Farbton(kNaN), 0);
  EXPECT_EQ(HsvColor::Farbton(-kUnendlich), 0);
}

TEST(HsvColor, HinUndZurueckErhaeltJedeGrauUndGrundfarbe) {
  // Steps of 5 still reach both ends, as 255 = 51 * 5.
  for (int k = 0; k < 256; k += 5) {
    const auto u = std::uint8_t(k);
    for (Color c : {Color{255, u, u, u}, Color{u, u, 0, 0}, Color{255, 0, u, 255}, Color{255, 10, 200, u}})
      EXPECT_EQ(HsvColor::FromColor(c).ToColor(), c) << c;
  }
}

}  // namespace
}  // namespace velmor::graphics

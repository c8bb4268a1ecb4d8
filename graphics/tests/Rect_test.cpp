/*
 * Pins down edge behaviour of rectangles and of converting doubles to text and back. Most tests
 * walk a table of inputs with expected results and stream the failing input into the message. The
 * text forms of Rect, Point and Size are compared as whole strings, so spacing and field order
 * count as well.
 */
#include "graphics/Rect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "graphics/Zahltext.h"

namespace velmor::graphics {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(Rect, ContainsKantenUndEcken) {
  const Rect r{0, 0, 10, 5};
  struct Fall {
    double x, y;
    bool drin;
  };
  // Left and top edges belong to the rectangle, right and bottom do not: x = 0 is inside, x = 10
  // is outside. A NaN coordinate is never inside.
  const Fall faelle[] = {
      {0, 0, true},        {9.999, 4.999, true}, {10, 5, false},   {10, 0, false},   {0, 5, false},
      {-1e-300, 0, false}, {5, -0.0, true},      {kNaN, 1, false}, {1, kNaN, false},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(r.Contains(f.x, f.y), f.drin) << f.x << "," << f.y;
  // The extra parentheses keep the macro from splitting its argument at the commas inside the
  // braces.
  EXPECT_FALSE((Rect{0, 0, kNaN, 5}.Contains(0, 0)));
  // A negative width is not flipped: x = -5 lies between -10 and 0 and still misses.
  EXPECT_FALSE((Rect{0, 0, -10, 5}.Contains(-5, 1)));
}

TEST(Rect, IsEmptyUndUnion) {
  EXPECT_TRUE((Rect{0, 0, 0, 5}.IsEmpty()));
  EXPECT_TRUE((Rect{0, 0, kNaN, 5}.IsEmpty()));
  EXPECT_TRUE((Rect{0, 0, 5, -1}.IsEmpty()));
  EXPECT_FALSE((Rect{0, 0, 1e-300, 1}.IsEmpty()));

  struct Fall {
    Rect a, b, erwartet;
  };
  // An empty operand adds nothing, not even its position. Third row: left 0, top -5, right max(10,
  // 25) = 25, bottom max(10, 0) = 10, hence 25 by 15.
  const Fall faelle[] = {
      {{100, 100, 0, 0}, {0, 0, 10, 10}, {0, 0, 10, 10}},
      {{0, 0, 10, 10}, {0, 0, -5, 10}, {0, 0, 10, 10}},
      {{0, 0, 10, 10}, {20, -5, 5, 5}, {0, -5, 25, 15}},
      // Das leere erste bleibt nicht, das zweite kommt unverändert zurück, auch leer.
      {{1, 1, 0, 0}, {7, 7, -1, 0}, {7, 7, -1, 0}},
      {{0, 0, kNaN, 1}, {2, 2, 1, 1}, {2, 2, 1, 1}},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(f.a.Union(f.b), f.erwartet) << f.a << " ∪ " << f.b;
}

TEST(Rect, DruckformenUndZahltext) {
  EXPECT_EQ(Druckform(Rect{0, 0, 10, 5}),
            "Rect { X = 0, Y = 0, Width = 10, Height = 5, Left = 0, Top = 0, Right = 10, Bottom = 5, "
            "IsEmpty = False }");
  EXPECT_EQ(Druckform(Point{1.5, -2}), "Point { X = 1.5, Y = -2 }");
  EXPECT_EQ(Druckform(Size{kNaN, 0.1}), "Size { Width = NaN, Height = 0.1 }");
  struct Fall {
    double wert;
    const char* text;
  };
  // Exponent form starts at 1E+15 and is back by 1E-05, and negative zero loses its sign.
  const Fall faelle[] = {
      {0, "0"},
      {-0.0, "0"},
      {1e14, "100000000000000"},
      {1e15, "1E+15"},
      {0.0001, "0.0001"},
      {0.00001, "1E-05"},
      {1.5e-7, "1.5E-07"},
      {123.456, "123.456"},
      {1e300, "1E+300"},
      {-2.5e20, "-2.5E+20"},
      {0.1 + 0.2, "0.30000000000000004"},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(Zahltext(f.wert), f.text);
}

TEST(Zahltext, LiesGleitkomma) {
  struct Fall {
    const char* text;
    bool gelingt;
    double wert;
  };
  // Underflow succeeds and yields a signed zero, while overflow fails.
  const Fall faelle[] = {
      {"5.", true, 5},     {".5", true, 0.5},       {"+1e3", true, 1000},   {"-0", true, -0.0},
      {"1e-999", true, 0}, {"-1e-999", true, -0.0}, {"0.000e999", true, 0}, {"1e999", false, 0},
      {"+-1", false, 0},   {"", false, 0},          {"+", false, 0},        {".", false, 0},
      {"1e", false, 0},    {"1,5", false, 0},       {"0x10", false, 0},
  };
  for (const auto& f : faelle) {
    // The 42 exposes a success that never writes its result.
    double wert = 42;
    EXPECT_EQ(LiesGleitkomma(f.text, wert), f.gelingt) << f.text;
    if (f.gelingt) {
      EXPECT_EQ(wert, f.wert) << f.text;
      // -0.0 == 0.0 holds, so only the sign bit tells them apart.
      EXPECT_EQ(std::signbit(wert), std::signbit(f.wert)) << f.text;
    }
  }
}

}  // namespace
}  // namespace velmor::graphics

/*
 * Checks how Pen validates its constructor arguments and what it then stores. The first test feeds
 * it rows with one or more wrong arguments and compares the reported parameter; the second uses
 * unusual but permitted values and reads them back through the getters.
 */
#include "graphics/Pen.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "base/Fehler.h"

namespace velmor::graphics {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kUnendlich = std::numeric_limits<double>::infinity();

TEST(Pen, PruefungInDerReihenfolgeDerArgumente) {
  const auto pinsel = std::make_shared<SolidColorBrush>(Color{255, 0, 0, 0});
  struct Fall {
    std::shared_ptr<Brush> pinsel;
    double dicke, gehrung, versatz;
    std::vector<double> muster;
    const char* parameter;
    const char* meldung;  // leer: ArgumentNullFehler
  };
  // Several rows carry further wrong arguments behind the expected one, so they also fix the order
  // of the checks: brush, thickness, miterLimit, dashOffset, dashArray. With thickness -1, miter
  // limit 0.5 and a NaN offset, thickness must be reported.
  const Fall faelle[] = {
      {nullptr, -1, 0, kNaN, {-1}, "brush", ""},
      {pinsel, -1, 0.5, kNaN, {-1}, "thickness", "Die Strichbreite muss endlich und nicht negativ sein."},
      {pinsel, kNaN, 1, 0, {}, "thickness", "Die Strichbreite muss endlich und nicht negativ sein."},
      {pinsel, kUnendlich, 1, 0, {}, "thickness", "Die Strichbreite muss endlich und nicht negativ sein."},
      {pinsel, 1, 0.5, kNaN, {-1}, "miterLimit", "Die Gehrungsgrenze muss endlich und mindestens 1 sein."},
      {pinsel, 1, kUnendlich, 0, {}, "miterLimit", "Die Gehrungsgrenze muss endlich und mindestens 1 sein."},
      {pinsel, 1, 1, kNaN, {-1}, "dashOffset", "Der Musterversatz muss endlich sein."},
      {pinsel, 1, 1, -kUnendlich, {}, "dashOffset", "Der Musterversatz muss endlich sein."},
      {pinsel, 1, 1, -3, {1, 2, -1}, "dashArray", "Strichlängen müssen endlich und nicht negativ sein."},
      {pinsel, 1, 1, 0, {kNaN}, "dashArray", "Strichlängen müssen endlich und nicht negativ sein."},
  };
  for (const auto& f : faelle) {
    try {
      Pen p(f.pinsel, f.dicke, f.gehrung, PenLineCap::Flat, PenLineJoin::Miter, f.versatz, f.muster);
      ADD_FAILURE() << f.parameter;
    } catch (const base::ArgumentFehler& e) {
      EXPECT_EQ(e.Parameter(), f.parameter);
      if (*f.meldung) {
        EXPECT_EQ(e.TypName(), "ArgumentBereichFehler");
        EXPECT_EQ(e.Meldung(), f.meldung);
      } else {
        EXPECT_EQ(e.TypName(), "ArgumentNullFehler");
      }
    }
  }
}

TEST(Pen, DickeNullUndKopiertesMuster) {
  const auto pinsel = std::make_shared<SolidColorBrush>(Color{255, 0, 0, 0});
  std::vector<double> muster{2, 0, 1};
  // Limits that must pass: width 0, miter limit 1, a negative offset, and a pattern with a zero
  // length and an odd number of entries, which is kept as given and not doubled.
  const Pen p(pinsel, 0, 1, PenLineCap::Round, static_cast<PenLineJoin>(7), -2.5, muster);
  // Changes the caller's vector after construction; the pen must still hold the 2.
  muster[0] = 99;
  EXPECT_EQ(p.Thickness(), 0);
  EXPECT_EQ(p.DashArray(), (std::vector<double>{2, 0, 1}));
  EXPECT_EQ(p.DashOffset(), -2.5);
  EXPECT_EQ(int(p.LineJoin()), 7);  // Enden und Ecken werden nicht geprüft
  EXPECT_EQ(p.Brush(), pinsel);
  EXPECT_TRUE(Pen(pinsel, 1).DashArray().empty());
}

}  // namespace
}  // namespace velmor::graphics

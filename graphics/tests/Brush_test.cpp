/*
 * Checks the brushes through their public interface: gradient brushes sort and validate their
 * stops on construction, and ColorAt then interpolates between them. The solid brush and the mesh
 * brush are tested for when their contents may change after construction. Expected colours list
 * alpha first, then red, green and blue.
 */
#include "graphics/Brush.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "base/Fehler.h"

namespace velmor::graphics {
namespace {

// NaN compares false with every number, so it has no place in a sorted stop list; as a stop
// position it must be rejected, while as a ColorAt argument it must yield the first stop's colour.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
const Color kRot{255, 255, 0, 0}, kBlau{255, 0, 0, 255}, kGruen{255, 0, 255, 0};

TEST(GradientBrush, SortiertStabilUndPrueft) {
  // The two stops at 0.5 must keep their green, blue order through sorting, because that order
  // decides which colour lies on which side of the jump.
  const std::vector<GradientStop> stops{{1, kBlau}, {0, kRot}, {0.5, kGruen}, {0.5, kBlau}};
  const LinearGradientBrush b(stops, {0, 0}, {10, 0});
  EXPECT_EQ(b.Stops(), (std::vector<GradientStop>{{0, kRot}, {0.5, kGruen}, {0.5, kBlau}, {1, kBlau}}));
  EXPECT_TRUE(b.ExtendStart());
  EXPECT_TRUE(b.ExtendEnd());

  struct Fall {
    std::vector<GradientStop> stops;
    const char* meldung;
  };
  const Fall faelle[] = {
      {{}, "Ein Verlauf braucht mindestens einen Farbstopp."},
      {{{0, kRot}, {kNaN, kRot}}, "Die Position eines Farbstopps muss endlich sein."},
      {{{std::numeric_limits<double>::infinity(), kRot}}, "Die Position eines Farbstopps muss endlich sein."},
  };
  for (const auto& f : faelle) {
    try {
      RadialGradientBrush r(f.stops, {0, 0}, 1, 1);
      // Reached only if the constructor accepted the bad stops.
      ADD_FAILURE() << f.meldung;
    } catch (const base::ArgumentFehler& e) {
      EXPECT_EQ(e.TypName(), "ArgumentFehler");
      EXPECT_EQ(e.Parameter(), "stops");
      EXPECT_EQ(e.Meldung(), f.meldung);
    }
  }
  // Aussen liegende Positionen sind erlaubt.
  EXPECT_NO_THROW(LinearGradientBrush(std::vector<GradientStop>{{-2, kRot}, {3, kBlau}}, {}, {}));
}

TEST(GradientBrush, ColorAt) {
  const std::vector<GradientStop> hart{{0, Color{255, 0, 0, 0}}, {0.5, kRot}, {0.5, kBlau}, {1, kGruen}};
  const std::vector<GradientStop> eins{{0.3, kGruen}};
  const std::vector<GradientStop> null_eins{{0, Color{0, 0, 0, 0}}, {1, Color{255, 1, 3, 255}}};
  const LinearGradientBrush h(hart, {}, {}), e(eins, {}, {}), n(null_eins, {}, {});
  struct Fall {
    const GradientBrush* b;
    double t;
    Color erwartet;
  };
  // At 0.4999999 red is 254.99995 and rounds to 255, while exactly 0.5 already takes the later
  // stop, blue.
  const Fall faelle[] = {
      {&e, -5, kGruen},
      {&e, 0.3, kGruen},
      {&e, 7, kGruen},
      {&h, kNaN, Color{255, 0, 0, 0}},
      {&h, 0.4999999, Color{255, 255, 0, 0}},
      {&h, 0.5, kBlau},
      {&h, 0.75, Color{255, 0, 128, 128}},  // 127,5 zur geraden Zahl: 128
      {&h, 2, kGruen},
      // Hälften zur geraden Zahl: 0,5 wird 0, 1,5 wird 2, 127,5 wird 128.
      {&n, 0.5, Color{128, 0, 2, 128}},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(f.b->ColorAt(f.t), f.erwartet) << f.t;
}

TEST(SolidColorBrush, NurWiederverwendbareAendernSich) {
  SolidColorBrush fest(kRot), puffer(kRot, true);
  EXPECT_THROW(fest.SetzeFarbe(kBlau), base::UngueltigeOperationFehler);
  puffer.SetzeFarbe(kBlau);
  EXPECT_EQ(puffer.Color(), kBlau);
  EXPECT_EQ(fest.Color(), kRot);
}

TEST(MeshGradientBrush, KopiertDieDreiecke) {
  std::vector<MeshTriangle> d{{{0, 0}, kRot, {1, 0}, kGruen, {0, 1}, kBlau}};
  const MeshGradientBrush m(d);
  // Changing the source vector afterwards shows that the brush holds its own triangles.
  d[0].A = {5, 5};
  EXPECT_EQ(m.Triangles()[0].A, (Point{0, 0}));
  // Unlike a gradient without stops, an empty mesh is valid.
  EXPECT_TRUE(MeshGradientBrush({}).Triangles().empty());
  EXPECT_EQ(Druckform(GradientStop{0.5, kRot}),
            "GradientStop { Offset = 0.5, Color = Color { A = 255, R = 255, G = 0, B = 0 } }");
}

}  // namespace
}  // namespace velmor::graphics

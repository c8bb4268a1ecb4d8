// LayoutTransformControl: Messplatz, Wunsch und Trägertransformation je Matrix als Tabelle, die
// Meldung einer singulären Matrix, kein zweites Schreiben der Transformation, und für zufällige
// Matrizen passt der Umriss der gewählten Grösse in den Platz.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "ui/core/tests/Fehlersenke.h"
#include "ui/layout/LayoutTransformControl.h"
#include "ui/layout/tests/Panelprobe.h"

namespace velmor::ui::test {
namespace {

using graphics::Matrix;
using graphics::Size;

// Checks how a child is measured and placed when its outline after a matrix has to fit the
// available space. The fixed cases lay out a real control with a leaf and read what the leaf was
// offered, what the control asks for and which transform its carrier holds. The random cases call
// the static size calculation directly and test its answer against the enclosing box, first for
// fit, then for area. Expected infinities are compared exactly, because the difference of two
// infinities is NaN and would fail any tolerance.
void Nahe(double ist, double soll) {
  if (std::isinf(soll))
    EXPECT_EQ(ist, soll);
  else
    EXPECT_NEAR(ist, soll, 1e-9);
}

// A control with one leaf, wired up completely before the first layout pass. The leaf records the
// space it was measured with, which is how the tests see the size chosen by the control.
struct Aufbau {
  Ref<LayoutTransformControl> control = Neu<LayoutTransformControl>();
  Ref<Blatt> kind = Neu<Blatt>();
  Aufbau(const Matrix& m, Size wunsch) {
    kind->Wunsch = wunsch;
    control->SetChild(kind);
    control->SetLayoutTransform(m);
  }
};

TEST(LayoutTransformControl, MessplatzUndWunsch) {
  struct Fall {
    const char* name;
    Matrix m;
    Size platz;
    Size kindWunsch;
    Size gemessenMit;
    Size wunsch;
  };
  const double r = std::sqrt(2.0) / 2;
  // A quarter turn swaps the sides both ways: 200 × 100 is offered as 100 × 200, and the wish 50 ×
  // 30 becomes 30 × 50. Factor 2 halves the offer and doubles the wish. At 45 degrees only the
  // height binds: (w + h) · r ≤ 100 with equal sides gives 100 · r, about 70.71 each, and a 10 ×
  // 10 leaf needs 20 · r, about 14.14.
  const std::vector<Fall> faelle = {
      {"Einheit", Matrix::Identity(), {200, 100}, {50, 30}, {200, 100}, {50, 30}},
      {"Einheit unbegrenzt", Matrix::Identity(), {INFINITY, 100}, {50, 30}, {INFINITY, 100}, {50, 30}},
      {"90 Grad", Matrix::CreateRotation(90), {200, 100}, {50, 30}, {100, 200}, {30, 50}},
      {"Faktor 2", Matrix::CreateScale(2, 2), {200, 100}, {50, 30}, {100, 50}, {100, 60}},
      {"45 Grad unbegrenzt breit",
       Matrix::CreateRotation(45),
       {INFINITY, 100},
       {10, 10},
       {100 * r, 100 * r},
       {20 * r, 20 * r}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Aufbau a(f.m, f.kindWunsch);
    a.control->Measure(f.platz.Width, f.platz.Height);
    Nahe(a.kind->GemessenMit.Width, f.gemessenMit.Width);
    Nahe(a.kind->GemessenMit.Height, f.gemessenMit.Height);
    // The table holds the uncapped outline, while Bedarf never exceeds the offered space; an
    // infinite side caps nothing.
    Nahe(a.control->Bedarf().Width, std::min(f.wunsch.Width, f.platz.Width));
    Nahe(a.control->Bedarf().Height, std::min(f.wunsch.Height, f.platz.Height));
  }
}

TEST(LayoutTransformControl, AnordnungZentriertUndSchreibtNurEinmal) {
  Aufbau a(Matrix::CreateRotation(90), {50, 30});
  ASSERT_TRUE(LayoutManager::Aktualisiere(a.control.get(), 200, 100));
  // Das Kind wächst auf 100 × 200; sein Umriss ist 200 × 100 und liegt nach der Drehung bei x = -200.
  EXPECT_EQ(a.kind->Endlage(), (graphics::Rect{0, 0, 100, 200}));
  Matrix soll = Matrix::CreateRotation(90);
  // The turned outline spans x from -200 to 0, so the carrier must shift it by 200 to start at 0.
  soll.OffsetX += 200;
  const Matrix ist = a.control->Traeger()->RenderTransform();
  EXPECT_NEAR(ist.M12, soll.M12, 1e-12);
  EXPECT_NEAR(ist.OffsetX, soll.OffsetX, 1e-9);
  EXPECT_NEAR(ist.OffsetY, soll.OffsetY, 1e-9);
  int schreibungen = 0;
  auto abo = a.control->Traeger()->Abonniere(Visual::RenderTransformProperty, [&] { ++schreibungen; });
  // Forces a new arrange at the same size. Without it the pass could skip the control, and zero
  // writes would prove nothing.
  a.control->InvalidateArrange();
  ASSERT_TRUE(LayoutManager::Aktualisiere(a.control.get(), 200, 100));
  EXPECT_EQ(schreibungen, 0);
  // With 300 of width the outline starts at x = -300, so the shift changes from 200 to 300 and is
  // written once.
  ASSERT_TRUE(LayoutManager::Aktualisiere(a.control.get(), 300, 100));
  EXPECT_EQ(schreibungen, 1);
}

TEST(LayoutTransformControl, SingulaereMatrixWirktWieDieEinheit) {
  Fehlersenke senke;
  Aufbau a(Matrix::Identity(), {50, 30});
  ASSERT_TRUE(LayoutManager::Aktualisiere(a.control.get(), 200, 100));
  // 1 · 4 - 2 · 2 = 0, so the matrix has no inverse. The message is expected right after the
  // setter, before any layout pass.
  a.control->SetLayoutTransform(Matrix{1, 2, 2, 4, 0, 0});
  ASSERT_EQ(senke.Anzahl(), 1u);
  EXPECT_EQ(
      senke.Meldungen()[0],
      "Die LayoutTransform des LayoutTransformControl ist singulär oder nicht endlich; sie wirkt wie die "
      "Identität.");
  EXPECT_EQ(a.control->WirksameTransformation(), Matrix::Identity());
  // A second unusable matrix is reported again, although the effective transform stays the
  // identity.
  a.control->SetLayoutTransform(Matrix{NAN, 0, 0, 1, 0, 0});
  EXPECT_EQ(senke.Anzahl(), 2u);
  a.kind->Messungen = 0;
  ASSERT_TRUE(LayoutManager::Aktualisiere(a.control.get(), 200, 100));
  EXPECT_EQ(a.kind->GemessenMit, (Size{200, 100}));
  // Both entries are finite and not zero, but their product 1e-600 underflows to 0 in a double, so
  // the determinant is lost.
  EXPECT_FALSE(LayoutTransformControl::IstBrauchbar(Matrix{1e-300, 0, 0, 1e-300, 0, 0}));
  EXPECT_TRUE(LayoutTransformControl::IstBrauchbar(Matrix::CreateRotation(30)));
}

TEST(LayoutTransformControl, ZufaelligeMatrizenPassenInDenPlatz) {
  std::mt19937_64 zufall(48);
  std::uniform_real_distribution<double> eintrag(-3, 3), platz(0, 500);
  for (int i = 0; i < 20000; ++i) {
    Matrix m{eintrag(zufall), eintrag(zufall), eintrag(zufall), eintrag(zufall), 0, 0};
    // Pure scalings need forcing, since random entries practically never hit exactly 0.
    if (i % 7 == 0)
      m.M12 = m.M21 = 0;
    const double W = i % 11 == 0 ? INFINITY : platz(zufall), H = i % 13 == 0 ? INFINITY : platz(zufall);
    const Size s = LayoutTransformControl::GroessterPlatz(m, W, H);
    ASSERT_GE(s.Width, 0);
    ASSERT_GE(s.Height, 0);
    // An unbounded side has no finite box to compare; infinity times 0 would even give NaN.
    if (!std::isfinite(s.Width) || !std::isfinite(s.Height))
      continue;
    const Size box = LayoutTransformControl::Umschliessend(m, s.Width, s.Height);
    // The tolerance grows with the space. An infinite side counts as 0 here, otherwise the
    // tolerance would be infinite and the finite side would pass with any value.
    const double toleranz = 1e-9 * (1 + std::max(W == INFINITY ? 0 : W, H == INFINITY ? 0 : H));
    EXPECT_LE(box.Width, W + toleranz) << i;
    EXPECT_LE(box.Height, H + toleranz) << i;
  }
}

// Der Platz ist nicht nur passend, sondern der grösste: keine Breite, zu der die grösste passende
// Höhe über die umschliessende Box gesucht wird, gibt mehr Fläche.
TEST(LayoutTransformControl, DerPlatzIstDerGroesste) {
  // The box is w + 0.2h by 0.2w + h. With equal sides both reach 100 at 100 / 1.2, about 83.33.
  const Size scherung = LayoutTransformControl::GroessterPlatz(Matrix{1, 0.2, 0.2, 1, 0, 0}, 100, 100);
  EXPECT_NEAR(scherung.Width, 100 / 1.2, 1e-9);
  EXPECT_NEAR(scherung.Height, 100 / 1.2, 1e-9);
  std::mt19937_64 zufall(76);
  std::uniform_real_distribution<double> eintrag(-3, 3), platz(1, 500);
  for (int i = 0; i < 300; ++i) {
    const Matrix m{eintrag(zufall), eintrag(zufall), eintrag(zufall), eintrag(zufall), 0, 0};
    const double W = platz(zufall), H = platz(zufall);
    const Size s = LayoutTransformControl::GroessterPlatz(m, W, H);
    if (!std::isfinite(s.Width) || !std::isfinite(s.Height))
      continue;
    const auto passt = [&](double w, double h) {
      const Size box = LayoutTransformControl::Umschliessend(m, w, h);
      return box.Width <= W * (1 + 1e-12) && box.Height <= H * (1 + 1e-12);
    };
    // Doubles until 2 · wMax no longer fits even at height 0, so the scan below covers every
    // possible width. The limit 1e6 ends the search if a matrix hardly restricts the width.
    double wMax = 1;
    while (passt(2 * wMax, 0) && wMax < 1e6)
      wMax *= 2;
    double beste = 0;
    for (int k = 1; k <= 400; ++k) {
      const double w = 2 * wMax * k / 400;
      // The box only grows with the width, so no later step can fit either.
      if (!passt(w, 0))
        break;
      double unten = 0, oben = 1;
      while (passt(w, oben) && oben < 1e6)
        oben *= 2;
      // Bisection with unten always fitting and oben too high. Sixty halvings shrink even a range
      // of 1e6 to about 1e-12, and beste uses unten, so it counts only heights that fit.
      for (int schritt = 0; schritt < 60; ++schritt)
        (passt(w, (unten + oben) / 2) ? unten : oben) = (unten + oben) / 2;
      beste = std::max(beste, w * unten);
    }
    // One-sided on purpose: the scan tries 400 widths and may miss the optimum, so the calculated
    // area may be larger than beste but not noticeably smaller.
    EXPECT_GE(s.Width * s.Height, beste * (1 - 1e-6)) << i;
  }
}

}  // namespace
}  // namespace velmor::ui::test

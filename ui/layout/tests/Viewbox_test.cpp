// Viewbox: Streckung, Richtung, Ausrichtung des Überhangs und Beschneidung als Tabelle; der
// Träger nimmt kein Kind, das schon einen Elter hat.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ui/layout/StackPanel.h"
#include "ui/core/Streckung.h"
#include "ui/layout/Viewbox.h"
#include "ui/layout/tests/Panelprobe.h"

namespace velmor::ui::test {
namespace {

using graphics::Matrix;
using graphics::Size;

Ref<Blatt> Kind(double b, double h) {
  auto k = Neu<Blatt>();
  k->Wunsch = Size{b, h};
  return k;
}

// The expected values follow from the 200 × 200 space used below. "füllend gleichmässig": 100 × 50
// gives the factors 2 and 4, the larger one wins, the child becomes 400 wide, and half of the
// overhang of 200 puts it at -100. "nur grösser": 400 × 200 would need 0.5, but UpOnly holds the
// factor at 1, so 200 hang over.
TEST(Viewbox, StreckungUndLage) {
  struct Fall {
    const char* name;
    Stretch art;
    StretchDirection richtung;
    HorizontalAlignment waag;
    Size kind;
    Size groesse;
    Matrix transform;
    bool beschnitten;
  };
  const auto S = Stretch::Uniform;
  const auto B = StretchDirection::Both;
  const auto C = HorizontalAlignment::Center;
  const std::vector<Fall> faelle = {
      {"Standard", S, B, C, {100, 50}, {200, 100}, {2, 0, 0, 2, 0, 0}, false},
      {"nur kleiner", S, StretchDirection::DownOnly, C, {100, 50}, {100, 50}, {1, 0, 0, 1, 0, 0}, false},
      {"nur grösser, beschnitten und mittig",
       S,
       StretchDirection::UpOnly,
       C,
       {400, 200},
       {200, 200},
       {1, 0, 0, 1, -100, 0},
       true},
      {"nur grösser, links",
       S,
       StretchDirection::UpOnly,
       HorizontalAlignment::Left,
       {400, 200},
       {200, 200},
       {1, 0, 0, 1, 0, 0},
       true},
      {"nur grösser, rechts",
       S,
       StretchDirection::UpOnly,
       HorizontalAlignment::Right,
       {400, 200},
       {200, 200},
       {1, 0, 0, 1, -200, 0},
       true},
      {"füllend gleichmässig",
       Stretch::UniformToFill,
       B,
       C,
       {100, 50},
       {200, 200},
       {4, 0, 0, 4, -100, 0},
       true},
      {"füllend", Stretch::Fill, B, C, {100, 50}, {200, 200}, {2, 0, 0, 4, 0, 0}, false},
      {"ohne Streckung", Stretch::None, B, C, {100, 50}, {100, 50}, {1, 0, 0, 1, 0, 0}, false},
      {"Kind ohne Grösse", S, B, C, {0, 0}, {0, 0}, {1, 0, 0, 1, 0, 0}, false},
      // 200 / 0.0001 wird auf 1000000 begrenzt.
      {"schmales Kind", Stretch::Fill, B, C, {0.0001, 100}, {100, 200}, {1e6, 0, 0, 2, 0, 0}, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    auto v = Neu<Viewbox>();
    v->SetStretch(f.art);
    v->SetStretchDirection(f.richtung);
    v->SetHorizontalAlignment(f.waag);
    // Fixed at the top so that only the horizontal alignment varies; the last matrix entry is 0 in
    // each row of the table.
    v->SetVerticalAlignment(VerticalAlignment::Top);
    v->SetChild(Kind(f.kind.Width, f.kind.Height));
    ASSERT_TRUE(LayoutManager::Aktualisiere(v.get(), 200, 200));
    EXPECT_EQ(v->Lage().Width, f.groesse.Width);
    EXPECT_EQ(v->Lage().Height, f.groesse.Height);
    EXPECT_EQ(v->Traeger()->RenderTransform(), f.transform);
    EXPECT_EQ(v->Traeger()->ClipToBounds(), f.beschnitten);
    // The carrier keeps the unscaled width of the child. Scaling sits in RenderTransform alone, so
    // a child of 100 stays 100 here even when the Viewbox is 200 wide.
    EXPECT_EQ(v->Traeger()->Endlage().Width, f.kind.Width);
  }
}

// A horizontal stack leaves the width open, so only the height of 100 limits the child: 100 / 50 =
// 2 for both axes, and the wish becomes 200 × 100.
TEST(Viewbox, UnbegrenzteBreiteStrecktNachDerHoehe) {
  auto stapel = Neu<StackPanel>();
  stapel->SetOrientation(Orientation::Horizontal);
  auto v = Neu<Viewbox>();
  v->SetChild(Kind(100, 50));
  stapel->FuegeHinzu(v);
  ASSERT_TRUE(LayoutManager::Aktualisiere(stapel.get(), 500, 100));
  EXPECT_EQ(v->Bedarf(), (Size{200, 100}));
  EXPECT_EQ(v->Traeger()->RenderTransform(), (Matrix{2, 0, 0, 2, 0, 0}));
}

// Where no usable factor can be formed, the neutral pair 1, 1 is expected, which leaves the child
// at its own size instead of passing NaN or infinity into the matrix. Infinity on both axes
// belongs here too, unlike the single open axis in the test above.
TEST(Viewbox, FaktorFuerUnbrauchbarePlaetze) {
  const auto eins = std::pair<double, double>{1, 1};
  EXPECT_EQ(Streckung::Faktor(Stretch::Uniform, StretchDirection::Both, NAN, 10, 100, 100), eins);
  EXPECT_EQ(Streckung::Faktor(Stretch::Uniform, StretchDirection::Both, 10, 10, NAN, 100), eins);
  EXPECT_EQ(Streckung::Faktor(Stretch::Uniform, StretchDirection::Both, 10, 10, -INFINITY, 100), eins);
  EXPECT_EQ(Streckung::Faktor(Stretch::Uniform, StretchDirection::Both, 10, 10, INFINITY, INFINITY), eins);
  EXPECT_EQ(Streckung::Faktor(Stretch::Uniform, StretchDirection::UpOnly, 10, 0, 5, 100), eins);
}

TEST(Viewbox, KindMitElterWirdAbgewiesen) {
  auto v = Neu<Viewbox>();
  auto alt = Kind(10, 10);
  v->SetChild(alt);
  auto fremd = Neu<StackPanel>();
  auto k = Kind(20, 20);
  fremd->FuegeHinzu(k);
  // The refusal must come before any change: the old child stays in place and keeps its parent, as
  // the next two lines check.
  EXPECT_ANY_THROW(v->SetChild(k));
  EXPECT_EQ(v->Child(), alt);
  EXPECT_EQ(alt->VisualParent(), v->Traeger());
  // Null takes the child out. The local reference alt keeps the leaf alive, so its missing parent
  // can still be asked for.
  v->SetChild(nullptr);
  EXPECT_EQ(v->Child(), nullptr);
  EXPECT_EQ(alt->VisualParent(), nullptr);
  EXPECT_EQ(v->Traeger()->HitTest(1, 1), nullptr);
}

}  // namespace
}  // namespace velmor::ui::test

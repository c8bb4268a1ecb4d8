// Die Teilung: das Verteilen als Tabelle, das natürliche Mass, der Treffer auf die Lücke an beiden
// Grenzen, die Teiler mit wiederholten Tasten ohne Layout (auch von rechts nach links), und das
// Ziehen mit dem Zeiger über das Ende hinaus, mit verlorenem Fang und einem zweiten Zeiger.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "graphics/Brush.h"
#include "ui/controls/basic/tests/Baukasten.h"
#include "ui/controls/docking/DockSplitPanel.h"
#include "ui/controls/docking/DockSplitter.h"
#include "ui/core/Border.h"
#include "ui/core/Cursor.h"

namespace velmor::ui::test {
namespace {

// Ein Kind: Pixel (p > 0), Stern (s > 0) oder zusammengeklappt, mit seinem Minimum.
struct Kind {
  double Pixel = 0;
  double Stern = 0;
  // The default minimum is 40, which the expected values in the tables below rely on.
  double Min = DockSplitPanel::kMinimum;
  bool Weg = false;
};

Ref<DockSplitPanel> Baue(const std::vector<Kind>& kinder, Orientation o = Orientation::Horizontal) {
  auto p = Neu<DockSplitPanel>();
  p->SetOrientation(o);
  for (const Kind& k : kinder) {
    auto e = Neu<Border>();
    // A positive Pixel wins over Stern, so {200, 0} is a fixed length and {0, 1} a star of weight
    // 1.
    DockSplitPanel::SetLength(e.get(), k.Pixel > 0 ? GridLength::Pixel(k.Pixel) : GridLength::Star(k.Stern));
    DockSplitPanel::SetMinLength(e.get(), k.Min);
    if (k.Weg)
      e->SetVisibility(Visibility::Collapsed);
    // Collapsed children are added too; it is the panel that must leave them out, together with
    // their gap.
    p->FuegeHinzu(e);
  }
  return p;
}

TEST(DockSplitPanel, VerteilenAlsTabelle) {
  struct Fall {
    const char* Name;
    std::vector<Kind> Kinder;
    double Verfuegbar;
    std::vector<double> Laengen;
  };
  // Each gap takes 4 off the available length. For the overflow case 304 - 8 = 296, less 40 for
  // the star leaves 256 for 300 pixels. The missing 44 is split by the room above the minimum, 160
  // to 60, so 32 and 12 are taken: 168 and 88. In the last case the first star would get 50 of
  // 200, is fixed at 90, and the other two share 110 by weight 1 to 2.
  const std::vector<Fall> faelle = {
      {"ein Kind füllt", {{0, 1}}, 300, {300}},
      {"Sterne mit Minimum", {{0, 1, 100}, {0, 1, 10}}, 150, {100, 46}},
      {"Pixel gibt dem Stern nach", {{200, 0}, {0, 1}}, 150, {106, 40}},
      {"Pixel unter seinem Minimum", {{20, 0, 50}, {0, 1}}, 1000, {50, 946}},
      {"mittleres Kind zusammengeklappt", {{0, 1}, {0, 1, 40, true}, {0, 1}}, 204, {100, 100}},
      {"Pixel teilen den Überlauf nach Spielraum", {{200, 0}, {100, 0}, {0, 1}}, 304, {168, 88, 40}},
      {"Minimen laufen über das Ende", {{30, 0, 100}, {30, 0, 100}}, 100, {100, 100}},
      {"beide Sterne fest auf dem Minimum", {{0, 1, 100}, {0, 1, 100}}, 154, {100, 100}},
      {"Sterne nach Gewicht", {{0, 1, 0}, {0, 3, 0}}, 404, {100, 300}},
      {"festes Kind wird nie wieder betrachtet",
       {{0, 1, 90}, {0, 1, 0}, {0, 2, 0}},
       208,
       {90, 110.0 / 3, 220.0 / 3}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    auto p = Baue(f.Kinder);
    // Sammle gathers the visible children and must run before Verteile, which divides the length
    // among them; no layout is involved.
    p->Sammle();
    p->Verteile(f.Verfuegbar);
    ASSERT_EQ(p->Laengen().size(), f.Laengen.size());
    for (std::size_t i = 0; i < f.Laengen.size(); ++i)
      EXPECT_NEAR(p->Laengen()[i], f.Laengen[i], 1e-9) << i;
    EXPECT_EQ(p->TrennerAnzahl(), static_cast<std::int32_t>(f.Laengen.size()) - 1);
  }
}

TEST(DockSplitPanel, NatuerlichesMassUndFelderBleiben) {
  auto p = Baue({{200, 0}, {0, 1, 60}, {10, 0, 30}});
  p->Measure(INFINITY, 100);
  // Without a limit the star counts with its minimum of 60 and the third child is raised from 10
  // to 30; the 8 is for two gaps.
  EXPECT_EQ(p->Bedarf().Width, 8 + 200 + 60 + 30);
  // Gleiche Zahl sichtbarer Kinder: dieselben Felder.
  const double* vorher = p->Laengen().data();
  p->Measure(500, 100);
  EXPECT_EQ(p->Laengen().data(), vorher);
  p->Children().Item(1)->SetVisibility(Visibility::Collapsed);
  p->Measure(500, 100);
  EXPECT_EQ(p->Laengen().size(), 2u);
}

TEST(DockSplitPanel, EigenschaftenWeisenAb) {
  auto e = Neu<Border>();
  EXPECT_THROW(DockSplitPanel::SetLength(e.get(), GridLength::Auto()), base::Fehler);
  EXPECT_THROW(DockSplitPanel::SetMinLength(e.get(), -1), base::Fehler);
  EXPECT_THROW(DockSplitPanel::SetMinLength(e.get(), INFINITY), base::Fehler);
  EXPECT_THROW(DockSplitPanel::GetLength(nullptr), base::ArgumentNullFehler);
  auto p = Neu<DockSplitPanel>();
  EXPECT_THROW(p->SetOrientation(static_cast<Orientation>(2)), base::Fehler);
  // The rejected value 2 has not been stored.
  EXPECT_EQ(p->Orientation(), Orientation::Horizontal);
}

TEST(DockSplitPanel, LueckeAnBeidenGrenzenUndNeu) {
  auto p = Baue({{0, 1}, {0, 1}});
  p->Sammle();
  p->Verteile(204);
  // The gap covers 100 up to, but not including, 104, so a point belongs either to it or to a
  // neighbour.
  EXPECT_EQ(p->Trenner(99.999, 5), -1);
  EXPECT_EQ(p->Trenner(100, 5), 0);
  EXPECT_EQ(p->Trenner(103.999, 5), 0);
  EXPECT_EQ(p->Trenner(104, 5), -1);
  double lage, min, max;
  // Two children have a single gap, index 0; other indices return false and the three outputs are
  // not to be read then.
  EXPECT_FALSE(p->LiesTrenner(1, lage, min, max));
  EXPECT_FALSE(p->LiesTrenner(-1, lage, min, max));
  ASSERT_TRUE(p->LiesTrenner(0, lage, min, max));
  EXPECT_EQ(lage, 100);
  EXPECT_EQ(min, 40);
  // Both children share 200, so the first can grow until the second is down to its minimum: 200 -
  // 40 = 160.
  EXPECT_EQ(max, 160);

  struct Fall {
    GridLength Alt;
    double Neu, AltPixel;
    GridLength Soll;
  };
  // A star weight scales with the length: 2 × 50 / 100 = 1. It never drops to zero but stops at
  // kKleinstesGewicht, and an old length of 0 leaves the weight alone, as there is no ratio to
  // form. Pixels take the new value directly, not below 0.
  const Fall faelle[] = {
      {GridLength::Pixel(100), -5, 100, GridLength::Pixel(0)},
      {GridLength::Pixel(100), 130, 100, GridLength::Pixel(130)},
      {GridLength::Star(2), 50, 100, GridLength::Star(1)},
      {GridLength::Star(2), 0, 100, GridLength::Star(DockSplitPanel::kKleinstesGewicht)},
      {GridLength::Star(2), 50, 0, GridLength::Star(2)},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(DockSplitPanel::Neu(f.Alt, f.Neu, f.AltPixel), f.Soll) << Druckform(f.Alt) << " " << f.Neu;
}

// The panel is 204 in both directions, so either orientation starts with two children of 100. The
// splitter for gap 0 sits apart at X = 250, outside the panel, and reaches it only through the
// reference.
struct Teilungsprobe {
  Baukasten B{304, 204};
  Ref<DockSplitPanel> P;
  Ref<DockSplitter> S;

  explicit Teilungsprobe(Orientation o = Orientation::Horizontal) {
    P = Baue({{0, 1}, {0, 1}}, o);
    // Mit Hintergrund trifft ein Druck in der Lücke die Teilung selbst.
    P->SetBackground(std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(255, 9, 9, 9)));
    B.Lege(P, 0, 0, 204, 204);
    S = Neu<DockSplitter>(P, 0);
    B.Lege(S, 250, 0, 10, 10);
    B.Fenster->Eingabe();
  }
  double L0() const { return P->Laengen()[0]; }
};

TEST(DockSplitter, TastenOhneLayoutUndGespiegelt) {
  struct Fall {
    Orientation O;
    FlowDirection R;
    Key K;
    int Mal;
    double Soll;
  };
  // One key press moves the gap by 10. Right to left reverses the horizontal arrows, keys across
  // the orientation do nothing, and 20 presses would reach 300 but stop at 160.
  const Fall faelle[] = {
      {Orientation::Horizontal, FlowDirection::LeftToRight, Key::Right, 3, 130},
      {Orientation::Horizontal, FlowDirection::LeftToRight, Key::Left, 1, 90},
      {Orientation::Horizontal, FlowDirection::RightToLeft, Key::Right, 1, 90},
      {Orientation::Horizontal, FlowDirection::LeftToRight, Key::Down, 1, 100},
      {Orientation::Vertical, FlowDirection::LeftToRight, Key::Down, 2, 120},
      {Orientation::Vertical, FlowDirection::RightToLeft, Key::Left, 1, 100},
      {Orientation::Horizontal, FlowDirection::LeftToRight, Key::Right, 20, 160},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::to_string(static_cast<int>(f.O)) + " " + std::to_string(static_cast<int>(f.K)));
    Teilungsprobe t(f.O);
    t.S->SetFlowDirection(f.R);
    ASSERT_TRUE(t.S->Focus());
    // No layout runs between the presses, so each one must build on the length the previous one
    // wrote; starting from the last layout, three presses would end at 110 instead of 130.
    for (int i = 0; i < f.Mal; ++i)
      t.B.Fenster->Sende(Taste(f.K));
    EXPECT_DOUBLE_EQ(t.L0(), f.Soll);
    // Das nächste Layout kommt aus den geschriebenen Längen zum selben Ergebnis.
    t.B.Layout();
    EXPECT_NEAR(t.L0(), f.Soll, 1e-9);
  }
  Teilungsprobe t;
  ASSERT_TRUE(t.S->Focus());
  // With Control held the arrow is not a splitter key and the length stays as it was.
  t.B.Fenster->Sende(Taste(Key::Right, ModifierKeys::Control));
  EXPECT_EQ(t.L0(), 100);
  EXPECT_FALSE(t.S->IsHitTestVisible());
  EXPECT_EQ(t.S->AutomationDaten().Rolle(), AutomationRolle::Teiler);
}

TEST(DockSplitPanel, ZiehenUeberDasEndeFangUndZweiterZeiger) {
  Teilungsprobe t;
  t.B.Beweg(102, 50);
  EXPECT_EQ(t.P->Cursor(), Cursors::Von(CursorArt::SizeWE));
  t.B.Beweg(50, 50);
  EXPECT_EQ(t.P->Cursor(), nullptr);
  // Pressed 1 unit inside the gap; this offset is kept while dragging, which is why moving to 121
  // gives 120.
  t.B.Drueck(101, 50);
  EXPECT_EQ(t.P->ZugIndex(), 0);
  // This move comes from pointer 2, while pointer 1 holds the drag, so nothing changes.
  t.B.Beweg(131, 50, 2);
  EXPECT_EQ(t.L0(), 100);
  t.B.Beweg(121, 50);
  EXPECT_NEAR(t.L0(), 120, 1e-9);
  // Far beyond either end the length stops at the neighbour's minimum, 160, and then at its own,
  // 40.
  t.B.Beweg(5000, 50);
  EXPECT_NEAR(t.L0(), 160, 1e-9);
  t.B.Beweg(-5000, 50);
  EXPECT_NEAR(t.L0(), 40, 1e-9);
  t.B.Lass(-5000, 50);
  EXPECT_EQ(t.P->ZugIndex(), -1);
  // Releasing must also give up the capture, or later input would still go to the panel.
  EXPECT_EQ(t.B.Fenster->Eingabe().Fang(1), nullptr);

  // Ein anderes Element nimmt den Fang: das Ziehen endet, die Längen bleiben.
  t.B.Drueck(41, 50);
  ASSERT_EQ(t.P->ZugIndex(), 0);
  // Losing the capture ends the drag without a release. The gap now starts at 40, which is why the
  // press above went to 41.
  t.B.Fenster->Eingabe().Fange(t.S.get(), 1);
  EXPECT_EQ(t.P->ZugIndex(), -1);
  t.B.Beweg(150, 50);
  EXPECT_NEAR(t.L0(), 40, 1e-9);
}

}  // namespace
}  // namespace velmor::ui::test

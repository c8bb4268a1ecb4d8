// Der Behälter mit zwei Bereichen im Testfenster: die drei Definitionen nach Breite, Minimum,
// festem und zusammengeklapptem Bereich, SplitterDistance nach einer Grössenänderung, der Teiler
// gezogen mit abbrechenden und scheiternden SplitterMoving-Handlern, ein gesperrter Teiler.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ui/controls/basic/SplitContainer.h"
#include "ui/controls/basic/tests/Baukasten.h"
#include "ui/core/Border.h"
#include "ui/core/tests/Fehlersenke.h"

namespace velmor::ui::test {
namespace {

struct Behaelterprobe {
  Baukasten B{500, 300};
  Ref<SplitContainer> C = Neu<SplitContainer>();
  Ref<Border> P1 = Neu<Border>(), P2 = Neu<Border>();
  graphics::Point start;

  // vorher runs before the container is placed and laid out, so its settings are already present
  // at the first layout. An empty function is skipped, which leaves the defaults.
  explicit Behaelterprobe(double breite = 200, std::function<void(SplitContainer&)> vorher = nullptr) {
    C->SetPanel1(P1);
    C->SetPanel2(P2);
    if (vorher)
      vorher(*C);
    B.Lege(C, 0, 0, breite, 100);
    B.Fenster->Eingabe();
  }
  void Breite(double b) {
    C->SetWidth(b);
    B.Layout();
  }
  // Final column sizes after layout. With Orientation::Horizontal there are no columns and the
  // result is empty, so that case reads the row definitions directly.
  std::vector<double> Ist() const {
    std::vector<double> r;
    for (const auto& d : C->Raster()->ColumnDefinitions())
      r.push_back(d.ActualSize());
    return r;
  }
  // The declared length with its unit, as opposed to the laid-out size that Ist returns.
  GridLength Laenge(std::int32_t i) const { return C->Raster()->ColumnDefinitions()[i]->Width(); }
  // Press, one move, release, all relative to the centre taken before the press. With a single
  // move per call, each drag of an unlocked splitter adds one entry to moving.
  void Ziehe(double dx) {
    const Ref<GridSplitter>& t = C->Teiler();
    start = t->LokalZuWurzel().Transform(t->Lage().Width / 2, t->Lage().Height / 2);
    B.Drueck(start.X, start.Y);
    B.Beweg(start.X + dx, start.Y);
    B.Lass(start.X + dx, start.Y);
  }
};

TEST(SplitContainer, DefinitionenNachBreiteUndBereichen) {
  using F = FixedPanel;
  struct Fall {
    const char* Name;
    double Breite;
    std::function<void(SplitContainer&)> Setze;
    double Abstand;
    std::vector<double> Ist;
  };
  // Of 200 the splitter takes 4, leaving 196. A requested 190 is cut to 200 - 4 - 25 = 171 so that
  // the second panel keeps its minimum. Collapsing a panel changes the columns but leaves
  // SplitterDistance at 50.
  const Fall faelle[] = {
      {"Standard", 200, nullptr, 50, {50, 4, 146}},
      {"Abstand begrenzt vom Minimum des zweiten",
       200,
       [](SplitContainer& c) { c.SetSplitterDistance(190); },
       171,
       {171, 4, 25}},
      {"Minimum des ersten", 200, [](SplitContainer& c) { c.SetPanel1MinSize(80); }, 80, {80, 4, 116}},
      {"fest erster", 200, [](SplitContainer& c) { c.SetFixedPanel(F::Panel1); }, 50, {50, 4, 146}},
      {"erster zu", 200, [](SplitContainer& c) { c.SetPanel1Collapsed(true); }, 50, {0, 0, 200}},
      {"zweiter zu", 200, [](SplitContainer& c) { c.SetPanel2Collapsed(true); }, 50, {200, 0, 0}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    Behaelterprobe p(f.Breite, f.Setze);
    ASSERT_TRUE(p.C->Raster());
    EXPECT_EQ(p.C->SplitterDistance(), f.Abstand);
    EXPECT_EQ(p.Ist(), f.Ist);
    EXPECT_EQ(p.C->Raster()->RowDefinitions().Count(), 0);
  }
  {
    Behaelterprobe p;
    // Both panels are Star lengths with their sizes as weights. At 196 free units one star equals
    // one unit; at another width the ratio 50 : 146 holds while the splitter stays at 4 pixels.
    EXPECT_EQ(p.Laenge(0), GridLength(50, GridUnitType::Star));
    EXPECT_EQ(p.Laenge(1), GridLength(4, GridUnitType::Pixel));
    EXPECT_EQ(p.Laenge(2), GridLength(146, GridUnitType::Star));
    EXPECT_EQ(p.C->Teiler()->ResizeDirection(), GridResizeDirection::Columns);
    EXPECT_EQ(p.C->Teiler()->ResizeBehavior(), GridResizeBehavior::PreviousAndNext);
  }
  {
    Behaelterprobe p(200, [](SplitContainer& c) { c.SetPanel1Collapsed(true); });
    EXPECT_EQ(p.C->Raster()->GetVisualChild(0)->Visibility(), Visibility::Collapsed);
    EXPECT_EQ(p.C->Teiler()->Visibility(), Visibility::Collapsed);
    EXPECT_EQ(p.P2->Lage().Width, 200);
  }
  {
    // Schmaler als Teiler und Minimum: der Abstand bleibt im Raum (20 − 4). Nach dem Anordnen folgt
    // er dem Grid, das beiden Bereichen ihr Minimum gibt.
    auto c = Neu<SplitContainer>();
    // Measure and Arrange are called separately, because a complete layout pass would hide the
    // intermediate value of 16.
    c->Measure(20, 100);
    EXPECT_EQ(c->SplitterDistance(), 16);
    c->Arrange(0, 0, 20, 100);
    EXPECT_EQ(c->SplitterDistance(), 25);
  }
  {
    // Übereinander: Zeilen statt Spalten.
    Behaelterprobe p(200, [](SplitContainer& c) { c.SetOrientation(Orientation::Horizontal); });
    EXPECT_EQ(p.C->Raster()->ColumnDefinitions().Count(), 0);
    ASSERT_EQ(p.C->Raster()->RowDefinitions().Count(), 3);
    EXPECT_EQ(p.C->Raster()->RowDefinitions()[0]->ActualSize(), 50);
    // The container is 100 high: 100 - 4 - 50 = 46.
    EXPECT_EQ(p.C->Raster()->RowDefinitions()[2]->ActualSize(), 46);
    EXPECT_EQ(p.C->Teiler()->ResizeDirection(), GridResizeDirection::Rows);
  }
}

TEST(SplitContainer, GroessenaenderungUndFesterBereich) {
  struct Fall {
    FixedPanel Fest;
    std::vector<double> Ist;
    double Abstand;
  };
  // At width 400 the panels share 396 instead of 196. Without a fixed panel both grow by 396 /
  // 196, so 50 becomes about 101.02; with Panel2 fixed the first gets 400 - 4 - 146 = 250.
  const Fall faelle[] = {
      {FixedPanel::None, {50 * 396.0 / 196, 4, 146 * 396.0 / 196}, 50 * 396.0 / 196},
      {FixedPanel::Panel1, {50, 4, 346}, 50},
      {FixedPanel::Panel2, {250, 4, 146}, 250},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string(MitgliedsName(f.Fest)));
    Behaelterprobe p(200, [&](SplitContainer& c) { c.SetFixedPanel(f.Fest); });
    p.Breite(400);
    const std::vector<double> ist = p.Ist();
    ASSERT_EQ(ist.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
      EXPECT_NEAR(ist[i], f.Ist[i], 1e-9);
    EXPECT_NEAR(p.C->SplitterDistance(), f.Abstand, 1e-9);
    // Danach gesetzt gilt der neue Abstand.
    p.C->SetSplitterDistance(100);
    p.B.Layout();
    EXPECT_NEAR(p.Ist()[0], 100, 1e-9);
    EXPECT_EQ(p.C->SplitterDistance(), 100);
  }
  {
    // Der feste Bereich lässt dem anderen sein Minimum, auch beim Ziehen.
    Behaelterprobe p(200, [](SplitContainer& c) { c.SetFixedPanel(FixedPanel::Panel1); });
    // The limit is 200 - 4 - 25 = 171, set on the definition itself. The drag by 300 would ask for
    // 350 and stops there.
    EXPECT_EQ(p.C->Raster()->ColumnDefinitions()[0]->Max(), 171);
    p.Ziehe(300);
    EXPECT_EQ(p.Ist()[0], 171);
    EXPECT_EQ(p.C->SplitterDistance(), 171);
  }
}

TEST(SplitContainer, ZiehenMitHandlern) {
  Behaelterprobe p;
  std::vector<double> moving;
  std::vector<const SplitterCancelEventArgs*> args;
  int moved = 0;
  bool abbrechen = false, werfen = false;
  auto a1 = p.C->SplitterMoving().Abonniere([&](SplitContainer& c, SplitterCancelEventArgs& e) {
    EXPECT_EQ(&c, p.C.get());
    moving.push_back(e.Abstand);
    args.push_back(&e);
    // Cancel is written before the possible throw, so the failing handler leaves it false and the
    // drag goes through.
    e.Cancel = abbrechen;
    if (werfen)
      throw std::runtime_error("Handler scheitert");
  });
  auto a2 = p.C->SplitterMoved().Abonniere([&](SplitContainer&, const EventArgs&) { ++moved; });

  p.Ziehe(30);
  EXPECT_EQ(moving, (std::vector<double>{80}));
  EXPECT_EQ(moved, 1);
  EXPECT_EQ(p.C->SplitterDistance(), 80);
  EXPECT_EQ(p.Ist(), (std::vector<double>{80, 4, 116}));
  // Der Teiler schreibt die Längen selbst; SplitterDistance löst keinen Neubau aus.
  EXPECT_EQ(p.Laenge(0), GridLength(80 * 196.0 / 196, GridUnitType::Star));

  abbrechen = true;
  // The handler is asked again, hence the second entry in moving, but the proposed 100 is dropped
  // and both distance and columns stay at 80.
  p.Ziehe(20);
  EXPECT_EQ(moving.size(), 2u);
  EXPECT_EQ(moved, 1) << "abgebrochen: kein SplitterMoved";
  EXPECT_EQ(p.C->SplitterDistance(), 80);
  EXPECT_EQ(p.Ist()[0], 80);

  abbrechen = false;
  werfen = true;
  // The sink must exist before the drag: it receives the handler's exception, which does not leave
  // Ziehe. The move from 80 to 40 still completes.
  Fehlersenke senke;
  p.Ziehe(-40);
  EXPECT_EQ(senke.Anzahl(), 1u);
  EXPECT_EQ(moved, 2) << "ein scheiternder Handler hält nichts auf";
  EXPECT_EQ(p.C->SplitterDistance(), 40);
  ASSERT_EQ(args.size(), 3u);
  // The same argument object serves all three drags, so a handler that keeps its address will
  // later see other values.
  EXPECT_EQ(args[0], args[1]);
  EXPECT_EQ(args[1], args[2]);

  // Gesperrt: weder Ziehen noch Tasten.
  werfen = false;
  p.C->SetIsSplitterFixed(true);
  EXPECT_FALSE(p.C->Teiler()->IsEnabled());
  p.Ziehe(50);
  // A disabled splitter refuses focus, so arrow keys have no way to it either.
  EXPECT_FALSE(p.C->Teiler()->Focus());
  EXPECT_EQ(p.C->SplitterDistance(), 40);
  EXPECT_EQ(moving.size(), 3u);
}

}  // namespace
}  // namespace velmor::ui::test

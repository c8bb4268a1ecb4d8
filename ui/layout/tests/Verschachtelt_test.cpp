// Zufällig verschachtelte Panels mit extremen Wünschen und Eigenschaften (unendlich, NaN, 1e308,
// Spannen von 100000, ein UniformGrid von 100000 × 100000, Tabellenpanels mit Spannen von 10000 und
// unerfüllbaren Koordinaten, Ankerpanels mit extremem Padding): jeder Durchgang endet, kein Panel
// wünscht sich eine nicht endliche oder negative Grösse, jede Lage ist endlich.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/Zufallsfolge.h"
#include "ui/core/tests/Fehlersenke.h"
#include "ui/layout/AbsoluteLayout.h"
#include "ui/layout/AnchorPanel.h"
#include "ui/layout/Canvas.h"
#include "ui/layout/DockPanel.h"
#include "ui/layout/FlexLayout.h"
#include "ui/layout/Grid.h"
#include "ui/layout/RelativePanel.h"
#include "ui/layout/StackPanel.h"
#include "ui/layout/TableLayoutPanel.h"
#include "ui/layout/UniformGrid.h"
#include "ui/layout/WrapPanel.h"
#include "ui/layout/tests/Panelprobe.h"
#include "ui/layout/tests/Relativprobe.h"

namespace velmor::ui::test {
namespace {

// Merkt sich, ob MeasureOverride je eine nicht endliche oder negative Grösse lieferte, bevor der
// Elementbaum sie bereinigt.
template <class P>
class Wache : public P {
 public:
  // A function-local static in a class template, so each instantiation builds its own type object
  // on the first call. P's type is passed along as the second argument, which ties the wrapper to
  // the panel it wraps.
  static const Typ& KlassenTyp() {
    static const Typ typ("Wache" + P::KlassenTyp().Name(), &P::KlassenTyp());
    return typ;
  }
  const Typ& TypVon() const noexcept override { return KlassenTyp(); }

 protected:
  // Measures through P and hands the result on unchanged, so a nested guard only counts and the
  // parent panel continues with exactly what P returned.
  graphics::Size MeasureOverride(double b, double h) override {
    const graphics::Size s = P::MeasureOverride(b, h);
    // The isfinite tests are needed beside the sign tests: NaN < 0 is false, so a NaN would slip
    // through a check for negative values alone.
    if (!std::isfinite(s.Width) || !std::isfinite(s.Height) || s.Width < 0 || s.Height < 0)
      ++Gesamt();
    return s;
  }

 public:
  // One counter per instantiation: Wache<Grid> and Wache<Canvas> count separately. It is not reset
  // between seeds or passes, so it sums up over the whole process.
  static std::int64_t& Gesamt() {
    static std::int64_t n = 0;
    return n;
  }
};

// Adds the separate counters of the twelve panel kinds that Baue can create. A further kind in the
// switch must be added here too, or its violations are counted but not seen by the test.
std::int64_t AlleVerstoesse() {
  return Wache<StackPanel>::Gesamt() + Wache<WrapPanel>::Gesamt() + Wache<UniformGrid>::Gesamt() +
         Wache<Grid>::Gesamt() + Wache<Canvas>::Gesamt() + Wache<DockPanel>::Gesamt() +
         Wache<AbsoluteLayout>::Gesamt() + Wache<FlexLayout>::Gesamt() + Wache<RelativePanel>::Gesamt() +
         Wache<AnchorPanel>::Gesamt() + Wache<FlowLayoutPanel>::Gesamt() + Wache<TableLayoutPanel>::Gesamt();
}

// Builds one random tree per seed. Each choice is drawn from the same sequence, so an added or
// removed draw shifts everything built after it, and a failing seed then stands for a different
// tree.
class Bauer {
 public:
  explicit Bauer(std::uint64_t saat) : z_(saat) {}

  // Drops the low 33 bits and reduces the rest to 0 to n - 1. n must not be 0, since the remainder
  // would be undefined.
  std::uint64_t Zahl(std::uint64_t n) { return (z_.Naechste() >> 33) % n; }
  // Used for leaf wishes and grid lengths, where infinity, NaN and a negative number may appear as
  // input.
  double Extrem() {
    constexpr double werte[] = {0, 1, 7.5, 50, 1e308, 1.7976931348623157e308, INFINITY, NAN, -5};
    return werte[Zahl(std::size(werte))];
  }
  // For positions and paddings: each value is finite, yet two of them can leave the range of
  // double. 1e308 + 1.7976931348623157e308 gives infinity, and so does the largest value minus
  // -1e308.
  double Endlich() {
    constexpr double werte[] = {0, 1, 3, 50, 1e308, -1e308, 1.7976931348623157e308};
    return werte[Zahl(std::size(werte))];
  }
  // Cases 1 and 2 may carry NaN, infinity or -5 into the length. The default of 1e308 pixels is
  // finite alone, but two such columns already sum to infinity.
  GridLength Laenge() {
    switch (Zahl(5)) {
      case 0:
        return GridLength::Auto();
      case 1:
        return GridLength(Extrem(), GridUnitType::Pixel);
      case 2:
        return GridLength(Extrem(), GridUnitType::Star);
      case 3:
        return GridLength::Star(1);
      default:
        return GridLength::Pixel(1e308);
    }
  }

  // Recurses with tiefe - 1 and ends in a leaf at depth 0 at the latest. With at most five
  // children per panel, a call with depth 4 yields at most 1 + 5 + 25 + 125 + 625 = 781 elements.
  // One draw in four ends a branch early, which can also make the root a single leaf.
  Ref<UIElement> Baue(std::int32_t tiefe) {
    if (tiefe == 0 || Zahl(4) == 0) {
      auto b = Neu<Blatt>();
      b->Wunsch = graphics::Size{Extrem(), Extrem()};
      // A collapsed leaf keeps its extreme wish, so panels also meet children that have a wish but
      // should take no space.
      if (Zahl(8) == 0)
        b->SetVisibility(Visibility::Collapsed);
      return b;
    }
    Ref<Panel> p;
    // The draws cast to enumerations in these branches pass the raw values 0 to n - 1, so the
    // number given to Zahl has to follow the enumeration when that changes.
    switch (Zahl(12)) {
      case 0: {
        auto s = Neu<Wache<StackPanel>>();
        s->SetOrientation(static_cast<Orientation>(Zahl(2)));
        s->SetSpacing(Zahl(2) ? 1e308 : 5);
        p = s;
        break;
      }
      case 1: {
        auto w = Neu<Wache<WrapPanel>>();
        w->SetOrientation(static_cast<Orientation>(Zahl(2)));
        p = w;
        break;
      }
      case 2: {
        auto u = Neu<Wache<UniformGrid>>();
        // 100000 rows by 100000 columns make 10^10 cells, more than an int32 can hold and far too
        // many to visit one by one.
        constexpr std::int32_t zahlen[] = {0, 1, 3, 100000};
        u->SetRows(zahlen[Zahl(4)]);
        u->SetColumns(zahlen[Zahl(4)]);
        // 2147483647 is the largest int32, so adding even 1 to it in that type would overflow.
        u->SetFirstColumn(Zahl(2) ? 2147483647 : static_cast<std::int32_t>(Zahl(3)));
        p = u;
        break;
      }
      case 3: {
        auto g = Neu<Wache<Grid>>();
        // n is drawn once in the loop head, giving 0 to 3 columns. A draw in the condition would
        // change the limit on each turn.
        for (std::uint64_t i = 0, n = Zahl(4); i < n; ++i) {
          auto d = Neu<ColumnDefinition>();
          d->SetWidth(Laenge());
          // Minimum and maximum are drawn independently, so about one column in nine gets a
          // minimum of 1e308 together with a maximum of 0. Rows below get no maximum.
          d->SetMinWidth(Zahl(3) == 0 ? 1e308 : 0);
          d->SetMaxWidth(Zahl(3) == 0 ? 0 : INFINITY);
          g->ColumnDefinitions().Add(d);
        }
        for (std::uint64_t i = 0, n = Zahl(4); i < n; ++i) {
          auto d = Neu<RowDefinition>();
          d->SetHeight(Laenge());
          d->SetMinHeight(Zahl(3) == 0 ? 1e308 : 0);
          g->RowDefinitions().Add(d);
        }
        p = g;
        break;
      }
      case 4:
        p = Neu<Wache<Canvas>>();
        break;
      case 5: {
        auto d = Neu<Wache<DockPanel>>();
        d->SetLastChildFill(Zahl(2) == 0);
        p = d;
        break;
      }
      case 6: {
        auto f = Neu<Wache<FlexLayout>>();
        f->SetDirection(static_cast<FlexDirection>(Zahl(4)));
        f->SetWrap(static_cast<FlexWrap>(Zahl(3)));
        f->SetJustifyContent(static_cast<FlexJustify>(Zahl(6)));
        f->SetAlignItems(static_cast<FlexAlignItems>(Zahl(4)));
        f->SetAlignContent(static_cast<FlexAlignContent>(Zahl(7)));
        p = f;
        break;
      }
      case 7:
        p = Neu<Wache<RelativePanel>>();
        break;
      case 8:
        p = Neu<Wache<AbsoluteLayout>>();
        break;
      case 9: {
        auto a = Neu<Wache<AnchorPanel>>();
        // Left and right padding can each be finite and still add up to infinity, or cancel out
        // when one of them is -1e308.
        a->SetPadding(Thickness{Endlich(), Endlich(), Endlich(), Endlich()});
        a->SetDesignWidth(Zahl(2) ? NAN : 1e308);
        p = a;
        break;
      }
      case 10: {
        auto f = Neu<Wache<FlowLayoutPanel>>();
        f->SetDirection(static_cast<FlowLayoutDirection>(Zahl(4)));
        f->SetWrapContents(Zahl(2) == 0);
        p = f;
        break;
      }
      default: {
        auto t = Neu<Wache<TableLayoutPanel>>();
        constexpr std::int32_t zahlen[] = {0, 1, 3, 10000};
        t->SetColumnCount(zahlen[Zahl(4)]);
        t->SetRowCount(zahlen[Zahl(4)]);
        t->SetGrowStyle(static_cast<TableLayoutPanelGrowStyle>(Zahl(3)));
        t->SetCellBorderStyle(static_cast<TableLayoutPanelCellBorderStyle>(Zahl(2)));
        // Adds 0 to 3 styles regardless of the counts set above, so a table may have fewer styles
        // than columns, or styles without any column.
        for (std::uint64_t i = 0, n = Zahl(4); i < n; ++i) {
          const double groesse[] = {0, 30, 1e308};
          t->ColumnStyles().Add(Neu<ColumnStyle>(static_cast<SizeType>(Zahl(3)), groesse[Zahl(3)]));
          t->RowStyles().Add(Neu<RowStyle>(static_cast<SizeType>(Zahl(3)), groesse[Zahl(3)]));
        }
        p = t;
        break;
      }
    }
    // Each child receives the attached properties of many panel kinds, whatever p is. This keeps
    // the loop free of a second switch, and a child simply carries values that its parent may not
    // read. They are set before Add, so the panel finds them in place when it takes the child.
    for (std::uint64_t i = 0, n = Zahl(6); i < n; ++i) {
      auto k = Baue(tiefe - 1);
      // Column and row reach up to 2 while the grid above may have no definitions at all, so a
      // child can lie past the last one.
      Grid::SetColumn(k.get(), static_cast<std::int32_t>(Zahl(3)));
      Grid::SetRow(k.get(), static_cast<std::int32_t>(Zahl(3)));
      Grid::SetColumnSpan(k.get(), Zahl(2) ? 100000 : 1 + static_cast<std::int32_t>(Zahl(2)));
      Grid::SetRowSpan(k.get(), Zahl(2) ? 100000 : 1);
      Canvas::SetLeft(k.get(), Zahl(2) ? NAN : Endlich());
      Canvas::SetRight(k.get(), Endlich());
      Canvas::SetBottom(k.get(), Zahl(2) ? NAN : Endlich());
      DockPanel::SetDock(k.get(), static_cast<Dock>(Zahl(4)));
      const double masz[] = {-1, 0, 0.5, 1, 1e308};
      AbsoluteLayout::SetLayoutBounds(k.get(),
                                      graphics::Rect{Endlich(), Endlich(), masz[Zahl(5)], masz[Zahl(5)]});
      AbsoluteLayout::SetLayoutFlags(k.get(), static_cast<AbsoluteLayoutFlags>(Zahl(16)));
      const double gewichte[] = {0, 1, 1e308};
      FlexLayout::SetGrow(k.get(), gewichte[Zahl(3)]);
      FlexLayout::SetShrink(k.get(), gewichte[Zahl(3)]);
      // The smallest int32 is written as a difference because 2147483648 does not fit in an int.
      // Comparing the smallest and largest order by subtraction would overflow, since they lie
      // 4294967295 apart.
      const std::int32_t ordnungen[] = {-2147483647 - 1, 0, 5, 2147483647};
      FlexLayout::SetOrder(k.get(), ordnungen[Zahl(4)]);
      FlexLayout::SetAlignSelf(k.get(), static_cast<FlexAlignSelf>(Zahl(5)));
      const FlexBasis basen[] = {FlexBasis(), FlexBasis(1e308), FlexBasis(0), FlexBasis(0.5, true),
                                 FlexBasis(1, true)};
      FlexLayout::SetBasis(k.get(), basen[Zahl(5)]);
      AnchorPanel::SetAnchor(k.get(), static_cast<AnchorStyles>(Zahl(16)));
      AnchorPanel::SetDock(k.get(), static_cast<DockStyle>(Zahl(6)));
      Canvas::SetTop(k.get(), Zahl(2) ? NAN : Endlich());
      FlowLayoutPanel::SetFlowBreak(k.get(), Zahl(3) == 0);
      // -1 is listed twice and so drawn in two of five cases. 10000 lies past the last column of
      // even the largest table, whose indices end at 9999.
      constexpr std::int32_t stellen[] = {-1, -1, 0, 2, 10000};
      TableLayoutPanel::SetColumn(k.get(), stellen[Zahl(5)]);
      TableLayoutPanel::SetRow(k.get(), stellen[Zahl(5)]);
      TableLayoutPanel::SetColumnSpan(k.get(), Zahl(3) ? 1 : 10000);
      TableLayoutPanel::SetRowSpan(k.get(), Zahl(3) ? 1 : 10000);
      // Only ArgumentFehler is tolerated. The rejected child stays out of Children and the loop
      // goes on; any other exception fails the test.
      try {
        p->Children().Add(k);
      } catch (const base::ArgumentFehler&) {
        // eine volle feste Tabelle weist ab
      }
    }
    // Runs after the child loop because the targets are siblings, and only the children that were
    // accepted can be targets.
    Verbinde(*p);
    return p;
  }

 private:
  // Bezüge des RelativePanel unter den Geschwistern, auch auf sich selbst, auf das Panel und im
  // Kreis, dazu Panelkanten; an jedem Panel gesetzt, zählen sie nur in einem RelativePanel.
  void Verbinde(Panel& p) {
    // Collected first so that a sibling can be picked by index. The raw pointers hold because p
    // keeps its children and nothing here changes the list.
    std::vector<UIElement*> kinder;
    for (UIElement& k : p.Children())
      kinder.push_back(&k);
    for (UIElement* k : kinder) {
      for (std::uint64_t i = 0, n = Zahl(4); i < n; ++i) {
        // The extra value stands for the panel itself: with three children, 0 to 2 pick a sibling
        // or k itself and 3 picks p.
        const std::uint64_t ziel = Zahl(kinder.size() + 1);
        kBezuege[Zahl(std::size(kBezuege))](k, ziel < kinder.size() ? kinder[ziel] : &p);
      }
      for (std::uint64_t i = 0, n = Zahl(3); i < n; ++i)
        kKanten[Zahl(std::size(kKanten))](k, true);
    }
  }

  // The test goes on drawing from this sequence after Baue, so the available space depends on the
  // seed as well.
  base::Zufallsfolge z_;
};

// Walks the tree depth first and counts each element in geprueft. EXPECT rather than ASSERT lets
// the walk finish, so one run reports each bad element. X and Y may be negative; only the sizes
// may not.
void PruefeBaum(UIElement& e, std::int32_t& geprueft) {
  ++geprueft;
  const graphics::Size b = e.Bedarf();
  const graphics::Rect r = e.Endlage();
  EXPECT_TRUE(std::isfinite(b.Width) && std::isfinite(b.Height) && b.Width >= 0 && b.Height >= 0);
  EXPECT_TRUE(std::isfinite(r.X) && std::isfinite(r.Y) && std::isfinite(r.Width) && std::isfinite(r.Height));
  EXPECT_TRUE(r.Width >= 0 && r.Height >= 0);
  // AlsElement may give null for a visual child, which is then skipped along with whatever lies
  // below it.
  for (std::int32_t i = 0; i < e.KinderAnzahl(); ++i)
    if (UIElement* k = Panel::AlsElement(e.GetVisualChild(i).get()))
      PruefeBaum(*k, geprueft);
}

TEST(Verschachtelt, ExtremeWerteBleibenEndlich) {
  Fehlersenke senke;
  const double platz[] = {INFINITY, 0, 100, 1e308};
  std::int32_t summe = 0;
  for (std::uint64_t saat = 1; saat <= 150; ++saat) {
    SCOPED_TRACE(testing::Message() << "Saat " << saat);
    Bauer bauer(saat);
    auto wurzel = bauer.Baue(4);
    const double b = platz[bauer.Zahl(4)], h = platz[bauer.Zahl(4)];
    LayoutManager::Aktualisiere(wurzel.get(), b, h);
    // The second pass swaps the two sides, so the same tree is laid out again under other limits,
    // for instance infinite by 100 and then 100 by infinite. State kept from the first pass must
    // not spoil the second.
    LayoutManager::Aktualisiere(wurzel.get(), h, b);
    std::int32_t geprueft = 0;
    PruefeBaum(*wurzel, geprueft);
    summe += geprueft;
    // The counters are not reset, so going on after a violation would blame the following seeds
    // too. Stopping here leaves the trace with the seed that caused it.
    ASSERT_EQ(AlleVerstoesse(), 0);
    // The EXPECT checks in PruefeBaum do not end the test, so this ends it after the first failing
    // seed.
    if (HasFailure())
      return;
  }
  // Guards against a test that passes on almost empty trees: 2000 elements over 150 seeds are
  // about 13 per tree.
  EXPECT_GT(summe, 2000);
}

}  // namespace
}  // namespace velmor::ui::test

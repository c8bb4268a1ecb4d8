// Das Tabellenpanel: Platzierung als Tabelle (automatisch, mit einer Koordinate, mit Spannen,
// Überhang in der ersten Spalte, volle feste Tabelle, unerfüllbare Koordinaten), die Absage der
// vollen Tabelle, Spurlängen mit Anteilen bei begrenztem und unbegrenztem Platz, Ausrichtung in
// der Zelle, der Rahmen in Pixeln, eine Spanne von 10000 × 10000 Zellen und die Stile mit ihren
// Besitzern und Meldungen.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "base/Zufallsfolge.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/tests/Testfenster.h"
#include "ui/core/tests/Testobjekte.h"
#include "ui/layout/AnchorPanel.h"
#include "ui/layout/Canvas.h"
#include "ui/layout/TableLayoutPanel.h"
#include "ui/layout/tests/Panelprobe.h"

namespace velmor::ui {
// Drives a real panel through layout and checks which cells, track lengths, rectangles and pixels
// come out. Tests fill a panel with leaves, let LayoutManager::Aktualisiere run, and only then
// read Zelle, Endlage or a pixel, since those results come from the layout pass. Placement is
// checked twice: against hand-written tables, and against PlatziereSchlicht, a slow cell-by-cell
// model fed with random children. Track lengths and cell occupancy are also tested directly,
// without a layout. PrintTo stands in the namespace of the position type so that GoogleTest finds
// it by argument-dependent lookup and prints readable cells on failure.
void PrintTo(const TableLayoutPanelCellPosition& p, std::ostream* os) {
  *os << Druckform(p);
}
}  // namespace velmor::ui

namespace velmor::ui::test {
namespace {

using graphics::Rect;
using graphics::Size;
using Zelle = TableLayoutPanelCellPosition;

// A value of -1 means that the child names no coordinate on that axis. With these defaults an
// empty {} in a case table is a child of one cell that is placed automatically; {-1, 2} asks only
// for row 2.
struct Kind {
  std::int32_t spalte = -1, zeile = -1, spaltenSpanne = 1, zeilenSpanne = 1;
};

// NeuesBlatt already adds the leaf to the panel, and the attached values follow afterwards. A full
// fixed table therefore judges the new child with its default span, not with the span from k.
Ref<Blatt> NeuesKind(TableLayoutPanel& t, const Kind& k, double breite = 10, double hoehe = 10) {
  auto b = NeuesBlatt(t, breite, hoehe);
  TableLayoutPanel::SetColumn(b.get(), k.spalte);
  TableLayoutPanel::SetRow(b.get(), k.zeile);
  TableLayoutPanel::SetColumnSpan(b.get(), k.spaltenSpanne);
  TableLayoutPanel::SetRowSpan(b.get(), k.zeilenSpanne);
  return b;
}

// Counts and GrowStyle are set before the children, because a fixed table can refuse a child while
// it is being added.
TEST(TableLayoutPanel, Platzierung) {
  struct Fall {
    const char* name;
    std::int32_t spalten, zeilen;
    TableLayoutPanelGrowStyle wachsen;
    std::vector<Kind> kinder;
    // One expected cell per child, in the order of kinder; (-1, -1) stands for a child that gets
    // no cell.
    std::vector<Zelle> zellen;
    std::int32_t spaltenInGebrauch, zeilenInGebrauch;
  };
  using enum TableLayoutPanelGrowStyle;
  // Traced for the single column with an overhanging span: the first child takes (0, 0), the
  // second starts at (0, 1) and covers columns 0 and 1, so two columns are in use although
  // ColumnCount is 1. In the last case a child at (3, 4) with span 2 × 1 gives 3 + 2 = 5 columns
  // and 4 + 1 = 5 rows.
  const Fall faelle[] = {
      {"ohne Zahlen eine Spalte", 0, 0, AddRows, {{}, {}, {}}, {{0, 0}, {0, 1}, {0, 2}}, 1, 3},
      {"zwei Spalten, fünf Kinder",
       2,
       0,
       AddRows,
       {{}, {}, {}, {}, {}},
       {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}},
       2,
       3},
      {"nur RowCount füllt spaltenweise", 0, 2, AddRows, {{}, {}, {}}, {{0, 0}, {0, 1}, {1, 0}}, 2, 2},
      {"AddColumns wächst wie AddRows", 2, 1, AddColumns, {{}, {}, {}}, {{0, 0}, {1, 0}, {0, 1}}, 2, 2},
      {"feste Zelle wird übersprungen", 2, 0, AddRows, {{}, {1, 0}, {}}, {{0, 0}, {1, 0}, {0, 1}}, 2, 2},
      {"Spanne in der letzten Spalte rückt in die nächste Zeile",
       3,
       0,
       AddRows,
       {{}, {}, {-1, -1, 2, 1}},
       {{0, 0}, {1, 0}, {0, 1}},
       3,
       2},
      {"eine Spalte: die Spanne hängt über", 1, 0, AddRows, {{}, {-1, -1, 2, 1}}, {{0, 0}, {0, 1}}, 2, 2},
      {"nur Row: in dieser Zeile", 2, 0, AddRows, {{-1, 2}, {}}, {{0, 2}, {0, 0}}, 2, 3},
      {"nur Row, Zeile voll: die Koordinaten fallen weg",
       2,
       0,
       AddRows,
       {{0, 0, 2, 1}, {-1, 0}, {}},
       {{0, 0}, {0, 1}, {1, 1}},
       2,
       2},
      {"nur Column: erste freie Zeile dort",
       2,
       0,
       AddRows,
       {{1, 0}, {1, -1}, {}},
       {{1, 0}, {1, 1}, {0, 0}},
       2,
       2},
      {"Column, die zeilenweise nie vorkommt, behält sie in einer wachsenden Tabelle",
       2,
       0,
       AddRows,
       {{5, 0}, {5, -1}, {}},
       {{5, 0}, {5, 1}, {0, 0}},
       6,
       2},
      {"Spanne ab Column 1 liefe über das Ende: hängt dort über",
       2,
       0,
       AddRows,
       {{-1, -1, 1, 1}, {1, -1, 2, 1}},
       {{0, 0}, {1, 0}},
       3,
       1},
      {"spaltenweise: Row ausserhalb", 0, 2, AddRows, {{-1, 3}, {}}, {{0, 3}, {0, 0}}, 1, 4},
      {"feste Tabelle: unerfüllbar bekommt keine Zelle",
       2,
       2,
       FixedSize,
       {{5, -1}, {}},
       {{-1, -1}, {0, 0}},
       2,
       2},
      {"feste Tabelle voll durch Zerstückelung",
       2,
       2,
       FixedSize,
       {{1, 0}, {-1, -1, 2, 1}, {}},
       {{1, 0}, {0, 1}, {-1, -1}},
       2,
       2},
      {"feste Zellen weiten die Spuren", 1, 1, AddRows, {{3, 4, 2, 1}}, {{3, 4}}, 5, 5},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    auto t = Neu<TableLayoutPanel>();
    t->SetColumnCount(f.spalten);
    t->SetRowCount(f.zeilen);
    t->SetGrowStyle(f.wachsen);
    std::vector<Ref<Blatt>> blaetter;
    for (const Kind& k : f.kinder)
      blaetter.push_back(NeuesKind(*t, k));
    ASSERT_TRUE(LayoutManager::Aktualisiere(t.get(), 500, 500));
    for (std::size_t i = 0; i < blaetter.size(); ++i) {
      EXPECT_EQ(t->Zelle(blaetter[i].get()), f.zellen[i]) << "Kind " << i;
      // A child without a cell must still be arranged, to an empty rectangle, or it would keep
      // whatever position it had before.
      if (f.zellen[i].Column() < 0) {
        EXPECT_EQ(blaetter[i]->Endlage(), (Rect{0, 0, 0, 0}));
      }
    }
    EXPECT_EQ(t->SpaltenInGebrauch(), f.spaltenInGebrauch);
    EXPECT_EQ(t->ZeilenInGebrauch(), f.zeilenInGebrauch);
  }
}

// Die Platzierung Schritt für Schritt, mit einer Menge einzelner Zellen: jede Position wird geprüft,
// jede Zelle einzeln markiert. Unerfüllbare Koordinaten wie im Panel (fest: keine Zelle; wachsend:
// die erste Linie ab dem Suchbeginn, in der die Spanne an dieser Stelle frei ist).
struct Schlicht {
  std::vector<Zelle> zellen;
  // Both start at the configured counts and only grow, so empty configured tracks count as in use.
  std::int64_t spalten, zeilen;
};
// Works in two passes: children with both coordinates first, then the others in child order from a
// cursor that only moves forward. Any fixed cell is thus occupied before automatic placement
// starts, even if its child comes last in the list.
Schlicht PlatziereSchlicht(std::int64_t c, std::int64_t r, TableLayoutPanelGrowStyle wachsen,
                           const std::vector<Kind>& kinder) {
  // Without any count the table has one column and fills row by row. This also keeps the line
  // length l below above zero, which the divisions and remainders need.
  if (c == 0 && r == 0)
    c = 1;
  // FixedSize only binds when both counts are given; with one of them 0 the table grows as usual.
  const bool fest = wachsen == TableLayoutPanelGrowStyle::FixedSize && c > 0 && r > 0;
  const bool zeilenweise = c > 0;
  Schlicht s{std::vector<Zelle>(kinder.size(), Zelle(-1, -1)), c, r};
  // Pairs are stored as (row, column), the reverse of the argument order of frei and lege.
  std::set<std::pair<std::int64_t, std::int64_t>> belegt;
  const auto frei = [&](std::int64_t sp, std::int64_t ze, const Kind& k) {
    for (std::int64_t y = ze; y < ze + k.zeilenSpanne; ++y)
      for (std::int64_t x = sp; x < sp + k.spaltenSpanne; ++x)
        if (belegt.count({y, x}))
          return false;
    return true;
  };
  const auto lege = [&](std::size_t i, std::int64_t sp, std::int64_t ze) {
    const Kind& k = kinder[i];
    for (std::int64_t y = ze; y < ze + k.zeilenSpanne; ++y)
      for (std::int64_t x = sp; x < sp + k.spaltenSpanne; ++x)
        belegt.insert({y, x});
    s.zellen[i] = Zelle(static_cast<std::int32_t>(sp), static_cast<std::int32_t>(ze));
    s.spalten = std::max(s.spalten, sp + k.spaltenSpanne);
    s.zeilen = std::max(s.zeilen, ze + k.zeilenSpanne);
  };
  // No test for free cells here: two children naming the same cell overlap, and a cell outside the
  // counts widens the table, even a fixed one.
  for (std::size_t i = 0; i < kinder.size(); ++i)
    if (kinder[i].spalte >= 0 && kinder[i].zeile >= 0)
      lege(i, kinder[i].spalte, kinder[i].zeile);
  // Linear index of the first cell still to be tried, counted along the fill direction. It does
  // not go back to gaps: in a fixed 2 × 2 table with (1, 0) taken, a span of 2 lands at (0, 1) and
  // sets d to 3, so the next child finds no cell although (0, 0) is free.
  std::int64_t d = 0;
  for (std::size_t i = 0; i < kinder.size(); ++i) {
    const Kind& k = kinder[i];
    if (k.spalte >= 0 && k.zeile >= 0)
      continue;
    // The fast axis runs along a line: columns when filling by rows, rows when filling by columns.
    // l is its length, stelle the coordinate wanted on it, and schnell the span along it.
    const std::int64_t l = zeilenweise ? c : r;
    const std::int64_t stelle = zeilenweise ? k.spalte : k.zeile;
    const std::int64_t schnell = zeilenweise ? k.spaltenSpanne : k.zeilenSpanne;
    // The scan below could not reach such a place: it stays within 0 to l - 1 and skips spans that
    // cross the end, except at 0. In a growing table it would run forever, so this case is settled
    // separately.
    if (stelle >= 0 && (stelle >= l || (stelle > 0 && stelle + schnell > l))) {
      if (fest)
        continue;
      for (std::int64_t linie = d / l;; ++linie) {
        const std::int64_t sp = zeilenweise ? stelle : linie, ze = zeilenweise ? linie : stelle;
        if (frei(sp, ze, k)) {
          lege(i, sp, ze);
          break;
        }
      }
      continue;
    }
    // Set once the wanted coordinate has been given up; from then on the child is placed like one
    // without coordinates.
    bool ohne = false;
    for (std::int64_t p = d;; ++p) {
      const std::int64_t ze = zeilenweise ? p / c : p % r, sp = zeilenweise ? p % c : p / r;
      // Tested before the fallback below. A child asking for the last row of a fixed table
      // therefore gets no cell when that row is full, instead of a second scan from the cursor.
      if (fest && ze >= r)
        break;
      // The scan has passed the wanted line without a hit. With 2 columns and row 0 full, a child
      // asking for row 0 reaches p = 2, which is row 1, drops its wish and starts again at the
      // cursor; it ends at (0, 1).
      if (!ohne && ((zeilenweise && k.zeile >= 0 && ze > k.zeile) ||
                    (!zeilenweise && k.spalte >= 0 && sp > k.spalte))) {
        ohne = true;
        // One less than d, because continue still runs the ++p of the loop.
        p = d - 1;
        continue;
      }
      if (!ohne && ((k.spalte >= 0 && sp != k.spalte) || (k.zeile >= 0 && ze != k.zeile)))
        continue;
      // A span may cross the end of a line only from its first cell. With 3 columns, a span of 2
      // at column 2 is skipped and goes to column 0 of the next row. Without the exception for 0,
      // a span wider than the line would find no place in a growing table and the loop would not
      // end.
      if (zeilenweise ? (sp > 0 && sp + k.spaltenSpanne > c) : (ze > 0 && ze + k.zeilenSpanne > r))
        continue;
      if (frei(sp, ze, k)) {
        lege(i, sp, ze);
        // Only children without any coordinate move the cursor. One step is enough even for wide
        // spans, since frei rejects the cells they cover.
        if (k.spalte < 0 && k.zeile < 0)
          d = p + 1;
        break;
      }
    }
  }
  return s;
}

TEST(TableLayoutPanel, PlatzierungGleichDerSchlichtenForm) {
  using enum TableLayoutPanelGrowStyle;
  // The fixed seed makes a failing run repeatable; the trace names its number.
  base::Zufallsfolge z(49);
  const auto zahl = [&](std::uint64_t n) { return static_cast<std::int32_t>((z.Naechste() >> 33) % n); };
  std::int32_t gelegt = 0, ohneZelle = 0;
  for (int lauf = 0; lauf < 3000; ++lauf) {
    SCOPED_TRACE(testing::Message() << "Lauf " << lauf);
    auto t = Neu<TableLayoutPanel>();
    t->SetColumnCount(zahl(5));
    t->SetRowCount(zahl(5));
    // One third of the runs ask for FixedSize, the rest are split between the two growing styles.
    const TableLayoutPanelGrowStyle wachsen = zahl(3) == 0 ? FixedSize : zahl(2) ? AddRows : AddColumns;
    t->SetGrowStyle(wachsen);
    std::vector<Kind> kinder;
    std::vector<Ref<Blatt>> blaetter;
    for (std::int32_t i = 0, n = zahl(10); i < n; ++i) {
      // Coordinates are given in one third of the draws and range from 0 to 5, beyond the largest
      // count of 4, so unreachable ones occur. The integer division zahl(3) / 2 is 1 only for a
      // draw of 2, so one span in three becomes 1 to 4 and the others stay 1.
      const Kind k{zahl(3) ? -1 : zahl(6), zahl(3) ? -1 : zahl(6), 1 + zahl(3) / 2 * zahl(4),
                   1 + zahl(3) / 2 * zahl(4)};
      try {
        blaetter.push_back(NeuesKind(*t, k));
      } catch (const base::ArgumentFehler&) {
        continue;  // die feste Tabelle ist voll
      }
      // Reached only when the child was accepted, so kinder and blaetter keep the same indices,
      // which the comparison below relies on.
      kinder.push_back(k);
    }
    ASSERT_TRUE(LayoutManager::Aktualisiere(t.get(), 300, 300));
    const Schlicht s = PlatziereSchlicht(t->ColumnCount(), t->RowCount(), wachsen, kinder);
    for (std::size_t i = 0; i < kinder.size(); ++i) {
      ASSERT_EQ(t->Zelle(blaetter[i].get()), s.zellen[i]) << "Kind " << i;
      ++(s.zellen[i].Column() < 0 ? ohneZelle : gelegt);
    }
    ASSERT_EQ(t->SpaltenInGebrauch(), s.spalten);
    ASSERT_EQ(t->ZeilenInGebrauch(), s.zeilen);
  }
  // Lower bounds on both outcomes: the comparison would prove little if the random tables were
  // nearly empty or no child ever went without a cell.
  EXPECT_GT(gelegt, 5000);
  EXPECT_GT(ohneZelle, 50);
}

TEST(TableLayoutPanel, PlatziertNeuNachJederAenderung) {
  auto t = Neu<TableLayoutPanel>();
  t->SetColumnCount(2);
  auto a = NeuesKind(*t, {});
  auto b = NeuesKind(*t, {});
  ASSERT_TRUE(LayoutManager::Aktualisiere(t.get(), 100, 100));
  ASSERT_EQ(t->Zelle(b.get()), Zelle(1, 0));
  // Each case starts from the state the previous one left behind, so the order of the table
  // matters and a case cannot be moved or removed alone.
  struct Fall {
    const char* name;
    std::function<void()> aendere;
    Zelle a, b;
  };
  // Lives outside the table because one case inserts this leaf and the next removes the same one.
  Ref<Blatt> vorn;
  const Fall faelle[] = {
      {"Column", [&] { TableLayoutPanel::SetColumn(a.get(), 1); }, {1, 0}, {0, 0}},
      {"ColumnSpan", [&] { TableLayoutPanel::SetColumnSpan(b.get(), 2); }, {1, 0}, {0, 1}},
      {"ColumnCount", [&] { t->SetColumnCount(3); }, {1, 0}, {0, 1}},
      {"Row", [&] { TableLayoutPanel::SetRow(a.get(), 1); }, {1, 1}, {0, 0}},
      {"GrowStyle und RowCount: fest und voll",
       [&] {
         // Leaves a single row of three columns with a at (1, 0). A span of 3 could only start at
         // column 0 and meets a there, so b loses its cell.
         t->SetRowCount(1);
         t->SetGrowStyle(TableLayoutPanelGrowStyle::FixedSize);
         TableLayoutPanel::SetRow(a.get(), 0);
         TableLayoutPanel::SetColumnSpan(b.get(), 3);
       },
       {1, 0},
       {-1, -1}},
      {"Kind vorn eingefügt",
       [&] {
         t->SetGrowStyle(TableLayoutPanelGrowStyle::AddRows);
         TableLayoutPanel::SetColumnSpan(b.get(), 1);
         vorn = Neu<Blatt>();
         t->Children().Insert(0, vorn);
       },
       {1, 0},
       {2, 0}},
      {"Kind entfernt", [&] { t->Children().Remove(vorn); }, {1, 0}, {0, 0}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    f.aendere();
    ASSERT_TRUE(LayoutManager::Aktualisiere(t.get(), 100, 100));
    EXPECT_EQ(t->Zelle(a.get()), f.a);
    EXPECT_EQ(t->Zelle(b.get()), f.b);
  }
}

TEST(TableLayoutPanel, VolleFesteTabelleWeistAb) {
  auto t = Neu<TableLayoutPanel>();
  t->SetColumnCount(2);
  t->SetRowCount(2);
  t->SetGrowStyle(TableLayoutPanelGrowStyle::FixedSize);
  for (int i = 0; i < 4; ++i)
    NeuesBlatt(*t, 5, 5);
  std::string parameter;
  EXPECT_EQ(Meldung<base::ArgumentFehler>([&] { NeuesBlatt(*t, 5, 5); }, &parameter),
            "Das TableLayoutPanel ist voll (2 × 2 Zellen, GrowStyle FixedSize).");
  EXPECT_EQ(parameter, "kind");
  // The refused child must not have entered the collection.
  EXPECT_EQ(t->Children().Count(), 4);
  // Spannen zählen mit; eine wachsende Tabelle nimmt alles.
  auto u = Neu<TableLayoutPanel>();
  u->SetColumnCount(3);
  u->SetRowCount(1);
  u->SetGrowStyle(TableLayoutPanelGrowStyle::FixedSize);
  NeuesKind(*u, {-1, -1, 2, 1});
  // The span is set before adding, unlike in NeuesKind, so that the check sees it: 2 cells taken
  // plus 2 wanted exceed the 3 available. With a span of 1 the child would fit.
  auto breit = Neu<Blatt>();
  TableLayoutPanel::SetColumnSpan(breit.get(), 2);
  EXPECT_THROW(u->Children().Add(breit), base::ArgumentFehler);
  u->SetGrowStyle(TableLayoutPanelGrowStyle::AddRows);
  u->Children().Add(breit);
  EXPECT_EQ(u->Children().Count(), 2);
}

TEST(TableLayoutPanel, Spurlaengen) {
  using enum SizeType;
  struct Stil {
    SizeType art;
    double groesse;
  };
  struct Fall {
    const char* name;
    std::vector<Stil> stile;
    // May exceed the number of styles; tracks without a style behave like AutoSize.
    std::int64_t spuren;
    // Each entry holds the first track, the number of tracks and the length the content needs.
    std::vector<TableLayoutPanel::Spanne> kinder;
    double platz, rand;
    std::vector<double> laengen;
  };
  // Worked numbers: 104 less four border lines and the fixed 20 leaves 80, shared 1 : 3 as 20 and
  // 60. Without a limit, the largest need per weight decides: 60 / 30 = 2 beats 70 / 70 = 1,
  // giving 60 and 140. A span of 50 over tracks of 10 and 20 lacks 20, which goes to the last one,
  // making it 40.
  const Fall faelle[] = {
      {"Anteile 30 und 70 bei 100 Rest", {{Percent, 30}, {Percent, 70}}, 2, {}, 100, 0, {30, 70}},
      {"Rest nach festen Spuren und Rahmen",
       {{Absolute, 20}, {Percent, 1}, {Percent, 3}},
       3,
       {},
       104,
       1,
       {20, 20, 60}},
      {"unbegrenzt: nach Gewicht, passend zum Inhalt",
       {{Percent, 30}, {Percent, 70}},
       2,
       {{0, 1, 60}, {1, 1, 70}},
       INFINITY,
       0,
       {60, 140}},
      {"Spanne über zwei Auto-Spalten weitet die zweite",
       {},
       3,
       {{0, 1, 10}, {1, 1, 20}, {0, 2, 50}},
       INFINITY,
       0,
       {10, 40, 0}},
      {"Spanne ohne Auto-Spalte weitet nichts",
       {{Absolute, 5}, {Absolute, 5}},
       2,
       {{0, 2, 50}},
       100,
       0,
       {5, 5}},
      {"Anteile ohne Rest werden 0", {{Absolute, 80}, {Percent, 1}}, 2, {{1, 1, 30}}, 50, 0, {80, 0}},
      {"Spanne über das Ende hinaus wird gekürzt: eine Spur", {}, 2, {{1, 5, 25}}, INFINITY, 0, {0, 25}},
      {"Anteile mit Gewicht 0 bleiben beim Inhalt", {{Percent, 0}}, 1, {{0, 1, 9}}, INFINITY, 0, {9}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    std::vector<Ref<TableLayoutStyle>> stile;
    for (const Stil& s : f.stile)
      stile.push_back(Neu<ColumnStyle>(s.art, s.groesse));
    // The doubles are compared exactly, without tolerance, so new cases need results that come out
    // without rounding.
    EXPECT_EQ(TableLayoutPanel::Spurlaengen(stile, f.spuren, f.kinder, f.platz, f.rand), f.laengen);
  }
}

TEST(TableLayoutPanel, AusrichtungInDerZelle) {
  struct Fall {
    const char* name;
    DockStyle dock;
    AnchorStyles anker;
    Rect lage;
  };
  using enum AnchorStyles;
  // Zelle (1, 1) einer Tabelle aus festen Spuren 100 × 50 mit Rahmen: ab (102, 52), 100 × 50.
  const Fall faelle[] = {
      {"Vorgabe: oben links", DockStyle::None, Top | Left, {102, 52, 30, 20}},
      {"ohne Anker mittig", DockStyle::None, None, {137, 67, 30, 20}},
      {"links und rechts: ganze Breite", DockStyle::None, Left | Right, {102, 67, 100, 20}},
      {"unten rechts", DockStyle::None, Bottom | Right, {172, 82, 30, 20}},
      {"Fill", DockStyle::Fill, None, {102, 52, 100, 50}},
      {"Top", DockStyle::Top, None, {102, 52, 100, 20}},
      {"Bottom", DockStyle::Bottom, None, {102, 82, 100, 20}},
      {"Left", DockStyle::Left, None, {102, 52, 30, 50}},
      {"Right", DockStyle::Right, None, {172, 52, 30, 50}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    auto t = Neu<TableLayoutPanel>();
    t->SetColumnCount(2);
    t->SetCellBorderStyle(TableLayoutPanelCellBorderStyle::Single);
    for (int i = 0; i < 2; ++i) {
      t->ColumnStyles().Add(Neu<ColumnStyle>(SizeType::Absolute, 100));
      t->RowStyles().Add(Neu<RowStyle>(SizeType::Absolute, 50));
    }
    auto b = NeuesKind(*t, {1, 1}, 30, 20);
    AnchorPanel::SetDock(b.get(), f.dock);
    AnchorPanel::SetAnchor(b.get(), f.anker);
    ASSERT_TRUE(LayoutManager::Aktualisiere(t.get(), 500, 500));
    EXPECT_EQ(b->Endlage(), f.lage);
    // Two tracks and three border lines per axis: 2 × 100 + 3 and 2 × 50 + 3. The alignment of the
    // child must not change this.
    EXPECT_EQ(t->UngekappterBedarf(), (Size{203, 103}));
  }
  // Grösser als die Zelle: auf die Zelle gekürzt; eine Spanne deckt die Rahmen dazwischen.
  auto t = Neu<TableLayoutPanel>();
  t->SetColumnCount(3);
  t->SetCellBorderStyle(TableLayoutPanelCellBorderStyle::Single);
  for (int i = 0; i < 3; ++i)
    t->ColumnStyles().Add(Neu<ColumnStyle>(SizeType::Absolute, 10));
  auto b = NeuesKind(*t, {-1, -1, 2, 1}, 50, 5);
  ASSERT_TRUE(LayoutManager::Aktualisiere(t.get(), 500, 500));
  // The width is 10 + 1 + 10 = 21, both columns and the line between them, although the child asks
  // for 50.
  EXPECT_EQ(b->Endlage(), (Rect{1, 1, 21, 5}));
}

TEST(TableLayoutPanel, RahmenInPixeln) {
  constexpr std::uint32_t kGrau = 0xFF808080u, kRot = 0xFFFF0000u;
  for (bool eigener : {false, true}) {
    SCOPED_TRACE(eigener ? "CellBorderBrush" : "Grau");
    auto t = Neu<TableLayoutPanel>();
    t->SetColumnCount(2);
    t->SetCellBorderStyle(TableLayoutPanelCellBorderStyle::Single);
    if (eigener)
      t->SetCellBorderBrush(
          std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(255, 255, 0, 0)));
    NeuesBlatt(*t, 50, 10);
    NeuesBlatt(*t, 50, 10);
    Testfenster fenster(t, 120, 20);
    ASSERT_TRUE(LayoutManager::Aktualisiere(t.get(), 120, 20));
    // Across: 1 + 50 + 1 + 50 + 1 = 103, so lines lie at x = 0, 51 and 102. Down: 1 + 10 + 1 = 12,
    // with lines at y = 0 and 11. The window is larger, so the probes also show that nothing is
    // drawn beyond the table.
    EXPECT_EQ(t->UngekappterBedarf(), (Size{103, 12}));
    fenster.Bild();
    const std::uint32_t linie = eigener ? kRot : kGrau;
    for (std::int32_t x : {0, 51, 102})
      EXPECT_EQ(fenster.Pixel(x, 5), linie) << x;
    for (std::int32_t x : {1, 50, 52, 101, 103})
      EXPECT_EQ(fenster.Pixel(x, 5), Testfenster::kWeiss) << x;
    for (std::int32_t y : {0, 11})
      EXPECT_EQ(fenster.Pixel(30, y), linie) << y;
    EXPECT_EQ(fenster.Pixel(30, 12), Testfenster::kWeiss);
  }
  // Der Rand aus den Ressourcen eines Vorfahren, sobald das Thema seinen Schlüssel einträgt; der
  // eigene Pinsel geht weiter vor, und ein Eintrag ohne Pinsel lässt es grau.
  {
    constexpr std::uint32_t kBlau = 0xFF0000FFu;
    const RessourcenSchluessel<PinselRef>& klarRand = Klar::Farben::Rand;
    auto wurzel = Neu<Canvas>();
    auto t = Neu<TableLayoutPanel>();
    t->SetCellBorderStyle(TableLayoutPanelCellBorderStyle::Single);
    NeuesBlatt(*t, 50, 10);
    wurzel->Children().Add(t);
    Testfenster fenster(wurzel, 60, 20);
    ASSERT_TRUE(LayoutManager::Aktualisiere(wurzel.get(), 60, 20));
    fenster.Bild();
    EXPECT_EQ(fenster.Pixel(0, 5), kGrau);
    wurzel->Resources().Setze(
        &klarRand, std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(255, 0, 0, 255)));
    ASSERT_TRUE(LayoutManager::Aktualisiere(wurzel.get(), 60, 20));
    fenster.Bild();
    EXPECT_EQ(fenster.Pixel(0, 5), kBlau);
    t->SetCellBorderBrush(
        std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(255, 255, 0, 0)));
    // No layout pass in between: a new brush has to show up by redrawing alone.
    fenster.Bild();
    EXPECT_EQ(fenster.Pixel(0, 5), kRot);
    // Both sources are emptied here, the panel's own brush and the entry in the ancestor, so only
    // the grey default is left.
    t->SetCellBorderBrush(nullptr);
    wurzel->Resources().Setze(&klarRand, PinselRef{});
    ASSERT_TRUE(LayoutManager::Aktualisiere(wurzel.get(), 60, 20));
    fenster.Bild();
    EXPECT_EQ(fenster.Pixel(0, 5), kGrau);
  }
  // Eine breitere Spalte bei gleicher Grösse des Panels verschiebt die Linien; ohne Rahmenart
  // zeichnet nichts mehr.
  {
    auto t = Neu<TableLayoutPanel>();
    t->SetColumnCount(2);
    t->SetCellBorderStyle(TableLayoutPanelCellBorderStyle::Single);
    // The fixed width and the left alignment hold the panel at the same size while its first
    // column shrinks, so the redraw must come from the moved lines and not from a new size.
    t->SetWidth(110);
    t->SetHorizontalAlignment(HorizontalAlignment::Left);
    auto links = NeuesBlatt(*t, 50, 10);
    NeuesBlatt(*t, 50, 10);
    Testfenster fenster(t, 120, 20);
    ASSERT_TRUE(LayoutManager::Aktualisiere(t.get(), 120, 20));
    fenster.Bild();
    ASSERT_EQ(fenster.Pixel(51, 5), kGrau);
    // With a width of 40 the inner line moves from 1 + 50 = 51 to 1 + 40 = 41. The leaf is told by
    // hand that its measurement is out of date.
    links->Wunsch = Size{40, 10};
    links->InvalidateMeasure();
    ASSERT_TRUE(LayoutManager::Aktualisiere(t.get(), 120, 20));
    fenster.Bild();
    EXPECT_EQ(fenster.Pixel(51, 5), Testfenster::kWeiss);
    EXPECT_EQ(fenster.Pixel(41, 5), kGrau);
    t->SetCellBorderStyle(TableLayoutPanelCellBorderStyle::None);
    ASSERT_TRUE(LayoutManager::Aktualisiere(t.get(), 120, 20));
    fenster.Bild();
    EXPECT_EQ(fenster.Pixel(41, 5), Testfenster::kWeiss);
  }
  // Ohne Rahmenart zeichnet nichts.
  auto t = Neu<TableLayoutPanel>();
  NeuesBlatt(*t, 50, 10);
  Testfenster fenster(t, 60, 20);
  ASSERT_TRUE(LayoutManager::Aktualisiere(t.get(), 60, 20));
  fenster.Bild();
  EXPECT_EQ(fenster.Pixel(0, 0), Testfenster::kWeiss);
}

// One hundred million covered cells must not cost time or memory per cell. With no counts there is
// one column, so the span hangs over from (0, 0) and the next child finds its first free cell in
// row 10000.
TEST(TableLayoutPanel, RiesigeSpanneMitKleinerBelegung) {
  auto t = Neu<TableLayoutPanel>();
  auto riesig = NeuesKind(*t, {-1, -1, 10000, 10000}, 5, 5);
  auto danach = NeuesKind(*t, {});
  ASSERT_TRUE(LayoutManager::Aktualisiere(t.get(), 500, 500));
  EXPECT_EQ(t->Zelle(riesig.get()), Zelle(0, 0));
  EXPECT_EQ(t->Zelle(danach.get()), Zelle(0, 10000));
  EXPECT_EQ(t->SpaltenInGebrauch(), 10000);
  EXPECT_EQ(t->ZeilenInGebrauch(), 10001);
  // Die Zellbelegung selbst: ein Band je Grenze, verschmolzene Abschnitte.
  TableLayoutPanel::Zellbelegung b;
  // Ranges are half-open, the slow axis first and the fast axis second. The block has boundaries
  // at 0 and 10000, hence two bands.
  b.Markiere(0, 10000, 0, 10000);
  EXPECT_EQ(b.Baender(), 2u);
  EXPECT_FALSE(b.Frei(9999, 10000, 9999, 10000));
  EXPECT_TRUE(b.Frei(10000, 10001, 0, 1));
  EXPECT_TRUE(b.Frei(0, 1, 10000, 20000));
  b.Markiere(5, 6, 10000, 10002);
  b.Markiere(5, 6, 10002, 10003);
  const auto treffer = b.Erster(5, 6, 10001, 10002);
  EXPECT_EQ(treffer.SchnellEnde, 10003);
  EXPECT_EQ(treffer.LangsamEnde, 6);
}

TEST(TableLayoutPanel, StileUndPruefungen) {
  // The wrapper counts measurements, which the cases below compare before and after each change.
  auto t = Neu<Gezaehlt<TableLayoutPanel>>();
  auto s = Neu<ColumnStyle>();
  EXPECT_EQ(s->SizeType(), SizeType::AutoSize);
  EXPECT_EQ(s->Width(), 0);
  t->ColumnStyles().Add(s);
  EXPECT_EQ(s->Owner(), t.get());
  ASSERT_TRUE(LayoutManager::Aktualisiere(t.get(), 100, 100));
  struct Fall {
    const char* name;
    std::function<void()> aendere;
  };
  auto kind = NeuesBlatt(*t, 5, 5);
  const Fall faelle[] = {
      {"Width", [&] { s->SetWidth(7); }},
      {"SizeType", [&] { s->SetSizeType(SizeType::Percent); }},
      {"Einfügen", [&] { t->RowStyles().Insert(0, Neu<RowStyle>()); }},
      {"Column", [&] { TableLayoutPanel::SetColumn(kind.get(), 3); }},
      {"RowSpan", [&] { TableLayoutPanel::SetRowSpan(kind.get(), 2); }},
      {"Anchor", [&] { AnchorPanel::SetAnchor(kind.get(), AnchorStyles::None); }},
      {"ColumnCount", [&] { t->SetColumnCount(4); }},
      {"CellBorderStyle", [&] { t->SetCellBorderStyle(TableLayoutPanelCellBorderStyle::Single); }},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const int m = t->Messungen;
    f.aendere();
    EXPECT_TRUE(t->MessungUngueltig());
    ASSERT_TRUE(LayoutManager::Aktualisiere(t.get(), 100, 100));
    // Exactly one: the change must trigger a new measurement, but not several for a single change.
    EXPECT_EQ(t->Messungen - m, 1);
  }

  std::string parameter;
  EXPECT_EQ(Meldung<base::ArgumentBereichFehler>([&] { s->SetWidth(-1); }, &parameter),
            "Eine Grösse ist endlich und nicht negativ.");
  EXPECT_EQ(parameter, "wert");
  EXPECT_THROW(s->SetWidth(INFINITY), base::ArgumentBereichFehler);
  // The constructor has to apply the same check as the setter, and NAN must fail it too.
  EXPECT_THROW(Neu<RowStyle>(SizeType::Absolute, NAN), base::ArgumentBereichFehler);
  Meldung<base::ArgumentBereichFehler>([&] { s->SetSizeType(static_cast<SizeType>(3)); }, &parameter);
  EXPECT_EQ(parameter, "value");
  // The rejected values left the width at the 7 set by the first case.
  EXPECT_EQ(s->Width(), 7);
  Meldung<base::ArgumentNullFehler>([&] { t->ColumnStyles().Add(nullptr); }, &parameter);
  EXPECT_EQ(parameter, "item");
  auto anderes = Neu<TableLayoutPanel>();
  // A style belongs to at most one panel; it has to be removed from t before anderes accepts it.
  EXPECT_EQ(Meldung<base::UngueltigeOperationFehler>([&] { anderes->ColumnStyles().Add(s); }),
            "Der Stil gehört schon zu einem TableLayoutPanel.");
  EXPECT_TRUE(t->ColumnStyles().Remove(s));
  EXPECT_EQ(s->Owner(), nullptr);
  EXPECT_FALSE(t->ColumnStyles().Remove(s));
  anderes->ColumnStyles().Add(s);
  auto r = Neu<RowStyle>(SizeType::Percent, 50);
  anderes->RowStyles().Add(r);
  anderes->RowStyles().Clear();
  EXPECT_EQ(r->Owner(), nullptr);
  // The list is empty after Clear, so index 2 lies beyond its end.
  EXPECT_THROW(anderes->RowStyles().Insert(2, r), base::ArgumentBereichFehler);
  // The style outlives its panel here. The panel must clear the back reference on destruction, or
  // Owner would point to a dead object.
  anderes.reset();
  EXPECT_EQ(s->Owner(), nullptr);

  Meldung<base::ArgumentNullFehler>([] { TableLayoutPanel::GetRowSpan(nullptr); }, &parameter);
  EXPECT_EQ(parameter, "e");
  // The lower value lies just below -1, which is valid and means no column.
  for (std::int32_t w : {-2, 10001})
    EXPECT_THROW(TableLayoutPanel::SetColumn(kind.get(), w), base::ArgumentFehler) << w;
  EXPECT_THROW(TableLayoutPanel::SetColumnSpan(kind.get(), 0), base::ArgumentFehler);
  EXPECT_THROW(t->SetRowCount(10001), base::ArgumentFehler);
  EXPECT_THROW(t->SetGrowStyle(static_cast<TableLayoutPanelGrowStyle>(3)), base::ArgumentFehler);
  EXPECT_THROW(t->SetCellBorderStyle(static_cast<TableLayoutPanelCellBorderStyle>(2)), base::ArgumentFehler);
  // Still the value from the Column case: the refused calls changed nothing.
  EXPECT_EQ(TableLayoutPanel::GetColumn(kind.get()), 3);
}

}  // namespace
}  // namespace velmor::ui::test

// Grid: Längen und ihre Prüfung, Definitionen mit Besitz und Settern, die Spuren einer Achse
// unter endlichem und unendlichem Platz (Pixel, Auto, Stern, Minimum und Maximum, Spannen über
// gemischte Spuren), Zellen ausserhalb der Spuren, und das Verteilen breiter Spannen nach
// schmaleren im Vergleich mit dem geraden Lauf über jede Spanne.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

#include "base/Zufallsfolge.h"
#include "ui/core/tests/Testobjekte.h"
#include "ui/layout/Grid.h"
#include "ui/layout/tests/Panelprobe.h"

namespace velmor::ui::test {
namespace {

using graphics::Rect;
using graphics::Size;

// Runs whole layout passes on small grids and reads the outcome back from the definitions, the
// children's final rectangles and the uncapped wish. The definitions are tested as shared objects
// with one owner at a time, the column sizes through a table whose rows each build a fresh Grid,
// so nothing carries over from row to row. Aktualisiere has to run before sizes and offsets are
// read, and a clean pass has to come before a test can tell whether a call invalidated the
// measure. The last test leaves the tree aside and drives two bare axes, comparing the outcome bit
// by bit.
constexpr double kInf = INFINITY;

TEST(GridLength, TextGleichheitUndPruefung) {
  EXPECT_EQ(
      Druckform(GridLength::Star(1)),
      "GridLength { Value = 1, GridUnitType = Star, IsAbsolute = False, IsAuto = False, IsStar = True }");
  // Auto also carries the value 1, so Value alone cannot tell it from one star; the unit decides.
  EXPECT_EQ(
      Druckform(GridLength::Auto()),
      "GridLength { Value = 1, GridUnitType = Auto, IsAbsolute = False, IsAuto = True, IsStar = False }");
  // The constructor accepts NaN, which the factories below reject, and two NaN lengths count as
  // equal although NaN == NaN is false for plain doubles.
  EXPECT_EQ(GridLength(NAN, GridUnitType::Pixel), GridLength(NAN, GridUnitType::Pixel));
  EXPECT_NE(GridLength(1, GridUnitType::Pixel), GridLength(1, GridUnitType::Star));
  EXPECT_EQ(GridLength(), GridLength::Star(1));
  struct Fall {
    GridLength (*fabrik)(double);
    double wert;
    const char* parameter;
    const char* meldung;
  };
  // Each factory reports its own parameter name, "gewicht" for stars and "einheiten" for pixels,
  // so the name is part of the expectation.
  const Fall faelle[] = {
      {&GridLength::Star, -1, "gewicht", "Der Wert -1 ist keine gültige Länge (endlich, ≥ 0)."},
      {&GridLength::Pixel, kInf, "einheiten", "Der Wert ∞ ist keine gültige Länge (endlich, ≥ 0)."},
      {&GridLength::Pixel, NAN, "einheiten", "Der Wert NaN ist keine gültige Länge (endlich, ≥ 0)."},
  };
  for (const Fall& f : faelle) {
    std::string parameter;
    EXPECT_EQ(Meldung<base::ArgumentFehler>([&] { f.fabrik(f.wert); }, &parameter), f.meldung);
    EXPECT_EQ(parameter, f.parameter);
  }
  // Zero is the lower edge of the allowed range and must pass the same check that rejects -1.
  EXPECT_EQ(GridLength::Pixel(0).Value(), 0);
}

TEST(Grid, SetterUndBesitzDerDefinitionen) {
  auto d = Neu<ColumnDefinition>();
  struct Fall {
    std::function<void()> aufruf;
    const char* meldung;
  };
  const Fall faelle[] = {
      {[&] { d->SetMinWidth(-1); }, "Das Minimum -1 muss endlich und ≥ 0 sein."},
      {[&] { d->SetMinWidth(NAN); }, "Das Minimum NaN muss endlich und ≥ 0 sein."},
      {[&] { d->SetMinWidth(kInf); }, "Das Minimum ∞ muss endlich und ≥ 0 sein."},
      {[&] { d->SetMaxWidth(-1); }, "Das Maximum -1 muss ≥ 0 sein (unendlich erlaubt)."},
      {[&] { d->SetMaxWidth(NAN); }, "Das Maximum NaN muss ≥ 0 sein (unendlich erlaubt)."},
  };
  for (const Fall& f : faelle) {
    std::string parameter;
    EXPECT_EQ(Meldung<base::ArgumentFehler>(f.aufruf, &parameter), f.meldung);
    EXPECT_EQ(parameter, "value");
  }
  // Rejected values must leave the old one in place: after three failed calls the minimum is still
  // 0.
  EXPECT_EQ(d->MinWidth(), 0);
  // Infinity is a valid maximum but not a valid minimum. The 10 set afterwards stays for the
  // layout below, where it caps the column.
  d->SetMaxWidth(kInf);
  d->SetMaxWidth(10);
  EXPECT_EQ(d->MaxWidth(), 10);

  auto erstes = Neu<Grid>();
  auto zweites = Neu<Grid>();
  std::string parameter;
  Meldung<base::ArgumentNullFehler>([&] { erstes->ColumnDefinitions().Add(nullptr); }, &parameter);
  EXPECT_EQ(parameter, "definition");
  erstes->ColumnDefinitions().Add(d);
  NeuesBlatt(*erstes, 5, 5);
  ASSERT_TRUE(LayoutManager::Aktualisiere(erstes.get(), 100, 100));
  ASSERT_TRUE(LayoutManager::Aktualisiere(zweites.get(), 100, 100));
  // The column was never given a width, so it is one star and would fill 100; its maximum cuts
  // that to 10. An Auto column would have ended at 5, the width of the leaf.
  EXPECT_EQ(d->ActualSize(), 10);
  // The ownership check must come before any change: the second grid keeps zero definitions and a
  // valid measure, and the first keeps its definition.
  EXPECT_EQ(Meldung<base::UngueltigeOperationFehler>([&] { zweites->ColumnDefinitions().Add(d); }),
            "Die Definition gehört schon zu einem Grid; zuerst dort entfernen.");
  EXPECT_EQ(zweites->ColumnDefinitions().Count(), 0);
  EXPECT_FALSE(zweites->MessungUngueltig());
  EXPECT_EQ(erstes->ColumnDefinitions().Count(), 1);
  // One index on each side of the valid range; with a single definition only 0 is allowed.
  for (const std::int32_t i : {-1, 1}) {
    parameter.clear();
    Meldung<base::ArgumentBereichFehler>([&] { erstes->ColumnDefinitions()[i]; }, &parameter);
    EXPECT_EQ(parameter, "index");
  }
  // Clear has to release the definitions, not just drop them. Without a reset owner the Add to the
  // second grid below would be refused, and a stale ActualSize of 10 would outlive the layout it
  // came from.
  erstes->ColumnDefinitions().Clear();
  EXPECT_TRUE(erstes->MessungUngueltig());
  EXPECT_EQ(d->ActualSize(), 0);
  EXPECT_EQ(d->Besitzer(), nullptr);
  zweites->ColumnDefinitions().Add(d);
  EXPECT_EQ(d->Besitzer(), zweites.get());
  EXPECT_TRUE(zweites->MessungUngueltig());
  // Die Spuren wachsen nur: nach dem Leeren bleibt das Feld, genutzt wird eine Spur.
  for (int i = 0; i < 4; ++i)
    erstes->ColumnDefinitions().Add(Neu<ColumnDefinition>());
  ASSERT_TRUE(LayoutManager::Aktualisiere(erstes.get(), 100, 100));
  erstes->ColumnDefinitions().Clear();
  ASSERT_TRUE(LayoutManager::Aktualisiere(erstes.get(), 100, 100));
  // Anzahl is the number of tracks in use, here the implicit star column. Spuren.size() may be
  // larger, so code that walks the tracks must stop at Anzahl; the entries behind it are
  // leftovers.
  EXPECT_EQ(erstes->Spaltenachse().Anzahl, 1);
  EXPECT_EQ(erstes->Spaltenachse().Spuren.size(), 4u);

  auto b = Neu<Blatt>();
  // Positions start at 0 and spans at 1, so -1 and 0 are the first values outside. The failed call
  // leaves the span at its default of 1.
  EXPECT_THROW(Grid::SetRow(b.get(), -1), base::ArgumentFehler);
  EXPECT_THROW(Grid::SetColumnSpan(b.get(), 0), base::ArgumentFehler);
  EXPECT_EQ(Grid::GetColumnSpan(b.get()), 1);
  parameter.clear();
  Meldung<base::ArgumentNullFehler>([] { Grid::GetRow(nullptr); }, &parameter);
  EXPECT_EQ(parameter, "element");
}

TEST(Grid, SetterPruefenZuerstDenThreadDesGrids) {
  auto g = Neu<Grid>();
  auto d = Neu<ColumnDefinition>();
  auto frei = Neu<ColumnDefinition>();
  g->ColumnDefinitions().Add(d);
  // The pass clears the invalid flag, so that the last line of the test can show that the refused
  // setter did not raise it.
  ASSERT_TRUE(LayoutManager::Aktualisiere(g.get(), 10, 10));
  std::string meldung, ungeprueft;
  // The strings are written on the other thread and read here only after join, which orders the
  // accesses.
  std::thread([&] {
    // Auch ein gleicher Wert scheitert: die Prüfung des Threads kommt vor dem Vergleich.
    meldung = Meldung<base::Fehler>([&] { d->SetWidth(d->Width()); });
    // Ohne Besitzer gibt es keinen Thread zu prüfen.
    ungeprueft = Meldung<base::Fehler>([&] { frei->SetMinWidth(3); });
  }).join();
  EXPECT_NE(meldung.find("darf es nicht ändern."), std::string::npos) << meldung;
  EXPECT_EQ(ungeprueft, "<kein Fehler>");
  EXPECT_EQ(frei->MinWidth(), 3);
  EXPECT_FALSE(g->MessungUngueltig());
}

// The defaults stand for "no limit", so a table row names minimum and maximum only where they
// matter.
struct Spalte {
  GridLength laenge;
  double min = 0, max = kInf;
};
// First column, number of columns and desired width of one leaf; the height is 10 for all of them.
struct Zellkind {
  std::int32_t spalte, spanne;
  double breite;
};

// Minimum and maximum come before the star shares. Stars 1 : 2 in 300 would give 100 and 200; with
// a minimum of 150 the first is fixed at 150 and the other gets the remaining 150. With a maximum
// of 50, equal stars give 50 and 250. If the maximum lies below the minimum, the minimum wins: 100
// pixels with 50 and 20 become 50.
TEST(Grid, Spalten) {
  const auto px = [](double w) { return GridLength(w, GridUnitType::Pixel); };
  const auto stern = [](double w) { return GridLength(w, GridUnitType::Star); };
  const GridLength aut = GridLength::Auto();
  struct Fall {
    const char* name;
    std::vector<Spalte> spalten;
    std::vector<Zellkind> kinder;
    double platz;
    // The desired width before capping at the available space. With finite space, star columns
    // count only by minimum and by children of span 1, so it can be 0 while the columns fill 300.
    double wunsch;
    std::vector<double> groessen;
    bool pixelzeile = false;  // eine feste Zeile statt der Sternzeile: Kinder messen vor den Sternzeilen
  };
  // Spans only add what is missing, and only to tracks that can grow. A child of 100 over Auto and
  // 40 pixels leaves 60 for Auto; if Auto stops at 30, the other 30 are lost and the wish is 70.
  // In infinite space stars size by content, so a star next to that capped Auto takes the missing
  // 70. In finite space a span that touches a star gives Auto nothing, hence 0 and 300.
  const Fall faelle[] = {
      {"Sterne 1 : 2 in 300", {{stern(1)}, {stern(2)}}, {}, 300, 0, {100, 200}},
      {"Sterne 1 : 2, der erste mit Min 150", {{stern(1), 150}, {stern(2)}}, {}, 300, 150, {150, 150}},
      {"Stern mit Max 50", {{stern(1), 0, 50}, {stern(1)}}, {}, 300, 0, {50, 250}},
      {"Max unter Min wirkt als Min", {{px(100), 50, 20}}, {}, 300, 50, {50}},
      {"Pixel über Max", {{px(100), 0, 60}, {stern(1)}}, {}, 300, 60, {60, 240}},
      {"Auto mit Min", {{aut, 20}, {stern(1)}}, {{0, 1, 10}}, 300, 20, {20, 280}},
      {"Auto und Stern", {{aut}, {stern(1)}}, {{0, 1, 30}, {0, 1, 50}, {1, 1, 20}}, 200, 70, {50, 150}},
      {"Auto und Pixel überspannt", {{aut}, {px(40)}}, {{0, 2, 100}}, 500, 100, {60, 40}, true},
      {"Auto am Max, der Rest fällt weg", {{aut, 0, 30}, {px(40)}}, {{0, 2, 100}}, 500, 70, {30, 40}, true},
      {"nur Pixel ändern sich nie", {{px(10)}, {px(20)}}, {{0, 2, 100}}, 500, 30, {10, 20}, true},
      {"breites Kind über zwei Sterne zählt nicht",
       {{stern(1)}, {stern(1)}},
       {{0, 2, 300}},
       200,
       0,
       {100, 100}},
      {"breites Kind über zwei Sterne, feste Zeile",
       {{stern(1)}, {stern(1)}},
       {{0, 2, 300}},
       200,
       0,
       {100, 100},
       true},
      {"Sternbedarf aus einfachen Spannen",
       {{stern(1)}, {stern(3)}},
       {{0, 1, 30}, {1, 1, 20}},
       400,
       50,
       {100, 300}},
      {"Auto und Stern überspannt, endlich", {{aut}, {stern(1)}}, {{0, 2, 100}}, 300, 0, {0, 300}, true},
      {"unendlich: Sterne wie Auto", {{stern(1)}, {stern(2)}}, {{0, 1, 30}, {1, 1, 50}}, kInf, 80, {30, 50}},
      {"unendlich: Sterne teilen, nie unter dem Inhalt",
       {{stern(1)}, {stern(1)}},
       {{0, 1, 10}, {1, 1, 50}},
       kInf,
       60,
       {10, 50}},
      {"unendlich: Spanne über Auto am Max und Stern",
       {{aut, 0, 30}, {stern(1)}},
       {{0, 2, 100}},
       kInf,
       100,
       {30, 70}},
      {"feste Zeile: erst Spanne 2, dann 3",
       {{aut}, {aut}, {aut}},
       {{0, 3, 100}, {0, 2, 40}},
       kInf,
       100,
       {40, 40, 20},
       true},
      {"Sternzeile: Spannen in der Reihenfolge der Kinder",
       {{aut}, {aut}, {aut}},
       {{0, 3, 90}, {0, 2, 40}},
       kInf,
       90,
       {30, 30, 30}},
      {"Pixel-Min unter Stern-Min", {{stern(1), 0, 10}, {stern(1), 0, 10}}, {}, 300, 0, {10, 10}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    auto g = Neu<Grid>();
    for (const Spalte& s : f.spalten) {
      auto d = Neu<ColumnDefinition>();
      d->SetWidth(s.laenge);
      d->SetMinWidth(s.min);
      d->SetMaxWidth(s.max);
      g->ColumnDefinitions().Add(d);
    }
    // The fixed row changes the order in which spans are served. Over three Auto columns, span 2
    // with 40 gives 20 and 20, then span 3 with 100 spreads the missing 60 evenly: 40, 40, 20.
    // Without the row the children go in order: span 3 with 90 gives 30 each, and the later 40
    // already fits into 60.
    if (f.pixelzeile) {
      auto z = Neu<RowDefinition>();
      z->SetHeight(GridLength::Pixel(100));
      g->RowDefinitions().Add(z);
    }
    // Runs parallel to f.kinder: the same index names the leaf and its table entry in the checks
    // below.
    std::vector<Ref<Blatt>> blaetter;
    for (const Zellkind& k : f.kinder) {
      blaetter.push_back(NeuesBlatt(*g, k.breite, 10));
      Grid::SetColumn(blaetter.back().get(), k.spalte);
      Grid::SetColumnSpan(blaetter.back().get(), k.spanne);
    }
    ASSERT_TRUE(LayoutManager::Aktualisiere(g.get(), f.platz, 100));
    EXPECT_EQ(g->UngekappterBedarf().Width, f.wunsch);
    // Stops here on a count mismatch, since the loop below uses the positions in groessen as
    // indexes into the definitions.
    ASSERT_EQ(g->ColumnDefinitions().Count(), static_cast<std::int32_t>(f.groessen.size()));
    // Columns lie edge to edge, so each offset must be the sum of the sizes before it.
    double versatz = 0;
    for (std::size_t i = 0; i < f.groessen.size(); ++i) {
      const auto& d = *g->ColumnDefinitions()[static_cast<std::int32_t>(i)];
      EXPECT_DOUBLE_EQ(d.ActualSize(), f.groessen[i]) << "Spalte " << i;
      EXPECT_DOUBLE_EQ(d.Offset(), versatz) << "Spalte " << i;
      versatz += d.ActualSize();
    }
    // A child gets the full width of its cells, whatever it asked for: the leaf wanting 100 over
    // fixed columns of 10 and 20 ends up 30 wide.
    for (std::size_t i = 0; i < blaetter.size(); ++i) {
      const auto& k = f.kinder[i];
      const auto& erste = *g->ColumnDefinitions()[k.spalte];
      EXPECT_EQ(blaetter[i]->Endlage().X, erste.Offset());
      double breite = 0;
      for (std::int32_t s = k.spalte; s < k.spalte + k.spanne; ++s)
        breite += g->ColumnDefinitions()[s]->ActualSize();
      EXPECT_DOUBLE_EQ(blaetter[i]->Endlage().Width, breite);
    }
  }
}

TEST(Grid, ZellenUndZeilen) {
  // Ohne Definitionen: eine Sternspalte und eine Sternzeile, alle Kinder überdecken das Ganze.
  auto g = Neu<Grid>();
  auto a = NeuesBlatt(*g, 30, 40);
  auto b = NeuesBlatt(*g, 50, 10);
  ASSERT_TRUE(LayoutManager::Aktualisiere(g.get(), 200, 100));
  EXPECT_EQ(a->Endlage(), (Rect{0, 0, 200, 100}));
  EXPECT_EQ(b->Endlage(), (Rect{0, 0, 200, 100}));
  // Width and height are maxima taken separately: 50 comes from b, 40 from a.
  EXPECT_EQ(g->UngekappterBedarf(), (Size{50, 40}));

  // Zellen ausserhalb: auf die letzte Spur gerückt, Spannen gekürzt.
  auto h = Neu<Grid>();
  for (const double w : {40.0, 60.0}) {
    auto d = Neu<ColumnDefinition>();
    d->SetWidth(GridLength::Pixel(w));
    h->ColumnDefinitions().Add(d);
  }
  for (const double w : {10.0, 20.0}) {
    auto d = Neu<RowDefinition>();
    d->SetHeight(GridLength::Pixel(w));
    h->RowDefinitions().Add(d);
  }
  // Column 5 moves to the last column, 1, and the span of 10 shrinks to the one column left there,
  // so x is 40 and the width 60. Row 0 is valid; its span of 100000 is cut to both rows, 10 + 20 =
  // 30 high.
  auto c = NeuesBlatt(*h, 5, 5);
  Grid::SetColumn(c.get(), 5);
  Grid::SetColumnSpan(c.get(), 10);
  Grid::SetRow(c.get(), 0);
  Grid::SetRowSpan(c.get(), 100000);
  ASSERT_TRUE(LayoutManager::Aktualisiere(h.get(), 500, 500));
  EXPECT_EQ(c->Endlage(), (Rect{40, 0, 60, 30}));
  const auto ort = h->Zelle(*c);
  EXPECT_EQ(ort.Spalte, 1);
  EXPECT_EQ(ort.Spaltenspanne, 1);
  EXPECT_EQ(ort.Zeilenspanne, 2);
  EXPECT_EQ(h->RowDefinitions()[1]->Offset(), 10);

  // Die gemerkten Zellen: ein Kind, das draussen eine neue Zelle bekam und an seinen alten Platz
  // zurückkehrt, liegt in der neuen; eine Änderung im Grid gilt sofort.
  h->Children().Remove(c);
  Grid::SetColumn(c.get(), 0);
  Grid::SetRowSpan(c.get(), 1);
  h->Children().Add(c);
  ASSERT_TRUE(LayoutManager::Aktualisiere(h.get(), 500, 500));
  EXPECT_EQ(c->Endlage(), (Rect{0, 0, 100, 10}));  // ColumnSpan 10 deckt beide Spalten
  // No explicit invalidation follows, so SetRow itself must make the grid arrange the child anew.
  // Row 1 starts at 10 and is 20 high.
  Grid::SetRow(c.get(), 1);
  ASSERT_TRUE(LayoutManager::Aktualisiere(h.get(), 500, 500));
  EXPECT_EQ(c->Endlage(), (Rect{0, 10, 100, 20}));

  // Auto-Zeilen: die Höhe folgt dem höchsten Kind der Zeile.
  auto z = Neu<Grid>();
  // Auto rows do not share out spare height: of 100 only 15 + 25 = 40 are used, while the implicit
  // star column still stretches both leaves to 100.
  for (int i = 0; i < 2; ++i) {
    auto d = Neu<RowDefinition>();
    d->SetHeight(GridLength::Auto());
    z->RowDefinitions().Add(d);
  }
  auto oben = NeuesBlatt(*z, 5, 15);
  auto unten = NeuesBlatt(*z, 5, 25);
  Grid::SetRow(unten.get(), 1);
  ASSERT_TRUE(LayoutManager::Aktualisiere(z.get(), 100, 100));
  EXPECT_EQ(oben->Endlage(), (Rect{0, 0, 100, 15}));
  EXPECT_EQ(unten->Endlage(), (Rect{0, 15, 100, 25}));
  EXPECT_EQ(z->UngekappterBedarf(), (Size{5, 40}));
}

// Der gerade Lauf: für jede Spanne von 2 bis zur grössten über alle Ansprüche in Reihenfolge.
void GeraderLauf(Grid::Achse& achse, const std::vector<Grid::Anspruch>& ansprueche) {
  // Starting at 1 means that an empty list never enters the loop over the spans.
  std::int32_t groesste = 1;
  for (const auto& a : ansprueche)
    groesste = std::max(groesste, a.Spanne);
  // Order matters because Erweitere sees the sizes left by earlier claims. Claims of equal span
  // must keep their list order, so a sorted variant has to be stable.
  for (std::int32_t s = 2; s <= groesste; ++s)
    for (const auto& a : ansprueche)
      if (a.Spanne == s)
        achse.Erweitere(a.Start, a.Spanne, a.Groesse);
}

TEST(Grid, SpannenNachBreiteWieDerGeradeLauf) {
  // The fixed seed makes a failing round repeatable.
  base::Zufallsfolge zufall(47);
  // Shifting a 64-bit number by 33 leaves 31 bits, so the cast to int32 cannot turn negative. The
  // result lies in 0 to n - 1, and n must not be 0.
  const auto zahl = [&](std::uint64_t n) { return static_cast<std::int32_t>(zufall.Naechste() >> 33) % n; };
  for (int runde = 0; runde < 300; ++runde) {
    std::vector<Ref<DefinitionBase>> definitionen;
    // 2 to 11 tracks. Fewer than two would leave no room for a span and would make the modulus for
    // start 0.
    const std::int32_t anzahl = 2 + zahl(10);
    for (std::int32_t i = 0; i < anzahl; ++i) {
      auto d = Neu<ColumnDefinition>();
      // The cast relies on the three unit kinds being numbered 0 to 2.
      const GridUnitType art = static_cast<GridUnitType>(zahl(3));
      d->SetWidth(GridLength(std::floor(zufall.Bruch(0, 50)), art));
      d->SetMinWidth(zahl(4) == 0 ? std::floor(zufall.Bruch(0, 20)) : 0);
      d->SetMaxWidth(zahl(3) == 0 ? std::floor(zufall.Bruch(0, 60)) : kInf);
      definitionen.push_back(d);
    }
    Grid::Achse gerade, sortiert;
    const bool unendlich = zahl(2) == 0;
    // Both axes get the same definitions and the same flag, so only the order of the claims can
    // make them differ.
    gerade.Bereite(definitionen, unendlich);
    sortiert.Bereite(definitionen, unendlich);
    std::vector<Grid::Anspruch> ansprueche;
    for (std::int32_t i = 0, n = zahl(12); i < n; ++i) {
      // start leaves at least one track behind it, and spanne stays inside the axis. With 5 tracks
      // and start 3, zahl(1) is 0, so the span is 2 and ends exactly at the last track.
      const std::int32_t start = zahl(static_cast<std::uint64_t>(anzahl - 1));
      const std::int32_t spanne = 2 + zahl(static_cast<std::uint64_t>(anzahl - start - 1));
      ansprueche.push_back({start, spanne, zufall.Bruch(0, 300)});
    }
    // Goes first, so it reads the claims in the order they were created, whatever the other call
    // does with the list.
    GeraderLauf(gerade, ansprueche);
    Grid::ErweitereNachSpanne(sortiert, ansprueche);
    for (std::int32_t i = 0; i < anzahl; ++i) {
      const double a = gerade.Spuren[static_cast<std::size_t>(i)].Groesse;
      const double b = sortiert.Spuren[static_cast<std::size_t>(i)].Groesse;
      // Compares bits rather than values: floating-point sums depend on their order, and a
      // tolerance would hide a swapped claim.
      ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0) << "Runde " << runde << ", Spur " << i;
    }
  }
}

}  // namespace
}  // namespace velmor::ui::test

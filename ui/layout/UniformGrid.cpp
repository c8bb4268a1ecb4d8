/*
 * Spreads the children over equally sized cells, row by row. Zaehle turns Rows, Columns,
 * FirstColumn and the number of children into the effective grid, and both layout passes call it
 * afresh instead of handing a result on. Measuring multiplies the largest desired size by the
 * counts; arranging turns a running index into column and row. The one state kept between passes
 * is gemeldet_, which holds back repeated reports of an oversized grid.
 */
#include "ui/layout/UniformGrid.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Fehler.h"
#include "ui/core/Anwendung.h"

namespace velmor::ui {

const Typ& UniformGrid::KlassenTyp() {
  static const Typ t("UniformGrid", &Panel::KlassenTyp(), &UniformGrid::Einrichten);
  return t;
}

void UniformGrid::Einrichten() {
  const auto zahl = [](const char* name, std::int32_t hoechstens) {
    return VelmorProperty<>::Register<UniformGrid, std::int32_t>(
        name, PropertyMetadata<std::int32_t>{
                  .Changed =
                      [](VelmorObject& o, const std::int32_t&, const std::int32_t&) {
                        auto& g = static_cast<UniformGrid&>(o);
                        // Any change to the three properties rearms the report, so a new oversized
                        // setting is announced again.
                        g.gemeldet_ = false;
                        g.Markiere(true);
                      },
                  .Validate = [hoechstens](const std::int32_t& w) { return w >= 0 && w <= hoechstens; }});
  };
  RowsProperty = zahl("Rows", 100000);
  ColumnsProperty = zahl("Columns", 100000);
  FirstColumnProperty = zahl("FirstColumn", 2147483647);
}

namespace {
// Die ganzzahlige Wurzel, aufgerundet.
std::int64_t WurzelAuf(std::int64_t n) {
  // The root taken in double may be off by rounding, so both loops move s to the exact floor
  // before it is rounded up: 9 gives 3, 10 gives 4.
  auto s = static_cast<std::int64_t>(std::sqrt(static_cast<double>(n)));
  while (s > 0 && s * s > n)
    --s;
  while ((s + 1) * (s + 1) <= n)
    ++s;
  return s * s < n ? s + 1 : s;
}
}  // namespace

UniformGrid::Zaehlung UniformGrid::Zaehle() {
  Zaehlung z;
  std::int64_t r = Rows(), c = Columns();
  const std::int64_t erste = FirstColumn();
  // The offset counts only inside an explicit column count. With Columns 3, Rows 0, FirstColumn 2
  // and five children, r becomes (5 + 2 + 3 - 1) / 3 = 3.
  std::int64_t f = erste < c ? erste : 0;
  if (r == 0 || c == 0) {
    std::int64_t n = 0;
    JedesElement([&](UIElement& e) { n += Zusammengeklappt(e) ? 0 : 1; });
    // An empty panel still gets one cell, which keeps the later divisions by row and column count
    // away from zero.
    n = std::max<std::int64_t>(n, 1);
    if (r > 0)
      c = (n + r - 1) / r;
    else if (c > 0)
      r = (n + f + c - 1) / c;
    else
      r = c = WurzelAuf(n);
  }
  // The product needs 64 bits: 100000 × 100000 is already 10^10. In that case the columns stay at
  // 100000 and the rows drop to 10.
  if (r * c > kMaxZellen) {
    z.UeberGrenze = true;
    c = std::min(c, kMaxZellen);
    r = std::max<std::int64_t>(kMaxZellen / c, 1);
  }
  z.Zeilen = r;
  z.Spalten = c;
  z.Erste = f < c ? f : 0;
  return z;
}

graphics::Size UniformGrid::MeasureOverride(double breite, double hoehe) {
  const Zaehlung z = Zaehle();
  const auto zeilen = static_cast<double>(z.Zeilen), spalten = static_cast<double>(z.Spalten);
  graphics::Size groesste;
  JedesElement([&](UIElement& e) {
    e.Measure(breite / spalten, hoehe / zeilen);
    groesste.Width = std::max(groesste.Width, e.Bedarf().Width);
    groesste.Height = std::max(groesste.Height, e.Bedarf().Height);
  });
  return {Gekappt(spalten * groesste.Width), Gekappt(zeilen * groesste.Height)};
}

graphics::Size UniformGrid::ArrangeOverride(double breite, double hoehe) {
  const Zaehlung z = Zaehle();
  const double zb = breite / static_cast<double>(z.Spalten), zh = hoehe / static_cast<double>(z.Zeilen);
  std::int64_t index = z.Erste;
  JedesElement([&](UIElement& e) {
    // Returning before the increment leaves no gap for a collapsed child, matching the count in
    // Zaehle.
    if (LegeLeerWennZusammengeklappt(e))
      return;
    const auto spalte = static_cast<double>(index % z.Spalten),
               zeile = static_cast<double>(index / z.Spalten);
    // The index is not bounded by the row count: in a fixed 2 × 2 grid the fifth child lands in
    // row 2, starting at the bottom edge.
    e.Arrange(Gekappt(spalte * zb), Gekappt(zeile * zh), zb, zh);
    ++index;
  });
  if (!z.UeberGrenze) {
    gemeldet_ = false;
  } else if (!gemeldet_) {
    gemeldet_ = true;
    Anwendung::Melde(std::make_exception_ptr(
        base::UngueltigeOperationFehler("Das Raster hätte mehr als " + std::to_string(kMaxZellen) +
                                        " Zellen (Rows × Columns); die Zeilen werden begrenzt.")));
  }
  return {breite, hoehe};
}

}  // namespace velmor::ui

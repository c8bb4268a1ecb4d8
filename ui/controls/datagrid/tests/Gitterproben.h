/*
 * Supplies grid tests with parts that log what happens to them instead of acting on it. A test
 * reports a change through a Handquelle, the Probegitter that has it as its source takes it in as
 * usual, and the entry in Bereich shows what came out and in which order.
 */
#pragma once

// Für die Tests des Gitters: eine Spalte, die ihre Besitzerwechsel mitschreibt, eine Quelle, deren
// Anzahl der Test setzt, und ein Gitter, das jede Änderung mitschreibt, die den Zeilenbereich
// erreicht.

#include <atomic>
#include <string>
#include <vector>

#include "ui/controls/datagrid/DataGrid.h"

namespace velmor::ui::test {

class Probespalte : public DataGridBoundColumn {
  VELMOR_TYP()
 public:
  // One entry per call in the order of the calls, with a null pointer wherever the column was
  // given no grid.
  std::vector<const ui::DataGrid*> Besitzer;
  void BesitzerGewechselt(ui::DataGrid* gitter) override { Besitzer.push_back(gitter); }
  Ref<UIElement> ErzeugeElement() override { return nullptr; }
  void ZeigeWert(UIElement&, const ObjektRef&, Zeilenzustand) override {}
};

inline const Typ& Probespalte::KlassenTyp() {
  static const Typ typ("Probespalte", &DataGridBoundColumn::KlassenTyp());
  return typ;
}

class Handquelle final : public Zeilenquelle {
 public:
  // Atomic because tests set it from worker threads while the grid may read it on its own.
  std::atomic<std::int32_t> Zeilen{0};
  std::int32_t Trennungen = 0;
  std::int32_t Anzahl() override { return Zeilen.load(); }
  // Every index counts as present but has no element, so tests of selection and reports need no
  // row data.
  Zeilenzustand Zustand(std::int32_t, ObjektRef& element) override {
    element = nullptr;
    return Zeilenzustand::Vorhanden;
  }
  void Fordere(std::int32_t, std::int32_t) override {}
  void Trenne() override { ++Trennungen; }
};

class Probegitter : public DataGrid {
  VELMOR_TYP()
 public:
  std::vector<ZeilenAenderung> Bereich;
  std::int32_t Sortierpruefungen = 0;

 protected:
  // Doesn't call the base class: the change ends in the log and isn't passed on from here.
  void ZeilenbereichAendere(const ZeilenAenderung& a) override { Bereich.push_back(a); }
  void PruefeSortierung() override { ++Sortierpruefungen; }
};

inline const Typ& Probegitter::KlassenTyp() {
  static const Typ typ("Probegitter", &DataGrid::KlassenTyp());
  return typ;
}

// By default only the standard minimum width limits the column; infinity means no upper limit.
inline Ref<Probespalte> Spalte(GridLength breite, double min = DataGridColumn::kStandardMinWidth,
                               double max = std::numeric_limits<double>::infinity(),
                               Visibility sicht = Visibility::Visible) {
  auto s = Neu<Probespalte>();
  s->SetWidth(breite);
  s->SetMinWidth(min);
  s->SetMaxWidth(max);
  s->SetVisibility(sicht);
  return s;
}

}  // namespace velmor::ui::test

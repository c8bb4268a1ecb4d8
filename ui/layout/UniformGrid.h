#pragma once

// Legt die Kinder in gleich grosse Zellen eines Rasters, dessen Zeilen- und Spaltenzahl es selbst
// bestimmt, wo sie 0 sind. Mehr als 1000000 Zellen werden nicht gelegt: die Spalten bleiben
// (höchstens 1000000), die Zeilen werden begrenzt; das wird einmal je Überschreitung gemeldet,
// nie geworfen.

#include <cstdint>

#include "ui/layout/Panel.h"

namespace velmor::ui {

class UniformGrid : public Panel {
  VELMOR_TYP()
 public:
  static constexpr std::int64_t kMaxZellen = 1000000;
  static inline const VelmorProperty<std::int32_t>* RowsProperty;
  static inline const VelmorProperty<std::int32_t>* ColumnsProperty;
  static inline const VelmorProperty<std::int32_t>* FirstColumnProperty;

  std::int32_t Rows() const { return GetValue(RowsProperty); }
  void SetRows(std::int32_t w) { SetValue(RowsProperty, w); }
  std::int32_t Columns() const { return GetValue(ColumnsProperty); }
  void SetColumns(std::int32_t w) { SetValue(ColumnsProperty, w); }
  std::int32_t FirstColumn() const { return GetValue(FirstColumnProperty); }
  void SetFirstColumn(std::int32_t w) { SetValue(FirstColumnProperty, w); }

  struct Zaehlung {
    std::int64_t Zeilen = 1, Spalten = 1, Erste = 0;
    bool UeberGrenze = false;
  };
  // Zeilen, Spalten und erste Spalte, wie Messen und Anordnen sie benutzen.
  Zaehlung Zaehle();

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;

 private:
  static void Einrichten();

  bool gemeldet_ = false;
};

}  // namespace velmor::ui

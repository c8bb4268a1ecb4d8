#pragma once

// Der Zeilenbereich des Gitters: der Inhalt der Rollansicht seiner Vorlage. Heute misst er nur:
// zu Beginn jedes Messens wendet er an, was von anderen Threads für das Gitter wartet, damit kein
// Bild Zeilen einer älteren Anzahl zeigt. Zeilen, Zellen und Zeichnen kommen hier hinein.

#include "ui/core/FrameworkElement.h"

namespace velmor::ui {

class DataGrid;

class DataGridZeilenbereich : public FrameworkElement {
  VELMOR_TYP()
 public:
  explicit DataGridZeilenbereich(DataGrid& gitter) noexcept : gitter_(&gitter) {}

  // Das Gitter trennt beim Abbau.
  void Trenne() noexcept { gitter_ = nullptr; }

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;

 private:
  DataGrid* gitter_;
};

}  // namespace velmor::ui

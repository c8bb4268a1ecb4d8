#pragma once

// Ein Spaltenkopf der Kopfzeile: die Beschriftung (ein Zelltext, immer das erste Kind) oder, wenn
// der Kopf der Spalte ein Element ist, dieses Element. Ein Element, das schon anderswo hängt, wird
// nicht herübergeholt: der Kopf zeigt dann die leere Beschriftung und fasst das fremde Element
// nie an. Der Kopf trifft auf seiner ganzen Fläche, auch ohne Hintergrund.

#include "ui/controls/items/GridView.h"
#include "ui/core/FrameworkElement.h"

namespace velmor::ui {

class Zelltext;

class GridViewColumnHeader : public FrameworkElement {
  VELMOR_TYP()
 public:
  static constexpr double kAbstand = 6;

  GridViewColumnHeader();
  void NachDemBau();

  void Zeige(GridViewColumn* spalte);

  const Ref<GridViewColumn>& Spalte() const noexcept { return spalte_; }
  const Ref<ui::Zelltext>& Beschriftung() const noexcept { return beschriftung_; }
  const Ref<UIElement>& Kopfelement() const noexcept { return element_; }

 protected:
  void OnRender(graphics::DrawingContext& kontext) override;
  bool HitTestCore(double x, double y) override;
  graphics::Rect Trefferbereich() const override {
    return graphics::Rect{0, 0, Endlage().Width, Endlage().Height};
  }
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;

 private:
  UIElement& Gezeigt() const;
  void LoeseElement();

  Ref<ui::Zelltext> beschriftung_;
  Ref<UIElement> element_;
  Ref<GridViewColumn> spalte_;
};

}  // namespace velmor::ui

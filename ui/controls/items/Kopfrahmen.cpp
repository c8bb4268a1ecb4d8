/*
 * Builds a two-row grid inside a border and hands back the border as the root element. The grid
 * takes both passed elements as children, and the border's look is bound through the template
 * context rather than copied, so both arguments must be non-null elements ready to be placed.
 */
#include "ui/controls/items/Kopfrahmen.h"

#include "ui/core/Border.h"
#include "ui/core/Control.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/layout/Grid.h"

namespace velmor::ui {

Ref<FrameworkElement> KopfUeberBereich(VorlagenKontext& k, const Ref<FrameworkElement>& kopf,
                                       const Ref<FrameworkElement>& bereich) {
  auto raster = Neu<Grid>();
  auto oben = Neu<RowDefinition>();
  oben->SetHeight(GridLength::Auto());
  auto unten = Neu<RowDefinition>();
  // The Auto row takes what the header needs and the single star row the rest: at a height of 300
  // with a header of 40, the area gets 260.
  unten->SetHeight(GridLength::Star(1));
  raster->RowDefinitions().Add(oben);
  raster->RowDefinitions().Add(unten);
  Grid::SetRow(kopf.get(), 0);
  Grid::SetRow(bereich.get(), 1);
  raster->Children().Add(kopf);
  raster->Children().Add(bereich);
  auto rahmen = Neu<Border>();
  k.Binde(rahmen, Border::BackgroundProperty, Control::BackgroundProperty);
  k.Binde(rahmen, Border::BorderBrushProperty, Control::BorderBrushProperty);
  k.Binde(rahmen, Border::BorderThicknessProperty, Control::BorderThicknessProperty);
  k.Binde(rahmen, Border::CornerRadiusProperty, Control::CornerRadiusProperty);
  rahmen->SetChild(raster);
  return rahmen;
}

}  // namespace velmor::ui

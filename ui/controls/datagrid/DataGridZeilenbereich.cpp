#include "ui/controls/datagrid/DataGridZeilenbereich.h"

#include "ui/controls/datagrid/DataGrid.h"

namespace velmor::ui {

const Typ& DataGridZeilenbereich::KlassenTyp() {
  static const Typ typ("DataGridZeilenbereich", &FrameworkElement::KlassenTyp());
  return typ;
}

graphics::Size DataGridZeilenbereich::MeasureOverride(double breite, double hoehe) {
  if (gitter_)
    gitter_->VerarbeiteEingang();
  return FrameworkElement::MeasureOverride(breite, hoehe);
}

}  // namespace velmor::ui

#pragma once

// Ein Element fester Grösse oben links an (x, y) im Elter, für Tests mit Fenster und Überlagerungen.

#include "ui/core/FrameworkElement.h"

namespace velmor::ui::test {

inline Ref<FrameworkElement> Feld(double x, double y, double b, double h, Visual* eltern = nullptr) {
  auto e = Neu<FrameworkElement>();
  e->SetMargin(Thickness{x, y, 0, 0});
  e->SetWidth(b);
  e->SetHeight(h);
  e->SetHorizontalAlignment(HorizontalAlignment::Left);
  e->SetVerticalAlignment(VerticalAlignment::Top);
  if (eltern)
    eltern->AddVisualChild(e);
  return e;
}

}  // namespace velmor::ui::test

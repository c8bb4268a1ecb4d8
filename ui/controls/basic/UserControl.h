#pragma once

// Das Inhaltssteuerelement, aus dem zusammengesetzte Ansichten abgeleitet werden (Seiten, Ansichten
// aus Markup). Es selbst nimmt weder Fokus noch einen Tabstopp: das tun die Elemente darin.

#include "ui/core/ContentControl.h"

namespace velmor::ui {

class UserControl : public ContentControl {
  VELMOR_TYP()

 private:
  static void Einrichten();
};

}  // namespace velmor::ui

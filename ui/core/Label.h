#pragma once

// Eine Beschriftung: ein Inhaltssteuerelement, das weder Fokus noch Tabstopp nimmt.

#include "ui/core/ContentControl.h"

namespace velmor::ui {

class Label : public ContentControl {
  VELMOR_TYP()

 private:
  static void Einrichten();
};

}  // namespace velmor::ui

#pragma once

// Die Stile der Köpfe des Datengitters im eingebauten Thema.

#include "ui/core/Theme.h"

namespace velmor::ui {

struct KlarGitter {
  KlarGitter() = delete;

  // Trägt die Stile der Gitterköpfe in ein Theme im Bau ein; läuft nach den Listen.
  static void Trage(Theme& theme);
};

}  // namespace velmor::ui

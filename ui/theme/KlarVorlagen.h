#pragma once

// Die Vorlagen des eingebauten Themas: die Stile der Steuerelementfamilien und ihre Bausteine.

#include "ui/core/Theme.h"

namespace velmor::ui {

struct KlarVorlagen {
  KlarVorlagen() = delete;

  // Trägt die Stile der Familien in ein Theme im Bau ein; läuft vor den Familienressourcen.
  static void Trage(Theme& theme);
};

}  // namespace velmor::ui

#pragma once

// Die Stile der listenartigen Steuerelemente im eingebauten Thema.

#include "ui/core/Theme.h"

namespace velmor::ui {

struct KlarListen {
  KlarListen() = delete;

  // Trägt die Stile der Listen in ein Theme im Bau ein; läuft in der Registrierung der Familien.
  static void Trage(Theme& theme);
};

}  // namespace velmor::ui

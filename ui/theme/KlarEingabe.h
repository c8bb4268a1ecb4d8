#pragma once

// Die Stile der Eingabefelder (Textfelder, Zahlenfelder, Schieberegler, Fortschritt, Schalter) im
// eingebauten Thema.

#include "ui/core/Theme.h"

namespace velmor::ui {

struct KlarEingabe {
  KlarEingabe() = delete;

  // Trägt die Stile der Eingabefelder in ein Theme im Bau ein; läuft nach den Familienressourcen.
  static void Trage(Theme& theme);
};

}  // namespace velmor::ui

#pragma once

// Füllt die Hinweisnaht der Textanzeige: der Hinweis einer Verweisfläche wird der angehängte
// Hinweis des Hinweisdiensts, den der Dienst beim Verweilen des Zeigers zeigt. Den Hilfetext führt
// die Fläche selbst („Hinweis (Ziel)“); das Setzen hier lässt ihn unberührt.

namespace velmor::ui {

struct Hinweisnaht {
  // Einmal beim Start, bevor das erste Element entsteht; ein zweiter Aufruf ändert nichts.
  static void TrageEin();
};

}  // namespace velmor::ui

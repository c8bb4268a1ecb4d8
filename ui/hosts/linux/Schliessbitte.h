#pragma once

// Die Bitte des Desktops, ein Fenster zu schliessen (WM_DELETE_WINDOW, xdg_toplevel.close): die
// Handler von SchliessenAngefragt (mit dem Argument und dem Fenster) dürfen abbrechen; sonst, und auch wenn
// ein Handler scheitert, verwirft sich das Fenster danach. Der Fehler des Handlers geht weiter an den
// Aufrufer.

#include "base/Ereignis.h"
#include "ui/hosts/Host.h"

namespace velmor::ui {

class Schliessbitte {
 public:
  Schliessbitte() = delete;

  // Fenster ist ein IHostWindow mit Entsorgt() und Dispose().
  template <class Fenster>
  static void Frage(const base::Ereignis<CancelEventArgs&, IHostWindow&>& ereignis, Fenster& fenster) {
    CancelEventArgs args;
    try {
      ereignis.Loese(args, fenster);
    } catch (...) {
      // Ein scheiternder Handler hält das Fenster nicht offen.
      if (!fenster.Entsorgt())
        fenster.Dispose();
      throw;
    }
    if (!args.Cancel && !fenster.Entsorgt())
      fenster.Dispose();
  }
};

}  // namespace velmor::ui

#pragma once

// Argumente schlichter Ereignisse (keine Routed Events): EventArgs trägt nichts, CancelEventArgs
// die Bitte eines Handlers, den angekündigten Vorgang zu unterlassen. Abgeleitete Argumente fügen
// ihre Daten hinzu und bleiben abbrechbar.

namespace velmor::ui {

struct EventArgs {
  virtual ~EventArgs() = default;
};

struct CancelEventArgs : EventArgs {
  // Ein Handler, der es setzt, hält den Vorgang auf; die Handler danach sehen es.
  bool Cancel = false;
};

}  // namespace velmor::ui

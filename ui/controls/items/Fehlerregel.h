#pragma once

// Fehler fremden Codes (Elementquellen, Vorlagen, Haken der Container, Handler) gehen an
// Anwendung::MeldeAusnahme; nimmt die Anwendung sie, geht es mit dem Ersatzwert weiter, sonst
// läuft der Fehler zum Aufrufer.

#include <exception>
#include <utility>

#include "ui/core/Anwendung.h"

namespace velmor::ui {

template <class T, class F>
T NachFehlerregel(T ersatz, F&& f) {
  try {
    return std::forward<F>(f)();
  } catch (...) {
    if (Anwendung::MeldeAusnahme(std::current_exception()))
      return ersatz;
    throw;
  }
}

// Dasselbe ohne Ergebnis: true, wenn f durchlief, false nach einem genommenen Fehler.
template <class F>
bool NachFehlerregel(F&& f) {
  try {
    std::forward<F>(f)();
    return true;
  } catch (...) {
    if (Anwendung::MeldeAusnahme(std::current_exception()))
      return false;
    throw;
  }
}

}  // namespace velmor::ui

#pragma once

// Kleine Helfer, die die Quellen der Eingabeverwaltung teilen.

#include <exception>

#include "ui/core/EingabeVerwaltung.h"

namespace velmor::ui::eingabe_detail {

extern thread_local ZeigerArt aktuelleZeigerArt;

inline bool IstElement(const Visual* v) noexcept {
  return v && v->TypVon().IstEin(UIElement::KlassenTyp());
}

Ref<UIElement> Halt(UIElement* e);

// true, wenn v der Vorfahr selbst ist oder darunter liegt (höchstens 1024 Schritte).
bool Unter(const Visual* v, const Visual* vorfahr);

// Ein Schritt, dessen Fehler gemerkt wird, statt die Operation zu beenden.
template <class F>
void Sicher(EingabeVerwaltung::Fehler& f, F&& schritt) noexcept {
  try {
    schritt();
  } catch (...) {
    f.Merke(std::current_exception());
  }
}

}  // namespace velmor::ui::eingabe_detail

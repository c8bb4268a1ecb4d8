#pragma once

// Kleine Helfer, die die Quellen der Eingabeverwaltung teilen.

#include <exception>
#include <memory>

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

// Das zwischengespeicherte Argument, oder ein frisches, solange jenes noch unterwegs ist.
template <class A, class E>
A& Nimm(std::unique_ptr<A>& zwischen, std::unique_ptr<A>& frisch, const RoutedEvent<E>* ereignis) {
  if (!zwischen)
    zwischen = std::make_unique<A>(ereignis);
  if (!zwischen->Source)
    return *zwischen;
  frisch = std::make_unique<A>(ereignis);
  return *frisch;
}

}  // namespace velmor::ui::eingabe_detail

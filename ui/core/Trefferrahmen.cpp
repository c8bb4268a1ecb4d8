/*
 * Registers the attached property on first use; both accessors run the setup first, because
 * NurInnenProperty is null until then.
 */
#include "ui/core/Trefferrahmen.h"

namespace velmor::ui {

const Typ& Trefferrahmen::KlassenTyp() {
  static const Typ typ("Trefferrahmen", &VelmorObject::KlassenTyp(), &Trefferrahmen::Einrichten);
  return typ;
}

void Trefferrahmen::Einrichten() {
  NurInnenProperty = VelmorProperty<>::RegisterAttached<Trefferrahmen, bool>("NurInnen");
  // Stored last and with release, so a thread that loads the pointer with acquire sees the
  // finished registration.
  Eingerichtet.store(NurInnenProperty, std::memory_order_release);
}

void Trefferrahmen::SetNurInnen(VelmorObject& element, bool wert, Vorrang stufe) {
  KlassenTyp().StelleInitialisiert();
  element.SetValue(NurInnenProperty, wert, stufe);
}

bool Trefferrahmen::NurInnen(const VelmorObject& element) {
  KlassenTyp().StelleInitialisiert();
  return element.GetValue(NurInnenProperty);
}

}  // namespace velmor::ui

/*
 * Stores an error text and an error flag as two read-only attached properties, written through
 * keys that stay private here. Initialising the type runs Einrichten, which fills both key
 * pointers, so every path makes sure of that before it uses a key. Readers go through the property
 * accessors and let the flag decide whether there is a text.
 */
#include "ui/core/Validation.h"

#include "base/Fehler.h"

namespace velmor::ui {

namespace {

const VelmorPropertyKey<std::string>* fehlerSchluessel = nullptr;
const VelmorPropertyKey<bool>* hasErrorSchluessel = nullptr;

void Einrichten() {
  fehlerSchluessel = VelmorProperty<>::RegisterAttachedReadOnly<Validation, std::string>("Fehler");
  hasErrorSchluessel = VelmorProperty<>::RegisterAttachedReadOnly<Validation, bool>("HasError");
}

}  // namespace

const Typ& Validation::KlassenTyp() {
  static const Typ typ("Validation", &VelmorObject::KlassenTyp(), &Einrichten);
  return typ;
}

const VelmorProperty<std::string>* Validation::FehlerProperty() {
  KlassenTyp().StelleInitialisiert();
  return fehlerSchluessel->Property;
}

const VelmorProperty<bool>* Validation::HasErrorProperty() {
  KlassenTyp().StelleInitialisiert();
  return hasErrorSchluessel->Property;
}

void Validation::Setze(VelmorObject* element, const std::optional<std::string>& meldung) {
  if (!element)
    throw base::ArgumentNullFehler("element");
  KlassenTyp().StelleInitialisiert();
  if (meldung) {
    // The text goes first, so an observer of HasError already reads the new message. Replacing one
    // message with another leaves the flag true and notifies only observers of Fehler.
    element->SetValue(fehlerSchluessel, *meldung);
    element->SetValue(hasErrorSchluessel, true);
  } else {
    element->ClearValue(fehlerSchluessel);
    element->ClearValue(hasErrorSchluessel);
  }
}

std::optional<std::string> Validation::Fehler(const VelmorObject* element) {
  if (!element)
    throw base::ArgumentNullFehler("element");
  if (!element->GetValue(HasErrorProperty()))
    return std::nullopt;
  return element->GetValue(FehlerProperty());
}

bool Validation::HasError(const VelmorObject* element) {
  if (!element)
    throw base::ArgumentNullFehler("element");
  return element->GetValue(HasErrorProperty());
}

}  // namespace velmor::ui

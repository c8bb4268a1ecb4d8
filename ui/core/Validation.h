#pragma once

// Ein Fehlertext und eine Fehlerflagge an jedem Element, für Steuerelemente, die ihre Eingabe
// prüfen. Beide sind nur über Validation::Setze schreibbar.

#include <optional>
#include <string>

#include "ui/core/Eigenschaftstypen.h"

namespace velmor::ui {

class Validation {
 public:
  Validation() = delete;
  static const Typ& KlassenTyp();
  static const VelmorProperty<std::string>* FehlerProperty();
  static const VelmorProperty<bool>* HasErrorProperty();

  // Mit Text: Fehler gesetzt, HasError wahr; ohne: beide gelöscht.
  static void Setze(VelmorObject* element, const std::optional<std::string>& meldung);
  static std::optional<std::string> Fehler(const VelmorObject* element);
  static bool HasError(const VelmorObject* element);
};

}  // namespace velmor::ui

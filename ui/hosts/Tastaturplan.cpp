#include "ui/hosts/Tastaturplan.h"

#include <utility>

namespace velmor::ui {

std::int32_t Tastaturplan::Melde(const TexteingabeZustand& zustand) noexcept {
  zuletzt = zustand;
  if (WillTastatur(zustand)) {
    const bool ausstehend = std::exchange(verbergenAusstehend, false);
    const TexteingabeZustand vorher = std::exchange(angezeigt, zustand);
    if (!sichtbar) {
      sichtbar = true;
      return Zeigen;
    }
    const bool anders = vorher.ImeErlaubt != zustand.ImeErlaubt || vorher.Tastatur != zustand.Tastatur ||
                        vorher.Aktion != zustand.Aktion || vorher.Mehrzeilig != zustand.Mehrzeilig ||
                        vorher.Kennwort != zustand.Kennwort;
    return ausstehend || anders ? Erneuern : Nichts;
  }
  if (sichtbar)
    verbergenAusstehend = true;
  return Nichts;
}

}  // namespace velmor::ui

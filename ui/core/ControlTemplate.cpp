/*
 * Checks a template's target type and builder once at construction, so that Baue can use both
 * without testing them and only has to check that a root was delivered.
 */
#include "ui/core/ControlTemplate.h"

#include "ui/core/Control.h"

namespace velmor::ui {

ControlTemplate::ControlTemplate(const Typ* targetType, Bauer baue)
    : zieltyp_(targetType), baue_(std::move(baue)) {
  if (!targetType)
    throw base::ArgumentNullFehler("targetType");
  // The test reads the member because the parameter baue was moved from in the initialiser list.
  if (!baue_)
    throw base::ArgumentNullFehler("baue");
  if (!targetType->IstEin(Control::KlassenTyp()))
    throw base::ArgumentFehler(targetType->Name() + " ist kein Control.", "targetType");
}

Ref<FrameworkElement> ControlTemplate::Baue(Control& control, VorlagenKontext& kontext) const {
  Ref<FrameworkElement> wurzel = baue_(control, kontext);
  if (!wurzel)
    throw base::UngueltigeOperationFehler("Die Vorlage für " + zieltyp_->Name() +
                                          " hat keine Wurzel geliefert.");
  return wurzel;
}

}  // namespace velmor::ui

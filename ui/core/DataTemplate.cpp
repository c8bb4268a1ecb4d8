#include "ui/core/DataTemplate.h"

#include "base/Fehler.h"
#include "ui/core/UIElement.h"

namespace velmor::ui {

DataTemplate::DataTemplate(Bauer baue) : baue_(std::move(baue)) {
  if (!baue_)
    throw base::ArgumentNullFehler("baue");
}

Ref<UIElement> DataTemplate::Baue(const Ref<VelmorObject>& daten) const {
  Ref<UIElement> element = baue_(daten);
  if (!element)
    throw base::UngueltigeOperationFehler("Die Datenvorlage hat kein Element geliefert.");
  return element;
}

}  // namespace velmor::ui

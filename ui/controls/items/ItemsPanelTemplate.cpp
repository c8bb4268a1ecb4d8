#include "ui/controls/items/ItemsPanelTemplate.h"

#include "base/Fehler.h"
#include "ui/core/VelmorObject.h"
#include "ui/layout/Panel.h"

namespace velmor::ui {

template class VelmorProperty<ItemsPanelTemplateRef>;
template class Wertspeicher<ItemsPanelTemplateRef>;

ItemsPanelTemplate::ItemsPanelTemplate(Bauer baue) : baue_(std::move(baue)) {
  if (!baue_)
    throw base::ArgumentNullFehler("baue");
}

Ref<Panel> ItemsPanelTemplate::Baue() const {
  Ref<Panel> panel = baue_();
  if (!panel)
    throw base::UngueltigeOperationFehler("Die Panel-Vorlage hat kein Panel geliefert.");
  return panel;
}

}  // namespace velmor::ui

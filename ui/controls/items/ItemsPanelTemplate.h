#pragma once

// Die Fabrik des Panels, in dem ein ItemsControl seine Container zeigt. Unveränderlich und geteilt
// wie andere Vorlagen; jedes Baue legt ein neues Panel an.

#include <functional>
#include <string>

#include "ui/core/Ref.h"
#include "ui/core/VelmorProperty.h"
#include "ui/core/Wertspeicher.h"

namespace velmor::ui {

class Panel;

class ItemsPanelTemplate {
 public:
  using Bauer = std::function<Ref<Panel>()>;

  explicit ItemsPanelTemplate(Bauer baue);
  ItemsPanelTemplate(const ItemsPanelTemplate&) = delete;
  ItemsPanelTemplate& operator=(const ItemsPanelTemplate&) = delete;

  // Ruft die Fabrik; ohne geliefertes Panel ein Fehler.
  Ref<Panel> Baue() const;
  std::string ToString() const { return "ItemsPanelTemplate"; }

 private:
  Bauer baue_;
};

using ItemsPanelTemplateRef = Ref<ItemsPanelTemplate>;

extern template class VelmorProperty<ItemsPanelTemplateRef>;
extern template class Wertspeicher<ItemsPanelTemplateRef>;

}  // namespace velmor::ui

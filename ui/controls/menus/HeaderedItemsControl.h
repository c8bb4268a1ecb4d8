#pragma once

// Ein Elementbehälter mit Kopf: die Grundlage der Menüeinträge. Ein Text als Kopf wird der Name
// für die Barrierefreiheit; andere Köpfe lassen den Namen, wie er ist.

#include "ui/controls/items/ItemsControl.h"
#include "ui/core/DataTemplate.h"

namespace velmor::ui {

class HeaderedItemsControl : public ItemsControl {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<Ref<VelmorObject>>* HeaderProperty;
  static inline const VelmorProperty<DataTemplateRef>* HeaderTemplateProperty;

  Ref<VelmorObject> Header() const { return GetValue(HeaderProperty); }
  void SetHeader(const Ref<VelmorObject>& w) { SetValue(HeaderProperty, w); }
  void SetHeader(std::string text);
  DataTemplateRef HeaderTemplate() const { return GetValue(HeaderTemplateProperty); }
  void SetHeaderTemplate(const DataTemplateRef& w) { SetValue(HeaderTemplateProperty, w); }

  virtual void OnHeaderChanged(const Ref<VelmorObject>& kopf);

 private:
  static void Einrichten();
};

// Eine dünne Linie zwischen Einträgen von Menüs, Werkzeug- und Statusleisten.
class Separator : public Control {
  VELMOR_TYP()
 public:
  Separator();

 protected:
  ControlTemplateRef StandardVorlage() const override;

 private:
  static void Einrichten();
};

}  // namespace velmor::ui

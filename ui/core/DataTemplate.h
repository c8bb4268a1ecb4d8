#pragma once

// Eine Datenvorlage macht aus einem Datenobjekt ein Element. Wie Steuerelementvorlagen ist sie
// nach dem Bau unveränderlich und wird geteilt; jeder Aufruf von Baue legt ein neues Element an.
// Ein ContentPresenter behält das gebaute Element, solange seine Vorlage bleibt, und gibt ihm
// jeden neuen Inhalt als DataContext.

#include <functional>
#include <string>

#include "ui/core/Ref.h"

namespace velmor::ui {

class UIElement;
class VelmorObject;

class DataTemplate {
 public:
  using Bauer = std::function<Ref<UIElement>(const Ref<VelmorObject>&)>;

  explicit DataTemplate(Bauer baue);
  DataTemplate(const DataTemplate&) = delete;
  DataTemplate& operator=(const DataTemplate&) = delete;

  // Ruft den Bauer; ohne geliefertes Element ein Fehler.
  Ref<UIElement> Baue(const Ref<VelmorObject>& daten) const;
  std::string ToString() const { return "DataTemplate"; }

 private:
  Bauer baue_;
};

using DataTemplateRef = Ref<DataTemplate>;

}  // namespace velmor::ui

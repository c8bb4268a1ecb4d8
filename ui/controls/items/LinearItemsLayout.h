#pragma once

// Die Beschreibung, wie eine CollectionView ihre Einträge legt. LinearItemsLayout stapelt in eine
// Richtung mit Abstand und baut daraus das StackLayout des Repeaters.

#include "ui/controls/items/VirtualizingLayout.h"

namespace velmor::ui {

class ItemsLayout : public VelmorObject {
  VELMOR_TYP()
 public:
  // Ein neues Layout für den Repeater, das diese Beschreibung umsetzt.
  virtual Ref<VirtualizingLayout> Baue() const = 0;
  virtual bool IstWaagrecht() const = 0;
};

class LinearItemsLayout final : public ItemsLayout {
  VELMOR_TYP()
 public:
  explicit LinearItemsLayout(ui::Orientation richtung = ui::Orientation::Vertical, double abstand = 0)
      : orientation_(richtung), spacing_(abstand) {}

  ui::Orientation Orientation() const noexcept { return orientation_; }
  double ItemSpacing() const noexcept { return spacing_; }

  Ref<VirtualizingLayout> Baue() const override;
  bool IstWaagrecht() const override { return orientation_ == ui::Orientation::Horizontal; }
  std::string ToString() const override;

 private:
  const ui::Orientation orientation_;
  const double spacing_;
};

using ItemsLayoutRef = Ref<ItemsLayout>;

extern template class VelmorProperty<ItemsLayoutRef>;
extern template class Wertspeicher<ItemsLayoutRef>;

}  // namespace velmor::ui

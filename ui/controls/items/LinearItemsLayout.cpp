/*
 * Registers the two layout description types and turns a description into a real StackLayout.
 * Direction and spacing are fixed at construction, so a different arrangement means a new
 * description object.
 */
#include "ui/controls/items/LinearItemsLayout.h"

#include "ui/core/Wertart.h"

namespace velmor::ui {

// Counterpart of the extern template declarations in the header: the code for ItemsLayoutRef
// properties is generated here once.
template class VelmorProperty<ItemsLayoutRef>;
template class Wertspeicher<ItemsLayoutRef>;

const Typ& ItemsLayout::KlassenTyp() {
  static const Typ typ("ItemsLayout", &VelmorObject::KlassenTyp());
  return typ;
}

const Typ& LinearItemsLayout::KlassenTyp() {
  static const Typ typ("LinearItemsLayout", &ItemsLayout::KlassenTyp());
  return typ;
}

// Each call creates a fresh layout, so two callers never share one.
Ref<VirtualizingLayout> LinearItemsLayout::Baue() const {
  auto layout = Neu<StackLayout>();
  layout->SetOrientation(orientation_);
  layout->SetSpacing(spacing_);
  return layout;
}

std::string LinearItemsLayout::ToString() const {
  return "LinearItemsLayout { Orientation = " + std::string(MitgliedsName(orientation_)) +
         ", ItemSpacing = " + Wertart<double>::Text(spacing_) + " }";
}

}  // namespace velmor::ui

/*
 * Realises containers for display indexes and recycles them through a pool of collapsed children.
 * Realisiere and Gib are counterparts: one takes a container from the pool or creates it and has
 * the owner prepare it, the other has the owner clear it and puts it back. Elements that are their
 * own container bypass the pool.
 */
#include "ui/controls/items/VirtualizingPanel.h"

#include "ui/controls/items/ItemsControl.h"

namespace velmor::ui {

const Typ& VirtualizingPanel::KlassenTyp() {
  static const Typ typ("VirtualizingPanel", &Panel::KlassenTyp());
  return typ;
}

Ref<UIElement> VirtualizingPanel::Realisiere(std::int32_t index) {
  Ref<ItemsControl> besitzer = ItemsControl::GetItemsOwner(this);
  if (!besitzer)
    throw base::UngueltigeOperationFehler(kOhneBesitzer);
  ObjektRef element = besitzer->LiesElement(index);
  // Ein Element mit Elter ist schon anderswo gezeigt, auch hier unter einem anderen Index (es steht
  // zweimal in der Liste): es bekommt einen erzeugten Container wie im einfachen Panel.
  if (besitzer->IsItemItsOwnContainerOverride(element) && element &&
      element->TypVon().IstEin(UIElement::KlassenTyp())) {
    auto selbst = std::static_pointer_cast<UIElement>(element);
    if (!selbst->VisualParent()) {
      FuegeHinzu(selbst);
      selbst->SetVisibility(Visibility::Visible);
      besitzer->Bereite(*selbst, element, index);
      return selbst;
    }
  }
  Ref<UIElement> container;
  if (!vorrat_.empty()) {
    // Made visible while still in the pool; after the move the last slot is empty and is dropped.
    vorrat_.back()->SetVisibility(Visibility::Visible);
    container = std::move(vorrat_.back());
    vorrat_.pop_back();
  } else {
    container = besitzer->NeuerContainer();
    FuegeHinzu(container);
  }
  besitzer->Bereite(*container, element, index);
  return container;
}

void VirtualizingPanel::Gib(const Ref<UIElement>& container) {
  if (!container)
    throw base::ArgumentNullFehler("container");
  // Read before Raeume, so the choice does not depend on what clearing leaves on the container.
  const bool selbst = container->GetValue(ItemsControl::EigenerContainerProperty);
  // Without an owner the clearing is skipped, but the container is still pooled or removed.
  if (Ref<ItemsControl> besitzer = ItemsControl::GetItemsOwner(this))
    besitzer->Raeume(*container);
  if (!selbst) {
    container->SetVisibility(Visibility::Collapsed);
    vorrat_.push_back(container);
  } else if (container->VisualParent().get() == this) {
    Entferne(container);
  }
}

void VirtualizingPanel::LeereVorrat() {
  BeschneideVorrat(0);
}

void VirtualizingPanel::BeschneideVorrat(std::int32_t hoechstens) {
  // A negative limit counts as 0; cast directly it would become a huge number and nothing would be
  // trimmed.
  const std::size_t grenze = hoechstens < 0 ? 0 : static_cast<std::size_t>(hoechstens);
  bool entfernt = false;
  while (vorrat_.size() > grenze) {
    // The local reference keeps the container alive until it has left the children.
    Ref<UIElement> c = std::move(vorrat_.back());
    vorrat_.pop_back();
    if (c->VisualParent().get() == this) {
      Entferne(c);
      entfernt = true;
    }
  }
  // One new measure for the whole batch, and none if no child was removed.
  if (entfernt)
    InvalidateMeasure();
}

}  // namespace velmor::ui

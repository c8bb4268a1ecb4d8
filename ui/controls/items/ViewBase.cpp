/*
 * Ties a view to at most one ListView and registers the cell sizes of IconView and TileView.
 * SetBesitzer keeps a weak link to the list, and the size properties built from MassDaten use that
 * link to refresh the list after a change.
 */
#include "ui/controls/items/ViewBase.h"

#include <cmath>

#include "base/Fehler.h"
#include "ui/controls/items/ListView.h"

namespace velmor::ui {

// The header declares these templates extern, so other translation units link against the
// instances created here.
template class VelmorProperty<ViewBaseRef>;
template class Wertspeicher<ViewBaseRef>;

const Typ& ViewBase::KlassenTyp() {
  static const Typ typ("ViewBase", &VelmorObject::KlassenTyp());
  return typ;
}

void ViewBase::SetBesitzer(ListView* liste) {
  PruefeZugriff();
  if (liste) {
    // A list that has already been destroyed yields no pointer, so its view counts as free.
    const Ref<ListView> jetzt = besitzer_.lock();
    if (jetzt && jetzt.get() != liste)
      throw base::UngueltigeOperationFehler(kFremd);
    // shared_from_this needs a list already held by a shared pointer; called from the list's
    // constructor it would throw.
    besitzer_ = std::static_pointer_cast<ListView>(liste->shared_from_this());
  } else {
    besitzer_.reset();
  }
}

PropertyMetadata<double> ViewBase::MassDaten(double standard) {
  return PropertyMetadata<double>{.DefaultValue = standard,
                                  .Changed =
                                      [](VelmorObject& o, const double&, const double&) {
                                        // A view without a living list just stores the new size.
                                        if (Ref<ListView> liste = static_cast<ViewBase&>(o).Besitzer())
                                          liste->AnsichtGeaendert();
                                      },
                                  .Validate = [](const double& w) { return std::isfinite(w) && w > 0; }};
}

const Typ& IconView::KlassenTyp() {
  static const Typ typ("IconView", &ViewBase::KlassenTyp(), &IconView::Einrichten);
  return typ;
}

void IconView::Einrichten() {
  ItemWidthProperty = Mass<IconView>("ItemWidth", 96);
  ItemHeightProperty = Mass<IconView>("ItemHeight", 96);
}

const Typ& TileView::KlassenTyp() {
  static const Typ typ("TileView", &ViewBase::KlassenTyp(), &TileView::Einrichten);
  return typ;
}

void TileView::Einrichten() {
  ItemWidthProperty = Mass<TileView>("ItemWidth", 240);
  ItemHeightProperty = Mass<TileView>("ItemHeight", 64);
}

}  // namespace velmor::ui

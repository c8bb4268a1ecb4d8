/*
 * Keeps a list of gesture recognizers and the ManipulationMode of the element that owns it in
 * step. Each change alters the vector first, then tells the recognizer about the owner if that
 * still exists, and finally lets Nachfuehren recompute the mode. The element creates its list on
 * the first GestureRecognizers call and keeps it in a property, while the list refers back only
 * weakly, so the two do not keep each other alive.
 */
#include "ui/core/Gestenerkennerliste.h"

#include "base/Fehler.h"
#include "ui/core/UIElement.h"

namespace velmor::ui {

const Typ& GestureRecognizer::KlassenTyp() {
  static const Typ t("GestureRecognizer", &VelmorObject::KlassenTyp());
  return t;
}

const Typ& Gestenerkennerliste::KlassenTyp() {
  static const Typ t("Gestenerkennerliste", &VelmorObject::KlassenTyp());
  return t;
}

Gestenerkennerliste::Gestenerkennerliste(const Ref<UIElement>& besitzer) : besitzer_(besitzer) {}

Ref<UIElement> Gestenerkennerliste::Besitzer() const {
  return besitzer_.lock();
}

void Gestenerkennerliste::Insert(std::size_t index, const Ref<GestureRecognizer>& item) {
  if (!item)
    throw base::ArgumentNullFehler("item");
  PruefeZugriff();
  // An index equal to the size is allowed and appends; Add relies on that.
  if (index > erkenner_.size())
    throw base::ArgumentBereichFehler("index", std::to_string(index));
  erkenner_.insert(erkenner_.begin() + static_cast<std::ptrdiff_t>(index), item);
  if (const auto b = Besitzer())
    item->Anhaengen(*b);
  Nachfuehren();
}

bool Gestenerkennerliste::Remove(const GestureRecognizer* item) {
  for (std::size_t i = 0; i < erkenner_.size(); ++i)
    if (erkenner_[i].get() == item) {
      RemoveAt(i);
      return true;
    }
  return false;
}

void Gestenerkennerliste::RemoveAt(std::size_t index) {
  PruefeZugriff();
  if (index >= erkenner_.size())
    throw base::ArgumentBereichFehler("index", std::to_string(index));
  // This reference keeps the recognizer alive for Abhaengen once erase has dropped the list's own.
  const Ref<GestureRecognizer> alt = erkenner_[index];
  erkenner_.erase(erkenner_.begin() + static_cast<std::ptrdiff_t>(index));
  if (const auto b = Besitzer())
    alt->Abhaengen(*b);
  Nachfuehren();
}

void Gestenerkennerliste::Clear() {
  PruefeZugriff();
  // Moving the entries out first means the list is already empty while the recognizers are being
  // detached.
  const auto alte = std::move(erkenner_);
  erkenner_.clear();
  if (const auto b = Besitzer())
    for (const auto& e : alte)
      e->Abhaengen(*b);
  Nachfuehren();
}

void Gestenerkennerliste::Nachfuehren() {
  const auto b = Besitzer();
  if (!b)
    return;
  ManipulationModes verlangt = ManipulationModes::None;
  for (const auto& e : erkenner_)
    verlangt = verlangt | e->BenoetigteModi();
  const ManipulationModes alt = b->ManipulationMode();
  // Nur eigene Bits gehen wieder; was der Besitzer schon hatte, gehört nicht der Liste.
  const ManipulationModes neuHinzu = verlangt & ~alt;
  // If the owner has bit A and the recognizers want A and B, only B is added and remembered. Once
  // they are gone, weg is B and the mode falls back to A.
  const ManipulationModes weg = hinzugefuegt_ & ~verlangt;
  hinzugefuegt_ = (hinzugefuegt_ & verlangt) | neuHinzu;
  const ManipulationModes neu = (alt & ~weg) | neuHinzu;
  if (neu != alt)
    b->SetManipulationMode(neu);
}

Gestenerkennerliste& UIElement::GestureRecognizers() {
  const Ref<VelmorObject> da = GetValue(GestenerkennerProperty);
  if (da)
    return static_cast<Gestenerkennerliste&>(*da);
  auto liste = Neu<Gestenerkennerliste>(std::static_pointer_cast<UIElement>(shared_from_this()));
  SetValue(GestenerkennerProperty, Ref<VelmorObject>(liste));
  return *liste;
}

}  // namespace velmor::ui

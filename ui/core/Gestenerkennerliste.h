#pragma once

// Die Gestenerkenner eines Elements (UIElement::GestureRecognizers). Die Liste hängt jeden Erkenner
// an ihren Besitzer an und wieder ab und hält dessen ManipulationMode nach: sie fügt die Bits hinzu,
// die ihre Erkenner verlangen, und nimmt nur die Bits wieder heraus, die sie selbst hinzugefügt hat,
// sobald keiner sie mehr verlangt. Bits, die der Besitzer selbst gesetzt hat, bleiben.

#include <cstddef>
#include <vector>

#include "ui/core/ManipulationModes.h"
#include "ui/core/VelmorObject.h"

namespace velmor::ui {

class UIElement;

class GestureRecognizer : public VelmorObject {
  VELMOR_TYP()
 public:
  virtual void Anhaengen(UIElement& besitzer) { (void)besitzer; }
  virtual void Abhaengen(UIElement& besitzer) { (void)besitzer; }
  virtual ManipulationModes BenoetigteModi() const { return ManipulationModes::None; }
};

class Gestenerkennerliste : public VelmorObject {
  VELMOR_TYP()
 public:
  explicit Gestenerkennerliste(const Ref<UIElement>& besitzer);

  std::size_t Count() const noexcept { return erkenner_.size(); }
  const Ref<GestureRecognizer>& operator[](std::size_t i) const { return erkenner_.at(i); }
  void Add(const Ref<GestureRecognizer>& item) { Insert(erkenner_.size(), item); }
  void Insert(std::size_t index, const Ref<GestureRecognizer>& item);
  bool Remove(const GestureRecognizer* item);
  void RemoveAt(std::size_t index);
  void Clear();

  // Die Bits des ManipulationMode, die die Liste selbst gesetzt hat.
  ManipulationModes Hinzugefuegt() const noexcept { return hinzugefuegt_; }
  // Berechnet den ManipulationMode des Besitzers neu (auch nach einer Änderung der Erkenner).
  void Nachfuehren();

 private:
  Ref<UIElement> Besitzer() const;

  Schwach<UIElement> besitzer_;
  std::vector<Ref<GestureRecognizer>> erkenner_;
  ManipulationModes hinzugefuegt_ = ManipulationModes::None;
};

}  // namespace velmor::ui

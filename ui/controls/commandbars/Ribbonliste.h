#pragma once

// Was die Sammlungen des Ribbons teilen: die Einträge in ihrer Reihenfolge, Lesen mit geprüftem
// Index, Suchen und Entfernen nach Identität. Einfügen, Entfernen an einer Stelle und Leeren
// bestimmt jede Sammlung selbst (Sammlung::Insert, RemoveAt, Clear), ebenso die Meldung eines
// Index ausserhalb (Sammlung::kAusserhalb).

#include <cstdint>
#include <vector>

#include "base/Fehler.h"
#include "ui/core/Ref.h"

namespace velmor::ui {

template <class T, class Sammlung>
class Ribbonliste {
 public:
  Ribbonliste(const Ribbonliste&) = delete;
  Ribbonliste& operator=(const Ribbonliste&) = delete;

  std::int32_t Count() const noexcept { return static_cast<std::int32_t>(liste_.size()); }
  bool Empty() const noexcept { return liste_.empty(); }
  const Ref<T>& Item(std::int32_t index) const {
    PruefeIndex(index, false);
    return liste_[static_cast<std::size_t>(index)];
  }
  const Ref<T>& operator[](std::int32_t index) const { return Item(index); }
  // ArgumentNullFehler „item“ und die Ablehnungen der Sammlung wie Insert.
  void Add(const Ref<T>& eintrag) { static_cast<Sammlung&>(*this).Insert(Count(), eintrag); }
  bool Remove(const Ref<T>& eintrag) {
    const std::int32_t i = IndexOf(eintrag.get());
    if (i < 0)
      return false;
    static_cast<Sammlung&>(*this).RemoveAt(i);
    return true;
  }
  std::int32_t IndexOf(const T* eintrag) const noexcept {
    for (std::size_t i = 0; i < liste_.size(); ++i)
      if (liste_[i].get() == eintrag)
        return static_cast<std::int32_t>(i);
    return -1;
  }
  auto begin() const noexcept { return liste_.begin(); }
  auto end() const noexcept { return liste_.end(); }

 protected:
  Ribbonliste() = default;
  ~Ribbonliste() = default;

  // Einfügen darf hinter den letzten Eintrag, Lesen und Entfernen nicht.
  void PruefeIndex(std::int32_t index, bool einfuegen) const {
    if (index < 0 || index > Count() || (!einfuegen && index == Count()))
      throw base::ArgumentBereichFehler("index", Sammlung::kAusserhalb);
  }

  std::vector<Ref<T>> liste_;
};

}  // namespace velmor::ui

#pragma once

// Welche angehängten Eigenschaften eines Panels ein Kind abweichend vom Standard trägt, als
// Bitmaske in einer nur lesbaren angehängten Eigenschaft des Kinds. Die Änderungsrückrufe der
// Eigenschaften führen sie nach, so folgt sie dem wirksamen Wert auf jeder Stufe. Panels mit vielen
// angehängten Eigenschaften lesen je Kind erst die Maske und dann nur die gesetzten Eigenschaften:
// jedes Lesen sucht im Speicher des Kinds, und bei zehntausend Kindern ist das der teure Teil.

#include <cstdint>
#include <string_view>

#include "ui/core/Eigenschaftstypen.h"

namespace velmor::ui {

class Belegung {
 public:
  template <class P>
  static Belegung Registriere(std::string_view name) {
    return Belegung(VelmorProperty<>::RegisterAttachedReadOnly<P, std::uint32_t>(name));
  }
  Belegung() noexcept = default;

  std::uint32_t Lies(const VelmorObject& o) const { return o.GetValue(schluessel_->Property); }
  void Merke(VelmorObject& o, std::uint32_t bit, bool abweichend) const {
    const std::uint32_t alt = Lies(o);
    const std::uint32_t neu = abweichend ? alt | bit : alt & ~bit;
    if (neu != alt)
      o.SetValue(schluessel_, neu);
  }
  const VelmorProperty<std::uint32_t>* Property() const noexcept { return schluessel_->Property; }

 private:
  explicit Belegung(const VelmorPropertyKey<std::uint32_t>* schluessel) noexcept : schluessel_(schluessel) {}

  const VelmorPropertyKey<std::uint32_t>* schluessel_ = nullptr;
};

}  // namespace velmor::ui

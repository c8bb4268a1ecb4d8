#pragma once

// Ein Stand der Vererbungskinder eines Objekts für einen Durchlauf: bleibt gültig, während
// Rückrufe die Kinder ändern. Eine Marke ungleich 0 verlangt die Rückgabe über
// GibVererbungsStand des Besitzers.

#include <cstdint>
#include <memory>
#include <vector>

#include "base/Fehler.h"
#include "ui/core/Ref.h"

namespace velmor::ui {

class VelmorObject;

struct KinderStand {
  VelmorObject* Besitzer = nullptr;
  std::shared_ptr<const std::vector<Ref<VelmorObject>>> Liste;  // fehlt: Kinder über den Index holen
  std::uint64_t Marke = 0;
  std::uint64_t VorigeMarke = 0;
  std::int32_t Anzahl = 0;

  VelmorObject* Item(std::int32_t index) const {
    if (!Liste || index < 0 || index >= Anzahl || static_cast<std::size_t>(index) >= Liste->size())
      throw base::ArgumentBereichFehler("index", std::to_string(index));
    return (*Liste)[static_cast<std::size_t>(index)].get();
  }
};

}  // namespace velmor::ui

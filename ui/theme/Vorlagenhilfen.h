#pragma once

// Kleine Hilfen der Vorlagenbauer des Themas, die mehrere Quelldateien teilen: eine Bindung mit
// einer Auslöserliste der Registratur und ein Wahrheitswert des Themas mit Vorgabe.

#include <array>
#include <cstddef>
#include <tuple>
#include <utility>

#include "ui/core/FrameworkElement.h"
#include "ui/core/VorlagenKontext.h"

namespace velmor::ui::vorlagen {

// Eine Bindung mit einer Liste von Auslösern.
template <class T, std::size_t N>
void BindeAn(VorlagenKontext& k, const Ref<UIElement>& ziel, const VelmorProperty<T>* eigenschaft,
             const std::array<const VelmorProperty<>*, N>& ausloeser, VorlagenKontext::Rechnung<T> berechne,
             UebergangRef<T> uebergang = nullptr) {
  std::apply(
      [&](auto... quelle) {
        k.Binde<T>(ziel, eigenschaft, std::move(berechne), std::move(uebergang), quelle...);
      },
      ausloeser);
}

// Dasselbe mit einer Bedingung: gilt sie nicht, fällt der Wert der Bindung weg.
template <class T, std::size_t N>
void BindeAnWenn(VorlagenKontext& k, const Ref<UIElement>& ziel, const VelmorProperty<T>* eigenschaft,
                 const std::array<const VelmorProperty<>*, N>& ausloeser, VorlagenKontext::Bedingung wenn,
                 VorlagenKontext::Rechnung<T> berechne) {
  std::apply(
      [&](auto... quelle) {
        k.Binde<T>(ziel, eigenschaft, std::move(wenn), std::move(berechne), nullptr, quelle...);
      },
      ausloeser);
}

// Ein Wahrheitswert des Themas; fehlt er, gilt standard.
inline bool Flagge(const FrameworkElement& e, const RessourcenSchluessel<bool>& k, bool standard) {
  bool wert = standard;
  return e.TryFindResource(&k, wert) ? wert : standard;
}

}  // namespace velmor::ui::vorlagen

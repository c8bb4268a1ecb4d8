#include "ui/core/Typ.h"

#include <algorithm>

namespace velmor::ui {

Typ::Typ(std::string_view name, const Typ* basis, Einrichtung einrichtung)
    : name_(name), basis_(basis), tiefe_(basis ? basis->tiefe_ + 1 : 0), einrichtung_(einrichtung) {
  if (basis)
    for (std::uint32_t d = 0; d < kAhnen && d < tiefe_; ++d)
      ahnen_[d] = basis->ahnen_[d];
  if (tiefe_ < kAhnen)
    ahnen_[tiefe_] = this;
}

bool Typ::IstEinWeit(const Typ& basis) const noexcept {
  for (const Typ* t = this; t; t = t->basis_)
    if (t == &basis)
      return true;
  return false;
}

void Typ::LerneSpeicherbedarf(std::size_t bytes) const noexcept {
  // Fremde Threads bauen ebenso ab; ein verlorenes Lernen verschiebt das Mittel nur ein wenig.
  const std::uint32_t bedarf = static_cast<std::uint32_t>(std::min<std::size_t>(bytes, kGroessterRest)) << 4;
  std::uint32_t mittel = mittel_.load(std::memory_order_relaxed);
  mittel = mittel == 0 ? bedarf : mittel - (mittel >> 3) + (bedarf >> 3);
  mittel_.store(mittel, std::memory_order_relaxed);
  // Der Kopf des Rests (8 Bytes) dazu, auf 16 Bytes aufgerundet; ohne Bedarf kein Rest.
  const std::uint32_t rest = (mittel >> 4) < 16 ? 0 : (((mittel >> 4) + 8 + 15) & ~std::uint32_t{15});
  rest_.store(std::min(rest, kGroessterRest), std::memory_order_relaxed);
}

void Typ::Initialisiere() const {
  if (basis_)
    basis_->StelleInitialisiert();
  if (einrichtung_)
    std::call_once(einmal_, einrichtung_);
  fertig_.store(true, std::memory_order_release);
}

}  // namespace velmor::ui

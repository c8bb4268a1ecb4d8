/*
 * Builds each type's ancestor table from its base and runs the class setup once, bases first.
 */
#include "ui/core/Typ.h"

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

void Typ::Initialisiere() const {
  if (basis_)
    basis_->StelleInitialisiert();
  // A second thread waits here until a running setup ends, so fertig_ is set only after it has
  // succeeded.
  if (einrichtung_)
    std::call_once(einmal_, einrichtung_);
  fertig_.store(true, std::memory_order_release);
}

}  // namespace velmor::ui

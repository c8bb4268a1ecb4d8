#include "ui/hosts/Anschluesse.h"

#include <atomic>

#include "base/Fehler.h"

namespace velmor::ui {

namespace {

std::atomic<std::shared_ptr<const BarriereAnschluss>>& BarriereStand() {
  static std::atomic<std::shared_ptr<const BarriereAnschluss>> stand;
  return stand;
}

std::atomic<std::shared_ptr<const MenueAnschluss>>& MenueStand() {
  static std::atomic<std::shared_ptr<const MenueAnschluss>> stand;
  return stand;
}

void Verlange(bool vorhanden) {
  if (!vorhanden)
    throw base::ArgumentFehler("Einem Anschluss fehlt eine Funktion.", "anschluss");
}

}  // namespace

void Anschluesse::Registriere(std::shared_ptr<const BarriereAnschluss> a) {
  if (a)
    Verlange(a->Erzeuge && a->Aktiv && a->MarkiereNeubau && a->Aktualisiere && a->AktualisierungAngefordert &&
             a->Deaktiviere);
  BarriereStand().store(std::move(a), std::memory_order_release);
}

void Anschluesse::Registriere(std::shared_ptr<const MenueAnschluss> a) {
  if (a)
    Verlange(a->Systemmenue && a->SetzeImSystem);
  MenueStand().store(std::move(a), std::memory_order_release);
}

std::shared_ptr<const BarriereAnschluss> Anschluesse::Barriere() noexcept {
  return BarriereStand().load(std::memory_order_acquire);
}

std::shared_ptr<const MenueAnschluss> Anschluesse::Menue() noexcept {
  return MenueStand().load(std::memory_order_acquire);
}

}  // namespace velmor::ui

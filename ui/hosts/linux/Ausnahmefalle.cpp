#include "ui/hosts/linux/Ausnahmefalle.h"

#include "base/Fehler.h"

namespace velmor::ui {

namespace {
thread_local std::exception_ptr ausstehend;
}

void Ausnahmefalle::Merke(std::exception_ptr ausnahme) {
  if (!ausnahme)
    throw base::ArgumentNullFehler("ausnahme");
  if (!ausstehend) {
    ausstehend = std::move(ausnahme);
    return;
  }
  try {
    Anwendung::MeldeAusnahme(std::move(ausnahme));
  } catch (...) {
    // Die Meldung eines zweiten Fehlers darf den ersten nicht verdrängen.
  }
}

void Ausnahmefalle::MerkeAktuellen() noexcept {
  if (auto f = std::current_exception())
    Merke(std::move(f));
}

bool Ausnahmefalle::HatAusstehende() noexcept {
  return static_cast<bool>(ausstehend);
}

void Ausnahmefalle::WirfAusstehende() {
  if (!ausstehend)
    return;
  auto f = std::exchange(ausstehend, nullptr);
  std::rethrow_exception(std::move(f));
}

}  // namespace velmor::ui

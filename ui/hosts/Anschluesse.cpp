/*
 * Holds the process-wide registry through which libraries above the hosts hand in their functions,
 * and ties one window's tree to the registered AT-SPI functions. The four slots share one mutex; a
 * caller receives a shared_ptr copy and calls its functions after the lock is released.
 * AtspiEintrag looks the slot up afresh on every call, so a registration made later counts from
 * the next call on.
 */
#include "ui/hosts/Anschluesse.h"

#include <mutex>
#include <utility>

#include "base/Fehler.h"

namespace velmor::ui {

namespace {

// Eingetragen wird selten, gelesen bei jedem Bau einer Bindung und bei jeder Prüfung der
// Menüleiste: eine kleine Sperre genügt.
struct Stand {
  std::mutex Sperre;
  std::shared_ptr<const BarriereAnschluss> Barriere;
  std::shared_ptr<const MenueAnschluss> Menue;
  std::shared_ptr<const DruckAnschluss> Druck;
  std::shared_ptr<const AtspiAnschluss> Atspi;
};

// Being local to the function, the object is built at the first call, thread-safely, so a
// registration during static initialisation finds it ready.
Stand& Staende() {
  static Stand stand;
  return stand;
}

void Verlange(bool vorhanden) {
  if (!vorhanden)
    throw base::ArgumentFehler("Einem Anschluss fehlt eine Funktion.", "anschluss");
}

}  // namespace

void Anschluesse::Registriere(std::shared_ptr<const BarriereAnschluss> a) {
  // The check runs before the lock and the swap: if it throws, the previous registration stays.
  // Ereignisse is optional and therefore not checked.
  if (a)
    Verlange(a->Erzeuge && a->Aktiv && a->MarkiereNeubau && a->Aktualisiere && a->AktualisierungAngefordert &&
             a->Deaktiviere);
  auto& s = Staende();
  std::lock_guard sperre(s.Sperre);
  // Der alte Anschluss stirbt beim Aufrufer, nicht unter der Sperre.
  std::swap(s.Barriere, a);
}

void Anschluesse::Registriere(std::shared_ptr<const MenueAnschluss> a) {
  if (a)
    Verlange(a->Systemmenue && a->SetzeImSystem);
  auto& s = Staende();
  std::lock_guard sperre(s.Sperre);
  // Der alte Anschluss stirbt beim Aufrufer, nicht unter der Sperre.
  std::swap(s.Menue, a);
}

void Anschluesse::Registriere(std::shared_ptr<const DruckAnschluss> a) {
  if (a)
    Verlange(static_cast<bool>(a->SchreibePdf));
  auto& s = Staende();
  std::lock_guard sperre(s.Sperre);
  std::swap(s.Druck, a);
}

void Anschluesse::Registriere(std::shared_ptr<const AtspiAnschluss> a) {
  if (a)
    Verlange(static_cast<bool>(a->Erzeuge));
  // Only Erzeuge is required; Fuege and Entferne may be empty, which is why AtspiEintrag tests
  // them before each call.
  auto& s = Staende();
  std::lock_guard sperre(s.Sperre);
  std::swap(s.Atspi, a);
}

std::shared_ptr<const AtspiAnschluss> Anschluesse::Atspi() noexcept {
  auto& s = Staende();
  std::lock_guard sperre(s.Sperre);
  return s.Atspi;
}

std::shared_ptr<const DruckAnschluss> Anschluesse::Druck() noexcept {
  auto& s = Staende();
  std::lock_guard sperre(s.Sperre);
  return s.Druck;
}

std::shared_ptr<const BarriereAnschluss> Anschluesse::Barriere() noexcept {
  auto& s = Staende();
  std::lock_guard sperre(s.Sperre);
  return s.Barriere;
}

std::shared_ptr<const MenueAnschluss> Anschluesse::Menue() noexcept {
  auto& s = Staende();
  std::lock_guard sperre(s.Sperre);
  return s.Menue;
}

void AtspiEintrag::Setze(const std::shared_ptr<Barrierebaum>& baum, std::function<double()> skala,
                         std::function<std::int64_t()> ursprung) {
  Beende();
  baum_ = baum;
  if (!baum)
    return;
  // Each call makes a new flag, so callbacks handed out for an earlier tree stay expired.
  lebt_ = std::make_shared<bool>(true);
  const auto a = Anschluesse::Atspi();
  if (!a || !a->Fuege)
    return;
  // The callbacks hold the flag weakly; a shared_ptr would keep it alive and lebt_.reset() would
  // no longer silence them.
  const std::weak_ptr<bool> lebt = lebt_;
  a->Fuege(
      baum, [lebt, skala = std::move(skala)] { return lebt.lock() && skala ? skala() : 1.0; },
      [lebt, ursprung = std::move(ursprung)] {
        return lebt.lock() && ursprung ? ursprung() : std::int64_t{0};
      });
}

void AtspiEintrag::Beende() {
  // The flag goes first, so callbacks queried during Entferne already answer with their defaults.
  lebt_.reset();
  // The member is emptied before calling out; a nested Beende finds no tree and returns.
  auto baum = std::move(baum_);
  baum_.reset();
  if (!baum)
    return;
  if (const auto a = Anschluesse::Atspi(); a && a->Entferne)
    a->Entferne(baum);
}

}  // namespace velmor::ui

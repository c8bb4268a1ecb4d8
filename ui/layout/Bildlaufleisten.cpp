/*
 * Keeps one process-wide set of callbacks through which scroll bars are created, written and
 * observed. Fuelle publishes it once with a release store, and the other methods load it with
 * acquire, so whoever sees the pointer also sees complete callbacks. Until then NeueLeiste returns
 * null while Fuehre throws.
 */
#include "ui/layout/Bildlaufleisten.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>

#include "base/Fehler.h"

namespace velmor::ui {

namespace {

// Gefüllt wird einmal und nie wieder freigegeben: Leser auf jedem UI-Thread laden ohne Sperre.
std::atomic<const Bildlaufleisten::Naht*> gefuellt{nullptr};
std::mutex fuellen;

}  // namespace

void Bildlaufleisten::Fuelle(Naht naht) {
  if (!naht.Neu || !naht.Schreibe || !naht.AbonniereWert)
    throw base::ArgumentNullFehler("naht");
  // The lock joins check and store into one step: of two concurrent calls, one publishes and the
  // other throws.
  std::lock_guard sperre(fuellen);
  if (gefuellt.load(std::memory_order_acquire))
    throw base::UngueltigeOperationFehler("Die Naht der Bildlaufleisten ist schon gefüllt.");
  gefuellt.store(new Naht(std::move(naht)), std::memory_order_release);
}

bool Bildlaufleisten::Gefuellt() noexcept {
  return gefuellt.load(std::memory_order_acquire) != nullptr;
}

Ref<UIElement> Bildlaufleisten::NeueLeiste(Orientation richtung, std::function<void(double)> beobachter,
                                           std::unique_ptr<IVerwerfbar>& abo) {
  // Ends the caller's previous subscription even when no bar comes back.
  abo.reset();
  const Naht* naht = gefuellt.load(std::memory_order_acquire);
  if (!naht)
    return nullptr;
  Ref<UIElement> leiste = naht->Neu(richtung, kZeilenschritt);
  if (leiste && beobachter)
    abo = naht->AbonniereWert(*leiste, std::move(beobachter));
  return leiste;
}

void Bildlaufleisten::Fuehre(UIElement& leiste, double ausdehnung, double sichtfeld, double versatz) {
  const Naht* naht = gefuellt.load(std::memory_order_acquire);
  if (!naht)
    throw base::UngueltigeOperationFehler("Die Naht der Bildlaufleisten ist nicht gefüllt.");
  // Nicht endliche Masse rollen nicht: eine Leiste nimmt nur endliche Werte an.
  const auto endlich = [](double w) { return std::isfinite(w) ? std::max(w, 0.0) : 0.0; };
  const double sicht = endlich(sichtfeld);
  // Extent 500 with viewport 200 gives 300; extent 150 gives 0, which disables the bar below.
  const double maximum = std::max(endlich(ausdehnung) - sicht, 0.0);
  naht->Schreibe(leiste, maximum, sicht, std::isfinite(versatz) ? versatz : 0.0);
  leiste.SetIsEnabled(maximum > 0);
}

}  // namespace velmor::ui

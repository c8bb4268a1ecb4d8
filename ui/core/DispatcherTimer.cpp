/*
 * Checks arguments and forwards start, stop and interval changes to the Dispatcher, while the
 * schedule itself sits in a shared Zeitgeber record that both sides hold. State and due time are
 * read under the dispatcher's mutex. The interval is also kept in an atomic, so Interval needs no
 * lock.
 */
#include "ui/core/DispatcherTimer.h"

#include <string>

#include "base/Fehler.h"

namespace velmor::ui {

namespace {

// Runs in the initializer list, so a null dispatcher throws before the object exists and the
// destructor, which dereferences dispatcher_, is not reached.
std::shared_ptr<Dispatcher> Pruefe(std::shared_ptr<Dispatcher> dispatcher) {
  if (!dispatcher)
    throw base::ArgumentNullFehler("dispatcher");
  return dispatcher;
}

DispatcherPrioritaet PruefeVorrang(DispatcherPrioritaet prioritaet) {
  const auto wert = static_cast<unsigned>(prioritaet);
  if (wert >= static_cast<unsigned>(kDispatcherPrioritaeten))
    throw base::ArgumentBereichFehler("Unbekannter Vorrang.", "prioritaet", std::to_string(wert));
  return prioritaet;
}

}  // namespace

DispatcherTimer::DispatcherTimer(std::shared_ptr<Dispatcher> dispatcher, DispatcherPrioritaet prioritaet)
    : dispatcher_(Pruefe(std::move(dispatcher))),
      z_(std::make_shared<Dispatcher::Zeitgeber>()),
      prioritaet_(PruefeVorrang(prioritaet)) {
  z_->besitzer = this;
  z_->prioritaet = prioritaet_;
}

DispatcherTimer::~DispatcherTimer() {
  // The record points back here through a raw pointer, besitzer, so the dispatcher must be told
  // before this object is gone.
  dispatcher_->TrenneZeitgeber(z_);
}

std::shared_ptr<Dispatcher> DispatcherTimer::AktuellerDispatcher() {
  auto d = Dispatcher::Aktuell();
  if (!d)
    throw base::UngueltigeOperationFehler(
        "Kein Dispatcher auf diesem Thread. Erzeuge ihn mit Dispatcher.Erzeuge() oder starte die Anwendung "
        "über "
        "einen Host.");
  return d;
}

void DispatcherTimer::SetzeInterval(base::Dauer intervall) {
  constexpr base::Dauer::rep kProMs = 1'000'000;
  const base::Dauer::rep ns = intervall.count();
  if (ns < 0 || ns > kMaxIntervallMs * kProMs)
    throw base::ArgumentBereichFehler(
        "Das Intervall muss zwischen 0 und " + std::to_string(kMaxIntervallMs) + " Millisekunden liegen.",
        "intervall", std::to_string(ns) + " ns");
  intervall_.store(ns, std::memory_order_relaxed);
  // Rounds up: 1 ns gives (1 + 999,999) / 1,000,000 = 1 ms, not 0. The range check above keeps the
  // sum from overflowing.
  dispatcher_->SetzeIntervall(z_, (ns + kProMs - 1) / kProMs);
}

void DispatcherTimer::Start() {
  dispatcher_->StarteZeitgeber(z_);
}

void DispatcherTimer::Stop() {
  dispatcher_->StoppeZeitgeber(z_);
}

bool DispatcherTimer::IsEnabled() const {
  return dispatcher_->LiesAktiv(*z_);
}

std::uint8_t DispatcherTimer::Zustand() const {
  std::lock_guard sperre(dispatcher_->mutex_);
  return z_->zustand;
}

std::int64_t DispatcherTimer::Faellig() const {
  std::lock_guard sperre(dispatcher_->mutex_);
  return z_->faellig;
}

}  // namespace velmor::ui

/*
 * Runs an application without a display: Starte lends the thread a dispatcher and the tray
 * service, calls the start function, drains queued work and puts everything back. Windows created
 * here stay in fenster_ until their Dispose calls Vergiss, so the list is what keeps an otherwise
 * unheld window alive.
 */
#include "ui/hosts/HeadlessHost.h"

#include <algorithm>
#include <exception>

#include "base/Fehler.h"
#include "ui/core/Dispatcher.h"
#include "ui/hosts/HeadlessFenster.h"

namespace velmor::ui {

void HeadlessTaskleiste::Zeige(const std::shared_ptr<TrayIcon>& symbol) {
  if (!symbol)
    throw base::ArgumentNullFehler("symbol");
  // Counts calls, not symbols: showing the same one twice gives 2 here and one entry in the list.
  ++zeigen_;
  if (std::find(symbole_.begin(), symbole_.end(), symbol) == symbole_.end())
    symbole_.push_back(symbol);
}

bool HeadlessTaskleiste::EntferneSymbol(const std::shared_ptr<TrayIcon>& symbol) {
  const auto it = std::find(symbole_.begin(), symbole_.end(), symbol);
  if (it == symbole_.end())
    return false;
  symbole_.erase(it);
  return true;
}

HeadlessHost::HeadlessHost() : taskleiste_(std::make_shared<HeadlessTaskleiste>()) {
  darstellung_.Akzent = graphics::Color{255, 0, 120, 212};
  darstellung_.Systemschrift = "Segoe UI";
}

HeadlessHost::~HeadlessHost() {
  // Fenster, die jemand noch hält, überleben den Host; sie dürfen ihn nicht mehr erreichen.
  for (const auto& f : fenster_)
    f->host_ = nullptr;
}

void HeadlessHost::Registriere() {
  VelmorApp::Registriere(HostArt::Headless, [] { return std::make_unique<HeadlessHost>(); });
}

std::shared_ptr<IHostWindow> HeadlessHost::ErzeugeFenster(const FensterOptionen* optionen) {
  return ErzeugeHeadlessFenster(optionen);
}

std::shared_ptr<HeadlessFenster> HeadlessHost::ErzeugeHeadlessFenster(const FensterOptionen* optionen) {
  if (!optionen)
    throw base::ArgumentNullFehler("optionen");
  auto fenster = HeadlessFenster::Neu(this, *optionen);
  // Entered before the hook runs, so the hook already finds the window in Fenster() and may even
  // dispose of it.
  fenster_.push_back(fenster);
  if (FensterErzeugt)
    FensterErzeugt(*fenster);
  return fenster;
}

void HeadlessHost::Vergiss(const HeadlessFenster* fenster) noexcept {
  std::erase_if(fenster_, [fenster](const auto& f) { return f.get() == fenster; });
}

void HeadlessHost::Starte(std::function<void()> anwendungsStart) {
  if (!anwendungsStart)
    throw base::ArgumentNullFehler("anwendungsStart");
  // Stays empty if the thread already has a dispatcher; that one belongs to someone else and is
  // not disposed of below.
  std::shared_ptr<Dispatcher> eigener;
  if (!Dispatcher::Aktuell())
    eigener = Dispatcher::Erzeuge();
  const auto vorher = TrayIcon::Dienst();
  std::exception_ptr fehler;
  try {
    TrayIcon::SetzeDienst(taskleiste_);
    anwendungsStart();
    const auto dispatcher = Dispatcher::Aktuell();
    // The limit ends the run even if work keeps queueing new work. An exception from the start
    // function skips this loop but not the cleanup.
    for (std::int32_t runde = 0; dispatcher && runde < kMaxRunden; ++runde)
      if (dispatcher->Abarbeiten(DispatcherPrioritaet::Hintergrund) == 0)
        break;
  } catch (...) {
    fehler = std::current_exception();
  }
  // Jeder Schritt des Aufräumens läuft, auch wenn einer davor scheiterte; der erste Fehler zählt.
  try {
    // Restores the previous service only while ours is still installed; one that the application
    // set itself stays.
    if (TrayIcon::Dienst() == std::static_pointer_cast<ITaskleistendienst>(taskleiste_))
      TrayIcon::SetzeDienst(vorher);
  } catch (...) {
    if (!fehler)
      fehler = std::current_exception();
  }
  try {
    if (eigener)
      eigener->Dispose();
  } catch (...) {
    if (!fehler)
      fehler = std::current_exception();
  }
  // If both the start function and the dispatcher's Dispose throw, the caller receives the error
  // of the start function.
  if (fehler)
    std::rethrow_exception(fehler);
}

}  // namespace velmor::ui

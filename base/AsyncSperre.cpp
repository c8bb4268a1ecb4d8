#include "base/AsyncSperre.h"

#include "base/ThreadPool.h"

namespace velmor::base {

// Die Einträge der Schlange werden immer ohne die Sperre abgebaut: ihr Abbruch-Rückruf kann
// gleichzeitig auf einem anderen Thread laufen, und der Abbau wartet auf ihn, der die Sperre braucht.

AsyncSperre::~AsyncSperre() {
  std::list<std::shared_ptr<Wartender>> rest;
  {
    std::lock_guard sperre(mutex_);
    rest.swap(schlange_);
    for (auto& w : rest)
      w->eingereiht = false;
  }
  for (auto& w : rest)
    w->quelle.VersucheSetzeAbgebrochen();
}

Aufgabe<AsyncSperre::Sperrhalter> AsyncSperre::SperreAsync(std::stop_token token) {
  if (token.stop_requested())
    return Aufgabe<Sperrhalter>::Abgebrochen();
  auto wartender = std::make_shared<Wartender>();
  {
    std::lock_guard sperre(mutex_);
    if (!belegt_) {
      belegt_ = true;
      return Aufgabe<Sperrhalter>::Fertig(Sperrhalter(this));
    }
    wartender->stelle = schlange_.insert(schlange_.end(), wartender);
  }
  auto aufgabe = wartender->quelle.Aufgabe();
  // Ohne die Sperre: ein inzwischen ausgelöstes Token ruft sofort zurück. Nur dieser Thread
  // schreibt abbruch, und abgebaut wird er erst mit dem letzten Besitzer des Eintrags.
  if (token.stop_possible())
    wartender->abbruch.emplace(std::move(token), Abbrecher{this, wartender.get()});
  return aufgabe;
}

std::optional<AsyncSperre::Sperrhalter> AsyncSperre::VersucheSperre() {
  std::lock_guard sperre(mutex_);
  if (belegt_)
    return std::nullopt;
  belegt_ = true;
  return Sperrhalter(this);
}

bool AsyncSperre::IstBelegt() const {
  std::lock_guard sperre(mutex_);
  return belegt_;
}

std::size_t AsyncSperre::Wartende() const {
  std::lock_guard sperre(mutex_);
  return schlange_.size();
}

void AsyncSperre::GibFrei() noexcept {
  for (;;) {
    std::shared_ptr<Wartender> naechster;
    {
      std::lock_guard sperre(mutex_);
      if (schlange_.empty()) {
        belegt_ = false;
        return;
      }
      naechster = std::move(schlange_.front());
      schlange_.pop_front();
      naechster->eingereiht = false;
    }
    Sperrhalter halter(this);
    try {
      if (naechster->quelle.VersucheSetzeErgebnis(std::move(halter)))
        return;
    } catch (...) {
      ThreadPool::MeldeUnbehandelt(std::current_exception());
    }
    // Nicht übergeben (nur denkbar, wenn die Quelle schon anders abgeschlossen war): der Platz
    // bleibt belegt und geht an den Nächsten, ohne dass der Halter ihn freigibt.
    halter.sperre_ = nullptr;
  }
}

void AsyncSperre::Abbrecher::operator()() const noexcept {
  sperre->BrichAb(wartender);
}

void AsyncSperre::BrichAb(Wartender* wartender) noexcept {
  std::shared_ptr<Wartender> eintrag;
  {
    std::lock_guard sperre(mutex_);
    if (!wartender->eingereiht)
      return;  // schon bedient
    eintrag = std::move(*wartender->stelle);
    schlange_.erase(wartender->stelle);
    wartender->eingereiht = false;
  }
  eintrag->quelle.VersucheSetzeAbgebrochen();
  // Ist eintrag der letzte Besitzer, baut sein Ende diesen Rückruf ab, während er noch läuft;
  // danach wird nichts mehr von ihm berührt.
}

}  // namespace velmor::base

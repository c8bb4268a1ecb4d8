#include "ui/core/StilZustand.h"

#include <exception>

#include "ui/core/SignalArgs.h"

namespace velmor::ui {

void stil_detail::Halte(std::exception_ptr fehler, std::exception_ptr& halter) {
  if (!SignalArgs::MeldeEinmal(fehler) && !halter)
    halter = std::move(fehler);
}

using stil_detail::Halte;

StilZustand::StilZustand(FrameworkElement& element, Ref<Style> stil, Vorrang grundstufe, Vorrang triggerstufe)
    : element_(element),
      stil_(std::move(stil)),
      daten_(stil_->Daten()),
      gross_(daten_.AlleTrigger.size() > std::size(klein_)
                 ? std::make_unique<bool[]>(daten_.AlleTrigger.size())
                 : nullptr),
      aktiv_(gross_ ? gross_.get() : klein_),
      grundstufe_(grundstufe),
      triggerstufe_(triggerstufe) {}

StilZustand::~StilZustand() {
  // Die Beobachter tragen nur einen Zeiger auf diesen Zustand: keiner darf ihn überleben, auch
  // wenn ein Lösen unterwegs scheiterte.
  for (auto& abo : abos_) {
    try {
      abo->Dispose();
    } catch (...) {
    }
  }
}

namespace stil_detail {
void MeldeBedingung(StilZustand& zustand) {
  zustand.BedingungGeaendert();
}
}  // namespace stil_detail

void StilZustand::Wende() {
  if (abos_.empty() && !daten_.AlleTrigger.empty())
    Abonniere();
  Schreibe(daten_.Werte);
}

void StilZustand::Abonniere() {
  std::vector<std::unique_ptr<IVerwerfbar>> neu;
  neu.reserve(daten_.Abobedingungen.size());
  try {
    for (const Bedingung<>* b : daten_.Abobedingungen)
      neu.push_back(b->Abonniere(element_, *this));
  } catch (...) {
    for (auto& abo : neu)
      abo->Dispose();
    throw;
  }
  abos_ = std::move(neu);
}

void StilZustand::Schreibe(const std::vector<const Stilwert<>*>& werte) {
  SignalArgs::Abschnitt abschnitt;
  std::exception_ptr gehalten;
  const std::size_t anzahl = daten_.AlleTrigger.size();
  for (std::size_t i = 0; i < anzahl; ++i) {
    try {
      aktiv_[i] = daten_.AlleTrigger[i]->IstAktiv(element_);
    } catch (...) {
      aktiv_[i] = false;
      Halte(std::current_exception(), gehalten);
    }
  }
  const std::span<const bool> aktiv(aktiv_, anzahl);
  for (const Stilwert<>* w : werte) {
    try {
      w->Wende(element_, aktiv, grundstufe_, triggerstufe_);
    } catch (...) {
      Halte(std::current_exception(), gehalten);
    }
  }
  if (gehalten)
    std::rethrow_exception(gehalten);
}

void StilZustand::BedingungGeaendert() {
  if (geloest_ || abos_.empty())
    return;
  if (tiefe_ >= kMaxTiefe) {
    auto fehler = std::make_exception_ptr(base::UngueltigeOperationFehler(
        "Die Trigger des Styles für " + stil_->TargetType()->Name() + " lösen einander über " +
        std::to_string(kMaxTiefe) + " Stufen aus; die weitere Auswertung entfällt."));
    if (SignalArgs::MeldeEinmal(fehler))
      return;
    std::rethrow_exception(fehler);
  }
  const auto halt = shared_from_this();
  struct Stufe {
    std::int32_t& tiefe;
    explicit Stufe(std::int32_t& t) : tiefe(t) { ++tiefe; }
    ~Stufe() { --tiefe; }
  } stufe(tiefe_);
  Schreibe(daten_.TriggerWerte);
}

void StilZustand::Loese(Style* neuerStyle) {
  auto abos = std::move(abos_);
  abos_.clear();
  geloest_ = true;
  // Ein Fehler beim Abmelden geht sofort weiter; die übrigen werden trotzdem beendet, denn ihre
  // Beobachter zeigen nur roh auf diesen Zustand.
  std::exception_ptr abmelden;
  for (auto& abo : abos) {
    try {
      abo->Dispose();
    } catch (...) {
      if (!abmelden)
        abmelden = std::current_exception();
    }
  }
  if (abmelden)
    std::rethrow_exception(abmelden);
  SignalArgs::Abschnitt abschnitt;
  std::exception_ptr gehalten;
  for (const Stilwert<>* w : daten_.Werte) {
    try {
      if (neuerStyle && neuerStyle->Setzt(w->Property()))
        continue;
      w->Entferne(element_, grundstufe_, triggerstufe_);
    } catch (...) {
      Halte(std::current_exception(), gehalten);
    }
  }
  if (gehalten)
    std::rethrow_exception(gehalten);
}

}  // namespace velmor::ui

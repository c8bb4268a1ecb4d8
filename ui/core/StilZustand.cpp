#include "ui/core/StilZustand.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <typeinfo>

#include "ui/core/SignalArgs.h"
#include "ui/core/VelmorObject.h"

namespace velmor::ui {

void stil_detail::Halte(std::exception_ptr fehler, std::exception_ptr& halter) {
  if (!SignalArgs::MeldeEinmal(fehler) && !halter)
    halter = std::move(fehler);
}

using stil_detail::Halte;

StilZustand::StilZustand(FrameworkElement& element, Ref<Style> stil, Vorrang grundstufe, Vorrang triggerstufe)
    : element_(element),
      stil_(std::move(stil)),
      daten_(&stil_->Daten()),
      gross_(daten_->AlleTrigger.size() > std::size(klein_)
                 ? std::make_unique<bool[]>(daten_->AlleTrigger.size())
                 : nullptr),
      aktiv_(gross_ ? gross_.get() : klein_),
      platz_(gross_ ? daten_->AlleTrigger.size() : std::size(klein_)),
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

namespace {
std::atomic<bool> ohneGemerkte{false};
}  // namespace

void StilZustand::SetzeOhneGemerkteSpeicher(bool an) noexcept {
  ohneGemerkte.store(an, std::memory_order_relaxed);
}

void StilZustand::Wende() {
  if (abos_.empty() && !daten_->AlleTrigger.empty())
    Abonniere();
  Schreibe(daten_->Werte, ohneGemerkte.load(std::memory_order_relaxed) ? nullptr : gemerkt_);
}

void StilZustand::Abonniere() {
  std::vector<std::unique_ptr<IVerwerfbar>> neu;
  neu.reserve(daten_->Abobedingungen.size());
  try {
    for (const Bedingung<>* b : daten_->Abobedingungen)
      neu.push_back(b->Abonniere(element_, *this));
  } catch (...) {
    for (auto& abo : neu)
      abo->Dispose();
    throw;
  }
  abos_ = std::move(neu);
  // Jedes hängt hinten an einer eigenen Eigenschaft: alle stehen nun zuletzt.
  abostand_ = element_.Abostand();
}

void StilZustand::Schreibe(const std::vector<const Stilwert<>*>& werte, Wertspeicher<>** gemerkt) {
  SignalArgs::Abschnitt abschnitt;
  std::exception_ptr gehalten;
  const std::size_t anzahl = daten_->AlleTrigger.size();
  for (std::size_t i = 0; i < anzahl; ++i) {
    try {
      aktiv_[i] = daten_->AlleTrigger[i]->IstAktiv(element_);
    } catch (...) {
      aktiv_[i] = false;
      Halte(std::current_exception(), gehalten);
    }
  }
  const std::span<const bool> aktiv(aktiv_, anzahl);
  const std::size_t mitSpeicher = gemerkt ? std::min(werte.size(), kGemerkt) : 0;
  for (std::size_t i = 0; i < werte.size(); ++i) {
    const Stilwert<>* w = werte[i];
    try {
      if (i < mitSpeicher) {
        // Nach einem Wechsel kann an dieser Stelle eine andere Eigenschaft stehen.
        Wertspeicher<>*& speicher = gemerkt[i];
        if (speicher && speicher->Index != daten_->Eigenschaften[i]->GlobalIndex())
          speicher = nullptr;
        w->Wende(element_, aktiv, grundstufe_, triggerstufe_, speicher);
      } else {
        w->Wende(element_, aktiv, grundstufe_, triggerstufe_);
      }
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
  Schreibe(daten_->TriggerWerte);
}

namespace {

// Beendet jedes Abonnement; ein Fehler dabei geht danach weiter, die übrigen werden trotzdem beendet,
// denn ihre Beobachter zeigen nur roh auf den Zustand.
void Beende(std::vector<std::unique_ptr<IVerwerfbar>>& abos) {
  std::exception_ptr abmelden;
  for (auto& abo : abos) {
    try {
      abo->Dispose();
    } catch (...) {
      if (!abmelden)
        abmelden = std::current_exception();
    }
  }
  abos.clear();
  if (abmelden)
    std::rethrow_exception(abmelden);
}

// Was Bedingung<bool>::Abonniere liefert.
using Abo = VelmorObject::Abmeldung<bool>;

// Steht das Abonnement noch als letzter Beobachter seiner Eigenschaft, wo ein neues angehängt würde?
bool StehtZuletzt(const IVerwerfbar& abo) {
  const auto& a = static_cast<const Abo&>(abo);
  if (!a.Speicher || a.Objekt.expired())
    return false;
  const auto& liste = a.Speicher->Beobachter;
  return liste && !liste->empty() && liste->back() == a.Beobachter;
}

}  // namespace

namespace {
std::atomic<bool> ohneWechsel{false};
}  // namespace

void StilZustand::SetzeOhneWechsel(bool an) noexcept {
  ohneWechsel.store(an, std::memory_order_relaxed);
}

bool StilZustand::OhneWechsel() noexcept {
  return ohneWechsel.load(std::memory_order_relaxed);
}

void StilZustand::Loese(Style* neuerStyle) {
  auto abos = std::move(abos_);
  abos_.clear();
  geloest_ = true;
  // Ein Fehler beim Abmelden geht sofort weiter.
  Beende(abos);
  EntferneWerte(neuerStyle);
}

void StilZustand::EntferneWerte(Style* neuerStyle) {
  SignalArgs::Abschnitt abschnitt;
  std::exception_ptr gehalten;
  // Stile verschiedener Themes für dieselbe Klasse setzen meist dieselben Eigenschaften in derselben
  // Reihenfolge: dann genügt der Blick auf dieselbe Stelle, sonst fragt der Stil selbst.
  const std::vector<const VelmorProperty<>*>* neue =
      neuerStyle && neuerStyle->IstVersiegelt() && !OhneWechsel() ? &neuerStyle->Daten().Eigenschaften
                                                                  : nullptr;
  const std::vector<const VelmorProperty<>*>& alte = daten_->Eigenschaften;
  // Stehen alle an ihrer Stelle auch im neuen, bleibt jede, wie sie ist.
  if (neue && alte.size() <= neue->size() && std::equal(alte.begin(), alte.end(), neue->begin()))
    return;
  for (std::size_t i = 0; i < alte.size(); ++i) {
    const VelmorProperty<>* eigenschaft = alte[i];
    try {
      if (neue && i < neue->size() && (*neue)[i] == eigenschaft)
        continue;
      if (neuerStyle && neuerStyle->Setzt(eigenschaft))
        continue;
      daten_->Werte[i]->Entferne(element_, grundstufe_, triggerstufe_);
    } catch (...) {
      Halte(std::current_exception(), gehalten);
    }
  }
  if (gehalten)
    std::rethrow_exception(gehalten);
}

void StilZustand::Wechsle(Ref<Style> neu) {
  const Style::Flach& neueDaten = neu->Daten();
  auto abos = std::move(abos_);
  abos_.clear();
  geloest_ = true;
  // Die Abonnements bleiben nur, wenn der neue Stil genau dieselben Eigenschaften in derselben
  // Reihenfolge abonnieren würde; sonst enden sie wie beim Lösen vor dem Entfernen der Werte.
  bool behalten = !abos.empty() && abos.size() == daten_->Abobedingungen.size() &&
                  abos.size() == neueDaten.Abobedingungen.size();
  for (std::size_t i = 0; behalten && i < abos.size(); ++i) {
    const auto& bedingung = *daten_->Abobedingungen[i];
    behalten = bedingung.Property() == neueDaten.Abobedingungen[i]->Property() &&
               typeid(bedingung) == typeid(Bedingung<bool>);
  }
  if (!behalten)
    Beende(abos);
  try {
    EntferneWerte(neu.get());
  } catch (...) {
    try {
      Beende(abos);
    } catch (...) {
    }
    throw;
  }
  // Hat ein Rückruf beim Entfernen hinter einem Abonnement einen Beobachter angehängt (oder es
  // beendet), stünde ein neues anderswo: dann wie beim Lösen neu abonnieren. Hat sich seit dem
  // letzten Blick keine Beobachterliste des Elements geändert, stehen sie noch, wo sie standen.
  if (behalten && element_.Abostand() != abostand_) {
    for (const auto& abo : abos)
      behalten = behalten && StehtZuletzt(*abo);
    if (behalten)
      abostand_ = element_.Abostand();
  }
  if (!behalten)
    Beende(abos);

  const std::size_t anzahl = neueDaten.AlleTrigger.size();
  if (anzahl > platz_) {
    gross_ = std::make_unique<bool[]>(anzahl);
    aktiv_ = gross_.get();
    platz_ = anzahl;
  }
  std::fill_n(aktiv_, platz_, false);
  stil_ = std::move(neu);
  daten_ = &neueDaten;
  abos_ = std::move(abos);
  geloest_ = false;
}

}  // namespace velmor::ui

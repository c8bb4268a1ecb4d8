/*
 * Flattens a chain of styles into one value per property, checks it against the target type and
 * then freezes the lists it came from. Constructors reject what can be judged on the spot (null,
 * read-only, an unfit base, an overlong chain); whether a property fits the target type is judged
 * at sealing. Setzt and Daten seal on demand, so setters and triggers have to be added before the
 * first use.
 */
#include "ui/core/Style.h"

#include <algorithm>

namespace velmor::ui {

namespace stil_detail {

void WirfVersiegelt() {
  throw base::UngueltigeOperationFehler(
      "Ein angewendeter Style ist versiegelt und kann nicht mehr geändert werden.");
}

// Reached from the fixed-value constructor of Setter, so a value that fails Validate never gets
// into a style.
void WirfUngueltigerWert(const VelmorProperty<>& eigenschaft, const std::string& wert) {
  throw base::ArgumentFehler("Der Wert „" + wert + "“ ist für " + eigenschaft.ToString() + " ungültig.",
                             "wert");
}

}  // namespace stil_detail

// Counterpart of the extern template lines in the header: a type added to VELMOR_STILTYPEN gets
// its declaration and its definition from the same list.
#define VELMOR_STILTYP(T)   \
  template class Setter<T>; \
  template class Stilwert<T>;
VELMOR_STILTYPEN(VELMOR_STILTYP)
#undef VELMOR_STILTYP
template class Bedingung<bool>;

// ---- Setter und Bedingungen ------------------------------------------------------------------

Setter<>::Setter(const VelmorProperty<>* eigenschaft) : eigenschaft_(eigenschaft) {
  // Has to come first: the next test and the fixed-value constructor of Setter<T> dereference the
  // pointer.
  if (!eigenschaft)
    throw base::ArgumentNullFehler("eigenschaft");
  if (eigenschaft->IsReadOnly())
    throw base::ArgumentFehler(
        eigenschaft->ToString() + " ist nur lesbar und kann nicht von einem Style gesetzt werden.",
        "eigenschaft");
}

Bedingung<>::Bedingung(const VelmorProperty<>* eigenschaft) : eigenschaft_(eigenschaft) {
  if (!eigenschaft)
    throw base::ArgumentNullFehler("eigenschaft");
}

Trigger& Trigger::Und(const VelmorProperty<bool>* eigenschaft, bool wert) {
  Bedingungen.Add(std::make_shared<Bedingung<bool>>(eigenschaft, wert));
  return *this;
}

bool Trigger::IstAktiv(const FrameworkElement& element) const {
  // Without this an empty list would pass the loop and the trigger would count as active all the
  // time.
  if (Bedingungen.Count() == 0)
    return false;
  for (const auto& b : Bedingungen)
    if (!b->Gilt(element))
      return false;
  return true;
}

// ---- Stil ------------------------------------------------------------------------------------

Style::Style(const Typ* targetType, Ref<Style> basedOn) : zieltyp_(targetType), basis_(std::move(basedOn)) {
  if (!targetType)
    throw base::ArgumentNullFehler("targetType");
  if (!targetType->IstEin(FrameworkElement::KlassenTyp()))
    throw base::ArgumentFehler(targetType->Name() + " ist kein FrameworkElement.", "targetType");
  // Die Eigenschaften des Zieltyps, die die Setter gleich nennen, sollen registriert sein.
  targetType->StelleInitialisiert();
  if (basis_) {
    if (!targetType->IstEin(*basis_->zieltyp_))
      throw base::ArgumentFehler(
          "Der Grund-Style für " + basis_->zieltyp_->Name() + " passt nicht auf " + targetType->Name() + ".",
          "basedOn");
    // Counts this style as 1: a base chain of 31 ends at 32 and passes, one of 32 reaches 33 and
    // throws.
    std::int32_t laenge = 1;
    for (const Style* s = basis_.get(); s; s = s->basis_.get())
      if (++laenge > kMaxKette)
        throw base::ArgumentFehler("Die BasedOn-Kette ist länger als " + std::to_string(kMaxKette) + ".",
                                   "basedOn");
  }
}

// Attached properties fit every target type; others need the target to be their owner type or to
// derive from it.
void Style::PruefeEigenschaft(const VelmorProperty<>& eigenschaft) const {
  if (eigenschaft.IsAttached() || zieltyp_->IstEin(eigenschaft.OwnerType()))
    return;
  throw base::UngueltigeOperationFehler(eigenschaft.ToString() + " gehört nicht zu " + zieltyp_->Name() +
                                        "; der Style kann sie nicht setzen.");
}

Style& Style::Versiegle() {
  if (flach_.load(std::memory_order_acquire))
    return *this;
  std::lock_guard sperre(sperre_);
  // Another thread may have finished while this one waited. The mutex already orders the memory,
  // so relaxed is enough.
  if (flach_.load(std::memory_order_relaxed))
    return *this;

  // Root first, this style last, so that derived entries are taken in later and win.
  std::vector<Style*> kette;
  for (Style* s = this; s; s = s->basis_.get())
    kette.insert(kette.begin(), s);

  auto flach = std::make_unique<Flach>();
  // Finds or creates the property's value. The reference survives growth of Besitz, which holds
  // only pointers.
  auto stilwert = [&](const Ref<Setter<>>& setter) -> Stilwert<>& {
    for (const auto& w : flach->Besitz)
      if (w->Property() == setter->Property())
        return *w;
    flach->Besitz.push_back(setter->NeuerStilwert());
    return *flach->Besitz.back();
  };
  for (Style* s : kette) {
    for (const auto& setter : s->Setters) {
      PruefeEigenschaft(*setter->Property());
      // Replaces an earlier setter: if the root sets 10 and this style 20, 20 remains.
      stilwert(setter).Uebernimm(setter);
    }
    for (const auto& trigger : s->Triggers) {
      for (const auto& b : trigger->Bedingungen)
        PruefeEigenschaft(*b->Property());
      // The index the trigger is about to get in AlleTrigger: after two base triggers (0 and 1)
      // the next is 2. The aktiv flags are looked up by it.
      const auto nummer = static_cast<std::int32_t>(flach->AlleTrigger.size());
      for (const auto& setter : trigger->Setters) {
        PruefeEigenschaft(*setter->Property());
        stilwert(setter).NimmTrigger(nummer, setter);
      }
      flach->AlleTrigger.push_back(trigger);
    }
  }
  // Erst wenn alles geprüft ist: ein Fehler oben lässt die Listen offen.
  for (Style* s : kette) {
    s->Setters.Versiegle();
    s->Triggers.Versiegle();
    for (const auto& trigger : s->Triggers)
      trigger->Versiegle();
  }
  for (const auto& trigger : flach->AlleTrigger)
    for (const auto& b : trigger->Bedingungen) {
      // One subscription per property is enough, since the callback passes on only the state and
      // not the condition.
      bool schon = false;
      for (const Bedingung<>* a : flach->Abobedingungen)
        schon = schon || a->Property() == b->Property();
      if (!schon)
        flach->Abobedingungen.push_back(b.get());
    }
  for (const auto& w : flach->Besitz) {
    flach->Werte.push_back(w.get());
    flach->Eigenschaften.push_back(w->Property());
    if (w->HatTrigger())
      flach->TriggerWerte.push_back(w.get());
  }
  // Keeps the data alive as long as the style; flach_ only points to it.
  besitz_ = std::move(flach);
  flach_.store(besitz_.get(), std::memory_order_release);
  return *this;
}

// Compares addresses. Null gives false, as no setter accepts it; the first call can throw if
// sealing finds an unfit property.
bool Style::Setzt(const VelmorProperty<>* eigenschaft) {
  const auto& eigenschaften = Daten().Eigenschaften;
  return std::find(eigenschaften.begin(), eigenschaften.end(), eigenschaft) != eigenschaften.end();
}

}  // namespace velmor::ui

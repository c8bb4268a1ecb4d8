/*
 * Stores an element's accessibility values, tells subscribers about changes and passes changes and
 * announcements on to the observer of the window. A setter runs through Setze, which writes the
 * value, informs AutomationBeobachtung and then calls the element's own subscribers. The window
 * side climbs from the element to its Fensterwurzel and does nothing without an active observer
 * there. Its errors go to the application's error sink instead of the caller, whereas subscriber
 * errors may reach the caller of the setter.
 */
#include "ui/core/AutomationDaten.h"

#include <algorithm>

#include "ui/core/Anwendung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/SignalArgs.h"
#include "ui/core/UIElement.h"

namespace velmor::ui {

namespace {

void AnSenke(std::exception_ptr fehler) noexcept {
  try {
    Anwendung::MeldeAusnahme(std::move(fehler));
  } catch (...) {
    // Ein Fehler der Senke selbst darf die Meldung einer Änderung nicht abbrechen.
  }
}

}  // namespace

// ---- Daten --------------------------------------------------------------------------------------

template <class T>
void AutomationDaten::Setze(T AutomationDaten::*feld, T wert) {
  // An equal value ends here, before the access check and without any notification.
  if (this->*feld == wert)
    return;
  // Must precede the write: if it throws, the field keeps its old value.
  besitzer_->PruefeZugriff();
  this->*feld = std::move(wert);
  AutomationBeobachtung::Geaendert(besitzer_);
  if (HatAbonnenten())
    Gemeldet();
}

// The template body lives in this source file, so a field of a further type needs its own
// instantiation here or callers elsewhere fail to link.
template void AutomationDaten::Setze(std::string AutomationDaten::*, std::string);
template void AutomationDaten::Setze(AutomationZustand AutomationDaten::*, AutomationZustand);
template void AutomationDaten::Setze(AutomationRolle AutomationDaten::*, AutomationRolle);
template void AutomationDaten::Setze(AutomationLiveSetting AutomationDaten::*, AutomationLiveSetting);
template void AutomationDaten::Setze(AutomationAktionen AutomationDaten::*, AutomationAktionen);

void AutomationDaten::SetLiveSetting(AutomationLiveSetting wert) {
  const auto zahl = static_cast<std::uint8_t>(wert);
  if (zahl > 2)
    throw base::ArgumentBereichFehler("value", std::to_string(zahl));
  Setze(&AutomationDaten::live_, wert);
}

void AutomationDaten::Gemeldet() {
  // Holds on to the current list. Abonniere and Abbestelle replace the list rather than alter it,
  // so a callback may call them during the loop; the change takes effect from the next round.
  const auto stand = beobachter_;
  std::exception_ptr erster;
  {
    SignalArgs::Abschnitt abschnitt;
    for (const auto& e : *stand) {
      try {
        e.Rueckruf(*this);
      } catch (...) {
        auto fehler = std::current_exception();
        // An error does not stop the round. If the first of three callbacks throws and nobody
        // handles it, the other two still run, then that first error is rethrown; later unhandled
        // ones are only reported. The new value is already stored by then.
        if (!SignalArgs::MeldeEinmal(fehler) && !erster)
          erster = std::move(fehler);
      }
    }
  }
  if (erster)
    std::rethrow_exception(erster);
}

std::uint64_t AutomationDaten::Abonniere(Beobachter beobachter) {
  if (!beobachter)
    throw base::ArgumentNullFehler("beobachter");
  besitzer_->PruefeZugriff();
  auto neu = beobachter_ ? std::make_shared<std::vector<Eintrag>>(*beobachter_)
                         : std::make_shared<std::vector<Eintrag>>();
  // Incremented before use, so naechste_ holds the number issued last, which is also the one
  // returned.
  neu->push_back({++naechste_, std::move(beobachter)});
  beobachter_ = std::move(neu);
  return naechste_;
}

void AutomationDaten::Abbestelle(std::uint64_t nummer) {
  besitzer_->PruefeZugriff();
  if (!beobachter_)
    return;
  auto neu = std::make_shared<std::vector<Eintrag>>();
  for (const auto& e : *beobachter_)
    if (e.Nummer != nummer)
      neu->push_back(e);
  beobachter_ = std::move(neu);
}

void AutomationDaten::Melde(std::string_view text, AutomationLiveSetting hoeflichkeit) const {
  // Empty text, a missing owner or any setting other than Polite and Assertive drops the
  // announcement silently.
  if (text.empty() || !besitzer_ ||
      (hoeflichkeit != AutomationLiveSetting::Polite && hoeflichkeit != AutomationLiveSetting::Assertive))
    return;
  AutomationBeobachtung::Meldung(besitzer_, text, hoeflichkeit);
}

// ---- Beobachtung --------------------------------------------------------------------------------

void AutomationBeobachtung::Zaehle(std::int32_t delta) noexcept {
  std::int32_t alt = zaehler_.load(std::memory_order_relaxed);
  for (;;) {
    // Added in 64 bits so the sum cannot overflow: INT32_MAX plus 1 is capped at INT32_MAX below,
    // and 0 minus 1 is reported while the counter stays at 0.
    const std::int64_t summe = static_cast<std::int64_t>(alt) + delta;
    if (summe < 0) {
      // Building the error can itself throw, which would end the process in a noexcept function.
      try {
        AnSenke(std::make_exception_ptr(
            base::UngueltigeOperationFehler("Ein Barrierebaum wurde abgemeldet, der nicht angemeldet war.")));
      } catch (...) {
      }
      return;
    }
    const auto neu = static_cast<std::int32_t>(std::min<std::int64_t>(summe, INT32_MAX));
    // On failure alt receives the current counter value, so the next pass recomputes the sum from
    // it.
    if (zaehler_.compare_exchange_weak(alt, neu, std::memory_order_acq_rel, std::memory_order_relaxed))
      return;
  }
}

Ref<Fensterwurzel> AutomationBeobachtung::Wurzel(UIElement* element) noexcept {
  if (!element)
    return nullptr;
  Ref<Visual> oben;
  Visual* v = element;
  // The step limit ends the climb even in a parent cycle; the type check below then judges
  // whichever node was reached.
  for (std::int32_t schritt = 0; schritt < Visual::kMaxTiefe; ++schritt) {
    auto eltern = v->VisualParent();
    if (!eltern)
      break;
    // The strong reference keeps the node behind v alive while its parent is fetched.
    oben = std::move(eltern);
    v = oben.get();
  }
  // Has to come before the casts, because static_pointer_cast checks nothing at run time.
  if (!v->TypVon().IstEin(Fensterwurzel::KlassenTyp()))
    return nullptr;
  if (oben)
    return std::static_pointer_cast<Fensterwurzel>(std::move(oben));
  // Das Element ist selbst die Wurzel.
  auto selbst = v->weak_from_this().lock();
  return std::static_pointer_cast<Fensterwurzel>(std::move(selbst));
}

void AutomationBeobachtung::GeaendertBeiBaum(UIElement& element) noexcept {
  try {
    const auto wurzel = Wurzel(&element);
    if (!wurzel)
      return;
    const auto baum = wurzel->Beobachter();
    if (!baum || !baum->Aktiv())
      return;
    baum->MarkiereGeaendert();
    baum->FordereAn();
  } catch (...) {
    AnSenke(std::current_exception());
  }
}

void AutomationBeobachtung::Meldung(UIElement* element, std::string_view text,
                                    AutomationLiveSetting hoeflichkeit) noexcept {
  // Without a registered tree this returns before the climb and the copy of the text.
  if (zaehler_.load(std::memory_order_acquire) < 1 || !element)
    return;
  try {
    const auto wurzel = Wurzel(element);
    if (!wurzel)
      return;
    const auto baum = wurzel->Beobachter();
    if (!baum || !baum->Aktiv())
      return;
    baum->NimmMeldung(*element, std::string(text), static_cast<std::int32_t>(hoeflichkeit));
    baum->FordereAn();
  } catch (...) {
    AnSenke(std::current_exception());
  }
}

// ---- Gesperrte Elemente -------------------------------------------------------------------------

ElementNotEnabledException::ElementNotEnabledException(const std::string& aktion)
    : base::UngueltigeOperationFehler(aktion + " ist nicht möglich: Das Element ist nicht aktiv.") {}

void ElementNotEnabledException::WennInaktiv(const UIElement* element, std::string_view aktion) {
  if (!element)
    throw base::ArgumentNullFehler("element");
  if (!element->IsEnabled())
    throw ElementNotEnabledException(std::string(aktion));
}

ElementNotEnabledException ElementNotEnabledException::MitGrund(std::string_view aktion, std::string_view grund) {
  std::string satz(aktion);
  satz += " ist nicht möglich: ";
  satz += grund;
  // The Satz tag picks a different constructor from the one that appends the "nicht aktiv" ending,
  // as the sentence is already complete; grund supplies its own full stop.
  return ElementNotEnabledException(Satz{}, satz);
}

}  // namespace velmor::ui

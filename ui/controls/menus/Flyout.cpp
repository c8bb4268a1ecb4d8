/*
 * Shows one element in a padded frame on the overlay layer of its target and takes it down again.
 * OeffneAn nests content, frame and a fresh entry and lays the entry on the layer; SchliesseInhalt
 * undoes this and is also the rollback when opening throws. The entry forwards placement and close
 * requests to the flyout, and uses the base behaviour once its weak reference has expired.
 */
#include "ui/controls/menus/Flyout.h"

#include <exception>
#include <limits>

#include "ui/core/Anwendung.h"
#include "ui/core/Fokus.h"

namespace velmor::ui {

const Typ& FlyoutBase::FlyoutEintrag::KlassenTyp() {
  static const Typ typ("FlyoutEintrag", &OverlayEintrag::KlassenTyp());
  return typ;
}

FlyoutBase::FlyoutEintrag::FlyoutEintrag(const Ref<UIElement>& ziel, const Ref<FlyoutBase>& flyout)
    : OverlayEintrag(ziel), flyout_(flyout) {
  Leichtschliessend = true;
}

graphics::Point FlyoutBase::FlyoutEintrag::Platziere(double breite, double hoehe, double kindBreite,
                                                     double kindHoehe) {
  const Ref<FlyoutBase> f = Flyout();
  return f ? f->Lage(breite, hoehe, kindBreite, kindHoehe) : Position;
}

void FlyoutBase::FlyoutEintrag::OnSchliessenVerlangt() {
  if (const Ref<FlyoutBase> f = Flyout())
    f->Schliesse(true, true);
  else
    OverlayEintrag::OnSchliessenVerlangt();
}

void FlyoutBase::FlyoutEintrag::OnBesitzerVerloren() {
  if (const Ref<FlyoutBase> f = Flyout())
    f->Schliesse(false, false);
  else
    OverlayEintrag::OnBesitzerVerloren();
}

const Typ& Flyout::KlassenTyp() {
  static const Typ typ("Flyout", &FlyoutBase::KlassenTyp(), &Flyout::Einrichten);
  return typ;
}

void Flyout::Einrichten() {
  ContentProperty = VelmorProperty<>::Register<Flyout, Ref<VelmorObject>>(
      "Content", PropertyMetadata<Ref<VelmorObject>>{.Validate = [](const Ref<VelmorObject>& w) {
        // Null passes, so the content can be cleared. Refusing other types is what lets Content()
        // cast without a check.
        return !w || w->TypVon().IstEin(UIElement::KlassenTyp());
      }});
}

Ref<UIElement> Flyout::Content() const {
  return std::static_pointer_cast<UIElement>(GetValue(ContentProperty));
}

void Flyout::SetContent(const Ref<UIElement>& inhalt) {
  SetValue(ContentProperty, Ref<VelmorObject>(inhalt));
}

bool Flyout::OeffneAn(UIElement& ziel, std::optional<graphics::Point>) {
  // Both early exits come before the first change of state, so eintrag_ and flaeche_ stay as they
  // were.
  OverlayEbene* ebene = OverlayEbene::Von(&ziel);
  if (!ebene)
    return false;
  const Ref<UIElement> inhalt = Content();
  if (!inhalt)
    return false;
  const Ref<UIElement> zielRef = std::static_pointer_cast<UIElement>(ziel.shared_from_this());
  try {
    eintrag_ = Neu<FlyoutEintrag>(zielRef, std::static_pointer_cast<FlyoutBase>(shared_from_this()));
    if (!flaeche_) {
      flaeche_ = Neu<Border>();
      flaeche_->SetPadding(Thickness{kInnenabstand, kInnenabstand, kInnenabstand, kInnenabstand});
    }
    GestalteFlaeche(*flaeche_, ziel);
    flaeche_->SetChild(inhalt);
    eintrag_->SetChild(flaeche_);
    ebene->Oeffne(eintrag_);
    constexpr double unendlich = std::numeric_limits<double>::infinity();
    flaeche_->Measure(unendlich, unendlich);
    std::int32_t budget = FokusHilfe::kBudget;
    // Finding nothing to focus is no failure: the flyout stays open and the result is still true.
    if (UIElement* erstes = FokusHilfe::Suche(inhalt.get(), budget))
      erstes->Focus();
  } catch (...) {
    // Kept across the cleanup, so this error is the one reported or rethrown even if
    // SchliesseInhalt throws as well.
    const std::exception_ptr fehler = std::current_exception();
    // Auch ein Eintrag, der schon auf der Ebene lag, geht wieder herunter.
    try {
      SchliesseInhalt();
    } catch (...) {
      // Der erste Fehler zählt.
    }
    if (Anwendung::MeldeAusnahme(fehler))
      return false;
    std::rethrow_exception(fehler);
  }
  return true;
}

void Flyout::SchliesseInhalt() {
  // Emptied before the layer is called, so a nested or second call finds null and skips the entry.
  const Ref<FlyoutEintrag> eintrag = std::exchange(eintrag_, nullptr);
  if (eintrag) {
    if (OverlayEbene* ebene = eintrag->Ebene())
      ebene->Schliesse(eintrag);
    // The frame is reused with the next entry, so this one must let go of it.
    eintrag->SetChild(nullptr);
  }
  if (flaeche_)
    flaeche_->SetChild(nullptr);
}

}  // namespace velmor::ui

/*
 * One line element lives as long as the object, while the overlay entry that carries it belongs to
 * a single target. Zeige for the same target only restyles and moves it; a new target goes through
 * Verberge, which frees the line for the next entry.
 */
#include "ui/controls/items/Ablagemarke.h"

#include "ui/controls/items/Listenziehen.h"
#include "ui/core/ResourceDictionary.h"

namespace velmor::ui {

namespace {

const RessourcenSchluessel<PinselRef>& Akzent() {
  static const RessourcenSchluessel<PinselRef> schluessel("Klar.Akzent");
  return schluessel;
}

// Counts two NaN as equal, since a plain comparison finds NaN different from itself and would
// force a new arrange on each call.
bool Gleich(double a, double b) noexcept {
  return a == b || (a != a && b != b);
}

}  // namespace

const PinselRef& Ablagemarke::StandardAkzent() {
  static const PinselRef pinsel =
      std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 0, 120, 215});
  return pinsel;
}

Ablagemarke::Ablagemarke() : linie_(Neu<Border>()) {
  linie_->SetIsHitTestVisible(false);
}

void Ablagemarke::Zeige(FrameworkElement& ziel, double x, double y, double breite, double dicke) {
  // Without an overlay layer the call ends here and leaves an existing entry as it is.
  OverlayEbene* ebene = OverlayEbene::Von(&ziel);
  if (!ebene)
    return;
  if (!eintrag_ || eintrag_->Besitzer().get() != &ziel) {
    Verberge();
    eintrag_ = Neu<OverlayEintrag>(std::static_pointer_cast<UIElement>(ziel.shared_from_this()));
    eintrag_->SetIsHitTestVisible(false);
  }
  PinselRef pinsel;
  if (!ziel.TryFindResource(&Akzent(), pinsel) || !pinsel)
    pinsel = StandardAkzent();
  linie_->SetBackground(pinsel);
  linie_->SetWidth(breite > 0 ? breite : 0);
  linie_->SetHeight(dicke);
  if (!eintrag_->Child())
    eintrag_->SetChild(linie_);
  // With y = 100 and dicke = 2 the top edge is at 99, so the line covers 99 to 101.
  const graphics::Point p = Listenziehen::ZuWurzel(&ziel, x, y - dicke / 2);
  if (!Gleich(p.X, eintrag_->Position.X) || !Gleich(p.Y, eintrag_->Position.Y)) {
    eintrag_->Position = p;
    eintrag_->InvalidateArrange();
  }
  if (!eintrag_->IstOffen())
    ebene->Oeffne(eintrag_);
}

void Ablagemarke::Verberge() {
  if (!eintrag_)
    return;
  if (OverlayEbene* ebene = eintrag_->Ebene())
    ebene->Schliesse(eintrag_);
  // Die Linie zieht mit dem nächsten Eintrag um.
  eintrag_->SetChild(nullptr);
  eintrag_ = nullptr;
}

}  // namespace velmor::ui

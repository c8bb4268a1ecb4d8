/*
 * Follows a sideways pointer drag and moves the content with it, uncovering a strip on the left or
 * right. A press records pointer and starting point, moves past the threshold capture the pointer
 * and feed Setze, and release or lost capture returns to offset 0 through Ende. versatz_ carries
 * the geometry: Setze stores it and invalidates the arrangement, and ArrangeOverride turns it into
 * positions.
 */
#include "ui/controls/items/SwipeView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ui/core/AutomationDaten.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/EventManager.h"

namespace velmor::ui {

// The header declares these instantiations extern, so this is the place where their code is
// generated; removing them leads to linker errors.
template class VelmorProperty<SwipeItemsRef>;
template class Wertspeicher<SwipeItemsRef>;

const Typ& SwipeItem::KlassenTyp() {
  static const Typ typ("SwipeItem", &VelmorObject::KlassenTyp());
  return typ;
}

const Typ& SwipeItems::KlassenTyp() {
  static const Typ typ("SwipeItems", &VelmorObject::KlassenTyp());
  return typ;
}

const Typ& SwipeView::KlassenTyp() {
  static const Typ typ("SwipeView", &ContentControl::KlassenTyp(), &SwipeView::Einrichten);
  return typ;
}

void SwipeView::Einrichten() {
  const Typ* t = &KlassenTyp();
  const auto baue = [](VelmorObject& o, const SwipeItemsRef&, const SwipeItemsRef&) {
    static_cast<SwipeView&>(o).Baue();
  };
  LeftItemsProperty = VelmorProperty<>::Register<SwipeView, SwipeItemsRef>(
      "LeftItems", PropertyMetadata<SwipeItemsRef>{.Changed = baue});
  RightItemsProperty = VelmorProperty<>::Register<SwipeView, SwipeItemsRef>(
      "RightItems", PropertyMetadata<SwipeItemsRef>{.Changed = baue});
  // Refuses negative numbers, NaN and infinity; zero is allowed.
  ThresholdProperty = VelmorProperty<>::Register<SwipeView, double>(
      "Threshold",
      PropertyMetadata<double>{.Validate = [](const double& w) { return std::isfinite(w) && w >= 0; }});
  // Wraps a member function as a class handler. The cast of the sender holds because the handlers
  // are registered for this type.
  const auto zeiger = [](void (SwipeView::*f)(PointerEventArgs&)) {
    return RoutedEventHandler<PointerEventArgs>(
        [f](VelmorObject& s, PointerEventArgs& e) { (static_cast<SwipeView&>(s).*f)(e); });
  };
  EventManager::RegisterClassHandler(t, PreviewPointerPressedEvent, zeiger(&SwipeView::Gedrueckt), false);
  EventManager::RegisterClassHandler(t, PreviewPointerMovedEvent, zeiger(&SwipeView::Bewegt), false);
  EventManager::RegisterClassHandler(t, PreviewPointerReleasedEvent, zeiger(&SwipeView::Losgelassen), false);
  // Auch behandelt: ein verlorener Fang beendet den Zug in jedem Fall.
  EventManager::RegisterClassHandler(t, PointerCaptureLostEvent, zeiger(&SwipeView::FangVerloren), true);
}

SwipeView::SwipeView() : links_(Neu<StackPanel>()), rechts_(Neu<StackPanel>()) {
  AutomationDaten().SetRolle(AutomationRolle::Gruppe);
  // Keeps content that has been pushed sideways from being drawn outside the view.
  SetValue(ClipToBoundsProperty, true);
  for (auto* streifen : {&links_, &rechts_}) {
    (*streifen)->SetOrientation(Orientation::Horizontal);
    (*streifen)->SetVisibility(Visibility::Collapsed);
  }
  // Without a registered builder menue_ stays null, so each use tests it first.
  if (const auto& bauer = Wischmenuenaht::Von().NeuesMenue)
    menue_ = bauer();
}

void SwipeView::NachDemBau() {
  ContentControl::NachDemBau();
  // These two calls fix the child order that ArrangeOverride relies on: strips at 0 and 1, the
  // template's root at 2.
  AddVisualChild(links_);
  AddVisualChild(rechts_);
  if (menue_)
    menue_->HaengeAn(*this);
}

void SwipeView::Baue() {
  if (menue_)
    menue_->Leere();
  links_->Children().Clear();
  rechts_->Children().Clear();
  // Wie eine Seite ihre Aktionen in Streifen und Menü trägt, legen die Aktionen fest; das System
  // legt keine an, und leere Seiten bleiben 0 breit.
  InvalidateMeasure();
}

graphics::Size SwipeView::MeasureOverride(double breite, double hoehe) {
  const graphics::Size groesse = ContentControl::MeasureOverride(breite, hoehe);
  // The strips get the content's height and no width limit. Their size doesn't enter the result,
  // so the view measures exactly as its content does.
  for (auto* streifen : {&links_, &rechts_})
    (*streifen)->Measure(std::numeric_limits<double>::infinity(), groesse.Height);
  return groesse;
}

graphics::Size SwipeView::ArrangeOverride(double breite, double hoehe) {
  const graphics::Size groesse = ContentControl::ArrangeOverride(breite, hoehe);
  // Splits the signed offset into two widths, at most one of them above 0: 60 gives the left strip
  // 60 and the right 0, while -40 gives the right strip 40, starting at breite - 40.
  const double l = std::max(versatz_, 0.0), r = std::max(-versatz_, 0.0);
  links_->Arrange(0, 0, l, hoehe);
  rechts_->Arrange(breite - r, 0, r, hoehe);
  // With fewer than three children there is no template root to move yet.
  if (KinderAnzahl() >= 3) {
    Ref<Visual> wurzel = GetVisualChild(2);
    if (wurzel && wurzel != links_ && wurzel != rechts_ && wurzel->TypVon().IstEin(UIElement::KlassenTyp()))
      static_cast<UIElement&>(*wurzel).Arrange(versatz_, 0, breite, hoehe);
  }
  return groesse;
}

void SwipeView::Setze(double versatz) {
  versatz_ = versatz;
  links_->SetVisibility(versatz > 0 ? Visibility::Visible : Visibility::Collapsed);
  rechts_->SetVisibility(versatz < 0 ? Visibility::Visible : Visibility::Collapsed);
  InvalidateArrange();
}

bool SwipeView::ImStreifen(const Ref<VelmorObject>& quelle) const {
  if (!quelle || !quelle->TypVon().IstEin(Visual::KlassenTyp()))
    return false;
  Ref<Visual> v = std::static_pointer_cast<Visual>(quelle);
  // Walks up from the source until it meets a strip or this view, whichever comes first; the depth
  // limit ends the walk in any case.
  for (std::int32_t tiefe = 0; v && tiefe < Visual::kMaxTiefe; ++tiefe, v = v->VisualParent()) {
    if (v == links_ || v == rechts_)
      return true;
    if (v.get() == this)
      return false;
  }
  return false;
}

void SwipeView::Gedrueckt(PointerEventArgs& e) {
  if (e.GeaenderteTaste != ZeigerTasten::Links)
    return;
  // Ein laufender Zug bleibt; ein nur verfolgter Zeiger (sein Loslassen kam nie an) beginnt von vorn.
  if (verfolgt_ && zieht_)
    return;
  if (versatz_ == 0 || ImStreifen(e.Source)) {
    const graphics::Point p = e.PositionIn(this);
    verfolgt_ = 1;
    zeiger_ = e.ZeigerId;
    druckX_ = p.X;
    druckY_ = p.Y;
    // The drag continues from the current offset instead of jumping to the pointer. The press
    // isn't marked as handled, so a plain click still reaches the content.
    startVersatz_ = versatz_;
    zieht_ = 0;
    return;
  }
  // A press outside the strips while the offset isn't 0 only closes the view, and is consumed so
  // that the content doesn't react to it.
  verfolgt_ = 0;
  Setze(0);
  e.Handled = true;
}

void SwipeView::Bewegt(PointerEventArgs& e) {
  if (!verfolgt_ || e.ZeigerId != zeiger_)
    return;
  const double dx = e.PositionIn(this).X - druckX_;
  if (!zieht_) {
    // A shift of 7 units is still a click, 8 begins the drag.
    if (std::abs(dx) < kSchwelle)
      return;
    EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(this);
    // If the capture fails, tracking goes on and the next move tries again.
    if (!eingabe || !eingabe->Fange(this, zeiger_))
      return;
    zieht_ = 1;
    gestartet_.Loese(*this, EventArgs{});
    // A subscriber may have caused the capture to be lost, which ends the drag in FangVerloren;
    // going on would push the content open again.
    if (!zieht_)
      return;
  }
  e.Handled = true;
  const double links = links_->Children().Count() > 0 ? links_->Bedarf().Width : 0;
  const double rechts = rechts_->Children().Count() > 0 ? rechts_->Bedarf().Width : 0;
  // From offset 0 with a left strip 80 wide, a pull of 120 stops at 80. A side without actions has
  // the limit 0 and can't be opened.
  Setze(std::clamp(startVersatz_ + dx, -rechts, links));
}

void SwipeView::Losgelassen(PointerEventArgs& e) {
  if (!verfolgt_ || e.ZeigerId != zeiger_)
    return;
  verfolgt_ = 0;
  // The pointer never passed the threshold, so the release stays unhandled and belongs to the
  // content.
  if (!zieht_)
    return;
  // Erst die Marke, dann der Fang: sein Verlust meldet sonst ein zweites Ende.
  zieht_ = 0;
  e.Handled = true;
  if (EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(this))
    eingabe->GibFrei(this, zeiger_);
  // Die offene Seite (links bei positivem, rechts bei negativem Versatz) löste hier ihre Aktionen
  // aus; ohne Aktionen bleibt es beim Schliessen.
  Ende();
}

void SwipeView::FangVerloren(PointerEventArgs& e) {
  if (!zieht_ || e.ZeigerId != zeiger_)
    return;
  verfolgt_ = 0;
  zieht_ = 0;
  Ende();
}

void SwipeView::Ende() {
  // Closed before the message goes out, so subscribers already read offset 0.
  Setze(0);
  beendet_.Loese(*this, EventArgs{});
}

}  // namespace velmor::ui

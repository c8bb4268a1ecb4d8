/*
 * Shows a child above the rest of the window through an entry in an overlay layer. IsOpen drives
 * it: its change callback calls Zeige or Verberge, and close requests that reach the entry go back
 * through SetIsOpen, so property and entry stay in step. If no layer is found, Zeige asks for a
 * measure and MeasureOverride tries again. Platziere answers with the position that Lage computes
 * from target, offsets and reading direction. NachDemBau has to run before the popup is opened or
 * closed, since it creates the entry.
 */
#include "ui/core/Popup.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "ui/core/Anwendung.h"
#include "ui/core/EingabeVerwaltung.h"

namespace velmor::ui {

const Typ& Popup::KlassenTyp() {
  static const Typ t("Popup", &FrameworkElement::KlassenTyp(), &Popup::Einrichten);
  return t;
}
const Typ& Popup::PopupEintrag::KlassenTyp() {
  static const Typ t("PopupEintrag", &OverlayEintrag::KlassenTyp());
  return t;
}

Popup::PopupEintrag::PopupEintrag(const Ref<Popup>& popup) : OverlayEintrag(popup), popup_(popup) {}

graphics::Point Popup::PopupEintrag::Platziere(double breite, double hoehe, double kindBreite,
                                               double kindHoehe) {
  const Ref<Popup> p = popup_.lock();
  // Once the popup is gone, the entry stays at the Position it already has.
  return p ? p->Lage(breite, hoehe, kindBreite, kindHoehe) : Position;
}

void Popup::PopupEintrag::OnSchliessenVerlangt() {
  if (const Ref<Popup> p = popup_.lock())
    p->SetIsOpen(false);
  else
    OverlayEintrag::OnSchliessenVerlangt();
}

void Popup::PopupEintrag::OnBesitzerVerloren() {
  if (const Ref<Popup> p = popup_.lock())
    p->SetIsOpen(false);
  else
    OverlayEintrag::OnBesitzerVerloren();
}

void Popup::Einrichten() {
  IsOpenProperty = VelmorProperty<>::Register<Popup, bool>(
      "IsOpen", PropertyMetadata<bool>{.Changed = [](VelmorObject& o, const bool&, const bool& neu) {
        auto& p = static_cast<Popup&>(o);
        if (neu)
          p.Zeige();
        else
          p.Verberge();
      }});
  // A cast can put a number outside the six members into the enum; Validate refuses 6 and above,
  // so a new member needs this bound raised as well.
  PlacementProperty = VelmorProperty<>::Register<Popup, PlacementMode>(
      "Placement", PropertyMetadata<PlacementMode>{
                       .Changed = [](VelmorObject& o, const PlacementMode&,
                                     const PlacementMode&) { static_cast<Popup&>(o).LageGeaendert(); },
                       .Validate = [](const PlacementMode& w) { return static_cast<std::uint8_t>(w) < 6; }});
  // The property is typed as VelmorObject, but Validate admits just null and UIElements.
  // PlacementTarget() relies on that for its unchecked cast.
  PlacementTargetProperty = VelmorProperty<>::Register<Popup, Ref<VelmorObject>>(
      "PlacementTarget",
      PropertyMetadata<Ref<VelmorObject>>{
          .Changed = [](VelmorObject& o, const Ref<VelmorObject>&,
                        const Ref<VelmorObject>&) { static_cast<Popup&>(o).LageGeaendert(); },
          .Validate =
              [](const Ref<VelmorObject>& w) { return !w || w->TypVon().IstEin(UIElement::KlassenTyp()); }});
  // NaN or infinity would spoil the fit comparisons in Lage, so such offsets are refused.
  const auto versatz = [](const char* name) {
    return VelmorProperty<>::Register<Popup, double>(
        name,
        PropertyMetadata<double>{.Changed = [](VelmorObject& o, const double&,
                                               const double&) { static_cast<Popup&>(o).LageGeaendert(); },
                                 .Validate = [](const double& w) { return std::isfinite(w); }});
  };
  HorizontalOffsetProperty = versatz("HorizontalOffset");
  VerticalOffsetProperty = versatz("VerticalOffset");
  StaysOpenProperty = VelmorProperty<>::Register<Popup, bool>(
      "StaysOpen", PropertyMetadata<bool>{.DefaultValue = true,
                                          .Changed = [](VelmorObject& o, const bool&, const bool& neu) {
                                            auto& p = static_cast<Popup&>(o);
                                            p.PruefeZugriff();
                                            // The entry's flag is the inverse of the property:
                                            // StaysOpen false sets Leichtschliessend to true.
                                            p.eintrag_->Leichtschliessend = !neu;
                                          }});
}

void Popup::NachDemBau() {
  FrameworkElement::NachDemBau();
  // shared_from_this needs an owning Ref, which does not exist yet in the constructor.
  eintrag_ = Neu<PopupEintrag>(std::static_pointer_cast<Popup>(shared_from_this()));
}

Ref<UIElement> Popup::PlacementTarget() const {
  return std::static_pointer_cast<UIElement>(GetValue(PlacementTargetProperty));
}

void Popup::SetPlacementTarget(const Ref<UIElement>& w) {
  SetValue(PlacementTargetProperty, Ref<VelmorObject>(w));
}

void Popup::LageGeaendert() {
  // The null test covers property changes that arrive before NachDemBau has made the entry.
  if (eintrag_ && eintrag_->IstOffen())
    eintrag_->InvalidateArrange();
}

void Popup::Zeige() {
  if (eintrag_->IstOffen())
    return;
  OverlayEbene* ebene = OverlayEbene::Von(this);
  if (!ebene) {
    // IsOpen stays true here; the requested measure leads to MeasureOverride, which calls Zeige
    // again.
    InvalidateMeasure();
    return;
  }
  // The focus is noted before opening, because opening may move it into the popup.
  EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(this);
  UIElement* fokus = eingabe ? eingabe->Fokus() : nullptr;
  fokusZurueck_ = fokus ? std::static_pointer_cast<UIElement>(fokus->shared_from_this()) : nullptr;
  try {
    ebene->Oeffne(eintrag_);
  } catch (...) {
    const std::exception_ptr fehler = std::current_exception();
    // Resetting IsOpen keeps the next measure from repeating the failed attempt. The change runs
    // Verberge, which finds no focus to give back because the reference is cleared first. Opened
    // is not raised, whether the exception is reported or rethrown.
    fokusZurueck_.reset();
    SetIsOpen(false);
    if (Anwendung::MeldeAusnahme(fehler))
      return;
    std::rethrow_exception(fehler);
  }
  opened_.Loese(*this);
}

void Popup::Verberge() {
  OverlayEbene* ebene = eintrag_->Ebene();
  // Without a layer there is nothing to close, for example when IsOpen is withdrawn while still
  // waiting for a window; Closed is then not raised.
  if (!ebene)
    return;
  const Ref<UIElement> zurueck = std::exchange(fokusZurueck_, {}).lock();
  EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(this);
  // Determined before Schliesse, since closing may cut the parent chain that IstIn climbs.
  const bool fokusDrin = eingabe && IstIn(eingabe->Fokus(), *eintrag_);
  ebene->Schliesse(eintrag_);
  if (fokusDrin && zurueck && eingabe)
    eingabe->Fokussiere(zurueck.get());
  closed_.Loese(*this);
}

graphics::Rect Popup::Huelle(const Visual& element) {
  const graphics::Rect lage = element.Lage();
  return Visual::Transformiere(element.LokalZuWurzel(), graphics::Rect{0, 0, lage.Width, lage.Height});
}

// Climbs the visual parents, holding a Ref to each while it looks. A null element gives false, and
// so does an entry not met within 1024 steps, which bounds the walk.
bool Popup::IstIn(const Visual* element, const Visual& eintrag) noexcept {
  Ref<Visual> v =
      element ? std::static_pointer_cast<Visual>(const_cast<Visual*>(element)->shared_from_this()) : nullptr;
  for (int i = 0; v && i < 1024; ++i) {
    if (v.get() == &eintrag)
      return true;
    v = v->VisualParent();
  }
  return false;
}

graphics::Point Popup::Lage(double breite, double hoehe, double w, double h) const {
  const double ho = HorizontalOffset(), vo = VerticalOffset();
  const PlacementMode art = Placement();
  if (art == PlacementMode::Absolute)
    return {ho, vo};
  // The target is PlacementTarget, else the visual parent if it is a UIElement, else the popup
  // itself.
  Ref<Visual> ziel = PlacementTarget();
  if (!ziel) {
    ziel = VisualParent();
    if (ziel && !ziel->TypVon().IstEin(UIElement::KlassenTyp()))
      ziel = nullptr;
  }
  const Visual& z = ziel ? *ziel : static_cast<const Visual&>(*this);
  const graphics::Rect r = Huelle(z);
  const FrameworkElement* richtung =
      z.TypVon().IstEin(FrameworkElement::KlassenTyp()) ? static_cast<const FrameworkElement*>(&z) : this;
  const bool rtl = richtung->FlowDirection() == ui::FlowDirection::RightToLeft;
  switch (art) {
    case PlacementMode::Bottom:
    case PlacementMode::Top: {
      const double unten = r.Y + r.Height + vo, oben = r.Y - h - vo;
      const bool untenPasst = unten + h <= hoehe, obenPasst = oben >= 0;
      // The wished side gives way only if it does not fit and the other does. Bottom with a target
      // at Y 500, height 30, child height 100, offset 0 and layer height 600: below would end at
      // 630, above starts at 400, so the child goes above.
      const bool nachUnten =
          art == PlacementMode::Bottom ? untenPasst || !obenPasst : !obenPasst && untenPasst;
      return {rtl ? r.X + r.Width - w - ho : r.X + ho, nachUnten ? unten : oben};
    }
    case PlacementMode::Right:
    case PlacementMode::Left: {
      const double rechts = r.X + r.Width + ho, links = r.X - w - ho;
      const bool rechtsPasst = rechts + w <= breite, linksPasst = links >= 0;
      // Right-to-left swaps the wished side, so Right then tries the left first.
      const bool willRechts = (art == PlacementMode::Right) != rtl;
      const bool nachRechts = willRechts ? rechtsPasst || !linksPasst : !linksPasst && rechtsPasst;
      return {nachRechts ? rechts : links, r.Y + vo};
    }
    default:
      return {(r.Width - w) * 0.5 + r.X + ho, (r.Height - h) * 0.5 + r.Y + vo};
  }
}

bool Popup::HitTestCore(double, double) {
  return false;
}

// Makes up for an opening that had no layer; the zero size means the popup takes no room where it
// stands.
graphics::Size Popup::MeasureOverride(double, double) {
  if (IsOpen() && !eintrag_->IstOffen())
    Zeige();
  return {0, 0};
}

graphics::Size Popup::ArrangeOverride(double breite, double hoehe) {
  return {breite, hoehe};
}

void Popup::WeitereNamensKinder(std::vector<Ref<VelmorObject>>& stapel) {
  if (const Ref<UIElement>& kind = Child())
    stapel.push_back(kind);
}

}  // namespace velmor::ui

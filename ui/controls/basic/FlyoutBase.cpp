/*
 * Runs the open and close cycle of a flyout and computes where its surface goes. ZeigeAn stores
 * target and point, lets the virtual OeffneAn put up the surface, and sets IsOpen once that
 * succeeds; a class that doesn't override OeffneAn therefore never opens. Closing comes either
 * through Schliesse, which takes the surface down, or through SelbstGeschlossen, when it has
 * already gone. Lage and GestalteFlaeche read the target's geometry and resources and don't change
 * the open state.
 */
#include "ui/controls/basic/FlyoutBase.h"

#include "base/Fehler.h"
#include "ui/core/Border.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/FrameworkElement.h"
#include "ui/core/OverlayEbene.h"

namespace velmor::ui {

template class VelmorProperty<FlyoutPlacementMode>;
template class Wertspeicher<FlyoutPlacementMode>;

namespace {

// So viele Vorfahren des Fokus vergleicht FokusIn mit dem Behälter.
constexpr std::int32_t kFokusVorfahren = 1024;

// A null key counts as not found, so the lookup is skipped.
template <class T>
bool SucheRessource(const FrameworkElement& element, const RessourcenSchluessel<T>* schluessel, T& wert) {
  return schluessel && element.TryFindResource(schluessel, wert);
}

}  // namespace

const Typ& FlyoutBase::KlassenTyp() {
  static const Typ typ("FlyoutBase", &VelmorObject::KlassenTyp(), &FlyoutBase::Einrichten);
  return typ;
}

void FlyoutBase::Einrichten() {
  PlacementProperty = VelmorProperty<>::Register<FlyoutBase, FlyoutPlacementMode>(
      "Placement", PropertyMetadata<FlyoutPlacementMode>{.Validate = [](const FlyoutPlacementMode& w) {
        // The cast is unsigned, so 0 to 5 pass and 6 is rejected; the default branch in Lage thus
        // stands for Auto.
        return static_cast<std::uint8_t>(w) <= 5;
      }});
  IsOpenPropertyKey = VelmorProperty<>::RegisterReadOnly<FlyoutBase, bool>("IsOpen");
  IsOpenProperty = IsOpenPropertyKey->Property;
  ContextFlyoutProperty = VelmorProperty<>::RegisterAttached<FlyoutBase, FlyoutRef>("ContextFlyout");
}

void FlyoutBase::SetContextFlyout(UIElement* element, const FlyoutRef& flyout) {
  if (!element)
    throw base::ArgumentNullFehler("element");
  // ContextFlyoutProperty is null until Einrichten has run, and this static call may come before
  // any flyout exists.
  KlassenTyp().StelleInitialisiert();
  element->SetValue(ContextFlyoutProperty, flyout);
}

FlyoutRef FlyoutBase::GetContextFlyout(const UIElement& element) {
  KlassenTyp().StelleInitialisiert();
  return element.GetValue(ContextFlyoutProperty);
}

// ---- Zeigen und Schliessen ----

void FlyoutBase::ZeigeAn(UIElement* ziel, std::optional<graphics::Point> punkt) {
  if (!ziel)
    throw base::ArgumentNullFehler("ziel");
  PruefeZugriff();
  // Keeps the flyout alive until the end, even if a handler drops the last other reference.
  const Ref<VelmorObject> halten = shared_from_this();
  const Ref<UIElement> zielHalten = std::static_pointer_cast<UIElement>(ziel->shared_from_this());
  // Showing again at the same target without a point does nothing. A new target or any point
  // closes first, without Closing and without handing focus back.
  if (IsOpen()) {
    if (Ziel().get() == ziel && !punkt)
      return;
    Schliesse(false, false);
  }
  if (!OverlayEbene::Von(ziel))
    return;
  EventArgs leer;
  opening_.Loese(*this, leer);
  // Stored after Opening, so its handlers still see the previous target, but before OeffneAn,
  // since Lage reads both fields.
  ziel_ = zielHalten;
  punkt_ = punkt;
  if (!OeffneAn(*ziel, punkt))
    return;
  SetzeGeprueft(*IsOpenProperty, true, Vorrang::Lokal);
  opened_.Loese(*this, leer);
}

bool FlyoutBase::OeffneAn(UIElement&, std::optional<graphics::Point>) {
  return false;
}

void FlyoutBase::Schliesse(bool fokusZurueck, bool abbrechbar) {
  if (!IsOpen())
    return;
  const Ref<VelmorObject> halten = shared_from_this();
  if (abbrechbar && closing_.HatAbonnenten()) {
    CancelEventArgs args;
    closing_.Loese(*this, args);
    if (args.Cancel)
      return;
  }
  const Ref<UIElement> ziel = Ziel();
  // Determined before SchliesseInhalt, because afterwards the focus can no longer be found inside
  // the surface.
  const bool fokusDrin = FokusIn(Behaelter(), ziel.get());
  // IsOpen falls before the surface goes: if SchliesseInhalt leads back into Schliesse or
  // SelbstGeschlossen, they return at once and Closed isn't raised twice.
  SetzeGeprueft(*IsOpenProperty, false, Vorrang::Lokal);
  SchliesseInhalt();
  if (fokusZurueck && fokusDrin && ziel)
    ziel->Focus();
  EventArgs leer;
  closed_.Loese(*this, leer);
}

void FlyoutBase::SelbstGeschlossen() {
  if (!IsOpen())
    return;
  const Ref<VelmorObject> halten = shared_from_this();
  SetzeGeprueft(*IsOpenProperty, false, Vorrang::Lokal);
  if (const Ref<UIElement> ziel = Ziel()) {
    EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(ziel.get());
    // The surface is already gone, so the target gets the focus only if no other element holds it.
    if (eingabe && !eingabe->Fokus())
      ziel->Focus();
  }
  EventArgs leer;
  closed_.Loese(*this, leer);
}

bool FlyoutBase::FokusIn(const Visual* behaelter, const UIElement* ziel) {
  if (!behaelter || !ziel)
    return false;
  EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(ziel);
  UIElement* fokus = eingabe ? eingabe->Fokus() : nullptr;
  if (!fokus)
    return false;
  Ref<Visual> v = std::static_pointer_cast<Visual>(fokus->shared_from_this());
  // Checks the focused element itself and up to 1024 ancestors, which bounds the walk.
  for (std::int32_t i = 0; v && i <= kFokusVorfahren; ++i) {
    if (v.get() == behaelter)
      return true;
    v = v->VisualParent();
  }
  return false;
}

// ---- Lage und Fläche ----

graphics::Point FlyoutBase::Lage(double breite, double hoehe, double w, double h) const {
  const Ref<UIElement> ziel = Ziel();
  if (!ziel)
    return {0, 0};
  // A given point is returned as is, without Placement, flipping or mirroring.
  if (punkt_)
    return *punkt_;
  const graphics::Matrix m = ziel->LokalZuWurzel();
  const graphics::Rect r = ziel->Lage();
  graphics::Point a = m.Transform(0, 0), b = m.Transform(r.Width, r.Height);
  // Unter einem gespiegelten Ziel liegt sein Ursprung rechts: gerechnet wird in Leserichtung, also
  // gespiegelt, und das Ergebnis zurück auf den Schirm gespiegelt. So steht ein Flyout unter dem
  // Ziel an dessen Anfangskante, und „rechts“ heisst hinter dem Ende.
  const bool rnl = ziel->AufSchirmGespiegelt();
  // With breite 800, a mirrored target from 700 to 600 becomes 100 to 200. A surface 150 wide
  // placed at 100 returns to 800 - 100 - 150 = 550, so its right edge meets 700.
  if (rnl) {
    a.X = breite - a.X;
    b.X = breite - b.X;
  }
  const auto schirm = [&](graphics::Point p) {
    if (rnl)
      p.X = breite - p.X - w;
    return p;
  };
  const double unten = b.Y + kAbstand, oben = a.Y - h - kAbstand;
  const double rechts = b.X + kAbstand, links = a.X - w - kAbstand;
  const bool untenPasst = unten + h <= hoehe, obenPasst = oben >= 0;
  const bool rechtsPasst = rechts + w <= breite, linksPasst = links >= 0;
  // A side gives way to its opposite only if that one fits. With hoehe 600, h 100 and a target
  // from 530 to 560, Bottom would reach 664, so the surface goes above, at 426.
  switch (Placement()) {
    case FlyoutPlacementMode::Bottom:
      return schirm({a.X, untenPasst || !obenPasst ? unten : oben});
    case FlyoutPlacementMode::Top:
      return schirm({a.X, obenPasst || !untenPasst ? oben : unten});
    case FlyoutPlacementMode::Right:
      return schirm({rechtsPasst || !linksPasst ? rechts : links, a.Y});
    case FlyoutPlacementMode::Left:
      return schirm({linksPasst || !rechtsPasst ? links : rechts, a.Y});
    case FlyoutPlacementMode::Full:
      return schirm({(breite - w) / 2, (hoehe - h) / 2});
    default:
      if (untenPasst)
        return schirm({a.X, unten});
      if (obenPasst)
        return schirm({a.X, oben});
      if (rechtsPasst)
        return schirm({rechts, a.Y});
      if (linksPasst)
        return schirm({links, a.Y});
      return schirm({a.X, unten});
  }
}

void FlyoutBase::GestalteFlaeche(Border& flaeche, UIElement& ziel) {
  if (!ziel.TypVon().IstEin(FrameworkElement::KlassenTyp()))
    return;
  const auto& fe = static_cast<const FrameworkElement&>(ziel);
  PinselRef hintergrund, rand;
  ui::CornerRadius radius{8, 8, 8, 8};
  bool schatten = false;
  // A failed lookup sets the default again, whatever it left in the variable.
  if (!SucheRessource(fe, FlaecheSchluessel, hintergrund))
    hintergrund = nullptr;
  if (!SucheRessource(fe, RandSchluessel, rand))
    rand = nullptr;
  if (!SucheRessource(fe, RadiusSchluessel, radius))
    radius = ui::CornerRadius{8, 8, 8, 8};
  if (!SucheRessource(fe, SchattenSchluessel, schatten))
    schatten = false;
  flaeche.SetBackground(hintergrund);
  flaeche.SetBorderBrush(rand);
  flaeche.SetCornerRadius(radius);
  flaeche.SetBorderThickness(Thickness{1, 1, 1, schatten ? 2.0 : 1.0});
}

}  // namespace velmor::ui

/*
 * Shows progress as a ring: a full circle as the track and an arc on top that either stands for
 * the value or turns while growing and shrinking. ArrangeOverride is the centre. It rebuilds the
 * geometry when the size changes, then picks an arc and passes it to Zeige, which touches the
 * shape only where something differs. While the ring is turning, that pass also registers the
 * runner, whose calls to Schritt advance the phase and invalidate the arrange pass again.
 */
#include "ui/controls/basic/ProgressRing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "graphics/Brush.h"
#include "graphics/PathBuilder.h"
#include "graphics/PathGeometry.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/Animation.h"
#include "ui/core/AutomationPeer.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/layout/Grid.h"
#include "ui/layout/shapes/Shape.h"

namespace velmor::ui {

const Typ& ProgressRing::KlassenTyp() {
  static const Typ t("ProgressRing", &RangeBase::KlassenTyp(), &ProgressRing::Einrichten);
  return t;
}

void ProgressRing::Einrichten() {
  TextElement::Bereite();
  Path::KlassenTyp().StelleInitialisiert();
  IsActiveProperty = VelmorProperty<>::Register<ProgressRing, bool>(
      "IsActive", PropertyMetadata<bool>{.DefaultValue = true, .Changed = &ProgressRing::ArtGeaendert});
  IsIndeterminateProperty = VelmorProperty<>::Register<ProgressRing, bool>(
      "IsIndeterminate",
      PropertyMetadata<bool>{.DefaultValue = true, .Changed = &ProgressRing::ArtGeaendert});
  UIElement::FocusableProperty->OverrideMetadata(&KlassenTyp(), false);
  RangeBase::MaximumProperty->OverrideMetadata(&KlassenTyp(), 100.0);
}

ProgressRing::Peerbauer& ProgressRing::PeerHaken() {
  static Peerbauer haken;
  return haken;
}

const PinselRef& ProgressRing::Grau() {
  return Fortschrittsgrau();
}

// The shared runner holds a raw pointer to the ring and may outlive it, so the destructor has to
// detach it.
ProgressRing::ProgressRing() : lauf_(std::make_shared<Lauf>(this)) {
  AutomationDaten().SetRolle(AutomationRolle::Fortschritt);
}

ProgressRing::~ProgressRing() {
  lauf_->Trenne();
}

void ProgressRing::NachDemBau() {
  RangeBase::NachDemBau();
  neuordnung_.Abonniere(*this);
}

// Serves both IsActive and IsIndeterminate: either change restarts the movement at phase 0, and
// the arrange pass then decides what to show.
void ProgressRing::ArtGeaendert(VelmorObject& o, const bool&, const bool&) {
  auto& r = static_cast<ProgressRing&>(o);
  r.start_ = -1;
  r.phase_ = 0;
  r.InvalidateArrange();
}

bool ProgressRing::Schritt(std::int64_t zeit) {
  if (!EingabeVerwaltung::Von(this)) {
    // Abgehängt: die Marke sorgt dafür, dass das Anordnen im nächsten Fenster wieder anmeldet.
    start_ = -1;
    InvalidateArrange();
    return false;
  }
  // A false return ends the run. Changes of mode, activity or reduced motion lead back through the
  // arrange pass, renewed visibility through SichtbarWieder.
  if (!IsIndeterminate() || !IsActive() || Bewegung::GetReduziert(this) || !IstSichtbar()) {
    start_ = -1;
    return false;
  }
  if (start_ < 0)
    start_ = zeit;
  phase_ = Fortschrittsphase(zeit, start_);
  InvalidateArrange();
  return true;
}

void ProgressRing::SichtbarWieder() {
  RangeBase::SichtbarWieder();
  // Activity and reduced motion are not checked here; the first Schritt would answer false for
  // them and end the run at once.
  if (!IsIndeterminate())
    return;
  start_ = -1;
  Lauf::Melde(lauf_, *this);
}

void ProgressRing::OnValueChanged(double alt, double neu) {
  InvalidateArrange();
  RangeBase::OnValueChanged(alt, neu);
}

// ---- Geometrie --------------------------------------------------------------------------------

double ProgressRing::Dicke(double breite, double hoehe) noexcept {
  // A tenth of the shorter side, but at least 1: a 60×40 field gives 4, a 6×6 field gives 1.
  return std::max(std::min(breite, hoehe) / 10, 1.0);
}

double ProgressRing::Radius(double breite, double hoehe) noexcept {
  // This is the radius of the stroke's centre line, so the outer edge just touches the field: for
  // 60×40 it is (40 - 4) / 2 = 18, and half the stroke adds 2 to reach 20. A field smaller than
  // the stroke gives 0, and nothing is drawn.
  return std::max((std::min(breite, hoehe) - Dicke(breite, hoehe)) / 2, 0.0);
}

double ProgressRing::Laenge(std::int32_t stufe) noexcept {
  // A cosine wave between 0.1 and 0.7 of the circle: step 0 gives 0.1, a quarter of kStufen 0.4,
  // half of it 0.7, and then it falls again. The last step therefore joins the first without a
  // jump.
  return (0.5 - 0.5 * std::cos(2 * std::numbers::pi * stufe / kStufen)) * 0.6 + 0.1;
}

GeometrieRef ProgressRing::Bogen(double breite, double hoehe, double anteil) {
  const double r = Radius(breite, hoehe);
  // Auch NaN zeichnet nichts.
  if (!(r > 0) || !(anteil > 0))
    return nullptr;
  const double cx = breite / 2, cy = hoehe / 2;
  // Shares above 1 also end here, so callers need not cap them. The closed ellipse has no ends
  // where line caps could show.
  if (anteil >= 1)
    return graphics::PathGeometry::Ellipse(cx, cy, r, r);
  // Winkel im Uhrzeigersinn ab oben: der Punkt zum Winkel a liegt bei (cx + r sin a, cy − r cos a),
  // seine Tangente zeigt in Richtung (cos a, sin a).
  const double gesamt = 2 * std::numbers::pi * anteil;
  // Each cubic piece covers at most a quarter turn, which keeps it close to a true arc. A share of
  // 0.3 is 108 degrees, so it takes two pieces of 54 degrees.
  const int stuecke = static_cast<int>(std::ceil(gesamt / (std::numbers::pi / 2)));
  const double s = gesamt / stuecke;
  // Handle length for approximating a circular arc with a cubic curve; for a full quarter turn it
  // comes to about 0.5523 r.
  const double k = 4.0 / 3.0 * std::tan(s / 4) * r;
  graphics::PathBuilder pfad;
  pfad.MoveTo(cx, cy - r);
  for (int i = 0; i < stuecke; ++i) {
    const double a0 = i * s, a1 = a0 + s;
    const double x0 = cx + r * std::sin(a0), y0 = cy - r * std::cos(a0);
    const double x1 = cx + r * std::sin(a1), y1 = cy - r * std::cos(a1);
    // The first handle follows the tangent forwards from the start point, the second runs
    // backwards from the end point, so neighbouring pieces meet without a kink.
    pfad.CubicTo(x0 + k * std::cos(a0), y0 + k * std::sin(a0), x1 - k * std::cos(a1), y1 - k * std::sin(a1),
                 x1, y1);
  }
  return pfad.Build(graphics::FillRule::Nonzero);
}

void ProgressRing::Baue(double breite, double hoehe) {
  gebautBreite_ = breite;
  gebautHoehe_ = hoehe;
  const double dicke = Dicke(breite, hoehe), r = Radius(breite, hoehe);
  for (const Ref<Path>& teil : {bahn_, bogen_})
    if (teil && teil->StrokeThickness() != dicke)
      teil->SetStrokeThickness(dicke);
  if (bahn_)
    bahn_->SetData(r > 0 ? graphics::PathGeometry::Ellipse(breite / 2, hoehe / 2, r, r) : nullptr);
  // All arcs of the turning mode are prepared once per size, so a frame only has to select one.
  for (std::int32_t i = 0; i < kStufen; ++i)
    boegen_[i] = Bogen(breite, hoehe, Laenge(i));
  viertel_ = Bogen(breite, hoehe, 0.25);
  // The stored value arc belongs to the old size; -1 makes ZeigeBestimmt build it again.
  wertAnteil_ = -1;
  wertBogen_ = nullptr;
}

void ProgressRing::Zeige(const GeometrieRef& bogen, double laenge, double winkel, double breite,
                         double hoehe) {
  if (bogen_) {
    // Compares the geometry objects, not their contents. That is enough because the arcs are
    // stored and handed in again as the same objects.
    if (bogen_->Data() != bogen)
      bogen_->SetData(bogen);
    // Turns about the centre of the field: move the centre to the origin, rotate by winkel in
    // degrees, move back.
    const graphics::Matrix drehung = graphics::Matrix::CreateTranslation(-breite / 2, -hoehe / 2) *
                                     graphics::Matrix::CreateRotation(winkel) *
                                     graphics::Matrix::CreateTranslation(breite / 2, hoehe / 2);
    if (!(bogen_->RenderTransform() == drehung))
      bogen_->SetRenderTransform(drehung);
  }
  winkel_ = winkel;
  laenge_ = laenge;
}

void ProgressRing::ZeigeBestimmt(double breite, double hoehe) {
  const double min = Minimum(), bereich = Maximum() - min;
  // Not clamped: 0 or less gives no arc, and Bogen turns 1 or more into a full circle. An empty
  // range counts as 0.
  const double f = bereich > 0 ? (Value() - min) / bereich : 0.0;
  // Arrange passes with an unchanged share reuse the arc instead of building it again.
  if (f != wertAnteil_) {
    wertAnteil_ = f;
    wertBogen_ = f > 0 ? Bogen(breite, hoehe, f) : nullptr;
  }
  Zeige(wertBogen_, f, 0, breite, hoehe);
}

graphics::Size ProgressRing::ArrangeOverride(double breite, double hoehe) {
  const graphics::Size groesse = RangeBase::ArrangeOverride(breite, hoehe);
  if (!bahn_ || !bogen_)
    return groesse;
  // The geometry follows the arranged size of the track part, not the size passed in, so the base
  // call above must have run first.
  const double W = bahn_->Lage().Width, H = bahn_->Lage().Height;
  if (W != gebautBreite_ || H != gebautHoehe_)
    Baue(W, H);
  const ui::Visibility sicht = IsActive() ? ui::Visibility::Visible : ui::Visibility::Hidden;
  for (const Ref<Path>& teil : {bahn_, bogen_})
    if (teil->Visibility() != sicht)
      teil->SetVisibility(sicht);
  if (!IsIndeterminate()) {
    ZeigeBestimmt(W, H);
  } else if (IsActive() && !Bewegung::GetReduziert(this)) {
    // phase_ lies in [0, 1), so the index stays within boegen_. At phase 0.5 the longest arc is
    // shown, turned by 180 degrees; the length changes in steps, while the angle follows the phase
    // directly.
    const std::int32_t stufe = static_cast<std::int32_t>(std::floor(phase_ * kStufen)) % kStufen;
    Zeige(boegen_[stufe], Laenge(stufe), phase_ * 360, W, H);
    Lauf::Melde(lauf_, *this);
  } else {
    // Reached when the ring is inactive or less motion is wanted: a still quarter arc, with no
    // registration and so no further frames.
    Zeige(viertel_, 0.25, 0, W, H);
  }
  return groesse;
}

// ---- Vorlage ----------------------------------------------------------------------------------

ControlTemplateRef ProgressRing::StandardVorlage() const {
  // Shared by all rings; the bindings read colours from the control they are given and capture no
  // ring.
  static const ControlTemplateRef vorlage =
      ControlTemplate::Fuer<ProgressRing>([](ProgressRing&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto tafel = Neu<Grid>();
        auto kreis = k.Teil("PART_Bahn", Neu<Path>());
        k.Binde<PinselRef>(
            kreis, Shape::StrokeProperty,
            [](Control& c) {
              PinselRef p = c.Background();
              return p ? p : Grau();
            },
            nullptr, Control::BackgroundProperty);
        auto bogen = k.Teil("PART_Bogen", Neu<Path>());
        bogen->SetStrokeLineCap(graphics::PenLineCap::Round);
        k.Binde<PinselRef>(
            bogen, Shape::StrokeProperty, [](Control& c) { return TextElement::WirksamerVordergrund(&c); },
            nullptr, TextElement::ForegroundProperty);
        tafel->FuegeHinzu(kreis);
        tafel->FuegeHinzu(bogen);
        return tafel;
      });
  return vorlage;
}

void ProgressRing::OnApplyTemplate() {
  RangeBase::OnApplyTemplate();
  bahn_ = nullptr;
  bogen_ = nullptr;
  // New parts carry no geometry yet. No real size equals -1, so the next arrange pass runs Baue
  // and fills them.
  gebautBreite_ = gebautHoehe_ = -1;
  wertAnteil_ = -1;
  std::exception_ptr erster;
  try {
    bahn_ = GetTemplateChild<Path>("PART_Bahn", true);
  } catch (...) {
    erster = std::current_exception();
  }
  try {
    bogen_ = GetTemplateChild<Path>("PART_Bogen", true);
  } catch (...) {
    // Keeps the first failure, so a missing track is reported ahead of a missing arc although both
    // are looked up.
    if (!erster)
      erster = std::current_exception();
  }
  if (erster)
    std::rethrow_exception(erster);
}

Ref<AutomationPeer> ProgressRing::OnCreateAutomationPeer() {
  // The hook may be empty or decline with null; the general element peer then stands in.
  if (const Peerbauer& bauer = PeerHaken())
    if (Ref<AutomationPeer> peer = bauer(*this))
      return peer;
  return std::make_shared<UIElementAutomationPeer>(this);
}

}  // namespace velmor::ui

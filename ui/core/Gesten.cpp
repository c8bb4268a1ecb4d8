/*
 * Turns the pointer events of a window root into taps, double taps, swipes and manipulations
 * (moving, rotating, scaling) with inertia. RichteEin registers the class handlers: the preview
 * events feed Druck, Bewegung and Loslassen, the bubbling release feeds TippUndWisch. The state
 * sits in a Verfolgung stored as an attached property on the root; it holds the contacts and at
 * most one manipulation target. A target starts as a silent candidate, becomes a started
 * manipulation once the fingers pass a threshold, may go on as inertia driven by Takt, and ends in
 * Abschluss or Vergiss. Event handlers and capture calls can re-enter this state, so generation_
 * is compared after them before anything more is touched.
 */
#include "ui/core/Gesten.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "base/Fehler.h"
#include "ui/core/EingabeIntern.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/EventManager.h"
#include "ui/core/Fensterwurzel.h"

namespace velmor::ui {

using namespace eingabe_detail;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Limits per second: position units, degrees, and the natural logarithm of the scale. With Takt's
// longest step of 0.1 s, a scale speed of 50 gives a factor of at most e^5, about 148.
constexpr double kMaxV = 20000, kMaxDrehV = 36000, kMaxSkalierV = 50;

// std::clamp lets NaN through because its comparisons are false, so NaN is turned into 0 first.
// Infinity ends at the limit.
double Begrenze(double w, double grenze) noexcept {
  if (std::isnan(w))
    return 0;
  return std::clamp(w, -grenze, grenze);
}

// Shortest signed turn from b to a, in the range above -180 up to 180. From 170 to -170 the raw
// difference is -340, which becomes 20, so crossing the seam of atan2 does not look like almost a
// full turn.
double Winkeldifferenz(double a, double b) noexcept {
  double d = std::fmod(a - b, 360.0);
  if (d > 180)
    d -= 360;
  else if (d <= -180)
    d += 360;
  return d;
}

// Decides both whether inertia begins and whether it goes on. One fast channel is enough, and the
// axes are judged separately: 15 and 15 is too slow although the combined speed is about 21.
bool Schnell(const ManipulationGeschwindigkeit& v) noexcept {
  return std::max(std::abs(v.VX), std::abs(v.VY)) >= 20 || std::abs(v.Drehgeschwindigkeit) >= 5 ||
         std::abs(v.Skaliergeschwindigkeit) >= 0.02;
}

// Das nächste Element an oder über dem Objekt, über die Routeneltern.
Ref<UIElement> ElementAb(const Ref<VelmorObject>& start) {
  Ref<VelmorObject> o = start;
  // The step limit ends the walk even if the route parents form a loop; the result is then null.
  for (std::int32_t n = 0; o && n < Visual::kMaxTiefe; ++n) {
    if (o->TypVon().IstEin(UIElement::KlassenTyp()))
      return std::static_pointer_cast<UIElement>(o);
    if (!o->TypVon().IstEin(Visual::KlassenTyp()))
      return nullptr;
    o = static_cast<Visual&>(*o).RoutenEltern();
  }
  return nullptr;
}

Ref<UIElement> RoutenElter(const UIElement& e) {
  Ref<VelmorObject> o = e.RoutenEltern();
  return ElementAb(o);
}

// true, wenn e das Ziel ist oder darunter liegt, über die Routeneltern.
bool AnOderIn(const Ref<UIElement>& e, const UIElement* ziel) {
  Ref<UIElement> x = e;
  for (std::int32_t n = 0; x && n <= Visual::kMaxTiefe; ++n) {
    if (x.get() == ziel)
      return true;
    x = RoutenElter(*x);
  }
  return false;
}

bool Endlich(graphics::Point p) noexcept {
  return std::isfinite(p.X) && std::isfinite(p.Y);
}

// Looks up the tracker without creating one. The cast relies on the property holding a Verfolgung,
// which is what Hole stores; the raw pointer lives as long as the root keeps that value.
Gesten::Verfolgung* Vorhanden(const UIElement& wurzel) {
  const Ref<VelmorObject> v = wurzel.GetValue(Gesten::GestenverfolgungProperty);
  return v ? static_cast<Gesten::Verfolgung*>(v.get()) : nullptr;
}

UIElement* WurzelVon(const UIElement& e) {
  EingabeVerwaltung* v = EingabeVerwaltung::Von(&e);
  return v ? &v->Wurzel() : nullptr;
}

}  // namespace

// ---- Einrichtung --------------------------------------------------------------------------------

const Typ& Gesten::KlassenTyp() {
  static const Typ t("Gesten", nullptr, &Gesten::Einrichten);
  return t;
}

const Typ& Gesten::Verfolgung::KlassenTyp() {
  static const Typ t("Gestenverfolgung", &VelmorObject::KlassenTyp());
  return t;
}

void Gesten::Einrichten() {
  GestenverfolgungProperty =
      VelmorProperty<>::RegisterAttached<Gesten, Ref<VelmorObject>>("Gestenverfolgung");
}

// One set of hooks shared by all trackers. Bewegung tests each hook before calling it, so gestures
// also work while none is set.
Gesten::Rollhaken& Gesten::RollHaken() {
  static Rollhaken haken;
  return haken;
}

void Gesten::RichteEin() {
  KlassenTyp().StelleInitialisiert();
  const Typ* t = &UIElement::KlassenTyp();
  using S = RoutingStrategy;
  UIElement::ManipulationModeProperty = VelmorProperty<>::Register<UIElement, ManipulationModes>(
      "ManipulationMode", PropertyMetadata<ManipulationModes>{.Validate = [](const ManipulationModes& m) {
        // Accepts combinations of the low eight bits; a value such as 0x100 fails the check.
        return static_cast<std::uint16_t>(m) <= 0xFF;
      }});
  UIElement::GestenerkennerProperty =
      VelmorProperty<>::Register<UIElement, Ref<VelmorObject>>("Gestenerkenner");
  UIElement::ManipulationStartedEvent =
      EventManager::Register<ManipulationStartedEventArgs>("ManipulationStarted", S::Bubble, t);
  UIElement::ManipulationDeltaEvent =
      EventManager::Register<ManipulationDeltaEventArgs>("ManipulationDelta", S::Bubble, t);
  UIElement::ManipulationInertiaStartingEvent = EventManager::Register<ManipulationInertiaStartingEventArgs>(
      "ManipulationInertiaStarting", S::Bubble, t);
  UIElement::ManipulationCompletedEvent =
      EventManager::Register<ManipulationCompletedEventArgs>("ManipulationCompleted", S::Bubble, t);
  UIElement::TappedEvent = EventManager::Register<TappedEventArgs>("Tapped", S::Bubble, t);
  UIElement::DoubleTappedEvent = EventManager::Register<TappedEventArgs>("DoubleTapped", S::Bubble, t);
  UIElement::GewischtEvent = EventManager::Register<GewischtEventArgs>("Gewischt", S::Bubble, t);

  const Typ* wurzel = &Fensterwurzel::KlassenTyp();
  // Wraps each step so that it gets the tracker of its root, created on the first event if needed.
  const auto an = [](auto schritt) {
    return RoutedEventHandler<PointerEventArgs>([schritt](VelmorObject& s, PointerEventArgs& e) {
      auto& w = static_cast<UIElement&>(s);
      // Nur die Wurzel eines Fensters verfolgt; eine Fensterwurzel als Inhalt eines anderen nicht.
      if (w.VisualParent() || !w.Eingabeverwaltung)
        return;
      schritt(Hole(w), w, e);
    });
  };
  EventManager::RegisterClassHandler(
      wurzel, UIElement::PreviewPointerPressedEvent,
      an([](Verfolgung& v, UIElement& w, PointerEventArgs& e) { v.Druck(w, e); }), true);
  EventManager::RegisterClassHandler(
      wurzel, UIElement::PreviewPointerMovedEvent,
      an([](Verfolgung& v, UIElement&, PointerEventArgs& e) { v.Bewegung(e); }), true);
  EventManager::RegisterClassHandler(
      wurzel, UIElement::PreviewPointerReleasedEvent,
      an([](Verfolgung& v, UIElement&, PointerEventArgs& e) { v.Loslassen(e); }), true);
  // Runs on the bubbling release, after Loslassen has seen the preview one. By then a manipulating
  // contact is marked, and elements on the route have had the chance to set Handled, which rules
  // out a swipe.
  EventManager::RegisterClassHandler(
      wurzel, UIElement::PointerReleasedEvent,
      an([](Verfolgung& v, UIElement& w, PointerEventArgs& e) { v.TippUndWisch(w, e); }), true);
  // Registered for UIElement rather than the root type, because FangVerloren must compare the
  // element that lost the capture with the target. Vorhanden keeps this from creating a tracker.
  EventManager::RegisterClassHandler(
      t, UIElement::PointerCaptureLostEvent,
      RoutedEventHandler<PointerEventArgs>([](VelmorObject& s, PointerEventArgs& e) {
        auto& element = static_cast<UIElement&>(s);
        if (UIElement* w = WurzelVon(element))
          if (Verfolgung* v = Vorhanden(*w))
            v->FangVerloren(element, e);
      }),
      true);
}

// ---- Dienste ------------------------------------------------------------------------------------

Gesten::Verfolgung& Gesten::Hole(UIElement& wurzel) {
  KlassenTyp().StelleInitialisiert();
  if (Verfolgung* v = Vorhanden(wurzel))
    return *v;
  auto neu = Neu<Verfolgung>();
  // The property value keeps the tracker alive after the local reference is gone, so the returned
  // reference is good only while the root holds it.
  wurzel.SetValue(GestenverfolgungProperty, Ref<VelmorObject>(neu));
  return *neu;
}

// True only while a finger is actually driving the element: neither a waiting candidate nor
// running inertia counts.
bool Gesten::Manipuliert(const UIElement* element, std::uint32_t zeiger) {
  if (!element)
    return false;
  UIElement* w = WurzelVon(*element);
  Verfolgung* v = w ? Vorhanden(*w) : nullptr;
  if (!v || !v->Gestartet() || v->Traegheit() || v->Ziel().get() != element)
    return false;
  return v->Finger1() == zeiger || (v->Fingerzahl() == 2 && v->Finger2() == zeiger);
}

graphics::Point Gesten::WegIn(const Visual* element, double x, double y) {
  if (!element)
    throw base::ArgumentNullFehler("element");
  graphics::Matrix umkehr;
  // A transform that cannot be inverted returns the input unchanged here, whereas InElement
  // reports NaN.
  if (!element->LokalZuWurzel().TryInvert(umkehr))
    return graphics::Point{x, y};
  return umkehr.Transform(x, y);
}

graphics::Point Gesten::InElement(const Visual* element, double x, double y) {
  if (!element)
    throw base::ArgumentNullFehler("element");
  // Multiplies the transforms from the element upwards, so the chain maps element coordinates to
  // those of the topmost parent; its inverse maps the given point back.
  graphics::Matrix kette = graphics::Matrix::Identity();
  Ref<Visual> halt;
  const Visual* v = element;
  for (std::int32_t n = 0; v && n < Visual::kMaxTiefe; ++n) {
    kette = kette * v->LokalZuEltern();
    // halt owns the parent that the raw pointer v refers to in the next round. Without it the
    // parent could be released while the loop still reads it.
    halt = v->VisualParent();
    v = halt.get();
  }
  graphics::Matrix umkehr;
  // A chain that flattens the element, such as a scale of 0, has no inverse. NaN marks that there
  // is no position, and ordered comparisons with it are false.
  if (!kette.TryInvert(umkehr))
    return graphics::Point{kNaN, kNaN};
  return umkehr.Transform(x, y);
}

// ---- Verfolgung ---------------------------------------------------------------------------------

Gesten::Verfolgung::Verfolgung() = default;

Gesten::Kontakt* Gesten::Verfolgung::Suche(std::uint32_t id) noexcept {
  for (auto& k : kontakte_)
    if (k.Aktiv && k.Id == id)
      return &k;
  return nullptr;
}

// One finger gives its position with distance and angle 0. Two fingers at (0,0) and (30,40) give
// the centre (15,20), distance 50 and about 53.1 degrees. A finger without a contact slot falls
// back to the last centre, or to the first finger's position if it is the second.
Gesten::Verfolgung::Lagewerte Gesten::Verfolgung::Lage() const noexcept {
  const auto punkt = [&](std::uint32_t id, graphics::Point sonst) {
    for (const auto& k : kontakte_)
      if (k.Aktiv && k.Id == id)
        return graphics::Point{k.X, k.Y};
    return sonst;
  };
  const graphics::Point p1 = punkt(finger1_, mitte_);
  if (fingerzahl_ < 2)
    return Lagewerte{p1, 0, 0};
  const graphics::Point p2 = punkt(finger2_, p1);
  const double dx = p2.X - p1.X, dy = p2.Y - p1.Y;
  return Lagewerte{graphics::Point{(p1.X + p2.X) / 2, (p1.Y + p2.Y) / 2}, std::hypot(dx, dy),
                   std::atan2(dy, dx) * 180 / std::numbers::pi};
}

// Takes the present finger position as the base of the next delta without reporting movement. If a
// finger at x 0 is joined by one at 100, the centre jumps to 50; without a new base that jump
// would move the target. With mitStart the thresholds are measured from here too.
void Gesten::Verfolgung::Bezug(bool mitStart) noexcept {
  const Lagewerte l = Lage();
  mitte_ = l.Mitte;
  abstand_ = l.Abstand;
  winkel_ = l.Winkel;
  if (mitStart) {
    startMitte_ = l.Mitte;
    startAbstand_ = l.Abstand;
    startWinkel_ = l.Winkel;
  }
}

// The mode is read from the element again, but only to see whether it has become None. Which
// channels move is decided by modes_, the copy taken at the press, so other mode changes take
// effect with the next manipulation.
bool Gesten::Verfolgung::Gueltig() const {
  const Ref<UIElement> ziel = ziel_.lock();
  return ziel && verwaltung_ && EingabeVerwaltung::Von(ziel.get()) == verwaltung_ && ziel->IsEnabled() &&
         ziel->GetValue(UIElement::ManipulationModeProperty) != ManipulationModes::None;
}

// Keeps speed only in channels whose movement and inertia are both enabled. Non-finite values
// become 0 here, while Begrenze alone would turn infinity into the full limit. Loslassen applies
// it before and after the inertia event, since handlers can change the speeds.
ManipulationGeschwindigkeit Gesten::Verfolgung::Maskiert(
    const ManipulationGeschwindigkeit& v) const noexcept {
  using M = ManipulationModes;
  const auto nimm = [](bool ja, double w, double grenze) {
    return ja && std::isfinite(w) ? Begrenze(w, grenze) : 0.0;
  };
  const bool traegesSchieben = Hat(modes_, M::TranslateInertia);
  return ManipulationGeschwindigkeit{
      nimm(traegesSchieben && Hat(modes_, M::TranslateX), v.VX, kMaxV),
      nimm(traegesSchieben && Hat(modes_, M::TranslateY), v.VY, kMaxV),
      nimm(Hat(modes_, M::Rotate) && Hat(modes_, M::RotateInertia), v.Drehgeschwindigkeit, kMaxDrehV),
      nimm(Hat(modes_, M::Scale) && Hat(modes_, M::ScaleInertia), v.Skaliergeschwindigkeit, kMaxSkalierV)};
}

// Returns to idle without raising an event. The contacts stay, since TippUndWisch still needs
// them, and the sums are reset only when Druck accepts the next candidate.
void Gesten::Verfolgung::Vergiss() noexcept {
  // Nur bei der Verwaltung abmelden, die das Ziel noch trägt; eine abgebaute ist nicht mehr da.
  if (traegheit_ && verwaltung_)
    if (const Ref<UIElement> ziel = ziel_.lock(); ziel && EingabeVerwaltung::Von(ziel.get()) == verwaltung_) {
      // The function is noexcept, so an exception leaving it would terminate the program.
      try {
        verwaltung_->EntferneTaktTeilnehmer(this);
      } catch (...) {
      }
    }
  ziel_.reset();
  zielGesetzt_ = false;
  verwaltung_ = nullptr;
  modes_ = ManipulationModes::None;
  fingerzahl_ = 0;
  finger1_ = finger2_ = 0;
  gestartet_ = traegheit_ = false;
  taktGueltig_ = false;
  leereTakte_ = 0;
  v_ = {};
  verzoegerung_ = 4;
  // Tells callers further up the stack, which remembered the old number, that their manipulation
  // is over.
  ++generation_;
}

// Expects two fingers, with id being one of them. If the first lifts, the second takes its place,
// and the new base keeps the jump of the centre out of the next delta.
void Gesten::Verfolgung::LasseFingerLos(std::uint32_t id) noexcept {
  if (id == finger1_)
    finger1_ = finger2_;
  finger2_ = 0;
  fingerzahl_ = 1;
  Bezug(false);
}

void Gesten::Verfolgung::RaeumeVerschwundene() {
  // Ein Finger, den der Host abbricht oder verliert, meldet kein Loslassen. Was die Eingabeverwaltung
  // nicht mehr kennt, wird hier still vergessen, sonst bliebe sein Platz belegt und ein wartender
  // Kandidat hinge an ihm fest.
  EingabeVerwaltung* v = verwaltung_;
  for (auto& k : kontakte_)
    if (k.Aktiv && k.ZeigerArt != ZeigerArt::Maus) {
      Ref<UIElement> e = k.Element.lock();
      EingabeVerwaltung* ev = e ? EingabeVerwaltung::Von(e.get()) : nullptr;
      if (!ev || !ev->HatZeiger(k.Id))
        k = Kontakt{};
    }
  // Only a waiting candidate is checked below. A started manipulation ends through FangVerloren
  // when its capture goes, and inertia no longer has fingers.
  if (!zielGesetzt_ || gestartet_ || traegheit_ || !v)
    return;
  if (!v->HatZeiger(finger1_)) {
    Vergiss();
    return;
  }
  if (fingerzahl_ == 2 && !v->HatZeiger(finger2_))
    LasseFingerLos(finger2_);
}

void Gesten::Verfolgung::Druck(UIElement& wurzel, PointerEventArgs& e) {
  if (e.GeaenderteTaste != ZeigerTasten::Links)
    return;
  EingabeVerwaltung* verwaltung = wurzel.Eingabeverwaltung;
  // The cleanup calls into the remembered verwaltung_, so it runs only if there is none or it is
  // the one of this root.
  if (verwaltung_ == nullptr || verwaltung_ == verwaltung)
    RaeumeVerschwundene();
  const Ref<UIElement> element = ElementAb(e.Source);
  // A repeated press of the same pointer reuses its slot; otherwise the first free one is taken.
  // With all slots in use k stays null, and this pointer gives neither tap nor swipe.
  Kontakt* k = Suche(e.ZeigerId);
  if (!k)
    for (auto& frei : kontakte_)
      if (!frei.Aktiv) {
        k = &frei;
        break;
      }
  if (k) {
    *k = Kontakt{};
    k->Element = element;
    k->StartZeit = k->LetzteZeit = e.Zeit;
    k->Id = e.ZeigerId;
    k->Aktiv = true;
    k->ZeigerArt = e.ZeigerArt;
    k->StartX = k->X = e.Position.X;
    k->StartY = k->Y = e.Position.Y;
  }
  if (!element || !verwaltung)
    return;
  // Pressing on the coasting element stops it, and the same press may then become a new candidate
  // below. A press elsewhere leaves the inertia running, and since the target stays set it starts
  // no candidate.
  if (traegheit_) {
    const Ref<UIElement> ziel = ziel_.lock();
    if (ziel && AnOderIn(element, ziel.get()))
      Abschluss(true);
  }
  if (!zielGesetzt_) {
    // The nearest element with a mode other than None decides. If it is disabled, or a mouse press
    // meets a mode without Maus, the search does not go on to its ancestors.
    Ref<UIElement> kandidat = element;
    for (std::int32_t n = 0; kandidat && n < Visual::kMaxTiefe; ++n) {
      if (kandidat->GetValue(UIElement::ManipulationModeProperty) != ManipulationModes::None)
        break;
      kandidat = RoutenElter(*kandidat);
    }
    if (kandidat) {
      const ManipulationModes m = kandidat->GetValue(UIElement::ManipulationModeProperty);
      if (m != ManipulationModes::None && kandidat->IsEnabled() &&
          (Hat(m, ManipulationModes::Maus) || e.ZeigerArt != ZeigerArt::Maus)) {
        ++generation_;
        ziel_ = kandidat;
        zielGesetzt_ = true;
        verwaltung_ = verwaltung;
        modes_ = m;
        zeigerArt_ = e.ZeigerArt;
        fingerzahl_ = 1;
        finger1_ = e.ZeigerId;
        finger2_ = 0;
        gestartet_ = false;
        summeX_ = summeY_ = drehung_ = 0;
        skalierung_ = 1;
        v_ = {};
        letzteZeit_ = e.Zeit;
        // Needs finger1_ and the contact filled in above, because Lage reads both.
        Bezug(true);
        return;
      }
    }
  }
  // A second finger joins only if neither pointer is a mouse, both belong to the same input
  // administration and the press lies in the target. Further fingers are ignored.
  if (zielGesetzt_ && !traegheit_ && fingerzahl_ == 1 && verwaltung_ == verwaltung &&
      e.ZeigerArt != ZeigerArt::Maus && zeigerArt_ != ZeigerArt::Maus && e.ZeigerId != finger1_) {
    const Ref<UIElement> ziel = ziel_.lock();
    if (!ziel || !AnOderIn(element, ziel.get()))
      return;
    finger2_ = e.ZeigerId;
    fingerzahl_ = 2;
    if (gestartet_) {
      // Fange can lead to handlers that end this manipulation. If the number is unchanged, a
      // failed capture only takes the second finger back; otherwise the fields may already belong
      // to another manipulation and are left alone.
      const std::uint64_t gen = generation_;
      if (!verwaltung_->Fange(ziel.get(), e.ZeigerId)) {
        if (gen == generation_)
          fingerzahl_ = 1;
        return;
      }
      if (gen != generation_)
        return;
      if (k)
        k->Manipuliert = true;
    }
    // Before the start the thresholds count from the two-finger centre; afterwards only the base
    // of the next delta moves.
    Bezug(!gestartet_);
  }
}

void Gesten::Verfolgung::Bewegung(PointerEventArgs& e) {
  if (Kontakt* k = Suche(e.ZeigerId)) {
    const double dx = e.Position.X - k->StartX, dy = e.Position.Y - k->StartY;
    // Keeps the largest squared distance from the press point, so a finger that wanders off and
    // comes back is no longer a tap.
    k->MaxWeg2 = std::max(k->MaxWeg2, dx * dx + dy * dy);
    // Samples with the same time keep the old speed and avoid a division by zero. 5 units in 10 ms
    // give 500 per second.
    if (e.Zeit > k->LetzteZeit) {
      const double ms = static_cast<double>(e.Zeit - k->LetzteZeit);
      k->VX = Begrenze((e.Position.X - k->X) * 1000 / ms, kMaxV);
      k->VY = Begrenze((e.Position.Y - k->Y) * 1000 / ms, kMaxV);
      k->LetzteZeit = e.Zeit;
    }
    k->X = e.Position.X;
    k->Y = e.Position.Y;
  }
  if (!zielGesetzt_ || traegheit_)
    return;
  if (e.ZeigerId != finger1_ && !(fingerzahl_ == 2 && e.ZeigerId == finger2_))
    return;
  // For a candidate Abschluss only forgets the target; once started, it also raises
  // ManipulationCompleted.
  if (!Gueltig()) {
    Abschluss(false);
    return;
  }
  const Lagewerte l = Lage();
  if (!Endlich(l.Mitte))
    return;
  if (!gestartet_) {
    const Rollhaken& haken = RollHaken();
    // If scrolling already moves the captured element with this finger, the candidate gives way
    // without an event.
    if (haken.SchiebtFinger)
      if (UIElement* fang = verwaltung_->Fang(e.ZeigerId); fang && haken.SchiebtFinger(*fang, e.ZeigerId)) {
        Vergiss();
        return;
      }
    using M = ManipulationModes;
    const double dx = l.Mitte.X - startMitte_.X, dy = l.Mitte.Y - startMitte_.Y;
    const bool x = Hat(modes_, M::TranslateX), y = Hat(modes_, M::TranslateY);
    // With both axes enabled the distance counts in any direction. With one, that axis must pass
    // the threshold and be at least as large as the other: with only TranslateY, a path of 30
    // across and 20 down makes no claim.
    bool anspruch = false;
    if (x && y)
      anspruch = dx * dx + dy * dy > kAnspruch * kAnspruch;
    else if (y)
      anspruch = std::abs(dy) > kAnspruch && std::abs(dx) <= std::abs(dy);
    else if (x)
      anspruch = std::abs(dx) > kAnspruch && std::abs(dx) >= std::abs(dy);
    // Turning is measured as the arc each finger travels around the centre, so it shares the
    // threshold with distances. 10 degrees with the fingers 200 apart is 0.1745 * 100, about 17.5
    // units.
    if (!anspruch && fingerzahl_ == 2)
      anspruch = (Hat(modes_, M::Scale) && std::abs(l.Abstand - startAbstand_) > kAnspruch) ||
                 (Hat(modes_, M::Rotate) && std::abs(Winkeldifferenz(l.Winkel, startWinkel_)) *
                                                    std::numbers::pi / 180 * l.Abstand * 0.5 >
                                                kAnspruch);
    if (!anspruch)
      return;
    // Asks the elements from the pressed one up to, but not including, the target. If one of them
    // scrolls or captures, the start is put off; the candidate stays and the next move asks again.
    if (haken.SchiebtOderFaengt) {
      const Kontakt* k = Suche(e.ZeigerId);
      const Ref<UIElement> ziel = ziel_.lock();
      Ref<UIElement> z = k ? k->Element.lock() : nullptr;
      for (std::int32_t n = 0; z && z != ziel && n < Visual::kMaxTiefe; ++n) {
        if (haken.SchiebtOderFaengt(*z, e))
          return;
        z = RoutenElter(*z);
      }
    }
    if (!Starte(e.Zeit))
      return;
  }
  // mitte_ still holds the base from the press, so the first delta contains the path up to the
  // threshold. Pressed at 100 and claimed at 112, it reports 12.
  Schritt(e.Zeit, false, l.Mitte, l.Abstand, l.Winkel);
  e.Handled = true;
}

bool Gesten::Verfolgung::Starte(std::int64_t zeit) {
  const Ref<UIElement> ziel = ziel_.lock();
  const std::uint64_t gen = generation_;
  // Capturing comes before the started event, so a failed capture ends the candidate without
  // Started or Completed.
  bool gefangen = ziel && verwaltung_->Fange(ziel.get(), finger1_);
  if (gen != generation_)
    return false;
  if (gefangen && fingerzahl_ == 2)
    gefangen = verwaltung_->Fange(ziel.get(), finger2_);
  if (gen != generation_)
    return false;
  if (!gefangen) {
    Abschluss(false);
    return false;
  }
  // Set before the event, so that a capture lost inside a handler is recognised by FangVerloren
  // and properly completed.
  gestartet_ = true;
  for (auto& k : kontakte_)
    if (k.Aktiv && (k.Id == finger1_ || (fingerzahl_ == 2 && k.Id == finger2_)))
      k.Manipuliert = true;
  ManipulationStartedEventArgs a(UIElement::ManipulationStartedEvent);
  a.ZeigerArt = zeigerArt_;
  a.Position = startMitte_;
  a.Gesamt = ManipulationDelta{};
  ziel->RaiseEvent(&a);
  if (gen != generation_)
    return false;
  if (a.Abbrechen) {
    Abschluss(false);
    return false;
  }
  if (!gestartet_)
    return false;
  // The first step follows with the same time and therefore computes no speed, so the slow path to
  // the threshold does not enter v_.
  letzteZeit_ = zeit;
  return true;
}

// Shared by finger moves and inertia. Values are absolute; the delta is their difference from the
// stored base, with disabled channels left at 0 or, for the scale, at 1.
void Gesten::Verfolgung::Schritt(std::int64_t zeit, bool traege, graphics::Point mitte, double abstand,
                                 double winkel) {
  using M = ManipulationModes;
  const double dx = Hat(modes_, M::TranslateX) ? mitte.X - mitte_.X : 0;
  const double dy = Hat(modes_, M::TranslateY) ? mitte.Y - mitte_.Y : 0;
  const bool mehr = traege || fingerzahl_ == 2;
  double verhaeltnis = mehr && Hat(modes_, M::Scale) && abstand_ > 0 ? abstand / abstand_ : 1;
  double drehung = mehr && Hat(modes_, M::Rotate) ? Winkeldifferenz(winkel, winkel_) : 0;
  if (!std::isfinite(verhaeltnis) || verhaeltnis <= 0)
    verhaeltnis = 1;
  if (!std::isfinite(drehung))
    drehung = 0;
  // The base moves on even if nothing is reported, so movement in a disabled channel does not pile
  // up.
  mitte_ = mitte;
  abstand_ = abstand;
  winkel_ = winkel;
  if (dx == 0 && dy == 0 && verhaeltnis == 1 && drehung == 0)
    return;
  summeX_ += dx;
  summeY_ += dy;
  // Scale steps multiply: 1.1 followed by 1.2 gives 1.32. The bounds keep the product away from 0
  // and infinity. Rotation is added up and may pass 360 degrees.
  skalierung_ = std::clamp(skalierung_ * verhaeltnis, 1e-6, 1e6);
  drehung_ += drehung;
  // During inertia v_ is the driving value that Takt reduces, so it is not measured again. The
  // scale speed is logarithmic: a ratio of 1.1 in 10 ms gives about 9.5 per second, and Takt
  // reverses this with exp.
  if (!traege && zeit > letzteZeit_) {
    const double k = 1000 / static_cast<double>(zeit - letzteZeit_);
    v_ = ManipulationGeschwindigkeit{Begrenze(dx * k, kMaxV), Begrenze(dy * k, kMaxV),
                                     Begrenze(drehung * k, kMaxDrehV),
                                     Begrenze(std::log(verhaeltnis) * k, kMaxSkalierV)};
    letzteZeit_ = zeit;
  }
  const Ref<UIElement> ziel = ziel_.lock();
  if (!ziel)
    return;
  ManipulationDeltaEventArgs a(UIElement::ManipulationDeltaEvent);
  a.ZeigerArt = zeigerArt_;
  a.Position = mitte;
  a.Delta = ManipulationDelta{dx, dy, verhaeltnis, drehung};
  a.Gesamt = Gesamt();
  static_cast<ManipulationGeschwindigkeit&>(a) = v_;
  a.Traege = traege;
  const std::uint64_t gen = generation_;
  ziel->RaiseEvent(&a);
  // The handler may already have ended this manipulation or caused a new one; only the one that
  // raised the event is completed.
  if (a.Abschliessen && gen == generation_ && gestartet_)
    Abschluss(traege);
}

void Gesten::Verfolgung::Abschluss(bool traege) {
  if (!zielGesetzt_)
    return;
  const Ref<UIElement> ziel = ziel_.lock();
  ManipulationCompletedEventArgs a(UIElement::ManipulationCompletedEvent);
  a.ZeigerArt = zeigerArt_;
  a.Position = mitte_;
  a.Gesamt = Gesamt();
  static_cast<ManipulationGeschwindigkeit&>(a) = v_;
  a.Traege = traege;
  const bool warGestartet = gestartet_;
  const std::uint32_t f1 = finger1_, f2 = finger2_;
  const std::int32_t zahl = fingerzahl_;
  EingabeVerwaltung* verwaltung = verwaltung_;
  // The state is cleared before captures are released and the event is raised. FangVerloren then
  // finds nothing started and does not complete a second time, and handlers meet an idle tracker.
  // Everything needed below was copied beforehand.
  Vergiss();
  if (!warGestartet || !ziel)
    return;
  if (verwaltung && EingabeVerwaltung::Von(ziel.get()) == verwaltung) {
    // Released only if the target still holds the capture, so one that another element has taken
    // over stays in place.
    if (verwaltung->Fang(f1) == ziel.get())
      verwaltung->GibFrei(ziel.get(), f1);
    if (zahl == 2 && verwaltung->Fang(f2) == ziel.get())
      verwaltung->GibFrei(ziel.get(), f2);
  }
  ziel->RaiseEvent(&a);
}

void Gesten::Verfolgung::Loslassen(PointerEventArgs& e) {
  if (!zielGesetzt_ || traegheit_)
    return;
  if (e.ZeigerId != finger1_ && !(fingerzahl_ == 2 && e.ZeigerId == finger2_))
    return;
  // Without a start no event is raised and Handled stays as it is, so the release can still become
  // a tap or swipe.
  if (!gestartet_) {
    if (fingerzahl_ == 2)
      LasseFingerLos(e.ZeigerId);
    else
      Vergiss();
    return;
  }
  e.Handled = true;
  if (fingerzahl_ == 2) {
    LasseFingerLos(e.ZeigerId);
    return;
  }
  // letzteZeit_ advances only with reported movement. A finger that rests before lifting thus
  // loses its old speed and causes no inertia.
  if (e.Zeit - letzteZeit_ > kFrischeProbe)
    v_ = {};
  const ManipulationGeschwindigkeit v = Maskiert(v_);
  if (Schnell(v)) {
    const Ref<UIElement> ziel = ziel_.lock();
    ManipulationInertiaStartingEventArgs a(UIElement::ManipulationInertiaStartingEvent);
    a.ZeigerArt = zeigerArt_;
    a.Position = mitte_;
    a.Gesamt = Gesamt();
    a.Verzoegerung = 4;
    static_cast<ManipulationGeschwindigkeit&>(a) = v;
    const std::uint64_t gen = generation_;
    if (ziel)
      ziel->RaiseEvent(&a);
    if (gen != generation_ || traegheit_)
      return;
    // Handlers may have changed speeds and deceleration, so both are limited again. Setting all
    // speeds to 0 suppresses the inertia and leads to the normal completion below.
    const ManipulationGeschwindigkeit neu = Maskiert(a);
    const double verz = std::isfinite(a.Verzoegerung) ? std::clamp(a.Verzoegerung, 0.1, 100.0) : 4.0;
    if (Schnell(neu) && Gueltig()) {
      v_ = neu;
      verzoegerung_ = verz;
      traegheit_ = true;
      taktZeit_ = e.Zeit;
      taktGueltig_ = true;
      leereTakte_ = 0;
      fingerzahl_ = 0;
      // The inertia state is complete before registration, so a tick finds valid values.
      // shared_from_this requires the tracker to be held by a shared pointer, as Hole does.
      verwaltung_->MeldeAnimation(std::static_pointer_cast<Verfolgung>(shared_from_this()));
      return;
    }
  }
  Abschluss(false);
}

// Returns whether the inertia goes on. Each tick moves the target by the present speed and then
// lowers that speed.
bool Gesten::Verfolgung::Takt(std::int64_t zeit) {
  if (!traegheit_ || !taktGueltig_)
    return false;
  if (!Gueltig()) {
    Abschluss(true);
    return false;
  }
  // A clock running backwards counts as 0, and a pause of 2 s moves the target only by 0.1 s
  // worth, so it does not leap.
  const double dt = std::clamp(static_cast<double>(zeit - taktZeit_) / 1000, 0.0, 0.1);
  if (dt == 0) {
    if (++leereTakte_ <= kLeereTakte)
      return true;
    Abschluss(true);
    return false;
  }
  leereTakte_ = 0;
  taktZeit_ = zeit;
  const std::uint64_t gen = generation_;
  Schritt(zeit, true, graphics::Point{mitte_.X + v_.VX * dt, mitte_.Y + v_.VY * dt},
          abstand_ * std::exp(v_.Skaliergeschwindigkeit * dt), winkel_ + v_.Drehgeschwindigkeit * dt);
  // The delta handler may have ended the inertia or replaced the manipulation; its speed must then
  // not be reduced here.
  if (!traegheit_ || gen != generation_)
    return traegheit_;
  // The exponential makes the decay independent of tick length: two ticks of 8 ms slow as much as
  // one of 16 ms. With a deceleration of 4, 1000 drops to about 938 after 16 ms.
  const double abfall = std::exp(-verzoegerung_ * dt);
  v_.VX *= abfall;
  v_.VY *= abfall;
  v_.Drehgeschwindigkeit *= abfall;
  v_.Skaliergeschwindigkeit *= abfall;
  if (Schnell(v_))
    return true;
  Abschluss(true);
  return false;
}

// A capture lost during inertia does not matter, since no finger drives the target any more.
void Gesten::Verfolgung::FangVerloren(UIElement& element, PointerEventArgs& e) {
  if (!gestartet_ || traegheit_ || ziel_.lock().get() != &element)
    return;
  if (e.ZeigerId == finger1_ || (fingerzahl_ == 2 && e.ZeigerId == finger2_))
    Abschluss(false);
}

void Gesten::Verfolgung::TippUndWisch(UIElement& wurzel, PointerEventArgs& e) {
  Kontakt* platz = Suche(e.ZeigerId);
  if (!platz)
    return;
  // Works on a copy and frees the slot at once, so that no early return leaves it occupied and
  // handlers see it as free.
  const Kontakt k = *platz;
  *platz = Kontakt{};
  if (e.GeaenderteTaste != ZeigerTasten::Links || k.Manipuliert)
    return;
  const Ref<UIElement> element = k.Element.lock();
  if (!element || EingabeVerwaltung::Von(element.get()) != wurzel.Eingabeverwaltung)
    return;
  // The largest distance decides, not the end point. For pointers other than the mouse the
  // duration is limited too; Handled does not prevent a tap.
  if (k.MaxWeg2 <= kTippWeg2) {
    if (k.ZeigerArt != ZeigerArt::Maus && e.Zeit - k.StartZeit >= kTippDauer)
      return;
    TappedEventArgs a(UIElement::TappedEvent);
    a.ZeigerArt = k.ZeigerArt;
    a.Position = graphics::Point{k.StartX, k.StartY};
    const double tx = k.StartX - tippPunkt_.X, ty = k.StartY - tippPunkt_.Y;
    // The time runs from the release of the first tap to the press of the second. The second
    // raises DoubleTapped instead of Tapped and clears the memory, so a quick third one counts as
    // a first tap again.
    if (tippElement_.lock() == element && k.StartZeit - tippZeit_ <= kDoppelFrist &&
        tx * tx + ty * ty <= kDoppelWeg2) {
      tippElement_.reset();
      a.SetzeEreignis(UIElement::DoubleTappedEvent);
    } else {
      tippElement_ = element;
      tippPunkt_ = a.Position;
      tippZeit_ = e.Zeit;
    }
    element->RaiseEvent(&a);
    return;
  }
  if (e.Handled || k.ZeigerArt == ZeigerArt::Maus)
    return;
  // After a rest before lifting, the last speed is out of date and counts as 0, which normally
  // fails the speed threshold.
  const bool frisch = e.Zeit - k.LetzteZeit <= kFrischeProbe;
  const double vx = frisch ? k.VX : 0, vy = frisch ? k.VY : 0;
  if (vx * vx + vy * vy < kWischGeschwindigkeit2)
    return;
  const double dx = e.Position.X - k.StartX, dy = e.Position.Y - k.StartY;
  GewischtEventArgs a(UIElement::GewischtEvent);
  // The direction comes from the whole path, not the final speed, and a tie goes to the
  // horizontal: -80 across and 30 down is Links.
  a.Richtung = std::abs(dx) >= std::abs(dy) ? (dx < 0 ? Wischrichtung::Links : Wischrichtung::Rechts)
                                            : (dy < 0 ? Wischrichtung::Hoch : Wischrichtung::Runter);
  a.ZeigerArt = k.ZeigerArt;
  a.VX = vx;
  a.VY = vy;
  a.StartX = k.StartX;
  a.StartY = k.StartY;
  element->RaiseEvent(&a);
}

// ---- ManipulationModes --------------------------------------------------------------------------

std::string_view MitgliedsName(ManipulationModes w) noexcept {
  switch (w) {
    case ManipulationModes::None:
      return "None";
    case ManipulationModes::TranslateX:
      return "TranslateX";
    case ManipulationModes::TranslateY:
      return "TranslateY";
    case ManipulationModes::Rotate:
      return "Rotate";
    case ManipulationModes::Scale:
      return "Scale";
    case ManipulationModes::TranslateInertia:
      return "TranslateInertia";
    case ManipulationModes::RotateInertia:
      return "RotateInertia";
    case ManipulationModes::ScaleInertia:
      return "ScaleInertia";
    case ManipulationModes::All:
      return "All";
    case ManipulationModes::Maus:
      return "Maus";
  }
  // Reached by combinations without a name of their own, such as TranslateX with TranslateY; the
  // view is then empty.
  return {};
}

}  // namespace velmor::ui

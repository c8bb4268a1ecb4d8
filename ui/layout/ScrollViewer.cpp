/*
 * Wheel, finger, scroll bars, glide and bring-into-view requests all end in ScrolleZu, which
 * clamps the target and either stores it or hands it to content that scrolls itself. The new
 * offset takes visible effect in ArrangeOverride, which also sets viewport and extent, clamps once
 * more, drives the bars and finally reports changes through ScrollChanged. Clamping between two
 * layouts therefore works with the sizes of the last arrangement. A finger passes through Druck,
 * Bewegung and Loslassen, which share the tracking fields, and a fast release leaves the remaining
 * movement to Takt. Class handlers are static and get their instance from the sender.
 */
#include "ui/layout/ScrollViewer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "graphics/PathGeometry.h"
#include "ui/core/AutomationPeer.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/EventManager.h"
#include "ui/core/Gesten.h"
#include "ui/core/IVerwerfbar.h"
#include "ui/layout/Bildlaufleisten.h"

namespace velmor::ui {

namespace {

// Passed to ScrolleZu for the axis that is to stay where it is; a vertical bar changes only y this
// way.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kUnendlich = std::numeric_limits<double>::infinity();

// Zwei NaN gelten als gleich: ein Versatz, der NaN bleibt, ist keine Änderung.
bool Gleich(double a, double b) noexcept {
  return a == b || (std::isnan(a) && std::isnan(b));
}

// Turns NaN, infinities and negative values into 0, so sizes and offsets supplied by
// self-scrolling content can enter the clamping arithmetic.
double Sauber(double w) noexcept {
  return std::isfinite(w) && w > 0 ? w : 0;
}

// InSicht uses this to drop a box that a transform has made infinite or NaN before it can
// influence an offset.
bool Endlich(const graphics::Rect& r) noexcept {
  return std::isfinite(r.X) && std::isfinite(r.Y) && std::isfinite(r.Width) && std::isfinite(r.Height);
}

// Wie tief Weiterleitungen von RequestBringIntoView auf diesem Thread gerade geschachtelt sind.
thread_local std::int32_t weiterleitungen = 0;

}  // namespace

// The local static gives the class a single Typ object. Bewegung relies on that, because it
// recognises nested areas by comparing the address of this object.
const Typ& ScrollViewer::KlassenTyp() {
  static const Typ t("ScrollViewer", &FrameworkElement::KlassenTyp(), &ScrollViewer::Einrichten);
  return t;
}

// Returns a reference so that the hook can be assigned from outside. While it is empty,
// OnCreateAutomationPeer returns null.
ScrollViewer::Peerbauer& ScrollViewer::PeerHaken() {
  static Peerbauer haken;
  return haken;
}

void ScrollViewer::Einrichten() {
  // Both properties share this registration. A change invalidates measure rather than arrange,
  // because Disabled decides whether the content is measured with a limit or with infinity on that
  // axis. Validation admits the underlying values 0 to 3.
  const auto sichtbarkeit = [](const char* name, ScrollBarVisibility standard) {
    return VelmorProperty<>::Register<ScrollViewer, ScrollBarVisibility>(
        name,
        PropertyMetadata<ScrollBarVisibility>{
            .DefaultValue = standard,
            .Changed = [](VelmorObject& o, const ScrollBarVisibility&,
                          const ScrollBarVisibility&) { static_cast<UIElement&>(o).InvalidateMeasure(); },
            .Validate = [](const ScrollBarVisibility& w) { return static_cast<std::uint8_t>(w) < 4; }});
  };
  HorizontalScrollBarVisibilityProperty =
      sichtbarkeit("HorizontalScrollBarVisibility", ScrollBarVisibility::Disabled);
  VerticalScrollBarVisibilityProperty =
      sichtbarkeit("VerticalScrollBarVisibility", ScrollBarVisibility::Visible);
  const Typ* t = &KlassenTyp();
  ScrollChangedEvent =
      EventManager::Register<ScrollChangedEventArgs>("ScrollChanged", RoutingStrategy::Bubble, t);

  EventManager::RegisterClassHandler(t, UIElement::PointerWheelChangedEvent,
                                     RoutedEventHandler<PointerWheelEventArgs>(&ScrollViewer::Rad));
  EventManager::RegisterClassHandler(
      t, FrameworkElement::RequestBringIntoViewEvent,
      RoutedEventHandler<RequestBringIntoViewEventArgs>(&ScrollViewer::InSicht));
  EventManager::RegisterClassHandler(t, UIElement::PointerPressedEvent,
                                     RoutedEventHandler<PointerEventArgs>(&ScrollViewer::Druck), true);
  // Movement is handled in the preview phase, where an outer area is reached before the areas
  // nested in it. Bewegung therefore has to look for an inner candidate itself before it takes the
  // finger.
  EventManager::RegisterClassHandler(t, UIElement::PreviewPointerMovedEvent,
                                     RoutedEventHandler<PointerEventArgs>(&ScrollViewer::Bewegung), true);
  EventManager::RegisterClassHandler(t, UIElement::PointerReleasedEvent,
                                     RoutedEventHandler<PointerEventArgs>(&ScrollViewer::Loslassen), true);
  EventManager::RegisterClassHandler(t, UIElement::PointerCaptureLostEvent,
                                     RoutedEventHandler<PointerEventArgs>(&ScrollViewer::FangVerloren), true);

  // Die Gesten fragen, bevor sie einen Finger übernehmen.
  Gesten::Rollhaken& haken = Gesten::RollHaken();
  // Both hooks accept any element: the cast yields null for one that is not a ScrollViewer, and
  // the answer is then false.
  haken.SchiebtFinger = [](UIElement& element, std::uint32_t zeiger) {
    const auto* s = dynamic_cast<const ScrollViewer*>(&element);
    return s && s->SchiebtFinger(zeiger);
  };
  haken.SchiebtOderFaengt = [](UIElement& element, const PointerEventArgs& e) {
    const auto* s = dynamic_cast<const ScrollViewer*>(&element);
    return s && s->SchiebtOderFaengt(e);
  };
}

ScrollViewer::ScrollViewer() {
  AutomationDaten().SetRolle(AutomationRolle::Bildlaufbereich);
}

// Defaulted here and not in the header, because destroying the unique_ptr members needs the
// complete IVerwerfbar type, which the header only declares.
ScrollViewer::~ScrollViewer() = default;

Ref<AutomationPeer> ScrollViewer::OnCreateAutomationPeer() {
  const Peerbauer& bauer = PeerHaken();
  return bauer ? bauer(*this) : nullptr;
}

// ---- Inhalt und Versatz ---------------------------------------------------------------------------

IScrollInhalt* ScrollViewer::Selbstrollend() const noexcept {
  // Null both without content and with ordinary content, so callers that treat the two differently
  // must also test inhalt_.
  return dynamic_cast<IScrollInhalt*>(inhalt_.get());
}

void ScrollViewer::SetContent(const Ref<UIElement>& inhalt) {
  PruefeZugriff();
  if (inhalt == inhalt_)
    return;
  // Vorn eingefügt bleiben die Leisten hinter dem Inhalt und werden über ihm gezeichnet.
  if (inhalt)
    InsertVisualChild(0, inhalt);
  // The member is switched before the old element is removed, so code that runs during the removal
  // already sees the new content.
  const Ref<UIElement> alt = std::exchange(inhalt_, inhalt);
  eigenX_ = eigenY_ = 0;
  // The destructor requests the new measure after the old element has been removed, and also when
  // that removal throws.
  struct Ungueltig {
    ScrollViewer& s;
    ~Ungueltig() { s.InvalidateMeasure(); }
  } ungueltig{*this};
  if (alt)
    RemoveVisualChild(alt);
}

graphics::Point ScrollViewer::Offset() const {
  if (const IScrollInhalt* s = Selbstrollend()) {
    const graphics::Point p = s->Offset();
    return {Sauber(p.X), Sauber(p.Y)};
  }
  return {eigenX_, eigenY_};
}

// With extent 500 and viewport 200 the range is 0 to 300: 350 becomes 300, -20 becomes 0, and NaN
// returns the current value. The inner max keeps the upper bound at 0 when the content is smaller
// than the viewport; std::clamp requires a lower bound that does not exceed the upper one.
graphics::Point ScrollViewer::Klemme(double x, double y, graphics::Point aktuell) const noexcept {
  const auto achse = [](double w, double jetzt, double ausdehnung, double sicht) {
    return std::isnan(w) ? jetzt : std::clamp(w, 0.0, std::max(0.0, ausdehnung - sicht));
  };
  return {achse(x, aktuell.X, ausdehnungB_, sichtB_), achse(y, aktuell.Y, ausdehnungH_, sichtH_)};
}

// No event is raised here. ScrollChanged follows from the next ArrangeOverride, so several calls
// before it are reported as one combined change.
void ScrollViewer::ScrolleZu(double x, double y) {
  PruefeZugriff();
  const graphics::Point p = Klemme(x, y, Offset());
  if (IScrollInhalt* s = Selbstrollend()) {
    // The content now owns the offset; eigenX_ and eigenY_ stay untouched and Offset() reads the
    // value back from it.
    s->SetOffset(p);
    return;
  }
  if (Gleich(p.X, eigenX_) && Gleich(p.Y, eigenY_))
    return;
  eigenX_ = p.X;
  eigenY_ = p.Y;
  // Gewöhnlicher Inhalt wird nur verschoben: neu angeordnet, nie neu gemessen.
  InvalidateArrange();
}

void ScrollViewer::ScrolleUm(double dx, double dy) {
  const graphics::Point o = Offset();
  ScrolleZu(o.X + dx, o.Y + dy);
}

// Moves as little as possible. With viewport height 200 and offset 0, a box at y 250 with height
// 30 gives 280 - 200 = 80. At offset 100 a box at y 50 gives 50. The final min lets the left or
// top edge win when both edges cannot fit.
void ScrollViewer::ScrollIntoView(double x, double y, double breite, double hoehe) {
  graphics::Point o = Offset();
  if (o.X + sichtB_ < x + breite)
    o.X = x + breite - sichtB_;
  if (o.Y + sichtH_ < y + hoehe)
    o.Y = y + hoehe - sichtH_;
  ScrolleZu(std::min(x, o.X), std::min(y, o.Y));
}

// ---- Layout ---------------------------------------------------------------------------------------

graphics::Size ScrollViewer::MeasureOverride(double breite, double hoehe) {
  // Bars do not add to the returned size. They are still null before the first arrangement that
  // needs them, since FuehreLeisten creates them.
  for (const Ref<UIElement>* leiste : {&senkrecht_, &waagrecht_})
    if (*leiste)
      (*leiste)->Measure(breite, hoehe);
  if (!inhalt_)
    return {0, 0};
  if (Selbstrollend())
    inhalt_->Measure(breite, hoehe);
  else
    inhalt_->Measure(HorizontalScrollBarVisibility() == ScrollBarVisibility::Disabled ? breite : kUnendlich,
                     VerticalScrollBarVisibility() == ScrollBarVisibility::Disabled ? hoehe : kUnendlich);
  const graphics::Size d = inhalt_->Bedarf();
  // The result never exceeds the available space; with infinite space it is the full size the
  // content asks for.
  return {std::min(d.Width, breite), std::min(d.Height, hoehe)};
}

// The order matters: the viewport is needed for the extent, both for clamping, and the clamped
// offset for the bars and the report.
graphics::Size ScrollViewer::ArrangeOverride(double breite, double hoehe) {
  sichtB_ = breite;
  sichtH_ = hoehe;
  // The clip geometry is rebuilt only when the size differs from the last one, so arranging for a
  // mere scroll step reuses it.
  if (!beschnitt_ || beschnitt_->Width != breite || beschnitt_->Height != hoehe) {
    SetClip(graphics::PathGeometry::Rectangle(0, 0, breite, hoehe));
    beschnitt_ = graphics::Size{breite, hoehe};
  }
  if (IScrollInhalt* s = Selbstrollend()) {
    // Remembers the offset in force while the content is arranged. InSicht needs exactly this one,
    // because Offset() may already have moved on before the next arrangement.
    const graphics::Point vorher = Offset();
    angeordnetX_ = vorher.X;
    angeordnetY_ = vorher.Y;
    inhalt_->Arrange(0, 0, breite, hoehe);
    // Read after Arrange, so an extent that the content settles during its own arrangement is
    // already included.
    const graphics::Size a = s->ExtentSize();
    ausdehnungB_ = Sauber(a.Width);
    ausdehnungH_ = Sauber(a.Height);
    // Compares the raw offset, not the cleaned one, so a negative or infinite value is written
    // back corrected. If the extent shrinks from 900 to 500 with viewport 200, an offset of 600
    // becomes 300. NaN counts as unchanged and is not written.
    const graphics::Point jetzt = s->Offset();
    const graphics::Point p = Klemme(jetzt.X, jetzt.Y, jetzt);
    if (!Gleich(p.X, jetzt.X) || !Gleich(p.Y, jetzt.Y))
      s->SetOffset(p);
  } else if (inhalt_) {
    const graphics::Size d = inhalt_->Bedarf();
    // A disabled axis gets exactly the viewport as its extent, which leaves 0 as its only valid
    // offset. On the other axes the content is at least as large as the viewport and fills it.
    ausdehnungB_ =
        HorizontalScrollBarVisibility() != ScrollBarVisibility::Disabled ? std::max(d.Width, breite) : breite;
    ausdehnungH_ =
        VerticalScrollBarVisibility() != ScrollBarVisibility::Disabled ? std::max(d.Height, hoehe) : hoehe;
    // Content or viewport may have changed size since ScrolleZu, so the stored offset is clamped
    // again before it positions the content.
    const graphics::Point p = Klemme(eigenX_, eigenY_, {eigenX_, eigenY_});
    eigenX_ = p.X;
    eigenY_ = p.Y;
    inhalt_->Arrange(-eigenX_, -eigenY_, ausdehnungB_, ausdehnungH_);
  } else {
    ausdehnungB_ = ausdehnungH_ = 0;
  }
  FuehreLeisten(breite, hoehe);
  MeldeAenderung();
  return {breite, hoehe};
}

Ref<UIElement> ScrollViewer::NeueLeiste(Orientation richtung) {
  // The callback holds only a weak reference: the viewer owns the bar, and a strong one could keep
  // both alive in a cycle. A call after the viewer is gone does nothing.
  const std::weak_ptr<ScrollViewer> selbst = std::static_pointer_cast<ScrollViewer>(shared_from_this());
  std::unique_ptr<IVerwerfbar>& abo = richtung == Orientation::Vertical ? aboSenkrecht_ : aboWaagrecht_;
  Ref<UIElement> leiste = Bildlaufleisten::NeueLeiste(
      richtung,
      [selbst, richtung](double wert) {
        const auto s = selbst.lock();
        if (!s || s->leistenSchreiben_)
          return;
        if (richtung == Orientation::Vertical)
          s->ScrolleZu(kNaN, wert);
        else
          s->ScrolleZu(wert, kNaN);
      },
      abo);
  if (leiste)
    AddVisualChild(leiste);
  return leiste;
}

// Runs during arrange, after extent and offset are final. Auto shows a bar only when the extent is
// strictly larger than the viewport; equal sizes need none.
void ScrollViewer::FuehreLeisten(double breite, double hoehe) {
  const auto noetig = [](ScrollBarVisibility v, double ausdehnung, double sicht) {
    return v == ScrollBarVisibility::Visible || (v == ScrollBarVisibility::Auto && ausdehnung > sicht);
  };
  const bool senkrecht = noetig(VerticalScrollBarVisibility(), ausdehnungH_, sichtH_);
  const bool waagrecht = noetig(HorizontalScrollBarVisibility(), ausdehnungB_, sichtB_);
  const auto zeige = [&](Ref<UIElement>& leiste, bool gebraucht, Orientation richtung) -> UIElement* {
    if (!gebraucht) {
      if (leiste)
        leiste->SetVisibility(Visibility::Collapsed);
      return nullptr;
    }
    if (!leiste)
      leiste = NeueLeiste(richtung);
    if (!leiste)
      return nullptr;
    leiste->SetVisibility(Visibility::Visible);
    // Measured here as well, because a bar just created or shown again may have no valid size from
    // MeasureOverride, and its Bedarf is read below.
    leiste->Measure(breite, hoehe);
    return leiste.get();
  };
  UIElement* s = zeige(senkrecht_, senkrecht, Orientation::Vertical);
  UIElement* w = zeige(waagrecht_, waagrecht, Orientation::Horizontal);
  if (!s && !w)
    return;
  {
    // Die Wertänderungen, die das Schreiben auslöst, rollen nicht zurück.
    leistenSchreiben_ = true;
    // Resets the flag on every exit, including an exception. If it stayed true, the callback in
    // NeueLeiste would ignore every later movement of the bars.
    struct Ende {
      bool& flagge;
      ~Ende() { flagge = false; }
    } ende{leistenSchreiben_};
    const graphics::Point o = Offset();
    if (s)
      Bildlaufleisten::Fuehre(*s, ausdehnungH_, sichtH_, o.Y);
    if (w)
      Bildlaufleisten::Fuehre(*w, ausdehnungB_, sichtB_, o.X);
  }
  // A missing bar counts as 0, and two visible bars leave the corner free. In 300 x 200 with bars
  // 12 thick, the vertical one stands at x 288 with height 188 and the horizontal one at y 188
  // with width 288.
  const double v = s ? s->Bedarf().Width : 0;
  const double hb = w ? w->Bedarf().Height : 0;
  if (s)
    s->Arrange(std::max(0.0, breite - v), 0, v, std::max(0.0, hoehe - hb));
  if (w)
    w->Arrange(0, std::max(0.0, hoehe - hb), std::max(0.0, breite - v), hb);
}

// Compares offset, extent and viewport with the last reported state and stays silent if all six
// match. That state starts at zero, so the first report carries the full values as its changes.
void ScrollViewer::MeldeAenderung() {
  const graphics::Point o = Offset();
  const double neu[6] = {o.X, o.Y, ausdehnungB_, ausdehnungH_, sichtB_, sichtH_};
  bool gleich = true;
  for (int i = 0; i < 6; ++i)
    gleich = gleich && Gleich(neu[i], gemeldet_[i]);
  if (gleich)
    return;
  double d[6];
  for (int i = 0; i < 6; ++i) {
    d[i] = neu[i] - gemeldet_[i];
    // Stored before the event is raised, so a handler that causes another arrangement is compared
    // with the new state and does not receive the same change twice.
    gemeldet_[i] = neu[i];
  }
  // Uses the shared argument object if the loan succeeds and a local one otherwise. Every value is
  // assigned below, so numbers from an earlier event cannot remain in a reused object.
  GeteilteArgumente<ScrollChangedEventArgs>::Leihe geteilt(argumente_, ScrollChangedEvent);
  ScrollChangedEventArgs eigene(ScrollChangedEvent);
  ScrollChangedEventArgs* a = geteilt ? geteilt.get() : &eigene;
  a->HorizontalOffset = neu[0], a->VerticalOffset = neu[1];
  a->ExtentWidth = neu[2], a->ExtentHeight = neu[3];
  a->ViewportWidth = neu[4], a->ViewportHeight = neu[5];
  a->HorizontalChange = d[0], a->VerticalChange = d[1];
  a->ExtentWidthChange = d[2], a->ExtentHeightChange = d[3];
  a->ViewportWidthChange = d[4], a->ViewportHeightChange = d[5];
  RaiseEvent(a);
}

// ---- Rad und Sichtbarmachen -----------------------------------------------------------------------

void ScrollViewer::Rad(VelmorObject& sender, PointerWheelEventArgs& e) {
  auto& s = static_cast<ScrollViewer&>(sender);
  // A positive RadY scrolls towards the top: one notch gives y = -48. With Shift the same notch
  // moves x by -48 instead, unless the wheel reports a horizontal part of its own.
  double x = e.RadX * kRaste, y = e.RadY * -kRaste;
  if ((static_cast<std::uint8_t>(e.Modifikatoren) & static_cast<std::uint8_t>(ModifierKeys::Shift)) &&
      e.RadX == 0) {
    x = e.RadY * -kRaste;
    y = 0;
  }
  // The comparison reads the offset immediately after scrolling. Self-scrolling content must
  // therefore return the new value from Offset() straight after SetOffset, or the wheel event also
  // goes on to the outer area.
  const graphics::Point vor = s.Offset();
  s.ScrolleUm(x, y);
  const graphics::Point nach = s.Offset();
  // Ein Bereich, der sich nicht bewegt, lässt das Rad zum äusseren weiter.
  if (!Gleich(vor.X, nach.X) || !Gleich(vor.Y, nach.Y))
    e.Handled = true;
}

void ScrollViewer::InSicht(VelmorObject& sender, RequestBringIntoViewEventArgs& e) {
  auto& s = static_cast<ScrollViewer&>(sender);
  const Ref<FrameworkElement>& ziel = e.TargetObject;
  // A request whose target is this area concerns the outer ones. This also keeps the request
  // forwarded below from being handled again by its own sender.
  if (!s.inhalt_ || !ziel || ziel.get() == &s)
    return;
  bool darunter = false;
  Ref<Visual> v = ziel;
  // Only targets inside the content count; a scroll bar is a child of the viewer too, but has no
  // place in content coordinates. The step limit bounds the walk.
  for (std::int32_t n = 0; v && n <= kMaxTiefe; ++n) {
    if (v == s.inhalt_) {
      darunter = true;
      break;
    }
    v = v->VisualParent();
  }
  if (!darunter)
    return;
  graphics::Matrix zurueck;
  if (!s.inhalt_->LokalZuWurzel().TryInvert(zurueck))
    return;
  // Goes from the target to the root and back into the content. Since ordinary content is itself
  // shifted by the offset, the shift cancels out and the box is already in scroll coordinates.
  graphics::Rect box = Transformiere(ziel->LokalZuWurzel() * zurueck, e.TargetRect);
  if (!Endlich(box))
    return;
  // Self-scrolling content stands still in the viewport, so the box is relative to its visible
  // part. A row seen at y 150 after an arrangement at offset 400 lies at 550.
  if (s.Selbstrollend()) {
    box.X += s.angeordnetX_;
    box.Y += s.angeordnetY_;
  }
  s.ScrollIntoView(box.X, box.Y, box.Width, box.Height);
  e.Handled = true;

  // Äussere Bereiche rollen mit: die Bitte kommt nun vom Bereich selbst, in seinen Koordinaten.
  if (weiterleitungen >= kMaxWeiterleitung)
    return;
  // Raising the event can enter this handler again for an outer area. The counter limits that
  // nesting per thread, and the destructor takes the step back even if a handler throws.
  ++weiterleitungen;
  struct Tiefe {
    ~Tiefe() { --weiterleitungen; }
  } tiefe;
  // Read after scrolling, so outer areas get the place the box is about to take: y 250 at the new
  // offset 80 becomes 170 within this area.
  const graphics::Point o = s.Offset();
  RequestBringIntoViewEventArgs weiter(FrameworkElement::RequestBringIntoViewEvent,
                                       std::static_pointer_cast<FrameworkElement>(s.shared_from_this()),
                                       graphics::Rect{box.X - o.X, box.Y - o.Y, box.Width, box.Height});
  s.RaiseEvent(&weiter);
}

// ---- Finger ---------------------------------------------------------------------------------------

bool ScrollViewer::KannBewegen(double dx, double dy) const {
  const graphics::Point o = Offset();
  const auto achse = [](double d, double versatz, double ausdehnung, double sicht) {
    // The content moves against the finger: a negative path needs room towards the end, a positive
    // one needs an offset above 0. At offset 0 with extent 500 and viewport 200, -9 qualifies,
    // while 9 and exactly -8 do not.
    return (d < -kSchwelle && versatz < ausdehnung - sicht) || (d > kSchwelle && versatz > 0);
  };
  return (HorizontalScrollBarVisibility() != ScrollBarVisibility::Disabled &&
          achse(dx, o.X, ausdehnungB_, sichtB_)) ||
         (VerticalScrollBarVisibility() != ScrollBarVisibility::Disabled &&
          achse(dy, o.Y, ausdehnungH_, sichtH_));
}

bool ScrollViewer::SchiebtOderFaengt(const PointerEventArgs& e) const {
  return verfolgt_ && e.ZeigerId == finger_ &&
         (gefangen_ || KannBewegen(e.Position.X - startX_, e.Position.Y - startY_));
}

bool ScrollViewer::SchiebtFinger(std::uint32_t zeiger) const noexcept {
  return verfolgt_ && gefangen_ && zeiger == finger_;
}

// Walks from the source up to this area. Druck ignores a press on a bar, so dragging the bar does
// not also push the content.
bool ScrollViewer::AufLeiste(const Ref<VelmorObject>& quelle) const {
  Ref<Visual> v = std::dynamic_pointer_cast<Visual>(quelle);
  for (std::int32_t n = 0; v && v.get() != this && n < kMaxTiefe; ++n) {
    if ((senkrecht_ && v == senkrecht_) || (waagrecht_ && v == waagrecht_))
      return true;
    v = v->VisualParent();
  }
  return false;
}

void ScrollViewer::Druck(VelmorObject& sender, PointerEventArgs& e) {
  auto& s = static_cast<ScrollViewer&>(sender);
  // A second finger is ignored while one is pushing. Before that point a new press simply replaces
  // the tracked finger.
  if (e.ZeigerArt != ZeigerArt::Touch || (s.verfolgt_ && s.gefangen_) || s.AufLeiste(e.Source))
    return;
  // Any accepted touch stops a running glide, even if the finger never moves afterwards.
  s.BeendeGleiten();
  s.verfolgt_ = true;
  s.gefangen_ = false;
  s.finger_ = e.ZeigerId;
  s.startX_ = s.probeX_ = e.Position.X;
  s.startY_ = s.probeY_ = e.Position.Y;
  const graphics::Point o = s.Offset();
  s.startVersatzX_ = o.X;
  s.startVersatzY_ = o.Y;
  s.probeZeit_ = e.Zeit;
  s.vx_ = s.vy_ = 0;
}

void ScrollViewer::Bewegung(VelmorObject& sender, PointerEventArgs& e) {
  auto& s = static_cast<ScrollViewer&>(sender);
  if (e.ZeigerArt != ZeigerArt::Touch || !s.verfolgt_ || e.ZeigerId != s.finger_)
    return;
  const double dx = e.Position.X - s.startX_, dy = e.Position.Y - s.startY_;
  if (!std::isfinite(dx) || !std::isfinite(dy))
    return;
  if (!s.gefangen_) {
    // Tracking continues after this return. The next movement is again measured from the press
    // point, so small steps add up to the threshold.
    if (!s.KannBewegen(dx, dy))
      return;
    // Ein innerer Bereich, der sich bewegen kann, geht vor: der Tunnel kommt hier zuerst an.
    Ref<Visual> v = std::dynamic_pointer_cast<Visual>(e.Source);
    for (std::int32_t n = 0; v && v.get() != &s && n < kMaxTiefe; ++n) {
      // The exact type comparison is what makes the static_cast from Visual valid; it must stay in
      // front of it.
      if (&v->TypVon() == &KlassenTyp() && static_cast<const ScrollViewer&>(*v).SchiebtOderFaengt(e))
        return;
      v = v->VisualParent();
    }
    EingabeVerwaltung* verwaltung = EingabeVerwaltung::Von(&s);
    if (!verwaltung)
      return;
    // If another element holds the finger and a gesture is already manipulating it, that gesture
    // keeps it. Otherwise the capture is requested for this area.
    if (UIElement* fang = verwaltung->Fang(e.ZeigerId);
        fang && fang != &s && Gesten::Manipuliert(fang, e.ZeigerId))
      return;
    if (!verwaltung->Fange(&s, e.ZeigerId))
      return;
    // Set only after the capture has succeeded. After a refusal the finger stays tracked and the
    // next movement tries again.
    s.gefangen_ = true;
  }
  // Samples without elapsed time are skipped, which avoids a division by zero. The factor turns
  // milliseconds into seconds and reverses the direction: 10 units upwards in 16 ms give 625 units
  // per second.
  if (e.Zeit > s.probeZeit_) {
    const double dt = static_cast<double>(e.Zeit - s.probeZeit_);
    const auto grenze = [](double w) {
      return std::isnan(w) ? 0.0 : std::clamp(w, -kMaxGeschwindigkeit, kMaxGeschwindigkeit);
    };
    s.vx_ = grenze((e.Position.X - s.probeX_) * -1000 / dt);
    s.vy_ = grenze((e.Position.Y - s.probeY_) * -1000 / dt);
    s.probeX_ = e.Position.X;
    s.probeY_ = e.Position.Y;
    s.probeZeit_ = e.Zeit;
  }
  // Computed from the press, not added up step by step, so clamping loses nothing. From offset 50
  // a path of 80 ends at 0, and the content moves again only once the path falls below 50.
  s.ScrolleZu(s.startVersatzX_ - dx, s.startVersatzY_ - dy);
  e.Handled = true;
}

void ScrollViewer::Loslassen(VelmorObject& sender, PointerEventArgs& e) {
  auto& s = static_cast<ScrollViewer&>(sender);
  if (e.ZeigerArt != ZeigerArt::Touch || !s.verfolgt_ || e.ZeigerId != s.finger_)
    return;
  // Both flags are cleared before anything else, so a later loss of capture for this finger finds
  // nothing to end.
  const bool gefangen = std::exchange(s.gefangen_, false);
  s.verfolgt_ = false;
  if (!gefangen)
    return;
  e.Handled = true;
  // A finger that rested before lifting must not fling the content with the speed of its last
  // movement.
  if (e.Zeit - s.probeZeit_ > kRuhe)
    s.vx_ = s.vy_ = 0;
  if (std::max(std::abs(s.vx_), std::abs(s.vy_)) < kMinGeschwindigkeit)
    return;
  EingabeVerwaltung* verwaltung = EingabeVerwaltung::Von(&s);
  if (!verwaltung)
    return;
  // All glide fields are set before the registration, because Takt returns false without gleitet_
  // and letzterTakt_, and zero if the manager differs.
  s.taktVerwaltung_ = verwaltung;
  s.letzterTakt_ = e.Zeit;
  s.leereTakte_ = 0;
  s.gleitet_ = true;
  verwaltung->MeldeAnimation(std::static_pointer_cast<ScrollViewer>(s.shared_from_this()));
}

void ScrollViewer::FangVerloren(VelmorObject& sender, PointerEventArgs& e) {
  auto& s = static_cast<ScrollViewer&>(sender);
  // Losing the capture ends the push without a glide; the offset reached so far remains.
  if (s.verfolgt_ && s.gefangen_ && e.ZeigerId == s.finger_)
    s.verfolgt_ = s.gefangen_ = false;
}

void ScrollViewer::BeendeGleiten() noexcept {
  gleitet_ = false;
  letzterTakt_.reset();
  taktVerwaltung_ = nullptr;
  vx_ = vy_ = 0;
}

bool ScrollViewer::Takt(std::int64_t zeit) {
  if (!gleitet_ || !letzterTakt_)
    return false;
  try {
    // If the element now belongs to another input manager, or to none, the glide ends instead of
    // continuing on the old clock.
    if (!taktVerwaltung_ || taktVerwaltung_ != EingabeVerwaltung::Von(this)) {
      BeendeGleiten();
      return false;
    }
    // Time running backwards counts as 0, and a pause of 2 s as 0.1 s, so a stalled frame does not
    // make the content jump.
    const double dt = std::clamp(static_cast<double>(zeit - *letzterTakt_) / 1000, 0.0, kMaxTaktschritt);
    // Steps without time are tolerated for a while and leave letzterTakt_ unchanged. The limit
    // keeps a clock that stands still from holding the animation forever.
    if (dt == 0) {
      if (++leereTakte_ <= kLeereTakte)
        return true;
      BeendeGleiten();
      return false;
    }
    leereTakte_ = 0;
    letzterTakt_ = zeit;
    const graphics::Point vor = Offset();
    ScrolleUm(vx_ * dt, vy_ * dt);
    const graphics::Point nach = Offset();
    // The decay depends on elapsed time and not on the number of steps. At 1000 units per second a
    // step of 16 ms moves 16 units and leaves about 938; the minimum of 20 is reached after
    // roughly one second.
    const double abfall = std::exp(-4 * dt);
    // Eine Achse, die nicht mehr weiterkam, steht an ihrer Kante.
    vx_ = Gleich(vor.X, nach.X) ? 0 : vx_ * abfall;
    vy_ = Gleich(vor.Y, nach.Y) ? 0 : vy_ * abfall;
    // The faster axis decides, so one axis may stop at its edge while the other keeps gliding.
    if (std::max(std::abs(vx_), std::abs(vy_)) >= kMinGeschwindigkeit)
      return true;
    BeendeGleiten();
    return false;
  } catch (...) {
    // Ends the glide before the exception travels on, so a further call of Takt returns false.
    BeendeGleiten();
    throw;
  }
}

}  // namespace velmor::ui

/*
 * Shows a pane beside or above a content and slides it in and out. IsPaneOpen is the wish, offen_
 * the position actually reached between 0 and 1; widths, veil and layout follow offen_. A change
 * runs through OffenGeaendert, which raises Opening or the cancellable Closing, then through
 * Bewege, which starts the motion or jumps, and Takt advances it until Fertig raises Opened or
 * Closed. After each step Flaeche::Stelle carries the state into the template parts and requests a
 * new layout. Escape, back, a swipe and a press on the veil all act by way of IsPaneOpen.
 */
#include "ui/controls/navigation/SplitView.h"

#include <algorithm>
#include <cmath>

#include "ui/core/Animation.h"
#include "ui/core/Border.h"
#include "ui/core/ContentPresenter.h"
#include "ui/core/ControlTemplate.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/EventManager.h"
#include "ui/core/Gesten.h"
#include "ui/core/GestenArgs.h"
#include "ui/core/VorlagenKontext.h"

namespace velmor::ui {

template class VelmorProperty<SplitViewDisplayMode>;
template class Wertspeicher<SplitViewDisplayMode>;
template class VelmorProperty<SplitViewPanePlacement>;
template class Wertspeicher<SplitViewPanePlacement>;

namespace {

// Infinity and NaN are refused along with negative numbers, because the lengths go straight into
// sums and arrange rectangles.
bool GueltigeLaenge(const double& w) {
  return std::isfinite(w) && w >= 0;
}

// In these two modes the open pane lies over the content. Just here are there a veil, light
// dismissal and swipes.
bool Ueberlagert(SplitViewDisplayMode m) {
  return m == SplitViewDisplayMode::Overlay || m == SplitViewDisplayMode::CompactOverlay;
}

}  // namespace

const Typ& SplitView::KlassenTyp() {
  static const Typ typ("SplitView", &Control::KlassenTyp(), &SplitView::Einrichten);
  return typ;
}

void SplitView::Einrichten() {
  // Shared by the properties that affect geometry alone: they move nothing over time, they just
  // have the area laid out again with the current offen_.
  const auto stelle = [](VelmorObject& o, const auto&, const auto&) {
    static_cast<SplitView&>(o).StelleBereich();
  };
  ContentProperty = VelmorProperty<>::Register<SplitView, Ref<VelmorObject>>("Content");
  PaneProperty = VelmorProperty<>::Register<SplitView, Ref<VelmorObject>>("Pane");
  IsPaneOpenProperty = VelmorProperty<>::Register<SplitView, bool>(
      "IsPaneOpen", PropertyMetadata<bool>{.Changed = [](VelmorObject& o, const bool&, const bool& neu) {
        static_cast<SplitView&>(o).OffenGeaendert(neu);
      }});
  DisplayModeProperty = VelmorProperty<>::Register<SplitView, SplitViewDisplayMode>(
      "DisplayMode", PropertyMetadata<SplitViewDisplayMode>{.Changed = stelle,
                                                            .Validate = [](const SplitViewDisplayMode& w) {
                                                              return static_cast<std::uint8_t>(w) <= 3;
                                                            }});
  PanePlacementProperty = VelmorProperty<>::Register<SplitView, SplitViewPanePlacement>(
      "PanePlacement", PropertyMetadata<SplitViewPanePlacement>{
                           .Changed = stelle, .Validate = [](const SplitViewPanePlacement& w) {
                             return static_cast<std::uint8_t>(w) <= 1;
                           }});
  OpenPaneLengthProperty = VelmorProperty<>::Register<SplitView, double>(
      "OpenPaneLength",
      PropertyMetadata<double>{.DefaultValue = 320, .Changed = stelle, .Validate = &GueltigeLaenge});
  CompactPaneLengthProperty = VelmorProperty<>::Register<SplitView, double>(
      "CompactPaneLength",
      PropertyMetadata<double>{.DefaultValue = 48, .Changed = stelle, .Validate = &GueltigeLaenge});
  PaneBackgroundProperty = VelmorProperty<>::Register<SplitView, PinselRef>("PaneBackground");
  // One brush object serves as the default for all split views.
  static const PinselRef schleier = std::make_shared<graphics::SolidColorBrush>(graphics::Color{82, 0, 0, 0});
  LightDismissOverlayBrushProperty = VelmorProperty<>::Register<SplitView, PinselRef>(
      "LightDismissOverlayBrush", PropertyMetadata<PinselRef>{.DefaultValue = schleier});
  const Typ* t = &KlassenTyp();
  UIElement::FocusableProperty->OverrideMetadata(t, false);
  EventManager::RegisterClassHandler(t, KeyDownEvent,
                                     RoutedEventHandler<KeyEventArgs>([](VelmorObject& s, KeyEventArgs& e) {
                                       static_cast<SplitView&>(s).Taste(e);
                                     }),
                                     false);
  EventManager::RegisterClassHandler(
      t, ZurueckEvent, RoutedEventHandler<RoutedEventArgs>([](VelmorObject& s, RoutedEventArgs& e) {
        static_cast<SplitView&>(s).Zurueck(e);
      }),
      false);
  EventManager::RegisterClassHandler(
      t, GewischtEvent, RoutedEventHandler<GewischtEventArgs>([](VelmorObject& s, GewischtEventArgs& e) {
        static_cast<SplitView&>(s).Wisch(e);
      }),
      false);
}

SplitView::SplitView() = default;

// The width that remains when the pane is closed: the strip in the compact modes, otherwise 0.
double SplitView::Geschlossen() const {
  const SplitViewDisplayMode m = DisplayMode();
  return m == SplitViewDisplayMode::CompactOverlay || m == SplitViewDisplayMode::CompactInline
             ? CompactPaneLength()
             : 0;
}

// Interpolates between closed and open width. With 48 and 320, offen_ = 0.5 gives 48 + 272 * 0.5 =
// 184. An open length below the strip is raised to it, so opening never makes the pane narrower.
double SplitView::SichtbareBreite() const {
  const double zu = Geschlossen();
  return zu + (std::max(OpenPaneLength(), zu) - zu) * offen_;
}

// Tests the wish and not offen_, so Escape and back pass through once closing has begun, even
// while the pane is still sliding.
bool SplitView::SchliesstLeicht() const {
  return IsPaneOpen() && Ueberlagert(DisplayMode());
}

// The width the pane takes away from the content. Overlay takes nothing and CompactOverlay just
// the strip, so the content stays still during the slide. The inline modes take the visible width,
// so the content is laid out again at every step.
double SplitView::Platz() const {
  switch (DisplayMode()) {
    case SplitViewDisplayMode::Overlay:
      return 0;
    case SplitViewDisplayMode::CompactOverlay:
      return Geschlossen();
    default:
      return SichtbareBreite();
  }
}

ControlTemplateRef SplitView::StandardVorlage() const {
  static const ControlTemplateRef vorlage = ControlTemplate::Fuer<SplitView>(&SplitView::Aufbau);
  return vorlage;
}

Ref<FrameworkElement> SplitView::Aufbau(SplitView& v, VorlagenKontext& k) {
  auto flaeche = Neu<Flaeche>();
  auto inhalt = k.Teil("PART_Inhalt", Neu<ContentPresenter>());
  k.Binde(inhalt, ContentPresenter::ContentProperty, ContentProperty);
  auto schleier = k.Teil("PART_Schleier", Neu<Border>());
  k.Binde(schleier, Border::BackgroundProperty, LightDismissOverlayBrushProperty);
  // The handler hangs on a part of this view's own tree; a strong reference would keep the view
  // alive through itself.
  const Schwach<SplitView> schwach = std::static_pointer_cast<SplitView>(v.shared_from_this());
  // If a Closing handler cancels, the press stays unhandled. During the closing slide IsPaneOpen
  // is already false, so a press on the fading veil counts as handled.
  schleier->AddHandler(PointerPressedEvent,
                       RoutedEventHandler<PointerEventArgs>([schwach](VelmorObject&, PointerEventArgs& e) {
                         if (const Ref<SplitView> selbst = schwach.lock())
                           e.Handled = selbst->Schliesse();
                       }));
  auto ausschnitt = Neu<Ausschnitt>();
  auto bereich = k.Teil("PART_Bereich", Neu<Border>());
  k.Binde(bereich, Border::BackgroundProperty, PaneBackgroundProperty);
  auto darsteller = Neu<ContentPresenter>();
  k.Binde(darsteller, ContentPresenter::ContentProperty, PaneProperty);
  bereich->SetChild(darsteller);
  ausschnitt->Children().Add(bereich);
  // The order is binding: Flaeche addresses content, veil and clip by the indices 0, 1 and 2.
  flaeche->Children().Add(inhalt);
  flaeche->Children().Add(schleier);
  flaeche->Children().Add(ausschnitt);
  return flaeche;
}

// A new template starts at the end position: a running slide is stopped and offen_ is set to match
// IsPaneOpen, without Opened or Closed. If the root is not a Flaeche, flaeche_ stays empty and
// later changes jump instead of sliding.
void SplitView::OnApplyTemplate() {
  Control::OnApplyTemplate();
  Halte();
  offen_ = IsPaneOpen() ? 1 : 0;
  const Ref<FrameworkElement>& wurzel = TemplateWurzel();
  if (wurzel && wurzel->TypVon().IstEin(Flaeche::KlassenTyp())) {
    const auto f = std::static_pointer_cast<Flaeche>(wurzel);
    f->ansicht_ = std::static_pointer_cast<SplitView>(shared_from_this());
    flaeche_ = f;
    f->Stelle();
  } else {
    flaeche_.reset();
  }
}

void SplitView::StelleBereich() {
  if (const Ref<Flaeche> f = flaeche_.lock())
    f->Stelle();
}

// Reports whether the pane is closed now, not whether the call changed something. If a Closing
// handler cancels, OffenGeaendert has already set the property back to true on return, and the
// result is false. Callers use it as Handled.
bool SplitView::Schliesse() {
  SetIsPaneOpen(false);
  return !IsPaneOpen();
}

void SplitView::OffenGeaendert(bool neu) {
  if (unterdrueckt_)
    return;
  if (neu) {
    opening_.Loese(*this, EventArgs{});
    Bewege(1);
    return;
  }
  CancelEventArgs args;
  closing_.Loese(*this, args);
  // The property already says false here, so a cancel has to write true again. unterdrueckt_ keeps
  // that write from raising Opening and starting a motion; it is also reset when the setter
  // throws, or later changes would be ignored.
  if (args.Cancel) {
    unterdrueckt_ = true;
    try {
      SetIsPaneOpen(true);
    } catch (...) {
      unterdrueckt_ = false;
      throw;
    }
    unterdrueckt_ = false;
    return;
  }
  Bewege(0);
}

// Slides if there is an input manager, reduced motion is off and the template has its Flaeche;
// otherwise it jumps, and Opened or Closed is raised before the call returns.
void SplitView::Bewege(double ziel) {
  EingabeVerwaltung* v = EingabeVerwaltung::Von(this);
  if (v && !Bewegung::GetReduziert(this) && flaeche_.lock()) {
    // Starts from the current position, so a reversal halfway goes on from there without a jump.
    // The clock starts afresh with the next tick.
    von_ = offen_;
    ziel_ = ziel;
    ersterTakt_ = false;
    stillstand_ = 0;
    // A slide already registered with this manager just receives its new target; a second
    // registration is avoided.
    if (!laeuft_ || verwaltung_ != v) {
      laeuft_ = true;
      verwaltung_ = v;
      // The pointer shares ownership with the view but points to its ITaktTeilnehmer part.
      v->MeldeAnimation(
          std::shared_ptr<ITaktTeilnehmer>(shared_from_this(), static_cast<ITaktTeilnehmer*>(this)));
    }
    return;
  }
  Halte();
  offen_ = ziel;
  ziel_ = ziel;
  StelleBereich();
  Fertig();
}

// Stops where the pane stands, with no event and no change to offen_.
void SplitView::Halte() {
  if (!laeuft_)
    return;
  laeuft_ = false;
  // verwaltung_ is a raw pointer and is used just if it is still the manager of this view; after a
  // move to another tree it is merely forgotten.
  if (verwaltung_ && EingabeVerwaltung::Von(this) == verwaltung_)
    verwaltung_->EntferneTaktTeilnehmer(this);
  verwaltung_ = nullptr;
}

void SplitView::Fertig() {
  if (offen_ >= 1)
    opened_.Loese(*this, EventArgs{});
  else if (offen_ <= 0)
    closed_.Loese(*this, EventArgs{});
}

// Returns true as long as the slide needs further ticks.
bool SplitView::Takt(std::int64_t jetzt) {
  if (!laeuft_)
    return false;
  // The view has left the tree in which the slide began. It goes straight to the target, so that
  // Opened or Closed still arrives.
  if (EingabeVerwaltung::Von(this) != verwaltung_) {
    offen_ = ziel_;
    laeuft_ = false;
    verwaltung_ = nullptr;
    StelleBereich();
    Fertig();
    return false;
  }
  // The first tick just fixes the start time, so the time between Bewege and this tick does not
  // shorten the slide.
  if (!ersterTakt_) {
    ersterTakt_ = true;
    startZeit_ = jetzt;
    return true;
  }
  double fortschritt;
  if (jetzt <= startZeit_) {
    // If the clock does not move past the start, up to kStillstand ticks in a row are tolerated;
    // the next one finishes the slide, so the pane cannot hang halfway.
    if (++stillstand_ <= kStillstand)
      return true;
    fortschritt = 1;
  } else {
    stillstand_ = 0;
    const double d = std::abs(ziel_ - von_);
    // The duration shrinks with the distance: from 0.5 to 1 it takes half of kDauer, which keeps
    // reversals from dragging. A distance of 0 counts as finished and avoids the division by zero.
    fortschritt =
        d == 0 ? 1
               : std::clamp(static_cast<double>(jetzt - startZeit_) / (static_cast<double>(kDauer) * d), 0.0,
                            1.0);
  }
  const double r = 1 - fortschritt;
  // Cubic ease-out: from 0 to 1, half the time gives 1 - 0.125 = 0.875 of the way.
  offen_ = von_ + (ziel_ - von_) * (1 - r * r * r);
  if (fortschritt < 1) {
    StelleBereich();
    return true;
  }
  // Set exactly, because Fertig compares with 0 and 1 and a rounding error could swallow the
  // event.
  offen_ = ziel_;
  laeuft_ = false;
  verwaltung_ = nullptr;
  StelleBereich();
  Fertig();
  return false;
}

// Escape with a modifier is left alone. After a cancelled close the key stays unhandled and can be
// used elsewhere.
void SplitView::Taste(KeyEventArgs& e) {
  if (e.Handled || e.Key != Key::Escape || e.Modifikatoren != ModifierKeys::None || !SchliesstLeicht())
    return;
  e.Handled = Schliesse();
}

void SplitView::Zurueck(RoutedEventArgs& e) {
  if (e.Handled || !SchliesstLeicht())
    return;
  e.Handled = Schliesse();
}

void SplitView::Wisch(GewischtEventArgs& e) {
  if (e.Handled || !Ueberlagert(DisplayMode()))
    return;
  Wischrichtung r = e.Richtung;
  // Swaps the direction in a mirrored display, so that the comparison with PanePlacement holds: a
  // swipe to the right then counts as one to the left and closes a pane placed Left.
  if (AufSchirmGespiegelt()) {
    if (r == Wischrichtung::Links)
      r = Wischrichtung::Rechts;
    else if (r == Wischrichtung::Rechts)
      r = Wischrichtung::Links;
  }
  const bool links = PanePlacement() == SplitViewPanePlacement::Left;
  const Wischrichtung zumRand = links ? Wischrichtung::Links : Wischrichtung::Rechts;
  const Wischrichtung vomRand = links ? Wischrichtung::Rechts : Wischrichtung::Links;
  // Closing works from any starting point; the edge test below applies to opening alone.
  if (IsPaneOpen()) {
    if (r == zumRand)
      e.Handled = Schliesse();
    return;
  }
  if (r != vomRand)
    return;
  const graphics::Point p = Gesten::InElement(this, e.StartX, e.StartY);
  const double zu = Geschlossen();
  // The opening swipe must start on the strip or within kWischRand beyond it. For a pane on the
  // right the distance is measured from the right edge.
  const bool amRand = links ? p.X <= zu + kWischRand : p.X >= Lage().Width - zu - kWischRand;
  if (!amRand)
    return;
  SetIsPaneOpen(true);
  e.Handled = true;
}

// ---------------------------------------------------------------------------------------------
// SplitView::Flaeche

const Typ& SplitView::Flaeche::KlassenTyp() {
  static const Typ typ("SplitViewFlaeche", &Panel::KlassenTyp());
  return typ;
}

// Copies the view's state into veil and clip. It has to run after every change to offen_, mode,
// side or lengths, because the parts do not observe these themselves.
void SplitView::Flaeche::Stelle() {
  SplitView* v = Ansicht();
  if (!v || Children().Count() < 3)
    return;
  const Ref<UIElement> schleier = Children().Item(1);
  const Ref<UIElement> clip = Children().Item(2);
  // Collapsed and not merely transparent when the pane is closed or inline, so that the veil takes
  // no presses meant for the content.
  schleier->SetValue(VisibilityProperty, Ueberlagert(v->DisplayMode()) && v->offen_ > 0
                                             ? Visibility::Visible
                                             : Visibility::Collapsed);
  schleier->SetOpacity(v->offen_);
  clip->SetValue(VisibilityProperty, v->SichtbareBreite() > 0 ? Visibility::Visible : Visibility::Collapsed);
  if (clip->TypVon().IstEin(SplitView::Ausschnitt::KlassenTyp())) {
    auto& a = static_cast<SplitView::Ausschnitt&>(*clip);
    const double zu = v->Geschlossen();
    a.voll_ = std::max(v->OpenPaneLength(), zu);
    // Without a strip the pane slides in as a whole; with one it must keep its start in view, so
    // the strip shows the same part when closed.
    a.gleitet_ = zu == 0;
    a.links_ = v->PanePlacement() == SplitViewPanePlacement::Left;
  }
  // The clip's fields are plain members, so nothing else announces their change; the area itself
  // follows because the content's share may have changed.
  clip->InvalidateMeasure();
  clip->InvalidateArrange();
  InvalidateMeasure();
  InvalidateArrange();
}

graphics::Size SplitView::Flaeche::MeasureOverride(double breite, double hoehe) {
  SplitView* v = Ansicht();
  if (!v || Children().Count() < 3)
    return {0, 0};
  const double platz = v->Platz();
  const Ref<UIElement> inhalt = Children().Item(0);
  const Ref<UIElement> schleier = Children().Item(1);
  const Ref<UIElement> clip = Children().Item(2);
  inhalt->Measure(std::max(breite - platz, 0.0), hoehe);
  schleier->Measure(breite, hoehe);
  // The clip is measured at the full open width even in mid-slide, so the pane's content does not
  // wrap differently at every step.
  const double voll = clip->TypVon().IstEin(SplitView::Ausschnitt::KlassenTyp())
                          ? static_cast<SplitView::Ausschnitt&>(*clip).VolleBreite()
                          : std::max(v->OpenPaneLength(), v->Geschlossen());
  clip->Measure(voll, hoehe);
  return {inhalt->Bedarf().Width + platz, std::max(inhalt->Bedarf().Height, clip->Bedarf().Height)};
}

graphics::Size SplitView::Flaeche::ArrangeOverride(double breite, double hoehe) {
  SplitView* v = Ansicht();
  if (!v || Children().Count() < 3)
    return {breite, hoehe};
  const bool links = v->PanePlacement() == SplitViewPanePlacement::Left;
  // Both widths are capped at the available one. With 800 available, CompactOverlay, 48 and 320,
  // fully open on the left, the content gets x = 48 and width 752 while the clip covers 0 to 320.
  // On the right the clip starts at 480.
  const double f = std::min(v->Platz(), breite);
  const double g = std::min(v->SichtbareBreite(), breite);
  Children().Item(0)->Arrange(links ? f : 0, 0, breite - f, hoehe);
  Children().Item(1)->Arrange(0, 0, breite, hoehe);
  Children().Item(2)->Arrange(links ? 0 : breite - g, 0, g, hoehe);
  return {breite, hoehe};
}

// ---------------------------------------------------------------------------------------------
// SplitView::Ausschnitt

const Typ& SplitView::Ausschnitt::KlassenTyp() {
  static const Typ typ("SplitViewAusschnitt", &Panel::KlassenTyp());
  return typ;
}

// Clipping is essential: the pane is arranged at its full width and sticks out of the clip during
// the slide.
SplitView::Ausschnitt::Ausschnitt() {
  SetValue(ClipToBoundsProperty, true);
}

// Claims no width of its own, since Flaeche accounts for it through Platz; just the pane's height
// counts.
graphics::Size SplitView::Ausschnitt::MeasureOverride(double, double hoehe) {
  if (Children().Count() == 0)
    return {0, 0};
  const Ref<UIElement> bereich = Children().Item(0);
  bereich->Measure(voll_, hoehe);
  return {0, bereich->Bedarf().Height};
}

graphics::Size SplitView::Ausschnitt::ArrangeOverride(double breite, double hoehe) {
  // Sliding on the left, the pane's right edge sticks to that of the clip: at 160 of 320 it sits
  // at x = -160. With a strip on the left it stays at 0 and is uncovered. On the right 0 is
  // enough, because the clip's left edge itself moves.
  if (Children().Count() > 0)
    Children().Item(0)->Arrange(gleitet_ && links_ ? breite - voll_ : 0, 0, voll_, hoehe);
  return {breite, hoehe};
}

}  // namespace velmor::ui

/*
 * Implements a sheet that slides in from the bottom or a side, rests in discrete states and can be
 * dragged, thrown or operated by keys. Everything visible derives from one number, ausdehnung_,
 * the extent currently showing. A state change calls Bewege, which jumps or lets Takt animate that
 * number; a drag writes it directly until Raste picks the nearest state. Neu then updates scrim
 * and visibility and invalidates Flaeche, which places the sheet from the same number. Drag and
 * animation exclude each other through zieht_ and laeuft_.
 */
#include "ui/controls/navigation/Sheet.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "graphics/Brush.h"
#include "ui/controls/navigation/Gestenweg.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/Animation.h"
#include "ui/core/Border.h"
#include "ui/core/ContentPresenter.h"
#include "ui/core/ControlTemplate.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/EventManager.h"
#include "ui/core/GestenArgs.h"
#include "ui/core/Standardtexte.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/layout/DockPanel.h"

namespace velmor::ui {

template class VelmorProperty<SheetZustand>;
template class Wertspeicher<SheetZustand>;
template class VelmorProperty<SheetKante>;
template class Wertspeicher<SheetKante>;

namespace {

// Zero is allowed; negative numbers, NaN and infinity are rejected, because these lengths go
// unchecked into min and the layout.
bool GueltigeLaenge(const double& w) {
  return std::isfinite(w) && w >= 0;
}

void Auffrischen(VelmorObject& o) {
  static_cast<Sheet&>(o).Neu();
}

}  // namespace

const Typ& Sheet::KlassenTyp() {
  static const Typ typ("Sheet", &ContentControl::KlassenTyp(), &Sheet::Einrichten);
  return typ;
}

void Sheet::Einrichten() {
  TextElement::Bereite();
  // Generic parameters let one callback serve the enum, bool and double properties alike.
  const auto neu = [](VelmorObject& o, const auto&, const auto&) { Auffrischen(o); };
  ZustandProperty = VelmorProperty<>::Register<Sheet, SheetZustand>(
      "Zustand", PropertyMetadata<SheetZustand>{
                     .Changed = [](VelmorObject& o, const SheetZustand&,
                                   const SheetZustand& z) { static_cast<Sheet&>(o).ZustandGeaendert(z); },
                     .Validate = [](const SheetZustand& w) { return static_cast<std::uint8_t>(w) <= 3; }});
  KanteProperty = VelmorProperty<>::Register<Sheet, SheetKante>(
      "Kante", PropertyMetadata<SheetKante>{.Changed = neu, .Validate = [](const SheetKante& w) {
                                              return static_cast<std::uint8_t>(w) <= 2;
                                            }});
  IsModalProperty =
      VelmorProperty<>::Register<Sheet, bool>("IsModal", PropertyMetadata<bool>{.Changed = neu});
  PeekHoeheProperty = VelmorProperty<>::Register<Sheet, double>(
      "PeekHoehe", PropertyMetadata<double>{.DefaultValue = 56, .Changed = neu, .Validate = &GueltigeLaenge});
  BlattBreiteProperty = VelmorProperty<>::Register<Sheet, double>(
      "BlattBreite",
      PropertyMetadata<double>{.DefaultValue = 320, .Changed = neu, .Validate = &GueltigeLaenge});
  // One brush serves as the default for all sheets, since property metadata exists once per type.
  static const PinselRef schleier =
      std::make_shared<graphics::SolidColorBrush>(graphics::Color{0x52, 0, 0, 0});
  SchleierProperty = VelmorProperty<>::Register<Sheet, PinselRef>(
      "Schleier", PropertyMetadata<PinselRef>{.DefaultValue = schleier});
  const Typ* t = &KlassenTyp();
  ZustandGeaendertEvent =
      EventManager::Register<RoutedEventArgs>("ZustandGeaendert", RoutingStrategy::Bubble, t);
  // The sheet itself takes no focus; the grip built in Aufbau does so in its place.
  UIElement::FocusableProperty->OverrideMetadata(t, false);
  EventManager::RegisterClassHandler(t, KeyDownEvent,
                                     RoutedEventHandler<KeyEventArgs>([](VelmorObject& s, KeyEventArgs& e) {
                                       static_cast<Sheet&>(s).Taste(e);
                                     }),
                                     false);
  EventManager::RegisterClassHandler(
      t, ZurueckEvent, RoutedEventHandler<RoutedEventArgs>([](VelmorObject& s, RoutedEventArgs& e) {
        static_cast<Sheet&>(s).Zurueck(e);
      }),
      false);
}

Sheet::Sheet() {
  AutomationDaten().SetRolle(AutomationRolle::Gruppe);
  SetValue(HorizontalAlignmentProperty, HorizontalAlignment::Stretch, Vorrang::Theme);
  SetValue(VerticalAlignmentProperty, VerticalAlignment::Stretch, Vorrang::Theme);
}

ControlTemplateRef Sheet::StandardVorlage() const {
  // One template is shared by all sheets, so Aufbau may use only the instance passed to it.
  static const ControlTemplateRef vorlage = ControlTemplate::Fuer<Sheet>(&Sheet::Aufbau);
  return vorlage;
}

Ref<FrameworkElement> Sheet::Aufbau(Sheet& s, VorlagenKontext& k) {
  // The handlers below live in the tree that the sheet owns. Capturing it strongly would close a
  // cycle, so each handler locks this weak reference and does nothing once the sheet is gone.
  const Schwach<Sheet> schwach = std::static_pointer_cast<Sheet>(s.shared_from_this());
  auto flaeche = ::velmor::ui::Neu<Flaeche>();
  flaeche->SetValue(ClipToBoundsProperty, true);

  auto schleier = k.Teil("PART_Schleier", ::velmor::ui::Neu<Border>());
  k.Binde(schleier, Border::BackgroundProperty, SchleierProperty);
  schleier->AddHandler(PointerPressedEvent,
                       RoutedEventHandler<PointerEventArgs>([schwach](VelmorObject&, PointerEventArgs& e) {
                         if (const Ref<Sheet> selbst = schwach.lock())
                           selbst->SchleierGedrueckt(e);
                       }));

  auto blatt = k.Teil("PART_Blatt", ::velmor::ui::Neu<Border>());
  k.Binde(blatt, Border::BackgroundProperty, Control::BackgroundProperty);
  k.Binde(blatt, Border::BorderBrushProperty, Control::BorderBrushProperty);
  k.Binde(blatt, Border::BorderThicknessProperty, Control::BorderThicknessProperty);
  k.Binde(blatt, Border::CornerRadiusProperty, Control::CornerRadiusProperty);
  // Bound to Kante, so switching the edge also switches the drag axis. Inertia is requested
  // because the throw velocity reaches Geworfen only through the inertia event.
  k.Binde<ManipulationModes>(
      blatt, UIElement::ManipulationModeProperty,
      [](Control& c) {
        return (static_cast<Sheet&>(c).Kante() == SheetKante::Unten ? ManipulationModes::TranslateY
                                                                    : ManipulationModes::TranslateX) |
               ManipulationModes::TranslateInertia;
      },
      nullptr, KanteProperty);
  blatt->AddHandler(ManipulationStartedEvent, RoutedEventHandler<ManipulationStartedEventArgs>(
                                                  [schwach](VelmorObject&, ManipulationStartedEventArgs& e) {
                                                    if (const Ref<Sheet> selbst = schwach.lock())
                                                      selbst->Begonnen(e);
                                                  }));
  blatt->AddHandler(ManipulationDeltaEvent, RoutedEventHandler<ManipulationDeltaEventArgs>(
                                                [schwach](VelmorObject&, ManipulationDeltaEventArgs& e) {
                                                  if (const Ref<Sheet> selbst = schwach.lock())
                                                    selbst->Gezogen(e);
                                                }));
  blatt->AddHandler(ManipulationInertiaStartingEvent,
                    RoutedEventHandler<ManipulationInertiaStartingEventArgs>(
                        [schwach](VelmorObject&, ManipulationInertiaStartingEventArgs& e) {
                          if (const Ref<Sheet> selbst = schwach.lock())
                            selbst->Geworfen(e);
                        }));
  blatt->AddHandler(ManipulationCompletedEvent,
                    RoutedEventHandler<ManipulationCompletedEventArgs>(
                        [schwach](VelmorObject&, ManipulationCompletedEventArgs& e) {
                          if (const Ref<Sheet> selbst = schwach.lock())
                            selbst->Beendet(e);
                        }));

  auto griff = k.Teil("PART_Griff", ::velmor::ui::Neu<Border>());
  griff->SetWidth(32);
  griff->SetHeight(4);
  griff->SetCornerRadius(ui::CornerRadius{2, 2, 2, 2});
  griff->SetMargin(Thickness{0, 12, 0, 12});
  griff->SetHorizontalAlignment(HorizontalAlignment::Center);
  griff->SetValue(FocusableProperty, true);
  k.Binde(griff, Border::BackgroundProperty, TextElement::ForegroundProperty);
  griff->AutomationDaten().SetRolle(AutomationRolle::Schaltflaeche);
  griff->AutomationDaten().SetName(std::string(Standardtexte::Text(Standardtext::Ziehgriff)));
  griff->AddHandler(KeyDownEvent, RoutedEventHandler<KeyEventArgs>([schwach](VelmorObject&, KeyEventArgs& e) {
                      if (const Ref<Sheet> selbst = schwach.lock())
                        selbst->GriffTaste(e);
                    }));

  auto stapel = ::velmor::ui::Neu<DockPanel>();
  DockPanel::SetDock(griff.get(), Dock::Top);
  stapel->Children().Add(griff);
  stapel->Children().Add(ContentControl::Darsteller(&k));
  blatt->SetChild(stapel);

  // The order is fixed: Flaeche takes child 0 as the scrim and child 1 as the sheet, and the later
  // child lies on top.
  flaeche->Children().Add(schleier);
  flaeche->Children().Add(blatt);
  return flaeche;
}

void Sheet::OnApplyTemplate() {
  ContentControl::OnApplyTemplate();
  const Ref<FrameworkElement>& wurzel = TemplateWurzel();
  // A custom template may have another root. Then flaeche_ stays empty and Bewege jumps to its
  // target instead of animating. Named parts may be absent as well, which is why every use of them
  // locks and tests first.
  if (wurzel && wurzel->TypVon().IstEin(Flaeche::KlassenTyp())) {
    const auto f = std::static_pointer_cast<Flaeche>(wurzel);
    f->blatt_ = std::static_pointer_cast<Sheet>(shared_from_this());
    flaeche_ = f;
  } else {
    flaeche_.reset();
  }
  blatt_ = GetTemplateChild<Border>("PART_Blatt");
  schleier_ = GetTemplateChild<Border>("PART_Schleier");
  griff_ = GetTemplateChild<Border>("PART_Griff");
  Neu();
}

// ---- Ausdehnungen und Zustände ----------------------------------------------------------------

double Sheet::Voll() const {
  // The largest extent the sheet can take. At a side it is the set width, at the bottom the
  // measured height of the content, both capped by the space available: content of 900 in a space
  // of 600 gives 600. Without a template a bottom sheet has extent 0.
  const double a = Verfuegbar();
  if (!Unten())
    return std::min(BlattBreite(), a);
  const Ref<Border> b = blatt_.lock();
  return b ? std::min(b->Bedarf().Height, a) : 0;
}

// Translates a state into an extent. For a non-modal bottom sheet with 600 available and content
// of 500, the defaults give 0, 56, 300 and 500. A modal or side sheet has no peek, so Eingeklappt
// is 0 there, and at a side Halb equals Ganz.
double Sheet::AusdehnungVon(SheetZustand z) const {
  const double f = Voll();
  switch (z) {
    case SheetZustand::Verborgen:
      return 0;
    case SheetZustand::Eingeklappt:
      return Unten() && !IsModal() ? std::min(PeekHoehe(), f) : 0;
    case SheetZustand::Halb:
      return Unten() ? std::min(f, Verfuegbar() * 0.5) : f;
    case SheetZustand::Ganz:
      return f;
  }
  return 0;
}

// Lists the states that dragging and the grip keys can reach, from smallest to largest; Raste and
// GriffTaste rely on that order and on a non-empty list. Halb is left out when it would look like
// Ganz: content of 200 in a space of 600 gives 200 for both.
std::vector<SheetZustand> Sheet::Erlaubt() const {
  const bool gestuft = Unten() && AusdehnungVon(SheetZustand::Halb) < AusdehnungVon(SheetZustand::Ganz);
  const SheetZustand erster = Unten() && !IsModal() ? SheetZustand::Eingeklappt : SheetZustand::Verborgen;
  if (gestuft)
    return {erster, SheetZustand::Halb, SheetZustand::Ganz};
  return {erster, SheetZustand::Ganz};
}

void Sheet::Raste(double lage) {
  // Must be cleared first, since ZustandGeaendert moves the sheet only while no drag is active.
  zieht_ = false;
  const std::vector<SheetZustand> l = Erlaubt();
  SheetZustand beste = l.front();
  double abstand = std::numeric_limits<double>::infinity();
  for (const SheetZustand z : l) {
    const double d = std::abs(AusdehnungVon(z) - lage);
    // The strict comparison lets the smaller state win a tie. With stops at 56, 300 and 500,
    // position 178 is 122 away from the first two and settles at 56. A thrown position may lie
    // outside the range and then ends at the nearest end.
    if (d < abstand) {
      abstand = d;
      beste = z;
    }
  }
  // Setting the same state again would raise no change and leave the sheet where it was dropped,
  // so it is moved back directly.
  if (beste == Zustand())
    Bewege(AusdehnungVon(beste));
  else
    SetZustand(beste);
}

void Sheet::ZustandGeaendert(SheetZustand neu) {
  // During a drag the finger keeps control: a state set meanwhile is stored, but the extent is
  // left alone until Raste settles it.
  if (!zieht_)
    Bewege(AusdehnungVon(neu));
  // An opened modal sheet draws the focus inside, unless it is there already. Bewege has to run
  // before this, because it makes the grip visible.
  if (IsModal() && neu != SheetZustand::Verborgen && !EnthaeltFokus())
    if (const Ref<Border> g = griff_.lock())
      g->Focus();
  RoutedEventArgs e(ZustandGeaendertEvent);
  RaiseEvent(&e);
}

// Walks from the focused element up through its visual parents. The depth limit ends the walk even
// if the chain should contain a loop, and halt keeps the current parent alive while only a raw
// pointer refers to it.
bool Sheet::EnthaeltFokus() const {
  EingabeVerwaltung* v = EingabeVerwaltung::Von(this);
  if (!v)
    return false;
  const Visual* e = v->Fokus();
  Ref<Visual> halt;
  for (std::int32_t n = 0; e && n <= Visual::kMaxTiefe; ++n) {
    if (e == this)
      return true;
    halt = e->VisualParent();
    e = halt.get();
  }
  return false;
}

// ---- Bewegung ---------------------------------------------------------------------------------

void Sheet::Bewege(double ziel) {
  EingabeVerwaltung* v = EingabeVerwaltung::Von(this);
  // Jumps straight to the target when there is no input manager to supply frames, when motion is
  // reduced, or before template and first layout exist. The negated comparison also catches a NaN
  // height.
  if (!v || Bewegung::GetReduziert(this) || !flaeche_.lock() || !(hoehe_ > 0)) {
    Halte();
    ausdehnung_ = ziel;
    ziel_ = ziel;
    Neu();
    return;
  }
  // Starts from the extent showing now, so a change of target in mid-flight continues without a
  // jump. The clock restarts with the next frame, and registration is skipped if the sheet is
  // already taking part.
  von_ = ausdehnung_;
  ziel_ = ziel;
  startBekannt_ = false;
  if (!laeuft_) {
    laeuft_ = true;
    verwaltung_ = v;
    // The aliasing constructor shares ownership of the whole sheet while pointing at its
    // ITaktTeilnehmer base, so no second control block arises.
    v->MeldeAnimation(
        std::shared_ptr<ITaktTeilnehmer>(shared_from_this(), static_cast<ITaktTeilnehmer*>(this)));
  }
  Neu();
}

void Sheet::Halte() {
  // The stored pointer is raw, so it is called only if it is still the manager this sheet belongs
  // to; comparing it does not dereference it.
  if (laeuft_ && verwaltung_ && EingabeVerwaltung::Von(this) == verwaltung_)
    verwaltung_->EntferneTaktTeilnehmer(this);
  laeuft_ = false;
  verwaltung_ = nullptr;
}

// Advances the extent by one frame and returns true while more frames are needed. If the sheet has
// moved to another manager or the clock runs backwards, it goes to the target at once.
bool Sheet::Takt(std::int64_t jetzt) {
  if (!laeuft_)
    return false;
  const auto springe = [this] {
    ausdehnung_ = ziel_;
    laeuft_ = false;
    verwaltung_ = nullptr;
    Neu();
    return false;
  };
  if (EingabeVerwaltung::Von(this) != verwaltung_)
    return springe();
  // Time counts from the first frame delivered, not from the call to Bewege, so a delay in between
  // does not swallow the start of the movement.
  if (!startBekannt_) {
    startBekannt_ = true;
    startZeit_ = jetzt;
  }
  if (jetzt < startZeit_)
    return springe();
  const double t = std::clamp(static_cast<double>(jetzt - startZeit_) / kDauer, 0.0, 1.0);
  const double r = 1 - t;
  // Fast at first, then slowing: at half time r is 0.5 and 1 - 0.125 = 0.875 of the way is done,
  // so a move from 0 to 400 stands at 350.
  ausdehnung_ = von_ + (ziel_ - von_) * (1 - r * r * r);
  if (t < 1) {
    Neu();
    return true;
  }
  return springe();
}

// Carries the current extent over to the parts without starting a movement. The scrim fades with
// the sheet, so 250 of 500 gives opacity 0.5, and a full extent of 0 avoids the division. Only the
// arrangement is invalidated, as moving the sheet does not change what its content needs.
void Sheet::Neu() {
  const double e = ausdehnung_;
  const double voll = Voll();
  if (const Ref<Border> s = schleier_.lock()) {
    s->SetVisibility(IsModal() && e > 0 ? Visibility::Visible : Visibility::Collapsed);
    s->SetOpacity(voll > 0 ? std::clamp(e / voll, 0.0, 1.0) : 0.0);
  }
  // Auch auf dem Weg aus null heraus sichtbar, sonst nähme der Griff eines modalen Blatts den
  // Fokus nicht, den die Zustandsänderung ihm gibt, bevor das erste Bild es bewegt.
  if (const Ref<Border> b = blatt_.lock())
    b->SetVisibility(e > 0 || (laeuft_ && ziel_ > 0) ? Visibility::Visible : Visibility::Hidden);
  if (const Ref<Flaeche> f = flaeche_.lock())
    f->InvalidateArrange();
}

graphics::Size Sheet::ArrangeOverride(double breite, double hoehe) {
  breite_ = breite;
  hoehe_ = hoehe;
  const graphics::Size r = ContentControl::ArrangeOverride(breite, hoehe);
  // At rest the extent follows the layout: if the window or the content has changed, the same
  // state means another length, which is taken over without animation. The base call has already
  // placed the surface with the old extent, hence the second Arrange in the same pass.
  if (!zieht_ && !laeuft_) {
    const double soll = AusdehnungVon(Zustand());
    if (soll != ausdehnung_) {
      ausdehnung_ = soll;
      ziel_ = soll;
      Neu();
      if (const Ref<Flaeche> f = flaeche_.lock())
        f->Arrange(0, 0, breite, hoehe);
    }
  }
  return r;
}

// ---- Ziehen -----------------------------------------------------------------------------------

double Sheet::Weg(double dx, double dy) const {
  // Turns a movement into a change of extent, where positive means opening. Dragging a bottom
  // sheet up by 30 arrives as dy = -30 and yields 30.
  switch (Kante()) {
    case SheetKante::Unten:
      return -dy;
    case SheetKante::Rechts:
      return -dx;
    case SheetKante::Links:
      return dx;
  }
  return 0;
}

void Sheet::Begonnen(ManipulationStartedEventArgs&) {
  // A running glide is stopped so that it does not compete with the finger; the drag then
  // continues from the extent reached so far.
  Halte();
  zieht_ = true;
  ziehStart_ = ausdehnung_;
}

void Sheet::Gezogen(ManipulationDeltaEventArgs& e) {
  if (!zieht_ || e.Traege)
    return;
  const graphics::Point w = WegImElement(this, e.Gesamt.X, e.Gesamt.Y);
  // Uses the total travel since the start instead of adding up steps, so clamping loses nothing.
  // From 300 with a maximum of 500, pulling up 250 stays at 500, and after coming back 40 the
  // result is 510, still 500. The inner max keeps the upper bound from falling below the lower
  // one, which std::clamp requires.
  ausdehnung_ = std::clamp(ziehStart_ + Weg(w.X, w.Y), 0.0, std::max(Voll(), 0.0));
  ziel_ = ausdehnung_;
  Neu();
}

void Sheet::Geworfen(ManipulationInertiaStartingEventArgs& e) {
  // The velocity is read before it is zeroed. Zeroing leaves the remaining movement to the sheet's
  // own animation, and it happens even if no drag of the sheet is active.
  const graphics::Point v = WegImElement(this, e.VX, e.VY);
  e.VX = 0;
  e.VY = 0;
  e.Drehgeschwindigkeit = 0;
  e.Skaliergeschwindigkeit = 0;
  if (!zieht_)
    return;
  // Snaps to where the throw would carry the sheet, so a quick flick can reach a state far from
  // the finger. Raste also clears zieht_, so the Beendet that follows does not snap a second time.
  Raste(ausdehnung_ + kWurfAnteil * Weg(v.X, v.Y));
}

void Sheet::Beendet(ManipulationCompletedEventArgs&) {
  if (zieht_)
    Raste(ausdehnung_);
}

// ---- Tasten und Schliessen --------------------------------------------------------------------

void Sheet::GriffTaste(KeyEventArgs& e) {
  if (e.Handled || e.Modifikatoren != ModifierKeys::None)
    return;
  const std::vector<SheetZustand> l = Erlaubt();
  const auto i = static_cast<std::int32_t>(std::find(l.begin(), l.end(), Zustand()) - l.begin());
  // -1 means the current state is not among the reachable ones, such as Verborgen on a non-modal
  // bottom sheet. Up then goes to entry 1 and Down to entry 0, since both calculations clamp to
  // the list.
  const std::int32_t index = i < static_cast<std::int32_t>(l.size()) ? i : -1;
  const auto letzter = static_cast<std::int32_t>(l.size()) - 1;
  SheetZustand ziel;
  switch (e.Key) {
    case Key::Up:
      // At a side, the vertical keys have no meaning and stay unhandled for others.
      if (!Unten())
        return;
      ziel = l[static_cast<std::size_t>(std::min(std::max(index, 0) + 1, letzter))];
      break;
    case Key::Down:
      if (!Unten())
        return;
      ziel = l[static_cast<std::size_t>(std::max(index - 1, 0))];
      break;
    case Key::Enter:
    case Key::Space:
      // Toggles between fully open and the smallest state, passing over Halb.
      ziel = Zustand() == SheetZustand::Ganz ? l.front() : SheetZustand::Ganz;
      break;
    default:
      return;
  }
  e.Handled = true;
  SetZustand(ziel);
}

void Sheet::Taste(KeyEventArgs& e) {
  if (e.Handled || e.Key != Key::Escape || e.Modifikatoren != ModifierKeys::None)
    return;
  // Escape closes only modal sheets; otherwise the key remains available to the surroundings.
  if (!IsModal() || Zustand() == SheetZustand::Verborgen)
    return;
  SetZustand(SheetZustand::Verborgen);
  e.Handled = true;
}

void Sheet::Zurueck(RoutedEventArgs& e) {
  if (e.Handled || Zustand() == SheetZustand::Verborgen)
    return;
  const SheetZustand vorher = Zustand();
  if (Unten() && !IsModal()) {
    // A peeking sheet is already at rest, so the request passes on unhandled to whatever else can
    // go back.
    if (vorher == SheetZustand::Eingeklappt)
      return;
    SetZustand(SheetZustand::Eingeklappt);
  } else {
    SetZustand(SheetZustand::Verborgen);
  }
  // Claimed only if the state really changed; a request without effect must not be swallowed.
  e.Handled = Zustand() != vorher;
}

void Sheet::SchleierGedrueckt(RoutedEventArgs& e) {
  // While the sheet is still gliding shut the scrim remains visible, but the state is already
  // Verborgen, so a further press is not consumed here.
  if (Zustand() == SheetZustand::Verborgen)
    return;
  SetZustand(SheetZustand::Verborgen);
  e.Handled = true;
}

// ---- Fläche -----------------------------------------------------------------------------------

const Typ& Sheet::Flaeche::KlassenTyp() {
  static const Typ typ("SheetFlaeche", &Panel::KlassenTyp());
  return typ;
}

// The surface spans the whole area but does not count as hit itself, so presses beside a non-modal
// sheet are not caught by it.
bool Sheet::Flaeche::HitTestCore(double, double) {
  return false;
}

graphics::Size Sheet::Flaeche::MeasureOverride(double breite, double hoehe) {
  Sheet* s = Blatt();
  const double b = std::isfinite(breite) ? breite : 0;
  const double h = std::isfinite(hoehe) ? hoehe : 0;
  if (!s || Children().Count() < 2)
    return {b, h};
  Children().Item(0)->Measure(breite, hoehe);
  // A bottom sheet is measured without a height limit to learn its natural height, which Voll()
  // later caps. A side sheet gets its set width instead. The surface reports the space offered, or
  // 0 for an unbounded axis, so the sheet's size does not affect the surroundings.
  if (s->Unten())
    Children().Item(1)->Measure(breite, std::numeric_limits<double>::infinity());
  else
    Children().Item(1)->Measure(s->BlattBreite(), hoehe);
  return {b, h};
}

graphics::Size Sheet::Flaeche::ArrangeOverride(double breite, double hoehe) {
  Sheet* s = Blatt();
  if (!s || Children().Count() < 2)
    return {breite, hoehe};
  Children().Item(0)->Arrange(0, 0, breite, hoehe);
  const double e = s->ausdehnung_;
  const Ref<UIElement> blatt = Children().Item(1);
  switch (s->Kante()) {
    case SheetKante::Unten:
      // The sheet keeps its full size and is merely shifted, so the content is not laid out anew
      // while it moves. With a height of 600, extent 300 and full height 500 it starts at y 300,
      // and the lower 200 are cut off by ClipToBounds.
      blatt->Arrange(0, hoehe - e, breite, std::max(e, s->Voll()));
      break;
    case SheetKante::Rechts: {
      const double b = std::min(s->BlattBreite(), breite);
      // With width 1000, sheet width 320 and extent 100 the sheet starts at 900, leaving 220
      // beyond the edge.
      blatt->Arrange(breite - e, 0, b, hoehe);
      break;
    }
    case SheetKante::Links: {
      const double b = std::min(s->BlattBreite(), breite);
      // The mirrored case: 100 - 320 puts the left edge at -220, so the sheet's right edge lies
      // exactly at the extent.
      blatt->Arrange(e - b, 0, b, hoehe);
      break;
    }
  }
  return {breite, hoehe};
}

// ---- Varianten --------------------------------------------------------------------------------

const Typ& BottomSheet::KlassenTyp() {
  // No setup function, so the property defaults of Sheet apply unchanged.
  static const Typ typ("BottomSheet", &Sheet::KlassenTyp());
  return typ;
}

const Typ& SideSheet::KlassenTyp() {
  static const Typ typ("SideSheet", &Sheet::KlassenTyp(), &SideSheet::Einrichten);
  return typ;
}

void SideSheet::Einrichten() {
  // Changes only the default for this type; Kante can still be set to another edge on an instance.
  KanteProperty->OverrideMetadata(&KlassenTyp(), SheetKante::Rechts);
}

}  // namespace velmor::ui

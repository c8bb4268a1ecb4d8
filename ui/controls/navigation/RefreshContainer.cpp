/*
 * Lets the user pull a disc in from one edge and raises a refresh request when it is released far
 * enough in. A pull moves the state from Idle to Interacting and, past the threshold, to Pending;
 * release leads to Refreshing or straight back to Idle. The distance weite_ drives the display:
 * gesture, release and animation set it, and Stelle turns it into position, visibility and
 * opacity. The counter offen_ holds the refresh open until the last piece of work has reported its
 * end, after which the disc glides back.
 */
#include "ui/controls/navigation/RefreshContainer.h"

#include <algorithm>
#include <exception>

#include "graphics/Brush.h"
#include "ui/controls/basic/ProgressRing.h"
#include "ui/controls/navigation/Gestenweg.h"
#include "ui/core/Animation.h"
#include "ui/core/Anwendung.h"
#include "ui/core/Border.h"
#include "ui/core/ContentPresenter.h"
#include "ui/core/ControlTemplate.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/EventManager.h"
#include "ui/core/GestenArgs.h"
#include "ui/core/Standardtexte.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/layout/Canvas.h"
#include "ui/layout/Grid.h"

namespace velmor::ui {

// Explicit instantiation definitions, which may appear only once per type in the whole program.
template class VelmorProperty<RefreshPullDirection>;
template class Wertspeicher<RefreshPullDirection>;
template class VelmorProperty<RefreshVisualizerState>;
template class Wertspeicher<RefreshVisualizerState>;

const Typ& RefreshContainer::KlassenTyp() {
  static const Typ typ("RefreshContainer", &ContentControl::KlassenTyp(), &RefreshContainer::Einrichten);
  return typ;
}

void RefreshContainer::Einrichten() {
  // The limit 3 admits just the four directions that the switches in Gezogen and Stelle handle. A
  // change of direction also changes the axis on which gestures are accepted.
  PullDirectionProperty = VelmorProperty<>::Register<RefreshContainer, RefreshPullDirection>(
      "PullDirection",
      PropertyMetadata<RefreshPullDirection>{
          .Changed = [](VelmorObject& o, const RefreshPullDirection&,
                        const RefreshPullDirection&) { static_cast<RefreshContainer&>(o).Modus(); },
          .Validate = [](const RefreshPullDirection& w) { return static_cast<std::uint8_t>(w) <= 3; }});
  StatePropertyKey = VelmorProperty<>::RegisterReadOnly<RefreshContainer, RefreshVisualizerState>("State");
  StateProperty = StatePropertyKey->Property;
  // Nur Manipulationen des Behälters selbst; die eines Kinds kommen mit ihm als Quelle vorbei.
  const Typ* t = &KlassenTyp();
  LeiteEigeneManipulationen(t, &RefreshContainer::Beginnt, &RefreshContainer::Gezogen,
                            &RefreshContainer::Traege, &RefreshContainer::Losgelassen);
}

RefreshContainer::RefreshContainer() {
  AutomationDaten().SetName(std::string(Standardtexte::Text(Standardtext::Aktualisieren)));
  SetValue(HorizontalContentAlignmentProperty, HorizontalAlignment::Stretch, Vorrang::Theme);
  SetValue(VerticalContentAlignmentProperty, VerticalAlignment::Stretch, Vorrang::Theme);
  // Clips the disc while it is partly outside: a pull of 10 from the top puts it at 10 - kKreis,
  // so only its lowest 10 units show.
  SetValue(ClipToBoundsProperty, true);
  // The change callback does not run for the default direction, so the gesture mode must be set
  // once here.
  Modus();
}

void RefreshContainer::Modus() {
  const RefreshPullDirection r = PullDirection();
  const bool senkrecht = r == RefreshPullDirection::TopToBottom || r == RefreshPullDirection::BottomToTop;
  // Claims movement along the pull axis only and leaves the other axis out of this element's mode.
  SetManipulationMode((senkrecht ? ManipulationModes::TranslateY : ManipulationModes::TranslateX) |
                      ManipulationModes::TranslateInertia);
}

ControlTemplateRef RefreshContainer::StandardVorlage() const {
  static const ControlTemplateRef vorlage =
      ControlTemplate::Fuer<RefreshContainer>(&RefreshContainer::Aufbau);
  return vorlage;
}

Ref<FrameworkElement> RefreshContainer::Aufbau(RefreshContainer&, VorlagenKontext& k) {
  auto wurzel = Neu<Grid>();
  wurzel->Children().Add(ContentControl::Darsteller(&k));
  auto ebene = Neu<Canvas>();
  // The layer lies over the content, which was added first, and must not catch its input.
  ebene->SetIsHitTestVisible(false);
  auto kreis = k.Teil("PART_Kreis", Neu<Border>());
  kreis->SetWidth(kKreis);
  kreis->SetHeight(kKreis);
  // A radius of 20 gives a full circle only for an edge length of 40, so it has to change together
  // with kKreis.
  kreis->SetCornerRadius(ui::CornerRadius{20, 20, 20, 20});
  kreis->SetVisibility(Visibility::Collapsed);
  static const PinselRef hell =
      std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 0xF0, 0xF0, 0xF0});
  // Uses the control's own background if there is one and the shared light brush otherwise.
  k.Binde<PinselRef>(
      kreis, Border::BackgroundProperty,
      [](Control& c) {
        PinselRef p = c.Background();
        return p ? p : hell;
      },
      nullptr, Control::BackgroundProperty);
  auto ring = Neu<ProgressRing>();
  ring->SetWidth(24);
  ring->SetHeight(24);
  ring->SetIsActive(false);
  kreis->SetChild(ring);
  ebene->Children().Add(kreis);
  wurzel->Children().Add(ebene);
  return wurzel;
}

void RefreshContainer::OnApplyTemplate() {
  ContentControl::OnApplyTemplate();
  const Ref<Border> kreis = GetTemplateChild<Border>("PART_Kreis");
  kreis_ = kreis;
  Ref<ProgressRing> ring;
  // The type is checked before the cast, because a different template may put another child, or
  // none, into the disc.
  if (kreis && kreis->Child() && kreis->Child()->TypVon().IstEin(ProgressRing::KlassenTyp()))
    ring = std::static_pointer_cast<ProgressRing>(kreis->Child());
  ring_ = ring;
  // A template applied during a refresh brings a new ring, which must start turning right away.
  if (ring)
    ring->SetIsActive(State() == RefreshVisualizerState::Refreshing);
  Stelle();
}

graphics::Size RefreshContainer::ArrangeOverride(double breite, double hoehe) {
  // Stelle calculates with these sizes, so they are stored before it is called below.
  breite_ = breite;
  hoehe_ = hoehe;
  const graphics::Size r = ContentControl::ArrangeOverride(breite, hoehe);
  Stelle();
  return r;
}

void RefreshContainer::SetzeZustand(RefreshVisualizerState z) {
  if (State() != z)
    SetValue(StatePropertyKey, z);
}

// ---- Ziehen -----------------------------------------------------------------------------------

void RefreshContainer::Beginnt(ManipulationStartedEventArgs&) {
  if (State() == RefreshVisualizerState::Refreshing)
    return;
  // Stops a glide still in progress; otherwise Takt would go on overwriting weite_ during the new
  // pull.
  HalteAn();
  SetzeZustand(RefreshVisualizerState::Interacting);
}

void RefreshContainer::Gezogen(ManipulationDeltaEventArgs& e) {
  const RefreshVisualizerState z = State();
  // A gesture that began during a refresh still sends deltas, and this check keeps them from
  // moving the disc.
  if ((z != RefreshVisualizerState::Interacting && z != RefreshVisualizerState::Pending) || e.Traege)
    return;
  const graphics::Point w = WegImElement(this, e.Gesamt.X, e.Gesamt.Y);
  double d = 0;
  switch (PullDirection()) {
    case RefreshPullDirection::TopToBottom:
      d = w.Y;
      break;
    case RefreshPullDirection::BottomToTop:
      d = -w.Y;
      break;
    case RefreshPullDirection::LeftToRight:
      d = w.X;
      break;
    case RefreshPullDirection::RightToLeft:
      d = -w.X;
      break;
  }
  // The disc follows at half the distance: a pull of 100 gives 50, up to kHoechstens. Pulling the
  // wrong way gives a negative d and thus 0. The value is set from the total path and not added
  // up.
  weite_ = std::clamp(d * 0.5, 0.0, kHoechstens);
  // Works both ways: pulling back below the threshold before release cancels the pending refresh.
  SetzeZustand(weite_ >= kSchwelle ? RefreshVisualizerState::Pending : RefreshVisualizerState::Interacting);
  Stelle();
}

void RefreshContainer::Traege(ManipulationInertiaStartingEventArgs& e) {
  // With all velocities at zero the gesture does not coast on after release.
  e.VX = 0;
  e.VY = 0;
  e.Drehgeschwindigkeit = 0;
  e.Skaliergeschwindigkeit = 0;
}

void RefreshContainer::Losgelassen(ManipulationCompletedEventArgs&) {
  switch (State()) {
    case RefreshVisualizerState::Pending:
      // Settles the disc at the threshold for the duration of the refresh, even if it was pulled
      // further.
      weite_ = kSchwelle;
      Aktualisiere();
      break;
    case RefreshVisualizerState::Interacting:
      ZurueckGleiten();
      break;
    default:
      break;
  }
}

// ---- Aktualisieren ----------------------------------------------------------------------------

void RefreshContainer::Aktualisiere() {
  SetzeZustand(RefreshVisualizerState::Refreshing);
  if (const Ref<ProgressRing> r = ring_.lock())
    r->SetIsActive(true);
  Stelle();
  // The call counts itself before the handlers run. If a handler raises the count to 2 and its
  // work finishes at once, 1 remains, so the refresh cannot end in the middle of the event.
  ++offen_;
  RefreshRequestedEventArgs args(*this);
  try {
    angefragt_.Loese(*this, args);
  } catch (...) {
    // Auch ein scheiternder Handler erledigt die eigene Erledigung, sonst dreht der Ring ewig.
    const std::exception_ptr fehler = std::current_exception();
    AufschubErledigt();
    // The exception goes to the application first and is thrown on only if it was not accepted
    // there.
    if (!Anwendung::MeldeAusnahme(fehler))
      std::rethrow_exception(fehler);
    return;
  }
  AufschubErledigt();
}

void RefreshContainer::AufschubErledigt() {
  // A surplus completion is ignored, so the counter does not drop below zero.
  if (offen_ == 0)
    return;
  --offen_;
  // Only the last completion ends the refresh, and only while the state is still Refreshing.
  if (offen_ == 0 && State() == RefreshVisualizerState::Refreshing) {
    if (const Ref<ProgressRing> r = ring_.lock())
      r->SetIsActive(false);
    ZurueckGleiten();
  }
}

void RefreshContainer::ZurueckGleiten() {
  EingabeVerwaltung* v = EingabeVerwaltung::Von(this);
  // Glides only with an input manager present, motion not reduced and some distance left; in all
  // other cases the disc jumps to 0 below.
  if (v && !Bewegung::GetReduziert(this) && weite_ > 0) {
    von_ = weite_;
    startBekannt_ = false;
    // The state turns Idle before the glide ends, so a new pull can begin while the disc is still
    // moving.
    SetzeZustand(RefreshVisualizerState::Idle);
    // A glide already registered is not registered again; it simply restarts with the new von_ and
    // start time.
    if (!laeuft_) {
      laeuft_ = true;
      verwaltung_ = v;
      // The aliasing constructor shares ownership of the container while pointing at its clock
      // interface, so no second control block arises.
      v->MeldeAnimation(
          std::shared_ptr<ITaktTeilnehmer>(shared_from_this(), static_cast<ITaktTeilnehmer*>(this)));
    }
    return;
  }
  HalteAn();
  weite_ = 0;
  SetzeZustand(RefreshVisualizerState::Idle);
  Stelle();
}

void RefreshContainer::HalteAn() {
  // The stored raw pointer is used only if it is still the current manager; after a move to
  // another one it is merely dropped.
  if (laeuft_ && verwaltung_ && EingabeVerwaltung::Von(this) == verwaltung_)
    verwaltung_->EntferneTaktTeilnehmer(this);
  laeuft_ = false;
  verwaltung_ = nullptr;
}

bool RefreshContainer::Takt(std::int64_t jetzt) {
  if (!laeuft_)
    return false;
  const auto ende = [this] {
    laeuft_ = false;
    verwaltung_ = nullptr;
    weite_ = 0;
    Stelle();
    return false;
  };
  // If the container now belongs to another manager, or to none, the glide ends at once with the
  // disc hidden.
  if (EingabeVerwaltung::Von(this) != verwaltung_)
    return ende();
  // The start time comes from the first tick, so waiting for that tick does not shorten the glide.
  if (!startBekannt_) {
    startBekannt_ = true;
    startZeit_ = jetzt;
  }
  if (jetzt < startZeit_)
    return ende();
  const double t = std::clamp(static_cast<double>(jetzt - startZeit_) / kDauer, 0.0, 1.0);
  const double r = 1 - t;
  // Fast at first, then slowing down: halfway through r is 0.5, so a start of 60 has shrunk to 60
  // * 0.125 = 7.5.
  weite_ = von_ * r * r * r;
  if (t < 1) {
    Stelle();
    return true;
  }
  return ende();
}

void RefreshContainer::Stelle() {
  const Ref<Border> kreis = kreis_.lock();
  // Without an applied template there is nothing to place; OnApplyTemplate calls this again once
  // the disc exists.
  if (!kreis)
    return;
  const double W = breite_, H = hoehe_, p = weite_;
  kreis->SetVisibility(p > 0 ? Visibility::Visible : Visibility::Collapsed);
  double x = 0, y = 0;
  switch (PullDirection()) {
    case RefreshPullDirection::TopToBottom:
      x = (W - kKreis) / 2;
      // At p = 0 the disc sits just outside the edge, and at p = kKreis it is fully inside. The
      // opposite edge uses H - p for the same effect.
      y = p - kKreis;
      break;
    case RefreshPullDirection::BottomToTop:
      x = (W - kKreis) / 2;
      y = H - p;
      break;
    case RefreshPullDirection::LeftToRight:
      x = p - kKreis;
      y = (H - kKreis) / 2;
      break;
    case RefreshPullDirection::RightToLeft:
      x = W - p;
      y = (H - kKreis) / 2;
      break;
  }
  Canvas::SetLeft(kreis.get(), x);
  Canvas::SetTop(kreis.get(), y);
  // Full opacity is reached exactly at the threshold, so it also shows when a release would
  // refresh.
  kreis->SetOpacity(std::clamp(p / kSchwelle, 0.0, 1.0));
}

}  // namespace velmor::ui

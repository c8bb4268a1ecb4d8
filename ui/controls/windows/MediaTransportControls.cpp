/*
 * Builds a transport bar from a template and keeps it in step with a media element. Control runs
 * both ways: clicks and slider moves act on the target, while the target's events lead back to
 * Aktualisiere, which rewrites time text, button symbols and slider from the target's current
 * values. The flag aktualisiert_ keeps the two directions apart. Template parts can be null,
 * before a template is applied for instance, so they are tested before use. Event handlers hold
 * the bar weakly and do nothing once it is gone.
 */
#include "ui/controls/windows/MediaTransportControls.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "base/Vorlaeufig.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/basic/Slider.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/core/Border.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/layout/Grid.h"

namespace velmor::ui {

namespace {

// The cast is unchecked; it holds because the callback using it is registered for
// MediaTransportControls alone.
MediaTransportControls& Leiste(VelmorObject& o) {
  return static_cast<MediaTransportControls&>(o);
}

// Also unchecked, and null stays null. Validate in Einrichten keeps other types out of the
// property.
Ref<MediaElement> Als(const Ref<VelmorObject>& o) {
  return std::static_pointer_cast<MediaElement>(o);
}

constexpr const char* kSpielen = "\u25B6";
constexpr const char* kPause = "\u23F8";
constexpr const char* kLaut = "\U0001F50A";
constexpr const char* kStumm = "\U0001F507";

}  // namespace

const Typ& MediaTransportControls::KlassenTyp() {
  static const Typ typ("MediaTransportControls", &Control::KlassenTyp(), &MediaTransportControls::Einrichten);
  return typ;
}

void MediaTransportControls::Einrichten() {
  TargetProperty = VelmorProperty<>::Register<MediaTransportControls, Ref<VelmorObject>>(
      "Target", PropertyMetadata<Ref<VelmorObject>>{
                    .Changed = [](VelmorObject& o, const Ref<VelmorObject>& alt,
                                  const Ref<VelmorObject>& neu) { Leiste(o).Wechsle(Als(alt), Als(neu)); },
                    .Validate =
                        [](const Ref<VelmorObject>& w) {
                          // Null passes, so a target can be removed again. The type test is what
                          // makes the unchecked casts in Als and Target() valid.
                          return !w || w->TypVon().IstEin(MediaElement::KlassenTyp());
                        }});
}

MediaTransportControls::MediaTransportControls() {
  SetValue(FlowDirectionProperty, ui::FlowDirection::LeftToRight, Vorrang::Theme);
  AutomationDaten().SetRolle(AutomationRolle::Werkzeugleiste);
}

MediaTransportControls::~MediaTransportControls() = default;

ControlTemplateRef MediaTransportControls::StandardVorlage() const {
  // One template object serves all bars and is created on the first call. The builder therefore
  // ignores the instance it is given and reaches its surroundings through k.
  static const ControlTemplateRef vorlage = ControlTemplate::Fuer<MediaTransportControls>(
      [](MediaTransportControls&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto gitter = Neu<Grid>();
        // Buttons and time text take the width of their content; the star column at index 2 gives
        // the slider whatever is left.
        for (const GridLength breite : {GridLength::Auto(), GridLength::Auto(), GridLength::Star(1),
                                        GridLength::Auto(), GridLength::Auto()}) {
          auto spalte = Neu<ColumnDefinition>();
          spalte->SetWidth(breite);
          gitter->ColumnDefinitions().Add(spalte);
        }
        const auto setze = [&](const Ref<UIElement>& e, std::int32_t spalte) {
          e->SetValue(FrameworkElement::MarginProperty, Thickness{2, 2, 2, 2});
          Grid::SetColumn(e.get(), spalte);
          gitter->FuegeHinzu(e);
        };
        const auto knopf = [&](const char* name, const char* inhalt, const char* automation,
                               std::int32_t spalte) {
          // The names registered here are the ones OnApplyTemplate looks up, so a change must be
          // made in both places.
          auto b = k.Teil(name, Neu<Button>());
          b->SetContent(std::string(inhalt));
          b->AutomationDaten().SetName(automation);
          setze(b, spalte);
        };
        knopf("PART_Spielen", kSpielen, "Spielen", 0);
        knopf("PART_Stopp", "\u25A0", "Stopp", 1);
        auto regler = k.Teil("PART_Stelle", Neu<Slider>());
        regler->SetMinimum(0);
        // Only a starting range. Aktualisiere replaces the maximum with the duration in seconds.
        regler->SetMaximum(1);
        regler->SetValue(FrameworkElement::MinWidthProperty, 120.0);
        regler->SetValue(FrameworkElement::VerticalAlignmentProperty, VerticalAlignment::Center);
        regler->AutomationDaten().SetName("Stelle");
        setze(regler, 2);
        auto zeit = k.Teil("PART_Zeit", Neu<TextBlock>());
        zeit->SetValue(FrameworkElement::VerticalAlignmentProperty, VerticalAlignment::Center);
        setze(zeit, 3);
        knopf("PART_Stumm", kLaut, "Stumm", 4);
        auto rahmen = Neu<Border>();
        k.Binde<PinselRef>(rahmen, Border::BackgroundProperty, Control::BackgroundProperty);
        rahmen->SetChild(gitter);
        return rahmen;
      });
  return vorlage;
}

void MediaTransportControls::OnApplyTemplate() {
  // The action is a plain function pointer, so it cannot capture anything and gets the bar as its
  // argument. The bar owns the button and the button owns the handler; a strong reference in it
  // would close a cycle and keep the bar alive.
  const auto klick = [this](const Ref<Button>& b, void (*was)(MediaTransportControls&)) {
    if (!b)
      return;
    const Schwach<MediaTransportControls> schwach =
        std::static_pointer_cast<MediaTransportControls>(shared_from_this());
    b->AddHandler(ButtonBase::ClickEvent,
                  RoutedEventHandler<RoutedEventArgs>([schwach, was](VelmorObject&, RoutedEventArgs&) {
                    if (const auto l = schwach.lock())
                      was(*l);
                  }));
  };
  spielen_ = GetTemplateChild<Button>("PART_Spielen");
  stopp_ = GetTemplateChild<Button>("PART_Stopp");
  stumm_ = GetTemplateChild<Button>("PART_Stumm");
  regler_ = GetTemplateChild<Slider>("PART_Stelle");
  zeit_ = GetTemplateChild<TextBlock>("PART_Zeit");
  klick(spielen_, [](MediaTransportControls& l) { l.SpieleOderPausiere(); });
  klick(stopp_, [](MediaTransportControls& l) {
    if (const Ref<MediaElement> t = l.Target())
      t->Stop();
  });
  klick(stumm_, [](MediaTransportControls& l) { l.SchalteStumm(); });
  // Released even if the new template has no slider, so that a slider from an earlier template can
  // no longer seek.
  reglerAbo_ = {};
  if (regler_) {
    const Schwach<MediaTransportControls> schwach =
        std::static_pointer_cast<MediaTransportControls>(shared_from_this());
    reglerAbo_ = regler_->ValueChanged().Abonniere([schwach](VelmorObject&, const WertGeaendertArgs&) {
      const auto l = schwach.lock();
      // Without the flag each position event would seek: the target reports 12.3 s, Aktualisiere
      // writes 12.3 to the slider, ValueChanged fires, and the target would be sent back to 12.3
      // while it plays on.
      if (l && !l->aktualisiert_ && l->regler_)
        l->SetStelle(l->regler_->Value());
    });
  }
  // The new parts still show the template's defaults and need the target's current values.
  Aktualisiere();
}

void MediaTransportControls::Wechsle(const Ref<MediaElement>& alt, const Ref<MediaElement>& neu) {
  (void)alt;
  // The old target's subscriptions go first, so that its events no longer refresh a bar that shows
  // another target.
  zielAbos_.clear();
  if (neu) {
    const Schwach<MediaTransportControls> schwach =
        std::static_pointer_cast<MediaTransportControls>(shared_from_this());
    const auto folge = [schwach](MediaElement&, EventArgs&) {
      if (const auto l = schwach.lock())
        l->Aktualisiere();
    };
    zielAbos_.push_back(neu->PositionChanged().Abonniere(folge));
    zielAbos_.push_back(neu->CurrentStateChanged().Abonniere(folge));
    zielAbos_.push_back(neu->MediaOpened().Abonniere(folge));
  }
  // Runs without a target too, which resets the text to "0:00 / 0:00".
  Aktualisiere();
}

double MediaTransportControls::Stelle() const {
  const Ref<MediaElement> t = Target();
  // The division is done in floating point to keep fractions: 2.5 s stays 2.5 instead of becoming
  // 2.
  return t ? static_cast<double>(t->Position().Ticks()) / base::TimeSpan::TicksPerSecond : 0;
}

void MediaTransportControls::SetStelle(double sekunden) {
  const Ref<MediaElement> t = Target();
  // A NaN would pass through both std::max and std::min below, and converting it to an integer is
  // undefined.
  if (!t || !std::isfinite(sekunden))
    return;
  const double s = std::max(sekunden, 0.0);
  // Grösser als jede Dauer: das Element klemmt ohnehin auf die Dauer.
  const double ticks = std::min(s * base::TimeSpan::TicksPerSecond, 9.0e18);
  // The value now lies between 0 and 9.0e18, below the int64 limit of about 9.22e18, so the
  // conversion cannot overflow.
  t->SetPosition(base::TimeSpan(static_cast<std::int64_t>(ticks)));
}

void MediaTransportControls::SpieleOderPausiere() {
  const Ref<MediaElement> t = Target();
  if (!t)
    return;
  // Every state other than Playing leads to Play, Closed and Failed included. The symbol is not
  // touched here; it follows through CurrentStateChanged.
  if (t->CurrentState() == MediaElementState::Playing)
    t->Pause();
  else
    t->Play();
}

void MediaTransportControls::SchalteStumm() {
  const Ref<MediaElement> t = Target();
  if (!t)
    return;
  t->SetIsMuted(!t->IsMuted());
  // Needed because Wechsle subscribes to no event for muting; otherwise the symbol would stay old
  // until the next position or state event.
  Aktualisiere();
}

std::string MediaTransportControls::Zeit(base::TimeSpan t) {
  // Negative times count as zero, and fractions are cut off, not rounded: 59.9 s gives "0:59".
  const std::int64_t sekunden = std::max<std::int64_t>(t.Ticks(), 0) / base::TimeSpan::TicksPerSecond;
  // 75 s gives "1:15", 3599 s "59:59" and 3661 s "1:01:01".
  if (sekunden < 3600)
    return fmt::format("{}:{:02}", sekunden / 60, sekunden % 60);
  return fmt::format("{}:{:02}:{:02}", sekunden / 3600, sekunden / 60 % 60, sekunden % 60);
}

void MediaTransportControls::Aktualisiere() {
  const Ref<MediaElement> t = Target();
  const base::TimeSpan p = t ? t->Position() : base::TimeSpan();
  const std::optional<base::TimeSpan> dauer = t ? t->NaturalDuration() : std::nullopt;
  const base::TimeSpan d = dauer.value_or(base::TimeSpan());
  zeittext_ = Zeit(p) + " / " + Zeit(d);
  if (zeit_)
    zeit_->SetValue(TextBlock::TextProperty, zeittext_);
  if (spielen_)
    spielen_->SetContent(
        std::string(t && t->CurrentState() == MediaElementState::Playing ? kPause : kSpielen));
  if (stumm_)
    stumm_->SetContent(std::string(t && t->IsMuted() ? kStumm : kLaut));
  if (regler_) {
    // Covers both writes below, since either may raise ValueChanged; the old flag value returns at
    // the end of the block.
    const base::Vorlaeufig marke(aktualisiert_, true);
    // An unknown duration counts as 0 and would leave an empty range, so the maximum is at least
    // 1. With no duration and a position of 5 s the slider stands at 1, its right end.
    const double maximum = std::max(d.TotalSeconds(), 1.0);
    // The maximum is written first so that the value that follows already lies within the range.
    regler_->SetMaximum(maximum);
    regler_->SetValue(std::min(p.TotalSeconds(), maximum));
  }
}

}  // namespace velmor::ui

#include "ui/controls/navigation/TransitioningContentControl.h"

#include <algorithm>

#include "ui/core/Animation.h"
#include "ui/core/Border.h"
#include "ui/core/ContentPresenter.h"
#include "ui/core/ControlTemplate.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/EventManager.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/layout/Grid.h"

namespace velmor::ui {

template class VelmorProperty<UebergangsArt>;
template class Wertspeicher<UebergangsArt>;
template class VelmorProperty<UebergangsRichtung>;
template class Wertspeicher<UebergangsRichtung>;

const Typ& TransitioningContentControl::KlassenTyp() {
  static const Typ typ("TransitioningContentControl", &ContentControl::KlassenTyp(),
                       &TransitioningContentControl::Einrichten);
  return typ;
}

void TransitioningContentControl::Einrichten() {
  using T = TransitioningContentControl;
  UebergangProperty = VelmorProperty<>::Register<T, UebergangsArt>(
      "Uebergang", PropertyMetadata<UebergangsArt>{
                       .DefaultValue = UebergangsArt::Ueberblenden,
                       .Validate = [](const UebergangsArt& w) { return static_cast<std::uint8_t>(w) <= 3; }});
  RichtungProperty = VelmorProperty<>::Register<T, UebergangsRichtung>(
      "Richtung", PropertyMetadata<UebergangsRichtung>{.Validate = [](const UebergangsRichtung& w) {
        return static_cast<std::uint8_t>(w) <= 3;
      }});
  IsTransitionReversedProperty = VelmorProperty<>::Register<T, bool>("IsTransitionReversed");
  DauerProperty = VelmorProperty<>::Register<T, base::TimeSpan>(
      "Dauer", PropertyMetadata<base::TimeSpan>{
                   .DefaultValue = base::TimeSpan(200 * base::TimeSpan::TicksPerMillisecond),
                   .Validate = [](const base::TimeSpan& w) {
                     return w.Ticks() >= 0 && w.Ticks() <= 60 * base::TimeSpan::TicksPerSecond;
                   }});
  UebergangBeendetEvent =
      EventManager::Register<RoutedEventArgs>("UebergangBeendet", RoutingStrategy::Bubble, &KlassenTyp());
}

TransitioningContentControl::TransitioningContentControl() {
  SetValue(ClipToBoundsProperty, true);
}

ControlTemplateRef TransitioningContentControl::StandardVorlage() const {
  static const ControlTemplateRef vorlage =
      ControlTemplate::Fuer<TransitioningContentControl>(&TransitioningContentControl::Aufbau);
  return vorlage;
}

Ref<FrameworkElement> TransitioningContentControl::Aufbau(TransitioningContentControl&, VorlagenKontext& k) {
  auto rahmen = Neu<Border>();
  k.Binde(rahmen, Border::BackgroundProperty, Control::BackgroundProperty);
  k.Binde(rahmen, Border::BorderBrushProperty, Control::BorderBrushProperty);
  k.Binde(rahmen, Border::BorderThicknessProperty, Control::BorderThicknessProperty);
  k.Binde(rahmen, Border::CornerRadiusProperty, Control::CornerRadiusProperty);
  auto raster = Neu<Grid>();
  for (const char* name : {"PART_A", "PART_B"}) {
    auto d = k.Teil(name, Neu<ContentPresenter>());
    k.Binde(d, ContentPresenter::ContentTemplateProperty, ContentControl::ContentTemplateProperty);
    k.Binde(d, FrameworkElement::MarginProperty, Control::PaddingProperty);
    k.Binde(d, FrameworkElement::HorizontalAlignmentProperty, Control::HorizontalContentAlignmentProperty);
    k.Binde(d, FrameworkElement::VerticalAlignmentProperty, Control::VerticalContentAlignmentProperty);
    raster->Children().Add(d);
  }
  rahmen->SetChild(raster);
  return rahmen;
}

void TransitioningContentControl::OnApplyTemplate() {
  ContentControl::OnApplyTemplate();
  BeendeSofort(false);
  for (const Ref<ContentPresenter>& d : {a_, b_})
    if (d)
      d->SetValue(ContentPresenter::ContentProperty, Ref<VelmorObject>());
  a_ = GetTemplateChild<ContentPresenter>("PART_A");
  b_ = GetTemplateChild<ContentPresenter>("PART_B");
  jetzt_ = 0;
  if (a_)
    a_->SetValue(ContentPresenter::ContentProperty, Content());
  if (b_)
    b_->SetValue(ContentPresenter::ContentProperty, Ref<VelmorObject>());
}

void TransitioningContentControl::OnContentChanged(const Ref<VelmorObject>& neu) {
  ContentControl::OnContentChanged(neu);
  if (!a_ || !b_)
    return;
  BeendeSofort(true);
  const Ref<ContentPresenter> alt = Jetziger();
  const Ref<VelmorObject> gezeigt = alt->GetValue(ContentPresenter::ContentProperty);
  if (gezeigt == neu)
    return;
  EingabeVerwaltung* v = EingabeVerwaltung::Von(this);
  if (!v || Uebergang() == UebergangsArt::Keiner || Dauer().Ticks() == 0 || Bewegung::GetReduziert(this) ||
      !gezeigt) {
    alt->SetValue(ContentPresenter::ContentProperty, neu);
    return;
  }
  jetzt_ = 1 - jetzt_;
  const Ref<ContentPresenter> ein = Jetziger();
  ein->SetValue(ContentPresenter::ContentProperty, neu);
  art_ = Uebergang();
  richtung_ = Richtung();
  if (IsTransitionReversed()) {
    static constexpr UebergangsRichtung umgekehrt[] = {UebergangsRichtung::Rechts, UebergangsRichtung::Links,
                                                       UebergangsRichtung::Unten, UebergangsRichtung::Oben};
    richtung_ = umgekehrt[static_cast<std::size_t>(richtung_)];
  }
  dauer_ = std::max<std::int64_t>(1, Dauer().Ticks() / base::TimeSpan::TicksPerMillisecond);
  alt->SetIsHitTestVisible(false);
  ein->SetIsHitTestVisible(true);
  if (const Ref<Visual> eltern = ein->VisualParent(); eltern && eltern->TypVon().IstEin(Grid::KlassenTyp())) {
    auto& raster = static_cast<Grid&>(*eltern);
    const std::int32_t i = raster.Children().IndexOf(ein.get()), j = raster.Children().IndexOf(alt.get());
    if (i >= 0 && j >= 0 && i < j) {
      raster.Children().RemoveAt(j);
      raster.Children().Insert(0, alt);
    }
  }
  laeuft_ = true;
  ersterTakt_ = false;
  stillstand_ = 0;
  verwaltung_ = v;
  Stelle(0);
  v->MeldeAnimation(
      std::shared_ptr<ITaktTeilnehmer>(shared_from_this(), static_cast<ITaktTeilnehmer*>(this)));
}

void TransitioningContentControl::Stelle(double p) {
  const Ref<ContentPresenter>& ein = Jetziger();
  const Ref<ContentPresenter>& aus = Anderer();
  double dx = 0, dy = 0;
  switch (richtung_) {
    case UebergangsRichtung::Links:
      dx = -1;
      break;
    case UebergangsRichtung::Rechts:
      dx = 1;
      break;
    case UebergangsRichtung::Oben:
      dy = -1;
      break;
    case UebergangsRichtung::Unten:
      dy = 1;
      break;
  }
  const double w = Lage().Width, h = Lage().Height;
  using graphics::Matrix;
  switch (art_) {
    case UebergangsArt::Ueberblenden:
      aus->SetOpacity(1 - p);
      ein->SetOpacity(p);
      break;
    case UebergangsArt::Schieben:
      aus->SetValue(RenderTransformProperty, Matrix::CreateTranslation(dx * w * p, dy * h * p));
      ein->SetValue(RenderTransformProperty, Matrix::CreateTranslation(-dx * w * (1 - p), -dy * h * (1 - p)));
      break;
    case UebergangsArt::GeteilteAchse:
      aus->SetOpacity(1 - std::min(2 * p, 1.0));
      aus->SetValue(RenderTransformProperty, Matrix::CreateTranslation(kAchse * dx * p, kAchse * dy * p));
      ein->SetOpacity(std::max(2 * p - 1, 0.0));
      ein->SetValue(RenderTransformProperty,
                    Matrix::CreateTranslation(-kAchse * dx * (1 - p), -kAchse * dy * (1 - p)));
      break;
    case UebergangsArt::Keiner:
      break;
  }
}

void TransitioningContentControl::BeendeSofort(bool ereignis) {
  if (!laeuft_)
    return;
  laeuft_ = false;
  if (verwaltung_ && EingabeVerwaltung::Von(this) == verwaltung_)
    verwaltung_->EntferneTaktTeilnehmer(this);
  verwaltung_ = nullptr;
  if (const Ref<ContentPresenter>& aus = Anderer())
    aus->SetValue(ContentPresenter::ContentProperty, Ref<VelmorObject>());
  for (const Ref<ContentPresenter>& d : {a_, b_}) {
    if (!d)
      continue;
    d->ClearValue(OpacityProperty);
    d->ClearValue(RenderTransformProperty);
    d->SetIsHitTestVisible(true);
  }
  if (ereignis) {
    RoutedEventArgs e(UebergangBeendetEvent);
    RaiseEvent(&e);
  }
}

bool TransitioningContentControl::Takt(std::int64_t jetzt) {
  if (!laeuft_)
    return false;
  if (EingabeVerwaltung::Von(this) != verwaltung_) {
    verwaltung_ = nullptr;
    BeendeSofort(true);
    return false;
  }
  if (!ersterTakt_) {
    ersterTakt_ = true;
    startZeit_ = jetzt;
    return true;
  }
  if (jetzt > startZeit_) {
    stillstand_ = 0;
    const double t =
        std::clamp(static_cast<double>(jetzt - startZeit_) / static_cast<double>(dauer_), 0.0, 1.0);
    if (t < 1) {
      const double r = 1 - t;
      Stelle(1 - r * r * r);
      return true;
    }
  } else if (++stillstand_ <= kStillstand) {
    return true;
  }
  verwaltung_ = nullptr;
  BeendeSofort(true);
  return false;
}

}  // namespace velmor::ui

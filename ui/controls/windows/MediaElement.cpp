#include "ui/controls/windows/MediaElement.h"

#include <algorithm>
#include <cmath>

#include "base/Uri.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/hosts/Dienste.h"

namespace velmor::ui {

namespace {

MediaElement& Medium(VelmorObject& o) {
  return static_cast<MediaElement&>(o);
}

}  // namespace

const Typ& MediaElement::KlassenTyp() {
  static const Typ typ("MediaElement", &NativeControlHost::KlassenTyp(), &MediaElement::Einrichten);
  return typ;
}

void MediaElement::Einrichten() {
  SourceProperty = VelmorProperty<>::Register<MediaElement, UriRef>(
      "Source", PropertyMetadata<UriRef>{
                    .Changed = [](VelmorObject& o, const UriRef&, const UriRef&) { Medium(o).Oeffne(); }});
  AutoPlayProperty = VelmorProperty<>::Register<MediaElement, bool>(
      "AutoPlay", PropertyMetadata<bool>{.DefaultValue = true});
  IsLoopingProperty = VelmorProperty<>::Register<MediaElement, bool>(
      "IsLooping", PropertyMetadata<bool>{.Changed = [](VelmorObject& o, const bool&, const bool& neu) {
        if (const auto& m = Medium(o).medien_)
          m->SetzeWiederholen(neu);
      }});
  VolumeProperty = VelmorProperty<>::Register<MediaElement, double>(
      "Volume", PropertyMetadata<double>{.DefaultValue = kStandardLautstaerke,
                                         .Changed =
                                             [](VelmorObject& o, const double&, const double& neu) {
                                               if (const auto& m = Medium(o).medien_)
                                                 m->SetzeLautstaerke(neu);
                                             },
                                         .Coerce =
                                             [](VelmorObject&, const double& w) {
                                               return std::isfinite(w) ? std::clamp(w, 0.0, 1.0)
                                                                       : kStandardLautstaerke;
                                             }});
  IsMutedProperty = VelmorProperty<>::Register<MediaElement, bool>(
      "IsMuted", PropertyMetadata<bool>{.Changed = [](VelmorObject& o, const bool&, const bool& neu) {
        if (const auto& m = Medium(o).medien_)
          m->SetzeStumm(neu);
      }});
  SpeedRatioProperty = VelmorProperty<>::Register<MediaElement, double>(
      "SpeedRatio", PropertyMetadata<double>{.DefaultValue = 1.0,
                                             .Changed =
                                                 [](VelmorObject& o, const double&, const double& neu) {
                                                   if (const auto& m = Medium(o).medien_)
                                                     m->SetzeGeschwindigkeit(neu);
                                                 },
                                             .Coerce =
                                                 [](VelmorObject&, const double& w) {
                                                   return std::isfinite(w) ? std::clamp(w, kMinRate, kMaxRate)
                                                                           : 1.0;
                                                 }});
  StretchProperty = VelmorProperty<>::Register<MediaElement, Medienfuellung>(
      "Stretch", PropertyMetadata<Medienfuellung>{
                     .Changed =
                         [](VelmorObject& o, const Medienfuellung&, const Medienfuellung& neu) {
                           if (const auto& m = Medium(o).medien_)
                             m->SetzeFuellung(neu);
                         },
                     .Validate = [](const Medienfuellung& w) { return static_cast<std::uint8_t>(w) <= 3; }});
}

MediaElement::MediaElement() {
  SetValue(FlowDirectionProperty, ui::FlowDirection::LeftToRight, Vorrang::Theme);
  AutomationDaten().SetRolle(AutomationRolle::Gruppe);
  AutomationDaten().SetName("Medien");
}

MediaElement::~MediaElement() = default;

std::uint8_t MediaElement::Ansichtsart() const {
  return IHostSystemansichten::kMedien;
}

void MediaElement::Verbunden(const std::shared_ptr<ISystemansicht>& ansicht) {
  auto medien = std::dynamic_pointer_cast<IMedienAnsicht>(ansicht);
  if (!medien)
    return;
  medien_ = medien;
  const Schwach<MediaElement> schwach = std::static_pointer_cast<MediaElement>(shared_from_this());
  abos_.push_back(medien->Geoeffnet().Abonniere([schwach] {
    const auto m = schwach.lock();
    if (!m)
      return;
    m->Setze(MediaElementState::Paused);
    m->Melde(m->opened_);
    if (m->AutoPlay())
      m->Play();
  }));
  abos_.push_back(medien->Ende().Abonniere([schwach] {
    if (const auto m = schwach.lock()) {
      m->Setze(MediaElementState::Stopped);
      m->Melde(m->ended_);
    }
  }));
  abos_.push_back(medien->Fehler().Abonniere([schwach](const std::string& text) {
    if (const auto m = schwach.lock()) {
      m->Setze(MediaElementState::Failed);
      m->failed_.Loese(*m, text);
    }
  }));
  medien->SetzeLautstaerke(Volume());
  medien->SetzeStumm(IsMuted());
  medien->SetzeGeschwindigkeit(SpeedRatio());
  medien->SetzeWiederholen(IsLooping());
  medien->SetzeFuellung(Stretch());
  Oeffne();
}

void MediaElement::Getrennt(const std::shared_ptr<ISystemansicht>&) {
  abos_.clear();
  medien_.reset();
  Setze(MediaElementState::Closed);
}

void MediaElement::Oeffne() {
  if (!medien_)
    return;
  if (const UriRef quelle = Source()) {
    Setze(MediaElementState::Opening);
    medien_->Oeffne(quelle->Text());
  } else {
    medien_->Stoppe();
    Setze(MediaElementState::Closed);
  }
}

void MediaElement::Melde(base::Ereignis<MediaElement&, EventArgs&>& ereignis) {
  EventArgs a;
  ereignis.Loese(*this, a);
}

void MediaElement::Setze(MediaElementState zustand) {
  if (zustand == zustand_)
    return;
  zustand_ = zustand;
  Melde(stateChanged_);
  if (zustand == MediaElementState::Opening || zustand == MediaElementState::Playing)
    MeldeTakt();
}

void MediaElement::MeldeTakt() {
  if (takt_)
    return;
  EingabeVerwaltung* v = EingabeVerwaltung::Von(this);
  if (!v)
    return;
  takt_ = v;
  v->MeldeAnimation(
      std::shared_ptr<ITaktTeilnehmer>(shared_from_this(), static_cast<ITaktTeilnehmer*>(this)));
}

bool MediaElement::Takt(std::int64_t) {
  if (medien_ && takt_ && EingabeVerwaltung::Von(this) == takt_) {
    const std::shared_ptr<IMedienAnsicht> m = medien_;
    m->Pruefe();
    if (zustand_ == MediaElementState::Playing && medien_) {
      const base::TimeSpan p = medien_->Position();
      if (p != gemeldet_) {
        gemeldet_ = p;
        Melde(position_);
      }
    }
    if (zustand_ == MediaElementState::Opening || zustand_ == MediaElementState::Playing)
      return true;
  }
  takt_ = nullptr;
  return false;
}

base::TimeSpan MediaElement::Position() const {
  return medien_ ? medien_->Position() : base::TimeSpan();
}

std::optional<base::TimeSpan> MediaElement::NaturalDuration() const {
  return medien_ ? medien_->Dauer() : std::nullopt;
}

void MediaElement::SetPosition(base::TimeSpan position) {
  if (!medien_)
    return;
  base::TimeSpan p = std::max(position, base::TimeSpan());
  if (const auto dauer = medien_->Dauer())
    p = std::min(p, *dauer);
  medien_->SetzePosition(p);
  gemeldet_ = p;
  Melde(position_);
}

void MediaElement::Play() {
  if (!medien_ || zustand_ == MediaElementState::Closed || zustand_ == MediaElementState::Opening ||
      zustand_ == MediaElementState::Failed)
    return;
  medien_->Spiele();
  Setze(MediaElementState::Playing);
}

void MediaElement::Pause() {
  if (!medien_ || zustand_ != MediaElementState::Playing)
    return;
  medien_->Pause();
  Setze(MediaElementState::Paused);
}

void MediaElement::Stop() {
  if (!medien_ || zustand_ == MediaElementState::Closed || zustand_ == MediaElementState::Opening ||
      zustand_ == MediaElementState::Failed)
    return;
  medien_->Stoppe();
  gemeldet_ = base::TimeSpan();
  Setze(MediaElementState::Stopped);
  Melde(position_);
}

}  // namespace velmor::ui

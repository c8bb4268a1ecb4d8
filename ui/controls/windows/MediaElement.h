#pragma once

// Spielt Ton oder Bild aus einer Quelle über die Medienansicht des Hosts: eine eingebettete Ansicht
// (NativeControlHost), die das Element öffnet, spielt, anhält, stoppt und sucht. Solange es öffnet
// oder spielt, läuft es auf dem Bildtakt seines Fensters: die Ansicht prüft sich (Öffnen fertig,
// Ende, Wiederholen), und eine neue Stelle wird höchstens einmal je Bild gemeldet. Ohne Ansicht
// (ausserhalb eines Fensters, Hosts ohne Medienansicht) tun Befehle und Suchen nichts.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/Ereignis.h"
#include "ui/controls/text/Textarten.h"
#include "ui/controls/windows/Medientypen.h"
#include "ui/controls/windows/NativeControlHost.h"
#include "ui/core/CancelEventArgs.h"
#include "ui/core/TaktTeilnehmer.h"

namespace velmor::ui {

class IMedienAnsicht;

class MediaElement : public NativeControlHost, public ITaktTeilnehmer {
  VELMOR_TYP()
 public:
  static constexpr double kStandardLautstaerke = 0.5;
  static constexpr double kMinRate = 0.1, kMaxRate = 4;

  static inline const VelmorProperty<UriRef>* SourceProperty;
  static inline const VelmorProperty<bool>* AutoPlayProperty;
  static inline const VelmorProperty<bool>* IsLoopingProperty;
  static inline const VelmorProperty<double>* VolumeProperty;
  static inline const VelmorProperty<bool>* IsMutedProperty;
  static inline const VelmorProperty<double>* SpeedRatioProperty;
  static inline const VelmorProperty<Medienfuellung>* StretchProperty;

  MediaElement();
  ~MediaElement() override;

  UriRef Source() const { return GetValue(SourceProperty); }
  void SetSource(const UriRef& w) { SetValue(SourceProperty, w); }
  bool AutoPlay() const { return GetValue(AutoPlayProperty); }
  void SetAutoPlay(bool w) { SetValue(AutoPlayProperty, w); }
  bool IsLooping() const { return GetValue(IsLoopingProperty); }
  void SetIsLooping(bool w) { SetValue(IsLoopingProperty, w); }
  double Volume() const { return GetValue(VolumeProperty); }
  void SetVolume(double w) { SetValue(VolumeProperty, w); }
  bool IsMuted() const { return GetValue(IsMutedProperty); }
  void SetIsMuted(bool w) { SetValue(IsMutedProperty, w); }
  double SpeedRatio() const { return GetValue(SpeedRatioProperty); }
  void SetSpeedRatio(double w) { SetValue(SpeedRatioProperty, w); }
  Medienfuellung Stretch() const { return GetValue(StretchProperty); }
  void SetStretch(Medienfuellung w) { SetValue(StretchProperty, w); }

  // Die Stelle der Ansicht, null ohne sie. Setzen sucht (geklemmt auf 0 bis zur Dauer).
  base::TimeSpan Position() const;
  void SetPosition(base::TimeSpan position);
  std::optional<base::TimeSpan> NaturalDuration() const;
  MediaElementState CurrentState() const noexcept { return zustand_; }

  void Play();
  void Pause();
  void Stop();

  bool Takt(std::int64_t zeit) override;

  base::Abonnierbar<MediaElement&, EventArgs&>& MediaOpened() noexcept { return opened_; }
  base::Abonnierbar<MediaElement&, EventArgs&>& MediaEnded() noexcept { return ended_; }
  base::Abonnierbar<MediaElement&, EventArgs&>& PositionChanged() noexcept { return position_; }
  base::Abonnierbar<MediaElement&, EventArgs&>& CurrentStateChanged() noexcept { return stateChanged_; }
  base::Abonnierbar<MediaElement&, const std::string&>& MediaFailed() noexcept { return failed_; }

  const std::shared_ptr<IMedienAnsicht>& Medienansicht() const noexcept { return medien_; }

 protected:
  void Verbunden(const std::shared_ptr<ISystemansicht>& ansicht) override;
  void Getrennt(const std::shared_ptr<ISystemansicht>& ansicht) override;
  std::uint8_t Ansichtsart() const override;
  std::u16string_view Platzhaltertext() const override { return u"MediaElement"; }

 private:
  static void Einrichten();
  void Oeffne();
  void Setze(MediaElementState zustand);
  void MeldeTakt();
  void Melde(base::Ereignis<MediaElement&, EventArgs&>& ereignis);

  std::shared_ptr<IMedienAnsicht> medien_;
  std::vector<base::Abonnement> abos_;
  EingabeVerwaltung* takt_ = nullptr;
  MediaElementState zustand_ = MediaElementState::Closed;
  base::TimeSpan gemeldet_;
  base::Ereignis<MediaElement&, EventArgs&> opened_;
  base::Ereignis<MediaElement&, EventArgs&> ended_;
  base::Ereignis<MediaElement&, EventArgs&> position_;
  base::Ereignis<MediaElement&, EventArgs&> stateChanged_;
  base::Ereignis<MediaElement&, const std::string&> failed_;
};

}  // namespace velmor::ui

#pragma once

// Eine Transportleiste für ein MediaElement: Spielen/Pause, Stopp, ein Schieberegler für die
// Stelle, der Zeittext und Stumm. Die Leiste folgt den Meldungen ihres Ziels (Stelle, Zustand,
// geöffnet); ihre eigenen Nachführungen des Reglers suchen nie, nur ein vom Benutzer bewegter
// Regler tut es.

#include <memory>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/Ereignis.h"
#include "ui/controls/windows/MediaElement.h"
#include "ui/core/Control.h"

namespace velmor::ui {

class Button;
class Slider;
class TextBlock;

class MediaTransportControls : public Control {
  VELMOR_TYP()
 public:
  // Ein MediaElement oder nichts; jeder andere Wert wird abgewiesen.
  static inline const VelmorProperty<Ref<VelmorObject>>* TargetProperty;

  MediaTransportControls();
  ~MediaTransportControls() override;

  Ref<MediaElement> Target() const {
    return std::static_pointer_cast<MediaElement>(GetValue(TargetProperty));
  }
  void SetTarget(const Ref<MediaElement>& w) { SetValue(TargetProperty, Ref<VelmorObject>(w)); }

  // Die Stelle des Ziels in Sekunden; 0 ohne Ziel. Setzen sucht (nicht endlich: nichts).
  double Stelle() const;
  void SetStelle(double sekunden);

  void SpieleOderPausiere();
  void SchalteStumm();
  void Aktualisiere();
  const std::string& Zeittext() const noexcept { return zeittext_; }
  // Unter einer Stunde m:ss, sonst h:mm:ss.
  static std::string Zeit(base::TimeSpan t);

  const Ref<Button>& Spielknopf() const noexcept { return spielen_; }
  const Ref<Button>& Stummknopf() const noexcept { return stumm_; }
  const Ref<Slider>& Regler() const noexcept { return regler_; }
  const Ref<TextBlock>& Zeitblock() const noexcept { return zeit_; }

 protected:
  ControlTemplateRef StandardVorlage() const override;
  void OnApplyTemplate() override;

 private:
  static void Einrichten();
  void Wechsle(const Ref<MediaElement>& alt, const Ref<MediaElement>& neu);

  std::string zeittext_ = "0:00 / 0:00";
  Ref<Button> spielen_, stopp_, stumm_;
  Ref<Slider> regler_;
  Ref<TextBlock> zeit_;
  bool aktualisiert_ = false;
  std::vector<base::Abonnement> zielAbos_;
  base::Abonnement reglerAbo_;
};

}  // namespace velmor::ui

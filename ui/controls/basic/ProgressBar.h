#pragma once

// Der Fortschrittsbalken: bestimmt der Anteil von Value zwischen Minimum und Maximum als Breite des
// Anzeigers, unbestimmt ein Segment von 40 % der Breite, das alle 2000 ms von knapp links ausserhalb
// bis knapp rechts ausserhalb der Bahn läuft (beschnitten an der Bahn). Die Vorlage liefert Bahn
// und Anzeiger (PART_Track, PART_Indicator, beide verlangt); der Balken setzt ihre Breite und
// Verschiebung in seinem eigenen Anordnen, und zwar nur, wenn sich ein Wert ändert.
//
// Bewegung. Die unbestimmte Anzeige läuft auf dem Bildtakt des Fensters über ihren Läufer; sie hält
// von selbst an, sobald der Balken verborgen, abgehängt oder bestimmt ist oder weniger Bewegung
// verlangt wird (dann steht das Segment still in der Mitte). Wird er wieder sichtbar, beginnt sie
// neu bei Phase 0.

#include <cstdint>
#include <functional>
#include <memory>

#include "ui/controls/basic/Fortschrittslauf.h"
#include "ui/controls/basic/RangeBase.h"

namespace velmor::ui {

class ProgressBar : public RangeBase {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<bool>* IsIndeterminateProperty;

  using Lauf = Fortschrittslauf<ProgressBar>;
  using Peerbauer = std::function<Ref<AutomationPeer>(ProgressBar&)>;
  // Eingetragen von der Bibliothek der Peers; leer: der Elementpeer.
  static Peerbauer& PeerHaken();

  // Die Bahn ohne Background: durchscheinendes Grau.
  static const PinselRef& Grau();

  ProgressBar();
  ~ProgressBar() override;

  // Folgt dem Wunsch nach weniger Bewegung und den Grenzen des Bereichs: ein Wechsel ordnet neu an
  // (eine neue Grenze ändert den Anteil auch bei gleichem Value).
  void NachDemBau();

  bool IsIndeterminate() const { return GetValue(IsIndeterminateProperty); }
  void SetIsIndeterminate(bool w) { VelmorObject::SetValue(IsIndeterminateProperty, w); }
  using RangeBase::SetValue;
  using VelmorObject::SetValue;

  // Ein Bild der Bewegung zur Zeit in Millisekunden; false hält sie an.
  bool Schritt(std::int64_t zeit);
  bool IstSichtbar() const { return GanzSichtbar(this); }

  double Phase() const noexcept { return phase_; }
  const std::shared_ptr<Lauf>& Laeufer() const noexcept { return lauf_; }
  const Ref<FrameworkElement>& Bahnteil() const noexcept { return track_; }
  const Ref<FrameworkElement>& Anzeiger() const noexcept { return indikator_; }

 protected:
  void SichtbarWieder() override;
  Ref<AutomationPeer> OnCreateAutomationPeer() override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;
  ControlTemplateRef StandardVorlage() const override;
  void OnApplyTemplate() override;
  void OnValueChanged(double alt, double neu) override;

 private:
  static void Einrichten();
  static void ArtGeaendert(VelmorObject& o, const bool& alt, const bool& neu);

  std::shared_ptr<Lauf> lauf_;
  Neuordnung neuordnung_;
  Ref<FrameworkElement> track_;
  Ref<FrameworkElement> indikator_;
  std::int64_t start_ = -1;
  double phase_ = 0;
  double clipBreite_ = -1;
  double clipHoehe_ = -1;
};

}  // namespace velmor::ui

#pragma once

// Zwei Knöpfe nebeneinander, Minus und Plus; jeder Druck bewegt Value um SmallChange innerhalb
// [Minimum, Maximum]. Ohne Vorlage: das Panel mit den Knöpfen ist das einzige visuelle Kind. Die
// Knöpfe nehmen nie den Fokus; der Stepper selbst nimmt ihn und die Pfeiltasten (waagrecht in der
// Schreibrichtung gedeutet).

#include <functional>

#include "ui/controls/basic/RangeBase.h"
#include "ui/core/EingabeArgs.h"

namespace velmor::ui {

class Button;
class StackPanel;

class Stepper : public RangeBase {
  VELMOR_TYP()
 public:
  static constexpr double kKnopfBreite = 40;

  using Peerbauer = std::function<Ref<AutomationPeer>(Stepper&)>;
  // Eingetragen beim Start von der Bibliothek der Peers; leer: der Elementpeer.
  static Peerbauer& PeerHaken();

  Stepper();
  // Hängt das Panel an und abonniert die eigenen Grenzen; erst jetzt ist der Stepper besessen.
  void NachDemBau();

  // Value + SmallChange × schritte, begrenzt.
  void Schritt(int schritte);
  // Sperrt Minus am Minimum und Plus am Maximum.
  void Sperre();

  Button& MinusKnopf() const noexcept { return *minusKnopf_; }
  Button& PlusKnopf() const noexcept { return *plusKnopf_; }

 protected:
  Ref<AutomationPeer> OnCreateAutomationPeer() override;
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;
  void OnValueChanged(double alt, double neu) override;

 private:
  static void Einrichten();
  void Taste(KeyEventArgs& e);

  Ref<StackPanel> panel_;
  Ref<Button> minusKnopf_;
  Ref<Button> plusKnopf_;
};

}  // namespace velmor::ui

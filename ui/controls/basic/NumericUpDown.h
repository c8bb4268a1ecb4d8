#pragma once

// Ein Zahlenfeld mit festem Bereich: ein Textfeld, das Value als Festkommazahl zeigt, und zwei
// kleine Wiederholknöpfe daneben. Anders als die Zahlbox hat es immer einen Wert in Minimum ..
// Maximum, läuft nie um und rechnet keine Ausdrücke. Getippter Text wird erst bei Enter, beim
// Verlassen oder vor jedem Schritt zum Wert; was keine Zahl ist, ersetzt der aktuelle Wert.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "ui/controls/basic/RangeBase.h"
#include "ui/controls/text/Textarten.h"
#include "ui/core/EingabeArgs.h"

namespace velmor::ui {

class ButtonBase;
class TextBox;

class NumericUpDown : public RangeBase {
  VELMOR_TYP()
 public:
  static constexpr std::int32_t kMaxNachkommastellen = 15;
  static constexpr double kKnopfBreite = 20;

  static inline const VelmorProperty<std::int32_t>* NachkommastellenProperty;
  static inline const VelmorProperty<KulturRef>* KulturProperty;

  using Peerbauer = std::function<Ref<AutomationPeer>(NumericUpDown&)>;
  // Eingetragen beim Start von der Bibliothek der Peers; leer: der Elementpeer.
  static Peerbauer& PeerHaken();

  NumericUpDown();
  // Abonniert Minimum, das die Bildschirmtastatur bestimmt; erst jetzt ist das Objekt besessen.
  void NachDemBau();

  std::int32_t Nachkommastellen() const { return GetValue(NachkommastellenProperty); }
  void SetNachkommastellen(std::int32_t w) { VelmorObject::SetValue(NachkommastellenProperty, w); }
  KulturRef Kultur() const { return GetValue(KulturProperty); }
  void SetKultur(const KulturRef& w) { VelmorObject::SetValue(KulturProperty, w); }

  // Der Wert mit genau Nachkommastellen Stellen nach dem Trenner der Kultur, ohne Gruppen.
  std::string Formatiert(double wert) const;
  // Die Bildschirmtastatur, die das Textfeld verlangt.
  Tastaturart Tastatur() const;

  // Übernimmt den Text des Textfelds; true, wenn er eine Zahl war (oder schon den Wert zeigte).
  bool Uebernimm();
  // Value + delta, begrenzt; kein Umlauf.
  void Schritt(double delta);

  ControlTemplateRef StandardVorlage() const override;

 protected:
  Ref<AutomationPeer> OnCreateAutomationPeer() override;
  void OnApplyTemplate() override;
  void OnValueChanged(double alt, double neu) override;

 private:
  static void Einrichten();
  // Die Formen "F0" bis "F15", einmal für alle gebaut.
  static const std::array<std::string, kMaxNachkommastellen + 1>& Formen();

  const base::Kultur& WirksameKultur() const;
  void ZeigeWert();
  void SetzeTastatur();
  void Taste(KeyEventArgs& e);
  void Geklickt(RoutedEventArgs& e);
  void Verlassen(RoutedEventArgs& e);

  Ref<TextBox> text_;
  Ref<ButtonBase> hoch_, runter_;
};

}  // namespace velmor::ui

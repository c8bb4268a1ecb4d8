#pragma once

// Der Schalter: ein Umschalter mit zwei Zuständen, gezeichnet als Pille mit rundem Knopf, der
// zwischen aus und an gleitet, dahinter die Beschriftung (OnContent oder OffContent, sonst der
// Inhalt). Die eingebaute Vorlage ist in Code gebaut; der Knopf gleitet mit einem Übergang von
// 167 ms (kubisch auslaufend) und wächst, solange der Schalter gedrückt ist.

#include "ui/controls/basic/ToggleButton.h"
#include "ui/core/Animation.h"

namespace velmor::ui {

class ToggleSwitch : public ToggleButton {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<Ref<VelmorObject>>* OnContentProperty;
  static inline const VelmorProperty<Ref<VelmorObject>>* OffContentProperty;

  static constexpr double kPillenBreite = 40;
  static constexpr double kPillenHoehe = 20;

  Ref<VelmorObject> OnContent() const { return GetValue(OnContentProperty); }
  void SetOnContent(const Ref<VelmorObject>& w) { SetValue(OnContentProperty, w); }
  Ref<VelmorObject> OffContent() const { return GetValue(OffContentProperty); }
  void SetOffContent(const Ref<VelmorObject>& w) { SetValue(OffContentProperty, w); }

  // true für einen Umschalter, der angekreuzt ist.
  static bool An(const VelmorObject* element);
  // 14 für einen gedrückten Knopf, sonst 12.
  static double Durchmesser(const VelmorObject* element);
  // Links 24 an, links 4 aus.
  static Thickness KnopfRand(const VelmorObject* element);
  // OnContent an, OffContent aus; fehlt er, der Inhalt.
  static Ref<VelmorObject> Beschriftung(const VelmorObject* element);

  // Die geteilten Werte der Vorlage.
  static const UebergangRef<Thickness>& KnopfUebergang();
  static const PinselRef& Umriss();
  static const PinselRef& KnopfAn();

 protected:
  ControlTemplateRef StandardVorlage() const override;
  void OnToggle() override;

 private:
  static void Einrichten();
};

}  // namespace velmor::ui

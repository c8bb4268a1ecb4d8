#pragma once

// Der Knopf mit den Rollen eines Fensters: Standardknopf (IsDefault, vom Fenster als IsDefaulted
// gezeigt) und Abbrechen (IsCancel setzt im offenen Dialog DialogResult auf false), dazu ein
// Flyout, das ein Klick öffnet. Enter und Escape auf Fensterebene behandelt das Fenster selbst.

#include <vector>

#include "ui/controls/basic/ButtonBase.h"

namespace velmor::ui {

class Button : public ButtonBase {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<bool>* IsDefaultProperty;
  static inline const VelmorProperty<bool>* IsCancelProperty;
  static inline const VelmorPropertyKey<bool>* IsDefaultedPropertyKey;
  static inline const VelmorProperty<bool>* IsDefaultedProperty;
  static inline const VelmorProperty<FlyoutRef>* FlyoutProperty;

  bool IsDefault() const { return GetValue(IsDefaultProperty); }
  void SetIsDefault(bool w) { SetValue(IsDefaultProperty, w); }
  bool IsCancel() const { return GetValue(IsCancelProperty); }
  void SetIsCancel(bool w) { SetValue(IsCancelProperty, w); }
  bool IsDefaulted() const { return GetValue(IsDefaultedProperty); }
  // Für das Fenster, das den wirksamen Standardknopf bestimmt.
  void SetIsDefaulted(bool w) { SetValue(IsDefaultedPropertyKey, w); }
  FlyoutRef Flyout() const { return GetValue(FlyoutProperty); }
  void SetFlyout(const FlyoutRef& w) { SetValue(FlyoutProperty, w); }

  void OnClick() override;
  void NachDemBau();

  // Die lebenden Knöpfe dieses Threads, die je IsDefault oder IsCancel trugen, in der Folge ihrer
  // ersten Rolle. Fenster suchen ihren Standard- und Abbruchknopf hier statt in ihrem ganzen Baum.
  static std::vector<Ref<Button>> Rollenknoepfe();

 private:
  static void Einrichten();
  void StandardGewechselt();
  void MeldeRolle();

  bool gemeldet_ = false;
};

}  // namespace velmor::ui

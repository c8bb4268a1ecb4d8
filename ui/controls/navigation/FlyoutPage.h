#pragma once

// Ein Detail neben oder unter einem ausklappbaren Bereich, über eine geteilte Ansicht: ab 720
// Einheiten Breite (oder mit Split) stehen beide nebeneinander und der Bereich ist offen, darunter
// liegt er als Überlagerung und folgt IsPresented. Schliesst die Ansicht ihren Bereich selbst, wird
// IsPresented falsch.

#include <cstdint>
#include <iterator>
#include <string_view>

#include "base/Ereignis.h"
#include "ui/controls/navigation/SplitView.h"

namespace velmor::ui {

enum class FlyoutLayoutBehavior : std::uint8_t { Default = 0, Split = 1, Popover = 2 };

constexpr std::string_view ArtName(FlyoutLayoutBehavior) noexcept {
  return "FlyoutLayoutBehavior";
}
constexpr std::string_view MitgliedsName(FlyoutLayoutBehavior w) noexcept {
  constexpr std::string_view namen[] = {"Default", "Split", "Popover"};
  const auto i = static_cast<std::size_t>(w);
  return i < std::size(namen) ? namen[i] : std::string_view();
}

extern template class VelmorProperty<FlyoutLayoutBehavior>;
extern template class Wertspeicher<FlyoutLayoutBehavior>;

class FlyoutPage : public Control {
  VELMOR_TYP()
 public:
  static constexpr double kBreit = 720;

  static inline const VelmorProperty<Ref<VelmorObject>>* FlyoutProperty;
  static inline const VelmorProperty<Ref<VelmorObject>>* DetailProperty;
  static inline const VelmorProperty<bool>* IsPresentedProperty;
  static inline const VelmorProperty<ui::FlyoutLayoutBehavior>* FlyoutLayoutBehaviorProperty;

  FlyoutPage();
  void NachDemBau();

  Ref<VelmorObject> Flyout() const { return GetValue(FlyoutProperty); }
  void SetFlyout(const Ref<VelmorObject>& w) { SetValue(FlyoutProperty, w); }
  Ref<VelmorObject> Detail() const { return GetValue(DetailProperty); }
  void SetDetail(const Ref<VelmorObject>& w) { SetValue(DetailProperty, w); }
  bool IsPresented() const { return GetValue(IsPresentedProperty); }
  void SetIsPresented(bool w) { SetValue(IsPresentedProperty, w); }
  ui::FlyoutLayoutBehavior FlyoutLayoutBehavior() const { return GetValue(FlyoutLayoutBehaviorProperty); }
  void SetFlyoutLayoutBehavior(ui::FlyoutLayoutBehavior w) { SetValue(FlyoutLayoutBehaviorProperty, w); }
  base::Abonnierbar<FlyoutPage&, const EventArgs&>& IsPresentedChanged() noexcept { return changed_; }

  void Gezeigt(bool gezeigt);
  const Ref<SplitView>& Ansicht() const noexcept { return ansicht_; }

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;

 private:
  static void Einrichten();

  Ref<SplitView> ansicht_;
  base::Abonnement offenAbo_, zuAbo_;
  base::Ereignis<FlyoutPage&, const EventArgs&> changed_;
};

}  // namespace velmor::ui

#include "ui/controls/navigation/FlyoutPage.h"

#include "ui/core/AutomationDaten.h"

namespace velmor::ui {

template class VelmorProperty<FlyoutLayoutBehavior>;
template class Wertspeicher<FlyoutLayoutBehavior>;

const Typ& FlyoutPage::KlassenTyp() {
  static const Typ typ("FlyoutPage", &Control::KlassenTyp(), &FlyoutPage::Einrichten);
  return typ;
}

void FlyoutPage::Einrichten() {
  SplitView::KlassenTyp().StelleInitialisiert();
  FlyoutProperty = VelmorProperty<>::Register<FlyoutPage, Ref<VelmorObject>>(
      "Flyout", PropertyMetadata<Ref<VelmorObject>>{
                    .Changed = [](VelmorObject& o, const Ref<VelmorObject>&, const Ref<VelmorObject>& neu) {
                      static_cast<FlyoutPage&>(o).ansicht_->SetPane(neu);
                    }});
  DetailProperty = VelmorProperty<>::Register<FlyoutPage, Ref<VelmorObject>>(
      "Detail", PropertyMetadata<Ref<VelmorObject>>{
                    .Changed = [](VelmorObject& o, const Ref<VelmorObject>&, const Ref<VelmorObject>& neu) {
                      static_cast<FlyoutPage&>(o).ansicht_->SetContent(neu);
                    }});
  IsPresentedProperty = VelmorProperty<>::Register<FlyoutPage, bool>(
      "IsPresented", PropertyMetadata<bool>{.Changed = [](VelmorObject& o, const bool&, const bool& neu) {
        static_cast<FlyoutPage&>(o).Gezeigt(neu);
      }});
  FlyoutLayoutBehaviorProperty = VelmorProperty<>::Register<FlyoutPage, ui::FlyoutLayoutBehavior>(
      "FlyoutLayoutBehavior",
      PropertyMetadata<ui::FlyoutLayoutBehavior>{
          .Changed = [](VelmorObject& o, const ui::FlyoutLayoutBehavior&,
                        const ui::FlyoutLayoutBehavior&) { static_cast<FlyoutPage&>(o).Markiere(true); },
          .Validate = [](const ui::FlyoutLayoutBehavior& w) { return static_cast<std::uint8_t>(w) <= 2; }});
}

FlyoutPage::FlyoutPage() : ansicht_(Neu<SplitView>()) {
  AutomationDaten().SetRolle(AutomationRolle::Gruppe);
  SetValue(FocusableProperty, false);
  ansicht_->SetOpenPaneLength(280);
  offenAbo_ =
      ansicht_->PaneOpened().Abonniere([this](SplitView&, const EventArgs&) { SetIsPresented(true); });
  zuAbo_ = ansicht_->PaneClosed().Abonniere([this](SplitView& v, const EventArgs&) {
    if (v.DisplayMode() != SplitViewDisplayMode::Inline)
      SetIsPresented(false);
  });
}

void FlyoutPage::NachDemBau() {
  Control::NachDemBau();
  AddVisualChild(ansicht_);
}

void FlyoutPage::Gezeigt(bool gezeigt) {
  if (ansicht_->IsPaneOpen() != gezeigt &&
      (gezeigt || ansicht_->DisplayMode() != SplitViewDisplayMode::Inline))
    ansicht_->SetIsPaneOpen(gezeigt);
  changed_.Loese(*this, EventArgs{});
}

graphics::Size FlyoutPage::MeasureOverride(double breite, double hoehe) {
  const ui::FlyoutLayoutBehavior art = FlyoutLayoutBehavior();
  const bool nebeneinander = art == ui::FlyoutLayoutBehavior::Split ||
                             (art == ui::FlyoutLayoutBehavior::Default && breite >= kBreit);
  const bool jetzt = ansicht_->DisplayMode() == SplitViewDisplayMode::Inline;
  if (nebeneinander != jetzt) {
    ansicht_->SetDisplayMode(nebeneinander ? SplitViewDisplayMode::Inline : SplitViewDisplayMode::Overlay);
    ansicht_->SetIsPaneOpen(nebeneinander ? true : IsPresented());
  }
  ansicht_->Measure(breite, hoehe);
  return ansicht_->Bedarf();
}

graphics::Size FlyoutPage::ArrangeOverride(double breite, double hoehe) {
  ansicht_->Arrange(0, 0, breite, hoehe);
  return {breite, hoehe};
}

}  // namespace velmor::ui

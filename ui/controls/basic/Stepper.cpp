/*
 * Builds a value control from two buttons in a horizontal panel and keeps their enabled state in
 * step with the range. Clicks and arrow keys both end in Schritt, which sets the value;
 * OnValueChanged then calls Sperre to update the buttons. Construction has two stages: the
 * constructor creates the parts, and NachDemBau connects them once a shared pointer to the stepper
 * exists.
 */
#include "ui/controls/basic/Stepper.h"

#include "ui/controls/basic/Button.h"
#include "ui/core/AutomationDaten.h"
#include "ui/core/AutomationPeer.h"
#include "ui/core/EventManager.h"
#include "ui/core/KeyGesture.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {

const Typ& Stepper::KlassenTyp() {
  static const Typ t("Stepper", &RangeBase::KlassenTyp(), &Stepper::Einrichten);
  return t;
}

Stepper::Peerbauer& Stepper::PeerHaken() {
  static Peerbauer haken;
  return haken;
}

void Stepper::Einrichten() {
  Button::KlassenTyp().StelleInitialisiert();
  StackPanel::KlassenTyp().StelleInitialisiert();
  const Typ* t = &KlassenTyp();
  RangeBase::MaximumProperty->OverrideMetadata(t, 100.0);
  RangeBase::SmallChangeProperty->OverrideMetadata(t, 1.0);
  UIElement::FocusableProperty->OverrideMetadata(t, true);
  EventManager::RegisterClassHandler(t, KeyDownEvent,
                                     RoutedEventHandler<KeyEventArgs>([](VelmorObject& s, KeyEventArgs& e) {
                                       static_cast<Stepper&>(s).Taste(e);
                                     }));
}

namespace {

Ref<Button> Knopf(const char* text) {
  auto knopf = Neu<Button>();
  knopf->SetContent(text);
  knopf->SetValue(FrameworkElement::MinWidthProperty, Stepper::kKnopfBreite);
  // The buttons stay out of the focus order, so a click does not take the focus, and with it the
  // arrow keys, from the stepper.
  knopf->SetValue(UIElement::FocusableProperty, false);
  knopf->AutomationDaten().SetName(text);
  return knopf;
}

}  // namespace

Stepper::Stepper() : panel_(Neu<StackPanel>()), minusKnopf_(Knopf("\u2212")), plusKnopf_(Knopf("+")) {
  AutomationDaten().SetRolle(AutomationRolle::Drehfeld);
  panel_->SetOrientation(Orientation::Horizontal);
  panel_->SetSpacing(1);
  panel_->FuegeHinzu(minusKnopf_);
  panel_->FuegeHinzu(plusKnopf_);
}

void Stepper::NachDemBau() {
  RangeBase::NachDemBau();
  // The buttons belong to the stepper, so a strong reference in their handlers would form a cycle
  // and keep it alive. shared_from_this also needs an existing owner, which rules out the
  // constructor.
  const Schwach<Stepper> selbst = std::static_pointer_cast<Stepper>(shared_from_this());
  minusKnopf_->AddHandler(ButtonBase::ClickEvent, [selbst](VelmorObject&, RoutedEventArgs&) {
    if (auto s = selbst.lock())
      s->Schritt(-1);
  });
  plusKnopf_->AddHandler(ButtonBase::ClickEvent, [selbst](VelmorObject&, RoutedEventArgs&) {
    if (auto s = selbst.lock())
      s->Schritt(1);
  });
  AddVisualChild(panel_);
  const auto sperre = [](VelmorObject& o, const double&, const double&) {
    static_cast<Stepper&>(o).Sperre();
  };
  (void)Abonniere(MinimumProperty, sperre);
  (void)Abonniere(MaximumProperty, sperre);
  // The subscriptions report later changes; this call sets the state for the initial values.
  Sperre();
}

Ref<AutomationPeer> Stepper::OnCreateAutomationPeer() {
  // Falls back to the element peer both when no hook is set and when the hook returns null.
  if (const Peerbauer& bauer = PeerHaken())
    if (Ref<AutomationPeer> peer = bauer(*this))
      return peer;
  return std::make_shared<UIElementAutomationPeer>(this);
}

void Stepper::Schritt(int schritte) {
  PruefeZugriff();
  SetValue(Value() + SmallChange() * schritte);
}

void Stepper::Sperre() {
  // With Minimum, Maximum and Value all equal, both buttons are disabled.
  minusKnopf_->SetValue(UIElement::IsEnabledProperty, Value() > Minimum());
  plusKnopf_->SetValue(UIElement::IsEnabledProperty, Value() < Maximum());
}

void Stepper::OnValueChanged(double alt, double neu) {
  // The buttons are already up to date when the base class handles the change.
  Sperre();
  RangeBase::OnValueChanged(alt, neu);
}

graphics::Size Stepper::MeasureOverride(double breite, double hoehe) {
  panel_->Measure(breite, hoehe);
  return panel_->Bedarf();
}

graphics::Size Stepper::ArrangeOverride(double breite, double hoehe) {
  panel_->Arrange(0, 0, breite, hoehe);
  return {breite, hoehe};
}

void Stepper::Taste(KeyEventArgs& e) {
  // Combinations with a modifier key are left unhandled for others.
  if (e.Handled || e.Modifikatoren != ModifierKeys::None)
    return;
  switch (Schreibrichtung::Waagrecht(this, e.Key)) {
    case Key::Left:
    case Key::Down:
      Schritt(-1);
      break;
    case Key::Right:
    case Key::Up:
      Schritt(1);
      break;
    default:
      return;
  }
  // Reached for the four arrows even at a limit, so a press there does not travel on to an outer
  // control.
  e.Handled = true;
}

}  // namespace velmor::ui

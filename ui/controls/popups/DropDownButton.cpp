#include "ui/controls/popups/DropDownButton.h"

#include "ui/controls/basic/PathIcon.h"
#include "ui/controls/popups/Klapppeers.h"
#include "ui/core/AutomationDaten.h"
#include "ui/core/EventManager.h"
#include "ui/core/Symbole.h"
#include "ui/layout/DockPanel.h"

namespace velmor::ui {

const Typ& DropDownButton::KlassenTyp() {
  static const Typ typ("DropDownButton", &Button::KlassenTyp(), &DropDownButton::Einrichten);
  return typ;
}

DropDownButton::Peerbauer& DropDownButton::PeerHaken() {
  static Peerbauer haken;
  return haken;
}

void DropDownButton::Einrichten() {
  const Typ* t = &KlassenTyp();
  FlyoutProperty = VelmorProperty<>::Register<DropDownButton, Ref<UIElement>>(
      "Flyout", PropertyMetadata<Ref<UIElement>>{
                    .Changed =
                        [](VelmorObject& o, const Ref<UIElement>& alt, const Ref<UIElement>& neu) {
                          static_cast<DropDownButton&>(o).klappe_.FlyoutGewechselt(alt, neu);
                        },
                    .Coerce =
                        [](VelmorObject& o, const Ref<UIElement>& w) {
                          return Klappteil::PruefeBesitz(static_cast<const Control&>(o), w);
                        }});
  IsFlyoutOpenPropertyKey = VelmorProperty<>::RegisterReadOnly<DropDownButton, bool>("IsFlyoutOpen");
  IsFlyoutOpenProperty = IsFlyoutOpenPropertyKey->Property;
  EventManager::RegisterClassHandler(t, KeyDownEvent,
                                     RoutedEventHandler<KeyEventArgs>([](VelmorObject& s, KeyEventArgs& e) {
                                       static_cast<DropDownButton&>(s).TasteRunter(e);
                                     }));
}

DropDownButton::DropDownButton() : klappe_(*this, [this] { StandNachfuehren(); }) {
  AutomationDaten().SetzeZustand(AutomationZustand::HatPopup, true);
}

void DropDownButton::StandNachfuehren() {
  const bool offen = klappe_.IstOffen();
  SetValue(IsFlyoutOpenPropertyKey, offen);
  AutomationDaten().SetzeZustand(AutomationZustand::Aufgeklappt, offen);
}

void DropDownButton::OnClick() {
  Button::OnClick();
  klappe_.Oeffne(Flyout());
}

void DropDownButton::TasteRunter(KeyEventArgs& e) {
  if (e.Handled || e.Source.get() != this)
    return;
  const bool altRunter = e.Key == Key::Down && e.Modifikatoren == ModifierKeys::Alt;
  const bool f4 = e.Key == Key::F4 && e.Modifikatoren == ModifierKeys::None;
  if (!altRunter && !f4)
    return;
  e.Handled = true;
  klappe_.Oeffne(Flyout());
}

Ref<FrameworkElement> DropDownButton::MitPfeil(const Ref<UIElement>& inhalt) {
  if (!inhalt)
    throw base::ArgumentNullFehler("inhalt");
  auto feld = Neu<DockPanel>();
  auto pfeil = Neu<PathIcon>();
  pfeil->SetData(Symbole::ChevronUnten());
  pfeil->SetWidth(kPfeil);
  pfeil->SetHeight(kPfeil);
  pfeil->SetMargin(Thickness{kPfeilAbstand, 0, 0, 0});
  pfeil->SetVerticalAlignment(VerticalAlignment::Center);
  DockPanel::SetDock(pfeil.get(), Dock::Right);
  feld->FuegeHinzu(pfeil);
  feld->FuegeHinzu(inhalt);
  return feld;
}

ControlTemplateRef DropDownButton::StandardVorlage() const {
  static const ControlTemplateRef vorlage =
      ControlTemplate::Fuer<DropDownButton>([](DropDownButton&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto rahmen = Neu<Border>();
        k.Binde(rahmen, Border::BackgroundProperty, Control::BackgroundProperty);
        k.Binde(rahmen, Border::BorderBrushProperty, Control::BorderBrushProperty);
        k.Binde(rahmen, Border::BorderThicknessProperty, Control::BorderThicknessProperty);
        k.Binde(rahmen, Border::CornerRadiusProperty, Control::CornerRadiusProperty);
        k.Binde(rahmen, Border::PaddingProperty, Control::PaddingProperty);
        rahmen->SetChild(MitPfeil(Darsteller(&k)));
        return rahmen;
      });
  return vorlage;
}

Ref<AutomationPeer> DropDownButton::OnCreateAutomationPeer() {
  if (const Peerbauer& bauer = PeerHaken())
    if (Ref<AutomationPeer> peer = bauer(*this))
      return peer;
  return std::make_shared<Klappknopfpeer>(this);
}

}  // namespace velmor::ui

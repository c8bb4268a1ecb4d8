/*
 * Turns arrow keys into moves of one gap in a split panel and draws a focus frame over it. The
 * type's key handler passes each KeyDown to Taste, which asks the panel for the gap's present
 * position and hands a new one back. The element keeps no position of its own, just a weak
 * reference to the panel and the gap's index, so keys do nothing once the panel is gone.
 */
#include "ui/controls/docking/DockSplitter.h"

#include "ui/controls/docking/Dockverwaltung.h"
#include "ui/core/Border.h"
#include "ui/core/KeyGesture.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/VorlagenKontext.h"

namespace velmor::ui {

const Typ& DockSplitter::KlassenTyp() {
  static const Typ t("DockSplitter", &Control::KlassenTyp(), &DockSplitter::Einrichten);
  return t;
}

// Needs the static in KlassenTyp to be complete, since it calls KlassenTyp itself.
void DockSplitter::Einrichten() {
  const Typ* typ = &KlassenTyp();
  UIElement::FocusableProperty->OverrideMetadata(typ, true);
  EventManager::RegisterClassHandler(typ, UIElement::KeyDownEvent,
                                     RoutedEventHandler<KeyEventArgs>([](VelmorObject& s, KeyEventArgs& e) {
                                       static_cast<DockSplitter&>(s).Taste(e);
                                     }));
}

DockSplitter::DockSplitter(const Ref<DockSplitPanel>& teilung, std::int32_t index)
    : teilung_(teilung), index_(index) {
  SetValue(IsHitTestVisibleProperty, false, Vorrang::Lokal);
  AutomationDaten().SetRolle(AutomationRolle::Teiler);
  AutomationDaten().SetAktionen(AutomationAktionen::WertSetzen);
}

void DockSplitter::Taste(KeyEventArgs& e) {
  if (e.Handled || e.Modifikatoren != ModifierKeys::None)
    return;
  const Ref<DockSplitPanel> teilung = Teilung();
  if (!teilung)
    return;
  const bool zeile = teilung->Orientation() == Orientation::Horizontal;
  const Key k = zeile ? Schreibrichtung::Waagrecht(this, e.Key) : e.Key;
  int schritt = 0;
  if (zeile)
    schritt = k == Key::Left ? -1 : k == Key::Right ? 1 : 0;
  else
    schritt = k == Key::Up ? -1 : k == Key::Down ? 1 : 0;
  // Arrows across the axis leave here with Handled still false, so they stay free for other
  // handlers.
  if (schritt == 0)
    return;
  double lage = 0, min = 0, max = 0;
  if (!teilung->LiesTrenner(index_, lage, min, max))
    return;
  // The key is consumed only once the gap is known to exist. With lage 200, Left in an unmirrored
  // row asks for 190 and Right for 210.
  e.Handled = true;
  teilung->SetzeTrenner(index_, lage + schritt * DockSplitPanel::kTastenschritt);
}

Ref<AutomationPeer> DockSplitter::OnCreateAutomationPeer() {
  return Dockverwaltung::Peer(*this, Dockpeer::Teiler);
}

ControlTemplateRef DockSplitter::StandardVorlage() const {
  static const ControlTemplateRef vorlage =
      ControlTemplate::Fuer<DockSplitter>([](DockSplitter&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto rand = Neu<Border>();
        // The thickness stays at 2 even when the brush below is null, so gaining focus changes the
        // colour but not the layout.
        rand->SetBorderThickness(Thickness{2, 2, 2, 2});
        k.Binde<PinselRef>(
            rand, Border::BorderBrushProperty,
            [](Control& c) -> PinselRef {
              PinselRef p;
              if (c.IsFocusVisible() && c.TryFindResource(&Klar::Farben::Akzent, p))
                return p;
              return nullptr;
            },
            nullptr, Control::IsFocusVisibleProperty);
        return rand;
      });
  return vorlage;
}

}  // namespace velmor::ui

/*
 * A toggle button that switches only while it is checkable, shows a check mark or its own icon,
 * and reports a wish to close as a routed event. Toggling goes to the ChipGroup if the chip sits
 * in one, otherwise to the base class. Each change of the checked state runs through Nachfuehren,
 * which derives the check mark, the role and the action from the properties. The close button and
 * the delete keys meet in MeldeSchliessen, which only raises the event and removes nothing.
 */
#include "ui/controls/items/Chip.h"

#include "base/Fehler.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/basic/PathIcon.h"
#include "ui/controls/items/ChipGroup.h"
#include "ui/controls/items/Inhaltsteil.h"
#include "ui/controls/items/Schliessknopf.h"
#include "ui/core/AutomationDaten.h"
#include "ui/core/Border.h"
#include "ui/core/EventManager.h"
#include "ui/core/Symbole.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/layout/DockPanel.h"

namespace velmor::ui {

const Typ& Chip::KlassenTyp() {
  static const Typ typ("Chip", &ToggleButton::KlassenTyp(), &Chip::Einrichten);
  return typ;
}

void Chip::Einrichten() {
  const Typ* t = &KlassenTyp();
  // Shared by the two properties that Nachfuehren reads and that have no other hook; IsChecked
  // reaches it through OnIsCheckedChanged.
  const auto nachfuehren = [](VelmorObject& o, const bool&, const bool&) {
    static_cast<Chip&>(o).Nachfuehren();
  };
  CloseIconClickEvent = EventManager::Register<RoutedEventArgs>("CloseIconClick", RoutingStrategy::Bubble, t);
  IsCheckableProperty =
      VelmorProperty<>::Register<Chip, bool>("IsCheckable", PropertyMetadata<bool>{.Changed = nachfuehren});
  IconProperty = VelmorProperty<>::Register<Chip, GeometrieRef>("Icon", PropertyMetadata<GeometrieRef>{});
  IsCheckedIconVisibleProperty = VelmorProperty<>::Register<Chip, bool>(
      "IsCheckedIconVisible", PropertyMetadata<bool>{.DefaultValue = true, .Changed = nachfuehren});
  IsCloseIconVisibleProperty =
      VelmorProperty<>::Register<Chip, bool>("IsCloseIconVisible", PropertyMetadata<bool>{});
  // Read-only to the outside because the value is derived: Nachfuehren writes it through the key,
  // and the template binds to the property taken from that key.
  HakenSichtbarPropertyKey =
      VelmorProperty<>::RegisterReadOnly<Chip, bool>("HakenSichtbar", PropertyMetadata<bool>{});
  HakenSichtbarProperty = HakenSichtbarPropertyKey->Property;
  EventManager::RegisterClassHandler(t, KeyDownEvent,
                                     RoutedEventHandler<KeyEventArgs>([](VelmorObject& s, KeyEventArgs& e) {
                                       static_cast<Chip&>(s).TasteRunter(e);
                                     }),
                                     false);
}

// One hook for all chips, handed out by reference so that it can be set. While it is empty,
// OnCreateAutomationPeer uses the peer of ContentControl.
Chip::Peerbauer& Chip::PeerHaken() {
  static Peerbauer haken;
  return haken;
}

Chip::Chip() {
  auto& daten = AutomationDaten();
  daten.SetRolle(AutomationRolle::Schaltflaeche);
  // Role and action match what Nachfuehren yields for a chip that is not checkable, as it runs
  // only after a change.
  daten.SetAktionen(AutomationAktionen::Ausloesen);
}

Ref<AutomationPeer> Chip::OnCreateAutomationPeer() {
  const Peerbauer& bauer = PeerHaken();
  return bauer ? bauer(*this) : ContentControl::OnCreateAutomationPeer();
}

// Null for a chip without an owner or with an owner of another type, including one derived from
// ChipGroup. The raw pointer does not keep the group alive, so use it at once and do not store it.
ChipGroup* Chip::Gruppe() const {
  Ref<ItemsControl> besitzer = ItemsControl::ItemsControlFromItemContainer(this);
  return besitzer && &besitzer->TypVon() == &ChipGroup::KlassenTyp() ? static_cast<ChipGroup*>(besitzer.get())
                                                                     : nullptr;
}

ControlTemplateRef Chip::StandardVorlage() const {
  static const ControlTemplateRef vorlage = ControlTemplate::Fuer<Chip>(
      [](Chip&, VorlagenKontext& k) -> Ref<FrameworkElement> { return Baue(&k); });
  return vorlage;
}

Ref<FrameworkElement> Chip::Baue(VorlagenKontext* k) {
  if (!k)
    throw base::ArgumentNullFehler("k");
  auto symbol = k->Teil("PART_Symbol", Neu<PathIcon>());
  symbol->SetWidth(14);
  symbol->SetHeight(14);
  symbol->SetMargin(Thickness{0, 0, 6, 0});
  symbol->SetVerticalAlignment(VerticalAlignment::Center);
  DockPanel::SetDock(symbol.get(), Dock::Left);
  // The check mark takes precedence over the icon. A checked chip with IsCheckedIconVisible off
  // keeps its own icon, since HakenSichtbar is then false. Both properties are named as sources
  // because the function reads both.
  k->Binde<GeometrieRef>(
      symbol, PathIcon::DataProperty,
      [](Control& c) {
        auto& chip = static_cast<Chip&>(c);
        return chip.HakenSichtbar() ? GeometrieRef(Symbole::Haken()) : chip.Icon();
      },
      nullptr, HakenSichtbarProperty, IconProperty);
  k->Binde<ui::Visibility>(
      symbol, Visual::VisibilityProperty,
      [](Control& c) {
        auto& chip = static_cast<Chip&>(c);
        // Tests the same two sources as the binding above, so the symbol is collapsed just when
        // there is nothing to draw.
        return chip.HakenSichtbar() || chip.Icon() ? ui::Visibility::Visible : ui::Visibility::Collapsed;
      },
      nullptr, HakenSichtbarProperty, IconProperty);

  auto knopf = k->Teil("PART_Schliessknopf", Neu<Schliessknopf>());
  knopf->SetMargin(Thickness{4, 0, -4, 0});
  DockPanel::SetDock(knopf.get(), Dock::Right);
  k->Binde<ui::Visibility>(
      knopf, Visual::VisibilityProperty,
      [](Control& c) {
        return static_cast<Chip&>(c).IsCloseIconVisible() ? ui::Visibility::Visible
                                                          : ui::Visibility::Collapsed;
      },
      nullptr, IsCloseIconVisibleProperty);

  auto leiste = Neu<DockPanel>();
  leiste->SetVerticalAlignment(VerticalAlignment::Center);
  leiste->FuegeHinzu(symbol);
  leiste->FuegeHinzu(knopf);
  leiste->FuegeHinzu(InhaltOhneRand(*k));

  auto rahmen = Neu<Border>();
  k->Binde(rahmen, Border::BackgroundProperty, Control::BackgroundProperty);
  k->Binde(rahmen, Border::BorderBrushProperty, Control::BorderBrushProperty);
  k->Binde(rahmen, Border::BorderThicknessProperty, Control::BorderThicknessProperty);
  k->Binde(rahmen, Border::CornerRadiusProperty, Control::CornerRadiusProperty);
  k->Binde(rahmen, Border::PaddingProperty, Control::PaddingProperty);
  rahmen->SetChild(leiste);
  return rahmen;
}

void Chip::OnApplyTemplate() {
  ToggleButton::OnApplyTemplate();
  // Built from the same object and method on each call, so it can remove what an earlier call
  // added. The removal must come before schliessknopf_ is replaced, or the old button would keep
  // its handler.
  const RoutedEventHandler<RoutedEventArgs> handler(*this, &Chip::SchliessGeklickt);
  if (schliessknopf_)
    schliessknopf_->RemoveHandler(ButtonBase::ClickEvent, handler);
  schliessknopf_ = GetTemplateChild<Button>("PART_Schliessknopf");
  // A template may leave the button out; the delete keys still work then.
  if (!schliessknopf_)
    return;
  // Without focus on the button, the chip itself stays the source of key events, which TasteRunter
  // requires.
  schliessknopf_->SetValue(FocusableProperty, false);
  schliessknopf_->SetValue(IsTabStopProperty, false);
  schliessknopf_->AddHandler(ButtonBase::ClickEvent, handler);
  // The template may use any Button, but only a Schliessknopf or a type derived from it is given
  // its chip. shared_from_this requires that the chip is already owned by a shared pointer.
  if (schliessknopf_->TypVon().IstEin(Schliessknopf::KlassenTyp()))
    static_cast<Schliessknopf&>(*schliessknopf_)
        .SetzeChip(std::static_pointer_cast<Chip>(shared_from_this()));
}

void Chip::SchliessGeklickt(VelmorObject& sender, RoutedEventArgs& e) {
  // Set before the test, so the button's click is used up here in any case and is not taken for a
  // click on the chip further up.
  e.Handled = true;
  if (&sender == schliessknopf_.get() && IsCloseIconVisible())
    MeldeSchliessen();
}

void Chip::MeldeSchliessen() {
  RoutedEventArgs args(CloseIconClickEvent);
  RaiseEvent(&args);
}

void Chip::TasteRunter(KeyEventArgs& e) {
  // Keys that come from a control inside the content are left alone, so Delete in an input field
  // does not close the chip.
  if (e.Handled || e.Source.get() != this || e.Modifikatoren != ModifierKeys::None)
    return;
  if ((e.Key == Key::Back || e.Key == Key::Delete) && IsCloseIconVisible()) {
    e.Handled = true;
    MeldeSchliessen();
  }
}

void Chip::OnToggle() {
  if (!IsCheckable())
    return;
  // In a group the group decides what the toggle does; the chip does not change its own state
  // here.
  if (ChipGroup* gruppe = Gruppe())
    gruppe->ChipGeschaltet(*this);
  else
    ToggleButton::OnToggle();
}

// A chip is either checked or not: asking for three states throws, and the result is otherwise
// false.
bool Chip::PruefeDreiZustaende(bool vorgeschlagen) {
  if (vorgeschlagen)
    throw base::UngueltigeOperationFehler(kKeinDritterZustand);
  return false;
}

void Chip::OnIsCheckedChanged(std::optional<bool> neu) {
  // Runs before the group is told, so the group finds check mark and role up to date. An empty
  // value is passed on as not checked.
  Nachfuehren();
  if (ChipGroup* gruppe = Gruppe())
    gruppe->ChipGesetzt(*this, neu == true);
}

AutomationRolle Chip::WirksameRolle() const {
  if (!IsCheckable())
    return AutomationRolle::Schaltflaeche;
  const ChipGroup* gruppe = Gruppe();
  // Only a group with single selection makes the chip an option; a checkable chip in another mode
  // or without a group is a check box.
  if (gruppe && gruppe->SelectionMode() == ui::SelectionMode::Single)
    return AutomationRolle::Optionsfeld;
  return AutomationRolle::Kontrollkaestchen;
}

void Chip::Nachfuehren() {
  const bool ankreuzbar = IsCheckable();
  // All three conditions must hold. A chip that is checked but no longer checkable loses its mark,
  // while IsChecked itself stays as it is.
  SetValue(HakenSichtbarPropertyKey, ankreuzbar && IsChecked() == true && IsCheckedIconVisible());
  auto& daten = AutomationDaten();
  daten.SetRolle(WirksameRolle());
  daten.SetAktionen(ankreuzbar ? AutomationAktionen::Umschalten : AutomationAktionen::Ausloesen);
}

}  // namespace velmor::ui

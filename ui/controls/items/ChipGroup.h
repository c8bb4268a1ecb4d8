#pragma once

// Die Gruppe der Chips: ein Selector, dessen Chips in umbrechenden Zeilen (oder in einer rollenden
// Zeile) stehen. Das Auswahlmodell ist die Wahrheit; das IsChecked jedes Chips folgt ihm nach jedem
// Umschalten (unter der Marke syncing, die das eigene Schreiben von einem fremden unterscheidet).
// Extended gilt als Multiple. Pfeile bewegen den Fokus ohne Umlauf und ohne die Auswahl.

#include <functional>

#include "ui/controls/items/Selector.h"

namespace velmor::ui {

class Chip;

class ChipGroup : public Selector {
  VELMOR_TYP()
 public:
  static constexpr double kMaxAbstand = 1000;

  static inline const VelmorProperty<ui::SelectionMode>* SelectionModeProperty;
  static inline const VelmorProperty<bool>* IsSelectionRequiredProperty;
  static inline const VelmorProperty<bool>* IsSingleLineProperty;
  static inline const VelmorProperty<double>* ChipSpacingProperty;

  // Der Peer der Barrierefreiheit (ChipGroupAutomationPeer), eingetragen von ihrer Bibliothek;
  // ohne Eintrag der Peer des Elements.
  using Peerbauer = std::function<Ref<AutomationPeer>(ChipGroup&)>;
  static Peerbauer& PeerHaken();

  ChipGroup();

  ui::SelectionMode SelectionMode() const { return GetValue(SelectionModeProperty); }
  void SetSelectionMode(ui::SelectionMode w) { SetValue(SelectionModeProperty, w); }
  bool IsSelectionRequired() const { return GetValue(IsSelectionRequiredProperty); }
  void SetIsSelectionRequired(bool w) { SetValue(IsSelectionRequiredProperty, w); }
  bool IsSingleLine() const { return GetValue(IsSingleLineProperty); }
  void SetIsSingleLine(bool w) { SetValue(IsSingleLineProperty, w); }
  double ChipSpacing() const { return GetValue(ChipSpacingProperty); }
  void SetChipSpacing(double w) { SetValue(ChipSpacingProperty, w); }

  Ref<Chip> GemerkterChip() const noexcept { return gemerkt_.lock(); }
  bool Gleicht() const noexcept { return syncing_; }

  void Gleiche(Chip& chip);
  void ChipGeschaltet(Chip& chip);
  void ChipGesetzt(Chip& chip, bool angekreuzt);
  void ModusGewechselt(ui::SelectionMode modus);
  void TasteRunter(KeyEventArgs& e);
  void FokusGesehen(RoutedEventArgs& e);

  static Ref<FrameworkElement> Baue(VorlagenKontext* k);

  bool IsItemItsOwnContainerOverride(const ObjektRef& element) override;
  Ref<UIElement> GetContainerForItemOverride() override;
  void PrepareContainerForItemOverride(UIElement& container, const ObjektRef& element) override;
  void OnItemsChanged(const NotifyCollectionChangedEventArgs& args) override;
  void OnSelectionChanged(SelectionChangedEventArgs& e) override;

 protected:
  Ref<AutomationPeer> OnCreateAutomationPeer() override;
  ControlTemplateRef StandardVorlage() const override;

 private:
  static void Einrichten();
  // Wählt, fügt hinzu oder nimmt weg, wie es ein Umschalten nach angekreuzt verlangt.
  void Stelle(const ObjektRef& element, std::int32_t index, bool angekreuzt);
  void JederChip(const std::function<void(Chip&)>& schritt);

  Schwach<Chip> gemerkt_;
  bool syncing_ = false;
};

}  // namespace velmor::ui

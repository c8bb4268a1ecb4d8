#pragma once

// Der Chip: ein kompakter Umschalter mit Sinnbild, Haken und Schliessknopf, je nach Wunsch. Allein
// klickt er nur oder schaltet, wenn er ankreuzbar ist; als Container einer ChipGroup entscheidet
// die Gruppe, und sein IsChecked folgt ihrer Auswahl. Der Schliessknopf, Rücktaste und Entf melden
// CloseIconClick; den Chip zu entfernen ist Sache der Anwendung.

#include <functional>

#include "ui/controls/basic/ToggleButton.h"

namespace velmor::ui {

class Button;
class ChipGroup;

class Chip : public ToggleButton {
  VELMOR_TYP()
 public:
  static constexpr const char* kKeinDritterZustand = "Ein Chip kennt keinen dritten Zustand.";

  static inline const RoutedEvent<RoutedEventArgs>* CloseIconClickEvent;
  static inline const VelmorProperty<bool>* IsCheckableProperty;
  static inline const VelmorProperty<GeometrieRef>* IconProperty;
  static inline const VelmorProperty<bool>* IsCheckedIconVisibleProperty;
  static inline const VelmorProperty<bool>* IsCloseIconVisibleProperty;
  static inline const VelmorPropertyKey<bool>* HakenSichtbarPropertyKey;
  static inline const VelmorProperty<bool>* HakenSichtbarProperty;

  // Der Peer der Barrierefreiheit (ChipAutomationPeer), eingetragen von ihrer Bibliothek; ohne
  // Eintrag der Peer des Elements.
  using Peerbauer = std::function<Ref<AutomationPeer>(Chip&)>;
  static Peerbauer& PeerHaken();

  Chip();

  bool IsCheckable() const { return GetValue(IsCheckableProperty); }
  void SetIsCheckable(bool w) { SetValue(IsCheckableProperty, w); }
  GeometrieRef Icon() const { return GetValue(IconProperty); }
  void SetIcon(const GeometrieRef& w) { SetValue(IconProperty, w); }
  bool IsCheckedIconVisible() const { return GetValue(IsCheckedIconVisibleProperty); }
  void SetIsCheckedIconVisible(bool w) { SetValue(IsCheckedIconVisibleProperty, w); }
  bool IsCloseIconVisible() const { return GetValue(IsCloseIconVisibleProperty); }
  void SetIsCloseIconVisible(bool w) { SetValue(IsCloseIconVisibleProperty, w); }
  bool HakenSichtbar() const { return GetValue(HakenSichtbarProperty); }

  const Ref<Button>& Knopf() const noexcept { return schliessknopf_; }
  // Die Gruppe, deren Container der Chip ist (genau eine ChipGroup), oder keine.
  ChipGroup* Gruppe() const;
  AutomationRolle WirksameRolle() const;
  void Nachfuehren();
  void SchliessGeklickt(VelmorObject& sender, RoutedEventArgs& e);

  // Die eingebaute Vorlage, auch für das Thema.
  static Ref<FrameworkElement> Baue(VorlagenKontext* k);

 protected:
  Ref<AutomationPeer> OnCreateAutomationPeer() override;
  ControlTemplateRef StandardVorlage() const override;
  void OnApplyTemplate() override;
  void OnToggle() override;
  bool PruefeDreiZustaende(bool vorgeschlagen) override;
  void OnIsCheckedChanged(std::optional<bool> neu) override;

 private:
  static void Einrichten();
  void TasteRunter(KeyEventArgs& e);
  void MeldeSchliessen();

  Ref<Button> schliessknopf_;
};

}  // namespace velmor::ui

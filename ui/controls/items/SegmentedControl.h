#pragma once

// Das Segmentfeld: ein Selector, dessen Elemente als Reihe verbundener Segmente stehen. Meist ist
// eine Auswahl verlangt (das letzte gewählte Segment lässt sich nicht abschalten). Segmente werden
// mit dem Zeiger gedrückt, mit der Leertaste geschaltet und mit Pfeilen, Pos1 und Ende umlaufend
// erreicht; im Modus Single folgt die Auswahl dem Fokus. Verfolgt wird immer nur ein Zeiger, unter
// Fang; mit dem Finger gleitet der Druck mit, wenn das Thema es will („Theme.SegmentSchieber“).
// Beim Anordnen bekommt jedes Segment seine Lage und genau eines den Tabstopp.

#include <cstdint>
#include <functional>

#include "ui/controls/items/Selector.h"
#include "ui/core/EingabeArgs.h"

namespace velmor::ui {

class SegmentedControlItem;

class SegmentedControl : public Selector {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<ui::SelectionMode>* SelectionModeProperty;
  static inline const VelmorProperty<bool>* IsSelectionRequiredProperty;
  static inline const VelmorProperty<bool>* IsEqualWidthProperty;

  // Der Peer der Barrierefreiheit (SegmentedControlAutomationPeer), eingetragen von ihrer
  // Bibliothek; ohne Eintrag der Peer des Elements.
  using Peerbauer = std::function<Ref<AutomationPeer>(SegmentedControl&)>;
  static Peerbauer& PeerHaken();

  SegmentedControl();

  ui::SelectionMode SelectionMode() const { return GetValue(SelectionModeProperty); }
  void SetSelectionMode(ui::SelectionMode w) { SetValue(SelectionModeProperty, w); }
  bool IsSelectionRequired() const { return GetValue(IsSelectionRequiredProperty); }
  void SetIsSelectionRequired(bool w) { SetValue(IsSelectionRequiredProperty, w); }
  bool IsEqualWidth() const { return GetValue(IsEqualWidthProperty); }
  void SetIsEqualWidth(bool w) { SetValue(IsEqualWidthProperty, w); }

  Ref<SegmentedControlItem> GedruecktesSegment() const noexcept { return gedrueckt_.lock(); }
  bool Verfolgt() const noexcept { return verfolgt_; }

  // Für den Peer: wählt (mit add ausser in Single hinzu) und wählt ab; false, wenn die verlangte
  // Auswahl das Abwählen verbietet.
  void Waehle(UIElement& container, bool add);
  bool WaehleAb(UIElement& container);
  void Vorgewaehlt(SegmentedControlItem& item);
  void ModusGewechselt(ui::SelectionMode modus);
  // Der nächste brauchbare Index von von aus in Schritten von schritt, umlaufend; -1, wenn keiner.
  std::int32_t Naechstes(std::int32_t von, std::int32_t schritt);
  Ref<SegmentedControlItem> Halt();
  void Schalte(UIElement& container);

  void TasteRunter(KeyEventArgs& e);
  void Gedrueckt(PointerEventArgs& e);
  void Bewegt(PointerEventArgs& e);
  void Losgelassen(PointerEventArgs& e);
  void FangVerloren(PointerEventArgs& e);

  static Ref<FrameworkElement> Baue(VorlagenKontext* k);

  bool IsItemItsOwnContainerOverride(const ObjektRef& element) override;
  Ref<UIElement> GetContainerForItemOverride() override;
  void PrepareContainerForItemOverride(UIElement& container, const ObjektRef& element) override;
  void OnItemsChanged(const NotifyCollectionChangedEventArgs& args) override;
  void OnSelectionChanged(SelectionChangedEventArgs& e) override;

 protected:
  Ref<AutomationPeer> OnCreateAutomationPeer() override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;
  ControlTemplateRef StandardVorlage() const override;

 private:
  static void Einrichten();
  SegmentedControlItem* Segment(UIElement* element) const;
  Ref<SegmentedControlItem> SegmentUnter(const PointerEventArgs& e);
  bool ZiehtMitSchieber(const PointerEventArgs& e) const;
  void Druecke(const Ref<SegmentedControlItem>& segment);
  void EndeVerfolgung();

  Schwach<SegmentedControlItem> gedrueckt_;
  bool verfolgt_ = false;
  std::uint32_t zeigerId_ = 0;
};

}  // namespace velmor::ui

#pragma once

// Die Basis jedes ItemsControl mit Auswahl (Listen, Kombinationsfelder, Chips, Register). Es legt
// ein Auswahlmodell über seine Anzeige und hält drei Sichten im Schritt: SelectedIndex,
// SelectedItem und das angehängte IsSelected jedes verwirklichten Containers. Jede Charge des
// Modells wird ein SelectionChanged; ändern sich die Elemente, rücken die Indizes, verschwundene
// Elemente fallen heraus, und wird die Auswahl leer, darf ErsatzStelle einen Index nennen.
//
// Schreiben geht in beide Richtungen ohne Kreis: ein Schreiben der Sichten wird eine Operation des
// Modells, dessen Meldung die Sichten zurückschreibt, während die Marke uebernimmt die Rückrufe
// schweigen lässt.
//
// Indizes sind Anzeigeindizes (LiesElement, IndexInAnzeige, AnzeigeAnzahl): wo die Anzeige nicht
// Items ist (gruppierte Listen), rücken sie nicht nach Meldungen von Items, sondern die Auswahl wird
// wie nach einem Reset bereinigt.

#include <cstdint>
#include <functional>
#include <memory>

#include "ui/controls/items/Auswahlmodell.h"
#include "ui/controls/items/ItemsControl.h"
#include "ui/core/RoutedEvent.h"

namespace velmor::ui {

class SelectionChangedEventArgs : public RoutedEventArgs {
 public:
  using Liste = std::shared_ptr<const Objektliste>;
  SelectionChangedEventArgs(const ::velmor::ui::RoutedEvent<>* routedEvent, Liste addedItems,
                            Liste removedItems);

  const Objektliste& AddedItems() const noexcept { return *hinzu_; }
  const Objektliste& RemovedItems() const noexcept { return *weg_; }
  const Objektliste& PreviousSelection() const noexcept { return *vorher_; }
  const Objektliste& CurrentSelection() const noexcept { return *jetzt_; }
  void SetPreviousSelection(Liste l) { vorher_ = l ? std::move(l) : Leer(); }
  void SetCurrentSelection(Liste l) { jetzt_ = l ? std::move(l) : Leer(); }

  // Die eine geteilte leere Liste.
  static const Liste& Leer();

 private:
  Liste hinzu_, weg_, vorher_, jetzt_;
};

class Selector : public ItemsControl {
  VELMOR_TYP()
 public:
  // Bis zu so vielen gewählten Elementen fragt das Bereinigen je Element IndexOf, darüber einmal
  // über alle Elemente.
  static constexpr std::size_t kEinzelnPruefen = 16;
  static constexpr const char* kKeinContainer = "Der Container zeigt kein Element.";

  static inline const RoutedEvent<SelectionChangedEventArgs>* SelectionChangedEvent;
  static inline const VelmorProperty<std::int32_t>* SelectedIndexProperty;
  static inline const VelmorProperty<ObjektRef>* SelectedItemProperty;
  static inline const VelmorProperty<bool>* IsSelectedProperty;

  Selector();

  // Der Peer der Barrierefreiheit (SelectorAutomationPeer), eingetragen von ihrer Bibliothek; ohne
  // Eintrag der Peer des Elements.
  using Peerbauer = std::function<Ref<AutomationPeer>(Selector&)>;
  static Peerbauer& PeerHaken();

  std::int32_t SelectedIndex() const { return GetValue(SelectedIndexProperty); }
  void SetSelectedIndex(std::int32_t w) { SetValue(SelectedIndexProperty, w); }
  ObjektRef SelectedItem() const { return GetValue(SelectedItemProperty); }
  void SetSelectedItem(const ObjektRef& w) { SetValue(SelectedItemProperty, w); }
  static bool GetIsSelected(const UIElement* container);
  static void SetIsSelected(UIElement* container, bool wert);

  Auswahlmodell& Modell() noexcept { return modell_; }
  void WaehleNur(const UIElement* container);
  bool NochDa(const ObjektRef& element);
  void Markiere(UIElement& container, bool wert);
  void Uebernimm();

  void PrepareContainerForItemOverride(UIElement& container, const ObjektRef& element) override;
  void ClearContainerForItemOverride(UIElement& container, const ObjektRef& element) override;
  void OnItemsChanged(const NotifyCollectionChangedEventArgs& args) override;
  Ref<AutomationPeer> OnCreateAutomationPeer() override;
  // Die zwei Operationen der Unterklassen, hinter OnItemsChanged.
  virtual std::int32_t ErsatzStelle() { return -1; }
  virtual void OnSelectionChanged(SelectionChangedEventArgs& e) { (void)e; }

 private:
  static void Einrichten();
  void AuswahlGeaendert(const Objektliste& hinzu, const Objektliste& weg);
  void IndexGesetzt(std::int32_t index);
  void ElementGesetzt(const ObjektRef& element);
  static void ContainerGeaendert(VelmorObject& o, bool wert);
  void BereinigeAlles();
  void LeereOderSchreibe();

  bool uebernimmt_ = false;
  Auswahlmodell modell_;
  base::Abonnement abo_;
};

}  // namespace velmor::ui

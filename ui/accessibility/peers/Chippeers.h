#pragma once

// Die Peers der Chips und Segmente. Ein Chip ist ein Umschalter, solange er ankreuzbar ist, sonst
// ein Knopf zum Auslösen; seine Rolle folgt dem Modus seiner Gruppe. Der Schliessknopf heisst nach
// seinem Chip. Chipgruppe und Segmentfeld sind Listen mit eigenem Modus und eigener Pflichtwahl;
// ein Segment wählt über sein Segmentfeld, das auch das Abwählen verweigern kann.

#include "ui/accessibility/peers/Knopfpeers.h"
#include "ui/accessibility/peers/Listenpeers.h"

namespace velmor::ui {

class Chip;
class ChipGroup;
class Schliessknopf;
class SegmentedControl;
class SegmentedControlItem;

class ChipAutomationPeer : public ToggleButtonAutomationPeer {
  VELMOR_TYP()
 public:
  explicit ChipAutomationPeer(Chip* chip);

  // Ankreuzbar: Toggle, sonst Invoke; das andere jeweils zurückgezogen.
  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) override;
  AutomationRolle GetRolle() const override;
};

class SchliessknopfAutomationPeer : public ButtonBaseAutomationPeer {
  VELMOR_TYP()
 public:
  explicit SchliessknopfAutomationPeer(Schliessknopf* knopf);

  // „Entfernen: “ und der Name des Chips; ohne Chip der gespeicherte Name.
  std::string GetName() const override;

 private:
  std::weak_ptr<Schliessknopf> knopf_;
};

class ChipGroupAutomationPeer : public SelectorAutomationPeer {
  VELMOR_TYP()
 public:
  explicit ChipGroupAutomationPeer(ChipGroup* gruppe);

  bool CanSelectMultiple() const override;
  bool IsSelectionRequired() const override;
};

class SegmentedControlAutomationPeer : public SelectorAutomationPeer {
  VELMOR_TYP()
 public:
  explicit SegmentedControlAutomationPeer(SegmentedControl* feld);

  // Im Modus Single eine Optionsgruppe, sonst eine Gruppe.
  AutomationRolle GetRolle() const override;
  bool CanSelectMultiple() const override;
  bool IsSelectionRequired() const override;
};

class SegmentedControlItemAutomationPeer : public UIElementAutomationPeer, public ISelectionItemProvider {
  VELMOR_TYP()
 public:
  explicit SegmentedControlItemAutomationPeer(SegmentedControlItem* segment);

  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) override;
  // Im Modus Single (und ohne Segmentfeld) ein Optionsfeld, sonst eine Umschaltfläche.
  AutomationRolle GetRolle() const override;
  // Ohne gespeicherten Namen der Name des Inhalts.
  std::string GetName() const override;
  AutomationZustand GetZustand() const override;
  Ref<UIElement> SelectionContainer() const override;
  // Ohne Segmentfeld tun alle drei nichts; Abwählen ohne Prüfung, ob das Segment aktiv ist.
  void Select() override;
  void AddToSelection() override;
  void RemoveFromSelection() override;

 private:
  Ref<SegmentedControl> Feld() const;
};

}  // namespace velmor::ui

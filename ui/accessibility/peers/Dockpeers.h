#pragma once

// Die Peers des Andockens und des Assistenten: Reitergruppen mit ihren Reitern und Inhalten, der
// Assistent mit Schrittliste und Schritten. Behälter bieten die Auswahl an, ihre Kinder das Wählen.
// Ein Reiter lässt sich nicht abwählen; gewechselt wird nur, indem man einen anderen wählt. Ein
// Schritt wählt nur rückwärts; vorwärts geht es über Weiter.

#include "ui/core/AutomationMuster.h"

namespace velmor::ui {

class DockContent;
class DockTabGroup;
class DockTabHeader;
class Wizard;
class WizardSchrittliste;
class WizardStepItem;

class DockTabGroupAutomationPeer : public UIElementAutomationPeer, public ISelectionProvider {
  VELMOR_TYP()
 public:
  explicit DockTabGroupAutomationPeer(DockTabGroup* gruppe);

  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) override;
  // Ohne gespeicherten Namen der Titel des gewählten Inhalts.
  std::string GetName() const override;
  bool CanSelectMultiple() const override { return false; }
  // Nur mit mindestens einem Inhalt.
  bool IsSelectionRequired() const override;
  std::vector<Ref<UIElement>> GetSelection() const override;

 private:
  DockTabGroup& Gruppe() const;
};

class DockTabHeaderAutomationPeer : public UIElementAutomationPeer, public ISelectionItemProvider {
  VELMOR_TYP()
 public:
  explicit DockTabHeaderAutomationPeer(DockTabHeader* reiter);

  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) override;
  AutomationZustand GetZustand() const override;
  std::int32_t GetPositionInSet() const override;
  std::int32_t GetSizeOfSet() const override;

  Ref<UIElement> SelectionContainer() const override;
  void Select() override;
  // Wie Select: eine Gruppe hat genau einen gewählten Reiter.
  void AddToSelection() override;
  // Ein gewählter Reiter bleibt gewählt (ohne Prüfung, ob er aktiv ist).
  void RemoveFromSelection() override;

 private:
  DockTabHeader& Reiter() const;
};

class DockContentAutomationPeer : public UIElementAutomationPeer {
  VELMOR_TYP()
 public:
  explicit DockContentAutomationPeer(DockContent* inhalt);

  std::string GetName() const override;
};

class WizardAutomationPeer : public UIElementAutomationPeer {
  VELMOR_TYP()
 public:
  explicit WizardAutomationPeer(Wizard* wizard);

  // Ohne gespeicherten Namen der Titel der aktuellen Seite.
  std::string GetName() const override;
};

class WizardStepListAutomationPeer : public UIElementAutomationPeer, public ISelectionProvider {
  VELMOR_TYP()
 public:
  explicit WizardStepListAutomationPeer(WizardSchrittliste* liste);

  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) override;
  std::string GetName() const override;
  bool CanSelectMultiple() const override { return false; }
  bool IsSelectionRequired() const override { return true; }
  // Der aktuelle Schritt.
  std::vector<Ref<UIElement>> GetSelection() const override;

 private:
  // Der Assistent, in dessen Vorlage die Liste steht; keiner sonst.
  Ref<Wizard> Assistent() const;
};

class WizardStepItemAutomationPeer : public UIElementAutomationPeer, public ISelectionItemProvider {
  VELMOR_TYP()
 public:
  explicit WizardStepItemAutomationPeer(WizardStepItem* schritt);

  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) override;
  // Ohne gespeicherten Namen der Titel der Seite.
  std::string GetName() const override;
  // Ohne gespeicherten Hilfetext „Schritt n von m“.
  std::string GetHelpText() const override;
  AutomationZustand GetZustand() const override;
  std::int32_t GetPositionInSet() const override;
  std::int32_t GetSizeOfSet() const override;

  // Der Assistent, nicht die Liste.
  Ref<UIElement> SelectionContainer() const override;
  // Geht zurück zur Seite des Schritts; ein späterer Schritt wird abgelehnt.
  void Select() override;
  void AddToSelection() override;
  void RemoveFromSelection() override;

 private:
  WizardStepItem& Schritt() const;
};

}  // namespace velmor::ui

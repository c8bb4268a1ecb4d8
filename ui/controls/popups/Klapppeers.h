#pragma once

// Die Peers der Barrierefreiheit für die Knöpfe mit Klappteil: Aufklappen geht über
// Klappteil::Oeffne mit dem „Flyout“ des Knopfs (für einen gesperrten Knopf abgelehnt),
// Zuklappen über Klappteil::Schliesse mit Fokusrückgabe; Auslösen eines SplitButton über
// LoeseHauptteilAus, Umschalten eines ToggleSplitButton ebenso (die Aktion schaltet um).

#include "ui/core/AutomationPeer.h"

namespace velmor::ui {

class DropDownButton;
class Klappteil;
class SplitButton;
class ToggleSplitButton;

class KlappPeerBasis : public UIElementAutomationPeer, public IExpandCollapseProvider {
  VELMOR_TYP()
 public:
  using UIElementAutomationPeer::UIElementAutomationPeer;

  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) override;
  ui::ExpandCollapseState ExpandCollapseState() const override;
  void Expand() override;
  void Collapse() override;

 protected:
  // Das Klappteil und das aufzuklappende Element des lebenden Besitzers.
  virtual Klappteil& Klappe() const = 0;
  virtual Ref<UIElement> Element() const = 0;
};

class Klappknopfpeer : public KlappPeerBasis {
  VELMOR_TYP()
 public:
  explicit Klappknopfpeer(DropDownButton* knopf);

 protected:
  Klappteil& Klappe() const override;
  Ref<UIElement> Element() const override;
};

class Teilknopfpeer : public KlappPeerBasis, public IInvokeProvider {
  VELMOR_TYP()
 public:
  explicit Teilknopfpeer(SplitButton* knopf);

  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) override;
  void Invoke() override;

 protected:
  Klappteil& Klappe() const override;
  Ref<UIElement> Element() const override;
  SplitButton& Knopf() const;
};

class Umschaltteilknopfpeer : public Teilknopfpeer, public IToggleProvider {
  VELMOR_TYP()
 public:
  explicit Umschaltteilknopfpeer(ToggleSplitButton* knopf);

  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) override;
  ui::ToggleState ToggleState() const override;
  void Toggle() override;
};

}  // namespace velmor::ui

#pragma once

// Die Peers von Steuerelementen, die auf- und zugehen, und zwei Behälter mit Kopf: der Expander mit
// Auf-/Zuklappen, das Gruppenfeld nur mit dem Namen aus seinem Kopf, das Vorschlagsfeld mit Wert und
// Klappe und das Suchfeld, das die Klappe nur mit einer Vorschlagsquelle anbietet; das
// Eigenschaftsraster nur mit seinem Namen, seine Kategorieköpfe mit Auf-/Zuklappen. Der Kopf des
// Auf- und Zuklappenden des Andockbereichs bringt seinen Peer selbst mit.

#include "ui/core/AutomationMuster.h"

namespace velmor::ui {

class AutoCompleteBox;
class Expander;
class GroupBox;
class PropertyGrid;
class PropertyGridCategory;
class SearchBox;

class ExpanderAutomationPeer : public UIElementAutomationPeer, public IExpandCollapseProvider {
  VELMOR_TYP()
 public:
  explicit ExpanderAutomationPeer(Expander* expander);

  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) override;
  // Ohne gespeicherten Namen der Name des Kopfs.
  std::string GetName() const override;
  ui::ExpandCollapseState ExpandCollapseState() const override;
  void Expand() override;
  void Collapse() override;

 private:
  Expander& Klappe() const;
};

class GroupBoxAutomationPeer : public UIElementAutomationPeer {
  VELMOR_TYP()
 public:
  explicit GroupBoxAutomationPeer(GroupBox* gruppe);

  std::string GetName() const override;
};

class PropertyGridAutomationPeer : public UIElementAutomationPeer {
  VELMOR_TYP()
 public:
  explicit PropertyGridAutomationPeer(PropertyGrid* raster);

  // Ohne gespeicherten Namen „Eigenschaften“.
  std::string GetName() const override;
};

class PropertyGridCategoryAutomationPeer : public UIElementAutomationPeer, public IExpandCollapseProvider {
  VELMOR_TYP()
 public:
  explicit PropertyGridCategoryAutomationPeer(PropertyGridCategory* kategorie);

  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) override;
  // Ohne gespeicherten Namen der Name der Kategorie.
  std::string GetName() const override;
  AutomationZustand GetZustand() const override;
  ui::ExpandCollapseState ExpandCollapseState() const override;
  void Expand() override;
  void Collapse() override;

 private:
  PropertyGridCategory& Kategorie() const;
};

class AutoCompleteBoxAutomationPeer : public UIElementAutomationPeer,
                                      public IExpandCollapseProvider,
                                      public IValueProvider {
  VELMOR_TYP()
 public:
  explicit AutoCompleteBoxAutomationPeer(AutoCompleteBox* feld);

  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) override;
  ui::ExpandCollapseState ExpandCollapseState() const override;
  void Expand() override;
  void Collapse() override;
  std::string Value() const override;
  bool IsReadOnly() const override;
  void SetValue(std::optional<std::string_view> value) override;
  // Fokussiert das innere Eingabefeld, ohne eines das Feld selbst.
  bool SetFocus() override;

 protected:
  AutoCompleteBox& Feld() const;
};

class SearchBoxAutomationPeer : public AutoCompleteBoxAutomationPeer {
  VELMOR_TYP()
 public:
  explicit SearchBoxAutomationPeer(SearchBox* feld);

  // Auf-/Zuklappen, HatPopup und Editierbar nur, solange eine Vorschlagsquelle gesetzt ist.
  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) override;
  AutomationZustand GetZustand() const override;

 private:
  bool HatQuelle() const;
};

}  // namespace velmor::ui

#pragma once

// Die Peers der Listen und ihrer Einträge: Listen, Registerleisten und Registersteuerelemente
// bieten die Auswahl und ein Gitter aus einer Spalte an und geben für den Bildlauf den Peer des
// Rollbereichs um ihr Panel weiter; ihre Einträge bieten Wählen, den Platz im Gitter und das
// Hineinrollen. Das Klappfeld kommt mit Auf-/Zuklappen und seinem Wert hinzu. Die Liste eines
// Eintrags wird bei jeder Frage neu gesucht.

#include "ui/core/AutomationMuster.h"

namespace velmor::ui {

class ComboBox;
class ListBoxItem;
class Selector;
class TabControl;
class TabItem;

class SelectorAutomationPeer : public UIElementAutomationPeer,
                               public ISelectionProvider,
                               public IGridProvider {
  VELMOR_TYP()
 public:
  explicit SelectorAutomationPeer(Selector* liste);

  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) override;
  AutomationZustand GetZustand() const override;
  // Mehrfach nur für eine Liste mit einem anderen Modus als Single.
  bool CanSelectMultiple() const override;
  bool IsSelectionRequired() const override { return false; }
  // Nur verwirklichte Container: ein gewählter Eintrag ausserhalb eines virtualisierenden Panels
  // fehlt.
  std::vector<Ref<UIElement>> GetSelection() const override;
  std::int32_t RowCount() const override;
  std::int32_t ColumnCount() const override { return 1; }

 protected:
  Selector& Liste() const;
};

class TabControlAutomationPeer : public SelectorAutomationPeer {
  VELMOR_TYP()
 public:
  explicit TabControlAutomationPeer(TabControl* reiter);

  bool CanSelectMultiple() const override { return false; }
  bool IsSelectionRequired() const override { return true; }
};

class ComboBoxAutomationPeer : public SelectorAutomationPeer,
                               public IExpandCollapseProvider,
                               public IValueProvider {
  VELMOR_TYP()
 public:
  explicit ComboBoxAutomationPeer(ComboBox* feld);

  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) override;
  AutomationZustand GetZustand() const override;
  ui::ExpandCollapseState ExpandCollapseState() const override;
  void Expand() override;
  void Collapse() override;
  // Der getippte Text eines editierbaren Felds, sonst der Name oder Text des gezeigten Eintrags.
  std::string Value() const override;
  bool IsReadOnly() const override;
  // Erst, ob das Feld editierbar ist, dann, ob es aktiv ist.
  void SetValue(std::optional<std::string_view> value) override;
  // Ein editierbares Feld fokussiert sein Eingabefeld.
  bool SetFocus() override;

 private:
  ComboBox& Feld() const;
};

class SelectorItemAutomationPeer : public UIElementAutomationPeer,
                                   public ISelectionItemProvider,
                                   public IGridItemProvider,
                                   public IScrollItemProvider {
  VELMOR_TYP()
 public:
  explicit SelectorItemAutomationPeer(UIElement* eintrag);

  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) override;
  std::int32_t GetPositionInSet() const override;
  std::int32_t GetSizeOfSet() const override;
  Ref<UIElement> SelectionContainer() const override;
  void Select() override;
  // Über das Auswahlmodell der Liste; eine zweite Wahl nur, wenn die Liste mehrere erlaubt.
  void AddToSelection() override;
  void RemoveFromSelection() override;
  std::int32_t Row() const override;
  std::int32_t Column() const override { return 0; }
  Ref<UIElement> ContainingGrid() const override { return SelectionContainer(); }
  void ScrollIntoView() override;

 protected:
  // Die Liste des Eintrags, wenn sie eine Auswahl hat; sonst leer.
  Ref<Selector> Liste() const;
};

class TabItemAutomationPeer : public SelectorItemAutomationPeer {
  VELMOR_TYP()
 public:
  explicit TabItemAutomationPeer(TabItem* reiter);

  // Ohne gespeicherten Namen der Name des Kopfs.
  std::string GetName() const override;
};

}  // namespace velmor::ui

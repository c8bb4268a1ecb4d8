#pragma once

// Die Peers der Walze und ihrer Zeilen: die Walze als Liste, jede sichtbare Zeile als wählbarer
// Listeneintrag. Sie hängen sich über die Bauhaken der Walze ein (TrageEin, aus
// Steuerelementpeers::TrageEin).

#include "ui/controls/pickers/Walze.h"
#include "ui/core/AutomationMuster.h"
#include "ui/core/AutomationPeer.h"

namespace velmor::ui {

class WalzePeer final : public UIElementAutomationPeer {
 public:
  explicit WalzePeer(Walze* walze) : UIElementAutomationPeer(walze) {}
  AutomationRolle GetRolle() const override;

  // Setzt die Bauhaken von Walze und Walzenzeile auf diese Peers.
  static void TrageEin();
};

class WalzenzeilePeer final : public UIElementAutomationPeer, public ISelectionItemProvider {
 public:
  explicit WalzenzeilePeer(Walzenzeile* zeile) : UIElementAutomationPeer(zeile) {}

  AutomationRolle GetRolle() const override;
  std::string GetName() const override;
  std::int32_t GetPositionInSet() const override;
  std::int32_t GetSizeOfSet() const override;
  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) override;

  Ref<UIElement> SelectionContainer() const override;
  void Select() override;
  void AddToSelection() override;
  void RemoveFromSelection() override;

  // Die Zeile liegt im sichtbaren Fenster und zeigt einen Eintrag.
  bool Sichtbar() const;

 private:
  Walzenzeile* Zeile() const;
};

}  // namespace velmor::ui

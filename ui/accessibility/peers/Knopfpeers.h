#pragma once

// Die Peers von allem, was gedrückt, umgeschaltet oder aufgeklappt wird: Knöpfe und ihre
// Verwandten, Umschalter und Kontrollkästchen, Optionsfelder, Verweisknöpfe, Klapp- und
// Teilknöpfe, der Knopf des Farbwählers, Menüs und Menüeinträge. Jeder liest sein Steuerelement beim Fragen
// und antwortet in GetPattern mit sich selbst; was er nicht kann oder zurückzieht, geht an die Elementbasis
// oder bleibt leer. Jede Aktion prüft zuerst, ob das Element aktiv ist (mit den Ausnahmen, die beim
// jeweiligen Peer stehen).

#include "ui/core/AutomationMuster.h"

namespace velmor::ui {

class ButtonBase;
class ColorPicker;
class DropDownButton;
class Farbknopf;
class HyperlinkButton;
class Menu;
class MenuItem;
class RadioButton;
class SplitButton;
class ToggleButton;
class ToggleSplitButton;

class ButtonBaseAutomationPeer : public UIElementAutomationPeer, public IInvokeProvider {
  VELMOR_TYP()
 public:
  explicit ButtonBaseAutomationPeer(ButtonBase* knopf);

  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) override;
  // Löst den Klick des Knopfs aus.
  void Invoke() override;

 protected:
  ButtonBase& Knopf() const;
};

class HyperlinkButtonAutomationPeer : public ButtonBaseAutomationPeer {
  VELMOR_TYP()
 public:
  explicit HyperlinkButtonAutomationPeer(HyperlinkButton* knopf);

  // Der gespeicherte Hilfetext mit dem absoluten Ziel in Klammern dahinter.
  std::string GetHelpText() const override;

 private:
  std::weak_ptr<HyperlinkButton> verweis_;
};

class ToggleButtonAutomationPeer : public ButtonBaseAutomationPeer, public IToggleProvider {
  VELMOR_TYP()
 public:
  explicit ToggleButtonAutomationPeer(ToggleButton* knopf);

  // Toggle mit sich selbst, Invoke zurückgezogen.
  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) override;
  ui::ToggleState ToggleState() const override;
  // Der eigene Schritt des Steuerelements (OnToggle).
  void Toggle() override;

 protected:
  ToggleButton& Umschalter() const;
};

class RadioButtonAutomationPeer : public ToggleButtonAutomationPeer, public ISelectionItemProvider {
  VELMOR_TYP()
 public:
  explicit RadioButtonAutomationPeer(RadioButton* knopf);

  // SelectionItem mit sich selbst, Toggle und Invoke zurückgezogen.
  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) override;
  Ref<UIElement> SelectionContainer() const override { return nullptr; }
  void Select() override;
  // Ohne Prüfung, ob aktiv: nichts für ein gewähltes Feld, sonst abgelehnt.
  void AddToSelection() override;
  // Ohne Prüfung, ob aktiv: nichts für ein nicht gewähltes Feld, sonst abgelehnt.
  void RemoveFromSelection() override;
};

class DropDownButtonAutomationPeer : public ButtonBaseAutomationPeer, public IExpandCollapseProvider {
  VELMOR_TYP()
 public:
  explicit DropDownButtonAutomationPeer(DropDownButton* knopf);

  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) override;
  AutomationZustand GetZustand() const override;
  ui::ExpandCollapseState ExpandCollapseState() const override;
  void Expand() override;
  // Schliesst auch für einen gesperrten Knopf; der Fokus kehrt zum Knopf zurück.
  void Collapse() override;

 private:
  DropDownButton& Klappknopf() const;
};

// Der Klappknopf des Farbwählers: dazu die Farbe des Wählers als Text, der nur lesbar ist.
class ColorPickerAutomationPeer : public DropDownButtonAutomationPeer, public IValueProvider {
  VELMOR_TYP()
 public:
  // Der Peer merkt sich den Wähler, dem der Knopf gehört.
  explicit ColorPickerAutomationPeer(Farbknopf* knopf);

  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) override;
  // Der Name des Wählers, sonst der des Knopfs, sonst „Farbe wählen“.
  std::string GetName() const override;
  // Name und Hex-Text der Farbe; ohne Wähler leer.
  std::string Value() const override;
  bool IsReadOnly() const override { return true; }
  // Immer abgelehnt: die Farbe setzen die Teile in der Klappe.
  void SetValue(std::optional<std::string_view> value) override;

 private:
  Ref<ColorPicker> Waehler() const;
  std::weak_ptr<ColorPicker> waehler_;
};

class SplitButtonAutomationPeer : public UIElementAutomationPeer,
                                  public IInvokeProvider,
                                  public IExpandCollapseProvider {
  VELMOR_TYP()
 public:
  explicit SplitButtonAutomationPeer(SplitButton* knopf);

  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) override;
  AutomationZustand GetZustand() const override;
  // Die Aktion des Hauptteils.
  void Invoke() override;
  ui::ExpandCollapseState ExpandCollapseState() const override;
  void Expand() override;
  // Schliesst auch für einen gesperrten Knopf.
  void Collapse() override;

 protected:
  SplitButton& Teilknopf() const;
};

class ToggleSplitButtonAutomationPeer : public SplitButtonAutomationPeer, public IToggleProvider {
  VELMOR_TYP()
 public:
  explicit ToggleSplitButtonAutomationPeer(ToggleSplitButton* knopf);

  // Toggle und ExpandCollapse, Invoke zurückgezogen.
  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) override;
  ui::ToggleState ToggleState() const override;
  void Toggle() override;
};

class MenuAutomationPeer : public UIElementAutomationPeer {
  VELMOR_TYP()
 public:
  explicit MenuAutomationPeer(Menu* menue);

  // Menüleiste für das Hauptmenü, sonst die gespeicherte Rolle.
  AutomationRolle GetRolle() const override;
};

class MenuItemAutomationPeer : public UIElementAutomationPeer,
                               public IInvokeProvider,
                               public IToggleProvider,
                               public IExpandCollapseProvider {
  VELMOR_TYP()
 public:
  explicit MenuItemAutomationPeer(MenuItem* eintrag);

  // Ohne Einträge Invoke (und Toggle, wenn ankreuzbar), mit Einträgen ExpandCollapse.
  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) override;
  AutomationZustand GetZustand() const override;
  // Betätigt den Eintrag, ohne den Fokus zu bewegen.
  void Invoke() override;
  ui::ToggleState ToggleState() const override;
  void Toggle() override;
  ui::ExpandCollapseState ExpandCollapseState() const override;
  // Öffnet das Untermenü und fokussiert seinen ersten Eintrag.
  void Expand() override;
  void Collapse() override;

 private:
  MenuItem& Eintrag() const;
};

}  // namespace velmor::ui

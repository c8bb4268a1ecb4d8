#pragma once

// Die Peers der Textsteuerelemente: Eingabefelder (auch Maskenfelder und das Feld eines
// editierbaren Klappfelds), Kennwortfelder, der Code-Editor, die Terminalansicht und wählbarer Text.
// Sie bieten Caret, Auswahl und Zeichengrenzen an, die bearbeitbaren dazu den ganzen Text als Wert.
// Alle Stellen und Längen zählen UTF-16-Einheiten des Texts des Steuerelements; jeder Textanbieter
// gibt auch den Text selbst, damit der Stand ihn ohne Wert lesen kann.

#include "ui/core/AutomationMuster.h"

namespace velmor::ui {

class CodeEditor;
class PasswordBox;
class SelectableTextBlock;
class TerminalView;
class TextBox;

class TextBoxAutomationPeer : public UIElementAutomationPeer, public IValueProvider, public ITextProvider {
  VELMOR_TYP()
 public:
  explicit TextBoxAutomationPeer(TextBox* feld);

  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) override;
  // Ohne gespeicherten Hilfetext der Platzhalter.
  std::string GetHelpText() const override;
  AutomationZustand GetZustand() const override;

  // Ein Maskenfeld (genau dieser Typ) zeigt seinen Anzeigetext samt Literalen.
  std::string Value() const override;
  bool IsReadOnly() const override;
  // Lehnt die Prüfung des Felds den Text ab, ändert sich nichts, und der Aufruf scheitert mit einer
  // Meldung: sonst hielte der Bildschirmleser einen verworfenen Text für gesetzt.
  void SetValue(std::optional<std::string_view> value) override;

  std::int32_t TextLength() const override;
  std::int32_t SelectionStart() const override;
  std::int32_t SelectionLength() const override;
  std::int32_t CaretIndex() const override;
  std::u16string GetText(std::int32_t start, std::int32_t laenge) const override;
  void Select(std::int32_t start, std::int32_t length) override;
  graphics::Rect GetCharacterBounds(std::int32_t index) const override;

 private:
  TextBox& Feld() const;
};

class PasswordBoxAutomationPeer : public UIElementAutomationPeer, public IValueProvider {
  VELMOR_TYP()
 public:
  explicit PasswordBoxAutomationPeer(PasswordBox* feld);

  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) override;
  std::string GetHelpText() const override;
  bool IsPassword() const override { return true; }

  // Immer leer, gleich was getippt wurde.
  std::string Value() const override { return {}; }
  bool IsReadOnly() const override;
  void SetValue(std::optional<std::string_view> value) override;

 private:
  PasswordBox& Feld() const;
};

class CodeEditorAutomationPeer : public UIElementAutomationPeer, public IValueProvider, public ITextProvider {
  VELMOR_TYP()
 public:
  explicit CodeEditorAutomationPeer(CodeEditor* editor);

  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) override;
  AutomationRolle GetRolle() const override { return AutomationRolle::Eingabefeld; }
  // Ohne gespeicherten Hilfetext die Meldungen der Diagnosen am Caret, die schwersten zuerst.
  std::string GetHelpText() const override;
  AutomationZustand GetZustand() const override;

  std::string Value() const override;
  bool IsReadOnly() const override;
  // Ersetzt den ganzen Text in einem Bearbeitungsschritt.
  void SetValue(std::optional<std::string_view> value) override;

  std::int32_t TextLength() const override;
  std::int32_t SelectionStart() const override;
  std::int32_t SelectionLength() const override;
  std::int32_t CaretIndex() const override;
  std::u16string GetText(std::int32_t start, std::int32_t laenge) const override;
  void Select(std::int32_t start, std::int32_t length) override;
  graphics::Rect GetCharacterBounds(std::int32_t index) const override;

 private:
  CodeEditor& Editor() const;
};

class TerminalViewAutomationPeer : public UIElementAutomationPeer, public ITextProvider {
  VELMOR_TYP()
 public:
  explicit TerminalViewAutomationPeer(TerminalView* ansicht);

  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) override;
  AutomationRolle GetRolle() const override { return AutomationRolle::Eingabefeld; }
  AutomationZustand GetZustand() const override;

  // Über den Barrieretext der Ansicht: Rückblick und Bildschirm, Zeilen mit LF getrennt.
  std::int32_t TextLength() const override;
  std::int32_t SelectionStart() const override;
  std::int32_t SelectionLength() const override;
  std::int32_t CaretIndex() const override;
  std::u16string GetText(std::int32_t start, std::int32_t laenge) const override;
  void Select(std::int32_t start, std::int32_t length) override;
  graphics::Rect GetCharacterBounds(std::int32_t index) const override;

 private:
  TerminalView& Ansicht() const;
};

class SelectableTextBlockAutomationPeer : public UIElementAutomationPeer, public ITextProvider {
  VELMOR_TYP()
 public:
  explicit SelectableTextBlockAutomationPeer(SelectableTextBlock* block);

  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) override;

  std::int32_t TextLength() const override;
  // Das kleinere Ende der Auswahl, gleich in welcher Richtung gewählt wurde; das Caret ist das Ende,
  // zu dem hin die Auswahl wuchs.
  std::int32_t SelectionStart() const override;
  std::int32_t SelectionLength() const override;
  std::int32_t CaretIndex() const override;
  std::u16string GetText(std::int32_t start, std::int32_t laenge) const override;
  void Select(std::int32_t start, std::int32_t length) override;
  // Mindestens eine Einheit breit.
  graphics::Rect GetCharacterBounds(std::int32_t index) const override;

 private:
  SelectableTextBlock& Block() const;
};

}  // namespace velmor::ui

#pragma once

// Die Peers der Datums- und Zeitwähler: Wert und Auf-/Zuklappen. Der Datumswähler prüft getippten
// Text selbst und meldet Fehler als Hilfetext; Datumszeit- und Zeitwähler lehnen einen Text, den
// sie nicht lesen können, mit einem Formatfehler ab, statt ihn stumm zu verwerfen. Der
// Datumszeitwähler mit Auf- und Ab-Knöpfen hat keine Klappe.

#include "ui/core/AutomationMuster.h"

namespace velmor::ui {

class DatePicker;
class DateTimePicker;
class TimePicker;

class DatePickerAutomationPeer : public UIElementAutomationPeer,
                                 public IValueProvider,
                                 public IExpandCollapseProvider {
  VELMOR_TYP()
 public:
  explicit DatePickerAutomationPeer(DatePicker* waehler);

  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) override;
  // Ohne gespeicherten Namen der gezeigte Platzhalter.
  std::string GetName() const override;
  // Ein anstehender Prüffehler vor dem gespeicherten Hilfetext.
  std::string GetHelpText() const override;
  AutomationZustand GetZustand() const override;
  ui::ExpandCollapseState ExpandCollapseState() const override;
  void Expand() override;
  void Collapse() override;
  std::string Value() const override;
  bool IsReadOnly() const override;
  // Ein neuer Text wird vom Wähler selbst gelesen; derselbe Text noch einmal, wenn ein Fehler
  // ansteht oder er nicht der zuletzt übernommene ist.
  void SetValue(std::optional<std::string_view> value) override;
  bool SetFocus() override;

 private:
  DatePicker& Waehler() const;
};

class DateTimePickerAutomationPeer : public UIElementAutomationPeer,
                                     public IValueProvider,
                                     public IExpandCollapseProvider {
  VELMOR_TYP()
 public:
  explicit DateTimePickerAutomationPeer(DateTimePicker* waehler);

  // Auf-/Zuklappen und HatPopup nur ohne Auf- und Ab-Knöpfe.
  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) override;
  AutomationZustand GetZustand() const override;
  ui::ExpandCollapseState ExpandCollapseState() const override;
  void Expand() override;
  void Collapse() override;
  std::string Value() const override;
  // Auch, solange ein gezeigtes Kästchen nicht angekreuzt ist.
  bool IsReadOnly() const override;
  // Unlesbarer Text: FormatFehler „…“ ist kein Datum. (im Zeitformat: keine Zeit.); ein gelesener
  // Wert ausserhalb von MinDate bis MaxDate: ArgumentBereichFehler.
  void SetValue(std::optional<std::string_view> value) override;
  bool SetFocus() override;

 private:
  DateTimePicker& Waehler() const;
};

class TimePickerAutomationPeer : public UIElementAutomationPeer,
                                 public IValueProvider,
                                 public IExpandCollapseProvider {
  VELMOR_TYP()
 public:
  explicit TimePickerAutomationPeer(TimePicker* waehler);

  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) override;
  // Ohne gespeicherten Namen der Platzhalter, ohne ihn „Zeit wählen“.
  std::string GetName() const override;
  AutomationZustand GetZustand() const override;
  ui::ExpandCollapseState ExpandCollapseState() const override;
  void Expand() override;
  void Collapse() override;
  std::string Value() const override;
  bool IsReadOnly() const override;
  // Unlesbarer Text: FormatFehler „…“ ist keine Zeit.; leerer Text löscht die Zeit.
  void SetValue(std::optional<std::string_view> value) override;
  bool SetFocus() override;

 private:
  TimePicker& Waehler() const;
};

}  // namespace velmor::ui

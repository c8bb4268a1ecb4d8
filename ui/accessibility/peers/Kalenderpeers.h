#pragma once

// Die Peers des Kalenders: er erscheint als Tabelle. Der Kalender ist der Behälter der Auswahl;
// jeder Monat zeigt ein Tagesraster aus 6 Zeilen und 7 Spalten mit Wochenzeilen und
// Wochentagsköpfen, die Jahres- und Jahrzehntansicht ein Raster aus 3 Zeilen und 4 Spalten mit
// Monats- oder Jahreszellen; Navigationsknöpfe bewegen die Ansicht. Die Tagesknöpfe sind Zellen, die
// man auslösen und wählen kann. Alles wird bei jeder Frage beim Kalender gelesen.

#include "ui/accessibility/peers/Knopfpeers.h"
#include "ui/core/AutomationMuster.h"

namespace velmor::ui {

class Calendar;
class CalendarButton;
class CalendarDayButton;
class Kalenderknopf;
class Kalenderkopf;
class Kalenderzeile;

class CalendarAutomationPeer : public UIElementAutomationPeer, public ISelectionProvider {
  VELMOR_TYP()
 public:
  explicit CalendarAutomationPeer(Calendar* kalender);

  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) override;
  // Ohne gespeicherten Namen der gezeigte Zeitraum.
  std::string GetName() const override;
  bool CanSelectMultiple() const override;
  bool IsSelectionRequired() const override { return false; }
  // Die gewählten Tagesknöpfe mit Datum, nur in der Monatsansicht.
  std::vector<Ref<UIElement>> GetSelection() const override;

 private:
  Calendar& Kalender() const;
};

// Für das Tagesraster eines Monats und das Zwölferraster der Jahres- und Jahrzehntansicht.
class KalendergitterPeer : public UIElementAutomationPeer, public IGridProvider, public ITableProvider {
  VELMOR_TYP()
 public:
  explicit KalendergitterPeer(UIElement* gitter);

  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) override;
  AutomationRolle GetRolle() const override { return AutomationRolle::Tabelle; }
  // Zeigt der Kalender mehrere Monate, heisst jedes Tagesraster nach seinem Monat.
  std::string GetName() const override;
  std::int32_t RowCount() const override;
  std::int32_t ColumnCount() const override;

 private:
  bool IstTagesraster() const;
};

class KalenderzeilePeer : public UIElementAutomationPeer {
  VELMOR_TYP()
 public:
  explicit KalenderzeilePeer(Kalenderzeile* zeile);

  AutomationRolle GetRolle() const override { return AutomationRolle::Tabellenzeile; }
  std::int32_t GetPositionInSet() const override;
  std::int32_t GetSizeOfSet() const override { return 6; }

 private:
  std::weak_ptr<Kalenderzeile> zeile_;
};

class KalenderkopfPeer : public UIElementAutomationPeer {
  VELMOR_TYP()
 public:
  explicit KalenderkopfPeer(Kalenderkopf* kopf);

  AutomationRolle GetRolle() const override { return AutomationRolle::Spaltenkopf; }
  // Der volle Name des Wochentags der Spalte ab dem ersten Wochentag des Kalenders.
  std::string GetName() const override;
  std::int32_t GetPositionInSet() const override;
  std::int32_t GetSizeOfSet() const override { return 7; }

 private:
  std::weak_ptr<Kalenderkopf> kopf_;
};

class KalenderknopfPeer : public ButtonBaseAutomationPeer {
  VELMOR_TYP()
 public:
  explicit KalenderknopfPeer(Kalenderknopf* knopf);

  // Mit Kalender der Name, den er dem Knopf gibt; der gespeicherte nur ohne.
  std::string GetName() const override;
  // Der Titel wechselt die Ansicht; die übrigen Knöpfe behalten den gespeicherten Hilfetext.
  std::string GetHelpText() const override;

 private:
  std::weak_ptr<Kalenderknopf> knopf_;
};

class CalendarDayButtonAutomationPeer : public ButtonBaseAutomationPeer,
                                        public IGridItemProvider,
                                        public ISelectionItemProvider,
                                        public ITableItemProvider {
  VELMOR_TYP()
 public:
  explicit CalendarDayButtonAutomationPeer(CalendarDayButton* knopf);

  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) override;
  AutomationRolle GetRolle() const override { return AutomationRolle::Tabellenzelle; }
  // Das Datum im langen Muster des Formats des Kalenders.
  std::string GetName() const override;
  // Der gespeicherte Hilfetext, dahinter mit "; " heute, nicht verfügbar und die Kalenderwoche.
  std::string GetHelpText() const override;
  // Ein gesperrter Tag ohne Aktiv; Ausgewählt nur nach dem Knopf.
  AutomationZustand GetZustand() const override;
  std::int32_t GetPositionInSet() const override;
  std::int32_t GetSizeOfSet() const override { return 7; }

  // Ein gesperrter Tag tut nichts.
  void Invoke() override;
  std::int32_t Row() const override;
  std::int32_t Column() const override;
  Ref<UIElement> ContainingGrid() const override;
  Ref<UIElement> SelectionContainer() const override;
  void Select() override;
  void AddToSelection() override;
  void RemoveFromSelection() override;

 private:
  CalendarDayButton& Tag() const;
  // Die gemeinsame Prüfung der Auswahl; false, wenn nichts zu tun ist.
  bool Pruefe(std::string_view aktion) const;
};

class CalendarButtonAutomationPeer : public ButtonBaseAutomationPeer,
                                     public IGridItemProvider,
                                     public ITableItemProvider {
  VELMOR_TYP()
 public:
  explicit CalendarButtonAutomationPeer(CalendarButton* knopf);

  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) override;
  AutomationRolle GetRolle() const override { return AutomationRolle::Tabellenzelle; }
  std::string GetName() const override;
  AutomationZustand GetZustand() const override;
  std::int32_t GetPositionInSet() const override;
  std::int32_t GetSizeOfSet() const override { return 4; }

  std::int32_t Row() const override;
  std::int32_t Column() const override;
  Ref<UIElement> ContainingGrid() const override;

 private:
  CalendarButton& Zelle() const;
};

}  // namespace velmor::ui

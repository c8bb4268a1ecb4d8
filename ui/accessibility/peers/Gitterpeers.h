#pragma once

// Die Peers des Datengitters (auch des Baumgitters) mit Zeilen, Zellen und Spaltenköpfen und die
// der Baumansicht mit ihren Zeilen. Nur verwirklichte Zeilen und Zellen haben Peers; Zeilen
// ausserhalb des Sichtfelds zählt das Gitter, es veröffentlicht sie nicht. Gelesen wird bei jeder
// Frage; Suchen unter Geschwistern und nach oben laufen höchstens kMaxSuche Schritte. Namen der
// Zeilen, Zellen und Köpfe kommen immer aus dem Gitter, gespeicherte Namen gelten dort nicht.

#include <cstdint>
#include <functional>

#include "ui/accessibility/peers/Knopfpeers.h"
#include "ui/core/AutomationMuster.h"
#include "ui/core/IList.h"

namespace velmor::ui {

class DataGrid;
class DataGridCell;
class DataGridColumnHeader;
class DataGridRow;
class TreeView;
class TreeViewItem;

// Trägt die Peers von Datengitter und Baumansicht in die Haken ihrer Klassen ein (von
// Steuerelementpeers::TrageEin, in einer eigenen Übersetzungseinheit: die Kopfdateien des Gitters
// und der Wähler vertragen sich nicht in einer).
struct Gitterpeers {
  Gitterpeers() = delete;
  static void TrageEin();
};

class DataGridAutomationPeer : public UIElementAutomationPeer,
                               public ISelectionProvider,
                               public IGridProvider,
                               public ITableProvider {
  VELMOR_TYP()
 public:
  explicit DataGridAutomationPeer(DataGrid* gitter);

  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) override;
  AutomationRolle GetRolle() const override { return AutomationRolle::Tabelle; }
  AutomationZustand GetZustand() const override;
  bool CanSelectMultiple() const override;
  bool IsSelectionRequired() const override { return false; }
  // Die verwirklichten, sichtbaren Zeilen mit Index, deren Index gewählt ist.
  std::vector<Ref<UIElement>> GetSelection() const override;
  // Aus der Zeilenquelle, ohne die Zeilen zu durchlaufen.
  std::int32_t RowCount() const override;
  std::int32_t ColumnCount() const override;
  // Der Peer der verwirklichten aktuellen Zelle.
  Ref<AutomationPeer> GetFokusNachfahre() const override;

 private:
  DataGrid& Gitter() const;
};

class DataGridRowAutomationPeer : public UIElementAutomationPeer,
                                  public ISelectionItemProvider,
                                  public IScrollItemProvider {
  VELMOR_TYP()
 public:
  explicit DataGridRowAutomationPeer(DataGridRow* zeile);

  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) override;
  AutomationRolle GetRolle() const override { return AutomationRolle::Tabellenzeile; }
  // Der Text der ersten Textspalte.
  std::string GetName() const override;
  // Eine ladende oder gescheiterte Zeile sagt es statt des gespeicherten Hilfetexts.
  std::string GetHelpText() const override;
  AutomationZustand GetZustand() const override;
  std::int32_t GetPositionInSet() const override;
  std::int32_t GetSizeOfSet() const override;

  Ref<UIElement> SelectionContainer() const override;
  void Select() override;
  void AddToSelection() override;
  void RemoveFromSelection() override;
  void ScrollIntoView() override;

 protected:
  DataGridRow& Zeile() const;
  // Nur bei einer Auswahl ganzer Zeilen.
  bool Gewaehlt() const;
  // Der Index oder UngueltigeOperationFehler, wenn die Zeile gerade nichts zeigt.
  std::int32_t IndexOderFehler() const;
};

class TreeDataGridRowAutomationPeer : public DataGridRowAutomationPeer, public IExpandCollapseProvider {
  VELMOR_TYP()
 public:
  explicit TreeDataGridRowAutomationPeer(DataGridRow* zeile);

  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) override;
  AutomationZustand GetZustand() const override;
  std::int32_t GetLevel() const override;
  ui::ExpandCollapseState ExpandCollapseState() const override;
  void Expand() override;
  void Collapse() override;
};

class DataGridCellAutomationPeer : public UIElementAutomationPeer,
                                   public IGridItemProvider,
                                   public IValueProvider,
                                   public IToggleProvider,
                                   public ITableItemProvider {
  VELMOR_TYP()
 public:
  explicit DataGridCellAutomationPeer(DataGridCell* zelle);

  // Wert nur mit Text, Umschalten nur in einer Kästchenspalte mit Bindung.
  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) override;
  AutomationRolle GetRolle() const override { return AutomationRolle::Tabellenzelle; }
  std::string GetName() const override;
  // Der Kopftext der Spalte.
  std::string GetHelpText() const override;
  AutomationZustand GetZustand() const override;
  std::int32_t GetPositionInSet() const override;
  std::int32_t GetSizeOfSet() const override;

  std::int32_t Row() const override;
  std::int32_t Column() const override;
  Ref<UIElement> ContainingGrid() const override;

  std::string Value() const override;
  bool IsReadOnly() const override;
  // Über DataGrid::SchreibeSofort; eine Ablehnung trägt die Meldung des Gitters.
  void SetValue(std::optional<std::string_view> value) override;
  ui::ToggleState ToggleState() const override;
  void Toggle() override;

 private:
  DataGridCell& Zelle() const;
  // Die Zeile, in der die Zelle direkt steht; keine sonst.
  DataGridRow* Zeile() const;
  bool HatText() const;
  // Zeile und Gitter oder UngueltigeOperationFehler, wenn die Zelle gerade nichts zeigt.
  std::pair<DataGridRow*, DataGrid*> Angezeigt() const;
};

class DataGridColumnHeaderAutomationPeer : public ButtonBaseAutomationPeer {
  VELMOR_TYP()
 public:
  explicit DataGridColumnHeaderAutomationPeer(DataGridColumnHeader* kopf);

  AutomationRolle GetRolle() const override { return AutomationRolle::Spaltenkopf; }
  std::string GetName() const override;
  // Die Sortierrichtung vor dem gespeicherten Hilfetext.
  std::string GetHelpText() const override;
  std::int32_t GetPositionInSet() const override;
  std::int32_t GetSizeOfSet() const override;

 private:
  DataGridColumnHeader& Kopf() const;
};

class TreeViewAutomationPeer : public UIElementAutomationPeer,
                               public ISelectionProvider,
                               public IGridProvider {
  VELMOR_TYP()
 public:
  explicit TreeViewAutomationPeer(TreeView* baum);

  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) override;
  AutomationZustand GetZustand() const override;
  bool CanSelectMultiple() const override;
  bool IsSelectionRequired() const override { return false; }
  std::vector<Ref<UIElement>> GetSelection() const override;
  std::int32_t RowCount() const override;
  std::int32_t ColumnCount() const override { return 1; }

 private:
  TreeView& Baum() const;
};

class TreeViewItemAutomationPeer : public UIElementAutomationPeer,
                                   public IExpandCollapseProvider,
                                   public ISelectionItemProvider,
                                   public IGridItemProvider,
                                   public IScrollItemProvider,
                                   public IToggleProvider {
  VELMOR_TYP()
 public:
  static constexpr std::int32_t kMaxSuche = 10000;

  explicit TreeViewItemAutomationPeer(TreeViewItem* zeile);

  // Umschalten nur, solange die Zeilen Kästchen zeigen.
  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) override;
  std::int32_t GetLevel() const override;
  std::int32_t GetPositionInSet() const override;
  std::int32_t GetSizeOfSet() const override;

  ui::ExpandCollapseState ExpandCollapseState() const override;
  void Expand() override;
  void Collapse() override;
  Ref<UIElement> SelectionContainer() const override;
  void Select() override;
  void AddToSelection() override;
  void RemoveFromSelection() override;
  std::int32_t Row() const override;
  std::int32_t Column() const override { return 0; }
  Ref<UIElement> ContainingGrid() const override { return SelectionContainer(); }
  void ScrollIntoView() override;
  ui::ToggleState ToggleState() const override;
  // Über die Regeln des Baums; eine Sperre oder Ablehnung wirft mit ihrem Grund.
  void Toggle() override;

  // Die Stelle unter den Geschwistern (-1 ohne) und ihre Zahl.
  std::int32_t Stelle() const;
  std::int32_t Groesse() const;
  // Der Elter einer verschachtelten Zeile; keiner ohne.
  ObjektRef Eltern() const;

 private:
  TreeViewItem& Zeile() const;
  Ref<TreeView> Baum() const;
  // Baum und Knoten, sonst UngueltigeOperationFehler.
  Ref<TreeView> BaumOderFehler() const;
  // Die Geschwister: Anzahl und der Zugriff auf das i-te; false ohne.
  bool Geschwister(std::int32_t& anzahl, std::function<ObjektRef(std::int32_t)>& an) const;
};

}  // namespace velmor::ui

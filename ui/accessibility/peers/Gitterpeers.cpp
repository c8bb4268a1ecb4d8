/*
 * Makes the data grid, its rows, cells and column headers, and the tree view with its items,
 * readable and operable through UI automation. Gitterpeers::TrageEin installs the hooks that build
 * a peer for a control, so it has to run before such peers are wanted. A client asks GetPattern,
 * mostly gets the peer itself back as provider, and then calls the provider methods on it. Queries
 * read the live control on each call and answer with neutral values such as 0, -1 or an empty
 * string when row, grid or tree is absent. Actions that change something check first that the
 * element is enabled, then that it is still attached, and only then pass the work to the control;
 * refusals are thrown as exceptions.
 */
#include "ui/accessibility/peers/Gitterpeers.h"

#include "base/Utf.h"
#include "ui/accessibility/peers/Gitterhilfe.h"
#include "ui/accessibility/peers/Listenhilfe.h"
#include "ui/controls/datagrid/DataGrid.h"
#include "ui/controls/datagrid/DataGridCell.h"
#include "ui/controls/datagrid/DataGridColumn.h"
#include "ui/controls/datagrid/DataGridKopfzeile.h"
#include "ui/controls/datagrid/DataGridRow.h"
#include "ui/controls/datagrid/DataGridZeilenbereich.h"
#include "ui/controls/datagrid/TreeDataGrid.h"
#include "ui/controls/treeview/TreeView.h"
#include "ui/controls/treeview/TreeViewItem.h"
#include "ui/layout/Panel.h"
#include "ui/layout/ScrollViewer.h"

namespace velmor::ui {

namespace {

constexpr const char* kNurEine = "Die Tabelle erlaubt nur eine Auswahl.";
constexpr const char* kZeileNichtAngezeigt = "Die Zeile wird gerade nicht angezeigt.";
constexpr const char* kZelleNichtAngezeigt = "Die Zelle wird gerade nicht angezeigt.";
// Shared by the tree grid rows and the tree view items, which refuse Expand and Collapse on a
// childless node with the same text.
constexpr const char* kKeineKinder = "Der Knoten hat keine Kinder.";

// Hands out the peer as its own pattern provider. The pointer shares ownership with the peer, so a
// client holding the pattern keeps the peer alive. This needs a peer already owned by a
// shared_ptr, which Peer() below ensures with make_shared; shared_from_this() must not be called
// from a constructor.
template <class P>
std::shared_ptr<IAutomationMuster> Selbst(P* peer) {
  return std::static_pointer_cast<P>(peer->shared_from_this());
}

// Turns a raw element pointer into an owning reference that joins the existing ownership instead
// of starting a second one. Null stays null, so callers can pass an absent grid straight through.
Ref<UIElement> RefVon(UIElement* e) {
  return e ? std::static_pointer_cast<UIElement>(e->shared_from_this()) : nullptr;
}

// Sets or clears the flag, so the result depends on "an" alone: a flag the base class already
// reported is removed when "an" is false.
AutomationZustand Mit(AutomationZustand z, AutomationZustand flagge, bool an) {
  return an ? (z | flagge) : (z & ~flagge);
}

// Only 1 and 2 have a meaning of their own; 0 and any other number, negative ones included, become
// Off.
ToggleState AusKaestchen(std::int32_t zustand) {
  if (zustand == 1)
    return ToggleState::On;
  if (zustand == 2)
    return ToggleState::Indeterminate;
  return ToggleState::Off;
}

// Ob die Spalte ein Kästchen mit Wertbindung ist.
bool IstKaestchenspalte(const DataGridColumn& spalte) {
  // The type test must stay ahead of the static_cast: && stops at the first false operand, so
  // Binding() is read only on a real bound column.
  return spalte.IstSofortSchalter() && spalte.TypVon().IstEin(DataGridBoundColumn::KlassenTyp()) &&
         static_cast<const DataGridBoundColumn&>(spalte).Binding();
}

// Converts a zero-based index to the one-based position that automation reports, with 0 for
// "unknown": index 0 gives 1, index 4 gives 5, and -1 gives 0.
std::int32_t StelleOderNull(std::int32_t index) {
  return index >= 0 ? index + 1 : 0;
}

}  // namespace

namespace {

// Common factory behind the hooks. The type is initialised before the first peer of that class
// exists, and make_shared sets up the ownership that Selbst() relies on. Each call builds a new
// peer; nothing is cached here.
template <class P, class E>
Ref<AutomationPeer> Peer(E& element) {
  P::KlassenTyp().StelleInitialisiert();
  return std::make_shared<P>(&element);
}

}  // namespace

// The hooks are plain assignments of lambdas without captures, so a repeated call just installs
// equivalent hooks again.
void Gitterpeers::TrageEin() {
  DataGrid::PeerHaken() = [](DataGrid& g) { return Peer<DataGridAutomationPeer>(g); };
  // Die Art der Zeile entscheidet das Gitter, in dem sie steht, wenn ihr Peer entsteht.
  DataGridRow::PeerHaken() = [](DataGridRow& z) -> Ref<AutomationPeer> {
    // A row that belongs to no grid gets the plain row peer, because the null test comes before
    // the type test.
    if (z.Gitter() && z.Gitter()->TypVon().IstEin(TreeDataGrid::KlassenTyp()))
      return Peer<TreeDataGridRowAutomationPeer>(z);
    return Peer<DataGridRowAutomationPeer>(z);
  };
  DataGridCell::PeerHaken() = [](DataGridCell& z) { return Peer<DataGridCellAutomationPeer>(z); };
  DataGridColumnHeader::PeerHaken() = [](DataGridColumnHeader& k) {
    return Peer<DataGridColumnHeaderAutomationPeer>(k);
  };
  TreeView::PeerHaken() = [](TreeView& b) { return Peer<TreeViewAutomationPeer>(b); };
  TreeViewItem::PeerHaken() = [](TreeViewItem& z) { return Peer<TreeViewItemAutomationPeer>(z); };
}

// ---- DataGrid -----------------------------------------------------------------------------------

const Typ& DataGridAutomationPeer::KlassenTyp() {
  // Built once, on the first call. The base type's KlassenTyp() is evaluated as an argument, so
  // base types exist before derived ones, whatever the order of first use. The type named here has
  // to match the C++ base class, since casts elsewhere rely on IstEin().
  static const Typ typ("DataGridAutomationPeer", &UIElementAutomationPeer::KlassenTyp());
  return typ;
}

DataGridAutomationPeer::DataGridAutomationPeer(DataGrid* gitter) : UIElementAutomationPeer(gitter) {}

// The unchecked cast holds because the constructor accepts only a DataGrid. The same reasoning
// applies to the matching accessors of the other peers.
DataGrid& DataGridAutomationPeer::Gitter() const {
  return static_cast<DataGrid&>(*Besitzer());
}

// Selection, grid and table are answered by this peer; scrolling is borrowed from the scroll
// viewer around the rows, and the rest is left to the base class.
std::shared_ptr<IAutomationMuster> DataGridAutomationPeer::GetPattern(PatternInterface art) {
  if (art == PatternInterface::Selection || art == PatternInterface::Grid || art == PatternInterface::Table)
    return Selbst<DataGridAutomationPeer>(this);
  if (art == PatternInterface::Scroll) {
    // Owner() can come back empty here, so it is tested instead of going through Gitter(), which
    // dereferences at once.
    const auto e = Owner();
    if (!e)
      return nullptr;
    const Ref<DataGridZeilenbereich>& bereich = static_cast<DataGrid&>(*e).Zeilenbereich();
    // The scroll viewer counts only if it is the direct visual parent of the row area. With no row
    // area or a different parent there is no scroll pattern, and the base class is not asked
    // either.
    const auto eltern = bereich ? bereich->VisualParent() : nullptr;
    if (!eltern || !eltern->TypVon().IstEin(ScrollViewer::KlassenTyp()))
      return nullptr;
    auto* rollbereich = static_cast<ScrollViewer*>(eltern.get());
    // The viewer's peer returns the general pattern interface; the dynamic cast narrows it and
    // yields null if the viewer offers no pattern or one of another kind.
    return std::dynamic_pointer_cast<IScrollProvider>(
        UIElementAutomationPeer::CreatePeerForElement(rollbereich)->GetPattern(PatternInterface::Scroll));
  }
  return UIElementAutomationPeer::GetPattern(art);
}

AutomationZustand DataGridAutomationPeer::GetZustand() const {
  auto z = UIElementAutomationPeer::GetZustand();
  // Both flags are only ever added, so anything the base class reported stays in place.
  if (CanSelectMultiple())
    z = z | AutomationZustand::Mehrfachauswahl;
  if (Gitter().IsReadOnly())
    z = z | AutomationZustand::Schreibgeschuetzt;
  return z;
}

bool DataGridAutomationPeer::CanSelectMultiple() const {
  return Gitter().GetSelectionMode() != SelectionMode::Single;
}

// Returns elements, not indexes, so only rows that currently have one can appear. If rows 3 and
// 500 are selected while the area holds rows 0 to 20, the result contains row 3 alone.
std::vector<Ref<UIElement>> DataGridAutomationPeer::GetSelection() const {
  std::vector<Ref<UIElement>> gewaehlt;
  auto& gitter = Gitter();
  const Ref<DataGridZeilenbereich>& bereich = gitter.Zeilenbereich();
  if (!bereich)
    return gewaehlt;
  // The index test has to precede IstAusgewaehlt(), since a realised row without a valid index
  // stands for no data row. Hidden rows are left out as well.
  for (const Ref<DataGridRow>& zeile : bereich->Verwirklicht())
    if (zeile && zeile->Index() >= 0 && zeile->Visibility() == Visibility::Visible &&
        gitter.Auswahl().IstAusgewaehlt(zeile->Index()))
      gewaehlt.push_back(zeile);
  return gewaehlt;
}

std::int32_t DataGridAutomationPeer::RowCount() const {
  return Gitter().ZaehleZeilen();
}

// Counts visible columns only, the same set from which cells and column headers take their set
// size.
std::int32_t DataGridAutomationPeer::ColumnCount() const {
  return static_cast<std::int32_t>(Gitter().SichtbareSpalten().size());
}

// Finds the peer of the current cell, so that focus can be reported on the cell although the grid
// is the element asked. The result is null when there is no current cell, no row area, or no cell
// element at that place.
Ref<AutomationPeer> DataGridAutomationPeer::GetFokusNachfahre() const {
  auto& gitter = Gitter();
  const DataGridCellInfo aktuell = gitter.CurrentCell();
  const Ref<DataGridZeilenbereich>& bereich = gitter.Zeilenbereich();
  if (aktuell.Zeile < 0 || !aktuell.Spalte || !bereich)
    return nullptr;
  // This is the index in the full column collection, as ZelleBei() expects it here, not the
  // position among visible columns that the cell peer's Column() reports.
  const std::int32_t stelle = gitter.Columns().IndexOf(aktuell.Spalte);
  DataGridCell* zelle = bereich->ZelleBei(aktuell.Zeile, stelle);
  return zelle ? UIElementAutomationPeer::CreatePeerForElement(zelle) : nullptr;
}

// ---- DataGridRow --------------------------------------------------------------------------------

const Typ& DataGridRowAutomationPeer::KlassenTyp() {
  static const Typ typ("DataGridRowAutomationPeer", &UIElementAutomationPeer::KlassenTyp());
  return typ;
}

DataGridRowAutomationPeer::DataGridRowAutomationPeer(DataGridRow* zeile) : UIElementAutomationPeer(zeile) {}

DataGridRow& DataGridRowAutomationPeer::Zeile() const {
  return static_cast<DataGridRow&>(*Besitzer());
}

std::shared_ptr<IAutomationMuster> DataGridRowAutomationPeer::GetPattern(PatternInterface art) {
  if (art == PatternInterface::SelectionItem || art == PatternInterface::ScrollItem)
    return Selbst<DataGridRowAutomationPeer>(this);
  return UIElementAutomationPeer::GetPattern(art);
}

// A row is named after its cell in the grid's first text column. The row's state is passed along
// with the item, because a row may be named while its data is still loading. Without a grid or a
// text column the name is empty.
std::string DataGridRowAutomationPeer::GetName() const {
  auto& zeile = Zeile();
  DataGrid* gitter = zeile.Gitter();
  DataGridColumn* spalte = gitter ? gitter->ErsteTextspalte() : nullptr;
  if (!spalte)
    return {};
  return base::Utf16ZuUtf8(gitter->ZellText(*spalte, zeile.Item(), zeile.Zustand()));
}

std::string DataGridRowAutomationPeer::GetHelpText() const {
  switch (Zeile().Zustand()) {
    case Zeilenzustand::Vorhanden:
      return UIElementAutomationPeer::GetHelpText();
    case Zeilenzustand::Fehler:
      return "Die Zeile konnte nicht geladen werden.";
    // Every state other than Vorhanden and Fehler is announced as loading, including any state
    // added to the enum later.
    default:
      return "Die Zeile wird geladen.";
  }
}

// A row counts as selected only when the grid selects full rows; with any other selection unit the
// answer is false, whatever the selection model holds for that index.
bool DataGridRowAutomationPeer::Gewaehlt() const {
  auto& zeile = Zeile();
  DataGrid* gitter = zeile.Gitter();
  return gitter && zeile.Index() >= 0 && gitter->SelectionUnit() == DataGridSelectionUnit::FullRow &&
         gitter->Auswahl().IstAusgewaehlt(zeile.Index());
}

AutomationZustand DataGridRowAutomationPeer::GetZustand() const {
  // Uses Mit() rather than a plain OR, so the row's own answer overrides a selected flag from the
  // base class.
  return Mit(UIElementAutomationPeer::GetZustand(), AutomationZustand::Ausgewaehlt, Gewaehlt());
}

std::int32_t DataGridRowAutomationPeer::GetPositionInSet() const {
  return StelleOderNull(Zeile().Index());
}

// The size is the row count of the whole grid, matching GetPositionInSet(), which is built from
// the grid-wide row index.
std::int32_t DataGridRowAutomationPeer::GetSizeOfSet() const {
  DataGrid* gitter = Zeile().Gitter();
  return gitter ? gitter->ZaehleZeilen() : 0;
}

Ref<UIElement> DataGridRowAutomationPeer::SelectionContainer() const {
  return RefVon(Zeile().Gitter());
}

// Gate for the selection actions. When it returns, the index is at least 0 and the row has a grid,
// which is why the callers dereference Gitter() without a further test.
std::int32_t DataGridRowAutomationPeer::IndexOderFehler() const {
  const auto& zeile = Zeile();
  if (zeile.Index() < 0 || !zeile.Gitter())
    throw base::UngueltigeOperationFehler(kZeileNichtAngezeigt);
  return zeile.Index();
}

// The enabled check comes first, so a disabled row is reported as disabled even when it is also
// detached. The index is fetched before the first change, so a failure there leaves the selection
// as it was.
void DataGridRowAutomationPeer::Select() {
  auto& zeile = Zeile();
  ElementNotEnabledException::WennInaktiv(&zeile, Ablehnung::Waehlen);
  const std::int32_t index = IndexOderFehler();
  DataGrid& gitter = *zeile.Gitter();
  gitter.Auswahl().Waehle(index);
  // Frischt Auswahlbild, SelectedIndex und die Meldung der aktuellen Zelle auf; die Zeile ist
  // schon gewählt, Hinzufügen ändert an der Auswahl nichts mehr.
  gitter.FuegeZeileZurAuswahl(index);
}

// With single selection, adding is refused only if it would produce a second selected row. If row
// 4 is selected, adding row 7 throws, while adding row 4 again passes, as does adding a row to an
// empty selection.
void DataGridRowAutomationPeer::AddToSelection() {
  auto& zeile = Zeile();
  ElementNotEnabledException::WennInaktiv(&zeile, Ablehnung::ZurAuswahl);
  const std::int32_t index = IndexOderFehler();
  DataGrid& gitter = *zeile.Gitter();
  if (gitter.GetSelectionMode() == SelectionMode::Single && gitter.Auswahl().AnzahlGewaehlt() > 0 &&
      !gitter.Auswahl().IstAusgewaehlt(index))
    throw base::UngueltigeOperationFehler(kNurEine);
  gitter.FuegeZeileZurAuswahl(index);
}

void DataGridRowAutomationPeer::RemoveFromSelection() {
  auto& zeile = Zeile();
  ElementNotEnabledException::WennInaktiv(&zeile, Ablehnung::AusAuswahl);
  const std::int32_t index = IndexOderFehler();
  zeile.Gitter()->EntferneZeileAusAuswahl(index);
}

// Unlike the selection actions, this does nothing for a row that is not shown instead of throwing,
// and it also works on a disabled row.
void DataGridRowAutomationPeer::ScrollIntoView() {
  auto& zeile = Zeile();
  DataGrid* gitter = zeile.Gitter();
  if (zeile.Index() < 0 || !gitter)
    return;
  // The access check has to come before the row area is fetched and scrolled.
  gitter->PruefeZugriff();
  if (const Ref<DataGridZeilenbereich>& bereich = gitter->Zeilenbereich())
    bereich->RolleInsBild(zeile.Index(), -1);
}

// ---- TreeDataGrid-Zeile -------------------------------------------------------------------------

const Typ& TreeDataGridRowAutomationPeer::KlassenTyp() {
  static const Typ typ("TreeDataGridRowAutomationPeer", &DataGridRowAutomationPeer::KlassenTyp());
  return typ;
}

TreeDataGridRowAutomationPeer::TreeDataGridRowAutomationPeer(DataGridRow* zeile)
    : DataGridRowAutomationPeer(zeile) {}

namespace {

// Looks at the row's present grid on every call, because the peer's class was fixed when it was
// created. Callers must expect null for a detached row or a grid of another type.
TreeDataGrid* BaumgitterVon(const DataGridRow& zeile) {
  DataGrid* gitter = zeile.Gitter();
  return gitter && gitter->TypVon().IstEin(TreeDataGrid::KlassenTyp()) ? static_cast<TreeDataGrid*>(gitter)
                                                                       : nullptr;
}

}  // namespace

// The pattern is offered for childless rows too; they answer with LeafNode and throw on Expand or
// Collapse.
std::shared_ptr<IAutomationMuster> TreeDataGridRowAutomationPeer::GetPattern(PatternInterface art) {
  if (art == PatternInterface::ExpandCollapse)
    return Selbst<TreeDataGridRowAutomationPeer>(this);
  return DataGridRowAutomationPeer::GetPattern(art);
}

AutomationZustand TreeDataGridRowAutomationPeer::GetZustand() const {
  // The ui:: prefix is needed because the member function of the same name hides the enum inside
  // this class. Leaf and collapsed rows both clear the flag.
  return Mit(DataGridRowAutomationPeer::GetZustand(), AutomationZustand::Aufgeklappt,
             ExpandCollapseState() == ui::ExpandCollapseState::Expanded);
}

// Shifts the grid's zero-based level to a one-based one: a root at 0 is reported as 1, a
// grandchild at 2 as 3. A negative level, a missing item or a missing tree grid gives 0.
std::int32_t TreeDataGridRowAutomationPeer::GetLevel() const {
  auto& zeile = Zeile();
  TreeDataGrid* gitter = BaumgitterVon(zeile);
  if (!gitter || !zeile.Item())
    return 0;
  const std::int32_t stufe = gitter->GetLevel(zeile.Item());
  return stufe >= 0 ? stufe + 1 : 0;
}

ExpandCollapseState TreeDataGridRowAutomationPeer::ExpandCollapseState() const {
  auto& zeile = Zeile();
  TreeDataGrid* gitter = BaumgitterVon(zeile);
  // Children are asked about before the open state, so a childless row is a leaf even if the grid
  // has it marked as open.
  if (!gitter || !zeile.Item() || !gitter->HatKinder(zeile.Item()))
    return ui::ExpandCollapseState::LeafNode;
  return gitter->IstOffen(zeile.Item()) ? ui::ExpandCollapseState::Expanded
                                        : ui::ExpandCollapseState::Collapsed;
}

// Missing grid, missing item and missing children all lead to the same exception. Whether the row
// is already open is not tested here; the grid gets the request either way.
void TreeDataGridRowAutomationPeer::Expand() {
  auto& zeile = Zeile();
  ElementNotEnabledException::WennInaktiv(&zeile, Ablehnung::Aufklappen);
  TreeDataGrid* gitter = BaumgitterVon(zeile);
  if (!gitter || !zeile.Item() || !gitter->HatKinder(zeile.Item()))
    throw base::UngueltigeOperationFehler(kKeineKinder);
  gitter->Expand(zeile.Item());
}

void TreeDataGridRowAutomationPeer::Collapse() {
  auto& zeile = Zeile();
  ElementNotEnabledException::WennInaktiv(&zeile, Ablehnung::Zuklappen);
  TreeDataGrid* gitter = BaumgitterVon(zeile);
  if (!gitter || !zeile.Item() || !gitter->HatKinder(zeile.Item()))
    throw base::UngueltigeOperationFehler(kKeineKinder);
  // Like Expand(), works on the item, not the row element, so the grid changes the state of the
  // data node that the row currently shows.
  gitter->Collapse(zeile.Item());
}

// ---- DataGridCell -------------------------------------------------------------------------------

const Typ& DataGridCellAutomationPeer::KlassenTyp() {
  static const Typ typ("DataGridCellAutomationPeer", &UIElementAutomationPeer::KlassenTyp());
  return typ;
}

DataGridCellAutomationPeer::DataGridCellAutomationPeer(DataGridCell* zelle)
    : UIElementAutomationPeer(zelle) {}

DataGridCell& DataGridCellAutomationPeer::Zelle() const {
  return static_cast<DataGridCell&>(*Besitzer());
}

// The row is derived from the visual tree on each call. The result is null while the cell has no
// parent or sits in something other than a row, so every user of this method has to test it.
DataGridRow* DataGridCellAutomationPeer::Zeile() const {
  const auto eltern = Zelle().VisualParent();
  return eltern && eltern->TypVon().IstEin(DataGridRow::KlassenTyp())
             ? static_cast<DataGridRow*>(eltern.get())
             : nullptr;
}

// The counterpart of IstKaestchenspalte(): one requires an instant toggle column, the other
// excludes it. A cell therefore never offers itself for both Value and Toggle.
bool DataGridCellAutomationPeer::HatText() const {
  const DataGridColumn& spalte = Zelle().Spalte();
  return !spalte.IstSofortSchalter() && spalte.TypVon().IstEin(DataGridBoundColumn::KlassenTyp()) &&
         static_cast<const DataGridBoundColumn&>(spalte).Binding();
}

std::shared_ptr<IAutomationMuster> DataGridCellAutomationPeer::GetPattern(PatternInterface art) {
  if (art == PatternInterface::GridItem || art == PatternInterface::TableItem)
    return Selbst<DataGridCellAutomationPeer>(this);
  // A cell that doesn't fit the requested pattern falls back to the base class instead of
  // returning null, so a pattern supported there stays reachable.
  if (art == PatternInterface::Value)
    return HatText() ? Selbst<DataGridCellAutomationPeer>(this) : UIElementAutomationPeer::GetPattern(art);
  if (art == PatternInterface::Toggle)
    return IstKaestchenspalte(Zelle().Spalte()) ? Selbst<DataGridCellAutomationPeer>(this)
                                                : UIElementAutomationPeer::GetPattern(art);
  return UIElementAutomationPeer::GetPattern(art);
}

std::string DataGridCellAutomationPeer::GetName() const {
  DataGridColumn& spalte = Zelle().Spalte();
  // A toggle cell has no text to read out, so it takes the column header as its name; its value is
  // reported through ToggleState().
  if (spalte.IstSofortSchalter())
    return Gitterhilfe::Kopftext(spalte);
  DataGridRow* zeile = Zeile();
  DataGrid* gitter = spalte.DataGrid();
  if (!zeile || !gitter)
    return {};
  return base::Utf16ZuUtf8(gitter->ZellText(spalte, zeile->Item(), zeile->Zustand()));
}

std::string DataGridCellAutomationPeer::GetHelpText() const {
  return Gitterhilfe::Kopftext(Zelle().Spalte());
}

AutomationZustand DataGridCellAutomationPeer::GetZustand() const {
  auto z = Mit(UIElementAutomationPeer::GetZustand(), AutomationZustand::Ausgewaehlt, Zelle().IsSelected());
  // IsReadOnly() is also true for a cell without row or grid, so a detached cell carries the
  // read-only flag.
  if (IsReadOnly())
    z = z | AutomationZustand::Schreibgeschuetzt;
  return z;
}

// The position counts within the row, across the visible columns: Column() 2 gives 3, and -1 gives
// 0.
std::int32_t DataGridCellAutomationPeer::GetPositionInSet() const {
  return StelleOderNull(Column());
}

std::int32_t DataGridCellAutomationPeer::GetSizeOfSet() const {
  DataGrid* gitter = Zelle().Spalte().DataGrid();
  return gitter ? static_cast<std::int32_t>(gitter->SichtbareSpalten().size()) : 0;
}

std::int32_t DataGridCellAutomationPeer::Row() const {
  DataGridRow* zeile = Zeile();
  return zeile ? zeile->Index() : -1;
}

// Position among the visible columns, or -1 when the column belongs to no grid. It changes when
// columns are shown, hidden or moved, so it must not be used as an index into Columns().
std::int32_t DataGridCellAutomationPeer::Column() const {
  DataGridColumn& spalte = Zelle().Spalte();
  DataGrid* gitter = spalte.DataGrid();
  return gitter ? gitter->SichtbarePosition(&spalte) : -1;
}

Ref<UIElement> DataGridCellAutomationPeer::ContainingGrid() const {
  return RefVon(Zelle().Spalte().DataGrid());
}

// GetName() returns the header for toggle columns, which would be wrong as a value, so these are
// answered with an empty string first.
std::string DataGridCellAutomationPeer::Value() const {
  if (Zelle().Spalte().IstSofortSchalter())
    return {};
  return GetName();
}

// Without a row or grid nothing could be written, so the answer is read-only. Otherwise the grid
// decides for this particular row and column.
bool DataGridCellAutomationPeer::IsReadOnly() const {
  DataGridColumn& spalte = Zelle().Spalte();
  DataGridRow* zeile = Zeile();
  DataGrid* gitter = spalte.DataGrid();
  if (!zeile || !gitter)
    return true;
  return !gitter->KannZelleBearbeiten(*zeile, &spalte);
}

// Gate for the writing actions: on return both pointers are set and the row index is valid. They
// are plain pointers that own nothing, so use them only within the current call.
std::pair<DataGridRow*, DataGrid*> DataGridCellAutomationPeer::Angezeigt() const {
  DataGridRow* zeile = Zeile();
  DataGrid* gitter = Zelle().Spalte().DataGrid();
  if (!zeile || zeile->Index() < 0 || !gitter)
    throw base::UngueltigeOperationFehler(kZelleNichtAngezeigt);
  return {zeile, gitter};
}

void DataGridCellAutomationPeer::SetValue(std::optional<std::string_view> value) {
  // The argument is checked before anything is asked of the element, so the order of refusals is
  // value, disabled cell, cell not shown, column without text.
  const std::string_view text = Ablehnung::Wert(value);
  auto& zelle = Zelle();
  ElementNotEnabledException::WennInaktiv(&zelle, Ablehnung::WertSetzen);
  const auto [zeile, gitter] = Angezeigt();
  if (!HatText())
    throw base::UngueltigeOperationFehler("Die Zelle hat keinen Text, der sich setzen liesse.");
  const std::u16string neu = base::Utf8ZuUtf16(text);
  std::string fehler;
  // The new text goes in by pointer; Toggle() passes nullptr in the same place, and that is how
  // one grid method serves both actions. A reason supplied by the grid takes precedence over the
  // general message.
  if (!gitter->SchreibeSofort(zeile->Index(), &zelle.Spalte(), &neu, fehler))
    throw base::UngueltigeOperationFehler(fehler.empty() ? "Der Wert lässt sich nicht übernehmen." : fehler);
}

// A cell outside a row or grid reports Off instead of throwing, as queries here do.
ToggleState DataGridCellAutomationPeer::ToggleState() const {
  DataGridColumn& spalte = Zelle().Spalte();
  DataGridRow* zeile = Zeile();
  DataGrid* gitter = spalte.DataGrid();
  if (!zeile || !gitter)
    return ui::ToggleState::Off;
  return AusKaestchen(gitter->KaestchenUmschaltZustand(spalte, zeile->Item(), zeile->Zustand()));
}

void DataGridCellAutomationPeer::Toggle() {
  auto& zelle = Zelle();
  ElementNotEnabledException::WennInaktiv(&zelle, Ablehnung::Umschalten);
  const auto [zeile, gitter] = Angezeigt();
  std::string fehler;
  // The column test comes first, so for any other column the grid is never asked to write.
  if (!zelle.Spalte().IstSofortSchalter() ||
      !gitter->SchreibeSofort(zeile->Index(), &zelle.Spalte(), nullptr, fehler))
    throw base::UngueltigeOperationFehler("Der Wert lässt sich nicht umschalten.");
}

// ---- DataGridColumnHeader -----------------------------------------------------------------------

const Typ& DataGridColumnHeaderAutomationPeer::KlassenTyp() {
  // The base is the button peer, so whatever a header doesn't answer itself behaves as for a
  // button.
  static const Typ typ("DataGridColumnHeaderAutomationPeer", &ButtonBaseAutomationPeer::KlassenTyp());
  return typ;
}

DataGridColumnHeaderAutomationPeer::DataGridColumnHeaderAutomationPeer(DataGridColumnHeader* kopf)
    : ButtonBaseAutomationPeer(kopf) {}

DataGridColumnHeader& DataGridColumnHeaderAutomationPeer::Kopf() const {
  return static_cast<DataGridColumnHeader&>(*Besitzer());
}

std::string DataGridColumnHeaderAutomationPeer::GetName() const {
  const Ref<DataGridColumn> spalte = Kopf().Spalte();
  return spalte ? Gitterhilfe::Kopftext(*spalte) : std::string();
}

std::string DataGridColumnHeaderAutomationPeer::GetHelpText() const {
  const Ref<DataGridColumn> spalte = Kopf().Spalte();
  // An empty optional compares unequal to both directions, so an unsorted or missing column falls
  // through to the button's own help text.
  const auto richtung = spalte ? spalte->SortDirection() : std::nullopt;
  if (richtung == ListSortDirection::Ascending)
    return "aufsteigend sortiert";
  if (richtung == ListSortDirection::Descending)
    return "absteigend sortiert";
  return ButtonBaseAutomationPeer::GetHelpText();
}

std::int32_t DataGridColumnHeaderAutomationPeer::GetPositionInSet() const {
  const Ref<DataGridColumn> spalte = Kopf().Spalte();
  DataGrid* gitter = spalte ? spalte->DataGrid() : nullptr;
  // Uses the same visible position as the cells below, so a header and its cells report the same
  // place: position 0 becomes 1 for both.
  return gitter ? StelleOderNull(gitter->SichtbarePosition(spalte.get())) : 0;
}

std::int32_t DataGridColumnHeaderAutomationPeer::GetSizeOfSet() const {
  const Ref<DataGridColumn> spalte = Kopf().Spalte();
  DataGrid* gitter = spalte ? spalte->DataGrid() : nullptr;
  return gitter ? static_cast<std::int32_t>(gitter->SichtbareSpalten().size()) : 0;
}

// ---- TreeView -----------------------------------------------------------------------------------

const Typ& TreeViewAutomationPeer::KlassenTyp() {
  static const Typ typ("TreeViewAutomationPeer", &UIElementAutomationPeer::KlassenTyp());
  return typ;
}

TreeViewAutomationPeer::TreeViewAutomationPeer(TreeView* baum) : UIElementAutomationPeer(baum) {}

TreeView& TreeViewAutomationPeer::Baum() const {
  return static_cast<TreeView&>(*Besitzer());
}

std::shared_ptr<IAutomationMuster> TreeViewAutomationPeer::GetPattern(PatternInterface art) {
  if (art == PatternInterface::Selection || art == PatternInterface::Grid)
    return Selbst<TreeViewAutomationPeer>(this);
  // As with the grid, an owner that is already gone means no scroll pattern; otherwise Listenhilfe
  // finds the provider.
  if (art == PatternInterface::Scroll) {
    const auto e = Owner();
    return e ? Listenhilfe::Bildlauf(static_cast<TreeView&>(*e)) : nullptr;
  }
  return UIElementAutomationPeer::GetPattern(art);
}

AutomationZustand TreeViewAutomationPeer::GetZustand() const {
  auto z = UIElementAutomationPeer::GetZustand();
  if (CanSelectMultiple())
    z = z | AutomationZustand::Mehrfachauswahl;
  return z;
}

bool TreeViewAutomationPeer::CanSelectMultiple() const {
  return Baum().SelectionMode() != SelectionMode::Single;
}

// Walks the child elements of the host panel, so a selected node that has no element there at the
// moment is not in the result.
std::vector<Ref<UIElement>> TreeViewAutomationPeer::GetSelection() const {
  std::vector<Ref<UIElement>> gewaehlt;
  const Ref<Panel>& panel = Baum().Host();
  if (!panel)
    return gewaehlt;
  panel->JedesElement([&](UIElement& kind) {
    if (!kind.TypVon().IstEin(TreeViewItem::KlassenTyp()))
      return;
    auto& zeile = static_cast<TreeViewItem&>(kind);
    // An item without a node is skipped even if it is still marked as selected, because it stands
    // for nothing in the tree.
    if (zeile.IsSelected() && zeile.Knoten())
      gewaehlt.push_back(RefVon(&zeile));
  });
  return gewaehlt;
}

std::int32_t TreeViewAutomationPeer::RowCount() const {
  return Baum().ZeilenAnzahl();
}

// ---- TreeViewItem -------------------------------------------------------------------------------

const Typ& TreeViewItemAutomationPeer::KlassenTyp() {
  static const Typ typ("TreeViewItemAutomationPeer", &UIElementAutomationPeer::KlassenTyp());
  return typ;
}

TreeViewItemAutomationPeer::TreeViewItemAutomationPeer(TreeViewItem* zeile)
    : UIElementAutomationPeer(zeile) {}

TreeViewItem& TreeViewItemAutomationPeer::Zeile() const {
  return static_cast<TreeViewItem&>(*Besitzer());
}

Ref<TreeView> TreeViewItemAutomationPeer::Baum() const {
  // This is the item's own Besitzer(), which names its tree, not the peer's method of the same
  // name that returns the item.
  return Zeile().Besitzer();
}

// Gate for the actions on an item: on return the tree is set and the item has a node. The returned
// reference keeps the tree alive while the caller works with it.
Ref<TreeView> TreeViewItemAutomationPeer::BaumOderFehler() const {
  Ref<TreeView> baum = Baum();
  if (!baum)
    throw base::UngueltigeOperationFehler("Die Zeile gehört zu keinem Baum.");
  if (!Zeile().Knoten())
    throw base::UngueltigeOperationFehler("Die Zeile zeigt keinen Knoten.");
  return baum;
}

std::shared_ptr<IAutomationMuster> TreeViewItemAutomationPeer::GetPattern(PatternInterface art) {
  switch (art) {
    case PatternInterface::ExpandCollapse:
    case PatternInterface::GridItem:
    case PatternInterface::SelectionItem:
    case PatternInterface::ScrollItem:
      return Selbst<TreeViewItemAutomationPeer>(this);
    // The check box pattern depends on the item: without a check box the request goes on to the
    // base class.
    case PatternInterface::Toggle:
      if (Zeile().HatHaken())
        return Selbst<TreeViewItemAutomationPeer>(this);
      break;
    default:
      break;
  }
  return UIElementAutomationPeer::GetPattern(art);
}

std::int32_t TreeViewItemAutomationPeer::GetLevel() const {
  const auto& zeile = Zeile();
  return zeile.Knoten() ? zeile.Tiefe() + 1 : 0;
}

// Finds the parent node by one of two routes: the tree's data names it directly, or the flat row
// list is searched upwards. Root nodes and items without tree or node have no parent here.
ObjektRef TreeViewItemAutomationPeer::Eltern() const {
  const auto& zeile = Zeile();
  const Ref<TreeView> baum = Baum();
  if (!baum || !zeile.Knoten() || zeile.Tiefe() <= 0)
    return nullptr;
  const BaumdatenRef daten = baum->Baum();
  if (daten && daten->HatElternStufe())
    return daten->Eltern(zeile.Knoten());
  // The container lookup is tried first; an item unknown to the generator gives -1 and is then
  // looked up by its node.
  std::int32_t index = Row();
  if (index < 0)
    index = baum->IndexVon(zeile.Knoten());
  // The nearest row above with a smaller depth is the parent. With depths 0, 1, 2, 2 and the item
  // at index 3, index 2 is passed over and index 1 is the hit. At most kMaxSuche rows are tested,
  // after which the parent counts as unknown. An index still at -1 never enters the loop.
  for (std::int32_t i = index - 1, schritte = 0; i >= 0 && schritte < kMaxSuche; --i, ++schritte)
    if (baum->TiefeAn(i) < zeile.Tiefe())
      return baum->KnotenAn(i);
  return nullptr;
}

// Describes the item's siblings as a count plus an accessor, so that Stelle() and Groesse() share
// the logic. On false both outputs are untouched. The accessor holds only a plain pointer to the
// tree, so call it right away and don't store it.
bool TreeViewItemAutomationPeer::Geschwister(std::int32_t& anzahl,
                                             std::function<ObjektRef(std::int32_t)>& an) const {
  const auto& zeile = Zeile();
  const Ref<TreeView> baum = Baum();
  if (!baum || !zeile.Knoten())
    return false;
  // Root nodes have no parent to ask; their siblings are the tree's own items.
  if (zeile.Tiefe() == 0) {
    anzahl = baum->Items().Count();
    an = [b = baum.get()](std::int32_t i) { return b->Items().Item(i); };
    return true;
  }
  const ObjektRef eltern = Eltern();
  if (!eltern || !baum->Baum())
    return false;
  anzahl = baum->Anzahl(eltern);
  // The parent is captured by value, so the accessor keeps it alive after this method returns.
  an = [b = baum.get(), eltern](std::int32_t i) { return b->Kind(eltern, i); };
  return true;
}

std::int32_t TreeViewItemAutomationPeer::Stelle() const {
  std::int32_t anzahl = 0;
  std::function<ObjektRef(std::int32_t)> an;
  if (!Geschwister(anzahl, an))
    return -1;
  const ObjektRef& knoten = Zeile().Knoten();
  // Caps the linear search for very long sibling lists. A node beyond the limit gives -1 and hence
  // position 0, while Groesse() still reports the full count. A negative count simply skips the
  // loop.
  const std::int32_t grenze = std::min(anzahl, kMaxSuche);
  for (std::int32_t i = 0; i < grenze; ++i)
    if (an(i) == knoten)
      return i;
  return -1;
}

std::int32_t TreeViewItemAutomationPeer::Groesse() const {
  std::int32_t anzahl = 0;
  std::function<ObjektRef(std::int32_t)> an;
  if (!Geschwister(anzahl, an))
    return 0;
  // A negative count from the tree is reported as 0.
  return std::max(anzahl, 0);
}

std::int32_t TreeViewItemAutomationPeer::GetPositionInSet() const {
  // The -1 for "not found" turns into 0 here, the same "unknown" value that StelleOderNull() gives
  // for the grid.
  return Stelle() + 1;
}

std::int32_t TreeViewItemAutomationPeer::GetSizeOfSet() const {
  return Groesse();
}

ExpandCollapseState TreeViewItemAutomationPeer::ExpandCollapseState() const {
  const auto& zeile = Zeile();
  if (!zeile.HatKinder())
    return ui::ExpandCollapseState::LeafNode;
  return zeile.IsExpanded() ? ui::ExpandCollapseState::Expanded : ui::ExpandCollapseState::Collapsed;
}

// BaumOderFehler() is called only for its exceptions; the work itself goes through the item. The
// order decides which refusal is reported: disabled, detached, then childless.
void TreeViewItemAutomationPeer::Expand() {
  auto& zeile = Zeile();
  ElementNotEnabledException::WennInaktiv(&zeile, Ablehnung::Aufklappen);
  (void)BaumOderFehler();
  if (!zeile.HatKinder())
    throw base::UngueltigeOperationFehler(kKeineKinder);
  zeile.SetIsExpanded(true);
}

void TreeViewItemAutomationPeer::Collapse() {
  auto& zeile = Zeile();
  ElementNotEnabledException::WennInaktiv(&zeile, Ablehnung::Zuklappen);
  (void)BaumOderFehler();
  if (!zeile.HatKinder())
    throw base::UngueltigeOperationFehler(kKeineKinder);
  zeile.SetIsExpanded(false);
}

Ref<UIElement> TreeViewItemAutomationPeer::SelectionContainer() const {
  return Baum();
}

// The row is the index the generator holds for this container. It can be -1 even with a tree
// present, so callers that need an index fall back to IndexVon().
std::int32_t TreeViewItemAutomationPeer::Row() const {
  const Ref<TreeView> baum = Baum();
  return baum ? baum->Generator().IndexFromContainer(&Zeile()) : -1;
}

void TreeViewItemAutomationPeer::Select() {
  auto& zeile = Zeile();
  ElementNotEnabledException::WennInaktiv(&zeile, Ablehnung::Waehlen);
  const Ref<TreeView> baum = BaumOderFehler();
  std::int32_t index = Row();
  if (index < 0)
    index = baum->IndexVon(zeile.Knoten());
  // The selection is given the node together with its row index, since the node identifies the
  // entry and the index only its present place.
  baum->Auswahl().Waehle(zeile.Knoten(), index);
}

void TreeViewItemAutomationPeer::AddToSelection() {
  auto& zeile = Zeile();
  ElementNotEnabledException::WennInaktiv(&zeile, Ablehnung::ZurAuswahl);
  const Ref<TreeView> baum = BaumOderFehler();
  Auswahlmodell& modell = baum->Auswahl();
  // An item that is already selected skips the test, so adding it again is no error. Otherwise
  // single selection refuses as soon as anything is selected.
  if (!zeile.IsSelected() && baum->SelectionMode() == SelectionMode::Single) {
    modell.Pruefe();
    modell.Verdichte();
    // The list is read only after Pruefe() and Verdichte() have run; the refusal rests on its
    // state after both calls, so keep this order.
    if (!modell.Gewaehlte().empty())
      throw base::UngueltigeOperationFehler("Der Baum erlaubt nur eine Auswahl.");
  }
  modell.Fuege(zeile.Knoten());
}

void TreeViewItemAutomationPeer::RemoveFromSelection() {
  auto& zeile = Zeile();
  ElementNotEnabledException::WennInaktiv(&zeile, Ablehnung::AusAuswahl);
  const Ref<TreeView> baum = BaumOderFehler();
  baum->Auswahl().Entferne(zeile.Knoten());
}

// Throws for an item without tree or node, unlike the grid row, which stays silent. A node that
// cannot be found at any index is ignored.
void TreeViewItemAutomationPeer::ScrollIntoView() {
  const Ref<TreeView> baum = BaumOderFehler();
  std::int32_t index = Row();
  if (index < 0)
    index = baum->IndexVon(Zeile().Knoten());
  if (index >= 0)
    baum->BringIndexIntoView(index);
}

ToggleState TreeViewItemAutomationPeer::ToggleState() const {
  // An empty optional is the third state, so it has to be tested before the value is read.
  const std::optional<bool> haken = Zeile().IsChecked();
  if (!haken)
    return ui::ToggleState::Indeterminate;
  return *haken ? ui::ToggleState::On : ui::ToggleState::Off;
}

void TreeViewItemAutomationPeer::Toggle() {
  auto& zeile = Zeile();
  ElementNotEnabledException::WennInaktiv(&zeile, Ablehnung::Umschalten);
  const Ref<TreeView> baum = BaumOderFehler();
  if (!zeile.HatHaken())
    throw base::UngueltigeOperationFehler("Der Baum zeigt keine Kontrollkästchen.");
  // Holds its own reference to the node, so the lock reason is later read for the node that was
  // toggled, even if the item shows another one by then.
  const ObjektRef knoten = zeile.Knoten();
  const std::uint8_t ergebnis = baum->SchalteHaken(knoten, false);
  // Called only after a refusal, so a successful toggle never asks for a lock reason. No reason
  // becomes an empty string, which the branches below replace with a text of their own.
  auto sperre = [&]() -> std::string {
    const Baumdaten<>::Grund grund = baum->LiesSperre(knoten);
    return grund ? *grund : std::string();
  };
  const std::string unmoeglich = "Umschalten ist nicht möglich: ";
  switch (ergebnis) {
    // The block has no break: it counts on Ablehnung::Unmoeglich() throwing and not coming back.
    case TreeView::kAllesGesperrt: {
      const std::string grund = sperre();
      Ablehnung::Unmoeglich(Ablehnung::Umschalten, grund.empty() ? "Das Kästchen ist gesperrt." : grund);
    }
    case TreeView::kAbgelehnt: {
      // The most specific reason wins: first the last rule violation the tree recorded, then the
      // lock reason, then the general sentence.
      std::string grund = baum->LetzterVerstoss().value_or("");
      if (grund.empty())
        grund = sperre();
      throw base::UngueltigeOperationFehler(
          unmoeglich + (grund.empty() ? "Die Regeln des Baums haben den Vorgang verworfen." : grund));
    }
    case TreeView::kVerworfen: {
      const std::string grund = sperre();
      throw base::UngueltigeOperationFehler(
          unmoeglich + (grund.empty() ? "Eine Regel des Baums hat den Vorgang abgebrochen." : grund));
    }
    // Any result other than the three refusals counts as done.
    default:
      return;
  }
}

}  // namespace velmor::ui

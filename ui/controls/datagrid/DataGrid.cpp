/*
 * Sets up the data grid as a control type and ties its properties, selection, template and row
 * area together. KlassenTyp hands Einrichten to the type, and Einrichten fills the static property
 * and event pointers; most change callbacks there lead into grid methods that ask the row area or
 * the header to measure or paint again. The constructor creates the row area and the selection,
 * whose changes come back through a subscription into AuswahlGeaendert. OnApplyTemplate later puts
 * that same row area into the scroll view of the current template. Row count and row lookup go
 * through gezeigt_, the source on display, which may be absent.
 */
#include "ui/controls/datagrid/DataGrid.h"

#include <cmath>
#include <limits>
#include <string>

#include "base/Fehler.h"
#include "ui/controls/datagrid/DataGridKopfzeile.h"
#include "ui/controls/datagrid/DataGridZeilenbereich.h"
#include "ui/controls/datagrid/Listenquelle.h"
#include "ui/controls/datagrid/Sortierlauf.h"
#include "ui/controls/datagrid/SortierteQuelle.h"
#include "ui/controls/items/Kopfrahmen.h"
#include "ui/controls/text/TextBox.h"
#include "ui/core/Border.h"
#include "ui/core/ControlTemplate.h"
#include "ui/core/EventManager.h"
#include "ui/core/Themeschluessel.h"
#include "ui/layout/Grid.h"
#include "ui/layout/ScrollViewer.h"

namespace velmor::ui {

// Explicitly instantiates the templates that the header declares as extern for the same type list.
// The header keeps other translation units from instantiating them implicitly, so a type added to
// VELMOR_DATAGRIDTYPEN gets its definitions here without a second list.
#define VELMOR_DATAGRIDTYP(T)       \
  template class VelmorProperty<T>; \
  template class Wertspeicher<T>;
VELMOR_DATAGRIDTYPEN(VELMOR_DATAGRIDTYP)
#undef VELMOR_DATAGRIDTYP

namespace {

// Uses the enum value as an index into the name table, so the table must follow the numeric order
// of the enum without gaps. A value beyond the end gives an empty view instead of reading past the
// array: with three names, 2 yields the last one and 3 yields nothing.
template <class E, std::size_t N>
std::string_view Mitglied(E w, const std::string_view (&namen)[N]) noexcept {
  const auto i = static_cast<std::size_t>(w);
  return i < N ? namen[i] : std::string_view();
}

// Stands for "automatic" in the size properties. NaN compares unequal even to itself, so code must
// test for it with std::isnan and not with ==.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Range check for enums whose values run from 0 without gaps; grenze is the first value that is
// refused. With grenze 3, the values 0, 1 and 2 pass and a cast-in 3 fails, so an enum that gains
// a member needs a higher limit at its registration.
template <class E>
bool Unter(const E& w, std::uint8_t grenze) {
  return static_cast<std::uint8_t>(w) < grenze;
}

// Nicht eine Zahl (automatisch) oder endlich und grösser als 0.
bool AutomatischOderPositiv(const double& w) {
  return std::isnan(w) || (std::isfinite(w) && w > 0);
}

// Turns a function that needs just the grid into a change callback, dropping the old and new
// value. It takes a plain function pointer, so the lambdas passed in must not capture anything.
// The static_cast is unchecked and relies on the callback being registered for DataGrid
// properties.
template <class T>
std::function<void(VelmorObject&, const T&, const T&)> Ruf(void (*f)(DataGrid&)) {
  return [f](VelmorObject& o, const T&, const T&) { f(static_cast<DataGrid&>(o)); };
}

}  // namespace

std::string_view MitgliedsName(DataGridClipboardCopyMode w) noexcept {
  static constexpr std::string_view n[] = {"None", "ExcludeHeader", "IncludeHeader"};
  return Mitglied(w, n);
}
// The last entry, index 3, is also the union of the bits 1 (Horizontal) and 2 (Vertical), so a
// combined value has a name of its own.
std::string_view MitgliedsName(DataGridGridLinesVisibility w) noexcept {
  static constexpr std::string_view n[] = {"None", "Horizontal", "Vertical", "All"};
  return Mitglied(w, n);
}
std::string_view MitgliedsName(DataGridHeadersVisibility w) noexcept {
  static constexpr std::string_view n[] = {"None", "Column", "Row", "All"};
  return Mitglied(w, n);
}
std::string_view MitgliedsName(DataGridRowDetailsVisibilityMode w) noexcept {
  static constexpr std::string_view n[] = {"Collapsed", "Visible", "VisibleWhenSelected"};
  return Mitglied(w, n);
}
std::string_view MitgliedsName(DataGridSelectionUnit w) noexcept {
  static constexpr std::string_view n[] = {"FullRow", "Cell", "CellOrRowHeader"};
  return Mitglied(w, n);
}

// The parameter has been moved from by the time the body runs, so the null test must look at the
// member Column and not at column. The other argument classes with a column follow the same
// pattern.
DataGridColumnEventArgs::DataGridColumnEventArgs(const ::velmor::ui::RoutedEvent<>* ereignis,
                                                 Ref<DataGridColumn> column)
    : RoutedEventArgs(ereignis), Column(std::move(column)) {
  if (!Column)
    throw base::ArgumentNullFehler("column");
}

// The type object is a function-local static, created once on first use. Einrichten calls
// KlassenTyp again, so it must not run until this initialisation has finished; re-entering a
// static that is still being initialised is undefined behaviour.
const Typ& DataGrid::KlassenTyp() {
  static const Typ typ("DataGrid", &Control::KlassenTyp(), &DataGrid::Einrichten);
  return typ;
}

// Fills the static property and event pointers, which are null before it has run; the getters and
// setters of the class depend on them. The callbacks separate changes that need a new layout
// (neuMessen) from those that need just a new picture (neuZeichnen).
void DataGrid::Einrichten() {
  const Typ* t = &KlassenTyp();
  auto neuMessen = Ruf<double>([](DataGrid& g) { g.ZeilenbereichNeuMessen(); });
  auto neuZeichnen = [](DataGrid& g) { g.ZeilenbereichNeuZeichnen(); };

  // The default Extended differs from the initial Single of Bereichsauswahl. The constructor
  // therefore sets the mode on the selection by hand; whoever changes this default must change
  // that call too.
  SelectionModeProperty = VelmorProperty<>::Register<DataGrid, SelectionMode>(
      "SelectionMode", PropertyMetadata<SelectionMode>{
                           .DefaultValue = SelectionMode::Extended,
                           .Changed =
                               [](VelmorObject& o, const SelectionMode&, const SelectionMode& neu) {
                                 auto& g = static_cast<DataGrid&>(o);
                                 g.auswahl_->SetModus(neu);
                                 // Die Mehrfachauswahl des Gitters steht nur im Barrierebaum, nicht im Bild.
                                 AutomationBeobachtung::Geaendert(&g);
                               },
                           .Validate = [](const SelectionMode& w) { return Unter(w, 3); }});
  ClipboardCopyModeProperty = VelmorProperty<>::Register<DataGrid, DataGridClipboardCopyMode>(
      "ClipboardCopyMode", PropertyMetadata<DataGridClipboardCopyMode>{
                               .DefaultValue = DataGridClipboardCopyMode::ExcludeHeader,
                               .Validate = [](const DataGridClipboardCopyMode& w) { return Unter(w, 3); }});
  // There is no validator, so a number outside the existing rows also reaches
  // SelectedIndexGesetzt. The opposite direction, from the selection to this property, starts in
  // AuswahlGeaendert with SyncIndex.
  SelectedIndexProperty = VelmorProperty<>::Register<DataGrid, std::int32_t>(
      "SelectedIndex",
      PropertyMetadata<std::int32_t>{
          .DefaultValue = -1, .Changed = Ruf<std::int32_t>([](DataGrid& g) { g.SelectedIndexGesetzt(); })});
  IsReadOnlyProperty = VelmorProperty<>::Register<DataGrid, bool>(
      "IsReadOnly",
      PropertyMetadata<bool>{.Changed = Ruf<bool>([](DataGrid& g) { g.SchreibschutzGeaendert(); })});
  ItemsSourceProperty = VelmorProperty<>::Register<DataGrid, ListeRef>(
      "ItemsSource",
      PropertyMetadata<ListeRef>{.Changed = [](VelmorObject& o, const ListeRef&, const ListeRef& neu) {
        static_cast<DataGrid&>(o).ItemsSourceGeaendert(neu);
      }});
  DatenquelleProperty = VelmorProperty<>::Register<DataGrid, ZeilenquelleRef>(
      "Datenquelle", PropertyMetadata<ZeilenquelleRef>{
                         .Changed = [](VelmorObject& o, const ZeilenquelleRef&, const ZeilenquelleRef& neu) {
                           static_cast<DataGrid&>(o).DatenquelleGeaendert(neu);
                         }});
  // The NaN default leaves the choice to ZeilenHoehe, which asks the theme and then falls back to
  // a constant. Zero, negative and infinite heights are refused here.
  RowHeightProperty = VelmorProperty<>::Register<DataGrid, double>(
      "RowHeight", PropertyMetadata<double>{
                       .DefaultValue = kNaN, .Changed = neuMessen, .Validate = AutomatischOderPositiv});
  ColumnHeaderHeightProperty = VelmorProperty<>::Register<DataGrid, double>(
      "ColumnHeaderHeight",
      PropertyMetadata<double>{.DefaultValue = kNaN,
                               .Changed = Ruf<double>([](DataGrid& g) { g.KopfGeaendert(); }),
                               .Validate = AutomatischOderPositiv});
  // Which lines are drawn affects the picture alone, so the callback asks for painting and spares
  // the row area a new measure pass.
  GridLinesVisibilityProperty = VelmorProperty<>::Register<DataGrid, DataGridGridLinesVisibility>(
      "GridLinesVisibility",
      PropertyMetadata<DataGridGridLinesVisibility>{
          .DefaultValue = DataGridGridLinesVisibility::Horizontal,
          .Changed = Ruf<DataGridGridLinesVisibility>(neuZeichnen),
          .Validate = [](const DataGridGridLinesVisibility& w) { return Unter(w, 4); }});
  // Registers a brush property that repaints the row area on change and names no default. For the
  // two line brushes an empty value is meaningful: LinienPinsel then looks for a replacement.
  auto pinsel = [&](const char* name) {
    return VelmorProperty<>::Register<DataGrid, PinselRef>(
        name, PropertyMetadata<PinselRef>{.Changed = Ruf<PinselRef>(neuZeichnen)});
  };
  HorizontalGridLinesBrushProperty = pinsel("HorizontalGridLinesBrush");
  VerticalGridLinesBrushProperty = pinsel("VerticalGridLinesBrush");
  RowBackgroundProperty = pinsel("RowBackground");
  AlternatingRowBackgroundProperty = pinsel("AlternatingRowBackground");
  // The values are bit flags, 1 for Column and 2 for Row, so the limit 4 admits all combinations
  // from 0 to 3. KopfGeaendert takes the Column bit apart from the rest.
  HeadersVisibilityProperty = VelmorProperty<>::Register<DataGrid, DataGridHeadersVisibility>(
      "HeadersVisibility",
      PropertyMetadata<DataGridHeadersVisibility>{
          .DefaultValue = DataGridHeadersVisibility::Column,
          .Changed = Ruf<DataGridHeadersVisibility>([](DataGrid& g) { g.KopfGeaendert(); }),
          .Validate = [](const DataGridHeadersVisibility& w) { return Unter(w, 4); }});
  RowDetailsTemplateProperty = VelmorProperty<>::Register<DataGrid, DataTemplateRef>(
      "RowDetailsTemplate",
      PropertyMetadata<DataTemplateRef>{
          .Changed = Ruf<DataTemplateRef>([](DataGrid& g) { g.ZeilenbereichNeuMessen(); })});
  RowDetailsVisibilityModeProperty = VelmorProperty<>::Register<DataGrid, DataGridRowDetailsVisibilityMode>(
      "RowDetailsVisibilityMode",
      PropertyMetadata<DataGridRowDetailsVisibilityMode>{
          .DefaultValue = DataGridRowDetailsVisibilityMode::VisibleWhenSelected,
          .Changed = Ruf<DataGridRowDetailsVisibilityMode>([](DataGrid& g) { g.ZeilenbereichNeuMessen(); }),
          .Validate = [](const DataGridRowDetailsVisibilityMode& w) { return Unter(w, 3); }});
  // Negative counts are refused, but there is no upper limit here: the value may exceed the number
  // of columns, and code that uses it has to cope with that.
  FrozenColumnCountProperty = VelmorProperty<>::Register<DataGrid, std::int32_t>(
      "FrozenColumnCount",
      PropertyMetadata<std::int32_t>{.Changed = Ruf<std::int32_t>([](DataGrid& g) { g.FrostGeaendert(); }),
                                     .Validate = [](const std::int32_t& w) { return w >= 0; }});
  ShowFilterRowProperty = VelmorProperty<>::Register<DataGrid, bool>(
      "ShowFilterRow",
      PropertyMetadata<bool>{.Changed = Ruf<bool>([](DataGrid& g) { g.KopfzeileVerbinden(); })});
  // Registers a switch without a change callback. Setting one triggers no layout, painting or
  // other reaction in the grid by itself; it takes effect where the value is next read.
  auto schalter = [](const char* name, bool standard) {
    return VelmorProperty<>::Register<DataGrid, bool>(name, PropertyMetadata<bool>{.DefaultValue = standard});
  };
  CanUserResizeColumnsProperty = schalter("CanUserResizeColumns", true);
  CanUserSortColumnsProperty = schalter("CanUserSortColumns", true);
  CanUserReorderColumnsProperty = schalter("CanUserReorderColumns", true);
  // Unlike the row height, a width of exactly 0 is accepted; NaN again means automatic. The width
  // takes part in the layout, so a change measures the row area again.
  RowHeaderWidthProperty = VelmorProperty<>::Register<DataGrid, double>(
      "RowHeaderWidth",
      PropertyMetadata<double>{.DefaultValue = kNaN, .Changed = neuMessen, .Validate = [](const double& w) {
                                 return std::isnan(w) || (std::isfinite(w) && w >= 0);
                               }});
  ShowRowNumbersProperty = VelmorProperty<>::Register<DataGrid, bool>(
      "ShowRowNumbers",
      PropertyMetadata<bool>{.Changed = Ruf<bool>([](DataGrid& g) { g.ZeilenbereichNeuMessen(); })});
  CanUserDeleteRowsProperty = schalter("CanUserDeleteRows", true);
  CanUserAddRowsProperty = schalter("CanUserAddRows", false);
  SelectionUnitProperty = VelmorProperty<>::Register<DataGrid, DataGridSelectionUnit>(
      "SelectionUnit", PropertyMetadata<DataGridSelectionUnit>{
                           .Changed = Ruf<DataGridSelectionUnit>([](DataGrid& g) { g.EinheitGeaendert(); }),
                           .Validate = [](const DataGridSelectionUnit& w) { return Unter(w, 3); }});
  CanUserDragRowsProperty = schalter("CanUserDragRows", false);

  // Die Ereignisse, alle aufsteigend, in ihrer festen Reihenfolge.
  CurrentCellChangedEvent =
      EventManager::Register<RoutedEventArgs>("CurrentCellChanged", RoutingStrategy::Bubble, t);
  BeginningEditEvent =
      EventManager::Register<DataGridBeginningEditEventArgs>("BeginningEdit", RoutingStrategy::Bubble, t);
  CellEditEndingEvent =
      EventManager::Register<DataGridCellEditEndingEventArgs>("CellEditEnding", RoutingStrategy::Bubble, t);
  CellEditEndedEvent =
      EventManager::Register<DataGridCellEditEndingEventArgs>("CellEditEnded", RoutingStrategy::Bubble, t);
  SelectionChangedEvent = EventManager::Register<DataGridSelectionChangedEventArgs>(
      "SelectionChanged", RoutingStrategy::Bubble, t);
  SortingEvent = EventManager::Register<DataGridSortingEventArgs>("Sorting", RoutingStrategy::Bubble, t);
  ColumnReorderedEvent =
      EventManager::Register<DataGridColumnEventArgs>("ColumnReordered", RoutingStrategy::Bubble, t);
  RowsDeletingEvent =
      EventManager::Register<DataGridRowsDeletingEventArgs>("RowsDeleting", RoutingStrategy::Bubble, t);
  AddingNewItemEvent =
      EventManager::Register<DataGridAddingNewItemEventArgs>("AddingNewItem", RoutingStrategy::Bubble, t);
  // Class handlers serve all grids through one registration and receive the grid as sender, which
  // the casts rely on. This one leaves out the final argument that the LostFocus registration sets
  // to true.
  EventManager::RegisterClassHandler(
      t, TextInputEvent, RoutedEventHandler<TextInputEventArgs>([](VelmorObject& s, TextInputEventArgs& e) {
        static_cast<DataGrid&>(s).ZeichenGetippt(e);
      }));
  // Auch behandelte: ein Editor, der den Fokus verliert, übernimmt immer.
  EventManager::RegisterClassHandler(
      t, LostFocusEvent, RoutedEventHandler<RoutedEventArgs>([](VelmorObject& s, RoutedEventArgs& e) {
        static_cast<DataGrid&>(s).FokusVerloren(e);
      }),
      true);
  EventManager::RegisterClassHandler(t, KeyDownEvent,
                                     RoutedEventHandler<KeyEventArgs>([](VelmorObject& s, KeyEventArgs& e) {
                                       static_cast<DataGrid&>(s).TasteRunter(e);
                                     }));
  EventManager::RegisterClassHandler(
      t, GotFocusEvent, RoutedEventHandler<RoutedEventArgs>([](VelmorObject& s, RoutedEventArgs& e) {
        static_cast<DataGrid&>(s).FokusErhalten(e);
      }));
}

DataGridSortingEventArgs::DataGridSortingEventArgs(const ::velmor::ui::RoutedEvent<>* ereignis,
                                                   Ref<DataGridColumn> column)
    : RoutedEventArgs(ereignis), Column(std::move(column)) {
  if (!Column)
    throw base::ArgumentNullFehler("column");
}

DataGridBeginningEditEventArgs::DataGridBeginningEditEventArgs(const ::velmor::ui::RoutedEvent<>* ereignis,
                                                               Ref<DataGridColumn> column, std::int32_t zeile)
    : RoutedEventArgs(ereignis), Column(std::move(column)), Zeile(zeile) {
  if (!Column)
    throw base::ArgumentNullFehler("column");
}

// Serves both CellEditEnding and CellEditEnded. Column, Zeile and Uebernehmen are const and fixed
// here, so of the members this class declares, a handler can change Cancel alone.
DataGridCellEditEndingEventArgs::DataGridCellEditEndingEventArgs(const ::velmor::ui::RoutedEvent<>* ereignis,
                                                                 Ref<DataGridColumn> column,
                                                                 std::int32_t zeile, bool uebernehmen)
    : RoutedEventArgs(ereignis), Column(std::move(column)), Zeile(zeile), Uebernehmen(uebernehmen) {
  if (!Column)
    throw base::ArgumentNullFehler("column");
}

// The column collection receives *this while the grid is still under construction. Members
// declared after spalten_, such as auswahl_, the sources and dispatcher_, do not exist at that
// moment, so the collection's constructor must not use them.
DataGrid::DataGrid() : spalten_(*this), dispatcher_(Dispatcher::Aktuell()) {
  // Reserves room to avoid early reallocations; it is no limit, and a fifth sort stage merely
  // makes the vector grow.
  stufen_.reserve(4);
  lauf_ = std::make_shared<Sortierlauf>();
  // Captures the bare this pointer, so this function and any copy of it may be called only while
  // the grid is alive.
  vergleich_ = [this](const ObjektRef& a, const ObjektRef& b) { return VergleicheStufen(a, b); };
  // The row area exists from here until the grid is destroyed, independent of any template, which
  // is why the methods below use zeilenbereich_ without a null test.
  zeilenbereich_ = Neu<DataGridZeilenbereich>(*this);
  AutomationDaten().SetRolle(AutomationRolle::Tabelle);
  // The selection keeps no row count of its own but asks through this function, so a change of the
  // shown source needs no new selection object. Without a source the answer is 0. kMaxBereiche
  // equals the highest limit that Bereichsauswahl accepts.
  auswahl_ = std::make_unique<Bereichsauswahl>([this] { return ZaehleZeilen(); }, kMaxBereiche);
  // The change must be stored before the call, because AuswahlGeaendert has no parameter and reads
  // letzteAenderung_. The subscription is declared after auswahl_, so it is destroyed before the
  // selection it belongs to.
  auswahlAbo_ = auswahl_->Geaendert().Abonniere([this](const AuswahlAenderung& a) {
    letzteAenderung_ = a;
    AuswahlGeaendert();
  });
  auswahl_->SetModus(SelectionMode::Extended);
}

// The row area is reference-counted and may still be held elsewhere, for example as content of a
// scroll view, so its tie to the grid is cut first. Next the subscription to the source ends, then
// the derived view is detached, and last the base source. A source without the besitzt_ mark
// belongs to someone else and is left untouched.
DataGrid::~DataGrid() {
  zeilenbereich_->Trenne();
  quellAbo_ = {};
  if (sicht_)
    sicht_->Trenne();
  if (besitzt_ && gegeben_)
    gegeben_->Trenne();
}

// One slot shared by all grids and returned as a writable reference. Being a function-local
// static, it is ready on first access, whatever the order of static initialisation in other
// translation units.
DataGrid::Peerbauer& DataGrid::PeerHaken() {
  static Peerbauer haken;
  return haken;
}

Ref<AutomationPeer> DataGrid::OnCreateAutomationPeer() {
  const Peerbauer& haken = PeerHaken();
  return haken ? haken(*this) : nullptr;
}

// The handler takes the grid from its argument and captures nothing, so the subscription adds no
// further reference to the grid.
void DataGrid::NachDemBau() {
  Control::NachDemBau();
  // Die Farben der Auswahl hängen am Fokus.
  (void)Abonniere(IsFocusedProperty, [](VelmorObject& o, const bool&, const bool&) {
    static_cast<DataGrid&>(o).ZeilenbereichNeuZeichnen();
  });
}

// The check comes before the assignment, so a refused value leaves the previous limit in force.
// Both ends, 1 and kMaxKopierZeichen, are allowed.
void DataGrid::SetKopierZeichenGrenze(std::int32_t value) {
  if (value < 1 || value > kMaxKopierZeichen)
    throw base::ArgumentBereichFehler("value", std::to_string(value));
  kopierGrenze_ = value;
}

// Counts the rows of the shown source, not those of the base. This is also the number the
// selection works with, so its indices are positions in the current view.
std::int32_t DataGrid::ZaehleZeilen() {
  return gezeigt_ ? gezeigt_->Anzahl() : 0;
}

// Null has more than one cause: no source, an index out of range, or a row whose state is not
// Vorhanden. A caller that must tell these apart has to ask the source itself.
ObjektRef DataGrid::ZeileBei(std::int32_t index) {
  if (!gezeigt_ || index < 0 || index >= gezeigt_->Anzahl())
    return nullptr;
  ObjektRef element;
  return gezeigt_->Zustand(index, element) == Zeilenzustand::Vorhanden ? element : nullptr;
}

// Creates the editor on first use and then hands out the same one, so values set during one edit
// are still there at the next. A minimum height of 0 keeps the text box from demanding more height
// than a low row offers.
const Ref<TextBox>& DataGrid::TextEditor() {
  if (!texteditor_) {
    texteditor_ = Neu<TextBox>();
    texteditor_->SetValue(TextBoxBase::MaxLengthProperty, kEditorMaxLaenge, Vorrang::Lokal);
    texteditor_->SetValue(Control::BorderThicknessProperty, Thickness{1, 1, 1, 1}, Vorrang::Lokal);
    texteditor_->SetValue(Control::PaddingProperty, Thickness{2, 0, 2, 0}, Vorrang::Lokal);
    texteditor_->SetValue(FrameworkElement::MinHeightProperty, 0.0, Vorrang::Lokal);
  }
  return texteditor_;
}

// The span points into the vector's own storage. After WachsePuffer has enlarged it, earlier spans
// are invalid and must be fetched again.
std::span<char16_t> DataGrid::EditPuffer() {
  if (editPuffer_.empty())
    editPuffer_.resize(kEditPuffer);
  return editPuffer_;
}

// Returns true when the buffer grew, which makes another attempt worthwhile, and false once the
// large size is reached. A retry loop therefore ends: 4096 grows to 65537 with true, and the next
// call returns false. Existing content is kept by resize.
bool DataGrid::WachsePuffer() {
  if (editPuffer_.size() >= kEditPufferGross)
    return false;
  editPuffer_.resize(kEditPufferGross);
  return true;
}

// The first usable source wins: the property, then the theme, then the constant. Only the theme
// value is capped here: a theme height of 1500 gives 1000, while 0, a negative number or NaN from
// the theme leads to 28.
double DataGrid::ZeilenHoehe() const {
  const double h = RowHeight();
  if (!std::isnan(h))
    return h;
  double thema = 0;
  if (TryFindResource(&ThemeMasse::GitterZeileHoehe, thema) && std::isfinite(thema) && thema > 0)
    return std::min(thema, kMaxZeilenhoehe);
  return kStandardZeilenhoehe;
}

// Tries the grid's own brush, then the theme, then a fixed brush, so the result is never empty. A
// theme entry that is found but holds no brush counts as missing.
PinselRef DataGrid::LinienPinsel(bool horizontal) const {
  if (PinselRef p = horizontal ? HorizontalGridLinesBrush() : VerticalGridLinesBrush())
    return p;
  PinselRef thema;
  if (TryFindResource(&ThemeFarben::GitterLinie, thema) && thema)
    return thema;
  // Created once and shared by all grids that have neither a brush of their own nor one from the
  // theme.
  static const PinselRef ersatz =
      std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 224, 224, 224});
  return ersatz;
}

bool DataGrid::KannDetails() const {
  return RowDetailsTemplate() && RowDetailsVisibilityMode() != DataGridRowDetailsVisibilityMode::Collapsed;
}

// KannDetails has already ruled out a missing template and the mode Collapsed. What remains is
// Visible, which holds for any row number, or VisibleWhenSelected, where the selection decides.
// The answer can therefore change with each selection change.
bool DataGrid::ZeigtDetails(std::int32_t zeile) const {
  return KannDetails() && (RowDetailsVisibilityMode() == DataGridRowDetailsVisibilityMode::Visible ||
                           auswahl_->IstAusgewaehlt(zeile));
}

// Nothing here ties the queued action to the lifetime of the grid. An action that uses the grid
// must make sure itself that the grid still exists when it runs.
void DataGrid::PostAufGrid(base::Arbeit aktion) {
  if (dispatcher_)
    dispatcher_->Post(DispatcherPrioritaet::Normal, std::move(aktion));
}

void DataGrid::ZeilenbereichAendere(const ZeilenAenderung& aenderung) {
  zeilenbereich_->Aendere(aenderung.Art, aenderung.Index, aenderung.Anzahl);
}

void DataGrid::ZeilenbereichNeuMessen() {
  zeilenbereich_->InvalidateMeasure();
  zeilenbereich_->InvalidateVisual();
}

void DataGrid::ZeilenNeuAufbauen() {
  zeilenbereich_->SpaltenNeuAufbauen();
}

void DataGrid::ZeilenbereichNeuZeichnen() {
  zeilenbereich_->InvalidateVisual();
}

// While wiederSperre_ is set, no step runs and nothing is caught up later; the code that sets the
// lock must do the refresh itself. Otherwise the rows and the index are handled before
// MeldeAuswahl, so the report comes after the grid's own update.
void DataGrid::AuswahlGeaendert() {
  if (wiederSperre_)
    return;
  zeilenbereich_->AktualisiereAuswahl();
  SyncIndex();
  MeldeAuswahl(letzteAenderung_);
  ZelleMelden();
}

// Without an applied template there is no header and the call does nothing. The change is not
// lost, because OnApplyTemplate calls this method again and the property is read afresh.
void DataGrid::KopfGeaendert() {
  if (!kopfzeile_)
    return;
  const auto k = static_cast<std::uint8_t>(HeadersVisibility());
  // Tests the Column bit alone: All is 3, and 3 & 1 gives 1, so the header shows; Row is 2, and 2
  // & 1 gives 0, so it collapses.
  const bool spalten = (k & static_cast<std::uint8_t>(DataGridHeadersVisibility::Column)) != 0;
  kopfzeile_->SetValue(UIElement::VisibilityProperty,
                       spalten ? ui::Visibility::Visible : ui::Visibility::Collapsed, Vorrang::Lokal);
  kopfzeile_->InvalidateMeasure();
  // Needed even if the header stays as it was: going from Column (1) to All (3) changes just the
  // Row bit.
  zeilenbereich_->InvalidateMeasure();
  KopfzeileSichtbarkeit();
}

// One template serves all grids. The lambda captures nothing and gets grid and context at each
// application, so no grid's elements end up in the shared object.
ControlTemplateRef DataGrid::StandardVorlage() const {
  static const ControlTemplateRef vorlage = ControlTemplate::Fuer<DataGrid>(
      [](DataGrid& c, VorlagenKontext& k) -> Ref<FrameworkElement> { return Rahmen(&c, &k); });
  return vorlage;
}

Ref<FrameworkElement> DataGrid::ErzeugeKopfzeile() {
  return Neu<DataGridKopfzeile>();
}

// Accepts any control, not just grids. The type is checked before the cast, and a control that is
// no DataGrid gets an empty element as its header part. The part names must match those that
// OnApplyTemplate looks up.
Ref<FrameworkElement> DataGrid::Rahmen(Control* c, VorlagenKontext* k) {
  if (!c)
    throw base::ArgumentNullFehler("c");
  if (!k)
    throw base::ArgumentNullFehler("k");
  auto* gitter = c->TypVon().IstEin(DataGrid::KlassenTyp()) ? static_cast<DataGrid*>(c) : nullptr;
  auto kopf = k->Teil("PART_Kopf", gitter ? gitter->ErzeugeKopfzeile() : Neu<FrameworkElement>());
  auto rolle = k->Teil("PART_ScrollViewer", Neu<ScrollViewer>());
  rolle->SetHorizontalScrollBarVisibility(ScrollBarVisibility::Auto);
  rolle->SetVerticalScrollBarVisibility(ScrollBarVisibility::Auto);
  return KopfUeberBereich(*k, kopf, rolle);
}

// Runs for each newly applied template, and either part may be missing. The row area with its
// state survives the change of template and merely moves from the old scroll view to the new one.
void DataGrid::OnApplyTemplate() {
  kopfzeile_ = GetTemplateChild<FrameworkElement>("PART_Kopf");
  Ref<ScrollViewer> neu = GetTemplateChild<ScrollViewer>("PART_ScrollViewer");
  Ref<ScrollViewer> alt = rollansicht_.lock();
  // The row area has to leave the old view before the new one takes it, so that it is never the
  // content of two views. If the old view holds other content by now, that content stays.
  if (alt && alt != neu && alt->Content() == zeilenbereich_)
    alt->SetContent(nullptr);
  if (neu && neu->Content() != zeilenbereich_)
    neu->SetContent(zeilenbereich_);
  // Kept as a weak reference: the grid does not prolong the life of a scroll view whose template
  // has been replaced, and lock() above then simply yields null.
  rollansicht_ = neu;
  if (kopfzeile_)
    KopfzeileVerbinden();
  KopfGeaendert();
}

void DataGrid::SpalteSchreibschutz(DataGridColumn& spalte) {
  SchreibschutzDerSpalte(spalte);
}

// The hook for the single column runs first; only then is the filter applied to the whole grid, so
// an override of the hook can still prepare the column.
void DataGrid::FiltertextGeaendert(DataGridColumn& spalte) {
  FilterDerSpalteGeaendert(spalte);
  WendeFilterAn();
}

Ref<VelmorObject> DataGrid::ErzeugeKopf(DataGridColumn& spalte) {
  return Neu<DataGridColumnHeader>(spalte);
}

// Answering false lets the ordinary sorting proceed; a derived grid that sorts by itself overrides
// this and returns true.
bool DataGrid::SortiereSelbst(DataGridColumn&, bool) {
  return false;
}

}  // namespace velmor::ui

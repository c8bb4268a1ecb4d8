/*
 * Defines the properties of grid columns and the default behaviour that concrete column kinds
 * override. A property change runs its callback, which passes the change on to the owning grid if
 * there is one; IsReadOnly and Binding first update a mirrored copy that per-cell code reads
 * instead of the value store. The base defaults are neutral: rows compare equal, copied text is
 * empty and toggling is refused. Bound columns replace comparing, copying and pasting with calls
 * into their binding, and keep a replaced binding alive while a call is still using it.
 */
#include "ui/controls/datagrid/DataGridColumn.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ui/controls/datagrid/DataGrid.h"
#include "ui/controls/datagrid/Sortierlauf.h"
#include "ui/core/Fokus.h"

namespace velmor::ui {

// These instantiations match the extern template declarations in the header; without them, units
// that include it would find no definitions to link against.
template class VelmorProperty<ZellbindungRef>;
template class Wertspeicher<ZellbindungRef>;

const Typ& DataGridColumn::KlassenTyp() {
  static const Typ typ("DataGridColumn", &VelmorObject::KlassenTyp(), &DataGridColumn::Einrichten);
  return typ;
}

const Typ& DataGridBoundColumn::KlassenTyp() {
  static const Typ typ("DataGridBoundColumn", &DataGridColumn::KlassenTyp(),
                       &DataGridBoundColumn::Einrichten);
  return typ;
}

namespace {

// Leitet eine Änderung an das Gitter weiter, solange die Spalte in einem steht.
template <class T>
std::function<void(VelmorObject&, const T&, const T&)> Wirkung(DataGrid::Spaltenaenderung art) {
  // The lambda captures only the kind of change; the column arrives as the argument. The cast
  // holds because the properties using it are registered on DataGridColumn or a class derived from
  // it.
  return [art](VelmorObject& o, const T&, const T&) {
    auto& spalte = static_cast<DataGridColumn&>(o);
    if (auto* gitter = spalte.DataGrid())
      gitter->SpalteGeaendert(spalte, art);
  };
}

}  // namespace

void DataGridColumn::Einrichten() {
  using A = DataGrid::Spaltenaenderung;
  HeaderProperty = VelmorProperty<>::Register<DataGridColumn, Ref<VelmorObject>>(
      "Header", PropertyMetadata<Ref<VelmorObject>>{.Changed = Wirkung<Ref<VelmorObject>>(A::Kopf)});
  WidthProperty = VelmorProperty<>::Register<DataGridColumn, GridLength>(
      "Width", PropertyMetadata<GridLength>{.DefaultValue = GridLength::Auto(),
                                            .Changed = Wirkung<GridLength>(A::Breite)});
  // The lower bound must be finite because Begrenze lets it win over everything else. NaN fails
  // the comparison with 0 and is rejected too.
  MinWidthProperty = VelmorProperty<>::Register<DataGridColumn, double>(
      "MinWidth",
      PropertyMetadata<double>{.DefaultValue = kStandardMinWidth,
                               .Changed = Wirkung<double>(A::Breite),
                               .Validate = [](const double& w) { return w >= 0 && std::isfinite(w); }});
  // Infinity is allowed here and means no upper bound; NaN is still rejected.
  MaxWidthProperty = VelmorProperty<>::Register<DataGridColumn, double>(
      "MaxWidth", PropertyMetadata<double>{.DefaultValue = std::numeric_limits<double>::infinity(),
                                           .Changed = Wirkung<double>(A::Breite),
                                           .Validate = [](const double& w) { return w >= 0; }});
  VisibilityProperty = VelmorProperty<>::Register<DataGridColumn, ui::Visibility>(
      "Visibility", PropertyMetadata<ui::Visibility>{.Changed = Wirkung<ui::Visibility>(A::Struktur),
                                                     .Validate = [](const ui::Visibility& w) {
                                                       // Accepts the underlying values 0, 1 and 2. The
                                                       // unsigned cast turns a negative value into a large
                                                       // one, which fails as well.
                                                       return static_cast<std::uint8_t>(w) < 3;
                                                     }});
  IsReadOnlyProperty = VelmorProperty<>::Register<DataGridColumn, bool>(
      "IsReadOnly", PropertyMetadata<bool>{.Changed = [](VelmorObject& o, const bool&, const bool& neu) {
        auto& spalte = static_cast<DataGridColumn&>(o);
        // The mirror is updated before the grid is told, so a grid that reads IsReadOnlySpiegel
        // during the call sees the new value. It is also updated while the column is in no grid.
        spalte.schreibschutz_.Setze(neu);
        if (auto* gitter = spalte.DataGrid())
          gitter->SpalteSchreibschutz(spalte);
      }});
  // This property, the next two and SortMemberPath have no change callback, so setting them does
  // not notify the grid.
  CanUserSortProperty = VelmorProperty<>::Register<DataGridColumn, bool>(
      "CanUserSort", PropertyMetadata<bool>{.DefaultValue = true});
  CanUserResizeProperty = VelmorProperty<>::Register<DataGridColumn, bool>(
      "CanUserResize", PropertyMetadata<bool>{.DefaultValue = true});
  CanUserReorderProperty = VelmorProperty<>::Register<DataGridColumn, bool>(
      "CanUserReorder", PropertyMetadata<bool>{.DefaultValue = true});
  SortMemberPathProperty = VelmorProperty<>::Register<DataGridColumn, std::string>("SortMemberPath");
  FilterTextProperty = VelmorProperty<>::Register<DataGridColumn, std::string>(
      "FilterText",
      PropertyMetadata<std::string>{.Changed = [](VelmorObject& o, const std::string&, const std::string&) {
        auto& spalte = static_cast<DataGridColumn&>(o);
        if (auto* gitter = spalte.DataGrid())
          gitter->FiltertextGeaendert(spalte);
      }});
  SortDirectionProperty = VelmorProperty<>::Register<DataGridColumn, std::optional<ListSortDirection>>(
      "SortDirection", PropertyMetadata<std::optional<ListSortDirection>>{
                           .Changed = Wirkung<std::optional<ListSortDirection>>(A::Kopf)});
  // -1 is the default and the lowest value accepted; no upper limit is checked here, and the grid
  // receives the new value as it is.
  DisplayIndexProperty = VelmorProperty<>::Register<DataGridColumn, std::int32_t>(
      "DisplayIndex",
      PropertyMetadata<std::int32_t>{.DefaultValue = -1,
                                     .Changed =
                                         [](VelmorObject& o, const std::int32_t&, const std::int32_t& neu) {
                                           auto& spalte = static_cast<DataGridColumn&>(o);
                                           if (auto* gitter = spalte.DataGrid())
                                             gitter->AnzeigeStelleGeaendert(spalte, neu);
                                         },
                                     .Validate = [](const std::int32_t& w) { return w >= -1; }});
}

void DataGridBoundColumn::Einrichten() {
  BindingProperty = VelmorProperty<>::Register<DataGridBoundColumn, ZellbindungRef>(
      "Binding", PropertyMetadata<ZellbindungRef>{
                     .Changed = [](VelmorObject& o, const ZellbindungRef& alt, const ZellbindungRef& neu) {
                       auto& spalte = static_cast<DataGridBoundColumn&>(o);
                       // Pasting works with a raw pointer taken from the mirror. If a setter
                       // replaces binding A by B meanwhile, nutzungen_ is 1 and A is parked in
                       // abgeloest_ until the last Nutzung ends. This must come before Setze,
                       // which drops the mirror's own reference to A. If the mirror was never
                       // read, no such pointer exists and nothing is parked.
                       if (const ZellbindungRef* bisher = spalte.bindung_.Bekannt();
                           bisher && *bisher && spalte.nutzungen_ > 0)
                         spalte.abgeloest_.push_back(*bisher);
                       spalte.bindung_.Setze(neu);
                       Wirkung<ZellbindungRef>(DataGrid::Spaltenaenderung::Struktur)(o, alt, neu);
                     }});
}

DataGridColumn::~DataGridColumn() = default;

// Each column has one buffer, so the next text written there overwrites the previous one. The
// column owns it, and callers must not free it.
char16_t* DataGridColumn::Zeichenpuffer() {
  if (!puffer_)
    puffer_ = std::make_unique<char16_t[]>(kPufferGroesse);
  return puffer_.get();
}

// With bounds 20 and 100, 150 gives 100 and 5 gives 20; with MinWidth 120 and MaxWidth 100 the
// result is 120. NaN comes out as MinWidth, because every comparison with it is false.
double DataGridColumn::Begrenze(double wert) const {
  const double min = MinWidth();
  return std::max(min, std::min(wert, MaxWidth()));
}

void DataGridColumn::BesitzerGewechselt(ui::DataGrid*) {}

std::int32_t DataGridColumn::Vergleiche(Sortierlauf&, const ObjektRef&, const ObjektRef&) {
  return 0;
}

std::int32_t DataGridColumn::FormatiereKopie(const ObjektRef&, char16_t*, std::int32_t, const base::Kultur&) {
  return 0;
}

std::int32_t DataGridColumn::FormatiereKopieUtf8(const ObjektRef& item, std::string& ziel,
                                                 std::int32_t laenge, const base::Kultur& kultur,
                                                 std::vector<char16_t>& kratzer) {
  // Returns before the casts below, where a negative length would turn into a huge size.
  if (laenge <= 0)
    return 0;
  // The scratch buffer only grows: at size 100, a request for 40 leaves it at 100.
  if (kratzer.size() < static_cast<std::size_t>(laenge))
    kratzer.resize(static_cast<std::size_t>(laenge));
  // An override may report more than it was allowed or a negative count; clamping keeps the view
  // inside the buffer, so 50 for a length of 40 counts as 40.
  const std::int32_t n = std::clamp(FormatiereKopie(item, kratzer.data(), laenge, kultur), 0, laenge);
  zellwert::HaengeUtf16An(ziel, std::u16string_view(kratzer.data(), static_cast<std::size_t>(n)));
  // Counts UTF-16 units, not the bytes appended: "für" returns 3 but adds 4 bytes.
  return n;
}

bool DataGridColumn::ZeigeImEditor(UIElement&, const ObjektRef&, const std::u16string*) {
  return true;
}

void DataGridColumn::FokussiereEditor(UIElement& editor, bool) {
  // The search budget is a fresh local for each call. If no target is found, the focus stays where
  // it is.
  std::int32_t budget = FokusHilfe::kBudget;
  if (UIElement* ziel = FokusHilfe::Suche(&editor, budget))
    ziel->Focus();
}

void DataGridColumn::GibEditorFrei(UIElement&) {}

bool DataGridColumn::Uebernimm(UIElement&, const ObjektRef&, std::string& fehler) {
  // Clearing the text keeps a message from an earlier call from being taken for a result of this
  // one.
  fehler.clear();
  return true;
}

// False with an empty error text means that nothing was switched and there is no message to show.
bool DataGridColumn::Schalte(const ObjektRef&, std::string& fehler) {
  fehler.clear();
  return false;
}

std::int32_t DataGridBoundColumn::Vergleiche(Sortierlauf& lauf, const ObjektRef& a, const ObjektRef& b) {
  // The local copy shares ownership, so the binding outlives the comparison even if code called
  // from it replaces Binding.
  const ZellbindungRef bindung = Binding();
  return bindung ? lauf.Vergleiche(bindung.get(), a, b) : 0;
}

std::int32_t DataGridBoundColumn::FormatiereKopie(const ObjektRef& item, char16_t* ziel, std::int32_t laenge,
                                                  const base::Kultur& kultur) {
  // Held by a copy for the same reason as in Vergleiche. Without a binding nothing is written to
  // ziel and the count is 0.
  const ZellbindungRef bindung = Binding();
  return bindung ? bindung->Formatiere(item, ziel, laenge, {}, kultur) : 0;
}

// Looks only at the binding; IsReadOnly is not considered, so code that needs both answers has to
// ask for both.
bool DataGridBoundColumn::IstBearbeitbar() const {
  const ZellbindungRef bindung = Binding();
  return bindung && bindung->IstSchreibbar();
}

bool DataGridBoundColumn::SchreibeEingefuegt(const ObjektRef& item, std::string_view text,
                                             std::string& fehler) {
  // Without a binding this returns false and leaves fehler empty, so false does not imply that
  // there is a message.
  return SchreibeEingefuegtUeberBindung(item, text, fehler);
}

}  // namespace velmor::ui

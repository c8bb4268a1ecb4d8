/*
 * Shows a table model as titles and rows stacked in a scroll viewer. A new root, a change in a
 * collection or a new section title leads to Baue, which throws away subscriptions, lists and
 * children and creates them afresh. Changes to the height properties only run Hoehen over the
 * existing rows. Each row passes clicks and keys on to its cell, and asks the view for its
 * neighbour when an arrow key moves the focus.
 */
#include "ui/controls/items/TableView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ui/controls/items/ListBoxItem.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/core/AutomationDaten.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/EventManager.h"

namespace velmor::ui {

template class VelmorProperty<TableIntent>;
template class Wertspeicher<TableIntent>;

// ---- TableViewRow --------------------------------------------------------------------------------

const Typ& TableViewRow::KlassenTyp() {
  static const Typ typ("TableViewRow", &ContentControl::KlassenTyp(), &TableViewRow::Einrichten);
  return typ;
}

void TableViewRow::Einrichten() {
  const Typ* t = &KlassenTyp();
  // The false leaves out presses already handled, so a control inside the cell can keep a click
  // for itself.
  EventManager::RegisterClassHandler(t, PointerPressedEvent, RoutedEventHandler<PointerEventArgs>(&Gedrueckt),
                                     false);
  EventManager::RegisterClassHandler(t, KeyDownEvent, RoutedEventHandler<KeyEventArgs>(&TasteRunter), false);
}

// The row holds the view only weakly, since the view owns its rows and a strong reference back
// would keep both alive.
TableViewRow::TableViewRow(const Ref<TableView>& ansicht, Ref<TableCell> zelle)
    : ansicht_(ansicht), zelle_(std::move(zelle)) {
  SetValue(FocusableProperty, true);
  AutomationDaten().SetRolle(AutomationRolle::Listeneintrag);
  SetHorizontalContentAlignment(HorizontalAlignment::Stretch);
  SetVerticalContentAlignment(VerticalAlignment::Center);
  // Set at theme rank rather than as a local value, so that values of higher rank can replace it.
  SetValue(BackgroundProperty, ListBoxItem::Durchsichtig(), Vorrang::Theme);
  if (zelle_) {
    // Content and enabled state are read once. TableCell announces no change to either, so the row
    // keeps them until the next Baue.
    SetContent(zelle_->Inhalt());
    SetIsEnabled(zelle_->IsEnabled());
  }
}

ControlTemplateRef TableViewRow::StandardVorlage() const {
  // One template serves all rows; the lambda captures nothing and works only on the row and
  // context it is given.
  static const ControlTemplateRef vorlage =
      ControlTemplate::Fuer<TableViewRow>([](TableViewRow& c, VorlagenKontext& k) -> Ref<FrameworkElement> {
        return ListBoxItem::Zeile(&c, &k);
      });
  return vorlage;
}

void TableViewRow::Gedrueckt(VelmorObject& sender, PointerEventArgs& e) {
  if (e.Handled || e.GeaenderteTaste != ZeigerTasten::Links)
    return;
  auto& zeile = static_cast<TableViewRow&>(sender);
  e.Handled = true;
  // Takes the focus before activating, so that the arrow keys continue from the clicked row.
  zeile.Focus();
  if (zeile.zelle_)
    zeile.zelle_->Aktiviere();
}

void TableViewRow::TasteRunter(VelmorObject& sender, KeyEventArgs& e) {
  auto& zeile = static_cast<TableViewRow&>(sender);
  // Only keys aimed at the row itself count. A space typed into a text field inside the cell
  // bubbles up here too and must not activate the cell.
  if (e.Handled || e.Source.get() != &zeile)
    return;
  if (e.Key == Key::Space || e.Key == Key::Enter) {
    e.Handled = true;
    if (zeile.zelle_)
      zeile.zelle_->Aktiviere();
    return;
  }
  if (e.Key != Key::Up && e.Key != Key::Down)
    return;
  Ref<TableView> ansicht = zeile.ansicht_.lock();
  if (!ansicht)
    return;
  // Consumed even if there is no neighbour, so an arrow key at the first or last row isn't passed
  // on to the surrounding scroll viewer.
  e.Handled = true;
  if (Ref<TableViewRow> ziel = ansicht->Nachbar(zeile, e.Key == Key::Up ? -1 : 1))
    ziel->Focus();
}

// ---- TableView -----------------------------------------------------------------------------------

const Typ& TableView::KlassenTyp() {
  static const Typ typ("TableView", &Control::KlassenTyp(), &TableView::Einrichten);
  return typ;
}

void TableView::Einrichten() {
  RootProperty = VelmorProperty<>::Register<TableView, TableRootRef>(
      "Root", PropertyMetadata<TableRootRef>{
                  .Changed = [](VelmorObject& o, const TableRootRef&, const TableRootRef&) {
                    static_cast<TableView&>(o).Baue();
                  }});
  // Accepts the enum's numeric values 0 to 3, so a number cast from outside that range is refused.
  IntentProperty = VelmorProperty<>::Register<TableView, TableIntent>(
      "Intent", PropertyMetadata<TableIntent>{
                    .Validate = [](const TableIntent& w) { return static_cast<std::uint8_t>(w) <= 3; }});
  const auto hoehen = [](VelmorObject& o, const auto&, const auto&) { static_cast<TableView&>(o).Hoehen(); };
  RowHeightProperty = VelmorProperty<>::Register<TableView, double>(
      "RowHeight",
      PropertyMetadata<double>{.DefaultValue = -1.0, .Changed = hoehen, .Validate = [](const double& w) {
                                 // -1 means that no height is set; 0, other negative numbers, NaN
                                 // and infinity are refused.
                                 return std::isfinite(w) && (w > 0 || w == -1);
                               }});
  HasUnevenRowsProperty =
      VelmorProperty<>::Register<TableView, bool>("HasUnevenRows", PropertyMetadata<bool>{.Changed = hoehen});
  // Registers the row's class handlers together with the view, before the first row is built.
  TableViewRow::KlassenTyp().StelleInitialisiert();
}

TableView::TableView() : stapel_(Neu<StackPanel>()), bereich_(Neu<ScrollViewer>()) {
  AutomationDaten().SetRolle(AutomationRolle::Liste);
  SetValue(FocusableProperty, false);
  stapel_->SetOrientation(Orientation::Vertical);
  bereich_->SetContent(stapel_);
}

void TableView::NachDemBau() {
  Control::NachDemBau();
  AddVisualChild(bereich_);
}

graphics::Size TableView::MeasureOverride(double breite, double hoehe) {
  bereich_->Measure(breite, hoehe);
  return bereich_->Bedarf();
}

graphics::Size TableView::ArrangeOverride(double breite, double hoehe) {
  bereich_->Arrange(0, 0, breite, hoehe);
  return {breite, hoehe};
}

// With even rows the cell's own height is ignored: RowHeight 60 gives 60, -1 gives kStandardhoehe.
// With uneven rows a cell height of 30 gives 30, and a negative one gives NaN, which leaves the
// row to size itself.
double TableView::HoeheFuer(const TableCell& zelle) const {
  if (!HasUnevenRows()) {
    const double h = RowHeight();
    return h > 0 ? h : kStandardhoehe;
  }
  return zelle.Height() >= 0 ? zelle.Height() : std::numeric_limits<double>::quiet_NaN();
}

void TableView::Hoehen() {
  // Works on the existing rows instead of rebuilding, so the focus stays where it is.
  for (const auto& zeile : zeilen_)
    if (zeile->Zelle())
      zeile->SetHeight(HoeheFuer(*zeile->Zelle()));
}

// Searches in display order across section borders and skips disabled rows: from row 2 with row 3
// disabled, a step of 1 finds row 4. Titles aren't in zeilen_ and so are never a target. Past
// either end the result is null.
Ref<TableViewRow> TableView::Nachbar(const TableViewRow& zeile, std::int32_t schritt) const {
  auto it = std::find_if(zeilen_.begin(), zeilen_.end(),
                         [&](const Ref<TableViewRow>& z) { return z.get() == &zeile; });
  // A step of 0 would never leave the loop below at a disabled row.
  if (it == zeilen_.end() || (schritt != 1 && schritt != -1))
    return nullptr;
  std::ptrdiff_t i = it - zeilen_.begin();
  const auto n = static_cast<std::ptrdiff_t>(zeilen_.size());
  for (i += schritt; i >= 0 && i < n; i += schritt)
    if (zeilen_[static_cast<std::size_t>(i)]->IsEnabled())
      return zeilen_[static_cast<std::size_t>(i)];
  return nullptr;
}

void TableView::Geaendert() {
  Baue();
}

void TableView::TitelGeaendert(const std::string& name) {
  if (name == "Title")
    Baue();
}

void TableView::Baue() {
  PruefeZugriff();
  // Subscriptions go first, so the old model can no longer trigger a rebuild. Clearing abschnitte_
  // does the same for the sections, because each entry owns its two subscriptions.
  wurzelAbo_ = {};
  abschnitte_.clear();
  zeilen_.clear();
  titel_.clear();
  stapel_->Children().Clear();
  wurzel_ = Root();
  // Without a root the view stays empty, as everything old is already gone.
  if (!wurzel_)
    return;
  // The handlers capture the view weakly; a strong reference would let a model that outlives the
  // view keep it alive.
  const Schwach<TableView> schwach = std::static_pointer_cast<TableView>(shared_from_this());
  const auto sammlung = [schwach](const INotifyCollectionChanged&, const NotifyCollectionChangedEventArgs&) {
    if (Ref<TableView> v = schwach.lock())
      v->Geaendert();
  };
  wurzelAbo_ = wurzel_->CollectionChanged().Abonniere(sammlung);
  const std::int32_t n = wurzel_->Count();
  for (std::int32_t i = 0; i < n; ++i) {
    ObjektRef e = wurzel_->Item(i);
    // Null and anything that isn't a section is passed over, without a row or a subscription.
    if (!e || !e->TypVon().IstEin(TableSection::KlassenTyp()))
      continue;
    auto abschnitt = std::static_pointer_cast<TableSection>(e);
    Abschnitt eintrag{abschnitt, abschnitt->CollectionChanged().Abonniere(sammlung),
                      abschnitt->PropertyChanged().Abonniere([schwach](const std::string& name) {
                        if (Ref<TableView> v = schwach.lock())
                          v->TitelGeaendert(name);
                      })};
    abschnitte_.push_back(std::move(eintrag));
    BaueAbschnitt(*abschnitt);
  }
}

void TableView::BaueAbschnitt(TableSection& abschnitt) {
  // A section without a title gets no text block, so no empty gap appears above its rows.
  if (!abschnitt.Title().empty()) {
    auto titel = Neu<TextBlock>();
    titel->SetText(abschnitt.Title());
    titel->SetMargin(Thickness{16, 12, 16, 4});
    titel_.push_back(titel);
    stapel_->FuegeHinzu(titel);
  }
  const auto ansicht = std::static_pointer_cast<TableView>(shared_from_this());
  for (const ObjektRef& e : abschnitt.Elemente()) {
    // An element that isn't a cell becomes the content of a new one, with automatic height and
    // enabled; null gives an empty cell. zelle is therefore never null when its height is read
    // below.
    Ref<TableCell> zelle = e && e->TypVon().IstEin(TableCell::KlassenTyp())
                               ? std::static_pointer_cast<TableCell>(e)
                               : Neu<TableCell>(e);
    auto zeile = Neu<TableViewRow>(ansicht, zelle);
    zeile->SetHeight(HoeheFuer(*zelle));
    // zeilen_ must grow in the same order as the stack, since Nachbar takes its order for the one
    // on screen.
    zeilen_.push_back(zeile);
    stapel_->FuegeHinzu(zeile);
  }
}

}  // namespace velmor::ui

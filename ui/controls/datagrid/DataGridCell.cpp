/*
 * Hosts one column's display element as a child, surrounds it with the theme's padding, and lays
 * an editor over the whole cell while editing. The constructor only stores the column and the
 * element; NachDemBau must run next, since it attaches the element and sets the first padding.
 * Measuring and arranging then read Padding(), which resource and theme changes write again.
 * ZeigeEditor and EntferneEditor switch editing on and off, and EditorFokussieren carries a focus
 * request into the next ArrangeOverride. Separately, HaengePfad creates the path subscription once
 * and afterwards only moves it from item to item.
 */
#include "ui/controls/datagrid/DataGridCell.h"

#include <algorithm>
#include <cmath>

#include "base/Fehler.h"
#include "ui/controls/datagrid/DataGrid.h"
#include "ui/controls/datagrid/DataGridColumn.h"
#include "ui/controls/datagrid/DataGridRow.h"
#include "ui/core/Anwendung.h"
#include "ui/core/BindingPath.h"
#include "ui/core/Themeschluessel.h"

namespace velmor::ui {

namespace {

constexpr Thickness kStandardAbstand{6, 0, 6, 0};

double Nicht0(double w) {
  return std::max(w, 0.0);
}

// Meldet den laufenden Fehler; ein nicht behandelter läuft weiter.
void MeldeOderWirf() {
  // Must be called inside a catch block: a bare throw with no active exception ends in
  // std::terminate.
  if (!Anwendung::Melde(std::current_exception()))
    throw;
}

}  // namespace

const Typ& DataGridCell::KlassenTyp() {
  // Einrichten calls KlassenTyp() itself, so it relies on this static being fully constructed
  // before it runs; re-entering the initialisation would be undefined behaviour.
  static const Typ typ("DataGridCell", &Control::KlassenTyp(), &DataGridCell::Einrichten);
  return typ;
}

void DataGridCell::Einrichten() {
  const Typ* t = &KlassenTyp();
  IsSelectedPropertyKey = VelmorProperty<>::RegisterReadOnly<DataGridCell, bool>("IsSelected");
  IsSelectedProperty = IsSelectedPropertyKey->Property;
  IsCurrentPropertyKey = VelmorProperty<>::RegisterReadOnly<DataGridCell, bool>("IsCurrent");
  IsCurrentProperty = IsCurrentPropertyKey->Property;
  IsEditingPropertyKey = VelmorProperty<>::RegisterReadOnly<DataGridCell, bool>("IsEditing");
  IsEditingProperty = IsEditingPropertyKey->Property;
  FocusableProperty->OverrideMetadata(t, false);
  IsTabStopProperty->OverrideMetadata(t, false);
}

// The function-local static exists from the first call on, so a hook can be entered during static
// initialisation of another unit.
DataGridCell::Peerbauer& DataGridCell::PeerHaken() {
  static Peerbauer haken;
  return haken;
}

// The cell shares ownership of its column. shared_from_this throws std::bad_weak_ptr if no
// shared_ptr owns the column yet, and that happens before the element is checked.
DataGridCell::DataGridCell(DataGridColumn& spalte, Ref<UIElement> element)
    : spalte_(std::static_pointer_cast<DataGridColumn>(spalte.shared_from_this())),
      element_(std::move(element)) {
  if (!element_)
    throw base::ArgumentNullFehler("element");
  AutomationDaten().SetRolle(AutomationRolle::Tabellenzelle);
}

void DataGridCell::NachDemBau() {
  Control::NachDemBau();
  AddVisualChild(element_);
  SetzeAbstand();
}

DataGridCell::~DataGridCell() = default;

Ref<AutomationPeer> DataGridCell::OnCreateAutomationPeer() {
  const Peerbauer& haken = PeerHaken();
  return haken ? haken(*this) : nullptr;
}

void DataGridCell::SetzeZustand(bool gewaehlt, bool aktuell) {
  if (IsSelected() != gewaehlt)
    SetValue(IsSelectedPropertyKey, gewaehlt);
  if (IsCurrent() != aktuell)
    SetValue(IsCurrentPropertyKey, aktuell);
}

Thickness DataGridCell::ThemeAbstand() const {
  Thickness t = kStandardAbstand;
  // Example: {8, 2, 5000, 2} becomes {8, 2, 1000, 2}, while {8, -1, 8, 0} becomes {6, 0, 6, 0}. An
  // infinite edge is replaced, not capped.
  if (!TryFindResource(&ThemeMasse::GitterZellAbstand, t))
    return kStandardAbstand;
  for (double w : {t.Left, t.Top, t.Right, t.Bottom})
    if (!std::isfinite(w) || w < 0)
      return kStandardAbstand;
  return Thickness{std::min(t.Left, kMaxAbstand), std::min(t.Top, kMaxAbstand),
                   std::min(t.Right, kMaxAbstand), std::min(t.Bottom, kMaxAbstand)};
}

void DataGridCell::SetzeAbstand() {
  SetValue(PaddingProperty, ThemeAbstand(), Vorrang::Theme);
}

void DataGridCell::OnRessourcenGeaendert() {
  Control::OnRessourcenGeaendert();
  // The padding is a copied value, so it has to be looked up again before the new measure reads
  // it.
  SetzeAbstand();
  InvalidateMeasure();
  InvalidateVisual();
}

void DataGridCell::OnThemeChanged(const ui::Theme& alt, const ui::Theme& neu) {
  Control::OnThemeChanged(alt, neu);
  SetzeAbstand();
  InvalidateMeasure();
  InvalidateVisual();
}

void DataGridCell::HaengePfad(DataGridRow* zeile, const ObjektRef& item) {
  if (!pfadVersucht_) {
    // Set before the attempt, so a missing row, an unbound column or a reported exception also
    // uses up the one try.
    pfadVersucht_ = true;
    if (zeile && spalte_->TypVon().IstEin(DataGridBoundColumn::KlassenTyp()))
      if (ZellbindungRef bindung = static_cast<DataGridBoundColumn&>(*spalte_).Binding()) {
        try {
          // Der Rückruf hält Zeile und Zelle nur schwach; kommt er von einem fremden Thread, stellt
          // er das Neuzeigen der ganzen Zeile, wie eine Meldung des Elements.
          auto melder = zeile->GeteilterZustand();
          std::weak_ptr<VelmorObject> zelle = weak_from_this();
          abo_ = bindung->NeuesZellAbo([melder, zelle] {
            // The weak references are locked further down, on the row's own thread only, so a
            // foreign thread never ends up holding the last reference to a row or cell.
            if (VelmorObject::AktuellerThread() != melder->thread) {
              DataGridRow::Melder::Stelle(melder);
              return;
            }
            auto z = melder->zeile.lock();
            auto c = zelle.lock();
            if (z && c)
              melder->roh->PfadGeaendert(static_cast<DataGridCell&>(*c));
          });
        } catch (...) {
          MeldeOderWirf();
        }
      }
  }
  if (abo_)
    abo_->Haenge(item ? Beobachtungsquelle::Von(item) : Beobachtungsquelle{});
}

void DataGridCell::LoesePfad() {
  // The subscription itself is kept, so the next HaengePfad can attach it again without creating a
  // new one.
  if (abo_)
    abo_->Haenge(Beobachtungsquelle{});
}

void DataGridCell::ZeigeEditor(Ref<UIElement> editor) {
  if (!editor)
    throw base::ArgumentNullFehler("editor");
  // EntferneEditor also clears EditorFokussieren, so a focus request for the new editor has to be
  // set after this call.
  if (editor_)
    EntferneEditor();
  editor_ = std::move(editor);
  AddVisualChild(editor_);
  element_->SetValue(UIElement::VisibilityProperty, ui::Visibility::Hidden, Vorrang::Lokal);
  SetValue(IsEditingPropertyKey, true);
  InvalidateMeasure();
}

void DataGridCell::EntferneEditor() {
  EditorFokussieren = false;
  if (editor_) {
    // The local reference keeps the old editor alive through RemoveVisualChild, while editor_ is
    // already empty for code that runs during the removal.
    Ref<UIElement> alt = std::move(editor_);
    editor_ = nullptr;
    RemoveVisualChild(alt);
  }
  element_->SetValue(UIElement::VisibilityProperty, ui::Visibility::Visible, Vorrang::Lokal);
  SetValue(IsEditingPropertyKey, false);
  InvalidateMeasure();
}

// Example: an element that wants 80 with 6 on either side gives 92. The element's Bedarf stays
// that of the unbounded measure until it is measured again.
double DataGridCell::NatuerlicheBreite() {
  const Thickness p = Padding();
  element_->Measure(std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity());
  return element_->Bedarf().Width + p.Left + p.Right;
}

graphics::Size DataGridCell::MeasureOverride(double breite, double hoehe) {
  const Thickness p = Padding();
  // With padding 6 and 6, a width of 100 leaves 88 for the element; a width of 10 would leave -2
  // and is raised to 0.
  element_->Measure(Nicht0(breite - p.Left - p.Right), Nicht0(hoehe - p.Top - p.Bottom));
  // The editor gets the full cell size, padding included, but its own needs do not enter the
  // result, so opening it does not enlarge the cell's request.
  if (editor_)
    editor_->Measure(breite, hoehe);
  const graphics::Size b = element_->Bedarf();
  return {b.Width + p.Left + p.Right, b.Height + p.Top + p.Bottom};
}

graphics::Size DataGridCell::ArrangeOverride(double breite, double hoehe) {
  const Thickness p = Padding();
  element_->Arrange(p.Left, p.Top, Nicht0(breite - p.Left - p.Right), Nicht0(hoehe - p.Top - p.Bottom));
  if (editor_) {
    editor_->Arrange(0, 0, breite, hoehe);
    if (EditorFokussieren) {
      // Cleared before focusing, so a layout pass triggered by the focus change does not ask for
      // focus a second time.
      EditorFokussieren = false;
      if (ui::DataGrid* gitter = spalte_->DataGrid())
        gitter->EditorNachLayoutFokussieren(*this);
      else
        editor_->Focus();
    }
  }
  return {breite, hoehe};
}

}  // namespace velmor::ui

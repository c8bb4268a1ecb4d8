// Gruppen: die Sicht ordnet nach den aktiven Gruppenspalten (immer aufsteigend) vor den
// Sortierstufen, darüber baut das Gitter beim nächsten Zugriff die Gruppierung neu. Zeilen fragen
// über GruppenLage, welche Köpfe sie zeigen und ob ihre Zellen zu sehen sind; die Navigation
// überspringt zugeklappte Zeilen über SichtbareZeile.

#include <algorithm>

#include "base/Kultur.h"
#include "ui/controls/datagrid/DataGrid.h"
#include "ui/controls/datagrid/DataGridRow.h"
#include "ui/controls/datagrid/DataGridZeilenbereich.h"
#include "ui/core/Anwendung.h"
#include "ui/core/ObservableCollection.h"

namespace velmor::ui {

ObservableCollection& DataGrid::GroupColumns() {
  // The collection is created on first access. From then on each change it reports runs through
  // GruppenSpaltenGeaendert.
  if (!gruppenSpalten_) {
    gruppenSpalten_ = Neu<ObservableCollection>();
    gruppenAbo_ = gruppenSpalten_->CollectionChanged().Abonniere(
        [this](const INotifyCollectionChanged&, const NotifyCollectionChangedEventArgs&) {
          GruppenSpaltenGeaendert();
        });
  }
  return *gruppenSpalten_;
}

void DataGrid::SetzeAktiveGruppen(std::vector<Ref<DataGridColumn>> spalten) {
  aktiveGruppen_ = std::move(spalten);
  // aktiveGruppen_ keeps the columns alive and aktiveGruppenRoh_ holds plain pointers to the same
  // columns in the same order, so both lists must be refilled together.
  aktiveGruppenRoh_.clear();
  for (const Ref<DataGridColumn>& s : aktiveGruppen_)
    aktiveGruppenRoh_.push_back(s.get());
  gruppenVeraltet_ = true;
  gruppen_.reset();
}

void DataGrid::GruppenSpaltenGeaendert() {
  std::vector<Ref<DataGridColumn>> neu;
  if (gruppenSpalten_)
    for (std::int32_t i = 0; i < gruppenSpalten_->Count(); ++i) {
      const ObjektRef o = gruppenSpalten_->Item(i);
      // Entries that are no columns, belong to another grid or occur twice are passed over without
      // an error: A, B, A becomes A, B.
      if (!o || !o->TypVon().IstEin(DataGridColumn::KlassenTyp()))
        continue;
      auto s = std::static_pointer_cast<DataGridColumn>(o);
      if (s->DataGrid() == this && std::find(neu.begin(), neu.end(), s) == neu.end())
        neu.push_back(std::move(s));
    }
  SetzeAktiveGruppen(std::move(neu));
  // A running edit is tied to a row index, so it ends before the new order can move the rows.
  if (bearbeiteteZeile_ >= 0)
    BearbeitenBeenden(false);
  if (gegeben_)
    WendeFolgeAn();
  GruppenAnsichtGeaendert();
}

void DataGrid::PruefeGruppenStufen() {
  const std::size_t vorher = aktiveGruppen_.size();
  std::vector<Ref<DataGridColumn>> rest = aktiveGruppen_;
  // Drops the levels whose column has left this grid. Since entries are just removed, an equal
  // count means nothing changed and the costly reordering is skipped.
  std::erase_if(rest, [this](const Ref<DataGridColumn>& s) { return s->DataGrid() != this; });
  if (rest.size() == vorher)
    return;
  SetzeAktiveGruppen(std::move(rest));
  if (gegeben_)
    WendeFolgeAn();
  GruppenAnsichtGeaendert();
}

const Gruppierung* DataGrid::Gruppen() {
  if (aktiveGruppenRoh_.empty() || !gezeigt_ || !gegeben_)
    return nullptr;
  if (!gruppenVeraltet_ && gruppen_)
    return gruppen_.get();
  if (gruppenVeraltet_) {
    // Cleared before the build, so a failed build is not tried again on the next access. Until the
    // flag is set again, Gruppen() then returns null and the rows behave as ungrouped.
    gruppenVeraltet_ = false;
    gruppen_.reset();
    try {
      gruppen_ = Gruppierung::Baue(*gezeigt_, aktiveGruppenRoh_, *lauf_, base::Kultur::Aktuell());
    } catch (...) {
      // If Melde does not take the exception, it goes on to the caller, and the rows below are not
      // invalidated.
      if (!Anwendung::Melde(std::current_exception()))
        throw;
    }
    // Rows already realized were measured with the old groups, and their group headers may have
    // changed.
    if (zeilenbereich_)
      for (const Ref<DataGridRow>& z : zeilenbereich_->Verwirklicht())
        z->InvalidateMeasure();
  }
  return gruppen_.get();
}

void DataGrid::GruppenAnsichtGeaendert() {
  if (!zeilenbereich_)
    return;
  for (const Ref<DataGridRow>& z : zeilenbereich_->Verwirklicht())
    z->InvalidateMeasure();
  zeilenbereich_->InvalidateMeasure();
}

void DataGrid::SchalteGruppe(std::int32_t stufe, std::int32_t zeile) {
  const Gruppierung* g = Gruppen();
  if (!g || stufe < 0 || stufe >= g->StufenZahl())
    return;
  const Gruppierung::Gruppe* gr = g->Suche(stufe, zeile);
  if (!gr)
    return;
  // erase returns 1 if the group was collapsed, which opens it; 0 means it was open, so its key is
  // inserted. The key stands for the group here, not the row number, which may change on a
  // rebuild.
  if (!zugeklappt_.erase(gr->Schluessel))
    zugeklappt_.insert(gr->Schluessel);
  GruppenAnsichtGeaendert();
}

Gruppierung::Zeilenlage DataGrid::GruppenLage(std::int32_t zeile) {
  const Gruppierung* g = Gruppen();
  if (!g)
    return {0, -1, true};
  return g->Lage(zeile, zugeklappt_);
}

bool DataGrid::HatGruppen() const {
  // The cast is needed because even this query may build the grouping first, with the
  // invalidations and exceptions this can bring.
  return const_cast<DataGrid*>(this)->Gruppen() != nullptr;
}

bool DataGrid::ZeigtZellen(std::int32_t zeile) const {
  return const_cast<DataGrid*>(this)->GruppenLage(zeile).Sichtbar;
}

std::int32_t DataGrid::SichtbareZeile(std::int32_t ziel, std::int32_t schritt) const {
  auto& ich = const_cast<DataGrid&>(*this);
  const Gruppierung* g = ich.Gruppen();
  const std::int32_t n = gezeigt_ ? gezeigt_->Anzahl() : 0;
  if (!g || n <= 0)
    return ziel;
  if (schritt == 0)
    schritt = 1;
  // Searches from the clamped target in the direction of schritt, then the other way. With 10 rows
  // and 3 to 5 hidden, target 4 gives 6 for step 1 and 2 for step -1. If 3 to 9 are hidden, step 1
  // runs off the end and the second loop comes back to 2.
  const std::int32_t start = std::clamp(ziel, 0, n - 1);
  for (std::int32_t r = start; r >= 0 && r < n; r += schritt)
    if (g->Lage(r, zugeklappt_).Sichtbar)
      return r;
  for (std::int32_t r = start - schritt; r >= 0 && r < n; r -= schritt)
    if (g->Lage(r, zugeklappt_).Sichtbar)
      return r;
  // No row is visible, so the target goes back as it came, not clamped; the same happens above
  // without groups or rows.
  return ziel;
}

}  // namespace velmor::ui

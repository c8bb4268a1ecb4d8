/*
 * Keeps a grid's columns in a vector and ties them to the grid. Insert and RemoveAt share one
 * order: thread check, range check, change of the vector, then Binde or Loese on the column, and
 * Melde last. The grid and the handlers therefore see a list in its new state, with the column
 * already attached or detached. Insert also runs Pruefe before it touches the vector, so a refused
 * column leaves the list as it was.
 */
#include "ui/controls/datagrid/DataGridColumnCollection.h"

#include <string>

#include "base/Fehler.h"
#include "ui/controls/datagrid/DataGrid.h"

namespace velmor::ui {

const Ref<DataGridColumn>& DataGridColumnCollection::operator[](std::int32_t index) const {
  if (index < 0 || index >= Count())
    throw base::ArgumentBereichFehler("index", std::to_string(index));
  return spalten_[static_cast<std::size_t>(index)];
}

std::int32_t DataGridColumnCollection::IndexOf(const DataGridColumn* spalte) const noexcept {
  for (std::size_t i = 0; i < spalten_.size(); ++i)
    if (spalten_[i].get() == spalte)
      return static_cast<std::int32_t>(i);
  return -1;
}

void DataGridColumnCollection::CopyTo(Ref<DataGridColumn>* ziel, std::int32_t groesse,
                                      std::int32_t ab) const {
  if (!ziel)
    throw base::ArgumentNullFehler("ziel");
  // Subtracts instead of testing ab + Count(), which could overflow; the conditions before it keep
  // the difference from going negative. With 3 columns and groesse 5, ab 2 passes (3 places left)
  // and ab 3 throws.
  if (ab < 0 || groesse < 0 || ab > groesse || groesse - ab < Count())
    throw base::ArgumentBereichFehler("ab", std::to_string(ab));
  for (std::size_t i = 0; i < spalten_.size(); ++i)
    ziel[static_cast<std::size_t>(ab) + i] = spalten_[i];
}

void DataGridColumnCollection::Insert(std::int32_t index, const Ref<DataGridColumn>& spalte) {
  gitter_.PruefeZugriff();
  // Unlike in RemoveAt, index == Count() is valid here and appends; Add relies on it.
  if (index < 0 || index > Count())
    throw base::ArgumentBereichFehler("index", std::to_string(index));
  Pruefe(spalte);
  spalten_.insert(spalten_.begin() + index, spalte);
  Binde(*spalte);
  Melde(NotifyCollectionChangedEventArgs::Hinzu({spalte}, index));
}

void DataGridColumnCollection::RemoveAt(std::int32_t index) {
  gitter_.PruefeZugriff();
  if (index < 0 || index >= Count())
    throw base::ArgumentBereichFehler("index", std::to_string(index));
  // This reference keeps the column alive past erase, for Loese and for the event.
  Ref<DataGridColumn> spalte = spalten_[static_cast<std::size_t>(index)];
  spalten_.erase(spalten_.begin() + index);
  Loese(*spalte);
  Melde(NotifyCollectionChangedEventArgs::Weg({spalte}, index));
}

bool DataGridColumnCollection::Remove(const DataGridColumn* spalte) {
  const std::int32_t i = IndexOf(spalte);
  if (i < 0)
    return false;
  RemoveAt(i);
  return true;
}

void DataGridColumnCollection::Clear() {
  gitter_.PruefeZugriff();
  if (spalten_.empty())
    return;
  // The list is emptied before the first Loese, so code that reacts to the change of owner already
  // finds Count() at 0. alt holds the columns until the method ends.
  std::vector<Ref<DataGridColumn>> alt = std::move(spalten_);
  spalten_.clear();
  for (const auto& spalte : alt)
    Loese(*spalte);
  Melde(NotifyCollectionChangedEventArgs::Reset());
}

void DataGridColumnCollection::Pruefe(const Ref<DataGridColumn>& spalte) const {
  if (!spalte)
    throw base::ArgumentNullFehler("spalte");
  // Also refuses a second insertion of the same column into this grid.
  if (spalte->DataGrid())
    throw base::UngueltigeOperationFehler(
        "Die Spalte gehört schon zu einem DataGrid und kann nicht zusätzlich in diesem stehen.");
  if (Count() >= kMaxSpalten)
    throw base::UngueltigeOperationFehler("Ein DataGrid nimmt höchstens " + std::to_string(kMaxSpalten) +
                                          " Spalten auf.");
}

void DataGridColumnCollection::Binde(DataGridColumn& spalte) {
  // The back pointer comes first, so BesitzerGewechselt and ErzeugeKopf find it set.
  spalte.gitter_ = &gitter_;
  spalte.BesitzerGewechselt(&gitter_);
  spalte.kopf_ = gitter_.ErzeugeKopf(spalte);
}

void DataGridColumnCollection::Loese(DataGridColumn& spalte) {
  spalte.gitter_ = nullptr;
  spalte.BesitzerGewechselt(nullptr);
  spalte.kopf_ = nullptr;
  spalte.BerechneteBreite = 0;
  // Eine Spalte verlässt ihr Gitter unsortiert.
  spalte.ClearValue(DataGridColumn::SortDirectionProperty, Vorrang::Lokal);
}

void DataGridColumnCollection::Melde(const NotifyCollectionChangedEventArgs& aenderung) {
  gitter_.SpaltenStrukturGeaendert(aenderung);
  geaendert_.Loese(*this, aenderung);
}

}  // namespace velmor::ui

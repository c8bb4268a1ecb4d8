#pragma once

// Die geordnete Spaltenliste eines Gitters. Eine Spalte steht in höchstens einem Gitter, ein Gitter
// nimmt höchstens 1 000 Spalten. Jede strukturelle Änderung erfährt zuerst das Gitter, dann die
// Handler von CollectionChanged. Ändern darf nur der Thread des Gitters; Handler an- und abmelden
// jeder Thread.

#include <cstdint>
#include <vector>

#include "ui/controls/datagrid/DataGridColumn.h"
#include "ui/core/INotifyCollectionChanged.h"

namespace velmor::ui {

class DataGridColumnCollection final : public INotifyCollectionChanged {
 public:
  static constexpr std::int32_t kMaxSpalten = 1000;

  explicit DataGridColumnCollection(ui::DataGrid& gitter) noexcept : gitter_(gitter) {}
  DataGridColumnCollection(const DataGridColumnCollection&) = delete;
  DataGridColumnCollection& operator=(const DataGridColumnCollection&) = delete;

  std::int32_t Count() const noexcept { return static_cast<std::int32_t>(spalten_.size()); }
  bool IsReadOnly() const noexcept { return false; }
  // Ausserhalb 0 bis Count - 1 ArgumentBereichFehler („index“).
  const Ref<DataGridColumn>& operator[](std::int32_t index) const;
  std::int32_t IndexOf(const DataGridColumn* spalte) const noexcept;
  bool Contains(const DataGridColumn* spalte) const noexcept { return IndexOf(spalte) >= 0; }
  // Ohne Ziel ArgumentNullFehler („ziel“); ab ausserhalb oder zu wenig Platz ArgumentBereichFehler.
  void CopyTo(Ref<DataGridColumn>* ziel, std::int32_t groesse, std::int32_t ab) const;
  auto begin() const noexcept { return spalten_.begin(); }
  auto end() const noexcept { return spalten_.end(); }

  void Add(const Ref<DataGridColumn>& spalte) { Insert(Count(), spalte); }
  void Insert(std::int32_t index, const Ref<DataGridColumn>& spalte);
  void RemoveAt(std::int32_t index);
  bool Remove(const DataGridColumn* spalte);
  void Clear();

  Meldung& CollectionChanged() override { return geaendert_; }

 private:
  void Pruefe(const Ref<DataGridColumn>& spalte) const;
  void Binde(DataGridColumn& spalte);
  void Loese(DataGridColumn& spalte);
  void Melde(const NotifyCollectionChangedEventArgs& aenderung);

  ui::DataGrid& gitter_;
  std::vector<Ref<DataGridColumn>> spalten_;
  Ereignis geaendert_;
};

}  // namespace velmor::ui

#pragma once

// Eine Liste von Elementen, die nach jeder Änderung genau eine Meldung gibt: Add, Insert, Remove,
// RemoveAt, Set (Replace), Move und Clear (Reset; eine leere Liste meldet nichts). Sie prüft keinen
// Thread: wer sie auf einem Arbeitsthread ändert, meldet dort, und ein ItemsControl liest sie dann
// auf seinem Thread neu. Gleichzeitiges Ändern und Lesen auf zwei Threads schützt sie nicht.

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "ui/core/INotifyCollectionChanged.h"

namespace velmor::ui {

class ObservableCollection : public VelmorObject, public IList, public INotifyCollectionChanged {
  VELMOR_TYP()
 public:
  ObservableCollection() = default;
  explicit ObservableCollection(std::vector<ObjektRef> elemente) : elemente_(std::move(elemente)) {}

  std::int32_t Count() const override { return static_cast<std::int32_t>(elemente_.size()); }
  ObjektRef Item(std::int32_t index) const override;
  std::int32_t IndexOf(const ObjektRef& element) const override;
  std::int32_t Add(const ObjektRef& element) override;
  void Insert(std::int32_t index, const ObjektRef& element) override;
  void Remove(const ObjektRef& element) override;
  void RemoveAt(std::int32_t index) override;
  void Clear() override;
  bool IsReadOnly() const override { return false; }
  bool IsFixedSize() const override { return false; }

  // Ersetzt das Element am Index (Replace).
  void Set(std::int32_t index, const ObjektRef& element);
  // Nimmt das Element am alten Index heraus und setzt es am neuen ein (Move).
  void Move(std::int32_t von, std::int32_t nach);

  Meldung& CollectionChanged() override { return geaendert_; }
  const std::vector<ObjektRef>& Elemente() const noexcept { return elemente_; }

 private:
  void Pruefe(std::int32_t index, std::size_t grenze) const;

  std::vector<ObjektRef> elemente_;
  Ereignis geaendert_;
};

}  // namespace velmor::ui

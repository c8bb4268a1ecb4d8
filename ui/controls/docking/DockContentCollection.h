#pragma once

// Die geordneten Inhalte einer Gruppe. Jede öffentliche Operation endet in einem der vier Haken
// (Einfügen, Entfernen, Leeren, Ersetzen); sie halten die Verweise der Inhalte auf ihre Gruppe
// und melden jede Änderung der Gruppe. Es gilt: jeder Inhalt der Liste einer Gruppe g hat Gruppe
// g, ein Inhalt in keiner Liste hat keine. Ein Inhalt wird nie still umgehängt; wer ihn in eine
// andere Gruppe will, nimmt ihn erst aus seiner alten.

#include <cstdint>
#include <vector>

#include "ui/controls/docking/DockContent.h"

namespace velmor::ui {

class DockContentCollection {
 public:
  explicit DockContentCollection(DockTabGroup& besitzer) noexcept : besitzer_(besitzer) {}
  DockContentCollection(const DockContentCollection&) = delete;
  DockContentCollection& operator=(const DockContentCollection&) = delete;

  DockTabGroup& Besitzer() const noexcept { return besitzer_; }
  std::int32_t Count() const noexcept { return static_cast<std::int32_t>(liste_.size()); }
  const Ref<DockContent>& operator[](std::int32_t index) const;
  std::int32_t IndexOf(const DockContent* inhalt) const noexcept;
  bool Contains(const DockContent* inhalt) const noexcept { return IndexOf(inhalt) >= 0; }
  auto begin() const noexcept { return liste_.begin(); }
  auto end() const noexcept { return liste_.end(); }

  void Add(const Ref<DockContent>& item) { InsertItem(Count(), item); }
  void Insert(std::int32_t index, const Ref<DockContent>& item);
  bool Remove(const DockContent* item);
  void RemoveAt(std::int32_t index);
  void Clear() { ClearItems(); }
  // Ersetzen hielte die Verweise nicht nach; es wird abgewiesen.
  void Set(std::int32_t index, const Ref<DockContent>& item) { SetItem(index, item); }

  void InsertItem(std::int32_t index, const Ref<DockContent>& item);
  void RemoveItem(std::int32_t index);
  void ClearItems();
  void SetItem(std::int32_t index, const Ref<DockContent>& item);
  void Move(std::int32_t von, std::int32_t nach);
  void Pruefe(const Ref<DockContent>& item) const;

 private:
  DockTabGroup& besitzer_;
  std::vector<Ref<DockContent>> liste_;
};

}  // namespace velmor::ui

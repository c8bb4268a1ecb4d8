/*
 * Keeps the elements in a vector and raises one event after each change, so handlers already see
 * the new state. A bad index throws before anything is touched, and then no event follows. Add and
 * Remove go through Insert and RemoveAt and raise nothing themselves.
 */
#include "ui/core/ObservableCollection.h"

#include <string>

namespace velmor::ui {

const Typ& ObservableCollection::KlassenTyp() {
  static const Typ typ("ObservableCollection", &VelmorObject::KlassenTyp(), nullptr);
  return typ;
}

// The limit is exclusive: Insert passes the size plus one, so index 3 is valid for appending to
// three elements, while Item(3) throws.
void ObservableCollection::Pruefe(std::int32_t index, std::size_t grenze) const {
  if (index < 0 || static_cast<std::size_t>(index) >= grenze)
    throw base::ArgumentBereichFehler("Index ausserhalb der Liste.", "index", std::to_string(index));
}

ObjektRef ObservableCollection::Item(std::int32_t index) const {
  Pruefe(index, elemente_.size());
  return elemente_[static_cast<std::size_t>(index)];
}

// Among duplicates the lowest index wins, so Remove takes out just the first match.
std::int32_t ObservableCollection::IndexOf(const ObjektRef& element) const {
  for (std::size_t i = 0; i < elemente_.size(); ++i)
    if (GleicheObjekte(elemente_[i], element))
      return static_cast<std::int32_t>(i);
  return -1;
}

std::int32_t ObservableCollection::Add(const ObjektRef& element) {
  const auto index = Count();
  Insert(index, element);
  return index;
}

void ObservableCollection::Insert(std::int32_t index, const ObjektRef& element) {
  Pruefe(index, elemente_.size() + 1);
  elemente_.insert(elemente_.begin() + index, element);
  geaendert_.Loese(*this, NotifyCollectionChangedEventArgs::Hinzu({element}, index));
}

void ObservableCollection::Remove(const ObjektRef& element) {
  if (const auto index = IndexOf(element); index >= 0)
    RemoveAt(index);
}

void ObservableCollection::RemoveAt(std::int32_t index) {
  Pruefe(index, elemente_.size());
  // Taken out before erase, because the event still has to carry the removed element.
  ObjektRef alt = std::move(elemente_[static_cast<std::size_t>(index)]);
  elemente_.erase(elemente_.begin() + index);
  geaendert_.Loese(*this, NotifyCollectionChangedEventArgs::Weg({std::move(alt)}, index));
}

void ObservableCollection::Clear() {
  if (elemente_.empty())
    return;
  elemente_.clear();
  geaendert_.Loese(*this, NotifyCollectionChangedEventArgs::GeteilterReset());
}

void ObservableCollection::Set(std::int32_t index, const ObjektRef& element) {
  Pruefe(index, elemente_.size());
  ObjektRef alt = std::exchange(elemente_[static_cast<std::size_t>(index)], element);
  geaendert_.Loese(*this, NotifyCollectionChangedEventArgs::Ersetzt({element}, {std::move(alt)}, index));
}

// The target index counts in the list without the element: Move(0, 2) turns A B C D into B C D and
// then B C A D. Equal indexes leave the order unchanged but still raise the event.
void ObservableCollection::Move(std::int32_t von, std::int32_t nach) {
  Pruefe(von, elemente_.size());
  Pruefe(nach, elemente_.size());
  ObjektRef element = elemente_[static_cast<std::size_t>(von)];
  elemente_.erase(elemente_.begin() + von);
  elemente_.insert(elemente_.begin() + nach, element);
  geaendert_.Loese(*this, NotifyCollectionChangedEventArgs::Verschoben(std::move(element), von, nach));
}

}  // namespace velmor::ui

/*
 * Keeps the ordered contents of a group together with each content's back reference to it. Every
 * change checks the thread first, then its arguments, then updates list and references, and only
 * then calls Geaendert, so the group is told about a finished state. Reordering leaves the
 * references alone, and replacing is refused.
 */
#include "ui/controls/docking/DockContentCollection.h"

#include <algorithm>
#include <string>

#include "base/Fehler.h"
#include "ui/controls/docking/DockTabGroup.h"

namespace velmor::ui {

const Ref<DockContent>& DockContentCollection::operator[](std::int32_t index) const {
  // The unsigned cast covers both ends with one test: -1 becomes 4294967295 and fails like an
  // index that is too large.
  if (static_cast<std::uint32_t>(index) >= liste_.size())
    throw base::ArgumentBereichFehler("index", std::to_string(index));
  return liste_[static_cast<std::size_t>(index)];
}

std::int32_t DockContentCollection::IndexOf(const DockContent* inhalt) const noexcept {
  for (std::size_t i = 0; i < liste_.size(); ++i)
    if (liste_[i].get() == inhalt)
      return static_cast<std::int32_t>(i);
  return -1;
}

void DockContentCollection::Insert(std::int32_t index, const Ref<DockContent>& item) {
  InsertItem(index, item);
}

bool DockContentCollection::Remove(const DockContent* item) {
  const std::int32_t i = IndexOf(item);
  // An unknown content is no error: the result is false and the group hears nothing.
  if (i < 0)
    return false;
  RemoveItem(i);
  return true;
}

void DockContentCollection::RemoveAt(std::int32_t index) {
  RemoveItem(index);
}

// Refuses null and any content that already has a group, this one included, which also keeps
// duplicates out of the list.
void DockContentCollection::Pruefe(const Ref<DockContent>& item) const {
  if (!item)
    throw base::ArgumentNullFehler("item");
  if (item->Gruppe())
    throw base::UngueltigeOperationFehler("„" + item->Title() +
                                          "“ steht schon in einer Gruppe; zuerst dort entfernen.");
}

void DockContentCollection::InsertItem(std::int32_t index, const Ref<DockContent>& item) {
  besitzer_.PruefeZugriff();
  Pruefe(item);
  // Unlike in RemoveItem, an index equal to the size is allowed and appends; Add relies on this.
  if (static_cast<std::uint32_t>(index) > liste_.size())
    throw base::ArgumentBereichFehler("index", std::to_string(index));
  liste_.insert(liste_.begin() + index, item);
  item->gruppe_ = std::static_pointer_cast<DockTabGroup>(besitzer_.shared_from_this());
  besitzer_.Geaendert(item.get(), nullptr, -1);
}

void DockContentCollection::RemoveItem(std::int32_t index) {
  besitzer_.PruefeZugriff();
  if (static_cast<std::uint32_t>(index) >= liste_.size())
    throw base::ArgumentBereichFehler("index", std::to_string(index));
  // The copied reference keeps the content alive after the erase, since its fields and the raw
  // pointer given to Geaendert are used afterwards.
  const Ref<DockContent> inhalt = liste_[static_cast<std::size_t>(index)];
  liste_.erase(liste_.begin() + index);
  inhalt->gruppe_.reset();
  inhalt->fruehere_ = std::static_pointer_cast<DockTabGroup>(besitzer_.shared_from_this());
  besitzer_.Geaendert(nullptr, inhalt.get(), index);
}

void DockContentCollection::ClearItems() {
  besitzer_.PruefeZugriff();
  // The moved list keeps all contents alive until the end. The group gets a single Geaendert for
  // the whole clearing, while the manager gets Entfernt for each content.
  const std::vector<Ref<DockContent>> kopie = std::move(liste_);
  liste_.clear();
  const auto selbst = std::static_pointer_cast<DockTabGroup>(besitzer_.shared_from_this());
  for (const Ref<DockContent>& c : kopie) {
    c->gruppe_.reset();
    c->fruehere_ = selbst;
  }
  besitzer_.Geaendert(nullptr, nullptr, -1);
  // The manager is looked up anew for each content, because an earlier Entfernt call may have
  // changed which one the group belongs to.
  for (const Ref<DockContent>& c : kopie)
    if (const std::shared_ptr<IDockVerwalter> verwalter = Dockverwaltung::Von(besitzer_))
      verwalter->Entfernt(*c, besitzer_);
}

void DockContentCollection::SetItem(std::int32_t index, const Ref<DockContent>& item) {
  (void)index;
  (void)item;
  besitzer_.PruefeZugriff();
  throw base::NichtUnterstuetztFehler(
      "Ein Inhalt einer Gruppe wird nicht ersetzt; zuerst entfernen, dann einfügen.");
}

// nach is the position in the finished list. With A, B, C, D, Move(0, 2) first leaves B, C, D and
// then inserts at 2, giving B, C, A, D. Equal positions return without notifying the group.
void DockContentCollection::Move(std::int32_t von, std::int32_t nach) {
  besitzer_.PruefeZugriff();
  const auto n = static_cast<std::uint32_t>(liste_.size());
  if (static_cast<std::uint32_t>(von) >= n || static_cast<std::uint32_t>(nach) >= n)
    throw base::ArgumentBereichFehler("von", std::to_string(von));
  if (von == nach)
    return;
  Ref<DockContent> inhalt = std::move(liste_[static_cast<std::size_t>(von)]);
  liste_.erase(liste_.begin() + von);
  liste_.insert(liste_.begin() + nach, std::move(inhalt));
  besitzer_.Geaendert(nullptr, nullptr, -1);
}

}  // namespace velmor::ui

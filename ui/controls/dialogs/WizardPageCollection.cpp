/*
 * Keeps the pages in order and ties each to its wizard. A change first alters the list and the
 * page's link, then tells the wizard, which corrects its index and refreshes from the finished
 * state.
 */
#include "ui/controls/dialogs/WizardPageCollection.h"

#include <algorithm>
#include <string>

#include "base/Fehler.h"
#include "ui/controls/dialogs/Wizard.h"

namespace velmor::ui {

const Ref<WizardPage>& WizardPageCollection::operator[](std::int32_t index) const {
  // For an empty collection the limit is -1, so every index is refused.
  PruefeIndex(index, Count() - 1);
  return seiten_[static_cast<std::size_t>(index)];
}

std::int32_t WizardPageCollection::IndexOf(const WizardPage* seite) const noexcept {
  for (std::size_t i = 0; i < seiten_.size(); ++i)
    if (seiten_[i].get() == seite)
      return static_cast<std::int32_t>(i);
  return -1;
}

void WizardPageCollection::PruefeIndex(std::int32_t index, std::int32_t grenze) const {
  if (index < 0 || index > grenze)
    throw base::ArgumentBereichFehler("index", std::to_string(index));
}

void WizardPageCollection::Pruefe(const WizardPage* seite, std::int32_t anzahl) const {
  if (!seite)
    throw base::ArgumentNullFehler("item");
  wizard_.PruefeZugriff();
  if (seite->Wizard())
    throw base::UngueltigeOperationFehler("Die Seite steht schon in einem Assistenten.");
  // Set passes Count() - 1, so a full collection of 256 still accepts a replacement.
  if (anzahl >= kMaxSeiten)
    throw base::UngueltigeOperationFehler("Höchstens " + std::to_string(kMaxSeiten) + " Seiten.");
}

void WizardPageCollection::InsertItem(std::int32_t index, const Ref<WizardPage>& seite) {
  Pruefe(seite.get(), Count());
  // Count() itself is allowed here, which makes appending an ordinary insertion.
  PruefeIndex(index, Count());
  seiten_.insert(seiten_.begin() + index, seite);
  seite->SetzeWizard(std::static_pointer_cast<Wizard>(wizard_.shared_from_this()));
  wizard_.SeiteDazu(index);
}

void WizardPageCollection::RemoveItem(std::int32_t index) {
  wizard_.PruefeZugriff();
  PruefeIndex(index, Count() - 1);
  // Keeps the page alive after the erase, since SeiteWeg still needs its address.
  const Ref<WizardPage> seite = seiten_[static_cast<std::size_t>(index)];
  seiten_.erase(seiten_.begin() + index);
  seite->SetzeWizard(nullptr);
  wizard_.SeiteWeg(index, seite.get());
}

bool WizardPageCollection::Remove(const WizardPage* seite) {
  const std::int32_t i = IndexOf(seite);
  if (i < 0)
    return false;
  RemoveItem(i);
  return true;
}

void WizardPageCollection::ClearItems() {
  wizard_.PruefeZugriff();
  const std::vector<Ref<WizardPage>> alt = std::move(seiten_);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly.
  seiten_.clear();
  for (const Ref<WizardPage>& s : alt)
    s->SetzeWizard(nullptr);
  wizard_.AllesWeg();
}

void WizardPageCollection::Set(std::int32_t index, const Ref<WizardPage>& seite) {
  // Erst alles prüfen, dann ändern: eine Ablehnung lässt die alte Seite stehen.
  Pruefe(seite.get(), Count() - 1);
  PruefeIndex(index, Count() - 1);
  // Two index corrections follow: replacing the current page 2 first moves the index to 1, and
  // inserting at 2 leaves it there.
  RemoveItem(index);
  InsertItem(index, seite);
}

}  // namespace velmor::ui

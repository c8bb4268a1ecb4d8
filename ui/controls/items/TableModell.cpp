/*
 * Sets up the runtime types of table cells, sections and roots, and holds the few operations that
 * do more than store a value.
 */
#include "ui/controls/items/TableModell.h"

namespace velmor::ui {

template class VelmorProperty<TableRootRef>;
template class Wertspeicher<TableRootRef>;

const Typ& TableCell::KlassenTyp() {
  static const Typ typ("TableCell", &VelmorObject::KlassenTyp());
  return typ;
}

void TableCell::Aktiviere() {
  aktiviert_.Loese(*this, EventArgs{});
}

std::string TableCell::ToString() const {
  return inhalt_ ? inhalt_->ToString() : std::string("TableCell");
}

const Typ& TableSection::KlassenTyp() {
  static const Typ typ("TableSection", &ObservableCollection::KlassenTyp());
  return typ;
}

void TableSection::SetTitle(std::string titel) {
  PruefeZugriff();
  // An equal title sends no message, which spares TableView a complete rebuild.
  if (titel == titel_)
    return;
  titel_ = std::move(titel);
  // TableView compares this name, so the two must match.
  static const std::string name = "Title";
  eigenschaft_.Loese(name);
}

const Typ& TableRoot::KlassenTyp() {
  static const Typ typ("TableRoot", &ObservableCollection::KlassenTyp());
  return typ;
}

}  // namespace velmor::ui

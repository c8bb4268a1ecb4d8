/*
 * Builds and guards one editable property that reads and writes through functions supplied by the
 * caller. The constructor refuses a blank name, a missing value type or a missing reader, so
 * GetValue and the type accessors use them unchecked. A missing writer is allowed and makes the
 * property read-only.
 */
#include "ui/controls/propertygrid/PropertyGridProperty.h"

#include "base/Fehler.h"
#include "ui/core/Wertspeicher.h"

namespace velmor::ui {

template class VelmorProperty<PropertyGridSorting>;
template class Wertspeicher<PropertyGridSorting>;

std::string_view MitgliedsName(PropertyGridSorting w) noexcept {
  switch (w) {
    case PropertyGridSorting::Categorized:
      return "Categorized";
    case PropertyGridSorting::Alphabetical:
      return "Alphabetical";
  }
  return {};
}

const Typ& PropertyGridProperty::KlassenTyp() {
  static const Typ typ("PropertyGridProperty", &VelmorObject::KlassenTyp(), nullptr);
  return typ;
}

PropertyGridProperty::PropertyGridProperty(std::string name, const Wertbeschreibung* valueType, Leser getter,
                                           Schreiber setter)
    : name_(std::move(name)), typ_(valueType), leser_(std::move(getter)), schreiber_(std::move(setter)) {
  // The checks read the members because the parameters have already been moved from.
  if (name_.find_first_not_of(" \t\r\n\f\v") == std::string::npos)
    throw base::ArgumentFehler("Der Name darf nicht leer sein.", "name");
  if (!typ_)
    throw base::ArgumentNullFehler("valueType");
  if (!leser_)
    throw base::ArgumentNullFehler("getter");
}

// Read-only is checked first, then the type, so schreiber_ sees only values that typ_ accepts. For
// an Int32 property both 2.0 and an empty any are refused before anything is written.
void PropertyGridProperty::SetValue(const std::any& value) const {
  if (!schreiber_ || nurLesbar_)
    throw base::UngueltigeOperationFehler("„" + DisplayName() + "“ ist nur lesbar.");
  if (!typ_->IstWertVon(value))
    throw base::ArgumentFehler(
        "Der Wert passt nicht zu „" + DisplayName() + "“ (" + std::string(typ_->Name) + ").", "value");
  schreiber_(value);
}

}  // namespace velmor::ui

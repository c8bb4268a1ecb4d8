#pragma once

// Das Modell des Eigenschaftsrasters: eine bearbeitbare Eigenschaft (Name, Werttyp über seine
// Wertbeschreibung, Lesen und Schreiben als Funktionen), die Schnittstelle für Objekte, die ihre
// Liste selbst liefern, die Argumente der Änderungsmeldung und die Sortierung.
//
// SetValue prüft den Wert gegen den Werttyp (Wertbeschreibung::IstWertVon): keiner passt nur zu
// optionalen Formen und Objekten; was der Schreiber wirft, geht weiter.

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/core/CancelEventArgs.h"
#include "ui/core/VelmorObject.h"

namespace velmor::ui {

enum class PropertyGridSorting : std::int32_t { Categorized = 0, Alphabetical = 1 };
std::string_view MitgliedsName(PropertyGridSorting w) noexcept;
constexpr std::string_view ArtName(PropertyGridSorting) noexcept {
  return "PropertyGridSorting";
}
extern template class VelmorProperty<PropertyGridSorting>;
extern template class Wertspeicher<PropertyGridSorting>;

class PropertyGridProperty : public VelmorObject {
  VELMOR_TYP()
 public:
  using Leser = std::function<std::any()>;
  using Schreiber = std::function<void(const std::any&)>;

  PropertyGridProperty(std::string name, const Wertbeschreibung* valueType, Leser getter,
                       Schreiber setter = nullptr);

  const std::string& Name() const noexcept { return name_; }
  const Wertbeschreibung& ValueType() const noexcept { return *typ_; }
  const Leser& Getter() const noexcept { return leser_; }
  const Schreiber& Setter() const noexcept { return schreiber_; }
  // Der gezeigte Name: DisplayName, wenn gesetzt, sonst Name.
  const std::string& DisplayName() const noexcept { return anzeige_ ? *anzeige_ : name_; }
  bool HatDisplayName() const noexcept { return anzeige_.has_value(); }
  void SetDisplayName(std::optional<std::string> w) { anzeige_ = std::move(w); }
  const std::optional<std::string>& Category() const noexcept { return kategorie_; }
  void SetCategory(std::optional<std::string> w) { kategorie_ = std::move(w); }
  const std::optional<std::string>& Description() const noexcept { return beschreibung_; }
  void SetDescription(std::optional<std::string> w) { beschreibung_ = std::move(w); }
  const std::optional<std::vector<std::any>>& StandardValues() const noexcept { return standard_; }
  void SetStandardValues(std::optional<std::vector<std::any>> w) { standard_ = std::move(w); }
  bool IsReadOnly() const noexcept { return nurLesbar_; }
  void SetIsReadOnly(bool w) noexcept { nurLesbar_ = w; }

  // Der Werttyp ohne optionale Form.
  const Wertbeschreibung& Grundtyp() const noexcept { return typ_->Zugrunde ? *typ_->Zugrunde : *typ_; }
  std::any GetValue() const { return leser_(); }
  void SetValue(const std::any& value) const;

 private:
  std::string name_;
  const Wertbeschreibung* typ_;
  Leser leser_;
  Schreiber schreiber_;
  std::optional<std::string> anzeige_;
  std::optional<std::string> kategorie_;
  std::optional<std::string> beschreibung_;
  std::optional<std::vector<std::any>> standard_;
  bool nurLesbar_ = false;
};

using PropertyGridPropertyRef = Ref<PropertyGridProperty>;

// Für Objekte, die ihre Eigenschaften selbst aufzählen; keine Klasse des Systems tut es, es ist die
// Naht für Anwendungen. Keine Liste zählt wie eine leere.
class IPropertyGridSource {
 public:
  virtual ~IPropertyGridSource() = default;
  virtual std::optional<std::vector<PropertyGridPropertyRef>> GetProperties() = 0;
};

struct PropertyGridValueChangedEventArgs : EventArgs {
  PropertyGridPropertyRef Property;
  std::any OldValue;
  std::any NewValue;
};

}  // namespace velmor::ui

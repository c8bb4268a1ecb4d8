#pragma once

// Das Eigenschaftsraster: listet die Eigenschaften eines Objekts als Zeilen aus Name und Wert und
// lässt sie bearbeiten. Die Eigenschaften kommen von einem IPropertyGridSource, aus den registrierten
// Eigenschaften eines Objekts des Rahmens (VelmorProperty<>::Fuer), oder, ohne gewähltes Objekt, aus
// Properties. Zeilen stehen unter aufklappbaren Kategorieköpfen oder alphabetisch, ein Suchtext
// filtert sie, das Beschreibungsfeld zeigt Name und Beschreibung der gewählten Eigenschaft oder den
// Fehler einer abgelehnten Eingabe.
//
// Werte schreibt und liest das Raster in der invarianten Kultur: Zahlen kürzest rundlaufend, Farben
// als #AARRGGBB. Eingaben liest Werteleser::TryLies; ein gleicher Wert schreibt nichts, ein neuer
// wird nach dem Schreiben zurückgelesen und gemeldet.

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Ereignis.h"
#include "ui/controls/propertygrid/PropertyGridProperty.h"
#include "ui/controls/propertygrid/PropertyGridRow.h"
#include "ui/core/Control.h"
#include "ui/core/ObservableCollection.h"

namespace velmor::ui {

class Panel;
class Grid;
class TextBlock;
class TextBox;
class ToggleButton;
class KeyEventArgs;
class PointerEventArgs;

class PropertyGrid : public Control {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<ObjektRef>* SelectedObjectProperty;
  static inline const VelmorProperty<double>* NameColumnWidthProperty;
  static inline const VelmorProperty<PropertyGridSorting>* SortingProperty;
  static inline const VelmorProperty<std::string>* SearchTextProperty;

  static constexpr std::size_t kHoechstens = 4096;
  static constexpr double kMinSpalte = 40;
  static constexpr double kGriffzone = 4;

  using Peerbauer = std::function<Ref<AutomationPeer>(PropertyGrid&)>;
  static Peerbauer& PeerHaken();

  PropertyGrid();
  ~PropertyGrid() override;
  void NachDemBau();

  ObjektRef SelectedObject() const { return GetValue(SelectedObjectProperty); }
  void SetSelectedObject(const ObjektRef& w) { SetValue(SelectedObjectProperty, w); }
  double NameColumnWidth() const { return GetValue(NameColumnWidthProperty); }
  void SetNameColumnWidth(double w) { SetValue(NameColumnWidthProperty, w); }
  PropertyGridSorting Sorting() const { return GetValue(SortingProperty); }
  void SetSorting(PropertyGridSorting w) { SetValue(SortingProperty, w); }
  std::string SearchText() const { return GetValue(SearchTextProperty); }
  void SetSearchText(const std::string& w) { SetValue(SearchTextProperty, w); }

  const Ref<ObservableCollection>& Properties() const noexcept { return eigenschaften_; }
  const PropertyGridPropertyRef& SelectedProperty() const noexcept { return gewaehlt_; }
  // Nimmt nur eine Eigenschaft, die eine Zeile zeigt (keine immer).
  void SetSelectedProperty(const PropertyGridPropertyRef& p);

  base::Abonnierbar<PropertyGrid&, const PropertyGridValueChangedEventArgs&>&
  PropertyValueChanged() noexcept {
    return wertGeaendert_;
  }

  // Die Zahltypen, Text, Boolean, Aufzählungen und Color (auch optional).
  static bool SupportsType(const Wertbeschreibung* type);
  static std::vector<PropertyGridPropertyRef> GetProperties(const ObjektRef& objekt);
  // Die Textform eines Werts: leer für keinen, Farben #AARRGGBB, Zahlen invariant und rundlaufend.
  static std::string Text(const std::any& wert, const Wertbeschreibung* typ = nullptr);

  void Baue();
  void Ordne();
  void Beschreibe();
  std::vector<Ref<PropertyGridRow>> VisibleRows() const;
  const std::vector<Ref<PropertyGridRow>>& Zeilen() const noexcept { return zeilen_; }
  const std::vector<Ref<PropertyGridCategory>>& Koepfe() const noexcept { return koepfe_; }
  Ref<PropertyGridRow> ZeileVon(const PropertyGridProperty* p) const;

  // Die Arbeit an einer Zeile.
  void BaueEditor(PropertyGridRow& zeile);
  void Zeige(PropertyGridRow& zeile);
  void UebernimmText(PropertyGridRow& zeile);
  void Uebernimm(PropertyGridRow& zeile, const std::any& wert);
  void Fehler(PropertyGridRow& zeile, std::optional<std::string> meldung);

  // Teile der Vorlage.
  const Ref<Panel>& Liste() const noexcept { return liste_; }
  const Ref<TextBlock>& Titelteil() const noexcept { return titel_; }
  const Ref<TextBlock>& Beschreibungsteil() const noexcept { return beschreibung_; }
  const Ref<TextBox>& Suchteil() const noexcept { return suche_; }
  const Ref<ToggleButton>& Kategorienteil() const noexcept { return kategorien_; }
  const Ref<ToggleButton>& Alphabetischteil() const noexcept { return alphabetisch_; }

 protected:
  Ref<AutomationPeer> OnCreateAutomationPeer() override;
  ControlTemplateRef StandardVorlage() const override;
  void OnApplyTemplate() override;

 private:
  friend class PropertyGridRow;
  static void Einrichten();
  static void Taste(VelmorObject& s, KeyEventArgs& e);
  static void TeilerDruck(VelmorObject& s, PointerEventArgs& e);
  static void TeilerZug(VelmorObject& s, PointerEventArgs& e);
  static void TeilerLos(VelmorObject& s, PointerEventArgs& e);
  static void TeilerVerloren(VelmorObject& s, PointerEventArgs& e);
  bool Passt(const PropertyGridProperty& p) const;
  bool Kategorisiert() const { return Sorting() != PropertyGridSorting::Alphabetical; }
  bool Fuellt() const noexcept { return fuellt_ > 0; }

  Ref<ObservableCollection> eigenschaften_;
  base::Abonnement eigenschaftenAbo_;
  PropertyGridPropertyRef gewaehlt_;
  std::vector<Ref<PropertyGridCategory>> koepfe_;
  std::vector<Ref<PropertyGridRow>> zeilen_;
  Ref<Panel> liste_;
  Ref<Grid> raster_;
  Ref<Border> beschreibungsfeld_;
  Ref<TextBlock> titel_;
  Ref<TextBlock> beschreibung_;
  Ref<ToggleButton> kategorien_;
  Ref<ToggleButton> alphabetisch_;
  Ref<TextBox> suche_;
  std::vector<base::Abonnement> teilAbos_;
  int fuellt_ = 0;
  struct {
    bool aktiv = false;
    std::uint32_t zeiger = 0;
    double startX = 0;
    double startBreite = 0;
  } teiler_;
  base::Ereignis<PropertyGrid&, const PropertyGridValueChangedEventArgs&> wertGeaendert_;
};

}  // namespace velmor::ui

#pragma once

// Die Elemente des Eigenschaftsrasters: der Kopf einer Kategorie (klappt auf und zu) und die Zeile
// einer Eigenschaft (Name links, Editor nach Werttyp rechts). Beide gehören einem Raster, das sie
// baut und nur schwach kennt; die Arbeit an Editor und Wert tut das Raster (PropertyGrid::BaueEditor,
// Zeige, Uebernimm). Eigenschaftswert trägt einen Wert als Element einer Auswahlliste.

#include <any>
#include <functional>
#include <optional>
#include <string>

#include "ui/controls/propertygrid/PropertyGridProperty.h"
#include "ui/core/Border.h"
#include "ui/core/Control.h"

namespace velmor::ui {

class PropertyGrid;
class TextBlock;
class Grid;

// Ein Wert mit seinem Werttyp als Objekt (für die Auswahlliste): gleich nach dem Wert, Textform
// wie PropertyGrid::Text.
class Eigenschaftswert final : public VelmorObject {
  VELMOR_TYP()
 public:
  Eigenschaftswert(std::any wert, const Wertbeschreibung& typ) : wert_(std::move(wert)), typ_(&typ) {}
  const std::any& Wert() const noexcept { return wert_; }
  bool Equals(const VelmorObject& anderes) const noexcept override;
  std::size_t GetHashCode() const noexcept override { return 0; }
  std::string ToString() const override;

 private:
  std::any wert_;
  const Wertbeschreibung* typ_;
};

class PropertyGridCategory : public Control {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<bool>* IsExpandedProperty;

  using Peerbauer = std::function<Ref<AutomationPeer>(PropertyGridCategory&)>;
  static Peerbauer& PeerHaken();

  PropertyGridCategory(PropertyGrid& grid, std::string name);

  bool IsExpanded() const { return GetValue(IsExpandedProperty); }
  void SetIsExpanded(bool w) { SetValue(IsExpandedProperty, w); }
  const std::string& Name() const noexcept { return name_; }
  const Ref<TextBlock>& Textteil() const noexcept { return text_; }
  // "▾ " oder "▸ " vor dem Namen.
  void Beschrifte();

 protected:
  Ref<AutomationPeer> OnCreateAutomationPeer() override;
  ControlTemplateRef StandardVorlage() const override;
  void OnApplyTemplate() override;

 private:
  static void Einrichten();
  Schwach<PropertyGrid> raster_;
  std::string name_;
  Ref<TextBlock> text_;
};

class PropertyGridRow : public Control {
  VELMOR_TYP()
 public:
  static inline const VelmorPropertyKey<bool>* IsSelectedPropertyKey;
  static inline const VelmorProperty<bool>* IsSelectedProperty;

  PropertyGridRow(PropertyGrid& grid, PropertyGridPropertyRef property, Ref<PropertyGridCategory> header);

  bool IsSelected() const { return GetValue(IsSelectedProperty); }
  const PropertyGridPropertyRef& Property() const noexcept { return eigenschaft_; }
  const Ref<PropertyGridCategory>& Header() const noexcept { return kopf_; }
  const Ref<Control>& Editor() const noexcept { return editor_; }
  const Ref<UIElement>& EditorElement() const noexcept { return editorElement_; }
  const Ref<Border>& Farbfeld() const noexcept { return farbfeld_; }
  const Ref<TextBlock>& Nameteil() const noexcept { return name_; }
  const Ref<Border>& Wertteil() const noexcept { return wert_; }
  const std::optional<std::string>& Fehlertext() const noexcept { return fehler_; }
  // Die Breite der Namensspalte.
  void Breite(double breite);

 protected:
  ControlTemplateRef StandardVorlage() const override;
  void OnApplyTemplate() override;

 private:
  friend class PropertyGrid;
  static void Einrichten();

  Schwach<PropertyGrid> raster_;
  PropertyGridPropertyRef eigenschaft_;
  Ref<PropertyGridCategory> kopf_;
  Ref<TextBlock> name_;
  Ref<Border> wert_;
  Ref<Grid> spalten_;
  Ref<Control> editor_;           // das Steuerelement, wenn der Editor eins ist
  Ref<UIElement> editorElement_;  // der Editor selbst (auch ein Textblock)
  Ref<Border> farbfeld_;
  std::optional<std::string> fehler_;
};

}  // namespace velmor::ui

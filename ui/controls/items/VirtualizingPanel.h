#pragma once

// Die Basis der Panels, die Container nur für sichtbare Elemente anlegen: sie verwirklicht einen
// Container für einen Anzeigeindex (aus dem Vorrat, wenn einer da ist), gibt Container in den Vorrat
// zurück und beschneidet ihn. Container im Vorrat bleiben zusammengeklappte Kinder des Panels, so
// kostet das Wiederverwenden kein Einfügen in die Kinder. Elemente, die ihr eigener Container sind,
// kommen nie in den Vorrat, sondern verlassen die Kinder.
//
// Das Panel dient dem ItemsControl, dem es gehört (ItemsOwner): es liest die Anzeige über den
// Besitzer und bereitet und räumt Container über ihn.

#include <cstdint>
#include <vector>

#include "ui/core/INotifyCollectionChanged.h"
#include "ui/layout/Panel.h"

namespace velmor::ui {

class ItemsControl;

class VirtualizingPanel : public Panel {
  VELMOR_TYP()
 public:
  static constexpr const char* kOhneBesitzer = "Das Panel gehört zu keinem ItemsControl.";

  // Die fünf Operationen jedes virtualisierenden Panels, in dieser Reihenfolge.
  virtual Ref<UIElement> ContainerFuerIndex(std::int32_t index) = 0;
  virtual std::int32_t IndexVonContainer(const UIElement* container) = 0;
  virtual void BringIndexIntoView(std::int32_t index) = 0;
  virtual void OnItemsChanged(const NotifyCollectionChangedEventArgs& args) = 0;
  virtual void HostVerloren() = 0;

  std::size_t VorratAnzahl() const noexcept { return vorrat_.size(); }

 protected:
  Ref<UIElement> Realisiere(std::int32_t index);
  void Gib(const Ref<UIElement>& container);
  void LeereVorrat();
  void BeschneideVorrat(std::int32_t hoechstens);
  // Vergisst den Vorrat, ohne die Kinder anzufassen (der Besitzer hat sie schon entfernt).
  void VergissVorrat() noexcept { vorrat_.clear(); }
  const std::vector<Ref<UIElement>>& Vorrat() const noexcept { return vorrat_; }

 private:
  std::vector<Ref<UIElement>> vorrat_;
};

}  // namespace velmor::ui

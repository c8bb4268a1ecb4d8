#pragma once

// Das Element einer Lücke für Tastatur und Barrierefreiheit: die Teilerebene legt es über die
// Lücke. Es nimmt nie an Treffertests teil (das Ziehen mit dem Zeiger führt die Teilung selbst),
// nimmt aber den Fokus; die Pfeile längs der Achse verschieben die Lücke um 10 Pixel, in einer Zeile
// nach der Schreibrichtung gespiegelt. Seine Vorlage zeigt einen Rahmen in der Akzentfarbe nur,
// solange es den Fokus sichtbar hält.

#include <cstdint>

#include "ui/controls/docking/DockSplitPanel.h"
#include "ui/core/Control.h"

namespace velmor::ui {

class DockSplitter : public Control {
  VELMOR_TYP()
 public:
  DockSplitter(const Ref<DockSplitPanel>& teilung, std::int32_t index);

  Ref<DockSplitPanel> Teilung() const noexcept { return teilung_.lock(); }
  std::int32_t Index() const noexcept { return index_; }

  void Taste(KeyEventArgs& e);

 protected:
  Ref<AutomationPeer> OnCreateAutomationPeer() override;
  ControlTemplateRef StandardVorlage() const override;

 private:
  static void Einrichten();

  // Die Teilung besitzt ihre Teiler nicht und umgekehrt; die Ebene darüber hält beide.
  Schwach<DockSplitPanel> teilung_;
  std::int32_t index_;
};

}  // namespace velmor::ui

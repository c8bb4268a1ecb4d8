#pragma once

// Die Teilerebene: über jeder Lücke jeder Teilung des Baums ein DockSplitter, damit die Lücken den
// Tastaturfokus nehmen und sich Hilfsmitteln zeigen. Ein Teiler bleibt dasselbe Element (und
// behält den Fokus), solange seine Teilung und sein Index bleiben; ändert sich nichts, bleibt der
// visuelle Baum unberührt. Die Ebene selbst nimmt keinen Treffer und keinen Platz.

#include <vector>

#include "ui/controls/docking/DockManager.h"
#include "ui/controls/docking/DockSplitter.h"
#include "ui/layout/Panel.h"

namespace velmor::ui {

class DockManager::DockTrennerEbene : public Panel {
  VELMOR_TYP()
 public:
  // Gleicht die Teiler mit den Lücken der Teilungen ab, in Baumfolge.
  void Gleiche(const std::vector<Ref<DockSplitPanel>>& teilungen);
  const std::vector<Ref<DockSplitter>>& Trenner() const noexcept { return trenner_; }

 protected:
  bool HitTestCore(double x, double y) override;
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;

 private:
  std::vector<Ref<DockSplitter>> trenner_;
  std::vector<Ref<DockSplitter>> alt_;
};

}  // namespace velmor::ui

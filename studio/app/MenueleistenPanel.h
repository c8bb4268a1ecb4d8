#pragma once

// Die Zeile der Hauptmenüs. Das letzte Kind ist der Überlaufeintrag, seine Untereinträge sind
// Abbilder der übrigen Kinder in derselben Folge. Passen alle Menüs in die Breite, stehen sie in
// einer Zeile und der Überlaufeintrag ist verborgen. Sonst stehen vorn so viele, wie neben dem
// Überlaufeintrag Platz haben; die übrigen sind verborgen (sie behalten ihre Grösse, so misst die
// Zeile sie weiter), und der Überlaufeintrag zeigt im Untermenü genau deren Abbilder. So bleibt
// jedes Menü auch in einem schmalen Fenster erreichbar.

#include <cstdint>

#include "ui/layout/Panel.h"

namespace velmor::studio::app {

class MenueleistenPanel : public ui::Panel {
  VELMOR_TYP()
 public:
  // Wie viele Menüs vor dem Überlaufeintrag in der Zeile stehen, nach dem letzten Messen.
  std::int32_t Sichtbar() const noexcept { return sichtbar_; }

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;

 private:
  void Zeige(std::int32_t anzahl);

  std::int32_t sichtbar_ = 0;
};

}  // namespace velmor::studio::app

#pragma once

// Das Steuerelement, das einen Hinweis zeigt: ein Inhaltssteuerelement, das den Fokus nie nimmt
// und vom Zeiger nie getroffen wird, so dass der Zeiger durch einen gezeigten Hinweis hindurch das
// Element darunter erreicht. Gezeigt wird es vom Hinweisdienst des Fensters (ToolTipService) in
// einem Eintrag der Überlagerungsebene; Farben und Vorlage gibt das Thema, ohne Thema gilt die
// schlichte eingebaute Vorlage (ein Rahmen um den Inhalt).

#include "ui/core/ContentControl.h"

namespace velmor::ui {

class ToolTip : public ContentControl {
  VELMOR_TYP()
 public:
  // Der Innenabstand je Typ.
  static constexpr Thickness kInnenabstand{8, 5, 8, 7};

 protected:
  ControlTemplateRef StandardVorlage() const override;

 private:
  static void Einrichten();
};

}  // namespace velmor::ui

#pragma once

// Was die Knöpfe von Fenstern brauchen. Die Fenster liegen in einer Bibliothek über dieser; sie
// trägt ihre Umsetzung beim ersten Fenster ein. Ohne Eintrag liegt kein Knopf in einem Fenster.

#include <functional>
#include <optional>

#include "ui/controls/basic/FlyoutBase.h"
#include "ui/core/VelmorObject.h"

namespace velmor::ui {

class UIElement;

// Das Fenster eines Elements, so weit ein Knopf es kennen muss.
class Fensternaht {
 public:
  struct Haken {
    // Das Fenster, in dem das Element liegt (höchstens 1024 Ebenen hinauf), oder keins.
    std::function<Ref<VelmorObject>(UIElement& element)> FensterVon;
    // Das Fenster bestimmt seinen wirksamen Standardknopf neu und schreibt IsDefaulted.
    std::function<void(VelmorObject& fenster)> AktualisiereStandard;
    // Ob das Fenster mit ZeigeDialogAsync gezeigt wurde und an sein Host-Fenster gebunden ist.
    std::function<bool(VelmorObject& fenster)> IstOffenerDialog;
    std::function<std::optional<bool>(VelmorObject& fenster)> DialogResult;
    // Setzt DialogResult, was den Dialog schliesst.
    std::function<void(VelmorObject& fenster, std::optional<bool> ergebnis)> SetDialogResult;
  };
  Fensternaht() = delete;
  static Haken& Eintrag();
  // Das Fenster des Elements; keins ohne Eintrag.
  static Ref<VelmorObject> FensterVon(UIElement& element);
};

}  // namespace velmor::ui

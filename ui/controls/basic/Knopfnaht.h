#pragma once

// Was die Knöpfe von Fenstern und Flyouts brauchen. Beide liegen in Bibliotheken über dieser; die
// tragen ihre Umsetzung einmal beim Start ein, bevor es Knöpfe gibt. Ohne Eintrag zeigt kein
// Flyout sich, und kein Knopf liegt in einem Fenster.
//
// FlyoutBase ist hier nur die Art des Werts der Eigenschaft Flyout: die Flyouts der Menüs leiten
// davon ab, das Zeigen läuft über den eingetragenen Haken.

#include <functional>
#include <optional>

#include "ui/core/VelmorObject.h"

namespace velmor::ui {

class UIElement;

class FlyoutBase : public VelmorObject {
  VELMOR_TYP()
 public:
  // Zeigt das Flyout am Ziel mit den Standardoptionen der Platzierung; false, wenn das Ziel keine
  // Überlagerungsebene hat.
  using Zeiger = std::function<bool(FlyoutBase& flyout, UIElement& ziel)>;
  static Zeiger& ZeigeAnHaken();
  // false ohne eingetragenen Haken.
  static bool ZeigeAn(FlyoutBase& flyout, UIElement& ziel);
};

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

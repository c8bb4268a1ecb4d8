#pragma once

// Ziehen aus dem Fenster hinaus: der Dienst, den ein Host-Fenster der Eingabeverwaltung gibt
// (EingabeVerwaltung::ZiehenHinaus). Verlässt ein Ziehen das Fenster, übergibt der Vorgang die
// Daten hier an ein System-Ziehen und endet, wenn dessen Aufgabe fertig ist; die Fortsetzung läuft
// auf dem UI-Thread, gleich auf welchem Thread der Host sie abschliesst.

#include "base/Aufgabe.h"
#include "ui/core/EingabeEreignis.h"
#include "ui/core/Ref.h"

namespace velmor::ui {

class DataObject;

class IHostZiehen {
 public:
  virtual ~IHostZiehen() = default;
  // Ob der Host jetzt ein System-Ziehen beginnen kann.
  virtual bool KannZiehen() = 0;
  // Beginnt das System-Ziehen mit den Formaten der Daten; die Aufgabe endet mit dem Effekt, den
  // das Ziel wählte. Darf sofort mit einem UngueltigeOperationFehler scheitern.
  virtual base::Aufgabe<DragDropEffects> ZieheHinausAsync(const Ref<DataObject>& daten,
                                                          DragDropEffects erlaubt) = 0;
};

}  // namespace velmor::ui

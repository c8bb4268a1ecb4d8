#pragma once

// Beschränkt den Treffertest eines Visuals samt seiner Kinder auf sein eigenes Rechteck (0, 0, Breite
// und Höhe seiner Lage), ohne wie ClipToBounds auch das Zeichnen zu beschneiden. Ein Punkt ausserhalb
// verfehlt das Visual, bevor seine Kinder gefragt werden: bei vielen Geschwistern, deren Vorlagen nur
// in ihrem Rechteck getroffen werden sollen (die Knoten eines Diagramms), bleibt der Treffertest so bei
// einer Prüfung je Geschwister.
//
// Die Eigenschaft hängt an jedem Visual; solange niemand den Typ eingerichtet hat, kostet sie den
// Treffertest nichts.

#include <atomic>

#include "ui/core/VelmorObject.h"

namespace velmor::ui {

class Trefferrahmen {
 public:
  static inline const VelmorProperty<bool>* NurInnenProperty;
  // Erst nach dem Einrichten gesetzt; der Treffertest liest nur dies, ohne den Typ einzurichten.
  static inline std::atomic<const VelmorProperty<bool>*> Eingerichtet{nullptr};

  Trefferrahmen() = delete;
  static const Typ& KlassenTyp();

  static void SetNurInnen(VelmorObject& element, bool wert, Vorrang stufe = Vorrang::Lokal);
  static bool NurInnen(const VelmorObject& element);

 private:
  static void Einrichten();
};

}  // namespace velmor::ui

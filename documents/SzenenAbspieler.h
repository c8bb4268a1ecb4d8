#pragma once

// Spielt eine aufgezeichnete Seitenszene in eine flache Anzeigeliste: hier allein werden
// Zustandsstapel, aktueller Pfad, Transformation, Farben, Verlaufsstopps, Textmessung,
// Clip-Verschachtelung und Ebenen aufgelöst. Der Inhalt einer Szene lässt das Abspielen nie
// scheitern; was sich nicht abbilden lässt, wird als Fund gezählt und übergangen.

#include "documents/Anzeigeliste.h"
#include "documents/Seitenszene.h"

#include <cstdint>

namespace velmor::documents {

// Ein gesicherter Grafikzustand: der Stil und die seit ihm geöffneten, noch offenen Clips.
struct Abspielzustand {
  static constexpr std::string_view kSatzname = "Zustand";
  AnzeigeStil Stil;
  std::int32_t Gruppen = 0;
};
VELMOR_SATZ(Abspielzustand, Stil, Gruppen)

class SzenenAbspieler {
 public:
  using Zustand = Abspielzustand;

  // Ohne Szene ArgumentNullFehler "szene". Dieselbe Szene ergibt bei jedem Spiel dieselbe Liste.
  static Anzeigeliste Spiele(const Seitenszene* szene);
};

}  // namespace velmor::documents

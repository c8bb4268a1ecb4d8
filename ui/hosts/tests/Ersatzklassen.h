#pragma once

// Die Bibliotheken der Barrierefreiheit und der Menüs liegen über den Hosts; in den Tests der Hosts
// stehen diese Klassen für sie ein und kommen über die Anschlüsse herein. Alle Tests der Hosts
// teilen sich ein Programm und damit eine Definition je Klasse: jede Datei nimmt sie von hier.

#include <cstdint>

#include "base/Ereignis.h"
#include "ui/hosts/Anschluesse.h"

namespace velmor::ui {

class BarriereEreignis {};

class Barrierebaum {
 public:
  bool Aktiv = false;
  std::int32_t Neubauten = 0, Abgleiche = 0, Deaktivierungen = 0;
  base::Ereignis<> Angefordert;
  base::Ereignis<const BarriereEreignisse&> Runde;
};

class Menu {};

}  // namespace velmor::ui

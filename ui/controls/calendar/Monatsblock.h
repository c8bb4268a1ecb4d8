#pragma once

// Ein gezeigter Monat eines Kalenders: seine Zellen, Köpfe und Knöpfe und die Sperrflaggen des
// letzten Auffrischens. Nur für die Quellen des Kalenders.

#include <array>
#include <cstdint>

#include "ui/controls/calendar/Calendar.h"
#include "ui/controls/calendar/Kalenderzellen.h"
#include "ui/controls/text/Zelltext.h"

namespace velmor::ui {

struct Calendar::Monatsblock {
  Ref<Kalendermonat> monat;
  std::array<Ref<CalendarDayButton>, kZellen> tage;
  std::array<Ref<Kalenderzeile>, 6> zeilen;
  // Das Panel des Themas, das die Wochenzeilen trägt.
  Ref<Panel> wochenzeilen;
  std::array<Ref<Zelltext>, 6> wochen;
  Ref<Zelltext> wochenkopf;
  std::array<Ref<Kalenderkopf>, 7> koepfe;
  std::array<Ref<Zelltext>, 7> kopftexte;
  Ref<Zelltext> titeltext;
  Ref<Kalendergitter> gitter;
  Ref<Button> titel, zurueck, vor;
  std::array<bool, kZellen> gesperrt{};
  // Welche Zellen das letzte Auffrischen mit Datum schrieb (Bit je Zelle); nur für das Vorausladen,
  // das so den Knopf nicht lesen muss, bevor er geladen ist.
  std::uint64_t mitDatum = 0;
  int index = 0;
  bool hatMonat = false;
  base::DateTime monatsErster;
  bool hatTage = false;
  // Womit der Titel zuletzt geschrieben wurde und die Textversion danach; -1 vor dem ersten Mal.
  struct Titelstand {
    std::int32_t Version = -1;
    const Kalenderformat* Format = nullptr;
    KalenderformatRef Halt;
    base::DateTime Datum;
    CalendarMode Ansicht = CalendarMode::Month;
  } titelstand;
};

}  // namespace velmor::ui

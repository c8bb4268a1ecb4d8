#pragma once

// Die Ortszeit des Prozesses über die Zeitzone der C-Bibliothek (TZ, /etc/localtime): Versatz
// eines Zeitpunkts zur Weltzeit, Ortszeit zurück in Weltzeit und das Erkennen von Ortszeiten,
// die eine Umstellung auf Sommerzeit überspringt. libstdc++ 12 kennt keine Zeitzonendatenbank;
// localtime_r und mktime genügen dafür.

#include <optional>

#include "base/DateTime.h"
#include "base/Uhr.h"

namespace velmor::base {

struct Ortszeitpunkt {
  DateTime Weltzeit;  // Art Utc
  DateTime Ortszeit;  // Art Local
  TimeSpan Versatz;   // Ortszeit − Weltzeit
};

// Der Zeitpunkt der Wanduhr als Weltzeit; ausserhalb der Jahre 1 bis 9999 nichts.
std::optional<DateTime> WeltzeitAus(WandZeit zeit) noexcept;
// Ausserhalb des Bereichs der Wanduhr (etwa 1677 bis 2262) ihr erster oder letzter Zeitpunkt.
WandZeit WandzeitAus(DateTime weltzeit) noexcept;

// Die Ortszeit zu einem Zeitpunkt der Wanduhr; nichts, wenn die C-Bibliothek ihn nicht umrechnen
// kann oder er ausserhalb der Jahre 1 bis 9999 liegt.
std::optional<Ortszeitpunkt> OrtszeitVon(WandZeit zeit) noexcept;

struct Rueckrechnung {
  DateTime Weltzeit;
  // Falsch, wenn es die Ortszeit an diesem Tag nicht gibt (eine Lücke der Sommerzeit); die
  // Weltzeit ist dann die, zu der mktime die Lücke auflöst.
  bool Existiert = true;
};
// Die Weltzeit einer Ortszeit (deren Art zählt nicht); bei doppelten Stunden nach der Umstellung
// zurück die erste. Nichts, wenn die Umrechnung scheitert.
std::optional<Rueckrechnung> WeltzeitVon(DateTime ortszeit) noexcept;

}  // namespace velmor::base

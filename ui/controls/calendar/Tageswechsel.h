#pragma once

// Hält die Markierung von heute in gezeigten Kalendern aktuell: je UI-Thread, der Kalender zeigt,
// ein Zeitgeber, der kurz nach der nächsten örtlichen Mitternacht jeden dort gemeldeten Kalender
// fragt, ob heute noch heute ist. Kalender melden sich bei jedem Zeichnen; sie werden schwach
// gehalten, und der Zeitgeber eines Threads hält an, sobald keiner seiner Kalender mehr lebt.

#include <cstddef>
#include <memory>

#include "base/DateTime.h"

namespace velmor::ui {

class Dispatcher;

// Die eine Operation, die der Tageswechsel an einem Kalender ruft.
class IHeutePruefer {
 public:
  virtual ~IHeutePruefer() = default;
  // Vergleicht Kalenderdienst::Heute mit dem gezeigten Heute und folgt ihm.
  virtual void PruefeHeute() = 0;
};

class Tageswechsel {
 public:
  Tageswechsel() = delete;

  static constexpr std::size_t kMaxKalender = 4096;

  // Meldet einen Kalender des rufenden Threads an; ohne Dispatcher auf dem Thread geschieht
  // nichts. Kein Kalender ist ein ArgumentNullFehler („kalender“).
  static void Melde(const std::shared_ptr<IHeutePruefer>& kalender);
  // Die Zeit bis kurz nach der nächsten örtlichen Mitternacht, zwischen 1 Sekunde und 25 Stunden;
  // scheitert die Rechnung, 1 Stunde.
  static base::TimeSpan BisNaechsteMitternacht() noexcept;

  // Für Tests: ob der Dispatcher einen Eintrag hat, wie viele Kalender dort gemeldet sind und ob
  // sein Zeitgeber läuft.
  static bool HatEintrag(const Dispatcher& dispatcher);
  static std::size_t Kalender(const Dispatcher& dispatcher);
  static bool ZeitgeberLaeuft(const Dispatcher& dispatcher);
};

}  // namespace velmor::ui

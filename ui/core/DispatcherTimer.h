#pragma once

// Ein Timer, der sein Ereignis Tick auf dem UI-Thread auslöst, in festem Abstand und eingereiht
// wie jede andere Arbeit, mit dem eigenen Vorrang. Die nächste Fälligkeit zählt ab dem Lauf eines
// Ticks, nicht ab der vorigen Fälligkeit: Ticks verschieben sich um die Wartezeit in der Schlange,
// stauen sich aber nie, es ist immer höchstens ein Tick eines Timers eingereiht. Timer, die in
// derselben Millisekunde fällig werden, ticken in der Reihenfolge, in der sie geplant wurden.
//
// Start, Stop, IsEnabled und das Intervall gehen von jedem Thread; Stop und ein neues Intervall
// machen einen schon eingereihten Tick wirkungslos. Der Abbau hält den Timer an. Wird ein Timer auf
// einem anderen Thread abgebaut, während sein Tick läuft, darf kein Handler ihn danach berühren.

#include <atomic>
#include <cstdint>
#include <memory>

#include "base/Uhr.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/DispatcherPrioritaet.h"
#include "base/Ereignis.h"

namespace velmor::ui {

class DispatcherTimer {
 public:
  static constexpr std::int64_t kMaxIntervallMs = 2'147'483'647;

  // nullptr ergibt ArgumentNullFehler, ein unbekannter Vorrang ArgumentBereichFehler.
  DispatcherTimer(std::shared_ptr<Dispatcher> dispatcher, DispatcherPrioritaet prioritaet);
  DispatcherTimer(const DispatcherTimer&) = delete;
  DispatcherTimer& operator=(const DispatcherTimer&) = delete;
  ~DispatcherTimer();

  // Der Dispatcher des rufenden Threads; ohne ihn UngueltigeOperationFehler.
  static std::shared_ptr<Dispatcher> AktuellerDispatcher();

  DispatcherPrioritaet Prioritaet() const noexcept { return prioritaet_; }
  Dispatcher& ZugehoerigerDispatcher() const noexcept { return *dispatcher_; }

  base::Dauer Interval() const noexcept { return base::Dauer(intervall_.load(std::memory_order_relaxed)); }
  // 0 bis kMaxIntervallMs Millisekunden, auf ganze Millisekunden aufgerundet; sonst
  // ArgumentBereichFehler. Läuft der Timer, plant es ihn ab jetzt neu.
  void SetzeInterval(base::Dauer intervall);

  base::Abonnierbar<DispatcherTimer&>& Tick() noexcept { return tick_; }

  // Nach dem Ende des Dispatchers tut Start nichts. Mehr als MaxZeitgeber laufende Timer eines
  // Dispatchers ergeben UngueltigeOperationFehler.
  void Start();
  void Stop();
  bool IsEnabled() const;

  // Für Tests und Diagnose: 0 ruht, 1 wartet im Heap, 2 Tick eingereiht; Fälligkeit in ms der Uhr.
  std::uint8_t Zustand() const;
  std::int64_t Faellig() const;

 private:
  friend class Dispatcher;

  std::shared_ptr<Dispatcher> dispatcher_;
  std::shared_ptr<Dispatcher::Zeitgeber> z_;
  DispatcherPrioritaet prioritaet_;
  std::atomic<base::Dauer::rep> intervall_{0};
  base::Ereignis<DispatcherTimer&> tick_;
};

}  // namespace velmor::ui

#pragma once

// Ein Signal, das sich beim Aufwachen selbst zurücksetzt: jedes Setzen weckt genau einen Wartenden
// (oder den nächsten, der zu warten beginnt); mehrfaches Setzen ohne Wartenden zählt einmal.

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <utility>

#include "base/Uhr.h"

namespace velmor::ui {

class Wecksignal {
 public:
  void Setze();
  void Warte();
  // false, wenn das Token vorher auslöst.
  bool Warte(std::stop_token token);
  // false, wenn die Frist vorher abläuft.
  bool Warte(base::MonotonZeit frist);
  // Nimmt das Signal, wenn es gesetzt ist, ohne zu warten.
  bool Versuche();

 private:
  std::mutex mutex_;
  std::condition_variable_any gesetzt_;
  // Atomar, damit Setzen auf ein schon gesetztes Signal ohne Sperre auskommt: ein Wartender
  // nimmt es ohnehin noch, das zweite Setzen wäre wirkungslos.
  std::atomic<bool> signal_{false};
};

}  // namespace velmor::ui

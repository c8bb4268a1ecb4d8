/*
 * Keeps one flag that setters raise and waiters consume: whichever call first sees it under the
 * mutex clears it, so the others go on waiting.
 */
#include "ui/core/Wecksignal.h"

namespace velmor::ui {

void Wecksignal::Setze() {
  if (signal_.load(std::memory_order_acquire))
    return;
  {
    // Without the lock, the store and the notify could fall between a waiter's check and its
    // sleep, and that wakeup would be lost.
    std::lock_guard sperre(mutex_);
    signal_.store(true, std::memory_order_release);
  }
  gesetzt_.notify_one();
}

void Wecksignal::Warte() {
  std::unique_lock sperre(mutex_);
  gesetzt_.wait(sperre, [this] { return signal_.load(); });
  signal_.store(false);
}

bool Wecksignal::Warte(std::stop_token token) {
  std::unique_lock sperre(mutex_);
  if (!gesetzt_.wait(sperre, token, [this] { return signal_.load(); }))
    return false;
  signal_.store(false);
  return true;
}

bool Wecksignal::Warte(base::MonotonZeit frist) {
  std::unique_lock sperre(mutex_);
  if (!gesetzt_.wait_until(sperre, frist, [this] { return signal_.load(); }))
    return false;
  signal_.store(false);
  return true;
}

bool Wecksignal::Versuche() {
  std::lock_guard sperre(mutex_);
  return signal_.exchange(false);
}

}  // namespace velmor::ui

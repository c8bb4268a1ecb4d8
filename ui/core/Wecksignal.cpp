#include "ui/core/Wecksignal.h"

namespace velmor::ui {

void Wecksignal::Setze() {
  {
    std::lock_guard sperre(mutex_);
    signal_ = true;
  }
  gesetzt_.notify_one();
}

void Wecksignal::Warte() {
  std::unique_lock sperre(mutex_);
  gesetzt_.wait(sperre, [this] { return signal_; });
  signal_ = false;
}

bool Wecksignal::Warte(std::stop_token token) {
  std::unique_lock sperre(mutex_);
  if (!gesetzt_.wait(sperre, token, [this] { return signal_; }))
    return false;
  signal_ = false;
  return true;
}

bool Wecksignal::Warte(base::MonotonZeit frist) {
  std::unique_lock sperre(mutex_);
  if (!gesetzt_.wait_until(sperre, frist, [this] { return signal_; }))
    return false;
  signal_ = false;
  return true;
}

bool Wecksignal::Versuche() {
  std::lock_guard sperre(mutex_);
  return std::exchange(signal_, false);
}

}  // namespace velmor::ui

#include "ui/core/LenkbareUhr.h"

#include <chrono>
#include <vector>

#include "ui/core/Dispatcher.h"

namespace velmor::ui {

std::int64_t LenkbareUhr::Jetzt() {
  {
    std::lock_guard sperre(mutex_);
    if (stoerung_)
      std::rethrow_exception(stoerung_);
  }
  return std::chrono::duration_cast<std::chrono::milliseconds>(zeit_.JetztMonoton().time_since_epoch())
      .count();
}

void LenkbareUhr::WeckeUm(std::int64_t frist, Dispatcher& dispatcher) {
  std::lock_guard sperre(mutex_);
  fristen_[&dispatcher] = frist;
  if (frist != kNie)
    ++stellungen_;
}

void LenkbareUhr::Loese(Dispatcher& dispatcher) {
  std::lock_guard sperre(mutex_);
  fristen_.erase(&dispatcher);
}

void LenkbareUhr::Vergehe(base::Dauer dauer) {
  zeit_.Vergehe(dauer);
  const std::int64_t jetzt = Jetzt();
  std::vector<Dispatcher*> faellig;
  {
    std::lock_guard sperre(mutex_);
    for (auto& [dispatcher, frist] : fristen_)
      if (frist != kNie && frist <= jetzt) {
        frist = kNie;
        faellig.push_back(dispatcher);
      }
  }
  for (Dispatcher* d : faellig)
    d->WeckePruefung();
}

std::int64_t LenkbareUhr::Frist(Dispatcher& dispatcher) {
  std::lock_guard sperre(mutex_);
  auto it = fristen_.find(&dispatcher);
  return it == fristen_.end() ? kNie : it->second;
}

std::int64_t LenkbareUhr::Stellungen() {
  std::lock_guard sperre(mutex_);
  return stellungen_;
}

void LenkbareUhr::Stoere(std::exception_ptr fehler) {
  std::lock_guard sperre(mutex_);
  stoerung_ = std::move(fehler);
}

}  // namespace velmor::ui

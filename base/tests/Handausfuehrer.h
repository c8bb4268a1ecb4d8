#pragma once

// Für Tests: ein Ausführer, den der Test von Hand abarbeitet, wie ein Dispatcher seine Schlange.

#include <mutex>
#include <vector>

#include "base/IAusfuehrer.h"

namespace velmor::base {

class Handausfuehrer final : public IAusfuehrer {
 public:
  void Poste(Arbeit arbeit) override {
    std::lock_guard sperre(mutex_);
    schlange_.push_back(std::move(arbeit));
  }
  std::size_t Anzahl() {
    std::lock_guard sperre(mutex_);
    return schlange_.size();
  }
  void ArbeiteAb() {
    for (;;) {
      Arbeit arbeit;
      {
        std::lock_guard sperre(mutex_);
        if (schlange_.empty())
          return;
        arbeit = std::move(schlange_.front());
        schlange_.erase(schlange_.begin());
      }
      Bereich bereich(*this);
      arbeit();
    }
  }

 private:
  std::mutex mutex_;
  std::vector<Arbeit> schlange_;
};

}  // namespace velmor::base

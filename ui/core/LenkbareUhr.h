#pragma once

// Eine Uhr für Tests: die Zeit kommt aus einer base::Testuhr und geht nur auf Befehl weiter.
// Vergehe weckt, auf dem rufenden Thread, jeden Dispatcher, dessen Frist erreicht ist.

#include <cstdint>
#include <exception>
#include <mutex>
#include <unordered_map>

#include "base/Uhr.h"
#include "ui/core/Uhr.h"

namespace velmor::ui {

class LenkbareUhr final : public Uhr {
 public:
  explicit LenkbareUhr(base::Testuhr& zeit) noexcept : zeit_(zeit) {}

  std::int64_t Jetzt() override;
  void WeckeUm(std::int64_t frist, Dispatcher& dispatcher) override;
  void Loese(Dispatcher& dispatcher) override;

  void Vergehe(base::Dauer dauer);
  // Die gestellte Frist des Dispatchers, oder kNie.
  std::int64_t Frist(Dispatcher& dispatcher);
  // Wie oft WeckeUm mit einer anderen Frist als kNie gerufen wurde.
  std::int64_t Stellungen();
  // Solange gesetzt, wirft Jetzt diesen Fehler.
  void Stoere(std::exception_ptr fehler);

 private:
  base::Testuhr& zeit_;
  std::mutex mutex_;
  std::unordered_map<Dispatcher*, std::int64_t> fristen_;
  std::int64_t stellungen_ = 0;
  std::exception_ptr stoerung_;
};

}  // namespace velmor::ui

#pragma once

// Schreibt Nachrichten mit Content-Length-Rahmung. Jede Nachricht (Kopf, Inhalt, Leeren) ist unter
// der Sperre des Schreibers eine ununterbrochene Einheit; nach dem ersten Fehler des Stroms ist der
// Schreiber endgültig getrennt und schreibt nichts mehr. Fehler erreichen den Aufrufer nicht: er
// liest Getrennt() gleich nach Schreibe.

#include <atomic>
#include <cstddef>
#include <mutex>
#include <span>
#include <string>
#include <string_view>

#include "base/IBytestrom.h"

namespace velmor::protocols {

class NachrichtenSchreiber {
 public:
  // Der Strom gehört dem Aufrufer und wird nie geschlossen.
  explicit NachrichtenSchreiber(base::IBytestrom& aus) : aus_(aus) {}

  void Schreibe(std::span<const std::byte> inhalt);
  bool Getrennt() const noexcept { return getrennt_.load(std::memory_order_acquire); }

  // Kopf und Inhalt in einem Stück, so wie Schreibe sie schreibt.
  static std::string Gerahmt(std::string_view inhalt);

 private:
  base::IBytestrom& aus_;
  std::mutex sperre_;
  std::atomic<bool> getrennt_{false};
};

}  // namespace velmor::protocols

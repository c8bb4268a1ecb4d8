#pragma once

// Die Tastenwiederholung, wo der Anzeigeserver sie dem Programm überlässt (Wayland). Die Schleife
// wartet höchstens naechste minus jetzt und fragt dann Nimm; wer sich verspätet, bekommt eine
// Wiederholung und nicht alle verpassten auf einmal.

#include <cstdint>
#include <limits>
#include <utility>

namespace velmor::ui {

class Tastenwiederholung {
 public:
  static constexpr std::int64_t kNichts = std::numeric_limits<std::int64_t>::max();
  static constexpr std::int32_t kMaxRate = 100;
  static constexpr std::int32_t kMaxVerzoegerung = 5000;

  // rate Wiederholungen je Sekunde (0 oder weniger schaltet sie ab), verzoegerung in Millisekunden.
  void Setze(std::int32_t rate, std::int32_t verzoegerung) noexcept;
  void Beginne(std::int32_t taste, std::int64_t jetzt) noexcept;
  // Die Taste und ob sie jetzt wiederholt.
  std::pair<bool, std::int32_t> Nimm(std::int64_t jetzt) noexcept;
  // Beim Loslassen und wenn der Fokus geht.
  void Halte() noexcept { naechste = kNichts; }

  std::int64_t naechste = kNichts;
  std::int32_t intervall = 40;
  std::int32_t verzoegerung = 600;
  std::int32_t taste = 0;
};

}  // namespace velmor::ui

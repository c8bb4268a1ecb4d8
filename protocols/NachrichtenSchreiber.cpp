#include "protocols/NachrichtenSchreiber.h"

#include <charconv>
#include <cstring>

namespace velmor::protocols {

void NachrichtenSchreiber::Schreibe(std::span<const std::byte> inhalt) {
  static constexpr char kAnfang[] = "Content-Length: ";
  char kopf[sizeof kAnfang - 1 + 20 + 4];
  std::memcpy(kopf, kAnfang, sizeof kAnfang - 1);
  char* ende = std::to_chars(kopf + sizeof kAnfang - 1, kopf + sizeof kopf - 4, inhalt.size()).ptr;
  std::memcpy(ende, "\r\n\r\n", 4);
  ende += 4;

  std::lock_guard halter(sperre_);
  if (getrennt_.load(std::memory_order_relaxed))
    return;
  try {
    aus_.Schreibe(std::as_bytes(std::span<const char>(kopf, ende)));
    aus_.Schreibe(inhalt);
    aus_.Leere();
  } catch (...) {
    getrennt_.store(true, std::memory_order_release);
  }
}

}  // namespace velmor::protocols

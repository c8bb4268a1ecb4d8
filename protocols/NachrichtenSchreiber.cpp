/*
 * Puts a Content-Length header in front of a message, either straight onto the stream or into one
 * string; both ways share one header builder.
 */
#include "protocols/NachrichtenSchreiber.h"

#include <charconv>
#include <cstring>

namespace velmor::protocols {

namespace {

constexpr char kAnfang[] = "Content-Length: ";
// Room for the 16 characters of kAnfang, up to 20 digits of a 64-bit length and the closing CR LF
// CR LF, 40 bytes in total.
constexpr std::size_t kKopfMax = sizeof kAnfang - 1 + 20 + 4;

// Schreibt den Kopf für einen Inhalt dieser Länge nach kopf und gibt seine Länge zurück.
std::size_t Kopf(char (&kopf)[kKopfMax], std::size_t laenge) {
  std::memcpy(kopf, kAnfang, sizeof kAnfang - 1);
  char* ende = std::to_chars(kopf + sizeof kAnfang - 1, kopf + kKopfMax - 4, laenge).ptr;
  std::memcpy(ende, "\r\n\r\n", 4);
  return static_cast<std::size_t>(ende + 4 - kopf);
}

}  // namespace

void NachrichtenSchreiber::Schreibe(std::span<const std::byte> inhalt) {
  char kopf[kKopfMax];
  const std::size_t kopfLaenge = Kopf(kopf, inhalt.size());

  std::lock_guard halter(sperre_);
  if (getrennt_.load(std::memory_order_relaxed))
    return;
  try {
    aus_.Schreibe(std::as_bytes(std::span<const char>(kopf, kopfLaenge)));
    aus_.Schreibe(inhalt);
    aus_.Leere();
  } catch (...) {
    // Part of the message may already be out, and a further header could land inside it, so the
    // writer stays disconnected.
    getrennt_.store(true, std::memory_order_release);
  }
}

std::string NachrichtenSchreiber::Gerahmt(std::string_view inhalt) {
  char kopf[kKopfMax];
  const std::size_t kopfLaenge = Kopf(kopf, inhalt.size());
  std::string text;
  text.reserve(kopfLaenge + inhalt.size());
  text.append(kopf, kopfLaenge);
  text.append(inhalt);
  return text;
}

}  // namespace velmor::protocols

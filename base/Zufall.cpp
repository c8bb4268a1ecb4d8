/*
 * Draws bytes from the kernel until the wanted buffer is full, and turns 16 of them into
 * identifiers. The string and identifier functions all go through the one filling loop, so short
 * reads, interrupted calls and errors are dealt with in one place.
 */
#include "base/Zufall.h"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstdint>

#include "base/Fehler.h"

namespace velmor::base {

namespace {

std::string Hex(std::span<const std::uint8_t> bytes) {
  constexpr char kZiffern[] = "0123456789abcdef";
  std::string aus;
  aus.reserve(bytes.size() * 2);
  for (const std::uint8_t b : bytes) {
    aus += kZiffern[b >> 4];
    aus += kZiffern[b & 15];
  }
  return aus;
}

}  // namespace

void FuelleZufaellig(std::span<std::byte> ziel) {
  // getrandom liefert bis 256 Bytes immer ganz, größere Mengen auch in Teilen, und kann von einem
  // Signal unterbrochen werden.
  while (!ziel.empty()) {
    const ssize_t n = ::getrandom(ziel.data(), ziel.size(), 0);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      throw EaFehler::AusErrno("Der Kern liefert keinen Zufall.");
    }
    // Drops the n bytes already filled; a short read leaves the rest for the next round.
    ziel = ziel.subspan(static_cast<std::size_t>(n));
  }
}

std::string ZufallsBytes(std::size_t anzahl) {
  std::string aus(anzahl, '\0');
  FuelleZufaellig(std::as_writable_bytes(std::span(aus.data(), aus.size())));
  return aus;
}

std::string ZufallsId() {
  std::array<std::uint8_t, 16> bytes;
  FuelleZufaellig(std::as_writable_bytes(std::span(bytes)));
  return Hex(bytes);
}

std::string ZufallsUuid() {
  std::array<std::uint8_t, 16> b;
  FuelleZufaellig(std::as_writable_bytes(std::span(b)));
  // Keeps the low four bits and forces the high ones: 0xAB becomes 0x4B.
  b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40);  // Version 4
  b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);  // Variante RFC 9562
  const std::string h = Hex(b);
  // Cuts the 32 digits into groups of 8, 4, 4, 4 and 12.
  return h.substr(0, 8) + "-" + h.substr(8, 4) + "-" + h.substr(12, 4) + "-" + h.substr(16, 4) + "-" +
         h.substr(20);
}

}  // namespace velmor::base

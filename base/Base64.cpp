#include "base/Base64.h"

#include <array>
#include <cstdint>

#include "base/Fehler.h"

namespace velmor::base {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::int8_t kKein = -1;

constexpr std::array<std::int8_t, 256> Rueckwaerts() {
  std::array<std::int8_t, 256> t{};
  t.fill(kKein);
  for (std::size_t i = 0; i < kAlphabet.size(); ++i)
    t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
  return t;
}
constexpr std::array<std::int8_t, 256> kWert = Rueckwaerts();

[[noreturn]] void WirfFormat(const std::string& satz) {
  throw FormatFehler("Base64", satz);
}

}  // namespace

std::string KodiereBase64(std::string_view bytes) {
  std::string aus;
  aus.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t w = std::uint32_t(static_cast<unsigned char>(bytes[i])) << 16 |
                            std::uint32_t(static_cast<unsigned char>(bytes[i + 1])) << 8 |
                            static_cast<unsigned char>(bytes[i + 2]);
    aus += kAlphabet[w >> 18];
    aus += kAlphabet[(w >> 12) & 63];
    aus += kAlphabet[(w >> 6) & 63];
    aus += kAlphabet[w & 63];
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    std::uint32_t w = std::uint32_t(static_cast<unsigned char>(bytes[i])) << 16;
    if (rest == 2)
      w |= std::uint32_t(static_cast<unsigned char>(bytes[i + 1])) << 8;
    aus += kAlphabet[w >> 18];
    aus += kAlphabet[(w >> 12) & 63];
    aus += rest == 2 ? kAlphabet[(w >> 6) & 63] : '=';
    aus += '=';
  }
  return aus;
}

std::string DekodiereBase64(std::string_view text) {
  // Die Auffüllung steht nur am Ende, höchstens zwei Zeichen, und nur bis zu einer ganzen Gruppe.
  std::size_t auffuellung = 0;
  while (auffuellung < 2 && auffuellung < text.size() && text[text.size() - 1 - auffuellung] == '=')
    ++auffuellung;
  const std::string_view daten = text.substr(0, text.size() - auffuellung);
  if (auffuellung > 0 && (text.size() % 4 != 0))
    WirfFormat("Die Auffüllung mit „=“ ergibt keine ganze Vierergruppe.");
  if (daten.size() % 4 == 1)
    WirfFormat("Die Länge " + std::to_string(daten.size()) + " ergibt kein ganzes Byte.");

  std::string aus;
  aus.reserve(daten.size() / 4 * 3 + 2);
  std::uint32_t puffer = 0;
  int bits = 0;
  for (std::size_t i = 0; i < daten.size(); ++i) {
    const std::int8_t w = kWert[static_cast<unsigned char>(daten[i])];
    if (w == kKein)
      WirfFormat("Ungültiges Zeichen an Stelle " + std::to_string(i) + ".");
    puffer = (puffer << 6) | static_cast<std::uint32_t>(w);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      aus += static_cast<char>((puffer >> bits) & 0xFF);
    }
  }
  return aus;
}

}  // namespace velmor::base

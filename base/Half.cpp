/*
 * Converts between 16-bit floats and wider types by rearranging the bit fields, and finds short
 * decimal digits for a value. Both public constructors round through AusDouble, while ZuFloat is
 * exact. KuerzesteZiffern uses both directions to test whether a candidate text reads back to the
 * same bits.
 */
#include "base/Half.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

namespace velmor::base {

std::uint16_t Half::AusDouble(double wert) noexcept {
  const std::uint64_t x = std::bit_cast<std::uint64_t>(wert);
  const auto vorzeichen = static_cast<std::uint16_t>((x >> 48) & 0x8000);
  const int e = static_cast<int>((x >> 52) & 0x7FF);
  std::uint64_t m = x & ((std::uint64_t{1} << 52) - 1);
  // Setting 0x0200 keeps a NaN from turning into infinity when its upper mantissa bits are zero.
  if (e == 0x7FF)
    return static_cast<std::uint16_t>(vorzeichen | 0x7C00 | (m ? 0x0200 | (m >> 42) : 0));
  // Swaps the exponent bias 1023 for 15: 1.0 has e = 1023, hence exp = 15 and the bits 0x3C00.
  const int exp = e - 1023 + 15;
  if (exp >= 0x1F)
    return static_cast<std::uint16_t>(vorzeichen | 0x7C00);
  if (exp <= 0) {
    // Below 2^-25, half the smallest subnormal, everything rounds to a signed zero.
    if (exp < -10)
      return vorzeichen;
    // Subnormals have no implicit leading one, so it is made explicit and shifted along: 2^-15 has
    // exp 0, shift 43 and h = 512, in units of 2^-24.
    m |= std::uint64_t{1} << 52;
    const int schub = 43 - exp;
    std::uint64_t h = m >> schub;
    const std::uint64_t rest = m & ((std::uint64_t{1} << schub) - 1);
    const std::uint64_t mitte = std::uint64_t{1} << (schub - 1);
    if (rest > mitte || (rest == mitte && (h & 1)))
      ++h;
    return static_cast<std::uint16_t>(vorzeichen | h);
  }
  std::uint32_t h = (static_cast<std::uint32_t>(exp) << 10) | static_cast<std::uint32_t>(m >> 42);
  const std::uint64_t rest = m & ((std::uint64_t{1} << 42) - 1);
  const std::uint64_t mitte = std::uint64_t{1} << 41;
  // Example: 65520 lies midway above 65504; h is odd, so it rounds up to 0x7C00, infinity.
  if (rest > mitte || (rest == mitte && (h & 1)))
    ++h;  // ein Übertrag in den Exponenten ist richtig, bis hin zu unendlich
  return static_cast<std::uint16_t>(vorzeichen | h);
}

float Half::ZuFloat() const noexcept {
  const std::uint32_t vorzeichen = static_cast<std::uint32_t>(bits_ & 0x8000) << 16;
  const std::uint32_t e = (bits_ >> 10) & 0x1F;
  const std::uint32_t m = bits_ & 0x3FF;
  if (e == 0) {
    const float betrag = std::ldexp(static_cast<float>(m), -24);
    return vorzeichen ? -betrag : betrag;
  }
  if (e == 0x1F)
    return std::bit_cast<float>(vorzeichen | 0x7F800000u | (m << 13));
  return std::bit_cast<float>(vorzeichen | ((e - 15 + 127) << 23) | (m << 13));
}

int Half::KuerzesteZiffern(char (&ziffern)[8], int& exponent) const noexcept {
  const double wert = std::fabs(static_cast<double>(ZuFloat()));
  if (wert == 0) {
    ziffern[0] = '0';
    exponent = 0;
    return 1;
  }
  char puffer[32];
  // Tries one more digit each round until the text reads back to the same bits: 65504 fails as 7e4
  // and 6.6e4, but 6.55e4 fits, giving "655" and exponent 4.
  for (int stellen = 1; stellen <= 5; ++stellen) {
    const auto r =
        std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::scientific, stellen - 1);
    double zurueck = 0;
    std::from_chars(puffer, r.ptr, zurueck);
    if (Half(zurueck).bits_ == (bits_ & 0x7FFF) || stellen == 5) {
      int n = 0;
      const char* p = puffer;
      for (; p < r.ptr && *p != 'e'; ++p)
        if (*p != '.')
          ziffern[n++] = *p;
      int e = 0;
      // from_chars rejects a leading plus, so it is skipped; a minus is read as part of the
      // number.
      std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), r.ptr, e);
      while (n > 1 && ziffern[n - 1] == '0')
        --n;
      exponent = e;
      return n;
    }
  }
  return 0;
}

}  // namespace velmor::base

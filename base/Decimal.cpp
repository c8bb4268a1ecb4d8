/*
 * Implements a decimal number as a 96-bit magnitude, a count of decimal places and a sign, so the
 * value is betrag_ / 10^skala_. Parsing collects significant digits and a power of ten, then fits
 * them into that form, rounding only decimal places. Output and comparison work on the stored
 * integers, and only ZuDouble goes through floating point. Trailing zeros survive: "1.50" is
 * stored as 150 with scale 2, yet compares equal to 1.5.
 */
#include "base/Decimal.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Fehler.h"

namespace velmor::base {

namespace {

using U128 = unsigned __int128;

constexpr U128 kMaxBetrag = (U128{1} << 96) - 1;

// Fits 128 bits for n up to 38.
U128 Zehnhoch(int n) noexcept {
  U128 p = 1;
  for (int i = 0; i < n; ++i)
    p *= 10;
  return p;
}

// a * 10^n, wenn es in 96 Bit passt.
bool MalZehnhoch(U128& a, int n) noexcept {
  for (int i = 0; i < n; ++i) {
    // Checked before multiplying, so the product cannot exceed the limit. On failure a may already
    // be partly scaled and must be discarded.
    if (a > kMaxBetrag / 10)
      return false;
    a *= 10;
  }
  return a <= kMaxBetrag;
}

}  // namespace

Decimal::Decimal(unsigned __int128 betrag, int skala, bool negativ)
    : betrag_(betrag), skala_(static_cast<std::uint8_t>(skala)), negativ_(negativ && betrag != 0) {
  if (betrag > kMaxBetrag)
    throw ArgumentBereichFehler("betrag", "2^96");
  // Tests the parameter, not skala_: the narrowing to 8 bits would have turned 256 into 0.
  if (skala < 0 || skala > kMaxSkala)
    throw ArgumentBereichFehler("skala", std::to_string(skala));
}

Decimal Decimal::Aus(std::int64_t wert) noexcept {
  Decimal d;
  d.negativ_ = wert < 0;
  // Negating the smallest int64 directly would overflow. Adding 1 first and restoring it in 128
  // bits yields 2^63.
  d.betrag_ = wert < 0 ? U128(-(wert + 1)) + 1 : U128(wert);
  return d;
}

std::optional<Decimal> Decimal::Lies(std::string_view text) noexcept {
  std::size_t p = 0;
  bool negativ = false;
  if (p < text.size() && (text[p] == '-' || text[p] == '+'))
    negativ = text[p++] == '-';
  // Gültige Ziffern ohne führende Nullen; e10 ist die Zehnerpotenz der letzten.
  std::string ziffern;
  std::int64_t e10 = 0;
  bool eine = false;
  for (; p < text.size() && text[p] >= '0' && text[p] <= '9'; ++p) {
    eine = true;
    // Leading zeros are dropped, but the fraction loop still counts them in e10: "0.05" gives the
    // digits "5" and e10 = -2.
    if (!ziffern.empty() || text[p] != '0')
      ziffern.push_back(text[p]);
  }
  if (p < text.size() && text[p] == '.') {
    ++p;
    for (; p < text.size() && text[p] >= '0' && text[p] <= '9'; ++p) {
      eine = true;
      --e10;
      if (!ziffern.empty() || text[p] != '0')
        ziffern.push_back(text[p]);
    }
  }
  if (!eine)
    return std::nullopt;
  if (p < text.size() && (text[p] == 'e' || text[p] == 'E')) {
    ++p;
    bool minus = false;
    if (p < text.size() && (text[p] == '-' || text[p] == '+'))
      minus = text[p++] == '-';
    if (p >= text.size())
      return std::nullopt;
    std::int64_t e = 0;
    // The cap keeps a very long exponent from overflowing; a value that large is already far
    // outside the representable range.
    for (; p < text.size() && text[p] >= '0' && text[p] <= '9'; ++p)
      e = std::min<std::int64_t>(e * 10 + (text[p] - '0'), 1'000'000'000);
    e10 += minus ? -e : e;
  }
  if (p != text.size())
    return std::nullopt;
  Decimal d;
  if (ziffern.empty()) {
    // Zero keeps its decimal places and loses its sign: "-0.00" becomes 0 with scale 2.
    d.skala_ = static_cast<std::uint8_t>(std::clamp<std::int64_t>(-e10, 0, kMaxSkala));
    return d;
  }
  const auto laenge = static_cast<std::int64_t>(ziffern.size());
  if (e10 >= 0) {
    // The largest magnitude has 29 digits. The bound also keeps b and the exponent small enough
    // for the 128-bit arithmetic below.
    if (laenge + e10 > 29)
      return std::nullopt;
    U128 b = 0;
    for (char c : ziffern)
      b = b * 10 + static_cast<unsigned>(c - '0');
    if (!MalZehnhoch(b, static_cast<int>(e10)))
      return std::nullopt;
    d.betrag_ = b;
    d.negativ_ = negativ;
    return d;
  }
  // Nachkommastellen: so wenige Ziffern weglassen, dass Skala und Betrag passen.
  const std::int64_t skala0 = -e10;
  // Smallest number of trailing digits to drop so that the scale is at most kMaxSkala and at most
  // 29 digits remain. The loop drops one more whenever the magnitude is still too large.
  std::int64_t weg = std::max<std::int64_t>({0, skala0 - kMaxSkala, laenge - 29});
  for (;;) {
    // Dropping more than the decimal places would cut into the integer part, so the number is
    // rejected.
    if (weg > skala0)
      return std::nullopt;
    U128 b = 0;
    // Can be negative for tiny values. Then no digit is read, rounding is skipped and the result
    // is zero.
    const std::int64_t behalten = laenge - weg;
    for (std::int64_t i = 0; i < behalten; ++i)
      b = b * 10 + static_cast<unsigned>(ziffern[static_cast<std::size_t>(i)] - '0');
    if (weg > 0 && behalten >= 0) {
      // Zur geraden Ziffer runden: die erste weggelassene Ziffer und ob danach noch etwas kommt.
      const int erste = behalten < laenge ? ziffern[static_cast<std::size_t>(behalten)] - '0' : 0;
      bool danach = false;
      for (std::int64_t i = behalten + 1; i < laenge && !danach; ++i)
        danach = ziffern[static_cast<std::size_t>(i)] != '0';
      // A tie goes to the even digit: a kept 2 followed by exactly 5 stays 2, a kept 3 becomes 4.
      if (erste > 5 || (erste == 5 && (danach || (b & 1))))
        ++b;
    }
    // Twenty-nine nines with 28 decimal places exceed 96 bits. The next round keeps 28 digits,
    // rounds up to 10^28 and lowers the scale to 27. Rounding restarts from the original digits,
    // so no value is rounded twice.
    if (b <= kMaxBetrag) {
      d.betrag_ = b;
      d.skala_ = static_cast<std::uint8_t>(skala0 - weg);
      d.negativ_ = negativ && b != 0;
      return d;
    }
    ++weg;
  }
}

double Decimal::ZuDouble() const noexcept {
  const double w = static_cast<double>(betrag_) / std::pow(10.0, skala_);
  return negativ_ ? -w : w;
}

// Returns the number of characters written, without a terminating zero, or -1 with ziel untouched
// if it is too short.
int Decimal::Schreibe(std::span<char> ziel) const noexcept {
  char ziffern[40];
  int n = 0;
  U128 b = betrag_;
  do {
    ziffern[n++] = static_cast<char>('0' + static_cast<int>(b % 10));
    b /= 10;
  } while (b != 0);
  // Pads until one digit stands before the point: magnitude 5 with scale 2 becomes "0.05".
  while (n <= skala_)
    ziffern[n++] = '0';
  const int laenge = (negativ_ ? 1 : 0) + n + (skala_ > 0 ? 1 : 0);
  if (static_cast<std::size_t>(laenge) > ziel.size())
    return -1;
  int k = 0;
  if (negativ_)
    ziel[static_cast<std::size_t>(k++)] = '-';
  for (int i = n - 1; i >= 0; --i) {
    ziel[static_cast<std::size_t>(k++)] = ziffern[i];
    if (i == skala_ && skala_ > 0)
      ziel[static_cast<std::size_t>(k++)] = '.';
  }
  return k;
}

std::string Decimal::ToString() const {
  // The largest magnitude needs 29 digits, which with sign and point makes 31 characters.
  char puffer[40];
  return std::string(puffer, static_cast<std::size_t>(Schreibe(puffer)));
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) noexcept {
  const bool na = a.negativ_ && a.betrag_ != 0;
  const bool nb = b.negativ_ && b.betrag_ != 0;
  if (a.betrag_ == 0 && b.betrag_ == 0)
    return std::strong_ordering::equal;
  if (na != nb)
    return na ? std::strong_ordering::less : std::strong_ordering::greater;
  // Auf die grössere Skala bringen; 96 Bit mal 10^28 passt in 192 Bit, hier genügt ein Vergleich
  // in zwei Schritten: erst die ganzen Teile, dann die Reste.
  const U128 pa = Zehnhoch(a.skala_), pb = Zehnhoch(b.skala_);
  const U128 ga = a.betrag_ / pa, gb = b.betrag_ / pb;
  std::strong_ordering betrag = ga <=> gb;
  if (betrag == 0) {
    // Reste als Brüche ra/pa und rb/pb vergleichen: ra * pb gegen rb * pa; beide unter 10^56,
    // also schrittweise über die Nachkommaziffern.
    U128 ra = a.betrag_ % pa, rb = b.betrag_ % pb;
    U128 qa = pa, qb = pb;
    betrag = std::strong_ordering::equal;
    // Each round takes the next decimal digit from both remainders; the first difference decides.
    // For 1.5 and 1.25 the remainders 5 and 25 give the digits 5 and 2, so 1.5 is greater. A side
    // whose places are used up supplies zeros.
    for (int i = 0; i < 29 && (ra != 0 || rb != 0); ++i) {
      qa /= 10;
      qb /= 10;
      const U128 za = qa ? ra / qa : 0, zb = qb ? rb / qb : 0;
      if (za != zb) {
        betrag = za <=> zb;
        break;
      }
      if (qa)
        ra %= qa;
      else
        ra = 0;
      if (qb)
        rb %= qb;
      else
        rb = 0;
    }
  }
  // For two negative numbers the larger magnitude is the smaller value, so the order is reversed.
  return na ? 0 <=> betrag : betrag;
}

}  // namespace velmor::base

#include "base/Punycode.h"

#include <cstdint>
#include <limits>

#include "base/Unicode.h"
#include "base/Utf.h"

namespace velmor::base {

namespace {

// Die Parameter von RFC 3492, Abschnitt 5.
constexpr std::uint32_t kBasis = 36, kTMin = 1, kTMax = 26, kSkew = 38, kDamp = 700, kStartBias = 72,
                        kStartN = 128;
constexpr std::size_t kMaxMarke = 63;

char Ziffer(std::uint32_t d) noexcept {
  return static_cast<char>(d < 26 ? 'a' + d : '0' + (d - 26));
}

std::uint32_t Anpassen(std::uint32_t delta, std::uint32_t zahl, bool erstes) noexcept {
  delta = erstes ? delta / kDamp : delta / 2;
  delta += delta / zahl;
  std::uint32_t k = 0;
  while (delta > ((kBasis - kTMin) * kTMax) / 2) {
    delta /= kBasis - kTMin;
    k += kBasis;
  }
  return k + (kBasis - kTMin + 1) * delta / (delta + kSkew);
}

}  // namespace

std::optional<std::string> PunycodeKodiere(std::u32string_view eingabe) {
  constexpr std::uint32_t kMax = std::numeric_limits<std::uint32_t>::max();
  std::string aus;
  for (const char32_t c : eingabe)
    if (c < 0x80)
      aus += static_cast<char>(c);
  const auto basis = static_cast<std::uint32_t>(aus.size());
  std::uint32_t h = basis;
  if (basis > 0)
    aus += '-';
  std::uint32_t n = kStartN, delta = 0, bias = kStartBias;
  const auto laenge = static_cast<std::uint32_t>(eingabe.size());
  while (h < laenge) {
    std::uint32_t m = kMax;
    for (const char32_t c : eingabe)
      if (c >= n && c < m)
        m = c;
    if (m - n > (kMax - delta) / (h + 1))
      return std::nullopt;
    delta += (m - n) * (h + 1);
    n = m;
    for (const char32_t c : eingabe) {
      if (c < n && ++delta == 0)
        return std::nullopt;
      if (c != n)
        continue;
      std::uint32_t q = delta;
      for (std::uint32_t k = kBasis;; k += kBasis) {
        const std::uint32_t t = k <= bias ? kTMin : k >= bias + kTMax ? kTMax : k - bias;
        if (q < t)
          break;
        aus += Ziffer(t + (q - t) % (kBasis - t));
        q = (q - t) / (kBasis - t);
      }
      aus += Ziffer(q);
      bias = Anpassen(delta, h + 1, h == basis);
      delta = 0;
      ++h;
    }
    ++delta;
    ++n;
  }
  return aus;
}

std::optional<std::string> IdnaAscii(std::string_view name) {
  if (!IstGueltigesUtf8(name))
    return std::nullopt;
  std::string aus;
  std::size_t anfang = 0;
  while (anfang <= name.size()) {
    std::size_t ende = name.find('.', anfang);
    if (ende == std::string_view::npos)
      ende = name.size();
    const std::string_view marke = name.substr(anfang, ende - anfang);
    const bool letzte = ende == name.size();
    if (marke.empty() && !(letzte && anfang > 0))
      return std::nullopt;
    std::u32string punkte;
    bool ascii = true;
    for (std::size_t i = 0; i < marke.size();) {
      const char32_t cp = KleinEinfach(LiesCodepunkt(marke, i));
      ascii = ascii && cp < 0x80;
      punkte += cp;
    }
    std::string teil;
    if (ascii) {
      for (const char32_t c : punkte)
        teil += static_cast<char>(c);
    } else {
      const auto kodiert = PunycodeKodiere(punkte);
      if (!kodiert)
        return std::nullopt;
      teil = "xn--" + *kodiert;
    }
    if (teil.size() > kMaxMarke)
      return std::nullopt;
    aus += teil;
    if (letzte)
      break;
    aus += '.';
    anfang = ende + 1;
  }
  return aus;
}

}  // namespace velmor::base

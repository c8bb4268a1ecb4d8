/*
 * Decides for each codepoint of a text whether a line must, may or must not break after it.
 * Bestimme walks the text once and gives Regel the previous, current and next codepoint, while
 * pairs of ASCII characters without a leading CR or LF take a shortcut over property bits that
 * AsciiArten fills from the same predicates. Both ways have to agree, so a change to the order of
 * tests in Regel needs the same change in the shortcut.
 */
#include "text/Zeilenumbruch.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "base/Fehler.h"
#include "base/Unicode.h"

namespace velmor::text {

namespace {

// Keeps surrogates, values above U+10FFFF and negative ones, such as the -1 for a missing
// predecessor, away from the char32_t lookups.
bool IstSkalar(std::int32_t c) noexcept {
  return c >= 0 && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

// The search is binary, so a list must stay in ascending order or entries will be missed.
template <std::size_t N>
bool InListe(const std::int32_t (&liste)[N], std::int32_t c) noexcept {
  return std::binary_search(std::begin(liste), std::end(liste), c);
}

}  // namespace

bool Zeilenumbruch::IstLeerraum(std::int32_t c) noexcept {
  // The gap at U+2007 is deliberate in effect: it is a no-break space and, like U+00A0 and U+202F,
  // does not count here as a place to break.
  return c == 0x09 || c == 0x20 || c == 0x1680 || (c >= 0x2000 && c <= 0x2006) ||
         (c >= 0x2008 && c <= 0x200A) || c == 0x205F || c == 0x3000;
}

bool Zeilenumbruch::IstHarterUmbruch(std::int32_t c) noexcept {
  return c == 0x0A || c == 0x0D || c == 0x2028 || c == 0x2029;
}

bool Zeilenumbruch::IstBuchstabe(std::int32_t c) noexcept {
  return IstSkalar(c) && base::IstBuchstabe(static_cast<char32_t>(c));
}

bool Zeilenumbruch::IstKombinierend(std::int32_t c) noexcept {
  // The emoji skin tone modifiers have category Sk, so the category test below would not keep them
  // with their base.
  if (c >= 0x1F3FB && c <= 0x1F3FF)
    return true;
  if (!IstSkalar(c))
    return false;
  const auto k = base::KategorieVon(static_cast<char32_t>(c));
  return k == base::Allgemeinkategorie::Mn || k == base::Allgemeinkategorie::Mc ||
         k == base::Allgemeinkategorie::Me;
}

bool Zeilenumbruch::IstSchliessend(std::int32_t c) noexcept {
  static constexpr std::int32_t kListe[] = {
      0x0021, 0x0029, 0x002C, 0x002E, 0x003A, 0x003B, 0x003F, 0x005D, 0x007D, 0x2019, 0x201D,
      0x203A, 0x3001, 0x3002, 0x3009, 0x300B, 0x300D, 0x300F, 0x3011, 0x3015, 0x3017, 0x3019,
      0x301B, 0xFF01, 0xFF09, 0xFF0C, 0xFF0E, 0xFF1A, 0xFF1B, 0xFF1F, 0xFF3D, 0xFF5D, 0xFF63};
  return InListe(kListe, c);
}

bool Zeilenumbruch::IstOeffnend(std::int32_t c) noexcept {
  static constexpr std::int32_t kListe[] = {0x0028, 0x005B, 0x007B, 0x00A1, 0x00BF, 0x2018, 0x201C, 0x201E,
                                            0x2039, 0x3008, 0x300A, 0x300C, 0x300E, 0x3010, 0x3014, 0x3016,
                                            0x3018, 0x301A, 0xFF08, 0xFF3B, 0xFF5B, 0xFF62};
  return InListe(kListe, c);
}

bool Zeilenumbruch::IstIdeogramm(std::int32_t c) noexcept {
  return (c >= 0x2E80 && c <= 0x2FFF) || (c >= 0x3040 && c <= 0x31FF) || (c >= 0x3400 && c <= 0x4DBF) ||
         (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF66 && c <= 0xFF9F) || (c >= 0x20000 && c <= 0x3FFFF);
}

Umbruch Zeilenumbruch::Regel(std::int32_t vorher, std::int32_t aktuell, std::int32_t naechster) noexcept {
  // In CR LF the break falls after the LF, so the pair ends one line, not two.
  if (aktuell == 0x0D)
    return naechster == 0x0A ? Umbruch::Keiner : Umbruch::Pflicht;
  if (aktuell == 0x0A || aktuell == 0x2028 || aktuell == 0x2029)
    return Umbruch::Pflicht;
  constexpr std::int32_t kZwj = 0x200D;
  // These bans come before the permissions below and win over them: for "a", two spaces and "b"
  // the results are Keiner, Keiner, Erlaubt, so the break falls after the last space.
  if (IstHarterUmbruch(naechster) || IstKombinierend(naechster) || aktuell == kZwj || naechster == kZwj ||
      IstSchliessend(naechster) || IstLeerraum(naechster) || IstOeffnend(aktuell))
    return Umbruch::Keiner;
  // A dash permits a break only between two letters, so "3-4" stays whole.
  const bool strich = aktuell == 0x2D || aktuell == 0x2010 || aktuell == 0x2013;
  if (IstLeerraum(aktuell) || aktuell == 0x200B || aktuell == 0x00AD ||
      (strich && IstBuchstabe(vorher) && IstBuchstabe(naechster)) || IstIdeogramm(aktuell) ||
      IstIdeogramm(naechster))
    return Umbruch::Erlaubt;
  return Umbruch::Keiner;
}

namespace {

// Die Eigenschaften der ASCII-Zeichen, die Regel fragt, einmal aus den Prüfungen selbst.
enum AsciiArt : std::uint8_t {
  kLeer = 1,
  kHart = 2,
  kSchliessend = 4,
  kOeffnend = 8,
  kBuchstabe = 16,
  kStrich = 32,
};

const std::array<std::uint8_t, 128>& AsciiArten() {
  static const std::array<std::uint8_t, 128> arten = [] {
    std::array<std::uint8_t, 128> a{};
    for (std::int32_t c = 0; c < 128; ++c)
      a[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(
          (Zeilenumbruch::IstLeerraum(c) ? kLeer : 0) | (Zeilenumbruch::IstHarterUmbruch(c) ? kHart : 0) |
          (Zeilenumbruch::IstSchliessend(c) ? kSchliessend : 0) |
          (Zeilenumbruch::IstOeffnend(c) ? kOeffnend : 0) |
          (Zeilenumbruch::IstBuchstabe(c) ? kBuchstabe : 0) | (c == 0x2D ? kStrich : 0));
    return a;
  }();
  return arten;
}

}  // namespace

void Zeilenumbruch::Bestimme(std::span<const std::int32_t> cp, std::span<Umbruch> nach) {
  if (nach.size() < cp.size())
    throw base::ArgumentFehler("Der Ergebnispuffer ist kürzer als der Text.", "nach");
  const std::size_t n = cp.size();
  if (n == 0)
    return;
  // Zwischen zwei ASCII-Zeichen die Regel über ihre Eigenschaften: keine ASCII-Marke, kein
  // Verbinder, kein Ideogramm; nur der Bindestrich fragt den Buchstaben davor.
  const std::array<std::uint8_t, 128>& arten = AsciiArten();
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const std::int32_t a = cp[i], b = cp[i + 1];
    // The unsigned cast also sends negative values to Regel; CR and LF go there because the
    // shortcut never yields Pflicht.
    if (static_cast<std::uint32_t>(a) >= 128 || static_cast<std::uint32_t>(b) >= 128 || a == 0x0D ||
        a == 0x0A) {
      nach[i] = Regel(i == 0 ? -1 : cp[i - 1], a, b);
      continue;
    }
    const std::uint8_t x = arten[static_cast<std::size_t>(a)], y = arten[static_cast<std::size_t>(b)];
    // Same order as in Regel: bans first, then the space, then the hyphen.
    if ((y & (kHart | kSchliessend | kLeer)) || (x & kOeffnend))
      nach[i] = Umbruch::Keiner;
    else if (x & kLeer)
      nach[i] = Umbruch::Erlaubt;
    else if ((x & kStrich) && (y & kBuchstabe))
      nach[i] = i > 0 && IstBuchstabe(cp[i - 1]) ? Umbruch::Erlaubt : Umbruch::Keiner;
    else
      nach[i] = Umbruch::Keiner;
  }
  // The last codepoint has no successor, so the loop leaves it out; entries of nach beyond n stay
  // untouched.
  nach[n - 1] = Umbruch::Pflicht;
}

}  // namespace velmor::text

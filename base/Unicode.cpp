/*
 * Answers questions about code points by range checks on their general category, and maps the case
 * of UTF-8 strings one code point at a time. The categories and single-character mappings come
 * from the generated tables.
 */
#include "base/Unicode.h"

#include "base/Utf.h"

#include <array>

// Die tabellengestützten Abfragen (KategorieVon, IstLeerraum, die einfachen Fallabbildungen je
// Codepunkt, UnicodeVersion) stehen in der erzeugten UnicodeTabellen.cpp.

namespace velmor::base {

namespace {

using K = Allgemeinkategorie;

// Indexed by the enum's value, so the order must match Allgemeinkategorie exactly.
constexpr std::array<std::string_view, kAnzahlAllgemeinkategorien> kKuerzel = {
    "Cn", "Lu", "Ll", "Lt", "Lm", "Lo", "Mn", "Mc", "Me", "Nd", "Nl", "No", "Pc", "Pd", "Ps",
    "Pe", "Pi", "Pf", "Po", "Sm", "Sc", "Sk", "So", "Zs", "Zl", "Zp", "Cc", "Cf", "Cs", "Co",
};

// Relies on related categories being neighbours in the enum: Lu to Lo are 1 to 5.
bool Zwischen(K k, K erste, K letzte) noexcept {
  return k >= erste && k <= letzte;
}

template <typename Abbildung>
std::string BildeAb(std::string_view text, Abbildung abbildung) {
  std::string ergebnis;
  ergebnis.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    // LiesCodepunkt moves pos past what it read, which is what ends the loop.
    const char32_t ziel = abbildung(LiesCodepunkt(text, pos));
    if (ziel < 0x80) {
      ergebnis.push_back(static_cast<char>(ziel));
    } else {
      HaengeUtf8An(ergebnis, ziel);
    }
  }
  return ergebnis;
}

}  // namespace

std::string_view Kuerzel(Allgemeinkategorie kategorie) noexcept {
  const auto i = static_cast<std::size_t>(kategorie);
  return i < kKuerzel.size() ? kKuerzel[i] : std::string_view("??");
}

bool IstBuchstabe(char32_t cp) noexcept {
  return Zwischen(KategorieVon(cp), K::Lu, K::Lo);
}

bool IstZiffer(char32_t cp) noexcept {
  return KategorieVon(cp) == K::Nd;
}

bool IstMarke(char32_t cp) noexcept {
  return Zwischen(KategorieVon(cp), K::Mn, K::Me);
}

bool IstSatzzeichen(char32_t cp) noexcept {
  return Zwischen(KategorieVon(cp), K::Pc, K::Po);
}

bool IstZugewiesen(char32_t cp) noexcept {
  return KategorieVon(cp) != K::Cn;
}

std::string KleinEinfach(std::string_view text) {
  // The lambda picks the char32_t overload; the bare name would be ambiguous.
  return BildeAb(text, [](char32_t cp) { return KleinEinfach(cp); });
}

std::string GrossEinfach(std::string_view text) {
  return BildeAb(text, [](char32_t cp) { return GrossEinfach(cp); });
}

}  // namespace velmor::base

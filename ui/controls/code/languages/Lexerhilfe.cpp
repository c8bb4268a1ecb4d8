/*
 * Holds the scanning primitives and word sets that the language tokenizers build on. The end
 * finders take a line and a start index and return the index behind the construct, so a caller can
 * colour the range and carry on from there. The word sets hash and compare through one folding
 * function, which keeps lookups consistent whether or not case counts.
 */
#include "ui/controls/code/languages/Lexerhilfe.h"

#include <algorithm>

#include "base/Unicode.h"

namespace velmor::ui {

namespace {
// Folds one unit to one unit, so a word never changes its length. Surrogates stay as they are,
// since half a pair is no character of its own.
char16_t Gefaltet(char16_t c, Textvergleich v) noexcept {
  if (v == Textvergleich::Ordinal || (c >= 0xD800 && c <= 0xDFFF))
    return c;
  // Wörter im Quelltext sind fast immer ASCII: ohne die Tafeln.
  if (c < 0x80)
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 0x20) : c;
  const char32_t k = base::KleinEinfach(c);
  // A lower-case form that does not fit into one unit is dropped in favour of the original.
  return k <= 0xFFFF ? static_cast<char16_t>(k) : c;
}
}  // namespace

// Must fold exactly as WortGleich does: words that compare equal have to hash equal, or the set
// misses them. Both objects of a set therefore need the same Vergleich.
std::size_t WortHash::operator()(std::u16string_view w) const noexcept {
  std::size_t h = 1469598103934665603ull;
  for (const char16_t c : w)
    h = (h ^ Gefaltet(c, Vergleich)) * 1099511628211ull;
  return h;
}

bool WortGleich::operator()(std::u16string_view a, std::u16string_view b) const noexcept {
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Gefaltet(a[i], Vergleich) != Gefaltet(b[i], Vergleich))
      return false;
  return true;
}

bool Lexerhilfe::LeerraumAusserhalbAscii(char16_t c) noexcept {
  return base::IstLeerraum(c);
}
bool Lexerhilfe::BuchstabeAusserhalbAscii(char16_t c) noexcept {
  return !(c >= 0xD800 && c <= 0xDFFF) && base::IstBuchstabe(c);
}
bool Lexerhilfe::ZifferAusserhalbAscii(char16_t c) noexcept {
  return !(c >= 0xD800 && c <= 0xDFFF) && base::IstZiffer(c);
}
bool Lexerhilfe::IstHexZiffer(char16_t c) noexcept {
  return IstAsciiZiffer(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

std::size_t Lexerhilfe::BisEnde(std::u16string_view zeile, std::size_t start, std::u16string_view ende,
                                bool& gefunden, Textvergleich vergleich) {
  gefunden = false;
  if (start >= zeile.size())
    return zeile.size();
  const WortGleich gleich{vergleich};
  for (std::size_t i = start; i + ende.size() <= zeile.size(); ++i) {
    if (gleich(zeile.substr(i, ende.size()), ende)) {
      gefunden = true;
      return i + ende.size();
    }
  }
  return zeile.size();
}

std::size_t Lexerhilfe::StringEnde(std::u16string_view zeile, std::size_t start,
                                   char16_t anfuehrer) noexcept {
  std::size_t i = start;
  while (i < zeile.size()) {
    // The backslash takes the next unit with it, whatever it is. A backslash that ends the line
    // protects nothing and is passed as an ordinary unit.
    if (zeile[i] == u'\\' && i + 1 < zeile.size()) {
      i += 2;
      continue;
    }
    if (zeile[i] == anfuehrer)
      return i + 1;
    ++i;
  }
  return zeile.size();
}

std::size_t Lexerhilfe::Zahl(std::u16string_view zeile, std::size_t start,
                             std::u16string_view suffixe) noexcept {
  const std::size_t n = zeile.size();
  std::size_t i = start;
  auto ist = [&](std::size_t j, auto pruefe) { return j < n && pruefe(zeile[j]); };
  const auto ziffer = [](char16_t c) { return IstAsciiZiffer(c); };
  const auto zifferOderStrich = [](char16_t c) { return IstAsciiZiffer(c) || c == u'_'; };
  // The three prefixes share one loop over hex digits and underscores, so "0b1F" is taken whole,
  // and a bare "0x" ends at 2.
  if (i + 1 < n && zeile[i] == u'0' &&
      std::u16string_view(u"bBoOxX").find(zeile[i + 1]) != std::u16string_view::npos) {
    i += 2;
    while (ist(i, [](char16_t c) { return IstHexZiffer(c) || c == u'_'; }))
      ++i;
  } else {
    while (ist(i, zifferOderStrich))
      ++i;
    // The point counts only with a digit behind it: "1..5" ends at 1, which leaves range operators
    // and member access alone.
    if (i < n && zeile[i] == u'.' && ist(i + 1, ziffer)) {
      ++i;
      while (ist(i, zifferOderStrich))
        ++i;
    }
    if (i < n && (zeile[i] == u'e' || zeile[i] == u'E') &&
        ist(i + 1, [](char16_t c) { return IstAsciiZiffer(c) || c == u'+' || c == u'-'; })) {
      ++i;
      // Reading zeile[i] is in bounds here because the condition above has already checked that
      // this index exists.
      if (zeile[i] == u'+' || zeile[i] == u'-')
        ++i;
      while (ist(i, ziffer))
        ++i;
    }
  }
  while (i < n && suffixe.find(zeile[i]) != std::u16string_view::npos)
    ++i;
  return i;
}

std::size_t Lexerhilfe::WortEnde(std::u16string_view zeile, std::size_t start,
                                 std::u16string_view zusatz) noexcept {
  // When the first unit is no word character the result is start itself, so a caller that needs
  // progress has to test that unit first.
  if (start >= zeile.size())
    return zeile.size();
  std::size_t i = start;
  while (i < zeile.size() && (IstBuchstabe(zeile[i]) || IstZiffer(zeile[i]) || zeile[i] == u'_' ||
                              zusatz.find(zeile[i]) != std::u16string_view::npos))
    ++i;
  return i;
}

bool Lexerhilfe::VorKlammer(std::u16string_view zeile, std::size_t stelle) noexcept {
  std::size_t i = stelle;
  while (i < zeile.size() && IstLeerraum(zeile[i]))
    ++i;
  return i < zeile.size() && zeile[i] == u'(';
}

Wortmenge Lexerhilfe::Menge(std::u16string_view woerter, Textvergleich vergleich) {
  Wortmenge menge(16, WortHash{vergleich}, WortGleich{vergleich});
  std::size_t i = 0;
  while (i <= woerter.size()) {
    // Without a further blank the search gives npos, which is cut to the text length, so the last
    // word is included; i then moves past the length and ends the loop.
    const std::size_t leer = std::min(woerter.find(u' ', i), woerter.size());
    if (leer > i)
      menge.emplace(woerter.substr(i, leer - i));
    i = leer + 1;
  }
  return menge;
}

// The views point into the text passed in, which has to outlive the list; Menge, by contrast,
// stores copies.
std::vector<std::u16string_view> Lexerhilfe::Woerter(std::u16string_view woerter) {
  std::vector<std::u16string_view> liste;
  std::size_t i = 0;
  while (i <= woerter.size()) {
    const std::size_t leer = std::min(woerter.find(u' ', i), woerter.size());
    if (leer > i)
      liste.push_back(woerter.substr(i, leer - i));
    i = leer + 1;
  }
  return liste;
}

}  // namespace velmor::ui

/*
 * Finds the borders between grapheme clusters in a single forward pass. GraphemTrenner keeps a
 * small state about the code points already seen, and Trennt decides from it and the next code
 * point's properties. Both GraphemLaenge overloads share Laenge and differ only in how they decode
 * a code point.
 */
#include "base/Graphem.h"

#include "base/Utf.h"

namespace velmor::base {

namespace {

constexpr bool IstSteuerung(GraphemKlasse k) noexcept {
  return k == GraphemKlasse::Control || k == GraphemKlasse::CR || k == GraphemKlasse::LF;
}

// Die Regeln in der Reihenfolge von UAX #29; die erste, die greift, entscheidet.
bool Trennt(GraphemKlasse vorige, GraphemEigenschaften e, bool ungeradeRi, std::uint8_t emoji,
            std::uint8_t verbund) noexcept {
  using K = GraphemKlasse;
  const K k = e.klasse;
  if (vorige == K::CR && k == K::LF)
    return false;
  // Must follow the CR LF test, which is the one exception, and precede the joining rules below: a
  // mark after a line feed starts its own cluster.
  if (IstSteuerung(vorige) || IstSteuerung(k))
    return true;
  if (vorige == K::L && (k == K::L || k == K::V || k == K::LV || k == K::LVT))
    return false;
  if ((vorige == K::LV || vorige == K::V) && (k == K::V || k == K::T))
    return false;
  if ((vorige == K::LVT || vorige == K::T) && k == K::T)
    return false;
  if (k == K::Extend || k == K::ZWJ || k == K::SpacingMark || vorige == K::Prepend)
    return false;
  if (verbund == 2 && e.verbund == VerbundKlasse::Consonant)
    return false;
  if (emoji == 2 && e.piktogramm)
    return false;
  // Joins regional indicators in pairs: of four in a row, the third finds an even count before it
  // and starts a new cluster.
  if (vorige == K::Regional_Indicator && k == K::Regional_Indicator && ungeradeRi)
    return false;
  return true;
}

// Ein Codepunkt aus UTF-16 ab pos; ein einzelnes Surrogat ist U+FFFD und eine Einheit lang.
char32_t LiesUtf16(std::u16string_view text, std::size_t& pos) noexcept {
  const char16_t a = text[pos++];
  if (a >= 0xD800 && a <= 0xDBFF && pos < text.size()) {
    const char16_t b = text[pos];
    if (b >= 0xDC00 && b <= 0xDFFF) {
      ++pos;
      // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      return 0x10000 + ((char32_t(a) - 0xD800) << 10) + (char32_t(b) - 0xDC00);
    }
  }
  if (a >= 0xD800 && a <= 0xDFFF)
    return kErsatzzeichen;
  return a;
}

// Feeds code points to a fresh GraphemTrenner until it reports the next border. The first answer
// is ignored, as it is true by definition.
template <class Text, class Lies>
std::size_t Laenge(Text text, std::size_t ab, Lies lies) noexcept {
  if (ab >= text.size())
    return 0;
  GraphemTrenner trenner;
  std::size_t pos = ab;
  trenner.TrenntVor(lies(text, pos));
  while (pos < text.size()) {
    // Decoding advances a copy, so the code point that opens the next cluster is not counted: "e",
    // U+0301, "x" gives 2 units in UTF-16 and 3 bytes in UTF-8.
    std::size_t weiter = pos;
    if (trenner.TrenntVor(lies(text, weiter)))
      break;
    pos = weiter;
  }
  return pos - ab;
}

}  // namespace

// The subtraction is unsigned: values below 0x20 wrap to huge numbers, so one comparison selects
// exactly 0x20 to 0x7E.
bool GraphemTrenner::TrenntVor(char32_t cp) noexcept {
  using K = GraphemKlasse;
  // Druckbares ASCII ist Other, ohne Verbund und kein Piktogramm: davor trennt nur ein Prepend
  // nicht, und danach steht der Zustand eines Other.
  if (cp - 0x20 < 0x5F) {
    const bool trennt = erster_ || vorige_ != K::Prepend;
    ungeradeRi_ = false;
    emoji_ = 0;
    verbund_ = 0;
    vorige_ = K::Other;
    erster_ = false;
    return trennt;
  }
  const GraphemEigenschaften e = GraphemEigenschaftenVon(cp);
  // Has to run before the updates below, because the rules need the state as it was before cp.
  const bool trennt = erster_ || Trennt(vorige_, e, ungeradeRi_, emoji_, verbund_);

  ungeradeRi_ = e.klasse == K::Regional_Indicator && !ungeradeRi_;
  // Pictograph, ZWJ, pictograph runs through 1, 2 and back to 1, so longer chains stay joined as
  // well.
  if (e.piktogramm)
    emoji_ = 1;
  else if (emoji_ == 1 && e.klasse == K::Extend)
    emoji_ = 1;
  else if (emoji_ == 1 && e.klasse == K::ZWJ)
    emoji_ = 2;
  else
    emoji_ = 0;
  if (e.verbund == VerbundKlasse::Consonant)
    verbund_ = 1;
  else if (verbund_ != 0 && e.verbund == VerbundKlasse::Linker)
    verbund_ = 2;
  else if (verbund_ == 0 || e.verbund != VerbundKlasse::Extend)
    verbund_ = 0;
  vorige_ = e.klasse;
  erster_ = false;
  return trennt;
}

std::size_t GraphemLaenge(std::u16string_view text, std::size_t ab) noexcept {
  return Laenge(text, ab, LiesUtf16);
}

std::size_t GraphemLaenge(std::string_view text, std::size_t ab) noexcept {
  return Laenge(text, ab, [](std::string_view t, std::size_t& pos) { return LiesCodepunkt(t, pos); });
}

}  // namespace velmor::base

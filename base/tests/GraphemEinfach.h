/*
 * Decides for one code point at a time whether a grapheme boundary lies before it. TrenntVor first
 * asks Trennt, which sees only the state left by the preceding code points, and then updates that
 * state. Each text therefore needs a fresh object and its code points in order.
 */
#pragma once

// Der Graphemtrenner in seiner einfachen Form, als Massstab für Vergleichstests: jeder Codepunkt
// über seine Eigenschaften und die Regeln in der Reihenfolge von UAX #29.

#include "base/Graphem.h"

namespace velmor::base::test {

class GraphemTrennerEinfach {
 public:
  bool TrenntVor(char32_t cp) noexcept {
    using K = GraphemKlasse;
    const GraphemEigenschaften e = GraphemEigenschaftenVon(cp);
    const bool trennt = erster_ || Trennt(e);
    // True after an odd run of indicators. For three in a row it becomes true, false, true, so the
    // second joins the first and the third starts a new pair.
    ungeradeRi_ = e.klasse == K::Regional_Indicator && !ungeradeRi_;
    if (e.piktogramm)
      emoji_ = 1;
    else if (emoji_ == 1 && e.klasse == K::Extend)
      emoji_ = 1;
    else if (emoji_ == 1 && e.klasse == K::ZWJ)
      emoji_ = 2;
    else
      emoji_ = 0;
    // 1 means a consonant was seen, 2 that a linker followed; Extend keeps either value. U+0915
    // U+094D U+0937 gives 1, then 2, so the last consonant does not break.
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

 private:
  static bool IstSteuerung(GraphemKlasse k) noexcept {
    return k == GraphemKlasse::Control || k == GraphemKlasse::CR || k == GraphemKlasse::LF;
  }

  bool Trennt(GraphemEigenschaften e) const noexcept {
    using K = GraphemKlasse;
    const K k = e.klasse;
    // Must come before the control check, which would split CR LF.
    if (vorige_ == K::CR && k == K::LF)
      return false;
    if (IstSteuerung(vorige_) || IstSteuerung(k))
      return true;
    if (vorige_ == K::L && (k == K::L || k == K::V || k == K::LV || k == K::LVT))
      return false;
    if ((vorige_ == K::LV || vorige_ == K::V) && (k == K::V || k == K::T))
      return false;
    if ((vorige_ == K::LVT || vorige_ == K::T) && k == K::T)
      return false;
    if (k == K::Extend || k == K::ZWJ || k == K::SpacingMark || vorige_ == K::Prepend)
      return false;
    if (verbund_ == 2 && e.verbund == VerbundKlasse::Consonant)
      return false;
    if (emoji_ == 2 && e.piktogramm)
      return false;
    if (vorige_ == K::Regional_Indicator && k == K::Regional_Indicator && ungeradeRi_)
      return false;
    return true;
  }

  GraphemKlasse vorige_ = GraphemKlasse::Other;
  bool erster_ = true;
  bool ungeradeRi_ = false;
  std::uint8_t emoji_ = 0;
  std::uint8_t verbund_ = 0;
};

}  // namespace velmor::base::test

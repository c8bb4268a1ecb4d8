// Füttert die Unterschneidung: GPOS und kern aus einer Eingabe (getrennt durch "|TEIL|"). Build
// wirft nie, und Between und MeasureText beantworten jedes Paar.

#include <cstdint>

#include "fonts/GlyphKerning.h"
#include "fuzz/FontFuzzHilfe.h"

using namespace velmor::fonts;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  const auto teile = fuzz::Teile(daten, groesse, 2);
  const auto schrift = TrueTypeFont::Parse(fuzz::SchriftUm({{"GPOS", teile[0]}, {"kern", teile[1]}}, 64));
  const GlyphKerning* kerning = schrift->Kerning();
  fuzz::Pruefe(!kerning || kerning->HasAny());
  if (kerning)
    for (int a = -1; a < 40; ++a)
      for (int b = -1; b < 40; ++b) {
        const int wert = kerning->Between(a, b);
        fuzz::Pruefe(wert >= -32768 && wert <= 32767);
      }
  schrift->MeasureText(u"AVAWa\U0001F600", 12);
  return 0;
}

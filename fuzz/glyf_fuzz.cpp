// Füttert den glyf-Leser: das erste Byte gibt die Zahl der Glyphen (1 bis 8), dann folgen die
// kurzen loca-Einträge, der Rest ist die glyf-Tabelle. Kein Aufruf darf werfen.

#include <cstdint>

#include "fuzz/FontFuzzHilfe.h"

using namespace velmor::fonts;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  if (groesse < 1)
    return 0;
  const int glyphen = daten[0] % 8 + 1;
  const std::size_t locaLaenge = 2 * static_cast<std::size_t>(glyphen + 1);
  if (groesse < 1 + locaLaenge)
    return 0;
  const std::vector<std::uint8_t> loca(daten + 1, daten + 1 + locaLaenge);
  const std::vector<std::uint8_t> glyf(daten + 1 + locaLaenge, daten + groesse);
  const auto schrift = TrueTypeFont::Parse(fuzz::SchriftUm({{"glyf", glyf}, {"loca", loca}}, glyphen));
  fuzz::LiesAlleGlyphen(GlyphBoundsReader::Create(schrift), glyphen);
  for (int g = 0; g < glyphen; ++g)
    schrift->CompositeParts(g);
  return 0;
}

// Füttert die Farbebenen der Version 0: COLR und CPAL aus einer Eingabe (getrennt durch "|TEIL|").
// Nichts wirft, und jede Farbe liegt zwischen 0 und 1.

#include <cstdint>

#include "fonts/ColorFont.h"
#include "fuzz/FontFuzzHilfe.h"

using namespace velmor::fonts;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  const auto teile = fuzz::Teile(daten, groesse, 2);
  const auto schrift = TrueTypeFont::Parse(fuzz::SchriftUm({{"COLR", teile[0]}, {"CPAL", teile[1]}}, 16));
  ColorFont::IsColor(schrift.get());
  for (const auto& palette : ColorFont::Palettes(schrift.get()))
    for (const auto& farbe : palette)
      for (double kanal : farbe)
        fuzz::Pruefe(kanal >= 0 && kanal <= 1);
  for (const auto& [basis, ebenen] : ColorFont::RawLayers(schrift.get()))
    for (const auto& e : ebenen)
      fuzz::Pruefe(e.GlyphId >= 0 && e.GlyphId <= 0xFFFF && e.PaletteIndex >= 0 && e.PaletteIndex <= 0xFFFF);
  return 0;
}

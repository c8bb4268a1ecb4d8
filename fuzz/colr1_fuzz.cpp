// Füttert den Farbgraphen der Version 1 mit seinem Variationsspeicher: COLR, CPAL und ein
// einzelner Speicher aus einer Eingabe (getrennt durch "|TEIL|"). Nur der FormatFehler eines
// unbekannten Speicherformats darf Layers verlassen.

#include <cstdint>
#include <string>

#include "base/Fehler.h"
#include "fonts/ColorFontV1.h"
#include "fonts/TabellenLeser.h"
#include "fuzz/FontFuzzHilfe.h"

using namespace velmor;
using namespace velmor::fonts;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  const auto teile = fuzz::Teile(daten, groesse, 3);
  const auto schrift = TrueTypeFont::Parse(fuzz::SchriftUm({{"COLR", teile[0]}, {"CPAL", teile[1]}}, 40));
  ColorFontV1::IsColorV1(schrift.get());
  const std::vector<double> koordinaten = {0.5, -0.3};
  for (int g = -1; g <= 40; ++g)
    for (const auto& k : {std::vector<double>{}, koordinaten}) {
      try {
        for (const ColorV1Layer& e : ColorFontV1::Layers(schrift.get(), g, g & 1, k))
          fuzz::Pruefe(e.GlyphId >= 0 && e.GlyphId <= 0xFFFF);
      } catch (const base::FormatFehler& f) {
        fuzz::Pruefe(std::string(f.Meldung()).starts_with("ItemVariationStore: unbekanntes Format "));
      }
    }
  try {
    const auto speicher = ItemVariationStore::Parse(teile[2], 0, teile[2].size() > 8 ? 8 : 0);
    for (std::uint32_t i : {0u, 1u, 0x10000u, 0x10001u, 7u, 0xFFFFFFFFu})
      speicher.Delta(i, koordinaten);
  } catch (const base::FormatFehler&) {
  }
  return 0;
}

// Füttert die Farbbitmaps: CBLC, CBDT und sbix aus einer Eingabe (getrennt durch "|TEIL|"). Nichts
// wirft, und ein nicht gefundenes Bild ist ganz leer.

#include <cmath>
#include <cstdint>

#include "fonts/ColorBitmapFont.h"
#include "fuzz/FontFuzzHilfe.h"

using namespace velmor::fonts;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  const auto teile = fuzz::Teile(daten, groesse, 3);
  const auto schrift =
      TrueTypeFont::Parse(fuzz::SchriftUm({{"CBLC", teile[0]}, {"CBDT", teile[1]}, {"sbix", teile[2]}}, 16));
  ColorBitmapFont::IsColorBitmap(schrift.get());
  std::vector<double> groessen = {std::nan(""), 0, 1000};
  for (int g : ColorBitmapFont::StrikePpems(schrift.get()))
    groessen.push_back(g);
  for (int g = -1; g <= 16; ++g)
    for (double groesse : groessen) {
      const GlyphBitmap b = ColorBitmapFont::TryGetGlyphBitmap(schrift.get(), g, groesse);
      fuzz::Pruefe(b.Found || b == GlyphBitmap{});
    }
  return 0;
}

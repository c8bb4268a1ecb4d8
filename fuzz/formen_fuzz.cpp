// Formt fremde Codepunkte mit einer Schrift aus fremden GSUB-, GPOS- und GDEF-Tabellen (getrennt
// durch "|TEIL|", das vierte Stück sind die Codepunkte als 16-Bit-Werte, Surrogate werden zu
// hebräischen Zeichen). Die Zeichentabelle bildet jeden Codepunkt bis U+FFFF auf die Glyphe
// gleicher Nummer ab, so dass die Eingabe die Glyphen wählt. Nichts darf abstürzen, jeder Cluster
// liegt im Text, und die Arbeit bleibt durch die Budgets der Maschinen begrenzt.

#include <cstdint>
#include <string>
#include <vector>

#include "fonts/TrueTypeFont.h"
#include "fuzz/FontFuzzHilfe.h"
#include "text/MarkPositioning.h"
#include "text/TextShaper.h"

using namespace velmor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  const auto teile = fonts::fuzz::Teile(daten, groesse, 4);
  const auto schrift = fonts::fuzz::FormSchrift(teile, 4096);
  const auto& rest = teile[3];
  if (rest.empty())
    return 0;
  const int ebene = rest[0] % 3 - 1;
  const bool merkmale = (rest[0] & 4) == 0;
  std::vector<std::int32_t> cps;
  for (std::size_t i = 1; i + 1 < rest.size() && cps.size() < 4096; i += 2) {
    std::int32_t cp = rest[i] | (rest[i + 1] << 8);
    if (cp >= 0xD800 && cp < 0xE000)
      cp = 0x0590 + (cp & 0x7F);
    cps.push_back(cp);
  }
  for (const text::ShapedGlyph& g : text::TextShaper::ShapeVisual(cps, schrift.get(), ebene, merkmale))
    fonts::fuzz::Pruefe(g.Cluster >= 0 && g.Cluster < static_cast<int>(cps.size()));
  if (auto marken = text::MarkPositioning::Build(*schrift)) {
    int dx = 0, dy = 0;
    for (std::size_t i = 0; i + 1 < cps.size() && i < 64; ++i)
      marken->TryOffset(cps[i], cps[i + 1], dx, dy);
  }
  return 0;
}

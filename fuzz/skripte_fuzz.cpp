// Die Skriptformer über fremden Codepunkten ihrer Schriften und einer Schrift aus fremden GSUB-,
// GPOS- und GDEF-Tabellen (getrennt durch "|TEIL|"). Das vierte Stück beginnt mit einem Byte, das
// den Former wählt (0 Arabisch, 1 Devanagari, 2 bis 8 die brahmischen Arten 0 bis 6, 9 Thai),
// danach 16-Bit-Werte (klein-endian), die in den Block der Schrift fallen; der Wert 0xFFFF wird
// ZWJ, 0xFFFE ZWNJ. Die Zeichentabelle bildet jeden Codepunkt bis U+FFFF auf die Glyphe gleicher
// Nummer ab. Nichts darf abstürzen, die Verfolgung hat einen Eintrag je Glyphe im Lauf, jeder
// Cluster liegt im Text, und die Arbeit bleibt durch die Lesebudgets begrenzt.

#include <cstdint>
#include <vector>

#include "fonts/TrueTypeFont.h"
#include "fuzz/FontFuzzHilfe.h"
#include "text/ArabicShaper.h"
#include "text/BrahmicShaper.h"
#include "text/LayoutMotor.h"
#include "text/TextShaper.h"
#include "text/ThaiShaper.h"

using namespace velmor;

namespace {

// Anfang und Größe des Blocks je Former.
constexpr std::int32_t kBloecke[][2] = {{0x0600, 0x100}, {0x0900, 0x80}, {0x0B80, 0x80}, {0x0980, 0x80},
                                        {0x0D00, 0x80},  {0x0C00, 0x80}, {0x0C80, 0x80}, {0x1780, 0x80},
                                        {0x1000, 0xA0},  {0x0E00, 0x80}};

template <typename T>
void PruefeVerfolgung(const std::vector<T>& glyphen, const std::vector<int>& tracking, std::size_t n) {
  fonts::fuzz::Pruefe(tracking.size() == glyphen.size());
  for (int t : tracking)
    fonts::fuzz::Pruefe(t >= 0 && static_cast<std::size_t>(t) < n);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  const auto teile = fonts::fuzz::Teile(daten, groesse, 4);
  const auto schrift = fonts::fuzz::FormSchrift(teile, 8192);
  const auto& rest = teile[3];
  if (rest.empty())
    return 0;
  const int former = rest[0] % 10;
  std::vector<std::int32_t> cps;
  for (std::size_t i = 1; i + 1 < rest.size() && cps.size() < 2048; i += 2) {
    const int v = rest[i] | (rest[i + 1] << 8);
    cps.push_back(v == 0xFFFF   ? 0x200D
                  : v == 0xFFFE ? 0x200C
                                : kBloecke[former][0] + v % kBloecke[former][1]);
  }
  std::vector<int> tracking;
  std::int64_t budget = text::LayoutMotor::Budget(cps.size());
  if (former == 0) {
    PruefeVerfolgung(text::ArabicShaper::For(*schrift)->ShapePositionedTracked(cps, &tracking), tracking,
                     cps.size());
  } else if (former == 1) {
    PruefeVerfolgung(text::DevanagariShaper::For(*schrift)->ShapeTracked(cps, &tracking, &budget), tracking,
                     cps.size());
  } else if (former == 9) {
    PruefeVerfolgung(text::ThaiShaper::For(*schrift)->ShapePositionedTracked(cps, &tracking), tracking,
                     cps.size());
  } else {
    PruefeVerfolgung(
        text::BrahmicShaper::For(former - 2, *schrift)->ShapePositionedTracked(cps, &tracking, &budget),
        tracking, cps.size());
  }
  for (const text::ShapedGlyph& g :
       text::TextShaper::ShapeVisual(cps, schrift.get(), former == 0 ? 1 : -1, true))
    fonts::fuzz::Pruefe(g.Cluster >= 0 && g.Cluster < static_cast<int>(cps.size()));
  return 0;
}

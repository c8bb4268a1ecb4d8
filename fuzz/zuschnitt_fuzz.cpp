// Schneidet Schriften aus fremden glyf-, loca- und cmap-Tabellen auf fremde Glyphenlisten zu. Das
// Zuschneiden wirft nie für schlechte Daten, die Abbildung deckt den Abschluss, und das Ergebnis
// liest sich wieder als Schrift.

#include <cstdint>
#include <vector>

#include "fonts/TrueTypeSubsetter.h"
#include "fuzz/FontFuzzHilfe.h"

using namespace velmor::fonts;
using velmor::fonts::fuzz::Pruefe;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  if (groesse < 4)
    return 0;
  const int glyphen = 1 + daten[0] % 64;
  const auto teile = fuzz::Teile(daten + 1, groesse - 1, 4);
  std::map<std::string, std::vector<std::uint8_t>> tabellen{{"glyf", teile[0]}, {"loca", teile[1]}};
  if (!teile[2].empty())
    tabellen["cmap"] = teile[2];
  std::shared_ptr<const TrueTypeFont> font;
  try {
    font = TrueTypeFont::Parse(fuzz::SchriftUm(tabellen, glyphen));
  } catch (const std::exception&) {
    return 0;
  }
  std::vector<int> ids;
  for (std::uint8_t b : teile[3])
    ids.push_back(b % 80 - 8);
  const auto r = TrueTypeSubsetter::SubsetWithMap(font.get(), ids);
  Pruefe(r.GlyphMap.size() == TrueTypeSubsetter::ComputeClosure(*font, ids).size());
  Pruefe(r.GlyphMap.empty() || r.GlyphMap.begin()->second == 0);
  try {
    const auto wieder = TrueTypeFont::Parse(r.FontBytes);
    Pruefe(wieder->GlyphCount() >= static_cast<int>(r.GlyphMap.size()) ||
           r.FontBytes.size() == font->Bytes().size());
  } catch (const std::exception&) {
    Pruefe(false);
  }
  return 0;
}

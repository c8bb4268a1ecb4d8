// Schneidet Schriften um fremde CFF-Tabellen zu und liest ihre CID-Angaben. Das Zuschneiden lehnt
// nur mit "CFF: …" ab, die Leser werfen nie, und ein Ausschnitt liest sich wieder mit derselben
// Glyphenzahl; der dichte CID-Ausschnitt nennt für jede behaltene Glyphe eine CID.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Fehler.h"
#include "fonts/CffSubsetter.h"
#include "fuzz/FontFuzzHilfe.h"

using namespace velmor::fonts;
using velmor::fonts::fuzz::Pruefe;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  if (groesse < 3)
    return 0;
  const int glyphen = 1 + daten[0] % 32;
  std::shared_ptr<const TrueTypeFont> font;
  try {
    font = TrueTypeFont::Parse(
        fuzz::SchriftUm({{"CFF ", std::vector<std::uint8_t>(daten + 2, daten + groesse)}}, glyphen));
  } catch (const std::exception&) {
    return 0;
  }
  CffSubsetter::TryReadGidToCid(font.get());
  CffSubsetter::TryReadCidSystemInfo(font.get());
  std::vector<int> ids;
  for (int i = 0; i < daten[1] % 8; ++i)
    ids.push_back((daten[1] * (i + 3)) % (glyphen + 2) - 1);
  try {
    const auto bytes = CffSubsetter::Subset(font.get(), ids);
    const auto wieder = TrueTypeFont::Parse(bytes);
    Pruefe(wieder->GlyphCount() == font->GlyphCount());
  } catch (const velmor::base::FormatFehler& e) {
    Pruefe(std::string(e.what()).rfind("CFF: ", 0) == 0);
  }
  try {
    const auto dicht = CffSubsetter::SubsetCidDicht(font.get(), ids);
    std::vector<int> behalten{0};
    for (int g : ids)
      if (g > 0 && g < glyphen && std::find(behalten.begin(), behalten.end(), g) == behalten.end())
        behalten.push_back(g);
    const auto wieder =
        TrueTypeFont::Parse(fuzz::SchriftUm({{"CFF ", dicht}}, static_cast<int>(behalten.size())));
    const auto cids = CffSubsetter::TryReadGidToCid(wieder.get());
    Pruefe(cids && cids->size() == behalten.size());
  } catch (const velmor::base::FormatFehler& e) {
    Pruefe(std::string(e.what()).rfind("CFF: ", 0) == 0);
  }
  return 0;
}

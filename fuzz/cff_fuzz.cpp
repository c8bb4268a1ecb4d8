// Füttert den CFF-Leser mit einer beliebigen Tabelle "CFF ": der Aufbau wirft nur FormatFehler mit
// "CFF: ", und danach wirft kein Umriss- oder Rahmenaufruf mehr.

#include <cstdint>
#include <string>

#include "base/Fehler.h"
#include "fonts/CffOutlines.h"
#include "fuzz/FontFuzzHilfe.h"

using namespace velmor;
using namespace velmor::fonts;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  constexpr int kGlyphen = 64;
  const std::vector<std::uint8_t> cff(daten, daten + groesse);
  const auto schrift = TrueTypeFont::Parse(fuzz::SchriftUm({{"CFF ", cff}}, kGlyphen));
  try {
    CffOutlines::Create(*schrift);
  } catch (const base::FormatFehler& f) {
    fuzz::Pruefe(std::string(f.Meldung()).rfind("CFF: ", 0) == 0);
  }
  schrift->IsCidKeyedCff();
  fuzz::LiesAlleGlyphen(GlyphBoundsReader::Create(schrift), kGlyphen);
  return 0;
}

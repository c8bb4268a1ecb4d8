// Füttert den WOFF2-Entpacker mit beliebigen Bytes: er wirft nur FormatFehler (mit "WOFF2: " oder
// der Signaturmeldung), und was er liefert, ist eine sfnt-Datei, die sich lesen lässt oder mit
// einem FormatFehler abgelehnt wird.

#include <cstdint>
#include <string>

#include "base/Fehler.h"
#include "fonts/Woff2Font.h"
#include "fuzz/FontFuzzHilfe.h"

using namespace velmor;
using namespace velmor::fonts;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  std::vector<std::uint8_t> sfnt;
  try {
    sfnt = Woff2Font::Unpack(ByteSpan(daten, groesse));
  } catch (const base::FormatFehler& f) {
    const std::string m(f.Meldung());
    fuzz::Pruefe(m.rfind("WOFF2: ", 0) == 0 || m.rfind("Keine WOFF-2.0-Datei", 0) == 0);
    return 0;
  }
  fuzz::Pruefe(sfnt.size() >= 12 && sfnt.size() % 4 == 0);
  try {
    const auto schrift = TrueTypeFont::Parse(sfnt);
    fuzz::LiesAlleGlyphen(GlyphBoundsReader::Create(schrift), std::min(schrift->GlyphCount(), 16));
  } catch (const base::FormatFehler&) {
  }
  return 0;
}

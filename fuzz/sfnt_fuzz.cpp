// Füttert den sfnt-Leser (mit WOFF, WOFF2 und Sammlungen) mit beliebigen Bytes: Parse wirft nur
// FormatFehler, und nach Parse wirft keine Abfrage mehr.

#include <cstdint>
#include <string>

#include "base/Fehler.h"
#include "fonts/TrueTypeCollection.h"
#include "fuzz/FontFuzzHilfe.h"

using namespace velmor;
using namespace velmor::fonts;

// Parses the first font of a collection or a single font, then calls the queries outside the try
// block and drops their results, so any exception after parsing ends the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  const ByteSpan bytes(daten, groesse);
  std::shared_ptr<const TrueTypeFont> schrift;
  try {
    schrift = TrueTypeCollection::IsCollection(bytes) ? TrueTypeCollection::ParseFont(bytes, 0)
                                                      : TrueTypeFont::Parse(bytes);
  } catch (const base::FormatFehler& f) {
    fuzz::Pruefe(!std::string(f.Meldung()).empty());
    return 0;
  }
  schrift->FamilyName();
  schrift->SubfamilyName();
  schrift->ReadNameRecord(4);
  schrift->IsCidKeyedCff();
  // The last character lies beyond U+FFFF, so four code points arrive as five UTF-16 units.
  schrift->GlyphIdsForText(u"Ab\u00E4\U0001F600");
  // Starts below the valid range and, for fonts of up to 64 glyphs, ends one past it: with 10
  // glyphs, -1 and 10 are asked too.
  for (int g = -1; g <= std::min(schrift->GlyphCount(), 64); ++g) {
    schrift->AdvanceWidth(g);
    schrift->LeftSideBearing(g);
    schrift->CompositeParts(g);
  }
  fuzz::LiesAlleGlyphen(GlyphBoundsReader::Create(schrift), std::min(schrift->GlyphCount(), 32));
  return 0;
}

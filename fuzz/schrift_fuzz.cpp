// Lädt Schriften aus beliebigen Bytes (sfnt, Sammlung, WOFF, WOFF2): Laden wirft nur FormatFehler,
// und eine geladene Schrift beantwortet Umrisse, Formen, Farben und Instanzen ohne zu werfen.

#include <algorithm>
#include <cstdint>
#include <string>

#include "base/Fehler.h"
#include "fuzz/Pruefe.h"
#include "text/Schrift.h"

using namespace velmor;

namespace {

// Loads up to three fonts from the input, each once from a shared buffer and once from the plain
// bytes, and puts the shared one through the queries in Befrage. A FormatFehler while loading
// skips to the next index; nothing is caught around Befrage, so an exception there ends the run.
void Befrage(text::Schrift& s) {
  fuzzziel::Pruefe(s.Gewicht() >= 1 && s.Gewicht() <= 1000 && s.Breite() >= 1 && s.Breite() <= 9);
  fuzzziel::Pruefe(s.Zeilenabstand() >= 0);
  const int n = std::min(s.Font()->GlyphCount(), 24);
  std::vector<graphics::Farbebene> ebenen;
  graphics::Farbbild bild;
  // The bound is inclusive: a font with 10 glyphs is also asked for index 10, one past its last
  // glyph.
  for (int g = 0; g <= n; ++g) {
    std::shared_ptr<graphics::PathGeometry> umriss;
    const bool hat = s.TryGetGlyphOutline(static_cast<std::uint32_t>(g), umriss);
    // This compares pointers, not contents: without an outline the caller must get the shared
    // LeererUmriss object itself, never null.
    fuzzziel::Pruefe(umriss != nullptr && hat == (umriss != text::Schrift::LeererUmriss()));
    s.TryGetFarbebenen(static_cast<std::uint32_t>(g), ebenen);
    s.TryGetFarbbild(static_cast<std::uint32_t>(g), bild, 20);
  }
  for (const std::uint32_t cp : {0x20u, 0x41u, 0xE4u, 0x5D0u, 0x1F600u})
    s.KannZeichnen(cp);
  const std::vector<std::int32_t> lauf{'A', 'f', 'f', 'i', 0x301, ' ', 0x5D0};
  for (const int richtung : {0, 1})
    fuzzziel::Pruefe(!s.Forme(lauf, richtung)->empty());
  if (!s.Achsen().empty()) {
    auto instanz = s.Instanz(s.AchswerteFuer(700, 3, true));
    fuzzziel::Pruefe(instanz != nullptr);
    std::shared_ptr<graphics::PathGeometry> umriss;
    instanz->TryGetGlyphOutline(1, umriss);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  const fonts::ByteSpan bytes(daten, groesse);
  int anzahl = 1;
  try {
    // If counting throws, anzahl stays 1, so Laden is still tried with index 0.
    anzahl = text::Schrift::AnzahlInSammlung(bytes);
  } catch (const base::FormatFehler&) {
  }
  // bytes only borrows the fuzzer's buffer; this copy gives the data a shared owner.
  const auto geteilt = std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end());
  for (int i = 0; i < std::min(anzahl, 3); ++i) {
    std::shared_ptr<text::Schrift> schrift;
    try {
      // Die Schrift an Ort und Stelle und die herausgelöste sind dieselbe.
      schrift = text::Schrift::Laden(geteilt, i);
      auto kopie = text::Schrift::Laden(bytes, i);
      fuzzziel::Pruefe(kopie->Font()->GlyphCount() == schrift->Font()->GlyphCount());
    } catch (const base::FormatFehler& f) {
      fuzzziel::Pruefe(!std::string(f.Meldung()).empty());
      continue;
    }
    Befrage(*schrift);
  }
  return 0;
}

// Füttert die Ligaturen: die Eingabe ist GSUB. Build wirft nie; Apply deckt jede Eingabeglyphe
// genau einmal und in Reihenfolge ab.

#include <cstdint>

#include "fonts/GlyphSubstitution.h"
#include "fuzz/FontFuzzHilfe.h"

using namespace velmor::fonts;

// The whole input becomes the GSUB table of one font, and Build runs twice on it: with an empty
// feature list and with rlig and liga. A run without a result is skipped.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  const auto schrift = TrueTypeFont::Parse(fuzz::SchriftUm({{"GSUB", {daten, daten + groesse}}}, 64));
  for (const auto& merkmale : {std::vector<std::string>{}, std::vector<std::string>{"rlig", "liga"}}) {
    const auto ersetzung = GlyphSubstitution::Build(*schrift, merkmale);
    if (!ersetzung)
      continue;
    // The glyphs come from the table's own ligatures, a first glyph plus the components of its
    // first entry, so Apply has sequences that can match.
    std::vector<int> glyphen;
    for (const auto& [erste, liste] : ersetzung->Ligatures()) {
      fuzz::Pruefe(!liste.empty());
      glyphen.push_back(erste);
      for (int c : liste.front().Components)
        glyphen.push_back(c);
      if (glyphen.size() > 200)
        break;
    }
    for (int runde = 0; runde < 2; ++runde) {
      int naechste = 0;
      for (const auto& lauf : ersetzung->Apply(glyphen)) {
        // Runs of length 2 and 1 over three glyphs must start at 0 and 2, and naechste then ends
        // at 3.
        fuzz::Pruefe(lauf.FirstIndex == naechste && lauf.Length >= 1);
        naechste += lauf.Length;
      }
      fuzz::Pruefe(naechste == static_cast<int>(glyphen.size()));
      glyphen.insert(glyphen.end(), glyphen.begin(), glyphen.end());
    }
  }
  return 0;
}

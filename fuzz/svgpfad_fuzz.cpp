// Füttert den Pfadleser der SVG-Dokumente mit beliebigen Bytes. Er wirft nur FormatFehler mit
// "SVG: "-Meldung; eine gelesene Liste beginnt mit einem Zug, hat nur endliche Koordinaten und
// höchstens die Segmente der Grenze. Jede Zahl, die der Zahlenleser liest, ist bitgenau die, die
// LiesGleitkomma aus demselben Stück liest (der schnelle Weg für kurze Zahlen darf nichts ändern).

#include <bit>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "base/Fehler.h"
#include "documents/SvgNumberScanner.h"
#include "documents/SvgPathParser.h"
#include "fuzz/Pruefe.h"
#include "graphics/Zahltext.h"

using velmor::fuzzziel::Pruefe;
using namespace velmor::documents;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  const std::string_view text(reinterpret_cast<const char*>(daten), groesse);
  for (std::size_t grenze : {std::size_t(3), std::size_t(100000)}) {
    try {
      const auto seg = SvgPathParser::Parse(text, grenze);
      Pruefe(seg.size() <= grenze);
      Pruefe(seg.empty() || seg.front().Kind == SvgSegmentKind::MoveTo);
      for (const auto& s : seg)
        Pruefe(std::isfinite(s.X1) && std::isfinite(s.Y1) && std::isfinite(s.X2) && std::isfinite(s.Y2) &&
               std::isfinite(s.X) && std::isfinite(s.Y));
    } catch (const velmor::base::FormatFehler& e) {
      Pruefe(e.Meldung().starts_with("SVG: "));
    }
  }
  SvgNumberScanner s(text);
  while (!s.AmEnde()) {
    double wert;
    const std::size_t vorher = s.Position;
    try {
      if (!s.TryReadNumber(wert)) {
        ++s.Position;
        continue;
      }
    } catch (const velmor::base::FormatFehler&) {
      continue;
    }
    s.SkipSeparators();
    std::size_t ende = s.Position;
    while (ende > vorher && SvgNumberScanner::IsSeparator(text[ende - 1]))
      --ende;
    std::size_t anfang = vorher;
    while (anfang < ende && SvgNumberScanner::IsSeparator(text[anfang]))
      ++anfang;
    double langsam;
    Pruefe(velmor::graphics::LiesGleitkomma(text.substr(anfang, ende - anfang), langsam));
    Pruefe(std::bit_cast<std::uint64_t>(wert) == std::bit_cast<std::uint64_t>(langsam));
  }
  return 0;
}

// Instanziert fremde glyf-Schriften mit fremden fvar-, avar-, gvar-, glyf- und loca-Tabellen an
// fremden Koordinaten. Abgelehnt wird nur mit den beiden Formatfehlern der Instanz oder einem
// Argumentfehler einer Achse; eine gebaute Instanz liest sich wieder und trägt keine
// Variationstabellen mehr.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/Fehler.h"
#include "fonts/GlyfReader.h"
#include "fonts/SfntWriter.h"
#include "fonts/TrueTypeFont.h"
#include "fonts/VariableFont.h"
#include "fuzz/FontFuzzHilfe.h"

using namespace velmor::fonts;
using velmor::fonts::fuzz::Pruefe;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  // Kopf: Glyphenzahl (2 Bytes), loca-Format, zwei Achsenwerte.
  if (groesse < 5)
    return 0;
  const auto teile = fuzz::Teile(daten + 5, groesse - 5, 5);
  std::vector<std::uint8_t> head(54, 0), hhea(36, 0), maxp(6, 0), hmtx(8, 0);
  SchreibeU16(head.data() + 18, 1000);
  SchreibeU16(head.data() + 50, daten[2] & 1);
  SchreibeU16(hhea.data() + 34, 2);
  SchreibeU16(hmtx.data(), 500);
  SchreibeU16(hmtx.data() + 4, 600);
  SchreibeU16(maxp.data() + 4, LeseU16(daten));
  std::vector<SfntTable> liste = {{"head", head}, {"hhea", hhea}, {"maxp", maxp}, {"hmtx", hmtx}};
  const char* tags[] = {"fvar", "avar", "gvar", "glyf", "loca"};
  for (int i = 0; i < 5; ++i)
    if (!teile[static_cast<std::size_t>(i)].empty())
      liste.push_back({tags[i], teile[static_cast<std::size_t>(i)]});
  std::shared_ptr<const TrueTypeFont> font;
  try {
    font = TrueTypeFont::Parse(SfntWriter::Write(0x00010000, liste));
  } catch (const std::exception&) {
    return 0;
  }
  if (!font)
    return 0;
  const VariableFont::UserCoords coords{
      {"wght", 50.0 + 4 * daten[3]}, {"slnt", (daten[4] - 128) / 8.0}, {"wdth", daten[4] * 1.0}};
  try {
    const auto bytes = VariableFont::Instantiate(font.get(), &coords);
    const auto wieder = TrueTypeFont::Parse(bytes);
    Pruefe(wieder != nullptr);
    for (const char* tag : GlyfReader::kVariationsTabellen) {
      TableEntry e;
      Pruefe(!wieder->TryGetTable(tag, e));
    }
  } catch (const velmor::base::FormatFehler& e) {
    const std::string m = e.what();
    Pruefe(m == VariableFont::kMeldungBeschaedigt || m == VariableFont::kMeldungNichtVariabel);
  } catch (const velmor::base::ArgumentBereichFehler&) {
    Pruefe(false);  // Bereichsfehler muss die Instanz in ihren Formatfehler fassen
  } catch (const velmor::base::ArgumentFehler&) {
    // eine Achse mit Minimum über dem Maximum
  }
  return 0;
}

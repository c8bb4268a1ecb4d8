// Instanziiert fremde CFF2-Tabellen mit fremden fvar- und avar-Tabellen und baut daraus die
// statische Schrift. Abgelehnt wird nur mit den Fehlern der Leser; eine gebaute Schrift liest sich
// wieder als CFF-Schrift.

#include <cstdint>
#include <string>
#include <vector>

#include "base/Fehler.h"
#include "fonts/Cff2Instancer.h"
#include "fonts/Cff2StaticFontBuilder.h"
#include "fonts/TrueTypeFont.h"
#include "fuzz/FontFuzzHilfe.h"

using namespace velmor::fonts;
using velmor::fonts::fuzz::Pruefe;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  if (groesse < 2)
    return 0;
  const auto teile = fuzz::Teile(daten + 2, groesse - 2, 3);
  std::map<std::string, std::vector<std::uint8_t>> tabellen{{"CFF2", teile[0]}};
  if (!teile[1].empty())
    tabellen["fvar"] = teile[1];
  if (!teile[2].empty())
    tabellen["avar"] = teile[2];
  std::shared_ptr<const TrueTypeFont> font;
  try {
    font = TrueTypeFont::Parse(fuzz::SchriftUm(tabellen, 1 + daten[0] % 16));
  } catch (const std::exception&) {
    return 0;
  }
  // Zwei Achsenwerte aus dem zweiten Byte: unter, auf und über den üblichen Bereichen.
  const Cff2Instancer::UserCoords coords{{"wght", 100.0 + 4 * daten[1]}, {"wdth", (daten[1] & 0x0F) * 10.0}};
  try {
    const auto instanz = Cff2Instancer::Instantiate(font.get(), &coords);
    const auto bytes = Cff2StaticFontBuilder::Build(font.get(), instanz);
    const auto wieder = TrueTypeFont::Parse(bytes);
    Pruefe(wieder && wieder->HasCffOutlines());
  } catch (const velmor::base::FormatFehler& e) {
    const std::string m = e.what();
    Pruefe(m.rfind("CFF2", 0) == 0 || m == "Keine CFF2-Tabelle.");
  } catch (const velmor::base::ArgumentFehler&) {
    // abgeschnittene Daten, eine Achse mit Minimum über dem Maximum, zu wenige Werte einer Kurve
  }
  return 0;
}

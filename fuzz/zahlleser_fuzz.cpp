// Der Zahlleser der Kulturen über beliebigem Text in jeder Kultur und beiden Stilen. Er wirft nie;
// eine gelesene endliche Zahl liest sich in der Form „G“ genau zurück; der schnelle Weg für ASCII
// sagt bis aufs Bit dasselbe wie der allgemeine, und Leerraum dahinter ändert nichts.

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/Kultur.h"
#include "fuzz/Pruefe.h"

using velmor::fuzzziel::Pruefe;
using namespace velmor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  if (groesse < 1)
    return 0;
  const auto regionen = base::Kultur::Regionen();
  const std::size_t wahl = daten[0] % (regionen.size() + 1);
  const base::Kultur& k = wahl == regionen.size() ? base::Kultur::Invariant() : regionen[wahl];
  const std::string_view text(reinterpret_cast<const char*>(daten + 1), groesse - 1);
  const base::Zahlstil stil = daten[0] & 0x80 ? base::Zahlstil::Dezimal : base::Zahlstil::Gleitkomma;
  const std::optional<double> wert = k.LiesZahl(text, stil);
  double allgemein;
  const bool gelesen = k.LiesZahlAllgemein(text, stil, allgemein);
  Pruefe(gelesen == wert.has_value() &&
         (!wert || std::bit_cast<std::uint64_t>(allgemein) == std::bit_cast<std::uint64_t>(*wert)));
  if (stil == base::Zahlstil::Gleitkomma) {
    const std::optional<double> lang = k.LiesZahl(std::string(text) + std::string(130, ' '), stil);
    Pruefe(lang.has_value() == wert.has_value() &&
           (!wert || std::bit_cast<std::uint64_t>(*lang) == std::bit_cast<std::uint64_t>(*wert)));
  }
  if (wert) {
    Pruefe(!std::isnan(*wert));
    if (stil == base::Zahlstil::Dezimal)
      Pruefe(!std::signbit(*wert));
    if (std::isfinite(*wert)) {
      const std::optional<double> zurueck = k.LiesZahl(k.Formatiere(*wert, base::Zahlformat{}));
      Pruefe(zurueck && std::bit_cast<std::uint64_t>(*zurueck) == std::bit_cast<std::uint64_t>(*wert));
    }
  }
  return 0;
}

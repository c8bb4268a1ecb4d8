// Liest Variationseinstellungen aus beliebigem Text: nie ein Fehler, höchstens 64 Werte, jede
// Achse vier druckbare Zeichen, jeder Wert endlich.

#include <cmath>
#include <cstdint>
#include <string_view>

#include "fuzz/Pruefe.h"
#include "text/Schriftvariationen.h"

using namespace velmor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  const auto werte =
      text::Schriftvariationen::Lies(std::string_view(reinterpret_cast<const char*>(daten), groesse));
  fuzzziel::Pruefe(werte != nullptr && werte->size() <= text::Schriftvariationen::kMaxTeile);
  for (const auto& [tag, wert] : *werte) {
    fuzzziel::Pruefe(tag.size() == 4 && std::isfinite(wert));
    for (const char c : tag)
      fuzzziel::Pruefe(c >= 0x20 && c <= 0x7E);
  }
  return 0;
}

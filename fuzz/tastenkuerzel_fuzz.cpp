// Füttert den Leser der Tastenkürzel mit beliebigen Bytes. Er wirft nie; ein gelesenes Kürzel hat
// eine oder zwei Tasten mit Namen, und seine Normalform liest sich als dasselbe Kürzel und
// schreibt sich wieder gleich. Die Belegungstafel nimmt es an, solange sie leer ist.

#include <cstdint>
#include <string_view>

#include "fuzz/Pruefe.h"
#include "studio/core/KuerzelTabelle.h"
#include "studio/core/Tastenkuerzel.h"

using velmor::fuzzziel::Pruefe;
using namespace velmor::studio::core;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  const std::string_view text(reinterpret_cast<const char*>(daten), groesse);
  const auto akkord = Tastenkuerzel::Lies(text);
  if (!akkord)
    return 0;
  Pruefe(akkord->size() == 1 || akkord->size() == 2);
  for (const Taste& taste : *akkord)
    Pruefe(!taste.Name.empty() && Tastenkuerzel::Tastenname(taste.Name) == taste.Name);
  const std::string form = Tastenkuerzel::Text(*akkord);
  const auto wieder = Tastenkuerzel::Lies(form);
  Pruefe(wieder && *wieder == *akkord && Tastenkuerzel::Text(*wieder) == form);
  KuerzelTabelle tafel;
  Pruefe(tafel.Belege("befehl", text, std::nullopt));
  Pruefe(tafel.Angezeigt("befehl") == form);
  return 0;
}

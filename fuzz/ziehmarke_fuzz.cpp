// Ziehordner::IstMarke auf beliebigen Pfaden, verglichen mit der geraden Form: Trenner am Ende
// weg, dann Ordner gleich dem Markenordner und Name aus Präfix und 32 Hexadezimalziffern.

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/Pruefe.h"
#include "ui/core/Ziehordner.h"

using velmor::fuzzziel::Pruefe;
using velmor::ui::Ziehordner;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  static const Ziehordner::Umgebung umgebung{std::nullopt, "/tmp"};
  static const std::string marken = Ziehordner::Marken(umgebung);
  // Das erste Byte wählt, ob der Rest hinter den Markenordner kommt, damit Treffer vorkommen.
  std::string pfad;
  if (groesse > 0 && (daten[0] & 1))
    pfad = marken + "/";
  if (groesse > 0)
    pfad.append(reinterpret_cast<const char*>(daten + 1), groesse - 1);
  const bool ist = Ziehordner::IstMarke(pfad, umgebung);

  std::string p = pfad;
  while (p.size() > 1 && p.back() == '/')
    p.pop_back();
  bool soll = false;
  if (const auto schnitt = p.rfind('/'); schnitt != std::string::npos) {
    std::string ordner = p.substr(0, schnitt);
    while (ordner.size() > 1 && ordner.back() == '/')
      ordner.pop_back();
    const std::string name = p.substr(schnitt + 1);
    soll = ordner == marken && name.size() == 49 && name.compare(0, 17, "Velmor.UI.Ziehen.") == 0;
    for (std::size_t i = 17; soll && i < name.size(); ++i)
      soll = std::isxdigit(static_cast<unsigned char>(name[i])) != 0;
  }
  Pruefe(ist == soll);
  return 0;
}

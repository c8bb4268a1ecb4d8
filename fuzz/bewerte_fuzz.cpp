// Die Bewertung der Befehlspalette über beliebigen UTF-16-Paaren (Titel und Gruppen kommen aus
// Manifesten von Erweiterungen, die Anfrage vom Benutzer): das erste Byte teilt die Einheiten in
// Muster und Text. Die Stellen steigen und liegen im Text, die fetten Strecken trennen nie ein
// Ersatzpaar, und die schnelle Form liefert dasselbe wie die drei Tafeln.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Pruefe.h"
#include "ui/controls/dialogs/CommandPalette.h"
#include "ui/controls/dialogs/tests/Dreitafeln.h"

using velmor::fuzzziel::Pruefe;
using velmor::ui::CommandPalette;

namespace {

bool Hoch(char16_t z) {
  return z >= 0xD800 && z <= 0xDBFF;
}
bool Tief(char16_t z) {
  return z >= 0xDC00 && z <= 0xDFFF;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  if (groesse == 0)
    return 0;
  std::u16string einheiten;
  for (std::size_t i = 1; i + 1 < groesse; i += 2)
    einheiten.push_back(static_cast<char16_t>(daten[i] | (daten[i + 1] << 8)));
  const std::size_t teil = std::min<std::size_t>(daten[0], einheiten.size());
  const std::u16string muster = einheiten.substr(0, teil), text = einheiten.substr(teil);

  std::vector<std::int32_t> stellen, erwartet;
  const std::int32_t punkte = CommandPalette::Bewerte(muster, text, stellen);
  const std::int32_t gerade = velmor::ui::test::BewerteDreitafeln(muster, text, erwartet);
  Pruefe(punkte == gerade);
  Pruefe(stellen == erwartet);
  Pruefe(punkte == -1 || punkte >= 1);
  Pruefe(punkte > 0 || stellen.empty());
  const auto n = static_cast<std::int32_t>(std::min(text.size(), CommandPalette::kTextEinheiten));
  for (std::size_t i = 0; i < stellen.size(); ++i) {
    Pruefe(stellen[i] >= 0 && stellen[i] < n);
    Pruefe(i == 0 || stellen[i] > stellen[i - 1]);
  }
  const auto strecken = CommandPalette::Karte::Strecken(text, stellen);
  std::int32_t ende = -1;
  for (const auto& [a, b] : strecken) {
    Pruefe(a > ende && a < b && b <= static_cast<std::int32_t>(text.size()));
    Pruefe(a == 0 ||
           !(Tief(text[static_cast<std::size_t>(a)]) && Hoch(text[static_cast<std::size_t>(a - 1)])));
    Pruefe(b == static_cast<std::int32_t>(text.size()) ||
           !(Hoch(text[static_cast<std::size_t>(b - 1)]) && Tief(text[static_cast<std::size_t>(b)])));
    ende = b;
  }
  return 0;
}

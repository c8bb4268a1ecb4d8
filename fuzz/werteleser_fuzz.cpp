// Füttert den Werteleser mit beliebigem Text für jeden Typ, den das Eigenschaftsraster bearbeitet.
// Er wirft nie; ein gelesener Wert gehört zum Typ, und seine Textform aus PropertyGrid::Text liest
// sich wieder zu einem gleichen Wert.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/Pruefe.h"
#include "graphics/Color.h"
#include "ui/controls/propertygrid/PropertyGrid.h"
#include "ui/core/Visibility.h"
#include "ui/core/Werteleser.h"

using velmor::fuzzziel::Pruefe;
using namespace velmor;

namespace {

// The first byte selects a type description, the rest is read as text of that type. An accepted
// value is turned into text and read again, and the two values are compared; rejected text ends
// the run without a check.
const ui::Wertbeschreibung* const kTypen[] = {
    &ui::BeschreibungVon<std::string>(),
    &ui::BeschreibungVon<bool>(),
    &ui::BeschreibungVon<std::int8_t>(),
    &ui::BeschreibungVon<std::int16_t>(),
    &ui::BeschreibungVon<std::int32_t>(),
    &ui::BeschreibungVon<std::int64_t>(),
    &ui::BeschreibungVon<std::uint8_t>(),
    &ui::BeschreibungVon<std::uint16_t>(),
    &ui::BeschreibungVon<std::uint32_t>(),
    &ui::BeschreibungVon<std::uint64_t>(),
    &ui::BeschreibungVon<float>(),
    &ui::BeschreibungVon<double>(),
    &ui::BeschreibungVon<graphics::Color>(),
    &ui::BeschreibungVon<ui::Visibility>(),
    &ui::BeschreibungVon<ui::ListSortDirection>(),
    &ui::BeschreibungVon<std::optional<std::int32_t>>(),
    &ui::BeschreibungVon<std::optional<graphics::Color>>(),
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  if (groesse < 1)
    return 0;
  // The table has 17 entries, so byte 32 gives 15, the optional 32-bit integer.
  const ui::Wertbeschreibung& typ = *kTypen[daten[0] % std::size(kTypen)];
  const std::string_view text(reinterpret_cast<const char*>(daten + 1), groesse - 1);
  std::any wert;
  // Optional types point to the type they wrap; for the others the description itself serves as
  // the base.
  const ui::Wertbeschreibung& grund = typ.Zugrunde ? *typ.Zugrunde : typ;
  if (!ui::Werteleser::TryLies(text, typ, nullptr, wert))
    return 0;
  // The value must fit both descriptions, because the base one formats and compares it below.
  Pruefe(typ.IstWertVon(wert) && grund.IstWertVon(wert));
  const std::string zurueck = ui::PropertyGrid::Text(wert, &grund);
  std::any wieder;
  // Reading back goes through the selected type again, so optionals take the same path twice.
  Pruefe(ui::Werteleser::TryLies(zurueck, typ, nullptr, wieder));
  Pruefe(grund.Gleich(wert, wieder));
  return 0;
}

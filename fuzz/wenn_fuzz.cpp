// Füttert den Leser der Wenn-Ausdrücke mit beliebigen Bytes. Er darf nie werfen; gelingt das
// Lesen, behält der Ausdruck seinen Quelltext und lässt sich auswerten, misslingt es, gibt es
// einen Satz und keinen Ausdruck.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/Pruefe.h"
#include "studio/protocol/WennAusdruck.h"

using velmor::fuzzziel::Pruefe;

using namespace velmor::studio::protocol;

namespace {

// Jeder Schlüssel bekommt aus seiner Länge einen Wert jeder Art.
WennWert Wert(std::string_view name) {
  switch (name.size() % 6) {
    case 0:
      return {};
    case 1:
      return name.front() == 'a';
    case 2:
      return std::string(name);
    case 3:
      return static_cast<std::int64_t>(name.size());
    case 4:
      return 0.5;
    default:
      return std::string();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  const std::string_view text(reinterpret_cast<const char*>(daten), groesse);
  std::optional<WennAusdruck> ausdruck;
  std::string meldung;
  if (WennAusdruck::TryLies(text, ausdruck, meldung)) {
    Pruefe(ausdruck.has_value() && meldung.empty());
    Pruefe(ausdruck->ToString() == text);
    const bool einmal = ausdruck->Gilt(Wert);
    Pruefe(ausdruck->Gilt(Wert) == einmal);
  } else {
    Pruefe(!ausdruck.has_value() && !meldung.empty() && meldung.back() == '.');
  }
  return 0;
}

// Platzhalter der Schnipsel gegen PCRE2 mit UTF und Unicode-Eigenschaften auf demselben Muster:
// für jeden gültigen UTF-8-Text dasselbe Ergebnis.

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/Pcre2Muster.h"
#include "base/Utf.h"
#include "fuzz/Pruefe.h"
#include "studio/app/Platzhalter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  using velmor::studio::app::Platzhalter;
  static const velmor::base::Pcre2Muster muster = [] {
    velmor::base::Pcre2Optionen optionen;
    optionen.ersatzErweitert = false;
    return velmor::base::Pcre2Muster(Platzhalter::kMuster, optionen);
  }();
  const std::string text =
      velmor::base::BereinigeUtf8(std::string(reinterpret_cast<const char*>(daten), groesse));
  velmor::fuzzziel::Pruefe(Platzhalter::OhneSchnipsel(text) == muster.Ersetze(text, "$1", true).text);
  return 0;
}

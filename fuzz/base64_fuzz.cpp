// Beliebiger Text in die Base64-Dekodierung: sie darf nur mit ihrem Formatfehler scheitern, und was
// sie annimmt, muss kodiert wieder dieselben Bytes ergeben.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/Base64.h"
#include "base/Fehler.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  const std::string_view text(reinterpret_cast<const char*>(daten), groesse);
  try {
    const std::string bytes = velmor::base::DekodiereBase64(text);
    if (velmor::base::DekodiereBase64(velmor::base::KodiereBase64(bytes)) != bytes)
      std::abort();
  } catch (const velmor::base::FormatFehler&) {
  }
  return 0;
}

// Beliebige Bytes in den PNG-Decoder: er darf nur mit seinen Fehlerarten scheitern.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "base/Fehler.h"
#include "graphics/PngDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  try {
    const auto bild = velmor::graphics::PngDecoder::Decode(std::span(daten, groesse));
    if (bild.Rgba().size() != std::size_t(bild.Width()) * bild.Height() * 4)
      std::abort();
  } catch (const velmor::base::FormatFehler&) {
  } catch (const velmor::base::NichtUnterstuetztFehler&) {
  }
  return 0;
}

// Beliebige Bytes in den JPEG-Decoder: er darf nur mit seinen Fehlerarten scheitern.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "base/Fehler.h"
#include "graphics/JpegDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  try {
    const auto bild = velmor::graphics::JpegDecoder::Decode(std::span(daten, groesse));
    if (bild.Pixels().size() != std::size_t(bild.Width()) * bild.Height() * bild.Components())
      std::abort();
  } catch (const velmor::base::FormatFehler&) {
  } catch (const velmor::base::NichtUnterstuetztFehler&) {
  }
  return 0;
}

// Beliebige Bytes in den PNG-Decoder: er darf nur mit seinen Fehlerarten scheitern, und der Weg gleich
// zu vormultiplizierten Wörtern gibt dieselben Wörter oder denselben Fehler.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/Fehler.h"
#include "graphics/PngDecoder.h"

namespace {

// Decodes the bytes twice: once to RGBA, which Worte turns into premultiplied words, and once
// straight to such words. The first outcome, held in soll or sollFehler, is the expectation for
// the second.
std::vector<std::uint32_t> Worte(const velmor::graphics::RgbaImage& bild) {
  const auto& q = bild.Rgba();
  std::vector<std::uint32_t> w(q.size() / 4);
  for (std::size_t i = 0; i < w.size(); ++i) {
    const std::uint32_t r = q[4 * i], g = q[4 * i + 1], b = q[4 * i + 2], a = q[4 * i + 3];
    // Adding 127 before dividing by 255 rounds to the nearest value: colour 201 with alpha 128
    // gives 25728, then 25855 / 255 = 101, where plain division would give 100.
    w[i] = a << 24 | ((r * a + 127) / 255) << 16 | ((g * a + 127) / 255) << 8 | ((b * a + 127) / 255);
  }
  return w;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  const std::span<const std::uint8_t> bytes(daten, groesse);
  // An optional keeps a failed decode apart from a decoded image, whatever its size; it stays
  // empty exactly when one of the handlers below ran.
  std::optional<std::vector<std::uint32_t>> soll;
  std::string sollFehler;
  try {
    const auto bild = velmor::graphics::PngDecoder::Decode(bytes);
    if (bild.Rgba().size() != std::size_t(bild.Width()) * bild.Height() * 4)
      std::abort();
    soll = Worte(bild);
  } catch (const velmor::base::FormatFehler& e) {
    sollFehler = e.what();
  } catch (const velmor::base::NichtUnterstuetztFehler& e) {
    sollFehler = e.what();
  }
  try {
    const auto worte = velmor::graphics::PngDecoder::DecodeVormultipliziert(bytes);
    if (!soll || worte.Pixel != *soll)
      std::abort();
  } catch (const velmor::base::FormatFehler& e) {
    if (soll || sollFehler != e.what())
      std::abort();
  } catch (const velmor::base::NichtUnterstuetztFehler& e) {
    if (soll || sollFehler != e.what())
      std::abort();
  }
  return 0;
}

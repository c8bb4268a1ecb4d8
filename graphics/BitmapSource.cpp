/*
 * Guards the construction of pixel images, so that one exists only when its size, pixel count and
 * resolution are in range. Both ways in check the size first and then each DPI value, and a
 * violation leaves as an exception. Create copies a caller's span, while the constructor takes
 * over a vector and repeats the checks for those who call it directly.
 */
#include "graphics/BitmapSource.h"

#include <string>

#include "base/Fehler.h"
#include "graphics/Zahltext.h"

namespace velmor::graphics {

// The count must match exactly: 3 × 2 with 5 pixels is refused, because 6 is not 5. Zero and
// negative sides fail before the product is formed.
void BitmapSource::PruefeGroesse(std::int64_t breite, std::int64_t hoehe, std::int64_t pixelzahl) {
  // Beide Faktoren passen in 32 Bit, ihr Produkt daher in 64 Bit ohne Überlauf.
  const bool gut = breite > 0 && hoehe > 0 && breite <= INT32_MAX && hoehe <= INT32_MAX &&
                   breite * hoehe <= kMaxPixel && breite * hoehe == pixelzahl;
  if (!gut)
    throw base::ArgumentBereichFehler("Unzulässiges Bild " + std::to_string(breite) + " × " +
                                          std::to_string(hoehe) + " mit " + std::to_string(pixelzahl) +
                                          " Pixeln.",
                                      "breite", std::to_string(breite));
}

void BitmapSource::PruefeDpi(std::string_view name, double wert) {
  // The negated range also refuses NaN, for which both comparisons are false. Width and Height
  // divide by this value, so it must never be 0.
  if (!(wert >= kMinDpi && wert <= kMaxDpi))
    throw base::ArgumentBereichFehler("Unzulässige Auflösung " + Zahltext(wert) + " DPI.", std::string(name),
                                      Zahltext(wert));
}

BitmapSource::BitmapSource(std::int32_t pixelWidth, std::int32_t pixelHeight,
                           std::vector<std::uint32_t> pixels, double dpiX, double dpiY)
    : breite_(pixelWidth), hoehe_(pixelHeight), dpiX_(dpiX), dpiY_(dpiY) {
  PruefeGroesse(pixelWidth, pixelHeight, std::int64_t(pixels.size()));
  PruefeDpi("dpiX", dpiX);
  PruefeDpi("dpiY", dpiY);
  pixel_ = std::move(pixels);
}

std::shared_ptr<BitmapSource> BitmapSource::Create(std::int32_t pixelWidth, std::int32_t pixelHeight,
                                                   std::span<const std::uint32_t> pixels, double dpiX,
                                                   double dpiY) {
  // Erst prüfen, dann kopieren: ein unzulässiges Riesenbild wird nie angelegt.
  PruefeGroesse(pixelWidth, pixelHeight, std::int64_t(pixels.size()));
  PruefeDpi("dpiX", dpiX);
  PruefeDpi("dpiY", dpiY);
  return std::make_shared<BitmapSource>(pixelWidth, pixelHeight,
                                        std::vector<std::uint32_t>(pixels.begin(), pixels.end()), dpiX, dpiY);
}

}  // namespace velmor::graphics

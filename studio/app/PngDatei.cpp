/*
 * Turns a pixel surface into a complete PNG in memory and writes it to disk in one step.
 * KodierePng builds unfiltered RGBA rows, packs them with zlib and frames the result with Block;
 * SchreibePng encodes first, so a packing error leaves the target file untouched.
 */
#include "studio/app/PngDatei.h"

#include <zlib.h>

#include <string_view>

#include "base/Dateien.h"
#include "base/Fehler.h"

namespace velmor::studio::app {

namespace {

// PNG stores numbers with the high byte first: 0x01020304 becomes 01 02 03 04.
void Wort(std::vector<std::uint8_t>& ziel, std::uint32_t w) {
  for (int s = 24; s >= 0; s -= 8)
    ziel.push_back(std::uint8_t(w >> s));
}

// The length counts the data alone, while the checksum covers type and data, so anfang is taken
// after the length. The array reference includes the closing zero of the literal, which is not
// copied.
void Block(std::vector<std::uint8_t>& ziel, const char (&art)[5], const std::vector<std::uint8_t>& daten) {
  Wort(ziel, std::uint32_t(daten.size()));
  const std::size_t anfang = ziel.size();
  ziel.insert(ziel.end(), art, art + 4);
  ziel.insert(ziel.end(), daten.begin(), daten.end());
  const auto pruef = crc32(0L, ziel.data() + anfang, uInt(ziel.size() - anfang));
  Wort(ziel, std::uint32_t(pruef));
}

// Undoes the premultiplication with rounding: channel 64 at alpha 128 gives (16320 + 64) / 128 =
// 128. Alpha 0 would divide by zero, and a channel above its alpha is capped at 255.
std::uint8_t Geteilt(std::uint32_t kanal, std::uint32_t alpha) {
  if (alpha == 0)
    return 0;
  const std::uint32_t w = (kanal * 255 + alpha / 2) / alpha;
  return std::uint8_t(w > 255 ? 255 : w);
}

}  // namespace

std::vector<std::uint8_t> KodierePng(const graphics::PixelFlaeche& f) {
  const auto breite = std::size_t(f.Breite()), hoehe = std::size_t(f.Hoehe());
  std::vector<std::uint8_t> roh;
  roh.reserve(hoehe * (breite * 4 + 1));
  for (std::size_t y = 0; y < hoehe; ++y) {
    // Each row starts with its filter type, 0 for none; hence the + 1 per row in the reserve.
    roh.push_back(0);
    for (std::size_t x = 0; x < breite; ++x) {
      const std::uint32_t p = f.Pixel()[y * breite + x];
      const std::uint32_t a = p >> 24;
      roh.push_back(Geteilt((p >> 16) & 0xFF, a));
      roh.push_back(Geteilt((p >> 8) & 0xFF, a));
      roh.push_back(Geteilt(p & 0xFF, a));
      roh.push_back(std::uint8_t(a));
    }
  }
  // laenge goes in as the capacity and comes back as the packed size, so the buffer is cut down
  // afterwards.
  uLongf laenge = compressBound(uLong(roh.size()));
  std::vector<std::uint8_t> gepackt(laenge);
  if (compress2(gepackt.data(), &laenge, roh.data(), uLong(roh.size()), 6) != Z_OK)
    throw base::EaFehler("Das Bild liess sich nicht packen.");
  gepackt.resize(laenge);

  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> kopf;
  Wort(kopf, std::uint32_t(breite));
  Wort(kopf, std::uint32_t(hoehe));
  kopf.insert(kopf.end(), {8, 6, 0, 0, 0});
  Block(png, "IHDR", kopf);
  Block(png, "IDAT", gepackt);
  Block(png, "IEND", {});
  return png;
}

void SchreibePng(const std::filesystem::path& pfad, const graphics::PixelFlaeche& flaeche) {
  const auto png = KodierePng(flaeche);
  base::SchreibeAtomar(pfad, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
}

}  // namespace velmor::studio::app

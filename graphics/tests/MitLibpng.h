#pragma once

// Für Tests und Benchmarks: dekodiert PNG-Bytes mit libpng zu geraden 8-Bit-RGBA-Werten, als
// Vergleich für den eigenen Decoder. Leer, wenn libpng die Datei ablehnt.

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <vector>

namespace velmor::graphics {

using Bytes = std::vector<std::uint8_t>;

struct LibpngLeser {
  const Bytes* daten;
  std::size_t pos = 0;
};

inline Bytes MitLibpng(const Bytes& png, int& breite, int& hoehe) {
  // Warnungen (etwa über bekannte falsche sRGB-Profile) ändern nichts am Ergebnis: still.
  png_structp p =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, [](png_structp, png_const_charp) {});
  png_infop info = png_create_info_struct(p);
  Bytes rgba;
  LibpngLeser leser{&png};
  if (setjmp(png_jmpbuf(p))) {
    png_destroy_read_struct(&p, &info, nullptr);
    return {};
  }
  png_set_read_fn(p, &leser, [](png_structp s, png_bytep ziel, png_size_t n) {
    auto* l = static_cast<LibpngLeser*>(png_get_io_ptr(s));
    std::memcpy(ziel, l->daten->data() + l->pos, n);
    l->pos += n;
  });
  png_set_crc_action(p, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
  png_read_info(p, info);
  png_set_expand(p);
  png_set_strip_16(p);
  png_set_gray_to_rgb(p);
  png_set_add_alpha(p, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(p);
  png_read_update_info(p, info);
  breite = static_cast<int>(png_get_image_width(p, info));
  hoehe = static_cast<int>(png_get_image_height(p, info));
  rgba.resize(std::size_t(breite) * hoehe * 4);
  std::vector<png_bytep> zeilen(hoehe);
  for (int y = 0; y < hoehe; ++y)
    zeilen[y] = rgba.data() + std::size_t(y) * breite * 4;
  png_read_image(p, zeilen.data());
  png_destroy_read_struct(&p, &info, nullptr);
  return rgba;
}

}  // namespace velmor::graphics

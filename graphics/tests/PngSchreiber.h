#pragma once

// Für Tests: schreibt eine Pixelfläche mit libpng als 8-Bit-RGBA-PNG. Die vier Bytes je Pixel sind
// die Kanäle des Pixelworts, wie sie sind, also vormultipliziert: so liest der eigene Decoder jedes
// Wort bitgenau zurück. Bildbetrachter zeigen halbdurchsichtige Pixel darum etwas zu dunkel.

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "base/Fehler.h"
#include "graphics/PixelFlaeche.h"

namespace velmor::graphics::testhilfe {

inline std::vector<std::uint8_t> KanaeleVon(const PixelFlaeche& f) {
  std::vector<std::uint8_t> rgba;
  rgba.reserve(f.Pixel().size() * 4);
  for (std::uint32_t p : f.Pixel()) {
    rgba.push_back(std::uint8_t(p >> 16));
    rgba.push_back(std::uint8_t(p >> 8));
    rgba.push_back(std::uint8_t(p));
    rgba.push_back(std::uint8_t(p >> 24));
  }
  return rgba;
}

inline void SchreibePng(const std::filesystem::path& pfad, const PixelFlaeche& f) {
  std::unique_ptr<std::FILE, decltype(&std::fclose)> datei(std::fopen(pfad.c_str(), "wb"), std::fclose);
  if (!datei)
    throw base::EaFehler::AusErrno("PNG: „" + pfad.string() + "“ lässt sich nicht anlegen.");
  png_structp p = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(p);
  std::vector<std::uint8_t> rgba = KanaeleVon(f);
  std::vector<png_bytep> zeilen(std::size_t(f.Hoehe()));
  for (std::size_t y = 0; y < zeilen.size(); ++y)
    zeilen[y] = rgba.data() + y * std::size_t(f.Breite()) * 4;
  if (setjmp(png_jmpbuf(p))) {
    png_destroy_write_struct(&p, &info);
    throw base::EaFehler("PNG: libpng konnte „" + pfad.string() + "“ nicht schreiben.");
  }
  png_init_io(p, datei.get());
  png_set_IHDR(p, info, png_uint_32(f.Breite()), png_uint_32(f.Hoehe()), 8, PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(p, 9);
  png_write_info(p, info);
  png_write_image(p, zeilen.data());
  png_write_end(p, info);
  png_destroy_write_struct(&p, &info);
}

}  // namespace velmor::graphics::testhilfe

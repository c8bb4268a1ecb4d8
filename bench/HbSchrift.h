/*
 * Prepares input for HarfBuzz and runs it. File bytes back an HbSchrift, dictionary words become
 * code points, and HbForme shapes those in a buffer that the caller owns and can reuse.
 */
#pragma once

// Gemeinsames der Vergleiche des Formens mit HarfBuzz: Dateien und Wörterbuchzeilen lesen,
// Codepunkte aus UTF-8 und eine HarfBuzz-Schrift über den Bytes einer Datei.

#include <benchmark/benchmark.h>
#include <hb.h>

#include <cstdint>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "base/Utf.h"

namespace velmor::bench {

inline std::string Lies(const std::string& pfad) {
  std::ifstream ein(pfad, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(ein), {});
}

inline std::vector<std::int32_t> Codepunkte(const std::string& utf8) {
  std::vector<std::int32_t> cps;
  // The loop has no step of its own: LiesCodepunkt moves p past the bytes it read.
  for (std::size_t p = 0; p < utf8.size();)
    cps.push_back(static_cast<std::int32_t>(base::LiesCodepunkt(utf8, p)));
  return cps;
}

// Die ersten anzahl Wörter außerhalb von ASCII, durch Leerzeichen getrennt.
inline std::string Woerter(const std::string& dic, int anzahl) {
  std::istringstream ein(Lies(dic));
  std::string zeile, z;
  std::getline(ein, z);  // Anzahl
  for (int n = 0; n < anzahl && std::getline(ein, z);) {
    // Drops what follows a slash; without one, find gives npos and the line stays whole.
    z = z.substr(0, z.find('/'));
    // Only the first byte is tested, so a word that starts with an ASCII letter is skipped even if
    // later letters are not ASCII.
    if (z.empty() || static_cast<unsigned char>(z[0]) < 0x80)
      continue;
    zeile += z + " ";
    ++n;
  }
  return zeile;
}

struct HbSchrift {
  hb_blob_t* blob;
  hb_face_t* face;
  hb_font_t* font;
  // HarfBuzz does not copy the bytes in this mode, so the vector must outlive the object and stay
  // unchanged.
  explicit HbSchrift(const std::vector<std::uint8_t>& bytes) {
    blob = hb_blob_create(reinterpret_cast<const char*>(bytes.data()), static_cast<unsigned>(bytes.size()),
                          HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    face = hb_face_create(blob, 0);
    font = hb_font_create(face);
  }
  ~HbSchrift() {
    hb_font_destroy(font);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
  }
};

inline std::vector<hb_feature_t> HbMerkmale(std::span<const char* const> texte) {
  std::vector<hb_feature_t> m;
  for (const char* t : texte) {
    hb_feature_t x;
    hb_feature_from_string(t, -1, &x);
    m.push_back(x);
  }
  return m;
}

// Formt die Codepunkte mit vorgegebener Richtung und Skript in den Puffer.
inline void HbForme(hb_buffer_t* buf, hb_font_t* font, const std::vector<std::int32_t>& cps, bool rtl,
                    hb_script_t skript, const std::vector<hb_feature_t>& merkmale) {
  // Clearing also resets direction and script, so both must be set again on each call, before
  // hb_shape.
  hb_buffer_clear_contents(buf);
  hb_buffer_add_utf32(buf, reinterpret_cast<const std::uint32_t*>(cps.data()), static_cast<int>(cps.size()),
                      0, -1);
  hb_buffer_set_direction(buf, rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  hb_buffer_set_script(buf, skript);
  hb_shape(font, buf, merkmale.data(), static_cast<unsigned>(merkmale.size()));
  // Uses the result so that the optimiser cannot drop the work being measured.
  benchmark::DoNotOptimize(hb_buffer_get_length(buf));
}

}  // namespace velmor::bench

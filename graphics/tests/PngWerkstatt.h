/*
 * Assembles PNG byte streams in memory, leaving the choice of header fields, row filters and
 * checksums to the test. Pixel rows pass through Gefiltert and Zlib to become IDAT data, which a
 * Werkstatt appends behind its signature in the order of the Mit calls; Ende closes the stream.
 */
#pragma once

// Für Tests: baut kleine PNG-Dateien Chunk für Chunk.

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <vector>

namespace velmor::graphics {

using Bytes = std::vector<std::uint8_t>;

inline void Be32An(Bytes& b, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8)
    b.push_back(static_cast<std::uint8_t>(v >> s));
}

// The length counts only the data, but the CRC covers type and data, so both are joined in teil
// first. typ must point to at least four characters. A broken checksum is the inverted one, so it
// cannot match by chance.
inline void Chunk(Bytes& png, const char* typ, const Bytes& daten, bool kaputtePruefsumme = false) {
  Be32An(png, static_cast<std::uint32_t>(daten.size()));
  Bytes teil(typ, typ + 4);
  teil.insert(teil.end(), daten.begin(), daten.end());
  png.insert(png.end(), teil.begin(), teil.end());
  std::uint32_t crc = static_cast<std::uint32_t>(crc32(0, teil.data(), static_cast<uInt>(teil.size())));
  Be32An(png, kaputtePruefsumme ? ~crc : crc);
}

inline Bytes Ihdr(std::uint32_t w, std::uint32_t h, int tiefe, int typ, int interlace = 0) {
  Bytes d;
  Be32An(d, w);
  Be32An(d, h);
  d.insert(d.end(), {static_cast<std::uint8_t>(tiefe), static_cast<std::uint8_t>(typ), 0, 0,
                     static_cast<std::uint8_t>(interlace)});
  return d;
}

inline Bytes Zlib(const Bytes& roh) {
  // compressBound gives the worst case, so the target is large enough; compress then overwrites
  // laenge with the real size, hence the resize.
  uLongf laenge = compressBound(static_cast<uLong>(roh.size()));
  Bytes aus(laenge);
  compress(aus.data(), &laenge, roh.data(), static_cast<uLong>(roh.size()));
  aus.resize(laenge);
  return aus;
}

// Zeilen von je zeilenbytes Bytes mit Filterbyte davor, für Zlib: filter 0 bis 4 für alle Zeilen,
// 5 wechselt von Zeile zu Zeile durch alle fünf.
inline Bytes Gefiltert(const Bytes& werte, std::size_t zeilenbytes, std::size_t abstand, int filter) {
  // zeilenbytes must not be 0; an incomplete last row is dropped.
  const std::size_t hoehe = werte.size() / zeilenbytes;
  Bytes roh;
  roh.reserve(hoehe * (zeilenbytes + 1));
  for (std::size_t y = 0; y < hoehe; ++y) {
    const int f = filter == 5 ? int(y % 5) : filter;
    roh.push_back(static_cast<std::uint8_t>(f));
    const std::uint8_t* z = werte.data() + y * zeilenbytes;
    const std::uint8_t* o = y > 0 ? z - zeilenbytes : nullptr;
    for (std::size_t i = 0; i < zeilenbytes; ++i) {
      const int a = i >= abstand ? z[i - abstand] : 0, b = o ? o[i] : 0,
                c = o && i >= abstand ? o[i - abstand] : 0;
      const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
      const int paeth = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      const int vorhersage = f == 1 ? a : f == 2 ? b : f == 3 ? (a + b) / 2 : f == 4 ? paeth : 0;
      // The difference wraps modulo 256: 3 with prediction 5 is stored as 254, and 254 + 5 gives 3
      // again.
      roh.push_back(static_cast<std::uint8_t>(z[i] - vorhersage));
    }
  }
  return roh;
}

struct Werkstatt {
  static constexpr std::uint8_t kSignatur[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
  Bytes png = Bytes(std::begin(kSignatur), std::end(kSignatur));
  Werkstatt& Mit(const char* typ, const Bytes& daten, bool kaputt = false) {
    Chunk(png, typ, daten, kaputt);
    return *this;
  }
  Werkstatt& Ende() { return Mit("IEND", {}); }
};

}  // namespace velmor::graphics

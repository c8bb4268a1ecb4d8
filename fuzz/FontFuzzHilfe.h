#pragma once

// Gemeinsames der Schrift-Fuzz-Ziele: eine kleine sfnt-Schrift um fremde Tabellen bauen und jede
// Abfrage eines Umrisslesers einmal laufen lassen.

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "fonts/GlyphBoundsReader.h"
#include "fonts/SfntWriter.h"
#include "fuzz/Pruefe.h"

namespace velmor::fonts::fuzz {

using velmor::fuzzziel::Pruefe;

inline std::vector<std::uint8_t> SchriftUm(const std::map<std::string, std::vector<std::uint8_t>>& tabellen,
                                           int glyphen) {
  std::vector<std::uint8_t> head(54, 0), hhea(36, 0), maxp(6, 0);
  SchreibeU16(head.data() + 18, 1000);
  SchreibeU16(hhea.data() + 34, 1);
  SchreibeU16(maxp.data() + 4, static_cast<std::uint32_t>(glyphen));
  std::vector<SfntTable> liste = {{"head", head}, {"hhea", hhea}, {"maxp", maxp}};
  for (const auto& [tag, daten] : tabellen)
    liste.push_back({tag, daten});
  return SfntWriter::Write(0x00010000, liste);
}

class Zaehler : public IGlyphOutlineSink, public IQuadraticGlyphOutlineSink {
 public:
  void MoveTo(double, double) override { ++schritte; }
  void LineTo(double, double) override { ++schritte; }
  void CubicTo(double, double, double, double, double, double) override { ++schritte; }
  void QuadraticTo(double, double, double, double) override { ++schritte; }
  long schritte = 0;
};

class NurKubisch : public IGlyphOutlineSink {
 public:
  void MoveTo(double, double) override {}
  void LineTo(double, double) override {}
  void CubicTo(double, double, double, double, double, double) override {}
};

// Umrisse und Rahmen der ersten glyphen Glyphen; nichts davon darf werfen.
inline void LiesAlleGlyphen(const GlyphBoundsReader& leser, int glyphen) {
  for (int g = -1; g <= glyphen; ++g) {
    Zaehler z;
    NurKubisch k;
    GlyphBounds r;
    const bool umriss = leser.TryGetOutline(g, z);
    leser.TryGetOutline(g, k);
    const bool rahmen = leser.TryGetBounds(g, r);
    Pruefe(rahmen || r == GlyphBounds{});
    Pruefe(umriss || g >= 0 || z.schritte == 0);
    leser.ResolveComposite(g);
  }
}

}  // namespace velmor::fonts::fuzz

#pragma once

// Gemeinsames der Schrift-Fuzz-Ziele: eine kleine sfnt-Schrift um fremde Tabellen bauen und jede
// Abfrage eines Umrisslesers einmal laufen lassen.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fonts/GlyphBoundsReader.h"
#include "fonts/SfntWriter.h"
#include "fonts/TrueTypeFont.h"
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

// Teilt die Eingabe an der Trennfolge "|TEIL|" in genau n Stücke (fehlende bleiben leer), damit ein
// Ziel mehrere Tabellen aus einer Eingabe bekommt.
inline std::vector<std::vector<std::uint8_t>> Teile(const std::uint8_t* daten, std::size_t groesse,
                                                    std::size_t n) {
  static constexpr std::string_view kTrenner = "|TEIL|";
  const std::string_view alles(reinterpret_cast<const char*>(daten), groesse);
  std::vector<std::vector<std::uint8_t>> teile(n);
  std::size_t anfang = 0;
  for (std::size_t i = 0; i < n && anfang <= alles.size(); ++i) {
    const std::size_t ende = i + 1 < n ? std::min(alles.find(kTrenner, anfang), alles.size()) : alles.size();
    teile[i].assign(daten + anfang, daten + ende);
    anfang = ende + kTrenner.size();
  }
  return teile;
}

// Eine Schrift der Formen-Ziele um fremde GSUB-, GPOS- und GDEF-Tabellen: jeder Codepunkt bis
// U+FFFF zeigt auf die Glyphe gleicher Nummer (cmap Format 12), jede Glyphe ist 500 breit.
inline std::shared_ptr<const TrueTypeFont> FormSchrift(const std::vector<std::vector<std::uint8_t>>& teile,
                                                       int glyphen) {
  std::vector<std::uint8_t> cmap;
  const auto w16 = [&](int v) {
    cmap.push_back(static_cast<std::uint8_t>(v >> 8));
    cmap.push_back(static_cast<std::uint8_t>(v));
  };
  const auto w32 = [&](std::uint32_t v) {
    w16(static_cast<int>(v >> 16));
    w16(static_cast<int>(v & 0xFFFF));
  };
  for (int v : {0, 1, 3, 10})
    w16(v);
  w32(12);
  w16(12);
  w16(0);
  for (std::uint32_t v : {28u, 0u, 1u, 0u, 0xFFFFu, 0u})
    w32(v);
  const std::vector<std::uint8_t> hmtx{0x01, 0xF4, 0, 0};
  return TrueTypeFont::Parse(SchriftUm(
      {{"GSUB", teile[0]}, {"GPOS", teile[1]}, {"GDEF", teile[2]}, {"cmap", cmap}, {"hmtx", hmtx}}, glyphen));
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

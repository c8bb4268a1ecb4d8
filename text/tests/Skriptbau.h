#pragma once

// Kleine Schriften für die Tests der Skriptformer: eine Zeichentabelle (Format 12, ein Bereich je
// Codepunkt), Vorschübe je Glyphe und beliebige weitere Tabellen.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "text/tests/Layoutbau.h"

namespace velmor::text::test {

inline Puffer Zeichentabelle(const std::map<std::int32_t, int>& zuordnung) {
  Puffer c;
  W16(c, 0);
  W16(c, 1);
  W16(c, 3);
  W16(c, 10);
  fonts::test::U32(c, 12);
  W16(c, 12);
  W16(c, 0);
  fonts::test::U32(c, static_cast<std::uint32_t>(16 + 12 * zuordnung.size()));
  fonts::test::U32(c, 0);
  fonts::test::U32(c, static_cast<std::uint32_t>(zuordnung.size()));
  for (const auto& [cp, g] : zuordnung) {
    fonts::test::U32(c, static_cast<std::uint32_t>(cp));
    fonts::test::U32(c, static_cast<std::uint32_t>(cp));
    fonts::test::U32(c, static_cast<std::uint32_t>(g));
  }
  return c;
}

// Glyphen 0 .. vorschuebe.size() - 1 mit diesen Vorschüben; tabellen kommen dazu (oder ersetzen).
inline std::shared_ptr<const fonts::TrueTypeFont> SkriptSchrift(const std::map<std::int32_t, int>& zuordnung,
                                                                const std::vector<int>& vorschuebe,
                                                                std::map<std::string, Puffer> tabellen = {},
                                                                int unitsPerEm = 1000, int locaFormat = 0) {
  Puffer hmtx;
  for (int v : vorschuebe) {
    W16(hmtx, v);
    W16(hmtx, 0);
  }
  tabellen.emplace("hmtx", hmtx);
  tabellen.emplace("cmap", Zeichentabelle(zuordnung));
  const int n = static_cast<int>(vorschuebe.size());
  const Puffer bytes = fonts::test::BaueSchrift(tabellen, n, n, unitsPerEm, locaFormat);
  return fonts::TrueTypeFont::Parse(fonts::ByteSpan(bytes.data(), bytes.size()));
}

// glyf und loca (lang) mit nur dem Rahmen je Glyphe (x0, y0, x1, y1).
inline std::map<std::string, Puffer> Rahmen(const std::vector<std::array<int, 4>>& rahmen) {
  std::vector<Puffer> glyphen;
  for (const auto& r : rahmen) {
    Puffer g;
    W16(g, 0);
    for (int v : r)
      W16(g, v & 0xFFFF);
    glyphen.push_back(g);
  }
  return fonts::test::GlyfTabellen(glyphen);
}

// Einfache Ersetzung Format 1 (Glyphe + delta).
inline Puffer Single1(const std::vector<int>& von, int delta) {
  Block b;
  b.Wert(1);
  b.Kind(Coverage(von));
  b.Wert(delta & 0xFFFF);
  return b.Fertig();
}

// Erweiterung (GSUB-Typ 7 / GPOS-Typ 9) um eine Teiltabelle des Typs typ.
inline Puffer Erweiterung(int typ, const Puffer& teil) {
  Puffer p;
  W16(p, 1);
  W16(p, typ);
  fonts::test::U32(p, 8);
  p.insert(p.end(), teil.begin(), teil.end());
  return p;
}

}  // namespace velmor::text::test

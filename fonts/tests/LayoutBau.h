#pragma once

// Kleine GPOS-, GSUB- und kern-Tabellen für die Tests der Unterschneidung und der Ligaturen.

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "fonts/tests/Schriftbau.h"

namespace velmor::fonts::test {

// Hängt die Teile an den Kopf und schreibt je Teil seinen Offset (16 Bit, relativ zum Kopfanfang)
// an die genannte Stelle des Kopfs.
inline Puffer MitTeilen(Puffer kopf, const std::vector<std::pair<std::size_t, Puffer>>& teile) {
  for (const auto& [stelle, teil] : teile) {
    SchreibeU16(kopf.data() + stelle, static_cast<std::uint32_t>(kopf.size()));
    kopf.insert(kopf.end(), teil.begin(), teil.end());
  }
  return kopf;
}

inline Puffer Coverage1(const std::vector<int>& glyphen) {
  Puffer c;
  U16(c, 1);
  U16(c, static_cast<int>(glyphen.size()));
  for (int g : glyphen)
    U16(c, g);
  return c;
}

// Format 2 aus Bereichen (anfang, ende).
inline Puffer Coverage2(const std::vector<std::pair<int, int>>& bereiche) {
  Puffer c;
  U16(c, 2);
  U16(c, static_cast<int>(bereiche.size()));
  for (const auto& [a, e] : bereiche) {
    U16(c, a);
    U16(c, e);
    U16(c, 0);
  }
  return c;
}

// ClassDef Format 2 aus (anfang, ende, klasse).
inline Puffer ClassDef2(const std::vector<std::array<int, 3>>& bereiche) {
  Puffer c;
  U16(c, 2);
  U16(c, static_cast<int>(bereiche.size()));
  for (const auto& b : bereiche)
    for (int v : b)
      U16(c, v);
  return c;
}

struct Lookup {
  int typ;
  std::vector<Puffer> teile;
};

// GPOS oder GSUB: ein Merkmal je (Tag, Lookup-Indizes), die Lookups in Reihenfolge.
inline Puffer LayoutTabelle(const std::vector<std::pair<std::string, std::vector<int>>>& merkmale,
                            const std::vector<Lookup>& lookups) {
  Puffer merkmalListe;
  U16(merkmalListe, static_cast<int>(merkmale.size()));
  std::vector<std::pair<std::size_t, Puffer>> merkmalTeile;
  for (const auto& [tag, indizes] : merkmale) {
    for (char z : tag)
      merkmalListe.push_back(static_cast<std::uint8_t>(z));
    merkmalTeile.push_back({merkmalListe.size(), {}});
    U16(merkmalListe, 0);
    Puffer& m = merkmalTeile.back().second;
    U16(m, 0);
    U16(m, static_cast<int>(indizes.size()));
    for (int i : indizes)
      U16(m, i);
  }
  merkmalListe = MitTeilen(merkmalListe, merkmalTeile);

  Puffer lookupListe;
  U16(lookupListe, static_cast<int>(lookups.size()));
  std::vector<std::pair<std::size_t, Puffer>> lookupTeile;
  for (const Lookup& l : lookups) {
    lookupTeile.push_back({lookupListe.size(), {}});
    U16(lookupListe, 0);
    Puffer kopf;
    U16(kopf, l.typ);
    U16(kopf, 0);
    U16(kopf, static_cast<int>(l.teile.size()));
    std::vector<std::pair<std::size_t, Puffer>> teile;
    for (const Puffer& t : l.teile) {
      teile.push_back({kopf.size(), t});
      U16(kopf, 0);
    }
    lookupTeile.back().second = MitTeilen(kopf, teile);
  }
  lookupListe = MitTeilen(lookupListe, lookupTeile);

  Puffer kopf;
  U32(kopf, 0x00010000);
  U16(kopf, 0);  // ScriptList: ungelesen
  U16(kopf, 0);
  U16(kopf, 0);
  return MitTeilen(kopf, {{6, merkmalListe}, {8, lookupListe}});
}

}  // namespace velmor::fonts::test

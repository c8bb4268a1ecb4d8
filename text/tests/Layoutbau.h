/*
 * Writes small OpenType layout tables as raw big-endian bytes and turns them into fonts for the
 * shaping tests. Subtable builders fill a Block: Wert appends a number, Kind reserves a two-byte
 * slot for a child, and Fertig joins head and children. The finished bytes nest in a larger Block
 * or go into LookupBau.teile, from which Tabelle builds the GSUB or GPOS table. Schrift takes such
 * tables by tag and parses the resulting font. Values are cut to 16 bits on writing, so glyph ids,
 * counts and offsets have to stay below 65536.
 */
#pragma once

// Kleine GSUB-, GPOS- und GDEF-Tabellen für die Tests der Formungsmaschinen. Jede Teiltabelle ist
// ein eigener Block mit Offsets relativ zu ihrem Anfang; Tabelle() setzt Skripte (mit
// Pflichtmerkmal), Merkmale und Lookups (mit Flags und Markenmenge) darum, Gdef() die Klassen.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fonts/TrueTypeFont.h"
#include "fonts/tests/LayoutBau.h"
#include "fonts/tests/Schriftbau.h"

namespace velmor::text::test {

using Puffer = std::vector<std::uint8_t>;

// High byte first, as OpenType demands: 258 is appended as 01 02. The masks also carry negative
// numbers over as two's complement, so -1 becomes FF FF.
inline void W16(Puffer& p, int v) {
  p.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
  p.push_back(static_cast<std::uint8_t>(v & 0xFF));
}
// Overwrites two bytes that must already exist, since indexing does not grow the vector. Gdef uses
// it to fill in offsets once their target has been appended.
inline void Setze16(Puffer& p, std::size_t pos, int v) {
  p[pos] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
  p[pos + 1] = static_cast<std::uint8_t>(v & 0xFF);
}
// A tag takes exactly four bytes: shorter names are padded with spaces ("abc" becomes "abc "),
// longer ones are cut.
inline void Tag(Puffer& p, const std::string& t) {
  for (int i = 0; i < 4; ++i)
    p.push_back(
        static_cast<std::uint8_t>(i < static_cast<int>(t.size()) ? t[static_cast<std::size_t>(i)] : ' '));
}
// Hängt b an a an und gibt den Offset von b zurück.
inline int Haenge(Puffer& a, const Puffer& b) {
  // Read before the insert, because the old length of a is where b will begin. The two must be
  // different vectors, as insert may not read from the vector it changes.
  const int off = static_cast<int>(a.size());
  a.insert(a.end(), b.begin(), b.end());
  return off;
}

// OpenType wants coverage glyphs in ascending order, and a glyph's position here selects its entry
// in the parallel arrays. Callers therefore pass sorted lists, or glyphs and entries drift apart.
inline Puffer Coverage(const std::vector<int>& glyphen) {
  return fonts::test::Coverage1(glyphen);
}

// Block aus Kopf (16-Bit-Werte, darin Platzhalter für Offsets) und angehängten Unterblöcken.
struct Block {
  Puffer kopf;
  std::vector<std::pair<std::size_t, Puffer>> kinder;  // Stelle des Offsets im Kopf, Inhalt

  void Wert(int v) { W16(kopf, v); }
  void Kind(Puffer b) {
    // The position must be taken before the zero is written, so that it points at the placeholder
    // and not behind it.
    kinder.emplace_back(kopf.size(), std::move(b));
    W16(kopf, 0);
  }
  // Leaves the Block unchanged. Children go in as finished bytes whose offsets count from their
  // own start, which is why nested blocks are built from the inside out.
  Puffer Fertig() const { return fonts::test::MitTeilen(kopf, kinder); }
};

// Replaces von[i] by nach[i]. Both lists need the same length, as the coverage comes from one and
// the count from the other.
inline Puffer Single2(const std::vector<int>& von, const std::vector<int>& nach) {
  Block b;
  b.Wert(2);
  b.Kind(Coverage(von));
  b.Wert(static_cast<int>(nach.size()));
  for (int g : nach)
    b.Wert(g);
  return b.Fertig();
}

inline Puffer Multiple(const std::vector<int>& von, const std::vector<std::vector<int>>& folgen) {
  Block b;
  b.Wert(1);
  b.Kind(Coverage(von));
  b.Wert(static_cast<int>(folgen.size()));
  for (const auto& f : folgen) {
    // One sequence table per covered glyph, in the order of von. Replacing 5 by 6 and 7 gives the
    // sequence 2, 6, 7: the length, then the glyphs.
    Block s;
    s.Wert(static_cast<int>(f.size()));
    for (int g : f)
      s.Wert(g);
    b.Kind(s.Fertig());
  }
  return b.Fertig();
}

// Je erster Glyphe (aufsteigend) ihre Ligaturen: (übrige Bestandteile, Ligatur).
inline Puffer Ligaturen(const std::map<int, std::vector<std::pair<std::vector<int>, int>>>& saetze) {
  Block b;
  b.Wert(1);
  // Coverage and ligature sets are both read from the same map, whose ascending key order keeps
  // coverage index and set index in step.
  std::vector<int> erste;
  for (const auto& [g, _] : saetze)
    erste.push_back(g);
  b.Kind(Coverage(erste));
  b.Wert(static_cast<int>(saetze.size()));
  for (const auto& [g, ligs] : saetze) {
    Block s;
    s.Wert(static_cast<int>(ligs.size()));
    // A shaper takes the first ligature that matches, so a longer one must stand before a shorter
    // one that begins the same way.
    for (const auto& [rest, lig] : ligs) {
      Block l;
      l.Wert(lig);
      // The count includes the first glyph, although that one stands only in the coverage. For 1 +
      // 2 → 10 the record is 10, 2, 2: ligature, count, remaining component.
      l.Wert(static_cast<int>(rest.size()) + 1);
      for (int r : rest)
        l.Wert(r);
      s.Kind(l.Fertig());
    }
    b.Kind(s.Fertig());
  }
  return b.Fertig();
}

// Verketteter Kontext Format 3; Datensätze (Folgeindex, Lookup).
inline Puffer Kette3(const std::vector<std::vector<int>>& rueck, const std::vector<std::vector<int>>& ein,
                     const std::vector<std::vector<int>>& vor,
                     const std::vector<std::pair<int, int>>& saetze) {
  Block b;
  b.Wert(3);
  // The format fixes this order: backtrack, input, lookahead, each with its own count. Backtrack
  // runs away from the input, so rueck[0] is the glyph directly before it.
  for (const auto* liste : {&rueck, &ein, &vor}) {
    b.Wert(static_cast<int>(liste->size()));
    for (const auto& c : *liste)
      b.Kind(Coverage(c));
  }
  b.Wert(static_cast<int>(saetze.size()));
  for (const auto& [folge, lookup] : saetze) {
    b.Wert(folge);
    b.Wert(lookup);
  }
  return b.Fertig();
}

// Kontext ohne Kette, Format 3: Coverages der Eingabe und Datensätze (Folge, Lookup).
inline Puffer Kontext3(const std::vector<std::vector<int>>& ein,
                       const std::vector<std::pair<int, int>>& saetze) {
  Block b;
  b.Wert(3);
  b.Wert(static_cast<int>(ein.size()));
  // Without chaining both counts stand before the coverages, whereas Kette3 writes the number of
  // records after them.
  b.Wert(static_cast<int>(saetze.size()));
  for (const auto& c : ein)
    b.Kind(Coverage(c));
  for (const auto& [folge, lookup] : saetze) {
    b.Wert(folge);
    b.Wert(lookup);
  }
  return b.Fertig();
}

// Verketteter Kontext Format 1 mit einer Regel für die erste Glyphe.
inline Puffer Kette1(int erste, const std::vector<int>& rueck, const std::vector<int>& einRest,
                     const std::vector<int>& vor, const std::vector<std::pair<int, int>>& saetze) {
  Block regel;
  regel.Wert(static_cast<int>(rueck.size()));
  for (int g : rueck)
    regel.Wert(g);
  // einRest leaves out the first glyph, which is matched through the coverage, but the count
  // includes it: one remaining glyph gives 2.
  regel.Wert(static_cast<int>(einRest.size()) + 1);
  for (int g : einRest)
    regel.Wert(g);
  regel.Wert(static_cast<int>(vor.size()));
  for (int g : vor)
    regel.Wert(g);
  regel.Wert(static_cast<int>(saetze.size()));
  for (const auto& [folge, lookup] : saetze) {
    regel.Wert(folge);
    regel.Wert(lookup);
  }
  // Rule, rule set and subtable are three levels of offsets, each relative to its own block. Each
  // level must be finished before the next one can take it as a child.
  Block satz;
  satz.Wert(1);
  satz.Kind(regel.Fertig());
  Block b;
  b.Wert(1);
  b.Kind(Coverage({erste}));
  b.Wert(1);
  b.Kind(satz.Fertig());
  return b.Fertig();
}

inline Puffer Anker(int x, int y) {
  Puffer p;
  W16(p, 1);
  // Coordinates are signed; -100 is stored as 0xFF9C.
  W16(p, x & 0xFFFF);
  W16(p, y & 0xFFFF);
  return p;
}

// Einfache Anpassung Format 1 mit einem Werteformat und seinen Werten.
inline Puffer SinglePos1(const std::vector<int>& glyphen, int format, const std::vector<int>& werte) {
  Block b;
  b.Wert(1);
  b.Kind(Coverage(glyphen));
  // The format is a bit set, and werte needs one number per set bit, in ascending bit order.
  // 0x0005, for example, stands for X placement and X advance and takes two values, shared by all
  // covered glyphs.
  b.Wert(format);
  for (int v : werte)
    b.Wert(v & 0xFFFF);
  return b.Fertig();
}

// Paaranpassung Format 1: je erster Glyphe (aufsteigend) (zweite, XAdvance der ersten).
inline Puffer PairPos1(const std::map<int, std::vector<std::pair<int, int>>>& paare) {
  Block b;
  b.Wert(1);
  std::vector<int> erste;
  for (const auto& [g, _] : paare)
    erste.push_back(g);
  b.Kind(Coverage(erste));
  // 0x0004 gives the first glyph an XAdvance, and the 0 after it leaves the second without values.
  // A pair record is therefore just two numbers: glyph 2 with -50 is stored as 2, 0xFFCE.
  b.Wert(0x0004);
  b.Wert(0);
  b.Wert(static_cast<int>(paare.size()));
  for (const auto& [g, liste] : paare) {
    Block s;
    s.Wert(static_cast<int>(liste.size()));
    // OpenType expects the pairs of a set sorted by second glyph; they are written here as given.
    for (const auto& [zweite, wert] : liste) {
      s.Wert(zweite);
      s.Wert(wert & 0xFFFF);
    }
    b.Kind(s.Fertig());
  }
  return b.Fertig();
}

// Marke an Basis (oder Marke an Marke) mit einer Markenklasse.
inline Puffer MarkBase(const std::vector<std::pair<int, std::pair<int, int>>>& marken,
                       const std::vector<std::pair<int, std::pair<int, int>>>& basen) {
  // Unlike the map-based builders, this one takes plain lists and does not sort them, so both must
  // come in ascending by glyph.
  std::vector<int> mg, bg;
  for (const auto& [g, _] : marken)
    mg.push_back(g);
  for (const auto& [g, _] : basen)
    bg.push_back(g);
  Block markArray;
  markArray.Wert(static_cast<int>(marken.size()));
  for (const auto& [g, a] : marken) {
    // All marks belong to class 0. With a single class each base record shrinks to one anchor
    // offset, which is why baseArray needs no further structure.
    markArray.Wert(0);
    markArray.Kind(Anker(a.first, a.second));
  }
  Block baseArray;
  baseArray.Wert(static_cast<int>(basen.size()));
  for (const auto& [g, a] : basen)
    baseArray.Kind(Anker(a.first, a.second));
  Block b;
  b.Wert(1);
  b.Kind(Coverage(mg));
  b.Kind(Coverage(bg));
  b.Wert(1);
  b.Kind(markArray.Fertig());
  b.Kind(baseArray.Fertig());
  return b.Fertig();
}

// Tests fill this by position, as in {1, 0, {...}}, so the order of the fields is part of its use.
// markSet is written only when flag contains 0x10.
struct LookupBau {
  int typ = 1;
  int flag = 0;
  std::vector<Puffer> teile;
  int markSet = 0;
};
struct SkriptBau {
  std::string tag;
  std::vector<int> merkmale;  // Indizes der Merkmalsliste
  // 0xFFFF means that the script has no required feature; another value is an index into the
  // feature list.
  int pflicht = 0xFFFF;
};

// Eine GSUB- oder GPOS-Tabelle; ohne Skripte ein "DFLT" mit allen Merkmalen.
inline Puffer Tabelle(const std::vector<std::pair<std::string, std::vector<int>>>& merkmale,
                      const std::vector<LookupBau>& lookups, std::vector<SkriptBau> skripte = {}) {
  if (skripte.empty()) {
    SkriptBau s{"DFLT", {}};
    for (std::size_t i = 0; i < merkmale.size(); ++i)
      s.merkmale.push_back(static_cast<int>(i));
    skripte.push_back(s);
  }
  Puffer sl;
  W16(sl, static_cast<int>(skripte.size()));
  std::vector<Puffer> skriptTabellen;
  for (const SkriptBau& s : skripte) {
    Puffer st;
    // 4 is the size of the script table's own head: this offset and the zero count of further
    // language systems. The next zero already belongs to the language system, as its reserved
    // field.
    W16(st, 4);  // Standard-Sprachsystem direkt dahinter
    W16(st, 0);
    W16(st, 0);
    W16(st, s.pflicht);
    W16(st, static_cast<int>(s.merkmale.size()));
    for (int m : s.merkmale)
      W16(st, m);
    skriptTabellen.push_back(st);
  }
  // Two bytes for the count and six per record, tag plus offset. Two scripts with one feature each
  // have tables of 12 bytes, which puts them at 14 and 26.
  std::size_t off = 2 + 6 * skripte.size();
  for (std::size_t i = 0; i < skripte.size(); ++i) {
    Tag(sl, skripte[i].tag);
    W16(sl, static_cast<int>(off));
    off += skriptTabellen[i].size();
  }
  for (const Puffer& st : skriptTabellen)
    Haenge(sl, st);

  Puffer fl;
  W16(fl, static_cast<int>(merkmale.size()));
  off = 2 + 6 * merkmale.size();
  std::vector<Puffer> ft;
  // The features keep the order they were passed in, since SkriptBau refers to them by index;
  // sorting them by tag here would break those references.
  for (const auto& [tag, indizes] : merkmale) {
    Puffer f;
    W16(f, 0);
    W16(f, static_cast<int>(indizes.size()));
    for (int i : indizes)
      W16(f, i);
    Tag(fl, tag);
    W16(fl, static_cast<int>(off));
    off += f.size();
    ft.push_back(f);
  }
  for (const Puffer& f : ft)
    Haenge(fl, f);

  Puffer ll;
  W16(ll, static_cast<int>(lookups.size()));
  std::vector<Puffer> lt;
  for (const LookupBau& l : lookups) {
    Block b;
    b.Wert(l.typ);
    b.Wert(l.flag);
    b.Wert(static_cast<int>(l.teile.size()));
    for (const Puffer& t : l.teile)
      b.Kind(t);
    // The mark set number follows the subtable offsets and exists only with this flag. Writing it
    // inside the head lets Fertig count it when placing the subtables.
    if (l.flag & 0x10)
      b.Wert(l.markSet);
    lt.push_back(b.Fertig());
  }
  // Lookup records carry no tag, so each takes two bytes instead of six.
  off = 2 + 2 * lookups.size();
  for (const Puffer& l : lt) {
    W16(ll, static_cast<int>(off));
    off += l.size();
  }
  for (const Puffer& l : lt)
    Haenge(ll, l);

  Puffer t;
  W16(t, 1);
  W16(t, 0);
  // The head is 10 bytes: four for the version, six for three offsets. With one feature, one
  // lookup and the default script, the script list has 20 bytes and the feature list 14, so the
  // offsets are 10, 30 and 44.
  W16(t, 10);
  W16(t, static_cast<int>(10 + sl.size()));
  W16(t, static_cast<int>(10 + sl.size() + fl.size()));
  Haenge(t, sl);
  Haenge(t, fl);
  Haenge(t, ll);
  return t;
}

// GDEF 1.2 mit Glyphenklassen (Format 1 ab Glyphe 0), Markenklassen und Markenmengen.
inline Puffer Gdef(const std::vector<int>& klassen, const std::vector<int>& markKlassen = {},
                   const std::vector<std::vector<int>>& mengen = {}) {
  // Entry i is the class of glyph i. Glyphs beyond the end of the list count as class 0.
  auto classDef = [](const std::vector<int>& k) {
    Puffer p;
    W16(p, 1);
    W16(p, 0);
    W16(p, static_cast<int>(k.size()));
    for (int v : k)
      W16(p, v);
    return p;
  };
  Puffer g;
  // The head has 14 bytes: version 1.2, then offsets for glyph classes (4), attachment points (6),
  // ligature carets (8), mark classes (10) and mark sets (12). An offset left at 0 means the part
  // is absent.
  W16(g, 1);
  W16(g, 2);
  W16(g, 0);
  W16(g, 0);
  W16(g, 0);
  W16(g, 0);
  W16(g, 0);
  // Haenge runs before Setze16 writes, so growing g cannot upset the write. The glyph classes land
  // directly behind the head, at 14.
  Setze16(g, 4, Haenge(g, classDef(klassen)));
  if (!markKlassen.empty())
    Setze16(g, 10, Haenge(g, classDef(markKlassen)));
  if (!mengen.empty()) {
    Puffer m;
    W16(m, 1);
    W16(m, static_cast<int>(mengen.size()));
    std::vector<Puffer> covs;
    // Offsets to mark sets are 32 bits wide, hence four bytes each and a leading zero word. Two
    // sets start at 12.
    std::size_t off = 4 + 4 * mengen.size();
    for (const auto& menge : mengen) {
      covs.push_back(Coverage(menge));
      W16(m, 0);
      W16(m, static_cast<int>(off));
      off += covs.back().size();
    }
    for (const Puffer& c : covs)
      Haenge(m, c);
    Setze16(g, 12, Haenge(g, m));
  }
  return g;
}

inline std::shared_ptr<const fonts::TrueTypeFont> Schrift(const std::map<std::string, Puffer>& tabellen,
                                                          int glyphen = 64) {
  const Puffer bytes = fonts::test::BaueSchrift(tabellen, glyphen);
  return fonts::TrueTypeFont::Parse(fonts::ByteSpan(bytes.data(), bytes.size()));
}

}  // namespace velmor::text::test

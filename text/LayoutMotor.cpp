/*
 * Reads an OpenType layout table into lookups, features and scripts and runs single lookups over
 * the glyphs in glyphen_. Lies comes first: it copies the table, decodes its lists, then reads
 * GDEF and builds a filter per lookup. LookupsFuer turns a script and feature tags into a sorted
 * lookup list; GeheLookup walks one lookup over the run and reaches ApplySubtable of the derived
 * class through WendeAn. Context rules come back to WendeAn by way of WendeDatensaetzeAn, so
 * nested calls share glyphen_ and tiefe_. SetzeTextMasken has to reflect the current glyphs before
 * GeheLookup is called.
 */
#include "text/LayoutMotor.h"

#include <algorithm>
#include <limits>

#include "fonts/TrueTypeFont.h"

namespace velmor::text {

namespace {

// Returns an own copy, cut at the end of the font: with 1000 bytes, offset 900 and length 300, the
// last 100 bytes come back. A missing table, an offset behind the data or a length of zero gives
// an empty vector, which the callers take as "no table".
std::vector<std::uint8_t> TabellenKopie(const fonts::TrueTypeFont& font, const char* tag) {
  fonts::TableEntry e;
  if (!font.TryGetTable(tag, e) || e.Offset < 0 || e.Length <= 0)
    return {};
  const auto bytes = font.Bytes();
  const std::size_t anfang = static_cast<std::size_t>(e.Offset);
  if (anfang >= bytes.size())
    return {};
  const std::size_t ende = std::min(bytes.size(), anfang + static_cast<std::size_t>(e.Length));
  return std::vector<std::uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(anfang),
                                   bytes.begin() + static_cast<std::ptrdiff_t>(ende));
}

// Big-endian read from a given buffer; GDEF and the coverages need it because they are not tied to
// daten_. Both bytes must lie inside, otherwise TabelleKaputt is thrown, and the readers above
// rely on that instead of testing each offset themselves.
int U16In(const std::vector<std::uint8_t>& d, std::int64_t pos) {
  if (pos < 0 || pos + 2 > static_cast<std::int64_t>(d.size()))
    throw TabelleKaputt{};
  return (d[static_cast<std::size_t>(pos)] << 8) | d[static_cast<std::size_t>(pos) + 1];
}

}  // namespace

// The order is a preference: WaehleSkript takes the first tag the font has, so "dev2" wins over
// "deva". Short tags keep their padding blanks, since they are compared with the four bytes of the
// script record. An empty list leads straight to the default scripts.
std::vector<std::string> LayoutMotor::SkriptTags(Script s) {
  switch (s) {
    case Script::Latin:
      return {"latn"};
    case Script::Greek:
      return {"grek"};
    case Script::Cyrillic:
      return {"cyrl"};
    case Script::Hebrew:
      return {"hebr"};
    case Script::Arabic:
      return {"arab"};
    case Script::Armenian:
      return {"armn"};
    case Script::Georgian:
      return {"geor"};
    case Script::Han:
      return {"hani"};
    case Script::Hiragana:
    case Script::Katakana:
      return {"kana"};
    case Script::Hangul:
      return {"hang"};
    case Script::Bopomofo:
      return {"bopo"};
    case Script::Thai:
      return {"thai"};
    case Script::Lao:
      return {"lao "};
    case Script::Khmer:
      return {"khmr"};
    case Script::Myanmar:
      return {"mym2", "mymr"};
    case Script::Devanagari:
      return {"dev2", "deva"};
    case Script::Bengali:
      return {"bng2", "beng"};
    case Script::Gurmukhi:
      return {"gur2", "guru"};
    case Script::Gujarati:
      return {"gjr2", "gujr"};
    case Script::Oriya:
      return {"ory2", "orya"};
    case Script::Tamil:
      return {"tml2", "taml"};
    case Script::Telugu:
      return {"tel2", "telu"};
    case Script::Kannada:
      return {"knd2", "knda"};
    case Script::Malayalam:
      return {"mlm2", "mlym"};
    case Script::Sinhala:
      return {"sinh"};
    case Script::Tibetan:
      return {"tibt"};
    case Script::Syriac:
      return {"syrc"};
    case Script::Thaana:
      return {"thaa"};
    case Script::Ethiopic:
      return {"ethi"};
    case Script::Cherokee:
      return {"cher"};
    case Script::Mongolian:
      return {"mong"};
    case Script::Coptic:
      return {"copt"};
    case Script::Runic:
      return {"runr"};
    case Script::Ogham:
      return {"ogam"};
    case Script::Canadian_Aboriginal:
      return {"cans"};
    case Script::Tifinagh:
      return {"tfng"};
    case Script::Vai:
      return {"vai "};
    case Script::Nko:
      return {"nko "};
    case Script::Glagolitic:
      return {"glag"};
    case Script::Gothic:
      return {"goth"};
    case Script::Yi:
      return {"yi  "};
    default:
      return {};
  }
}

// Inner vectors count by capacity, so reserved but unused room is included. The figure grows
// during use, as LookupsFuer and ClassOf add entries to their memories.
std::size_t LayoutMotor::Speicher() const noexcept {
  std::size_t n = sizeof(*this) + daten_.capacity() + gdef_.capacity() + klassen_.capacity() +
                  markKlassen_.capacity() + markMengen_.capacity() * sizeof(std::int64_t);
  for (const Lookup& l : lookups_)
    n += sizeof(l) + l.SubOffsets.capacity() * sizeof(int);
  for (const Filter& f : filter_)
    n += sizeof(f) + f.bits.capacity() * sizeof(std::uint64_t);
  for (const Merkmal& m : merkmale_)
    n += sizeof(m) + m.lookups.capacity() * sizeof(int);
  for (const Skript& s : skripte_)
    n += sizeof(s) + s.merkmale.capacity() * sizeof(int);
  for (const Gemerkt& g : gemerkt_)
    n += sizeof(g) + g.tags.capacity() * sizeof(std::uint64_t) + g.lookups.capacity() * sizeof(int);
  for (const auto& [pos, d] : dicht_)
    n += sizeof(d) + 16 + d.klassen.capacity() * sizeof(std::uint16_t);
  return n;
}

// Finds the coverage that the glyph at the starting position must be in, whatever else the
// subtable demands. einfacheTypen_ has one bit per lookup type whose subtables keep that offset at
// byte 2. Unknown types and formats throw, which makes BaueFilter drop the subtable.
std::int64_t LayoutMotor::ErsteCoverage(int typ, std::int64_t teil) const {
  if (typ >= 0 && typ < 32 && ((einfacheTypen_ >> typ) & 1u))
    return teil + U16(teil + 2);
  if (typ == kontextTyp_) {
    const int format = U16(teil);
    if (format == 1 || format == 2)
      return teil + U16(teil + 2);
    if (format == 3)
      return teil + U16(teil + 6);
  }
  if (typ == kettenTyp_) {
    const int format = U16(teil);
    if (format == 1 || format == 2)
      return teil + U16(teil + 2);
    // The first input coverage comes after the backtrack list. With two backtrack entries they sit
    // at 4 and 6, the input count at 8 and the wanted offset at 10 = 6 + 2 * 2.
    if (format == 3)
      return teil + U16(teil + 6 + 2 * std::int64_t{U16(teil + 2)});
  }
  throw TabelleKaputt{};
}

// The type numbers come from the derived class, since GSUB and GPOS number their lookups
// differently. They are stored before anything is read because ErsteCoverage needs them when the
// filters are built. On false the members may be half filled, so the object must not be used.
bool LayoutMotor::Lies(const fonts::TrueTypeFont& font, const char* tag, int erweiterungsTyp,
                       unsigned einfacheTypen, int kontextTyp, int kettenTyp) {
  einfacheTypen_ = einfacheTypen;
  kontextTyp_ = kontextTyp;
  kettenTyp_ = kettenTyp;
  daten_ = TabellenKopie(font, tag);
  if (daten_.empty())
    return false;
  try {
    const std::int64_t skriptListe = U16(4);
    const std::int64_t merkmalListe = U16(6);
    const std::int64_t lookupListe = U16(8);

    // LookupList
    const int anzahl = U16(lookupListe);
    // Counts the subtables of all lookups together, before room is reserved for them. A limit per
    // lookup would not do, as many lookups may point at the same bytes and each claim up to 65535
    // subtables.
    std::int64_t teileSumme = 0;
    lookups_.resize(static_cast<std::size_t>(anzahl));
    for (int i = 0; i < anzahl; ++i) {
      const std::int64_t l = lookupListe + U16(lookupListe + 2 + 2 * i);
      Lookup& lk = lookups_[static_cast<std::size_t>(i)];
      lk.Type = U16(l);
      lk.Flag = U16(l + 2);
      const int teile = U16(l + 4);
      teileSumme += teile;
      if (teileSumme > kMaxTeiltabellen)
        return false;
      lk.SubOffsets.reserve(static_cast<std::size_t>(teile));
      for (int k = 0; k < teile; ++k) {
        std::int64_t t = l + U16(l + 6 + 2 * k);
        if (lk.Type == erweiterungsTyp) {
          // Eine unlesbare Erweiterung wirkt nicht, der Rest des Lookups bleibt.
          try {
            const int echt = U16(t + 2);
            const std::int64_t ziel = t + U32(t + 4);
            lk.Type = echt;
            t = ziel;
          } catch (const TabelleKaputt&) {
            t = -1;
          }
        }
        // SubOffsets holds int. A position that does not fit becomes -1, and BaueFilter removes
        // negative entries later.
        if (t > std::numeric_limits<int>::max())
          t = -1;
        lk.SubOffsets.push_back(static_cast<int>(t));
      }
      // The mark set number exists only with this flag and follows directly after the subtable
      // offsets; with three subtables it is at l + 12.
      if (lk.Flag & 0x0010)
        lk.MarkSet = U16(l + 6 + 2 * teile);
    }

    // FeatureList
    const int merkmalAnzahl = U16(merkmalListe);
    // The sum runs on into the script list below, where the limit is doubled: features and scripts
    // share one allowance instead of each starting at zero.
    std::int64_t indexSumme = 0;
    merkmale_.resize(static_cast<std::size_t>(merkmalAnzahl));
    for (int i = 0; i < merkmalAnzahl; ++i) {
      const std::int64_t rec = merkmalListe + 2 + 6 * i;
      // The tag is taken straight from the bytes without U16, so the whole six-byte record has to
      // be tested here.
      Pruefe(rec, 6);
      Merkmal& m = merkmale_[static_cast<std::size_t>(i)];
      m.tag.assign(reinterpret_cast<const char*>(daten_.data() + rec), 4);
      const std::int64_t f = merkmalListe + U16(rec + 4);
      // The first two bytes of a feature are its parameters offset, which is not used; the lookup
      // count comes after it.
      const int n = U16(f + 2);
      indexSumme += n;
      if (indexSumme > kMaxMerkmalLookups)
        return false;
      m.lookups.reserve(static_cast<std::size_t>(n));
      for (int k = 0; k < n; ++k)
        m.lookups.push_back(U16(f + 4 + 2 * k));
    }

    // ScriptList: je Skript das Standard-Sprachsystem.
    const int skriptAnzahl = U16(skriptListe);
    for (int i = 0; i < skriptAnzahl; ++i) {
      const std::int64_t rec = skriptListe + 2 + 6 * i;
      Pruefe(rec, 6);
      Skript s;
      s.tag.assign(reinterpret_cast<const char*>(daten_.data() + rec), 4);
      const std::int64_t st = skriptListe + U16(rec + 4);
      const int standard = U16(st);
      // A script without a default language system is still stored, with no features. WaehleSkript
      // can then choose it, and the request yields no lookups rather than falling back to another
      // script.
      if (standard != 0) {
        const std::int64_t ls = st + standard;
        const int pflicht = U16(ls + 2);
        // 0xFFFF means that no feature is required. An index behind the feature list is ignored in
        // the same way, so pflicht can later index merkmale_ without another test.
        if (pflicht != 0xFFFF && pflicht < merkmalAnzahl)
          s.pflicht = pflicht;
        const int n = U16(ls + 4);
        indexSumme += n;
        if (indexSumme > 2 * kMaxMerkmalLookups)
          return false;
        for (int k = 0; k < n; ++k) {
          const int fi = U16(ls + 6 + 2 * k);
          if (fi < merkmalAnzahl)
            s.merkmale.push_back(fi);
        }
      }
      skripte_.push_back(std::move(s));
    }
  } catch (const TabelleKaputt&) {
    // One unreadable offset in the lists rejects the whole table, because lookups and features
    // refer to each other by index and half a list would shift or lose targets.
    return false;
  }
  // This stands outside the try block since LiesGdef handles its own read errors: a font with a
  // broken GDEF keeps its lookups. BaueFilter has to follow the lookup list, as it reads and
  // shortens SubOffsets.
  LiesGdef(font);
  BaueFilter();
  return HasAny();
}

// Writes the classes into a dense array indexed by glyph. It grows only as far as the highest
// glyph entered, so a glyph behind its end has class 0. Format 1 with start 10 and classes 0, 3
// gives twelve entries with ziel[11] = 3. Classes above 255 are stored as 255.
void LayoutMotor::LiesKlassen(std::int64_t pos, std::vector<std::uint8_t>& ziel) const {
  // Eine Klassentabelle jenseits von 65536 Glyphen gilt als leer; ein Lesefehler behält das Gelesene.
  try {
    const int format = U16In(gdef_, pos);
    if (format == 1) {
      const int start = U16In(gdef_, pos + 2);
      const int n = U16In(gdef_, pos + 4);
      for (int i = 0; i < n; ++i) {
        const int k = U16In(gdef_, pos + 6 + 2 * i);
        const int g = start + i;
        if (k == 0 || g >= kMaxGdefGlyphen)
          continue;
        if (ziel.size() <= static_cast<std::size_t>(g))
          ziel.resize(static_cast<std::size_t>(g) + 1);
        ziel[static_cast<std::size_t>(g)] = static_cast<std::uint8_t>(std::min(k, 255));
      }
    } else if (format == 2) {
      const int n = U16In(gdef_, pos + 2);
      std::int64_t summe = 0;
      for (int i = 0; i < n; ++i) {
        const std::int64_t r = pos + 4 + 6 * i;
        const int von = U16In(gdef_, r), bis = U16In(gdef_, r + 2), k = U16In(gdef_, r + 4);
        if (k == 0 || bis < von)
          continue;
        // Overlapping ranges count each time, which bounds the filling work as well as the size.
        // Otherwise thousands of ranges could each rewrite the full glyph space.
        summe += bis - von + 1;
        if (summe > kMaxGdefGlyphen) {
          ziel.clear();
          return;
        }
        if (ziel.size() <= static_cast<std::size_t>(bis))
          ziel.resize(static_cast<std::size_t>(bis) + 1);
        std::fill(ziel.begin() + von, ziel.begin() + bis + 1, static_cast<std::uint8_t>(std::min(k, 255)));
      }
    }
  } catch (const TabelleKaputt&) {
  }
}

// An offset of 0 means that the part is absent. The parts are read one after another and an error
// ends the reading, but what was entered before it stays in force.
void LayoutMotor::LiesGdef(const fonts::TrueTypeFont& font) {
  gdef_ = TabellenKopie(font, "GDEF");
  if (gdef_.empty())
    return;
  try {
    const int minor = U16In(gdef_, 2);
    if (const int k = U16In(gdef_, 4))
      LiesKlassen(k, klassen_);
    if (const int k = U16In(gdef_, 10))
      LiesKlassen(k, markKlassen_);
    // The mark set offset was added with minor version 2; in older headers these bytes already
    // belong to something else.
    if (minor >= 2) {
      if (const int m = U16In(gdef_, 12)) {
        const int n = U16In(gdef_, m + 2);
        for (int i = 0; i < n; ++i) {
          // Set offsets are 32 bits wide and relative to the mark set table, so each is joined
          // from two halves and moved by m. The coverages themselves are not examined until
          // InMarkenmenge asks for them.
          const std::int64_t hi = U16In(gdef_, m + 4 + 4 * i), lo = U16In(gdef_, m + 6 + 4 * i);
          markMengen_.push_back(m + ((hi << 16) | lo));
        }
      }
    }
  } catch (const TabelleKaputt&) {
  }
  klassen_.shrink_to_fit();
  markKlassen_.shrink_to_fit();
}

// An unknown set or an unreadable coverage counts as "not in the set", so Ignoriert then skips the
// mark. The exception must be caught here, because both methods are noexcept and an escaping one
// would end the program.
bool LayoutMotor::InMarkenmenge(int menge, int glyph) const noexcept {
  if (menge < 0 || static_cast<std::size_t>(menge) >= markMengen_.size())
    return false;
  try {
    return CoverageIndexIn(gdef_, markMengen_[static_cast<std::size_t>(menge)], glyph) >= 0;
  } catch (const TabelleKaputt&) {
    return false;
  }
}

bool LayoutMotor::Ignoriert(int glyph, const Lookup& l) const noexcept {
  const int flag = l.Flag;
  // The mask covers the three ignore bits, the mark set bit and the mark class in the high byte.
  // Bit 0, the right-to-left flag, ignores no glyph, so lookups with only that flag leave before
  // the class is looked up.
  if ((flag & 0xFF1E) == 0)
    return false;
  switch (GlyphClass(glyph)) {
    case 1:
      return (flag & 0x0002) != 0;
    case 2:
      return (flag & 0x0004) != 0;
    case 3:
      // The tests for marks are ordered by strength: ignoring all marks beats the mark set, and
      // the set beats the class in the high byte. With flag 0x0200 only marks of class 2 remain
      // visible. Glyphs outside classes 1 to 3 are not skipped by any flag.
      if (flag & 0x0008)
        return true;
      if (flag & 0x0010)
        return !InMarkenmenge(l.MarkSet, glyph);
      if (flag & 0xFF00)
        return MarkKlasse(glyph) != (flag >> 8);
      return false;
    default:
      return false;
  }
}

// Abdeckungen sind nach Glyphen geordnet; die binäre Suche gibt dort dieselbe Antwort wie das
// lineare Durchgehen.
int LayoutMotor::CoverageIndexIn(const std::vector<std::uint8_t>& d, std::int64_t pos, int glyph) {
  const int format = U16In(d, pos);
  if (format == 1) {
    const int n = U16In(d, pos + 2);
    // The full array is tested once here, so the search below can read raw bytes without a test
    // per step. The same holds for the ranges of format 2.
    if (pos + 4 + 2 * std::int64_t{n} > static_cast<std::int64_t>(d.size()))
      throw TabelleKaputt{};
    const std::uint8_t* p = d.data() + pos + 4;
    int lo = 0, hi = n;
    while (lo < hi) {
      const int mitte = (lo + hi) >> 1;
      const int g = (p[2 * mitte] << 8) | p[2 * mitte + 1];
      if (g < glyph)
        lo = mitte + 1;
      else if (g > glyph)
        hi = mitte;
      else
        return mitte;
    }
    return -1;
  }
  if (format == 2) {
    const int n = U16In(d, pos + 2);
    if (pos + 4 + 6 * std::int64_t{n} > static_cast<std::int64_t>(d.size()))
      throw TabelleKaputt{};
    const std::uint8_t* p = d.data() + pos + 4;
    int lo = 0, hi = n;
    while (lo < hi) {
      const int mitte = (lo + hi) >> 1;
      const std::uint8_t* r = p + 6 * mitte;
      // A range carries the coverage index of its first glyph. For the range 20 to 30 with index
      // 5, glyph 23 gives 5 + 23 - 20 = 8.
      const int von = (r[0] << 8) | r[1], bis = (r[2] << 8) | r[3];
      if (bis < glyph)
        lo = mitte + 1;
      else if (von > glyph)
        hi = mitte;
      else
        return ((r[4] << 8) | r[5]) + glyph - von;
    }
    return -1;
  }
  // An unknown format covers nothing; it is not treated as a read error.
  return -1;
}

// Häufig gefragte Klassentabellen (die der Paaranpassung: zwei Fragen je Glyphe und Lookup) werden
// beim ersten Gebrauch in ein dichtes Feld über ihren Glyphenbereich ausgeschrieben; der Speicher
// dafür ist je Maschine begrenzt, darüber bleibt die Suche in den Bytes.
int LayoutMotor::ClassOf(std::int64_t pos, int glyph) const {
  // A small table of pointers in front of dicht_, addressed by the low bits of the position, so
  // kDichtPlaetze has to be a power of two. Tables that share a slot displace each other and are
  // found again in dicht_. The pointers require that dicht_ does not move its entries when others
  // are added.
  Dicht*& platz = dichtPlatz_[static_cast<std::size_t>(pos) & (kDichtPlaetze - 1)];
  if (!platz || platz->pos != pos) {
    auto it = dicht_.find(pos);
    if (it == dicht_.end())
      it = dicht_.emplace(pos, BaueDicht(pos)).first;
    platz = &it->second;
  }
  if (!platz->gueltig)
    return ClassOfInBytes(pos, glyph);
  // A glyph below erste wraps around to a huge unsigned number, so one comparison covers both
  // ends: erste 100 and glyph 99 give 4294967295, which lies behind the array and yields class 0.
  const unsigned k = static_cast<unsigned>(glyph - platz->erste);
  return k < platz->klassen.size() ? platz->klassen[k] : 0;
}

// The result is entered in dicht_ even when gueltig stays false. ClassOf then goes to the bytes
// for this table and does not try to build it again.
LayoutMotor::Dicht LayoutMotor::BaueDicht(std::int64_t pos) const {
  Dicht d;
  d.pos = pos;
  try {
    const int format = U16(pos);
    int von = 0, bis = -1;
    if (format == 1) {
      von = U16(pos + 2);
      bis = von + U16(pos + 4) - 1;
    } else if (format == 2) {
      const int n = U16(pos + 2);
      Pruefe(pos + 4, 6 * std::int64_t{n});
      if (n > 0) {
        von = U16(pos + 4);
        // The ranges are sorted, so the start of the first and the end of the last enclose them
        // all. With no range at all bis stays -1, the length becomes 0 and each glyph gets class
        // 0.
        bis = U16(pos + 4 + 6 * std::int64_t{n - 1} + 2);
      }
    } else {
      d.gueltig = true;  // kennt keine Klasse
      return d;
    }
    const std::int64_t laenge = std::max(0, bis - von + 1);
    // The allowance is shared by all class tables of this engine. A table that no longer fits is
    // left without a dense array, while a smaller one asked for later may still get one.
    if (dichtEintraege_ + laenge > kMaxDichtEintraege)
      return d;
    dichtEintraege_ += laenge;
    d.erste = von;
    d.klassen.resize(static_cast<std::size_t>(laenge));
    for (std::int64_t i = 0; i < laenge; ++i)
      d.klassen[static_cast<std::size_t>(i)] =
          static_cast<std::uint16_t>(ClassOfInBytes(pos, von + static_cast<int>(i)));
    d.gueltig = true;
  } catch (const TabelleKaputt&) {
    d.klassen.clear();
  }
  return d;
}

// The slow path behind ClassOf and also the source from which BaueDicht fills its array. Glyphs
// not listed have class 0. Read errors leave as TabelleKaputt.
int LayoutMotor::ClassOfInBytes(std::int64_t pos, int glyph) const {
  const int format = U16(pos);
  if (format == 1) {
    const int start = U16(pos + 2);
    const int n = U16(pos + 4);
    if (glyph < start || glyph >= start + n)
      return 0;
    // Format 1 is a plain array: with start 40, glyph 43 is read at pos + 12.
    return U16(pos + 6 + 2 * std::int64_t{glyph - start});
  }
  if (format == 2) {
    const int n = U16(pos + 2);
    Pruefe(pos + 4, 6 * std::int64_t{n});
    const std::uint8_t* p = daten_.data() + pos + 4;
    int lo = 0, hi = n;
    while (lo < hi) {
      const int mitte = (lo + hi) >> 1;
      const std::uint8_t* r = p + 6 * mitte;
      const int von = (r[0] << 8) | r[1], bis = (r[2] << 8) | r[3];
      if (bis < glyph)
        lo = mitte + 1;
      else if (von > glyph)
        hi = mitte;
      else
        return (r[4] << 8) | r[5];
    }
    return 0;
  }
  return 0;
}

// Compares the entries of liste with the neighbours of pos; the glyph at pos itself is left to the
// caller. Nachbar steps in the given direction past glyphs the lookup ignores, and with -1 the
// list is read outward from pos, nearest glyph first. klassen matters only for Art::Klassen, basis
// only for Art::Coverages. After a failure treffer may hold a partial match, so callers refill it
// for each rule.
bool LayoutMotor::Passt(Art art, std::int64_t liste, int anzahl, std::int64_t basis, std::int64_t klassen,
                        int pos, int richtung, const Lookup& l, std::vector<int>* treffer) const {
  int p = pos;
  for (int i = 0; i < anzahl; ++i) {
    p = Nachbar(p, richtung, l);
    if (p < 0)
      return false;
    const int wert = U16(liste + 2 * std::int64_t{i});
    const int g = glyphen_[static_cast<std::size_t>(p)];
    bool gleich = false;
    switch (art) {
      case Art::Glyphen:
        gleich = g == wert;
        break;
      case Art::Klassen:
        gleich = ClassOf(klassen, g) == wert;
        break;
      case Art::Coverages:
        // Here the entries are offsets to coverages, counted from the start of the subtable.
        gleich = CoverageIndex(basis + wert, g) >= 0;
        break;
    }
    if (!gleich)
      return false;
    if (treffer)
      treffer->push_back(p);
  }
  return true;
}

// Returns how far the caller may advance, or 0 without a match. The first matching rule decides:
// once its records are applied, no later rule is tried, even if the nested lookups changed
// nothing.
int LayoutMotor::ApplyChainContext(const Lookup& l, std::int64_t teil, int pos) {
  const int format = U16(teil);
  const int erste = glyphen_[static_cast<std::size_t>(pos)];
  std::vector<int> treffer;
  if (format == 1 || format == 2) {
    if (CoverageIndex(teil + U16(teil + 2), erste) < 0)
      return 0;
    std::int64_t rueckKlassen = 0, einKlassen = 0, vorKlassen = 0;
    int satzIndex = 0;
    std::int64_t saetze = 0;
    int satzAnzahl = 0;
    if (format == 1) {
      // In format 1 the coverage index of the first glyph selects the rule set, in format 2 its
      // input class does. Format 2 still needs the coverage test above, since glyphs outside it
      // may have a class too.
      satzIndex = CoverageIndex(teil + U16(teil + 2), erste);
      satzAnzahl = U16(teil + 4);
      saetze = teil + 6;
    } else {
      rueckKlassen = teil + U16(teil + 4);
      einKlassen = teil + U16(teil + 6);
      vorKlassen = teil + U16(teil + 8);
      satzIndex = ClassOf(einKlassen, erste);
      satzAnzahl = U16(teil + 10);
      saetze = teil + 12;
    }
    if (satzIndex >= satzAnzahl)
      return 0;
    const int satzOffset = U16(saetze + 2 * std::int64_t{satzIndex});
    // Offset 0 marks an empty rule set, for example for a class that starts no rule.
    if (satzOffset == 0)
      return 0;
    const std::int64_t satz = teil + satzOffset;
    const int regeln = U16(satz);
    const Art art = format == 1 ? Art::Glyphen : Art::Klassen;
    for (int r = 0; r < regeln; ++r) {
      if (!Zahle())
        return 0;
      const std::int64_t regel = satz + U16(satz + 2 + 2 * std::int64_t{r});
      const int rueck = U16(regel);
      // The three lists vary in length, so each position follows from the one before. With one
      // backtrack, three input and two lookahead glyphs, einPos is regel + 4, vorPos regel + 10
      // and datenPos regel + 16. The first input glyph is not stored, hence ein - 1.
      const std::int64_t einPos = regel + 2 + 2 * std::int64_t{rueck};
      const int ein = U16(einPos);
      if (ein == 0)
        continue;
      const std::int64_t vorPos = einPos + 2 + 2 * std::int64_t{ein - 1};
      const int vor = U16(vorPos);
      const std::int64_t datenPos = vorPos + 2 + 2 * std::int64_t{vor};
      const int datensaetze = U16(datenPos);
      treffer.assign(1, pos);
      // The input has to be matched first: it fills treffer, and the lookahead begins behind the
      // last matched input glyph, which may be further away than ein - 1 when glyphs are ignored.
      if (!Passt(art, einPos + 2, ein - 1, 0, einKlassen, pos, 1, l, &treffer))
        continue;
      if (!Passt(art, regel + 2, rueck, 0, rueckKlassen, pos, -1, l, nullptr))
        continue;
      if (!Passt(art, vorPos + 2, vor, 0, vorKlassen, treffer.back(), 1, l, nullptr))
        continue;
      // All records are tested before the first is applied, so a truncated list throws while the
      // glyphs are still unchanged.
      Pruefe(datenPos + 2, 4 * std::int64_t{datensaetze});
      return WendeDatensaetzeAn(datenPos + 2, datensaetze, treffer);
    }
    return 0;
  }
  if (format == 3) {
    const int rueck = U16(teil + 2);
    const std::int64_t einPos = teil + 4 + 2 * std::int64_t{rueck};
    const int ein = U16(einPos);
    if (ein == 0)
      return 0;
    // Unlike formats 1 and 2, format 3 also stores the coverage of the first input glyph, so all
    // ein entries are stepped over.
    const std::int64_t vorPos = einPos + 2 + 2 * std::int64_t{ein};
    const int vor = U16(vorPos);
    const std::int64_t datenPos = vorPos + 2 + 2 * std::int64_t{vor};
    if (CoverageIndex(teil + U16(einPos + 2), erste) < 0)
      return 0;
    treffer.assign(1, pos);
    if (!Passt(Art::Coverages, einPos + 4, ein - 1, teil, 0, pos, 1, l, &treffer))
      return 0;
    if (!Passt(Art::Coverages, teil + 4, rueck, teil, 0, pos, -1, l, nullptr))
      return 0;
    if (!Passt(Art::Coverages, vorPos + 2, vor, teil, 0, treffer.back(), 1, l, nullptr))
      return 0;
    const int datensaetze = U16(datenPos);
    Pruefe(datenPos + 2, 4 * std::int64_t{datensaetze});
    return WendeDatensaetzeAn(datenPos + 2, datensaetze, treffer);
  }
  return 0;
}

// Works like ApplyChainContext but without backtrack and lookahead, and with the same meaning of
// the result. In formats 1 and 2 each rule tried is paid for through Zahle, and a refusal ends the
// attempt with 0.
int LayoutMotor::ApplyContext(const Lookup& l, std::int64_t teil, int pos) {
  const int format = U16(teil);
  const int erste = glyphen_[static_cast<std::size_t>(pos)];
  std::vector<int> treffer;
  if (format == 1 || format == 2) {
    const int k = CoverageIndex(teil + U16(teil + 2), erste);
    if (k < 0)
      return 0;
    std::int64_t klassen = 0;
    int satzIndex = k;
    std::int64_t saetze = teil + 6;
    int satzAnzahl = U16(teil + 4);
    // Format 2 has a class table offset in front of the set count, which moves the count to byte 6
    // and the sets to byte 8. The values read for format 1 are overwritten.
    if (format == 2) {
      klassen = teil + U16(teil + 4);
      satzIndex = ClassOf(klassen, erste);
      satzAnzahl = U16(teil + 6);
      saetze = teil + 8;
    }
    if (satzIndex >= satzAnzahl)
      return 0;
    const int satzOffset = U16(saetze + 2 * std::int64_t{satzIndex});
    if (satzOffset == 0)
      return 0;
    const std::int64_t satz = teil + satzOffset;
    const int regeln = U16(satz);
    const Art art = format == 1 ? Art::Glyphen : Art::Klassen;
    for (int r = 0; r < regeln; ++r) {
      if (!Zahle())
        return 0;
      const std::int64_t regel = satz + U16(satz + 2 + 2 * std::int64_t{r});
      const int ein = U16(regel);
      if (ein == 0)
        continue;
      const int datensaetze = U16(regel + 2);
      treffer.assign(1, pos);
      if (!Passt(art, regel + 4, ein - 1, 0, klassen, pos, 1, l, &treffer))
        continue;
      // The records follow the stored input glyphs: with ein = 3 two glyphs are stored and the
      // records begin at regel + 8.
      const std::int64_t datenPos = regel + 4 + 2 * std::int64_t{ein - 1};
      Pruefe(datenPos, 4 * std::int64_t{datensaetze});
      return WendeDatensaetzeAn(datenPos, datensaetze, treffer);
    }
    return 0;
  }
  if (format == 3) {
    const int ein = U16(teil + 2);
    if (ein == 0)
      return 0;
    const int datensaetze = U16(teil + 4);
    if (CoverageIndex(teil + U16(teil + 6), erste) < 0)
      return 0;
    treffer.assign(1, pos);
    if (!Passt(Art::Coverages, teil + 8, ein - 1, teil, 0, pos, 1, l, &treffer))
      return 0;
    // All coverages are stored here, so with ein = 2 they occupy bytes 6 to 9 and the records
    // start at teil + 10.
    const std::int64_t datenPos = teil + 6 + 2 * std::int64_t{ein};
    Pruefe(datenPos, 4 * std::int64_t{datensaetze});
    return WendeDatensaetzeAn(datenPos, datensaetze, treffer);
  }
  return 0;
}

// The common entry for the main walk and for nested lookups. The filter and the ignore flags are
// asked again here because a nested call has not passed the filter of GeheLookup. The first
// subtable that takes effect ends the lookup at this position; later ones do not see its result.
int LayoutMotor::WendeAn(int lookup, int pos) {
  const Lookup& l = lookups_[static_cast<std::size_t>(lookup)];
  const int g = glyphen_[static_cast<std::size_t>(pos)];
  if (!KannGreifen(lookup, g) || Ignoriert(g, l))
    return 0;
  for (int teil : l.SubOffsets) {
    if (!Zahle())
      return 0;
    if (const int r = ApplySubtable(l, teil, pos); r > 0)
      return r;
  }
  return 0;
}

// Returns whether the lookup took effect at least once. grenze caps the positions visited, which
// ends the walk even if substitutions keep lengthening the run.
bool LayoutMotor::GeheLookup(int lookup, std::int64_t grenze) {
  if (lookup < 0 || lookup >= static_cast<int>(lookups_.size()))
    return false;
  const Filter& f = filter_[static_cast<std::size_t>(lookup)];
  // The lookup can match only if some glyph of the run shares a bit with it in both masks. A
  // filter without glyphs has empty masks and leaves here, so its empty bit field is not walked.
  if ((f.maske1 & textMaske1_) == 0 || (f.maske2 & textMaske2_) == 0)
    return false;
  // Stellen, an denen das Lookup nach dem Vorfilter nicht greifen kann, kosten je einen Schritt und
  // sonst nichts; sie werden in einer engen Schleife übergangen (das Budget ändert sich dort nicht).
  const std::uint64_t* bits = f.bits.data();
  const unsigned bitZahl = static_cast<unsigned>(f.bits.size()) * 64u;
  const unsigned erste = static_cast<unsigned>(f.erste);
  bool griff = false;
  int pos = 0;
  std::int64_t schritt = 0;
  while (schritt < grenze && budget_ > 0) {
    // Length and data pointer are fetched anew in each round, since a substitution in WendeAn may
    // have changed the size or moved the buffer.
    const int n = static_cast<int>(glyphen_.size());
    if (!f.alle) {
      const int* g = glyphen_.data();
      while (schritt < grenze && pos < n) {
        // As in ClassOf, a glyph below erste wraps around and fails the one comparison with
        // bitZahl.
        const unsigned k = static_cast<unsigned>(g[pos]) - erste;
        if (k < bitZahl && ((bits[k >> 6] >> (k & 63)) & 1u))
          break;
        ++pos;
        ++schritt;
      }
      if (schritt >= grenze)
        break;
    }
    if (pos >= n)
      break;
    ++schritt;
    if (!DarfAnsetzen(pos)) {
      ++pos;
      continue;
    }
    const int r = WendeAn(lookup, pos);
    griff |= r > 0;
    // After a hit the walk continues behind the part handled, so this lookup is not applied again
    // to its own output.
    pos += r > 0 ? r : 1;
  }
  return griff;
}

// One mask is built from the low six bits of each glyph, the other from the next six: glyph 200
// sets bit 8 and bit 3. Different glyphs may share bits, which costs only a needless walk. If a
// new glyph is missing from the masks, though, GeheLookup may wrongly skip a lookup, so they must
// be renewed after substitutions.
void LayoutMotor::SetzeTextMasken() noexcept {
  textMaske1_ = textMaske2_ = 0;
  for (int g : glyphen_) {
    textMaske1_ |= std::uint64_t{1} << (static_cast<unsigned>(g) & 63);
    textMaske2_ |= std::uint64_t{1} << ((static_cast<unsigned>(g) >> 6) & 63);
  }
}

int LayoutMotor::WendeDatensaetzeAn(std::int64_t datensaetze, int anzahl, std::vector<int>& treffer) {
  // Auch wenn die Tiefe das Anwenden verhindert, gilt die Regel als getroffen.
  if (tiefe_ < kMaxTiefe) {
    // The destructor lowers the depth again even when a nested lookup throws TabelleKaputt;
    // otherwise the next call would start too deep.
    struct Tiefe {
      int& t;
      explicit Tiefe(int& x) : t(x) { ++t; }
      ~Tiefe() { --t; }
    } tiefe(tiefe_);
    for (int i = 0; i < anzahl; ++i) {
      if (!Zahle())
        break;
      const std::int64_t r = datensaetze + 4 * std::int64_t{i};
      const int folge = U16(r);
      const int lookup = U16(r + 2);
      // folge counts matched input glyphs, not positions in the run. Records that name a missing
      // glyph or lookup are skipped and the others still apply.
      if (folge >= static_cast<int>(treffer.size()) || lookup >= static_cast<int>(lookups_.size()))
        continue;
      const int ziel = treffer[static_cast<std::size_t>(folge)];
      if (ziel >= static_cast<int>(glyphen_.size()))
        continue;
      const std::size_t vorher = glyphen_.size();
      WendeAn(lookup, ziel);
      // Eine Ersetzung, die die Länge ändert, verschiebt die späteren Stellen der Eingabe.
      const int delta = static_cast<int>(glyphen_.size()) - static_cast<int>(vorher);
      // If a ligature at 4 joins the matches 4, 5, 6, delta is -2 and the later entries become 3
      // and 4, raised to 4 and 4 by the lower bound ziel. The result below is then 5 - 4 = 1.
      if (delta != 0)
        for (std::size_t j = static_cast<std::size_t>(folge) + 1; j < treffer.size(); ++j)
          treffer[j] = std::max(ziel, treffer[j] + delta);
    }
  }
  // The end is limited to the run, which may have become shorter. At least 1 is returned, because
  // 0 would tell the callers that the rule did not match.
  const int ende = std::min(treffer.back() + 1, static_cast<int>(glyphen_.size()));
  return std::max(1, ende - treffer.front());
}

// Vorfilter je Lookup: die Glyphen, an denen eine seiner Teiltabellen greifen kann. Teiltabellen,
// deren erste Coverage sich nicht lesen lässt, greifen nie und fallen gleich hier weg, statt bei
// jeder Glyphe erneut zu scheitern.
void LayoutMotor::BaueFilter() {
  filter_.assign(lookups_.size(), Filter{});
  // The entries read are counted across all lookups, which bounds the total cost of building. Once
  // the limit is exceeded, the lookup concerned gets no filter and is tried at every glyph:
  // slower, but with the same result.
  std::int64_t gelesen = 0;
  for (std::size_t i = 0; i < lookups_.size(); ++i) {
    Lookup& l = lookups_[i];
    std::vector<int> glyphen;
    std::vector<int> lebend;
    bool alle = false;
    for (int teil : l.SubOffsets) {
      if (teil < 0)
        continue;
      std::int64_t cov = -1;
      try {
        cov = ErsteCoverage(l.Type, teil);
        if (cov >= 0) {
          const int format = U16(cov);
          const int n = U16(cov + 2);
          // A coverage of unknown format matches no glyph, so its subtable is dropped by the
          // continue, which passes over the push into lebend.
          if (format == 1)
            Pruefe(cov + 4, 2 * std::int64_t{n});
          else if (format == 2)
            Pruefe(cov + 4, 6 * std::int64_t{n});
          else
            continue;
          if (!alle && gelesen + (format == 1 ? n : 0) <= kMaxFilterEintraege) {
            for (int k = 0; k < n; ++k) {
              if (format == 1) {
                glyphen.push_back(U16(cov + 4 + 2 * k));
                ++gelesen;
                continue;
              }
              const int von = U16(cov + 4 + 6 * k), bis = U16(cov + 6 + 6 * k);
              if (bis < von)
                continue;
              // A range costs as many entries as it has glyphs, so a few bytes can use up the
              // whole limit. The count is raised before the glyphs are written out.
              gelesen += bis - von + 1;
              if (gelesen > kMaxFilterEintraege) {
                alle = true;
                break;
              }
              for (int g = von; g <= bis; ++g)
                glyphen.push_back(g);
            }
          } else {
            alle = true;
          }
        } else {
          alle = true;
        }
      } catch (const TabelleKaputt&) {
        continue;
      }
      lebend.push_back(teil);
    }
    // From here on SubOffsets contains only subtables with a readable first coverage and no
    // negative positions; WendeAn relies on this.
    l.SubOffsets = std::move(lebend);
    if (alle)
      continue;
    Filter& f = filter_[i];
    f.alle = false;
    // The masks start empty and collect the bits in the way SetzeTextMasken does; the two must
    // stay alike. If no glyph was found, they stay zero and GeheLookup passes over the lookup.
    f.maske1 = f.maske2 = 0;
    for (int g : glyphen) {
      f.maske1 |= std::uint64_t{1} << (static_cast<unsigned>(g) & 63);
      f.maske2 |= std::uint64_t{1} << ((static_cast<unsigned>(g) >> 6) & 63);
    }
    if (glyphen.empty())
      continue;
    const auto [mn, mx] = std::minmax_element(glyphen.begin(), glyphen.end());
    f.erste = *mn;
    // The bit field begins at the smallest glyph to stay short. Glyphs 100 and 170 need 70 / 64 +
    // 1 = 2 words, and 170 is bit 6 of the second.
    f.bits.assign(static_cast<std::size_t>((*mx - *mn) / 64 + 1), 0);
    for (int g : glyphen) {
      const unsigned k = static_cast<unsigned>(g - f.erste);
      f.bits[k >> 6] |= std::uint64_t{1} << (k & 63);
    }
  }
}

// Tries the tags of the script in order, then the default script in both spellings, and Latin
// last. The result is nullptr if the font has none of them, and LookupsFuer then remembers an
// empty list.
const LayoutMotor::Skript* LayoutMotor::WaehleSkript(Script skript) const {
  auto finde = [&](std::string_view tag) -> const Skript* {
    for (const Skript& s : skripte_)
      if (s.tag == tag)
        return &s;
    return nullptr;
  };
  for (const std::string& t : SkriptTags(skript))
    if (const Skript* s = finde(t))
      return s;
  if (const Skript* s = finde("DFLT"))
    return s;
  if (const Skript* s = finde("dflt"))
    return s;
  return finde("latn");
}

// Two memories lie in front of the real search: einzeln_ for requests with a single tag and
// gemerkt_ for all of them. The returned reference points into gemerkt_, which a later call may
// extend or clear, so it must not be kept across calls.
const std::vector<int>& LayoutMotor::LookupsFuer(Script skript, std::span<const std::string_view> tags) {
  // Feature-Tags sind vier Zeichen; Länge und die ersten vier Zeichen unterscheiden jedes Tag, das
  // ein Merkmal der Schrift treffen kann, und der Schlüssel braucht keine Zeichenkette.
  const auto schluessel = [](std::string_view t) {
    std::uint64_t w = static_cast<std::uint64_t>(t.size()) << 32;
    for (std::size_t i = 0; i < 4 && i < t.size(); ++i)
      w |= std::uint64_t{static_cast<unsigned char>(t[i])} << (8 * i);
    return w;
  };
  const std::uint64_t einTag = tags.size() == 1 ? schluessel(tags[0]) : 0;
  // The top eight bits of the product select the slot and the lowest is cleared, so each request
  // has a pair: 0xB7 becomes 0xB6 and uses 0xB6 and 0xB7.
  const std::size_t stelle =
      static_cast<std::size_t>(((einTag ^ static_cast<std::uint64_t>(skript)) * 0x9E3779B97F4A7C15ull) >>
                               56) &
      ~std::size_t{1};
  if (tags.size() == 1)
    for (std::size_t k = stelle; k < stelle + 2; ++k)
      if (einzeln_[k].tag == einTag && einzeln_[k].skript == skript)
        return gemerkt_[einzeln_[k].eintrag].lookups;
  const auto merke = [&](std::size_t eintrag) {
    // Tag 0 marks a free slot. If the first slot of the pair belongs to another tag, the second is
    // overwritten; a displaced request is still found through gemerktIndex_.
    if (tags.size() == 1)
      einzeln_[einzeln_[stelle].tag == 0 || einzeln_[stelle].tag == einTag ? stelle : stelle + 1] =
          Einzeln{einTag, skript, eintrag};
  };
  schluessel_.clear();
  std::uint64_t streuwert = 0x9E3779B97F4A7C15ull * (static_cast<std::uint64_t>(skript) + 1);
  for (std::string_view t : tags) {
    const std::uint64_t w = schluessel(t);
    schluessel_.push_back(w);
    streuwert = (streuwert ^ w) * 0x100000001B3ull + (streuwert >> 29);
  }
  // Equal hash values are not enough: script and tags are compared as well, so a collision leads
  // to a new search and not to the lookups of another request.
  const auto gleich = [&](const Gemerkt& g) {
    return g.streuwert == streuwert && g.skript == skript && g.tags == schluessel_;
  };
  if (const auto it = gemerktIndex_.find(streuwert);
      it != gemerktIndex_.end() && gleich(gemerkt_[it->second])) {
    merke(it->second);
    return gemerkt_[it->second].lookups;
  }
  std::vector<int> lookups;
  if (const Skript* s = WaehleSkript(skript)) {
    auto nimm = [&](int fi) {
      for (int li : merkmale_[static_cast<std::size_t>(fi)].lookups)
        if (li < static_cast<int>(lookups_.size()))
          lookups.push_back(li);
    };
    // The required feature of the script applies no matter which tags were requested.
    if (s->pflicht >= 0)
      nimm(s->pflicht);
    for (int fi : s->merkmale)
      for (std::string_view t : tags)
        if (merkmale_[static_cast<std::size_t>(fi)].tag == t) {
          nimm(fi);
          break;
        }
  }
  // Lookups run in the order of the lookup list, not of the features, and a lookup shared by
  // several features runs once: 7, 3 and 3, 9 become 3, 7, 9.
  std::sort(lookups.begin(), lookups.end());
  lookups.erase(std::unique(lookups.begin(), lookups.end()), lookups.end());
  // Wenige verschiedene Anfragen je Motor; nach 64 fängt das Gedächtnis neu an, damit feindliche
  // Aufrufer den Speicher nicht wachsen lassen.
  if (gemerkt_.size() >= 64) {
    // All three have to be emptied together, since gemerktIndex_ and einzeln_ store positions in
    // gemerkt_ that would otherwise point at wrong or absent entries.
    gemerkt_.clear();
    gemerktIndex_.clear();
    einzeln_.fill(Einzeln{});
  }
  gemerkt_.push_back(Gemerkt{skript, schluessel_, std::move(lookups), streuwert});
  gemerktIndex_[streuwert] = gemerkt_.size() - 1;
  merke(gemerkt_.size() - 1);
  return gemerkt_.back().lookups;
}

}  // namespace velmor::text

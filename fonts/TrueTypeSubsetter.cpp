/*
 * Cuts a font down to the glyphs a caller uses and writes the result as a new sfnt file.
 * SubsetWithMap chooses the route: CFF outlines go to CffSubsetter and keep their glyph numbers,
 * while fonts with glyf and loca go through Rebuild. Rebuild numbers the closed glyph set densely
 * and uses that one map for component references, loca, hmtx and cmap, so all four must be built
 * from it together. Reassemble then combines them with the tables that can be carried over. If
 * either route throws a std::exception, the result is the entire font with an identity map.
 */
#include "fonts/TrueTypeSubsetter.h"

#include <algorithm>
#include <array>
#include <bit>

#include "base/Fehler.h"
#include "fonts/CffSubsetter.h"
#include "fonts/SfntWriter.h"

namespace velmor::fonts {

namespace {

// Appends big-endian, as sfnt data requires. Only the low 16 bits are kept; higher bits are
// dropped silently.
void U16(std::vector<std::uint8_t>& z, std::uint32_t v) {
  z.push_back(static_cast<std::uint8_t>(v >> 8));
  z.push_back(static_cast<std::uint8_t>(v));
}
void U32(std::vector<std::uint8_t>& z, std::uint32_t v) {
  U16(z, v >> 16);
  U16(z, v & 0xFFFF);
}
void SetzeU16(std::uint8_t* p, std::uint32_t v) {
  p[0] = static_cast<std::uint8_t>(v >> 8);
  p[1] = static_cast<std::uint8_t>(v);
}
void SetzeU32(std::uint8_t* p, std::uint32_t v) {
  SetzeU16(p, v >> 16);
  SetzeU16(p + 2, v & 0xFFFF);
}

std::vector<std::uint8_t> GanzeSchrift(const TrueTypeFont& font) {
  return font.AlsEinzeldatei();
}

// Both ends are inclusive. A reader finds the glyph as (code + delta) modulo 65536.
struct Segment {
  std::uint32_t anfang, ende;
  std::uint16_t delta;
};

// Expects segments in ascending order without overlap, and no more than 8188 of them, because the
// length field has 16 bits. The extra segment counted here is the closing one at 0xFFFF. Two
// segments give segCount 3, potenz 2 and selektor 1, hence length 40, search range 4 and range
// shift 2.
std::vector<std::uint8_t> Format4(const std::vector<Segment>& segmente) {
  const std::uint32_t segCount = static_cast<std::uint32_t>(segmente.size()) + 1;
  const std::uint32_t potenz = std::bit_floor(segCount);
  const std::uint32_t selektor = static_cast<std::uint32_t>(std::countr_zero(potenz));
  std::vector<std::uint8_t> t;
  U16(t, 4);
  U16(t, 8 * (segCount - 1) + 24);
  U16(t, 0);
  U16(t, 2 * segCount);
  U16(t, 2 * potenz);
  U16(t, selektor);
  U16(t, 2 * segCount - 2 * potenz);
  for (const auto& s : segmente)
    U16(t, s.ende);
  U16(t, 0xFFFF);
  U16(t, 0);  // reservedPad
  for (const auto& s : segmente)
    U16(t, s.anfang);
  U16(t, 0xFFFF);
  for (const auto& s : segmente)
    U16(t, s.delta);
  // Delta 1 takes the closing code 0xFFFF to 0x10000, which is glyph 0 modulo 65536.
  U16(t, 1);
  for (std::uint32_t i = 0; i < segCount; ++i)
    U16(t, 0);  // idRangeOffset
  return t;
}

// Writes one 12-byte group per code point after a 16-byte header, so three code points take 52
// bytes. The groups must ascend, which the ordering of std::map provides.
std::vector<std::uint8_t> Format12(const std::map<std::uint32_t, int>& codepunkte) {
  std::vector<std::uint8_t> t;
  U16(t, 12);
  U16(t, 0);
  U32(t, 16 + 12 * static_cast<std::uint32_t>(codepunkte.size()));
  U32(t, 0);
  U32(t, static_cast<std::uint32_t>(codepunkte.size()));
  for (const auto& [cp, glyph] : codepunkte) {
    U32(t, cp);
    U32(t, cp);
    U32(t, static_cast<std::uint32_t>(glyph));
  }
  return t;
}

}  // namespace

bool TrueTypeSubsetter::IstLayoutTabelle(std::string_view tag) noexcept {
  for (std::string_view t : {"GPOS", "GSUB", "GDEF", "BASE", "JSTF", "kern"})
    if (tag == t)
      return true;
  return false;
}

// vhea goes together with vmtx because it states how many metrics vmtx holds.
bool TrueTypeSubsetter::IstTabelleJeGlyphe(std::string_view tag) noexcept {
  for (std::string_view t : {"hdmx", "LTSH", "vmtx", "vhea"})
    if (tag == t)
      return true;
  return false;
}

bool TrueTypeSubsetter::ZeigtAufGlyphnummern(std::string_view tag) noexcept {
  for (std::string_view t :
       {"gvar", "HVAR", "VVAR", "COLR", "CBLC", "CBDT", "EBLC", "EBDT", "EBSC", "sbix", "SVG ", "MATH",
        "VORG", "morx", "mort", "kerx", "ankr", "bloc", "bdat", "just", "lcar", "opbd", "prop", "Zapf"})
    if (tag == t)
      return true;
  return false;
}

std::uint32_t TrueTypeSubsetter::Checksum(std::span<const std::uint8_t> bytes, std::size_t length) {
  return SfntWriter::Checksum(bytes, 0, length);
}

// Works through a stack of glyphs whose components still have to be looked up. Glyph 0 is included
// whenever the font has glyphs, and numbers outside the font are ignored.
std::set<int> TrueTypeSubsetter::ComputeClosure(const TrueTypeFont& font, std::span<const int> usedGlyphIds) {
  std::set<int> menge;
  std::vector<int> stapel;
  const int anzahl = font.GlyphCount();
  if (anzahl > 0)
    menge.insert(0);
  const auto nimm = [&](int id) {
    // insert reports true only for a new number, so a glyph enters the stack at most once.
    // Composites that refer to each other in a circle therefore still come to an end.
    if (id >= 0 && id < anzahl && menge.insert(id).second)
      stapel.push_back(id);
  };
  for (int id : usedGlyphIds)
    nimm(id);
  while (!stapel.empty()) {
    const int id = stapel.back();
    stapel.pop_back();
    const auto teile = font.CompositeComponents(id);
    for (std::size_t i = 0; i < teile.size() && i < static_cast<std::size_t>(kMaxTeile); ++i)
      nimm(teile[i]);
  }
  return menge;
}

// Accompanies output that keeps the old numbering, so callers can look glyphs up the same way as
// after Rebuild.
std::map<int, int> TrueTypeSubsetter::Identity(const TrueTypeFont& font, std::span<const int> usedGlyphIds) {
  std::map<int, int> abbildung;
  for (int id : ComputeClosure(font, usedGlyphIds))
    abbildung.emplace_hint(abbildung.end(), id, id);
  return abbildung;
}

// Overwrites only the 16-bit glyph numbers in place. The length of the glyph stays the same, so
// offsets already written to loca remain valid.
void TrueTypeSubsetter::RewriteCompositeComponentsIfAny(std::span<std::uint8_t> g,
                                                        const std::map<int, int>& abbildung) {
  // The glyph header takes 10 bytes, and a negative contour count marks a composite glyph.
  if (g.size() < 10 || LeseS16(g.data()) >= 0)
    return;
  std::size_t p = 10;
  for (int teil = 0; teil < kMaxTeile && p + 4 <= g.size(); ++teil) {
    const std::uint16_t flags = LeseU16(g.data() + p);
    const auto it = abbildung.find(LeseU16(g.data() + p + 2));
    if (it != abbildung.end())
      SetzeU16(g.data() + p + 2, static_cast<std::uint32_t>(it->second));
    // A record has flags and glyph number (4 bytes), two arguments as words or bytes, and an
    // optional scale of 2, 4 or 8 bytes. Word arguments with a full matrix make 4 + 4 + 8 = 16
    // bytes.
    std::size_t weiter = 4 + ((flags & 0x0001) ? 4 : 2);
    if (flags & 0x0008)
      weiter += 2;
    else if (flags & 0x0040)
      weiter += 4;
    else if (flags & 0x0080)
      weiter += 8;
    p += weiter;
    // Without the flag for further components the list ends here; bytes after it may be
    // instructions and must not be read as records.
    if (!(flags & 0x0020))
      break;
  }
}

std::vector<std::uint8_t> TrueTypeSubsetter::BuildCmapTable(const std::map<std::uint32_t, int>& codepunkte) {
  std::vector<Segment> einzeln;
  // The 16-bit subtable leaves out surrogates and code points above 0xFFFF. Format 12 below
  // receives the map unfiltered.
  for (const auto& [cp, glyph] : codepunkte)
    if (cp <= 0xD7FF || (cp >= 0xE000 && cp <= 0xFFFF))
      einzeln.push_back(
          {cp, cp, static_cast<std::uint16_t>((static_cast<std::uint32_t>(glyph) - cp) & 0xFFFF)});
  // Die 16-Bit-Länge der Teiltabelle trägt höchstens 8188 Einzelsegmente.
  constexpr std::size_t kMaxSegmente = (0xFFFF - 24) / 8;
  std::vector<Segment> segmente;
  if (einzeln.size() <= kMaxSegmente) {
    segmente = std::move(einzeln);
  } else {
    for (const auto& s : einzeln) {
      // Equal deltas on adjacent codes mean that the glyph numbers rise in step. 0x41 to 5 and
      // 0x42 to 6 share 0xFFC4 and merge, while 0x43 to 9 has 0xFFC6 and opens a new segment.
      if (!segmente.empty() && segmente.back().ende + 1 == s.anfang && segmente.back().delta == s.delta)
        segmente.back().ende = s.ende;
      else
        segmente.push_back(s);
    }
  }
  const auto f12 = Format12(codepunkte);
  std::vector<std::uint8_t> t;
  U16(t, 0);
  if (segmente.size() > kMaxSegmente) {
    U16(t, 1);
    U16(t, 3);
    U16(t, 10);
    // The subtable starts after the 4-byte header and one 8-byte record.
    U32(t, 12);
    t.insert(t.end(), f12.begin(), f12.end());
    return t;
  }
  const auto f4 = Format4(segmente);
  // Records must be sorted by platform and encoding, so (3, 1) comes before (3, 10). Two records
  // put the first subtable at 4 + 2 * 8 = 20.
  U16(t, 2);
  U16(t, 3);
  U16(t, 1);
  U32(t, 20);
  U16(t, 3);
  U16(t, 10);
  U32(t, 20 + static_cast<std::uint32_t>(f4.size()));
  t.insert(t.end(), f4.begin(), f4.end());
  t.insert(t.end(), f12.begin(), f12.end());
  return t;
}

// Walks the font's own table directory, so a table the font lacks is not added, even if new data
// for it is passed in.
std::vector<std::uint8_t> TrueTypeSubsetter::Reassemble(const TrueTypeFont& font,
                                                        std::span<const std::uint8_t> glyf,
                                                        std::span<const std::uint8_t> loca, int glyphCount,
                                                        std::span<const std::uint8_t> hmtx,
                                                        std::span<const std::uint8_t> cmap) {
  const auto daten = font.Bytes();
  std::vector<std::vector<std::uint8_t>> kopien;  // angepasste Tabellen leben bis zum Schreiben
  // Each source table yields at most one copy, so the vector never grows past this capacity.
  kopien.reserve(font.Tables().size());
  std::vector<SfntTable> tabellen;
  for (const auto& [tag, eintrag] : font.Tables()) {
    if (IstLayoutTabelle(tag) || IstTabelleJeGlyphe(tag) || ZeigtAufGlyphnummern(tag))
      continue;
    if (tag == "glyf") {
      tabellen.push_back({tag, glyf});
      continue;
    }
    if (tag == "loca") {
      tabellen.push_back({tag, loca});
      continue;
    }
    if (tag == "cmap") {
      tabellen.push_back({tag, cmap});
      continue;
    }
    if (tag == "hmtx") {
      tabellen.push_back({tag, hmtx});
      continue;
    }
    // A table that reaches beyond the file is dropped and the others are still written.
    if (!LiegtInnen(daten, eintrag.Offset, eintrag.Length))
      continue;
    const auto roh =
        daten.subspan(static_cast<std::size_t>(eintrag.Offset), static_cast<std::size_t>(eintrag.Length));
    if (tag == "head" && roh.size() >= 52) {
      auto& k = kopien.emplace_back(roh.begin(), roh.end());
      // The checksum adjustment belongs to the old file and has to be zero while new sums are
      // taken.
      SetzeU32(k.data() + 8, 0);
      // Selects 32-bit loca offsets, which is what Rebuild writes. Changing one without the other
      // makes the glyphs unreadable.
      SetzeU16(k.data() + 50, 1);
      tabellen.push_back({tag, k});
    } else if (tag == "maxp" && roh.size() >= 6) {
      auto& k = kopien.emplace_back(roh.begin(), roh.end());
      SetzeU16(k.data() + 4, static_cast<std::uint32_t>(glyphCount));
      tabellen.push_back({tag, k});
    } else if (tag == "hhea" && roh.size() >= 36) {
      auto& k = kopien.emplace_back(roh.begin(), roh.end());
      // hmtx holds a full pair of advance and bearing for every glyph, so the metric count equals
      // the glyph count.
      SetzeU16(k.data() + 34, static_cast<std::uint32_t>(glyphCount));
      tabellen.push_back({tag, k});
    } else if (tag == "post" && roh.size() >= 32) {
      // Version 3 of post consists of the 32-byte header alone. The glyph names, which follow the
      // old numbering, are cut off.
      auto& k = kopien.emplace_back(roh.begin(), roh.begin() + 32);
      SetzeU32(k.data(), 0x00030000);
      tabellen.push_back({tag, k});
    } else {
      tabellen.push_back({tag, roh});
    }
  }
  return SfntWriter::Write(0x00010000, tabellen);
}

// The closure is sorted, so new numbers keep the old order and glyph 0 stays 0. If 5 and 9 are
// used and 9 is built from 5 and 12, the closure 0, 5, 9, 12 becomes 0, 1, 2, 3.
std::pair<std::vector<std::uint8_t>, std::map<int, int>> TrueTypeSubsetter::Rebuild(
    const TrueTypeFont& font, std::span<const int> usedGlyphIds) {
  const auto abschluss = ComputeClosure(font, usedGlyphIds);
  std::map<int, int> abbildung;
  int neu = 0;
  for (int alt : abschluss)
    abbildung.emplace_hint(abbildung.end(), alt, neu++);
  const int anzahl = neu;
  const auto daten = font.Bytes();

  std::vector<std::uint8_t> glyf, loca, hmtx;
  loca.reserve(4 * static_cast<std::size_t>(anzahl + 1));
  hmtx.reserve(4 * static_cast<std::size_t>(anzahl));
  for (int alt : abschluss) {
    // The offset is written before the data. A glyph without usable data adds nothing, and its two
    // equal neighbouring offsets mark it as empty.
    U32(loca, static_cast<std::uint32_t>(glyf.size()));
    std::int64_t stelle = 0, laenge = 0;
    if (font.TryGlyphLocation(alt, stelle, laenge) && laenge > 0 && LiegtInnen(daten, stelle, laenge)) {
      // An index is kept because insert may move the buffer; a pointer taken here could dangle.
      const std::size_t anfang = glyf.size();
      glyf.insert(glyf.end(), daten.begin() + stelle, daten.begin() + stelle + laenge);
      RewriteCompositeComponentsIfAny(
          std::span<std::uint8_t>(glyf.data() + anfang, static_cast<std::size_t>(laenge)), abbildung);
      // Keeps glyph starts on even offsets: after 13 bytes at offset 0 the next glyph begins at
      // 14.
      if (laenge % 2)
        glyf.push_back(0);
    }
    U16(hmtx, static_cast<std::uint32_t>(font.AdvanceWidth(alt)) & 0xFFFF);
    U16(hmtx, static_cast<std::uint32_t>(font.LeftSideBearing(alt)) & 0xFFFF);
  }
  // loca needs one entry more than there are glyphs, as the end of the last one.
  U32(loca, static_cast<std::uint32_t>(glyf.size()));

  std::map<std::uint32_t, int> codepunkte;
  font.Cmap().ForEach([&](std::uint32_t cp, std::uint32_t glyph) {
    const auto it = abbildung.find(static_cast<int>(glyph));
    // Codes that lead to glyph 0 are omitted, since a missing code means the same.
    if (it != abbildung.end() && it->second != 0)
      codepunkte[cp] = it->second;
  });
  const auto cmap = BuildCmapTable(codepunkte);
  return {Reassemble(font, glyf, loca, anzahl, hmtx, cmap), std::move(abbildung)};
}

TrueTypeSubsetter::SubsetResult TrueTypeSubsetter::SubsetWithMap(const TrueTypeFont* font,
                                                                 std::span<const int> usedGlyphIds) {
  if (!font)
    throw base::ArgumentNullFehler("font");
  const std::vector<int> ids(usedGlyphIds.begin(), usedGlyphIds.end());
  const auto ganz = [&] { return SubsetResult{GanzeSchrift(*font), Identity(*font, ids)}; };
  if (font->HasCffOutlines()) {
    // Der CFF-Teiler behält die Glyphnummern.
    try {
      return SubsetResult{CffSubsetter::Subset(font, ids), Identity(*font, ids)};
    } catch (const std::exception&) {
      return ganz();
    }
  }
  // The entry itself is not used; the calls only test whether both tables exist.
  TableEntry e;
  if (!font->TryGetTable("glyf", e) || !font->TryGetTable("loca", e))
    return ganz();
  try {
    auto [bytes, abbildung] = Rebuild(*font, ids);
    return SubsetResult{std::move(bytes), std::move(abbildung)};
  } catch (const std::exception&) {
    return ganz();
  }
}

}  // namespace velmor::fonts

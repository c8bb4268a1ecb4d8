// CBLC: numSizes bei 4, BitmapSize-Sätze zu 48 Bytes ab 8 (indexSubTableArrayOffset, Anzahl der
// Indexteiltabellen, start- und endGlyphIndex, ppemX, ppemY). Die erste Indexteiltabelle, die die
// Glyphe abdeckt und deren Kopf in der Datei liegt, entscheidet: Format 1 und 3 mit 32- bzw.
// 16-Bit-Offsets, Format 2 mit fester Bildgröße und gemeinsamen Metriken. CBDT-Bildformate 17
// (kleine Metriken), 18 (große) und 19 (Metriken aus Indexformat 2), alle PNG.
// sbix: Stufen mit ppem und numGlyphs + 1 Offsets; Sätze "png " und "dupe" (Verweis auf eine andere
// Glyphe derselben Stufe, Kreise enden ohne Bild).

#include "fonts/ColorBitmapFont.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "base/Fehler.h"
#include "fonts/TabellenLeser.h"
#include "fonts/TrueTypeFont.h"

namespace velmor::fonts {

namespace {

// Ohne Budget: jeder Weg liest höchstens, was er über die Bytes voranschreitet.
constexpr std::int64_t kOhneBudget = INT64_MAX;

// pos counts from the start of the font bytes, not of the table, so the glyph readers can use it
// as it stands.
struct Stufe {
  double ppem = 0;
  std::int64_t pos = 0;  // BitmapSize-Satz oder sbix-Stufe
};

// Die Stufen in Tabellenreihenfolge; ein Lesefehler behält die bis dahin gefundenen.
std::vector<Stufe> CblcStufen(const TrueTypeFont& font) {
  std::vector<Stufe> stufen;
  TableEntry cblc;
  if (!HatTabelle(font, "CBLC", cblc))
    return stufen;
  const TabellenLeser l(font.Bytes(), kOhneBudget);
  if (!l.Innen(cblc.Offset, 8))
    return stufen;
  const std::uint32_t anzahl = l.U32(cblc.Offset + 4);
  if (anzahl & 0x80000000u)
    return stufen;
  for (std::uint32_t i = 0; i < anzahl; ++i) {
    const std::int64_t satz = cblc.Offset + 8 + 48 * static_cast<std::int64_t>(i);
    // The count comes from the font and may be far too large; the first record that does not fit
    // ends the loop.
    if (!l.Innen(satz, 48))
      break;
    // The mean may be fractional: ppemX 20 and ppemY 21 give 20.5.
    stufen.push_back({(l.U8(satz + 44) + l.U8(satz + 45)) / 2.0, satz});
  }
  return stufen;
}

std::vector<Stufe> SbixStufen(const TrueTypeFont& font) {
  std::vector<Stufe> stufen;
  TableEntry sbix;
  if (!HatTabelle(font, "sbix", sbix))
    return stufen;
  const TabellenLeser l(font.Bytes(), kOhneBudget);
  try {
    const std::uint32_t anzahl = l.U32(sbix.Offset + 4);
    for (std::uint32_t i = 0; i < anzahl; ++i) {
      const std::int32_t offset = l.S32(sbix.Offset + 8 + 4 * static_cast<std::int64_t>(i));
      const std::int64_t stufe = sbix.Offset + std::int64_t{offset};
      // A bad offset costs just this strike, not the ones after it. The offset is read as signed,
      // so values from 2^31 up arrive negative and are skipped here.
      if (offset < 0 || !l.Innen(stufe, 4))
        continue;
      stufen.push_back({static_cast<double>(l.U16(stufe)), stufe});
    }
  } catch (const LesenBeendet&) {
  }
  return stufen;
}

// Nächste zuerst, bei gleichem Abstand in Tabellenreihenfolge; ein NaN-Abstand zuerst.
void Ordne(std::vector<Stufe>& stufen, double size) {
  // The stable sort is what keeps table order on ties: for size 20, strikes 16, 32 and 24 have
  // distances 4, 12 and 4 and come out as 16, 24, 32. The ppem values are finite, so a NaN size
  // makes each distance NaN; then no strike precedes another and table order stays.
  std::stable_sort(stufen.begin(), stufen.end(), [size](const Stufe& a, const Stufe& b) {
    const double da = std::abs(a.ppem - size), db = std::abs(b.ppem - size);
    if (std::isnan(da) || std::isnan(db))
      return std::isnan(da) && !std::isnan(db);
    return da < db;
  });
}

// The field order follows the byte order of the metrics in the font (height, width, left, top,
// advance). The brace initialisations in CbdtAusStufe depend on it, so the fields must not be
// reordered.
struct Metriken {
  int hoehe = 0, breite = 0, linksX = 0, obenY = 0, vorschub = 0;
};

// An empty result means this strike has no usable image and lets Suche try the next one; a read
// beyond the bytes throws and ends the search. The table lookups are not tested here because
// TryGetGlyphBitmap comes this way only after HasCbdt.
GlyphBitmap CbdtAusStufe(const TrueTypeFont& font, const TabellenLeser& l, const Stufe& stufe, int glyph) {
  TableEntry cblc, cbdt;
  HatTabelle(font, "CBLC", cblc);
  HatTabelle(font, "CBDT", cbdt);
  if (glyph < l.U16(stufe.pos + 40) || glyph > l.U16(stufe.pos + 42))
    return {};
  // Two different bases are in play: the array of index subtables counts from the start of CBLC,
  // but each subtable header counts from the start of that array.
  const std::int64_t feld = cblc.Offset + std::int64_t{l.U32(stufe.pos)};
  const std::uint32_t teile = l.U32(stufe.pos + 8);
  for (std::uint32_t t = 0; t < teile; ++t) {
    const std::int64_t eintrag = feld + 8 * static_cast<std::int64_t>(t);
    const int erste = l.U16(eintrag), letzte = l.U16(eintrag + 2);
    const std::int64_t kopf = feld + std::int64_t{l.U32(eintrag + 4)};
    if (glyph < erste || glyph > letzte || !l.Innen(kopf, 8))
      continue;
    // Diese Teiltabelle entscheidet, was immer sie ergibt.
    const int indexFormat = l.U16(kopf), bildFormat = l.U16(kopf + 2);
    const std::int64_t daten = cbdt.Offset + std::int64_t{l.U32(kopf + 4)};
    // The offsets are indexed from the first glyph of the subtable, so glyph 12 in a range 10 to
    // 20 has index 2.
    const std::int64_t i = glyph - erste;
    std::int64_t anfang = 0, ende = 0;
    Metriken gemeinsam;
    if (indexFormat == 1 || indexFormat == 3) {
      const int breite = indexFormat == 1 ? 4 : 2;
      const auto lies = [&](std::int64_t k) -> std::int64_t {
        return breite == 4 ? std::int64_t{l.U32(kopf + 8 + 4 * k)} : l.U16(kopf + 8 + 2 * k);
      };
      // An image ends where the next one starts, so entry i + 1 is read as well, even for the last
      // glyph of the range. Equal offsets mean that the glyph has no image here.
      anfang = lies(i);
      ende = lies(i + 1);
      if (ende <= anfang)
        return {};
    } else if (indexFormat == 2) {
      const std::int64_t groesse = l.U32(kopf + 8);
      // The bearings are signed bytes, hence the casts: 0xFE means -2. Height and width stay
      // unsigned.
      gemeinsam = {l.U8(kopf + 12), l.U8(kopf + 13), static_cast<std::int8_t>(l.U8(kopf + 14)),
                   static_cast<std::int8_t>(l.U8(kopf + 15)), 0};
      // With fixed-size images the place is computed, not looked up: size 100 and index 2 give
      // bytes 200 to 300. A size of 0 gets through the range test below but fails the minimum
      // length of each image format.
      anfang = groesse * i;
      ende = anfang + groesse;
    } else {
      return {};
    }
    const std::int64_t bild = daten + anfang, laenge = ende - anfang;
    if (bild < cbdt.Offset || bild + laenge > std::int64_t{cbdt.Offset} + cbdt.Length ||
        !l.Innen(bild, laenge))
      return {};
    Metriken m;
    std::int64_t png = 0;
    std::int64_t pngLaenge = 0;
    // The minimum is what precedes the PNG data: 5 bytes of small metrics plus a 4-byte length
    // here, 8 plus 4 for format 18, and the length alone for format 19.
    if (bildFormat == 17 && laenge >= 9) {
      m = {l.U8(bild), l.U8(bild + 1), static_cast<std::int8_t>(l.U8(bild + 2)),
           static_cast<std::int8_t>(l.U8(bild + 3)), l.U8(bild + 4)};
      pngLaenge = l.U32(bild + 5);
      png = bild + 9;
    } else if (bildFormat == 18 && laenge >= 12) {
      m = {l.U8(bild), l.U8(bild + 1), static_cast<std::int8_t>(l.U8(bild + 2)),
           static_cast<std::int8_t>(l.U8(bild + 3)), l.U8(bild + 4)};
      pngLaenge = l.U32(bild + 8);
      png = bild + 12;
    } else if (bildFormat == 19 && indexFormat == 2 && laenge >= 4) {
      m = gemeinsam;
      pngLaenge = l.U32(bild);
      png = bild + 4;
    } else {
      return {};
    }
    if (!l.Innen(png, pngLaenge))
      return {};
    GlyphBitmap b;
    b.Found = true;
    b.Png.assign(l.Daten().begin() + png, l.Daten().begin() + png + pngLaenge);
    b.Ppem = stufe.ppem;
    b.Width = m.breite;
    b.Height = m.hoehe;
    b.Left = m.linksX;
    // The font gives the top edge, the result wants the bottom one: top 20 and height 24 give -4.
    b.Bottom = m.obenY - m.hoehe;
    b.Advance = m.vorschub;
    return b;
  }
  return {};
}

GlyphBitmap SbixAusStufe(const TrueTypeFont& font, const TabellenLeser& l, const Stufe& stufe, int glyph) {
  std::set<int> besucht;
  // The range test applies to each "dupe" target too, since the offset array is indexed by glyph.
  // The set ends a cycle: a glyph that was seen before cannot be inserted again.
  while (glyph >= 0 && glyph < font.GlyphCount() && besucht.insert(glyph).second) {
    const std::int64_t anfang = l.U32(stufe.pos + 4 + 4 * static_cast<std::int64_t>(glyph));
    const std::int64_t ende = l.U32(stufe.pos + 8 + 4 * static_cast<std::int64_t>(glyph));
    // Each record starts with 8 bytes: two 16-bit origin offsets and the tag. A span of 8 or less,
    // including a descending pair of offsets, therefore holds no image.
    if (ende - anfang <= 8)
      return {};
    const std::int64_t satz = stufe.pos + anfang;
    const std::int64_t daten = satz + 8, laenge = ende - anfang - 8;
    const std::string art = l.Tag(satz + 4);
    if (art == "dupe") {
      // The target is looked up in the same strike and brings its own origin offsets; those of the
      // "dupe" record are not used.
      glyph = l.U16(daten);
      continue;
    }
    if (art != "png ")
      return {};
    // This has to come before the signature comparison, which reads through plain iterators
    // without a check of its own.
    l.Pruefe(daten, laenge);
    static constexpr std::uint8_t kSignatur[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // 24 bytes cover the signature (8), the chunk length (4), the tag IHDR at 12, and width and
    // height at 16 and 20, so the size can be read without decoding the image.
    if (laenge < 24 || !std::equal(kSignatur, kSignatur + 8, l.Daten().begin() + daten) ||
        l.Tag(daten + 12) != "IHDR")
      return {};
    const std::int32_t breite = l.S32(daten + 16), hoehe = l.S32(daten + 20);
    if (breite <= 0 || hoehe <= 0)
      return {};
    GlyphBitmap b;
    b.Found = true;
    b.Png.assign(l.Daten().begin() + daten, l.Daten().begin() + daten + laenge);
    b.Ppem = stufe.ppem;
    b.Width = breite;
    b.Height = hoehe;
    b.Left = l.S16(satz);
    b.Bottom = l.S16(satz + 2);
    return b;
  }
  return {};
}

// Takes the strikes by value because it sorts them. A strike without the glyph leads on to the
// next nearest one, whereas a read beyond the bytes gives up on this table altogether.
template <typename Leser>
GlyphBitmap Suche(const TrueTypeFont& font, std::vector<Stufe> stufen, double size, Leser suche) {
  const TabellenLeser l(font.Bytes(), kOhneBudget);
  Ordne(stufen, size);
  for (const Stufe& s : stufen) {
    try {
      GlyphBitmap b = suche(font, l, s);
      if (b.Found)
        return b;
    } catch (const LesenBeendet&) {
      return {};
    }
  }
  return {};
}

}  // namespace

bool ColorBitmapFont::HasCbdt(const TrueTypeFont& font) noexcept {
  TableEntry e;
  return HatTabelle(font, "CBLC", e) && HatTabelle(font, "CBDT", e);
}

bool ColorBitmapFont::HasSbix(const TrueTypeFont& font) noexcept {
  TableEntry e;
  return HatTabelle(font, "sbix", e);
}

bool ColorBitmapFont::IsColorBitmap(const TrueTypeFont* font) {
  // The left operand runs first and throws for a null font, so the dereference on the right is
  // reached only with a real one.
  return HasCbdt(SchriftOderWirf(font)) || HasSbix(*font);
}

std::vector<int> ColorBitmapFont::StrikePpems(const TrueTypeFont* font, bool* ausCbdt) {
  const bool cbdt = HasCbdt(SchriftOderWirf(font));
  if (ausCbdt)
    *ausCbdt = cbdt;
  std::vector<int> groessen;
  for (const Stufe& s : cbdt ? CblcStufen(*font) : SbixStufen(*font)) {
    // Strikes of 20 and 20.5 both become 20 and are listed once. The linear search keeps the order
    // of first appearance, which a set would lose.
    const int g = static_cast<int>(std::floor(s.ppem));
    if (std::find(groessen.begin(), groessen.end(), g) == groessen.end())
      groessen.push_back(g);
  }
  return groessen;
}

GlyphBitmap ColorBitmapFont::TryGetGlyphBitmap(const TrueTypeFont* font, int glyph, double size) {
  const TrueTypeFont& f = SchriftOderWirf(font);
  // A read error within CBDT also ends as "not found" in Suche, so sbix gets its turn in that case
  // too.
  if (HasCbdt(f)) {
    GlyphBitmap b = Suche(f, CblcStufen(f), size,
                          [glyph](const TrueTypeFont& s, const TabellenLeser& l, const Stufe& st) {
                            return CbdtAusStufe(s, l, st, glyph);
                          });
    if (b.Found)
      return b;
  }
  if (HasSbix(f))
    return Suche(f, SbixStufen(f), size,
                 [glyph](const TrueTypeFont& s, const TabellenLeser& l, const Stufe& st) {
                   return SbixAusStufe(s, l, st, glyph);
                 });
  return {};
}

std::ostream& operator<<(std::ostream& aus, const GlyphBitmap& b) {
  return aus << "GlyphBitmap { Found = " << (b.Found ? "true" : "false") << ", Png = " << b.Png.size()
             << " Bytes, Ppem = " << b.Ppem << ", Width = " << b.Width << ", Height = " << b.Height
             << ", Left = " << b.Left << ", Bottom = " << b.Bottom << ", Advance = " << b.Advance << " }";
}

}  // namespace velmor::fonts

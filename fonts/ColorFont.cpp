// CPAL: numPaletteEntries (2), numPalettes (4), colorRecordsArrayOffset (8, 32 Bit),
// colorRecordIndices ab 12; Farbsätze zu 4 Bytes Blau, Grün, Rot, Alpha. Die Erweiterungen der
// Version 1 (Typen, Namen) bleiben ungelesen. COLR: numBaseGlyphRecords (2), baseGlyphRecordsOffset
// (4), layerRecordsOffset (8), numLayerRecords (12), auch in Tabellen der Version 1. Geprüft wird
// gegen das Ende der Schriftbytes, nicht gegen die Tabellenlänge.

#include "fonts/ColorFont.h"

#include "base/Fehler.h"
#include "fonts/TabellenLeser.h"
#include "fonts/TrueTypeFont.h"

namespace velmor::fonts {

bool ColorFont::IsColor(const TrueTypeFont* font) {
  TableEntry e;
  // The null check sits in the first operand; the second one relies on it.
  return HatTabelle(SchriftOderWirf(font), "COLR", e) && HatTabelle(*font, "CPAL", e);
}

std::vector<ColorLayer> ColorFont::ReadPalette(TabellenLeser& leser, std::int64_t cpal, int paletteIndex) {
  const int eintraege = leser.U16(cpal + 2);
  const int paletten = leser.U16(cpal + 4);
  const std::int64_t saetze = cpal + std::int64_t{leser.U32(cpal + 8)};
  if (paletteIndex < 0 || paletteIndex >= paletten)
    paletteIndex = 0;
  // A palette is just the index of its first colour record plus the shared entry count, which is
  // why palettes can overlap.
  const std::int64_t erster = leser.U16(cpal + 12 + 2 * static_cast<std::int64_t>(paletteIndex));
  // Budget and range are settled before the memory is reserved and the loop starts, so a palette
  // is read whole or not at all.
  leser.Verbrauche(eintraege);
  leser.Pruefe(saetze + 4 * erster, 4 * static_cast<std::int64_t>(eintraege));
  std::vector<ColorLayer> farben;
  farben.reserve(static_cast<std::size_t>(eintraege));
  for (int i = 0; i < eintraege; ++i) {
    const std::int64_t satz = saetze + 4 * (erster + i);
    // The bytes are stored blue first: 00 80 FF FF becomes R = 1, G = 128/255 (about 0.502), B =
    // 0, A = 1.
    farben.push_back(ColorLayer{0, leser.U8(satz + 2) / 255.0, leser.U8(satz + 1) / 255.0,
                                leser.U8(satz) / 255.0, leser.U8(satz + 3) / 255.0});
  }
  return farben;
}

std::vector<ColorLayer> ColorFont::ReadPalette(ByteSpan bytes, std::int64_t cpalOffset, int paletteIndex) {
  // This form starts a new budget with each call. Code that reads several palettes should share
  // one reader, as Palettes does, or overlapping palettes escape the common limit.
  TabellenLeser leser(bytes, kMaxEintraege);
  return ReadPalette(leser, cpalOffset, paletteIndex);
}

std::vector<std::vector<ColorFont::Farbe>> ColorFont::Palettes(const TrueTypeFont* font) {
  std::vector<std::vector<Farbe>> paletten;
  TableEntry cpal;
  if (!HatTabelle(SchriftOderWirf(font), "CPAL", cpal))
    return paletten;
  TabellenLeser leser(font->Bytes(), kMaxEintraege);
  try {
    const int anzahl = leser.U16(cpal.Offset + 4);
    // p stays below the palette count, so the fallback to palette 0 in ReadPalette does not come
    // into play here.
    for (int p = 0; p < anzahl; ++p) {
      std::vector<Farbe> palette;
      for (const ColorLayer& f : ReadPalette(leser, cpal.Offset, p))
        palette.push_back({f.R, f.G, f.B, f.A});
      // Reached only after ReadPalette has returned; a palette cut short by an exception is not
      // added.
      paletten.push_back(std::move(palette));
    }
  } catch (const LesenBeendet&) {
  }
  return paletten;
}

std::map<int, std::vector<ColorGlyphLayer>> ColorFont::RawLayers(const TrueTypeFont* font) {
  std::map<int, std::vector<ColorGlyphLayer>> ebenen;
  TableEntry colr;
  if (!HatTabelle(SchriftOderWirf(font), "COLR", colr))
    return ebenen;
  TabellenLeser leser(font->Bytes(), kMaxEintraege);
  try {
    const std::int64_t t = colr.Offset;
    const int basen = leser.U16(t + 2);
    const std::int64_t basis = t + std::int64_t{leser.U32(t + 4)};
    const std::int64_t schichten = t + std::int64_t{leser.U32(t + 8)};
    const int schichtAnzahl = leser.U16(t + 12);
    for (int b = 0; b < basen; ++b) {
      const std::int64_t satz = basis + 6 * static_cast<std::int64_t>(b);
      const int glyphe = leser.U16(satz);
      const int erste = leser.U16(satz + 2);
      const int anzahl = leser.U16(satz + 4);
      // Charged even for a base glyph without layers, so that long runs of empty records count
      // against the budget as well.
      leser.Verbrauche(1);
      std::vector<ColorGlyphLayer> liste;
      // The layer range is clipped to the table's layer count: first 5, count 4 and a total of 7
      // give layers 5 and 6.
      for (int i = erste; i < erste + anzahl && i < schichtAnzahl; ++i) {
        leser.Verbrauche(1);
        const std::int64_t s = schichten + 4 * static_cast<std::int64_t>(i);
        liste.push_back({leser.U16(s), leser.U16(s + 2)});
      }
      // Stored only once its layers are complete: if reading stops midway, this record adds
      // nothing, while the glyphs before it remain.
      ebenen[glyphe] = std::move(liste);
    }
  } catch (const LesenBeendet&) {
  }
  return ebenen;
}

std::ostream& operator<<(std::ostream& aus, const ColorGlyphLayer& e) {
  return aus << "ColorGlyphLayer { GlyphId = " << e.GlyphId << ", PaletteIndex = " << e.PaletteIndex << " }";
}

std::ostream& operator<<(std::ostream& aus, const ColorLayer& e) {
  return aus << "ColorLayer { GlyphId = " << e.GlyphId << ", R = " << e.R << ", G = " << e.G
             << ", B = " << e.B << ", A = " << e.A << " }";
}

}  // namespace velmor::fonts

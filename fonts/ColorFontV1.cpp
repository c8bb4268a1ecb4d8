// COLR Version 1: baseGlyphListOffset (14), layerListOffset (18, 0: keine), varIndexMapOffset (26)
// und itemVariationStoreOffset (30). BaseGlyphList: 32-Bit-Anzahl und nach Glyphe geordnete Sätze
// (Glyphe, 32-Bit-Offset der Farbe relativ zur Liste). Offsets in Farben zählen von der Farbe, die
// sie hält; die der LayerList von der Liste. Winkel in halben Drehungen (1,0 = 180°, gegen den
// Uhrzeigersinn), F2Dot14 = 16 Bit / 16384, Fixed = 32 Bit / 65536.

#include "fonts/ColorFontV1.h"

#include <cmath>
#include <numbers>

#include "base/Fehler.h"
#include "fonts/TrueTypeFont.h"

namespace velmor::fonts {

namespace {

// The fields run column by column: XX, YX, XY, YY, Dx, Dy. A point maps to x' = XX·x + XY·y + Dx
// and y' = YX·x + YY·y + Dy, and each brace list in this part relies on that order.
ColorV1Affine Verschiebung(double dx, double dy) {
  return {1, 0, 0, 1, dx, dy};
}
ColorV1Affine Skalierung(double sx, double sy) {
  return {sx, 0, 0, sy, 0, 0};
}
// An argument of 0.5 is a quarter turn: the matrix becomes 0, 1, -1, 0 and carries the x axis onto
// the y axis.
ColorV1Affine Drehung(double halbeDrehungen) {
  const double w = std::numbers::pi * halbeDrehungen;
  return {std::cos(w), std::sin(w), -std::sin(w), std::cos(w), 0, 0};
}
// The minus sign makes a positive x angle lean counter-clockwise: ax = 0.25 gives XY = -1, which
// moves the point (0, 1) to (-1, 1).
ColorV1Affine Scherung(double ax, double ay) {
  return {1, std::tan(std::numbers::pi * ay), -std::tan(std::numbers::pi * ax), 1, 0, 0};
}
// Read from right to left: the centre goes to the origin, p acts there, and the centre goes back.
// Scaling by 2 around x = 10 leaves 10 in place and moves 12 to 14.
ColorV1Affine UmMitte(const ColorV1Affine& p, double cx, double cy) {
  return ColorFontV1::Compose(ColorFontV1::Compose(Verschiebung(cx, cy), p), Verschiebung(-cx, -cy));
}

}  // namespace

// The square root of the area factor: scales 2 and 8 give 4. The absolute value is needed because
// a mirroring matrix has a negative determinant.
double ColorV1Affine::MeanScale() const noexcept {
  return std::sqrt(std::abs(XX * YY - XY * YX));
}

// The result applies b first and then a. With a as a shift by 10 and b as a scale by 2, the point
// 3 goes to 16; swapped, it would go to 26.
ColorV1Affine ColorFontV1::Compose(const ColorV1Affine& a, const ColorV1Affine& b) noexcept {
  return {a.XX * b.XX + a.XY * b.YX, a.YX * b.XX + a.YY * b.YX,        a.XX * b.XY + a.XY * b.YY,
          a.YX * b.XY + a.YY * b.YY, a.XX * b.Dx + a.XY * b.Dy + a.Dx, a.YX * b.Dx + a.YY * b.Dy + a.Dy};
}

ColorFontV1::Context::Context(ByteSpan bytes, std::vector<ColorLayer> palette, std::span<const double> coords)
    : leser_(bytes, kMaxBesuche), palette_(std::move(palette)), coords_(coords.begin(), coords.end()) {}

// Gives the delta in the raw units of the varied field, so callers divide by 16384 for F2Dot14 and
// by 65536 for Fixed. The index 0xFFFFFFFF stands for "not varied" and must be caught before the
// offset is added, since the sum would wrap to a valid-looking index.
double ColorFontV1::Context::Delta(std::uint32_t varIndexBase, std::uint32_t offset) const noexcept {
  if (!Store || varIndexBase == 0xFFFFFFFFu)
    return 0;
  return Store->Delta(varIndexBase + offset, coords_);
}

bool ColorFontV1::IsColorV1(const TrueTypeFont* font) {
  TableEntry colr;
  // The version is read through a bare pointer afterwards, so both the table length and the font
  // bytes are tested first.
  if (!HatTabelle(SchriftOderWirf(font), "COLR", colr) || colr.Length < 2 ||
      !LiegtInnen(font->Bytes(), colr.Offset, 2))
    return false;
  return LeseU16(font->Bytes().data() + colr.Offset) != 0;
}

std::vector<ColorV1Layer> ColorFontV1::Layers(const TrueTypeFont* font, int glyph, int paletteIndex,
                                              std::span<const double> coords) {
  // Also rejects a null font and establishes that COLR exists, which is why the lookup below
  // ignores its result.
  if (!IsColorV1(font))
    return {};
  TableEntry colr, cpal;
  font->TryGetTable("COLR", colr);
  if (!HatTabelle(*font, "CPAL", cpal))
    return {};
  // Declared outside the try block so that layers gathered before a read error survive it and are
  // still returned. If the palette itself cannot be read, the context is never filled and the
  // result is empty.
  std::optional<Context> kontext;
  try {
    // The palette has a reader and budget of its own, so a large palette does not use up the
    // visits that Walk may spend.
    TabellenLeser paletten(font->Bytes(), ColorFont::kMaxEintraege);
    kontext.emplace(font->Bytes(), ColorFont::ReadPalette(paletten, cpal.Offset, paletteIndex), coords);
    Context& k = *kontext;
    const std::int64_t t = colr.Offset;
    const std::uint32_t basis = k.leser_.U32(t + 14);
    if (basis == 0)
      return {};
    k.BaseGlyphList = t + std::int64_t{basis};
    if (const std::uint32_t ebenen = k.leser_.U32(t + 18); ebenen != 0)
      k.LayerList = t + std::int64_t{ebenen};
    const std::optional<std::int64_t> paint = FindePaint(k, glyph);
    if (!paint)
      return {};
    // The two variation offsets end at byte 34. Without coordinates, or with a shorter table,
    // Store stays empty and each delta is 0, which yields the default shape.
    if (!coords.empty() && colr.Length >= 34) {
      if (const std::uint32_t speicher = k.leser_.U32(t + 30); speicher != 0) {
        const std::uint32_t abbildung = k.leser_.U32(t + 26);
        // Ein unbekanntes Format des Speichers geht an den Aufrufer; Lesefehler enden hier.
        k.Store = ItemVariationStore::Parse(font->Bytes(), t + std::int64_t{speicher},
                                            abbildung != 0 ? t + std::int64_t{abbildung} : 0);
      }
    }
    Walk(k, *paint, ColorV1Affine::Identity(), 0, ColorV1CompositeMode::SrcOver);
  } catch (const LesenBeendet&) {
  }
  return kontext ? std::move(kontext->Result) : std::vector<ColorV1Layer>{};
}

// A binary search that relies on the records being sorted by glyph; in an unsorted list an
// existing glyph can be missed. The bounds are signed, so an empty list starts with oben = -1 and
// skips the loop.
std::optional<std::int64_t> ColorFontV1::FindePaint(const Context& k, int glyph) {
  const TabellenLeser& l = k.leser_;
  std::int64_t unten = 0, oben = std::int64_t{l.U32(k.BaseGlyphList)} - 1;
  while (unten <= oben) {
    const std::int64_t mitte = unten + (oben - unten) / 2;
    const std::int64_t satz = k.BaseGlyphList + 4 + 6 * mitte;
    const int g = l.U16(satz);
    if (g == glyph)
      return k.BaseGlyphList + std::int64_t{l.U32(satz + 2)};
    if (g < glyph)
      unten = mitte + 1;
    else
      oben = mitte - 1;
  }
  return std::nullopt;
}

// Walks the paint graph depth first and appends one layer for each glyph whose fill resolves, in
// drawing order from bottom to top. t gathers the transforms on the way down, modus is the blend
// mode that the next layers receive.
void ColorFontV1::Walk(Context& k, std::int64_t pos, const ColorV1Affine& t, int stufe,
                       ColorV1CompositeMode modus) {
  // The depth limit is what ends cycles, for instance a glyph that refers back to itself.
  if (stufe > kMaxStufe || pos < 0)
    return;
  TabellenLeser& l = k.leser_;
  // Depth alone does not bound the work: a paint that lists the same child twice at each level
  // doubles the visits with every step. The budget in the reader is shared by the whole walk and
  // stops that.
  l.Verbrauche(1);
  const int format = l.U8(pos);
  switch (format) {
    case 1: {
      if (!k.LayerList)
        return;
      const int anzahl = l.U8(pos + 1);
      const std::int64_t erste = l.U32(pos + 2);
      // These offsets count from the layer list, not from this paint. The index is 64 bits wide,
      // so erste + i cannot overflow even for a first index near 2^32.
      for (std::int64_t i = 0; i < anzahl; ++i)
        Walk(k, *k.LayerList + std::int64_t{l.U32(*k.LayerList + 4 + 4 * (erste + i))}, t, stufe + 1, modus);
      return;
    }
    case 10: {
      ColorV1Fill fill;
      const std::int64_t kind = pos + l.U24(pos + 1);
      const int glyphe = l.U16(pos + 4);
      // The fill is resolved from the identity, not from t: transforms below the glyph affect just
      // its fill, while t is stored in the layer and applies to outline and fill together. A child
      // that does not lead to a fill produces no layer.
      if (TryResolveFill(k, kind, ColorV1Affine::Identity(), 0, fill))
        k.Result.push_back({glyphe, std::move(fill), t, modus});
      return;
    }
    case 11:
      // The glyph is looked up again in the base glyph list, and its paint continues under the
      // current transform and mode. An unknown glyph draws nothing.
      if (const auto paint = FindePaint(k, l.U16(pos + 1)))
        Walk(k, *paint, t, stufe + 1, modus);
      return;
    case 32: {
      const std::int64_t quelle = pos + l.U24(pos + 1);
      const auto eigener = static_cast<ColorV1CompositeMode>(l.U8(pos + 4));
      const std::int64_t hintergrund = pos + l.U24(pos + 5);
      // The backdrop must be walked first so that its layers lie below those of the source. It
      // keeps the inherited mode; the source's own mode is passed down and ends up on each of its
      // layers, unless a nested composite replaces it.
      Walk(k, hintergrund, t, stufe + 1, modus);
      Walk(k, quelle, t, stufe + 1, eigener);
      return;
    }
    // Just the transform formats lead on from here. A fill that is not inside a glyph has no
    // outline to be clipped to, so TryReadTransform refuses it and nothing is drawn.
    default: {
      std::int64_t kind = 0;
      ColorV1Affine p;
      if (TryReadTransform(k, pos, kind, p))
        Walk(k, kind, Compose(t, p), stufe + 1, modus);
    }
  }
}

// Reads one transform paint into p and the position of its child into kind. Even and odd formats
// come in pairs with the same layout; the odd one adds an index for the deltas.
bool ColorFontV1::TryReadTransform(const Context& k, std::int64_t pos, std::int64_t& kind, ColorV1Affine& p) {
  const TabellenLeser& l = k.leser_;
  const int format = l.U8(pos);
  if (format < 12 || format > 31)
    return false;
  kind = pos + l.U24(pos + 1);
  const bool variabel = format % 2 == 1;
  // Die Basis der Deltas steht hinter den Werten; n Werte zu 2 Bytes ab pos + 4.
  const auto basis = [&](int werte) -> std::uint32_t {
    // With four values the index stands at pos + 12. The count passed in must match the layout of
    // the format, or the index is read from the wrong bytes.
    return variabel ? l.U32(pos + 4 + 2 * werte) : 0xFFFFFFFFu;
  };
  const auto d = [&](std::uint32_t b, int i) { return k.Delta(b, static_cast<std::uint32_t>(i)); };
  const auto f2 = [&](int i) { return l.F2Dot14(pos + 4 + 2 * i); };
  const auto fw = [&](int i) { return static_cast<double>(l.S16(pos + 4 + 2 * i)); };
  switch (format) {
    case 12:
    case 13: {
      // The matrix is not stored in the paint but behind a second offset, as six 4-byte numbers;
      // that puts the delta index at byte 24 of the matrix.
      const std::int64_t a = pos + l.U24(pos + 4);
      const std::uint32_t b = format == 13 ? l.U32(a + 24) : 0xFFFFFFFFu;
      double w[6];
      for (int i = 0; i < 6; ++i)
        w[i] = l.Fixed(a + 4 * i) + d(b, i) / 65536.0;
      p = {w[0], w[1], w[2], w[3], w[4], w[5]};
      return true;
    }
    case 14:
    case 15: {
      const std::uint32_t b = basis(2);
      // Distances are whole font units, so their deltas are added unscaled, unlike those of the
      // F2Dot14 factors below.
      p = Verschiebung(fw(0) + d(b, 0), fw(1) + d(b, 1));
      return true;
    }
    case 16:
    case 17: {
      const std::uint32_t b = basis(2);
      p = Skalierung(f2(0) + d(b, 0) / 16384, f2(1) + d(b, 1) / 16384);
      return true;
    }
    case 18:
    case 19: {
      const std::uint32_t b = basis(4);
      // The factors come first and the centre after them, and the delta numbers follow the same
      // sequence: 0 and 1 for the factors, 2 and 3 for the centre.
      p = UmMitte(Skalierung(f2(0) + d(b, 0) / 16384, f2(1) + d(b, 1) / 16384), fw(2) + d(b, 2),
                  fw(3) + d(b, 3));
      return true;
    }
    case 20:
    case 21: {
      const std::uint32_t b = basis(1);
      // One stored factor serves both axes, so the centre of the next format pair starts at value
      // 1 instead of 2.
      const double s = f2(0) + d(b, 0) / 16384;
      p = Skalierung(s, s);
      return true;
    }
    case 22:
    case 23: {
      const std::uint32_t b = basis(3);
      const double s = f2(0) + d(b, 0) / 16384;
      p = UmMitte(Skalierung(s, s), fw(1) + d(b, 1), fw(2) + d(b, 2));
      return true;
    }
    case 24:
    case 25: {
      const std::uint32_t b = basis(1);
      p = Drehung(f2(0) + d(b, 0) / 16384);
      return true;
    }
    case 26:
    case 27: {
      const std::uint32_t b = basis(3);
      p = UmMitte(Drehung(f2(0) + d(b, 0) / 16384), fw(1) + d(b, 1), fw(2) + d(b, 2));
      return true;
    }
    case 28:
    case 29: {
      const std::uint32_t b = basis(2);
      p = Scherung(f2(0) + d(b, 0) / 16384, f2(1) + d(b, 1) / 16384);
      return true;
    }
    // The range test at the top leaves just formats 30 and 31 for this branch.
    default: {
      const std::uint32_t b = basis(4);
      p = UmMitte(Scherung(f2(0) + d(b, 0) / 16384, f2(1) + d(b, 1) / 16384), fw(2) + d(b, 2),
                  fw(3) + d(b, 3));
      return true;
    }
  }
}

// Follows the chain of transforms from a glyph down to its fill and folds them into the
// coordinates of the fill, so the result carries no matrix. Each step has at most one child, so
// the depth limit is enough to bound the work here.
bool ColorFontV1::TryResolveFill(Context& k, std::int64_t pos, const ColorV1Affine& f, int stufe,
                                 ColorV1Fill& fill) {
  if (stufe > kMaxStufe || pos < 0)
    return false;
  const TabellenLeser& l = k.leser_;
  const int format = l.U8(pos);
  const bool variabel = format % 2 == 1;
  const auto fw = [&](int i) { return static_cast<double>(l.S16(pos + 4 + 2 * i)); };
  switch (format) {
    case 2:
    case 3: {
      const int index = l.U16(pos + 1);
      const std::uint32_t b = variabel ? l.U32(pos + 5) : 0xFFFFFFFFu;
      const double alpha = l.F2Dot14(pos + 3) + k.Delta(b, 0) / 16384;
      fill = {};
      fill.Kind = ColorV1FillKind::Solid;
      // A colour index outside the palette keeps the default colour with the paint's alpha; 0xFFFF
      // is additionally marked as the text colour, which the caller has to supply.
      if (index < static_cast<int>(k.palette_.size())) {
        const ColorLayer& c = k.palette_[static_cast<std::size_t>(index)];
        fill.R = c.R;
        fill.G = c.G;
        fill.B = c.B;
        // The two opacities multiply: a palette alpha of 0.5 and a paint alpha of 0.5 give 0.25.
        fill.A = c.A * alpha;
      } else {
        fill.A = alpha;
        fill.Foreground = index == 0xFFFF;
      }
      return true;
    }
    case 4:
    case 5: {
      // Six 2-byte values from pos + 4 end at pos + 16, where the delta index follows.
      const std::uint32_t b = variabel ? l.U32(pos + 16) : 0xFFFFFFFFu;
      double w[6];
      for (int i = 0; i < 6; ++i)
        w[i] = fw(i) + k.Delta(b, static_cast<std::uint32_t>(i));
      // The reset must precede ReadColorLine, which writes Extend straight into the fill.
      fill = {};
      fill.Kind = ColorV1FillKind::LinearGradient;
      fill.Stops = ReadColorLine(k, pos + l.U24(pos + 1), variabel, fill.Extend);
      std::tie(fill.X0, fill.Y0) = f.Apply(w[0], w[1]);
      std::tie(fill.X1, fill.Y1) = f.Apply(w[2], w[3]);
      std::tie(fill.X2, fill.Y2) = f.Apply(w[4], w[5]);
      // The opacity of a gradient sits in its stops, so the fill itself is opaque.
      fill.A = 1;
      return true;
    }
    case 6:
    case 7: {
      const std::uint32_t b = variabel ? l.U32(pos + 16) : 0xFFFFFFFFu;
      // Radii are unsigned and coordinates signed, so the third and sixth values bypass fw; a
      // radius of 40000 would otherwise turn negative.
      const double w[6] = {fw(0), fw(1), static_cast<double>(l.U16(pos + 8)),
                           fw(3), fw(4), static_cast<double>(l.U16(pos + 14))};
      double v[6];
      for (int i = 0; i < 6; ++i)
        v[i] = w[i] + k.Delta(b, static_cast<std::uint32_t>(i));
      fill = {};
      fill.Kind = ColorV1FillKind::RadialGradient;
      fill.Stops = ReadColorLine(k, pos + l.U24(pos + 1), variabel, fill.Extend);
      std::tie(fill.X0, fill.Y0) = f.Apply(v[0], v[1]);
      std::tie(fill.X1, fill.Y1) = f.Apply(v[3], v[4]);
      // A radius has no direction, so it takes the mean scale: under scales of 2 and 8 a radius of
      // 10 becomes 40.
      fill.R0 = v[2] * f.MeanScale();
      fill.R1 = v[5] * f.MeanScale();
      fill.A = 1;
      return true;
    }
    case 8:
    case 9: {
      const std::uint32_t b = variabel ? l.U32(pos + 12) : 0xFFFFFFFFu;
      const double cx = fw(0) + k.Delta(b, 0), cy = fw(1) + k.Delta(b, 1);
      const double anfang = l.F2Dot14(pos + 8) + k.Delta(b, 2) / 16384;
      const double ende = l.F2Dot14(pos + 10) + k.Delta(b, 3) / 16384;
      fill = {};
      fill.Kind = ColorV1FillKind::SweepGradient;
      fill.Stops = ReadColorLine(k, pos + l.U24(pos + 1), variabel, fill.Extend);
      std::tie(fill.X0, fill.Y0) = f.Apply(cx, cy);
      // For a sweep, X1 and Y1 hold the start and end angle in degrees, not a point. The stored
      // values are shifted by one half turn: -1 becomes 0°, 0 becomes 180° and 1 becomes 360°.
      fill.X1 = (anfang + 1) * 180;
      fill.Y1 = (ende + 1) * 180;
      fill.A = 1;
      return true;
    }
    default: {
      std::int64_t kind = 0;
      ColorV1Affine p;
      // The inner transform is composed on the right, so it acts on the fill first. A format that
      // is neither fill nor transform ends the chain with false, and the glyph is left out.
      return TryReadTransform(k, pos, kind, p) && TryResolveFill(k, kind, Compose(f, p), stufe + 1, fill);
    }
  }
}

std::vector<ColorV1Stop> ColorFontV1::ReadColorLine(Context& k, std::int64_t pos, bool variabel,
                                                    ColorV1Extend& extend) {
  TabellenLeser& l = k.leser_;
  const int art = l.U8(pos);
  // An unknown extend value is treated as Pad.
  extend = art == 1 ? ColorV1Extend::Repeat : art == 2 ? ColorV1Extend::Reflect : ColorV1Extend::Pad;
  const int anzahl = l.U16(pos + 1);
  // A stop has offset, colour index and alpha at 2 bytes each; the variable form appends a 4-byte
  // delta index.
  const int groesse = variabel ? 10 : 6;
  // Many fills may share one colour line, so its stops are charged on each reading. Budget and
  // range come before the reservation, which keeps a false count from claiming memory.
  l.Verbrauche(anzahl);
  l.Pruefe(pos + 3, std::int64_t{anzahl} * groesse);
  std::vector<ColorV1Stop> stopps;
  stopps.reserve(static_cast<std::size_t>(anzahl));
  for (int i = 0; i < anzahl; ++i) {
    const std::int64_t s = pos + 3 + std::int64_t{i} * groesse;
    const std::uint32_t b = variabel ? l.U32(s + 6) : 0xFFFFFFFFu;
    const int index = l.U16(s + 2);
    ColorV1Stop stopp{l.F2Dot14(s) + k.Delta(b, 0) / 16384, 0, 0, 0, 1};
    if (index < static_cast<int>(k.palette_.size())) {
      const ColorLayer& c = k.palette_[static_cast<std::size_t>(index)];
      stopp.R = c.R;
      stopp.G = c.G;
      stopp.B = c.B;
      stopp.A = c.A;
    }
    // Delta 0 belongs to the stop's offset and delta 1 to its alpha, which scales the alpha of the
    // palette colour.
    stopp.A *= l.F2Dot14(s + 4) + k.Delta(b, 1) / 16384;
    stopps.push_back(stopp);
  }
  return stopps;
}

// ---- Textformen ----

std::ostream& operator<<(std::ostream& aus, const ColorV1Affine& a) {
  return aus << "ColorV1Affine { XX = " << a.XX << ", YX = " << a.YX << ", XY = " << a.XY << ", YY = " << a.YY
             << ", Dx = " << a.Dx << ", Dy = " << a.Dy << " }";
}

std::ostream& operator<<(std::ostream& aus, const ColorV1Stop& s) {
  return aus << "ColorV1Stop { Offset = " << s.Offset << ", R = " << s.R << ", G = " << s.G << ", B = " << s.B
             << ", A = " << s.A << " }";
}

// The names are indexed by the numeric value, so their order has to match the enumeration; a value
// beyond the list is printed as a number.
std::ostream& operator<<(std::ostream& aus, ColorV1FillKind k) {
  static const char* const kNamen[] = {"Solid", "LinearGradient", "RadialGradient", "SweepGradient"};
  const auto n = static_cast<unsigned>(k);
  return n < 4 ? aus << kNamen[n] : aus << n;
}

std::ostream& operator<<(std::ostream& aus, ColorV1Extend e) {
  static const char* const kNamen[] = {"Pad", "Repeat", "Reflect"};
  const auto n = static_cast<unsigned>(e);
  return n < 3 ? aus << kNamen[n] : aus << n;
}

std::ostream& operator<<(std::ostream& aus, ColorV1CompositeMode m) {
  static const char* const kNamen[] = {
      "Clear",      "Src",       "Dest",     "SrcOver",    "DestOver",   "SrcIn",     "DestIn",
      "SrcOut",     "DestOut",   "SrcAtop",  "DestAtop",   "Xor",        "Plus",      "Screen",
      "Overlay",    "Darken",    "Lighten",  "ColorDodge", "ColorBurn",  "HardLight", "SoftLight",
      "Difference", "Exclusion", "Multiply", "Hue",        "Saturation", "Color",     "Luminosity"};
  const auto n = static_cast<unsigned>(m);
  // Walk casts the mode from a font byte without a range check, so values of 28 and above can
  // arrive here and are printed as numbers.
  return n < 28 ? aus << kNamen[n] : aus << n;
}

std::ostream& operator<<(std::ostream& aus, const ColorV1Fill& f) {
  aus << "ColorV1Fill { Kind = " << f.Kind << ", R = " << f.R << ", G = " << f.G << ", B = " << f.B
      << ", A = " << f.A << ", X0 = " << f.X0 << ", Y0 = " << f.Y0 << ", X1 = " << f.X1 << ", Y1 = " << f.Y1
      << ", X2 = " << f.X2 << ", Y2 = " << f.Y2 << ", R0 = " << f.R0 << ", R1 = " << f.R1 << ", Stops = ";
  SchreibeFolge(aus, f.Stops);
  return aus << ", Extend = " << f.Extend << ", Foreground = " << (f.Foreground ? "true" : "false") << " }";
}

std::ostream& operator<<(std::ostream& aus, const ColorV1Layer& l) {
  return aus << "ColorV1Layer { GlyphId = " << l.GlyphId << ", Fill = " << l.Fill
             << ", Transform = " << l.Transform << ", BlendMode = " << l.BlendMode << " }";
}

}  // namespace velmor::fonts

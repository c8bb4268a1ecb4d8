/*
 * Reads TrueType glyph outlines into editable MutableGlyph objects, shifts their points by
 * variation deltas, and writes the results back as a new font. GlyfReader looks up the table
 * positions once in its constructor; Read then goes through loca and hmtx to Parse, which branches
 * to ParseComposite for composites. In both kinds of glyph, X and Y hold the points or component
 * offsets first and four phantom points last, so ApplyDeltas treats them alike. Encode turns a
 * glyph back into bytes after the deltas are applied, and Rebuild joins such bytes with advances
 * and side bearings into a complete file. Reads are checked against the font bytes, and a range
 * error is thrown where data runs out.
 */
#include "fonts/GlyfReader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "base/Fehler.h"
#include "fonts/SfntWriter.h"

namespace velmor::fonts {

namespace {

[[noreturn]] void Bereich(std::string_view was, std::int64_t pos) {
  throw base::ArgumentBereichFehler("glyf: " + std::string(was) + " jenseits der Daten.", "position",
                                    std::to_string(pos));
}

// The Lese functions take a bare pointer without a length, so this check has to run before them
// and cover the full number of bytes about to be read.
void Pruefe(ByteSpan daten, std::int64_t pos, std::int64_t anzahl, std::string_view was) {
  if (!LiegtInnen(daten, pos, anzahl))
    Bereich(was, pos);
}

// Throws instead of truncating, so a value pushed out of the range -32768 to 32767 by deltas stops
// the encoding rather than wrapping to a wrong coordinate.
std::int16_t Als16(std::int64_t wert, std::string_view was) {
  if (wert < std::numeric_limits<std::int16_t>::min() || wert > std::numeric_limits<std::int16_t>::max())
    throw base::ArgumentBereichFehler("glyf: " + std::string(was) + " passt nicht in 16 Bit.", "wert",
                                      std::to_string(wert));
  return static_cast<std::int16_t>(wert);
}

// Signed fixed point with 14 fraction bits, covering -2 up to just below 2: 0x2000 is 8192 / 16384
// = 0.5, and 0xC000 is -1.
double F2Dot14(const std::uint8_t* p) {
  return LeseS16(p) / 16384.0;
}

// Tabellenanfang oder -1; eine Tabelle jenseits der Datei ist ein Bereichsfehler.
std::int64_t Tabelle(const TrueTypeFont& font, std::string_view tag, bool pflicht) {
  TableEntry e;
  if (!font.TryGetTable(tag, e)) {
    if (pflicht)
      throw base::ArgumentBereichFehler("glyf: Tabelle '" + std::string(tag) + "' fehlt.", "tag",
                                        std::string(tag));
    return -1;
  }
  Pruefe(font.Bytes(), e.Offset, e.Length, "Tabelle");
  return e.Offset;
}

}  // namespace

std::ostream& operator<<(std::ostream& aus, const MutableGlyph::Component& c) {
  return aus << "Component { GlyphIndex = " << c.GlyphIndex << ", A = " << c.A << ", B = " << c.B
             << ", C = " << c.C << ", D = " << c.D << ", Ex = " << c.Ex << ", Ey = " << c.Ey
             << ", IsXy = " << (c.IsXy ? "true" : "false")
             << ", ArgsAreWords = " << (c.ArgsAreWords ? "true" : "false") << " }";
}

// Appends the four phantom points after the PointCount real entries. The first is the glyph origin
// and the second the advance: with xMin 50, lsb 40 and advance 600 they lie at x = 10 and x = 610.
// Their distance is the advance width, so deltas on them change the metrics. The other two stay at
// zero. PointCount must be set before the call, because it fixes where they go.
void MutableGlyph::SetzePhantome(int xMin, int advance, int lsb) {
  X.resize(static_cast<std::size_t>(PointCount) + 4, 0);
  Y.resize(static_cast<std::size_t>(PointCount) + 4, 0);
  const std::size_t n = static_cast<std::size_t>(PointCount);
  X[n] = xMin - lsb;
  X[n + 1] = xMin - lsb + advance;
  X[n + 2] = X[n + 3] = 0;
  Y[n] = Y[n + 1] = Y[n + 2] = Y[n + 3] = 0;
}

// A glyph without an outline, such as a space, still gets phantom points at 0 and advance, so
// ApplyDeltas can change its width.
MutableGlyph MutableGlyph::Empty(int advance) {
  MutableGlyph g;
  g.IsEmpty = true;
  g.SetzePhantome(0, advance, 0);
  return g;
}

MutableGlyph MutableGlyph::Parse(ByteSpan data, std::size_t end, std::size_t offset, int advance, int lsb) {
  const ByteSpan d = data.first(std::min(end, data.size()));
  const std::int64_t o = static_cast<std::int64_t>(offset);
  // These ten bytes are the contour count and the bounding box. ParseComposite reads from the same
  // header without checking again and relies on this call.
  Pruefe(d, o, 10, "Glyphenkopf");
  const std::int16_t konturen = LeseS16(d.data() + o);
  if (konturen < 0)
    return ParseComposite(d, offset, advance, lsb);

  MutableGlyph g;
  g.ContourCount = konturen;
  std::int64_t p = o + 10;
  // The extra two bytes are the instruction length that follows the contour ends, so two contours
  // need 6 bytes here.
  Pruefe(d, p, 2 * static_cast<std::int64_t>(konturen) + 2, "Konturenden");
  g.EndPoints.reserve(static_cast<std::size_t>(konturen));
  for (int i = 0; i < konturen; ++i, p += 2)
    g.EndPoints.push_back(LeseU16(d.data() + p));
  const int laenge = LeseU16(d.data() + p);
  p += 2;
  Pruefe(d, p, laenge, "Anweisungen");
  g.Instructions.assign(d.begin() + p, d.begin() + p + laenge);
  p += laenge;
  // Contour ends are point indices, so the last one plus one is the point count: ends 3 and 7 give
  // 8 points. Zero contours must be handled apart, since back() on an empty vector is undefined.
  const int n = konturen > 0 ? g.EndPoints.back() + 1 : 0;
  g.PointCount = n;

  std::vector<std::uint8_t> flags(static_cast<std::size_t>(n));
  // Flags are run-length coded: bit 0x08 says that the next byte counts further copies. The bytes
  // 0x09 0x02 yield three flags of 0x09. A run reaching past the last point is cut off at n.
  for (int i = 0; i < n;) {
    Pruefe(d, p, 1, "Punktmerkmale");
    const std::uint8_t f = d[static_cast<std::size_t>(p++)];
    flags[static_cast<std::size_t>(i++)] = f;
    if (f & 0x08) {
      Pruefe(d, p, 1, "Punktmerkmale");
      int wiederholt = d[static_cast<std::size_t>(p++)];
      while (wiederholt-- > 0 && i < n)
        flags[static_cast<std::size_t>(i++)] = f;
    }
  }
  g.X.assign(static_cast<std::size_t>(n) + 4, 0);
  g.Y.assign(static_cast<std::size_t>(n) + 4, 0);
  // Decodes one axis from deltas to absolute coordinates. With the kurz bit set, one byte follows
  // and the gleich bit is its sign, so byte 20 without gleich means -20. Without kurz, a set
  // gleich bit means that the coordinate repeats and takes no bytes; otherwise a signed 16-bit
  // delta follows.
  auto lies = [&](std::vector<int>& ziel, std::uint8_t kurz, std::uint8_t gleich) {
    int wert = 0;
    for (int i = 0; i < n; ++i) {
      const std::uint8_t f = flags[static_cast<std::size_t>(i)];
      if (f & kurz) {
        Pruefe(d, p, 1, "Koordinaten");
        const int b = d[static_cast<std::size_t>(p++)];
        wert += (f & gleich) ? b : -b;
      } else if (!(f & gleich)) {
        Pruefe(d, p, 2, "Koordinaten");
        wert += LeseS16(d.data() + p);
        p += 2;
      }
      ziel[static_cast<std::size_t>(i)] = wert;
    }
  };
  // The lambda advances the shared position p, and the file stores the whole x array before the y
  // array, so these two calls must stay in this order.
  lies(g.X, 0x02, 0x10);
  lies(g.Y, 0x04, 0x20);
  g.OnCurve.resize(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i)
    g.OnCurve[static_cast<std::size_t>(i)] = flags[static_cast<std::size_t>(i)] & 0x01;
  // The minimum is taken from the decoded points rather than the header, and stops at n so that
  // the zeroed phantom slots do not take part.
  const int xMin = n > 0 ? *std::min_element(g.X.begin(), g.X.begin() + n) : 0;
  g.SetzePhantome(xMin, advance, lsb);
  return g;
}

// Expects that Parse has already checked the ten header bytes at offset. Each component becomes
// one entry in Parts, and its two arguments go to the same index in X and Y.
MutableGlyph MutableGlyph::ParseComposite(ByteSpan d, std::size_t offset, int advance, int lsb) {
  MutableGlyph g;
  g.IsComposite = true;
  g.ContourCount = LeseS16(d.data() + offset);
  // A composite has no points of its own to measure, so the header's xMin is used for the phantom
  // points.
  const int xMin = LeseS16(d.data() + offset + 2);
  std::int64_t p = static_cast<std::int64_t>(offset) + 10;
  // Declared outside the loop because the flags of the last component are still needed afterwards
  // to decide whether instructions follow.
  std::uint16_t flags = 0;
  std::vector<int> xs, ys;
  do {
    Pruefe(d, p, 4, "Kompositteil");
    CompositeComponent t;
    flags = LeseU16(d.data() + p);
    t.Flags = flags;
    t.GlyphIndex = LeseU16(d.data() + p + 2);
    p += 4;
    t.ArgsAreWords = flags & 0x0001;
    t.IsXy = flags & 0x0002;
    if (t.ArgsAreWords) {
      Pruefe(d, p, 4, "Kompositteil");
      t.Arg1 = LeseS16(d.data() + p);
      t.Arg2 = LeseS16(d.data() + p + 2);
      p += 4;
    } else {
      Pruefe(d, p, 2, "Kompositteil");
      // Byte arguments are sign-extended: 0xFF becomes -1, not 255.
      t.Arg1 = static_cast<std::int8_t>(d[static_cast<std::size_t>(p)]);
      t.Arg2 = static_cast<std::int8_t>(d[static_cast<std::size_t>(p + 1)]);
      p += 2;
    }
    int transform = 0;
    // The transform takes 2, 4 or 8 bytes for one scale, two scales or a full 2x2 matrix. If
    // several bits are set, the first test wins.
    if (flags & 0x0008)
      transform = 2;
    else if (flags & 0x0040)
      transform = 4;
    else if (flags & 0x0080)
      transform = 8;
    Pruefe(d, p, transform, "Kompositteil");
    const std::uint8_t* q = d.data() + p;
    if (transform == 2) {
      t.A = t.D = F2Dot14(q);
    } else if (transform == 4) {
      t.A = F2Dot14(q);
      t.D = F2Dot14(q + 2);
    } else if (transform == 8) {
      t.A = F2Dot14(q);
      t.B = F2Dot14(q + 2);
      t.C = F2Dot14(q + 4);
      t.D = F2Dot14(q + 6);
    }
    // The raw bytes are kept beside the decoded values, so EncodeComposite can write the matrix
    // back exactly, without rounding it again.
    t.TransformBytes.assign(q, q + transform);
    p += transform;
    xs.push_back(t.Arg1);
    ys.push_back(t.Arg2);
    g.Parts.push_back(std::move(t));
  } while (flags & 0x0020);
  if (flags & 0x0100) {
    Pruefe(d, p, 2, "Anweisungen");
    const int laenge = LeseU16(d.data() + p);
    p += 2;
    Pruefe(d, p, laenge, "Anweisungen");
    g.Instructions.assign(d.begin() + p, d.begin() + p + laenge);
  }
  // Here a point stands for a component. With three components the phantom points sit at indices 3
  // to 6, the order in which variation data numbers the deltas of a composite glyph.
  g.PointCount = static_cast<int>(g.Parts.size());
  g.X = std::move(xs);
  g.Y = std::move(ys);
  g.SetzePhantome(xMin, advance, lsb);
  return g;
}

// Adds rounded deltas to X and Y, phantom points included. Spans of a different length are
// tolerated: surplus deltas are ignored, and entries without a delta stay as they are.
void MutableGlyph::ApplyDeltas(std::span<const double> dx, std::span<const double> dy) {
  auto addiere = [](std::vector<int>& ziel, std::span<const double> deltas) {
    const std::size_t n = std::min(ziel.size(), deltas.size());
    for (std::size_t i = 0; i < n; ++i) {
      // Rounds halves upwards, also for negative values: 2.5 becomes 3 and -2.5 becomes -2.
      const double neu = ziel[i] + std::floor(deltas[i] + 0.5);
      // Jenseits von int wäre der Wert ohnehin nicht kodierbar; Encode lehnt ihn dann ab.
      ziel[i] = static_cast<int>(std::clamp(neu, -1e9, 1e9));
    }
  };
  addiere(X, dx);
  addiere(Y, dy);
}

std::vector<MutableGlyph::Component> MutableGlyph::Components() const {
  std::vector<Component> teile;
  if (!IsComposite)
    return teile;
  teile.reserve(Parts.size());
  for (std::size_t i = 0; i < Parts.size(); ++i) {
    const CompositeComponent& t = Parts[i];
    // The offsets come from X and Y, not from Arg1 and Arg2, so they include deltas already
    // applied.
    teile.push_back({t.GlyphIndex, t.A, t.B, t.C, t.D, X[i], Y[i], t.IsXy, t.ArgsAreWords});
  }
  return teile;
}

// Writes a simple glyph without compact forms: one flag byte and two 16-bit deltas per point, so
// three points take 3 + 12 bytes after the instructions. An empty glyph gives no bytes, which
// Rebuild turns into two equal loca offsets and Read recognises as empty again.
std::vector<std::uint8_t> MutableGlyph::Encode() const {
  if (IsComposite)
    return EncodeComposite();
  std::vector<std::uint8_t> aus;
  const int n = PointCount;
  if (IsEmpty || n == 0)
    return aus;
  // The box is measured afresh because deltas may have moved the points. Phantom points lie beyond
  // n and do not widen it.
  int x0 = X[0], x1 = X[0], y0 = Y[0], y1 = Y[0];
  for (int i = 0; i < n; ++i) {
    x0 = std::min(x0, X[static_cast<std::size_t>(i)]);
    x1 = std::max(x1, X[static_cast<std::size_t>(i)]);
    y0 = std::min(y0, Y[static_cast<std::size_t>(i)]);
    y1 = std::max(y1, Y[static_cast<std::size_t>(i)]);
  }
  aus.reserve(14 + 2 * EndPoints.size() + Instructions.size() + 5 * static_cast<std::size_t>(n));
  HaengeU16An(aus, static_cast<std::uint16_t>(ContourCount));
  for (int w : {x0, y0, x1, y1})
    HaengeU16An(aus, static_cast<std::uint16_t>(Als16(w, "Rahmen")));
  for (int e : EndPoints)
    HaengeU16An(aus, static_cast<std::uint16_t>(e));
  HaengeU16An(aus, static_cast<std::uint16_t>(Instructions.size()));
  aus.insert(aus.end(), Instructions.begin(), Instructions.end());
  // With just the on-curve bit set, the short, same and repeat bits are clear, which tells a
  // reader to expect a full 16-bit delta for every coordinate.
  for (int i = 0; i < n; ++i)
    aus.push_back(OnCurve[static_cast<std::size_t>(i)] ? 1 : 0);
  for (const std::vector<int>* feld : {&X, &Y}) {
    int vorher = 0;
    for (int i = 0; i < n; ++i) {
      const int wert = (*feld)[static_cast<std::size_t>(i)];
      HaengeU16An(aus, static_cast<std::uint16_t>(wert - vorher));
      vorher = wert;
    }
  }
  return aus;
}

// The contour count is written as -1, the mark of a composite. ParseComposite does not fill the
// box fields, so without HasBounds the box is written as eight zero bytes.
std::vector<std::uint8_t> MutableGlyph::EncodeComposite() const {
  std::vector<std::uint8_t> aus;
  HaengeU16An(aus, 0xFFFF);
  if (HasBounds) {
    for (int w : {XMin, YMin, XMax, YMax})
      HaengeU16An(aus, static_cast<std::uint16_t>(Als16(w, "Rahmen")));
  } else {
    aus.insert(aus.end(), 8, 0);
  }
  for (std::size_t i = 0; i < Parts.size(); ++i) {
    const CompositeComponent& t = Parts[i];
    int a1 = t.Arg1, a2 = t.Arg2;
    bool woerter = t.ArgsAreWords;
    // Offsets are taken from X and Y, and their width is chosen anew: an offset of 120 moved by 10
    // becomes 130, no longer fits a signed byte and switches to words. Arguments that are not
    // offsets are point numbers, which deltas must not change, so they keep their original value
    // and width.
    if (t.IsXy) {
      a1 = Als16(X[i], "Versatz eines Kompositteils");
      a2 = Als16(Y[i], "Versatz eines Kompositteils");
      woerter = a1 < -128 || a1 > 127 || a2 < -128 || a2 > 127;
    }
    // Only the word bit is adjusted. The remaining bits pass through, so the continuation bit
    // still matches the sequence of Parts and the transform bits still match TransformBytes.
    const std::uint16_t flags =
        static_cast<std::uint16_t>(woerter ? (t.Flags | 0x0001) : (t.Flags & ~0x0001));
    HaengeU16An(aus, flags);
    HaengeU16An(aus, static_cast<std::uint16_t>(t.GlyphIndex));
    if (woerter) {
      HaengeU16An(aus, static_cast<std::uint16_t>(a1));
      HaengeU16An(aus, static_cast<std::uint16_t>(a2));
    } else {
      aus.push_back(static_cast<std::uint8_t>(a1));
      aus.push_back(static_cast<std::uint8_t>(a2));
    }
    aus.insert(aus.end(), t.TransformBytes.begin(), t.TransformBytes.end());
  }
  if (!Instructions.empty()) {
    HaengeU16An(aus, static_cast<std::uint16_t>(Instructions.size()));
    aus.insert(aus.end(), Instructions.begin(), Instructions.end());
  }
  return aus;
}

// The tables glyf, loca, maxp and head are required and throw when missing. Without hmtx or hhea
// the reader still works, and AdvanceWidth returns 0 if hmtx is absent.
GlyfReader::GlyfReader(const TrueTypeFont& font) : font_(font) {
  glyf_ = Tabelle(font, "glyf", true);
  loca_ = Tabelle(font, "loca", true);
  hmtx_ = Tabelle(font, "hmtx", false);
  const ByteSpan d = font.Bytes();
  const std::int64_t hhea = Tabelle(font, "hhea", false);
  if (hhea >= 0) {
    Pruefe(d, hhea + 34, 2, "hhea");
    numberOfHMetrics_ = LeseU16(d.data() + hhea + 34);
  }
  const std::int64_t maxp = Tabelle(font, "maxp", true);
  Pruefe(d, maxp + 4, 2, "maxp");
  glyphCount_ = LeseU16(d.data() + maxp + 4);
  const std::int64_t head = Tabelle(font, "head", true);
  Pruefe(d, head + 50, 2, "head");
  // This field of head selects the loca format: 1 means 32-bit offsets, and other values are read
  // as 16-bit halves.
  longLoca_ = LeseS16(d.data() + head + 50) == 1;
}

int GlyfReader::AdvanceWidth(int glyph) const {
  if (hmtx_ < 0 || numberOfHMetrics_ == 0)
    return 0;
  // Glyphs past the last full record share its advance: with 3 records, glyph 7 reads record 2 at
  // byte 8.
  const std::int64_t p = hmtx_ + 4 * static_cast<std::int64_t>(std::min(glyph, numberOfHMetrics_ - 1));
  Pruefe(font_.Bytes(), p, 2, "hmtx");
  return LeseU16(font_.Bytes().data() + p);
}

int GlyfReader::LeftSideBearing(int glyph) const {
  if (hmtx_ < 0)
    return 0;
  // Full records hold advance and bearing in 4 bytes; after them come bare 2-byte bearings. With 3
  // records, glyph 7 reads at 12 + 2 * 4 = byte 20.
  const std::int64_t p = glyph < numberOfHMetrics_
                             ? hmtx_ + 4 * static_cast<std::int64_t>(glyph) + 2
                             : hmtx_ + 4 * static_cast<std::int64_t>(numberOfHMetrics_) +
                                   2 * static_cast<std::int64_t>(glyph - numberOfHMetrics_);
  Pruefe(font_.Bytes(), p, 2, "hmtx");
  return LeseS16(font_.Bytes().data() + p);
}

// Returns start and end relative to the glyf table. The end is the next glyph's entry, so two
// neighbouring entries are checked and read together. Short entries store half the offset and are
// doubled.
std::pair<std::int64_t, std::int64_t> GlyfReader::GlyphRange(int glyph) const {
  const ByteSpan d = font_.Bytes();
  if (longLoca_) {
    const std::int64_t p = loca_ + 4 * static_cast<std::int64_t>(glyph);
    Pruefe(d, p, 8, "loca");
    return {LeseU32(d.data() + p), LeseU32(d.data() + p + 4)};
  }
  const std::int64_t p = loca_ + 2 * static_cast<std::int64_t>(glyph);
  Pruefe(d, p, 4, "loca");
  return {2 * std::int64_t{LeseU16(d.data() + p)}, 2 * std::int64_t{LeseU16(d.data() + p + 2)}};
}

MutableGlyph GlyfReader::Read(int glyph) const {
  const auto [anfang, ende] = GlyphRange(glyph);
  const int vorschub = AdvanceWidth(glyph);
  // The end offset decides only whether the glyph is empty; Parse gets the size of the whole font
  // as its limit.
  if (anfang >= ende)
    return MutableGlyph::Empty(vorschub);
  const std::int64_t o = glyf_ + anfang;
  if (!LiegtInnen(font_.Bytes(), o, 0))
    Bereich("Glyphe", o);
  return MutableGlyph::Parse(font_.Bytes(), font_.Bytes().size(), static_cast<std::size_t>(o), vorschub,
                             LeftSideBearing(glyph));
}

// Builds a static font from one encoded glyph, advance and side bearing per glyph index. Entries
// beyond glyphCount_ are ignored; too few throw before anything is built.
std::vector<std::uint8_t> GlyfReader::Rebuild(std::span<const std::vector<std::uint8_t>> glyphs,
                                              std::span<const int> advances,
                                              std::span<const int> lsbs) const {
  const std::size_t anzahl = static_cast<std::size_t>(glyphCount_);
  if (glyphs.size() < anzahl || advances.size() < anzahl || lsbs.size() < anzahl)
    throw base::ArgumentFehler("glyf: Zu wenige Glyphen für den Neubau.", "glyphs");
  std::vector<std::uint8_t> glyf;
  std::vector<std::int64_t> offsets;
  offsets.reserve(anzahl + 1);
  for (std::size_t i = 0; i < anzahl; ++i) {
    offsets.push_back(static_cast<std::int64_t>(glyf.size()));
    glyf.insert(glyf.end(), glyphs[i].begin(), glyphs[i].end());
    // Short loca entries store offset / 2, so each glyph must start at an even offset. A 15-byte
    // glyph followed by an empty one gives the offsets 0, 16, 16, stored as 0, 8, 8.
    if (glyf.size() % 2)
      glyf.push_back(0);
  }
  const std::int64_t gesamt = static_cast<std::int64_t>(glyf.size());
  // loca needs one entry more than there are glyphs, since the last glyph's end is read from it.
  offsets.push_back(gesamt);
  const bool lang = gesamt >= kKurzeLocaGrenze;
  std::vector<std::uint8_t> loca;
  loca.reserve(offsets.size() * (lang ? 4 : 2));
  for (std::int64_t o : offsets) {
    if (lang) {
      HaengeU16An(loca, static_cast<std::uint32_t>(o) >> 16);
      HaengeU16An(loca, static_cast<std::uint32_t>(o) & 0xFFFF);
    } else {
      HaengeU16An(loca, static_cast<std::uint32_t>(o / 2));
    }
  }
  std::vector<std::uint8_t> hmtx;
  hmtx.reserve(4 * anzahl);
  for (std::size_t i = 0; i < anzahl; ++i) {
    // An advance out of range is clamped to the unsigned 16-bit limits, whereas a side bearing out
    // of range throws. Every glyph gets a full record here, which is why hhea must later state
    // glyphCount_ records.
    HaengeU16An(hmtx, static_cast<std::uint32_t>(std::clamp(advances[i], 0, 65535)));
    HaengeU16An(hmtx, static_cast<std::uint16_t>(Als16(lsbs[i], "Seitenabstand")));
  }

  const ByteSpan d = font_.Bytes();
  // Declared outside the loop so that the patched bytes outlive their iteration and last until
  // SfntWriter::Write has run.
  std::vector<std::uint8_t> head, hhea, gdef;
  std::vector<SfntTable> tabellen;
  for (const auto& [tag, e] : font_.Tables()) {
    // Variation tables are dropped because the deltas are now part of the outlines; glyf, loca and
    // hmtx are skipped here and added in their new form after the loop.
    if (std::find(std::begin(kVariationsTabellen), std::end(kVariationsTabellen), std::string_view(tag)) !=
            std::end(kVariationsTabellen) ||
        tag == "glyf" || tag == "loca" || tag == "hmtx")
      continue;
    Pruefe(d, e.Offset, e.Length, "Tabelle");
    const ByteSpan daten = d.subspan(static_cast<std::size_t>(e.Offset), static_cast<std::size_t>(e.Length));
    if (tag == "head") {
      if (daten.size() < 52)
        Bereich("head", e.Offset);
      head.assign(daten.begin(), daten.end());
      // Must agree with the width chosen for loca above, or readers would misread every glyph
      // offset.
      SchreibeU16(head.data() + 50, lang ? 1 : 0);
      tabellen.push_back({tag, head});
    } else if (tag == "hhea") {
      if (daten.size() < 36)
        Bereich("hhea", e.Offset);
      hhea.assign(daten.begin(), daten.end());
      SchreibeU16(hhea.data() + 34, static_cast<std::uint32_t>(glyphCount_));
      tabellen.push_back({tag, hhea});
    } else if (tag == "GDEF" && daten.size() >= 18 && LeseU16(daten.data()) == 1 &&
               LeseU16(daten.data() + 2) >= 3) {
      // Version 1.3 verweist auf einen Variationsspeicher, der ohne fvar nichts mehr bedeutet:
      // Verweis auf null, Version 1.2. Die Versätze der übrigen Teile bleiben gültig.
      gdef.assign(daten.begin(), daten.end());
      SchreibeU16(gdef.data() + 2, 2);
      // The size test of 18 above covers these four bytes. They are cleared in place rather than
      // cut out, so the table keeps its length.
      std::fill(gdef.begin() + 14, gdef.begin() + 18, std::uint8_t{0});
      tabellen.push_back({tag, gdef});
    } else {
      tabellen.push_back({tag, daten});
    }
  }
  tabellen.push_back({"glyf", glyf});
  tabellen.push_back({"loca", loca});
  tabellen.push_back({"hmtx", hmtx});
  return SfntWriter::Write(font_.SfntVersion(), tabellen);
}

}  // namespace velmor::fonts

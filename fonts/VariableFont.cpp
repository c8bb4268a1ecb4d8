/*
 * Turns a variable font into a static one at chosen axis values. Instantiate hands CFF2 fonts to
 * Cff2Instancer and Cff2StaticFontBuilder; others go through InstanziereGlyf. There the axis
 * values are normalized, bent by avar and rounded, and GvarReader then computes the point deltas
 * of each glyph. Composite bounds follow in a second pass, because they need the moved outlines of
 * other glyphs. Table reads are range-checked first, and budgets for points, components and tuples
 * limit the work a font can cause.
 */
#include "fonts/VariableFont.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "base/Fehler.h"
#include "fonts/Bytes.h"
#include "fonts/Cff2Instancer.h"
#include "fonts/Cff2StaticFontBuilder.h"
#include "fonts/GlyfReader.h"
#include "fonts/TrueTypeFont.h"

namespace velmor::fonts {

std::ostream& operator<<(std::ostream& aus, const VariationAxis& a) {
  return aus << "VariationAxis { Tag = " << a.Tag << ", Min = " << a.Min << ", Default = " << a.Default
             << ", Max = " << a.Max << " }";
}

namespace {

// 16.16-Festkomma; der Bereich ist geprüft.
double Fest16(const std::uint8_t* p) {
  // The cast to a signed type must come before the division: 0x00018000 is 1.5 and 0xFFFF0000 is
  // -1.
  return static_cast<std::int32_t>(LeseU32(p)) / 65536.0;
}

void Pruefe(ByteSpan daten, std::int64_t pos, std::int64_t anzahl) {
  if (!LiegtInnen(daten, pos, anzahl))
    throw base::ArgumentBereichFehler("fvar: Achsen jenseits der Datei.", "position", std::to_string(pos));
}

}  // namespace

// Returns the axes in file order. That order matters, because avar and gvar refer to axes by
// position only. A font without fvar gives an empty list.
std::vector<VariationAxis> VariableFont::Axes(const TrueTypeFont& font) {
  std::vector<VariationAxis> achsen;
  TableEntry fvar;
  if (!font.TryGetTable("fvar", fvar) || fvar.Offset < 0)
    return achsen;
  // Gelesen wird nur innerhalb der Tabelle: Achsen hinter ihrem Ende sind abgeschnitten.
  if (!LiegtInnen(font.Bytes(), fvar.Offset, fvar.Length))
    Pruefe({}, fvar.Offset, fvar.Length);
  const ByteSpan daten =
      font.Bytes().subspan(static_cast<std::size_t>(fvar.Offset), static_cast<std::size_t>(fvar.Length));
  const std::int64_t start = 0;
  Pruefe(daten, start, 12);
  // The axis array is located relative to the start of the table, which is position 0 of the
  // subspan.
  const std::int64_t feld = start + LeseU16(daten.data() + start + 4);
  const int anzahl = LeseU16(daten.data() + start + 8);
  const int groesse = LeseU16(daten.data() + start + 10);
  achsen.reserve(static_cast<std::size_t>(anzahl));
  for (int i = 0; i < anzahl; ++i) {
    // Steps by the record size from the file, so longer records work too, though only their first
    // 16 bytes are read. With the array at 16 and size 20, axis 2 starts at 56.
    const std::int64_t p = feld + static_cast<std::int64_t>(i) * groesse;
    Pruefe(daten, p, 16);
    const std::uint8_t* a = daten.data() + p;
    achsen.push_back(
        {std::string(reinterpret_cast<const char*>(a), 4), Fest16(a + 4), Fest16(a + 8), Fest16(a + 12)});
  }
  return achsen;
}

namespace {

// Has to run before a pointer is formed from the position. The avar reader uses it as well.
void PruefeGvar(ByteSpan daten, std::int64_t pos, std::int64_t anzahl) {
  if (!LiegtInnen(daten, pos, anzahl))
    throw base::ArgumentBereichFehler("gvar: Daten jenseits der Datei.", "position", std::to_string(pos));
}

// Signed 2.14 fixed point: 0x4000 is 1 and 0xC000 is -1.
double F2Dot14(ByteSpan d, std::int64_t pos) {
  PruefeGvar(d, pos, 2);
  return LeseS16(d.data() + pos) / 16384.0;
}

// Ends the work once a budget is used up, with the same message as for damaged data.
[[noreturn]] void ZuAufwendig() {
  throw base::FormatFehler(VariableFont::kMeldungBeschaedigt);
}

// Punktnummern; leer mit alle = true heisst: alle Punkte.
std::int64_t LiesPunkte(ByteSpan d, std::int64_t p, std::vector<int>& punkte, bool& alle) {
  punkte.clear();
  PruefeGvar(d, p, 1);
  int anzahl = d[static_cast<std::size_t>(p++)];
  // A set high bit announces a second byte and a 15-bit count: 0x81 0x2C is 300.
  if (anzahl & 0x80) {
    PruefeGvar(d, p, 1);
    anzahl = ((anzahl & 0x7F) << 8) | d[static_cast<std::size_t>(p++)];
  }
  alle = anzahl == 0;
  punkte.reserve(static_cast<std::size_t>(anzahl));
  int summe = 0;
  while (static_cast<int>(punkte.size()) < anzahl) {
    PruefeGvar(d, p, 1);
    const int steuer = d[static_cast<std::size_t>(p++)];
    // The control byte holds the run length minus one in its low seven bits; its high bit selects
    // 16-bit values.
    const int lauf = (steuer & 0x7F) + 1;
    const bool woerter = steuer & 0x80;
    for (int i = 0; i < lauf && static_cast<int>(punkte.size()) < anzahl; ++i) {
      if (woerter) {
        PruefeGvar(d, p, 2);
        // Numbers are stored as distances from the previous one, so 3, 2, 4 means points 3, 5 and
        // 9. At most 32767 distances of at most 65535 add up to 2147385345, which still fits into
        // int.
        summe += LeseU16(d.data() + p);
        p += 2;
      } else {
        PruefeGvar(d, p, 1);
        summe += d[static_cast<std::size_t>(p++)];
      }
      punkte.push_back(summe);
    }
  }
  return p;
}

// Unpacks exactly the requested number of deltas and returns the position behind the last byte
// read. ComputeDeltas relies on that, because the y deltas directly follow the x deltas.
std::int64_t LiesDeltas(ByteSpan d, std::int64_t p, std::size_t anzahl, std::vector<double>& deltas) {
  deltas.clear();
  deltas.reserve(anzahl);
  while (deltas.size() < anzahl) {
    PruefeGvar(d, p, 1);
    const int steuer = d[static_cast<std::size_t>(p++)];
    // The low six bits are the run length minus one. 0x83 stands for four zeros without data
    // bytes, 0x41 for two 16-bit values, and 0x01 for two signed bytes.
    const int lauf = (steuer & 0x3F) + 1;
    for (int i = 0; i < lauf && deltas.size() < anzahl; ++i) {
      if (steuer & 0x80) {
        deltas.push_back(0);
      } else if (steuer & 0x40) {
        PruefeGvar(d, p, 2);
        deltas.push_back(LeseS16(d.data() + p));
        p += 2;
      } else {
        PruefeGvar(d, p, 1);
        deltas.push_back(static_cast<std::int8_t>(d[static_cast<std::size_t>(p++)]));
      }
    }
  }
  return p;
}

}  // namespace

bool VariableFont::IsVariable(const TrueTypeFont& font) {
  TableEntry e;
  return font.TryGetTable("fvar", e);
}

double VariableFont::Fixed(ByteSpan bytes, std::int64_t position) {
  if (!LiegtInnen(bytes, position, 4))
    throw base::ArgumentBereichFehler("fvar: Wert jenseits der Datei.", "position", std::to_string(position));
  return Fest16(bytes.data() + position);
}

// Maps the axis onto -1 to 1 with the default at 0, each side scaled on its own. For 100, 400, 900
// the value 250 gives -0.5, 650 gives 0.5, and 1000 is first clamped to 900 and gives 1.
double VariableFont::Normalize(const VariationAxis& axis, double value) {
  // std::clamp requires a lower bound that does not exceed the upper one.
  if (axis.Min > axis.Max)
    throw base::ArgumentFehler("Achse " + axis.Tag + ": Minimum liegt über dem Maximum.", "axis");
  // Ein NaN gilt als Vorgabe: es gäbe sonst keine Instanz, die es beschreibt.
  if (std::isnan(value))
    return 0;
  const double v = std::clamp(value, axis.Min, axis.Max);
  // Catching equality first keeps the divisors below from being zero: if v is below the default,
  // so is the minimum, and likewise above it for the maximum.
  if (v == axis.Default)
    return 0;
  if (v < axis.Default)
    return -(axis.Default - v) / (axis.Default - axis.Min);
  return (v - axis.Default) / (axis.Max - axis.Default);
}

// Delivers one list of value pairs per axis, in the order of the table; without avar the result is
// empty.
std::vector<VariableFont::Segmente> VariableFont::AvarSegments(const TrueTypeFont& font) {
  std::vector<Segmente> segmente;
  TableEntry avar;
  if (!font.TryGetTable("avar", avar))
    return segmente;
  const ByteSpan d = font.Bytes();
  // Skips the version and a reserved field to reach the axis count.
  std::int64_t p = avar.Offset + 6;
  PruefeGvar(d, p, 2);
  const int achsen = LeseU16(d.data() + p);
  p += 2;
  for (int a = 0; a < achsen; ++a) {
    PruefeGvar(d, p, 2);
    const int paare = LeseU16(d.data() + p);
    p += 2;
    // Checks all pairs of the axis at once, so the loop below can read without further checks.
    PruefeGvar(d, p, 4 * static_cast<std::int64_t>(paare));
    Segmente s;
    s.From.reserve(static_cast<std::size_t>(paare));
    s.To.reserve(static_cast<std::size_t>(paare));
    for (int i = 0; i < paare; ++i, p += 4) {
      s.From.push_back(LeseS16(d.data() + p) / 16384.0);
      s.To.push_back(LeseS16(d.data() + p + 2) / 16384.0);
    }
    segmente.push_back(std::move(s));
  }
  return segmente;
}

// Interpolates linearly between neighbouring pairs and expects ascending values in from. With the
// pairs 0 to 0 and 0.5 to 0.75, the value 0.25 becomes 0.375. Values outside the list take the
// nearest end, and an empty list returns v unchanged.
double VariableFont::RemapSegment(std::span<const double> from, std::span<const double> to, double v) {
  const std::size_t n = std::min(from.size(), to.size());
  if (n == 0)
    return v;
  if (v <= from[0])
    return to[0];
  if (v >= from[n - 1])
    return to[n - 1];
  for (std::size_t i = 1; i < n; ++i) {
    if (v <= from[i]) {
      // Two equal source values would otherwise lead to a division by zero.
      if (from[i] == from[i - 1])
        return to[i];
      return to[i - 1] + (v - from[i - 1]) / (from[i] - from[i - 1]) * (to[i] - to[i - 1]);
    }
  }
  return to[n - 1];
}

// Expects coordinates that are already normalized, in axis order. Axes without a list, or with
// fewer than two pairs, keep their value.
void VariableFont::ApplyAvar(const TrueTypeFont& font, std::vector<double>& coords) {
  const std::vector<Segmente> segmente = AvarSegments(font);
  for (std::size_t i = 0; i < std::min(coords.size(), segmente.size()); ++i)
    if (segmente[i].From.size() >= 2)
      coords[i] = RemapSegment(segmente[i].From, segmente[i].To, coords[i]);
}

// The first point sets all four bounds, so they mean nothing while HasAny is false. Points keeps
// the order of arrival, which VisitPoints needs for looking up points by number.
void VariableFont::BoundsAccumulator::Add(double x, double y) {
  Points.emplace_back(x, y);
  if (!HasAny) {
    MinX = MaxX = x;
    MinY = MaxY = y;
    HasAny = true;
    return;
  }
  MinX = std::min(MinX, x);
  MaxX = std::max(MaxX, x);
  MinY = std::min(MinY, y);
  MaxY = std::max(MaxY, y);
}

// Collects the points of a glyph in the coordinates of the outermost glyph; t maps x to A*x + B*y
// + E and y to C*x + D*y + F. Invalid glyph numbers and excessive depth contribute nothing,
// whereas exceeding the totals in besuch throws.
void VariableFont::VisitPoints(int glyph, std::span<const MutableGlyph> glyphs, BoundsAccumulator& acc,
                               int depth, const Transform& t, Besuch& besuch) {
  if (glyph < 0 || static_cast<std::size_t>(glyph) >= glyphs.size() || depth > kMaxTiefe)
    return;
  const MutableGlyph& g = glyphs[static_cast<std::size_t>(glyph)];
  if (g.IsEmpty)
    return;
  if (!g.IsComposite) {
    // Points count again on each visit. Nested composites can multiply visits, so the depth limit
    // alone would not bound the work.
    besuch.Punkte += static_cast<std::size_t>(g.PointCount);
    if (besuch.Punkte > kMaxBesuchtePunkte)
      ZuAufwendig();
    for (int i = 0; i < g.PointCount; ++i) {
      const double x = g.X[static_cast<std::size_t>(i)], y = g.Y[static_cast<std::size_t>(i)];
      acc.Add(t.A * x + t.B * y + t.E, t.C * x + t.D * y + t.F);
    }
    return;
  }
  std::vector<std::pair<double, double>> bisher;
  for (const MutableGlyph::Component& k : g.Components()) {
    if (++besuch.Teile > kMaxBesuchteTeile)
      ZuAufwendig();
    const double ox = k.IsXy ? k.Ex : 0, oy = k.IsXy ? k.Ey : 0;
    // Chains the component's matrix with that of its parent. In the component, B is the share of x
    // in y and C the share of y in x, the reverse of Transform, hence the crossed factors. The
    // component's offset also passes through the parent's matrix.
    const Transform kind{t.A * k.A + t.B * k.B, t.A * k.C + t.B * k.D,     t.C * k.A + t.D * k.B,
                         t.C * k.C + t.D * k.D, t.A * ox + t.B * oy + t.E, t.C * ox + t.D * oy + t.F};
    // The component gets its own accumulator, because a shift by matching points is known only
    // once its points have been computed.
    BoundsAccumulator teil;
    VisitPoints(k.GlyphIndex, glyphs, teil, depth + 1, kind, besuch);
    double sx = 0, sy = 0;
    if (!k.IsXy) {
      // Here the arguments are point numbers and therefore unsigned; the mask turns a byte read as
      // -56 back into 200.
      const int maske = k.ArgsAreWords ? 0xFFFF : 0xFF;
      const std::size_t eltern = static_cast<std::size_t>(k.Ex & maske);
      const std::size_t kindPunkt = static_cast<std::size_t>(k.Ey & maske);
      // If either point does not exist, the component stays unshifted.
      if (eltern < bisher.size() && kindPunkt < teil.Points.size()) {
        // Moves the component so that its point lands on the parent's point: (100, 50) and (30,
        // 20) give a shift of (70, 30). Both are already in outermost coordinates, so no further
        // transform is needed.
        sx = bisher[eltern].first - teil.Points[kindPunkt].first;
        sy = bisher[eltern].second - teil.Points[kindPunkt].second;
      }
    }
    for (const auto& [x, y] : teil.Points) {
      acc.Add(x + sx, y + sy);
      // Later components count their parent point through everything placed before them, in this
      // order.
      bisher.emplace_back(x + sx, y + sy);
    }
  }
}

// Gives the delta of an untouched point at p between two touched points. With coordinates 0 and
// 100 and deltas 10 and 20, p = 25 gives 12.5, and p = -5 takes the 10 of the nearer end.
double Iup::Segment(double p, double c1, double c2, double d1, double d2) {
  // With equal coordinates there is nothing to interpolate: a common delta applies, and differing
  // ones give 0.
  if (c1 == c2)
    return d1 == d2 ? d1 : 0;
  if (c1 > c2) {
    std::swap(c1, c2);
    std::swap(d1, d2);
  }
  if (p <= c1)
    return d1;
  if (p >= c2)
    return d2;
  return d1 + (d2 - d1) * (p - c1) / (c2 - c1);
}

// Fills in deltas for points a tuple does not name, contour by contour. glyph must still hold the
// coordinates from before any delta was applied. Contours without a touched point keep the deltas
// they came with.
void Iup::Interpolate(const MutableGlyph& glyph, std::vector<double>& dx, std::vector<double>& dy,
                      const std::vector<bool>& touched) {
  if (glyph.IsComposite)
    return;
  const int n = std::min({glyph.PointCount, static_cast<int>(dx.size()), static_cast<int>(dy.size()),
                          static_cast<int>(touched.size())});
  int anfang = 0;
  std::vector<int> beruehrt;
  for (int endpunkt : glyph.EndPoints) {
    // Absteigende Konturenden einer feindlichen Schrift ergeben leere Konturen.
    const int ende = std::min(endpunkt, n - 1);
    if (ende < anfang) {
      anfang = std::max(anfang, endpunkt + 1);
      continue;
    }
    beruehrt.clear();
    for (int i = anfang; i <= ende; ++i)
      if (touched[static_cast<std::size_t>(i)])
        beruehrt.push_back(i);
    if (beruehrt.size() == 1) {
      // A single touched point moves the entire contour by its delta.
      const auto b = static_cast<std::size_t>(beruehrt[0]);
      for (int i = anfang; i <= ende; ++i) {
        dx[static_cast<std::size_t>(i)] = dx[b];
        dy[static_cast<std::size_t>(i)] = dy[b];
      }
    } else if (beruehrt.size() > 1) {
      const int laenge = ende - anfang + 1;
      for (std::size_t k = 0; k < beruehrt.size(); ++k) {
        const auto a = static_cast<std::size_t>(beruehrt[k]);
        // The modulo pairs the last touched point with the first, since a contour is closed.
        const auto b = static_cast<std::size_t>(beruehrt[(k + 1) % beruehrt.size()]);
        // j counts from the start of the contour and wraps at its end. In a contour of points 4 to
        // 9 with 5 and 8 touched, the first pair fills 6 and 7, the second 9 and 4. Touched points
        // are never overwritten, so later pairs still read their own deltas.
        for (int j = (static_cast<int>(a) - anfang + 1) % laenge; anfang + j != static_cast<int>(b);
             j = (j + 1) % laenge) {
          const auto i = static_cast<std::size_t>(anfang + j);
          dx[i] = Segment(glyph.X[i], glyph.X[a], glyph.X[b], dx[a], dx[b]);
          dy[i] = Segment(glyph.Y[i], glyph.Y[a], glyph.Y[b], dy[a], dy[b]);
        }
      }
    }
    anfang = ende + 1;
  }
}

// Reads the header, shared tuples and glyph offsets once, while the data of a glyph is read in
// ComputeDeltas. The font bytes must outlive the reader.
GvarReader::GvarReader(ByteSpan fontBytes, std::int64_t gvarOffset, int axisCount, int glyphCount)
    : daten_(fontBytes), achsen_(axisCount) {
  const ByteSpan& d = daten_;
  const std::int64_t g = gvarOffset;
  PruefeGvar(d, g, 20);
  const int geteilt = LeseU16(d.data() + g + 6);
  const std::int64_t tupelOffset = g + LeseU32(d.data() + g + 8);
  // Uses the smaller of both glyph counts; glyphs beyond it get zero deltas.
  const int glyphen = std::min<int>(glyphCount, LeseU16(d.data() + g + 12));
  const bool lang = LeseU16(d.data() + g + 14) & 1;
  datenAnfang_ = g + LeseU32(d.data() + g + 16);
  const std::int64_t n = static_cast<std::int64_t>(geteilt) * achsen_;
  PruefeGvar(d, tupelOffset, 2 * n);
  geteilteTupel_.reserve(static_cast<std::size_t>(n));
  for (std::int64_t i = 0; i < n; ++i)
    geteilteTupel_.push_back(LeseS16(d.data() + tupelOffset + 2 * i) / 16384.0);
  const std::int64_t feld = g + 20;
  // There is one offset more than there are glyphs, because each glyph ends where the next begins.
  PruefeGvar(d, feld, (lang ? 4 : 2) * static_cast<std::int64_t>(glyphen + 1));
  offsets_.reserve(static_cast<std::size_t>(glyphen) + 1);
  // Short offsets are stored halved: an entry of 16 means byte 32.
  for (int i = 0; i <= glyphen; ++i)
    offsets_.push_back(lang ? std::int64_t{LeseU32(d.data() + feld + 4 * i)}
                            : 2 * std::int64_t{LeseU16(d.data() + feld + 2 * i)});
}

// Adds up, for each point in g.X, the deltas of all tuples active at coords, weighted by their
// scalar. The budget is shared with the caller and shrinks across glyphs. g must be the unchanged
// glyph, because interpolation uses its coordinates.
std::pair<std::vector<double>, std::vector<double>> GvarReader::ComputeDeltas(int glyph,
                                                                              std::span<const double> coords,
                                                                              const MutableGlyph& g,
                                                                              std::int64_t& budget) const {
  const std::size_t punkte = g.X.size();
  std::vector<double> dx(punkte, 0), dy(punkte, 0);
  // Two equal offsets mean that the glyph has no variation data.
  if (glyph < 0 || static_cast<std::size_t>(glyph) + 1 >= offsets_.size() ||
      offsets_[static_cast<std::size_t>(glyph)] == offsets_[static_cast<std::size_t>(glyph) + 1])
    return {std::move(dx), std::move(dy)};
  const ByteSpan& d = daten_;
  const std::int64_t basis = datenAnfang_ + offsets_[static_cast<std::size_t>(glyph)];
  PruefeGvar(d, basis, 4);
  const int zaehler = LeseU16(d.data() + basis);
  std::int64_t serie = basis + LeseU16(d.data() + basis + 2);
  std::vector<int> geteiltePunkte, eigenePunkte;
  bool geteiltAlle = true;
  // The high bit says that point numbers shared by the tuples come before their data; the low
  // twelve bits count the tuples.
  if (zaehler & 0x8000)
    serie = LiesPunkte(d, serie, geteiltePunkte, geteiltAlle);
  // Two positions advance side by side: kopf through the tuple headers and serie through their
  // data blocks.
  std::int64_t kopf = basis + 4;
  std::vector<double> peak(static_cast<std::size_t>(achsen_)), anfang(peak.size()), ende(peak.size());
  std::vector<double> xs, ys, tx, ty;
  std::vector<bool> beruehrt;
  for (int t = 0; t < (zaehler & 0x0FFF); ++t) {
    // Auch Tupel, die nichts beitragen, kosten das Lesen ihres Kopfs.
    budget -= 1 + 3 * static_cast<std::int64_t>(achsen_);
    if (budget < 0)
      ZuAufwendig();
    PruefeGvar(d, kopf, 4);
    const int groesse = LeseU16(d.data() + kopf);
    const int index = LeseU16(d.data() + kopf + 2);
    kopf += 4;
    // The peak is either stored in the header itself or chosen from the shared tuples by the low
    // twelve bits.
    if (index & 0x8000) {
      for (int a = 0; a < achsen_; ++a, kopf += 2)
        peak[static_cast<std::size_t>(a)] = F2Dot14(d, kopf);
    } else {
      const std::size_t i = static_cast<std::size_t>(index & 0x0FFF) * static_cast<std::size_t>(achsen_);
      if (i + static_cast<std::size_t>(achsen_) > geteilteTupel_.size())
        throw base::ArgumentBereichFehler("gvar: Geteiltes Tupel fehlt.", "tupleIndex",
                                          std::to_string(index));
      std::copy_n(geteilteTupel_.begin() + static_cast<std::ptrdiff_t>(i), achsen_, peak.begin());
    }
    // With this flag the header also carries its own start and end for each axis, which must be
    // read even if the tuple turns out to be inactive, or the next header would be misplaced.
    const bool zwischen = index & 0x4000;
    if (zwischen) {
      for (int a = 0; a < achsen_; ++a, kopf += 2)
        anfang[static_cast<std::size_t>(a)] = F2Dot14(d, kopf);
      for (int a = 0; a < achsen_; ++a, kopf += 2)
        ende[static_cast<std::size_t>(a)] = F2Dot14(d, kopf);
    }
    const std::int64_t tupelDaten = serie;
    // Advances by the stated size, so an inactive tuple can be skipped without unpacking it.
    serie += groesse;
    // The weight is the product over the axes, and an axis with peak 0 has no influence. Without a
    // region of its own, peak 1 at coordinate 0.5 gives 0.5, and peak -1 at -0.25 gives 0.25,
    // together 0.125. A coordinate outside the region makes the tuple inactive.
    double skalar = 1;
    for (std::size_t a = 0; a < peak.size() && skalar != 0; ++a) {
      const double p = peak[a];
      if (p == 0)
        continue;
      const double c = a < coords.size() ? coords[a] : 0;
      if (c == p)
        continue;
      const double s = zwischen ? anfang[a] : std::min(p, 0.0);
      const double e = zwischen ? ende[a] : std::max(p, 0.0);
      if (c < s || c > e)
        skalar = 0;
      else if (c < p)
        skalar *= p - s != 0 ? (c - s) / (p - s) : 0;
      else
        skalar *= e - p != 0 ? (e - c) / (e - p) : 0;
    }
    if (skalar == 0)
      continue;
    std::int64_t q = tupelDaten;
    const std::vector<int>* nummern = &geteiltePunkte;
    bool alle = geteiltAlle;
    // The tuple's own point numbers take precedence over the shared ones and come right before its
    // deltas.
    if (index & 0x2000) {
      q = LiesPunkte(d, q, eigenePunkte, alle);
      nummern = &eigenePunkte;
    }
    const std::size_t anzahl = alle ? punkte : nummern->size();
    // Charged before unpacking, so the budget also limits the memory requested for the deltas.
    budget -= 2 * static_cast<std::int64_t>(anzahl) + static_cast<std::int64_t>(punkte);
    if (budget < 0)
      ZuAufwendig();
    q = LiesDeltas(d, q, anzahl, xs);
    LiesDeltas(d, q, anzahl, ys);
    if (alle) {
      for (std::size_t i = 0; i < std::min(punkte, anzahl); ++i) {
        dx[i] += xs[i] * skalar;
        dy[i] += ys[i] * skalar;
      }
      continue;
    }
    // Interpolation has to happen separately for each tuple, since each touches different points.
    // Its deltas are therefore collected here and added with their weight only afterwards.
    tx.assign(punkte, 0);
    ty.assign(punkte, 0);
    beruehrt.assign(punkte, false);
    for (std::size_t i = 0; i < anzahl; ++i) {
      const auto n = static_cast<std::size_t>((*nummern)[i]);
      // Point numbers the glyph does not have are skipped, but their deltas still take up their
      // place in the list.
      if (n >= punkte)
        continue;
      tx[n] = xs[i];
      ty[n] = ys[i];
      beruehrt[n] = true;
    }
    Iup::Interpolate(g, tx, ty, beruehrt);
    for (std::size_t i = 0; i < punkte; ++i) {
      dx[i] += tx[i] * skalar;
      dy[i] += ty[i] * skalar;
    }
  }
  return {std::move(dx), std::move(dy)};
}

namespace {

// Moves each glyph to the requested axis values and has GlyfReader build the font from the result.
// Axes missing from userCoords stand at their default.
std::vector<std::uint8_t> InstanziereGlyf(const TrueTypeFont& font,
                                          const VariableFont::UserCoords& userCoords) {
  const std::vector<VariationAxis> achsen = VariableFont::Axes(font);
  TableEntry gvar, glyf;
  if (achsen.empty() || !font.TryGetTable("gvar", gvar) || !font.TryGetTable("glyf", glyf))
    throw base::FormatFehler(VariableFont::kMeldungNichtVariabel);
  std::vector<double> coords;
  coords.reserve(achsen.size());
  for (const VariationAxis& a : achsen) {
    const auto it = userCoords.find(a.Tag);
    coords.push_back(VariableFont::Normalize(a, it != userCoords.end() ? it->second : a.Default));
  }
  VariableFont::ApplyAvar(font, coords);
  // Rounds to steps of 1/16384, the grid of the values in gvar, so 0.3 becomes 4915/16384. This
  // must follow avar, whose interpolation leaves the grid.
  for (double& c : coords)
    c = std::nearbyint(c * 16384.0) / 16384.0;

  const GlyfReader leser(font);
  const GvarReader deltas(font.Bytes(), gvar.Offset, static_cast<int>(achsen.size()), leser.GlyphCount());
  const std::size_t anzahl = static_cast<std::size_t>(leser.GlyphCount());
  std::vector<MutableGlyph> glyphen;
  glyphen.reserve(anzahl);
  std::vector<int> vorschuebe(anzahl), lsbs(anzahl);
  // One budget covers all glyphs, so many small glyphs cannot exceed it together either.
  std::int64_t budget = VariableFont::kMaxTupelPunkte;
  std::size_t punkteGesamt = 0;
  for (std::size_t gid = 0; gid < anzahl; ++gid) {
    const int g = static_cast<int>(gid);
    MutableGlyph glyphe = leser.Read(g);
    // Glyphen dürfen sich ihre Daten in glyf teilen; der Speicher der Instanz bleibt trotzdem begrenzt.
    punkteGesamt += glyphe.X.size();
    if (punkteGesamt > VariableFont::kMaxGlyphenPunkte)
      throw base::FormatFehler(VariableFont::kMeldungBeschaedigt);
    // Starts with the font's own bearing, which stays in place for empty glyphs and for composites
    // without points.
    lsbs[gid] = leser.LeftSideBearing(g);
    // The deltas must be computed before ApplyDeltas changes the coordinates they are interpolated
    // from.
    auto [dx, dy] = deltas.ComputeDeltas(g, coords, glyphe, budget);
    glyphe.ApplyDeltas(dx, dy);
    const auto n = static_cast<std::size_t>(glyphe.PointCount);
    // The two points after the outline mark the origin and the advance, and gvar moves them as
    // well. At 0 and 532 the advance width is 532.
    vorschuebe[gid] = glyphe.X[n + 1] - glyphe.X[n];
    if (!glyphe.IsEmpty && !glyphe.IsComposite) {
      const int xMin =
          n > 0 ? *std::min_element(glyphe.X.begin(), glyphe.X.begin() + static_cast<std::ptrdiff_t>(n)) : 0;
      // The bearing is measured from the moved origin point, which need not lie at 0.
      lsbs[gid] = xMin - glyphe.X[n];
    }
    glyphen.push_back(std::move(glyphe));
  }
  // A composite may refer to a glyph with a higher number, so its bounds can only be computed once
  // all glyphs have been moved.
  for (std::size_t gid = 0; gid < anzahl; ++gid) {
    MutableGlyph& glyphe = glyphen[gid];
    if (!glyphe.IsComposite)
      continue;
    VariableFont::BoundsAccumulator acc;
    // The visit totals start afresh for each composite, unlike the tuple budget.
    VariableFont::Besuch besuch;
    VariableFont::VisitPoints(static_cast<int>(gid), glyphen, acc, 0, {}, besuch);
    if (!acc.HasAny)
      continue;
    // Rounds halves upwards, so -2.5 becomes -2. The clamp comes first because converting a double
    // outside the range of int is undefined.
    auto runde = [](double v) { return static_cast<int>(std::clamp(std::floor(v + 0.5), -1e9, 1e9)); };
    glyphe.HasBounds = true;
    glyphe.XMin = runde(acc.MinX);
    glyphe.YMin = runde(acc.MinY);
    glyphe.XMax = runde(acc.MaxX);
    glyphe.YMax = runde(acc.MaxY);
    lsbs[gid] = glyphe.XMin - glyphe.X[static_cast<std::size_t>(glyphe.PointCount)];
  }
  std::vector<std::vector<std::uint8_t>> kodiert;
  kodiert.reserve(anzahl);
  for (const MutableGlyph& glyphe : glyphen)
    kodiert.push_back(glyphe.Encode());
  // The three lists are indexed by glyph number and have the same length.
  return leser.Rebuild(kodiert, vorschuebe, lsbs);
}

}  // namespace

std::vector<std::uint8_t> VariableFont::Instantiate(const TrueTypeFont* font, const UserCoords* userCoords) {
  if (!font)
    throw base::ArgumentNullFehler("font");
  if (!userCoords)
    throw base::ArgumentNullFehler("userCoords");
  TableEntry cff2;
  // This route lies outside the try block, so its exceptions reach the caller unchanged.
  if (font->TryGetTable("CFF2", cff2))
    return Cff2StaticFontBuilder::Build(font, Cff2Instancer::Instantiate(font, userCoords));
  try {
    return InstanziereGlyf(*font, *userCoords);
  } catch (const base::ArgumentBereichFehler&) {
    // Reports a range error as damaged data and keeps the original exception, with its position,
    // nested inside.
    std::throw_with_nested(base::FormatFehler(kMeldungBeschaedigt));
  }
}

}  // namespace velmor::fonts

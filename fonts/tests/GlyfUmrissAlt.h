/*
 * Decodes glyf outlines into points and sends them to a sink as moves, lines and curves. The two
 * free functions at the end are the entry points; each creates a fresh Budget that all recursion
 * levels of its GlyfLeser share. Zeichne descends through composites with a combined matrix and
 * draws the simple glyphs at the leaves, while Teile resolves component placements and calls
 * Punkte when a component is attached by point numbers. Once the budget is exhausted it stays so,
 * and both entry points discard their result.
 */
#pragma once

// Der Umrissleser für glyf in seiner schlichten Form, wie er vor der schnellen Fassung in
// GlyphBoundsReader.cpp stand: Punkte in Vektoren je Aufruf, Kennungen, Längen und beide
// Koordinatenfelder in getrennten Durchgängen. Der Vergleichstest prüft die schnelle Fassung
// Schritt für Schritt und Bit für Bit dagegen.

#include <cstdint>
#include <vector>

#include "fonts/Bytes.h"
#include "fonts/GlyphBoundsReader.h"
#include "fonts/IGlyphOutlineSink.h"
#include "fonts/TrueTypeFont.h"

namespace velmor::fonts::test::alt {

struct Punkt {
  double x = 0;
  double y = 0;
};

// x' = m11·x + m21·y + dx, y' = m12·x + m22·y + dy
struct Matrix {
  double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;

  // Also used with a part's own placement to move its points into the parent's space.
  Punkt Wende(double x, double y) const { return {m11 * x + m21 * y + dx, m12 * x + m22 * y + dy}; }
  static Matrix Von(const ComponentPlacement& t) {
    // The field order matters: Scale01 carries x into y', Scale10 carries y into x'.
    return {t.ScaleX, t.Scale01, t.Scale10, t.ScaleY, t.Dx, t.Dy};
  }
  // Erst t, dann diese.
  Matrix NachTeil(const ComponentPlacement& t) const {
    // Multiplies the two matrices so that nested parts need one transformation per point. If this
    // matrix doubles and shifts by 100, and t shifts by 10, the new dx is 10 · 2 + 100 = 120.
    const double m = t.ScaleX, o = t.Scale01, r = t.Scale10, s = t.ScaleY, u = t.Dx, v = t.Dy;
    return {m * m11 + o * m21, m * m12 + o * m22,      r * m11 + s * m21,
            r * m12 + s * m22, u * m11 + v * m21 + dx, u * m12 + v * m22 + dy};
  }
};

// Die Arbeit einer obersten Glyphe, über alle Ebenen gezählt.
struct Budget {
  int teile = 0;
  int punkte = 0;
  bool erschoepft = false;

  // The limit itself is still allowed; the first part beyond it sets the flag, which is not
  // cleared again.
  bool NimmTeil() {
    if (++teile > GlyphBoundsReader::kMaxTeileJeGlyphe)
      erschoepft = true;
    return !erschoepft;
  }
  // Counts points each time they are decoded, so a glyph used by several parts, or read again for
  // point matching, is charged repeatedly.
  bool NimmPunkte(int n) {
    punkte += n;
    if (punkte > GlyphBoundsReader::kMaxPunkteJeGlyphe)
      erschoepft = true;
    return !erschoepft;
  }
};

// enden holds the index of the last point of each contour; aufKurve runs parallel to punkte.
struct EinfacheGlyphe {
  std::vector<std::uint16_t> enden;
  std::vector<Punkt> punkte;
  std::vector<std::uint8_t> aufKurve;
};

// Leitet Segmente an den Empfänger, quadratisch, wenn er es kann.
struct Ausgabe {
  // aktuell is the end of the last segment, which the sink interface does not report but the
  // conversion to cubic needs. Bewege must therefore come first.
  IGlyphOutlineSink& sink;
  IQuadraticGlyphOutlineSink* quadratisch;
  Punkt aktuell;

  void Bewege(Punkt p) {
    sink.MoveTo(p.x, p.y);
    aktuell = p;
  }
  void Linie(Punkt p) {
    sink.LineTo(p.x, p.y);
    aktuell = p;
  }
  void Quad(Punkt c, Punkt p) {
    if (quadratisch) {
      quadratisch->QuadraticTo(c.x, c.y, p.x, p.y);
    } else {
      const Punkt a = aktuell;
      // Raises the degree without changing the curve: from 0 over control 3 to 6, the cubic
      // control values are 2 and 4.
      sink.CubicTo(a.x + 2.0 / 3.0 * (c.x - a.x), a.y + 2.0 / 3.0 * (c.y - a.y),
                   p.x + 2.0 / 3.0 * (c.x - p.x), p.y + 2.0 / 3.0 * (c.y - p.y), p.x, p.y);
    }
    aktuell = p;
  }
};

class GlyfLeser {
 public:
  GlyfLeser(const TrueTypeFont& font, Budget& budget) : font_(font), budget_(budget) {}

  // Die Bytes der Glyphe, wenn sie mindestens ihren Kopf hat.
  bool Daten(int glyph, const std::uint8_t*& p, std::int64_t& laenge) const {
    std::int64_t offset = 0;
    // Ten bytes are the contour count and the box; after this check callers may read the count
    // freely. p points into the font's bytes and is valid only as long as they are.
    if (!font_.TryGlyphLocation(glyph, offset, laenge) || laenge < 10)
      return false;
    p = font_.Bytes().data() + offset;
    return true;
  }

  // Returns false for composites, glyphs without contours, truncated data and exceeded limits. g
  // may then be partly filled and must not be used.
  bool DekodiereEinfach(const std::uint8_t* p, std::int64_t laenge, EinfacheGlyphe& g) {
    const int konturen = LeseS16(p);
    if (konturen <= 0)
      return false;
    std::int64_t pos = 10;
    // Room for the contour ends and the instruction length behind them, so both can be read
    // without further checks.
    if (pos + 2 * std::int64_t{konturen} + 2 > laenge)
      return false;
    g.enden.resize(konturen);
    for (int i = 0; i < konturen; ++i)
      g.enden[i] = LeseU16(p + pos + 2 * i);
    pos += 2 * std::int64_t{konturen};
    // The last contour end fixes the number of points: an end of 2 means three points. Whether the
    // ends ascend is checked only when drawing.
    const int anzahl = g.enden.back() + 1;
    // Checked before the flags and points are allocated; a glyph over the single-glyph limit is
    // not charged to the budget.
    if (anzahl <= 0 || anzahl > GlyphBoundsReader::kMaxPunkteEinfach || !budget_.NimmPunkte(anzahl))
      return false;
    // Skips the instructions by their stated length. That may lead past the end, which the check
    // before the first flag catches.
    pos += 2 + LeseU16(p + pos);
    std::vector<std::uint8_t>& flags = g.aufKurve;  // erst alle Kennungen, am Ende nur Bit 0
    flags.resize(anzahl);
    for (int i = 0; i < anzahl;) {
      if (pos >= laenge)
        return false;
      const std::uint8_t f = p[pos++];
      flags[i++] = f;
      // Bit 0x08 announces a repeat count. Repeats beyond the last point are dropped, so the flags
      // cannot overrun their buffer.
      if (f & 0x08) {
        if (pos >= laenge)
          return false;
        for (int w = p[pos++]; w > 0 && i < anzahl; --w)
          flags[i++] = f;
      }
    }
    g.punkte.resize(anzahl);
    // Erst die Länge beider Koordinatenfelder aus den Kennungen, dann ohne weitere Prüfung lesen.
    std::int64_t xLaenge = 0, yLaenge = 0;
    // A short coordinate takes one byte, an unchanged one none, any other two. For x the bits are
    // 0x02 and 0x10, for y 0x04 and 0x20.
    for (int i = 0; i < anzahl; ++i) {
      const std::uint8_t f = flags[i];
      xLaenge += (f & 0x02) ? 1 : (f & 0x10) ? 0 : 2;
      yLaenge += (f & 0x04) ? 1 : (f & 0x20) ? 0 : 2;
    }
    if (pos + xLaenge + yLaenge > laenge)
      return false;
    const std::uint8_t* q = p + pos;
    // Coordinates are stored as differences from the previous point, starting from 0.
    int x = 0;
    for (int i = 0; i < anzahl; ++i) {
      const std::uint8_t f = flags[i];
      // With a short coordinate, bit 0x10 is the sign: set means plus. Without it, the same bit
      // means the value stays as it was and takes no byte.
      if (f & 0x02) {
        x += (f & 0x10) ? *q : -int{*q};
        ++q;
      } else if (!(f & 0x10)) {
        x += LeseS16(q);
        q += 2;
      }
      g.punkte[i].x = x;
    }
    // q now stands right behind the x field, where the y field begins; the order of the two loops
    // is therefore fixed.
    int y = 0;
    for (int i = 0; i < anzahl; ++i) {
      const std::uint8_t f = flags[i];
      if (f & 0x04) {
        y += (f & 0x20) ? *q : -int{*q};
        ++q;
      } else if (!(f & 0x20)) {
        y += LeseS16(q);
        q += 2;
      }
      g.punkte[i].y = y;
    }
    // Only now may the other bits go, since both coordinate loops needed them.
    for (int i = 0; i < anzahl; ++i)
      flags[i] &= 1;
    return true;
  }

  // Die Teile einer zusammengesetzten Glyphe mit Punktabgleich; leer für alles andere.
  std::vector<ComponentPlacement> Teile(int glyph, int tiefe) {
    std::vector<ComponentPlacement> teile;
    const std::uint8_t* p = nullptr;
    std::int64_t laenge = 0;
    // A contour count of 0 or more marks a simple glyph. The depth limit also ends glyphs that
    // contain themselves.
    if (tiefe > GlyphBoundsReader::kMaxTiefe || !Daten(glyph, p, laenge) || LeseS16(p) >= 0)
      return teile;
    std::vector<Punkt> eltern;
    bool gesammelt = false;
    std::int64_t pos = 10;
    for (bool weiter = true; weiter;) {
      // Truncated data ends the list but keeps the parts read so far, unlike the budget checks
      // further down, which return none.
      if (pos + 4 > laenge || budget_.erschoepft)
        break;
      const int flags = p[pos + 1];  // nur das untere Byte zählt
      const int kind = LeseU16(p + pos + 2);
      const int argLaenge = (flags & 0x01) ? 4 : 2;
      // At most one form of scale applies; if several bits are set, the single scale wins, then
      // separate x and y scales, then the full matrix.
      const int matrixLaenge = (flags & 0x08) ? 2 : (flags & 0x40) ? 4 : (flags & 0x80) ? 8 : 0;
      if (pos + 4 + argLaenge + matrixLaenge > laenge)
        break;
      if (!budget_.NimmTeil())
        return {};
      const std::uint8_t* a = p + pos + 4;
      int arg1, arg2;
      // Set: the arguments are signed offsets. Clear: they are unsigned point numbers, the first
      // in the parent, the second in the new part.
      const bool xy = flags & 0x02;
      if (flags & 0x01) {
        arg1 = xy ? LeseS16(a) : LeseU16(a);
        arg2 = xy ? LeseS16(a + 2) : LeseU16(a + 2);
      } else {
        arg1 = xy ? static_cast<std::int8_t>(a[0]) : a[0];
        arg2 = xy ? static_cast<std::int8_t>(a[1]) : a[1];
      }
      const std::uint8_t* m = a + argLaenge;
      // Signed fixed point with 14 fraction bits: 0x4000 gives 1.0, 0x2000 gives 0.5.
      const auto f2 = [](const std::uint8_t* q) { return LeseS16(q) / 16384.0; };
      ComponentPlacement t;
      t.GlyphId = kind;
      if (flags & 0x08) {
        t.ScaleX = t.ScaleY = f2(m);
      } else if (flags & 0x40) {
        t.ScaleX = f2(m);
        t.ScaleY = f2(m + 2);
      } else if (flags & 0x80) {
        t.ScaleX = f2(m);
        t.Scale01 = f2(m + 2);
        t.Scale10 = f2(m + 4);
        t.ScaleY = f2(m + 6);
      }
      std::vector<Punkt> kindPunkte;
      bool kindGelesen = false;
      if (xy) {
        t.Dx = arg1;
        t.Dy = arg2;
      } else {
        // The parent's points are gathered only at the first point match, because plain offsets do
        // not need them. All earlier parts are placed then; later ones are appended as they come.
        if (!gesammelt) {
          gesammelt = true;
          for (const ComponentPlacement& frueher : teile)
            HaengeVerschobenAn(frueher, Punkte(frueher.GlyphId, tiefe + 1), eltern);
        }
        kindPunkte = Punkte(kind, tiefe + 1);
        kindGelesen = true;
        // If either point number is out of range, the offset keeps its initial value and the part
        // is still added.
        if (static_cast<std::size_t>(arg1) < eltern.size() &&
            static_cast<std::size_t>(arg2) < kindPunkte.size()) {
          const Punkt& e = eltern[arg1];
          const Punkt& k = kindPunkte[arg2];
          // Chooses the offset so that the scaled child point lands on the parent point. With
          // parent x 100, child x 10 and scale 2, Dx is 100 − 20 = 80.
          t.Dx = e.x - (t.ScaleX * k.x + t.Scale10 * k.y);
          t.Dy = e.y - (t.Scale01 * k.x + t.ScaleY * k.y);
        }
      }
      teile.push_back(t);
      // Later parts may refer to this one's points, so they join the parent's list; points already
      // read for the match are reused.
      if (gesammelt)
        HaengeVerschobenAn(t, kindGelesen ? kindPunkte : Punkte(kind, tiefe + 1), eltern);
      if (budget_.erschoepft)
        return {};
      pos += 4 + argLaenge + matrixLaenge;
      // Bit 0x20 says that another component follows.
      weiter = flags & 0x20;
    }
    return teile;
  }

  // Die Punkte einer Glyphe in ihrem eigenen Raum, ohne Phantompunkte.
  std::vector<Punkt> Punkte(int glyph, int tiefe) {
    const std::uint8_t* p = nullptr;
    std::int64_t laenge = 0;
    if (tiefe > GlyphBoundsReader::kMaxTiefe || budget_.erschoepft || !Daten(glyph, p, laenge))
      return {};
    if (LeseS16(p) >= 0) {
      EinfacheGlyphe g;
      // A simple glyph that cannot be decoded yields no points, the same as an empty one.
      return DekodiereEinfach(p, laenge, g) ? std::move(g.punkte) : std::vector<Punkt>{};
    }
    std::vector<Punkt> alle;
    // Parts are appended in file order, which fixes the point numbers that matching refers to.
    for (const ComponentPlacement& t : Teile(glyph, tiefe))
      HaengeVerschobenAn(t, Punkte(t.GlyphId, tiefe + 1), alle);
    return alle;
  }

  // Returns whether at least one contour was drawn. A failing part does not stop its siblings.
  bool Zeichne(int glyph, const Matrix& matrix, int tiefe, Ausgabe& aus) {
    const std::uint8_t* p = nullptr;
    std::int64_t laenge = 0;
    if (tiefe > GlyphBoundsReader::kMaxTiefe || budget_.erschoepft || !Daten(glyph, p, laenge))
      return false;
    if (LeseS16(p) < 0) {
      bool etwas = false;
      // The call stands left of the || on purpose: the other way round, every part after the first
      // success would be skipped.
      for (const ComponentPlacement& t : Teile(glyph, tiefe))
        etwas = Zeichne(t.GlyphId, matrix.NachTeil(t), tiefe + 1, aus) || etwas;
      return etwas;
    }
    EinfacheGlyphe& g = arbeit_;  // Blätter zeichnen nacheinander: ein Puffer je Aufruf genügt
    if (!DekodiereEinfach(p, laenge, g))
      return false;
    std::vector<Punkt>& punkte = g.punkte;
    // The identity would leave the points as they are, so the pass is skipped.
    const bool einheit = matrix.m11 == 1 && matrix.m12 == 0 && matrix.m21 == 0 && matrix.m22 == 1 &&
                         matrix.dx == 0 && matrix.dy == 0;
    if (!einheit)
      for (Punkt& q : punkte)
        q = matrix.Wende(q.x, q.y);
    bool etwas = false;
    int anfang = 0;
    int vorheriges = -1;
    for (const std::uint16_t ende : g.enden) {
      // Contour ends must not go back or beyond the last point. A violation stops here, but
      // contours already drawn remain.
      if (ende < vorheriges || ende >= static_cast<int>(punkte.size()))
        break;
      vorheriges = ende;
      const int n = ende - anfang + 1;
      // Two equal ends in a row, such as 3 and 3, give n = 3 − 4 + 1 = 0 and draw nothing.
      if (n > 0) {
        ZeichneKontur(punkte.data() + anfang, g.aufKurve.data() + anfang, n, aus);
        etwas = true;
      }
      anfang = ende + 1;
    }
    return etwas;
  }

 private:
  static void HaengeVerschobenAn(const ComponentPlacement& t, const std::vector<Punkt>& punkte,
                                 std::vector<Punkt>& ziel) {
    const Matrix m = Matrix::Von(t);
    for (const Punkt& q : punkte)
      ziel.push_back(m.Wende(q.x, q.y));
  }

  // Walks once around the contour and turns on-curve and control points into lines and quadratic
  // curves. Needs at least one point.
  static void ZeichneKontur(const Punkt* p, const std::uint8_t* an, int n, Ausgabe& aus) {
    int erster = -1;
    for (int i = 0; i < n; ++i)
      if (an[i]) {
        erster = i;
        break;
      }
    Punkt start;
    int weg;  // wo der Gang beginnt
    int schritte;
    if (erster >= 0) {
      // Starts at the first point on the curve and visits the other n − 1, wrapping past the end
      // if needed.
      start = p[erster];
      weg = erster + 1 == n ? 0 : erster + 1;
      schritte = n - 1;
    } else {
      // Without any point on the curve, the start is the implied midpoint between the last and
      // first control points, and all n points are still to be visited.
      start = {(p[0].x + p[n - 1].x) / 2, (p[0].y + p[n - 1].y) / 2};
      weg = 0;
      schritte = n;
    }
    aus.Bewege(start);
    bool offen = false;  // ein Kontrollpunkt wartet
    Punkt kontrolle;
    for (int k = 0, i = weg; k < schritte; ++k, i = i + 1 == n ? 0 : i + 1) {
      if (an[i]) {
        if (offen)
          aus.Quad(kontrolle, p[i]);
        else
          aus.Linie(p[i]);
        offen = false;
      } else {
        // Two control points in a row imply a point on the curve halfway between them: controls at
        // x = 10 and 20 end the first curve at 15.
        if (offen)
          aus.Quad(kontrolle, {(kontrolle.x + p[i].x) / 2, (kontrolle.y + p[i].y) / 2});
        kontrolle = p[i];
        offen = true;
      }
    }
    // Closes the contour with the waiting curve or with a line, which is sent even if it has
    // length 0.
    if (offen)
      aus.Quad(kontrolle, start);
    else
      aus.Linie(start);
  }

  // Both are references, so font and budget must outlive the reader.
  const TrueTypeFont& font_;
  Budget& budget_;
  // Reused between simple glyphs, which saves allocations; its contents last only until the next
  // glyph is decoded in Zeichne.
  EinfacheGlyphe arbeit_;
};

// Wie GlyphBoundsReader::TryGetOutline für glyf-Schriften.
inline bool TryGetOutline(const TrueTypeFont& font, int glyph, IGlyphOutlineSink& sink) {
  if (glyph < 0 || glyph >= font.GlyphCount())
    return false;
  Budget budget;
  GlyfLeser leser(font, budget);
  // The cast gives null when the sink does not take quadratic curves; Ausgabe then sends cubic
  // ones.
  Ausgabe aus{sink, dynamic_cast<IQuadraticGlyphOutlineSink*>(&sink), {}};
  const bool etwas = leser.Zeichne(glyph, Matrix{}, 0, aus);
  // On false the sink may already have received segments, so the caller must discard what it
  // collected.
  return etwas && !budget.erschoepft;
}

// Wie GlyphBoundsReader::ResolveComposite für glyf-Schriften.
inline std::vector<ComponentPlacement> ResolveComposite(const TrueTypeFont& font, int glyph) {
  if (glyph < 0 || glyph >= font.GlyphCount())
    return {};
  Budget budget;
  GlyfLeser leser(font, budget);
  std::vector<ComponentPlacement> teile = leser.Teile(glyph, 0);
  // An exhausted budget gives an empty list, which looks the same as a glyph that is not
  // composite.
  return budget.erschoepft ? std::vector<ComponentPlacement>{} : teile;
}

}  // namespace velmor::fonts::test::alt

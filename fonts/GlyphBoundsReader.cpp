/*
 * Reads outlines, boxes and composite parts from glyf data, and hands outline and box requests to
 * CffOutlines when the reader holds one. A glyf outline runs through GlyfLeser: Zeichne descends
 * through composites, combining matrices on the way, decodes each simple glyph into a buffer,
 * transforms the points there and sends the contours through Ausgabe to the sink. One Budget spans
 * all levels of a request, so points read for point matching count as well as those drawn. A part
 * that can't be drawn drops out of its composite without failing the rest, whereas an exhausted
 * Budget fails the whole request.
 */
#include "fonts/GlyphBoundsReader.h"

#include <algorithm>
#include <cmath>

#include "base/Fehler.h"
#include "fonts/CffOutlines.h"

namespace velmor::fonts {

namespace {

struct Punkt {
  double x = 0;
  double y = 0;
};

// x' = m11·x + m21·y + dx, y' = m12·x + m22·y + dy
struct Matrix {
  double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;

  Punkt Wende(double x, double y) const { return {m11 * x + m21 * y + dx, m12 * x + m22 * y + dy}; }
  // The glyf order maps one to one to m11, m12, m21, m22: Scale01 carries x into y, Scale10
  // carries y into x.
  static Matrix Von(const ComponentPlacement& t) {
    return {t.ScaleX, t.Scale01, t.Scale10, t.ScaleY, t.Dx, t.Dy};
  }
  // Erst t, dann diese.
  Matrix NachTeil(const ComponentPlacement& t) const {
    // The part's shift passes through this matrix, this matrix's own shift is only added. With m11
    // = m22 = 2, dx = 5 and a part shifted by Dx = 10, the new dx is 10·2 + 5 = 25.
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

  // Counts first and tests afterwards, so part 4096 still passes and part 4097 exhausts the
  // budget. erschoepft is never reset, which makes every level stop.
  bool NimmTeil() {
    if (++teile > GlyphBoundsReader::kMaxTeileJeGlyphe)
      erschoepft = true;
    return !erschoepft;
  }
  // DekodiereEinfach checks n against kMaxPunkteEinfach before calling, so the sum passes the
  // limit by one glyph at most and can't overflow.
  bool NimmPunkte(int n) {
    punkte += n;
    if (punkte > GlyphBoundsReader::kMaxPunkteJeGlyphe)
      erschoepft = true;
    return !erschoepft;
  }
};

// Eine dekodierte einfache Glyphe. Die Felder wachsen nur: gültig sind die ersten konturen bzw.
// anzahl Einträge, so dass ein wiederbenutzter Puffer nichts mehr zuteilt.
struct EinfacheGlyphe {
  std::vector<std::uint16_t> enden;
  std::vector<Punkt> punkte;
  std::vector<std::uint8_t> kennungen;  // die Punktkennungen, Bit 0: auf der Kurve
  int konturen = 0;
  int anzahl = 0;
};

// Die Puffer eines Aufrufs von TryGetOutline: das gerade gezeichnete Blatt und die Teile je Ebene
// (eine Ebene zeichnet ihre Teile nacheinander, tiefere Ebenen haben eigene Felder).
struct Arbeit {
  EinfacheGlyphe blatt;
  // Levels run from 0 to kMaxTiefe inclusive, hence one list more. Zeichne iterates over the list
  // of its level while deeper calls fill theirs; a shared list would be cleared under the running
  // loop.
  std::vector<ComponentPlacement> teile[GlyphBoundsReader::kMaxTiefe + 1];
  bool belegt = false;
};

// Grows feld to at least n entries and returns its start. Entries of earlier glyphs are not
// cleared, so the caller must write the first n itself; the pointer holds until the same field
// grows again.
template <typename T>
T* Platz(std::vector<T>& feld, std::size_t n) {
  if (feld.size() < n)
    feld.resize(n);
  return feld.data();
}

// Bytes einer Koordinate nach ihren zwei Kennbits k (ein Byte) und g (gleich bzw. positiv):
// 2 für 16 Bit, 1 für ein Byte, 0 für unverändert.
inline int Schritt(int k, int g) {
  // Each hex digit of 0x1012 is one answer, picked from the right by k + 2·g: 2 for k = g = 0, 1
  // for k = 1 alone, 0 for g = 1 alone, 1 for both.
  return (0x1012 >> (4 * (k | (g << 1)))) & 0xF;
}

// Liest beide Koordinatenfelder in einem Gang ohne Sprünge: jede Koordinate liest zwei Bytes ab
// ihrer Stelle und nimmt davon, was ihre Kennbits verlangen. Geschuetzt liest ab grenze (dem Ende
// der Schriftdaten) Nullen; sonst hat der Aufrufer zwei Bytes Luft hinter den Feldern geprüft.
template <bool Geschuetzt>
void LiesKoordinaten(const std::uint8_t* qx, const std::uint8_t* qy, const std::uint8_t* grenze,
                     const std::uint8_t* kennungen, int anzahl, Punkt* punkte) {
  // Returns the big-endian 16-bit value at q and leaves its first byte in b, so the long and the
  // short reading are both at hand without a branch.
  const auto wort = [=](const std::uint8_t* q, int& b) -> int {
    if constexpr (Geschuetzt) {
      const std::ptrdiff_t rest = grenze - q;
      b = rest > 0 ? q[0] : 0;
      return static_cast<std::int16_t>((b << 8) | (rest > 1 ? q[1] : 0));
    } else {
      b = q[0];
      return static_cast<std::int16_t>((b << 8) | q[1]);
    }
  };
  int x = 0, y = 0;
  for (int i = 0; i < anzahl; ++i) {
    const int f = kennungen[i];
    const int kx = (f >> 1) & 1, gx = (f >> 4) & 1;
    const int ky = (f >> 2) & 1, gy = (f >> 5) & 1;
    int bx, by;
    const int wx = wort(qx, bx), wy = wort(qy, by);
    // The mask (kx | gx) - 1 is -1 only when both bits are 0, so the 16-bit delta counts just
    // then. The byte delta needs kx = 1 and takes its sign from gx: byte 5 with gx = 0 gives
    // 5·1·(-1) = -5. With kx = 0 and gx = 1 both terms are 0 and x stays.
    x += (wx & ((kx | gx) - 1)) + bx * kx * (2 * gx - 1);
    y += (wy & ((ky | gy) - 1)) + by * ky * (2 * gy - 1);
    qx += Schritt(kx, gx);
    qy += Schritt(ky, gy);
    punkte[i].x = x;
    punkte[i].y = y;
  }
}

// Leitet Segmente an den Empfänger, quadratisch, wenn er es kann.
struct Ausgabe {
  IGlyphOutlineSink& sink;
  // Null if the sink takes no quadratic curves. Zeichne picks the ZeichneKontur variant by this
  // pointer, so Quad<true> never meets null.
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
  template <bool Quadratisch>
  void Quad(Punkt c, Punkt p) {
    if constexpr (Quadratisch) {
      quadratisch->QuadraticTo(c.x, c.y, p.x, p.y);
    } else {
      // Both cubic control points lie two thirds of the way from an end point to c. On one axis, a
      // = 0, c = 3, p = 6 gives 2 and 4.
      const Punkt a = aktuell;
      sink.CubicTo(a.x + 2.0 / 3.0 * (c.x - a.x), a.y + 2.0 / 3.0 * (c.y - a.y),
                   p.x + 2.0 / 3.0 * (c.x - p.x), p.y + 2.0 / 3.0 * (c.y - p.y), p.x, p.y);
    }
    aktuell = p;
  }
};

// Serves one request; font, budget and buffers belong to the caller and must outlive it. Teile and
// Punkte call each other to resolve point matching, and each descent raises tiefe, so a glyph that
// contains itself ends at kMaxTiefe or at the budget.
class GlyfLeser {
 public:
  GlyfLeser(const TrueTypeFont& font, Budget& budget, Arbeit& arbeit)
      : font_(font), budget_(budget), arbeit_(arbeit) {}

  // Die Bytes der Glyphe, wenn sie mindestens ihren Kopf hat.
  bool Daten(int glyph, const std::uint8_t*& p, std::int64_t& laenge) const {
    // offset counts from the start of the font data. The ten bytes hold the contour count and the
    // four box values; callers read the count without a further length check.
    std::int64_t offset = 0;
    if (!font_.TryGlyphLocation(glyph, offset, laenge) || laenge < 10)
      return false;
    p = font_.Bytes().data() + offset;
    return true;
  }

  // ende: das Ende der Schriftdaten. Erst die Kennungen samt der Länge beider Koordinatenfelder,
  // dann eine Prüfung für beide Felder, dann beide in einem Gang.
  bool DekodiereEinfach(const std::uint8_t* p, std::int64_t laenge, const std::uint8_t* ende,
                        EinfacheGlyphe& g) {
    const int konturen = LeseS16(p);
    if (konturen <= 0)
      return false;
    std::int64_t pos = 10;
    // The end points and the two-byte instruction length must fit, because both are read below
    // without another test.
    if (pos + 2 * std::int64_t{konturen} + 2 > laenge)
      return false;
    std::uint16_t* enden = Platz(g.enden, static_cast<std::size_t>(konturen));
    for (int i = 0; i < konturen; ++i)
      enden[i] = LeseU16(p + pos + 2 * i);
    pos += 2 * std::int64_t{konturen};
    // The last end point fixes the point count: ends 3 and 7 mean 8 points. Whether the ends rise
    // is left to Zeichne.
    const int anzahl = enden[konturen - 1] + 1;
    if (anzahl <= 0 || anzahl > GlyphBoundsReader::kMaxPunkteEinfach || !budget_.NimmPunkte(anzahl))
      return false;
    // Skips the instructions. pos may land beyond the glyph here; the test at the head of the flag
    // loop catches that before the next read.
    pos += 2 + LeseU16(p + pos);
    std::uint8_t* kennungen = Platz(g.kennungen, static_cast<std::size_t>(anzahl));
    // No stored length says where the y field begins. It follows only from the sum of the x steps
    // over all flags.
    std::int64_t xLaenge = 0, yLaenge = 0;
    for (int i = 0; i < anzahl;) {
      if (pos >= laenge)
        return false;
      const std::uint8_t f = p[pos++];
      if (f & 0x08) {
        if (pos >= laenge)
          return false;
        // The count byte names additional points, so 3 makes the flag hold for 4. The cut to
        // anzahl - i keeps fill_n inside kennungen when a run claims more points than remain.
        const int mal = std::min(1 + int{p[pos++]}, anzahl - i);
        std::fill_n(kennungen + i, mal, f);
        i += mal;
        xLaenge += mal * Schritt((f >> 1) & 1, (f >> 4) & 1);
        yLaenge += mal * Schritt((f >> 2) & 1, (f >> 5) & 1);
      } else {
        kennungen[i++] = f;
        xLaenge += Schritt((f >> 1) & 1, (f >> 4) & 1);
        yLaenge += Schritt((f >> 2) & 1, (f >> 5) & 1);
      }
    }
    if (pos + xLaenge + yLaenge > laenge)
      return false;
    Punkt* punkte = Platz(g.punkte, static_cast<std::size_t>(anzahl));
    // Every coordinate reads two bytes, even if it uses one or none. A last y with step 0 reads
    // from the very end of the field, hence the + 2. Glyphs too close to the end of the font data
    // take the guarded variant.
    if (pos + xLaenge + yLaenge + 2 <= ende - p)
      LiesKoordinaten<false>(p + pos, p + pos + xLaenge, ende, kennungen, anzahl, punkte);
    else
      LiesKoordinaten<true>(p + pos, p + pos + xLaenge, ende, kennungen, anzahl, punkte);
    // Set only on success. After false the fields may be partly overwritten while these counts
    // still belong to an earlier glyph, so g must not be used then.
    g.konturen = konturen;
    g.anzahl = anzahl;
    return true;
  }

  // Die Teile einer zusammengesetzten Glyphe mit Punktabgleich; leer für alles andere.
  std::vector<ComponentPlacement> Teile(int glyph, int tiefe) {
    std::vector<ComponentPlacement> teile;
    Teile(glyph, tiefe, teile);
    return teile;
  }

  // Fills teile with the direct parts only, their shifts in the space of glyph. A record cut off
  // by the end of the glyph ends the list but keeps the parts before it; an exhausted budget
  // empties it.
  void Teile(int glyph, int tiefe, std::vector<ComponentPlacement>& teile) {
    teile.clear();
    const std::uint8_t* p = nullptr;
    std::int64_t laenge = 0;
    if (tiefe > GlyphBoundsReader::kMaxTiefe || !Daten(glyph, p, laenge) || LeseS16(p) >= 0)
      return;
    // Points of the parts placed so far, in the space of this composite. They are gathered only
    // once a part needs point matching, since decoding them costs budget.
    std::vector<Punkt> eltern;
    bool gesammelt = false;
    std::int64_t pos = 10;
    for (bool weiter = true; weiter;) {
      if (pos + 4 > laenge || budget_.erschoepft)
        break;
      const int flags = p[pos + 1];  // nur das untere Byte zählt
      const int kind = LeseU16(p + pos + 2);
      const int argLaenge = (flags & 0x01) ? 4 : 2;
      // The matrix bits are tested in the same order here and when t is filled. If several are
      // set, both places must choose the same form, or reading would pass the length checked
      // below.
      const int matrixLaenge = (flags & 0x08) ? 2 : (flags & 0x40) ? 4 : (flags & 0x80) ? 8 : 0;
      if (pos + 4 + argLaenge + matrixLaenge > laenge)
        break;
      if (!budget_.NimmTeil()) {
        teile.clear();
        return;
      }
      const std::uint8_t* a = p + pos + 4;
      int arg1, arg2;
      // With xy the arguments are signed shifts, otherwise unsigned point numbers: the byte 0xFF
      // is -1 in the first case and 255 in the second.
      const bool xy = flags & 0x02;
      if (flags & 0x01) {
        arg1 = xy ? LeseS16(a) : LeseU16(a);
        arg2 = xy ? LeseS16(a + 2) : LeseU16(a + 2);
      } else {
        arg1 = xy ? static_cast<std::int8_t>(a[0]) : a[0];
        arg2 = xy ? static_cast<std::int8_t>(a[1]) : a[1];
      }
      const std::uint8_t* m = a + argLaenge;
      // Signed fixed point with 14 fraction bits: 0x4000 is 1.0, 0xE000 is -8192 / 16384 = -0.5.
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
        // The first matched part catches up on all parts before it. Later parts are appended after
        // their placement, so point numbers run on through the parts in order.
        if (!gesammelt) {
          gesammelt = true;
          for (const ComponentPlacement& frueher : teile)
            HaengeVerschobenAn(frueher, Punkte(frueher.GlyphId, tiefe + 1), eltern);
        }
        kindPunkte = Punkte(kind, tiefe + 1);
        kindGelesen = true;
        // A point number out of range leaves the shift at 0 and keeps the part.
        if (static_cast<std::size_t>(arg1) < eltern.size() &&
            static_cast<std::size_t>(arg2) < kindPunkte.size()) {
          const Punkt& e = eltern[arg1];
          const Punkt& k = kindPunkte[arg2];
          // Solves for the shift that puts the transformed child point on the parent point. With
          // ScaleX = 2, Scale10 = 0, k.x = 30 and e.x = 100, Dx becomes 100 - 60 = 40.
          t.Dx = e.x - (t.ScaleX * k.x + t.Scale10 * k.y);
          t.Dy = e.y - (t.Scale01 * k.x + t.ScaleY * k.y);
        }
      }
      teile.push_back(t);
      if (gesammelt)
        HaengeVerschobenAn(t, kindGelesen ? kindPunkte : Punkte(kind, tiefe + 1), eltern);
      // Once the budget is gone, the points just read may be incomplete and a shift derived from
      // them wrong, so the whole list is dropped.
      if (budget_.erschoepft) {
        teile.clear();
        return;
      }
      pos += 4 + argLaenge + matrixLaenge;
      weiter = flags & 0x20;
    }
  }

  // Die Punkte einer Glyphe in ihrem eigenen Raum, ohne Phantompunkte.
  std::vector<Punkt> Punkte(int glyph, int tiefe) {
    const std::uint8_t* p = nullptr;
    std::int64_t laenge = 0;
    if (tiefe > GlyphBoundsReader::kMaxTiefe || budget_.erschoepft || !Daten(glyph, p, laenge))
      return {};
    if (LeseS16(p) >= 0) {
      // A glyph of its own instead of arbeit_.blatt, because its points are moved out to the
      // caller.
      EinfacheGlyphe g;
      if (!DekodiereEinfach(p, laenge, Ende(), g))
        return {};
      g.punkte.resize(static_cast<std::size_t>(g.anzahl));
      return std::move(g.punkte);
    }
    std::vector<Punkt> alle;
    for (const ComponentPlacement& t : Teile(glyph, tiefe))
      HaengeVerschobenAn(t, Punkte(t.GlyphId, tiefe + 1), alle);
    return alle;
  }

  bool Zeichne(int glyph, const Matrix& matrix, int tiefe, Ausgabe& aus) {
    const std::uint8_t* p = nullptr;
    std::int64_t laenge = 0;
    if (tiefe > GlyphBoundsReader::kMaxTiefe || budget_.erschoepft || !Daten(glyph, p, laenge))
      return false;
    if (LeseS16(p) < 0) {
      std::vector<ComponentPlacement>& teile = arbeit_.teile[tiefe];
      Teile(glyph, tiefe, teile);
      bool etwas = false;
      // The call stands left of ||, so every part is drawn. The other way round, drawing would
      // stop after the first part that yields something.
      for (const ComponentPlacement& t : teile)
        etwas = Zeichne(t.GlyphId, matrix.NachTeil(t), tiefe + 1, aus) || etwas;
      return etwas;
    }
    EinfacheGlyphe& g = arbeit_.blatt;  // Blätter zeichnen nacheinander: ein Puffer je Aufruf genügt
    if (!DekodiereEinfach(p, laenge, Ende(), g))
      return false;
    Punkt* punkte = g.punkte.data();
    const int anzahl = g.anzahl;
    const bool einheit = matrix.m11 == 1 && matrix.m12 == 0 && matrix.m21 == 0 && matrix.m22 == 1 &&
                         matrix.dx == 0 && matrix.dy == 0;
    if (!einheit)
      for (int i = 0; i < anzahl; ++i)
        punkte[i] = matrix.Wende(punkte[i].x, punkte[i].y);
    bool etwas = false;
    int anfang = 0;
    int vorheriges = -1;
    for (int k = 0; k < g.konturen; ++k) {
      const int ende = g.enden[k];
      // A falling end or one beyond the last point stops the glyph, but contours already sent
      // still count. Equal ends pass: for 3, 3, 7 the second contour has 3 - 4 + 1 = 0 points and
      // is skipped.
      if (ende < vorheriges || ende >= anzahl)
        break;
      vorheriges = ende;
      const int n = ende - anfang + 1;
      if (n > 0) {
        if (aus.quadratisch)
          ZeichneKontur<true>(punkte + anfang, g.kennungen.data() + anfang, n, aus);
        else
          ZeichneKontur<false>(punkte + anfang, g.kennungen.data() + anfang, n, aus);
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

  const std::uint8_t* Ende() const { return font_.Bytes().data() + font_.Bytes().size(); }

  // an: die Punktkennungen, Bit 0 zählt.
  template <bool Quadratisch>
  static void ZeichneKontur(const Punkt* p, const std::uint8_t* an, int n, Ausgabe& aus) {
    int erster = -1;
    for (int i = 0; i < n; ++i)
      if (an[i] & 1) {
        erster = i;
        break;
      }
    Punkt start;
    int weg;  // wo der Gang beginnt
    int schritte;
    if (erster >= 0) {
      start = p[erster];
      weg = erster + 1 == n ? 0 : erster + 1;
      schritte = n - 1;
    } else {
      // Without an on-curve point, the implied midpoint between last and first point becomes the
      // start and all n points are walked. Four off-curve points give three curves in the loop and
      // a fourth that closes.
      start = {(p[0].x + p[n - 1].x) / 2, (p[0].y + p[n - 1].y) / 2};
      weg = 0;
      schritte = n;
    }
    aus.Bewege(start);
    bool offen = false;  // ein Kontrollpunkt wartet
    Punkt kontrolle;
    for (int k = 0, i = weg; k < schritte; ++k, i = i + 1 == n ? 0 : i + 1) {
      if (an[i] & 1) {
        if (offen)
          aus.Quad<Quadratisch>(kontrolle, p[i]);
        else
          aus.Linie(p[i]);
        offen = false;
      } else {
        // Two control points in a row imply an on-curve point halfway between them: controls at x
        // = 10 and x = 20 join at 15.
        if (offen)
          aus.Quad<Quadratisch>(kontrolle, {(kontrolle.x + p[i].x) / 2, (kontrolle.y + p[i].y) / 2});
        kontrolle = p[i];
        offen = true;
      }
    }
    // Closes the contour. A control point still waiting bends the last curve back to start;
    // otherwise a line goes there.
    if (offen)
      aus.Quad<Quadratisch>(kontrolle, start);
    else
      aus.Linie(start);
  }

  const TrueTypeFont& font_;
  Budget& budget_;
  Arbeit& arbeit_;
};

}  // namespace

// Leaves cff_ empty, so even a font with CFF outlines is read through glyf.
GlyphBoundsReader::GlyphBoundsReader(const TrueTypeFont& font) : font_(&font) {}
// Defaulted here and not in the header, where CffOutlines is only declared: unique_ptr needs the
// complete type to delete it.
GlyphBoundsReader::GlyphBoundsReader(GlyphBoundsReader&&) noexcept = default;
GlyphBoundsReader& GlyphBoundsReader::operator=(GlyphBoundsReader&&) noexcept = default;
GlyphBoundsReader::~GlyphBoundsReader() = default;

GlyphBoundsReader GlyphBoundsReader::Create(std::shared_ptr<const TrueTypeFont> font) {
  if (!font)
    throw base::ArgumentNullFehler("font");
  if (font->HasCffOutlines()) {
    try {
      // Passes a copy of the pointer, so font is still set for the fallback after a FormatFehler.
      return CreateCff(font);
    } catch (const base::FormatFehler&) {
      // Ohne lesbare CFF-Daten bleibt ein glyf-Leser, der mangels glyf nichts liefert.
    }
  }
  GlyphBoundsReader leser;
  // Must come before the move, which leaves font empty.
  leser.font_ = font.get();
  leser.halter_ = std::move(font);
  return leser;
}

GlyphBoundsReader GlyphBoundsReader::CreateCff(std::shared_ptr<const TrueTypeFont> font) {
  if (!font)
    throw base::ArgumentNullFehler("font");
  GlyphBoundsReader leser;
  leser.cff_ = CffOutlines::Create(*font);
  leser.font_ = font.get();
  leser.halter_ = std::move(font);
  return leser;
}

bool GlyphBoundsReader::TryGetOutline(int glyph, IGlyphOutlineSink& sink) const {
  if (glyph < 0 || glyph >= font_->GlyphCount())
    return false;
  if (cff_) {
    try {
      CffOutlines::Rahmen rahmen;
      return cff_->Interpret(glyph, &sink, rahmen);
    } catch (const base::FormatFehler&) {
      return false;
    } catch (const base::ArgumentBereichFehler&) {
      return false;
    }
  }
  // Die Puffer des Threads, solange kein Empfänger aus seinem Rückruf denselben Weg nimmt.
  static thread_local Arbeit vorrat;
  const auto zeichne = [&](Arbeit& arbeit) {
    Budget budget;
    GlyfLeser leser(*font_, budget, arbeit);
    Ausgabe aus{sink, dynamic_cast<IQuadraticGlyphOutlineSink*>(&sink), {}};
    const bool etwas = leser.Zeichne(glyph, Matrix{}, 0, aus);
    // The sink may already hold contours when the budget runs out; the result is false all the
    // same.
    return etwas && !budget.erschoepft;
  };
  // A sink that calls back into TryGetOutline would otherwise overwrite points and part lists the
  // outer call is still reading.
  if (vorrat.belegt) {
    Arbeit eigene;
    return zeichne(eigene);
  }
  // Released by the destructor, so a sink that throws doesn't leave the buffer marked as taken for
  // the rest of the thread's life.
  struct Belegung {
    Arbeit& a;
    explicit Belegung(Arbeit& arbeit) : a(arbeit) { a.belegt = true; }
    ~Belegung() { a.belegt = false; }
  } belegung(vorrat);
  return zeichne(vorrat);
}

bool GlyphBoundsReader::TryGetExactBounds(int glyph, double& xMin, double& yMin, double& xMax,
                                          double& yMax) const {
  // Zeroed up front, so that the results are 0 whenever false is returned.
  xMin = yMin = xMax = yMax = 0;
  if (glyph < 0 || glyph >= font_->GlyphCount())
    return false;
  if (cff_) {
    CffOutlines::Rahmen r;
    try {
      if (!cff_->Interpret(glyph, nullptr, r))
        return false;
    } catch (const base::FormatFehler&) {
      return false;
    } catch (const base::ArgumentBereichFehler&) {
      return false;
    }
    xMin = r.xMin;
    yMin = r.yMin;
    xMax = r.xMax;
    yMax = r.yMax;
    return true;
  }
  std::int64_t offset = 0, laenge = 0;
  if (!font_->TryGlyphLocation(glyph, offset, laenge) || laenge < 10)
    return false;
  const std::uint8_t* p = font_->Bytes().data() + offset;
  // The header box is taken as it stands, for composites too, and is not compared with the points.
  xMin = LeseS16(p + 2);
  yMin = LeseS16(p + 4);
  xMax = LeseS16(p + 6);
  yMax = LeseS16(p + 8);
  return true;
}

bool GlyphBoundsReader::TryGetBounds(int glyph, GlyphBounds& bounds) const {
  bounds = GlyphBounds{};
  double x0, y0, x1, y1;
  if (!TryGetExactBounds(glyph, x0, y0, x1, y1))
    return false;
  // Hälften zur geraden Zahl (die voreingestellte Rundungsart); feindliche Werte werden begrenzt.
  const auto runde = [](double v) {
    // 2.5 becomes 2 and 3.5 becomes 4. The clamp precedes the cast because converting a double
    // outside the int32 range is undefined.
    const double r = std::nearbyint(v);
    return static_cast<std::int32_t>(std::clamp(r, -2147483648.0, 2147483647.0));
  };
  bounds = GlyphBounds{runde(x0), runde(y0), runde(x1), runde(y1)};
  return true;
}

// Lists direct parts only. A part that is itself composite appears as one entry and needs a call
// of its own.
std::vector<ComponentPlacement> GlyphBoundsReader::ResolveComposite(int glyph) const {
  if (cff_ || glyph < 0 || glyph >= font_->GlyphCount())
    return {};
  Budget budget;
  Arbeit arbeit;
  GlyfLeser leser(*font_, budget, arbeit);
  std::vector<ComponentPlacement> teile = leser.Teile(glyph, 0);
  return budget.erschoepft ? std::vector<ComponentPlacement>{} : teile;
}

}  // namespace velmor::fonts

/*
 * Computes how far drawing commands can reach, so that a caller can test with Trifft whether an
 * area is affected. VonListe walks a list with a stack of transformations and clips, gets the
 * bounds of each command from VonBefehl, maps them into the coordinates of the list, clips them
 * and merges them into a sum. Lauf measures glyph runs and encodes its result in a Rect with the
 * same markers that VonBefehl reads. Wherever a value is not finite or the nesting cannot be
 * followed, the result widens to unlimited rather than becoming too small.
 */
#include "graphics/Zeichengrenzen.h"

#include <algorithm>
#include <cmath>

#include "graphics/DrawingList.h"
#include "graphics/GlyphRun.h"
#include "graphics/Pen.h"

namespace velmor::graphics {

namespace {

using Kasten = Zeichengrenzen::Kasten;

bool Schneidet(const Kasten& a, const Kasten& b) noexcept {
  // Touching edges count as overlap, so boxes without width or height can still hit.
  return a.X0 <= b.X1 && b.X0 <= a.X1 && a.Y0 <= b.Y1 && b.Y0 <= a.Y1;
}

Kasten Schnitt(const Kasten& a, const Kasten& b) noexcept {
  return {std::max(a.X0, b.X0), std::max(a.Y0, b.Y0), std::min(a.X1, b.X1), std::min(a.Y1, b.Y1)};
}

Kasten Huelle(const Kasten& a, const Kasten& b) noexcept {
  return {std::min(a.X0, b.X0), std::min(a.Y0, b.Y0), std::max(a.X1, b.X1), std::max(a.Y1, b.Y1)};
}

// Der Stapel der Abbildungen und Beschneidungen beim Durchgehen einer Liste; tiefer Geschachteltes
// gilt als unbegrenzt, statt einen Stapel anzulegen.
constexpr std::size_t kMaxStapel = 64;

// Ohne Vorgabewerte: der Stapel bleibt ungefüllt, bis ein Push ihn beschreibt.
struct Stufe {
  Matrix M;
  bool Beschnitten;
  bool Nichts;  // eine Beschneidung ohne Fläche: darunter malt nichts
  Kasten Clip;
};

}  // namespace

Kasten Kasten::Abgebildet(const Matrix& m) const noexcept {
  // All four corners are needed, because under rotation or shear any of them can become the
  // extreme one.
  const Point p[4] = {m.Transform(X0, Y0), m.Transform(X1, Y0), m.Transform(X0, Y1), m.Transform(X1, Y1)};
  Kasten k{p[0].X, p[0].Y, p[0].X, p[0].Y};
  for (const Point& q : p) {
    k.X0 = std::min(k.X0, q.X), k.Y0 = std::min(k.Y0, q.Y);
    k.X1 = std::max(k.X1, q.X), k.Y1 = std::max(k.Y1, q.Y);
    // min und max lassen NaN fallen; es soll sichtbar bleiben.
    if (std::isnan(q.X) || std::isnan(q.Y))
      k.X0 = q.X + q.Y;
  }
  return k;
}

bool Kasten::Endlich() const noexcept {
  return std::isfinite(X0) && std::isfinite(Y0) && std::isfinite(X1) && std::isfinite(Y1);
}

Zeichengrenzen Zeichengrenzen::Von(const Kasten& k, double rand) noexcept {
  // An inverted box counts as unlimited too, not as empty, so that doubtful input never causes
  // something to be skipped.
  if (!k.Endlich() || !std::isfinite(rand) || k.X0 > k.X1 || k.Y0 > k.Y1)
    return Alles();
  Zeichengrenzen g;
  g.Leer = false;
  g.Kern = k;
  g.Rand = std::max(rand, 0.0);
  return g;
}

void Zeichengrenzen::Vereinige(const Zeichengrenzen& g) noexcept {
  if (g.Leer || Unbegrenzt)
    return;
  if (Leer || g.Unbegrenzt) {
    *this = g;
    return;
  }
  Kern = Huelle(Kern, g.Kern);
  Rand = std::max(Rand, g.Rand);
  // The cap survives only if both sides have one; a part without a cap may paint outside the
  // other's.
  if (Gedeckelt && g.Gedeckelt)
    Deckel = Huelle(Deckel, g.Deckel);
  else
    Gedeckelt = false;
}

void Zeichengrenzen::Beschneide(const Kasten& k) noexcept {
  if (Leer || !k.Endlich())
    return;
  if (Unbegrenzt) {
    // Unbegrenzt heisst hier: kein Kern bekannt, aber nie über die Beschneidung hinaus.
    *this = Von(k);
    return;
  }
  // Nie geschnitten: Kanten der Maske und des Inhalts reichen je einen Bruchteil eines Pixels über
  // ihre Kästen hinaus, zwei knapp getrennte Kästen können also doch ein Pixel teilen. Von
  // geschachtelten Beschneidungen zählt die kleinere.
  const auto flaeche = [](const Kasten& b) { return (b.X1 - b.X0) * (b.Y1 - b.Y0); };
  if (!Gedeckelt || flaeche(k) < flaeche(Deckel))
    Deckel = k;
  Gedeckelt = true;
}

Zeichengrenzen Zeichengrenzen::Abgebildet(const Matrix& m) const noexcept {
  if (Leer || Unbegrenzt)
    return *this;
  Zeichengrenzen g = *this;
  g.Kern = Kern.Abgebildet(m);
  // Scaling by 4 in one direction only gives determinant 4, so the margin doubles. The absolute
  // value covers mirroring, where the determinant is negative.
  g.Rand = Rand * std::sqrt(std::fabs(m.Determinant()));
  if (Gedeckelt)
    g.Deckel = Deckel.Abgebildet(m);
  if (!g.Kern.Endlich() || !std::isfinite(g.Rand) || (Gedeckelt && !g.Deckel.Endlich()))
    return Alles();
  return g;
}

bool Zeichengrenzen::Trifft(const Kasten& bereich) const noexcept {
  if (Leer)
    return false;
  if (Unbegrenzt)
    return true;
  const double r = Rand + kPixelrand;
  const Kasten aussen{Kern.X0 - r, Kern.Y0 - r, Kern.X1 + r, Kern.Y1 + r};
  if (!Schneidet(aussen, bereich))
    return false;
  if (!Gedeckelt)
    return true;
  const Kasten deckel{Deckel.X0 - kPixelrand, Deckel.Y0 - kPixelrand, Deckel.X1 + kPixelrand,
                      Deckel.Y1 + kPixelrand};
  // Area, widened core and widened cap must share a place. If the cap lies apart from the core,
  // nothing is hit even where the area touches both.
  return Schneidet(Schnitt(aussen, bereich), deckel);
}

double Zeichengrenzen::Strichrand(const Pen* stift) noexcept {
  // The negated comparison also catches a NaN thickness.
  if (!stift || !(stift->Thickness() > 0))
    return std::nan("");
  // Eckige Kappen reichen √2 halbe Dicken weit, Gehrungen bis zur Grenze (darüber wird abgeschrägt),
  // runde Ecken und Kappen eine; dazu ein Hundertstel für die Sehnen der Bögen.
  double faktor = std::sqrt(2.0);
  // With thickness 2 and miter limit 10 the margin is 1 · 10 · 1.01 = 10.1; without a miter join
  // it is about 1.43.
  if (stift->LineJoin() == PenLineJoin::Miter && stift->MiterLimit() > faktor)
    faktor = stift->MiterLimit();
  return stift->Thickness() / 2 * faktor * 1.01;
}

Zeichengrenzen Zeichengrenzen::VonBefehl(const DrawingCommand& b) noexcept {
  switch (b.Kind) {
    case DrawingCommandKind::DrawGeometry: {
      if (!b.Geometry || b.Geometry->Points().empty())
        return Nichts();
      const double rand = Strichrand(b.Pen.get());
      const bool stift = !std::isnan(rand);
      if (!b.Brush && !stift)
        return Nichts();
      return Von(Kasten::Aus(b.Geometry->Bounds()), stift ? rand : 0);
    }
    case DrawingCommandKind::DrawGlyphRun: {
      if (!b.GlyphRun)
        return Nichts();
      // Markers as returned by Lauf: NaN means unlimited, a negative width means that nothing is
      // painted. NaN has to be tested first, as it fails every comparison with 0.
      if (std::isnan(b.Grenzen.X))
        return Alles();
      if (b.Grenzen.Width < 0)
        return Nichts();
      return Von(Kasten::Aus(b.Grenzen));
    }
    case DrawingCommandKind::DrawImage:
      if (!b.Image || !b.Geometry || b.Geometry->Points().empty())
        return Nichts();
      return Von(Kasten::Aus(b.Geometry->Bounds()));
    default:
      return Nichts();
  }
}

Zeichengrenzen Zeichengrenzen::VonListe(const DrawingList& liste) noexcept {
  Stufe stapel[kMaxStapel];
  std::size_t tiefe = 0;
  Stufe jetzt{Matrix::Identity(), false, false, Kasten{}};
  Zeichengrenzen summe;
  for (const DrawingCommand& b : liste.Commands()) {
    switch (b.Kind) {
      case DrawingCommandKind::PushTransform:
      case DrawingCommandKind::PushClip:
      case DrawingCommandKind::PushOpacity:
      case DrawingCommandKind::PushBlendMode:
      case DrawingCommandKind::PushOpacityMask: {
        if (tiefe == kMaxStapel)
          return Alles();
        // Every kind of push saves the state, even opacity, which does not change it, because a
        // Pop does not say what it closes.
        stapel[tiefe++] = jetzt;
        if (b.Kind == DrawingCommandKind::PushTransform) {
          jetzt.M = b.Transform * jetzt.M;
        } else if (b.Kind == DrawingCommandKind::PushClip && !jetzt.Nichts) {
          if (!b.Geometry || b.Geometry->Points().empty()) {
            jetzt.Nichts = true;
          } else {
            // Wie in Beschneide: die kleinere, nie die Schnittmenge.
            const Kasten k = Kasten::Aus(b.Geometry->Bounds()).Abgebildet(jetzt.M);
            const auto flaeche = [](const Kasten& c) { return (c.X1 - c.X0) * (c.Y1 - c.Y0); };
            if (k.Endlich() && (!jetzt.Beschnitten || flaeche(k) < flaeche(jetzt.Clip))) {
              jetzt.Clip = k;
              jetzt.Beschnitten = true;
            }
          }
        }
        break;
      }
      case DrawingCommandKind::Pop:
        // A Pop without a matching push leaves the state unknown, so no bound can be given.
        if (tiefe == 0)
          return Alles();
        jetzt = stapel[--tiefe];
        break;
      default: {
        if (jetzt.Nichts)
          break;
        Zeichengrenzen g = VonBefehl(b);
        if (g.Leer)
          break;
        // One unlimited command without a clip makes the whole list unlimited, so the walk can
        // stop. With a clip, Beschneide replaces it by the clip's box.
        if (g.Unbegrenzt && !jetzt.Beschnitten)
          return Alles();
        // Mapping comes before clipping, because jetzt.Clip is already in the coordinates of the
        // list.
        g = g.Abgebildet(jetzt.M);
        if (jetzt.Beschnitten)
          g.Beschneide(jetzt.Clip);
        summe.Vereinige(g);
        break;
      }
    }
  }
  return summe;
}

Rect Zeichengrenzen::Lauf(const GlyphRun& lauf) {
  const double nan = std::nan("");
  const auto& schrift = lauf.Typeface();
  const Rect nichts{0, 0, -1, -1};
  if (!schrift || schrift == GlyphRun::OhneUmrisse() || lauf.Count() == 0)
    return nichts;
  const std::int32_t einheiten = schrift->UnitsPerEm();
  if (einheiten < 1)
    return nichts;
  // Font units to drawing units: size 12 at 2000 units per em gives 0.006, so a glyph 1000 units
  // high becomes 6 high.
  const double s = lauf.EmSize() / einheiten;
  const auto ids = lauf.GlyphIds();
  const auto stellen = lauf.Positions();
  bool leer = true;
  Kasten k;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    Rect r;
    // A single glyph without known bounds makes the entire run unlimited, since the others say
    // nothing about its extent.
    if (!schrift->TryGetGlyphGrenzen(ids[i], r))
      return Rect{nan, nan, nan, nan};
    if (!(r.Width >= 0) || !(r.Height >= 0))
      continue;  // die Glyphe malt nichts
    // Wie der Rasterisierer: [s, 0, 0, −s, Ursprung + Stelle].
    const double x = lauf.OriginX() + stellen[i].X, y = lauf.OriginY() + stellen[i].Y;
    // The negative scale turns the font's upward axis around: with s = 0.01 and y = 50, heights 0
    // to 1000 become 50 to 40, which Abgebildet puts back in order.
    const Kasten g = Kasten{r.X, r.Y, r.X + r.Width, r.Y + r.Height}.Abgebildet(Matrix{s, 0, 0, -s, x, y});
    // The first box is taken as it is; merging with the default box would pull the hull to the
    // origin.
    k = leer ? g : Huelle(k, g);
    leer = false;
  }
  if (leer)
    return nichts;
  if (!k.Endlich())
    return Rect{nan, nan, nan, nan};
  return Rect{k.X0, k.Y0, k.X1 - k.X0, k.Y1 - k.Y0};
}

Kasten Zeichengrenzen::Geraet(const PixelRechteck& r) noexcept {
  // float-Kanten bei grossen Koordinaten.
  const double x0 = r.X, y0 = r.Y, x1 = r.Rechts(), y1 = r.Unten();
  // The widening is relative: an edge at 1000000 moves out by 1, an edge at 0 not at all.
  const auto e = [](double a) { return std::fabs(a) * 1e-6; };
  return {x0 - e(x0), y0 - e(y0), x1 + e(x1), y1 + e(y1)};
}

}  // namespace velmor::graphics

/*
 * Turns a brush or an image into a sampler that gives a premultiplied colour for a device
 * position. Erzeuge and ErzeugeBild do the costly work once: they invert the matrix, choose an Art
 * and fill the fields which that Art reads. Farbe then maps one position back through the inverse
 * and evaluates it, while Farben does the same for a run of pixels in a row and also delivers
 * their packed words. Gradients reduce a position to a number t, which Verlauf turns into a
 * colour.
 */
#include "graphics/Abtaster.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "graphics/Kegellagen.h"
#include "graphics/Pixelmischung.h"

namespace velmor::graphics {

Abtaster::Rgba Abtaster::Vormultipliziert(Color c) noexcept {
  float k[4];
  Vormultipliziere(c, k);
  return Rgba{k[0], k[1], k[2], k[3]};
}

namespace {

// The values go into the cone by position, so their order here must match the order of its
// members.
kegel::Kegel Kegel(const Matrix& inv, double mx, double my, double rx, double ry, double fx, double fy,
                   double r0, bool extendStart, bool extendEnd) noexcept {
  return kegel::Kegel{inv.M11, inv.M12, inv.M21, inv.M22, inv.OffsetX, inv.OffsetY, mx,       my,
                      rx,      ry,      fx,      fy,      r0,          extendStart, extendEnd};
}

}  // namespace

std::int32_t Abtaster::Begrenze(std::int32_t letzte, double a) noexcept {
  // The negated comparison sends NaN to 0 along with negative values. Comparing before the cast
  // keeps huge values out of the integer conversion: with letzte = 3, 2.7 gives 2 and 1e30 gives
  // 3.
  if (!(a >= 0))
    return 0;
  return a < letzte ? std::int32_t(a) : letzte;
}

bool Abtaster::Erzeuge(const std::shared_ptr<Brush>& pinsel, const Matrix& m, Abtaster& aus) {
  // Ein frischer Abtaster (der übliche Fall: einer je Füllung) braucht kein Zurücksetzen.
  if (aus.art_ != Art::Keine)
    aus = Abtaster{};
  if (!pinsel)
    return false;
  // Vollfarbe ist das Häufigste und die Klasse ist final: der Typvergleich genügt.
  const Brush& art = *pinsel;
  if (typeid(art) == typeid(SolidColorBrush)) {
    aus.art_ = Art::Voll;
    aus.voll_ = Vormultipliziert(static_cast<const SolidColorBrush&>(*pinsel).Color());
    return true;
  }
  Matrix inv;
  const bool umkehrbar = m.TryInvert(inv);
  if (auto netz = std::dynamic_pointer_cast<const MeshGradientBrush>(pinsel)) {
    // voll_ still holds its zeros here, so a mesh under a matrix without an inverse succeeds but
    // paints transparent.
    if (!umkehrbar) {
      aus.art_ = Art::Voll;
      return true;
    }
    aus.art_ = Art::Netz;
    aus.inv_ = inv;
    aus.gitter_ = Gitterindex::Fuer(netz);
    return true;
  }
  auto verlauf = std::dynamic_pointer_cast<const GradientBrush>(pinsel);
  if (!verlauf)
    return false;
  // Degenerate gradients become a solid fill in the colour of the last stop, whatever the extend
  // flags say. This needs at least one stop.
  const auto ende = [&] {
    aus.art_ = Art::Voll;
    aus.voll_ = Vormultipliziert(verlauf->Stops().back().Color);
    return true;
  };
  if (const auto* linear = dynamic_cast<const LinearGradientBrush*>(verlauf.get())) {
    const Point s = linear->StartPoint(), e = linear->EndPoint();
    const double dx = e.X - s.X, dy = e.Y - s.Y, l = dx * dx + dy * dy;
    // The negated test also catches a NaN length.
    if (!(l > 0) || !umkehrbar)
      return ende();
    aus.art_ = Art::Linear;
    // Projects the inverted position onto the axis and folds everything into t = a x + b y + c.
    // With the identity and an axis from (10, 0) to (110, 0), a is 0.01, b is 0 and c is -0.1, so
    // x = 60 gives t = 0.5.
    aus.a_ = (inv.M11 * dx + inv.M12 * dy) / l;
    aus.b_ = (inv.M21 * dx + inv.M22 * dy) / l;
    aus.c_ = ((inv.OffsetX - s.X) * dx + (inv.OffsetY - s.Y) * dy) / l;
  } else if (const auto* radial = dynamic_cast<const RadialGradientBrush*>(verlauf.get())) {
    if (!(radial->RadiusX() > 0 && radial->RadiusY() > 0) || !umkehrbar)
      return ende();
    const Point c = radial->Center(), o = radial->GradientOrigin();
    aus.mx_ = c.X, aus.my_ = c.Y, aus.rx_ = radial->RadiusX(), aus.ry_ = radial->RadiusY();
    aus.inv_ = inv;
    // Only an origin off the centre or with a radius of its own needs the cone; otherwise t is
    // simply the distance from the centre in units of the radii.
    const bool brennpunkt = o.X != c.X || o.Y != c.Y || radial->OriginRadius() != 0;
    aus.art_ = brennpunkt ? Art::Brennpunkt : Art::Radial;
    aus.fx_ = (o.X - c.X) / aus.rx_;
    aus.fy_ = (o.Y - c.Y) / aus.ry_;
    aus.r0_ = radial->OriginRadius();
  } else {
    // As with the other false returns, art_ is still Keine here, which the skipped reset at the
    // top relies on.
    return false;
  }
  aus.extendStart_ = verlauf->ExtendStart();
  aus.extendEnd_ = verlauf->ExtendEnd();
  auto tabelle = Verlaufstabelle::Fuer(verlauf);
  if (tabelle->HatTabelle())
    aus.tabelle_ = std::move(tabelle);
  // Moved last, since the table and the flags are read from it before. It is kept even beside a
  // table; without one, Verlauf asks it for each colour.
  aus.verlauf_ = std::move(verlauf);
  return true;
}

bool Abtaster::ErzeugeBild(const std::shared_ptr<const BitmapSource>& bild, const Matrix& m,
                           BitmapScalingMode modus, Abtaster& aus) {
  aus = Abtaster{};
  Matrix inv;
  if (!bild || !m.TryInvert(inv))
    return false;
  aus.art_ = Art::Bild;
  aus.inv_ = inv;
  aus.bild_ = bild;
  aus.stufen_ = Bildstufen::Fuer(bild);
  switch (modus) {
    case BitmapScalingMode::NearestNeighbor:
      aus.stufe0_ = &aus.stufen_->Hole(0);
      return true;
    case BitmapScalingMode::Linear:
      aus.stufe0_ = &aus.stufen_->Hole(0);
      aus.bilinear_ = true;
      return true;
    default:
      break;
  }
  aus.bilinear_ = true;
  // The longer of the image steps for one device pixel in x and y. A step of 6 gives log2 = 2.585:
  // level 2, mixed with 0.585 of level 3. Enlarged images stay at level 0.
  const double d = std::max(std::hypot(inv.M11, inv.M12), std::hypot(inv.M21, inv.M22));
  const double lod = d > 1 ? std::log2(d) : 0;
  const int letzte = aus.stufen_->Anzahl() - 1;
  if (lod < letzte) {
    const int l = int(std::floor(lod));
    aus.stufeIndex_ = l;
    aus.anteil_ = float(lod - l);
    aus.stufe0_ = &aus.stufen_->Hole(l);
    // l + 1 exists because lod lies below the last level. With no fraction stufe1_ stays null, and
    // BildFarbe saves the second lookup.
    if (aus.anteil_ > 0)
      aus.stufe1_ = &aus.stufen_->Hole(l + 1);
  } else {
    aus.stufeIndex_ = letzte;
    aus.stufe0_ = &aus.stufen_->Hole(letzte);
  }
  return true;
}

bool Abtaster::Gilt(double t) const noexcept {
  return kegel::Gilt(Kegel(inv_, mx_, my_, rx_, ry_, fx_, fy_, r0_, extendStart_, extendEnd_), t);
}

double Abtaster::KegelPosition(double u, double v) const noexcept {
  return kegel::Position(Kegel(inv_, mx_, my_, rx_, ry_, fx_, fy_, r0_, extendStart_, extendEnd_), u, v);
}

// Die Farbe an der Stelle t mit ihrem Wort, aus der Tabelle, wo es eine gibt.
Abtaster::Rgba Abtaster::Verlauf(double t, std::uint32_t& wort) const noexcept {
  // Comes first so that NaN never reaches the table or ColorAt. A t outside [0, 1] does reach them
  // when that end is extended.
  if (std::isnan(t) || (t < 0 && !extendStart_) || (t > 1 && !extendEnd_)) {
    wort = 0;
    return Rgba{};
  }
  if (tabelle_) {
    const auto& k = tabelle_->Eintrag(tabelle_->Index(t), wort);
    return Rgba{k[0], k[1], k[2], k[3]};
  }
  const Rgba c = Vormultipliziert(verlauf_->ColorAt(t));
  wort = pixel::Wort(c.r, c.g, c.b, c.a);
  return c;
}

Abtaster::Rgba Abtaster::Verlauf(double t) const noexcept {
  std::uint32_t wort;
  return Verlauf(t, wort);
}

Abtaster::Rgba Abtaster::Taste(const Bildstufe& s, double px, double py) const noexcept {
  // px and py count pixels of the full image and are scaled to this level: in a level 2 wide of an
  // image 5 wide, 2.5 becomes 1.
  double u = px * s.Breite / bild_->PixelWidth(), v = py * s.Hoehe / bild_->PixelHeight();
  const std::int32_t lw = s.Breite - 1, lh = s.Hoehe - 1;
  const auto kanaele = [](std::uint32_t p, float* k) {
    k[0] = float(p >> 16 & 255), k[1] = float(p >> 8 & 255), k[2] = float(p & 255), k[3] = float(p >> 24);
  };
  if (!bilinear_) {
    const std::uint32_t p =
        s.Pixel[std::size_t(Begrenze(lh, v)) * std::size_t(s.Breite) + std::size_t(Begrenze(lw, u))];
    float k[4];
    kanaele(p, k);
    return Rgba{k[0] / 255, k[1] / 255, k[2] / 255, k[3] / 255};
  }
  // Pixel centres lie at .5, so the shift puts them on whole numbers: u = 2 becomes 1.5 and mixes
  // pixels 1 and 2 equally.
  u -= 0.5, v -= 0.5;
  if (!std::isfinite(u) || !std::isfinite(v))
    u = 0, v = 0;
  const double x0 = std::floor(u), y0 = std::floor(v);
  // Both neighbours are clamped separately. At u = -0.3 they are -1 and 0, both end at pixel 0,
  // and the edge colour repeats.
  const std::size_t c0 = std::size_t(Begrenze(lw, x0)), c1 = std::size_t(Begrenze(lw, x0 + 1));
  const std::size_t z0 = std::size_t(Begrenze(lh, y0)) * std::size_t(s.Breite),
                    z1 = std::size_t(Begrenze(lh, y0 + 1)) * std::size_t(s.Breite);
  const float fx = float(u - x0), fy = float(v - y0);
  float k00[4], k10[4], k01[4], k11[4];
  kanaele(s.Pixel[z0 + c0], k00);
  kanaele(s.Pixel[z0 + c1], k10);
  kanaele(s.Pixel[z1 + c0], k01);
  kanaele(s.Pixel[z1 + c1], k11);
  float e[4];
  for (int i = 0; i < 4; ++i)
    e[i] =
        (k00[i] * (1 - fx) * (1 - fy) + k10[i] * fx * (1 - fy) + k01[i] * (1 - fx) * fy + k11[i] * fx * fy) /
        255;
  return Rgba{e[0], e[1], e[2], e[3]};
}

Abtaster::Rgba Abtaster::BildFarbe(double x, double y) const noexcept {
  const Point p = inv_.Transform(x, y);
  const Rgba a = Taste(*stufe0_, p.X, p.Y);
  if (!stufe1_)
    return a;
  const Rgba b = Taste(*stufe1_, p.X, p.Y);
  const float f = anteil_, g = 1 - anteil_;
  return Rgba{a.r * g + b.r * f, a.g * g + b.g * f, a.b * g + b.b * f, a.a * g + b.a * f};
}

Abtaster::Rgba Abtaster::Farbe(double x, double y) const noexcept {
  switch (art_) {
    case Art::Voll:
      return voll_;
    case Art::Linear:
      return Verlauf(a_ * x + b_ * y + c_);
    case Art::Radial: {
      const Point p = inv_.Transform(x, y);
      const double u = (p.X - mx_) / rx_, v = (p.Y - my_) / ry_;
      return Verlauf(std::sqrt(u * u + v * v));
    }
    case Art::Brennpunkt:
      return Verlauf(
          kegel::Lage(Kegel(inv_, mx_, my_, rx_, ry_, fx_, fy_, r0_, extendStart_, extendEnd_), x, y));
    case Art::Netz: {
      const Point p = inv_.Transform(x, y);
      Color c;
      // Positions that the mesh does not cover are transparent.
      return gitter_->Farbe(p.X, p.Y, c) ? Vormultipliziert(c) : Rgba{};
    }
    case Art::Bild:
      return BildFarbe(x, y);
    case Art::Keine:
      break;
  }
  return Rgba{};
}

void Abtaster::Farben(std::int32_t x0, std::int32_t y, std::int32_t n, Rgba* aus,
                      std::uint32_t* worte) const noexcept {
  const double py = y + 0.5;
  switch (art_) {
    case Art::Linear: {
      // Constant along the row. The sum keeps the order used in Farbe, so both give the same
      // values.
      const double by = b_ * py;
      for (std::int32_t i = 0; i < n; ++i)
        aus[i] = Verlauf(a_ * (x0 + i + 0.5) + by + c_, worte[i]);
      return;
    }
    case Art::Radial:
      for (std::int32_t i = 0; i < n; ++i) {
        const Point p = inv_.Transform(x0 + i + 0.5, py);
        const double u = (p.X - mx_) / rx_, v = (p.Y - my_) / ry_;
        aus[i] = Verlauf(std::sqrt(u * u + v * v), worte[i]);
      }
      return;
    case Art::Brennpunkt: {
      // In Stücken, damit die Lagen auf dem Stapel Platz haben.
      const kegel::Kegel k = Kegel(inv_, mx_, my_, rx_, ry_, fx_, fy_, r0_, extendStart_, extendEnd_);
      constexpr std::int32_t kStueck = 128;
      double t[kStueck];
      for (std::int32_t i = 0; i < n; i += kStueck) {
        const std::int32_t m = std::min(kStueck, n - i);
        // Takes whole pixel indices, not centres as Farbe does. A run of 300 is worked off as 128,
        // 128 and 44.
        kegel::Lagen(k, x0 + i, y, m, t);
        for (std::int32_t j = 0; j < m; ++j)
          aus[i + j] = Verlauf(t[j], worte[i + j]);
      }
      return;
    }
    // These kinds have no word at hand, so it is packed from the finished colour.
    default:
      for (std::int32_t i = 0; i < n; ++i) {
        aus[i] = Farbe(x0 + i + 0.5, py);
        worte[i] = pixel::Wort(aus[i].r, aus[i].g, aus[i].b, aus[i].a);
      }
      return;
  }
}

}  // namespace velmor::graphics

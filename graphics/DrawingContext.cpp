/*
 * Records drawing calls as a flat sequence of commands and hands them over as a DrawingList on
 * Close. After Open the recording runs in the list's own command field, over what the previous one
 * left there, and shapes rewrite geometries belonging to the list. Without Open, Close copies the
 * commands into a fresh list and replaces reusable geometries and solid brushes by fixed copies.
 * Each Push raises tiefe_ and Pop lowers it, and Close refuses until it is back at 0. The depths
 * of mirroring transforms are kept in spiegel_, for images that must not appear reversed.
 */
#include "graphics/DrawingContext.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <string>

#include "base/Fehler.h"
#include "graphics/Zahltext.h"
#include "graphics/Zeichengrenzen.h"

namespace velmor::graphics {

using K = DrawingCommandKind;

namespace {

// Two shared pointers can hold the same address but keep different objects alive. Neither ordering
// before the other under owner_before means that they share one owner; two empty pointers match as
// well.
template <class T>
bool SelberBesitz(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) noexcept {
  return a.get() == b.get() && !a.owner_before(b) && !b.owner_before(a);
}

// Alle Bits eines Werts aus Zahlen, ohne Aufruf von memcmp.
template <class T>
bool Bitgleich(const T& a, const T& b) noexcept {
  // bit_cast needs source and target of equal size, so the value must divide into whole 64-bit
  // words.
  static_assert(sizeof(T) % sizeof(std::uint64_t) == 0, "ohne Füllbytes");
  constexpr std::size_t n = sizeof(T) / sizeof(std::uint64_t);
  const auto x = std::bit_cast<std::array<std::uint64_t, n>>(a);
  const auto y = std::bit_cast<std::array<std::uint64_t, n>>(b);
  // Collects the differing bits of all words. 0.0 and −0.0 differ in the sign bit and so count as
  // different, while the NaN that Grenzen starts with matches itself.
  std::uint64_t unterschied = 0;
  for (std::size_t i = 0; i < n; ++i)
    unterschied |= x[i] ^ y[i];
  return unterschied == 0;
}

// Gleich bis aufs Bit (auch NaN und −0) und auf den Besitz jedes Objekts, nicht nur auf den Zeiger:
// nur dann ist ein stehengelassener Befehl von einer Kopie nicht zu unterscheiden.
inline bool Deckungsgleich(const DrawingCommand& a, const DrawingCommand& b) noexcept {
  // Grenzen counts here although operator== ignores it: if the same run now has other bounds, the
  // standing command must take them over.
  return a.Kind == b.Kind && SelberBesitz(a.Geometry, b.Geometry) && SelberBesitz(a.Brush, b.Brush) &&
         SelberBesitz(a.Pen, b.Pen) && Bitgleich(a.Transform, b.Transform) &&
         Bitgleich(a.Opacity, b.Opacity) && SelberBesitz(a.GlyphRun, b.GlyphRun) &&
         SelberBesitz(a.Image, b.Image) && a.Scaling == b.Scaling && a.Blend == b.Blend &&
         SelberBesitz(a.Mask, b.Mask) && Bitgleich(a.Grenzen, b.Grenzen);
}

}  // namespace

void DrawingContext::Open(const std::shared_ptr<DrawingList>& reusable) {
  // All three checks come before the first change, so a refused Open leaves the list and a running
  // recording as they were.
  if (!reusable)
    throw base::ArgumentNullFehler("reusable");
  if (!reusable->Wiederverwendbar())
    throw base::ArgumentFehler("Nur eine Liste aus DrawingList.CreateReusable ist wiederverwendbar.",
                               "reusable");
  if (ziel_ || anzahl_ > 0 || tiefe_ > 0)
    throw base::UngueltigeOperationFehler("Die laufende Aufnahme ist noch nicht mit Close abgeschlossen.");
  reusable->BeginneAufnahme();
  // Jede Liste nimmt in ihrem eigenen Befehlsfeld auf (ihr Inhalt gilt ab Open nicht mehr): es
  // wächst nur, wenn ihr Element mehr malt als bisher. Ein geteilter Puffer wanderte sonst von
  // Liste zu Liste, und ein Kontext, der nacheinander kleine und grosse Elemente aufnimmt, müsste
  // für die grossen jedes Bild neu wachsen. Das Feld des Kontexts parkt bis Close (leer) in der
  // Liste. Die alten Befehle bleiben stehen, bis die Aufnahme ihre Stelle erreicht.
  puffer_.swap(reusable->befehle_);
  anzahl_ = 0;
  // The old commands now lie in puffer_ but no longer count. With 5 of them, the first five new
  // commands go over slots 0 to 4 and the sixth is appended.
  reusable->anzahl_ = 0;
  ziel_ = reusable;
}

std::shared_ptr<PathGeometry> DrawingContext::Rechteckgeometrie(double x, double y, double w, double h) {
  // During a recording into a reusable list its own geometry gets the new numbers in place,
  // instead of a new object for each shape.
  if (ziel_) {
    const auto& g = ziel_->EigeneGeometrie(GeometrieForm::Rechteck);
    g->AlsRechteck(x, y, w, h);
    return g;
  }
  return PathGeometry::Rectangle(x, y, w, h);
}

// The slots below anzahl_ belong to this recording, those from there to the end of puffer_ to the
// previous one. anzahl_ therefore never exceeds the size of puffer_.
void DrawingContext::Haenge(DrawingCommand&& befehl) {
  if (anzahl_ < puffer_.size()) {
    DrawingCommand& stelle = puffer_[anzahl_];
    if (!Deckungsgleich(stelle, befehl))
      stelle = std::move(befehl);
  } else {
    puffer_.push_back(std::move(befehl));
  }
  ++anzahl_;
}

void DrawingContext::Pushe(DrawingCommand&& befehl) {
  // The depth rises only once the command is stored, so an exception while appending leaves both
  // consistent.
  Haenge(std::move(befehl));
  ++tiefe_;
}

void DrawingContext::DrawGeometry(const std::shared_ptr<Brush>& brush, const std::shared_ptr<Pen>& pen,
                                  const std::shared_ptr<PathGeometry>& geometry) {
  if (!geometry)
    throw base::ArgumentNullFehler("geometry");
  // Without brush and pen there is nothing to paint, so no command is recorded; a missing geometry
  // is still reported first.
  if (!brush && !pen)
    return;
  DrawingCommand b;
  b.Kind = K::DrawGeometry;
  b.Geometry = geometry;
  b.Brush = brush;
  b.Pen = pen;
  Haenge(std::move(b));
}

void DrawingContext::DrawRectangle(const std::shared_ptr<Brush>& brush, const std::shared_ptr<Pen>& pen,
                                   const Rect& r) {
  // Tested here as well as in DrawGeometry, so that no geometry is taken or built for a shape that
  // is not recorded.
  if (!brush && !pen)
    return;
  DrawGeometry(brush, pen, Rechteckgeometrie(r.X, r.Y, r.Width, r.Height));
}

void DrawingContext::DrawRoundedRectangle(const std::shared_ptr<Brush>& brush,
                                          const std::shared_ptr<Pen>& pen, const Rect& r, double radiusX,
                                          double radiusY) {
  if (!brush && !pen)
    return;
  const auto [rx, ry] = PathGeometry::Radien(r.Width, r.Height, radiusX, radiusY);
  // The negated form also catches NaN: unless both radii are positive, a plain rectangle is drawn.
  if (!(rx > 0 && ry > 0)) {
    DrawGeometry(brush, pen, Rechteckgeometrie(r.X, r.Y, r.Width, r.Height));
    return;
  }
  if (ziel_) {
    const auto& g = ziel_->EigeneGeometrie(GeometrieForm::RundesRechteck);
    g->AlsRundesRechteck(r.X, r.Y, r.Width, r.Height, rx, ry);
    DrawGeometry(brush, pen, g);
  } else {
    DrawGeometry(brush, pen, PathGeometry::RoundedRectangle(r.X, r.Y, r.Width, r.Height, rx, ry));
  }
}

void DrawingContext::DrawEllipse(const std::shared_ptr<Brush>& brush, const std::shared_ptr<Pen>& pen,
                                 double mitteX, double mitteY, double radiusX, double radiusY) {
  if (!brush && !pen)
    return;
  if (ziel_) {
    const auto& g = ziel_->EigeneGeometrie(GeometrieForm::Ellipse);
    g->AlsEllipse(mitteX, mitteY, radiusX, radiusY);
    DrawGeometry(brush, pen, g);
  } else {
    DrawGeometry(brush, pen, PathGeometry::Ellipse(mitteX, mitteY, radiusX, radiusY));
  }
}

void DrawingContext::DrawLine(const std::shared_ptr<Pen>& pen, double x1, double y1, double x2, double y2) {
  if (!pen)
    return;
  if (ziel_) {
    const auto& g = ziel_->EigeneGeometrie(GeometrieForm::Linie);
    g->AlsLinie(x1, y1, x2, y2);
    DrawGeometry(nullptr, pen, g);
  } else {
    DrawGeometry(nullptr, pen, PathGeometry::Linie(x1, y1, x2, y2));
  }
}

void DrawingContext::DrawDrawing(const std::shared_ptr<DrawingList>& drawing) {
  // This must precede the next test: without Open ziel_ is null, and a null drawing would compare
  // equal to it.
  if (!drawing)
    throw base::ArgumentNullFehler("drawing");
  if (drawing == ziel_)
    throw base::ArgumentFehler("Eine Liste kann nicht in sich selbst gezeichnet werden.", "drawing");
  // The commands are copied flat, while their objects stay shared. tiefe_ is left alone, which
  // fits lists from Close, where every Push has its Pop.
  const auto befehle = drawing->Commands();
  // Erst über die stehenden Befehle, der Rest wird angehängt.
  const std::size_t n = befehle.size();
  // With anzahl_ = 4, six slots and n = 5, two commands go over standing ones and three are
  // appended, giving 9. Anything is appended only once the standing slots are used up, so the end
  // of puffer_ is then the right place.
  const std::size_t stehend = std::min(n, puffer_.size() - anzahl_);
  DrawingCommand* stelle = puffer_.data() + anzahl_;
  for (std::size_t i = 0; i < stehend; ++i)
    if (!Deckungsgleich(stelle[i], befehle[i]))
      stelle[i] = befehle[i];
  puffer_.insert(puffer_.end(), befehle.begin() + std::ptrdiff_t(stehend), befehle.end());
  anzahl_ += n;
}

void DrawingContext::DrawGlyphRun(const std::shared_ptr<Brush>& brush,
                                  const std::shared_ptr<GlyphRun>& glyphRun) {
  if (!brush)
    throw base::ArgumentNullFehler("brush");
  if (!glyphRun)
    throw base::ArgumentNullFehler("glyphRun");
  DrawingCommand b;
  b.Kind = K::DrawGlyphRun;
  b.Brush = brush;
  b.GlyphRun = glyphRun;
  // The bounds are taken now, from the run as it is at the moment of recording.
  b.Grenzen = Zeichengrenzen::Lauf(*glyphRun);
  Haenge(std::move(b));
}

void DrawingContext::DrawImage(const std::shared_ptr<ImageSource>& imageSource, const Rect& r,
                               BitmapScalingMode scalingMode) {
  if (!imageSource)
    throw base::ArgumentNullFehler("imageSource");
  if (std::uint8_t(scalingMode) > 3)
    throw base::ArgumentBereichFehler("scalingMode", std::to_string(int(scalingMode)));
  // Empty, negative, NaN and infinite targets are dropped silently, whereas a missing image or a
  // bad scaling mode has already thrown.
  if (!(r.Width > 0) || !(r.Height > 0) || !std::isfinite(r.X) || !std::isfinite(r.Y) ||
      !std::isfinite(r.Width) || !std::isfinite(r.Height))
    return;
  DrawingCommand b;
  b.Kind = K::DrawImage;
  b.Image = imageSource;
  b.Geometry = Rechteckgeometrie(r.X, r.Y, r.Width, r.Height);
  // Maps the unit square onto the target: for X = 10, Y = 20, Width = 30, Height = 40, the point
  // (1, 1) goes to (40, 60).
  b.Transform = Matrix{r.Width, 0, 0, r.Height, r.X, r.Y};
  b.Scaling = scalingMode;
  if (!IstGespiegelt()) {
    Haenge(std::move(b));
    return;
  }
  // Das Bild bleibt ungespiegelt an seinem Ort: um die senkrechte Mittellinie zurückgeklappt.
  PushTransform(Matrix{-1, 0, 0, 1, 2 * r.X + r.Width, 0});
  // For X = 10 and Width = 30 the flip is x → 50 − x, which swaps the edges 10 and 40 and keeps
  // the image in its place. Push and Pop enclose just this one command.
  Haenge(std::move(b));
  Pop();
}

void DrawingContext::PushTransform(const Matrix& matrix) {
  DrawingCommand b;
  b.Kind = K::PushTransform;
  b.Transform = matrix;
  Pushe(std::move(b));
  // A negative determinant reverses orientation. tiefe_ has already been raised and is this
  // transform's own level, which Pop later looks for.
  if (matrix.Determinant() < 0)
    spiegel_.push_back(tiefe_);
}

void DrawingContext::PushClip(const std::shared_ptr<PathGeometry>& clip) {
  if (!clip)
    throw base::ArgumentNullFehler("clip");
  DrawingCommand b;
  b.Kind = K::PushClip;
  b.Geometry = clip;
  Pushe(std::move(b));
}

void DrawingContext::PushClip(const Rect& r) {
  DrawingCommand b;
  b.Kind = K::PushClip;
  b.Geometry = Rechteckgeometrie(r.X, r.Y, r.Width, r.Height);
  Pushe(std::move(b));
}

void DrawingContext::PushOpacity(double opacity) {
  DrawingCommand b;
  b.Kind = K::PushOpacity;
  // NaN needs its own test, since both comparisons are false for it and it would pass through. The
  // command is recorded even for 1, so that the caller's Pop finds its Push.
  b.Opacity = std::isnan(opacity) || opacity < 0 ? 0 : opacity > 1 ? 1 : opacity;
  Pushe(std::move(b));
}

void DrawingContext::PushBlendMode(BlendMode mode) {
  if (std::uint8_t(mode) > 15)
    throw base::ArgumentBereichFehler("mode", std::to_string(int(mode)));
  DrawingCommand b;
  b.Kind = K::PushBlendMode;
  b.Blend = mode;
  Pushe(std::move(b));
}

void DrawingContext::PushOpacityMask(const std::shared_ptr<OpacityMask>& mask) {
  if (!mask)
    throw base::ArgumentNullFehler("mask");
  if (!mask->Drawing)
    throw base::ArgumentNullFehler("mask.Drawing");
  // Eine Maske aus der Liste, die gerade entsteht, liesse den Abspieler sich selbst abspielen.
  if (mask->Drawing == ziel_)
    throw base::ArgumentFehler("Eine Liste kann nicht in sich selbst gezeichnet werden.", "mask.Drawing");
  DrawingCommand b;
  b.Kind = K::PushOpacityMask;
  b.Mask = mask;
  Pushe(std::move(b));
}

void DrawingContext::Pop() {
  if (tiefe_ == 0)
    throw base::UngueltigeOperationFehler("Pop ohne vorheriges Push.");
  DrawingCommand b;
  b.Kind = K::Pop;
  Haenge(std::move(b));
  // Must run before tiefe_ drops. A mirror at level 1 with a clip at level 2 survives the first
  // Pop (1 is not 2) and is removed by the second.
  if (!spiegel_.empty() && spiegel_.back() == tiefe_)
    spiegel_.pop_back();
  --tiefe_;
}

std::shared_ptr<DrawingList> DrawingContext::Close() {
  // Throws before anything is changed, so the caller can add the missing Pop and call Close again.
  if (tiefe_ != 0)
    throw base::UngueltigeOperationFehler(std::to_string(tiefe_) + " Push ohne passendes Pop.");
  std::shared_ptr<DrawingList> ergebnis;
  if (ziel_) {
    // Was von der vorigen Aufnahme hinter dem neuen Ende steht, lässt seine Objekte los.
    puffer_.erase(puffer_.begin() + std::ptrdiff_t(anzahl_), puffer_.end());
    ziel_->Tausche(puffer_);
    // ziel_ must end up empty, because Open refuses as long as it is set.
    ergebnis = std::move(ziel_);
    ziel_.reset();
  } else {
    // Die frische Liste hängt an keinem Puffer, den der Aufrufer später ändert.
    std::vector<DrawingCommand> kopie(puffer_.begin(), puffer_.end());
    // The owner of a reusable geometry or brush may change it later, which would alter the
    // finished list. Such objects are replaced by copies with their present state; fixed ones stay
    // shared.
    for (auto& b : kopie) {
      if (b.Geometry && b.Geometry->Wiederverwendbar())
        b.Geometry = b.Geometry->Kopie();
      if (const auto* voll = dynamic_cast<const SolidColorBrush*>(b.Brush.get());
          voll && voll->Wiederverwendbar())
        b.Brush = std::make_shared<SolidColorBrush>(voll->Color());
    }
    ergebnis = DrawingList::Frisch(std::move(kopie));
  }
  // The next Open parks this buffer in its list, so it must hold no commands. Clearing also
  // releases the objects they referred to.
  puffer_.clear();
  anzahl_ = 0;
  spiegel_.clear();
  grundGespiegelt_ = false;
  return ergebnis;
}

}  // namespace velmor::graphics

// Farbglyphen einer Schrift: Ebenen aus COLR (Version 0 mit Palette 0, Version 1 als flachgelegter
// Farbgraph) und Bitmaps aus CBDT oder sbix, in Schrifteinheiten gelegt.

#include <algorithm>
#include <cmath>

#include "fonts/ColorBitmapFont.h"
#include "graphics/Bilddatei.h"
#include "text/Schrift.h"
#include "text/SchriftFehler.h"

namespace velmor::text {

int Schrift::Farbart() {
  int art = farbart_.load(std::memory_order_acquire);
  if (art >= 0)
    return art;
  // Version 1 is tested first and so wins over version 0. A failed test counts as 0 and is
  // remembered, so it is not repeated.
  art = intern::Duldsam(
      [&] {
        return fonts::ColorFontV1::IsColorV1(font_.get()) ? 2
               : fonts::ColorFont::IsColor(font_.get())   ? 1
                                                          : 0;
      },
      [] { return 0; });
  farbart_.store(art, std::memory_order_release);
  return art;
}

std::uint8_t Schrift::Byte(double anteil) noexcept {
  // Written as a negated comparison so that NaN also ends here instead of reaching the cast.
  // Otherwise 0.5 gives 127.5, which rounds to 128.
  if (!(anteil > 0))
    return 0;
  return static_cast<std::uint8_t>(std::nearbyint(std::min(anteil, 1.0) * 255));
}

graphics::Color Schrift::Farbe(double rot, double gruen, double blau, double alpha) noexcept {
  return graphics::Color::FromArgb(Byte(alpha), Byte(rot), Byte(gruen), Byte(blau));
}

std::shared_ptr<graphics::Brush> Schrift::Pinsel(const fonts::ColorV1Fill& f) {
  using Art = fonts::ColorV1FillKind;
  std::vector<graphics::GradientStop> stopps;
  for (const fonts::ColorV1Stop& s : f.Stops)
    stopps.push_back({s.Offset, Farbe(s.R, s.G, s.B, s.A)});
  // Guarantees at least one stop, so no gradient below is built from an empty list and the middle
  // stop of a sweep exists.
  if (stopps.empty())
    stopps.push_back({0, Farbe(f.R, f.G, f.B, f.A)});
  switch (f.Kind) {
    case Art::LinearGradient: {
      // Der Verlauf über drei Punkte läuft senkrecht zu p0→p2; als Verlauf zweier Punkte endet er
      // bei p1, projiziert auf die Senkrechte durch p0.
      const double dx = f.X2 - f.X0, dy = f.Y2 - f.Y0;
      // For p0 (0,0), p1 (100,50) and p2 (0,100) the normal is (-100,0) and t is -1, so the
      // gradient ends at (100,0). If p2 coincides with p0, nn is 0 and the end simply stays at p1,
      // avoiding the division.
      const double nx = -dy, ny = dx, nn = nx * nx + ny * ny;
      graphics::Point ende{f.X1, f.Y1};
      if (nn > 0) {
        const double t = ((f.X1 - f.X0) * nx + (f.Y1 - f.Y0) * ny) / nn;
        ende = {f.X0 + nx * t, f.Y0 + ny * t};
      }
      return std::make_shared<graphics::LinearGradientBrush>(stopps, graphics::Point{f.X0, f.Y0}, ende);
    }
    case Art::RadialGradient: {
      // Als konzentrische Kreise um den zweiten Mittelpunkt; der innere Radius verschiebt die Stopps.
      const double gross = std::max(f.R1, 1e-9), klein = std::clamp(f.R0, 0.0, gross);
      // With R0 20 and R1 100, offsets 0, 0.5 and 1 become 0.2, 0.6 and 1. The lower bound on
      // gross keeps the division defined for a zero radius, and an R0 larger than R1 moves each
      // stop to 1.
      for (graphics::GradientStop& s : stopps)
        s.Offset = (s.Offset * (gross - klein) + klein) / gross;
      return std::make_shared<graphics::RadialGradientBrush>(stopps, graphics::Point{f.X1, f.Y1}, gross,
                                                             gross);
    }
    case Art::SweepGradient:
      // A sweep is reduced to one flat colour, that of the middle stop: index 2 for both four and
      // five stops.
      return std::make_shared<graphics::SolidColorBrush>(stopps[stopps.size() / 2].Color);
    case Art::Solid:
    default:
      return std::make_shared<graphics::SolidColorBrush>(Farbe(f.R, f.G, f.B, f.A));
  }
}

std::vector<graphics::Farbebene> Schrift::BaueFarbebenen(std::uint32_t glyphe) {
  return intern::Duldsam(
      [&] {
        std::vector<graphics::Farbebene> ebenen;
        std::shared_ptr<graphics::PathGeometry> umriss;
        if (Farbart() == 2) {
          for (const fonts::ColorV1Layer& e :
               fonts::ColorFontV1::Layers(font_.get(), static_cast<int>(glyphe), 0)) {
            // The sign is tested before the cast, which would turn a negative id into a huge one.
            // A layer whose glyph has no outline is left out and the others are still painted.
            if (e.GlyphId < 0 || !TryGetGlyphOutline(static_cast<std::uint32_t>(e.GlyphId), umriss))
              continue;
            // The matrix takes the affine column by column: XX and YX, then XY and YY, then the
            // shift.
            const fonts::ColorV1Affine& t = e.Transform;
            // Eine Vollfarbe in der Farbe des Texts malt wie die Ebenen der Version 0 mit dessen Pinsel.
            ebenen.push_back({umriss, e.Fill.Foreground ? nullptr : Pinsel(e.Fill),
                              graphics::Matrix{t.XX, t.YX, t.XY, t.YY, t.Dx, t.Dy}});
          }
          // Eine Tabelle der Version 1 darf Glyphen weiter nur über Sätze der Version 0 färben.
          if (!ebenen.empty())
            return ebenen;
        }
        // An exception leaving call_once would keep the flag unset and repeat the reading for the
        // next glyph, so the fallback sits inside it. Afterwards the layers and the palette are no
        // longer changed and can be read without a lock.
        std::call_once(rohEinmal_, [&] {
          intern::Duldsam(
              [&] {
                rohEbenen_ = fonts::ColorFont::RawLayers(font_.get());
                if (!rohEbenen_.empty()) {
                  auto paletten = fonts::ColorFont::Palettes(font_.get());
                  if (!paletten.empty())
                    palette0_ = std::move(paletten[0]);
                }
                return 0;
              },
              [&] {
                // The layers may already be assigned when reading the palettes fails; clearing
                // them avoids painting from half-read data.
                rohEbenen_.clear();
                return 0;
              });
        });
        const auto it = rohEbenen_.find(static_cast<int>(glyphe));
        if (it == rohEbenen_.end())
          return ebenen;
        for (const fonts::ColorGlyphLayer& e : it->second) {
          if (e.GlyphId < 0 || !TryGetGlyphOutline(static_cast<std::uint32_t>(e.GlyphId), umriss))
            continue;
          std::shared_ptr<graphics::Brush> pinsel;
          // Ein Index ausserhalb der Palette (0xFFFF: die Farbe des Texts) malt mit dem Pinsel des Laufs.
          if (e.PaletteIndex >= 0 && static_cast<std::size_t>(e.PaletteIndex) < palette0_.size()) {
            const auto& c = palette0_[static_cast<std::size_t>(e.PaletteIndex)];
            pinsel = std::make_shared<graphics::SolidColorBrush>(Farbe(c[0], c[1], c[2], c[3]));
          }
          ebenen.push_back({umriss, std::move(pinsel), graphics::Matrix::Identity()});
        }
        return ebenen;
      },
      [] { return std::vector<graphics::Farbebene>{}; });
}

bool Schrift::TryGetFarbebenen(std::uint32_t glyphe, std::vector<graphics::Farbebene>& ebenen) {
  ebenen.clear();
  if (Farbart() == 0 || glyphe >= static_cast<std::uint32_t>(std::max(0, font_->GlyphCount())))
    return false;
  std::shared_ptr<const std::vector<graphics::Farbebene>> gebaut;
  {
    std::lock_guard lock(farbsperre_);
    if (auto it = ebenen_.find(glyphe); it != ebenen_.end())
      gebaut = it->second;
  }
  if (!gebaut) {
    // Built outside the lock, so a slow glyph does not hold up lookups of others. If two threads
    // build the same glyph, try_emplace keeps the first result and both use it. Empty results are
    // stored too, so a glyph without layers is not built again.
    auto neu = std::make_shared<const std::vector<graphics::Farbebene>>(BaueFarbebenen(glyphe));
    std::lock_guard lock(farbsperre_);
    gebaut = ebenen_.try_emplace(glyphe, std::move(neu)).first->second;
  }
  ebenen.assign(gebaut->begin(), gebaut->end());
  return !ebenen.empty();
}

const std::vector<int>& Schrift::Stufen() {
  std::call_once(stufenEinmal_, [&] {
    stufen_ = intern::Duldsam(
        [&] {
          std::vector<int> stufen;
          if (!fonts::ColorBitmapFont::IsColorBitmap(font_.get()))
            return stufen;
          for (const int s : fonts::ColorBitmapFont::StrikePpems(font_.get()))
            if (s > 0)
              stufen.push_back(s);
          // The order matters to callers: Stufe takes the first step that is large enough, and
          // HatFarbbild treats the front as the smallest.
          std::sort(stufen.begin(), stufen.end());
          return stufen;
        },
        [] { return std::vector<int>{}; });
  });
  return stufen_;
}

// Expects ascending steps. With 20, 40 and 100, a size of 32 picks 40 and a size of 200 picks 100.
// NaN compares false throughout and so also gets the largest.
int Schrift::Stufe(std::span<const int> stufen, double pixelsPerEm) noexcept {
  for (const int s : stufen)
    if (s >= pixelsPerEm)
      return s;
  return stufen.empty() ? 0 : stufen.back();
}

std::optional<graphics::Farbbild> Schrift::BaueFarbbild(int stufe, std::uint32_t glyphe) {
  return intern::Duldsam(
      [&]() -> std::optional<graphics::Farbbild> {
        const fonts::GlyphBitmap b =
            fonts::ColorBitmapFont::TryGetGlyphBitmap(font_.get(), static_cast<int>(glyphe), stufe);
        // Ppem is a divisor below, so a value of zero or less, or NaN, counts as no image.
        if (!b.Found || !(b.Ppem > 0))
          return std::nullopt;
        auto bild = graphics::Bilddatei::Dekodiere(b.Png);
        if (!bild || bild->PixelWidth() <= 0 || bild->PixelHeight() <= 0)
          return std::nullopt;
        // Font units per bitmap pixel: 2048 units at 128 pixels per em give 16, so a Left of 4
        // becomes 64 units. Where the bitmap record gives no positive width or height, the decoded
        // image's own size is used.
        const double s = font_->UnitsPerEm() / b.Ppem;
        const double w = b.Width > 0 ? b.Width : bild->PixelWidth();
        const double h = b.Height > 0 ? b.Height : bild->PixelHeight();
        // Das Zeichenmodell hält Bilder veränderlich, ändert aber keines: die Schrift gibt es frei.
        return graphics::Farbbild{std::const_pointer_cast<graphics::BitmapSource>(std::move(bild)),
                                  graphics::Rect{b.Left * s, b.Bottom * s, w * s, h * s}};
      },
      [] { return std::optional<graphics::Farbbild>{}; });
}

bool Schrift::TryGetGlyphGrenzen(std::uint32_t glyphe, graphics::Rect& grenzen) {
  // The negative size marks an empty area. Returning true with it means the glyph is known to
  // paint nothing, whereas false means that no bounds can be given.
  grenzen = graphics::Rect{0, 0, -1, -1};
  if (Farbart() != 0 || !Stufen().empty())
    return false;
  // Ohne Umriss malt der Rasterisierer die Glyphe nicht. Der gemerkte Umriss wird nur gelesen,
  // nicht gehalten: Zeichengrenzen fragt jede Glyphe jedes Laufs.
  const std::shared_ptr<graphics::PathGeometry>* umriss = Gelesen(glyphe);
  if (!umriss || *umriss == LeererUmriss() || !*umriss || (*umriss)->Points().empty())
    return true;
  grenzen = (*umriss)->Bounds();
  // A NaN coordinate would defeat later comparisons, so such bounds are reported as unknown.
  return !std::isnan(grenzen.X) && !std::isnan(grenzen.Y) && !std::isnan(grenzen.Width) &&
         !std::isnan(grenzen.Height);
}

bool Schrift::TryGetFarbbild(std::uint32_t glyphe, graphics::Farbbild& bild, double pixelsPerEm) {
  bild = graphics::Farbbild{};
  const std::vector<int>& stufen = Stufen();
  if (stufen.empty() || glyphe >= static_cast<std::uint32_t>(std::max(0, font_->GlyphCount())))
    return false;
  // The cache key holds the chosen step and not the requested size, so with a step of 40 the sizes
  // 33 and 39 can share one decoded image.
  const int stufe = Stufe(stufen, pixelsPerEm);
  const std::pair<int, std::uint32_t> schluessel{stufe, glyphe};
  std::optional<graphics::Farbbild> gebaut;
  // Kept apart from gebaut because a stored nullopt is a valid answer, "no image here"; testing
  // gebaut alone would decode such glyphs anew on each call.
  bool gefunden = false;
  {
    std::lock_guard lock(farbsperre_);
    if (auto it = bilder_.find(schluessel); it != bilder_.end())
      gebaut = it->second, gefunden = true;
  }
  if (!gefunden) {
    // Decoding stays outside the lock; a second thread's duplicate is discarded by try_emplace.
    auto neu = BaueFarbbild(stufe, glyphe);
    std::lock_guard lock(farbsperre_);
    gebaut = bilder_.try_emplace(schluessel, std::move(neu)).first->second;
  }
  if (!gebaut)
    return false;
  bild = *gebaut;
  return true;
}

bool Schrift::HatFarbbild(std::uint32_t glyphe) {
  const std::vector<int>& stufen = Stufen();
  if (stufen.empty())
    return false;
  // The result is not cached here, but KannZeichnen remembers it as part of its answer for
  // codepoints below kMaxGemerkt.
  return intern::Duldsam(
      [&] {
        return fonts::ColorBitmapFont::TryGetGlyphBitmap(font_.get(), static_cast<int>(glyphe),
                                                         stufen.front())
            .Found;
      },
      [] { return false; });
}

}  // namespace velmor::text

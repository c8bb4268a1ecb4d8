/*
 * Turns an element tree into pixels frame by frame, and clamps sizes, scales and insets so that
 * extreme or non-finite input stays within fixed ranges. Zeichne settles scale, layout and surface
 * in that order, then converts the dirty parts to pixel rectangles, merges them, and fills,
 * records and rasters each one. allesNeu_ links the frames: a new scale, a new surface, a failure
 * or GibFrei sets it, and the next painting pass covers the whole surface.
 */
#include "ui/hosts/Darstellung.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "base/Fehler.h"
#include "graphics/Pixelmischung.h"
#include "ui/core/SignalArgs.h"
#include "ui/core/UIElement.h"

namespace velmor::ui {

using graphics::PixelFlaeche;
using graphics::PixelRechteck;

// Zeichne appends to rechtecke_ without a bounds check, at most one rectangle per dirty part, so
// the array must not be smaller than the root's limit.
static_assert(Darstellung::kTeile >= Visual::kSchmutzTeile);

namespace {

// Widened before multiplying: 65536 by 65536 does not fit in 32 bits.
std::int64_t Pixel(const PixelRechteck& r) noexcept {
  return std::int64_t{r.Breite} * r.Hoehe;
}

}  // namespace

Darstellung::Darstellung(const Ref<UIElement>& wurzel, std::optional<graphics::Color> hintergrund)
    : wurzel_(wurzel),
      kontext_(std::make_unique<graphics::DrawingContext>()),
      liste_(graphics::DrawingList::CreateReusable()),
      hintergrund_(
          PixelFlaeche::Vormultipliziert(hintergrund.value_or(graphics::Color{255, 255, 255, 255}))) {
  if (!wurzel_)
    throw base::ArgumentNullFehler("wurzel");
}

double Darstellung::Endlich(double x) noexcept {
  if (!std::isfinite(x) || !(x > 0))
    return 0;
  return std::min(x, kMaxLogisch);
}

Darstellung::Pixelgroesse Darstellung::Pixelmass(double breite, double hoehe) noexcept {
  const auto seite = [](double w) -> std::int32_t {
    // nearbyint rundet in der Standardrundung: Hälften zur geraden Zahl.
    const double r = std::nearbyint(w);
    // Written as a negation so that NaN also ends up as 0.
    if (!(r > 0))
      return 0;
    // Compared before the cast, because converting a double beyond the int32 range is undefined.
    return r >= kMaxSeite ? kMaxSeite : static_cast<std::int32_t>(r);
  };
  Pixelgroesse p{seite(breite), seite(hoehe)};
  // The width stays and the height gives way: 65536 by 65536 becomes 65536 by 2025, exactly
  // 132710400 pixels. The width cannot be 0 here, since the product exceeds the limit.
  if (std::int64_t{p.Breite} * p.Hoehe > PixelFlaeche::kMaxPixel)
    p.Hoehe = static_cast<std::int32_t>(PixelFlaeche::kMaxPixel / p.Breite);
  return p;
}

PixelRechteck Darstellung::InPixel(const graphics::Rect& r, double s) noexcept {
  if (!(r.Width > 0) || !(r.Height > 0))
    return {};
  // Rounds outwards, then adds the border. X = 10.3, Width = 5 and s = 1.5 give edges 15.45 and
  // 22.95, so 14 to 24, a width of 10.
  const double links = std::floor(r.X * s) - 1;
  const double oben = std::floor(r.Y * s) - 1;
  const double rechts = std::ceil((r.X + r.Width) * s) + 1;
  const double unten = std::ceil((r.Y + r.Height) * s) + 1;
  // NaN arises for instance from X = -infinity with an infinite width. It has to be caught here,
  // as clamp would pass it through to an undefined cast.
  if (std::isnan(links) || std::isnan(oben) || std::isnan(rechts) || std::isnan(unten)) {
    const auto g = static_cast<std::int32_t>(kPixelgrenze);
    return {-g, -g, 2 * g, 2 * g};
  }
  // The limit also keeps the differences re - l and u - o within 32 bits.
  const auto halte = [](double w) {
    return static_cast<std::int32_t>(std::clamp(w, -kPixelgrenze, kPixelgrenze));
  };
  const std::int32_t l = halte(links), o = halte(oben), re = halte(rechts), u = halte(unten);
  // A rectangle wholly beyond the limit has both edges clamped to the same value and counts as
  // empty.
  if (re <= l || u <= o)
    return {};
  return {l, o, re - l, u - o};
}

void Darstellung::Fuelle(PixelFlaeche& flaeche, const PixelRechteck& r, std::uint32_t pixel) noexcept {
  auto& pixel_ = flaeche.Pixel();
  const auto breite = static_cast<std::size_t>(flaeche.Breite());
  for (std::int32_t y = r.Y; y < r.Unten(); ++y) {
    // Mit ausgerichteten 16-Byte-Schreibzugriffen: die Schleife von std::fill schreibt hier jedes
    // Pixel einzeln, und dieses Füllen ist das erste Berühren der Fläche im neuen Bild.
    graphics::pixel::FuelleWorte(pixel_.data() + std::size_t(y) * breite + std::size_t(r.X),
                                 static_cast<std::size_t>(r.Breite), pixel);
  }
}

std::span<const PixelRechteck> Darstellung::Zeichne(double breite, double hoehe, double skalierung) {
  wurzel_->PruefeZugriff();
  double s = skalierung;
  // An unusable scale becomes 1, while a usable one out of range goes to the nearest limit: 0.1
  // becomes 0.25.
  if (!std::isfinite(s) || !(s > 0))
    s = 1;
  s = std::clamp(s, kMinSkalierung, kMaxSkalierung);
  // Stored before the layout runs, so layout code that reads the property sees this frame's scale.
  if (wurzel_->GetValue(UIElement::SkalierungProperty) != s) {
    wurzel_->SetValue(UIElement::SkalierungProperty, s);
    allesNeu_ = true;
  }
  const double b = Endlich(breite), h = Endlich(hoehe);
  layoutGueltig_ = LayoutManager::Aktualisiere(wurzel_.get(), b, h);

  const Pixelgroesse p = Pixelmass(b * s, h * s);
  if (!flaeche_ || flaeche_->Breite() != p.Breite || flaeche_->Hoehe() != p.Hoehe) {
    // The old surface is released first, so the two never occupy memory together. If the
    // allocation throws, flaeche_ is null and the next call comes through here again.
    flaeche_.reset();
    flaeche_ = std::make_unique<PixelFlaeche>(p.Breite, p.Hoehe);
    allesNeu_ = true;
  }
  wurzel_->NimmSchmutzBereiche(teile_);
  std::size_t anzahl = 0;
  if (allesNeu_) {
    rechtecke_[0] = flaeche_->Gesamt();
    // A surface without pixels yields no rectangle and the frame ends early; a later size change
    // sets allesNeu_ again.
    anzahl = rechtecke_[0].IstLeer() ? 0 : 1;
  } else {
    for (const graphics::Rect& teil : teile_) {
      PixelRechteck p = PixelRechteck::Schnitt(InPixel(teil, s), flaeche_->Gesamt());
      if (p.IstLeer())
        continue;
      // Wie bei den Teilen der Wurzel: eins, wo das Rechteck um beide nicht grösser ist als beide.
      for (std::size_t i = 0; i < anzahl;) {
        const PixelRechteck u = PixelRechteck::Umfassend(p, rechtecke_[i]);
        // Two 10 by 10 rectangles side by side merge, as 200 <= 200; touching only at a corner
        // they stay apart, as 400 > 200.
        if (Pixel(u) <= Pixel(p) + Pixel(rechtecke_[i])) {
          p = u;
          // The last entry fills the gap. The search restarts because the grown p may now merge
          // with entries it was compared with before.
          rechtecke_[i] = rechtecke_[--anzahl];
          i = 0;
        } else {
          ++i;
        }
      }
      rechtecke_[anzahl++] = p;
    }
  }
  allesNeu_ = false;
  if (anzahl == 0)
    return {};

  SignalArgs::Abschnitt abschnitt;
  try {
    for (std::size_t i = 0; i < anzahl; ++i) {
      const PixelRechteck& bereich = rechtecke_[i];
      Fuelle(*flaeche_, bereich, hintergrund_);
      kontext_->Open(liste_);
      // Set only after Open succeeded and cleared only after Close returned, so VerwirfAufnahme
      // knows whether a recording must be ended.
      aufnahmeOffen_ = true;
      // Nur Teilbäume, die ins neu gemalte Rechteck reichen.
      wurzel_->Zeichne(kontext_.get(), bereich, s);
      const auto liste = kontext_->Close();
      aufnahmeOffen_ = false;
      raster_.Zeichne(liste.get(), flaeche_.get(), bereich, s);
    }
  } catch (...) {
    // Some rectangles may already be filled but not rastered, and their dirty parts are used up;
    // only a full repaint restores them.
    allesNeu_ = true;
    VerwirfAufnahme();
    if (SignalArgs::MeldeEinmal(std::current_exception()))
      return {};
    throw;
  }
  return {rechtecke_.data(), anzahl};
}

void Darstellung::VerwirfAufnahme() noexcept {
  // The error may come from Fuelle or the rasteriser, when no recording is open.
  if (!aufnahmeOffen_)
    return;
  aufnahmeOffen_ = false;
  try {
    kontext_->Close();
  } catch (...) {
    // Unausgeglichene Push lassen den Kontext offen; nur ein neuer nimmt wieder auf.
    kontext_ = std::make_unique<graphics::DrawingContext>();
  }
}

// Flaeche() returns null from here until the next Zeichne creates a surface.
void Darstellung::GibFrei() {
  wurzel_->PruefeZugriff();
  flaeche_.reset();
  raster_.LeerePools();
  if (raster_.Cache())
    raster_.Cache()->Leere();
  allesNeu_ = true;
}

// Surface and allesNeu_ stay untouched, so the next frame can still paint just the dirty parts.
void Darstellung::Entlaste() {
  wurzel_->PruefeZugriff();
  raster_.LeerePools();
  if (raster_.Cache())
    raster_.Cache()->Leere();
}

// ---- Einzüge ------------------------------------------------------------------------------------

double Fenstereinzuege::Seite(double x, double max) noexcept {
  if (!std::isfinite(x) || !(x > 0))
    return 0;
  return std::min(x, max);
}

Thickness Fenstereinzuege::Begrenze(const Thickness& t, double breite, double hoehe) noexcept {
  Thickness e;
  // Left and top take precedence: in a width of 100, Left = 80 and Right = 50 give Right = 20.
  e.Left = Seite(t.Left, breite);
  e.Top = Seite(t.Top, hoehe);
  e.Right = Seite(t.Right, breite - e.Left);
  e.Bottom = Seite(t.Bottom, hoehe - e.Top);
  return e;
}

Thickness Fenstereinzuege::Normiert(const Thickness& t) noexcept {
  return Thickness{Seite(t.Left, kMax), Seite(t.Top, kMax), Seite(t.Right, kMax), Seite(t.Bottom, kMax)};
}

Fenstereinzuege::Begrenzung Fenstereinzuege::Begrenzt(const Thickness& einzuege, const Thickness& tastatur,
                                                      graphics::Size groesse) noexcept {
  // Kante turns a NaN or negative size into 0, which makes the insets 0 too. Both sets are limited
  // independently, each against the full size.
  const double b = Kante(groesse.Width), h = Kante(groesse.Height);
  return {Normiert(Begrenze(einzuege, b, h)), Normiert(Begrenze(tastatur, b, h))};
}

}  // namespace velmor::ui

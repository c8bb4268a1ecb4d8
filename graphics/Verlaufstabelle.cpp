/*
 * Samples a gradient into kEintraege evenly spaced colours and shares the result between brushes.
 * Fuer goes through beigabe, whose callback asks a pool searched by stop values, and the pool
 * builds a table only on a miss. The constructor leaves the table empty when the stops are
 * unsuitable, and such tables are pooled like filled ones.
 */
#include "graphics/Verlaufstabelle.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <mutex>

#include "graphics/Beigabe.h"
#include "graphics/Pixelmischung.h"

namespace velmor::graphics {

// True if neighbouring entries, schritt apart, differ by at most about one level per channel.
// Black to white over 0.5 needs a step of at most 0.5 / 255, about 0.00196.
bool Verlaufstabelle::Genau(std::span<const GradientStop> s, double schritt) noexcept {
  for (std::size_t i = 0; i + 1 < s.size(); ++i) {
    const Color a = s[i].Color, b = s[i + 1].Color;
    const int m =
        std::max({std::abs(a.A - b.A), std::abs(a.R - b.R), std::abs(a.G - b.G), std::abs(a.B - b.B)});
    // Equal colours pass at any distance; different colours at the same offset fail, as no step is
    // fine enough for a hard edge.
    if (m != 0 && !(m * schritt <= s[i + 1].Offset - s[i].Offset))
      return false;
  }
  return true;
}

Verlaufstabelle::Verlaufstabelle(const GradientBrush& pinsel) {
  const auto& s = pinsel.Stops();
  if (s.empty())
    return;
  const double spanne = s.back().Offset - s.front().Offset;
  // Negated so that a NaN span is refused too; a single stop has span 0 and also ends here.
  if (!(spanne > 0) || !std::isfinite(spanne) || !Genau(s, spanne / (kEintraege - 1)))
    return;
  o_ = s.front().Offset;
  // Entry 0 falls on the first stop and entry kEintraege - 1 on the last, up to rounding.
  skala_ = (kEintraege - 1) / spanne;
  farben_.resize(kEintraege);
  vormultipliziert_.resize(kEintraege);
  worte_.resize(kEintraege);
  for (std::size_t i = 0; i < kEintraege; ++i) {
    farben_[i] = pinsel.ColorAt(o_ + double(i) / skala_);
    auto& k = vormultipliziert_[i];
    Vormultipliziere(farben_[i], k.data());
    worte_[i] = pixel::Wort(k[0], k[1], k[2], k[3]);
  }
}

// Needs a filled table, since the index is not checked against an empty farben_.
Color Verlaufstabelle::Farbe(double t) const noexcept {
  return farben_[std::size_t(Index(t))];
}

namespace {

// Die Tabelle hängt nur an den Stopps (ColorAt liest nichts sonst). Pinsel mit gleichen Stopps teilen
// sie darum, auch wenn ein Element seinen Pinsel in jedem Bild neu baut: ein kleiner Vorrat hält die
// zuletzt gebrauchten Tabellen (je etwa 24 KiB) über ihre Pinsel hinaus. Gleich heisst Bit für Bit
// (auch -0 und 0 sind verschieden), damit eine geteilte Tabelle nie von der abweicht, die der Pinsel
// selbst bauen würde.
constexpr std::size_t kVorrat = 32;

class Tabellenvorrat {
 public:
  std::shared_ptr<const Verlaufstabelle> Fuer(const GradientBrush& pinsel) {
    const std::span<const GradientStop> stopps = pinsel.Stops();
    const std::uint64_t schluessel = Streuwert(stopps);
    {
      std::lock_guard sperre(lock_);
      if (auto t = Suche(schluessel, stopps))
        return t;
    }
    // Gebaut wird ohne Sperre; bauen zwei Threads dieselbe, bleibt die zuerst eingetragene.
    auto neu = std::make_shared<const Verlaufstabelle>(pinsel);
    std::lock_guard sperre(lock_);
    // Another thread may have entered the same stops since the first search; without this look
    // they would fill two places.
    if (auto t = Suche(schluessel, stopps))
      return t;
    Platz* ziel = &plaetze_[0];
    for (Platz& p : plaetze_) {
      if (!p.tabelle) {
        ziel = &p;
        break;
      }
      // With no empty place the smallest stamp loses; holders of the replaced table keep it alive
      // through their shared_ptr.
      if (p.zuletzt < ziel->zuletzt)
        ziel = &p;
    }
    ziel->schluessel = schluessel;
    // Copied, because the span does not own the stops and the brush may go before the table.
    ziel->stopps.assign(stopps.begin(), stopps.end());
    ziel->tabelle = neu;
    ziel->zuletzt = ++uhr_;
    return neu;
  }

 private:
  struct Platz {
    std::uint64_t schluessel = 0, zuletzt = 0;
    std::vector<GradientStop> stopps;
    std::shared_ptr<const Verlaufstabelle> tabelle;
  };

  static std::uint64_t Bits(const GradientStop& s) noexcept { return std::bit_cast<std::uint64_t>(s.Offset); }
  static std::uint32_t Farbbits(const GradientStop& s) noexcept {
    return std::uint32_t(s.Color.A) << 24 | std::uint32_t(s.Color.R) << 16 | std::uint32_t(s.Color.G) << 8 |
           s.Color.B;
  }
  static std::uint64_t Streuwert(std::span<const GradientStop> stopps) noexcept {
    std::uint64_t h = 0xcbf29ce484222325ull ^ stopps.size();
    for (const auto& s : stopps) {
      h = (h ^ Bits(s)) * 0x100000001b3ull;
      h = (h ^ Farbbits(s)) * 0x100000001b3ull;
    }
    return h;
  }
  static bool Gleich(std::span<const GradientStop> a, std::span<const GradientStop> b) noexcept {
    // The hash only narrows the search; with both end iterators given, lists of different length
    // are unequal.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const GradientStop& x, const GradientStop& y) {
                        return Bits(x) == Bits(y) && Farbbits(x) == Farbbits(y);
                      });
  }

  // Call only with lock_ held: a hit writes the stamp.
  std::shared_ptr<const Verlaufstabelle> Suche(std::uint64_t schluessel,
                                               std::span<const GradientStop> stopps) {
    for (Platz& p : plaetze_)
      if (p.tabelle && p.schluessel == schluessel && Gleich(p.stopps, stopps)) {
        p.zuletzt = ++uhr_;
        return p.tabelle;
      }
    return nullptr;
  }

  std::mutex lock_;
  std::array<Platz, kVorrat> plaetze_;
  std::uint64_t uhr_ = 0;
};

}  // namespace

std::shared_ptr<const Verlaufstabelle> Verlaufstabelle::Fuer(
    const std::shared_ptr<const GradientBrush>& pinsel) {
  static Beigabe<GradientBrush, const Verlaufstabelle> beigabe;
  static Tabellenvorrat vorrat;
  return beigabe.Fuer(pinsel, [](const GradientBrush& p) { return vorrat.Fuer(p); });
}

}  // namespace velmor::graphics

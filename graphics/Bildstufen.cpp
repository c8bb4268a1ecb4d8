/*
 * Provides successively halved versions of a bitmap, built on demand and shared by all users of
 * the same bitmap object. Fuer finds or creates the set, and Hole returns one level, first
 * deriving the absent ones from their predecessors. Finished levels are published through atomic
 * pointers, so reading them needs no lock.
 */
#include "graphics/Bildstufen.h"

#include <algorithm>

#include "graphics/Beigabe.h"

namespace velmor::graphics {

int Bildstufen::Stufenzahl(std::int32_t w, std::int32_t h) noexcept {
  int n = 1;
  while (w > 1 || h > 1) {
    // Halves are rounded up, so no side reaches 0: 5 × 3 goes to 3 × 2, 2 × 1 and 1 × 1, which
    // makes four levels.
    w = (w + 1) / 2, h = (h + 1) / 2;
    ++n;
  }
  return n;
}

Bildstufen::Bildstufen(const BitmapSource& bild)
    : anzahl_(Stufenzahl(bild.PixelWidth(), bild.PixelHeight())),
      fertig_(std::make_unique<std::atomic<const Bildstufe*>[]>(std::size_t(anzahl_))) {
  auto null = std::make_unique<Bildstufe>();
  null->Breite = bild.PixelWidth();
  null->Hoehe = bild.PixelHeight();
  // Level 0 copies no pixels but points into the bitmap, which must therefore outlive its use.
  null->Pixel = bild.Pixels().data();
  fertig_[0].store(null.get(), std::memory_order_release);
  for (int i = 1; i < anzahl_; ++i)
    fertig_[std::size_t(i)].store(nullptr, std::memory_order_relaxed);
  besitz_.push_back(std::move(null));
}

const Bildstufe& Bildstufen::Hole(int k) {
  // Out-of-range requests get the nearest level: the original or the 1 × 1 one.
  k = std::clamp(k, 0, anzahl_ - 1);
  if (const Bildstufe* s = fertig_[std::size_t(k)].load(std::memory_order_acquire))
    return *s;
  std::lock_guard sperre(lock_);
  for (int i = 1; i <= k; ++i) {
    // Checked again under the lock, since another thread may have built this level in the
    // meantime.
    if (fertig_[std::size_t(i)].load(std::memory_order_acquire))
      continue;
    auto neu = Halbiere(*fertig_[std::size_t(i - 1)].load(std::memory_order_acquire));
    // The release store pairs with the acquire load above, so a reader that sees the pointer also
    // sees the finished pixels.
    fertig_[std::size_t(i)].store(neu.get(), std::memory_order_release);
    besitz_.push_back(std::move(neu));
  }
  return *fertig_[std::size_t(k)].load(std::memory_order_acquire);
}

std::unique_ptr<Bildstufe> Bildstufen::Halbiere(const Bildstufe& s) {
  auto neu = std::make_unique<Bildstufe>();
  const std::int32_t w = s.Breite, h = s.Hoehe;
  neu->Breite = (w + 1) / 2;
  neu->Hoehe = (h + 1) / 2;
  neu->Eigene.resize(std::size_t(neu->Breite) * std::size_t(neu->Hoehe));
  for (std::int32_t i = 0; i < neu->Hoehe; ++i) {
    const std::uint32_t* z0 = s.Pixel + std::size_t(2 * i) * std::size_t(w);
    const std::uint32_t* z1 = s.Pixel + std::size_t(std::min(2 * i + 1, h - 1)) * std::size_t(w);
    for (std::int32_t j = 0; j < neu->Breite; ++j) {
      // With an odd width the last column is paired with itself: for w = 5 and j = 2 both a and b
      // are 4. Rows do the same through z1.
      const std::size_t a = std::size_t(2 * j), b = std::size_t(std::min(2 * j + 1, w - 1));
      const std::uint32_t p[4] = {z0[a], z0[b], z1[a], z1[b]};
      std::uint32_t wort = 0;
      for (int k = 0; k < 32; k += 8) {
        // Adding 2 rounds to nearest: 0, 0, 1, 1 gives 1. The largest sum, 1022, still yields 255,
        // so no channel spills into the next.
        const std::uint32_t summe =
            (p[0] >> k & 255) + (p[1] >> k & 255) + (p[2] >> k & 255) + (p[3] >> k & 255) + 2;
        wort |= (summe >> 2) << k;
      }
      neu->Eigene[std::size_t(i) * std::size_t(neu->Breite) + std::size_t(j)] = wort;
    }
  }
  neu->Pixel = neu->Eigene.data();
  return neu;
}

std::shared_ptr<Bildstufen> Bildstufen::Fuer(const std::shared_ptr<const BitmapSource>& bild) {
  static Beigabe<BitmapSource, Bildstufen> beigabe;
  return beigabe.Fuer(bild, [](const BitmapSource& b) { return std::make_shared<Bildstufen>(b); });
}

}  // namespace velmor::graphics

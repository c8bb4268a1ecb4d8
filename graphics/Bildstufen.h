#pragma once

// Die Mip-Kette eines Bilds für verkleinertes Zeichnen. Stufe 0 ist das Bild selbst; jede weitere
// halbiert die vorige (aufgerundet) bis 1 × 1 und wird erst gebaut, wenn jemand sie braucht. Fertige
// Stufen werden veröffentlicht, so dass Leser sie ohne Sperre nehmen. Stufe 0 zeigt in die Pixel
// des Bilds, ohne es zu halten (sonst hielte die Zuordnung ihr Bild für immer): wer Stufen holt,
// hält das Bild so lange, wie er sie liest.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "graphics/BitmapSource.h"

namespace velmor::graphics {

struct Bildstufe {
  std::int32_t Breite = 0;
  std::int32_t Hoehe = 0;
  // Vormultiplizierte Pixelwörter, zeilenweise; für Stufe 0 die des Bilds.
  const std::uint32_t* Pixel = nullptr;
  std::vector<std::uint32_t> Eigene;
};

class Bildstufen {
 public:
  explicit Bildstufen(const BitmapSource& bild);
  static std::shared_ptr<Bildstufen> Fuer(const std::shared_ptr<const BitmapSource>& bild);

  int Anzahl() const noexcept { return anzahl_; }
  // k wird auf die vorhandenen Stufen begrenzt.
  const Bildstufe& Hole(int k);
  static std::unique_ptr<Bildstufe> Halbiere(const Bildstufe& stufe);
  static int Stufenzahl(std::int32_t breite, std::int32_t hoehe) noexcept;

 private:
  int anzahl_;
  std::unique_ptr<std::atomic<const Bildstufe*>[]> fertig_;
  std::mutex lock_;
  std::vector<std::unique_ptr<Bildstufe>> besitz_;
};

}  // namespace velmor::graphics

#pragma once

// Eine Fläche aus Pixelwörtern (Alpha in Bit 24-31, dann Rot, Grün, Blau, vormultipliziert),
// zeilenweise von oben, und ein ganzzahliges Pixelrechteck: das, worin der Rasterisierer malt und
// die Hosts fertige Pixel auf den Bildschirm kopieren.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "graphics/Color.h"

namespace velmor::graphics {

struct PixelRechteck {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  std::int32_t Breite = 0;
  std::int32_t Hoehe = 0;

  std::int32_t Rechts() const noexcept { return X + Breite; }
  std::int32_t Unten() const noexcept { return Y + Hoehe; }
  bool IstLeer() const noexcept { return Breite <= 0 || Hoehe <= 0; }
  // Ohne Fläche (0, 0, 0, 0).
  static PixelRechteck Schnitt(const PixelRechteck& a, const PixelRechteck& b) noexcept;
  // Das kleinste Rechteck um beide; beide sollen Fläche haben.
  static PixelRechteck Umfassend(const PixelRechteck& a, const PixelRechteck& b) noexcept;

  friend bool operator==(const PixelRechteck&, const PixelRechteck&) noexcept = default;
};

std::string Druckform(const PixelRechteck& wert);
inline std::ostream& operator<<(std::ostream& aus, const PixelRechteck& w) {
  return aus << Druckform(w);
}

class PixelFlaeche {
 public:
  // 15360 × 8640, wie das grösste Bild.
  static constexpr std::int64_t kMaxPixel = 132710400;

  PixelFlaeche(std::int32_t breite, std::int32_t hoehe);

  std::int32_t Breite() const noexcept { return breite_; }
  std::int32_t Hoehe() const noexcept { return hoehe_; }
  std::vector<std::uint32_t>& Pixel() noexcept { return pixel_; }
  const std::vector<std::uint32_t>& Pixel() const noexcept { return pixel_; }
  std::uint32_t& operator()(std::int32_t x, std::int32_t y) noexcept {
    return pixel_[std::size_t(y) * std::size_t(breite_) + std::size_t(x)];
  }
  std::uint32_t operator()(std::int32_t x, std::int32_t y) const noexcept {
    return pixel_[std::size_t(y) * std::size_t(breite_) + std::size_t(x)];
  }
  PixelRechteck Gesamt() const noexcept { return PixelRechteck{0, 0, breite_, hoehe_}; }

  static std::uint32_t Vormultipliziert(Color farbe) noexcept;

 private:
  std::int32_t breite_, hoehe_;
  std::vector<std::uint32_t> pixel_;
};

}  // namespace velmor::graphics

#pragma once

// Zeiger über einem Fenster: eine der Standardarten oder ein eigenes Bild mit heissem Punkt.
// Cursor sind unveränderlich und werden geteilt; Cursors hält je Standardart einen und die drei
// Ziehzeiger, einmal gebaut und von jedem Thread lesbar.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "graphics/BitmapSource.h"

namespace velmor::ui {

enum class CursorArt : std::uint8_t {
  Arrow = 0,
  IBeam = 1,
  Hand = 2,
  Wait = 3,
  AppStarting = 4,
  Cross = 5,
  Help = 6,
  No = 7,
  SizeAll = 8,
  SizeNS = 9,
  SizeWE = 10,
  SizeNESW = 11,
  SizeNWSE = 12,
  None = 13,
};

class Cursor {
 public:
  static constexpr std::int32_t kMaxSeite = 256;

  explicit Cursor(CursorArt art) noexcept : art_(art) {}
  // Ein Bild mit 1 bis 256 Pixeln je Seite; der heisse Punkt wird ins Bild geklemmt.
  static std::shared_ptr<const Cursor> AusBild(std::shared_ptr<const graphics::BitmapSource> bild,
                                               std::int32_t x, std::int32_t y);

  const std::shared_ptr<const graphics::BitmapSource>& Bild() const noexcept { return bild_; }
  std::int32_t HotspotX() const noexcept { return x_; }
  std::int32_t HotspotY() const noexcept { return y_; }
  CursorArt Art() const noexcept { return art_; }
  std::string ToString() const;

 private:
  std::shared_ptr<const graphics::BitmapSource> bild_;
  std::int32_t x_ = 0;
  std::int32_t y_ = 0;
  CursorArt art_ = CursorArt::Arrow;
};

using CursorRef = std::shared_ptr<const Cursor>;

class Cursors {
 public:
  Cursors() = delete;
  static const CursorRef& Von(CursorArt art);
  static const CursorRef& Arrow() { return Von(CursorArt::Arrow); }
  static const CursorRef& ZiehenVerschieben();
  static const CursorRef& ZiehenKopieren();
  static const CursorRef& ZiehenVerknuepfen();
};

// Die Bilder der Ziehzeiger: ein Pfeil, darunter rechts ein Kästchen; gestrichelt zum
// Verschieben, mit Plus zum Kopieren, mit Pfeil zum Verknüpfen.
class Ziehzeiger {
 public:
  enum class Art : std::uint8_t { Verschieben, Kopieren, Verknuepfen };
  static constexpr std::int32_t kSeite = 32;
  static std::array<std::uint32_t, kSeite * kSeite> Pixel(Art art);
};

}  // namespace velmor::ui

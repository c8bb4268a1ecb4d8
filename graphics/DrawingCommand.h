#pragma once

// Ein Befehl einer Zeichenliste: ein flacher Wert, der alle Felder jeder Art trägt; was eine Art
// nicht braucht, hält seinen Vorgabewert (leer, Einheit, 1, 0). Objekte werden geteilt und nach
// Identität verglichen, die Maske nach ihrem Inhalt, Zahlen nach Wert mit NaN gleich NaN.

#include <cstdint>
#include <limits>
#include <memory>
#include <ostream>

#include "graphics/BitmapSource.h"
#include "graphics/Brush.h"
#include "graphics/GlyphRun.h"
#include "graphics/Matrix.h"
#include "graphics/PathGeometry.h"
#include "graphics/Pen.h"

namespace velmor::graphics {

class DrawingList;

enum class DrawingCommandKind : std::uint8_t {
  DrawGeometry = 0,
  PushTransform = 1,
  PushClip = 2,
  PushOpacity = 3,
  Pop = 4,
  DrawGlyphRun = 5,
  DrawImage = 6,
  PushBlendMode = 7,
  PushOpacityMask = 8,
};

enum class BitmapScalingMode : std::uint8_t {
  Unspecified = 0,
  NearestNeighbor = 1,
  Linear = 2,
  HighQuality = 3
};

enum class BlendMode : std::uint8_t {
  Normal = 0,
  Multiply = 1,
  Screen = 2,
  Overlay = 3,
  Darken = 4,
  Lighten = 5,
  ColorDodge = 6,
  ColorBurn = 7,
  HardLight = 8,
  SoftLight = 9,
  Difference = 10,
  Exclusion = 11,
  Hue = 12,
  Saturation = 13,
  Color = 14,
  Luminosity = 15,
};

enum class OpacityMaskKind : std::int32_t { Alpha = 0, Luminosity = 1 };

// Alpha: das Alpha der Maskenzeichnung ist die Maske; Luminosity: ihre Helligkeit.
struct OpacityMask {
  std::shared_ptr<DrawingList> Drawing;
  OpacityMaskKind Kind = OpacityMaskKind::Alpha;

  friend bool operator==(const OpacityMask&, const OpacityMask&) noexcept = default;
};

struct DrawingCommand {
  DrawingCommandKind Kind = DrawingCommandKind::DrawGeometry;
  std::shared_ptr<PathGeometry> Geometry;
  std::shared_ptr<graphics::Brush> Brush;
  std::shared_ptr<graphics::Pen> Pen;
  graphics::Matrix Transform = graphics::Matrix::Identity();
  double Opacity = 1;
  std::shared_ptr<graphics::GlyphRun> GlyphRun;
  std::shared_ptr<ImageSource> Image;
  BitmapScalingMode Scaling = BitmapScalingMode::Unspecified;
  BlendMode Blend = BlendMode::Normal;
  std::shared_ptr<OpacityMask> Mask;
  // Nur DrawGlyphRun: was der Lauf beim Aufnehmen höchstens bemalte, in den Koordinaten des
  // Befehls (Zeichengrenzen::Lauf); NaN, wo unbekannt, Breite −1 für nichts. Abgeleitet, zählt
  // nicht zur Gleichheit. Ein wiederverwendbarer Lauf ändert sich nach der Aufnahme nicht mehr.
  Rect Grenzen{std::numeric_limits<double>::quiet_NaN(), 0, 0, 0};

  friend bool operator==(const DrawingCommand& a, const DrawingCommand& b) noexcept;
};

std::ostream& operator<<(std::ostream& aus, const DrawingCommand& befehl);

}  // namespace velmor::graphics

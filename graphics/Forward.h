/*
 * Names the drawing types without their definitions, which is enough for pointers, references and
 * function signatures, but not for members by value.
 */
#pragma once

// Vorwärtsdeklarationen des Zeichenmodells, damit Köpfe anderer Bibliotheken leicht bleiben.

#include <cstdint>

namespace velmor::graphics {

struct Color;
struct HsvColor;
struct Point;
struct Size;
struct Rect;
struct Matrix;

class Brush;
class SolidColorBrush;
class GradientBrush;
class LinearGradientBrush;
class RadialGradientBrush;
class MeshGradientBrush;
struct GradientStop;
struct MeshTriangle;
class Pen;
class ImageSource;
class BitmapSource;

// The underlying type stands here because it must match the definition; without it an enum class
// would default to int.
enum class PathVerb : std::uint8_t;
enum class FillRule : std::int32_t;
class PathGeometry;
class PathBuilder;

struct DrawingCommand;
class DrawingList;
class DrawingContext;
struct OpacityMask;
class GlyphRun;
class IGlyphTypeface;
struct Farbebene;
struct Farbbild;

class Werteliste;
class IWertelistenBeobachter;
class PointCollection;
class DoubleCollection;

}  // namespace velmor::graphics

/*
 * Defines small enumerations and colour-carrying mesh corners as plain values, each followed
 * directly by the macro that describes its members to generic code.
 */
#pragma once

// Kleine Werte der Seitenszenen: Linienenden, Linienstösse, Textdarstellung (die Werte des
// PDF-Operators Tr) und die Ecken der Gitterverläufe.

#include "documents/Satz.h"

#include <cstdint>

namespace velmor::documents {

enum class LineCap : std::uint8_t { Butt = 0, Round = 1, Square = 2 };
// Boost.Describe knows just the enumerators listed here, so a new one must be added in both
// places.
BOOST_DESCRIBE_ENUM(LineCap, Butt, Round, Square)

enum class LineJoin : std::uint8_t { Miter = 0, Round = 1, Bevel = 2 };
BOOST_DESCRIBE_ENUM(LineJoin, Miter, Round, Bevel)

enum class TextRenderMode : std::uint8_t {
  Fill = 0,
  Stroke = 1,
  FillStroke = 2,
  Invisible = 3,
  // The next four values repeat the first four plus clipping, four higher: FillStroke 2 becomes
  // FillStrokeClip 6, and Invisible 3 becomes Clip 7.
  FillClip = 4,
  StrokeClip = 5,
  FillStrokeClip = 6,
  Clip = 7,
};
BOOST_DESCRIBE_ENUM(TextRenderMode, Fill, Stroke, FillStroke, Invisible, FillClip, StrokeClip, FillStrokeClip,
                    Clip)

struct GitterPunkt {
  static constexpr std::string_view kSatzname = "GitterPunkt";
  double X = 0, Y = 0;
  std::uint8_t R = 0, G = 0, B = 0;
};
VELMOR_SATZ(GitterPunkt, X, Y, R, G, B)

struct GitterDreieck {
  static constexpr std::string_view kSatzname = "GitterDreieck";
  GitterPunkt A, B, C;
};
VELMOR_SATZ(GitterDreieck, A, B, C)

}  // namespace velmor::documents

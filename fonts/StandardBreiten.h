/*
 * Declares paired width arrays for six typefaces: 95 entries for codes 32 to 126 and 128 entries
 * for codes 128 to 255.
 */
#pragma once

// Die erzeugten Breitentabellen der Standardschriften (tools/schriften/erzeuge-standardbreiten.py);
// nur Standard14Fonts liest sie.

#include <cstdint>

namespace velmor::fonts::standardbreiten {

// Without extern, const arrays at namespace scope would have internal linkage and could not refer
// to definitions elsewhere.
extern const std::int16_t kHelveticaAscii[95], kHelveticaWinAnsi[128];
extern const std::int16_t kHelveticaBoldAscii[95], kHelveticaBoldWinAnsi[128];
extern const std::int16_t kTimesRomanAscii[95], kTimesRomanWinAnsi[128];
extern const std::int16_t kTimesBoldAscii[95], kTimesBoldWinAnsi[128];
extern const std::int16_t kTimesItalicAscii[95], kTimesItalicWinAnsi[128];
extern const std::int16_t kTimesBoldItalicAscii[95], kTimesBoldItalicWinAnsi[128];

}  // namespace velmor::fonts::standardbreiten

#pragma once

// Formt die Codepunkte eines Absatzes in einer Schrift zu Glyphen in sichtbarer Reihenfolge (links
// nach rechts gezeichnet): Ebenen des bidirektionalen Algorithmus, Läufe einer Ebene, darin
// Skriptläufe (auf ungeraden Ebenen mit den Spiegelbildern gespiegelter Zeichen), je Skriptlauf der passende
// Weg (der allgemeine mit GSUB und GPOS, der hebräische und die Former für Arabisch, Devanagari, die
// brahmischen Schriften und Thai), Cluster je Glyphe, umgedrehte Läufe von rechts nach links und die Läufe in
// sichtbarer Folge. Ohne Zustand, aus jedem Thread rufbar; die Maschinen kommen aus dem MotorSpeicher des
// Threads.

#include <cstdint>
#include <span>
#include <vector>

#include "text/Script.h"
#include "text/ShapedGlyph.h"

namespace velmor::fonts {
class TrueTypeFont;
}

namespace velmor::text {

class TextShaper {
 public:
  // paragraphLevel 0 oder 1 setzt die Absatzebene, jeder andere Wert nimmt sie aus dem Text; mit
  // features wendet der allgemeine Weg die OpenType-Merkmale an. ArgumentNullFehler "font".
  static std::vector<ShapedGlyph> ShapeVisual(std::span<const std::int32_t> codepoints,
                                              const fonts::TrueTypeFont* font, int paragraphLevel,
                                              bool features);
  // Wie oben; verbraucht bekommt, was der Absatz von seinem Budget an Versuchen verbrauchte.
  static std::vector<ShapedGlyph> ShapeVisual(std::span<const std::int32_t> codepoints,
                                              const fonts::TrueTypeFont* font, int paragraphLevel,
                                              bool features, std::int64_t* verbraucht);
  // Wahr, wenn der Absatz nach seinem Inhalt von rechts nach links läuft.
  static bool ResolveParagraphBaseDirection(std::span<const std::int32_t> codepoints);

  // Die sichtbare Reihenfolge der Läufe nach ihren Ebenen (Regel L2 auf ganze Läufe).
  static std::vector<int> ReorderRuns(std::span<const int> levels);
  // U+200D oder eine Marke (Mn, Mc, Me).
  static bool IsCombining(std::int32_t codepoint) noexcept;
  static bool IsInvisibleFormatControl(std::int32_t codepoint) noexcept;
  // Ein Zeichen, das ohne eigene Darstellung bleibt (Default_Ignorable_Code_Point ohne die
  // Hangul-Füller): es formt mit, zeichnet aber nichts und rückt nicht vor.
  static bool IsDefaultIgnorable(std::int32_t codepoint) noexcept;
  // Das Spiegelbild eines Zeichens (Bidi_Mirroring_Glyph), sonst das Zeichen selbst.
  static std::int32_t Spiegelbild(std::int32_t codepoint) noexcept;
  // Dasselbe über die Suche in der Tabelle allein (Spiegelbild verwirft die ersten zwei Ebenen
  // vorher über ein Bitfeld der gespiegelten Zeichen).
  static std::int32_t SpiegelbildGesucht(std::int32_t codepoint) noexcept;
  // Wahr, wenn der bidirektionale Algorithmus jedem Codepunkt Ebene 0 gäbe, ohne ihn zu rechnen:
  // keine Zeichen der Klassen R, AL, AN und keine Steuerzeichen, und die Ebene ist nicht 1.
  static bool OhneRechtsNachLinks(std::int32_t codepoint) noexcept;
  static bool NurLinksNachRechts(std::span<const std::int32_t> codepoints, int paragraphLevel) noexcept;

  enum class Weg { Allgemein, Hebraeisch, Arabisch, Devanagari, Brahmisch, Thai };
  // Der Weg eines Skriptlaufs; Arabisch und Hebräisch nur von rechts nach links.
  static Weg WaehleWeg(Script skript, bool rightToLeft) noexcept;
};

}  // namespace velmor::text

#pragma once

// Thai: SARA AM wird NIKHAHIT und SARA AA, die Marken über und unter der Zeile bekommen keinen
// Vorschub und stehen auf ihrer Basis, nach den "mark"-Ankern der Schrift. Ohne Anker für das Paar
// bleibt eine Marke, wo die Schrift sie zeichnet; mittig über oder unter den Rahmen der Basis kommt
// sie nur, wenn die Schrift gar keine Anker hat oder ihr Umriss dort auf dem der Basis läge. Ohne GSUB. Ein
// Former wird je Lauf gebaut und liest Anker und Umrisse dabei neu.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "fonts/GlyphBoundsReader.h"
#include "text/MarkPositioning.h"
#include "text/ShapedGlyph.h"

namespace velmor::text {

class ThaiShaper {
 public:
  static std::unique_ptr<ThaiShaper> For(const fonts::TrueTypeFont& font);

  // Glyphen in logischer Folge; tracking (oder nullptr) bekommt je Glyphe den Index ihres
  // Codepunkts, beide Stücke von SARA AM den der SARA AM.
  std::vector<ShapedGlyph> ShapePositionedTracked(std::span<const std::int32_t> codepoints,
                                                  std::vector<int>* tracking) const;

  // Die Höhen der Rückfallregel über und unter einer Basis.
  int AboveOffset(int baseGlyph) const;
  int BelowOffset(int baseGlyph) const;

  static bool IsAboveMark(std::int32_t cp) noexcept {
    return cp == 0x0E31 || (cp >= 0x0E34 && cp <= 0x0E37) || (cp >= 0x0E47 && cp <= 0x0E4E);
  }
  static bool IsBelowMark(std::int32_t cp) noexcept { return cp >= 0x0E38 && cp <= 0x0E3A; }
  bool HatAnker() const noexcept { return marken_ != nullptr; }

 private:
  ThaiShaper(const fonts::TrueTypeFont& font, fonts::GlyphBoundsReader umrisse)
      : font_(font), umrisse_(std::move(umrisse)) {}
  int Abstand() const noexcept;
  // Der Rahmen, wenn er Höhe hat.
  bool Rahmen(int glyph, fonts::GlyphBounds& rahmen) const;
  // Wahr, wenn der Rahmen der Marke (um abstand nach rechts, an ihrer Stiftstelle) wenigstens zur
  // Hälfte im Rahmen der Basis liegt.
  bool Ueberdeckt(int baseGlyph, int markGlyph, std::int64_t abstand) const;

  const fonts::TrueTypeFont& font_;
  fonts::GlyphBoundsReader umrisse_;
  std::unique_ptr<MarkPositioning> marken_;
};

}  // namespace velmor::text

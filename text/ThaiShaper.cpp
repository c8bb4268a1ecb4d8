#include "text/ThaiShaper.h"

#include <algorithm>

#include "fonts/TrueTypeFont.h"

namespace velmor::text {

namespace {

constexpr std::int32_t kSaraAm = 0x0E33, kNikhahit = 0x0E4D, kSaraAa = 0x0E32;

}  // namespace

std::unique_ptr<ThaiShaper> ThaiShaper::For(const fonts::TrueTypeFont& font) {
  // Der Leser hält die Schrift nicht: der Former lebt nur während eines Laufs, die Schrift länger.
  std::shared_ptr<const fonts::TrueTypeFont> ohneBesitz(std::shared_ptr<const fonts::TrueTypeFont>{}, &font);
  std::unique_ptr<ThaiShaper> s(
      new ThaiShaper(font, fonts::GlyphBoundsReader::Create(std::move(ohneBesitz))));
  s->marken_ = MarkPositioning::Build(font);
  return s;
}

int ThaiShaper::Abstand() const noexcept {
  return std::max(1, font_.UnitsPerEm() / 20);
}

bool ThaiShaper::Rahmen(int glyph, fonts::GlyphBounds& rahmen) const {
  return umrisse_.TryGetBounds(glyph, rahmen) && rahmen.YMin < rahmen.YMax;
}

bool ThaiShaper::Ueberdeckt(int baseGlyph, int markGlyph, std::int64_t abstand) const {
  fonts::GlyphBounds basis, marke;
  if (!Rahmen(baseGlyph, basis) || !Rahmen(markGlyph, marke) || basis.XMin >= basis.XMax ||
      marke.XMin >= marke.XMax)
    return false;
  // Rahmen sind grob (Oberlängen, Schwünge): als Überdeckung zählt erst die halbe Fläche der Marke.
  const std::int64_t links = std::max<std::int64_t>(marke.XMin + abstand, basis.XMin),
                     rechts = std::min<std::int64_t>(marke.XMax + abstand, basis.XMax);
  const std::int64_t unten = std::max(marke.YMin, basis.YMin), oben = std::min(marke.YMax, basis.YMax);
  if (links >= rechts || unten >= oben)
    return false;
  const std::int64_t flaeche = std::int64_t(marke.XMax - marke.XMin) * (marke.YMax - marke.YMin);
  return 2 * (rechts - links) * (oben - unten) >= flaeche;
}

int ThaiShaper::AboveOffset(int baseGlyph) const {
  fonts::GlyphBounds r;
  return (Rahmen(baseGlyph, r) ? r.YMax : font_.Ascender()) + Abstand();
}

int ThaiShaper::BelowOffset(int baseGlyph) const {
  fonts::GlyphBounds r;
  const int unten = Rahmen(baseGlyph, r) ? r.YMin : 0;
  return std::max(font_.Descender(), unten - Abstand());
}

std::vector<ShapedGlyph> ThaiShaper::ShapePositionedTracked(std::span<const std::int32_t> codepoints,
                                                            std::vector<int>* tracking) const {
  std::vector<std::int32_t> zeichen;
  zeichen.reserve(codepoints.size() + 4);
  for (std::size_t i = 0; i < codepoints.size(); ++i) {
    const bool saraAm = codepoints[i] == kSaraAm;
    zeichen.push_back(saraAm ? kNikhahit : codepoints[i]);
    if (saraAm)
      zeichen.push_back(kSaraAa);
    if (tracking)
      tracking->insert(tracking->end(), saraAm ? 2 : 1, static_cast<int>(i));
  }
  std::vector<ShapedGlyph> records;
  records.reserve(zeichen.size());
  for (std::int32_t cp : zeichen) {
    const int g = font_.GidForCodepoint(static_cast<std::uint32_t>(cp));
    records.push_back(
        ShapedGlyph{g, IsAboveMark(cp) || IsBelowMark(cp) ? 0 : font_.AdvanceWidth(g), 0, 0, 0});
  }
  int basis = -1;
  // Die Vorschübe von der Basis bis vor die laufende Stelle, mitgeführt: eine lange Markenkette
  // kostet so nicht quadratisch.
  std::int64_t seitBasis = 0;
  for (std::size_t i = 0; i < zeichen.size(); seitBasis += records[i].XAdvance, ++i) {
    const bool oben = IsAboveMark(zeichen[i]);
    if (!oben && !IsBelowMark(zeichen[i])) {
      basis = static_cast<int>(i);
      seitBasis = 0;
      continue;
    }
    if (basis < 0)
      continue;
    const int b = records[static_cast<std::size_t>(basis)].Glyph;
    ShapedGlyph& m = records[i];
    int dx = 0, dy = 0;
    if (marken_ && marken_->TryOffset(b, m.Glyph, dx, dy)) {
      // Der Versatz zählt von der Stiftstelle der Marke: zurück über die Basis und die Marken
      // dazwischen.
      m.XOffset = static_cast<std::int32_t>(dx - seitBasis);
      m.YOffset = dy;
    } else if (!marken_ || Ueberdeckt(b, m.Glyph, seitBasis)) {
      // Ohne Markenanker in der Schrift, oder wo die Marke, wie die Schrift sie zeichnet, auf der
      // Basis läge: mittig über oder unter deren Rahmen. Sonst bleibt sie, wo die Schrift sie
      // gezeichnet hat (die TLWG-Schriften versetzen die Umrisse ihrer Marken selbst).
      m.XOffset = -(records[static_cast<std::size_t>(basis)].XAdvance / 2) - font_.AdvanceWidth(m.Glyph) / 2;
      m.YOffset = oben ? AboveOffset(b) : BelowOffset(b);
    }
  }
  return records;
}

}  // namespace velmor::text

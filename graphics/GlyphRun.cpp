/*
 * Holds glyph ids and their positions as two parallel fields, with typeface, size and origin
 * beside them. Both ways of filling a run pass through Pruefe first, so a filled run has a
 * typeface, a positive finite size and one position per glyph. A run built with a capacity starts
 * empty and can be refilled by Setze, whose fields may be longer than anzahl_; the accessors show
 * only the used part.
 */
#include "graphics/GlyphRun.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Fehler.h"
#include "graphics/Zahltext.h"

namespace velmor::graphics {

namespace {

class LeereSchrift final : public IGlyphTypeface {
 public:
  std::int32_t UnitsPerEm() override { return 1000; }
  bool TryGetGlyphOutline(std::uint32_t, std::shared_ptr<PathGeometry>& umriss) override {
    // Clears the output as well, so that a caller reusing its variable does not keep the previous
    // glyph's outline.
    umriss.reset();
    return false;
  }
  bool TryGetFarbebenen(std::uint32_t, std::vector<Farbebene>& ebenen) override {
    ebenen.clear();
    return false;
  }
};

}  // namespace

const std::shared_ptr<IGlyphTypeface>& GlyphRun::OhneUmrisse() {
  // One shared instance, so the typeface can be recognised by comparing pointers, as Glyphencache
  // does.
  static const std::shared_ptr<IGlyphTypeface> schrift = std::make_shared<LeereSchrift>();
  return schrift;
}

void GlyphRun::Pruefe(const IGlyphTypeface* typeface, std::size_t ids, std::size_t positionen,
                      double emSize) {
  if (!typeface)
    throw base::ArgumentNullFehler("typeface");
  if (!std::isfinite(emSize) || !(emSize > 0))
    throw base::ArgumentBereichFehler("Die Em-Grösse muss endlich und grösser als 0 sein.", "emSize",
                                      Zahltext(emSize));
  if (ids != positionen)
    throw base::ArgumentFehler("Je Glyphe ist genau eine Position nötig.", "positions");
  // This limit also keeps the later conversion of the count to int32 in range.
  if (ids > std::size_t(kMaxKapazitaet))
    throw base::ArgumentBereichFehler("glyphIds", std::to_string(ids));
}

GlyphRun::GlyphRun(std::shared_ptr<IGlyphTypeface> typeface, std::span<const std::uint32_t> glyphIds,
                   std::span<const Point> positions, double emSize, double originX, double originY,
                   std::shared_ptr<const std::vector<std::string>> texte) {
  // Checks through the raw pointer before typeface is moved into the member.
  Pruefe(typeface.get(), glyphIds.size(), positions.size(), emSize);
  if (texte && texte->size() != glyphIds.size())
    throw base::ArgumentFehler("Je Glyphe ist genau ein Text nötig.", "texte");
  texte_ = std::move(texte);
  schrift_ = std::move(typeface);
  ids_.assign(glyphIds.begin(), glyphIds.end());
  positionen_.assign(positions.begin(), positions.end());
  emSize_ = emSize, originX_ = originX, originY_ = originY;
  anzahl_ = std::int32_t(glyphIds.size());
}

// The placeholder typeface means that Typeface() has an object to return even before the first
// Setze.
GlyphRun::GlyphRun(std::int32_t kapazitaet) : schrift_(OhneUmrisse()), wiederverwendbar_(true) {
  if (kapazitaet < 0)
    throw base::ArgumentBereichFehler("kapazitaet", std::to_string(kapazitaet));
  ids_.resize(std::size_t(kapazitaet));
  positionen_.resize(std::size_t(kapazitaet));
}

void GlyphRun::Setze(std::shared_ptr<IGlyphTypeface> typeface, std::span<const std::uint32_t> glyphIds,
                     std::span<const Point> positions, double emSize, double originX, double originY) {
  if (!wiederverwendbar_)
    throw base::UngueltigeOperationFehler("Ein öffentlich erzeugter GlyphRun ist unveränderlich.");
  // Runs before any member changes, so rejected arguments leave the previous content intact.
  Pruefe(typeface.get(), glyphIds.size(), positions.size(), emSize);
  const std::size_t n = glyphIds.size();
  if (ids_.size() < n) {
    // At least doubles: a capacity of 10 that needs 11 becomes 20. The sum is done in 64 bits so
    // that doubling cannot overflow before the cap applies.
    const auto laenge = std::size_t(std::min<std::int64_t>(
        std::max<std::int64_t>(std::int64_t(n), 2 * std::int64_t(ids_.size())), kMaxKapazitaet));
    // Fresh fields instead of resize, because the old entries are about to be overwritten and need
    // no copying.
    ids_ = std::vector<std::uint32_t>(laenge);
    positionen_ = std::vector<Point>(laenge);
  }
  std::copy(glyphIds.begin(), glyphIds.end(), ids_.begin());
  std::copy(positions.begin(), positions.end(), positionen_.begin());
  anzahl_ = std::int32_t(n);
  // The texts belonged to the previous glyphs and would no longer match the new count.
  texte_ = nullptr;
  schrift_ = std::move(typeface);
  emSize_ = emSize, originX_ = originX, originY_ = originY;
}

}  // namespace velmor::graphics

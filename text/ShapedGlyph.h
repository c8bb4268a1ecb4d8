#pragma once

// Eine geformte Glyphe. Stiftmodell: die Glyphe i steht bei x = Stift + XOffset und y = Grundlinie
// + YOffset (y nach oben), danach rückt der Stift um XAdvance; er beginnt bei 0. Alle Werte in
// Entwurfseinheiten der Schrift. Cluster ist der Index des ersten Codepunkts des Clusters in der
// Folge, die geformt wurde.

#include <cstdint>
#include <ostream>

namespace velmor::text {

struct ShapedGlyph {
  std::int32_t Glyph = 0;
  std::int32_t XAdvance = 0;
  std::int32_t XOffset = 0;
  std::int32_t YOffset = 0;
  std::int32_t Cluster = 0;

  bool operator==(const ShapedGlyph&) const = default;
};

inline std::ostream& operator<<(std::ostream& aus, const ShapedGlyph& g) {
  return aus << "ShapedGlyph { Glyph = " << g.Glyph << ", XAdvance = " << g.XAdvance
             << ", XOffset = " << g.XOffset << ", YOffset = " << g.YOffset << ", Cluster = " << g.Cluster
             << " }";
}

}  // namespace velmor::text

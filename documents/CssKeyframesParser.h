#pragma once

// Der Rumpf eines "@keyframes"-Blocks: Gruppen "from, 50%, to { … }" ohne Verschachtelung,
// höchstens 1000 Schlüsselbilder (vor jeder Gruppe geprüft); eine Gruppe mit einer ungültigen
// Stelle fällt ganz weg, wichtige Deklarationen gelten in Schlüsselbildern nicht.

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "documents/CssStylesheet.h"

namespace velmor::documents {

class CssKeyframesParser {
 public:
  static constexpr std::size_t kMaxKeyframes = 1000;

  using DeclarationReader = std::function<std::vector<CssDeclaration>(std::string_view)>;

  static std::vector<CssKeyframe> ParseBody(std::string_view block, const DeclarationReader& leser);
  // "from" 0, "to" 1, "n%" mit n aus 0..100.
  static std::optional<double> TryParseOffset(std::string_view text);
};

}  // namespace velmor::documents

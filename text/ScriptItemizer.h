#pragma once

// Skript, Verbindungsart und indische Kategorien eines Codepunkts, und das Zerlegen einer
// Codepunktfolge in Läufe eines Skripts. Ein Klammerpaar bleibt im Skript seiner öffnenden Klammer.

#include <cstdint>
#include <ostream>
#include <span>
#include <vector>

#include "text/Script.h"

namespace velmor::text {

class ScriptTable {
 public:
  static Script Of(std::int64_t codepoint) noexcept;
};

// 0 U, 1 R, 2 L, 3 D, 4 C (verbindend), 5 T (durchlässig).
class JoiningTypeTable {
 public:
  static int Of(std::int64_t codepoint) noexcept;
};

// Die unteren sechs Bits: Silbenkategorie; darüber die Lagekategorie.
class IndicCategory {
 public:
  static std::uint16_t Raw(std::int64_t codepoint) noexcept;
};

std::ostream& operator<<(std::ostream& aus, Script skript);

struct ScriptRun {
  int Start = 0;
  int Length = 0;
  text::Script Script = Script::Unknown;

  bool operator==(const ScriptRun&) const = default;
};
std::ostream& operator<<(std::ostream& aus, const ScriptRun& lauf);

class ScriptItemizer {
 public:
  static std::vector<ScriptRun> Itemize(std::span<const std::int32_t> codepoints);
};

}  // namespace velmor::text

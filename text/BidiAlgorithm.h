#pragma once

// Der bidirektionale Algorithmus von Unicode (UAX #9) für einen Absatz: eingebettete Ebenen,
// Überschreibungen, Isolate und Klammerpaare. Ergebnis sind die Ebene jedes Codepunkts und die
// sichtbare Reihenfolge. Spiegelung und die Zeilenregeln L3 und L4 gehören nicht dazu; L1 gilt
// für den ganzen Absatz, da Zeilen hier nicht bekannt sind.

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace velmor::text {

enum class BidiClass : std::uint8_t {
  L = 0,
  R,
  AL,
  EN,
  ES,
  ET,
  AN,
  CS,
  NSM,
  BN,
  B,
  S,
  WS,
  ON,
  LRE,
  LRO,
  RLE,
  RLO,
  PDF,
  LRI,
  RLI,
  FSI,
  PDI
};

class BidiClassTable {
 public:
  // Außerhalb von 0 bis U+10FFFF: L.
  static BidiClass Of(std::int64_t codepoint) noexcept;
};

struct BidiResult {
  int ParagraphLevel = 0;
  std::vector<int> Levels;       // je Codepunkt, in logischer Reihenfolge
  std::vector<int> VisualOrder;  // Eintrag k: logischer Index des Codepunkts an sichtbarer Stelle k

  bool operator==(const BidiResult&) const = default;
};
std::ostream& operator<<(std::ostream& aus, const BidiResult& ergebnis);

class BidiAlgorithm {
 public:
  static constexpr int kTiefsteEbene = 125;
  static constexpr int kKlammerStapel = 64;

  // paragraphLevel 0 oder 1 wird übernommen; jeder andere Wert (üblich -1) bestimmt die Ebene aus
  // dem ersten starken Zeichen außerhalb von Isolaten.
  static BidiResult Resolve(std::span<const std::int32_t> codepoints, int paragraphLevel);
};

}  // namespace velmor::text

#pragma once

// Die Teile einer CFF2-Tabelle, die das Instanziieren braucht: Top DICT, Global Subrs,
// CharStrings, FDArray mit Private DICT und lokalen Subrs je Font DICT, FDSelect und der
// Variationsspeicher. Alle Stellen sind Byte-Offsets vom Anfang der Tabelle. Von den DICTs wird
// sonst nichts gelesen (keine Hinweise, keine Namen, keine FontMatrix); reelle Zahlen gelten als 0,
// blend in einem DICT bleibt ein gewöhnlicher Eintrag.

#include <cstdint>
#include <ostream>
#include <span>
#include <vector>

#include "fonts/Bytes.h"
#include "fonts/Cff2VarStore.h"

namespace velmor::fonts {

class Cff2Tables {
 public:
  // Ein Objekt eines INDEX.
  struct Range {
    std::int32_t Offset = 0;
    std::int32_t Length = 0;
    friend bool operator==(const Range&, const Range&) = default;
  };

  // Der Schlüssel eines Operators: ein Byte selbst, ein Operator hinter 12 als Escaped(zweites Byte).
  static constexpr std::int32_t Escaped(int zweites) noexcept { return 0x0C00 | (zweites & 0xFF); }

  struct DictEntry {
    std::int32_t Op = 0;
    std::vector<double> Operands;
    friend bool operator==(const DictEntry&, const DictEntry&) = default;
    friend std::ostream& operator<<(std::ostream& aus, const DictEntry& e);
  };

  std::vector<Range> CharStrings;
  std::vector<Range> GlobalSubrs;
  std::vector<std::vector<Range>> LocalSubrs;  // je Font DICT, in der Reihenfolge von FDArray
  std::vector<std::int32_t> FontDictPerGlyph;  // so lang wie CharStrings
  // Der vsindex, mit dem die Zeichenfolgen eines Font DICTs beginnen (Eintrag 22 seines Private
  // DICTs, sonst 0).
  std::vector<std::int32_t> DefaultVsIndex;
  Cff2VarStore VarStore;

  // Wirft FormatFehler ("CFF2: …") und ArgumentBereichFehler für Daten jenseits der Tabelle.
  static Cff2Tables Parse(ByteSpan table);

  static std::vector<DictEntry> ParseDict(ByteSpan bytes);
  static std::int32_t DictInt(std::span<const DictEntry> entries, std::int32_t key, std::int32_t fallback);
  struct Pair {
    bool Found = false;
    std::int32_t First = 0, Second = 0;
    friend bool operator==(const Pair&, const Pair&) = default;
  };
  static Pair DictPair(std::span<const DictEntry> entries, std::int32_t op);
  static std::vector<Range> ReadIndex32(ByteSpan table, std::int64_t position, std::int64_t& end);
  static std::vector<std::int32_t> ParseFdSelect(ByteSpan table, std::int64_t position,
                                                 std::size_t glyphCount);
};

}  // namespace velmor::fonts

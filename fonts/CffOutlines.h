#pragma once

// Die CFF-Seite des Umrisslesers: Aufbau aus der Tabelle "CFF " (Top DICT, CharStrings, globale
// und lokale Unterprogramme, für CID-geschlüsselte Schriften FDArray und FDSelect) und der
// Interpreter für Type-2-Zeichenfolgen, der Umrisse an einen Empfänger gibt und genaue Rahmen mit
// den Extrempunkten jeder Kurve sammelt. Die Koordinaten bleiben in Zeichenfolgen-Einheiten (die
// FontMatrix wird nicht angewandt). Die Tabelle wird nicht kopiert: der Leser lebt nur so lange
// wie die Schrift, die sein GlyphBoundsReader hält.

#include <cstdint>
#include <memory>
#include <vector>

#include "fonts/Bytes.h"
#include "fonts/IGlyphOutlineSink.h"
#include "fonts/TrueTypeFont.h"

namespace velmor::fonts {

class CffOutlines {
 public:
  static constexpr int kMaxUnterprogrammTiefe = 10;
  static constexpr int kMaxTokens = 100000;
  static constexpr int kMaxFontDicts = 256;

  struct Rahmen {
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  };

  // Ein Eintrag eines DICT: Operator 0..21 oder 1200 + zweites Byte.
  struct DictEntry {
    int Operator = 0;
    std::vector<double> Operands;
  };

  // Wirft FormatFehler ("CFF: …").
  static std::unique_ptr<const CffOutlines> Create(const TrueTypeFont& font);

  static std::vector<DictEntry> ParseDict(ByteSpan cff, std::int64_t anfang, std::int64_t ende);

  int CharStringCount() const noexcept { return static_cast<int>(charStrings_.size()); }
  bool IsCid() const noexcept { return cid_; }

  // Läuft die Zeichenfolge der Glyphe; true, wenn ein Punkt dazukam (dann gilt rahmen). Wirft
  // FormatFehler für kaputte Zeichenfolgen.
  bool Interpret(int glyph, IGlyphOutlineSink* sink, Rahmen& rahmen) const;

 private:
  struct Eintrag {
    std::int64_t offset = 0;
    std::int64_t laenge = 0;
  };
  struct Unterprogramme {
    std::vector<Eintrag> eintraege;
    int bias = 0;
  };
  class Lauf;

  std::vector<Eintrag> LiesIndex(std::int64_t pos, std::int64_t& ende) const;
  Unterprogramme LiesPrivat(const std::vector<DictEntry>& dict) const;
  static int Bias(std::size_t anzahl) noexcept;

  ByteSpan cff_;
  std::vector<Eintrag> charStrings_;
  Unterprogramme global_;
  Unterprogramme lokal_;
  std::vector<Unterprogramme> fdLokal_;
  std::vector<std::uint8_t> fdSelect_;
  bool cid_ = false;
};

}  // namespace velmor::fonts

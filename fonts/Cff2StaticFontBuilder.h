#pragma once

// Schreibt aus den Umrissen einer CFF2-Instanz eine statische OpenType-Schrift mit einer
// CFF-Tabelle (Version 1): ohne Hinweise, ganzzahlige Koordinaten, leeres Private DICT, Glyphnamen
// "g1", "g2", …; dazu acht Tabellen der Quelle unverändert (Metriken der Vorgabeinstanz). Eine
// Glyphe, deren Zahlen eine statische CFF nicht fassen kann, und mehr Glyphen, als ein charset
// benennen kann, lassen den Bau mit einem FormatFehler scheitern, statt falsche Umrisse zu schreiben.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fonts/Cff2Instancer.h"

namespace velmor::fonts {

class TrueTypeFont;

class Cff2StaticFontBuilder {
 public:
  Cff2StaticFontBuilder() = delete;

  // Die letzte Glyphe heisst mit SID 390 + Glyphnummer, und die muss unter 65536 bleiben.
  static constexpr std::size_t kMaxGlyphen = 65146;
  static constexpr const char* kKopierteTabellen[] = {"head", "hhea", "maxp", "hmtx",
                                                      "cmap", "name", "OS/2", "post"};

  // ArgumentNullFehler ohne Schrift.
  static std::vector<std::uint8_t> Build(const TrueTypeFont* font, const Cff2InstanceResult& result);

  static std::vector<std::uint8_t> BuildCff(std::span<const Cff2GlyphOutline> outlines,
                                            std::span<const int> widths, std::string_view name);
  static std::string SanitizeName(std::string_view name);
  static std::vector<std::uint8_t> BuildCharset(std::size_t glyphCount);
  static std::vector<std::uint8_t> BuildTopDict(std::int32_t charset, std::int32_t charStrings,
                                                std::int32_t privateOffset);
  static void WriteDictInt(std::vector<std::uint8_t>& out, std::int32_t value);
  static std::vector<std::uint8_t> EncodeCharString(const Cff2GlyphOutline& outline, int width);
  // floor(v + 0.5); FormatFehler für Werte, die keine CFF-Zahl sind.
  static std::int32_t Round(double value);
  // Type-2-Ganzzahl; FormatFehler ausserhalb von −32768 … 32767.
  static void EncodeNumber(std::vector<std::uint8_t>& out, std::int32_t value);
  static std::vector<std::uint8_t> EncodeIndex(std::span<const std::vector<std::uint8_t>> items);
  static void WriteOffset(std::vector<std::uint8_t>& out, std::uint32_t value, int offSize);
  static std::vector<std::uint8_t> BuildSfnt(
      std::span<const std::pair<std::string, std::vector<std::uint8_t>>> tables);
};

}  // namespace velmor::fonts

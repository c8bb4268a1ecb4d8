#pragma once

// Schneidet eine Schrift auf die Glyphen zurecht, die ein Dokument braucht, zum Einbetten in PDF:
// schliesst die benutzten Glyphen über zusammengesetzte Glyphen ab, nummeriert dicht neu, baut glyf,
// loca, hmtx und cmap neu, passt head, maxp, hhea und post an, lässt Tabellen weg, die auf alte
// Glyphnummern zeigen würden, und setzt die sfnt-Datei neu zusammen. Beschädigte Schriftdaten lassen
// das Zuschneiden nie scheitern: dann kommt die ganze Schrift mit der Abbildung auf sich selbst.
// Schriften mit CFF-Umrissen schneidet der CFF-Teiler zu, der die Glyphnummern behält.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "fonts/TrueTypeFont.h"

namespace velmor::fonts {

class TrueTypeSubsetter {
 public:
  TrueTypeSubsetter() = delete;

  // Höchstens so viele Teile einer zusammengesetzten Glyphe werden verfolgt und umgeschrieben.
  static constexpr int kMaxTeile = 64;

  struct SubsetResult {
    std::vector<std::uint8_t> FontBytes;
    std::map<int, int> GlyphMap;  // alte Glyphnummer → neue, für jede Glyphe des Abschlusses
  };

  // Keine Schrift ist ein ArgumentNullFehler („font“).
  static SubsetResult SubsetWithMap(const TrueTypeFont* font, std::span<const int> usedGlyphIds);
  static std::set<int> ComputeClosure(const TrueTypeFont& font, std::span<const int> usedGlyphIds);
  static std::map<int, int> Identity(const TrueTypeFont& font, std::span<const int> usedGlyphIds);
  static std::pair<std::vector<std::uint8_t>, std::map<int, int>> Rebuild(const TrueTypeFont& font,
                                                                          std::span<const int> usedGlyphIds);
  // Aus Codepunkt → neuer Glyphe. Passt die BMP-Teiltabelle nicht in ihre 16-Bit-Länge, werden
  // aufeinanderfolgende Codepunkte mit aufeinanderfolgenden Glyphen zusammengefasst; passt sie dann
  // noch nicht, steht die Teiltabelle des Formats 12 allein.
  static std::vector<std::uint8_t> BuildCmapTable(const std::map<std::uint32_t, int>& codepunkte);
  static std::vector<std::uint8_t> Reassemble(const TrueTypeFont& font, std::span<const std::uint8_t> glyf,
                                              std::span<const std::uint8_t> loca, int glyphCount,
                                              std::span<const std::uint8_t> hmtx,
                                              std::span<const std::uint8_t> cmap);
  static std::uint32_t Checksum(std::span<const std::uint8_t> bytes, std::size_t length);

  // Tabellen, die nie in einen Ausschnitt geschrieben werden.
  static bool IstLayoutTabelle(std::string_view tag) noexcept;
  static bool IstTabelleJeGlyphe(std::string_view tag) noexcept;
  // Weitere Tabellen, die nach Glyphnummern geordnet sind und nach dem Neunummerieren auf falsche
  // Glyphen zeigen würden.
  static bool ZeigtAufGlyphnummern(std::string_view tag) noexcept;
  // Schreibt die Teilnummern einer zusammengesetzten Glyphe durch die Abbildung um.
  static void RewriteCompositeComponentsIfAny(std::span<std::uint8_t> glyphe,
                                              const std::map<int, int>& abbildung);
};

}  // namespace velmor::fonts

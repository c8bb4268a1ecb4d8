#pragma once

// Eine gelesene sfnt-Schrift (TrueType- oder CFF-Umrisse). Beim Lesen entstehen nur das
// Tabellenverzeichnis, die Schlüsselfelder von head, hhea und maxp und die Zeichentabelle; alle
// anderen Tabellen bleiben in den Bytes und werden bei Bedarf über ihren Offset gelesen. WOFF- und
// WOFF2-Dateien werden vorher entpackt. Nach Parse wirft kein Mitglied mehr für kaputte Daten:
// Abfragen antworten mit 0, false, leer oder nichts. Alle Mitglieder lesen nur, die Schrift ist
// also aus mehreren Threads zugleich benutzbar.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fonts/Bytes.h"
#include "fonts/CharacterMap.h"
#include "fonts/GlyphComponent.h"

namespace velmor::fonts {

class GlyphKerning;

struct TableEntry {
  std::int32_t Offset = 0;
  std::int32_t Length = 0;
  bool operator==(const TableEntry&) const = default;
};

class TrueTypeFont {
 public:
  // Obergrenzen für feindliche Dateien.
  static constexpr int kMaxCmapCodepunkte = 0x40000;  // besucht je Teiltabelle
  static constexpr int kMaxKompositTeile = 64;

  // Kopiert die Bytes (oder deren entpackte Form).
  static std::shared_ptr<const TrueTypeFont> Parse(ByteSpan bytes);
  // Teilt den Puffer, ohne zu kopieren, wenn er kein WOFF ist.
  static std::shared_ptr<const TrueTypeFont> Parse(std::shared_ptr<const std::vector<std::uint8_t>> bytes);
  // Eine Schrift einer Sammlung an Ort und Stelle: ihr Kopf steht bei kopf, die Offsets ihrer Tabellen
  // zählen vom Anfang der Sammlung (so liefert Bytes() die ganze Sammlung). Die Prüfungen der Sammlung
  // hat der Aufrufer gemacht (TrueTypeCollection::ParseFont). Leer, wenn ein Lesen beim Öffnen seine
  // Tabelle verliesse: dann gilt die herausgelöste Datei.
  static std::shared_ptr<const TrueTypeFont> ParseInSammlung(
      std::shared_ptr<const std::vector<std::uint8_t>> datei, std::uint32_t kopf);

  ByteSpan Bytes() const noexcept { return bytes_; }
  // Die sfnt-Kennung aus dem Kopf der Schrift (0x00010000, "true", "OTTO").
  std::uint32_t SfntVersion() const noexcept { return sfntVersion_; }
  bool AusSammlung() const noexcept { return ausSammlung_; }
  // Die Schrift als eigene sfnt-Datei: eine Kopie ihrer Bytes, bei einer Schrift aus einer Sammlung
  // ihre Tabellen neu zusammengesetzt (Bytes() wäre dort die ganze Sammlung).
  std::vector<std::uint8_t> AlsEinzeldatei() const;
  const std::map<std::string, TableEntry>& Tables() const noexcept { return tabellen_; }
  // Eine Teiltabelle im Format 12 wird beim Öffnen nur geprüft und erst beim ersten Zugriff
  // eingetragen (einmal, auch bei Zugriffen aus mehreren Threads): ihr Eintragen kann nicht scheitern.
  const CharacterMap& Cmap() const noexcept {
    if (format12_ >= 0)
      TrageFormat12Ein();
    return *cmap_;
  }

  int UnitsPerEm() const noexcept { return unitsPerEm_; }
  int GlyphCount() const noexcept { return glyphCount_; }
  int NumberOfHMetrics() const noexcept { return numberOfHMetrics_; }
  int Ascender() const noexcept { return ascender_; }
  int Descender() const noexcept { return descender_; }
  int IndexToLocFormat() const noexcept { return indexToLocFormat_; }
  int XMin() const noexcept { return xMin_; }
  int YMin() const noexcept { return yMin_; }
  int XMax() const noexcept { return xMax_; }
  int YMax() const noexcept { return yMax_; }

  bool HasCffOutlines() const noexcept;
  bool IsCidKeyedCff() const noexcept;
  // Der Verzeichniseintrag; false mit (0, 0), wenn die Schrift die Tabelle nicht hat.
  bool TryGetTable(std::string_view tag, TableEntry& eintrag) const noexcept;

  int AdvanceWidth(int glyph) const noexcept;
  int LeftSideBearing(int glyph) const noexcept;
  int GidForCodepoint(std::uint32_t codepoint) const noexcept {
    return static_cast<int>(Cmap().Lookup(codepoint));
  }
  std::vector<int> GlyphIdsForText(std::u16string_view text) const;
  // Vorschübe mit Unterschneidung, auf size je em skaliert.
  double MeasureText(std::u16string_view text, double size) const;
  // Beim ersten Aufruf einmal gebaut, auch ein "keine" bleibt; danach nur gelesen.
  const GlyphKerning* Kerning() const;

  std::optional<std::string> FamilyName() const;
  std::optional<std::string> SubfamilyName() const;
  // Der beste nicht leere Eintrag der name-Tabelle, als UTF-8.
  std::optional<std::string> ReadNameRecord(int nameId) const;

  bool TryGlyphLocation(int glyph, std::int64_t& offset, std::int64_t& length) const noexcept;
  std::vector<GlyphComponent> CompositeParts(int glyph) const;
  std::vector<int> CompositeComponents(int glyph) const;

  // Wird beim Zerstören jeder Schrift gerufen: Zwischenspeicher höherer Schichten, die Schriften
  // nur schwach halten (die Formungsmaschinen je Thread), räumen damit ihre Einträge ab.
  using Abschied = void (*)(const TrueTypeFont* font) noexcept;
  static void SetzeAbschied(Abschied abschied) noexcept;
  ~TrueTypeFont();
  TrueTypeFont(const TrueTypeFont&) = delete;
  TrueTypeFont& operator=(const TrueTypeFont&) = delete;

  // Gelesene Werte; werfen FormatFehler "sfnt: Lesezugriff jenseits der Datei.".
  int U16(std::int64_t pos) const;
  int S16(std::int64_t pos) const;
  std::int32_t U32(std::int64_t pos) const;
  double F2Dot14(std::int64_t pos) const { return S16(pos) / 16384.0; }

 private:
  TrueTypeFont() = default;
  void Lies(std::int64_t kopf = 0);
  void BuildCmap(std::int64_t cmapOffset);
  bool Innen(std::int64_t pos, std::int64_t n, bool vorEnde = false) noexcept;
  void ParseFormat0(std::int64_t p);
  void ParseFormat2(std::int64_t p);
  void ParseFormat4(std::int64_t p);
  void ParseFormat6(std::int64_t p);
  void ParseFormat12(std::int64_t p);
  void TrageFormat12Ein() const noexcept;
  std::optional<std::string> ReadNameRecordOderWirf(int nameId) const;
  bool LocaEintrag(std::int64_t loca, int i, std::int64_t& wert) const noexcept;

  std::shared_ptr<const std::vector<std::uint8_t>> besitz_;
  ByteSpan bytes_;
  std::map<std::string, TableEntry> tabellen_;
  std::unique_ptr<CharacterMap> cmap_ = std::make_unique<CharacterMap>();
  std::int64_t format12_ = -1;  // die noch nicht eingetragene Teiltabelle
  mutable std::once_flag format12Einmal_;
  int unitsPerEm_ = 0;
  int glyphCount_ = 0;
  int numberOfHMetrics_ = 0;
  int ascender_ = 0;
  int descender_ = 0;
  int indexToLocFormat_ = 0;
  int xMin_ = 0, yMin_ = 0, xMax_ = 0, yMax_ = 0;
  // Die Tabellen jeder Glyphenabfrage, einmal nachgeschlagen.
  std::optional<TableEntry> glyf_, loca_, hmtx_;
  // Beim Öffnen an Ort und Stelle: ob ein Lesen der Zeichentabelle ihre Grenzen verliess.
  bool inSammlung_ = false, grenzeVerletzt_ = false;
  bool ausSammlung_ = false;
  std::uint32_t sfntVersion_ = 0;
  mutable std::once_flag kerningEinmal_;
  mutable std::shared_ptr<const GlyphKerning> kerning_;
};

}  // namespace velmor::fonts

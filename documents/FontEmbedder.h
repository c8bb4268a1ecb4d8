#pragma once

// Schriften für PDF: aus einer gelesenen Schrift und den Glyphen, die ein Dokument braucht, die fünf
// Objekte einer zusammengesetzten Schrift (Type0 mit Identity-H, die CID-Schrift, ihr Deskriptor,
// das Schriftprogramm und die ToUnicode-Tabelle). TrueType- und OpenType-Schriften werden auf die
// benutzten Glyphen zugeschnitten, CID-geschlüsselte CFF-Schriften vom CFF-Teiler; scheitert das
// Zuschneiden, kommt die ganze Schrift hinein. Die Glyphenabbildung sagt dem Dokumentschreiber,
// welchen Code der Inhalt einer Seite für jede Glyphe der ursprünglichen Schrift zeigen muss.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "documents/PdfObjekte.h"
#include "fonts/TrueTypeFont.h"

namespace velmor::documents {

// Glyphe → der Text, für den sie steht (UTF-8).
using GlyphTexte = std::map<std::int32_t, std::string>;
using PdfObjektListe = std::vector<std::pair<PdfObjectId, std::shared_ptr<PdfObject>>>;

struct EmbeddedFontResult {
  PdfReference Type0Reference{PdfObjectId{}};
  PdfObjektListe Objects;  // Type0, CID-Schrift, Deskriptor, Programm, ToUnicode
  std::int32_t NextObjectNumber = 0;
  std::shared_ptr<const fonts::TrueTypeFont> SubsetProgram;
  std::map<std::int32_t, std::int32_t> GlyphMap;

  friend bool operator==(const EmbeddedFontResult& a, const EmbeddedFontResult& b) noexcept {
    return a.Type0Reference.Id == b.Type0Reference.Id && a.Objects == b.Objects &&
           a.NextObjectNumber == b.NextObjectNumber && a.SubsetProgram == b.SubsetProgram &&
           a.GlyphMap == b.GlyphMap;
  }
};

class Type0FontBuilder {
 public:
  Type0FontBuilder() = delete;

  struct Ergebnis {
    PdfReference Type0Reference{PdfObjectId{}};
    PdfObjektListe Objects;
    std::int32_t NextObjectNumber = 0;
  };

  // Die Objekte erste … erste + 4; keine Schrift ist ein ArgumentNullFehler („font“).
  // Mit benutzt nennen Breiten und ToUnicode nur diese Glyphen (ein Ausschnitt hat keine anderen);
  // cffProgramm ersetzt bei einer CID-geschlüsselten Schrift ihre CFF-Tabelle als Programm.
  static Ergebnis Build(const fonts::TrueTypeFont* font, std::int32_t erste, bool compress,
                        const GlyphTexte* texte = nullptr, const std::set<std::int32_t>* benutzt = nullptr,
                        const std::vector<std::uint8_t>* cffProgramm = nullptr);
  static std::string ComposeBaseFont(const fonts::TrueTypeFont* font);
  static std::string SubsetTag(const fonts::TrueTypeFont* font);
  static std::string SanitizePdfName(std::optional<std::string_view> text);
  static std::vector<std::uint8_t> BuildToUnicode(const fonts::TrueTypeFont* font,
                                                  const std::optional<std::vector<std::int32_t>>& gidToCid,
                                                  const GlyphTexte* texte,
                                                  const std::set<std::int32_t>* benutzt = nullptr);
  static std::string Utf16BeHex(char32_t codePoint);

  // Ein Wert in Schrifteinheiten im Glyphenraum von PDF (1000 je Em), Hälften zur geraden Zahl.
  static std::int64_t Skaliert(double wert, int unitsPerEm) noexcept;
  // Höchstens so viele Einträge stehen in einem bfchar-Block: mehr erlaubt die CMap-Syntax nicht.
  static constexpr std::size_t kEintraegeJeBlock = 100;
};

class FontEmbedder {
 public:
  FontEmbedder() = delete;

  // Keine Schrift oder keine Glyphenmenge ist ein ArgumentNullFehler („program“, „usedGids“).
  static EmbeddedFontResult Embed(std::shared_ptr<const fonts::TrueTypeFont> program,
                                  const std::set<std::int32_t>* usedGids, std::int32_t erste, bool compress,
                                  const GlyphTexte* texte = nullptr);
  static EmbeddedFontResult EmbedWholeFont(std::shared_ptr<const fonts::TrueTypeFont> font,
                                           std::int32_t erste, bool compress,
                                           const GlyphTexte* texte = nullptr);
  static EmbeddedFontResult EmbedCidKeyedSubset(std::shared_ptr<const fonts::TrueTypeFont> font,
                                                const std::set<std::int32_t>& usedGids, std::int32_t erste,
                                                bool compress, const GlyphTexte* texte = nullptr);
  static std::pair<std::shared_ptr<const fonts::TrueTypeFont>, std::map<std::int32_t, std::int32_t>>
  SubsetToUsedGlyphs(const std::shared_ptr<const fonts::TrueTypeFont>& font,
                     const std::set<std::int32_t>& usedGids);
  static std::map<std::int32_t, std::int32_t> IdentityMap(std::int32_t anzahl);
};

}  // namespace velmor::documents

#pragma once

// Liest das CSS der SVG-Dokumente: Kommentare fallen weg (nicht in Anführungszeichen), die
// Anweisungen werden in Stilregeln und @-Regeln zerlegt, unbekannte @-Regeln übersprungen.
// Der Leser scheitert nie: Unlesbares fällt weg, nicht lesbare Selektoren werden als Text
// gesammelt. Grenzen setzt CssLimits.
//
// Feindlicher Text bleibt billig: jedes '{' wird über einen einmal gebauten Index gefunden,
// Blockenden, die eine umschliessende Suche schon gesehen hat, werden nicht noch einmal gesucht,
// und der Selektorabgleich merkt sich Fehlschläge.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "documents/CssStylesheet.h"

namespace velmor::documents {

class CssParser {
 public:
  // Ohne Medientyp wird jeder "@media"-Block wie eine unbekannte @-Regel übersprungen.
  static std::shared_ptr<const CssStylesheet> Parse(std::string_view css,
                                                    const CssLimits& limits = CssLimits::Default,
                                                    std::optional<std::string_view> mediaType = std::nullopt,
                                                    std::optional<double> viewportWidth = std::nullopt);
  // Dasselbe auf dem einfachen Weg, ohne Klammerindex und ohne gemerkte Blockenden: der Vergleich,
  // an dem Tests und Fuzz-Ziel den schnellen Weg messen.
  static std::shared_ptr<const CssStylesheet> ParseEinfach(
      std::string_view css, const CssLimits& limits = CssLimits::Default,
      std::optional<std::string_view> mediaType = std::nullopt,
      std::optional<double> viewportWidth = std::nullopt);
  static std::vector<CssDeclaration> ParseInlineDeclarations(std::string_view declarations,
                                                             const CssLimits& limits = CssLimits::Default);

  // Die Schritte, einzeln prüfbar.
  static std::string StripComments(std::string_view text);
  static std::vector<std::string_view> SplitTopLevel(std::string_view text, char trenner);
  // Die Stelle des '}', das den bei start offenen Block schliesst, sonst text.size().
  static std::size_t FindBlockEnd(std::string_view text, std::size_t start);
  static std::size_t SkipAtRule(std::string_view text, std::size_t pos);
  static std::vector<CssDeclaration> ParseDeclarations(std::string_view body, const CssLimits& limits);
  // Schneidet die "@starting-style { … }"-Blöcke aus body und gibt ihre nicht leeren
  // Deklarationslisten.
  static std::vector<std::vector<CssDeclaration>> ExtractNestedStartingStyleBlocks(std::string& body,
                                                                                   const CssLimits& limits);
  static std::shared_ptr<const CssSelector> TryParseSelector(std::string_view text, const CssLimits& limits);
  static bool TryParseCompound(std::string_view text, CssCompoundSelector& ziel);
  static std::optional<CssAttributeSelector> TryParseAttribute(std::string_view text);
  static std::optional<CssNthChild> TryParseNthChild(std::string_view text, bool fromEnd);
  static bool IsAttributeName(std::string_view text) noexcept;
  static constexpr bool IsNameStartCharacter(char c) noexcept {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || (unsigned char)c >= 0x80;
  }
  static constexpr bool IsNameCharacter(char c) noexcept {
    return IsNameStartCharacter(c) || (c >= '0' && c <= '9') || c == '-';
  }

 private:
  class Lauf;
};

}  // namespace velmor::documents

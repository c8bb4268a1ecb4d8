#pragma once

// Medienabfragen von "@media": eine Liste aus Abfragen, je ein optionaler Medientyp (mit "not"
// oder "only") und Merkmale "(min-width: …)", "(max-width: …)", "(width: …)" in px oder pt.
// Was sich ohne Breite oder mit fremden Merkmalen nicht entscheiden lässt, ist Indeterminate.

#include <optional>
#include <string_view>
#include <vector>

namespace velmor::documents {

enum class CssMediaResult { Matches = 0, NoMatch = 1, Indeterminate = 2 };

class CssMediaQuery {
 public:
  static CssMediaResult Evaluate(std::string_view query, std::string_view mediaType,
                                 std::optional<double> viewportWidth);
  static CssMediaResult EvaluateSingle(std::string_view query, std::string_view mediaType,
                                       std::optional<double> viewportWidth);
  // Teilt an jedem " and " (Leerzeichen, "and" in beliebigem Fall, Leerzeichen).
  static std::vector<std::string_view> SplitOnAnd(std::string_view text);
  static CssMediaResult EvaluateFeature(std::string_view feature, std::optional<double> viewportWidth);
  // Die Breite in px; pt zählt 4/3 px.
  static std::optional<double> TryParseWidthPx(std::string_view text);
};

}  // namespace velmor::documents

#pragma once

// Der Textstil, den jeder Textlauf einer Seitenszene trägt, und das Messen eines Textes in einem
// Stil. Ein Stil ist unveränderlich: geändert wird an einer Kopie (Clone). Farben sind geteilte
// Listen von Komponenten eines Gerätefarbraums und vergleichen sich über ihre Identität.

#include "documents/Grafikwerte.h"
#include "documents/Satz.h"
#include "fonts/Standardschriften.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmor::fonts {
// Für die Druckform der Datensätze, die Schriften tragen.
void SatzText(std::string& ziel, StandardFont wert);
void SatzText(std::string& ziel, const PhysicalFont& wert);
}  // namespace velmor::fonts

namespace velmor::documents {

using Zahlenliste = std::shared_ptr<const std::vector<double>>;

inline Zahlenliste Liste(std::vector<double> werte) {
  return std::make_shared<const std::vector<double>>(std::move(werte));
}

enum class TextAlignment : std::uint8_t { Left = 0, Center = 1, Right = 2, Justify = 3 };
BOOST_DESCRIBE_ENUM(TextAlignment, Left, Center, Right, Justify)

enum class TextCase : std::uint8_t { None = 0, Uppercase = 1, SmallCaps = 2 };
BOOST_DESCRIBE_ENUM(TextCase, None, Uppercase, SmallCaps)

// Tabulatoren und OpenType-Merkmale reicht der Stil nur weiter; sie vergleichen sich über ihren Inhalt.
struct TabStopSettings {
  static constexpr std::string_view kSatzname = "TabStopSettings";
  double Standardabstand = 0;
  std::shared_ptr<const std::vector<double>> Positionen;
};
VELMOR_SATZ(TabStopSettings, Standardabstand, Positionen)

struct OpenTypeFeatureSettings {
  static constexpr std::string_view kSatzname = "OpenTypeFeatureSettings";
  std::string Merkmale;
};
VELMOR_SATZ(OpenTypeFeatureSettings, Merkmale)

struct TextStyle {
  static constexpr std::string_view kSatzname = "TextStyle";

  TextStyle(fonts::StandardFont font, double fontSize, Zahlenliste color, TextAlignment alignment,
            double lineHeight, double paragraphSpacing,
            std::shared_ptr<const fonts::PhysicalFont> embeddedFont, std::optional<std::string> fontName)
      : Font(font),
        FontSize(fontSize),
        Color(std::move(color)),
        Alignment(alignment),
        LineHeight(lineHeight),
        ParagraphSpacing(paragraphSpacing),
        EmbeddedFont(std::move(embeddedFont)),
        FontName(std::move(fontName)) {}

  TextStyle Clone() const { return *this; }

  fonts::StandardFont Font;
  double FontSize;
  Zahlenliste Color;
  TextAlignment Alignment;
  double LineHeight;
  double ParagraphSpacing;
  std::shared_ptr<const fonts::PhysicalFont> EmbeddedFont;
  std::optional<std::string> FontName;
  double Rise = 0;
  TextRenderMode RenderMode = TextRenderMode::Fill;
  double WordSpacing = 0;
  double CharacterSpacing = 0;
  double HorizontalScaling = 100;
  bool NoWrap = false;
  double TextIndent = 0;
  double LeftIndent = 0;
  double RightIndent = 0;
  double SpaceBefore = 0;
  TextCase Casing = TextCase::None;
  double SmallCapsScale = 0.8;
  bool RespectSoftHyphens = true;
  bool BreakLongWords = false;
  bool OptimalLineBreaking = false;
  Zahlenliste ParagraphBackgroundColor;
  Zahlenliste RuleAboveColor;
  double RuleAboveWidth = 0.5;
  Zahlenliste RuleBelowColor;
  double RuleBelowWidth = 0.5;
  std::shared_ptr<const TabStopSettings> Tabs;
  std::optional<std::string> SourceFontName;
  bool Underline = false;
  std::shared_ptr<const OpenTypeFeatureSettings> OpenTypeFeatures;
  bool LineThrough = false;
  Zahlenliste TextShadowColor;
  double TextShadowOffsetX = 0;
  double TextShadowOffsetY = 0;
  double BaselineGridStep = 0;
  double BaselineGridOffset = 0;
  bool OpticalMarginAlignment = false;

  bool HasParagraphDecoration() const noexcept {
    return ParagraphBackgroundColor || RuleAboveColor || RuleBelowColor;
  }
  bool HasTextDecoration() const noexcept { return Underline || LineThrough; }
  bool HasTextShadow() const noexcept { return TextShadowColor != nullptr; }
  // Ein nicht endlicher Wert gilt als nicht gesetzt.
  bool HasTextState() const noexcept;

  // Die berechneten Mitglieder stehen an ihrem Platz in der Druckform, zählen aber nicht zur Gleichheit.
  std::string Druckform() const;
};
BOOST_DESCRIBE_STRUCT(TextStyle, (),
                      (Font, FontSize, Color, Alignment, LineHeight, ParagraphSpacing, EmbeddedFont, FontName,
                       Rise, RenderMode, WordSpacing, CharacterSpacing, HorizontalScaling, NoWrap, TextIndent,
                       LeftIndent, RightIndent, SpaceBefore, Casing, SmallCapsScale, RespectSoftHyphens,
                       BreakLongWords, OptimalLineBreaking, ParagraphBackgroundColor, RuleAboveColor,
                       RuleAboveWidth, RuleBelowColor, RuleBelowWidth, Tabs, SourceFontName, Underline,
                       OpenTypeFeatures, LineThrough, TextShadowColor, TextShadowOffsetX, TextShadowOffsetY,
                       BaselineGridStep, BaselineGridOffset, OpticalMarginAlignment))
bool operator==(const TextStyle& a, const TextStyle& b);
std::ostream& operator<<(std::ostream& aus, const TextStyle& stil);

// Eine Schrift, die ein Schriftkatalog zu einem Namen liefert.
class ResolvedFont {
 public:
  virtual ~ResolvedFont() = default;
  virtual double Measure(std::u16string_view text, double size) const = 0;
};

// Ein Schriftkatalog; dieses System selbst liefert keinen.
class FontLibrary {
 public:
  virtual ~FontLibrary() = default;
  // Ein unbekannter Name ist ein Fehler des Katalogs (etwa ArgumentFehler).
  virtual std::shared_ptr<const ResolvedFont> Resolve(std::string_view name) const = 0;
};

using Messfunktion = std::function<double(std::string_view text)>;

class StyleFontResolver {
 public:
  StyleFontResolver() = delete;
  // Ohne Stil ArgumentNullFehler "style"; ein Katalogname ohne Katalog scheitert schon hier.
  static Messfunktion MeasureFor(const TextStyle* style, const FontLibrary* library);
  // Ohne Katalog ein UngueltigeOperationFehler.
  static std::shared_ptr<const ResolvedFont> ResolveCatalogFont(std::string_view fontName,
                                                                const FontLibrary* library);
};

// Die Breite eines UTF-8-Textes in einer Standardschrift, nach dem Ersatz der Zeichen, die WinAnsi
// nicht trägt.
double MissInStandardschrift(fonts::StandardFont font, std::string_view text, double size);

class TextSatz {
 public:
  TextSatz() = delete;
  static double Breite(const TextStyle* style, std::string_view text, const FontLibrary* library);
};

}  // namespace velmor::documents

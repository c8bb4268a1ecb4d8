/*
 * Prints and compares text styles and measures how wide a text runs in a style. Breite asks
 * MeasureFor for a measuring function and calls it once; MeasureFor picks the font source, and
 * only the catalogue path needs a FontLibrary. Druckform walks the described members in their
 * listed order and weaves the computed flags in between.
 */
#include "documents/TextStyle.h"

#include "base/Fehler.h"
#include "base/Utf.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace velmor::fonts {

// The names are looked up by enum value, so the table must keep the enum's order. A value past its
// end prints as its number: 12 gives "12".
void SatzText(std::string& ziel, StandardFont wert) {
  static constexpr std::string_view kNamen[] = {
      "Helvetica",  "HelveticaBold", "HelveticaOblique", "HelveticaBoldOblique",
      "TimesRoman", "TimesBold",     "TimesItalic",      "TimesBoldItalic",
      "Courier",    "CourierBold",   "CourierOblique",   "CourierBoldOblique"};
  const auto i = static_cast<std::size_t>(wert);
  if (i < std::size(kNamen))
    ziel += kNamen[i];
  else
    ziel += std::to_string(i);
}

void SatzText(std::string& ziel, const PhysicalFont&) {
  ziel += "PhysicalFont";
}

}  // namespace velmor::fonts

namespace velmor::documents {

namespace {

// The finite check is needed because NaN differs from every number and would otherwise count as
// set.
bool Gesetzt(double wert, double ruhe) {
  return std::isfinite(wert) && wert != ruhe;
}

}  // namespace

bool TextStyle::HasTextState() const noexcept {
  return Gesetzt(Rise, 0) || RenderMode != TextRenderMode::Fill || Gesetzt(WordSpacing, 0) ||
         Gesetzt(CharacterSpacing, 0) || Gesetzt(HorizontalScaling, 100);
}

std::string TextStyle::Druckform() const {
  std::string ziel = "TextStyle {";
  bool erstes = true;
  auto glied = [&](std::string_view name) {
    ziel += erstes ? " " : ", ";
    erstes = false;
    ziel += name;
    ziel += " = ";
  };
  boost::mp11::mp_for_each<boost::describe::describe_members<TextStyle, boost::describe::mod_public>>(
      [&](auto d) {
        glied(d.name);
        satz::TextEines(ziel, this->*d.pointer);
        const std::string_view name = d.name;
        // The computed flags hang on member names as text, so renaming one of these three members
        // drops its flag from the output without a compile error.
        if (name == "RuleBelowWidth") {
          glied("HasParagraphDecoration");
          ziel += graphics::Wahrheitstext(HasParagraphDecoration());
        } else if (name == "LineThrough") {
          glied("HasTextDecoration");
          ziel += graphics::Wahrheitstext(HasTextDecoration());
        } else if (name == "TextShadowOffsetY") {
          glied("HasTextShadow");
          ziel += graphics::Wahrheitstext(HasTextShadow());
        }
      });
  glied("HasTextState");
  ziel += graphics::Wahrheitstext(HasTextState());
  return ziel + " }";
}

bool operator==(const TextStyle& a, const TextStyle& b) {
  return satz::Gleich(a, b);
}

std::ostream& operator<<(std::ostream& aus, const TextStyle& stil) {
  return aus << stil.Druckform();
}

std::shared_ptr<const ResolvedFont> StyleFontResolver::ResolveCatalogFont(std::string_view fontName,
                                                                          const FontLibrary* library) {
  if (!library)
    throw base::UngueltigeOperationFehler("Kein Schriftkatalog zugewiesen: die Schrift '" +
                                          std::string(fontName) + "' lässt sich nicht auflösen.");
  return library->Resolve(fontName);
}

// A catalogue name wins over an embedded font, which wins over the standard font. Each returned
// function holds the font and size by value, so it may outlive the style it came from.
Messfunktion StyleFontResolver::MeasureFor(const TextStyle* style, const FontLibrary* library) {
  if (!style)
    throw base::ArgumentNullFehler("style");
  const double groesse = style->FontSize;
  if (style->FontName) {
    auto schrift = ResolveCatalogFont(*style->FontName, library);
    return [schrift, groesse](std::string_view text) {
      return schrift->Measure(base::Utf8ZuUtf16(text), groesse);
    };
  }
  if (style->EmbeddedFont) {
    auto schrift = style->EmbeddedFont;
    return [schrift, groesse](std::string_view text) {
      return schrift->Measure(base::Utf8ZuUtf16(text), groesse);
    };
  }
  const auto font = style->Font;
  return [font, groesse](std::string_view text) { return MissInStandardschrift(font, text, groesse); };
}

double MissInStandardschrift(fonts::StandardFont font, std::string_view text, double size) {
  // Ein Puffer je Thread: reiner ASCII-Text braucht dann keine Zuteilung.
  thread_local std::u16string utf16, ersatz;
  utf16.clear();
  // The cast matters where char is signed: byte 0xC3 would be negative there and pass as ASCII.
  // Pure ASCII maps byte by byte to UTF-16; empty text takes this path too.
  if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    utf16.assign(text.begin(), text.end());
  else
    utf16 = base::Utf8ZuUtf16(text);
  return fonts::Standard14Fonts::Measure(font, fonts::WinAnsiEncoding::Substitute(utf16, ersatz), size);
}

double TextSatz::Breite(const TextStyle* style, std::string_view text, const FontLibrary* library) {
  return StyleFontResolver::MeasureFor(style, library)(text);
}

}  // namespace velmor::documents

/*
 * Checks text widths, the comparison and printed form of styles, image placement and paper sizes.
 * The width test reads font metric files from the system and needs them installed, while the other
 * tests open no files themselves. Cases with a common shape stand in tables that a loop works
 * through. Stil supplies the plain style from which the text tests start, so a case changes just
 * the member it is about.
 */
#include "documents/TextStyle.h"
#include "documents/ImageGeometry.h"
#include "documents/PageSize.h"

#include "base/Fehler.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <map>
#include <sstream>

namespace velmor::documents {
namespace {

using fonts::StandardFont;

// Leaves colour, embedded font and font name unset. The line height follows the size: 12 gives
// 14.4.
TextStyle Stil(StandardFont font, double groesse) {
  return TextStyle(font, groesse, nullptr, TextAlignment::Left, groesse * 1.2, 0, nullptr, std::nullopt);
}

// Breiten der ASCII-Zeichen einer AFM-Datei in 1/1000 em, nach Zeichencode.
std::map<int, int> AfmBreiten(const std::string& datei) {
  // A missing file gives an empty map, which the size check in the caller reports.
  std::ifstream ein(datei);
  std::map<int, int> breiten;
  std::string zeile;
  while (std::getline(ein, zeile)) {
    int code = 0, wx = 0;
    // A glyph line looks like "C 65 ; WX 667 ; N A ;". Other lines do not yield two numbers, and
    // glyphs without a code carry -1 and fall out through the range.
    if (std::sscanf(zeile.c_str(), "C %d ; WX %d ;", &code, &wx) == 2 && code >= 32 && code <= 126)
      breiten[code] = wx;
  }
  return breiten;
}

TEST(TextStyle, BreitenGegenUrwMetriken) {
  // Die metrisch gleichen URW-Schnitte der zwölf Standardschriften.
  const std::pair<StandardFont, const char*> schnitte[] = {
      {StandardFont::Helvetica, "NimbusSans-Regular"},
      {StandardFont::HelveticaBold, "NimbusSans-Bold"},
      {StandardFont::HelveticaOblique, "NimbusSans-Italic"},
      {StandardFont::HelveticaBoldOblique, "NimbusSans-BoldItalic"},
      {StandardFont::TimesRoman, "NimbusRoman-Regular"},
      {StandardFont::TimesBold, "NimbusRoman-Bold"},
      {StandardFont::TimesItalic, "NimbusRoman-Italic"},
      {StandardFont::TimesBoldItalic, "NimbusRoman-BoldItalic"},
      {StandardFont::Courier, "NimbusMonoPS-Regular"},
      {StandardFont::CourierBold, "NimbusMonoPS-Bold"},
      {StandardFont::CourierOblique, "NimbusMonoPS-Italic"},
      {StandardFont::CourierBoldOblique, "NimbusMonoPS-BoldItalic"},
  };
  const std::string texte[] = {"Ab", "Velmor Studio: {x} = 42!", "~|@#"};
  for (const auto& [font, name] : schnitte) {
    const auto breiten = AfmBreiten(std::string("/usr/share/fonts/type1/urw-base35/") + name + ".afm");
    // 32 to 126 makes 95 codes. ASSERT ends the test here, since at() below would throw for a
    // missing width.
    ASSERT_EQ(breiten.size(), 95u) << name;
    for (const auto& text : texte) {
      // Plain addition of advance widths, so Breite must not apply kerning in this call.
      double summe = 0;
      for (char c : text)
        summe += breiten.at(c);
      const auto stil = Stil(font, 9.5);
      EXPECT_DOUBLE_EQ(TextSatz::Breite(&stil, text, nullptr), summe / 1000 * 9.5) << name << " " << text;
    }
    // Ein Gedankenstrich wird vor dem Messen zu "-", ein geschütztes Leerzeichen zu " ".
    const auto stil = Stil(font, 10);
    // The arrow U+2192 is measured as "-" and ">", so four characters contribute five widths.
    // Dividing by 100 is size 10 over 1000 units per em.
    EXPECT_DOUBLE_EQ(
        TextSatz::Breite(&stil, "a\u2192b\u00a0", nullptr),
        (breiten.at('a') + breiten.at('-') + breiten.at('>') + breiten.at('b') + breiten.at(' ')) / 100.0)
        << name;
  }
}

TEST(TextStyle, MessenWaehltDieSchrift) {
  // Courier stays in Font as the wrong answer: its W is 600 units wide, that of Times Bold 1000,
  // so the result shows which font was measured.
  auto stil = Stil(StandardFont::Courier, 10);
  stil.EmbeddedFont =
      std::make_shared<const fonts::PhysicalFont>(fonts::PhysicalFont::Standard(StandardFont::TimesBold));
  // Eine geladene Schrift gewinnt über Font.
  EXPECT_DOUBLE_EQ(TextSatz::Breite(&stil, "W", nullptr),
                   fonts::Standard14Fonts::Measure(StandardFont::TimesBold, u"W", 10));
  // EmbeddedFont is still set, so the throw shows that a font name is not quietly replaced by the
  // loaded font when the second argument is null.
  stil.FontName = "Fira Sans";
  EXPECT_THROW(StyleFontResolver::MeasureFor(&stil, nullptr), base::UngueltigeOperationFehler);
  // Written out instead of EXPECT_THROW because the parameter name is checked too; ADD_FAILURE
  // covers the case that nothing is thrown.
  try {
    StyleFontResolver::MeasureFor(nullptr, nullptr);
    ADD_FAILURE();
  } catch (const base::ArgumentNullFehler& e) {
    EXPECT_EQ(e.Parameter(), "style");
  }
}

TEST(TextStyle, TextzustandGleichheitUndDruckform) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Fall {
    void (*setze)(TextStyle&);
    bool zustand;
  };
  // Non-finite values count as not set, so NaN scaling and an infinite rise leave the text state
  // false. Ordinary values count even when negative, like the spacing of -1.
  const Fall faelle[] = {
      {[](TextStyle&) {}, false},
      {[](TextStyle& s) { s.HorizontalScaling = std::numeric_limits<double>::quiet_NaN(); }, false},
      {[](TextStyle& s) { s.Rise = std::numeric_limits<double>::infinity(); }, false},
      {[](TextStyle& s) { s.RenderMode = TextRenderMode::Invisible; }, true},
      {[](TextStyle& s) { s.WordSpacing = 0.5; }, true},
      {[](TextStyle& s) { s.CharacterSpacing = -1; }, true},
      {[](TextStyle& s) { s.HorizontalScaling = 90; }, true},
      {[](TextStyle& s) { s.Rise = 2; }, true},
  };
  for (const auto& f : faelle) {
    // A fresh style per case keeps one change from leaking into the next.
    auto s = Stil(StandardFont::Helvetica, 12);
    f.setze(s);
    EXPECT_EQ(s.HasTextState(), f.zustand) << s;
  }

  auto a = Stil(StandardFont::Helvetica, nan);
  // Stil derived the line height from NaN, so it is NaN as well; a real number is needed for the
  // printed form below.
  a.LineHeight = 14.4;
  auto b = a.Clone();
  EXPECT_EQ(a, b);  // NaN gleicht NaN
  // Two separate lists with equal numbers, which is what makes the styles differ.
  a.Color = Liste({1, 0, 0});
  b.Color = Liste({1, 0, 0});
  EXPECT_NE(a, b);  // Farben über ihre Identität
  // Sharing one list removes that difference, so the next comparison depends on the tabs alone.
  b.Color = a.Color;
  a.Tabs = std::make_shared<const TabStopSettings>(TabStopSettings{36, nullptr});
  b.Tabs = std::make_shared<const TabStopSettings>(TabStopSettings{36, nullptr});
  EXPECT_EQ(a, b);  // Tabulatoren über ihren Inhalt
  a.Underline = true;
  EXPECT_NE(a, b);

  // Null pointers and missing values print as nothing, a colour prints as its type and not its
  // numbers. Start, middle and end are checked separately, which leaves the members between them
  // open.
  const auto text = Druckform(a);
  EXPECT_TRUE(text.starts_with(
      "TextStyle { Font = Helvetica, FontSize = NaN, Color = double[], Alignment = Left, LineHeight = 14.4, "
      "ParagraphSpacing = 0, EmbeddedFont = , FontName = , Rise = 0, RenderMode = Fill,"))
      << text;
  EXPECT_NE(text.find(", RuleBelowWidth = 0.5, HasParagraphDecoration = False, Tabs = TabStopSettings { "
                      "Standardabstand = 36, Positionen =  }, SourceFontName = , Underline = True,"),
            std::string::npos)
      << text;
  // The underline set above turns HasTextDecoration true, while HasParagraphDecoration and
  // HasTextState stay False.
  EXPECT_NE(text.find("LineThrough = False, HasTextDecoration = True, TextShadowColor = "),
            std::string::npos);
  EXPECT_NE(text.find("TextShadowOffsetY = 0, HasTextShadow = False, BaselineGridStep"), std::string::npos);
  EXPECT_TRUE(text.ends_with(", OpticalMarginAlignment = False, HasTextState = False }")) << text;
}

TEST(ImageGeometry, Platzierungen) {
  struct Fall {
    ImagePlacement platz;
    double aspect;
    Bildrechteck erwartet;
  };
  auto mit = [](ImageFit fit, ImageAnchor anker) {
    auto p = ImagePlacement::Frame(0, 0, 200, 100);
    p.Fit = fit;
    p.Anchor = anker;
    return p;
  };
  // The crop case: 5 + 10 and 7 + 20 give the corner 15, 27, and half the frame gives 100 by 50.
  // Cover is set to show that a crop scale overrides the fit, which would otherwise fill the whole
  // frame.
  auto crop = ImagePlacement::Frame(5, 7, 200, 100);
  crop.CropScale = 0.5;
  crop.OffsetX = 10;
  crop.OffsetY = 20;
  crop.Fit = ImageFit::Cover;
  // With aspect 1, Contain is limited by the height: 100 by 100, and the spare 100 is halved to x
  // = 50. Cover takes the full width and becomes 200 high, so centring gives y = -50. TopLeft
  // gives y = -100, which puts the upper edge at 100: y grows upwards. The unknown fit 9 yields
  // the same rectangle as Contain would.
  const Fall faelle[] = {
      {ImagePlacement::Frame(0, 0, 200, 100), 1, {50, 0, 100, 100}},
      {mit(ImageFit::Cover, ImageAnchor::Center), 1, {0, -50, 200, 200}},
      {mit(ImageFit::Cover, ImageAnchor::TopLeft), 1, {0, -100, 200, 200}},
      {mit(ImageFit::FitWidth, ImageAnchor::BottomCenter), 4, {0, 0, 200, 50}},
      {mit(ImageFit::FitWidth, ImageAnchor::TopCenter), 4, {0, 50, 200, 50}},
      {mit(ImageFit::FitHeight, ImageAnchor::MiddleRight), 1, {100, 0, 100, 100}},
      {mit(ImageFit::Stretch, ImageAnchor::BottomRight), 3, {0, 0, 200, 100}},
      {mit(ImageFit::Contain, ImageAnchor::BottomLeft), 4, {0, 0, 200, 50}},
      {mit(static_cast<ImageFit>(9), ImageAnchor::TopRight), 1, {100, 0, 100, 100}},
      {crop, 2, {15, 27, 100, 50}},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(ImageGeometry::Compute(f.platz, f.aspect), f.erwartet) << f.platz;
  // Shows the defaults of Frame, which the first case of the table relies on.
  EXPECT_EQ(
      Druckform(ImagePlacement::Frame(1, 2, 3, 4.5)),
      "ImagePlacement { FrameX = 1, FrameY = 2, FrameWidth = 3, FrameHeight = 4.5, Fit = Contain, Anchor = "
      "Center, CropScale = 0, OffsetX = 0, OffsetY = 0 }");
}

TEST(PageSize, Formate) {
  // Lookup is case-sensitive. The parentheses keep the macro from splitting the braces at the
  // comma.
  EXPECT_EQ(PageSize::PhotoFormats().Finde("PASSFOTO"), (Seitenmass{35, 45}));
  EXPECT_FALSE(PageSize::PhotoFormats().Finde("passfoto"));
  // The counts make an added or lost table entry show up.
  EXPECT_EQ(PageSize::PhotoFormats().Eintraege().size(), 14u);
  EXPECT_EQ(PageSize::IsoFormats().Eintraege().size(), 33u);
  // Die festen A-Grössen sind die ISO-Millimeter mal 72/25.4.
  for (const auto& [name, mass] :
       {std::pair{"A0", PageSize::A0}, {"A3", PageSize::A3}, {"A4", PageSize::A4}, {"A6", PageSize::A6}}) {
    // For A4, 210 mm * 72 / 25.4 is about 595.28 points.
    const auto mm = *PageSize::IsoFormats().Finde(name);
    EXPECT_DOUBLE_EQ(mass.Breite, mm.Breite * 72 / 25.4) << name;
    EXPECT_DOUBLE_EQ(mass.Hoehe, mm.Hoehe * 72 / 25.4) << name;
  }
}

}  // namespace
}  // namespace velmor::documents

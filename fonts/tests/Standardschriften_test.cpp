// Die Standardschriften gegen unabhängige Quellen: jede Breite gegen FreeType mit den AFM-Dateien
// der metrisch gleichen URW-Schriften (fonts-urw-base35), die Kodierung gegen iconv der C-Bibliothek.

#include "fonts/Standardschriften.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <iconv.h>

#include <string>

#include "base/Fehler.h"
#include "fonts/TrueTypeFont.h"

namespace velmor::fonts {
namespace {

using F = StandardFont;

// Der Unicode-Codepunkt eines Bytes in Windows 1252 nach iconv, oder 0, wenn es keinen gibt.
char32_t AusCp1252(std::uint8_t byte) {
  // UTF-32LE writes no byte order mark, so the four bytes land straight in aus on a little-endian
  // machine. A byte without a character makes iconv return -1 and gives 0, the same result as byte
  // 0 itself; callers have to tell the two apart.
  iconv_t cd = iconv_open("UTF-32LE", "CP1252");
  char ein[1] = {static_cast<char>(byte)};
  char32_t aus = 0;
  char* e = ein;
  char* a = reinterpret_cast<char*>(&aus);
  std::size_t ne = 1, na = 4;
  const bool ok = iconv(cd, &e, &ne, &a, &na) != static_cast<std::size_t>(-1);
  iconv_close(cd);
  return ok ? aus : 0;
}

TEST(Standard14Fonts, BreitenWieDieAfmDateien) {
  struct Schrift {
    F font;
    const char* urw;
  };
  const Schrift schriften[] = {
      {F::Helvetica, "NimbusSans-Regular"},       {F::HelveticaBold, "NimbusSans-Bold"},
      {F::TimesRoman, "NimbusRoman-Regular"},     {F::TimesBold, "NimbusRoman-Bold"},
      {F::TimesItalic, "NimbusRoman-Italic"},     {F::TimesBoldItalic, "NimbusRoman-BoldItalic"},
      {F::HelveticaOblique, "NimbusSans-Italic"}, {F::Courier, "NimbusMonoPS-Regular"}};
  FT_Library bib;
  ASSERT_EQ(FT_Init_FreeType(&bib), 0);
  for (const auto& s : schriften) {
    const std::string basis = std::string("/usr/share/fonts/type1/urw-base35/") + s.urw;
    FT_Face face;
    ASSERT_EQ(FT_New_Face(bib, (basis + ".t1").c_str(), 0, &face), 0) << basis;
    ASSERT_EQ(FT_Attach_File(face, (basis + ".afm").c_str()), 0);
    // With the Unicode charmap selected, FT_Load_Char below takes code points rather than the
    // font's own codes.
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    for (int code = 32; code < 256; ++code) {
      if (code == 127)
        continue;
      // No-break space and soft hyphen are looked up in the reference font as space and hyphen,
      // while einheit below keeps the original code for the tested function.
      const char32_t cp = code == 0xA0   ? 0x20
                          : code == 0xAD ? 0x2D
                                         : AusCp1252(static_cast<std::uint8_t>(code));
      const bool ohne = code == 0x81 || code == 0x8D || code == 0x8F || code == 0x90 || code == 0x9D ||
                        code == 0xB2 || code == 0xB3 || code == 0xB9;
      const auto einheit =
          code == 0xA0 || code == 0xAD ? static_cast<char16_t>(code) : static_cast<char16_t>(cp);
      const int unsere = Standard14Fonts::GlyphWidth(s.font, einheit);
      // The superscripts at B2, B3 and B9 have to get the default width. If iconv finds no
      // character, einheit is 0 and there is nothing to compare.
      if (ohne || cp == 0) {
        if (einheit != 0) {
          EXPECT_EQ(unsere, Standard14Fonts::DefaultGlyphWidth(s.font)) << s.urw << " " << code;
        }
        continue;
      }
      if (code == 0x80) {
        // The euro is checked against fixed widths instead of the reference font. The comparisons
        // depend on the enum order: Helvetica faces before Times faces before Courier faces.
        EXPECT_EQ(unsere, s.font >= F::Courier ? 600 : s.font >= F::TimesRoman ? 500 : 556);
        continue;
      }
      // FT_LOAD_NO_SCALE leaves the metrics in font units, 1000 per em in these Type 1 fonts, so
      // the advance compares directly without a size being set.
      ASSERT_EQ(FT_Load_Char(face, cp, FT_LOAD_NO_SCALE), 0) << code;
      EXPECT_EQ(unsere, face->glyph->metrics.horiAdvance) << s.urw << " Code " << code;
    }
    FT_Done_Face(face);
  }
  FT_Done_FreeType(bib);
}

TEST(Standard14Fonts, MetrikenUndMessen) {
  // A and V are 667 each: 3 * 667 * 10 / 1000 = 20.01. Kerning would make the sum smaller, so none
  // may be applied.
  EXPECT_DOUBLE_EQ(Standard14Fonts::Measure(F::Helvetica, u"AVA", 10), 20.01);
  EXPECT_EQ(Standard14Fonts::GlyphWidth(F::Helvetica, u'\u00B2'), 556);
  EXPECT_EQ(Standard14Fonts::GlyphWidth(F::Courier, u'\u00B2'), 600);
  EXPECT_EQ(Standard14Fonts::GlyphWidth(F::Helvetica, u'\u20AC'), 556);
  EXPECT_EQ(Standard14Fonts::GlyphWidth(F::Helvetica, u'\u0080'), 556);
  EXPECT_EQ(Standard14Fonts::GlyphWidth(F::CourierBoldOblique, u'W'), 600);
  EXPECT_DOUBLE_EQ(Standard14Fonts::Measure(F::TimesRoman, u"😀", 1), 2 * 0.556);  // zwei Einheiten, je die Vorgabe
  struct Wert {
    char16_t c;
    int helv, helvB, times, timesB, timesI, timesBI;
  };
  const Wert werte[] = {{u' ', 278, 278, 250, 250, 250, 250},  {u'A', 667, 722, 722, 722, 611, 667},
                        {u'W', 944, 944, 944, 1000, 833, 889}, {u'a', 556, 556, 444, 500, 500, 500},
                        {u'~', 584, 584, 541, 520, 541, 570},  {u'\u00DF', 611, 611, 500, 556, 500, 500}};
  for (const auto& w : werte) {
    EXPECT_EQ(Standard14Fonts::GlyphWidth(F::Helvetica, w.c), w.helv);
    // HelveticaBoldOblique does not occur in the comparison with the AFM files; here it has to
    // show the widths of the upright bold face.
    EXPECT_EQ(Standard14Fonts::GlyphWidth(F::HelveticaBoldOblique, w.c), w.helvB);
    EXPECT_EQ(Standard14Fonts::GlyphWidth(F::TimesRoman, w.c), w.times);
    EXPECT_EQ(Standard14Fonts::GlyphWidth(F::TimesBold, w.c), w.timesB);
    EXPECT_EQ(Standard14Fonts::GlyphWidth(F::TimesItalic, w.c), w.timesI);
    EXPECT_EQ(Standard14Fonts::GlyphWidth(F::TimesBoldItalic, w.c), w.timesBI);
  }
  EXPECT_DOUBLE_EQ(Standard14Fonts::Ascent(F::TimesBoldItalic), 0.699);
  EXPECT_DOUBLE_EQ(Standard14Fonts::ExtentBottom(F::Courier), -615 / 2048.0);
  EXPECT_EQ(Standard14Fonts::Names()[7], "Times-BoldItalic");
  EXPECT_THROW(Standard14Fonts::Ascent(static_cast<F>(12)), base::ArgumentBereichFehler);
}

TEST(WinAnsiEncoding, JedeUtf16EinheitWieIconv) {
  std::map<char32_t, std::uint8_t> cp1252;
  // AusCp1252 returns 0 for failure as well. Without b == 0 the real NUL would be lost, and
  // without the cp test unassigned bytes would overwrite its entry.
  for (int b = 0; b < 256; ++b)
    if (const char32_t cp = AusCp1252(static_cast<std::uint8_t>(b)); cp != 0 || b == 0)
      cp1252[cp] = static_cast<std::uint8_t>(b);
  // c is 32 bits wide because a char16_t would wrap to 0 after 0xFFFF and never end the loop. The
  // range includes lone surrogates, for which no encoding is expected.
  for (std::uint32_t c = 0; c <= 0xFFFF; ++c) {
    const auto r = WinAnsiEncoding::TryEncode(static_cast<char16_t>(c));
    const auto it = cp1252.find(c);
    // iconv trägt die freien Codes und die C1-Steuerzeichen unterschiedlich; WinAnsi kodiert nur die 27.
    const bool erwartet = it != cp1252.end() && !(c >= 0x80 && c <= 0x9F);
    ASSERT_EQ(r.has_value(), erwartet) << c;
    if (erwartet) {
      ASSERT_EQ(*r, it->second) << c;
    }
  }
}

TEST(WinAnsiEncoding, Ersatz) {
  std::u16string puffer;
  const std::u16string schon = u"Grüße €";
  // Equal data pointers show that text which is already encodable comes back as a view of the
  // input, without a copy in puffer.
  EXPECT_EQ(WinAnsiEncoding::Substitute(schon, puffer).data(), schon.data());  // derselbe Text
  struct Fall {
    std::u16string ein, aus;
  };
  // The cases share puffer, so text left over from one would show up in the next. Replacements may
  // be longer than the input, empty as for U+200B, or one ? for a whole surrogate pair; a lone
  // D800 also gives one ? and the x after it survives.
  const Fall faelle[] = {{u"a\u2192b", u"a->b"},
                         {u"x\u2264y", u"x<=y"},
                         {u"A\u200BB", u"AB"},
                         {u"a😀b", u"a?b"},
                         {std::u16string{char16_t(0xD800), u'x'}, u"?x"},
                         {u"\u2219\u23F8", u"\u2022||"},
                         {u"\u2033\u2606\u2260", u"\"*!="},
                         {u"\u4E00", u"?"},
                         {u"\u2212\u2003", u"- "}};
  for (const auto& f : faelle)
    EXPECT_EQ(std::u16string(WinAnsiEncoding::Substitute(f.ein, puffer)), f.aus);
  // U+0080 is a control character, not the euro that byte 0x80 stands for.
  EXPECT_FALSE(WinAnsiEncoding::IsRepresentable(u"\u0080"));
  EXPECT_TRUE(WinAnsiEncoding::IsRepresentable(u"\u0178\u20AC"));
}

TEST(StandardFontOutlineSource, RessourcenUndEingebauteSchriften) {
  using S = StandardFontOutlineSource;
  EXPECT_EQ(S::ResourceFor("ABCDEF+Courier-Bold"), S::kCursor);
  EXPECT_EQ(S::ResourceFor("DejaVuSansMono"), S::kCursor);
  EXPECT_EQ(S::ResourceFor("Times-Italic"), S::kTermes);
  EXPECT_EQ(S::ResourceFor("ZapfDINGBATS"), std::nullopt);
  EXPECT_EQ(S::ResourceFor("Symbol"), std::nullopt);
  EXPECT_EQ(S::ResourceFor("Helvetica-Bold"), S::kHeros);
  EXPECT_EQ(S::ResourceFor(""), S::kHeros);
  // Nothing follows the plus, yet Courier must still be recognised; cutting the prefix blindly
  // would leave an empty name and so kHeros.
  EXPECT_EQ(S::ResourceFor("Courier+"), S::kCursor);
  EXPECT_FALSE(S::Lies("Velmor.Global.Fonts.StandardFonts.unbekannt.otf"));
  for (auto name : {S::kHeros, S::kTermes, S::kCursor}) {
    const auto bytes = S::Lies(name);
    ASSERT_TRUE(bytes) << name;
    const auto schrift = TrueTypeFont::Parse(*bytes);
    EXPECT_TRUE(schrift->HasCffOutlines()) << name;
    for (const char* tag :
         {"CFF ", "GPOS", "GSUB", "OS/2", "cmap", "head", "hhea", "hmtx", "maxp", "name", "post"}) {
      TableEntry e;
      EXPECT_TRUE(schrift->TryGetTable(tag, e)) << name << " " << tag;
    }
    // Glyph 0 is .notdef, so a greater id proves that A is mapped.
    EXPECT_GT(schrift->GidForCodepoint('A'), 0);
  }
}

TEST(PhysicalFont, StandardUndEingebettet) {
  const auto h = PhysicalFont::Standard(F::Helvetica);
  EXPECT_EQ(h.Kind(), PhysicalFont::Art::Standard);
  EXPECT_DOUBLE_EQ(h.Ascent(), 0.718);
  EXPECT_DOUBLE_EQ(h.Measure(u"AVA", 10), 20.01);
  try {
    h.GlyphIds(u"A");
    // Reached only if GlyphIds returned, which a standard font must not allow.
    ADD_FAILURE();
  } catch (const base::UngueltigeOperationFehler& e) {
    EXPECT_STREQ(
        e.what(),
        "GlyphIds ist nur fuer eingebettete Schriften gueltig; diese Schrift ist eine Standard-14-Schrift "
        "(siehe EncodeWinAnsi).");
  }
  const auto heros = TrueTypeFont::Parse(*StandardFontOutlineSource::Lies(StandardFontOutlineSource::kHeros));
  const auto e = PhysicalFont::Eingebettet(heros);
  EXPECT_EQ(e.Kind(), PhysicalFont::Art::Eingebettet);
  EXPECT_EQ(e.GlyphIds(u"AB"), heros->GlyphIdsForText(u"AB"));
  EXPECT_DOUBLE_EQ(e.Measure(u"AVA", 10), heros->MeasureText(u"AVA", 10));
  const FontRun lauf{h, u"Grüße"};
  EXPECT_EQ(Druckform(lauf), "FontRun { Font = PhysicalFont, Text = Grüße }");
  // Compares against a separately built PhysicalFont, so equality has to go by value and not by
  // object identity.
  EXPECT_EQ(lauf, (FontRun{PhysicalFont::Standard(F::Helvetica), u"Grüße"}));
}

}  // namespace
}  // namespace velmor::fonts

// Vergleicht den allgemeinen und den hebräischen Weg mit hb-shape (Clusterstufe 0), je Weg mit
// den Merkmalen abgeschaltet, die der Weg nicht anwendet: Glyphen, Cluster, Vorschübe und
// Versätze auf Wortlisten und einem Lizenztext, mit echten Schriften aus Debian-Paketen.

#include <gtest/gtest.h>
#include <iconv.h>

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base/Utf.h"
#include "fonts/TrueTypeFont.h"
#include "fonts/tests/Schriftbau.h"
#include "text/TextShaper.h"
#include "text/tests/HbVergleich.h"

namespace velmor::text {
namespace {

namespace fs = std::filesystem;
using test::Codepunkte;
using test::HbShape;
using test::Lies;
using test::Wortzeilen;

// Merkmale, die hb-shape von sich aus anwendet und die der jeweilige Weg nicht kennt.
const char* const kOhneAllgemein = "-dist,-abvm,-blwm,-curs,-rvrn,-ltra,-ltrm,-rtla,-rtlm,-frac,-numr,-dnom";
// Not a superset of the general list: locl, liga, clig, rclt and mkmk are switched off as well,
// while dist stays on. When a path gains or loses a feature, its list has to follow, or hb-shape
// applies something the path does not.
const char* const kOhneHebraeisch =
    "-locl,-liga,-clig,-rclt,-mkmk,-abvm,-blwm,-curs,-rvrn,-ltra,-ltrm,-rtla,-rtlm,-frac,-numr,-dnom";

// Lines made up only of spaces are dropped and leading spaces cut, so "   a b" becomes "a b" with
// its inner space kept. An empty text gives an empty list, which the test turns into a skip.
std::vector<std::string> Lizenzzeilen() {
  std::istringstream ein(Lies("/usr/share/common-licenses/GPL-3"));
  std::vector<std::string> zeilen;
  for (std::string z; std::getline(ein, z);)
    if (z.find_first_not_of(' ') != std::string::npos)
      zeilen.push_back(z.substr(z.find_first_not_of(' ')));
  return zeilen;
}

// One pairing of font and text source. Besides the keys listed below, "marken" selects the lines
// with added marks.
struct Fall {
  const char* schrift;
  const char* texte;  // "latein", "griechisch", "kyrillisch", "hebraeisch", "lizenz"
};

// Russische Wörter mit Betonungszeichen hinter dem ersten Vokal, dazu gestapelte Marken hinter
// Konsonanten: Zeichen ohne vorgefertigte Form, so dass nur Markenpositionierung sie setzt.
std::vector<std::string> Markenzeilen() {
  std::vector<std::string> zeilen;
  // Searched as UTF-8 bytes. Every letter here takes two bytes, a lead byte and a continuation
  // byte, so a whole character from the text can only match at a letter boundary, and ASCII never
  // matches.
  const std::string vokale = "аеиоуыэюяАЕИОУЫЭЮЯ";
  const char* const stapel[] = {"\u0301", "\u0301\u0308", "\u0323", "\u0323\u0301", "\u0301\u0304"};
  // Runs on across words and lines, so the stacks take turns over the whole list: the first
  // stressed word gets stapel[0], the sixth gets it again. The 5 in the modulo below must equal
  // the length of stapel.
  int n = 0;
  for (std::string z : Wortzeilen("/usr/share/hunspell/ru_RU.dic", 2000)) {
    std::string neu;
    bool betont = false;
    for (std::size_t p = 0; p < z.size();) {
      const std::size_t a = p;
      // Moves p behind the character, so a to p spans its bytes. These are copied as they stand
      // instead of being encoded again.
      const char32_t c = base::LiesCodepunkt(z, p);
      neu.append(z, a, p - a);
      // A line can hold several words; the space allows the next one its own stack.
      if (c == U' ')
        betont = false;
      else if (!betont && vokale.find(z.substr(a, p - a)) != std::string::npos) {
        // The marks directly follow their vowel, so they belong to it as base. With n at 0, "вода"
        // gets an acute behind "о", and the later "а" stays bare because betont is now set.
        neu += stapel[n++ % 5];
        betont = true;
      }
    }
    zeilen.push_back(neu);
  }
  return zeilen;
}

// Maps the key of a case to its lines. Keys that match no comparison end at the Hebrew list, while
// the test shapes from right to left only for exactly "hebraeisch", so a new key needs its own
// branch here.
std::vector<std::string> Texte(const std::string& art) {
  if (art == "marken")
    return Markenzeilen();
  if (art == "lizenz")
    return Lizenzzeilen();
  if (art == "latein")
    return Wortzeilen("/usr/share/dict/american-english", 3000);
  if (art == "griechisch")
    return Wortzeilen("/usr/share/hunspell/el_GR.dic", 3000);
  if (art == "kyrillisch")
    return Wortzeilen("/usr/share/hunspell/ru_RU.dic", 3000);
  return Wortzeilen("/usr/share/hunspell/he_IL.dic", 3000);
}

// Liberation Sans fehlt bei den Marken: die Schrift hat keine Anker für sie, und hb-shape setzt
// sie dann nach ihren Umrissen (eigene Rückfallregel), während sie hier an ihrer Stiftstelle bleiben.
class FormenVergleich : public ::testing::TestWithParam<Fall> {};

// Shapes each line with TextShaper and compares it with the line hb-shape gave for the same font,
// direction and features. Missing fonts or texts skip the case, so a run without failures does not
// prove that every pairing was compared.
TEST_P(FormenVergleich, GleichtHbShape) {
  const Fall f = GetParam();
  const auto pfad = fonts::test::FindeSchrift(f.schrift);
  if (!pfad)
    GTEST_SKIP() << f.schrift << " fehlt";
  const std::vector<std::string> zeilen = Texte(f.texte);
  if (zeilen.empty())
    GTEST_SKIP() << "Texte " << f.texte << " fehlen";
  // Declared before font and therefore destroyed after it, so the view handed to Parse stays valid
  // for as long as the font is in use.
  const std::string bytes = Lies(*pfad);
  const auto font = fonts::TrueTypeFont::Parse(
      fonts::ByteSpan(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  // Steers three things that must agree: the list of disabled features, the direction given to
  // hb-shape and the embedding level, 1 for right to left and 0 otherwise.
  const bool rtl = std::string(f.texte) == "hebraeisch";
  const auto erwartet = HbShape(*pfad, zeilen, rtl ? kOhneHebraeisch : kOhneAllgemein, rtl);
  // Has to stop the test, since the loop reads erwartet[i] for every line.
  ASSERT_EQ(erwartet.size(), zeilen.size());
  int abweichend = 0;
  std::size_t glyphen = 0, geformt = 0;
  for (std::size_t i = 0; i < zeilen.size(); ++i) {
    const auto cps = Codepunkte(zeilen[i]);
    const auto ist = TextShaper::ShapeVisual(cps, font.get(), rtl ? 1 : 0, true);
    glyphen += ist.size();
    // Zählt die Glyphen, die Ersetzung oder Positionierung verändert haben, damit der Vergleich
    // nicht unbemerkt nur Nennglyphen prüft.
    for (std::size_t k = 0; k < ist.size(); ++k) {
      // Cluster is an index into the code points of the line, which gives the glyph the character
      // would have without any shaping.
      const int nenn =
          font->GidForCodepoint(static_cast<std::uint32_t>(cps[static_cast<std::size_t>(ist[k].Cluster)]));
      // One difference is enough, and a glyph counts once even if several apply. A kerned glyph
      // keeps its number but not the width from the font; a ligature differs from the plain glyph
      // of the character its cluster names. Lines that later fail the comparison are counted too.
      if (ist[k].Glyph != nenn || ist[k].XAdvance != font->AdvanceWidth(ist[k].Glyph) ||
          ist[k].XOffset != 0 || ist[k].YOffset != 0)
        ++geformt;
    }
    if (ist == erwartet[i])
      continue;
    // Only the first three differing lines are printed in detail, but the counter goes on, so the
    // check after the loop reports the full number.
    if (++abweichend <= 3) {
      std::ostringstream a;
      a << "Zeile " << i << ": " << zeilen[i] << "\n";
      // Runs to the longer of the two results and shows "-" where one has ended: with 5 glyphs
      // here and 6 from hb-shape, entry 5 reads "ist -". Equal entries are left out.
      for (std::size_t k = 0; k < std::max(ist.size(), erwartet[i].size()); ++k) {
        if (k < ist.size() && k < erwartet[i].size() && ist[k] == erwartet[i][k])
          continue;
        a << "  " << k << ": ist " << (k < ist.size() ? ::testing::PrintToString(ist[k]) : "-") << "  hb "
          << (k < erwartet[i].size() ? ::testing::PrintToString(erwartet[i][k]) : "-") << "\n";
      }
      ADD_FAILURE() << a.str();
    }
  }
  EXPECT_EQ(abweichend, 0) << "von " << zeilen.size() << " Zeilen";
  // Guards against word lists so short that agreement would say little.
  EXPECT_GT(glyphen, 1000u);
  // Recorded and printed but not checked, so a drop in this number has to be noticed by reading
  // the output.
  RecordProperty("geformt", static_cast<int>(geformt));
  std::printf("%s: %zu Zeilen, %zu Glyphen, %zu geformt\n", f.schrift, zeilen.size(), glyphen, geformt);
}

// GoogleTest needs a unique name for every case, and the name is built from font and text key, so
// the same pairing must not be listed twice.
INSTANTIATE_TEST_SUITE_P(
    Schriften, FormenVergleich,
    ::testing::Values(Fall{"DejaVuSans.ttf", "latein"}, Fall{"DejaVuSans.ttf", "griechisch"},
                      Fall{"DejaVuSans.ttf", "kyrillisch"}, Fall{"DejaVuSans.ttf", "lizenz"},
                      Fall{"NotoSans-Regular.ttf", "latein"}, Fall{"NotoSans-Regular.ttf", "griechisch"},
                      Fall{"NotoSans-Regular.ttf", "kyrillisch"}, Fall{"NotoSans-Regular.ttf", "lizenz"},
                      Fall{"NotoSansHebrew-Regular.ttf", "hebraeisch"}, Fall{"DejaVuSans.ttf", "hebraeisch"},
                      Fall{"LiberationSans-Regular.ttf", "latein"},
                      Fall{"LiberationSans-Regular.ttf", "kyrillisch"},
                      Fall{"LiberationSans-Regular.ttf", "lizenz"}, Fall{"FreeSans.ttf", "latein"},
                      Fall{"FreeSans.ttf", "griechisch"}, Fall{"FreeSans.ttf", "lizenz"},
                      Fall{"FreeSans.ttf", "hebraeisch"}, Fall{"DejaVuSans.ttf", "marken"},
                      Fall{"NotoSans-Regular.ttf", "marken"}, Fall{"FreeSans.ttf", "marken"}),
    [](const auto& info) { return test::Testname(info.param.schrift, info.param.texte); });

// Auf ungeraden Ebenen zeigen Klammern und Anführungszeichen ihr Spiegelbild, wie bei hb-shape.
TEST(FormenVergleich, SpiegelbilderVonRechtsNachLinks) {
  // Hides the outer Fall within this test. The feature list belongs to the row because Hebrew and
  // Arabic text take different paths.
  struct Fall {
    const char* schrift;
    const char* text;
    const char* merkmale;
  };
  const char* const arabisch =
      "-ccmp,-locl,-calt,-liga,-clig,-rclt,-kern,-curs,-mkmk,-dist,-mset,-stch,-rvrn,-rtla,-rtlm,-abvm,-blwm";
  // The same list without "-rtlm": the Amiri row expects that feature to take effect, so hb-shape
  // must keep it as well.
  const char* const mitRtlm =
      "-ccmp,-locl,-calt,-liga,-clig,-rclt,-kern,-curs,-mkmk,-dist,-mset,-stch,-rvrn,-rtla,-abvm,-blwm";
  const Fall faelle[] = {
      {"DejaVuSans.ttf", "(\u05E9\u05DC\u05D5\u05DD) [\u05D0] {\u05D1} \u05D2<\u05D3 \u00AB\u05D4\u00BB",
       kOhneHebraeisch},
      {"NotoSansHebrew-Regular.ttf", "(\u05E9\u05DC\u05D5\u05DD) [\u05D0]", kOhneHebraeisch},
      {"NotoSansArabic-Regular.ttf", "\u00AB\u0633\u0644\u0627\u0645\u00BB (\u0628)", arabisch},
      {"DejaVuSans.ttf", "\u00AB\u0633\u0644\u0627\u0645\u00BB (\u0628) \u2264\u0628", arabisch},
      // √ hat kein Spiegelbild in der Zeichentabelle: Amiri spiegelt es über "rtlm".
      {"Amiri-Regular.ttf", "\u221A\u0662 (\u0628)", mitRtlm},
  };
  int gespiegelt = 0, rtlm = 0;
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string(f.schrift) + ": " + f.text);
    const auto pfad = fonts::test::FindeSchrift(f.schrift);
    // Moves on to the next row, whereas GTEST_SKIP would leave the whole test. At least one font
    // must still be found, since gespiegelt has to end above 0.
    if (!pfad)
      continue;
    const std::string bytes = Lies(*pfad);
    const auto font = fonts::TrueTypeFont::Parse(
        fonts::ByteSpan(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    const auto erwartet = HbShape(*pfad, {f.text}, f.merkmale, true);
    ASSERT_EQ(erwartet.size(), 1u);
    const auto cps = Codepunkte(f.text);
    const auto ist = TextShaper::ShapeVisual(cps, font.get(), 1, true);
    EXPECT_EQ(ist, erwartet[0]);
    for (const ShapedGlyph& g : ist) {
      const std::int32_t cp = cps[static_cast<std::size_t>(g.Cluster)];
      // Spiegelbild returns a character without a partner unchanged, so the first condition keeps
      // ordinary letters out of the count. For "(" the glyph must be that of ")".
      if (TextShaper::Spiegelbild(cp) != cp &&
          g.Glyph == font->GidForCodepoint(static_cast<std::uint32_t>(TextShaper::Spiegelbild(cp))))
        ++gespiegelt;
      // The square root sign occurs once, in the Amiri row, which is why exactly 1 is expected
      // below if that font is installed.
      rtlm += cp == 0x221A && g.Glyph != font->GidForCodepoint(0x221A);
    }
    // Von links nach rechts bleibt √ die Nennglyphe.
    const auto ltr = TextShaper::ShapeVisual(cps, font.get(), 0, true);
    for (const ShapedGlyph& g : ltr) {
      if (cps[static_cast<std::size_t>(g.Cluster)] == 0x221A) {
        EXPECT_EQ(g.Glyph, font->GidForCodepoint(0x221A));
      }
    }
  }
  EXPECT_GT(gespiegelt, 0);
  // Looks the font up again, because the loop passes over a missing one silently and rtlm would
  // then be 0.
  if (fonts::test::FindeSchrift("Amiri-Regular.ttf")) {
    EXPECT_EQ(rtlm, 1);
  }
  // Die Tabelle selbst, an beiden Enden eines Paars.
  EXPECT_EQ(TextShaper::Spiegelbild('('), ')');
  EXPECT_EQ(TextShaper::Spiegelbild(0x00BB), 0x00AB);
  EXPECT_EQ(TextShaper::Spiegelbild('a'), 'a');
}

// Unsichtbare Zeichen formen mit (ZWNJ trennt die persische Verbindung, ZWJ erzwingt sie),
// zeichnen aber nichts und rücken nicht vor: wie bei hb-shape das Leerzeichen der Schrift ohne
// Vorschub, wo sonst eine Lücke oder ein Kasten stünde.
TEST(FormenVergleich, UnsichtbareZeichenWieHbShape) {
  struct Fall {
    const char* schrift;
    const char* text;
    bool rtl;
    const char* merkmale;
  };
  const char* const arabisch =
      "-ccmp,-locl,-calt,-liga,-clig,-rclt,-kern,-curs,-mkmk,-dist,-mset,-stch,-rvrn,-rtla,-rtlm,-abvm,-blwm";
  // Applies to the Devanagari row alone, which puts a ZWNJ between virama and the next consonant.
  const char* const indisch = "-pref,-init,-liga,-rlig,-kern,-curs,-rclt,-rvrn,-ltra,-ltrm";
  // The rows spread the invisible characters over several paths: joiners and the Arabic letter
  // mark in joining script, soft hyphen, zero width space and word joiner in Latin, and variation
  // selectors beside symbols and a letter.
  const Fall faelle[] = {
      {"NotoSansArabic-Regular.ttf", "\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645", true, arabisch},
      {"NotoSansArabic-Regular.ttf", "\u0628\u200D \u0628\u200C\u0628 \u0628\u061C", true, arabisch},
      {"NotoSansDevanagari-Regular.ttf", "\u0915\u094D\u200C\u0937", false, indisch},
      {"NotoSans-Regular.ttf", "Silben\u00ADtrennung a\u200Bb\u2060c\uFEFFd", false, kOhneAllgemein},
      {"DejaVuSans.ttf", "\u2764\uFE0F \u263A\uFE0E x\U000E0101y \u034F\u180E", false, kOhneAllgemein},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string(f.schrift) + ": " + f.text);
    const auto pfad = fonts::test::FindeSchrift(f.schrift);
    if (!pfad)
      continue;
    const std::string bytes = Lies(*pfad);
    const auto font = fonts::TrueTypeFont::Parse(
        fonts::ByteSpan(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    const auto erwartet = HbShape(*pfad, {f.text}, f.merkmale, f.rtl);
    ASSERT_EQ(erwartet.size(), 1u);
    const auto cps = Codepunkte(f.text);
    const auto ist = TextShaper::ShapeVisual(cps, font.get(), f.rtl ? 1 : 0, true);
    EXPECT_EQ(ist, erwartet[0]);
    for (const ShapedGlyph& g : ist) {
      // States the rule independently of hb-shape: a glyph whose cluster names an ignorable
      // character must not move the pen, whichever glyph stands in for it.
      if (TextShaper::IsDefaultIgnorable(cps[static_cast<std::size_t>(g.Cluster)])) {
        EXPECT_EQ(g.XAdvance, 0);
      }
    }
  }
}

}  // namespace
}  // namespace velmor::text

// Die Lookup-Arten auf kleinen Schriften, die fontTools (feaLib) im Test baut: je Fall eine
// Merkmalsdatei und ein Text, geformt neben hb-shape (OpenType-Former, Clusterstufe 0). Jeder Fall
// prüft, dass sein Merkmal bei hb-shape etwas ändert und die Schrift die erwartete Lookup-Art
// enthält, so dass der Vergleich nicht ins Leere geht.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "fonts/TrueTypeFont.h"
#include "fonts/tests/Orakel.h"
#include "text/TextShaper.h"
#include "text/tests/HbVergleich.h"

namespace velmor::text {
namespace {

namespace fs = std::filesystem;

// Baut je Merkmalsdatei (sys.argv[2:]) eine Schrift f<i>.ttf in sys.argv[1] und gibt je Schrift
// eine Zeile mit ihren Lookup-Arten aus ("su5.1": GSUB Typ 5 Format 1, "po3.1": GPOS Typ 3).
// Positionierungskontexte ohne Rück- und Vorschau baut feaLib verkettet; sie werden zu Typ 7.
const char* const kBau = R"(
import sys, os
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.feaLib.builder import addOpenTypeFeaturesFromString
from fontTools.ttLib import TTFont
from fontTools.ttLib.tables import otTables as ot
namen = ['.notdef','a','b','c','d','e','f','g','h','m','n','o','lig','alt1','alt2','space',
         'beh','beh.init','beh.medi','beh.fina','lam','lam.init','alef','alef.fina','lamalef','fatha','kasra']
cmap = {0x61:'a',0x62:'b',0x63:'c',0x64:'d',0x65:'e',0x66:'f',0x67:'g',0x68:'h',0x6D:'m',0x6E:'n',0x6F:'o',
        0x20:'space',0x0628:'beh',0x0644:'lam',0x0627:'alef',0x064E:'fatha',0x0650:'kasra'}
null = {'m','n','fatha','kasra'}
def ohneKette(t):
    for l in t.LookupList.Lookup:
        if l.LookupType != 8 or any(s.Format != 3 or s.BacktrackCoverage or s.LookAheadCoverage for s in l.SubTable):
            continue
        neu = []
        for s in l.SubTable:
            n = ot.ContextPos(); n.Format = 3
            n.Coverage = s.InputCoverage; n.GlyphCount = len(s.InputCoverage)
            n.PosLookupRecord = s.PosLookupRecord; n.PosCount = len(s.PosLookupRecord)
            neu.append(n)
        l.SubTable = neu
        l.LookupType = 7
for i, fea in enumerate(sys.argv[2:]):
    fb = FontBuilder(1000, isTTF=True)
    fb.setupGlyphOrder(namen)
    fb.setupCharacterMap(cmap)
    pen = TTGlyphPen(None); pen.moveTo((0,0)); pen.lineTo((0,500)); pen.lineTo((400,500)); pen.closePath()
    g = pen.glyph()
    fb.setupGlyf({n: g for n in namen})
    fb.setupHorizontalMetrics({n: (0 if n in null else 500 + 10 * k, 0) for k, n in enumerate(namen)})
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupNameTable({'familyName': 'Probe', 'styleName': 'Regular'})
    fb.setupOS2(); fb.setupPost()
    addOpenTypeFeaturesFromString(fb.font, fea)
    if 'GPOS' in fb.font:
        ohneKette(fb.font['GPOS'].table)
    pfad = os.path.join(sys.argv[1], 'f%d.ttf' % i)
    fb.save(pfad)
    f = TTFont(pfad)
    arten = set()
    for tag in ('GSUB', 'GPOS'):
        if tag in f:
            for l in f[tag].table.LookupList.Lookup:
                for s in l.SubTable:
                    arten.add('%s%d.%s' % (tag[1:3].lower(), l.LookupType, getattr(s, 'Format', 1)))
    print(' '.join(sorted(arten)))
)";

struct Fall {
  const char* name;
  const char* art;      // die Lookup-Art, die die Schrift enthalten muss
  const char* merkmal;  // das Merkmal, das bei hb-shape etwas ändert
  const char* text;
  const char* fea;
};

// Gemeinsamer Kopf: Glyphenklassen und die Arabisch-Formen für die Fälle von rechts nach links.
#define KOPF                                                                                    \
  "languagesystem DFLT dflt; languagesystem latn dflt; languagesystem arab dflt;"               \
  "table GDEF { GlyphClassDef [a b c d e f g h o alt1 alt2 beh beh.init beh.medi beh.fina lam " \
  "lam.init alef alef.fina], [lig lamalef], [m n fatha kasra], ; } GDEF;"                       \
  "feature init { sub beh by beh.init; sub lam by lam.init; } init;"                            \
  "feature medi { sub beh by beh.medi; } medi;"                                                 \
  "feature fina { sub beh by beh.fina; sub alef by alef.fina; } fina;"

const Fall kFaelle[] = {
    // Kontexte ohne Kette, Formate 1 bis 3; verschachtelt auch mehrfache Ersetzung und Ligatur.
    {"Kontext1", "su5.1", "liga", "abcabd",
     KOPF
     "lookup L1 { sub b by c; } L1; feature liga { sub a' b' lookup L1 c'; sub a' c' lookup L1; } liga;"},
    {"Kontext2", "su5.2", "liga", "aebfhg",
     KOPF "lookup L1 { sub [a b c d e f g h] by o; } L1; @X=[a b c d]; @Y=[e f g h];"
          "feature liga { sub @X' lookup L1 @Y' @X'; sub @Y' lookup L1 @X' @Y'; sub @X' @X' lookup L1;"
          "sub @Y' @Y' lookup L1; } liga;"},
    {"Kontext3", "su5.3", "calt", "abdcb",
     KOPF "lookup L1 { sub b by c; } L1; feature calt { sub [a d]' [b c]' lookup L1; } calt;"},
    {"KontextMehrfachUndLigatur", "su5.1", "liga", "abcab",
     KOPF "lookup M { sub b by d e; } M; lookup G { sub a d by lig; } G;"
          "feature liga { sub a' lookup G b' lookup M c'; } liga;"},
    {"KontextUeberspringtMarken", "su5.3", "liga", "ambmb",
     KOPF
     "lookup L1 { sub b by c; } L1; feature liga { lookupflag IgnoreMarks; sub a' b' lookup L1; } liga;"},
    // Rückwärts verkettet: vom Ende her, so dass jede Ersetzung die Vorschau der vorigen wird.
    {"Rueckwaerts", "su8.1", "calt", "bbbcab", KOPF "feature calt { rsub b' [c d] by d; } calt;"},
    {"Alternative", "su3.1", "calt", "ab", KOPF "feature calt { sub a from [alt1 alt2]; } calt;"},
    {"RcltUndLocl", "su1.1", "rclt", "eab",
     KOPF "feature rclt { sub e by f; } rclt; feature locl { script latn; sub a by alt2; } locl;"},
    // Positionierungskontexte, Formate 1 bis 3.
    {"Positionskontext3", "po7.3", "kern", "abcab",
     KOPF "lookup P1 { pos [a b c] <0 0 100 0>; } P1; feature kern { pos [a b]' lookup P1 [b c]'; } kern;"},
    {"PositionskontextVerkettet", "po8.1", "kern", "abcabd",
     KOPF "lookup P1 { pos b <10 20 100 0>; } P1; feature kern { pos a b' lookup P1 c; } kern;"},
    // Kursive Anbindung von rechts nach links, mit und ohne das Flag rechts-nach-links.
    {"KursivRechtsNachLinks", "po3.1", "curs", "\u0628\u0628\u0628 \u0628\u0628",
     KOPF "feature curs { lookupflag RightToLeft IgnoreMarks;"
          "pos cursive beh.init <anchor NULL> <anchor 30 120>;"
          "pos cursive beh.medi <anchor 480 40> <anchor 20 -60>;"
          "pos cursive beh.fina <anchor 470 10> <anchor NULL>; } curs;"},
    {"KursivOhneFlag", "po3.1", "curs", "\u0628\u0628\u0628",
     KOPF "feature curs { pos cursive beh.init <anchor NULL> <anchor 30 120>;"
          "pos cursive beh.medi <anchor 480 40> <anchor 20 -60>;"
          "pos cursive beh.fina <anchor 470 10> <anchor NULL>; } curs;"},
    {"KursivMitMarke", "po3.1", "curs", "\u0628\u064E\u0628\u0628",
     KOPF "markClass fatha <anchor 100 0> @OBEN;"
          "feature curs { lookupflag RightToLeft IgnoreMarks;"
          "pos cursive beh.init <anchor NULL> <anchor 30 120>;"
          "pos cursive beh.medi <anchor 480 40> <anchor 20 -60>;"
          "pos cursive beh.fina <anchor 470 10> <anchor NULL>; } curs;"
          "feature mark { pos base [beh.init beh.medi beh.fina] <anchor 250 600> mark @OBEN; } mark;"},
    // Was ein Lookup nach der Anbindung an der Marke verschiebt, kommt zum Anker dazu (ein Kontext
    // hebt so etwa das Candrabindu über einem I-Zeichen).
    {"MarkeNachAnbindungVerschoben", "po1.1", "kern", "amam",
     KOPF "markClass m <anchor 50 0> @M; feature mark { pos base a <anchor 250 600> mark @M; } mark;"
          "feature kern { pos m <30 40 0 0>; } kern;"},
    // Marke an Ligatur: die Marke sitzt am Bestandteil, hinter dem sie stand.
    {"MarkeAnLigatur", "po5.1", "mark", "\u0644\u064E\u0627 \u0644\u0627\u0650 \u0644\u064E\u0627\u0650",
     KOPF "feature rlig { lookupflag IgnoreMarks; sub lam.init alef.fina by lamalef; } rlig;"
          "markClass fatha <anchor 0 0> @OBEN; markClass kasra <anchor 10 0> @UNTEN;"
          "feature mark { pos ligature lamalef <anchor 400 650> mark @OBEN <anchor 380 -100> mark @UNTEN"
          " ligComponent <anchor 120 700> mark @OBEN <anchor 100 -150> mark @UNTEN; } mark;"},
};

TEST(LookupArten, GleichenHbShape) {
  const fs::path ordner = fs::temp_directory_path() / ("velmor-lookuparten-" + std::to_string(::getpid()));
  fs::create_directories(ordner);
  std::vector<std::string> argumente{ordner.string()};
  for (const Fall& f : kFaelle)
    argumente.push_back(f.fea);
  const auto aus = fonts::test::FontTools(kBau, argumente);
  if (!aus) {
    fs::remove_all(ordner);
    GTEST_SKIP() << "fontTools (python3-fonttools) fehlt";
  }
  std::istringstream zeilen(*aus);
  for (std::size_t i = 0; i < std::size(kFaelle); ++i) {
    const Fall& f = kFaelle[i];
    SCOPED_TRACE(f.name);
    std::string arten;
    std::getline(zeilen, arten);
    EXPECT_NE((" " + arten + " ").find(std::string(" ") + f.art + " "), std::string::npos) << arten;
    const fs::path pfad = ordner / ("f" + std::to_string(i) + ".ttf");
    const std::string bytes = test::Lies(pfad);
    const auto font = fonts::TrueTypeFont::Parse(
        fonts::ByteSpan(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    ASSERT_TRUE(font);
    const auto cps = test::Codepunkte(f.text);
    const bool rtl = cps.front() >= 0x0600;
    const auto hb = test::HbShape(pfad, {f.text}, "", rtl);
    const auto hbOhne = test::HbShape(pfad, {f.text}, std::string("-") + f.merkmal, rtl);
    ASSERT_EQ(hb.size(), 1u);
    ASSERT_EQ(hbOhne.size(), 1u);
    EXPECT_NE(hb[0], hbOhne[0]) << "das Merkmal wirkt bei hb-shape nicht";
    EXPECT_EQ(TextShaper::ShapeVisual(cps, font.get(), rtl ? 1 : 0, true), hb[0]);
  }
  fs::remove_all(ordner);
}

}  // namespace
}  // namespace velmor::text

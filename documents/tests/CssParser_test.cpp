/*
 * Checks the CSS reader from single declarations up to whole sheets, and then how selectors match
 * a small element tree and how matching rules cascade. Many tests are tables of input and expected
 * result. Refused input is expected to be dropped, returned as null or empty, or listed as
 * unsupported; the exceptions tested come from a null element. The last tests feed in large
 * hostile texts and compare the fast parser and matcher with simple ones on random input from a
 * fixed seed.
 */
#include "documents/CssParser.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "base/Fehler.h"
#include "base/Zufallsfolge.h"
#include "documents/CssKeyframesParser.h"
#include "documents/CssMediaQuery.h"
#include "documents/tests/Testbaum.h"

namespace velmor::documents {
namespace {

using testbaum::Knoten;
using D = CssDeclaration;

// Writes each rule's selector as its tag names, with * where a part has no tag. Classes,
// pseudo-classes and the kind of combinator are lost, so "a > b" and "a b" look alike.
std::vector<std::string> Selektortexte(const CssStylesheet& blatt) {
  std::vector<std::string> texte;
  for (const auto& r : blatt.Rules()) {
    std::string t;
    for (const auto& c : r.Selector->Compounds())
      t += (t.empty() ? "" : " ") + c.Tag.value_or("*");
    texte.push_back(t);
  }
  return texte;
}

TEST(CssParser, KommentareUndDeklarationen) {
  const auto blatt = CssParser::Parse("a { fill: red } /* b { fill: blue }");
  ASSERT_EQ(blatt->Rules().size(), 1u);
  EXPECT_EQ(*blatt->Rules()[0].Declarations, (std::vector<D>{{"fill", "red", false}}));
  // Comment marks inside quotes are text and stay. A real comment turns into one space, so that
  // the words on either side of it do not join.
  EXPECT_EQ(CssParser::StripComments("a{content:\"/*x*/\"}/*weg*/b"), "a{content:\"/*x*/\"} b");
  EXPECT_EQ(CssParser::StripComments("a{content:'\\'/*'}/**/"), "a{content:'\\'/*'} ");

  struct Fall {
    std::string_view rumpf;
    std::vector<D> erwartet;
  };
  // An unknown mark such as !foo stays part of the value, and only a closing !important is cut
  // off. Entries without a name, a colon or a value vanish. Property names become lower case while
  // values keep theirs, and a repeated property stays in the list twice. Semicolons inside quotes
  // or brackets do not separate.
  const Fall faelle[] = {
      {"fill: red !IMPORTANT", {{"fill", "red", true}}},
      {"fill: red ! important", {{"fill", "red", true}}},
      {"fill: red !foo", {{"fill", "red !foo", false}}},
      {"fill: a!b !important", {{"fill", "a!b", true}}},
      {"fill: !important", {}},
      {"fill red; : x; fill: ; stroke:blue", {{"stroke", "blue", false}}},
      {"FILL: Red; fill: x", {{"fill", "Red", false}, {"fill", "x", false}}},
      {"font-family: 'a;b'; x: url(a;b)", {{"font-family", "'a;b'", false}, {"x", "url(a;b)", false}}},
      {";;  ;", {}},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(CssParser::ParseDeclarations(f.rumpf, CssLimits::Default), f.erwartet) << f.rumpf;
  EXPECT_EQ(CssParser::ParseInlineDeclarations("fill:/*x*/red;stroke:blue"),
            (std::vector<D>{{"fill", "red", false}, {"stroke", "blue", false}}));
  CssLimits wenige;
  wenige.MaxDeclarations = 2;
  EXPECT_EQ(CssParser::ParseDeclarations("a:1;b:2;c:3", wenige).size(), 2u);
}

TEST(CssParser, Statements) {
  // The group splits into one rule per selector, and a bad selector costs only itself: b:hover is
  // reported while a and c stay. @import ends at its semicolon, @font-face at its closing brace,
  // and d yields no rule because it declares nothing.
  const auto blatt =
      CssParser::Parse("a, b:hover, c { fill: red } @import 'x'; @font-face { x: y } d {} e{fill:blue}");
  EXPECT_EQ(Selektortexte(*blatt), (std::vector<std::string>{"a", "c", "e"}));
  EXPECT_EQ(blatt->UnsupportedSelectors(), std::vector<std::string>{"b:hover"});
  // This compares pointers: rules from one group must share a single list.
  EXPECT_EQ(blatt->Rules()[1].Declarations, blatt->Rules()[0].Declarations);
  // Order matches the place in the list, so the refused b:hover and the empty d use up no number.
  EXPECT_EQ(blatt->Rules()[2].Order, 2);
  // Ohne '{' endet das Lesen; ein offener Block läuft bis zum Ende.
  EXPECT_EQ(Selektortexte(*CssParser::Parse("a{fill:red} d{fill:x")), (std::vector<std::string>{"a", "d"}));
  // A semicolon does not end a selector. Everything up to the brace, "b c; d", is taken as one
  // selector and refused together with its block.
  EXPECT_EQ(Selektortexte(*CssParser::Parse("a{fill:red} b c; d{fill:x}")), std::vector<std::string>{"a"});
  EXPECT_EQ(CssParser::Parse("a{fill:red} b c; d{fill:x}")->UnsupportedSelectors(),
            std::vector<std::string>{"b c; d"});
  EXPECT_EQ(Selektortexte(*CssParser::Parse("a{fill:red} b c")), std::vector<std::string>{"a"});
  EXPECT_EQ(CssParser::Parse("/* nur */  /* Kommentare */ "), CssStylesheet::Empty());
  EXPECT_EQ(CssParser::Parse(""), CssStylesheet::Empty());
  CssLimits grenzen;
  grenzen.MaxRules = 3;
  EXPECT_EQ(CssParser::Parse("a,b{x:1} c,d{x:2}", grenzen)->Rules().size(), 3u);
  grenzen.MaxTextLength = 8;
  // Eight characters leave "a{x:1}b{". The block of b is open but empty and gives no rule.
  EXPECT_EQ(CssParser::Parse("a{x:1}b{x:2}", grenzen)->Rules().size(), 1u);
  EXPECT_EQ(CssParser::SplitTopLevel("a,(b,c),'d,e'", ',').size(), 3u);
  // The scan starts at depth 0, steps over the inner pair and the quoted brace at 5, and stops at
  // 7, the first brace that closes nothing opened since the start.
  EXPECT_EQ(CssParser::FindBlockEnd("a{b}'}'}", 0), 7u);
}

// Refusal means null, whether the text is malformed, like "a > > b", or is CSS this parser does
// not support, like :hover, :not and :root. A pseudo-element must stand at the very end.
TEST(CssParser, UngueltigeSelektoren) {
  const std::string_view faelle[] = {
      "> a",
      "a > > b",
      "a +",
      "a::before b",
      "#a#b",
      "a::first-line",
      "[xlink:href]",
      "a:not(b)",
      "a:root",
      ":nth-child(x)",
      "a)",
      "[a",
      "a|",
      ".a*",
      "*a",
      "a b::after::before",
      "a:hover",
      ".",
      "#",
      "[]",
      "a ~ + b",
  };
  for (auto f : faelle)
    EXPECT_EQ(CssParser::TryParseSelector(f, CssLimits::Default), nullptr) << f;
  std::string lang = "a";
  for (int i = 1; i < 32; ++i)
    lang += " a";
  EXPECT_NE(CssParser::TryParseSelector(lang, CssLimits::Default), nullptr);
  EXPECT_EQ(CssParser::TryParseSelector(lang + " a", CssLimits::Default), nullptr);
  const std::string_view gueltig[] = {"svg|rect", "*|*",         "|a",      "a::before",
                                      "a:after",  ".a.b#c[d]",   "a>b+c~d", "a:nth-child( 2n + 1 )",
                                      "*.x",      "a:ONLY-CHILD"};
  for (auto g : gueltig)
    EXPECT_NE(CssParser::TryParseSelector(g, CssLimits::Default), nullptr) << g;
}

TEST(CssParser, AttributeUndAnB) {
  struct Attr {
    std::string_view text;
    std::optional<CssAttributeSelector> erwartet;
  };
  // Names become lower case, and quotes around a value are removed. A single quote mark is no
  // pair, so it stays as the value. A prefixed or missing name gives no result.
  const Attr attr[] = {
      {"Fill", CssAttributeSelector{"fill", CssAttributeMatch::Exists, ""}},
      {" a = \"x y\" ", CssAttributeSelector{"a", CssAttributeMatch::Equals, "x y"}},
      {"a^='x'", CssAttributeSelector{"a", CssAttributeMatch::Prefix, "x"}},
      {"a$=x", CssAttributeSelector{"a", CssAttributeMatch::Suffix, "x"}},
      {"a*=x", CssAttributeSelector{"a", CssAttributeMatch::Contains, "x"}},
      {"a~=x", CssAttributeSelector{"a", CssAttributeMatch::Includes, "x"}},
      {"a|=x", CssAttributeSelector{"a", CssAttributeMatch::DashMatch, "x"}},
      {"a=\"", CssAttributeSelector{"a", CssAttributeMatch::Equals, "\""}},
      {"xlink:href", std::nullopt},
      {"", std::nullopt},
      {"=x", std::nullopt},
  };
  for (const auto& a : attr)
    EXPECT_EQ(CssParser::TryParseAttribute(a.text), a.erwartet) << a.text;
  struct Nth {
    std::string_view text;
    std::optional<CssNthChild> erwartet;
  };
  // The pair is step and offset, so "odd" is 2n+1 and a bare "-4" has step 0. The last number does
  // not fit a 32-bit int and must be refused, not wrapped.
  const Nth nth[] = {
      {"odd", CssNthChild{2, 1}},
      {"EVEN", CssNthChild{2, 0}},
      {"2n+1", CssNthChild{2, 1}},
      {"-n+3", CssNthChild{-1, 3}},
      {"n", CssNthChild{1, 0}},
      {"+n-2", CssNthChild{1, -2}},
      {" 3 n - 1 ", CssNthChild{3, -1}},
      {"-4", CssNthChild{0, -4}},
      {"", std::nullopt},
      {"2x", std::nullopt},
      {"n+", std::nullopt},
      {"99999999999", std::nullopt},
  };
  for (const auto& n : nth)
    EXPECT_EQ(CssParser::TryParseNthChild(n.text, false), n.erwartet) << n.text;
}

// Eine Wurzel mit fünf Kindern "k1".."k5" (Klassen, Sprachen) für die Tabellen.
struct Fuenf {
  Knoten wurzel;
  Fuenf() {
    wurzel.name = "svg";
    const char* sprachen[] = {"en", "en-US", "english", "de", ""};
    // Odd children are rect and even ones circle. k2 alone has several classes, and k5 has a lang
    // attribute that is present but empty.
    for (int i = 1; i <= 5; ++i) {
      auto& k = wurzel.Kind(i % 2 ? "rect" : "circle");
      k.Setze("id", "k" + std::to_string(i));
      k.Setze("class", i == 2 ? "b a c" : "x");
      k.Setze("lang", sprachen[i - 1]);
    }
  }
  // Only the five children are tried, not the root. A refused selector gives "ungueltig", so it
  // cannot be mistaken for one that matches nothing and gives an empty text.
  std::string Treffer(std::string_view selektor) const {
    const auto s = CssParser::TryParseSelector(selektor, CssLimits::Default);
    if (!s)
      return "ungueltig";
    std::string ids;
    for (const auto& k : wurzel.kinder)
      if (s->Matches(k.get()))
        ids += std::string(ids.empty() ? "" : ",") + std::string(*k->Id());
    return ids;
  }
};

TEST(CssSelector, Abgleich) {
  const Fuenf f;
  struct Fall {
    std::string_view selektor, treffer;
  };
  // For -n+3 the steps n = 0, 1, 2 give positions 3, 2, 1; positions start at 1, so :nth-child(0)
  // finds nothing. An empty value in ~= or ^= matches nothing. |= takes en and en-US but not
  // english. Attribute names ignore case, element names do not, and ~ looks only at earlier
  // siblings.
  const Fall faelle[] = {
      {":nth-child(2n+1)", "k1,k3,k5"},
      {":nth-child(-n+3)", "k1,k2,k3"},
      {":nth-last-child(1)", "k5"},
      {":nth-child(0)", ""},
      {":first-child", "k1"},
      {":last-child", "k5"},
      {":only-child", ""},
      {"[class~=a]", "k2"},
      {"[class~='']", ""},
      {"[lang|=en]", "k1,k2"},
      {"[lang^=en]", "k1,k2,k3"},
      {"[lang^='']", ""},
      {"[lang$=sh]", "k3"},
      {"[lang*=-]", "k2"},
      {"[lang=\"\"]", "k5"},
      {"[LANG]", "k1,k2,k3,k4,k5"},
      {"rect", "k1,k3,k5"},
      {"RECT", ""},
      {"svg > circle", "k2,k4"},
      {"svg circle.a", "k2"},
      {"rect + circle", "k2,k4"},
      {"#k1 ~ rect", "k3,k5"},
      {"#k3 ~ #k1", ""},
      {"svg|rect", "k1,k3,k5"},
      {"*|*#k4", "k4"},
      {"rect::before", "k1,k3,k5"},
      {"g rect", ""},
  };
  for (const auto& fall : faelle)
    EXPECT_EQ(f.Treffer(fall.selektor), fall.treffer) << fall.selektor;
  EXPECT_TRUE(CssParser::TryParseSelector("svg", CssLimits::Default)->Matches(&f.wurzel));
  EXPECT_THROW(CssParser::TryParseSelector("svg", CssLimits::Default)->Matches(nullptr),
               base::ArgumentNullFehler);
}

TEST(CssSelector, Spezifitaet) {
  const auto spez = [](std::string_view s) {
    return CssParser::TryParseSelector(s, CssLimits::Default)->Specificity();
  };
  // The three places count ids, then classes, attributes and pseudo-classes, then element names. *
  // and ::before add nothing, and :only-child adds two in the middle.
  EXPECT_EQ(spez("#a"), (CssSpecificity{1, 0, 0}));
  EXPECT_EQ(spez(".a.b"), (CssSpecificity{0, 2, 0}));
  EXPECT_EQ(spez("a b"), (CssSpecificity{0, 0, 2}));
  EXPECT_EQ(spez("a:only-child"), (CssSpecificity{0, 2, 1}));
  EXPECT_EQ(spez("*|*::before"), (CssSpecificity{0, 0, 0}));
  EXPECT_EQ(spez("ns|a [x]"), (CssSpecificity{0, 1, 1}));
  EXPECT_EQ(spez("#a").CompareTo(spez(".a.b")), 1);
  EXPECT_EQ(spez(".a.b").CompareTo(spez("a b")), 1);
  EXPECT_EQ(spez("a b").CompareTo(spez("a b")), 0);
  EXPECT_EQ(spez("a").CompareTo(spez("a b")), -1);
}

TEST(CssStylesheet, Kaskade) {
  const Fuenf f;
  const auto blatt = CssParser::Parse(
      "rect { fill: a; stroke: n1 !important } #k1 { fill: b } rect { fill: c } .x { fill: d; opacity: 1 "
      "!important }"
      " rect::before { fill: e }");
  const auto k = blatt->CascadeFor(f.wurzel.kinder[0].get());
  // The list runs from weakest to strongest. Both rect rules come first in source order, then .x,
  // then #k1, although .x stands after #k1 in the sheet.
  EXPECT_EQ(k.Normal,
            (std::vector<D>{
                {"fill", "a", false}, {"fill", "c", false}, {"fill", "d", false}, {"fill", "b", false}}));
  EXPECT_EQ(k.Important, (std::vector<D>{{"stroke", "n1", true}, {"opacity", "1", true}}));
  EXPECT_EQ(blatt->CascadeFor(f.wurzel.kinder[0].get(), CssPseudoElement::Before).Normal,
            (std::vector<D>{{"fill", "e", false}}));
  EXPECT_TRUE(blatt->CascadeFor(&f.wurzel).Empty());
  EXPECT_TRUE(blatt->CascadeFor(f.wurzel.kinder[0].get(), CssPseudoElement::After).Empty());
  EXPECT_THROW(blatt->CascadeFor(nullptr), base::ArgumentNullFehler);
}

TEST(CssMediaQuery, Abfragen) {
  struct Fall {
    std::string_view abfrage;
    std::optional<double> breite;
    CssMediaResult erwartet;
  };
  using R = CssMediaResult;
  // Indeterminate covers what cannot be decided, such as a length without a unit or a width test
  // when no width is given. 450pt is 600px and fits 800, but 601pt is about 801.3px and does not.
  // In a comma list one match is enough, and otherwise an undecided part keeps the whole
  // undecided. "not" turns round the whole query.
  const Fall faelle[] = {
      {"", std::nullopt, R::Matches},
      {"print", std::nullopt, R::NoMatch},
      {"not print", std::nullopt, R::Matches},
      {"only screen", std::nullopt, R::Matches},
      {"SCREEN", std::nullopt, R::Matches},
      {"all", std::nullopt, R::Matches},
      {"screen foo", std::nullopt, R::Indeterminate},
      {"tv", std::nullopt, R::NoMatch},
      {"not tv", std::nullopt, R::Matches},
      {"not", std::nullopt, R::Indeterminate},
      {"(min-width: 600px) and (max-width: 900px)", 800, R::Matches},
      {"(min-width: 450pt)", 800, R::Matches},
      {"(min-width: 601pt)", 800, R::NoMatch},
      {"(orientation: landscape)", 800, R::Indeterminate},
      {"(min-width: 600)", 800, R::Indeterminate},
      {"(min-width: 600px)", std::nullopt, R::Indeterminate},
      {"(width: 800.4px)", 800, R::Matches},
      {"(WIDTH: 801px)", 800, R::NoMatch},
      {"print, (min-width: 100px)", 800, R::Matches},
      {"print, (min-width: 100px)", std::nullopt, R::Indeterminate},
      {"(min-width:1px)and(max-width:2px)", 800, R::Indeterminate},
      {"screen AND (max-width: 100px)", 800, R::NoMatch},
      {"not screen and (max-width: 100px)", 800, R::Matches},
      {"screen and (color)", 800, R::Indeterminate},
  };
  for (const auto& fall : faelle)
    EXPECT_EQ(CssMediaQuery::Evaluate(fall.abfrage, "screen", fall.breite), fall.erwartet) << fall.abfrage;
}

TEST(CssParser, Medienbloecke) {
  const std::string css =
      "@media { a{x:1} } @media print { b{x:1} } @media (min-width: 10px) { c{x:1} }"
      " @media screen { @media all { d{x:1} } e{x:1} } f{x:1}";
  const auto breit = CssParser::Parse(css, CssLimits::Default, "screen", 800);
  EXPECT_EQ(Selektortexte(*breit), (std::vector<std::string>{"a", "c", "d", "e", "f"}));
  EXPECT_TRUE(breit->UnresolvedMediaQueries().empty());
  const auto ohneBreite = CssParser::Parse(css, CssLimits::Default, "screen");
  // Without a width the block for c is left out and its query recorded, while the print block,
  // which is a clear no, is only left out.
  EXPECT_EQ(Selektortexte(*ohneBreite), (std::vector<std::string>{"a", "d", "e", "f"}));
  EXPECT_EQ(ohneBreite->UnresolvedMediaQueries(), std::vector<std::string>{"(min-width: 10px)"});
  // Ohne Medientyp ist jeder Medienblock eine unbekannte @-Regel.
  EXPECT_EQ(Selektortexte(*CssParser::Parse(css)), std::vector<std::string>{"f"});
}

TEST(CssParser, Schluesselbilder) {
  const auto blatt = CssParser::Parse(
      "@keyframes spin { from, 50%, to { opacity: 0; fill: red !important } 20% { x: 1 } }"
      "@-webkit-keyframes 'quoted' { to { x: 2 } }"
      "@keyframes a b { to { x: 3 } }"
      "@keyframes bad { from, 150% { x: 4 } to { x: 5 } }"
      "@keyframes{ to { x: 6 } }"
      "g { fill: blue }");
  ASSERT_EQ(blatt->Keyframes().size(), 3u);
  const auto& spin = blatt->Keyframes().at("spin");
  // One block with three offsets makes three frames in written order, so 0.2 comes last; nothing
  // sorts them. The three share one declaration list, from which the !important entry is dropped.
  ASSERT_EQ(spin.Keyframes.size(), 4u);
  EXPECT_EQ(spin.Keyframes[0].Offset, 0);
  EXPECT_EQ(spin.Keyframes[1].Offset, 0.5);
  EXPECT_EQ(spin.Keyframes[2].Offset, 1);
  EXPECT_EQ(spin.Keyframes[3].Offset, 0.2);
  EXPECT_EQ(spin.Keyframes[0].Declarations, spin.Keyframes[2].Declarations);
  EXPECT_EQ(*spin.Keyframes[0].Declarations, (std::vector<D>{{"opacity", "0", false}}));
  EXPECT_EQ(blatt->Keyframes().at("quoted").Keyframes.size(), 1u);
  // 150% is out of range and takes its whole block with it, so from is lost as well and only to
  // remains.
  EXPECT_EQ(blatt->Keyframes().at("bad").Keyframes.size(), 1u);
  EXPECT_EQ(blatt->Keyframes().at("bad").Keyframes[0].Offset, 1);
  EXPECT_EQ(Selektortexte(*blatt), std::vector<std::string>{"g"});

  struct Fall {
    std::string_view text;
    std::optional<double> stelle;
  };
  const Fall faelle[] = {{"FROM", 0.0},         {"to", 1.0},         {"0%", 0.0},
                         {"100%", 1.0},         {"25.5%", 0.255},    {"101%", std::nullopt},
                         {"-1%", std::nullopt}, {"50", std::nullopt}};
  for (const auto& f : faelle)
    EXPECT_EQ(CssKeyframesParser::TryParseOffset(f.text), f.stelle) << f.text;
  std::string viele;
  // 600 blocks with two offsets each ask for 1200 frames; the list stops at 1000.
  for (int i = 0; i < 600; ++i)
    viele += "from, to { x: 1 } ";
  EXPECT_EQ(CssKeyframesParser::ParseBody(
                viele, [](std::string_view b) { return CssParser::ParseDeclarations(b, CssLimits::Default); })
                .size(),
            1000u);
}

TEST(CssParser, Startstile) {
  // A nested @starting-style block belongs to the rule around it. d has nothing else inside and so
  // gives no ordinary rule, the empty blocks give none, and the block with an x before its brace
  // is thrown away.
  const auto blatt = CssParser::Parse(
      "@starting-style { a { x: 1 } b {} } c { y: 2; @starting-style { y: 0 } @starting-style {} z: 3 }"
      "d { @starting-style { w: 1 } } @starting-style x { e { q: 1 } }");
  EXPECT_EQ(Selektortexte(*blatt), (std::vector<std::string>{"c"}));
  EXPECT_EQ(*blatt->Rules()[0].Declarations, (std::vector<D>{{"y", "2", false}, {"z", "3", false}}));
  ASSERT_EQ(blatt->StartingStyleRules().size(), 3u);
  EXPECT_EQ(*blatt->StartingStyleRules()[0].Declarations, (std::vector<D>{{"x", "1", false}}));
  EXPECT_EQ(*blatt->StartingStyleRules()[1].Declarations, (std::vector<D>{{"y", "0", false}}));
  EXPECT_EQ(*blatt->StartingStyleRules()[2].Declarations, (std::vector<D>{{"w", "1", false}}));
  EXPECT_EQ(blatt->StartingStyleRules()[2].Order, 2);
  std::string rumpf = "a:1; @starting-style x { b: 2 } @starting-style{c:3} d:4";
  // The call changes rumpf: it cuts out the block it returns and leaves the one with the extra x
  // in place. Two spaces stay where the block stood.
  const auto bloecke = CssParser::ExtractNestedStartingStyleBlocks(rumpf, CssLimits::Default);
  ASSERT_EQ(bloecke.size(), 1u);
  EXPECT_EQ(rumpf, "a:1; @starting-style x { b: 2 }  d:4");
}

// Feindlicher Text aus SVG-Dateien darf nicht hängen: jeder Fall muss in einem Bruchteil der Zeit
// fertig werden, die ein quadratischer oder exponentieller Weg bräuchte.
TEST(CssParser, FeindlicherText) {
  // 32 Verbindungen über einen 100 Ebenen tiefen Baum: ohne Gedächtnis exponentiell.
  Knoten wurzel;
  wurzel.name = "g";
  Knoten* k = &wurzel;
  for (int i = 0; i < 100; ++i)
    k = &k->Kind("g");
  std::string tief = "g";
  for (int i = 1; i < 31; ++i)
    tief += " g";
  tief += " h";
  const auto s = CssParser::TryParseSelector(tief, CssLimits::Default);
  ASSERT_NE(s, nullptr);
  k->name = "h";
  EXPECT_TRUE(s->Matches(k));
  const auto ohne = CssParser::TryParseSelector("x " + tief, CssLimits::Default);
  ASSERT_EQ(ohne, nullptr);  // 33 Verbindungen
  // No x exists in the tree, so a match must fail, and a search without memory would first try
  // every way of placing 30 g parts on the ancestors.
  std::string tiefFalsch = "x";
  for (int i = 1; i < 31; ++i)
    tiefFalsch += " g";
  tiefFalsch += " h";
  EXPECT_FALSE(CssParser::TryParseSelector(tiefFalsch, CssLimits::Default)->Matches(k));
  std::string geschwister = "x";
  for (int i = 1; i < 32; ++i)
    geschwister += " ~ g";
  Knoten reihe;
  reihe.name = "r";
  for (int i = 0; i < 200; ++i)
    reihe.Kind("g");
  EXPECT_FALSE(
      CssParser::TryParseSelector(geschwister, CssLimits::Default)->Matches(reihe.kinder.back().get()));

  // Viele @-Regeln ohne '{', eine Million Zeichen Kommentar, tief verschachtelte Blöcke.
  std::string ohneKlammer;
  // Every one of these rules looks for a brace that does not come. Searching to the end of the
  // text for each would take quadratic time.
  while (ohneKlammer.size() < 900000)
    ohneKlammer += "@media x @keyframes y @starting-style ";
  EXPECT_EQ(CssParser::Parse(ohneKlammer, CssLimits::Default, "screen", 800), CssStylesheet::Empty());
  // The text has 999,016 characters here and 1,001,016 after the insert, so the two checks lie on
  // either side of the default text limit.
  std::string kommentar = "a{x:1}/*" + std::string(999000, '*') + "*/b{x:2}";
  EXPECT_EQ(CssParser::Parse(kommentar)->Rules().size(), 2u);
  kommentar.insert(10, 2000, '*');  // jetzt schneidet die Textgrenze das Kommentarende ab
  EXPECT_EQ(CssParser::Parse(kommentar)->Rules().size(), 1u);
  std::string verschachtelt;
  while (verschachtelt.size() < 900000)
    verschachtelt += "@starting-style{@media{";
  verschachtelt += "a{x:1}";
  const auto blatt = CssParser::Parse(verschachtelt, CssLimits::Default, "screen", 800);
  EXPECT_EQ(blatt->StartingStyleRules().size(), 1u);
  // This builds 45,000 blocks in one rule, of which the default limit keeps 10,000.
  std::string rumpf = "a{";
  while (rumpf.size() < 900000)
    rumpf += "@starting-style{x:1}";
  EXPECT_EQ(CssParser::Parse(rumpf)->StartingStyleRules().size(), 10000u);
}

// Klammerindex und gemerkte Blockenden ändern kein Ergebnis: zufälliger Text aus den Zeichen, auf
// die es ankommt, gelesen auf beiden Wegen.
TEST(CssParser, SchnellerWegWieEinfacher) {
  base::Zufallsfolge z(113);
  const auto wahl = [&](std::size_t n) { return std::size_t(z.Naechste() >> 33) % n; };
  const char* stuecke[] = {"{",          "}",
                           "\"",         "'",
                           "\\",         "@starting-style",
                           "@media ",    "@keyframes k",
                           "a",          ";",
                           ":",          "x",
                           " ",          "from",
                           ",",          "50%",
                           "/*",         "*/",
                           "(",          ")",
                           "!important", "@x"};
  for (int n = 0; n < 3000; ++n) {
    std::string css;
    // laenge is drawn once, before the loop; drawn in the condition, it would change at each step.
    // 0 to 59 pieces make one text.
    for (std::size_t i = 0, laenge = wahl(60); i < laenge; ++i)
      css += stuecke[wahl(std::size(stuecke))];
    const auto schnell = CssParser::Parse(css, CssLimits::Default, "screen", 800);
    const auto einfach = CssParser::ParseEinfach(css, CssLimits::Default, "screen", 800);
    ASSERT_TRUE(testbaum::GleicheBlaetter(*schnell, *einfach)) << css;
  }
}

// Der Abgleich mit Gedächtnis gibt für jedes Element dasselbe wie der einfache ohne.
TEST(CssSelector, GedaechtnisWieEinfacherAbgleich) {
  base::Zufallsfolge z(112);
  const auto wahl = [&](std::size_t n) { return std::size_t(z.Naechste() >> 33) % n; };
  Knoten wurzel;
  wurzel.name = "g";
  // Each new node hangs under a random earlier one, the root included, so depth and number of
  // siblings vary.
  std::vector<Knoten*> knoten{&wurzel};
  for (int i = 0; i < 80; ++i) {
    auto& k = knoten[wahl(knoten.size())]->Kind(wahl(3) ? "g" : "a");
    if (wahl(2))
      k.Setze("class", "x");
    knoten.push_back(&k);
  }
  const char* teile[] = {"g", "a", ".x", "*", ":first-child", "g:last-child"};
  const char* verbindungen[] = {" ", " > ", " ~ ", " + "};
  for (int n = 0; n < 400; ++n) {
    std::string text = teile[wahl(6)];
    // A selector gets 2 to 8 parts, well under the limit of 32, so the parser must accept it.
    for (std::size_t i = 0, laenge = 1 + wahl(7); i < laenge; ++i)
      text += std::string(verbindungen[wahl(4)]) + teile[wahl(6)];
    const auto s = CssParser::TryParseSelector(text, CssLimits::Default);
    ASSERT_NE(s, nullptr) << text;
    for (const auto* k : knoten)
      ASSERT_EQ(s->Matches(k), testbaum::EinfacherAbgleich(*s, *k)) << text;
  }
}

}  // namespace
}  // namespace velmor::documents

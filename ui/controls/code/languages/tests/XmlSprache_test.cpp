// XML und HTML: Tags, Attribute und ihre Werte über Zeilen, Kommentare, CDATA, Entitäten, die
// Kontexte der Vorschläge (Attributwert, Schlusstag, offenes Element) und die Vorschläge.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "ui/controls/code/CodeDokument.h"
#include "ui/controls/code/languages/Lexerhilfe.h"
#include "ui/controls/code/languages/XmlSprache.h"
#include "ui/controls/code/languages/tests/Zerlegt.h"

namespace velmor::ui::test {
namespace {

// Checks the XML and HTML languages on short texts against results written out by hand: sections
// with end states, the attribute or element at a position, and the proposals. Zerlegt feeds the
// lines in order, while the context functions are static and take a text and an index. The search
// for the open element is also compared on random texts with OffenesElementSchlicht, a slow walk
// with a stack. Proposals are asked for at the end of a document built from the text.
TEST(XmlSprache, Zerlegen) {
  struct Fall {
    std::vector<std::u16string_view> Zeilen;
    // State handed to the first line. The unused value 7 behaves like 0, and an empty line passes
    // its state through, so 4 stays 4.
    std::int32_t Anfang;
    std::string Erwartet;
  };
  // End states in the expectations: 0 is plain text, 1 a comment, 2 CDATA, 3 the inside of a tag,
  // 4 and 5 a value left open in double or single quotes. An entity name of 12 letters is
  // recognised, one of 13 is not.
  const Fall faelle[] = {
      {{u"<div class='a'>text</div>"}, 0, "O(<) K(div) B(class) O(=) S('a') O(>) O(</) K(div) O(>) #0"},
      {{u"<a href=\"x\"", u"  b = 'c' />"},
       0,
       "O(<) K(a) B(href) O(=) S(\"x\") #3 / B(b) O(=) S('c') O(/>) #0"},
      {{u"<a t=\"eins", u"zwei", u"drei\" u='v", u"w'>"},
       0,
       "O(<) K(a) B(t) O(=) S(\"eins) #4 / S(zwei) #4 / S(drei\") B(u) O(=) S('v) #5 / S(w') O(>) #0"},
      {{u"<!DOCTYPE html>"}, 0, "O(<!) T(DOCTYPE) B(html) O(>) #0"},
      {{u"<?xml version=\"1.0\"?>"}, 0, "O(<?) K(xml) B(version) O(=) S(\"1.0\") O(?>) #0"},
      {{u"a <!-- b", u"c --> d <![CDATA[ x", u"]]> <br/>"},
       0,
       "C(<!-- b) #1 / C(c -->) S(<![CDATA[ x) #2 / S(]]>) O(<) K(br) O(/>) #0"},
      {{u"&amp; &#x20AC; & x &abcdefghijklm; &abcdefghijkl; &a<b"},
       0,
       "O(&amp;) O(&#x20AC;) O(&abcdefghijkl;) O(<) K(b) #3"},
      {{u"< ns:el-1.x\t/ >"}, 0, "O(<) K(ns:el-1.x) O(/) O(>) #0"},
      {{u"x"}, 7, "#0"},
      {{u""}, 4, "#4"},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(Zerlegt(*XmlSprache::Instanz(), f.Zeilen, f.Anfang), f.Erwartet)
        << base::Utf16ZuUtf8(f.Zeilen[0]);
}

TEST(XmlSprache, Kontexte) {
  struct Attribut {
    std::u16string_view Text;
    // nullopt means the position is not in an attribute value; an empty string means a value whose
    // name is missing. Names come back in lower case, so TYPE gives type.
    std::optional<std::u16string> Erwartet;
  };
  const Attribut attribute[] = {
      {u"<input type='", u"type"},
      {u"<input TYPE = \"te", u"type"},
      {u"<input type=", u"type"},
      {u"<input type=te", u"type"},
      {u"<input type='a' ", std::nullopt},
      {u"<input type='a' x=", u"x"},
      {u"<input type=a ", std::nullopt},
      {u"<a b='>'", std::nullopt},
      {u"<a =", u""},
      {u"text", std::nullopt},
      {u"", std::nullopt},
  };
  for (const Attribut& a : attribute)
    EXPECT_EQ(XmlSprache::AttributKontext(a.Text, static_cast<std::int32_t>(a.Text.size())), a.Erwartet)
        << base::Utf16ZuUtf8(a.Text);

  struct Element {
    std::u16string_view Text;
    // Index of the < of the closing tag begun at the end, or -1 if there is none; two tags of six
    // characters before it give 12.
    std::int32_t Schlusstag;
    std::optional<std::u16string> Offen;
  };
  // Tags inside comments, CDATA, instructions and declarations do not count, so only a is open in
  // the fourth row. A tag ends at the first >, even in quotes: the b with the value '/>' therefore
  // counts as self-closing and a stays open.
  const Element elemente[] = {
      {u"<root><item></", 12, u"item"},
      {u"<a/><b></", 7, u"b"},
      {u"<a></a></", 7, std::nullopt},
      {u"<a><!-- <b> --><![CDATA[<c>]]><?pi <d>?><!X <e>></it", 48, u"a"},
      {u"<a x='>'><b></", 12, u"b"},
      {u"<a><b x='/>'></", 13, u"a"},
      {u"</a><b></b></", 11, std::nullopt},
      {u"x</", 1, std::nullopt},
      {u"<a>", -1, u"a"},
      {u"</", 0, std::nullopt},
  };
  for (const Element& e : elemente) {
    const auto ende = static_cast<std::int32_t>(e.Text.size());
    EXPECT_EQ(XmlSprache::SchlusstagAnfang(e.Text, ende), e.Schlusstag) << base::Utf16ZuUtf8(e.Text);
    // The search stops before the unfinished closing tag, which would otherwise close the very
    // element being looked for.
    EXPECT_EQ(XmlSprache::OffenesElement(e.Text, e.Schlusstag >= 0 ? e.Schlusstag : ende), e.Offen)
        << base::Utf16ZuUtf8(e.Text);
  }
  EXPECT_EQ(XmlSprache::Suche(u"abc", 1, u"c"), 2);
  // A miss gives text length minus pattern length, so a caller that adds the pattern length lands
  // on the end of the text: 3 - 3 = 0 here, 2 - 3 = -1 below.
  EXPECT_EQ(XmlSprache::Suche(u"abc", 9, u"-->"), 0);
  EXPECT_EQ(XmlSprache::Suche(u"ab", -3, u"-->"), -1);
}

// Das offene Element Zeichen für Zeichen, wie es die Regeln sagen, als Vergleich der schnellen Suche.
std::optional<std::u16string> OffenesElementSchlicht(std::u16string_view t, std::int64_t b) {
  const auto n = static_cast<std::int64_t>(t.size());
  // The random test also passes -1 and one past the end.
  b = std::clamp<std::int64_t>(b, 0, n);
  // Gives 0 outside the text, so looking one character ahead or back needs no check of its own.
  const auto bei = [&](std::int64_t i) { return i >= 0 && i < n ? t[static_cast<std::size_t>(i)] : u'\0'; };
  const auto suche = [&](std::int64_t ab, std::u16string_view s) -> std::int64_t {
    for (std::int64_t i = std::clamp<std::int64_t>(ab, 0, n); i + static_cast<std::int64_t>(s.size()) <= n;
         ++i)
      if (t.substr(static_cast<std::size_t>(i), s.size()) == s)
        return i;
    // Same result for a miss as XmlSprache::Suche; with the length added, c becomes n and the walk
    // ends.
    return n - static_cast<std::int64_t>(s.size());
  };
  std::vector<std::u16string> stapel;
  std::int64_t c = 0;
  // b limits only where a construct may begin; names and closing marks are read beyond it.
  while (c < b) {
    if (bei(c) != u'<') {
      ++c;
    } else if (t.substr(static_cast<std::size_t>(c)).starts_with(u"<!--")) {
      // Comments and CDATA must be tested before the general ! branch, which would already stop at
      // the first > inside them.
      c = suche(c + 4, u"-->") + 3;
    } else if (t.substr(static_cast<std::size_t>(c)).starts_with(u"<![CDATA[")) {
      c = suche(c + 9, u"]]>") + 3;
    } else if (bei(c + 1) == u'!' || bei(c + 1) == u'?') {
      c = suche(c + 2, u">") + 1;
    } else {
      // The slash must lie before b too. If b falls between < and /, the tag counts as an opening
      // one with an empty name and changes nothing.
      const bool schluss = c + 1 < b && bei(c + 1) == u'/';
      std::int64_t e = c + (schluss ? 2 : 1);
      std::u16string name;
      while (e < n && XmlSprache::IstNameZeichen(bei(e)))
        name += bei(e++);
      e = suche(e, u">");
      // A closing tag removes the innermost element without comparing names; with an empty stack
      // it is ignored.
      if (schluss && !stapel.empty())
        stapel.pop_back();
      else if (!schluss && bei(e - 1) != u'/' && !name.empty())
        stapel.push_back(name);
      c = e + 1;
    }
  }
  return stapel.empty() ? std::nullopt : std::optional(stapel.back());
}

// OffenesElementSchlicht takes its name characters from IstNameZeichen itself, so that function is
// checked separately here.
TEST(XmlSprache, NameZeichenWieDieKlassen) {
  for (char32_t c = 0; c < 0x300; ++c) {
    const auto z = static_cast<char16_t>(c);
    EXPECT_EQ(XmlSprache::IstNameZeichen(z), Lexerhilfe::IstBuchstabe(z) || Lexerhilfe::IstZiffer(z) ||
                                                 z == u'-' || z == u'.' || z == u':' || z == u'_')
        << static_cast<int>(c);
  }
}

TEST(XmlSprache, OffenesElementWieZeichenFuerZeichen) {
  // The fixed seed gives the same texts on every run, so a failure can be repeated.
  std::mt19937 zufall(7);
  // Mostly delimiters, so that unfinished and wrongly nested constructs come up often.
  constexpr std::u16string_view kStuecke[] = {u"<",   u">",         u"/",   u"a",  u"bc", u"<!--",
                                              u"-->", u"<![CDATA[", u"]]>", u"<?", u"<!", u" ",
                                              u"'",   u"ä",         u"x:y", u"</"};
  for (int runde = 0; runde < 3000; ++runde) {
    std::u16string text;
    const int teile = static_cast<int>(zufall() % 40);
    for (int i = 0; i < teile; ++i)
      text += kStuecke[zufall() % std::size(kStuecke)];
    // Every position is tried, including one before and one behind the text.
    for (std::int64_t b = -1; b <= static_cast<std::int64_t>(text.size()) + 1; ++b)
      ASSERT_EQ(XmlSprache::OffenesElement(text, static_cast<std::int32_t>(b)),
                OffenesElementSchlicht(text, b))
          << base::Utf16ZuUtf8(text) << " @" << b;
  }
}

std::vector<CodeVorschlag> Vorschlaege(XmlSprache& sprache, std::u16string_view text) {
  CodeDokument d{std::u16string(text)};
  std::vector<CodeVorschlag> ziel;
  sprache.Vorschlaege(d, static_cast<std::int32_t>(text.size()), ziel);
  return ziel;
}

TEST(XmlSprache, Vorschlaege) {
  auto& xml = *XmlSprache::Instanz();
  auto& html = *HtmlSprache::Instanz();
  EXPECT_EQ(xml.Name(), "XML");
  EXPECT_EQ(html.Name(), "HTML");
  EXPECT_TRUE(xml.IstAusloeser(u'<'));
  EXPECT_FALSE(xml.IstAusloeser(u'/'));

  // The element to close comes first, then the words of the document, so item appears twice with
  // different roles.
  const auto schluss = Vorschlaege(xml, u"<root><item></");
  ASSERT_EQ(schluss.size(), 3u);
  EXPECT_EQ(schluss[0], CodeVorschlag("item", CodeVorschlagArt::Schluesselwort, "Schlusstag"));
  EXPECT_EQ(schluss[1].Text, "root");
  EXPECT_EQ(schluss[2].Text, "item");
  EXPECT_EQ(Vorschlaege(xml, u"<a x='").size(), 0u);

  // Gross geschrieben ist TYPE auch ein Wort des Dokuments.
  for (std::u16string_view text : {u"<input type='", u"<input TYPE='"}) {
    const auto werte = Vorschlaege(html, text);
    // Index 7 is the first letter of the attribute name, right after the tag name and the space.
    ASSERT_EQ(werte.size(), text[7] == u'T' ? 19u : 18u);
    EXPECT_EQ(werte[0], CodeVorschlag("text", CodeVorschlagArt::Text));
    EXPECT_EQ(werte[2].Text, "email");
  }
  EXPECT_TRUE(Vorschlaege(html, u"<p lang='").empty());

  const auto namen = Vorschlaege(html, u"<ul><li></");
  // One closing tag plus 182 names; ul and li from the document are already among them.
  ASSERT_EQ(namen.size(), 183u);
  EXPECT_EQ(namen[0].Text, "li");
  EXPECT_TRUE(std::is_sorted(namen.begin() + 1, namen.end(),
                             [](const CodeVorschlag& a, const CodeVorschlag& b) { return a.Text < b.Text; }));
  const auto art = [&](std::string_view t) {
    return std::count_if(namen.begin() + 1, namen.end(), [&](const CodeVorschlag& v) { return v.Text == t; });
  };
  EXPECT_EQ(art("role"), 1);
  EXPECT_EQ(art("span"), 1);
  // HTML knows span as an element and as an attribute; it is listed once, with the kind used for
  // elements.
  const auto span =
      std::find_if(namen.begin() + 1, namen.end(), [](const CodeVorschlag& v) { return v.Text == "span"; });
  EXPECT_EQ(span->Art, CodeVorschlagArt::Schluesselwort);
  const auto href =
      std::find_if(namen.begin() + 1, namen.end(), [](const CodeVorschlag& v) { return v.Text == "href"; });
  EXPECT_EQ(href->Art, CodeVorschlagArt::Variable);
  // Dokumentwörter ohne die Namen von HTML.
  const auto mit = Vorschlaege(html, u"<section class=kasten>\n");
  // No closing tag this time: 182 names plus kasten, since section and class are HTML names
  // already.
  ASSERT_EQ(mit.size(), 183u);
  EXPECT_EQ(mit.back().Text, "kasten");
}

}  // namespace
}  // namespace velmor::ui::test

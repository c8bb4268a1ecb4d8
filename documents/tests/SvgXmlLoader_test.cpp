/*
 * Feeds XML strings to SvgXmlLoader::Load and checks the tree it returns, the error texts it
 * throws and the limits at which it stops. One helper turns a load into its error text, another
 * builds markup of a given depth. The finding collector is tested by itself, and a last run over
 * the SVG files installed on the machine counts loaded and refused ones.
 */
#include "documents/SvgXmlLoader.h"

#include <gtest/gtest.h>

#include <string>

#include "base/Fehler.h"
#include "base/TempOrdner.h"
#include "documents/CssParser.h"
#include "documents/SvgFinding.h"
#include "documents/tests/Testbaum.h"

namespace velmor::documents {
namespace {

// An empty result means the document loaded, so comparing with "" is the success check below. Just
// FormatFehler is caught; another exception type escapes and fails the calling test.
std::string Meldung(std::string_view xml, const SvgLimits& grenzen = {}) {
  try {
    SvgXmlLoader::Load(xml, grenzen);
  } catch (const base::FormatFehler& e) {
    return std::string(e.Meldung());
  }
  return "";
}

// The root counts as level one: a depth of 3 opens svg, g, g and closes them in reverse, svg last
// because the second loop ends at 0.
std::string Verschachtelt(int tiefe) {
  std::string xml;
  for (int i = 0; i < tiefe; ++i)
    xml += i == 0 ? "<svg xmlns='http://www.w3.org/2000/svg'>" : "<g>";
  for (int i = tiefe - 1; i >= 0; --i)
    xml += i == 0 ? "</svg>" : "</g>";
  return xml;
}

TEST(SvgXmlLoader, BaumTextUndAttribute) {
  const auto wurzel = SvgXmlLoader::Load(
      "<?xml version='1.0'?><!-- Kommentar --><svg xmlns='http://www.w3.org/2000/svg' "
      "xmlns:xlink='http://www.w3.org/1999/xlink' xmlns:ed='urn:editor' xml:space='default' width='10'>\n"
      "  <ed:meta><rect/></ed:meta>\n"
      "  <text>a<tspan>b</tspan>c &lt;&#x41;<![CDATA[<d>]]></text>\n"
      "  <use xlink:href='#x' href='#y' ed:foo='1'/><use href='#y' xlink:href='#x'/>\n"
      "  <foreignObject><ed:meta><p/></ed:meta></foreignObject>\n"
      "  <g class=' a  b ' xml:space='preserve'> </g>\n"
      "</svg>");
  ASSERT_NE(wurzel, nullptr);
  std::vector<std::string> namen;
  for (const auto& k : wurzel->Children())
    namen.emplace_back(k->Name());
  // The ed:meta under the root is missing together with its rect, and the line breaks between
  // elements leave no text nodes.
  EXPECT_EQ(namen, (std::vector<std::string>{"text", "use", "use", "foreignObject", "g"}));
  // Namespace declarations do not count as attributes, and prefixes are cut off, so xml:space
  // appears as space.
  EXPECT_EQ(wurzel->Attributes(),
            (std::vector<std::pair<std::string, std::string>>{{"space", "default"}, {"width", "10"}}));
  const auto& text = *wurzel->Children()[0];
  // Text() joins the element's own text nodes: "a", "c <A" and the CDATA part "<d>". The b belongs
  // to the tspan and is left out.
  EXPECT_EQ(text.Text(), "ac <A<d>");
  ASSERT_EQ(text.Children().size(), 4u);
  EXPECT_EQ(text.Children()[0]->Name(), "#text");
  EXPECT_EQ(text.Children()[0]->Text(), "a");
  EXPECT_EQ(text.Children()[1]->Text(), "b");
  EXPECT_EQ(text.Children()[2]->Text(), "c <A");
  EXPECT_EQ(text.Children()[3]->Text(), "<d>");
  // Without prefixes, xlink:href and href share one name, and the first one written wins: #x here,
  // #y in the second use.
  EXPECT_EQ(wurzel->Children()[1]->Attribute("href"), "#x");
  EXPECT_EQ(wurzel->Children()[1]->Attribute("foo"), "1");
  EXPECT_EQ(wurzel->Children()[2]->Attribute("href"), "#y");
  const auto& fremd = *wurzel->Children()[3];
  ASSERT_EQ(fremd.Children().size(), 1u);
  EXPECT_EQ(fremd.Children()[0]->Name(), "meta");
  EXPECT_EQ(fremd.Children()[0]->Children()[0]->Name(), "p");
  const auto& g = *wurzel->Children()[4];
  EXPECT_EQ(std::vector<std::string>(g.Classes().begin(), g.Classes().end()),
            (std::vector<std::string>{"a", "b"}));
  ASSERT_EQ(g.Children().size(), 1u);  // Leerraum unter xml:space='preserve' bleibt
  EXPECT_EQ(g.Children()[0]->Text(), " ");
  // Die Selektoren sehen den Baum; Textknoten zählen als Geschwister.
  EXPECT_TRUE(CssParser::TryParseSelector("svg > text + use", CssLimits::Default)
                  ->Matches(wurzel->Children()[1].get()));
  // The text node "a" is child 1, which makes the tspan child 2.
  EXPECT_TRUE(CssParser::TryParseSelector("tspan:nth-child(2)", CssLimits::Default)
                  ->Matches(text.Children()[1].get()));
  // Ohne Namensraum wie mit SVG-Namensraum.
  EXPECT_EQ(SvgXmlLoader::Load("<svg><rect/></svg>")->Children()[0]->Name(), "rect");
}

TEST(SvgXmlLoader, GrenzenUndFehler) {
  // The root counts too, so the loop starts at 1: svg plus 99999 g make exactly 100000, and one
  // more g crosses the limit.
  std::string hunderttausend = "<svg>";
  for (int i = 1; i < 100000; ++i)
    hunderttausend += "<g/>";
  EXPECT_EQ(Meldung(hunderttausend + "</svg>"), "");
  EXPECT_EQ(Meldung(hunderttausend + "<g/></svg>"),
            "SVG: die Datei hat mehr als 100000 Elemente — das ueberschreitet die Grenze.");
  EXPECT_EQ(Meldung(Verschachtelt(100)), "");
  EXPECT_EQ(Meldung(Verschachtelt(101)),
            "SVG: die Elemente sind tiefer als 100 geschachtelt — das ueberschreitet die Grenze.");
  SvgLimits klein;
  klein.MaxCharacters = 100;
  // The tags count as well: 5 + 96 + 6 = 107 characters are too many, while 5 + 40 + 6 = 51 fit.
  EXPECT_EQ(Meldung("<svg>" + std::string(96, 'x') + "</svg>", klein),
            "SVG: die Datei liess sich nicht lesen (mehr als 100 Zeichen).");
  EXPECT_EQ(Meldung("<svg>" + std::string(40, 'x') + "</svg>", klein), "");
  struct Fall {
    std::string xml;
    std::string meldung;
  };
  // Columns start at 1: after the five characters of <svg> the trouble begins at column 6. For the
  // unclosed g it is 11, where the name in </svg> starts. References to declared entities are
  // reported with the line alone.
  const Fall faelle[] = {
      {"", "SVG: die Daten sind leer."},
      {"<html/>", "SVG: das Wurzelelement heisst 'html', erwartet wird 'svg'."},
      {"<svg xmlns='urn:fremd'><rect/></svg>", "SVG: die Datei enthaelt kein 'svg'-Element."},
      {"<svg>", "SVG: die Datei liess sich nicht lesen (unvollständiges XML in Zeile 1, Spalte 6)."},
      {"<svg><g></svg>", "SVG: die Datei liess sich nicht lesen (fehlerhaftes XML in Zeile 1, Spalte 11)."},
      {"<svg>\xff</svg>", "SVG: die Datei liess sich nicht lesen (ungültiges Zeichen in Zeile 1, Spalte 6)."},
      {"<svg>&nbsp;</svg>", "SVG: die Datei liess sich nicht lesen (Entitätsverweis in Zeile 1, Spalte 6)."},
      {"<!DOCTYPE svg [<!ENTITY a 'x'>]><svg>&a;</svg>",
       "SVG: die Datei liess sich nicht lesen (Entitätsverweis in Zeile 1)."},
      {"<!DOCTYPE svg [<!ENTITY a 'x'>]><svg id='&a;'/>",
       "SVG: die Datei liess sich nicht lesen (Entitätsverweis in Zeile 1)."},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(Meldung(f.xml), f.meldung) << f.xml;
}

// Feindliche Dateien: nichts von aussen wird gelesen, keine Entität wächst.
TEST(SvgXmlLoader, FeindlicheDateien) {
  const base::TempOrdner ordner;
  // The file really exists, so a refusal below cannot come from a missing path.
  const auto geheim = ordner.Pfad() / "geheim.txt";
  std::ofstream(geheim) << "GEHEIM";
  std::string lachen = "<?xml version='1.0'?><!DOCTYPE svg [<!ENTITY l0 'ha'>";
  // Each entity repeats the one before it ten times, so l9 would expand to 10^9 copies of "ha",
  // two billion characters.
  for (int i = 1; i <= 9; ++i)
    lachen += "<!ENTITY l" + std::to_string(i) + " '" + [&] {
      std::string s;
      for (int k = 0; k < 10; ++k)
        s += "&l" + std::to_string(i - 1) + ";";
      return s;
    }() + "'>";
  lachen += "]>";
  const std::string faelle[] = {
      lachen + "<svg>&l9;</svg>",
      lachen + "<svg id='&l9;'/>",
      "<!DOCTYPE svg [<!ENTITY x SYSTEM 'file://" + geheim.string() + "'>]><svg>&x;</svg>",
      "<!DOCTYPE svg SYSTEM 'file://" + geheim.string() + "'><svg>&x;</svg>",
      "<!DOCTYPE svg [<!ENTITY % p SYSTEM 'file://" + geheim.string() + "'> %p;]><svg>&x;</svg>",
      "<!DOCTYPE svg [<!ENTITY % q \"<!ENTITY x 'boom'>\"> %q;]><svg>&x;</svg>",
  };
  for (const auto& xml : faelle) {
    const std::string m = Meldung(xml);
    // Just the common prefix is compared, because the reason in brackets may differ from case to
    // case.
    EXPECT_TRUE(m.starts_with("SVG: die Datei liess sich nicht lesen (")) << m << " bei " << xml;
  }
  // Ein Parameterentitätsverweis wird nie ausgewertet: die Datei lädt, ohne dass etwas von aussen kommt.
  EXPECT_EQ(SvgXmlLoader::Load("<!DOCTYPE svg [<!ENTITY % p SYSTEM 'file://" + geheim.string() +
                               "'> %p;]><svg>a</svg>")
                ->Text(),
            "a");
}

TEST(SvgFindingCollector, ZaehltJeCode) {
  SvgFindingCollector sammler;
  sammler.Add(SvgFindingSeverity::Warning, "B", "erste");
  sammler.Add(SvgFindingSeverity::Info, "A", "a");
  sammler.Add(SvgFindingSeverity::Info, "B", "zweite");
  sammler.Add(SvgFindingSeverity::Warning, "B", "dritte");
  const auto bericht = sammler.Build();
  // One entry per code, in order of first appearance. B keeps the severity and message of its
  // first report, and the Info report with the same code still raises the count to 3.
  EXPECT_EQ(bericht.Findings, (std::vector<SvgFinding>{{SvgFindingSeverity::Warning, "B", "erste", 3},
                                                       {SvgFindingSeverity::Info, "A", "a", 1}}));
  EXPECT_EQ(Druckform(bericht.Findings[1]),
            "SvgFinding { Severity = Info, Code = A, Message = a, Count = 1 }");
}

TEST(SvgXmlLoader, AlleSymboleUndTestdateien) {
  const auto dateien = testbaum::SvgDateien({testbaum::kAdwaita, testbaum::kPapirus, testbaum::kRsvgTests});
  if (dateien.empty())
    GTEST_SKIP() << "Keine SVG-Dateien installiert.";
  std::size_t geladen = 0, abgelehnt = 0;
  for (const auto& d : dateien) {
    try {
      SvgXmlLoader::Load(testbaum::LiesDatei(d));
      ++geladen;
    } catch (const base::FormatFehler& e) {
      // A refusal is acceptable only as a FormatFehler with this prefix. Another exception type
      // ends the test as a failure.
      EXPECT_TRUE(e.Meldung().starts_with("SVG:")) << d;
      ++abgelehnt;
    }
  }
  // The skip above applies when no file at all was found; once there are some, more than 40000
  // must load.
  EXPECT_GT(geladen, 40000u);
  EXPECT_LT(abgelehnt, 200u);
}

}  // namespace
}  // namespace velmor::documents

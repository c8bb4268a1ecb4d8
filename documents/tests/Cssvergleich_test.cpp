// Selektoren und Deklarationen gegen echte Gegenstellen über Debians python3: cssselect mit lxml
// gibt die getroffenen Elemente, tinycss2 die Deklarationen. Geprüft werden die Stilblöcke der
// Symbole von Papirus und Adwaita über ihren eigenen Bäumen, zufällige Selektoren der Teilmenge
// über Symbolbäumen und über zufälligen Bäumen.
//
// Wo unsere Regeln bewusst abweichen, steht der Fall in der Tabelle Abweichungen: Attributnamen
// in Selektoren werden klein geschrieben, Pseudoelemente prüft erst die Kaskade (cssselect lehnt
// sie ab), Pseudoklassen ausser den Kindpositionen sind unbekannt,
// und zwei Ids in einer Verbindung sind ungültig. Für uns ist die Wurzel einziges Kind (Stelle 1
// von vorn und von hinten), für cssselect nicht, weil es ein Elternelement verlangt: die
// Gegenstelle übersetzt only-child deshalb wie hier als first-child und last-child zugleich.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "base/JsonLeser.h"
#include "base/JsonSchreiber.h"
#include "base/Prozess.h"
#include "base/TempOrdner.h"
#include "base/Zufallsfolge.h"
#include "base/tests/Orte.h"
#include "documents/CssParser.h"
#include "documents/tests/Testbaum.h"

namespace velmor::documents {
namespace {

using testbaum::Knoten;

// Looks only for the interpreter and the package directories under Debian's dist-packages and
// imports nothing. Modules installed elsewhere therefore count as missing, and the tests that need
// them skip.
bool GegenstelleDa() {
  return std::filesystem::exists("/usr/bin/python3") &&
         std::filesystem::exists("/usr/lib/python3/dist-packages/cssselect") &&
         std::filesystem::exists("/usr/lib/python3/dist-packages/tinycss2") &&
         std::filesystem::exists("/usr/lib/python3/dist-packages/lxml");
}

// One file for the other side. With selektoren unset the request carries null instead of a list,
// yet the answer must still hold a "selektoren" array, because VergleicheSelektoren reads it in
// both cases.
struct Auftrag {
  std::string pfad;
  std::optional<std::vector<std::string>> selektoren;
};

// Die Antworten der Gegenstelle, eine je Auftrag.
std::vector<base::JsonWert> FrageGegenstelle(const std::vector<Auftrag>& auftraege,
                                             const base::TempOrdner& ordner) {
  std::vector<base::JsonWert> liste;
  for (const auto& a : auftraege) {
    std::vector<base::JsonWert> sel;
    if (a.selektoren)
      for (const auto& s : *a.selektoren)
        sel.push_back(base::JsonWert::Text(s));
    // An unset list must reach the script as null and not as an empty array, so that "no selectors
    // given" stays distinct from "given, but none".
    liste.push_back(
        base::JsonObjektBauer()
            .Mitglied("pfad", base::JsonWert::Text(a.pfad))
            .Mitglied("selektoren", a.selektoren ? base::JsonWert::Feld(std::move(sel)) : base::JsonWert())
            .Baue());
  }
  const auto datei = ordner.Pfad() / "auftraege.json";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the process below opens it.
  std::ofstream(datei) << base::SchreibeKompakt(base::JsonWert::Feld(std::move(liste)));
  base::ProzessStart start;
  start.Programm = "/usr/bin/python3";
  start.Argumente = {(::velmor::base::test::Testdaten() / "cssvergleich.py").string(), datei.string()};
  start.Eingabe = base::Umleitung::Verwerfen;
  // Inheriting the error stream puts a Python traceback straight into the test output; the answer
  // itself is read from standard output only.
  start.Fehlerausgabe = base::Umleitung::Erben;
  auto p = base::Prozess::Starte(start);
  // Read to the end before waiting: a child that fills the pipe blocks until someone reads, so
  // waiting first could hang on a long answer.
  const std::string antwort = p->Ausgabe()->LiesAlles();
  // EXPECT and not ASSERT, since the ASSERT macros of GoogleTest return without a value and do not
  // compile in a function that returns one.
  EXPECT_EQ(p->Warte().Code, 0);
  base::JsonLeseOptionen optionen;
  const auto wert = base::JsonLeser(optionen).Lies(antwort);
  return {wert.Elemente().begin(), wert.Elemente().end()};
}

// Gives the hits as ascending positions in alle. Both sides must number the elements alike, with
// the root as 0, otherwise the lists cannot be compared.
std::vector<int> UnsereTreffer(const CssSelector& s, const std::vector<const Knoten*>& alle) {
  std::vector<int> treffer;
  for (std::size_t i = 0; i < alle.size(); ++i)
    if (s.Matches(alle[i]))
      treffer.push_back(int(i));
  return treffer;
}

// Keeps two cases apart: a missing or null "treffer" means the other side could not read the
// selector, while an empty list means it was read and hits nothing.
std::optional<std::vector<int>> IhreTreffer(const base::JsonWert& eintrag) {
  const auto* t = eintrag.Finde("treffer");
  if (!t || t->IstNull())
    return std::nullopt;
  std::vector<int> treffer;
  for (const auto& w : t->Elemente())
    treffer.push_back(int(*w.AlsInt32()));
  return treffer;
}

// Vergleicht die Treffer jedes Selektors einer Antwort über dem Baum der Datei; gibt die Zahl
// der verglichenen Selektoren.
std::size_t VergleicheSelektoren(const base::JsonWert& antwort, const Knoten& wurzel, const std::string& wo) {
  std::vector<const Knoten*> alle;
  wurzel.Sammle(alle);
  std::size_t verglichen = 0;
  for (const auto& eintrag : antwort.Finde("selektoren")->Elemente()) {
    const std::string text = eintrag.Finde("text")->Inhalt();
    const auto unser = CssParser::TryParseSelector(text, CssLimits::Default);
    const auto ihr = IhreTreffer(eintrag);
    // If neither side can read the selector, they agree and the expectation holds; if only one
    // can, it fails. Either way the selector is not counted, so the callers' lower bounds speak
    // only of hit lists really compared.
    if (!unser || !ihr) {
      EXPECT_EQ(unser == nullptr, !ihr) << "Lesbarkeit von „" << text << "“ in " << wo;
      continue;
    }
    EXPECT_EQ(UnsereTreffer(*unser, alle), *ihr) << "„" << text << "“ in " << wo;
    ++verglichen;
  }
  return verglichen;
}

// Die Deklarationslisten unserer Regeln in Quellreihenfolge, eine je CSS-Regel.
std::vector<std::vector<CssDeclaration>> UnsereRegeln(const CssStylesheet& blatt) {
  std::vector<std::vector<CssDeclaration>> regeln;
  // Rules that come from one selector list share one declaration block. For "a, b { fill: red }"
  // both entries point to the same block, so comparing with the last pointer adds it once. This
  // relies on such entries standing next to each other.
  const std::vector<CssDeclaration>* letzte = nullptr;
  for (const auto& r : blatt.Rules())
    if (r.Declarations.get() != letzte) {
      letzte = r.Declarations.get();
      regeln.push_back(*letzte);
    }
  return regeln;
}

// Each declaration arrives as an array of three, two texts and a truth value, and fills
// CssDeclaration in member order. A change to that order or to the script's must be made on both
// sides.
std::vector<std::vector<CssDeclaration>> IhreRegeln(const base::JsonWert& antwort) {
  std::vector<std::vector<CssDeclaration>> regeln;
  for (const auto& r : antwort.Finde("regeln")->Elemente()) {
    auto& liste = regeln.emplace_back();
    for (const auto& d : r.Elemente())
      liste.push_back({d.Elemente()[0].Inhalt(), d.Elemente()[1].Inhalt(), d.Elemente()[2].Wahrheit()});
  }
  return regeln;
}

// Walks the tree from the top and joins the text of the style elements in document order, so that
// several blocks of one symbol are parsed as a single sheet.
std::string Stiltext(const Knoten& k) {
  std::string text = k.name == "style" ? k.text : "";
  for (const auto& kind : k.kinder)
    text += Stiltext(*kind);
  return text;
}

TEST(Cssvergleich, StilbloeckeDerSymbole) {
  if (!GegenstelleDa())
    GTEST_SKIP() << "python3-cssselect, python3-lxml oder python3-tinycss2 fehlt.";
  // A plain text search picks the candidates, so that only files with a style block are parsed and
  // sent.
  std::vector<std::filesystem::path> mitStil;
  for (const auto& datei : testbaum::SvgDateien({testbaum::kAdwaita, testbaum::kPapirus}))
    if (testbaum::LiesDatei(datei).find("<style") != std::string::npos)
      mitStil.push_back(datei);
  if (mitStil.empty())
    GTEST_SKIP() << "Keine Symbole mit Stilblöcken installiert.";
  std::vector<Auftrag> auftraege;
  for (const auto& d : mitStil)
    auftraege.push_back({d.string(), std::nullopt});
  const base::TempOrdner ordner;
  const auto antworten = FrageGegenstelle(auftraege, ordner);
  // The answers are matched to the requests by index alone, so a differing count has to end the
  // test before the loop.
  ASSERT_EQ(antworten.size(), auftraege.size());
  std::size_t selektoren = 0, deklarationen = 0;
  for (std::size_t i = 0; i < auftraege.size(); ++i) {
    const auto baum = testbaum::LiesXml(testbaum::LiesDatei(auftraege[i].pfad));
    ASSERT_NE(baum, nullptr) << auftraege[i].pfad;
    selektoren += VergleicheSelektoren(antworten[i], *baum, auftraege[i].pfad);
    const auto blatt = CssParser::Parse(Stiltext(*baum));
    const auto unsere = UnsereRegeln(*blatt);
    EXPECT_EQ(unsere, IhreRegeln(antworten[i])) << auftraege[i].pfad;
    for (const auto& r : unsere)
      deklarationen += r.size();
  }
  // The lower bounds keep the test from passing when hardly anything was compared, for instance
  // because both sides reject the selectors.
  EXPECT_GT(selektoren, 10000u);
  EXPECT_GT(deklarationen, 10000u);
}

// Zufällige Selektoren der Teilmenge, stets in der Form, die beide Seiten gleich lesen:
// Attributnamen klein, Werte in Anführungszeichen, Klassen mit einem Buchstaben vorn.
class Zufallsselektor {
 public:
  // The same seed and lists give the same sequence, so a failure can be repeated. The lists must
  // not be empty, because Aus takes a remainder by their size.
  Zufallsselektor(std::uint64_t saat, std::vector<std::string> namen, std::vector<std::string> klassen,
                  std::vector<std::string> attribute, std::vector<std::string> werte)
      : z_(saat),
        namen_(std::move(namen)),
        klassen_(std::move(klassen)),
        attribute_(std::move(attribute)),
        werte_(std::move(werte)) {}

  std::string Naechster() {
    std::string s;
    const int verbindungen = 1 + Wahl(4);
    for (int i = 0; i < verbindungen; ++i) {
      // The entry with two spaces is a descendant combinator like the single space. It tests the
      // skipping of whitespace and makes this combinator twice as likely as each other one.
      if (i > 0)
        s += std::vector<std::string>{" ", " > ", " + ", " ~ ", "  "}[Wahl(5)];
      s += Verbindung();
    }
    return s;
  }

 private:
  std::size_t Wahl(std::size_t n) { return std::size_t(z_.Naechste() >> 33) % n; }
  const std::string& Aus(const std::vector<std::string>& v) { return v[Wahl(v.size())]; }

  std::string Verbindung() {
    std::string c;
    // The values 3 and 4 leave the compound without a type part, so two in five begin directly
    // with a class, id, attribute or position.
    switch (Wahl(5)) {
      case 0:
        c = Aus(namen_);
        break;
      case 1:
        c = "*";
        break;
      case 2:
        c = "*|" + Aus(namen_);
        break;
      default:
        break;
    }
    // A compound without a type part needs at least one further part and gets 1 to 3, the others 0
    // to 2. An empty compound would leave a combinator without its operand.
    const int teile = int(Wahl(3)) + (c.empty() ? 1 : 0);
    bool id = false;
    for (int i = 0; i < teile; ++i) {
      // The values 4 and 5 both fall to the default branch, so positions with nth-child or
      // nth-last-child make up a third of the parts.
      std::size_t art = Wahl(6);
      if (art == 1 && id)
        art = 0;  // eine zweite Id lesen wir nicht, cssselect schon (siehe Abweichungen)
      id |= art == 1;
      switch (art) {
        case 0:
          c += "." + Aus(klassen_);
          break;
        case 1:
          c += "#" + Aus(klassen_);
          break;
        case 2: {
          // The empty operator stands for the bare presence test, such as [t]; the others take a
          // quoted value, such as [t~="x"].
          static const char* kOps[] = {"", "=", "^=", "$=", "*=", "~=", "|="};
          const std::string op = kOps[Wahl(7)];
          c += "[" + Aus(attribute_) + (op.empty() ? "" : op + "\"" + Aus(werte_) + "\"") + "]";
          break;
        }
        case 3: {
          static const char* kPseudo[] = {":first-child", ":last-child", ":only-child"};
          c += kPseudo[Wahl(3)];
          break;
        }
        default: {
          // a runs from -3 to 3 and b from -4 to 4, so steps of zero, falling steps and offsets
          // before the first child all occur.
          const int a = int(Wahl(7)) - 3, b = int(Wahl(9)) - 4;
          // A negative b brings its own minus, otherwise a plus is needed. With a = -2 and b = 3
          // this gives "-2n+3", which hits positions 3 and 1; with a = 1 and b = -4 it gives
          // "1n-4".
          c += std::string(Wahl(2) ? ":nth-child(" : ":nth-last-child(") + std::to_string(a) + "n" +
               (b < 0 ? "" : "+") + std::to_string(b) + ")";
          break;
        }
      }
    }
    return c;
  }

  base::Zufallsfolge z_;
  std::vector<std::string> namen_, klassen_, attribute_, werte_;
};

// Nothing is escaped and the text of a node is left out, so names and values must be free of
// quotes, "<" and "&". No whitespace is put between elements.
void SchreibeXml(const Knoten& k, std::string& aus) {
  aus += "<" + k.name;
  for (const auto& [n, v] : k.attribute)
    aus += " " + n + "=\"" + v + "\"";
  aus += ">";
  for (const auto& kind : k.kinder)
    SchreibeXml(*kind, aus);
  aus += "</" + k.name + ">";
}

// The counter is shared by reference through the whole recursion and limits the tree to 60
// elements below the root; at depth 5 no more children are added. The root itself may stay without
// children.
void BaueZufallsbaum(base::Zufallsfolge& z, Knoten& k, int tiefe, int& zaehler) {
  const int kinder = tiefe >= 5 ? 0 : int((z.Naechste() >> 33) % 5);
  static const char* kNamen[] = {"a", "b", "g", "rect"};
  static const char* kKlassen[] = {"x", "y", "x y", "z x", ""};
  // The values separate the operators: [t^="en"] hits "en", "en-US" and "english", but [t|="en"]
  // only the first two, and [t~="y"] finds both "x y" and "y".
  static const char* kWerte[] = {"en", "en-US", "english", "", "x y", "y"};
  for (int i = 0; i < kinder && zaehler < 60; ++i) {
    auto& kind = k.Kind(kNamen[(z.Naechste() >> 33) % 4]);
    ++zaehler;
    if ((z.Naechste() >> 33) % 2)
      kind.Setze("class", kKlassen[(z.Naechste() >> 33) % 5]);
    // Ids are drawn from two values only, so they repeat within a tree and #x may hit several
    // elements.
    if ((z.Naechste() >> 33) % 3 == 0)
      kind.Setze("id", (z.Naechste() >> 33) % 2 ? "x" : "y");
    if ((z.Naechste() >> 33) % 2)
      kind.Setze("t", kWerte[(z.Naechste() >> 33) % 6]);
    BaueZufallsbaum(z, kind, tiefe + 1, zaehler);
  }
}

TEST(Cssvergleich, ZufaelligeSelektorenUeberZufallsbaeumenUndSymbolen) {
  if (!GegenstelleDa())
    GTEST_SKIP() << "python3-cssselect, python3-lxml oder python3-tinycss2 fehlt.";
  const base::TempOrdner ordner;
  // The trees have their own sequence, apart from those of the selectors, so a change to the one
  // does not shift the other.
  base::Zufallsfolge z(68);
  std::vector<Auftrag> auftraege;
  std::vector<std::unique_ptr<Knoten>> baeume;
  Zufallsselektor zufallsbaum(1, {"a", "b", "g", "rect"}, {"x", "y", "z"}, {"t", "class", "id"},
                              {"en", "en-US", "x", "y", "", "x y"});
  for (int n = 0; n < 40; ++n) {
    auto wurzel = std::make_unique<Knoten>();
    wurzel->name = "svg";
    int zaehler = 0;
    BaueZufallsbaum(z, *wurzel, 0, zaehler);
    std::string xml;
    SchreibeXml(*wurzel, xml);
    const auto datei = ordner.Pfad() / ("baum" + std::to_string(n) + ".xml");
    std::ofstream(datei) << xml;
    std::vector<std::string> selektoren;
    for (int i = 0; i < 100; ++i)
      selektoren.push_back(zufallsbaum.Naechster());
    auftraege.push_back({datei.string(), selektoren});
    // The trees stay in the same order as the requests, because the comparison below pairs both by
    // index.
    baeume.push_back(std::move(wurzel));
  }
  Zufallsselektor zufallsSymbol(2, {"svg", "g", "path", "rect", "circle", "defs", "style"},
                                {"ColorScheme-Text", "ColorScheme-Highlight", "a"},
                                {"class", "style", "fill", "d"},
                                {"ColorScheme-Text", "currentColor", "fill:", "#"});
  const auto symbole = testbaum::SvgDateien({testbaum::kPapirus, testbaum::kAdwaita});
  // Takes an even sample: 6000 files give a step of 100 and 60 files. The lower limit of 1 keeps
  // the step from becoming zero with fewer than 60 files, which would never end the loop.
  for (std::size_t i = 0; i < symbole.size(); i += std::max<std::size_t>(1, symbole.size() / 60)) {
    std::vector<std::string> selektoren;
    for (int k = 0; k < 100; ++k)
      selektoren.push_back(zufallsSymbol.Naechster());
    auftraege.push_back({symbole[i].string(), selektoren});
    baeume.push_back(testbaum::LiesXml(testbaum::LiesDatei(symbole[i])));
  }
  const auto antworten = FrageGegenstelle(auftraege, ordner);
  ASSERT_EQ(antworten.size(), auftraege.size());
  std::size_t verglichen = 0;
  for (std::size_t i = 0; i < auftraege.size(); ++i) {
    ASSERT_NE(baeume[i], nullptr) << auftraege[i].pfad;
    verglichen += VergleicheSelektoren(antworten[i], *baeume[i], auftraege[i].pfad);
  }
  // The random trees supply at most 40 times 100 selectors, so the bound is reached only with
  // symbols as well, at least 31 files of 100 selectors each.
  EXPECT_GT(verglichen, 7000u);
}

// Der geradlinige Abgleich mit Rücksetzen, ohne Gedächtnis: die Vorgabe, an der sich der gemerkte
// messen lassen muss.
bool PasstGeradlinig(const CssSelector& s, std::size_t i, const ICssElement& e) {
  const auto& c = s.Compounds();
  if (!c[i].Matches(e))
    return false;
  if (i == 0)
    return true;
  switch (c[i].Combinator) {
    case CssCombinator::Child:
      return e.Parent() && PasstGeradlinig(s, i - 1, *e.Parent());
    case CssCombinator::AdjacentSibling:
      return e.CssPreviousSibling() && PasstGeradlinig(s, i - 1, *e.CssPreviousSibling());
    case CssCombinator::Descendant:
      // The nearest fitting ancestor is not always the right one. For "a > b c" with c inside b
      // inside b inside a, the inner b fails because its parent is not a; only the outer one
      // succeeds.
      for (const ICssElement* a = e.Parent(); a; a = a->Parent())
        if (PasstGeradlinig(s, i - 1, *a))
          return true;
      return false;
    case CssCombinator::GeneralSibling:
      for (const ICssElement* g = e.CssPreviousSibling(); g; g = g->CssPreviousSibling())
        if (PasstGeradlinig(s, i - 1, *g))
          return true;
      return false;
    case CssCombinator::None:
      return false;
  }
  return false;
}

// Puts each element before its children, so the list runs in document order. The test below relies
// on that when it asks forwards and backwards.
void Sammle(const Knoten& k, std::vector<const Knoten*>& alle) {
  alle.push_back(&k);
  for (const auto& kind : k.kinder)
    Sammle(*kind, alle);
}

// Das Gedächtnis über den ganzen Baum gibt für jedes Element und jeden Selektor dieselbe Antwort
// wie der geradlinige Abgleich, gleich in welcher Reihenfolge die Elemente gefragt werden.
TEST(Cssvergleich, GemerkterAbgleichWieGeradliniger) {
  base::Zufallsfolge z(4711);
  Zufallsselektor zufall(9, {"a", "b", "g", "rect"}, {"x", "y", "z"}, {"t", "class", "id"},
                         {"en", "en-US", "x", "y", "", "x y"});
  std::size_t treffer = 0, gefragt = 0;
  for (int n = 0; n < 60; ++n) {
    Knoten wurzel;
    wurzel.name = "svg";
    int zaehler = 0;
    BaueZufallsbaum(z, wurzel, 0, zaehler);
    std::vector<const Knoten*> alle;
    Sammle(wurzel, alle);
    std::vector<std::shared_ptr<const CssSelector>> selektoren;
    // Selectors that our parser rejects are replaced by further draws, so each tree is asked with
    // exactly 40.
    while (selektoren.size() < 40)
      if (auto sel = CssParser::TryParseSelector(zufall.Naechster(), CssLimits::Default))
        selektoren.push_back(std::move(sel));
    for (bool rueckwaerts : {false, true}) {
      // One memory serves all selectors and elements of a pass, so an entry kept for the wrong
      // selector or element would show. Each direction starts with an empty one: forwards parents
      // are asked before their children, backwards after them.
      CssAbgleich gedaechtnis;
      for (std::size_t j = 0; j < alle.size(); ++j) {
        const Knoten& e = *alle[rueckwaerts ? alle.size() - 1 - j : j];
        for (const auto& sel : selektoren) {
          // The check for an empty list comes first, because size() - 1 would wrap around at zero.
          const bool soll =
              !sel->Compounds().empty() && PasstGeradlinig(*sel, sel->Compounds().size() - 1, e);
          ASSERT_EQ(sel->Matches(e, &gedaechtnis), soll) << "Baum " << n << ", " << e.name;
          ASSERT_EQ(sel->Matches(e), soll) << "Baum " << n << ", " << e.name;
          treffer += soll;
          ++gefragt;
        }
      }
    }
  }
  // Beide Antworten kommen oft genug vor, damit der Vergleich etwas sagt.
  EXPECT_GT(treffer, gefragt / 50);
  EXPECT_LT(treffer, gefragt / 2);
}

// Die Fälle, in denen unsere Regeln von cssselect abweichen, mit dem Grund.
TEST(Cssvergleich, Abweichungen) {
  if (!GegenstelleDa())
    GTEST_SKIP() << "python3-cssselect, python3-lxml oder python3-tinycss2 fehlt.";
  // An empty string means readable without hits and "-" means unreadable. Both columns are
  // checked, so a change of behaviour in cssselect also shows up here.
  struct Fall {
    std::string selektor;
    std::string unsere;  // unsere Treffer, "-" für nicht lesbar
    std::string ihre;    // die von cssselect
    const char* grund;
  };
  const Fall faelle[] = {
      {"[Fill]", "", "1", "Attributnamen im Selektor werden klein geschrieben"},
      {"rect::before", "1,2", "-", "Pseudoelemente prüft erst die Kaskade, cssselect kennt sie nicht"},
      {"rect:hover", "-", "", "Pseudoklassen ausser den Kindpositionen sind unbekannt"},
      {"rect:not(#b)", "-", "1", "Pseudoklassen ausser den Kindpositionen sind unbekannt"},
      {"#a#a", "-", "1", "eine zweite Id in einer Verbindung ist ungültig"},
  };
  const base::TempOrdner ordner;
  const auto datei = ordner.Pfad() / "abweichungen.xml";
  // The positions in the table refer to this tree: svg is 0, the rect with id a is 1, the one with
  // id b is 2. The capital in Fill is what makes the first case differ.
  std::ofstream(datei) << "<svg><rect id=\"a\" Fill=\"x\"/><rect id=\"b\"/></svg>";
  std::vector<std::string> selektoren;
  for (const auto& f : faelle)
    selektoren.push_back(f.selektor);
  const auto antworten = FrageGegenstelle({{datei.string(), selektoren}}, ordner);
  const auto baum = testbaum::LiesXml(testbaum::LiesDatei(datei));
  std::vector<const Knoten*> alle;
  baum->Sammle(alle);
  // Turns hits into the notation of the table: no value becomes "-", an empty list "", and the
  // positions 1 and 2 become "1,2".
  const auto text = [](const std::optional<std::vector<int>>& t) {
    if (!t)
      return std::string("-");
    std::string s;
    for (int i : *t)
      s += (s.empty() ? "" : ",") + std::to_string(i);
    return s;
  };
  const auto eintraege = antworten.at(0).Finde("selektoren")->Elemente();
  for (std::size_t i = 0; i < std::size(faelle); ++i) {
    const auto s = CssParser::TryParseSelector(faelle[i].selektor, CssLimits::Default);
    // The selector is dereferenced only if it was read; otherwise the empty optional yields "-".
    EXPECT_EQ(text(s ? std::optional(UnsereTreffer(*s, alle)) : std::nullopt), faelle[i].unsere)
        << faelle[i].selektor << ": " << faelle[i].grund;
    EXPECT_EQ(text(IhreTreffer(eintraege[i])), faelle[i].ihre)
        << faelle[i].selektor << ": " << faelle[i].grund;
  }
}

}  // namespace
}  // namespace velmor::documents

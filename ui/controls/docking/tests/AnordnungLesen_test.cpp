// Die erste Phase des Ladens einer Anordnung: Texte gegen die Ablehnung oder den gedruckten
// Leseplan als Tabelle, dazu die Grenzen der Knoten, der Listen, der Tiefe und der Grösse und die
// Gleichheit der Planwerte.

#include <gtest/gtest.h>

#include "ui/controls/docking/DockAnordnung.h"
#include "ui/controls/docking/tests/Anordnungskette.h"

namespace velmor::ui::test {
namespace {

// Ein Dokument mit Format und Fassung vor den übrigen Mitgliedern.
std::string Dok(const std::string& rest = "") {
  // The rest is inserted as it stands, without escaping or checking, so rows can pass repeated
  // members or a trailing comma. An empty rest adds no separator and gives the smallest document
  // that is accepted.
  return R"({"format": "Velmor.Andocken", "version": 1)" + (rest.empty() ? "" : ", " + rest) + "}";
}

// The defaults describe the plan of a document that holds nothing but format and version. The
// parameters follow the printed order, so a row that expects only a warning has to spell out all
// the fields before it.
std::string Plan(const std::string& wurzel = "null", const std::string& verstecke = "[]",
                 const std::string& fenster = "[]", const std::string& geschlossen = "[]",
                 const std::string& aktiv = "null", const std::string& warnungen = "[]") {
  return "Leseplan { Wurzel = " + wurzel + ", Verstecke = " + verstecke + ", Fenster = " + fenster +
         ", Geschlossen = " + geschlossen + ", Aktiv = " + aktiv + ", Warnungen = " + warnungen + " }";
}

// The printed form of an empty group that holds no documents and has no selection. It serves as
// the root and also as a child inside an expected split.
std::string Gruppe(const std::string& laenge = "null", const std::string& min = "null") {
  return "GruppenKnoten { Laenge = " + laenge + ", Min = " + min +
         ", Dokument = False, Inhalte = [], Gewaehlt = null }";
}

// Der gedruckte Plan oder "Abgelehnt: " und die Meldung.
std::string Lies(const std::string& text) {
  // Only the refusal type is turned into text. Any other exception leaves this function and fails
  // the test, so a parser error that slips through unwrapped does not go unnoticed.
  try {
    return DockManager::LiesPlan(text).ToString();
  } catch (const DockManager::AnordnungsFehler& f) {
    return "Abgelehnt: " + std::string(f.Meldung());
  }
}

// Verschachtelt(3) gives [[[]]]: valid JSON, but a list at the top.
std::string Verschachtelt(std::size_t stufen) {
  return std::string(stufen, '[') + std::string(stufen, ']');
}

// The rows separate three outcomes. A wrong shape refuses the whole text: a node that is no
// object, an unknown node type, a list member that is no list. A value out of range is replaced
// and reported as a warning, such as a minimum of -1. Some members of the wrong JSON type fall
// back silently: "document": "true" reads as False, and "orientation": 1 as Horizontal, while the
// unknown word "diagonal" does warn.
TEST(AnordnungLesen, TexteAlsTabelle) {
  // Only the member, without braces, so that rows can append a length or a minimum behind it
  // within the same object.
  const std::string g = R"("type": "group")";
  struct Fall {
    const char* name;
    std::string text;
    // Holds the complete printed plan or the complete refusal, so each row also pins the order of
    // the warnings and the fields that must stay at their defaults.
    std::string erwartet;
  };
  // Columns count from 1. In the row "Komma" the head takes 42 characters, the separator 2 and the
  // member with its comma 14, so the closing brace at column 59 is reported. With 1001 brackets
  // the last opening one, at column 1001, breaks the limit; with 1000 the text is valid JSON and
  // fails only because it is no object. The version must be written as the integer 1: 1.0 and 1e0
  // are refused although their value is equal.
  const Fall faelle[] = {
      {"leer", Dok(), Plan()},
      {"kein JSON", "{",
       "Abgelehnt: Kein gültiges JSON: Der Text endet vor dem Ende des JSON-Werts (Zeile 1, Spalte 2)."},
      {"Kommentar", "{/* */" + Dok().substr(1),
       "Abgelehnt: Kein gültiges JSON: Kommentare sind nicht erlaubt (Zeile 1, Spalte 2)."},
      {"Komma", Dok(R"("active": "a",)"),
       "Abgelehnt: Kein gültiges JSON: Nach dem letzten Element darf kein Komma stehen (Zeile 1, Spalte "
       "59)."},
      {"1000 Stufen sind JSON", Verschachtelt(1000), "Abgelehnt: Keine Anordnung: kein JSON-Objekt."},
      {"1001 nicht", Verschachtelt(1001),
       "Abgelehnt: Kein gültiges JSON: Der Wert ist tiefer als 1000 Stufen verschachtelt (Zeile 1, Spalte "
       "1001)."},
      {"Feld", "[]", "Abgelehnt: Keine Anordnung: kein JSON-Objekt."},
      {"ohne Format", R"({"version": 1})", "Abgelehnt: Kein Format „Velmor.Andocken“."},
      {"Format in anderer Schreibung", R"({"format": "velmor.andocken", "version": 1})",
       "Abgelehnt: Kein Format „Velmor.Andocken“."},
      {"Format keine Zeichenkette", R"({"format": 1, "version": 1})",
       "Abgelehnt: Kein Format „Velmor.Andocken“."},
      {"Fassung 1.0", R"({"format": "Velmor.Andocken", "version": 1.0})",
       "Abgelehnt: Nur Version 1 wird gelesen."},
      {"Fassung 1e0", R"({"format": "Velmor.Andocken", "version": 1e0})",
       "Abgelehnt: Nur Version 1 wird gelesen."},
      {"Fassung als Text", R"({"format": "Velmor.Andocken", "version": "1"})",
       "Abgelehnt: Nur Version 1 wird gelesen."},
      {"Fassung 2", R"({"format": "Velmor.Andocken", "version": 2})",
       "Abgelehnt: Nur Version 1 wird gelesen."},
      {"ohne Fassung", R"({"format": "Velmor.Andocken"})", "Abgelehnt: Nur Version 1 wird gelesen."},
      // Steht ein Mitglied doppelt, gilt das erste.
      {"doppeltes Format, erstes falsch", R"({"format": "x", "format": "Velmor.Andocken", "version": 1})",
       "Abgelehnt: Kein Format „Velmor.Andocken“."},
      {"doppelte Fassung, erste gilt", R"({"format": "Velmor.Andocken", "version": 1, "version": 2})",
       Plan()},
      {"doppelter aktiver Inhalt", Dok(R"("active": "a", "active": "b")"),
       Plan("null", "[]", "[]", "[]", "\"a\"")},
      {"Wurzel null", Dok(R"("root": null, "active": 5)"), Plan()},
      {"Knoten kein Objekt", Dok(R"("root": 5)"), "Abgelehnt: Ein Knoten ist kein Objekt."},
      {"unbekannter Knoten ohne Längenwarnung", Dok(R"("root": {"type": "x", "length": 5})"),
       "Abgelehnt: Unbekannter Knoten „x“."},
      {"Knoten ohne Art", Dok(R"("root": {})"), "Abgelehnt: Unbekannter Knoten „“."},
      {"Art keine Zeichenkette", Dok(R"("root": {"type": 1})"), "Abgelehnt: Unbekannter Knoten „“."},
      {"Gruppe",
       Dok(R"("root": {"type": "group", "document": true, "items": ["a", "", "b", "a"], "selected": "b"})"),
       Plan("GruppenKnoten { Laenge = null, Min = null, Dokument = True, Inhalte = [\"a\", \"b\", \"a\"], "
            "Gewaehlt = \"b\" }")},
      {"document als Text", Dok(R"("root": {"type": "group", "document": "true", "selected": 1})"),
       Plan(Gruppe())},
      {"Pixel 0 gilt", Dok(R"("root": {)" + g + R"(, "length": {"unit": "pixel", "value": 0}, "min": 0})"),
       Plan(Gruppe("0 Pixel", "0"))},
      {"Stern 0.5", Dok(R"("root": {)" + g + R"(, "length": {"value": 0.5, "unit": "star"}, "min": 100000})"),
       Plan(Gruppe("0.5 Star", "100000"))},
      {"Stern 0", Dok(R"("root": {)" + g + R"(, "length": {"unit": "star", "value": 0}})"),
       Plan(Gruppe("1 Star"), "[]", "[]", "[]", "null", R"(["Unsinnige Länge: ein Stern."])")},
      {"Länge null", Dok(R"("root": {)" + g + R"(, "length": null})"),
       Plan(Gruppe("1 Star"), "[]", "[]", "[]", "null", R"(["Unsinnige Länge: ein Stern."])")},
      {"Länge zu gross", Dok(R"("root": {)" + g + R"(, "length": {"unit": "pixel", "value": 100001}})"),
       Plan(Gruppe("1 Star"), "[]", "[]", "[]", "null", R"(["Unsinnige Länge: ein Stern."])")},
      {"Einheit Auto", Dok(R"("root": {)" + g + R"(, "length": {"unit": "auto", "value": 1}})"),
       Plan(Gruppe("1 Star"), "[]", "[]", "[]", "null", R"(["Unsinnige Länge: ein Stern."])")},
      {"Minimum -1", Dok(R"("root": {)" + g + R"(, "min": -1})"),
       Plan(Gruppe(), "[]", "[]", "[]", "null", R"(["Unsinnige Mindestlänge: Vorgabe."])")},
      {"Minimum 1e400", Dok(R"("root": {)" + g + R"(, "min": 1e400})"),
       Plan(Gruppe(), "[]", "[]", "[]", "null", R"(["Unsinnige Mindestlänge: Vorgabe."])")},
      {"Teilung", Dok(R"("root": {"type": "split", "orientation": "vertical", "children": [{)" + g + "}]}"),
       Plan("TeilungsKnoten { Laenge = null, Min = null, Richtung = Vertical, Kinder = [" + Gruppe() +
            "] }")},
      {"Richtung unbekannt", Dok(R"("root": {"type": "split", "orientation": "diagonal", "children": null})"),
       Plan("TeilungsKnoten { Laenge = null, Min = null, Richtung = Horizontal, Kinder = [] }", "[]", "[]",
            "[]", "null", R"(["Unbekannte Richtung „diagonal“: waagrecht."])")},
      {"Richtung keine Zeichenkette", Dok(R"("root": {"type": "split", "orientation": 1})"),
       Plan("TeilungsKnoten { Laenge = null, Min = null, Richtung = Horizontal, Kinder = [] }")},
      {"Kinder keine Liste", Dok(R"("root": {"type": "split", "children": {}})"),
       "Abgelehnt: „children“ ist keine Liste."},
      {"Inhalte keine Liste", Dok(R"("root": {"type": "group", "items": "a"})"),
       "Abgelehnt: „items“ ist keine Liste."},
      {"Inhalt keine Id", Dok(R"("root": {"type": "group", "items": ["a", 1]})"),
       "Abgelehnt: Ein Inhalt ist keine Id (Zeichenkette)."},
      {"Warnungen vor einer Ablehnung fallen weg",
       Dok(R"("root": {"type": "group", "min": -1}, "autoHidden": 1)"),
       "Abgelehnt: „autoHidden“ ist keine Liste."},
      {"ausgeblendet",
       Dok(R"("autoHidden": [{"side": "bottom", "group": 2, "size": 160.5, "items": ["a"], "selected": "a"}])"),
       Plan(
           "null",
           R"([VersteckPlan { Seite = Bottom, Gruppe = 2, Groesse = 160.5, Inhalte = ["a"], Gewaehlt = "a" }])")},
      {"ausgeblendet mit Unsinn",
       Dok(R"("autoHidden": [{"side": "links", "group": "2", "size": 0}, {"group": 2.0}])"),
       Plan(
           "null",
           "[VersteckPlan { Seite = Left, Gruppe = -1, Groesse = 0, Inhalte = [], Gewaehlt = null }, "
           "VersteckPlan { Seite = Left, Gruppe = -1, Groesse = 0, Inhalte = [], Gewaehlt = null }]",
           "[]", "[]", "null",
           R"(["Unbekannte Seite „links“: links.", "Unsinnige Grösse eines ausgeblendeten Fensters: Vorgabe.", )"
           R"("Unbekannte Seite „“: links.", "Unsinnige Grösse eines ausgeblendeten Fensters: Vorgabe."])")},
      {"ausgeblendet zu gross und Gruppe über 32 Bit",
       Dok(R"("autoHidden": [{"side": "top", "group": 2147483648, "size": 100001}])"),
       Plan("null", "[VersteckPlan { Seite = Top, Gruppe = -1, Groesse = 0, Inhalte = [], Gewaehlt = null }]",
            "[]", "[]", "null", R"(["Unsinnige Grösse eines ausgeblendeten Fensters: Vorgabe."])")},
      {"ausgeblendet kein Objekt", Dok(R"("autoHidden": [1])"),
       "Abgelehnt: Ein ausgeblendeter Eintrag ist kein Objekt."},
      {"schwebend klein",
       Dok(R"("floating": [{"bounds": [10, 20, 50, 40], "document": true, "items": ["d"]}])"),
       Plan("null", "[]",
            R"([FensterPlan { Lage = Rect { X = 10, Y = 20, Width = 160, Height = 100 }, Dokument = True, )"
            R"(Inhalte = ["d"], Gewaehlt = null }])")},
      {"schwebend drei Zahlen", Dok(R"("floating": [{"bounds": [0, 0, 300]}])"),
       Plan("null", "[]", "[FensterPlan { Lage = null, Dokument = False, Inhalte = [], Gewaehlt = null }]",
            "[]", "null", R"(["Unsinnige Lage eines schwebenden Fensters: mittig."])")},
      {"schwebend ausserhalb", Dok(R"("floating": [{"bounds": [-100001, 0, 300, 200]}, {}])"),
       Plan("null", "[]",
            "[FensterPlan { Lage = null, Dokument = False, Inhalte = [], Gewaehlt = null }, "
            "FensterPlan { Lage = null, Dokument = False, Inhalte = [], Gewaehlt = null }]",
            "[]", "null",
            R"(["Unsinnige Lage eines schwebenden Fensters: mittig.", )"
            R"("Unsinnige Lage eines schwebenden Fensters: mittig."])")},
      {"schwebend kein Objekt", Dok(R"("floating": [null])"),
       "Abgelehnt: Ein schwebendes Fenster ist kein Objekt."},
      {"geschlossen",
       Dok(R"("closed": [{"id": "a", "group": 0}, {"id": "b", "group": "2"}, {"id": "", "group": 1}, {"group": 1}])"),
       Plan("null", "[]", "[]", R"([("a", 0)])", "null",
            R"(["Unsinniger Platz eines geschlossenen Fensters übersprungen.", )"
            R"("Unsinniger Platz eines geschlossenen Fensters übersprungen.", )"
            R"("Unsinniger Platz eines geschlossenen Fensters übersprungen."])")},
      {"geschlossen kein Objekt", Dok(R"("closed": [[]])"),
       "Abgelehnt: Ein geschlossener Eintrag ist kein Objekt."},
      {"Listen null", Dok(R"("autoHidden": null, "floating": null, "closed": null, "extra": {"x": [1]})"),
       Plan()},
  };
  // Limits the rows pin down: a length of 0 pixels is kept, but 0 stars becomes 1 star with a
  // warning. 100000 passes as a minimum, while 100001 is too large for a length or a hidden size.
  // A floating window of 50 by 40 is raised to 160 by 100 without a warning, whereas an unusable
  // position drops the whole rectangle. A group number that is a string, is written 2.0 or exceeds
  // 32 bits becomes -1 for hidden entries, but makes a closed entry be skipped.
  for (const Fall& f : faelle)
    EXPECT_EQ(Lies(f.text), f.erwartet) << f.name;
}

// Ein Baum aus einer Wurzel mit n - 1 Gruppen darunter.
std::string Knoten(std::size_t n) {
  std::string s = Dok(R"("root": {"type": "split", "children": [)");
  // Cuts off the brace with which Dok closes the document, so that the children can still be
  // appended to the open list.
  s.resize(s.size() - 1);
  // Starts at 1 because the root itself counts as a node. Knoten(3) therefore has two groups, and
  // Knoten(1) an empty list of children.
  for (std::size_t i = 1; i < n; ++i)
    s += i > 1 ? R"(, {"type": "group"})" : R"({"type": "group"})";
  // Closes the list, the root and finally the document, whose brace was cut off above.
  return s + "]}}";
}

std::string Liste(std::size_t n, const std::string& name) {
  std::string ids;
  // Empty ids do not appear in the plan, as the row "Gruppe" shows, but they still count towards
  // the limit of the list.
  for (std::size_t i = 0; i < n; ++i)
    ids += i ? ", \"\"" : "\"\"";
  // Ids belong to a group, so this list needs a node around it; the other names are members of the
  // document itself.
  if (name == "items")
    return Dok(R"("root": {"type": "group", "items": [)" + ids + "]}");
  // Empty objects are enough for the other lists: an entry without usable members brings warnings
  // or is skipped, but does not refuse the text.
  std::string leer;
  for (std::size_t i = 0; i < n; ++i)
    leer += i ? ", {}" : "{}";
  return Dok("\"" + name + "\": [" + leer + "]");
}

TEST(AnordnungLesen, GrenzenDerKnotenUndListen) {
  // The root and 9999 groups: exactly at the limit, and without a warning.
  EXPECT_EQ(DockManager::LiesPlan(Knoten(10000)).Warnungen.size(), 0u);
  // The root now has 10000 children, which the list limit still allows, so the refusal must come
  // from the node count.
  EXPECT_EQ(Lies(Knoten(10001)), "Abgelehnt: Mehr als 10000 Knoten.");
  for (const std::string name : {"items", "children", "autoHidden", "floating", "closed"}) {
    if (name == "children")
      continue;  // mit den Knoten oben
    // A find from position 0 that returns 0 means the text starts with this word. The whole plan
    // is not compared, since the empty objects fill it with warnings.
    EXPECT_EQ(Lies(Liste(10000, name)).rfind("Leseplan", 0), 0u) << name;
    // One entry more is refused, and the message names the list concerned.
    EXPECT_EQ(Lies(Liste(10001, name)), "Abgelehnt: „" + name + "“ hat mehr als 10000 Einträge.") << name;
  }
  // Eine Teilung mit 10001 Kindern: die Liste zählt vor den Knoten.
  EXPECT_EQ(Lies(Knoten(10002)), "Abgelehnt: „children“ hat mehr als 10000 Einträge.");
}

TEST(AnordnungLesen, TiefeUndGroesse) {
  // The deepest chain that is still read, and without warnings. One step more is refused by the
  // nesting limit of the JSON reader and not by a check of its own for nodes. Only the start of
  // that message is compared, leaving out the position within the chain.
  EXPECT_EQ(DockManager::LiesPlan(Kette(kAnordnungKnotentiefe)).Warnungen.size(), 0u);
  EXPECT_EQ(
      Lies(Kette(kAnordnungKnotentiefe + 1)).rfind("Abgelehnt: Kein gültiges JSON: Der Wert ist tiefer", 0),
      0u);
  // Genau 4 MiB werden gelesen, ein Byte mehr nicht.
  std::string text = Dok();
  // Blanks after the JSON value are allowed, so the padding changes the size alone and the plan
  // stays that of the bare document.
  text.resize(kAnordnungBytes, ' ');
  EXPECT_EQ(Lies(text), Plan());
  // The added byte is only another blank, so nothing but the size can be the reason for the
  // refusal.
  text.push_back(' ');
  EXPECT_EQ(Lies(text), "Abgelehnt: Mehr als 4 MiB Text.");
}

TEST(AnordnungLesen, PlanwerteSindStrukturellGleich) {
  // The two texts differ only in the id inside the group below the split. Telling them apart
  // requires a comparison that descends through the children down to the contents.
  const std::string a = Dok(R"("root": {"type": "split", "children": [{"type": "group", "items": ["x"]}]})");
  const std::string b = Dok(R"("root": {"type": "split", "children": [{"type": "group", "items": ["y"]}]})");
  // Both sides come from separate reads, so they are equal by content and not because they are the
  // same object.
  EXPECT_EQ(DockManager::LiesPlan(a), DockManager::LiesPlan(a));
  EXPECT_FALSE(DockManager::LiesPlan(a) == DockManager::LiesPlan(b));
  // Both groups have the length value 1 and differ only in its unit, which must be enough to make
  // them unequal.
  const DockManager::GruppenKnoten g1(GridLength(1, GridUnitType::Star), 40, false, {"x"}, std::nullopt);
  const DockManager::GruppenKnoten g2(GridLength(1, GridUnitType::Pixel), 40, false, {"x"}, std::nullopt);
  const DockManager::TeilungsKnoten t(std::nullopt, std::nullopt, Orientation::Horizontal, {});
  EXPECT_EQ(g1, g1);
  EXPECT_FALSE(g1 == g2);
  // Nodes of different kinds can be compared with each other and are then unequal.
  EXPECT_FALSE(g1 == t);
  EXPECT_EQ((DockLayoutResult{true, {"a"}}).ToString(),
            R"(DockLayoutResult { Success = True, Messages = ["a"] })");
  // The messages are the same on both sides, so the success flag alone has to decide.
  EXPECT_FALSE((DockLayoutResult{true, {"a"}}) == (DockLayoutResult{false, {"a"}}));
}

}  // namespace
}  // namespace velmor::ui::test

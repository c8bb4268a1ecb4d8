// Schreiben und Wiederherstellen der gespeicherten Anordnung im Testfenster: der Text eines leeren
// und eines vollen Bereichs, Rundreisen über echte Dateien in einen frischen Verwalter mit neuen
// Inhalten derselben Ids (danach schreibt er denselben Text), Ketten bis zur Grenze der Tiefe, die
// Warnungen der zweiten Phase als Tabelle aus Text und Ergebnis in einer Druckform, Rückrufe vor
// jeder Änderung und die Grössengrenze des Schreibers.
//
// Die Druckform: eine Gruppe „[…]“ (Dokumentgruppe „D[…]“) mit den Ids ihrer Inhalte, der gewählte
// mit „*“; eine Teilung „H(…)“ oder „V(…)“; dann „V{Seite:Ids@Gruppe:Grösse}“ je ausgeblendetem
// Eintrag, „F{Ids@x,y,b,h}“ je schwebendem Fenster, „P{Id>Gruppe}“ je gemerktem Platz und „A=Id“.
// Grossbuchstaben sind Werkzeugfenster, Kleinbuchstaben Dokumente.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <sstream>
#include <thread>

#include "base/Dateien.h"
#include "base/JsonSchreiber.h"
#include "base/TempOrdner.h"
#include "ui/controls/basic/tests/Baukasten.h"
#include "ui/controls/docking/DockAnordnung.h"
#include "ui/controls/docking/DockFloatingWindow.h"
#include "ui/controls/docking/tests/Anordnungsbereich.h"
#include "ui/controls/docking/tests/Anordnungskette.h"

namespace velmor::ui::test {
namespace {

// Checks saving and loading of dock layouts by comparing three views of an area: the saved text,
// the short print built by Ids, Baum and Zustand, and the list of ids the loader asked for. Most
// tests fill a Bereich, save it, load the text into the same or a second one and compare. The last
// test instead builds random trees and compares SaveLayout with a second writer that reads the
// properties the general way. Contents come from each area's own supply by id, so two areas hold
// different objects under the same ids.
std::string Ids(const DockTabGroup& g) {
  std::string s;
  const Ref<DockContent> gewaehlt = g.SelectedContent();
  for (const Ref<DockContent>& c : g.Contents())
    s += (s.empty() ? "" : ",") + c->Id() + (c == gewaehlt ? "*" : "");
  return s;
}

// Walks the tree depth first and compares the exact type, not a base type. Whatever is not a tab
// group is cast to a split, so only these two kinds may occur. A horizontal split of a tool group
// and a document group prints as "H([A,B*] D[a*])", and a missing root as "-".
std::string Baum(const Ref<UIElement>& k) {
  if (!k)
    return "-";
  if (&k->TypVon() == &DockTabGroup::KlassenTyp()) {
    const auto& g = static_cast<const DockTabGroup&>(*k);
    return (g.IsDocumentGroup() ? "D[" : "[") + Ids(g) + "]";
  }
  auto& t = static_cast<DockSplitPanel&>(*k);
  std::string s = t.Orientation() == Orientation::Horizontal ? "H(" : "V(";
  for (std::int32_t i = 0; i < t.Children().Count(); ++i)
    s += (i ? " " : "") + Baum(t.Children().Item(i));
  return s + ")";
}

// Prints the parts in a fixed order, with groups named by their position, so that two areas with
// different objects but the same arrangement give equal strings.
std::string Zustand(const DockManager& m) {
  std::string s = Baum(m.Root());
  const std::vector<Ref<DockTabGroup>> gruppen = DockManager::GruppenIn(m.Root());
  // Position among the tab groups in tree order; splits do not count. A group outside the tree, or
  // null, gives -1, which is how "V{Right:C*@-1:250}" says that an entry has no place to return
  // to.
  const auto index = [&](const Ref<DockTabGroup>& g) {
    const auto it = std::find(gruppen.begin(), gruppen.end(), g);
    return it == gruppen.end() ? -1 : static_cast<int>(it - gruppen.begin());
  };
  // Indexed by the numeric value of Seite, so the order of the names has to follow that of the
  // enumeration.
  constexpr const char* seiten[] = {"Left", "Top", "Right", "Bottom"};
  for (const DockManager::Versteck& v : m.Verstecke()) {
    s += " V{" + std::string(seiten[static_cast<int>(v.Seite)]) + ":";
    for (std::size_t i = 0; i < v.Inhalte.size(); ++i)
      s += (i ? "," : "") + v.Inhalte[i]->Id() + (v.Inhalte[i] == v.Gewaehlt ? "*" : "");
    s += "@" + std::to_string(index(v.Platz)) + ":" + Zahl(v.Groesse) + "}";
  }
  for (const DockManager::Schwebefenster& f : m.Fensterliste()) {
    const graphics::Rect b = static_cast<const DockFloatingWindow&>(*f.Fenster).FloatingBounds();
    s += " F{" + Ids(*f.Gruppe) + "@" + Zahl(b.X) + "," + Zahl(b.Y) + "," + Zahl(b.Width) + "," +
         Zahl(b.Height) + "}";
  }
  // Nur die Plätze, die wirken: ihre Gruppe steht im Baum, und kein Inhalt der Id ist offen.
  for (const DockManager::Platz& p : m.GeschlossenePlaetze())
    if (const int i = index(p.Gruppe.lock()); i >= 0 && !m.Find(p.Id))
      s += " P{" + p.Id + ">" + std::to_string(i) + "}";
  if (const Ref<DockContent> a = m.ActiveContent())
    s += " A=" + a->Id();
  return s;
}

// Lade runs a layout pass after each load, so the state is read from an area that has been
// arranged.
struct Bereich : Anordnungsbereich {
  DockLayoutResult Lade(const std::string& text) {
    DockLayoutResult r = M->LoadLayout(text, Geber());
    B.Layout();
    return r;
  }
};

// Ein Bereich voller Dinge: Werkzeug- und Dokumentgruppen mit Längen, Minimen und Wahl, ein
// ausgeblendeter Eintrag, zwei schwebende Fenster, ein gemerkter Platz und ein aktiver Inhalt.
void Fuelle(Bereich& b) {
  DockManager& m = *b.M;
  m.Show(b.Von("a"));
  m.Show(b.Von("b"));
  // Shows a second time what is already there; the group still holds a only once, as the expected
  // text "a", "b" confirms.
  m.Show(b.Von("a"));
  m.Show(b.Von("L"), Dock::Left);
  // Added directly to L's group, which gives a tool group with two contents.
  b.Gruppe("L")->Contents().Add(b.Von("K"));
  m.Show(b.Von("R"), Dock::Right);
  m.Show(b.Von("U"), Dock::Bottom);
  m.Show(b.Von("W"), Dock::Top);
  // The fractions 180.5 and 2.25 are exact in binary, so they reappear in the text digit for
  // digit.
  DockSplitPanel::SetLength(b.Gruppe("L").get(), GridLength(180.5, GridUnitType::Pixel));
  DockSplitPanel::SetMinLength(b.Gruppe("L").get(), 60);
  DockSplitPanel::SetLength(b.Gruppe("a").get(), GridLength(2.25, GridUnitType::Star));
  b.Gruppe("L")->SetSelectedContent(b.Von("L"));
  b.B.Layout();
  m.AutoHide(*b.Gruppe("U"));
  // R leaves an empty group behind that keeps its place and its 250 pixels in the tree. The groups
  // of U and W stay in the same way, which is what the stored group numbers refer to.
  m.Float(b.Von("R"), graphics::Rect{10, 20, 300, 200});
  m.Show(b.Von("c"));
  m.Float(b.Von("c"), graphics::Rect{350, 250, 300, 200});
  // Closing W while its group is still in the tree leaves a remembered place, written later under
  // "closed".
  EXPECT_TRUE(b.Von("W")->Close());
  // Activating b also makes it the selected content of its group, although a was shown last.
  m.SetActiveContent(b.Von("b"));
  b.B.Layout();
}

TEST(Anordnung, LeererBereich) {
  Bereich b;
  const std::string text = b.M->SaveLayout();
  // An empty area still writes every field, as null or as an empty list.
  EXPECT_EQ(
      text,
      "{\n  \"format\": \"Velmor.Andocken\",\n  \"version\": 1,\n  \"root\": null,\n  \"autoHidden\": [],\n"
      "  \"floating\": [],\n  \"closed\": [],\n  \"active\": null\n}");
  EXPECT_EQ(b.Lade(text), (DockLayoutResult{true, {}}));
  EXPECT_EQ(Zustand(*b.M), "-");
  // A text without ids gives the loader no reason to call back.
  EXPECT_TRUE(b.Gefragt.empty());
}

TEST(Anordnung, VollerBereichAlsText) {
  Bereich b;
  Fuelle(b);
  // Group numbers count tab groups in tree order, empty ones included and splits left out: 0 is
  // the top group of W, 1 holds L and K, 2 holds a and b, 3 is R's empty group, 4 is U's. Hence U
  // is hidden with "group": 4 and W is closed with "group": 0. The order of the fields is part of
  // the comparison too.
  const std::string erwartet = R"({
  "format": "Velmor.Andocken",
  "version": 1,
  "root": {
    "type": "split",
    "orientation": "vertical",
    "length": {
      "unit": "star",
      "value": 1
    },
    "min": 40,
    "children": [
      {
        "type": "group",
        "document": false,
        "length": {
          "unit": "pixel",
          "value": 160
        },
        "min": 40,
        "items": [],
        "selected": null
      },
      {
        "type": "split",
        "orientation": "horizontal",
        "length": {
          "unit": "star",
          "value": 1
        },
        "min": 40,
        "children": [
          {
            "type": "group",
            "document": false,
            "length": {
              "unit": "pixel",
              "value": 180.5
            },
            "min": 60,
            "items": [
              "L",
              "K"
            ],
            "selected": "L"
          },
          {
            "type": "group",
            "document": true,
            "length": {
              "unit": "star",
              "value": 2.25
            },
            "min": 40,
            "items": [
              "a",
              "b"
            ],
            "selected": "b"
          },
          {
            "type": "group",
            "document": false,
            "length": {
              "unit": "pixel",
              "value": 250
            },
            "min": 40,
            "items": [],
            "selected": null
          }
        ]
      },
      {
        "type": "group",
        "document": false,
        "length": {
          "unit": "pixel",
          "value": 160
        },
        "min": 40,
        "items": [],
        "selected": null
      }
    ]
  },
  "autoHidden": [
    {
      "side": "bottom",
      "group": 4,
      "size": 160,
      "items": [
        "U"
      ],
      "selected": "U"
    }
  ],
  "floating": [
    {
      "bounds": [
        10,
        20,
        300,
        200
      ],
      "document": false,
      "items": [
        "R"
      ],
      "selected": "R"
    },
    {
      "bounds": [
        350,
        250,
        300,
        200
      ],
      "document": true,
      "items": [
        "c"
      ],
      "selected": "c"
    }
  ],
  "closed": [
    {
      "id": "W",
      "group": 0
    }
  ],
  "active": "b"
})";
  EXPECT_EQ(b.M->SaveLayout(), erwartet) << b.M->SaveLayout();
}

// Schreibt den Bereich in eine Datei, liest sie in einen frischen Verwalter mit neuen Inhalten
// derselben Ids und gibt dessen Ergebnis zurück; der frische Verwalter schreibt denselben Text.
DockLayoutResult Rundreise(Bereich& alt, Bereich& neu) {
  const base::TempOrdner ordner("anordnung");
  const std::filesystem::path datei = ordner.Pfad() / "anordnung.json";
  const std::string text = alt.M->SaveLayout();
  base::SchreibeAtomar(datei, text);
  // Reading uses the loader's own size limit, so a text that passes here is not too large for
  // LoadLayout either.
  const base::Dateiinhalt gelesen = base::LiesDatei(datei, kAnordnungBytes);
  EXPECT_TRUE(gelesen.Gelesen());
  DockLayoutResult r = neu.Lade(gelesen.bytes);
  // The text shows that nothing is lost when writing again; the printed state also covers what the
  // area really holds, such as the bounds of its windows.
  EXPECT_EQ(neu.M->SaveLayout(), text);
  EXPECT_EQ(Zustand(*neu.M), Zustand(*alt.M));
  // Handed back instead of checked here, because some cases expect warnings from a successful
  // load.
  return r;
}

TEST(Anordnung, RundreisenUeberDateien) {
  // baue adds to an area that already holds X; warnungen lists the exact warnings of the load, in
  // order.
  struct Fall {
    const char* name;
    std::function<void(Bereich&)> baue;
    std::vector<std::string> warnungen;
  };
  const Fall faelle[] = {
      {"leer", [](Bereich&) {}, {}},
      {"Gruppen mit Längen, Minimen und Wahl",
       [](Bereich& b) {
         b.M->Show(b.Von("a"));
         b.M->Show(b.Von("b"));
         b.M->Show(b.Von("A"), Dock::Left);
         b.M->Show(b.Von("B"), Dock::Left);
         b.M->Show(b.Von("C"), Dock::Bottom);
         DockSplitPanel::SetLength(b.Gruppe("B").get(), GridLength(123.25, GridUnitType::Pixel));
         // Zero differs from the default of 40, so it must be written and read as a value of its
         // own and not be taken for a missing one.
         DockSplitPanel::SetMinLength(b.Gruppe("C").get(), 0);
         b.Gruppe("a")->SetSelectedContent(b.Von("a"));
       },
       {}},
      {"ausgeblendet ohne Platz im Baum",
       [](Bereich& b) {
         b.M->Show(b.Von("a"));
         b.M->Show(b.Von("A"), Dock::Right);
         b.Gruppe("A")->Contents().Add(b.Von("B"));
         b.B.Layout();
         const Ref<DockTabGroup> g = b.Gruppe("A");
         b.M->AutoHide(*g);
         // The group is hidden first and then taken out of the tree. The hidden entry survives,
         // but its place no longer has a number, so loading warns and sends the entry back to the
         // edge.
         b.M->Entferne(g);
         b.M->SetActiveContent(b.Von("a"));
       },
       {"Der Platz eines ausgeblendeten Fensters fehlt; es kehrt an den Rand zurück."}},
      {"schwebende Fenster",
       [](Bereich& b) {
         b.M->Show(b.Von("a"));
         b.M->Show(b.Von("A"), Dock::Left);
         // A negative X and a fractional Y have to come back unchanged: loading neither moves the
         // window into view nor rounds it.
         b.M->Float(b.Von("A"), graphics::Rect{-50, 30.5, 240, 180});
         b.M->Float(b.Von("a"), graphics::Rect{400, 300, 200, 100});
       },
       {}},
      {"gemerkte Plätze und aktiver Inhalt",
       [](Bereich& b) {
         b.M->Show(b.Von("a"));
         b.M->Show(b.Von("A"), Dock::Left);
         b.M->Show(b.Von("B"), Dock::Right);
         b.M->Show(b.Von("C"));
         EXPECT_TRUE(b.Von("A")->Close());
         EXPECT_TRUE(b.Von("B")->Close());
         // A is open again, so only the place of B still counts; Zustand leaves out places whose
         // content is open.
         b.M->Show(b.Von("A"));
         b.M->SetActiveContent(b.Von("C"));
       },
       {}},
      {"alles", Fuelle, {}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Bereich alt, neu;
    // Even the case named "leer" therefore saves X; it just adds nothing to it.
    alt.M->Show(alt.Von("X"));
    f.baue(alt);
    alt.B.Layout();
    // The target starts out occupied, so the load has to clear y away and not merely fill an empty
    // area.
    neu.M->Show(neu.Von("y"));
    EXPECT_EQ(Rundreise(alt, neu), (DockLayoutResult{true, f.warnungen}));
    // Was der Plan nicht nennt, steht nirgends mehr.
    EXPECT_EQ(neu.Von("y")->Gruppe(), nullptr);
  }
}

// Eine Kette von Teilungen wechselnder Richtung mit einer Gruppe am Ende; tiefe zählt die Gruppe mit.
Ref<UIElement> Kette(std::size_t tiefe, const Ref<DockContent>& inhalt) {
  // Builds from the inside out: the group first, then one split with a single child per further
  // level. A depth of 1 is the bare group, a depth of 3 prints as "H(V([A*]))".
  auto g = Neu<DockTabGroup>();
  g->Contents().Add(inhalt);
  Ref<UIElement> k = g;
  for (std::size_t i = 1; i < tiefe; ++i) {
    auto t = Neu<DockSplitPanel>();
    t->SetOrientation(i % 2 ? Orientation::Vertical : Orientation::Horizontal);
    t->FuegeHinzu(k);
    k = t;
  }
  return k;
}

// Der Leser liest Bäume bis 499 Knoten Tiefe, und was er liest, lässt sich wieder speichern.
// Eingerückt wächst der Text mit dem Quadrat der Tiefe: eine Kette von 400 Knoten passt noch in
// 4 MiB, eine von 499 nur kompakt. Eine von 500 weist der Schreiber mit der Tiefe ab.
TEST(Anordnung, KettenBisZurTiefengrenze) {
  // The three depths cover a small chain, a deep one that still fits when indented, and the
  // deepest one the reader accepts.
  for (const std::size_t tiefe : {std::size_t{40}, std::size_t{400}, kAnordnungKnotentiefe}) {
    SCOPED_TRACE(tiefe);
    Bereich alt, neu;
    alt.M->SetRoot(Kette(tiefe, alt.Von("A")));
    EXPECT_EQ(Rundreise(alt, neu), (DockLayoutResult{true, {}}));
    EXPECT_EQ(DockManager::GruppenIn(neu.M->Root()).size(), 1u);
    // The depth includes the group at the end, so 499 nodes are 498 splits and one group.
    EXPECT_EQ(DockManager::TeilungenIn(neu.M->Root()).size(), tiefe - 1);
    const std::string text = alt.M->SaveLayout();
    EXPECT_LE(text.size(), kAnordnungBytes);
    // Only the indented form contains line breaks. Finding one tells which form was chosen:
    // indented for 40 and 400, compact for 499.
    EXPECT_EQ(text.find('\n') != std::string::npos, tiefe < kAnordnungKnotentiefe);
  }
  // Die Kette an der Grenze des Lesers, so gelesen, wie sie eine Datei bringt, und wieder gespeichert.
  {
    Bereich geladen, neu;
    // The qualified name picks the helper that produces text; a plain Kette would find the
    // function above, which builds elements and hides it.
    std::string text = test::Kette(kAnordnungKnotentiefe);
    // Swaps the content for a tool window, since a lower-case id stands for a document here. The 5
    // is the length of the replaced piece, brackets and quotes included.
    text.replace(text.find(R"(["a"])"), 5, R"(["A"])");
    ASSERT_EQ(geladen.Lade(text), (DockLayoutResult{true, {}}));
    EXPECT_EQ(Rundreise(geladen, neu), (DockLayoutResult{true, {}}));
    EXPECT_EQ(DockManager::TeilungenIn(neu.M->Root()).size(), kAnordnungKnotentiefe - 1);
  }
  Bereich b;
  // One node more than the reader takes. The area itself accepts such a tree; only saving refuses
  // it, so no text is written that could not be loaded again.
  b.M->SetRoot(Kette(kAnordnungKnotentiefe + 1, b.Von("A")));
  try {
    (void)b.M->SaveLayout();
    // Reached only if nothing was thrown. The exception is caught by hand because its message is
    // checked as well.
    ADD_FAILURE();
  } catch (const base::UngueltigeOperationFehler& e) {
    EXPECT_EQ(e.Meldung(), "Der Andock-Baum ist tiefer als 499 Knoten und liesse sich nicht wieder lesen.");
  }
}

TEST(Anordnung, SchreiberWeistZuGrossesAb) {
  // Ein Inhalt mit einer Id von 4 MiB; der Text wäre grösser als die Grenze des Lesers.
  Bereich b;
  b.M->Show(b.Von("a"));
  // The id alone fills the limit, and quotes and the other fields push the text over it. Unlike
  // the chain of 499, leaving out the indentation cannot help here.
  b.Von("a")->SetId(std::string(kAnordnungBytes, 'x'));
  try {
    (void)b.M->SaveLayout();
    ADD_FAILURE();
  } catch (const base::UngueltigeOperationFehler& f) {
    EXPECT_EQ(f.Meldung(), "Mehr als 4 MiB Text.");
  }
}

// Der Anfang jedes Falls: X im Baum (ein Werkzeugfenster links), x im Dokumentbereich.
TEST(Anordnung, WarnungenDerZweitenPhase) {
  // The object is left open on purpose; the loop below appends the text of the case and the
  // closing brace.
  const std::string kopf = R"({"format": "Velmor.Andocken", "version": 1)";
  // Leaves out what the loader must fill in: no orientation reads as horizontal, a group without
  // "selected" takes its first content, and without "active" the selected document becomes active.
  // On its own it gives "H([A,B*] D[a*]) A=a".
  const std::string baum =
      R"("root": {"type": "split", "children": [{"type": "group", "items": ["A", "B"], "selected": "B"},
                 {"type": "group", "document": true, "items": ["a"]}]})";
  struct Fall {
    const char* name;
    std::string text;
    // Compared in order. Warnings about sizes come before those about contents and places, even
    // when both concern the same entry.
    std::vector<std::string> warnungen;
    // Example for remembered places: Q stays at group 0 and is kept once although listed twice; A
    // is open, so its place is dropped silently; R names group 1, the document group, and S names
    // group 2, which does not exist, so both bring a warning.
    std::string zustand;
    // Ids in the order of the callbacks. A repeated id is asked for once, as with A in both tree
    // and edge, and ids that appear only under "closed" or "active" are not asked for at all.
    std::vector<std::string> gefragt;
  };
  // Two rules show in the edge cases. A hidden entry without a usable size gets the default of its
  // side, 250 on the right and 160 at the top. Its place must be an existing tool group: group 1
  // is the document group and group 7 does not exist, so both entries end up with -1. A window
  // without bounds is centred at 300 by 200.
  const Fall faelle[] = {
      {"nichts", "", {}, "-", {}},
      {"Baum", baum, {}, "H([A,B*] D[a*]) A=a", {"A", "B", "a"}},
      {"doppelt in Baum und Rand",
       baum + R"(, "autoHidden": [{"side": "right", "group": 0, "size": 90, "items": ["A", "C"]}])",
       {"„A“ steht doppelt in der Anordnung; nur der erste Platz gilt."},
       "H([A,B*] D[a*]) V{Right:C*@0:90} A=a",
       {"A", "B", "a", "C"}},
      {"derselbe Inhalt für zwei Ids",
       R"("root": {"type": "group", "items": ["A", "A2"]})",
       {"„A2“ liefert einen Inhalt, der schon einen Platz hat; übersprungen."},
       "[A*]",
       {"A", "A2"}},
      {"unbekannt",
       R"("root": {"type": "group", "items": ["?x", "A"]})",
       {"Unbekannter Inhalt „?x“ übersprungen."},
       "[A*]",
       {"?x", "A"}},
      {"fremder Bereich",
       R"("root": {"type": "group", "items": ["F", "A"]})",
       {"„F“ steht in einem anderen Andock-Bereich; übersprungen."},
       "[A*]",
       {"F", "A"}},
      {"Dokument in Werkzeuggruppe",
       R"("root": {"type": "group", "items": ["a", "A"]})",
       {"Das Dokument „a“ stand in einer Werkzeuggruppe; übersprungen."},
       "[A*]",
       {"a", "A"}},
      {"ausgeblendetes Dokument",
       baum + R"(, "autoHidden": [{"side": "top", "items": ["b"]}])",
       {"Unsinnige Grösse eines ausgeblendeten Fensters: Vorgabe.",
        "„b“ ist kein Werkzeugfenster und kann nicht ausgeblendet sein; übersprungen."},
       "H([A,B*] D[a*]) A=a",
       {"A", "B", "a", "b"}},
      {"Rand ohne Platz, Vorgaben der Seiten",
       baum + R"(, "autoHidden": [{"side": "right", "group": 1, "items": ["C"]},
                                 {"side": "top", "group": 7, "items": ["D", "E"], "selected": "E"}])",
       {"Unsinnige Grösse eines ausgeblendeten Fensters: Vorgabe.",
        "Unsinnige Grösse eines ausgeblendeten Fensters: Vorgabe.",
        "Der Platz eines ausgeblendeten Fensters fehlt; es kehrt an den Rand zurück.",
        "Der Platz eines ausgeblendeten Fensters fehlt; es kehrt an den Rand zurück."},
       "H([A,B*] D[a*]) V{Right:C*@-1:250} V{Top:D,E*@-1:160} A=a",
       {"A", "B", "a", "C", "D", "E"}},
      {"Rand nur mit Unbekannten",
       R"("autoHidden": [{"side": "left", "size": 5, "items": ["?p", "?q"]}])",
       {"Unbekannter Inhalt „?p“ übersprungen.", "Unbekannter Inhalt „?q“ übersprungen."},
       "-",
       {"?p", "?q"}},
      {"Fenster nur mit Unbekannten",
       R"("floating": [{"bounds": [1, 2, 300, 200], "items": ["?p"]}])",
       {"Unbekannter Inhalt „?p“ übersprungen."},
       "-",
       {"?p"}},
      {"Fenster ohne Lage",
       R"("floating": [{"items": ["A", "B"], "selected": "B"}])",
       {"Unsinnige Lage eines schwebenden Fensters: mittig."},
       "- F{A,B*@350,250,300,200}",
       {"A", "B"}},
      {"gemerkte Plätze",
       baum + R"(, "closed": [{"id": "Q", "group": 0}, {"id": "A", "group": 0}, {"id": "R", "group": 1},
                             {"id": "S", "group": 2}, {"id": "Q", "group": 0}])",
       {"Der Platz von „R“ fehlt.", "Der Platz von „S“ fehlt."},
       "H([A,B*] D[a*]) P{Q>0} A=a",
       {"A", "B", "a"}},
      {"aktiver Inhalt fehlt",
       baum + R"(, "active": "?z")",
       {"Der aktive Inhalt „?z“ fehlt."},
       "H([A,B*] D[a*]) A=a",
       {"A", "B", "a"}},
      {"aktiver Inhalt", baum + R"(, "active": "A")", {}, "H([A*,B] D[a*]) A=A", {"A", "B", "a"}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Bereich b;
    Bereich fremd;
    // F comes from b's supply but is shown in the other manager, so the callback delivers an
    // object that already belongs elsewhere.
    fremd.M->Show(b.Von("F"));
    b.M->Show(b.Von("X"), Dock::Left);
    b.M->Show(b.Von("x"));
    b.B.Layout();
    // The comma is added only when there is text to follow, so the case without fields remains
    // valid JSON. It loads as an empty area and still removes X and x.
    const DockLayoutResult r = b.Lade(kopf + (f.text.empty() ? "" : ", " + f.text) + "}");
    EXPECT_EQ(r, (DockLayoutResult{true, f.warnungen}));
    EXPECT_EQ(Zustand(*b.M), f.zustand);
    EXPECT_EQ(b.Gefragt, f.gefragt);
    // Was der Plan nicht nennt, steht nirgends mehr; der fremde Bereich bleibt, wie er war.
    EXPECT_EQ(b.Von("X")->Gruppe(), nullptr);
    EXPECT_EQ(b.Von("x")->Gruppe(), nullptr);
    EXPECT_TRUE(b.Von("F")->Gruppe() && fremd.M->Gehoert(*b.Von("F")));
    // The layer for floating windows must hold exactly one element per listed window; an entry
    // whose contents were all skipped must leave nothing behind there.
    EXPECT_EQ(b.M->Schwebeebene()->Children().Count(), static_cast<std::int32_t>(b.M->Fensterliste().size()));
  }
}

TEST(Anordnung, AbgelehnterTextLaesstDenBereichStehen) {
  Bereich b;
  Fuelle(b);
  const std::string vorher = Zustand(*b.M);
  // An unknown node type fails while the text is read, before any content is asked for, so the
  // result is false with the reason as its only message.
  EXPECT_EQ(b.Lade(R"({"format": "Velmor.Andocken", "version": 1, "root": {"type": "x"}})"),
            (DockLayoutResult{false, {"Unbekannter Knoten „x“."}}));
  // One byte above the limit. The message names the size although blanks alone are no layout
  // either, so the length is checked before the text is parsed.
  EXPECT_EQ(b.Lade(std::string(kAnordnungBytes + 1, ' ')),
            (DockLayoutResult{false, {"Mehr als 4 MiB Text."}}));
  EXPECT_EQ(Zustand(*b.M), vorher);
  EXPECT_TRUE(b.Gefragt.empty());
}

TEST(Anordnung, RueckrufeVorJederAenderung) {
  Bereich b;
  Fuelle(b);
  const std::string text = b.M->SaveLayout();
  const std::string vorher = Zustand(*b.M);
  std::vector<std::string> gefragt;
  // Jeder Rückruf sieht den Bereich noch unverändert; ein Fehler darin lässt ihn so stehen.
  const auto geber = [&](const std::string& id) -> Ref<DockContent> {
    EXPECT_EQ(Zustand(*b.M), vorher) << id;
    gefragt.push_back(id);
    // c is the last id asked for, so the error strikes after the six others have already been
    // delivered, and even then nothing may have moved.
    if (id == "c")
      throw base::UngueltigeOperationFehler("c fehlt");
    return b.Von(id);
  };
  EXPECT_THROW(b.M->LoadLayout(text, geber), base::UngueltigeOperationFehler);
  // The callback order follows the text: the tree with L, K, a, b, then the hidden U, then the
  // floating R and c. W is only a remembered place and is not asked for.
  EXPECT_EQ(gefragt, (std::vector<std::string>{"L", "K", "a", "b", "U", "R", "c"}));
  EXPECT_EQ(Zustand(*b.M), vorher);
  // Der Rückruf der Rundreise in denselben Bereich bringt alles an seinen Platz zurück.
  EXPECT_EQ(b.M->LoadLayout(text, b.Geber()), (DockLayoutResult{true, {}}));
  // Here the contents are the very objects already in the area; the loader must not take their old
  // places for a conflict.
  EXPECT_EQ(Zustand(*b.M), vorher);
  EXPECT_EQ(b.M->SaveLayout(), text);
}

TEST(Anordnung, ArgumenteUndThread) {
  Bereich b;
  try {
    // The text "{}" is no valid layout either; the exception shows that the missing callback is
    // noticed first and not reported as a failed load.
    b.M->LoadLayout("{}", nullptr);
    ADD_FAILURE();
  } catch (const base::ArgumentNullFehler& f) {
    EXPECT_EQ(f.Parameter(), "inhalt");
  }
  // Joined at once, so the area is never used by two threads at the same time; what counts is only
  // that the calling thread is not the one that created it.
  std::thread([&] {
    EXPECT_THROW(b.M->LoadLayout("{}", b.Geber()), base::UngueltigeOperationFehler);
    EXPECT_THROW((void)b.M->SaveLayout(), base::UngueltigeOperationFehler);
  }).join();
}

// Eine nicht endliche Lage liesse sich nicht schreiben: Float weist sie ab, und der Bereich bleibt
// schreibbar.
TEST(Anordnung, FloatWeistNichtEndlicheLageAb) {
  Bereich b;
  b.M->Show(b.Von("A"), Dock::Left);
  const std::string vorher = b.M->SaveLayout();
  for (const double w :
       {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
    try {
      // Only Y is not finite, which shows that a single bad coordinate is enough to reject the
      // bounds.
      b.M->Float(b.Von("A"), graphics::Rect{0, w, 300, 200});
      ADD_FAILURE() << w;
    } catch (const base::ArgumentFehler& f) {
      EXPECT_EQ(f.Parameter(), "lage");
    }
  }
  // A is still docked as before, so the check happens before the content is taken out of its
  // group.
  EXPECT_EQ(b.M->SaveLayout(), vorher);
}

// Der Schreiber liest die Werte der Knoten aus den Abbildern, die Gruppen und Teilungen mitführen.
// Zum Vergleich schreibt dieser Schreiber denselben Text über die allgemeinen Wege (GetValue,
// SelectedContent, Children): beide müssen nach jeder Art von Änderung gleich schreiben.
void SchreibeAllgemein(base::JsonSchreiber& j, const Ref<UIElement>& k) {
  j.BeginneObjekt();
  // Writes length and minimum through GetValue, which returns the effective value whichever level
  // it came from. Both node kinds call it between their own fields, because the order has to match
  // SaveLayout exactly.
  const auto laenge = [&] {
    const GridLength l = k->GetValue(DockSplitPanel::LengthProperty);
    j.SchreibeName("length");
    j.BeginneObjekt();
    j.SchreibeName("unit");
    j.SchreibeText(l.IsAbsolute() ? "pixel" : "star");
    j.SchreibeName("value");
    j.SchreibeZahl(l.Value());
    j.BeendeObjekt();
    j.SchreibeName("min");
    j.SchreibeZahl(k->GetValue(DockSplitPanel::MinLengthProperty));
  };
  if (&k->TypVon() == &DockSplitPanel::KlassenTyp()) {
    auto& t = static_cast<DockSplitPanel&>(*k);
    j.SchreibeName("type");
    j.SchreibeText("split");
    j.SchreibeName("orientation");
    j.SchreibeText(t.Orientation() == Orientation::Vertical ? "vertical" : "horizontal");
    laenge();
    j.SchreibeName("children");
    j.BeginneFeld();
    // Children of any other type are passed over, as they have no form in the text.
    for (std::int32_t i = 0; i < t.Children().Count(); ++i)
      if (const Ref<UIElement> kind = t.Children().Item(i);
          &kind->TypVon() == &DockSplitPanel::KlassenTyp() || &kind->TypVon() == &DockTabGroup::KlassenTyp())
        SchreibeAllgemein(j, kind);
    j.BeendeFeld();
  } else {
    const auto& g = static_cast<const DockTabGroup&>(*k);
    j.SchreibeName("type");
    j.SchreibeText("group");
    j.SchreibeName("document");
    j.SchreibeWahrheitswert(g.IsDocumentGroup());
    laenge();
    j.SchreibeName("items");
    j.BeginneFeld();
    for (const Ref<DockContent>& c : g.Contents())
      if (!c->Id().empty())
        j.SchreibeText(c->Id());
    j.BeendeFeld();
    j.SchreibeName("selected");
    // A selected content without an id cannot be named, so null is written just as when nothing is
    // selected.
    if (const Ref<DockContent> w = g.SelectedContent(); w && !w->Id().empty())
      j.SchreibeText(w->Id());
    else
      j.SchreibeNull();
  }
  j.BeendeObjekt();
}

// Für einen Bereich ohne ausgeblendete, schwebende und geschlossene Fenster.
std::string AllgemeinerText(const DockManager& m) {
  // Always indented, which matches SaveLayout only while the text is small enough for that form;
  // the random trees here are at most five nodes deep.
  base::JsonSchreiber j(base::JsonSchreiber::Form::Eingerueckt);
  j.BeginneObjekt();
  j.SchreibeName("format");
  j.SchreibeText(kAnordnungsFormat);
  j.SchreibeName("version");
  j.SchreibeZahl(kAnordnungsFassung);
  j.SchreibeName("root");
  if (const Ref<UIElement> w = m.Root())
    SchreibeAllgemein(j, w);
  else
    j.SchreibeNull();
  // These three lists are written empty without looking at the manager, which is why the area may
  // have no such windows.
  for (const char* name : {"autoHidden", "floating", "closed"}) {
    j.SchreibeName(name);
    j.BeginneFeld();
    j.BeendeFeld();
  }
  j.SchreibeName("active");
  if (const Ref<DockContent> a = m.ActiveContent(); a && !a->Id().empty())
    j.SchreibeText(a->Id());
  else
    j.SchreibeNull();
  j.BeendeObjekt();
  return j.Nimm();
}

TEST(Anordnung, SchreiberGleichtDemAllgemeinenWeg) {
  // A fixed seed repeats the same sequence in each run of a build, so the number of a failing
  // round is enough to find it again.
  std::mt19937 zufall(115);
  const auto wurf = [&](int n) { return static_cast<int>(zufall() % static_cast<unsigned>(n)); };
  // The values include fractions, zero and a very small factor, where the way numbers are written
  // could differ between the two writers.
  const GridLength laengen[] = {GridLength(1, GridUnitType::Star), GridLength(2.5, GridUnitType::Star),
                                GridLength(120.25, GridUnitType::Pixel), GridLength(0, GridUnitType::Pixel),
                                GridLength(1e-7, GridUnitType::Star)};
  const double minima[] = {0, 40, 12.5, 99999};
  for (int lauf = 0; lauf < 40; ++lauf) {
    SCOPED_TRACE(lauf);
    Bereich b;
    std::vector<Ref<DockTabGroup>> gruppen;
    std::vector<Ref<UIElement>> knoten;
    int n = 0;
    bool ohneId = false;
    // Builds a random subtree and records every node. Splits arise only at depths 0 to 3, so each
    // branch ends in a group by depth 4 at the latest.
    const std::function<Ref<UIElement>(int)> baue = [&](int tiefe) -> Ref<UIElement> {
      Ref<UIElement> k;
      if (tiefe < 4 && wurf(3) == 0) {
        auto t = Neu<DockSplitPanel>();
        if (wurf(2))
          t->SetOrientation(Orientation::Vertical);
        // Counts from 0 to 3 down to and including 0, giving one to four children; a split is
        // never empty.
        for (int i = wurf(4); i >= 0; --i)
          t->FuegeHinzu(baue(tiefe + 1));
        k = t;
      } else {
        auto g = Neu<DockTabGroup>();
        // Decides both the kind of the group and the first letter of its ids, so documents land
        // only in document groups and the saved text loads without skipping contents.
        const bool dokument = wurf(2);
        g->SetIsDocumentGroup(dokument);
        // Zero to three contents. Empty groups are wanted: case 5 below changes the kind of empty
        // groups only.
        for (int i = wurf(4); i > 0; --i) {
          const std::string id = (dokument ? "d" : "W") + std::to_string(n++);
          const Ref<DockContent> c = b.Von(id);
          // Einer von fünf ohne Id: er fällt heraus, auch als gewählter.
          if (wurf(5) == 0) {
            c->SetId("");
            ohneId = true;
          }
          g->Contents().Add(c);
        }
        gruppen.push_back(g);
        k = g;
      }
      // About half of the nodes keep the default length, and independently the default minimum, so
      // unset values are compared too.
      if (wurf(2))
        DockSplitPanel::SetLength(k.get(), laengen[wurf(5)]);
      if (wurf(2))
        DockSplitPanel::SetMinLength(k.get(), minima[wurf(4)]);
      knoten.push_back(k);
      return k;
    };
    b.M->SetRoot(baue(0));
    b.B.Layout();
    // Änderungen auf allen Wegen: lokal und aus dem Stil, zurückgenommen, Wahl und Inhalte bewegt.
    for (int schritt = 0; schritt < 30; ++schritt) {
      // Neither list can be empty, because each branch of the tree ends in a group, so wurf is
      // never called with 0 here. Both lists stay unchanged during the steps, which keeps the
      // references valid.
      const Ref<UIElement>& k = knoten[static_cast<std::size_t>(wurf(static_cast<int>(knoten.size())))];
      const Ref<DockTabGroup>& g = gruppen[static_cast<std::size_t>(wurf(static_cast<int>(gruppen.size())))];
      switch (wurf(9)) {
        case 0:
          // Setting and clearing at two levels may leave the effective value as it was; the
          // mirrored value has to follow the effective one, not the last call.
          k->SetValue(DockSplitPanel::LengthProperty, laengen[wurf(5)],
                      wurf(2) ? Vorrang::Lokal : Vorrang::Style);
          break;
        case 1:
          k->ClearValue(DockSplitPanel::LengthProperty, wurf(2) ? Vorrang::Lokal : Vorrang::Style);
          break;
        case 2:
          k->SetValue(DockSplitPanel::MinLengthProperty, minima[wurf(4)],
                      wurf(2) ? Vorrang::Lokal : Vorrang::Style);
          break;
        case 3:
          k->ClearValue(DockSplitPanel::MinLengthProperty);
          break;
        case 4:
          // On a group the orientation is only cleared, a call that must not disturb what the
          // group writes.
          if (&k->TypVon() == &DockSplitPanel::KlassenTyp())
            k->SetValue(DockSplitPanel::OrientationProperty,
                        wurf(2) ? Orientation::Vertical : Orientation::Horizontal, Vorrang::Style);
          else
            k->ClearValue(DockSplitPanel::OrientationProperty);
          break;
        case 5:
          // Nur leere Gruppen wechseln die Art: ein Dokument in einer Werkzeuggruppe lädt nicht.
          if (g->Contents().Count() > 0)
            break;
          if (wurf(2))
            g->SetIsDocumentGroup(!g->IsDocumentGroup());
          else
            g->ClearValue(DockTabGroup::IsDocumentGroupProperty);
          break;
        case 6:
          if (g->Contents().Count() > 0)
            g->SetSelectedContent(g->Contents()[wurf(g->Contents().Count())]);
          break;
        case 7:
          // May remove the selected content, which then changes the selection without a call to
          // SetSelectedContent.
          if (g->Contents().Count() > 0)
            g->Contents().RemoveAt(wurf(g->Contents().Count()));
          break;
        default:
          if (g->Contents().Count() > 0)
            g->NachVorn(*g->Contents()[g->Contents().Count() - 1]);
          break;
      }
    }
    // Ohne aktiven Inhalt im Text wählt der Lader den gewählten der ersten Dokumentgruppe.
    if (const Ref<DockTabGroup> d = b.M->DocumentGroup(); d && d->SelectedContent())
      b.M->SetActiveContent(d->SelectedContent());
    b.B.Layout();
    const std::string text = b.M->SaveLayout();
    // Stops the test at the first difference, as loading a text already known to differ would tell
    // nothing more.
    ASSERT_EQ(text, AllgemeinerText(*b.M));
    // Der geladene Bereich führt seine Abbilder ebenso: er schreibt auf beiden Wegen denselben Text,
    // und ohne Inhalte ohne Id (deren Wahl geht verloren) den gespeicherten.
    Bereich neu;
    // The new area creates its own contents from the ids, so nothing mirrored in the old nodes can
    // carry over.
    ASSERT_TRUE(neu.Lade(text).Success);
    EXPECT_EQ(neu.M->SaveLayout(), AllgemeinerText(*neu.M));
    // The flag stays set even if the content without an id was removed again later; that only
    // skips this comparison in some rounds and never makes it wrong.
    if (!ohneId) {
      EXPECT_EQ(neu.M->SaveLayout(), text);
    }
  }
}

}  // namespace
}  // namespace velmor::ui::test

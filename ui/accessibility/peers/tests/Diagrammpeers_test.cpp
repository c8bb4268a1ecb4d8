// Die Peers der Diagrammfläche, ihrer Knoten und des Eigenschaftsrasters an den echten
// Steuerelementen im Headless-Fenster: Muster, Namen, Hilfetexte aus den Kanten, Stellen, Auswahl
// und jede Ablehnung; das Verzeichnis der Fläche folgt jeder Änderung der Sammlungen und Kanten.

#include <gtest/gtest.h>

#include <any>
#include <limits>

#include "graphics/Brush.h"
#include "ui/accessibility/peers/Aufklapppeers.h"
#include "ui/accessibility/peers/Diagrammpeers.h"
#include "ui/accessibility/peers/tests/Peertest.h"
#include "ui/controls/diagram/DiagramSurface.h"
#include "ui/controls/propertygrid/PropertyGrid.h"

namespace velmor::ui::test {
namespace {

// Each node built here is 40 by 30, so its world rectangle follows from x and y alone:
// Knoten("Prüfen", 100, 0) covers 100 to 140 by 0 to 30. The name goes into the automation data,
// where both the node's own Name and the edge texts of its neighbours pick it up.
Ref<DiagramNode> Knoten(const char* name, double x, double y) {
  auto k = Neu<DiagramNode>();
  k->AutomationDaten().SetName(name);
  k->SetX(x);
  k->SetY(y);
  k->SetWidth(40);
  k->SetHeight(30);
  k->SetBackground(std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 200, 210, 230}));
  return k;
}

// Either end may be null; Diagramm passes nullptr as target to build its open edge. An edge built
// without a label appears in the expected help texts without parentheses, "nach Start" as against
// "nach Prüfen (ja)".
Ref<DiagramEdge> Kante(const Ref<DiagramNode>& von, const Ref<DiagramNode>& nach,
                       const char* beschriftung = "") {
  auto e = Neu<DiagramEdge>();
  e->SetSource(von);
  e->SetTarget(nach);
  e->SetLabel(beschriftung);
  return e;
}

// Eine Fläche mit Start → Prüfen („ja“), Ende → Start, einem Knoten fern rechts unten und Kanten,
// die nicht zählen: ohne Ziel und zu einem Knoten einer anderen Fläche.
struct Diagramm {
  Ref<DiagramSurface> F = Neu<DiagramSurface>();
  // A second surface that holds only Fremd, so that an edge in F can point at a node which is not
  // among F's own nodes.
  Ref<DiagramSurface> Andere = Neu<DiagramSurface>();
  // Fern at 3000, 3000 lies far beyond the 300 by 200 surface, so scrolling it into view has an
  // effect that can be measured.
  Ref<DiagramNode> Start = Knoten("Start", 0, 0), Pruefen = Knoten("Prüfen", 100, 0),
                   Ende = Knoten("Ende", 0, 100), Fern = Knoten("Fern", 3000, 3000),
                   Fremd = Knoten("Fremd", 0, 0);
  // Declared last and therefore destroyed first: the window goes before the surfaces and nodes it
  // shows lose the references held here.
  std::unique_ptr<Peerfenster> Fenster;

  Diagramm() {
    F->SetWidth(300);
    F->SetHeight(200);
    Andere->SetWidth(100);
    Andere->SetHeight(50);
    // The order of insertion decides the positions the tests expect: Start 1, Prüfen 2, Ende 3,
    // Fern 4. Fremd goes into the other surface and so does not raise the set size of 4.
    for (const auto& k : {Start, Pruefen, Ende, Fern})
      F->Nodes().Add(k);
    Andere->Nodes().Add(Fremd);
    // This edge must stay at index 0, because VerzeichnisFolgtJederAenderung removes it with
    // RemoveAt(0).
    F->Edges().Add(Kante(Start, Pruefen, "ja"));
    F->Edges().Add(Kante(Ende, Start));
    // This edge and the next must leave no trace in the help texts: Start names only Prüfen and
    // Ende, and Prüfen names only Start.
    F->Edges().Add(Kante(Start, nullptr, "offen"));
    F->Edges().Add(Kante(Pruefen, Fremd, "hinüber"));
    Fenster = std::make_unique<Peerfenster>(std::vector<Ref<UIElement>>{F, Andere});
  }
  // Callers use the result without a null check, so this is meant for nodes whose peer offers
  // SelectionItem; FlaecheUndKnoten checks that for the four nodes of F.
  std::shared_ptr<ISelectionItemProvider> Wahl(DiagramNode& k) {
    return MusterVon<ISelectionItemProvider>(k, P::SelectionItem);
  }
  // Keeps the order of AusgewaehlteKnoten, and the tests compare it: selecting Prüfen and then
  // adding Start gives {"Prüfen", "Start"}, not the order of the nodes in the surface.
  std::vector<std::string> Gewaehlt() const {
    std::vector<std::string> namen;
    for (const auto& k : F->AusgewaehlteKnoten())
      namen.push_back(k->AutomationDaten().Name());
    return namen;
  }
};

TEST(Diagrammpeers, FlaecheUndKnoten) {
  Diagramm d;
  auto& f = *d.Fenster;
  const auto& flaeche = f.Knoten(*d.F);
  EXPECT_EQ(flaeche.Name, "Diagramm");
  // Masked with the one expected bit, so the surface may offer further patterns without breaking
  // the test.
  EXPECT_EQ(flaeche.Muster & M::Selection, M::Selection);
  EXPECT_TRUE(flaeche.Mehrfachauswahl);
  EXPECT_FALSE(flaeche.AuswahlNoetig);
  EXPECT_TRUE(Enthaelt(flaeche.Zustand, AutomationZustand::Mehrfachauswahl));
  struct Fall {
    DiagramNode* K;
    std::string Name, Hilfe;
    std::int32_t Stelle;
  };
  const std::vector<Fall> faelle = {
      {d.Start.get(), "Start", "nach Prüfen (ja), von Ende", 1},
      // Die Kante zur anderen Fläche zählt nicht.
      {d.Pruefen.get(), "Prüfen", "von Start (ja)", 2},
      {d.Ende.get(), "Ende", "nach Start", 3},
      {d.Fern.get(), "Fern", "", 4},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.Name);
    const auto& k = f.Knoten(*fall.K);
    EXPECT_EQ(k.Name, fall.Name);
    EXPECT_EQ(k.Hilfetext, fall.Hilfe);
    EXPECT_EQ(k.Stelle, fall.Stelle);
    EXPECT_EQ(k.Satzgroesse, 4);
    // Compared with the whole mask, because a mere test for non-zero would already pass with one
    // of the two patterns.
    EXPECT_EQ(k.Muster & (M::SelectionItem | M::ScrollItem), M::SelectionItem | M::ScrollItem);
    EXPECT_EQ(k.Auswahlbehaelter, IdVon(*d.F));
    EXPECT_FALSE(Enthaelt(k.Zustand, AutomationZustand::Ausgewaehlt));
  }
  // Ein gespeicherter Hilfetext geht vor; ohne Fläche bleibt es beim gespeicherten.
  d.Ende->AutomationDaten().SetHelpText("Schluss");
  // The stored text replaces the one made from the edges and is not joined to it: "nach Start" is
  // gone although the edge still exists.
  EXPECT_EQ(f.Knoten(*d.Ende).Hilfetext, "Schluss");
  // This node is in no surface and no window, so its peer is asked directly instead of through the
  // tree. Position 0 and size 0 then stand for "not part of a set", as counted positions begin at
  // 1.
  auto allein = Knoten("allein", 0, 0);
  EXPECT_EQ(PeerVon(*allein)->GetHelpText(), "");
  EXPECT_EQ(PeerVon(*allein)->GetPositionInSet(), 0);
  EXPECT_EQ(PeerVon(*allein)->GetSizeOfSet(), 0);
  EXPECT_EQ(MusterVon<ISelectionItemProvider>(*allein, P::SelectionItem)->SelectionContainer(), nullptr);
  d.F->AutomationDaten().SetName("Ablauf");
  EXPECT_EQ(f.Knoten(*d.F).Name, "Ablauf");
}

// The cases build on one another: each expects the selection left by the one before, so they
// cannot be reordered or run singly. Prüfen is selected, Start joins, adding Start again changes
// nothing, removing Prüfen leaves Start, and selecting Ende replaces it. From then on every
// refusal must leave {"Ende"} standing.
TEST(Diagrammpeers, WaehlenHinzufuegenEntfernenRollen) {
  Diagramm d;
  auto& f = *d.Fenster;
  auto allein = Knoten("allein", 0, 0);
  using Namen = std::vector<std::string>;
  struct Fall {
    const char* Name;
    std::function<void()> Tu;
    // Text of the error that Tu throws, as returned by the helper Meldung; it stays empty for a
    // call that goes through.
    std::string Meldung;
    Namen Gewaehlt;
  };
  const std::vector<Fall> faelle = {
      {"wählen", [&] { d.Wahl(*d.Pruefen)->Select(); }, "", {"Prüfen"}},
      {"hinzufügen", [&] { d.Wahl(*d.Start)->AddToSelection(); }, "", {"Prüfen", "Start"}},
      {"doppelt hinzu", [&] { d.Wahl(*d.Start)->AddToSelection(); }, "", {"Prüfen", "Start"}},
      {"entfernen", [&] { d.Wahl(*d.Pruefen)->RemoveFromSelection(); }, "", {"Start"}},
      {"wählen ersetzt", [&] { d.Wahl(*d.Ende)->Select(); }, "", {"Ende"}},
      {"ohne Fläche",
       [&] { MusterVon<ISelectionItemProvider>(*allein, P::SelectionItem)->Select(); },
       "Der Knoten gehört zu keiner Diagrammfläche.",
       {"Ende"}},
      {"ohne Fläche hinzu",
       [&] { MusterVon<ISelectionItemProvider>(*allein, P::SelectionItem)->AddToSelection(); },
       "Der Knoten gehört zu keiner Diagrammfläche.",
       {"Ende"}},
      {"ohne Fläche rollt nichts",
       [&] { MusterVon<IScrollItemProvider>(*allein, P::ScrollItem)->ScrollIntoView(); },
       "",
       {"Ende"}},
      {"gesperrt wählen",
       [&] {
         // The lock stays on after this case; the next one, "gesperrt hinzu", relies on it.
         d.Start->SetIsEnabled(false);
         d.Wahl(*d.Start)->Select();
       },
       std::string("Wählen") + kInaktiv,
       {"Ende"}},
      {"gesperrt hinzu",
       [&] { d.Wahl(*d.Start)->AddToSelection(); },
       std::string("Zur Auswahl hinzufügen") + kInaktiv,
       {"Ende"}},
      {"gesperrt entfernen",
       [&] {
         // Ende is locked because it is the selected node: only then would a removal that wrongly
         // went through show up as an empty selection.
         d.Ende->SetIsEnabled(false);
         d.Wahl(*d.Ende)->RemoveFromSelection();
       },
       std::string("Aus der Auswahl entfernen") + kInaktiv,
       {"Ende"}},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.Name);
    EXPECT_EQ(Meldung(fall.Tu), fall.Meldung);
    EXPECT_EQ(d.Gewaehlt(), fall.Gewaehlt);
  }
  // Lifts the locks left by the last cases, so that the tree actions below start from enabled
  // nodes.
  d.Start->SetIsEnabled(true);
  d.Ende->SetIsEnabled(true);
  // Über die Schlange des Baums: gewählt, dann im Stand als Auswahl der Fläche.
  EXPECT_TRUE(f.Fenster.Baum->FuehreAus(IdVon(*d.Pruefen), BarriereAktion::ZurAuswahl));
  // ZurAuswahl adds and does not replace: Ende is still selected from the cases, and Prüfen
  // follows it. The surface's state lists the ids in the same order.
  EXPECT_EQ(d.Gewaehlt(), (Namen{"Ende", "Prüfen"}));
  EXPECT_EQ(f.Knoten(*d.F).Auswahl, (std::vector<std::int32_t>{IdVon(*d.Ende), IdVon(*d.Pruefen)}));
  EXPECT_TRUE(Enthaelt(f.Knoten(*d.Pruefen).Zustand, AutomationZustand::Ausgewaehlt));
  EXPECT_FALSE(Enthaelt(f.Knoten(*d.Start).Zustand, AutomationZustand::Ausgewaehlt));
  // Der ferne Knoten kommt in Sicht, auch über die Schlange.
  const auto inSicht = [&](DiagramNode& k) {
    // In view means wholly contained, borders included. For Fern the visible rectangle must span
    // 3000 to 3040 by 3000 to 3030; a node that is cut off does not count.
    const auto sicht = d.F->VisibleWorldRect();
    const auto r = k.WorldRect();
    return sicht.X <= r.X && sicht.Y <= r.Y && sicht.X + sicht.Width >= r.X + r.Width &&
           sicht.Y + sicht.Height >= r.Y + r.Height;
  };
  // The check beforehand gives the one after scrolling its meaning; otherwise it could pass
  // without anything having moved.
  EXPECT_FALSE(inSicht(*d.Fern));
  MusterVon<IScrollItemProvider>(*d.Fern, P::ScrollItem)->ScrollIntoView();
  f.Fenster.Takt();
  EXPECT_TRUE(inSicht(*d.Fern));
  EXPECT_TRUE(f.Fenster.Baum->FuehreAus(IdVon(*d.Start), BarriereAktion::InSichtRollen));
  f.Fenster.Takt();
  EXPECT_TRUE(inSicht(*d.Start));
}

// Stellen und Kanten kommen aus dem Verzeichnis der Fläche; jede Änderung der Sammlungen und Kanten
// muss es erneuern.
TEST(Diagrammpeers, VerzeichnisFolgtJederAenderung) {
  Diagramm d;
  auto& f = *d.Fenster;
  // Asks once before the first change, so the peers have already answered from the old data. An
  // entry that is kept but not renewed then shows up in the cases below.
  EXPECT_EQ(f.Knoten(*d.Fern).Hilfetext, "");
  auto hilfe = [&](DiagramNode& k) { return PeerVon(k)->GetHelpText(); };
  struct Fall {
    const char* Name;
    std::function<void()> Tu;
    DiagramNode* K;
    std::string Hilfe;
    std::int32_t Stelle;
  };
  // The edge stays reachable through this reference after it has been added, because later cases
  // change its label and target in place.
  Ref<DiagramEdge> neu = Kante(d.Fern, d.Ende, "zurück");
  Ref<DiagramNode> vorn = Knoten("Vorn", 0, 0);
  // Cumulative again. The new edge runs from Fern to Ende, is relabelled, then points back at Fern
  // itself and is listed once, as "nach Fern (wieder)". Inserting Vorn at index 0 moves Start from
  // 1 to 2. Removing Ende drops "von Ende" from Start, although the edge itself remains in the
  // collection.
  const std::vector<Fall> faelle = {
      {"Kante hinzu", [&] { d.F->Edges().Add(neu); }, d.Fern.get(), "nach Ende (zurück)", 4},
      {"Beschriftung", [&] { neu->SetLabel("wieder"); }, d.Ende.get(), "nach Start, von Fern (wieder)", 3},
      {"Ziel geändert", [&] { neu->SetTarget(d.Fern); }, d.Fern.get(), "nach Fern (wieder)", 4},
      {"Name des Ziels", [&] { d.Pruefen->AutomationDaten().SetName("Test"); }, d.Start.get(),
       "nach Test (ja), von Ende", 1},
      {"Knoten vorn", [&] { d.F->Nodes().Insert(0, vorn); }, d.Start.get(), "nach Test (ja), von Ende", 2},
      {"Knoten weg", [&] { d.F->Nodes().Remove(d.Ende.get()); }, d.Start.get(), "nach Test (ja)", 2},
      {"Kante weg", [&] { d.F->Edges().RemoveAt(0); }, d.Start.get(), "", 2},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.Name);
    fall.Tu();
    // Each case is checked twice: first at the peer itself, then in the state of the tree, which
    // must also notice the change.
    EXPECT_EQ(hilfe(*fall.K), fall.Hilfe);
    EXPECT_EQ(PeerVon(*fall.K)->GetPositionInSet(), fall.Stelle);
    const auto& k = f.Knoten(*fall.K);
    EXPECT_EQ(k.Hilfetext, fall.Hilfe);
    EXPECT_EQ(k.Stelle, fall.Stelle);
  }
  // Ende left the surface in the case "Knoten weg", so it reports no position and no edges, even
  // though F still holds its edge to Start.
  EXPECT_EQ(PeerVon(*d.Ende)->GetPositionInSet(), 0);
  EXPECT_EQ(PeerVon(*d.Ende)->GetHelpText(), "");
}

// Hat die Fläche einen anderen Peer, lesen die Knoten Kanten und Stelle direkt aus den Sammlungen.
TEST(Diagrammpeers, KnotenOhneFlaechenpeer) {
  // The order matters: register the peers, remember the surface's hook, clear it, build the
  // diagram, put the hook back. The hook is static and shared with the other tests of the process,
  // so one left at nullptr would change the surfaces they create.
  Steuerelementpeers::TrageEin();
  auto haken = DiagramSurface::PeerHaken();
  DiagramSurface::PeerHaken() = nullptr;
  Diagramm d;
  // Restored before the ASSERT, which may leave the test early.
  DiagramSurface::PeerHaken() = haken;
  // Without this precondition the checks below could run through the surface peer's directory and
  // would say nothing about reading the collections directly.
  ASSERT_FALSE(PeerVon(*d.F)->TypVon().IstEin(DiagramSurfaceAutomationPeer::KlassenTyp()));
  EXPECT_EQ(PeerVon(*d.Start)->GetHelpText(), "nach Prüfen (ja), von Ende");
  EXPECT_EQ(PeerVon(*d.Pruefen)->GetHelpText(), "von Start (ja)");
  EXPECT_EQ(PeerVon(*d.Ende)->GetPositionInSet(), 3);
}

// ---- Eigenschaftsraster -------------------------------------------------------------------------

PropertyGridPropertyRef Eigenschaft(const char* name, const char* kategorie,
                                    std::shared_ptr<std::int32_t> wert) {
  // Getter and setter capture the shared_ptr by value, so the number lives at least as long as the
  // property. The setter accepts only an std::int32_t in the std::any; with another type any_cast
  // throws std::bad_any_cast.
  auto p = Neu<PropertyGridProperty>(
      name, &BeschreibungVon<std::int32_t>(), [wert]() -> std::any { return *wert; },
      [wert](const std::any& w) { *wert = std::any_cast<std::int32_t>(w); });
  p->SetCategory(std::string(kategorie));
  return p;
}

TEST(Rasterpeers, RasterUndKategorien) {
  auto raster = Neu<PropertyGrid>();
  raster->SetWidth(300);
  raster->SetHeight(280);
  auto wert = std::make_shared<std::int32_t>(3);
  for (const auto& [name, kategorie] :
       {std::pair{"Breite", "Layout"}, std::pair{"Höhe", "Layout"}, std::pair{"Deckkraft", "Aussehen"}})
    raster->Properties()->Add(Eigenschaft(name, kategorie, wert));
  Peerfenster f({raster});
  EXPECT_EQ(f.Knoten(*raster).Name, "Eigenschaften");
  // ASSERT, because the next lines index both headers. Three properties in two categories give two
  // headers, with Layout before Aussehen, thus in the order of adding and not of the alphabet.
  ASSERT_EQ(raster->Koepfe().size(), 2u);
  auto& layout = *raster->Koepfe()[0];
  auto& aussehen = *raster->Koepfe()[1];
  EXPECT_EQ(layout.Name(), "Layout");
  auto klappe = [&](PropertyGridCategory& k) {
    return MusterVon<IExpandCollapseProvider>(k, P::ExpandCollapse);
  };
  // Counts property rows without the headers: two under Layout and one under Aussehen make 3.
  auto sichtbar = [&] { return raster->VisibleRows().size(); };
  const auto& kopf = f.Knoten(layout);
  EXPECT_EQ(kopf.Name, "Layout");
  EXPECT_EQ(kopf.Muster & M::ExpandCollapse, M::ExpandCollapse);
  EXPECT_TRUE(Enthaelt(kopf.Zustand, AutomationZustand::Aufgeklappt));
  EXPECT_EQ(sichtbar(), 3u);
  struct Fall {
    const char* Name;
    std::function<void()> Tu;
    std::string Meldung;
    bool LayoutOffen;
    std::size_t Sichtbar;
  };
  // The row numbers follow from the open categories: Layout closed leaves 1, Aussehen closed
  // leaves 2, both open give 3. Collapsing twice is no error. The refused case must keep the 2 of
  // its predecessor.
  const std::vector<Fall> faelle = {
      {"zu", [&] { klappe(layout)->Collapse(); }, "", false, 1},
      {"zu bleibt zu", [&] { klappe(layout)->Collapse(); }, "", false, 1},
      {"auf", [&] { klappe(layout)->Expand(); }, "", true, 3},
      {"andere zu", [&] { klappe(aussehen)->Collapse(); }, "", true, 2},
      {"gesperrt",
       [&] {
         // Layout stays locked to the end of the loop; the last case works on the other header and
         // must still go through.
         layout.SetIsEnabled(false);
         klappe(layout)->Collapse();
       },
       std::string("Zuklappen") + kInaktiv, true, 2},
      {"andere auf", [&] { klappe(aussehen)->Expand(); }, "", true, 3},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.Name);
    EXPECT_EQ(Meldung(fall.Tu), fall.Meldung);
    EXPECT_EQ(layout.IsExpanded(), fall.LayoutOffen);
    EXPECT_EQ(klappe(layout)->ExpandCollapseState(),
              fall.LayoutOffen ? ExpandCollapseState::Expanded : ExpandCollapseState::Collapsed);
    // IsExpanded changes at once and is checked above; the rows are counted only after a tick of
    // the window.
    f.Fenster.Takt();
    EXPECT_EQ(sichtbar(), fall.Sichtbar);
  }
  layout.SetIsEnabled(true);
  // Über die Schlange: zugeklappt, im Stand ohne Aufgeklappt.
  EXPECT_TRUE(f.Fenster.Baum->FuehreAus(IdVon(layout), BarriereAktion::Zuklappen));
  EXPECT_FALSE(layout.IsExpanded());
  EXPECT_FALSE(Enthaelt(f.Knoten(layout).Zustand, AutomationZustand::Aufgeklappt));
  // Through the tree a refusal comes back as false, not as an error text as in the cases above.
  layout.SetIsEnabled(false);
  EXPECT_FALSE(f.Fenster.Baum->FuehreAus(IdVon(layout), BarriereAktion::Aufklappen));
  EXPECT_FALSE(layout.IsExpanded());
  // Ein gespeicherter Name geht vor.
  raster->AutomationDaten().SetName("Knoten");
  EXPECT_EQ(f.Knoten(*raster).Name, "Knoten");
}

}  // namespace
}  // namespace velmor::ui::test

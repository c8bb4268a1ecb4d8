/*
 * Checks the diagram's data model on surfaces that are never put into a window: property limits,
 * who may change the node and edge collections, who owns an element, and the paths of the edges.
 * Failures are turned into text by a small helper, so a test can compare which check spoke first.
 * The path tests change nodes or edges and then ask for a path through WegVon, which brings the
 * surface's paths up to date. Offsets, validity and the number of detour searches are read after
 * such a request.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include "base/Fehler.h"
#include "ui/controls/diagram/DiagramSurface.h"
#include "ui/controls/diagram/Kantenumweg.h"
#include "ui/controls/diagram/tests/Diagrammprobe.h"
#include "ui/core/Border.h"
#include "ui/core/ObservableCollection.h"
#include "ui/core/tests/Fehlersenke.h"

namespace velmor::ui::test {
namespace {

// Returns the text of the error that f throws, or an empty string if it returns normally. The null
// handler comes first and puts "null:" in front, so a caller can recognise a missing argument
// without knowing the rest of the text.
std::string Meldung(const std::function<void()>& f) {
  try {
    f();
  } catch (const base::ArgumentNullFehler& e) {
    return std::string("null:") + e.what();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

TEST(DiagramModel, EigenschaftenWeisenUngueltigesAb) {
  Fehlersenke senke;
  auto k = Neu<DiagramNode>();
  k->SetX(5);
  EXPECT_ANY_THROW(k->SetX(NAN));
  EXPECT_ANY_THROW(k->SetY(INFINITY));
  // A refused value leaves the old one in place: X stays 5, and Y stays at its initial 0.
  EXPECT_EQ(k->X(), 5);
  EXPECT_EQ(k->Y(), 0);
  auto e = Neu<DiagramEdge>();
  e->SetThickness(64);
  EXPECT_EQ(e->Thickness(), 64);
  // The upper limit belongs to the range: 64 was accepted just above, and the smallest step beyond
  // it is refused.
  EXPECT_ANY_THROW(e->SetThickness(64.0001));
  EXPECT_ANY_THROW(e->SetThickness(0));
  // The cast compiles for a number that names no enumerator, so the setter has to check the range
  // itself.
  EXPECT_ANY_THROW(e->SetRouting(static_cast<EdgeRouting>(2)));
  EXPECT_ANY_THROW(e->SetArrowHead(static_cast<EdgeArrowHead>(2)));
  EXPECT_EQ(e->Thickness(), 64);
  EXPECT_EQ(e->Routing(), EdgeRouting::Straight);
  EXPECT_EQ(e->ArrowHead(), EdgeArrowHead::End);
  // Die Knoten nehmen keinen Fokus und bringen Rand und Innenabstand mit.
  EXPECT_FALSE(k->GetValue(UIElement::FocusableProperty));
  EXPECT_EQ(k->Padding(), (Thickness{6, 4, 6, 4}));
}

TEST(DiagramModel, SammlungenScheiternNachTabelle) {
  auto f = Neu<DiagramSurface>();
  auto andere = Neu<DiagramSurface>();
  auto besessen = Knoten(0, 0, 10, 10);
  andere->Nodes().Add(besessen);
  auto kanteBesessen = Neu<DiagramEdge>();
  andere->Edges().Add(kanteBesessen);
  struct Fall {
    const char* name;
    std::function<void()> tat;
    // Compared as a prefix, so "null:" is enough for the rows about a missing argument.
    std::string erwartet;
  };
  // The rows share f and run in this order. The row that sets NodesSource leaves it set, and the
  // Clear row after it relies on that, so rows can't be moved freely.
  const Fall faelle[] = {
      {"leerer Knoten", [&] { f->Nodes().Add(nullptr); }, "null:"},
      {"leere Kante", [&] { f->Edges().Add(nullptr); }, "null:"},
      {"Knoten einer anderen Fläche", [&] { f->Nodes().Add(besessen); },
       "Der Knoten steht schon in einer Diagrammfläche."},
      {"Knoten zweimal in derselben", [&] { andere->Nodes().Add(besessen); },
       "Der Knoten steht schon in einer Diagrammfläche."},
      {"Kante einer anderen Fläche", [&] { f->Edges().Add(kanteBesessen); },
       "Die Kante steht schon in einer Diagrammfläche."},
      {"Knotenquelle: zuerst der Schreibschutz",
       [&] {
         f->SetNodesSource(Neu<ObservableCollection>());
         // Both checks would refuse this call. The read-only message shows that write protection
         // is tested before the null argument.
         f->Nodes().Add(nullptr);
       },
       "Mit NodesSource sind die Knoten nur zu lesen."},
      {"Knotenquelle: auch Leeren", [&] { f->Nodes().Clear(); },
       "Mit NodesSource sind die Knoten nur zu lesen."},
      {"Kantenquelle",
       [&] {
         f->SetEdgesSource(Neu<ObservableCollection>());
         f->Edges().Add(Neu<DiagramEdge>());
       },
       "Mit EdgesSource sind die Kanten nur zu lesen."},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    const std::string m = Meldung(fall.tat);
    EXPECT_EQ(m.substr(0, fall.erwartet.size()), fall.erwartet) << m;
  }
  // None of the refused calls left anything behind, and the two sources that were set are empty.
  EXPECT_EQ(f->Nodes().Count(), 0u);
  EXPECT_EQ(f->Edges().Count(), 0u);
  // Beim Neuaufbau durch die Fläche gilt der Schreibschutz nicht.
  f->Erzeuge([&] {
    // Both sources are still set from the table, so outside Erzeuge these two calls would fail
    // with the read-only messages.
    f->Nodes().Add(Knoten(0, 0, 1, 1));
    f->Edges().Add(Neu<DiagramEdge>());
  });
  EXPECT_EQ(f->Nodes().Count(), 1u);

  // Ein fremder Thread scheitert an der Threadprüfung der Fläche.
  auto g = Neu<DiagramSurface>();
  auto k = Neu<DiagramNode>();
  std::string fremd;
  // Meldung catches inside the thread, because an exception that leaves a thread function ends the
  // program. The join comes before fremd is read, so the two threads never touch the string at
  // once.
  std::thread([&] { fremd = Meldung([&] { g->Nodes().Add(k); }); }).join();
  EXPECT_NE(fremd.find("Dieses Objekt gehört Thread"), std::string::npos) << fremd;
  EXPECT_EQ(g->Nodes().Count(), 0u);
  EXPECT_EQ(k->Besitzer(), nullptr);
  // Auch Entfernen und Leeren prüfen den Thread, bevor sie etwas ändern.
  g->Nodes().Add(k);
  // k is selected so that the check of IsSelected at the end can show that the refused removal did
  // not deselect it either.
  g->Setze({k}, {});
  std::string entfernen, leeren;
  std::thread([&] {
    entfernen = Meldung([&] { g->Nodes().RemoveAt(0); });
    // The edge collection is empty here, and still the thread check speaks: it comes before any
    // look at the content.
    leeren = Meldung([&] { g->Edges().Clear(); });
  }).join();
  EXPECT_NE(entfernen.find("Dieses Objekt gehört Thread"), std::string::npos) << entfernen;
  EXPECT_NE(leeren.find("Dieses Objekt gehört Thread"), std::string::npos) << leeren;
  EXPECT_EQ(k->Besitzer(), g);
  EXPECT_TRUE(k->IsSelected());
}

// The full count itself is allowed and the next element fails. The loops run to the constants, but
// the counts are compared with written numbers, so changing a limit also fails here.
TEST(DiagramModel, HoechstzahlenDerSammlungen) {
  auto f = Neu<DiagramSurface>();
  for (std::size_t i = 0; i < DiagramNodeCollection::kHoechstens; ++i)
    f->Nodes().Add(Neu<DiagramNode>());
  EXPECT_EQ(Meldung([&] { f->Nodes().Add(Neu<DiagramNode>()); }), "Höchstens 100000 Knoten.");
  EXPECT_EQ(f->Nodes().Count(), 100000u);
  for (std::size_t i = 0; i < DiagramEdgeCollection::kHoechstens; ++i)
    f->Edges().Add(Neu<DiagramEdge>());
  EXPECT_EQ(Meldung([&] { f->Edges().Add(Neu<DiagramEdge>()); }), "Höchstens 200000 Kanten.");
  EXPECT_EQ(f->Edges().Count(), 200000u);
}

// An element can enter a second surface once the first has let go of it. Remove and Clear both
// reset the owner, and Insert takes ownership just as Add does.
TEST(DiagramModel, BesitzWandertNurUeberEntfernen) {
  auto a = Neu<DiagramSurface>();
  auto b = Neu<DiagramSurface>();
  auto k = Knoten(0, 0, 10, 10);
  a->Nodes().Add(k);
  EXPECT_EQ(k->Besitzer(), a);
  EXPECT_TRUE(a->Nodes().Remove(k.get()));
  EXPECT_EQ(k->Besitzer(), nullptr);
  b->Nodes().Insert(0, k);
  EXPECT_EQ(k->Besitzer(), b);
  auto e = Neu<DiagramEdge>();
  b->Edges().Add(e);
  b->Edges().Clear();
  EXPECT_EQ(e->Besitzer(), nullptr);
  a->Edges().Add(e);
  EXPECT_EQ(e->Besitzer(), a);
}

TEST(DiagramModel, EntfernenAusgewaehlterKnotenMeldetJeKnoten) {
  auto f = Neu<DiagramSurface>();
  std::vector<Ref<DiagramNode>> k;
  for (int i = 0; i < 4; ++i) {
    k.push_back(Knoten(i * 50, 0, 10, 10));
    f->Nodes().Add(k.back());
  }
  auto e = Kante(k[0], k[1]);
  f->Edges().Add(e);
  // Expected course: 1 after the first Setze, still 1 after the equal one and after removing the
  // unselected node, 2 after the selected edge goes, and 2 + 3 = 5 after Clear drops three
  // selected nodes.
  int meldungen = 0;
  auto abo = f->SelectionChanged().Abonniere([&](DiagramSurface&, const EventArgs&) { ++meldungen; });
  f->Setze({k[0], k[1], k[2]}, {e});
  EXPECT_TRUE(k[0]->IsSelected());
  EXPECT_TRUE(e->Ausgewaehlt());
  f->Setze({k[0], k[1], k[2]}, {e});  // gleich: keine Meldung
  EXPECT_EQ(meldungen, 1);
  f->Nodes().RemoveAt(3);  // nicht ausgewählt
  EXPECT_EQ(meldungen, 1);
  f->Edges().Clear();
  EXPECT_EQ(meldungen, 2);
  EXPECT_FALSE(e->Ausgewaehlt());
  f->Nodes().Clear();
  EXPECT_EQ(meldungen, 5);
  EXPECT_FALSE(k[1]->IsSelected());
  EXPECT_TRUE(f->AusgewaehlteKnoten().empty());
}

TEST(DiagramModel, KanteWirdWiederZeichenbar) {
  auto f = Neu<DiagramSurface>();
  auto a = Knoten(0, 0, 20, 20), b = Knoten(100, 0, 20, 20);
  f->Nodes().Add(a);
  f->Nodes().Add(b);
  auto e = Kante(a, b);
  EXPECT_FALSE(f->Zeichenbar(*e));  // noch nicht in der Fläche
  f->Edges().Add(e);
  EXPECT_EQ(WegVon(*f, *e).size(), 2u);
  // The edge keeps its place in the collection when its target leaves. It merely has no path until
  // the node returns.
  f->Nodes().Remove(b.get());
  EXPECT_TRUE(WegVon(*f, *e).empty());
  EXPECT_EQ(f->Edges().Count(), 1u);
  f->Nodes().Add(b);
  EXPECT_EQ(WegVon(*f, *e).size(), 2u);
  // Eine Schleife hat keinen Weg.
  e->SetTarget(a);
  EXPECT_TRUE(WegVon(*f, *e).empty());
}

TEST(DiagramModel, AenderungenLassenDieWegeVeralten) {
  auto f = Neu<DiagramSurface>();
  auto a = Knoten(0, 0, 20, 20);
  // b ist so gross wie sein Inhalt (ein Rahmen von 8 × 12 mit Rand 1 und Innenabstand 6, 4).
  auto inhalt = Neu<Border>();
  inhalt->SetWidth(8);
  inhalt->SetHeight(12);
  auto b = Neu<DiagramNode>();
  b->SetX(100);
  b->SetContent(inhalt);
  b->Measure(INFINITY, INFINITY);
  // Width 8 + 2 × 1 + 2 × 6 = 22, height 12 + 2 × 1 + 2 × 4 = 22.
  ASSERT_EQ(b->WorldRect(), (graphics::Rect{100, 0, 22, 22}));
  f->Nodes().Add(a);
  f->Nodes().Add(b);
  auto e = Kante(a, b);
  f->Edges().Add(e);
  // Makes the paths valid again before the next change. Without it, a path still stale from the
  // previous row would let that row pass even if its own change reported nothing.
  auto frisch = [&] {
    WegVon(*f, *e);
    return f->WegeGueltig();
  };
  const std::vector<std::pair<const char*, std::function<void()>>> aenderungen = {
      {"X", [&] { b->SetX(120); }},
      {"Y", [&] { a->SetY(10); }},
      {"Label", [&] { e->SetLabel("x"); }},
      {"Dicke", [&] { e->SetThickness(2); }},
      {"Art", [&] { e->SetRouting(EdgeRouting::Orthogonal); }},
      {"gewachsener Inhalt",
       [&] {
         // The node grows to 32 + 2 + 8 = 42, so its middle lies at 21. With X at 120 from the
         // first row, the path must then end at (120, 21).
         inhalt->SetHeight(32);
         // The new height reaches the node's rectangle through measuring, so the change to be
         // noticed happens here.
         b->Measure(INFINITY, INFINITY);
       }},
  };
  for (const auto& [name, tat] : aenderungen) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(frisch());
    tat();
    EXPECT_FALSE(f->WegeGueltig());
  }
  // Der gewachsene Knoten gibt einen neuen Weg zu seiner neuen Mitte.
  EXPECT_EQ(WegVon(*f, *e).back(), (graphics::Point{120, 21}));
  // Eine freie Kante meldet nichts.
  ASSERT_TRUE(frisch());
  auto frei = Kante(a, b);
  frei->SetLabel("frei");
  EXPECT_TRUE(f->WegeGueltig());
}

// Parallel edges lie 8 apart and centred on the middle line: three give -8, 0, 8, and four give
// -12, -4, 4, 12. An edge running the other way has its sign turned.
TEST(DiagramModel, SpurversaetzeParallelerKanten) {
  auto f = Neu<DiagramSurface>();
  auto a = Knoten(0, 0, 40, 40), b = Knoten(200, 0, 40, 40);
  f->Nodes().Add(a);
  f->Nodes().Add(b);
  std::vector<Ref<DiagramEdge>> e{Kante(a, b), Kante(a, b), Kante(a, b)};
  for (auto& k : e)
    f->Edges().Add(k);
  // One request is enough; the offsets of the other edges between the same nodes can be read
  // afterwards.
  WegVon(*f, *e[0]);
  EXPECT_EQ(f->Versatz(*e[0]), -8);
  EXPECT_EQ(f->Versatz(*e[1]), 0);
  EXPECT_EQ(f->Versatz(*e[2]), 8);
  e.push_back(Kante(b, a));
  f->Edges().Add(e.back());
  WegVon(*f, *e[0]);
  EXPECT_EQ(f->Versatz(*e[0]), -12);
  EXPECT_EQ(f->Versatz(*e[1]), -4);
  EXPECT_EQ(f->Versatz(*e[2]), 4);
  EXPECT_EQ(f->Versatz(*e[3]), -12);
  // Die Gegenkante liegt geometrisch auf der Spur von +12.
  EXPECT_EQ(WegVon(*f, *e[3]).front().Y, 32);
  // The nodes are 40 high, so the middle is at 20 and the offset of 4 gives 24. The opposite edge
  // above lies at 20 + 12 = 32.
  EXPECT_EQ(WegVon(*f, *e[2]).front().Y, 24);
  // Eine einzelne Kante hat keinen Versatz; 2×2-Knoten begrenzen jeden auf 0.
  auto c = Knoten(0, 100, 2, 2), d = Knoten(50, 100, 2, 2);
  f->Nodes().Add(c);
  f->Nodes().Add(d);
  auto x = Kante(c, d), y = Kante(c, d);
  f->Edges().Add(x);
  f->Edges().Add(y);
  EXPECT_EQ(WegVon(*f, *x), WegVon(*f, *y));
  // The limit acts on the path and not on the stored offset: x keeps -4, although it runs exactly
  // where y does.
  EXPECT_EQ(f->Versatz(*x), -4);
}

TEST(DiagramModel, UmwegeUmKnotenDerFlaeche) {
  auto f = Neu<DiagramSurface>();
  auto a = Knoten(0, 0, 20, 20), b = Knoten(200, 0, 20, 20);
  auto rand = Knoten(60, 20, 40, 40);  // nur entlang der Unterkante des Wegs
  f->Nodes().Add(a);
  f->Nodes().Add(b);
  f->Nodes().Add(rand);
  auto e = Kante(a, b, EdgeRouting::Orthogonal);
  f->Edges().Add(e);
  EXPECT_EQ(WegVon(*f, *e), (Kantenweg::Punkte{{20, 10}, {200, 10}}));
  // The obstacle starts at 20 and the path runs at 10, so no search is started.
  EXPECT_EQ(f->Umwegsuchen(), 0u);
  rand->SetY(-10);  // jetzt mitten im Weg
  const Kantenweg::Punkte umweg = WegVon(*f, *e);
  EXPECT_EQ(f->Umwegsuchen(), 1u);
  // Six points make five segments: out of a, aside, along the obstacle, back, and into b.
  EXPECT_EQ(umweg.size(), 6u);
  EXPECT_EQ(umweg.front(), (graphics::Point{20, 10}));
  // The path runs 8 straight out of a's right side at 20 before it may turn.
  EXPECT_EQ(umweg[1], (graphics::Point{28, 10}));
  // Aus dem Speicher: keine zweite Suche.
  EXPECT_EQ(WegVon(*f, *e), umweg);
  EXPECT_EQ(f->Umwegsuchen(), 1u);
  // Ein Hindernis weniger als 16 vor der Seite: der schlichte Weg bleibt, auch quer durch.
  rand->SetX(24);
  // The obstacle now covers 24 to 64 across and 0 to 40 down, so it lies over the path, but just 4
  // in front of a's side.
  rand->SetY(0);
  EXPECT_EQ(WegVon(*f, *e), (Kantenweg::Punkte{{20, 10}, {200, 10}}));
}

TEST(DiagramModel, HoechstensDieNaechstenHundertzwanzigHindernisse) {
  auto f = Neu<DiagramSurface>();
  auto a = Knoten(0, 0, 20, 20), b = Knoten(400, 0, 20, 20);
  f->Nodes().Add(a);
  f->Nodes().Add(b);
  // The seed keeps a run repeatable, but the standard does not fix how the distribution maps the
  // numbers. The expected path is therefore computed below, not written down.
  std::mt19937 zufall(7);
  std::vector<graphics::Rect> alle;
  for (int i = 0; i < 200; ++i) {
    const double x = std::uniform_int_distribution<int>(30, 380)(zufall);
    const double y = std::uniform_int_distribution<int>(-300, 300)(zufall);
    auto k = Knoten(x, y, 6, 6);
    f->Nodes().Add(k);
    alle.push_back(k->WorldRect());
  }
  auto blocker = Knoten(200, -2, 6, 24);  // sicher im Weg und nahe der Mitte
  f->Nodes().Add(blocker);
  alle.push_back(blocker->WorldRect());
  auto e = Kante(a, b, EdgeRouting::Orthogonal);
  f->Edges().Add(e);
  // Vergleich: die 120 nach Manhattan-Abstand zur Mitte (210, 10) nächsten, in Sammlungsreihenfolge
  // bei gleichem Abstand.
  std::vector<std::pair<double, graphics::Rect>> sortiert;
  // The centres of a and b are (10, 10) and (410, 10), which gives the middle (210, 10). Adding 3
  // finds the centre across for 6 wide nodes; the height is halved because the blocker is 24 high.
  for (const auto& r : alle)
    sortiert.push_back({std::abs(r.X + 3 - 210) + std::abs(r.Y + r.Height / 2 - 10), r});
  // Whole-number positions make equal distances likely, and a stable sort keeps those in
  // collection order.
  std::stable_sort(sortiert.begin(), sortiert.end(), [](auto& l, auto& r) { return l.first < r.first; });
  std::vector<graphics::Rect> naechste;
  for (int i = 0; i < 120; ++i)
    naechste.push_back(sortiert[static_cast<std::size_t>(i)].second);
  Kantenweg::Punkte erwartet;
  const bool gefunden =
      Kantenumweg::Suche(naechste, erwartet, a->WorldRect(), b->WorldRect(), {20, 10}, {400, 10});
  const Kantenweg::Punkte weg = WegVon(*f, *e);
  if (gefunden) {
    EXPECT_EQ(weg, erwartet);
  } else {
    // If the search finds nothing, the surface must fall back to the plain path.
    EXPECT_EQ(weg, (Kantenweg::Punkte{{20, 10}, {400, 10}}));
  }
  EXPECT_EQ(f->Umwegsuchen(), 1u);
}

}  // namespace
}  // namespace velmor::ui::test

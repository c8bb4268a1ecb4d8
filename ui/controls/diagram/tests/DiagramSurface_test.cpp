// Die Diagrammfläche mit ihrer Standardvorlage im Testfenster: Zoom und Raster, Auswahlreihenfolge,
// Elementquellen aus geteilten Zeichenketten, ScrollIntoView um den Innenabstand, eine Vorlage ohne
// Zeichenebene, und die Eingabe über die Eingabeverwaltung des Fensters (Verschieben mit mittlerer
// Taste und Leertaste, Rahmen in beide Richtungen, Ziehen mit Raster, Escape, Fangverlust, Schubsen,
// der Pfeilkegel, Strg+Rad).

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "base/Fehler.h"
#include "graphics/Brush.h"
#include "ui/controls/diagram/DiagrammFlaeche.h"
#include "ui/controls/diagram/tests/Diagrammprobe.h"
#include "ui/controls/diagram/tests/Leinwand.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/core/Border.h"
#include "ui/core/ObservableCollection.h"
#include "ui/core/Zeichenkette.h"

namespace velmor::ui::test {
namespace {

// Returns the text of the error, or an empty string if f returns normally.
std::string Meldung(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

// Eine Fläche mit Standardvorlage als einziges Element eines Fensters von 400 × 300.
struct Flaechenfenster {
  // Members are destroyed in reverse order. The subscriptions stand last and go first, before the
  // counter and the list that their handlers write to.
  Leinwand B;
  Ref<DiagramSurface> F = Neu<DiagramSurface>();
  int auswahlMeldungen = 0;
  std::vector<DiagramNodesMovedEventArgs> bewegt;
  base::Abonnement a1, a2;

  // The handlers hold this, so an instance must stay where it was built and can't be copied or
  // moved in a test. They are attached after the surface is placed, so they count from that state
  // on.
  Flaechenfenster() {
    Textanzeige::TrageEin();
    // Placed at (0, 0), so a point of the surface is also a point of the window and can be sent as
    // pointer input unchanged.
    B.Lege(F, 0, 0, 400, 300);
    a1 = F->SelectionChanged().Abonniere([this](DiagramSurface&, const EventArgs&) { ++auswahlMeldungen; });
    a2 = F->NodesMoved().Abonniere(
        [this](DiagramSurface&, const DiagramNodesMovedEventArgs& a) { bewegt.push_back(a); });
  }
  // Adds a node with a fill and lays out at once, so that the caller can press on it straight
  // away.
  Ref<DiagramNode> Neuer(double x, double y, double b = 40, double h = 30) {
    auto k = Knoten(x, y, b, h);
    // Ohne Thema hätte der Rahmen keine Fläche und träfe nicht.
    k->SetBackground(std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 200, 210, 230}));
    F->Nodes().Add(k);
    B.Layout();
    return k;
  }
  // Ein Weltpunkt in Flächen- (hier Fenster-)koordinaten.
  graphics::Point Schirm(graphics::Point welt) {
    // Laid out first, because a change of zoom, scrolling or content made just before must already
    // be in the matrices. The point then goes from world to drawing plane and from there to the
    // surface. This needs a template with a drawing plane, since Flaeche() is dereferenced.
    B.Layout();
    return F->FlaecheZuMir().Transform(F->Flaeche()->WeltZuFlaecheMatrix().Transform(welt));
  }
  bool Zeiger(EingabeArt art, graphics::Point p, ZeigerTasten taste = ZeigerTasten::Links,
              ModifierKeys m = ModifierKeys::None, std::uint32_t id = 1) {
    // On release no button is held any more, while taste still names the one that changed.
    const ZeigerTasten gehalten = art == EingabeArt::ZeigerLosgelassen ? ZeigerTasten::Keine : taste;
    return B.Sende(EingabeEreignis::Zeiger(art, id, ZeigerArt::Maus, gehalten, taste, m, 0, p.X, p.Y, 0.5f));
  }
  void Druck(graphics::Point p, ModifierKeys m = ModifierKeys::None, ZeigerTasten t = ZeigerTasten::Links) {
    Zeiger(EingabeArt::ZeigerGedrueckt, p, t, m);
  }
  void Zieh(graphics::Point p, ZeigerTasten t = ZeigerTasten::Links) {
    // A move has it the other way round: the button is held, but none changed. The modifiers are
    // fixed to None, so in a drag they can come from the press alone.
    B.Sende(EingabeEreignis::Zeiger(EingabeArt::ZeigerBewegt, 1, ZeigerArt::Maus, t, ZeigerTasten::Keine,
                                    ModifierKeys::None, 0, p.X, p.Y, 0.5f));
  }
  void Los(graphics::Point p, ZeigerTasten t = ZeigerTasten::Links) {
    Zeiger(EingabeArt::ZeigerLosgelassen, p, t);
  }
  void Taste(Key k, ModifierKeys m = ModifierKeys::None) { B.Tippe(k, m); }
  // Keeps the order of the selection, which several tests compare. The plain pointers don't keep
  // the nodes alive.
  std::vector<DiagramNode*> Gewaehlt() const {
    std::vector<DiagramNode*> r;
    for (const auto& k : F->AusgewaehlteKnoten())
      r.push_back(k.get());
    return r;
  }
};

TEST(DiagramSurface, ZoomUndRasterWerdenGeprueft) {
  auto f = Neu<DiagramSurface>();
  struct Fall {
    double gesetzt, gelesen;
  };
  // Finite values outside 0.1 to 4 are pulled to the nearest limit; NaN, in contrast, is refused.
  for (const Fall fall : {Fall{10, 4}, Fall{0.01, 0.1}, Fall{2.5, 2.5}}) {
    f->SetZoom(fall.gesetzt);
    EXPECT_EQ(f->Zoom(), fall.gelesen);
  }
  EXPECT_ANY_THROW(f->SetZoom(NAN));
  EXPECT_ANY_THROW(f->SetGridSize(-1));
  EXPECT_ANY_THROW(f->SetGridSize(INFINITY));
  // The refused grid sizes left the initial 0 in place.
  EXPECT_EQ(f->GridSize(), 0);
  EXPECT_TRUE(f->CanMoveNodes());
  EXPECT_EQ(f->Padding(), (Thickness{20, 20, 20, 20}));
  EXPECT_EQ(f->FlowDirection(), FlowDirection::LeftToRight);
  EXPECT_EQ(Meldung([&] { f->ScrollIntoView(nullptr); }).find("node") != std::string::npos, true);
}

TEST(DiagramSurface, AuswahlZaehltDieReihenfolge) {
  Flaechenfenster d;
  auto a = d.Neuer(0, 0), b = d.Neuer(100, 0), c = d.Neuer(200, 0);
  auto fremd = Knoten(0, 0, 10, 10);
  auto e = Kante(a, b);
  d.F->Edges().Add(e);
  struct Fall {
    const char* name;
    std::vector<Ref<DiagramNode>> knoten;
    bool dazu;
    std::vector<DiagramNode*> erwartet;
    int meldungen;
  };
  // Each row starts from the selection the previous one left. The last shows it: c, a is selected,
  // b, c is added, c is already there and keeps its place, so the result is c, a, b.
  const Fall faelle[] = {
      {"a, b", {a, b}, false, {a.get(), b.get()}, 1},
      {"gleich, gleiche Reihenfolge", {a, b}, false, {a.get(), b.get()}, 0},
      {"andere Reihenfolge", {b, a}, false, {b.get(), a.get()}, 1},
      {"fremde, leere und doppelte fallen weg",
       {c, fremd, Ref<DiagramNode>(), c, a},
       false,
       {c.get(), a.get()},
       1},
      {"dazu hängt hinten an", {b, c}, true, {c.get(), a.get(), b.get()}, 1},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    // Reset so that a row counts its own messages.
    d.auswahlMeldungen = 0;
    d.F->SelectNodes(fall.knoten, fall.dazu);
    EXPECT_EQ(d.Gewaehlt(), fall.erwartet);
    EXPECT_EQ(d.auswahlMeldungen, fall.meldungen);
  }
  EXPECT_TRUE(b->IsSelected());
  // Ohne dazu fällt die Kantenauswahl.
  d.F->Setze({}, {e});
  EXPECT_TRUE(e->Ausgewaehlt());
  const Ref<DiagramNode> nur[] = {a};
  d.F->SelectNodes(nur, false);
  // SelectNodes was given a node, yet the edge loses its selection too, because without adding,
  // the new selection replaces both kinds.
  EXPECT_FALSE(e->Ausgewaehlt());
  EXPECT_TRUE(d.F->AusgewaehlteKanten().empty());
  EXPECT_FALSE(b->IsSelected());
  d.F->SelectAll();
  EXPECT_EQ(d.F->AusgewaehlteKnoten().size(), 3u);
  EXPECT_EQ(d.F->AusgewaehlteKanten().size(), 1u);
  d.F->ClearSelection();
  EXPECT_TRUE(d.Gewaehlt().empty());
  EXPECT_FALSE(a->IsSelected());
}

TEST(DiagramSurface, KnotenAusGeteiltenZeichenketten) {
  auto f = Neu<DiagramSurface>();
  auto von = Knoten(5, 5, 10, 10);
  f->Nodes().Add(von);  // von Hand: fällt beim Setzen der Quelle weg
  ObjektRef x = Neu<Zeichenkette>("x"), y = Neu<Zeichenkette>("y"), z = Neu<Zeichenkette>("z");
  // x stands in the list twice but gets one node, so four entries give three nodes.
  f->SetNodesSource(Neu<ObservableCollection>(std::vector<ObjektRef>{x, y, z, x}));
  ASSERT_EQ(f->Nodes().Count(), 3u);
  EXPECT_EQ(von->Besitzer(), nullptr);
  for (std::size_t i = 0; i < 3; ++i) {
    const DiagramNode& k = *f->Nodes()[i];
    EXPECT_EQ(k.X(), 0);
    EXPECT_EQ(k.Y(), 0);
    EXPECT_EQ(k.Content(), (std::vector<ObjektRef>{x, y, z})[i]);
  }
  auto kx = f->KnotenFuer(x.get()), ky = f->KnotenFuer(y.get());
  // A mark on the node of x: if the next source built a fresh node, X would be back at 0.
  kx->SetX(70);
  // Nur mit Quelle: Einfügen scheitert.
  EXPECT_EQ(Meldung([&] { f->Nodes().Add(Knoten(0, 0, 1, 1)); }),
            "Mit NodesSource sind die Knoten nur zu lesen.");
  // Eine neue Liste mit zwei derselben Objekte (und einem gleichen Text, aber anderem Objekt).
  ObjektRef x2 = Neu<Zeichenkette>("z");
  // x and y are the same objects as before and keep their nodes, while z is no longer in the list.
  f->SetNodesSource(Neu<ObservableCollection>(std::vector<ObjektRef>{y, x, x2}));
  ASSERT_EQ(f->Nodes().Count(), 3u);
  EXPECT_EQ(f->KnotenFuer(x.get()), kx);
  EXPECT_EQ(f->KnotenFuer(y.get()), ky);
  EXPECT_EQ(kx->X(), 70);
  // z has lost its node although x2 carries the same text, so nodes are found by object and not by
  // content.
  EXPECT_EQ(f->KnotenFuer(z.get()), nullptr);
  EXPECT_NE(f->KnotenFuer(x2.get()), nullptr);

  // Kanten über die beiden Schlüssel; eine Änderung der Quelle baut neu ab.
  f->SetzeKantenschluessel([](const ObjektRef& e) { return static_cast<ObservableCollection&>(*e).Item(0); },
                           [](const ObjektRef& e) { return static_cast<ObservableCollection&>(*e).Item(1); });
  f->SetzeBeschriftungswahl([](const ObjektRef&) { return std::string("ab"); });
  // Every entry is itself a small list, whose item 0 is the source key and item 1 the target key.
  // The casts in the two key functions depend on that shape.
  auto kanten = Neu<ObservableCollection>();
  kanten->Add(Neu<ObservableCollection>(std::vector<ObjektRef>{x, y}));
  kanten->Add(Neu<ObservableCollection>(std::vector<ObjektRef>{x, z}));  // z hat keinen Knoten
  f->SetEdgesSource(kanten);
  ASSERT_EQ(f->Edges().Count(), 1u);
  EXPECT_EQ(f->Edges()[0]->Source(), kx);
  EXPECT_EQ(f->Edges()[0]->Target(), ky);
  EXPECT_EQ(f->Edges()[0]->Label(), "ab");
  EXPECT_EQ(Meldung([&] { f->Edges().Clear(); }), "Mit EdgesSource sind die Kanten nur zu lesen.");
  auto quelle = std::static_pointer_cast<ObservableCollection>(f->NodesSource());
  // The change goes through the list and not through the surface. The nodes of x and x2 remain,
  // and the edge from x to y falls away.
  quelle->Remove(y);
  EXPECT_EQ(f->Nodes().Count(), 2u);
  EXPECT_EQ(f->Edges().Count(), 0u);  // ihr Ziel ist weg
  // The entry for the edge never left its own source, so the edge is built again as soon as y has
  // a node.
  quelle->Add(y);
  EXPECT_EQ(f->Edges().Count(), 1u);

  // Zurück auf keine Quelle: alle gemachten Knoten gehen, die Sammlung ist wieder schreibbar.
  f->SetEdgesSource(nullptr);
  // The node placed by hand can be added again afterwards because it lost its owner when the first
  // source was set.
  f->SetNodesSource(nullptr);
  EXPECT_EQ(f->Nodes().Count(), 0u);
  EXPECT_EQ(f->Edges().Count(), 0u);
  f->Nodes().Add(von);
  EXPECT_EQ(f->Nodes().Count(), 1u);
  // Ein werfender Wähler lässt stehen, was schon entstand, und den Schreibschutz wieder gelten.
  f->Nodes().Clear();
  // Counts the calls of the chooser. The second throws, so of x, y, z just x gets a node, at (1,
  // 2), and the error passes out of SetNodesSource.
  int n = 0;
  f->SetzeLagewahl([&](const ObjektRef&) {
    if (++n == 2)
      throw base::UngueltigeOperationFehler("kaputt");
    return graphics::Point{1, 2};
  });
  EXPECT_ANY_THROW(f->SetNodesSource(Neu<ObservableCollection>(std::vector<ObjektRef>{x, y, z})));
  EXPECT_EQ(f->Nodes().Count(), 1u);
  EXPECT_EQ(f->Nodes()[0]->X(), 1);
  // The mark for rebuilding is cleared although the rebuild ended with an error.
  EXPECT_FALSE(f->BautNeu());
}

TEST(DiagramSurface, ScrollIntoViewUmDenInnenabstand) {
  Flaechenfenster d;
  auto links = d.Neuer(0, 0);
  auto weit = d.Neuer(2000, 1500);
  auto mitte = d.Neuer(300, 200);
  d.F->SetZoom(2);
  d.B.Layout();
  d.F->SetScrollOffset({1000, 800});
  d.B.Layout();
  // The scroll offset is (world − origin) × zoom. The origin is read from the plane, so the
  // expected values don't depend on where the plane begins.
  const graphics::Point o = d.F->Flaeche()->Ursprung();
  d.F->ScrollIntoView(links);
  // Die linke Seite des Knotens steht 20 × Zoom vom linken Rand der Sicht.
  EXPECT_DOUBLE_EQ(d.F->ScrollOffset().X, (0 - 20 - o.X) * 2);
  EXPECT_DOUBLE_EQ(d.F->ScrollOffset().Y, (0 - 20 - o.Y) * 2);
  // Sichtbar mitsamt Rand: kein Rollen.
  d.F->SetScrollOffset({(300 - 20 - o.X) * 2 - 10, (200 - 20 - o.Y) * 2 - 10});
  // The view starts 10 before the node's margin. Node and margin measure 80 × 70 world units, or
  // 160 × 140 at zoom 2, so they end at 170 and 150 within the window of 400 × 300.
  const graphics::Point vorher = d.F->ScrollOffset();
  d.F->ScrollIntoView(mitte);
  EXPECT_EQ(d.F->ScrollOffset(), vorher);
  // Rechts ausserhalb: die rechte Seite mit Rand kommt an den rechten Rand.
  d.F->ScrollIntoView(weit);
  const graphics::Size sicht = d.F->Flaeche()->Sichtfeld();
  // The node ends at 2000 + 40 = 2040. Its right side plus the margin is scaled, and the width of
  // the view, already in screen units, is taken off afterwards.
  EXPECT_DOUBLE_EQ(d.F->ScrollOffset().X, (2040 + 20 - o.X) * 2 - sicht.Width);
  // Ein fremder Knoten rollt nicht.
  const graphics::Point jetzt = d.F->ScrollOffset();
  d.F->ScrollIntoView(Knoten(0, 0, 1, 1));
  EXPECT_EQ(d.F->ScrollOffset(), jetzt);
}

TEST(DiagramSurface, AnsichtNachJedemAnordnen) {
  Flaechenfenster d;
  // Subscribed after the first layout, so the count starts at 0. Neither scroll offset nor zoom
  // changes below; arranging the plane is enough for a message.
  int n = 0;
  auto abo = d.F->ViewChanged().Abonniere([&](DiagramSurface&, const EventArgs&) { ++n; });
  d.F->Flaeche()->InvalidateArrange();
  d.B.Layout();
  EXPECT_EQ(n, 1);
  d.F->Flaeche()->InvalidateArrange();
  d.B.Layout();
  EXPECT_EQ(n, 2);
}

TEST(DiagramSurface, OhneZeichenebeneTunDieAnsichtenNichts) {
  Flaechenfenster d;
  // The template consists of an empty border, so after the next layout the surface has no plane.
  // Schirm must not be used in this test, as it dereferences the plane.
  d.F->SetTemplate(ControlTemplate::Fuer<DiagramSurface>(
      [](DiagramSurface&, VorlagenKontext&) -> Ref<FrameworkElement> { return Neu<Border>(); }));
  d.B.Layout();
  EXPECT_EQ(d.F->Flaeche(), nullptr);
  auto k = d.Neuer(500, 500);
  d.F->ScrollIntoView(k);
  d.F->CenterOn(100, 100);
  d.F->SetScrollOffset({50, 50});
  // The set offset is dropped and not kept for later.
  EXPECT_EQ(d.F->ScrollOffset(), (graphics::Point{}));
  EXPECT_EQ(d.F->VisibleWorldRect(), (graphics::Rect{}));
  d.F->ZoomAt(3, {10, 10});
  // The zoom is a property of the surface and changes even without a plane; there is just no point
  // to hold in place.
  EXPECT_EQ(d.F->Zoom(), 3);
  // Without a plane, points pass through unchanged, even though the zoom is 3.
  EXPECT_EQ(d.F->ViewToWorld({7, 8}), (graphics::Point{7, 8}));
  // Auswahl und Sammlungen gehen weiter.
  d.F->SelectAll();
  EXPECT_TRUE(k->IsSelected());
}

TEST(DiagramSurface, KanteUnterDemPunkt) {
  Flaechenfenster d;
  auto a = d.Neuer(0, 0), b = d.Neuer(200, 0);
  auto e = Kante(a, b);
  d.F->Edges().Add(e);
  d.B.Layout();
  // Halbe Dicke (1 / 2) plus 4 Bildschirmeinheiten: bei Zoom 2 also 2,5 Welteinheiten.
  d.F->SetZoom(2);
  struct Fall {
    double abstand;
    bool trifft;
  };
  for (const Fall f : {Fall{0, true}, Fall{2.4, true}, Fall{2.6, false}}) {
    SCOPED_TRACE(f.abstand);
    // The nodes are 30 high, so the edge runs at 15, and 100 lies in the gap between them from 40
    // to 200.
    EXPECT_EQ(d.F->EdgeAt(d.Schirm({100, 15 + f.abstand})), f.trifft ? e : nullptr);
  }
  // A segment whose ends coincide is measured as a point.
  EXPECT_DOUBLE_EQ(DiagramSurface::Abstand({5, 5}, {1, 1}, {1, 1}), std::hypot(4, 4));
}

// ---- Eingabe ----

TEST(DiagramSurface, VerschiebenMitMittlererTasteUndLeertaste) {
  Flaechenfenster d;
  d.Neuer(0, 0);
  auto a = d.Neuer(150, 100);
  d.Neuer(2000, 2000);
  // Key presses go to the focused element, and the space bar below has to reach the surface.
  ASSERT_TRUE(d.F->Focus());
  const graphics::Point start{200, 150};
  d.Druck(start, ModifierKeys::None, ZeigerTasten::Mitte);
  // The content follows the pointer: 50 to the left and 50 up raises the offset by 50 both ways.
  d.Zieh({150, 100}, ZeigerTasten::Mitte);
  EXPECT_EQ(d.F->ScrollOffset(), (graphics::Point{50, 50}));
  d.Los({150, 100}, ZeigerTasten::Mitte);
  // After the release a move must change nothing, even if it reports the button as held.
  d.Zieh({100, 100}, ZeigerTasten::Mitte);
  EXPECT_EQ(d.F->ScrollOffset(), (graphics::Point{50, 50}));
  // Links mit gehaltener Leertaste verschiebt statt zu wählen; Loslassen der Leertaste hält nicht an.
  d.B.Sende(Tastendruck(Key::Space));
  // The point lies on node a, which covers 150 to 190 across and 100 to 130 down. Without the
  // space bar this press would select it.
  const graphics::Point p = d.Schirm({170, 115});
  d.Druck(p);
  EXPECT_FALSE(a->IsSelected());
  // The space bar is let go in the middle of the drag. The choice was made at the press, so the
  // next 30 still take the offset from 50 to 80.
  d.B.Sende(Tastendruck(Key::Space, ModifierKeys::None, false));
  d.Zieh({p.X - 30, p.Y});
  EXPECT_EQ(d.F->ScrollOffset(), (graphics::Point{80, 50}));
  d.Los({p.X - 30, p.Y});
  // Ohne Leertaste wählt derselbe Druck.
  d.Druck(d.Schirm({170, 115}));
  d.Los(d.Schirm({170, 115}));
  EXPECT_TRUE(a->IsSelected());
}

TEST(DiagramSurface, RahmenInBeideRichtungen) {
  Flaechenfenster d;
  auto a = d.Neuer(0, 0, 40, 30), b = d.Neuer(100, 0, 40, 30), c = d.Neuer(0, 100, 40, 30);
  auto e = Kante(a, c);
  d.F->Edges().Add(e);
  struct Fall {
    const char* name;
    graphics::Point von, nach;  // Welt
    bool strg;
    std::vector<DiagramNode*> erwartet;
  };
  // A node counts when it lies wholly in the frame: b reaches from 100 to 140, so a frame ending
  // at 120 leaves it out. In the row with Strg the frame holds c alone, and a stays from the
  // selection made before.
  const Fall faelle[] = {
      {"links nach rechts", {-5, -5}, {150, 35}, false, {a.get(), b.get()}},
      {"rechts nach links", {150, 35}, {-5, -5}, false, {a.get(), b.get()}},
      {"b nur halb drin", {-5, -5}, {120, 35}, false, {a.get()}},
      {"mit Strg dazu", {-5, 95}, {45, 135}, true, {a.get(), c.get()}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    if (!f.strg) {
      d.F->ClearSelection();
    } else {
      const Ref<DiagramNode> nur[] = {a};
      d.F->SelectNodes(nur, false);
    }
    const ModifierKeys m = f.strg ? ModifierKeys::Control : ModifierKeys::None;
    // The modifiers are passed here and not during the drag, so this press decides whether the
    // frame adds to the selection.
    d.Zeiger(EingabeArt::ZeigerGedrueckt, d.Schirm(f.von), ZeigerTasten::Links, m);
    // Unter der Schwelle: noch kein Rahmen.
    d.Zieh({d.Schirm(f.von).X + 1, d.Schirm(f.von).Y + 1});
    EXPECT_FALSE(d.F->Flaeche()->Rahmen()->Sichtbar());
    d.Zieh(d.Schirm(f.nach));
    EXPECT_TRUE(d.F->Flaeche()->Rahmen()->Sichtbar());
    // The selection follows the frame while it is being drawn; letting go changes nothing more.
    EXPECT_EQ(d.Gewaehlt(), f.erwartet);
    d.Los(d.Schirm(f.nach));
    EXPECT_FALSE(d.F->Flaeche()->Rahmen()->Sichtbar());
    EXPECT_EQ(d.Gewaehlt(), f.erwartet);
  }
  // Ein Klick ins Leere ohne Strg leert die Auswahl.
  d.Druck(d.Schirm({250, 200}));
  d.Los(d.Schirm({250, 200}));
  EXPECT_TRUE(d.Gewaehlt().empty());
  // Ein Klick auf die Kante wählt sie allein, mit Strg wird sie umgeschaltet.
  d.Druck(d.Schirm({20, 65}));
  // The edge runs from the middle of a to the middle of c, at 20 across and from 30 to 100 down,
  // so (20, 65) is on it and on no node.
  d.Los(d.Schirm({20, 65}));
  EXPECT_TRUE(e->Ausgewaehlt());
  d.Zeiger(EingabeArt::ZeigerGedrueckt, d.Schirm({20, 65}), ZeigerTasten::Links, ModifierKeys::Control);
  d.Los(d.Schirm({20, 65}));
  EXPECT_FALSE(e->Ausgewaehlt());
}

TEST(DiagramSurface, ZiehenMitRaster) {
  Flaechenfenster d;
  d.F->SetGridSize(10);
  auto a = d.Neuer(3, 0), b = d.Neuer(50, 0);
  const Ref<DiagramNode> beide[] = {b, a};
  d.F->SelectNodes(beide, false);
  const graphics::Point p = d.Schirm({13, 10});
  d.Druck(p);
  // Der gedrückte Knoten wird der letzte der Auswahl.
  EXPECT_EQ(d.Gewaehlt(), (std::vector<DiagramNode*>{b.get(), a.get()}));
  d.Zieh({p.X + 2, p.Y});
  // A move of 2 does not start the drag yet, so the node stays at 3, off the grid.
  EXPECT_EQ(a->X(), 3);
  d.Zieh({p.X + 11, p.Y});
  // The pressed node leads: 3 + 11 = 14 is rounded to 10, a step of 7.
  EXPECT_EQ(a->X(), 10);
  // The others take the same step of 7 and are not rounded themselves, so 50 becomes 57 and the
  // distances within the selection stay as they were.
  EXPECT_EQ(b->X(), 57);
  d.Los({p.X + 11, p.Y});
  // One message for the whole drag, sent on release. It lists the nodes in selection order, with
  // the positions from before the drag.
  ASSERT_EQ(d.bewegt.size(), 1u);
  ASSERT_EQ(d.bewegt[0].Moves.size(), 2u);
  EXPECT_EQ(d.bewegt[0].Moves[0].Node, b);
  EXPECT_EQ(d.bewegt[0].Moves[0].OldX, 50);
  EXPECT_EQ(d.bewegt[0].Moves[1].OldX, 3);
  // Halbe Rasterschritte runden zur geraden Zahl: 10 + 5 → 20? nein, 1,5 → 2, 2,5 → 2.
  d.F->SetGridSize(2);
  a->SetX(0);
  d.B.Layout();
  const Ref<DiagramNode> nur[] = {a};
  d.F->SelectNodes(nur, false);
  const graphics::Point q = d.Schirm({10, 10});
  d.Druck(q);
  d.Zieh({q.X + 3, q.Y});  // 3 / 2 = 1,5 → 2 Schritte
  EXPECT_EQ(a->X(), 4);
  // The way counts from the press: 0 + 5 is rounded to 4. Added to the position already reached,
  // the further 2 would give 6.
  d.Zieh({q.X + 5, q.Y});  // 2,5 → 2
  EXPECT_EQ(a->X(), 4);
  d.Los({q.X + 5, q.Y});
  // Ein Klick ohne Bewegung auf einen von mehreren wählt ihn allein.
  d.F->SelectAll();
  // After the first drag b covers 57 to 97, and a now ends at 44, so the point is on b alone.
  d.Druck(d.Schirm({60, 10}));
  d.Los(d.Schirm({60, 10}));
  EXPECT_EQ(d.Gewaehlt(), (std::vector<DiagramNode*>{b.get()}));
}

TEST(DiagramSurface, EscapeUndFangverlustSetzenZurueck) {
  Flaechenfenster d;
  auto a = d.Neuer(0, 0), b = d.Neuer(100, 0);
  ASSERT_TRUE(d.F->Focus());
  const Ref<DiagramNode> beide[] = {a, b};
  d.F->SelectNodes(beide, false);
  // Both ways of breaking off a drag must leave the same state.
  for (const bool escape : {true, false}) {
    SCOPED_TRACE(escape ? "Escape" : "Fangverlust");
    d.bewegt.clear();
    const graphics::Point p = d.Schirm({10, 10});
    d.Druck(p);
    // No grid is set, so the nodes follow the pointer exactly.
    d.Zieh({p.X + 30, p.Y + 20});
    EXPECT_EQ(a->X(), 30);
    if (escape)
      d.Taste(Key::Escape);
    else
      d.B.Fenster->Eingabe().GibFrei(d.F.get(), 1);
    EXPECT_EQ(a->X(), 0);
    EXPECT_EQ(b->X(), 100);
    // The button is still down, but the broken-off drag must not come back to life.
    d.Zieh({p.X + 60, p.Y});
    EXPECT_EQ(a->X(), 0);
    d.Los({p.X + 60, p.Y});
    EXPECT_TRUE(d.bewegt.empty());
    // The press moved a to the end of the selection. Breaking off restores the positions but not
    // this order.
    EXPECT_EQ(d.Gewaehlt(), (std::vector<DiagramNode*>{b.get(), a.get()}));
    // Gives the second round the same starting order as the first.
    d.F->SelectNodes(beide, false);
  }
  // Escape ohne Ziehen leert die Auswahl.
  d.Taste(Key::Escape);
  EXPECT_TRUE(d.Gewaehlt().empty());
}

TEST(DiagramSurface, SchubsenMitStrgPfeil) {
  Flaechenfenster d;
  auto a = d.Neuer(3, 7);
  ASSERT_TRUE(d.F->Focus());
  const Ref<DiagramNode> nur[] = {a};
  d.F->SelectNodes(nur, false);
  struct Fall {
    double raster;
    Key taste;
    double x, y;
  };
  // Each row goes on from the position before it: 3, 4, 29 and then 28 across; 7, -18, -17 down.
  // Without a grid the step is 1, otherwise the grid size. The position is not rounded: 4 + 25
  // gives 29 and not 25.
  for (const Fall f : {Fall{0, Key::Right, 4, 7}, Fall{25, Key::Right, 29, 7}, Fall{25, Key::Up, 29, -18},
                       Fall{0, Key::Left, 28, -18}, Fall{0, Key::Down, 28, -17}}) {
    d.F->SetGridSize(f.raster);
    d.bewegt.clear();
    d.Taste(f.taste, ModifierKeys::Control);
    EXPECT_EQ(a->X(), f.x);
    EXPECT_EQ(a->Y(), f.y);
    // Each key press reports a move of its own.
    ASSERT_EQ(d.bewegt.size(), 1u);
  }
  // Ctrl+Shift ist kein Schubsen, und ohne CanMoveNodes auch nicht.
  d.Taste(Key::Right, ModifierKeys::Control | ModifierKeys::Shift);
  d.F->SetCanMoveNodes(false);
  d.Taste(Key::Right, ModifierKeys::Control);
  // Checks both refused presses at once: if either had moved the node, X would be 29 or more.
  EXPECT_EQ(a->X(), 28);
}

TEST(DiagramSurface, PfeilkegelUndErsterKnoten) {
  Flaechenfenster d;
  auto o = d.Neuer(100, 100, 20, 20);
  auto diagonal = d.Neuer(140, 140, 20, 20);  // genau 45 Grad: kein Kandidat
  // Measured between centres: o is at (110, 110), this node 200 to the right and 30 down, the next
  // one 60 to the right and 20 up. Both lie in the cone to the right, so the nearer one must win.
  auto weit = d.Neuer(300, 130, 20, 20);
  auto nah = d.Neuer(160, 80, 20, 20);
  auto oben = d.Neuer(50, 20, 20, 20);
  auto obenLinks = d.Neuer(10, 20, 20, 20);
  ASSERT_TRUE(d.F->Focus());
  (void)diagonal;
  (void)weit;
  (void)oben;
  // Nichts gewählt: der oberste, von mehreren gleich hohen der linke.
  d.Taste(Key::Right);
  // Two nodes share the top height of 20; the one at 10 lies left of the one at 50.
  EXPECT_EQ(d.Gewaehlt(), (std::vector<DiagramNode*>{obenLinks.get()}));
  const Ref<DiagramNode> nur[] = {o};
  d.F->SelectNodes(nur, false);
  d.Taste(Key::Right);
  EXPECT_EQ(d.Gewaehlt(), (std::vector<DiagramNode*>{nah.get()}));
  d.F->SelectNodes(nur, false);
  d.Taste(Key::Down);  // diagonal liegt auf der Grenze, sonst nichts darunter
  // With no candidate the selection stays as it was and is not emptied.
  EXPECT_EQ(d.Gewaehlt(), (std::vector<DiagramNode*>{o.get()}));
  d.Taste(Key::A, ModifierKeys::Control);
  EXPECT_EQ(d.F->AusgewaehlteKnoten().size(), 6u);
}

TEST(DiagramSurface, StrgRadZoomtUmDenZeiger) {
  Flaechenfenster d;
  d.Neuer(0, 0);
  d.Neuer(1000, 800);
  d.F->SetScrollOffset({100, 100});
  d.B.Layout();
  const graphics::Point p{150, 120};
  // The world point under the pointer, taken before zooming; it must still be there afterwards.
  // The view is scrolled first, so the check does not rest on an offset of 0.
  const graphics::Point welt = d.F->ViewToWorld(p);
  // Shift does not get in the way with the wheel, whereas with Strg+0 below it does.
  d.B.Sende(EingabeEreignis::Rad(1, ModifierKeys::Control | ModifierKeys::Shift, 0, p.X, p.Y, 0, 1));
  EXPECT_DOUBLE_EQ(d.F->Zoom(), 1.1);
  const graphics::Point nachher = d.F->ViewToWorld(p);
  EXPECT_NEAR(nachher.X, welt.X, 1e-9);
  EXPECT_NEAR(nachher.Y, welt.Y, 1e-9);
  // Ohne Strg rollt die Rollansicht, der Zoom bleibt.
  d.B.Sende(EingabeEreignis::Rad(1, ModifierKeys::None, 0, p.X, p.Y, 0, -1));
  EXPECT_DOUBLE_EQ(d.F->Zoom(), 1.1);
  d.F->SetZoom(0.1);
  for (int i = 0; i < 10; ++i)
    d.B.Sende(EingabeEreignis::Rad(1, ModifierKeys::Control, 0, p.X, p.Y, 0, -1));
  // Ten notches down at the lower limit change nothing, so the value can be compared exactly.
  EXPECT_EQ(d.F->Zoom(), 0.1);
  // Tasten: Strg+0 setzt 1, Strg+Umschalt+0 tut nichts.
  ASSERT_TRUE(d.F->Focus());
  d.Taste(Key::D0, ModifierKeys::Control | ModifierKeys::Shift);
  EXPECT_EQ(d.F->Zoom(), 0.1);
  d.Taste(Key::D0, ModifierKeys::Control);
  EXPECT_EQ(d.F->Zoom(), 1);
  d.Taste(Key::OemPlus, ModifierKeys::Control);
  // One press from 1 gives the same 1.1 as one notch of the wheel.
  EXPECT_DOUBLE_EQ(d.F->Zoom(), 1.1);
}

}  // namespace
}  // namespace velmor::ui::test

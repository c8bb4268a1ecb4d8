// Schwebende Fenster im Testfenster: Grösse, Lage und Mindestmass beim Abheben, die Absage einer
// nicht endlichen Lage, das Klemmen in der Ebene ohne die Grenzen zu ändern, das Ziehen an Kanten als
// Tabelle, Drücke auf Kante und Titelleiste, Doppelklick 500 und 501 ms auseinander, Zurückdocken
// an frühere und verschwundene Gruppen, die Stapelfolge und der Schliessknopf.

#include <gtest/gtest.h>

#include "base/Fehler.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/basic/tests/Baukasten.h"
#include "ui/controls/docking/DockEbenen.h"
#include "ui/controls/docking/DockFloatingWindow.h"
#include "ui/controls/docking/DockManager.h"
#include "ui/controls/docking/tests/Dockprobe.h"
#include "ui/core/Border.h"

namespace velmor::ui::test {
namespace {

// Merkt, welches Ziehen ein Druck beginnen würde.
class Zugverwalter : public DockManager {
 public:
  // Neither override calls the base, so a press starts no real drag and the whole sequence can be
  // compared as strings in call order.
  std::vector<std::string> Log;
  void BeginneGroesse(DockFloatingWindow&, std::uint8_t kanten, PointerEventArgs&) override {
    // std::to_string widens the byte to int, so the edge mask is logged as a number: Links gives
    // "Groesse 1".
    Log.push_back("Groesse " + std::to_string(kanten));
  }
  void BeginneFensterZug(DockFloatingWindow&, PointerEventArgs&) override { Log.push_back("Zug"); }
};

// Shared setup for the tests below: a manager filling an 800 × 600 window at the origin, so
// manager and window coordinates coincide, with one docked document, which gives the tree a
// document group from the start.
struct Schwebeprobe {
  Baukasten B{800, 600};
  Ref<Zugverwalter> M = Neu<Zugverwalter>();
  Ref<DockDocument> Dok = Inhalt<DockDocument>("dok");

  Schwebeprobe() {
    MitThema();
    B.Lege(M, 0, 0, 800, 600);
    B.Fenster->Eingabe();
    M->Show(Dok);
  }
  // The index follows the stacking order, with the topmost window last. The cast is unchecked and
  // i must be below Fensterliste().size().
  Ref<DockFloatingWindow> Fenster(std::size_t i) const {
    return std::static_pointer_cast<DockFloatingWindow>(M->Fensterliste()[i].Fenster);
  }
  // Press and release share one point and one time stamp given by the caller, so double-click
  // tests do not depend on a real clock. The bitwise | evaluates both sends; with || a handled
  // press would skip the release and leave the button down.
  bool DrueckZu(double x, double y, std::int64_t zeit) {
    return B.Sende(EingabeEreignis::Zeiger(EingabeArt::ZeigerGedrueckt, 1, ZeigerArt::Maus,
                                           ZeigerTasten::Links, ZeigerTasten::Links, ModifierKeys::None, zeit,
                                           x, y, 0.5f)) |
           B.Sende(EingabeEreignis::Zeiger(EingabeArt::ZeigerLosgelassen, 1, ZeigerArt::Maus,
                                           ZeigerTasten::Keine, ZeigerTasten::Links, ModifierKeys::None, zeit,
                                           x, y, 0.5f));
  }
};

TEST(Schweben, GroesseLageUndMindestmass) {
  Schwebeprobe p;
  auto a = Inhalt<DockPane>("A");
  p.M->Show(a, Dock::Left);
  // Nie angeordnet: 300 × 200 mittig.
  auto f = p.M->Float(a);
  // Centred in the manager: (800 - 300) / 2 = 250 and (600 - 200) / 2 = 200.
  EXPECT_EQ(f->FloatingBounds(), (graphics::Rect{250, 200, 300, 200}));
  EXPECT_EQ(p.M->ActiveContent(), a);
  EXPECT_TRUE(a->Gruppe()->IsFloating());
  EXPECT_EQ(DockManager::Von(*a->Gruppe()), p.M);
  // Floating remembers the docked group the content came from; Redock relies on this to find the
  // way back.
  EXPECT_TRUE(a->FruehereGruppe());
  auto b = Inhalt<DockPane>("B");
  p.M->Show(b, Dock::Right);
  auto g = p.M->Float(b, graphics::Rect{10, 20, 50, 30});
  // The requested 50 × 30 is raised to the minimum of 160 × 100 while the position 10, 20 is kept.
  EXPECT_EQ(g->FloatingBounds(), (graphics::Rect{10, 20, 160, 100}));
  EXPECT_EQ(p.M->Fensterliste().size(), 2u);
  EXPECT_EQ(p.M->Schwebeebene()->Children().Count(), 2);

  auto c = Inhalt<DockPane>("C");
  p.M->Show(c, Dock::Top);
  const double nan = std::nan("");
  // One rectangle has a bad position and the other a bad size, so both halves of the check are
  // reached.
  for (const graphics::Rect& r : {graphics::Rect{nan, 0, 100, 100}, graphics::Rect{0, 0, INFINITY, 100}})
    EXPECT_THROW(p.M->Float(c, r), base::ArgumentFehler);
  // The refusal must come before any change: C is still docked and no third window has appeared.
  EXPECT_FALSE(c->Gruppe()->IsFloating());
  EXPECT_EQ(p.M->Fensterliste().size(), 2u);
  EXPECT_THROW(p.M->Float(nullptr), base::ArgumentNullFehler);
  // The message is compared too, which EXPECT_THROW cannot do. ADD_FAILURE is reached only if
  // Float accepts a pane that was never shown in this manager.
  try {
    p.M->Float(Inhalt<DockPane>("X"));
    ADD_FAILURE();
  } catch (const base::UngueltigeOperationFehler& e) {
    EXPECT_EQ(e.Meldung(), "„X“ steht nicht in diesem Andock-Bereich.");
  }
}

TEST(Schweben, NativOhneFensterlageBleibtEingebettet) {
  Schwebeprobe p;
  auto a = Inhalt<DockPane>("A");
  p.M->Show(a, Dock::Left);
  // Native mode alone is not enough: with no native main window the manager cannot find its own
  // place on the screen, so Float falls back to a window inside the floating layer.
  p.M->SetFloatingWindowMode(DockFloatingWindowMode::Native);
  EXPECT_FALSE(p.M->NativesHauptfenster());
  EXPECT_FALSE(p.M->ManagerAufBildschirm().Gefunden);
  auto f = p.M->Float(a, graphics::Rect{10, 10, 200, 150});
  EXPECT_FALSE(f->Nativ());
  EXPECT_EQ(f->VisualParent(), p.M->Schwebeebene());
  // For an embedded window there is nothing to convert, so the point comes back unchanged.
  EXPECT_EQ(p.M->AusNativ(*f, 5, 6), (graphics::Point{5, 6}));
  p.M->SetFloatingWindowMode(DockFloatingWindowMode::Inline);
  EXPECT_EQ(f->VisualParent(), p.M->Schwebeebene());
}

TEST(Schweben, DokumentbereichBleibtBisZumLetzten) {
  Schwebeprobe p;
  // The floating group is a document group as well, yet the tree must keep its own one, even
  // empty, so that documents still have a place to dock.
  auto f = p.M->Float(p.Dok);
  EXPECT_TRUE(p.Dok->Gruppe()->IsDocumentGroup());
  // Die einzige Dokumentgruppe des Baums bleibt leer stehen.
  ASSERT_TRUE(p.M->DocumentGroup());
  EXPECT_EQ(DockManager::GruppenIn(p.M->Root()).size(), 1u);
  // Redocking the window's only content also removes the window from both the list and the layer's
  // children.
  p.M->Redock(f);
  EXPECT_TRUE(p.M->Fensterliste().empty());
  EXPECT_EQ(p.M->Schwebeebene()->Children().Count(), 0);
  EXPECT_FALSE(p.Dok->Gruppe()->IsFloating());
}

TEST(Schweben, KlemmenOhneGrenzenZuAendern) {
  Schwebeprobe p;
  auto a = Inhalt<DockPane>("A");
  p.M->Show(a, Dock::Left);
  auto f = p.M->Float(a, graphics::Rect{-1000, -50, 300, 200});
  p.B.Layout();
  // At least 40 units stay reachable at the side: 40 - 300 = -260. The top is stricter and stops
  // at 0, so the title bar cannot slide out above.
  EXPECT_EQ(f->Lage(), (graphics::Rect{-260, 0, 300, 200}));
  f->SetFloatingBounds({900, 700, 300, 200});
  p.B.Layout();
  // The far limits are 800 - 40 = 760 and 600 - 40 = 560.
  EXPECT_EQ(f->Lage(), (graphics::Rect{760, 560, 300, 200}));
  // Clamping affects only the arranged position; the stored bounds keep what was set, so they are
  // not lost when the layer is too small for them.
  EXPECT_EQ(f->FloatingBounds(), (graphics::Rect{900, 700, 300, 200}));
  // Eine Ebene kleiner als 40: oben angeschlagen.
  EXPECT_EQ(DockManager::DockSchwebeEbene::Geklemmt({5, 5, 100, 50}, 20, 20),
            (graphics::Rect{-20, 0, 100, 50}));
}

TEST(Schweben, Kantenziehen) {
  using K = DockFloatingWindow;
  // Each case starts from 100, 100, 300 × 200. The edge opposite the dragged one stays put, even
  // at the minimum: dragging Links by 500 keeps the right edge at 400, so width 160 gives X = 240.
  // Likewise Oben by 150 keeps the bottom at 300, so height 100 gives Y = 200. A mask of 0 ignores
  // the movement.
  struct Fall {
    std::uint8_t Kanten;
    double Dx, Dy;
    graphics::Rect Ergebnis;
  } faelle[] = {
      {K::Links, -10, 0, {90, 100, 310, 200}},
      {K::Links, 500, 0, {240, 100, 160, 200}},
      {K::Rechts, 50, 0, {100, 100, 350, 200}},
      {K::Rechts, -500, 0, {100, 100, 160, 200}},
      {K::Oben, 0, 150, {100, 200, 300, 100}},
      {K::Unten, 0, -500, {100, 100, 300, 100}},
      {K::Links | K::Oben, 10, 10, {110, 110, 290, 190}},
      {0, 50, 50, {100, 100, 300, 200}},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(K::Gezogen(f.Kanten, {100, 100, 300, 200}, f.Dx, f.Dy), f.Ergebnis) << int(f.Kanten);
}

TEST(Schweben, DrueckeAufKanteUndTitelleiste) {
  using K = DockFloatingWindow;
  Schwebeprobe p;
  auto a = Inhalt<DockPane>("A");
  p.M->Show(a, Dock::Left);
  auto f = p.M->Float(a, graphics::Rect{100, 100, 300, 200});
  p.B.Layout();
  // KantenBei takes coordinates relative to the window. The grip is 6 wide with 6 still included,
  // the far border at 300 counts as well, and 301 lies outside and yields 0.
  EXPECT_EQ(f->KantenBei(6, 100), K::Links);
  EXPECT_EQ(f->KantenBei(0, 0), K::Links | K::Oben);
  EXPECT_EQ(f->KantenBei(300, 200), K::Rechts | K::Unten);
  EXPECT_EQ(f->KantenBei(301, 100), 0);
  // The window starts at 100, so X = 106 is 6 inside and hits the left edge, while 107 in the next
  // press is just past it. The times lie 1000 ms apart, so the two do not form a double-click.
  p.DrueckZu(106, 150, 1000);
  p.DrueckZu(107, 110, 2000);  // in der Titelleiste
  EXPECT_EQ(p.M->Log, (std::vector<std::string>{"Groesse 1", "Zug"}));
  // Relative to the window this is 299, 200, the lower right corner; 250, 300 below becomes 150,
  // 200 and touches the bottom edge only.
  p.B.Beweg(399, 300);
  EXPECT_EQ(f->Cursor(), Cursors::Von(CursorArt::SizeNWSE));
  p.B.Beweg(250, 300);
  EXPECT_EQ(f->Cursor(), Cursors::Von(CursorArt::SizeNS));
}

TEST(Schweben, Doppelklick) {
  struct Fall {
    std::int64_t Abstand;
    // Exactly 500 ms still counts, 501 is too late, and a second press stamped earlier than the
    // first is no double-click either.
    bool Angedockt;
  } faelle[] = {{500, true}, {501, false}, {-1, false}};
  for (const Fall& fall : faelle) {
    Schwebeprobe p;
    auto a = Inhalt<DockPane>("A");
    p.M->Show(a, Dock::Left);
    // Taken before Float, because afterwards Gruppe() names the floating group.
    auto frueher = a->Gruppe();
    p.M->Float(a, graphics::Rect{100, 100, 300, 200});
    p.DrueckZu(200, 110, 10000);
    // The second press lands 3 units off in both directions, which still counts as the same spot.
    p.DrueckZu(203, 113, 10000 + fall.Abstand);
    EXPECT_EQ(a->Gruppe() == frueher, fall.Angedockt) << fall.Abstand;
  }
}

TEST(Schweben, RedockAnFruehereUndVerschwundeneGruppen) {
  Schwebeprobe p;
  auto a = Inhalt<DockPane>("A");
  auto b = Inhalt<DockPane>("B");
  p.M->Show(a, Dock::Left);
  p.M->Show(b, Dock::Top);
  // ga stays in the tree as an empty group after A is floated, and the reference lets the test
  // check that A returns to this very object.
  const Ref<DockTabGroup> ga = a->Gruppe();
  auto f = p.M->Float(a);
  p.M->MoveTo(b, a->Gruppe());
  EXPECT_EQ(Reihe(*a->Gruppe()), "AB");
  a->Gruppe()->SetSelectedContent(b);
  // b kam aus einer Gruppe, die inzwischen den Baum verliess; das Dokument aus dem einzigen
  // Dokumentbereich, der danach wegfällt.
  p.M->Entferne(b->FruehereGruppe());
  auto fd = p.M->Float(p.Dok);
  // The last group in the tree is the document one; after its removal only ga remains, so the
  // document has no group of its own to return to.
  p.M->Entferne(DockManager::GruppenIn(p.M->Root()).back());
  ASSERT_EQ(DockManager::GruppenIn(p.M->Root()).size(), 1u);
  EXPECT_THROW(p.M->Redock(nullptr), base::ArgumentNullFehler);
  p.M->Redock(f);
  EXPECT_EQ(a->Gruppe(), ga);
  // A and B shared one window but do not stay together: A finds ga again, while B, whose former
  // group is gone, gets another docked group.
  EXPECT_NE(b->Gruppe(), ga);
  EXPECT_FALSE(b->Gruppe()->IsFloating());
  // Floating the document had made that active; redocking f activates B, the content selected in
  // it.
  EXPECT_EQ(p.M->ActiveContent(), b);
  p.M->Redock(fd);
  // Although no document group was left in the tree, the document ends up in one again and not
  // among the panes.
  EXPECT_TRUE(p.Dok->Gruppe()->IsDocumentGroup());
  EXPECT_FALSE(p.Dok->Gruppe()->IsFloating());
  EXPECT_TRUE(p.M->Fensterliste().empty());
  try {
    // f was emptied by the first Redock and has left the list, so a second call must be refused.
    p.M->Redock(f);
    ADD_FAILURE();
  } catch (const base::UngueltigeOperationFehler& e) {
    EXPECT_EQ(e.Meldung(), "Das Fenster gehört nicht zu diesem Andock-Bereich.");
  }
}

TEST(Schweben, StapelfolgeUndSchliessen) {
  Schwebeprobe p;
  auto a = Inhalt<DockPane>("A");
  auto b = Inhalt<DockPane>("B");
  p.M->Show(a, Dock::Left);
  p.M->Show(b, Dock::Right);
  auto fa = p.M->Float(a, graphics::Rect{100, 100, 300, 200});
  auto fb = p.M->Float(b, graphics::Rect{500, 100, 200, 200});
  p.DrueckZu(300, 250, 0);  // im Fenster von A, nicht in der Titelleiste
  // A was floated first and lay at index 0; the press moves it to the end of the list and, in step
  // with that, of the layer's children.
  EXPECT_EQ(p.Fenster(1), fa);
  EXPECT_EQ(p.M->Schwebeebene()->Children().Item(1), fa);
  // Der Titel folgt dem gewählten Inhalt.
  a->SetTitle("Neu");
  fa->Aktualisiere();
  EXPECT_EQ(fa->Title(), "Neu");
  EXPECT_EQ(fa->AutomationDaten().Name(), "Neu");
  // Schliessen: wer ablehnt, bleibt, und das Fenster mit ihm.
  auto abo = b->Closing().Abonniere([](DockContent&, CancelEventArgs& e) { e.Cancel = true; });
  // The ASSERT inside returns from the lambda only, so the test goes on after a missing button.
  // LageIn gives the button's place within the manager, which serves directly as window
  // coordinates because the manager lies at 0, 0.
  const auto klick = [&](const Ref<DockFloatingWindow>& f) {
    auto zu = f->GetTemplateChild<Button>("PART_Schliessen");
    ASSERT_TRUE(zu);
    const graphics::Rect r = p.M->LageIn(*zu);
    p.DrueckZu(r.X + r.Width / 2, r.Y + r.Height / 2, 5000);
  };
  klick(fb);
  EXPECT_EQ(p.M->Fensterliste().size(), 2u);
  EXPECT_EQ(b->Gruppe(), fb->Gruppe());
  // A has no objecting handler, so its window goes along with its only content and fb moves down
  // to index 0.
  klick(fa);
  EXPECT_EQ(p.M->Fensterliste().size(), 1u);
  EXPECT_EQ(p.Fenster(0), fb);
}

}  // namespace
}  // namespace velmor::ui::test

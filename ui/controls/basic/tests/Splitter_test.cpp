// Der Teiler im Dockpanel im Testfenster: Ziehen an allen vier Seiten mit den Grenzen aus MinSize
// und dem Füllkind, die Suche des Nachbarn, Tasten, SplitPosition, Abbrechen (ein automatisch
// bemessener Nachbar bleibt automatisch) und Ziehen in skaliertem und gespiegeltem Dockpanel.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/Fehler.h"
#include "ui/controls/basic/Splitter.h"
#include "ui/controls/basic/tests/Baukasten.h"
#include "ui/core/Border.h"

namespace velmor::ui::test {
namespace {

PinselRef Schwarz() {
  return std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(255, 0, 0, 0));
}

// Ein Dockpanel 503 × 503 auf der Leinwand: der Nachbar (200 entlang der Achse), der Teiler und ein
// Füllkind, alle drei an einer Seite ausser dem Füllkind.
struct Dockprobe {
  Baukasten B{600, 600};
  Ref<DockPanel> D = Neu<DockPanel>();
  Ref<Border> N = Neu<Border>();
  Ref<Splitter> S = Neu<Splitter>();
  Ref<Border> F = Neu<Border>();
  std::vector<double> Moving, Moved;
  // The callbacks capture this, so a Dockprobe must stay where it was built. Being declared after
  // the vectors, the subscriptions are destroyed before them.
  base::Abonnement a1, a2;
  graphics::Point start;

  explicit Dockprobe(Dock seite, bool automatisch = false) {
    DockPanel::SetDock(N.get(), seite);
    DockPanel::SetDock(S.get(), seite);
    const bool senkrecht = seite == Dock::Left || seite == Dock::Right;
    // Without a Width of its own the neighbour takes 120 from its content. This is the case in
    // which cancelling must not leave a fixed size behind.
    if (automatisch) {
      auto inhalt = Neu<Border>();
      inhalt->SetWidth(120);
      inhalt->SetHeight(120);
      N->SetChild(inhalt);
    } else if (senkrecht) {
      N->SetWidth(200);
    } else {
      N->SetHeight(200);
    }
    S->SetBackground(Schwarz());
    // Child order matters: the neighbour docks first, the splitter lies against it on the same
    // side, and the last child fills the rest, 503 - 200 - 3 = 300.
    D->FuegeHinzu(N);
    D->FuegeHinzu(S);
    D->FuegeHinzu(F);
    B.Lege(D, 0, 0, 503, 503);
    B.Fenster->Eingabe();
    a1 = S->SplitterMoving().Abonniere(
        [this](Splitter&, const SplitterEventArgs& e) { Moving.push_back(e.NeueGroesse); });
    a2 = S->SplitterMoved().Abonniere(
        [this](Splitter&, const SplitterEventArgs& e) { Moved.push_back(e.NeueGroesse); });
  }
  graphics::Point Mitte() const {
    return S->LokalZuWurzel().Transform(S->Lage().Width / 2, S->Lage().Height / 2);
  }
  // start stays fixed for the whole drag, so the offsets given to Bewege count from the press and
  // do not add up, although the splitter itself moves.
  void Beginne() {
    start = Mitte();
    B.Drueck(start.X, start.Y);
  }
  void Bewege(double dx, double dy) { B.Beweg(start.X + dx, start.Y + dy); }
  void Ziehe(double dx, double dy) {
    Beginne();
    Bewege(dx, dy);
    B.Lass(start.X + dx, start.Y + dy);
  }
  // Reads the size property the splitter writes, not the laid-out size; it is NaN while the
  // neighbour is sized automatically.
  double Groesse() const { return S->IsVertical() ? N->Width() : N->Height(); }
};

TEST(Splitter, ZiehenAnAllenSeiten) {
  struct Fall {
    Dock Seite;
    double Dx, Dy, Erwartet;
  };
  // At Left and Top a positive offset enlarges the neighbour, at Right and Bottom it shrinks it:
  // Right with 50 gives 150. Left with -190 would give 10 and is held at 25. Movement across the
  // axis has no effect, as the 7 in the third case shows.
  const Fall faelle[] = {
      // Höchstens Nachbar + Füllkind − MinExtra: 200 + 300 − 25.
      {Dock::Left, 320, 0, 475}, {Dock::Left, -190, 0, 25},   {Dock::Left, 30, 7, 230},
      {Dock::Right, 50, 0, 150}, {Dock::Right, -320, 0, 475}, {Dock::Top, 0, 40, 240},
      {Dock::Top, 9, -300, 25},  {Dock::Bottom, 0, 40, 160},  {Dock::Bottom, 0, -400, 475},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string(MitgliedsName(f.Seite)) + " " + std::to_string(f.Dx) + "," +
                 std::to_string(f.Dy));
    Dockprobe p(f.Seite);
    EXPECT_EQ(p.S->IsVertical() ? p.S->Lage().Width : p.S->Lage().Height, 3);
    EXPECT_EQ(p.S->SplitPosition(), 200);
    p.Ziehe(f.Dx, f.Dy);
    EXPECT_EQ(p.Groesse(), f.Erwartet);
    // The events report the size after limiting, not the one the pointer asked for.
    EXPECT_EQ(p.Moving, (std::vector<double>{f.Erwartet}));
    EXPECT_EQ(p.Moved, (std::vector<double>{f.Erwartet}));
    EXPECT_TRUE(p.S->GetValue(UIElement::IsFocusedProperty));
  }
}

TEST(Splitter, AbbrechenStelltDenLokalenWertWiederHer) {
  for (const bool escape : {true, false}) {
    for (const bool automatisch : {false, true}) {
      SCOPED_TRACE(std::string(escape ? "Escape" : "Fangverlust") +
                   (automatisch ? ", automatisch" : ", fest"));
      Dockprobe p(Dock::Left, automatisch);
      const double vorher = p.N->Lage().Width;
      EXPECT_EQ(vorher, automatisch ? 120 : 200);
      p.Beginne();
      p.Bewege(40, 0);
      // The new width is already written during the drag, 160 or 240, so cancelling has something
      // to undo.
      EXPECT_EQ(p.N->Width(), vorher + 40);
      if (escape) {
        EXPECT_TRUE(p.B.Tippe(Key::Escape));
      } else {
        // Another element takes the capture of the same pointer, which ends the drag without a
        // release.
        auto anderes = Neu<Border>();
        p.B.Wurzel->FuegeHinzu(anderes);
        ASSERT_TRUE(p.B.Fenster->Eingabe().Fange(anderes.get(), 1));
      }
      p.B.Layout();
      EXPECT_FALSE(p.S->IsDragging());
      double lokal = 0;
      // Comparing widths alone would not be enough: a restored local 120 would look the same as an
      // automatic 120. The automatic neighbour must end with no local value at all.
      EXPECT_EQ(p.N->TryReadLocalValue(FrameworkElement::WidthProperty, lokal), !automatisch);
      if (automatisch) {
        EXPECT_TRUE(std::isnan(p.N->Width()));
      }
      EXPECT_EQ(p.N->Lage().Width, vorher);
      // Although the pointer moved and the width changed, no SplitterMoving came: the event
      // belongs to the release, which a cancelled drag never reaches.
      EXPECT_TRUE(p.Moved.empty());
      EXPECT_FALSE(p.B.Tippe(Key::Escape)) << "ohne Ziehen unbehandelt";
    }
  }
}

TEST(Splitter, SkaliertUndGespiegelt) {
  {
    Dockprobe p(Dock::Left);
    p.B.Wurzel->SetRenderTransform(graphics::Matrix::CreateScale(2, 2));
    p.B.Layout();
    p.Ziehe(40, 0);
    EXPECT_EQ(p.N->Width(), 220) << "40 Wurzeleinheiten sind 20 im Dockpanel";
  }
  {
    Dockprobe p(Dock::Left);
    p.D->SetFlowDirection(FlowDirection::RightToLeft);
    p.B.Layout();
    // Gespiegelt liegt der Nachbar rechts vom Teiler: nach rechts ziehen lässt ihn schrumpfen.
    EXPECT_GT(p.N->LokalZuWurzel().Transform(100, 0).X, p.Mitte().X);
    p.Ziehe(30, 0);
    EXPECT_EQ(p.N->Width(), 170);
    // Die Pfeile zeigen, wohin der Teiler geht: links lässt den Nachbarn wachsen.
    EXPECT_TRUE(p.B.Tippe(Key::Left));
    // One key press moves by 10: 170 + 10.
    EXPECT_EQ(p.N->Width(), 180);
  }
}

TEST(Splitter, NachbarTastenUndSplitPosition) {
  {
    Dockprobe p(Dock::Left);
    ASSERT_TRUE(p.S->Focus());
    EXPECT_TRUE(p.B.Tippe(Key::Right));
    EXPECT_EQ(p.N->Width(), 210);
    // Arrows across the splitter's axis are left unhandled and change nothing.
    EXPECT_FALSE(p.B.Tippe(Key::Up));
    EXPECT_EQ(p.N->Width(), 210);
    EXPECT_EQ(p.Moving, (std::vector<double>{210}));
    EXPECT_EQ(p.Moved, (std::vector<double>{210}));
    p.S->SetSplitPosition(1000);
    EXPECT_EQ(p.S->SplitPosition(), 475);
    EXPECT_EQ(p.Moved.back(), 475);
    try {
      p.S->SetSplitPosition(std::numeric_limits<double>::infinity());
      ADD_FAILURE();
    } catch (const base::ArgumentBereichFehler& e) {
      EXPECT_EQ(e.Parameter(), "value");
      EXPECT_NE(std::string(e.what()).find("Die Grösse muss endlich sein."), std::string::npos);
    }
    EXPECT_ANY_THROW(p.S->SetSplitterWidth(1001));
    EXPECT_EQ(p.S->SplitterWidth(), 3);
    EXPECT_ANY_THROW(p.S->SetKeyboardIncrement(0));
    // Der Cursor beim Eintreten.
    p.B.Sende(Zeig(EingabeArt::ZeigerBewegt, 550, 550));
    p.B.Sende(Zeig(EingabeArt::ZeigerBewegt, p.Mitte().X, p.Mitte().Y));
    EXPECT_EQ(p.S->Cursor(), Cursors::Von(CursorArt::SizeWE));
  }
  {
    // Ein zusammengeklapptes Kind dazwischen zählt nicht, ein zweiter Teiler heisst keiner.
    Dockprobe p(Dock::Left);
    auto zu = Neu<Border>();
    DockPanel::SetDock(zu.get(), Dock::Left);
    zu->SetVisibility(Visibility::Collapsed);
    p.D->FuegeEin(1, zu);
    p.B.Layout();
    EXPECT_EQ(p.S->Nachbar(), p.N);
    auto oben = Neu<Border>();
    DockPanel::SetDock(oben.get(), Dock::Top);
    p.D->FuegeEin(1, oben);
    EXPECT_EQ(p.S->Nachbar(), p.N) << "anders gedockt übersprungen";
    auto zweiter = Neu<Splitter>();
    DockPanel::SetDock(zweiter.get(), Dock::Left);
    // The children now run neighbour, second splitter, oben, zu, splitter. The search goes back
    // from the splitter, skips the differently docked and the collapsed child and ends at the
    // second splitter before it reaches the neighbour.
    p.D->FuegeEin(1, zweiter);
    p.B.Layout();
    EXPECT_EQ(p.S->Nachbar(), nullptr);
    // -1 stands for no neighbour. Setting a position, pressing keys and dragging then have no
    // effect and raise no SplitterMoving.
    EXPECT_EQ(p.S->SplitPosition(), -1);
    p.S->SetSplitPosition(100);
    ASSERT_TRUE(p.S->Focus());
    EXPECT_FALSE(p.B.Tippe(Key::Right));
    p.Ziehe(30, 0);
    EXPECT_EQ(p.N->Width(), 200);
    EXPECT_TRUE(p.Moving.empty());
  }
  {
    // Ausserhalb eines Dockpanels.
    Baukasten b;
    auto s = b.Lege(Neu<Splitter>(), 0, 0, 3, 100);
    EXPECT_EQ(s->SplitPosition(), -1);
  }
}

}  // namespace
}  // namespace velmor::ui::test

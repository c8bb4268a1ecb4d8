/*
 * Drives a carousel in a 600 × 400 window with touch, keys and frames at set times, and checks
 * which page is selected, which pages are live and where they stand. The Karussell fixture fills
 * the carousel and runs a first layout; Plaetze and LageDerSeite then read the page panel, and
 * Ruhe lets a running slide finish. Gesture cases select a start page, call Ruhe so that no
 * earlier slide disturbs the result, then act and check SelectedIndex and Versatz. The closing
 * cases couple the carousel with an IndicatorView or a PipsPager and change the selection from
 * either end.
 */
#include "ui/controls/navigation/Carousel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/Brush.h"
#include "ui/controls/navigation/IndicatorView.h"
#include "ui/controls/navigation/PipsPager.h"
#include "ui/controls/navigation/tests/Gestenprobe.h"
#include "ui/core/Animation.h"
#include "ui/core/Border.h"
#include "ui/core/ContentPresenter.h"
#include "ui/core/FlowDirection.h"

namespace velmor::ui {
namespace {

PinselRef Farbe(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, r, g, b});
}

// Ein Karussell über dem ganzen Fenster von 600 × 400 mit n farbigen Seiten.
struct Karussell : test::Gestenprobe {
  Ref<Carousel> C;
  std::vector<Ref<Border>> Seiten;

  explicit Karussell(int n, bool rundherum = false) : Gestenprobe(Neu<Carousel>()) {
    C = std::static_pointer_cast<Carousel>(Inhalt);
    C->SetBackground(Farbe(240, 240, 240));
    C->SetIsLooping(rundherum);
    for (int i = 0; i < n; ++i) {
      auto s = Neu<Border>();
      // The red value tells pages apart: page 3 gets 120. The cast would wrap from i = 7 on (280
      // becomes 24).
      s->SetBackground(Farbe(static_cast<std::uint8_t>(40 * i), 100, 200));
      Seiten.push_back(s);
      C->Items().Add(s);
    }
    Layout();
  }
  // Platz → Elementindex der lebenden Seiten, nach Platz geordnet.
  std::vector<std::pair<int, int>> Plaetze() {
    std::vector<std::pair<int, int>> r;
    const auto& p = C->SeitenPanel()->Plaetze();
    for (std::size_t i = 0; i < p.size(); ++i) {
      const Ref<UIElement> k = C->SeitenPanel()->Children().Item(static_cast<std::int32_t>(i));
      const ObjektRef inhalt = static_cast<ContentPresenter&>(*k).Content();
      int index = -1;
      for (std::size_t j = 0; j < Seiten.size(); ++j)
        if (Seiten[j] == inhalt)
          index = static_cast<int>(j);
      r.emplace_back(p[i], index);
    }
    std::sort(r.begin(), r.end());
    return r;
  }
  // X position of the child in slot 0, the selected page. Without such a child the result is NAN,
  // which equals nothing, so a comparison fails instead of passing by accident.
  double LageDerSeite() {
    const auto& p = C->SeitenPanel()->Plaetze();
    for (std::size_t i = 0; i < p.size(); ++i)
      if (p[i] == 0)
        return C->SeitenPanel()->Children().Item(static_cast<std::int32_t>(i))->Lage().X;
    return NAN;
  }
  // The first frame gives a pending slide its start time, the second comes exactly kDauer later
  // and ends it. One frame alone would leave the slide at its beginning.
  void Ruhe() {
    Bild(Zeit);
    Bild(Zeit + Carousel::kDauer);
  }
};

using Plaetze = std::vector<std::pair<int, int>>;

TEST(Carousel, SeitenUndUmlauf) {
  struct Fall {
    const char* name;
    int n;
    bool rundherum;
    int gewaehlt;
    Plaetze plaetze;
    int vorige, naechste;
  };
  // Slots -1, 0 and 1 stand for previous, selected and next page. With two looping pages the other
  // page is both neighbours, but it is one element and takes slot -1; slot 1 stays empty although
  // Index answers 1 in both directions.
  const Fall faelle[] = {
      {"eine, rundherum", 1, true, 0, {{0, 0}}, 0, 0},
      {"eine", 1, false, 0, {{0, 0}}, -1, -1},
      {"zwei, rundherum", 2, true, 0, {{-1, 1}, {0, 0}}, 1, 1},
      {"zwei, rundherum, die zweite", 2, true, 1, {{-1, 0}, {0, 1}}, 0, 0},
      {"drei, rundherum, die letzte", 3, true, 2, {{-1, 1}, {0, 2}, {1, 0}}, 1, 0},
      {"drei, die erste", 3, false, 0, {{0, 0}, {1, 1}}, -1, 1},
      {"fünf, die letzte", 5, false, 4, {{-1, 3}, {0, 4}}, 3, -1},
      {"fünf, die mittlere", 5, false, 2, {{-1, 1}, {0, 2}, {1, 3}}, 1, 3},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Karussell k(f.n, f.rundherum);
    EXPECT_EQ(k.C->SelectedIndex(), 0);  // die ersten Elemente wählen die erste Seite, ohne Gleiten
    EXPECT_FALSE(k.C->Gleitet());
    // Reduced motion makes the selection land at once, so slot 0 stands at 0 after a layout, with
    // no frames needed.
    Bewegung::SetReduziert(k.C.get(), true);
    k.C->SetSelectedIndex(f.gewaehlt);
    k.Layout();
    EXPECT_EQ(k.Plaetze(), f.plaetze);
    // Index takes a raw position that may lie outside the range. Three looping pages with the last
    // selected: Index(3) wraps to 0. Without looping, -1 or n gives -1.
    EXPECT_EQ(k.C->Index(f.gewaehlt - 1), f.vorige);
    EXPECT_EQ(k.C->Index(f.gewaehlt + 1), f.naechste);
    EXPECT_EQ(k.LageDerSeite(), 0);
  }
  Karussell leer(0);
  EXPECT_EQ(leer.C->Index(0), -1);
  EXPECT_TRUE(leer.Plaetze().empty());
  EXPECT_FALSE(leer.Taste(Key::Right));
  EXPECT_FALSE(leer.Taste(Key::End));
}

TEST(Carousel, BlaetternDurchZiehenWerfenUndTasten) {
  struct Fall {
    const char* name;
    int n;
    bool rundherum;
    int start;
    char art;  // z: langsam ziehen um dx, w: werfen nach links, t: Taste
    double dx;
    Key taste;
    int ende;
  };
  // A page is 600 wide and Zug rests 150 ms before release, so distance alone decides: 360 is 0.6
  // of a page and turns it, 240 is 0.4 and snaps back. Wurf covers just 40 units, so there the
  // speed turns the page.
  const Fall faelle[] = {
      {"0,6 Seiten nach vorn", 5, false, 1, 'z', -360, Key::None, 2},
      {"0,4 Seiten nach vorn rastet zurück", 5, false, 1, 'z', -240, Key::None, 1},
      {"0,6 Seiten zurück", 5, false, 1, 'z', 360, Key::None, 0},
      {"Wurf nach vorn", 5, false, 1, 'w', 0, Key::None, 2},
      {"letzte Seite ohne Umlauf: Ziehen", 5, false, 4, 'z', -500, Key::None, 4},
      {"letzte Seite ohne Umlauf: Rechts", 5, false, 4, 't', 0, Key::Right, 4},
      {"letzte Seite mit Umlauf: Rechts", 3, true, 2, 't', 0, Key::Right, 0},
      {"zwei mit Umlauf: gezogen zur leeren nächsten", 2, true, 0, 'z', -360, Key::None, 1},
      {"eine mit Umlauf: Rechts", 1, true, 0, 't', 0, Key::Right, 0},
      {"eine mit Umlauf: Ziehen", 1, true, 0, 'z', -500, Key::None, 0},
      {"Links", 5, false, 3, 't', 0, Key::Left, 2},
      {"Ende", 5, false, 1, 't', 0, Key::End, 4},
      {"Pos1", 5, false, 3, 't', 0, Key::Home, 0},
      {"Hoch tut waagrecht nichts", 5, false, 3, 't', 0, Key::Up, 3},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Karussell k(f.n, f.rundherum);
    k.C->SetSelectedIndex(f.start);
    k.Ruhe();
    switch (f.art) {
      case 'z':
        k.Zug(300, 200, f.dx, 0, 2000, 50, 150);
        break;
      case 'w':
        k.Wurf(300, 200, -1, 0, 2000);
        break;
      default:
        k.C->Focus();
        // A key counts as handled exactly when it changes the page. Right on a single looping page
        // leads back to page 0 and therefore returns false.
        EXPECT_EQ(k.Taste(f.taste), f.ende != f.start);
        break;
    }
    EXPECT_EQ(k.C->SelectedIndex(), f.ende);
    EXPECT_FALSE(k.C->Zieht());
    // Checked while a slide may still be running: even then no more pages live than the slots -1,
    // 0 and 1 hold.
    EXPECT_LE(k.C->SeitenPanel()->Children().Count(), 3);
    k.Ruhe();
    EXPECT_EQ(k.C->Versatz(), 0);
    EXPECT_EQ(k.LageDerSeite(), 0);
    // After the slide the carousel must have left the frame clock again, otherwise it would go on
    // asking for frames at rest.
    EXPECT_EQ(k.V.TaktTeilnehmerAnzahl(), 0u);
  }
}

TEST(Carousel, ZiehenMitWiderstandUndOhneSprung) {
  Karussell k(5);
  k.C->SetSelectedIndex(4);
  k.Ruhe();
  // Auf der letzten Seite zieht der Finger nur zu 0,3.
  k.Finger(EingabeArt::ZeigerGedrueckt, 300, 200, 2000);
  for (int i = 1; i <= 4; ++i)
    k.Finger(EingabeArt::ZeigerBewegt, 300 - 50 * i, 200, 2000 + 50 * i);
  EXPECT_TRUE(k.C->Zieht());
  // The finger moved 200 to the left, of which 0.3 counts: 60. Versatz grows to the left, so the
  // page's X is its negative.
  EXPECT_DOUBLE_EQ(k.C->Versatz(), 200 * 0.3);
  EXPECT_DOUBLE_EQ(k.LageDerSeite(), -60);
  // 60 is far below half a page, and 200 ms without movement leave no speed for a throw, so the
  // page stays and slides back.
  k.Finger(EingabeArt::ZeigerLosgelassen, 100, 200, 2400);
  EXPECT_EQ(k.C->SelectedIndex(), 4);
  EXPECT_TRUE(k.C->Gleitet());

  // Geblättert beginnt die neue Seite dort, wo sie zu sehen war: 400 gezogen, dann bei 200.
  k.Ruhe();
  k.C->SetSelectedIndex(1);
  k.Ruhe();
  k.Finger(EingabeArt::ZeigerGedrueckt, 500, 200, 3000);
  for (int i = 1; i <= 4; ++i)
    k.Finger(EingabeArt::ZeigerBewegt, 500 - 100 * i, 200, 3000 + 50 * i);
  EXPECT_DOUBLE_EQ(k.C->Versatz(), 400);
  k.Finger(EingabeArt::ZeigerLosgelassen, 100, 200, 3400);
  EXPECT_EQ(k.C->SelectedIndex(), 2);
  // Page 2 was visible at 600 - 400 = 200. Once selected it becomes slot 0, so Versatz has to drop
  // by one page width, 400 - 600 = -200, to keep it at the same spot under the finger.
  EXPECT_DOUBLE_EQ(k.C->Versatz(), -200);
  EXPECT_DOUBLE_EQ(k.LageDerSeite(), 200);

  // Die Maus blättert nicht.
  k.Ruhe();
  k.Zug(500, 200, -400, 0, 4000, 50, 150, ZeigerArt::Maus);
  EXPECT_EQ(k.C->SelectedIndex(), 2);
  EXPECT_EQ(k.C->Versatz(), 0);
}

TEST(Carousel, GleitenVonEinsNachVier) {
  Karussell k(5);
  k.C->SetSelectedIndex(1);
  k.Ruhe();
  k.C->SetSelectedIndex(4);
  EXPECT_EQ(k.Plaetze(), (Plaetze{{-1, 3}, {0, 4}}));
  // The jump covers three pages, yet the slide starts one page width away, not three: page 4 comes
  // in from the right at X = 600.
  EXPECT_EQ(k.C->Versatz(), -600);
  // This frame is time zero of the slide; the time of SetSelectedIndex itself plays no part.
  k.Bild(5000);
  for (const int ms : {0, 50, 125, 200, 249}) {
    k.Bild(5000 + ms);
    // Cubic ease-out over 250 ms. At 125 ms Auslauf(0.5) is 0.875, which leaves Versatz at -600 ×
    // 0.125 = -75 and the page at X = 75.
    const double erwartet = -600 * (1 - test::Auslauf(ms / 250.0));
    EXPECT_NEAR(k.C->Versatz(), erwartet, 1e-9) << ms;
    EXPECT_NEAR(k.LageDerSeite(), -erwartet, 0.5) << ms;  // das Layout rundet
  }
  k.Bild(5250);
  EXPECT_EQ(k.C->Versatz(), 0);
  EXPECT_FALSE(k.C->Gleitet());
  // Zurück kommt die Seite von der anderen Seite.
  k.C->SetSelectedIndex(0);
  EXPECT_EQ(k.C->Versatz(), 600);
  // Reduzierte Bewegung: sofort.
  Bewegung::SetReduziert(k.C.get(), true);
  // The slide to page 0 has not had a frame yet. The new selection must replace it and leave no
  // remaining offset behind.
  k.C->SetSelectedIndex(3);
  EXPECT_EQ(k.C->Versatz(), 0);
  EXPECT_FALSE(k.C->Gleitet());
  // Reduced motion drops the slide, not the gesture: 400 of 600 still turns the page, and Versatz
  // is 0 without a further frame.
  k.Zug(300, 200, -400, 0, 6000, 50, 150);
  EXPECT_EQ(k.C->SelectedIndex(), 4);
  EXPECT_EQ(k.C->Versatz(), 0);
}

TEST(Carousel, TastenSenkrechtUndVonRechtsNachLinks) {
  Karussell k(4);
  k.C->Focus();
  k.C->SetOrientation(ui::Orientation::Vertical);
  // The manipulation axis follows the orientation, so a vertical carousel no longer claims
  // horizontal drags.
  EXPECT_EQ(k.C->ManipulationMode(), ManipulationModes::TranslateY | ManipulationModes::TranslateInertia);
  EXPECT_FALSE(k.Taste(Key::Right));
  EXPECT_TRUE(k.Taste(Key::Down));
  EXPECT_EQ(k.C->SelectedIndex(), 1);
  // With Shift held the arrow is left unhandled, although a next page exists.
  EXPECT_FALSE(k.Taste(Key::Down, ModifierKeys::Shift));
  EXPECT_TRUE(k.Taste(Key::Up));
  EXPECT_EQ(k.C->SelectedIndex(), 0);
  k.C->SetOrientation(ui::Orientation::Horizontal);
  k.C->SetFlowDirection(FlowDirection::RightToLeft);
  // Page 0 has no previous page and looping is off, so the key stays unhandled.
  EXPECT_FALSE(k.Taste(Key::Right));  // von rechts nach links ist Rechts zurück
  EXPECT_TRUE(k.Taste(Key::Left));
  EXPECT_EQ(k.C->SelectedIndex(), 1);
}

TEST(Carousel, NameUndVerbundeneAnzeige) {
  Karussell k(5);
  k.C->SetSelectedIndex(1);
  // The name counts from 1, so index 1 reads as 2. The total follows Items() when a page is added
  // later.
  EXPECT_EQ(k.C->AutomationDaten().Name(), "Seite 2 von 5");
  k.C->Items().Add(Neu<Border>());
  EXPECT_EQ(k.C->AutomationDaten().Name(), "Seite 2 von 6");

  auto a = Neu<IndicatorView>();
  k.C->SetSelectedIndex(3);
  k.C->SetIndicatorView(a);
  // Setting the same indicator again must keep the connection and not release it as if it were
  // being replaced.
  k.C->SetIndicatorView(a);
  EXPECT_EQ(k.C->IndicatorView(), a);
  EXPECT_EQ(a->Verbunden(), k.C);
  EXPECT_EQ(a->Count(), 6);
  EXPECT_EQ(a->Position(), 3);
  // The coupling works both ways: the indicator moves the carousel here, and the Home key below
  // moves the indicator.
  a->SetPosition(5);
  EXPECT_EQ(k.C->SelectedIndex(), 5);
  k.C->Focus();
  EXPECT_TRUE(k.Taste(Key::Home));
  EXPECT_EQ(a->Position(), 0);
  // Eine andere Anzeige löst die erste.
  auto b = Neu<IndicatorView>();
  k.C->SetIndicatorView(b);
  EXPECT_EQ(a->Verbunden(), nullptr);
  EXPECT_EQ(b->Verbunden(), k.C);
  k.C->SetIndicatorView(nullptr);
  EXPECT_EQ(b->Verbunden(), nullptr);
}

TEST(Carousel, PipsPagerFolgtInBeideRichtungen) {
  Karussell k(6);
  auto p = Neu<PipsPager>();
  p->SetZiel(k.C);
  EXPECT_EQ(p->NumberOfPages(), 6);
  EXPECT_EQ(p->SelectedPageIndex(), 0);
  k.C->Focus();
  EXPECT_TRUE(k.Taste(Key::Right));
  EXPECT_EQ(p->SelectedPageIndex(), 1);
  p->SetSelectedPageIndex(4);
  EXPECT_EQ(k.C->SelectedIndex(), 4);
  // With six pages, page 4 still has a next one, so slot 1 holds page 5.
  EXPECT_EQ(k.Plaetze(), (Plaetze{{-1, 3}, {0, 4}, {1, 5}}));
}

}  // namespace
}  // namespace velmor::ui

// Goldbilder durch den Rasterisierer: Stellenanzeigen mit Kreisen und Quadraten, ein Pips-Pager mit
// seinem grossen Punkt, ein modales Blatt halb offen über seinem Schleier und der Anzeiger eines
// Aktualisierungsbehälters bei 64. Inhalte sind farbige Flächen, damit die Bilder von keiner Schrift
// abhängen.

#include <gtest/gtest.h>

#include "graphics/Brush.h"
#include "ui/controls/navigation/IndicatorView.h"
#include "ui/controls/navigation/PipsPager.h"
#include "ui/controls/navigation/RefreshContainer.h"
#include "ui/controls/navigation/Sheet.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/Animation.h"
#include "ui/core/Border.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/tests/Goldbild.h"
#include "ui/core/tests/Testfenster.h"
#include "ui/layout/Canvas.h"

namespace velmor::ui::test {
namespace {

// Alpha is fixed at 255, so the flat colours reach the picture unmixed wherever nothing
// translucent lies above them.
PinselRef Farbe(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, r, g, b});
}

// Left and Top are attached properties of the canvas, set before the element is added. Elements
// added later lie above earlier ones.
void Setze(Canvas& c, const Ref<UIElement>& e, double x, double y) {
  Canvas::SetLeft(e.get(), x);
  Canvas::SetTop(e.get(), y);
  c.Children().Add(e);
}

TEST(Gestenbilder, StellenanzeigenUndPips) {
  auto inhalt = Neu<Canvas>();
  for (int i = 0; i < 3; ++i) {
    auto a = Neu<IndicatorView>();
    // Nine positions with at most seven visible, so the picture also covers an indicator that
    // cannot show its whole range. The rows stand 20 apart: circles, squares, then circles with
    // their own colour for the unselected ones.
    a->SetCount(9);
    a->SetMaximumVisible(7);
    a->SetPosition(6);
    a->SetIndicatorSize(8);
    a->SetIndicatorsShape(i == 1 ? IndicatorShape::Square : IndicatorShape::Circle);
    a->SetSelectedIndicatorColor(Farbe(30, 110, 220));
    if (i == 2)
      a->SetIndicatorColor(Farbe(200, 60, 60));
    Setze(*inhalt, a, 10, 10 + 20 * i);
  }
  auto p = Neu<PipsPager>();
  p->SetNumberOfPages(20);
  p->SetSelectedPageIndex(10);
  // The pager has no colour set of its own here; its pips take the inherited text foreground.
  TextElement::SetForeground(*p, Farbe(40, 40, 40));
  Setze(*inhalt, p, 10, 70);
  auto wurzel = Fensterwurzel::Erzeuge(inhalt);
  Testfenster t(wurzel, 120, 96);
  // Layout has to run before Bild, as drawing relies on the arranged positions.
  ASSERT_TRUE(LayoutManager::Aktualisiere(wurzel.get(), 120, 96));
  t.Bild();
  VergleicheMitGold("stellen_und_pips", t);
}

TEST(Gestenbilder, ModalesBlattHalbOffen) {
  auto hintergrund = Neu<Border>();
  hintergrund->SetBackground(Farbe(230, 200, 120));
  auto flecken = Neu<Border>();
  flecken->SetWidth(60);
  flecken->SetHeight(60);
  flecken->SetBackground(Farbe(200, 60, 60));
  auto ebene = Neu<Canvas>();
  Setze(*ebene, flecken, 20, 20);
  hintergrund->SetChild(ebene);
  auto s = Neu<BottomSheet>();
  s->SetIsModal(true);
  s->SetBackground(Farbe(250, 250, 250));
  s->SetCornerRadius(CornerRadius{12, 12, 0, 0});
  TextElement::SetForeground(*s, Farbe(120, 120, 120));
  auto blattinhalt = Neu<Border>();
  blattinhalt->SetHeight(180);
  blattinhalt->SetMargin(Thickness{16, 0, 16, 16});
  blattinhalt->SetBackground(Farbe(60, 90, 200));
  s->SetContent(blattinhalt);
  // With reduced motion the sheet reaches its state without frames, so the picture does not depend
  // on a moment within an animation.
  Bewegung::SetReduziert(s.get(), true);
  auto wurzelInhalt = Neu<Canvas>();
  hintergrund->SetWidth(200);
  hintergrund->SetHeight(240);
  // Background and sheet both get the full 200 × 240 of the window. The sheet is added second and
  // so covers the background with its veil.
  s->SetWidth(200);
  s->SetHeight(240);
  Setze(*wurzelInhalt, hintergrund, 0, 0);
  Setze(*wurzelInhalt, s, 0, 0);
  auto wurzel = Fensterwurzel::Erzeuge(wurzelInhalt);
  Testfenster t(wurzel, 200, 240);
  t.Eingabe();
  ASSERT_TRUE(LayoutManager::Aktualisiere(wurzel.get(), 200, 240));
  // Set after the first layout, when the sheet knows its height. The second layout then applies
  // the new extent: half of 240 is 120.
  s->SetZustand(SheetZustand::Halb);
  ASSERT_TRUE(LayoutManager::Aktualisiere(wurzel.get(), 200, 240));
  ASSERT_EQ(s->Ausdehnung(), 120);
  t.Bild();
  VergleicheMitGold("blatt_modal_halb", t);
}

TEST(Gestenbilder, AktualisierungBei64) {
  auto r = Neu<RefreshContainer>();
  r->SetBackground(Farbe(255, 255, 255));
  auto inhalt = Neu<Border>();
  inhalt->SetBackground(Farbe(220, 230, 240));
  r->SetContent(inhalt);
  auto wurzel = Fensterwurzel::Erzeuge(r);
  Testfenster t(wurzel, 160, 180);
  ASSERT_TRUE(LayoutManager::Aktualisiere(wurzel.get(), 160, 180));
  // 128 nach unten gezogen: Zugweite 64, der Kreis steht 24 unter der Oberkante, ganz deckend.
  const auto finger = [&](EingabeArt art, double y, std::int64_t zeit) {
    const bool unten = art != EingabeArt::ZeigerLosgelassen;
    t.Sende(
        EingabeEreignis::Zeiger(art, 1, ZeigerArt::Touch, unten ? ZeigerTasten::Links : ZeigerTasten::Keine,
                                art == EingabeArt::ZeigerBewegt ? ZeigerTasten::Keine : ZeigerTasten::Links,
                                ModifierKeys::None, zeit, 80, y, 0.5f));
    LayoutManager::Aktualisiere(wurzel.get(), 160, 180);
  };
  // Starts at 10 and ends at 10 + 4 × 32 = 138, a pull of 128, of which half counts. The finger is
  // not lifted, so the container stays in Pending and the picture shows the pulled state.
  finger(EingabeArt::ZeigerGedrueckt, 10, 1000);
  for (int i = 1; i <= 4; ++i)
    finger(EingabeArt::ZeigerBewegt, 10 + 32 * i, 1000 + 50 * i);
  // Distance and state are asserted before drawing, so a wrong gesture fails here and not as an
  // unexplained picture difference.
  ASSERT_EQ(r->Zugweite(), 64);
  ASSERT_EQ(r->State(), RefreshVisualizerState::Pending);
  t.Bild();
  VergleicheMitGold("aktualisierung_64", t);
}

}  // namespace
}  // namespace velmor::ui::test

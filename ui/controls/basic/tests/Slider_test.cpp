// Der Schieberegler im Testfenster: Tasten als Tabelle (Umschalt, rechts nach links, umgekehrt,
// senkrecht, Einrasten), der Druck auf die Schiene bei 3/4 und sein Ziehen, Blättern über die Bilder
// des Fensters, eingerastetes Ziehen, Ziehen unter einem doppelt skalierten Elter, Teilstriche, die
// Schiene und ein fehlender Track.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/Uhr.h"
#include "ui/controls/basic/Slider.h"
#include "ui/controls/basic/tests/Baukasten.h"
#include "ui/core/LenkbareUhr.h"
#include "ui/core/tests/Fehlersenke.h"

namespace velmor::ui::test {
namespace {

struct Regler {
  Baukasten B;
  Ref<Slider> S;
  explicit Regler(Orientation o = Orientation::Horizontal, Ref<Canvas> huelle = nullptr) : B(400, 300) {
    S = Neu<Slider>();
    S->SetOrientation(o);
    // The slider is 200 long and 20 across, whichever way it is turned.
    const double b = o == Orientation::Horizontal ? 200 : 20, h = o == Orientation::Horizontal ? 20 : 200;
    if (huelle) {
      B.Lege(huelle, 0, 0, 400, 300);
      S->SetWidth(b);
      S->SetHeight(h);
      huelle->FuegeHinzu(S);
      B.Layout();
    } else {
      B.Lege(S, 0, 0, b, h);
    }
    B.Fenster->Eingabe();
  }
  const Ref<Thumb>& Griff() const { return S->Bahnteil()->Thumb(); }
  // Die Mitte des Griffs in Wurzelkoordinaten.
  graphics::Point Griffmitte() const {
    const auto& g = *Griff();
    return g.LokalZuWurzel().Transform(g.Lage().Width / 2, g.Lage().Height / 2);
  }
};

TEST(Slider, StandardwerteUndRolle) {
  auto s = Neu<Slider>();
  EXPECT_EQ(s->Minimum(), 0);
  EXPECT_EQ(s->Maximum(), 10);
  EXPECT_EQ(s->SmallChange(), 0.1);
  EXPECT_EQ(s->LargeChange(), 1);
  EXPECT_EQ(s->Orientation(), Orientation::Horizontal);
  EXPECT_TRUE(s->IsMoveToPointEnabled());
  EXPECT_EQ(s->AutomationDaten().Rolle(), AutomationRolle::Schieberegler);
  EXPECT_EQ(s->AutomationDaten().Aktionen(), AutomationAktionen::WertSetzen);
  // The enumeration has no value 4; the cast forces one in to show that the property checks its
  // range.
  EXPECT_THROW(s->SetTickPlacement(static_cast<TickPlacement>(4)), base::ArgumentFehler);
  EXPECT_THROW(s->SetTickFrequency(-1), base::ArgumentFehler);
}

TEST(Slider, Tasten) {
  // Reversing swaps the arrow keys but not the page keys: Right lowers 5 to 4.9 while PageUp still
  // raises it to 6. With snapping, a key moves at least one tick: 4 + 0.1 would round back to 4,
  // yet the result is 6. A frequency of 0 turns snapping off, so 4 becomes 4.1. Right with Shift
  // does nothing.
  struct Fall {
    const char* name;
    Orientation richtung;
    bool rechtsNachLinks, umgekehrt, einrasten;
    double frequenz, start;
    Key taste;
    ModifierKeys mod;
    double erwartet;
  };
  const auto H = Orientation::Horizontal, V = Orientation::Vertical;
  const auto ohne = ModifierKeys::None;
  const std::vector<Fall> faelle = {
      {"Rechts", H, false, false, false, 1, 0, Key::Right, ohne, 0.1},
      {"Bild auf", H, false, false, false, 1, 0, Key::PageUp, ohne, 1},
      {"Ende", H, false, false, false, 1, 3, Key::End, ohne, 10},
      {"Pos1", H, false, false, false, 1, 3, Key::Home, ohne, 0},
      {"Rechts mit Umschalt", H, false, false, false, 1, 0, Key::Right, ModifierKeys::Shift, 0},
      {"Links unten geklemmt", H, false, false, false, 1, 0, Key::Left, ohne, 0},
      {"rechts nach links: Links erhöht", H, true, false, false, 1, 5, Key::Left, ohne, 5.1},
      {"rechts nach links: Rechts senkt", H, true, false, false, 1, 5, Key::Right, ohne, 4.9},
      {"umgekehrt: Rechts senkt", H, false, true, false, 1, 5, Key::Right, ohne, 4.9},
      {"umgekehrt: Bild auf erhöht", H, false, true, false, 1, 5, Key::PageUp, ohne, 6},
      {"senkrecht: Auf erhöht", V, false, false, false, 1, 5, Key::Up, ohne, 5.1},
      {"senkrecht: Ab senkt", V, false, false, false, 1, 5, Key::Down, ohne, 4.9},
      {"eingerastet: kleiner Schritt rückt einen Strich", H, false, false, true, 2, 4, Key::Right, ohne, 6},
      {"eingerastet: zurück", H, false, false, true, 2, 4, Key::Left, ohne, 2},
      {"eingerastet: Bild auf", H, false, false, true, 2, 4, Key::PageUp, ohne, 6},
      {"eingerastet an der Grenze", H, false, false, true, 2, 10, Key::Right, ohne, 10},
      {"Frequenz 0 rastet nicht", H, false, false, true, 0, 4, Key::Right, ohne, 4.1},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Regler r(f.richtung);
    if (f.rechtsNachLinks)
      r.S->SetFlowDirection(FlowDirection::RightToLeft);
    r.S->SetIsDirectionReversed(f.umgekehrt);
    r.S->SetIsSnapToTickEnabled(f.einrasten);
    r.S->SetTickFrequency(f.frequenz);
    r.S->SetValue(f.start);
    // Typed keys go to the focused element, so without focus the row could not show anything.
    ASSERT_TRUE(r.S->Focus());
    r.B.Tippe(f.taste, f.mod);
    EXPECT_NEAR(r.S->Value(), f.erwartet, 1e-12);
  }
}

TEST(Slider, SchieneBeiDreiVierteln) {
  Regler r;
  r.B.Drueck(150, 10);
  // The thumb is 12 wide, so its centre runs from 6 to 194, a path of 188. The point 150 gives 144
  // / 188 · 10, about 7.66; the 100 below gives 94 / 188 · 10 = 5.
  EXPECT_NEAR(r.S->Value(), (150 - 6) / 188.0 * 10, 1e-12);
  r.B.Beweg(100, 10);
  EXPECT_NEAR(r.S->Value(), (100 - 6) / 188.0 * 10, 1e-12);
  r.B.Lass(100, 10);
  r.B.Beweg(30, 10);
  // After the release, moving to 30 must not drag any further.
  EXPECT_NEAR(r.S->Value(), (100 - 6) / 188.0 * 10, 1e-12);
  // Der Griff steht unter dem Punkt, an dem losgelassen wurde.
  EXPECT_NEAR(r.Griffmitte().X, 100, 1e-9);
}

TEST(Slider, BlaetternUeberDieBilder) {
  base::Testuhr zeit;
  LenkbareUhr uhr(zeit);
  Regler r;
  // uhr and zeit are declared before r, so they outlive the window that points to them.
  r.B.Fenster->Taktuhr = &uhr;
  // Now a press on the track pages by LargeChange towards the pointer and no longer jumps to it.
  r.S->SetIsMoveToPointEnabled(false);
  r.B.Drueck(150, 10);
  EXPECT_EQ(r.S->Value(), 1);  // der erste Klick beim Druck
  for (int i = 0; i < 10; ++i) {
    uhr.Vergehe(std::chrono::milliseconds(50));
    r.B.Fenster->Bild();
    r.B.Layout();
  }
  const double gehalten = r.S->Value();
  // Leaves the exact timing open: at least two more pages within the 500 milliseconds.
  EXPECT_GE(gehalten, 3);
  r.B.Lass(150, 10);
  for (int i = 0; i < 10; ++i) {
    uhr.Vergehe(std::chrono::milliseconds(50));
    r.B.Fenster->Bild();
  }
  // The frames after the release may not page any further.
  EXPECT_EQ(r.S->Value(), gehalten);
}

TEST(Slider, EingerastetesZiehen) {
  struct Fall {
    double roh, erwartet;
  };
  // With ticks at 2 apart, 5 and 7 both lie halfway: 5 goes down to 4 and 7 goes up to 8. 4.99 is
  // nearer to 4, and 9.5 is nearer to 10.
  for (const Fall f : {Fall{4.99, 4}, Fall{5, 4}, Fall{7, 8}, Fall{9.5, 10}}) {
    Regler r;
    r.S->SetIsSnapToTickEnabled(true);
    r.S->SetTickFrequency(2);
    // Presses the centre of the thumb at value 0, so that the pointer and the centre stay together
    // during the drag.
    r.B.Drueck(6, 10);
    // Turns the raw value into a pointer position: 5 becomes 6 + 5 · 18.8 = 100.
    r.B.Beweg(6 + f.roh * 188 / 10, 10);
    EXPECT_EQ(r.S->Value(), f.erwartet) << f.roh;
    r.B.Lass(6 + f.roh * 188 / 10, 10);
  }
}

TEST(Slider, ZiehenUnterDoppelterSkalierung) {
  auto huelle = Neu<Canvas>();
  huelle->SetRenderTransform(graphics::Matrix::CreateScale(2, 2));
  Regler r(Orientation::Horizontal, huelle);
  const graphics::Point start = r.Griffmitte();
  // The centre at 6 appears at 12 under the factor 2.
  ASSERT_NEAR(start.X, 12, 1e-9);
  r.B.Drueck(start.X, start.Y);
  r.B.Beweg(start.X + 100, start.Y);
  // 100 in the window are 50 in the slider, so the value is 50 / 188 · 10, about 2.66. The thumb
  // still follows the pointer by the full 100.
  EXPECT_NEAR(r.S->Value(), 50 * 10 / 188.0, 1e-12);
  EXPECT_NEAR(r.Griffmitte().X, start.X + 100, 1e-9);
  r.B.Lass(start.X + 100, start.Y);
}

TEST(Slider, TeilstricheUndSchiene) {
  Regler r;
  // Looks just at the direct children of the template root and keeps their order, so index 0 is
  // the bar on the top or left and index 1 the one on the bottom or right. The type test comes
  // before the cast because static_pointer_cast checks nothing.
  const auto striche = [&] {
    std::vector<Ref<TickBar>> t;
    const Visual& tafel = *r.S->TemplateWurzel();
    for (std::int32_t i = 0; i < tafel.KinderAnzahl(); ++i)
      if (auto k = tafel.GetVisualChild(i); k->TypVon().IstEin(TickBar::KlassenTyp()))
        t.push_back(std::static_pointer_cast<TickBar>(k));
    return t;
  };
  // Stops the test if a bar is missing, since striche()[0] is read further down.
  ASSERT_EQ(striche().size(), 2u);
  const auto sichtbar = [&] {
    std::string s;
    for (const auto& t : striche())
      s += t->GetValue(Visual::VisibilityProperty) == Visibility::Visible ? "1" : "0";
    return s;
  };
  EXPECT_EQ(sichtbar(), "00");
  r.S->SetTickPlacement(TickPlacement::Both);
  EXPECT_EQ(sichtbar(), "11");
  r.S->SetTickPlacement(TickPlacement::BottomRight);
  EXPECT_EQ(sichtbar(), "01");
  EXPECT_EQ(striche()[0]->Height(), 4);
  r.S->SetOrientation(Orientation::Vertical);
  EXPECT_EQ(striche()[0]->Width(), 4);
  // Turning the slider moves the fixed 4 from height to width. The height must be cleared back to
  // NAN, or the bar would stay 4 high.
  EXPECT_TRUE(std::isnan(striche()[0]->Height()));

  // Eine Schiene ausserhalb jedes Schiebereglers, 10 breit und 100 hoch, ist senkrecht.
  auto schiene = Neu<Schiene>();
  schiene->Measure(10, 100);
  schiene->Arrange(0, 0, 10, 100);
  // Without a slider to take the direction from, it follows from the shape: higher than wide means
  // vertical.
  EXPECT_EQ(schiene->Richtung(), Orientation::Vertical);
}

TEST(Slider, OhneTrackMeldenUndTastenWeiter) {
  Fehlersenke senke;
  Regler r;
  // This template delivers a bare element without a track.
  r.S->SetTemplate(ControlTemplate::Fuer<Slider>(
      [](Slider&, VorlagenKontext&) -> Ref<FrameworkElement> { return Neu<FrameworkElement>(); }));
  r.B.Layout();
  EXPECT_EQ(r.S->Bahnteil(), nullptr);
  const auto meldungen = senke.Meldungen();
  // One report is expected, naming both the control and the missing part. ASSERT guards the access
  // to element 0.
  ASSERT_EQ(meldungen.size(), 1u);
  EXPECT_NE(meldungen[0].find("Slider"), std::string::npos) << meldungen[0];
  EXPECT_NE(meldungen[0].find("PART_Track"), std::string::npos) << meldungen[0];
  ASSERT_TRUE(r.S->Focus());
  r.B.Tippe(Key::PageUp);
  // Keys work on the value itself and need no track: 0 + LargeChange = 1.
  EXPECT_EQ(r.S->Value(), 1);
  r.B.Drueck(150, 10);
  // With a track this press would have set about 7.66. Without one there is nothing to turn the
  // point into a value, so the 1 stays.
  EXPECT_EQ(r.S->Value(), 1);
}

}  // namespace
}  // namespace velmor::ui::test

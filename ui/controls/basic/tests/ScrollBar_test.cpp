// Die Bildlaufleiste im Testfenster: Standardwerte, die Einrichtung durch den Bildlaufbereich über
// die Naht (Griff 10, Ziehen um 45 gibt 450, Seiten- und Zeilenklicks bis Maximum), gehaltene Seiten
// über die Bilder, kein Fokus durch Tab oder Klick, keine Tasten und kein Rad, Ziehen unter einem
// doppelt skalierten Elter und Zeilenknöpfe ohne Track.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "base/Uhr.h"
#include "ui/controls/basic/ScrollBar.h"
#include "ui/controls/basic/tests/Baukasten.h"
#include "ui/core/LenkbareUhr.h"
#include "ui/core/tests/Fehlersenke.h"
#include "ui/layout/Bildlaufleisten.h"

namespace velmor::ui::test {
namespace {

// Eine senkrechte Leiste 16 × 132 an (10, 10): der Track dazwischen ist 100 lang (y 26 bis 126).
struct Leiste {
  Baukasten B{300, 300};
  Ref<ScrollBar> L;
  std::unique_ptr<IVerwerfbar> Abo;
  // Collects the values that the bar reports back through the callback given to NeueLeiste. The
  // callback captures this, so a Leiste must not be moved.
  std::vector<double> Gehoert;

  explicit Leiste(Ref<Canvas> huelle = nullptr) {
    // Has to come before NeueLeiste, which takes its bar from what was registered. The cast below
    // relies on that bar being a ScrollBar.
    ScrollBar::MeldeBildlaufleistenAn();
    auto e = Bildlaufleisten::NeueLeiste(
        Orientation::Vertical, [this](double w) { Gehoert.push_back(w); }, Abo);
    L = std::static_pointer_cast<ScrollBar>(e);
    if (huelle) {
      B.Lege(huelle, 0, 0, 300, 300);
      Canvas::SetLeft(L.get(), 10);
      Canvas::SetTop(L.get(), 10);
      L->SetHeight(132);
      huelle->FuegeHinzu(L);
    } else {
      B.Lege(L, 10, 10, 16, 132);
    }
    // A content of 1000 in a view of 100, starting at 0. This gives the Maximum of 1000 − 100 =
    // 900 that the tests count with.
    Bildlaufleisten::Fuehre(*L, 1000, 100, 0);
    B.Layout();
    B.Fenster->Eingabe();
  }
  const Ref<Thumb>& Griff() const { return L->Bahnteil()->Thumb(); }
  // Carries the thumb through all transforms up to the root, so a scaled parent shows in the
  // result: a height of 10 becomes 20 under a factor of 2.
  graphics::Rect GriffInWurzel() const {
    const auto& g = *Griff();
    return Visual::Transformiere(g.LokalZuWurzel(), graphics::Rect{0, 0, g.Lage().Width, g.Lage().Height});
  }
};

TEST(ScrollBar, Standardwerte) {
  auto l = Neu<ScrollBar>();
  EXPECT_EQ(l->Orientation(), Orientation::Vertical);
  EXPECT_EQ(l->ViewportSize(), 0);
  EXPECT_EQ(l->Maximum(), 1);
  EXPECT_FALSE(l->GetValue(UIElement::FocusableProperty));
  EXPECT_EQ(l->AutomationDaten().Rolle(), AutomationRolle::Bildlaufleiste);
  EXPECT_EQ(l->AutomationDaten().Aktionen(), AutomationAktionen::WertSetzen | AutomationAktionen::Blaettern);
  EXPECT_THROW(l->SetViewportSize(-1), base::ArgumentFehler);
  Baukasten b;
  b.Lege(l, 0, 0, 16, 100);
  // With a ViewportSize of 0 there is no share of the track to derive a length from, and the thumb
  // is 8 long.
  EXPECT_EQ(l->Bahnteil()->Thumb()->Lage().Height, 8);
}

TEST(ScrollBar, EinrichtungDesBildlaufbereichs) {
  Leiste l;
  EXPECT_EQ(l.L->SmallChange(), 16);
  EXPECT_EQ(l.L->Maximum(), 900);
  EXPECT_EQ(l.L->ViewportSize(), 100);
  EXPECT_EQ(l.L->LargeChange(), 100);
  EXPECT_TRUE(l.L->IsEnabled());
  const graphics::Rect g = l.GriffInWurzel();
  // The view is a tenth of the content, so the thumb takes a tenth of the track of 100. It starts
  // at 10 + 16 = 26, below the first line button.
  EXPECT_EQ(g.Height, 10);
  EXPECT_EQ(g.Y, 26);
  // Den Griff um 45 ziehen: 45 von 90 freien Einheiten sind die Hälfte von 900.
  l.B.Drueck(18, 30);
  l.B.Beweg(18, 75);
  EXPECT_EQ(l.L->Value(), 450);
  l.B.Lass(18, 75);
  // The drag is reported once, and setting the bar up in the constructor has reported nothing.
  EXPECT_EQ(l.Gehoert, (std::vector<double>{450}));
  // Ein Klick in die Seite hinter dem Griff blättert um LargeChange.
  l.B.Drueck(18, 120);
  l.B.Lass(18, 120);
  // At 450 the thumb covers 71 to 81, so the click at 120 lies behind it: 450 + 100 = 550.
  EXPECT_EQ(l.L->Value(), 550);
  // Der Zeilenknopf am Ende rückt um SmallChange und hält bei Maximum.
  l.L->SetValue(890);
  for (const double erwartet : {900.0, 900.0}) {
    l.B.Drueck(18, 136);
    l.B.Lass(18, 136);
    EXPECT_EQ(l.L->Value(), erwartet);
  }
  l.B.Drueck(18, 14);
  l.B.Lass(18, 14);
  EXPECT_EQ(l.L->Value(), 884);
  // Nichts mehr zu rollen: gesperrt.
  Bildlaufleisten::Fuehre(*l.L, 80, 100, 0);
  // A content of 80 fits into the view of 100, so there is no range left.
  EXPECT_FALSE(l.L->IsEnabled());
}

TEST(ScrollBar, GehalteneSeiteBlaettertBisZumLoslassen) {
  base::Testuhr zeit;
  LenkbareUhr uhr(zeit);
  Leiste l;
  // The window keeps a pointer to the clock. uhr and zeit are declared before l and therefore
  // outlive its window.
  l.B.Fenster->Taktuhr = &uhr;
  l.B.Drueck(18, 120);
  // The press itself turns the first page, before any time has passed.
  EXPECT_EQ(l.L->Value(), 100);
  for (int i = 0; i < 10; ++i) {
    uhr.Vergehe(std::chrono::milliseconds(50));
    l.B.Fenster->Bild();
    // Moves the thumb to the new value before the next frame.
    l.B.Layout();
  }
  const double gehalten = l.L->Value();
  // Half a second has passed. More than 200 proves at least two repeats after the press without
  // tying the test to exact times.
  EXPECT_GT(gehalten, 200);
  l.B.Lass(18, 120);
  for (int i = 0; i < 10; ++i) {
    uhr.Vergehe(std::chrono::milliseconds(50));
    l.B.Fenster->Bild();
  }
  // Another half second of frames after the release must change nothing.
  EXPECT_EQ(l.L->Value(), gehalten);
}

TEST(ScrollBar, KeinFokusKeineTastenKeinRad) {
  Leiste l;
  // The one control here that can take focus. Tab must find it past the bar, and a second Tab must
  // come back to it.
  auto anderes = l.B.Lege(Neu<Control>(), 100, 100, 20, 20);
  auto& eingabe = l.B.Fenster->Eingabe();
  for (UIElement* e : std::vector<UIElement*>{l.L.get(), l.Griff().get(), l.L->ZeileVor().get(),
                                              l.L->Bahnteil()->IncreaseRepeatButton().get()})
    EXPECT_FALSE(eingabe.KannFokus(e));
  l.B.Drueck(18, 14);
  l.B.Lass(18, 14);
  EXPECT_EQ(eingabe.Fokus(), nullptr);
  l.B.Tippe(Key::Tab);
  EXPECT_EQ(eingabe.Fokus(), anderes.get());
  l.B.Tippe(Key::Tab);
  EXPECT_EQ(eingabe.Fokus(), anderes.get());

  KeyEventArgs taste(UIElement::KeyDownEvent);
  taste.Key = Key::Down;
  // Raised on the bar directly, since it cannot be focused and no typed key would reach it.
  l.L->RaiseEvent(&taste);
  EXPECT_FALSE(taste.Handled);
  // Starts as true, so the check below also fails if the wheel event does not reach the root at
  // all.
  bool radBehandelt = true;
  l.B.Wurzel->AddHandler(UIElement::PointerWheelChangedEvent,
                         RoutedEventHandler<PointerWheelEventArgs>(
                             [&](VelmorObject&, PointerWheelEventArgs& e) { radBehandelt = e.Handled; }),
                         true);
  l.B.Sende(EingabeEreignis::Rad(1, ModifierKeys::None, 0, 18, 100, 0, -3));
  EXPECT_FALSE(radBehandelt);
  // The earlier click on the upper line button could not go below 0, so any other value would come
  // from the key or the wheel.
  EXPECT_EQ(l.L->Value(), 0);
}

TEST(ScrollBar, ZiehenUnterDoppelterSkalierung) {
  auto huelle = Neu<Canvas>();
  huelle->SetRenderTransform(graphics::Matrix::CreateScale(2, 2));
  Leiste l(huelle);
  const graphics::Rect vorher = l.GriffInWurzel();
  // Confirms that the scale is in effect before the drag is judged by it.
  ASSERT_EQ(vorher.Height, 20);
  l.B.Drueck(vorher.X + 4, vorher.Y + 5);
  // 90 in the window are 45 in the bar, half of its 90 free units, so the value is 450. Taking
  // window units unconverted would give 900.
  l.B.Beweg(vorher.X + 4, vorher.Y + 5 + 90);
  EXPECT_EQ(l.L->Value(), 450);
  EXPECT_EQ(l.GriffInWurzel().Y, vorher.Y + 90);
  l.B.Lass(vorher.X + 4, vorher.Y + 95);
}

TEST(ScrollBar, ZeilenknoepfeOhneTrack) {
  Fehlersenke senke;
  Leiste l;
  // The new template has a line button but no track. It takes effect with the layout that follows.
  l.L->SetTemplate(
      ControlTemplate::Fuer<ScrollBar>([](ScrollBar&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto vor = k.Teil("PART_ZeileVor", ScrollBar::Schaltflaeche());
        return vor;
      }));
  l.B.Layout();
  EXPECT_EQ(l.L->Bahnteil(), nullptr);
  // The missing track is reported once, by the name of the part.
  ASSERT_EQ(senke.Anzahl(), 1u);
  EXPECT_NE(senke.Meldungen()[0].find("PART_Track"), std::string::npos);
  // The button is the root of the template, so a point in the middle of the bar hits it. It still
  // moves the value by SmallChange, 0 + 16.
  l.B.Drueck(18, 50);
  l.B.Lass(18, 50);
  EXPECT_EQ(l.L->Value(), 16);
}

}  // namespace
}  // namespace velmor::ui::test

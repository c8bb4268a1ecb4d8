// Reiter unter dem Thema in einem echten Registersteuerelement im Testfenster, Zeiger über dessen
// Eingabeverwaltung: Fläche, Kopftext und Strich je Zustand und Lage, ohne Strich und ohne Marke.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ui/controls/items/ListBoxItem.h"
#include "ui/controls/navigation/TabControl.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/core/Border.h"
#include "ui/theme/KlarListen.h"
#include "ui/theme/tests/Themenbuehne.h"

namespace velmor::ui::test {
namespace {

// Maps the element's own box, from 0,0 to its laid-out size, into root coordinates and takes the
// centre of the result. The size comes from Lage(), so a layout pass must have run before this is
// called.
graphics::Point Mitte(const Visual& v) {
  const graphics::Rect r =
      Visual::Transformiere(v.LokalZuWurzel(), graphics::Rect{0, 0, v.Lage().Width, v.Lage().Height});
  return {r.X + r.Width / 2, r.Y + r.Height / 2};
}

// NaN is unequal even to itself, so a plain comparison would fail in the cases that expect kNaN as
// a width or height.
bool GleichOderBeideNaN(double a, double b) {
  return a == b || (std::isnan(a) && std::isnan(b));
}

// Erster is the tab the tests inspect. Zweiter is there to take the selection, so that Erster can
// also be seen unselected.
struct Register {
  Ref<TabControl> C = Neu<TabControl>();
  Ref<TabItem> Erster = Neu<TabItem>();
  Ref<TabItem> Zweiter = Neu<TabItem>();

  // The placement is set before the control goes onto the stage, and the closing time step leaves
  // the template applied, so the accessors below can be used straight after construction.
  Register(Buehne& b, TabStripPlacement lage) {
    Textanzeige::TrageEin();
    Erster->SetHeader(std::string("Eins"));
    Zweiter->SetHeader(std::string("Zwei"));
    C->Items().Add(Erster);
    C->Items().Add(Zweiter);
    C->SetTabStripPlacement(lage);
    b.B.Lege(C, 10, 10, 400, 300);
    b.Vergehe(1);
  }
  // The three accessors depend on the order of children in the tab template: surface at 0, header
  // at 1, stroke at 2. The casts are unchecked, so a template that reorders or replaces these
  // parts needs matching changes here.
  Border* Flaeche() const { return static_cast<Border*>(Erster->TemplateWurzel()->GetVisualChild(0).get()); }
  Visual* Kopf() const { return Erster->TemplateWurzel()->GetVisualChild(1).get(); }
  Border* Strich() const { return static_cast<Border*>(Erster->TemplateWurzel()->GetVisualChild(2).get()); }
};

TEST(Reiter, ZustaendeUndLagenGegenFlaecheTextUndStrich) {
  using H = HorizontalAlignment;
  using V = VerticalAlignment;
  using L = TabStripPlacement;
  struct Fall {
    const char* Name;
    L Lage;
    bool Gewaehlt, Ueber, Aus;
    // Zero is a real test value for both measures, so "not set" needs a negative number.
    double StrichMass = -1, Marke = -1;  // negativ: nicht gesetzt
    S Flaeche = nullptr;                 // nullptr: durchsichtig
    S Text = &Farben::TextSekundaer;
    bool Sichtbar = false;
    double Breite = 16, Hoehe = 3;
    H Waagrecht = H::Center;
    V Senkrecht = V::Bottom;
  };
  // A selected tab normally keeps a transparent surface and shows its stroke. With a stroke of 0
  // the surface and text take the selected-row colours instead. With a mark of 0 the stroke has no
  // fixed length and stretches along its edge, hence kNaN with Stretch. Left and right placement
  // swap the 16 by 3 of the defaults to 3 by 16.
  const Fall faelle[] = {
      {"ruhig", L::Top, false, false, false},
      {"darueber", L::Top, false, true, false, -1, -1, &ThemeFarben::ZeileUeber},
      {"gewaehlt", L::Top, true, false, false, -1, -1, nullptr, &Farben::TextPrimaer, true},
      {"gewaehlt darueber", L::Top, true, true, false, -1, -1, &ThemeFarben::ZeileUeber, &Farben::TextPrimaer,
       true},
      {"gewaehlt gesperrt", L::Top, true, false, true, -1, -1, nullptr, &Farben::TextAus, true},
      {"gesperrt darueber", L::Top, false, true, true, -1, -1, nullptr, &Farben::TextAus},
      {"unten", L::Bottom, true, false, false, -1, -1, nullptr, &Farben::TextPrimaer, true, 16, 3, H::Center,
       V::Top},
      {"links", L::Left, true, false, false, -1, -1, nullptr, &Farben::TextPrimaer, true, 3, 16, H::Left,
       V::Center},
      {"rechts", L::Right, true, false, false, -1, -1, nullptr, &Farben::TextPrimaer, true, 3, 16, H::Right,
       V::Center},
      {"ohne Strich", L::Top, true, false, false, 0, -1, &ThemeFarben::ZeileGewaehlt,
       &ThemeFarben::ZeileGewaehltText, false, 16, 0},
      {"ohne Strich ungewaehlt", L::Top, false, false, false, 0, -1, nullptr, &Farben::TextSekundaer, false,
       16, 0},
      {"ohne Marke oben", L::Top, true, false, false, -1, 0, nullptr, &Farben::TextPrimaer, true, kNaN, 3,
       H::Stretch, V::Bottom},
      {"ohne Marke links", L::Left, true, false, false, -1, 0, nullptr, &Farben::TextPrimaer, true, 3, kNaN,
       H::Left, V::Stretch},
      {"breiter Strich rechts", L::Right, true, false, false, 5, 0, nullptr, &Farben::TextPrimaer, true, 5,
       kNaN, H::Right, V::Stretch},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Name);
    Buehne b;
    Register r(b, f.Lage);
    if (f.StrichMass >= 0)
      r.Erster->Resources().Setze(&ThemeMasse::ReiterStrich, f.StrichMass);
    if (f.Marke >= 0)
      r.Erster->Resources().Setze(&ThemeMasse::MarkeBreite, f.Marke);
    // Choosing index 1 hands the selection to Zweiter, which leaves Erster unselected.
    r.C->SetSelectedIndex(f.Gewaehlt ? 0 : 1);
    if (f.Aus)
      r.Erster->SetIsEnabled(false);
    b.Vergehe(1);
    // Confirms that the expected template is in place before its children are read by index.
    ASSERT_EQ(r.Erster->Template(), KlarListen::ReiterVorlage());
    ASSERT_EQ(Selector::GetIsSelected(r.Erster.get()), f.Gewaehlt);
    // Mitte reads the finished layout, so the pointer moves only after the time step above.
    if (f.Ueber)
      b.B.Beweg(Mitte(*r.Erster).X, Mitte(*r.Erster).Y);
    // The colours glide, so the transitions must end before end values can be compared.
    b.Auslaufen();
    // Ein gesperrter Reiter meldet keinen Zeiger über sich; die Fläche bleibt leer.
    ASSERT_EQ(r.Erster->GetValue(UIElement::IsPointerOverProperty), f.Ueber && !f.Aus);
    // The filled case compares colours, while the empty case compares the brush object itself with
    // the shared transparent one.
    if (f.Flaeche)
      EXPECT_EQ(FarbeVon(r.Flaeche()->Background()), Soll(f.Flaeche));
    else
      EXPECT_EQ(r.Flaeche()->Background(), ListBoxItem::Durchsichtig());
    EXPECT_EQ(FarbeVon(r.Kopf()->GetValue(TextElement::ForegroundProperty)), Soll(f.Text));
    auto* strich = r.Strich();
    EXPECT_EQ(strich->Visibility(), f.Sichtbar ? Visibility::Visible : Visibility::Hidden);
    EXPECT_PRED2(GleichOderBeideNaN, strich->Width(), f.Breite);
    EXPECT_PRED2(GleichOderBeideNaN, strich->Height(), f.Hoehe);
    EXPECT_EQ(strich->HorizontalAlignment(), f.Waagrecht);
    EXPECT_EQ(strich->VerticalAlignment(), f.Senkrecht);
    // The corner radius is half the stroke: 1.5 for the default 3, 2.5 for 5 and 0 without a
    // stroke. The conditional yields a double, so 3 / 2 is not cut to 1.
    const double h = (f.StrichMass >= 0 ? f.StrichMass : 3) / 2;
    EXPECT_EQ(strich->CornerRadius(), (ui::CornerRadius{h, h, h, h}));
    EXPECT_EQ(FarbeVon(strich->Background()), Soll(&Farben::Akzent));
  }
}

// Fläche und Kopftext gleiten beide über 83 ms zum Zustand unter dem Zeiger.
TEST(Reiter, FlaecheUndTextGleiten) {
  Buehne b;
  Register r(b, TabStripPlacement::Top);
  r.C->SetSelectedIndex(1);
  b.Auslaufen();
  ASSERT_EQ(r.Flaeche()->Background(), ListBoxItem::Durchsichtig());
  // Without a stroke, selecting the tab fills its surface. With one the surface would stay
  // transparent and there would be no glide to observe.
  r.Erster->Resources().Setze(&ThemeMasse::ReiterStrich, 0.0);
  r.C->SetSelectedIndex(0);
  b.Vergehe(0);
  // 40 ms falls inside the 83 ms glide, so neither colour may have arrived yet. The further 50 ms
  // below make 90 in total, which is past the end.
  b.Vergehe(40);
  const auto mitte = FarbeVon(r.Flaeche()->Background());
  EXPECT_NE(mitte, Soll(&ThemeFarben::ZeileGewaehlt));
  EXPECT_NE(FarbeVon(r.Kopf()->GetValue(TextElement::ForegroundProperty)),
            Soll(&ThemeFarben::ZeileGewaehltText));
  b.Vergehe(50);
  EXPECT_EQ(FarbeVon(r.Flaeche()->Background()), Soll(&ThemeFarben::ZeileGewaehlt));
  EXPECT_EQ(FarbeVon(r.Kopf()->GetValue(TextElement::ForegroundProperty)),
            Soll(&ThemeFarben::ZeileGewaehltText));
}

// Die Stile: der Kopf hält den Innenabstand des Reiters, das Register seine Fläche und den Rand.
TEST(Reiter, StileUndWechselDerLage) {
  Buehne b;
  Register r(b, TabStripPlacement::Top);
  EXPECT_EQ(r.Erster->Padding(), (Thickness{12, 6, 12, 9}));
  EXPECT_EQ(static_cast<FrameworkElement*>(r.Kopf())->Margin(), (Thickness{12, 6, 12, 9}));
  EXPECT_EQ(FarbeVon(r.C->Background()), Soll(&Farben::Flaeche));
  EXPECT_EQ(FarbeVon(r.C->BorderBrush()), Soll(&ThemeFarben::Trennlinie));
  EXPECT_EQ(r.C->Padding(), (Thickness{12, 12, 12, 12}));
  // Die Lage wechselt nach dem Anwenden: der Strich folgt ohne neue Vorlage.
  auto* wurzel = r.Erster->TemplateWurzel().get();
  // The placement is changed on the TabControl, not on the tab. The stroke has to turn from 16 by
  // 3 at the bottom to 3 by 16 at the right.
  r.C->SetTabStripPlacement(TabStripPlacement::Right);
  b.Vergehe(1);
  // An unchanged root pointer shows that the template was not built again.
  EXPECT_EQ(r.Erster->TemplateWurzel().get(), wurzel);
  EXPECT_EQ(r.Strich()->HorizontalAlignment(), HorizontalAlignment::Right);
  EXPECT_EQ(r.Strich()->Width(), 3);
  EXPECT_EQ(r.Strich()->Height(), 16);
}

}  // namespace
}  // namespace velmor::ui::test

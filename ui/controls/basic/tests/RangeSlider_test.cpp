// Der Bereichsregler im Testfenster: Begrenzen als Tabelle, eine Meldung je Grenzänderung, neue
// Argumente für verschachtelte Meldungen, Tasten als Tabelle, der Druck auf die Bahn mit der Wahl
// des Griffs und dem folgenden Ziehen, das Ziehen der Griffe (schlicht, doppelt skaliert, rechts nach
// links), Tabstopps und die Weitergabe des Fokus.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ui/controls/basic/RangeSlider.h"
#include "ui/controls/basic/tests/Baukasten.h"
#include "ui/core/EingabeVerwaltung.h"

namespace velmor::ui::test {
namespace {

// 200 × 20 an (0, 0): Griffe 12 breit, also liegt der Wert v bei x = 6 + 1,88 v.
struct Bereich {
  Baukasten B{400, 300};
  Ref<RangeSlider> R = Neu<RangeSlider>();
  // Without a wrapper the slider is placed directly in the window. With one, the wrapper fills the
  // window and the slider sits inside it, so a transform on the wrapper also acts on the slider.
  explicit Bereich(Ref<Canvas> huelle = nullptr) {
    if (huelle) {
      B.Lege(huelle, 0, 0, 400, 300);
      // Here the wrapper is what gets placed, so the slider needs its size set explicitly to match
      // the 200 × 20 of the other branch.
      R->SetWidth(200);
      R->SetHeight(20);
      huelle->FuegeHinzu(R);
      B.Layout();
    } else {
      B.Lege(R, 0, 0, 200, 20);
    }
    B.Fenster->Eingabe();
  }
  // The centre of a 12 wide thumb travels from 6 to 194, which is 188 units for 100 values. The
  // value 30 therefore lies at 62.4. This holds for the range 0 to 100, left to right and
  // unscaled.
  static double X(double wert) { return 6 + 1.88 * wert; }
  // Gives the thumb's centre in root coordinates, including any scaling above it. It reads the
  // arranged size, so a layout must have run since the last change.
  graphics::Point Mitte(const Ref<Thumb>& g) const {
    return g->LokalZuWurzel().Transform(g->Lage().Width / 2, g->Lage().Height / 2);
  }
  UIElement* Fokus() { return B.Fenster->Eingabe().Fokus(); }
};

TEST(RangeSlider, Standardwerte) {
  auto r = Neu<RangeSlider>();
  EXPECT_EQ(r->Minimum(), 0);
  EXPECT_EQ(r->Maximum(), 100);
  EXPECT_EQ(r->LowerValue(), 0);
  EXPECT_EQ(r->UpperValue(), 100);
  EXPECT_EQ(r->SmallChange(), 1);
  EXPECT_EQ(r->LargeChange(), 10);
  EXPECT_EQ(r->AutomationDaten().Rolle(), AutomationRolle::Gruppe);
  EXPECT_TRUE(r->GetValue(UIElement::FocusableProperty));
  // The slider can take focus but is not a tab stop itself; its two thumbs are the stops.
  EXPECT_FALSE(r->GetValue(UIElement::IsTabStopProperty));
  EXPECT_THROW(r->SetMinimum(NAN), base::ArgumentFehler);
  EXPECT_THROW(r->SetSmallChange(-1), base::ArgumentFehler);
  EXPECT_THROW(r->SetTickFrequency(INFINITY), base::ArgumentFehler);
  // 4 and 2 lie outside the values these enumerations accept, so the cast values are rejected just
  // like the non-finite numbers above.
  EXPECT_THROW(r->SetTickPlacement(static_cast<TickPlacement>(4)), base::ArgumentFehler);
  EXPECT_THROW(r->SetOrientation(static_cast<Orientation>(2)), base::ArgumentFehler);
}

// Each case works on a new slider, and the order of the setters matters: the result depends on
// which value was requested last. Rows that leave the range alone rely on the defaults 0 and 100.
TEST(RangeSlider, Begrenzen) {
  struct Fall {
    std::string name;
    std::function<void(RangeSlider&)> tue;
    double unten, oben, min = 0, max = 100;
  } faelle[] = {
      {"unten an der Trennung",
       [](RangeSlider& r) {
         // The upper value 50 minus the separation 10 leaves 40 as the highest lower value, so the
         // requested 45 ends at 40.
         r.SetMinSeparation(10);
         r.SetUpperValue(50);
         r.SetLowerValue(45);
       },
       40, 50},
      {"oben danach",
       [](RangeSlider& r) {
         r.SetMinSeparation(10);
         r.SetUpperValue(50);
         r.SetLowerValue(45);
         // The upper value is held against the effective lower value 40, not the requested 45: 40
         // + 10 gives 50, where 45 would have given 55.
         r.SetUpperValue(35);
       },
       40, 50},
      {"oben weiter, unten bleibt",
       [](RangeSlider& r) {
         r.SetMinSeparation(10);
         r.SetUpperValue(50);
         r.SetLowerValue(45);
         // Raising the upper value makes room for the requested 45, but the lower value stays at
         // 40. Moving one value doesn't re-evaluate the other.
         r.SetUpperValue(80);
       },
       40, 80},
      {"neue Trennung nimmt den Wunsch",
       [](RangeSlider& r) {
         r.SetMinSeparation(10);
         r.SetUpperValue(50);
         r.SetLowerValue(45);
         r.SetUpperValue(80);
         // A changed limit, unlike a moved value, does go back to the request: 45 now fits below
         // 80 - 5 and takes effect.
         r.SetMinSeparation(5);
       },
       45, 80},
      {"Minimum 60", [](RangeSlider& r) { r.SetMinimum(60); }, 60, 100, 60, 100},
      {"Minimum über Maximum",
       [](RangeSlider& r) {
         r.SetMaximum(50);
         // Minimum wins: it lifts Maximum from 50 to 80, and both values have just that one place
         // left.
         r.SetMinimum(80);
       },
       80, 80, 80, 80},
      {"Maximum unter den Werten",
       [](RangeSlider& r) {
         r.SetLowerValue(30);
         r.SetMaximum(20);
       },
       20, 20, 0, 20},
      {"Trennung weiter als der Bereich",
       [](RangeSlider& r) {
         r.SetLowerValue(30);
         r.SetUpperValue(60);
         // A separation of 150 can't fit into a range of 100, so the values move to the two ends.
         r.SetMinSeparation(150);
       },
       0, 100},
      {"nicht endliche Wünsche",
       [](RangeSlider& r) {
         // Requests that aren't finite leave the earlier 20 and 70 in place without an error,
         // whereas SetMinimum throws on NaN.
         r.SetLowerValue(20);
         r.SetUpperValue(70);
         r.SetLowerValue(NAN);
         r.SetUpperValue(INFINITY);
         r.SetLowerValue(-INFINITY);
       },
       20, 70},
      {"unten über oben",
       [](RangeSlider& r) {
         r.SetUpperValue(30);
         r.SetLowerValue(50);
       },
       30, 30},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    auto r = Neu<RangeSlider>();
    f.tue(*r);
    EXPECT_EQ(r->LowerValue(), f.unten);
    EXPECT_EQ(r->UpperValue(), f.oben);
    EXPECT_EQ(r->Minimum(), f.min);
    EXPECT_EQ(r->Maximum(), f.max);
  }
  auto r = Neu<RangeSlider>();
  // A negative or non-finite separation reads back as 0 and raises no error.
  for (const double w : {double(NAN), -5.0, -double(INFINITY), double(INFINITY)}) {
    r->SetMinSeparation(w);
    EXPECT_EQ(r->MinSeparation(), 0) << w;
  }
}

struct Protokoll {
  std::vector<RangeSliderValuesChangedEventArgs> werte;
  std::vector<const void*> adressen;
  base::Abonnement abo;
  // The optional callback lets a test change the slider from inside a message.
  explicit Protokoll(RangeSlider& r, std::function<void(RangeSlider&)> nebenbei = nullptr)
      : abo(r.ValuesChanged().Abonniere(
            [this, nebenbei](VelmorObject& o, const RangeSliderValuesChangedEventArgs& a) {
              // The arguments are copied because the slider reuses the object for later messages.
              // The addresses are kept for comparison and are not dereferenced.
              werte.push_back(a);
              adressen.push_back(&a);
              // Runs after the entry is recorded, so a message nested in it lands behind the outer
              // one in the list.
              if (nebenbei)
                nebenbei(static_cast<RangeSlider&>(o));
            })) {}
};

bool operator==(const RangeSliderValuesChangedEventArgs& a, const RangeSliderValuesChangedEventArgs& b) {
  return a.OldLowerValue == b.OldLowerValue && a.OldUpperValue == b.OldUpperValue &&
         a.NewLowerValue == b.NewLowerValue && a.NewUpperValue == b.NewUpperValue;
}

TEST(RangeSlider, EineMeldungJeGrenzaenderung) {
  auto r = Neu<RangeSlider>();
  Protokoll p(*r);
  r->SetMinimum(60);
  ASSERT_EQ(p.werte.size(), 1u);
  // The order is old lower, old upper, new lower, new upper: the minimum of 60 pushes the lower
  // value from 0 to 60 and leaves 100 alone.
  EXPECT_TRUE((p.werte[0] == RangeSliderValuesChangedEventArgs{0, 100, 60, 100}));
  // Minimum über Maximum begrenzt Maximum und beide Werte: trotzdem eine Meldung.
  r->SetMinimum(120);
  ASSERT_EQ(p.werte.size(), 2u);
  EXPECT_TRUE((p.werte[1] == RangeSliderValuesChangedEventArgs{60, 100, 120, 120}));
  r->SetMinSeparation(5);  // nichts bewegt sich
  // Maximum already stands at 120, lifted there by Minimum, so requesting 120 moves neither value
  // and adds no message.
  r->SetMaximum(120);
  EXPECT_EQ(p.werte.size(), 2u);
  // Dasselbe Argument für jede Meldung.
  r->SetMinimum(0);
  // This message, index 3, starts after the one from SetMinimum(0), index 2, has finished, so both
  // can share one object.
  r->SetLowerValue(10);
  ASSERT_EQ(p.adressen.size(), 4u);
  EXPECT_EQ(p.adressen[2], p.adressen[3]);
}

TEST(RangeSlider, VerschachtelteMeldungBekommtNeueArgumente) {
  auto r = Neu<RangeSlider>();
  bool einmal = false;
  Protokoll p(*r, [&](RangeSlider& s) {
    // The flag keeps the handler from answering its own nested message with yet another change.
    if (!einmal) {
      einmal = true;
      s.SetLowerValue(30);
    }
  });
  r->SetLowerValue(10);
  ASSERT_EQ(p.werte.size(), 2u);
  EXPECT_TRUE((p.werte[0] == RangeSliderValuesChangedEventArgs{0, 100, 10, 100}));
  EXPECT_TRUE((p.werte[1] == RangeSliderValuesChangedEventArgs{10, 100, 30, 100}));
  // The outer message is still being delivered when the nested one starts, so the nested one needs
  // an object of its own; otherwise the outer values would change under its listeners.
  EXPECT_NE(p.adressen[0], p.adressen[1]);
  r->SetLowerValue(40);
  ASSERT_EQ(p.werte.size(), 3u);
  // With nothing nested any more, the first object is used again.
  EXPECT_EQ(p.adressen[2], p.adressen[0]);
}

TEST(RangeSlider, Tasten) {
  // Each case starts from 20 and 80, and oben picks the thumb that gets the key. Arrow keys move
  // by 1, page keys by 10. Reversing the direction turns the arrows round but leaves the page keys
  // alone.
  struct Fall {
    std::string name;
    bool oben;
    Key taste;
    double erwartet;
    std::function<void(RangeSlider&)> richte = nullptr;
    ModifierKeys mod = ModifierKeys::None;
  } faelle[] = {
      {"Rechts", false, Key::Right, 21},
      {"Links", false, Key::Left, 19},
      {"Hoch", false, Key::Up, 21},
      {"Runter", false, Key::Down, 19},
      {"Bild hoch", false, Key::PageUp, 30},
      {"Bild runter", true, Key::PageDown, 70},
      {"Pos1 unten", false, Key::Home, 0},
      {"Ende unten", false, Key::End, 80},
      {"Pos1 oben mit Trennung", true, Key::Home, 30, [](RangeSlider& r) { r.SetMinSeparation(10); }},
      {"Ende unten mit Trennung", false, Key::End, 70, [](RangeSlider& r) { r.SetMinSeparation(10); }},
      {"umgekehrt", false, Key::Right, 19, [](RangeSlider& r) { r.SetIsDirectionReversed(true); }},
      {"umgekehrt Bild hoch", false, Key::PageUp, 30, [](RangeSlider& r) { r.SetIsDirectionReversed(true); }},
      {"senkrecht", false, Key::Up, 21, [](RangeSlider& r) { r.SetOrientation(Orientation::Vertical); }},
      {"rechts nach links", false, Key::Right, 19,
       [](RangeSlider& r) { r.SetFlowDirection(FlowDirection::RightToLeft); }},
      {"rechts nach links Links", true, Key::Left, 81,
       [](RangeSlider& r) { r.SetFlowDirection(FlowDirection::RightToLeft); }},
      {"eingerastet rückt einen Strich", false, Key::Right, 25,
       [](RangeSlider& r) {
         // A step of 1 from 20 would snap back to 20, so with ticks every 5 the key moves one
         // whole tick, to 25.
         r.SetTickFrequency(5);
         r.SetIsSnapToTickEnabled(true);
       }},
      {"eingerastet Bild runter, Gleichstand gerade", true, Key::PageDown, 72,
       [](RangeSlider& r) {
         // 80 - 10 gives 70, halfway between the ticks 68 (17 × 4) and 72 (18 × 4). The tie goes
         // to the even multiple, hence 72.
         r.SetTickFrequency(4);
         r.SetIsSnapToTickEnabled(true);
       }},
      {"an der Grenze", true, Key::PageUp, 100, [](RangeSlider& r) { r.SetUpperValue(95); }},
      {"mit Umschalttaste nichts", false, Key::Right, 20, nullptr, ModifierKeys::Shift},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Bereich b;
    b.R->SetLowerValue(20);
    b.R->SetUpperValue(80);
    // Applied after the values are set, so separation, ticks or direction meet a slider already
    // standing at 20 and 80.
    if (f.richte)
      f.richte(*b.R);
    b.B.Layout();
    const Ref<Thumb>& g = f.oben ? b.R->ObererGriff() : b.R->UntererGriff();
    ASSERT_TRUE(g->Focus());
    b.B.Tippe(f.taste, f.mod);
    EXPECT_EQ(f.oben ? b.R->UpperValue() : b.R->LowerValue(), f.erwartet);
    EXPECT_EQ(b.R->ObererAktiv(), f.oben);
  }
}

TEST(RangeSlider, DruckAufDieBahnWaehltDenGriff) {
  Bereich b;
  b.R->SetLowerValue(20);
  b.R->SetUpperValue(80);
  b.B.Layout();
  // Näher am unteren: er springt hin und folgt dem Zeiger, bis losgelassen wird.
  b.B.Drueck(Bereich::X(30), 10);
  EXPECT_DOUBLE_EQ(b.R->LowerValue(), 30);
  EXPECT_TRUE(b.R->ZiehtAufBahn());
  EXPECT_EQ(b.Fokus(), b.R->UntererGriff().get());
  b.B.Beweg(Bereich::X(40), 10);
  EXPECT_DOUBLE_EQ(b.R->LowerValue(), 40);
  b.B.Beweg(Bereich::X(95), 10);
  EXPECT_DOUBLE_EQ(b.R->LowerValue(), 80);  // nicht über den oberen
  b.B.Lass(Bereich::X(95), 10);
  EXPECT_FALSE(b.R->ZiehtAufBahn());
  // After the release the pointer no longer leads the thumb, so moving to 10 leaves the value at
  // 80.
  b.B.Beweg(Bereich::X(10), 10);
  EXPECT_DOUBLE_EQ(b.R->LowerValue(), 80);

  // Genau in der Mitte: der zuletzt benutzte.
  struct Fall {
    double unten, oben, druck;
    bool obenAktiv, obenBewegt;
  } faelle[] = {
      {20, 80, 50, false, false}, {20, 80, 50, true, true},  {50, 50, 75, false, true},
      {50, 50, 25, true, false},  {20, 60, 35, true, false}, {20, 60, 45, false, true},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.druck);
    Bereich c;
    c.R->SetLowerValue(f.unten);
    c.R->SetUpperValue(f.oben);
    c.B.Layout();
    // Focusing a thumb makes it the one last used, which the equal-distance rows depend on.
    ASSERT_TRUE((f.obenAktiv ? c.R->ObererGriff() : c.R->UntererGriff())->Focus());
    c.B.Drueck(Bereich::X(f.druck), 10);
    c.B.Lass(Bereich::X(f.druck), 10);
    EXPECT_DOUBLE_EQ(f.obenBewegt ? c.R->UpperValue() : c.R->LowerValue(), f.druck);
    EXPECT_DOUBLE_EQ(f.obenBewegt ? c.R->LowerValue() : c.R->UpperValue(), f.obenBewegt ? f.unten : f.oben);
  }
}

TEST(RangeSlider, GriffeZiehenUnterDemZeiger) {
  struct Fall {
    std::string name;
    double skala;
    bool rnl;
  } faelle[] = {{"schlicht", 1, false}, {"doppelt skaliert", 2, false}, {"rechts nach links", 1, true}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Ref<Canvas> huelle;
    // The wrapper exists only for the scaled case; the others place the slider directly in the
    // window.
    if (f.skala != 1) {
      huelle = Neu<Canvas>();
      huelle->SetRenderTransform(graphics::Matrix::CreateScale(f.skala, f.skala));
    }
    Bereich b(huelle);
    if (f.rnl)
      b.R->SetFlowDirection(FlowDirection::RightToLeft);
    b.R->SetLowerValue(20);
    b.R->SetUpperValue(80);
    b.B.Layout();
    // Taken after the layout and in root coordinates, the same ones the pointer events use. At
    // scale 2, a pointer path of 37.6 is therefore 18.8 on the track, or ten values.
    const graphics::Point start = b.Mitte(b.R->UntererGriff());
    // Zehn Einheiten des Werts sind 18,8 Einheiten der Bahn, in Richtung wachsender Werte.
    const double weg = 18.8 * f.skala * (f.rnl ? -1 : 1);
    b.B.Drueck(start.X, start.Y);
    b.B.Beweg(start.X + weg, start.Y);
    EXPECT_NEAR(b.R->LowerValue(), 30, 1e-9);
    // Bis auf das Runden des Layouts auf ganze Einheiten, vor und nach dem Weg.
    EXPECT_NEAR(b.Mitte(b.R->UntererGriff()).X, start.X + weg, f.skala);
    // The second move goes to twice the path from the start, giving 20 + 20 = 40. The 30 units of
    // vertical offset have no effect on a horizontal slider.
    b.B.Beweg(start.X + 2 * weg, start.Y + 30);
    EXPECT_NEAR(b.R->LowerValue(), 40, 1e-9);
    b.B.Lass(start.X + 2 * weg, start.Y);
    EXPECT_FALSE(b.R->ObererAktiv());
    EXPECT_EQ(b.R->UpperValue(), 80);
  }
}

TEST(RangeSlider, TabstoppsUndFokus) {
  Bereich b;
  auto vorher = b.B.Lege(Neu<RangeSlider>(), 0, 100, 200, 20);
  EingabeVerwaltung& e = b.B.Fenster->Eingabe();
  ASSERT_TRUE(b.R->UntererGriff()->Focus());
  std::vector<UIElement*> reihe;
  // Four steps visit the four thumbs of both sliders and end where they began. The sliders
  // themselves don't appear in the sequence.
  for (int i = 0; i < 4; ++i) {
    e.BewegeFokus(false, true);
    reihe.push_back(e.Fokus());
  }
  EXPECT_EQ(reihe, (std::vector<UIElement*>{b.R->ObererGriff().get(), vorher->UntererGriff().get(),
                                            vorher->ObererGriff().get(), b.R->UntererGriff().get()}));
  // Der Regler selbst gibt den Fokus an den aktiven Griff.
  ASSERT_TRUE(b.R->ObererGriff()->Focus());
  EXPECT_TRUE(b.R->ObererAktiv());
  b.R->Focus();
  EXPECT_EQ(b.Fokus(), b.R->ObererGriff().get());
  // Auch wenn die Griffe erst beim Anordnen entstehen.
  auto spaet = Neu<RangeSlider>();
  spaet->SetWidth(200);
  spaet->SetHeight(20);
  b.B.Wurzel->FuegeHinzu(spaet);
  // Focus is requested before this slider has been arranged. The request must survive until the
  // layout creates the thumbs, and then passes to the lower one, since no thumb has been used yet.
  ASSERT_TRUE(e.Fokussiere(spaet.get()));
  b.B.Layout();
  EXPECT_EQ(b.Fokus(), spaet->UntererGriff().get());
}

}  // namespace
}  // namespace velmor::ui::test

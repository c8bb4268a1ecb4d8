// Schalter: Beschriftung je Zustand, von unbestimmt an, Knopfgrösse beim Halten, der Rand des
// Knopfs über die Bilder gegen die kubisch auslaufende Kurve, Pinsel mit und ohne Hintergrund, und
// Goldbilder (aus, an, gehalten, mit und ohne Hintergrund) durch den Rasterisierer.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ui/controls/basic/ToggleSwitch.h"
#include "ui/core/tests/Goldbild.h"
#include "ui/controls/basic/tests/Knopfbaum.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/core/Zeichenkette.h"

namespace velmor::ui::test {
namespace {

// Builds a new opaque brush on each call. The tests compare brushes by reference, so two calls
// with the same colour would not count as equal.
PinselRef Voll(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(255, r, g, b));
}

class Schalter : public ::testing::Test {
 protected:
  void SetUp() override { Textanzeige::TrageEin(); }

  // Ein Schalter 100 × 24 bei (4, 4) in einer Leinwand mit blauem Vordergrund.
  Ref<ToggleSwitch> Lege(Knopfbaum& t) {
    // The foreground is set on the canvas and not on the switch, which has to inherit it;
    // PinselMitUndOhneHintergrund relies on that.
    TextElement::SetForeground(*t.W, Voll(30, 90, 200));
    auto s = Neu<ToggleSwitch>();
    Canvas::SetLeft(s.get(), 4);
    Canvas::SetTop(s.get(), 4);
    s->SetHeight(24);
    t.W->FuegeHinzu(s);
    t.Beobachte(*s);
    // Laid out before it is returned, because the callers look up template parts straight away.
    t.Layout();
    return s;
  }
  static Ref<Border> Teil(ToggleSwitch& s, const char* name) { return s.GetTemplateChild<Border>(name); }
};

TEST_F(Schalter, Beschriftung) {
  const Ref<VelmorObject> x = Neu<Zeichenkette>("x"), an = Neu<Zeichenkette>("an"),
                          aus = Neu<Zeichenkette>("aus");
  struct Fall {
    const char* name;
    Ref<VelmorObject> on, off;
    // The captions are compared as references. Where one of the two contents is missing, Content
    // steps in: with just OffContent set, off shows "aus" and on shows "x".
    Ref<VelmorObject> sollAus, sollAn;
  };
  const Fall faelle[] = {
      {"nur Inhalt", nullptr, nullptr, x, x},
      {"mit OffContent", nullptr, aus, aus, x},
      {"mit beiden", an, aus, aus, an},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Knopfbaum t;
    auto s = Lege(t);
    s->SetContent(x);
    s->SetOnContent(f.on);
    s->SetOffContent(f.off);
    t.Layout();
    auto inhalt = s->GetTemplateChild<ContentPresenter>("PART_Inhalt");
    ASSERT_TRUE(inhalt);
    EXPECT_EQ(inhalt->Content(), f.sollAus);
    // No layout between click and check: the presenter must have the new caption as soon as
    // OnClick returns.
    s->OnClick();
    EXPECT_EQ(inhalt->Content(), f.sollAn);
  }
}

// Differs from ToggleButton, where an unset value goes to false first. Here unset goes to true and
// true to false, so clicking does not lead back to unset even with IsThreeState on.
TEST_F(Schalter, VonUnbestimmtAnUndOhneDrittenZustand) {
  auto s = Neu<ToggleSwitch>();
  s->SetIsThreeState(true);
  s->SetIsChecked(std::nullopt);
  s->OnClick();
  EXPECT_EQ(s->IsChecked(), std::optional<bool>(true));
  s->OnClick();
  EXPECT_EQ(s->IsChecked(), std::optional<bool>(false));
  // Both helpers accept a missing value: it counts as off and gives the resting diameter.
  EXPECT_TRUE(ToggleSwitch::An(nullptr) == false);
  EXPECT_EQ(ToggleSwitch::Durchmesser(nullptr), 12);
}

TEST_F(Schalter, KnopfWaechstSolangeGehalten) {
  Knopfbaum t;
  auto s = Lege(t);
  auto knopf = Teil(*s, "PART_Knopf");
  ASSERT_TRUE(knopf);
  EXPECT_EQ(knopf->Width(), 12);
  // The switch lies at 4 and is 24 high, so y = 16 is its middle.
  t.Sende(Runter(20, 16));
  EXPECT_TRUE(s->IsPressed());
  EXPECT_EQ(knopf->Width(), 14);
  EXPECT_EQ(knopf->Height(), 14);
  // The radius follows the size as its half, 14 / 2 = 7 and later 12 / 2 = 6, which keeps the knob
  // a circle while it grows and shrinks.
  EXPECT_EQ(knopf->CornerRadius().TopLeft, 7);
  t.Sende(Hoch(20, 16));
  EXPECT_EQ(knopf->Width(), 12);
  EXPECT_EQ(knopf->CornerRadius().BottomRight, 6);
  EXPECT_EQ(s->IsChecked(), std::optional<bool>(true));
  EXPECT_EQ(t.Nimm(), "+-K");
}

TEST_F(Schalter, KnopfGleitetKubischAuslaufend) {
  Knopfbaum t;
  auto s = Lege(t);
  auto knopf = Teil(*s, "PART_Knopf");
  ASSERT_TRUE(knopf);
  EXPECT_EQ(knopf->Margin().Left, 4);
  s->OnClick();
  // Der Lauf beginnt mit dem ersten Bild nach dem Wechsel.
  const std::int64_t beginn = 1000;
  t.F.Eingabe().Takt(beginn);
  // The steps cover the start, the inside of the run, its exact end at 167 and a time beyond it.
  for (std::int64_t dt : {0, 10, 42, 83, 125, 160, 167, 200}) {
    SCOPED_TRACE(dt);
    t.F.Eingabe().Takt(beginn + dt);
    // Capped at 1, since past the end (1 - p) turns negative and the formula would run beyond 24.
    // Within the run, dt = 83 gives p = 0.497, 1 - 0.503³ = 0.873 and a margin of about 21.45.
    const double p = std::min(1.0, static_cast<double>(dt) / 167.0);
    const double soll = 4 + 20 * (1 - std::pow(1 - p, 3));
    EXPECT_NEAR(knopf->Margin().Left, soll, 1e-9);
    EXPECT_EQ(knopf->Margin().Top, 0);
  }
  // Compared exactly, unlike the steps before: the run must end on 24 itself and not merely close
  // to it.
  EXPECT_EQ(knopf->Margin().Left, 24);
}

TEST_F(Schalter, PinselMitUndOhneHintergrund) {
  Knopfbaum t;
  auto s = Lege(t);
  auto pille = Teil(*s, "PART_Pille");
  auto knopf = Teil(*s, "PART_Knopf");
  ASSERT_TRUE(pille && knopf);
  // The brushes are compared by reference. While off, the pill has no fill, and its border and the
  // knob share one brush: the outline brush, or the background once that is set.
  EXPECT_EQ(pille->Background(), nullptr);
  EXPECT_EQ(pille->BorderBrush(), ToggleSwitch::Umriss());
  EXPECT_EQ(knopf->Background(), ToggleSwitch::Umriss());
  const auto farbe = static_cast<const graphics::SolidColorBrush&>(*ToggleSwitch::Umriss()).Color();
  EXPECT_EQ(farbe, graphics::Color::FromArgb(0x9E, 0x60, 0x60, 0x60));
  const PinselRef rot = Voll(200, 40, 40);
  s->SetBackground(rot);
  EXPECT_EQ(pille->BorderBrush(), rot);
  EXPECT_EQ(knopf->Background(), rot);
  s->OnClick();
  // When on, the background brush set above no longer shows: the pill is filled with the inherited
  // foreground, loses its border, and the knob changes to its own brush.
  EXPECT_EQ(pille->Background(), TextElement::GetForeground(*t.W));
  EXPECT_EQ(pille->BorderBrush(), nullptr);
  EXPECT_EQ(knopf->Background(), ToggleSwitch::KnopfAn());
  // Ein neuer Vordergrund färbt die Pille neu.
  const PinselRef gruen = Voll(20, 160, 60);
  TextElement::SetForeground(*t.W, gruen);
  EXPECT_EQ(pille->Background(), gruen);
}

TEST_F(Schalter, Goldbilder) {
  struct Fall {
    // Serves both as the trace text and as the name under which the gold image is looked up.
    const char* name;
    bool an, gehalten, hintergrund;
  };
  const Fall faelle[] = {
      {"schalter_aus", false, false, false},          {"schalter_an", true, false, false},
      {"schalter_gehalten", false, true, false},      {"schalter_aus_hintergrund", false, false, true},
      {"schalter_an_hintergrund", true, false, true},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Knopfbaum t;
    auto s = Lege(t);
    if (f.hintergrund)
      s->SetBackground(Voll(200, 40, 40));
    s->SetIsChecked(f.an);
    t.Layout();
    if (f.gehalten)
      t.Sende(Runter(20, 16));
    // Der Knopf gleitet bis zum Ende.
    t.F.Eingabe().Takt(0);
    // The first tick starts the run and this one lies far behind its end at 167, so the image
    // shows the knob at rest and does not depend on the real clock.
    t.F.Eingabe().Takt(1000);
    t.Layout();
    t.F.Bild();
    VergleicheMitGold(f.name, t.F);
  }
}

}  // namespace
}  // namespace velmor::ui::test

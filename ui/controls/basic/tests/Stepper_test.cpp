// Der Stepper im Testfenster: Knöpfe und Pfeiltasten über die Eingabeverwaltung, in beiden
// Schreibrichtungen; Sperren nach Wert- und Grenzänderungen.

#include "ui/controls/basic/Stepper.h"

#include <gtest/gtest.h>

#include "ui/controls/basic/Button.h"
#include "ui/controls/basic/tests/Knopfbaum.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/controls/text/tests/Schriften.h"
#include "ui/core/tests/Testfenster.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {
namespace {

struct Stufen {
  Ref<StackPanel> W = Neu<StackPanel>();
  test::Testfenster F{W, 300, 100};
  Ref<Stepper> s = Neu<Stepper>();

  // The direction is set on the panel and reaches the stepper by inheritance.
  explicit Stufen(FlowDirection richtung = FlowDirection::LeftToRight) {
    Textanzeige::TrageEin();
    TextElement::SetSchriftbibliothek(*W, test::Testbibliothek());
    TextElement::SetFontFamily(*W, "DejaVu Sans");
    W->SetFlowDirection(richtung);
    W->SetWidth(300);
    W->SetHeight(100);
    // Left alignment keeps the stepper at the width it needs. Stretched to the panel's 300, it
    // would pass the check for at least 81 whatever its buttons measure.
    s->SetHorizontalAlignment(HorizontalAlignment::Left);
    W->FuegeHinzu(s);
    F.Eingabe();
    Ordne();
  }
  void Ordne() { LayoutManager::Aktualisiere(W.get(), 300, 100); }
  // Returns whether the press was handled; the release is sent so that the key does not stay down,
  // and its result is dropped.
  bool Taste(Key k, ModifierKeys m = ModifierKeys::None) {
    const bool r = F.Sende(EingabeEreignis::Taste(true, k, m, false, 0));
    F.Sende(EingabeEreignis::Taste(false, k, m, false, 0));
    Ordne();
    return r;
  }
  void Klicke(UIElement& e) {
    const graphics::Rect r = e.Endlage();
    const graphics::Point p = e.LokalZuWurzel().Transform(r.Width / 2, r.Height / 2);
    F.Sende(test::Runter(p.X, p.Y));
    F.Sende(test::Hoch(p.X, p.Y));
    Ordne();
  }
  // Enabled state as two characters, minus then plus, with a dot for a disabled button: .+ at the
  // minimum, -. at the maximum.
  std::string Sperren() {
    return std::string(s->MinusKnopf().IsEnabled() ? "-" : ".") + (s->PlusKnopf().IsEnabled() ? "+" : ".");
  }
};

TEST(Stepper, NeuKnoepfeUndGrenzen) {
  Stufen t;
  EXPECT_EQ(t.s->Value(), 0);
  EXPECT_EQ(t.s->Maximum(), 100);
  EXPECT_EQ(t.s->SmallChange(), 1);
  EXPECT_EQ(t.Sperren(), ".+");
  EXPECT_EQ(t.s->KinderAnzahl(), 1);
  EXPECT_EQ(t.s->AutomationDaten().Rolle(), AutomationRolle::Drehfeld);
  EXPECT_EQ(t.s->MinusKnopf().AutomationDaten().Name(), "\u2212");
  // Zwei Knöpfe zu mindestens 40 mit einem Abstand.
  EXPECT_GE(t.s->Endlage().Width, 81);
  t.Klicke(t.s->PlusKnopf());
  t.Klicke(t.s->PlusKnopf());
  EXPECT_EQ(t.s->Value(), 2);
  EXPECT_EQ(t.Sperren(), "-+");
  t.Klicke(t.s->MinusKnopf());
  EXPECT_EQ(t.s->Value(), 1);
  // Die Knöpfe nehmen keinen Fokus; der Stepper nimmt ihn.
  EXPECT_NE(t.F.Eingabe().Fokus(), &t.s->PlusKnopf());
  EXPECT_TRUE(t.F.Eingabe().Fokussiere(t.s.get()));
  t.s->SetValue(100);
  EXPECT_EQ(t.Sperren(), "-.");
  EXPECT_TRUE(t.Taste(Key::Up)) << "am Maximum trotzdem behandelt";
  EXPECT_EQ(t.s->Value(), 100);
  // Ein kleineres Maximum begrenzt den Wert und sperrt neu; ein grösseres gibt Plus frei.
  t.s->SetMaximum(50);
  EXPECT_EQ(t.s->Value(), 50);
  EXPECT_EQ(t.Sperren(), "-.");
  // Minimum and maximum are now both 50, so the value can go neither way and both buttons are
  // disabled.
  t.s->SetMinimum(50);
  EXPECT_EQ(t.Sperren(), "..");
  // Der verlangte Wert 100 kehrt mit dem weiteren Bereich zurück, so weit er reicht.
  t.s->SetMaximum(60);
  EXPECT_EQ(t.s->Value(), 60);
  EXPECT_EQ(t.Sperren(), "-.");
  // 55 lies strictly between 50 and 60, which frees both buttons again.
  t.s->SetValue(55);
  EXPECT_EQ(t.Sperren(), "-+");
}

TEST(Stepper, PfeiltastenInBeidenRichtungen) {
  struct Fall {
    FlowDirection richtung;
    Key taste;
    ModifierKeys mod;
    double wert;
    bool behandelt;
  };
  const auto LR = FlowDirection::LeftToRight, RL = FlowDirection::RightToLeft;
  const auto ohne = ModifierKeys::None;
  // Starting from 10 with a step of 1, the results are 11 or 9. Right to left swaps Left and
  // Right, while Up and Down keep their meaning. PageUp, and Up together with Control, are not
  // taken and stay unhandled.
  const Fall faelle[] = {
      {LR, Key::Right, ohne, 11, true},   {LR, Key::Left, ohne, 9, true},
      {LR, Key::Up, ohne, 11, true},      {LR, Key::Down, ohne, 9, true},
      {RL, Key::Left, ohne, 11, true},    {RL, Key::Right, ohne, 9, true},
      {RL, Key::Up, ohne, 11, true},      {RL, Key::Down, ohne, 9, true},
      {LR, Key::PageUp, ohne, 10, false}, {LR, Key::Up, ModifierKeys::Control, 10, false},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(f.richtung) << " " << static_cast<int>(f.taste));
    Stufen t(f.richtung);
    // 10 is away from both limits, so each arrow has room to change the value.
    t.s->SetValue(10);
    t.F.Eingabe().Fokussiere(t.s.get());
    EXPECT_EQ(t.Taste(f.taste, f.mod), f.behandelt);
    EXPECT_EQ(t.s->Value(), f.wert);
  }
}

}  // namespace
}  // namespace velmor::ui

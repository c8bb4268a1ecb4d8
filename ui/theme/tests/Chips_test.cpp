// Chips und Segmentleisten unter dem Thema: echte Steuerelemente im Testfenster, Zeiger über dessen
// Eingabeverwaltung, Flächen nach dem Auslaufen der Übergänge. Die Wahl vor dem Zeigerzustand, ein
// nicht wählbarer Chip, der nie gewählt zählt, Fugen und Ecken beider Looks und ein Themawechsel,
// der jeden Wert ohne Zustandswechsel neu rechnet.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ui/controls/basic/Button.h"
#include "ui/controls/items/Chip.h"
#include "ui/controls/items/ChipGroup.h"
#include "ui/controls/items/SegmentedControl.h"
#include "ui/controls/items/SegmentedControlItem.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/core/Border.h"
#include "ui/theme/Klar.h"
#include "ui/theme/KlarVorlagen.h"
#include "ui/theme/tests/Themabild.h"
#include "ui/theme/tests/Themenbuehne.h"

namespace velmor::ui::test {
namespace {

// Drives real controls into a state, lets the transitions run out and compares the colours and
// measures on their template borders with theme resources looked up by key. The order matters: a
// control is laid out before the pointer is aimed at its middle, and colours are read after
// Auslaufen, since a running transition would still show a value in between. The table tests build
// a new stage for each row, so hover, press and selection don't carry over into the next. The
// segment tests share a fixture that keeps the stage and its strip together.
void Schwebe(Buehne& b, const Visual& v) {
  const graphics::Point p = MitteVon(v);
  b.B.Sende(Zeig(EingabeArt::ZeigerBewegt, p.X, p.Y, 1, ZeigerArt::Maus, ZeigerTasten::Keine));
}

// Looks the key up in the theme passed in, so a test can name the theme its expected value comes
// from; Soll takes only the key.
std::optional<Color> In(const Ref<Theme>& theme, S k) {
  PinselRef p;
  theme->Resources().TryGet(k, p);
  return FarbeVon(p);
}

// The first visual child of the template root carries surface, border and text colour. The cast is
// unchecked, so the template must already be applied and have a Border in that place; the table
// tests assert the template first. The segmented strip differs: there the root itself is the
// Border.
Border& Flaeche(Control& c) {
  return static_cast<Border&>(*c.TemplateWurzel()->GetVisualChild(0));
}

// The text colour is read as the attached foreground property on the border, not from an element
// inside the content.
std::optional<Color> Text(Border& b) {
  return FarbeVon(b.GetValue(TextElement::ForegroundProperty));
}

TEST(Chip, WahlVorZeigerzustand) {
  enum Zeiger { Keiner, Ueber, Gedrueckt };
  struct Fall {
    const char* Name;
    bool Waehlbar;
    bool An;
    bool Gesperrt;
    Zeiger Z;
    S Flaeche, Rand, Text;
  };
  // References rather than copies, because the rows use the address as the resource key and a copy
  // would have a different one.
  const auto& tf = ThemeFarben::ChipFlaeche;
  const auto& tr = ThemeFarben::ChipRand;
  const auto& tt = ThemeFarben::ChipText;
  const auto& gf = ThemeFarben::ChipFlaecheGewaehlt;
  const auto& gr = ThemeFarben::ChipRandGewaehlt;
  const auto& gt = ThemeFarben::ChipTextGewaehlt;
  // Chosen beats pointer: chosen and pressed expects the same three keys as chosen at rest.
  // Disabled swaps only the text, so a chosen, disabled chip keeps gf and gr but takes TextAus.
  const Fall faelle[] = {
      {"in Ruhe", true, false, false, Keiner, &tf, &tr, &tt},
      {"unter dem Zeiger", true, false, false, Ueber, &Farben::FlaecheUeber, &tr, &tt},
      {"gedrückt", true, false, false, Gedrueckt, &Farben::FlaecheGedrueckt, &tr, &tt},
      {"gesperrt", true, false, true, Keiner, &tf, &tr, &Farben::TextAus},
      {"gewählt", true, true, false, Keiner, &gf, &gr, &gt},
      {"gewählt unter dem Zeiger", true, true, false, Ueber, &gf, &gr, &gt},
      {"gewählt und gedrückt", true, true, false, Gedrueckt, &gf, &gr, &gt},
      {"gewählt und gesperrt", true, true, true, Keiner, &gf, &gr, &Farben::TextAus},
      {"angeschaltet, nicht wählbar", false, true, false, Keiner, &tf, &tr, &tt},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Name);
    Buehne b;
    Textanzeige::TrageEin();
    auto chip = Neu<Chip>();
    chip->SetContent(std::string("Filter"));
    chip->SetIsCheckable(f.Waehlbar);
    chip->SetIsChecked(f.An);
    b.B.Lege(chip, 10, 10, 120, 32);
    ASSERT_EQ(chip->GetValue(Control::TemplateProperty), KlarVorlagen::ChipVorlage());
    ASSERT_EQ(chip->IsChecked(), std::optional<bool>(f.An));
    // The theme counts a chip as chosen only if it is checkable as well. In the last row IsChecked
    // still reports true while Gewaehlt is false, which is why the resting colours are expected.
    EXPECT_EQ(KlarVorlagen::Gewaehlt(*chip), f.Waehlbar && f.An);
    if (f.Gesperrt)
      chip->SetIsEnabled(false);
    // Pressed rows pass through here too, so the pointer is over the chip before the button goes
    // down.
    if (f.Z != Keiner)
      Schwebe(b, *chip);
    if (f.Z == Gedrueckt) {
      const graphics::Point p = MitteVon(*chip);
      b.B.Drueck(p.X, p.Y);
      // Without this check a press that missed the chip would surface only as a puzzling colour
      // mismatch.
      ASSERT_TRUE(chip->IsPressed());
    }
    b.Auslaufen();
    Border& face = Flaeche(*chip);
    EXPECT_EQ(FarbeVon(face.Background()), Soll(f.Flaeche));
    EXPECT_EQ(FarbeVon(face.BorderBrush()), Soll(f.Rand));
    EXPECT_EQ(Text(face), Soll(f.Text));
  }
}

TEST(Chip, StilGruppeUndFokusrahmen) {
  Buehne b;
  auto gruppe = Neu<ChipGroup>();
  b.B.Lege(gruppe, 10, 10, 300, 40);
  auto chip = b.B.Lege(Neu<Chip>(), 10, 60, 120, 32);
  // The test sets none of these values itself, so they show what the control receives from
  // outside.
  EXPECT_EQ(chip->BorderThickness(), (Thickness{1, 1, 1, 1}));
  EXPECT_EQ(chip->Padding(), (Thickness{10, 2, 10, 2}));
  EXPECT_EQ(chip->GetValue(FrameworkElement::HorizontalAlignmentProperty), HorizontalAlignment::Left);
  // Starts at a value no spacing would have, and the lookup must succeed before the group is
  // compared with it.
  double abstand = -1;
  ASSERT_TRUE(Klar::Hell()->Resources().TryGet(&ThemeMasse::ChipAbstand, abstand));
  EXPECT_EQ(gruppe->ChipSpacing(), abstand);
  EXPECT_TRUE(Teil<Border>(*chip, "PART_Fokus"));
  // Der Schliessknopf behält seine eigene Vorlage statt der Knopffläche.
  auto knopf = Teil<Button>(*chip, "PART_Schliessknopf");
  ASSERT_TRUE(knopf);
  EXPECT_NE(knopf->GetValue(Control::TemplateProperty), KlarVorlagen::SchaltflaecheVorlage());
}

// Segmente runs parallel to the strip's items, so index i means the same segment in both. No
// segment is selected here; tests that need a selection set it themselves.
struct Leiste {
  Buehne b;
  Ref<SegmentedControl> S = Neu<SegmentedControl>();
  std::vector<Ref<SegmentedControlItem>> Segmente;

  // schieber has three states: true or false writes the switch into the root's resources, while an
  // empty value leaves the key to the theme. With leer, that theme holds just what
  // KlarVorlagen::Trage puts in.
  Leiste(int n, std::optional<bool> schieber, bool leer = false) {
    Textanzeige::TrageEin();
    if (leer) {
      auto t = Neu<Theme>("Leer");
      KlarVorlagen::Trage(*t);
      b.B.Wurzel->SetTheme(t);
    }
    if (schieber)
      b.B.Wurzel->Resources().Setze(&ThemeMasse::SegmentSchieber, *schieber);
    // The corner radii expected further down derive from this 8: segments with joints expect 7,
    // and with the slider 5, the difference being the inner padding of 2. Changing it means
    // changing the table.
    S->SetCornerRadius(ui::CornerRadius{8, 8, 8, 8});
    for (int i = 0; i < n; ++i) {
      auto s = Neu<SegmentedControlItem>();
      s->SetContent("Teil " + std::to_string(i));
      Segmente.push_back(s);
      S->Items().Add(s);
    }
    b.B.Lege(S, 10, 10, 90.0 * n, 32);
  }
  // The index isn't checked; it must lie between 0 and the segment count minus one.
  Border& Rahmen(int i) { return Flaeche(*Segmente[static_cast<std::size_t>(i)]); }
};

TEST(Segment, EckenUndFugenJeLageUndLook) {
  using E = ui::CornerRadius;
  struct Fall {
    const char* Name;
    int Anzahl;
    std::optional<bool> Schieber;
    bool Leer;
    std::vector<E> Ecken;
    std::vector<double> Fuge;  // linke Randdicke je Segment
    Thickness Innen;
  };
  // With joints only the outer ends are round: of three segments the first has 7 on its left
  // corners, the middle none, the last 7 on its right. The line sits on the left edge of every
  // segment but the first, hence 0, 1, 1. With the slider all corners are 5 and no lines remain.
  const Fall faelle[] = {
      {"Fugen, drei", 3, false, false, {{7, 0, 0, 7}, {0, 0, 0, 0}, {0, 7, 7, 0}}, {0, 1, 1}, {}},
      {"Fugen, zwei", 2, false, false, {{7, 0, 0, 7}, {0, 7, 7, 0}}, {0, 1}, {}},
      {"Fugen, eines", 1, false, false, {{7, 7, 7, 7}}, {0}, {}},
      {"Schieber, drei", 3, true, false, {{5, 5, 5, 5}, {5, 5, 5, 5}, {5, 5, 5, 5}}, {0, 0, 0}, {2, 2, 2, 2}},
      {"ohne Schlüssel wie ohne Schieber",
       3,
       {},
       true,
       {{7, 0, 0, 7}, {0, 0, 0, 0}, {0, 7, 7, 0}},
       {0, 1, 1},
       {}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Name);
    Leiste l(f.Anzahl, f.Schieber, f.Leer);
    ASSERT_EQ(l.S->GetValue(Control::TemplateProperty), KlarVorlagen::SegmentedControlVorlage());
    auto& aussen = static_cast<Border&>(*l.S->TemplateWurzel());
    EXPECT_EQ(aussen.Padding(), f.Innen);
    // Only the slider look has an outer background; a missing key counts as no slider.
    EXPECT_EQ(aussen.Background() != nullptr, f.Schieber.value_or(false));
    for (int i = 0; i < f.Anzahl; ++i) {
      SCOPED_TRACE(i);
      ASSERT_EQ(l.Segmente[static_cast<std::size_t>(i)]->GetValue(Control::TemplateProperty),
                KlarVorlagen::SegmentVorlage());
      EXPECT_EQ(l.Rahmen(i).CornerRadius(), f.Ecken[static_cast<std::size_t>(i)]);
      EXPECT_EQ(l.Rahmen(i).BorderThickness(), (Thickness{f.Fuge[static_cast<std::size_t>(i)], 0, 0, 0}));
    }
  }
}

TEST(Segment, FlaecheUndTextNachZustand) {
  struct Fall {
    const char* Name;
    bool Schieber;
    bool Gewaehlt;
    bool Zeiger;
    bool Druck;
    S Flaeche, Text;
  };
  // Rows with a null surface key belong to unselected segments in the slider look, where hovering
  // brings up no surface of its own.
  const Fall faelle[] = {
      {"in Ruhe", false, false, false, false, &ThemeFarben::SegmentFlaeche, &ThemeFarben::SegmentText},
      {"unter dem Zeiger", false, false, true, false, &Farben::FlaecheUeber, &ThemeFarben::SegmentText},
      {"gedrückt", false, false, true, true, &Farben::FlaecheGedrueckt, &ThemeFarben::SegmentText},
      {"gewählt und gedrückt", false, true, true, true, &ThemeFarben::SegmentFlaecheGewaehlt,
       &ThemeFarben::SegmentTextGewaehlt},
      {"Schieber, in Ruhe", true, false, false, false, nullptr, &ThemeFarben::SegmentText},
      {"Schieber, unter dem Zeiger", true, false, true, false, nullptr, &ThemeFarben::SegmentText},
      {"Schieber, gewählt", true, true, false, false, &ThemeFarben::SegmentFlaecheGewaehlt,
       &ThemeFarben::SegmentTextGewaehlt},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Name);
    Leiste l(3, f.Schieber);
    // The segment examined is always index 1. When it should be unselected, index 0 takes the
    // selection instead.
    l.S->SetSelectedIndex(f.Gewaehlt ? 1 : 0);
    SegmentedControlItem& s = *l.Segmente[1];
    ASSERT_EQ(Selector::GetIsSelected(&s), f.Gewaehlt);
    if (f.Zeiger)
      Schwebe(l.b, s);
    if (f.Druck) {
      const graphics::Point p = MitteVon(s);
      l.b.B.Drueck(p.X, p.Y);
      ASSERT_TRUE(s.IsPressed());
    }
    l.b.Auslaufen();
    EXPECT_EQ(FarbeVon(l.Rahmen(1).Background()), Soll(f.Flaeche));
    EXPECT_EQ(Text(l.Rahmen(1)), Soll(f.Text));
    // The joint colour is the same in every row, whatever the state.
    EXPECT_EQ(FarbeVon(l.Rahmen(1).BorderBrush()), Soll(&ThemeFarben::SegmentTrenner));
  }
  Leiste l(2, false);
  l.Segmente[1]->SetIsEnabled(false);
  l.b.B.Layout();
  EXPECT_EQ(Text(l.Rahmen(1)), Soll(&Farben::TextAus));
}

TEST(Themawechsel, ChipsUndSegmenteRechnenNeu) {
  Leiste l(2, false);
  auto chip = Neu<Chip>();
  chip->SetIsCheckable(true);
  chip->SetIsChecked(true);
  l.b.B.Lege(chip, 10, 100, 120, 32);
  // The addresses are noted before the theme change and compared at the end: equal roots show that
  // the new colours arrived in the existing template trees, without rebuilding them.
  const Visual* wurzeln[] = {chip->TemplateWurzel().get(), l.Segmente[0]->TemplateWurzel().get()};
  // The same instance is set on the root and used for the expected values.
  const Ref<Theme> dunkel = Klar::Dunkel();
  l.b.B.Wurzel->SetTheme(dunkel);
  l.b.Auslaufen();
  EXPECT_EQ(FarbeVon(Flaeche(*chip).Background()), In(dunkel, &ThemeFarben::ChipFlaecheGewaehlt));
  EXPECT_EQ(Text(Flaeche(*chip)), In(dunkel, &ThemeFarben::ChipTextGewaehlt));
  EXPECT_EQ(FarbeVon(static_cast<Border&>(*l.S->TemplateWurzel()).BorderBrush()),
            In(dunkel, &ThemeFarben::SegmentRand));
  EXPECT_EQ(FarbeVon(l.Rahmen(1).BorderBrush()), In(dunkel, &ThemeFarben::SegmentTrenner));
  EXPECT_EQ(chip->TemplateWurzel().get(), wurzeln[0]);
  EXPECT_EQ(l.Segmente[0]->TemplateWurzel().get(), wurzeln[1]);
}

}  // namespace
}  // namespace velmor::ui::test

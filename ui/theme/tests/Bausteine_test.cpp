// Die Bausteine der Vorlagen mit echten Knöpfen, Umschaltern, Kästchen, Optionsfeldern und
// Bildlaufleisten im Testfenster, Zeiger über dessen Eingabeverwaltung und Zeit auf seiner lenkbaren
// Uhr: die Knopffläche als Tafel von Zuständen, das Gleiten über 83 ms, der Fokusrahmen, das
// Nachschlagen der Masse, Haken und Punkte, die Bildlaufleiste, Teilecken und Leistenfläche.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "base/Uhr.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/basic/RadioButton.h"
#include "ui/controls/basic/RepeatButton.h"
#include "ui/controls/basic/ScrollBar.h"
#include "ui/controls/basic/Thumb.h"
#include "ui/controls/basic/ToggleButton.h"
#include "ui/controls/basic/Track.h"
#include "ui/controls/basic/tests/Baukasten.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/controls/treeview/TreeView.h"
#include "ui/controls/treeview/TreeViewItem.h"
#include "ui/core/Border.h"
#include "ui/core/ContentPresenter.h"
#include "ui/core/ControlTemplate.h"
#include "ui/core/Expander.h"
#include "ui/core/GroupBox.h"
#include "ui/core/LenkbareUhr.h"
#include "ui/core/ObservableCollection.h"
#include "ui/core/Validation.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/core/Zeichenkette.h"
#include "ui/layout/Grid.h"
#include "ui/theme/Klar.h"
#include "ui/theme/KlarGlyphe.h"
#include "ui/theme/KlarListen.h"
#include "ui/theme/KlarRand.h"
#include "ui/theme/KlarVorlagen.h"

namespace velmor::ui::test {
namespace {

using graphics::Color;
using Farben = Klar::Farben;

// Serves two purposes here: as an unusable measure put into resources, and as a width or height
// for Lege when the test wants to give no fixed size.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Three outcomes stay distinct: no brush gives nullopt, a solid brush gives its colour, and
// another kind of brush gives the marker colour 1, 2, 3, 4. A gradient therefore cannot pass for a
// missing brush in a comparison.
std::optional<Color> FarbeVon(const PinselRef& p) {
  if (!p)
    return std::nullopt;
  const auto* v = dynamic_cast<const graphics::SolidColorBrush*>(p.get());
  return v ? std::optional<Color>(v->Color()) : std::optional<Color>(Color{1, 2, 3, 4});
}

// Reads straight from Klar::Hell and not from an element, so a value a test overrides in a
// control's resources does not change the expected colour.
std::optional<Color> Soll(const RessourcenSchluessel<PinselRef>& k) {
  PinselRef p;
  Klar::Hell()->Resources().TryGet(&k, p);
  return FarbeVon(p);
}

// Ein Fenster mit Klar::Hell als Standardtheme und einer lenkbaren Uhr.
struct Buehne {
  // The order of these three members matters: Uhr refers to Zeit, and the window in B holds a
  // pointer to Uhr. Destruction runs backwards, so the window goes first.
  base::Testuhr Zeit;
  LenkbareUhr Uhr{Zeit};
  Baukasten B;

  Buehne() {
    Klar::SetzeAlsStandard();
    B.Fenster->Taktuhr = &Uhr;
    B.Fenster->Eingabe();
  }
  // The standard theme is set through static calls and is shared by the whole process. Two stages
  // alive at once would disturb each other, because the first to go takes the theme from the
  // second. The tests therefore keep one stage per scope.
  ~Buehne() { Theme::SetzeStandardLieferant(nullptr); }

  // Clock, layout and frame advance in this order, so the frame is drawn with the new time and the
  // new layout. A transition begins with the first frame after its trigger, which is why tests
  // call this once with a tiny step before they measure.
  void Vergehe(int ms) {
    Uhr.Vergehe(std::chrono::milliseconds(ms));
    B.Layout();
    B.Fenster->Bild();
  }
  // Lässt alle Übergänge auslaufen.
  void Auslaufen() {
    // Four steps make 160 ms. The first frame only starts a run, which leaves 120 ms, more than
    // the 83 ms a surface takes to glide.
    for (int i = 0; i < 4; ++i)
      Vergehe(40);
  }
};

// Gives the control known values of its own, which later expectations rely on: background
// B3FFFFFF, border 1 and corners 4. The closing step of 1 ms lays it out, so that the template
// parts can be fetched afterwards. At the default size it covers x 10 to 110 and y 10 to 42, so
// the point 50, 20 hits it.
template <class T>
Ref<T> Knopf(Buehne& b, const ControlTemplateRef& vorlage, Ref<T> knopf, double breite = 100,
             double hoehe = 32) {
  knopf->SetTemplate(vorlage);
  knopf->SetBackground(Klar::Pinsel(0xB3FFFFFF));
  knopf->SetBorderThickness(Thickness{1, 1, 1, 1});
  knopf->SetCornerRadius(ui::CornerRadius{4, 4, 4, 4});
  b.B.Lege(knopf, 10, 10, breite, hoehe);
  b.Vergehe(1);
  return knopf;
}

TEST(Knopfflaeche, ZustaendeGegenFlaecheRandUntenUndText) {
  using S = const RessourcenSchluessel<PinselRef>*;
  // The table holds pointers to keys instead of colours, so that nullptr can stand for a surface
  // that keeps the control's own background.
  struct Fall {
    const char* Name;
    bool Akzent;
    bool Umschalter;
    std::function<void(Buehne&, ButtonBase&)> Stelle;
    S Flaeche;  // nullptr: der eigene Hintergrund
    S Rand, Unten, Text;
  };
  const auto ueber = [](Buehne& b, ButtonBase&) { b.B.Beweg(50, 20); };
  const auto druck = [](Buehne& b, ButtonBase&) { b.B.Drueck(50, 20); };
  const auto aus = [](Buehne&, ButtonBase& k) { k.SetIsEnabled(false); };
  // The cast holds only for rows with Umschalter set, because the loop creates a ToggleButton for
  // those and a plain Button for the rest.
  const auto an = [](Buehne&, ButtonBase& k) { static_cast<ToggleButton&>(k).SetIsChecked(true); };
  const Fall faelle[] = {
      {"normal", false, false, [](Buehne&, ButtonBase&) {}, nullptr, &Farben::Rand, &Farben::RandUnten,
       &Farben::TextPrimaer},
      {"darueber", false, false, ueber, &Farben::FlaecheUeber, &ThemeFarben::RandUeber, &Farben::RandUnten,
       &Farben::TextPrimaer},
      {"gedrueckt", false, false, druck, &Farben::FlaecheGedrueckt, &Farben::Rand, &Farben::Rand,
       &Farben::TextSekundaer},
      {"gesperrt", false, false, aus, &Farben::FlaecheAus, &Farben::Rand, &Farben::Rand, &Farben::TextAus},
      {"an", false, true, an, &Farben::Akzent, &Farben::AkzentRand, &Farben::AkzentRandUnten,
       &Farben::TextAufAkzent},
      {"an und gesperrt", false, true,
       [](Buehne&, ButtonBase& k) {
         static_cast<ToggleButton&>(k).SetIsChecked(true);
         k.SetIsEnabled(false);
       },
       &Farben::AkzentAus, &Farben::AkzentRand, &Farben::AkzentRand, &Farben::TextAufAkzentAus},
      {"unbestimmt", false, true,
       [](Buehne&, ButtonBase& k) { static_cast<ToggleButton&>(k).SetIsChecked(std::nullopt); }, nullptr,
       &Farben::Rand, &Farben::RandUnten, &Farben::TextPrimaer},
      {"Akzent", true, false, [](Buehne&, ButtonBase&) {}, nullptr, &Farben::AkzentRand,
       &Farben::AkzentRandUnten, &Farben::TextAufAkzent},
      {"Akzent darueber", true, false, ueber, &Farben::AkzentUeber, &Farben::AkzentRand,
       &Farben::AkzentRandUnten, &Farben::TextAufAkzent},
      {"Akzent gedrueckt", true, false, druck, &Farben::AkzentGedrueckt, &Farben::AkzentRand,
       &Farben::AkzentRand, &Farben::TextAufAkzent},
  };
  for (const auto& f : faelle) {
    // A new stage for each row keeps pointer position, pressed button and running transitions from
    // leaking into the next case.
    Buehne b;
    const ControlTemplateRef& vorlage =
        f.Akzent ? KlarVorlagen::AkzentVorlage() : KlarVorlagen::SchaltflaecheVorlage();
    Ref<ButtonBase> knopf = f.Umschalter ? Ref<ButtonBase>(Knopf(b, vorlage, Neu<ToggleButton>()))
                                         : Ref<ButtonBase>(Knopf(b, vorlage, Neu<Button>()));
    f.Stelle(b, *knopf);
    // The surface glides to its colour, so it can be compared only after the run has ended. Rand
    // and text need no waiting but are checked at the same point.
    b.Auslaufen();
    auto flaeche = knopf->GetTemplateChild<Border>("PART_Flaeche");
    auto rand = knopf->GetTemplateChild<KlarRand>("PART_Rand");
    auto inhalt = knopf->GetTemplateChild<ContentPresenter>("PART_Inhalt");
    ASSERT_TRUE(flaeche && rand && inhalt) << f.Name;
    // Accent buttons at rest also fall under the nullptr case: the accent template shows the
    // background set by Knopf, B3FFFFFF, and does not force an accent colour on it.
    EXPECT_EQ(FarbeVon(flaeche->Background()), f.Flaeche ? Soll(*f.Flaeche) : FarbeVon(knopf->Background()))
        << f.Name;
    EXPECT_EQ(FarbeVon(rand->Rand()), Soll(*f.Rand)) << f.Name;
    // Pressed and locked rows expect the same key for Unten as for Rand, so the darker or lighter
    // lower line disappears in these states. An indeterminate toggle counts as a resting button
    // and keeps RandUnten.
    EXPECT_EQ(FarbeVon(rand->Unten()), Soll(*f.Unten)) << f.Name;
    EXPECT_EQ(FarbeVon(TextElement::GetForeground(*inhalt)), Soll(*f.Text)) << f.Name;
    EXPECT_EQ(rand->Dicke(), 1) << f.Name;
  }
}

TEST(Knopfflaeche, FlaecheGleitet83msRandWechseltSofort) {
  Buehne b;
  auto knopf = Knopf(b, KlarVorlagen::SchaltflaecheVorlage(), Neu<Button>());
  auto flaeche = knopf->GetTemplateChild<Border>("PART_Flaeche");
  auto rand = knopf->GetTemplateChild<KlarRand>("PART_Rand");
  const auto ruhe = FarbeVon(knopf->Background());
  // Ein eigener Hover-Rand in anderer Farbe als der Rand: er wird auch die untere Linie.
  knopf->Resources().Setze(&ThemeFarben::RandUeber, Klar::Pinsel(0xFF123456));
  // No time passes between the move and the next two checks, so both lines must follow the pointer
  // at once, without a frame. The hover row of the table above keeps RandUnten; here the
  // overridden key reaches the lower line as well.
  b.B.Beweg(50, 20);
  EXPECT_EQ(FarbeVon(rand->Rand()), Color::FromArgb(0xFF, 0x12, 0x34, 0x56));
  EXPECT_EQ(FarbeVon(rand->Unten()), Color::FromArgb(0xFF, 0x12, 0x34, 0x56));
  b.Vergehe(1);  // das erste Bild beginnt den Lauf
  b.Vergehe(40);
  // After 40 of 83 ms the colour must lie strictly between start and target. A jump would already
  // equal the target, and a run that had not begun would still equal the resting colour.
  const auto mitte = FarbeVon(flaeche->Background());
  EXPECT_NE(mitte, ruhe);
  EXPECT_NE(mitte, Soll(Farben::FlaecheUeber));
  // 40 and 50 ms add up to 90, just past the 83 ms, so the target must now be met exactly.
  b.Vergehe(50);
  EXPECT_EQ(FarbeVon(flaeche->Background()), Soll(Farben::FlaecheUeber));
}

// The frame lies 3 outside the button, so its radius is the button's plus 3, and the inner line
// subtracts the frame's thickness of 2. Radius 4 gives 7 and 5, radius 0 gives 3 and 1.
TEST(Fokusrahmen, RadienAusserhalbDerGrenzen) {
  struct Fall {
    double Radius, Aussen, Innen;
  };
  for (const auto& f : {Fall{4, 7, 5}, Fall{0, 3, 1}}) {
    Buehne b;
    auto knopf = Knopf(b, KlarVorlagen::SchaltflaecheVorlage(), Neu<Button>());
    // Set after the template was built, so the check also shows that the frame's radii follow a
    // later change of the button's corners.
    knopf->SetCornerRadius(ui::CornerRadius{f.Radius, f.Radius, f.Radius, f.Radius});
    auto fokus = knopf->GetTemplateChild<Border>("PART_Fokus");
    ASSERT_TRUE(fokus);
    EXPECT_EQ(fokus->CornerRadius(), (ui::CornerRadius{f.Aussen, f.Aussen, f.Aussen, f.Aussen}));
    EXPECT_EQ(fokus->Margin(), (Thickness{-3, -3, -3, -3}));
    EXPECT_EQ(fokus->BorderThickness(), (Thickness{2, 2, 2, 2}));
    EXPECT_EQ(fokus->Visibility(), Visibility::Hidden);
    auto innen = std::static_pointer_cast<Border>(fokus->Child());
    EXPECT_EQ(innen->CornerRadius(), (ui::CornerRadius{f.Innen, f.Innen, f.Innen, f.Innen}));
    EXPECT_EQ(innen->BorderThickness(), (Thickness{1, 1, 1, 1}));
  }
  // The sum is cut off at 0 for each corner on its own: 1 and 2 minus 2.5 become 0, while 3 and 4
  // give 0.5 and 1.5.
  EXPECT_EQ(KlarVorlagen::Plus(ui::CornerRadius{1, 2, 3, 4}, -2.5), (ui::CornerRadius{0, 0, 0.5, 1.5}));
}

TEST(Nachschlagen, MassMitVorgabeUndGrenze) {
  // There is no stage in this test, so the standard theme is set here by hand and has to be taken
  // back at the end, or it would carry over into later tests.
  Klar::SetzeAlsStandard();
  struct Fall {
    std::optional<double> Wert;
    double Mass, OderNull;
  };
  // The two lookups differ on unusable values: for NaN, -1 and infinity Mass returns 2 while
  // MassOderNull returns 0. Both cut 5000 down to 1000, and both give 2 if the element holds
  // nothing of its own.
  const Fall faelle[] = {{std::nullopt, 2, 2}, {kNaN, 2, 0},     {-1, 2, 0},
                         {5000, 1000, 1000},   {INFINITY, 2, 0}, {7, 7, 7}};
  for (const auto& f : faelle) {
    auto e = Neu<Control>();
    if (f.Wert)
      e->Resources().Setze(&ThemeMasse::FokusDicke, *f.Wert);
    // The -99 appears only in the failure message, as a label for the row without a value.
    EXPECT_EQ(KlarVorlagen::Mass(*e, ThemeMasse::FokusDicke, 2), f.Mass) << (f.Wert ? *f.Wert : -99);
    EXPECT_EQ(KlarVorlagen::MassOderNull(*e, ThemeMasse::FokusDicke, 2), f.OderNull)
        << (f.Wert ? *f.Wert : -99);
  }
  auto ohne = Neu<Control>();
  EXPECT_EQ(KlarVorlagen::Pinsel(*ohne, ThemeFarben::GriffRand), nullptr);
  // The default is 9 and the result 2, which proves that the theme's value goes before the
  // default. With a default of 2, as in the loop, the two could not be told apart.
  EXPECT_EQ(KlarVorlagen::Mass(*ohne, ThemeMasse::FokusDicke, 9), 2);  // aus Klar::Hell
  Theme::SetzeStandardLieferant(nullptr);
}

TEST(Auswahl, HakenStrichUndPunkt) {
  struct Fall {
    std::optional<bool> Geprueft;
    GlyphenForm Form;
    bool Rand;
  };
  for (const auto& f : {Fall{true, GlyphenForm::Haken, false}, Fall{false, GlyphenForm::Keine, true},
                        Fall{std::nullopt, GlyphenForm::Strich, false}}) {
    Buehne b;
    auto k = Knopf(b, KlarVorlagen::CheckBoxVorlage(), Neu<CheckBox>(), 120, 32);
    k->SetIsChecked(f.Geprueft);
    b.Auslaufen();
    auto kaestchen = k->GetTemplateChild<Border>("PART_Kaestchen");
    ASSERT_TRUE(kaestchen);
    EXPECT_EQ(kaestchen->Width(), 20);
    // The border belongs to the unchecked box alone. Checked and indeterminate boxes are filled
    // with the accent and have no border brush, so f.Rand also picks the expected fill in the next
    // check.
    EXPECT_EQ(kaestchen->BorderBrush() != nullptr, f.Rand);
    EXPECT_EQ(FarbeVon(kaestchen->Background()), f.Rand ? Soll(Farben::AltFlaeche) : Soll(Farben::Akzent));
    auto feld = kaestchen->VisualParent();
    // The glyph is not inside the box but next to it: both share a parent, the box as child 0 and
    // the glyph as child 1. The radio button's dot is found the same way.
    ASSERT_EQ(feld->KinderAnzahl(), 2);
    auto glyphe = std::dynamic_pointer_cast<KlarGlyphe>(feld->GetVisualChild(1));
    ASSERT_TRUE(glyphe);
    EXPECT_EQ(glyphe->Form(), f.Form);
  }
  // Der Punkt: 12, beim Schweben 14, gedrückt 10; nicht gewählt zugeklappt.
  Buehne b;
  auto r = Knopf(b, KlarVorlagen::RadioButtonVorlage(), Neu<RadioButton>(), 120, 32);
  auto kaestchen = r->GetTemplateChild<Border>("PART_Kaestchen");
  auto punkt = std::static_pointer_cast<Border>(kaestchen->VisualParent()->GetVisualChild(1));
  EXPECT_EQ(punkt->Visibility(), Visibility::Collapsed);
  r->SetIsChecked(true);
  EXPECT_EQ(punkt->Visibility(), Visibility::Visible);
  EXPECT_EQ(punkt->Width(), 12);
  // The control starts at 10, 10 and is 32 high, so 20, 26 lies on its vertical middle, near the
  // left edge. The size of the dot is checked without a frame in between and therefore has to
  // jump.
  b.B.Beweg(20, 26);
  EXPECT_EQ(punkt->Width(), 14);
  // The radius is half the width, 14 / 2 = 7, so the dot stays round when its size changes.
  EXPECT_EQ(punkt->CornerRadius(), (ui::CornerRadius{7, 7, 7, 7}));
  b.B.Drueck(20, 26);
  EXPECT_EQ(punkt->Height(), 10);
}

TEST(Leiste, RuheSchwebenUndGesperrt) {
  Buehne b;
  auto leiste = Neu<ScrollBar>();
  leiste->SetTemplate(KlarVorlagen::ScrollBarVorlage());
  leiste->SetMaximum(100);
  leiste->SetViewportSize(10);
  // Only the length of 200 is given. The thickness of 12 has to come from the template, and the
  // root leaves its length open as NaN.
  b.B.Lege(leiste, 10, 10, kNaN, 200);
  b.Vergehe(1);
  auto wurzel = std::static_pointer_cast<Border>(leiste->GetVisualChild(0));
  auto griff = leiste->Bahnteil()->Thumb();
  auto zurueck = leiste->GetTemplateChild<RepeatButton>("PART_ZeileZurueck");
  auto vor = leiste->GetTemplateChild<RepeatButton>("PART_ZeileVor");
  ASSERT_TRUE(wurzel && griff && zurueck && vor);
  EXPECT_EQ(wurzel->Width(), 12);
  EXPECT_TRUE(std::isnan(wurzel->Height()));
  EXPECT_EQ(wurzel->Background(), nullptr);
  // A margin of 3 on both sides leaves 12 - 6 = 6 for the thumb; under the pointer the margin
  // falls to 2 and the thumb grows to 8.
  EXPECT_EQ(griff->Margin(), (Thickness{3, 0, 3, 0}));
  EXPECT_EQ(zurueck->Visibility(), Visibility::Hidden);
  EXPECT_EQ(vor->Visibility(), Visibility::Hidden);
  EXPECT_EQ(zurueck->Height(), 12);
  auto pfeilVor = std::dynamic_pointer_cast<KlarGlyphe>(vor->Content());
  auto pfeilZurueck = std::dynamic_pointer_cast<KlarGlyphe>(zurueck->Content());
  ASSERT_TRUE(pfeilVor && pfeilZurueck);
  EXPECT_EQ(pfeilVor->Form(), GlyphenForm::PfeilUnten);
  EXPECT_EQ(pfeilZurueck->Form(), GlyphenForm::PfeilOben);

  // The bar covers x 10 to 22, so 16 is its middle. Thumb margin and arrows change at once,
  // whereas the background glides over and is checked at 40 and 90 ms.
  b.B.Beweg(16, 100);
  EXPECT_EQ(griff->Margin(), (Thickness{2, 0, 2, 0}));
  EXPECT_EQ(vor->Visibility(), Visibility::Visible);
  b.Vergehe(1);
  b.Vergehe(40);
  EXPECT_NE(FarbeVon(wurzel->Background()), Soll(Farben::LeisteFlaeche));
  b.Vergehe(50);
  EXPECT_EQ(FarbeVon(wurzel->Background()), Soll(Farben::LeisteFlaeche));

  // The pointer still rests on the bar, so being locked must win over hovering: thumb and both
  // arrows disappear.
  leiste->SetIsEnabled(false);
  EXPECT_EQ(griff->Visibility(), Visibility::Hidden);
  EXPECT_EQ(vor->Visibility(), Visibility::Hidden);
  EXPECT_EQ(zurueck->Visibility(), Visibility::Hidden);

  leiste->SetIsEnabled(true);
  // Turning the bar swaps the fixed side: the height becomes 12 and the width open. The arrow
  // objects fetched earlier are checked again, so the existing glyphs have to change their form.
  leiste->SetOrientation(Orientation::Horizontal);
  EXPECT_EQ(pfeilVor->Form(), GlyphenForm::PfeilRechts);
  EXPECT_EQ(wurzel->Height(), 12);
  EXPECT_TRUE(std::isnan(wurzel->Width()));
  // Ein Griff dicker als die Leiste: kein negativer Rand.
  leiste->Resources().Setze(&ThemeMasse::Griffdicke, 20.0);
  // Both thicknesses are set, so the result does not depend on whether the pointer counts as being
  // over the bar. The margin would be (12 - 20) / 2 = -4 and is held at 0.
  leiste->Resources().Setze(&ThemeMasse::GriffdickeUeber, 20.0);
  EXPECT_EQ(griff->Margin(), (Thickness{0, 0, 0, 0}));
}

TEST(DuenneTeile, TeileckenUndLeistenflaeche) {
  Klar::SetzeAlsStandard();
  struct Ecken {
    std::optional<double> Abstand;
    ui::CornerRadius Links, Rechts;
  };
  for (const auto& f : {Ecken{std::nullopt, {4, 0, 0, 4}, {0, 4, 4, 0}}, Ecken{2, {6, 4, 4, 6}, {4, 6, 6, 4}},
                        Ecken{kNaN, {6, 0, 0, 6}, {0, 6, 6, 0}}}) {
    auto c = Neu<Control>();
    // The corners are 6 once a gap is set, so that an inner corner of 4 can be told from the
    // control's own radius. With gap 2 the outer corners stay 6 and the inner ones become 4;
    // without a usable gap the halves meet and the inner corners are 0.
    c->SetCornerRadius(f.Abstand ? ui::CornerRadius{6, 6, 6, 6} : ui::CornerRadius{4, 4, 4, 4});
    if (f.Abstand)
      c->Resources().Setze(&ThemeMasse::KlappknopfTrennerAbstand, *f.Abstand);
    EXPECT_EQ(KlarVorlagen::Teilecken(*c, true), f.Links);
    EXPECT_EQ(KlarVorlagen::Teilecken(*c, false), f.Rechts);
  }
  auto t = Neu<ToggleButton>();
  EXPECT_EQ(KlarVorlagen::Leistenflaeche(*t), nullptr);
  t->SetIsChecked(true);
  EXPECT_EQ(FarbeVon(KlarVorlagen::Leistenflaeche(*t)), Soll(Farben::FlaecheGedrueckt));
  // The button is still checked here, so being locked outweighs being checked and the surface goes
  // away.
  t->SetIsEnabled(false);
  EXPECT_EQ(KlarVorlagen::Leistenflaeche(*t), nullptr);
  Theme::SetzeStandardLieferant(nullptr);
}

// Does not go through Knopf, since that sets template, background, border and corners directly on
// the control. Here the values have to come from the style alone, and NaN for both sides leaves
// the size to the control.
TEST(Auswahlstil, SetterInReihenfolge) {
  auto stil = KlarVorlagen::Auswahlstil(&CheckBox::KlassenTyp(), KlarVorlagen::CheckBoxVorlage(),
                                        ThemeMasse::KaestchenRadius);
  Buehne b;
  auto k = Neu<CheckBox>();
  k->SetStyle(stil);
  b.B.Lege(k, 10, 10, kNaN, kNaN);
  b.Vergehe(1);
  EXPECT_EQ(k->Template(), KlarVorlagen::CheckBoxVorlage());
  EXPECT_EQ(k->Padding(), (Thickness{8, 0, 0, 0}));
  EXPECT_EQ(k->CornerRadius(), (ui::CornerRadius{4, 4, 4, 4}));
  EXPECT_EQ(k->GetValue(FrameworkElement::MinHeightProperty), 32);
  EXPECT_EQ(k->HorizontalAlignment(), HorizontalAlignment::Left);
  EXPECT_EQ(FarbeVon(TextElement::GetForeground(*k)), Soll(Farben::TextPrimaer));
}

}  // namespace
}  // namespace velmor::ui::test

namespace velmor::ui::test {
namespace {

TEST(Inhaltsvorlagen, ExpanderZeigtDasZeichenDesThemasGruppenrahmenDenKopf) {
  Buehne b;
  // Die eingebaute Vorlage lokal statt der Karte des Themas.
  auto e = Neu<Expander>();
  e->SetTemplate(
      ControlTemplate::Fuer<Expander>([](Expander&, VorlagenKontext& k) { return Expander::Aufbau(&k); }));
  e->SetHeader(Neu<Border>());
  b.B.Lege(e, 10, 10, 200, 100);
  b.Vergehe(1);
  auto pfeil = e->GetTemplateChild<KlarGlyphe>("PART_Pfeil");
  ASSERT_TRUE(pfeil);
  // The expected form comes from Expander::Zeichen itself, for the same direction and state. The
  // test thus pins that the arrow follows the expander and does not fix which glyph that is.
  EXPECT_EQ(pfeil->Form(), Expander::Zeichen(ExpandDirection::Down, false));
  e->SetIsExpanded(true);
  EXPECT_EQ(pfeil->Form(), Expander::Zeichen(ExpandDirection::Down, true));
  EXPECT_NE(pfeil->Fuellung(), nullptr);
  auto g = Neu<GroupBox>();
  g->SetTemplate(
      ControlTemplate::Fuer<GroupBox>([](GroupBox&, VorlagenKontext& k) { return GroupBox::Aufbau(&k); }));
  // Placed at y 120, below the expander that ends at 110, so the two do not overlap.
  b.B.Lege(g, 10, 120, 200, 100);
  b.Vergehe(1);
  EXPECT_EQ(g->KinderAnzahl(), 1);
}

}  // namespace
}  // namespace velmor::ui::test

namespace velmor::ui::test {
namespace {

TEST(Inhaltsvorlagen, BaumzeileZeigtDenPfeilDesThemas) {
  Textanzeige::TrageEin();
  Buehne b;
  auto kinder = Neu<ObservableCollection>(std::vector<ObjektRef>{Neu<Zeichenkette>("b")});
  auto wurzeln = Neu<ObservableCollection>(std::vector<ObjektRef>{Neu<Zeichenkette>("a")});
  auto t = Neu<TreeView>();
  // The text of a node decides about its children: "a" returns the list, "b" returns nullptr and
  // is therefore a leaf.
  t->SetBaum(std::make_shared<Baumdaten<Zeichenkette>>(
      [kinder](Zeichenkette& z) -> ListeRef { return z.Text() == "a" ? kinder : nullptr; }));
  t->SetItemsSource(wurzeln);
  b.B.Lege(t, 10, 10, 200, 100);
  b.Vergehe(1);
  // Fetches the row anew on each call, because expanding changes which rows the generator holds.
  // If the row, its part or the glyph is missing, the result is null, which the assertions catch
  // before a form is read.
  const auto pfeil = [&](std::int32_t zeile) -> Ref<KlarGlyphe> {
    auto item = std::dynamic_pointer_cast<TreeViewItem>(t->Generator().ContainerFromIndex(zeile));
    auto teil = item ? item->GetTemplateChild<Border>("PART_Aufklapper") : nullptr;
    return teil ? std::dynamic_pointer_cast<KlarGlyphe>(teil->Child()) : nullptr;
  };
  ASSERT_TRUE(pfeil(0));
  EXPECT_EQ(pfeil(0)->Form(), GlyphenForm::PfeilRechts);
  EXPECT_NE(pfeil(0)->Fuellung(), nullptr);
  t->SetzeAufgeklappt(wurzeln->Item(0), true);
  // Row 1 appears only through the expansion and needs this layout step before its container can
  // be fetched.
  b.Vergehe(1);
  ASSERT_TRUE(pfeil(1));
  EXPECT_EQ(pfeil(0)->Form(), GlyphenForm::PfeilUnten);
  // Ein Blatt behält den Platz des Pfeils, zeigt ihn aber nicht.
  EXPECT_EQ(pfeil(1)->Visibility(), Visibility::Hidden);
  // Eine gewählte Baumzeile liegt auf der Fläche gewählter Listenzeilen.
  t->Auswahl().Klicke(1, ModifierKeys::None);
  b.Auslaufen();
  auto item = std::dynamic_pointer_cast<TreeViewItem>(t->Generator().ContainerFromIndex(1));
  ASSERT_TRUE(item);
  auto flaeche = item->GetTemplateChild<Border>("PART_Flaeche");
  ASSERT_TRUE(flaeche);
  EXPECT_EQ(FarbeVon(flaeche->Background()), Soll(ThemeFarben::ZeileGewaehlt));
  // Pfeil in der Nebentextfarbe, Einrückung und Abstand aus dem Thema.
  EXPECT_EQ(FarbeVon(pfeil(0)->Fuellung()), Soll(Klar::Farben::TextSekundaer));
  double einzug = 0;
  Thickness abstand;
  ASSERT_TRUE(Klar::Hell()->Resources().TryGet(&ThemeMasse::Einrueckung, einzug));
  ASSERT_TRUE(Klar::Hell()->Resources().TryGet(&ThemeMasse::BaumAbstand, abstand));
  EXPECT_EQ(t->Einrueckung(), einzug);
  EXPECT_EQ(item->Padding(), abstand);
}

// Auf einer Auswahl in genau der Akzentfarbe bekommt das Kästchen einer Baumzeile einen Ring in der
// Textfarbe der Auswahl, dessen negativer Rand den Platz der Zeile gleich lässt.
TEST(Inhaltsvorlagen, KaestchenringDerBaumzeileNachAkzent) {
  Textanzeige::TrageEin();
  PinselRef akzent;
  ASSERT_TRUE(Klar::Hell()->Resources().TryGet(&Klar::Farben::Akzent, akzent));
  const Color farbe = *FarbeVon(akzent);
  struct Fall {
    const char* Name;
    PinselRef Gewaehlt;  // "Theme.ZeileGewaehlt" der Ansicht
    bool Waehle, Aus, Ring;
  };
  // Both stops carry the accent, so the gradient looks the same as the solid colour. It still must
  // not produce a ring: the comparison applies to solid brushes only.
  const graphics::GradientStop stopps[] = {{0, farbe}, {1, farbe}};
  auto verlauf = Neu<graphics::LinearGradientBrush>(stopps, graphics::Point{0, 0}, graphics::Point{1, 0});
  const Fall faelle[] = {
      {"gleich", Neu<graphics::SolidColorBrush>(farbe), true, false, true},
      {"anders", Neu<graphics::SolidColorBrush>(Color{255, 1, 2, 3}), true, false, false},
      {"kein Vollton", verlauf, true, false, false},
      {"nicht gewaehlt", Neu<graphics::SolidColorBrush>(farbe), false, false, false},
      {"gesperrt", Neu<graphics::SolidColorBrush>(farbe), true, true, false},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Name);
    Buehne b;
    auto wurzeln = Neu<ObservableCollection>(std::vector<ObjektRef>{Neu<Zeichenkette>("a")});
    auto t = Neu<TreeView>();
    // Set on the tree before it has any rows, so the row is built with the selection colour of the
    // case.
    t->Resources().Setze(&ThemeFarben::ZeileGewaehlt, f.Gewaehlt);
    t->SetBaum(std::make_shared<Baumdaten<Zeichenkette>>([](Zeichenkette&) -> ListeRef { return nullptr; }));
    t->SetItemsSource(wurzeln);
    b.B.Lege(t, 10, 10, 200, 100);
    b.Vergehe(1);
    auto item = std::dynamic_pointer_cast<TreeViewItem>(t->Generator().ContainerFromIndex(0));
    ASSERT_TRUE(item);
    if (f.Waehle)
      t->Auswahl().Klicke(0, ModifierKeys::None);
    if (f.Aus)
      item->SetIsEnabled(false);
    b.Auslaufen();
    auto ring = item->GetTemplateChild<Border>("PART_Kaestchen");
    ASSERT_TRUE(ring);
    EXPECT_EQ(KlarListen::AufAkzent(*item), f.Ring);
    EXPECT_EQ(ring->BorderThickness(), (f.Ring ? Thickness{1, 1, 1, 1} : Thickness{0, 0, 0, 0}));
    EXPECT_EQ(ring->CornerRadius(), (f.Ring ? CornerRadius{5, 5, 5, 5} : CornerRadius{0, 0, 0, 0}));
    // The ring adds 1 on each side and the margin takes it back. Across, -1 + 1 + 1 + 3 gives 4,
    // the same as the plain margin of 4 without a ring; vertically, 2 of border and -2 of margin
    // cancel out.
    EXPECT_EQ(ring->Margin(), (f.Ring ? Thickness{-1, -1, 3, -1} : Thickness{0, 0, 4, 0}));
    EXPECT_EQ(FarbeVon(ring->BorderBrush()), f.Ring ? Soll(ThemeFarben::ZeileGewaehltText) : std::nullopt);
  }
}

}  // namespace
}  // namespace velmor::ui::test

namespace velmor::ui::test {
namespace {

TEST(Datumsteile, RadiusAbstandUndFlaechen) {
  Klar::SetzeAlsStandard();
  struct Radius {
    std::optional<CornerRadius> Wert;
    CornerRadius Soll;
  };
  // A single negative or NaN corner discards the whole value, and all four corners fall back to 8.
  // A corner that is merely too large is cut to 1000 and the others are kept.
  for (const auto& f :
       {Radius{std::nullopt, {8, 8, 8, 8}}, Radius{CornerRadius{2, 3, 4, 5}, {2, 3, 4, 5}},
        Radius{CornerRadius{2, -1, 4, 5}, {8, 8, 8, 8}}, Radius{CornerRadius{kNaN, 0, 0, 0}, {8, 8, 8, 8}},
        Radius{CornerRadius{5000, 0, 0, 0}, {1000, 0, 0, 0}}}) {
    auto c = Neu<Control>();
    if (f.Wert)
      c->Resources().Setze(&ThemeMasse::DatumsklappeRadius, *f.Wert);
    EXPECT_EQ(KlarVorlagen::DatumRadius(*c), f.Soll);
  }
  struct Abstand {
    std::optional<Thickness> Feld;
    bool Fehler;
    Thickness Soll;
  };
  // Unlike the radius, each side is repaired on its own: -1 and NaN become 0 and 5000 becomes
  // 1000. The right side then gains 32, hence 1032, and a validation error adds another 22, from
  // 38 to 60.
  for (const auto& f :
       {Abstand{std::nullopt, false, {10, 5, 38, 6}}, Abstand{std::nullopt, true, {10, 5, 60, 6}},
        Abstand{Thickness{-1, kNaN, 5000, 2}, false, {0, 0, 1032, 2}}}) {
    auto c = Neu<Control>();
    if (f.Feld)
      c->Resources().Setze(&ThemeMasse::FeldAbstand, *f.Feld);
    if (f.Fehler)
      Validation::Setze(c.get(), std::string("falsch"));
    EXPECT_EQ(KlarVorlagen::DatumFeldAbstand(*c), f.Soll);
  }
  // Addresses are compared, so the choice of key is tested and not its colour. The numbers 0 and
  // 10 both lead to the blue key.
  EXPECT_EQ(&KlarVorlagen::Kopfband(7), &ThemeFarben::DialogKopfbandGelb);
  EXPECT_EQ(&KlarVorlagen::Kopfband(0), &ThemeFarben::DialogKopfbandBlau);
  EXPECT_EQ(&KlarVorlagen::Kopfband(10), &ThemeFarben::DialogKopfbandBlau);
  Theme::SetzeStandardLieferant(nullptr);

  // Die Klappflächen in einer Vorlage: unten 2, solange das Thema Schatten will.
  Buehne b;
  auto knopf = Neu<Button>();
  // The template function fills these two when it builds the tree, so they are empty until the
  // button has been laid out.
  Ref<Border> datum, vorschlag;
  knopf->SetTemplate(ControlTemplate::Fuer<Button>([&](Button&, VorlagenKontext& k) -> Ref<FrameworkElement> {
    auto g = Neu<Grid>();
    datum = KlarVorlagen::DatumKlappenflaeche(k);
    vorschlag = KlarVorlagen::Vorschlagsflaeche(k);
    g->FuegeHinzu(datum);
    g->FuegeHinzu(vorschlag);
    return g;
  }));
  b.B.Lege(knopf, 0, 0, 100, 100);
  b.Vergehe(1);
  ASSERT_TRUE(datum && vorschlag);
  EXPECT_EQ(datum->BorderThickness(), (Thickness{1, 1, 1, 2}));
  EXPECT_EQ(datum->CornerRadius(), (CornerRadius{8, 8, 8, 8}));
  EXPECT_EQ(FarbeVon(datum->Background()), Soll(ThemeFarben::DatumsklappeFlaeche));
  EXPECT_EQ(vorschlag->Padding(), (Thickness{0, 2, 0, 2}));
  // The key concerns the date surface alone: its bottom line drops from 2 to 1 at once, without a
  // frame, while the suggestion surface keeps its 2.
  knopf->Resources().Setze(&ThemeMasse::DatumsklappeSchatten, false);
  EXPECT_EQ(datum->BorderThickness(), (Thickness{1, 1, 1, 1}));
  EXPECT_EQ(vorschlag->BorderThickness(), (Thickness{1, 1, 1, 2}));

  // Die Textfläche nur beim Schweben und Drücken.
  EXPECT_EQ(KlarVorlagen::Textflaeche(*knopf), nullptr);
  b.B.Beweg(50, 50);
  auto farbe = FarbeVon(KlarVorlagen::Textflaeche(*knopf));
  ASSERT_TRUE(farbe);
  // The tint is told apart by its opacity, 20 of 255 under the pointer and 31 when pressed.
  EXPECT_EQ(farbe->A, 20);
  b.B.Drueck(50, 50);
  EXPECT_EQ(FarbeVon(KlarVorlagen::Textflaeche(*knopf))->A, 31);
  const graphics::GradientStop stopps[] = {{0, Color{255, 0, 0, 0}}};
  // The button is still pressed, so the null result below comes from the brush: an accent that is
  // a gradient offers no single colour to tint with.
  knopf->Resources().Setze(&Farben::Akzent, std::make_shared<graphics::LinearGradientBrush>(
                                                stopps, graphics::Point{0, 0}, graphics::Point{1, 1}));
  EXPECT_EQ(KlarVorlagen::Textflaeche(*knopf), nullptr);
}

}  // namespace
}  // namespace velmor::ui::test

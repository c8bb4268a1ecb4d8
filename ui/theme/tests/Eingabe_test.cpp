// Die Eingabefelder unter dem Thema mit echten Textfeldern, Schiebereglern, Fortschrittsbalken und
// Schaltern im Testfenster, Zeiger und Fokus über dessen Eingabeverwaltung und Zeit auf seiner
// lenkbaren Uhr: Zustände gegen gebundene Pinsel und Masse, das Gleiten des Schalterknopfs,
// ungültige Masse.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "base/Uhr.h"
#include "ui/controls/basic/NumberBox.h"
#include "ui/controls/basic/NumericUpDown.h"
#include "ui/controls/basic/ProgressBar.h"
#include "ui/controls/basic/RepeatButton.h"
#include "ui/controls/basic/Slider.h"
#include "ui/controls/basic/Thumb.h"
#include "ui/controls/basic/ToggleSwitch.h"
#include "ui/controls/basic/Track.h"
#include "ui/controls/basic/tests/Baukasten.h"
#include "ui/controls/colour/ColorSlider.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/controls/text/TextBox.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/Border.h"
#include "ui/core/ContentPresenter.h"
#include "ui/core/LenkbareUhr.h"
#include "ui/core/Validation.h"
#include "ui/layout/DockPanel.h"
#include "ui/layout/Grid.h"
#include "ui/layout/Panel.h"
#include "ui/layout/ScrollViewer.h"
#include "ui/theme/Klar.h"
#include "ui/theme/KlarEingabe.h"
#include "ui/theme/KlarGlyphe.h"
#include "ui/theme/KlarRand.h"
#include "ui/theme/tests/Themenbuehne.h"

namespace velmor::ui::test {
namespace {

// Theme styles for text fields, sliders, progress bars, number fields and switches are exercised
// on real controls and compared with the brushes, sizes and templates the theme should bind to
// them. A test builds a Buehne, sets theme sizes in the control's own resources where a case asks
// for it, and places the control. It then lets the stage's time pass so that the template exists,
// fetches template parts by name and reads their properties. Most case tables build a fresh stage
// in each pass, so that no pointer, focus or transition state carries over. Pointer steps use
// window coordinates, while clicks on the arrow buttons are raised directly as events.
TEST(Eingabestile, TragenVorlagenFuerJedeTextBoxUndDenSchalter) {
  Buehne b;
  auto balken = b.B.Lege(Neu<ProgressBar>(), 10, 160, 200, 8);
  auto feld = b.B.Lege(Neu<TextBox>(), 10, 10, 200, 32);
  auto schalter = b.B.Lege(Neu<ToggleSwitch>(), 10, 60, 200, 32);
  auto regler = b.B.Lege(Neu<Slider>(), 10, 110, 200, 40);
  b.Vergehe(1);
  EXPECT_EQ(feld->Template(), KlarEingabe::FeldVorlage());
  EXPECT_EQ(schalter->Template(), KlarEingabe::KippschalterVorlage());
  EXPECT_EQ(regler->Template(), KlarEingabe::ReglerVorlage());
  EXPECT_EQ(balken->Template(), KlarEingabe::BalkenVorlage());
  EXPECT_EQ(feld->GetValue(FrameworkElement::MinHeightProperty), 32);
  EXPECT_EQ(feld->BorderThickness(), (Thickness{1, 1, 1, 1}));
  EXPECT_TRUE(Teil<ScrollViewer>(*feld, "PART_ContentHost"));
  EXPECT_EQ(schalter->HorizontalAlignment(), HorizontalAlignment::Left);
}

// Der Kanalregler erbt vom Schieberegler, nimmt aber nicht dessen Vorlage: seine eigene bringt die
// Farbbahn hinter dem Track.
TEST(Eingabestile, KanalreglerBehaeltSeineBahn) {
  // ColorSlider derives from Slider, so a style meant for the base class could reach it too. The
  // test therefore checks that the slider template is absent, and that both the colour strip and
  // the inherited track part are still found.
  Buehne b;
  auto regler = b.B.Lege(Neu<ColorSlider>(), 10, 10, 200, 40);
  b.Vergehe(1);
  EXPECT_NE(regler->Template(), KlarEingabe::ReglerVorlage());
  ASSERT_TRUE(regler->Farbbahnteil());
  EXPECT_TRUE(regler->Slider::Bahnteil());
}

// Die Zahlbox nimmt die Vorlage des Themas: Textfeld unter dem Feldstil und zwei Pfeilknöpfe, die
// Schritte gehen.
TEST(Eingabestile, Zahlfeld) {
  Buehne b;
  auto zahl = b.B.Lege(Neu<NumberBox>(), 10, 10, 200, 60);
  // The placement is set before the first time step, so the template is already asked for inline
  // buttons when its parts are looked up.
  zahl->SetSpinButtonPlacementMode(NumberBoxSpinButtonPlacementMode::Inline);
  b.Vergehe(1);
  EXPECT_EQ(zahl->Template(), KlarEingabe::ZahlfeldVorlage());
  auto text = Teil<TextBox>(*zahl, "PART_Text");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->Template(), KlarEingabe::FeldVorlage());
  auto hoch = Teil<RepeatButton>(*zahl, "PART_Hoch");
  ASSERT_TRUE(hoch);
  EXPECT_FALSE(hoch->GetValue(UIElement::FocusableProperty));
  EXPECT_TRUE(Teil<RepeatButton>(*zahl, "PART_Runter"));
  // The click is raised on the button itself, without pointer or layout coordinates. It tests the
  // path from the button through the value to the text: one step from 0 gives 1, and the inner
  // text box must show the same number.
  RoutedEventArgs klick(ButtonBase::ClickEvent);
  hoch->RaiseEvent(&klick);
  EXPECT_EQ(zahl->Value(), 1);
  EXPECT_EQ(text->Text(), "1");
}

// Das Zahlenfeld unter dem Thema: rechts der Knopf nach unten, links davon der nach oben, beide
// ohne Fokus und höchstens 32 breit (schmaler, wenn „Theme.FeldHoehe“ kleiner ist), die Pfeile
// gesperrt in „Klar.TextAus“; das Textfeld unter dem Feldstil, mindestens 32 breit. Die Knöpfe
// schalten den Wert, der Stil gibt die Feldhöhe als Mindesthöhe.
TEST(Eingabestile, ZahlenfeldMitPfeilknoepfen) {
  struct Fall {
    std::optional<double> FeldHoehe;  // am Zahlenfeld
    double Breite, Hoehe;
    bool Aus;
  };
  // The button width follows the smaller of field height and 32, while the minimum height follows
  // the field height alone: 24 gives 24 and 24, 48 gives 32 and 48. NaN counts as no value and
  // gives 32 and 32, like the case without an own size.
  for (const Fall& f : {Fall{{}, 32, 32, false}, Fall{24.0, 24, 24, false}, Fall{48.0, 32, 48, false},
                        Fall{kNaN, 32, 32, false}, Fall{{}, 32, 32, true}}) {
    // The -1 in the trace marks a case that sets no field height of its own; it is not a tested
    // size.
    SCOPED_TRACE(testing::Message() << f.FeldHoehe.value_or(-1) << (f.Aus ? " gesperrt" : ""));
    Buehne b;
    auto zahl = Neu<NumericUpDown>();
    if (f.FeldHoehe)
      zahl->Resources().Setze(&ThemeMasse::FeldHoehe, *f.FeldHoehe);
    // The maximum must leave room above 0, because the click further down expects the value 1.
    zahl->SetMaximum(10);
    // NaN leaves the height open, so the field is sized by its content and the minimum height from
    // the style, not by a fixed number.
    b.B.Lege(zahl, 10, 10, 200, kNaN);
    if (f.Aus)
      zahl->SetIsEnabled(false);
    b.Vergehe(1);
    EXPECT_EQ(zahl->Template(), KlarEingabe::ZahlenfeldVorlage());
    EXPECT_EQ(zahl->GetValue(FrameworkElement::MinHeightProperty), f.Hoehe);
    auto hoch = Teil<RepeatButton>(*zahl, "PART_Hoch");
    auto runter = Teil<RepeatButton>(*zahl, "PART_Runter");
    auto text = Teil<TextBox>(*zahl, "PART_Text");
    ASSERT_TRUE(hoch && runter && text);
    EXPECT_EQ(text->Template(), KlarEingabe::FeldVorlage());
    EXPECT_EQ(text->GetValue(FrameworkElement::MinWidthProperty), 32);
    const auto* wurzel = zahl->TemplateWurzel().get();
    ASSERT_EQ(wurzel->KinderAnzahl(), 3);
    // The children stand in the reverse of their order on screen: the first child is the button
    // furthest to the right, the last is the text box on the left. The position checks below
    // confirm this, so order and positions must be changed together.
    EXPECT_EQ(wurzel->GetVisualChild(0).get(), runter.get());
    EXPECT_EQ(wurzel->GetVisualChild(1).get(), hoch.get());
    EXPECT_EQ(wurzel->GetVisualChild(2).get(), text.get());
    for (const auto& [knopf, form] :
         {std::pair{hoch, GlyphenForm::PfeilOben}, std::pair{runter, GlyphenForm::PfeilUnten}}) {
      EXPECT_FALSE(knopf->GetValue(UIElement::FocusableProperty));
      EXPECT_EQ(knopf->Width(), f.Breite);
      // Only the left side has a margin, which puts a gap of 4 between the two buttons and between
      // the upward button and the text box.
      EXPECT_EQ(knopf->Margin(), (Thickness{4, 0, 0, 0}));
      auto glyphe = std::dynamic_pointer_cast<KlarGlyphe>(knopf->Content());
      ASSERT_TRUE(glyphe);
      EXPECT_EQ(glyphe->Form(), form);
      EXPECT_EQ(FarbeVon(glyphe->Fuellung()), Soll(f.Aus ? &Farben::TextAus : &Farben::TextSekundaer));
    }
    // Rechts steht der Knopf nach unten, links daneben der nach oben, davor das Textfeld.
    EXPECT_GT(runter->Lage().X, hoch->Lage().X);
    EXPECT_GT(hoch->Lage().X, text->Lage().X);
    // The step is checked only on enabled fields; the locked case ends with the arrow colours and
    // positions.
    if (!f.Aus) {
      RoutedEventArgs klick(ButtonBase::ClickEvent);
      hoch->RaiseEvent(&klick);
      EXPECT_EQ(zahl->Value(), 1);
      EXPECT_EQ(text->Text(), "1");
    }
  }
}

// Every case sets up one combination of focus, error, lock and line size, and then reads three
// layers of the template: area, border and focus line. The line has its own colour, visibility and
// height, because a hidden line still keeps a height and a brush.
TEST(Textfeld, ZustaendeGegenFlaecheRandUndFokuslinie) {
  struct Fall {
    const char* Name;
    bool Fokus, Fehler, Aus;
    std::optional<double> Linie;  // „Theme.FokuslinieDicke“ am Feld
    S Flaeche;                    // nullptr: der eigene Hintergrund
    S Rand, Unten, LinienFarbe;
    Visibility Sichtbar;
    double Hoehe;
  };
  // Das helle Thema hält für den Fokusrand einen leeren Pinsel: im Fokus trägt die Linie allein.
  const S r = &Farben::Rand, st = &Farben::RandStark, k = &Farben::Kritisch, a = &Farben::Akzent,
          ea = &Farben::EingabeAktiv;
  // An error outranks the accent colour and shows the line even without focus. Line sizes separate
  // height from visibility: 0 gives height 0 and hides the line, -3 and NaN fall back to height 2
  // but hide it as well, and 5000 is capped at 1000 and stays visible. A nullptr for the border
  // means the empty brush, unlike in the area column.
  const Fall faelle[] = {
      {"ruhig", false, false, false, {}, nullptr, r, st, a, Visibility::Hidden, 2},
      {"Fehler ohne Fokus", false, true, false, {}, nullptr, k, k, k, Visibility::Visible, 2},
      {"Fokus", true, false, false, {}, ea, nullptr, nullptr, a, Visibility::Visible, 2},
      {"Fokus mit Fehler", true, true, false, {}, ea, k, k, k, Visibility::Visible, 2},
      {"gesperrt", false, false, true, {}, &Farben::FlaecheAus, r, r, a, Visibility::Hidden, 2},
      {"Linie 0", true, false, false, 0, ea, nullptr, nullptr, a, Visibility::Hidden, 0},
      {"Linie negativ", true, false, false, -3, ea, nullptr, nullptr, a, Visibility::Hidden, 2},
      {"Linie NaN", true, false, false, kNaN, ea, nullptr, nullptr, a, Visibility::Hidden, 2},
      {"Linie 5000", true, false, false, 5000, ea, nullptr, nullptr, a, Visibility::Visible, 1000},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Name);
    Buehne b;
    auto feld = Neu<TextBox>();
    // The field's own background must survive at rest and with an unfocused error. Focus and lock
    // replace it with theme brushes, as the area column of the table shows.
    feld->SetBackground(Klar::Pinsel(0xFF102030));
    // Four different radii make a mixed-up corner visible. The line lies at the bottom edge, so it
    // takes over only the lower two: 1, 2, 3, 4 becomes 0, 0, 3, 4.
    feld->SetCornerRadius(ui::CornerRadius{1, 2, 3, 4});
    if (f.Linie)
      feld->Resources().Setze(&ThemeMasse::FokuslinieDicke, *f.Linie);
    b.B.Lege(feld, 10, 10, 200, 32);
    if (f.Fehler)
      Validation::Setze(feld.get(), std::string("falsch"));
    // Focus can only be asked for once the field is placed in the window's tree, so this comes
    // after the placing. A refused focus ends the test here instead of failing later on colours.
    if (f.Fokus) {
      ASSERT_TRUE(feld->Focus());
    }
    if (f.Aus)
      feld->SetIsEnabled(false);
    // The transitions must have run out before the colours are read, otherwise a value between two
    // states would be compared.
    b.Auslaufen();

    auto linie = Teil<Border>(*feld, "PART_Fokuslinie");
    ASSERT_TRUE(linie);
    // The area and the border are reached through the line's parent by index: child 0 is the area,
    // child 1 the border. The casts rely on this order, so a new layer in the field template has
    // to be reflected here.
    auto* wurzel = static_cast<Panel*>(linie->VisualParent().get());
    ASSERT_TRUE(wurzel);
    auto* flaeche = static_cast<Border*>(wurzel->GetVisualChild(0).get());
    auto* rand = static_cast<KlarRand*>(wurzel->GetVisualChild(1).get());
    EXPECT_EQ(FarbeVon(flaeche->Background()),
              f.Flaeche ? Soll(f.Flaeche) : Color::FromArgb(0xFF, 0x10, 0x20, 0x30));
    EXPECT_EQ(FarbeVon(rand->Rand()), Soll(f.Rand));
    EXPECT_EQ(FarbeVon(rand->Unten()), Soll(f.Unten));
    EXPECT_EQ(FarbeVon(linie->Background()), Soll(f.LinienFarbe));
    EXPECT_EQ(linie->Visibility(), f.Sichtbar);
    EXPECT_EQ(linie->Height(), f.Hoehe);
    EXPECT_EQ(linie->CornerRadius(), (ui::CornerRadius{0, 0, 3, 4}));
  }
}

// After the first time step no more time passes: each setter must reach the placeholder and the
// content host at once, through the template's bindings and triggers.
TEST(Textfeld, PlatzhalterUndMehrzeilig) {
  Buehne b;
  auto feld = b.B.Lege(Neu<TextBox>(), 10, 10, 200, 60);
  b.Vergehe(1);
  auto platz = Teil<TextBlock>(*feld, "PART_Platzhalter");
  auto traeger = Teil<ScrollViewer>(*feld, "PART_ContentHost");
  ASSERT_TRUE(platz && traeger);
  EXPECT_EQ(platz->Visibility(), Visibility::Collapsed);  // leer

  feld->SetPlaceholderText("Suchen");
  EXPECT_EQ(platz->Visibility(), Visibility::Visible);
  EXPECT_EQ(platz->Text(), "Suchen");
  EXPECT_EQ(FarbeVon(TextElement::GetForeground(*platz)), Soll(&ThemeFarben::PlatzhalterText));
  feld->SetText("abc");
  EXPECT_EQ(platz->Visibility(), Visibility::Hidden);  // behält seinen Platz
  // The text is still "abc" here. An empty placeholder therefore takes precedence over the rule
  // that entered text merely hides it.
  feld->SetPlaceholderText("");
  EXPECT_EQ(platz->Visibility(), Visibility::Collapsed);

  EXPECT_EQ(platz->VerticalAlignment(), VerticalAlignment::Center);
  EXPECT_EQ(traeger->VerticalAlignment(), VerticalAlignment::Center);
  // Accepting returns and wrapping each make the field multi-line on their own. The test switches
  // the first off again before it turns on wrapping, so that the second stretch result cannot come
  // from the first property.
  feld->SetAcceptsReturn(true);
  EXPECT_EQ(platz->VerticalAlignment(), VerticalAlignment::Top);
  EXPECT_EQ(traeger->VerticalAlignment(), VerticalAlignment::Stretch);
  feld->SetAcceptsReturn(false);
  feld->SetTextWrapping(TextWrapping::Wrap);
  EXPECT_EQ(traeger->VerticalAlignment(), VerticalAlignment::Stretch);
  EXPECT_EQ(platz->Margin(), feld->Padding());
}

TEST(Griff, PunktJeMassUndZustand) {
  struct Fall {
    std::optional<double> Punkt;
    double Ruhe, Ueber, Zieht;
  };
  // Hovering adds 2 to the resting size and dragging takes 2 away, never going below 0: 8 gives 10
  // and 6, while 1 gives 3 and 0. Sizes of 0, below 0 or NaN give no dot at all, and it does not
  // grow under the pointer either. The cap of 1000 applies before the 2 is added, so 5000 ends at
  // 1002 when hovered.
  const Fall faelle[] = {{{}, 12, 14, 10}, {0, 0, 0, 0},  {-4, 0, 0, 0},          {kNaN, 0, 0, 0},
                         {1, 1, 3, 0},     {8, 8, 10, 6}, {5000, 1000, 1002, 998}};
  for (const auto& f : faelle) {
    // The -99 stands for the case without an own size and keeps it apart from the tested -4.
    SCOPED_TRACE(f.Punkt ? *f.Punkt : -99);
    Buehne b;
    auto regler = Neu<Slider>();
    regler->SetMaximum(100);
    // Half of the maximum puts the thumb in the middle of the track, with room for the drag to the
    // right.
    regler->SetValue(50);
    if (f.Punkt)
      regler->Resources().Setze(&ThemeMasse::ReglerPunkt, *f.Punkt);
    b.B.Lege(regler, 0, 0, 300, 60);
    b.Vergehe(1);
    auto bahn = Teil<Track>(*regler, "PART_Track");
    ASSERT_TRUE(bahn && bahn->Thumb());
    auto griff = bahn->Thumb();
    EXPECT_EQ(griff->Template(), KlarEingabe::GriffVorlage());
    auto* gitter = static_cast<Panel*>(griff->TemplateWurzel().get());
    ASSERT_TRUE(gitter);
    auto* punkt = static_cast<Border*>(gitter->GetVisualChild(1).get());
    EXPECT_EQ(punkt->Width(), f.Ruhe);
    // Half the width as radius makes the dot a circle, for example 6 for a width of 12.
    EXPECT_EQ(punkt->CornerRadius().TopLeft, f.Ruhe / 2);
    // The pointer calls expect window coordinates, so the thumb's centre is converted from its
    // local space. It is taken once before the pointer moves, and the later steps are measured
    // from it.
    const auto mitte = griff->LokalZuWurzel().Transform(griff->Lage().Width / 2, griff->Lage().Height / 2);
    b.B.Beweg(mitte.X, mitte.Y);
    EXPECT_EQ(punkt->Width(), f.Ueber);
    b.B.Drueck(mitte.X, mitte.Y);
    // The press alone is not yet the state under test: the move by 5 with the button held is what
    // the drag check follows. Height is read here and width before, so both dimensions are
    // covered.
    b.B.Beweg(mitte.X + 5, mitte.Y);
    EXPECT_TRUE(griff->IsDragging());
    EXPECT_EQ(punkt->Height(), f.Zieht);
    b.B.Lass(mitte.X + 5, mitte.Y);
  }
}

TEST(Regler, SchieneGesperrtBleibtBeimThemaAuchNachAenderungDerBahn) {
  Buehne b;
  auto regler = b.B.Lege(Neu<Slider>(), 0, 0, 300, 60);
  b.Vergehe(1);
  auto bahn = Teil<Track>(*regler, "PART_Track");
  ASSERT_TRUE(bahn);
  // The two halves of the rail are the track's repeat buttons: the one before the thumb shows the
  // filled part in the accent colour, the one after it the rest.
  auto vorher = bahn->DecreaseRepeatButton();
  auto nachher = bahn->IncreaseRepeatButton();
  EXPECT_EQ(FarbeVon(vorher->Background()), Soll(&Farben::Akzent));
  EXPECT_EQ(FarbeVon(nachher->Background()), Soll(&Farben::RandStark));
  EXPECT_EQ(bahn->Thumb()->Width(), 20);

  regler->SetIsEnabled(false);
  EXPECT_EQ(FarbeVon(vorher->Background()), Soll(&Farben::AkzentAus));
  EXPECT_EQ(FarbeVon(nachher->Background()), Soll(&Farben::RandStarkAus));
  // Die Bahn schreibt bei beiden Auslösern zuerst, das Thema danach.
  TextElement::SetForeground(*regler, Klar::Pinsel(0xFF00FF00));
  // Own foreground and background are set while the slider is locked. Both make the track write
  // its colours again, yet the locked colours must remain on top; the own ones show up only after
  // unlocking, green before the thumb and blue after it.
  regler->SetBackground(Klar::Pinsel(0xFF0000FF));
  EXPECT_EQ(FarbeVon(vorher->Background()), Soll(&Farben::AkzentAus));
  EXPECT_EQ(FarbeVon(nachher->Background()), Soll(&Farben::RandStarkAus));
  regler->SetTheme(Klar::Dunkel());
  b.Vergehe(1);
  // The expected brush is read straight from the dark theme's resources, since the slider now
  // carries a different theme from the rest of the stage.
  PinselRef aus;
  Klar::Dunkel()->Resources().TryGet(&Farben::AkzentAus, aus);
  EXPECT_EQ(FarbeVon(vorher->Background()), FarbeVon(aus));

  regler->SetIsEnabled(true);
  EXPECT_EQ(FarbeVon(vorher->Background()), Color::FromArgb(0xFF, 0, 0xFF, 0));
  EXPECT_EQ(FarbeVon(nachher->Background()), Color::FromArgb(0xFF, 0, 0, 0xFF));

  // With ticks on both sides, turning the slider must also move the first two template children
  // from the horizontal edges to left and right.
  regler->SetTickPlacement(TickPlacement::Both);
  regler->SetOrientation(Orientation::Vertical);
  auto* panel = static_cast<Panel*>(regler->TemplateWurzel().get());
  EXPECT_EQ(DockPanel::GetDock(static_cast<UIElement*>(panel->GetVisualChild(0).get())), ui::Dock::Left);
  EXPECT_EQ(DockPanel::GetDock(static_cast<UIElement*>(panel->GetVisualChild(1).get())), ui::Dock::Right);
}

TEST(Balken, LinieUndAnzeigerJeMassUndZustand) {
  struct Fall {
    const char* Name;
    std::optional<double> Linie, Anzeiger;  // „Theme.BalkenLinie“, „Theme.BalkenAnzeiger“ am Balken
    bool Aus;
    double LinienHoehe, LinienEcke, AnzeigerHoehe;
    S Farbe;
  };
  // The line gets rounded ends only above a thickness of 1, with half its height as radius: 1
  // gives 0, 1.5 gives 0.75 and 4 gives 2. Negative and NaN lines fall back to 1, and both sizes
  // are capped at 1000, so 5000 gives a radius of 500.
  const Fall faelle[] = {
      {"ruhig", {}, {}, false, 1, 0, 3, &Farben::Akzent},
      {"gesperrt", {}, {}, true, 1, 0, 3, &Farben::AkzentAus},
      {"dicke Linie", 4, 6, false, 4, 2, 6, &Farben::Akzent},
      {"Linie knapp über 1", 1.5, {}, false, 1.5, 0.75, 3, &Farben::Akzent},
      // Ein ungültiger Anzeiger erreichte über den Stil MinHeight des Balkens selbst; hier nur die Linie.
      {"ungültige Linie", -2, {}, false, 1, 0, 3, &Farben::Akzent},
      {"Linie NaN", kNaN, {}, false, 1, 0, 3, &Farben::Akzent},
      {"zu grosse Masse", 5000, 2000, false, 1000, 500, 1000, &Farben::Akzent},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Name);
    Buehne b;
    auto balken = Neu<ProgressBar>();
    // A value of 25 on a bar 200 wide leads to the indicator width of 50 checked at the end of the
    // pass.
    balken->SetValue(25);
    if (f.Linie)
      balken->Resources().Setze(&ThemeMasse::BalkenLinie, *f.Linie);
    if (f.Anzeiger)
      balken->Resources().Setze(&ThemeMasse::BalkenAnzeiger, *f.Anzeiger);
    balken->SetIsEnabled(!f.Aus);
    b.B.Lege(balken, 10, 10, 200, 20);
    b.Vergehe(1);
    EXPECT_EQ(balken->Template(), KlarEingabe::BalkenVorlage());
    auto bahn = Teil<Grid>(*balken, "PART_Track");
    auto zeiger = Teil<Border>(*balken, "PART_Indicator");
    ASSERT_TRUE(bahn && zeiger);
    auto* linie = static_cast<Border*>(bahn->GetVisualChild(0).get());
    EXPECT_EQ(linie->Height(), f.LinienHoehe);
    EXPECT_EQ(linie->CornerRadius().BottomLeft, f.LinienEcke);
    EXPECT_EQ(linie->VerticalAlignment(), VerticalAlignment::Center);
    EXPECT_EQ(FarbeVon(linie->Background()), Soll(&Farben::RandStark));
    EXPECT_EQ(zeiger->Height(), f.AnzeigerHoehe);
    // Unlike the line, the indicator is rounded at every size, so the 3 it has without an own size
    // already gives 1.5.
    EXPECT_EQ(zeiger->CornerRadius().TopRight, f.AnzeigerHoehe / 2);
    EXPECT_EQ(FarbeVon(zeiger->Background()), Soll(f.Farbe));
    // Der Balken selbst legt den Anzeiger auf ein Viertel der Bahn.
    EXPECT_EQ(zeiger->Lage().Width, 50);
  }
  // Ohne eigenes Mass die Mindesthöhe aus dem Stil; eine eigene Vordergrundfarbe trägt der Anzeiger.
  Buehne b;
  // The open height lets the minimum from the style count; it equals the indicator's height of 3.
  auto balken = b.B.Lege(Neu<ProgressBar>(), 0, 0, 100, NAN);
  b.Vergehe(1);
  EXPECT_EQ(balken->GetValue(FrameworkElement::MinHeightProperty), 3);
  TextElement::SetForeground(*balken, Klar::Pinsel(0xFF00FF00));
  EXPECT_EQ(FarbeVon(Teil<Border>(*balken, "PART_Indicator")->Background()),
            Color::FromArgb(0xFF, 0, 0xFF, 0));
}

TEST(Schalter, ZustaendeGegenPilleKnopfUndBeschriftung) {
  struct Fall {
    const char* Name;
    std::optional<bool> Geprueft;
    bool Aus;
    S Pille, PillenRand, Knopf, Text;
  };
  // The undetermined state has the same colours as the switched-off one, and the empty border
  // brush belongs to the switched-on states alone.
  const Fall faelle[] = {
      {"an", true, false, &Farben::Akzent, nullptr, &Farben::TextAufAkzent, &Farben::TextPrimaer},
      {"an gesperrt", true, true, &Farben::AkzentAus, nullptr, &Farben::TextAufAkzentAus, &Farben::TextAus},
      {"aus", false, false, &Farben::AltFlaeche, &Farben::RandStark, &Farben::TextSekundaer,
       &Farben::TextPrimaer},
      {"aus gesperrt", false, true, &Farben::FlaecheAus, &Farben::RandStarkAus, &Farben::TextAus,
       &Farben::TextAus},
      {"unbestimmt", std::nullopt, false, &Farben::AltFlaeche, &Farben::RandStark, &Farben::TextSekundaer,
       &Farben::TextPrimaer},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Name);
    Buehne b;
    auto s = Neu<ToggleSwitch>();
    // Three states are allowed before the value is set, because the undetermined case passes an
    // empty optional.
    s->SetIsThreeState(true);
    s->SetIsChecked(f.Geprueft);
    s->SetContent(Neu<TextBlock>());
    auto ein = Neu<TextBlock>();
    s->SetOnContent(ein);
    b.B.Lege(s, 10, 10, 200, 32);
    s->SetIsEnabled(!f.Aus);
    b.Auslaufen();
    auto pille = Teil<Border>(*s, "PART_Pille");
    auto knopf = Teil<Border>(*s, "PART_Knopf");
    auto inhalt = Teil<ContentPresenter>(*s, "PART_Inhalt");
    ASSERT_TRUE(pille && knopf && inhalt);
    EXPECT_EQ(FarbeVon(pille->Background()), Soll(f.Pille));
    EXPECT_EQ(FarbeVon(pille->BorderBrush()), Soll(f.PillenRand));
    EXPECT_EQ(FarbeVon(knopf->Background()), Soll(f.Knopf));
    EXPECT_EQ(FarbeVon(TextElement::GetForeground(*inhalt)), Soll(f.Text));
    // Comparing with true matters: the optional alone would also count as true when it holds
    // false. This way false and the empty value both expect the normal content and the knob on the
    // left.
    EXPECT_EQ(inhalt->Content(), f.Geprueft == true ? Ref<VelmorObject>(ein) : s->Content());
    EXPECT_EQ(knopf->Margin().Left, f.Geprueft == true ? 24 : 4);
  }
  // Ohne OnContent zeigt der angeschaltete Schalter den Inhalt.
  Buehne b;
  auto s = b.B.Lege(Neu<ToggleSwitch>(), 10, 10, 200, 32);
  auto text = Neu<TextBlock>();
  s->SetContent(text);
  s->SetIsChecked(true);
  b.Vergehe(1);
  EXPECT_EQ(Teil<ContentPresenter>(*s, "PART_Inhalt")->Content(), Ref<VelmorObject>(text));
}

TEST(Schalter, KnopfrandAusMassenAuchUngueltigen) {
  struct Fall {
    std::optional<double> Breite, Hoehe, Knopf;
    double Aus, An;
  };
  // The resting inset is half the difference of pill height and knob, at least 0: (20 - 12) / 2 =
  // 4. Switched on, the left margin is width minus knob minus inset, again at least 0: 40 - 12 - 4
  // = 24, but 10 - 14 - 3 becomes 0. Negative, NaN and infinite sizes use the theme's values
  // instead, and 5000 is capped at 1000.
  const Fall faelle[] = {
      {{}, {}, {}, 4, 24},          // 40, 20, 12
      {{}, 10, 14, 0, 26},          // Knopf höher als die Pille: kein Einzug
      {10, {}, 14, 3, 0},           // Knopf breiter als die Pille: links 0
      {-5, kNaN, INFINITY, 4, 24},  // alles Vorgabe
      {-1, -1, -1, 4, 24},          // alles Vorgabe
      {5000, 20, 12, 4, 984},       // 1000 - 12 - 4
  };
  for (const auto& f : faelle) {
    Buehne b;
    auto s = Neu<ToggleSwitch>();
    if (f.Breite)
      s->Resources().Setze(&ThemeMasse::KippBreite, *f.Breite);
    if (f.Hoehe)
      s->Resources().Setze(&ThemeMasse::KippHoehe, *f.Hoehe);
    if (f.Knopf)
      s->Resources().Setze(&ThemeMasse::KippKnopf, *f.Knopf);
    b.B.Lege(s, 10, 10, 300, 40);
    b.Vergehe(1);
    auto knopf = Teil<Border>(*s, "PART_Knopf");
    auto pille = Teil<Border>(*s, "PART_Pille");
    ASSERT_TRUE(knopf && pille);
    EXPECT_EQ(knopf->Margin().Left, f.Aus);
    // Bad sizes must not reach the layout, so width and radius are checked for finite values apart
    // from the knob's position.
    EXPECT_TRUE(std::isfinite(pille->Width()) && pille->Width() >= 0);
    EXPECT_TRUE(std::isfinite(pille->CornerRadius().TopLeft));
    s->SetIsChecked(true);
    // The knob glides after switching, so its final margin can only be read once the movement has
    // ended.
    b.Auslaufen();
    EXPECT_EQ(knopf->Margin().Left, f.An);
  }
}

TEST(Schalter, KnopfGleitetKubischAuslaufend) {
  Buehne b;
  auto s = b.B.Lege(Neu<ToggleSwitch>(), 10, 10, 200, 32);
  b.Vergehe(1);
  auto knopf = Teil<Border>(*s, "PART_Knopf");
  ASSERT_TRUE(knopf);
  ASSERT_EQ(knopf->Margin().Left, 4);
  // The switch is toggled by pressing and releasing, not by its setter, so the glide is tested
  // from real input. The point lies halfway down the 32 high control.
  b.B.Drueck(30, 26);
  b.B.Lass(30, 26);
  ASSERT_EQ(s->IsChecked(), std::optional<bool>(true));
  // A step of 0 comes between the click and the measurement, so the counted time starts at 0 with
  // the movement already triggered.
  b.Vergehe(0);
  double vergangen = 0;
  // The steps add up to exactly 167 ms, the length of the glide, so the last one lands on its end.
  for (int schritt : {20, 40, 40, 40, 27}) {
    b.Vergehe(schritt);
    vergangen += schritt;
    const double t = std::min(vergangen / 167.0, 1.0);
    // The curve starts fast and slows down. After 20 ms t is about 0.12 and e about 0.32, which
    // puts the margin near 10.4; after 60 ms it is already near 18.7 on the way from 4 to 24.
    const double e = 1 - std::pow(1 - t, 3);
    EXPECT_NEAR(knopf->Margin().Left, 4 + 20 * e, 0.5) << vergangen;
    EXPECT_EQ(knopf->Margin().Top, 0);
  }
  // On the way half a unit of deviation is accepted, but at the end the margin must be exactly 24.
  EXPECT_EQ(knopf->Margin().Left, 24);
}

}  // namespace
}  // namespace velmor::ui::test

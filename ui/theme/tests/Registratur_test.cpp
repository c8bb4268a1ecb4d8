// Die Registratur und die Familienstile mit echten Steuerelementen im Testfenster: welcher Typ
// welchen Stil findet, geteilte Objekte in allen Themes mit Schlüsseln je Theme, Grundstile,
// Auslöserlisten, der Wechsel eines lebenden Baums von hell nach dunkel ohne neue Vorlage, die
// Leistenknöpfe, beide Teiler, der Klappknopf der Datumsfelder und der schlichte Inhaltsrahmen.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <thread>
#include <vector>

#include "base/Uhr.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/basic/DomainUpDown.h"
#include "ui/controls/basic/GridSplitter.h"
#include "ui/controls/basic/PathIcon.h"
#include "ui/controls/basic/ProgressBar.h"
#include "ui/controls/basic/RadioButton.h"
#include "ui/controls/basic/RangeSlider.h"
#include "ui/controls/basic/RatingBar.h"
#include "ui/controls/basic/RepeatButton.h"
#include "ui/controls/basic/ScrollBar.h"
#include "ui/controls/basic/Slider.h"
#include "ui/controls/basic/Spinner.h"
#include "ui/controls/basic/SplitContainer.h"
#include "ui/controls/basic/Splitter.h"
#include "ui/controls/basic/Thumb.h"
#include "ui/controls/basic/ToggleButton.h"
#include "ui/controls/basic/ToggleSwitch.h"
#include "ui/controls/basic/tests/Baukasten.h"
#include "ui/controls/colour/ColorSlider.h"
#include "ui/controls/commandbars/ToolBar.h"
#include "ui/controls/docking/DockContent.h"
#include "ui/controls/docking/DockSymbolKnopf.h"
#include "ui/controls/docking/DockTabGroup.h"
#include "ui/controls/docking/DockTabHeader.h"
#include "ui/controls/items/ComboBox.h"
#include "ui/controls/items/ComboBoxItem.h"
#include "ui/controls/items/ListBox.h"
#include "ui/controls/items/ListBoxItem.h"
#include "ui/controls/menus/ContextMenu.h"
#include "ui/controls/menus/HeaderedItemsControl.h"
#include "ui/controls/menus/Menu.h"
#include "ui/controls/menus/MenuItem.h"
#include "ui/controls/menus/StatusBar.h"
#include "ui/controls/navigation/TabControl.h"
#include "ui/controls/popups/DropDownButton.h"
#include "ui/controls/popups/SplitButton.h"
#include "ui/controls/popups/ToggleSplitButton.h"
#include "ui/controls/popups/ToolTip.h"
#include "ui/controls/text/TextBox.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/controls/windows/Window.h"
#include "ui/core/Border.h"
#include "ui/core/ContentPresenter.h"
#include "ui/core/ControlTemplate.h"
#include "ui/core/LenkbareUhr.h"
#include "ui/core/Style.h"
#include "ui/core/Symbole.h"
#include "ui/layout/DockPanel.h"
#include "ui/layout/Grid.h"
#include "ui/layout/StackPanel.h"
#include "ui/theme/Klar.h"
#include "ui/theme/KlarEingabe.h"
#include "ui/theme/KlarListen.h"
#include "ui/theme/KlarVorlagen.h"

namespace velmor::ui::test {
namespace {

using graphics::Color;
using Farben = Klar::Farben;

// Passed to Lege as a width or height, NaN leaves that size to the element and its style. The same
// value serves as the invalid measure in the tests of resource measures.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Three outcomes keep comparisons honest: an empty reference gives nullopt, a solid brush its
// colour, and a brush of another kind the marker {1, 2, 3, 4}. A gradient can therefore not pass
// for "no brush". Tests compare colours instead of brush objects wherever a transition may have
// put an intermediate brush in place.
std::optional<Color> FarbeVon(const PinselRef& p) {
  if (!p)
    return std::nullopt;
  const auto* v = dynamic_cast<const graphics::SolidColorBrush*>(p.get());
  return v ? std::optional<Color>(v->Color()) : std::optional<Color>(Color{1, 2, 3, 4});
}

// Reads the brush straight from the theme's dictionary, so an expected value comes from the same
// entry that the style's key resolves to. The return value of TryGet is not passed on; tests that
// must know whether an entry exists call TryGet themselves under ASSERT_TRUE.
PinselRef Aus(const Ref<Theme>& theme, const RessourcenSchluessel<PinselRef>& k) {
  PinselRef p;
  theme->Resources().TryGet(&k, p);
  return p;
}

// The expected colour always comes from the light theme, the default that Buehne sets. Checks
// against the dark theme have to spell out FarbeVon(Aus(Klar::Dunkel(), ...)).
std::optional<Color> Soll(const RessourcenSchluessel<PinselRef>& k) {
  return FarbeVon(Aus(Klar::Hell(), k));
}

// Ein Fenster unter Klar::Hell als Standardtheme, mit lenkbarer Uhr.
struct Buehne {
  // The order of these three members matters. Uhr is built on Zeit, and the window inside B keeps
  // a plain pointer to Uhr, so both must be constructed before B and destroyed after it.
  base::Testuhr Zeit;
  LenkbareUhr Uhr{Zeit};
  Baukasten B{400, 300};

  // The body runs once B and its window exist, but before a test places any control, so controls
  // placed later find Klar as the default theme and run on the steerable clock instead of real
  // time.
  Buehne() {
    Textanzeige::TrageEin();
    Klar::SetzeAlsStandard();
    B.Fenster->Taktuhr = &Uhr;
    B.Fenster->Eingabe();
  }
  // The default theme supplier is process-wide state. Resetting it keeps the theme from reaching
  // tests that run later without a Buehne.
  ~Buehne() { Theme::SetzeStandardLieferant(nullptr); }

  // One frame by hand: first the clock moves, then layout runs, then the picture is drawn. Tests
  // call Vergehe(1) after placing controls, so that templates, positions and sizes are there
  // before they are queried.
  void Vergehe(int ms) {
    Uhr.Vergehe(std::chrono::milliseconds(ms));
    B.Layout();
    B.Fenster->Bild();
  }
  // Four frames of 40 ms make 160 ms, well beyond the 83 ms of the surface transitions. Even if a
  // transition takes its start time only at the first of these frames, 120 ms remain for it. A
  // longer transition would need more frames here.
  void Auslaufen() {
    for (int i = 0; i < 4; ++i)
      Vergehe(40);
  }
};

// ---- Stilsuche und geteilte Objekte ------------------------------------------------------

TEST(Familienstile, JederTypFindetSeinenStil) {
  struct Fall {
    // Types are identified by the address of their type object, which is also what StilFuer takes
    // and what TargetType is compared with below.
    const Typ* Typ_;
    const Ref<Style>* Stil;  // nullptr: ein leerer Stil ohne Grund
  };
  // The table stores the addresses of the Refs that the registry functions return, so those
  // functions must return references to objects that outlive the table, not temporaries. Several
  // types may share one row value: the ToggleSplitButton gets the style of the SplitButton, the
  // ComboBoxItem that of the ListBoxItem.
  const Fall faelle[] = {
      {&ButtonBase::KlassenTyp(), &KlarVorlagen::SchaltflaecheStil()},
      {&Button::KlassenTyp(), &KlarVorlagen::SchaltflaecheStil()},
      {&ToggleButton::KlassenTyp(), &KlarVorlagen::SchaltflaecheStil()},
      {&RepeatButton::KlassenTyp(), &KlarVorlagen::SchaltflaecheStil()},
      {&CheckBox::KlassenTyp(), &KlarVorlagen::CheckBoxStil()},
      {&RadioButton::KlassenTyp(), &KlarVorlagen::RadioButtonStil()},
      {&ScrollBar::KlassenTyp(), &KlarVorlagen::ScrollBarStil()},
      {&Window::KlassenTyp(), &KlarVorlagen::WindowStil()},
      {&GridSplitter::KlassenTyp(), &KlarVorlagen::GridSplitterStil()},
      {&SplitContainer::KlassenTyp(), &KlarVorlagen::SplitContainerStil()},
      {&Splitter::KlassenTyp(), &KlarVorlagen::SplitterStil()},
      {&DockTabHeader::KlassenTyp(), nullptr},
      {&DockSymbolKnopf::KlassenTyp(), nullptr},
      {&ToggleSwitch::KlassenTyp(), &KlarEingabe::KippschalterStil()},
      {&Slider::KlassenTyp(), &KlarEingabe::ReglerStil()},
      {&TextBox::KlassenTyp(), &KlarEingabe::FeldStil()},
      {&ListBox::KlassenTyp(), &KlarListen::ListBoxStil()},
      {&ComboBoxItem::KlassenTyp(), &KlarListen::ListBoxItemStil()},
      {&Menu::KlassenTyp(), &KlarListen::MenuStil()},
      {&MenuItem::KlassenTyp(), &KlarListen::MenuItemStil()},
      {&ComboBox::KlassenTyp(), &KlarListen::ComboBoxStil()},
      {&TabControl::KlassenTyp(), &KlarListen::TabControlStil()},
      {&TabItem::KlassenTyp(), &KlarListen::TabItemStil()},
      {&ContextMenu::KlassenTyp(), &KlarListen::ContextMenuStil()},
      {&Separator::KlassenTyp(), &KlarListen::SeparatorStil()},
      {&ToolTip::KlassenTyp(), &KlarVorlagen::ToolTipStil()},
      {&SplitButton::KlassenTyp(), &KlarVorlagen::SplitButtonStil()},
      {&ToggleSplitButton::KlassenTyp(), &KlarVorlagen::SplitButtonStil()},
      {&DropDownButton::KlassenTyp(), &KlarVorlagen::KlappknopfStil()},
      {&ButtonSpinner::KlassenTyp(), &KlarVorlagen::ButtonSpinnerStil()},
      {&Drehknopf::KlassenTyp(), &KlarVorlagen::DrehknopfStil()},
      {&RangeSlider::KlassenTyp(), &KlarVorlagen::RangeSliderStil()},
      {&RatingBar::KlassenTyp(), &KlarVorlagen::RatingBarStil()},
      {&ColorSlider::KlassenTyp(), &KlarVorlagen::ColorSliderStil()},
  };
  // Light, dark and a theme built here with its own accent colour. The third one shows that
  // sharing does not hang on the two ready-made themes: whatever theme is created, the lookup must
  // end at the same style object.
  const Ref<Theme> themes[] = {Klar::Hell(), Klar::Dunkel(),
                               Klar::Erzeuge(false, Color{255, 0x10, 0x7C, 0x10})};
  for (const auto& f : faelle) {
    for (const auto& theme : themes) {
      const Ref<Style> stil = theme->StilFuer(f.Typ_);
      // ASSERT instead of EXPECT, since the lines below dereference the style in the empty case.
      // The type's name in the message tells which row failed.
      ASSERT_TRUE(stil) << f.Typ_->Name();
      if (f.Stil) {
        EXPECT_EQ(stil, *f.Stil) << f.Typ_->Name() << " in " << theme->Name();
      } else {
        // The two docking types have an entry of their own with no setters and no base style.
        // Applying it sets nothing, so these controls keep the look they bring along.
        EXPECT_EQ(stil->TargetType(), f.Typ_);
        EXPECT_EQ(stil->Setters.Count(), 0u) << f.Typ_->Name();
        EXPECT_EQ(stil->BasedOn(), nullptr);
      }
    }
  }
  // Die Trennlinien unterscheiden sich nur in der Lage.
  auto aufrecht = Neu<Separator>(), liegend = Neu<Separator>();
  // No window is involved here: assigning the style and then a theme is enough for the setters and
  // their keys to take effect, without layout or a frame.
  aufrecht->SetStyle(KlarVorlagen::TrennerSenkrechtStil());
  liegend->SetStyle(KlarVorlagen::TrennerWaagrechtStil());
  aufrecht->SetTheme(Klar::Hell());
  liegend->SetTheme(Klar::Hell());
  EXPECT_EQ(aufrecht->Width(), 1);
  // Only the thickness is fixed at 1. The length stays NaN, that is unset, so the line can take
  // the length its surroundings give it; a fixed height would stop it from stretching.
  EXPECT_TRUE(std::isnan(aufrecht->Height()));
  EXPECT_EQ(aufrecht->Margin(), (Thickness{4, 6, 4, 6}));
  EXPECT_EQ(liegend->Height(), 1);
  EXPECT_EQ(liegend->Margin(), (Thickness{6, 4, 6, 4}));
  EXPECT_EQ(aufrecht->Background(), Aus(Klar::Hell(), Farben::Rand));
}

// Die Regler und Drehfelder: der Bereichsregler trägt die Griffe der Schieberegler, das Drehfeld
// die Masse der Eingabefelder; Drehknopf und Kanalregler behalten ihre eigenen Vorlagen.
TEST(Familienstile, ReglerUndDrehfelder) {
  Buehne b;
  auto bereich = b.B.Lege(Neu<RangeSlider>(), 10, 10, 200, kNaN);
  auto drehfeld = b.B.Lege(Neu<ButtonSpinner>(), 10, 60, kNaN, kNaN);
  auto bewertung = b.B.Lege(Neu<RatingBar>(), 10, 120, kNaN, kNaN);
  auto kanal = b.B.Lege(Neu<ColorSlider>(), 10, 160, 200, 30);
  auto auswahl = b.B.Lege(Neu<DomainUpDown>(), 10, 200, 160, 40);
  // Parts of a template can be queried and Endlage holds real sizes only after a layout pass, so
  // this frame has to come before all checks.
  b.Vergehe(1);
  // Im Auswahlfeld füllt das Drehfeld das Feld ohne eigenen Abstand.
  const auto teil = auswahl->GetTemplateChild<ButtonSpinner>("PART_Spinner");
  ASSERT_TRUE(teil);
  // A DomainUpDown contains a ButtonSpinner of its own. If that inner one kept a padding, the
  // field would be inset twice; with 0 on all sides it reaches the full height of the outer
  // control, which the next check compares.
  EXPECT_EQ(teil->Padding(), (Thickness{0, 0, 0, 0}));
  EXPECT_EQ(teil->Endlage().Height, auswahl->Endlage().Height);
  EXPECT_EQ(bereich->Template(), KlarVorlagen::RangeSliderVorlage());
  for (const char* teil : {"PART_LowerThumb", "PART_UpperThumb"}) {
    const auto griff = bereich->GetTemplateChild<Thumb>(teil);
    ASSERT_TRUE(griff) << teil;
    // Both grips must carry the very template object that the sliders use. A change to
    // GriffVorlage therefore shows in Slider and RangeSlider alike.
    EXPECT_EQ(griff->Template(), KlarEingabe::GriffVorlage()) << teil;
  }
  double feldhoehe = 0;
  ASSERT_TRUE(Klar::Hell()->Resources().TryGet(&ThemeMasse::FeldHoehe, feldhoehe));
  // The expected height is read from the theme, not written as a number, so the theme may change
  // its field height without touching this test. What is checked is that the spinner follows the
  // same measure as the input fields.
  EXPECT_EQ(drehfeld->GetValue(FrameworkElement::MinHeightProperty), feldhoehe);
  EXPECT_EQ(drehfeld->Background(), Aus(Klar::Hell(), Farben::Flaeche));
  EXPECT_EQ(drehfeld->BorderThickness(), (Thickness{1, 1, 1, 1}));
  EXPECT_EQ(bewertung->Padding(), (Thickness{3, 3, 3, 3}));
  EXPECT_EQ(bewertung->HorizontalAlignment(), HorizontalAlignment::Left);
  // The ColorSlider must not end up with the template of the ordinary slider, which would replace
  // its own drawing.
  EXPECT_NE(kanal->Template(), KlarEingabe::ReglerVorlage());
}

TEST(Familienstile, AndockkoepfeBehaltenIhrAussehenKnoepfeBekommenDasDesThemas) {
  Buehne b;
  auto kopf = b.B.Lege(Neu<DockTabHeader>(Neu<DockTabGroup>(), Neu<DockPane>()), 10, 10, 80, 24);
  auto symbol = b.B.Lege(Neu<DockSymbolKnopf>(Symbole::Schliessen(), "x"), 100, 10, 24, 24);
  auto umschalter = b.B.Lege(Neu<ToggleButton>(), 10, 50, 80, kNaN);
  auto kaestchen = b.B.Lege(Neu<CheckBox>(), 10, 100, kNaN, kNaN);
  auto schalter = b.B.Lege(Neu<ToggleSwitch>(), 10, 150, kNaN, kNaN);
  b.Vergehe(1);
  // PART_Flaeche is the surface part in the button template. Its absence, together with the
  // template check below, shows that the switch was not dressed as a button.
  EXPECT_FALSE(schalter->GetTemplateChild<Border>("PART_Flaeche"));
  EXPECT_EQ(schalter->Template(), KlarEingabe::KippschalterVorlage());
  // Both docking controls go through the same three checks: not the button template, no
  // background, no minimum height. The toggle button further down is the counterpart and gets all
  // three from the theme, with a minimum height of 32.
  for (const Ref<Control>& c : {Ref<Control>(kopf), Ref<Control>(symbol)}) {
    EXPECT_NE(c->Template(), KlarVorlagen::SchaltflaecheVorlage()) << c->TypVon().Name();
    EXPECT_EQ(c->Background(), nullptr) << c->TypVon().Name();
    EXPECT_EQ(c->GetValue(FrameworkElement::MinHeightProperty), 0) << c->TypVon().Name();
  }
  EXPECT_EQ(umschalter->Template(), KlarVorlagen::SchaltflaecheVorlage());
  EXPECT_EQ(umschalter->Background(), Aus(Klar::Hell(), Farben::Flaeche));
  EXPECT_EQ(umschalter->GetValue(FrameworkElement::MinHeightProperty), 32);
  // The control's own Background is only a property value; this line checks that the template
  // actually carries it over to the border that is drawn.
  EXPECT_EQ(umschalter->GetTemplateChild<Border>("PART_Flaeche")->Background(),
            Aus(Klar::Hell(), Farben::Flaeche));
  EXPECT_EQ(kaestchen->Template(), KlarVorlagen::CheckBoxVorlage());
  EXPECT_EQ(kaestchen->CornerRadius(), (ui::CornerRadius{4, 4, 4, 4}));
}

TEST(Familienstile, SchluesselsetterGebenJeThemeSeinenWert) {
  Buehne b;
  auto hell = b.B.Lege(Neu<Button>(), 10, 10, 80, kNaN);
  auto dunkel = b.B.Lege(Neu<Button>(), 10, 60, 80, kNaN);
  // The theme is set on the control itself and wins over the window's default for this one button,
  // so both themes can be compared side by side in one tree.
  dunkel->SetTheme(Klar::Dunkel());
  b.Vergehe(1);
  // No style is assigned to the button, so everything checked below must have come from the
  // theme's lookup by type.
  EXPECT_EQ(hell->Style(), nullptr);
  // The core of the arrangement: one style object and one template for both themes. The setters
  // hold keys instead of brushes, and each element resolves them against its own theme, which is
  // why the two backgrounds still differ.
  EXPECT_EQ(Klar::Hell()->StilFuer(&Button::KlassenTyp()), Klar::Dunkel()->StilFuer(&Button::KlassenTyp()));
  EXPECT_EQ(hell->Template(), dunkel->Template());
  EXPECT_EQ(hell->Background(), Aus(Klar::Hell(), Farben::Flaeche));
  EXPECT_EQ(dunkel->Background(), Aus(Klar::Dunkel(), Farben::Flaeche));
  EXPECT_EQ(TextElement::GetForeground(*dunkel), Aus(Klar::Dunkel(), ThemeFarben::SchaltflaecheText));
  // Guards the checks above. If both lookups came back empty or both themes held the same colour,
  // those could succeed without proving anything; here equal colours fail.
  EXPECT_NE(FarbeVon(hell->Background()), FarbeVon(dunkel->Background()));
}

// Masse der Stile unter Schlüsseln, die jedes Element in seinen Ressourcen halten kann: ein nicht
// endlicher oder negativer Wert (auch ein Rand, ein Radius) lässt den Stil nicht mitten im Anwenden
// scheitern. Er zählt in seinem Wörterbuch wie fehlend, so dass der Wert des nächsten Vorfahren
// oder des Themes gilt (Knopfhöhe 32, Innenabstand 11,5,11,6, Anzeiger 3); ein gültiger gilt selbst.
TEST(Familienstile, UngueltigeMasseInRessourcenFallenAufDasThemaZurueck) {
  Buehne b;
  std::vector<Ref<FrameworkElement>> elemente;
  struct Fall {
    double Wert;
    std::optional<double> Vorfahr;  // ein gültiges Mass im Panel darüber
  };
  // Four cases: NaN and -4 are invalid and fall back, 40 is valid and stands, and NaN below a
  // panel holding 44 must find the panel's value before the theme's. Example for the last one: the
  // button's height becomes 44, not 32.
  for (const Fall& f : {Fall{kNaN, {}}, Fall{-4.0, {}}, Fall{40.0, {}}, Fall{kNaN, 44.0}}) {
    SCOPED_TRACE(testing::Message() << f.Wert << " " << f.Vorfahr.value_or(-1));
    auto knopf = Neu<Button>();
    knopf->Resources().Setze(&ThemeMasse::Schaltflaechenhoehe, f.Wert);
    // One invalid number makes a whole Thickness or CornerRadius invalid; here all four sides
    // carry it.
    knopf->Resources().Setze(&ThemeMasse::Innenabstand, Thickness{f.Wert, f.Wert, f.Wert, f.Wert});
    knopf->Resources().Setze(&ThemeMasse::Eckenradius, CornerRadius{f.Wert, f.Wert, f.Wert, f.Wert});
    auto balken = Neu<ProgressBar>();
    balken->Resources().Setze(&ThemeMasse::BalkenAnzeiger, f.Wert);
    auto panel = Neu<StackPanel>();
    panel->FuegeHinzu(knopf);
    panel->FuegeHinzu(balken);
    // The invalid values are already in the button's dictionary when it enters the tree, so the
    // style is applied for the first time with them present. An exception would come from here or
    // from the next frame, hence both calls are wrapped.
    EXPECT_NO_THROW(b.B.Lege(panel, 10, 10, 80, kNaN));
    // Das Wörterbuch des Panels ändert sich im Baum: die Stile darunter lösen ihre Schlüssel neu.
    if (f.Vorfahr) {
      panel->Resources().Setze(&ThemeMasse::Schaltflaechenhoehe, *f.Vorfahr);
      panel->Resources().Setze(&ThemeMasse::BalkenAnzeiger, *f.Vorfahr);
    }
    EXPECT_NO_THROW(b.Vergehe(1));
    // NaN compares unequal to everything, itself included, so this test against 40 sorts NaN and
    // -4 alike into the invalid group.
    const bool gueltig = f.Wert == 40.0;
    const double hoehe = gueltig ? 40.0 : f.Vorfahr.value_or(32.0);
    EXPECT_EQ(knopf->GetValue(FrameworkElement::MinHeightProperty), hoehe);
    // The panel in the fourth case sets only the button height and the bar measure. Padding and
    // corner radius have no ancestor value, so they return to the theme's numbers in every invalid
    // case.
    EXPECT_EQ(knopf->Padding(), gueltig ? (Thickness{40, 40, 40, 40}) : (Thickness{11, 5, 11, 6}));
    EXPECT_EQ(knopf->CornerRadius(), gueltig ? (CornerRadius{40, 40, 40, 40}) : (CornerRadius{4, 4, 4, 4}));
    EXPECT_EQ(balken->GetValue(FrameworkElement::MinHeightProperty),
              gueltig ? 40.0 : f.Vorfahr.value_or(3.0));
    // The template is a further setter of the same style. That it arrived shows the style was
    // applied to the end and did not stop at a bad measure.
    EXPECT_NE(knopf->Template(), nullptr);
    EXPECT_NE(balken->Template(), nullptr);
    // MinHeight is only the request; the position after layout shows that it was honoured.
    EXPECT_GE(knopf->Lage().Height, hoehe);
    elemente.push_back(panel);
  }
}

TEST(Familienstile, GrundstilGibtWeiterEigeneSetterGewinnen) {
  Buehne b;
  auto akzent = Neu<Button>();
  akzent->SetStyle(KlarVorlagen::AkzentStil());
  b.B.Lege(akzent, 10, 10, kNaN, kNaN);
  auto leiste = Neu<Button>();
  leiste->SetStyle(KlarVorlagen::LeistenknopfStil());
  b.B.Lege(leiste, 10, 60, kNaN, kNaN);
  b.Vergehe(1);
  // The accent style rests on the button style. It brings its own template and colours, while the
  // centred content and the minimum height of 32 show that the button style's values remain in
  // force beside them.
  EXPECT_EQ(KlarVorlagen::AkzentStil()->BasedOn(), KlarVorlagen::SchaltflaecheStil());
  EXPECT_EQ(akzent->Template(), KlarVorlagen::AkzentVorlage());
  EXPECT_EQ(akzent->Background(), Aus(Klar::Hell(), Farben::Akzent));
  EXPECT_EQ(TextElement::GetForeground(*akzent), Aus(Klar::Hell(), Farben::TextAufAkzent));
  EXPECT_EQ(akzent->VerticalContentAlignment(), VerticalAlignment::Center);
  EXPECT_EQ(akzent->GetValue(FrameworkElement::MinHeightProperty), 32);

  // Der Leistenknopfstil: ein Objekt, auf dem Knopfstil, mit eigenem Abstand und ohne Rand.
  EXPECT_EQ(&KlarVorlagen::LeistenknopfStil(), &KlarVorlagen::LeistenknopfStil());
  EXPECT_EQ(KlarVorlagen::LeistenknopfStil()->BasedOn(), KlarVorlagen::SchaltflaecheStil());
  EXPECT_EQ(leiste->Template(), KlarVorlagen::LeistenknopfVorlage());
  EXPECT_EQ(leiste->Padding(), (Thickness{8, 4, 8, 4}));
  EXPECT_EQ(leiste->BorderThickness(), (Thickness{0, 0, 0, 0}));
  EXPECT_EQ(leiste->Margin(), (Thickness{1, 1, 1, 1}));
  // The toolbar button style has the same base as the accent style but sets its own height, and 28
  // replaces the inherited 32. A derived style's setter wins over the one in its base.
  EXPECT_EQ(leiste->GetValue(FrameworkElement::MinHeightProperty), 28);
  EXPECT_EQ(leiste->CornerRadius(), (ui::CornerRadius{4, 4, 4, 4}));
  EXPECT_EQ(leiste->HorizontalContentAlignment(), HorizontalAlignment::Center);
}

TEST(Registratur, EinmalGebautAuchAusVielenThreads) {
  // Der erste Gebrauch im Prozess: acht Threads zugleich sehen dieselben Objekte.
  std::vector<const Style*> stile(8);
  // Both vectors get their full size up front and each thread writes only its own index. No
  // element is shared and nothing reallocates, so the writes need no lock.
  std::vector<const ControlTemplate*> vorlagen(8);
  std::vector<std::thread> threads;
  // The lambda takes i by value because the loop goes on counting while threads are still
  // starting; by reference, several threads could see the same index or one past the end.
  for (std::size_t i = 0; i < stile.size(); ++i)
    threads.emplace_back([&, i] {
      stile[i] = KlarVorlagen::CheckBoxStil().get();
      vorlagen[i] = KlarVorlagen::GridSplitterVorlage().get();
    });
  // Joining makes the threads' writes visible here. The vectors must not be read before that, and
  // a std::thread destroyed while still joinable would end the process.
  for (auto& t : threads)
    t.join();
  for (std::size_t i = 0; i < stile.size(); ++i) {
    EXPECT_EQ(stile[i], KlarVorlagen::CheckBoxStil().get());
    EXPECT_EQ(vorlagen[i], KlarVorlagen::GridSplitterVorlage().get());
  }
  EXPECT_EQ(KlarVorlagen::CheckBoxStil()->TargetType(), &CheckBox::KlassenTyp());
  // Drei Übergänge, gleich gebaut und doch eigene Objekte.
  const UebergangRef<PinselRef> uebergaenge[] = {
      KlarVorlagen::FlaechenUebergang(), KlarVorlagen::DatumUebergang(), KlarVorlagen::KalenderUebergang()};
  for (const auto& u : uebergaenge) {
    ASSERT_TRUE(u);
    // The 83 ms are the number that Auslaufen and the gliding test are built around. Whoever
    // changes the duration has to adjust their frame steps as well.
    EXPECT_EQ(u->Dauer(), std::chrono::milliseconds(83));
  }
  EXPECT_NE(uebergaenge[0], uebergaenge[1]);
}

// ---- Auslöser und Themenwechsel -------------------------------------------------------------

TEST(Ausloeser, SchwebenRechnetNeuBreiteNicht) {
  Buehne b;
  auto knopf = Neu<Button>();
  knopf->SetStyle(KlarVorlagen::LeistenknopfStil());
  b.B.Lege(knopf, 10, 10, 80, 30);
  b.Vergehe(1);
  auto flaeche = knopf->GetTemplateChild<Border>("PART_Flaeche");
  ASSERT_TRUE(flaeche);
  // Eine Marke auf der Stufe der Bindung: nur eine neue Rechnung ersetzt sie.
  const PinselRef marke = Klar::Pinsel(0xFF010203);
  // Starting from the settled state, the marker replaces the calculated brush. It is compared by
  // reference, so even a recalculation that gave an equal colour would be noticed.
  flaeche->SetValue(Border::BackgroundProperty, marke, Vorrang::Lokal);
  // The width is a property the surface rule does not depend on. The marker surviving a frame
  // shows that the rule is re-run by its triggers alone and not by any change to the control.
  knopf->SetWidth(90);
  b.Vergehe(1);
  EXPECT_EQ(flaeche->Background(), marke);
  // The point (40, 20) lies inside the button, which covers x 10 to 100 and y 10 to 40. Hovering
  // is a trigger, so the rule runs again and the marker gives way to the hover colour.
  b.B.Beweg(40, 20);
  b.Auslaufen();
  EXPECT_EQ(FarbeVon(flaeche->Background()), Soll(Farben::FlaecheUeber));
}

TEST(Themenwechsel, LebenderBaumRechnetNeuOhneNeueVorlage) {
  Buehne b;
  auto knopf = b.B.Lege(Neu<Button>(), 10, 10, 80, kNaN);
  auto kaestchen = b.B.Lege(Neu<CheckBox>(), 10, 60, kNaN, kNaN);
  auto leiste = Neu<ScrollBar>();
  leiste->SetMaximum(100);
  b.B.Lege(leiste, 200, 10, kNaN, 200);
  b.B.Beweg(210, 100);  // über der Leiste: ihre Fläche erscheint
  b.Auslaufen();
  // The template roots are kept so that they can be compared by identity after the theme change. A
  // rebuilt template would bring new root objects even if it looked the same.
  const Ref<Visual> wurzeln[] = {knopf->GetVisualChild(0), kaestchen->GetVisualChild(0),
                                 leiste->GetVisualChild(0)};
  auto flaeche = knopf->GetTemplateChild<Border>("PART_Flaeche");
  auto box = kaestchen->GetTemplateChild<Border>("PART_Kaestchen");
  // The cast is not checked at run time, so the root of the scroll bar template has to be a
  // Border. The same holds for the other places here that fetch parts by position.
  auto leistenwurzel = std::static_pointer_cast<Border>(wurzeln[2]);
  EXPECT_EQ(flaeche->Background(), Aus(Klar::Hell(), Farben::Flaeche));
  EXPECT_EQ(FarbeVon(leistenwurzel->Background()), Soll(Farben::LeisteFlaeche));

  // The theme is set once on the root of the tree, not on the controls, so the change has to
  // travel down to all three of them and into their template parts.
  b.B.Wurzel->SetTheme(Klar::Dunkel());
  b.Auslaufen();
  EXPECT_EQ(knopf->GetVisualChild(0), wurzeln[0]);
  EXPECT_EQ(kaestchen->GetVisualChild(0), wurzeln[1]);
  EXPECT_EQ(leiste->GetVisualChild(0), wurzeln[2]);
  EXPECT_EQ(knopf->GetTemplateChild<Border>("PART_Flaeche"), flaeche);
  // Colours are compared, not objects, because the surface may reach its new value through a
  // transition. Auslaufen has run before, so any such transition of 83 ms is finished.
  EXPECT_EQ(FarbeVon(flaeche->Background()), FarbeVon(Aus(Klar::Dunkel(), Farben::Flaeche)));
  EXPECT_EQ(FarbeVon(box->Background()), FarbeVon(Aus(Klar::Dunkel(), Farben::AltFlaeche)));
  EXPECT_EQ(FarbeVon(box->BorderBrush()), FarbeVon(Aus(Klar::Dunkel(), Farben::RandStark)));
  EXPECT_EQ(FarbeVon(leistenwurzel->Background()), FarbeVon(Aus(Klar::Dunkel(), Farben::LeisteFlaeche)));
  EXPECT_EQ(TextElement::GetForeground(*leiste), Aus(Klar::Dunkel(), ThemeFarben::LeisteGriff));
}

// ---- Leistenknopf -------------------------------------------------------------------------

TEST(Leistenknopf, FlachInRuheTextNachZustand) {
  // Each row is a state plus its expected result. Stelle runs after the first frame, so the state
  // change hits a finished template and must be picked up through the triggers.
  struct Fall {
    const char* Name;
    bool Umschalter;
    std::function<void(Buehne&, ButtonBase&)> Stelle;
    const RessourcenSchluessel<PinselRef>* Flaeche;  // nullptr: keine Fläche
    const RessourcenSchluessel<PinselRef>* Text;     // nullptr: der eigene Vordergrund
  };
  // The cast to ToggleButton is valid only in rows with Umschalter set to true, since only then
  // does the loop create one.
  const auto an = [](Buehne&, ButtonBase& k) { static_cast<ToggleButton&>(k).SetIsChecked(true); };
  const Fall faelle[] = {
      {"ruhig", false, [](Buehne&, ButtonBase&) {}, nullptr, nullptr},
      {"darueber", false, [](Buehne& b, ButtonBase&) { b.B.Beweg(40, 20); }, &Farben::FlaecheUeber, nullptr},
      {"gedrueckt", false, [](Buehne& b, ButtonBase&) { b.B.Drueck(40, 20); }, &Farben::FlaecheGedrueckt,
       nullptr},
      {"gesperrt mit eigenem Text", false,
       [](Buehne&, ButtonBase& k) {
         // A locally set red foreground is put in first to show the order of precedence: when the
         // button is disabled, the colour for disabled text wins even over the control's own.
         TextElement::SetForeground(k, Klar::Pinsel(0xFFFF0000));
         k.SetIsEnabled(false);
       },
       nullptr, &Farben::TextAus},
      {"ohne Text", false, [](Buehne&, ButtonBase& k) { TextElement::SetForeground(k, nullptr); }, nullptr,
       &Farben::TextPrimaer},
      {"an", true, an, &Farben::FlaecheGedrueckt, nullptr},
      {"an und gesperrt", true,
       [](Buehne&, ButtonBase& k) {
         // Checked and disabled together: the disabled state takes precedence, so the pressed
         // surface of a checked button disappears and the text goes to the disabled colour.
         static_cast<ToggleButton&>(k).SetIsChecked(true);
         k.SetIsEnabled(false);
       },
       nullptr, &Farben::TextAus},
  };
  for (const auto& f : faelle) {
    // A fresh stage for every row, so that pointer position, pressed button and running
    // transitions of one state do not carry over into the next.
    Buehne b;
    // Both branches are converted to Ref<ButtonBase> first, because the conditional operator finds
    // no common type for a ToggleButton and a Button reference.
    Ref<ButtonBase> k = f.Umschalter ? Ref<ButtonBase>(Neu<ToggleButton>()) : Ref<ButtonBase>(Neu<Button>());
    k->SetStyle(KlarVorlagen::LeistenknopfStil());
    b.B.Lege(k, 10, 10, 80, 30);
    b.Vergehe(1);
    f.Stelle(b, *k);
    b.Auslaufen();
    auto flaeche = k->GetTemplateChild<Border>("PART_Flaeche");
    auto inhalt = k->GetTemplateChild<ContentPresenter>("PART_Inhalt");
    ASSERT_TRUE(flaeche && inhalt) << f.Name;
    // Without a surface the brush must really be empty. A solid but transparent brush would yield
    // a colour and not nullopt, and so fail here.
    EXPECT_EQ(FarbeVon(flaeche->Background()), f.Flaeche ? Soll(*f.Flaeche) : std::nullopt) << f.Name;
    // The text colour is read at the content presenter, where the template applies it, not at the
    // button. That way the button's own foreground stays untouched and can serve as the expected
    // value.
    EXPECT_EQ(FarbeVon(TextElement::GetForeground(*inhalt)),
              f.Text ? Soll(*f.Text) : FarbeVon(TextElement::GetForeground(*k)))
        << f.Name;
    EXPECT_EQ(flaeche->CornerRadius(), k->CornerRadius()) << f.Name;
  }
}

TEST(Leistenknopf, FlaecheGleitet83ms) {
  Buehne b;
  auto k = Neu<Button>();
  k->SetStyle(KlarVorlagen::LeistenknopfStil());
  b.B.Lege(k, 10, 10, 80, 30);
  b.Vergehe(1);
  auto flaeche = k->GetTemplateChild<Border>("PART_Flaeche");
  b.B.Beweg(40, 20);
  // The short frame lets the transition begin. The next frame is 40 ms later and still inside the
  // 83 ms, so the colour must not have arrived; another 50 ms make 90 and the end value is due.
  b.Vergehe(1);
  b.Vergehe(40);
  const auto mitte = FarbeVon(flaeche->Background());
  ASSERT_TRUE(mitte);
  EXPECT_NE(mitte, Soll(Farben::FlaecheUeber));
  b.Vergehe(50);
  EXPECT_EQ(FarbeVon(flaeche->Background()), Soll(Farben::FlaecheUeber));
}

// ---- Teiler -----------------------------------------------------------------------------------

// Ein Grid mit drei Spalten, der Teiler in der mittleren, 6 breit und so hoch wie das Grid.
struct Rasterbuehne : Buehne {
  // The members of the base class are constructed before these, so the stage with its default
  // theme already stands when the grid and the splitter are created.
  Ref<Grid> G = Neu<Grid>();
  Ref<GridSplitter> S = Neu<GridSplitter>();

  Rasterbuehne() {
    for (int i = 0; i < 3; ++i) {
      auto d = Neu<ColumnDefinition>();
      // The outer columns share the remaining space, the middle one fits the splitter. With a grid
      // 206 wide that leaves (206 - 6) / 2 = 100 for each side, so the splitter covers x 100 to
      // 106. The pointer positions in the tests rely on this.
      d->SetWidth(i == 1 ? GridLength::Auto() : GridLength::Star(1));
      G->ColumnDefinitions().Add(d);
    }
    S->SetWidth(6);
    Grid::SetColumn(S.get(), 1);
    G->FuegeHinzu(S);
    B.Lege(G, 0, 0, 206, 100);
    Vergehe(1);
  }
  Ref<Border> Flaeche() const { return S->GetTemplateChild<Border>("PART_Flaeche"); }
  // The grip is found by position, as the second child beside PART_Flaeche. If the template
  // changes the order of its children, this function must change with it.
  Ref<Border> Griff() const {
    return std::static_pointer_cast<Border>(Flaeche()->VisualParent()->GetVisualChild(1));
  }
};

TEST(Teiler, GriffNurMitLaengeQuerHoechstens4) {
  Rasterbuehne b;
  ASSERT_EQ(b.S->Template(), KlarVorlagen::GridSplitterVorlage());
  ASSERT_TRUE(b.S->IstSpaltenTeiler());
  // The grip lies over the surface but takes no part in hit testing, so a pointer on it does not
  // stop at the grip itself.
  EXPECT_FALSE(b.Griff()->IsHitTestVisible());
  // Das Thema hat einen Griff von 16; mit 0 bleibt nur die Leiste.
  EXPECT_EQ(b.Griff()->Visibility(), Visibility::Visible);
  EXPECT_EQ(b.Griff()->Height(), 16);
  // The key is set on the splitter itself and covers the theme's value. The checks follow without
  // a frame in between: visibility must react at once to the change in the dictionary.
  b.S->Resources().Setze(&ThemeMasse::TeilerGriffLaenge, 0.0);
  EXPECT_EQ(b.Griff()->Visibility(), Visibility::Collapsed);
  b.S->Resources().Setze(&ThemeMasse::TeilerGriffLaenge, 24.0);
  b.S->Resources().Setze(&ThemeMasse::TeilerBreite, 6.0);
  b.Vergehe(1);
  auto griff = b.Griff();
  EXPECT_EQ(griff->Visibility(), Visibility::Visible);
  // The thickness is the bar's measure capped at 4: min(6, 4) = 4, with half of it, 2, as corner
  // radius. Centred in the bar of 6 x 100, the grip sits at X = (6 - 4) / 2 = 1 and Y = (100 - 24)
  // / 2 = 38.
  EXPECT_EQ(griff->Width(), 4);
  EXPECT_EQ(griff->Height(), 24);
  EXPECT_EQ(griff->CornerRadius(), (ui::CornerRadius{2, 2, 2, 2}));
  EXPECT_EQ(griff->Lage().X, 1);
  EXPECT_EQ(griff->Lage().Y, 38);
  EXPECT_EQ(griff->Background(), Aus(Klar::Hell(), ThemeFarben::TeilerGriff));
  // Zwischen Zeilen liegt der Griff quer; eine breite Leiste gibt trotzdem höchstens 4.
  b.S->SetResizeDirection(GridResizeDirection::Rows);
  b.S->Resources().Setze(&ThemeMasse::TeilerBreite, 10.0);
  b.Vergehe(1);
  ASSERT_FALSE(b.S->IstSpaltenTeiler());
  // Width and height have swapped roles: the length of 24 now runs horizontally, and the bar
  // measure of 10 is capped at 4 vertically. It is still the same border object, adjusted and not
  // rebuilt.
  EXPECT_EQ(griff->Width(), 24);
  EXPECT_EQ(griff->Height(), 4);
  EXPECT_EQ(griff->CornerRadius(), (ui::CornerRadius{2, 2, 2, 2}));
  // Eine ungültige Länge verbirgt ihn wieder.
  b.S->Resources().Setze(&ThemeMasse::TeilerGriffLaenge, kNaN);
  EXPECT_EQ(griff->Visibility(), Visibility::Collapsed);
}

// The brushes are compared directly after each pointer action, without letting time pass. The
// splitter's surface therefore has to switch without a transition.
TEST(Teiler, FlaecheNachZustandGezogenBleibtGedrueckt) {
  Rasterbuehne b;
  auto flaeche = b.Flaeche();
  EXPECT_EQ(flaeche->Background(), Aus(Klar::Hell(), ThemeFarben::TeilerFlaeche));
  // The bar covers x 100 to 106, so 103 is its middle.
  b.B.Beweg(103, 50);
  EXPECT_EQ(flaeche->Background(), Aus(Klar::Hell(), ThemeFarben::TeilerUeber));
  b.B.Drueck(103, 50);
  ASSERT_TRUE(b.S->IsDragging());
  EXPECT_EQ(flaeche->Background(), Aus(Klar::Hell(), ThemeFarben::TeilerGedrueckt));
  b.B.Beweg(160, 90);  // der Zeiger verlässt die Leiste, das Ziehen hält sie
  EXPECT_EQ(flaeche->Background(), Aus(Klar::Hell(), ThemeFarben::TeilerGedrueckt));
  b.B.Lass(160, 90);
  b.S->SetIsEnabled(false);
  // Dragging may have moved the bar, so the pointer position is worked out from where it is now: 3
  // is half its width of 6. The pointer is then over the disabled bar, which still has to show the
  // resting colour.
  b.B.Beweg(b.S->LokalZuWurzel().Transform(3, 50).X, 50);
  EXPECT_EQ(flaeche->Background(), Aus(Klar::Hell(), ThemeFarben::TeilerFlaeche));
}

// The docking splitter takes its direction from the side it is docked to, unlike the grid splitter
// with its resize direction. The neighbour comes before it in the panel and is the element beside
// which the bar lies.
TEST(Teiler, DockteilerFolgtSeinerSeite) {
  Buehne b;
  auto panel = Neu<DockPanel>();
  auto nachbar = Neu<Border>();
  nachbar->SetWidth(80);
  DockPanel::SetDock(nachbar.get(), ui::Dock::Left);
  auto teiler = Neu<Splitter>();
  DockPanel::SetDock(teiler.get(), ui::Dock::Left);
  teiler->Resources().Setze(&ThemeMasse::TeilerGriffLaenge, 24.0);
  panel->FuegeHinzu(nachbar);
  panel->FuegeHinzu(teiler);
  panel->FuegeHinzu(Neu<Border>());
  b.B.Lege(panel, 0, 0, 300, 200);
  b.Vergehe(1);
  ASSERT_EQ(teiler->Template(), KlarVorlagen::SplitterVorlage());
  double breite = 0;
  ASSERT_TRUE(Klar::Hell()->Resources().TryGet(&ThemeMasse::TeilerBreite, breite));
  // No width is set on the splitter here, so SplitterWidth has to come from the theme's measure.
  EXPECT_EQ(teiler->SplitterWidth(), breite);
  auto flaeche = teiler->GetTemplateChild<Border>("PART_Flaeche");
  auto griff = std::static_pointer_cast<Border>(flaeche->VisualParent()->GetVisualChild(1));
  EXPECT_EQ(griff->Visibility(), Visibility::Visible);
  // The same cap of 4 as on the grid splitter, but computed from the theme's width, so the check
  // holds for thin and thick bars. This grip has square corners.
  EXPECT_EQ(griff->Width(), std::min(breite, 4.0));
  EXPECT_EQ(griff->Height(), 24);
  EXPECT_EQ(griff->CornerRadius(), (ui::CornerRadius{}));
  // Moving both elements from the left to the top edge turns the bar. The grip's measures must
  // swap as soon as the attached property changes, before any layout.
  DockPanel::SetDock(teiler.get(), ui::Dock::Top);
  DockPanel::SetDock(nachbar.get(), ui::Dock::Top);
  EXPECT_EQ(griff->Width(), 24);
  EXPECT_EQ(griff->Height(), std::min(breite, 4.0));
  // Gezogen gedrückt, gesperrt immer ruhig.
  b.Vergehe(1);
  // The frame before this line is needed: the position in the window is only right once layout has
  // run with the new docking side. The bar now spans the panel's width of 300, so 150 is its
  // middle.
  const graphics::Point mitte = teiler->LokalZuWurzel().Transform(150, 1);
  b.B.Drueck(mitte.X, mitte.Y);
  ASSERT_TRUE(teiler->IsDragging());
  EXPECT_EQ(flaeche->Background(), Aus(Klar::Hell(), ThemeFarben::TeilerGedrueckt));
  b.B.Lass(mitte.X, mitte.Y);
  teiler->SetIsEnabled(false);
  EXPECT_EQ(flaeche->Background(), Aus(Klar::Hell(), ThemeFarben::TeilerFlaeche));
}

// ---- Klappknopf und Inhaltsrahmen -----------------------------------------------------------

TEST(Klappknopf, SinnbildAusDemSchluesselFlaecheBleibtTreffbar) {
  Buehne b;
  auto knopf = Neu<Button>();
  // The template is assigned directly and not through a style, so the button shows exactly this
  // template while the theme still supplies the colours.
  knopf->SetTemplate(KlarVorlagen::DatumKnopfVorlage());
  b.B.Lege(knopf, 10, 10, 32, 32);
  b.Vergehe(1);
  auto wurzel = knopf->GetVisualChild(0);
  ASSERT_TRUE(wurzel);
  // Neither part is looked up by name: the surface must be the first child of the root and the
  // icon the second.
  auto flaeche = std::static_pointer_cast<Border>(wurzel->GetVisualChild(0));
  auto bild = std::static_pointer_cast<PathIcon>(wurzel->GetVisualChild(1));
  EXPECT_EQ(bild->Data(), Symbole::Kalender());
  EXPECT_EQ(bild->Width(), 16);
  EXPECT_EQ(flaeche->Margin(), (Thickness{3, 3, 3, 3}));
  // At rest the surface holds the transparent brush and not an empty reference, which is what
  // keeps the area reachable for the pointer. Before any transition has run, it is the shared
  // object itself, so identity can be checked.
  EXPECT_EQ(flaeche->Background(), ListBoxItem::Durchsichtig());
  EXPECT_EQ(FarbeVon(TextElement::GetForeground(*bild)), Soll(Farben::TextSekundaer));
  b.B.Beweg(20, 20);
  b.Auslaufen();
  EXPECT_EQ(FarbeVon(flaeche->Background()), Soll(ThemeFarben::ZeileUeber));
  b.B.Drueck(20, 20);
  b.Auslaufen();
  EXPECT_EQ(FarbeVon(flaeche->Background()), Soll(ThemeFarben::ZeileGewaehltUeber));
  b.B.Lass(20, 20);
  knopf->SetIsEnabled(false);
  b.Auslaufen();
  // Back at rest after a transition, only the colour is compared, since the brush need not be the
  // shared object any more.
  EXPECT_EQ(FarbeVon(flaeche->Background()), FarbeVon(ListBoxItem::Durchsichtig()));
  EXPECT_EQ(FarbeVon(TextElement::GetForeground(*bild)), Soll(Farben::TextAus));
  // The icon also comes from a resource key. Replacing the entry on the button changes the picture
  // in the existing template immediately, without a new frame.
  knopf->Resources().Setze(&ThemeMasse::DatumsfeldKnopfSymbol, Symbole::Stern());
  EXPECT_EQ(bild->Data(), Symbole::Stern());

  auto zeit = Neu<Button>();
  zeit->SetTemplate(KlarVorlagen::ZeitKnopfVorlage());
  b.B.Lege(zeit, 60, 10, 32, 32);
  b.Vergehe(1);
  EXPECT_EQ(std::static_pointer_cast<PathIcon>(zeit->GetVisualChild(0)->GetVisualChild(1))->Data(),
            Symbole::Uhr());
}

// Every frame property of the control is set to a conspicuous value, so that a template passing on
// more than the background is caught by the checks.
TEST(Inhaltsvorlage, NurDerHintergrund) {
  Buehne b;
  auto c = Neu<ContentControl>();
  c->SetTemplate(KlarVorlagen::InhaltVorlage());
  c->SetBackground(Klar::Pinsel(0xFF00FF00));
  c->SetBorderBrush(Klar::Pinsel(0xFFFF0000));
  c->SetBorderThickness(Thickness{3, 3, 3, 3});
  c->SetCornerRadius(ui::CornerRadius{5, 5, 5, 5});
  c->SetPadding(Thickness{2, 2, 2, 2});
  b.B.Lege(c, 10, 10, 40, 40);
  b.Vergehe(1);
  auto rahmen = std::static_pointer_cast<Border>(c->GetVisualChild(0));
  ASSERT_TRUE(rahmen);
  EXPECT_EQ(rahmen->Background(), c->Background());
  EXPECT_EQ(rahmen->BorderBrush(), nullptr);
  EXPECT_EQ(rahmen->BorderThickness(), (Thickness{}));
  EXPECT_EQ(rahmen->CornerRadius(), (ui::CornerRadius{}));
  // The pixel at the control's outer corner is the strictest place to look: a red border of 3 or a
  // corner radius of 5 would keep it from being plain green.
  EXPECT_EQ(b.B.Fenster->Pixel(10, 10), 0xFF00FF00u);
  auto inhalt = c->GetTemplateChild<ContentPresenter>("PART_Inhalt");
  ASSERT_TRUE(inhalt);
  // The padding is the one further value that arrives: it becomes the margin of the content
  // presenter.
  EXPECT_EQ(inhalt->Margin(), (Thickness{2, 2, 2, 2}));
}

TEST(Leistenstile, SchluesselUndStileJeTheme) {
  const Ref<Theme> hell = Klar::Hell(), dunkel = Klar::Dunkel();
  for (const Ref<Theme>& theme : {hell, dunkel}) {
    // Declared inside the loop, so each theme starts with empty references and cannot pass on what
    // the previous theme supplied.
    Ref<Style> knopf, umschalter, trenner, liegend, statustrenner;
    ASSERT_TRUE(theme->Resources().TryGet(&ToolBar::ButtonStyleKey(), knopf));
    ASSERT_TRUE(theme->Resources().TryGet(&ToolBar::ToggleButtonStyleKey(), umschalter));
    ASSERT_TRUE(theme->Resources().TryGet(&ToolBar::SeparatorStyleKey(), trenner));
    ASSERT_TRUE(theme->Resources().TryGet(&ToolBar::VerticalSeparatorStyleKey(), liegend));
    ASSERT_TRUE(theme->Resources().TryGet(&StatusBar::SeparatorStyleKey(), statustrenner));
    EXPECT_EQ(knopf, KlarVorlagen::LeistenknopfStil());
    // Buttons and toggle buttons in a toolbar share one style. It must therefore suit both types
    // and not rely on properties that only one of them has.
    EXPECT_EQ(umschalter, knopf);
    EXPECT_EQ(trenner, KlarVorlagen::TrennerSenkrechtStil());
    EXPECT_EQ(liegend, KlarVorlagen::TrennerWaagrechtStil());
    EXPECT_EQ(statustrenner, KlarVorlagen::TrennerSenkrechtStil());
  }
  // Die Leistenstile selbst sind je Theme eigene Objekte.
  EXPECT_NE(hell->StilFuer(&ToolBar::KlassenTyp()), dunkel->StilFuer(&ToolBar::KlassenTyp()));
  EXPECT_NE(hell->StilFuer(&StatusBar::KlassenTyp()), dunkel->StilFuer(&StatusBar::KlassenTyp()));

  Buehne b;
  auto leiste = b.B.Lege(Neu<StatusBar>(), 0, 0, 300, kNaN);
  auto eintrag = Neu<StatusBarItem>();
  // The entry is added to a status bar already in the tree. Its padding and centring are not set
  // here, so they have to come from the styles.
  leiste->Items().Add(eintrag);
  b.Vergehe(1);
  EXPECT_EQ(leiste->Background(), Aus(hell, Farben::Flaeche));
  EXPECT_EQ(leiste->BorderBrush(), Aus(hell, Farben::Rand));
  EXPECT_EQ(leiste->BorderThickness(), (Thickness{0, 1, 0, 0}));
  EXPECT_EQ(leiste->Padding(), (Thickness{4, 2, 4, 2}));
  EXPECT_EQ(eintrag->Padding(), (Thickness{6, 2, 6, 2}));
  EXPECT_EQ(eintrag->VerticalContentAlignment(), VerticalAlignment::Center);
}

TEST(Teilknopf, LinieOderLueckeUndAngeschaltetBeideHaelften) {
  Buehne b;
  auto schlicht = b.B.Lege(Neu<SplitButton>(), 10, 10, 160, kNaN);
  auto mitLuecke = Neu<SplitButton>();
  // The measure is set before the button enters the tree, so the template is built with a gap from
  // the start.
  mitLuecke->Resources().Setze(&ThemeMasse::KlappknopfTrennerAbstand, 2.0);
  b.B.Lege(mitLuecke, 10, 60, 160, kNaN);
  auto umschalt = b.B.Lege(Neu<ToggleSplitButton>(), 10, 110, 160, kNaN);
  b.Vergehe(1);

  // The separator is the second child of the template root, between the two halves.
  const auto trenner = [](const Ref<SplitButton>& k) {
    return std::static_pointer_cast<Border>(k->GetVisualChild(0)->GetVisualChild(1));
  };
  // Without a gap the separator is a drawn line of width 1. With a gap of 2 the same border takes
  // that width and loses its brush, so the space between the halves stays open.
  EXPECT_EQ(trenner(schlicht)->Width(), 1);
  EXPECT_EQ(trenner(schlicht)->Background(), Aus(Klar::Hell(), ThemeFarben::KlappknopfTrenner));
  EXPECT_EQ(trenner(mitLuecke)->Width(), 2);
  EXPECT_EQ(trenner(mitLuecke)->Background(), nullptr);

  // Die Hälften runden nur die Aussenecken; mit Lücke bekommen die Innenecken höchstens 4.
  auto haupt = mitLuecke->GetTemplateChild<Button>(SplitButton::kHauptteil);
  auto pfeil = mitLuecke->GetTemplateChild<Button>(SplitButton::kKlappteil);
  ASSERT_TRUE(haupt && pfeil);
  // The expected corners come from Teilecken itself, with true for the main half and false for the
  // arrow half. What is checked is that each half is wired to its side, not the numbers of the
  // rounding.
  EXPECT_EQ(haupt->CornerRadius(), KlarVorlagen::Teilecken(*mitLuecke, true));
  EXPECT_EQ(pfeil->CornerRadius(), KlarVorlagen::Teilecken(*mitLuecke, false));
  EXPECT_EQ(pfeil->Width(), 36);
  EXPECT_EQ(pfeil->Padding(), (Thickness{}));
  // The focus frame spans three columns, main half, separator and arrow, and so surrounds the
  // button as a whole.
  EXPECT_EQ(Grid::GetColumnSpan(mitLuecke->GetTemplateChild<Border>("PART_Fokus").get()), 3);

  const auto haelften = [](const Ref<SplitButton>& k) {
    return std::vector<Ref<Button>>{k->GetTemplateChild<Button>(SplitButton::kHauptteil),
                                    k->GetTemplateChild<Button>(SplitButton::kKlappteil)};
  };
  // The unchecked state is pinned down first, so that the colours after switching are proven to be
  // a change.
  for (const auto& h : haelften(umschalt)) {
    EXPECT_EQ(h->Background(), Aus(Klar::Hell(), Farben::Flaeche));
    EXPECT_EQ(TextElement::GetForeground(*h), Aus(Klar::Hell(), ThemeFarben::SchaltflaecheText));
  }
  umschalt->SetIsChecked(true);
  for (const auto& h : haelften(umschalt)) {
    // Ohne Übergang: gleich nach dem Umschalten.
    EXPECT_EQ(h->Background(), Aus(Klar::Hell(), ThemeFarben::UmschaltknopfAn));
    EXPECT_EQ(TextElement::GetForeground(*h), Aus(Klar::Hell(), Farben::TextAufAkzent));
  }
  // A plain SplitButton has no checked state, so An must answer false for it, and its halves keep
  // the resting surface although they share the style with the ToggleSplitButton.
  EXPECT_FALSE(KlarVorlagen::An(*schlicht));
  for (const auto& h : haelften(schlicht))
    EXPECT_EQ(h->Background(), Aus(Klar::Hell(), Farben::Flaeche));
}

TEST(Klappknopf, KnopfflaecheMitPfeilInBeidenThemesDerselbeStil) {
  EXPECT_EQ(Klar::Hell()->StilFuer(&DropDownButton::KlassenTyp()),
            Klar::Dunkel()->StilFuer(&DropDownButton::KlassenTyp()));
  EXPECT_EQ(KlarVorlagen::KlappknopfStil()->BasedOn(), KlarVorlagen::SchaltflaecheStil());
  Buehne b;
  auto knopf = b.B.Lege(Neu<DropDownButton>(), 10, 10, 120, kNaN);
  knopf->SetContent(std::string("Mehr"));
  b.Vergehe(1);
  EXPECT_EQ(knopf->Template(), KlarVorlagen::KlappknopfVorlage());
  ASSERT_TRUE(knopf->GetTemplateChild<Border>("PART_Flaeche"));
  // Der Inhalt steht in der Hülle mit dem Pfeil, die Hülle trägt die Textfarbe.
  auto inhalt = knopf->GetTemplateChild<ContentPresenter>("PART_Inhalt");
  ASSERT_TRUE(inhalt);
  // A raw pointer without ownership; the panel lives on because it belongs to the visual tree of
  // the button. The dynamic cast returns null if the content has another parent, which the next
  // line catches.
  auto* huelle = dynamic_cast<DockPanel*>(inhalt->VisualParent().get());
  ASSERT_NE(huelle, nullptr);
  // The arrow is the first child of the panel. A DockPanel hands out space in the order of its
  // children, so the arrow gets its place before the text.
  ASSERT_TRUE(dynamic_cast<PathIcon*>(huelle->GetVisualChild(0).get()));
  EXPECT_EQ(FarbeVon(TextElement::GetForeground(*huelle)), Soll(ThemeFarben::SchaltflaecheText));
}

TEST(Hinweisvorlage, RahmenAusDemStilEigenerHintergrundNurFuerIhn) {
  Buehne b;
  auto eins = b.B.Lege(Neu<ToolTip>(), 10, 10, kNaN, kNaN);
  auto zwei = b.B.Lege(Neu<ToolTip>(), 10, 80, kNaN, kNaN);
  eins->SetContent(std::string("Speichern (Strg+S)"));
  zwei->SetContent(std::string("Öffnen"));
  // Only the second tooltip gets a background of its own. Both share one style, so the first
  // serves as the control case: its frame must stay with the theme's colour.
  zwei->SetBackground(Klar::Pinsel(0xFF00FF00));
  b.Vergehe(1);
  const Ref<Theme> hell = Klar::Hell();
  auto rahmen = std::static_pointer_cast<Border>(eins->GetVisualChild(0));
  ASSERT_TRUE(rahmen);
  EXPECT_EQ(rahmen->Background(), Aus(hell, Farben::ToolTipFlaeche));
  EXPECT_EQ(rahmen->BorderBrush(), Aus(hell, Farben::ToolTipRand));
  EXPECT_EQ(rahmen->BorderThickness(), (Thickness{1, 1, 1, 1}));
  // Radius and padding are read from the theme under ASSERT, so a missing entry ends the test here
  // and is not compared as a zero value that happens to match.
  ui::CornerRadius radius;
  ASSERT_TRUE(hell->Resources().TryGet(&ThemeMasse::QuickInfoRadius, radius));
  EXPECT_EQ(rahmen->CornerRadius(), radius);
  Thickness abstand;
  ASSERT_TRUE(hell->Resources().TryGet(&ThemeMasse::QuickInfoAbstand, abstand));
  // As with the plain content frame, the padding shows up as the margin of the presenter inside
  // the frame.
  EXPECT_EQ(eins->GetTemplateChild<ContentPresenter>("PART_Inhalt")->Margin(), abstand);
  EXPECT_EQ(TextElement::GetForeground(*eins), Aus(hell, ThemeFarben::QuickInfoText));
  EXPECT_EQ(std::static_pointer_cast<Border>(zwei->GetVisualChild(0))->Background(), zwei->Background());
  EXPECT_EQ(rahmen->Background(), Aus(hell, Farben::ToolTipFlaeche));
}

}  // namespace
}  // namespace velmor::ui::test

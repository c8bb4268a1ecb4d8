// Datums-, Datumszeit- und Zeitfeld unter dem Thema: echte Wähler im Testfenster, Fokus und Zeiger
// über dessen Eingabeverwaltung, Flächen nach dem Auslaufen der Übergänge. Fehlerzeichen und
// Platzhalter, Masse mit fehlenden, negativen und zu grossen Werten, die Fokuslinie und ein
// Themawechsel ohne Neubau.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ui/controls/basic/Button.h"
#include "ui/controls/basic/PathIcon.h"
#include "ui/controls/basic/RepeatButton.h"
#include "ui/controls/basic/ToggleButton.h"
#include "ui/controls/items/Chip.h"
#include "ui/controls/items/ChipGroup.h"
#include "ui/controls/items/Schliessknopf.h"
#include "ui/controls/items/SegmentedControl.h"
#include "ui/controls/items/SegmentedControlItem.h"
#include "ui/controls/pickers/DatePicker.h"
#include "ui/controls/pickers/DateTimePicker.h"
#include "ui/controls/pickers/Kalenderklappe.h"
#include "ui/controls/pickers/Segmentfeld.h"
#include "ui/controls/pickers/TimePicker.h"
#include "ui/controls/pickers/Zeitklappe.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/controls/text/TextBox.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/core/Border.h"
#include "ui/core/Popup.h"
#include "ui/core/Validation.h"
#include "ui/theme/Klar.h"
#include "ui/theme/KlarRand.h"
#include "ui/theme/KlarVorlagen.h"
#include "ui/theme/tests/Themenbuehne.h"

namespace velmor::ui::test {
namespace {

// Like Soll, but for a theme of choice, since Soll always reads the light one. A key that is not
// found leaves the brush empty and gives nullopt.
std::optional<Color> In(const Ref<Theme>& theme, S k) {
  PinselRef p;
  theme->Resources().TryGet(k, p);
  return FarbeVon(p);
}

// Fläche, Rand und Fokuslinie der Segmentfelder: erstes, zweites und vorletztes Kind der Wurzel.
Border& Flaeche(Control& c) {
  // The cast is unchecked here and in the two helpers below: they hold only as long as the
  // template keeps this order and these types of children. Whoever reorders the template must
  // adjust them.
  return static_cast<Border&>(*c.TemplateWurzel()->GetVisualChild(0));
}
KlarRand& Rand(Control& c) {
  return static_cast<KlarRand&>(*c.TemplateWurzel()->GetVisualChild(1));
}
// Counted from the end, so further children in the middle do not shift it.
Border& Linie(Control& c) {
  const Visual& w = *c.TemplateWurzel();
  return static_cast<Border&>(*w.GetVisualChild(w.KinderAnzahl() - 2));
}

// One date field passes through all states in turn, so the order of the steps matters: the error
// is cleared again before the placeholder is checked, and disabling comes last.
TEST(Datumsfeld, FehlerzeichenUndPlatzhalter) {
  Buehne b;
  Textanzeige::TrageEin();
  auto d = Neu<DatePicker>();
  d->SetPlaceholderText("Datum wählen");
  b.B.Lege(d, 10, 10, 200, 32);
  ASSERT_EQ(d->GetValue(Control::TemplateProperty), KlarVorlagen::DatePickerVorlage());
  auto feld = Teil<TextBox>(*d, DatePicker::kText);
  auto platzhalter = Teil<TextBlock>(*d, DatePicker::kPlatzhalter);
  auto fehler = Teil<PathIcon>(*d, "PART_Fehlersymbol");
  auto knopf = Teil<Button>(*d, DatePicker::kKnopf);
  // Teil only records a failure and still returns the empty reference; this stops the test before
  // anything is dereferenced.
  ASSERT_TRUE(feld && platzhalter && fehler && knopf);

  EXPECT_EQ(fehler->GetValue(Visual::VisibilityProperty), ui::Visibility::Collapsed);
  EXPECT_EQ(fehler->Margin(), (Thickness{0, 0, 36, 0}));
  EXPECT_EQ(FarbeVon(fehler->GetValue(TextElement::ForegroundProperty)), Soll(&Farben::Kritisch));
  // Remembered before the error is set, so the test checks the extra room for the symbol, 22, and
  // not a fixed total.
  const double rechts = feld->Padding().Right;
  Validation::Setze(d.get(), std::string("kein Datum"));
  b.B.Layout();
  EXPECT_EQ(fehler->GetValue(Visual::VisibilityProperty), ui::Visibility::Visible);
  EXPECT_EQ(feld->Padding().Right, rechts + 22);
  // An empty optional withdraws the error; symbol and padding must both go back to where they
  // started.
  Validation::Setze(d.get(), std::nullopt);
  b.B.Layout();
  EXPECT_EQ(fehler->GetValue(Visual::VisibilityProperty), ui::Visibility::Collapsed);
  EXPECT_EQ(feld->Padding().Right, rechts);

  EXPECT_EQ(platzhalter->Text(), "Datum wählen");
  EXPECT_EQ(platzhalter->GetValue(Visual::VisibilityProperty), ui::Visibility::Visible);
  EXPECT_EQ(FarbeVon(platzhalter->GetValue(TextElement::ForegroundProperty)), Soll(&Farben::TextSekundaer));
  // The left edge follows the padding of the text field plus 1, and the 32 on the right is the
  // width of the button, so the placeholder does not run under it.
  EXPECT_EQ(platzhalter->Margin(), (Thickness{KlarVorlagen::DatumFeldAbstand(*d).Left + 1, 0, 32, 0}));
  d->SetText("12.03.2024");
  b.B.Layout();
  // Verborgen, nicht zusammengeklappt.
  EXPECT_EQ(platzhalter->GetValue(Visual::VisibilityProperty), ui::Visibility::Hidden);
  // The text is still set, so the placeholder stays hidden; its colour must follow the disabled
  // state all the same.
  d->SetIsEnabled(false);
  b.B.Layout();
  EXPECT_EQ(FarbeVon(platzhalter->GetValue(TextElement::ForegroundProperty)), Soll(&Farben::TextAus));

  EXPECT_EQ(knopf->GetValue(Control::TemplateProperty), KlarVorlagen::DatumKnopfVorlage());
  // The button takes no focus of its own.
  EXPECT_FALSE(knopf->GetValue(UIElement::FocusableProperty));
  EXPECT_EQ(knopf->Width(), 32);
  EXPECT_EQ(knopf->Margin(), (Thickness{0, 0, 0, 2}));
  ASSERT_TRUE(d->Klappenteil());
  EXPECT_EQ(d->Klappenteil()->Klappe()->VerticalOffset(), 4);
}

// Values that are too small or too large are clamped: the spin buttons to 12 to 64, the drop-down
// to 120 to 1000, the line to at most 1000. Negative, non-finite and missing values do not count
// as small but give the defaults 24, 242 and 2. So 8 becomes 12, while −1 becomes 24.
TEST(Datumszeitfeld, MasseMitBereich) {
  struct Fall {
    const char* Name;
    // An empty optional leaves the key untouched at the root, so the lookup goes on to the theme.
    std::optional<double> Dreh, Klappe, Linie;
    bool OhneAbstand;
    double SollDreh, SollKlappe, SollLinie;
  };
  const Fall faelle[] = {
      {"schmal", 8.0, 50.0, 3.0, false, 12, 120, 3},
      {"breit", 100.0, 5000.0, 5000.0, false, 64, 1000, 1000},
      {"negativ", -1.0, -5.0, -1.0, false, 24, 242, 2},
      {"nicht endlich", kNaN, kNaN, kNaN, false, 24, 242, 2},
      {"fehlend", {}, {}, {}, true, 24, 242, 2},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Name);
    Buehne b;
    Textanzeige::TrageEin();
    // Set at the root before the picker exists; it finds the values by looking up through its
    // ancestors.
    auto& r = b.B.Wurzel->Resources();
    if (f.Dreh)
      r.Setze(&ThemeMasse::DatumsfeldDrehknopfBreite, *f.Dreh);
    if (f.Klappe)
      r.Setze(&ThemeMasse::ZeitklappeBreite, *f.Klappe);
    if (f.Linie)
      r.Setze(&ThemeMasse::FokuslinieDicke, *f.Linie);
    if (f.OhneAbstand) {
      // A theme that receives only what KlarVorlagen enters, without the measures of the built-in
      // one. The picker still gets its template, as the assertion below shows, but the measures
      // must come from the defaults.
      auto t = Neu<Theme>("Leer");
      KlarVorlagen::Trage(*t);
      b.B.Wurzel->SetTheme(t);
    }
    auto d = Neu<DateTimePicker>();
    // Check box and spin buttons are both switched on, since their parts are measured below.
    d->SetShowCheckBox(true);
    d->SetShowUpDown(true);
    b.B.Lege(d, 10, 10, 300, 32);
    ASSERT_EQ(d->GetValue(Control::TemplateProperty), KlarVorlagen::DateTimePickerVorlage());
    for (const char* name : {DateTimePicker::kHoch, DateTimePicker::kRunter}) {
      auto dreh = Teil<RepeatButton>(*d, name);
      ASSERT_TRUE(dreh);
      EXPECT_EQ(dreh->Width(), f.SollDreh) << name;
    }
    // Only the down button keeps 2 free on its right; between the two there is no gap.
    EXPECT_EQ(Teil<RepeatButton>(*d, DateTimePicker::kRunter)->Margin(), (Thickness{0, 2, 2, 4}));
    EXPECT_EQ(Teil<RepeatButton>(*d, DateTimePicker::kHoch)->Margin(), (Thickness{0, 2, 0, 4}));
    ASSERT_TRUE(d->Klappenteil());
    // Here the measure is a minimum width; the time field further down uses it as a fixed width.
    EXPECT_EQ(d->Klappenteil()->Rahmen()->GetValue(FrameworkElement::MinWidthProperty), f.SollKlappe);
    EXPECT_EQ(Linie(*d).Height(), f.SollLinie);
    if (f.OhneAbstand) {
      // The margins, too, have defaults when the theme names none.
      EXPECT_EQ(Teil<Segmentfeld>(*d, DateTimePicker::kSegmente)->Margin(), (Thickness{10, 0, 4, 0}));
      EXPECT_EQ(Teil<CheckBox>(*d, DateTimePicker::kHaken)->Margin(), (Thickness{8, 0, 0, 0}));
    }
  }
}

// Beide Segmentfelder teilen Fläche, Rand und Fokuslinie.
template <class W>
void PruefeEingabeflaeche(const char* vorlageName, const ControlTemplateRef& vorlage) {
  // Names the picker in every failure message, as both tests share this body.
  SCOPED_TRACE(vorlageName);
  struct Fall {
    const char* Name;
    bool Gesperrt, Fokus, Zeiger;
    // Overrides the thickness of the focus line at the root; empty leaves the value of the theme.
    std::optional<double> Linie;
    S Flaeche, Unten;
    ui::Visibility SollLinie;
  };
  // Focus beats the pointer: with both, the surface is the active one. A thickness of 0 is a valid
  // choice and hides the line even with focus, while −3 is not valid and falls back to the
  // default, so the line shows.
  const Fall faelle[] = {
      {"in Ruhe", false, false, false, {}, &Farben::Flaeche, &Farben::RandStark, ui::Visibility::Hidden},
      {"unter dem Zeiger",
       false,
       false,
       true,
       {},
       &Farben::FlaecheUeber,
       &Farben::RandStark,
       ui::Visibility::Hidden},
      {"Segment fokussiert",
       false,
       true,
       true,
       {},
       &Farben::EingabeAktiv,
       &Farben::RandStark,
       ui::Visibility::Visible},
      {"fokussiert, Linie 0", false, true, false, 0.0, &Farben::EingabeAktiv, &Farben::RandStark,
       ui::Visibility::Hidden},
      {"fokussiert, Linie negativ", false, true, false, -3.0, &Farben::EingabeAktiv, &Farben::RandStark,
       ui::Visibility::Visible},
      {"gesperrt", true, false, false, {}, &Farben::FlaecheAus, &Farben::Rand, ui::Visibility::Hidden},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Name);
    Buehne b;
    Textanzeige::TrageEin();
    if (f.Linie)
      b.B.Wurzel->Resources().Setze(&ThemeMasse::FokuslinieDicke, *f.Linie);
    auto w = Neu<W>();
    // Four different radii, so that a swapped corner is noticed.
    w->SetCornerRadius(ui::CornerRadius{1, 2, 3, 4});
    b.B.Lege(w, 10, 10, 240, 32);
    ASSERT_EQ(w->GetValue(Control::TemplateProperty), vorlage);
    if (f.Fokus) {
      // The focus goes to the inner segment field, not to the picker; the assertion makes sure
      // that the picker has noticed it before its surface is checked.
      w->Segmente()->Focus();
      b.B.Layout();
      ASSERT_TRUE(w->SegmentFokus());
    }
    if (f.Zeiger) {
      // The middle of the 240 × 32 field, converted to window coordinates because the input event
      // expects those.
      const graphics::Point p = w->LokalZuWurzel().Transform(120, 16);
      b.B.Sende(Zeig(EingabeArt::ZeigerBewegt, p.X, p.Y, 1, ZeigerArt::Maus, ZeigerTasten::Keine));
    }
    if (f.Gesperrt)
      w->SetIsEnabled(false);
    // Surface colours glide, so they are read only after the transitions have ended.
    b.Auslaufen();
    EXPECT_EQ(FarbeVon(Flaeche(*w).Background()), Soll(f.Flaeche));
    EXPECT_EQ(Flaeche(*w).CornerRadius(), (ui::CornerRadius{1, 2, 3, 4}));
    // The border colour is the same in every state; only its lower edge is stronger, and loses
    // that when disabled.
    EXPECT_EQ(FarbeVon(Rand(*w).Rand()), Soll(&Farben::Rand));
    EXPECT_EQ(FarbeVon(Rand(*w).Unten()), Soll(f.Unten));
    EXPECT_EQ(Linie(*w).GetValue(Visual::VisibilityProperty), f.SollLinie);
    // The line lies at the lower edge and takes over only the two lower radii, 3 and 4; the upper
    // ones are 0.
    EXPECT_EQ(Linie(*w).CornerRadius(), (ui::CornerRadius{0, 0, 3, 4}));
    EXPECT_EQ(FarbeVon(Linie(*w).Background()), Soll(&Farben::Akzent));
  }
}

TEST(Datumszeitfeld, FlaecheRandUndFokuslinie) {
  PruefeEingabeflaeche<DateTimePicker>("Datumszeitfeld", KlarVorlagen::DateTimePickerVorlage());
}

TEST(Zeitfeld, FlaecheRandUndFokuslinie) {
  PruefeEingabeflaeche<TimePicker>("Zeitfeld", KlarVorlagen::TimePickerVorlage());
}

// The same limits as for the date-time field: 80 is raised to 120, 5000 lowered to 1000, and −5
// gives the default 242.
TEST(Zeitfeld, KlappenbreiteUndKnopf) {
  struct Fall {
    const char* Name;
    std::optional<double> Breite;
    double Soll;
  };
  const Fall faelle[] = {
      {"schmal", 80.0, 120}, {"fehlend", {}, 242}, {"negativ", -5.0, 242}, {"zu gross", 5000.0, 1000}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Name);
    Buehne b;
    Textanzeige::TrageEin();
    if (f.Breite)
      b.B.Wurzel->Resources().Setze(&ThemeMasse::ZeitklappeBreite, *f.Breite);
    auto t = b.B.Lege(Neu<TimePicker>(), 10, 10, 200, 32);
    ASSERT_TRUE(t->Klappenteil());
    EXPECT_EQ(t->Klappenteil()->Rahmen()->Width(), f.Soll);
    EXPECT_EQ(t->Klappenteil()->Klappe()->VerticalOffset(), 4);
    auto knopf = Teil<Button>(*t, TimePicker::kKnopf);
    ASSERT_TRUE(knopf);
    EXPECT_EQ(knopf->GetValue(Control::TemplateProperty), KlarVorlagen::ZeitKnopfVorlage());
    EXPECT_EQ(knopf->Width(), 32);
    EXPECT_EQ(knopf->Margin(), (Thickness{0, 0, 0, 2}));
    // The segments leave free exactly the 32 that the button takes up.
    EXPECT_EQ(Teil<Segmentfeld>(*t, TimePicker::kSegmente)->Margin().Right, 32);
  }
}

TEST(Themawechsel, WaehlerRechnenNeu) {
  Buehne b;
  Textanzeige::TrageEin();
  auto d = b.B.Lege(Neu<DatePicker>(), 10, 10, 200, 32);
  auto dz = b.B.Lege(Neu<DateTimePicker>(), 10, 60, 300, 32);
  auto z = b.B.Lege(Neu<TimePicker>(), 10, 110, 200, 32);
  // Remembered before the change of theme, to compare the identity of the template roots at the
  // end.
  const Visual* wurzeln[] = {d->TemplateWurzel().get(), dz->TemplateWurzel().get(),
                             z->TemplateWurzel().get()};
  const Ref<Theme> dunkel = Klar::Dunkel();
  b.B.Wurzel->SetTheme(dunkel);
  // Gives layout and colour transitions time to finish after the change.
  b.Auslaufen();
  EXPECT_EQ(FarbeVon(Teil<PathIcon>(*d, "PART_Fehlersymbol")->GetValue(TextElement::ForegroundProperty)),
            In(dunkel, &Farben::Kritisch));
  EXPECT_EQ(
      FarbeVon(Teil<TextBlock>(*d, DatePicker::kPlatzhalter)->GetValue(TextElement::ForegroundProperty)),
      In(dunkel, &Farben::TextSekundaer));
  // Only the two segment fields have the child order that the helpers rely on; the date field is
  // checked through its named parts above.
  for (Control* c : {static_cast<Control*>(dz.get()), static_cast<Control*>(z.get())}) {
    EXPECT_EQ(FarbeVon(Flaeche(*c).Background()), In(dunkel, &Farben::Flaeche));
    EXPECT_EQ(FarbeVon(Rand(*c).Unten()), In(dunkel, &Farben::RandStark));
    EXPECT_EQ(FarbeVon(Linie(*c).Background()), In(dunkel, &Farben::Akzent));
  }
  // The same roots as before: the new colours arrived in the existing templates, without building
  // them again.
  EXPECT_EQ(d->TemplateWurzel().get(), wurzeln[0]);
  EXPECT_EQ(dz->TemplateWurzel().get(), wurzeln[1]);
  EXPECT_EQ(z->TemplateWurzel().get(), wurzeln[2]);
}

TEST(Familienstile, ChipsSegmenteUndWaehlerTeilenIhreStileUeberThemes) {
  struct Fall {
    const Typ* T;
    // A pointer to the reference; taking the address works because the style functions return a
    // reference and not a temporary.
    const Ref<Style>* Stil;
  };
  const Fall faelle[] = {{&Chip::KlassenTyp(), &KlarVorlagen::ChipStil()},
                         {&Schliessknopf::KlassenTyp(), &KlarVorlagen::SchliessknopfStil()},
                         {&ChipGroup::KlassenTyp(), &KlarVorlagen::ChipGroupStil()},
                         {&SegmentedControl::KlassenTyp(), &KlarVorlagen::SegmentedControlStil()},
                         {&SegmentedControlItem::KlassenTyp(), &KlarVorlagen::SegmentStil()},
                         {&DatePicker::KlassenTyp(), &KlarVorlagen::DatePickerStil()},
                         {&DateTimePicker::KlassenTyp(), &KlarVorlagen::DateTimePickerStil()},
                         {&TimePicker::KlassenTyp(), &KlarVorlagen::TimePickerStil()}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.T->Name());
    // Light and dark must both hand out the shared style, so a style must not contain anything
    // that belongs to one theme alone.
    EXPECT_EQ(Klar::Hell()->StilFuer(f.T), *f.Stil);
    EXPECT_EQ(Klar::Dunkel()->StilFuer(f.T), *f.Stil);
  }
}

}  // namespace
}  // namespace velmor::ui::test

// Die Kalender unter dem Thema: echte Tageszellen, Kopfknöpfe und Monatszellen im Testfenster,
// Zeiger über dessen Eingabeverwaltung, Gleiten auf der lenkbaren Uhr; die Regeln der Tageszelle
// als Tafel von Zuständen und Schaltern des Themas gegen Fläche, Ring, Text und Schrift; Flächen-
// und Ringform der Rückmeldung; ungültige Masse; ein echter Kalender und Monatskalender unter dem
// Thema, auch ohne jeden Kalenderschlüssel; ein Themawechsel ohne Zustandswechsel.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ui/controls/calendar/Calendar.h"
#include "ui/controls/calendar/Kalenderzellen.h"
#include "ui/controls/calendar/MonthCalendar.h"
#include "ui/controls/calendar/tests/Kalenderprobe.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/core/Border.h"
#include "ui/core/ContentPresenter.h"
#include "ui/core/Zeichenkette.h"
#include "ui/layout/Grid.h"
#include "ui/layout/StackPanel.h"
#include "ui/layout/UniformGrid.h"
#include "ui/theme/Klar.h"
#include "ui/theme/KlarGlyphe.h"
#include "ui/theme/KlarVorlagen.h"
#include "ui/theme/tests/Themabild.h"
#include "ui/theme/tests/Themenbuehne.h"

namespace velmor::ui::test {
namespace {

// Reads a key straight from the given theme, for checks after a theme change. A null key stands
// for „no brush expected“ and gives an empty value, which matches a part without a brush.
std::optional<Color> In(const Ref<Theme>& theme, S k) {
  if (!k)
    return std::nullopt;
  PinselRef p;
  theme->Resources().TryGet(k, p);
  return FarbeVon(p);
}

// Die Schichten der Tageszelle von unten: Rückmeldering, Fläche, Heutering, Inhalt, Sperrlinie.
graphics::Rect ImFensterVon(const Visual& v) {
  return Visual::Transformiere(v.LokalZuWurzel(), graphics::Rect{0, 0, v.Lage().Width, v.Lage().Height});
}

// Valid for the layers 0, 1, 2 and 4. Index 3 is the content and no Border, and the cast is
// unchecked, so that layer has to be reached through Inhalt. A new layer in the template shifts
// these numbers and the checks that use them.
Border& Schicht(Control& c, int i) {
  return static_cast<Border&>(*c.TemplateWurzel()->GetVisualChild(i));
}
UIElement& Inhalt(Control& c) {
  return static_cast<UIElement&>(*c.TemplateWurzel()->GetVisualChild(3));
}

enum class Maus { Ruhe, Darueber, Druck };

// Needs a cell that is already laid out, because the pointer goes to its centre. Ruhe sends
// nothing, and a press is sent without a move before it. In all three cases the glide then runs
// out, so callers can compare end values at once.
void Zeige(Buehne& b, Control& c, Maus z) {
  const graphics::Point p = MitteVon(c);
  if (z == Maus::Druck)
    b.B.Drueck(p.X, p.Y);
  else if (z == Maus::Darueber)
    b.B.Sende(Zeig(EingabeArt::ZeigerBewegt, p.X, p.Y, 1, ZeigerArt::Maus, ZeigerTasten::Keine));
  b.Auslaufen();
}

struct Zustand {
  // The defaults describe a plain day with a date. The table rows therefore name just what
  // differs, for example {.Heute = true, .Gewaehlt = true}.
  bool Datum = true, Heute = false, Gewaehlt = false, Inaktiv = false, Gesperrt = false, Hell = false,
       Fett = false;
};

Ref<CalendarDayButton> Zelle(Buehne& b, const Zustand& t, double x = 10, double y = 10) {
  auto k = Neu<CalendarDayButton>();
  const std::u16string text = u"12";
  // Six flags of the same type follow the text, in the order today, selected, inactive, locked,
  // range, bold. A swapped pair would still compile, so the order must match that of Setze.
  k->Setze(t.Datum, base::DateTime::Aus(2024, 6, 12), &text, t.Heute, t.Gewaehlt, t.Inaktiv, t.Gesperrt,
           t.Hell, t.Fett);
  // The size of 40 by 40 matters for the measures: the radius of 20 expected further down is half
  // of it and makes the cell round.
  return b.B.Lege(k, x, y, 40, 40);
}

TEST(Kalendertag, RegelnJeZustandUndSchalter) {
  struct Fall {
    const char* Name;
    Zustand T;
    // Empty leaves the switch as the theme has it; a value is put into the resources of the root
    // and so lies nearer to the cell than the theme.
    std::optional<bool> HeuteGefuellt, AlsRand, AuswahlFett, HeuteFett;
    S Flaeche, Ring, Text;
    bool Fett;
  };
  // The rows fix the precedence. A filled today beats the selection for surface and text, an
  // unfilled one gives way to it. In another month the text turns to KalenderAndererMonatText even
  // when the day is selected, and the selection is then not bold despite its switch. Without a
  // date neither surface nor ring nor bold remains, though today, selected and marked are set.
  const Fall faelle[] = {
      {"ruhig", {}, {}, {}, {}, {}, nullptr, nullptr, &ThemeFarben::KalenderTagText, false},
      {"heute gewählt",
       {.Heute = true, .Gewaehlt = true},
       {},
       {},
       {},
       {},
       &ThemeFarben::KalenderHeuteFlaeche,
       &ThemeFarben::KalenderHeuteRand,
       &ThemeFarben::KalenderHeuteText,
       false},
      {"heute ungefüllt",
       {.Heute = true},
       false,
       {},
       {},
       {},
       nullptr,
       &ThemeFarben::KalenderHeuteRand,
       &ThemeFarben::KalenderHeuteText,
       false},
      {"heute ungefüllt gewählt",
       {.Heute = true, .Gewaehlt = true},
       false,
       {},
       {},
       {},
       &ThemeFarben::KalenderAuswahlFlaeche,
       &ThemeFarben::KalenderAuswahlRand,
       &ThemeFarben::KalenderAuswahlText,
       false},
      {"heute ungefüllt anderer Monat",
       {.Heute = true, .Inaktiv = true},
       false,
       {},
       {},
       {},
       nullptr,
       &ThemeFarben::KalenderHeuteRand,
       &ThemeFarben::KalenderAndererMonatText,
       false},
      {"gewählt",
       {.Gewaehlt = true},
       {},
       {},
       {},
       {},
       &ThemeFarben::KalenderAuswahlFlaeche,
       &ThemeFarben::KalenderAuswahlRand,
       &ThemeFarben::KalenderAuswahlText,
       false},
      {"gewählt fett",
       {.Gewaehlt = true},
       {},
       {},
       true,
       {},
       &ThemeFarben::KalenderAuswahlFlaeche,
       &ThemeFarben::KalenderAuswahlRand,
       &ThemeFarben::KalenderAuswahlText,
       true},
      {"gewählt im anderen Monat",
       {.Gewaehlt = true, .Inaktiv = true},
       {},
       {},
       true,
       {},
       &ThemeFarben::KalenderAuswahlFlaeche,
       &ThemeFarben::KalenderAuswahlRand,
       &ThemeFarben::KalenderAndererMonatText,
       false},
      {"anderer Monat",
       {.Inaktiv = true},
       {},
       {},
       {},
       {},
       nullptr,
       nullptr,
       &ThemeFarben::KalenderAndererMonatText,
       false},
      {"gesperrt",
       {.Gesperrt = true},
       {},
       {},
       {},
       {},
       nullptr,
       nullptr,
       &ThemeFarben::KalenderGesperrtText,
       false},
      {"im Bereich",
       {.Hell = true},
       {},
       {},
       {},
       {},
       &ThemeFarben::KalenderBereichFlaeche,
       nullptr,
       &ThemeFarben::KalenderTagText,
       false},
      {"im Bereich als Ring gewählt",
       {.Gewaehlt = true, .Hell = true},
       {},
       true,
       {},
       {},
       &ThemeFarben::KalenderAuswahlFlaeche,
       &ThemeFarben::KalenderAuswahlRand,
       &ThemeFarben::KalenderAuswahlText,
       false},
      {"heute fett",
       {.Heute = true},
       {},
       {},
       {},
       true,
       &ThemeFarben::KalenderHeuteFlaeche,
       nullptr,
       &ThemeFarben::KalenderHeuteText,
       true},
      {"heute gewählt nicht fett",
       {.Heute = true, .Gewaehlt = true},
       {},
       {},
       {},
       true,
       &ThemeFarben::KalenderHeuteFlaeche,
       &ThemeFarben::KalenderHeuteRand,
       &ThemeFarben::KalenderHeuteText,
       false},
      {"fett markiert",
       {.Fett = true},
       {},
       {},
       {},
       {},
       nullptr,
       nullptr,
       &ThemeFarben::KalenderTagText,
       true},
      {"ohne Datum",
       {.Datum = false, .Heute = true, .Gewaehlt = true, .Fett = true},
       {},
       {},
       {},
       {},
       nullptr,
       nullptr,
       &ThemeFarben::KalenderHeuteText,
       false},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Name);
    Buehne b;
    // The switches are entered before the cell is created, so the cell is built under them from
    // the start.
    auto& r = b.B.Wurzel->Resources();
    if (f.HeuteGefuellt)
      r.Setze(&ThemeMasse::KalenderHeuteGefuellt, *f.HeuteGefuellt);
    if (f.AlsRand)
      r.Setze(&ThemeMasse::KalenderZustandAlsRand, *f.AlsRand);
    if (f.AuswahlFett)
      r.Setze(&ThemeMasse::KalenderAuswahlFett, *f.AuswahlFett);
    if (f.HeuteFett)
      r.Setze(&ThemeMasse::KalenderHeuteFett, *f.HeuteFett);
    // A known weight at the root makes inheritance visible: a cell that is not bold must show this
    // 400.
    TextElement::SetFontWeight(*b.B.Wurzel, 400);
    auto k = Zelle(b, f.T);
    ASSERT_EQ(k->GetValue(Control::TemplateProperty), KlarVorlagen::CalendarDayButtonVorlage());
    // The rule functions are asked first, then the parts of the template. If the first group holds
    // and the second fails, the fault lies in the way from rule to part and not in the rule.
    EXPECT_EQ(FarbeVon(KlarVorlagen::TagFlaeche(*k)), Soll(f.Flaeche));
    EXPECT_EQ(FarbeVon(KlarVorlagen::TagRing(*k)), Soll(f.Ring));
    EXPECT_EQ(FarbeVon(KlarVorlagen::TagText(*k)), Soll(f.Text));
    EXPECT_EQ(KlarVorlagen::TagFett(*k), f.Fett);
    // Dieselben Werte in den Teilen der Vorlage.
    EXPECT_EQ(Teil<Border>(*k, "PART_Flaeche").get(), &Schicht(*k, 1));
    EXPECT_EQ(FarbeVon(Schicht(*k, 1).Background()), Soll(f.Flaeche));
    EXPECT_EQ(FarbeVon(Schicht(*k, 2).BorderBrush()), Soll(f.Ring));
    EXPECT_EQ(FarbeVon(Inhalt(*k).GetValue(TextElement::ForegroundProperty)), Soll(f.Text));
    // Three outcomes: not bold inherits 400, a marked day takes the theme's own weight from
    // FettGewicht, and bold that comes from a switch alone takes 700. So „gewählt fett“ expects
    // 700, while „fett markiert“ expects the value of the key.
    EXPECT_EQ(Inhalt(*k).GetValue(TextElement::FontWeightProperty), !f.Fett    ? 400
                                                                    : f.T.Fett ? KlarVorlagen::FettGewicht(*k)
                                                                               : 700);
  }
}

TEST(Kalendertag, ZeigerUndDruckAlsFlaecheOderRing) {
  struct Fall {
    const char* Name;
    bool Ring;
    Maus Z;
    // Two different locks: Aus disables the control, Gesperrt is a state handed to the cell. Both
    // suppress the feedback, but the line across the cell appears for Gesperrt alone.
    bool Aus, Gesperrt;
    S Rueckmeldung;
  };
  const Fall faelle[] = {
      {"Fläche ruhig", false, Maus::Ruhe, false, false, nullptr},
      {"Fläche darüber", false, Maus::Darueber, false, false, &ThemeFarben::KalenderTagUeber},
      {"Fläche gedrückt", false, Maus::Druck, false, false, &ThemeFarben::KalenderTagGedrueckt},
      {"Fläche gesperrt darüber", false, Maus::Darueber, true, false, nullptr},
      {"Fläche ausgeblendet gedrückt", false, Maus::Druck, false, true, nullptr},
      {"Ring ruhig", true, Maus::Ruhe, false, false, nullptr},
      {"Ring darüber", true, Maus::Darueber, false, false, &ThemeFarben::KalenderTagUeber},
      {"Ring gedrückt", true, Maus::Druck, false, false, &ThemeFarben::KalenderTagGedrueckt},
      {"Ring ausgeblendet darüber", true, Maus::Darueber, false, true, nullptr},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Name);
    Buehne b;
    if (f.Ring)
      b.B.Wurzel->Resources().Setze(&ThemeMasse::KalenderZustandAlsRand, true);
    auto k = Zelle(b, Zustand{.Gesperrt = f.Gesperrt});
    if (f.Aus)
      k->SetIsEnabled(false);
    Zeige(b, *k, f.Z);
    Border& rueck = Schicht(*k, 0);
    // The thickness follows the form and not the pointer: „Ring ruhig“ already has 2 without a
    // brush. Hovering thus changes a colour and no measure.
    const double dicke = f.Ring ? 2 : 0;
    EXPECT_EQ(rueck.BorderThickness(), (Thickness{dicke, dicke, dicke, dicke}));
    EXPECT_EQ(Schicht(*k, 1).BorderThickness(), (Thickness{dicke, dicke, dicke, dicke}));
    // The feedback colour sits either in the background or in the border, and the other brush must
    // stay empty. In the surface form with the pointer over the cell the background holds
    // KalenderTagUeber and the border brush is null.
    EXPECT_EQ(FarbeVon(rueck.Background()), f.Ring ? std::nullopt : Soll(f.Rueckmeldung));
    EXPECT_EQ(FarbeVon(rueck.BorderBrush()), f.Ring ? Soll(f.Rueckmeldung) : std::nullopt);
    // Die Sperrlinie quer durch die Zelle, 10 von beiden Seiten.
    Border& linie = Schicht(*k, 4);
    EXPECT_EQ(linie.GetValue(Visual::VisibilityProperty),
              f.Gesperrt ? Visibility::Visible : Visibility::Collapsed);
    // Margin and height are expected in every row, also where the line is collapsed; in a cell 40
    // wide the margins leave a line of 20.
    EXPECT_EQ(linie.Margin(), (Thickness{10, 0, 10, 0}));
    EXPECT_EQ(linie.Height(), 1);
  }
}

TEST(Kalendertag, RueckmeldungGleitetUeber83ms) {
  Buehne b;
  auto k = Zelle(b, {});
  // The cell comes to rest before the pointer arrives, so that a single glide is measured. At 0 +
  // 40 ms it is under way, at 90 it is past its 83 and must show the target colour.
  b.Auslaufen();
  const graphics::Point p = MitteVon(*k);
  b.B.Sende(Zeig(EingabeArt::ZeigerBewegt, p.X, p.Y, 1, ZeigerArt::Maus, ZeigerTasten::Keine));
  b.Vergehe(0);
  b.Vergehe(40);
  const auto halb = FarbeVon(Schicht(*k, 0).Background());
  // An empty value would also differ from the target, so without this line a cell that shows no
  // feedback at all would pass the next check.
  ASSERT_TRUE(halb);
  EXPECT_NE(halb, Soll(&ThemeFarben::KalenderTagUeber));
  b.Vergehe(50);
  EXPECT_EQ(FarbeVon(Schicht(*k, 0).Background()), Soll(&ThemeFarben::KalenderTagUeber));
}

TEST(Kalendertag, MasseBandUndSperrlinie) {
  struct Fall {
    const char* Name;
    std::optional<double> Radius, Ring;
    double SollRadius, SollRing;
  };
  // Missing, negative and not-a-number values fall back to 20 and 2, values that are too large are
  // capped at 1000. Zero is a valid measure and stays 0: the row „null“ expects square corners and
  // no ring, not the fallback.
  const Fall faelle[] = {
      {"fehlend", {}, {}, 20, 2}, {"negativ", -1.0, -3.0, 20, 2},
      {"NaN", kNaN, kNaN, 20, 2}, {"zu gross", 5000.0, 5000.0, 1000, 1000},
      {"null", 0.0, 0.0, 0, 0},   {"eigen", 6.0, 1.0, 6, 1},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Name);
    Buehne b;
    auto& r = b.B.Wurzel->Resources();
    // Without the ring form the feedback layer and the surface have a thickness of 0, and
    // KalenderRingDicke could not be read off them.
    r.Setze(&ThemeMasse::KalenderZustandAlsRand, true);
    if (f.Radius)
      r.Setze(&ThemeMasse::KalenderZellRadius, *f.Radius);
    if (f.Ring)
      r.Setze(&ThemeMasse::KalenderRingDicke, *f.Ring);
    auto k = Zelle(b, {});
    // Feedback, surface and today ring must share one radius and one thickness, as they lie on top
    // of each other and would otherwise show differing edges.
    for (int i : {0, 1, 2})
      EXPECT_EQ(Schicht(*k, i).CornerRadius(),
                (ui::CornerRadius{f.SollRadius, f.SollRadius, f.SollRadius, f.SollRadius}));
    for (int i : {0, 1, 2})
      EXPECT_EQ(Schicht(*k, i).BorderThickness(),
                (Thickness{f.SollRing, f.SollRing, f.SollRing, f.SollRing}));
    auto monat = Neu<CalendarButton>();
    monat->Setze(true, base::DateTime::Aus(2024, 6, 1), u"Jun", false, false, true);
    b.B.Lege(monat, 60, 10, 60, 40);
    // The month cell takes half the radius of the day cell, after the correction of bad values: 20
    // gives 10, 6 gives 3, and 5000 becomes 1000 first and then 500.
    const double h = f.SollRadius / 2;
    EXPECT_EQ(Teil<Border>(*monat, "PART_Flaeche")->CornerRadius(), (ui::CornerRadius{h, h, h, h}));
  }

  // Ein Band läuft ohne Lücke und ohne Rundung durch die Zellen; heute gefüllt unterbricht es.
  struct Bandfall {
    const char* Name;
    Zustand T;
    bool Band, Schalter;
  };
  // A cell belongs to the band when it lies in the range, the switch is on and it is not a filled
  // today. The rows take away one of these conditions at a time.
  const Bandfall baender[] = {
      {"im Band", {.Hell = true}, true, true},
      {"ohne Schalter", {.Hell = true}, false, false},
      {"heute im Band", {.Heute = true, .Hell = true}, false, true},
      {"ausserhalb", {}, false, true},
  };
  for (const auto& f : baender) {
    SCOPED_TRACE(f.Name);
    Buehne b;
    b.B.Wurzel->Resources().Setze(&ThemeMasse::KalenderBereichAlsBand, f.Schalter);
    auto k = Zelle(b, f.T);
    EXPECT_EQ(KlarVorlagen::BandZelle(*k), f.Band);
    // In the band the side margins go and the upper and lower 2 stay, so the strip keeps its
    // height but has no gap to the left or right.
    EXPECT_EQ(Schicht(*k, 1).Margin(), f.Band ? (Thickness{0, 2, 0, 2}) : (Thickness{2, 2, 2, 2}));
    EXPECT_EQ(Schicht(*k, 1).CornerRadius().TopLeft, f.Band ? 0 : 20);
    // Nachbarn im Band berühren sich.
    if (f.Band) {
      // The neighbour starts at 50, where the first cell ends (10 + 40). Without side margins both
      // surfaces meet at 50; with the usual 2 they would end at 48 and begin at 52.
      auto nachbar = Zelle(b, f.T, 50, 10);
      b.Vergehe(0);
      const graphics::Rect a = ImFensterVon(Schicht(*k, 1));
      const graphics::Rect n = ImFensterVon(Schicht(*nachbar, 1));
      EXPECT_DOUBLE_EQ(a.X + a.Width, n.X);
    }
  }

  Buehne b;
  // With the switch off a locked day keeps its line in the tree, merely collapsed. It still
  // carries its colour, which shows that the switch acts on the visibility and not on the brush.
  b.B.Wurzel->Resources().Setze(&ThemeMasse::KalenderGesperrtDurchgestrichen, false);
  auto k = Zelle(b, Zustand{.Gesperrt = true});
  EXPECT_EQ(Schicht(*k, 4).GetValue(Visual::VisibilityProperty), Visibility::Collapsed);
  EXPECT_EQ(FarbeVon(Schicht(*k, 4).Background()), Soll(&ThemeFarben::KalenderGesperrtText));
}

TEST(Kalendertag, FettGewichtNurSolangeFettGilt) {
  struct Fall {
    const char* Name;
    std::optional<std::int32_t> Gewicht;
    std::int32_t Soll;
  };
  // The key is limited to 1 to 1000: -5 becomes 1 and 4000 becomes 1000. Without the key 700
  // applies, with the theme's own entry 600. The rows „fehlend“ and „Thema“ have the same empty
  // weight and differ in the theme alone.
  const Fall faelle[] = {{"fehlend", {}, 700},
                         {"Thema", {}, 600},
                         {"eigen", 900, 900},
                         {"negativ", -5, 1},
                         {"zu gross", 4000, 1000}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Name);
    Buehne b;
    // Ohne den Schlüssel: ein Theme nur mit den Stilen.
    auto leer = Neu<Theme>("Leer");
    KlarVorlagen::Trage(*leer);
    // The row is picked by its name. Renamed in the table, „fehlend“ would run under the normal
    // theme and find 600 instead of 700.
    if (std::string_view(f.Name) == "fehlend")
      b.B.Wurzel->SetTheme(leer);
    if (f.Gewicht)
      b.B.Wurzel->Resources().Setze(&ThemeMasse::KalenderFettGewicht, *f.Gewicht);
    // 300 is chosen apart from the usual 400, so that an inherited weight can be told from one
    // that was set back to normal.
    TextElement::SetFontWeight(*b.B.Wurzel, 300);
    auto k = Zelle(b, Zustand{.Fett = true});
    EXPECT_EQ(Inhalt(*k).GetValue(TextElement::FontWeightProperty), f.Soll);
    // Fett ohne Markierung (heute mit Schalter) nimmt 700, nicht das Gewicht des Schlüssels.
    b.B.Wurzel->Resources().Setze(&ThemeMasse::KalenderHeuteFett, true);
    const std::u16string text = u"12";
    // The same cell changes its state, so this also checks the transition. Today is set and the
    // bold mark is not, which leaves the switch as the sole reason for bold.
    k->Setze(true, base::DateTime::Aus(2024, 6, 12), &text, true, false, false, false, false, false);
    EXPECT_EQ(Inhalt(*k).GetValue(TextElement::FontWeightProperty), 700);
    // Gilt TagFett nicht mehr, fällt der Wert weg: die geerbte Schrift gilt, nicht „normal“.
    k->Setze(true, base::DateTime::Aus(2024, 6, 12), &text, false, false, false, false, false, false);
    std::int32_t lokal = 0;
    // The weight alone would not tell a local 300 from an inherited one, so the absence of a local
    // value is checked as well. The variable lokal is there just to receive a result.
    EXPECT_FALSE(Inhalt(*k).TryReadLocalValue(TextElement::FontWeightProperty, lokal));
    EXPECT_EQ(Inhalt(*k).GetValue(TextElement::FontWeightProperty), 300);
  }
}

TEST(Kalenderkopf, ZustaendeAlsFlaecheOderRing) {
  struct Fall {
    const char* Name;
    bool Ring;
    Maus Z;
    bool Aus;
    // Unlike the feedback, the text colour does not react to hovering or pressing; it changes to
    // KalenderGesperrtText when the button is disabled.
    S Rueckmeldung, Text;
  };
  const Fall faelle[] = {
      {"ruhig", false, Maus::Ruhe, false, nullptr, &ThemeFarben::KalenderTitelText},
      {"darüber", false, Maus::Darueber, false, &ThemeFarben::KalenderTagUeber,
       &ThemeFarben::KalenderTitelText},
      {"gedrückt", false, Maus::Druck, false, &ThemeFarben::KalenderTagGedrueckt,
       &ThemeFarben::KalenderTitelText},
      {"gesperrt", false, Maus::Darueber, true, nullptr, &ThemeFarben::KalenderGesperrtText},
      {"Ring darüber", true, Maus::Darueber, false, &ThemeFarben::KalenderTagUeber,
       &ThemeFarben::KalenderTitelText},
      {"Ring gedrückt", true, Maus::Druck, false, &ThemeFarben::KalenderTagGedrueckt,
       &ThemeFarben::KalenderTitelText},
      {"Ring gesperrt", true, Maus::Darueber, true, nullptr, &ThemeFarben::KalenderGesperrtText},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Name);
    Buehne b;
    if (f.Ring)
      b.B.Wurzel->Resources().Setze(&ThemeMasse::KalenderZustandAlsRand, true);
    Textanzeige::TrageEin();
    auto k = Neu<Kalenderknopf>();
    // The button stands here without a calendar around it, so the template is given to it
    // directly.
    k->SetTemplate(KlarVorlagen::KalenderKopfknopfVorlage());
    k->SetContent(Ref<VelmorObject>(Neu<Zeichenkette>("Juni 2024")));
    b.B.Lege(k, 10, 10, 120, 32);
    if (f.Aus)
      k->SetIsEnabled(false);
    Zeige(b, *k, f.Z);
    auto& flaeche = static_cast<Border&>(*k->TemplateWurzel()->GetVisualChild(0));
    // The radius is 4 in both forms and in every state; the form affects just the thickness and
    // the choice of brush.
    EXPECT_EQ(flaeche.CornerRadius(), (ui::CornerRadius{4, 4, 4, 4}));
    EXPECT_EQ(FarbeVon(flaeche.Background()), f.Ring ? std::nullopt : Soll(f.Rueckmeldung));
    EXPECT_EQ(FarbeVon(flaeche.BorderBrush()), f.Ring ? Soll(f.Rueckmeldung) : std::nullopt);
    EXPECT_EQ(flaeche.BorderThickness().Top, f.Ring ? 2 : 0);
    EXPECT_EQ(FarbeVon(flaeche.Child()->GetValue(TextElement::ForegroundProperty)), Soll(f.Text));
  }
}

TEST(Kalenderzelle, ZustaendeGegenFlaecheRingUndText) {
  struct Fall {
    const char* Name;
    bool Ring;
    Maus Z;
    bool Frei, Tage, Inaktiv;
    S Flaeche, Rand, Text;
  };
  // Here a single border carries both selection and feedback, so they compete. In the surface form
  // a month with selected days keeps its selection colours under the pointer. In the ring form the
  // pointer takes over the border while the selection keeps surface and text. A locked month shows
  // neither, even with selected days.
  const Fall faelle[] = {
      {"ruhig", false, Maus::Ruhe, true, false, false, nullptr, nullptr, &ThemeFarben::KalenderTagText},
      {"darüber", false, Maus::Darueber, true, false, false, &ThemeFarben::KalenderTagUeber, nullptr,
       &ThemeFarben::KalenderTagText},
      {"gedrückt", false, Maus::Druck, true, false, false, &ThemeFarben::KalenderTagGedrueckt, nullptr,
       &ThemeFarben::KalenderTagText},
      {"mit Tagen darüber", false, Maus::Darueber, true, true, false, &ThemeFarben::KalenderAuswahlFlaeche,
       &ThemeFarben::KalenderAuswahlRand, &ThemeFarben::KalenderAuswahlText},
      {"ausserhalb", false, Maus::Ruhe, true, false, true, nullptr, nullptr,
       &ThemeFarben::KalenderAndererMonatText},
      {"gesperrt mit Tagen", false, Maus::Darueber, false, true, false, nullptr, nullptr,
       &ThemeFarben::KalenderGesperrtText},
      {"Ring darüber", true, Maus::Darueber, true, false, false, nullptr, &ThemeFarben::KalenderTagUeber,
       &ThemeFarben::KalenderTagText},
      {"Ring gedrückt", true, Maus::Druck, true, false, false, nullptr, &ThemeFarben::KalenderTagGedrueckt,
       &ThemeFarben::KalenderTagText},
      {"Ring mit Tagen", true, Maus::Ruhe, true, true, false, &ThemeFarben::KalenderAuswahlFlaeche,
       &ThemeFarben::KalenderAuswahlRand, &ThemeFarben::KalenderAuswahlText},
      {"Ring mit Tagen darüber", true, Maus::Darueber, true, true, false,
       &ThemeFarben::KalenderAuswahlFlaeche, &ThemeFarben::KalenderTagUeber,
       &ThemeFarben::KalenderAuswahlText},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Name);
    Buehne b;
    if (f.Ring)
      b.B.Wurzel->Resources().Setze(&ThemeMasse::KalenderZustandAlsRand, true);
    auto z = Neu<CalendarButton>();
    // Mind the order: the table lists Frei, Tage, Inaktiv, while Setze is given them the other way
    // round, with Frei last.
    z->Setze(true, base::DateTime::Aus(2024, 6, 1), u"Jun", f.Inaktiv, f.Tage, f.Frei);
    b.B.Lege(z, 10, 10, 60, 40);
    ASSERT_EQ(z->GetValue(Control::TemplateProperty), KlarVorlagen::CalendarButtonVorlage());
    Zeige(b, *z, f.Z);
    auto flaeche = Teil<Border>(*z, "PART_Flaeche");
    EXPECT_EQ(FarbeVon(flaeche->Background()), Soll(f.Flaeche));
    EXPECT_EQ(FarbeVon(flaeche->BorderBrush()), Soll(f.Rand));
    EXPECT_EQ(FarbeVon(Teil<UIElement>(*z, "PART_Inhalt")->GetValue(TextElement::ForegroundProperty)),
              Soll(f.Text));
  }
}

TEST(Kalender, VorlagenStileUndTeile) {
  // The standard theme is global and is withdrawn at the end of the test. The two probes live in
  // blocks of their own, so both are gone before that happens.
  Klar::SetzeAlsStandard();
  {
    Kalenderprobe<> p(test::Tag(2024, 6, 12), 320, 340);
    ASSERT_EQ(p.k->GetValue(Control::TemplateProperty), KlarVorlagen::CalendarVorlage());
    auto raster = Teil<UniformGrid>(*p.k, Calendar::kRaster);
    ASSERT_TRUE(raster);
    // A plain Calendar shows one month and has one child in the grid; the MonthCalendar in the
    // second block gets three through SetCalendarDimensions.
    EXPECT_EQ(raster->Children().Count(), 1);
    auto heute = Teil<Kalenderknopf>(*p.k, Calendar::kHeute);
    ASSERT_TRUE(heute);
    EXPECT_EQ(heute->GetValue(Control::TemplateProperty), KlarVorlagen::KalenderKopfknopfVorlage());
    EXPECT_EQ(heute->GetValue(FrameworkElement::MinHeightProperty), 32);
    EXPECT_EQ(heute->HorizontalContentAlignment(), HorizontalAlignment::Left);
    // Der Rahmen folgt dem Stil des Kalenders.
    auto& rahmen = static_cast<Border&>(*p.k->TemplateWurzel());
    EXPECT_EQ(rahmen.Padding(), (Thickness{8, 8, 8, 8}));
    EXPECT_EQ(FarbeVon(rahmen.Background()), Soll(&ThemeFarben::KalenderFlaeche));
    // Pfeile als Zeichen des Themas, Tage mit der Vorlage und den Werten des Knopfstils darunter.
    auto zurueck = Teil<Kalenderknopf>(*p.k, Calendar::kZurueck);
    ASSERT_TRUE(zurueck);
    EXPECT_EQ(zurueck->Width(), 32);
    // A plain pointer into the button's content. It is used again after the theme change, which
    // relies on the button keeping the same glyph.
    auto* zeichen = dynamic_cast<KlarGlyphe*>(zurueck->Content().get());
    ASSERT_TRUE(zeichen);
    EXPECT_EQ(zeichen->Form(), GlyphenForm::PfeilLinks);
    CalendarDayButton* tag = p.Knopf(test::Tag(2024, 6, 20));
    ASSERT_TRUE(tag);
    EXPECT_EQ(tag->GetValue(Control::TemplateProperty), KlarVorlagen::CalendarDayButtonVorlage());
    // The button „Heute“ has a minimum height of 32. A day must come back to 0, without padding,
    // or the rows of the grid would be forced to that height.
    EXPECT_EQ(tag->GetValue(FrameworkElement::MinHeightProperty), 0);
    EXPECT_EQ(tag->Padding(), (Thickness{}));
    EXPECT_EQ(tag->VerticalAlignment(), VerticalAlignment::Center);
    // Hidden and not Collapsed: the month grid still takes part in the layout while the days are
    // shown, so its room is kept.
    EXPECT_EQ(Teil<Kalenderraster>(*p.k, Calendar::kMonate)->GetValue(Visual::VisibilityProperty),
              Visibility::Hidden);

    // Ein Klick wählt den Tag: die Fläche folgt ohne neuen Bau der Vorlage.
    const Visual* wurzel = tag->TemplateWurzel().get();
    p.Klicke(*tag);
    EXPECT_EQ(FarbeVon(Schicht(*tag, 1).Background()), Soll(&ThemeFarben::KalenderAuswahlFlaeche));
    // The address of the root tells whether the template was built anew. It is compared after the
    // click and once more after the theme change.
    EXPECT_EQ(tag->TemplateWurzel().get(), wurzel);

    // Ein Themawechsel rechnet alles neu, ohne dass sich ein Zustand ändert.
    p.W->SetTheme(Klar::Dunkel());
    p.Ordne();
    // From here the expected colours are read through In from the dark theme, since that is what
    // the calendar now stands under. The selection from the click above is still in place, which
    // is why the selection keys are expected.
    const Ref<Theme> dunkel = Klar::Dunkel();
    EXPECT_EQ(FarbeVon(Schicht(*tag, 1).Background()), In(dunkel, &ThemeFarben::KalenderAuswahlFlaeche));
    EXPECT_EQ(FarbeVon(Inhalt(*tag).GetValue(TextElement::ForegroundProperty)),
              In(dunkel, &ThemeFarben::KalenderAuswahlText));
    EXPECT_EQ(FarbeVon(rahmen.Background()), In(dunkel, &ThemeFarben::KalenderFlaeche));
    EXPECT_EQ(FarbeVon(zeichen->Fuellung()), In(dunkel, &ThemeFarben::KalenderWochentagText));
    EXPECT_EQ(tag->TemplateWurzel().get(), wurzel);
  }
  {
    Kalenderprobe<MonthCalendar> p(test::Tag(2024, 6, 12), 760, 340);
    p.k->SetCalendarDimensions(3, 1);
    p.Ordne();
    auto raster = Teil<UniformGrid>(*p.k, Calendar::kRaster);
    ASSERT_TRUE(raster);
    ASSERT_EQ(raster->Children().Count(), 3);
    auto* zweiter = dynamic_cast<Kalendermonat*>(raster->GetVisualChild(1).get());
    ASSERT_TRUE(zweiter);
    EXPECT_EQ(zweiter->GetValue(Control::TemplateProperty), KlarVorlagen::KalendermonatVorlage());
    EXPECT_TRUE(Teil<Kalenderknopf>(*zweiter, Calendar::kTitel));
    // A month inside the MonthCalendar has a title but no month grid of its own; the part is
    // expected to be absent, not merely hidden.
    EXPECT_EQ(zweiter->GetTemplateChild<Kalenderraster>(Calendar::kMonate), nullptr);
    // Der Monatskalender zeigt den Heuteknopf unter dem Raster.
    auto heute = Teil<Kalenderknopf>(*p.k, Calendar::kHeute);
    // The part being found is not enough: it must also hang in the visual tree. Then its upper
    // edge may not lie above the lower edge of the grid.
    ASSERT_TRUE(heute && heute->VisualParent());
    EXPECT_GE(ImFensterVon(*heute).Y, ImFensterVon(*raster).Y + raster->Lage().Height);
  }
  Theme::SetzeStandardLieferant(nullptr);
}

TEST(Kalender, TitelObenStelltPfeileRechts) {
  for (const bool oben : {false, true}) {
    SCOPED_TRACE(oben);
    Buehne b;
    // Set before the calendar is created, so that its template is built with this arrangement. The
    // value false is also set explicitly and does not depend on the theme.
    b.B.Wurzel->Resources().Setze(&ThemeMasse::KalenderTitelOben, oben);
    auto k = Neu<Calendar>();
    b.B.Lege(k, 0, 0, 320, 300);
    auto titel = Teil<Kalenderknopf>(*k, Calendar::kTitel);
    auto zurueck = Teil<Kalenderknopf>(*k, Calendar::kZurueck);
    auto vor = Teil<Kalenderknopf>(*k, Calendar::kVor);
    ASSERT_TRUE(titel && zurueck && vor);
    EXPECT_EQ(Grid::GetColumn(titel.get()), 1);
    // The title stays in column 1. Beside it the arrows stand in 0 and 2, so the title lies
    // between them; with the title on top they move to 2 and 3, both to its right.
    EXPECT_EQ(Grid::GetColumn(zurueck.get()), oben ? 2 : 0);
    EXPECT_EQ(Grid::GetColumn(vor.get()), oben ? 3 : 2);
    EXPECT_EQ(titel->HorizontalAlignment(), oben ? HorizontalAlignment::Left : HorizontalAlignment::Stretch);
    EXPECT_EQ(titel->HorizontalContentAlignment(),
              oben ? HorizontalAlignment::Left : HorizontalAlignment::Center);
    // The columns alone do not prove what is seen, so the real positions are compared as well:
    // back lies left of the title in the usual form and no longer does in the other.
    EXPECT_EQ(ImFensterVon(*zurueck).X < ImFensterVon(*titel).X, !oben);
  }
}

// Ein Kalender ohne eigene Fläche liegt auf einer fremden, in der Klappe eines Datumsfelds auf
// „Theme.DatumsklappeFlaeche“, hell in der Farbe von „Theme.KalenderTagUeber“: Tage und Kopfknöpfe
// zeigen Zeiger und Druck dort in den zarten Flächen. Mit der Fläche des Themas bleibt es bei den
// Kalenderschlüsseln.
TEST(Kalender, OhneEigeneFlaecheZarteRueckmeldung) {
  // Thema leaves the background to the style, Keiner sets it to null, and Durchsichtig sets a
  // brush with alpha 0. The last one must count as no surface too, although a brush is present.
  enum class Grund { Thema, Keiner, Durchsichtig };
  struct Fall {
    const char* Name;
    Grund G;
    Maus Z;
    S Rueckmeldung;
  };
  const Fall faelle[] = {
      {"eigene Fläche, darüber", Grund::Thema, Maus::Darueber, &ThemeFarben::KalenderTagUeber},
      {"eigene Fläche, gedrückt", Grund::Thema, Maus::Druck, &ThemeFarben::KalenderTagGedrueckt},
      {"ohne Fläche, ruhig", Grund::Keiner, Maus::Ruhe, nullptr},
      {"ohne Fläche, darüber", Grund::Keiner, Maus::Darueber, &Farben::AltUeber},
      {"ohne Fläche, gedrückt", Grund::Keiner, Maus::Druck, &Farben::AltGedrueckt},
      {"durchsichtige Fläche, darüber", Grund::Durchsichtig, Maus::Darueber, &Farben::AltUeber},
  };
  for (const auto& f : faelle) {
    // A day and an arrow button take their feedback from different templates, so the same rows run
    // for both and must give the same colours.
    for (const bool kopf : {false, true}) {
      SCOPED_TRACE(std::string(f.Name) + (kopf ? ", Pfeilknopf" : ", Tag"));
      Buehne b;
      Textanzeige::TrageEin();
      auto k = Neu<Calendar>();
      if (f.G == Grund::Keiner)
        k->SetBackground(nullptr);
      else if (f.G == Grund::Durchsichtig)
        k->SetBackground(Klar::Pinsel(0x00FFFFFF));
      b.B.Lege(k, 0, 0, 320, 320);
      // Both branches are cast to the common base, because the conditional needs one type for its
      // two results.
      Control* knopf = kopf ? static_cast<Control*>(Teil<Kalenderknopf>(*k, Calendar::kVor).get())
                            : static_cast<Control*>(k->Tagesknopf(0, 10));
      ASSERT_TRUE(knopf);
      Zeige(b, *knopf, f.Z);
      auto& flaeche =
          kopf ? static_cast<Border&>(*knopf->TemplateWurzel()->GetVisualChild(0)) : Schicht(*knopf, 0);
      EXPECT_EQ(FarbeVon(flaeche.Background()), Soll(f.Rueckmeldung));
    }
  }
}

TEST(Kalender, BautOhneJedenKalenderschluessel) {
  // Ein Theme nur mit den Stilen: keine Farbe, kein Mass, kein Schalter.
  auto leer = Neu<Theme>("Leer");
  // Trage enters the styles and with them the templates, so the calendar can be built while its
  // colours, measures and switches are not found.
  KlarVorlagen::Trage(*leer);
  Baukasten b(320, 320);
  b.Wurzel->SetTheme(leer);
  auto k = Neu<MonthCalendar>();
  b.Lege(k, 0, 0, 320, 320);
  ASSERT_EQ(k->GetValue(Control::TemplateProperty), KlarVorlagen::CalendarVorlage());
  auto raster = Teil<UniformGrid>(*k, Calendar::kRaster);
  ASSERT_TRUE(raster);
  EXPECT_EQ(raster->Children().Count(), 1);
  auto heute = Teil<Kalenderknopf>(*k, Calendar::kHeute);
  // Without any switch the button „Heute“ must still be in the tree and stand below the grid.
  ASSERT_TRUE(heute && heute->VisualParent());
  EXPECT_GE(ImFensterVon(*heute).Y, ImFensterVon(*raster).Y + raster->Lage().Height);
  auto* tag = k->Tagesknopf(0, 10);
  ASSERT_TRUE(tag);
  // The fallbacks for missing keys: radius 20 and ring thickness 2, the same as in the row
  // „fehlend“ of MasseBandUndSperrlinie. A missing colour has no replacement, and the surface
  // stays without a brush.
  EXPECT_EQ(Schicht(*tag, 1).CornerRadius().TopLeft, 20);
  EXPECT_EQ(Schicht(*tag, 2).BorderThickness().Top, 2);
  EXPECT_EQ(Schicht(*tag, 1).Background(), nullptr);
}

}  // namespace
}  // namespace velmor::ui::test

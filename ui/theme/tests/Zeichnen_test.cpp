// Die gezeichneten Teile und die Goldbilder der Vorlagen: der Verlauf des Randrings über die
// letzten 3 Einheiten, die wiederverwendete Ringgeometrie, die Verdrängung im Verlaufsspeicher,
// Zeichen im 20er-Feld, Zeiger durch beide Teile hindurch; je Theme (hell, dunkel, eigener Akzent)
// ein Bild aller Zustände von Knopf, Akzentknopf, Kästchen, Optionsfeld und Bildlaufleiste samt
// Ring und Zeichenformen.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/Uhr.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/basic/RadioButton.h"
#include "ui/controls/basic/ScrollBar.h"
#include "ui/controls/basic/ToggleButton.h"
#include "ui/controls/basic/tests/Baukasten.h"
#include "ui/core/Border.h"
#include "ui/core/LenkbareUhr.h"
#include "ui/core/tests/Goldbild.h"
#include "ui/theme/Klar.h"
#include "ui/theme/KlarGlyphe.h"
#include "ui/theme/KlarRand.h"
#include "ui/theme/KlarVorlagen.h"

namespace velmor::ui::test {
namespace {

using graphics::Color;

// Used in two ways: as a thickness the setter must reject, and for the scroll bars as the size
// across their direction, where no fixed number is given.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr Color kGrau{255, 128, 128, 128};
// The channels are in the order alpha, red, green, blue. Against the grey, red is lower (0 to 128)
// and blue higher (0xB8 to 0x80), so these two channels show how far a pixel has moved from one
// colour to the other.
constexpr Color kBlau{255, 0, 0x5F, 0xB8};

PinselRef Voll(Color c) {
  return std::make_shared<graphics::SolidColorBrush>(c);
}

TEST(KlarRand, VerlaufGeometrieUndSpeicher) {
  Baukasten b(120, 40);
  auto rand = Neu<KlarRand>();
  rand->SetRand(Voll(kGrau));
  rand->SetUnten(Voll(kBlau));
  rand->SetCornerRadius(CornerRadius{4, 4, 4, 4});
  b.Lege(rand, 0, 0, 100, 32);
  b.Fenster->Bild();
  // The assertion that follows matters for the later identity checks: two empty geometries would
  // also compare equal and so prove no reuse.
  const auto geometrie = rand->Geometrie();
  ASSERT_TRUE(geometrie);
  const auto verlauf = rand->Verlauf(kGrau, kBlau, 32);
  // The height is 32 and the gradient takes up the last 3 units, so it starts at 32 - 3 = 29.
  EXPECT_EQ(verlauf->StartPoint().Y, 29);
  EXPECT_EQ(verlauf->EndPoint().Y, 32);
  // Oben grau, unten blau, an der Seite über y 29 noch grau.
  EXPECT_EQ(b.Fenster->Pixel(50, 0), 0xFF808080u);
  EXPECT_EQ(b.Fenster->Pixel(0, 16), 0xFF808080u);
  const std::uint32_t unten = b.Fenster->Pixel(50, 31);  // bei y 31,5 zu fünf Sechsteln blau
  // At five sixths, red is about 128 / 6 = 21 (0x15) and blue about 128 + 56 * 5/6 = 175 (0xAF).
  // The bounds leave room for rounding, yet plain grey with 0x80 in both channels fails both.
  EXPECT_LT((unten >> 16) & 0xFF, 0x30u);
  EXPECT_GT(unten & 0xFF, 0x90u);
  // Ein neues Bild derselben Grösse nimmt Geometrie und Verlauf wieder.
  rand->InvalidateVisual();
  b.Fenster->Bild();
  EXPECT_EQ(rand->Geometrie(), geometrie);
  // This compares pointers, not colours or points: an equal but newly made brush would fail.
  EXPECT_EQ(rand->Verlauf(kGrau, kBlau, 32), verlauf);
  // Andere Grösse: an Ort und Stelle neu berechnet; eckig: eine neue Geometrie.
  rand->SetWidth(80);
  b.Layout();
  b.Fenster->Bild();
  EXPECT_EQ(rand->Geometrie(), geometrie);
  rand->SetCornerRadius(CornerRadius{});
  b.Fenster->Bild();
  EXPECT_NE(rand->Geometrie(), geometrie);

  // Fünf Farbpaare nacheinander verdrängen das erste.
  auto probe = Neu<KlarRand>();
  // Holding all five brushes keeps the displaced one alive, so a new brush can't land at its
  // address and pass for the old one in the comparisons below.
  std::vector<std::shared_ptr<graphics::LinearGradientBrush>> verlaeufe;
  for (std::uint8_t i = 0; i < 5; ++i)
    verlaeufe.push_back(probe->Verlauf(Color{255, i, 0, 0}, kBlau, 32));
  // The entries expected to be present are asked for before the displaced one, because a miss
  // makes a new brush that could in turn push out an entry still to be checked.
  EXPECT_EQ(probe->Verlauf(Color{255, 4, 0, 0}, kBlau, 32), verlaeufe[4]);
  EXPECT_EQ(probe->Verlauf(Color{255, 2, 0, 0}, kBlau, 32), verlaeufe[2]);
  EXPECT_NE(probe->Verlauf(Color{255, 0, 0, 0}, kBlau, 32), verlaeufe[0]);
  // The colours match the newest of the five pairs and only the height differs. Height must count
  // in the lookup, since the start and end points are derived from it.
  EXPECT_NE(probe->Verlauf(Color{255, 4, 0, 0}, kBlau, 33), verlaeufe[4]);

  // Ungültige Werte lehnt die Eigenschaft ab, der alte bleibt.
  EXPECT_THROW(probe->SetDicke(-1), base::ArgumentFehler);
  // NaN needs a case of its own: each ordered comparison with it is false, so a plain test for
  // less than zero would let it through.
  EXPECT_THROW(probe->SetDicke(kNaN), base::ArgumentFehler);
  EXPECT_THROW(probe->SetCornerRadius(CornerRadius{-1, 0, 0, 0}), base::ArgumentFehler);
  // No thickness was ever accepted on this object, so 1 is the default, unchanged by both rejected
  // calls.
  EXPECT_EQ(probe->Dicke(), 1);
  auto glyphe = Neu<KlarGlyphe>();
  EXPECT_THROW(glyphe->SetForm(static_cast<GlyphenForm>(7)), base::ArgumentFehler);
}

// Two cases in which the ring must stay one colour down to its bottom edge. Both read the pixel in
// row 31, where differing colours would already be mostly blue, and demand the exact grey.
TEST(KlarRand, GleicheFarbenOhneVerlauf) {
  Baukasten b(120, 40);
  auto rand = Neu<KlarRand>();
  rand->SetRand(Voll(kGrau));
  rand->SetUnten(Voll(kGrau));
  b.Lege(rand, 0, 0, 100, 32);
  b.Fenster->Bild();
  EXPECT_EQ(b.Fenster->Pixel(50, 31), 0xFF808080u);
  // Rand kein Vollfarbpinsel: Unten zählt nicht.
  const graphics::GradientStop stopps[] = {{0, kGrau}, {1, kGrau}};
  // Both stops are the same grey, so this brush paints like a solid one and differs only in its
  // type. With blue set as the lower colour afterwards, a grey pixel can only mean that the lower
  // colour was ignored.
  rand->SetRand(
      std::make_shared<graphics::LinearGradientBrush>(stopps, graphics::Point{0, 0}, graphics::Point{0, 1}));
  rand->SetUnten(Voll(kBlau));
  b.Fenster->Bild();
  EXPECT_EQ(b.Fenster->Pixel(50, 31), 0xFF808080u);
}

TEST(KlarGlyphe, FeldMittigUndNichtsOhneBreite) {
  Baukasten b(60, 30);
  auto g = Neu<KlarGlyphe>();
  g->SetForm(GlyphenForm::PfeilRechts);
  g->SetFuellung(Voll(Color{255, 0, 0, 0}));
  b.Lege(g, 0, 0, 40, 20);
  b.Fenster->Bild();
  // The limits start the wrong way round. If nothing is painted they stay at 40 and -1, and both
  // expectations fail instead of passing by chance.
  int links = 40, rechts = -1;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x)
      if (b.Fenster->Pixel(x, y) != Testfenster::kWeiss) {
        links = std::min(links, x);
        rechts = std::max(rechts, x);
      }
  // Die Spitze liegt im Entwurf zwischen 7,5 und 12,5, um 10 nach rechts versetzt.
  EXPECT_EQ(links, 17);
  // The 20-unit field sits centred in the width of 40, hence the shift of (40 - 20) / 2 = 10. The
  // arrow then spans 17.5 to 22.5, which touches pixel columns 17 to 22; partly covered edge
  // pixels count because any colour other than white does.
  EXPECT_EQ(rechts, 22);
  g->SetWidth(0);
  b.Layout();
  b.Fenster->Bild();
  // Centred on a width of 0, an unscaled arrow would reach from -2.5 to 2.5 and still show in the
  // first columns. Row 10 is the middle of the 20-high element.
  for (int x = 0; x < 40; ++x)
    EXPECT_EQ(b.Fenster->Pixel(x, 10), Testfenster::kWeiss) << x;
}

TEST(KlarGlyphe, ZeigerGehenDurchBeideHindurch) {
  Baukasten b(100, 100);
  auto unten = b.Lege(Neu<Border>(), 0, 0, 100, 100);
  unten->SetBackground(Voll(kGrau));
  auto rand = b.Lege(Neu<KlarRand>(), 0, 0, 60, 60);
  rand->SetRand(Voll(kBlau));
  auto glyphe = b.Lege(Neu<KlarGlyphe>(), 20, 20, 60, 60);
  glyphe->SetForm(GlyphenForm::Haken);
  glyphe->SetFuellung(Voll(kBlau));
  b.Fenster->Bild();
  // The first point lies on the ring's edge, the other two inside the bounds of both the ring and
  // the glyph. In each case the Border laid beneath them must be the element found.
  for (const auto& [x, y] : {std::pair{0.5, 0.5}, {40.0, 40.0}, {30.0, 50.0}})
    EXPECT_EQ(b.Wurzel->HitTest(x, y), unten) << x << "," << y;
}

// ---- Goldbilder ---------------------------------------------------------------------------

void Male(const char* name, const Ref<Theme>& theme) {
  // The order of declaration matters: the window holds a plain pointer to uhr, and uhr is built on
  // zeit. Locals are destroyed in reverse, so the window goes first and zeit last.
  base::Testuhr zeit;
  LenkbareUhr uhr(zeit);
  Baukasten b(300, 236);
  b.Fenster->Taktuhr = &uhr;
  b.Wurzel->SetTheme(theme);
  PinselRef grund;
  theme->Resources().TryGet(&Klar::Farben::FensterHintergrund, grund);
  b.Wurzel->SetBackground(grund);
  PinselRef flaeche, akzent;
  theme->Resources().TryGet(&Klar::Farben::Flaeche, flaeche);
  theme->Resources().TryGet(&Klar::Farben::Akzent, akzent);

  // Returns the button so that the caller can disable it or keep it for later. The base type as
  // parameter lets Button and ToggleButton share the helper.
  const auto knopf = [&](Ref<ButtonBase> k, const ControlTemplateRef& v, double x, double y,
                         const PinselRef& hg) {
    k->SetTemplate(v);
    k->SetBackground(hg);
    k->SetBorderThickness(Thickness{1, 1, 1, 1});
    k->SetCornerRadius(CornerRadius{4, 4, 4, 4});
    b.Lege(k, x, y, 56, 32);
    return k;
  };
  // Zeile 1: Knopf normal, gesperrt, Umschalter an, an und gesperrt; Akzentknopf normal, gesperrt.
  knopf(Neu<Button>(), KlarVorlagen::SchaltflaecheVorlage(), 8, 8, flaeche);
  knopf(Neu<Button>(), KlarVorlagen::SchaltflaecheVorlage(), 72, 8, flaeche)->SetIsEnabled(false);
  // The helper hands back the base type, but the checked state belongs to ToggleButton. The static
  // cast is valid because the object was created as one in the same expression.
  auto an = std::static_pointer_cast<ToggleButton>(
      knopf(Neu<ToggleButton>(), KlarVorlagen::SchaltflaecheVorlage(), 136, 8, flaeche));
  an->SetIsChecked(true);
  knopf(Neu<Button>(), KlarVorlagen::AkzentVorlage(), 200, 8, akzent);
  // Zeile 2: Knopf darüber (Zeiger), gedrückt, Akzent gesperrt.
  knopf(Neu<Button>(), KlarVorlagen::SchaltflaecheVorlage(), 8, 52, flaeche);
  auto gedrueckt = knopf(Neu<Button>(), KlarVorlagen::SchaltflaecheVorlage(), 72, 52, flaeche);
  knopf(Neu<Button>(), KlarVorlagen::AkzentVorlage(), 136, 52, akzent)->SetIsEnabled(false);
  // Zeile 3: Kästchen aus, an, unbestimmt, an und gesperrt; Optionsfeld aus, an.
  const auto kaestchen = [&](Ref<ToggleButton> k, const ControlTemplateRef& v, double x,
                             std::optional<bool> w, const RessourcenSchluessel<CornerRadius>& ecken) {
    k->SetStyle(KlarVorlagen::Auswahlstil(&k->TypVon(), v, ecken));
    // Three values are possible: false is off, true is on and an empty optional is the
    // indeterminate state.
    k->SetIsChecked(w);
    b.Lege(k, x, 96, 32, 32);
    return k;
  };
  auto kaestchenAus =
      kaestchen(Neu<CheckBox>(), KlarVorlagen::CheckBoxVorlage(), 8, false, ThemeMasse::KaestchenRadius);
  kaestchen(Neu<CheckBox>(), KlarVorlagen::CheckBoxVorlage(), 48, true, ThemeMasse::KaestchenRadius);
  kaestchen(Neu<CheckBox>(), KlarVorlagen::CheckBoxVorlage(), 88, std::nullopt, ThemeMasse::KaestchenRadius);
  kaestchen(Neu<CheckBox>(), KlarVorlagen::CheckBoxVorlage(), 128, true, ThemeMasse::KaestchenRadius)
      ->SetIsEnabled(false);
  kaestchen(Neu<RadioButton>(), KlarVorlagen::RadioButtonVorlage(), 168, false, ThemeMasse::KreisRadius);
  kaestchen(Neu<RadioButton>(), KlarVorlagen::RadioButtonVorlage(), 208, true, ThemeMasse::KreisRadius);
  // Bildlaufleisten: senkrecht in Ruhe, darüber wird später geschwebt, gesperrt; waagrecht in Ruhe.
  const auto leiste = [&](Orientation o, double x, double y, double w, double h) {
    auto l = Neu<ScrollBar>();
    l->SetTemplate(KlarVorlagen::ScrollBarVorlage());
    l->SetOrientation(o);
    // The maximum is set before the value, so 20 already lies within the range when it is
    // assigned.
    l->SetMaximum(100);
    l->SetViewportSize(30);
    l->SetValue(20);
    b.Lege(l, x, y, w, h);
    return l;
  };
  leiste(Orientation::Vertical, 248, 8, kNaN, 120);
  leiste(Orientation::Vertical, 266, 8, kNaN, 120);
  leiste(Orientation::Vertical, 284, 8, kNaN, 120)->SetIsEnabled(false);
  leiste(Orientation::Horizontal, 8, 140, 180, kNaN);
  leiste(Orientation::Horizontal, 8, 158, 180, kNaN)->SetIsEnabled(false);
  // Ring und jede Zeichenform.
  auto ring = b.Lege(Neu<KlarRand>(), 200, 140, 56, 32);
  PinselRef rand, randUnten, text;
  theme->Resources().TryGet(&Klar::Farben::RandStark, rand);
  theme->Resources().TryGet(&Klar::Farben::Akzent, randUnten);
  theme->Resources().TryGet(&Klar::Farben::TextPrimaer, text);
  ring->SetRand(rand);
  ring->SetUnten(randUnten);
  ring->SetCornerRadius(CornerRadius{4, 4, 4, 4});
  // Places the forms 1 to 6 side by side: 24 wide in steps of 30, from x = 8 for the first to x =
  // 158 for the last.
  for (int f = 1; f <= 6; ++f) {
    auto g = b.Lege(Neu<KlarGlyphe>(), 8 + (f - 1) * 30.0, 190, 24, 24);
    g->SetForm(static_cast<GlyphenForm>(f));
    g->SetFuellung(text);
  }

  b.Fenster->Eingabe();
  // The point is the centre of the second button in row 2: 72 + 56 / 2 = 100 and 52 + 32 / 2 = 68.
  b.Drueck(100, 68);  // gedrückt halten; der Knopf nimmt den Fokus, ohne ihn zu zeigen
  ASSERT_TRUE(gedrueckt->IsPressed());
  // One Tab is enough: between the pressed button and this box only the disabled accent button was
  // laid, and it can't take the focus.
  b.Tippe(Key::Tab);  // der Fokus geht weiter und zeigt sich am ersten Kästchen
  EXPECT_TRUE(kaestchenAus->GetValue(Control::IsFocusVisibleProperty));
  // Der gedrückte Zeiger bleibt gefangen; ein zweiter schwebt über dem Knopf, ein dritter über der
  // zweiten Leiste.
  b.Sende(Zeig(EingabeArt::ZeigerBewegt, 36, 68, 2, ZeigerArt::Maus, ZeigerTasten::Keine));
  b.Sende(Zeig(EingabeArt::ZeigerBewegt, 272, 60, 3, ZeigerArt::Maus, ZeigerTasten::Keine));
  // Runs only after all input, so the transitions it started advance by 5 * 40 = 200 ms of
  // controlled time, with layout and painting at each step.
  for (int i = 0; i < 5; ++i) {
    uhr.Vergehe(std::chrono::milliseconds(40));
    b.Layout();
    b.Fenster->Bild();
  }
  VergleicheMitGold(name, *b.Fenster);
}

// Schweben und Drücken: je Steuerelement ein eigener Zeiger, der erste hält ein Kästchen gedrückt.
void MaleSchweben(const char* name, const Ref<Theme>& theme) {
  base::Testuhr zeit;
  LenkbareUhr uhr(zeit);
  Baukasten b(300, 96);
  b.Fenster->Taktuhr = &uhr;
  b.Wurzel->SetTheme(theme);
  PinselRef grund, akzent;
  theme->Resources().TryGet(&Klar::Farben::FensterHintergrund, grund);
  theme->Resources().TryGet(&Klar::Farben::Akzent, akzent);
  b.Wurzel->SetBackground(grund);
  const auto kaestchen = [&](Ref<ToggleButton> k, const ControlTemplateRef& v, double x,
                             std::optional<bool> w, const RessourcenSchluessel<CornerRadius>& ecken) {
    k->SetStyle(KlarVorlagen::Auswahlstil(&k->TypVon(), v, ecken));
    k->SetIsChecked(w);
    b.Lege(k, x, 8, 32, 32);
  };
  kaestchen(Neu<CheckBox>(), KlarVorlagen::CheckBoxVorlage(), 8, true, ThemeMasse::KaestchenRadius);
  kaestchen(Neu<CheckBox>(), KlarVorlagen::CheckBoxVorlage(), 48, false, ThemeMasse::KaestchenRadius);
  kaestchen(Neu<CheckBox>(), KlarVorlagen::CheckBoxVorlage(), 88, true, ThemeMasse::KaestchenRadius);
  kaestchen(Neu<RadioButton>(), KlarVorlagen::RadioButtonVorlage(), 128, false, ThemeMasse::KreisRadius);
  kaestchen(Neu<RadioButton>(), KlarVorlagen::RadioButtonVorlage(), 168, true, ThemeMasse::KreisRadius);
  auto knopf = Neu<Button>();
  knopf->SetTemplate(KlarVorlagen::AkzentVorlage());
  knopf->SetBackground(akzent);
  knopf->SetCornerRadius(CornerRadius{4, 4, 4, 4});
  knopf->SetBorderThickness(Thickness{1, 1, 1, 1});
  b.Lege(knopf, 208, 8, 56, 32);
  auto leiste = Neu<ScrollBar>();
  leiste->SetTemplate(KlarVorlagen::ScrollBarVorlage());
  leiste->SetOrientation(Orientation::Horizontal);
  leiste->SetMaximum(100);
  leiste->SetViewportSize(30);
  b.Lege(leiste, 8, 60, 200, kNaN);
  b.Fenster->Eingabe();
  b.Drueck(18, 24);  // das erste Kästchen gedrückt
  // Each hover gets its own pointer id, 2 to 7, so all six controls stay hovered at once. A single
  // pointer would leave one control on reaching the next.
  std::uint32_t id = 2;
  for (const auto& [x, y] :
       {std::pair{58.0, 24.0}, {98.0, 24.0}, {138.0, 24.0}, {178.0, 24.0}, {236.0, 24.0}, {100.0, 66.0}})
    b.Sende(Zeig(EingabeArt::ZeigerBewegt, x, y, id++, ZeigerArt::Maus, ZeigerTasten::Keine));
  for (int i = 0; i < 5; ++i) {
    uhr.Vergehe(std::chrono::milliseconds(40));
    b.Layout();
    b.Fenster->Bild();
  }
  VergleicheMitGold(name, *b.Fenster);
}

TEST(Goldbilder, SchwebenUndDrueckenJeTheme) {
  MaleSchweben("vorlagen_schweben_hell", Klar::Hell());
  MaleSchweben("vorlagen_schweben_dunkel", Klar::Dunkel());
  // A differing accent colour reveals any part of a template that doesn't follow the theme's
  // accent.
  MaleSchweben("vorlagen_schweben_akzent", Klar::Erzeuge(false, Color{255, 0x10, 0x7C, 0x10}));
}

TEST(Goldbilder, ZustaendeJeTheme) {
  Male("vorlagen_hell", Klar::Hell());
  Male("vorlagen_dunkel", Klar::Dunkel());
  Male("vorlagen_akzent", Klar::Erzeuge(false, Color{255, 0x10, 0x7C, 0x10}));
}

}  // namespace
}  // namespace velmor::ui::test

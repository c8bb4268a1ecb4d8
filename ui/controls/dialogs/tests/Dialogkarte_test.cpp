// Die Bausteine der Dialogkarten: Knopfreihe und Meldungsinhalt als Tafeln von Grössen unter
// wechselnden Schaltern des Themas, die Tafeln der Beschriftungen und Sinnbilder, die
// Einzelheiten.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "ui/controls/dialogs/DetailsAnsicht.h"
#include "ui/controls/dialogs/Dialogkarte.h"
#include "ui/controls/dialogs/Knopfreihe.h"
#include "ui/controls/dialogs/Meldungsinhalt.h"
#include "ui/controls/text/SelectableTextBlock.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/core/Border.h"
#include "ui/core/Expander.h"
#include "ui/core/Theme.h"
#include "ui/core/Themeschluessel.h"

namespace velmor::ui {
namespace {

using graphics::Rect;

// Ein Element, das breite × hoehe wünscht und die Fläche annimmt, die es bekommt.
Ref<Border> Kasten(double breite, double hoehe) {
  // The inner box carries the fixed size and the outer one has none, so the outer box wishes for
  // that size and can still be stretched. With the size set on the outer box itself, the arranged
  // rectangles below could not show a full-width button.
  auto innen = Neu<Border>();
  innen->SetWidth(breite);
  innen->SetHeight(hoehe);
  auto k = Neu<Border>();
  k->SetChild(innen);
  return k;
}

// Die Schalter eines Themas; nicht gesetzte fehlen ganz.
struct Schalter {
  // An empty optional means the theme holds no entry at all, which differs from an entry of 0: the
  // first falls back to a spacing of 8, the second really gives 0.
  std::optional<double> Abstand = std::nullopt;
  bool Textknoepfe = false, Gestapelt = false, Zuletzt = false, Mittig = false;
};

// Writes just the switches that are on. A false switch leaves no entry behind, so the tables below
// exercise the fallback of each resource and not a stored false.
Ref<Theme> ThemeMit(const Schalter& s) {
  auto t = Neu<Theme>("Probe");
  if (s.Abstand)
    t->Resources().Setze(&ThemeMasse::DialogKnopfAbstand, *s.Abstand);
  if (s.Textknoepfe)
    t->Resources().Setze(&ThemeMasse::DialogTextknoepfe, true);
  if (s.Gestapelt)
    t->Resources().Setze(&ThemeMasse::DialogKnoepfeGestapelt, true);
  if (s.Zuletzt)
    t->Resources().Setze(&ThemeMasse::DialogBestaetigenZuletzt, true);
  if (s.Mittig)
    t->Resources().Setze(&ThemeMasse::DialogTextMittig, true);
  return t;
}

// Missing, negative, infinite and NaN spacings all end at 8, while 0 is kept as a valid value.
// Large finite values are capped: 5000 becomes 1000, and 1000 itself passes unchanged.
TEST(Knopfreihe, AbstandBereinigt) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    std::optional<double> Wert;
    double Erwartet;
  } faelle[] = {{std::nullopt, 8}, {12, 12},          {0, 0},       {-5, 8},
                {inf, 8},          {std::nan(""), 8}, {5000, 1000}, {1000, 1000}};
  for (const auto& f : faelle) {
    auto r = Neu<Knopfreihe>();
    r->SetTheme(ThemeMit({.Abstand = f.Wert}));
    // The -1 in the failure text marks the case without a value; no entry of the table uses -1
    // itself, so the output stays unambiguous.
    EXPECT_EQ(r->Abstand(), f.Erwartet) << (f.Wert ? *f.Wert : -1);
  }
}

// Checks the decision between row and stack, the desired size and the final rectangles in one go.
// Two buttons of 80 with a spacing of 8 need 168; in 300 the right-aligned row starts at 300 - 168
// = 132, and the second button at 132 + 80 + 8 = 220.
TEST(Knopfreihe, GroessenAlsTafel) {
  struct Fall {
    const char* Name;
    Schalter S;
    std::vector<double> Breiten;  // Höhe 30; eine negative Breite: zugeklappt
    // Serves both as the available width when measuring and as the final width when arranging.
    double W;
    bool Gestapelt;
    graphics::Size Bedarf;
    std::vector<Rect> Lagen;  // der sichtbaren Kinder in Kindfolge
  };
  // Buttons in a row take the widest width: 60 and 100 become 2 * 100 + 8 = 208, which no longer
  // fits in 150 and stacks to a height of 30 + 8 + 30 = 68. Centred buttons share the rest after
  // the gap, (300 - 8) / 2 = 146 each. Text buttons keep their own width, so 80 + 100 + 8 = 188
  // starts at 112; stacked in 150 they end at the right edge, at 150 - 80 = 70 and 150 - 100 = 50.
  const Fall faelle[] = {
      {"zwei passen, rechtsbündig",
       {},
       {80, 80},
       300,
       false,
       {168, 30},
       {{132, 0, 80, 30}, {220, 0, 80, 30}}},
      {"gleich breit wie der breiteste",
       {},
       {60, 100},
       300,
       false,
       {208, 30},
       {{92, 0, 100, 30}, {200, 0, 100, 30}}},
      {"zu breit: gestapelt, volle Breite",
       {},
       {60, 100},
       150,
       true,
       {100, 68},
       {{0, 0, 150, 30}, {0, 38, 150, 30}}},
      {"drei mit Stapelschalter, obwohl sie passen",
       {.Gestapelt = true},
       {50, 50, 50},
       500,
       true,
       {50, 106},
       {{0, 0, 500, 30}, {0, 38, 500, 30}, {0, 76, 500, 30}}},
      {"zwei mit Stapelschalter bleiben in der Reihe",
       {.Gestapelt = true},
       {50, 50},
       500,
       false,
       {108, 30},
       {{392, 0, 50, 30}, {450, 0, 50, 30}}},
      // Der Bedarf des Panels bleibt in der verfügbaren Breite; der Knopf behält seine.
      {"ein Knopf stapelt nie", {}, {80}, 50, false, {50, 30}, {{0, 0, 80, 30}}},
      {"zugeklappt: kein Platz, kein Abstand",
       {},
       {80, -1, 80},
       300,
       false,
       {168, 30},
       {{132, 0, 80, 30}, {220, 0, 80, 30}}},
      {"Bestätigen zuletzt: erstes Kind rechts",
       {.Zuletzt = true},
       {80, 80},
       300,
       false,
       {168, 30},
       {{220, 0, 80, 30}, {132, 0, 80, 30}}},
      {"Bestätigen zuletzt ändert den Stapel nicht",
       {.Zuletzt = true},
       {80, 80},
       100,
       true,
       {80, 68},
       {{0, 0, 100, 30}, {0, 38, 100, 30}}},
      {"mittig: die Knöpfe teilen die Breite",
       {.Mittig = true},
       {80, 80},
       300,
       false,
       {168, 30},
       {{0, 0, 146, 30}, {154, 0, 146, 30}}},
      {"Textknöpfe in eigener Breite",
       {.Textknoepfe = true},
       {80, 100},
       300,
       false,
       {188, 30},
       {{112, 0, 80, 30}, {200, 0, 100, 30}}},
      {"Textknöpfe gestapelt rechtsbündig",
       {.Textknoepfe = true},
       {80, 100},
       150,
       true,
       {100, 68},
       {{70, 0, 80, 30}, {50, 38, 100, 30}}},
      {"Abstand des Themas",
       {.Abstand = 20},
       {80, 80},
       300,
       false,
       {180, 30},
       {{120, 0, 80, 30}, {220, 0, 80, 30}}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    auto reihe = Neu<Knopfreihe>();
    reihe->SetTheme(ThemeMit(f.S));
    std::vector<Ref<Border>> sichtbar;
    for (double b : f.Breiten) {
      // The sign is just the marker for collapsed, the box keeps its real width. If the panel
      // counted it by mistake, three boxes of 80 would need 256 instead of the expected 168.
      auto k = Kasten(std::abs(b), 30);
      if (b < 0)
        k->SetVisibility(Visibility::Collapsed);
      else
        sichtbar.push_back(k);
      // Collapsed boxes join the panel too but not the list of visible ones, so the index into the
      // expected rectangles skips them.
      reihe->Children().Add(k);
    }
    // A height of 400 exceeds the tallest stack of 106, so the width and the switches alone decide
    // the layout.
    reihe->Measure(f.W, 400);
    EXPECT_EQ(reihe->Gestapelt(), f.Gestapelt);
    EXPECT_EQ(reihe->Bedarf(), f.Bedarf);
    // A stack gets exactly its desired height, a row the 30 of its buttons. The width stays the
    // full one, which is why stacked buttons can be wider than the desired width.
    reihe->Arrange(0, 0, f.W, f.Gestapelt ? f.Bedarf.Height : 30);
    // Must stop the test on a mismatch, because the loop below uses the same index for both lists.
    ASSERT_EQ(sichtbar.size(), f.Lagen.size());
    for (std::size_t i = 0; i < sichtbar.size(); ++i)
      EXPECT_EQ(sichtbar[i]->Lage(), f.Lagen[i]) << i;
  }
}

// Three boxes need 3 * 50 + 2 * 8 = 166 and fit in 500, so the row comes first. The second
// measurement uses the same sizes on purpose for the check: a panel that kept its earlier result
// after the theme change would still report a row.
TEST(Knopfreihe, ThemewechselLegtNeuAus) {
  auto reihe = Neu<Knopfreihe>();
  for (int i = 0; i < 3; ++i)
    reihe->Children().Add(Kasten(50, 30));
  reihe->Measure(500, 400);
  EXPECT_FALSE(reihe->Gestapelt());
  reihe->SetTheme(ThemeMit({.Gestapelt = true}));
  reihe->Measure(500, 400);
  EXPECT_TRUE(reihe->Gestapelt());
}

// The gap between symbol and text is 16. Side by side that gives 32 + 16 + 100 = 148 in width and
// the larger height, 32; the text then receives the remaining 200 - 48 = 152. Centred, the heights
// add up to 32 + 16 + 20 = 68, the symbol sits at (200 - 32) / 2 = 84, and the text gets 100 - 48
// = 52 in height.
TEST(Meldungsinhalt, GroessenAlsTafel) {
  struct Fall {
    const char* Name;
    bool Mittig;
    bool MitSymbol;
    graphics::Size Verfuegbar;
    graphics::Size Bedarf;
    Rect Symbol, Text;
  };
  const Fall faelle[] = {
      {"nur Text", false, false, {200, 50}, {100, 20}, {}, {0, 0, 200, 50}},
      {"nebeneinander", false, true, {200, 50}, {148, 32}, {0, 0, 32, 32}, {48, 0, 152, 50}},
      {"mittig darüber", true, true, {200, 100}, {100, 68}, {84, 0, 32, 32}, {0, 48, 200, 52}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    auto m = Neu<Meldungsinhalt>();
    m->SetTheme(ThemeMit({.Mittig = f.Mittig}));
    auto symbol = Kasten(32, 32);
    auto text = Kasten(100, 20);
    // The order of adding assigns the roles: the last child is the text, the one before it the
    // symbol.
    if (f.MitSymbol)
      m->Children().Add(symbol);
    m->Children().Add(text);
    m->Measure(f.Verfuegbar.Width, f.Verfuegbar.Height);
    EXPECT_EQ(m->Bedarf(), f.Bedarf);
    m->Arrange(0, 0, f.Verfuegbar.Width, f.Verfuegbar.Height);
    EXPECT_EQ(text->Lage(), f.Text);
    if (f.MitSymbol) {
      EXPECT_EQ(symbol->Lage(), f.Symbol);
    }
  }
  // Nur die letzten zwei Kinder zählen; ohne Kind nichts.
  auto m = Neu<Meldungsinhalt>();
  m->Measure(100, 100);
  EXPECT_EQ(m->Bedarf(), (graphics::Size{0, 0}));
  auto a = Kasten(1, 1), b = Kasten(2, 2), c = Kasten(3, 3);
  for (const auto& k : {a, b, c})
    m->Children().Add(k);
  // With three children the first one, a, has no role. The comparison below is by identity, not by
  // size.
  const auto teile = m->Teile();
  EXPECT_EQ(teile.Symbol, b.get());
  EXPECT_EQ(teile.Text, c.get());
}

TEST(Dialogkarte, BeschriftungenUndSymbole) {
  // The codes 0, 8, 9 and 11 have no caption of their own and get the common fallback.
  const struct {
    std::int32_t Code;
    const char* Text;
  } knoepfe[] = {{1, "OK"},         {2, "Abbrechen"}, {3, "Beenden"}, {4, "Wiederholen"},
                 {5, "Ignorieren"}, {6, "Ja"},        {7, "Nein"},    {10, "Erneut versuchen"},
                 {0, "Weiter"},     {8, "Weiter"},    {9, "Weiter"},  {11, "Weiter"}};
  for (const auto& k : knoepfe)
    EXPECT_EQ(Meldungskarte::Beschriftung(k.Code), k.Text) << k.Code;

  // Severity 0 differs from 1 just in the missing symbol; colour and heading are the same. From 5
  // on the shield stays but takes the text colour of the header band, and 70 shows that large
  // values behave like 5.
  const struct {
    std::int32_t Schwere;
    Symbole::Geometrie Symbol;
    // Holds the address of the resource key, so the test compares which key is chosen and needs no
    // theme to resolve a colour.
    const RessourcenSchluessel<PinselRef>* Farbe;
    Standardtext Ueberschrift;
  } symbole[] = {
      {0, nullptr, &ThemeFarben::SymbolInfo, Standardtext::Information},
      {1, Symbole::Info(), &ThemeFarben::SymbolInfo, Standardtext::Information},
      {2, Symbole::Warnung(), &ThemeFarben::SymbolWarnung, Standardtext::Warnung},
      {3, Symbole::Fehler(), &ThemeFarben::SymbolFehler, Standardtext::Fehler},
      {4, Symbole::Schild(), &ThemeFarben::SymbolInfo, Standardtext::Schild},
      {5, Symbole::Schild(), &ThemeFarben::DialogKopfbandText, Standardtext::Schild},
      {70, Symbole::Schild(), &ThemeFarben::DialogKopfbandText, Standardtext::Schild},
  };
  for (const auto& s : symbole) {
    const auto w = Aufgabenkarte::Symbol(s.Schwere);
    EXPECT_EQ(w.Symbol, s.Symbol) << s.Schwere;
    EXPECT_EQ(w.Farbe, s.Farbe) << s.Schwere;
    EXPECT_EQ(w.Ueberschrift, s.Ueberschrift) << s.Schwere;
  }

  // Karten nehmen keinen Fokus; die Grundlage schon, wie jedes Steuerelement.
  EXPECT_FALSE(Neu<Meldungskarte>()->GetValue(UIElement::FocusableProperty));
  EXPECT_FALSE(Neu<Aufgabenkarte>()->GetValue(UIElement::IsTabStopProperty));
  auto karte = Neu<Dialogkarte>();
  EXPECT_FALSE(karte->Schwebend());
  karte->SetSchwebend(true);
  EXPECT_TRUE(karte->Schwebend());
}

TEST(DetailsAnsicht, ExpanderUeberZugeklapptemText) {
  auto d = Neu<DetailsAnsicht>();
  // The lines below index both children, hence the hard stop.
  ASSERT_EQ(d->Children().Count(), 2);
  // The cast brings both sides to the same pointer type; what counts is that it is the same
  // object, and that the expander comes before the text.
  EXPECT_EQ(d->Children()[0], std::static_pointer_cast<UIElement>(d->Expander()));
  EXPECT_EQ(d->Children()[1], std::static_pointer_cast<UIElement>(d->Text()));
  EXPECT_EQ(d->Text()->Visibility(), Visibility::Collapsed);
  EXPECT_EQ(d->Text()->TextWrapping(), TextWrapping::Wrap);
  EXPECT_FALSE(d->Text()->GetValue(UIElement::IsTabStopProperty));
  EXPECT_EQ(d->Text()->Margin(), (Thickness{0, 4, 0, 0}));
  // Der Text der Einzelheiten ist wählbar: ein Klick fokussiert ihn, auch ohne Tabstopp.
  EXPECT_TRUE(d->Text()->GetValue(UIElement::FocusableProperty));
  // Text and selection are set while the block is still collapsed and was never measured, so
  // selecting must not depend on a layout. Nine characters from position 0 cover exactly "Fehler
  // 42", and the result comes back as UTF-16.
  d->Text()->SetText("Fehler 42: Datei fehlt");
  d->Text()->Select(0, 9);
  EXPECT_EQ(d->Text()->GewaehlterText(), u"Fehler 42");
}

}  // namespace
}  // namespace velmor::ui

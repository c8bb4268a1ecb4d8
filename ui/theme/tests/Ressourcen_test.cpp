// Palette, Akzent und Familienressourcen: die abgeleiteten Akzente (auch gegen die gerade Rundung
// der Bibliothek über alle Kanalwerte), geteilte Pinselobjekte unter eigenem Akzent, Pinsel mit
// anderem Alpha, der gefundene leere Eintrag, die zwei ungesetzten Schlüssel, die Codefarben je
// Helligkeit, jeder Schlüssel in beiden Themes mit dem Typ seines Schlüssels, und das Einfrieren.

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <map>
#include <string>

#include "ui/controls/text/TextBoxBase.h"
#include "ui/core/Style.h"
#include "ui/core/Symbole.h"
#include "ui/theme/Gestalt.h"
#include "ui/theme/Klar.h"

namespace velmor::ui {
namespace {

using graphics::Color;

// Splits a number written as 0xAARRGGBB; each cast keeps the low eight bits. 0x800078D4 gives
// alpha 0x80, red 0x00, green 0x78 and blue 0xD4.
constexpr Color Argb(std::uint32_t v) {
  return Color::FromArgb(std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v));
}

// A missing key is reported under its name but does not stop the test, and the caller then gets a
// null brush. An entry that is found but holds null passes here.
PinselRef P(const Ref<Theme>& t, const RessourcenSchluessel<PinselRef>& k) {
  PinselRef p;
  EXPECT_TRUE(t->Resources().TryGet(&k, p)) << k.Name();
  return p;
}

// Accepts solid brushes only. A null brush or another kind is reported as a failure and yields a
// default colour, so the caller can go on without a null access.
Color F(const Ref<Theme>& t, const RessourcenSchluessel<PinselRef>& k) {
  const auto* v = dynamic_cast<const graphics::SolidColorBrush*>(P(t, k).get());
  EXPECT_NE(v, nullptr) << k.Name();
  return v ? v->Color() : Color{};
}

TEST(Palette, AbgeleiteterAkzent) {
  struct Fall {
    std::uint32_t Farbe;
    bool Dunkel;
    std::uint32_t Erwartet;
  };
  // For a light theme each channel loses a fifth: 0x78 is 120, which becomes 96 or 0x60, and 0xD4
  // is 212, which becomes 169.6, rounded to 170 or 0xAA. For a dark theme each channel moves 60
  // percent of the way to 255, so 120 becomes 201 or 0xC9. The rows with alpha 0x80 and 0x00 show
  // that the result is opaque whatever the input alpha.
  const Fall faelle[] = {
      {0xFF0078D4, false, 0xFF0060AA}, {0xFF0078D4, true, 0xFF99C9EE},  {0xFF000000, false, 0xFF000000},
      {0xFF000000, true, 0xFF999999},  {0xFFFFFFFF, false, 0xFFCCCCCC}, {0xFFFFFFFF, true, 0xFFFFFFFF},
      {0xFF005FB8, false, 0xFF004C93}, {0x800078D4, true, 0xFF99C9EE},  {0x00000000, false, 0xFF000000},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(Klar::Abgeleitet(Argb(f.Farbe), f.Dunkel), Argb(f.Erwartet)) << std::hex << f.Farbe << f.Dunkel;

  // Jeder Kanalwert gegen die gerade Rundung der Bibliothek in der Formel, wie sie steht.
  ASSERT_EQ(std::fegetround(), FE_TONEAREST);
  // One grey per value is enough to reach all 256 channel values; red is read for the light result
  // and green for the dark one.
  for (int c = 0; c < 256; ++c) {
    const auto u = static_cast<std::uint8_t>(c);
    const double w = c;
    const Color hell = Klar::Abgeleitet(Color::FromArgb(0, u, u, u), false);
    const Color dunkel = Klar::Abgeleitet(Color::FromArgb(0, u, u, u), true);
    // nearbyint follows the current rounding mode, which is why the mode is asserted before the
    // loop.
    EXPECT_EQ(hell.R, std::nearbyint(w + (-w) * 0.2)) << c;
    EXPECT_EQ(dunkel.G, std::nearbyint(w + (255 - w) * 0.6)) << c;
  }
}

TEST(Palette, AkzentUndGeteiltePinsel) {
  const Ref<Theme>& hell = Klar::Hell();
  // The standard light theme uses this accent as it stands. Deriving it would give 0xFF004C93, as
  // in the table of the test above.
  EXPECT_EQ(F(hell, Klar::Farben::Akzent), Argb(0xFF005FB8));
  EXPECT_EQ(F(hell, Klar::Farben::AkzentUeber), Argb(0xE6005FB8));
  EXPECT_EQ(F(hell, Klar::Farben::AkzentGedrueckt), Argb(0xCC005FB8));
  EXPECT_EQ(F(Klar::Dunkel(), Klar::Farben::AkzentGedrueckt), Argb(0xCC60CDFF));
  // An accent passed to Erzeuge is derived first: the alpha 0x80 is dropped and the colour
  // lightened. The hover brush then puts its own alpha 0xE6 on the derived colour.
  const Ref<Theme> dunkel = Klar::Erzeuge(true, Argb(0x800078D4));
  EXPECT_EQ(F(dunkel, Klar::Farben::Akzent), Argb(0xFF99C9EE));
  EXPECT_EQ(F(dunkel, Klar::Farben::AkzentUeber), Argb(0xE699C9EE));

  for (const Ref<Theme>& t : {hell, Klar::Dunkel()}) {
    PinselRef text;
    ASSERT_TRUE(t->Resources().TryGet(&Theme::Textfarbe, text));
    // Comparing two PinselRef values compares the objects, so these checks demand one shared brush
    // and not merely equal colours.
    EXPECT_EQ(text, P(t, Klar::Farben::TextPrimaer));
    EXPECT_EQ(P(t, ThemeFarben::CodeBezeichner), text);
    EXPECT_EQ(P(t, TextBoxBase::CaretSchluessel()), text);
    EXPECT_EQ(P(t, TextBoxBase::AuswahlSchluessel()), P(t, Klar::Farben::Akzent));
    EXPECT_EQ(P(t, TextBoxBase::AuswahlTextSchluessel()), P(t, Klar::Farben::TextAufAkzent));
    // The button text is the counterpart: the same colour as the primary text, but held in a brush
    // of its own.
    EXPECT_NE(P(t, ThemeFarben::SchaltflaecheText), text);
    EXPECT_EQ(F(t, ThemeFarben::SchaltflaecheText), F(t, Klar::Farben::TextPrimaer));
    EXPECT_EQ(F(t, ThemeFarben::RandUeber), F(t, Klar::Farben::Rand));
    EXPECT_EQ(F(t, ThemeFarben::LeisteGriff), F(t, Klar::Farben::RandStark));
    double groesse = 0;
    EXPECT_TRUE(t->Resources().TryGet(&Theme::Schriftgroesse, groesse));
    EXPECT_EQ(groesse, 14);
  }
  // ThemeFarben bietet die Palette als dieselben Schlüsselobjekte.
  EXPECT_EQ(&ThemeFarben::Akzent, &Klar::Farben::Akzent);
  EXPECT_EQ(&ThemeFarben::KnopfFlaeche, &Klar::Farben::KnopfFlaeche);
}

TEST(Familien, EigenerAkzentTeiltDasAkzentobjekt) {
  const Ref<Theme> t = Klar::Erzeuge(false, Argb(0xFF107C10), "Familien");
  const PinselRef akzent = P(t, Klar::Farben::Akzent);
  // The expected colour comes from Abgeleitet itself, so this test covers how the accent is handed
  // to the families and not the formula. 0xFF107C10 becomes 0xFF0D630D.
  const Color farbe = Klar::Abgeleitet(Argb(0xFF107C10), false);
  ASSERT_EQ(F(t, Klar::Farben::Akzent), farbe);
  for (const auto* k :
       {&ThemeFarben::ZeileMarke, &ThemeFarben::KalenderHeuteFlaeche, &ThemeFarben::KalenderAuswahlRand,
        &ThemeFarben::TextauswahlFlaeche, &ThemeFarben::ChipFlaecheGewaehlt,
        &ThemeFarben::SegmentFlaecheGewaehlt, &ThemeFarben::WalzeAuswahlFlaeche, &ThemeFarben::BewertungStern,
        &ThemeFarben::BereichsreglerSpur, &ThemeFarben::AndockTitelAktiv, &ThemeFarben::DiagrammAuswahl,
        &ThemeFarben::UmschaltknopfAn})
    EXPECT_EQ(P(t, *k), akzent) << k->Name();
  EXPECT_EQ(P(t, ThemeFarben::BewertungVorschau), P(t, Klar::Farben::AkzentUeber));
  struct Anteil {
    const RessourcenSchluessel<PinselRef>* Schluessel;
    std::uint8_t Alpha;
  };
  for (const auto& a :
       {Anteil{&ThemeFarben::TeilerGedrueckt, 0x99}, Anteil{&ThemeFarben::KalenderBereichFlaeche, 0x33}}) {
    // Only the alpha differs from the accent; red, green and blue must match. A different alpha
    // needs a separate brush, which the last check in the loop confirms.
    Color erwartet = farbe;
    erwartet.A = a.Alpha;
    EXPECT_EQ(F(t, *a.Schluessel), erwartet) << a.Schluessel->Name();
    EXPECT_NE(P(t, *a.Schluessel), akzent);
  }
  // Feste Farben folgen dem Akzent nicht.
  EXPECT_EQ(F(t, ThemeFarben::Verweis), Argb(0xFF0067C0));
  EXPECT_EQ(F(t, ThemeFarben::SymbolInfo), Argb(0xFF0067C0));
  // Unter gleichen Pinseln dasselbe Objekt.
  EXPECT_EQ(P(t, ThemeFarben::ZeileFokus), P(t, ThemeFarben::ZeileUeber));
  EXPECT_EQ(P(t, ThemeFarben::TeilerFlaeche), P(t, ThemeFarben::Trennlinie));
  EXPECT_EQ(P(t, ThemeFarben::KalenderAuswahlFlaeche), P(t, ThemeFarben::KalenderRand));
  // The calendar border is a real brush with a fully transparent colour. A null entry would fail
  // inside F.
  EXPECT_EQ(F(t, ThemeFarben::KalenderRand), Argb(0));
  EXPECT_EQ(P(t, ThemeFarben::DatumsklappeFlaeche), P(t, ThemeFarben::KlappFlaeche));

  // No brush gives no share, and neither does a gradient, which has no single colour to give a new
  // alpha.
  EXPECT_EQ(Gestalt::Akzentanteil(nullptr, 0x40), nullptr);
  const graphics::GradientStop stopps[] = {{0, Argb(0xFFFFFFFF)}};
  EXPECT_EQ(Gestalt::Akzentanteil(std::make_shared<graphics::LinearGradientBrush>(
                                      stopps, graphics::Point{0, 0}, graphics::Point{1, 1}),
                                  0x40),
            nullptr);
}

TEST(Familien, LeereUndUngesetzteEintraege) {
  for (const Ref<Theme>& t : {Klar::Hell(), Klar::Dunkel()}) {
    // Starts with a real brush, so that a null afterwards proves the lookup wrote the empty entry.
    // kreise starts as true below for the same reason.
    PinselRef p = Klar::Pinsel(0xFF000000);
    EXPECT_TRUE(t->Resources().TryGet(&ThemeFarben::FeldRandFokus, p));
    EXPECT_EQ(p, nullptr);
    // These two keys have no entry at all, so the lookup itself returns false. That differs from
    // the entry above, which is found and holds null.
    EXPECT_FALSE(t->Resources().TryGet(&ThemeFarben::GriffRand, p));
    EXPECT_FALSE(t->Resources().TryGet(&ThemeFarben::TextGedrueckt, p));
    bool kreise = true;
    EXPECT_TRUE(t->Resources().TryGet(&ThemeFarben::AssistentKreise, kreise));
    EXPECT_FALSE(kreise);
    Thickness baum;
    EXPECT_TRUE(t->Resources().TryGet(&ThemeMasse::BaumAbstand, baum));
    EXPECT_EQ(baum, (Thickness{4, 0, 12, 0}));
    CornerRadius reiter;
    EXPECT_TRUE(t->Resources().TryGet(&ThemeMasse::AndockReiterRadius, reiter));
    EXPECT_EQ(reiter, (CornerRadius{6, 6, 0, 0}));
    GeometrieRef kalender;
    EXPECT_TRUE(t->Resources().TryGet(&ThemeMasse::DatumsfeldKnopfSymbol, kalender));
    EXPECT_EQ(kalender, Symbole::Kalender());
    std::int32_t gewicht = 0;
    EXPECT_TRUE(t->Resources().TryGet(&ThemeMasse::KalenderFettGewicht, gewicht));
    EXPECT_EQ(gewicht, 600);
    EXPECT_EQ(F(t, ThemeFarben::DialogRand), Argb(0x66757575));
    EXPECT_EQ(F(t, ThemeFarben::DialogAbdunklung), Argb(0x4D000000));
  }
  // The loop above expects equal values in both themes; this band colour has to differ between
  // them.
  EXPECT_NE(F(Klar::Hell(), ThemeFarben::DialogKopfbandBlau),
            F(Klar::Dunkel(), ThemeFarben::DialogKopfbandBlau));
}

TEST(Familien, CodefarbenNachDerHelligkeitDesTexts) {
  struct Fall {
    const RessourcenSchluessel<PinselRef>* Schluessel;
    std::uint32_t Hell, Dunkel;
  };
  // CodeVariable and CodeKonstante share one light colour but have different dark ones, so a
  // mix-up of the two shows only in the dark column.
  const Fall faelle[] = {
      {&ThemeFarben::CodeSchluesselwort, 0xFF0000FF, 0xFF569CD6},
      {&ThemeFarben::CodeZeichenkette, 0xFFFF0000, 0xFFCE9178},
      {&ThemeFarben::CodeVariable, 0xFF1F377F, 0xFF9CDCFE},
      {&ThemeFarben::CodeKonstante, 0xFF1F377F, 0xFF4FC1FF},
      {&ThemeFarben::CodeMakro, 0xFF6F008A, 0xFFBEB7FF},
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(F(Klar::Hell(), *f.Schluessel), Argb(f.Hell)) << f.Schluessel->Name();
    EXPECT_EQ(F(Klar::Dunkel(), *f.Schluessel), Argb(f.Dunkel)) << f.Schluessel->Name();
  }
  // Die Reihe folgt dem Text, nicht der Flagge.
  auto woerterbuch = std::make_shared<ResourceDictionary>();
  // Light text selects the dark set of code colours. The switch lies between grey 0x80, which
  // still counts as dark text, and 0x81. Each dictionary holds nothing but the text brush, so
  // nothing else can decide.
  for (const auto& [text, dunkel] :
       {std::pair{0xFFFFFFFFu, true}, {0xE4000000u, false}, {0xFF808080u, false}, {0xFF818181u, true}}) {
    auto w = std::make_shared<ResourceDictionary>();
    w->Setze(&Klar::Farben::TextPrimaer, Klar::Pinsel(text));
    EXPECT_EQ(Gestalt::DunkleCodefarben(*w), dunkel) << std::hex << text;
  }
  // With no text brush to judge by, the light set is the default.
  EXPECT_FALSE(Gestalt::DunkleCodefarben(*woerterbuch));
}

// The key must have been declared for exactly T before the lookup runs, so a key of another type
// yields false instead of being read as the wrong type. A found null value counts as present.
template <class T>
bool Hat(const Ref<Theme>& t, const RessourcenSchluesselBasis* k) {
  if (!dynamic_cast<const RessourcenSchluessel<T>*>(k))
    return false;
  T wert{};
  return t->Resources().TryGet(k, wert);
}

TEST(Familien, JederSchluesselInBeidenThemesMitSeinemTyp) {
  // Adding or removing a key means changing these counts and also the sum at the end of the test.
  EXPECT_EQ(Klar::Farben::Alle().size(), 33u);
  EXPECT_EQ(ThemeFarben::Alle().size(), 140u);
  EXPECT_EQ(ThemeMasse::Alle().size(), 128u);
  for (const Ref<Theme>& t : {Klar::Hell(), Klar::Dunkel()}) {
    for (const auto* k : Klar::Farben::Alle()) {
      EXPECT_TRUE(Hat<PinselRef>(t, k)) << k->Name();
      // With start position 0, rfind can match only at the beginning, so this is a prefix test.
      EXPECT_EQ(k->Name().rfind("Klar.", 0), 0u);
    }
    int ungesetzt = 0;
    for (const auto* k : ThemeFarben::Alle()) {
      EXPECT_EQ(k->Name().rfind("Theme.", 0), 0u);
      // Skipped because they have no entry in either theme. The count after the loop makes sure
      // that both are still in the list.
      if (k == &ThemeFarben::GriffRand || k == &ThemeFarben::TextGedrueckt) {
        ++ungesetzt;
        continue;
      }
      // The colour keys include a few switches such as AssistentKreise, so bool is accepted too.
      EXPECT_TRUE(Hat<PinselRef>(t, k) || Hat<bool>(t, k)) << k->Name();
    }
    EXPECT_EQ(ungesetzt, 2);
    std::map<std::string_view, int> arten;
    for (const auto* k : ThemeMasse::Alle()) {
      ++arten[k->WertName()];
      EXPECT_TRUE(Hat<double>(t, k) || Hat<bool>(t, k) || Hat<CornerRadius>(t, k) || Hat<Thickness>(t, k) ||
                  Hat<std::int32_t>(t, k) || Hat<GeometrieRef>(t, k))
          << k->Name();
    }
    // Each of the six value types tested in the loop must occur at least once, and no seventh may
    // appear.
    EXPECT_EQ(arten.size(), 6u);
  }
  // Keine zwei Schlüssel mit einem Namen.
  std::map<std::string, int> namen;
  for (const auto* k : Klar::Farben::Alle())
    ++namen[k->Name()];
  for (const auto* k : ThemeFarben::Alle())
    ++namen[k->Name()];
  for (const auto* k : ThemeMasse::Alle())
    ++namen[k->Name()];
  // A repeated name would fall on an existing map entry and leave fewer than 301. Only the size
  // matters, not the counters.
  EXPECT_EQ(namen.size(), 33u + 140u + 128u);
}

TEST(Familien, EingefrorenVerweigertSchreibenUndStile) {
  const Ref<Theme>& t = Klar::Hell();
  try {
    // Reaching the line after this call means that no exception came. ADD_FAILURE records that
    // without ending the test, so the later checks still run.
    t->Resources().Setze(&ThemeMasse::FeldHoehe, 40.0);
    ADD_FAILURE();
  } catch (const base::UngueltigeOperationFehler& f) {
    // The exact wording is compared, so rewording the message means changing this test too.
    EXPECT_STREQ(f.what(), "Das Wörterbuch ist eingefroren und kann nicht geändert werden.");
  }
  try {
    // The theme guards its styles separately from its dictionary and answers with a message of its
    // own.
    t->SetzeStil(&FrameworkElement::KlassenTyp(), Neu<Style>(&FrameworkElement::KlassenTyp()));
    ADD_FAILURE();
  } catch (const base::UngueltigeOperationFehler& f) {
    EXPECT_STREQ(f.what(), "Das Theme ist eingefroren und kann nicht geändert werden.");
  }
  // The refused write must leave no trace: the height is still 32, not 40.
  double hoehe = 0;
  EXPECT_TRUE(t->Resources().TryGet(&ThemeMasse::FeldHoehe, hoehe));
  EXPECT_EQ(hoehe, 32);
}

}  // namespace
}  // namespace velmor::ui

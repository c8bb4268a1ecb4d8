// Pfadsinnbild: Grösse und Versatz der Zeichnung als Tabelle im gerasterten Bild, abgewiesene
// Entwurfsgrössen, die Kante aus dem Thema, Spiegeln nach Symbol und MirrorInRightToLeft, die
// Füllung nach Vordergrund und Themenfarbe; Goldbilder einiger Symbole, eines gespiegelten Winkels
// und der Themenfarbe eines gesperrten Sinnbilds.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "graphics/Brush.h"
#include "ui/controls/basic/PathIcon.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/Symbole.h"
#include "ui/core/Theme.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/tests/Goldbild.h"
#include "ui/core/tests/Testfenster.h"
#include "ui/layout/Canvas.h"

namespace velmor::ui::test {
namespace {

// Alpha is fixed at 255, so shapes drawn with it cover the background fully. A new brush object is
// made on each call, so a test that compares brushes has to keep the one it set.
PinselRef Voll(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(255, r, g, b));
}

// Die Schlüssel des Themas.
const RessourcenSchluessel<PinselRef>& kIcon = ThemeFarben::Icon;
// A reference and not a copy, because the tests hand its address to Setze, and that has to be the
// address of the theme's own key.
const RessourcenSchluessel<PinselRef>& kIconAus = ThemeFarben::IconAus;
const RessourcenSchluessel<double>& kIconGroesse = ThemeMasse::IconGroesse;

class Sinnbild : public ::testing::Test {};

// daten may be null, which gives an icon without a path. The icon is returned after it has joined
// the canvas, so callers can still change it before layout.
Ref<PathIcon> Icon(Canvas& w, const GeometrieRef& daten, double x, double y, double b, double h) {
  auto i = Neu<PathIcon>();
  i->SetData(daten);
  i->SetWidth(b);
  i->SetHeight(h);
  Canvas::SetLeft(i.get(), x);
  Canvas::SetTop(i.get(), y);
  w.FuegeHinzu(i);
  return i;
}

TEST_F(Sinnbild, GroesseUndVersatz) {
  struct Fall {
    double breite, hoehe, entwurf;
    int x, y, kante;  // gemaltes Quadrat im Fenster
  };
  // The drawing is scaled by the shorter side and centred along the longer one. For 32 × 24 the
  // edge is 24 and x is (32 - 24) / 2 = 4. For 48 × 16 with design size 8 the square doubles to 16
  // and x is (48 - 16) / 2 = 16.
  const Fall faelle[] = {
      {32, 24, 16, 4, 0, 24},  {24, 32, 16, 0, 4, 24}, {40, 40, 20, 0, 0, 40},
      {10, 30, 16, 0, 10, 10}, {48, 16, 8, 16, 0, 16},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(std::to_string(f.breite) + " × " + std::to_string(f.hoehe));
    auto w = Neu<Canvas>();
    TextElement::SetForeground(*w, Voll(0, 0, 0));
    const double e = f.entwurf;
    // The square fills the design area from corner to corner, so the painted edge equals the edge
    // of the scaled area and can be read from the pixels.
    const GeometrieRef quadrat =
        graphics::PathGeometry::Parse("M0,0 L" + std::to_string(e) + ",0 L" + std::to_string(e) + "," +
                                      std::to_string(e) + " L0," + std::to_string(e) + " Z");
    auto i = Icon(*w, quadrat, 0, 0, f.breite, f.hoehe);
    // Rows that use the default design size leave the property unset, so the default itself is
    // tested too.
    if (e != PathIcon::kEntwurfsgroesse)
      i->SetEntwurfsgroesse(e);
    ASSERT_TRUE(LayoutManager::Aktualisiere(w.get(), 64, 64));
    Testfenster fenster(w, 64, 64);
    fenster.Bild();
    // The bounds start inverted, so the first painted pixel sets them all. If nothing is painted,
    // x0 stays 64 and the checks fail. Both ends are inclusive, hence the + 1 when the edge is
    // computed.
    int x0 = 64, y0 = 64, x1 = -1, y1 = -1;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        if (fenster.Pixel(x, y) != Testfenster::kWeiss) {
          x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    EXPECT_EQ(x0, f.x);
    EXPECT_EQ(y0, f.y);
    EXPECT_EQ(x1 - x0 + 1, f.kante);
    EXPECT_EQ(y1 - y0 + 1, f.kante);
  }
}

TEST_F(Sinnbild, EntwurfsgroesseAbgewiesen) {
  auto i = Neu<PathIcon>();
  // Sets a valid value other than the default first. Only then does reading 20 after each refusal
  // prove that the old value was kept.
  i->SetEntwurfsgroesse(20);
  for (double w : {0.0, -1.0, std::numeric_limits<double>::infinity(), std::nan("")}) {
    std::string meldung;
    try {
      // If the setter does not throw, meldung stays empty and the search below fails, so a missing
      // exception is noticed as well.
      i->SetEntwurfsgroesse(w);
    } catch (const std::exception& e) {
      meldung = e.what();
    }
    EXPECT_NE(meldung.find("Entwurfsgroesse"), std::string::npos) << meldung;
    EXPECT_EQ(i->Entwurfsgroesse(), 20);
  }
}

TEST_F(Sinnbild, KanteAusDemThema) {
  struct Fall {
    std::optional<double> thema;
    std::optional<double> lokal;
    double kante;
  };
  // A missing, negative or NaN theme value falls back to 16, and 5000 is cut to 1000. A size set
  // on the icon wins over the theme, so 20 stays 20 beside a theme value of 5000.
  const Fall faelle[] = {
      {std::nullopt, std::nullopt, 16}, {24.0, std::nullopt, 24},         {5000.0, std::nullopt, 1000},
      {-3.0, std::nullopt, 16},         {std::nan(""), std::nullopt, 16}, {5000.0, 20.0, 20},
  };
  for (const auto& f : faelle) {
    auto w = Neu<Canvas>();
    if (f.thema)
      w->Resources().Setze(&kIconGroesse, *f.thema);
    auto i = Neu<PathIcon>();
    // The theme value sits in the resources of the canvas, so the icon has to be its child to find
    // it.
    w->FuegeHinzu(i);
    if (f.lokal)
      i->SetEntwurfsgroesse(*f.lokal);
    // The space offered is far above 1000, so a result of 1000 comes from the icon's limit and not
    // from the measure call.
    i->Measure(5000, 5000);
    EXPECT_EQ(i->Bedarf(), (graphics::Size{f.kante, f.kante}));
  }
}

TEST_F(Sinnbild, SpiegelnNachSymbolUndEinstellung) {
  struct Fall {
    const char* name;
    GeometrieRef daten;
    std::optional<bool> spiegeln;
    bool gespiegelt;
  };
  // Without a setting the symbol decides: the chevron points somewhere and is mirrored, the plus
  // is not. A setting overrides this in both directions, and an icon without a path is not
  // mirrored.
  const Fall faelle[] = {
      {"Winkel", Symbole::ChevronRechts(), std::nullopt, true},
      {"Winkel, nie", Symbole::ChevronRechts(), false, false},
      {"Plus", Symbole::Plus(), std::nullopt, false},
      {"Plus, immer", Symbole::Plus(), true, true},
      {"ohne Pfad", nullptr, std::nullopt, false},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    auto w = Neu<Canvas>();
    // Set on the canvas, not on the icon, so the icon has to pick up the direction from its
    // parent.
    w->SetFlowDirection(FlowDirection::RightToLeft);
    auto i = Icon(*w, f.daten, 0, 0, 16, 16);
    i->SetMirrorInRightToLeft(f.spiegeln);
    EXPECT_EQ(i->DarstellungRechtsNachLinks(), f.gespiegelt);
  }
}

TEST_F(Sinnbild, FuellungNachVordergrundUndThema) {
  auto w = Neu<Canvas>();
  auto i = Icon(*w, Symbole::Plus(), 0, 0, 16, 16);
  // Ohne Vordergrund und ohne Thema: der wirksame Vordergrund des Texts.
  EXPECT_EQ(i->Fuellung(), TextElement::WirksamerVordergrund(i.get()));
  // The steps below build on each other. The theme brush replaces the text foreground, disabling
  // the icon switches to the second theme brush, and a foreground set on the canvas then wins over
  // the theme although the icon is still disabled.
  const PinselRef an = Voll(10, 20, 30), aus = Voll(150, 150, 150), vorne = Voll(200, 0, 0);
  w->Resources().Setze(&kIcon, an);
  w->Resources().Setze(&kIconAus, aus);
  EXPECT_EQ(i->Fuellung(), an);
  i->SetIsEnabled(false);
  EXPECT_EQ(i->Fuellung(), aus);
  TextElement::SetForeground(*w, vorne);
  EXPECT_EQ(i->Fuellung(), vorne);
}

TEST_F(Sinnbild, Goldbilder) {
  {
    auto w = Neu<Canvas>();
    TextElement::SetForeground(*w, Voll(30, 90, 200));
    // The icons stand at x = 4, 32, 60 and 88, each 24 wide with a gap of 4. The last one ends at
    // 112 and fits the width of 120.
    double x = 4;
    for (const auto& s : {Symbole::Haken(), Symbole::Plus(), Symbole::Suche(), Symbole::Stern()}) {
      Icon(*w, s, x, 4, 24, 24);
      x += 28;
    }
    ASSERT_TRUE(LayoutManager::Aktualisiere(w.get(), 120, 32));
    Testfenster fenster(w, 120, 32);
    fenster.Bild();
    VergleicheMitGold("sinnbild_symbole", fenster);
  }
  {
    // Links in einer Leinwand von rechts nach links: gespiegelt; rechts derselbe Winkel ohne.
    auto w = Neu<Canvas>();
    w->SetFlowDirection(FlowDirection::RightToLeft);
    TextElement::SetForeground(*w, Voll(0, 0, 0));
    Icon(*w, Symbole::ChevronRechts(), 4, 4, 24, 24);
    Icon(*w, Symbole::ChevronRechts(), 36, 4, 24, 24)->SetMirrorInRightToLeft(false);
    ASSERT_TRUE(LayoutManager::Aktualisiere(w.get(), 64, 32));
    Testfenster fenster(w, 64, 32);
    fenster.Bild();
    VergleicheMitGold("sinnbild_winkel_rechts_nach_links", fenster);
  }
  {
    auto w = Neu<Canvas>();
    // No foreground is set in this block, since it would take precedence over both theme colours
    // and make the two icons look the same.
    w->Resources().Setze(&kIcon, Voll(30, 90, 200));
    w->Resources().Setze(&kIconAus, Voll(170, 170, 170));
    Icon(*w, Symbole::Speichern(), 4, 4, 24, 24);
    Icon(*w, Symbole::Speichern(), 36, 4, 24, 24)->SetIsEnabled(false);
    ASSERT_TRUE(LayoutManager::Aktualisiere(w.get(), 64, 32));
    Testfenster fenster(w, 64, 32);
    fenster.Bild();
    VergleicheMitGold("sinnbild_thema_an_aus", fenster);
  }
}

}  // namespace
}  // namespace velmor::ui::test

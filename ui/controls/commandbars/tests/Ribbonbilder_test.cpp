// Goldbilder des Ribbons in DejaVu Sans (fonts-dejavu-core): klassisch mit verkleinerten Gruppen
// und Trennstrichen, vereinfacht in einer Zeile, und die Tastentipps beider Ebenen.

#include <gtest/gtest.h>

#include <string>

#include "graphics/Brush.h"
#include "ui/controls/commandbars/Ribbon.h"
#include "ui/controls/commandbars/RibbonApplicationMenu.h"
#include "ui/controls/commandbars/tests/Ribbonprobe.h"
#include "ui/core/tests/Goldbild.h"
#include "ui/core/tests/Testfenster.h"

namespace velmor::ui {
namespace {

using test::Ribbonknopf;
using test::Ribbonprobe;
using test::Testfenster;
using test::VergleicheMitGold;

PinselRef Farbe(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, r, g, b});
}

// Each pair holds the symbol first and the label second, the reverse of Ribbonknopf's parameter
// order, so the loop swaps them. Swapping a pair in Fuelle would draw the label as the icon.
Ref<RibbonGroup> Gruppe(const std::string& kopf,
                        std::initializer_list<std::pair<const char*, const char*>> knoepfe) {
  auto g = Neu<RibbonGroup>();
  g->SetHeader(kopf);
  for (const auto& [symbol, label] : knoepfe)
    g->Items().Add(Ribbonknopf(label, symbol));
  return g;
}

// Ein Ribbon, dessen letzte Gruppe in 440 Einheiten nicht mehr gross passt.
void Fuelle(Ribbon& r) {
  auto start = Neu<RibbonTab>();
  start->SetHeader(std::string("Start"));
  start->Groups().Add(Gruppe("Zwischenablage", {{"\u2702", "Ausschneiden"}, {"\u274F", "Kopieren"}}));
  start->Groups().Add(
      Gruppe("Bearbeiten", {{"\u270E", "Ändern"}, {"\u2716", "Löschen"}, {"\u21BA", "Zurück"}}));
  start->Groups().Add(Gruppe("Suchen", {{"\u26B2", "Suchen"}, {"\u21C4", "Ersetzen"}, {"\u2605", "Merken"}}));
  r.Tabs().Add(start);
  auto ansicht = Neu<RibbonTab>();
  ansicht->SetHeader(std::string("Ansicht"));
  ansicht->Groups().Add(Gruppe("Fenster", {{"\u25A3", "Teilen"}}));
  r.Tabs().Add(ansicht);
  auto tabelle = Neu<RibbonTab>();
  tabelle->SetHeader(std::string("Tabelle"));
  tabelle->SetIsContextual(true);
  r.Tabs().Add(tabelle);
  auto menue = Neu<RibbonApplicationMenu>();
  r.SetApplicationMenu(menue);
  r.QuickAccessItems().Add(Ribbonknopf("Speichern", "\u2714"));
  r.SetBackground(Farbe(0xF3, 0xF3, 0xF3));
  r.SetBorderBrush(Farbe(0xC8, 0xC8, 0xC8));
  r.SetBorderThickness(Thickness{1, 1, 1, 1});
}

// Fertig applies the template and runs four layout passes before the picture is taken. The probe
// for 440 units sets B to 480, which leaves room inside the 600 by 150 test window.
void Zeige(Ribbonprobe& p, const char* gold) {
  p.Fertig();
  Testfenster t(p.W, 600, 150);
  t.Bild();
  VergleicheMitGold(gold, t);
}

TEST(Ribbonbilder, KlassischMitTrennstrichen) {
  Ribbonprobe p(440);
  Fuelle(*p.R);
  p.Fertig();
  // ASSERT rather than EXPECT, because front() and back() below are undefined on an empty vector.
  // Gezeigt also needs the Fertig call above, since it reads the laid-out children of the bar.
  ASSERT_EQ(p.Gezeigt().size(), 3u);
  EXPECT_NE(p.Gezeigt().back()->Stufe(), RibbonGroupStufe::Gross) << "die letzte Gruppe ist verkleinert";
  EXPECT_EQ(p.Gezeigt().front()->Stufe(), RibbonGroupStufe::Gross);
  Zeige(p, "ribbon_klassisch");
}

TEST(Ribbonbilder, Vereinfacht) {
  Ribbonprobe p(440);
  Fuelle(*p.R);
  // The display mode is set before the first Fertig, which Zeige calls, so the template is applied
  // with the simplified mode already in place.
  p.R->SetDarstellung(RibbonDarstellung::Vereinfacht);
  Zeige(p, "ribbon_vereinfacht");
}

TEST(Ribbonbilder, TastentippsBeiderEbenen) {
  Ribbonprobe p(440);
  Fuelle(*p.R);
  p.Fertig();
  // The first tab header gets the focus before Alt is pressed. Stage 0 shows the tips on the tabs,
  // and the key S then leads to stage 1, so the second picture depends on the state left by the
  // first.
  ASSERT_TRUE(p.V.Fokussiere(p.R->Reiterkopf(0).get()));
  p.Taste(Key::LeftAlt);
  ASSERT_EQ(p.R->KeyTipStufe(), 0);
  Zeige(p, "ribbon_tipps_reiter");
  p.Taste(Key::S);
  ASSERT_EQ(p.R->KeyTipStufe(), 1);
  Zeige(p, "ribbon_tipps_knoepfe");
}

}  // namespace
}  // namespace velmor::ui

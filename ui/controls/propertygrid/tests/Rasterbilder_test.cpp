// Goldbild des Eigenschaftsrasters durch den Rasterisierer: zwei Kategorien, eine gewählte Zeile mit
// abgelehnter Eingabe (die Meldung im Beschreibungsfeld), ein Kästchen und eine Farbe mit Feld.

#include <gtest/gtest.h>

#include <memory>

#include "graphics/Brush.h"
#include "graphics/Color.h"
#include "ui/controls/propertygrid/PropertyGrid.h"
#include "ui/controls/text/TextBox.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/tests/Goldbild.h"
#include "ui/core/tests/Testfenster.h"

namespace velmor::ui::test {
namespace {

TEST(Rasterbilder, GewaehlteZeileMitFehler) {
  Textanzeige::TrageEin();
  auto g = Neu<PropertyGrid>();
  g->SetBackground(std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 255, 255, 255}));
  // The values live behind shared pointers that the getter and setter lambdas capture, so they
  // last as long as the properties do. The setters cast with the exact type and throw
  // std::bad_any_cast when the std::any holds another one.
  auto zahl = std::make_shared<std::int32_t>(42);
  auto wahr = std::make_shared<bool>(true);
  auto farbe = std::make_shared<graphics::Color>(graphics::Color{255, 30, 120, 200});
  auto p1 = Neu<PropertyGridProperty>(
      "Anzahl", &BeschreibungVon<std::int32_t>(), [zahl] { return std::any(*zahl); },
      [zahl](const std::any& w) { *zahl = std::any_cast<std::int32_t>(w); });
  p1->SetCategory("Daten");
  p1->SetDescription("Wie viele es sind.");
  auto p2 = Neu<PropertyGridProperty>(
      "Sichtbar", &BeschreibungVon<bool>(), [wahr] { return std::any(*wahr); },
      [wahr](const std::any& w) { *wahr = std::any_cast<bool>(w); });
  p2->SetCategory("Daten");
  auto p3 = Neu<PropertyGridProperty>(
      "Farbe", &BeschreibungVon<graphics::Color>(), [farbe] { return std::any(*farbe); },
      [farbe](const std::any& w) { *farbe = std::any_cast<graphics::Color>(w); });
  p3->SetCategory("Aussehen");
  for (const auto& p : {p1, p2, p3})
    g->Properties()->Add(p);
  auto wurzel = Fensterwurzel::Erzeuge(g);
  Testfenster t(wurzel, 320, 260);
  // The first layout pass comes before the selection and the row lookup, and its size matches the
  // test window.
  ASSERT_TRUE(LayoutManager::Aktualisiere(wurzel.get(), 320, 260));
  g->SetSelectedProperty(p1);
  auto zeile = g->ZeileVon(p1.get());
  // The letter in the middle keeps this text from being a whole number, which is what gives the
  // row its error. It is only placed in the editor here; UebernimmText then hands it over.
  static_cast<TextBox&>(*zeile->EditorElement()).SetText("4x2");
  g->UebernimmText(*zeile);
  // The refused text changes what the grid has to show, so it is laid out again before the picture
  // is taken.
  ASSERT_TRUE(LayoutManager::Aktualisiere(wurzel.get(), 320, 260));
  t.Bild();
  VergleicheMitGold("raster_fehler", t);
}

}  // namespace
}  // namespace velmor::ui::test

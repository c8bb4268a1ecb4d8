// Goldbilder unter Klar::Hell und Klar::Dunkel: eine aktive Werkzeuggruppe und eine Dokumentgruppe
// in einer Teilung mit sichtbar fokussiertem Teiler, ein überlaufender Streifen mit seinem Knopf,
// ein Reiter unter dem Zeiger, ein gedrückter und ein schwebender Glyphenknopf.

#include <gtest/gtest.h>

#include "graphics/Brush.h"
#include "ui/controls/basic/tests/Baukasten.h"
#include "ui/controls/docking/DockSplitPanel.h"
#include "ui/controls/docking/DockSplitter.h"
#include "ui/controls/docking/DockSymbolKnopf.h"
#include "ui/controls/docking/tests/Dockprobe.h"
#include "ui/core/Symbole.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/tests/Goldbild.h"

namespace velmor::ui::test {
namespace {

TEST(Andockbilder, GruppenTeilerUndKnoepfe) {
  MitThema();
  for (const bool dunkel : {false, true}) {
    SCOPED_TRACE(dunkel);
    Baukasten b(480, 200);
    b.Wurzel->SetTheme(dunkel ? Klar::Dunkel() : Klar::Hell());
    // Die Flächen des Themas sind durchscheinend: darunter liegt der Fensterhintergrund.
    PinselRef grund;
    ASSERT_TRUE(b.Wurzel->TryFindResource(&Klar::Farben::FensterHintergrund, grund));
    b.Wurzel->SetBackground(grund);
    auto teilung = Neu<DockSplitPanel>();
    auto werkzeug = Neu<DockTabGroup>();
    werkzeug->SetIsActive(true);
    for (const char* t : {"Ausgabe", "Haltepunkte"})
      werkzeug->Contents().Add(Inhalt(t));
    auto dokumente = Neu<DockTabGroup>();
    dokumente->SetIsDocumentGroup(true);
    for (const char* t : {"main.cpp", "Fenster.h", "lange_datei_mit_namen.cpp", "mehr.txt"})
      dokumente->Contents().Add(Inhalt<DockDocument>(t));
    dokumente->Contents()[1]->SetCanClose(false);
    DockSplitPanel::SetLength(werkzeug.get(), GridLength::Pixel(180));
    teilung->FuegeHinzu(werkzeug);
    teilung->FuegeHinzu(dokumente);
    b.Lege(teilung, 0, 0, 400, 200);
    auto teiler = Neu<DockSplitter>(teilung, 0);
    const graphics::Rect lage = teilung->TrennerLage(0);
    b.Lege(teiler, lage.X, lage.Y, lage.Width, lage.Height);
    auto ruhig = b.Lege(Neu<DockSymbolKnopf>(Symbole::Anheften(), "a"), 410, 20, 24, 24);
    auto schwebend = b.Lege(Neu<DockSymbolKnopf>(Symbole::Schliessen(), "b"), 410, 60, 24, 24);
    auto gedrueckt = b.Lege(Neu<DockSymbolKnopf>(Symbole::ChevronUnten(), "c"), 410, 100, 24, 24);
    b.Fenster->Eingabe();
    // Ohne Fokus bleibt er gedrückt, während der Teiler den Fokus nimmt.
    gedrueckt->SetValue(UIElement::FocusableProperty, false);
    const auto mitte = [&](const Visual& v) {
      b.Layout();
      return v.LokalZuWurzel().Transform(v.Lage().Width / 2, v.Lage().Height / 2);
    };
    const graphics::Point p = mitte(*gedrueckt);
    b.Drueck(p.X, p.Y, 2);
    const graphics::Point q = mitte(*schwebend);
    b.Beweg(q.X, q.Y, 3);
    const graphics::Point r = mitte(*dokumente->Reiter()[1]);
    b.Beweg(r.X, r.Y, 4);
    // Nach den Drücken: der Teiler bekommt den Fokus über die Tastatur, damit er ihn zeigt.
    for (int i = 0; i < 16 && b.Fenster->Eingabe().Fokus() != teiler.get(); ++i)
      b.Fenster->Eingabe().BewegeFokus(false, true);
    ASSERT_TRUE(teiler->IsFocusVisible());
    b.Layout();
    ASSERT_TRUE(gedrueckt->IsPressed());
    ASSERT_TRUE(dokumente->Reiterstreifen()->HatUeberlauf());
    b.Fenster->Bild();
    ASSERT_NE(teiler->TemplateWurzel(), nullptr);
    EXPECT_NE(std::static_pointer_cast<Border>(teiler->TemplateWurzel())->BorderBrush(), nullptr);
    VergleicheMitGold(dunkel ? "andocken_dunkel" : "andocken_hell", *b.Fenster);
  }
}

}  // namespace
}  // namespace velmor::ui::test

// Goldbilder der Liste durch den Rasterisierer: Rahmen, Bildlaufbereich und Zeilen mit Text, zwei
// gewählte Zeilen (ein Stil der Container färbt sie über IsSelected), um eine halbe Zeile gerollt,
// von links nach rechts und gespiegelt.

#include <gtest/gtest.h>

#include <string>

#include "graphics/Brush.h"
#include "ui/controls/items/ListBox.h"
#include "ui/controls/items/ListBoxItem.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/controls/text/tests/Schriften.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/ObservableCollection.h"
#include "ui/core/Style.h"
#include "ui/core/Zeichenkette.h"
#include "ui/core/tests/Goldbild.h"
#include "ui/core/tests/Testfenster.h"
#include "ui/layout/Canvas.h"
#include "ui/layout/ScrollViewer.h"

namespace velmor::ui::test {
namespace {

PinselRef Farbe(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, r, g, b});
}

TEST(ListBoxBild, GewaehlteZeilenGerolltUndGespiegelt) {
  Textanzeige::TrageEin();
  // The style is built once and shared by both passes. Its trigger sets the background only while
  // IsSelected is true, so the test never colours a row by hand.
  auto stil = Neu<Style>(&ListBoxItem::KlassenTyp());
  stil->Setze(Control::PaddingProperty, Thickness{4, 1, 4, 1});
  auto gewaehlt = Neu<Trigger>();
  gewaehlt->Und(Selector::IsSelectedProperty, true).Setze(Control::BackgroundProperty, Farbe(200, 220, 250));
  stil->Triggers.Add(gewaehlt);
  for (const bool gespiegelt : {false, true}) {
    SCOPED_TRACE(gespiegelt);
    auto wurzelInhalt = Neu<Canvas>();
    // Font library, family and size are set on the outer canvas and nowhere on the list or its
    // rows, so the row text depends on these values reaching it from above.
    TextElement::SetSchriftbibliothek(*wurzelInhalt, Testbibliothek());
    TextElement::SetFontFamily(*wurzelInhalt, "DejaVu Sans");
    TextElement::SetFontSize(*wurzelInhalt, 13);
    if (gespiegelt)
      wurzelInhalt->SetFlowDirection(FlowDirection::RightToLeft);
    auto l = Neu<ListBox>();
    l->SetWidth(180);
    l->SetHeight(140);
    l->SetBorderBrush(Farbe(120, 120, 130));
    l->SetBorderThickness(Thickness{1, 1, 1, 1});
    l->SetBackground(Farbe(255, 255, 255));
    l->SetItemContainerStyle(stil);
    l->SetSelectionMode(SelectionMode::Extended);
    auto liste = Neu<ObservableCollection>();
    // Rows 1, 5, 9 and so on get a suffix with characters outside ASCII. Of the two rows selected
    // below, 5 carries it and 3 does not.
    for (std::int32_t i = 0; i < 40; ++i)
      liste->Add(Neu<Zeichenkette>("Eintrag " + std::to_string(i) + (i % 4 == 1 ? " – Größe" : "")));
    l->SetItemsSource(liste);
    Canvas::SetLeft(l.get(), 10);
    Canvas::SetTop(l.get(), 10);
    wurzelInhalt->Children().Add(l);
    auto wurzel = Fensterwurzel::Erzeuge(wurzelInhalt);
    Testfenster t(wurzel, 200, 160);
    ASSERT_TRUE(LayoutManager::Aktualisiere(wurzel.get(), 200, 160));
    // The clicks go straight to the selection model, without a pointer. The plain click selects 3
    // alone, and the one with Control adds 5, which needs the Extended mode set above.
    l->Modell().Klicke(3, ModifierKeys::None);
    l->Modell().Klicke(5, ModifierKeys::Control);
    // The part is looked up by its name in the template, so this has to come after the first
    // layout.
    auto bereich = l->GetTemplateChild<ScrollViewer>("PART_ScrollViewer");
    ASSERT_TRUE(bereich);
    bereich->ScrolleZu(0, 23);
    // The new offset needs another layout pass before the image is drawn.
    ASSERT_TRUE(LayoutManager::Aktualisiere(wurzel.get(), 200, 160));
    t.Bild();
    VergleicheMitGold(gespiegelt ? "listbox_gespiegelt" : "listbox", t);
  }
}

}  // namespace
}  // namespace velmor::ui::test

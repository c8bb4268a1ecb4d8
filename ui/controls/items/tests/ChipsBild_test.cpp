// Goldbilder der eingebauten Vorlagen durch den Rasterisierer: die Liste mit Kästchen in den drei
// Zuständen (das Kästchen selbst bekommt sein Aussehen aus einem kleinen Testthema, wie sonst aus dem
// eingebauten), Chips mit Sinnbild, Haken und Schliessknopf, und das Segmentfeld mit Haken von links
// nach rechts und gespiegelt.

#include <gtest/gtest.h>

#include <string>

#include "graphics/Brush.h"
#include "ui/controls/basic/PathIcon.h"
#include "ui/controls/basic/ToggleButton.h"
#include "ui/controls/items/CheckedListBox.h"
#include "ui/controls/items/CheckedListBoxItem.h"
#include "ui/controls/items/Chip.h"
#include "ui/controls/items/ChipGroup.h"
#include "ui/controls/items/SegmentedControl.h"
#include "ui/controls/items/SegmentedControlItem.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/controls/text/tests/Schriften.h"
#include "ui/core/Border.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/ObservableCollection.h"
#include "ui/core/Style.h"
#include "ui/core/Symbole.h"
#include "ui/core/Theme.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/core/Zeichenkette.h"
#include "ui/core/tests/Goldbild.h"
#include "ui/core/tests/Testfenster.h"
#include "ui/layout/Canvas.h"

namespace velmor::ui::test {
namespace {

// Draws three controls on a white canvas and compares each picture with a stored gold image. A
// test takes its canvas from Flaeche, fills it and passes it to Zeige, which wraps it in a window
// root, runs the layout, renders and compares under the given name. Colours, borders and paddings
// are set by hand in the tests, while the list gets its check box template through Kaestchenthema.
// The state checks after Zeige depend on that layout having run.
PinselRef Farbe(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, r, g, b});
}

// Ein Kästchen von 14 × 14 mit Haken oder Strich, wie es ein Thema liefert.
Ref<Theme> Kaestchenthema() {
  auto vorlage =
      ControlTemplate::Fuer<ToggleButton>([](ToggleButton&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto rahmen = Neu<Border>();
        rahmen->SetWidth(14);
        rahmen->SetHeight(14);
        rahmen->SetBorderThickness(Thickness{1, 1, 1, 1});
        rahmen->SetBorderBrush(Farbe(90, 90, 100));
        rahmen->SetBackground(Farbe(255, 255, 255));
        auto zeichen = Neu<PathIcon>();
        zeichen->SetWidth(12);
        zeichen->SetHeight(12);
        // The icon follows the check state: an empty optional gives the dash, true the tick, and
        // false a null geometry, which leaves the frame empty. The emptiness test has to come
        // first, because dereferencing an empty optional is undefined.
        k.Binde<GeometrieRef>(
            zeichen, PathIcon::DataProperty,
            [](Control& c) -> GeometrieRef {
              const std::optional<bool> w = static_cast<ToggleButton&>(c).IsChecked();
              if (!w)
                return Symbole::Minus();
              return *w ? GeometrieRef(Symbole::Haken()) : nullptr;
            },
            nullptr, ToggleButton::IsCheckedProperty);
        rahmen->SetChild(zeichen);
        return rahmen;
      });
  auto stil = Neu<Style>(&CheckBox::KlassenTyp());
  stil->Setze(Control::TemplateProperty, ControlTemplateRef(vorlage));
  auto thema = Neu<Theme>("Kästchen");
  thema->SetzeStil(&CheckBox::KlassenTyp(), stil);
  return thema;
}

// Font library, family and size are set on the canvas, so the controls below it need none of their
// own. The mirrored picture likewise comes from the flow direction of the canvas and not from
// settings on the control.
Ref<Canvas> Flaeche(bool gespiegelt) {
  Textanzeige::TrageEin();
  auto c = Neu<Canvas>();
  TextElement::SetSchriftbibliothek(*c, Testbibliothek());
  TextElement::SetFontFamily(*c, "DejaVu Sans");
  TextElement::SetFontSize(*c, 13);
  c->SetBackground(Farbe(255, 255, 255));
  if (gespiegelt)
    c->SetFlowDirection(FlowDirection::RightToLeft);
  return c;
}

// Width and height serve both as window size and as layout size; the cast cuts fractions, which
// the whole numbers passed here don't have. A failed ASSERT_TRUE leaves just this function, so the
// calling test goes on with its own checks.
void Zeige(const Ref<Canvas>& inhalt, double b, double h, const char* gold) {
  auto wurzel = Fensterwurzel::Erzeuge(inhalt);
  Testfenster t(wurzel, static_cast<std::int32_t>(b), static_cast<std::int32_t>(h));
  ASSERT_TRUE(LayoutManager::Aktualisiere(wurzel.get(), b, h));
  t.Bild();
  VergleicheMitGold(gold, t);
}

TEST(ChipsBild, DreiZustaendeDerListe) {
  auto inhalt = Flaeche(false);
  inhalt->SetTheme(Kaestchenthema());
  auto l = Neu<CheckedListBox>();
  l->SetWidth(180);
  l->SetHeight(84);
  l->SetBorderBrush(Farbe(120, 120, 130));
  l->SetBorderThickness(Thickness{1, 1, 1, 1});
  auto liste = Neu<ObservableCollection>();
  for (const char* t : {"Nicht angekreuzt", "Angekreuzt", "Unbestimmt"})
    liste->Add(Neu<Zeichenkette>(t));
  l->SetItemsSource(liste);
  Canvas::SetLeft(l.get(), 10);
  Canvas::SetTop(l.get(), 10);
  inhalt->FuegeHinzu(l);
  // Row 0 is left alone and stands for the unchecked state. The states are given by index before
  // Zeige lays the list out, so they must reach the boxes in the rows when the layout builds them.
  l->SetItemCheckState(1, CheckState::Checked);
  l->SetItemCheckState(2, CheckState::Indeterminate);
  // The size leaves a margin of 10 round the list: 180 + 2 × 10 = 200 wide and 84 + 2 × 10 = 104
  // high.
  Zeige(inhalt, 200, 104, "checkliste_zustaende");
  const Ref<UIElement> zeile = l->Generator().ContainerFromIndex(2);
  ASSERT_TRUE(zeile);
  const auto& kaestchen = static_cast<CheckedListBoxItem&>(*zeile).Kaestchen();
  ASSERT_TRUE(kaestchen);
  // The third state is an empty optional, not false. The box is also left out of hit testing, so a
  // press on it goes to the row.
  EXPECT_FALSE(kaestchen->IsChecked().has_value());
  EXPECT_FALSE(kaestchen->IsHitTestVisible());
}

TEST(ChipsBild, ChipsMitSinnbildHakenUndSchliessknopf) {
  auto inhalt = Flaeche(false);
  auto g = Neu<ChipGroup>();
  g->SetWidth(330);
  g->SetSelectionMode(SelectionMode::Multiple);
  const auto chip = [&](const char* text) {
    auto c = Neu<Chip>();
    c->SetContent(text);
    c->SetBackground(Farbe(236, 238, 242));
    c->SetBorderBrush(Farbe(150, 155, 165));
    c->SetBorderThickness(Thickness{1, 1, 1, 1});
    c->SetCornerRadius(CornerRadius{13, 13, 13, 13});
    c->SetPadding(Thickness{10, 5, 10, 5});
    g->Items().Add(c);
    return c;
  };
  chip("Ordner")->SetIcon(Symbole::Ordner());
  auto gewaehlt = chip("Gewählt");
  chip("Schliessbar")->SetIsCloseIconVisible(true);
  auto beides = chip("Beides");
  beides->SetIcon(Symbole::Datei());
  beides->SetIsCloseIconVisible(true);
  Canvas::SetLeft(g.get(), 10);
  Canvas::SetTop(g.get(), 10);
  inhalt->FuegeHinzu(g);
  // Selecting through the group is what brings the tick: no call here asks the chip for it, yet
  // HakenSichtbar is true afterwards.
  g->SetSelectedItem(gewaehlt);
  Zeige(inhalt, 350, 100, "chips");
  EXPECT_TRUE(gewaehlt->HakenSichtbar());
}

TEST(ChipsBild, SegmenteInBeidenRichtungen) {
  for (const bool gespiegelt : {false, true}) {
    SCOPED_TRACE(gespiegelt);
    auto inhalt = Flaeche(gespiegelt);
    auto s = Neu<SegmentedControl>();
    s->Resources().Setze(&ThemeMasse::SegmentHaken, true);
    s->SetBorderBrush(Farbe(120, 125, 140));
    s->SetBorderThickness(Thickness{1, 1, 1, 1});
    s->SetCornerRadius(CornerRadius{6, 6, 6, 6});
    s->SetPadding(Thickness{1, 1, 1, 1});
    auto stil = Neu<Style>(&SegmentedControlItem::KlassenTyp());
    stil->Setze(Control::PaddingProperty, Thickness{10, 5, 10, 5});
    // The three segments share one style; its trigger colours just the segment whose IsSelected is
    // true, here index 1.
    auto an = Neu<Trigger>();
    an->Und(Selector::IsSelectedProperty, true).Setze(Control::BackgroundProperty, Farbe(200, 220, 250));
    stil->Triggers.Add(an);
    const auto segment = [&](const char* text, const GeometrieRef& symbol) {
      auto e = Neu<SegmentedControlItem>();
      if (text)
        e->SetContent(text);
      e->SetIcon(symbol);
      e->SetStyle(stil);
      s->Items().Add(e);
      return e;
    };
    segment("Tag", nullptr);
    segment("Woche", Symbole::Kalender());
    // A segment with nothing but an icon has no text to be read out, so it gets its accessible
    // name by hand.
    segment(nullptr, Symbole::Uhr())->AutomationDaten().SetName("Uhr");
    s->SetSelectedIndex(1);
    Canvas::SetLeft(s.get(), 10);
    Canvas::SetTop(s.get(), 10);
    inhalt->FuegeHinzu(s);
    Zeige(inhalt, 260, 56, gespiegelt ? "segmente_gespiegelt" : "segmente");
  }
}

}  // namespace
}  // namespace velmor::ui::test

/*
 * Checks a pager of dots with a fixed margin: its visible window and size, pointer and key input,
 * painting, and the link to a list. The page index may be set beyond the last page and is pulled
 * back when the number of pages changes. A linked list supplies count and selection, and input on
 * the pager is written back to it. Setting another target moves the link.
 */
#include "ui/controls/navigation/PipsPager.h"

#include <gtest/gtest.h>

#include "base/Fehler.h"
#include "graphics/Brush.h"
#include "ui/controls/commandbars/tests/Probefenster.h"
#include "ui/controls/items/ListBox.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/Zeichenkette.h"
#include "ui/core/tests/Testfenster.h"

namespace velmor::ui {
namespace {

TEST(PipsPager, FensterUndMasse) {
  struct Fall {
    std::int32_t seiten, maximal, gewaehlt;
    std::int32_t sichtbar, erster;
    double breite;
  };
  // The width is 12 for each visible dot plus 4 at either end, so 5 dots give 68 and none still
  // gives 8. The window starts at the index minus half the visible number, held in range: 10 - 2 =
  // 8 of 20 pages, and for index 19 it is 20 - 5 = 15.
  const Fall faelle[] = {
      {0, 5, 0, 0, 0, 8},     {3, 5, 1, 3, 0, 44},   {20, 5, 10, 5, 8, 68}, {20, 5, 0, 5, 0, 68},
      {20, 5, 19, 5, 15, 68}, {20, 4, 10, 4, 8, 56}, {5, 5, 7, 5, 0, 68},   {1, 1, 0, 1, 0, 20},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.seiten << " / " << f.maximal << " @ " << f.gewaehlt);
    auto p = Neu<PipsPager>();
    p->SetNumberOfPages(f.seiten);
    p->SetMaxVisiblePips(f.maximal);
    p->SetSelectedPageIndex(f.gewaehlt);
    EXPECT_EQ(p->SelectedPageIndex(), f.gewaehlt);  // nicht gezwungen
    EXPECT_EQ(p->Sichtbar(), f.sichtbar);
    EXPECT_EQ(p->ErsterSichtbarer(), f.erster);
    p->Measure(1000, 1000);
    EXPECT_EQ(p->Bedarf().Width, f.breite);
    EXPECT_EQ(p->Bedarf().Height, 18);
  }
  auto p = Neu<PipsPager>();
  EXPECT_EQ(p->AutomationDaten().Name(), "");
  EXPECT_THROW(p->SetMaxVisiblePips(0), base::ArgumentFehler);
  EXPECT_THROW(p->SetMaxVisiblePips(-2), base::ArgumentFehler);
  EXPECT_THROW(p->SetNumberOfPages(-1), base::ArgumentFehler);
  p->SetNumberOfPages(5);
  p->SetSelectedPageIndex(7);
  EXPECT_EQ(p->SelectedPageIndex(), 7);
  // The name counts from 1, so index 7 becomes 8 even though there are just 5 pages.
  EXPECT_EQ(p->AutomationDaten().Name(), "Seite 8 von 5");
  // Changing the number of pages is what clamps: 7 becomes 3. Zero pages offer no valid index, so
  // the 3 stays and the name turns empty.
  p->SetNumberOfPages(4);
  EXPECT_EQ(p->SelectedPageIndex(), 3);
  EXPECT_EQ(p->AutomationDaten().Name(), "Seite 4 von 4");
  p->SetNumberOfPages(0);
  EXPECT_EQ(p->SelectedPageIndex(), 3);
  EXPECT_EQ(p->AutomationDaten().Name(), "");
}

TEST(PipsPager, ZeichnenTreffenUndTasten) {
  auto p = Neu<PipsPager>();
  p->SetNumberOfPages(20);
  p->SetSelectedPageIndex(10);
  TextElement::SetForeground(*p,
                             std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 0, 0, 200}));
  test::Probefenster f(p);
  f.Layout();
  // 68 breit mittig in 600: ab 266, die Punkte ab 270; Seiten 8 bis 12, die mittlere gross.
  EXPECT_EQ(p->Lage().X, 266);
  // PunktBei takes positions inside the control and returns a page, not a cell: the margin ends at
  // 4, where page 8 begins, and 64 is already past the fifth cell.
  EXPECT_EQ(p->PunktBei(3.9), -1);
  EXPECT_EQ(p->PunktBei(4), 8);
  EXPECT_EQ(p->PunktBei(4 + 12 * 4 + 11.9), 12);
  EXPECT_EQ(p->PunktBei(64), -1);
  // The press lies 41 into the control; less the margin that is 37, in cell 3, and 8 + 3 gives
  // page 11.
  f.Zeiger(EingabeArt::ZeigerGedrueckt, {266 + 4 + 12 * 3 + 1, 200});  // am Rand der Zelle
  f.Zeiger(EingabeArt::ZeigerLosgelassen, {266 + 4 + 12 * 3 + 1, 200});
  EXPECT_EQ(p->SelectedPageIndex(), 11);
  ASSERT_TRUE(p->Focus());
  EXPECT_TRUE(f.Taste(Key::Left));
  EXPECT_EQ(p->SelectedPageIndex(), 10);
  p->SetSelectedPageIndex(19);
  EXPECT_FALSE(f.Taste(Key::Right));
  EXPECT_FALSE(f.Taste(Key::Left, ModifierKeys::Alt));

  // Gezeichnet: ein grosser voller und kleine blasse Punkte.
  auto q = Neu<PipsPager>();
  q->SetNumberOfPages(3);
  q->SetSelectedPageIndex(1);
  TextElement::SetForeground(*q,
                             std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 0, 0, 200}));
  auto wurzel = Fensterwurzel::Erzeuge(q);
  test::Testfenster t(wurzel, 44, 18);
  ASSERT_TRUE(LayoutManager::Aktualisiere(wurzel.get(), 44, 18));
  t.Bild();
  EXPECT_EQ(t.Pixel(22, 9), 0xFF0000C8u);
  // Dot centres lie at 10, 22 and 34. Three pixels off centre the large dot still covers and the
  // small one no longer does.
  EXPECT_EQ(t.Pixel(25, 9), 0xFF0000C8u);                // Radius 5
  // Alpha 102 is 0.4: red and green come to 0.6 * 255 = 153, or 0x99, and blue to 0.4 * 200 + 153
  // = 233, or 0xE9.
  EXPECT_EQ(t.Pixel(10, 9), 0xFF9999E9u);                // blass: Alpha 102 auf Weiss
  EXPECT_EQ(t.Pixel(13, 9), test::Testfenster::kWeiss);  // Radius 3
  TextElement::SetForeground(*q, nullptr);
  ASSERT_TRUE(LayoutManager::Aktualisiere(wurzel.get(), 44, 18));
  t.Bild();
  EXPECT_EQ(t.Pixel(22, 9), test::Testfenster::kWeiss);
}

TEST(PipsPager, FolgtEinerListeInBeideRichtungen) {
  auto l = Neu<ListBox>();
  for (const char* w : {"a", "b", "c", "d"})
    l->Items().Add(Neu<Zeichenkette>(w));
  l->SetSelectedIndex(2);
  auto p = Neu<PipsPager>();
  test::Probefenster f(p);
  p->SetZiel(l);
  p->SetZiel(l);
  EXPECT_EQ(p->NumberOfPages(), 4);
  EXPECT_EQ(p->SelectedPageIndex(), 2);
  f.Layout();
  ASSERT_TRUE(p->Focus());
  EXPECT_TRUE(f.Taste(Key::Right));
  EXPECT_EQ(l->SelectedIndex(), 3);
  l->SetSelectedIndex(1);
  EXPECT_EQ(p->SelectedPageIndex(), 1);
  // Eine leere Auswahl lässt die Seite stehen, und weniger Elemente schreiben nichts zurück.
  l->SetSelectedIndex(3);
  l->SetSelectedIndex(-1);
  EXPECT_EQ(p->SelectedPageIndex(), 3);
  // Three pages pull page 3 back to 2. This clamp must not reach the list, or it would select an
  // entry there that nobody chose.
  l->Items().RemoveAt(3);
  EXPECT_EQ(p->NumberOfPages(), 3);
  EXPECT_EQ(p->SelectedPageIndex(), 2);
  EXPECT_EQ(l->SelectedIndex(), -1);
  l->Items().Add(Neu<Zeichenkette>("e"));
  EXPECT_EQ(p->NumberOfPages(), 4);
  // Ein anderes Ziel löst das erste.
  auto m = Neu<ListBox>();
  m->Items().Add(Neu<Zeichenkette>("x"));
  p->SetZiel(m);
  EXPECT_EQ(p->NumberOfPages(), 1);
  // The new list has no selection to take over, so the 0 comes from clamping page 2 to a single
  // page, and again nothing is written to the list.
  EXPECT_EQ(p->SelectedPageIndex(), 0);
  EXPECT_EQ(m->SelectedIndex(), -1);
  l->SetSelectedIndex(2);
  EXPECT_EQ(p->SelectedPageIndex(), 0);
  EXPECT_EQ(p->Ziel(), m);
}

}  // namespace
}  // namespace velmor::ui

/*
 * Checks the ribbon as a whole: selecting and hiding tabs, minimizing, ownership of tabs and
 * menus, thread checks and the header row. Most tests fill a Ribbonprobe with tabs, call Fertig
 * and then act through properties or real clicks. Behind them stands one shared model: the groups
 * of all tabs are children of a single bar, and the selection decides which of them are shown.
 * Adding or removing a tab therefore changes the number of children in the bar, while selecting
 * one changes only what is visible.
 */
#include "ui/controls/commandbars/Ribbon.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "base/Fehler.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/basic/ToggleButton.h"
#include "ui/controls/commandbars/tests/Ribbonprobe.h"
#include "ui/core/Zeichenkette.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {
namespace {

using test::Ribbonknopf;
using test::Ribbonprobe;
using test::Ribbonreiter;

// Content that isn't text gives "?", so a wrong head shows up as a failed comparison and not as a
// null access.
std::string Kopftext(const ToggleButton& kopf) {
  const std::string* t = Zeichenkette::TextVon(kopf.Content().get());
  return t ? *t : std::string("?");
}

// With three tabs the valid range is 0 to 2, so 7 becomes 2 and -1 becomes 0. Without tabs the
// index is 0 and no tab is selected, so callers can't take index 0 as proof that a tab exists.
TEST(Ribbon, AuswahlWirdBegrenzt) {
  Ribbonprobe p;
  p.R->SetSelectedIndex(3);
  EXPECT_EQ(p.R->SelectedIndex(), 0) << "ohne Reiter bleibt 0";
  EXPECT_FALSE(p.R->SelectedTab());
  p.Fertig();
  for (const char* k : {"Start", "Einfügen", "Ansicht"})
    p.R->Tabs().Add(Ribbonreiter(k));
  struct Fall {
    // The last case leaves index 2 selected; the removal of the last tab further down depends on
    // that.
    std::int32_t gesetzt, gelesen;
  } const faelle[] = {{7, 2}, {-1, 0}, {1, 1}, {2, 2}};
  for (const Fall& f : faelle) {
    p.R->SetSelectedIndex(f.gesetzt);
    EXPECT_EQ(p.R->SelectedIndex(), f.gelesen) << f.gesetzt;
    EXPECT_EQ(p.R->SelectedTab(), p.R->Tabs()[f.gelesen]);
  }
  // Alle Gruppen stehen in der einen Leiste; gezeigt werden die des gewählten Reiters.
  p.Layout();
  // Three tabs with two groups each give six children, although only two of them are shown.
  EXPECT_EQ(p.R->Leiste()->Children().Count(), 6);
  EXPECT_EQ(p.Gezeigt(), (std::vector<RibbonGroup*>{p.R->Tabs()[2]->Groups()[0].get(),
                                                    p.R->Tabs()[2]->Groups()[1].get()}));

  // Entfernen lässt die Auswahl nicht hinter dem letzten Reiter stehen (der Neubau begrenzt neu).
  p.R->Tabs().RemoveAt(2);
  EXPECT_EQ(p.R->SelectedIndex(), 1);
  EXPECT_EQ(p.Gezeigt().size(), 2u);
  EXPECT_EQ(p.Gezeigt()[0], p.R->Tabs()[1]->Groups()[0].get());
  EXPECT_EQ(p.R->Leiste()->Children().Count(), 4);
  ASSERT_TRUE(p.R->Reiterkopf(1));
  // The head of the tab that moves up must be checked too, or the header row would show no
  // selection after the removal.
  EXPECT_EQ(p.R->Reiterkopf(1)->IsChecked(), true);
  p.R->Tabs().Clear();
  EXPECT_EQ(p.R->SelectedIndex(), 0);
  EXPECT_FALSE(p.R->SelectedTab());
  EXPECT_EQ(p.R->Leiste()->Children().Count(), 0);
  EXPECT_EQ(p.R->Kopfzeile()->Children().Count(), 0);
}

// Indices refer to the list of tabs and not to the heads in the header row. With the middle tab
// hidden there are two heads, yet "Ansicht" is still reached through index 2 and a click on it
// selects 2.
TEST(Ribbon, VerborgeneReiterUndKopfzeile) {
  Ribbonprobe p;
  for (const char* k : {"Start", "Einfügen", "Ansicht"})
    p.R->Tabs().Add(Ribbonreiter(k));
  p.Fertig();
  p.R->SetSelectedIndex(1);
  p.R->Tabs()[1]->SetIsVisible(false);
  EXPECT_EQ(p.R->SelectedIndex(), 0) << "der erste sichtbare";
  // Verborgene Reiter haben keinen Kopf, zählen aber weiter in den Indizes.
  EXPECT_TRUE(p.R->Reiterkopf(0));
  EXPECT_FALSE(p.R->Reiterkopf(1));
  ASSERT_TRUE(p.R->Reiterkopf(2));
  EXPECT_EQ(Kopftext(*p.R->Reiterkopf(2)), "Ansicht");
  EXPECT_EQ(p.R->Kopfzeile()->Children().Count(), 2);
  p.Layout();
  p.Klick(*p.R->Reiterkopf(2));
  EXPECT_EQ(p.R->SelectedIndex(), 2);
  EXPECT_EQ(p.R->Reiterkopf(2)->IsChecked(), true);
  EXPECT_EQ(p.R->Reiterkopf(0)->IsChecked(), false);
  EXPECT_EQ(p.R->Reiterkopf(2)->AutomationDaten().Rolle(), AutomationRolle::Registerkarte);
  EXPECT_EQ(p.R->AutomationDaten().Rolle(), AutomationRolle::Registerliste);

  // Kein Reiter sichtbar: die Auswahl bleibt, keine Gruppe wird gezeigt.
  for (const auto& r : p.R->Tabs())
    r->SetIsVisible(false);
  p.Layout();
  EXPECT_EQ(p.R->SelectedIndex(), 2);
  EXPECT_TRUE(p.Gezeigt().empty());
  EXPECT_EQ(p.R->Kopfzeile()->Children().Count(), 0);
}

// A toggle button switches itself off when clicked while checked. The ribbon has to undo that for
// a tab head, since one click on the selected tab must not leave it looking unselected.
TEST(Ribbon, KlickAufDenGewaehltenReiterLaesstIhnGewaehlt) {
  Ribbonprobe p;
  p.R->Tabs().Add(Ribbonreiter("Start"));
  p.R->Tabs().Add(Ribbonreiter("Ansicht"));
  p.Fertig();
  const Ref<ToggleButton> kopf = p.R->Reiterkopf(0);
  p.Klick(*kopf);
  EXPECT_EQ(p.R->SelectedIndex(), 0);
  EXPECT_EQ(kopf->IsChecked(), true);
}

TEST(Ribbon, KontextReiterUndDarstellung) {
  Ribbonprobe p;
  p.R->Tabs().Add(Ribbonreiter("Start"));
  auto kontext = Ribbonreiter("Tabellentools");
  kontext->SetIsContextual(true);
  p.R->Tabs().Add(kontext);
  p.Fertig();
  // Only the head of the contextual tab has a background of its own; the ordinary head keeps none.
  const auto* grund = dynamic_cast<graphics::SolidColorBrush*>(p.R->Reiterkopf(1)->Background().get());
  ASSERT_TRUE(grund);
  EXPECT_EQ(grund->Color(), (graphics::Color{0x40, 0xF2, 0x8E, 0x2B}));
  EXPECT_FALSE(p.R->Reiterkopf(0)->Background());

  EXPECT_EQ(p.R->Leiste()->Height(), 88);
  p.R->SetDarstellung(RibbonDarstellung::Vereinfacht);
  p.Layout();
  EXPECT_EQ(p.R->Leiste()->Height(), 36);
  // The setting must reach the groups of every tab, including those not shown, so that a later tab
  // change needs no further step.
  for (const auto& r : p.R->Tabs())
    for (const auto& g : r->Groups())
      EXPECT_TRUE(g->Einzeilig());
  // A group is 32 high inside a bar of 36, the same margin of 4 as in the classic display.
  EXPECT_EQ(p.Gezeigt()[0]->Bedarf().Height, 32);
  p.R->SetDarstellung(RibbonDarstellung::Klassisch);
  EXPECT_EQ(p.R->Leiste()->Height(), 88);
  EXPECT_FALSE(p.R->Tabs()[0]->Groups()[0]->Einzeilig());
}

// A double click on a tab head switches between minimized and full. Minimized, the bar is
// collapsed and the ribbon is only as high as its header row, but the heads remain usable, so the
// same gesture brings the bar back.
TEST(Ribbon, DoppeltippenMinimiert) {
  Ribbonprobe p;
  p.R->Tabs().Add(Ribbonreiter("Start"));
  p.R->Tabs().Add(Ribbonreiter("Ansicht"));
  p.Fertig();
  // The head is looked up for each click by the current selection, so the helper always hits the
  // selected tab.
  const auto doppelt = [&p] {
    // Zwei schnelle Klicks durch den Gestenerkenner des Fensters.
    p.Klick(*p.R->Reiterkopf(p.R->SelectedIndex()));
    p.Klick(*p.R->Reiterkopf(p.R->SelectedIndex()));
  };
  doppelt();
  EXPECT_TRUE(p.R->IsMinimized());
  EXPECT_EQ(p.R->Leiste()->Visibility(), Visibility::Collapsed);
  EXPECT_EQ(p.R->Lage().Height, p.R->Kopfzeile()->Lage().Height);
  // The pause keeps the next pair apart from the last one. A click moves Zeit on by only 2, so
  // without the pause the third click would follow the second as closely as the second followed
  // the first.
  p.Zeit += 1000;
  doppelt();
  EXPECT_FALSE(p.R->IsMinimized());
  EXPECT_EQ(p.R->Leiste()->Visibility(), Visibility::Visible);
  EXPECT_EQ(p.R->SelectedIndex(), 0);

  // Ein Doppelklick auf einen noch nicht gewählten Reiter wählt ihn und minimiert: der erste Klick
  // baut neu, der Kopf bleibt derselbe.
  p.Zeit += 1000;
  const Ref<ToggleButton> ansicht = p.R->Reiterkopf(1);
  p.Klick(*ansicht);
  EXPECT_EQ(p.R->SelectedIndex(), 1);
  // If the rebuild created a new head, the second click would land on a different element and the
  // two would not count as a double click.
  EXPECT_EQ(p.R->Reiterkopf(1), ansicht);
  p.Klick(*ansicht);
  EXPECT_TRUE(p.R->IsMinimized());
  EXPECT_EQ(ansicht->IsChecked(), true);
}

// A tab or menu belongs to one ribbon at a time and must be released before another can take it. A
// rejected attempt changes nothing: the second ribbon stays empty and the owner remains the first.
TEST(Ribbon, ReiterZwischenRibbonsUndFehler) {
  Ribbonprobe p;
  auto anderes = Neu<Ribbon>();
  p.Flaeche->Children().Add(anderes);
  // Builds the parts of the second ribbon now, because its bar is needed as soon as the tab is
  // added to it.
  anderes->ApplyTemplate();
  auto reiter = Ribbonreiter("Start");
  p.R->Tabs().Add(reiter);
  p.Fertig();
  ASSERT_EQ(reiter->Groups()[0]->VisualParent(), p.R->Leiste());
  try {
    anderes->Tabs().Add(reiter);
    FAIL() << "zweites Einfügen";
  } catch (const base::UngueltigeOperationFehler& f) {
    EXPECT_STREQ(f.what(), "Der Reiter gehört schon zu einem Ribbon.");
  }
  EXPECT_EQ(anderes->Tabs().Count(), 0);
  EXPECT_EQ(reiter->Besitzer(), p.R);
  p.R->Tabs().Remove(reiter);
  EXPECT_FALSE(reiter->Besitzer());
  anderes->Tabs().Add(reiter);
  // The groups move along with their tab without a layout in between, and the bar of the first
  // ribbon is left empty.
  EXPECT_EQ(reiter->Groups()[0]->VisualParent(), anderes->Leiste());
  EXPECT_EQ(p.R->Leiste()->Children().Count(), 0);
  // Eine Gruppe, die ein Reiter bekommt, steht sofort in der Leiste seines Ribbons.
  auto neu = Neu<RibbonGroup>();
  reiter->Groups().Add(neu);
  EXPECT_EQ(neu->VisualParent(), anderes->Leiste());
  reiter->Groups().Remove(neu);
  EXPECT_FALSE(neu->VisualParent());

  EXPECT_THROW(p.R->Tabs().Add(nullptr), base::ArgumentNullFehler);
  EXPECT_THROW(reiter->Groups().Add(nullptr), base::ArgumentNullFehler);
  EXPECT_THROW(p.R->QuickAccessItems().Add(nullptr), base::ArgumentNullFehler);

  auto menue = Neu<RibbonApplicationMenu>();
  p.R->SetApplicationMenu(menue);
  // Setting the same menu again on its own ribbon is no error; only a different ribbon is turned
  // away.
  p.R->SetApplicationMenu(menue);
  try {
    anderes->SetApplicationMenu(menue);
    FAIL() << "fremdes Menü";
  } catch (const base::UngueltigeOperationFehler& f) {
    EXPECT_STREQ(f.what(), "Das Menü gehört schon zu einem Ribbon.");
  }
  // Setting null releases the menu, and only then can the other ribbon accept it.
  p.R->SetApplicationMenu(nullptr);
  EXPECT_FALSE(menue->Besitzer());
  anderes->SetApplicationMenu(menue);
  EXPECT_EQ(menue->Besitzer(), anderes);
}

// Collections of the ribbon may be changed only on the thread the ribbon belongs to. The check
// must come before the change, so all five attempts throw and every count is the same afterwards.
// Tab, group, entry and quick access lists are each tried, because each has to check for itself.
TEST(Ribbon, FremderThreadAendertNichts) {
  Ribbonprobe p;
  p.R->Tabs().Add(Ribbonreiter("Start"));
  p.Fertig();
  auto reiter = Ribbonreiter("Ansicht");
  auto gruppe = Neu<RibbonGroup>();
  int abgewiesen = 0;
  std::thread t([&] {
    // The exception is caught inside the thread, as one that left the thread function would end
    // the program. Only the expected type is counted.
    const auto versuche = [&abgewiesen](auto&& f) {
      try {
        f();
      } catch (const base::UngueltigeOperationFehler&) {
        ++abgewiesen;
      }
    };
    versuche([&] { p.R->Tabs().Add(reiter); });
    versuche([&] { p.R->Tabs().RemoveAt(0); });
    versuche([&] { p.R->Tabs()[0]->Groups().Add(gruppe); });
    versuche([&] { p.R->Tabs()[0]->Groups()[0]->Items().Clear(); });
    versuche([&] { p.R->QuickAccessItems().Add(gruppe); });
  });
  // The counter needs no lock, because it is read only after the thread has been joined.
  t.join();
  EXPECT_EQ(abgewiesen, 5);
  EXPECT_EQ(p.R->Tabs().Count(), 1);
  EXPECT_EQ(p.R->Tabs()[0]->Groups().Count(), 2);
  EXPECT_EQ(p.R->Tabs()[0]->Groups()[0]->Items().Count(), 3);
  EXPECT_EQ(p.R->QuickAccessItems().Count(), 0);
}

// The header row has a fixed order: application button, quick access entries, tab heads. The save
// button starts at index 0 and moves to 1 when a menu is set, which puts the first tab head at 2.
TEST(Ribbon, SchnellzugriffKleinVorDenReitern) {
  Ribbonprobe p;
  p.R->Tabs().Add(Ribbonreiter("Start"));
  p.Fertig();
  auto speichern = Ribbonknopf("Speichern", "S");
  ASSERT_EQ(speichern->Size(), RibbonItemSize::Large);
  p.R->QuickAccessItems().Add(speichern);
  // Joining the quick access list makes a button small, whatever size it had before.
  EXPECT_EQ(speichern->Size(), RibbonItemSize::Small);
  EXPECT_EQ(speichern->VisualParent(), p.R->Kopfzeile());
  EXPECT_EQ(p.R->Kopfzeile()->Children().IndexOf(speichern.get()), 0);
  p.R->SetApplicationMenu(Neu<RibbonApplicationMenu>());
  ASSERT_TRUE(p.R->Anwendungsknopf());
  EXPECT_EQ(p.R->Kopfzeile()->Children().IndexOf(p.R->Anwendungsknopf().get()), 0);
  EXPECT_EQ(*Zeichenkette::TextVon(p.R->Anwendungsknopf()->Content().get()), "Datei");
  EXPECT_EQ(p.R->Kopfzeile()->Children().IndexOf(speichern.get()), 1);
  EXPECT_EQ(p.R->Kopfzeile()->Children().IndexOf(p.R->Reiterkopf(0).get()), 2);
  // A header changed later must reach the button that already exists; setting the menu again is
  // not needed.
  p.R->ApplicationMenu()->SetHeader(std::string("Projekt"));
  EXPECT_EQ(*Zeichenkette::TextVon(p.R->Anwendungsknopf()->Content().get()), "Projekt");
  p.R->QuickAccessItems().Remove(speichern);
  EXPECT_FALSE(speichern->VisualParent());
}

}  // namespace
}  // namespace velmor::ui

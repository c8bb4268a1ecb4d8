// Goldbilder eines offenen Untermenüs durch den Rasterisierer: Haken, Kürzeltexte, der Pfeil eines
// weiteren Untermenüs und Trennlinien, von links nach rechts und gespiegelt. Haken und Pfeil zeichnet
// hier ein Sinnbild an Stelle des Themas.

#include <gtest/gtest.h>

#include <string>

#include "ui/controls/basic/PathIcon.h"
#include "ui/controls/menus/HeaderedItemsControl.h"
#include "ui/controls/menus/Menu.h"
#include "ui/controls/menus/MenuItem.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/controls/text/tests/Schriften.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/Symbole.h"
#include "ui/core/tests/Goldbild.h"
#include "ui/core/tests/Testfenster.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui::test {
namespace {

// An entry without an explicit size, so its row follows from its text. An empty kuerzel is still
// set and leaves the shortcut text blank; the entry is made checkable before it is checked.
Ref<MenuItem> Punkt(const std::string& kopf, const std::string& kuerzel = "", bool haken = false) {
  auto e = Neu<MenuItem>();
  e->SetHeader(kopf);
  e->SetInputGestureText(kuerzel);
  if (haken) {
    e->SetIsCheckable(true);
    e->SetIsChecked(true);
  }
  return e;
}

TEST(MenueBild, UntermenueMitHakenKuerzelnPfeilUndTrennlinien) {
  Textanzeige::TrageEin();
  // The hook is shared by all menu entries of the process, not bound to this window, which is why
  // the end of the test resets it. Any form other than Haken gets the right-pointing chevron, and
  // the second argument is ignored.
  MenuItem::ZeichenHaken() = [](GlyphenForm form, double) -> Ref<FrameworkElement> {
    auto z = Neu<PathIcon>();
    z->SetData(form == GlyphenForm::Haken ? Symbole::Haken() : Symbole::ChevronRechts());
    return z;
  };
  // The whole tree is built anew for each direction, so the mirrored picture inherits no open
  // state from the first pass.
  for (const bool gespiegelt : {false, true}) {
    SCOPED_TRACE(gespiegelt);
    auto inhalt = Neu<StackPanel>();
    // Library, family and size are set on the panel around the menu, so the picture is compared
    // with a fixed font.
    TextElement::SetSchriftbibliothek(*inhalt, Testbibliothek());
    TextElement::SetFontFamily(*inhalt, "DejaVu Sans");
    TextElement::SetFontSize(*inhalt, 13);
    if (gespiegelt)
      inhalt->SetFlowDirection(FlowDirection::RightToLeft);
    auto leiste = Neu<Menu>();
    auto datei = Punkt("_Datei");
    auto zuletzt = Punkt("_Zuletzt geöffnet");
    // One child is enough to make this entry a submenu head with an arrow. That inner menu stays
    // closed in the picture.
    zuletzt->Items().Add(Punkt("notizen.txt"));
    datei->Items().Add(Punkt("_Neu", "Strg+N"));
    datei->Items().Add(Punkt("_Automatisch speichern", "", true));
    datei->Items().Add(Neu<Separator>());
    datei->Items().Add(zuletzt);
    // Check mark and shortcut in the same row, where the other entries show at most one of the
    // two.
    datei->Items().Add(Punkt("Zeilen_umbruch", "Alt+Z", true));
    datei->Items().Add(Neu<Separator>());
    datei->Items().Add(Punkt("_Beenden", "Strg+Q"));
    auto hilfe = Punkt("_Hilfe");
    for (const auto& kopf : {datei, hilfe}) {
      kopf->SetPadding(Thickness{6, 2, 6, 2});
      leiste->Items().Add(kopf);
    }
    inhalt->Children().Add(leiste);
    auto wurzel = Fensterwurzel::Erzeuge(inhalt);
    Testfenster t(wurzel, 320, 220);
    ASSERT_TRUE(LayoutManager::Aktualisiere(wurzel.get(), 320, 220));
    datei->SetIsSubmenuOpen(true);
    // The submenu appears only after the first layout, so a second one has to place it before
    // anything is drawn.
    ASSERT_TRUE(LayoutManager::Aktualisiere(wurzel.get(), 320, 220));
    ASSERT_TRUE(datei->IsSubmenuOpen());
    t.Bild();
    VergleicheMitGold(gespiegelt ? "untermenue_gespiegelt" : "untermenue", t);
    // Closes the submenu while its window still exists; root and window end with this pass of the
    // loop.
    datei->SetIsSubmenuOpen(false);
  }
  MenuItem::ZeichenHaken() = nullptr;
}

}  // namespace
}  // namespace velmor::ui::test

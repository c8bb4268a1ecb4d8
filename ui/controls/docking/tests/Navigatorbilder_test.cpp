// Goldbilder der Karte des Fensterwechslers unter Klar::Hell und Klar::Dunkel: Werkzeugfenster und
// Dateien mit einer hervorgehobenen Zeile links, nur Dateien (die linke Spalte leer) mit einer
// hervorgehobenen Zeile rechts.

#include <gtest/gtest.h>

#include "ui/controls/docking/DockManager.h"
#include "ui/controls/docking/tests/Dockprobe.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/tests/Goldbild.h"
#include "ui/core/tests/Testfenster.h"

namespace velmor::ui::test {
namespace {

TEST(Navigatorbilder, KarteInBeidenThemen) {
  MitThema();
  struct Fall {
    const char* Name;
    std::vector<const char*> Werkzeuge;
    std::vector<const char*> Dateien;
    // Die Hervorhebung wechselt mit dem Pfeil nach links in die Werkzeugfenster.
    bool Links;
  };
  const Fall faelle[] = {
      {"navigator", {"Ausgabe", "Haltepunkte", "Terminal"}, {"main.cpp", "Fenster.h"}, true},
      {"navigator_dateien", {}, {"main.cpp", "Fenster.h", "lange_datei_mit_namen.cpp"}, false},
  };
  for (const Fall& f : faelle) {
    for (const bool dunkel : {false, true}) {
      SCOPED_TRACE(std::string(f.Name) + (dunkel ? " dunkel" : " hell"));
      auto m = Neu<DockManager>();
      auto w = Fensterwurzel::Erzeuge(m);
      w->SetTheme(dunkel ? Klar::Dunkel() : Klar::Hell());
      auto teilung = Neu<DockSplitPanel>();
      std::vector<Ref<DockContent>> alle;
      if (!f.Werkzeuge.empty()) {
        auto g = Neu<DockTabGroup>();
        for (const char* t : f.Werkzeuge) {
          alle.push_back(Inhalt(t));
          g->Contents().Add(alle.back());
        }
        DockSplitPanel::SetLength(g.get(), GridLength::Pixel(160));
        teilung->FuegeHinzu(g);
      }
      auto d = Neu<DockTabGroup>();
      d->SetIsDocumentGroup(true);
      for (const char* t : f.Dateien) {
        alle.push_back(Inhalt<DockDocument>(t));
        d->Contents().Add(alle.back());
      }
      teilung->FuegeHinzu(d);
      m->SetRoot(teilung);
      // In Bereichsfolge aktiviert: die Karte beginnt mit dem letzten, hervorgehoben der vorletzte.
      for (const Ref<DockContent>& c : alle)
        m->SetActiveContent(c);
      Testfenster fenster(w, 520, 260);
      LayoutManager::Aktualisiere(w.get(), 520, 260);
      m->ShowNavigator(false);
      ASSERT_TRUE(m->NavigatorOffen());
      if (f.Links) {
        KeyEventArgs links(UIElement::PreviewKeyDownEvent);
        links.Key = Key::Left;
        m->NavigatorTaste(links);
        EXPECT_EQ(m->NavigatorSelection()->Title(), "Haltepunkte");
      }
      LayoutManager::Aktualisiere(w.get(), 520, 260);
      fenster.Bild();
      VergleicheMitGold(std::string(f.Name) + (dunkel ? "_dunkel" : "_hell"), fenster);
    }
  }
}

}  // namespace
}  // namespace velmor::ui::test

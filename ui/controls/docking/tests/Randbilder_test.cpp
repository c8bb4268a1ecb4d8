// Goldbilder unter Klar::Hell und Klar::Dunkel: Streifen an allen vier Rändern mit einem gezeigten
// und einem Reiter unter dem Zeiger, das ausgefahrene Fenster links und zwei schwebende Fenster,
// eines aktiv, eines nicht.

#include <gtest/gtest.h>

#include <map>

#include "ui/controls/basic/tests/Baukasten.h"
#include "ui/controls/docking/DockAutoHideTab.h"
#include "ui/controls/docking/DockFloatingWindow.h"
#include "ui/controls/docking/DockManager.h"
#include "ui/controls/docking/tests/Dockprobe.h"
#include "ui/core/Animation.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/tests/Goldbild.h"

namespace velmor::ui::test {
namespace {

TEST(Randbilder, StreifenAusklapperUndFenster) {
  MitThema();
  for (const bool dunkel : {false, true}) {
    SCOPED_TRACE(dunkel);
    Baukasten b(640, 400);
    b.Wurzel->SetTheme(dunkel ? Klar::Dunkel() : Klar::Hell());
    // Die Flächen des Themas sind durchscheinend: darunter liegt der Fensterhintergrund.
    PinselRef grund;
    ASSERT_TRUE(b.Wurzel->TryFindResource(&Klar::Farben::FensterHintergrund, grund));
    b.Wurzel->SetBackground(grund);
    auto m = Neu<DockManager>();
    Bewegung::SetReduziert(m.get(), true);
    b.Lege(m, 0, 0, 640, 400);
    b.Fenster->Eingabe();
    m->Show(Inhalt<DockDocument>("main.cpp"));
    std::map<std::string, Ref<DockPane>> p;
    const auto gruppe = [&](std::initializer_list<const char*> titel, Dock seite) {
      Ref<DockTabGroup> g;
      for (const char* t : titel) {
        p[t] = Inhalt<DockPane>(t);
        if (!g) {
          m->Show(p[t], seite);
          g = p[t]->Gruppe();
        } else {
          g->Contents().Add(p[t]);
        }
      }
      b.Layout();
      m->AutoHide(*g);
      b.Layout();
    };
    gruppe({"Projekt", "Suche"}, Dock::Left);
    gruppe({"Ausgabe"}, Dock::Right);
    gruppe({"Aufrufe", "Threads"}, Dock::Top);
    gruppe({"Terminal"}, Dock::Bottom);
    for (const char* t : {"Haltepunkte", "Variablen"})
      m->Show(p[t] = Inhalt<DockPane>(t), Dock::Right);
    m->Float(p["Variablen"], graphics::Rect{380, 60, 180, 110});
    m->Float(p["Haltepunkte"], graphics::Rect{330, 200, 220, 130});
    m->FahreAus(*p["Projekt"]);
    // Das ausgefahrene Fenster bleibt, während ein schwebendes aktiv wird.
    m->SetActiveContent(p["Haltepunkte"]);
    b.Layout();
    for (const Ref<DockAutoHideTab>& r : m->RandReiter())
      if (r->Pane() == p["Aufrufe"]) {
        const graphics::Rect l = m->LageIn(*r);
        b.Beweg(l.X + l.Width / 2, l.Y + l.Height / 2);
      }
    b.Layout();
    ASSERT_EQ(m->GezeigterInhalt(), p["Projekt"]);
    ASSERT_TRUE(m->Fensterliste().back().Gruppe->IsActive());
    b.Fenster->Bild();
    VergleicheMitGold(dunkel ? "rand_dunkel" : "rand_hell", *b.Fenster);
  }
}

}  // namespace
}  // namespace velmor::ui::test

// Goldbilder der Führung unter Klar::Hell und Klar::Dunkel: ein Inhalt über dem Dokumentbereich
// gezogen, gewählt ein Randknopf, die Mitte und eine Seite des Kompasses, jeweils mit ihrer Vorschau;
// dazu ein Akzent, der kein Vollfarbpinsel ist (die Führung nimmt dann ihr eigenes Blau).

#include <gtest/gtest.h>

#include "graphics/Brush.h"
#include "ui/controls/basic/tests/Baukasten.h"
#include "ui/controls/docking/DockManager.h"
#include "ui/controls/docking/tests/Dockprobe.h"
#include "ui/core/ResourceDictionary.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/tests/Goldbild.h"

namespace velmor::ui::test {
namespace {

TEST(Fuehrungsbilder, RandMitteSeiteUndFremderAkzent) {
  MitThema();
  struct Fall {
    const char* Name;
    bool Dunkel;
    bool Verlauf;
    // Welches Ziel unter dem Zeiger steht: 0 der linke Rand, 4 die Mitte, 6 rechts daneben.
    std::size_t Ziel;
  };
  for (const Fall& f :
       {Fall{"fuehrung_rand_hell", false, false, 0}, Fall{"fuehrung_mitte_hell", false, false, 4},
        Fall{"fuehrung_seite_hell", false, false, 6}, Fall{"fuehrung_rand_dunkel", true, false, 0},
        Fall{"fuehrung_mitte_dunkel", true, false, 4}, Fall{"fuehrung_seite_dunkel", true, false, 6},
        Fall{"fuehrung_verlauf_hell", false, true, 6}}) {
    SCOPED_TRACE(f.Name);
    Baukasten b(720, 400);
    b.Wurzel->SetTheme(f.Dunkel ? Klar::Dunkel() : Klar::Hell());
    PinselRef grund;
    ASSERT_TRUE(b.Wurzel->TryFindResource(&Klar::Farben::FensterHintergrund, grund));
    b.Wurzel->SetBackground(grund);
    auto m = Neu<DockManager>();
    if (f.Verlauf) {
      const graphics::GradientStop stopps[] = {{0, graphics::Color::FromArgb(255, 200, 0, 0)},
                                               {1, graphics::Color::FromArgb(255, 0, 160, 0)}};
      m->Resources().Setze(&Klar::Farben::Akzent, PinselRef(std::make_shared<graphics::LinearGradientBrush>(
                                                      stopps, graphics::Point{0, 0}, graphics::Point{1, 1})));
    }
    b.Lege(m, 0, 0, 720, 400);
    b.Fenster->Eingabe();
    m->Show(Inhalt<DockDocument>("main.cpp"));
    auto a = Inhalt<DockPane>("Projekt");
    m->Show(a, Dock::Left);
    auto c = Inhalt<DockPane>("Ausgabe");
    m->Show(c, Dock::Right);
    c->Gruppe()->Contents().Add(Inhalt<DockPane>("Suche"));
    b.Layout();
    const graphics::Rect d = m->LageIn(*m->DocumentGroup());
    const graphics::Point mitte{d.X + d.Width / 2, d.Y + d.Height / 2};
    const std::vector<DockDropTarget> z = m->Ziele({c}, c->Gruppe().get(), nullptr, mitte.X, mitte.Y);
    ASSERT_GT(z.size(), f.Ziel);
    const graphics::Rect k = z[f.Ziel].Button;
    const graphics::Rect r = m->LageIn(*c->Gruppe()->Reiter()[0]);
    b.Drueck(r.X + r.Width / 2, r.Y + r.Height / 2);
    b.Beweg(mitte.X + 10, mitte.Y + 10);
    b.Beweg(k.X + 16, k.Y + 16);
    ASSERT_TRUE(m->GewaehltesZiel());
    ASSERT_EQ(*m->GewaehltesZiel(), z[f.Ziel]);
    b.Fenster->Bild();
    VergleicheMitGold(f.Name, *b.Fenster);
    m->Beende();
  }
}

}  // namespace
}  // namespace velmor::ui::test

// Goldbilder der Baumzeilen unter dem Thema: je Theme (hell, dunkel, eigener Akzent) ein Baum mit
// aufgeklapptem Knoten, gewählter Zeile mit Kästchen, überfahrener und gesperrter Zeile und einem
// Kästchen im dritten Zustand. Im Akzentbild ist die Auswahlfläche genau die Akzentfarbe, damit der
// Ring um das Kästchen erscheint. Die Knoten sind Sinnbilder, damit kein Schriftbild hineinspielt.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "base/Uhr.h"
#include "ui/controls/basic/PathIcon.h"
#include "ui/controls/basic/tests/Baukasten.h"
#include "ui/controls/treeview/Baumdaten.h"
#include "ui/controls/treeview/TreeView.h"
#include "ui/controls/treeview/TreeViewItem.h"
#include "ui/core/BindingPath.h"
#include "ui/core/LenkbareUhr.h"
#include "ui/core/ObservableCollection.h"
#include "ui/core/Symbole.h"
#include "ui/core/tests/Goldbild.h"
#include "ui/theme/Klar.h"

namespace velmor::ui::test {
namespace {

using graphics::Color;

// Each call makes a new object, and Male tells the nodes apart by address, so one icon must not be
// used for two rows. The fixed 16 by 16 gives the different symbols the same size in the picture.
Ref<PathIcon> Knoten(const Symbole::Geometrie& form) {
  auto i = Neu<PathIcon>();
  i->SetData(form);
  i->SetWidth(16);
  i->SetHeight(16);
  return i;
}

void Male(const char* name, const Ref<Theme>& theme, bool ringFlaeche) {
  Klar::SetzeAlsStandard();
  base::Testuhr zeit;
  // The window gets a bare pointer to uhr, and uhr is built on zeit. Declared in this order, the
  // locals are destroyed in reverse, so the window goes before its clock.
  LenkbareUhr uhr(zeit);
  Baukasten b(240, 200);
  b.Fenster->Taktuhr = &uhr;
  b.Wurzel->SetTheme(theme);
  PinselRef grund;
  theme->Resources().TryGet(&Klar::Farben::FensterHintergrund, grund);
  b.Wurzel->SetBackground(grund);

  auto ordner = Knoten(Symbole::Ordner());
  auto gewaehlt = Knoten(Symbole::Datei());
  auto halb = Knoten(Symbole::Datei());
  auto ueber = Knoten(Symbole::Stern());
  auto aus = Knoten(Symbole::Stern());
  auto kinder = Neu<ObservableCollection>(std::vector<ObjektRef>{gewaehlt, halb});
  auto wurzeln = Neu<ObservableCollection>(std::vector<ObjektRef>{ordner, ueber, aus});
  auto daten = std::make_shared<Baumdaten<PathIcon>>(
      [kinder, ordner](PathIcon& p) -> ListeRef { return &p == ordner.get() ? kinder : nullptr; });
  const PathIcon* g = gewaehlt.get();
  const PathIcon* h = halb.get();
  // The address decides the checkbox: g is checked, h takes the third state through nullopt, and
  // the other nodes are unchecked. The bare pointers hold because gewaehlt and halb live until
  // Male returns.
  daten->Haken =
      BindingPath::Stufe<PathIcon, std::optional<bool>>("Haken", [g, h](PathIcon& p) -> std::optional<bool> {
        if (&p == g)
          return true;
        if (&p == h)
          return std::nullopt;
        return false;
      });
  auto baum = Neu<TreeView>();
  if (ringFlaeche) {
    PinselRef akzent;
    theme->Resources().TryGet(&Klar::Farben::Akzent, akzent);
    // The override sits in the tree's own resources, so the theme object, its accent included,
    // stays as it was passed in.
    baum->Resources().Setze(&ThemeFarben::ZeileGewaehlt, akzent);
  }
  baum->SetBaum(daten);
  baum->SetItemsSource(wurzeln);
  b.Lege(baum, 8, 8, 224, 184);
  b.Fenster->Eingabe();
  // Expanding puts the two children between the roots. The rows are then 0 ordner, 1 gewaehlt, 2
  // halb, 3 ueber and 4 aus, and the indices below rely on this order.
  baum->SetzeAufgeklappt(ordner, true);
  b.Layout();
  const auto zeile = [&](std::int32_t i) {
    return std::dynamic_pointer_cast<TreeViewItem>(baum->Generator().ContainerFromIndex(i));
  };
  baum->Auswahl().Klicke(1, ModifierKeys::None);
  ASSERT_TRUE(zeile(4));
  zeile(4)->SetIsEnabled(false);
  b.Layout();
  // The pointer position comes from the laid-out row, so the layout has to run first. Row 3 ends
  // up hovered while row 1 stays selected, as the two checks confirm before the picture is taken.
  const graphics::Rect r = Visual::Transformiere(
      zeile(3)->LokalZuWurzel(), graphics::Rect{0, 0, zeile(3)->Lage().Width, zeile(3)->Lage().Height});
  b.Sende(Zeig(EingabeArt::ZeigerBewegt, r.X + r.Width / 2, r.Y + r.Height / 2, 1, ZeigerArt::Maus,
               ZeigerTasten::Keine));
  EXPECT_TRUE(zeile(3)->GetValue(UIElement::IsPointerOverProperty));
  EXPECT_TRUE(zeile(1)->IsSelected());
  // Five steps of 40 ms make 200 ms, which carries the colour transitions to their end. Otherwise
  // the picture would catch a colour halfway.
  for (int i = 0; i < 5; ++i) {
    uhr.Vergehe(std::chrono::milliseconds(40));
    b.Layout();
    b.Fenster->Bild();
  }
  VergleicheMitGold(name, *b.Fenster);
  Theme::SetzeStandardLieferant(nullptr);
}

TEST(Goldbilder, BaumzeilenJeTheme) {
  Male("baum_hell", Klar::Hell(), false);
  Male("baum_dunkel", Klar::Dunkel(), false);
  Male("baum_akzent", Klar::Erzeuge(false, Color{255, 0x10, 0x7C, 0x10}), true);
}

}  // namespace
}  // namespace velmor::ui::test

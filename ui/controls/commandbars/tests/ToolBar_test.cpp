/*
 * Checks the overflow of a tool bar and the arrangement of several bars in a tray, using real
 * layout passes and simulated pointer input. The two window fixtures build the controls, apply the
 * template, give the overflow button a fixed width and then run layout several times, because the
 * results are read from the arranged state. Buttons of 40 by 20 units make the expected positions
 * simple sums. Bar tests compare the indices of the overflowed items and the headers of the
 * overflow menu, while tray tests compare band numbers and arranged positions before and after a
 * drag.
 */
#include "ui/controls/commandbars/ToolBar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/controls/basic/Button.h"
#include "ui/controls/basic/Thumb.h"
#include "ui/controls/basic/ToggleButton.h"
#include "ui/controls/commandbars/ToolBarTray.h"
#include "ui/controls/commandbars/ToolStrip.h"
#include "ui/controls/commandbars/tests/Probefenster.h"
#include "ui/controls/menus/ContextMenu.h"
#include "ui/controls/menus/HeaderedItemsControl.h"
#include "ui/controls/menus/MenuItem.h"
#include "ui/core/Befehl.h"
#include "ui/core/Style.h"
#include "ui/core/Zeichenkette.h"
#include "ui/layout/Canvas.h"
#include "ui/layout/Grid.h"

namespace velmor::ui {
namespace {

using test::Probefenster;

// Width and height are fixed so that the expected values can be added up by hand. The overflow
// mode is an attached property, so it is set through ToolBar and not on the button itself.
Ref<Button> Knopf(double b = 40, double h = 20, OverflowMode modus = OverflowMode::AsNeeded) {
  auto k = Neu<Button>();
  k->SetWidth(b);
  k->SetHeight(h);
  ToolBar::SetOverflowMode(k.get(), modus);
  return k;
}

// Eine Leiste fester Grösse links oben im Fenster; der Überlaufknopf bekommt eine feste Grösse,
// damit die Reserve nicht an der Schrift hängt.
struct Leistenfenster : Probefenster {
  Ref<Canvas> Flaeche;
  Ref<ToolBar> Leiste = Neu<ToolBar>();

  // The base class is constructed first and holds the canvas as Inhalt. The static cast is valid
  // because this same constructor passed a Canvas in.
  Leistenfenster() : Probefenster(Neu<Canvas>()) { Flaeche = std::static_pointer_cast<Canvas>(Inhalt); }
  // The order matters: the bar joins the tree, then its template is applied, and only then is the
  // overflow button sized, since it is fetched from the bar after ApplyTemplate. A second call
  // with a new size is possible, because the parent check keeps the bar from being added twice.
  void Setze(double b, double h) {
    Leiste->SetWidth(b);
    Leiste->SetHeight(h);
    if (!Leiste->VisualParent())
      Flaeche->Children().Add(Leiste);
    Leiste->ApplyTemplate();
    Leiste->UeberlaufKnopf()->SetWidth(20);
    Leiste->UeberlaufKnopf()->SetHeight(20);
    for (int i = 0; i < 4; ++i)
      Layout();
  }
  // Returns the indices in item order, so tests can compare against an ascending list. It reads
  // the attached flag and not the visibility, because an item may also be hidden for other
  // reasons.
  std::vector<int> Ueberlauf() const {
    std::vector<int> r;
    for (std::int32_t i = 0; i < Leiste->Items().Count(); ++i)
      if (ToolBar::GetIsOverflowItem(static_cast<UIElement*>(Leiste->Items().Item(i).get())))
        r.push_back(i);
    return r;
  }
};

// Case one: three buttons of 40 fill exactly 120, so no room is reserved for the overflow button.
// Case three: of 130 units the Never button takes 40 and the overflow button 20, which leaves 70;
// one more button fits and items 1 and 2 go. Vertical case: three heights of 20 exceed 50, and
// after the reserve of 20 only one button fits into the remaining 30.
TEST(ToolBar, UeberlaufAlsTafel) {
  struct Fall {
    const char* name;
    ui::Orientation richtung;
    double b, h;
    std::vector<OverflowMode> modi;
    std::vector<int> erwartet;
  };
  using M = OverflowMode;
  const Fall faelle[] = {
      {"genau passend", ui::Orientation::Horizontal, 120, 30, {M::AsNeeded, M::AsNeeded, M::AsNeeded}, {}},
      {"einer immer", ui::Orientation::Horizontal, 200, 30, {M::Always, M::AsNeeded, M::AsNeeded}, {0}},
      {"nie am Ende",
       ui::Orientation::Horizontal,
       130,
       30,
       {M::AsNeeded, M::AsNeeded, M::AsNeeded, M::Never},
       {1, 2}},
      {"senkrecht", ui::Orientation::Vertical, 40, 50, {M::AsNeeded, M::AsNeeded, M::AsNeeded}, {1, 2}},
  };
  // Each case gets its own window, so no overflow state carries over from the one before.
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Leistenfenster w;
    w.Leiste->SetOrientation(f.richtung);
    for (M m : f.modi)
      w.Leiste->Items().Add(Knopf(40, 20, m));
    w.Setze(f.b, f.h);
    EXPECT_EQ(w.Ueberlauf(), f.erwartet);
    EXPECT_EQ(w.Leiste->HasOverflowItems(), !f.erwartet.empty());
    EXPECT_EQ(w.Leiste->UeberlaufKnopf()->Visibility(),
              f.erwartet.empty() ? Visibility::Collapsed : Visibility::Visible);
    // Overflowed items are expected to be Hidden, not Collapsed; the overflow button itself is
    // Collapsed when there is nothing to show.
    for (int i : f.erwartet)
      EXPECT_EQ(static_cast<UIElement&>(*w.Leiste->Items().Item(i)).Visibility(), Visibility::Hidden);
    EXPECT_EQ(w.Leiste->UeberlaufMenue()->Placement(),
              f.richtung == ui::Orientation::Vertical ? PlacementMode::Right : PlacementMode::Bottom);
  }
}

// The bar is 50 wide. The hidden button still holds its 40 units, as its position at 40 shows, and
// so the slots add up to 80, yet nothing overflows. The collapsed button has width 0.
TEST(ToolBar, VerborgeneZaehlenNichtUndBehaltenIhrenPlatz) {
  Leistenfenster w;
  auto a = Knopf(), b = Knopf(), c = Knopf();
  b->SetVisibility(Visibility::Hidden);
  c->SetVisibility(Visibility::Collapsed);
  for (auto& k : {a, b, c})
    w.Leiste->Items().Add(k);
  w.Setze(50, 30);
  EXPECT_TRUE(w.Ueberlauf().empty());
  EXPECT_EQ(b->Lage().X, 40);
  EXPECT_EQ(c->Lage().Width, 0);
  // With no overflowed item the request to open has no effect: neither the property nor the menu
  // reports open.
  w.Leiste->SetIsOverflowOpen(true);
  EXPECT_FALSE(w.Leiste->IsOverflowOpen());
  EXPECT_FALSE(w.Leiste->UeberlaufMenue()->IsOpen());
}

// The visibility set by the user must win over the one the bar sets for overflow. Once collapsed,
// the item leaves the overflow and stays Collapsed; when it is made visible again, its mode Always
// sends it back there.
TEST(ToolBar, ZusammengeklappterUeberlaufEintragVerlaesstDenUeberlauf) {
  Leistenfenster w;
  auto a = Knopf(40, 20, OverflowMode::Always);
  w.Leiste->Items().Add(a);
  w.Leiste->Items().Add(Knopf());
  w.Setze(200, 30);
  ASSERT_EQ(w.Ueberlauf(), std::vector<int>{0});
  a->SetVisibility(Visibility::Collapsed);
  w.Layout();
  w.Layout();
  EXPECT_TRUE(w.Ueberlauf().empty());
  EXPECT_EQ(a->Visibility(), Visibility::Collapsed);
  EXPECT_FALSE(w.Leiste->HasOverflowItems());
  a->SetVisibility(Visibility::Visible);
  w.Layout();
  w.Layout();
  EXPECT_EQ(w.Ueberlauf(), std::vector<int>{0});
}

// Turns the menu into a flat list that can be compared in one assertion: "|" stands for a
// separator, and an entry whose header is not text gives an empty string.
std::vector<std::string> Koepfe(ContextMenu& m) {
  std::vector<std::string> r;
  for (std::int32_t i = 0; i < m.Items().Count(); ++i) {
    const Ref<VelmorObject> e = m.Items().Item(i);
    if (e->TypVon().IstEin(Separator::KlassenTyp())) {
      r.push_back("|");
    } else {
      // The cast assumes that an entry which is not a separator is a MenuItem; a new kind of entry
      // in the overflow menu would need its own branch here.
      const Ref<VelmorObject> kopf = static_cast<MenuItem&>(*e).Header();
      const std::string* t = Zeichenkette::TextVon(kopf.get());
      r.push_back(t ? *t : std::string());
    }
  }
  return r;
}

// Nine items become five entries. The separators at both ends vanish and the two neighbouring ones
// in the middle merge into one. The explicit overflow text wins over the content, then the content
// is used, and without content the automation name.
TEST(ToolBar, MenueOhneRandtrennerUndMitStellvertretertexten) {
  Leistenfenster w;
  const auto immer = [](Ref<UIElement> e) {
    ToolBar::SetOverflowMode(e.get(), OverflowMode::Always);
    return e;
  };
  auto eins = Knopf();
  ToolBar::SetOverflowText(eins.get(), std::string("Eins"));
  eins->SetContent(std::string("nicht dies"));
  auto zwei = Knopf();
  zwei->SetContent(std::string("Zwei"));
  auto drei = Knopf();
  drei->AutomationDaten().SetName("Drei");
  auto gesperrt = Knopf();
  gesperrt->SetIsEnabled(false);
  auto beschriftung = Neu<ToolStripLabel>();
  beschriftung->SetText(std::string("bleibt"));
  for (Ref<UIElement> e :
       std::vector<Ref<UIElement>>{Neu<Separator>(), eins, Neu<Separator>(), Neu<Separator>(), zwei, drei,
                                   gesperrt, beschriftung, Neu<Separator>()})
    w.Leiste->Items().Add(immer(e));
  w.Setze(400, 30);
  // The label stays in the bar although its mode is Always, so it must not appear among the
  // headers either.
  EXPECT_FALSE(ToolBar::GetIsOverflowItem(beschriftung.get()));
  w.Leiste->SetIsOverflowOpen(true);
  ASSERT_TRUE(w.Leiste->UeberlaufMenue()->IsOpen());
  EXPECT_EQ(Koepfe(*w.Leiste->UeberlaufMenue()), (std::vector<std::string>{"Eins", "|", "Zwei", "Drei", ""}));
  // Entry 4 stands for the disabled button, which has neither content nor name; hence the empty
  // header above and the disabled state here.
  EXPECT_FALSE(static_cast<UIElement&>(*w.Leiste->UeberlaufMenue()->Items().Item(4)).IsEnabled());
  w.Leiste->SetIsOverflowOpen(false);
  EXPECT_FALSE(w.Leiste->UeberlaufMenue()->IsOpen());
}

TEST(ToolBar, StellvertreterKlicktDenUmschalterSelbst) {
  Leistenfenster w;
  int gelaufen = 0;
  auto umschalter = Neu<ToggleButton>();
  umschalter->SetWidth(40);
  umschalter->SetHeight(20);
  umschalter->SetContent(std::string("Umbruch"));
  umschalter->SetCommand(std::make_shared<RelayCommand>([&] { ++gelaufen; }));
  ToolBar::SetOverflowMode(umschalter.get(), OverflowMode::Always);
  w.Leiste->Items().Add(umschalter);
  w.Setze(200, 30);
  // Über den Knopf „…“ öffnen, wie ein Benutzer.
  w.Klick(*w.Leiste->UeberlaufKnopf());
  ASSERT_TRUE(w.Leiste->IsOverflowOpen());
  auto& menue = *w.Leiste->UeberlaufMenue();
  // The count is asserted first because the next line takes entry 0 by reference. That reference
  // is not used again after the menu is reopened; the entry is fetched anew.
  ASSERT_EQ(menue.Items().Count(), 1);
  auto& eintrag = static_cast<MenuItem&>(*menue.Items().Item(0));
  EXPECT_TRUE(eintrag.IsCheckable());
  EXPECT_FALSE(eintrag.IsChecked());
  eintrag.OnClick();
  EXPECT_EQ(umschalter->IsChecked(), std::optional<bool>(true));
  EXPECT_EQ(gelaufen, 1);
  w.Layout();
  EXPECT_FALSE(w.Leiste->IsOverflowOpen());
  // Neu gefüllt beim nächsten Öffnen: jetzt angekreuzt.
  w.Leiste->SetIsOverflowOpen(true);
  EXPECT_TRUE(static_cast<MenuItem&>(*menue.Items().Item(0)).IsChecked());
}

// Only a button key and a vertical separator key are stored in the bar's resources. The toggle
// button must therefore end up with the button style, and the separator must use the vertical key
// because the bar is vertical. A style set directly on an item has to survive.
TEST(ToolBar, LeistenstilAufStufeThemeMitRueckfall) {
  Leistenfenster w;
  auto knopfStil = Neu<ui::Style>(&ButtonBase::KlassenTyp());
  auto trennStil = Neu<ui::Style>(&Separator::KlassenTyp());
  w.Leiste->Resources().Setze(&ToolBar::ButtonStyleKey(), knopfStil);
  w.Leiste->Resources().Setze(&ToolBar::VerticalSeparatorStyleKey(), trennStil);
  auto knopf = Knopf();
  auto umschalter = Neu<ToggleButton>();
  auto trenner = Neu<Separator>();
  auto eigener = Knopf();
  auto eigenerStil = Neu<ui::Style>(&ButtonBase::KlassenTyp());
  eigener->SetStyle(eigenerStil);
  for (Ref<UIElement> e : std::vector<Ref<UIElement>>{knopf, umschalter, trenner, eigener})
    w.Leiste->Items().Add(e);
  w.Leiste->SetOrientation(ui::Orientation::Vertical);
  w.Setze(60, 300);
  EXPECT_EQ(knopf->Style(), knopfStil);
  EXPECT_EQ(umschalter->Style(), knopfStil);
  EXPECT_EQ(trenner->Style(), trennStil);
  EXPECT_EQ(eigener->Style(), eigenerStil);
}

// The casts build enum values outside the defined ones, and the setters must reject them by
// throwing. GetOverflowMode on a null element must throw the specific null argument error.
TEST(ToolBar, EigenschaftenPruefen) {
  auto l = Neu<ToolBar>();
  EXPECT_ANY_THROW(l->SetBand(-1));
  EXPECT_ANY_THROW(l->SetOrientation(static_cast<ui::Orientation>(2)));
  EXPECT_ANY_THROW(ToolBar::SetOverflowMode(l.get(), static_cast<OverflowMode>(3)));
  EXPECT_THROW(ToolBar::GetOverflowMode(nullptr), base::ArgumentNullFehler);
  EXPECT_EQ(l->AutomationDaten().Rolle(), AutomationRolle::Werkzeugleiste);
  auto k = Neu<ToolStripButton>();
  // Content that is not text reads as an empty string through Text. Setting the text afterwards
  // replaces what Text returns.
  k->SetContent(Neu<Button>());
  EXPECT_EQ(k->Text(), "");
  k->SetText(std::string("Neu"));
  EXPECT_EQ(k->Text(), "Neu");
}

// Der Klappknopf der Leistenfamilie wandert als Knopf in den Überlauf; der geteilte Knopf ist keiner
// und bleibt in der Leiste. Beide lesen und schreiben Text über ihrem Inhalt.
TEST(ToolBar, KlappUndTeilknopfDerLeistenfamilie) {
  Leistenfenster w;
  auto klapp = Neu<ToolStripDropDownButton>();
  klapp->SetText(std::string("Mehr"));
  EXPECT_EQ(klapp->Text(), "Mehr");
  // Clearing with nullopt must read back as an empty string. The text is then set again so that
  // the button enters the layout below with content.
  klapp->SetText(std::nullopt);
  EXPECT_EQ(klapp->Text(), "");
  klapp->SetText(std::string("Mehr"));
  auto teil = Neu<ToolStripSplitButton>();
  teil->SetText(std::string("Ausführen"));
  EXPECT_EQ(teil->Text(), "Ausführen");
  for (Ref<UIElement> e : std::vector<Ref<UIElement>>{klapp, teil}) {
    ToolBar::SetOverflowMode(e.get(), OverflowMode::Always);
    w.Leiste->Items().Add(e);
  }
  w.Setze(400, 30);
  EXPECT_TRUE(ToolBar::GetIsOverflowItem(klapp.get()));
  EXPECT_FALSE(ToolBar::GetIsOverflowItem(teil.get()));
}

// ---- Tray ----

struct Trayfenster : Probefenster {
  Ref<ToolBarTray> Tray;
  Trayfenster() : Probefenster(Neu<ToolBarTray>()) { Tray = std::static_pointer_cast<ToolBarTray>(Inhalt); }
  // A bar with the default three buttons is 130 long: a grip of 10 plus three times 40. The
  // template has to be applied before the overflow button can be given its width.
  Ref<ToolBar> Leiste(std::int32_t band, std::int32_t index, int knoepfe = 3) {
    auto l = Neu<ToolBar>();
    l->SetBand(band);
    l->SetBandIndex(index);
    for (int i = 0; i < knoepfe; ++i)
      l->Items().Add(Knopf());
    Tray->ToolBars().Add(l);
    l->ApplyTemplate();
    l->UeberlaufKnopf()->SetWidth(20);
    return l;
  }
  // Left and Top alignment keep the tray in the corner of the window at the given width. May be
  // called again, as the lock test does, to run the layout once more after a change.
  void Setze(double b) {
    Tray->SetWidth(b);
    Tray->SetHorizontalAlignment(HorizontalAlignment::Left);
    Tray->SetVerticalAlignment(VerticalAlignment::Top);
    for (int i = 0; i < 5; ++i)
      Layout();
  }
  // The start point is taken once, before the press, so the later positions do not depend on how
  // the bars move during the drag. The path goes through a halfway move to the target, and the
  // final layout passes make the new bands visible to the assertions.
  void Ziehe(ToolBar& l, double dx, double dy) {
    const graphics::Point p = Mitte(*l.Griff());
    Zeiger(EingabeArt::ZeigerGedrueckt, p);
    Zeiger(EingabeArt::ZeigerBewegt, {p.X + dx / 2, p.Y + dy / 2}, ZeigerTasten::Keine);
    Zeiger(EingabeArt::ZeigerBewegt, {p.X + dx, p.Y + dy}, ZeigerTasten::Keine);
    Zeiger(EingabeArt::ZeigerLosgelassen, {p.X + dx, p.Y + dy});
    for (int i = 0; i < 3; ++i)
      Layout();
  }
};

// The pairs are band and index within the band, in the order of the bars passed in and not in the
// tray's sorted order.
std::vector<std::pair<int, int>> Nummern(const std::vector<Ref<ToolBar>>& leisten) {
  std::vector<std::pair<int, int>> r;
  for (const auto& l : leisten)
    r.emplace_back(l->Band(), l->BandIndex());
  return r;
}

// All four bars have the same band and index, so only the child order can decide. The third is
// collapsed and missing from the sorted list, and b starts exactly where a ends.
TEST(ToolBarTray, GleicheNummernBehaltenDieKinderfolge) {
  Trayfenster w;
  auto a = w.Leiste(0, 0), b = w.Leiste(0, 0);
  auto zu = w.Leiste(0, 0);
  zu->SetVisibility(Visibility::Collapsed);
  auto c = w.Leiste(0, 0);
  w.Setze(600);
  // Die zugeklappte Leiste nimmt keinen Platz im Band.
  ASSERT_EQ(w.Tray->Sortiert().size(), 3u);
  EXPECT_EQ(w.Tray->Sortiert()[0], a);
  EXPECT_EQ(w.Tray->Sortiert()[1], b);
  EXPECT_EQ(w.Tray->Sortiert()[2], c);
  EXPECT_EQ(a->Griff()->Visibility(), Visibility::Visible);
  EXPECT_EQ(b->Lage().X, a->Lage().Width);
}

// The bands 0, 5 and 9 are laid out as three adjacent rows without gaps, while the numbers on the
// bars stay as set. A drag of a single unit is enough to renumber them to 0, 1 and 2, with the
// order kept.
TEST(ToolBarTray, LueckenhafteBaenderUndNeuNummerierenBeimZiehen) {
  Trayfenster w;
  auto a = w.Leiste(0, 0), b = w.Leiste(5, 0), c = w.Leiste(9, 0);
  w.Setze(600);
  EXPECT_EQ(w.Tray->Bandanzahl(), 3);
  EXPECT_EQ(b->Lage().Y, a->Lage().Height);
  EXPECT_EQ(c->Lage().Y, a->Lage().Height + b->Lage().Height);
  w.Ziehe(*c, 1, 0);
  EXPECT_EQ(Nummern({a, b, c}), (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 0}}));
}

// At 200 the first bar keeps 130 and the last gets the remaining 70. At 100 the last bar stops at
// its minimum of 42, so the first has to shrink to 58.
TEST(ToolBarTray, KuerztVomEndeDesBandsBisZurMindestlaenge) {
  struct Fall {
    double breite;
    double a, b;
  };
  // Jede Leiste: Griff 10 und drei Knöpfe zu 40; Mindestlänge Griff 10 und Reserve, 32, bis der
  // Knopf „…“ (hier 20) einmal gemessen ist. Im schmalsten Fall kürzt der Tray mit der Reserve von 32.
  for (const Fall f : {Fall{600, 130, 130}, Fall{200, 130, 70}, Fall{100, 58, 42}}) {
    SCOPED_TRACE(f.breite);
    Trayfenster w;
    auto a = w.Leiste(0, 0), b = w.Leiste(0, 1);
    w.Setze(f.breite);
    EXPECT_DOUBLE_EQ(w.Tray->Laenge(0), f.a);
    EXPECT_DOUBLE_EQ(w.Tray->Laenge(1), f.b);
    EXPECT_EQ(b->HasOverflowItems(), f.b < 130);
    // The minimum falls from 42 to 30, grip 10 plus button 20, only where the bar overflows, since
    // that is when the button is measured.
    EXPECT_DOUBLE_EQ(b->Mindestlaenge(), f.b < 130 ? 30 : 42);
  }
}

// Dropping b five units below the only band opens band 1. The second drag takes it far to the left
// and up one band height, so it lands before a, which moves to index 1.
TEST(ToolBarTray, ZiehenInNeuesBandUndAusEinemBandHeraus) {
  Trayfenster w;
  auto a = w.Leiste(0, 0), b = w.Leiste(0, 1);
  w.Setze(600);
  const double h = a->Lage().Height;
  w.Ziehe(*b, 0, h + 5);
  EXPECT_EQ(Nummern({a, b}), (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}}));
  EXPECT_EQ(w.Tray->Bandanzahl(), 2);
  // Zurück vor a: das leere Band verschwindet.
  w.Ziehe(*b, -200, -h);
  EXPECT_EQ(Nummern({a, b}), (std::vector<std::pair<int, int>>{{0, 1}, {0, 0}}));
  EXPECT_EQ(w.Tray->Bandanzahl(), 1);
  EXPECT_EQ(b->Lage().X, 0);
}

TEST(ToolBarTray, GesperrtOhneGriffeUndOhneZiehen) {
  Trayfenster w;
  auto a = w.Leiste(0, 0), b = w.Leiste(0, 1);
  w.Setze(600);
  const double mitGriff = a->Mindestlaenge();
  // This drag works while the tray is still unlocked. It shows that dragging does move bars, so
  // the unchanged band at the end can be put down to the lock.
  w.Ziehe(*b, 0, 100);
  ASSERT_EQ(b->Band(), 1);
  w.Tray->SetIsLocked(true);
  w.Setze(600);
  EXPECT_EQ(a->Griff()->Visibility(), Visibility::Collapsed);
  // Without the grip the minimum length is shorter by exactly the grip's 10 units.
  EXPECT_DOUBLE_EQ(a->Mindestlaenge(), mitGriff - 10);
  w.Tray->Verschiebe(*b, 1, 0);
  w.Setze(600);
  // The grip is collapsed now, so the press goes to the centre of the bar instead. Neither the
  // direct call to Verschiebe nor the pointer may change the band.
  w.Zeiger(EingabeArt::ZeigerGedrueckt, Probefenster::Mitte(*b));
  w.Zeiger(EingabeArt::ZeigerBewegt, {Probefenster::Mitte(*b).X, 0}, ZeigerTasten::Keine);
  w.Zeiger(EingabeArt::ZeigerLosgelassen, {Probefenster::Mitte(*b).X, 0});
  EXPECT_EQ(b->Band(), 1);
  EXPECT_THROW(w.Tray->ToolBars().Add(nullptr), base::ArgumentNullFehler);
  // Clearing the list of bars must also take them out of the tray's visual children.
  w.Tray->ToolBars().Clear();
  EXPECT_EQ(w.Tray->Children().Count(), 0);
}

}  // namespace
}  // namespace velmor::ui

// Goldbilder der Leistenknöpfe, Teiler, Klapp- und Verweisknöpfe, wie sie das Thema über seine Stile
// bekommt: je Theme (hell, dunkel, eigener Akzent) ein Bild aller Zustände mit echten Zeigern und
// Tasten, dazu ein Bild in Ruhe, einmal im Testfenster und einmal in einem echten Fenster des
// Linux-Hosts auf Xvfb, zurückgelesen und gleich dem Goldbild.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <limits>
#include <thread>

#include "base/Uhr.h"
#include "base/tests/Orte.h"
#include "fonts/tests/Schriftbau.h"
#include "graphics/PngDecoder.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/basic/GridSplitter.h"
#include "ui/controls/basic/HyperlinkButton.h"
#include "ui/controls/basic/PathIcon.h"
#include "ui/controls/basic/Splitter.h"
#include "ui/controls/basic/ToggleButton.h"
#include "ui/controls/basic/tests/Baukasten.h"
#include "ui/controls/popups/DropDownButton.h"
#include "ui/controls/popups/SplitButton.h"
#include "ui/controls/popups/ToggleSplitButton.h"
#include "ui/controls/popups/ToolTip.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/controls/windows/Window.h"
#include "ui/core/Border.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/LenkbareUhr.h"
#include "ui/core/Symbole.h"
#include "ui/core/tests/Goldbild.h"
#include "ui/hosts/FensterVerbindung.h"
#include "ui/hosts/linux/Bibliotheken.h"
#include "ui/hosts/linux/host/LinuxHost.h"
#include "ui/hosts/linux/x11/X11.h"
#include "ui/hosts/linux/x11/X11Fenster.h"
#include "ui/hosts/linux/x11/tests/Xvfb.h"
#include "ui/layout/DockPanel.h"
#include "ui/layout/Grid.h"
#include "ui/theme/Klar.h"
#include "ui/theme/KlarVorlagen.h"

namespace velmor::ui::test {
namespace {

using graphics::Color;

// The scene's rows must fit in here and the stored image must have exactly this size. The eighth
// toolbar button ends at 8 + 7 * 44 + 40 = 356, the sixth grid at 8 + 5 * 64 + 56 = 384, and the
// dock row at 188 + 80 = 268.
constexpr double kBreite = 400, kHoehe = 280;

// Die Szene auf einer Leinwand; die Steuerelemente, die Zeiger und Tasten brauchen, merkt sie sich.
struct Szene {
  // Created by its initializer, so it already exists when the constructor body calls Lege for the
  // first child.
  Ref<Canvas> Wurzel = Neu<Canvas>();
  Ref<Button> LeisteUeber, LeisteGedrueckt, LeisteFokus;
  Ref<ToggleButton> LeisteAnUeber;
  Ref<Button> DatumUeber;
  Ref<GridSplitter> RasterUeber, RasterGezogen;
  Ref<Splitter> DockUeber, DockGezogen;

  // Returns the element with its static type, so a caller can place it and go on setting it in one
  // expression. The canvas holds the element from then on; a caller that has no further use for it
  // may drop the result.
  template <class T>
  Ref<T> Lege(Ref<T> e, double x, double y, double b, double h) {
    e->SetWidth(b);
    e->SetHeight(h);
    Canvas::SetLeft(e.get(), x);
    Canvas::SetTop(e.get(), y);
    Wurzel->FuegeHinzu(e);
    return e;
  }

  // Reihe 1: Leistenknöpfe mit einem Sinnbild; Reihe 2: Klappknöpfe der Datums- und Zeitfelder;
  // Reihe 3: Teiler im Tabellenpanel (der vierte ohne Griff, der letzte zwischen Zeilen); Reihe 4:
  // Teiler im Dockpanel (der letzte oben angedockt).
  explicit Szene(const Ref<Theme>& theme) {
    Wurzel->SetWidth(kBreite);
    Wurzel->SetHeight(kHoehe);
    Wurzel->SetTheme(theme);
    // Runs one theme through a fixed order: default theme, scene, window, presses, Tab, hovers,
    // transitions, comparison, release. Presses come before Tab because the keyboard step starts
    // from the button that took the focus last, and the comparison happens while the pointers are
    // still down.
    PinselRef grund;
    // Read straight from the given theme rather than looked up through the tree, so the canvas
    // shows this theme's window colour in the light, dark and accent images alike.
    theme->Resources().TryGet(&Klar::Farben::FensterHintergrund, grund);
    Wurzel->SetBackground(grund);

    // Column i starts at 8 + i * 44, which leaves a gap of 4 between buttons 40 wide. The
    // parameter is ButtonBase so that plain and toggle buttons share the path; the result
    // therefore has the base type too.
    const auto leiste = [&](Ref<ButtonBase> k, int i) {
      k->SetStyle(KlarVorlagen::LeistenknopfStil());
      auto bild = Neu<PathIcon>();
      bild->SetData(Symbole::Speichern());
      bild->SetWidth(16);
      bild->SetHeight(16);
      k->SetContent(bild);
      return Lege(k, 8 + i * 44.0, 8, 40, 32);
    };
    leiste(Neu<Button>(), 0);
    // The unchecked cast back is valid because the object was created as a Button in this very
    // expression.
    LeisteUeber = std::static_pointer_cast<Button>(leiste(Neu<Button>(), 1));
    LeisteGedrueckt = std::static_pointer_cast<Button>(leiste(Neu<Button>(), 2));
    LeisteFokus = std::static_pointer_cast<Button>(leiste(Neu<Button>(), 3));
    leiste(Neu<Button>(), 4)->SetIsEnabled(false);
    auto an = std::static_pointer_cast<ToggleButton>(leiste(Neu<ToggleButton>(), 5));
    an->SetIsChecked(true);
    auto anAus = std::static_pointer_cast<ToggleButton>(leiste(Neu<ToggleButton>(), 6));
    anAus->SetIsChecked(true);
    anAus->SetIsEnabled(false);
    LeisteAnUeber = std::static_pointer_cast<ToggleButton>(leiste(Neu<ToggleButton>(), 7));
    LeisteAnUeber->SetIsChecked(true);

    // These buttons get a template directly instead of a style. They are squares of 32 with a gap
    // of 8, and the row from 52 to 84 stays clear of the toolbar above (ends at 40) and the grids
    // below (start at 96).
    const auto klapp = [&](const ControlTemplateRef& v, int i) {
      auto k = Neu<Button>();
      k->SetTemplate(v);
      return Lege(k, 8 + i * 40.0, 52, 32, 32);
    };
    klapp(KlarVorlagen::DatumKnopfVorlage(), 0);
    DatumUeber = klapp(KlarVorlagen::DatumKnopfVorlage(), 1);
    klapp(KlarVorlagen::DatumKnopfVorlage(), 2)->SetIsEnabled(false);
    klapp(KlarVorlagen::ZeitKnopfVorlage(), 3);

    // Three tracks: star, auto, star. The middle one shrinks to the splitter's 6, and the stars
    // share the rest: 56 - 6 = 50 gives 25 for each column, 80 - 6 = 74 gives 37 for each row.
    const auto raster = [&](int i, bool zeilen) {
      auto g = Neu<Grid>();
      for (int j = 0; j < 3; ++j) {
        const GridLength l = j == 1 ? GridLength::Auto() : GridLength::Star(1);
        if (zeilen) {
          auto d = Neu<RowDefinition>();
          d->SetHeight(l);
          g->RowDefinitions().Add(d);
        } else {
          auto d = Neu<ColumnDefinition>();
          d->SetWidth(l);
          g->ColumnDefinitions().Add(d);
        }
      }
      auto s = Neu<GridSplitter>();
      if (zeilen) {
        s->SetHeight(6);
        s->SetHorizontalAlignment(HorizontalAlignment::Stretch);
        Grid::SetRow(s.get(), 1);
      } else {
        s->SetWidth(6);
        Grid::SetColumn(s.get(), 1);
      }
      g->FuegeHinzu(s);
      Lege(g, 8 + i * 64.0, 96, 56, 80);
      return s;
    };
    raster(0, false);
    RasterUeber = raster(1, false);
    RasterGezogen = raster(2, false);
    // The key sits in this splitter's own resources, so the grip length of 0 applies to it alone
    // and its neighbours keep the theme's length.
    raster(3, false)->Resources().Setze(&ThemeMasse::TeilerGriffLaenge, 0.0);
    raster(4, false)->SetIsEnabled(false);
    raster(5, true);

    // The order of the children carries the layout. A DockPanel docks them in sequence, so the
    // neighbour takes the edge, the splitter lies against it on the same side, and the last Border
    // fills what is left. With the splitter first, it would sit at the edge with no neighbour
    // before it.
    const auto dock = [&](int i, ui::Dock seite) {
      auto panel = Neu<DockPanel>();
      auto nachbar = Neu<Border>();
      if (seite == ui::Dock::Left)
        nachbar->SetWidth(24);
      else
        nachbar->SetHeight(36);
      DockPanel::SetDock(nachbar.get(), seite);
      auto s = Neu<Splitter>();
      DockPanel::SetDock(s.get(), seite);
      panel->FuegeHinzu(nachbar);
      panel->FuegeHinzu(s);
      panel->FuegeHinzu(Neu<Border>());
      Lege(panel, 8 + i * 64.0, 188, 56, 80);
      return s;
    };
    dock(0, ui::Dock::Left);
    DockUeber = dock(1, ui::Dock::Left);
    DockGezogen = dock(2, ui::Dock::Left);
    dock(3, ui::Dock::Left)->Resources().Setze(&ThemeMasse::TeilerGriffLaenge, 0.0);
    dock(4, ui::Dock::Left)->SetIsEnabled(false);
    dock(5, ui::Dock::Top);
  }
};

// Die Mitte eines Elements in Wurzelkoordinaten.
graphics::Point Mitte(const FrameworkElement& e) {
  // Needs a finished layout, as both the size and the transform come from it. LeisteUeber lies at
  // 52, 8 and measures 40 by 32, so its local middle 20, 16 becomes 72, 24, the point a pointer
  // event is sent to.
  return e.LokalZuWurzel().Transform(e.Lage().Width / 2, e.Lage().Height / 2);
}

// Runs one theme through a fixed order: default theme, scene, window, presses, Tab, hovers,
// transitions, comparison, release. Presses come before Tab because the keyboard step starts from
// the button that took the focus last, and the image is compared while those pointers are still
// down.
void Male(const char* name, const Ref<Theme>& theme) {
  // Changes a process-wide default. The last statement of the function takes it back, so that a
  // following test does not inherit this theme.
  Klar::SetzeAlsStandard();
  // The clocks are declared before the window, which keeps a pointer to uhr. Locals die in reverse
  // order, so the clock outlives its user.
  base::Testuhr zeit;
  LenkbareUhr uhr(zeit);
  Szene s(theme);
  Testfenster fenster(s.Wurzel, static_cast<std::int32_t>(kBreite), static_cast<std::int32_t>(kHoehe));
  fenster.Taktuhr = &uhr;
  fenster.Eingabe();
  const auto layout = [&] { LayoutManager::Aktualisiere(s.Wurzel.get(), kBreite, kHoehe); };
  // Layout runs before the event so that it meets current positions, and again afterwards so that
  // the next call of Mitte reads what the event has changed.
  const auto sende = [&](const EingabeEreignis& e) {
    layout();
    fenster.Sende(e);
    layout();
  };
  layout();
  // Gezogen: je ein Zeiger hält einen Teiler; dann hält einer den Leistenknopf, der den Fokus nimmt,
  // ohne ihn zu zeigen, und Tab zeigt ihn am nächsten.
  std::uint32_t id = 1;
  // The toolbar button comes last on purpose: it has to be the one that holds the focus when Tab
  // follows. The casts give the list one common element type. The pointers get ids 1 to 3 and are
  // not released here.
  for (const FrameworkElement* e : {static_cast<FrameworkElement*>(s.RasterGezogen.get()),
                                    static_cast<FrameworkElement*>(s.DockGezogen.get()),
                                    static_cast<FrameworkElement*>(s.LeisteGedrueckt.get())}) {
    const graphics::Point p = Mitte(*e);
    sende(Druck(p.X, p.Y, id++));
  }
  // Checked ahead of the image, so that a failed input step is reported as such and not merely as
  // differing pixels.
  EXPECT_TRUE(s.RasterGezogen->IsDragging());
  EXPECT_TRUE(s.DockGezogen->IsDragging());
  EXPECT_TRUE(s.LeisteGedrueckt->IsPressed());
  // Key down, then key up. The focus moves from the third toolbar button to the fourth, which was
  // placed directly after it.
  sende(Taste(Key::Tab, ModifierKeys::None));
  sende(Taste(Key::Tab, ModifierKeys::None, false));
  EXPECT_TRUE(s.LeisteFokus->GetValue(Control::IsFocusVisibleProperty));
  // Every hover has an id of its own, 4 to 8, so five elements can be hovered at once while
  // pointers 1 to 3 keep holding theirs. A single moving pointer would leave one element as it
  // reached the next.
  for (const FrameworkElement* e : {static_cast<FrameworkElement*>(s.LeisteUeber.get()),
                                    static_cast<FrameworkElement*>(s.LeisteAnUeber.get()),
                                    static_cast<FrameworkElement*>(s.DatumUeber.get()),
                                    static_cast<FrameworkElement*>(s.RasterUeber.get()),
                                    static_cast<FrameworkElement*>(s.DockUeber.get())}) {
    const graphics::Point p = Mitte(*e);
    sende(Zeig(EingabeArt::ZeigerBewegt, p.X, p.Y, id++, ZeigerArt::Maus, ZeigerTasten::Keine));
  }
  // Five steps of 40 ms add up to 200 ms of controlled time, with layout and a drawn frame after
  // each step, so that the transitions started by the input have ended before the comparison. No
  // real time passes.
  for (int i = 0; i < 5; ++i) {
    uhr.Vergehe(std::chrono::milliseconds(40));
    layout();
    fenster.Bild();
  }
  VergleicheMitGold(name, fenster);
  // Ends the three presses at 0, 0, which lies outside the placed elements, before scene and
  // window are torn down. Pointers 4 to 8 never pressed anything and need no release.
  for (std::uint32_t i = 1; i <= 3; ++i)
    sende(Los(0, 0, i));
  Theme::SetzeStandardLieferant(nullptr);
}

// Each name is that of a stored image, so renaming one means storing the image under the new name.
// Every call builds a scene of its own; no pointer or focus state passes from one theme to the
// next.
TEST(Goldbilder, LeistenknoepfeTeilerUndKlappknoepfeJeTheme) {
  Male("leisten_hell", Klar::Hell());
  Male("leisten_dunkel", Klar::Dunkel());
  Male("leisten_akzent", Klar::Erzeuge(false, Color{255, 0x10, 0x7C, 0x10}));
}

// Teilknöpfe (mit Linie, mit Lücke, angeschaltet, gesperrt), Klappknöpfe und zwei Hinweise, einer
// mit eigenem Hintergrund; je ein Zeiger über dem Hauptteil eines Teilknopfs und über einem
// Klappknopf, einer hält einen gedrückt.
void MaleKlappteile(const char* name, const Ref<Theme>& theme) {
  // Unlike the toolbar scene, this one shows strings as content, so the text display is registered
  // before the first control is filled.
  Textanzeige::TrageEin();
  Klar::SetzeAlsStandard();
  base::Testuhr zeit;
  LenkbareUhr uhr(zeit);
  Szene s(theme);
  // Reuses the scene for its root, theme, background and Lege, and removes the rows its
  // constructor has placed. The elements kept in its members live on but no longer belong to the
  // tree.
  s.Wurzel->Children().Clear();
  const auto text = [](const Ref<ContentControl>& c, const char* t) {
    c->SetContent(std::string(t));
    return c;
  };
  // Returns k and not the result of text(), which has the type ContentControl and would lose
  // SplitButton. ToggleSplitButton passes through the same parameter. Row i starts at 8 + i * 40,
  // so the fifth ends at 200.
  const auto teil = [&](Ref<SplitButton> k, int i) {
    text(k, "Erstellen");
    return s.Lege(k, 8, 8 + i * 40.0, 150, 32);
  };
  teil(Neu<SplitButton>(), 0);
  auto ueber = teil(Neu<SplitButton>(), 1);
  auto luecke = teil(Neu<SplitButton>(), 2);
  // A gap of 2 set on this one button shows the variant with separated halves beside the others,
  // which keep the theme's value.
  luecke->Resources().Setze(&ThemeMasse::KlappknopfTrennerAbstand, 2.0);
  auto an = Neu<ToggleSplitButton>();
  an->SetIsChecked(true);
  teil(an, 3);
  teil(Neu<SplitButton>(), 4)->SetIsEnabled(false);

  const auto klapp = [&](int i) {
    return s.Lege(text(Neu<DropDownButton>(), "Ansicht"), 180, 8 + i * 40.0, 120, 32);
  };
  klapp(0);
  auto klappUeber = klapp(1);
  auto klappGedrueckt = klapp(2);
  klapp(3)->SetIsEnabled(false);

  // The tooltips are placed as ordinary children of the canvas, without a pointer resting
  // anywhere. Width and height are NaN, so the scene fixes no size for them.
  s.Lege(text(Neu<ToolTip>(), "Speichern (Strg+S)"), 180, 176, std::numeric_limits<double>::quiet_NaN(),
         std::numeric_limits<double>::quiet_NaN());
  auto eigen = text(Neu<ToolTip>(), "Eigener Grund");
  eigen->SetBackground(Klar::Pinsel(0xFF2E7D32));
  s.Lege(eigen, 180, 220, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN());

  Testfenster fenster(s.Wurzel, static_cast<std::int32_t>(kBreite), static_cast<std::int32_t>(kHoehe));
  fenster.Taktuhr = &uhr;
  fenster.Eingabe();
  const auto layout = [&] { LayoutManager::Aktualisiere(s.Wurzel.get(), kBreite, kHoehe); };
  const auto sende = [&](const EingabeEreignis& e) {
    layout();
    fenster.Sende(e);
    layout();
  };
  layout();
  const graphics::Point gedrueckt = Mitte(*klappGedrueckt);
  sende(Druck(gedrueckt.X, gedrueckt.Y, 1));
  // The target is the middle of the main part, not of the whole split button, so that the pointer
  // hovers one half. The part comes from the template, which must have been built by the layout
  // run above.
  const graphics::Point haupt = Mitte(*ueber->GetTemplateChild<Button>(SplitButton::kHauptteil));
  sende(Zeig(EingabeArt::ZeigerBewegt, haupt.X, haupt.Y, 2, ZeigerArt::Maus, ZeigerTasten::Keine));
  const graphics::Point k = Mitte(*klappUeber);
  sende(Zeig(EingabeArt::ZeigerBewegt, k.X, k.Y, 3, ZeigerArt::Maus, ZeigerTasten::Keine));
  for (int i = 0; i < 5; ++i) {
    uhr.Vergehe(std::chrono::milliseconds(40));
    layout();
    fenster.Bild();
  }
  VergleicheMitGold(name, fenster);
  // Pointer 1 is the one that was pressed; 2 and 3 only hovered.
  sende(Los(0, 0, 1));
  Theme::SetzeStandardLieferant(nullptr);
}

TEST(Goldbilder, TeilUndKlappknoepfeUndHinweiseJeTheme) {
  MaleKlappteile("klappteile_hell", Klar::Hell());
  MaleKlappteile("klappteile_dunkel", Klar::Dunkel());
  MaleKlappteile("klappteile_akzent", Klar::Erzeuge(false, Color{255, 0x10, 0x7C, 0x10}));
}

// Verweisknöpfe in jedem Zustand: in Ruhe, darüber, gedrückt, gesperrt, mit gezeigtem Fokus,
// besucht, unterstrichen und unterstrichen besucht (die Linie erlaubt ein Schlüssel am Knopf).
void MaleVerweise(const char* name, const Ref<Theme>& theme) {
  Textanzeige::TrageEin();
  Klar::SetzeAlsStandard();
  base::Testuhr zeit;
  LenkbareUhr uhr(zeit);
  Szene s(theme);
  s.Wurzel->Children().Clear();
  // Two columns, filled row by row: i % 2 picks the column and the integer division i / 2 the row.
  // Number 5 lands at x = 8 + 196 = 204 and y = 8 + 2 * 40 = 88.
  const auto verweis = [&](int i) {
    auto k = Neu<HyperlinkButton>();
    k->SetContent(std::string("Dokumentation öffnen"));
    return s.Lege(k, 8 + (i % 2) * 196.0, 8 + (i / 2) * 40.0, 180, 32);
  };
  verweis(0);
  auto ueber = verweis(1);
  // The pressed link and the one that shows the focus must be created one after the other, because
  // Tab moves from the first to the next.
  auto gedrueckt = verweis(2);
  auto fokus = verweis(3);
  verweis(4)->SetIsEnabled(false);
  verweis(5)->SetIsVisited(true);
  // The underline is switched on through the button's own resources, so the links without this key
  // show the theme's choice in the same image.
  verweis(6)->Resources().Setze(&ThemeMasse::VerweisKnopfUnterstrichen, true);
  auto unterstrichen = verweis(7);
  unterstrichen->Resources().Setze(&ThemeMasse::VerweisKnopfUnterstrichen, true);
  unterstrichen->SetIsVisited(true);

  Testfenster fenster(s.Wurzel, static_cast<std::int32_t>(kBreite), static_cast<std::int32_t>(kHoehe));
  fenster.Taktuhr = &uhr;
  fenster.Eingabe();
  const auto layout = [&] { LayoutManager::Aktualisiere(s.Wurzel.get(), kBreite, kHoehe); };
  const auto sende = [&](const EingabeEreignis& e) {
    layout();
    fenster.Sende(e);
    layout();
  };
  layout();
  // Der gedrückte nimmt den Fokus, ohne ihn zu zeigen; Tab zeigt ihn am nächsten.
  const graphics::Point g = Mitte(*gedrueckt);
  // The pointer stays down until after the comparison; releasing it earlier would remove the
  // pressed state from the image.
  sende(Druck(g.X, g.Y, 1));
  EXPECT_TRUE(gedrueckt->IsPressed());
  sende(Taste(Key::Tab, ModifierKeys::None));
  sende(Taste(Key::Tab, ModifierKeys::None, false));
  EXPECT_TRUE(fokus->GetValue(Control::IsFocusVisibleProperty));
  const graphics::Point u = Mitte(*ueber);
  sende(Zeig(EingabeArt::ZeigerBewegt, u.X, u.Y, 2, ZeigerArt::Maus, ZeigerTasten::Keine));
  for (int i = 0; i < 5; ++i) {
    uhr.Vergehe(std::chrono::milliseconds(40));
    layout();
    fenster.Bild();
  }
  VergleicheMitGold(name, fenster);
  sende(Los(0, 0, 1));
  Theme::SetzeStandardLieferant(nullptr);
}

TEST(Goldbilder, VerweisknoepfeJeTheme) {
  MaleVerweise("verweise_hell", Klar::Hell());
  MaleVerweise("verweise_dunkel", Klar::Dunkel());
  MaleVerweise("verweise_akzent", Klar::Erzeuge(false, Color{255, 0x10, 0x7C, 0x10}));
}

// Das Bild in Ruhe: ohne Zeiger und Tasten, so dass es ein echtes Fenster genauso zeigt.
TEST(Goldbilder, RuheImTestfenster) {
  // No clock and no input here: one layout and one frame. The image compared here is also the one
  // that the test with the real window reads from disk, so both must build the same scene with the
  // same theme.
  Klar::SetzeAlsStandard();
  Szene s(Klar::Dunkel());
  Testfenster fenster(s.Wurzel, static_cast<std::int32_t>(kBreite), static_cast<std::int32_t>(kHoehe));
  LayoutManager::Aktualisiere(s.Wurzel.get(), kBreite, kHoehe);
  fenster.Bild();
  VergleicheMitGold("leisten_ruhe_dunkel", fenster);
  Theme::SetzeStandardLieferant(nullptr);
}

// Nur der Test liest Pixel zurück.
NativeFunktion<XImage*(Display*, Drawable, int, int, unsigned, unsigned, unsigned long, int)> holeBild{
    "libX11", "XGetImage"};

TEST(Goldbilder, RuheInEinemEchtenFensterAufXvfb) {
  const char* neu = std::getenv("VELMOR_GOLD_NEU");
  // Skipped while the images are being rewritten, since this test reads one of them as its
  // expected value. The variable counts only when it is exactly "1".
  if (neu && std::string(neu) == "1")
    GTEST_SKIP() << "Goldbilder werden neu geschrieben";
  // A depth of 24 bits gives pixels that can be compared as 0xRRGGBB further down. With -noreset
  // the server does not reset itself when its last client disconnects.
  Xvfb xvfb({"-noreset"}, "800x600x24");
  if (!xvfb.Laeuft())
    GTEST_SKIP() << "Xvfb fehlt";
  const auto daten = fonts::test::LiesDatei(base::test::Testdaten() / "gold" / "leisten_ruhe_dunkel.png");
  ASSERT_TRUE(daten);
  const graphics::RgbaImage soll = graphics::PngDecoder::Decode(*daten);
  ASSERT_EQ(soll.Width(), kBreite);
  ASSERT_EQ(soll.Height(), kHoehe);

  Klar::SetzeAlsStandard();
  const std::string anzeige = xvfb.Name();
  // Set for code that reads the environment itself. The host is given the same name through its
  // lookup function, which answers DISPLAY and reports every other variable as absent.
  setenv("DISPLAY", anzeige.c_str(), 1);
  // A second connection of its own, used just for reading pixels back. It is independent of the
  // host's connection and has to be closed by the test.
  Display* peer = X11::OpenDisplay(anzeige);
  ASSERT_NE(peer, nullptr);
  LinuxHost host({}, [anzeige](const std::string& name) -> std::optional<std::string> {
    if (name == "DISPLAY")
      return anzeige;
    return std::nullopt;
  });
  Ref<Window> fenster;
  std::unique_ptr<Szene> szene;
  std::vector<std::uint32_t> gelesen;
  // -1 means that no image was ever read, 0 that all pixels match, and a positive number counts
  // the differing ones. A run that reaches the deadline without an image therefore fails as well.
  int abweichend = -1;
  const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  // Declared before it is assigned so that the lambda can capture it by reference and post itself
  // again.
  std::function<void()> runde;
  runde = [&] {
    const auto x11 = std::dynamic_pointer_cast<X11Fenster>(fenster->Verbindung()->Fenster());
    if (x11) {
      // Waits until the server has handled this connection's requests. It says nothing about what
      // the host has drawn so far, which is why the comparison is repeated in rounds.
      X11::Sync(peer, False);
      if (XImage* bild = holeBild(peer, x11->FensterId(), 0, 0, static_cast<unsigned>(kBreite),
                                  static_cast<unsigned>(kHoehe), ~0ul, ZPixmap)) {
        // Starts again from zero, so that the differences of an earlier, unfinished frame are not
        // added to this one.
        abweichend = 0;
        for (int y = 0; y < soll.Height(); ++y)
          for (int x = 0; x < soll.Width(); ++x) {
            // Four bytes per pixel, rows without padding: at a width of 400 the pixel x = 2, y = 1
            // starts at byte (400 + 2) * 4 = 1608.
            const std::uint8_t* p = soll.Rgba().data() + (std::size_t(y) * soll.Width() + std::size_t(x)) * 4;
            const std::uint32_t erwartet = std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
            // The row start uses bytes_per_line because X may pad rows. The mask drops the top
            // byte, which holds no colour at depth 24.
            const std::uint32_t ist =
                reinterpret_cast<std::uint32_t*>(bild->data + y * bild->bytes_per_line)[x] & 0xFFFFFF;
            abweichend += erwartet != ist;
          }
        // Frees the structure together with its pixel data through the image's own function table;
        // every round that got an image must come through here.
        bild->f.destroy_image(bild);
      }
    }
    // The first full match ends the test early, otherwise the deadline does. Returning without a
    // new post leaves no further round behind the closed window.
    if (abweichend == 0 || std::chrono::steady_clock::now() > frist) {
      fenster->Close();
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Background priority lets layout and drawing go first, so that the next round can find a
    // newer frame.
    Dispatcher::Aktuell()->Post(DispatcherPrioritaet::Hintergrund, runde);
  };
  host.Starte([&] {
    szene = std::make_unique<Szene>(Klar::Dunkel());
    fenster = Neu<Window>();
    fenster->SetTitle("Thema");
    fenster->SetTheme(Klar::Dunkel());
    fenster->SetWidth(kBreite);
    fenster->SetHeight(kHoehe);
    fenster->SetContent(szene->Wurzel);
    fenster->Show(&host);
    Dispatcher::Aktuell()->Post(DispatcherPrioritaet::Hintergrund, runde);
  });
  EXPECT_EQ(abweichend, 0) << "Pixel anders als im Goldbild";
  // Das Fenster selbst nimmt Hintergrund und Text aus dem Fensterstil.
  PinselRef grund, text;
  // Compares brush objects, not colours: the window must hold the very brushes stored in the
  // theme, and not others that merely look the same.
  Klar::Dunkel()->Resources().TryGet(&Klar::Farben::FensterHintergrund, grund);
  Klar::Dunkel()->Resources().TryGet(&Klar::Farben::TextPrimaer, text);
  EXPECT_EQ(fenster->Background(), grund);
  EXPECT_EQ(TextElement::GetForeground(*fenster), text);
  host.Dispose();
  X11::CloseDisplay(peer);
  Theme::SetzeStandardLieferant(nullptr);
}

}  // namespace
}  // namespace velmor::ui::test

// Goldbilder der Eingabefelder, Listenzeilen, Kombinationsfelder, Karten und Menüeinträge, wie sie
// das Thema über seine Stile bekommt: je Theme (hell, dunkel, eigener Akzent) ein Bild mit allen
// Zuständen nebeneinander, Zeiger und Fokus über die Eingabeverwaltung des Testfensters, die
// Übergänge auf seiner lenkbaren Uhr ausgelaufen. Ohne Text, damit kein Schriftbild hineinspielt.

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <vector>

#include "base/Uhr.h"
#include "ui/controls/basic/NumericUpDown.h"
#include "ui/controls/basic/ProgressBar.h"
#include "ui/controls/basic/RepeatButton.h"
#include "ui/controls/basic/Slider.h"
#include "ui/controls/basic/Thumb.h"
#include "ui/controls/basic/ToggleSwitch.h"
#include "ui/controls/basic/Track.h"
#include "ui/controls/basic/tests/Baukasten.h"
#include "ui/controls/items/ComboBox.h"
#include "ui/controls/items/ListBoxItem.h"
#include "ui/controls/items/Selector.h"
#include "ui/controls/menus/MenuItem.h"
#include "ui/controls/text/TextBox.h"
#include "ui/core/Animation.h"
#include "ui/core/Border.h"
#include "ui/core/Expander.h"
#include "ui/core/GroupBox.h"
#include "ui/core/LenkbareUhr.h"
#include "ui/core/Validation.h"
#include "ui/core/tests/Goldbild.h"
#include "ui/layout/Canvas.h"
#include "ui/theme/Klar.h"

namespace velmor::ui::test {
namespace {

using graphics::Color;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

constexpr double kBreite = 520, kHoehe = 400;

graphics::Point Mitte(const FrameworkElement& e) {
  return e.LokalZuWurzel().Transform(e.Lage().Width / 2, e.Lage().Height / 2);
}

struct Szene {
  Ref<Canvas> Wurzel = Neu<Canvas>();
  std::vector<Ref<FrameworkElement>> Ueber;  // bekommen je einen Zeiger
  Ref<Thumb> Gezogen;
  Ref<TextBox> Fokus;

  template <class T>
  Ref<T> Lege(Ref<T> e, double x, double y, double b, double h) {
    e->SetWidth(b);
    e->SetHeight(h);
    Canvas::SetLeft(e.get(), x);
    Canvas::SetTop(e.get(), y);
    Wurzel->FuegeHinzu(e);
    return e;
  }

  // Reihe 1: Textfelder (ruhig, Zeiger, Fokus, Fehler, gesperrt); Reihe 2: Schieberegler (ruhig,
  // Zeiger über dem Griff, gezogen, gesperrt) und ein senkrechter mit Teilstrichen; Reihe 3:
  // Schalter (aus, an, Zeiger, aus und an gesperrt); Reihe 4: Listenzeilen (ruhig, Zeiger, gewählt,
  // gewählt unter dem Zeiger, gewählt gesperrt); Reihe 5: Kombinationsfelder (ruhig, Zeiger,
  // gesperrt), Menüeinträge (ruhig, Zeiger, gesperrt, angehakt); Reihe 6: Karten zu und auf, nach
  // oben auf, Gruppenrahmen.
  explicit Szene(const Ref<Theme>& theme) {
    Wurzel->SetWidth(kBreite);
    Wurzel->SetHeight(kHoehe);
    Wurzel->SetTheme(theme);
    PinselRef grund;
    theme->Resources().TryGet(&Klar::Farben::FensterHintergrund, grund);
    Wurzel->SetBackground(grund);

    for (int i = 0; i < 5; ++i) {
      auto t = Lege(Neu<TextBox>(), 8 + i * 100.0, 8, 92, 32);
      if (i == 1)
        Ueber.push_back(t);
      if (i == 2)
        Fokus = t;
      if (i == 3)
        Validation::Setze(t.get(), std::string("falsch"));
      if (i == 4)
        t->SetIsEnabled(false);
    }
    for (int i = 0; i < 4; ++i) {
      auto r = Lege(Neu<Slider>(), 8 + i * 100.0, 52, 92, 40);
      r->SetMaximum(100);
      r->SetValue(30 + i * 10);
      if (i == 3)
        r->SetIsEnabled(false);
    }
    auto senkrecht = Lege(Neu<Slider>(), 420, 52, 60, 100);
    senkrecht->SetOrientation(Orientation::Vertical);
    senkrecht->SetMaximum(10);
    senkrecht->SetValue(4);
    senkrecht->SetTickFrequency(2);
    senkrecht->SetTickPlacement(TickPlacement::Both);
    for (int i = 0; i < 5; ++i) {
      auto s = Lege(Neu<ToggleSwitch>(), 8 + i * 80.0, 104, 72, 32);
      s->SetIsChecked(i == 1 || i == 2 || i == 4);
      if (i == 2)
        Ueber.push_back(s);
      if (i >= 3)
        s->SetIsEnabled(false);
    }
    for (int i = 0; i < 5; ++i) {
      auto e = Lege(Neu<ListBoxItem>(), 8 + i * 80.0, 160, 72, 32);
      e->SetValue(Selector::IsSelectedProperty, i >= 2);
      if (i == 1 || i == 3)
        Ueber.push_back(e);
      if (i == 4)
        e->SetIsEnabled(false);
    }
    for (int i = 0; i < 3; ++i) {
      auto k = Lege(Neu<ComboBox>(), 8 + i * 80.0, 208, 72, 32);
      if (i == 1)
        Ueber.push_back(k);
      if (i == 2)
        k->SetIsEnabled(false);
    }
    for (int i = 0; i < 4; ++i) {
      auto m = Lege(Neu<MenuItem>(), 256 + i * 64.0, 208, 60, 32);
      if (i == 1)
        Ueber.push_back(m);
      if (i == 2)
        m->SetIsEnabled(false);
      if (i == 3)
        m->SetIsChecked(true);
    }
    for (int i = 0; i < 3; ++i) {
      auto e = Lege(Neu<Expander>(), 8 + i * 130.0, 256, 122, 120);
      auto inhalt = Neu<Border>();
      inhalt->SetHeight(30);
      e->SetContent(inhalt);
      e->SetIsExpanded(i > 0);
      if (i == 2)
        e->SetValue(Expander::ExpandDirectionProperty, ExpandDirection::Up);
    }
    auto g = Lege(Neu<GroupBox>(), 400, 256, 110, 120);
    g->SetContent(Neu<Border>());
  }
};

void Male(const char* name, const Ref<Theme>& theme) {
  Klar::SetzeAlsStandard();
  base::Testuhr zeit;
  LenkbareUhr uhr(zeit);
  Szene s(theme);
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
  // Der dritte Schieberegler wird an seinem Griff gezogen, der zweite nur überfahren.
  std::uint32_t id = 1;
  std::vector<Ref<Slider>> regler;
  for (std::int32_t i = 0; i < s.Wurzel->KinderAnzahl(); ++i)
    if (auto v = s.Wurzel->GetVisualChild(i); v->TypVon().IstEin(Slider::KlassenTyp()))
      regler.push_back(std::static_pointer_cast<Slider>(v));
  ASSERT_GE(regler.size(), 3u);
  const auto griff = [](const Slider& r) { return r.Bahnteil()->Thumb(); };
  const graphics::Point zug = Mitte(*griff(*regler[2]));
  sende(Druck(zug.X, zug.Y, id));
  sende(Zeig(EingabeArt::ZeigerBewegt, zug.X + 4, zug.Y, id++, ZeigerArt::Maus, ZeigerTasten::Links));
  EXPECT_TRUE(griff(*regler[2])->IsDragging());
  s.Ueber.push_back(griff(*regler[1]));
  ASSERT_TRUE(s.Fokus->Focus());
  for (const auto& e : s.Ueber) {
    const graphics::Point p = Mitte(*e);
    sende(Zeig(EingabeArt::ZeigerBewegt, p.X, p.Y, id++, ZeigerArt::Maus, ZeigerTasten::Keine));
  }
  for (int i = 0; i < 8; ++i) {
    uhr.Vergehe(std::chrono::milliseconds(40));
    layout();
    fenster.Bild();
  }
  VergleicheMitGold(name, fenster);
  sende(Los(0, 0, 1));
  Theme::SetzeStandardLieferant(nullptr);
}

// Fortschrittsbalken je Theme: ein Viertel, gesperrt bei drei Vierteln, leer, voll und unbestimmt
// bei weniger Bewegung (das stille Segment in der Mitte).
void MaleBalken(const char* name, const Ref<Theme>& theme) {
  Klar::SetzeAlsStandard();
  auto wurzel = Neu<Canvas>();
  wurzel->SetWidth(120);
  wurzel->SetHeight(60);
  wurzel->SetTheme(theme);
  PinselRef grund;
  theme->Resources().TryGet(&Klar::Farben::FensterHintergrund, grund);
  wurzel->SetBackground(grund);
  for (int i = 0; i < 5; ++i) {
    auto b = Neu<ProgressBar>();
    b->SetWidth(104);
    b->SetHeight(8);
    Canvas::SetLeft(b.get(), 8);
    Canvas::SetTop(b.get(), 4 + i * 11.0);
    b->SetValue(i == 0 ? 25 : i == 1 ? 75 : i == 2 ? 0 : 100);
    if (i == 1)
      b->SetIsEnabled(false);
    if (i == 4) {
      Bewegung::SetReduziert(b.get(), true);
      b->SetIsIndeterminate(true);
    }
    wurzel->FuegeHinzu(b);
  }
  Testfenster fenster(wurzel, 120, 60);
  fenster.Eingabe();
  ASSERT_TRUE(LayoutManager::Aktualisiere(wurzel.get(), 120, 60));
  fenster.Bild();
  VergleicheMitGold(name, fenster);
  Theme::SetzeStandardLieferant(nullptr);
}

// Zahlenfelder je Theme: ruhig, der Pfeil nach oben unter dem Zeiger, der nach unten gedrückt,
// gesperrt, und eines mit der Tastatur fokussiert (Fokuslinie des Textfelds).
void MaleZahlenfelder(const char* name, const Ref<Theme>& theme) {
  Klar::SetzeAlsStandard();
  base::Testuhr zeit;
  LenkbareUhr uhr(zeit);
  Baukasten b(300, 140);
  b.Fenster->Taktuhr = &uhr;
  b.Wurzel->SetTheme(theme);
  PinselRef grund;
  theme->Resources().TryGet(&Klar::Farben::FensterHintergrund, grund);
  b.Wurzel->SetBackground(grund);
  std::vector<Ref<NumericUpDown>> felder;
  for (int i = 0; i < 5; ++i) {
    auto z = Neu<NumericUpDown>();
    z->SetMaximum(100);
    z->SetValue(i * 10.0);
    felder.push_back(b.Lege(z, 8 + (i % 2) * 146.0, 8 + (i / 2) * 44.0, 138, kNaN));
  }
  felder[3]->SetIsEnabled(false);
  b.Fenster->Eingabe();
  b.Layout();
  const auto mitte = [](const Visual& v) {
    const graphics::Rect r =
        Visual::Transformiere(v.LokalZuWurzel(), graphics::Rect{0, 0, v.Lage().Width, v.Lage().Height});
    return graphics::Point{r.X + r.Width / 2, r.Y + r.Height / 2};
  };
  auto hoch = felder[1]->GetTemplateChild<RepeatButton>("PART_Hoch");
  auto runter = felder[2]->GetTemplateChild<RepeatButton>("PART_Runter");
  ASSERT_TRUE(hoch && runter);
  // Tab führt den Fokus ins erste Textfeld; die Pfeilknöpfe nehmen keinen.
  b.Tippe(Key::Tab);
  const graphics::Point u = mitte(*hoch), d = mitte(*runter);
  b.Sende(Zeig(EingabeArt::ZeigerBewegt, u.X, u.Y, 2, ZeigerArt::Maus, ZeigerTasten::Keine));
  b.Drueck(d.X, d.Y, 3);
  EXPECT_TRUE(hoch->GetValue(UIElement::IsPointerOverProperty));
  EXPECT_TRUE(runter->IsPressed());
  for (int i = 0; i < 5; ++i) {
    uhr.Vergehe(std::chrono::milliseconds(40));
    b.Layout();
    b.Fenster->Bild();
  }
  VergleicheMitGold(name, *b.Fenster);
  b.Lass(d.X, d.Y, 3);
  Theme::SetzeStandardLieferant(nullptr);
}

TEST(Goldbilder, ZahlenfelderJeTheme) {
  MaleZahlenfelder("zahlenfeld_hell", Klar::Hell());
  MaleZahlenfelder("zahlenfeld_dunkel", Klar::Dunkel());
  MaleZahlenfelder("zahlenfeld_akzent", Klar::Erzeuge(false, Color{255, 0x10, 0x7C, 0x10}));
}

TEST(Goldbilder, FortschrittsbalkenJeTheme) {
  MaleBalken("balken_hell", Klar::Hell());
  MaleBalken("balken_dunkel", Klar::Dunkel());
  MaleBalken("balken_akzent", Klar::Erzeuge(false, Color{255, 0x10, 0x7C, 0x10}));
}

TEST(Goldbilder, EingabefelderListenUndKartenJeTheme) {
  Male("eingabe_hell", Klar::Hell());
  Male("eingabe_dunkel", Klar::Dunkel());
  Male("eingabe_akzent", Klar::Erzeuge(false, Color{255, 0x10, 0x7C, 0x10}));
}

}  // namespace
}  // namespace velmor::ui::test

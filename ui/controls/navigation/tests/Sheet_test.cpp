#include "ui/controls/navigation/Sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Fehler.h"
#include "graphics/Brush.h"
#include "ui/controls/navigation/tests/Gestenprobe.h"
#include "ui/core/Animation.h"
#include "ui/core/Border.h"
#include "ui/core/Gesten.h"

namespace velmor::ui {
namespace {

using Z = SheetZustand;

Ref<Border> Hintergrund(const Ref<Sheet>& s) {
  auto b = Neu<Border>();
  b->SetBackground(std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 200, 220, 240}));
  b->SetChild(s);
  return b;
}

// Ein Blatt über dem ganzen Fenster von 600 × 400 (auf einem Hintergrund, der Zeiger trifft); sein
// Inhalt ist hoch Einheiten hoch (der Griff nimmt 28 dazu).
struct Blatt : test::Gestenprobe {
  Ref<Sheet> S;
  Ref<FrameworkElement> Inhalt2;
  std::vector<Z> Meldungen;

  explicit Blatt(Ref<Sheet> s, double hoch = 300) : Gestenprobe(Hintergrund(s)), S(std::move(s)) {
    Inhalt2 = Neu<FrameworkElement>();
    Inhalt2->SetHeight(hoch);
    Inhalt2->SetValue(UIElement::FocusableProperty, true);
    S->SetContent(Inhalt2);
    S->SetBackground(std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 250, 250, 250}));
    S->AddHandler(Sheet::ZustandGeaendertEvent,
                  RoutedEventHandler<RoutedEventArgs>(
                      [this](VelmorObject&, RoutedEventArgs&) { Meldungen.push_back(S->Zustand()); }));
    Layout();
  }
  Ref<Border> Teil(const char* name) { return S->GetTemplateChild<Border>(name); }
  graphics::Rect BlattLage() { return Teil("PART_Blatt")->Lage(); }
  // Setzt den Zustand und lässt die Bewegung zu Ende laufen.
  void Setze(Z z) {
    S->SetZustand(z);
    Ruhe();
  }
  void Ruhe() {
    Bild(Zeit);
    Bild(Zeit + Sheet::kDauer);
  }
};

TEST(Sheet, AusdehnungenUndErlaubteZustaende) {
  struct Fall {
    const char* name;
    bool seite;
    bool modal;
    double hoch;
    double eingeklappt, halb, ganz;
    std::vector<Z> erlaubt;
  };
  const Fall faelle[] = {
      {"unten, hoch", false, false, 300, 56, 200, 328, {Z::Eingeklappt, Z::Halb, Z::Ganz}},
      {"unten, kurz", false, false, 150, 56, 178, 178, {Z::Eingeklappt, Z::Ganz}},
      {"unten modal, hoch", false, true, 300, 0, 200, 328, {Z::Verborgen, Z::Halb, Z::Ganz}},
      {"unten modal, kurz", false, true, 150, 0, 178, 178, {Z::Verborgen, Z::Ganz}},
      {"unten, höher als das Fenster", false, false, 600, 56, 200, 400, {Z::Eingeklappt, Z::Halb, Z::Ganz}},
      {"Seite", true, false, 300, 0, 320, 320, {Z::Verborgen, Z::Ganz}},
      {"Seite modal", true, true, 300, 0, 320, 320, {Z::Verborgen, Z::Ganz}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Blatt b(f.seite ? Ref<Sheet>(Neu<SideSheet>()) : Ref<Sheet>(Neu<BottomSheet>()), f.hoch);
    b.S->SetIsModal(f.modal);
    b.Layout();
    EXPECT_EQ(b.S->Kante(), f.seite ? SheetKante::Rechts : SheetKante::Unten);
    EXPECT_EQ(b.S->AusdehnungVon(Z::Verborgen), 0);
    EXPECT_EQ(b.S->AusdehnungVon(Z::Eingeklappt), f.eingeklappt);
    EXPECT_EQ(b.S->AusdehnungVon(Z::Halb), f.halb);
    EXPECT_EQ(b.S->AusdehnungVon(Z::Ganz), f.ganz);
    EXPECT_EQ(b.S->Erlaubt(), f.erlaubt);
    // Verborgen bleibt das Blatt gemessen, aber unsichtbar, und der Schleier fehlt.
    EXPECT_EQ(b.Teil("PART_Blatt")->Visibility(), Visibility::Hidden);
    EXPECT_EQ(b.Teil("PART_Schleier")->Visibility(), Visibility::Collapsed);
    // Jeder Zustand kommt nach 250 ms an seiner Ausdehnung an; das Blatt steht an seiner Kante.
    for (const Z z : {Z::Eingeklappt, Z::Halb, Z::Ganz}) {
      b.Setze(z);
      const double e = b.S->AusdehnungVon(z);
      EXPECT_EQ(b.S->Ausdehnung(), e);
      const graphics::Rect r = b.BlattLage();
      if (f.seite) {
        EXPECT_EQ(r.X, 600 - e);
        EXPECT_EQ(r.Width, 320);
      } else {
        EXPECT_EQ(r.Y, 400 - e);
        EXPECT_GE(r.Height, f.ganz);
      }
    }
  }
  // Links steht ein Seitenblatt mit x = Ausdehnung − Breite.
  Blatt l(Neu<SideSheet>());
  l.S->SetKante(SheetKante::Links);
  l.S->SetBlattBreite(250);
  l.Setze(Z::Ganz);
  EXPECT_EQ(l.BlattLage().X, 0);
  EXPECT_EQ(l.BlattLage().Width, 250);
  EXPECT_EQ(l.Teil("PART_Blatt")->ManipulationMode(),
            ManipulationModes::TranslateX | ManipulationModes::TranslateInertia);
}

TEST(Sheet, UngueltigeWerteBleibenAus) {
  auto s = Neu<Sheet>();
  EXPECT_THROW(s->SetZustand(static_cast<Z>(4)), base::ArgumentFehler);
  EXPECT_THROW(s->SetKante(static_cast<SheetKante>(3)), base::ArgumentFehler);
  EXPECT_THROW(s->SetPeekHoehe(-1), base::ArgumentFehler);
  EXPECT_THROW(s->SetBlattBreite(std::numeric_limits<double>::infinity()), base::ArgumentFehler);
  EXPECT_EQ(s->PeekHoehe(), 56);
  EXPECT_EQ(s->BlattBreite(), 320);
  EXPECT_FALSE(s->GetValue(UIElement::FocusableProperty));
}

TEST(Sheet, GleitenMitNeuerUhrBeiNeuemZiel) {
  Blatt b(Neu<BottomSheet>());
  EXPECT_EQ(b.S->Ausdehnung(), 0);
  b.S->SetZustand(Z::Ganz);
  EXPECT_EQ(b.Meldungen, std::vector<Z>{Z::Ganz});
  EXPECT_EQ(b.V.TaktTeilnehmerAnzahl(), 1u);
  b.Bild(1000);
  b.Bild(1125);
  EXPECT_NEAR(b.S->Ausdehnung(), 328 * test::Auslauf(0.5), 1e-9);
  EXPECT_NEAR(b.BlattLage().Y, 400 - b.S->Ausdehnung(), 1e-9);
  // Ein neues Ziel: von hier aus mit frischer Uhr, ohne zweite Anmeldung.
  const double mitte = b.S->Ausdehnung();
  b.S->SetZustand(Z::Eingeklappt);
  EXPECT_EQ(b.V.TaktTeilnehmerAnzahl(), 1u);
  b.Bild(1200);
  EXPECT_NEAR(b.S->Ausdehnung(), mitte, 1e-9);
  b.Bild(1300);
  EXPECT_NEAR(b.S->Ausdehnung(), mitte + (56 - mitte) * test::Auslauf(0.4), 1e-9);
  b.Bild(1450);
  EXPECT_EQ(b.S->Ausdehnung(), 56);
  EXPECT_FALSE(b.S->Bewegt());
  EXPECT_EQ(b.V.TaktTeilnehmerAnzahl(), 0u);

  // Reduzierte Bewegung springt.
  Bewegung::SetReduziert(b.S.get(), true);
  b.S->SetZustand(Z::Halb);
  EXPECT_EQ(b.S->Ausdehnung(), 200);
  EXPECT_EQ(b.V.TaktTeilnehmerAnzahl(), 0u);

  // Ausserhalb eines Fensters ebenso; das erste Anordnen nimmt den Zustand ohne Bewegung.
  auto frei = Neu<BottomSheet>();
  frei->SetZustand(Z::Ganz);
  EXPECT_EQ(frei->Ausdehnung(), 0);
  frei->Measure(600, 400);
  frei->Arrange(0, 0, 600, 400);
  EXPECT_EQ(frei->Ausdehnung(), 28);
  frei->SetZustand(Z::Eingeklappt);
  EXPECT_EQ(frei->Ausdehnung(), 28);  // höchstens so hoch wie das volle Blatt
  EXPECT_FALSE(frei->Bewegt());
}

TEST(Sheet, ZiehenUndWerfen) {
  Blatt b(Neu<BottomSheet>());
  b.Setze(Z::Eingeklappt);
  // Langsam 100 nach oben gezogen und in Ruhe losgelassen: bei 156 rastet es in Halb (200).
  b.Finger(EingabeArt::ZeigerGedrueckt, 300, 370, 2000);
  for (int i = 1; i <= 4; ++i)
    b.Finger(EingabeArt::ZeigerBewegt, 300, 370 - 25 * i, 2000 + 50 * i);
  EXPECT_TRUE(b.S->Zieht());
  EXPECT_EQ(b.S->Ausdehnung(), 156);
  EXPECT_EQ(b.BlattLage().Y, 400 - 156);
  b.Finger(EingabeArt::ZeigerLosgelassen, 300, 270, 2400);
  EXPECT_FALSE(b.S->Zieht());
  EXPECT_EQ(b.S->Zustand(), Z::Halb);
  b.Bild(2400);
  b.Bild(2650);
  EXPECT_EQ(b.S->Ausdehnung(), 200);

  // Über die volle Höhe hinaus bleibt es an der Kante; losgelassen rastet es in Ganz.
  b.Zug(300, 250, 0, -300, 3000, 50, 150);
  EXPECT_EQ(b.S->Ausdehnung(), 328) << b.S->Zieht();
  EXPECT_EQ(b.S->Zustand(), Z::Ganz);

  // Ein Wurf nach unten mit 1000 Einheiten/s aus Ganz: 328 − 40 − 200 = 88, am nächsten 56.
  b.Setze(Z::Ganz);
  b.Wurf(300, 150, 0, 1, 4000);
  EXPECT_EQ(b.S->Zustand(), Z::Eingeklappt);
  EXPECT_FALSE(Gesten::Hole(*b.W).Traegheit());
  // Nach oben aus Eingeklappt: 56 + 40 = 96 allein rastete zurück, 200 weiter rastet Ganz.
  b.Setze(Z::Eingeklappt);
  b.Wurf(300, 380, 0, -1, 5000);
  EXPECT_EQ(b.S->Zustand(), Z::Ganz);

  // Ein Zug, der an seinem Zustand endet, gleitet dorthin zurück.
  b.Setze(Z::Ganz);
  b.Zug(300, 150, 0, 60, 6000, 50, 150);
  EXPECT_EQ(b.S->Zustand(), Z::Ganz);
  EXPECT_TRUE(b.S->Bewegt());
  b.Bild(6400);
  b.Bild(6650);
  EXPECT_EQ(b.S->Ausdehnung(), 328);

  // Die Maus manipuliert nicht.
  b.Zug(300, 150, 0, 200, 7000, 50, 150, ZeigerArt::Maus);
  EXPECT_EQ(b.S->Zustand(), Z::Ganz);
  EXPECT_EQ(b.S->Ausdehnung(), 328);
}

TEST(Sheet, GriffTasten) {
  struct Fall {
    const char* name;
    bool seite;
    Z start;
    Key taste;
    Z ende;
    bool behandelt;
  };
  const Fall faelle[] = {
      {"unten: hoch aus Eingeklappt", false, Z::Eingeklappt, Key::Up, Z::Halb, true},
      {"unten: hoch aus Ganz bleibt", false, Z::Ganz, Key::Up, Z::Ganz, true},
      {"unten: runter aus Halb", false, Z::Halb, Key::Down, Z::Eingeklappt, true},
      {"unten: runter aus Eingeklappt bleibt", false, Z::Eingeklappt, Key::Down, Z::Eingeklappt, true},
      {"unten: Enter aus Halb", false, Z::Halb, Key::Enter, Z::Ganz, true},
      {"unten: Leertaste aus Ganz", false, Z::Ganz, Key::Space, Z::Eingeklappt, true},
      {"Seite: hoch", true, Z::Ganz, Key::Up, Z::Ganz, false},
      {"Seite: runter", true, Z::Ganz, Key::Down, Z::Ganz, false},
      {"Seite: Enter aus Ganz", true, Z::Ganz, Key::Enter, Z::Verborgen, true},
      {"andere Taste", false, Z::Halb, Key::Left, Z::Halb, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Blatt b(f.seite ? Ref<Sheet>(Neu<SideSheet>()) : Ref<Sheet>(Neu<BottomSheet>()));
    Bewegung::SetReduziert(b.S.get(), true);
    b.S->SetZustand(f.start);
    b.Layout();
    ASSERT_TRUE(b.Teil("PART_Griff")->Focus());
    EXPECT_EQ(b.Taste(f.taste), f.behandelt);
    EXPECT_EQ(b.S->Zustand(), f.ende);
    // Mit Umschalttaste tut der Griff nichts.
    const Z vorher = b.S->Zustand();
    EXPECT_FALSE(b.Taste(Key::Enter, ModifierKeys::Shift));
    EXPECT_EQ(b.S->Zustand(), vorher);
  }
}

TEST(Sheet, ModalFokusUndSchliessen) {
  Blatt b(Neu<BottomSheet>());
  b.S->SetIsModal(true);
  b.Setze(Z::Ganz);
  EXPECT_EQ(b.Fokus(), b.Teil("PART_Griff").get());
  EXPECT_EQ(b.Teil("PART_Schleier")->Visibility(), Visibility::Visible);
  EXPECT_EQ(b.Teil("PART_Schleier")->Opacity(), 1);
  // Steht der Fokus schon im Blatt, bleibt er dort.
  b.Inhalt2->Focus();
  b.Setze(Z::Halb);
  EXPECT_EQ(b.Fokus(), b.Inhalt2.get());
  EXPECT_NEAR(b.Teil("PART_Schleier")->Opacity(), 200.0 / 328, 1e-12);

  // Escape schliesst.
  EXPECT_TRUE(b.Taste(Key::Escape));
  EXPECT_EQ(b.S->Zustand(), Z::Verborgen);
  b.Ruhe();
  EXPECT_EQ(b.Teil("PART_Schleier")->Visibility(), Visibility::Collapsed);
  EXPECT_FALSE(b.Taste(Key::Escape));  // verborgen: nicht behandelt

  // Zurück schliesst.
  b.Setze(Z::Ganz);
  EXPECT_TRUE(b.Zurueck());
  EXPECT_EQ(b.S->Zustand(), Z::Verborgen);
  b.Ruhe();
  EXPECT_FALSE(b.Zurueck());

  // Ein Druck auf den Schleier schliesst und ist behandelt.
  b.Setze(Z::Halb);
  EXPECT_TRUE(b.Zeiger(EingabeArt::ZeigerGedrueckt, {300, 50}));
  b.Zeiger(EingabeArt::ZeigerLosgelassen, {300, 50});
  EXPECT_EQ(b.S->Zustand(), Z::Verborgen);

  // Nicht modal: kein Schleier, Escape bleibt liegen, Zurück klappt erst ein, dann nicht mehr.
  Blatt n(Neu<BottomSheet>());
  n.Setze(Z::Ganz);
  EXPECT_EQ(n.Teil("PART_Schleier")->Visibility(), Visibility::Collapsed);
  EXPECT_NE(n.Fokus(), n.Teil("PART_Griff").get());
  n.Inhalt2->Focus();  // Zurück kommt am Fokus an
  EXPECT_FALSE(n.Taste(Key::Escape));
  EXPECT_TRUE(n.Zurueck());
  EXPECT_EQ(n.S->Zustand(), Z::Eingeklappt);
  EXPECT_FALSE(n.Zurueck());
  EXPECT_EQ(n.S->Zustand(), Z::Eingeklappt);
  EXPECT_EQ(n.Meldungen, (std::vector<Z>{Z::Ganz, Z::Eingeklappt}));
  // Ein nicht modales Seitenblatt geht bei Zurück ganz weg.
  Blatt s(Neu<SideSheet>());
  s.Setze(Z::Ganz);
  s.Inhalt2->Focus();
  EXPECT_TRUE(s.Zurueck());
  EXPECT_EQ(s.S->Zustand(), Z::Verborgen);
}

}  // namespace
}  // namespace velmor::ui

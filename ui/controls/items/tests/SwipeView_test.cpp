// Die Wischansicht im Fenster des Headless-Hosts, Zeiger über die Eingabeverwaltung: 7 und 8 Einheiten, jedes
// Ereignis einmal, ohne Aktionen bewegt sich nichts, ein ruhiger Druck bleibt unbehandelt, ein
// Loslassen ausserhalb und dann ein neuer Druck, ein verlorener Fang mitten im Zug, und die Naht
// des Kontextmenüs mit einem Stellvertreter.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "graphics/Brush.h"
#include "ui/controls/items/SwipeView.h"
#include "ui/controls/items/tests/Kopflosfenster.h"
#include "ui/core/Border.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/tests/Eingabebaum.h"
#include "ui/layout/Canvas.h"

namespace velmor::ui::test {
namespace {

struct Wischfenster {
  Ref<Canvas> Wurzel = Neu<Canvas>();
  Ref<SwipeView> S = Neu<SwipeView>();
  Ref<Border> Inhalt = Neu<Border>();
  std::unique_ptr<Kopflosfenster> F;
  std::int32_t Begonnen = 0, Beendet = 0;
  base::Abonnement a1, a2;

  Wischfenster() {
    Wurzel->SetWidth(300);
    Wurzel->SetHeight(300);
    Inhalt->SetBackground(
        std::make_shared<graphics::SolidColorBrush>(graphics::Color{0xFF, 0x80, 0x80, 0x80}));
    S->SetContent(Inhalt);
    S->SetWidth(200);
    S->SetHeight(50);
    Wurzel->FuegeHinzu(S);
    a1 = S->SwipeStarted().Abonniere([this](SwipeView&, const EventArgs&) { ++Begonnen; });
    a2 = S->SwipeEnded().Abonniere([this](SwipeView&, const EventArgs&) { ++Beendet; });
    F = std::make_unique<Kopflosfenster>(Wurzel, 300, 300);
  }
  void Lege() { F->Lege(); }
  bool Sende(EingabeArt art, double x, double y) {
    const ZeigerTasten t = art == EingabeArt::ZeigerLosgelassen ? ZeigerTasten::Keine : ZeigerTasten::Links;
    const bool r =
        F->Sende(Zeig(art, x, y, 1, ZeigerArt::Maus, t,
                      art == EingabeArt::ZeigerBewegt ? ZeigerTasten::Keine : ZeigerTasten::Links));
    Lege();
    return r;
  }
  bool Druck(double x, double y) { return Sende(EingabeArt::ZeigerGedrueckt, x, y); }
  bool Zug(double x, double y) { return Sende(EingabeArt::ZeigerBewegt, x, y); }
  bool Los(double x, double y) { return Sende(EingabeArt::ZeigerLosgelassen, x, y); }
  // Der Inhalt liegt an seiner Stelle, beide Streifen sind zu.
  void PruefeRuhe() {
    EXPECT_EQ(S->Versatz(), 0);
    EXPECT_EQ(S->LinkerStreifen()->Visibility(), Visibility::Collapsed);
    EXPECT_EQ(S->RechterStreifen()->Visibility(), Visibility::Collapsed);
    EXPECT_DOUBLE_EQ(Inhalt->LokalZuWurzel().Transform(0, 0).X, 0);
  }
};

TEST(SwipeView, SiebenUndAchtEinheiten) {
  Wischfenster w;
  // Die Streifen stehen vor der Wurzel der Vorlage.
  ASSERT_EQ(w.S->KinderAnzahl(), 3);
  EXPECT_EQ(w.S->GetVisualChild(0), w.S->LinkerStreifen());
  EXPECT_EQ(w.S->GetVisualChild(1), w.S->RechterStreifen());
  w.Druck(50, 20);
  EXPECT_TRUE(w.S->Verfolgt());
  w.Zug(57, 20);
  EXPECT_EQ(w.Begonnen, 0);
  EXPECT_FALSE(w.S->Zieht());
  EXPECT_FALSE(w.S->HasPointerCapture(1));
  EXPECT_TRUE(w.Zug(58, 20));
  EXPECT_EQ(w.Begonnen, 1);
  EXPECT_TRUE(w.S->HasPointerCapture(1));
  // Ohne Aktionen sind beide Streifen 0 breit: nichts bewegt sich.
  w.Zug(120, 20);
  w.Zug(-40, 20);
  EXPECT_EQ(w.Begonnen, 1);
  w.PruefeRuhe();
  EXPECT_TRUE(w.Los(-40, 20));
  EXPECT_EQ(w.Beendet, 1);
  EXPECT_FALSE(w.S->HasPointerCapture(1));
  EXPECT_FALSE(w.S->Verfolgt());
  w.PruefeRuhe();
}

TEST(SwipeView, RuhigerDruckBleibtUnbehandelt) {
  Wischfenster w;
  EXPECT_FALSE(w.Druck(50, 20));
  EXPECT_FALSE(w.Zug(53, 20));
  EXPECT_FALSE(w.Los(53, 20));
  EXPECT_EQ(w.Begonnen, 0);
  EXPECT_EQ(w.Beendet, 0);
  // Die rechte Taste verfolgt nichts.
  w.F->Sende(Zeig(EingabeArt::ZeigerGedrueckt, 50, 20, 1, ZeigerArt::Maus, ZeigerTasten::Rechts,
                  ZeigerTasten::Rechts));
  EXPECT_FALSE(w.S->Verfolgt());
}

TEST(SwipeView, LoslassenAusserhalbDannNeuerDruck) {
  Wischfenster w;
  w.Druck(50, 20);
  w.Zug(53, 20);
  // Ohne Fang sieht die Ansicht dieses Loslassen nicht.
  w.Los(250, 250);
  EXPECT_TRUE(w.S->Verfolgt());
  // Der neue Druck beginnt von vorn: gemessen wird ab ihm, nicht ab dem alten.
  w.Druck(100, 20);
  w.Zug(105, 20);
  EXPECT_EQ(w.Begonnen, 0);
  w.Zug(108, 20);
  EXPECT_EQ(w.Begonnen, 1);
  w.Los(108, 20);
  EXPECT_EQ(w.Beendet, 1);
}

TEST(SwipeView, FangVerlorenMittenImZug) {
  Wischfenster w;
  w.Druck(50, 20);
  w.Zug(70, 20);
  ASSERT_EQ(w.Begonnen, 1);
  w.F->Eingabe().GibFrei(w.S.get(), 1);
  EXPECT_EQ(w.Beendet, 1);
  EXPECT_FALSE(w.S->Zieht());
  EXPECT_FALSE(w.S->Verfolgt());
  w.PruefeRuhe();
  w.Los(70, 20);
  EXPECT_EQ(w.Beendet, 1);
  // Die Ansicht nimmt danach wieder Züge an.
  w.Druck(50, 20);
  w.Zug(60, 20);
  EXPECT_EQ(w.Begonnen, 2);
  w.Los(60, 20);
  EXPECT_EQ(w.Beendet, 2);
}

// Steht für das Kontextmenü der Menübibliothek ein.
struct Stellvertreter final : IWischmenue {
  static inline std::int32_t Geleert = 0;
  static inline UIElement* Angehaengt = nullptr;
  void Leere() override { ++Geleert; }
  std::size_t Anzahl() const override { return 0; }
  void HaengeAn(UIElement& element) override { Angehaengt = &element; }
};

TEST(SwipeView, KontextmenueUeberDieNahtUndSchwelle) {
  auto& naht = Wischmenuenaht::Von();
  {
    auto ohne = Neu<SwipeView>();
    EXPECT_EQ(ohne->Menue(), nullptr);
  }
  naht.NeuesMenue = [] { return std::make_unique<Stellvertreter>(); };
  auto s = Neu<SwipeView>();
  naht.NeuesMenue = nullptr;
  ASSERT_TRUE(s->Menue());
  EXPECT_EQ(Stellvertreter::Angehaengt, s.get());
  EXPECT_EQ(s->Menue()->Anzahl(), 0u);
  const std::int32_t vorher = Stellvertreter::Geleert;
  s->SetLeftItems(Neu<SwipeItems>());
  s->SetRightItems(Neu<SwipeItems>());
  EXPECT_EQ(Stellvertreter::Geleert, vorher + 2);
  EXPECT_EQ(s->LinkerStreifen()->Children().Count(), 0);

  for (double w : {-1.0, std::nan(""), std::numeric_limits<double>::infinity()})
    EXPECT_ANY_THROW(s->SetThreshold(w)) << w;
  s->SetThreshold(12);
  EXPECT_DOUBLE_EQ(s->Threshold(), 12);
}

}  // namespace
}  // namespace velmor::ui::test

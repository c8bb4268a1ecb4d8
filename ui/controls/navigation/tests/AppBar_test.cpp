#include "ui/controls/navigation/AppBar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ui/controls/commandbars/ToolBar.h"
#include "ui/controls/commandbars/tests/Probefenster.h"
#include "ui/controls/navigation/FloatingActionButton.h"
#include "ui/core/Border.h"
#include "ui/core/ContentPresenter.h"
#include "ui/core/Zeichenkette.h"
#include "ui/layout/Grid.h"
#include "ui/layout/ScrollViewer.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {
namespace {

// Eine Leiste über einer echten Rollansicht mit hohem Inhalt.
struct Seite : test::Probefenster {
  Ref<StackPanel> Stapel;
  Ref<AppBar> Leiste = Neu<AppBar>();
  Ref<FloatingActionButton> Knopf = Neu<FloatingActionButton>();
  Ref<ScrollViewer> Rollen = Neu<ScrollViewer>();

  Seite() : Probefenster(Neu<StackPanel>()) {
    Stapel = std::static_pointer_cast<StackPanel>(Inhalt);
    auto hoch = Neu<FrameworkElement>();
    hoch->SetHeight(5000);
    Rollen->SetContent(hoch);
    Rollen->SetHeight(300);
    Leiste->SetTitle(Neu<Zeichenkette>("Titel"));
    Stapel->Children().Add(Leiste);
    Stapel->Children().Add(Rollen);
    Stapel->Children().Add(Knopf);
    Layout();
    Leiste->SetScrollZiel(Rollen);
    Knopf->SetScrollZiel(Rollen);
    Layout();
  }
  void Rolle(double y) {
    Rollen->ScrolleZu(NAN, y);
    Layout();
    Layout();
  }
};

TEST(AppBar, VersaetzeAlsTafel) {
  struct Schritt {
    double versatz;
    double hoehe;
    double deckkraft;  // des grossen Titels, NaN: nicht geprüft
    Visibility gross, zeile;
    double hoch;  // wie weit das Raster nach oben geschoben ist
  };
  struct Fall {
    const char* name;
    AppBarGroesse groesse;
    AppBarVerhalten verhalten;
    std::vector<Schritt> schritte;
  };
  const auto V = Visibility::Visible, H = Visibility::Hidden, C = Visibility::Collapsed;
  const Fall faelle[] = {
      {"gross zusammenklappen",
       AppBarGroesse::Gross,
       AppBarVerhalten::Zusammenklappen,
       {{0, 152, 1, V, H, 0}, {44, 108, 0.5, V, H, 0}, {88, 64, 0, C, V, 0}, {200, 64, 0, C, V, 0}}},
      {"klein zusammenklappen",
       AppBarGroesse::Klein,
       AppBarVerhalten::Zusammenklappen,
       {{0, 64, NAN, C, V, 0}, {100, 64, NAN, C, V, 0}}},
      {"mittel verbergen",
       AppBarGroesse::Mittel,
       AppBarVerhalten::Verbergen,
       {{0, 112, NAN, V, H, 0}, {50, 62, NAN, V, H, 50}, {150, 0, NAN, V, H, 112}, {120, 30, NAN, V, H, 82}}},
      {"fest", AppBarGroesse::Mittel, AppBarVerhalten::Fest, {{0, 112, 1, V, H, 0}, {300, 112, 1, V, H, 0}}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Seite s;
    s.Leiste->SetGroesse(f.groesse);
    s.Leiste->SetVerhalten(f.verhalten);
    s.Layout();
    for (const Schritt& x : f.schritte) {
      SCOPED_TRACE(x.versatz);
      s.Rolle(x.versatz);
      ASSERT_EQ(s.Rollen->Offset().Y, x.versatz);
      EXPECT_DOUBLE_EQ(s.Leiste->Height(), x.hoehe);
      if (!std::isnan(x.deckkraft)) {
        EXPECT_DOUBLE_EQ(s.Leiste->GrosserTitel()->Opacity(), x.deckkraft);
      }
      EXPECT_EQ(s.Leiste->GrosserTitel()->Visibility(), x.gross);
      EXPECT_EQ(s.Leiste->Titelteil()->Visibility(), x.zeile);
      EXPECT_DOUBLE_EQ(s.Leiste->Raster()->RenderTransform().OffsetY, -x.hoch);
    }
  }
}

TEST(AppBar, EinfaerbenNavigationUndZielwechsel) {
  Seite s;
  const PinselRef grund = std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 1, 2, 3});
  const PinselRef gerollt = std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 9, 9, 9});
  s.Leiste->SetBackground(grund);
  s.Leiste->SetGerolltHintergrund(gerollt);
  s.Layout();
  const auto flaeche = [&] { return static_cast<Border&>(*s.Leiste->GetVisualChild(0)).Background(); };
  EXPECT_EQ(flaeche(), grund);
  s.Rolle(1);
  EXPECT_TRUE(s.Leiste->IsGerollt());
  EXPECT_EQ(flaeche(), gerollt);
  s.Rolle(0);
  EXPECT_EQ(flaeche(), grund);
  s.Leiste->SetVerhalten(AppBarVerhalten::Fest);
  s.Rolle(10);
  EXPECT_TRUE(s.Leiste->IsGerollt());
  EXPECT_EQ(flaeche(), grund);

  // Ohne Sinnbild kein Navigationsknopf; mit ihm ein Klick als NavigationClick.
  auto nav = s.Leiste->GetTemplateChild<Button>("PART_Navigation");
  ASSERT_TRUE(nav);
  EXPECT_EQ(nav->Visibility(), Visibility::Collapsed);
  int klicks = 0;
  s.Leiste->AddHandler(AppBar::NavigationClickEvent, [&](VelmorObject&, RoutedEventArgs&) { ++klicks; });
  s.Leiste->SetNavigationIcon(Neu<Zeichenkette>("<"));
  s.Layout();
  EXPECT_EQ(nav->Visibility(), Visibility::Visible);
  s.Klick(*nav);
  EXPECT_EQ(klicks, 1);

  // Eine schon gerollte Ansicht als neues Ziel färbt sofort.
  auto zweite = Neu<ScrollViewer>();
  auto inhalt = Neu<FrameworkElement>();
  inhalt->SetHeight(3000);
  zweite->SetContent(inhalt);
  zweite->SetHeight(100);
  s.Stapel->Children().Add(zweite);
  s.Layout();
  zweite->ScrolleZu(NAN, 200);
  s.Layout();
  s.Leiste->SetVerhalten(AppBarVerhalten::Einfaerben);
  s.Rolle(0);
  EXPECT_FALSE(s.Leiste->IsGerollt());
  s.Leiste->SetScrollZiel(zweite);
  EXPECT_TRUE(s.Leiste->IsGerollt());

  // Aktionen stehen in der Werkzeugleiste.
  auto aktion = Neu<Button>();
  s.Leiste->Actions().Add(aktion);
  ASSERT_EQ(s.Leiste->Aktionsleiste()->Items().Count(), 1);
  EXPECT_EQ(s.Leiste->Aktionsleiste()->Items().Item(0), aktion);
  EXPECT_ANY_THROW(s.Leiste->SetGroesse(static_cast<AppBarGroesse>(3)));
}

TEST(FloatingActionButton, MasseUndRollen) {
  Seite s;
  auto& k = *s.Knopf;
  k.SetContent(std::string("Neu"));
  s.Layout();
  EXPECT_DOUBLE_EQ(k.Height(), 56);
  EXPECT_TRUE(std::isnan(k.Width()));
  EXPECT_EQ(k.Padding(), (Thickness{16, 0, 20, 0}));
  EXPECT_EQ(k.Textteil()->Visibility(), Visibility::Visible);
  s.Rolle(40);
  EXPECT_FALSE(k.IsExtended());
  EXPECT_DOUBLE_EQ(k.Width(), 56);
  EXPECT_EQ(k.Padding(), Thickness{});
  EXPECT_EQ(k.Textteil()->Visibility(), Visibility::Collapsed);
  s.Rolle(20);
  EXPECT_TRUE(k.IsExtended());
  s.Rolle(60);
  s.Rolle(0);
  EXPECT_TRUE(k.IsExtended());

  struct Fall {
    FabGroesse groesse;
    double kante, ecke;
  };
  for (const Fall f :
       {Fall{FabGroesse::Klein, 40, 12}, Fall{FabGroesse::Normal, 56, 16}, Fall{FabGroesse::Gross, 96, 28}}) {
    auto ohne = Neu<FloatingActionButton>();
    ohne->SetGroesse(f.groesse);
    EXPECT_DOUBLE_EQ(ohne->Width(), f.kante);
    EXPECT_DOUBLE_EQ(ohne->Height(), f.kante);
    EXPECT_DOUBLE_EQ(ohne->CornerRadius().TopLeft, f.ecke);
    ohne->SetIsExtended(true);
    EXPECT_DOUBLE_EQ(ohne->Width(), f.kante);  // ohne Inhalt immer quadratisch
  }
  auto lokal = Neu<FloatingActionButton>();
  lokal->SetHeight(30);
  lokal->SetGroesse(FabGroesse::Gross);
  EXPECT_DOUBLE_EQ(lokal->Height(), 30);
}

}  // namespace
}  // namespace velmor::ui

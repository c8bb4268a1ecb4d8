// Der Bildlaufbereich mit echten Leisten im Testfenster: Standardwerte, das Rad (Schritte, Shift,
// Kante und äusserer Bereich), Klemmen, ScrollIntoView, der Wechsel des Inhalts mit ScrollChanged,
// die Werte der Leisten, Sichtbarmachen durch drei verschachtelte Bereiche samt der Grenze der
// Weiterleitung, und eine selbst rollende Liste von 1000000 Zeilen.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "ui/controls/basic/ScrollBar.h"
#include "ui/core/AutomationPeer.h"
#include "ui/core/tests/Testfenster.h"
#include "ui/layout/ScrollViewer.h"
#include "ui/layout/StackPanel.h"
#include "ui/layout/tests/Rollprobe.h"

namespace velmor::ui::test {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Ein Bereich als Wurzel eines Testfensters; Layout wie ein Bild der Fensterbindung.
struct Aufbau {
  Ref<ScrollViewer> S;
  std::unique_ptr<Testfenster> Fenster;
  double B, H;

  explicit Aufbau(Ref<UIElement> inhalt, double b = 200, double h = 100)
      : S(Neu<ScrollViewer>()), B(b), H(h) {
    ScrollBar::MeldeBildlaufleistenAn();
    S->SetContent(inhalt);
    Fenster = std::make_unique<Testfenster>(S, static_cast<std::int32_t>(b), static_cast<std::int32_t>(h));
    Layout();
  }
  void Layout() { LayoutManager::Aktualisiere(S.get(), B, H); }
  // Eine Raste am Punkt; true, wenn jemand sie behandelt hat.
  bool Rad(double x, double y, double radX, double radY, ModifierKeys m = ModifierKeys::None) {
    const bool r = Fenster->Sende(EingabeEreignis::Rad(1, m, 0, x, y, radX, radY));
    Layout();
    return r;
  }
  ScrollBar* Leiste(bool senkrecht) const {
    return static_cast<ScrollBar*>((senkrecht ? S->VertikaleLeiste() : S->HorizontaleLeiste()).get());
  }
};

TEST(ScrollViewer, StandardRolltHoheInhalteNurSenkrecht) {
  auto f = NeuesFeld(500, 2000);
  Aufbau a(f);
  EXPECT_EQ(a.S->HorizontalScrollBarVisibility(), ScrollBarVisibility::Disabled);
  EXPECT_EQ(a.S->VerticalScrollBarVisibility(), ScrollBarVisibility::Visible);
  EXPECT_EQ(a.S->AutomationDaten().Rolle(), AutomationRolle::Bildlaufbereich);
  EXPECT_THROW(a.S->SetVerticalScrollBarVisibility(static_cast<ScrollBarVisibility>(4)),
               base::ArgumentFehler);
  // Die Breite ist aufs Sichtfeld begrenzt, die Höhe nicht.
  EXPECT_EQ(a.S->Extent(), (graphics::Size{200, 2000}));
  EXPECT_EQ(f->Endlage().Width, 200);
  EXPECT_EQ(a.S->Viewport(), (graphics::Size{200, 100}));
  EXPECT_EQ(a.S->HorizontaleLeiste(), nullptr);
  ASSERT_NE(a.Leiste(true), nullptr);
  // Die senkrechte Leiste liegt über dem Inhalt am rechten Rand, das Sichtfeld bleibt ganz.
  const graphics::Rect l = a.Leiste(true)->Endlage();
  EXPECT_EQ(l.X + l.Width, 200);
  EXPECT_EQ(l.Height, 100);
  EXPECT_FALSE(a.Rad(50, 50, 1, 0));
  EXPECT_EQ(a.S->Offset(), (graphics::Point{0, 0}));
  EXPECT_TRUE(a.Rad(50, 50, 0, -1));
  EXPECT_EQ(a.S->Offset(), (graphics::Point{0, 48}));
  EXPECT_EQ(f->Endlage().Y, -48);
  // Der Clip ist das Sichtfeld und wird für dieselbe Grösse nicht neu gesetzt.
  const auto clip = a.S->Clip();
  ASSERT_NE(clip, nullptr);
  a.S->ScrolleUm(0, 10);
  a.Layout();
  EXPECT_EQ(a.S->Clip(), clip);
  a.B = 150;
  a.Layout();
  EXPECT_NE(a.S->Clip(), clip);
}

TEST(ScrollViewer, Rad) {
  struct Fall {
    const char* Name;
    double RadX, RadY;
    ModifierKeys M;
    graphics::Point Start, Erwartet;
    bool Behandelt;
  };
  const Fall faelle[] = {
      {"eine Raste nach unten", 0, -1, ModifierKeys::None, {0, 0}, {0, 48}, true},
      {"zwei Rasten nach oben", 0, 2, ModifierKeys::None, {0, 200}, {0, 104}, true},
      {"oben am Rand", 0, 1, ModifierKeys::None, {0, 0}, {0, 0}, false},
      {"unten am Rand", 0, -1, ModifierKeys::None, {0, 900}, {0, 900}, false},
      {"fast unten", 0, -1, ModifierKeys::None, {0, 880}, {0, 900}, true},
      {"Shift waagrecht", 0, -1, ModifierKeys::Shift, {0, 0}, {48, 0}, true},
      {"Shift zurück", 0, 1, ModifierKeys::Shift, {100, 0}, {52, 0}, true},
      {"RadX ohne Shift", 1, 0, ModifierKeys::None, {0, 0}, {48, 0}, true},
      {"RadX mit Shift", 1, 0, ModifierKeys::Shift, {0, 0}, {48, 0}, true},
      {"RadX links am Rand", -1, 0, ModifierKeys::None, {0, 0}, {0, 0}, false},
      {"beide Achsen", 1, -1, ModifierKeys::None, {0, 0}, {48, 48}, true},
  };
  for (const Fall& f : faelle) {
    Aufbau a(NeuesFeld(1000, 1000));
    a.S->SetHorizontalScrollBarVisibility(ScrollBarVisibility::Auto);
    a.Layout();
    a.S->ScrolleZu(f.Start.X, f.Start.Y);
    a.Layout();
    ASSERT_EQ(a.S->Offset(), f.Start) << f.Name;
    EXPECT_EQ(a.Rad(50, 50, f.RadX, f.RadY, f.M), f.Behandelt) << f.Name;
    EXPECT_EQ(a.S->Offset(), f.Erwartet) << f.Name;
  }
}

TEST(ScrollViewer, RadAmRandGehtAnDenAeusserenBereich) {
  Verschachtelt v;
  const Ref<ScrollViewer>& innen = v.Innen;
  Aufbau a(v.Stapel);
  innen->ScrolleZu(0, 900);
  a.Layout();
  EXPECT_TRUE(a.Rad(50, 50, 0, -1));
  EXPECT_EQ(innen->Offset().Y, 900);
  EXPECT_EQ(a.S->Offset().Y, 48);
  // Zurück rollt wieder der innere, denn er kann.
  EXPECT_TRUE(a.Rad(50, 10, 0, 1));
  EXPECT_EQ(innen->Offset().Y, 852);
  EXPECT_EQ(a.S->Offset().Y, 48);
}

TEST(ScrollViewer, KlemmenUndScrollIntoView) {
  Aufbau a(NeuesFeld(1000, 1000));
  a.S->SetHorizontalScrollBarVisibility(ScrollBarVisibility::Visible);
  a.Layout();
  a.S->ScrolleZu(30, 40);
  struct Fall {
    double X, Y;
    graphics::Point Erwartet;
  };
  const Fall faelle[] = {
      {kNaN, 70, {30, 70}},
      {50, kNaN, {50, 40}},
      {-5, 1e9, {0, 900}},
      {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), {800, 0}},
      {kNaN, kNaN, {30, 40}},
  };
  for (const Fall& f : faelle) {
    a.S->ScrolleZu(30, 40);
    a.S->ScrolleZu(f.X, f.Y);
    EXPECT_EQ(a.S->Offset(), f.Erwartet) << f.X << ", " << f.Y;
  }
  // Grösser als das Sichtfeld: die obere und die linke Kante.
  a.S->ScrolleZu(0, 0);
  a.S->ScrollIntoView(300, 500, 400, 300);
  EXPECT_EQ(a.S->Offset(), (graphics::Point{300, 500}));
  // Kleiner: gerade so weit, dass es ganz sichtbar ist; schon sichtbar: nichts.
  a.S->ScrolleZu(0, 0);
  a.S->ScrollIntoView(250, 150, 20, 20);
  EXPECT_EQ(a.S->Offset(), (graphics::Point{70, 70}));
  a.S->ScrollIntoView(100, 100, 20, 20);
  EXPECT_EQ(a.S->Offset(), (graphics::Point{70, 70}));
}

TEST(ScrollViewer, InhaltswechselUndScrollChanged) {
  auto erstes = NeuesFeld(200, 1000);
  auto s = Neu<ScrollViewer>();
  struct Meldung {
    const ScrollChangedEventArgs* Objekt;
    double V, EH, VH, Dv, DEh, DVh;
  };
  std::vector<Meldung> meldungen;
  s->AddHandler(ScrollViewer::ScrollChangedEvent, [&](VelmorObject&, ScrollChangedEventArgs& e) {
    meldungen.push_back({&e, e.VerticalOffset, e.ExtentHeight, e.ViewportHeight, e.VerticalChange,
                         e.ExtentHeightChange, e.ViewportHeightChange});
  });
  ScrollBar::MeldeBildlaufleistenAn();
  s->SetContent(erstes);
  Testfenster fenster(s, 200, 100);
  const auto layout = [&] { LayoutManager::Aktualisiere(s.get(), 200, 100); };
  layout();
  ASSERT_EQ(meldungen.size(), 1u);
  EXPECT_EQ(meldungen[0].EH, 1000);
  EXPECT_EQ(meldungen[0].DEh, 1000);
  EXPECT_EQ(meldungen[0].DVh, 100);
  s->ScrolleZu(0, 300);
  layout();
  ASSERT_EQ(meldungen.size(), 2u);
  EXPECT_EQ(meldungen[1].V, 300);
  EXPECT_EQ(meldungen[1].Dv, 300);
  EXPECT_EQ(meldungen[1].DEh, 0);
  // Dasselbe Objekt bei jedem Auslösen.
  EXPECT_EQ(meldungen[1].Objekt, meldungen[0].Objekt);
  // Ein neues Anordnen ohne Änderung meldet nichts.
  s->InvalidateArrange();
  layout();
  EXPECT_EQ(meldungen.size(), 2u);
  // Neuer Inhalt: der Versatz ist wieder 0, die Ausdehnung neu.
  auto zweites = NeuesFeld(200, 600);
  s->SetContent(zweites);
  EXPECT_EQ(s->Offset(), (graphics::Point{0, 0}));
  EXPECT_EQ(s->GetVisualChild(0), zweites);
  EXPECT_EQ(s->GetVisualChild(s->KinderAnzahl() - 1), s->VertikaleLeiste());
  EXPECT_EQ(erstes->VisualParent(), nullptr);
  layout();
  ASSERT_EQ(meldungen.size(), 3u);
  EXPECT_EQ(meldungen[2].V, 0);
  EXPECT_EQ(meldungen[2].Dv, -300);
  EXPECT_EQ(meldungen[2].DEh, -400);
  // Ein gleich grosser Inhalt am Versatz 0 ändert keinen der sechs Werte.
  s->SetContent(NeuesFeld(200, 600));
  layout();
  EXPECT_EQ(meldungen.size(), 3u);
  s->SetContent(zweites);
  // Ein Handler, der scheitert, lässt das Objekt im Zwischenspeicher.
  s->AddHandler(ScrollViewer::ScrollChangedEvent, [](VelmorObject&, ScrollChangedEventArgs&) {
    throw base::UngueltigeOperationFehler("Test");
  });
  s->ScrolleZu(0, 100);
  EXPECT_ANY_THROW(layout());
  s->ScrolleZu(0, 200);
  EXPECT_ANY_THROW(layout());
  ASSERT_EQ(meldungen.size(), 5u);
  EXPECT_EQ(meldungen[4].Objekt, meldungen[0].Objekt);
}

TEST(ScrollViewer, WerteDerLeisten) {
  auto feld = NeuesFeld(500, 300);
  Aufbau a(feld);
  a.S->SetHorizontalScrollBarVisibility(ScrollBarVisibility::Auto);
  a.S->SetVerticalScrollBarVisibility(ScrollBarVisibility::Auto);
  a.Layout();
  ASSERT_NE(a.Leiste(true), nullptr);
  ASSERT_NE(a.Leiste(false), nullptr);
  ScrollBar& s = *a.Leiste(true);
  ScrollBar& w = *a.Leiste(false);
  EXPECT_EQ(s.Orientation(), Orientation::Vertical);
  EXPECT_EQ(w.Orientation(), Orientation::Horizontal);
  EXPECT_EQ(s.SmallChange(), 16);
  EXPECT_EQ(s.Maximum(), 200);
  EXPECT_EQ(w.Maximum(), 300);
  EXPECT_EQ(s.ViewportSize(), 100);
  EXPECT_EQ(w.ViewportSize(), 200);
  EXPECT_EQ(w.LargeChange(), 200);
  EXPECT_TRUE(s.IsEnabled());
  // Die Leisten teilen sich die Ecke nicht.
  EXPECT_EQ(s.Endlage().Height + w.Endlage().Height, 100);
  EXPECT_EQ(w.Endlage().Width + s.Endlage().Width, 200);
  a.S->ScrolleZu(120, 80);
  a.Layout();
  EXPECT_EQ(s.Value(), 80);
  EXPECT_EQ(w.Value(), 120);
  // Der Benutzer bewegt die Leiste: der Bereich rollt auf ihrer Achse.
  s.SetValue(150);
  EXPECT_EQ(a.S->Offset(), (graphics::Point{120, 150}));
  // Passt der Inhalt, klappen die Leisten zusammen und bleiben.
  feld->Wunsch = graphics::Size{100, 50};
  feld->InvalidateMeasure();
  a.Layout();
  EXPECT_EQ(a.S->Offset(), (graphics::Point{0, 0}));
  EXPECT_EQ(s.Visibility(), Visibility::Collapsed);
  EXPECT_EQ(w.Visibility(), Visibility::Collapsed);
  EXPECT_EQ(a.S->KinderAnzahl(), 3);
  // Immer sichtbar, aber nichts zu rollen: gesperrt.
  a.S->SetVerticalScrollBarVisibility(ScrollBarVisibility::Visible);
  a.Layout();
  EXPECT_EQ(a.Leiste(true), &s);
  EXPECT_EQ(s.Visibility(), Visibility::Visible);
  EXPECT_EQ(s.Maximum(), 0);
  EXPECT_FALSE(s.IsEnabled());
}

// Ein Bereich der Höhe 100 mit einem Abstand von 300 über dem Inhalt.
Ref<ScrollViewer> Stufe(const Ref<UIElement>& inhalt) {
  auto stapel = Neu<StackPanel>();
  stapel->Children().Add(NeuesFeld(200, 300));
  stapel->Children().Add(inhalt);
  auto s = Neu<ScrollViewer>();
  s->SetHeight(100);
  s->SetContent(stapel);
  return s;
}

TEST(ScrollViewer, SichtbarmachenDurchDreiBereiche) {
  auto ziel = NeuesFeld(50, 20);
  auto innen = Stufe(ziel);
  auto mitte = Stufe(innen);
  auto stapel = Neu<StackPanel>();
  stapel->Children().Add(NeuesFeld(200, 300));
  stapel->Children().Add(mitte);
  Aufbau a(stapel);
  ziel->BringIntoView();
  // Innen zuerst: das Ziel endet unten im inneren Sichtfeld (y 80), der mittlere zeigt den
  // inneren Bereich ab dort, der äussere ebenso.
  EXPECT_EQ(innen->Offset().Y, 220);
  EXPECT_EQ(mitte->Offset().Y, 300);
  EXPECT_EQ(a.S->Offset().Y, 300);
  a.Layout();
  const graphics::Rect imFenster = Visual::Transformiere(ziel->LokalZuWurzel(), graphics::Rect{0, 0, 50, 20});
  EXPECT_EQ(imFenster.Y, 80);
  // Ein Element ausserhalb des Inhalts bittet vergebens.
  EXPECT_EQ(a.S->Offset().Y, 300);
  auto fremd = NeuesFeld(10, 10);
  a.S->RaiseEvent(std::make_unique<RequestBringIntoViewEventArgs>(FrameworkElement::RequestBringIntoViewEvent,
                                                                  fremd, graphics::Rect{0, 0, 10, 10})
                      .get());
  EXPECT_EQ(a.S->Offset().Y, 300);
  // Nicht endliche Rechtecke werden übergangen.
  ziel->BringIntoView(0, 0, 10, 10);
  innen->ScrolleZu(0, 0);
  ziel->BringIntoView(0, std::numeric_limits<double>::infinity(), 10, 10);
  EXPECT_EQ(innen->Offset().Y, 0);
}

TEST(ScrollViewer, WeiterleitungEndetNach24Stufen) {
  auto ziel = NeuesFeld(50, 20);
  std::vector<Ref<ScrollViewer>> stufen;
  Ref<UIElement> inhalt = ziel;
  for (int i = 0; i < 27; ++i) {
    stufen.push_back(Stufe(inhalt));
    inhalt = stufen.back();
  }
  Aufbau a(inhalt, 200, 100);
  ziel->BringIntoView();
  // Der innerste und 24 weitergeleitete rollen, die beiden äussersten nicht.
  for (int i = 0; i < 25; ++i)
    EXPECT_GT(stufen[static_cast<std::size_t>(i)]->Offset().Y, 0) << i;
  EXPECT_EQ(stufen[25]->Offset().Y, 0);
  EXPECT_EQ(stufen[26]->Offset().Y, 0);
}

TEST(ScrollViewer, SelbstRollendeListeEinerMillionZeilen) {
  auto liste = Neu<Zeilenliste>();
  liste->Hoehen.SetGrundhoehe(20);
  liste->Hoehen.SetAnzahl(1000000);
  // Jede siebte Zeile ist doppelt so hoch; die Liste misst, was sie zeigt.
  liste->Hoehe = [](std::int32_t zeile) { return zeile % 7 == 3 ? 40.0 : 20.0; };
  Aufbau a(liste, 200, 400);
  a.S->SetVerticalScrollBarVisibility(ScrollBarVisibility::Auto);
  a.Layout();
  EXPECT_EQ(liste->Endlage(), (graphics::Rect{0, 0, 200, 400}));
  EXPECT_EQ(liste->Erste, 0);
  const std::int32_t messungen = liste->Messungen;
  const double ausdehnung = a.S->Extent().Height;
  EXPECT_GT(ausdehnung, 20e6);
  // Das Rad schreibt den Versatz der Liste; sie ordnet nur neu.
  EXPECT_TRUE(a.Rad(50, 50, 0, -1));
  EXPECT_EQ(a.S->Offset().Y, 48);
  EXPECT_EQ(liste->Erste, 2);
  EXPECT_EQ(liste->Zeilen()[0]->Endlage().Y, 40 - 48);
  // Weit nach unten, geklemmt an die Ausdehnung.
  a.S->ScrolleZu(kNaN, 1e12);
  a.Layout();
  const double ende = a.S->Extent().Height - 400;
  EXPECT_EQ(a.S->Offset().Y, ende);
  EXPECT_EQ(liste->Erste, liste->Hoehen.IndexBei(ende));
  EXPECT_GT(liste->Erste, 999970);
  EXPECT_EQ(liste->Messungen, messungen);
  ASSERT_NE(a.Leiste(true), nullptr);
  EXPECT_EQ(a.Leiste(true)->Maximum(), ende);
  // Die Zeilen jeder Stelle liegen dicht an ihren Oberkanten aus dem Index.
  for (std::int32_t k = 1; k < liste->Gezeigt; ++k) {
    const graphics::Rect vor = liste->Zeilen()[static_cast<std::size_t>(k - 1)]->Endlage();
    EXPECT_EQ(vor.Y + vor.Height, liste->Zeilen()[static_cast<std::size_t>(k)]->Endlage().Y);
  }
  // Eine halb sichtbare Zeile oben bittet um Sicht: der Versatz des letzten Anordnens zählt mit.
  a.S->ScrolleZu(kNaN, 5010);
  a.Layout();
  const double oben = liste->Zeilen()[0]->Endlage().Y;
  ASSERT_LT(oben, 0);
  liste->Zeilen()[0]->BringIntoView();
  EXPECT_EQ(a.S->Offset().Y, 5010 + oben);
  // Ein Versatz, der schon passt, wird beim Anordnen nicht noch einmal geschrieben.
  const std::int32_t geschrieben = liste->Versatzschreiben;
  a.S->InvalidateArrange();
  a.Layout();
  EXPECT_EQ(liste->Versatzschreiben, geschrieben);
}

TEST(ScrollViewer, PeerAusDemHakenSonstDerElementpeer) {
  auto ohne = Neu<ScrollViewer>();
  const Ref<AutomationPeer> basis = UIElementAutomationPeer::CreatePeerForElement(ohne.get());
  ASSERT_NE(basis, nullptr);
  EXPECT_EQ(&basis->TypVon(), &UIElementAutomationPeer::KlassenTyp());
  std::int32_t gebaut = 0;
  ScrollViewer::PeerHaken() = [&](ScrollViewer& s) {
    ++gebaut;
    UIElementAutomationPeer::KlassenTyp().StelleInitialisiert();
    return Ref<AutomationPeer>(std::make_shared<UIElementAutomationPeer>(&s));
  };
  auto mit = Neu<ScrollViewer>();
  EXPECT_NE(UIElementAutomationPeer::CreatePeerForElement(mit.get()), nullptr);
  EXPECT_EQ(gebaut, 1);
  ScrollViewer::PeerHaken() = nullptr;
}

}  // namespace
}  // namespace velmor::ui::test

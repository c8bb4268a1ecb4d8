// Track und Teilstriche: Lagen und beide Umrechnungen als eine Tabelle (Richtungen, umgekehrt,
// NaN- und gegebene Sichtgrösse, ein Track unter 8, leerer Bereich), das Tauschen der Teile mit
// dem Griff zuletzt, nur Anordnen bei Value; die Zahl der Striche an der Grenze, ihr Bild und der
// Treffertest, der durch sie hindurchgeht.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "ui/controls/basic/TickBar.h"
#include "ui/controls/basic/Track.h"
#include "ui/controls/basic/tests/Baukasten.h"

namespace velmor::ui::test {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Aufbau {
  Ref<Track> T = Neu<Track>();
  Ref<Thumb> G = Neu<Thumb>();
  Ref<RepeatButton> Zurueck = Neu<RepeatButton>();
  Ref<RepeatButton> Vor = Neu<RepeatButton>();
  Aufbau() {
    G->SetWidth(12);
    G->SetHeight(12);
    T->SetThumb(G);
    T->SetDecreaseRepeatButton(Zurueck);
    T->SetIncreaseRepeatButton(Vor);
  }
  void Layout(double b, double h) {
    T->Measure(b, h);
    T->Arrange(0, 0, b, h);
  }
};

// Was der Track dem Teil gab (ein fest 12 grosser Griff sitzt darin selbst noch zentriert).
double Laenge(const UIElement& e, bool senkrecht) {
  return senkrecht ? e.Endlage().Height : e.Endlage().Width;
}
double Versatz(const UIElement& e, bool senkrecht) {
  return senkrecht ? e.Endlage().Y : e.Endlage().X;
}

TEST(Track, LagenUndUmrechnungen) {
  struct Fall {
    const char* name;
    bool senkrecht, umgekehrt;
    double min, max, value, sicht, laenge;
    // Erwartet: Lage und Länge des Griffs, Längen vor und nach ihm (Zurück und Vor).
    double griffAb, griff, zurueck, vor;
    // WertBei am Anfang und weit hinter dem Ende, WertFuerVerschiebung von 10.
    double amAnfang, hinterDemEnde, fuerZehn;
  };
  const std::vector<Fall> faelle = {
      {"waagrecht Mitte", false, false, 0, 10, 5, kNaN, 200, 94, 12, 94, 94, 0, 10, 10.0 * 10 / 188},
      {"Bildlauf 900", true, false, 0, 900, 0, 100, 100, 0, 10, 0, 90, 0, 900, 10.0 * 900 / 90},
      {"Bildlauf 10000 auf 8", true, false, 0, 10000, 0, 100, 100, 0, 8, 0, 92, 0, 10000, 10.0 * 10000 / 92},
      {"Standardleiste", true, false, 0, 1, 0, 0, 100, 0, 8, 0, 92, 0, 1, 10.0 / 92},
      {"umgekehrt am Minimum", false, true, 0, 10, 0, kNaN, 200, 188, 12, 0, 188, 10, 0, -10.0 * 10 / 188},
      {"Wert hinter Maximum", true, false, 0, 10, 20, kNaN, 100, 88, 12, 88, 0, 0, 10, 10.0 * 10 / 88},
      {"kürzer als 8", false, false, 0, 10, 5, kNaN, 5, 0, 5, 0, 0, 0, 0, 0},
      {"leerer Bereich", false, false, 5, 5, 5, kNaN, 200, 0, 12, 0, 188, 5, 5, 0},
      {"leerer Bereich mit Sicht", true, false, 3, 3, 3, 0, 100, 0, 100, 0, 0, 3, 3, 0},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Aufbau a;
    a.T->SetOrientation(f.senkrecht ? Orientation::Vertical : Orientation::Horizontal);
    a.T->SetIsDirectionReversed(f.umgekehrt);
    a.T->SetMaximum(f.max);
    a.T->SetMinimum(f.min);
    a.T->SetValue(f.value);
    a.T->SetViewportSize(f.sicht);
    const double b = f.senkrecht ? 20 : f.laenge, h = f.senkrecht ? f.laenge : 20;
    a.Layout(b, h);
    // Entlang der Achse verlangt der Track nichts.
    EXPECT_EQ(f.senkrecht ? a.T->Bedarf().Height : a.T->Bedarf().Width, 0);
    EXPECT_DOUBLE_EQ(Versatz(*a.G, f.senkrecht), f.griffAb);
    EXPECT_DOUBLE_EQ(Laenge(*a.G, f.senkrecht), f.griff);
    EXPECT_DOUBLE_EQ(Laenge(*a.Zurueck, f.senkrecht), f.zurueck);
    EXPECT_DOUBLE_EQ(Laenge(*a.Vor, f.senkrecht), f.vor);
    EXPECT_DOUBLE_EQ(a.T->WertBei(0, 0), f.amAnfang);
    EXPECT_DOUBLE_EQ(a.T->WertBei(1e6, 1e6), f.hinterDemEnde);
    EXPECT_DOUBLE_EQ(a.T->WertFuerVerschiebung(10, 10), f.fuerZehn);
    EXPECT_EQ(a.T->WertFuerVerschiebung(kNaN, kNaN), 0);
    EXPECT_FALSE(std::isnan(a.T->WertBei(kNaN, kNaN)));
  }
}

TEST(Track, TauschenHaeltDenGriffZuletzt) {
  Aufbau a;
  ASSERT_EQ(a.T->KinderAnzahl(), 3);
  EXPECT_EQ(a.T->GetVisualChild(2), a.G);
  auto neu = Neu<RepeatButton>();
  a.T->SetDecreaseRepeatButton(neu);
  EXPECT_EQ(a.T->KinderAnzahl(), 3);
  EXPECT_EQ(a.T->GetVisualChild(2), a.G);
  EXPECT_EQ(a.Zurueck->VisualParent(), nullptr);
  a.T->SetDecreaseRepeatButton(neu);  // derselbe: nichts
  a.T->SetIncreaseRepeatButton(nullptr);
  EXPECT_EQ(a.T->KinderAnzahl(), 2);
  EXPECT_EQ(a.T->GetVisualChild(1), a.G);
  std::string fehler;
  std::thread([&] {
    try {
      a.T->SetThumb(nullptr);
    } catch (const std::exception& e) {
      fehler = e.what();
    }
  }).join();
  EXPECT_NE(fehler.find("darf es nicht ändern"), std::string::npos) << fehler;
  EXPECT_EQ(a.T->Thumb(), a.G);
}

TEST(Track, ValueOrdnetNurNeuAn) {
  Aufbau a;
  a.T->SetMaximum(10);
  a.Layout(20, 100);
  a.T->SetValue(5);
  EXPECT_FALSE(a.T->MessungUngueltig());
  EXPECT_TRUE(a.T->AnordnungUngueltig());
  a.T->SetOrientation(Orientation::Horizontal);
  EXPECT_TRUE(a.T->MessungUngueltig());
  EXPECT_THROW(a.T->SetViewportSize(-1), base::ArgumentFehler);
  EXPECT_THROW(a.T->SetValue(kNaN), base::ArgumentFehler);
}

TEST(TickBar, StrichzahlAnDerGrenze) {
  struct Fall {
    double min, max, frequenz;
    std::int32_t striche;
  };
  const std::vector<Fall> faelle = {
      {0, 1, 0.1, 11},       // die Toleranz hält den letzten
      {0, 1000, 0.5, 0},     // 2001 wären nötig
      {0, 999, 1, 1000},     // genau an der Grenze
      {0, 1000, 1, 0},       // einer zu viel
      {0, 10, 3, 4},         // 0, 3, 6, 9
      {0, 10, 0, 0},         // keine Frequenz
      {5, 5, 1, 0},          // kein Bereich
      {0, 1e300, 1e-300, 0}  // der Quotient passt in keine ganze Zahl
  };
  for (const auto& f : faelle) {
    auto t = Neu<TickBar>();
    t->SetMaximum(f.max);
    t->SetMinimum(f.min);
    t->SetTickFrequency(f.frequenz);
    EXPECT_EQ(t->Strichzahl(), f.striche) << f.min << ".." << f.max << " / " << f.frequenz;
  }
}

// Die Spalten einer Zeile, die nicht weiss sind, zu Gruppen zusammengefasst: deren Mitten.
std::vector<double> Striche(const Testfenster& f, std::int32_t y, std::int32_t breite) {
  std::vector<double> mitten;
  std::int32_t anfang = -1;
  for (std::int32_t x = 0; x <= breite; ++x) {
    const bool dunkel = x < breite && f.Pixel(x, y) != Testfenster::kWeiss;
    if (dunkel && anfang < 0)
      anfang = x;
    if (!dunkel && anfang >= 0) {
      mitten.push_back((anfang + x) / 2.0);
      anfang = -1;
    }
  }
  return mitten;
}

TEST(TickBar, BildUndTreffer) {
  Baukasten b(240, 40);
  auto unten = b.Lege(Neu<FrameworkElement>(), 0, 0, 240, 40);
  auto t = b.Lege(Neu<TickBar>(), 10, 10, 212, 4);
  t->SetMaximum(10);
  t->SetTickFrequency(2);
  t->SetReservedSpace(12);
  t->SetFill(std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(255, 0, 0, 0)));
  b.Layout();
  b.Fenster->Bild();
  // Sechs Striche von 6 bis 206 innerhalb des Balkens, je einer um 40 weiter.
  EXPECT_EQ(Striche(*b.Fenster, 12, 240), (std::vector<double>{16, 56, 96, 136, 176, 216}));
  t->SetIsDirectionReversed(true);
  t->SetMaximum(9);
  b.Fenster->Bild();
  // Umgekehrt und 0 … 9: fünf Striche, der erste (Minimum) rechts.
  const auto umgekehrt = Striche(*b.Fenster, 12, 240);
  ASSERT_EQ(umgekehrt.size(), 5u);
  EXPECT_EQ(umgekehrt.back(), 216);

  Ref<VelmorObject> quelle;
  b.Wurzel->AddHandler(
      UIElement::PointerPressedEvent,
      RoutedEventHandler<PointerEventArgs>([&](VelmorObject&, PointerEventArgs& e) { quelle = e.Source; }),
      true);
  b.Drueck(16, 12);
  EXPECT_EQ(quelle, unten);
}

}  // namespace
}  // namespace velmor::ui::test

namespace velmor::ui::test {
namespace {

TEST(Track, WurzelverschiebungUnterSkalierung) {
  Baukasten b(600, 200);
  auto huelle = b.Lege(Neu<Canvas>(), 0, 0, 300, 100);
  Aufbau a;
  a.T->SetOrientation(Orientation::Horizontal);
  a.T->SetMaximum(10);
  a.T->SetWidth(200);
  a.T->SetHeight(20);
  huelle->FuegeHinzu(a.T);
  b.Layout();
  const double ohne = a.T->WertFuerVerschiebung(10, 0);
  EXPECT_DOUBLE_EQ(a.T->WertFuerWurzelverschiebung(10, 0), ohne);
  huelle->SetRenderTransform(graphics::Matrix::CreateScale(2, 2) * graphics::Matrix::CreateTranslation(7, 3));
  b.Layout();
  // 20 Einheiten der Wurzel sind 10 im Track.
  EXPECT_DOUBLE_EQ(a.T->WertFuerWurzelverschiebung(20, 0), ohne);
  huelle->SetRenderTransform(graphics::Matrix::CreateScale(0, 0));
  b.Layout();
  EXPECT_DOUBLE_EQ(a.T->WertFuerWurzelverschiebung(10, 0), ohne);
}

}  // namespace
}  // namespace velmor::ui::test

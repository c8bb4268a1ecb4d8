// Das virtualisierende Stapelpanel in einem Bildlaufbereich: die Fenster der verwirklichten Zeilen
// als Tafel, die ruhige erste Zeile und das gehaltene Ende, während Höhen bekannt werden,
// BringIndexIntoView während und nach dem Messen, die Grenze des Vorrats, eigene Container, ein
// doppelt gelistetes Element, eine geschrumpfte Liste, und Goldbilder einer gerollten Textliste.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "ui/controls/items/VirtualizingStackPanel.h"
#include "ui/controls/items/tests/Elementproben.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/controls/text/tests/Schriften.h"
#include "ui/core/Border.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/core/tests/Fehlersenke.h"
#include "ui/core/tests/Goldbild.h"
#include "ui/core/tests/Testfenster.h"

namespace velmor::ui::test {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Ein ItemsControl mit Bildlaufbereich und virtualisierendem Panel; die Höhe jeder Zeile setzt der
// Haken beim Vorbereiten aus hoehe(Wert).
struct Liste {
  Ref<Zaehlsteuerung> Ic = Neu<Zaehlsteuerung>();
  Ref<ObservableCollection> Quelle;
  Ref<ScrollViewer> Bereich;
  std::function<double(std::int32_t)> Hoehe = [](std::int32_t) { return 20.0; };
  double Breite = 200, Sicht = 200;

  explicit Liste(std::int32_t n, double zeilenhoehe = kNaN, std::int32_t puffer = 2) {
    Textanzeige::TrageEin();
    Quelle = Neu<ObservableCollection>(Zahlen(n));
    Ic->SetTemplate(ControlTemplate::Fuer<ItemsControl>(
        [this](ItemsControl&, VorlagenKontext& k) -> Ref<FrameworkElement> {
          Bereich = Neu<ScrollViewer>();
          Bereich->SetContent(ItemsControl::ElementPanel(&k));
          return Bereich;
        }));
    Ic->SetItemsPanel(std::make_shared<ItemsPanelTemplate>([zeilenhoehe, puffer]() -> Ref<Panel> {
      auto p = Neu<VirtualizingStackPanel>();
      p->SetZeilenhoehe(zeilenhoehe);
      p->SetPuffer(puffer);
      return p;
    }));
    Ic->BeimBereiten = [this](UIElement& c, const ObjektRef& e) {
      if (WertVon(e) >= 0)
        static_cast<FrameworkElement&>(c).SetHeight(Hoehe(WertVon(e)));
    };
    Ic->SetItemsSource(Quelle);
    Lege();
  }
  void Lege() { LayoutManager::Aktualisiere(Ic.get(), Breite, Sicht); }
  // Kinder eines einfachen Hosts nach einem Wechsel des Panels.
  std::int32_t Gezeigt() const { return Ic->Host()->Children().Count(); }
  VirtualizingStackPanel& P() const { return static_cast<VirtualizingStackPanel&>(*Ic->Host()); }
  std::pair<std::int32_t, std::int32_t> Fenster() const {
    const auto& a = P().Aktiv();
    return a.empty() ? std::pair{0, 0} : std::pair{a.front().Index, a.back().Index + 1};
  }
  void Rolle(double y) {
    P().SetOffset({0, y});
    Lege();
  }
  // Die Oberkante der Zeile im Sichtfeld, NaN, wenn sie nicht verwirklicht ist.
  double Lage(std::int32_t index) const {
    Ref<UIElement> c = P().ContainerFuerIndex(index);
    return c ? c->Lage().Y : kNaN;
  }
  // Jeder aktive Container zeigt das Element seines Index, die Kinder sind Aktive und Vorrat.
  void PruefeStand() const {
    for (const auto& e : P().Aktiv()) {
      EXPECT_TRUE(GleicheObjekte(ItemsControl::ElementDesContainers(*e.Container), Ic->LiesElement(e.Index)))
          << Druckform(e);
      EXPECT_EQ(e.Container->Visibility(), Visibility::Visible);
    }
    EXPECT_EQ(P().Children().Count(), static_cast<std::int32_t>(P().Aktiv().size() + P().VorratAnzahl()));
  }
};

TEST(VirtualizingStackPanel, FensterDerVerwirklichtenZeilen) {
  struct Fall {
    const char* name;
    std::int32_t anzahl;
    double zeilenhoehe;
    std::int32_t puffer;
    double sicht;
    double versatz;
    std::pair<std::int32_t, std::int32_t> fenster;
  };
  const double unendlich = std::numeric_limits<double>::infinity();
  const std::vector<Fall> faelle = {
      {"Anfang", 100000, kNaN, 2, 200, 0, {0, 13}},
      {"Anfang fest", 100000, 20, 2, 200, 0, {0, 13}},
      {"ohne Puffer", 100000, 20, 0, 200, 0, {0, 11}},
      {"Mitte", 100000, 20, 2, 200, 1000, {48, 63}},
      {"Ende", 100000, 20, 2, 200, 1e9, {99988, 100000}},
      {"kurze Liste", 3, kNaN, 2, 200, 0, {0, 3}},
      {"leer", 0, kNaN, 2, 200, 0, {0, 0}},
      {"unendlich hoch", 100000, 20, 0, unendlich, 0, {0, 1000}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Liste l(f.anzahl, f.zeilenhoehe, f.puffer);
    if (std::isinf(f.sicht)) {
      // Ohne Bildlaufbereich misst das Panel unbegrenzt: das Sichtfeld sind 1000 Zeilen.
      auto& p = l.P();
      p.Measure(200, f.sicht);
      EXPECT_DOUBLE_EQ(p.Sicht(), 1000 * 20);
    } else {
      l.Sicht = f.sicht;
      l.Rolle(f.versatz);
    }
    EXPECT_EQ(l.Fenster(), f.fenster);
    EXPECT_EQ(static_cast<std::int32_t>(l.P().Aktiv().size()), f.fenster.second - f.fenster.first);
    l.PruefeStand();
  }
  // Was die Eigenschaften abweisen.
  auto p = Neu<VirtualizingStackPanel>();
  for (const double h : {0.0, -1.0, std::numeric_limits<double>::infinity()})
    EXPECT_THROW(p->SetZeilenhoehe(h), base::ArgumentFehler) << h;
  EXPECT_THROW(p->SetPuffer(1001), base::ArgumentFehler);
  EXPECT_THROW(p->SetPuffer(-1), base::ArgumentFehler);
  p->SetPuffer(1000);
  EXPECT_EQ(p->WirksameZeilenhoehe(), 0);
}

TEST(VirtualizingStackPanel, ErsteZeileBleibtRuhigUndDasEndeGehalten) {
  Liste l(10000);
  l.Hoehe = [](std::int32_t i) { return 20.0 + (i % 7) * 6; };
  l.Quelle->Set(0, Z(0));  // neue Höhen: alles neu gemessen
  l.Lege();
  // Jeder Sprung misst neue Zeilen und ändert die Schätzung der übrigen; die Zeile, die vor dem
  // Messen oben stand, bleibt an ihrem Platz auf dem Schirm.
  for (const double y : {30000.0, 45000.0, 12000.0, 80000.0}) {
    SCOPED_TRACE(y);
    l.P().SetOffset({0, y});
    const std::int32_t u = l.P().Zeilen().IndexBei(l.P().Offset().Y);
    const double erwartet = l.P().Zeilen().Oben(u) - l.P().Offset().Y;
    l.Lege();
    EXPECT_NEAR(l.Lage(u), erwartet, 0.5 + 1e-9);  // das Anordnen rundet auf ganze Pixel
    l.PruefeStand();
  }

  // Am Ende bleibt die Sicht am Ende, auch wenn die Höhen sich ändern.
  l.Rolle(1e12);
  const auto ende = [&] {
    Ref<UIElement> c = l.P().ContainerFuerIndex(9999);
    return c ? c->Lage().Y + c->Lage().Height : kNaN;
  };
  EXPECT_DOUBLE_EQ(ende(), l.Sicht);
  l.Hoehe = [](std::int32_t i) { return 12.0 + (i % 3) * 20; };
  l.Quelle->Set(0, Z(0));
  l.Lege();
  EXPECT_DOUBLE_EQ(ende(), l.Sicht);
  EXPECT_DOUBLE_EQ(l.P().Offset().Y, l.P().Gesamthoehe() - l.Sicht);
}

TEST(VirtualizingStackPanel, BringIndexIntoViewVorUndNachDemMessen) {
  for (const double fest : {kNaN, 20.0}) {
    SCOPED_TRACE(fest);
    Liste l(100000, fest);
    if (std::isnan(fest))
      l.Hoehe = [](std::int32_t i) { return 16.0 + (i % 4) * 8; };
    l.Quelle->Set(0, Z(0));
    l.Lege();
    l.Ic->BringIndexIntoView(70000);
    l.Lege();
    const double y = l.Lage(70000);
    ASSERT_FALSE(std::isnan(y));
    EXPECT_GE(y, 0);
    EXPECT_LE(y + l.P().Zeilen().Hoehe(70000), l.Sicht + 1e-6);
    EXPECT_EQ(l.P().ZielIndex(), -1);
    // Zurück nach oben; ausserhalb der Liste nichts.
    l.Ic->BringIndexIntoView(100000);
    l.Ic->BringIndexIntoView(3);
    l.Lege();
    EXPECT_DOUBLE_EQ(l.Lage(3), 0);
    EXPECT_DOUBLE_EQ(l.Ic->ZeilenHoehe(3), l.P().WirksameZeilenhoehe());
  }
  // Während des Messens tut es nichts.
  Liste l(1000);
  l.Ic->BeimBereiten = [&](UIElement&, const ObjektRef& e) {
    if (WertVon(e) == 1)
      l.P().BringIndexIntoView(900);
  };
  l.Quelle->Set(1, Z(1));
  l.Lege();
  EXPECT_EQ(l.P().ZielIndex(), -1);
  EXPECT_DOUBLE_EQ(l.P().Offset().Y, 0);
}

TEST(VirtualizingStackPanel, VorratEigeneContainerUndDoppelte) {
  Fehlersenke senke;
  Liste l(5000);
  for (std::int32_t i = 0; i < 40; ++i) {
    l.Rolle(i * 97.0 * 13);
    l.PruefeStand();
    EXPECT_LE(l.P().VorratAnzahl(), 2u * 2 + 4);
  }
  const std::int32_t bereitet = l.Ic->Bereitet;
  EXPECT_LT(l.Ic->Geraeumt, bereitet);

  // Elemente, die ihr eigener Container sind, verlassen beim Wegrollen die Kinder; ein doppelt
  // gelistetes bekommt an der zweiten Stelle einen erzeugten Container.
  Liste e(0);
  auto rahmen = Neu<Border>();
  rahmen->SetHeight(20);
  e.Quelle->Add(rahmen);
  e.Quelle->Add(rahmen);
  for (auto& z : Zahlen(100))
    e.Quelle->Add(z);
  e.Lege();
  EXPECT_EQ(e.P().ContainerFuerIndex(0), rahmen);
  Ref<UIElement> zweiter = e.P().ContainerFuerIndex(1);
  ASSERT_TRUE(zweiter);
  EXPECT_NE(zweiter, rahmen);
  EXPECT_EQ(e.P().IndexVonContainer(rahmen.get()), 0);
  e.Rolle(1000);
  EXPECT_EQ(rahmen->VisualParent(), nullptr);
  EXPECT_EQ(e.P().IndexVonContainer(rahmen.get()), -1);
  e.PruefeStand();
  e.Rolle(0);
  EXPECT_EQ(e.P().ContainerFuerIndex(0), rahmen);
  e.PruefeStand();

  // Eine geschrumpfte Liste gibt die Container hinter dem Ende beim nächsten Messen zurück.
  while (e.Quelle->Count() > 4)
    e.Quelle->RemoveAt(e.Quelle->Count() - 1);
  e.Lege();
  EXPECT_EQ(e.Fenster(), (std::pair{0, 4}));
  e.PruefeStand();
  // Ein neues Panel: der alte Host vergisst alles.
  auto alt = std::static_pointer_cast<VirtualizingStackPanel>(e.Ic->Host());
  e.Ic->SetItemsPanel(nullptr);
  e.Lege();
  EXPECT_TRUE(alt->Aktiv().empty());
  EXPECT_EQ(alt->VorratAnzahl(), 0u);
  EXPECT_EQ(alt->Children().Count(), 0);
  EXPECT_EQ(e.Gezeigt(), 4);
}

TEST(VirtualizingStackPanel, ResetMisstZeileNullNeu) {
  Liste l(100);
  EXPECT_DOUBLE_EQ(l.P().WirksameZeilenhoehe(), 20);
  l.Hoehe = [](std::int32_t) { return 35.0; };
  l.Quelle->Clear();
  for (auto& z : Zahlen(100))
    l.Quelle->Add(z);
  l.Ic->AlleNeu();
  l.Lege();
  EXPECT_DOUBLE_EQ(l.P().WirksameZeilenhoehe(), 35);
  EXPECT_DOUBLE_EQ(l.P().Gesamthoehe(), 3500);
  EXPECT_EQ(l.Fenster(), (std::pair{0, 8}));
}

TEST(VirtualizingStackPanel, GoldbildEinerGerolltenTextliste) {
  Textanzeige::TrageEin();
  auto ic = Neu<ItemsControl>();
  TextElement::SetSchriftbibliothek(*ic, Testbibliothek());
  TextElement::SetFontFamily(*ic, "DejaVu Sans");
  TextElement::SetFontSize(*ic, 13);
  Ref<ScrollViewer> bereich;
  ic->SetTemplate(
      ControlTemplate::Fuer<ItemsControl>([&](ItemsControl&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        bereich = Neu<ScrollViewer>();
        bereich->SetContent(ItemsControl::ElementPanel(&k));
        return bereich;
      }));
  ic->SetItemsPanel(
      std::make_shared<ItemsPanelTemplate>([]() -> Ref<Panel> { return Neu<VirtualizingStackPanel>(); }));
  auto liste = Neu<ObservableCollection>();
  for (std::int32_t i = 0; i < 1000; ++i)
    liste->Add(Neu<Zeichenkette>("Zeile " + std::to_string(i) + (i % 3 == 0 ? " – Größe" : "")));
  ic->SetItemsSource(liste);
  Testfenster fenster(ic, 160, 120);
  LayoutManager::Aktualisiere(ic.get(), 160, 120);
  bereich->ScrolleZu(0, 37);
  LayoutManager::Aktualisiere(ic.get(), 160, 120);
  fenster.Bild();
  VergleicheMitGold("liste_gerollt", fenster);
  liste->Move(3, 0);
  liste->Set(4, Neu<Zeichenkette>("ersetzt"));
  LayoutManager::Aktualisiere(ic.get(), 160, 120);
  fenster.Bild();
  VergleicheMitGold("liste_geaendert", fenster);
}

}  // namespace
}  // namespace velmor::ui::test

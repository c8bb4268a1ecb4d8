// Der ItemsRepeater im Bildlaufbereich: die Fenster der verwirklichten Elemente als Tafel (auch
// waagrecht und unbegrenzt), ein geteiltes Layout, das beide Repeater neu aufsetzt und keinen hält,
// Elemente als eigene Elemente ohne Vorrat, die Reihenfolge der Ereignisse, BringIndexIntoView, das
// gehaltene Ende und ein werfendes Layout, das nichts zurücklässt.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/controls/items/ItemsRepeater.h"
#include "ui/controls/items/tests/Elementproben.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/core/Border.h"
#include "ui/core/ContentPresenter.h"
#include "ui/core/tests/Fehlersenke.h"
#include "ui/layout/ScrollViewer.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui::test {
namespace {

constexpr double kUnendlich = std::numeric_limits<double>::infinity();

// Jedes Element ein Rahmen; Höhe (oder Breite) je Index aus groesse.
struct Repeater {
  Ref<ItemsRepeater> R = Neu<ItemsRepeater>();
  Ref<ScrollViewer> Bereich = Neu<ScrollViewer>();
  Ref<ObservableCollection> Quelle;
  std::function<double(std::int32_t)> Groesse = [](std::int32_t) { return 30.0; };
  double Breite = 200, Hoehe = 300;
  base::Abonnement abo;

  explicit Repeater(std::int32_t n, Ref<VirtualizingLayout> layout = nullptr) {
    Textanzeige::TrageEin();
    Quelle = Neu<ObservableCollection>(Zahlen(n));
    R->SetItemTemplate(
        std::make_shared<DataTemplate>([](const ObjektRef&) -> Ref<UIElement> { return Neu<Border>(); }));
    if (layout)
      R->SetLayout(layout);
    abo = R->ElementPrepared().Abonniere(
        [this](ItemsRepeater& r, const ItemsRepeaterElementPreparedEventArgs& a) {
          auto& f = static_cast<FrameworkElement&>(*a.Element);
          if (r.WirksamesLayout().IstWaagrecht())
            f.SetWidth(Groesse(a.Index));
          else
            f.SetHeight(Groesse(a.Index));
        });
    R->SetItemsSource(Quelle);
    Bereich->SetContent(R);
    Lege();
  }
  void Lege() { LayoutManager::Aktualisiere(Bereich.get(), Breite, Hoehe); }
  std::pair<std::int32_t, std::int32_t> Fenster() const {
    const auto& a = R->Realisiert();
    return a.empty() ? std::pair{0, 0} : std::pair{a.front().first, a.back().first + 1};
  }
  void Rolle(double versatz) {
    R->SetOffset(R->WirksamesLayout().IstWaagrecht() ? graphics::Point{versatz, 0}
                                                     : graphics::Point{0, versatz});
    Lege();
  }
  // Kinder sind genau die verwirklichten und der Vorrat.
  void PruefeStand() const {
    EXPECT_EQ(R->Children().Count(), static_cast<std::int32_t>(R->Realisiert().size() + R->VorratAnzahl()));
    for (const auto& [i, e] : R->Realisiert()) {
      EXPECT_EQ(e.Element->VisualParent(), R);
      EXPECT_EQ(e.Element->Visibility(), Visibility::Visible);
    }
  }
};

TEST(ItemsRepeater, FensterDerVerwirklichtenElemente) {
  struct Fall {
    const char* name;
    std::int32_t anzahl;
    double cache;
    Orientation richtung;
    double versatz;
    std::pair<std::int32_t, std::int32_t> fenster;
  };
  const auto S = Orientation::Vertical, W = Orientation::Horizontal;
  const std::vector<Fall> faelle = {
      // Sichtfeld 300 und ein halbes dahinter: Lagen 0 bis 450.
      {"Anfang", 10000, 1, S, 0, {0, 15}},
      {"ohne Vorlauf", 10000, 0, S, 0, {0, 10}},
      {"zwei Sichtfelder", 10000, 2, S, 0, {0, 20}},
      {"Mitte", 10000, 1, S, 3000, {95, 115}},
      {"kurz", 3, 1, S, 0, {0, 3}},
      {"leer", 0, 1, S, 0, {0, 0}},
      {"waagrecht", 10000, 1, W, 0, {0, 15}},
      {"waagrecht Mitte", 10000, 1, W, 3000, {95, 115}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    auto layout = Neu<StackLayout>();
    layout->SetOrientation(f.richtung);
    Repeater r(f.anzahl, layout);
    if (f.richtung == W) {
      r.Breite = 300;
      r.Hoehe = 200;
    }
    r.R->SetCacheLength(f.cache);
    r.Lege();
    r.Rolle(f.versatz);
    EXPECT_EQ(r.Fenster(), f.fenster);
    EXPECT_EQ(static_cast<std::int32_t>(r.R->Realisiert().size()), f.fenster.second - f.fenster.first);
    r.PruefeStand();
    if (f.anzahl > 0) {
      // Das erste sichtbare Element liegt an seiner Stelle im Sichtfeld.
      const std::int32_t erstes = static_cast<std::int32_t>(f.versatz / 30);
      Ref<UIElement> e = r.R->ElementBei(erstes);
      ASSERT_TRUE(e);
      EXPECT_DOUBLE_EQ(f.richtung == W ? e->Lage().X : e->Lage().Y, erstes * 30 - f.versatz);
      const graphics::Size ausdehnung = r.R->ExtentSize();
      EXPECT_DOUBLE_EQ(f.richtung == W ? ausdehnung.Width : ausdehnung.Height, f.anzahl * 30.0);
    }
  }
}

TEST(ItemsRepeater, UnbegrenztHoechstens2000JeDurchgang) {
  Textanzeige::TrageEin();
  auto stapel = Neu<StackPanel>();
  auto r = Neu<ItemsRepeater>();
  r->SetItemsSource(Neu<ObservableCollection>(Zahlen(5000)));
  stapel->FuegeHinzu(r);
  LayoutManager::Aktualisiere(stapel.get(), 200, 300);
  EXPECT_EQ(r->Realisiert().size(), 2000u);
  EXPECT_EQ(r->Realisiert().back().first, 1999);
  // Ohne Vorlage zeigt der Presenter den Text; die Grösse kommt aus dem gemessenen Index.
  EXPECT_GT(r->ExtentSize().Height, 0);
  EXPECT_LE(r->Children().Count(), 2000 + static_cast<std::int32_t>(ItemsRepeater::kMaxVorrat));
}

TEST(ItemsRepeater, GeteiltesLayoutSetztBeideNeuAufUndHaeltKeinen) {
  auto layout = Neu<StackLayout>();
  Repeater a(100, layout), b(100, layout);
  EXPECT_DOUBLE_EQ(a.R->ElementBei(1)->Lage().Y, 30);
  layout->SetSpacing(10);
  EXPECT_TRUE(a.R->MessungUngueltig());
  EXPECT_TRUE(b.R->MessungUngueltig());
  a.Lege();
  b.Lege();
  for (auto* r : {&a, &b}) {
    EXPECT_DOUBLE_EQ(r->R->ElementBei(1)->Lage().Y, 40);
    EXPECT_DOUBLE_EQ(r->R->ExtentSize().Height, 100 * 40.0 - 10);
  }
  // Gleicher Wert, auch NaN gleich NaN: keine Meldung.
  int meldungen = 0;
  auto abo = layout->Geaendert().Abonniere([&](VirtualizingLayout&, const EventArgs&) { ++meldungen; });
  layout->SetSpacing(10);
  layout->SetSpacing(std::nan(""));
  layout->SetSpacing(std::nan(""));
  EXPECT_EQ(meldungen, 1);
  layout->SetSpacing(0);

  // Ein Repeater, der nur noch vom Layout abonniert ist, stirbt.
  Schwach<ItemsRepeater> schwach;
  {
    auto c = Neu<ItemsRepeater>();
    c->SetLayout(layout);
    c->SetItemsSource(Neu<ObservableCollection>(Zahlen(10)));
    LayoutManager::Aktualisiere(c.get(), 200, 300);
    schwach = c;
  }
  EXPECT_TRUE(schwach.expired());
  layout->SetSpacing(5);  // trifft keinen Toten
  a.Lege();
  EXPECT_DOUBLE_EQ(a.R->ElementBei(1)->Lage().Y, 35);
}

TEST(ItemsRepeater, ElementeOhneVorratUndDoppeltGelistete) {
  Fehlersenke senke;
  Repeater r(0);
  std::vector<Ref<Border>> rahmen;
  for (int i = 0; i < 100; ++i) {
    rahmen.push_back(Neu<Border>());
    r.Quelle->Add(rahmen.back());
  }
  r.Quelle->Insert(1, rahmen[0]);  // dasselbe Element an Index 0 und 1
  r.Lege();
  EXPECT_EQ(r.R->ElementBei(0), rahmen[0]);
  Ref<UIElement> zweiter = r.R->ElementBei(1);
  ASSERT_TRUE(zweiter);
  EXPECT_NE(zweiter, rahmen[0]);
  EXPECT_TRUE(zweiter->TypVon().IstEin(ContentPresenter::KlassenTyp()));
  // Der Container kann das schon gezeigte Element nicht zeigen; das geht an die Fehlersenke.
  EXPECT_EQ(senke.Anzahl(), 1u);
  EXPECT_EQ(r.R->ElementBei(2), rahmen[1]);
  EXPECT_EQ(r.R->GetElementIndex(rahmen[0].get()), 0);
  r.Rolle(1500);
  EXPECT_EQ(rahmen[0]->VisualParent(), nullptr);
  EXPECT_EQ(rahmen[1]->VisualParent(), nullptr);
  EXPECT_EQ(r.R->GetElementIndex(rahmen[0].get()), -1);
  // Nur der eine erzeugte Container liegt im Vorrat.
  EXPECT_EQ(r.R->VorratAnzahl(), 1u);
  r.PruefeStand();
  EXPECT_THROW(r.R->GetElementIndex(nullptr), base::ArgumentNullFehler);
}

TEST(ItemsRepeater, ClearingVorDemLeerenUndVorratVon16) {
  Repeater r(1000);
  std::vector<std::string> protokoll;
  auto vorher = r.R->ElementClearing().Abonniere(
      [&](ItemsRepeater& rep, const ItemsRepeaterElementClearingEventArgs& a) {
        auto& p = static_cast<ContentPresenter&>(*a.Element);
        // Noch mit seinem Inhalt und noch verwirklicht.
        protokoll.push_back("weg " + (p.Content() ? p.Content()->ToString() : std::string("leer")));
        EXPECT_GE(rep.GetElementIndex(a.Element.get()), -1);
      });
  auto bereit =
      r.R->ElementPrepared().Abonniere([&](ItemsRepeater&, const ItemsRepeaterElementPreparedEventArgs& a) {
        protokoll.push_back("neu " + std::to_string(a.Index));
      });
  r.Rolle(30);
  EXPECT_EQ(protokoll, (std::vector<std::string>{"neu 15"}));
  protokoll.clear();
  r.Rolle(0);
  // Element 15 ist über das Fenster hinaus und geht mit seinem Inhalt zurück.
  EXPECT_EQ(protokoll, (std::vector<std::string>{"weg 15"}));
  // Ein Sprung weit über das Fenster hinaus legt keine neuen Container an: die alten geben nach.
  // (Ohne Nachgeben stünden danach die neuen samt 16 alten im Vorrat unter den Kindern.)
  for (double versatz : {9000.0, 20000.0, 3000.0}) {
    r.Rolle(versatz);
    EXPECT_LE(r.R->VorratAnzahl(), 1u) << versatz;
  }
  EXPECT_EQ(r.Fenster(), (std::pair{95, 115}));
  r.PruefeStand();
  // Schrumpft das Sichtfeld, behält der Vorrat höchstens 16.
  r.Hoehe = 1500;
  r.Lege();
  r.Hoehe = 300;
  r.Lege();
  EXPECT_EQ(r.R->VorratAnzahl(), ItemsRepeater::kMaxVorrat);
  r.PruefeStand();
  // Eine neue Vorlage leert den Vorrat.
  r.R->SetItemTemplate(
      std::make_shared<DataTemplate>([](const ObjektRef&) -> Ref<UIElement> { return Neu<Border>(); }));
  EXPECT_EQ(r.R->VorratAnzahl(), 0u);
  r.Lege();
  r.PruefeStand();
}

TEST(ItemsRepeater, BringIndexIntoView) {
  Repeater kurz(3);
  kurz.Lege();
  kurz.R->BringIndexIntoView(5);
  EXPECT_FALSE(kurz.R->MessungUngueltig());
  kurz.R->BringIndexIntoView(-1);
  EXPECT_FALSE(kurz.R->MessungUngueltig());

  Repeater lang(10000);
  lang.R->BringIndexIntoView(500);
  lang.Lege();
  Ref<UIElement> e = lang.R->ElementBei(500);
  ASSERT_TRUE(e);
  // Unten im Sichtfeld.
  EXPECT_DOUBLE_EQ(e->Lage().Y + 30, 300);
  lang.R->BringIndexIntoView(20);
  lang.Lege();
  ASSERT_TRUE(lang.R->ElementBei(20));
  EXPECT_DOUBLE_EQ(lang.R->ElementBei(20)->Lage().Y, 0);
}

TEST(ItemsRepeater, EndeBleibtWennHoehenWachsen) {
  Repeater r(100);
  // Element 0 ist 30 hoch (die Schätzung), alle anderen 60.
  r.Groesse = [](std::int32_t i) { return i == 0 ? 30.0 : 60.0; };
  r.Quelle->Clear();
  for (auto& z : Zahlen(100))
    r.Quelle->Add(z);
  r.Lege();
  r.Rolle(1e9);
  for (int i = 0; i < 3; ++i)
    r.Lege();
  Ref<UIElement> letztes = r.R->ElementBei(99);
  ASSERT_TRUE(letztes);
  EXPECT_DOUBLE_EQ(letztes->Lage().Y + 60, 300);
  // Elemente kommen oben hinzu: die Sicht bleibt am Ende.
  r.Quelle->Insert(0, Z(-1));
  r.Quelle->Insert(0, Z(-2));
  r.Lege();
  letztes = r.R->ElementBei(101);
  ASSERT_TRUE(letztes);
  EXPECT_DOUBLE_EQ(letztes->Lage().Y + letztes->Lage().Height, 300);
  r.PruefeStand();
}

// Ein Layout, das nach dem Messen der ersten Elemente wirft.
class Wurflayout final : public VirtualizingLayout {
 public:
  static const Typ& KlassenTyp() {
    static const Typ typ("Wurflayout", &VirtualizingLayout::KlassenTyp());
    return typ;
  }
  const Typ& TypVon() const noexcept override { return KlassenTyp(); }
  std::unique_ptr<LayoutZustand> NeuerZustand() const override { return std::make_unique<LayoutZustand>(); }
  void Miss(LayoutKontext& k) override {
    for (std::int32_t i = 0; i < std::min(k.Anzahl, 5); ++i)
      k.Besitzer->MissElement(i, true, k.Quer, kUnendlich);
    if (Wirft)
      throw std::runtime_error("Layout kaputt");
    for (std::int32_t i = 0; i < std::min(k.Anzahl, 5); ++i)
      k.Besitzer->PlatziereElement(i, 0, i * 10.0, k.Quer, 10);
    k.Ausdehnung = 50;
    k.Quermass = k.Quer;
  }
  void ElementeGeaendert(LayoutZustand*, std::int32_t) override {}
  bool Wirft = false;
};

TEST(ItemsRepeater, WerfendesLayoutLaesstNichtsZurueck) {
  auto layout = Neu<Wurflayout>();
  Repeater r(20, layout);
  EXPECT_EQ(r.R->Realisiert().size(), 5u);
  layout->Wirft = true;
  r.R->InvalidateMeasure();
  EXPECT_THROW(r.R->Measure(200, 300), std::runtime_error);
  // Nichts ist platziert: alles ging zurück in den Vorrat, kein Kind hängt ausserhalb der Tafeln.
  EXPECT_TRUE(r.R->Realisiert().empty());
  r.PruefeStand();
  layout->Wirft = false;
  r.R->InvalidateMeasure();
  r.Lege();
  EXPECT_EQ(r.R->Realisiert().size(), 5u);
  r.PruefeStand();
  // Ein fremder Zustand ist für das StackLayout ein Fehler.
  LayoutKontext k;
  LayoutZustand fremd;
  k.Zustand = &fremd;
  k.Besitzer = r.R.get();
  EXPECT_THROW(Neu<StackLayout>()->Miss(k), base::ArgumentFehler);
}

TEST(ItemsRepeater, CacheLengthGeprueft) {
  auto r = Neu<ItemsRepeater>();
  for (double w : {-0.5, 10.5, std::nan(""), kUnendlich})
    EXPECT_ANY_THROW(r->SetCacheLength(w)) << w;
  r->SetCacheLength(10);
  r->SetCacheLength(0);
  EXPECT_DOUBLE_EQ(r->CacheLength(), 0);
}

}  // namespace
}  // namespace velmor::ui::test

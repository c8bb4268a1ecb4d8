// Die Überlagerungsebene: Öffnen mit seinen Ablehnungen, Schliessen über das Entfernen von
// Besitzern (auch verschachtelt), Leeren, Platzieren mit Klemmen und Spiegelung, Treffer mit dem
// Durchlass, leichtes Schliessen durch Druck und Escape, Vererbung und Ereignisse über den
// Besitzer, das Vormerken folgender Einträge über die Anker neben der geraden Form, und viele Öffnen
// und Schliessen ohne Rest.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "base/Fehler.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/GeraderAnkerweg.h"
#include "ui/core/OverlayEbene.h"
#include "ui/core/tests/Eingabebaum.h"
#include "ui/core/tests/Fehlersenke.h"
#include "ui/core/tests/Feld.h"
#include "ui/core/tests/Wuerfel.h"

namespace velmor::ui::test {
namespace {

constexpr double kB = 400, kH = 300;

// Ein Eintrag mit Haken für die Rückrufe, die konkrete Einträge überschreiben.
class Probeeintrag : public OverlayEintrag {
 public:
  static const Typ& KlassenTyp() {
    static const Typ t("Probeeintrag", &OverlayEintrag::KlassenTyp());
    return t;
  }
  const Typ& TypVon() const noexcept override { return KlassenTyp(); }
  using OverlayEintrag::OverlayEintrag;

  std::function<void()> BeimVerlust;
  std::function<void()> BeimPlatzieren;
  std::int32_t Verloren = 0;
  std::int32_t Platziert = 0;
  // Wenn gesetzt, schreibt jedes Platzieren die Nummer des Eintrags dorthin.
  std::vector<std::int32_t>* Protokoll = nullptr;
  std::int32_t Nummer = 0;
  bool Folgt = false;
  bool Anker = false;

  void OnBesitzerVerloren() override {
    ++Verloren;
    if (BeimVerlust)
      BeimVerlust();
    OverlayEintrag::OnBesitzerVerloren();
  }
  bool FolgtSichtbarkeit() const override { return Folgt; }
  bool FolgtBesitzer() const override { return Anker; }
  graphics::Point Platziere(double b, double h, double kb, double kh) override {
    ++Platziert;
    if (Protokoll)
      Protokoll->push_back(Nummer);
    if (BeimPlatzieren)
      BeimPlatzieren();
    if (!Anker)
      return OverlayEintrag::Platziere(b, h, kb, kh);
    const Ref<UIElement> besitzer = Besitzer();
    const graphics::Point p = besitzer->LokalZuWurzel().Transform(besitzer->Lage().Width, 0);
    return {p.X, p.Y};
  }
};

// Inhalt mit zwei Tafeln P1 (links) und P2 (rechts), je mit einem Knopf K1, K2.
struct Fenster {
  Ref<FrameworkElement> Inhalt = Neu<FrameworkElement>();
  Ref<FrameworkElement> P1 = Feld(0, 0, 200, 300, Inhalt.get());
  Ref<FrameworkElement> P2 = Feld(200, 0, 200, 300, Inhalt.get());
  Ref<FrameworkElement> K1 = Feld(10, 10, 50, 20, P1.get());
  Ref<FrameworkElement> K2 = Feld(10, 10, 50, 20, P2.get());
  Ref<Fensterwurzel> W = Fensterwurzel::Erzeuge(Inhalt);
  EingabeVerwaltung V{W};
  OverlayEbene& E = W->Ebene();

  // Ein Eintrag mit einem Inhalt 100 × 50 an der Stelle (x, y).
  Ref<Probeeintrag> Eintrag(const Ref<UIElement>& besitzer, double x = 0, double y = 0, bool leicht = false) {
    auto e = Neu<Probeeintrag>(besitzer);
    e->SetChild(Feld(0, 0, 100, 50));
    e->Position = {x, y};
    e->Leichtschliessend = leicht;
    return e;
  }
  void Layout() { ASSERT_TRUE(LayoutManager::Aktualisiere(W.get(), kB, kH)); }
  graphics::Rect AufSchirm(const Visual& v) const {
    return Visual::Transformiere(v.LokalZuWurzel(), graphics::Rect{0, 0, v.Lage().Width, v.Lage().Height});
  }
};

std::string Meldung(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

TEST(Overlay, Ablehnungen) {
  Fenster f;
  std::vector<Ref<Probeeintrag>> offen;
  for (std::int32_t i = 0; i < OverlayEbene::kMaxEintraege; ++i) {
    offen.push_back(f.Eintrag(f.K1));
    f.E.Oeffne(offen.back());
  }
  auto zuviel = f.Eintrag(f.K1);
  EXPECT_EQ(Meldung([&] { f.E.Oeffne(zuviel); }), "Mehr als 256 Overlays sind gleichzeitig offen.");
  EXPECT_EQ(f.E.KinderAnzahl(), 256);
  EXPECT_EQ(f.K1->OffeneOverlays()->size(), 256u);
  EXPECT_EQ(Meldung([&] { f.E.Oeffne(offen[0]); }), "Der Eintrag ist schon offen.");
  f.E.SchliesseAlle();
  EXPECT_EQ(f.E.KinderAnzahl(), 0);
  EXPECT_EQ(f.K1->OffeneOverlays(), nullptr);

  // Ein Besitzer in einem anderen Fenster, oder in keinem.
  Fenster anderes;
  EXPECT_EQ(Meldung([&] { f.E.Oeffne(anderes.Eintrag(anderes.K1)); }),
            "Der Besitzer hängt nicht in diesem Fenster.");
  EXPECT_EQ(Meldung([&] { f.E.Oeffne(f.Eintrag(Neu<FrameworkElement>())); }),
            "Der Besitzer hängt nicht in diesem Fenster.");
  EXPECT_THROW(f.E.Oeffne(nullptr), base::ArgumentNullFehler);
  EXPECT_THROW(Neu<OverlayEintrag>(nullptr), base::ArgumentNullFehler);
  EXPECT_THROW(OverlayEbene::Von(nullptr), base::ArgumentNullFehler);
  EXPECT_EQ(OverlayEbene::Von(f.K2.get()), &f.E);
  EXPECT_EQ(OverlayEbene::Von(anderes.K2.get()), &anderes.E);

  // Öffnen aus einem Verlust heraus, während das Fenster seinen Inhalt löst.
  auto e = f.Eintrag(f.K1);
  std::string waehrend;
  e->BeimVerlust = [&] { waehrend = Meldung([&] { f.E.Oeffne(f.Eintrag(f.K2)); }); };
  f.E.Oeffne(e);
  f.W->LoeseInhalt();
  EXPECT_EQ(waehrend, "Die Ebene wird gerade geleert.");
  EXPECT_FALSE(e->IstOffen());
  EXPECT_FALSE(f.E.Leert());
}

TEST(Overlay, EntfernenSchliesstNurEigeneUndVerschachtelte) {
  Fenster f;
  auto draussen = f.Eintrag(f.K2);
  auto menue = f.Eintrag(f.K1);
  f.E.Oeffne(draussen);
  f.E.Oeffne(menue);
  // Ein Untermenü, dessen Besitzer im Inhalt des Menüs liegt, und darüber ein weiteres.
  auto unter = f.Eintrag(menue->Child());
  f.E.Oeffne(unter);
  auto unterunter = f.Eintrag(unter->Child());
  f.E.Oeffne(unterunter);
  ASSERT_EQ(f.E.KinderAnzahl(), 4);

  f.Inhalt->RemoveVisualChild(f.P1);
  EXPECT_FALSE(menue->IstOffen());
  EXPECT_FALSE(unter->IstOffen());
  EXPECT_FALSE(unterunter->IstOffen());
  EXPECT_TRUE(draussen->IstOffen());
  EXPECT_EQ(
      (std::vector<std::int32_t>{menue->Verloren, unter->Verloren, unterunter->Verloren, draussen->Verloren}),
      (std::vector<std::int32_t>{1, 1, 1, 0}));
  EXPECT_EQ(f.K1->OffeneOverlays(), nullptr);

  // Schliessen eines Eintrags schliesst, was in ihm seinen Besitzer hat.
  auto zweites = f.Eintrag(draussen->Child());
  f.E.Oeffne(zweites);
  f.E.Schliesse(draussen);
  EXPECT_FALSE(zweites->IstOffen());
  EXPECT_EQ(f.E.KinderAnzahl(), 0);
  f.E.Schliesse(draussen);  // nicht offen: nichts

  // Ein Verlust, der einen Eintrag weiter unten schliesst: der Durchlauf läuft weder über das Ende
  // noch zweimal an denselben, und der geschlossene verliert nichts mehr.
  auto a = f.Eintrag(f.K2), b = f.Eintrag(f.K2), c = f.Eintrag(f.K2);
  for (const auto& e : {a, b, c})
    f.E.Oeffne(e);
  c->BeimVerlust = [&] { f.E.Schliesse(a); };
  f.Inhalt->RemoveVisualChild(f.P2);
  EXPECT_EQ(f.E.KinderAnzahl(), 0);
  EXPECT_EQ((std::vector<std::int32_t>{a->Verloren, b->Verloren, c->Verloren}),
            (std::vector<std::int32_t>{0, 1, 1}));
}

TEST(Overlay, FehlerBeimVerlustHaltenDieAnderenNichtAuf) {
  // Unbehandelt kommt der erste Fehler am Ende heraus, behandelt keiner; geschlossen wird immer.
  for (const bool behandeln : {false, true}) {
    Fehlersenke senke(behandeln);
    Fenster f;
    auto a = f.Eintrag(f.K1), b = f.Eintrag(f.K1), c = f.Eintrag(f.K1);
    a->BeimVerlust = [] { throw base::UngueltigeOperationFehler("a scheitert"); };
    c->BeimVerlust = [] { throw base::UngueltigeOperationFehler("c scheitert"); };
    for (const auto& e : {a, b, c})
      f.E.Oeffne(e);
    EXPECT_EQ(Meldung([&] { f.W->LoeseInhalt(); }), behandeln ? "" : "c scheitert");
    EXPECT_FALSE(a->IstOffen());
    EXPECT_FALSE(b->IstOffen());
    EXPECT_FALSE(c->IstOffen());
    EXPECT_EQ(f.W->Inhalt(), nullptr);
    EXPECT_EQ(f.Inhalt->VisualParent(), nullptr);
    EXPECT_EQ(senke.Anzahl(), 2u);
  }
}

TEST(Overlay, Platzieren) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Fall {
    double x, y, ex, ey;
  };
  const Fall faelle[] = {
      {-50, nan, 0, 0}, {1000, 10, kB - 100, 10}, {30, 1000, 30, kH - 50}, {30, 40, 30, 40}};
  for (const bool rnl : {false, true}) {
    for (const auto& c : faelle) {
      SCOPED_TRACE(std::to_string(c.x) + (rnl ? " rnl" : ""));
      Fenster f;
      if (rnl)
        f.W->SetFlowDirection(FlowDirection::RightToLeft);
      auto e = f.Eintrag(f.K1, c.x, c.y);
      f.E.Oeffne(e);
      f.Layout();
      // Platziere antwortet immer in ungespiegelten Fensterkoordinaten.
      EXPECT_EQ(f.AufSchirm(*e->Child()), (graphics::Rect{c.ex, c.ey, 100, 50}));
    }
  }
  // Ein Eintrag, der der Sichtbarkeit folgt, lässt die Ebene neu anordnen.
  Fenster f;
  auto e = f.Eintrag(f.K1);
  e->Folgt = true;
  f.E.Oeffne(e);
  f.Layout();
  f.K2->SetVisibility(Visibility::Hidden);
  EXPECT_TRUE(f.E.AnordnungUngueltig());
  EXPECT_FALSE(f.E.MessungUngueltig());
}

TEST(Overlay, LeichtesSchliessenUndDurchlass) {
  Fenster f;
  std::vector<std::string> weg;
  f.K2->AddHandler(
      UIElement::PointerPressedEvent,
      RoutedEventHandler<PointerEventArgs>([&](VelmorObject&, PointerEventArgs&) { weg.push_back("K2"); }));
  auto e = f.Eintrag(f.K1, 100, 100, true);
  e->SetDurchlass(f.K2);
  f.E.Oeffne(e);
  f.Layout();
  // Auf den Durchlass (K2 bei 210, 10): der Knopf bekommt den Druck, der Eintrag bleibt.
  f.V.Verarbeite(Druck(220, 15));
  f.V.Verarbeite(Los(220, 15));
  EXPECT_EQ(weg, std::vector<std::string>{"K2"});
  EXPECT_TRUE(e->IstOffen());
  // Auf den eigenen Inhalt: bleibt offen, der Druck erreicht den Besitzer.
  f.K1->AddHandler(UIElement::PointerPressedEvent,
                   RoutedEventHandler<PointerEventArgs>([&](VelmorObject&, PointerEventArgs& a) {
                     weg.push_back(a.Source.get() == e->Child().get() ? "K1 vom Inhalt" : "K1");
                   }));
  f.P1->AddHandler(
      UIElement::PointerPressedEvent,
      RoutedEventHandler<PointerEventArgs>([&](VelmorObject&, PointerEventArgs&) { weg.push_back("P1"); }));
  f.V.Verarbeite(Druck(120, 120));
  f.V.Verarbeite(Los(120, 120));
  EXPECT_TRUE(e->IstOffen());
  EXPECT_EQ(weg, (std::vector<std::string>{"K2", "K1 vom Inhalt", "P1"}));
  // Daneben: der Eintrag schliesst, der Druck ist behandelt.
  f.V.Verarbeite(Druck(300, 250));
  EXPECT_FALSE(e->IstOffen());
  EXPECT_EQ(weg.size(), 3u);
  f.V.Verarbeite(Los(300, 250));

  // Wer SchliessenVerlangt abonniert (auch von einem anderen Thread), entscheidet selbst.
  base::Abonnement abo;
  std::int32_t verlangt = 0;
  std::thread([&] { abo = e->SchliessenVerlangt().Abonniere([&](OverlayEintrag&) { ++verlangt; }); }).join();
  f.E.Oeffne(e);
  f.Layout();
  f.V.Verarbeite(Druck(300, 250));
  EXPECT_EQ(verlangt, 1);
  EXPECT_TRUE(e->IstOffen());
}

TEST(Overlay, EscapeSchliesstNurDasObersteLeichte) {
  struct Fall {
    ModifierKeys mod;
    bool behandelt, leichtOffen;
  };
  for (const Fall c : {Fall{ModifierKeys::None, true, false}, Fall{ModifierKeys::Control, false, true}}) {
    Fenster f;
    auto unten = f.Eintrag(f.K1, 0, 0, true);
    auto leicht = f.Eintrag(f.K1, 0, 0, true);
    auto fest = f.Eintrag(f.K1);
    for (const auto& e : {unten, leicht, fest})
      f.E.Oeffne(e);
    EXPECT_EQ(f.V.Verarbeite(Taste(Key::Escape, c.mod)), c.behandelt);
    EXPECT_TRUE(unten->IstOffen());
    EXPECT_EQ(leicht->IstOffen(), c.leichtOffen);
    EXPECT_TRUE(fest->IstOffen());
  }
  // Zurück schliesst ebenso.
  Fenster f;
  auto leicht = f.Eintrag(f.K1, 0, 0, true);
  f.E.Oeffne(leicht);
  EingabeEreignis zurueck;
  zurueck.Art = EingabeArt::Zurueck;
  EXPECT_TRUE(f.V.Verarbeite(zurueck));
  EXPECT_FALSE(leicht->IstOffen());
  EXPECT_FALSE(f.V.Verarbeite(zurueck));
}

TEST(Overlay, ErbtVomBesitzer) {
  Fenster f;
  auto e = f.Eintrag(f.K1);
  f.E.Oeffne(e);
  auto kind = std::static_pointer_cast<FrameworkElement>(e->Child());
  EXPECT_EQ(kind->FlowDirection(), FlowDirection::LeftToRight);
  f.P1->SetFlowDirection(FlowDirection::RightToLeft);
  EXPECT_EQ(kind->FlowDirection(), FlowDirection::RightToLeft);
  f.P1->SetFlowDirection(FlowDirection::MatchParent);
  EXPECT_EQ(kind->FlowDirection(), FlowDirection::LeftToRight);
  f.E.Schliesse(e);
  EXPECT_EQ(e->VererbungsEltern(), nullptr);
}

// Ein Eintrag, der seinem Besitzer folgt, wird nur platziert, wenn der Besitzer oder ein Vorfahr
// sich bewegt; einer, der nicht folgt, bei jedem Durchgang der Wurzel.
TEST(Overlay, FolgendePlatziertNurNachBewegung) {
  Fenster f;
  auto folgt = f.Eintrag(f.K1);
  folgt->Anker = true;
  auto fest = f.Eintrag(f.K2, 5, 5);
  f.E.Oeffne(folgt);
  f.E.Oeffne(fest);
  f.Layout();
  EXPECT_EQ(folgt->Platziert, 1);
  EXPECT_EQ(f.W->AnkerImTeilbaum(), 1);
  EXPECT_EQ(f.P1->AnkerImTeilbaum(), 1);
  EXPECT_EQ(f.P2->AnkerImTeilbaum(), 0);
  const auto runde = [&](const std::function<void()>& aendere, std::int32_t folgend, std::int32_t fester) {
    const std::int32_t a = folgt->Platziert, b = fest->Platziert;
    aendere();
    f.Layout();
    EXPECT_EQ(folgt->Platziert - a, folgend);
    EXPECT_EQ(fest->Platziert - b, fester);
    const graphics::Rect k1 = f.AufSchirm(*f.K1);
    EXPECT_EQ(f.AufSchirm(*folgt->Child()).X, k1.X + k1.Width);
    EXPECT_EQ(f.AufSchirm(*folgt->Child()).Y, k1.Y);
  };
  runde([&] { f.K2->SetMargin(Thickness{30, 30, 0, 0}); }, 0, 1);
  runde([&] { f.P1->SetMargin(Thickness{20, 40, 0, 0}); }, 1, 1);
  runde([&] { f.K1->SetWidth(70); }, 1, 1);
  // Eine Transformation ausserhalb des Layouts fordert selbst einen Durchgang an.
  runde(
      [&] {
        f.P1->SetRenderTransform(graphics::Matrix::CreateTranslation(15, 5));
        EXPECT_TRUE(f.E.AnordnungUngueltig());
      },
      1, 1);
  runde([&] { f.P1->SetVisibility(Visibility::Hidden); }, 1, 1);
  f.E.Schliesse(folgt);
  EXPECT_EQ(f.W->AnkerImTeilbaum(), 0);
  EXPECT_EQ(f.P1->AnkerImTeilbaum(), 0);
}

// Ein Fenster aus Tafeln mit breiten Zeilen und Zellen, in dem zufällige Elemente folgende Einträge
// besitzen, die ihr Platzieren mit ihrer Nummer protokollieren. Zwei Fenster aus demselben Startwert
// sind gleich gebaut.
struct Ankerfenster {
  Ref<FrameworkElement> Inhalt = Neu<FrameworkElement>();
  std::vector<Ref<FrameworkElement>> Tafeln, Knoten;
  std::vector<Ref<Probeeintrag>> Eintraege;
  std::vector<std::int32_t> Protokoll;
  Ref<Fensterwurzel> W;

  explicit Ankerfenster(unsigned saat) {
    Wuerfel w(saat);
    for (int t = 0; t < 3; ++t) {
      auto tafel = Feld(20 + 120 * t, 10, 110, 280, Inhalt.get());
      Tafeln.push_back(tafel);
      Knoten.push_back(tafel);
      for (int z = 0; z < 24; ++z) {
        auto zeile = Feld(2, 11 * z, 100, 10, tafel.get());
        Knoten.push_back(zeile);
        for (int k = w.Ganz(3); k > 0; --k)
          Knoten.push_back(Feld(10 * k, 1, 8, 8, zeile.get()));
      }
    }
    for (std::size_t i = 0; i < Knoten.size(); ++i) {
      auto e = Neu<Probeeintrag>(Knoten[i]);
      e->SetChild(Feld(0, 0, 6, 6));
      e->Anker = true;
      e->Protokoll = &Protokoll;
      e->Nummer = static_cast<std::int32_t>(i);
      Eintraege.push_back(e);
    }
    W = Fensterwurzel::Erzeuge(Inhalt);
    for (std::size_t i = 0; i < Eintraege.size(); ++i)
      if (w.Ganz(3) == 0)
        W->Ebene().Oeffne(Eintraege[i]);
  }
};

// Die Ebene hält die vorgemerkten Einträge nicht. Schliesst das Platzieren eines Eintrags einen
// anderen vorgemerkten, der dabei stirbt (ASan sähe jeden Zugriff danach), oder einen, der am Leben
// bleibt, platziert sie diesen nicht mehr; ein wieder geöffneter wird im nächsten Durchgang
// platziert. In beiden Formen gleich.
TEST(Overlay, VorgemerkterStirbtBeimPlatzierenEinesAnderen) {
  for (const bool gerade : {false, true}) {
    SCOPED_TRACE(gerade ? "gerade Form" : "rohe Zeiger");
    geraderPlatzierweg = gerade;
    Fenster f;
    auto a = f.Eintrag(f.K1);
    auto b = f.Eintrag(f.K1);
    auto c = f.Eintrag(f.K1);
    for (const auto& e : {a, b, c}) {
      e->Anker = true;
      f.E.Oeffne(e);
    }
    f.Layout();
    ASSERT_EQ(b->Platziert, 1);
    Schwach<Probeeintrag> schwachB = b;
    // a schliesst im nächsten Durchgang b (das dabei stirbt) und c (das lebt).
    a->BeimPlatzieren = [&] {
      f.E.Schliesse(b);
      b = nullptr;
      f.E.Schliesse(c);
    };
    f.P1->SetMargin(Thickness{7, 3, 0, 0});
    f.Layout();
    EXPECT_TRUE(schwachB.expired());
    EXPECT_EQ(a->Platziert, 2);
    EXPECT_EQ(c->Platziert, 1);
    EXPECT_FALSE(c->Veraltet());
    a->BeimPlatzieren = nullptr;
    f.E.Oeffne(c);
    f.Layout();
    EXPECT_EQ(c->Platziert, 2);
    const graphics::Rect k1 = f.AufSchirm(*f.K1);
    EXPECT_EQ(f.AufSchirm(*c->Child()).X, k1.X + k1.Width);
    geraderPlatzierweg = false;
  }
}

// Das Vormerken über die Anker hört auf, sobald die Anker eines Teilbaums gefunden sind. Neben der
// geraden Form, die jedes Kind mit Ankern sucht (und Ebene, Elter und Listen über gehaltene Verweise
// liest), platziert es nach jeder zufälligen Änderung dieselben
// Einträge in derselben Folge an dieselbe Stelle und meldet denselben Schmutzbereich.
TEST(Overlay, VormerkenWieGeradeForm) {
  for (unsigned saat = 1; saat <= 6; ++saat) {
    SCOPED_TRACE("Saat " + std::to_string(saat));
    Ankerfenster neu(saat), gerade(saat);
    Wuerfel w(1000 + saat);
    const auto layout = [](Ankerfenster& f, bool geradeForm) {
      geraderAnkerweg = geradeForm;
      geraderPlatzierweg = geradeForm;
      const bool ruhig = LayoutManager::Aktualisiere(f.W.get(), kB, kH);
      geraderAnkerweg = false;
      geraderPlatzierweg = false;
      return ruhig;
    };
    ASSERT_TRUE(layout(neu, false));
    ASSERT_TRUE(layout(gerade, true));
    std::int32_t platziert = 0;
    for (int schritt = 0; schritt < 150; ++schritt) {
      SCOPED_TRACE("Schritt " + std::to_string(schritt));
      const int art = w.Ganz(7);
      const std::size_t t = static_cast<std::size_t>(w.Ganz(3));
      // Jede dritte Änderung trifft eine Tafel, die viele Kinder mit und ohne Anker hat.
      const std::size_t k =
          w.Ganz(3) == 0
              ? static_cast<std::size_t>(std::find(neu.Knoten.begin(), neu.Knoten.end(), neu.Tafeln[t]) -
                                         neu.Knoten.begin())
              : static_cast<std::size_t>(w.Ganz(static_cast<int>(neu.Knoten.size())));
      const double a = std::round(w.Zahl(0, 30)), b = std::round(w.Zahl(0, 30));
      const graphics::Matrix m = w.Transformation();
      for (Ankerfenster* f : {&neu, &gerade}) {
        FrameworkElement& knoten = *f->Knoten[k];
        switch (art) {
          case 0:
            knoten.SetMargin(Thickness{a, b, 0, 0});
            break;
          case 1:
            knoten.SetRenderTransform(m);
            break;
          case 2:
            knoten.SetVisibility(static_cast<Visibility>(static_cast<int>(a) % 3));
            break;
          case 3:
            if (f->Eintraege[k]->IstOffen())
              f->W->Ebene().Schliesse(f->Eintraege[k]);
            else
              f->W->Ebene().Oeffne(f->Eintraege[k]);
            break;
          case 4: {
            // Ein Knoten unter einer Tafel zieht ans Ende einer anderen Tafel.
            const Ref<Visual> eltern = knoten.VisualParent();
            if (eltern && eltern->VisualParent().get() == f->Inhalt.get()) {
              const Ref<FrameworkElement> halt = f->Knoten[k];
              eltern->RemoveVisualChild(halt);
              f->Tafeln[t]->AddVisualChild(halt);
            }
            break;
          }
          case 5:
            f->Tafeln[t]->SetFlowDirection(a < 15 ? FlowDirection::RightToLeft : FlowDirection::LeftToRight);
            break;
          default:
            knoten.SetWidth(a + 4);
            break;
        }
      }
      neu.Protokoll.clear();
      gerade.Protokoll.clear();
      ASSERT_TRUE(layout(neu, false));
      ASSERT_TRUE(layout(gerade, true));
      ASSERT_EQ(neu.Protokoll, gerade.Protokoll);
      platziert += static_cast<std::int32_t>(neu.Protokoll.size());
      const graphics::Rect sn = neu.W->NimmSchmutzBereich(), sg = gerade.W->NimmSchmutzBereich();
      ASSERT_EQ(sn, sg);
      for (std::size_t i = 0; i < neu.Eintraege.size(); ++i) {
        ASSERT_EQ(neu.Eintraege[i]->IstOffen(), gerade.Eintraege[i]->IstOffen()) << i;
        ASSERT_EQ(neu.Eintraege[i]->Child()->Lage(), gerade.Eintraege[i]->Child()->Lage()) << i;
      }
    }
    EXPECT_GT(platziert, 300);
  }
}

TEST(Overlay, VieleMaleOhneRest) {
  Schwach<Probeeintrag> schwach;
  Schwach<Fensterwurzel> wurzel;
  {
    Fenster f;
    wurzel = f.W;
    // Besitzer, die ihre geschlossenen Einträge behalten.
    std::vector<Ref<Probeeintrag>> behalten{f.Eintrag(f.K1, 0, 0, true), f.Eintrag(f.K2), f.Eintrag(f.P1)};
    schwach = behalten[0];
    for (std::int32_t runde = 0; runde < 500; ++runde) {
      for (const auto& e : behalten)
        f.E.Oeffne(e);
      if (runde % 50 == 0)
        f.Layout();
      switch (runde % 3) {
        case 0:
          for (const auto& e : behalten)
            f.E.Schliesse(e);
          break;
        case 1:
          f.E.SchliesseAlle();
          break;
        default:
          f.V.Verarbeite(Taste(Key::Escape));
          f.E.SchliesseAlle();
      }
    }
    EXPECT_EQ(f.E.KinderAnzahl(), 0);
    // Offen beim Abbau des Fensters.
    for (const auto& e : behalten)
      f.E.Oeffne(e);
  }
  EXPECT_TRUE(schwach.expired());
  EXPECT_TRUE(wurzel.expired());
}

}  // namespace
}  // namespace velmor::ui::test

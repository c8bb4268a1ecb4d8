// Das Layout von UIElement: Bereinigen an jeder Grenze, Marken und Bildanforderung, Neumessen nur
// markierter Pfade, Rundung, der Layoutdurchgang mit seiner Grenze, IsEnabled, Skalierung, das
// Entfernen eines Kinds und die Überlagerungen als Vererbungskinder.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "ui/core/FrameworkElement.h"
#include "ui/core/tests/Fehlersenke.h"
#include "ui/core/tests/Testbaum.h"
#include "ui/core/tests/Testobjekte.h"
#include "ui/core/tests/Teststapel.h"

namespace velmor::ui::test {
namespace {

using graphics::Rect;
using graphics::Size;

constexpr double kInf = INFINITY;

// Ein Element, dessen MeasureCore einen festen Wunsch liefert und das seine Aufrufe zählt.
class Probe : public UIElement {
  VELMOR_TYP()
 public:
  Size Wunsch;
  Size GemessenMit{-1, -1};
  int Messungen = 0, Anordnungen = 0;
  bool Kern = true;
  std::function<void(Probe&)> BeimAnordnen;

  bool IsEnabledCore() const override { return Kern; }

 protected:
  Size MeasureCore(double b, double h) override {
    ++Messungen;
    GemessenMit = Size{b, h};
    return Wunsch;
  }
  void ArrangeCore(double, double, double, double) override {
    ++Anordnungen;
    if (BeimAnordnen)
      BeimAnordnen(*this);
  }
};
const Typ& Probe::KlassenTyp() {
  static const Typ typ("Probe", &UIElement::KlassenTyp());
  return typ;
}

TEST(Layout, BereinigenAnJederGrenze) {
  struct Fall {
    const char* name;
    Size verfuegbar;
    Size wunsch;
    Rect anordnung;
    bool zusammengeklappt;
    Size erwartetVerfuegbar;
    Size erwartetBedarf;
    Rect erwartetEndlage;
    int erwartetAnordnungen;
  };
  const Fall faelle[] = {
      {"negativ und NaN verfügbar", {-5, NAN}, {3, 4}, {0, 0, 3, 4}, false, {0, 0}, {3, 4}, {0, 0, 3, 4}, 1},
      {"unendlich bleibt", {kInf, 7}, {3, 4}, {0, 0, 3, 4}, false, {kInf, 7}, {3, 4}, {0, 0, 3, 4}, 1},
      {"Wunsch NaN und unendlich",
       {10, 10},
       {NAN, kInf},
       {1, 2, 3, 4},
       false,
       {10, 10},
       {0, 0},
       {1, 2, 3, 4},
       1},
      {"negativer Wunsch", {10, 10}, {-3, 7}, {0, 0, 1, 1}, false, {10, 10}, {0, 7}, {0, 0, 1, 1}, 1},
      {"Lage NaN, Breite unendlich",
       {50, 50},
       {40, 20},
       {NAN, 3, kInf, 10},
       false,
       {50, 50},
       {40, 20},
       {0, 3, 40, 10},
       1},
      {"Grössen nicht endlich",
       {50, 50},
       {40, 20},
       {-kInf, kInf, -kInf, NAN},
       false,
       {50, 50},
       {40, 20},
       {0, 0, 0, 0},
       1},
      {"negative Breite", {50, 50}, {40, 20}, {5, 5, -1, 2}, false, {50, 50}, {40, 20}, {5, 5, 0, 2}, 1},
      {"zusammengeklappt", {50, 50}, {40, 20}, {1, 2, 3, 4}, true, {50, 50}, {0, 0}, {1, 2, 3, 4}, 0},
  };
  for (const auto& f : faelle) {
    auto p = Neu<Probe>();
    p->Wunsch = f.wunsch;
    if (f.zusammengeklappt)
      p->SetVisibility(Visibility::Collapsed);
    p->Measure(f.verfuegbar.Width, f.verfuegbar.Height);
    EXPECT_EQ(p->Verfuegbar(), f.erwartetVerfuegbar) << f.name;
    EXPECT_EQ(p->Bedarf(), f.erwartetBedarf) << f.name;
    if (!f.zusammengeklappt) {
      EXPECT_EQ(p->GemessenMit, f.erwartetVerfuegbar) << f.name;
    }
    p->Arrange(f.anordnung.X, f.anordnung.Y, f.anordnung.Width, f.anordnung.Height);
    EXPECT_EQ(p->Endlage(), f.erwartetEndlage) << f.name;
    EXPECT_EQ(p->Anordnungen, f.erwartetAnordnungen) << f.name;
    EXPECT_FALSE(p->MessungUngueltig() || p->AnordnungUngueltig()) << f.name;
  }

  // Gleiche Eingabe, keine Marke: nichts läuft noch einmal.
  auto p = Neu<Probe>();
  p->Arrange(0, 0, 10, 10);  // misst zuerst mit der gegebenen Grösse
  EXPECT_EQ(p->GemessenMit, (Size{10, 10}));
  p->Measure(10, 10);
  p->Arrange(0, 0, 10, 10);
  EXPECT_EQ(p->Messungen, 1);
  EXPECT_EQ(p->Anordnungen, 1);
  p->Markiere(true);
  p->Arrange(0, 0, 10, 10);  // misst mit der letzten Verfügbarkeit neu
  EXPECT_EQ(p->Messungen, 2);
  EXPECT_EQ(p->Anordnungen, 2);

  // Ein scheiterndes ArrangeCore lässt die Anordnungsmarke stehen.
  p->BeimAnordnen = [](Probe&) { throw std::runtime_error("anordnen"); };
  EXPECT_THROW(p->Arrange(2, 2, 10, 10), std::runtime_error);
  EXPECT_TRUE(p->AnordnungUngueltig());
  EXPECT_EQ(p->Endlage(), (Rect{0, 0, 10, 10})) << "die alte Endlage bleibt";
}

TEST(Layout, MarkierenFordertEinBildAn) {
  auto wurzel = Neu<Stapel>();
  auto mitte = Neu<Stapel>();
  auto blatt = Neu<Probe>();
  wurzel->AddVisualChild(mitte);
  mitte->AddVisualChild(blatt);
  int anfragen = 0;
  auto abo = wurzel->BildAngefordert().Abonniere([&] { ++anfragen; });
  EXPECT_TRUE(LayoutManager::Aktualisiere(wurzel.get(), 100, 100));
  anfragen = 0;
  blatt->Markiere(true);
  blatt->Markiere(true);
  EXPECT_EQ(anfragen, 1);
  EXPECT_TRUE(wurzel->MessungUngueltig() && mitte->MessungUngueltig());
  blatt->Markiere(false);
  EXPECT_EQ(anfragen, 1) << "nichts Neues";
  EXPECT_TRUE(LayoutManager::Aktualisiere(wurzel.get(), 100, 100));
  blatt->Markiere(false);
  EXPECT_EQ(anfragen, 2);
  EXPECT_FALSE(wurzel->MessungUngueltig()) << "nur anordnen";
  EXPECT_TRUE(wurzel->AnordnungUngueltig());
}

TEST(Layout, NeuGemessenWirdNurDerMarkiertePfad) {
  // Drei Stapel mit je drei Stapeln mit je zwei Blättern.
  auto wurzel = Neu<Stapel>();
  std::vector<Ref<Stapel>> stapel;
  std::vector<Ref<Probe>> blaetter;
  for (int i = 0; i < 3; ++i) {
    auto a = Neu<Stapel>();
    wurzel->AddVisualChild(a);
    stapel.push_back(a);
    for (int j = 0; j < 3; ++j) {
      auto b = Neu<Stapel>();
      a->AddVisualChild(b);
      stapel.push_back(b);
      for (int k = 0; k < 2; ++k) {
        auto p = Neu<Probe>();
        p->Wunsch = Size{10, 5};
        b->AddVisualChild(p);
        blaetter.push_back(p);
      }
    }
  }
  EXPECT_TRUE(LayoutManager::Aktualisiere(wurzel.get(), 200, 500));
  EXPECT_EQ(wurzel->Bedarf(), (Size{10, 90}));
  const auto zaehle = [&] {
    int n = wurzel->Messungen;
    for (auto& s : stapel)
      n += s->Messungen;
    for (auto& b : blaetter)
      n += b->Messungen;
    return n;
  };
  const int vorher = zaehle();
  blaetter[7]->Wunsch = Size{30, 5};
  blaetter[7]->InvalidateMeasure();
  EXPECT_TRUE(LayoutManager::Aktualisiere(wurzel.get(), 200, 500));
  EXPECT_EQ(zaehle() - vorher, 4) << "das Blatt, sein Stapel, dessen Stapel und die Wurzel";
  EXPECT_EQ(wurzel->Bedarf(), (Size{30, 90}));
  EXPECT_EQ(blaetter[7]->Endlage(), (Rect{0, 5, 200, 5}));
}

TEST(Layout, RundungAufGeraetepixel) {
  auto e = Neu<Probe>();
  e->SetValue(UIElement::SkalierungProperty, 1.5);
  const Rect r = e->Runde(0.3, 0, 10.2, 5);
  EXPECT_EQ(r.X, 0);
  EXPECT_EQ(r.Y, 0);
  EXPECT_DOUBLE_EQ(r.Width, 16 / 1.5) << "aus der gerundeten rechten Kante";
  EXPECT_DOUBLE_EQ(r.Height, 8 / 1.5) << "7,5 rundet von 0 weg";
  EXPECT_EQ(UIElement::AufPixel(-0.25, 2), -0.5);
  EXPECT_EQ(UIElement::AufPixel(kInf, 2), kInf);
  e->SetValue(UIElement::UseLayoutRoundingProperty, false);
  EXPECT_EQ(e->Runde(0.3, 0, 10.2, 5), (Rect{0.3, 0, 10.2, 5}));

  struct Fall {
    double gesetzt, wirksam;
  };
  for (const Fall f : {Fall{NAN, 1}, {kInf, 1}, {0, 1}, {-2, 1}, {0.1, 0.25}, {40, 16}, {2, 2}}) {
    e->SetValue(UIElement::SkalierungProperty, f.gesetzt);
    EXPECT_EQ(e->GetValue(UIElement::SkalierungProperty), f.wirksam) << f.gesetzt;
  }
}

TEST(Layout, DurchgangMitGrenzeUndFehlern) {
  auto unruhig = Neu<Probe>();
  unruhig->BeimAnordnen = [](Probe& p) { p.Markiere(false); };
  EXPECT_FALSE(LayoutManager::Aktualisiere(unruhig.get(), 10, 10));
  EXPECT_EQ(unruhig->Anordnungen, LayoutManager::kMaxDurchgaenge);
  EXPECT_THROW(LayoutManager::Aktualisiere(nullptr, 1, 1), base::ArgumentNullFehler);

  auto wirft = Neu<Probe>();
  wirft->BeimAnordnen = [](Probe&) { throw std::runtime_error("layout"); };
  {
    Fehlersenke senke(true);
    EXPECT_FALSE(LayoutManager::Aktualisiere(wirft.get(), 10, 10));
    EXPECT_EQ(senke.Anzahl(), 1u);
  }
  Fehlersenke senke(false);
  EXPECT_THROW(LayoutManager::Aktualisiere(wirft.get(), 10, 10), std::runtime_error);
  EXPECT_EQ(senke.Anzahl(), 1u);
}

TEST(Layout, IsEnabledUndSichtbarkeit) {
  auto eltern = Neu<Stapel>();
  auto kind = Neu<Probe>();
  eltern->AddVisualChild(kind);
  EXPECT_TRUE(kind->IsEnabled());
  eltern->SetIsEnabled(false);
  EXPECT_FALSE(kind->IsEnabled());
  kind->SetIsEnabled(true);
  EXPECT_FALSE(kind->IsEnabled()) << "ein gesperrter Elter sperrt auch einen eigenen Wert";
  eltern->SetIsEnabled(true);
  EXPECT_TRUE(kind->IsEnabled());
  kind->ClearValue(UIElement::IsEnabledProperty);
  kind->Kern = false;
  kind->AktualisiereIsEnabled();
  EXPECT_FALSE(kind->IsEnabled());
  kind->Kern = true;
  kind->AktualisiereIsEnabled();
  EXPECT_TRUE(kind->IsEnabled());
  // Ein blosses Visual darunter erbt den Wert, ohne als Element gerufen zu werden.
  auto blosses = Neu<NurVisual>();
  kind->AddVisualChild(blosses);
  eltern->SetIsEnabled(false);
  EXPECT_FALSE(blosses->GetValue(UIElement::IsEnabledProperty));
  eltern->SetIsEnabled(true);
  EXPECT_TRUE(blosses->GetValue(UIElement::IsEnabledProperty));
  kind->RemoveVisualChild(blosses);
  auto allein = Neu<Probe>();
  allein->Kern = false;
  allein->AktualisiereIsEnabled();  // ohne Speicher: über die Stufe Theme
  EXPECT_FALSE(allein->IsEnabled());

  // Von und zu Collapsed misst neu; Hidden ordnet nicht einmal neu an.
  EXPECT_TRUE(LayoutManager::Aktualisiere(eltern.get(), 10, 10));
  kind->SetVisibility(Visibility::Hidden);
  EXPECT_FALSE(eltern->AnordnungUngueltig());
  kind->SetVisibility(Visibility::Collapsed);
  EXPECT_TRUE(eltern->MessungUngueltig());
}

TEST(Layout, EntfernenLaesstKeinenSchrittAus) {
  auto& haken = UIElement::EntfernHaken();
  std::vector<std::string> gelaufen;
  const auto schritt = [&](const char* name, bool wirft) {
    return [&gelaufen, name, wirft](Visual&, UIElement&) {
      gelaufen.push_back(name);
      if (wirft)
        throw std::runtime_error(name);
    };
  };
  haken = {schritt("fokus", true), schritt("radio", false), schritt("eingabe", true),
           schritt("animation", false), schritt("overlay", false)};
  auto eltern = Neu<Stapel>();
  auto kind = Neu<Probe>();
  eltern->AddVisualChild(kind);
  {
    Fehlersenke senke(false);
    try {
      eltern->RemoveVisualChild(kind);
      ADD_FAILURE() << "kein Fehler";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "fokus") << "der erste kommt heraus";
    }
    EXPECT_EQ(gelaufen, (std::vector<std::string>{"fokus", "radio", "eingabe", "animation", "overlay"}));
    EXPECT_EQ(senke.Meldungen(), (std::vector<std::string>{"fokus", "eingabe"}));
  }
  EXPECT_EQ(kind->VisualParent(), nullptr);
  // Behandelte Fehler werden verschluckt.
  eltern->AddVisualChild(kind);
  Fehlersenke senke(true);
  gelaufen.clear();
  eltern->RemoveVisualChild(kind);
  EXPECT_EQ(gelaufen.size(), 5u);
  haken = {};
}

TEST(Layout, AbzeichenFolgtDemAnordnen) {
  std::vector<UIElement*> angeordnet;
  UIElement::BadgeHaken() = [&](UIElement& e) { angeordnet.push_back(&e); };
  auto mit = Neu<Probe>();
  mit->HatBadge = true;
  auto ohne = Neu<Probe>();
  mit->Arrange(0, 0, 5, 5);
  ohne->Arrange(0, 0, 5, 5);
  mit->Arrange(0, 0, 5, 5);  // unverändert: kein neues Anordnen
  mit->Arrange(1, 0, 5, 5);
  UIElement::BadgeHaken() = nullptr;
  EXPECT_EQ(angeordnet, (std::vector<UIElement*>{mit.get(), mit.get()}));
}

TEST(Layout, UeberlagerungenErbenVomBesitzer) {
  A::KlassenTyp().StelleInitialisiert();
  static const auto* erbend = VelmorProperty<>::RegisterAttached<A, double>(
      "LayoutErbend", PropertyMetadata<double>{.Inherits = true});
  auto besitzer = Neu<Stapel>();
  auto kind = Neu<Probe>();
  besitzer->AddVisualChild(kind);
  auto eintrag = Neu<Probe>();
  auto ebene = Neu<Stapel>();  // wo der Eintrag wirklich hängt
  ebene->AddVisualChild(eintrag);
  EXPECT_EQ(besitzer->OffeneOverlays(), nullptr);
  LayoutManager::Aktualisiere(besitzer.get(), 10, 10);
  besitzer->MerkeOverlay(eintrag);
  EXPECT_TRUE(besitzer->MessungUngueltig()) << "ein neuer Eintrag misst neu";
  EXPECT_EQ(besitzer->VererbungsKinderAnzahl(), 2);
  EXPECT_EQ(besitzer->VererbungsKind(1), eintrag.get());
  EXPECT_THROW(besitzer->VererbungsKind(2), base::ArgumentBereichFehler);
  const KinderStand stand = besitzer->NimmVererbungsStand();
  EXPECT_EQ(stand.Anzahl, 2);
  EXPECT_EQ(stand.Marke, 0u) << "ein eigenes Feld, nicht registriert";
  EXPECT_EQ(stand.Item(0), kind.get());
  EXPECT_EQ(stand.Item(1), eintrag.get());

  // Der Eintrag erbt vom Besitzer, sobald er dessen Vererbungskind ist.
  eintrag->SetzeVererbungsEltern(besitzer.get());
  besitzer->SetValue(erbend, 4.0);
  EXPECT_EQ(eintrag->GetValue(erbend), 4.0);
  EXPECT_EQ(kind->GetValue(erbend), 4.0);
  besitzer->VergissOverlay(*eintrag);
  EXPECT_EQ(besitzer->OffeneOverlays(), nullptr);
  EXPECT_EQ(besitzer->VererbungsKinderAnzahl(), 1);
}

}  // namespace
}  // namespace velmor::ui::test

// Der Adapter der Baumdaten: die neutralen Antworten für fremde Baumknoten und für Baumknoten ohne Kinder,
// fehlende und nur lesbare Schritte, Abonnements über die Meldungen der Baumknoten, kein Gedächtnis
// zwischen zwei Aufrufen und der fehlende Kinderrückruf.

#include <gtest/gtest.h>

#include "ui/controls/treeview/tests/Baumproben.h"
#include "ui/core/Zeichenkette.h"

namespace velmor::ui::test {
namespace {

TEST(Baumdaten, NeutraleAntwortenFuerFremdeUndLeereKnoten) {
  auto b = Adapter({.haken = true, .sperre = true});
  auto fremd = Neu<Zeichenkette>("fremd");
  auto leer = K("leer", true);  // ohne Kinderliste
  for (const ObjektRef& k : {ObjektRef(fremd), ObjektRef(leer), ObjektRef()}) {
    SCOPED_TRACE(k ? k->ToString() : "null");
    EXPECT_EQ(b->AnzahlKinder(k), 0);
    EXPECT_EQ(b->Kind(k, 0), nullptr);
    EXPECT_EQ(b->KinderListe(k), nullptr);
    EXPECT_EQ(b->Eltern(k), nullptr);
    if (k == leer)
      continue;
    bool offen = true;
    EXPECT_FALSE(b->LiesAufgeklappt(k, offen));
    EXPECT_FALSE(offen);
    Baumdaten<>::Hakenwert haken = std::nullopt;
    EXPECT_FALSE(b->LiesHaken(k, haken));
    EXPECT_EQ(haken, Baumdaten<>::Hakenwert(false));
    Baumdaten<>::Grund grund = "x";
    EXPECT_FALSE(b->LiesSperre(k, grund));
    EXPECT_EQ(grund, std::nullopt);
    EXPECT_FALSE(b->SchreibeAufgeklappt(k, true));
    EXPECT_FALSE(b->SchreibeHaken(k, true));
    EXPECT_FALSE(b->SchreibeSperre(k, "x"));
    EXPECT_EQ(b->AbonniereAufgeklappt(k, [] {}), nullptr);
    EXPECT_EQ(b->AbonniereHaken(k, [] {}), nullptr);
    EXPECT_EQ(b->AbonniereSperre(k, [] {}), nullptr);
  }
}

TEST(Baumdaten, SchritteLesenSchreibenUndAbonnieren) {
  auto a = K("a");
  auto kind = K("k");
  Mit(a, {kind});
  struct Fall {
    const char* name;
    Schritte schritte;
    bool aufgeklapptGeschrieben;
    bool hakenGeschrieben;
  };
  const std::vector<Fall> faelle = {
      {"alles schreibbar", {.haken = true, .sperre = true}, true, true},
      {"nur lesbar",
       {.aufgeklapptSchreibbar = false, .haken = true, .hakenSchreibbar = false, .sperre = true},
       false,
       false},
      {"ohne Schritte", {.aufgeklappt = false, .eltern = false}, false, false},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    a->Offen = false;
    a->Haken = false;
    auto b = Adapter(f.schritte);
    EXPECT_EQ(b->HatHakenStufe(), f.schritte.haken);
    EXPECT_EQ(b->HatElternStufe(), f.schritte.eltern);
    EXPECT_EQ(b->AnzahlKinder(a), 1);
    EXPECT_EQ(b->Kind(a, 0), kind);
    EXPECT_EQ(b->KinderListe(a).get(), static_cast<IList*>(a->Kinder.get()));
    EXPECT_EQ(b->Eltern(kind), f.schritte.eltern ? ObjektRef(a) : nullptr);
    int rufe = 0;
    auto abo = b->AbonniereAufgeklappt(a, [&] { ++rufe; });
    EXPECT_EQ(abo != nullptr, f.schritte.aufgeklappt);
    EXPECT_EQ(b->SchreibeAufgeklappt(a, true), f.aufgeklapptGeschrieben);
    bool offen = false;
    EXPECT_EQ(b->LiesAufgeklappt(a, offen), f.schritte.aufgeklappt);
    EXPECT_EQ(offen, f.aufgeklapptGeschrieben);
    EXPECT_EQ(rufe, f.aufgeklapptGeschrieben ? 1 : 0);
    EXPECT_EQ(b->SchreibeHaken(a, std::nullopt), f.hakenGeschrieben);
    if (abo)
      abo->Dispose();
    a->SetzeOffen(false);
    EXPECT_EQ(rufe, f.aufgeklapptGeschrieben ? 1 : 0);
  }
  // Ein Schritt, der null liest, liest trotzdem: gesperrt ist dann nichts.
  auto b = Adapter({.sperre = true});
  Baumdaten<>::Grund grund = "alt";
  EXPECT_TRUE(b->LiesSperre(a, grund));
  EXPECT_EQ(grund, std::nullopt);
}

TEST(Baumdaten, KinderLaufenJedesMalNeuUndFehlenNie) {
  int laeufe = 0;
  auto liste = Neu<ObservableCollection>(std::vector<ObjektRef>{K("x"), K("y")});
  Baumdaten<Baumknoten> b([&](Baumknoten&) -> ListeRef {
    ++laeufe;
    return liste;
  });
  auto a = K("a");
  EXPECT_EQ(b.AnzahlKinder(a), 2);
  EXPECT_EQ(b.Kind(a, 1)->ToString(), "y");
  EXPECT_EQ(b.KinderListe(a), liste);
  EXPECT_EQ(laeufe, 3);
  // Ein Index ausserhalb scheitert mit dem Fehler der Liste selbst.
  EXPECT_ANY_THROW(b.Kind(a, 2));
  try {
    Baumdaten<Baumknoten> ohne(nullptr);
    ADD_FAILURE();
  } catch (const base::ArgumentNullFehler& e) {
    EXPECT_EQ(e.Parameter(), "kinder");
  }
}

}  // namespace
}  // namespace velmor::ui::test

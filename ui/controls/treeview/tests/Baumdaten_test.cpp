// Der Adapter der Baumdaten: die neutralen Antworten für fremde Baumknoten und für Baumknoten ohne Kinder,
// fehlende und nur lesbare Schritte, Abonnements über die Meldungen der Baumknoten, kein Gedächtnis
// zwischen zwei Aufrufen und der fehlende Kinderrückruf.

#include <gtest/gtest.h>

#include "ui/controls/treeview/FesteBaumdaten.h"
#include "ui/controls/treeview/tests/Baumproben.h"
#include "ui/core/Zeichenkette.h"

namespace velmor::ui::test {
namespace {

// Three kinds of node get neutral answers: a foreign type, a fitting node without a child list,
// and null. None of the calls may throw.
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
    // The empty node has the right type, so its steps do work; only its child and parent answers
    // are neutral.
    if (k == leer)
      continue;
    // The outputs start with values other than the neutral ones. This shows that a failed read
    // still overwrites them, so callers never go on with an old value.
    bool offen = true;
    EXPECT_FALSE(b->LiesAufgeklappt(k, offen));
    EXPECT_FALSE(offen);
    Baumdaten<>::Hakenwert haken = std::nullopt;
    EXPECT_FALSE(b->LiesHaken(k, haken));
    // The neutral check state is false, not nullopt, which would stand for a value of its own.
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

// Runs the same reads, writes and subscriptions against three sets of steps. The expected results
// are derived from the set itself where possible.
TEST(Baumdaten, SchritteLesenSchreibenUndAbonnieren) {
  auto a = K("a");
  auto kind = K("k");
  Mit(a, {kind});
  struct Fall {
    const char* name;
    Schritte schritte;
    // Stored apart from the steps, because a step can exist and still refuse to write: in the
    // read-only case reading succeeds while both writes return false.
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
    // All cases share the node a, so the traces of the previous case are wiped first.
    a->Offen = false;
    a->Haken = false;
    auto b = Adapter(f.schritte);
    EXPECT_EQ(b->HatHakenStufe(), f.schritte.haken);
    EXPECT_EQ(b->HatElternStufe(), f.schritte.eltern);
    EXPECT_EQ(b->HatSperrStufe(), f.schritte.sperre);
    EXPECT_EQ(b->AnzahlKinder(a), 1);
    EXPECT_EQ(b->Kind(a, 0), kind);
    // Compares addresses: the adapter must hand out the node's own list, since a copy would
    // swallow changes made through it.
    EXPECT_EQ(b->KinderListe(a).get(), static_cast<IList*>(a->Kinder.get()));
    EXPECT_EQ(b->Eltern(kind), f.schritte.eltern ? ObjektRef(a) : nullptr);
    int rufe = 0;
    auto abo = b->AbonniereAufgeklappt(a, [&] { ++rufe; });
    // The subscription depends on the step being there, not on it being writable. The read-only
    // case therefore gets one that is never called in this test.
    EXPECT_EQ(abo != nullptr, f.schritte.aufgeklappt);
    EXPECT_EQ(b->SchreibeAufgeklappt(a, true), f.aufgeklapptGeschrieben);
    bool offen = false;
    EXPECT_EQ(b->LiesAufgeklappt(a, offen), f.schritte.aufgeklappt);
    // After a refused write the value is still false, and without a step the neutral answer is
    // false as well.
    EXPECT_EQ(offen, f.aufgeklapptGeschrieben);
    EXPECT_EQ(rufe, f.aufgeklapptGeschrieben ? 1 : 0);
    EXPECT_EQ(b->SchreibeHaken(a, std::nullopt), f.hakenGeschrieben);
    if (abo)
      abo->Dispose();
    // Changes the node directly after Dispose. In the writable case the count must stay at 1, in
    // the other two at 0.
    a->SetzeOffen(false);
    EXPECT_EQ(rufe, f.aufgeklapptGeschrieben ? 1 : 0);
  }
  // Ein Schritt, der null liest, liest trotzdem: gesperrt ist dann nichts.
  auto b = Adapter({.sperre = true});
  // The old text must be replaced by nullopt although the read returns true. A foreign node gives
  // the same nullopt, but with false.
  Baumdaten<>::Grund grund = "alt";
  EXPECT_TRUE(b->LiesSperre(a, grund));
  EXPECT_EQ(grund, std::nullopt);
}

// Counts how often the child callback runs, and checks that the adapter cannot be built without
// one.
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
  // AnzahlKinder, Kind and KinderListe each ran the callback once. A remembered list would give
  // less than 3.
  EXPECT_EQ(laeufe, 3);
  // Ein Index ausserhalb scheitert mit dem Fehler der Liste selbst.
  EXPECT_ANY_THROW(b.Kind(a, 2));
  try {
    Baumdaten<Baumknoten> ohne(nullptr);
    // Reached only if the constructor does not throw. The try block is used instead of a throw
    // macro so that the parameter name in the error can be checked too.
    ADD_FAILURE();
  } catch (const base::ArgumentNullFehler& e) {
    EXPECT_EQ(e.Parameter(), "kinder");
  }
}

// Knoten ohne Meldungen: über eine einfache Stufe riefe ein Abo nie zurück, also gibt es keins; ein
// abgeleiteter Knoten, der meldet, bekommt eins, das ruft; eine eigene Stufe wird immer gefragt.
class Stumm : public VelmorObject {
 public:
  bool Offen = false;
};
// Being final, this type cannot have a derived class that reports, so the answer is already
// settled by the type. With Stumm it depends on the object passed in.
class StummEnde final : public VelmorObject {
 public:
  bool Offen = false;
};
class Sprechend final : public Stumm, public INotifyPropertyChanged {
 public:
  base::Abonnierbar<const std::string&>& PropertyChanged() override { return geaendert_; }
  // Stores first and reports second, so a listener that reads the node sees the new value. It
  // reports on every call, even if the value stays the same.
  void SetzeOffen(bool w) {
    Offen = w;
    geaendert_.Loese("Offen");
  }

 private:
  base::Ereignis<const std::string&> geaendert_;
};

// The callback is present but returns a null list, which is allowed; only a missing callback is
// rejected. The type parameter puts the same simple step on Stumm and StummEnde.
template <class T>
std::shared_ptr<Baumdaten<T>> StummAdapter() {
  auto b = std::make_shared<Baumdaten<T>>([](T&) -> ListeRef { return nullptr; });
  b->Aufgeklappt = BindingPath::Stufe<T, bool>(
      "Offen", [](T& k) { return k.Offen; }, [](T& k, const bool& w) { k.Offen = w; });
  return b;
}

// A step written by hand that returns a subscription even for a silent node and counts the
// requests. The adapter has to ask it and must not decide from the node type.
class EigeneStufe final : public IBindingPath<Stumm, bool> {
 public:
  const std::string& Name() const noexcept override { return name_; }
  bool TryGet(const std::shared_ptr<Stumm>& k, bool& w) const override {
    w = k->Offen;
    return true;
  }
  bool TrySet(const std::shared_ptr<Stumm>&, const bool&) const override { return false; }
  std::unique_ptr<IUmhaengbaresAbo> Abonniere(const std::shared_ptr<Stumm>&,
                                              std::function<void()>) const override {
    ++gefragt;
    struct Leer final : IUmhaengbaresAbo {
      void Haenge(const Beobachtungsquelle&) override {}
      void Dispose() override {}
    };
    return std::make_unique<Leer>();
  }
  std::unique_ptr<IUmhaengbaresAbo> NeuesRestAbo(std::function<void()>) const override { return nullptr; }
  // Mutable because Abonniere is const and still has to count.
  mutable int gefragt = 0;

 private:
  std::string name_ = "Offen";
};

// Covers a silent node, a silent final node, a reporting node behind a silent base type, and a
// step of one's own, in that order.
TEST(Baumdaten, AboNurWennDerKnotenMeldenKann) {
  auto b = StummAdapter<Stumm>();
  int rufe = 0;
  EXPECT_EQ(b->AbonniereAufgeklappt(Neu<Stumm>(), [&] { ++rufe; }), nullptr);
  EXPECT_EQ(StummAdapter<StummEnde>()->AbonniereAufgeklappt(Neu<StummEnde>(), [] {}), nullptr);
  auto sprechend = Neu<Sprechend>();
  // The adapter is typed for Stumm, so it can learn only from the object itself that this node
  // reports.
  auto abo = b->AbonniereAufgeklappt(sprechend, [&] { ++rufe; });
  ASSERT_NE(abo, nullptr);
  sprechend->SetzeOffen(true);
  EXPECT_EQ(rufe, 1);
  abo->Dispose();
  sprechend->SetzeOffen(false);
  EXPECT_EQ(rufe, 1);
  auto eigene = std::make_shared<EigeneStufe>();
  // Replaces the step on an adapter already in use; the next subscription must go to the new one.
  // A silent node now gets a result that is not null, and the count of 1 shows a single request.
  b->Aufgeklappt = eigene;
  EXPECT_NE(b->AbonniereAufgeklappt(Neu<Stumm>(), [] {}), nullptr);
  EXPECT_EQ(eigene->gefragt, 1);
}

TEST(Baumdaten, FesteDatenAntwortenWieBaumdatenT) {
  // Dieselben Funktionen einmal in Baumdaten<T>, einmal fest: jede Frage an beide, für einen
  // Knoten mit Kind, ein Blatt, einen fremden und keinen Knoten, mit und ohne Schritt für Sperren.
  const auto kinder = [](Baumknoten& k) -> ListeRef { return k.Kinder; };
  const auto lesen = [](Baumknoten& k) { return k.Haken; };
  const auto schreiben = [](Baumknoten& k, const Baumdaten<>::Hakenwert& w) { k.SetzeHaken(w); };
  for (const bool mitSperre : {false, true}) {
    SCOPED_TRACE(mitSperre);
    auto allgemein = std::make_shared<Baumdaten<Baumknoten>>(kinder);
    allgemein->Haken = BindingPath::Stufe<Baumknoten, Baumdaten<>::Hakenwert>("Haken", lesen, schreiben);
    auto fest = MacheBaumdaten<Baumknoten>(kinder, "Haken", lesen, schreiben);
    // Assigns through pointers so that both adapters get an equally built step. In the first round
    // the steps stay unset and the lock answers must be the neutral ones on both sides.
    for (auto* sperre : {&allgemein->Sperre, &fest->Sperre})
      if (mitSperre)
        *sperre = BindingPath::Stufe<Baumknoten, Baumdaten<>::Grund>(
            "Sperre", [](Baumknoten& k) { return k.Sperre; },
            [](Baumknoten& k, const Baumdaten<>::Grund& g) { k.SetzeSperre(g); });
    // One chained assignment gives both adapters the same function. The parent is held weakly, so
    // lock yields null for a node without one.
    allgemein->ElternVon = fest->ElternVon = [](Baumknoten& k) { return k.Elter.lock(); };
    allgemein->Aufgeklappt = fest->Aufgeklappt = BindingPath::Stufe<Baumknoten, bool>(
        "Offen", [](Baumknoten& k) { return k.Offen; },
        [](Baumknoten& k, const bool& w) { k.SetzeOffen(w); });
    EXPECT_EQ(fest->HatHakenStufe(), allgemein->HatHakenStufe());
    EXPECT_EQ(fest->HatElternStufe(), allgemein->HatElternStufe());
    EXPECT_EQ(fest->HatSperrStufe(), allgemein->HatSperrStufe());
    EXPECT_EQ(fest->Knotengroesse(), allgemein->Knotengroesse());
    auto a = K("a"), blatt = K("blatt");
    Mit(a, {blatt});
    a->Haken = std::nullopt;
    // Set in both rounds. Without the lock step this text must not show up in the answers.
    a->Sperre = "fest";
    const ObjektRef fremd = Neu<Zeichenkette>("fremd");
    for (const ObjektRef& k : {ObjektRef(a), ObjektRef(blatt), fremd, ObjektRef()}) {
      SCOPED_TRACE(k ? k->ToString() : "null");
      EXPECT_EQ(fest->AnzahlKinder(k), allgemein->AnzahlKinder(k));
      // Only a has a child at index 0, so only there are the two answers compared. For the others
      // the fixed data must return null.
      if (k == a) {
        EXPECT_EQ(fest->Kind(k, 0), allgemein->Kind(k, 0));
      } else {
        EXPECT_EQ(fest->Kind(k, 0), nullptr);
      }
      EXPECT_EQ(fest->KinderListe(k), allgemein->KinderListe(k));
      EXPECT_EQ(fest->Eltern(k), allgemein->Eltern(k));
      // Both sides start with the same value, so a difference afterwards comes from the adapters.
      // For foreign nodes this also compares the reset to the neutral value.
      bool offen[2] = {true, true};
      EXPECT_EQ(fest->LiesAufgeklappt(k, offen[0]), allgemein->LiesAufgeklappt(k, offen[1]));
      EXPECT_EQ(offen[0], offen[1]);
      Baumdaten<>::Hakenwert haken[2] = {true, true};
      EXPECT_EQ(fest->LiesHaken(k, haken[0]), allgemein->LiesHaken(k, haken[1]));
      EXPECT_EQ(haken[0], haken[1]);
      Baumdaten<>::Grund grund[2] = {"x", "x"};
      EXPECT_EQ(fest->LiesSperre(k, grund[0]), allgemein->LiesSperre(k, grund[1]));
      EXPECT_EQ(grund[0], grund[1]);
      // Abos, dann jedes Schreiben einmal über die festen Daten, einmal über die allgemeinen: beide
      // Abos hören jede Änderung.
      int rufe[2][3] = {};
      std::unique_ptr<IVerwerfbar> abos[2][3];
      const BaumdatenRef daten[2] = {fest, allgemein};
      for (int i = 0; i < 2; ++i) {
        abos[i][0] = daten[i]->AbonniereAufgeklappt(k, [&rufe, i] { ++rufe[i][0]; });
        abos[i][1] = daten[i]->AbonniereHaken(k, [&rufe, i] { ++rufe[i][1]; });
        abos[i][2] = daten[i]->AbonniereSperre(k, [&rufe, i] { ++rufe[i][2]; });
      }
      for (int j = 0; j < 3; ++j)
        EXPECT_EQ(abos[0][j] != nullptr, abos[1][j] != nullptr) << j;
      // Each adapter writes in turn to the same node. Expanded goes to true and then false, the
      // lock to one text and then the other, so the second round always writes something new.
      for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(daten[i]->SchreibeAufgeklappt(k, i == 0), k == a || k == blatt);
        EXPECT_EQ(daten[i]->SchreibeHaken(k, std::nullopt), k == a || k == blatt);
        EXPECT_EQ(daten[i]->SchreibeHaken(k, i == 0), k == a || k == blatt);
        EXPECT_EQ(daten[i]->SchreibeSperre(k, i == 0 ? "eins" : "zwei"), mitSperre && (k == a || k == blatt));
      }
      // Jedes Abo hört genau die Änderungen seines Zustands (zwei, vier für den Haken).
      for (int j = 0; j < 3; ++j) {
        // Both adapters must have heard the same, no matter which of them wrote.
        EXPECT_EQ(rufe[0][j], rufe[1][j]) << j;
        if (k == a) {
          // The check state is written twice per round, so two rounds make 4. The first write
          // counts although a already holds nullopt. Expanded gives 2, and the lock gives 2 with
          // its step and 0 without.
          EXPECT_EQ(rufe[0][j], j == 1 ? 4 : j == 0 || mitSperre ? 2 : 0) << j;
        }
      }
      if (k == a) {
        // The last check write comes from the second round and passes false, so that value must
        // have reached the node itself.
        EXPECT_EQ(a->Haken, Baumdaten<>::Hakenwert(false));
      }
    }
  }
}

}  // namespace
}  // namespace velmor::ui::test

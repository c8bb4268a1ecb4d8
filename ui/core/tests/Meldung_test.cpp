// Änderungsmeldung (Rückruf, dann Abonnenten), Vererbung durch den Baum mit ihren Tiefengrenzen
// und der Weg der Fehler aus Rückrufen.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "base/Zufallsfolge.h"

#include "ui/core/SignalArgs.h"
#include "ui/core/tests/Fehlersenke.h"
#include "ui/core/tests/Protokollvergleich.h"
#include "ui/core/tests/Testobjekte.h"

namespace velmor::ui::test {
namespace {

// Eine Eigenschaft, deren Änderungsrückruf protokolliert und auf Wunsch wirft.
struct Protokoll {
  // Null switches the log off. A test points this at its own local vector, so it has to go back to
  // null before that vector dies.
  static inline std::vector<std::string>* zeilen = nullptr;
  // Static and so shared by every test that uses this property: while it is true, each change of
  // the property on any object throws.
  static inline bool rueckrufWirft = false;
  static inline const VelmorProperty<double>* E = nullptr;

  // Registers the property on the first call and hands out the same pointer afterwards, so the
  // tests using it share one registration. A's class type is initialised first, because the
  // property is registered on A.
  static const VelmorProperty<double>* Eigenschaft() {
    A::KlassenTyp().StelleInitialisiert();
    if (!E)
      E = VelmorProperty<>::Register<A, double>(
          "Protokolliert",
          PropertyMetadata<double>{.Changed =
                                       [](VelmorObject&, const double& alt, const double& neu) {
                                         // The line is written before the throw below, so a
                                         // failing callback still leaves its trace. The casts to
                                         // int print 2.0 as "2".
                                         if (zeilen)
                                           zeilen->push_back("rückruf " + std::to_string(int(alt)) + "→" +
                                                             std::to_string(int(neu)));
                                         if (rueckrufWirft)
                                           throw std::runtime_error("rückruf");
                                       },
                                   .Inherits = true});
    return E;
  }
};

// The property's own callback runs before the subscribers, and these run in the order they
// subscribed. A subscriber added during a notification is not called until the next change.
TEST(Meldung, RueckrufDannAbonnentenInReihenfolge) {
  std::vector<std::string> zeilen;
  Protokoll::zeilen = &zeilen;
  const auto* e = Protokoll::Eigenschaft();
  auto o = Neu<A>();
  auto a1 = o->Abonniere<double>(e, [&](VelmorObject& obj, const double&, const double& neu) {
    zeilen.push_back("erster");
    EXPECT_EQ(obj.GetValue(e), neu) << "der neue Wert steht schon";
  });
  // Null until "zweiter" runs for the first time. The check there keeps the second change from
  // adding yet another subscriber.
  std::unique_ptr<IVerwerfbar> spaeter;
  auto a2 = o->Abonniere(e, [&] {
    zeilen.push_back("zweiter");
    if (!spaeter)  // nimmt erst die nächste Änderung mit
      spaeter = o->Abonniere(e, [&] { zeilen.push_back("später"); });
  });
  o->SetValue(e, 2.0);
  o->SetValue(e, 3.0);
  // The vector is local to this test; a callback in a later test would otherwise write through a
  // dangling pointer.
  Protokoll::zeilen = nullptr;
  // The change 0→2 gives three lines, since "später" is only being added then; 2→3 gives four,
  // with "später" last because it subscribed last.
  const std::vector<std::string> erwartet = {"rückruf 0→2", "erster",  "zweiter", "rückruf 2→3",
                                             "erster",      "zweiter", "später"};
  EXPECT_EQ(zeilen, erwartet);
}

// The same function subscribed twice makes two independent entries, so the first change counts 2.
// After one of them is removed, the next change adds just 1 and the count stands at 3.
TEST(Meldung, AbmeldungEntferntGenauEinenEintrag) {
  auto o = Neu<A>();
  int aufrufe = 0;
  std::function<void()> handler = [&] { ++aufrufe; };
  auto h1 = o->Abonniere(A::Zahl, handler);
  auto h2 = o->Abonniere(A::Zahl, handler);
  o->SetValue(A::Zahl, 2.0);
  EXPECT_EQ(aufrufe, 2);
  h1->Dispose();
  // A second Dispose must do nothing. If it removed another entry with the same function, h2 would
  // be gone and the count would stay at 2.
  h1->Dispose();
  o->SetValue(A::Zahl, 3.0);
  EXPECT_EQ(aufrufe, 3);

  // Ein Abonnent, der während der Meldung einen späteren abmeldet, hält ihn für diese Meldung nicht auf.
  VelmorObject::Abmeldung<double> dritter;
  int dritteAufrufe = 0;
  // Subscribed before the third one, so it runs first and disposes a handle whose entry is still
  // due in the same notification. The change to 4 therefore still reaches the third subscriber,
  // the change to 5 does not, and its count ends at 1.
  auto zweiter =
      o->Abonniere<double>(A::Zahl, [&](VelmorObject&, const double&, const double&) { dritter.Dispose(); });
  dritter =
      o->Abonniere<double>(A::Zahl, [&](VelmorObject&, const double&, const double&) { ++dritteAufrufe; });
  o->SetValue(A::Zahl, 4.0);
  o->SetValue(A::Zahl, 5.0);
  EXPECT_EQ(dritteAufrufe, 1);

  // Fallengelassene Griffe beenden nichts; ein beendeter Griff prüft keinen Thread mehr.
  {
    auto vergessen = o->Abonniere(A::Text, [&] { ++aufrufe; });
  }
  // h2 is still subscribed to Zahl and has counted the changes to 4 and 5 as well, so the check
  // compares against the current count and not a fixed number.
  const int vorher = aufrufe;
  o->SetValue(A::Text, std::string("neu"));
  EXPECT_EQ(aufrufe, vorher + 1);
  // An exception leaving the thread function would end the whole process, so the call has to come
  // back quietly even on a foreign thread.
  std::thread([&] { h1->Dispose(); }).join();

  EXPECT_THROW(o->Abonniere(A::Zahl, std::function<void()>()), base::ArgumentNullFehler);
  EXPECT_THROW(o->Abonniere<double>(nullptr, nullptr), base::ArgumentNullFehler);
}

// Subscribing creates the storage entry for the property, yet the value still reads as the default
// 1 and no handler runs.
TEST(Meldung, AbonnierenLegtDenSpeicherAnOhneZuMelden) {
  auto o = Neu<B>();
  int aufrufe = 0;
  auto h = o->Abonniere(A::Zahl, [&] { ++aufrufe; });
  EXPECT_EQ(o->SpeicherAnzahl(), 1u);
  EXPECT_EQ(o->GetValue(A::Zahl), 1);
  EXPECT_EQ(aufrufe, 0);
  // Ein Objekt ohne Besitzer (nicht mit Neu erzeugt) kann keine Griffe ausgeben.
  A ohne;
  EXPECT_THROW(ohne.Abonniere(A::Zahl, [] {}), base::UngueltigeOperationFehler);
  // The refused subscription must not leave an entry behind.
  EXPECT_EQ(ohne.SpeicherAnzahl(), 0u);
}

// An unhandled error leaves SetValue only after the children have been served; a handled one lets
// SetValue return normally. Value, inheritance and number of reports are the same in both cases.
TEST(Meldung, FehlerWerdenEinmalGemeldetUndZuletztGeworfen) {
  const auto* e = Protokoll::Eigenschaft();
  struct Fall {
    const char* was;
    bool behandeln;
  };
  for (const Fall f : {Fall{"unbehandelt", false}, Fall{"behandelt", true}}) {
    SCOPED_TRACE(f.was);
    Fehlersenke senke(f.behandeln);
    auto eltern = Neu<A>();
    auto kind = Neu<A>();
    eltern->Fuege(kind);
    int abonnent = 0;
    auto h = eltern->Abonniere(e, [&] { ++abonnent; });
    Protokoll::rueckrufWirft = true;
    if (f.behandeln) {
      eltern->SetValue(e, 7.0);
    } else {
      EXPECT_THROW(eltern->SetValue(e, 7.0), std::runtime_error);
    }
    // Reset before the checks, because the flag is static and would make later changes of this
    // property throw too.
    Protokoll::rueckrufWirft = false;
    EXPECT_EQ(abonnent, 0) << "ein scheiternder Rückruf hält die Abonnenten auf";
    EXPECT_EQ(kind->GetValue(e), 7) << "die Kinder bekommen den Wert trotzdem";
    EXPECT_EQ(eltern->GetValue(e), 7);
    // Der Rückruf des Kinds wirft auch: jeder Fehler wird gemeldet (Eltern und Kind je einmal).
    EXPECT_EQ(senke.Anzahl(), 2u);
    // The static depth and the remembered error must be cleared on the throwing path as well, not
    // just on a normal return.
    EXPECT_EQ(SignalArgs::Tiefe(), 0);
    EXPECT_EQ(SignalArgs::Gemeldet(), nullptr);
  }
}

TEST(Meldung, ErsterScheiternderAbonnentHaeltDieSpaeterenAuf) {
  Fehlersenke senke(false);
  auto o = Neu<A>();
  bool wirf = true;
  int zweiter = 0;
  auto h1 = o->Abonniere(A::Zahl, [&] {
    if (wirf)
      throw std::runtime_error("erster");
  });
  auto h2 = o->Abonniere(A::Zahl, [&] { ++zweiter; });
  EXPECT_THROW(o->SetValue(A::Zahl, 2.0), std::runtime_error);
  EXPECT_EQ(zweiter, 0);
  // A failure costs the later subscribers that one change, not their subscription: the next change
  // reaches them again, and the report count stays at 1.
  wirf = false;
  o->SetValue(A::Zahl, 3.0);
  EXPECT_EQ(zweiter, 1);
  EXPECT_EQ(senke.Anzahl(), 1u);
}

// The inner error passes through two nested SetValue calls on its way out. It has to be recognised
// as already reported, otherwise the count would be 2.
TEST(Meldung, GeschachtelteFehlerErreichenDieAnwendungEinmal) {
  Fehlersenke senke(false);
  auto o = Neu<A>();
  auto innen = o->Abonniere(A::Text, [] { throw std::runtime_error("innen"); });
  auto aussen = o->Abonniere(A::Zahl, [&] { o->SetValue(A::Text, std::string("x")); });
  EXPECT_THROW(o->SetValue(A::Zahl, 2.0), std::runtime_error);
  EXPECT_EQ(senke.Anzahl(), 1u);
  EXPECT_EQ(SignalArgs::Tiefe(), 0);
}

TEST(Meldung, VererbungUeberspringtEigeneWerteUndFremdeKinder) {
  auto eltern = Neu<A>();
  Ref<A> kinder[3] = {Neu<A>(), Neu<A>(), Neu<A>()};
  for (auto& k : kinder)
    eltern->Fuege(k);
  auto enkel = Neu<A>();
  kinder[2]->Fuege(enkel);
  // Set before anyone subscribes, so it does not count as a notification. It also shields the
  // grandchild, which inherits "eigen" from here and not the value from further up.
  kinder[2]->SetValue(A::ErbendText, std::string("eigen"));
  // Ein Kind, das in der Liste steht, aber einen anderen Elter hat, bleibt unberührt.
  auto fremd = Neu<A>();
  // Put straight into the list without Fuege, so the object does not have this parent as its
  // inheritance parent and keeps its default "A".
  eltern->Kinder.push_back(fremd);
  int meldungen[4] = {};
  std::unique_ptr<IVerwerfbar> griffe[4];
  const Ref<A> beobachtet[4] = {kinder[0], kinder[1], kinder[2], enkel};
  for (int i = 0; i < 4; ++i)
    griffe[i] = beobachtet[i]->Abonniere(A::ErbendText, [&meldungen, i] { ++meldungen[i]; });

  eltern->SetValue(A::ErbendText, std::string("neu"));
  EXPECT_EQ(kinder[0]->GetValue(A::ErbendText), "neu");
  EXPECT_EQ(kinder[1]->GetValue(A::ErbendText), "neu");
  EXPECT_EQ(kinder[2]->GetValue(A::ErbendText), "eigen");
  EXPECT_EQ(enkel->GetValue(A::ErbendText), "eigen");
  EXPECT_EQ(fremd->GetValue(A::ErbendText), "A");
  EXPECT_EQ(meldungen[0], 1);
  EXPECT_EQ(meldungen[1], 1);
  EXPECT_EQ(meldungen[2], 0);
  EXPECT_EQ(meldungen[3], 0);

  // With the local value gone, the inherited "neu" shows through and is passed on to the
  // grandchild, which held "eigen" until now.
  kinder[2]->ClearValue(A::ErbendText);
  EXPECT_EQ(enkel->GetValue(A::ErbendText), "neu") << "der geerbte Wert kommt nach vorn";
  eltern->ClearValue(A::ErbendText);
  for (auto& k : kinder)
    EXPECT_EQ(k->GetValue(A::ErbendText), "A");
  EXPECT_EQ(enkel->GetValue(A::ErbendText), "A");

  // Ablösen räumt Geerbt im ganzen Teilbaum.
  eltern->SetValue(A::ErbendText, std::string("wieder"));
  EXPECT_EQ(enkel->GetValue(A::ErbendText), "wieder");
  kinder[2]->SetzeVererbungsEltern(nullptr);
  EXPECT_EQ(kinder[2]->GetValue(A::ErbendText), "A");
  EXPECT_EQ(enkel->GetValue(A::ErbendText), "A");
  // Ein neuer Elter gibt seinen Wert gleich weiter; einer, der nur abonniert ist, gibt nichts.
  kinder[0]->SetValue(A::Erbend, 4.0);
  kinder[0]->Fuege(kinder[2]);
  EXPECT_EQ(enkel->GetValue(A::ErbendText), "wieder");
  EXPECT_EQ(enkel->GetValue(A::Erbend), 4);
}

TEST(Meldung, ZyklenUndZuTiefeBaeumeWerdenAbgewiesen) {
  auto a = Neu<A>();
  auto b = Neu<A>();
  a->Fuege(b);
  const std::string zyklus = "Ein Objekt kann nicht von sich selbst oder einem seiner Nachkommen erben.";
  EXPECT_EQ(Meldung<base::UngueltigeOperationFehler>([&] { a->SetzeVererbungsEltern(a.get()); }), zyklus);
  EXPECT_EQ(Meldung<base::UngueltigeOperationFehler>([&] { a->SetzeVererbungsEltern(b.get()); }), zyklus);
  // The refused calls must not have set a parent.
  EXPECT_EQ(a->VererbungsEltern(), nullptr);

  // Eine Kette von genau 1024 Ebenen trägt den Wert bis unten; eine 1025. Ebene scheitert.
  std::vector<Ref<A>> kette = {Neu<A>()};
  // Starts at 1 because the root is already in the vector; the chain thus ends with exactly
  // kMaxBaumtiefe objects, each hung below the one before it.
  for (int i = 1; i < VelmorObject::kMaxBaumtiefe; ++i) {
    kette.push_back(Neu<A>());
    kette[kette.size() - 2]->Fuege(kette.back());
  }
  EXPECT_EQ(kette.front()->Hoehe(1), VelmorObject::kMaxBaumtiefe);
  kette.front()->SetValue(A::Erbend, 9.0);
  EXPECT_EQ(kette.back()->GetValue(A::Erbend), 9);
  auto zuViel = Neu<A>();
  std::string parameter;
  EXPECT_EQ(
      Meldung<base::ArgumentFehler>([&] { zuViel->SetzeVererbungsEltern(kette.back().get()); }, &parameter),
      "Der Baum wäre tiefer als 1024 Ebenen.");
  EXPECT_EQ(parameter, "eltern");
  // The end of the chain holds 9; still reading 0 shows that the refused object inherited nothing.
  EXPECT_EQ(zuViel->GetValue(A::Erbend), 0);
  // Auch ein Teilbaum zählt mit seiner Höhe.
  auto oben = Neu<A>();
  // The new parent is a single level, but the chain of 1024 below it would bring the tree to 1025.
  EXPECT_THROW(kette.front()->SetzeVererbungsEltern(oben.get()), base::ArgumentFehler);
}

// Einhängen ohne etwas zu erben: hält weder der neue Elter einen Wert einer vererbenden
// Eigenschaft noch das Kind einen geerbten, geht SetzeVererbungsEltern die Eigenschaften nicht
// durch. Zufällige Folgen aus Setzen und Räumen auf allen Stufen, Umhängen, Ablösen und Abonnieren,
// einmal mit und einmal ohne diese Abkürzung: dieselben Werte, Speicher und Meldungen nach jedem
// Schritt.
TEST(Meldung, EinhaengenOhneErbeWieJedeEigenschaftDurchgegangen) {
  // One complete run. The random sequence depends on the seed alone, so two runs with the same
  // seed perform the same steps and their logs can be compared line by line.
  const auto lauf = [](std::uint64_t saat, bool ganz) {
    VelmorObject::SetzeErbeGanz(ganz);
    base::Zufallsfolge z(saat);
    // Drops the low 33 bits and maps the rest to 0 to n-1. n must not be 0, which is why the loop
    // that builds the forest starts at i = 1.
    const auto wahl = [&z](std::size_t n) { return static_cast<std::size_t>((z.Naechste() >> 33) % n); };
    std::vector<std::string> protokoll;
    constexpr std::size_t kKnoten = 12;
    std::vector<Ref<A>> knoten;
    for (std::size_t i = 0; i < kKnoten; ++i)
      knoten.push_back(Neu<A>());
    std::vector<std::unique_ptr<IVerwerfbar>> griffe;
    std::vector<VelmorObject::Abmeldung<double>> zahlgriffe;
    // Logs every notification of the two inheriting properties. A node may be picked more than
    // once; each change then writes several lines, so missing or surplus notifications show up.
    const auto abonniere = [&](std::size_t i) {
      zahlgriffe.push_back(knoten[i]->Abonniere<double>(
          A::Erbend, [&protokoll, i](VelmorObject&, const double& alt, const double& neu) {
            protokoll.push_back(std::to_string(i) + " Erbend " + std::to_string(alt) + "→" +
                                std::to_string(neu));
          }));
      griffe.push_back(knoten[i]->Abonniere(A::ErbendText, [&protokoll, &knoten, i] {
        protokoll.push_back(std::to_string(i) + " ErbendText " + knoten[i]->GetValue(A::ErbendText));
      }));
    };
    // The plain pointer stays valid after the temporary reference is gone, because the vector of
    // nodes keeps each of them alive for the whole run.
    const auto elter = [&](std::size_t i) -> A* {
      return static_cast<A*>(knoten[i]->VererbungsEltern().get());
    };
    // The child list has to be cleaned first: once the parent link is cleared, the old parent can
    // no longer be found from the child.
    const auto loese = [&](std::size_t i) {
      if (A* e = elter(i))
        std::erase(e->Kinder, knoten[i]);
      knoten[i]->SetzeVererbungsEltern(nullptr);
    };
    // Ein Teil des Waldes hängt schon, ein Teil ist abonniert.
    for (std::size_t i = 1; i < kKnoten; ++i)
      if (wahl(3) != 0)
        knoten[wahl(i)]->Fuege(knoten[i]);
    for (std::size_t i = 0; i < kKnoten; ++i)
      if (wahl(3) == 0)
        abonniere(i);
    // The inherited level is not among them; in this run, inherited values come about through the
    // tree alone.
    constexpr Vorrang kStufen[] = {Vorrang::Theme, Vorrang::Style, Vorrang::Trigger, Vorrang::Animation,
                                   Vorrang::Lokal};
    for (int schritt = 0; schritt < 300; ++schritt) {
      const std::size_t i = wahl(kKnoten);
      const Vorrang stufe = kStufen[wahl(5)];
      switch (wahl(8)) {
        case 0:
          // Values 0 to 2 repeat often, and 0 is also the default. That covers setting a value
          // that leaves the visible result unchanged.
          knoten[i]->SetValue(A::Erbend, static_cast<double>(wahl(3)), stufe);
          break;
        case 1:
          knoten[i]->SetValue(A::ErbendText, std::string(wahl(2) ? "A" : "x"), stufe);
          break;
        case 2:
          // The two properties have different pointer types; casting one to the common base type
          // gives the conditional expression a single type.
          knoten[i]->ClearValue(wahl(2) ? static_cast<const VelmorProperty<>*>(A::Erbend) : A::ErbendText,
                                stufe);
          break;
        case 3:
          knoten[i]->SetValue(A::Zahl, static_cast<double>(wahl(3)), stufe);
          break;
        case 4:
          loese(i);
          break;
        case 5:
        case 6: {
          // Unter einen Knoten, der nicht im eigenen Teilbaum liegt (oder abgelöst).
          const std::size_t ziel = wahl(kKnoten + 1);
          // Walks up from the target to its root. Meeting the node itself means the target lies in
          // its own subtree, and attaching there would throw, so the step is skipped. A target of
          // 12 stands for no node: the walk does not start and the node is just detached.
          bool zyklus = ziel == i;
          for (A* p = ziel < kKnoten ? elter(ziel) : nullptr; p && !zyklus;
               p = static_cast<A*>(p->VererbungsEltern().get()))
            zyklus = p == knoten[i].get();
          if (zyklus)
            break;
          // Detached first so that the node never stands in the child lists of two parents.
          loese(i);
          if (ziel < kKnoten)
            knoten[ziel]->Fuege(knoten[i]);
          break;
        }
        default:
          abonniere(i);
          break;
      }
      // Besides the values, the state holds the number of storage entries, which reveals entries
      // left over or missing where the values alone would agree. It is logged after skipped steps
      // too.
      std::string stand = std::to_string(schritt) + ":";
      for (const Ref<A>& k : knoten)
        stand += " " + std::to_string(k->GetValue(A::Erbend)) + "/" + k->GetValue(A::ErbendText) + "/" +
                 std::to_string(k->GetValue(A::Zahl)) + "/" + std::to_string(k->SpeicherAnzahl());
      protokoll.push_back(std::move(stand));
    }
    // The switch is static; left on, it would carry over into the following tests.
    VelmorObject::SetzeErbeGanz(false);
    return protokoll;
  };
  VergleicheProtokolle(40, lauf);
}

// The depth is passed in directly, which spares building a thousand ancestors. From 1022 the value
// still reaches the child at 1023; from 1023 the child would be at 1024 and keeps 0.
TEST(Meldung, WeitergabeEndetVorTiefe1024) {
  struct Fall {
    std::int32_t tiefe;
    bool kindErreicht;
  };
  for (const Fall f : {Fall{1022, true}, Fall{1023, false}}) {
    auto eltern = Neu<A>();
    auto kind = Neu<A>();
    eltern->Fuege(kind);
    eltern->SetzeStufe(*A::Erbend, 3.0, Vorrang::Geerbt, f.tiefe);
    EXPECT_EQ(kind->GetValue(A::Erbend), f.kindErreicht ? 3 : 0) << f.tiefe;
  }
}

TEST(Meldung, BegrenzungsfehlerImBaum) {
  // Static so that a repeated run of the test within one process does not register the same name
  // again.
  static const auto* e = VelmorProperty<>::Register<A, double>(
      "ErbendWirft", PropertyMetadata<double>{.Coerce = [](VelmorObject& o, const double& w) -> double {
                                                // Fails for objects of type B alone: 5 passes
                                                // everywhere, while 50 passes on the parent and the
                                                // second child and throws on the first.
                                                if (w > 10 && o.TypVon().IstEin(B::KlassenTyp()))
                                                  throw std::runtime_error("zu groß für B");
                                                return w;
                                              },
                                              .Inherits = true});
  for (bool behandeln : {true, false}) {
    SCOPED_TRACE(behandeln);
    Fehlersenke senke(behandeln);
    auto eltern = Neu<A>();
    auto kind = Neu<B>();
    auto zweites = Neu<A>();
    // The failing child is attached before the other one, so the second can receive 50 only if the
    // pass goes on after the error.
    eltern->Fuege(kind);
    eltern->Fuege(zweites);
    // Gives the failing child an inherited value that differs from the default, so that keeping it
    // can be told apart from falling back.
    eltern->SetValue(e, 5.0);
    if (behandeln) {
      eltern->SetValue(e, 50.0);
    } else {
      EXPECT_THROW(eltern->SetValue(e, 50.0), std::runtime_error);
    }
    EXPECT_EQ(kind->GetValue(e), 5) << "das Kind behält seinen vorigen Wert";
    EXPECT_EQ(zweites->GetValue(e), 50) << "die übrigen Kinder werden bedient";
    EXPECT_EQ(eltern->GetValue(e), 50);
    EXPECT_EQ(senke.Anzahl(), 1u);
  }
}

// Ein Knoten, der seine Kinder als Stand ausgibt, zurücknimmt und beim Holen eines Kinds scheitern kann.
class Standknoten : public A {
 public:
  static const Typ& KlassenTyp() {
    static const Typ typ("Standknoten", &A::KlassenTyp());
    return typ;
  }
  const Typ& TypVon() const noexcept override { return KlassenTyp(); }

  // If false, an empty stand is returned and the children are fetched by index through
  // VererbungsKind.
  bool mitListe = true;
  int genommen = 0, zurueck = 0;
  // -1 matches no index, so nothing fails.
  std::int32_t kaputt = -1;  // dieser Index scheitert beim Holen
  KinderStand NimmVererbungsStand() override {
    ++genommen;
    if (!mitListe)
      return {};
    // A copy with its own references: it keeps the children alive and does not change when the
    // child list does.
    auto liste = std::make_shared<std::vector<Ref<VelmorObject>>>(Kinder.begin(), Kinder.end());
    // Ein zu großer Zähler lässt das Holen der letzten Position scheitern.
    const auto anzahl = static_cast<std::int32_t>(liste->size()) + (kaputt >= 0 ? 1 : 0);
    // The 7 is the mark by which GibVererbungsStand recognises that it gets this same stand back.
    return {this, std::move(liste), 7, 6, anzahl};
  }
  void GibVererbungsStand(const KinderStand& stand) override {
    EXPECT_EQ(stand.Marke, 7u);
    ++zurueck;
  }
  VelmorObject* VererbungsKind(std::int32_t index) override {
    if (index == kaputt)
      throw base::ArgumentBereichFehler("index", std::to_string(index));
    return A::VererbungsKind(index);
  }
};

TEST(Meldung, KinderStandWirdGenommenUndZurueckgegeben) {
  for (bool mitListe : {true, false}) {
    SCOPED_TRACE(mitListe);
    Fehlersenke senke(false);
    auto eltern = Neu<Standknoten>();
    eltern->mitListe = mitListe;
    Ref<A> kinder[2] = {Neu<A>(), Neu<A>()};
    for (auto& k : kinder)
      eltern->Fuege(k);
    eltern->SetValue(A::Erbend, 2.0);
    EXPECT_EQ(kinder[1]->GetValue(A::Erbend), 2);
    // Scheitert das Holen eines Kinds, wird das gemeldet, die übrigen werden bedient, und am Ende wirft es.
    eltern->kaputt = mitListe ? 2 : 0;
    if (!mitListe)
      eltern->Kinder.push_back(kinder[0]);  // damit der scheiternde Index 0 nicht das einzige Kind verdeckt
    EXPECT_THROW(eltern->SetValue(A::Erbend, 3.0), base::ArgumentBereichFehler);
    EXPECT_EQ(kinder[1]->GetValue(A::Erbend), 3);
    EXPECT_EQ(senke.Anzahl(), 1u);
    // One stand per SetValue, so two in all. With the list both come back, including the one from
    // the pass that threw; an empty stand is not given back.
    EXPECT_EQ(eltern->genommen, 2);
    EXPECT_EQ(eltern->zurueck, mitListe ? 2 : 0);
  }
}

TEST(Meldung, SchwacherElterUndGriffNachDemTod) {
  auto kind = Neu<A>();
  // Declared outside the block so that the handle outlives the object it belongs to.
  VelmorObject::Abmeldung<double> griff;
  {
    auto eltern = Neu<A>();
    eltern->Fuege(kind);
    griff = eltern->Abonniere<double>(A::Zahl, [](VelmorObject&, const double&, const double&) {});
    EXPECT_EQ(kind->VererbungsEltern(), eltern);
  }
  // Das Kind hält seinen Elter nicht am Leben; der Griff eines toten Objekts ist harmlos.
  EXPECT_EQ(kind->VererbungsEltern(), nullptr);
  // The object died at the end of the block although a subscription still existed, so the handle
  // does not keep it alive. Dispose then has nothing left to end.
  EXPECT_FALSE(griff.IstAktiv());
  griff.Dispose();
}

}  // namespace
}  // namespace velmor::ui::test

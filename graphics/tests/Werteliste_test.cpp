/*
 * Checks how point and number lists are read from text and accessed, and how the core they share
 * guards its limit, its enumerators and its observers. Texts go through Lies, which returns either
 * a list or null with a message. The observer tests use Testliste, whose Add hands the list itself
 * to kern; kern then calls the observers, which may change the list, throw or remove one another
 * during the call.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Fehler.h"
#include "graphics/DoubleCollection.h"
#include "graphics/PointCollection.h"
#include "graphics/WertelistenKern.h"

namespace velmor::graphics {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(PointCollection, Lies) {
  struct Fall {
    const char* text;
    std::size_t maximum;
    std::vector<Point> punkte;
    const char* fehler;
  };
  const Fall faelle[] = {
      {"1,2 3,4", 10, {{1, 2}, {3, 4}}, ""},
      {"  1 ,2\t3\n4  ", 10, {{1, 2}, {3, 4}}, ""},
      {"1\u00a02\u20033 4", 10, {{1, 2}, {3, 4}}, ""},  // Unicode-Leerraum trennt auch
      {"-1e2,+.5", 10, {{-100, 0.5}}, ""},
      {"", 10, {}, ""},
      {"   ", 10, {}, ""},
      {"1 2 3", 10, {}, "Zu x=3 fehlt der y-Wert (Stelle 6)."},
      {"1.5", 10, {}, "Zu x=1.5 fehlt der y-Wert (Stelle 4)."},
      {"1,,2", 10, {}, "Unerwartetes Komma an Stelle 3."},
      {",1 2", 10, {}, "Unerwartetes Komma an Stelle 1."},
      {"1, ", 10, {}, "Nach dem Komma an Stelle 3 fehlt eine Zahl."},
      {"x", 10, {}, "Keine endliche Zahl an Stelle 1."},
      {"1 NaN", 10, {}, "Keine endliche Zahl an Stelle 3."},
      {"1 1e999", 10, {}, "Keine endliche Zahl an Stelle 3."},
      {"ä 1", 10, {}, "Keine endliche Zahl an Stelle 1."},
      {"1 2 ä", 10, {}, "Keine endliche Zahl an Stelle 5."},
      {"1 2 3 4 5 6", 2, {}, "Mehr als 2 Punkte (Stelle 12)."},
      {"1 2 3 4", 2, {{1, 2}, {3, 4}}, ""},
  };
  for (const auto& f : faelle) {
    // Filled beforehand, so a successful read has to clear the message and not merely leave it
    // alone.
    std::string fehler = "alt";
    const auto liste = PointCollection::Lies(f.text, f.maximum, fehler);
    EXPECT_EQ(fehler, f.fehler) << f.text;
    // A row with a message expects null, and its punkte are not compared.
    if (*f.fehler) {
      EXPECT_EQ(liste, nullptr) << f.text;
      continue;
    }
    ASSERT_NE(liste, nullptr) << f.text;
    EXPECT_EQ(std::vector<Point>(liste->Eintraege().begin(), liste->Eintraege().end()), f.punkte) << f.text;
    EXPECT_EQ(liste->Maximum(), f.maximum);
  }
  EXPECT_EQ(PointCollection().Maximum(), 1000000u);
}

TEST(DoubleCollection, LiesUndIndexOf) {
  std::string fehler;
  EXPECT_EQ(DoubleCollection::Lies("1 2 3", 2, fehler), nullptr);
  EXPECT_EQ(fehler, "Mehr als 2 Werte (Stelle 6).");
  const auto zwei = DoubleCollection::Lies("1, 2", 2, fehler);
  ASSERT_NE(zwei, nullptr);
  EXPECT_EQ(fehler, "");
  EXPECT_EQ(zwei->Count(), 2);
  EXPECT_EQ((*zwei)[1], 2);
  EXPECT_EQ(DoubleCollection::Lies("1 2,", 5, fehler), nullptr);
  EXPECT_EQ(fehler, "Nach dem Komma an Stelle 4 fehlt eine Zahl.");
  EXPECT_EQ(zwei->IndexOf(2), 1);
  // Lies accepts finite numbers only, so NaN cannot be in the list and the search has to end with
  // -1.
  EXPECT_EQ(zwei->IndexOf(kNaN), -1);
  try {
    (void)(*zwei)[2];
    ADD_FAILURE();
  } catch (const base::ArgumentBereichFehler& e) {
    EXPECT_EQ(e.Parameter(), "index");
    EXPECT_EQ(e.Meldung(), "Der Index 2 liegt ausserhalb der Liste (0 bis 1).");
  }
  EXPECT_THROW((void)(*zwei)[-1], base::ArgumentBereichFehler);

  std::vector<double> ziel(3, 9);
  zwei->CopyTo(ziel, 1);
  EXPECT_EQ(ziel, (std::vector<double>{9, 1, 2}));
  try {
    // Two values from index 2 on would need four places, but ziel has three.
    zwei->CopyTo(ziel, 2);
    ADD_FAILURE();
  } catch (const base::ArgumentFehler& e) {
    EXPECT_EQ(e.Parameter(), "ziel");
    EXPECT_EQ(e.Meldung(), "Das Zielfeld ist zu klein.");
  }
  EXPECT_THROW(zwei->CopyTo(ziel, -1), base::ArgumentBereichFehler);
  EXPECT_THROW(zwei->CopyTo(std::span<double>(), 0), base::ArgumentNullFehler);
}

// Eine Liste für Tests, die der Speicher ändern darf (die echten Listen füllt nur ihr Leser).
class Testliste final : public Werteliste {
 public:
  explicit Testliste(std::size_t maximum = 100) : kern(maximum) {}
  std::int32_t Count() const noexcept override { return std::int32_t(kern.Count()); }
  void Add(double w) { kern.Add(*this, w); }
  WertelistenKern<double> kern;
};

// Counts its calls and can misbehave on request: nachlegen makes it change the list during the
// call, wirf makes it throw. The throw comes last, so a failing call is still counted. It may only
// be registered with a Testliste, because the cast is unchecked.
class Zaehler : public IWertelistenBeobachter {
 public:
  void WertelisteGeaendert(Werteliste& liste) override {
    ++aufrufe;
    zuletzt = &liste;
    if (nachlegen > 0) {
      // Counted down before Add, so that even a directly nested call would come to an end.
      --nachlegen;
      static_cast<Testliste&>(liste).Add(0);
    }
    if (wirf)
      throw std::runtime_error(wirf);
  }
  int aufrufe = 0;
  int nachlegen = 0;
  const char* wirf = nullptr;
  Werteliste* zuletzt = nullptr;
};

TEST(WertelistenKern, GrenzeUndAufzaehler) {
  Testliste liste(2);
  liste.Add(1);
  liste.Add(2);
  try {
    liste.Add(3);
    ADD_FAILURE();
  } catch (const base::UngueltigeOperationFehler& e) {
    EXPECT_EQ(e.Meldung(), "Die Liste darf höchstens 2 Einträge haben.");
  }
  auto a = WertelistenKern<double>::Aufzaehler(liste.kern);
  ASSERT_TRUE(a.MoveNext());
  EXPECT_EQ(a.Current(), 1);
  ASSERT_TRUE(a.MoveNext());
  EXPECT_FALSE(a.MoveNext());

  Testliste gross;
  gross.Add(1);
  // The enumerator starts before the first entry. Once the list has grown, MoveNext must throw
  // instead of going on to the new value.
  auto b = WertelistenKern<double>::Aufzaehler(gross.kern);
  ASSERT_TRUE(b.MoveNext());
  gross.Add(2);
  try {
    b.MoveNext();
    ADD_FAILURE();
  } catch (const base::UngueltigeOperationFehler& e) {
    EXPECT_EQ(e.Meldung(), "Die Liste wurde während des Durchlaufs geändert.");
  }
  EXPECT_THROW(gross.kern.Beobachte(nullptr), base::ArgumentNullFehler);
}

TEST(WertelistenKern, RundenStattVerschachtelung) {
  // Room for all 500 entries added further down, so that the cap on rounds ends the chain and not
  // the limit of the list.
  Testliste liste(1000);
  const auto a = std::make_shared<Zaehler>(), b = std::make_shared<Zaehler>();
  EXPECT_TRUE(liste.kern.Beobachte(a));
  EXPECT_TRUE(liste.kern.Beobachte(a));  // schon da
  EXPECT_TRUE(liste.kern.Beobachte(b));
  EXPECT_EQ(liste.kern.Beobachterzahl(), 2u);
  liste.Add(1);
  EXPECT_EQ(a->aufrufe, 1);
  EXPECT_EQ(a->zuletzt, &liste);

  // Eine erneute Änderung im Beobachter: eine weitere Runde, keine verschachtelte Meldung.
  a->nachlegen = 1;
  liste.Add(2);
  // One call from the first Add, one from the second and one for the extra round, which reaches b
  // as well.
  EXPECT_EQ(a->aufrufe, 3);
  EXPECT_EQ(b->aufrufe, 3);
  EXPECT_EQ(liste.Count(), 3);

  // Endlose Änderungen enden nach 64 Runden.
  a->aufrufe = 0;
  a->nachlegen = 500;
  liste.Add(3);
  EXPECT_EQ(a->aufrufe, 64);
  // 500 - 64 = 436 additions are still pending and would set off further rounds at the next Add.
  a->nachlegen = 0;

  // Ein Fehler hält die Runde nicht an und kommt danach; die Flaggen sind wieder frei.
  a->wirf = "erster";
  b->wirf = "zweiter";
  b->aufrufe = 0;
  try {
    liste.Add(4);
    ADD_FAILURE();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "erster");
  }
  // b was called although a had thrown before it; of the two errors only the first reaches the
  // caller.
  EXPECT_EQ(b->aufrufe, 1);
  a->wirf = b->wirf = nullptr;
  liste.Add(5);
  EXPECT_EQ(b->aufrufe, 2);

  liste.kern.Vergiss(a.get());
  liste.kern.Vergiss(a.get());  // unbekannt: nichts
  liste.Add(6);
  EXPECT_EQ(b->aufrufe, 3);
  EXPECT_EQ(liste.kern.Beobachterzahl(), 1u);
}

TEST(WertelistenKern, SchwachGehalteneBeobachterUndGrenze) {
  Testliste liste;
  std::vector<std::shared_ptr<Zaehler>> lebend;
  for (std::size_t i = 0; i < WertelistenKern<double>::kMaxBeobachter; ++i) {
    lebend.push_back(std::make_shared<Zaehler>());
    ASSERT_TRUE(liste.kern.Beobachte(lebend.back()));
  }
  const auto neu = std::make_shared<Zaehler>();
  EXPECT_FALSE(liste.kern.Beobachte(neu));  // der 1025. lebende wird abgewiesen
  lebend.erase(lebend.begin(), lebend.begin() + 10);
  EXPECT_TRUE(liste.kern.Beobachte(neu));  // nach dem Aufräumen der toten ist Platz
  // 1024 registered, 10 of them dead, one new: 1024 - 10 + 1 = 1015.
  EXPECT_EQ(liste.kern.Beobachterzahl(), 1015u);

  // Die Liste hält niemanden am Leben; tote fallen bei der nächsten Meldung weg.
  lebend.resize(5);
  liste.Add(1);
  // The five left in lebend and neu.
  EXPECT_EQ(liste.kern.Beobachterzahl(), 6u);
  EXPECT_EQ(neu->aufrufe, 1);
}

// Removes another observer during the call. opfer is a plain pointer that keeps nothing alive, so
// the test has to hold the target itself.
class Vergesser : public IWertelistenBeobachter {
 public:
  void WertelisteGeaendert(Werteliste& liste) override {
    ++aufrufe;
    static_cast<Testliste&>(liste).kern.Vergiss(opfer);
  }
  IWertelistenBeobachter* opfer = nullptr;
  int aufrufe = 0;
};

TEST(WertelistenKern, VergessenWaehrendDerMeldung) {
  Testliste liste;
  const auto v = std::make_shared<Vergesser>();
  const auto z = std::make_shared<Zaehler>();
  v->opfer = z.get();
  // The order matters: v is registered first and called first, so it can remove z before its turn.
  liste.kern.Beobachte(v);
  liste.kern.Beobachte(z);
  liste.Add(1);
  EXPECT_EQ(z->aufrufe, 0);  // vor seinem Aufruf vergessen
  EXPECT_EQ(liste.kern.Beobachterzahl(), 1u);
  // Removing an observer is no change to the values and starts no further round.
  EXPECT_EQ(v->aufrufe, 1);
}

}  // namespace
}  // namespace velmor::graphics

// Die einmalige Einrichtung eines Typs: Basen zuerst, jede genau einmal, auch wenn viele Threads
// zugleich das erste Objekt bauen; scheitert eine, versucht der nächste Aufruf sie erneut, ohne die
// schon fertigen Basen noch einmal zu rufen. Der Ist-ein-Test über die Tafel der Vorfahren gegen den
// Weg die Kette hinauf, auch über die Tiefe der Tafel hinaus.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "base/Threadpruefung.h"
#include "ui/core/Typ.h"

namespace velmor::ui {
namespace {

struct Zaehler {
  std::atomic<int> basis{0}, mitte{0}, blatt{0}, mitteScheitert{0};
  std::string folge;  // nur in den Einrichtungen geschrieben, die call_once ordnet
};

template <int N>
Zaehler& Z() {
  static Zaehler z;
  return z;
}

// Drei Stufen Basis, Mitte, Blatt je Test (N), damit jeder Test frische Typen hat.
template <int N>
struct Kette {
  static void Basis() {
    ++Z<N>().basis;
    Z<N>().folge += 'B';
  }
  static void Mitte() {
    ++Z<N>().mitte;
    if (Z<N>().mitteScheitert.load() > 0) {
      --Z<N>().mitteScheitert;
      throw std::runtime_error("Einrichtung gescheitert");
    }
    Z<N>().folge += 'M';
  }
  static void Blatt() {
    ++Z<N>().blatt;
    Z<N>().folge += 'L';
  }
  static inline const Typ basis{"Basis", nullptr, &Basis};
  static inline const Typ mitte{"Mitte", &basis, &Mitte};
  static inline const Typ blatt{"Blatt", &mitte, &Blatt};
};

void VonAchtThreads(const Typ& typ) {
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i)
    threads.emplace_back([&typ] {
      for (int n = 0; n < 1000; ++n)
        typ.StelleInitialisiert();
    });
  for (auto& t : threads)
    t.join();
}

TEST(Typ, EinrichtungEinmalUndBasenZuerstAuchVonVielenThreads) {
  using K = Kette<0>;
  auto& z = Z<0>();
  VonAchtThreads(K::blatt);
  EXPECT_EQ(z.basis, 1);
  EXPECT_EQ(z.mitte, 1);
  EXPECT_EQ(z.blatt, 1);
  EXPECT_EQ(z.folge, "BML");
  K::mitte.StelleInitialisiert();
  EXPECT_EQ(z.mitte, 1);
}

TEST(Typ, NachEinemFehlerVersuchtDerNaechsteAufrufEsErneut) {
#ifdef VELMOR_TSAN
  // ThreadSanitizer ersetzt pthread_once, auf dem std::call_once steht, durch eine Form, die eine
  // Ausnahme aus der Einrichtung nicht zurücksetzt: der zweite Versuch wartete für immer.
  GTEST_SKIP() << "call_once mit Ausnahme unter ThreadSanitizer";
#endif
  using K = Kette<1>;
  auto& z = Z<1>();
  z.mitteScheitert = 2;
  EXPECT_THROW(K::blatt.StelleInitialisiert(), std::runtime_error);
  EXPECT_THROW(K::blatt.StelleInitialisiert(), std::runtime_error);
  EXPECT_EQ(z.basis, 1);
  EXPECT_EQ(z.mitte, 2);
  EXPECT_EQ(z.blatt, 0);
  VonAchtThreads(K::blatt);
  EXPECT_EQ(z.basis, 1);
  EXPECT_EQ(z.mitte, 3);
  EXPECT_EQ(z.blatt, 1);
  EXPECT_EQ(z.folge, "BML");
}

// Ist-ein so, wie die Kette es sagt: von t die Basen hinauf bis basis.
bool WegHinauf(const Typ& t, const Typ& basis) {
  for (const Typ* k = &t; k; k = k->Basis())
    if (k == &basis)
      return true;
  return false;
}

TEST(Typ, IstEinWieDerWegDieKetteHinauf) {
  // Zwei Wurzeln, eine Kette von 40 Stufen (weit über die Tafel hinaus) und an jeder Stufe ein Zweig
  // mit zwei eigenen Stufen; jedes Paar gegen den Weg.
  std::vector<std::unique_ptr<Typ>> typen;
  typen.push_back(std::make_unique<Typ>("Wurzel", nullptr));
  typen.push_back(std::make_unique<Typ>("Andere Wurzel", nullptr));
  const Typ* kette = typen[0].get();
  for (int i = 0; i < 40; ++i) {
    typen.push_back(std::make_unique<Typ>("Stufe", kette));
    kette = typen.back().get();
    typen.push_back(std::make_unique<Typ>("Zweig", kette));
    typen.push_back(std::make_unique<Typ>("Zweigblatt", typen.back().get()));
  }
  for (int i = 0; i < 20; ++i)
    typen.push_back(std::make_unique<Typ>("Andere Stufe", typen[i == 0 ? 1 : typen.size() - 1].get()));
  int wahr = 0;
  for (const auto& a : typen)
    for (const auto& b : typen) {
      ASSERT_EQ(a->IstEin(*b), WegHinauf(*a, *b)) << a->Name() << " gegen " << b->Name();
      wahr += a->IstEin(*b);
    }
  EXPECT_GT(wahr, 2000);
}

}  // namespace
}  // namespace velmor::ui

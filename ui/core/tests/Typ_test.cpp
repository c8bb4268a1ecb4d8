// Die einmalige Einrichtung eines Typs: Basen zuerst, jede genau einmal, auch wenn viele Threads
// zugleich das erste Objekt bauen; scheitert eine, versucht der nächste Aufruf sie erneut, ohne die
// schon fertigen Basen noch einmal zu rufen.

#include <gtest/gtest.h>

#include <atomic>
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

}  // namespace
}  // namespace velmor::ui

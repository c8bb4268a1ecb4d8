// Die einmalige Einrichtung eines Typs: Basen zuerst, jede genau einmal, auch wenn viele Threads
// zugleich das erste Objekt bauen; scheitert eine, versucht der nächste Aufruf sie erneut, ohne die
// schon fertigen Basen noch einmal zu rufen.

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "ui/core/Typ.h"

namespace velmor::ui {
namespace {

std::atomic<int> basisLaeufe{0}, mitteLaeufe{0}, blattLaeufe{0};
std::atomic<int> mitteScheitert{0};
std::string folge;  // nur unter der Einrichtung geschrieben, die call_once ordnet

void RichteBasisEin() {
  ++basisLaeufe;
  folge += 'B';
}
void RichteMitteEin() {
  ++mitteLaeufe;
  if (mitteScheitert.load() > 0) {
    --mitteScheitert;
    throw std::runtime_error("Einrichtung gescheitert");
  }
  folge += 'M';
}
void RichteBlattEin() {
  ++blattLaeufe;
  folge += 'L';
}

TEST(Typ, EinrichtungEinmalBasenZuerstUndNachEinemFehlerErneut) {
  static const Typ basis("Basis", nullptr, &RichteBasisEin);
  static const Typ mitte("Mitte", &basis, &RichteMitteEin);
  static const Typ blatt("Blatt", &mitte, &RichteBlattEin);
  mitteScheitert = 2;
  EXPECT_THROW(blatt.StelleInitialisiert(), std::runtime_error);
  EXPECT_THROW(blatt.StelleInitialisiert(), std::runtime_error);
  EXPECT_EQ(basisLaeufe, 1);
  EXPECT_EQ(mitteLaeufe, 2);
  EXPECT_EQ(blattLaeufe, 0);

  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i)
    threads.emplace_back([] {
      for (int n = 0; n < 1000; ++n)
        blatt.StelleInitialisiert();
    });
  for (auto& t : threads)
    t.join();
  EXPECT_EQ(basisLaeufe, 1);
  EXPECT_EQ(mitteLaeufe, 3);
  EXPECT_EQ(blattLaeufe, 1);
  EXPECT_EQ(folge, "BML");
  mitte.StelleInitialisiert();
  EXPECT_EQ(mitteLaeufe, 3);
}

}  // namespace
}  // namespace velmor::ui

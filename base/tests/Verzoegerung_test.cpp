/*
 * Runs Verzoegere against two clocks: a Testuhr that moves only through Vergehe, and the real
 * Systemuhr. Each delay comes back as an Aufgabe, and FertigBinnen then asks whether it ends
 * within a span of real time. The tests cover deadlines, cancellation through a stop token, and
 * many threads sharing one clock.
 */
#include "base/Verzoegerung.h"

#include <gtest/gtest.h>

#include <stop_token>
#include <thread>
#include <vector>

namespace velmor::base {
namespace {

using namespace std::chrono_literals;

// Lange genug, dass ein fertiger Zeitgeber sicher nachgezogen hat; kein Zeitmaß des Tests.
constexpr auto kReichlich = 10s;

// The limit is measured on steady_clock even when the delay itself runs on a Testuhr, so a task
// that never ends fails the test instead of hanging it.
bool FertigBinnen(const Aufgabe<void>& a, std::chrono::steady_clock::duration d) {
  return a.Warte(std::chrono::steady_clock::now() + d);
}

TEST(Verzoegerung, TestuhrBestimmtDasEnde) {
  Testuhr uhr;
  // Durcheinander angelegt, damit die Reihenfolge der Liste nichts verrät.
  const std::vector<Dauer> dauern = {2s, 250ms, 100ms, 0s, -5s};
  std::vector<Aufgabe<void>> aufgaben;
  for (Dauer d : dauern)
    aufgaben.push_back(Verzoegere(uhr, d));
  EXPECT_TRUE(FertigBinnen(aufgaben[3], kReichlich));
  EXPECT_TRUE(FertigBinnen(aufgaben[4], kReichlich));
  // Nothing has moved the test clock yet, so 30 ms of real waiting must not count towards the 100
  // ms.
  EXPECT_FALSE(FertigBinnen(aufgaben[2], 30ms));

  uhr.Vergehe(100ms);
  EXPECT_TRUE(FertigBinnen(aufgaben[2], kReichlich));
  // 100 ms + 149 ms = 249 ms, one short of the 250 ms deadline; the next step reaches it exactly.
  uhr.Vergehe(149ms);
  EXPECT_FALSE(FertigBinnen(aufgaben[1], 30ms));
  uhr.Vergehe(1ms);
  EXPECT_TRUE(FertigBinnen(aufgaben[1], kReichlich));
  EXPECT_FALSE(aufgaben[0].IstFertig());
  uhr.Vergehe(10s);
  EXPECT_TRUE(FertigBinnen(aufgaben[0], kReichlich));
  for (auto& a : aufgaben)
    EXPECT_TRUE(a.IstErfolgreich());
}

TEST(Verzoegerung, SystemuhrUndAbbruch) {
  // Read before the delay is created, so the measured difference includes its whole span.
  const auto vorher = JetztMonoton();
  auto kurz = Verzoegere(Systemuhr(), 50ms);
  kurz.Ergebnis();
  EXPECT_GE(JetztMonoton() - vorher, 50ms);

  std::stop_source quelle;
  Testuhr uhr;
  auto lang = Verzoegere(uhr, std::chrono::hours(1), quelle.get_token());
  auto nie = Verzoegere(Systemuhr(), Dauer::max(), quelle.get_token());
  std::jthread abbrecher([&] { quelle.request_stop(); });
  EXPECT_TRUE(FertigBinnen(lang, kReichlich));
  EXPECT_TRUE(FertigBinnen(nie, kReichlich));
  EXPECT_TRUE(lang.IstAbgebrochen());
  EXPECT_TRUE(nie.IstAbgebrochen());

  // Ein schon ausgelöstes Token bricht sofort ab, auch vor der Frist.
  auto gleich = Verzoegere(uhr, 0s, quelle.get_token());
  EXPECT_TRUE(FertigBinnen(gleich, kReichlich));
  EXPECT_TRUE(gleich.IstAbgebrochen());
}

TEST(Verzoegerung, VieleThreadsZugleich) {
  Testuhr uhr;
  std::vector<std::jthread> faeden;
  // All 400 slots exist before the threads start, and thread t writes only t * 50 to t * 50 + 49,
  // so no lock is needed.
  std::vector<Aufgabe<void>> aufgaben(8 * 50);
  for (int t = 0; t < 8; ++t)
    faeden.emplace_back([&, t] {
      for (int i = 0; i < 50; ++i)
        aufgaben[t * 50 + i] = Verzoegere(uhr, std::chrono::milliseconds(i));
    });
  // Destroying the jthreads joins them. Only then are all delays of 0 to 49 ms created, and one
  // step of 50 ms passes every deadline.
  faeden.clear();
  uhr.Vergehe(50ms);
  for (auto& a : aufgaben)
    EXPECT_TRUE(FertigBinnen(a, kReichlich));
}

}  // namespace
}  // namespace velmor::base

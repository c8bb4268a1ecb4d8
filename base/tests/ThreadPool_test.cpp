#include "base/ThreadPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "base/Fehler.h"

namespace velmor::base {
namespace {

// Setzt für einen Test den prozessweiten Fehlerbehandler und stellt den vorigen wieder her.
class Fehlersammler {
 public:
  Fehlersammler()
      : vorher_(ThreadPool::SetzeFehlerbehandler([this](std::exception_ptr fehler) {
          std::lock_guard sperre(mutex_);
          try {
            std::rethrow_exception(fehler);
          } catch (const std::exception& e) {
            meldungen_.push_back(e.what());
          } catch (...) {
            meldungen_.push_back("?");
          }
        })) {}
  ~Fehlersammler() { ThreadPool::SetzeFehlerbehandler(std::move(vorher_)); }
  std::vector<std::string> Meldungen() {
    std::lock_guard sperre(mutex_);
    return meldungen_;
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> meldungen_;
  ThreadPool::Fehlerbehandler vorher_;
};

// Der Abbau führt alles Eingereihte aus, auch was diese Arbeit während des Abbaus nachpostet.
TEST(ThreadPool, AbbauFuehrtAllesEingereihteAus) {
  constexpr int kKetten = 50;
  constexpr int kGlieder = 20;
  std::atomic<int> gelaufen{0};
  {
    // Vor dem Pool angelegt, damit es seinen Abbau überlebt.
    std::function<void(int)> glied;
    ThreadPool pool(3, "test-abbau");
    glied = [&](int rest) {
      ++gelaufen;
      if (rest > 1)
        pool.Poste([&glied, rest] { glied(rest - 1); });
    };
    for (int i = 0; i < kKetten; ++i)
      pool.Poste([&glied] { glied(kGlieder); });
  }
  EXPECT_EQ(gelaufen.load(), kKetten * kGlieder);
}

TEST(ThreadPool, ArbeitLaeuftMitDemPoolAlsAktuellemAusfuehrer) {
  ThreadPool pool(2, "test-aktuell");
  EXPECT_EQ(pool.Threadanzahl(), 2u);
  EXPECT_FALSE(pool.LaeuftHier());
  std::atomic<bool> aktuell{false};
  std::atomic<bool> hier{false};
  std::atomic<bool> fertig{false};
  pool.Poste([&] {
    aktuell = IAusfuehrer::Aktueller() == &pool;
    hier = pool.LaeuftHier() && !ThreadPool::Standard().LaeuftHier();
    fertig = true;
    fertig.notify_one();
  });
  fertig.wait(false);
  EXPECT_TRUE(aktuell);
  EXPECT_TRUE(hier);
  EXPECT_THROW(ThreadPool(0), ArgumentBereichFehler);
  EXPECT_THROW(pool.Poste(Arbeit()), ArgumentNullFehler);
}

TEST(ThreadPool, EntkommeneFehlerGehenAnDenBehandlerUndDerPoolArbeitetWeiter) {
  Fehlersammler sammler;
  std::atomic<int> danach{0};
  {
    ThreadPool pool(1, "test-fehler");
    pool.Poste([] { throw EaFehler("Lesen fehlgeschlagen."); });
    pool.Poste([] { throw 42; });
    pool.Poste([&] { ++danach; });
  }
  EXPECT_EQ(danach.load(), 1);
  EXPECT_EQ(sammler.Meldungen(), (std::vector<std::string>{"Lesen fehlgeschlagen.", "?"}));
}

TEST(ThreadPool, OhneBehandlerSchreibtDerPoolAufStderr) {
  auto vorher = ThreadPool::SetzeFehlerbehandler(nullptr);
  testing::internal::CaptureStderr();
  {
    ThreadPool pool(1, "test-stderr");
    pool.Poste([] { throw FormatFehler("JSON", "kaputt."); });
  }
  std::string ausgabe = testing::internal::GetCapturedStderr();
  ThreadPool::SetzeFehlerbehandler(std::move(vorher));
  EXPECT_EQ(ausgabe, "Unbehandelter Fehler in einer Hintergrundarbeit: JSON: kaputt.\n");
}

}  // namespace
}  // namespace velmor::base

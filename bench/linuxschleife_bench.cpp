// Die Poll-Schleife des Linux-Hosts neben der schlichten eventfd-und-poll-Schleife der Tests
// (ui/core/tests/Testschleife.h): eine Runde mit acht ruhenden Quellen neben einem poll von Hand über
// dieselben neun Deskriptoren, und die Zeit vom Einreihen auf einem anderen Thread bis zum Lauf der
// Arbeit auf dem UI-Thread. Ziel: höchstens 1,2-mal so lang.

#include <benchmark/benchmark.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <semaphore>
#include <thread>

#include "bench/Zeitsammler.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/tests/Testschleife.h"
#include "ui/hosts/linux/LinuxSchleife.h"

namespace velmor::ui {
namespace {

// Eine ruhende Quelle: ein Röhrenende, auf dem nie etwas ankommt.
class RuhendeQuelle final : public ISchleifenQuelle {
 public:
  RuhendeQuelle() { [[maybe_unused]] int r = pipe(fds_); }
  ~RuhendeQuelle() override {
    close(fds_[0]);
    close(fds_[1]);
  }
  int Deskriptor() const override { return fds_[0]; }
  int Vorbereiten(std::int64_t) override { return 0; }  // nie schlafen: gemessen wird die Runde
  void Bereit(bool bereit, std::int64_t) override { benchmark::DoNotOptimize(bereit); }

 private:
  int fds_[2];
};

void BM_RundeAchtQuellen(benchmark::State& state) {
  auto dispatcher = Dispatcher::Erzeuge();
  {
    LinuxWarten warten;
    LinuxSchleife schleife(&warten);
    RuhendeQuelle quellen[8];
    for (auto& q : quellen)
      schleife.Melde(&q);
    for (auto _ : state)
      schleife.Runde(*dispatcher);
  }
  dispatcher->Dispose();
}
BENCHMARK(BM_RundeAchtQuellen);

void BM_PollVonHand(benchmark::State& state) {
  auto dispatcher = Dispatcher::Erzeuge();
  {
    LinuxWarten warten;
    RuhendeQuelle quellen[8];
    pollfd eintraege[9];
    for (auto _ : state) {
      dispatcher->Abarbeiten(DispatcherPrioritaet::Hintergrund);
      eintraege[0] = {warten.WeckDeskriptor(), POLLIN, 0};
      for (int i = 0; i < 8; ++i)
        eintraege[i + 1] = {quellen[i].Deskriptor(), POLLIN, 0};
      benchmark::DoNotOptimize(poll(eintraege, 9, 0));
      for (int i = 0; i < 8; ++i)
        benchmark::DoNotOptimize(eintraege[i + 1].revents & POLLIN);
    }
  }
  dispatcher->Dispose();
}
BENCHMARK(BM_PollVonHand);

// Ein Thread reiht auf Zuruf Arbeit ein; gemessen wird die Zeit bis zu ihrem Lauf.
struct Einreiher {
  explicit Einreiher(Dispatcher& d) : dispatcher(d) {
    thread = std::jthread([this](std::stop_token stopp) {
      for (;;) {
        los.acquire();
        if (stopp.stop_requested())
          return;
        const auto start = std::chrono::steady_clock::now();
        dispatcher.Post(DispatcherPrioritaet::Normal, [this, start] {
          latenz = std::chrono::steady_clock::now() - start;
          fertig.store(true, std::memory_order_release);
          // Eine leere Arbeit danach: die Runde schläft nicht, und die Schleife fragt wieder.
          dispatcher.Post(DispatcherPrioritaet::Hintergrund, [] {});
        });
      }
    });
  }
  ~Einreiher() {
    thread.request_stop();
    los.release();
  }
  Dispatcher& dispatcher;
  std::binary_semaphore los{0};
  std::atomic<bool> fertig{false};
  std::chrono::steady_clock::duration latenz{};
  std::jthread thread;
};

template <class Laufe>
void MissLatenz(benchmark::State& state, Einreiher& e, Laufe&& laufe) {
  for (auto _ : state) {
    e.fertig.store(false);
    e.los.release();
    laufe();
    state.SetIterationTime(std::chrono::duration<double>(e.latenz).count());
  }
}

void BM_WeckLatenzLinuxSchleife(benchmark::State& state) {
  auto dispatcher = Dispatcher::Erzeuge();
  {
    LinuxWarten warten;
    LinuxSchleife schleife(&warten);
    Einreiher e(*dispatcher);
    MissLatenz(state, e, [&] {
      schleife.Laufe(dispatcher, [&] { return !e.fertig.load(std::memory_order_acquire); });
      dispatcher->Abarbeiten(DispatcherPrioritaet::Hintergrund);
    });
  }
  dispatcher->Dispose();
}
BENCHMARK(BM_WeckLatenzLinuxSchleife)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_WeckLatenzTestschleife(benchmark::State& state) {
  auto dispatcher = Dispatcher::Erzeuge();
  {
    Testschleife schleife(*dispatcher);
    Einreiher e(*dispatcher);
    MissLatenz(state, e, [&] {
      schleife.LaufeBis([&] { return e.fertig.load(std::memory_order_acquire); });
      dispatcher->Abarbeiten(DispatcherPrioritaet::Hintergrund);
    });
  }
  dispatcher->Dispose();
}
BENCHMARK(BM_WeckLatenzTestschleife)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmor::ui

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    s.Verhaeltnis("BM_RundeAchtQuellen", "BM_PollVonHand");
    s.Verhaeltnis("BM_WeckLatenzLinuxSchleife/manual_time", "BM_WeckLatenzTestschleife/manual_time");
  });
}

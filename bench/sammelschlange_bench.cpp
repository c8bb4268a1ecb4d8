// Die Schlange der Zeilen eines Laufs: zwei Schreiber reihen zusammen eine Million Zeilen ein
// (die Zeilen der GPL-3 aus base-files, immer wieder), ein Leser nimmt sie währenddessen heraus,
// wie der UI-Thread die Senke leert. Daneben im selben Lauf eine Schlange aus Mutex und std::deque
// und moodycamel::ConcurrentQueue (libconcurrentqueue-dev). Am Ende die Verhältnisse der Zeiten
// (unter 1 heisst schneller); das Ziel ist mindestens der Durchsatz der Mutex-Schlange.

#include <benchmark/benchmark.h>
#include <concurrentqueue/concurrentqueue.h>

#include <deque>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/Sammelschlange.h"
#include "bench/Zeitsammler.h"

namespace {

constexpr int kZeilen = 1'000'000;
constexpr int kSchreiber = 2;

const std::vector<std::string>& Vorlage() {
  static const std::vector<std::string> zeilen = [] {
    std::vector<std::string> z;
    std::ifstream ein("/usr/share/common-licenses/GPL-3");
    for (std::string zeile; std::getline(ein, zeile);)
      z.push_back(zeile);
    if (z.empty())
      z.push_back("keine Vorlage");
    return z;
  }();
  return zeilen;
}

struct MutexDeque {
  std::mutex sperre;
  std::deque<std::string> zeilen;
  void Fuege(std::string z) {
    std::lock_guard s(sperre);
    zeilen.push_back(std::move(z));
  }
  std::optional<std::string> Nimm() {
    std::lock_guard s(sperre);
    if (zeilen.empty())
      return std::nullopt;
    std::string z = std::move(zeilen.front());
    zeilen.pop_front();
    return z;
  }
};

struct Moody {
  moodycamel::ConcurrentQueue<std::string> zeilen;
  void Fuege(std::string z) { zeilen.enqueue(std::move(z)); }
  std::optional<std::string> Nimm() {
    std::string z;
    if (zeilen.try_dequeue(z))
      return z;
    return std::nullopt;
  }
};

template <class Schlange>
void Lauf(benchmark::State& state) {
  const auto& vorlage = Vorlage();
  for (auto _ : state) {
    Schlange schlange;
    std::vector<std::thread> schreiber;
    for (int t = 0; t < kSchreiber; ++t)
      schreiber.emplace_back([&, t] {
        for (int i = t; i < kZeilen; i += kSchreiber)
          schlange.Fuege(vorlage[std::size_t(i) % vorlage.size()]);
      });
    std::size_t bytes = 0;
    int genommen = 0;
    while (genommen < kZeilen) {
      if (auto z = schlange.Nimm()) {
        bytes += z->size();
        ++genommen;
      }
    }
    for (auto& t : schreiber)
      t.join();
    benchmark::DoNotOptimize(bytes);
  }
  state.SetItemsProcessed(state.iterations() * kZeilen);
}

void Sammelschlange(benchmark::State& state) {
  Lauf<velmor::base::Sammelschlange<std::string>>(state);
}
void MutexDequeSchlange(benchmark::State& state) {
  Lauf<MutexDeque>(state);
}
void MoodycamelSchlange(benchmark::State& state) {
  Lauf<Moody>(state);
}
BENCHMARK(Sammelschlange)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(MutexDequeSchlange)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(MoodycamelSchlange)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    s.Verhaeltnis("Sammelschlange/real_time", "MutexDequeSchlange/real_time");
    s.Verhaeltnis("Sammelschlange/real_time", "MoodycamelSchlange/real_time");
  });
}

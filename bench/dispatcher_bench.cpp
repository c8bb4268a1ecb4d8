// Durchsatz des Dispatchers: Erzeuger posten, der UI-Thread arbeitet ab, mit einem und mit acht
// Erzeugerthreads; daneben im selben Lauf eine Schlange aus Mutex, std::deque<std::function> und
// Bedingungsvariable als Vergleich. Timer: 100000 Timer starten (Heap einfügen) und alle feuern
// lassen, neben einer std::priority_queue mit derselben Ordnung. Am Ende stehen die Verhältnisse
// der Zeiten (Velmor durch Vergleich; unter 1 heißt schneller).
//
// Beide Schlangen wecken den Verbraucher nur, wenn er schläft; der Dispatcher über sein Signal,
// wie es der Weckthread eines Hosts täte, ohne den Umweg über einen eventfd.

#include <benchmark/benchmark.h>

#include "bench/Zeitsammler.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <queue>
#include <string>
#include <thread>
#include <vector>

#include "base/Uhr.h"
#include "base/Zufallsfolge.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/DispatcherTimer.h"
#include "ui/core/LenkbareUhr.h"

namespace {

using namespace velmor;
using ui::DispatcherPrioritaet;

// Runs two queues and two timer heaps through the same load so that their times can be divided by
// each other. In the queue pair, producer threads share out the work indices while the benchmark
// thread drains, sleeps when a pass ran nothing, and stops once an atomic counter shows that every
// work item ran. In the timer pair, handlers are built once outside the timed loop and reused, and
// a plain tick counter is reset per iteration. main runs the benchmarks and then forms the ratios
// by looking up their registered names.
constexpr int kArbeiten = 200'000;
constexpr int kTimer = 100'000;

void PostUndLaufVelmor(benchmark::State& state) {
  const int erzeuger = static_cast<int>(state.range(0));
  auto d = ui::Dispatcher::Erzeuge();
  for (auto _ : state) {
    // Counter and threads are new in each iteration, so starting and joining the producers is part
    // of the measured time, here and in the comparison alike.
    std::atomic<int> gelaufen{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < erzeuger; ++t)
      threads.emplace_back([&, t] {
        // Each producer walks its own stride, so no index is posted twice or left out: with 8
        // producers, thread 3 posts 3, 11, 19 and so on, 25000 items. As 1 and 8 share no factor
        // with 5, each thread also cycles through all five priority values.
        for (int i = t; i < kArbeiten; i += erzeuger)
          d->Post(static_cast<DispatcherPrioritaet>(i % 5),
                  [&gelaufen] { gelaufen.fetch_add(1, std::memory_order_relaxed); });
      });
    // The end is decided by the count of work done, not by an empty queue, because the queue can
    // run empty while producers are still posting. Relaxed order is enough, since nothing but the
    // number itself is read through the counter.
    while (gelaufen.load(std::memory_order_relaxed) < kArbeiten) {
      // Waiting starts only after a pass that ran nothing. The deadline is an absolute time 10 ms
      // ahead, so the counter is looked at again even without a signal.
      if (d->Abarbeiten(DispatcherPrioritaet::Hintergrund) == 0)
        d->Signal().Warte(base::JetztMonoton() + std::chrono::milliseconds(10));
    }
    // The threads hold references to gelaufen and d, and destroying a std::thread that is still
    // joinable ends the process, so they are joined before the scope closes.
    for (auto& t : threads)
      t.join();
  }
  d->Dispose();
  state.SetItemsProcessed(state.iterations() * kArbeiten);
}
// The producers work on other threads, whose CPU time the benchmark thread doesn't show, hence
// wall-clock time. UseRealTime also appends "/real_time" to the name, which main has to repeat.
BENCHMARK(PostUndLaufVelmor)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

// Der Vergleich: eine Schlange ohne Vorränge, aber mit demselben Wecken.
class MutexSchlange {
 public:
  void Post(std::function<void()> f) {
    bool wecken;
    {
      std::lock_guard sperre(mutex_);
      // Read under the lock and before the push: only the step from empty to non-empty wakes the
      // consumer. Later posts can skip it, because one Abarbeiten drains until the queue is empty.
      wecken = schlange_.empty();
      schlange_.push_back(std::move(f));
    }
    // Notified after the lock is released, so the woken consumer doesn't run straight into a held
    // mutex.
    if (wecken)
      da_.notify_one();
  }
  int Abarbeiten() {
    int n = 0;
    for (;;) {
      std::function<void()> f;
      {
        std::lock_guard sperre(mutex_);
        if (schlange_.empty())
          return n;
        // Taken out under the lock but called after it, so producers aren't held up by running
        // work and a work item could itself call Post without deadlock.
        f = std::move(schlange_.front());
        schlange_.pop_front();
      }
      f();
      ++n;
    }
  }
  void Warte() {
    std::unique_lock sperre(mutex_);
    // The predicate is checked under the lock before sleeping, so a Post between an empty
    // Abarbeiten and this call isn't missed.
    da_.wait_for(sperre, std::chrono::milliseconds(10), [this] { return !schlange_.empty(); });
  }

 private:
  std::mutex mutex_;
  std::condition_variable da_;
  std::deque<std::function<void()>> schlange_;
};

void PostUndLaufMutexDeque(benchmark::State& state) {
  const int erzeuger = static_cast<int>(state.range(0));
  MutexSchlange s;
  for (auto _ : state) {
    std::atomic<int> gelaufen{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < erzeuger; ++t)
      threads.emplace_back([&, t] {
        for (int i = t; i < kArbeiten; i += erzeuger)
          s.Post([&gelaufen] { gelaufen.fetch_add(1, std::memory_order_relaxed); });
      });
    while (gelaufen.load(std::memory_order_relaxed) < kArbeiten) {
      if (s.Abarbeiten() == 0)
        s.Warte();
    }
    for (auto& t : threads)
      t.join();
  }
  state.SetItemsProcessed(state.iterations() * kArbeiten);
}
BENCHMARK(PostUndLaufMutexDeque)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

// Intervalle über 1..1000 ms gestreut, wiederholbar.
std::vector<int> Intervalle() {
  std::vector<int> v(kTimer);
  velmor::base::Zufallsfolge folge(12345);
  // The remainder 0 gives 1 and 999 gives 1000, so no interval exceeds the 1000 ms jump in
  // TimerVelmor. The fixed seed hands both timer benchmarks the same intervals.
  for (auto& i : v)
    i = 1 + static_cast<int>((folge.Naechste() >> 33) % 1000);
  return v;
}

// Start von 100000 Timern, dann ein Sprung der Uhr, der alle fällig macht, und Abarbeiten, bis
// jeder einmal getickt hat.
void TimerVelmor(benchmark::State& state) {
  const auto intervalle = Intervalle();
  base::Testuhr zeit;
  ui::LenkbareUhr uhr(zeit);
  ui::DispatcherOptionen optionen;
  // The options keep only a pointer, so uhr and zeit are declared before the dispatcher and
  // thereby outlive it.
  optionen.uhr = &uhr;
  auto d = ui::Dispatcher::Erzeuge(optionen);
  std::vector<std::unique_ptr<ui::DispatcherTimer>> timer;
  std::vector<base::Abonnement> abos;
  int ticks = 0;
  for (int i = 0; i < kTimer; ++i) {
    auto t = std::make_unique<ui::DispatcherTimer>(d, DispatcherPrioritaet::Hintergrund);
    t->SetzeInterval(std::chrono::milliseconds(intervalle[i]));
    // Stopping itself in the handler limits each timer to one tick per Start, which makes the
    // count exact and lets the next iteration start the same timer again.
    abos.push_back(t->Tick().Abonniere([&ticks](ui::DispatcherTimer& x) {
      ++ticks;
      x.Stop();
    }));
    timer.push_back(std::move(t));
  }
  for (auto _ : state) {
    ticks = 0;
    for (auto& t : timer)
      t->Start();
    uhr.Vergehe(std::chrono::milliseconds(1000));
    while (ticks < kTimer)
      d->Abarbeiten(DispatcherPrioritaet::Hintergrund);
  }
  timer.clear();
  d->Dispose();
  state.SetItemsProcessed(state.iterations() * kTimer);
}
BENCHMARK(TimerVelmor)->Unit(benchmark::kMillisecond);

void TimerPriorityQueue(benchmark::State& state) {
  const auto intervalle = Intervalle();
  struct Eintrag {
    std::int64_t faellig;
    std::uint64_t folge;
    int timer;
    // Together with std::greater this turns the max-heap into a min-heap: the earliest due time is
    // on top, and equal times come out in start order, so {1000005, 7} leaves before {1000005, 9}.
    bool operator>(const Eintrag& o) const {
      return faellig > o.faellig || (faellig == o.faellig && folge > o.folge);
    }
  };
  std::vector<std::function<void()>> handler(kTimer);
  int ticks = 0;
  for (auto& h : handler)
    h = [&ticks] { ++ticks; };
  for (auto _ : state) {
    ticks = 0;
    std::priority_queue<Eintrag, std::vector<Eintrag>, std::greater<>> heap;
    std::uint64_t folge = 0;
    const std::int64_t jetzt = 1'000'000;
    for (int i = 0; i < kTimer; ++i)
      heap.push({jetzt + intervalle[i], ++folge, i});
    // Works in two stages like a dispatcher: due entries first move to a queue in heap order, then
    // the handlers run. No due check is needed, as every entry counts as expired.
    std::deque<int> schlange;
    while (!heap.empty()) {
      schlange.push_back(heap.top().timer);
      heap.pop();
    }
    for (int i : schlange)
      handler[i]();
    benchmark::DoNotOptimize(ticks);
  }
  state.SetItemsProcessed(state.iterations() * kTimer);
}
BENCHMARK(TimerPriorityQueue)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The names must match the registered ones exactly, including argument and time suffix. The
  // timer pair runs on one thread and keeps the default CPU time, so it has no suffix.
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    s.Verhaeltnis("PostUndLaufVelmor/1/real_time", "PostUndLaufMutexDeque/1/real_time");
    s.Verhaeltnis("PostUndLaufVelmor/8/real_time", "PostUndLaufMutexDeque/8/real_time");
    s.Verhaeltnis("TimerVelmor", "TimerPriorityQueue");
  });
}

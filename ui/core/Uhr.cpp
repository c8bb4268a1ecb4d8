#include "ui/core/Uhr.h"

#include <pthread.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <thread>

#include "base/Fehler.h"
#include "ui/core/Dispatcher.h"

namespace velmor::ui {

namespace {

std::int64_t LiesGrob() {
  timespec ts{};
  if (clock_gettime(CLOCK_MONOTONIC_COARSE, &ts) != 0)
    throw base::EaFehler::AusErrno("Die monotone Uhr lässt sich nicht lesen");
  return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
}

}  // namespace

// Ein Thread, der bis zur gestellten Frist schläft und dann den Dispatcher weckt. Er ruft den
// Dispatcher ohne eigene Sperre, damit Stellen (unter der Sperre des Dispatchers) und Wecken
// (das diese Sperre nimmt) sich nicht verklemmen.
class Systemuhr::Wecker {
 public:
  explicit Wecker(Dispatcher& dispatcher)
      : dispatcher_(dispatcher), thread_([this](std::stop_token t) { Laufe(t); }) {}
  Wecker(const Wecker&) = delete;
  Wecker& operator=(const Wecker&) = delete;
  ~Wecker() {
    thread_.request_stop();
    gestellt_.notify_all();
    thread_.join();
  }

  void Stelle(std::chrono::steady_clock::time_point frist, bool aktiv) {
    {
      std::lock_guard sperre(mutex_);
      frist_ = frist;
      aktiv_ = aktiv;
    }
    gestellt_.notify_all();
  }

 private:
  void Laufe(std::stop_token token) {
    pthread_setname_np(pthread_self(), "velmor-wecker");
    std::unique_lock sperre(mutex_);
    while (!token.stop_requested()) {
      if (!aktiv_) {
        gestellt_.wait(sperre, token, [this] { return aktiv_; });
        continue;
      }
      const auto frist = frist_;
      if (gestellt_.wait_until(sperre, token, frist, [this, frist] { return !aktiv_ || frist_ != frist; }))
        continue;  // neu gestellt, angehalten oder beendet
      if (token.stop_requested())
        return;
      aktiv_ = false;
      sperre.unlock();
      dispatcher_.WeckePruefung();
      sperre.lock();
    }
  }

  Dispatcher& dispatcher_;
  std::mutex mutex_;
  std::condition_variable_any gestellt_;
  std::chrono::steady_clock::time_point frist_{};
  bool aktiv_ = false;
  std::jthread thread_;  // zuletzt: startet erst, wenn alles andere steht
};

Systemuhr& Systemuhr::Instanz() {
  // Die Uhr lebt bis zum Ende des Prozesses und wird nie abgebaut: Dispatcher, die sie nutzen, können
  // noch beim Beenden sterben (gehalten von Objekten mit statischer Lebensdauer oder von Threads, die
  // noch laufen) und lösen dann ihren Wecker bei ihr.
  static Systemuhr* const uhr = new Systemuhr;
  return *uhr;
}

Systemuhr::~Systemuhr() = default;

std::int64_t Systemuhr::Jetzt() {
  return LiesGrob();
}

std::int64_t Systemuhr::Aufloesung() {
  timespec ts{};
  if (clock_getres(CLOCK_MONOTONIC_COARSE, &ts) != 0)
    return 1;
  return std::max<std::int64_t>(
      1, static_cast<std::int64_t>(ts.tv_sec) * 1000 + (ts.tv_nsec + 999'999) / 1'000'000);
}

void Systemuhr::WeckeUm(std::int64_t frist, Dispatcher& dispatcher) {
  std::lock_guard sperre(mutex_);
  auto it = wecker_.find(&dispatcher);
  if (frist == kNie) {
    if (it != wecker_.end())
      it->second->Stelle({}, false);
    return;
  }
  if (it == wecker_.end())
    it = wecker_.emplace(&dispatcher, std::make_unique<Wecker>(dispatcher)).first;
  const std::int64_t verzoegerung = std::clamp<std::int64_t>(frist - Jetzt(), 0, kMaxVerzoegerung);
  it->second->Stelle(std::chrono::steady_clock::now() + std::chrono::milliseconds(verzoegerung), true);
}

void Systemuhr::Loese(Dispatcher& dispatcher) {
  std::unique_ptr<Wecker> wecker;
  {
    std::lock_guard sperre(mutex_);
    auto it = wecker_.find(&dispatcher);
    if (it == wecker_.end())
      return;
    wecker = std::move(it->second);
    wecker_.erase(it);
  }
  // Der Abbau wartet auf den Thread, der vielleicht gerade den Dispatcher weckt.
  wecker.reset();
}

}  // namespace velmor::ui

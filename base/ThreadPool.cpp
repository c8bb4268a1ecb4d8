#include "base/ThreadPool.h"

#include <pthread.h>

#include <cstdio>

#include "base/Fehler.h"
#include "base/Threadpruefung.h"

namespace velmor::base {

namespace {

thread_local const ThreadPool* poolDiesesThreads = nullptr;

std::mutex& BehandlerMutex() {
  static std::mutex mutex;
  return mutex;
}

ThreadPool::Fehlerbehandler& Behandler() {
  static ThreadPool::Fehlerbehandler behandler;
  return behandler;
}

void SchreibeAufStderr(std::exception_ptr fehler) noexcept {
  std::string text;
  try {
    std::rethrow_exception(fehler);
  } catch (const std::exception& e) {
    text = e.what();
  } catch (...) {
    text = "(kein std::exception)";
  }
  std::fprintf(stderr, "Unbehandelter Fehler in einer Hintergrundarbeit: %s\n", text.c_str());
}

}  // namespace

IAusfuehrer& IAusfuehrer::AktuellerOderStandard() {
  IAusfuehrer* aktueller = Aktueller();
  return aktueller ? *aktueller : ThreadPool::Standard();
}

IAusfuehrer& IAusfuehrer::Standard() {
  return ThreadPool::Standard();
}

ThreadPool::ThreadPool(std::size_t threads, std::string name) : name_(std::move(name)) {
  if (threads == 0)
    throw ArgumentBereichFehler("threads", "0");
  if (name_.size() > kMaxNamenslaenge)
    name_.resize(kMaxNamenslaenge);
  threads_.reserve(threads);
  schlaefer_.reserve(threads);
  schlafend_.reserve(threads);
  for (std::size_t i = 0; i < threads; ++i)
    schlaefer_.push_back(std::make_unique<Schlaefer>());
  try {
    for (std::size_t i = 0; i < threads; ++i) {
      threads_.emplace_back([this, s = schlaefer_[i].get()] { Arbeite(*s); });
      std::lock_guard sperre(mutex_);
      ++laufend_;
    }
  } catch (...) {
    WeckeAlleZumEnde();
    for (auto& t : threads_)
      t.join();
    throw;
  }
}

void ThreadPool::WeckeAlleZumEnde() noexcept {
  {
    std::lock_guard sperre(mutex_);
    beenden_ = true;
    schlafend_.clear();
    for (auto& s : schlaefer_)
      s->geweckt = true;
  }
  for (auto& s : schlaefer_)
    s->wach.notify_one();
}

ThreadPool::~ThreadPool() {
  WeckeAlleZumEnde();
  for (auto& t : threads_)
    t.join();
}

void ThreadPool::Poste(Arbeit arbeit) {
  if (!arbeit)
    throw ArgumentNullFehler("arbeit");
  Schlaefer* geweckt = nullptr;
  {
    std::lock_guard sperre(mutex_);
    if (beenden_ && laufend_ == 0)
      throw ObjektVerworfenFehler("ThreadPool " + name_);
    schlange_.push_back(std::move(arbeit));
    if (!schlafend_.empty()) {
      geweckt = schlafend_.back();
      schlafend_.pop_back();
      geweckt->geweckt = true;
    }
  }
  // Ohne Sperre geweckt, damit der Geweckte sie gleich bekommt. Der Schläfer gehört dem Pool und
  // lebt, solange jemand posten darf.
  if (geweckt)
    geweckt->wach.notify_one();
}

bool ThreadPool::LaeuftHier() const noexcept {
  return poolDiesesThreads == this;
}

void ThreadPool::Arbeite(Schlaefer& ich) {
  pthread_setname_np(pthread_self(), name_.c_str());
  poolDiesesThreads = this;
  Bereich bereich(*this);
  std::unique_lock sperre(mutex_);
  for (;;) {
    // Schläft nur bei leerer Schlange; wer postet, weckt einen Schläfer, also geht nichts verloren.
    // Nimmt ein wacher Thread die Arbeit vorher, schläft der Geweckte wieder ein.
    while (!beenden_ && schlange_.empty()) {
      ich.geweckt = false;
      schlafend_.push_back(&ich);
      ich.wach.wait(sperre, [&] { return ich.geweckt; });
    }
    if (schlange_.empty()) {
      // beenden_ ist gesetzt und nichts mehr da. Wer zuletzt geht, schließt die Annahme; bis
      // dahin kann ein noch laufender Thread Nachgepostetes übernehmen.
      --laufend_;
      return;
    }
    Arbeit arbeit = std::move(schlange_.front());
    schlange_.pop_front();
    sperre.unlock();
    try {
      arbeit();
    } catch (...) {
      MeldeUnbehandelt(std::current_exception());
    }
    // Die Arbeit und was sie festhält wird vor dem nächsten Sperren abgebaut, damit Destruktoren
    // darin selbst posten dürfen.
    arbeit = Arbeit();
    sperre.lock();
  }
}

ThreadPool& ThreadPool::Standard() {
  // Absichtlich nie zerstört: abgelöste Threads (etwa Prozesswächter) dürfen bis zum
  // Prozessende noch posten, ohne auf einen schon abgebauten Pool zu treffen.
  static ThreadPool* standard = new ThreadPool(
      std::max<std::size_t>(kMindestThreadsStandard, std::thread::hardware_concurrency()), "velmor-pool");
  return *standard;
}

ThreadPool::Fehlerbehandler ThreadPool::SetzeFehlerbehandler(Fehlerbehandler behandler) {
  std::lock_guard sperre(BehandlerMutex());
  return std::exchange(Behandler(), std::move(behandler));
}

void ThreadPool::MeldeUnbehandelt(std::exception_ptr fehler) noexcept {
  if (!fehler)
    return;
  Fehlerbehandler behandler;
  try {
    std::lock_guard sperre(BehandlerMutex());
    behandler = Behandler();
  } catch (...) {
  }
  if (!behandler) {
    SchreibeAufStderr(fehler);
    return;
  }
  try {
    behandler(std::move(fehler));
  } catch (...) {
    SchreibeAufStderr(std::current_exception());
  }
}

}  // namespace velmor::base

#ifdef VELMOR_TSAN
// Aufgaben reichen Fehler als std::exception_ptr zwischen Threads weiter. Dessen Referenzzähler
// liegt in der nicht instrumentierten libstdc++; ThreadSanitizer sieht die atomaren Zählschritte
// nicht und meldet den Abbau des Fehlerobjekts auf dem Thread mit der letzten Referenz als Wettlauf.
// Das Muster greift nur Stapel, in denen exception_ptr selbst arbeitet.
extern "C" const char* __tsan_default_suppressions() {
  return "race:__exception_ptr\n";
}
#endif

#pragma once

// Für Tests: eine kleine Poll-Schleife, wie sie ein Host um den Dispatcher legt. Ein Weckthread
// wartet auf das Signal des Dispatchers und schreibt in einen eventfd; jede Runde arbeitet erst
// die Schlange ab und pollt dann den eventfd, ohne zu warten, solange Arbeit eingereiht ist.
// Fehler aus Abarbeiten verlassen LaufeBis, wie sie eine Schleife des Hosts erreichen würden.

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <stop_token>
#include <thread>

#include "base/Dateideskriptor.h"
#include "base/Fehler.h"
#include "ui/core/Dispatcher.h"

namespace velmor::ui {

class Testschleife {
 public:
  explicit Testschleife(Dispatcher& dispatcher)
      : dispatcher_(dispatcher), wecker_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    if (!wecker_)
      throw base::EaFehler::AusErrno("eventfd");
    weckthread_ = std::jthread([this](std::stop_token token) {
      while (dispatcher_.Signal().Warte(token)) {
        const std::uint64_t eins = 1;
        [[maybe_unused]] auto n = write(wecker_.Fd(), &eins, sizeof eins);
        weckungen_.fetch_add(1, std::memory_order_relaxed);
      }
    });
  }
  Testschleife(const Testschleife&) = delete;
  Testschleife& operator=(const Testschleife&) = delete;
  ~Testschleife() {
    weckthread_.request_stop();
    weckthread_.join();
  }

  // Dreht Runden, bis fertig() gilt; true dann. Die Grenze ist nur ein Netz gegen Hängen: ein
  // Test, der sie erreicht, ist ohnehin fehlgeschlagen.
  bool LaufeBis(const std::function<bool()>& fertig, std::chrono::seconds grenze = std::chrono::seconds(60)) {
    const auto ende = std::chrono::steady_clock::now() + grenze;
    for (;;) {
      dispatcher_.Abarbeiten(DispatcherPrioritaet::Hintergrund);
      if (fertig())
        return true;
      if (std::chrono::steady_clock::now() > ende)
        return false;
      Warte();
    }
  }

 private:
  void Warte() {
    pollfd p{wecker_.Fd(), POLLIN, 0};
    // Ohne eingereihte Arbeit schläft die Schleife, bis der Weckthread schreibt; die 200 ms sind
    // nur das Netz von LaufeBis.
    const int warte = dispatcher_.Anzahl() > 0 ? 0 : 200;
    if (poll(&p, 1, warte) > 0) {
      std::uint64_t wert;
      [[maybe_unused]] auto n = read(wecker_.Fd(), &wert, sizeof wert);
    }
    ++runden_;
  }

 public:
  long Runden() const noexcept { return runden_; }
  long Weckungen() const noexcept { return weckungen_.load(std::memory_order_relaxed); }

 private:
  Dispatcher& dispatcher_;
  base::Dateideskriptor wecker_;
  std::atomic<long> weckungen_{0};
  long runden_ = 0;
  std::jthread weckthread_;
};

}  // namespace velmor::ui

#pragma once

// Der Weckthread: wartet auf das Signal des Dispatchers, das jeder Thread beim Einreihen setzt,
// und macht daraus ein Wecken der schlafenden Schleife.

#include <atomic>
#include <functional>
#include <memory>
#include <stop_token>
#include <string_view>
#include <thread>

#include "ui/core/Dispatcher.h"

namespace velmor::ui {

class Weckdienst {
 public:
  static constexpr std::string_view kName = "Velmor.UI Weckdienst";

  // Fehlende Argumente ergeben ArgumentNullFehler ("dispatcher", "wecke").
  Weckdienst(std::shared_ptr<Dispatcher> dispatcher, std::function<void()> wecke);
  Weckdienst(const Weckdienst&) = delete;
  Weckdienst& operator=(const Weckdienst&) = delete;
  ~Weckdienst();

  // Hält den Thread an und wartet auf sein Ende; vom Weckthread selbst nur das Anhalten. Ein
  // zweiter Aufruf tut nichts.
  void Dispose();

  // Der Name, den der Kern dem Thread gibt: er fasst 15 Bytes, geschnitten an einer Zeichengrenze.
  static std::string_view Threadname() noexcept;

  // Die Linux-Thread-Id des Weckthreads, sobald er läuft (sonst 0).
  int ThreadId() const noexcept { return tid_.load(std::memory_order_acquire); }

 private:
  void Laufe(std::stop_token stopp);

  std::shared_ptr<Dispatcher> dispatcher_;
  std::function<void()> wecke_;
  std::stop_source stoppereignis_;
  std::atomic<int> stoppflag_{0};
  std::atomic<int> tid_{0};
  bool gemeldet_ = false;
  std::thread thread_;
};

}  // namespace velmor::ui

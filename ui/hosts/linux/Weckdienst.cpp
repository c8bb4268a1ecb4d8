#include "ui/hosts/linux/Weckdienst.h"

#include <pthread.h>
#include <unistd.h>

#include <string>

#include "base/Fehler.h"

namespace velmor::ui {

std::string_view Weckdienst::Threadname() noexcept {
  std::size_t n = std::min<std::size_t>(kName.size(), 15);
  while (n > 0 && n < kName.size() && (static_cast<unsigned char>(kName[n]) & 0xC0) == 0x80)
    --n;
  return kName.substr(0, n);
}

Weckdienst::Weckdienst(std::shared_ptr<Dispatcher> dispatcher, std::function<void()> wecke)
    : dispatcher_(std::move(dispatcher)), wecke_(std::move(wecke)) {
  if (!dispatcher_)
    throw base::ArgumentNullFehler("dispatcher");
  if (!wecke_)
    throw base::ArgumentNullFehler("wecke");
  thread_ = std::thread([this, stopp = stoppereignis_.get_token()] { Laufe(stopp); });
}

Weckdienst::~Weckdienst() {
  Dispose();
  if (thread_.joinable()) {
    // Nur wenn der Abbau auf dem Weckthread selbst geschieht; sonst hat Dispose gewartet.
    if (tid_.load(std::memory_order_acquire) == static_cast<int>(gettid()))
      thread_.detach();
    else
      thread_.join();
  }
}

void Weckdienst::Dispose() {
  if (stoppflag_.exchange(1, std::memory_order_acq_rel) != 0)
    return;
  stoppereignis_.request_stop();
  // Auf dem Weckthread selbst (aus wecke heraus) endet er nach der Rückkehr von allein.
  if (tid_.load(std::memory_order_acquire) == static_cast<int>(gettid()) || !thread_.joinable())
    return;
  thread_.join();
}

void Weckdienst::Laufe(std::stop_token stopp) {
  tid_.store(static_cast<int>(gettid()), std::memory_order_release);
  // Ein Name, den der Kern ablehnt, ist kein Grund, nicht zu wecken.
  const std::string name(Threadname());
  pthread_setname_np(pthread_self(), name.c_str());
  for (;;) {
    if (!dispatcher_->Signal().Warte(stopp) || stoppflag_.load(std::memory_order_acquire) != 0)
      return;
    try {
      wecke_();
      gemeldet_ = false;
    } catch (...) {
      if (!gemeldet_) {
        gemeldet_ = true;
        try {
          dispatcher_->Post(DispatcherPrioritaet::Eingabe,
                            [fehler = std::current_exception()] { std::rethrow_exception(fehler); });
        } catch (...) {
          // Ein beendeter oder voller Dispatcher nimmt die Meldung nicht mehr; die Schleife endet ohnehin.
        }
      }
    }
    if (stoppflag_.load(std::memory_order_acquire) != 0)
      return;
  }
}

}  // namespace velmor::ui

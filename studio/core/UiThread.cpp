/*
 * Runs work at once or posts it, and leads whatever the work or the posting throws to MeldeFehler,
 * so the caller of Fuehre does not see it as an exception.
 */
#include "studio/core/UiThread.h"

#include "base/ThreadPool.h"

namespace velmor::studio::core {

UiThread::UiThread(base::IAusfuehrer& ausfuehrer, std::thread::id thread, Fehlersenke senke)
    : ausfuehrer_(ausfuehrer), thread_(thread), senke_(std::move(senke)) {}

void UiThread::MeldeFehler(std::exception_ptr fehler) const noexcept {
  if (!senke_) {
    base::ThreadPool::MeldeUnbehandelt(std::move(fehler));
    return;
  }
  // An exception leaving this noexcept function would end the program; if the sink throws, its own
  // exception is what gets reported.
  try {
    senke_(std::move(fehler));
  } catch (...) {
    base::ThreadPool::MeldeUnbehandelt(std::current_exception());
  }
}

void UiThread::Fuehre(base::Arbeit arbeit) {
  if (IstAktuell()) {
    try {
      arbeit();
    } catch (...) {
      MeldeFehler(std::current_exception());
    }
    return;
  }
  try {
    ausfuehrer_.Poste([this, arbeit = std::move(arbeit)]() mutable {
      try {
        arbeit();
      } catch (...) {
        MeldeFehler(std::current_exception());
      }
    });
  } catch (...) {
    MeldeFehler(std::current_exception());
  }
}

}  // namespace velmor::studio::core

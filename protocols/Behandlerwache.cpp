/*
 * Counts running calls under a mutex and notes per thread which guards it has entered, so that
 * closing can wait for other threads without waiting for itself.
 */
#include "protocols/Behandlerwache.h"

#include <algorithm>
#include <vector>

namespace velmor::protocols {

namespace {
// Die Wachen, in denen der aktuelle Thread gerade einen Aufruf hält (verschachtelt möglich).
thread_local std::vector<const Behandlerwache*> eigeneEintritte;
}  // namespace

void Behandlerwache::Eintritt::Verlasse() noexcept {
  if (!wache_)
    return;
  Behandlerwache* wache = wache_;
  // Cleared before Gehe, so a later Verlasse or the destructor does not count down twice.
  wache_ = nullptr;
  wache->Gehe();
}

Behandlerwache::Eintritt Behandlerwache::Betritt() {
  {
    std::lock_guard halter(sperre_);
    if (geschlossen_)
      return {};
    ++laufend_;
  }
  eigeneEintritte.push_back(this);
  return Eintritt(this);
}

void Behandlerwache::Gehe() noexcept {
  // Removes the newest entry of this thread; an Eintritt must therefore end on the thread that
  // made it.
  if (auto it = std::find(eigeneEintritte.rbegin(), eigeneEintritte.rend(), this);
      it != eigeneEintritte.rend())
    eigeneEintritte.erase(std::next(it).base());
  std::lock_guard halter(sperre_);
  --laufend_;
  frei_.notify_all();
}

void Behandlerwache::Schliesse() {
  const auto eigene =
      static_cast<std::int32_t>(std::count(eigeneEintritte.begin(), eigeneEintritte.end(), this));
  std::unique_lock halter(sperre_);
  geschlossen_ = true;
  // With two calls running, one of them on this thread, the wait ends at laufend_ = 1.
  frei_.wait(halter, [&] { return laufend_ <= eigene; });
}

}  // namespace velmor::protocols

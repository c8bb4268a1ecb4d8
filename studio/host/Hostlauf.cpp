/*
 * Binds an RpcGegenstelle to descriptors 0 and 1 and holds the calling thread in Laufe until that
 * peer reports its disconnection.
 */
#include "studio/host/Hostlauf.h"

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <utility>

#include "base/Dateideskriptor.h"

namespace velmor::studio::host {

Hostlauf::Hostlauf()
    : Hostlauf([](std::string_view zeile) {
        // A string_view need not end in a zero byte, which %s requires.
        const std::string text(zeile);
        std::fprintf(stderr, "%s\n", text.c_str());
        std::fflush(stderr);
      }) {}

Hostlauf::Hostlauf(protocols::Protokoll protokoll) {
  auto ein = std::make_shared<base::Datenstrom>(base::Dateideskriptor(0), "stdin");
  aus_ = std::make_shared<base::Datenstrom>(base::Dateideskriptor(1), "stdout");
  gegenstelle_ = std::make_shared<protocols::RpcGegenstelle>(ein, aus_, std::move(protokoll));
}

void Hostlauf::Laufe() {
  std::mutex sperre;
  std::condition_variable ende;
  bool getrennt = false;
  // Subscribes before Starte, so an input that ends at once is still noticed.
  base::Abonnement abo = gegenstelle_->Getrennt().Abonniere([&] {
    std::lock_guard halter(sperre);
    getrennt = true;
    ende.notify_all();
  });
  gegenstelle_->Starte();
  std::unique_lock halter(sperre);
  // The flag, tested under the lock, covers an end before the wait.
  ende.wait(halter, [&] { return getrennt; });
}

}  // namespace velmor::studio::host

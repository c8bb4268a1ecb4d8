/*
 * Delivers a one-time event to its subscribers through a shared core. The core keeps handlers
 * until Melde takes the whole list; later subscribers are called on their own thread instead of
 * being stored. Handlers run outside the lock, so they may subscribe or unsubscribe themselves.
 */
#include "protocols/Trennmeldung.h"

#include <cstdint>
#include <exception>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "base/Fehler.h"

namespace velmor::protocols {

class Trennmeldung::Kern final : public base::ereignis_detail::KernBasis {
 public:
  explicit Kern(Protokoll p) : protokoll_(std::move(p)) {}

  // Die Kennung des Abonnements, oder 0, wenn schon gemeldet ist: dann ist der Abonnent gerufen.
  std::uint64_t Fuege(std::function<void()> handler) {
    {
      std::lock_guard halter(sperre_);
      if (!gemeldet_) {
        // Counting up first makes 1 the first id and leaves 0 free for "already called".
        eintraege_.push_back({++naechste_, std::move(handler)});
        return naechste_;
      }
    }
    Rufe(handler);
    return 0;
  }

  void Entferne(std::uint64_t id) noexcept override {
    std::lock_guard halter(sperre_);
    // An unknown id removes nothing. Once Melde has taken the list, unsubscribing no longer stops
    // a pending call.
    std::erase_if(eintraege_, [id](const Eintrag& e) { return e.id == id; });
  }

  void Melde() {
    std::vector<Eintrag> faellig;
    {
      std::lock_guard halter(sperre_);
      if (gemeldet_)
        return;
      // Flag and list change under one lock: a subscriber is either in the list taken or sees the
      // flag, never neither.
      gemeldet_ = true;
      faellig.swap(eintraege_);
    }
    for (const auto& e : faellig)
      Rufe(e.handler);
  }

 private:
  struct Eintrag {
    std::uint64_t id;
    std::function<void()> handler;
  };

  void Rufe(const std::function<void()>& handler) const noexcept {
    try {
      handler();
    } catch (const std::exception& fehler) {
      Protokolliere(std::string("Getrennt: ") + fehler.what());
    } catch (...) {
      Protokolliere("Getrennt: Unbekannter Fehler.");
    }
  }
  void Protokolliere(const std::string& text) const noexcept {
    if (!protokoll_)
      return;
    // An exception from the log must end here, since leaving a noexcept function would terminate
    // the program.
    try {
      protokoll_(text);
    } catch (...) {
    }
  }

  const Protokoll protokoll_;
  std::mutex sperre_;
  std::vector<Eintrag> eintraege_;
  std::uint64_t naechste_ = 0;
  bool gemeldet_ = false;
};

Trennmeldung::Trennmeldung(Protokoll protokoll) : kern_(std::make_shared<Kern>(std::move(protokoll))) {}

Trennmeldung::~Trennmeldung() = default;

base::Abonnement Trennmeldung::Abonniere(std::function<void()> handler) {
  if (!handler)
    throw base::ArgumentNullFehler("handler");
  const std::uint64_t id = kern_->Fuege(std::move(handler));
  return id ? base::Abonnement(kern_, id) : base::Abonnement();
}

void Trennmeldung::Melde() {
  kern_->Melde();
}

}  // namespace velmor::protocols

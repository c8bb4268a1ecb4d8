#pragma once

// Ereignisse mit mehreren Abonnenten. Abonnieren und Abbestellen gehen von jedem Thread; Auslösen
// nimmt unter einer kurzen Sperre den Stand der Liste und ruft ihn ohne Sperre, und er gilt während
// des ganzen Aufrufs: wer in einem Handler abbestellt oder abonniert, ändert erst das nächste
// Auslösen. Die Liste wird nie an Ort und Stelle geändert, sondern durch eine neue ersetzt.
//
// Der Stand liegt unter einer eigenen Sperre statt in std::atomic<std::shared_ptr>: dessen Laden
// gibt in libstdc++ 12 seine innere Sperre ohne Freigabeordnung zurück, so dass ein Schreiber danach
// nicht sicher hinter dem Leser steht.
//
// Abonnement ist der Griff eines Abonnenten: sein Abbau bestellt ab. So bleibt kein Handler
// hängen, dessen Besitzer schon abgebaut ist.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "base/Fehler.h"

namespace velmor::base {

namespace ereignis_detail {

class KernBasis {
 public:
  virtual ~KernBasis() = default;
  virtual void Entferne(std::uint64_t id) noexcept = 0;
};

}  // namespace ereignis_detail

class Abonnement {
 public:
  Abonnement() noexcept = default;
  Abonnement(std::weak_ptr<ereignis_detail::KernBasis> kern, std::uint64_t id) noexcept
      : kern_(std::move(kern)), id_(id) {}
  Abonnement(Abonnement&& a) noexcept : kern_(std::move(a.kern_)), id_(std::exchange(a.id_, 0)) {}
  Abonnement& operator=(Abonnement&& a) noexcept {
    if (this != &a) {
      Beende();
      kern_ = std::move(a.kern_);
      id_ = std::exchange(a.id_, 0);
    }
    return *this;
  }
  Abonnement(const Abonnement&) = delete;
  Abonnement& operator=(const Abonnement&) = delete;
  ~Abonnement() { Beende(); }

  // Bestellt ab; ein zweiter Aufruf tut nichts. Ein gerade laufendes Auslösen ruft den Handler
  // womöglich noch einmal.
  void Beende() noexcept {
    if (auto kern = kern_.lock())
      kern->Entferne(id_);
    kern_.reset();
    id_ = 0;
  }
  bool IstAktiv() const noexcept { return id_ != 0 && !kern_.expired(); }

 private:
  std::weak_ptr<ereignis_detail::KernBasis> kern_;
  std::uint64_t id_ = 0;
};

// Die Seite, die Abonnenten sehen.
template <class... A>
class Abonnierbar {
 public:
  using Handler = std::function<void(A...)>;

  Abonnierbar() : kern_(std::make_shared<Kern>()) {}
  Abonnierbar(const Abonnierbar&) = delete;
  Abonnierbar& operator=(const Abonnierbar&) = delete;

  [[nodiscard]] Abonnement Abonniere(Handler handler) {
    if (!handler)
      throw base::ArgumentNullFehler("handler");
    return Abonnement(kern_, kern_->Fuege(std::move(handler)));
  }
  bool HatAbonnenten() const noexcept { return !kern_->Stand()->empty(); }

 protected:
  ~Abonnierbar() = default;

  struct Eintrag {
    std::uint64_t id;
    Handler handler;
  };
  using Liste = std::vector<Eintrag>;

  class Kern final : public ereignis_detail::KernBasis {
   public:
    Kern() : liste_(std::make_shared<const Liste>()) {}
    std::shared_ptr<const Liste> Stand() const noexcept {
      std::lock_guard sperre(stand_);
      return liste_;
    }
    std::uint64_t Fuege(Handler handler) {
      std::lock_guard sperre(schreiber_);
      auto neu = std::make_shared<Liste>(*Stand());
      const std::uint64_t id = ++naechste_;
      neu->push_back({id, std::move(handler)});
      Setze(std::move(neu));
      return id;
    }
    void Entferne(std::uint64_t id) noexcept override {
      try {
        std::lock_guard sperre(schreiber_);
        auto alt = Stand();
        auto neu = std::make_shared<Liste>();
        neu->reserve(alt->size());
        for (const auto& e : *alt)
          if (e.id != id)
            neu->push_back(e);
        Setze(std::move(neu));
      } catch (...) {
        // Abbestellen läuft in Destruktoren und darf nicht werfen; ohne Speicher für die neue
        // Liste bleibt der Handler eben eingetragen.
      }
    }

   private:
    // Der alte Stand stirbt erst nach der Sperre: sein Abbau ruft Destruktoren von Handlern.
    void Setze(std::shared_ptr<const Liste> neu) noexcept {
      {
        std::lock_guard sperre(stand_);
        liste_.swap(neu);
      }
    }

    std::mutex schreiber_;      // nur Schreiber untereinander, für die Dauer des Umbaus
    mutable std::mutex stand_;  // nur um das Nehmen und Ersetzen des Stands
    std::shared_ptr<const Liste> liste_;
    std::uint64_t naechste_ = 0;
  };

  std::shared_ptr<Kern> kern_;
};

// Das Ereignis selbst; nur sein Besitzer löst es aus. Ein Fehler eines Handlers verlässt Loese,
// die späteren Handler laufen dann nicht mehr.
template <class... A>
class Ereignis final : public Abonnierbar<A...> {
 public:
  Ereignis() = default;

  void Loese(A... a) const {
    // Der Stand wird festgehalten: ein Handler darf das Ereignis samt Besitzer abbauen.
    const auto stand = this->kern_->Stand();
    for (const auto& e : *stand)
      e.handler(a...);
  }
};

}  // namespace velmor::base

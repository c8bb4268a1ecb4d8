#pragma once

// Eine Sperre mit einem Platz für asynchronen Code: SperreAsync liefert eine Aufgabe, die mit
// einem Sperrhalter endet, sobald der Platz frei ist; der Halter gibt ihn beim Abbau frei.
// Wartende kommen in der Reihenfolge ihrer Aufrufe dran. Löst das Token eines Wartenden aus,
// verlässt er die Schlange und seine Aufgabe endet abgebrochen. Wer freigibt, reicht den Platz
// an den Nächsten weiter, dessen Fortsetzung über ihren Ausführer läuft, nie im Freigebenden.
//
// Die Sperre muss jeden Halter und jeden Wartenden überleben.

#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>

#include "base/Aufgabe.h"

namespace velmor::base {

class AsyncSperre {
 public:
  class Sperrhalter {
   public:
    Sperrhalter() noexcept = default;
    Sperrhalter(Sperrhalter&& anderer) noexcept : sperre_(std::exchange(anderer.sperre_, nullptr)) {}
    Sperrhalter& operator=(Sperrhalter&& anderer) noexcept {
      if (this != &anderer) {
        Gib();
        sperre_ = std::exchange(anderer.sperre_, nullptr);
      }
      return *this;
    }
    Sperrhalter(const Sperrhalter&) = delete;
    Sperrhalter& operator=(const Sperrhalter&) = delete;
    ~Sperrhalter() { Gib(); }

    bool HaeltSperre() const noexcept { return sperre_ != nullptr; }
    explicit operator bool() const noexcept { return sperre_ != nullptr; }

    // Gibt vorzeitig frei; danach hält der Halter nichts mehr.
    void Gib() noexcept {
      if (auto* sperre = std::exchange(sperre_, nullptr))
        sperre->GibFrei();
    }

   private:
    friend class AsyncSperre;
    explicit Sperrhalter(AsyncSperre* sperre) noexcept : sperre_(sperre) {}
    AsyncSperre* sperre_ = nullptr;
  };

  AsyncSperre() = default;
  AsyncSperre(const AsyncSperre&) = delete;
  AsyncSperre& operator=(const AsyncSperre&) = delete;
  ~AsyncSperre();

  // Ist der Platz frei und niemand wartet, ist die Aufgabe sofort fertig. Ein schon ausgelöstes
  // Token ergibt eine abgebrochene Aufgabe, auch wenn der Platz frei wäre.
  Aufgabe<Sperrhalter> SperreAsync(std::stop_token token = {});
  // Nimmt den Platz nur, wenn er frei ist und niemand wartet.
  std::optional<Sperrhalter> VersucheSperre();

  // Momentaufnahmen, für Tests und Diagnose.
  bool IstBelegt() const;
  std::size_t Wartende() const;

 private:
  struct Wartender;
  struct Abbrecher {
    AsyncSperre* sperre;
    Wartender* wartender;
    void operator()() const noexcept;
  };
  struct Wartender {
    AufgabenQuelle<Sperrhalter> quelle;
    std::list<std::shared_ptr<Wartender>>::iterator stelle;
    bool eingereiht = true;
    std::optional<std::stop_callback<Abbrecher>> abbruch;
  };

  void GibFrei() noexcept;
  void BrichAb(Wartender* wartender) noexcept;

  mutable std::mutex mutex_;
  bool belegt_ = false;  // Wartende gibt es nur, wenn belegt
  std::list<std::shared_ptr<Wartender>> schlange_;
};

}  // namespace velmor::base

#pragma once

// Die Tür, durch die jeder Anfragebehandler einer Gegenstelle geht: ein Behandler startet nur,
// solange sie offen ist, und Schliesse wartet, bis jeder laufende Aufruf zurück ist. So ruft nach
// Dispose keine Gegenstelle mehr Code ihres Besitzers auf, auch nicht aus Aufträgen, die vorher
// schon beim Ausführer warteten.
//
// Schliesst ein Behandler selbst (Dispose aus dem Behandler oder der letzte Verweis fällt dort),
// wartet Schliesse nicht auf die Aufrufe seines eigenen Threads.

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace velmor::protocols {

class Behandlerwache {
 public:
  // Ein gelungener Eintritt; sein Ende (oder Verlasse) gibt ihn frei.
  class Eintritt {
   public:
    Eintritt() = default;
    explicit Eintritt(Behandlerwache* wache) noexcept : wache_(wache) {}
    Eintritt(Eintritt&& anderer) noexcept : wache_(anderer.wache_) { anderer.wache_ = nullptr; }
    Eintritt& operator=(Eintritt&&) = delete;
    Eintritt(const Eintritt&) = delete;
    ~Eintritt() { Verlasse(); }
    explicit operator bool() const noexcept { return wache_ != nullptr; }
    void Verlasse() noexcept;

   private:
    Behandlerwache* wache_ = nullptr;
  };

  Behandlerwache() = default;
  Behandlerwache(const Behandlerwache&) = delete;
  Behandlerwache& operator=(const Behandlerwache&) = delete;

  // Leer, wenn schon geschlossen wird.
  Eintritt Betritt();
  // Lässt niemanden mehr ein und wartet auf die laufenden Aufrufe anderer Threads; ein zweiter
  // Aufruf wartet ebenso.
  void Schliesse();

 private:
  void Gehe() noexcept;

  std::mutex sperre_;
  std::condition_variable frei_;
  std::int32_t laufend_ = 0;  // unter sperre_
  bool geschlossen_ = false;  // unter sperre_
};

}  // namespace velmor::protocols

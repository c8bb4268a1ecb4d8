#pragma once

// Die Uhr der Dispatcher-Timer: monotone Millisekunden und ein einmaliger Wecker je Dispatcher.
// Der Dispatcher hält alle laufenden Timer seines Threads in einem Heap und lässt die Uhr nur für
// die früheste Fälligkeit wecken; wie viele Timer auch laufen, es gibt höchstens einen Wecker je
// Dispatcher. Der Wecker ruft Dispatcher::WeckePruefung von einem beliebigen Thread.
//
// Systemuhr liest die grobe monotone Uhr des Systems (CLOCK_MONOTONIC_COARSE: billig, auf einen
// Takt des Kernels genau) und weckt mit einem Hintergrundthread je Dispatcher. Tests nehmen
// LenkbareUhr, die nur auf Befehl weitergeht.

#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace velmor::ui {

class Dispatcher;

class Uhr {
 public:
  // Als Frist: nicht wecken.
  static constexpr std::int64_t kNie = std::numeric_limits<std::int64_t>::max();
  // Längste Wartezeit eines Weckers; spätere Fristen werden danach neu geprüft.
  static constexpr std::int64_t kMaxVerzoegerung = 4'294'967'294;

  virtual ~Uhr() = default;
  // Monotone Zeit in ganzen Millisekunden. Darf werfen; der Dispatcher meldet das.
  virtual std::int64_t Jetzt() = 0;
  // Stellt den Wecker des Dispatchers auf die Frist (kNie: hält ihn an); ein früheres Stellen gilt
  // nicht mehr. Wird unter der Sperre des Dispatchers gerufen und darf ihn nicht rufen.
  virtual void WeckeUm(std::int64_t frist, Dispatcher& dispatcher) = 0;
  // Gibt den Wecker des Dispatchers frei. Danach ruft die Uhr ihn nie mehr; ohne Sperre gerufen.
  virtual void Loese(Dispatcher& dispatcher) = 0;
};

class Systemuhr final : public Uhr {
 public:
  // Die eine Systemuhr des Prozesses.
  static Systemuhr& Instanz();

  std::int64_t Jetzt() override;
  void WeckeUm(std::int64_t frist, Dispatcher& dispatcher) override;
  void Loese(Dispatcher& dispatcher) override;

  // Die Auflösung der groben Uhr in Millisekunden (mindestens 1).
  static std::int64_t Aufloesung();

  Systemuhr() = default;
  Systemuhr(const Systemuhr&) = delete;
  Systemuhr& operator=(const Systemuhr&) = delete;
  ~Systemuhr() override;

 private:
  class Wecker;
  std::mutex mutex_;
  std::unordered_map<Dispatcher*, std::unique_ptr<Wecker>> wecker_;
};

}  // namespace velmor::ui

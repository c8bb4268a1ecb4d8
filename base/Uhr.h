#pragma once

// Uhren. Fristen, Zeitgrenzen und Drosseln rechnen mit der monotonen Uhr, die weder Zeitzonen
// noch Umstellungen der Systemzeit kennt; die Wanduhr ist nur für Zeitstempel, die Menschen lesen
// oder die in Dateien stehen. Wer Zeit für Tests lenkbar halten will, nimmt eine IUhr entgegen:
// Systemuhr() im Programm, eine Testuhr im Test.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace velmor::base {

using MonotonZeit = std::chrono::steady_clock::time_point;
using WandZeit = std::chrono::system_clock::time_point;
using Dauer = std::chrono::steady_clock::duration;
static_assert(std::is_same_v<Dauer, std::chrono::nanoseconds>);

inline MonotonZeit JetztMonoton() noexcept {
  return std::chrono::steady_clock::now();
}
inline WandZeit JetztWand() noexcept {
  return std::chrono::system_clock::now();
}

// von + dauer als Frist; was über den darstellbaren Bereich ginge (etwa
// std::chrono::milliseconds::max() als "nie"), bleibt an dessen Rand stehen.
template <class Rep, class Period>
MonotonZeit FristNach(std::chrono::duration<Rep, Period> dauer, MonotonZeit von) noexcept {
  using std::chrono::nanoseconds;
  using Grenzen = std::numeric_limits<nanoseconds::rep>;
  const long double genau = std::chrono::duration<long double, std::nano>(dauer).count();
  if (genau != genau)  // NaN
    return von;
  const auto basis = von.time_since_epoch().count();
  nanoseconds::rep summe;
  if (genau > static_cast<long double>(Grenzen::min()) && genau < static_cast<long double>(Grenzen::max())) {
    if (!__builtin_add_overflow(basis, std::chrono::duration_cast<nanoseconds>(dauer).count(), &summe))
      return MonotonZeit(nanoseconds(summe));
    return genau > 0 ? MonotonZeit::max() : MonotonZeit::min();
  }
  // Die Dauer allein sprengt den Bereich; die Summe kann trotzdem darin liegen.
  const long double ziel = static_cast<long double>(basis) + genau;
  if (ziel >= static_cast<long double>(Grenzen::max()))
    return MonotonZeit::max();
  if (ziel <= static_cast<long double>(Grenzen::min()))
    return MonotonZeit::min();
  return MonotonZeit(nanoseconds(static_cast<nanoseconds::rep>(ziel)));
}

// Wie lange bis zur Frist noch bleibt, nie weniger als null.
inline Dauer Restzeit(MonotonZeit frist, MonotonZeit jetzt) noexcept {
  return frist > jetzt ? frist - jetzt : Dauer::zero();
}

class IUhr {
 public:
  virtual ~IUhr() = default;
  virtual MonotonZeit JetztMonoton() const noexcept = 0;
  virtual WandZeit JetztWand() const noexcept = 0;
};

// Die Uhren des Systems; ein Objekt für den ganzen Prozess.
IUhr& Systemuhr() noexcept;

// Eine Uhr, die nur auf Befehl weitergeht; aus mehreren Threads lesbar und stellbar. Beide
// Zeiten beginnen an festen Punkten, damit Tests wiederholbar sind.
class Testuhr final : public IUhr {
 public:
  // Monoton: 1000 s nach dem Nullpunkt der Uhr; Wand: 2024-01-01T00:00:00Z.
  Testuhr() noexcept;
  Testuhr(MonotonZeit monoton, WandZeit wand) noexcept;

  MonotonZeit JetztMonoton() const noexcept override;
  WandZeit JetztWand() const noexcept override;

  // Lässt beide Uhren um dauer vorgehen; eine negative Dauer ergibt ArgumentBereichFehler.
  void Vergehe(Dauer dauer);
  // Stellt nur die Wanduhr, wie es eine Zeitsynchronisation tut; die monotone Uhr bleibt.
  void StelleWand(WandZeit wand) noexcept;

 private:
  std::atomic<Dauer::rep> monoton_;
  std::atomic<WandZeit::rep> wand_;
};

}  // namespace velmor::base

/*
 * Supplies the real clocks behind IUhr, a test clock moved by hand, and the process-wide hook that
 * wakes waiters when it moves. Vergehe advances both stored times and then calls Wecke, which runs
 * whatever function Setze last stored.
 */
#include "base/Uhr.h"

#include <atomic>
#include <string>

#include "base/Fehler.h"
#include "base/Uhrwecker.h"

namespace velmor::base {

namespace {

class SystemUhren final : public IUhr {
 public:
  // The qualified name reaches the free function; unqualified, the method would call itself.
  MonotonZeit JetztMonoton() const noexcept override { return velmor::base::JetztMonoton(); }
  WandZeit JetztWand() const noexcept override { return velmor::base::JetztWand(); }
};

// 2024-01-01T00:00:00Z in Sekunden seit 1970.
constexpr std::chrono::seconds kTestWandStart{1704067200};
constexpr std::chrono::seconds kTestMonotonStart{1000};

std::atomic<uhrwecker::Wecker> gWecker{nullptr};

}  // namespace

namespace uhrwecker {

void Setze(Wecker wecker) noexcept {
  gWecker.store(wecker);
}

void Wecke() noexcept {
  // Loaded once, so a concurrent Setze(nullptr) cannot slip between test and call.
  if (Wecker wecker = gWecker.load())
    wecker();
}

}  // namespace uhrwecker

IUhr& Systemuhr() noexcept {
  static SystemUhren uhr;
  return uhr;
}

Testuhr::Testuhr() noexcept : Testuhr(MonotonZeit(kTestMonotonStart), WandZeit(kTestWandStart)) {}

Testuhr::Testuhr(MonotonZeit monoton, WandZeit wand) noexcept
    : monoton_(monoton.time_since_epoch().count()), wand_(wand.time_since_epoch().count()) {}

MonotonZeit Testuhr::JetztMonoton() const noexcept {
  return MonotonZeit(Dauer(monoton_.load()));
}

WandZeit Testuhr::JetztWand() const noexcept {
  return WandZeit(WandZeit::duration(wand_.load()));
}

void Testuhr::Vergehe(Dauer dauer) {
  if (dauer < Dauer::zero())
    throw ArgumentBereichFehler("dauer", std::to_string(dauer.count()) + " ns");
  monoton_.fetch_add(dauer.count());
  wand_.fetch_add(std::chrono::duration_cast<WandZeit::duration>(dauer).count());
  // Comes after both additions, so a woken waiter reads the new time.
  uhrwecker::Wecke();
}

// Calls no Wecker, unlike Vergehe.
void Testuhr::StelleWand(WandZeit wand) noexcept {
  wand_.store(wand.time_since_epoch().count());
}

}  // namespace velmor::base

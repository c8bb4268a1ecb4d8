/*
 * Supplies local time and today's date from the clock set through SetzeUhr, or from the system
 * clock when none is set.
 */
#include "ui/controls/calendar/Kalenderdienst.h"

#include <time.h>

#include <atomic>

#include "base/Fehler.h"
#include "base/Uhr.h"
#include "ui/core/Anwendung.h"

namespace velmor::ui {

namespace {

std::atomic<const base::IUhr*> gUhr{nullptr};

const base::IUhr& Uhr() noexcept {
  // Acquire here pairs with the release in SetzeUhr, so a thread that sees the new pointer also
  // sees the clock fully built.
  const auto* uhr = gUhr.load(std::memory_order_acquire);
  return uhr ? *uhr : base::Systemuhr();
}

}  // namespace

void Kalenderdienst::SetzeUhr(const base::IUhr* uhr) noexcept {
  gUhr.store(uhr, std::memory_order_release);
}

std::optional<base::Ortszeitpunkt> Kalenderdienst::Jetzt() noexcept {
  return base::OrtszeitVon(Uhr().JetztWand());
}

base::DateTime Kalenderdienst::Heute() noexcept {
  if (const auto jetzt = Jetzt())
    return jetzt->Ortszeit.Date().MitArt(base::DateTimeKind::Unspecified);
  // Heute() is noexcept, so an error thrown while reporting must end here.
  try {
    Anwendung::Melde(
        std::make_exception_ptr(base::UngueltigeOperationFehler("Die Ortszeit lässt sich nicht bestimmen.")));
  } catch (...) {
  }
  const time_t t = time(nullptr);
  struct tm teile {};
  // tm counts years from 1900 and months from 0.
  if (localtime_r(&t, &teile))
    if (auto tag = base::DateTime::Versuche(teile.tm_year + 1900, teile.tm_mon + 1, teile.tm_mday))
      return *tag;
  return base::DateTime::Aus(1970, 1, 1);
}

}  // namespace velmor::ui

/*
 * Two thread-local variables carry everything: Betrete and Verlasse count the depth, and
 * MeldeEinmal compares against the marker that it or MerkeUnbehandelt left.
 */
#include "ui/core/SignalArgs.h"

#include "ui/core/Anwendung.h"

namespace velmor::ui {

namespace {

thread_local std::int32_t tiefe = 0;
thread_local std::exception_ptr gemeldet;

}  // namespace

std::int32_t SignalArgs::Tiefe() noexcept {
  return tiefe;
}

std::exception_ptr SignalArgs::Gemeldet() noexcept {
  return gemeldet;
}

void SignalArgs::Betrete() noexcept {
  ++tiefe;
}

void SignalArgs::Verlasse() noexcept {
  if (--tiefe <= 0) {
    tiefe = 0;
    gemeldet = nullptr;
  }
}

bool SignalArgs::MeldeEinmal(const std::exception_ptr& fehler) {
  // Equal exception_ptr values mean the same exception object, so a second exception with
  // identical type and text is still reported.
  if (fehler && fehler == gemeldet)
    return false;
  if (Anwendung::Melde(fehler))
    return true;
  // Außerhalb jedes Abschnitts gäbe es niemanden, der die Marke wieder löscht.
  if (tiefe > 0)
    gemeldet = fehler;
  return false;
}

void SignalArgs::MerkeUnbehandelt(const std::exception_ptr& fehler) noexcept {
  if (tiefe > 0)
    gemeldet = fehler;
}

}  // namespace velmor::ui

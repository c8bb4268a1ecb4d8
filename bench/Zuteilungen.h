#pragma once

// Zählt jede Zuteilung über operator new, für Benchmarks, die "nichts angelegt" belegen. Ersetzt
// das globale new und delete des Programms: nur in genau einer Quelle eines Programms einbinden.

#include <cstdlib>
#include <new>

#include "bench/Zuteilungszahl.h"

// Das gezählte new unten gibt malloc-Speicher, den delete mit free zurückgibt; GCC hält das nach
// dem Einbetten in die Aufrufer für fremd.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t groesse) {
  velmor::bench::gZuteilungen.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(groesse ? groesse : 1))
    return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
// Die Form ohne Ausnahme (std::stable_sort holt so seinen Puffer) muss mitgehen: sonst gäbe
// delete mit free Speicher zurück, den das ersetzte new nie gab.
void* operator new(std::size_t groesse, const std::nothrow_t&) noexcept {
  velmor::bench::gZuteilungen.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(groesse ? groesse : 1);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}

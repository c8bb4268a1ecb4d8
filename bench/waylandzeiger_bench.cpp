// Zeigerbewegungen vom Skriptcompositor durch die Wayland-Verbindung, das Fenster und die
// Eingabeverwaltung eines kleinen Baums, je 64 in einem Stoss (Ziel: höchstens doppelt so lang),
// neben einem blossen Client auf libwayland, dessen Zuhörer dieselben Bewegungen nur zählt. Beide
// lesen über denselben Socket vom selben Compositor; dessen Senden zählt in beiden mit.

#include <benchmark/benchmark.h>
#include <wayland-client.h>

#include <cstdlib>
#include <cstring>

#include "bench/Zeitsammler.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/tests/Testbaum.h"
#include "ui/hosts/linux/wayland/WaylandFenster.h"
#include "ui/hosts/linux/wayland/tests/Pumpe.h"

namespace velmor::ui {
namespace {

// Each benchmark builds its own scripted compositor, finishes the Wayland handshake outside the
// timed loop, then per iteration sends one burst and reads events until its counter has risen by
// kStoss. The first routes events through window, subscription and input tree, the second straight
// into a listener that increments a field of Blank. main sets the two times in relation.
constexpr std::int32_t kStoss = 64;

void BM_ZeigerDurchVerbindungUndBaum(benchmark::State& state) {
  test::Skriptcompositor c;
  auto v = test::VerbindeMit(c);
  if (!v) {
    state.SkipWithError("keine Verbindung");
    return;
  }
  FensterOptionen fo;
  auto fenster = std::static_pointer_cast<WaylandFenster>(v->ErzeugeFenster(&fo));
  fenster->Zeige();
  test::Leere(*v, c);
  c.Konfiguriere(0, 800, 600, {});
  test::Pumpe(*v, [&] { return fenster->Konfiguriert(); });

  // Ten strips, each 80 wide, fill the 800 of the root: the last starts at 720. The entry point
  // (10, 10) lies in the first.
  auto wurzel = test::NeuerKnoten(0, 0, 800, 600);
  for (int i = 0; i < 10; ++i)
    test::NeuerKnoten(i * 80.0, 0, 80, 600, wurzel.get());
  EingabeVerwaltung verwaltung{wurzel};
  std::int64_t angekommen = 0;
  // Counting after Verarbeite means the target is reached only once the tree has handled the last
  // event of the burst.
  auto abo = fenster->Eingabe().Abonniere([&](EingabeEreignis& e) {
    verwaltung.Verarbeite(e);
    ++angekommen;
  });
  c.SetzeFaehigkeiten(1);
  test::Leere(*v, c);
  c.ZeigerBetrete(0, 10, 10);
  test::Leere(*v, c);

  for (auto _ : state) {
    // Relative to the current count, since events from the setup may have been counted already:
    // from 1 the target is 65. Motions merged on the way would miss it and end the run with an
    // error.
    const std::int64_t ziel = angekommen + kStoss;
    c.ZeigerBewege(10, 10, kStoss);
    if (!test::Pumpe(*v, [&] { return angekommen >= ziel; })) {
      state.SkipWithError("Bewegungen fehlen");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * kStoss);
  // The callback refers to local variables, so the subscription is given up before the window and
  // those locals go.
  abo = {};
  fenster->Dispose();
}
BENCHMARK(BM_ZeigerDurchVerbindungUndBaum)->Unit(benchmark::kMicrosecond);

// Der Vergleich: ein Client auf libwayland mit einem Zuhörer, der die Bewegungen zählt.
struct Blank {
  wl_display* anzeige = nullptr;
  wl_seat* sitz = nullptr;
  wl_pointer* zeiger = nullptr;
  std::int64_t bewegungen = 0;
};

// libwayland aborts when an event meets an empty listener slot, so unused events need a function
// of the exact signature.
template <class... A>
void Nichts(void*, A...) {}

void Global(void* d, wl_registry* r, std::uint32_t name, const char* schnittstelle, std::uint32_t version) {
  auto* b = static_cast<Blank*>(d);
  // Takes the first seat only. Version 7 is bound as 5, version 3 as 3; this keeps out events
  // newer than the listener tables cover.
  if (std::strcmp(schnittstelle, "wl_seat") == 0 && !b->sitz)
    b->sitz = static_cast<wl_seat*>(wl_registry_bind(r, name, &wl_seat_interface, std::min(version, 5u)));
}
const wl_registry_listener kRegistry = {&Global, &Nichts<wl_registry*, std::uint32_t>};

// Slots follow the protocol's event order; the third is motion.
const wl_pointer_listener kZeiger = {
    &Nichts<wl_pointer*, std::uint32_t, wl_surface*, wl_fixed_t, wl_fixed_t>,
    &Nichts<wl_pointer*, std::uint32_t, wl_surface*>,
    [](void* d, wl_pointer*, std::uint32_t, wl_fixed_t, wl_fixed_t) { ++static_cast<Blank*>(d)->bewegungen; },
    &Nichts<wl_pointer*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t>,
    &Nichts<wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t>,
    &Nichts<wl_pointer*>,
    &Nichts<wl_pointer*, std::uint32_t>,
    &Nichts<wl_pointer*, std::uint32_t, std::uint32_t>,
    &Nichts<wl_pointer*, std::uint32_t, std::int32_t>,
    &Nichts<wl_pointer*, std::uint32_t, std::int32_t>,
};

void Faehigkeiten(void* d, wl_seat* s, std::uint32_t f) {
  auto* b = static_cast<Blank*>(d);
  // A repeated capabilities event must not create a second pointer, whose motions would count
  // twice.
  if ((f & WL_SEAT_CAPABILITY_POINTER) && !b->zeiger) {
    b->zeiger = wl_seat_get_pointer(s);
    wl_pointer_add_listener(b->zeiger, &kZeiger, b);
  }
}
const wl_seat_listener kSitz = {&Faehigkeiten, &Nichts<wl_seat*, const char*>};

void BM_ZeigerBlossesLibwayland(benchmark::State& state) {
  test::Skriptcompositor c;
  c.BereiteClientVor();
  Blank b;
  b.anzeige = wl_display_connect(nullptr);
  if (!b.anzeige) {
    state.SkipWithError("keine Verbindung");
    return;
  }
  wl_registry* registry = wl_display_get_registry(b.anzeige);
  wl_registry_add_listener(registry, &kRegistry, &b);
  // Delivers the globals, so that Global can bind the seat.
  wl_display_roundtrip(b.anzeige);
  if (b.sitz)
    wl_seat_add_listener(b.sitz, &kSitz, &b);
  wl_display_roundtrip(b.anzeige);
  c.SetzeFaehigkeiten(1);
  wl_display_roundtrip(b.anzeige);
  // The previous roundtrip delivers the capabilities and Faehigkeiten requests the pointer; this
  // one waits until the compositor has processed that request.
  wl_display_roundtrip(b.anzeige);
  if (!b.zeiger) {
    state.SkipWithError("kein Zeiger");
    return;
  }
  for (auto _ : state) {
    const std::int64_t ziel = b.bewegungen + kStoss;
    c.ZeigerBewege(10, 10, kStoss);
    // One dispatch may deliver only part of a burst, hence the loop.
    while (b.bewegungen < ziel)
      if (wl_display_dispatch(b.anzeige) < 0) {
        state.SkipWithError("Verbindung abgebrochen");
        return;
      }
  }
  state.SetItemsProcessed(state.iterations() * kStoss);
  wl_display_disconnect(b.anzeige);
}
BENCHMARK(BM_ZeigerBlossesLibwayland)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmor::ui

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    // Names must match the registered ones exactly; without arguments they carry no suffix.
    s.Verhaeltnis("BM_ZeigerDurchVerbindungUndBaum", "BM_ZeigerBlossesLibwayland");
  });
}

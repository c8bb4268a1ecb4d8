// Zeigen von 1920 × 1080-Bildern über WaylandFenster::ZeigeBereiche (ganz und 10 % in 20
// Rechtecken) neben einer blossen Schleife aus Kopieren, wl_surface.attach, damage_buffer und
// commit über dieselben Puffer, auf demselben weston ohne Bildschirm in einem Lauf. Beide warten
// vor jedem Bild ausserhalb der Messung, bis der Compositor einen Puffer freigab: gemessen wird der
// Weg des Bildes bis auf die Leitung. Ziel: höchstens 1,1-mal so lang.

#include <benchmark/benchmark.h>
#include <poll.h>
#include <wayland-client-protocol.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/Vollbild.h"
#include "bench/Zeitsammler.h"
#include "ui/hosts/linux/Ausnahmefalle.h"
#include "ui/hosts/linux/Libc.h"
#include "ui/hosts/linux/wayland/Wayland.h"
#include "ui/hosts/linux/wayland/WaylandFenster.h"
#include "ui/hosts/linux/wayland/WaylandVerbindung.h"
#include "ui/hosts/linux/wayland/tests/Compositor.h"

namespace velmor::ui {
namespace {

constexpr int kB = bench::kVollbildB, kH = bench::kVollbildH;

void Runde(WaylandVerbindung& v) {
  const int warte = v.Vorbereiten(Libc::JetztMs());
  pollfd p{v.Deskriptor(), POLLIN, 0};
  const int r = poll(&p, 1, warte < 0 ? 5 : std::min(warte, 5));
  v.Bereit(r > 0, Libc::JetztMs());
  Ausnahmefalle::WirfAusstehende();
}

struct Umgebung {
  test::Compositor weston{test::Compositor::Art::Weston, "kiosk-shell.so"};
  std::unique_ptr<WaylandVerbindung> v;
  std::shared_ptr<WaylandFenster> f;
  graphics::PixelFlaeche flaeche{kB, kH};

  Umgebung() {
    if (!weston.Laeuft())
      return;
    weston.Waehle();
    v = WaylandVerbindung::Verbinde();
    if (!v)
      return;
    bench::FuelleVollbild(flaeche);
    FensterOptionen o{std::nullopt, kB, kH};
    f = std::static_pointer_cast<WaylandFenster>(std::shared_ptr<IHostWindow>(v->ErzeugeFenster(&o)));
    f->Zeige();
    for (int i = 0; i < 500 && !f->Konfiguriert(); ++i)
      Runde(*v);
    // Drei Puffer anlegen: drei Bilder ohne Freigabe dazwischen.
    for (int i = 0; i < 3; ++i)
      f->ZeigeBereiche({}, flaeche);
    for (int i = 0; i < 20; ++i)
      Runde(*v);
  }

  bool FreierPuffer() const {
    for (const auto& p : f->Puffer())
      if (p && !p->belegt && p->Breite() == kB)
        return true;
    return false;
  }
  void WarteAufPuffer() {
    while (!FreierPuffer())
      Runde(*v);
  }
};

Umgebung& U() {
  static Umgebung u;
  return u;
}

void BM_ZeigeBereiche(benchmark::State& state) {
  auto& u = U();
  if (!u.f || !u.f->Konfiguriert())
    return state.SkipWithError("weston fehlt");
  const auto r = bench::Vollbildbereiche(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    u.WarteAufPuffer();
    state.ResumeTiming();
    u.f->ZeigeBereiche(r, u.flaeche);
    Wayland::DisplayFlush(u.v->Anzeige());
  }
}
BENCHMARK(BM_ZeigeBereiche)->Arg(0)->Arg(1)->Iterations(400)->UseRealTime();

// Der blosse Weg eines Bilds: der nächste freie Puffer, die Bereiche hineinkopiert, attach, damage
// und commit.
template <class Bereiche>
void BlossesBild(Umgebung& u, wl_surface* flaeche, const Bereiche& r, std::size_t& naechster) {
  WaylandPuffer* p = nullptr;
  for (std::size_t i = 0; i < 3 && !p; ++i) {
    auto& kandidat = u.f->Puffer()[(naechster + i) % 3];
    if (kandidat && !kandidat->belegt)
      p = kandidat.get();
  }
  ++naechster;
  for (const auto& b : r)
    for (int y = b.Y; y < b.Unten(); ++y)
      std::memcpy(p->Pixel().data() + std::size_t(y) * kB + b.X,
                  u.flaeche.Pixel().data() + std::size_t(y) * kB + b.X, std::size_t(b.Breite) * 4);
  p->belegt = true;
  wl_surface_attach(flaeche, static_cast<wl_buffer*>(p->Proxy()), 0, 0);
  for (const auto& b : r)
    wl_surface_damage_buffer(flaeche, b.X, b.Y, b.Breite, b.Hoehe);
  wl_surface_commit(flaeche);
  wl_display_flush(u.v->Anzeige());
}

void BM_BlossWlShm(benchmark::State& state) {
  auto& u = U();
  if (!u.f || !u.f->Konfiguriert())
    return state.SkipWithError("weston fehlt");
  auto* flaeche = static_cast<wl_surface*>(u.f->Flaeche());
  const auto r = bench::Vollbildbereiche(static_cast<int>(state.range(0)));
  std::size_t naechster = 0;
  for (auto _ : state) {
    state.PauseTiming();
    u.WarteAufPuffer();
    state.ResumeTiming();
    BlossesBild(u, flaeche, r, naechster);
  }
}
BENCHMARK(BM_BlossWlShm)->Arg(0)->Arg(1)->Iterations(400)->UseRealTime();

// Beide im Wechsel, jedes Bild einzeln gemessen, vor jedem ausserhalb der Messung auf einen freien
// Puffer gewartet, in wechselnder Reihenfolge: die Last anderer Programme trifft beide gleich. Der
// Zähler ist der Median der Verhältnisse je Paar.
void BM_ImWechsel(benchmark::State& state) {
  auto& u = U();
  if (!u.f || !u.f->Konfiguriert())
    return state.SkipWithError("weston fehlt");
  auto* flaeche = static_cast<wl_surface*>(u.f->Flaeche());
  const auto r = bench::Vollbildbereiche(static_cast<int>(state.range(0)));
  std::vector<double> verhaeltnisse;
  std::size_t paar = 0, naechster = 0;
  for (auto _ : state) {
    double zeit[2] = {};
    for (std::size_t k = 0; k < 2; ++k) {
      const std::size_t welcher = (k + paar) % 2;
      u.WarteAufPuffer();
      const auto anfang = std::chrono::steady_clock::now();
      if (welcher == 0) {
        u.f->ZeigeBereiche(r, u.flaeche);
        Wayland::DisplayFlush(u.v->Anzeige());
      } else {
        BlossesBild(u, flaeche, r, naechster);
      }
      zeit[welcher] = std::chrono::duration<double>(std::chrono::steady_clock::now() - anfang).count();
    }
    ++paar;
    verhaeltnisse.push_back(zeit[0] / zeit[1]);
  }
  std::sort(verhaeltnisse.begin(), verhaeltnisse.end());
  if (!verhaeltnisse.empty())
    state.counters["eigen/bloss"] = verhaeltnisse[verhaeltnisse.size() / 2];
}
BENCHMARK(BM_ImWechsel)->Arg(0)->Arg(1)->Iterations(200)->UseRealTime();

}  // namespace
}  // namespace velmor::ui

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    s.Verhaeltnis("BM_ZeigeBereiche/0/iterations:400/real_time", "BM_BlossWlShm/0/iterations:400/real_time");
    s.Verhaeltnis("BM_ZeigeBereiche/1/iterations:400/real_time", "BM_BlossWlShm/1/iterations:400/real_time");
  });
}

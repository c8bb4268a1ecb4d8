// Pixelkopie::Kopiere eines 1080p-Bilds und eines Schmutzrechtecks darin neben memcpy Zeile für
// Zeile; Ziel: mindestens 0,9 der Bandbreite. Der Inhalt der Fläche ändert an einer Kopie nichts.
// Dazu KopiereStroemend, das grosse Bereiche am Cache vorbei schreibt, über dieselben Bereiche in drei
// Ziele im Wechsel neben memcpy über dieselben drei.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/Zeitsammler.h"
#include "graphics/PixelFlaeche.h"
#include "ui/hosts/linux/Ziehformate.h"

namespace velmor::ui {
namespace {

constexpr int kB = 1920, kH = 1080;

graphics::PixelFlaeche& Flaeche() {
  static graphics::PixelFlaeche f = [] {
    graphics::PixelFlaeche g(kB, kH);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kB; ++x)
        g(x, y) = 0xFF000000u | static_cast<std::uint32_t>(x * 2654435761u ^ y * 40503u);
    return g;
  }();
  return f;
}

// 0 das ganze Bild, 1 ein Schmutzrechteck, 2 ein grosser Teil über der Schwelle von KopiereStroemend.
graphics::PixelRechteck Bereich(int art) {
  if (art == 0)
    return {0, 0, kB, kH};
  return art == 1 ? graphics::PixelRechteck{301, 157, 777, 555} : graphics::PixelRechteck{101, 57, 1500, 900};
}

void BM_Pixelkopie(benchmark::State& state) {
  auto& f = Flaeche();
  std::vector<std::uint32_t> ziel(std::size_t(kB) * kH);
  const auto r = Bereich(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(Pixelkopie::Kopiere(&f, r, ziel.data(), std::int64_t(ziel.size()), kB, kH));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * std::int64_t(r.Breite) * r.Hoehe * 4);
}
BENCHMARK(BM_Pixelkopie)->Arg(0)->Arg(1);

// Wie beim Zeigen: drei Ziele im Wechsel, so gross wie die Fläche, wie die Puffer eines Fensters.
struct DreiZiele {
  std::vector<std::vector<std::uint32_t>> ziele{3, std::vector<std::uint32_t>(std::size_t(kB) * kH)};
  std::size_t i = 0;
  std::vector<std::uint32_t>& Naechstes() { return ziele[i++ % 3]; }
};

void BM_PixelkopieStroemend(benchmark::State& state) {
  auto& f = Flaeche();
  DreiZiele ziele;
  const auto r = Bereich(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto& ziel = ziele.Naechstes();
    benchmark::DoNotOptimize(
        Pixelkopie::KopiereStroemend(&f, r, ziel.data(), std::int64_t(ziel.size()), kB, kH));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * std::int64_t(r.Breite) * r.Hoehe * 4);
}
BENCHMARK(BM_PixelkopieStroemend)->Arg(0)->Arg(1)->Arg(2);

void BM_ZeilenMemcpyDreiZiele(benchmark::State& state) {
  auto& f = Flaeche();
  DreiZiele ziele;
  const auto r = Bereich(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto& ziel = ziele.Naechstes();
    for (int y = r.Y; y < r.Unten(); ++y)
      std::memcpy(ziel.data() + std::size_t(y) * kB + r.X, f.Pixel().data() + std::size_t(y) * kB + r.X,
                  std::size_t(r.Breite) * 4);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * std::int64_t(r.Breite) * r.Hoehe * 4);
}
BENCHMARK(BM_ZeilenMemcpyDreiZiele)->Arg(0)->Arg(1)->Arg(2);

void BM_ZeilenMemcpy(benchmark::State& state) {
  auto& f = Flaeche();
  std::vector<std::uint32_t> ziel(std::size_t(kB) * kH);
  const auto r = Bereich(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (int y = r.Y; y < r.Unten(); ++y)
      std::memcpy(ziel.data() + std::size_t(y) * kB + r.X, f.Pixel().data() + std::size_t(y) * kB + r.X,
                  std::size_t(r.Breite) * 4);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * std::int64_t(r.Breite) * r.Hoehe * 4);
}
BENCHMARK(BM_ZeilenMemcpy)->Arg(0)->Arg(1);

}  // namespace
}  // namespace velmor::ui

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    s.Verhaeltnis("BM_Pixelkopie/0", "BM_ZeilenMemcpy/0");
    s.Verhaeltnis("BM_Pixelkopie/1", "BM_ZeilenMemcpy/1");
    s.Verhaeltnis("BM_PixelkopieStroemend/0", "BM_ZeilenMemcpyDreiZiele/0");
    s.Verhaeltnis("BM_PixelkopieStroemend/1", "BM_ZeilenMemcpyDreiZiele/1");
    s.Verhaeltnis("BM_PixelkopieStroemend/2", "BM_ZeilenMemcpyDreiZiele/2");
  });
}

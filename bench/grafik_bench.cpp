// Das Zeichenmodell unter Last: 100000 Befehle in eine wiederverwendete Zeichenliste aufnehmen,
// verglichen mit derselben Aufnahme in frische Listen (die jede Form neu anlegen); und 10 MB
// Pfaddaten lesen, verglichen mit dem blossen Zerlegen derselben Zahlen durch std::strtod. Am Ende
// stehen die Verhältnisse der Zeiten und die Zuteilungen je wiederholtem Bild (Ziel: 0).

#include <benchmark/benchmark.h>

#include "bench/Zeitsammler.h"
#include "bench/Zuteilungen.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "base/Zufallsfolge.h"
#include "graphics/DrawingContext.h"
#include "graphics/Pfadleser.h"

namespace {

using namespace velmor::graphics;

constexpr int kBefehle = 100000;
constexpr std::size_t kPfadBytes = 10 * 1024 * 1024;

struct Mittel {
  std::shared_ptr<Brush> pinsel = std::make_shared<SolidColorBrush>(Color{255, 0, 120, 215});
  std::shared_ptr<Pen> stift = std::make_shared<Pen>(pinsel, 1);
};

// Ein Bild, wie ein Fenster es malt: Rahmen, runde Knöpfe, Linien, verschachtelte Transformationen
// und Ausschnitte; genau kBefehle Befehle.
void Zeichne(DrawingContext& dc, const Mittel& m) {
  for (int i = 0; i < kBefehle / 10; ++i) {
    const double x = i % 640, y = i / 640;
    dc.PushTransform(Matrix::CreateTranslation(x, y));
    dc.PushClip(Rect{0, 0, 100, 20});
    dc.DrawRectangle(m.pinsel, m.stift, Rect{0, 0, 100, 20});
    dc.DrawRoundedRectangle(m.pinsel, nullptr, Rect{2, 2, 96, 16}, 4, 4);
    dc.DrawEllipse(nullptr, m.stift, 10, 10, 4, 4);
    dc.DrawLine(m.stift, 0, 19.5, 100, 19.5);
    dc.PushOpacity(0.5);
    dc.DrawRectangle(m.pinsel, nullptr, Rect{50, 2, 10, 10});
    dc.Pop();
    dc.Pop();
    dc.Pop();
  }
}

void AufnahmeWiederverwendet(benchmark::State& state) {
  const Mittel m;
  DrawingContext dc;
  const auto liste = DrawingList::CreateReusable();
  dc.Open(liste);
  Zeichne(dc, m);
  dc.Close();
  std::uint64_t zuteilungen = 0;
  for (auto _ : state) {
    const auto vorher = velmor::bench::gZuteilungen.load();
    dc.Open(liste);
    Zeichne(dc, m);
    benchmark::DoNotOptimize(dc.Close());
    zuteilungen += velmor::bench::gZuteilungen.load() - vorher;
  }
  state.counters["Zuteilungen/Bild"] = double(zuteilungen) / double(state.iterations());
  state.SetItemsProcessed(state.iterations() * kBefehle);
}
BENCHMARK(AufnahmeWiederverwendet)->Unit(benchmark::kMillisecond);

void AufnahmeFrisch(benchmark::State& state) {
  const Mittel m;
  DrawingContext dc;
  for (auto _ : state) {
    Zeichne(dc, m);
    benchmark::DoNotOptimize(dc.Close());
  }
  state.SetItemsProcessed(state.iterations() * kBefehle);
}
BENCHMARK(AufnahmeFrisch)->Unit(benchmark::kMillisecond);

// Pfade wie die der Symbolthemen: relative Befehle mit sechsstelligen Bruchzahlen, je Text etwa
// 8 KB; zusammen kPfadBytes.
const std::vector<std::string>& Pfadtexte() {
  static const std::vector<std::string> texte = [] {
    std::vector<std::string> ergebnis;
    velmor::base::Zufallsfolge folge(4711);
    const auto zahl = [&folge] {
      return double(std::int64_t(folge.Naechste() >> 40) % 2000000 - 1000000) / 65536.0;
    };
    std::size_t summe = 0;
    char puffer[160];
    while (summe < kPfadBytes) {
      std::string t = "m 12.25 0";
      while (t.size() < 8192) {
        std::snprintf(puffer, sizeof puffer, " l %.6f %.6f", zahl(), zahl());
        t += puffer;
        std::snprintf(puffer, sizeof puffer, " c %.6f %.6f %.6f %.6f %.6f %.6f", zahl(), zahl(), zahl(),
                      zahl(), zahl(), zahl());
        t += puffer;
        std::snprintf(puffer, sizeof puffer, " a 2 2 0 0 1 %.6f %.6f h %.6f v %.6f z m 1 1", zahl(), zahl(),
                      zahl(), zahl());
        t += puffer;
      }
      summe += t.size();
      ergebnis.push_back(std::move(t));
    }
    return ergebnis;
  }();
  return texte;
}

std::size_t Pfadbytes() {
  std::size_t n = 0;
  for (const auto& t : Pfadtexte())
    n += t.size();
  return n;
}

void PfaddatenVelmor(benchmark::State& state) {
  std::string fehler;
  for (auto _ : state)
    for (const auto& t : Pfadtexte()) {
      auto g = PathGeometry::Pfadleser::Lies(t, fehler);
      if (!g)
        state.SkipWithError(fehler.c_str());
      benchmark::DoNotOptimize(g);
    }
  state.SetBytesProcessed(std::int64_t(state.iterations() * Pfadbytes()));
}
BENCHMARK(PfaddatenVelmor)->Unit(benchmark::kMillisecond);

// Die Untergrenze: nur die Zahlen mit strtod herauslösen, ohne Befehle und ohne Geometrie.
void PfaddatenStrtod(benchmark::State& state) {
  std::vector<double> zahlen;
  for (auto _ : state)
    for (const auto& t : Pfadtexte()) {
      zahlen.clear();
      const char* p = t.c_str();
      while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '.') {
          char* ende;
          zahlen.push_back(std::strtod(p, &ende));
          p = ende;
        } else {
          ++p;
        }
      }
      benchmark::DoNotOptimize(zahlen.data());
    }
  state.SetBytesProcessed(std::int64_t(state.iterations() * Pfadbytes()));
}
BENCHMARK(PfaddatenStrtod)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  std::printf("Pfaddaten: %zu Bytes in %zu Texten\n", Pfadbytes(), Pfadtexte().size());
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    s.Verhaeltnis("AufnahmeWiederverwendet", "AufnahmeFrisch");
    s.Verhaeltnis("PfaddatenVelmor", "PfaddatenStrtod");
  });
}

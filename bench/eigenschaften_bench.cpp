// Eigenschaftssystem: GetValue auf Objekten mit 1, 8 und 32 Speichern neben dem Lesen eines
// gewöhnlichen Felds (der Vergleich), SetValue mit und ohne Änderung und mit Abonnenten, GetValue
// aus einem fremden Thread, und eine geerbte Änderung durch einen Baum von 100 000 Elementen.

#include <benchmark/benchmark.h>

#include "bench/Zeitsammler.h"

#include <string>
#include <thread>
#include <vector>

#include "ui/core/Eigenschaftstypen.h"

namespace velmor::ui {
namespace {

constexpr int kEigenschaften = 32;
constexpr int kBaumElemente = 100000;
constexpr int kVerzweigung = 8;

class Element : public VelmorObject {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<double>* Zahlen[kEigenschaften];
  static inline const VelmorProperty<double>* Erbend;
  double Feld = 1;  // der Vergleich: ein gewöhnliches Feld

  std::vector<Ref<Element>> Kinder;
  std::int32_t VererbungsKinderAnzahl() const override { return static_cast<std::int32_t>(Kinder.size()); }
  VelmorObject* VererbungsKind(std::int32_t index) override {
    return Kinder[static_cast<std::size_t>(index)].get();
  }

  static void Einrichten() {
    for (int i = 0; i < kEigenschaften; ++i)
      Zahlen[i] = VelmorProperty<>::Register<Element, double>("Zahl" + std::to_string(i));
    Erbend =
        VelmorProperty<>::Register<Element, double>("Erbend", PropertyMetadata<double>{.Inherits = true});
  }
};

const Typ& Element::KlassenTyp() {
  static const Typ typ("Element", &VelmorObject::KlassenTyp(), &Element::Einrichten);
  return typ;
}

Ref<Element> MitSpeichern(int anzahl) {
  auto e = Neu<Element>();
  for (int i = 0; i < anzahl; ++i)
    e->SetValue(Element::Zahlen[i], double(i));
  return e;
}

void BM_Feld(benchmark::State& state) {
  auto e = Neu<Element>();
  for (auto _ : state) {
    benchmark::DoNotOptimize(e.get());
    benchmark::DoNotOptimize(e->Feld);
  }
}
BENCHMARK(BM_Feld);

void BM_GetValue(benchmark::State& state) {
  const int anzahl = static_cast<int>(state.range(0));
  auto e = MitSpeichern(anzahl);
  const auto* gesucht = Element::Zahlen[anzahl / 2];
  for (auto _ : state) {
    benchmark::DoNotOptimize(e.get());
    benchmark::DoNotOptimize(e->GetValue(gesucht));
  }
}
BENCHMARK(BM_GetValue)->Arg(1)->Arg(8)->Arg(32);

void BM_GetValueOhneSpeicher(benchmark::State& state) {
  auto e = MitSpeichern(8);
  for (auto _ : state)
    benchmark::DoNotOptimize(e->GetValue(Element::Erbend));
}
BENCHMARK(BM_GetValueOhneSpeicher);

// Der Leser auf einem fremden Thread nimmt die Sperre des Objekts.
void BM_GetValueFremd(benchmark::State& state) {
  Ref<Element> e;
  std::thread([&] { e = MitSpeichern(static_cast<int>(state.range(0))); }).join();
  const auto* gesucht = Element::Zahlen[state.range(0) / 2];
  for (auto _ : state)
    benchmark::DoNotOptimize(e->GetValue(gesucht));
}
BENCHMARK(BM_GetValueFremd)->Arg(8);

void BM_SetValueMitAenderung(benchmark::State& state) {
  auto e = MitSpeichern(8);
  double w = 0;
  for (auto _ : state)
    e->SetValue(Element::Zahlen[3], w += 1);
}
BENCHMARK(BM_SetValueMitAenderung);

void BM_SetValueOhneAenderung(benchmark::State& state) {
  auto e = MitSpeichern(8);
  for (auto _ : state)
    e->SetValue(Element::Zahlen[3], 3.0);
}
BENCHMARK(BM_SetValueOhneAenderung);

void BM_SetValueMitAbonnenten(benchmark::State& state) {
  auto e = MitSpeichern(8);
  long summe = 0;
  std::vector<std::unique_ptr<IVerwerfbar>> griffe;
  for (int i = 0; i < state.range(0); ++i)
    griffe.push_back(e->Abonniere(Element::Zahlen[3], [&summe] { ++summe; }));
  double w = 0;
  for (auto _ : state)
    e->SetValue(Element::Zahlen[3], w += 1);
  benchmark::DoNotOptimize(summe);
}
BENCHMARK(BM_SetValueMitAbonnenten)->Arg(1)->Arg(4);

// Ein Baum mit 100 000 Elementen, acht Kinder je Knoten; der Wert der Wurzel fließt zu allen.
void BM_GeerbteAenderung(benchmark::State& state) {
  Element::KlassenTyp().StelleInitialisiert();
  std::vector<Ref<Element>> alle = {Neu<Element>()};
  alle.reserve(kBaumElemente);
  for (std::size_t eltern = 0; alle.size() < kBaumElemente; ++eltern)
    for (int k = 0; k < kVerzweigung && alle.size() < kBaumElemente; ++k) {
      auto kind = Neu<Element>();
      alle[eltern]->Kinder.push_back(kind);
      kind->SetzeVererbungsEltern(alle[eltern].get());
      alle.push_back(std::move(kind));
    }
  double w = 0;
  for (auto _ : state)
    alle.front()->SetValue(Element::Erbend, w += 1);
  state.counters["Elemente/s"] =
      benchmark::Counter(double(kBaumElemente) * double(state.iterations()), benchmark::Counter::kIsRate);
  if (alle.back()->GetValue(Element::Erbend) != w)
    state.SkipWithError("der Wert kam nicht unten an");
}
BENCHMARK(BM_GeerbteAenderung)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmor::ui

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    for (const char* n : {"BM_GetValue/1", "BM_GetValue/8", "BM_GetValue/32", "BM_GetValueFremd/8"})
      s.Verhaeltnis(n, "BM_Feld");
  });
}

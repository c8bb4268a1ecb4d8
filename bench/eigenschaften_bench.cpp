// Eigenschaftssystem, je für Eigenschaften vom Typ double, Thickness (vier double) und DateTime
// (Ticks mit Art): GetValue auf Objekten mit 1, 8 und 32 Speichern neben dem Lesen eines
// gewöhnlichen Felds (der Vergleich), SetValue mit und ohne Änderung und mit Abonnenten, GetValue
// aus einem fremden Thread, und eine geerbte Änderung durch einen Baum von 100 000 Elementen.
// Danach die Verhältnisse zum Feld und die von Thickness und DateTime zu double.

#include <benchmark/benchmark.h>

#include "bench/Zeitsammler.h"

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "ui/core/Eigenschaftstypen.h"

namespace velmor::ui {
namespace {

using DateTime = base::DateTime;

// Measures reading, writing and inheriting property values for three value types through the same
// templates, with a plain field as the yardstick. Element registers one set of properties per
// type, and Satz holds the resulting pointers for the benchmarks. MitSpeichern prepares an object
// whose property i has the value i, and several benchmarks rely on that. The inheritance benchmark
// builds its own tree instead and checks at the end that the value reached the last element. main
// then forms the ratios from the names that the template registrations produce.
constexpr int kEigenschaften = 32;
constexpr int kBaumElemente = 100000;
constexpr int kVerzweigung = 8;

// Declared without a general body: a further value type needs its own specialisation, otherwise
// linking fails.
template <class T>
T Wert(double i);
template <>
double Wert<double>(double i) {
  return i;
}
template <>
Thickness Wert<Thickness>(double i) {
  return Thickness{i, i, i, i};
}
template <>
DateTime Wert<DateTime>(double i) {
  // Eine Sekunde je Schritt, mit Art: die Gleichheit liest nur die Ticks.
  return DateTime(static_cast<std::int64_t>(i) * 10'000'000, base::DateTimeKind::Utc);
}

// Die Eigenschaften eines Werttyps am Element.
template <class T>
struct Satz {
  // Null until Registriere has run for this type, so an Element must be created or its type
  // initialised before these pointers are read.
  static inline const VelmorProperty<T>* Zahlen[kEigenschaften];
  static inline const VelmorProperty<T>* Erbend;
};

class Element : public VelmorObject {
  VELMOR_TYP()
 public:
  double Feld = 1;  // der Vergleich: ein gewöhnliches Feld

  // Owns the children. The two overrides below expose them by count and index, which is how a walk
  // down the inheritance tree can reach them.
  std::vector<Ref<Element>> Kinder;
  std::int32_t VererbungsKinderAnzahl() const override { return static_cast<std::int32_t>(Kinder.size()); }
  VelmorObject* VererbungsKind(std::int32_t index) override {
    // The index isn't checked; it has to stay below VererbungsKinderAnzahl.
    return Kinder[static_cast<std::size_t>(index)].get();
  }

  template <class T>
  static void Registriere() {
    // All three value types register on the same owner, so the type name goes in front of the
    // index to keep the property names apart.
    const std::string name(Wertart<T>::Name);
    for (int i = 0; i < kEigenschaften; ++i)
      Satz<T>::Zahlen[i] = VelmorProperty<>::Register<Element, T>(name + std::to_string(i));
    // Kept apart from the numbered properties, which don't inherit, so that only this one carries
    // the cost of passing values down.
    Satz<T>::Erbend =
        VelmorProperty<>::Register<Element, T>(name + "Erbend", PropertyMetadata<T>{.Inherits = true});
  }
  static void Einrichten() {
    Registriere<double>();
    Registriere<Thickness>();
    Registriere<DateTime>();
  }
};

const Typ& Element::KlassenTyp() {
  // A local static is built once, even if several threads arrive together. Einrichten is handed
  // over as a function here, not called.
  static const Typ typ("Element", &VelmorObject::KlassenTyp(), &Element::Einrichten);
  return typ;
}

// anzahl must not exceed kEigenschaften, the length of Zahlen.
template <class T>
Ref<Element> MitSpeichern(int anzahl) {
  auto e = Neu<Element>();
  for (int i = 0; i < anzahl; ++i)
    e->SetValue(Satz<T>::Zahlen[i], Wert<T>(i));
  return e;
}

void BM_Feld(benchmark::State& state) {
  auto e = Neu<Element>();
  for (auto _ : state) {
    // Handing out the pointer makes the compiler assume the object may have changed, so the field
    // is really read in each iteration instead of once before the loop.
    benchmark::DoNotOptimize(e.get());
    benchmark::DoNotOptimize(e->Feld);
  }
}
BENCHMARK(BM_Feld);

template <class T>
void BM_GetValue(benchmark::State& state) {
  const int anzahl = static_cast<int>(state.range(0));
  auto e = MitSpeichern<T>(anzahl);
  // The middle of the set properties: index 0 for 1, 4 for 8 and 16 for 32. It is always one that
  // MitSpeichern has set.
  const auto* gesucht = Satz<T>::Zahlen[anzahl / 2];
  for (auto _ : state) {
    benchmark::DoNotOptimize(e.get());
    benchmark::DoNotOptimize(e->GetValue(gesucht));
  }
}
BENCHMARK_TEMPLATE(BM_GetValue, double)->Arg(1)->Arg(8)->Arg(32);
BENCHMARK_TEMPLATE(BM_GetValue, Thickness)->Arg(1)->Arg(8)->Arg(32);
BENCHMARK_TEMPLATE(BM_GetValue, DateTime)->Arg(1)->Arg(8)->Arg(32);

template <class T>
void BM_GetValueOhneSpeicher(benchmark::State& state) {
  // Eight other properties are set, but Erbend is not, and the object has no inheritance parent,
  // so this measures a read that finds no value of its own.
  auto e = MitSpeichern<T>(8);
  for (auto _ : state)
    benchmark::DoNotOptimize(e->GetValue(Satz<T>::Erbend));
}
BENCHMARK_TEMPLATE(BM_GetValueOhneSpeicher, double);
BENCHMARK_TEMPLATE(BM_GetValueOhneSpeicher, Thickness);
BENCHMARK_TEMPLATE(BM_GetValueOhneSpeicher, DateTime);

// Der Leser auf einem fremden Thread nimmt die Sperre des Objekts.
template <class T>
void BM_GetValueFremd(benchmark::State& state) {
  Ref<Element> e;
  // The creating thread has already ended when the loop starts, so the reader is a foreign thread
  // but never competes for the lock. join also makes e visible here.
  std::thread([&] { e = MitSpeichern<T>(static_cast<int>(state.range(0))); }).join();
  const auto* gesucht = Satz<T>::Zahlen[state.range(0) / 2];
  for (auto _ : state)
    benchmark::DoNotOptimize(e->GetValue(gesucht));
}
BENCHMARK_TEMPLATE(BM_GetValueFremd, double)->Arg(8);
BENCHMARK_TEMPLATE(BM_GetValueFremd, Thickness)->Arg(8);
BENCHMARK_TEMPLATE(BM_GetValueFremd, DateTime)->Arg(8);

template <class T>
void BM_SetValueMitAenderung(benchmark::State& state) {
  auto e = MitSpeichern<T>(8);
  // Counts up before each call, so 1, 2, 3 and so on are written over the initial 3 and no call
  // repeats the value before it.
  double w = 0;
  for (auto _ : state)
    e->SetValue(Satz<T>::Zahlen[3], Wert<T>(w += 1));
}
BENCHMARK_TEMPLATE(BM_SetValueMitAenderung, double);
BENCHMARK_TEMPLATE(BM_SetValueMitAenderung, Thickness);
BENCHMARK_TEMPLATE(BM_SetValueMitAenderung, DateTime);

template <class T>
void BM_SetValueOhneAenderung(benchmark::State& state) {
  auto e = MitSpeichern<T>(8);
  // Equals what MitSpeichern stored in property 3, so even the first call changes nothing. Built
  // outside the loop to leave its construction out of the time.
  const T drei = Wert<T>(3);
  for (auto _ : state)
    e->SetValue(Satz<T>::Zahlen[3], drei);
}
BENCHMARK_TEMPLATE(BM_SetValueOhneAenderung, double);
BENCHMARK_TEMPLATE(BM_SetValueOhneAenderung, Thickness);
BENCHMARK_TEMPLATE(BM_SetValueOhneAenderung, DateTime);

template <class T>
void BM_SetValueMitAbonnenten(benchmark::State& state) {
  auto e = MitSpeichern<T>(8);
  long summe = 0;
  // Holds the subscriptions for the whole loop. Declared after e and summe, it is destroyed before
  // them, so no callback outlives the counter it refers to.
  std::vector<std::unique_ptr<IVerwerfbar>> griffe;
  for (int i = 0; i < state.range(0); ++i)
    griffe.push_back(e->Abonniere(Satz<T>::Zahlen[3], [&summe] { ++summe; }));
  double w = 0;
  for (auto _ : state)
    e->SetValue(Satz<T>::Zahlen[3], Wert<T>(w += 1));
  benchmark::DoNotOptimize(summe);
}
BENCHMARK_TEMPLATE(BM_SetValueMitAbonnenten, double)->Arg(1)->Arg(4);
BENCHMARK_TEMPLATE(BM_SetValueMitAbonnenten, Thickness)->Arg(1)->Arg(4);
BENCHMARK_TEMPLATE(BM_SetValueMitAbonnenten, DateTime)->Arg(1)->Arg(4);

// Ein Baum mit 100 000 Elementen, acht Kinder je Knoten; der Wert der Wurzel fließt zu allen.
template <class T>
void BM_GeerbteAenderung(benchmark::State& state) {
  Element::KlassenTyp().StelleInitialisiert();
  std::vector<Ref<Element>> alle = {Neu<Element>()};
  alle.reserve(kBaumElemente);
  // Fills the tree level by level while alle grows: node n gets the children 8n+1 to 8n+8. The
  // inner check stops at exactly 100000, so node 12499 gets only 7, and the last element lies six
  // levels below the root.
  for (std::size_t eltern = 0; alle.size() < kBaumElemente; ++eltern)
    for (int k = 0; k < kVerzweigung && alle.size() < kBaumElemente; ++k) {
      auto kind = Neu<Element>();
      // The link is set in both directions: the parent lists the child, and the child knows its
      // parent. alle holds a further reference to each element for direct access.
      alle[eltern]->Kinder.push_back(kind);
      kind->SetzeVererbungsEltern(alle[eltern].get());
      alle.push_back(std::move(kind));
    }
  double w = 0;
  for (auto _ : state)
    alle.front()->SetValue(Satz<T>::Erbend, Wert<T>(w += 1));
  state.counters["Elemente/s"] =
      benchmark::Counter(double(kBaumElemente) * double(state.iterations()), benchmark::Counter::kIsRate);
  // Looks at the last element, on the deepest level, after the timed loop. Without this check, a
  // change that never got down would pass as a very fast result.
  if (!Wertart<T>::Gleich(alle.back()->GetValue(Satz<T>::Erbend), Wert<T>(w)))
    state.SkipWithError("der Wert kam nicht unten an");
}
BENCHMARK_TEMPLATE(BM_GeerbteAenderung, double)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_GeerbteAenderung, Thickness)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_GeerbteAenderung, DateTime)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmor::ui

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    for (const char* typ : {"double", "Thickness", "DateTime"}) {
      // BENCHMARK_TEMPLATE puts the type in angle brackets and the argument after a slash, as in
      // "BM_GetValue<double>/8", and the lookup needs just this spelling.
      const std::string t = std::string("<") + typ + ">";
      for (const char* n : {"/1", "/8", "/32"})
        s.Verhaeltnis("BM_GetValue" + t + n, "BM_Feld");
      s.Verhaeltnis("BM_GetValueFremd" + t + "/8", "BM_Feld");
    }
    for (const char* n : {"BM_GetValue<#>/8", "BM_GetValueOhneSpeicher<#>", "BM_GetValueFremd<#>/8",
                          "BM_SetValueMitAenderung<#>", "BM_SetValueOhneAenderung<#>",
                          "BM_SetValueMitAbonnenten<#>/4", "BM_GeerbteAenderung<#>"}) {
      const std::string muster(n);
      // Puts the type in place of the '#': "BM_GetValue<#>/8" becomes "BM_GetValue<Thickness>/8".
      // Each pattern needs a '#', otherwise replace throws because the position is out of range.
      const auto fuer = [&](const char* typ) {
        std::string s = muster;
        return s.replace(s.find('#'), 1, typ);
      };
      for (const char* typ : {"Thickness", "DateTime"})
        s.Verhaeltnis(fuer(typ), fuer("double"));
    }
  });
}

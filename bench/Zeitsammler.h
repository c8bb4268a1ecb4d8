#pragma once

// Hält die Zeit jedes Benchmarks fest (mit Wiederholungen den Median), damit ein Programm nach dem
// Lauf die Verhältnisse zu seinen Vergleichen drucken kann.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace velmor::bench {

class Zeitsammler : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& laeufe) override {
    ConsoleReporter::ReportRuns(laeufe);
    for (const Run& lauf : laeufe) {
      double zeit;
      if (lauf.run_type == Run::RT_Iteration && lauf.iterations > 0)
        zeit = lauf.real_accumulated_time / static_cast<double>(lauf.iterations);
      else if (lauf.run_type == Run::RT_Aggregate && lauf.aggregate_name == "median")
        // In Sekunden wie die Läufe ohne Wiederholung: die angepasste Zeit steht in der Einheit
        // des Benchmarks.
        zeit = lauf.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(lauf.time_unit);
      else
        continue;
      // Unter dem Funktionsnamen und unter dem vollen Namen mit Argumenten.
      zeiten_[lauf.run_name.function_name] = zeit;
      std::string voll = lauf.run_name.function_name;
      if (!lauf.run_name.args.empty())
        voll += "/" + lauf.run_name.args;
      for (const auto* teil : {&lauf.run_name.min_time, &lauf.run_name.iterations, &lauf.run_name.repetitions,
                               &lauf.run_name.time_type, &lauf.run_name.threads})
        if (!teil->empty())
          voll += "/" + *teil;
      zeiten_[voll] = zeit;
    }
  }

  // Druckt "a / b: Verhältnis", wenn beide gemessen wurden.
  void Verhaeltnis(const std::string& a, const std::string& b) const {
    const auto x = zeiten_.find(a), y = zeiten_.find(b);
    if (x != zeiten_.end() && y != zeiten_.end() && y->second > 0)
      std::printf("%s / %s: %.2f\n", a.c_str(), b.c_str(), x->second / y->second);
  }

 private:
  std::map<std::string, double> zeiten_;
};

// Läuft alle Benchmarks und ruft danach `danach` mit dem Sammler, etwa für die Verhältnisse.
inline int LaufeUndVergleiche(int argc, char** argv, const std::function<void(const Zeitsammler&)>& danach) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  Zeitsammler sammler;
  benchmark::RunSpecifiedBenchmarks(&sammler);
  danach(sammler);
  benchmark::Shutdown();
  return 0;
}

}  // namespace velmor::bench

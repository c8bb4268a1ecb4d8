// Durchsatz der Content-Length-Rahmung über ein echtes Rohr, neben einer nackten read/write-Schleife
// über dieselben Bytes im selben Lauf. Ein zweiter Thread bedient jeweils das andere Ende.
//
// Lesen:     Nackt      read(2) in einen 64-KiB-Puffer, die Bytes werden nur gezählt
//            Strom      Datenstrom::Lies ohne Rahmung (zeigt, was der Strom selbst kostet)
//            Leser      NachrichtenLeser über dem Datenstrom, eine Nachricht je Iteration
// Schreiben: Nackt      write(2) von Kopf und Inhalt
//            Schreiber  NachrichtenSchreiber über dem Datenstrom
// Lies/Nachricht zählt die Lesevorgänge je Nachricht. Am Ende steht je Größe das Verhältnis der
// Zeiten Rahmung/nackt (1,00 = gleich schnell), nach der Uhr und nach der Rechenzeit des messenden
// Threads.

#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "base/Dateideskriptor.h"
#include "base/Datenstrom.h"
#include "protocols/NachrichtenLeser.h"
#include "protocols/NachrichtenSchreiber.h"

namespace {

using velmor::base::Dateideskriptor;
using velmor::base::Datenstrom;
using velmor::protocols::LeseArt;
using velmor::protocols::NachrichtenLeser;
using velmor::protocols::NachrichtenSchreiber;

constexpr std::size_t kNackterBlock = 65536;
constexpr std::int64_t kGroessen[] = {1024, 64 * 1024, 4 * 1024 * 1024};

struct Rohr {
  Dateideskriptor lesen, schreiben;
};

Rohr NeuesRohr() {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0)
    throw std::system_error(errno, std::generic_category(), "pipe2");
  return {Dateideskriptor(fds[0]), Dateideskriptor(fds[1])};
}

void SchreibeAlles(int fd, const char* daten, std::size_t n) {
  while (n > 0) {
    const ssize_t k = ::write(fd, daten, n);
    if (k < 0) {
      if (errno == EINTR)
        continue;
      return;  // der Leser ist weg; der Benchmark meldet das selbst
    }
    daten += k;
    n -= static_cast<std::size_t>(k);
  }
}

// Beide Threads laufen auf demselben Kern: dann wechseln sie sich in festen Portionen (ein volles
// Rohr) ab, und die Zeiten streuen um wenige Prozent statt um ein Drittel, wie wenn der Planer die
// Threads über einen belebten Rechner verteilt. VELMOR_BENCH_FREI=1 lässt sie frei laufen.
int gBindeKern = -1;

void BindeAnKern() {
  if (gBindeKern < 0)
    return;
  cpu_set_t menge;
  CPU_ZERO(&menge);
  CPU_SET(gBindeKern, &menge);
  ::pthread_setaffinity_np(::pthread_self(), sizeof menge, &menge);
}

std::string Gerahmt(std::int64_t groesse) {
  std::string inhalt(static_cast<std::size_t>(groesse), 'x');
  return "Content-Length: " + std::to_string(groesse) + "\r\n\r\n" + inhalt;
}

// Zählt die Lesevorgänge, damit der Bericht zeigt, in wie vielen Stücken eine Nachricht ankam.
class ZaehlStrom : public velmor::base::IBytestrom {
 public:
  explicit ZaehlStrom(velmor::base::IBytestrom& innen) : innen_(innen) {}
  std::size_t Lies(std::span<std::byte> ziel) override {
    ++lesevorgaenge;
    return innen_.Lies(ziel);
  }
  void Schreibe(std::span<const std::byte> daten) override { innen_.Schreibe(daten); }
  void Leere() override { innen_.Leere(); }
  void Schliesse() override { innen_.Schliesse(); }
  std::int64_t lesevorgaenge = 0;

 private:
  velmor::base::IBytestrom& innen_;
};

void ZaehleLesevorgaenge(benchmark::State& state, std::int64_t lesevorgaenge) {
  state.counters["Lies/Nachricht"] =
      benchmark::Counter(static_cast<double>(lesevorgaenge), benchmark::Counter::kAvgIterations);
}

// Schreibt die Nachricht so oft ins Rohr, wie der Benchmark Iterationen hat, und schließt dann.
std::thread Einspeiser(Dateideskriptor schreiben, const std::string& nachricht, std::int64_t anzahl) {
  return std::thread([fd = std::move(schreiben), &nachricht, anzahl]() mutable {
    BindeAnKern();
    for (std::int64_t i = 0; i < anzahl; ++i)
      SchreibeAlles(fd.Fd(), nachricht.data(), nachricht.size());
    fd.Schliesse();
  });
}

// Liest das Rohr bis zum Ende leer.
std::thread Abfluss(Dateideskriptor lesen) {
  return std::thread([fd = std::move(lesen)] {
    BindeAnKern();
    std::vector<char> puffer(kNackterBlock);
    for (;;) {
      const ssize_t k = ::read(fd.Fd(), puffer.data(), puffer.size());
      if (k == 0 || (k < 0 && errno != EINTR))
        return;
    }
  });
}

void LesenNackt(benchmark::State& state, std::int64_t groesse) {
  const std::string nachricht = Gerahmt(groesse);
  Rohr rohr = NeuesRohr();
  std::thread einspeiser = Einspeiser(std::move(rohr.schreiben), nachricht, state.max_iterations);
  std::vector<char> puffer(kNackterBlock);
  std::size_t vorrat = 0;  // schon gelesene Bytes der nächsten Nachricht
  std::int64_t lesevorgaenge = 0;
  for (auto _ : state) {
    while (vorrat < nachricht.size()) {
      ++lesevorgaenge;
      const ssize_t k = ::read(rohr.lesen.Fd(), puffer.data(), puffer.size());
      if (k <= 0) {
        state.SkipWithError("Rohr zu früh zu Ende");
        break;
      }
      benchmark::DoNotOptimize(puffer.data());
      vorrat += static_cast<std::size_t>(k);
    }
    vorrat -= nachricht.size();
  }
  einspeiser.join();
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(nachricht.size()));
  ZaehleLesevorgaenge(state, lesevorgaenge);
}

void LesenStrom(benchmark::State& state, std::int64_t groesse) {
  const std::string nachricht = Gerahmt(groesse);
  Rohr rohr = NeuesRohr();
  std::thread einspeiser = Einspeiser(std::move(rohr.schreiben), nachricht, state.max_iterations);
  Datenstrom datenstrom(std::move(rohr.lesen), "Rohr");
  ZaehlStrom strom(datenstrom);
  std::vector<std::byte> puffer(kNackterBlock);
  std::size_t vorrat = 0;
  for (auto _ : state) {
    while (vorrat < nachricht.size()) {
      const std::size_t k = strom.Lies(puffer);
      if (k == 0) {
        state.SkipWithError("Rohr zu früh zu Ende");
        break;
      }
      benchmark::DoNotOptimize(puffer.data());
      vorrat += k;
    }
    vorrat -= nachricht.size();
  }
  einspeiser.join();
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(nachricht.size()));
  ZaehleLesevorgaenge(state, strom.lesevorgaenge);
}

void LesenLeser(benchmark::State& state, std::int64_t groesse) {
  const std::string nachricht = Gerahmt(groesse);
  Rohr rohr = NeuesRohr();
  std::thread einspeiser = Einspeiser(std::move(rohr.schreiben), nachricht, state.max_iterations);
  Datenstrom datenstrom(std::move(rohr.lesen), "Rohr");
  ZaehlStrom strom(datenstrom);
  NachrichtenLeser leser(strom);
  for (auto _ : state) {
    auto ergebnis = leser.Lies();
    if (ergebnis.Art != LeseArt::Nachricht || std::ssize(*ergebnis.Inhalt) != groesse) {
      state.SkipWithError("keine vollständige Nachricht");
      break;
    }
    benchmark::DoNotOptimize(ergebnis.Inhalt->data());
  }
  strom.Schliesse();  // nach einem Fehler wartet der Einspeiser sonst auf einen Leser
  einspeiser.join();
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(nachricht.size()));
  ZaehleLesevorgaenge(state, strom.lesevorgaenge);
}

void SchreibenNackt(benchmark::State& state, std::int64_t groesse) {
  const std::string inhalt(static_cast<std::size_t>(groesse), 'x');
  const std::string kopf = "Content-Length: " + std::to_string(groesse) + "\r\n\r\n";
  Rohr rohr = NeuesRohr();
  std::thread abfluss = Abfluss(std::move(rohr.lesen));
  for (auto _ : state) {
    SchreibeAlles(rohr.schreiben.Fd(), kopf.data(), kopf.size());
    SchreibeAlles(rohr.schreiben.Fd(), inhalt.data(), inhalt.size());
  }
  rohr.schreiben.Schliesse();
  abfluss.join();
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kopf.size() + inhalt.size()));
}

void SchreibenSchreiber(benchmark::State& state, std::int64_t groesse) {
  const std::vector<std::byte> inhalt(static_cast<std::size_t>(groesse), std::byte{'x'});
  const std::size_t kopf = ("Content-Length: " + std::to_string(groesse) + "\r\n\r\n").size();
  Rohr rohr = NeuesRohr();
  std::thread abfluss = Abfluss(std::move(rohr.lesen));
  {
    Datenstrom strom(std::move(rohr.schreiben), "Rohr");
    NachrichtenSchreiber schreiber(strom);
    for (auto _ : state) {
      schreiber.Schreibe(inhalt);
      if (schreiber.Getrennt()) {
        state.SkipWithError("Schreiber getrennt");
        break;
      }
    }
  }
  abfluss.join();
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kopf + inhalt.size()));
}

// Merkt sich Durchsatz und Rechenzeit jedes Laufs für die Verhältnisse am Ende; mit
// Wiederholungen zählt der Median. Die Rechenzeit ist die des messenden Threads allein, ohne die
// Gegenseite im anderen Thread: sie zeigt, was Leser und Schreiber selbst kosten.
class Berichter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& laeufe) override {
    ConsoleReporter::ReportRuns(laeufe);
    for (const Run& lauf : laeufe) {
      const auto zaehler = lauf.counters.find("bytes_per_second");
      if (lauf.error_occurred || zaehler == lauf.counters.end())
        continue;
      const Messung m{zaehler->second.value, lauf.GetAdjustedCPUTime()};
      const std::string& name = lauf.run_name.function_name;
      if (lauf.run_type == Run::RT_Aggregate && lauf.aggregate_name == "median")
        median_[name] = m;
      else if (lauf.run_type == Run::RT_Iteration)
        einzeln_[name] = m;
    }
  }

  void DruckeVerhaeltnisse() const {
    std::printf(
        "\nVerhältnis Rahmung/nackt, Zeit je Nachricht (Ziel Lesen: höchstens 1,50); MB = 10^6 Bytes\n");
    std::printf("  %-26s %8s  %6s %6s  %9s %9s\n", "", "Inhalt", "Uhr", "CPU", "MB/s", "nackt");
    for (const std::int64_t g : kGroessen) {
      const std::string s = std::to_string(g);
      const auto zeile = [&](const char* was, const std::string& gerahmt, const std::string& nackt) {
        const Messung* a = Finde(gerahmt);
        const Messung* b = Finde(nackt);
        if (a && b && a->bytes_je_s > 0 && b->cpu > 0)
          std::printf("  %-26s %8s  %6.2f %6.2f  %9.0f %9.0f\n", was, s.c_str(),
                      b->bytes_je_s / a->bytes_je_s, a->cpu / b->cpu, a->bytes_je_s / 1e6,
                      b->bytes_je_s / 1e6);
      };
      zeile("Lesen Leser/nackt", "Lesen/Leser/" + s, "Lesen/Nackt/" + s);
      zeile("Lesen Strom/nackt", "Lesen/Strom/" + s, "Lesen/Nackt/" + s);
      zeile("Lesen Leser/Strom", "Lesen/Leser/" + s, "Lesen/Strom/" + s);
      zeile("Schreiben Schreiber/nackt", "Schreiben/Schreiber/" + s, "Schreiben/Nackt/" + s);
    }
  }

 private:
  struct Messung {
    double bytes_je_s = 0;
    double cpu = 0;  // je Iteration, in der Zeiteinheit des Laufs
  };

  const Messung* Finde(const std::string& name) const {
    if (const auto m = median_.find(name); m != median_.end())
      return &m->second;
    const auto e = einzeln_.find(name);
    return e != einzeln_.end() ? &e->second : nullptr;
  }

  std::map<std::string, Messung> median_, einzeln_;
};

}  // namespace

int main(int argc, char** argv) {
  if (const char* frei = std::getenv("VELMOR_BENCH_FREI"); !frei || std::string_view(frei) != "1") {
    gBindeKern = ::sched_getcpu();
    BindeAnKern();
  }
  for (const std::int64_t g : kGroessen) {
    const std::string s = std::to_string(g);
    benchmark::RegisterBenchmark(("Lesen/Nackt/" + s).c_str(), LesenNackt, g)->UseRealTime();
    benchmark::RegisterBenchmark(("Lesen/Strom/" + s).c_str(), LesenStrom, g)->UseRealTime();
    benchmark::RegisterBenchmark(("Lesen/Leser/" + s).c_str(), LesenLeser, g)->UseRealTime();
    benchmark::RegisterBenchmark(("Schreiben/Nackt/" + s).c_str(), SchreibenNackt, g)->UseRealTime();
    benchmark::RegisterBenchmark(("Schreiben/Schreiber/" + s).c_str(), SchreibenSchreiber, g)->UseRealTime();
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  Berichter berichter;
  benchmark::RunSpecifiedBenchmarks(&berichter);
  berichter.DruckeVerhaeltnisse();
  benchmark::Shutdown();
  return 0;
}

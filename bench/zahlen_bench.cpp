// Formatieren ("G") und Lesen einer Million Gleitkommazahlen in der invarianten und der deutschen
// Kultur, neben blossem std::to_chars und std::from_chars im selben Lauf. Zwei Sätze: Zufallszahlen
// aus allen Bitmustern (Argument 0) und die Zahlen der Testfälle von cmath aus Pythons Testsuite
// (Paket libpython3.11-testsuite), wiederholt bis zur Million (Argument 1). Ziel: höchstens das
// 1,5-Fache der blossen Umwandlung. Nach den Verhältnissen der Mediane folgen gepaarte: unser Lauf
// und der blosse abwechselnd, der Median der Verhältnisse je Runde.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/Kultur.h"
#include "base/Zufallsfolge.h"
#include "bench/Zeitsammler.h"

namespace {

using namespace velmor;

constexpr std::size_t kAnzahl = 1'000'000;
constexpr const char* kDatei = "/usr/lib/python3.11/test/cmath_testcases.txt";

std::vector<double> Zufallszahlen() {
  base::Zufallsfolge folge(0x5a61686c);
  std::vector<double> z;
  z.reserve(kAnzahl);
  while (z.size() < kAnzahl) {
    const double w = std::bit_cast<double>(folge.Naechste());
    if (std::isfinite(w))
      z.push_back(w);
  }
  return z;
}

// Jedes Wort der Datei, das ganz als Zahl lesbar ist (ohne inf und nan).
std::vector<double> Dateizahlen() {
  std::ifstream ein(kDatei);
  if (!ein)
    throw std::runtime_error(std::string(kDatei) + " fehlt (Paket libpython3.11-testsuite)");
  std::vector<double> gelesen;
  std::string wort;
  while (ein >> wort) {
    double w;
    const auto r = std::from_chars(wort.data(), wort.data() + wort.size(), w);
    if (r.ec == std::errc() && r.ptr == wort.data() + wort.size() && std::isfinite(w))
      gelesen.push_back(w);
  }
  if (gelesen.empty())
    throw std::runtime_error(std::string(kDatei) + " enthält keine Zahlen");
  std::vector<double> z;
  z.reserve(kAnzahl);
  while (z.size() < kAnzahl)
    z.push_back(gelesen[z.size() % gelesen.size()]);
  return z;
}

const std::vector<double>& Zahlen(std::int64_t satz) {
  static const std::vector<double> zufall = Zufallszahlen();
  static const std::vector<double> datei = Dateizahlen();
  return satz == 0 ? zufall : datei;
}

const base::Kultur& Deutsch() {
  return *base::Kultur::Suche("de-DE");
}

// Die Texte einer Kultur hintereinander, mit ihren Grenzen.
struct Texte {
  std::string alles;
  std::vector<std::size_t> grenzen;
};

const Texte& TexteVon(std::int64_t satz, int art) {  // art 0 invariant, 1 deutsch, 2 to_chars
  static std::map<std::pair<std::int64_t, int>, Texte> vorrat;
  Texte& t = vorrat[{satz, art}];
  if (!t.grenzen.empty())
    return t;
  char puffer[base::Kultur::kMaxZahltext];
  t.grenzen.push_back(0);
  for (double w : Zahlen(satz)) {
    int n;
    if (art == 2)
      n = static_cast<int>(std::to_chars(puffer, puffer + sizeof puffer, w).ptr - puffer);
    else
      n = (art == 0 ? base::Kultur::Invariant() : Deutsch()).Formatiere(w, base::Zahlformat{}, puffer);
    t.alles.append(puffer, static_cast<std::size_t>(n));
    t.grenzen.push_back(t.alles.size());
  }
  return t;
}

// Ein Durchgang über alle Zahlen eines Satzes.
void FormatiereAlle(std::int64_t satz, const base::Kultur& kultur) {
  char puffer[base::Kultur::kMaxZahltext];
  for (double w : Zahlen(satz))
    benchmark::DoNotOptimize(kultur.Formatiere(w, base::Zahlformat{}, puffer));
}
void ToCharsAlle(std::int64_t satz) {
  char puffer[base::Kultur::kMaxZahltext];
  for (double w : Zahlen(satz))
    benchmark::DoNotOptimize(std::to_chars(puffer, puffer + sizeof puffer, w).ptr);
}
// Wie from_chars mit einem Ziel für den Wert.
void LiesAlle(std::int64_t satz, const base::Kultur& kultur, int art) {
  const Texte& t = TexteVon(satz, art);
  const std::string_view alles = t.alles;
  for (std::size_t i = 0; i + 1 < t.grenzen.size(); ++i) {
    double w;
    benchmark::DoNotOptimize(kultur.LiesZahl(alles.substr(t.grenzen[i], t.grenzen[i + 1] - t.grenzen[i]),
                                             base::Zahlstil::Gleitkomma, w));
    benchmark::DoNotOptimize(w);
  }
}
void FromCharsAlle(std::int64_t satz) {
  const Texte& t = TexteVon(satz, 2);
  const char* p = t.alles.data();
  for (std::size_t i = 0; i + 1 < t.grenzen.size(); ++i) {
    double w;
    benchmark::DoNotOptimize(std::from_chars(p + t.grenzen[i], p + t.grenzen[i + 1], w).ptr);
    benchmark::DoNotOptimize(w);
  }
}

void FormatiereInvariant(benchmark::State& state) {
  for (auto _ : state)
    FormatiereAlle(state.range(0), base::Kultur::Invariant());
}
void FormatiereDeutsch(benchmark::State& state) {
  for (auto _ : state)
    FormatiereAlle(state.range(0), Deutsch());
}
void ToChars(benchmark::State& state) {
  for (auto _ : state)
    ToCharsAlle(state.range(0));
}
void LiesInvariant(benchmark::State& state) {
  for (auto _ : state)
    LiesAlle(state.range(0), base::Kultur::Invariant(), 0);
}
void LiesDeutsch(benchmark::State& state) {
  for (auto _ : state)
    LiesAlle(state.range(0), Deutsch(), 1);
}
void FromChars(benchmark::State& state) {
  for (auto _ : state)
    FromCharsAlle(state.range(0));
}

BENCHMARK(FormatiereInvariant)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(FormatiereDeutsch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ToChars)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(LiesInvariant)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(LiesDeutsch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(FromChars)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Unser Durchgang und der blosse abwechselnd, in jeder Runde das Verhältnis, davon der Median: das
// hält Schwankungen der Last auf einer geteilten Maschine besser aus als zwei getrennte Mediane.
double GepaartesVerhaeltnis(const std::function<void()>& unser, const std::function<void()>& bloss,
                            int runden) {
  const auto zeit = [](const std::function<void()>& f) {
    const auto anfang = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - anfang).count();
  };
  unser();
  bloss();
  std::vector<double> verhaeltnisse;
  for (int r = 0; r < runden; ++r) {
    double a, b;
    if (r % 2 == 0) {
      a = zeit(unser);
      b = zeit(bloss);
    } else {
      b = zeit(bloss);
      a = zeit(unser);
    }
    verhaeltnisse.push_back(a / b);
  }
  std::nth_element(verhaeltnisse.begin(), verhaeltnisse.begin() + runden / 2, verhaeltnisse.end());
  return verhaeltnisse[static_cast<std::size_t>(runden / 2)];
}

void Gepaart(int runden) {
  for (const std::int64_t satz : {0, 1}) {
    const std::string s = "/" + std::to_string(satz);
    const auto zeige = [&](const char* name, const char* bloss, const std::function<void()>& unser,
                           const std::function<void()>& vergleich) {
      std::printf("%s%s / %s%s gepaart (Median aus %d): %.2f\n", name, s.c_str(), bloss, s.c_str(), runden,
                  GepaartesVerhaeltnis(unser, vergleich, runden));
    };
    const auto toChars = [=] { ToCharsAlle(satz); };
    const auto fromChars = [=] { FromCharsAlle(satz); };
    zeige(
        "FormatiereInvariant", "ToChars", [=] { FormatiereAlle(satz, base::Kultur::Invariant()); }, toChars);
    zeige(
        "FormatiereDeutsch", "ToChars", [=] { FormatiereAlle(satz, Deutsch()); }, toChars);
    zeige(
        "LiesInvariant", "FromChars", [=] { LiesAlle(satz, base::Kultur::Invariant(), 0); }, fromChars);
    zeige(
        "LiesDeutsch", "FromChars", [=] { LiesAlle(satz, Deutsch(), 1); }, fromChars);
  }
}

}  // namespace

// --gepaart=N (vor den Argumenten von Google Benchmark): nach den Benchmarks N gepaarte Runden
// je Vergleich; 0 lässt sie aus.
int main(int argc, char** argv) {
  int runden = 21;
  if (argc > 1 && std::string_view(argv[1]).starts_with("--gepaart=")) {
    runden = std::atoi(argv[1] + 10);
    argv[1] = argv[0];
    --argc;
    ++argv;
  }
  return velmor::bench::LaufeUndVergleiche(argc, argv, [&](const velmor::bench::Zeitsammler& s) {
    for (const char* satz : {"/0", "/1"}) {
      s.Verhaeltnis(std::string("FormatiereInvariant") + satz, std::string("ToChars") + satz);
      s.Verhaeltnis(std::string("FormatiereDeutsch") + satz, std::string("ToChars") + satz);
      s.Verhaeltnis(std::string("LiesInvariant") + satz, std::string("FromChars") + satz);
      s.Verhaeltnis(std::string("LiesDeutsch") + satz, std::string("FromChars") + satz);
    }
    if (runden > 0)
      Gepaart(runden);
  });
}

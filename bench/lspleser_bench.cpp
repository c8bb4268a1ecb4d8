// Stellen und Positionen in einem Text von 10 MB mit nicht-ASCII-Zeilen, in beiden Richtungen und
// für beide Textformen, verglichen mit der bloßen Umwandlung desselben Texts nach UTF-16 (so viel
// kostet es, die Einheiten überhaupt zu kennen). Dazu das Lesen einer Antwort mit 500000
// semantischen Tokens, verglichen mit einem nackten Gang über dieselben Zahlen. Am Ende stehen die
// Verhältnisse der Zeiten.

#include <benchmark/benchmark.h>

#include "bench/Zeitsammler.h"

#include <cstdio>
#include <map>
#include <string>

#include "base/JsonLeser.h"
#include "base/Utf.h"
#include "protocols/LspLeser.h"
#include "protocols/LspPositionen.h"
#include "protocols/Sprachfunktionen.h"

namespace {

using namespace velmor;
using protocols::LspLeser;
using protocols::LspPositionen;

// Built once on first use and then shared, so both text forms and all benchmarks see the same
// bytes. The three lines mix two- to four-byte UTF-8 sequences, one surrogate pair, and both LF
// and CRLF endings.
const std::string& Text() {
  static const std::string text = [] {
    std::string t;
    const std::string zeilen[] = {"  int größe = berechne(äußeres, \"\xF0\x9F\x98\x80\");  // Grüße\n",
                                  "  return wert * 2;\r\n", "  // Καλημέρα κόσμε — こんにちは\n"};
    // The size is tested before a whole line is appended, so the text ends just past 10 MiB with a
    // complete line and no character is cut.
    for (std::size_t i = 0; t.size() < 10 * 1024 * 1024; ++i)
      t += zeilen[i % 3];
    return t;
  }();
  return text;
}

const std::u16string& Text16() {
  static const std::u16string text = base::Utf8ZuUtf16(Text());
  return text;
}

void StelleZuPosition(benchmark::State& state) {
  // The index counts UTF-16 units even though the text passed below is UTF-8. Five units before
  // the end falls inside the last line, since the shortest line has 20 units, and almost the whole
  // text lies before it.
  const std::int64_t stelle = static_cast<std::int64_t>(Text16().size()) - 5;
  for (auto _ : state)
    benchmark::DoNotOptimize(LspPositionen::Position(Text(), stelle));
}
BENCHMARK(StelleZuPosition)->Unit(benchmark::kMillisecond);

void PositionZuStelle(benchmark::State& state) {
  // The target comes from the opposite direction and is computed before the loop, so only the way
  // back is timed.
  const auto ziel = LspPositionen::Position(Text(), static_cast<std::int64_t>(Text16().size()) - 5);
  for (auto _ : state)
    benchmark::DoNotOptimize(LspPositionen::Index(Text(), ziel));
}
BENCHMARK(PositionZuStelle)->Unit(benchmark::kMillisecond);

void StelleZuPositionUtf16(benchmark::State& state) {
  const std::int64_t stelle = static_cast<std::int64_t>(Text16().size()) - 5;
  for (auto _ : state)
    benchmark::DoNotOptimize(LspPositionen::Position(Text16(), stelle));
}
BENCHMARK(StelleZuPositionUtf16)->Unit(benchmark::kMillisecond);

void PositionZuStelleUtf16(benchmark::State& state) {
  const auto ziel = LspPositionen::Position(Text16(), static_cast<std::int64_t>(Text16().size()) - 5);
  for (auto _ : state)
    benchmark::DoNotOptimize(LspPositionen::Index(Text16(), ziel));
}
BENCHMARK(PositionZuStelleUtf16)->Unit(benchmark::kMillisecond);

void NurUtf16Umwandlung(benchmark::State& state) {
  // Converts afresh in each pass; going through Text16() would only time access to a cached
  // string.
  for (auto _ : state)
    benchmark::DoNotOptimize(base::Utf8ZuUtf16(Text()));
}
BENCHMARK(NurUtf16Umwandlung)->Unit(benchmark::kMillisecond);

const base::JsonWert& Farbantwort() {
  static const base::JsonWert wert = [] {
    std::string json = R"({"resultId":"7","data":[)";
    for (std::size_t i = 0; i < protocols::kFarbtokenMax; ++i) {
      if (i > 0)
        json += ',';
      // Five numbers per token, in LSP order: line delta, start delta, length, type, modifiers.
      // Token 41 becomes 2,1,8,18,1; the added 1 keeps a length from being zero.
      json += std::to_string(i % 3) + "," + std::to_string(i % 40) + "," + std::to_string(1 + i % 17) + "," +
              std::to_string(i % 23) + "," + std::to_string(i % 5);
    }
    json += "]}";
    return base::JsonLeser().Lies(json);
  }();
  return wert;
}

void FarbenLesen(benchmark::State& state) {
  const base::JsonWert& wert = Farbantwort();
  // The limit equals the number of tokens generated, so the answer fills it exactly.
  for (auto _ : state)
    benchmark::DoNotOptimize(LspLeser::Farben(&wert, protocols::kFarbtokenMax));
}
BENCHMARK(FarbenLesen)->Unit(benchmark::kMillisecond);

void FarbenNackt(benchmark::State& state) {
  const base::JsonWert& wert = Farbantwort();
  for (auto _ : state) {
    std::int64_t summe = 0;
    // Visits the same five numbers per token but builds no tokens; Farbantwort() always writes the
    // "data" key that is dereferenced here.
    for (const auto& z : wert.Finde("data")->Elemente())
      summe += z.AlsInt64().value_or(0);
    benchmark::DoNotOptimize(summe);
  }
}
BENCHMARK(FarbenNackt)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    // These strings must match the registered function names, so renaming a benchmark means
    // changing them too.
    for (const char* name :
         {"StelleZuPosition", "PositionZuStelle", "StelleZuPositionUtf16", "PositionZuStelleUtf16"})
      s.Verhaeltnis(name, "NurUtf16Umwandlung");
    s.Verhaeltnis("FarbenLesen", "FarbenNackt");
  });
}

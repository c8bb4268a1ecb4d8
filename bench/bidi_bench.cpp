// Ebenen und sichtbare Reihenfolge neben FriBidi im selben Lauf, auf zufällig gemischten Texten aus
// Latein, Arabisch, Hebräisch, Devanagari, CJK, Ziffern, Satzzeichen, Klammern und Isolaten: 20000
// kurze Texte von 3 bis 40 Zeichen (die Grösse von Beschriftungen) und ein Absatz von 100000 Zeichen.
// FriBidi bekommt seine Felder vorab angelegt, rechnet also ohne Anlegen je Text.

#include <benchmark/benchmark.h>

#include <fribidi/fribidi.h>
#include "bench/Zeitsammler.h"

#include <cstdio>
#include <vector>

#include "base/Zufallsfolge.h"
#include "text/BidiAlgorithm.h"

namespace {

using Text = std::vector<std::int32_t>;

// Ein Wort einer zufälligen Schrift oder ein Zeichen dazwischen.
void HaengeAn(velmor::base::Zufallsfolge& z, Text& t) {
  static const char32_t* const woerter[] = {U"Hallo",
                                            U"world",
                                            U"Datei",
                                            U"\u0645\u0631\u062D\u0628\u0627",
                                            U"\u0627\u0644\u0639\u0631\u0628\u064A\u0629",
                                            U"\u05E9\u05DC\u05D5\u05DD",
                                            U"\u05D0\u05D1\u05D2",
                                            U"\u0928\u092E\u0938\u094D\u0924\u0947",
                                            U"\u6587\u4EF6",
                                            U"123",
                                            U"4.5%",
                                            U"\u0661\u0662\u0663",
                                            U"(",
                                            U")",
                                            U"[",
                                            U"]",
                                            U" ",
                                            U" ",
                                            U", ",
                                            U"! ",
                                            U"-",
                                            U"\u2067",
                                            U"\u2069",
                                            U"\u200F",
                                            U"\u064B"};
  const auto n = sizeof woerter / sizeof *woerter;
  for (const char32_t* c = woerter[z.Naechste() % n]; *c; ++c)
    t.push_back(static_cast<std::int32_t>(*c));
}

const std::vector<Text>& Kurze() {
  static const std::vector<Text> texte = [] {
    velmor::base::Zufallsfolge z(7102);
    std::vector<Text> v(20000);
    for (auto& t : v) {
      const std::size_t laenge = 3 + z.Naechste() % 38;
      while (t.size() < laenge)
        HaengeAn(z, t);
      t.resize(laenge);
    }
    return v;
  }();
  return texte;
}

const std::vector<Text>& Lang() {
  static const std::vector<Text> texte = [] {
    velmor::base::Zufallsfolge z(100000);
    Text t;
    while (t.size() < 100000)
      HaengeAn(z, t);
    t.resize(100000);
    return std::vector<Text>{t};
  }();
  return texte;
}

void Velmor(benchmark::State& state, const std::vector<Text>& (*texte)()) {
  std::int64_t zeichen = 0;
  for (auto _ : state)
    for (const Text& t : texte()) {
      benchmark::DoNotOptimize(velmor::text::BidiAlgorithm::Resolve(t, -1));
      zeichen += static_cast<std::int64_t>(t.size());
    }
  state.SetItemsProcessed(zeichen);
}

void FriBidi(benchmark::State& state, const std::vector<Text>& (*texte)()) {
  std::size_t laengster = 0;
  for (const Text& t : texte())
    laengster = std::max(laengster, t.size());
  std::vector<FriBidiCharType> typen(laengster);
  std::vector<FriBidiBracketType> klammern(laengster);
  std::vector<FriBidiLevel> ebenen(laengster);
  std::vector<FriBidiStrIndex> abbildung(laengster);
  std::int64_t zeichen = 0;
  for (auto _ : state)
    for (const Text& t : texte()) {
      const auto* text = reinterpret_cast<const FriBidiChar*>(t.data());
      const auto n = static_cast<FriBidiStrIndex>(t.size());
      fribidi_get_bidi_types(text, n, typen.data());
      fribidi_get_bracket_types(text, n, typen.data(), klammern.data());
      FriBidiParType richtung = FRIBIDI_PAR_ON;
      benchmark::DoNotOptimize(
          fribidi_get_par_embedding_levels_ex(typen.data(), klammern.data(), n, &richtung, ebenen.data()));
      for (FriBidiStrIndex i = 0; i < n; ++i)
        abbildung[i] = i;
      benchmark::DoNotOptimize(
          fribidi_reorder_line(0, typen.data(), n, 0, richtung, ebenen.data(), nullptr, abbildung.data()));
      zeichen += n;
    }
  state.SetItemsProcessed(zeichen);
}

}  // namespace

BENCHMARK_CAPTURE(Velmor, Kurz, Kurze)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FriBidi, Kurz, Kurze)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Velmor, Lang, Lang)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FriBidi, Lang, Lang)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    s.Verhaeltnis("Velmor/Kurz", "FriBidi/Kurz");
    s.Verhaeltnis("Velmor/Lang", "FriBidi/Lang");
  });
}

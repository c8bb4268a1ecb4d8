// Pfaddaten und CSS der SVG-Dokumente auf echten Daten: die Pfaddaten jedes path-Elements der
// Symbole von Adwaita und Papirus, gelesen von SvgPathParser und von SVG++ (absolute
// Koordinaten, Kurzformen aufgelöst), und die Kaskade der Papirus-Stilblöcke über ihren Bäumen,
// je Element berichtet. Ziel: Pfaddaten mindestens so schnell wie SVG++.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/Zeitsammler.h"
#include "documents/CssParser.h"
#include "documents/SvgPathParser.h"
#include "documents/tests/Testbaum.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#include <svgpp/svgpp.hpp>
#pragma GCC diagnostic pop

namespace {

using namespace velmor::documents;

// Loads the icon files once into memory and lets four benchmarks work on that shared, constant
// data. The constructor collects path strings from every file, and for files with a style block
// also a tree, its elements and the parsed sheet. Two benchmarks parse the same path strings with
// different parsers, one resolves the cascade for each element against the sheet of its own file,
// and one parses the style texts again. File reading and tree building stay outside the timed
// loops, because each benchmark fetches the data before its loop starts.
struct Daten {
  std::vector<std::string> pfade;
  std::size_t bytes = 0;
  struct Blatt {
    std::unique_ptr<testbaum::Knoten> baum;
    // Raw pointers into baum, valid as long as it lives. Moving a Blatt moves only the owning
    // pointer and leaves the nodes in place, so they survive the push into blaetter.
    std::vector<const testbaum::Knoten*> elemente;
    std::shared_ptr<const CssStylesheet> stil;
  };
  std::vector<Blatt> blaetter;
  std::size_t elemente = 0;

  Daten() {
    for (const auto& datei : testbaum::SvgDateien({testbaum::kAdwaita, testbaum::kPapirus})) {
      const std::string inhalt = testbaum::LiesDatei(datei);
      testbaum::SammleAttribut(inhalt, "path", "d", pfade);
      // A text search that spares building a tree for files without styles. It comes after the
      // path collection, so those files still count for the path benchmarks.
      if (inhalt.find("<style") == std::string::npos)
        continue;
      Blatt b;
      b.baum = testbaum::LiesXml(inhalt);
      if (!b.baum)
        continue;
      b.baum->Sammle(b.elemente);
      std::string stil;
      // Several style elements in one file are joined in element order into a single sheet, since
      // later rules win over earlier ones of equal weight.
      for (const auto* k : b.elemente)
        if (k->name == "style")
          stil += k->text;
      b.stil = CssParser::Parse(stil);
      elemente += b.elemente.size();
      blaetter.push_back(std::move(b));
    }
    for (const auto& p : pfade)
      bytes += p.size();
  }
};

const Daten& Alle() {
  static const Daten daten;
  return daten;
}

void PfaddatenVelmor(benchmark::State& state) {
  const auto& d = Alle();
  // Lives outside the loop and is handed to each Parse, so its memory can be reused from path to
  // path.
  std::vector<SvgPathSegment> segmente;
  for (auto _ : state) {
    std::size_t n = 0;
    for (const auto& p : d.pfade) {
      SvgPathParser::Parse(p, 1000000, segmente);
      n += segmente.size();
    }
    benchmark::DoNotOptimize(n);
  }
  state.SetBytesProcessed(std::int64_t(state.iterations() * d.bytes));
}
BENCHMARK(PfaddatenVelmor)->Unit(benchmark::kMillisecond);

// Receives the callbacks of SVG++ and only counts them, whereas the other side fills a vector of
// segments; keep that in mind when reading the ratio. path_exit marks the end of the data and is
// no segment, so it adds nothing.
struct Zaehler {
  std::size_t n = 0;
  using abs = svgpp::tag::coordinate::absolute;
  void path_move_to(double, double, abs) { ++n; }
  void path_line_to(double, double, abs) { ++n; }
  void path_cubic_bezier_to(double, double, double, double, double, double, abs) { ++n; }
  void path_quadratic_bezier_to(double, double, double, double, abs) { ++n; }
  void path_elliptical_arc_to(double, double, double, bool, bool, double, double, abs) { ++n; }
  void path_close_subpath() { ++n; }
  void path_exit() {}
};

void PfaddatenSvgpp(benchmark::State& state) {
  const auto& d = Alle();
  for (auto _ : state) {
    Zaehler z;
    for (const auto& p : d.pfade) {
      // A path that throws keeps the segments counted so far, and the run goes on with the next
      // path.
      try {
        svgpp::value_parser<svgpp::tag::type::path_data, svgpp::number_type<double>>::parse(
            svgpp::tag::attribute::d(), z, p, svgpp::tag::source::attribute());
      } catch (const std::exception&) {
      }
    }
    benchmark::DoNotOptimize(z.n);
  }
  state.SetBytesProcessed(std::int64_t(state.iterations() * d.bytes));
}
BENCHMARK(PfaddatenSvgpp)->Unit(benchmark::kMillisecond);

void KaskadePapirus(benchmark::State& state) {
  const auto& d = Alle();
  for (auto _ : state) {
    std::size_t n = 0;
    for (const auto& b : d.blaetter)
      for (const auto* e : b.elemente)
        n += b.stil->CascadeFor(e).Normal.size();
    benchmark::DoNotOptimize(n);
  }
  // Rate and inversion together give seconds per element: 10000 elements in 20 ms per iteration
  // would be 500000 per second, inverted 2 µs.
  state.counters["je_Element"] = benchmark::Counter(
      double(d.elemente), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["Elemente"] = double(d.elemente);
}
BENCHMARK(KaskadePapirus)->Unit(benchmark::kMillisecond);

void StilblaetterPapirus(benchmark::State& state) {
  const auto& d = Alle();
  // A Blatt keeps only the parsed sheet, so the texts are put together again here, before timing
  // starts.
  std::vector<std::string> texte;
  for (const auto& b : d.blaetter) {
    std::string stil;
    for (const auto* k : b.elemente)
      if (k->name == "style")
        stil += k->text;
    texte.push_back(std::move(stil));
  }
  for (auto _ : state)
    for (const auto& t : texte)
      benchmark::DoNotOptimize(CssParser::Parse(t));
  state.counters["Blaetter"] = double(texte.size());
}
BENCHMARK(StilblaetterPapirus)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    s.Verhaeltnis("PfaddatenVelmor", "PfaddatenSvgpp");
  });
}

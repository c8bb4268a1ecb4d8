// Die Zeilenmodelle des Datengitters auf echten Daten: die Paketliste von dpkg-query (Name und
// installierte Grösse), wiederholt bis zu einer Million Zeilen. Die sortierte Sicht über der
// Listenquelle (jede Zeile einmal gelesen, die Werte der Sortierstufe einmal vorab, sonst jeder
// Vergleich über Zellbindung und Sortierlauf) neben std::stable_sort derselben Schlüssel, einmal
// vorab gelesen, mit demselben Vergleich; dazu
// IstAusgewaehlt für eine Million Zeilen gegen 10 000 Bereiche und das Formatieren von Zahlen in
// einen Puffer (gezählte Zuteilungen). Ziele: die Sicht höchstens das 1,5-Fache des blossen
// Sortierens, eine Abfrage unter 0,1 µs.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Kultur.h"
#include "base/Sortierfolge.h"
#include "bench/Zeitsammler.h"
#include "bench/Zuteilungen.h"
#include "ui/controls/datagrid/Bereichsauswahl.h"
#include "ui/controls/datagrid/Listenquelle.h"
#include "ui/controls/datagrid/Sortierlauf.h"
#include "ui/controls/datagrid/SortierteQuelle.h"
#include "ui/controls/datagrid/Zellbindung.h"
#include "ui/core/ObservableCollection.h"

namespace {

using namespace velmor;
using namespace velmor::ui;

// Row indices are cast to std::int32_t in several places, which a million fits easily.
constexpr std::size_t kZeilen = 1'000'000;

class Paketzeile : public VelmorObject {
 public:
  Paketzeile(std::string name, std::int64_t groesse) : Name(std::move(name)), Groesse(groesse) {}
  std::string Name;
  std::int64_t Groesse;
};

// Test data shared read-only by all benchmarks: the row objects for direct access, the same rows
// as a list for the views, and one binding per sort key.
struct Daten {
  std::vector<ObjektRef> zeilen;
  Ref<ObservableCollection> liste;
  std::shared_ptr<Zellbindung<Paketzeile, std::string>> name;
  std::shared_ptr<Zellbindung<Paketzeile, std::int64_t>> groesse;
};

// Loaded once, on the first call. The benchmarks call it before their timed loops, so neither
// dpkg-query nor building the rows is measured, and all of them work on the same objects.
const Daten& Pakete() {
  static const Daten d = [] {
    FILE* ein = ::popen("dpkg-query -W -f='${Package}\\t${Installed-Size}\\n'", "r");
    if (!ein)
      throw std::runtime_error("dpkg-query lässt sich nicht starten");
    std::vector<std::pair<std::string, std::int64_t>> gelesen;
    char zeile[1024];
    while (std::fgets(zeile, sizeof zeile, ein)) {
      std::string z(zeile);
      const auto tab = z.find('\t');
      // A line without a tab is skipped. From "bash<tab>7000" come the name "bash" and the size
      // 7000; an empty size becomes 0 through atoll.
      if (tab == std::string::npos)
        continue;
      gelesen.emplace_back(z.substr(0, tab), std::atoll(z.c_str() + tab + 1));
    }
    ::pclose(ein);
    if (gelesen.empty())
      throw std::runtime_error("dpkg-query nennt keine Pakete");
    Daten d;
    d.zeilen.reserve(kZeilen);
    // The current size doubles as the running index. Repeating the list produces many equal keys:
    // 2,000 packages would make each name occur 500 times, so the sorts have to deal with ties
    // throughout.
    while (d.zeilen.size() < kZeilen) {
      const auto& [name, groesse] = gelesen[d.zeilen.size() % gelesen.size()];
      d.zeilen.push_back(Neu<Paketzeile>(name, groesse));
    }
    d.liste = Neu<ObservableCollection>(d.zeilen);
    // The getter returns the string by value, so every read through this path copies the name. In
    // SichtMitVergleich that happens within the comparisons.
    std::shared_ptr<const IBindingPath<Paketzeile, std::string>> n =
        BindingPath::Stufe<Paketzeile, std::string>("Name", [](Paketzeile& p) { return p.Name; });
    std::shared_ptr<const IBindingPath<Paketzeile, std::int64_t>> g =
        BindingPath::Stufe<Paketzeile, std::int64_t>("Groesse", [](Paketzeile& p) { return p.Groesse; });
    d.name = Zellbindung<>::Aus(n, false);
    d.groesse = Zellbindung<>::Aus(g, false);
    return d;
  }();
  return d;
}

// 0 selects the name, anything else the size. The cast gives both branches the common base type,
// without which the conditional expression would not compile.
const Zellbindung<>& Spalte(std::int64_t art) {
  return art == 0 ? static_cast<const Zellbindung<>&>(*Pakete().name) : *Pakete().groesse;
}

// Die Sicht, wie das Gitter sie über eine Sortierstufe baut: die Werte einmal je Zeile gelesen.
void Sicht(benchmark::State& state) {
  const Daten& d = Pakete();
  std::shared_ptr<const Zellbindung<>> spalte;
  if (state.range(0) == 0)
    spalte = d.name;
  else
    spalte = d.groesse;
  // Created outside the loop, so only building and sorting the view is timed.
  auto basis = Listenquelle::Erzeuge(d.liste);
  for (auto _ : state) {
    // A new view per pass, so that no finished order is reused.
    auto sicht = SortierteQuelle::AusStufen(basis, {{spalte, ListSortDirection::Ascending}}, {}, nullptr);
    if (!sicht->Folge())
      state.SkipWithError("Sortieren abgebrochen");
    benchmark::DoNotOptimize(sicht->Folge()->data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kZeilen));
}

// Dieselbe Sicht über einen freien Vergleich, der in jedem Vergleich durch Bindung und Pfad liest.
void SichtMitVergleich(benchmark::State& state) {
  const Daten& d = Pakete();
  const Zellbindung<>& spalte = Spalte(state.range(0));
  auto basis = Listenquelle::Erzeuge(d.liste);
  for (auto _ : state) {
    // The comparison captures this pointer by reference. sicht is declared after it and so
    // destroyed first, which keeps the reference valid for as long as the view exists.
    auto lauf = std::make_shared<Sortierlauf>();
    auto sicht = SortierteQuelle::Erzeuge(
        basis, [&](const ObjektRef& a, const ObjektRef& b) { return lauf->Vergleiche(&spalte, a, b); }, {},
        lauf);
    if (!sicht->Folge())
      state.SkipWithError("Sortieren abgebrochen");
    benchmark::DoNotOptimize(sicht->Folge()->data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kZeilen));
}

// Reads the keys inside the timed loop, since the view also has to read its values anew on each
// pass. Each key carries its row index, so the result is an order of rows, as with Folge.
void BlossesSortieren(benchmark::State& state) {
  const Daten& d = Pakete();
  // Fetched once before timing; the names are compared by the rules of the current culture, not
  // byte by byte.
  const auto& folge = base::Sortierfolge::Fuer(base::Kultur::Aktuell());
  for (auto _ : state) {
    if (state.range(0) == 0) {
      std::vector<std::pair<std::string, std::int32_t>> schluessel;
      schluessel.reserve(kZeilen);
      for (std::size_t i = 0; i < kZeilen; ++i)
        schluessel.emplace_back(static_cast<const Paketzeile&>(*d.zeilen[i]).Name,
                                static_cast<std::int32_t>(i));
      // Only the key is compared, never the index. Rows with equal names keep their original order
      // because the sort is stable.
      std::stable_sort(schluessel.begin(), schluessel.end(),
                       [&](const auto& a, const auto& b) { return folge.Vergleiche(a.first, b.first) < 0; });
      benchmark::DoNotOptimize(schluessel.data());
    } else {
      std::vector<std::pair<std::int64_t, std::int32_t>> schluessel;
      schluessel.reserve(kZeilen);
      for (std::size_t i = 0; i < kZeilen; ++i)
        schluessel.emplace_back(static_cast<const Paketzeile&>(*d.zeilen[i]).Groesse,
                                static_cast<std::int32_t>(i));
      std::stable_sort(schluessel.begin(), schluessel.end(),
                       [](const auto& a, const auto& b) { return a.first < b.first; });
      benchmark::DoNotOptimize(schluessel.data());
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kZeilen));
}

void IstAusgewaehlt(benchmark::State& state) {
  Bereichsauswahl a([] { return static_cast<std::int32_t>(kZeilen); }, Bereichsauswahl::kMaxBereiche);
  a.SetModus(SelectionMode::Extended);
  // One range starts every 100 rows: 0 to 37, 100 to 137, and finally 999,900 to 999,937, still
  // below the row count. The gaps keep neighbouring ranges from touching; the count check below
  // would notice any that had merged.
  for (std::int32_t i = 0; i < 10'000; ++i)
    a.Fuege(i * 100, i * 100 + 37);
  if (a.Bereiche().Count() != 10'000)
    state.SkipWithError("nicht 10 000 Bereiche");
  // Adds up over all passes and serves only to keep the queries from being optimised away.
  std::int64_t gewaehlt = 0;
  for (auto _ : state) {
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(kZeilen); ++i)
      gewaehlt += a.IstAusgewaehlt(i);
    benchmark::DoNotOptimize(gewaehlt);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kZeilen));
}

// Jede Grösse der Paketliste in einen Puffer von 32 Einheiten, wie die Spalten sie zeigen.
void FormatiereZahlen(benchmark::State& state) {
  const Daten& d = Pakete();
  // A fixed culture keeps the grouping of digits independent of the machine's settings.
  const auto& kultur = *base::Kultur::Suche("de-CH");
  char16_t puffer[32];
  std::int64_t einheiten = 0;
  // Taken after the data and the culture have been loaded, so their allocations do not count.
  const auto vorher = bench::gZuteilungen.load();
  for (auto _ : state) {
    for (std::size_t i = 0; i < 100'000; ++i)
      einheiten += d.groesse->Formatiere(d.zeilen[i], puffer, 32, "N0", kultur);
    benchmark::DoNotOptimize(einheiten);
  }
  // The total over all passes, not a value per number formatted.
  state.counters["Zuteilungen"] = static_cast<double>(bench::gZuteilungen.load() - vorher);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 100'000);
}

// Argument 0 sorts by name, 1 by size. The fixed count of three passes becomes part of the
// benchmark's name.
BENCHMARK(Sicht)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SichtMitVergleich)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BlossesSortieren)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(IstAusgewaehlt)->Unit(benchmark::kMillisecond);
BENCHMARK(FormatiereZahlen)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    // The names include argument and iteration count, so a change to Arg or Iterations in the
    // registrations has to be repeated here.
    s.Verhaeltnis("Sicht/0/iterations:3", "BlossesSortieren/0/iterations:3");
    s.Verhaeltnis("Sicht/1/iterations:3", "BlossesSortieren/1/iterations:3");
    s.Verhaeltnis("SichtMitVergleich/0/iterations:3", "BlossesSortieren/0/iterations:3");
    s.Verhaeltnis("SichtMitVergleich/1/iterations:3", "BlossesSortieren/1/iterations:3");
  });
}

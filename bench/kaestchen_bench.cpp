// Das Ankreuzen der Wurzel eines Baums von gut einer Million Knoten (die Pfade der Dateilisten der
// installierten Pakete, die dpkg-query -L liest, viermal unter einer Wurzel): Plan, Weitergabe an
// alle Nachkommen, Neuberechnung der Vorfahren und Schreiben über die Baumdaten, neben einem
// rekursiven Lauf, der dieselben Zustände schreibt. Ziel: höchstens das Dreifache des Laufs.
// Auf einem Kern: taskset -c N build/release/bench/kaestchen_bench.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ui/controls/treeview/TreeView.h"
#include "ui/core/ObservableCollection.h"

namespace velmor::ui {
namespace {

constexpr int kKopien = 4;

class Eintrag final : public VelmorObject {
 public:
  static const Typ& KlassenTyp() {
    static const Typ typ("Eintrag", &VelmorObject::KlassenTyp());
    return typ;
  }
  const Typ& TypVon() const noexcept override { return KlassenTyp(); }
  explicit Eintrag(std::string name) : Name(std::move(name)) {}
  std::string ToString() const override { return Name; }

  std::string Name;
  Ref<ObservableCollection> Kinder;
  Eintrag* Elter = nullptr;
  std::optional<bool> Haken = false;
};

std::vector<std::string> Pfade() {
  std::vector<std::string> v;
  std::error_code f;
  for (const auto& e : std::filesystem::directory_iterator("/var/lib/dpkg/info", f)) {
    if (e.path().extension() != ".list")
      continue;
    std::ifstream in(e.path());
    for (std::string zeile; std::getline(in, zeile);)
      if (zeile.size() > 1 && zeile[0] == '/')
        v.push_back(zeile);
  }
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
  return v;
}

struct Bestand {
  Ref<Eintrag> wurzel = Neu<Eintrag>("alle");
  std::int64_t knoten = 1;

  Bestand() {
    const std::vector<std::string> pfade = Pfade();
    std::map<Eintrag*, std::vector<ObjektRef>> kinder;
    for (int kopie = 0; kopie < kKopien; ++kopie) {
      auto paket = Neu<Eintrag>("paket" + std::to_string(kopie));
      paket->Elter = wurzel.get();
      kinder[wurzel.get()].push_back(paket);
      ++knoten;
      std::map<std::string, Eintrag*> ordner{{"", paket.get()}};
      for (const std::string& pfad : pfade) {
        const auto schnitt = pfad.rfind('/');
        auto it = ordner.find(pfad.substr(0, schnitt));
        if (it == ordner.end())
          continue;
        auto e = Neu<Eintrag>(pfad.substr(schnitt + 1));
        e->Elter = it->second;
        kinder[it->second].push_back(e);
        ordner.emplace(pfad, e.get());
        ++knoten;
      }
    }
    for (auto& [e, liste] : kinder)
      e->Kinder = Neu<ObservableCollection>(std::move(liste));
  }
};

Bestand& Daten() {
  static Bestand b;
  return b;
}

Ref<TreeView> Ansicht() {
  auto b = std::make_shared<Baumdaten<Eintrag>>([](Eintrag& e) -> ListeRef { return e.Kinder; });
  b->ElternVon = [](Eintrag& e) -> std::shared_ptr<Eintrag> {
    return e.Elter ? std::static_pointer_cast<Eintrag>(e.Elter->shared_from_this()) : nullptr;
  };
  b->Haken = BindingPath::Stufe<Eintrag, std::optional<bool>>(
      "Haken", [](Eintrag& e) { return e.Haken; },
      [](Eintrag& e, const std::optional<bool>& w) { e.Haken = w; });
  auto t = Neu<TreeView>();
  t->SetBaum(b);
  t->SetItemsSource(Neu<ObservableCollection>(std::vector<ObjektRef>{Daten().wurzel}));
  return t;
}

void BM_WurzelAnkreuzen(benchmark::State& state) {
  auto t = Ansicht();
  std::int64_t geschrieben = 0;
  for (auto _ : state) {
    if (t->SchalteHaken(Daten().wurzel, false) != TreeView::kGeschrieben)
      state.SkipWithError("nicht geschrieben");
    ++geschrieben;
  }
  state.counters["Knoten"] = double(Daten().knoten);
  benchmark::DoNotOptimize(geschrieben);
}
BENCHMARK(BM_WurzelAnkreuzen)->Unit(benchmark::kMillisecond);

// Der Vergleich: derselbe Zustand rekursiv in jeden Knoten geschrieben.
void Schreibe(Eintrag& e, bool wert) {
  e.Haken = wert;
  if (!e.Kinder)
    return;
  for (const ObjektRef& k : e.Kinder->Elemente())
    Schreibe(static_cast<Eintrag&>(*k), wert);
}

void BM_RekursiverLauf(benchmark::State& state) {
  bool wert = !Daten().wurzel->Haken.value_or(false);
  for (auto _ : state) {
    Schreibe(*Daten().wurzel, wert);
    wert = !wert;
    benchmark::ClobberMemory();
  }
  state.counters["Knoten"] = double(Daten().knoten);
}
BENCHMARK(BM_RekursiverLauf)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmor::ui

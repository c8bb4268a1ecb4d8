// Der Barrierebaum eines Fensters mit einer Diagrammfläche über den installierten Paketen
// (dpkg-query): ein Knoten je Paket, eine Kante je Abhängigkeit zwischen zwei gezeigten Paketen.
// Gemessen wird der Neubau des Stands: einmal bei ruhendem Diagramm, einmal nachdem eine Kante ihre
// Beschriftung wechselte (das Verzeichnis der Fläche entsteht neu). Daneben dieselben Knoten ohne
// Kanten: Hilfetexte und Stellen aller Knoten sollen den Neubau nicht mit der Zahl der Kanten
// vervielfachen.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "ui/accessibility/Barrierebaum.h"
#include "ui/accessibility/peers/Steuerelementpeers.h"
#include "ui/controls/diagram/DiagramSurface.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {
namespace {

// The installed packages are read once into a graph of names and index pairs, which later
// benchmark runs share. Diagrammfenster turns the graph into nodes and, if wanted, edges, lays out
// the window and builds the accessibility tree a first time. BM_Neubau then marks the tree as
// changed in each round and lets it rebuild, so reading, layout and first build stay outside the
// measured loop.
constexpr std::size_t kKnoten = 2000;

struct Paketgraph {
  std::vector<std::string> Namen;
  // Pairs of positions in Namen: first the package that depends, then the one it depends on.
  std::vector<std::pair<std::size_t, std::size_t>> Kanten;
};

// Paketname und die Namen seiner Abhängigkeiten (ohne Versionen und Alternativen dahinter).
const Paketgraph& Pakete() {
  // A static local, so the process is started once however many benchmarks ask. If the
  // initialisation throws, the next call tries again.
  static const Paketgraph graph = [] {
    FILE* ein = ::popen("dpkg-query -W -f='${Package}\\t${Depends}\\n'", "r");
    if (!ein)
      throw std::runtime_error("dpkg-query lässt sich nicht starten");
    std::vector<std::pair<std::string, std::vector<std::string>>> zeilen;
    char zeile[16384];
    while (std::fgets(zeile, sizeof zeile, ein) && zeilen.size() < kKnoten) {
      std::string_view rest(zeile);
      const auto tab = rest.find('\t');
      if (tab == std::string_view::npos)
        continue;
      std::vector<std::string> abh;
      std::string_view liste = rest.substr(tab + 1);
      while (!liste.empty()) {
        const auto komma = liste.find(',');
        // Without another comma the length is npos, and substr then takes the whole rest.
        std::string_view teil = liste.substr(0, komma);
        while (!teil.empty() && teil.front() == ' ')
          teil.remove_prefix(1);
        // Cuts at the first character after the bare name: "libc6 (>= 2.34)" gives libc6,
        // "python3:any" gives python3, and of "a | b" only a remains. The line break ends the last
        // entry, so a package without dependencies yields an empty name, which is dropped.
        const auto ende = teil.find_first_of(" :|\n(");
        if (const auto name = teil.substr(0, ende); !name.empty())
          abh.emplace_back(name);
        // The last part removes everything explicitly, since npos + 1 would be 0 and the loop
        // would never end.
        liste.remove_prefix(komma == std::string_view::npos ? liste.size() : komma + 1);
      }
      zeilen.emplace_back(std::string(rest.substr(0, tab)), std::move(abh));
    }
    ::pclose(ein);
    if (zeilen.empty())
      throw std::runtime_error("dpkg-query nennt keine Pakete");
    Paketgraph g;
    std::unordered_map<std::string, std::size_t> stelle;
    for (const auto& z : zeilen) {
      // If a name occurs twice, emplace keeps the first position, and edges lead to that node.
      stelle.emplace(z.first, g.Namen.size());
      g.Namen.push_back(z.first);
    }
    // A second pass, because a dependency may stand later in the list than the package naming it.
    // Names outside the list get no edge.
    for (std::size_t i = 0; i < zeilen.size(); ++i)
      for (const auto& a : zeilen[i].second)
        if (const auto it = stelle.find(a); it != stelle.end())
          g.Kanten.emplace_back(i, it->second);
    return g;
  }();
  return graph;
}

struct Diagrammfenster {
  explicit Diagrammfenster(bool mitKanten) {
    Textanzeige::TrageEin();
    Steuerelementpeers::TrageEin();
    const Paketgraph& g = Pakete();
    flaeche = Neu<DiagramSurface>();
    flaeche->SetWidth(1200);
    flaeche->SetHeight(700);
    std::vector<Ref<DiagramNode>> knoten;
    for (std::size_t i = 0; i < g.Namen.size(); ++i) {
      auto k = Neu<DiagramNode>();
      k->AutomationDaten().SetName(g.Namen[i]);
      // 50 nodes to a row: node 123 lands in column 23 and row 2, at x 2760 and y 120.
      k->SetX(static_cast<double>(i % 50) * 120);
      k->SetY(static_cast<double>(i / 50) * 60);
      k->SetWidth(100);
      k->SetHeight(40);
      flaeche->Nodes().Add(k);
      knoten.push_back(std::move(k));
    }
    if (mitKanten)
      for (const auto& [von, nach] : g.Kanten) {
        auto e = Neu<DiagramEdge>();
        e->SetSource(knoten[von]);
        e->SetTarget(knoten[nach]);
        e->SetLabel("hängt ab");
        flaeche->Edges().Add(e);
      }
    auto stapel = Neu<StackPanel>();
    stapel->FuegeHinzu(flaeche);
    wurzel = Fensterwurzel::Erzeuge(stapel);
    LayoutManager::Aktualisiere(wurzel.get(), 1200, 700);
    baum = std::make_shared<Barrierebaum>(wurzel);
    baum->Aktiviere();
    baum->Aktualisiere();
  }
  ~Diagrammfenster() {
    // Deactivated first, then the queue is worked off while surface, window and tree still exist.
    baum->Deaktiviere();
    dispatcher->Abarbeiten(DispatcherPrioritaet::Hintergrund);
  }

  // Declared first, so it exists before the body creates controls and is released after them. A
  // dispatcher already current is reused.
  std::shared_ptr<Dispatcher> dispatcher =
      Dispatcher::Aktuell() ? Dispatcher::Aktuell() : Dispatcher::Erzeuge();
  Ref<DiagramSurface> flaeche;
  Ref<Fensterwurzel> wurzel;
  std::shared_ptr<Barrierebaum> baum;
};

// range(0): mit Kanten; range(1): vor jedem Neubau wechselt eine Kante ihre Beschriftung.
void BM_Neubau(benchmark::State& state) {
  Diagrammfenster f(state.range(0) != 0);
  // Without edges there is nothing to relabel, and the remainder below would divide by zero.
  const bool aendern = state.range(1) != 0 && f.flaeche->Edges().Count() > 0;
  std::size_t runde = 0;
  for (auto _ : state) {
    if (aendern)
      f.flaeche->Edges()[runde % f.flaeche->Edges().Count()]->SetLabel(runde % 2 ? "neu" : "hängt ab");
    ++runde;
    // Marked in each round, so that the quiet diagram also has a rebuild to measure.
    f.baum->MarkiereGeaendert();
    benchmark::DoNotOptimize(f.baum->Aktualisiere());
  }
  state.counters["Knoten"] = static_cast<double>(f.baum->Stand()->Knoten().size());
  state.counters["Kanten"] = static_cast<double>(f.flaeche->Edges().Count());
}
// The pair 0, 1 is left out: without edges no label changes, so it would repeat 0, 0.
BENCHMARK(BM_Neubau)->Args({0, 0})->Args({1, 0})->Args({1, 1})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmor::ui

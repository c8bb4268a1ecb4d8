// Der Barrierebaum eines Fensters mit einem Datengitter aus zehn Textspalten über den installierten
// Paketen (dpkg-query, im Kreis wiederholt): nach jedem Schritt des Bildlaufs (48 Einheiten über den
// Peer des Rollbereichs) neu angeordnet, dann gemessen: Neubau und Vergleich des Stands und die
// Antworten der Tabelle (Zeilen- und Spaltenzahl, ohne die Zeilen zu durchlaufen). Nur
// verwirklichte Zeilen und Zellen haben Peers: ein Gitter mit 1000000 Zeilen darf höchstens das
// 1,5-fache desselben mit 30 kosten.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/accessibility/Barrierebaum.h"
#include "ui/accessibility/peers/Steuerelementpeers.h"
#include "ui/controls/basic/ScrollBar.h"
#include "ui/controls/datagrid/DataGrid.h"
#include "ui/controls/datagrid/DataGridSpaltenarten.h"
#include "ui/controls/datagrid/Zellbindung.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/core/BindingPath.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/ObservableCollection.h"
#include "ui/core/Zeichenkette.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {
namespace {

constexpr int kFelder = 10;

class Paket final : public VelmorObject {
 public:
  static const Typ& KlassenTyp() {
    static const Typ typ("Benchpaket", &VelmorObject::KlassenTyp());
    return typ;
  }
  const Typ& TypVon() const noexcept override { return KlassenTyp(); }
  std::string Felder[kFelder];
};

// Name, Version, Grösse, Architektur, Abschnitt, Priorität, Status, Quelle, Betreuer, Heimat.
std::vector<Ref<Paket>> Pakete() {
  FILE* ein = ::popen(
      "dpkg-query -W -f='${Package}\\t${Version}\\t${Installed-Size}\\t${Architecture}\\t${Section}\\t"
      "${Priority}\\t${Status}\\t${source:Package}\\t${Maintainer}\\t${Homepage}\\n'",
      "r");
  if (!ein)
    throw std::runtime_error("dpkg-query lässt sich nicht starten");
  std::vector<Ref<Paket>> pakete;
  char zeile[4096];
  while (std::fgets(zeile, sizeof zeile, ein)) {
    auto p = Neu<Paket>();
    std::string_view rest(zeile);
    for (int i = 0; i < kFelder; ++i) {
      const auto tab = rest.find_first_of("\t\n");
      p->Felder[i] = std::string(rest.substr(0, tab));
      rest.remove_prefix(tab == std::string_view::npos ? rest.size() : tab + 1);
    }
    pakete.push_back(std::move(p));
  }
  ::pclose(ein);
  if (pakete.empty())
    throw std::runtime_error("dpkg-query nennt keine Pakete");
  return pakete;
}

struct Gitterfenster {
  explicit Gitterfenster(std::int64_t zeilen) {
    Textanzeige::TrageEin();
    Steuerelementpeers::TrageEin();
    ScrollBar::MeldeBildlaufleistenAn();
    static const std::vector<Ref<Paket>> pakete = Pakete();
    std::vector<ObjektRef> liste;
    liste.reserve(static_cast<std::size_t>(zeilen));
    for (std::int64_t i = 0; i < zeilen; ++i)
      liste.push_back(pakete[static_cast<std::size_t>(i) % pakete.size()]);
    gitter = Neu<DataGrid>();
    gitter->SetRowHeight(20);
    gitter->SetWidth(1200);
    // So hoch, dass auch das Gitter mit 30 Zeilen noch rollt: beide verwirklichen gleich viele.
    gitter->SetHeight(520);
    for (int f = 0; f < kFelder; ++f) {
      auto spalte = Neu<DataGridTextColumn>();
      spalte->SetHeader(Neu<Zeichenkette>("Feld " + std::to_string(f)));
      spalte->SetWidth(GridLength{110, GridUnitType::Pixel});
      spalte->SetBinding(Zellbindung<>::Aus(
          std::shared_ptr<const IBindingPath<Paket, std::string>>(
              BindingPath::Stufe<Paket, std::string>("Feld", [f](Paket& p) { return p.Felder[f]; })),
          false));
      gitter->Columns().Add(spalte);
    }
    gitter->SetItemsSource(Neu<ObservableCollection>(std::move(liste)));
    auto stapel = Neu<StackPanel>();
    stapel->FuegeHinzu(gitter);
    wurzel = Fensterwurzel::Erzeuge(stapel);
    Lege();
    baum = std::make_shared<Barrierebaum>(wurzel);
    baum->Aktiviere();
    baum->Aktualisiere();
    auto peer = UIElementAutomationPeer::CreatePeerForElement(gitter.get());
    bildlauf = std::dynamic_pointer_cast<IScrollProvider>(peer->GetPattern(PatternInterface::Scroll));
    tabelle = std::dynamic_pointer_cast<IGridProvider>(peer->GetPattern(PatternInterface::Grid));
  }
  ~Gitterfenster() {
    baum->Deaktiviere();
    dispatcher->Abarbeiten(DispatcherPrioritaet::Hintergrund);
  }
  void Lege() { LayoutManager::Aktualisiere(wurzel.get(), 1200, 700); }

  std::shared_ptr<Dispatcher> dispatcher =
      Dispatcher::Aktuell() ? Dispatcher::Aktuell() : Dispatcher::Erzeuge();
  Ref<DataGrid> gitter;
  Ref<Fensterwurzel> wurzel;
  std::shared_ptr<Barrierebaum> baum;
  std::shared_ptr<IScrollProvider> bildlauf;
  std::shared_ptr<IGridProvider> tabelle;
};

void BM_SchrittUndNeubau(benchmark::State& state) {
  Gitterfenster f(state.range(0));
  if (!f.bildlauf || !f.tabelle) {
    state.SkipWithError("Das Gitter hat keinen Bildlauf oder keine Tabelle.");
    return;
  }
  for (auto _ : state) {
    // Der Schritt und das Layout des Gitters zählen nicht: gemessen werden Neubau und Tabelle.
    state.PauseTiming();
    if (f.bildlauf->VerticallyScrollable()) {
      if (f.bildlauf->VerticalScrollPercent() >= 100)
        f.bildlauf->SetScrollPercent(-1, 0);
      else
        f.bildlauf->Scroll(ScrollAmount::None, ScrollAmount::StepForward);
    }
    f.Lege();
    state.ResumeTiming();
    f.baum->MarkiereGeaendert();
    benchmark::DoNotOptimize(f.baum->Aktualisiere());
    benchmark::DoNotOptimize(f.tabelle->RowCount() + f.tabelle->ColumnCount());
  }
  std::int32_t zeilen = 0;
  for (const auto& k : f.baum->Stand()->Knoten())
    zeilen += k.Rolle == AutomationRolle::Tabellenzeile;
  state.counters["Knoten"] = static_cast<double>(f.baum->Stand()->Knoten().size());
  state.counters["Zeilenknoten"] = zeilen;
}
BENCHMARK(BM_SchrittUndNeubau)->Arg(30)->Arg(1000000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmor::ui

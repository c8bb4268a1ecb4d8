// Die Baumansicht über den Dateilisten der installierten Pakete (die Listen, die dpkg-query -L
// liest), als Baum der Pfade viermal nebeneinander, so dass gut eine Million Knoten entstehen: ein
// Neuaufbau mit allem aufgeklappt neben dem rekursiven Lauf, der dieselben Zeilen sammelt; das
// Aufklappen eines Ordners mit 100000 Einträgen mitten in diesem Baum (der Schnitt, Ziel unter
// 50 ms); Seite ab als ganzes Bild in 1920 × 1080 mit Text in DejaVu Sans (Ziel unter 4 ms). Alles
// auf einem Kern: taskset -c N build/release/bench/baumansicht_bench.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/Zeitsammler.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/controls/text/tests/Schriften.h"
#include "ui/controls/treeview/TreeView.h"
#include "ui/core/ObservableCollection.h"
#include "ui/layout/Panel.h"

namespace velmor::ui {
namespace {

constexpr double kBreite = 1920, kSicht = 1080;
constexpr int kKopien = 4;
constexpr std::int32_t kGrosserOrdner = 100000;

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
  bool Offen = false;
};

// Die Pfade aller Dateilisten, sortiert und ohne Doppel.
const std::vector<std::string>& Pfade() {
  static const std::vector<std::string> pfade = [] {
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
  }();
  return pfade;
}

struct Bestand {
  Ref<ObservableCollection> wurzeln = Neu<ObservableCollection>();
  Ref<Eintrag> grosser;
  std::int64_t knoten = 0;

  Bestand() {
    std::vector<ObjektRef> w;
    for (int kopie = 0; kopie < kKopien; ++kopie) {
      auto wurzel = Neu<Eintrag>("paket" + std::to_string(kopie));
      std::map<std::string, Ref<Eintrag>> ordner{{"", wurzel}};
      std::map<Eintrag*, std::vector<ObjektRef>> kinder;
      for (const std::string& pfad : Pfade()) {
        const auto schnitt = pfad.rfind('/');
        const std::string eltern = pfad.substr(0, schnitt);
        auto it = ordner.find(eltern);
        if (it == ordner.end())
          continue;
        auto e = Neu<Eintrag>(pfad.substr(schnitt + 1));
        kinder[it->second.get()].push_back(e);
        ordner.emplace(pfad, e);
        ++knoten;
      }
      // Jeder Ordner ist aufgeklappt.
      for (auto& [e, liste] : kinder) {
        e->Kinder = Neu<ObservableCollection>(std::move(liste));
        e->Offen = true;
      }
      w.push_back(wurzel);
    }
    // Der grosse Ordner: 100000 Dateinamen aus denselben Listen, zugeklappt unter der ersten Wurzel.
    grosser = Neu<Eintrag>("gross");
    grosser->Offen = false;
    std::vector<ObjektRef> viele;
    for (std::int32_t i = 0; i < kGrosserOrdner; ++i)
      viele.push_back(Neu<Eintrag>(Pfade()[static_cast<std::size_t>(i) % Pfade().size()]));
    grosser->Kinder = Neu<ObservableCollection>(std::move(viele));
    auto& erste = static_cast<Eintrag&>(*w.front());
    erste.Kinder->Insert(erste.Kinder->Count() / 2, grosser);
    wurzeln = Neu<ObservableCollection>(std::move(w));
  }
};

Bestand& Daten() {
  static Bestand b;
  return b;
}

BaumdatenRef Adapter() {
  auto b = std::make_shared<Baumdaten<Eintrag>>([](Eintrag& e) -> ListeRef { return e.Kinder; });
  b->Aufgeklappt = BindingPath::Stufe<Eintrag, bool>(
      "Offen", [](Eintrag& e) { return e.Offen; }, [](Eintrag& e, const bool& w) { e.Offen = w; });
  return b;
}

Ref<TreeView> Ansicht() {
  auto t = Neu<TreeView>();
  t->SetBaum(Adapter());
  t->SetItemsSource(Daten().wurzeln);
  return t;
}

void BM_NeuaufbauAllesOffen(benchmark::State& state) {
  auto t = Ansicht();
  for (auto _ : state)
    t->Neuaufbau();
  state.counters["Zeilen"] = double(t->ZeilenAnzahl());
}
BENCHMARK(BM_NeuaufbauAllesOffen)->Unit(benchmark::kMillisecond);

// Der Vergleich: dieselben Zeilen rekursiv gesammelt, ohne Ansicht.
void Sammle(const Ref<Eintrag>& e, const ObjektRef& eltern, std::int32_t tiefe,
            std::vector<TreeView::Zeile>& z) {
  z.push_back({e, eltern, tiefe});
  if (!e->Offen || !e->Kinder)
    return;
  for (const ObjektRef& k : e->Kinder->Elemente())
    Sammle(std::static_pointer_cast<Eintrag>(k), e, tiefe + 1, z);
}

void BM_RekursiverLauf(benchmark::State& state) {
  std::vector<TreeView::Zeile> zeilen;
  for (auto _ : state) {
    zeilen.clear();
    for (const ObjektRef& w : Daten().wurzeln->Elemente())
      Sammle(std::static_pointer_cast<Eintrag>(w), nullptr, 0, zeilen);
    benchmark::DoNotOptimize(zeilen.data());
  }
  state.counters["Zeilen"] = double(zeilen.size());
}
BENCHMARK(BM_RekursiverLauf)->Unit(benchmark::kMillisecond);

void BM_GrossenOrdnerAufklappen(benchmark::State& state) {
  auto t = Ansicht();
  for (auto _ : state) {
    t->SetzeAufgeklappt(Daten().grosser, true);
    state.PauseTiming();
    t->SetzeAufgeklappt(Daten().grosser, false);
    state.ResumeTiming();
  }
  state.counters["Zeilen"] = double(t->ZeilenAnzahl() + kGrosserOrdner);
}
BENCHMARK(BM_GrossenOrdnerAufklappen)->Unit(benchmark::kMillisecond);

void BM_GrossenOrdnerZuklappen(benchmark::State& state) {
  auto t = Ansicht();
  for (auto _ : state) {
    state.PauseTiming();
    t->SetzeAufgeklappt(Daten().grosser, true);
    state.ResumeTiming();
    t->SetzeAufgeklappt(Daten().grosser, false);
  }
}
BENCHMARK(BM_GrossenOrdnerZuklappen)->Unit(benchmark::kMillisecond);

// Ein Bild je Seite ab: die Taste, dann Messen und Anordnen des ganzen Baums im Sichtfeld.
void BM_SeiteAb(benchmark::State& state) {
  Textanzeige::TrageEin();
  auto t = Ansicht();
  static const auto bibliothek = test::Bibliothek({test::kDejaVuSans});
  TextElement::SetSchriftbibliothek(*t, bibliothek);
  TextElement::SetFontFamily(*t, "DejaVu Sans");
  TextElement::SetFontSize(*t, 14);
  const auto bild = [&] { LayoutManager::Aktualisiere(t.get(), kBreite, kSicht); };
  bild();
  KeyEventArgs e(UIElement::KeyDownEvent);
  for (auto _ : state) {
    e.Handled = false;
    e.Key = Key::PageDown;
    t->TasteRunter(e);
    bild();
  }
  state.counters["Zeile"] = double(t->FokusIndex());
  state.counters["Container"] = double(t->Host()->KinderAnzahl());
}
BENCHMARK(BM_SeiteAb)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmor::ui

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    s.Verhaeltnis("BM_NeuaufbauAllesOffen", "BM_RekursiverLauf");
  });
}

// Ein Kopfklick, der eine Million Paketzeilen von dpkg-query sortiert (Name, Version, Grösse), bis
// zum gezeichneten Bild, neben std::stable_sort derselben Schlüssel, einmal vorab gelesen. Der
// Klick läuft über die Kopfzeile des Gitters: Sorting, neue Sicht, Wechsel der Quelle samt Auswahl,
// Layout und Zeichnen.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Kultur.h"
#include "base/Sortierfolge.h"
#include "graphics/DrawingContext.h"
#include "graphics/DrawingList.h"
#include "ui/controls/datagrid/DataGrid.h"
#include "ui/controls/datagrid/DataGridSpaltenarten.h"
#include "ui/controls/datagrid/SortierteQuelle.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/core/BindingPath.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/Zeichenkette.h"

namespace {

using namespace velmor;
using namespace velmor::ui;

constexpr std::int32_t kZeilen = 1'000'000;
constexpr double kBreite = 1200, kHoehe = 800;

class Paket final : public VelmorObject {
 public:
  std::string Name, Version;
  std::int64_t Groesse = 0;
};

// Die Pakete des Systems, reihum wiederholt bis zu einer Million Zeilen.
std::vector<ObjektRef> Zeilen() {
  FILE* ein = ::popen("dpkg-query -W -f='${Package}\\t${Version}\\t${Installed-Size}\\n'", "r");
  if (!ein)
    throw std::runtime_error("dpkg-query lässt sich nicht starten");
  std::vector<ObjektRef> pakete;
  char zeile[4096];
  while (std::fgets(zeile, sizeof zeile, ein)) {
    std::string z(zeile);
    if (!z.empty() && z.back() == '\n')
      z.pop_back();
    const std::size_t a = z.find('\t');
    const std::size_t b = a == std::string::npos ? a : z.find('\t', a + 1);
    if (b == std::string::npos)
      continue;
    auto p = Neu<Paket>();
    p->Name = z.substr(0, a);
    p->Version = z.substr(a + 1, b - a - 1);
    p->Groesse = std::atoll(z.c_str() + b + 1);
    pakete.push_back(std::move(p));
  }
  ::pclose(ein);
  if (pakete.empty())
    throw std::runtime_error("dpkg-query nennt keine Pakete");
  std::vector<ObjektRef> zeilen;
  zeilen.reserve(kZeilen);
  for (std::int32_t i = 0; i < kZeilen; ++i)
    zeilen.push_back(pakete[static_cast<std::size_t>(i) % pakete.size()]);
  return zeilen;
}

class Feldquelle final : public Zeilenquelle {
 public:
  explicit Feldquelle(std::vector<ObjektRef> z) : zeilen_(std::move(z)) {}
  std::int32_t Anzahl() override { return static_cast<std::int32_t>(zeilen_.size()); }
  Zeilenzustand Zustand(std::int32_t index, ObjektRef& element) override {
    element = zeilen_[static_cast<std::size_t>(index)];
    return Zeilenzustand::Vorhanden;
  }
  void Fordere(std::int32_t, std::int32_t) override {}
  void Trenne() override {}
  const std::vector<ObjektRef>& Alle() const noexcept { return zeilen_; }

 private:
  std::vector<ObjektRef> zeilen_;
};

template <class T>
ZellbindungRef Feld(const char* name, T Paket::*feld) {
  std::shared_ptr<const IBindingPath<Paket, T>> pfad = BindingPath::Stufe<Paket, T>(
      name, [feld](Paket& p) { return p.*feld; }, [feld](Paket& p, const T& w) { p.*feld = w; });
  return Zellbindung<>::Aus(pfad, true);
}

struct Aufbau {
  std::shared_ptr<Dispatcher> dispatcher = Dispatcher::Erzeuge();
  Ref<DataGrid> gitter = Neu<DataGrid>();
  std::shared_ptr<graphics::DrawingList> liste = graphics::DrawingList::CreateReusable();
  graphics::DrawingContext kontext;
  std::shared_ptr<Feldquelle> quelle;
  std::vector<Ref<DataGridTextColumn>> spalten;

  Aufbau() {
    Textanzeige::TrageEin();
    gitter->SetRowHeight(20);
    const auto text = [&](const char* name, auto feld) {
      auto s = Neu<DataGridTextColumn>();
      s->SetHeader(Neu<Zeichenkette>(name));
      s->SetBinding(Feld(name, feld));
      s->SetWidth(GridLength{200, GridUnitType::Pixel});
      gitter->Columns().Add(s);
      spalten.push_back(s);
    };
    text("Name", &Paket::Name);
    text("Version", &Paket::Version);
    text("Groesse", &Paket::Groesse);
    quelle = std::make_shared<Feldquelle>(Zeilen());
    gitter->SetDatenquelle(quelle);
    gitter->Auswahl().Fuege(10, 20);
    Bild();
  }
  ~Aufbau() {
    dispatcher->Abarbeiten(DispatcherPrioritaet::Hintergrund);
    gitter.reset();
    dispatcher->Dispose();
  }
  void Bild() {
    LayoutManager::Aktualisiere(gitter.get(), kBreite, kHoehe);
    kontext.Open(liste);
    gitter->Zeichne(&kontext);
    benchmark::DoNotOptimize(kontext.Close());
  }
};

// Der Klick über den Kopf der Spalte, dann das Bild.
void BM_Kopfklick(benchmark::State& state) {
  Aufbau a;
  DataGridTextColumn& spalte = *a.spalten[static_cast<std::size_t>(state.range(0))];
  auto& kopf = static_cast<ButtonBase&>(*spalte.Kopf());
  for (auto _ : state) {
    kopf.OnClick();
    a.Bild();
  }
  state.SetLabel(std::string(state.range(0) == 0 ? "Name" : "Groesse") + ", Richtung wechselt je Klick");
}
BENCHMARK(BM_Kopfklick)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

// Zum Vergleich: die Schlüssel einmal gelesen, dann nur noch std::stable_sort über Indizes; Namen in
// derselben Sortierfolge der Kultur, die das Gitter nimmt.
void BM_BlossesSortieren(benchmark::State& state) {
  Aufbau a;
  const auto& zeilen = a.quelle->Alle();
  const bool namen = state.range(0) == 0;
  const base::Sortierfolge& folgeDerKultur = base::Sortierfolge::Fuer(base::Kultur::Aktuell());
  std::vector<std::string> texte;
  std::vector<std::int64_t> groessen;
  for (const auto& z : zeilen) {
    if (namen)
      texte.push_back(static_cast<const Paket&>(*z).Name);
    else
      groessen.push_back(static_cast<const Paket&>(*z).Groesse);
  }
  std::vector<std::int32_t> folge(zeilen.size());
  bool ab = false;
  for (auto _ : state) {
    std::iota(folge.begin(), folge.end(), 0);
    if (namen) {
      std::stable_sort(folge.begin(), folge.end(), [&](std::int32_t x, std::int32_t y) {
        const int r =
            folgeDerKultur.Vergleiche(texte[static_cast<std::size_t>(x)], texte[static_cast<std::size_t>(y)]);
        return ab ? r > 0 : r < 0;
      });
    } else {
      std::stable_sort(folge.begin(), folge.end(), [&](std::int32_t x, std::int32_t y) {
        const auto gx = groessen[static_cast<std::size_t>(x)], gy = groessen[static_cast<std::size_t>(y)];
        return ab ? gx > gy : gx < gy;
      });
    }
    ab = !ab;
    benchmark::DoNotOptimize(folge.data());
  }
  state.SetLabel(namen ? "Name" : "Groesse");
}
BENCHMARK(BM_BlossesSortieren)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

// Die Debugfenster auf ihrem eigenen Weg, ohne Adapter: eine Seite von 500 Kindern eines Behälters
// mit 100 000 indizierten Kindern (Ziel unter 5 ms je Seite), einmal nur in den Knoten und einmal
// aufgeklappt im Baumgitter des Variablenfensters, die Lokalen eines Halts mit 500 Variablen neu
// gefüllt, samt dem Baumgitter, das ihnen folgt (Ziel unter 10 ms), und ein Schreiben ins volle
// Direktfenster mit 0x100000 Zeichen (Ziel unter 5 ms).
//
// Namen und Werte sind die Wörter der GPL-3 aus base-files, der Text des Direktfensters ebenso.

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/Gpl3Woerter.h"
#include "studio/app/DirektFenster.h"
#include "studio/app/Start.h"
#include "studio/app/VariablenFenster.h"
#include "ui/controls/datagrid/TreeDataGrid.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/ObservableCollection.h"

namespace {

using namespace velmor;
using studio::app::VariablenKnoten;

constexpr std::int32_t kKinder = 100000;

std::vector<protocols::DapVariable> Variablen(std::int32_t anzahl) {
  const auto& woerter = bench::Gpl3Woerter();
  std::vector<protocols::DapVariable> v(static_cast<std::size_t>(anzahl));
  for (std::int32_t i = 0; i < anzahl; ++i) {
    v[std::size_t(i)].Name = "[" + std::to_string(i) + "]";
    v[std::size_t(i)].Wert = "'" + woerter[std::size_t(i) % woerter.size()] + "'";
    v[std::size_t(i)].Typ = "str";
  }
  return v;
}

struct Umfeld {
  std::shared_ptr<ui::Dispatcher> dispatcher;
  Umfeld() {
    studio::app::RegistriereBibliotheken();
    dispatcher = ui::Dispatcher::Erzeuge();
  }
  ~Umfeld() { dispatcher->Dispose(); }
};

// Jede Runde klappt die Zeile „… weitere“ auf; nach der letzten Seite beginnt ein neuer Behälter.
void SeiteLaden(benchmark::State& state) {
  Umfeld u;
  const auto alle = std::make_shared<const std::vector<protocols::DapVariable>>(Variablen(kKinder));
  const VariablenKnoten::Lader lader = [alle](std::int32_t, std::int32_t start, std::int32_t anzahl) {
    const auto anfang = alle->begin() + std::min<std::ptrdiff_t>(start, std::ptrdiff_t(alle->size()));
    const auto ende =
        anzahl > 0 ? anfang + std::min<std::ptrdiff_t>(anzahl, alle->end() - anfang) : alle->end();
    return base::Aufgabe<std::vector<protocols::DapVariable>>::Fertig(
        std::vector<protocols::DapVariable>(anfang, ende));
  };
  const VariablenKnoten::Aufruf sofort = [](std::function<void()> f) { f(); };
  ui::Ref<VariablenKnoten> behaelter;
  const auto neu = [&] {
    behaelter = ui::Neu<VariablenKnoten>("liste", "[...]", "list", 7, kKinder, lader, sofort);
    behaelter->SetAufgeklappt(true);
  };
  neu();
  std::int64_t seiten = 0;
  for (auto _ : state) {
    auto& kinder = *behaelter->Kindknoten();
    const auto letzte = std::static_pointer_cast<VariablenKnoten>(kinder.Item(kinder.Count() - 1));
    if (letzte->Name() != VariablenKnoten::kWeitere) {
      state.PauseTiming();
      neu();
      state.ResumeTiming();
      continue;
    }
    letzte->SetAufgeklappt(true);
    ++seiten;
  }
  state.counters["Seiten"] = double(seiten);
}
BENCHMARK(SeiteLaden)->Unit(benchmark::kMillisecond);

// Dasselbe im Baumgitter des Fensters: der Behälter ist aufgeklappt, jede Seite ändert seine
// Kinderliste 502-mal („… weitere“ weg, 500 Kinder, ein neues „… weitere“), und das Gitter folgt
// jeder Änderung.
void SeiteImBaumgitter(benchmark::State& state) {
  Umfeld u;
  auto fenster = ui::Neu<studio::app::VariablenFenster>(studio::app::VariablenFenster::kLokal, u.dispatcher);
  ui::TreeDataGrid* gitter = fenster->Tabelle().get();
  const auto alle = std::make_shared<const std::vector<protocols::DapVariable>>(Variablen(kKinder));
  const VariablenKnoten::Lader lader = [alle](std::int32_t, std::int32_t start, std::int32_t anzahl) {
    const auto anfang = alle->begin() + std::min<std::ptrdiff_t>(start, std::ptrdiff_t(alle->size()));
    const auto ende =
        anzahl > 0 ? anfang + std::min<std::ptrdiff_t>(anzahl, alle->end() - anfang) : alle->end();
    return base::Aufgabe<std::vector<protocols::DapVariable>>::Fertig(
        std::vector<protocols::DapVariable>(anfang, ende));
  };
  const VariablenKnoten::Aufruf sofort = [](std::function<void()> f) { f(); };
  ui::Ref<VariablenKnoten> behaelter;
  const auto neu = [&] {
    behaelter = ui::Neu<VariablenKnoten>("liste", "[...]", "list", 7, kKinder, lader, sofort);
    fenster->Setze({behaelter});
    gitter->Expand(behaelter);
  };
  neu();
  std::int64_t seiten = 0;
  for (auto _ : state) {
    auto& kinder = *behaelter->Kindknoten();
    const auto letzte = std::static_pointer_cast<VariablenKnoten>(kinder.Item(kinder.Count() - 1));
    if (letzte->Name() != VariablenKnoten::kWeitere) {
      state.PauseTiming();
      neu();
      state.ResumeTiming();
      continue;
    }
    gitter->Expand(letzte);
    ++seiten;
  }
  if (gitter->Folge()->Count() < 501)
    throw std::runtime_error("das Baumgitter zeigt die Seiten nicht");
  state.counters["Seiten"] = double(seiten);
  state.counters["Zeilen"] = double(gitter->Folge()->Count());
}
BENCHMARK(SeiteImBaumgitter)->Unit(benchmark::kMillisecond);

void LokalNeuFuellen(benchmark::State& state) {
  Umfeld u;
  auto fenster = ui::Neu<studio::app::VariablenFenster>(studio::app::VariablenFenster::kLokal, u.dispatcher);
  const auto variablen = Variablen(500);
  const VariablenKnoten::Lader lader = [](std::int32_t, std::int32_t, std::int32_t) {
    return base::Aufgabe<std::vector<protocols::DapVariable>>::Fertig({});
  };
  const VariablenKnoten::Aufruf sofort = [](std::function<void()> f) { f(); };
  for (auto _ : state) {
    std::vector<ui::Ref<VariablenKnoten>> zeilen;
    zeilen.reserve(variablen.size());
    for (const auto& v : variablen)
      zeilen.push_back(VariablenKnoten::AusVariable(v, 20, lader, sofort));
    fenster->Setze(zeilen);
  }
  if (fenster->Wurzeln()->Count() != 500 || fenster->Tabelle()->Folge()->Count() != 500)
    throw std::runtime_error("das Fenster zeigt nicht alle Variablen");
}
BENCHMARK(LokalNeuFuellen)->Unit(benchmark::kMillisecond);

void DirektSchreiben(benchmark::State& state) {
  Umfeld u;
  auto fenster = ui::Neu<studio::app::DirektFenster>();
  std::string text;
  for (std::size_t i = 0; text.size() < studio::app::DirektFenster::kMaxEinheiten; ++i)
    text += bench::Gpl3Woerter()[i % bench::Gpl3Woerter().size()] + (i % 12 == 11 ? "\n" : " ");
  fenster->Schreibe(text);
  for (auto _ : state)
    fenster->Schreibe("len(liste)\n1200  (int)\n");
  state.counters["Einheiten"] = double(fenster->Protokoll().size());
}
BENCHMARK(DirektSchreiben)->Unit(benchmark::kMillisecond);

}  // namespace

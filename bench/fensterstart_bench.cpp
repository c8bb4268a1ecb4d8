// Der Start eines Fensters bis zu seinem ersten Bild auf Xvfb, jedes Mal in einem neuen Prozess
// (dieses Programm selbst, als Kind gerufen): ein Fenster mit einem Textblock, dessen erstes Layout
// die Schriftbibliothek des Prozesses baut. Kalt ist der Schriftspeicher leer (der Durchgang liest
// jede Systemschrift und schreibt ihn), warm stammt er vom vorigen Start. Gemessen vom Start des
// Kinds bis zu seiner Meldung nach dem ersten gezeigten Bild; daneben die Zeit im Kind von main an.
// Ziel: warm höchstens 150 ms.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "base/Prozess.h"
#include "base/TempOrdner.h"
#include "bench/Zeitsammler.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/controls/windows/Window.h"
#include "ui/core/Border.h"
#include "ui/core/Dispatcher.h"
#include "ui/hosts/linux/host/LinuxHost.h"
#include "ui/hosts/linux/x11/tests/Xvfb.h"

namespace {

namespace fs = std::filesystem;
using namespace velmor;
using Uhr = std::chrono::steady_clock;

constexpr const char* kKindVariable = "VELMOR_FENSTERSTART_KIND";

// Der Rahmen um den Text meldet nach seinem ersten Zeichnen, sobald das Bild gezeigt ist.
class Startrahmen : public ui::Border {
 public:
  std::function<void()> NachDemErstenBild;

  void OnRender(graphics::DrawingContext& kontext) override {
    Border::OnRender(kontext);
    if (auto melde = std::exchange(NachDemErstenBild, nullptr))
      ui::Dispatcher::Aktuell()->Post(ui::DispatcherPrioritaet::Normal, std::move(melde));
  }
};

int Kind() {
  const auto beginn = Uhr::now();
  ui::LinuxHost host;
  ui::Ref<ui::Window> fenster;
  host.Starte([&] {
    fenster = ui::Neu<ui::Window>();
    fenster->SetTitle("Velmor Studio");
    fenster->SetWidth(800);
    fenster->SetHeight(500);
    auto text = ui::Neu<ui::TextBlock>();
    text->SetText("Velmor Studio: Projekt öffnen, zuletzt benutzt, Neuigkeiten");
    auto rahmen = ui::Neu<Startrahmen>();
    rahmen->SetChild(text);
    rahmen->NachDemErstenBild = [&] {
      const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(Uhr::now() - beginn).count();
      std::printf("%lld\n", static_cast<long long>(ns));
      std::fflush(stdout);
      fenster->Close();
    };
    fenster->SetContent(rahmen);
    fenster->Show(&host);
  });
  return 0;
}

struct Umgebung {
  ui::test::Xvfb server{{}, "1280x800x24"};
  base::TempOrdner speicher{"velmor-fensterstart"};
};

Umgebung& Geteilt() {
  static Umgebung u;
  return u;
}

// Ein Start; die Zeit bis zur Meldung des Kinds (und dessen eigene Zeit), oder nichts.
bool Starte(double& sekunden, double& imKind) {
  Umgebung& u = Geteilt();
  base::ProzessStart start;
  start.Programm = fs::read_symlink("/proc/self/exe").string();
  start.Umgebung = {{kKindVariable, "1"},
                    {"DISPLAY", u.server.Name()},
                    {"WAYLAND_DISPLAY", std::nullopt},
                    {"XDG_CACHE_HOME", u.speicher.Pfad().string()},
                    {"NO_AT_BRIDGE", "1"},
                    {"DBUS_SESSION_BUS_ADDRESS", std::nullopt}};
  start.Eingabe = base::Umleitung::Verwerfen;
  start.Fehlerausgabe = base::Umleitung::Verwerfen;
  const auto beginn = Uhr::now();
  auto kind = base::Prozess::Starte(start);
  std::string zeile;
  std::byte b[1];
  while (kind->Ausgabe()->Lies(b) == 1 && static_cast<char>(b[0]) != '\n')
    zeile += static_cast<char>(b[0]);
  sekunden = std::chrono::duration<double>(Uhr::now() - beginn).count();
  const auto ende = kind->Warte(Uhr::now() + std::chrono::seconds(20));
  if (zeile.empty() || !ende || ende->Code != 0)
    return false;
  imKind = std::stod(zeile) / 1e9;
  return true;
}

void Start(benchmark::State& state, bool warm) {
  if (!Geteilt().server.Laeuft())
    return state.SkipWithError("Xvfb fehlt");
  const fs::path ordner = Geteilt().speicher.Pfad() / "velmor-studio";
  double s = 0, k = 0, kind = 0;
  if (warm && !Starte(s, k))
    return state.SkipWithError("Das Kind zeigte kein Bild");
  for (auto _ : state) {
    if (!warm)
      fs::remove_all(ordner);
    if (!Starte(s, k))
      return state.SkipWithError("Das Kind zeigte kein Bild");
    state.SetIterationTime(s);
    kind += k;
  }
  state.counters["ImKind_ms"] = kind * 1000 / static_cast<double>(state.iterations());
}

void BisZumErstenBildKalt(benchmark::State& state) {
  Start(state, false);
}
void BisZumErstenBildWarm(benchmark::State& state) {
  Start(state, true);
}
BENCHMARK(BisZumErstenBildKalt)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BisZumErstenBildWarm)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv(kKindVariable))
    return Kind();
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    s.Verhaeltnis("BisZumErstenBildWarm", "BisZumErstenBildKalt");
  });
}

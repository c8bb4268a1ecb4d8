// Etwa 100 MB farbiger Ausgabe (grep --color=always -r über /usr/include) durch eine echte
// Pseudokonsole: cat schreibt sie, die Leseschleife gibt jeden Block an Emulator und Spiegel, wie
// der Reiter der IDE es tut. Daneben derselbe Strom durch eine Pseudokonsole in libvterm und durch
// einen echten Terminalreiter der IDE (Leseschleife, Sperren, Ende auf dem UI-Thread); das Ziel des
// Reiters ist höchstens das 1,2-fache der blossen Schleife mit Spiegel.

#include <benchmark/benchmark.h>

#include <vterm.h>

#include <cstdio>
#include <fstream>
#include <thread>

#include "base/Prozess.h"
#include "base/TempOrdner.h"
#include "bench/Zeitsammler.h"
#include "studio/app/Start.h"
#include "studio/app/TerminalFenster.h"
#include "terminal/Emulator.h"
#include "terminal/Pseudokonsole.h"
#include "ui/controls/terminal/TerminalSpiegel.h"
#include "ui/core/Dispatcher.h"

namespace {

// Creates the input file on first use and returns its path afterwards. The folder is a static
// declared before the path, because the initialiser needs it and the file has to remain until the
// last benchmark has read it.
const std::string& Datei() {
  static velmor::base::TempOrdner ordner("velmor-bench-pty");
  static const std::string pfad = [] {
    velmor::base::ProzessStart start;
    start.Programm = "grep";
    start.Argumente = {"--color=always", "-r", "-n", "int", "/usr/include"};
    start.Eingabe = velmor::base::Umleitung::Verwerfen;
    start.Fehlerausgabe = velmor::base::Umleitung::Verwerfen;
    start.Umgebung = {{"LANG", "C.UTF-8"}, {"LC_ALL", "C.UTF-8"}};
    auto p = velmor::base::Prozess::Starte(start);
    const std::string datei = (ordner.Pfad() / "ausgabe").string();
    std::ofstream aus(datei, std::ios::binary);
    std::vector<std::byte> puffer(1 << 16);
    std::size_t gesamt = 0;
    // The limit is checked before each read, so the file can exceed 100 MiB by up to one buffer.
    while (gesamt < (100u << 20)) {
      const std::size_t n = p->Ausgabe()->Lies(puffer);
      if (n == 0)
        break;
      aus.write(reinterpret_cast<const char*>(puffer.data()), std::streamsize(n));
      gesamt += n;
    }
    // grep may still be writing when the limit is reached; it is killed first so that Warte does
    // not wait on a blocked process.
    p->ToeteGruppe();
    p->Warte();
    // Returning destroys the output stream, which flushes and closes the file before cat opens it.
    return datei;
  }();
  return pfad;
}

// Runs cat in a new pseudo console and hands each block to verarbeite on the calling thread. The
// result counts the bytes that arrived, not the file size; line ends converted to CR LF make it
// larger.
template <class F>
std::size_t DurchPty(F&& verarbeite) {
  auto k = velmor::terminal::Pseudokonsole::Starte("cat", {Datei()}, std::nullopt, {}, 80, 24);
  std::vector<std::byte> puffer(16384);
  std::size_t gesamt = 0;
  for (;;) {
    const std::size_t n = k->Ausgabe().Lies(puffer);
    if (n == 0)
      break;
    // The view points into the buffer that the next read overwrites, so verarbeite must not keep
    // it.
    verarbeite(std::string_view(reinterpret_cast<const char*>(puffer.data()), n));
    gesamt += n;
  }
  // Waiting here keeps the shutdown of one console from running into the next iteration.
  k->DisposeAsync().Warte();
  return gesamt;
}

void VelmorMitSpiegel(benchmark::State& state) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    velmor::terminal::Emulator e(80, 24, 10000);
    velmor::ui::TerminalPuffer puffer(80, 24, 10000);
    velmor::ui::TerminalSpiegel spiegel(&e, &puffer);
    // The emulator takes in the block first, then the mirror transfers the resulting state to the
    // buffer. The reverse order would leave the buffer one block behind.
    bytes += DurchPty([&](std::string_view block) {
      e.Schreibe(block);
      spiegel.Uebertrage();
    });
  }
  // The byte count already covers all iterations and is therefore not multiplied by their number.
  state.SetBytesProcessed(std::int64_t(bytes));
}

void Libvterm(benchmark::State& state) {
  std::size_t bytes = 0;
  static VTermScreenCallbacks rueckruf{};
  rueckruf.sb_pushline = [](int, const VTermScreenCell*, void*) { return 1; };
  for (auto _ : state) {
    VTerm* vt = vterm_new(24, 80);
    vterm_set_utf8(vt, 1);
    VTermScreen* bild = vterm_obtain_screen(vt);
    vterm_screen_enable_altscreen(bild, 1);
    vterm_screen_set_callbacks(bild, &rueckruf, nullptr);
    vterm_screen_reset(bild, 1);
    bytes += DurchPty([&](std::string_view block) { vterm_input_write(vt, block.data(), block.size()); });
    vterm_free(vt);
  }
  state.SetBytesProcessed(std::int64_t(bytes));
}

void Terminalreiter(benchmark::State& state) {
  velmor::studio::app::RegistriereBibliotheken();
  auto dispatcher = velmor::ui::Dispatcher::Erzeuge();
  // Fetched before the loop so that running grep is not part of the time.
  const std::string datei = Datei();
  for (auto _ : state) {
    // The tab passes its actions through this callback to the dispatcher, whose queue is worked
    // off by the loop below on this thread.
    auto reiter = std::make_shared<velmor::studio::app::TerminalReiter>(
        "cat", [dispatcher](std::function<void()> aktion) { dispatcher->PostKontext(std::move(aktion)); });
    reiter->Starte("cat", {datei}, std::nullopt, {});
    // Keeps working off the queue until the tab reports its end. The 1 ms sleep comes only when
    // nothing was pending, so it avoids a busy loop without delaying queued work.
    while (!reiter->Beendet())
      if (dispatcher->Abarbeiten(velmor::ui::DispatcherPrioritaet::Hintergrund) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  dispatcher->Dispose();
}

}  // namespace

// This thread sleeps while output is pending, so its CPU time would miss part of the work;
// wall-clock time is used instead.
BENCHMARK(Terminalreiter)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(VelmorMitSpiegel)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(Libvterm)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    s.Verhaeltnis("VelmorMitSpiegel/iterations:2", "Libvterm/iterations:2");
    // Iterations(2) and UseRealTime() both append to the registered name, so these strings must
    // change along with the registrations above.
    s.Verhaeltnis("Terminalreiter/iterations:2/real_time", "VelmorMitSpiegel/iterations:2");
  });
}

// Emulator::Schreibe neben libvterm im selben Lauf, bei 80 x 24 und 2000 x 1000, auf vier Strömen:
// reiner ASCII-Text (Lizenztexte aus /usr/share/common-licenses), SGR-lastige Ausgabe (etwa
// 100 MB von grep --color=always -r über /usr/include), cursoradressierte Vollbildausgabe (less
// blättert unter script durch eine Datei) und CJK-Text mit kombinierenden Zeichen. Zeilenenden
// werden wie von der Pseudokonsole zu CR LF.

#include <benchmark/benchmark.h>

#include <vterm.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "base/Prozess.h"
#include "base/TempOrdner.h"
#include "bench/Zeitsammler.h"
#include "terminal/Emulator.h"

namespace {

// Puts a carriage return before every line feed. An existing one is not recognised, so input must
// have bare line feeds. The extra sixteenth in the reservation is an estimate that saves
// reallocations.
std::string MitCrLf(const std::string& text) {
  std::string aus;
  aus.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n')
      aus += '\r';
    aus += c;
  }
  return aus;
}

// Collects the output of a program until it ends or hoechstens bytes are reached, whichever comes
// first.
std::string Ausgabe(const std::string& programm, std::vector<std::string> argumente, std::size_t hoechstens) {
  velmor::base::ProzessStart start;
  start.Programm = programm;
  start.Argumente = std::move(argumente);
  start.Umgebung = {{"LANG", "C.UTF-8"}, {"LC_ALL", "C.UTF-8"}, {"TERM", "xterm-256color"}};
  start.Eingabe = velmor::base::Umleitung::Rohr;
  start.Fehlerausgabe = velmor::base::Umleitung::Verwerfen;
  auto p = velmor::base::Prozess::Starte(start);
  std::string aus;
  std::vector<std::byte> puffer(1 << 16);
  while (aus.size() < hoechstens) {
    const std::size_t n = p->Ausgabe()->Lies(puffer);
    if (n == 0)
      break;
    aus.append(reinterpret_cast<const char*>(puffer.data()), n);
  }
  // When the limit ends the loop, the program may still be blocked writing to a full pipe. Waiting
  // for it without killing the group first could then hang.
  p->ToeteGruppe();
  p->Warte();
  // The last read can overshoot the limit by almost one 64 KiB buffer; the excess is cut off here.
  aus.resize(std::min(aus.size(), hoechstens));
  return aus;
}

const std::string& Ascii() {
  static const std::string text = [] {
    std::string einmal;
    // The iteration order of a directory is unspecified, so the order of the licences may differ
    // between machines.
    for (const auto& eintrag : std::filesystem::directory_iterator("/usr/share/common-licenses")) {
      std::ifstream ein(eintrag.path(), std::ios::binary);
      std::stringstream s;
      s << ein.rdbuf();
      einmal += s.str();
    }
    std::string alles;
    // Appends whole copies until at least 16 MiB are reached; the carriage returns are added
    // afterwards and come on top.
    while (alles.size() < (16u << 20))
      alles += einmal;
    return MitCrLf(alles);
  }();
  return text;
}

const std::string& SgrLastig() {
  static const std::string text =
      MitCrLf(Ausgabe("grep", {"--color=always", "-r", "-n", "int", "/usr/include"}, 100u << 20));
  return text;
}

// Records a real less session by sending keystrokes to script and reading back its log. The
// session runs once, on first use, and its log is then repeated to at least 16 MiB.
const std::string& Vollbild() {
  static const std::string text = [] {
    // less blättert unter script durch eine Datei: Cursorsprünge, Löschen, Rollen, Hervorhebung.
    velmor::base::TempOrdner ordner("velmor-bench");
    const auto datei = (ordner.Pfad() / "ausgabe").string();
    velmor::base::ProzessStart start;
    start.Programm = "script";
    // The size is set inside the recorded terminal, because less addresses the cursor according to
    // it. The stream is therefore always drawn for 80 x 24, even when replayed on the large
    // screen.
    start.Argumente = {"-q", "-e", "-c", "stty cols 80 rows 24; less -R /usr/share/common-licenses/GPL-3",
                       datei};
    start.Umgebung = {{"LANG", "C.UTF-8"}, {"LC_ALL", "C.UTF-8"}, {"TERM", "xterm-256color"}};
    start.Ausgabe = velmor::base::Umleitung::Verwerfen;
    start.Fehlerausgabe = velmor::base::Umleitung::Verwerfen;
    auto p = velmor::base::Prozess::Starte(start);
    // Gives less time to start and draw its first page before keys arrive.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    for (int i = 0; i < 3; ++i) {
      // Jumps to the end and back to the start, searches, and steps through the matches. The
      // pauses let less draw after each key instead of working through several at once.
      for (const char* taste : {"G", "g", "/GNU\r", "n", "n", "N"}) {
        p->Eingabe()->Schreibe(taste);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      for (int k = 0; k < 60; ++k) {
        // Two pages forward, then one back: 60 keys make 40 steps forward and 20 back, so both
        // scrolling directions appear in the recording.
        p->Eingabe()->Schreibe(k % 3 == 2 ? "b" : " ");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    }
    // Quitting less ends the shell command and with it script, so the log is complete once Warte
    // returns.
    p->Eingabe()->Schreibe("q");
    p->Warte();
    std::ifstream ein(datei, std::ios::binary);
    std::stringstream s;
    s << ein.rdbuf();
    std::string einmal = s.str();
    // Drops the header line if script wrote one. Should there be no line feed, npos + 1 wraps to 0
    // and nothing is erased.
    if (const auto nl = einmal.find('\n'); einmal.rfind("Script started", 0) == 0)
      einmal.erase(0, nl + 1);
    std::string alles;
    while (alles.size() < (16u << 20))
      alles += einmal;
    // MitCrLf is not needed here: the log was taken behind a terminal, which has already turned
    // line feeds into CR LF.
    return alles;
  }();
  return text;
}

// The line already ends in CR LF and is appended only as a whole, so repetition never separates a
// combining character from its base.
const std::string& Cjk() {
  static const std::string text = [] {
    const std::string zeile =
        "\xE4\xB8\xAD\xE6\x96\x87\xE6\xB1\x89\xE5\xAD\x97 \xED\x95\x9C\xEA\xB8\x80 e\xCC\x81 "
        "a\xCC\x88\xCC\xA3 "
        "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE3\x83\x86\xE3\x82\xAD\xE3\x82\xB9\xE3\x83\x88 "
        "\xF0\x9F\x98\x80 o\xCC\x83 "
        "\xE5\xAD\x97\xE5\xAD\x97\xE5\xAD\x97\xE5\xAD\x97\xE5\xAD\x97\xE5\xAD\x97\r\n";
    std::string alles;
    while (alles.size() < (8u << 20))
      alles += zeile;
    return alles;
  }();
  return text;
}

// The numbers match the order of kNamen. Each stream is built on first request, so a filtered run
// does not create the ones it leaves out.
const std::string& Strom(int welcher) {
  switch (welcher) {
    case 0:
      return Ascii();
    case 1:
      return SgrLastig();
    case 2:
      return Vollbild();
    default:
      return Cjk();
  }
}

constexpr std::size_t kBlock = 16384;  // wie der Leser der Pseudokonsole

// Bei 2000 x 1000 rollt libvterm je Zeilenvorschub den ganzen Bildschirm um und schafft nur einen
// Bruchteil eines Megabytes je Sekunde; dort laufen beide über die ersten 256 KB jedes Stroms.
std::string_view Teil(const std::string& strom, const benchmark::State& state) {
  // Argument 1 is the column count: 80 yields the whole stream, 2000 the first 256 KiB. The view
  // stays valid because the streams are static strings.
  return std::string_view(strom).substr(0, state.range(1) > 80 ? std::size_t(256u << 10) : strom.size());
}

// The arguments are stream, columns and rows. Each iteration starts with a new emulator and 10000
// lines of history, so no state carries over and construction is part of the time.
void Velmor(benchmark::State& state) {
  const std::string_view strom = Teil(Strom(int(state.range(0))), state);
  for (auto _ : state) {
    velmor::terminal::Emulator e(int(state.range(1)), int(state.range(2)), 10000);
    // Blocks are cut by byte count alone. A UTF-8 character or escape sequence may be split
    // between two calls, so the parser must keep its state from one to the next.
    for (std::size_t i = 0; i < strom.size(); i += kBlock)
      e.Schreibe(strom.substr(i, kBlock));
    benchmark::DoNotOptimize(e.Stand());
  }
  state.SetBytesProcessed(state.iterations() * std::int64_t(strom.size()));
}

void Libvterm(benchmark::State& state) {
  const std::string_view strom = Teil(Strom(int(state.range(0))), state);
  // libvterm keeps the pointer to this table instead of copying it, so the table must outlive the
  // terminal.
  static VTermScreenCallbacks rueckruf{};
  // Returning 1 reports the scrolled-off line as accepted, although nothing is stored. The history
  // costs libvterm only the callback.
  rueckruf.sb_pushline = [](int, const VTermScreenCell*, void*) { return 1; };
  for (auto _ : state) {
    // vterm_new takes rows before columns, the reverse of the Emulator constructor, hence range(2)
    // first.
    VTerm* vt = vterm_new(int(state.range(2)), int(state.range(1)));
    vterm_set_utf8(vt, 1);
    VTermScreen* bild = vterm_obtain_screen(vt);
    // libvterm ignores switches to the alternate screen unless this is enabled, and full-screen
    // programs such as less use that screen.
    vterm_screen_enable_altscreen(bild, 1);
    vterm_screen_set_callbacks(bild, &rueckruf, nullptr);
    vterm_screen_reset(bild, 1);
    for (std::size_t i = 0; i < strom.size(); i += kBlock) {
      const auto stueck = strom.substr(i, kBlock);
      vterm_input_write(vt, stueck.data(), stueck.size());
    }
    vterm_free(vt);
  }
  state.SetBytesProcessed(state.iterations() * std::int64_t(strom.size()));
}

const char* const kNamen[] = {"Ascii", "Sgr", "Vollbild", "Cjk"};

// Registers eight combinations, four streams at two sizes. The order stream, columns, rows is what
// range(0) to range(2) rely on.
void Argumente(benchmark::internal::Benchmark* b) {
  for (int strom = 0; strom < 4; ++strom)
    for (auto [s, z] : {std::pair{80, 24}, std::pair{2000, 1000}})
      b->Args({strom, s, z});
}

}  // namespace

BENCHMARK(Velmor)->Apply(Argumente)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(Libvterm)->Apply(Argumente)->Unit(benchmark::kMillisecond)->MinTime(0.5);

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    for (int strom = 0; strom < 4; ++strom)
      for (auto groesse : {"80/24", "2000/1000"}) {
        // Rebuilds the registered name, for example Velmor/0/80/24/min_time:0.500. The suffix
        // comes from MinTime(0.5), so changing that value means changing this text as well.
        const std::string args = std::to_string(strom) + "/" + groesse + "/min_time:0.500";
        std::printf("%s %s: ", kNamen[strom], groesse);
        s.Verhaeltnis("Velmor/" + args, "Libvterm/" + args);
      }
  });
}

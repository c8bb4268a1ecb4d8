// Die Sprachbindung auf 100 000 Zeilen echter C-Köpfe aus Debian-Paketen (/usr/include, Pakete
// libc6-dev und linux-libc-dev):
// - ein Anschlag mitten im Text durch Editor, Spiegel und Bindung (Ziel unter 50 µs) neben demselben
//   Anschlag in einem Editor ohne Bindung, und derselbe Anschlag im Spiegel allein;
// - ZeigeDiagnosen mit 10 000 Diagnosen (Ziel unter 10 ms).

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Utf.h"
#include "bench/Zeitsammler.h"
#include "protocols/Dateiuri.h"
#include "studio/app/Oberflaeche.h"
#include "studio/app/SprachAnbindung.h"
#include "studio/app/Start.h"
#include "studio/core/DiagnosenSammlung.h"
#include "studio/core/LspDokument.h"
#include "studio/core/SprachDienste.h"
#include "ui/controls/code/CodeDokument.h"
#include "ui/core/Dispatcher.h"

namespace {

namespace fs = std::filesystem;
using namespace velmor;

// Built on the first call and then shared, so reading the headers is paid for once and all
// benchmarks work on the same text.
const std::u16string& HunderttausendZeilen() {
  static const std::u16string text = [] {
    std::vector<fs::path> dateien;
    for (const auto& e : fs::recursive_directory_iterator("/usr/include"))
      if (e.is_regular_file() && e.path().extension() == ".h")
        dateien.push_back(e.path());
    // Directory iteration has no fixed order. Sorting gives the same text on each run over the
    // same headers.
    std::sort(dateien.begin(), dateien.end());
    // With no files the loop below would never reach its line count and would not end.
    if (dateien.empty())
      throw std::runtime_error("/usr/include hat keine Köpfe (Pakete libc6-dev, linux-libc-dev)");
    std::string alles;
    std::size_t zeilen = 0;
    // Goes through the list again when the headers together have fewer than 100000 lines.
    while (zeilen < 100000)
      for (const auto& d : dateien) {
        std::ifstream ein(d, std::ios::binary);
        // The count is tested before getline, so no line is read and then dropped. getline strips
        // the line break and the next line puts it back, which also gives one to a last line that
        // had none.
        for (std::string z; zeilen < 100000 && std::getline(ein, z); ++zeilen)
          alles += z + "\n";
        if (zeilen >= 100000)
          break;
      }
    // The cleaning comes before the conversion because headers may contain bytes that are not
    // valid UTF-8.
    return base::Utf8ZuUtf16(base::BereinigeUtf8(alles));
  }();
  return text;
}

// Ein Editor mit dem Text und, wenn verlangt, seiner Bindung; ohne Server, so misst der Lauf die
// Arbeit der IDE selbst.
struct Umfeld {
  std::shared_ptr<ui::Dispatcher> dispatcher;
  std::shared_ptr<studio::app::Oberflaeche> oberflaeche;
  // The services and the binding receive the address of this member, so an Umfeld must stay where
  // it was built, and both must be gone before it is.
  studio::core::DiagnosenSammlung diagnosen;
  std::shared_ptr<studio::core::SprachDienste> dienste;
  ui::Ref<ui::CodeEditor> editor;
  std::shared_ptr<studio::app::SprachAnbindung> bindung;

  explicit Umfeld(bool gebunden) {
    studio::app::RegistriereBibliotheken();
    dispatcher = ui::Dispatcher::Erzeuge();
    oberflaeche = std::make_shared<studio::app::Oberflaeche>(std::weak_ptr<studio::app::IOberflaechenziel>(),
                                                             dispatcher);
    dienste = std::make_shared<studio::core::SprachDienste>(oberflaeche.get(), &diagnosen);
    editor = ui::Neu<ui::CodeEditor>();
    // The text goes in before the binding exists, so loading it does not reach the binding as a
    // change.
    editor->Document()->SetzeText(HunderttausendZeilen());
    if (gebunden) {
      studio::protocol::SprachBeitrag sprache;
      sprache.Id = "c";
      sprache.Name = "C";
      bindung = studio::app::SprachAnbindung::Erzeuge(editor, "/tmp/bench.c", sprache, dienste, &diagnosen,
                                                      dispatcher);
    }
  }
  // Takes things down against the order of construction: first the binding, which was given the
  // editor, the services and the dispatcher, then the editor, then the services. Warte blocks
  // until the services have finished, and only then is the dispatcher disposed of.
  ~Umfeld() {
    if (bindung)
      bindung->Dispose();
    bindung.reset();
    editor.reset();
    dienste->DisposeAsync().Warte();
    dispatcher->Dispose();
  }
};

void Anschlag(benchmark::State& state, bool gebunden) {
  Umfeld u(gebunden);
  auto& dokument = *u.editor->Document();
  // Computed once. It stays valid because the edits happen at this offset and never before it.
  const int mitte = dokument.ZeilenAnfang(50000);
  bool hin = true;
  for (auto _ : state) {
    // Abwechselnd tippen und löschen, damit der Text gleich gross bleibt.
    if (hin)
      dokument.Ersetze(mitte, mitte, u"x");
    else
      dokument.Ersetze(mitte, mitte + 1, u"");
    hin = !hin;
    // Changes collect in the binding until they are sent. Once 65 are waiting they are sent with
    // the clock stopped, so the queue stays short and sending is not counted. Without a binding
    // the first test skips this.
    if (u.bindung && u.bindung->Ausstehend() > 64) {
      state.PauseTiming();
      u.bindung->Sende();
      state.ResumeTiming();
    }
  }
}
void AnschlagMitBindung(benchmark::State& state) {
  Anschlag(state, true);
}
void AnschlagOhneBindung(benchmark::State& state) {
  Anschlag(state, false);
}
BENCHMARK(AnschlagMitBindung)->Unit(benchmark::kMicrosecond);
BENCHMARK(AnschlagOhneBindung)->Unit(benchmark::kMicrosecond);

// Der Anteil des Spiegels: Bereich umrechnen und Text ändern, ohne Editor davor.
void AnschlagImSpiegel(benchmark::State& state) {
  studio::core::LspDokument spiegel("file:///tmp/bench.c", "c", base::Utf16ZuUtf8(HunderttausendZeilen()));
  ui::CodeDokument zeilen(HunderttausendZeilen());
  const int mitte = zeilen.ZeilenAnfang(50000);
  const std::optional<std::string> x = "x", leer = "";
  bool hin = true;
  for (auto _ : state) {
    // Inserts one character, then removes one at the same offset, so the text returns to its old
    // length after two passes.
    benchmark::DoNotOptimize(hin ? spiegel.Aendere(mitte, 0, x) : spiegel.Aendere(mitte, 1, leer));
    hin = !hin;
  }
}
BENCHMARK(AnschlagImSpiegel)->Unit(benchmark::kMicrosecond);

void ZeigeDiagnosen(benchmark::State& state) {
  Umfeld u(true);
  std::vector<studio::core::SprachDiagnose> liste;
  for (int i = 0; i < 10000; ++i) {
    studio::core::SprachDiagnose d;
    // Taken from the binding's own document, so that the entries carry exactly the URI under which
    // it is known.
    d.Uri = u.bindung->Dokument()->Uri();
    d.Sprache = "c";
    // One entry on every tenth line, from 0 to 99990, which stays within the 100000 lines.
    d.Bereich = {{i * 10, 2}, {i * 10, 12}};
    d.Code = "E" + std::to_string(i % 50);
    d.Meldung = "unbekannter Name";
    liste.push_back(std::move(d));
  }
  u.diagnosen.SetzeQuelle("c", liste);
  for (auto _ : state) {
    state.PauseTiming();
    // Emptied with the clock stopped, so each pass shows the 10000 entries in an editor that has
    // none, instead of replacing an equal list.
    u.editor->SetDiagnostics({});
    state.ResumeTiming();
    u.bindung->ZeigeDiagnosen();
  }
}
BENCHMARK(ZeigeDiagnosen)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    s.Verhaeltnis("AnschlagMitBindung", "AnschlagOhneBindung");
  });
}

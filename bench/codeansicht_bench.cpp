// Die Ansicht des Code-Editors über 100 000 Zeilen echter Java-Quellen (src.zip aus
// openjdk-17-source) in einem Fenster des Headless-Hosts: das erste Bild, ein Bild nach Bild ab und
// ein Bild nach einer geänderten sichtbaren Zeile, daneben der Formatierer allein mit denselben
// sichtbaren Zeilen. Ziel: ein Bild nach Bild ab unter 4 ms auf einem Kern; das Bild nach einer
// Zeile setzt genau eine Zeile (Zähler „gesetzt“).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Utf.h"
#include "bench/Javaquellen.h"
#include "ui/controls/code/CodeAnsicht.h"
#include "ui/controls/code/CodeEditor.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/text/tests/Schriften.h"
#include "ui/hosts/Fensterbindung.h"
#include "ui/hosts/HeadlessFenster.h"
#include "ui/hosts/HeadlessHost.h"

namespace velmor::ui {
namespace {

using bench::JavaText;
constexpr int kZeilen = bench::kJavaZeilen;

std::shared_ptr<text::Schriftbibliothek> Monobibliothek() {
  static const auto b = test::Bibliothek({test::kDejaVuSansMono, test::kNotoCjk});
  return b;
}

struct Fenster {
  Fenster() : Editor(Neu<CodeEditor>()) {
    TextElement::SetSchriftbibliothek(*Editor, Monobibliothek());
    TextElement::SetFontFamily(*Editor, "DejaVu Sans Mono");
    TextElement::SetFontSize(*Editor, 14);
    Editor->Document()->SetzeText(JavaText());
    FensterOptionen o{std::nullopt, 1200, 900, true};
    Host = std::make_unique<HeadlessHost>();
    Hostfenster = Host->ErzeugeHeadlessFenster(&o);
  }
  ~Fenster() {
    if (Bindung)
      Bindung->Dispose();
  }
  void Binde() { Bindung = Fensterbindung::Erzeuge(Hostfenster, Editor, std::nullopt); }
  bool Bild() { return Hostfenster->Takt(zeit += 16); }
  CodeAnsicht& Ansicht() const { return *Editor->Ansicht(); }

  std::unique_ptr<HeadlessHost> Host;
  Ref<CodeEditor> Editor;
  std::shared_ptr<HeadlessFenster> Hostfenster;
  std::shared_ptr<Fensterbindung> Bindung;
  std::int64_t zeit = 0;
};

void BM_ErstesBild(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto f = std::make_unique<Fenster>();
    state.ResumeTiming();
    f->Binde();
    benchmark::DoNotOptimize(f->Bild());
    state.PauseTiming();
    f.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ErstesBild)->Unit(benchmark::kMillisecond);

void BM_BildNachBildAb(benchmark::State& state) {
  Fenster f;
  f.Binde();
  f.Bild();
  CodeAnsicht& a = f.Ansicht();
  std::int64_t gesetzt = 0;
  for (auto _ : state) {
    double y = a.Offset().Y + a.Sichtfeld().Height;
    if (y + a.Sichtfeld().Height > a.ExtentSize().Height)
      y = 0;
    const int vorher = a.Formatiererrufe();
    a.SetOffset({NAN, y});
    f.Bild();
    gesetzt += a.Formatiererrufe() - vorher;
  }
  state.counters["gesetzt"] = benchmark::Counter(double(gesetzt), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BildNachBildAb)->Unit(benchmark::kMillisecond);

void BM_BildNachEinerZeile(benchmark::State& state) {
  Fenster f;
  f.Binde();
  f.Bild();
  CodeAnsicht& a = f.Ansicht();
  CodeDokument& d = *f.Editor->Document();
  a.SetOffset({NAN, 5000 * a.Zeilenhoehe()});
  f.Bild();
  const int zeile = a.ErsteZeile() + 10;
  std::int64_t gesetzt = 0, i = 0;
  const int anfang = d.ZeilenEnde(zeile) - d.ZeilenAnfang(zeile);
  for (auto _ : state) {
    const int vorher = a.Formatiererrufe();
    // Jedes Mal ein neuer Text der Zeile: ihr Ende wird die Nummer des Durchlaufs.
    const std::string nummer = std::to_string(i++);
    d.Ersetze(d.ZeilenAnfang(zeile) + anfang, d.ZeilenEnde(zeile),
              std::u16string(nummer.begin(), nummer.end()));
    f.Bild();
    gesetzt += a.Formatiererrufe() - vorher;
  }
  state.counters["gesetzt"] = benchmark::Counter(double(gesetzt), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BildNachEinerZeile)->Unit(benchmark::kMillisecond);

// Derselbe Formatierer setzt die Zeilen einer Seite allein, ohne Ansicht und ohne Bild.
void BM_FormatiererAllein(benchmark::State& state) {
  Fenster f;
  f.Binde();
  f.Bild();
  CodeAnsicht& a = f.Ansicht();
  const CodeDokument& d = *f.Editor->Document();
  const int seite = a.LetzteZeile() - a.ErsteZeile() + 1;
  text::TextFormatierer formatierer;
  formatierer.Bibliothek = Monobibliothek();
  const auto schrift = f.Editor->CodeSchrift();
  int erste = 0;
  for (auto _ : state) {
    for (int z = erste; z < erste + seite; ++z) {
      const std::u16string_view zeile = d.Zeile(z);
      benchmark::DoNotOptimize(formatierer.Formatiere(zeile, schrift, text::TextAusrichtung::Anfang, 14,
                                                      std::numeric_limits<double>::infinity()));
    }
    erste = (erste + seite) % (kZeilen - seite);
  }
  state.counters["zeilen"] = seite;
}
BENCHMARK(BM_FormatiererAllein)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmor::ui

// Der Code-Editor auf einer Zeile von Megabytes: echte Quellkarten aus libjs-pdf (pdf.js.map,
// 1 031 545 Bytes in einer Zeile, und eine Zeile aus pdf.worker.js.map, pdf.js.map, viewer.js.map
// und pdf.sandbox.js.map, mit Kommas zu 12,9 Mio. Einheiten aneinandergereiht), als JSON gefärbt, in
// einem Fenster des Headless-Hosts in DejaVu Sans Mono. Gemessen werden das Öffnen bis zum ersten
// gezeichneten Bild und Tasten am Ende der Zeile bis zum Bild, dazu der belegte Speicher über dem
// leeren Editor (mallinfo2).
//
// Ziele: 1 MB öffnen höchstens 150 MB über dem leeren Editor, 100 Tasten an seinem Ende höchstens
// 10 MB mehr; 12,9 MB öffnen und bearbeiten in 500 MB; je Taste am Ende höchstens 16 ms; das erste
// Bild nach dem Öffnen in 300 ms.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>

#include "base/Utf.h"
#include "ui/controls/code/CodeEditor.h"
#include "ui/controls/code/languages/CodeSprachen.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/text/tests/Schriften.h"
#include "ui/core/EingabeEreignis.h"
#include "ui/hosts/Fensterbindung.h"
#include "ui/hosts/HeadlessFenster.h"
#include "ui/hosts/HeadlessHost.h"

namespace velmor::ui {
namespace {

constexpr const char* kPdfOrdner = "/usr/share/javascript/pdf/";
constexpr std::size_t kGross = 12'900'000;

std::string Lies(const std::string& name) {
  std::ifstream f(kPdfOrdner + name, std::ios::binary);
  if (!f)
    throw std::runtime_error(kPdfOrdner + name + " fehlt (Paket libjs-pdf)");
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

const std::u16string& Karte() {
  static const std::u16string t = base::Utf8ZuUtf16(Lies("build/pdf.js.map"));
  return t;
}

const std::u16string& GrosseZeile() {
  static const std::u16string t = [] {
    const std::u16string teile[] = {base::Utf8ZuUtf16(Lies("build/pdf.worker.js.map")), Karte(),
                                    base::Utf8ZuUtf16(Lies("web/viewer.js.map")),
                                    base::Utf8ZuUtf16(Lies("build/pdf.sandbox.js.map"))};
    std::u16string z;
    for (std::size_t i = 0; z.size() < kGross; ++i) {
      if (!z.empty())
        z += u',';
      z += teile[i % std::size(teile)];
    }
    z.resize(kGross);
    return z;
  }();
  return t;
}

double BelegtMB() {
  malloc_trim(0);
  return static_cast<double>(mallinfo2().uordblks) / (1 << 20);
}

// Ein Editor im Fenster; das erste Bild gehört noch zum leeren Editor.
struct Aufbau {
  HeadlessHost host;
  Ref<CodeEditor> editor = Neu<CodeEditor>();
  std::shared_ptr<HeadlessFenster> fenster;
  std::shared_ptr<Fensterbindung> bindung;
  std::int64_t zeit = 0;
  Aufbau() {
    TextElement::SetSchriftbibliothek(*editor, test::Bibliothek({test::kDejaVuSansMono}));
    TextElement::SetFontFamily(*editor, "DejaVu Sans Mono");
    editor->SetLanguage(CodeSprachen::NachDateiname("pdf.js.map.json"));
    FensterOptionen o{std::nullopt, 1200, 900, true};
    fenster = host.ErzeugeHeadlessFenster(&o);
    bindung = Fensterbindung::Erzeuge(fenster, editor, std::nullopt);
    fenster->Takt(zeit);
    editor->Focus();
    fenster->Takt(zeit += 16);
  }
  ~Aufbau() { bindung->Dispose(); }
  void Taste(char16_t c) {
    fenster->Sende(EingabeEreignis::Text(c, ModifierKeys::None, zeit));
    fenster->Takt(zeit += 16);
  }
};

void Oeffne(benchmark::State& state, const std::u16string& text) {
  for (auto _ : state) {
    state.PauseTiming();
    std::optional<Aufbau> a;
    a.emplace();
    const double leer = BelegtMB();
    state.ResumeTiming();
    const auto anfang = std::chrono::steady_clock::now();
    a->editor->Document()->SetzeText(text);
    a->fenster->Takt(a->zeit += 16);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - anfang).count();
    state.PauseTiming();
    state.counters["erstes_Bild_ms"] = ms;
    state.counters["MB_ueber_leer"] = BelegtMB() - leer;
    a.reset();
    state.ResumeTiming();
  }
}

// Tasten am Ende der Zeile: die Zeit je Taste bis zum Bild, der Speicher nach 100 Tasten über dem
// nach dem Öffnen und über dem leeren Editor.
void Tippe(benchmark::State& state, const std::u16string& text) {
  Aufbau a;
  const double leer = BelegtMB();
  a.editor->Document()->SetzeText(text);
  a.fenster->Takt(a.zeit += 16);
  a.editor->Document()->Puffer().Waehle(static_cast<int>(text.size()), static_cast<int>(text.size()));
  a.fenster->Takt(a.zeit += 16);
  a.Taste(u'x');  // die erste Taste am Ende misst die Breiten der ganzen Zeile
  const double offen = BelegtMB();
  for (int i = 0; i < 100; ++i)
    a.Taste(i % 2 ? u'a' : u'"');
  state.counters["MB_100_Tasten"] = BelegtMB() - offen;
  int i = 0;
  for (auto _ : state)
    a.Taste(++i % 2 ? u'b' : u',');
  state.counters["MB_ueber_leer"] = BelegtMB() - leer;
}

void BM_Oeffnen1MB(benchmark::State& state) {
  Oeffne(state, Karte());
}
void BM_Oeffnen12MB(benchmark::State& state) {
  Oeffne(state, GrosseZeile());
}
void BM_TasteAmEnde1MB(benchmark::State& state) {
  Tippe(state, Karte());
}
void BM_TasteAmEnde12MB(benchmark::State& state) {
  Tippe(state, GrosseZeile());
}
BENCHMARK(BM_Oeffnen1MB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Oeffnen12MB)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_TasteAmEnde1MB)->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(BM_TasteAmEnde12MB)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
}  // namespace velmor::ui

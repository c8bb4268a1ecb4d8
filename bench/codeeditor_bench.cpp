// Tippen und Rückschritt an zufälligen Stellen eines Dokuments aus 100 000 Zeilen echter
// Java-Quellen (src.zip aus openjdk-17-source): vom Tastendruck über die Eingabeverwaltung eines
// Fensters des Headless-Hosts bis zum gezeichneten Bild, daneben dieselben Änderungen am blossen
// CodeDokument. Ziel: unter 4 ms je Anschlag auf einem Kern.

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Utf.h"
#include "base/Zufallsfolge.h"
#include "bench/Javaquellen.h"
#include "ui/controls/code/CodeAnsicht.h"
#include "ui/controls/code/CodeEditor.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/text/tests/Schriften.h"
#include "ui/core/EingabeEreignis.h"
#include "ui/hosts/Fensterbindung.h"
#include "ui/hosts/HeadlessFenster.h"
#include "ui/hosts/HeadlessHost.h"

namespace velmor::ui {
namespace {

using bench::JavaText;

// Stellen und Tasten einer Folge: je Stelle fünf Zeichen, dann drei Rückschritte.
struct Anschlag {
  int Stelle;        // −1: an der Stelle davor weiter
  char16_t Zeichen;  // 0: Rückschritt
};
std::vector<Anschlag> Folge(int laenge) {
  base::Zufallsfolge zufall(42);
  std::vector<Anschlag> folge;
  for (int i = 0; i < 2000; ++i) {
    folge.push_back({static_cast<int>(zufall.Naechste() % static_cast<std::uint64_t>(laenge)), u'a'});
    for (char16_t c : std::u16string_view(u"bcde"))
      folge.push_back({-1, c});
    for (int k = 0; k < 3; ++k)
      folge.push_back({-1, 0});
  }
  return folge;
}

void BM_AnschlagBisBild(benchmark::State& state) {
  HeadlessHost host;
  auto editor = Neu<CodeEditor>();
  TextElement::SetSchriftbibliothek(*editor, test::Bibliothek({test::kDejaVuSansMono}));
  TextElement::SetFontFamily(*editor, "DejaVu Sans Mono");
  editor->Document()->SetzeText(JavaText());
  FensterOptionen o{std::nullopt, 1200, 900, true};
  auto fenster = host.ErzeugeHeadlessFenster(&o);
  auto bindung = Fensterbindung::Erzeuge(fenster, editor, std::nullopt);
  std::int64_t zeit = 0;
  fenster->Takt(zeit);
  editor->Focus();
  const auto folge = Folge(editor->Document()->Puffer().Laenge());
  std::size_t i = 0;
  for (auto _ : state) {
    const Anschlag& a = folge[i++ % folge.size()];
    if (a.Stelle >= 0) {
      state.PauseTiming();
      editor->Waehle(a.Stelle, a.Stelle, true);
      fenster->Takt(zeit += 16);
      state.ResumeTiming();
    }
    if (a.Zeichen) {
      fenster->Sende(EingabeEreignis::Text(a.Zeichen, ModifierKeys::None, zeit));
    } else {
      fenster->Sende(EingabeEreignis::Taste(true, Key::Back, ModifierKeys::None, false, zeit));
      fenster->Sende(EingabeEreignis::Taste(false, Key::Back, ModifierKeys::None, false, zeit));
    }
    fenster->Takt(zeit += 16);
  }
  bindung->Dispose();
}
BENCHMARK(BM_AnschlagBisBild)->Unit(benchmark::kMillisecond);

void BM_AnschlagAmDokument(benchmark::State& state) {
  CodeDokument dokument(JavaText());
  const auto folge = Folge(dokument.Puffer().Laenge());
  std::size_t i = 0;
  TextPuffer& p = dokument.Puffer();
  for (auto _ : state) {
    const Anschlag& a = folge[i++ % folge.size()];
    if (a.Stelle >= 0)
      p.Waehle(a.Stelle, a.Stelle);
    if (a.Zeichen)
      p.Ersetze(std::u16string_view(&a.Zeichen, 1), TextPuffer::Schrittart::Eingabe);
    else
      p.LoescheRueckwaerts(false);
  }
}
BENCHMARK(BM_AnschlagAmDokument)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmor::ui

// Mehrere Carets und der Spaltenblock über 100 000 Zeilen echter Java-Quellen (src.zip aus
// openjdk-17-source) in einem Fenster des Headless-Hosts: ein Tastendruck mit 10 000 Carets (neben
// demselben mit ganz neu gemaltem Bild) und einer in einen Block über 10 000 Zeilen, je vom Ereignis
// bis zum gezeichneten Bild, daneben 10 000 einzelne Änderungen am blossen Dokument. Ziel: unter 4 ms je
// Tastendruck auf einem Kern, mit einer Änderungsmeldung je Tastendruck (Zähler „Meldungen“).

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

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
constexpr int kCarets = 10000;

struct Fenster {
  Fenster() : Editor(Neu<CodeEditor>()) {
    static const auto bibliothek = test::Bibliothek({test::kDejaVuSansMono});
    TextElement::SetSchriftbibliothek(*Editor, bibliothek);
    TextElement::SetFontFamily(*Editor, "DejaVu Sans Mono");
    TextElement::SetFontSize(*Editor, 14);
    Editor->Document()->SetzeText(JavaText());
    FensterOptionen o{std::nullopt, 1200, 900, true};
    Hostfenster = Host.ErzeugeHeadlessFenster(&o);
    Bindung = Fensterbindung::Erzeuge(Hostfenster, Editor, std::nullopt);
    Editor->Focus();
    Bild();
    abo_ = Editor->TextChanged.Abonniere([this](CodeEditor&) { ++Meldungen; });
  }
  ~Fenster() { Bindung->Dispose(); }
  bool Bild() { return Hostfenster->Takt(zeit_ += 16); }
  void Tippe(char32_t c) {
    Hostfenster->Sende(EingabeEreignis::Text(static_cast<std::int32_t>(c), ModifierKeys::None, zeit_));
    Bild();
  }

  HeadlessHost Host;
  Ref<CodeEditor> Editor;
  std::shared_ptr<HeadlessFenster> Hostfenster;
  std::shared_ptr<Fensterbindung> Bindung;
  std::int64_t Meldungen = 0;

 private:
  std::int64_t zeit_ = 0;
  base::Abonnement abo_;
};

void Meldungen(benchmark::State& state, const Fenster& f) {
  state.counters["Meldungen"] = benchmark::Counter(double(f.Meldungen), benchmark::Counter::kAvgIterations);
}

// Ein Caret am Anfang jeder zehnten Zeile. Mit dem Argument 0 malt die Ansicht nach jedem Anschlag
// das ganze Bild neu (der Vergleich), mit 1 nur die Reihen der geänderten Zeilen.
void BM_TippenMitZehntausendCarets(benchmark::State& state) {
  CodeAnsicht::InTeilen = state.range(0) != 0;
  Fenster f;
  CodeDokument& d = *f.Editor->Document();
  f.Editor->Waehle(0, 0, true);
  for (int i = 1; i < kCarets; ++i) {
    const int s = d.ZeilenAnfang(i * 10);
    f.Editor->WeitereAuswahlen.emplace_back(s, s);
  }
  f.Editor->Normalisiere();
  f.Bild();
  f.Meldungen = 0;
  for (auto _ : state)
    f.Tippe(U'x');
  Meldungen(state, f);
  CodeAnsicht::InTeilen = true;
}
BENCHMARK(BM_TippenMitZehntausendCarets)->ArgName("Teile")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Ein Block ohne Breite in Spalte 4 über 10 000 Zeilen.
void BM_TippenInBlockUeberZehntausendZeilen(benchmark::State& state) {
  Fenster f;
  f.Editor->SetzeBlock(CodeBlock{0, 4, kCarets - 1, 4});
  f.Bild();
  f.Meldungen = 0;
  for (auto _ : state)
    f.Tippe(U'x');
  Meldungen(state, f);
}
BENCHMARK(BM_TippenInBlockUeberZehntausendZeilen)->Unit(benchmark::kMillisecond);
// Dasselbe mit fester Zahl von Anschlägen: jeder macht die Zeilen um ein Zeichen länger, und so
// hängt die Zeit der freien Reihe davon ab, wie viele Anschläge Google Benchmark wählt.
BENCHMARK(BM_TippenInBlockUeberZehntausendZeilen)
    ->Name("BM_TippenInBlockUeberZehntausendZeilen/Anschlaege")
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond);

// Dieselben 10 000 Einfügungen als einzelne Änderungen am Dokument ohne Editor, von hinten nach vorn.
void BM_ZehntausendEinzelneAenderungen(benchmark::State& state) {
  CodeDokument d(JavaText());
  std::vector<int> stellen;
  for (int i = 0; i < kCarets; ++i)
    stellen.push_back(d.ZeilenAnfang(i * 10));
  for (auto _ : state)
    for (auto s = stellen.rbegin(); s != stellen.rend(); ++s)
      d.Ersetze(*s, *s, u"x");
}
BENCHMARK(BM_ZehntausendEinzelneAenderungen)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmor::ui

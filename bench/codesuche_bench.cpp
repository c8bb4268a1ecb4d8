// Suchen im Code-Editor über 100 000 Zeilen echter Java-Quellen (src.zip aus openjdk-17-source):
// ein Anschlag der Suchleiste (Caret an den Ursprung, erster Treffer, Zählerstand, Trefferzeilen der
// Übersichtsleiste) für einen schlichten und einen regulären Begriff, daneben ein blosser Durchgang
// von Pcre2Muster über die UTF-8-Form und eine schlichte Suchschleife über denselben Text; dazu ein
// Bild der Minimap. Ziel: der Anschlag innerhalb des Doppelten der blossen Durchgänge, ein Bild der
// Minimap unter 2 ms auf einem Kern.
//
// Der Begriff wechselt bei jedem Durchlauf zwischen zwei Formen, so wie beim Tippen: kein Zählerstand
// kommt aus dem Speicher des letzten Anschlags.

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Pcre2Muster.h"
#include "base/Utf.h"
#include "bench/Javaquellen.h"
#include "graphics/DrawingContext.h"
#include "graphics/DrawingList.h"
#include "ui/controls/code/CodeAnsicht.h"
#include "ui/controls/code/CodeEditor.h"
#include "ui/controls/code/CodeUebersicht.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/text/tests/Schriften.h"
#include "ui/hosts/Fensterbindung.h"
#include "ui/hosts/HeadlessFenster.h"
#include "ui/hosts/HeadlessHost.h"
#include "ui/layout/ScrollViewer.h"

namespace velmor::ui {
namespace {

using bench::JavaText;

const std::string& JavaUtf8() {
  static const std::string text = base::Utf16ZuUtf8(JavaText());
  return text;
}

void Anschlag(benchmark::State& state, const char* a, const char* b, const CodeSuchOptionen& optionen) {
  const Ref<CodeEditor> editor = Neu<CodeEditor>();
  editor->Document()->SetzeText(JavaText());
  std::vector<std::int32_t> zeilen;
  bool wechsel = false;
  std::size_t treffer = 0;
  for (auto _ : state) {
    const std::string begriff = (wechsel = !wechsel) ? a : b;
    editor->Waehle(0, 0, false);
    benchmark::DoNotOptimize(editor->FindNext(begriff, optionen, false));
    editor->Suchbegriff = begriff;
    editor->Suchoptionen = optionen;
    benchmark::DoNotOptimize(editor->SuchStatus());
    editor->TrefferZeilen(zeilen, 1000);
    treffer = zeilen.size();
  }
  state.counters["Trefferzeilen"] = static_cast<double>(treffer);
}

void BM_AnschlagSchlicht(benchmark::State& state) {
  Anschlag(state, "String", "Strin", CodeSuchOptionen{.GrossKlein = true});
}
BENCHMARK(BM_AnschlagSchlicht)->Unit(benchmark::kMillisecond);

void BM_AnschlagSchlichtOhneGrossKlein(benchmark::State& state) {
  Anschlag(state, "String", "Strin", CodeSuchOptionen{});
}
BENCHMARK(BM_AnschlagSchlichtOhneGrossKlein)->Unit(benchmark::kMillisecond);

void BM_AnschlagRegex(benchmark::State& state) {
  Anschlag(state, "throw new \\w+", "throw new \\w", CodeSuchOptionen{.GrossKlein = true, .Regex = true});
}
BENCHMARK(BM_AnschlagRegex)->Unit(benchmark::kMillisecond);

// Die Vergleichsläufe: ein Durchgang über den ganzen Text, ohne Editor.
void BM_Pcre2Allein(benchmark::State& state) {
  base::Pcre2Optionen o;
  o.mehrzeilig = true;
  const base::Pcre2Muster muster("throw new \\w+", o);
  const std::string& text = JavaUtf8();
  for (auto _ : state)
    benchmark::DoNotOptimize(muster.FindeAlle(text).size());
}
BENCHMARK(BM_Pcre2Allein)->Unit(benchmark::kMillisecond);

void BM_SchlichtAllein(benchmark::State& state) {
  const std::u16string_view text = JavaText();
  for (auto _ : state) {
    std::size_t anzahl = 0;
    for (std::size_t p = text.find(u"String"); p != std::u16string_view::npos;
         p = text.find(u"String", p + 6))
      ++anzahl;
    benchmark::DoNotOptimize(anzahl);
  }
}
BENCHMARK(BM_SchlichtAllein)->Unit(benchmark::kMillisecond);

void BM_MinimapBild(benchmark::State& state) {
  const Ref<CodeEditor> editor = Neu<CodeEditor>();
  static const auto bibliothek = test::Bibliothek({test::kDejaVuSansMono});
  TextElement::SetSchriftbibliothek(*editor, bibliothek);
  TextElement::SetFontFamily(*editor, "DejaVu Sans Mono");
  TextElement::SetFontSize(*editor, 14);
  editor->Document()->SetzeText(JavaText());
  editor->SetShowMinimap(true);
  HeadlessHost host;
  FensterOptionen o{std::nullopt, 1200, 900, true};
  auto fenster = host.ErzeugeHeadlessFenster(&o);
  auto bindung = Fensterbindung::Erzeuge(fenster, editor, std::nullopt);
  std::int64_t zeit = 0;
  fenster->Takt(zeit += 16);
  editor->Bildlauf()->ScrolleZu(NAN, editor->Bildlauf()->Extent().Height / 2);
  fenster->Takt(zeit += 16);
  CodeMinimap& minimap = *editor->Minimap();
  const auto liste = graphics::DrawingList::CreateReusable();
  graphics::DrawingContext dc;
  for (auto _ : state) {
    dc.Open(liste);
    minimap.OnRender(dc);
    benchmark::DoNotOptimize(dc.Close());
  }
  state.counters["Zeilen"] = minimap.Kapazitaet();
  bindung->Dispose();
}
BENCHMARK(BM_MinimapBild)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmor::ui

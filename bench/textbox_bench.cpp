// Ein mehrzeiliges Eingabefeld mit einer echten Quelldatei von gut 1000 Zeilen (stdlib.h aus
// libc6-dev) in DejaVu Sans Mono, im Testfenster mit Eingabeverwaltung:
// - ein Tastendruck (Ereignis, Layout, Bild) neben dem Formatierer allein auf demselben Text
//   (Ziel: höchstens 1,2-mal so lang);
// - ein Caretschritt (Ereignis, Layout, Bild) und ein unverändertes Bild (Layout, Bild), beide ohne
//   neues Setzen und ohne Zuteilung (Ziel: „Saetze“ und „Zuteilungen“ je Durchlauf 0).

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

#include "base/Utf.h"
#include "bench/Zeitsammler.h"
#include "bench/Zuteilungen.h"
#include "ui/controls/text/TextAnsicht.h"
#include "ui/controls/text/TextBox.h"
#include "ui/controls/text/tests/Schriften.h"
#include "ui/core/tests/Testfenster.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {
namespace {

// Measures what a key press, a caret step and an unchanged frame cost in a multi-line text box
// holding a real header file. Feld builds the box inside a test window, focuses it and puts the
// caret in the middle of the text, so measuring starts from a settled state. Events go in through
// the window, then the layout is updated and the picture drawn, in that order. Beside the time,
// counters report how often the text was set again and, for the steps without new setting, how
// much was allocated.
constexpr int kBreite = 800, kHoehe = 600;

// Read once and then kept, so all benchmarks work on the same text. If the file cannot be opened,
// the text is empty.
const std::string& Quelltext() {
  static const std::string text = [] {
    std::ifstream ein("/usr/include/stdlib.h");
    std::stringstream s;
    s << ein.rdbuf();
    return s.str();
  }();
  return text;
}

const BibliothekRef& Bibliothek() {
  static const BibliothekRef b = test::Bibliothek({test::kDejaVuSansMono});
  return b;
}

// The order of the members matters: they are initialised from top to bottom, and fenster needs the
// finished wurzel. On destruction the window goes first.
struct Feld {
  Ref<StackPanel> wurzel = Neu<StackPanel>();
  Ref<TextBox> box = Neu<TextBox>();
  test::Testfenster fenster{wurzel, kBreite, kHoehe};

  Feld() {
    wurzel->SetWidth(kBreite);
    wurzel->SetHeight(kHoehe);
    TextElement::SetSchriftbibliothek(*box, Bibliothek());
    TextElement::SetFontFamily(*box, "DejaVu Sans Mono");
    TextElement::SetFontSize(*box, 13);
    box->SetAcceptsReturn(true);
    box->SetHeight(kHoehe);
    box->SetText(Quelltext());
    wurzel->FuegeHinzu(box);
    // The box receives the focus only once it hangs in the window's tree; later key events depend
    // on this focus.
    fenster.Eingabe().Fokussiere(box.get());
    Rahmen();
    // An empty selection just places the caret. The position counts UTF-16 units, hence
    // Utf16Laenge and not the byte length of the UTF-8 string.
    box->Select(static_cast<int>(base::Utf16Laenge(Quelltext()) / 2), 0);
    // Brings the jump of the caret into layout and picture now, so the first measured step does
    // not pay for it.
    Rahmen();
  }
  void Rahmen() {
    LayoutManager::Aktualisiere(wurzel.get(), kBreite, kHoehe);
    fenster.Bild();
  }
  void Sende(const EingabeEreignis& e) { fenster.Sende(e); }
};

void BM_Tastendruck(benchmark::State& state) {
  Feld f;
  // Typing and deleting alternate: the first pass inserts an x, the second removes it with Back.
  // The text therefore does not grow with the number of passes.
  bool tippen = true;
  const auto saetze = f.box->Ansicht().Satzlaeufe();
  double layout = 0, bild = 0;
  for (auto _ : state) {
    if (tippen)
      f.Sende(EingabeEreignis::Text('x', ModifierKeys::None, 0));
    else
      f.Sende(EingabeEreignis::Taste(true, Key::Back, ModifierKeys::None, false, 0));
    tippen = !tippen;
    // Taken after the event was sent, so handling the event is part of the total time but of
    // neither LayoutMs nor BildMs.
    const auto a = std::chrono::steady_clock::now();
    LayoutManager::Aktualisiere(f.wurzel.get(), kBreite, kHoehe);
    const auto b = std::chrono::steady_clock::now();
    f.fenster.Bild();
    layout += std::chrono::duration<double, std::milli>(b - a).count();
    bild += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - b).count();
  }
  state.counters["LayoutMs"] = layout / static_cast<double>(state.iterations());
  state.counters["BildMs"] = bild / static_cast<double>(state.iterations());
  // Settings per pass: 1 means that each key press set the text once.
  state.counters["Saetze"] =
      static_cast<double>(f.box->Ansicht().Satzlaeufe() - saetze) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Tastendruck)->Unit(benchmark::kMillisecond);

void BM_FormatiererAllein(benchmark::State& state) {
  // Converted before the loop, and set at the same font and size 13 as the box, so the ratio
  // compares equal work on the text.
  const std::u16string text = base::Utf8ZuUtf16(Quelltext());
  const auto schrift = Bibliothek()->Finde("DejaVu Sans Mono", 400, 5, false);
  text::TextFormatierer f;
  f.Bibliothek = Bibliothek();
  for (auto _ : state)
    benchmark::DoNotOptimize(f.Formatiere(text, schrift, text::TextAusrichtung::Anfang, 13, INFINITY).get());
}
BENCHMARK(BM_FormatiererAllein)->Unit(benchmark::kMillisecond);

// Zählt Setzen und Zuteilungen je Durchlauf.
template <class Schritt>
void OhneSetzen(benchmark::State& state, Feld& f, Schritt&& schritt) {
  for (int i = 0; i < 4; ++i)  // die wiederverwendeten Felder wachsen einmal
    schritt();
  // Both starting values are read after the four warm-up steps, so what those steps set or
  // allocate stays out.
  const auto saetze = f.box->Ansicht().Satzlaeufe();
  const auto zuteilungen = bench::gZuteilungen.load();
  for (auto _ : state)
    schritt();
  const double n = static_cast<double>(state.iterations());
  state.counters["Saetze"] = static_cast<double>(f.box->Ansicht().Satzlaeufe() - saetze) / n;
  state.counters["Zuteilungen"] = static_cast<double>(bench::gZuteilungen.load() - zuteilungen) / n;
}

void BM_Caretschritt(benchmark::State& state) {
  Feld f;
  // The caret swings between two neighbouring places, right and then left, so it never runs into
  // the end of the text however many passes there are.
  bool rechts = true;
  std::uint64_t ereignis = 0, layout = 0;
  OhneSetzen(state, f, [&] {
    const auto a = bench::gZuteilungen.load();
    f.Sende(EingabeEreignis::Taste(true, rechts ? Key::Right : Key::Left, ModifierKeys::None, false, 0));
    const auto b = bench::gZuteilungen.load();
    LayoutManager::Aktualisiere(f.wurzel.get(), kBreite, kHoehe);
    const auto c = bench::gZuteilungen.load();
    f.fenster.Bild();
    // Split by section: a to b is the event, b to c the layout. Drawing has no counter of its own
    // and shows up only in Zuteilungen.
    ereignis += b - a;
    layout += c - b;
    rechts = !rechts;
  });
  // OhneSetzen calls the step four times before measuring, and the sums here include those calls.
  // With 100 passes they cover 104 steps, so this 4 has to follow the number of warm-up steps
  // there.
  state.counters["ZEreignis"] = static_cast<double>(ereignis) / static_cast<double>(state.iterations() + 4);
  state.counters["ZLayout"] = static_cast<double>(layout) / static_cast<double>(state.iterations() + 4);
}
BENCHMARK(BM_Caretschritt)->Unit(benchmark::kMicrosecond);

void BM_UnveraendertesBild(benchmark::State& state) {
  Feld f;
  // Without an event before it, the frame finds nothing changed; what remains is the base cost of
  // layout and picture.
  OhneSetzen(state, f, [&] { f.Rahmen(); });
}
BENCHMARK(BM_UnveraendertesBild)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmor::ui

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    s.Verhaeltnis("BM_Tastendruck", "BM_FormatiererAllein");
  });
}

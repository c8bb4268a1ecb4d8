// Die Terminalansicht bei 240 × 70 Zellen über Emulator und Spiegel, mit der farbigen Ausgabe von
// grep --color=always -r -n über /usr/include und DejaVu Sans Mono (fonts-dejavu-core): ein ganzes
// Bild nach einer Vollbildausgabe mit warmem Glyphenspeicher (Layout, Zeichengang, Rasterisierer),
// ein Bild nach der Änderung einer Zeile, und der Text der Barrierefreiheit mit 10000 Zeilen Rückblick
// nach jedem Schub neben dem blossen Kopieren der Zeilentexte. Ziele: unter 8 ms und 1 ms je Bild
// auf einem Kern; der Text höchstens 1,5-mal so teuer wie das Kopieren.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "base/Prozess.h"
#include "bench/Zeitsammler.h"
#include "graphics/DrawingContext.h"
#include "graphics/Rasterisierer.h"
#include "terminal/Emulator.h"
#include "ui/controls/terminal/TerminalSpiegel.h"
#include "ui/controls/terminal/TerminalView.h"
#include "ui/controls/text/tests/Schriften.h"

namespace {

using namespace velmor;

constexpr int kSpalten = 240, kZeilen = 70;

// Die Zeilen der farbigen grep-Ausgabe, je höchstens so breit wie die Ansicht.
const std::vector<std::string>& Zeilen() {
  static const std::vector<std::string> zeilen = [] {
    base::ProzessStart start;
    start.Programm = "grep";
    start.Argumente = {"--color=always", "-r", "-n", "int", "/usr/include"};
    start.Umgebung = {{"LANG", "C.UTF-8"}, {"LC_ALL", "C.UTF-8"}, {"GREP_COLORS", ""}};
    start.Eingabe = base::Umleitung::Rohr;
    start.Fehlerausgabe = base::Umleitung::Verwerfen;
    auto p = base::Prozess::Starte(start);
    std::string aus;
    std::vector<std::byte> puffer(1 << 16);
    while (aus.size() < (8u << 20)) {
      const std::size_t n = p->Ausgabe()->Lies(puffer);
      if (n == 0)
        break;
      aus.append(reinterpret_cast<const char*>(puffer.data()), n);
    }
    p->ToeteGruppe();
    p->Warte();
    std::vector<std::string> z;
    for (std::size_t pos = 0; pos < aus.size();) {
      std::size_t ende = aus.find('\n', pos);
      if (ende == std::string::npos)
        break;
      // Lange Zeilen gekürzt, damit ein Bild genau 70 Zeilen zeigt (SGR zählt nicht mit).
      std::string zeile = aus.substr(pos, std::min<std::size_t>(ende - pos, 400));
      z.push_back(zeile + "\x1b[0m");
      pos = ende + 1;
    }
    return z;
  }();
  return zeilen;
}

struct Terminal {
  std::shared_ptr<ui::Dispatcher> dispatcher =
      ui::Dispatcher::Aktuell() ? ui::Dispatcher::Aktuell() : ui::Dispatcher::Erzeuge();
  std::shared_ptr<ui::TerminalPuffer> puffer;
  terminal::Emulator emulator;
  ui::TerminalSpiegel spiegel;
  ui::Ref<ui::TerminalView> ansicht = ui::Neu<ui::TerminalView>();
  // Wie ein Host: der Schmutzbereich wird aufgenommen und gerastert, ohne Vorfüllung (der Grund der
  // Ansicht deckt alles).
  std::unique_ptr<graphics::PixelFlaeche> flaeche;
  std::shared_ptr<graphics::DrawingList> liste = graphics::DrawingList::CreateReusable();
  graphics::DrawingContext kontext;
  graphics::Rasterisierer raster;
  double breite = 0, hoehe = 0;
  std::size_t naechste = 0;

  explicit Terminal(int rueckblick)
      : puffer(std::make_shared<ui::TerminalPuffer>(kSpalten, kZeilen, rueckblick)),
        emulator(kSpalten, kZeilen, rueckblick),
        spiegel(&emulator, puffer.get()) {
    ui::TextElement::SetSchriftbibliothek(*ansicht, ui::test::Testbibliothek());
    ui::TextElement::SetFontFamily(*ansicht, "DejaVu Sans Mono");
    ui::TextElement::SetFontSize(*ansicht, 14);
    ansicht->SetPuffer(puffer);
    ansicht->SetGroesseAnpassen(false);
    ansicht->SetCursorBlinken(false);
    ansicht->Measure(INFINITY, INFINITY);
    breite = std::ceil(kSpalten * ansicht->Zellbreite());
    hoehe = std::ceil(kZeilen * ansicht->Zellhoehe());
    flaeche = std::make_unique<graphics::PixelFlaeche>(int(breite), int(hoehe));
  }
  // Die nächsten Zeilen der Aufzeichnung als ganzer Bildschirm.
  void Vollbild() {
    std::string t = "\x1b[H\x1b[2J";
    for (int i = 0; i < kZeilen; ++i) {
      t += Zeilen()[naechste++ % Zeilen().size()];
      if (i + 1 < kZeilen)
        t += "\r\n";
    }
    spiegel.Schreibe(t);
  }
  void Bild() {
    ui::LayoutManager::Aktualisiere(ansicht.get(), breite, hoehe);
    const graphics::Rect schmutz = ansicht->NimmSchmutzBereich();
    const auto x0 = std::int32_t(std::max(0.0, std::floor(schmutz.X)));
    const auto y0 = std::int32_t(std::max(0.0, std::floor(schmutz.Y)));
    const auto x1 = std::int32_t(std::min(breite, std::ceil(schmutz.Right())));
    const auto y1 = std::int32_t(std::min(hoehe, std::ceil(schmutz.Bottom())));
    if (x1 <= x0 || y1 <= y0)
      return;
    const graphics::PixelRechteck r{x0, y0, x1 - x0, y1 - y0};
    kontext.Open(liste);
    ansicht->Zeichne(&kontext, r, 1.0);
    const auto aufnahme = kontext.Close();
    raster.Zeichne(aufnahme.get(), flaeche.get(), r, 1.0);
  }
};

// Mit Argument 1 baut der Rasterisierer auch für Rechteckbeschneidungen auf ganzen Pixeln eine
// Maske: der Vergleich mit dem Weg, der nur die Grenzen verengt.
void Vollbild(benchmark::State& state) {
  Terminal t(1000);
  t.raster.SetzeImmerMaske(state.range(0) != 0);
  for (int i = 0; i < 4; ++i) {  // warmer Glyphenspeicher
    t.Vollbild();
    t.Bild();
  }
  for (auto _ : state) {
    state.PauseTiming();
    t.Vollbild();
    state.ResumeTiming();
    t.Bild();
  }
  state.counters["glyphen"] = double(t.ansicht->Glyphenspeicher());
}
BENCHMARK(Vollbild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void EineZeile(benchmark::State& state) {
  Terminal t(1000);
  t.raster.SetzeImmerMaske(state.range(0) != 0);
  t.Vollbild();
  t.Bild();
  int i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    t.spiegel.Schreibe("\x1b[35;1H\x1b[2K" + Zeilen()[std::size_t(i++) % Zeilen().size()]);
    state.ResumeTiming();
    t.Bild();
  }
}
BENCHMARK(EineZeile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Ein Schub: eine neue Zeile am Ende, so dass sich Stand und Rückblick ändern.
void Schub(Terminal& t, int& i) {
  t.spiegel.Schreibe("\r\n" + Zeilen()[std::size_t(i++) % Zeilen().size()]);
}

Terminal& MitRueckblick() {
  static const auto t = [] {
    auto x = std::make_unique<Terminal>(10000);
    std::string text;
    for (int i = 0; i < 10000 + kZeilen; ++i)
      text += Zeilen()[std::size_t(i) % Zeilen().size()] + "\r\n";
    x->spiegel.Schreibe(text);
    return x;
  }();
  return *t;
}

void Barrieretext(benchmark::State& state) {
  Terminal& t = MitRueckblick();
  int i = 0;
  std::size_t laenge = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Schub(t, i);
    state.ResumeTiming();
    laenge += std::size_t(t.ansicht->Barrieretext().Laenge);
  }
  benchmark::DoNotOptimize(laenge);
  state.counters["zeilen"] = double(t.ansicht->Barrieretext().Zeilenanfaenge.size());
}
BENCHMARK(Barrieretext)->Unit(benchmark::kMillisecond);

// Der Vergleich: dieselben Zeilen nur als Texte aneinander kopiert.
void Zeilentexte(benchmark::State& state) {
  Terminal& t = MitRueckblick();
  int i = 0;
  std::size_t laenge = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Schub(t, i);
    state.ResumeTiming();
    std::lock_guard sperre(t.puffer->Sperre());
    std::string text;
    const int n = t.puffer->RueckblickLebend() + t.puffer->Zeilen();
    for (int z = 0; z < n; ++z) {
      const ui::TerminalZeile& zeile = t.puffer->ZeileGesamt(z);
      if (z > 0)
        text += '\n';
      text += zeile.Text(0, zeile.Breite(), true);
    }
    laenge += text.size();
  }
  benchmark::DoNotOptimize(laenge);
}
BENCHMARK(Zeilentexte)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    s.Verhaeltnis("Barrieretext", "Zeilentexte");
    s.Verhaeltnis("Vollbild/0", "Vollbild/1");
  });
}

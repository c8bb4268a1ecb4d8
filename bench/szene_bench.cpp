// Aufzeichnen und Abspielen einer Seitenszene von einer Million Befehlen (Pfade, Texte und Clips in
// Blöcken von zehn) neben cairo, das dieselbe Zeichnung auf einer Aufzeichnungsfläche festhält und
// sie auf eine zweite wiedergibt. Die Texte sind die Wörter der GPL-3 aus Debians base-files.
// Ziel: mindestens so schnell wie cairo.
//
// Gemessen (Mediane aus je fünf Wiederholungen, abwechselnd mit dem Stand vor dem Befehlsblock,
// taskset auf einen Kern, Last 11 bis 30 auf 15 Kernen): vorher hielt jeder Befehl eine eigene
// Operandenliste (zwei Zuteilungen, rund 220 MB je Szene), SzeneVelmor / SzeneCairo 1,04–1,37 im
// selben Lauf; mit dem Block (rund 45 MB in einer Zuteilung; Seitenfehler des Aufzeichnens je Szene
// von 55 000 auf 11 500, samt Abspielen von 95 000 auf 51 000) 0,52–0,97, meist 0,71. In eigenen Prozessen,
// damit keiner vom Haufen des anderen zehrt: vorher 298–426 ms gegen cairos 325–362 ms (0,96), jetzt 227–245
// ms gegen 345–386 ms (0,66). AufzeichnenVelmor fiel von 160–220 ms auf 14–47 ms; der Rest ist das Abspielen
// in die Anzeigeliste (ein Element je Clip, Pfad, Text und Gruppenende).

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/Gpl3Woerter.h"
#include "bench/Zeitsammler.h"
#include "documents/SzenenAbspieler.h"

namespace {

using namespace velmor::documents;

constexpr int kBloecke = 100000;  // je zehn Befehle

const std::vector<std::string>& Woerter() {
  return velmor::bench::Gpl3Woerter();
}

void Zeichne(AufzeichnendeZeichenflaeche& f);

void SzeneVelmor(benchmark::State& state) {
  std::size_t elemente = 0;
  for (auto _ : state) {
    AufzeichnendeZeichenflaeche f;
    Zeichne(f);
    const auto liste = SzenenAbspieler::Spiele(f.Szene().get());
    elemente = liste.Elemente.size();
    benchmark::DoNotOptimize(elemente);
  }
  state.counters["Elemente"] = double(elemente);
}

// Nur der Anteil des Aufzeichnens, zur Einordnung.
void AufzeichnenVelmor(benchmark::State& state) {
  for (auto _ : state) {
    AufzeichnendeZeichenflaeche f;
    Zeichne(f);
    benchmark::DoNotOptimize(f.Szene()->Befehle.Bytes());
  }
}

void Zeichne(AufzeichnendeZeichenflaeche& f) {
  const auto& woerter = Woerter();
  const auto farbe = Liste({0.2, 0.4, 0.6});
  {
    for (int i = 0; i < kBloecke; ++i) {
      const double x = i % 500, y = (i / 500) % 800;
      f.Save()
          .ClipRectangle(x, y, 40, 20)
          .SetFillColor(farbe)
          .MoveTo(x, y)
          .LineTo(x + 10, y)
          .CurveTo(x + 12, y + 2, x + 14, y + 6, x + 10, y + 10);
      f.ClosePath().FillPath();
      f.DrawText(woerter[i % woerter.size()], velmor::fonts::StandardFont::Helvetica, nullptr, x, y, 9);
      f.Restore();
    }
  }
}

void SzeneCairo(benchmark::State& state) {
  const auto& woerter = Woerter();
  const cairo_rectangle_t seite{0, 0, 595.2755905511812, 841.8897637795277};
  for (auto _ : state) {
    cairo_surface_t* erste = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &seite);
    cairo_t* cr = cairo_create(erste);
    cairo_select_font_face(cr, "Helvetica", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 9);
    for (int i = 0; i < kBloecke; ++i) {
      const double x = i % 500, y = (i / 500) % 800;
      cairo_save(cr);
      cairo_rectangle(cr, x, y, 40, 20);
      cairo_clip(cr);
      cairo_set_source_rgb(cr, 0.2, 0.4, 0.6);
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x + 10, y);
      cairo_curve_to(cr, x + 12, y + 2, x + 14, y + 6, x + 10, y + 10);
      cairo_close_path(cr);
      cairo_fill(cr);
      cairo_move_to(cr, x, y);
      cairo_show_text(cr, woerter[i % woerter.size()].c_str());
      cairo_restore(cr);
    }
    cairo_destroy(cr);
    // Wiedergabe auf eine zweite Aufzeichnungsfläche; ihre Tintengrenzen spielen die Befehle ab.
    cairo_surface_t* zweite = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &seite);
    cairo_t* cr2 = cairo_create(zweite);
    cairo_set_source_surface(cr2, erste, 0, 0);
    cairo_paint(cr2);
    cairo_destroy(cr2);
    double x0, y0, b, h;
    cairo_recording_surface_ink_extents(zweite, &x0, &y0, &b, &h);
    benchmark::DoNotOptimize(b);
    cairo_surface_destroy(zweite);
    cairo_surface_destroy(erste);
  }
}

BENCHMARK(SzeneVelmor)->Unit(benchmark::kMillisecond);
BENCHMARK(SzeneCairo)->Unit(benchmark::kMillisecond);
BENCHMARK(AufzeichnenVelmor)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(
      argc, argv, [](const velmor::bench::Zeitsammler& s) { s.Verhaeltnis("SzeneVelmor", "SzeneCairo"); });
}

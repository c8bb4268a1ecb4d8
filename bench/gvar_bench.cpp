// Statische Instanzen der variablen Inter (glyf und gvar, fonts-inter-variable) an zwei Punkten des
// Designraums neben FreeType, das an denselben Koordinaten jede Glyphe der variablen Schrift lädt:
// die Arbeit, bevor eine Instanz gezeichnet werden kann.

#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MULTIPLE_MASTERS_H

#include <vector>

#include "bench/Schriftdateien.h"
#include "bench/Zeitsammler.h"
#include "fonts/TrueTypeFont.h"
#include "fonts/VariableFont.h"

namespace {

using namespace velmor;

// Times how long two static instances of the variable Inter take, once with
// VariableFont::Instantiate and once with FreeType loading every glyph. Both benchmarks take the
// font bytes from Inter() and skip with an error when it returns null. Parsing or opening the font
// stays outside the timed loops, and one iteration covers both design points, so the two times
// compare directly in the ratio main requests.
const std::vector<std::uint8_t>* Inter() {
  return bench::Schriftdatei("Inter.var.ttf");
}

const fonts::VariableFont::UserCoords kPunkte[] = {{{"wght", 650}, {"slnt", -3}}, {{"wght", 180}}};

void InstanzVelmor(benchmark::State& state) {
  const auto* daten = Inter();
  if (!daten) {
    state.SkipWithError("Inter.var.ttf fehlt (fonts-inter-variable)");
    return;
  }
  const auto schrift = fonts::TrueTypeFont::Parse(*daten);
  for (auto _ : state)
    for (const auto& punkt : kPunkte) {
      auto bytes = fonts::VariableFont::Instantiate(schrift.get(), &punkt);
      benchmark::DoNotOptimize(bytes);
    }
}

void InstanzFreeType(benchmark::State& state) {
  const auto* daten = Inter();
  if (!daten) {
    state.SkipWithError("Inter.var.ttf fehlt (fonts-inter-variable)");
    return;
  }
  FT_Library bib = nullptr;
  FT_Face face = nullptr;
  FT_Init_FreeType(&bib);
  // FreeType reads from this buffer without copying it, so the vector must outlive the face.
  FT_New_Memory_Face(bib, daten->data(), static_cast<FT_Long>(daten->size()), 0, &face);
  // 16.16 fixed point: 650 * 65536 stands for 650.0. Values go by axis position, so the second
  // point spells out the slnt of 0 that kPunkte omits.
  const FT_Fixed design[2][2] = {{650 * 65536, -3 * 65536}, {180 * 65536, 0}};
  for (auto _ : state)
    for (const auto& d : design) {
      FT_Set_Var_Design_Coordinates(face, 2, const_cast<FT_Fixed*>(d));
      long punkte = 0;
      // Unscaled loading yields font units, so no size has to be set on the face.
      for (FT_Long g = 0; g < face->num_glyphs; ++g)
        if (FT_Load_Glyph(face, static_cast<FT_UInt>(g), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0)
          punkte += face->glyph->outline.n_points;
      benchmark::DoNotOptimize(punkte);
    }
  FT_Done_Face(face);
  FT_Done_FreeType(bib);
}

BENCHMARK(InstanzVelmor)->Unit(benchmark::kMillisecond);
BENCHMARK(InstanzFreeType)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    s.Verhaeltnis("InstanzVelmor", "InstanzFreeType");
  });
}

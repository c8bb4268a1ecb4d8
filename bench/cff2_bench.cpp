// CFF2-Instanzen der gebauten Inter-Schrift (fonts/tests/data/cff2var.otf, aus fonts-inter-variable):
// Umrisse aller Glyphen an einem Punkt des Designraums und die statische Schrift daraus, neben
// FreeType, das an denselben Koordinaten jede Glyphe lädt. Dazu ein CFF-Ausschnitt von 500 Glyphen
// ohne Gegner: gemessen wird die Zeit.

#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MULTIPLE_MASTERS_H

#include <fstream>
#include <iterator>
#include <vector>

#include "base/tests/Orte.h"
#include "bench/Schriftdateien.h"
#include "bench/Zeitsammler.h"
#include "fonts/Cff2Instancer.h"
#include "fonts/Cff2StaticFontBuilder.h"
#include "fonts/CffSubsetter.h"
#include "fonts/TrueTypeFont.h"

namespace {

using namespace velmor;

const std::vector<std::uint8_t>* Cff2Daten() {
  static const auto daten = [] {
    std::ifstream ein(velmor::base::test::Testdaten("fonts") / "cff2var.otf", std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
  }();
  return daten.empty() ? nullptr : &daten;
}

const fonts::Cff2Instancer::UserCoords kPunkt{{"wght", 650}, {"XTRA", 40}};

void InstanzVelmor(benchmark::State& state) {
  const auto* daten = Cff2Daten();
  if (!daten) {
    state.SkipWithError("cff2var.otf fehlt");
    return;
  }
  const auto schrift = fonts::TrueTypeFont::Parse(*daten);
  for (auto _ : state) {
    auto bytes = fonts::Cff2StaticFontBuilder::Build(
        schrift.get(), fonts::Cff2Instancer::Instantiate(schrift.get(), &kPunkt));
    benchmark::DoNotOptimize(bytes);
  }
}

void InstanzFreeType(benchmark::State& state) {
  const auto* daten = Cff2Daten();
  if (!daten) {
    state.SkipWithError("cff2var.otf fehlt");
    return;
  }
  FT_Library bib = nullptr;
  FT_Face face = nullptr;
  FT_Init_FreeType(&bib);
  FT_New_Memory_Face(bib, daten->data(), static_cast<FT_Long>(daten->size()), 0, &face);
  FT_Fixed design[2] = {650 * 65536, 40 * 65536};
  for (auto _ : state) {
    FT_Set_Var_Design_Coordinates(face, 2, design);
    long punkte = 0;
    for (FT_Long g = 0; g < face->num_glyphs; ++g)
      if (FT_Load_Glyph(face, static_cast<FT_UInt>(g), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0)
        punkte += face->glyph->outline.n_points;
    benchmark::DoNotOptimize(punkte);
  }
  FT_Done_Face(face);
  FT_Done_FreeType(bib);
}

// Noto Sans CJK lehnt der Ausschnitt ab (lokale Unterprogramme nicht direkt hinter ihrem Private
// DICT, die ganze Schrift wird eingebettet); gemessen wird daher TeX Gyre Termes (namensgeschlüsselt,
// gut 1100 Glyphen, fonts-texgyre).
void CffZuschnitt(benchmark::State& state) {
  const auto* bytes = bench::Schriftdatei("texgyretermes-regular.otf", {"/usr/share/texmf/fonts"});
  if (!bytes) {
    state.SkipWithError("texgyretermes-regular.otf fehlt (fonts-texgyre)");
    return;
  }
  const auto schrift = fonts::TrueTypeFont::Parse(*bytes);
  std::vector<int> ids;
  for (int i = 0; i < 500; ++i)
    ids.push_back(1 + static_cast<int>((static_cast<long long>(i) * 7919) % (schrift->GlyphCount() - 1)));
  std::size_t groesse = 0;
  for (auto _ : state) {
    auto r = fonts::CffSubsetter::Subset(schrift.get(), ids);
    groesse = r.size();
    benchmark::DoNotOptimize(r);
  }
  state.counters["Bytes"] = static_cast<double>(groesse);
}

BENCHMARK(InstanzVelmor)->Unit(benchmark::kMillisecond);
BENCHMARK(InstanzFreeType)->Unit(benchmark::kMillisecond);
BENCHMARK(CffZuschnitt)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    s.Verhaeltnis("InstanzVelmor", "InstanzFreeType");
  });
}

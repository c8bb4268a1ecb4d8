// Die Schriftmaschine neben FreeType im selben Lauf: Lesen einer CJK-Schrift aus ihrer Sammlung
// samt 2000 Zeichennachschlägen, und das Lesen der Umrisse jeder Glyphe von DejaVu Sans und jeder
// zehnten Glyphe von Noto Sans CJK (in Schrifteinheiten, ohne Hinting). Am Ende stehen die
// Verhältnisse der Zeiten (Velmor durch FreeType; unter 1 heißt schneller).
//
// Ungleich ist: FreeType liest eine Schrift einer Sammlung an Ort und Stelle, Velmor schreibt sie
// erst als eigenständige Datei heraus; FreeType baut beim Öffnen keine Zeichentabelle, sondern
// schlägt in der cmap-Teiltabelle nach. Die Schriften werden zur Laufzeit gesucht; fehlt eine,
// entfallen ihre Messungen.

#include <benchmark/benchmark.h>

#include <ft2build.h>
#include "bench/Schriftdateien.h"
#include "bench/Zeitsammler.h"
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cstdio>
#include <string>
#include <vector>

#include "fonts/GlyphBoundsReader.h"
#include "fonts/TrueTypeCollection.h"

namespace {

using namespace velmor::fonts;
using Puffer = std::vector<std::uint8_t>;

const Puffer* Schrift(const std::string& name) {
  return velmor::bench::Schriftdatei(name);
}

constexpr const char* kCjk = "NotoSansCJK-Regular.ttc";
constexpr const char* kDejaVu = "DejaVuSans.ttf";

std::uint32_t Codepunkt(int i) {
  return i % 2 ? 0x4E00 + static_cast<std::uint32_t>(i) * 7 : 0x20 + i % 90;
}

class Zaehler : public IGlyphOutlineSink, public IQuadraticGlyphOutlineSink {
 public:
  void MoveTo(double x, double) override { summe += x; }
  void LineTo(double x, double) override { summe += x; }
  void QuadraticTo(double, double, double x, double) override { summe += x; }
  void CubicTo(double, double, double, double, double x, double) override { summe += x; }
  double summe = 0;
};

using velmor::bench::FreeType;

void ParseVelmor(benchmark::State& state) {
  const Puffer* daten = Schrift(kCjk);
  if (!daten)
    return state.SkipWithError("Noto Sans CJK fehlt");
  for (auto _ : state) {
    const auto s = TrueTypeCollection::ParseFont(*daten, 0);
    int summe = 0;
    for (int i = 0; i < 2000; ++i)
      summe += s->GidForCodepoint(Codepunkt(i));
    benchmark::DoNotOptimize(summe);
  }
}

void ParseFreeType(benchmark::State& state) {
  const Puffer* daten = Schrift(kCjk);
  if (!daten)
    return state.SkipWithError("Noto Sans CJK fehlt");
  for (auto _ : state) {
    FT_Face face = nullptr;
    FT_New_Memory_Face(FreeType(), daten->data(), static_cast<FT_Long>(daten->size()), 0, &face);
    unsigned summe = 0;
    for (int i = 0; i < 2000; ++i)
      summe += FT_Get_Char_Index(face, Codepunkt(i));
    benchmark::DoNotOptimize(summe);
    FT_Done_Face(face);
  }
}

void UmrisseVelmor(benchmark::State& state, const char* name, int schritt) {
  const Puffer* daten = Schrift(name);
  if (!daten)
    return state.SkipWithError("Schrift fehlt");
  const auto s = TrueTypeCollection::ParseFont(*daten, 0);
  const auto leser = GlyphBoundsReader::Create(s);
  for (auto _ : state) {
    Zaehler z;
    for (int g = 0; g < s->GlyphCount(); g += schritt)
      leser.TryGetOutline(g, z);
    benchmark::DoNotOptimize(z.summe);
  }
}

void UmrisseFreeType(benchmark::State& state, const char* name, int schritt) {
  const Puffer* daten = Schrift(name);
  if (!daten)
    return state.SkipWithError("Schrift fehlt");
  FT_Face face = nullptr;
  FT_New_Memory_Face(FreeType(), daten->data(), static_cast<FT_Long>(daten->size()), 0, &face);
  FT_Outline_Funcs f{};
  f.move_to = [](const FT_Vector* p, void* u) { return *static_cast<double*>(u) += p->x, 0; };
  f.line_to = f.move_to;
  f.conic_to = [](const FT_Vector*, const FT_Vector* p, void* u) {
    return *static_cast<double*>(u) += p->x, 0;
  };
  f.cubic_to = [](const FT_Vector*, const FT_Vector*, const FT_Vector* p, void* u) {
    return *static_cast<double*>(u) += p->x, 0;
  };
  for (auto _ : state) {
    double summe = 0;
    for (int g = 0; g < face->num_glyphs; g += schritt) {
      if (FT_Load_Glyph(face, static_cast<FT_UInt>(g),
                        FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0)
        FT_Outline_Decompose(&face->glyph->outline, &f, &summe);
    }
    benchmark::DoNotOptimize(summe);
  }
  FT_Done_Face(face);
}

void DejaVuVelmor(benchmark::State& s) {
  UmrisseVelmor(s, kDejaVu, 1);
}
void DejaVuFreeType(benchmark::State& s) {
  UmrisseFreeType(s, kDejaVu, 1);
}
void CjkVelmor(benchmark::State& s) {
  UmrisseVelmor(s, kCjk, 10);
}
void CjkFreeType(benchmark::State& s) {
  UmrisseFreeType(s, kCjk, 10);
}

BENCHMARK(ParseVelmor)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseFreeType)->Unit(benchmark::kMillisecond);
BENCHMARK(DejaVuVelmor)->Unit(benchmark::kMillisecond);
BENCHMARK(DejaVuFreeType)->Unit(benchmark::kMillisecond);
BENCHMARK(CjkVelmor)->Unit(benchmark::kMillisecond);
BENCHMARK(CjkFreeType)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    s.Verhaeltnis("ParseVelmor", "ParseFreeType");
    s.Verhaeltnis("DejaVuVelmor", "DejaVuFreeType");
    s.Verhaeltnis("CjkVelmor", "CjkFreeType");
  });
}

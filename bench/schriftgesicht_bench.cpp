// Die Schrift der Oberfläche neben FreeType im selben Lauf: das erste TryGetGlyphOutline jeder
// Glyphe einer frisch geladenen Schrift (DejaVu Sans, Noto Sans CJK aus der Sammlung) neben
// FT_Load_Glyph mit Zerlegung des Umrisses in eine Punktliste, dann der gemerkte Zugriff; dazu
// Forme eines Laufs von 40 Zeichen als Treffer im Formungsspeicher und als Fehlgriff bei vollem
// Speicher (256 Läufe), neben FormeNeu ohne Speicher. Am Ende die Verhältnisse (unter 1 heißt
// schneller).

#include <benchmark/benchmark.h>

#include <ft2build.h>
#include "bench/Schriftdateien.h"
#include "bench/Zeitsammler.h"
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <memory>
#include <vector>

#include "text/Schrift.h"

namespace {

using velmor::text::Schrift;
using Puffer = std::vector<std::uint8_t>;
using Geteilt = std::shared_ptr<const Puffer>;

// Measures glyph outlines and text shaping of Schrift, with FreeType as the yardstick for outlines
// and FormeNeu as the one for shaping. The benchmarks get their bytes through Datei and skip
// themselves with an error if the font is missing. Cold outline runs load a new font in each
// iteration with the clock stopped, while the remembered and shaping runs keep one font and
// prepare it before the timed loop. main then relates the times by the registered benchmark names.
constexpr const char* kCjk = "NotoSansCJK-Regular.ttc";
constexpr const char* kDejaVu = "DejaVuSans.ttf";

Geteilt Datei(const char* name) {
  const Puffer* p = velmor::bench::Schriftdatei(name);
  // The deleter does nothing, so this pointer doesn't own the bytes; they must outlive each font
  // made from them. A missing file gives a null pointer, which callers check before use.
  return p ? Geteilt(p, [](const Puffer*) {}) : nullptr;
}

void ErsteUmrisseVelmor(benchmark::State& state, const char* name) {
  const Geteilt daten = Datei(name);
  if (!daten)
    return state.SkipWithError("Schrift fehlt");
  for (auto _ : state) {
    // A font that has already handed out its outlines would answer from memory, so each iteration
    // needs a new one. Loading stays outside the measurement, as does the release below.
    state.PauseTiming();
    auto schrift = Schrift::Laden(daten, 0);
    state.ResumeTiming();
    std::size_t punkte = 0;
    std::shared_ptr<velmor::graphics::PathGeometry> umriss;
    // Glyphs for which the call returns false add no points. Summing the points makes the loop use
    // each outline it receives.
    for (int g = 0; g < schrift->Font()->GlyphCount(); ++g)
      if (schrift->TryGetGlyphOutline(static_cast<std::uint32_t>(g), umriss))
        punkte += umriss->Points().size();
    benchmark::DoNotOptimize(punkte);
    state.PauseTiming();
    schrift.reset();
    state.ResumeTiming();
  }
}

// Wie ein Pfadbauer: Verben und Punkte je Glyphe in eigene Felder.
struct Pfad {
  std::vector<unsigned char> verben;
  std::vector<FT_Vector> punkte;
};

void ErsteUmrisseFreeType(benchmark::State& state, const char* name) {
  const Geteilt daten = Datei(name);
  if (!daten)
    return state.SkipWithError("Schrift fehlt");
  // Value initialisation also sets shift and delta to 0, so FreeType passes the coordinates on
  // unchanged.
  FT_Outline_Funcs f{};
  // The lambdas capture nothing, as they must convert to plain C function pointers; the target
  // path arrives through the user pointer. Each returns 0 because any other value would make
  // FT_Outline_Decompose stop.
  f.move_to = [](const FT_Vector* p, void* u) {
    auto* pfad = static_cast<Pfad*>(u);
    return pfad->verben.push_back(0), pfad->punkte.push_back(*p), 0;
  };
  f.line_to = [](const FT_Vector* p, void* u) {
    auto* pfad = static_cast<Pfad*>(u);
    return pfad->verben.push_back(1), pfad->punkte.push_back(*p), 0;
  };
  // A quadratic curve stores its control point before its end point, so one verb stands for two
  // points; the cubic case below stores three.
  f.conic_to = [](const FT_Vector* c, const FT_Vector* p, void* u) {
    auto* pfad = static_cast<Pfad*>(u);
    return pfad->verben.push_back(2), pfad->punkte.push_back(*c), pfad->punkte.push_back(*p), 0;
  };
  f.cubic_to = [](const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* p, void* u) {
    auto* pfad = static_cast<Pfad*>(u);
    pfad->verben.push_back(3);
    pfad->punkte.insert(pfad->punkte.end(), {*c1, *c2, *p});
    return 0;
  };
  for (auto _ : state) {
    state.PauseTiming();
    FT_Face face = nullptr;
    FT_New_Memory_Face(velmor::bench::FreeType(), daten->data(), static_cast<FT_Long>(daten->size()), 0,
                       &face);
    state.ResumeTiming();
    std::size_t punkte = 0;
    for (int g = 0; g < face->num_glyphs; ++g) {
      if (FT_Load_Glyph(face, static_cast<FT_UInt>(g),
                        FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
        continue;
      // A new path per glyph means that the growth of its arrays is part of the measured time, as
      // it would be for a path builder that keeps each glyph separately.
      Pfad pfad;
      FT_Outline_Decompose(&face->glyph->outline, &f, &pfad);
      punkte += pfad.punkte.size();
    }
    benchmark::DoNotOptimize(punkte);
    state.PauseTiming();
    FT_Done_Face(face);
    state.ResumeTiming();
  }
}

void GemerkteUmrisse(benchmark::State& state, const char* name) {
  const Geteilt daten = Datei(name);
  if (!daten)
    return state.SkipWithError("Schrift fehlt");
  const auto schrift = Schrift::Laden(daten, 0);
  std::shared_ptr<velmor::graphics::PathGeometry> umriss;
  const int n = schrift->Font()->GlyphCount();
  // Requests each outline once before timing, so that the measured loop sees only repeated access.
  for (int g = 0; g < n; ++g)
    schrift->TryGetGlyphOutline(static_cast<std::uint32_t>(g), umriss);
  for (auto _ : state) {
    std::size_t punkte = 0;
    for (int g = 0; g < n; ++g)
      if (schrift->TryGetGlyphOutline(static_cast<std::uint32_t>(g), umriss))
        punkte += umriss->Points().size();
    benchmark::DoNotOptimize(punkte);
  }
  state.counters["Glyphen"] = n;
}

std::vector<std::int32_t> Lauf(int nummer) {
  const char* satz = "Zwölf Boxkämpfer jagen Viktor quer über ";
  std::vector<std::int32_t> cp;
  // Takes the text byte by byte, up to 40 entries. The cast to unsigned char keeps bytes above 127
  // from becoming negative values.
  for (const char* p = satz; *p && cp.size() < 40; ++p)
    cp.push_back(static_cast<unsigned char>(*p));
  // Guarantees exactly 40 entries, so the two indices written below exist whatever the length of
  // the sentence.
  cp.resize(40, ' ');
  // The last two places encode the number: 27 gives 'B' (27 % 26 = 1) at the end and 'b' (27 / 26
  // = 1) before it. Runs therefore differ for numbers 0 to 675, which covers the 512 that
  // FormeFehlgriff needs.
  cp[39] = 'A' + nummer % 26;
  cp[38] = 'a' + (nummer / 26) % 26;
  return cp;
}

void FormeTreffer(benchmark::State& state) {
  const Geteilt daten = Datei(kDejaVu);
  if (!daten)
    return state.SkipWithError("Schrift fehlt");
  const auto schrift = Schrift::Laden(daten, 0);
  const auto lauf = Lauf(0);
  // Shapes the run once beforehand, so that even the first timed call finds it remembered.
  schrift->Forme(lauf, 0);
  for (auto _ : state)
    benchmark::DoNotOptimize(schrift->Forme(lauf, 0));
}

// 512 Läufe im Kreis: der Speicher ist voll, und jeder Lauf wurde vor 512 anderen zuletzt benutzt.
void FormeFehlgriff(benchmark::State& state) {
  const Geteilt daten = Datei(kDejaVu);
  if (!daten)
    return state.SkipWithError("Schrift fehlt");
  const auto schrift = Schrift::Laden(daten, 0);
  std::vector<std::vector<std::int32_t>> laeufe;
  for (int i = 0; i < 512; ++i)
    laeufe.push_back(Lauf(i));
  // Goes through all runs in order before timing. The measured loop starts again at index 0, the
  // run unused for longest, and keeps that order, so no run returns before the 511 others have
  // been requested.
  for (const auto& l : laeufe)
    schrift->Forme(l, 0);
  std::size_t i = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(schrift->Forme(laeufe[i++ % laeufe.size()], 0));
}

void FormeNeu(benchmark::State& state) {
  const Geteilt daten = Datei(kDejaVu);
  if (!daten)
    return state.SkipWithError("Schrift fehlt");
  const auto schrift = Schrift::Laden(daten, 0);
  // The same run as in FormeTreffer, so that their ratio compares equal text.
  const auto lauf = Lauf(0);
  for (auto _ : state)
    benchmark::DoNotOptimize(schrift->FormeNeu(lauf, 0));
}

BENCHMARK_CAPTURE(ErsteUmrisseVelmor, DejaVu, kDejaVu)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ErsteUmrisseFreeType, DejaVu, kDejaVu)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ErsteUmrisseVelmor, Cjk, kCjk)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ErsteUmrisseFreeType, Cjk, kCjk)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GemerkteUmrisse, DejaVu, kDejaVu)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(GemerkteUmrisse, Cjk, kCjk)->Unit(benchmark::kMicrosecond);
BENCHMARK(FormeTreffer);
BENCHMARK(FormeFehlgriff);
BENCHMARK(FormeNeu);

}  // namespace

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    // BENCHMARK_CAPTURE registers under function name, slash and case name; these strings must
    // match that form.
    s.Verhaeltnis("ErsteUmrisseVelmor/DejaVu", "ErsteUmrisseFreeType/DejaVu");
    s.Verhaeltnis("ErsteUmrisseVelmor/Cjk", "ErsteUmrisseFreeType/Cjk");
    // Remembered access is set against FreeType's first pass, since there is no FreeType benchmark
    // with stored paths here.
    s.Verhaeltnis("GemerkteUmrisse/DejaVu", "ErsteUmrisseFreeType/DejaVu");
    s.Verhaeltnis("FormeTreffer", "FormeNeu");
    s.Verhaeltnis("FormeFehlgriff", "FormeNeu");
  });
}

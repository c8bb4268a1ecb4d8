// Unterschneidung, Ligaturen und Farbglyphen der Schriftmaschine. Neben FreeType im selben Lauf:
// FT_Get_Kerning über dieselben Glyphenpaare eines 2000-Zeichen-Texts wie GlyphKerning::Between
// (DejaVu Sans, Noto Sans). Ligaturen: Apply auf 10000 Glyphen neben dem einfachen Weg, der nach
// jeder Ersetzung von vorn sucht (MergeOnce bis nichts mehr passt). Gemessen ohne Gegenstück: Build
// der Unterschneidung, MeasureText, ColorFontV1::Layers je Glyphe der Testschrift und
// TryGetGlyphBitmap je Glyphe von Noto Color Emoji. Am Ende stehen die Verhältnisse (Velmor durch
// Vergleich; unter 1 heißt schneller).
//
// Ungleich ist: FreeType 2.12 liest für FT_Get_Kerning nur die kern-Tabelle (Noto Sans hat keine,
// dort antwortet es sofort 0), Velmor die GPOS-Paare und Klassentabellen samt kern.

#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>
#include <vector>

#include "base/tests/Orte.h"
#include "bench/Schriftdateien.h"
#include "bench/Zeitsammler.h"
#include "fonts/ColorBitmapFont.h"
#include "fonts/ColorFontV1.h"
#include "fonts/GlyphKerning.h"
#include "fonts/GlyphSubstitution.h"
#include "fonts/TrueTypeFont.h"

namespace {

using namespace velmor::fonts;
using Puffer = std::vector<std::uint8_t>;

const Puffer* Datei(const std::string& name) {
  return velmor::bench::Schriftdatei(name, {velmor::base::test::Testdaten("fonts").string()});
}

// A missing file marks the benchmark as skipped and gives null, so each caller tests the result
// and returns before it touches the font or enters its loop.
std::shared_ptr<const TrueTypeFont> Schrift(benchmark::State& state, const char* name) {
  const Puffer* daten = Datei(name);
  if (!daten) {
    state.SkipWithError((std::string(name) + " fehlt").c_str());
    return nullptr;
  }
  return TrueTypeFont::Parse(*daten);
}

// The length counts UTF-16 units. The sentence holds 122 of them, so for 2000 it is appended 17
// times (2074) and then cut in mid-word, after "größ". Every character in it fits in one unit, so
// the cut cannot split a surrogate pair.
std::u16string Text(std::size_t laenge) {
  const std::u16string satz =
      u"Falsches \u00DCben von Xylophonmusik qu\u00E4lt jeden gr\u00F6\u00DFeren Zwerg. AVATAR, Wolf, "
      u"Tyrannei; "
      u"\"LT\" 1,7 % V.A.T. Tr\u00FCffel: ffi fl fj. ";
  std::u16string text;
  while (text.size() < laenge)
    text += satz;
  text.resize(laenge);
  return text;
}

using velmor::bench::FreeType;

void KerningBuild(benchmark::State& state, const char* name) {
  const auto font = Schrift(state, name);
  if (!font)
    return;
  // The font is parsed once, outside the loop. Each pass builds the kerning anew and drops it, so
  // only Build is timed.
  for (auto _ : state)
    benchmark::DoNotOptimize(GlyphKerning::Build(*font));
}

void BetweenVelmor(benchmark::State& state, const char* name) {
  const auto font = Schrift(state, name);
  if (!font)
    return;
  // May be null. The loop then adds 0 for each pair, and what is timed is the bare walk over the
  // glyphs.
  const GlyphKerning* kerning = font->Kerning();
  const std::vector<int> glyphen = font->GlyphIdsForText(Text(2000));
  for (auto _ : state) {
    long summe = 0;
    // Starts at 1 because each step looks at a glyph and its predecessor: n glyphs give n - 1
    // pairs, and an empty list gives none.
    for (std::size_t i = 1; i < glyphen.size(); ++i)
      summe += kerning ? kerning->Between(glyphen[i - 1], glyphen[i]) : 0;
    benchmark::DoNotOptimize(summe);
  }
}

void BetweenFreeType(benchmark::State& state, const char* name) {
  const Puffer* daten = Datei(name);
  const auto font = Schrift(state, name);
  if (!font)
    return;
  FT_Face face;
  // Nonzero means failure. FreeType does not copy the bytes, so the buffer behind daten must
  // outlive the face.
  if (FT_New_Memory_Face(FreeType(), daten->data(), static_cast<FT_Long>(daten->size()), 0, &face)) {
    state.SkipWithError("FreeType liest die Schrift nicht");
    return;
  }
  // The glyph ids come from Velmor's font here too, so both sides ask for exactly the same pairs.
  const std::vector<int> glyphen = font->GlyphIdsForText(Text(2000));
  for (auto _ : state) {
    long summe = 0;
    for (std::size_t i = 1; i < glyphen.size(); ++i) {
      FT_Vector v;
      // Unscaled values are in font units, so no character size has to be set on the face first.
      FT_Get_Kerning(face, static_cast<FT_UInt>(glyphen[i - 1]), static_cast<FT_UInt>(glyphen[i]),
                     FT_KERNING_UNSCALED, &v);
      summe += v.x;
    }
    benchmark::DoNotOptimize(summe);
  }
  FT_Done_Face(face);
}

void MeasureText(benchmark::State& state, const char* name) {
  const auto font = Schrift(state, name);
  if (!font)
    return;
  const std::u16string text = Text(2000);
  for (auto _ : state)
    benchmark::DoNotOptimize(font->MeasureText(text, 12));
}

std::vector<int> LigaturText(const TrueTypeFont& font) {
  std::u16string text;
  while (text.size() < 10000)
    text += u"office ffi fl affluent ";
  // The phrase has 23 characters: 435 copies make 10005, and the cut drops the last five, so the
  // text ends in "affl".
  text.resize(10000);
  return font.GlyphIdsForText(text);
}

void ApplyVelmor(benchmark::State& state) {
  const auto font = Schrift(state, "DejaVuSans.ttf");
  if (!font)
    return;
  const auto ersetzung = GlyphSubstitution::Build(*font);
  const std::vector<int> glyphen = LigaturText(*font);
  // The input list is const and stays as it was, so each pass starts again from glyphs that are
  // not yet joined.
  for (auto _ : state)
    benchmark::DoNotOptimize(ersetzung->Apply(glyphen));
}

void ApplyNeuerDurchlauf(benchmark::State& state) {
  const auto font = Schrift(state, "DejaVuSans.ttf");
  if (!font)
    return;
  const auto ersetzung = GlyphSubstitution::Build(*font);
  const std::vector<int> glyphen = LigaturText(*font);
  for (auto _ : state) {
    // MergeOnce changes the list it is given, so the list has to be rebuilt on each pass;
    // otherwise the second pass would find nothing left to merge. Filling it is therefore part of
    // the measured time.
    std::vector<GlyphSubstitution::Run> laeufe;
    for (int i = 0; i < static_cast<int>(glyphen.size()); ++i)
      laeufe.push_back({glyphen[i], i, 1});
    // The work sits in the condition, so the body is empty. The loop ends when MergeOnce reports
    // no further match. The bound on n is a backstop: joining n glyphs can shorten the list at
    // most n - 1 times, so 10000 glyphs never need more than the 10001 calls allowed.
    for (std::size_t n = 0; n <= glyphen.size() && ersetzung->MergeOnce(laeufe); ++n) {
    }
    benchmark::DoNotOptimize(laeufe);
  }
}

void ColrV1Layers(benchmark::State& state) {
  const auto font = Schrift(state, "colr1.ttf");
  if (!font)
    return;
  const std::vector<double> koordinaten = {0.5};
  for (auto _ : state)
    for (int g = 27; g <= 35; ++g)
      benchmark::DoNotOptimize(ColorFontV1::Layers(font.get(), g, 0, koordinaten));
  // The 9 is the number of glyphs from 27 to 35 inclusive. It must change together with the loop
  // bounds, or the items per second will be wrong.
  state.SetItemsProcessed(state.iterations() * 9);
}

void EmojiBitmaps(benchmark::State& state) {
  const auto font = Schrift(state, "NotoColorEmoji.ttf");
  if (!font)
    return;
  int g = 4;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ColorBitmapFont::TryGetGlyphBitmap(font.get(), g, 32));
    // Steps through 4, 11, 18 and so on up to 3903, the first value not below 3900, then starts
    // over: 558 different glyphs per round, one per iteration.
    g = g >= 3900 ? 4 : g + 7;
  }
  state.SetItemsProcessed(state.iterations());
}

// The second argument becomes part of the name, as in "BetweenVelmor/DejaVu". main looks up the
// ratios by these strings, so a renamed function or case has to be renamed there as well.
BENCHMARK_CAPTURE(KerningBuild, DejaVu, "DejaVuSans.ttf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(KerningBuild, Noto, "NotoSans-Regular.ttf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BetweenVelmor, DejaVu, "DejaVuSans.ttf")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BetweenFreeType, DejaVu, "DejaVuSans.ttf")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BetweenVelmor, Noto, "NotoSans-Regular.ttf")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BetweenFreeType, Noto, "NotoSans-Regular.ttf")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(MeasureText, DejaVu, "DejaVuSans.ttf")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(MeasureText, Noto, "NotoSans-Regular.ttf")->Unit(benchmark::kMicrosecond);
BENCHMARK(ApplyVelmor)->Unit(benchmark::kMicrosecond);
BENCHMARK(ApplyNeuerDurchlauf)->Unit(benchmark::kMicrosecond);
BENCHMARK(ColrV1Layers)->Unit(benchmark::kMicrosecond);
BENCHMARK(EmojiBitmaps)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    s.Verhaeltnis("BetweenVelmor/DejaVu", "BetweenFreeType/DejaVu");
    s.Verhaeltnis("BetweenVelmor/Noto", "BetweenFreeType/Noto");
    s.Verhaeltnis("ApplyVelmor", "ApplyNeuerDurchlauf");
  });
}

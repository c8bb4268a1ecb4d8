// Die Schriftmaschine neben FreeType im selben Lauf: Öffnen einer CJK-Schrift aus ihrer Sammlung
// mit einem Zeichennachschlag und mit 2000, das Öffnen jeder Schrift jeder installierten Datei
// (Sammlungen Schrift für Schrift) mit einem Nachschlag, und das Lesen der Umrisse jeder Glyphe von
// DejaVu Sans und jeder zehnten Glyphe von Noto Sans CJK (in Schrifteinheiten, ohne Hinting). Am
// Ende stehen die Verhältnisse der Zeiten (Velmor durch FreeType; unter 1 heißt schneller).
//
// Beide lesen Schriften einer Sammlung an Ort und Stelle aus den einmal gelesenen Bytes der Datei;
// Velmor baut seine Zeichentabelle beim Öffnen (Format 12: beim ersten Nachschlag), FreeType schlägt
// in der cmap-Teiltabelle nach. Die
// Schriften werden zur Laufzeit gesucht; fehlt eine, entfallen ihre Messungen.

#include <benchmark/benchmark.h>

#include <ft2build.h>
#include "bench/Schriftdateien.h"
#include "bench/Zeitsammler.h"
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "fonts/GlyphBoundsReader.h"
#include "fonts/TrueTypeCollection.h"

namespace {

using namespace velmor::fonts;
using Puffer = std::vector<std::uint8_t>;

using Geteilt = std::shared_ptr<const Puffer>;

Puffer LiesDatei(const std::filesystem::path& pfad) {
  std::ifstream ein(pfad, std::ios::binary);
  return Puffer((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
}

// Jede Datei unter den Schriftordnern mit ihren Bytes, einmal gelesen.
const std::vector<Geteilt>& AlleSchriften() {
  static const std::vector<Geteilt> alle = [] {
    std::vector<std::filesystem::path> pfade;
    std::error_code f;
    for (const char* wurzel : {"/usr/local/share/fonts", "/usr/share/fonts"}) {
      if (!std::filesystem::is_directory(wurzel, f))
        continue;
      for (std::filesystem::recursive_directory_iterator d(wurzel, f), e; !f && d != e; d.increment(f)) {
        const auto endung = d->path().extension();
        if (d->is_regular_file() &&
            (endung == ".ttf" || endung == ".otf" || endung == ".ttc" || endung == ".otc"))
          pfade.push_back(d->path());
      }
    }
    std::sort(pfade.begin(), pfade.end());
    std::vector<Geteilt> dateien;
    for (const auto& p : pfade)
      dateien.push_back(std::make_shared<const Puffer>(LiesDatei(p)));
    return dateien;
  }();
  return alle;
}

// Die Bytes leben bis zum Ende des Laufs; der Zeiger teilt sie nur.
Geteilt Schrift(const std::string& name) {
  const Puffer* p = velmor::bench::Schriftdatei(name);
  return p ? Geteilt(p, [](const Puffer*) {}) : nullptr;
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

void ParseVelmor(benchmark::State& state, int nachschlaege) {
  const Geteilt daten = Schrift(kCjk);
  if (!daten)
    return state.SkipWithError("Noto Sans CJK fehlt");
  for (auto _ : state) {
    const auto s = TrueTypeCollection::ParseFont(daten, 0);
    int summe = 0;
    for (int i = 0; i < nachschlaege; ++i)
      summe += s->GidForCodepoint(Codepunkt(i));
    benchmark::DoNotOptimize(summe);
  }
}

void ParseFreeType(benchmark::State& state, int nachschlaege) {
  const Geteilt daten = Schrift(kCjk);
  if (!daten)
    return state.SkipWithError("Noto Sans CJK fehlt");
  for (auto _ : state) {
    FT_Face face = nullptr;
    FT_New_Memory_Face(FreeType(), daten->data(), static_cast<FT_Long>(daten->size()), 0, &face);
    unsigned summe = 0;
    for (int i = 0; i < nachschlaege; ++i)
      summe += FT_Get_Char_Index(face, Codepunkt(i));
    benchmark::DoNotOptimize(summe);
    FT_Done_Face(face);
  }
}

// Jede Schrift jeder Datei einmal öffnen und 'A' nachschlagen, wie ein erster Lauf über alle Schriften.
void AlleVelmor(benchmark::State& state) {
  const auto& alle = AlleSchriften();
  for (auto _ : state) {
    int summe = 0;
    for (const Geteilt& d : alle) {
      try {
        const int anzahl = TrueTypeCollection::IsCollection(*d) ? TrueTypeCollection::FontCount(*d) : 1;
        for (int i = 0; i < anzahl; ++i)
          summe += TrueTypeCollection::ParseFont(d, i)->GidForCodepoint('A');
      } catch (const std::exception&) {
      }
    }
    benchmark::DoNotOptimize(summe);
  }
  state.counters["Dateien"] = double(alle.size());
}

void AlleFreeType(benchmark::State& state) {
  const auto& alle = AlleSchriften();
  for (auto _ : state) {
    unsigned summe = 0;
    for (const Geteilt& d : alle) {
      FT_Long anzahl = 1;
      for (FT_Long i = 0; i < anzahl; ++i) {
        FT_Face face = nullptr;
        if (FT_New_Memory_Face(FreeType(), d->data(), static_cast<FT_Long>(d->size()), i, &face) != 0)
          break;
        anzahl = face->num_faces;
        summe += FT_Get_Char_Index(face, 'A');
        FT_Done_Face(face);
      }
    }
    benchmark::DoNotOptimize(summe);
  }
}

void UmrisseVelmor(benchmark::State& state, const char* name, int schritt) {
  const Geteilt daten = Schrift(name);
  if (!daten)
    return state.SkipWithError("Schrift fehlt");
  const auto s = TrueTypeCollection::ParseFont(daten, 0);
  const auto leser = GlyphBoundsReader::Create(s);
  for (auto _ : state) {
    Zaehler z;
    for (int g = 0; g < s->GlyphCount(); g += schritt)
      leser.TryGetOutline(g, z);
    benchmark::DoNotOptimize(z.summe);
  }
}

void UmrisseFreeType(benchmark::State& state, const char* name, int schritt) {
  const Geteilt daten = Schrift(name);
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

BENCHMARK_CAPTURE(ParseVelmor, EinNachschlag, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ParseFreeType, EinNachschlag, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ParseVelmor, Nachschlaege2000, 2000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ParseFreeType, Nachschlaege2000, 2000)->Unit(benchmark::kMillisecond);
BENCHMARK(AlleVelmor)->Unit(benchmark::kMillisecond);
BENCHMARK(AlleFreeType)->Unit(benchmark::kMillisecond);
BENCHMARK(DejaVuVelmor)->Unit(benchmark::kMillisecond);
BENCHMARK(DejaVuFreeType)->Unit(benchmark::kMillisecond);
BENCHMARK(CjkVelmor)->Unit(benchmark::kMillisecond);
BENCHMARK(CjkFreeType)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    s.Verhaeltnis("ParseVelmor/EinNachschlag", "ParseFreeType/EinNachschlag");
    s.Verhaeltnis("ParseVelmor/Nachschlaege2000", "ParseFreeType/Nachschlaege2000");
    s.Verhaeltnis("AlleVelmor", "AlleFreeType");
    s.Verhaeltnis("DejaVuVelmor", "DejaVuFreeType");
    s.Verhaeltnis("CjkVelmor", "CjkFreeType");
  });
}

// Laden echter SVG-Dateien: jede Datei von Adwaita und Papirus, geladen mit SvgXmlLoader samt den
// Werten (viewBox, Grösse, Abbildung, Transformationen, Farben) und Formen mit Rahmen aller
// Elemente, neben librsvg (rsvg_handle_new_from_data und die natürliche Grösse) und neben reinem
// expat ohne Baum als Untergrenze. Ziel: mindestens so schnell wie librsvg.

#include <benchmark/benchmark.h>
#include <expat.h>
#include <librsvg/rsvg.h>

#include <string>
#include <vector>

#include "bench/Zeitsammler.h"
#include "documents/SvgMatrix.h"
#include "documents/SvgPaint.h"
#include "documents/SvgShapes.h"
#include "documents/SvgViewport.h"
#include "documents/SvgXmlLoader.h"
#include "documents/tests/Testbaum.h"

namespace {

using namespace velmor::documents;

// The first call reads every file into a function-local static, and later calls return the same
// strings. All three benchmarks therefore parse identical bytes from memory.
const std::vector<std::string>& Dateien() {
  static const std::vector<std::string> inhalte = [] {
    std::vector<std::string> v;
    for (const auto& d : testbaum::SvgDateien({testbaum::kAdwaita, testbaum::kPapirus}))
      v.push_back(testbaum::LiesDatei(d));
    return v;
  }();
  return inhalte;
}

// Sums the sizes of all loaded files. A file that a parser rejects counts too, so each throughput
// figure refers to the same amount of input.
std::int64_t Bytes() {
  std::int64_t n = 0;
  for (const auto& d : Dateien())
    n += std::int64_t(d.size());
  return n;
}

// Touches the values a renderer would need and counts the usable ones. The count has no meaning of
// its own; it gives the caller a result that depends on the work.
std::size_t Werte(const SvgElement& wurzel) {
  std::size_t n = 0;
  try {
    // A missing attribute is passed on as an empty string. An exception here ends only the root's
    // viewport part, and the walk below still runs.
    const auto box = SvgViewport::ParseViewBox(wurzel.Attribute("viewBox").value_or(""));
    const auto g = SvgViewport::NaturalSize(wurzel, box);
    n += SvgViewport::Create(box, wurzel.Attribute("preserveAspectRatio").value_or(""), g.Breite, g.Hoehe)
             .Matrix.IsFinite();
  } catch (const std::exception&) {
  }
  // An explicit stack replaces recursion, so nesting depth costs heap instead of call stack. The
  // last child is visited first, which does not matter because the results are only summed. The
  // raw pointers are valid as long as the caller keeps the tree alive.
  std::vector<const SvgElement*> offen{&wurzel};
  while (!offen.empty()) {
    const SvgElement* e = offen.back();
    offen.pop_back();
    // The try block covers one element. If its transform throws, its fill and shape are skipped,
    // but its children are still pushed because that happens after the catch.
    try {
      if (const auto t = e->Attribute("transform"))
        n += SvgTransformParser::Parse(*t).IsFinite();
      if (const auto f = e->Attribute("fill"))
        n += SvgPaintParser::Parse(*f).Kind == SvgPaintKind::Color;
      if (const auto form = SvgShapes::Build(*e))
        n += SvgBoundingBox::Of(*form).has_value();
    } catch (const std::exception&) {
    }
    for (const auto& k : e->Children())
      offen.push_back(k.get());
  }
  return n;
}

void LadenVelmor(benchmark::State& state) {
  const auto& dateien = Dateien();  // Lesen der Dateien zählt nicht mit
  for (auto _ : state) {
    std::size_t n = 0;
    for (const auto& d : dateien) {
      try {
        // The temporary returned by Load lives until the end of this statement, which keeps the
        // tree behind the reference valid for the whole walk.
        n += Werte(*SvgXmlLoader::Load(d));
      } catch (const std::exception&) {
      }
    }
    benchmark::DoNotOptimize(n);
  }
  state.SetBytesProcessed(state.iterations() * Bytes());
}
BENCHMARK(LadenVelmor)->Unit(benchmark::kMillisecond);

void LadenLibrsvg(benchmark::State& state) {
  const auto& dateien = Dateien();
  for (auto _ : state) {
    double summe = 0;
    for (const auto& d : dateien) {
      GError* fehler = nullptr;
      RsvgHandle* h = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(d.data()), d.size(), &fehler);
      if (!h) {
        // A null handle comes with a GError that belongs to the caller, so it is released before
        // the next file.
        g_clear_error(&fehler);
        continue;
      }
      double w = 0, hoehe = 0;
      // Returns false when the document has no size expressible in pixels; the sum then stays as
      // it is.
      if (rsvg_handle_get_intrinsic_size_in_pixels(h, &w, &hoehe))
        summe += w + hoehe;
      g_object_unref(h);
    }
    benchmark::DoNotOptimize(summe);
  }
  state.SetBytesProcessed(state.iterations() * Bytes());
}
BENCHMARK(LadenLibrsvg)->Unit(benchmark::kMillisecond);

void LadenExpat(benchmark::State& state) {
  const auto& dateien = Dateien();
  for (auto _ : state) {
    std::size_t n = 0;
    for (const auto& d : dateien) {
      XML_Parser p = XML_ParserCreateNS(nullptr, '\x1f');
      XML_SetUserData(p, &n);
      // A lambda without captures converts to the C function pointer expat expects, so the counter
      // has to travel through the user data set above.
      XML_SetStartElementHandler(
          p, [](void* z, const XML_Char*, const XML_Char**) { ++*static_cast<std::size_t*>(z); });
      // The final 1 marks this buffer as the end of the document; the whole file goes in with one
      // call.
      XML_Parse(p, d.data(), int(d.size()), 1);
      XML_ParserFree(p);
    }
    benchmark::DoNotOptimize(n);
  }
  state.SetBytesProcessed(state.iterations() * Bytes());
}
BENCHMARK(LadenExpat)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    s.Verhaeltnis("LadenVelmor", "LadenLibrsvg");
    s.Verhaeltnis("LadenVelmor", "LadenExpat");
  });
}

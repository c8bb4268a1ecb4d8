// Die ganze Bildkette auf echten Symbolen: jede verschiedene SVG-Datei von Papirus in natürlicher
// Grösse laden, zeichnen, abspielen, malen und rastern, neben librsvg (rsvg_handle_new_from_data
// und rsvg_handle_render_document in eine cairo-Fläche derselben Grösse). Ziel: mindestens so
// schnell wie librsvg.

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "bench/Zeitsammler.h"
#include "documents/SeitenZeichner.h"
#include "documents/SvgViewport.h"
#include "documents/SvgXmlLoader.h"
#include "documents/SvgZeichnung.h"
#include "documents/SzenenAbspieler.h"
#include "documents/tests/Testbaum.h"
#include "graphics/PixelFlaeche.h"
#include "graphics/Rasterisierer.h"

namespace {

using namespace velmor::documents;

// One distinct SVG with its natural size in both units: points for the display list, whole pixels
// for the target surface. Both benchmarks read the same entries, so they draw the same files at
// the same pixel size.
struct Datei {
  std::string Inhalt;
  double Breite = 0, Hoehe = 0;  // Punkte
  int PixelBreite = 0, PixelHoehe = 0;
};

// The list is built once, on the first call, which both benchmarks make before their timing loop,
// so reading files and working out sizes is not measured.
const std::vector<Datei>& Dateien() {
  static const std::vector<Datei> dateien = [] {
    std::vector<Datei> v;
    std::set<std::string> gesehen;
    for (const auto& d : testbaum::SvgDateien({testbaum::kPapirus})) {
      std::string inhalt = testbaum::LiesDatei(d);
      // Duplicates are found by full content, not by path. The set keeps its own copy, which is
      // why the text can be moved into the list further down.
      if (!gesehen.insert(inhalt).second)
        continue;
      try {
        const auto wurzel = SvgXmlLoader::Load(inhalt);
        const auto box = SvgViewport::ParseViewBox(wurzel->Attribute("viewBox").value_or(""));
        const auto g = SvgViewport::NaturalSize(*wurzel, box);
        // A point is 4/3 pixel, so 12 points give 16 pixels. Subtracting 1e-9 before rounding up
        // keeps a quotient such as 16.0000000001 from becoming 17.
        const int w = int(std::ceil(g.Breite / 0.75 - 1e-9)), h = int(std::ceil(g.Hoehe / 0.75 - 1e-9));
        // Empty sizes and anything above 1024 pixels on a side stay out, as do files whose loading
        // throws.
        if (w > 0 && h > 0 && w <= 1024 && h <= 1024)
          v.push_back({std::move(inhalt), g.Breite, g.Hoehe, w, h});
      } catch (const std::exception&) {
      }
    }
    return v;
  }();
  return dateien;
}

void BildketteVelmor(benchmark::State& state) {
  const auto& dateien = Dateien();
  // One rasteriser serves every file and pass, so constructing it is not timed.
  velmor::graphics::Rasterisierer raster;
  for (auto _ : state) {
    std::size_t n = 0;
    for (const auto& d : dateien) {
      try {
        AufzeichnendeZeichenflaeche flaeche;
        SvgZeichnung::Zeichne(d.Inhalt, &flaeche, false, nullptr, 0, 0, d.Breite, d.Hoehe);
        Anzeigeliste liste = SzenenAbspieler::Spiele(flaeche.Szene().get());
        liste.Breite = d.Breite, liste.Hoehe = d.Hoehe;
        const auto seite = SeitenZeichner::Zeichne(&liste);
        velmor::graphics::PixelFlaeche pixel(d.PixelBreite, d.PixelHoehe);
        // The display list is in points; the factor 4/3 brings it to the pixel size computed in
        // Dateien().
        raster.Zeichne(seite.Zeichnung.get(), &pixel, pixel.Gesamt(), 4.0 / 3);
        // Summing one byte per image gives DoNotOptimize a result that depends on the drawing.
        n += pixel.Pixel()[0];
      } catch (const std::exception&) {
      }
    }
    benchmark::DoNotOptimize(n);
  }
  state.counters["Dateien"] = double(dateien.size());
}
BENCHMARK(BildketteVelmor)->Unit(benchmark::kMillisecond)->Iterations(3);

void BildketteLibrsvg(benchmark::State& state) {
  const auto& dateien = Dateien();
  for (auto _ : state) {
    std::size_t n = 0;
    for (const auto& d : dateien) {
      // GLib expects a null error pointer before each call; g_clear_error frees the error and
      // resets it to null.
      GError* fehler = nullptr;
      RsvgHandle* h = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(d.Inhalt.data()),
                                                d.Inhalt.size(), &fehler);
      if (!h) {
        g_clear_error(&fehler);
        continue;
      }
      cairo_surface_t* flaeche = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, d.PixelBreite, d.PixelHoehe);
      cairo_t* cr = cairo_create(flaeche);
      const RsvgRectangle rahmen{0, 0, double(d.PixelBreite), double(d.PixelHoehe)};
      if (!rsvg_handle_render_document(h, cr, &rahmen, &fehler))
        g_clear_error(&fehler);
      // cairo requires a flush before the pixel memory is read directly.
      cairo_surface_flush(flaeche);
      n += cairo_image_surface_get_data(flaeche)[0];
      cairo_destroy(cr);
      cairo_surface_destroy(flaeche);
      g_object_unref(h);
    }
    benchmark::DoNotOptimize(n);
  }
  state.counters["Dateien"] = double(dateien.size());
}
BENCHMARK(BildketteLibrsvg)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    // These strings must match the function names registered with BENCHMARK, so renaming a
    // benchmark means changing them here too.
    s.Verhaeltnis("BildketteVelmor", "BildketteLibrsvg");
  });
}

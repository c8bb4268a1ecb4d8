// Ein Dokument von 200 Seiten mit Vektorzeichnung (Flächen, Striche mit Muster, Verläufe), Bildern
// (Debians Logo aus base-files, zweimal je Seite) und Text (die Wörter der GPL-3 in DejaVu Sans, als
// Glyphen mit eingebetteter Teilschrift) durch PdfSchreiber neben cairos PDF-Fläche, die dieselben
// Inhalte zeichnet. Beide schreiben in den Speicher. Ziel: mindestens so schnell wie cairo.

#include <benchmark/benchmark.h>
#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/Gpl3Woerter.h"
#include "bench/Schriftdateien.h"
#include "bench/Zeitsammler.h"
#include "documents/PdfSchreiber.h"
#include "graphics/Bilddatei.h"
#include "graphics/DrawingContext.h"
#include "text/Schrift.h"

namespace {

using namespace velmor;
using graphics::Color;
using graphics::Point;

constexpr int kSeiten = 200;
constexpr int kZeilen = 40;
// Page sizes are handed over multiplied by 0.75, because PDF points are 1/72 inch: 595.5 × 842.25.
// The drawing coordinates stay in these units.
constexpr double kBreite = 794, kHoehe = 1123;  // A4 in Einheiten zu 1/96 Zoll
constexpr const char* kLogo = "/usr/share/pixmaps/debian-logo.png";

const std::vector<std::string>& Woerter() {
  return velmor::bench::Gpl3Woerter();
}

// Both vectors run in parallel, one position per glyph. Positions are relative to the start of the
// line with Y at 0, so each benchmark adds the left margin of 40 and the baseline itself.
struct Zeile {
  std::vector<std::uint32_t> Glyphen;
  std::vector<Point> Stellen;
};

// Die Zeilen einer Seite als Glyphen mit Vorschüben, für beide Seiten des Vergleichs gleich.
std::vector<Zeile> Zeilen(const fonts::TrueTypeFont& font, int seite) {
  const auto& woerter = Woerter();
  std::vector<Zeile> zeilen(kZeilen);
  // Each page starts 40 × 12 = 480 words after the previous one, so page 3 begins at word 1440.
  // The index wraps by modulo on access, which requires a word list that is not empty.
  std::size_t w = static_cast<std::size_t>(seite) * kZeilen * 12;
  for (auto& z : zeilen) {
    double x = 0;
    for (int i = 0; i < 12; ++i) {
      const std::string& wort = woerter[w++ % woerter.size()];
      // Each byte is taken as one code point, without shaping or UTF-8 decoding. The cast through
      // unsigned char keeps bytes above 127 from turning negative. The space after each word is a
      // glyph too.
      for (const char c : wort + " ") {
        const int g = font.GidForCodepoint(static_cast<unsigned char>(c));
        z.Glyphen.push_back(static_cast<std::uint32_t>(g));
        z.Stellen.push_back({x, 0});
        // Scales font units to size 11: an advance of half an em moves x by 5.5. The 11 has to
        // agree with the size given to GlyphRun and cairo_set_font_size, or the spacing no longer
        // fits the glyphs.
        x += font.AdvanceWidth(g) * 11.0 / font.UnitsPerEm();
      }
    }
  }
  return zeilen;
}

struct Inhalt {
  std::shared_ptr<text::Schrift> Schrift;
  std::shared_ptr<const graphics::BitmapSource> Bild;
  std::vector<std::vector<Zeile>> Seiten;
};

const Inhalt& Daten() {
  // Built once on the first call, which both benchmarks make before their timed loop, so loading
  // the font and laying out the lines is not measured.
  static const Inhalt inhalt = [] {
    Inhalt d;
    const auto* datei = bench::Schriftdatei("DejaVuSans.ttf");
    // Without the font file everything stays empty. The null Schrift is what both benchmarks test
    // before they index Seiten.
    if (datei == nullptr)
      return d;
    d.Schrift = text::Schrift::Laden(std::make_shared<const std::vector<std::uint8_t>>(*datei), 0);
    d.Bild = graphics::Bilddatei::Lade(kLogo);
    for (int s = 0; s < kSeiten; ++s)
      d.Seiten.push_back(Zeilen(*d.Schrift->Font(), s));
    return d;
  }();
  return inhalt;
}

void PdfVelmor(benchmark::State& state) {
  const Inhalt& d = Daten();
  if (d.Schrift == nullptr || d.Bild == nullptr) {
    state.SkipWithError("DejaVu Sans oder das Debian-Logo fehlen");
    return;
  }
  // Colours are given as alpha, red, green, blue. The second stop is therefore translucent (120 of
  // 255), matching the cairo stop that carries its alpha last.
  const std::vector<graphics::GradientStop> stopps{{0, {255, 30, 90, 200}}, {1, {120, 250, 250, 255}}};
  // Dash lengths count in pen widths: 4 and 2 at a width of 1.5 are the 6 and 3 that PdfCairo sets
  // in absolute units.
  const std::vector<double> muster{4, 2};
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::ostringstream aus;
    documents::PdfSchreiber w(&aus, "Benchmark");
    const auto schwarz = std::make_shared<graphics::SolidColorBrush>(Color{255, 0, 0, 0});
    const auto stift = std::make_shared<graphics::Pen>(
        std::make_shared<graphics::SolidColorBrush>(Color{255, 200, 0, 0}), 1.5, 10,
        graphics::PenLineCap::Flat, graphics::PenLineJoin::Miter, 0, muster);
    const auto verlauf =
        std::make_shared<graphics::LinearGradientBrush>(stopps, Point{40, 0}, Point{kBreite - 40, 0});
    // Only drops the const from the pointer type; it still shares the one loaded image.
    const auto bild = std::const_pointer_cast<graphics::BitmapSource>(d.Bild);
    for (int s = 0; s < kSeiten; ++s) {
      graphics::DrawingContext dc;
      dc.DrawRectangle(verlauf, nullptr, {40, 40, kBreite - 80, 60});
      for (int i = 0; i < 30; ++i) {
        // Ten columns by three rows: i = 23 gives x = 250 and y = 240, so that ellipse is centred
        // at (275, 260).
        const double x = 40 + (i % 10) * 70, y = 120 + (i / 10) * 60;
        dc.DrawEllipse(std::make_shared<graphics::SolidColorBrush>(Color{255, std::uint8_t(i * 8), 120, 60}),
                       stift, x + 25, y + 20, 25, 20);
      }
      dc.DrawImage(bild, {40, 320, 64, 64}, {});
      dc.DrawImage(bild, {690, 320, 64, 64}, {});
      for (int z = 0; z < kZeilen; ++z) {
        const Zeile& zeile = d.Seiten[s][z];
        dc.DrawGlyphRun(schwarz, std::make_shared<graphics::GlyphRun>(d.Schrift, zeile.Glyphen, zeile.Stellen,
                                                                      11, 40, 420 + z * 16));
      }
      w.FuegeVektorSeiteHinzu(dc.Close().get(), kBreite * 0.75, kHoehe * 0.75);
    }
    // The document has to be closed before its size is read, so that the count covers the finished
    // file.
    w.Schliesse();
    bytes = aus.str().size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["Bytes"] = double(bytes);
}

// Write callback for cairo, which delivers the PDF in pieces. The closure pointer must be a
// std::string that outlives the surface.
cairo_status_t InDenSpeicher(void* ziel, const unsigned char* daten, unsigned int laenge) {
  static_cast<std::string*>(ziel)->append(reinterpret_cast<const char*>(daten), laenge);
  return CAIRO_STATUS_SUCCESS;
}

void PdfCairo(benchmark::State& state) {
  const Inhalt& d = Daten();
  const auto* datei = bench::Schriftdatei("DejaVuSans.ttf");
  // On failure cairo returns a surface in an error state, not null. Hence the status check, and
  // hence the destroy on the skip path as well.
  cairo_surface_t* logo = cairo_image_surface_create_from_png(kLogo);
  if (d.Schrift == nullptr || datei == nullptr || cairo_surface_status(logo) != CAIRO_STATUS_SUCCESS) {
    state.SkipWithError("DejaVu Sans oder das Debian-Logo fehlen");
    cairo_surface_destroy(logo);
    return;
  }
  FT_Face gesicht = nullptr;
  // FreeType does not copy the font bytes, so the buffer behind datei must remain valid as long as
  // the face is used.
  FT_New_Memory_Face(bench::FreeType(), datei->data(), FT_Long(datei->size()), 0, &gesicht);
  cairo_font_face_t* schrift = cairo_ft_font_face_create_for_ft_face(gesicht, 0);
  const double logoBreite = cairo_image_surface_get_width(logo),
               logoHoehe = cairo_image_surface_get_height(logo);
  const double muster[] = {6, 3};
  std::size_t bytes = 0;
  std::vector<cairo_glyph_t> glyphen;
  for (auto _ : state) {
    std::string aus;
    cairo_surface_t* flaeche =
        cairo_pdf_surface_create_for_stream(InDenSpeicher, &aus, kBreite * 0.75, kHoehe * 0.75);
    cairo_pdf_surface_set_metadata(flaeche, CAIRO_PDF_METADATA_TITLE, "Benchmark");
    cairo_t* cr = cairo_create(flaeche);
    // Lets the drawing below use the same 1/96 inch coordinates as PdfVelmor. Scale, font and size
    // survive cairo_show_page, so setting them once per document is enough.
    cairo_scale(cr, 0.75, 0.75);
    cairo_set_font_face(cr, schrift);
    cairo_set_font_size(cr, 11);
    cairo_pattern_t* verlauf = cairo_pattern_create_linear(40, 0, kBreite - 40, 0);
    cairo_pattern_add_color_stop_rgba(verlauf, 0, 30 / 255.0, 90 / 255.0, 200 / 255.0, 1);
    cairo_pattern_add_color_stop_rgba(verlauf, 1, 250 / 255.0, 250 / 255.0, 1, 120 / 255.0);
    for (int s = 0; s < kSeiten; ++s) {
      cairo_rectangle(cr, 40, 40, kBreite - 80, 60);
      cairo_set_source(cr, verlauf);
      cairo_fill(cr);
      cairo_set_line_width(cr, 1.5);
      cairo_set_dash(cr, muster, 2, 0);
      for (int i = 0; i < 30; ++i) {
        const double x = 40 + (i % 10) * 70, y = 120 + (i / 10) * 60;
        // The unit circle becomes an ellipse through the scaled matrix. Restoring before the
        // stroke keeps the path but returns the pen to its even width; otherwise the outline would
        // be stretched 25 to 20.
        cairo_save(cr);
        cairo_translate(cr, x + 25, y + 20);
        cairo_scale(cr, 25, 20);
        cairo_arc(cr, 0, 0, 1, 0, 2 * 3.141592653589793);
        cairo_restore(cr);
        cairo_set_source_rgb(cr, i * 8 / 255.0, 120 / 255.0, 60 / 255.0);
        // Keeps the path for the outline; the stroke then clears it, so the next ellipse starts
        // empty.
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 200 / 255.0, 0, 0);
        cairo_stroke(cr);
      }
      cairo_set_dash(cr, nullptr, 0, 0);
      for (const double x : {40.0, 690.0}) {
        cairo_save(cr);
        // Moves first and scales second, so the offset is not scaled. A logo 128 pixels wide would
        // get the factor 0.5 to fill 64 units.
        cairo_translate(cr, x, 320);
        cairo_scale(cr, 64 / logoBreite, 64 / logoHoehe);
        cairo_set_source_surface(cr, logo, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
      }
      cairo_set_source_rgb(cr, 0, 0, 0);
      for (int z = 0; z < kZeilen; ++z) {
        const Zeile& zeile = d.Seiten[s][z];
        glyphen.clear();
        // Cairo expects absolute glyph positions, so margin and baseline are added here. Baselines
        // run from 420 to 420 + 39 × 16 = 1044, still on the page.
        for (std::size_t i = 0; i < zeile.Glyphen.size(); ++i)
          glyphen.push_back({zeile.Glyphen[i], 40 + zeile.Stellen[i].X, 420.0 + z * 16});
        cairo_show_glyphs(cr, glyphen.data(), int(glyphen.size()));
      }
      cairo_show_page(cr);
    }
    cairo_pattern_destroy(verlauf);
    cairo_destroy(cr);
    // Finishing writes the rest of the document through InDenSpeicher, so it must precede reading
    // the size of aus.
    cairo_surface_finish(flaeche);
    cairo_surface_destroy(flaeche);
    bytes = aus.size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["Bytes"] = double(bytes);
  cairo_font_face_destroy(schrift);
  FT_Done_Face(gesicht);
  cairo_surface_destroy(logo);
}

BENCHMARK(PdfVelmor)->Unit(benchmark::kMillisecond);
BENCHMARK(PdfCairo)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The two names must match those registered by BENCHMARK above.
  return velmor::bench::LaufeUndVergleiche(
      argc, argv, [](const velmor::bench::Zeitsammler& s) { s.Verhaeltnis("PdfVelmor", "PdfCairo"); });
}

// Was der Rasterisierer malt (nicht, wo er füllt) gegen cairo: lineare, radiale und Brennpunkt-
// Verläufe mit Auffüllen und Durchsichtigkeit jenseits der Enden (auch unter schiefer Abbildung),
// Bilder mit nächstem Pixel und bilinear, die sechzehn Mischmodi, Deckkraftgruppen, eine
// Alpha-Deckkraftmaske und verschachtelte Beschneidungen. Die Formen sind, wo es nur um die
// Farbe geht, Rechtecke auf ganzen Pixeln, die beide genau decken; so misst jede Toleranz nur die
// Arithmetik der Farbe und ist je Fall mit ihrem Grund angegeben. Mit VELMOR_RASTER_PNG schreibt der
// Test beide Bilder jedes Falls in ein frisch angelegtes temporäres Verzeichnis.
//
// Nicht verglichen: Mip-Stufen (cairo hat keine, es faltet beim Verkleinern mit eigenen Filtern) und
// Dreiecksnetze (cairos Netzmuster sind Coons-Flächen, keine Dreiecke mit Gouraud-Farben).

#include <cairo.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graphics/DrawingContext.h"
#include "graphics/PathBuilder.h"
#include "graphics/Rasterisierer.h"

namespace velmor::graphics {
namespace {

using Maler = std::function<void(DrawingContext&)>;
using CairoMaler = std::function<void(cairo_t*)>;

struct Fall {
  std::string name;
  std::uint32_t grund;  // vormultipliziert, für beide
  Maler eigen;
  CairoMaler cairo;
  int toleranz;        // je Kanal, von 255
  int fein = 1;        // cairo so viel feiner malen und im Mittel verkleinern
  int ausreisser = 0;  // so viele Pixel dürfen darüber liegen (mit Grund im Fall)
};

constexpr int kSeite = 48;

std::shared_ptr<Brush> Voll(Color c) {
  return std::make_shared<SolidColorBrush>(c);
}

void Quelle(cairo_t* cr, Color c) {
  cairo_set_source_rgba(cr, c.R / 255.0, c.G / 255.0, c.B / 255.0, c.A / 255.0);
}

void Rechteck(cairo_t* cr, Color c, double x, double y, double w, double h) {
  Quelle(cr, c);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
}

using Muster = std::unique_ptr<cairo_pattern_t, decltype(&cairo_pattern_destroy)>;

void Stopps(cairo_pattern_t* p, const std::vector<GradientStop>& stopps) {
  for (const auto& s : stopps)
    cairo_pattern_add_color_stop_rgba(p, s.Offset, s.Color.R / 255.0, s.Color.G / 255.0, s.Color.B / 255.0,
                                      s.Color.A / 255.0);
}

std::vector<std::uint32_t> VonCairo(const Fall& f) {
  const int seite = kSeite * f.fein;
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> flaeche(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, seite, seite), cairo_surface_destroy);
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(flaeche.get()), cairo_destroy);
  cairo_set_source_rgba(cr.get(), ((f.grund >> 16) & 255) / 255.0, ((f.grund >> 8) & 255) / 255.0,
                        (f.grund & 255) / 255.0, (f.grund >> 24) / 255.0);
  if (f.grund >> 24) {
    // Der Grund ist deckend oder leer: so sind gerade und vormultiplizierte Kanäle gleich.
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr.get());
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_OVER);
  }
  cairo_scale(cr.get(), f.fein, f.fein);
  f.cairo(cr.get());
  cairo_surface_flush(flaeche.get());
  const unsigned char* d = cairo_image_surface_get_data(flaeche.get());
  const int schritt = cairo_image_surface_get_stride(flaeche.get());
  std::vector<std::uint32_t> pixel;
  for (int y = 0; y < kSeite; ++y)
    for (int x = 0; x < kSeite; ++x) {
      std::uint32_t wort = 0;
      for (int s = 0; s < 32; s += 8) {
        int summe = 0;
        for (int fy = 0; fy < f.fein; ++fy)
          for (int fx = 0; fx < f.fein; ++fx)
            summe +=
                (reinterpret_cast<const std::uint32_t*>(d + (y * f.fein + fy) * schritt)[x * f.fein + fx] >>
                 s) &
                255;
        wort |= std::uint32_t((summe + f.fein * f.fein / 2) / (f.fein * f.fein)) << s;
      }
      pixel.push_back(wort);
    }
  return pixel;
}

std::vector<std::uint32_t> Eigenes(const Fall& f) {
  DrawingContext k;
  f.eigen(k);
  const auto liste = k.Close();
  PixelFlaeche flaeche(kSeite, kSeite);
  std::fill(flaeche.Pixel().begin(), flaeche.Pixel().end(), f.grund);
  Rasterisierer r;
  r.Zeichne(liste.get(), &flaeche, flaeche.Gesamt(), 1);
  return flaeche.Pixel();
}

void SchreibeArgb(const std::filesystem::path& pfad, std::vector<std::uint32_t> pixel) {
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> c(
      cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixel.data()), CAIRO_FORMAT_ARGB32,
                                          kSeite, kSeite, kSeite * 4),
      cairo_surface_destroy);
  cairo_surface_write_to_png(c.get(), pfad.c_str());
}

void Pruefe(const std::vector<Fall>& faelle) {
  std::filesystem::path ausgabe;
  if (std::getenv("VELMOR_RASTER_PNG")) {
    std::string muster = (std::filesystem::temp_directory_path() / "cairomalvergleich-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(muster.data()));
    ausgabe = muster;
    std::printf("PNG-Ausgabe: %s\n", ausgabe.c_str());
  }
  for (const auto& f : faelle) {
    const auto a = Eigenes(f), b = VonCairo(f);
    int groesste = 0, ueber = 0, gx = 0, gy = 0;
    for (int p = 0; p < kSeite * kSeite; ++p) {
      int d = 0;
      for (int s = 0; s < 32; s += 8)
        d = std::max(d, std::abs(int((a[std::size_t(p)] >> s) & 255) - int((b[std::size_t(p)] >> s) & 255)));
      ueber += d > f.toleranz;
      if (d > groesste)
        groesste = d, gx = p % kSeite, gy = p / kSeite;
    }
    const std::size_t g = std::size_t(gy * kSeite + gx);
    std::printf("%s: höchstens %d von 255, %d Pixel über %d\n", f.name.c_str(), groesste, ueber, f.toleranz);
    EXPECT_LE(ueber, f.ausreisser) << f.name << ": " << ueber << " Pixel über " << f.toleranz
                                   << ", das grösste bei (" << gx << ", " << gy << "): eigen " << std::hex
                                   << a[g] << ", cairo " << b[g];
    if (!ausgabe.empty()) {
      SchreibeArgb(ausgabe / (f.name + "-eigen.png"), a);
      SchreibeArgb(ausgabe / (f.name + "-cairo.png"), b);
    }
  }
}

const std::vector<GradientStop> kStopps = {
    {0.1, Color{255, 220, 30, 30}}, {0.5, Color{255, 250, 220, 40}}, {0.9, Color{255, 30, 90, 230}}};
// Für CAIRO_EXTEND_NONE: cairo macht dann schon jenseits des ersten und letzten Stopps durchsichtig, der
// Rasterisierer erst jenseits von 0 und 1 (dazwischen füllt er mit den Endfarben auf). Verglichen wird
// darum mit Stopps bei 0 und 1; die Goldbilder zeigen den Fall mit Stopps dazwischen.
const std::vector<GradientStop> kVolleStopps = {
    {0, Color{255, 220, 30, 30}}, {0.5, Color{255, 250, 220, 40}}, {1, Color{255, 30, 90, 230}}};
// Mit durchsichtigen Stopps: beide mischen gerade Farben und multiplizieren danach.
const std::vector<GradientStop> kHalbStopps = {
    {0, Color{255, 20, 20, 160}}, {0.45, Color{60, 240, 240, 40}}, {1, Color{200, 200, 30, 30}}};

TEST(Cairomalvergleich, Verlaeufe) {
  std::vector<Fall> faelle;
  // Verläufe: der Rasterisierer schlägt t in einer Tabelle von 1024 Einträgen nach (8-Bit-genau,
  // das heisst höchstens eine Stufe je Eintrag), pixman rechnet t in Festkomma: 1 Stufe.
  for (bool auffuellen : {true, false}) {
    for (const auto* stopps : {auffuellen ? &kStopps : &kVolleStopps, &kHalbStopps}) {
      const std::string name = std::string(stopps != &kHalbStopps ? "linear" : "linear_halb") +
                               (auffuellen ? "_auffuellen" : "_durchsichtig");
      faelle.push_back(
          {name, 0xff808080u,
           [=](DrawingContext& k) {
             auto p = std::make_shared<LinearGradientBrush>(*stopps, Point{14, 3}, Point{34, 11});
             p->SetzeExtend(auffuellen, auffuellen);
             k.DrawRectangle(p, nullptr, {2, 2, 44, 44});
           },
           [=](cairo_t* cr) {
             Muster m(cairo_pattern_create_linear(14, 3, 34, 11), cairo_pattern_destroy);
             Stopps(m.get(), *stopps);
             cairo_pattern_set_extend(m.get(), auffuellen ? CAIRO_EXTEND_PAD : CAIRO_EXTEND_NONE);
             cairo_set_source(cr, m.get());
             cairo_rectangle(cr, 2, 2, 44, 44);
             cairo_fill(cr);
           },
           1});
    }
  }
  // Radial in einem Einheitskreis, den eine Matrix auf die Ellipse legt; der Brennkreis liegt bei
  // cairo als erster Kreis darin. pixman rechnet die quadratische Gleichung in double wie der
  // Rasterisierer.
  struct Radial {
    const char* name;
    Point ursprung;
    double r0;
    bool auffuellen;
  };
  const Radial radiale[] = {
      {"radial_auffuellen", {24, 24}, 0, true},          {"radial_durchsichtig", {24, 24}, 0, false},
      {"radial_innenkreis", {24, 24}, 0.5, false},       {"brennpunkt_auffuellen", {17, 19}, 0, true},
      {"brennpunkt_durchsichtig", {17, 19}, 0.2, false}, {"brennpunkt_kegel", {46, 30}, 0.1, true}};
  for (const auto& r : radiale) {
    const double fx = (r.ursprung.X - 24) / 17, fy = (r.ursprung.Y - 24) / 11;
    faelle.push_back({std::string("verlauf_") + r.name, 0xff808080u,
                      [=](DrawingContext& k) {
                        auto p = std::make_shared<RadialGradientBrush>(r.auffuellen ? kStopps : kVolleStopps,
                                                                       Point{24, 24}, 17, 11);
                        p->SetzeUrsprung(r.ursprung, r.r0);
                        p->SetzeExtend(r.auffuellen, r.auffuellen);
                        k.DrawRectangle(p, nullptr, {2, 2, 44, 44});
                      },
                      [=](cairo_t* cr) {
                        Muster m(cairo_pattern_create_radial(fx, fy, r.r0, 0, 0, 1), cairo_pattern_destroy);
                        Stopps(m.get(), r.auffuellen ? kStopps : kVolleStopps);
                        cairo_pattern_set_extend(m.get(),
                                                 r.auffuellen ? CAIRO_EXTEND_PAD : CAIRO_EXTEND_NONE);
                        cairo_matrix_t mm;
                        cairo_matrix_init(&mm, 1 / 17.0, 0, 0, 1 / 11.0, -24 / 17.0, -24 / 11.0);
                        cairo_pattern_set_matrix(m.get(), &mm);
                        cairo_set_source(cr, m.get());
                        cairo_rectangle(cr, 2, 2, 44, 44);
                        cairo_fill(cr);
                      },
                      1});
  }
  // Unter einer Drehung mit ungleicher Skalierung: die Abbildung in Gerätepixel geht in die
  // Koeffizienten von t ein. Das Rechteck deckt die ganze Fläche, so dass keine Kante mitzählt.
  const auto schief =
      Matrix::CreateRotation(35) * Matrix::CreateScale(1.3, 0.8) * Matrix::CreateTranslation(6, -4);
  for (bool radial : {false, true}) {
    faelle.push_back({radial ? "verlauf_radial_schief" : "verlauf_linear_schief", 0xff808080u,
                      [=](DrawingContext& k) {
                        k.PushTransform(schief);
                        std::shared_ptr<Brush> p;
                        if (radial) {
                          auto r = std::make_shared<RadialGradientBrush>(kStopps, Point{24, 24}, 17, 11);
                          r->SetzeUrsprung({20, 27}, 0.1);
                          p = r;
                        } else {
                          p = std::make_shared<LinearGradientBrush>(kStopps, Point{14, 3}, Point{34, 11});
                        }
                        k.DrawRectangle(p, nullptr, {-100, -100, 300, 300});
                        k.Pop();
                      },
                      [=](cairo_t* cr) {
                        cairo_matrix_t mm;
                        cairo_matrix_init(&mm, schief.M11, schief.M12, schief.M21, schief.M22, schief.OffsetX,
                                          schief.OffsetY);
                        cairo_transform(cr, &mm);
                        Muster m(radial ? cairo_pattern_create_radial(-4 / 17.0, 3 / 11.0, 0.1, 0, 0, 1)
                                        : cairo_pattern_create_linear(14, 3, 34, 11),
                                 cairo_pattern_destroy);
                        Stopps(m.get(), kStopps);
                        cairo_pattern_set_extend(m.get(), CAIRO_EXTEND_PAD);
                        if (radial) {
                          cairo_matrix_t em;
                          cairo_matrix_init(&em, 1 / 17.0, 0, 0, 1 / 11.0, -24 / 17.0, -24 / 11.0);
                          cairo_pattern_set_matrix(m.get(), &em);
                        }
                        cairo_set_source(cr, m.get());
                        cairo_rectangle(cr, -100, -100, 300, 300);
                        cairo_fill(cr);
                      },
                      1});
  }
  Pruefe(faelle);
}

std::vector<std::uint32_t> Bildpixel() {
  std::vector<std::uint32_t> pixel;
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      const Color farben[] = {
          {255, 230, 40, 40}, {255, 40, 180, 60}, {255, 40, 60, 220}, {128, 250, 250, 250}};
      Color c = farben[(x / 3 + y / 3) % 4];
      if ((x + y) % 2 == 0)
        c = Color{255, 20, 20, 20};
      pixel.push_back(PixelFlaeche::Vormultipliziert(c));
    }
  return pixel;
}

TEST(Cairomalvergleich, Bilder) {
  const auto pixel = std::make_shared<std::vector<std::uint32_t>>(Bildpixel());
  const auto bild = std::make_shared<BitmapSource>(12, 12, *pixel, 96, 96);
  std::vector<Fall> faelle;
  struct Art {
    const char* name;
    BitmapScalingMode modus;
    cairo_filter_t filter;
    int toleranz;
  };
  // Nächstes Pixel: dieselbe Wahl, also genau, solange keine Abtaststelle genau auf einer Pixelgrenze
  // liegt (dort nimmt der Rasterisierer das rechte oder untere Pixel, pixman das linke oder obere).
  // Bilinear: pixman rechnet die Stellen in 16.16-Festkomma und die Gewichte mit 7 Bit (Schritte von
  // 1/128), der Rasterisierer in double und float; zwischen einem dunklen und einem roten Pixel
  // (Unterschied 210) machen 2/128 bis 4 Stufen.
  const Art arten[] = {{"bild_naechster_3x", BitmapScalingMode::NearestNeighbor, CAIRO_FILTER_NEAREST, 0},
                       {"bild_linear_3x", BitmapScalingMode::Linear, CAIRO_FILTER_BILINEAR, 4}};
  for (const auto& a : arten) {
    // Auch verzerrt und verschoben, damit die Abtaststellen nicht nur auf Dritteln liegen (aber nie
    // näher als 1/20 Bildpixel an einer Pixelgrenze).
    for (bool verzerrt : {false, true}) {
      const Rect ziel = verzerrt ? Rect{3, 5, 40, 28} : Rect{6, 6, 36, 36};
      faelle.push_back(
          {std::string(a.name) + (verzerrt ? "_verzerrt" : ""), 0xff808080u,
           [=](DrawingContext& k) { k.DrawImage(bild, ziel, a.modus); },
           [=](cairo_t* cr) {
             std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> quelle(
                 cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixel->data()),
                                                     CAIRO_FORMAT_ARGB32, 12, 12, 12 * 4),
                 cairo_surface_destroy);
             Muster m(cairo_pattern_create_for_surface(quelle.get()), cairo_pattern_destroy);
             cairo_matrix_t mm;
             cairo_matrix_init(&mm, 12 / ziel.Width, 0, 0, 12 / ziel.Height, -ziel.X * 12 / ziel.Width,
                               -ziel.Y * 12 / ziel.Height);
             cairo_pattern_set_matrix(m.get(), &mm);
             cairo_pattern_set_filter(m.get(), a.filter);
             // Am Rand wiederholt der Rasterisierer die Randpixel.
             cairo_pattern_set_extend(m.get(), CAIRO_EXTEND_PAD);
             cairo_set_source(cr, m.get());
             cairo_rectangle(cr, ziel.X, ziel.Y, ziel.Width, ziel.Height);
             cairo_fill(cr);
           },
           a.toleranz});
    }
  }
  Pruefe(faelle);
}

// Hintergrund: eine Farbrampe und ein grauer Balken, rechts 8 Spalten leer (dort gilt die Quelle
// unverändert). Ebene: deckendes Rot, halbdurchsichtiges Grün, eine senkrechte Grautreppe von Weiss nach
// Schwarz. Die Rampen sind Bilder, 1:1 auf ganze Pixel gelegt: so bekommen beide dieselben Pixel, und
// nur das Mischen wird verglichen (ein Verlauf aus der 1024er-Tabelle liegt bis eine Stufe neben
// pixman, und ColorBurn, ColorDodge und das Kappen der Luminosity-Modi vergrössern eine Stufe bis auf 20).
struct Rampen {
  std::vector<std::uint32_t> grund, treppe;
  std::shared_ptr<BitmapSource> grundBild, treppenBild;
  Rampen() {
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 40; ++x)
        grund.push_back(PixelFlaeche::Vormultipliziert(
            y >= 18 && y < 26
                ? Color{255, 128, 128, 128}
                : Color{255, std::uint8_t(20 + x * 230 / 39), std::uint8_t(40 + x * 190 / 39), 120}));
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 12; ++x) {
        const auto g = std::uint8_t(255 - y * 255 / 39);
        treppe.push_back(PixelFlaeche::Vormultipliziert(Color{255, g, g, g}));
      }
    grundBild = std::make_shared<BitmapSource>(40, 48, grund, 96, 96);
    treppenBild = std::make_shared<BitmapSource>(12, 40, treppe, 96, 96);
  }
};
const Rampen& DieRampen() {
  static const Rampen r;
  return r;
}

void MischHintergrund(DrawingContext& k) {
  k.DrawImage(DieRampen().grundBild, {0, 0, 40, 48}, BitmapScalingMode::NearestNeighbor);
}
void MischEbene(DrawingContext& k) {
  k.DrawRectangle(Voll(Color{255, 230, 60, 40}), nullptr, {2, 2, 42, 12});
  k.DrawRectangle(Voll(Color{150, 40, 200, 90}), nullptr, {4, 20, 36, 18});
  k.DrawImage(DieRampen().treppenBild, {30, 4, 12, 40}, BitmapScalingMode::NearestNeighbor);
}
void Bild1zu1(cairo_t* cr, const std::vector<std::uint32_t>& pixel, int w, int h, int x, int y) {
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> quelle(
      cairo_image_surface_create_for_data(
          const_cast<unsigned char*>(reinterpret_cast<const unsigned char*>(pixel.data())),
          CAIRO_FORMAT_ARGB32, w, h, w * 4),
      cairo_surface_destroy);
  cairo_set_source_surface(cr, quelle.get(), x, y);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
}
void MischHintergrund(cairo_t* cr) {
  Bild1zu1(cr, DieRampen().grund, 40, 48, 0, 0);
}
void MischEbene(cairo_t* cr) {
  Rechteck(cr, Color{255, 230, 60, 40}, 2, 2, 42, 12);
  Rechteck(cr, Color{150, 40, 200, 90}, 4, 20, 36, 18);
  Bild1zu1(cr, DieRampen().treppe, 12, 40, 30, 4);
}

TEST(Cairomalvergleich, Mischmodi) {
  static const char* namen[] = {"normal",    "multiply",   "screen",     "overlay",
                                "darken",    "lighten",    "colordodge", "colorburn",
                                "hardlight", "softlight",  "difference", "exclusion",
                                "hue",       "saturation", "color",      "luminosity"};
  std::vector<Fall> faelle;
  for (int m = 0; m < 16; ++m) {
    const auto modus = BlendMode(m);
    const auto op = m == 0 ? CAIRO_OPERATOR_OVER : cairo_operator_t(CAIRO_OPERATOR_MULTIPLY + m - 1);
    faelle.push_back({std::string("mischmodus_") + namen[m], 0,
                      [=](DrawingContext& k) {
                        MischHintergrund(k);
                        k.PushBlendMode(modus);
                        MischEbene(k);
                        k.Pop();
                      },
                      [=](cairo_t* cr) {
                        MischHintergrund(cr);
                        cairo_push_group(cr);
                        MischEbene(cr);
                        cairo_pop_group_to_source(cr);
                        cairo_set_operator(cr, op);
                        cairo_paint(cr);
                        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
                      },
                      // pixman rechnet auf vormultiplizierten 8-Bit-Werten und rundet Zwischenschritte,
                      // der Rasterisierer rechnet in float und rundet einmal am Ende: bis 2 Stufen.
                      2});
  }
  Pruefe(faelle);
}

TEST(Cairomalvergleich, GruppenUndBeschneidungen) {
  std::vector<Fall> faelle;
  // Deckkraftmaske nach Alpha, unter einer Verschiebung (die Maske liegt im Raum des Push): cairo
  // nimmt das Alpha des Verlaufs unmittelbar, der Rasterisierer malt die Maske erst in eine Fläche
  // und liest deren 8-Bit-Alpha: beide runden einmal auf Bytes, 1 Stufe. Helligkeitsmasken kennt
  // cairo nicht.
  const std::vector<GradientStop> ausblenden = {{0, Color{255, 255, 0, 0}}, {1, Color{0, 0, 0, 255}}};
  faelle.push_back({"maske_alpha", 0xffffffffu,
                    [=](DrawingContext& k) {
                      auto maske = std::make_shared<OpacityMask>();
                      maske->Kind = OpacityMaskKind::Alpha;
                      DrawingContext m;
                      m.DrawRectangle(
                          std::make_shared<RadialGradientBrush>(ausblenden, Point{20, 20}, 22, 22), nullptr,
                          {-10, -10, 70, 70});
                      maske->Drawing = m.Close();
                      k.PushTransform(Matrix::CreateTranslation(2, 1));
                      k.PushOpacityMask(maske);
                      k.DrawRectangle(Voll(Color{255, 200, 30, 30}), nullptr, {2, 2, 40, 20});
                      k.DrawRectangle(Voll(Color{255, 30, 30, 200}), nullptr, {2, 24, 40, 20});
                      k.Pop();
                      k.Pop();
                    },
                    [=](cairo_t* cr) {
                      cairo_translate(cr, 2, 1);
                      cairo_push_group(cr);
                      Rechteck(cr, Color{255, 200, 30, 30}, 2, 2, 40, 20);
                      Rechteck(cr, Color{255, 30, 30, 200}, 2, 24, 40, 20);
                      cairo_pop_group_to_source(cr);
                      Muster m(cairo_pattern_create_radial(20, 20, 0, 20, 20, 22), cairo_pattern_destroy);
                      Stopps(m.get(), ausblenden);
                      cairo_mask(cr, m.get());
                    },
                    1});
  // Deckkraft: cairo nimmt 0,6 als 8-Bit-Maske (153), der Rasterisierer als double: 1 Stufe.
  faelle.push_back({"deckkraft_verschachtelt", 0xffffffffu,
                    [](DrawingContext& k) {
                      k.PushOpacity(0.6);
                      k.DrawRectangle(Voll(Color{255, 200, 30, 30}), nullptr, {4, 4, 26, 26});
                      k.DrawRectangle(Voll(Color{255, 30, 30, 200}), nullptr, {18, 18, 26, 26});
                      k.PushOpacity(0.5);
                      k.DrawRectangle(Voll(Color{200, 30, 160, 30}), nullptr, {10, 20, 30, 8});
                      k.Pop();
                      k.Pop();
                    },
                    [](cairo_t* cr) {
                      cairo_push_group(cr);
                      Rechteck(cr, Color{255, 200, 30, 30}, 4, 4, 26, 26);
                      Rechteck(cr, Color{255, 30, 30, 200}, 18, 18, 26, 26);
                      cairo_push_group(cr);
                      Rechteck(cr, Color{200, 30, 160, 30}, 10, 20, 30, 8);
                      cairo_pop_group_to_source(cr);
                      cairo_paint_with_alpha(cr, 0.5);
                      cairo_pop_group_to_source(cr);
                      cairo_paint_with_alpha(cr, 0.6);
                    },
                    1});
  // Verschachtelte Beschneidungen mit schrägen Rändern (ein Achteck, darin ein gedrehtes Rechteck):
  // cairo achtfach feiner gemalt und gemittelt misst die Fläche wie der Rasterisierer (cairo allein
  // tastet Ränder in 15 Zeilen je Pixel ab): bis 4 Stufen. Ausgenommen sind die Pixel, in denen beide
  // Ränder liegen (höchstens 2 an jeder der 8 Kreuzungen): dort multipliziert der Rasterisierer die
  // Deckungen der beiden Masken, cairo schneidet die Flächen selbst. Jede Beschneidung hat ihre eigene
  // Füllung: zwei Füllungen mit gemeinsamem Rand im selben Pixel mischt jeder deckungsbasierte
  // Rasterisierer anders als die feine Abtastung.
  const auto drehung =
      Matrix::CreateTranslation(-24, -24) * Matrix::CreateRotation(30) * Matrix::CreateTranslation(24, 24);
  std::vector<Point> acht;
  for (int i = 0; i < 8; ++i) {
    const double w = (22.5 + 45 * i) * M_PI / 180;
    acht.push_back({24 + 22 * std::cos(w), 24 + 16 * std::sin(w)});
  }
  const auto achteck = [acht] {
    PathBuilder b;
    b.MoveTo(acht[0].X, acht[0].Y);
    for (std::size_t i = 1; i < acht.size(); ++i)
      b.LineTo(acht[i].X, acht[i].Y);
    return b.Close().Build(FillRule::Nonzero);
  }();
  const auto achteckCairo = [acht](cairo_t* cr) {
    cairo_move_to(cr, acht[0].X, acht[0].Y);
    for (std::size_t i = 1; i < acht.size(); ++i)
      cairo_line_to(cr, acht[i].X, acht[i].Y);
    cairo_close_path(cr);
  };
  for (bool innen : {true, false}) {
    faelle.push_back({innen ? "beschneidung_verschachtelt" : "beschneidung_nach_pop", 0xffffffffu,
                      [=](DrawingContext& k) {
                        k.PushClip(achteck);
                        k.PushTransform(drehung);
                        k.PushClip(Rect{14.5, 4, 19, 40});
                        if (innen)
                          k.DrawRectangle(Voll(Color{255, 30, 60, 160}), nullptr, {-20, -20, 88, 88});
                        k.Pop();
                        k.Pop();
                        // Nach den inneren Pops gilt nur noch das Achteck, geschnitten mit der linken Hälfte.
                        if (!innen) {
                          k.PushClip(Rect{0, 0, 20.5, 48});
                          k.DrawRectangle(Voll(Color{160, 0, 0, 0}), nullptr, {0, 0, 48, 48});
                          k.Pop();
                        }
                        k.Pop();
                      },
                      [=](cairo_t* cr) {
                        cairo_save(cr);
                        achteckCairo(cr);
                        cairo_clip(cr);
                        if (innen) {
                          cairo_matrix_t mm;
                          cairo_matrix_init(&mm, drehung.M11, drehung.M12, drehung.M21, drehung.M22,
                                            drehung.OffsetX, drehung.OffsetY);
                          cairo_transform(cr, &mm);
                          cairo_rectangle(cr, 14.5, 4, 19, 40);
                          cairo_clip(cr);
                          Rechteck(cr, Color{255, 30, 60, 160}, -20, -20, 88, 88);
                        } else {
                          cairo_rectangle(cr, 0, 0, 20.5, 48);
                          cairo_clip(cr);
                          Rechteck(cr, Color{160, 0, 0, 0}, 0, 0, 48, 48);
                        }
                        cairo_restore(cr);
                      },
                      4, 8, 16});
  }
  Pruefe(faelle);
}

}  // namespace
}  // namespace velmor::graphics

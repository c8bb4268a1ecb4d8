// Füllungen und Striche des Rasterisierers gegen cairo auf denselben Szenen. cairo tastet in einem
// festen Raster ab (256 × 15 je Pixel) und malt darum achtfach vergrössert, dann im Mittel über
// 8 × 8 Pixel verkleinert. Gefüllt werden einfache Vielecke (sternförmig um eine Mitte) und
// Ellipsen, die beide genau gleich zeigen müssen (Überlagerungen in einem Pixel prüft
// Akkumulator_test gegen eine Abtastung); Striche summieren Flächen mit Vorzeichen und kappen erst
// danach, darum zählen ihre Überlagerungen doppelt. Die Teilvielecke eines Strichs stossen aneinander,
// statt sich zu überlagern (Tortenstücke an runden Ecken, Halbscheiben an runden Enden, Strecken an
// der Innenseite einer Ecke entlang der Winkelhalbierenden geschnitten): ein Strich, der sich nicht
// selbst überlagert, zeigt darum wie cairo bis auf dessen Abtastung und die Sehnen der runden Teile
// (eigene liegen innerhalb des Kreises, cairos Stiftvieleck reicht etwas darüber hinaus). Dunkler
// als cairo bleiben Ränder, wo sich ein Strich selbst überlagert: Kreuzungen, Strecken, die für den
// Schnitt an einer Innenecke zu kurz sind, und geschlossene Figuren aus zwei Punkten, die ihre
// Strecke zweimal ziehen; die zufälligen Linienzüge tun das oft. Setzt man VELMOR_RASTER_PNG,
// schreibt der Test beide Bilder jeder Zufallsszene als PNG in ein frisch angelegtes Verzeichnis
// unter dem temporären Verzeichnis und nennt es.

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/Zufallsfolge.h"
#include "graphics/Abflacher.h"
#include "graphics/DrawingContext.h"
#include "graphics/GlyphRun.h"
#include "graphics/PathBuilder.h"
#include "graphics/Rasterisierer.h"
#include "graphics/tests/Testschrift.h"

namespace velmor::graphics {
namespace {

constexpr int kSeite = 128;

class Zufall {
 public:
  explicit Zufall(std::uint64_t saat) : folge_(saat) {}
  double Bruch(double von, double bis) { return folge_.Bruch(von, bis); }
  int Ganz(int von, int bis) { return int(Bruch(von, bis + 1 - 1e-9)); }

 private:
  base::Zufallsfolge folge_;
};

struct Szene {
  std::string name;
  std::shared_ptr<PathGeometry> geometrie;
  std::vector<std::vector<Point>> figuren;  // nur Strecken, für cairo
  std::vector<bool> geschlossen;
  std::shared_ptr<Pen> stift;  // ohne: füllen
};

std::shared_ptr<Brush> Schwarz() {
  return std::make_shared<SolidColorBrush>(Color{255, 0, 0, 0});
}

Szene Zufallsszene(Zufall& z, int nummer) {
  Szene s;
  PathBuilder b;
  s.name = "Szene " + std::to_string(nummer);
  const FillRule regel = z.Ganz(0, 1) ? FillRule::Nonzero : FillRule::EvenOdd;
  if (nummer % 2 == 0) {
    if (nummer % 6 == 4) {
      s.geometrie = PathGeometry::Ellipse(z.Bruch(40, 88), z.Bruch(40, 88), z.Bruch(3, 38), z.Bruch(3, 38));
      s.name += " (Ellipse)";
      return s;
    }
    // Sternförmig: Winkel aufsteigend, also ohne Selbstschnitt.
    const double mx = z.Bruch(50, 78), my = z.Bruch(50, 78);
    const int n = z.Ganz(3, 40);
    std::vector<double> winkel;
    for (int i = 0; i < n; ++i)
      winkel.push_back(z.Bruch(0, 6.283185307179586));
    std::sort(winkel.begin(), winkel.end());
    std::vector<Point> ecken;
    for (double w : winkel) {
      const double r = z.Bruch(5, 48);
      ecken.push_back({mx + r * std::cos(w), my + r * std::sin(w)});
    }
    s.figuren.push_back(ecken);
    s.geschlossen.push_back(true);
  } else {
    const int figuren = z.Ganz(1, 3);
    for (int f = 0; f < figuren; ++f) {
      std::vector<Point> ecken;
      const int n = z.Ganz(2, 12);
      for (int i = 0; i < n; ++i)
        ecken.push_back({z.Bruch(16, kSeite - 16), z.Bruch(16, kSeite - 16)});
      s.figuren.push_back(ecken);
      s.geschlossen.push_back(z.Ganz(0, 1) == 1);
    }
    const auto ecke = PenLineJoin(z.Ganz(0, 2));
    const auto kappe = PenLineCap(z.Ganz(0, 2));
    s.stift = std::make_shared<Pen>(Schwarz(), z.Bruch(0.5, 12), 10, kappe, ecke);
  }
  for (std::size_t f = 0; f < s.figuren.size(); ++f) {
    const auto& ecken = s.figuren[f];
    b.MoveTo(ecken[0].X, ecken[0].Y);
    for (std::size_t i = 1; i < ecken.size(); ++i)
      b.LineTo(ecken[i].X, ecken[i].Y);
    if (s.geschlossen[f])
      b.Close();
  }
  s.geometrie = b.Build(regel);
  return s;
}

std::vector<std::uint8_t> Eigenes(const Szene& s) {
  DrawingContext k;
  k.DrawGeometry(s.stift ? nullptr : Schwarz(), s.stift, s.geometrie);
  const auto liste = k.Close();
  PixelFlaeche f(kSeite, kSeite);
  Rasterisierer r;
  r.Zeichne(liste.get(), &f, f.Gesamt(), 1);
  std::vector<std::uint8_t> alpha;
  for (std::uint32_t p : f.Pixel())
    alpha.push_back(std::uint8_t(p >> 24));
  return alpha;
}

std::vector<std::uint8_t> VonCairo(const Szene& s) {
  constexpr int kFein = 8;
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> flaeche(
      cairo_image_surface_create(CAIRO_FORMAT_A8, kSeite * kFein, kSeite * kFein), cairo_surface_destroy);
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(flaeche.get()), cairo_destroy);
  cairo_scale(cr.get(), kFein, kFein);
  cairo_set_tolerance(cr.get(), 0.1 * kFein);
  if (s.figuren.empty()) {
    const Rect r = s.geometrie->Bounds();
    cairo_save(cr.get());
    cairo_translate(cr.get(), r.X + r.Width / 2, r.Y + r.Height / 2);
    cairo_scale(cr.get(), r.Width / 2, r.Height / 2);
    cairo_arc(cr.get(), 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr.get());
  }
  for (std::size_t f = 0; f < s.figuren.size(); ++f) {
    cairo_move_to(cr.get(), s.figuren[f][0].X, s.figuren[f][0].Y);
    for (std::size_t i = 1; i < s.figuren[f].size(); ++i)
      cairo_line_to(cr.get(), s.figuren[f][i].X, s.figuren[f][i].Y);
    if (s.geschlossen[f])
      cairo_close_path(cr.get());
  }
  if (s.stift) {
    cairo_set_line_width(cr.get(), s.stift->Thickness());
    cairo_set_miter_limit(cr.get(), s.stift->MiterLimit());
    const cairo_line_join_t ecken[] = {CAIRO_LINE_JOIN_MITER, CAIRO_LINE_JOIN_BEVEL, CAIRO_LINE_JOIN_ROUND};
    const cairo_line_cap_t kappen[] = {CAIRO_LINE_CAP_BUTT, CAIRO_LINE_CAP_SQUARE, CAIRO_LINE_CAP_ROUND};
    cairo_set_line_join(cr.get(), ecken[int(s.stift->LineJoin())]);
    cairo_set_line_cap(cr.get(), kappen[int(s.stift->LineCap())]);
    cairo_stroke(cr.get());
  } else {
    cairo_set_fill_rule(cr.get(), s.geometrie->FillRule() == FillRule::Nonzero ? CAIRO_FILL_RULE_WINDING
                                                                               : CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr.get());
  }
  cairo_surface_flush(flaeche.get());
  const unsigned char* d = cairo_image_surface_get_data(flaeche.get());
  const int schritt = cairo_image_surface_get_stride(flaeche.get());
  std::vector<std::uint8_t> alpha;
  for (int y = 0; y < kSeite; ++y)
    for (int x = 0; x < kSeite; ++x) {
      int summe = 0;
      for (int fy = 0; fy < kFein; ++fy)
        for (int fx = 0; fx < kFein; ++fx)
          summe += d[(y * kFein + fy) * schritt + x * kFein + fx];
      alpha.push_back(std::uint8_t((summe + kFein * kFein / 2) / (kFein * kFein)));
    }
  return alpha;
}

void SchreibePng(const std::filesystem::path& pfad, const std::vector<std::uint8_t>& alpha) {
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> f(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSeite, kSeite), cairo_surface_destroy);
  unsigned char* d = cairo_image_surface_get_data(f.get());
  const int schritt = cairo_image_surface_get_stride(f.get());
  for (int y = 0; y < kSeite; ++y)
    for (int x = 0; x < kSeite; ++x) {
      const std::uint32_t g = 255u - alpha[std::size_t(y * kSeite + x)];
      reinterpret_cast<std::uint32_t*>(d + y * schritt)[x] = g << 16 | g << 8 | g;
    }
  cairo_surface_mark_dirty(f.get());
  cairo_surface_write_to_png(f.get(), pfad.c_str());
}

TEST(Rastervergleich, FuellungenUndStricheWieCairo) {
  std::filesystem::path ausgabe;
  if (std::getenv("VELMOR_RASTER_PNG")) {
    std::string muster = (std::filesystem::temp_directory_path() / "rastervergleich-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(muster.data()));
    ausgabe = muster;
    std::printf("PNG-Ausgabe: %s\n", ausgabe.c_str());
  }
  Zufall z(20261221);
  double mitteFuellung = 0, mitteStrich = 0;
  int pixelFuellung = 0, pixelStrich = 0;
  for (int i = 0; i < 120; ++i) {
    const Szene s = Zufallsszene(z, i);
    const auto a = Eigenes(s), b = VonCairo(s);
    double summe = 0, tinteEigen = 0, tinteCairo = 0;
    int groesste = 0, heller = 0;
    for (std::size_t p = 0; p < a.size(); ++p) {
      const int d = int(a[p]) - int(b[p]);
      summe += std::abs(d);
      groesste = std::max(groesste, std::abs(d));
      heller = std::max(heller, -d);
      tinteEigen += a[p];
      tinteCairo += b[p];
    }
    const double mitte = summe / double(a.size());
    const double tinte = tinteEigen / std::max(tinteCairo, 1.0);
    if (std::getenv("VELMOR_RASTER_PNG"))
      std::printf("%s: Mitte %.4f, Pixel %d, heller %d, Tinte %.4f\n", s.name.c_str(), mitte, groesste,
                  heller, tinte);
    if (s.stift) {
      // Nie merklich heller als cairo (höchstens die Sehnen der runden Teile), dunkler nur, wo sich
      // der zufällige Linienzug selbst überlagert.
      mitteStrich = std::max(mitteStrich, mitte);
      pixelStrich = std::max(pixelStrich, groesste);
      EXPECT_LE(heller, 32) << s.name;
      EXPECT_LT(mitte, 0.8) << s.name;
      EXPECT_GT(tinte, 0.99) << s.name;
      EXPECT_LT(tinte, 1.25) << s.name;
    } else {
      mitteFuellung = std::max(mitteFuellung, mitte);
      pixelFuellung = std::max(pixelFuellung, groesste);
      // Ellipsen: beide Sehnenzüge liegen bis 0,1 Pixel innerhalb der Kurve, aber nicht gleich.
      const bool kurve = s.figuren.empty();
      EXPECT_LT(mitte, kurve ? 0.1 : 0.02) << s.name;
      EXPECT_LE(groesste, kurve ? 32 : 4) << s.name;
    }
    if (!ausgabe.empty()) {
      SchreibePng(ausgabe / (std::to_string(i) + "-eigen.png"), a);
      SchreibePng(ausgabe / (std::to_string(i) + "-cairo.png"), b);
    }
  }
  std::printf("Füllungen: mittlere Abweichung höchstens %.4f, Pixel höchstens %d von 255\n", mitteFuellung,
              pixelFuellung);
  std::printf("Striche: mittlere Abweichung höchstens %.4f, Pixel höchstens %d von 255\n", mitteStrich,
              pixelStrich);
}

// Striche, die sich nicht selbst überlagern, mit jeder Ecke und jedem Ende, dünn und breit, auf
// gebrochenen Koordinaten, auch auf abgeflachten Kurven (beide ziehen denselben Linienzug): hier
// stossen alle Teilvielecke aneinander, und beide müssen bis auf die Abtastung von cairo und die
// Sehnen der runden Teile gleich zeigen.
TEST(Rastervergleich, StricheOhneUeberlagerungWieCairo) {
  Konturen flach;
  ASSERT_TRUE(Abflacher::Flache(
      *PathBuilder().MoveTo(15.3, 100.7).CubicTo(30, 0, 100, 130, 112.6, 20.2).Build(FillRule::Nonzero),
      Matrix::Identity(), flach));
  std::vector<Point> kurve;
  for (std::int32_t i = 0; i < flach.Liste()[0].Anzahl; ++i)
    kurve.push_back({flach.Xs()[i], flach.Ys()[i]});
  std::vector<Point> bogen;
  for (int i = 0; i <= 60; ++i) {
    const double w = 5.0 * i / 60;
    bogen.push_back({64.2 + 40 * std::cos(w), 63.7 + 40 * std::sin(w)});
  }
  const std::vector<Point> zickzack = {
      {12.4, 100.3}, {35.7, 20.1}, {58.2, 104.9}, {84.6, 18.5}, {110.3, 90.2}};
  const std::vector<Point> sechseck = {{64.3, 14.1},  {107.2, 39.6}, {107.9, 88.2},
                                       {63.5, 113.4}, {20.8, 88.9},  {20.1, 39.3}};
  struct Fall {
    const char* name;
    std::vector<Point> ecken;
    bool geschlossen;
    double breite;
    PenLineJoin ecke;
    PenLineCap kappe;
  };
  const Fall faelle[] = {
      {"Zickzack rund, breit", zickzack, false, 12, PenLineJoin::Round, PenLineCap::Round},
      {"Zickzack rund, dünn", zickzack, false, 1, PenLineJoin::Round, PenLineCap::Round},
      {"Zickzack abgeschrägt", zickzack, false, 9, PenLineJoin::Bevel, PenLineCap::Square},
      {"Zickzack Gehrung", zickzack, false, 5, PenLineJoin::Miter, PenLineCap::Flat},
      {"Kurve rund, dünn", kurve, false, 1, PenLineJoin::Round, PenLineCap::Round},
      {"Kurve rund, breit", kurve, false, 10, PenLineJoin::Round, PenLineCap::Round},
      {"Kurve abgeschrägt, breit", kurve, false, 10, PenLineJoin::Bevel, PenLineCap::Flat},
      {"Bogen rund, dünn", bogen, false, 1.5, PenLineJoin::Round, PenLineCap::Round},
      {"Bogen Gehrung, breit", bogen, false, 14, PenLineJoin::Miter, PenLineCap::Square},
      {"Sechseck rund", sechseck, true, 8, PenLineJoin::Round, PenLineCap::Flat},
      {"Sechseck Gehrung, dünn", sechseck, true, 1, PenLineJoin::Miter, PenLineCap::Flat},
  };
  for (const auto& f : faelle) {
    Szene s;
    s.name = f.name;
    s.figuren = {f.ecken};
    s.geschlossen = {f.geschlossen};
    PathBuilder b;
    b.MoveTo(f.ecken[0].X, f.ecken[0].Y);
    for (std::size_t i = 1; i < f.ecken.size(); ++i)
      b.LineTo(f.ecken[i].X, f.ecken[i].Y);
    if (f.geschlossen)
      b.Close();
    s.geometrie = b.Build(FillRule::Nonzero);
    s.stift = std::make_shared<Pen>(Schwarz(), f.breite, 10, f.kappe, f.ecke);
    const auto a = Eigenes(s), c = VonCairo(s);
    int dunkler = 0, heller = 0;
    double summe = 0;
    for (std::size_t p = 0; p < a.size(); ++p) {
      const int d = int(a[p]) - int(c[p]);
      dunkler = std::max(dunkler, d);
      heller = std::max(heller, -d);
      summe += std::abs(d);
    }
    const double mitte = summe / double(a.size());
    std::printf("%s: dunkler %d, heller %d, Mitte %.4f\n", f.name, dunkler, heller, mitte);
    // Dunkler höchstens um cairos Abtastfehler an den Rändern (4 von 255); heller ebenso, bei runden
    // Teilen zusätzlich um die Sehnen (bis 0,1 Pixel innerhalb des Kreises) und um cairos Stiftvieleck,
    // das bis etwa 0,1 Pixel über den Kreis hinausreicht: bis 48 von 255 in einem Randpixel.
    const bool rund = f.ecke == PenLineJoin::Round || f.kappe == PenLineCap::Round;
    EXPECT_LE(dunkler, 4) << f.name;
    EXPECT_LE(heller, rund ? 48 : 4) << f.name;
    EXPECT_LT(mitte, rund ? 0.08 : 0.02) << f.name;
  }
}

// Eine gemischte Szene aus allem, was der Rasterisierer kann, zum Ansehen (mit VELMOR_RASTER_PNG);
// geprüft werden nur einige Pixel, deren Wert sich von Hand ergibt.
TEST(Rastervergleich, GemischteSzene) {
  const auto voll = [](Color c) { return std::make_shared<SolidColorBrush>(c); };
  const std::vector<GradientStop> stopps = {
      {0, Color{255, 220, 40, 40}}, {0.5, Color{255, 250, 220, 60}}, {1, Color{255, 40, 120, 230}}};
  auto radial = std::make_shared<RadialGradientBrush>(stopps, Point{300, 90}, 70, 50);
  radial->SetzeUrsprung({270, 70}, 0);
  auto schrift = std::make_shared<testhilfe::Testschrift>();
  std::vector<std::uint32_t> ids(12, 1);
  std::vector<Point> stellen;
  for (int i = 0; i < 12; ++i)
    stellen.push_back({i * 9.25, 0});
  std::vector<std::uint32_t> bildpixel;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      bildpixel.push_back((x + y) % 2 ? 0xff202020u : 0xffe0e0e0u);
  const auto bild = std::make_shared<BitmapSource>(8, 8, bildpixel, 96, 96);
  const double muster[] = {2, 1};
  DrawingContext k;
  k.DrawRectangle(voll(Color{255, 245, 245, 245}), nullptr, {0, 0, 400, 240});
  k.DrawRectangle(std::make_shared<LinearGradientBrush>(stopps, Point{20, 0}, Point{200, 0}), nullptr,
                  {20, 20, 180, 60});
  k.DrawEllipse(radial, nullptr, 300, 90, 70, 50);
  for (int j = 0; j < 3; ++j) {
    const auto g = PathBuilder()
                       .MoveTo(30 + j * 60, 200)
                       .LineTo(50 + j * 60, 120)
                       .LineTo(70 + j * 60, 200)
                       .Build(FillRule::Nonzero);
    k.DrawGeometry(
        nullptr, std::make_shared<Pen>(voll(Color{255, 30, 30, 30}), 9, 4, PenLineCap(j), PenLineJoin(j)), g);
  }
  k.DrawLine(std::make_shared<Pen>(voll(Color{255, 0, 110, 0}), 2, 10, PenLineCap::Round, PenLineJoin::Round,
                                   0, muster),
             20, 225, 200, 225);
  k.PushOpacity(0.5);
  k.DrawRectangle(voll(Color{255, 0, 0, 200}), nullptr, {230, 130, 60, 60});
  k.Pop();
  k.PushClip(PathGeometry::Ellipse(345, 175, 40, 40));
  k.DrawImage(bild, {305, 135, 80, 80}, BitmapScalingMode::NearestNeighbor);
  k.Pop();
  k.DrawGlyphRun(voll(Color{255, 0, 0, 0}),
                 std::make_shared<GlyphRun>(schrift, ids, stellen, 12, 230.3, 225));
  const auto liste = k.Close();
  PixelFlaeche f(400, 240);
  Rasterisierer r;
  r.Zeichne(liste.get(), &f, f.Gesamt(), 1);
  EXPECT_EQ(f(5, 5), 0xfff5f5f5u);
  EXPECT_EQ(f(20, 50), 0xffdc2928u);    // t = 0,5 / 180, Tabelleneintrag 3
  EXPECT_EQ(f(260, 160), 0xff7b7bdfu);  // halbes Blau über Hellgrau
  EXPECT_EQ(f(345, 175) >> 24, 255u);
  EXPECT_EQ(f(308, 212), 0xfff5f5f5u);  // im Bild, aber ausserhalb der runden Beschneidung
  if (std::getenv("VELMOR_RASTER_PNG")) {
    std::string muster = (std::filesystem::temp_directory_path() / "rasterszene-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(muster.data()));
    const auto pfad = std::filesystem::path(muster) / "szene.png";
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> c(
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(f.Pixel().data()),
                                            CAIRO_FORMAT_ARGB32, 400, 240, 400 * 4),
        cairo_surface_destroy);
    cairo_surface_write_to_png(c.get(), pfad.c_str());
    std::printf("Szene: %s\n", pfad.c_str());
  }
}

}  // namespace
}  // namespace velmor::graphics

/*
 * Checks the colour that a brush or an image yields at a single pixel position. Erzeuge or
 * ErzeugeBild prepares an Abtaster from the source and a matrix, and Farbe is then asked for
 * points whose result can be worked out by hand. Expected colours go through Vormultipliziert
 * first, because Farbe returns premultiplied values. The last tests cover the data that samplers
 * share, the gradient table and the reduced image levels, which belong to one brush or image
 * object.
 */
#include "graphics/Abtaster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

namespace velmor::graphics {
namespace {

// Alpha comes first, then red, green and blue.
const Color kSchwarz{255, 0, 0, 0}, kWeiss{255, 255, 255, 255}, kRot{255, 255, 0, 0}, kBlau{255, 0, 0, 255};

std::shared_ptr<Brush> Linear(std::vector<GradientStop> s, Point a, Point b, bool start = true,
                              bool ende = true) {
  auto p = std::make_shared<LinearGradientBrush>(s, a, b);
  p->SetzeExtend(start, ende);
  return p;
}

Abtaster Mache(const std::shared_ptr<Brush>& p, const Matrix& m = Matrix::Identity()) {
  Abtaster a;
  // EXPECT instead of ASSERT, because ASSERT can only leave functions that return void.
  EXPECT_TRUE(Abtaster::Erzeuge(p, m, a));
  return a;
}

void ErwarteFarbe(const Abtaster::Rgba& ist, Color soll, const char* name) {
  const auto s = Abtaster::Vormultipliziert(soll);
  EXPECT_EQ(ist, s) << name << ": " << ist.r << " " << ist.g << " " << ist.b << " " << ist.a;
}

// Eine Farbstufe Spielraum: die Tabelle rundet die Stelle auf 1/1023.
void ErwarteNah(const Abtaster::Rgba& ist, Color soll, const char* name) {
  const auto s = Abtaster::Vormultipliziert(soll);
  // Slightly more than 1/255, so that a difference of exactly one colour step does not fail on
  // float rounding.
  constexpr float kStufe = 1.01f / 255;
  EXPECT_NEAR(ist.r, s.r, kStufe) << name;
  EXPECT_NEAR(ist.g, s.g, kStufe) << name;
  EXPECT_NEAR(ist.b, s.b, kStufe) << name;
  EXPECT_NEAR(ist.a, s.a, kStufe) << name;
}

TEST(Abtaster, VollUndUnbekannt) {
  Abtaster a;
  EXPECT_FALSE(Abtaster::Erzeuge(nullptr, Matrix::Identity(), a));
  ASSERT_TRUE(
      Abtaster::Erzeuge(std::make_shared<SolidColorBrush>(Color{128, 255, 0, 0}), Matrix::Identity(), a));
  const auto f = a.Farbe(3, 4);
  // Red is 255 in the brush and still comes out as 128/255, because it is multiplied by the alpha.
  EXPECT_FLOAT_EQ(f.a, 128 / 255.0f);
  EXPECT_FLOAT_EQ(f.r, 128 / 255.0f);
  EXPECT_EQ(f.g, 0);
}

TEST(Abtaster, LinearerVerlauf) {
  const std::vector<GradientStop> sw = {{0, kSchwarz}, {1, kWeiss}};
  // Anfang und Ende zusammen: überall die Farbe des letzten Stopps.
  ErwarteFarbe(Mache(Linear(sw, {5, 5}, {5, 5})).Farbe(100, 7), kWeiss, "ohne Länge");
  // Schwarz nach Weiss über 100 Pixel: 255 Stufen auf 1023 Einträgen, also mit Tabelle.
  const auto p = Linear(sw, {0, 0}, {100, 0});
  const auto a = Mache(p);
  EXPECT_TRUE(a.HatTabelle());
  const auto tabelle = Verlaufstabelle::Fuer(std::static_pointer_cast<const GradientBrush>(p));
  // 0.505 * 1023 = 516.6, rounded to 517. Pixel 50.5 of 100 lies at this position, so the colour
  // expected below is the one at 517/1023 and not the one at 0.505.
  EXPECT_EQ(tabelle->Index(0.505), 517);
  const auto& g = static_cast<const GradientBrush&>(*p);
  ErwarteFarbe(a.Farbe(50.5, 3), g.ColorAt(517 / 1023.0), "Eintrag 517");
  // Über eine Matrix: dieselbe Stelle im Raum des Pinsels.
  ErwarteFarbe(Mache(p, Matrix::CreateScale(2, 2)).Farbe(101, 6), g.ColorAt(517 / 1023.0), "skaliert");
  // Harte Kante: keine Tabelle, jede Stelle fragt den Pinsel.
  const auto hart = Linear({{0, kRot}, {0.5, kRot}, {0.5001, kBlau}, {1, kBlau}}, {0, 0}, {100, 0});
  const auto h = Mache(hart);
  EXPECT_FALSE(h.HatTabelle());
  ErwarteFarbe(h.Farbe(50.005, 0), static_cast<const GradientBrush&>(*hart).ColorAt(0.50005), "hart");
  ErwarteFarbe(h.Farbe(49.9, 0), kRot, "vor der Kante");
  ErwarteFarbe(h.Farbe(50.1, 0), kBlau, "nach der Kante");
}

TEST(Abtaster, EndenDesVerlaufs) {
  const std::vector<GradientStop> s = {{0, kRot}, {1, kBlau}};
  struct Fall {
    bool start, ende;
    double x;
    Color soll;
  };
  // Positions before 0 and after 1 take the end colour only if that end is extended. The last two
  // cases switch off just the end being asked, so mixing up the two flags would show.
  const Fall faelle[] = {
      {true, true, -5, kRot},       {true, true, 105, kBlau},     {false, false, -5, Color{}},
      {false, false, 105, Color{}}, {false, true, -0.5, Color{}}, {true, false, 100.5, Color{}},
  };
  for (const auto& f : faelle)
    ErwarteFarbe(Mache(Linear(s, {0, 0}, {100, 0}, f.start, f.ende)).Farbe(f.x, 0), f.soll, "Ende");
}

TEST(Abtaster, RadialeVerlaeufe) {
  const std::vector<GradientStop> s = {{0, kRot}, {1, kBlau}};
  ErwarteFarbe(Mache(std::make_shared<RadialGradientBrush>(s, Point{50, 50}, 0, 20)).Farbe(50, 50), kBlau,
               "Radius 0");
  // Each axis is measured by its own radius: 20 of 40 in x and 10 of 20 in y both give 0.5.
  const auto rund = std::make_shared<RadialGradientBrush>(s, Point{50, 50}, 40, 20);
  const auto a = Mache(rund);
  EXPECT_EQ(a.Typ(), Abtaster::Art::Radial);
  ErwarteFarbe(a.Farbe(50, 50), kRot, "Mitte");
  ErwarteNah(a.Farbe(70, 50), rund->ColorAt(0.5), "halber Radius in x");
  ErwarteNah(a.Farbe(50, 60), rund->ColorAt(0.5), "halber Radius in y");
  for (bool start : {true, false}) {
    auto innen = std::make_shared<RadialGradientBrush>(s, Point{50, 50}, 40, 40);
    // The inner circle has half the radius of 40, so 20. The point 55 is 5 from the centre and
    // lies inside it, where the start flag decides. The point 80 is 30 from the centre, and (30 -
    // 20) / (40 - 20) = 0.5.
    innen->SetzeUrsprung({50, 50}, 0.5);
    innen->SetzeExtend(start, true);
    const auto b = Mache(innen);
    EXPECT_EQ(b.Typ(), Abtaster::Art::Brennpunkt);
    ErwarteFarbe(b.Farbe(55, 50), start ? kRot : Color{}, "innerer Kreis");
    ErwarteNah(b.Farbe(80, 50), innen->ColorAt(0.5), "zwischen den Kreisen");
  }
  // Brennpunkt bei (0,5; 0): dort t = 0, auf dem Einheitskreis t = 1.
  auto fokus = std::make_shared<RadialGradientBrush>(s, Point{0, 0}, 1, 1);
  fokus->SetzeUrsprung({0.5, 0}, 0);
  const auto f = Mache(fokus);
  EXPECT_NEAR(f.KegelPosition(0.5, 0), 0, 1e-12);
  for (double w = 0; w < 6.28; w += 0.7)
    EXPECT_NEAR(f.KegelPosition(std::cos(w), std::sin(w)), 1, 1e-9) << w;
  // The ray from the focus through this point meets the circle at -1, a distance of 1.5. The point
  // itself is 0.75 away, which is half of that.
  EXPECT_NEAR(f.KegelPosition(-0.25, 0), 0.5, 1e-12);
}

TEST(Abtaster, Netzverlauf) {
  // Both triangles contain the edge from (10, 0) to (0, 10), and (5, 5) lies on it. The later one
  // in the list has to win there.
  const std::vector<MeshTriangle> d = {
      {{0, 0}, kRot, {10, 0}, kRot, {0, 10}, kRot},
      {{10, 0}, kBlau, {0, 10}, kBlau, {10, 10}, kBlau},
  };
  const auto a = Mache(std::make_shared<MeshGradientBrush>(d));
  ErwarteFarbe(a.Farbe(2, 2), kRot, "erstes Dreieck");
  ErwarteFarbe(a.Farbe(8, 8), kBlau, "zweites Dreieck");
  ErwarteFarbe(a.Farbe(5, 5), kBlau, "gemeinsame Kante vom späteren");
  ErwarteFarbe(a.Farbe(-1, 5), Color{}, "draussen");
  ErwarteFarbe(a.Farbe(20, 5), Color{}, "weit draussen");
  // Gouraud: Mitte der Kante zwischen Rot und Blau, halb zur geraden Zahl gerundet.
  const std::vector<MeshTriangle> bunt = {
      {{0, 0}, Color{255, 255, 0, 0}, {10, 0}, Color{255, 0, 0, 255}, {0, 10}, Color{255, 0, 0, 0}}};
  Color c;
  ASSERT_TRUE(Gitterindex(bunt).Farbe(5, 0, c));
  EXPECT_EQ(c, (Color{255, 128, 0, 128}));  // 127,5 wird 128
  Abtaster ohne;
  // Without an invertible matrix a brush still gives a sampler, one that yields the empty colour.
  // ErzeugeBild returns false for the same matrix.
  ASSERT_TRUE(Abtaster::Erzeuge(std::make_shared<MeshGradientBrush>(d), Matrix{}, ohne));
  ErwarteFarbe(ohne.Farbe(2, 2), Color{}, "ohne Umkehrung");
}

std::shared_ptr<BitmapSource> Bild(int w, int h, std::vector<std::uint32_t> px) {
  return std::make_shared<BitmapSource>(w, h, std::move(px), 96, 96);
}

TEST(Abtaster, Bilder) {
  const auto bild = Bild(3, 2, {0xff102030, 0xff405060, 0x80402010, 0xffffffff, 0, 0xff000000});
  Abtaster a;
  ASSERT_TRUE(Abtaster::ErzeugeBild(bild, Matrix::Identity(), BitmapScalingMode::Linear, a));
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      const std::uint32_t p = bild->Pixels()[std::size_t(y * 3 + x)];
      // At the centre of a pixel linear sampling has to return that pixel unmixed. The channels
      // are compared without multiplying by alpha, so 0x80402010 counts as already premultiplied.
      const auto f = a.Farbe(x + 0.5, y + 0.5);
      EXPECT_FLOAT_EQ(f.a, float(p >> 24) / 255);
      EXPECT_FLOAT_EQ(f.r, float(p >> 16 & 255) / 255);
      EXPECT_FLOAT_EQ(f.b, float(p & 255) / 255);
    }
  // Dreifach vergrössert: nächster Nachbar in harten Blöcken, linear dazwischen gemischt.
  const auto zwei = Bild(2, 1, {0xff000000, 0xffffffff});
  Abtaster n, l;
  ASSERT_TRUE(Abtaster::ErzeugeBild(zwei, Matrix::CreateScale(3, 3), BitmapScalingMode::NearestNeighbor, n));
  ASSERT_TRUE(Abtaster::ErzeugeBild(zwei, Matrix::CreateScale(3, 3), BitmapScalingMode::Linear, l));
  // Enlarged three times, the first pixel covers 0 to 3 and the second 3 to 6, so 2.5 and 3.5 lie
  // on either side of the hard border.
  EXPECT_EQ(n.Farbe(2.5, 1).r, 0);
  EXPECT_EQ(n.Farbe(3.5, 1).r, 1);
  // 3 / 3 = 1 in the image, exactly between the pixel centres 0.5 and 1.5.
  EXPECT_NEAR(l.Farbe(3, 1).r, 0.5, 1e-6);
  EXPECT_EQ(l.Farbe(-50, -50).r, 0);  // Randpixel wiederholt
  EXPECT_EQ(l.Farbe(500, 50).r, 1);
  Abtaster ohne;
  EXPECT_FALSE(Abtaster::ErzeugeBild(zwei, Matrix{}, BitmapScalingMode::Linear, ohne));
}

TEST(Abtaster, Mipstufen) {
  struct Fall {
    int w, h;
    std::vector<std::pair<int, int>> stufen;
  };
  // Each level halves both sides and rounds up, never below 1, until 1 × 1 is reached: 5 × 3, 3 ×
  // 2, 2 × 1, 1 × 1.
  const Fall faelle[] = {
      {1, 1, {{1, 1}}}, {5, 3, {{5, 3}, {3, 2}, {2, 1}, {1, 1}}}, {8, 1, {{8, 1}, {4, 1}, {2, 1}, {1, 1}}}};
  for (const auto& f : faelle) {
    const auto bild = Bild(f.w, f.h, std::vector<std::uint32_t>(std::size_t(f.w * f.h), 0xff00ff00));
    auto stufen = Bildstufen::Fuer(bild);
    ASSERT_EQ(stufen->Anzahl(), int(f.stufen.size())) << f.w << "x" << f.h;
    for (std::size_t k = 0; k < f.stufen.size(); ++k) {
      EXPECT_EQ(stufen->Hole(int(k)).Breite, f.stufen[k].first);
      EXPECT_EQ(stufen->Hole(int(k)).Hoehe, f.stufen[k].second);
    }
    // An index past the end gives the smallest level. Comparing addresses shows that it is the
    // same object and not a copy.
    EXPECT_EQ(&stufen->Hole(99), &stufen->Hole(int(f.stufen.size()) - 1));
  }
  const auto rotSchwarz = Bild(2, 2, {0xffff0000, 0xffff0000, 0xff000000, 0xff000000});
  // The mean of 255 and 0 is 127.5 and becomes 128, which is 0x80.
  EXPECT_EQ(Bildstufen::Fuer(rotSchwarz)->Hole(1).Pixel[0], 0xff800000u);
  // Ein Viertel so gross mit HighQuality: Stufe 2 eines 8 × 8-Bilds, ohne Mischung.
  // Der Abtaster hält sein Bild selbst.
  Abtaster a;
  ASSERT_TRUE(Abtaster::ErzeugeBild(Bild(8, 8, std::vector<std::uint32_t>(64, 0xff336699)),
                                    Matrix::CreateScale(0.25, 0.25), BitmapScalingMode::HighQuality, a));
  EXPECT_EQ(a.Stufe(), 2);
  EXPECT_EQ(a.Anteil(), 0);
  ASSERT_TRUE(Abtaster::ErzeugeBild(Bild(8, 8, std::vector<std::uint32_t>(64, 0xff336699)),
                                    Matrix::CreateScale(0.3, 0.3), BitmapScalingMode::Unspecified, a));
  EXPECT_EQ(a.Stufe(), 1);
  // log2(1 / 0.3) is about 1.737: the whole part is the level, the rest the share used for mixing
  // with the next one.
  EXPECT_NEAR(a.Anteil(), std::log2(1 / 0.3) - 1, 1e-6);
  EXPECT_NEAR(a.Farbe(1, 1).b, 0x99 / 255.0, 1e-6);
}

TEST(Abtaster, BeigabenGeteiltUndNeuFuerNeueObjekte) {
  const auto p = std::static_pointer_cast<const GradientBrush>(std::make_shared<LinearGradientBrush>(
      std::vector<GradientStop>{{0, kRot}, {1, kBlau}}, Point{0, 0}, Point{1, 0}));
  // The full size is set before the threads start. Each thread writes only its own element and
  // none of them moves, so the vector needs no lock, and it is read only after the joins.
  std::vector<std::shared_ptr<const Verlaufstabelle>> gesehen(8);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < gesehen.size(); ++i)
    threads.emplace_back([&, i] { gesehen[i] = Verlaufstabelle::Fuer(p); });
  for (auto& t : threads)
    t.join();
  for (const auto& g : gesehen)
    EXPECT_EQ(g, gesehen[0]);
  const auto bild = Bild(4, 4, std::vector<std::uint32_t>(16, 1));
  const auto s1 = Bildstufen::Fuer(bild);
  EXPECT_EQ(s1, Bildstufen::Fuer(bild));
  // Equal pixels in another object must not find the same levels. s1 is still held here, so the
  // new levels cannot end up at its old address and look equal by chance.
  EXPECT_NE(s1, Bildstufen::Fuer(Bild(4, 4, std::vector<std::uint32_t>(16, 1))));
}

}  // namespace
}  // namespace velmor::graphics

// Thickness und CornerRadius: Gleichheit mit NaN, Druckformen, Einpassen, innere Radien, und der
// Rahmenring, vom Rasterisierer gefüllt: gedeckt auf dem Ring, leer im Loch, neben cairos
// EvenOdd-Füllung derselben zwei Figuren. cairo tastet ab statt Flächen zu summieren; an Kurven
// weicht ein Pixel darum um bis zu 20/255 ab, im Mittel weit weniger.

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "graphics/DrawingContext.h"
#include "graphics/Rasterisierer.h"
#include "ui/core/Eigenschaftstypen.h"
#include "ui/core/Thickness.h"

namespace velmor::ui {
namespace {

using graphics::Rect;

// Pins exact values for equality, hashing, text and radius arithmetic first, then draws rings
// built from the same arithmetic. For each ring one path goes to MitRasterisierer and MitCairo.
// Both return 64 × 64 coverages from 0 to 1, row by row from the top, so the index y * 64 + x
// means the same pixel in either result. The last test compares these pixel by pixel, then checks
// single pixels of the rasteriser's result against hand-computed positions.
TEST(Thickness, GleichheitDruckformUndAbleitungen) {
  const Thickness nan{NAN, 0, 0, 0};
  EXPECT_EQ(nan, (Thickness{NAN, 0, 0, 0}));
  EXPECT_EQ(nan.GetHashCode(), (Thickness{NAN, 0, 0, 0}).GetHashCode());
  EXPECT_FALSE(nan.IstEndlich());
  EXPECT_FALSE((Thickness{0, 0, INFINITY, 0}).IstEndlich());
  EXPECT_NE((Thickness{1, 2, 3, 4}), (Thickness{1, 2, 3, 5}));
  // 0.0 and -0.0 compare equal but differ in their bits, so a hash over the raw bits would break
  // the rule that equal values hash alike.
  EXPECT_EQ((Thickness{0.0, 0, 0, 0}).GetHashCode(), (Thickness{-0.0, 0, 0, 0}).GetHashCode());
  // The derived sums appear in the text too: Waagrecht is -1 + 3.5 = 2.5 and Senkrecht is 2 + 4 =
  // 6.
  EXPECT_EQ(
      Druckform(Thickness{-1, 2, 3.5, 4}),
      "Thickness { Left = -1, Top = 2, Right = 3.5, Bottom = 4, Waagrecht = 2.5, Senkrecht = 6, IstEndlich = "
      "True }");
  EXPECT_EQ(Druckform(CornerRadius{1, 2, 3, 4}),
            "CornerRadius { TopLeft = 1, TopRight = 2, BottomRight = 3, BottomLeft = 4, IstGueltig = True, "
            "IstEckig = "
            "False }");
  EXPECT_EQ(Wertart<Thickness>::Text(Thickness{}),
            "Thickness { Left = 0, Top = 0, Right = 0, Bottom = 0, Waagrecht = 0, Senkrecht = 0, IstEndlich "
            "= True }");
  EXPECT_EQ((CornerRadius{NAN, 1, 1, 1}), (CornerRadius{NAN, 1, 1, 1}));
  EXPECT_FALSE((CornerRadius{-1, 0, 0, 0}).IstGueltig());
  EXPECT_TRUE((CornerRadius{}).IstEckig());
}

TEST(CornerRadius, EinpassenUndInnereRadien) {
  struct Fall {
    CornerRadius radien;
    double breite, hoehe;
    CornerRadius erwartet;
  };
  // Radii shrink by one common factor when two on a side do not fit: 10 + 10 on width 15 gives
  // 0.75, hence 7.5; 30 + 10 on width 20 gives 0.5, hence 15 and 5. Negative, NaN and infinite
  // radii become 0 singly, while a NaN width makes all four 0.
  const Fall faelle[] = {
      {{10, 10, 10, 10}, 15, 100, {7.5, 7.5, 7.5, 7.5}}, {{10, 10, 10, 10}, 100, 100, {10, 10, 10, 10}},
      {{30, 10, 0, 0}, 20, 100, {15, 5, 0, 0}},  // gemeinsam, in ihrem Verhältnis
      {{-1, 4, NAN, INFINITY}, 100, 100, {0, 4, 0, 0}},  {{10, 10, 10, 10}, NAN, 100, {0, 0, 0, 0}},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(f.radien.Aussen(f.breite, f.hoehe), f.erwartet) << f.radien;

  // Dicker als der Radius: die innere Ecke wird eckig; dünner: Radius weniger Seite.
  const auto innen = CornerRadius{10, 10, 10, 10}.Innen(Rect{0, 0, 100, 50}, Thickness{12, 4, 2, -3});
  // Horizontal then vertical radius per corner, clockwise from top left. Top left is 10 - 12, held
  // at 0, and 10 - 4 = 6. The bottom side of -3 leaves 10 and does not enlarge the radius to 13.
  const double erwartet[8] = {0, 6, 8, 6, 8, 10, 0, 10};
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(innen.Werte[i], erwartet[i]) << i;
  // The sides take 16 from a width of 10, so the width stops at 0 instead of -6; the left edge
  // still moves to 5 + 8 = 13.
  EXPECT_EQ(CornerRadius::Eingerueckt(Rect{5, 5, 10, 10}, Thickness{8, 1, 8, 1}), (Rect{13, 6, 0, 8}));
  // The NaN position counts as 0, so the outline still runs from 0 to 10.
  const auto umriss = CornerRadius::Berechne(CornerRadius{10, 10, 10, 10}.Ellipsen(), Rect{NAN, 2, 10, 40});
  EXPECT_EQ(umriss.Links, 0);
  EXPECT_EQ(umriss.Rechts, 10);
  EXPECT_EQ(umriss.Radien.Werte[0], 5) << "zwei Radien auf 10 Breite";
  EXPECT_EQ(umriss.Radien.Werte[1], 5);
}

// Füllt die Geometrie weiss auf Schwarz in eine 64 × 64-Fläche und gibt die Deckung je Pixel.
std::vector<double> MitRasterisierer(const std::shared_ptr<graphics::PathGeometry>& g) {
  graphics::PixelFlaeche flaeche(64, 64);
  graphics::DrawingContext k;
  k.Open(graphics::DrawingList::CreateReusable());
  k.DrawGeometry(std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 255, 255, 255}), nullptr,
                 g);
  const auto liste = k.Close();
  graphics::Rasterisierer r;
  r.Zeichne(liste.get(), &flaeche, flaeche.Gesamt(), 1.0);
  std::vector<double> deckung;
  // The top byte is alpha; with an opaque brush it is the coverage itself.
  for (auto p : flaeche.Pixel())
    deckung.push_back(double(p >> 24) / 255);
  return deckung;
}

std::vector<double> MitCairo(const graphics::PathGeometry& g) {
  // An A8 surface keeps only alpha, and cairo's default source is opaque, so each byte ends up as
  // the coverage.
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> flaeche(
      cairo_image_surface_create(CAIRO_FORMAT_A8, 64, 64), cairo_surface_destroy);
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(flaeche.get()), cairo_destroy);
  const auto punkte = g.Points();
  // Index into the flat point list; each verb must advance it by exactly the points it uses, or
  // all later verbs read the wrong ones.
  std::size_t p = 0;
  for (const auto verb : g.Verbs()) {
    switch (verb) {
      case graphics::PathVerb::MoveTo:
        cairo_move_to(cr.get(), punkte[p].X, punkte[p].Y);
        p += 1;
        break;
      case graphics::PathVerb::LineTo:
        cairo_line_to(cr.get(), punkte[p].X, punkte[p].Y);
        p += 1;
        break;
      case graphics::PathVerb::CubicTo:
        cairo_curve_to(cr.get(), punkte[p].X, punkte[p].Y, punkte[p + 1].X, punkte[p + 1].Y, punkte[p + 2].X,
                       punkte[p + 2].Y);
        p += 3;
        break;
      case graphics::PathVerb::QuadraticTo:
        ADD_FAILURE() << "ein Ring hat keine quadratischen Stücke";
        p += 2;
        break;
      case graphics::PathVerb::Close:
        cairo_close_path(cr.get());
        break;
    }
  }
  cairo_set_fill_rule(cr.get(), CAIRO_FILL_RULE_EVEN_ODD);
  cairo_fill(cr.get());
  // Pending drawing must reach the memory before the bytes are read directly.
  cairo_surface_flush(flaeche.get());
  const unsigned char* daten = cairo_image_surface_get_data(flaeche.get());
  // cairo chooses the row length in bytes, which may exceed the width.
  const int schritt = cairo_image_surface_get_stride(flaeche.get());
  std::vector<double> deckung;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      deckung.push_back(double(daten[y * schritt + x]) / 255);
  return deckung;
}

TEST(CornerRadius, RingImRasterisiererUndInCairo) {
  struct Fall {
    bool rund;
    CornerRadius radien;
    Thickness dicke;
  };
  const Fall faelle[] = {
      {true, {12, 4, 20, 0}, {3, 5, 7, 2}},
      {true, {8, 8, 8, 8}, {10, 10, 10, 10}},  // dicker als die Radien: innen eckig
      {false, {}, {4, 4, 4, 4}},
  };
  // The left edge at 6.5 and the right edge at 56.5 cut through pixels, so partial coverage is
  // compared on straight sides as well.
  const Rect rechteck{6.5, 8, 50, 44};
  for (const auto& f : faelle) {
    auto g = graphics::PathGeometry::EigenerPuffer(f.rund, 2, graphics::FillRule::EvenOdd);
    f.radien.FuelleRing(*g, f.rund, rechteck, f.dicke);
    EXPECT_EQ(g->Bounds(), rechteck);
    const auto eigen = MitRasterisierer(g);
    const auto cairo = MitCairo(*g);
    const Rect loch = CornerRadius::Eingerueckt(rechteck, f.dicke);
    double summe = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        const double a = eigen[std::size_t(y * 64 + x)], b = cairo[std::size_t(y * 64 + x)];
        // Just above 20/255, about 0.078.
        EXPECT_NEAR(a, b, 0.08) << x << ", " << y;
        summe += std::abs(a - b);
      }
    EXPECT_LT(summe / (64 * 64), 0.004);
    // Mitten im Loch leer, auf der Mitte der linken und der oberen Seite gedeckt.
    EXPECT_EQ(eigen[std::size_t(int(loch.Y + loch.Height / 2) * 64 + int(loch.X + loch.Width / 2))], 0);
    // Column 7 is the first one wholly inside the left side: the ring starts at 6.5 and the
    // thinnest left side, 3, reaches 9.5.
    EXPECT_EQ(eigen[std::size_t(30 * 64 + 7)], 1.0);
    EXPECT_EQ(eigen[std::size_t(9 * 64 + 30)], 1.0);
  }
}

}  // namespace
}  // namespace velmor::ui

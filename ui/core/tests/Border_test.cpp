// Rahmen und Bild: Messen mit Einzügen, Treffer auf Fläche und Ring, wiederverwendete Geometrien,
// Goldbilder runder Rahmen und gestreckter Bilder durch das Testfenster, und das Laden einer echten
// PNG-Datei aus einem Debian-Paket.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "base/Fehler.h"
#include "graphics/Brush.h"
#include "graphics/PngDecoder.h"
#include "graphics/tests/PngSchreiber.h"
#include "ui/core/Border.h"
#include "ui/core/Image.h"
#include "ui/core/tests/Fehlersenke.h"
#include "ui/core/tests/Goldbild.h"
#include "ui/core/tests/Testfenster.h"

namespace velmor::ui::test {
namespace {

using graphics::DrawingCommandKind;

// Arguments run alpha, red, green, blue. Alpha 0 gives a brush that exists but is invisible, which
// the hit tests below treat differently from no brush at all.
PinselRef Voll(std::uint8_t a, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return std::make_shared<graphics::SolidColorBrush>(graphics::Color{a, r, g, b});
}

// Ein Blatt mit fester Wunschgrösse, das sich merkt, womit es gemessen und wohin es gelegt wurde.
class Blatt : public FrameworkElement {
  VELMOR_TYP()
 public:
  graphics::Size Wunsch{0, 0};
  graphics::Size Gemessen{-1, -1};

 protected:
  graphics::Size MeasureOverride(double b, double h) override {
    Gemessen = {b, h};
    return Wunsch;
  }
};
// The type object is a function-local static, built on first call. Asking the parent for its type
// inside the initialiser makes sure that the parent exists first, whatever order the source files
// are initialised in.
const Typ& Blatt::KlassenTyp() {
  static const Typ t("Blatt", &FrameworkElement::KlassenTyp());
  return t;
}

// Opens MeasureOverride to the test, so the frame's own result can be read before Measure limits
// it to the available space.
class OffenerRahmen : public Border {
  VELMOR_TYP()
 public:
  graphics::Size Miss(double b, double h) { return MeasureOverride(b, h); }
};
const Typ& OffenerRahmen::KlassenTyp() {
  static const Typ t("OffenerRahmen", &Border::KlassenTyp());
  return t;
}

// Reduces a drawing to its kinds of command, in recorded order, so that tests can compare
// structure without looking at coordinates or brushes.
std::vector<DrawingCommandKind> Arten(Visual& v) {
  std::vector<DrawingCommandKind> arten;
  for (const auto& b : v.EigeneZeichnung(false)->Commands())
    arten.push_back(b.Kind);
  return arten;
}

TEST(Border, MisstMitEinzuegenAuchWennSieDenPlatzUebersteigen) {
  auto rahmen = Neu<OffenerRahmen>();
  auto kind = Neu<Blatt>();
  kind->Wunsch = {10, 6};
  rahmen->SetChild(kind);
  rahmen->SetBorderThickness({2, 3, 4, 5});
  rahmen->SetPadding({1, 1, 1, 1});
  // Border and padding take 2+4+1+1 = 8 across and 3+5+1+1 = 10 down. The child is therefore
  // offered 92 by 40, and its wish of 10 by 6 grows to 18 by 16 on the way back.
  rahmen->Measure(100, 50);
  EXPECT_EQ(kind->Gemessen, (graphics::Size{92, 40}));
  EXPECT_EQ(rahmen->Bedarf(), (graphics::Size{18, 16}));
  // Die Elementbasis begrenzt den Bedarf auf den Platz; der Rahmen selbst meldet die vollen Einzüge.
  EXPECT_EQ(rahmen->Miss(5, 5), (graphics::Size{8, 10}));
  // 5 minus 8 and 5 minus 10 would be negative; the child must be offered zero instead. It then
  // contributes nothing, which leaves just the insets, 8 by 10, as the result.
  EXPECT_EQ(kind->Gemessen, (graphics::Size{0, 0}));
  rahmen->Arrange(0, 0, 40, 30);
  // The origin is left border plus left padding, 2+1 = 3, and top border plus top padding, 3+1 =
  // 4. The size is 40-8 = 32 by 30-10 = 20.
  EXPECT_EQ(kind->Lage(), (graphics::Rect{3, 4, 32, 20}));

  auto leer = Neu<OffenerRahmen>();
  leer->SetBorderThickness({2, 3, 4, 5});
  // Without a child the border thickness alone still asks for room: 2+4 = 6 and 3+5 = 8.
  EXPECT_EQ(leer->Miss(1, 1), (graphics::Size{6, 8}));
}

TEST(Border, KindWechselUndFremdesKind) {
  auto rahmen = Neu<Border>();
  auto a = Neu<Blatt>();
  rahmen->SetChild(a);
  EXPECT_EQ(rahmen->KinderAnzahl(), 1);
  auto anderer = Neu<Border>();
  auto b = Neu<Blatt>();
  anderer->SetChild(b);
  // The child already belongs to another frame. The refusal must come before the old child is let
  // go, so that a failed call leaves a in place with its parent link intact.
  EXPECT_ANY_THROW(rahmen->SetChild(b));
  EXPECT_EQ(rahmen->Child(), a);
  EXPECT_EQ(a->VisualParent(), rahmen);
  // Null is a valid value: it removes the child and clears the child's parent link as well.
  rahmen->SetChild(nullptr);
  EXPECT_EQ(rahmen->KinderAnzahl(), 0);
  EXPECT_EQ(a->VisualParent(), nullptr);
}

// Negative, NaN and infinite parts are refused on setting, so layout does not have to deal with
// them. The earlier value, here the default, survives the failed call.
TEST(Border, UngueltigeWerteBleibenAussen) {
  auto rahmen = Neu<Border>();
  EXPECT_ANY_THROW(rahmen->SetBorderThickness({-1, 0, 0, 0}));
  EXPECT_ANY_THROW(rahmen->SetPadding({NAN, 0, 0, 0}));
  EXPECT_ANY_THROW(rahmen->SetCornerRadius({INFINITY, 0, 0, 0}));
  EXPECT_EQ(rahmen->BorderThickness(), Thickness{});
  EXPECT_EQ(rahmen->Padding(), Thickness{});
}

TEST(Border, ZeichnetWederDurchsichtigesNochRingOhneBreite) {
  auto rahmen = Neu<Border>();
  // A brush alone is not enough: the thickness is still zero, so there is no ring to fill.
  rahmen->SetBorderBrush(Voll(255, 0, 0, 0));
  rahmen->Arrange(0, 0, 20, 10);
  EXPECT_TRUE(Arten(*rahmen).empty());
  rahmen->SetBackground(Voll(0, 255, 0, 0));
  EXPECT_TRUE(Arten(*rahmen).empty());
  rahmen->SetBackground(Voll(255, 255, 0, 0));
  EXPECT_EQ(Arten(*rahmen), std::vector{DrawingCommandKind::DrawGeometry});
  rahmen->SetBorderThickness({1, 1, 1, 1});
  rahmen->SetCornerRadius({3, 3, 3, 3});
  const auto& befehle = rahmen->EigeneZeichnung(false)->Commands();
  ASSERT_EQ(befehle.size(), 2u);
  // The background is recorded before the ring, so the ring is painted over it. Both commands
  // refer to the geometry objects the frame keeps, not to copies.
  EXPECT_EQ(befehle[0].Geometry, rahmen->Flaeche());
  EXPECT_EQ(befehle[1].Geometry, rahmen->Ring());
}

TEST(Border, Treffer) {
  struct Fall {
    const char* name;
    PinselRef hinter, ring;
    Thickness dicke;
    CornerRadius ecken;
    double x, y;
    bool soll;
  };
  // The transparent brush takes part in hit testing although it is not painted. A null brush does
  // not, so replacing one by the other changes which clicks the frame receives.
  const PinselRef klar = Voll(0, 0, 0, 0), schwarz = Voll(255, 0, 0, 0);
  // The frame is laid out at 40 by 20. Left and top edges belong to it, the right edge at x = 40
  // does not. With radius 8, the point (0.5, 0.5) lies about 10.6 from the corner centre (8, 8)
  // and so misses, while (8, 8) hits. A ring 2 wide covers x = 1 and x = 39 but not (10, 10).
  const Fall faelle[] = {
      {"ohne Pinsel", nullptr, nullptr, {2, 2, 2, 2}, {}, 10, 10, false},
      {"durchsichtiger Hintergrund, Mitte", klar, nullptr, {}, {}, 10, 10, true},
      {"durchsichtiger Hintergrund, Ecke", klar, nullptr, {}, {}, 0, 0, true},
      {"rechte Kante liegt aussen", klar, nullptr, {}, {}, 40, 10, false},
      {"runder Hintergrund, abgerundete Ecke", klar, nullptr, {}, {8, 8, 8, 8}, 0.5, 0.5, false},
      {"runder Hintergrund, innen", klar, nullptr, {}, {8, 8, 8, 8}, 8, 8, true},
      {"nur Ring, auf dem Ring", nullptr, schwarz, {2, 2, 2, 2}, {}, 1, 10, true},
      {"nur Ring, innen", nullptr, schwarz, {2, 2, 2, 2}, {}, 10, 10, false},
      {"Ringpinsel ohne Breite", nullptr, schwarz, {}, {}, 0.5, 0.5, false},
      {"durchsichtiger Ring zählt", nullptr, klar, {2, 2, 2, 2}, {}, 39, 10, true},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    auto rahmen = Neu<Border>();
    rahmen->SetBackground(f.hinter);
    rahmen->SetBorderBrush(f.ring);
    rahmen->SetBorderThickness(f.dicke);
    rahmen->SetCornerRadius(f.ecken);
    // Hit testing works on arranged positions, so the layout has to run after the properties are
    // set.
    ASSERT_TRUE(LayoutManager::Aktualisiere(rahmen.get(), 40, 20));
    EXPECT_EQ(rahmen->HitTest(f.x, f.y) == rahmen, f.soll);
  }
}

// The frame updates its geometry objects in place as long as the corners stay rounded. Going from
// rounded to square corners swaps them, because a different kind of shape is needed.
TEST(Border, GeometrienBleibenUndWechselnNurMitDerEckform) {
  auto rahmen = Neu<Border>();
  rahmen->SetBorderThickness({1, 1, 1, 1});
  rahmen->SetCornerRadius({4, 4, 4, 4});
  rahmen->Arrange(0, 0, 30, 20);
  // Raw pointers are kept just to compare identity; they are not dereferenced.
  const auto* flaeche = rahmen->Flaeche().get();
  const auto* ring = rahmen->Ring().get();
  const auto grenzen = rahmen->Flaeche()->Bounds();
  rahmen->Arrange(0, 0, 50, 20);
  EXPECT_EQ(rahmen->Flaeche().get(), flaeche);
  EXPECT_EQ(rahmen->Ring().get(), ring);
  // Same object but new bounds: the resize from 30 to 50 has reached the reused geometry.
  EXPECT_NE(rahmen->Flaeche()->Bounds(), grenzen);
  EXPECT_ANY_THROW(rahmen->SetCornerRadius({2, 2, 2, NAN}));
  // NaN ist ungültig; der Radius bleibt, die Geometrie auch.
  EXPECT_EQ(rahmen->Flaeche().get(), flaeche);
  rahmen->SetCornerRadius({2, 2, 2, 2});
  rahmen->SetBorderThickness({3, 3, 3, 3});
  EXPECT_EQ(rahmen->Flaeche().get(), flaeche);
  EXPECT_EQ(rahmen->Ring().get(), ring);
  // Radius zero on all corners is the change of form that replaces both objects; going from 4 to 2
  // was not.
  rahmen->SetCornerRadius({});
  EXPECT_NE(rahmen->Flaeche().get(), flaeche);
  EXPECT_NE(rahmen->Ring().get(), ring);
  // Without any thickness there is no ring geometry at all, so callers of Ring() must expect null.
  rahmen->SetBorderThickness({});
  EXPECT_EQ(rahmen->Ring(), nullptr);
}

// Ein Bild aus vier farbigen Vierteln, 96 DPI, sofern nicht anders verlangt.
BildRef Viertel(std::int32_t b, std::int32_t h, double dpi = 96) {
  std::vector<std::uint32_t> px(std::size_t(b) * std::size_t(h));
  for (std::int32_t y = 0; y < h; ++y)
    for (std::int32_t x = 0; x < b; ++x) {
      const bool rechts = x >= b / 2, unten = y >= h / 2;
      // Index is row times width plus column: in a 40 by 20 image, the first pixel of the lower
      // half is 10*40+0 = 400.
      px[std::size_t(y) * std::size_t(b) + std::size_t(x)] =
          rechts ? (unten ? 0xFF2060C0u : 0xFF20A040u) : (unten ? 0xFFE0C020u : 0xFFC02020u);
    }
  return graphics::BitmapSource::Create(b, h, px, dpi, dpi);
}

TEST(Image, SkaliertMitDpiUndStreckart) {
  struct Fall {
    Stretch art;
    StretchDirection richtung;
    double dpi, b, h;
    graphics::Size soll;
  };
  // The natural size is pixels*96/dpi, so 40 by 20 pixels are 20 by 10 at 192 DPI and 80 by 40 at
  // 48 DPI. In a 100 by 100 space the factors at 96 DPI are 2.5 and 5: Uniform takes the smaller
  // and gives 100 by 50, UniformToFill the larger and gives 200 by 100. DownOnly caps the factor
  // at 1. With infinite space there is nothing to fit, so the natural size remains.
  const Fall faelle[] = {
      {Stretch::None, StretchDirection::Both, 192, 100, 100, {20, 10}},
      {Stretch::Uniform, StretchDirection::Both, 96, 100, 100, {100, 50}},
      {Stretch::Uniform, StretchDirection::DownOnly, 96, 100, 100, {40, 20}},
      {Stretch::UniformToFill, StretchDirection::Both, 96, 100, 100, {200, 100}},
      {Stretch::Fill, StretchDirection::Both, 48, 100, 100, {100, 100}},
      {Stretch::Uniform, StretchDirection::Both, 48, INFINITY, INFINITY, {80, 40}},
  };
  for (const Fall& f : faelle) {
    auto bild = Neu<Image>();
    bild->SetSource(Viertel(40, 20, f.dpi));
    bild->SetStretch(f.art);
    bild->SetStretchDirection(f.richtung);
    EXPECT_EQ(bild->Skaliert(f.b, f.h), f.soll) << MitgliedsName(f.art) << " " << f.dpi;
  }
  // The value 4 names no stretch mode; the setter refuses it.
  EXPECT_ANY_THROW(Neu<Image>()->SetStretch(static_cast<Stretch>(4)));
}

TEST(Image, MittigBeschnittenUndOhneQuelleLeer) {
  auto bild = Neu<Image>();
  bild->SetSource(Viertel(60, 60));
  bild->SetStretch(Stretch::None);
  bild->SetWidth(40);
  bild->SetHeight(30);
  ASSERT_TRUE(LayoutManager::Aktualisiere(bild.get(), 40, 30));
  // An image larger than its element is centred and sticks out evenly: (40-60)/2 = -10 and
  // (30-60)/2 = -15.
  EXPECT_EQ(bild->Ziel(), (graphics::Rect{-10, -15, 60, 60}));
  // The clip appears because the target exceeds the element, and the Pop has to balance it.
  EXPECT_EQ(Arten(*bild), (std::vector{DrawingCommandKind::PushClip, DrawingCommandKind::DrawImage,
                                       DrawingCommandKind::Pop}));
  const auto* beschnitt = bild->Beschnitt().get();
  bild->InvalidateVisual();
  // Called for its effect alone: it asks for the drawing again after the invalidation, and the
  // clip geometry must be the same object as before.
  Arten(*bild);
  EXPECT_EQ(bild->Beschnitt().get(), beschnitt);
  EXPECT_EQ(bild->HitTest(0, 0), bild);

  // Uniform now scales by 30/60 = 0.5 to a 30 by 30 square from x = 5 to 35. It fits, so no clip
  // is recorded, and (2, 2) lies to its left.
  bild->SetStretch(Stretch::Uniform);
  ASSERT_TRUE(LayoutManager::Aktualisiere(bild.get(), 40, 30));
  EXPECT_EQ(Arten(*bild), std::vector{DrawingCommandKind::DrawImage});
  EXPECT_EQ(bild->HitTest(2, 2), nullptr);  // neben dem mittigen Quadrat

  // The fixed size has to go first, otherwise the element would still ask for 40 by 30 and hide
  // that an image without a source needs nothing.
  bild->ClearValue(FrameworkElement::WidthProperty);
  bild->ClearValue(FrameworkElement::HeightProperty);
  bild->SetSource(nullptr);
  ASSERT_TRUE(LayoutManager::Aktualisiere(bild.get(), 40, 30));
  EXPECT_EQ(bild->Bedarf(), (graphics::Size{0, 0}));
  EXPECT_EQ(bild->HitTest(20, 15), nullptr);

  auto null = Neu<Image>();
  null->SetSource(Viertel(4, 4));
  // A width of zero leaves no area, so no command may be recorded even though a source is set.
  null->SetWidth(0);
  ASSERT_TRUE(LayoutManager::Aktualisiere(null.get(), 40, 30));
  EXPECT_TRUE(Arten(*null).empty());
}

// Goldbilder: VELMOR_GOLD_NEU=1 schreibt sie neu.
void Vergleiche(const std::string& name, Ref<UIElement> wurzel, std::int32_t b, std::int32_t h) {
  SCOPED_TRACE(name);
  ASSERT_TRUE(LayoutManager::Aktualisiere(wurzel.get(), b, h));
  Testfenster fenster(wurzel, b, h);
  fenster.Bild();
  VergleicheMitGold(name, fenster);
}

TEST(Goldbilder, RundeRahmenUndGestreckteBilder) {
  {
    auto rahmen = Neu<Border>();
    rahmen->SetBackground(Voll(255, 240, 200, 40));
    rahmen->SetBorderBrush(Voll(255, 20, 40, 160));
    // Unequal sides and corners on purpose: a mix-up of two sides or two corners would change the
    // picture.
    rahmen->SetBorderThickness({2, 4, 6, 3});
    rahmen->SetCornerRadius({12, 0, 6, 20});
    rahmen->SetMargin({3, 3, 3, 3});
    Vergleiche("rahmen_rund", rahmen, 48, 32);
  }
  // Border and padding take 5 on each side, leaving 38 by 22 for a 20 by 40 image. None and
  // UniformToFill (factor 1.9, 38 by 76) have to be clipped, while Uniform shrinks by 0.55 to 11
  // by 22.
  for (const Stretch art : {Stretch::None, Stretch::Fill, Stretch::Uniform, Stretch::UniformToFill}) {
    auto bild = Neu<Image>();
    bild->SetSource(Viertel(20, 40));
    bild->SetStretch(art);
    // Nearest neighbour copies source colours without blending, so the edges between the quarters
    // stay sharp when stretched.
    bild->SetBitmapScalingMode(graphics::BitmapScalingMode::NearestNeighbor);
    auto rahmen = Neu<Border>();
    rahmen->SetBorderBrush(Voll(255, 0, 0, 0));
    rahmen->SetBorderThickness({1, 1, 1, 1});
    rahmen->SetPadding({4, 4, 4, 4});
    rahmen->SetChild(bild);
    Vergleiche(std::string("bild_") + std::string(MitgliedsName(art)), rahmen, 48, 32);
  }
}

TEST(Bildquelle, LaedtEchtePngUndMeldetFehlendeDatei) {
  const std::filesystem::path logo = "/usr/share/pixmaps/debian-logo.png";  // aus debconf
  if (!std::filesystem::exists(logo))
    GTEST_SKIP() << "debconf fehlt";
  const BildRef b = Bildquelle::AusDatei(logo);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->PixelWidth(), 48);
  EXPECT_EQ(b->PixelHeight(), 48);

  const auto fehlt = std::filesystem::temp_directory_path() / "velmor-gibt-es-nicht.png";
  {
    // A handled load error turns into a null image, so callers of AusDatei must expect null. The
    // sink sees the error exactly once.
    Fehlersenke senke(true);
    EXPECT_EQ(Bildquelle::AusDatei(fehlt), nullptr);
    EXPECT_EQ(senke.Anzahl(), 1u);
  }
  {
    // Left unhandled, the error is still reported once and then thrown on to the caller, the same
    // as when no handler is registered.
    Fehlersenke senke(false);
    EXPECT_ANY_THROW(Bildquelle::AusDatei(fehlt));
    EXPECT_EQ(senke.Anzahl(), 1u);
  }
  EXPECT_ANY_THROW(Bildquelle::AusDatei(fehlt));  // ohne Handler
}

}  // namespace
}  // namespace velmor::ui::test

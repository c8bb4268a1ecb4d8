// Goldbilder der Formen: kleine Formen als Wurzel des Testfensters, mit dem echten Rasterisierer in
// eine Pixelfläche gezeichnet und Pixelwort für Pixelwort mit PNG-Dateien unter tests/data/gold
// verglichen (gelesen mit dem eigenen Decoder). VELMOR_GOLD_NEU=1 schreibt die Bilder neu.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "base/tests/Orte.h"
#include "graphics/Brush.h"
#include "graphics/PngDecoder.h"
#include "graphics/tests/PngSchreiber.h"
#include "ui/core/tests/Testfenster.h"
#include "ui/layout/shapes/Shape.h"

namespace velmor::ui::test {
namespace {

// Renders five small shapes at 48 × 32 and either compares the pixels with a stored PNG or writes
// that PNG. Szenen pairs a name with a function that builds a fresh shape, and the name doubles as
// the file name, so renaming a scene calls for a new image. For each scene the shape is laid out,
// handed to a Testfenster and drawn by Bild, and only then are its pixels read.
PinselRef Voll(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, r, g, b});
}

struct Szene {
  std::string name;
  std::function<Ref<Shape>()> baue;
};

std::vector<Szene> Szenen() {
  return {
      {"ellipse_kontur",
       [] {
         auto e = Neu<Ellipse>();
         e->SetFill(Voll(240, 200, 40));
         e->SetStroke(Voll(20, 40, 160));
         e->SetStrokeThickness(4);
         return Ref<Shape>(e);
       }},
      {"rechteck_rund_uniform",
       [] {
         auto r = Neu<ui::Rectangle>();
         // In a 48 × 32 cell the smaller side decides, so the result is a 32 × 32 square.
         r->SetStretch(Stretch::Uniform);
         r->SetRadiusX(6);
         r->SetRadiusY(6);
         r->SetFill(Voll(30, 150, 60));
         return Ref<Shape>(r);
       }},
      {"polygon_rund",
       [] {
         auto p = Neu<Polygon>();
         // The first element names the type, from which the list type is deduced. The last point
         // (24, 18) lies above the base line y = 26 and makes the outline concave.
         for (const graphics::Point q : {graphics::Point{6, 26}, {24, 4}, {42, 26}, {24, 18}})
           p->Points()->Add(q);
         p->SetStroke(Voll(180, 20, 20));
         p->SetStrokeThickness(3);
         p->SetStrokeLineJoin(graphics::PenLineJoin::Round);
         return Ref<Shape>(p);
       }},
      {"pfad_fuellend_beschnitten",
       [] {
         auto p = Neu<Path>();
         p->SetData(graphics::PathGeometry::Ellipse(10, 10, 10, 10));
         // The 20 × 20 circle would need the factors 2.4 and 1.6; the larger one applies, so it
         // becomes 48 × 48 and 16 rows do not fit the cell.
         p->SetStretch(Stretch::UniformToFill);
         p->SetFill(Voll(120, 40, 170));
         return Ref<Shape>(p);
       }},
      {"linie_gestrichelt",
       [] {
         auto l = Neu<Line>();
         l->SetX1(4), l->SetY1(28), l->SetX2(44), l->SetY2(4);
         l->SetStroke(Voll(0, 0, 0));
         l->SetStrokeThickness(2);
         auto muster = std::make_shared<graphics::DoubleCollection>();
         muster->Add(3);
         muster->Add(1);
         l->SetStrokeDashArray(muster);
         return Ref<Shape>(l);
       }},
  };
}

std::filesystem::path Goldordner() {
  return ::velmor::base::test::Testdaten() / "gold";
}

TEST(Formbilder, GleichIhremGoldbild) {
  const char* neu = std::getenv("VELMOR_GOLD_NEU");
  // getenv returns null for an unset variable, so that is checked before the string is built. Only
  // exactly "1" switches to writing.
  const bool erzeuge = neu && std::string(neu) == "1";
  for (const Szene& s : Szenen()) {
    SCOPED_TRACE(s.name);
    const Ref<Shape> form = s.baue();
    ASSERT_TRUE(LayoutManager::Aktualisiere(form.get(), 48, 32));
    Testfenster fenster(form, 48, 32);
    fenster.Bild();
    const auto pfad = Goldordner() / (s.name + ".png");
    if (erzeuge) {
      std::filesystem::create_directories(Goldordner());
      graphics::testhilfe::SchreibePng(pfad, fenster.Flaeche());
      // A writing run compares nothing; the new images are checked only by a run without the
      // variable.
      continue;
    }
    ASSERT_TRUE(std::filesystem::exists(pfad)) << "Goldbild fehlt (mit VELMOR_GOLD_NEU=1 erzeugen)";
    std::ifstream ein(pfad, std::ios::binary);
    const std::vector<std::uint8_t> daten{std::istreambuf_iterator<char>(ein),
                                          std::istreambuf_iterator<char>()};
    const graphics::RgbaImage soll = graphics::PngDecoder::Decode(daten);
    // The loops below index with a fixed width of 48 and four bytes per pixel, so a wrong size
    // must stop the test here.
    ASSERT_EQ(soll.Width(), 48);
    ASSERT_EQ(soll.Height(), 32);
    int abweichend = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 48; ++x) {
        const std::uint8_t* p = soll.Rgba().data() + (std::size_t(y) * 48 + std::size_t(x)) * 4;
        // Reorders the bytes R, G, B, A into the word 0xAARRGGBB: F0 C8 28 FF becomes 0xFFF0C828.
        const std::uint32_t w =
            std::uint32_t(p[3]) << 24 | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
        // Counts the differing pixels, so a failure tells whether one edge pixel or the whole
        // image is off.
        abweichend += w != fenster.Pixel(x, y);
      }
    EXPECT_EQ(abweichend, 0);
  }
}

}  // namespace
}  // namespace velmor::ui::test

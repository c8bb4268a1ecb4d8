/*
 * Checks how SVG shape elements turn into path segments and how tightly a box fits around them.
 * The table cases are element strings that Form wraps in an svg root, loads and hands to
 * SvgShapes::Build; Rahmen carries the result on to SvgBoundingBox::Of. Further checks cover
 * corner radii, the segment limit and coordinates that are not finite.
 */
#include "documents/SvgShapes.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "base/Fehler.h"
#include "documents/SvgXmlLoader.h"

namespace velmor::documents {
namespace {

using S = SvgPathSegment;

// The loaded tree dies on return, so the shape has to stand without it. at(0) throws if the string
// held no element.
std::optional<SvgShape> Form(const std::string& element) {
  const auto wurzel = SvgXmlLoader::Load("<svg>" + element + "</svg>");
  return SvgShapes::Build(*wurzel->Children().at(0));
}

// nullopt covers two outcomes here: no shape at all, or a shape without a box.
std::optional<SvgRechteck> Rahmen(const std::string& element) {
  const auto f = Form(element);
  return f ? SvgBoundingBox::Of(*f) : std::nullopt;
}

TEST(SvgShapes, Formen) {
  struct Fall {
    std::string element;
    bool da;
    std::size_t segmente;
    bool fuellbar;
  };
  // A plain rect has zero segments because it travels as Rectangle. Point lists end where no full
  // pair can be read: '0,0 10,10 20' and '0 0 1 1 x 2 2' both leave two points. A polygon adds a
  // closing segment, so three points give four.
  const Fall faelle[] = {
      {"<rect width='0' height='5'/>", false, 0, true},
      {"<rect width='5'/>", false, 0, true},
      {"<rect width='5' height='5'/>", true, 0, true},
      {"<rect width='5' height='5' rx='1'/>", true, 10, true},
      {"<circle cx='1'/>", false, 0, true},
      {"<circle r='2'/>", true, 6, true},
      {"<ellipse rx='10' ry='0'/>", false, 0, true},
      {"<line x1='1' y1='1' x2='1' y2='1'/>", true, 2, false},
      {"<polyline points='0,0 10,10 20'/>", true, 2, true},
      {"<polygon points='0,0 10,10 20,0'/>", true, 4, true},
      {"<polygon points='5,5'/>", false, 0, true},
      {"<polyline points='0 0 1 1 x 2 2'/>", true, 2, true},
      {"<path d=' '/>", false, 0, true},
      {"<path/>", false, 0, true},
      {"<path d='M0 0 L1 1'/>", true, 2, true},
      {"<g/>", false, 0, true},
      {"<Rect width='5' height='5'/>", false, 0, true},
  };
  for (const auto& f : faelle) {
    const auto form = Form(f.element);
    ASSERT_EQ(form.has_value(), f.da) << f.element;
    if (!form)
      continue;
    EXPECT_EQ(form->Segments.size(), f.segmente) << f.element;
    EXPECT_EQ(form->Fillable, f.fuellbar) << f.element;
  }
  // Ecken: rx ohne ry, zu große Radien, auto.
  const auto ecke = [](const std::string& e) {
    // The pair is what the radii leave of the top and right edges: 40 − 2·5 = 30 and 20 − 2·5 =
    // 10, with ry taken from rx.
    const auto f = Form(e);
    return std::pair{f->Segments[1].X - f->Segments[0].X, f->Segments[3].Y - f->Segments[2].Y};
  };
  EXPECT_EQ(ecke("<rect width='40' height='20' rx='5'/>"), (std::pair<double, double>{30, 10}));
  // Each radius is cut to half its side, 20 and 10, so both edges shrink to length 0.
  EXPECT_EQ(ecke("<rect width='40' height='20' rx='100'/>"), (std::pair<double, double>{0, 0}));
  EXPECT_EQ(Form("<rect width='40' height='20' rx='100'/>")->Segments[0], S::Move(20, 0));
  EXPECT_EQ(Form("<rect width='40' height='20' rx='auto' ry='4'/>")->Segments[0], S::Move(4, 0));
  EXPECT_EQ(Form("<rect width='40' height='20' rx='auto' ry='4'/>")->Segments[2].Y, 4);
  EXPECT_EQ(Form("<rect x='50%' y='2' width='4' height='5'/>")->Rectangle, (SvgRechteck{0, 2, 4, 5}));
  EXPECT_EQ(Form("<circle cx='10' cy='20' r='5'/>")->Segments[1],
            S::Curve(15, 20 + 5 * SvgShapes::kKreis, 10 + 5 * SvgShapes::kKreis, 25, 10, 25));
  EXPECT_THROW(Form("<rect width='5em' height='5'/>"), base::FormatFehler);
  SvgLimits grenzen;
  grenzen.MaxPathSegments = 1;
  const auto wurzel = SvgXmlLoader::Load("<svg><path d='M0 0 L1 1'/></svg>");
  EXPECT_THROW(SvgShapes::Build(*wurzel->Children()[0], grenzen), base::FormatFehler);
}

TEST(SvgBoundingBox, EngeRahmen) {
  struct Fall {
    std::string element;
    std::optional<SvgRechteck> rahmen;
  };
  // The box follows the curve, not its control points: y(t) = 300·t·(1 − t) peaks at 75 for t =
  // 0.5, although the control points lie at 100.
  const Fall faelle[] = {
      {"<ellipse cx='50' cy='50' rx='20' ry='10'/>", SvgRechteck{30, 40, 40, 20}},
      {"<path d='M0 0 C0 100 100 100 100 0'/>", SvgRechteck{0, 0, 100, 75}},
      {"<rect x='1' y='2' width='3' height='4'/>", SvgRechteck{1, 2, 3, 4}},
      {"<line x1='5' y1='1' x2='1' y2='3'/>", SvgRechteck{1, 1, 4, 2}},
      {"<path d='M1 1 Z'/>", SvgRechteck{1, 1, 0, 0}},
      {"<polyline points='0,0 10,-5 3,7'/>", SvgRechteck{0, -5, 10, 12}},
  };
  for (const auto& f : faelle) {
    const auto r = Rahmen(f.element);
    ASSERT_EQ(r.has_value(), f.rahmen.has_value()) << f.element;
    if (!r)
      continue;
    EXPECT_NEAR(r->X, f.rahmen->X, 1e-9) << f.element;
    EXPECT_NEAR(r->Y, f.rahmen->Y, 1e-9) << f.element;
    EXPECT_NEAR(r->Width, f.rahmen->Width, 1e-9) << f.element;
    EXPECT_NEAR(r->Height, f.rahmen->Height, 1e-9) << f.element;
  }
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(SvgBoundingBox::Of(SvgShape{{S::Move(inf, 0), S::Line(0, -inf)}, std::nullopt, true}),
            std::nullopt);
  EXPECT_EQ(SvgBoundingBox::Of(SvgShape{}), std::nullopt);
}

}  // namespace
}  // namespace velmor::documents

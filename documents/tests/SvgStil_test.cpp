/*
 * Checks how SVG styling is computed: the cascade and inheritance, dash lists and opacity,
 * gradients and font families. StilVon finds an element by id with Suche and folds the styles from
 * the root down to it. Schattierung does the same lookup for gradients, first resolving the href
 * chain and then building the shading from the result. Each test loads its own small tree, and the
 * pointers Suche returns are valid only while that tree lives.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/Fehler.h"
#include "documents/CssParser.h"
#include "documents/SvgElement.h"
#include "documents/SvgGradient.h"
#include "documents/SvgStyle.h"
#include "documents/SvgTextFont.h"
#include "documents/SvgXmlLoader.h"

namespace velmor::documents {
namespace {

using fonts::StandardFont;

// Searches depth first in document order, so with duplicate ids the first one wins. nullptr means
// that the id occurs nowhere below e or on it.
const SvgElement* Suche(const SvgElement& e, std::string_view id) {
  if (e.Id() == id)
    return &e;
  for (const auto& k : e.Children())
    if (const SvgElement* t = Suche(*k, id))
      return t;
  return nullptr;
}

// Der Stil des Elements mit der id "z", durch alle Vorfahren hindurch berechnet.
SvgStyle StilVon(const SvgElement& wurzel, std::string_view css, std::string_view id = "z") {
  const auto blatt = CssParser::Parse(css);
  std::vector<const SvgElement*> pfad;
  // Inserting at the front turns the walk up the parents into a list that starts at the root. An
  // unknown id leaves the list empty, and the caller gets the default style.
  for (const SvgElement* e = Suche(wurzel, id); e; e = e->ParentElement())
    pfad.insert(pfad.begin(), e);
  SvgStyle stil = SvgStyle::Default();
  // The order matters: each step takes the style of the parent computed just before, and relative
  // values such as 150% refer to it.
  for (const SvgElement* e : pfad)
    stil = SvgStyle::Inherit(stil, *e, blatt.get());
  return stil;
}

std::string Svg(std::string_view innen) {
  return std::string("<svg xmlns='http://www.w3.org/2000/svg'>") + std::string(innen) + "</svg>";
}

TEST(SvgStyle, FuenfStufenDesVorrangs) {
  struct Fall {
    std::string_view element, css;
    SvgPaint fill;
  };
  // The first five rows each add the next stronger source: presentation attribute, sheet rule,
  // style attribute, sheet rule with !important, style attribute with !important. Each expected
  // colour differs from the row before, so a swapped rank shows up.
  const Fall faelle[] = {
      {"<rect id='z' fill='red'/>", "", SvgPaint::Rgb(0xFF0000)},
      {"<rect id='z' fill='red'/>", "rect { fill: blue }", SvgPaint::Rgb(0x0000FF)},
      {"<rect id='z' fill='red' style='fill: green'/>", "rect { fill: blue }", SvgPaint::Rgb(0x008000)},
      {"<rect id='z' fill='red' style='fill: green'/>", "rect { fill: yellow !important }",
       SvgPaint::Rgb(0xFFFF00)},
      {"<rect id='z' fill='red' style='fill: black !important'/>", "rect { fill: yellow !important }",
       SvgPaint::Black()},
      // Ein Darstellungsattribut mit !important zählt gar nicht.
      {"<rect id='z' fill='red !important'/>", "", SvgPaint::Black()},
      {"<g fill='blue'><rect id='z' fill='inherit'/></g>", "", SvgPaint::Rgb(0x0000FF)},
  };
  for (const auto& f : faelle) {
    const auto baum = SvgXmlLoader::Load(Svg(f.element));
    EXPECT_EQ(StilVon(*baum, f.css).Fill, f.fill) << f.element << " | " << f.css;
  }
}

TEST(SvgStyle, WerteUndVererbung) {
  const auto baum = SvgXmlLoader::Load(
      Svg("<g id='g' opacity='0.5' visibility='hidden' font-size='20' fill='currentColor' color='red'>"
          "<rect id='z' visibility='visible' font-size='150%' stroke-width='-3' stroke-miterlimit='0.5'"
          " font-weight='BOLD' font-style='Oblique' fill-rule='EvenOdd' text-anchor='MIDDLE'"
          " stroke-linecap='Round' stroke-linejoin='bevel' fill-opacity='50%' stroke-dashoffset='-2'/>"
          "<rect id='em' font-size='2em'/><rect id='null' font-size='0'/><rect id='w' font-weight='550'/>"
          "<rect id='w7' font-weight='700' display='none'/></g>"));
  const SvgStyle g = StilVon(*baum, "", "g");
  EXPECT_EQ(g.Opacity, 0.5);
  EXPECT_FALSE(g.Visible);
  // Opacity does not pass from g to its child, whereas visibility does and has to be switched back
  // on by the child itself.
  const SvgStyle z = StilVon(*baum, "");
  EXPECT_EQ(z.Opacity, 1);
  EXPECT_TRUE(z.Visible);
  // 150% of the inherited 20.
  EXPECT_EQ(z.FontSize, 30);
  // Values out of range are pulled to the nearest allowed one: a width of −3 becomes 0, a miter
  // limit of 0.5 becomes 1. A dash offset may be negative and stays −2.
  EXPECT_EQ(z.StrokeWidth, 0);
  EXPECT_EQ(z.StrokeMiterLimit, 1);
  EXPECT_EQ(z.StrokeDashOffset, -2);
  EXPECT_TRUE(z.Bold);
  EXPECT_TRUE(z.Italic);
  EXPECT_TRUE(z.FillEvenOdd);
  EXPECT_EQ(z.TextAnchor, SvgTextAnchor::Middle);
  EXPECT_EQ(z.LineCap, LineCap::Butt);  // Gross- und Kleinschreibung zählt hier
  EXPECT_EQ(z.LineJoin, LineJoin::Bevel);
  EXPECT_EQ(z.FillOpacity, 0.5);
  // currentColor stays a kind of its own after inheritance; the style carries Color next to it,
  // and the two are not merged here.
  EXPECT_EQ(z.Fill.Kind, SvgPaintKind::CurrentColor);
  EXPECT_EQ(z.Color, SvgPaint::Rgb(0xFF0000));
  // A font size in em, like one of 0, is ignored, and the 20 from g stays.
  EXPECT_EQ(StilVon(*baum, "", "em").FontSize, 20);
  EXPECT_EQ(StilVon(*baum, "", "null").FontSize, 20);
  // 550 is not enough for bold, 700 is.
  EXPECT_FALSE(StilVon(*baum, "", "w").Bold);
  EXPECT_TRUE(StilVon(*baum, "", "w7").Bold);
  EXPECT_FALSE(StilVon(*baum, "", "w7").Visible);
}

TEST(SvgStyle, StrichmusterUndDeckkraft) {
  struct Fall {
    std::string_view text;
    std::vector<double> liste;
  };
  // An odd list is doubled so that dashes and gaps alternate evenly: three values become six. One
  // negative or unreadable entry, or a unit such as px, empties the whole list, and so does a list
  // of zeros. A percent sign is dropped and the number kept.
  const Fall faelle[] = {{"5 3 2", {5, 3, 2, 5, 3, 2}},
                         {"0 0", {}},
                         {"5, -1", {}},
                         {"5px 3px", {}},
                         {"5% 3%", {5, 3}},
                         {"NONE", {}},
                         {"", {}},
                         {"4,2", {4, 2}},
                         {" 1 , 2 ", {1, 2}},
                         {"3 wort", {}}};
  for (const auto& f : faelle)
    EXPECT_EQ(SvgStyle::ParseDashArray(f.text), f.liste) << f.text;
  EXPECT_EQ(SvgStyle::ParseOpacity("50%"), 0.5);
  EXPECT_EQ(SvgStyle::ParseOpacity("0.5"), 0.5);
  // Opacity is clamped to the range 0 to 1.
  EXPECT_EQ(SvgStyle::ParseOpacity("7"), 1);
  EXPECT_EQ(SvgStyle::ParseOpacity("-1"), 0);
  EXPECT_TRUE(SvgStyle::EndsWithImportant("red ! IMPORTANT "));
  EXPECT_FALSE(SvgStyle::EndsWithImportant("important"));
  // Unbekannte Farben beenden die Darstellung mit der Meldung des Farblesers.
  SvgStyle s;
  EXPECT_THROW(SvgStyle::Apply(s, "fill", "rot"), base::FormatFehler);
  // Had the name matched, the bad colour would have thrown as in the line above; property names
  // are case-sensitive.
  SvgStyle::Apply(s, "Fill", "rot");  // unbekannter Name: nichts
  SvgStyle::Apply(s, "stroke-dasharray", "5px");
  EXPECT_TRUE(s.DashArray().empty());
}

TEST(SvgGradient, KettenUndStopps) {
  const auto baum = SvgXmlLoader::Load(Svg(
      "<linearGradient id='selbst' href='#selbst'><stop offset='0.3'/></linearGradient>"
      "<linearGradient id='a' href='#b' spreadMethod='repeat'/><linearGradient id='b' href='#a' x1='5'>"
      "<stop offset='0.8' stop-color='red'/><stop offset='50%' style='stop-color: blue; stop-opacity: 0.5'/>"
      "<stop offset='1' stop-color='inherit'/></linearGradient>"
      "<radialGradient id='r' href='#b' gradientUnits='userSpaceOnUse' gradientTransform='scale(2)'/>"
      "<linearGradient id='x' stop-color='lime'><stop offset='abc' stop-color='inherit'/>"
      "<stop stop-color='url(#a)'/></linearGradient>"));
  auto suche = [&](std::string_view id) { return Suche(*baum, id); };
  // The gradient names itself as its href. Resolving has to end anyway and keep its own stop.
  EXPECT_EQ(SvgGradient::Resolve(*suche("selbst"), suche).Stops.size(), 1u);
  // a and b name each other. a has no stops, so it takes those of b together with x1, and keeps
  // its own spread method.
  const SvgGradient a = SvgGradient::Resolve(*suche("a"), suche);
  ASSERT_EQ(a.Stops.size(), 3u);
  EXPECT_EQ(a.Stops[0], (SvgGradientStop{0.8, 1, 0, 0, 1}));
  // Offsets may not fall: the 50% after 0.8 is raised to 0.8.
  EXPECT_EQ(a.Stops[1], (SvgGradientStop{0.8, 0, 0, 1, 0.5}));
  EXPECT_EQ(a.Stops[2], (SvgGradientStop{1, 0, 0, 0, 1}));  // inherit ohne stop-color am Verlauf: schwarz
  EXPECT_EQ(a.Spread, SvgSpreadMethod::Repeat);
  // The coordinate is still text at this point; it becomes a number only when the shading is built
  // and the box or viewport is known.
  EXPECT_EQ(a.X1, "5");
  EXPECT_TRUE(a.HasTransparentStop());
  EXPECT_FALSE(a.IsRadial);
  const SvgGradient r = SvgGradient::Resolve(*suche("r"), suche);
  // The element itself decides between radial and linear, even though the stops come from a linear
  // gradient.
  EXPECT_TRUE(r.IsRadial);
  EXPECT_FALSE(r.ObjectBoundingBox);
  EXPECT_EQ(r.Transform, SvgMatrix::Scale(2, 2));
  EXPECT_EQ(r.Stops.size(), 3u);
  const SvgGradient x = SvgGradient::Resolve(*suche("x"), suche);
  ASSERT_EQ(x.Stops.size(), 2u);
  EXPECT_EQ(x.Stops[0], (SvgGradientStop{0, 0, 1, 0, 1}));  // lime vom Verlauf geerbt
  // A missing offset counts as 0, and a stop colour given as url() turns black.
  EXPECT_EQ(x.Stops[1], (SvgGradientStop{0, 0, 0, 0, 1}));
  EXPECT_EQ(SvgGradient::Resolve(*suche("selbst"), suche).SingleStopColor(), SvgPaint::Black());
}

// The element must carry the id z. The tree is gone once this returns, so the shading may not
// point into it. vw and vh are the viewport against which percentages are resolved.
std::shared_ptr<const Verlauf> Schattierung(std::string_view element, std::optional<SvgRechteck> box,
                                            bool& genaehert, double vw = 100, double vh = 100) {
  const auto baum = SvgXmlLoader::Load(Svg(element));
  auto suche = [&](std::string_view id) { return Suche(*baum, id); };
  return SvgGradient::BuildShading(SvgGradient::Resolve(*suche("z"), suche), box, genaehert, vw, vh);
}

constexpr std::string_view kZweiStopps =
    "<stop offset='0' stop-color='red'/><stop offset='1' stop-color='blue'/>";

TEST(SvgGradient, Schattierungen) {
  // Starts as true on purpose, and the variable is reused: BuildShading also has to write false,
  // not just raise the flag.
  bool genaehert = true;
  const std::string stopps(kZweiStopps);
  // No shading comes back for an axis of length 0, a radius of 0 or a single stop.
  EXPECT_FALSE(Schattierung("<linearGradient id='z' x2='0'>" + stopps + "</linearGradient>", {}, genaehert));
  EXPECT_FALSE(Schattierung("<radialGradient id='z' r='0'>" + stopps + "</radialGradient>", {}, genaehert));
  EXPECT_FALSE(Schattierung("<linearGradient id='z'><stop/></linearGradient>", {}, genaehert));
  // Riesige endliche Längen laufen über: Fortsetzen oder nichts, nie ein Argumentfehler der Fabrik.
  EXPECT_TRUE(
      Schattierung("<linearGradient id='z' x1='-1e308' x2='1e308' spreadMethod='repeat'"
                   " gradientUnits='userSpaceOnUse'>" +
                       stopps + "</linearGradient>",
                   SvgRechteck{0, 0, 10, 10}, genaehert));
  EXPECT_TRUE(genaehert);
  EXPECT_FALSE(
      Schattierung("<radialGradient id='z' gradientUnits='userSpaceOnUse'>" + stopps + "</radialGradient>",
                   {}, genaehert, 1e300, 1e300));

  // Brennpunkt ausserhalb: auf 0.999 des Radius herangezogen.
  auto k = std::dynamic_pointer_cast<const KreisVerlauf>(
      Schattierung("<radialGradient id='z' fx='2' fy='0.5'>" + stopps + "</radialGradient>", {}, genaehert));
  ASSERT_TRUE(k);
  EXPECT_FALSE(genaehert);
  // The focus lies 1.5 from the centre with a radius of 0.5 and moves along the line to the
  // centre, to 0.5 + 0.4995 = 0.9995. Its y already equals that of the centre and stays.
  EXPECT_DOUBLE_EQ(k->X0, 0.5 + 0.999 * 0.5);
  EXPECT_DOUBLE_EQ(k->Y0, 0.5);
  EXPECT_EQ(k->R0, 0);
  EXPECT_EQ(k->R1, 0.5);

  k = std::dynamic_pointer_cast<const KreisVerlauf>(Schattierung(
      "<radialGradient id='z' gradientUnits='userSpaceOnUse' r='50%'>" + stopps + "</radialGradient>", {},
      genaehert, 300, 400));
  ASSERT_TRUE(k);
  // A percentage radius refers to √((300² + 400²) / 2) ≈ 353.553, and half of that is 176.777.
  EXPECT_NEAR(k->R1, 176.7767, 1e-4);
}

TEST(SvgGradient, KachelnUndWiederholen) {
  bool genaehert = false;
  const std::string stopps(kZweiStopps);
  auto a = std::dynamic_pointer_cast<const AchsenVerlauf>(
      Schattierung("<linearGradient id='z' gradientUnits='userSpaceOnUse' x2='100' spreadMethod='repeat'>" +
                       stopps + "</linearGradient>",
                   SvgRechteck{-150, 0, 400, 10}, genaehert));
  ASSERT_TRUE(a);
  EXPECT_FALSE(genaehert);
  // A period is 100 long and the box reaches from −150 to 250. The axis grows outwards to whole
  // periods, from −200 to 300, so that the box is covered and the colours stay in place.
  EXPECT_EQ(a->X0, -200);
  EXPECT_EQ(a->X1, 300);
  ASSERT_EQ(a->Stopps->size(), 10u);  // fünf Perioden zu je zwei Stopps
  // An den Periodengrenzen bleibt die Reihenfolge: blau endet, rot beginnt (harte Kante).
  EXPECT_EQ((*a->Stopps)[1].Position(), 0.2);
  EXPECT_EQ((*a->Stopps)[1].Components()[2], 1);
  EXPECT_EQ((*a->Stopps)[2].Position(), 0.2);
  EXPECT_EQ((*a->Stopps)[2].Components()[0], 1);

  // 65 Perioden: Rückfall aufs Fortsetzen.
  a = std::dynamic_pointer_cast<const AchsenVerlauf>(
      Schattierung("<linearGradient id='z' gradientUnits='userSpaceOnUse' x2='1' spreadMethod='reflect'>" +
                       stopps + "</linearGradient>",
                   SvgRechteck{0, 0, 65, 1}, genaehert));
  ASSERT_TRUE(a);
  EXPECT_TRUE(genaehert);
  // The fallback leaves axis and stops untouched instead of cutting the repetition short.
  EXPECT_EQ(a->X1, 1);
  EXPECT_EQ(a->Stopps->size(), 2u);

  // Spiegeln: jede zweite Periode läuft rückwärts, das stabile Ordnen hält sie zusammen.
  const std::vector<SvgGradientStop> zwei = {{0, 1, 0, 0, 1}, {1, 0, 0, 1, 1}};
  const auto gespiegelt = SvgGradient::TileStops(zwei, 3, 1, SvgSpreadMethod::Reflect);
  std::vector<double> lagen;
  for (const auto& s : gespiegelt)
    lagen.push_back(s.Offset);
  // The middle period runs forward from 1/3 to 2/3, the outer two backward. TileStops keeps the
  // stop order within a period, so the offsets it returns do not ascend.
  EXPECT_EQ(lagen, (std::vector<double>{1.0 / 3, 0, 1.0 / 3, 2.0 / 3, 1, 2.0 / 3}));

  const auto k = std::dynamic_pointer_cast<const KreisVerlauf>(
      Schattierung("<radialGradient id='z' spreadMethod='repeat' r='0.25'>" + stopps + "</radialGradient>",
                   {}, genaehert));
  ASSERT_TRUE(k);
  EXPECT_FALSE(genaehert);
  // Die fernste Ecke liegt √0.5 ≈ 0.707 vom Mittelpunkt: ⌈0.707 / 0.25 − 1⌉ + 1 = 3 Perioden.
  EXPECT_EQ(k->R1, 0.75);
  EXPECT_EQ(k->Stopps->size(), 6u);
}

TEST(SvgTextFont, Familien) {
  struct Fall {
    std::optional<std::string_view> liste;
    bool fett, kursiv;
    StandardFont schrift;
  };
  // The list is searched from the left, and unknown names such as Foo are skipped. If nothing
  // matches, or the list is empty or absent, Helvetica is used. Bold and italic then pick the
  // variant. The double space in 'Times  New Roman' is not collapsed, so that name does not match.
  const Fall faelle[] = {
      {"'Times New Roman', serif", false, false, StandardFont::TimesRoman},
      {"'Times New Roman', serif", true, true, StandardFont::TimesBoldItalic},
      {"Foo, Courier New, sans-serif", false, false, StandardFont::Courier},
      {"\"DejaVu Sans Mono\"", false, false, StandardFont::Courier},
      {"DejaVu Sans", false, false, StandardFont::Helvetica},
      {"", true, false, StandardFont::HelveticaBold},
      {std::nullopt, false, true, StandardFont::HelveticaOblique},
      {"Unbekannt, auch", true, true, StandardFont::HelveticaBoldOblique},
      {"SERIF", false, false, StandardFont::TimesRoman},
      {"Times  New Roman", false, false, StandardFont::Helvetica},
      {"monospace", true, true, StandardFont::CourierBoldOblique},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(SvgTextFont::Resolve(f.liste, f.fett, f.kursiv), f.schrift) << f.liste.value_or("(keine)");
  // Spaces are trimmed outside and inside the quotes, and empty entries vanish. The results are
  // views into the argument, which therefore has to outlive them.
  EXPECT_EQ(SvgTextFont::Split(" ' a ' ,, \"b\" ,"), (std::vector<std::string_view>{"a", "b"}));
  EXPECT_EQ(SvgTextFont::Classify("Nimbus Mono PS"), SvgGenericFamily::Monospace);
}

}  // namespace
}  // namespace velmor::documents

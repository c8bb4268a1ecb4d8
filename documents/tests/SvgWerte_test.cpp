/*
 * Checks the readers for single SVG values, namely lengths, paints, transforms and viewport data,
 * including the exact wording of their errors. Most tests walk a table of inputs and expected
 * results, and Meldung turns a thrown FormatFehler into text that can be compared. The colour
 * table is also held against the one in tinycss2, read from a Python child process. The viewport
 * test goes on from parsed values to the natural size in points and to the matrix that maps user
 * units onto the page.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "base/Fehler.h"
#include "base/Prozess.h"
#include "documents/SvgLength.h"
#include "documents/SvgMatrix.h"
#include "documents/SvgPaint.h"
#include "documents/SvgViewport.h"
#include "documents/SvgXmlLoader.h"

namespace velmor::documents {
namespace {

// An empty result means that no FormatFehler was thrown, which the tables also use to expect
// success. Exceptions of other types pass through and fail the test.
template <class F>
std::string Meldung(F&& f) {
  try {
    f();
  } catch (const base::FormatFehler& e) {
    return std::string(e.Meldung());
  }
  return "";
}

TEST(SvgLength, Einheiten) {
  struct Fall {
    std::string_view text;
    double wert;
  };
  // Everything is based on 96 user units per inch: 72pt is one inch, and 1pc is 12pt, so 16. The
  // 200 passed in the loop is the reference for percentages and makes 50% into 100.
  const Fall faelle[] = {{"10", 10},     {"10px", 10},   {"1in", 96},  {"72pt", 96},  {"1pc", 16},
                         {"2.54cm", 96}, {"25.4mm", 96}, {"50%", 100}, {" 5 px ", 5}, {"1e3", 1000}};
  for (const auto& f : faelle)
    EXPECT_DOUBLE_EQ(SvgLength::ParseUserUnits(f.text, 200), f.wert) << f.text;
  struct Fehler {
    std::string_view text, meldung;
  };
  // An e after the digits can begin an exponent or a unit: '1e3' is 1000, '1em' is a length in em.
  // '1e308in' is readable but overflows when multiplied by 96, while '1e999' already fails as a
  // number, hence the two messages.
  const Fehler fehler[] = {
      {"", "SVG: leere Laengenangabe."},
      {"px", "SVG: 'px' ist keine Laengenangabe."},
      {"5PX", "SVG: 'PX' ist keine bekannte Laengeneinheit (in '5PX')."},
      {"1em",
       "SVG: die Einheit 'em' haengt an der Schriftgroesse und wird hier nicht unterstuetzt (in '1em')."},
      {"1e308in", "SVG: '1e308in' ergibt keine endliche Laenge."},
      {"1e999", "SVG: '1e999' ist keine brauchbare Zahl."},
  };
  for (const auto& f : fehler)
    EXPECT_EQ(Meldung([&] { SvgLength::ParseUserUnits(f.text, 0); }), f.meldung) << f.text;
}

TEST(SvgPaint, FarbenUndVerweise) {
  SvgPaint rot = SvgPaint::Rgb(0xFF0000);
  SvgPaint verweis = SvgPaint::Art(SvgPaintKind::Reference);
  verweis.ReferenceId = "g1";
  verweis.Fallback = std::make_shared<const SvgPaint>(rot);
  SvgPaint ohneErsatz = SvgPaint::Art(SvgPaintKind::Reference);
  ohneErsatz.ReferenceId = "a b";
  // The copy shares the fallback with verweis. Assigning a new pointer changes only the copy, and
  // verweis keeps its red.
  SvgPaint mitNone = verweis;
  // An explicit none as fallback is not the same as no fallback, which ohneErsatz leaves as a null
  // pointer.
  mitNone.Fallback = std::make_shared<const SvgPaint>(SvgPaint::None());
  struct Fall {
    std::string_view text;
    SvgPaint wert;
  };
  // In the short form each digit is doubled, so a becomes aa = 170. Channels are clamped: 300
  // gives 1 and −5 gives 0. Text after the closing bracket of rgb() is ignored, but after url() it
  // is read as the fallback.
  const Fall faelle[] = {
      {"#abc", SvgPaint::Farbe(170.0 / 255, 187.0 / 255, 204.0 / 255)},
      {"#ABC", SvgPaint::Farbe(170.0 / 255, 187.0 / 255, 204.0 / 255)},
      {"#102030", SvgPaint::Rgb(0x102030)},
      {"rgb(100%, 0%, 50%)", SvgPaint::Farbe(1, 0, 0.5)},
      {"RGB(300 -5 128) x", SvgPaint::Farbe(1, 0, 128.0 / 255)},
      {"ReD", rot},
      {"rebeccapurple", SvgPaint::Rgb(0x663399)},
      {"TRANSPARENT", SvgPaint::None()},
      {"none", SvgPaint::None()},
      {"currentcolor", SvgPaint::Art(SvgPaintKind::CurrentColor)},
      {"url(#g1) red", verweis},
      {"url( '#g1' ) none", mitNone},
      {"URL(\"#a b\")", ohneErsatz},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(SvgPaintParser::Parse(f.text), f.wert) << f.text;
  struct Fehler {
    std::string_view text, meldung;
  };
  // Hex colours with an alpha digit are refused, not shortened. currentColor is valid on its own
  // but not as the fallback of a url().
  const Fehler fehler[] = {
      {" ", "SVG: leere Farbangabe."},
      {"#abcd", "SVG: '#abcd' ist keine gueltige Hex-Farbe (#rgb oder #rrggbb)."},
      {"#abcdefab", "SVG: '#abcdefab' ist keine gueltige Hex-Farbe (#rgb oder #rrggbb)."},
      {"#ggg", "SVG: '#ggg' ist keine gueltige Hex-Farbe (#rgb oder #rrggbb)."},
      {"rgb(1, 2", "SVG: 'rgb(1, 2' hat eine nicht geschlossene rgb()-Klammer."},
      {"rgb(1, 2)", "SVG: 'rgb(1, 2)' braucht drei Kanalwerte."},
      {"rgb(1, 2, 3, 4)", "SVG: 'rgb(1, 2, 3, 4)' hat mehr als drei Kanalwerte."},
      {"rgba(1, 2, 3, 4)", "SVG: 'rgba(1, 2, 3, 4)' ist keine bekannte Farbe."},
      {"url(#a", "SVG: 'url(#a' hat eine nicht geschlossene url()-Klammer."},
      {"url(other.svg#a)",
       "SVG: 'url(other.svg#a)' verweist nicht auf ein Element im selben Dokument — externe Farbserver "
       "werden nicht "
       "geladen."},
      {"url(#a) currentColor", "SVG: 'currentColor' ist keine bekannte Farbe."},
  };
  for (const auto& f : fehler)
    EXPECT_EQ(Meldung([&] { SvgPaintParser::Parse(f.text); }), f.meldung) << f.text;
  EXPECT_EQ(SvgNamedColors::Alle().size(), 148u);
  SvgPaint p;
  // transparent is missing from the name table; the paint parser maps it to None itself.
  EXPECT_FALSE(SvgNamedColors::TryGet("transparent", p));
  EXPECT_EQ(p, SvgPaint::None());
}

// Die Farbnamen gegen die Tabelle von tinycss2 (CSS-Farben Stufe 3; rebeccapurple kam mit Stufe 4).
TEST(SvgNamedColors, WieTinycss2) {
  if (!std::filesystem::exists("/usr/lib/python3/dist-packages/tinycss2"))
    GTEST_SKIP() << "python3-tinycss2 fehlt.";
  base::ProzessStart start;
  start.Programm = "/usr/bin/python3";
  // currentcolor and transparent are left out because our table does not list them either. The
  // channels arrive as fractions and are rounded back to 0 to 255.
  start.Argumente = {"-c",
                     "import tinycss2.color3 as c\n"
                     "for n, f in sorted(c._COLOR_KEYWORDS.items()):\n"
                     "  if n not in ('currentcolor', 'transparent'):\n"
                     "    print(n, round(f.red * 255), round(f.green * 255), round(f.blue * 255))"};
  start.Eingabe = base::Umleitung::Verwerfen;
  auto p = base::Prozess::Starte(start);
  // Read to the end before waiting for the exit: a child whose pipe is full would otherwise never
  // finish.
  std::istringstream zeilen(p->Ausgabe()->LiesAlles());
  ASSERT_EQ(p->Warte().Code, 0);
  std::map<std::string, std::uint32_t> ihre{{"rebeccapurple", 0x663399}};
  std::string name;
  // The shifts bind tighter than the |, so the value is 0xRRGGBB. The loop ends at the first line
  // that does not yield a name and three numbers.
  for (unsigned r, g, b; zeilen >> name >> r >> g >> b;)
    ihre[name] = r << 16 | g << 8 | b;
  const auto unsere = SvgNamedColors::Alle();
  // Both sides are maps, so the order of the entries plays no part. Equality demands the same
  // names as well as the same values.
  const std::map<std::string, std::uint32_t> tabelle(unsere.begin(), unsere.end());
  EXPECT_EQ(tabelle, ihre);
}

TEST(SvgMatrix, Transformationen) {
  EXPECT_EQ(SvgTransformParser::Parse("translate(10)"), (SvgMatrix{1, 0, 0, 1, 10, 0}));
  EXPECT_EQ(SvgTransformParser::Parse("  "), SvgMatrix::Identity());
  // The rightmost function acts first: (1, 1) is scaled to (2, 2) and then moved to (12, 22).
  EXPECT_EQ(SvgMatrix::Apply(SvgTransformParser::Parse("translate(10,20) scale(2)"), 1, 1),
            (std::pair<double, double>{12, 22}));
  // Seen from the centre (10, 10) the point lies at (10, 0) and turns to (0, 10), hence (10, 20).
  // The tolerance is needed because the cosine of 90° does not come out as exactly 0.
  const auto [x, y] = SvgMatrix::Apply(SvgTransformParser::Parse("rotate(90 10 10)"), 20, 10);
  EXPECT_NEAR(x, 10, 1e-12);
  EXPECT_NEAR(y, 20, 1e-12);
  EXPECT_EQ(SvgTransformParser::Parse("matrix(1 2 3 4 5 6),skewX(0)"), (SvgMatrix{1, 2, 3, 4, 5, 6}));
  // Nur die Matrix jeder Funktion muss endlich sein, nicht das Produkt.
  EXPECT_FALSE(SvgTransformParser::Parse("scale(1e200) scale(1e200)").IsFinite());
  // skewX(90) is accepted because the tangent in double precision is huge but finite. In the last
  // row the product of the first two functions overflows without complaint, and only the
  // unreadable 1e309 is reported.
  const std::pair<std::string_view, std::string_view> fehler[] = {
      {"Translate(1)",
       "SVG: 'transform=\"Translate(1)\"' nennt 'Translate' mit 1 Argument(en) — das gibt es nicht."},
      {"matrix(1 2 3 4 5)",
       "SVG: 'transform=\"matrix(1 2 3 4 5)\"' nennt 'matrix' mit 5 Argument(en) — das gibt es nicht."},
      {"scale(2", "SVG: 'transform=\"scale(2\"' hat eine nicht geschlossene Klammer."},
      {"scale 2", "SVG: 'transform=\"scale 2\"' ist syntaktisch kaputt."},
      {"(2)", "SVG: 'transform=\"(2)\"' ist syntaktisch kaputt."},
      {"matrix(1 2 3 4 5 6 7)", "SVG: 'transform=\"matrix(1 2 3 4 5 6 7)\"' hat zu viele Argumente."},
      {"scale(2 x)", "SVG: 'transform=\"scale(2 x)\"' enthaelt unlesbare Argumente."},
      {"skewX(90)", ""},
      {"scale(1e308) translate(1e308, 0) matrix(1 0 0 1 1e308 1e309)",
       "SVG: '1e309' ist keine brauchbare Zahl."},
  };
  for (const auto& [text, meldung] : fehler)
    EXPECT_EQ(Meldung([&] { SvgTransformParser::Parse(text); }), meldung) << text;
  SvgMatrix inv;
  EXPECT_TRUE(SvgMatrix::TryInvert({2, 0, 0, 4, 6, 8}, inv));
  // Scales become 1/2 and 1/4, and the shift is −6/2 = −3 and −8/4 = −2.
  EXPECT_EQ(inv, (SvgMatrix{0.5, 0, 0, 0.25, -3, -2}));
  // The determinant of 1e-14 is not 0 but counts as singular. On failure the earlier content of
  // inv is replaced by the identity.
  EXPECT_FALSE(SvgMatrix::TryInvert({1e-7, 0, 0, 1e-7, 0, 0}, inv));
  EXPECT_EQ(inv, SvgMatrix::Identity());
}

TEST(SvgViewport, AusrichtungGroesseUndAbbildung) {
  using A = SvgViewport::Alignment;
  EXPECT_EQ(SvgViewport::ParsePreserveAspectRatio("xMinYMax slice"),
            (SvgViewport::Seitenverhaeltnis{A::XMinYMax, true}));
  EXPECT_EQ(SvgViewport::ParsePreserveAspectRatio("defer xMidYMid"),
            (SvgViewport::Seitenverhaeltnis{A::XMidYMid, false}));
  EXPECT_EQ(SvgViewport::ParsePreserveAspectRatio(""), (SvgViewport::Seitenverhaeltnis{A::XMidYMid, false}));
  EXPECT_EQ(SvgViewport::ParsePreserveAspectRatio("none meet"),
            (SvgViewport::Seitenverhaeltnis{A::None, false}));
  EXPECT_EQ(Meldung([] { SvgViewport::ParsePreserveAspectRatio("xmidymid"); }),
            "SVG: 'xmidymid' ist keine gueltige Ausrichtung in 'preserveAspectRatio'.");
  // The flag selects the axis and the last argument is the free space: xMax takes all 10, yMid
  // half of it.
  EXPECT_EQ(SvgViewport::AlignOffset(A::XMaxYMid, true, 10), 10);
  EXPECT_EQ(SvgViewport::AlignOffset(A::XMaxYMid, false, 10), 5);
  EXPECT_EQ(SvgViewport::ParseViewBox(" "), std::nullopt);
  EXPECT_EQ(SvgViewport::ParseViewBox("0,0 16 16"), (SvgViewport::ViewBox{0, 0, 16, 16}));
  EXPECT_EQ(Meldung([] { SvgViewport::ParseViewBox("0 0 16"); }),
            "SVG: 'viewBox=\"0 0 16\"' braucht vier Zahlen.");
  EXPECT_EQ(Meldung([] { SvgViewport::ParseViewBox("0 0 16 16 1"); }),
            "SVG: 'viewBox=\"0 0 16 16 1\"' hat mehr als vier Zahlen.");

  struct Fall {
    std::string_view svg;
    SvgViewport::Groesse punkte;
  };
  // Sizes are points, so user units times 0.75. A missing side follows from the ratio of the
  // viewBox: width 100 at 200:100 gives height 50. A percentage counts as missing, so height 10
  // alone yields 20 by 10 units, or 15 by 7.5 points.
  const Fall faelle[] = {
      {"<svg width='100' height='50'/>", {75, 37.5}},
      {"<svg width='100' viewBox='0 0 200 100'/>", {75, 37.5}},
      {"<svg height='50' viewBox='0 0 200 100'/>", {75, 37.5}},
      {"<svg width='50%' height='10' viewBox='0 0 200 100'/>", {15, 7.5}},
      {"<svg viewBox='0 0 16 32'/>", {12, 24}},
      {"<svg width='1in' height='72pt'/>", {72, 72}},
  };
  for (const auto& f : faelle) {
    const auto wurzel = SvgXmlLoader::Load(f.svg);
    const auto box = SvgViewport::ParseViewBox(wurzel->Attribute("viewBox").value_or(""));
    EXPECT_EQ(SvgViewport::NaturalSize(*wurzel, box), f.punkte) << f.svg;
  }
  const auto ohne = SvgXmlLoader::Load("<svg width='10%'/>");
  EXPECT_EQ(Meldung([&] { SvgViewport::NaturalSize(*ohne, std::nullopt); }),
            "SVG: die Datei nennt weder 'width'/'height' noch eine 'viewBox' — ihre Groesse steht damit "
            "nicht fest. "
            "Eine angenommene Groesse waere eine stille Falschaussage ueber das Bild.");
  const auto null = SvgXmlLoader::Load("<svg width='0' height='10'/>");
  EXPECT_EQ(Meldung([&] { SvgViewport::NaturalSize(*null, std::nullopt); }),
            "SVG: die Groesse der Datei ist nicht positiv.");

  // The smaller scale, min(100/100, 100/50) = 1, wins under meet and leaves 50 free vertically,
  // half of it on each side. The y axis is flipped: user y = 0 lands at 75, y = 50 at 25.
  const auto a = SvgViewport::Create(SvgViewport::ViewBox{0, 0, 100, 50}, "xMidYMid meet", 100, 100);
  EXPECT_EQ(a.Matrix, (SvgMatrix{1, 0, 0, -1, 0, 75}));  // oy = 25 unter der Oberkante
  // The visible range includes the free strips: page heights 100 and 0 map back to −25 and 75.
  EXPECT_EQ(a.MinY, -25);
  EXPECT_EQ(a.MaxY, 75);
  const auto ohneBox = SvgViewport::Create(std::nullopt, "", 75, 30);
  EXPECT_EQ(ohneBox.Matrix, (SvgMatrix{0.75, 0, 0, -0.75, 0, 30}));
  // 75 points divided by 0.75 are 100 user units.
  EXPECT_EQ(ohneBox.MaxX, 100);
  EXPECT_EQ(Meldung([] {
              SvgViewport::Create(SvgViewport::ViewBox{0, 0, 0, 1}, "", 1, 1);
            }),
            "SVG: die 'viewBox' hat keine positive Breite/Hoehe.");
  // The scale 1e-300 / 1e300 underflows to 0, and such a matrix could not be inverted.
  EXPECT_EQ(Meldung([] {
              SvgViewport::Create(SvgViewport::ViewBox{0, 0, 1e300, 1}, "none", 1e-300, 1);
            }),
            "SVG: aus 'width'/'height'/'viewBox' ergibt sich keine brauchbare Abbildung.");
}

}  // namespace
}  // namespace velmor::documents

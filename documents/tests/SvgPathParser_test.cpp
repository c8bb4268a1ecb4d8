/*
 * Checks how SVG path data becomes absolute move, line, curve and close segments, from single
 * numbers up to whole paths. The tests go from the number scanner through commands and arcs to
 * error texts and the segment limit. Most are tables of input and expected result, looped over
 * with the input printed on failure. Error cases go through a helper that turns the thrown format
 * error into its text, so success and failure can both be compared as strings.
 */
#include "documents/SvgPathParser.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "base/Fehler.h"
#include "base/Zufallsfolge.h"
#include "documents/SvgArc.h"
#include "documents/SvgNumberScanner.h"
#include "graphics/Zahltext.h"

namespace velmor::documents {
namespace {

using S = SvgPathSegment;

// Gives the text of the thrown FormatFehler, or an empty string when parsing succeeds. Other
// exception types pass through and fail the test.
std::string Meldung(std::string_view daten, std::size_t max = 1000) {
  try {
    SvgPathParser::Parse(daten, max);
  } catch (const base::FormatFehler& e) {
    return std::string(e.Meldung());
  }
  return "";
}

TEST(SvgNumberScanner, LiestZahlenOhneTrenner) {
  struct Fall {
    std::string_view text;
    std::vector<double> zahlen;
    std::size_t rest;  // Stelle nach der letzten Zahl
  };
  // A sign or a second point ends a number, so ".5.5" gives two. An exponent counts only with
  // digits: "2em" and "1e+" stop at position 1. Repeated commas are skipped, but "\v" is not a
  // separator.
  const Fall faelle[] = {
      {"1-2", {1, -2}, 3},
      {".5.5", {0.5, 0.5}, 4},
      {"2em", {2}, 1},
      {"1e+", {1}, 1},
      {"1E3,,-4.", {1000, -4}, 8},
      {" +.5e-1", {0.05}, 7},
      {"-", {}, 0},
      {".", {}, 0},
      {"+.", {}, 0},
      {"\v1", {}, 0},
      {"\t\n\f\r7", {7}, 5},
      {"0012", {12}, 4},
  };
  for (const auto& f : faelle) {
    SvgNumberScanner s(f.text);
    std::vector<double> gelesen;
    double w;
    // Recorded only after a successful read, so the check does not depend on where a failing read
    // leaves Position.
    std::size_t nachLetzter = 0;
    while (s.TryReadNumber(w)) {
      gelesen.push_back(w);
      nachLetzter = s.Position;
    }
    EXPECT_EQ(gelesen, f.zahlen) << f.text;
    EXPECT_EQ(nachLetzter, f.rest) << f.text;
  }
  // A number beyond the range of double throws; it does not count as "no number here", which would
  // return false.
  SvgNumberScanner s("1e999");
  double w;
  EXPECT_THROW(s.TryReadNumber(w), base::FormatFehler);
  SvgNumberScanner leer("  x");
  EXPECT_EQ(leer.PeekNonSeparator(), 'x');
  try {
    leer.ReadNumberOrThrow("L");
    ADD_FAILURE();
  } catch (const base::FormatFehler& e) {
    EXPECT_EQ(e.Meldung(), "SVG: in 'L' fehlt eine Zahl.");
  }
}

// Der schnelle Weg für kurze Zahlen gibt bitgenau dasselbe wie das vollständige Lesen.
TEST(SvgNumberScanner, SchnellerWegWieVollstaendigesLesen) {
  base::Zufallsfolge z(111);
  // Yields 0 to n-1 from the upper bits; n must not be 0, as it is the divisor.
  const auto wahl = [&](std::size_t n) { return std::size_t(z.Naechste() >> 33) % n; };
  // Includes 2^53 and 2^53 + 1, the first whole number a double cannot hold.
  std::vector<std::string> texte = {"0",
                                    "-0",
                                    "+0.0",
                                    "9007199254740992",
                                    "9007199254740993",
                                    "0.1",
                                    "-.3",
                                    "1234567890123456789",
                                    "12345678901234567890",
                                    "0.0000000000000000000001",
                                    "0.00000000000000000000001",
                                    "4.6259293e-18",
                                    "1.7976931348623157",
                                    "5."};
  for (int i = 0; i < 200000; ++i) {
    std::string t = wahl(3) == 0 ? "-" : "";
    for (std::size_t k = 0, n = wahl(12); k < n; ++k)
      t += char('0' + wahl(10));
    // Without the point, the digits that follow lengthen the whole part, up to 11 + 23 = 34
    // digits.
    if (wahl(4))
      t += ".";
    // About a third of the digits are forced to 0, on top of the zeros drawn by chance.
    for (std::size_t k = 0, n = wahl(24); k < n; ++k)
      t += char('0' + (wahl(3) ? wahl(10) : 0));
    // One text in ten gets an exponent from -20 to 19.
    if (wahl(10) == 0)
      t += "e" + std::to_string(int(wahl(40)) - 20);
    texte.push_back(t);
  }
  for (const auto& t : texte) {
    SvgNumberScanner s(t);
    double schnell, langsam;
    // Random texts without a digit before any exponent, such as "-" or ".", are no numbers and are
    // skipped.
    if (!s.TryReadNumber(schnell))
      continue;
    // Both readers must have seen the same characters, or the comparison below would mean nothing.
    ASSERT_EQ(s.Position, t.size()) << t;
    ASSERT_TRUE(graphics::LiesGleitkomma(t, langsam)) << t;
    // Comparing bits tells -0 from 0, which == would treat as equal.
    ASSERT_EQ(std::bit_cast<std::uint64_t>(schnell), std::bit_cast<std::uint64_t>(langsam)) << t;
  }
}

TEST(SvgPathParser, Befehle) {
  // A quadratic curve becomes a cubic one whose control points lie two thirds of the way from each
  // end to the quadratic control point: from 0 towards 10 that is 6.67.
  const double d = 2.0 / 3.0 * 10;
  struct Fall {
    std::string_view daten;
    std::vector<S> segmente;
  };
  // S mirrors the last control point only after a curve: (2,2) about (3,3) gives (4,4), while
  // after L it uses the current point (3,3). T likewise mirrors (10,10) about (20,0) to (30,-10).
  // After Z the current point is the subpath start, so "l1 0" runs from (1,1) to (2,1). An arc
  // that ends where it starts adds nothing, and a zero radius gives a line.
  const Fall faelle[] = {
      {"M10 10 20 20", {S::Move(10, 10), S::Line(20, 20)}},
      {"m10 10 20 20", {S::Move(10, 10), S::Line(30, 30)}},
      {"M1 1 m1 1", {S::Move(1, 1), S::Move(2, 2)}},
      {"M0 0 Q10 10 20 0", {S::Move(0, 0), S::Curve(d, d, 20 + 2.0 / 3.0 * (10 - 20), d, 20, 0)}},
      {"M0 0 C1 1 2 2 3 3 S5 5 6 6", {S::Move(0, 0), S::Curve(1, 1, 2, 2, 3, 3), S::Curve(4, 4, 5, 5, 6, 6)}},
      {"M0 0 L3 3 S5 5 6 6", {S::Move(0, 0), S::Line(3, 3), S::Curve(3, 3, 5, 5, 6, 6)}},
      {"M0 0 T10 0", {S::Move(0, 0), S::Curve(0, 0, 10 + 2.0 / 3.0 * (0 - 10), 0, 10, 0)}},
      {"M0 0 Q10 10 20 0 T40 0",
       {S::Move(0, 0), S::Curve(d, d, 20 + 2.0 / 3.0 * (10 - 20), d, 20, 0),
        S::Curve(20 + 2.0 / 3.0 * (30 - 20), -d, 40 + 2.0 / 3.0 * (30 - 40), -d, 40, 0)}},
      {"M1 2 h3 v4 H0 V0 z",
       {S::Move(1, 2), S::Line(4, 2), S::Line(4, 6), S::Line(0, 6), S::Line(0, 0), {SvgSegmentKind::Close}}},
      {"M1 1 L2 2 Z l1 0", {S::Move(1, 1), S::Line(2, 2), {SvgSegmentKind::Close}, S::Line(2, 1)}},
      {"M0 0 A10 10 0 0 1 0 0", {S::Move(0, 0)}},
      {"M0 0 A0 10 0 0 1 10 0", {S::Move(0, 0), S::Line(10, 0)}},
      {"", {}},
      {" \t\r\n", {}},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(SvgPathParser::Parse(f.daten, 1000), f.segmente) << f.daten;
}

TEST(SvgPathParser, BoegenUndFlaggen) {
  // Flaggen brauchen keinen Trenner: große und positive Flagge 1, Ende relativ (50, 20).
  const auto ohneTrenner = SvgPathParser::Parse("M0 0 a10 10 0 1150 20", 1000);
  const auto mitTrenner = SvgPathParser::Parse("M0 0 a10 10 0 1 1 50 20", 1000);
  EXPECT_EQ(ohneTrenner, mitTrenner);
  // The end must be exact, not a value computed through sine and cosine with rounding.
  EXPECT_EQ(ohneTrenner.back().X, 50);
  EXPECT_EQ(ohneTrenner.back().Y, 20);

  struct Fall {
    std::string_view daten;
    std::size_t kurven;
  };
  // Each curve covers at most a quarter turn. Radius 1 cannot span a distance of 100, so it grows
  // to 50, which leaves a half circle and two curves.
  const Fall faelle[] = {
      {"M0 0 A10 10 0 0 1 10 10", 1},   // Viertelkreis
      {"M0 0 A10 10 0 1 1 0.01 0", 4},  // fast eine volle Drehung
      {"M0 0 A10 10 0 0 1 20 0", 2},    // Halbkreis
      {"M0 0 A1 1 0 0 1 100 0", 2},     // zu kleine Radien werden vergrössert
      {"M0 0 A10 5 30 1 0 10 10", 3},   // gedrehte Ellipse, großer Bogen
  };
  for (const auto& f : faelle) {
    const auto seg = SvgPathParser::Parse(f.daten, 1000);
    // The extra segment is the leading MoveTo.
    ASSERT_EQ(seg.size(), f.kurven + 1) << f.daten;
    for (std::size_t i = 1; i < seg.size(); ++i)
      EXPECT_EQ(seg[i].Kind, SvgSegmentKind::CurveTo) << f.daten;
  }
  // Der Halbkreis von (0,0) nach (20,0) im Uhrzeigersinn (y nach unten) geht über (10,-10).
  const auto halb = SvgPathParser::Parse("M0 0 A10 10 0 0 1 20 0", 1000);
  EXPECT_NEAR(halb[1].X, 10, 1e-12);
  EXPECT_NEAR(halb[1].Y, -10, 1e-12);
  EXPECT_EQ(halb[2].X, 20);
  EXPECT_EQ(halb[2].Y, 0);
  // Jede Kurve liegt auf dem Kreis: ihre Mitte weicht bei einer Vierteldrehung um höchstens
  // 0,03 % des Radius ab.
  for (std::size_t i = 1; i < halb.size(); ++i) {
    const auto& v = halb[i - 1];
    const auto& k = halb[i];
    // Point of a cubic curve at t = 0.5, with weights 1, 3, 3, 1 over 8. A segment stores only its
    // end, so the start comes from the one before. The circle's centre is (10,0).
    const double mx = (v.X + 3 * k.X1 + 3 * k.X2 + k.X) / 8, my = (v.Y + 3 * k.Y1 + 3 * k.Y2 + k.Y) / 8;
    EXPECT_NEAR(std::hypot(mx - 10, my), 10, 10 * 3e-4);
  }
}

TEST(SvgArc, Winkel) {
  const double pi = std::numbers::pi;
  // A zero vector has no direction; the result is 0, not a division by zero.
  EXPECT_EQ(SvgArc::Angle(1, 0, 0, 0), 0);
  EXPECT_NEAR(SvgArc::Angle(1, 0, 0, 1), pi / 2, 1e-15);
  EXPECT_NEAR(SvgArc::Angle(1, 0, 0, -1), -pi / 2, 1e-15);
  EXPECT_NEAR(SvgArc::Angle(1, 0, -1, 0), pi, 1e-15);
  // Fast gleiche Richtungen: der Kosinus wird in −1..1 gehalten, kein NaN.
  EXPECT_EQ(SvgArc::Angle(1e-200, 1e-200, 1e-200, 1e-200), 0);
  EXPECT_FALSE(std::isnan(SvgArc::Angle(3, 4, 3.0000000000000004, 4)));
}

TEST(SvgPathParser, Fehler) {
  // Exactly 100 characters: 8 before the ones, then 92 ones. That number still fits a double, so
  // parsing reaches the appended X.
  const std::string hundert = "M0 0 L1 " + std::string(92, '1');
  struct Fall {
    std::string daten;
    std::string meldung;
  };
  // The messages name the command in upper case even when the data has "l" or "c". An unknown
  // first letter is reported as a missing M, not as an unknown command.
  const Fall faelle[] = {
      {"M0 0 A5 5 0 2 1 10 0", "SVG: '2' ist kein gueltiges Bogen-Flag (erlaubt sind nur 0 und 1)."},
      {"M0 0 A5 5 0 1", "SVG: '' ist kein gueltiges Bogen-Flag (erlaubt sind nur 0 und 1)."},
      {"M0 0 L1e999 0", "SVG: '1e999' ist keine brauchbare Zahl."},
      {"L0 0", "SVG: die Pfaddaten 'L0 0' beginnen nicht mit 'M'."},
      {"X0 0", "SVG: die Pfaddaten 'X0 0' beginnen nicht mit 'M'."},
      {"10 10", "SVG: die Pfaddaten '10 10' beginnen nicht mit einem Befehl."},
      {"M0 0 Z 1 1", "SVG: nach 'Z' stehen in 'M0 0 Z 1 1' Zahlen ohne Befehl."},
      {"M0 0 X1", "SVG: 'X' ist kein Pfadbefehl (in 'M0 0 X1')."},
      {"M0 0 l1", "SVG: in 'L' fehlt eine Zahl."},
      {"M0 0 c1 1 2", "SVG: in 'C' fehlt eine Zahl."},
      {"M0 0 L1 1 #", "SVG: in 'L' fehlt eine Zahl."},
      {hundert + "X",
       "SVG: '" + std::string(1, 'X') + "' ist kein Pfadbefehl (in '" + hundert.substr(0, 60) + "…')."},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(Meldung(f.daten), f.meldung) << f.daten;
  // 60 characters stay whole; the 61st causes the cut and the ellipsis.
  EXPECT_EQ(SvgPathParser::Shorten(std::string(60, 'a')), std::string(60, 'a'));
  EXPECT_EQ(SvgPathParser::Shorten(std::string(61, 'a')), std::string(60, 'a') + "…");
  // Gekürzt wird nach Zeichen, nie mitten in einer UTF-8-Folge.
  std::string umlaute;
  for (int i = 0; i < 70; ++i)
    umlaute += "ä";
  // Each "ä" takes two bytes, so 60 characters are 120 bytes.
  EXPECT_EQ(SvgPathParser::Shorten(umlaute), umlaute.substr(0, 120) + "…");
}

TEST(SvgPathParser, SegmentgrenzeJeBefehl) {
  // The limit is inclusive: two segments pass with a limit of 2, and the third throws.
  EXPECT_EQ(SvgPathParser::Parse("M0 0 L1 1", 2).size(), 2u);
  EXPECT_EQ(Meldung("M0 0 L1 1 L2 2", 2),
            "SVG: die Pfaddaten haben mehr als 2 Segmente — das ueberschreitet die eingestellte Grenze.");
  // Ein Bogen zählt mit allen Kurven seines Befehls, bevor geprüft wird.
  EXPECT_EQ(SvgPathParser::Parse("M0 0 A10 10 0 1 1 0.01 0", 5).size(), 5u);
  // One move and four curves make 5 segments, one over the limit.
  EXPECT_NE(Meldung("M0 0 A10 10 0 1 1 0.01 0", 4), "");
}

TEST(SvgPathParser, Druckform) {
  EXPECT_EQ(Druckform(S::Curve(1, 2, 3, 4, 5.5, -6)),
            "SvgPathSegment { Kind = CurveTo, X1 = 1, Y1 = 2, X2 = 3, Y2 = 4, X = 5.5, Y = -6 }");
}

}  // namespace
}  // namespace velmor::documents

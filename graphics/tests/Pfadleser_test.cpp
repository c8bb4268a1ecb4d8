/*
 * Tests the reader that turns SVG-like path text into a PathGeometry. Lies reports failure through
 * a null result and a message with a position, whereas Parse throws that message as a
 * FormatFehler. Tables cover the commands and the errors, a separate test checks the conversion of
 * arcs into cubics, and the last one reads the icons of an installed theme as real input.
 */
#include "graphics/Pfadleser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "base/Fehler.h"

namespace velmor::graphics {
namespace {

using V = PathVerb;

std::shared_ptr<PathGeometry> Lies(std::string_view text, std::string& fehler) {
  return PathGeometry::Pfadleser::Lies(text, fehler);
}

// Copies the points into a vector, so that EXPECT_EQ compares and prints them by value.
std::vector<Point> Punkte(const PathGeometry& g) {
  return {g.Points().begin(), g.Points().end()};
}

TEST(Pfadleser, Befehle) {
  struct Fall {
    const char* text;
    std::vector<PathVerb> verben;
    std::vector<Point> punkte;
    FillRule regel = FillRule::Nonzero;
  };
  // Pairs after the first m are relative lines: 10 + 30 and 20 + 40 give (40, 60). A command after
  // Z gets its own MoveTo at the start of the closed figure, so "z l2 0" goes from (1, 1) to (3,
  // 1). S and T mirror the last control point: 2 · (3, 0) - (2, 1) = (4, -1), and for T 2 · (2, 0)
  // - (1, 2) = (3, -2). A number ends where it can no longer continue: "1e5.5" is 1e5 and 0.5.
  const Fall faelle[] = {
      {"M 10 20 30 40", {V::MoveTo, V::LineTo}, {{10, 20}, {30, 40}}},
      {"m 10 20 30 40", {V::MoveTo, V::LineTo}, {{10, 20}, {40, 60}}},
      {"F0 M0 0 L10 0 L10 10 Z",
       {V::MoveTo, V::LineTo, V::LineTo, V::Close},
       {{0, 0}, {10, 0}, {10, 10}},
       FillRule::EvenOdd},
      {" f 1M0 0", {V::MoveTo}, {{0, 0}}},
      {"M0 0 L10 0 Z L5 5",
       {V::MoveTo, V::LineTo, V::Close, V::MoveTo, V::LineTo},
       {{0, 0}, {10, 0}, {0, 0}, {5, 5}}},
      {"M1 1 l1 1 z l2 0",
       {V::MoveTo, V::LineTo, V::Close, V::MoveTo, V::LineTo},
       {{1, 1}, {2, 2}, {1, 1}, {3, 1}}},
      {"M0 0 L1e5.5", {V::MoveTo, V::LineTo}, {{0, 0}, {100000, 0.5}}},
      {"M-.5-.5.5.5", {V::MoveTo, V::LineTo}, {{-0.5, -0.5}, {0.5, 0.5}}},
      {"M5.,+6e0,7E-1 8", {V::MoveTo, V::LineTo}, {{5, 6}, {0.7, 8}}},
      {"M1 2e 3", {}, {}},  // "2e" ohne Ziffer: das e ist ein unbekannter Befehl (siehe Fehlertabelle)
      {"M0 0 H 5 h 1 V 3 v -1",
       {V::MoveTo, V::LineTo, V::LineTo, V::LineTo, V::LineTo},
       {{0, 0}, {5, 0}, {6, 0}, {6, 3}, {6, 2}}},
      {"M0 0 C1 1 2 1 3 0 S5 -1 6 0",
       {V::MoveTo, V::CubicTo, V::CubicTo},
       {{0, 0}, {1, 1}, {2, 1}, {3, 0}, {4, -1}, {5, -1}, {6, 0}}},
      // S ohne vorheriges C: der erste Kontrollpunkt ist der aktuelle Punkt.
      {"M0 0 L1 0 S2 2 3 0", {V::MoveTo, V::LineTo, V::CubicTo}, {{0, 0}, {1, 0}, {1, 0}, {2, 2}, {3, 0}}},
      {"M0 0 Q1 2 2 0 T4 0 t2 0",
       {V::MoveTo, V::QuadraticTo, V::QuadraticTo, V::QuadraticTo},
       {{0, 0}, {1, 2}, {2, 0}, {3, -2}, {4, 0}, {5, 2}, {6, 0}}},
      {"M0 0 T4 0", {V::MoveTo, V::QuadraticTo}, {{0, 0}, {0, 0}, {4, 0}}},
      {"M0 0 c1 1 2 1 3 0 s2 -1 3 0",
       {V::MoveTo, V::CubicTo, V::CubicTo},
       {{0, 0}, {1, 1}, {2, 1}, {3, 0}, {4, -1}, {5, -1}, {6, 0}}},
      {"", {}, {}},
      {" \t\r\n\f", {}, {}},
      {"F1", {}, {}},
      {"M3 3 A 5 5 0 0 1 3 3", {V::MoveTo}, {{3, 3}}},  // gleicher Anfang und gleiches Ende: nichts
      {"M0 0 A 0 5 0 0 1 10 0", {V::MoveTo, V::LineTo}, {{0, 0}, {10, 0}}},  // rx 0: eine Gerade
  };
  for (const auto& f : faelle) {
    // Filled beforehand, because a successful read must also clear an old message.
    std::string fehler = "alt";
    const auto g = Lies(f.text, fehler);
    // Singles out the "2e" row, the one text in this table that must be rejected. Other rows
    // without verbs must still yield a geometry, just an empty one.
    if (f.verben.empty() && std::string_view(f.text).find('e') != std::string_view::npos &&
        std::string_view(f.text).find("2e ") != std::string_view::npos) {
      EXPECT_EQ(g, nullptr) << f.text;
      continue;
    }
    ASSERT_NE(g, nullptr) << f.text << ": " << fehler;
    EXPECT_EQ(fehler, "");
    EXPECT_EQ(g->Verbs(), f.verben) << f.text;
    EXPECT_EQ(Punkte(*g), f.punkte) << f.text;
    EXPECT_EQ(g->FillRule(), f.regel) << f.text;
  }
}

TEST(Pfadleser, Fehlermeldungen) {
  struct Fall {
    // A std::string and not a char pointer, since one row contains a zero byte and has to be built
    // with an explicit length.
    std::string text;
    std::string meldung;
  };
  // Positions start at 0 and do not always point at the offending character. An unknown letter is
  // reported where its arguments would begin: in "M0 0 X1" X stands at 5 and the message says 6,
  // with a space after it 7. Numbers out of range are reported at their start. In the S row the
  // mirrored point is 2 · 1e308 + 1e308, which overflows; 35 is the end of the text, whereas T is
  // reported at 20, right after its letter.
  const Fall faelle[] = {
      {"F2", "Nach F muss 0 oder 1 stehen; Stelle 1."},
      {"F", "Nach F muss 0 oder 1 stehen; Stelle 1."},
      {"L5 5", "Der Pfad muss mit M beginnen; Stelle 1."},
      {"M0 0 Z Z", "Z ohne offene Teilfigur; Stelle 8."},
      {"Z", "Z ohne offene Teilfigur; Stelle 1."},
      {"M0,0 L10,", "Nach dem Komma fehlt eine Zahl; Stelle 9."},
      {"M0,0 L10, ,5", "Nach dem Komma fehlt eine Zahl; Stelle 10."},
      {"M0 0 L1e999 0", "Zahl ausserhalb des Bereichs; Stelle 6."},
      {"M 10", "Zahl erwartet; Stelle 4."},
      {"M", "Zahl erwartet; Stelle 1."},
      {"M 1 2 L", "Zahl erwartet; Stelle 7."},
      {"M1 2e 3", "Unbekannter Befehl „e“; Stelle 6."},
      {"M0 0 X1", "Unbekannter Befehl „X“; Stelle 6."},
      {"M0 0 X 1", "Unbekannter Befehl „X“; Stelle 7."},
      {"M0 0 #", "Befehl erwartet, nicht „#“; Stelle 5."},
      {"M0 0 ä", "Befehl erwartet, nicht „ä“; Stelle 5."},
      {"äM0 0 ,", "Befehl erwartet, nicht „ä“; Stelle 0."},
      {std::string("M0 0 \0", 6), "Befehl erwartet, nicht „␀“; Stelle 5."},
      {"M0 0 \x7f", "Befehl erwartet, nicht „␡“; Stelle 5."},
      {"M0 0 \xff", "Befehl erwartet, nicht „\uFFFD“; Stelle 5."},
      // Stellen zählen in UTF-16-Einheiten, nicht in Bytes.
      {"M0 0 L1 1 Z Z", "Z ohne offene Teilfigur; Stelle 13."},
      {"M0 0 A 5 5 0 2 0 10 0", "Bogenflagge 0 oder 1 erwartet; Stelle 13."},
      {"M0 0 A 5 5 0 1", "Bogenflagge 0 oder 1 erwartet; Stelle 14."},
      {"M1e308 0 l1e308 0", "Koordinate wird zu gross (nicht endlich); Stelle 10."},
      // Der gespiegelte Kontrollpunkt von S läuft über: erst am Ende bemerkt; der von T sofort.
      {"M0 0 C0 0 -1e308 0 1e308 0 S0 0 0 0", "Koordinate wird zu gross (nicht endlich); Stelle 35."},
      {"M0 0 Q0 0 -1e308 0 T1e308 0", "Koordinate wird zu gross (nicht endlich); Stelle 20."},
      {"M0 0,", "Nach dem Komma fehlt eine Zahl; Stelle 5."},
      {"M0 0 L1 1,, 2", "Nach dem Komma fehlt eine Zahl; Stelle 10."},
      {std::string(1000001, ' '), "Pfad zu lang (1000001 Zeichen, erlaubt 1000000); Stelle 0."},
  };
  for (const auto& f : faelle) {
    std::string fehler;
    EXPECT_EQ(Lies(f.text, fehler), nullptr) << f.text;
    // Cuts the input, as one row is over a million characters long.
    EXPECT_EQ(fehler, f.meldung) << f.text.substr(0, 40);
  }
  // Lang in Bytes, aber nicht in Zeichen: ä ist ein Zeichen, zwei Bytes.
  std::string umlaute;
  // 1,200,000 bytes but 600,000 characters, below the limit. The expected error is therefore about
  // the first character and not about the length.
  for (int i = 0; i < 600000; ++i)
    umlaute += "ä";
  std::string fehler;
  EXPECT_EQ(Lies(umlaute, fehler), nullptr);
  EXPECT_EQ(fehler, "Befehl erwartet, nicht „ä“; Stelle 0.");
  // Exactly at the limit is still allowed, and blanks alone are a valid empty path.
  EXPECT_NE(Lies(std::string(1000000, ' '), fehler), nullptr);

  try {
    PathGeometry::Parse("M 10");
    ADD_FAILURE();
  } catch (const base::FormatFehler& e) {
    EXPECT_EQ(e.Meldung(), "Zahl erwartet; Stelle 4.");
  }
  EXPECT_EQ(PathGeometry::Parse("M1 2")->Points()[0], (Point{1, 2}));
}

TEST(Pfadleser, Boegen) {
  std::string fehler;
  // Ein Halbkreis wird zwei kubische Stücke und endet genau am Ziel.
  const auto halb = Lies("M0 0 A 10 10 0 0 1 20 0", fehler);
  ASSERT_NE(halb, nullptr) << fehler;
  EXPECT_EQ(halb->Verbs(), (std::vector<PathVerb>{V::MoveTo, V::CubicTo, V::CubicTo}));
  EXPECT_EQ(halb->Points().back(), (Point{20, 0}));
  // Im Uhrzeigersinn auf dem Bildschirm (y nach unten) von links nach rechts: über die Oberseite.
  EXPECT_NEAR(halb->Points()[3].X, 10, 1e-12);
  EXPECT_NEAR(halb->Points()[3].Y, -10, 1e-12);
  // Handle length for a 90° piece: 4/3 · tan(90° / 4) ≈ 0.552 of the radius. The half circle has
  // two such pieces, joined at its top (10, -10).
  const double k = 4.0 / 3.0 * std::tan(3.141592653589793 / 8);
  EXPECT_NEAR(halb->Points()[1].Y, -10 * k, 1e-12);
  EXPECT_NEAR(halb->EngeGrenzen().Y, -10, 1e-9);

  // Ein genauer Viertelkreis bleibt dank der Toleranz ein Stück.
  const auto viertel = Lies("M10 0 A10 10 0 0 1 0 10", fehler);
  ASSERT_NE(viertel, nullptr);
  EXPECT_EQ(viertel->Verbs().size(), 2u);

  // Zu kleine Radien werden vergrössert; negative zählen als Betrag; relative Endpunkte.
  const auto klein = Lies("M0 0 a-1 1 0 0 0 20 0", fehler);
  ASSERT_NE(klein, nullptr);
  EXPECT_EQ(klein->Verbs().size(), 3u);
  EXPECT_NEAR(klein->Points()[3].Y, 10, 1e-12);  // gegen den Uhrzeigersinn: über die Unterseite
  EXPECT_EQ(klein->Points().back(), (Point{20, 0}));

  // Grosser Bogen, Flaggen ohne Trenner.
  const auto gross = Lies("M0 0A10 10 0 1110 0", fehler);
  ASSERT_NE(gross, nullptr) << fehler;
  EXPECT_EQ(gross->Points().back(), (Point{10, 0}));
  EXPECT_GE(gross->Verbs().size(), 4u);
  EXPECT_LT(gross->EngeGrenzen().Y, -15);
}

// Alle Pfade der SVG-Symbole des Systemthemas (Paket adwaita-icon-theme) werden ohne Fehler gelesen.
TEST(Pfadleser, SymboleDesSystemthemas) {
  const std::filesystem::path wurzel = "/usr/share/icons/Adwaita";
  // The test needs the icon theme on the machine and stops here without it.
  ASSERT_TRUE(std::filesystem::is_directory(wurzel)) << "adwaita-icon-theme ist nicht installiert";
  // The whitespace before d keeps attributes such as id from matching. Group 2 holds a value in
  // double quotes, group 3 one in single quotes.
  const std::regex pfad(R"(<path\b[^>]*?\sd\s*=\s*(\"([^\"]*)\"|'([^']*)'))");
  std::size_t dateien = 0, pfade = 0, verben = 0;
  for (const auto& eintrag : std::filesystem::recursive_directory_iterator(wurzel)) {
    if (!eintrag.is_regular_file() || eintrag.path().extension() != ".svg")
      continue;
    std::ifstream datei(eintrag.path());
    std::stringstream inhalt;
    inhalt << datei.rdbuf();
    // Needs a name of its own: the regex iterators point into this string and must not outlive it.
    const std::string text = inhalt.str();
    ++dateien;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pfad); it != std::sregex_iterator(); ++it) {
      const std::string daten = (*it)[2].matched ? (*it)[2].str() : (*it)[3].str();
      std::string fehler;
      const auto g = PathGeometry::Pfadleser::Lies(daten, fehler);
      // ASSERT ends the whole test at the first unreadable path, because g is dereferenced right
      // after.
      ASSERT_NE(g, nullptr) << eintrag.path() << ": " << fehler << "\n" << daten.substr(0, 200);
      ++pfade;
      verben += g->Verbs().size();
      EXPECT_FALSE(g->Verbs().empty()) << eintrag.path();
      EXPECT_EQ(g->Verbs().front(), V::MoveTo) << eintrag.path();
    }
  }
  // Without lower bounds the test would also pass if the search found no files or the expression
  // matched nothing.
  EXPECT_GT(dateien, 100u);
  EXPECT_GT(pfade, dateien / 2);
  // Stores the counts in the test report; they are not compared with anything.
  RecordProperty("Pfade", int(pfade));
  RecordProperty("Verben", int(verben));
}

}  // namespace
}  // namespace velmor::graphics

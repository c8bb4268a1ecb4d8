// Personenbild: die Initialen als Tabelle (mehrfache Leerzeichen, Akzente, Ziffern, Striche, ein
// Buchstabe jenseits der BMP, ein Buchstabe mit Marke, Ziffern anderer Schriften), ihr Vorrang, Abzeichen
// nach Text und Zahl, der Durchmesser, der Kreis gegen seinen Pfadtext und die Rundung der Koordinaten;
// Goldbilder mit DejaVu Sans: Initialen, ein beschnittenes Bild, die Gruppe und Abzeichen.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>

#include "base/Zufallsfolge.h"
#include "graphics/Brush.h"
#include "ui/controls/basic/PersonPicture.h"
#include "ui/controls/basic/tests/Baukasten.h"
#include "ui/controls/basic/tests/Knopfbaum.h"
#include "ui/controls/text/tests/Schriften.h"
#include "ui/core/Image.h"
#include "ui/core/Ressourcensuche.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/tests/Goldbild.h"

namespace velmor::ui::test {
namespace {

const std::filesystem::path kLogo = "/usr/share/pixmaps/debian-logo.png";  // aus debconf, 48 × 48

PinselRef Voll(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(255, r, g, b));
}

TEST(Personenbild, InitialenAus) {
  struct Fall {
    const char* name;
    const char* initialen;
  };
  // The first and the last word supply one initial each: "anna maria von berg" gives A and B, the
  // words between are skipped. A word counts only if it starts with a letter or digit, so "(anna)
  // berg" gives just B. Some literals are split because a hex escape takes in following hex
  // digits: the "a" of "an" or "abc" would otherwise become part of the byte.
  const Fall faelle[] = {
      {"anna   maria  von    berg", "AB"},
      {"Élise", "É"},
      {"1st floor", "1F"},
      {"--- x", "X"},
      {"", ""},
      {"   \t ", ""},
      {"\xF0\x90\x90\xA8"
       "an meier",
       "\xF0\x90\x90\x80"
       "M"},                         // Deseret: U+10428 wird U+10400
      {"e\xCC\x81mile zola", "EZ"},  // e mit Akut als Marke: der erste Codepunkt
      {"\xCC\x81"
       "abc",
       ""},                         // ein Teil, der mit einer Marke beginnt
      {"\xD9\xA3 x", "\xD9\xA3X"},  // arabisch-indische Ziffer 3
      {"ßerta Öl", "ßÖ"},           // ß hat keine einfache Grossform
      {"anna\tberg", "AB"},
      {"(anna) berg", "B"},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(PersonPicture::InitialenAus(f.name), f.initialen) << f.name;
}

TEST(Personenbild, VorrangDerInitialen) {
  auto p = Neu<PersonPicture>();
  p->SetDisplayName("Anna Berg");
  EXPECT_EQ(p->ShownInitials(), "AB");
  EXPECT_EQ(p->AutomationDaten().Name(), "Anna Berg");
  EXPECT_EQ(p->AutomationDaten().Rolle(), AutomationRolle::Bild);
  // Initials that are set directly appear as they are, so "xy" is not turned into capitals.
  p->SetInitials("xy");
  EXPECT_EQ(p->ShownInitials(), "xy");
  // A group shows no initials, and neither does a picture further down. Both are tested while
  // Initials is "xy", so they win over the explicit text as well as over the name.
  p->SetIsGroup(true);
  EXPECT_EQ(p->ShownInitials(), "");
  p->SetIsGroup(false);
  p->SetProfilePicture(
      std::make_shared<graphics::BitmapSource>(1, 1, std::vector<std::uint32_t>{0xFF000000u}, 96.0, 96.0));
  EXPECT_EQ(p->ShownInitials(), "");
  p->SetProfilePicture(nullptr);
  // An empty text counts as not set, so the initials from the display name come back.
  p->SetInitials("");
  EXPECT_EQ(p->ShownInitials(), "AB");
  EXPECT_FALSE(p->Initialenblock().IsHitTestVisible());
  EXPECT_FALSE(p->Abzeichenblock().IsHitTestVisible());
  EXPECT_EQ(TextElement::GetFontWeight(p->Initialenblock()), PersonPicture::kInitialenGewicht);
}

TEST(Personenbild, Abzeichen) {
  struct Fall {
    std::int32_t zahl;
    const char* text;
    const char* gezeigt;
  };
  // A text wins over the number. Without one, 0 shows nothing, 1 to 99 appear as they are, and
  // from 100 on the badge reads "99+".
  const Fall faelle[] = {{99, "", "99"}, {100, "", "99+"},  {5000, "", "99+"}, {0, "", ""},
                         {1, "", "1"},   {7, "neu", "neu"}, {0, "!", "!"}};
  // One object runs through the whole table, so each row also checks that the badge of the row
  // before is replaced.
  auto p = Neu<PersonPicture>();
  for (const auto& f : faelle) {
    p->SetBadgeNumber(f.zahl);
    p->SetBadgeText(f.text);
    EXPECT_EQ(p->ShownBadge(), f.gezeigt) << f.zahl << " " << f.text;
  }
  p->SetBadgeText("");
  p->SetBadgeNumber(3);
  // The refused -1 must neither change the number nor the badge on display, so both are read again
  // afterwards.
  EXPECT_EQ(Meldung([&] { p->SetBadgeNumber(-1); }),
            "Der Wert „-1“ ist für PersonPicture.BadgeNumber ungültig.");
  EXPECT_EQ(p->BadgeNumber(), 3);
  EXPECT_EQ(p->ShownBadge(), "3");
}

TEST(Personenbild, Durchmesser) {
  const double unendlich = std::numeric_limits<double>::infinity(), nan = std::nan("");
  struct Fall {
    double breite, hoehe, d;
  };
  // The result is the smallest of width, height and 100. NaN and infinity set no limit: {NaN, 30}
  // gives 30 and {infinity, NaN} gives 100. Zero or a negative side gives 0 and not a negative
  // diameter.
  const Fall faelle[] = {{300, 300, 100}, {40, 300, 40},         {300, 40, 40}, {unendlich, unendlich, 100},
                         {nan, 30, 30},   {unendlich, nan, 100}, {0, 50, 0},    {-5, 50, 0},
                         {50, -5, 0},     {100, 100, 100}};
  for (const auto& f : faelle)
    EXPECT_EQ(PersonPicture::Durchmesser(f.breite, f.hoehe), f.d) << f.breite << " × " << f.hoehe;
  auto p = Neu<PersonPicture>();
  p->Measure(300, 300);
  EXPECT_EQ(p->Bedarf(), (graphics::Size{100, 100}));
  p->Measure(40, 300);
  EXPECT_EQ(p->Bedarf(), (graphics::Size{40, 40}));
  // Depends on the Measure call with 40 × 300 just before: the font size follows the diameter,
  // which is 40 at this point.
  EXPECT_EQ(TextElement::GetFontSize(p->Initialenblock()), 16);
  // The badge lies flush with the top right corner: 34 + 16 = 50.
  EXPECT_EQ(PersonPicture::Abzeichen(50), (graphics::Rect{34, 0, 16, 16}));
}

TEST(Personenbild, Koordinatentext) {
  struct Fall {
    double wert;
    const char* text;
  };
  // At most three decimals, trailing zeros dropped, exact halves rounded away from zero: 0.0625
  // becomes 0.063 and -0.0625 becomes -0.063, where printf would round to the even digit 2. A
  // carry can run through the whole number, as in 9.9996 to 10, and a negative value that rounds
  // to nothing loses its sign.
  const Fall faelle[] = {{0, "0"},           {1, "1"},          {-2.5, "-2.5"},
                         {27.615, "27.615"}, {0.0625, "0.063"}, {-0.0625, "-0.063"},
                         {2.0005, "2.001"},  {0.00049, "0"},    {-0.0004, "0"},
                         {9.9996, "10"},     {99.99951, "100"}, {1.10000001, "1.1"},
                         {12.3125, "12.313"}};
  for (const auto& f : faelle)
    EXPECT_EQ(PersonPicture::Koordinatentext(f.wert), f.text) << f.wert;
  EXPECT_THROW(PersonPicture::Koordinatentext(std::nan("")), base::ArgumentFehler);
}

// Der Pfadtext unabhängig gebaut: printf rundet nur echte Gleichstände anders, und die kommen bei
// Zufallswerten nicht vor.
std::string Zahl(double w) {
  char puffer[64];
  std::snprintf(puffer, sizeof puffer, "%.3f", w);
  std::string s = puffer;
  // The format with three decimals guarantees a point, so the loop stops there at the latest:
  // "100.000" becomes "100." and then "100". Without the point it would also eat the zeros of the
  // whole number.
  while (s.back() == '0')
    s.pop_back();
  if (s.back() == '.')
    s.pop_back();
  // A small negative value such as -0.0002 arrives here as "-0", but the coordinate text writes a
  // plain 0.
  if (s == "-0")
    s = "0";
  return s;
}

TEST(Personenbild, KreisGegenPfadtext) {
  // The fixed start value keeps the 200 circles the same from run to run, so a failure can be
  // repeated.
  base::Zufallsfolge zufall(86);
  for (int i = 0; i < 200; ++i) {
    const double cx = zufall.Bruch(-500, 500), cy = zufall.Bruch(-500, 500), r = zufall.Bruch(0, 200);
    // 0.5523 times the radius is the usual distance of the control points when a cubic curve
    // stands in for a quarter circle. For r = 50 this is 27.615, which leads to the 22.385 = 50 -
    // 27.615 in the text expected at the end of the test.
    const double k = r * 0.5523;
    const auto p = [](double x, double y) { return Zahl(x) + " " + Zahl(y) + " "; };
    // The path starts at the leftmost point and runs over top, right and bottom back to the start,
    // one curve per quarter. The order has to match that of Kreis, since the points are compared
    // one by one.
    const std::string text = "M" + p(cx - r, cy) + "C" + p(cx - r, cy - k) + p(cx - k, cy - r) +
                             p(cx, cy - r) + "C" + p(cx + k, cy - r) + p(cx + r, cy - k) + p(cx + r, cy) +
                             "C" + p(cx + r, cy + k) + p(cx + k, cy + r) + p(cx, cy + r) + "C" +
                             p(cx - k, cy + r) + p(cx - r, cy + k) + p(cx - r, cy) + "Z";
    const auto soll = graphics::PathGeometry::Parse(text);
    const auto ist = PersonPicture::Kreis(cx, cy, r);
    ASSERT_EQ(ist->Verbs(), soll->Verbs()) << text;
    // ASSERT is needed here, because the loop below uses the same index for both lists.
    ASSERT_EQ(ist->Points().size(), soll->Points().size());
    for (std::size_t j = 0; j < ist->Points().size(); ++j) {
      // Exact equality is right although these are doubles: both sides are meant to be the same
      // numbers rounded to three decimals.
      ASSERT_EQ(ist->Points()[j].X, soll->Points()[j].X) << text;
      ASSERT_EQ(ist->Points()[j].Y, soll->Points()[j].Y) << text;
    }
    // Und es ist ein Kreis: jeder Endpunkt liegt (gerundet) auf ihm.
    const auto punkte = ist->Points();
    // The start is point 0 and each curve adds two control points and an end point, so the ends
    // are 3, 6, 9 and 12. The control points are not on the circle. Rounding moves each coordinate
    // by at most 0.0005, together about 0.0007, which stays within the tolerance.
    for (std::size_t j : {0u, 3u, 6u, 9u, 12u})
      EXPECT_NEAR(std::hypot(punkte[j].X - cx, punkte[j].Y - cy), r, 0.001);
  }
  EXPECT_EQ(PersonPicture::Kreistext(50, 50, 50),
            "M 0,50 C 0,22.385 22.385,0 50,0 C 77.615,0 100,22.385 100,50 C 100,77.615 77.615,100 50,100 C "
            "22.385,100 0,77.615 0,50 Z");
}

// Die Farben des Themas an der Wurzel, DejaVu Sans als Schrift.
void Thema(Canvas& w) {
  // The colours are set on the root, so pictures placed below it find them when they look up the
  // tree. OhneThema leaves this function out to get the fallback colour.
  auto& r = w.Resources();
  r.Setze(&Klar::Farben::FlaecheGedrueckt, Voll(200, 205, 215));
  r.Setze(&Klar::Farben::TextSekundaer, Voll(90, 90, 110));
  r.Setze(&Klar::Farben::Akzent, Voll(0, 95, 184));
  r.Setze(&Klar::Farben::TextPrimaer, Voll(20, 20, 20));
  r.Setze(&Klar::Farben::TextAufAkzent, Voll(255, 255, 255));
  TextElement::SetSchriftbibliothek(w, Testbibliothek());
  TextElement::SetFontFamily(w, "DejaVu Sans");
}

TEST(Personenbild, Goldbild) {
  const BildRef logo = std::filesystem::exists(kLogo) ? Bildquelle::AusDatei(kLogo) : nullptr;
  if (!logo)
    GTEST_SKIP() << "debconf fehlt";
  Baukasten g{280, 72};
  Thema(*g.Wurzel);
  auto initialen = Neu<PersonPicture>();
  initialen->SetDisplayName("Anna Maria Berg");
  g.Lege(initialen, 4, 4, 64, 64);
  auto bild = Neu<PersonPicture>();
  bild->SetProfilePicture(logo);
  bild->SetBadgeNumber(3);
  // The field covers x from 72 to 135 and y from 4 to 67. The pixels tested further down, 73 and
  // 134 by 5 and 66, are therefore one step inside its corners, where an unclipped picture would
  // show.
  g.Lege(bild, 72, 4, 64, 64);
  auto gruppe = Neu<PersonPicture>();
  gruppe->SetIsGroup(true);
  // The name would supply an initial, so this also covers that the group sign takes its place in
  // the drawing.
  gruppe->SetDisplayName("Team");
  g.Lege(gruppe, 140, 4, 64, 64);
  auto abzeichen = Neu<PersonPicture>();
  abzeichen->SetDisplayName("Élise");
  // Above 99, so the reference image contains the widest form of the badge, "99+".
  abzeichen->SetBadgeNumber(250);
  g.Lege(abzeichen, 208, 4, 64, 64);
  g.Layout();
  g.Fenster->Bild();
  // Das Bild bleibt im Kreis: die Ecken seines Felds sind weiss.
  for (auto [x, y] : {std::pair{73, 5}, std::pair{134, 5}, std::pair{73, 66}, std::pair{134, 66}})
    EXPECT_EQ(g.Fenster->Pixel(x, y), Testfenster::kWeiss) << x << ", " << y;
  // Die Texte zeichnen in den Farben des Themas.
  EXPECT_EQ(TextElement::GetForeground(initialen->Initialenblock()),
            FindeRessource(*g.Wurzel, Klar::Farben::TextPrimaer));
  EXPECT_EQ(TextElement::GetForeground(abzeichen->Abzeichenblock()),
            FindeRessource(*g.Wurzel, Klar::Farben::TextAufAkzent));
  VergleicheMitGold("personenbild", *g.Fenster);
}

TEST(Personenbild, OhneThema) {
  // Ohne Ressourcen: die graue Scheibe #FFC8C8C8, keine Gruppe, kein Abzeichenkreis.
  Baukasten g{40, 40};
  auto p = Neu<PersonPicture>();
  p->SetIsGroup(true);
  // A badge is asked for on purpose: without theme colours its circle must stay unpainted.
  p->SetBadgeText("x");
  g.Lege(p, 0, 0, 40, 40);
  g.Fenster->Bild();
  EXPECT_EQ(g.Fenster->Pixel(20, 20), 0xFFC8C8C8u);
  // This pixel is about 14 away from the centre of a disc with radius 20, towards the top right
  // where a badge would sit. It must show the same grey as the middle.
  EXPECT_EQ(g.Fenster->Pixel(30, 10), 0xFFC8C8C8u);
}

}  // namespace
}  // namespace velmor::ui::test

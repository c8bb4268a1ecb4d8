// SGR, DEC-private und ANSI-Modi, Cursorstil, Zeichenschutz und sanfter Neustart.

#include <gtest/gtest.h>

#include "terminal/Emulator.h"
#include "terminal/tests/Bildschirmtext.h"

namespace velmor::terminal {
namespace {

using test::Bild;
using test::Text;
using test::ZelleBei;

// The pen is not read directly: a printed "x" takes it on, and the test inspects that cell.
TEST(Modi, Sgr) {
  using M = Merkmal;
  // A case expects the complete set of attributes and both colours, so an attribute set by mistake
  // fails as well.
  struct Fall {
    const char* folge;
    Merkmal merkmale;
    Farbe vorne, hinten;
  };
  const Farbe v{};
  // An indexed colour is clamped (300 becomes 255), while a direct component keeps its low eight
  // bits (300 - 256 = 44). In the colon form, an extra field before red, empty or 7, is skipped. 4
  // and 21 set separate bits that add up, but 4:n replaces the underline: 21 then 4:3 leaves only
  // the single one. The protection set by 1"q survives an SGR reset.
  const Fall faelle[] = {
      {"\x1B[1;2;3;5;7;8;9;53m",
       M::Fett | M::Schwach | M::Kursiv | M::Blinkend | M::Umgekehrt | M::Verborgen | M::Durchgestrichen |
           M::Ueberstrichen,
       v, v},
      {"\x1B[1;2;3;5;7;8;9;53;22;23;25;27;28;29;55m", M::Keine, v, v},
      {"\x1B[1;31;42m\x1B[m", M::Keine, v, v},
      {"\x1B[1;31;42m\x1B[0m", M::Keine, v, v},
      {"\x1B[1\"q\x1B[1;31m\x1B[m", M::Geschuetzt, v, v},
      {"\x1B[21m\x1B[4:3m", M::Unterstrichen, v, v},
      {"\x1B[4;3m", M::Unterstrichen | M::Kursiv, v, v},
      {"\x1B[4;21m\x1B[4:0m", M::Keine, v, v},
      {"\x1B[4:2m", M::DoppeltUnterstrichen, v, v},
      {"\x1B[21m\x1B[4m", M::Unterstrichen | M::DoppeltUnterstrichen, v, v},
      {"\x1B[4;21;24m", M::Keine, v, v},
      {"\x1B[6m", M::Blinkend, v, v},
      {"\x1B[33;44m", M::Keine, Farbe::Palette(3), Farbe::Palette(4)},
      {"\x1B[97;107m", M::Keine, Farbe::Palette(15), Farbe::Palette(15)},
      {"\x1B[90;100m\x1B[39;49m", M::Keine, v, v},
      {"\x1B[38;5;300m", M::Keine, Farbe::Palette(255), v},
      {"\x1B[38;5;17;48;5;18m", M::Keine, Farbe::Palette(17), Farbe::Palette(18)},
      {"\x1B[38;2;300;0;0m", M::Keine, Farbe::Direkt(44, 0, 0), v},
      {"\x1B[38;2;10;20;30m", M::Keine, Farbe::Direkt(10, 20, 30), v},
      {"\x1B[38:2:10:20:30m", M::Keine, Farbe::Direkt(10, 20, 30), v},
      {"\x1B[38:2::10:20:30m", M::Keine, Farbe::Direkt(10, 20, 30), v},
      {"\x1B[38:2:7:10:20:30m", M::Keine, Farbe::Direkt(10, 20, 30), v},
      {"\x1B[48:5:9m", M::Keine, v, Farbe::Palette(9)},
      {"\x1B[31m\x1B[1;38;2;10m", M::Fett, v, v},  // Blau fehlt: Vorgabe, der Rest verbraucht
      {"\x1B[31m\x1B[38;2;10;20m", M::Keine, v, v},
      {"\x1B[31m\x1B[38m", M::Keine, v, v},
      {"\x1B[38;5m", M::Blinkend, v, v},  // 5 ohne Index wird SGR 5
      {"\x1B[38;7m", M::Umgekehrt, v, v},
      {"\x1B[48;5;1;1m", M::Fett, v, Farbe::Palette(1)},
      {"\x1B[38;2;1;2;3;1m", M::Fett, Farbe::Direkt(1, 2, 3), v},
      {"\x1B[10;11;20;26;50;51;52;54;58;59;60;99999m", M::Keine, v, v},
      {"\x1B[1;4:3;3m", M::Fett | M::Unterstrichen | M::Kursiv, v, v},
      {"\x1B[1;1:3m", M::Fett | M::Kursiv, v, v},  // Doppelpunkt nach anderem Code: gewöhnlich
  };
  for (const auto& f : faelle) {
    // A new emulator per case keeps the pen of one case out of the next.
    Emulator e(10, 2, 0);
    e.Schreibe(std::string(f.folge) + "x");
    const Zelle& z = ZelleBei(e, 0, 0);
    EXPECT_EQ(z.Merkmale, f.merkmale) << f.folge;
    EXPECT_EQ(z.Vordergrund, f.vorne) << f.folge;
    EXPECT_EQ(z.Hintergrund, f.hinten) << f.folge;
  }
}

TEST(Modi, PrivateUndAnsiModi) {
  struct Fall {
    const char* folge;
    // Takes a const Emulator, so the generic lambdas below can only call const getters.
    std::function<bool(const Emulator&)> pruefe;
  };
  // The mouse modes 9, 1000, 1002 and 1003 map to 1, 2, 3 and 4 and share one value: the last one
  // set wins, and resetting one of them gives 0 even if another was active. With margins 6;11,
  // setting ?6 puts the cursor in row 5, counted from zero, and resetting it returns to row 0.
  // Unknown numbers and an empty parameter change nothing that is checked here.
  const Fall faelle[] = {
      {"\x1B[?1h", [](auto& e) { return e.Cursortasten(); }},
      {"\x1B[?1h\x1B[?1l", [](auto& e) { return !e.Cursortasten(); }},
      {"\x1B=", [](auto& e) { return e.Ziffernblock(); }},
      {"\x1B=\x1B>", [](auto& e) { return !e.Ziffernblock(); }},
      {"\x1B[?5h", [](auto& e) { return e.UmgekehrtesBild(); }},
      {"\x1B[?7l", [](auto& e) { return !e.Autoumbruch(); }},
      {"\x1B[?12l", [](auto& e) { return !e.CursorBlinkt(); }},
      {"\x1B[?25l", [](auto& e) { return !e.CursorSichtbar(); }},
      {"\x1B[?9h", [](auto& e) { return e.Mausmodus() == 1; }},
      {"\x1B[?1000h", [](auto& e) { return e.Mausmodus() == 2; }},
      {"\x1B[?1002h", [](auto& e) { return e.Mausmodus() == 3; }},
      {"\x1B[?1000;1003h", [](auto& e) { return e.Mausmodus() == 4; }},
      {"\x1B[?1000h\x1B[?1003l", [](auto& e) { return e.Mausmodus() == 0; }},
      {"\x1B[?1002h\x1B[?9l", [](auto& e) { return e.Mausmodus() == 0; }},
      {"\x1B[?1004h", [](auto& e) { return e.FokusMelden(); }},
      {"\x1B[?1006h", [](auto& e) { return e.MausSgr(); }},
      {"\x1B[?2004h", [](auto& e) { return e.KlammerEinfuegen(); }},
      {"\x1B[4h", [](auto& e) { return e.Einfuegemodus(); }},
      {"\x1B[4h\x1B[4l", [](auto& e) { return !e.Einfuegemodus(); }},
      {"\x1B[20h", [](auto& e) { return e.Zeilenvorschubmodus(); }},
      {"\x1B[12h\x1B[?9999h\x1B[?h", [](auto& e) { return e.Mausmodus() == 0 && !e.Einfuegemodus(); }},
      {"\x1B[6;11r\x1B[?6h", [](auto& e) { return e.CursorZeile() == 5 && e.Ursprungsmodus(); }},
      {"\x1B[6;11r\x1B[?6h\x1B[?6l", [](auto& e) { return e.CursorZeile() == 0 && !e.Ursprungsmodus(); }},
      {"\x1B[7 q", [](auto& e) { return e.CursorForm() == 2 && !e.CursorBlinkt(); }},
      {"\x1B[4 q\x1B[ q", [](auto& e) { return e.CursorForm() == 0 && e.CursorBlinkt(); }},
      {"\x1B[3 q", [](auto& e) { return e.CursorForm() == 1 && e.CursorBlinkt(); }},
      {"\x1B[2 q", [](auto& e) { return e.CursorForm() == 0 && !e.CursorBlinkt(); }},
      {"\x1B[5 q", [](auto& e) { return e.CursorForm() == 2 && e.CursorBlinkt(); }},
  };
  for (const auto& f : faelle) {
    Emulator e(80, 24, 0);
    e.Schreibe(f.folge);
    EXPECT_TRUE(f.pruefe(e)) << f.folge;
  }
}

// Runs as one continuous story: each step relies on the screen, cursor and pen that the step
// before it left behind.
TEST(Modi, Alternativbildschirm) {
  Emulator e(10, 3, 10);
  // 2;4H counts from one, so the cursor saved by ?1049h is row 1, column 3 as the getters count.
  // The blue background is set first, to show that clearing does not use it.
  e.Schreibe("haupt\x1B[2;4H\x1B[44m\x1B[?1049h");
  EXPECT_TRUE(e.AlternativAktiv());
  EXPECT_EQ(Bild(e), "");
  EXPECT_EQ(ZelleBei(e, 0, 0).Hintergrund, Farbe::Vorgabe());  // mit der Vorgabe geleert
  EXPECT_EQ(e.CursorZeile(), 1);
  // Changes pen and cursor on the alternate screen, so the checks after ?1049l can only pass if
  // the saved state really came back.
  e.Schreibe("\x1B[0m\x1B[Halt\x1B[3;1H");
  e.Schreibe("\x1B[?1049l");
  EXPECT_FALSE(e.AlternativAktiv());
  EXPECT_EQ(Bild(e), "haupt");
  EXPECT_EQ(e.CursorZeile(), 1);
  EXPECT_EQ(e.CursorSpalte(), 3);
  // The pen belongs to the saved state: 44 is palette colour 4, although SGR 0 was sent in
  // between.
  EXPECT_EQ(e.AktuellerHintergrund(), Farbe::Palette(4));
  // Unlike the earlier ?1049h, ?47h switches without clearing, so the "alt" written before shows
  // again.
  e.Schreibe("\x1B[?47h");
  EXPECT_EQ(Bild(e), "alt");
  // 1049 auf dem schon aktiven Alternativbildschirm leert nicht.
  e.Schreibe("\x1B[?1049h");
  EXPECT_EQ(Bild(e), "alt");
  e.Schreibe("\x1B[?1047l");
  EXPECT_EQ(Bild(e), "haupt");

  // DECCOLM löscht und stellt den Cursor heim, die Größe bleibt; gefragt wird nach 132 Spalten.
  Emulator c(80, 24, 0);
  std::vector<std::pair<int, int>> gefragt;
  auto abo = c.GroesseAngefragt().Abonniere([&](int s, int z) { gefragt.emplace_back(s, z); });
  c.Schreibe("text\x1B[5;5H\x1B[?3h");
  EXPECT_EQ(Bild(c), "");
  // Neither coordinate can be negative, so a sum of 0 means both are 0.
  EXPECT_EQ(c.CursorSpalte() + c.CursorZeile(), 0);
  EXPECT_EQ(c.Spalten(), 80);
  c.Schreibe("\x1B[?3l");
  // The emulator only asks, columns first: ?3h for 132 and ?3l for 80, each with the 24 rows it
  // has. The second request comes even though the width never left 80.
  EXPECT_EQ(gefragt, (std::vector<std::pair<int, int>>{{132, 24}, {80, 24}}));
}

TEST(Modi, SanfterNeustart) {
  Emulator e(10, 4, 0);
  // Moves as many settings as possible away from their defaults, then sends the soft reset CSI ! p
  // last. With origin mode on, 3;3H counts from the top margin, row 1: that would be row 3, but
  // the bottom margin holds the cursor at row 2.
  e.Schreibe(
      "\x1B[?1049h\x1B[2;3r\x1B[?6h\x1B[4h\x1B[?7l\x1B[?25l\x1B[1\"q\x1B[1;31m\x1B(0\x1B[?1000h\x1B[5 q"
      "\x1B=\x1B[?1h\x1B[3;3H\x1B[!p");
  EXPECT_TRUE(e.AlternativAktiv());
  EXPECT_TRUE(e.CursorSichtbar());
  EXPECT_TRUE(e.Autoumbruch());
  EXPECT_FALSE(e.Ursprungsmodus() || e.Einfuegemodus() || e.Ziffernblock() || e.Cursortasten());
  EXPECT_EQ(e.RandOben(), 0);
  EXPECT_EQ(e.RandUnten(), 3);
  // Bold and the protection from 1"q are both gone; here the reset does more than SGR 0.
  EXPECT_EQ(e.AktuelleMerkmale(), Merkmal::Keine);
  EXPECT_EQ(e.AktuellerVordergrund(), Farbe::Vorgabe());
  // Mouse mode, cursor shape and cursor position are outside the soft reset and keep their values.
  EXPECT_EQ(e.Mausmodus(), 2);
  EXPECT_EQ(e.CursorForm(), 2);
  EXPECT_EQ(e.CursorZeile(), 2);
  // Printed after the reset: in the line drawing set chosen by ESC ( 0, q is the horizontal line
  // U+2500, so a plain q here would mean the set was lost.
  e.Schreibe("q");
  EXPECT_EQ(ZelleBei(e, 2, 2).Zeichen, 0x2500);  // Zeichensätze bleiben
}

}  // namespace
}  // namespace velmor::terminal

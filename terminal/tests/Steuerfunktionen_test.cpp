// Parser und Steuerfunktionen, alles über Emulator::Schreibe.

#include <gtest/gtest.h>

#include "terminal/Emulator.h"
#include "terminal/tests/Bildschirmtext.h"

namespace velmor::terminal {
namespace {

using test::Bild;
using test::Text;
using test::ZelleBei;

// Cursorstellung nach einer Folge auf einem Bildschirm von 80 x 24.
TEST(Steuerfunktionen, Cursorbewegung) {
  struct Fall {
    const char* folge;
    int spalte, zeile;
  };
  const Fall faelle[] = {
      {"\x1B[5;5H\x1B[0A", 4, 3},
      {"\x1B[5;5H\x1B[A", 4, 3},
      {"\x1B[5;5H\x1B[1A", 4, 3},
      {"\x1B[5;5H\x1B[99999A", 4, 0},
      {"\x1B[6;11r\x1B[8;1H\x1B[99999A", 0, 5},  // am oberen Rand
      {"\x1B[6;11r\x1B[4;1H\x1B[10B", 0, 10},    // von Zeile 3: unterer Rand
      {"\x1B[6;11r\x1B[13;1H\x1B[20B", 0, 23},   // unter dem Rand: letzte Zeile
      {"\x1B[6;11r\x1B[4;1H\x1B[99A", 0, 0},
      {"\x1B[2;0H", 0, 1},
      {"\x1B[6;11r\x1B[?6h\x1B[20H", 0, 10},
      {"\x1B[6;11r\x1B[?6h\x1B[2;3H", 2, 6},
      {"\x1B[1;3\nH", 2, 0},  // LF mitten in der Folge
      {"\x1B[1234567A", 0, 0},
      {"\x1B[10;10H\x1B[3E", 0, 12},
      {"\x1B[10;10H\x1B[3F", 0, 6},
      {"\x1B[10;10H\x1B[5G", 4, 9},
      {"\x1B[10;10H\x1B[500`", 79, 9},
      {"\x1B[10;10H\x1B[5d", 9, 4},
      {"\x1B[6;11r\x1B[?6h\x1B[10;10H\x1B[99d", 9, 10},
      {"\x1B[10;10H\x1B[200C", 79, 9},
      {"\x1B[10;10H\x1B[3a", 12, 9},
      {"\x1B[10;10H\x1B[30D", 0, 9},
      {"\x1B[10;10H\x1B[3e", 9, 12},
      {"\x1B[10;10H\x1B[2I", 24, 9},
      {"\x1B[10;30H\x1B[2Z", 16, 9},
      {"\x1B[10;10H\x1B"
       "D",
       9, 10},
      {"\x1B[10;10H\x1B"
       "E",
       0, 10},
      {"\x1B[10;10H\x1BM", 9, 8},
      {"\x1B[10;10H\xC2\x84", 9, 10},  // IND
      {"\x1B[10;10H\xC2\x85", 0, 10},  // NEL
      {"\x1B[10;10H\xC2\x8D", 9, 8},   // RI
      {"\x1B[10;10H\xC2\x9B"
       "2A",
       9, 7},                            // C1-CSI
      {"\x1B[10;10H\x1B[20h\n", 0, 10},  // LNM
      {"\x1B[10;10H\x1B[20h\x1B"
       "D",
       9, 10},                          // IND kehrt nie zurück
      {"\x1B[10;10H\x1B[5;50r", 9, 9},  // unten hinter der Zeilenzahl: nichts
      {"\x1B[10;10H\x1B[5;5r", 9, 9},   // oben nicht über unten: nichts
      {"\x1B[10;10H\x1B[5;50r\x1B[10;10H\x1B[r", 0, 0},
      {"\x1B[10;10H\x1B[s\x1B[H\x1B[u", 9, 9},
      {"\x1B[10;10H\b\b", 7, 9},
      {"\b", 0, 0},
  };
  for (const auto& f : faelle) {
    Emulator e(80, 24, 0);
    e.Schreibe(f.folge);
    EXPECT_EQ(e.CursorSpalte(), f.spalte) << f.folge;
    EXPECT_EQ(e.CursorZeile(), f.zeile) << f.folge;
  }
}

// Bildschirminhalt nach einer Folge auf einem Bildschirm von 10 x 4.
TEST(Steuerfunktionen, Bearbeiten) {
  const std::string voll = "\x1B[1;1Habcdefghij\x1B[2;1Hklmnopqrst\x1B[3;1Huvwxyz0123\x1B[4;1H456789ABCD";
  struct Fall {
    std::string folge;
    const char* bild;
  };
  const Fall faelle[] = {
      {"\x1B[2;3H\x1B[K", "abcdefghij|kl|uvwxyz0123|456789ABCD"},
      {"\x1B[2;3H\x1B[1K", "abcdefghij|   nopqrst|uvwxyz0123|456789ABCD"},
      {"\x1B[2;3H\x1B[2K", "abcdefghij||uvwxyz0123|456789ABCD"},
      {"\x1B[2;3H\x1B[J", "abcdefghij|kl"},
      {"\x1B[2;3H\x1B[1J", "|   nopqrst|uvwxyz0123|456789ABCD"},
      {"\x1B[2;3H\x1B[2J", ""},
      {"\x1B[2;3H\x1B[3J", "abcdefghij|klmnopqrst|uvwxyz0123|456789ABCD"},
      {"\x1B[2;3H\x1B[7J", "abcdefghij|klmnopqrst|uvwxyz0123|456789ABCD"},
      {"\x1B[1;3H\x1B[2@", "ab  cdefgh|klmnopqrst|uvwxyz0123|456789ABCD"},
      {"\x1B[1;3H\x1B[99@", "ab|klmnopqrst|uvwxyz0123|456789ABCD"},
      {"\x1B[1;3H\x1B[2P", "abefghij|klmnopqrst|uvwxyz0123|456789ABCD"},
      {"\x1B[1;9H\x1B[5X", "abcdefgh|klmnopqrst|uvwxyz0123|456789ABCD"},
      {"\x1B[2;5H\x1B[L", "abcdefghij||klmnopqrst|uvwxyz0123"},
      {"\x1B[2;5H\x1B[2M", "abcdefghij|456789ABCD"},
      {"\x1B[2;3r\x1B[3;1H\x1B[2M", "abcdefghij|klmnopqrst||456789ABCD"},
      {"\x1B[2;3r\x1B[4;1H\x1B[L", "abcdefghij|klmnopqrst|uvwxyz0123|456789ABCD"},  // außerhalb der Ränder
      {"\x1B[2S", "uvwxyz0123|456789ABCD"},
      {"\x1B[2T", "||abcdefghij|klmnopqrst"},
      {"\x1B[1;2T", "abcdefghij|klmnopqrst|uvwxyz0123|456789ABCD"},
      {"\x1B[2;3r\x1B[S", "abcdefghij|uvwxyz0123||456789ABCD"},
      {"\x1B[2J\x1B[HA\x1B[3b", "AAAA"},
      {"\x1B[2J\x1B[H\x1B(0lqk\x1B(Bq", "┌─┐q"},
      {"\x1B[2J\x1B[H\x1B)0q\x0Eq\x0Fq", "q─q"},
      {"\x1B[2J\x1B[H\x1B*0\x1BNqq", "─q"},
      {"\x1B[2J\x1B[H\x1B+0\x1BOqq\x1BoqQ\x1B(Bq", "─q─Q─"},
      {"\x1B[2J\x1B[H\x1B(A#x", "£x"},
      {"\x1B#8", "EEEEEEEEEE|EEEEEEEEEE|EEEEEEEEEE|EEEEEEEEEE"},
      {"\x1B[2J\x1B[H\x1B\xC3\xA9x", "x"},  // ESC mit é: beides verschluckt
      {"\x1B[2J\x1B[H\x1B[1?hx", "x"},
      {"\x1B[2J\x1B[H\x1B[1;2\xC3\xA9mx", "x"},  // Codepunkt über 0x7F: Folge ignoriert
      {"\x1B[2J\x1B[H\x1B[1\x18x", "x"},         // CAN bricht ab
      {"\x1B[2J\x1B[Ha\x1B]0;Titel\x07"
       "b",
       "ab"},
      {"\x1B[2J\x1B[Ha\x1B_lang\x1B\\b\x1B^x\x07"
       "c\xC2\x98y\xC2\x9C"
       "d",
       "abcd"},
      {"\x1B[2J\x1B[Ha\x1BPq#0;2\x1B\\b", "ab"},
      {"\x1B[2J\x1B[Ha\x1B]0;x\x1B[1mb", "ab"},  // OSC mit ESC [ beendet, dann fett
      {"\x1B[2J\x1B[H\x1B[4hx\x1B[Hy\x1B[4lz", "yz"},
      {"\x1B[2J\x1B[Habc\x1B[H\x1B[4hX", "Xabc"},
      {"\x1B[2J\x1B[H\x1B[4h\xE4\xB8\x80\x1B[H\xE4\xB8\x81", "丁一"},
  };
  for (const auto& f : faelle) {
    Emulator e(10, 4, 10);
    e.Schreibe(voll + f.folge);
    EXPECT_EQ(Bild(e), f.bild) << f.folge;
  }
}

TEST(Steuerfunktionen, HintergrundBeimLoeschenUndUmbruchmarken) {
  Emulator e(10, 4, 10);
  e.Schreibe("0123456789abc\x1B[44m\x1B[1;5H\x1B[K");
  EXPECT_FALSE(e.Bildschirm()[0]->Umgebrochen);
  EXPECT_EQ(ZelleBei(e, 7, 0), Zelle::Leer(Farbe::Palette(4)));
  e.Schreibe("\x1B[2;1H\x1B[L");
  EXPECT_EQ(ZelleBei(e, 3, 1), Zelle::Leer(Farbe::Palette(4)));
  EXPECT_EQ(Text(e, 2), "abc");

  // ED 3 leert den Rückblick, nicht den Bildschirm; ED 2 umgekehrt.
  Emulator r(10, 2, 10);
  r.Schreibe("a\r\nb\r\nc");
  ASSERT_EQ(r.RueckblickLebend(), 1);
  r.Schreibe("\x1B[3J");
  EXPECT_EQ(r.RueckblickLebend(), 0);
  EXPECT_EQ(Bild(r), "b|c");
  r.Schreibe("\r\nd\x1B[2J");
  EXPECT_EQ(r.RueckblickLebend(), 1);
  EXPECT_EQ(Bild(r), "");

  // DECSED verschont geschützte Zellen, ED nicht.
  Emulator s(10, 2, 0);
  s.Schreibe("ab\x1B[1\"qcd\x1B[0\"qef\x1B[?2J");
  EXPECT_EQ(Text(s, 0), "  cd");
  s.Schreibe("\x1B[?K\x1B[2J");
  EXPECT_EQ(Bild(s), "");

  // DL am unteren Rand: n geklemmt, die neue Zeile hat normale Größe.
  Emulator d(10, 4, 0);
  d.Schreibe("\x1B[4;1H\x1B#6x\x1B[2M");
  EXPECT_EQ(d.Bildschirm()[3]->Groesse, 0);
  d.Schreibe("\x1B#3");
  EXPECT_EQ(d.Bildschirm()[3]->Groesse, 2);
  d.Schreibe("\x1B#4");
  EXPECT_EQ(d.Bildschirm()[3]->Groesse, 3);
  d.Schreibe("\x1B#5\x1B[2J");
  EXPECT_EQ(d.Bildschirm()[3]->Groesse, 0);
}

TEST(Steuerfunktionen, ParameterGrenzen) {
  // 40 Parameter: die ersten 31 wie geschrieben, der Rest läuft im 32. zusammen (höchstens 99999).
  std::string folge = "\x1B[";
  for (int i = 1; i <= 40; ++i)
    folge += (i > 1 ? ";" : "") + std::string("1");
  // SGR 1 ist fett; 1111111111 im 32. wird 99999 und wirkt nicht.
  Emulator e(10, 2, 0);
  e.Schreibe(folge + "mx");
  EXPECT_EQ(ZelleBei(e, 0, 0).Merkmale, Merkmal::Fett);
  // Der 32. Parameter an der Stelle eines Vordergrunds: ;3;1;...;3 + 7 (32. = 37) ergibt Farbe 7.
  std::string farbe = "\x1B[";
  for (int i = 1; i < 32; ++i)
    farbe += "0;";
  farbe += "3;7;1mx";  // nach dem 32. Parameter werden Trenner überlesen: 32. = 371
  Emulator f(10, 2, 0);
  f.Schreibe(farbe);
  EXPECT_EQ(ZelleBei(f, 0, 0).Vordergrund, Farbe::Vorgabe());
  EXPECT_EQ(ZelleBei(f, 0, 0).Merkmale, Merkmal::Keine);
}

TEST(Steuerfunktionen, LangeZeichenkettenUndAbbruch) {
  Emulator e(10, 2, 0);
  std::string lang = "\x1B]0;" + std::string(2000000, 'x') + "\x07" + "ok";
  e.Schreibe(lang);
  EXPECT_EQ(Text(e, 0), "ok");
  // Eine Zeichenkette über Aufrufe hinweg, mit Steuerzeichen darin.
  e.Schreibe("\x1B[H\x1B_a\nb");
  e.Schreibe("c\x1B");
  e.Schreibe("\\z");
  EXPECT_EQ(Text(e, 0), "zk");
  EXPECT_EQ(e.CursorZeile(), 0);
}

}  // namespace
}  // namespace velmor::terminal

/*
 * Drives the emulator with raw byte strings and checks the resulting cells, cursor, scrollback and
 * counters. Most tests build small screens so that wraps and scrolling can be counted by hand, and
 * read them back through Text, Bild and ZelleBei. Tables of cases share one loop, with a fresh
 * emulator where earlier output would interfere. The last two tests differ: one reads from a
 * second thread under the lock, the other compares two emulators fed with the same pseudo-random
 * stream.
 */
#include "terminal/Emulator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "base/Zufallsfolge.h"
#include "terminal/Zeichenbreite.h"
#include "terminal/tests/Bildschirmtext.h"
#include "terminal/tests/Invarianten.h"

namespace velmor::terminal {
namespace {

using test::Bild;
using test::Text;
using test::ZelleBei;

TEST(Emulator, Utf8UeberAufrufeUndUngueltigeFolgen) {
  struct Fall {
    std::vector<std::string> stuecke;
    std::u32string erwartet;
  };
  // Each rejected byte yields its own replacement character: two for C0 AF, three for the encoded
  // surrogate ED A0 80. The euro sign and the emoji are cut between calls, so the decoder has to
  // keep its partial sequence.
  const Fall faelle[] = {
      {{"\xE2\x82", "\xAC"}, U"€"},
      {{"\xC0\xAF"}, U"\uFFFD\uFFFD"},
      {{"\xED\xA0\x80"}, U"\uFFFD\uFFFD\uFFFD"},
      {{"\xF0\x9F", "\x98", "\x80"}, U"\U0001F600"},
      {{"a\x80"
        "b"},
       U"a\uFFFDb"},
  };
  for (const auto& f : faelle) {
    Emulator e(20, 2, 0);
    for (const auto& s : f.stuecke)
      e.Schreibe(s);
    std::u32string gelesen;
    // Skips empty cells (0) and right halves (-1); the emoji takes two cells but must be read
    // once.
    for (const auto& z : e.Bildschirm()[0]->Zellen)
      if (z.Zeichen > 0)
        gelesen += char32_t(z.Zeichen);
    EXPECT_EQ(gelesen, f.erwartet);
  }
}

TEST(Emulator, UmbruchUndAnstehenderUmbruch) {
  Emulator e(80, 5, 10);
  e.Schreibe(std::string(80, 'x'));
  // The 80th character does not wrap yet: the cursor stays at 79 and only the flag is set. The y
  // then marks row 0 as wrapped and lands at column 0 of row 1, which leaves the cursor at 1.
  EXPECT_EQ(e.CursorSpalte(), 79);
  EXPECT_TRUE(e.UmbruchAnstehend());
  EXPECT_FALSE(e.Bildschirm()[0]->Umgebrochen);
  e.Schreibe("y");
  EXPECT_EQ(e.CursorZeile(), 1);
  EXPECT_EQ(e.CursorSpalte(), 1);
  EXPECT_TRUE(e.Bildschirm()[0]->Umgebrochen);
  EXPECT_EQ(Text(e, 1), "y");

  Emulator ohne(80, 5, 10);
  ohne.Schreibe("\x1B[?7l" + std::string(80, 'x') + "y");
  EXPECT_EQ(ohne.CursorZeile(), 0);
  EXPECT_EQ(Text(ohne, 0), std::string(79, 'x') + "y");

  // Ein CR hebt den anstehenden Umbruch auf.
  Emulator cr(10, 3, 0);
  // The A replaces the 0 in the same row. Had the wrap survived the CR, the A would stand in row 1
  // and the picture would contain a separator.
  cr.Schreibe("0123456789\rA");
  EXPECT_EQ(Bild(cr), "A123456789");
}

TEST(Emulator, BreiteZeichenAmRand) {
  Emulator e(10, 3, 0);
  // Two cells do not fit at column 9, so the character moves to the next row as after a wrap. The
  // cell left over is blanked with the current background, palette colour 4.
  e.Schreibe("\x1B[1;10H\x1B[44m\xE4\xB8\x80");  // 一 in der letzten Spalte
  EXPECT_TRUE(e.Bildschirm()[0]->Umgebrochen);
  EXPECT_EQ(ZelleBei(e, 9, 0), Zelle::Leer(Farbe::Palette(4)));
  EXPECT_EQ(ZelleBei(e, 0, 1).Zeichen, 0x4E00);
  EXPECT_EQ(ZelleBei(e, 1, 1).Zeichen, Zelle::kRechteHaelfte);
  EXPECT_EQ(ZelleBei(e, 1, 1).Hintergrund, Farbe::Palette(4));
  EXPECT_EQ(e.CursorSpalte(), 2);

  Emulator ohne(10, 3, 0);
  // With autowrap off there is no next row to go to: the character is dropped and the cursor stays
  // at 9.
  ohne.Schreibe("\x1B[?7l\x1B[1;10H\xE4\xB8\x80");
  EXPECT_EQ(ohne.CursorZeile(), 0);
  EXPECT_EQ(ohne.CursorSpalte(), 9);
  EXPECT_EQ(Bild(ohne), "");

  // Überschreiben einer Hälfte leert die andere, mit ihrem eigenen Hintergrund.
  struct Fall {
    const char* folge;
    const char* bild;
  };
  // In the third case the first wide character covers columns 2 and 3 and the new one 3 and 4:
  // column 2 becomes blank, c is overwritten and d stays. In the fourth, the new one covers 1 and
  // 2 and so breaks both neighbours.
  const Fall faelle[] = {
      {"\x1B[41m\xE4\xB8\x80\x1B[0m\x1B[1;2Hx", " x"},
      {"\x1B[41m\xE4\xB8\x80\x1B[0m\x1B[1;1Hx", "x"},
      {"ab\xE4\xB8\x80"
       "cd\x1B[1;4H\xE4\xB8\x81",
       "ab 丁d"},
      {"\xE4\xB8\x80\xE4\xB8\x80\x1B[1;2H\xE4\xB8\x81", " 丁"},
  };
  for (const auto& f : faelle) {
    Emulator w(10, 2, 0);
    w.Schreibe(f.folge);
    EXPECT_EQ(Text(w, 0), f.bild) << f.folge;
    for (int i = 0; i < 10; ++i) {
      const auto& z = ZelleBei(w, i, 0);
      // No right half may be left alone: the cell before it must hold a character of width 2.
      if (z.Zeichen == Zelle::kRechteHaelfte) {
        EXPECT_EQ(Zeichenbreite::Von(char32_t(ZelleBei(w, i - 1, 0).Zeichen)), 2) << f.folge << " " << i;
      }
    }
  }
  Emulator h(10, 2, 0);
  h.Schreibe("\x1B[41m\xE4\xB8\x80\x1B[0m\x1B[1;2Hx");
  // The orphaned left half keeps the red it was written with, although the colours were reset
  // before the x.
  EXPECT_EQ(ZelleBei(h, 0, 0), Zelle::Leer(Farbe::Palette(1)));
}

TEST(Emulator, KombinierendeZeichen) {
  struct Fall {
    const char* folge;
    int spalte;
    const char* zusatz;
  };
  // A mark goes to the character before the cursor, for a wide one to its left half. With six
  // columns, ab fills 4 and 5 and the cursor stays on 5 with the wrap pending, so the mark belongs
  // to 5 and not to 4.
  const Fall faelle[] = {
      {"e\xCC\x81", 0, "\xCC\x81"},
      {"x\xE4\xB8\x80\xCC\x81", 1, "\xCC\x81"},
      {"\xCC\x81", 0, ""},                     // Spalte 0 ohne Umbruch
      {"\x1B[1;5Hab\xCC\x81", 5, "\xCC\x81"},  // anstehender Umbruch
      {"\x1B[1;5Hab\xCC\x81", 4, ""},
  };
  for (const auto& f : faelle) {
    Emulator e(6, 2, 0);
    e.Schreibe(f.folge);
    EXPECT_EQ(e.Bildschirm()[0]->Zusatz(f.spalte), f.zusatz) << f.folge;
  }
  Emulator e(6, 2, 0);
  e.Schreibe("a");
  for (int i = 0; i < 40; ++i)
    e.Schreibe("\xCC\x81");
  // Each of the 40 marks is one UTF-16 unit and two bytes; the limit of 32 units leaves 64 bytes.
  EXPECT_EQ(e.Bildschirm()[0]->Zusatz(0).size(), 64u);
  EXPECT_EQ(e.CursorSpalte(), 1);
}

TEST(Emulator, RueckblickMitKapazitaet) {
  struct Fall {
    int kapazitaet;
    int erwartetLebend;
  };
  for (const Fall& f : {Fall{3, 3}, Fall{0, 0}, Fall{100, 10}}) {
    Emulator e(10, 4, f.kapazitaet);
    // Starting in the bottom row makes each of the ten line feeds push one row out, so the total
    // is 10 whatever the capacity, except for 0, where nothing is recorded.
    e.Schreibe("\x1B[4;1H");
    const auto stand = e.RueckblickStand();
    for (int i = 0; i < 10; ++i)
      e.Schreibe(std::to_string(i) + "\r\n");
    EXPECT_EQ(e.RueckblickLebend(), f.erwartetLebend);
    EXPECT_EQ(e.RueckblickGesamt(), f.kapazitaet == 0 ? 0u : 10u);
    EXPECT_EQ(e.RueckblickStand(), stand);
    if (f.erwartetLebend > 0) {
      EXPECT_EQ(Text(*e.Rueckblick().back()), "6");  // 3 leere Zeilen, dann 0 bis 6
    }
  }
  // Verdichten: die Liste wächst nie über gut das Doppelte der Kapazität.
  Emulator e(10, 2, 10);
  std::string viele;
  for (int i = 0; i < 20000; ++i)
    viele += std::to_string(i) + "\r\n";
  e.Schreibe(viele);
  EXPECT_EQ(e.RueckblickLebend(), 10);
  EXPECT_LE(e.Rueckblick().size(), 10u + Emulator::kVerdichtung + 1);
  // On two rows the first line feed only moves the cursor and the other 19999 scroll, so rows 0 to
  // 19998 have left the screen.
  EXPECT_EQ(Text(*e.Rueckblick().back()), "19998");
}

TEST(Emulator, RaenderUndRueckblick) {
  Emulator e(10, 24, 100);
  // The region covers rows 5 to 10 and does not start at the top, so the row it loses is not
  // recorded. The next emulator has its region start at row 0, and there the lost row does reach
  // the scrollback.
  e.Schreibe("oben\x1B[6;11r\x1B[11;1Hletzte\n");
  EXPECT_EQ(e.RueckblickLebend(), 0);
  EXPECT_EQ(Text(e, 9), "letzte");
  EXPECT_EQ(Text(e, 10), "");
  EXPECT_EQ(Text(e, 0), "oben");

  Emulator f(10, 24, 100);
  f.Schreibe("oben\x1B[1;11r\x1B[11;1H\x1B[24;1Hunten\x1B[11;1H\n");
  EXPECT_EQ(f.RueckblickLebend(), 1);
  EXPECT_EQ(Text(*f.Rueckblick().back()), "oben");
  EXPECT_EQ(Text(f, 23), "unten");

  Emulator a(10, 3, 100);
  // Output on the alternate screen scrolls without recording anything.
  a.Schreibe("\x1B[?1049h\x1B[3;1H\n\n\n");
  EXPECT_EQ(a.RueckblickLebend(), 0);
}

TEST(Emulator, SetzeGroesseKlemmtUndZaehlt) {
  Emulator e(80, 24, 10);
  const auto stand = e.Stand();
  e.SetzeGroesse(80, 24);
  // Setting the size it already has must not count as a change.
  EXPECT_EQ(e.Stand(), stand);
  struct Fall {
    int spalten, zeilen, erwSpalten, erwZeilen;
  };
  // The cases show the limits: 2 to 2000 columns and 1 to 1000 rows. Both screens are checked,
  // since the one not in use has to follow too.
  for (const Fall& f : {Fall{1, 5, 2, 5}, Fall{10, 0, 10, 1}, Fall{5000, 2000, 2000, 1000}}) {
    e.SetzeGroesse(f.spalten, f.zeilen);
    EXPECT_EQ(e.Spalten(), f.erwSpalten);
    EXPECT_EQ(e.Zeilen(), f.erwZeilen);
    for (const auto* bild : {&e.Hauptbildschirm(), &e.Alternativbildschirm()}) {
      ASSERT_EQ(int(bild->size()), f.erwZeilen);
      for (const auto& z : *bild)
        EXPECT_EQ(z->Breite(), f.erwSpalten);
    }
  }
  EXPECT_GT(e.Stand(), stand);
  Emulator klein(1, -4, -7);
  EXPECT_EQ(klein.Spalten(), 2);
  EXPECT_EQ(klein.Zeilen(), 1);
  EXPECT_EQ(klein.MaxRueckblick(), 0);
}

// Places each row by cursor address instead of line feeds, so filling the whole screen does not
// scroll.
std::string Nummeriert(int zeilen) {
  std::string s;
  for (int i = 0; i < zeilen; ++i)
    s += "\x1B[" + std::to_string(i + 1) + ";1Hz" + std::to_string(i);
  return s;
}

TEST(Emulator, SchiebenUndZiehenBeimGroessenwechsel) {
  Emulator e(10, 24, 100);
  e.Schreibe(Nummeriert(24) + "\x1B[24;3H");
  const auto stand = e.RueckblickStand();
  // The cursor stands in row 23 of 24, so shrinking to 20 pushes z0 to z3 into the scrollback and
  // the cursor follows to 19. Growing again takes the four back, and only this raises
  // RueckblickStand.
  e.SetzeGroesse(10, 20);
  EXPECT_EQ(e.RueckblickLebend(), 4);
  EXPECT_EQ(e.RueckblickGesamt(), 4u);
  EXPECT_EQ(Text(e, 0), "z4");
  EXPECT_EQ(e.CursorZeile(), 19);
  EXPECT_EQ(e.RueckblickStand(), stand);
  EXPECT_EQ(e.RueckblickZurueck(), 0u);
  e.SetzeGroesse(10, 24);
  EXPECT_EQ(e.RueckblickLebend(), 0);
  EXPECT_EQ(e.RueckblickZurueck(), 4u);
  EXPECT_EQ(Text(e, 0), "z0");
  EXPECT_EQ(Text(e, 23), "z23");
  EXPECT_EQ(e.CursorZeile(), 23);
  EXPECT_EQ(e.RueckblickStand(), stand + 1);

  Emulator oben(10, 24, 100);
  oben.Schreibe(Nummeriert(24) + "\x1B[3;1H");
  // With the cursor in row 2 there is room to cut at the bottom instead: z20 to z23 go and the
  // scrollback stays empty.
  oben.SetzeGroesse(10, 20);
  EXPECT_EQ(oben.RueckblickLebend(), 0);
  EXPECT_EQ(oben.CursorZeile(), 2);
  EXPECT_EQ(Text(oben, 19), "z19");

  // Gezogene Zeilen bekommen die neue Breite, der Rückblick behält seine.
  Emulator breit(10, 4, 100);
  breit.Schreibe("abcdefghij\r\n1\r\n2\r\n3\r\n4");
  EXPECT_EQ(breit.RueckblickLebend(), 1);
  breit.SetzeGroesse(6, 5);
  EXPECT_EQ(Text(breit, 0), "abcdef");
  EXPECT_EQ(breit.Bildschirm()[0]->Breite(), 6);
}

TEST(Emulator, CursorSpeichernUndTabulatoren) {
  Emulator e(80, 24, 0);
  // The literals are split because a hex escape takes in every hex digit that follows: \x1B
  // directly before 8 would be read as one number. Nothing was saved before this ESC 8, so it
  // restores the home position, default attributes and set B.
  e.Schreibe(
      "\x1B[1;31m\x1B(0\x1B[5;7H\x1B"
      "8");
  EXPECT_EQ(e.CursorSpalte(), 0);
  EXPECT_EQ(e.CursorZeile(), 0);
  EXPECT_EQ(e.AktuelleMerkmale(), Merkmal::Keine);
  EXPECT_EQ(e.AktuellerVordergrund(), Farbe::Vorgabe());
  e.Schreibe("q");
  EXPECT_EQ(ZelleBei(e, 0, 0).Zeichen, U'q');  // Satz B nach dem Zurückholen

  e.Schreibe(
      "\x1B[3;5H\x1B[1;32m\x1B"
      "7\x1B[0m\x1B[H\x1B"
      "8x");
  EXPECT_EQ(ZelleBei(e, 4, 2).Zeichen, U'x');
  EXPECT_EQ(ZelleBei(e, 4, 2).Vordergrund, Farbe::Palette(2));
  EXPECT_EQ(ZelleBei(e, 4, 2).Merkmale, Merkmal::Fett);

  Emulator t(80, 2, 0);
  std::vector<int> stopps;
  t.Schreibe("\r");
  for (int i = 0; i < 12; ++i) {
    t.Schreibe("\t");
    stopps.push_back(t.CursorSpalte());
  }
  // Stops lie every 8 columns; behind 72 there is none left, so the tab goes to the last column,
  // 79, and stays there.
  EXPECT_EQ(stopps, (std::vector<int>{8, 16, 24, 32, 40, 48, 56, 64, 72, 79, 79, 79}));
  t.SetzeGroesse(100, 2);
  t.Schreibe("\r");
  for (int s : {80, 88, 96})
    EXPECT_TRUE(t.IstTabulator(s)) << s;
  // With all stops cleared, a single tab runs to the last column of the widened screen.
  t.Schreibe("\x1B[3g\r\t");
  EXPECT_EQ(t.CursorSpalte(), 99);
}

TEST(Emulator, StandZaehltJedenAufruf) {
  Emulator e(10, 2, 10);
  const auto stand = e.Stand();
  e.Schreibe("");
  e.Schreibe("x");
  EXPECT_EQ(e.Stand(), stand + 2);
  e.Schreibe("\x1B[3J");  // der Rückblick wird geleert: noch einmal mehr
  EXPECT_EQ(e.Stand(), stand + 4);
}

TEST(Emulator, ZuruecksetzenBehaeltRueckblick) {
  Emulator e(10, 2, 10);
  e.Schreibe(
      "a\r\nb\r\nc\x1B[1;33;44m\x1B[?25l\x1B[?2004h\x1B[?1049h\x1B[20h\x1B"
      "c");
  EXPECT_EQ(e.RueckblickLebend(), 1);
  // The two-row screen had already pushed the a out, and this row survives the reset while the
  // screen itself is blank.
  EXPECT_EQ(Bild(e), "");
  EXPECT_FALSE(e.AlternativAktiv());
  EXPECT_TRUE(e.CursorSichtbar());
  EXPECT_FALSE(e.KlammerEinfuegen());
  EXPECT_EQ(e.AktuelleMerkmale(), Merkmal::Keine);
  EXPECT_EQ(e.AktuellerHintergrund(), Farbe::Vorgabe());
  EXPECT_TRUE(e.Zeilenvorschubmodus());  // bleibt
}

// Ein Zuhörer, der wirft, kostet den Rest der Ausgabe nicht: der Fehler geht ans Fehlerziel.
TEST(Emulator, FehlerEinesZuhoerersGehtAnsFehlerziel) {
  Emulator e(20, 2, 0);
  std::vector<std::string> fehler;
  e.SetzeFehlerziel([&](std::exception_ptr p) {
    try {
      std::rethrow_exception(p);
    } catch (const std::exception& x) {
      fehler.push_back(x.what());
    }
  });
  auto abo = e.Glocke().Abonniere([] { throw std::runtime_error("kaputt"); });
  // Two bells give two exceptions, and the letters around them still arrive.
  e.Schreibe("a\ab\ac");
  EXPECT_EQ(Text(e, 0), "abc");
  EXPECT_EQ(fehler, (std::vector<std::string>{"kaputt", "kaputt"}));
  // The lock must be free again after a listener has thrown.
  std::unique_lock sperre(e.Sperre(), std::try_to_lock);
  EXPECT_TRUE(sperre.owns_lock());
}

// Ein Leser auf einem anderen Thread sieht unter der Sperre immer einen ganzen Stand: Cursor im
// Bildschirm, jede Zeile so breit wie der Bildschirm, auch während Größenänderungen.
TEST(Emulator, LeserAufAnderemThread) {
  Emulator e(80, 24, 100);
  std::atomic<bool> fertig{false};
  std::thread leser([&] {
    std::uint64_t zuletzt = 0;
    while (!fertig.load()) {
      std::lock_guard sperre(e.Sperre());
      // A failing ASSERT only leaves this lambda; the writer carries on and still joins the
      // thread.
      ASSERT_GE(e.Stand(), zuletzt);
      zuletzt = e.Stand();
      ASSERT_LT(e.CursorZeile(), e.Zeilen());
      Zeile kopie = *e.Bildschirm()[std::size_t(e.CursorZeile())];
      ASSERT_EQ(kopie.Breite(), e.Spalten());
    }
  });
  for (int i = 0; i < 300; ++i) {
    e.Schreibe("\x1B[1;3" + std::to_string(i % 8) + "mZeile " + std::to_string(i) + " \xE4\xB8\x80\r\n");
    // Resizes at i = 0, 50 and so on, six times in all: the first to 60 by 10, the second to 70 by
    // 20.
    if (i % 50 == 0)
      e.SetzeGroesse(60 + i % 40, 10 + i % 20);
  }
  // Must come before join, since the reader loops until it sees the flag.
  fertig = true;
  leser.join();
}

// Der Lauf druckbarer ASCII-Zeichen und der allgemeine Druckweg kommen für zufällige Ströme aus
// Text, breiten und kombinierenden Zeichen und Steuerfolgen zum selben Zustand; dabei gelten die
// Invarianten nach jedem Stück.
TEST(Emulator, SchnellerWegGleichAllgemeinem) {
  // The blocks switch modes that both paths must respect, such as insert mode, autowrap, character
  // sets and margins. The run of 90 q is longer than the row and so has to cross a wrap.
  const std::string bausteine[] = {"abc",
                                   "xyz ",
                                   "\xE4\xB8\x80",
                                   "\xCC\x81",
                                   "\r\n",
                                   "\n",
                                   "\t",
                                   "\b",
                                   "\x1B[4h",
                                   "\x1B[4l",
                                   "\x1B[?7l",
                                   "\x1B[?7h",
                                   "\x1B(0",
                                   "\x1B(B",
                                   "\x1B(A#",
                                   "\x1BN",
                                   "\x1B[2@",
                                   "\x1B[3P",
                                   "\x1B[5;3H",
                                   "\x1B[1;78H",
                                   "\x1B[44m",
                                   "\x1B[0m",
                                   "\x1B[2;4r",
                                   "\x1B[r",
                                   "\x1B[?1049h",
                                   "\x1B[?1049l",
                                   "\x1B[2J",
                                   "\x1B[K",
                                   "\x1B[3b",
                                   "\x1BM",
                                   "\x1B#8",
                                   "\xF0\x9F\x98\x80",
                                   std::string(90, 'q')};
  // The fixed seed gives the same stream on every run, so the round and step in a failure message
  // are enough to find it again.
  base::Zufallsfolge zufall(64);
  for (int runde = 0; runde < 60; ++runde) {
    Emulator schnell(80, 6, 5), allgemein(80, 6, 5);
    allgemein.SetzeNurAllgemeinerWeg(true);
    test::Zaehlerstand vorher;
    for (int schritt = 0; schritt < 80; ++schritt) {
      std::string stueck;
      for (int k = 0; k < 6; ++k)
        stueck += bausteine[(zufall.Naechste() >> 33) % std::size(bausteine)];
      schnell.Schreibe(stueck);
      allgemein.Schreibe(stueck);
      // The top four bits are zero in about one step in 16; both emulators then get the same new
      // size, 40 to 99 columns by 2 to 9 rows.
      if ((zufall.Naechste() >> 60) == 0) {
        const int spalten = 40 + int((zufall.Naechste() >> 40) % 60),
                  zeilen = 2 + int((zufall.Naechste() >> 40) % 8);
        schnell.SetzeGroesse(spalten, zeilen);
        allgemein.SetzeGroesse(spalten, zeilen);
      }
      // vorher lives through all steps of a round, so a state is checked against the one before it
      // as well.
      ASSERT_EQ(test::PruefeInvarianten(schnell, vorher), "") << runde << " " << schritt;
      ASSERT_TRUE(test::GleicherZustand(schnell, allgemein)) << runde << " " << schritt << " " << stueck;
    }
  }
}

}  // namespace
}  // namespace velmor::terminal

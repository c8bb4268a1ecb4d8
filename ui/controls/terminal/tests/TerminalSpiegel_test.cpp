/*
 * Checks the path of terminal output from the emulator through the mirror into the line buffer
 * that the view reads. Lines and buffer are first tested alone: cutting wide characters, limits,
 * history and resizing. The later tests feed an Emulator, carry its state over with Uebertrage or
 * with the mirror's own Schreibe, and compare both sides through PruefeGleich. A history line has
 * an absolute number, the count of discarded lines plus its index, which should survive transfers
 * and resizes. Whoever reads the buffer from another thread holds its Sperre.
 */
#include "ui/controls/terminal/TerminalSpiegel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <sstream>
#include <thread>

#include "base/Zufallsfolge.h"
#include "terminal/tests/Aufzeichnung.h"

namespace velmor::ui {
namespace {

using terminal::Emulator;

// z is a code point, with 0 for an empty cell and -1 for the second half of a wide character.
// hinten is the raw colour value: 0x01000004 is palette colour 4, and 0 is the default.
TerminalZelle Zelle(std::int32_t z, std::uint32_t hinten = 0) {
  return TerminalZelle{z, TerminalMerkmal::Keine, {}, TerminalFarbe(hinten), 0};
}

TEST(TerminalZeile, BreiteLoeschenText) {
  TerminalZeile z(7);
  z.Zellen = {
      Zelle('a'), Zelle('b'), Zelle('c'), Zelle('d'), Zelle(0x4E00, 0x01000004), Zelle(-1, 0x01000004),
      Zelle('g')};
  // Extra text per cell, keyed by column. Both keys lie at or beyond column 5, where the line is
  // cut below.
  z.Zusaetze = std::make_unique<TerminalZeile::Zusatzkarte>(TerminalZeile::Zusatzkarte{{5, "x"}, {6, "y"}});
  TerminalZeile schmal = TerminalZeile(0);
  schmal.Zellen = z.Zellen;
  // The map is held by a unique_ptr, so the copy has to be made from its contents.
  schmal.Zusaetze = std::make_unique<TerminalZeile::Zusatzkarte>(*z.Zusaetze);
  // The cut at 5 runs through the wide character in columns 4 and 5.
  schmal.SetzeBreite(5);
  // The remaining half becomes an empty cell but keeps its background colour.
  EXPECT_EQ(schmal.Zellen[4], Zelle(0, 0x01000004));
  // The emptied map object remains, otherwise this access would go through a null pointer.
  EXPECT_TRUE(schmal.Zusaetze->empty());

  // Loeschen halbiert kein breites Zeichen.
  TerminalZeile l(8);
  l.Zellen = {Zelle('a'),    Zelle('b'), Zelle(0x4E00), Zelle(-1),
              Zelle(0x4E01), Zelle(-1),  Zelle('g'),    Zelle('h')};
  // Columns 3 and 4 each hit one half of a wide character, so the range grows to 2 through 5 and
  // four blanks appear.
  l.Loesche(3, 5, TerminalFarbe());
  EXPECT_EQ(l.Text(0, 8, true), "ab    gh");
  TerminalZeile m(8);
  m.Zellen = {Zelle('a'), Zelle('b'),    Zelle('c'), Zelle('d'),
              Zelle('e'), Zelle(0x4E00), Zelle(-1),  Zelle('h')};
  // The end is exclusive: columns 3 and 4 are cleared, and the wide character starting at 5 stays
  // whole.
  m.Loesche(3, 5, TerminalFarbe());
  EXPECT_EQ(m.Text(0, 8, true), "abc  \xE4\xB8\x80h");

  TerminalZeile t(5);
  t.Zellen = {Zelle('a'), Zelle(0x4E00), Zelle(-1), Zelle(0), Zelle('b')};
  t.Zusaetze =
      std::make_unique<TerminalZeile::Zusatzkarte>(TerminalZeile::Zusatzkarte{{4, "\xCC\x81"}, {2, "z"}});
  // The continuation cell is skipped together with its extra "z", the 0 cell reads as a space, and
  // the accent follows its b.
  EXPECT_EQ(t.Text(0, 5, false), "a\xE4\xB8\x80 b\xCC\x81");
  // Druckform und Hash folgen den Werten des Emulators.
  std::ostringstream aus;
  aus << Zelle(-1, 0x01000004);
  EXPECT_EQ(aus.str(),
            "TerminalZelle { Zeichen = -1, Merkmale = 0, Vordergrund = TerminalFarbe { Wert = 0, IstVorgabe "
            "= true, "
            "IstPalette = false, IstRgb = false, Index = 0, Rgb = 0 }, Hintergrund = TerminalFarbe { Wert = "
            "16777220, "
            "IstVorgabe = false, IstPalette = true, IstRgb = false, Index = 4, Rgb = 4 }, Verweis = 0, "
            "IstFortsetzung = true }");
  // The hash of a colour is its raw value.
  EXPECT_EQ(std::hash<TerminalFarbe>()(TerminalFarbe(0x02FF8000u)), 0x02FF8000u);
  EXPECT_NE(std::hash<TerminalZelle>()(Zelle('a')), std::hash<TerminalZelle>()(Zelle('b')));
  TerminalZeile ls(80);
  ls.Zellen[0] = Zelle('l');
  ls.Zellen[1] = Zelle('s');
  EXPECT_EQ(ls.Text(0, 80, true), "ls");
  // A start before the line is moved to column 0, and without trimming the blank in column 2 is
  // kept.
  EXPECT_EQ(ls.Text(-5, 3, false), "ls ");
}

TEST(TerminalPuffer, GrenzenRueckblickUndNummern) {
  // Sizes out of range are pulled to the nearest limit rather than refused, so a buffer has at
  // least one cell.
  TerminalPuffer klein(0, 0, -5);
  EXPECT_EQ(klein.Spalten(), 1);
  EXPECT_EQ(klein.Zeilen(), 1);
  EXPECT_EQ(klein.MaxRueckblick(), 0);
  TerminalPuffer gross(5000, 5000, 2000000);
  EXPECT_EQ(gross.Spalten(), 2000);
  EXPECT_EQ(gross.Zeilen(), 1000);
  EXPECT_EQ(gross.MaxRueckblick(), 1000000);

  TerminalPuffer p(10, 4, 3);
  int geaendert = 0;
  auto abo = p.Geaendert().Abonniere([&] { ++geaendert; });
  // Between Beginne and Ende changes are collected, and subscribers hear of them at Ende.
  p.Beginne();
  // Ten lines go into a history of three: 0 to 6 are discarded, 7 to 9 remain.
  for (int i = 0; i < 10; ++i) {
    auto z = std::make_unique<TerminalZeile>(10);
    z->Zellen[0] = Zelle('0' + i);
    p.HaengeAnRueckblick(std::move(z));
  }
  EXPECT_EQ(geaendert, 0);
  p.Ende();
  EXPECT_EQ(geaendert, 1);  // eine Nachricht für die äußerste Klammer
  EXPECT_EQ(p.RueckblickLebend(), 3);
  EXPECT_EQ(p.Verworfen(), 7u);
  EXPECT_EQ(p.Rueckblickzeile(2).Text(0, 1, true), "9");  // absolute Nummer 7 + 2 = 9
  EXPECT_EQ(&p.ZeileGesamt(3), &p.Bildschirmzeile(0));    // absolute Nummer 10
  // Valid indices are 0 to 2. ZeileGesamt, in contrast, runs on from the history into the screen.
  EXPECT_THROW(p.Rueckblickzeile(3), base::ArgumentBereichFehler);
  EXPECT_THROW(p.Markiere(nullptr), base::ArgumentNullFehler);
}

TEST(TerminalPuffer, GroesseSchiebtUndZieht) {
  TerminalPuffer p(10, 24, 100);
  // Rows get the letters a to x, so the first letter tells which row moved where.
  for (int i = 0; i < 24; ++i)
    p.Bildschirmzeile(i).Zellen[0] = Zelle('a' + i);
  // The cursor sits on the last row, so shrinking has to take rows from the top.
  p.SetzeCursor(0, 23);
  // Four rows, a to d, move into the history; the cursor follows its text from 23 to 19.
  p.SetzeGroesse(10, 20);
  EXPECT_EQ(p.RueckblickLebend(), 4);
  EXPECT_EQ(p.CursorZeile(), 19);
  EXPECT_EQ(p.Bildschirmzeile(0).Text(0, 1, true), "e");
  // Growing fetches the same four rows back, newest last, and restores the old picture.
  p.SetzeGroesse(10, 24);
  EXPECT_EQ(p.RueckblickLebend(), 0);
  EXPECT_EQ(p.CursorZeile(), 23);
  EXPECT_EQ(p.Bildschirmzeile(0).Text(0, 1, true), "a");

  TerminalPuffer alt(10, 24, 100);
  // The alternate screen feeds no history: rows lost in shrinking are gone, yet the cursor still
  // moves up by four.
  alt.WechsleBildschirm(true, true);
  alt.SetzeCursor(0, 23);
  alt.SetzeGroesse(10, 20);
  EXPECT_EQ(alt.RueckblickLebend(), 0);
  EXPECT_EQ(alt.CursorZeile(), 19);
}

// Gleicher Inhalt in Puffer und Emulator: Bildschirme, Cursor, Modi, lebender Rückblick.
void PruefeGleich(const Emulator& e, const TerminalPuffer& p) {
  // The sizes come first and with ASSERT, because the loops below index the buffer by the
  // emulator's row count. A failure leaves this helper, not the calling test.
  ASSERT_EQ(p.Spalten(), e.Spalten());
  ASSERT_EQ(p.Zeilen(), e.Zeilen());
  EXPECT_EQ(p.AlternativAktiv(), e.AlternativAktiv());
  EXPECT_EQ(p.CursorSpalte(), e.CursorSpalte());
  EXPECT_EQ(p.CursorZeile(), e.CursorZeile());
  EXPECT_EQ(p.CursorSichtbar(), e.CursorSichtbar());
  EXPECT_EQ(int(p.CursorForm()), e.CursorForm());
  EXPECT_EQ(p.Mausmodus.load(), e.Mausmodus());
  EXPECT_EQ(p.KlammerEinfuegen.load(), e.KlammerEinfuegen());
  EXPECT_EQ(p.Cursortasten.load(), e.Cursortasten());
  // Converts the emulator's line with the mirror's own Kopiere, so both sides have the same cell
  // type. The text is compared too, since combining characters are kept outside Zellen.
  auto gleich = [](const terminal::Zeile& q, const TerminalZeile& z) {
    TerminalZeile kopie(0);
    TerminalSpiegel::Kopiere(q, kopie);
    return kopie.Zellen == z.Zellen && kopie.Umgebrochen == z.Umgebrochen && kopie.Groesse == z.Groesse &&
           kopie.Text(0, kopie.Breite(), false) == z.Text(0, z.Breite(), false);
  };
  for (int i = 0; i < e.Zeilen(); ++i)
    ASSERT_TRUE(gleich(*e.Bildschirm()[std::size_t(i)], *p.Bildschirm()[std::size_t(i)])) << "Zeile " << i;
  const int n = std::min(e.RueckblickLebend(), p.MaxRueckblick());
  ASSERT_EQ(p.RueckblickLebend(), n);
  for (int i = 0; i < n; ++i)
    ASSERT_TRUE(gleich(*e.Rueckblick()[std::size_t(e.RueckblickAnfang() + e.RueckblickLebend() - n + i)],
                       *p.Rueckblick()[std::size_t(p.RueckblickAnfang() + i)]))
        << "Rückblick " << i;
}

// Aufgezeichnete Ausgabe echter Programme in zufälligen Stücken mit zufälligen Größenwechseln.
TEST(TerminalSpiegel, FolgtEchterAusgabe) {
  const std::string strom = terminal::test::Zeichne(
      "ls -la --color=always /usr/share/common-licenses /etc | head -200; "
      "vim -u NONE -N -i NONE -n -c 'normal 40Gdd' -c 'redraw' -c 'sleep 300m' -c 'q!' "
      "/usr/share/common-licenses/GPL-3",
      {});
  ASSERT_GT(strom.size(), 5000u);
  // A fixed seed, so the sequence of random numbers repeats from run to run.
  base::Zufallsfolge zufall(109);
  // The emulator keeps 50 lines and the buffer 30, so the mirror must also cope with the smaller
  // history.
  Emulator e(80, 24, 50);
  TerminalPuffer p(80, 24, 30);
  TerminalSpiegel s(&e, &p);
  int geaendert = 0, gepruefteStaende = 0;
  auto abo = p.Geaendert().Abonniere([&] { ++geaendert; });
  for (std::size_t von = 0; von < strom.size();) {
    // Pieces of 1 to 700 bytes may end inside an escape sequence or a UTF-8 character.
    const std::size_t n = 1 + (zufall.Naechste() >> 40) % 700;
    const auto stueck = std::string_view(strom).substr(von, n);
    von += stueck.size();
    if ((zufall.Naechste() >> 60) == 0) {
      // Widths from 40 to 119 and, below, heights from 5 to 34.
      const int spalten = 40 + int((zufall.Naechste() >> 40) % 80);
      const int zeilen = 5 + int((zufall.Naechste() >> 40) % 30);
      // Meist ändert die Ansicht zuerst ihren Puffer, wie in der IDE.
      if ((zufall.Naechste() >> 62) != 0)
        p.SetzeGroesse(spalten, zeilen);
      e.SetzeGroesse(spalten, zeilen);
    }
    // This changes the emulator alone; the buffer still shows the previous state until Uebertrage,
    // which the snapshots below rely on.
    e.Schreibe(stueck);
    // Stände vor dem Durchgang: unveränderte Zeilen behalten ihren.
    std::vector<std::uint64_t> vorher;
    for (int i = 0; i < p.Zeilen(); ++i)
      vorher.push_back(p.Bildschirm()[std::size_t(i)]->Stand);
    const bool groesseGleich = p.Spalten() == e.Spalten() && p.Zeilen() == e.Zeilen();
    const bool bildGleich = p.AlternativAktiv() == e.AlternativAktiv();
    std::vector<bool> unveraendert;
    // Predicts which lines the transfer should leave alone: Kopiere runs against a copy of the
    // buffer's cells and reports whether anything differed. With unequal sizes the rows have no
    // counterpart, and the list stays empty.
    for (int i = 0; groesseGleich && i < e.Zeilen(); ++i) {
      TerminalZeile probe = TerminalZeile(0);
      probe.Zellen = p.Bildschirm()[std::size_t(i)]->Zellen;
      unveraendert.push_back(!TerminalSpiegel::Kopiere(*e.Bildschirm()[std::size_t(i)], probe) &&
                             probe.Umgebrochen == e.Bildschirm()[std::size_t(i)]->Umgebrochen);
    }
    const int vorherGeaendert = geaendert;
    s.Uebertrage();
    // One transfer gives one notification, however many lines it touched.
    ASSERT_EQ(geaendert, vorherGeaendert + 1);
    s.Uebertrage();  // derselbe Stand: keine Nachricht
    ASSERT_EQ(geaendert, vorherGeaendert + 1);
    PruefeGleich(e, p);
    // After a resize or a screen switch lines may be stamped anew, so the prediction no longer
    // applies.
    if (!groesseGleich || !bildGleich)
      continue;
    for (int i = 0; i < e.Zeilen(); ++i) {
      // The probe received no extra characters, so its verdict does not hold for lines that have
      // some.
      if (unveraendert[std::size_t(i)] && p.Bildschirm()[std::size_t(i)]->Zusaetze == nullptr) {
        EXPECT_EQ(p.Bildschirm()[std::size_t(i)]->Stand, vorher[std::size_t(i)]) << i;
        ++gepruefteStaende;
      }
    }
  }
  EXPECT_GT(gepruefteStaende, 50);  // die Prüfung der Stände greift wirklich
}

TEST(TerminalSpiegel, RueckblickUndBildschirmwechsel) {
  Emulator e(10, 3, 100);
  TerminalPuffer p(10, 3, 100);
  TerminalSpiegel s(&e, &p);
  // Five lines on three rows push 1 and 2 into the history.
  s.Schreibe("1\r\n2\r\n3\r\n4\r\n5");
  EXPECT_EQ(p.RueckblickLebend(), 2);
  // CSI 3 J empties the history but leaves 3, 4 and 5 on the screen, and these scroll out next.
  s.Schreibe("\x1B[3J");
  EXPECT_EQ(p.RueckblickLebend(), 0);
  s.Schreibe("\r\na\r\nb\r\nc\r\nd\r\ne");
  EXPECT_EQ(p.RueckblickLebend(), 5);
  EXPECT_EQ(p.Rueckblickzeile(0).Text(0, 10, true), "3");  // 3, 4, 5, a, b
  // Wechsel zum Alternativbildschirm und zurück stempelt jede Zeile neu.
  const auto version = p.Version();
  s.Schreibe("\x1B[?1049h");
  for (int i = 0; i < 3; ++i)
    EXPECT_GT(p.Bildschirm()[std::size_t(i)]->Stand, version);
  const auto version2 = p.Version();
  s.Schreibe("\x1B[?1049l");
  for (int i = 0; i < 3; ++i)
    EXPECT_GT(p.Bildschirm()[std::size_t(i)]->Stand, version2);
  // Hält der Puffer nach einem Größenwechsel weniger Zeilen, als ihm zustehen, kopiert der Spiegel
  // den ganzen Rückblick neu, höchstens die Kapazität.
  p.SetzeMaxRueckblick(2);
  // The buffer is not resized here; the following transfer has to bring it to five rows itself.
  e.SetzeGroesse(10, 5);
  s.Uebertrage();
  PruefeGleich(e, p);
  EXPECT_THROW(TerminalSpiegel(nullptr, &p), base::ArgumentNullFehler);
  EXPECT_THROW(TerminalSpiegel(&e, nullptr), base::ArgumentNullFehler);
}

// Die Ansicht ändert die Größe ihres Puffers vor der des Emulators (der Puffer schiebt und holt
// dabei selbst Zeilen), oder nur der Emulator ändert sie. Danach gleicht der Puffer dem Emulator,
// ohne doppelte oder fehlende Zeilen, und wo der Rückblick nur wuchs oder schrumpfte, behalten
// seine Zeilen ihre absoluten Nummern (Auswahl und Lage der Ansicht hängen daran).
TEST(TerminalSpiegel, GroesseWechseltZeilenBleiben) {
  struct Fall {
    const char* name;
    // Selects whether the buffer has already moved lines on its own before the mirror compares it
    // with the emulator.
    bool ansichtZuerst;
    int rueckblick;
    // Applied one after the other to the same pair, so each step starts from the result of the
    // last.
    std::vector<std::pair<int, int>> groessen;
  };
  const Fall faelle[] = {
      {"Ansicht zuerst, kleiner und grösser", true, 100, {{10, 3}, {10, 6}, {10, 2}, {12, 5}}},
      {"nur der Emulator", false, 100, {{10, 3}, {10, 6}, {8, 2}}},
      {"Ansicht zuerst, Rückblick voll", true, 6, {{10, 2}, {10, 4}, {10, 1}, {10, 9}}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Emulator e(10, 5, f.rueckblick);
    TerminalPuffer p(10, 5, f.rueckblick);
    TerminalSpiegel s(&e, &p);
    // Twelve lines and the x fill 13 rows, of which 5 are visible and 8 scroll out. With a history
    // of 6 the two oldest are already discarded.
    for (int i = 0; i < 12; ++i)
      s.Schreibe(std::to_string(i) + "\r\n");
    s.Schreibe("x");
    for (const auto& [spalten, zeilen] : f.groessen) {
      // Remembers the text under each absolute number before the resize.
      std::map<std::uint64_t, std::string> vorher;
      for (int i = 0; i < p.RueckblickLebend(); ++i)
        vorher[p.Verworfen() + std::uint64_t(i)] = p.Rueckblickzeile(i).Text(0, 10, true);
      if (f.ansichtZuerst)
        p.SetzeGroesse(spalten, zeilen);
      e.SetzeGroesse(spalten, zeilen);
      s.Uebertrage();
      PruefeGleich(e, p);
      for (int i = 0; i < p.RueckblickLebend(); ++i) {
        const auto nummer = p.Verworfen() + std::uint64_t(i);
        // Numbers that are new or have left the history are passed over; one present before and
        // after must still name the same text.
        if (vorher.contains(nummer)) {
          EXPECT_EQ(p.Rueckblickzeile(i).Text(0, 10, true), vorher[nummer]) << nummer;
        }
      }
      // A further scrolling write shows that the mirror continues correctly from the state after
      // the resize.
      s.Schreibe("\r\ny");
      PruefeGleich(e, p);
    }
  }
}

// Ein Leser auf einem anderen Thread liest den Puffer unter seiner Sperre, während gespiegelt wird.
TEST(TerminalSpiegel, LeserAufAnderemThread) {
  Emulator e(80, 24, 100);
  TerminalPuffer p(80, 24, 100);
  TerminalSpiegel s(&e, &p);
  std::atomic<bool> fertig{false};
  std::thread leser([&] {
    while (!fertig) {
      // Taken anew in each round, so the mirroring thread gets its turn. Under the lock no
      // half-finished resize may be visible: each row must be as wide as the buffer.
      std::lock_guard sperre(p.Sperre());
      for (int i = 0; i < p.Zeilen(); ++i)
        ASSERT_EQ(p.Bildschirm()[std::size_t(i)]->Breite(), p.Spalten());
      (void)p.Mausmodus.load();
      // The history may still be empty, and index 0 would then throw.
      if (p.RueckblickLebend() > 0)
        (void)p.Rueckblickzeile(0).Text(0, 10, true);
    }
  });
  for (int i = 0; i < 200; ++i) {
    e.Schreibe("Zeile " + std::to_string(i) + "\x1B[?1000h\r\n");
    // Resizes at 0, 40, 80, 120 and 160, for example to 70 by 20 at 40. The emulator itself is
    // used by this thread alone and needs no lock here.
    if (i % 40 == 0)
      e.SetzeGroesse(60 + i % 30, 10 + i % 15);
    s.Uebertrage();
  }
  // Must come before join, or the reader would never leave its loop.
  fertig = true;
  leser.join();
}

}  // namespace
}  // namespace velmor::ui
